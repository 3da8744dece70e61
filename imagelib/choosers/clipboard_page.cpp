/*
 * Reads the clipboard's picture on construction and on every clipboard change. It keeps the
 * picture only if it decodes to a non-empty image, and previews it scaled into the label.
 */
#include "imagelib/choosers/clipboard_page.h"

#include "render/raster/mime_picture.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

ClipboardPage::ClipboardPage(QWidget* parent) : ChooserPage(parent) {
    setObjectName(QStringLiteral("ClipboardPage"));
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("ClipboardPreview"));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setMinimumSize(160, 120);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(preview_, 1);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &ClipboardPage::refresh);
    refresh();
}

ClipboardPage::~ClipboardPage() = default;

void ClipboardPage::refresh() {
    graphic_.reset();
    if (const QMimeData* mime = QGuiApplication::clipboard()->mimeData()) {
        try {
            graphic_ = pictureFrom(*mime);
            // Decoded now, so that broken bytes are never offered.
            if (graphic_ && (graphic_->isEmpty() || graphic_->image().isNull())) graphic_.reset();
        } catch (const Exception&) {
            graphic_.reset();
        }
    }
    showPicture();
    emit choiceChanged();
}

void ClipboardPage::takeChoice(const PictureLoader&, TPictureEx& picture) const {
    // The loader is not used; the picture gets its own clone, so the page keeps its copy.
    if (graphic_) picture.setGraphic(graphic_->clone());
}

void ClipboardPage::resizeEvent(QResizeEvent* event) {
    // Redraws so the preview follows the label's new size.
    ChooserPage::resizeEvent(event);
    showPicture();
}

void ClipboardPage::showPicture() {
    if (!graphic_) {
        preview_->setPixmap({});
        preview_->setText(QStringLiteral("クリップボードに画像がありません"));
        return;
    }
    const QSize box = preview_->contentsRect().size() - QSize(8, 8);
    // Fits inside the label less 8 pixels but never enlarges: a 400 × 300 picture in a 200 × 200
    // box shows at 200 × 150, while a 50 × 40 one stays 50 × 40.
    const QSize shown = graphic_->size().scaled(box.expandedTo({1, 1}), Qt::KeepAspectRatio).boundedTo(graphic_->size());
    // At least 1 × 1 and white under any transparency; the painter ends before the pixmap is
    // handed to the label.
    QPixmap pixmap(shown.expandedTo({1, 1}));
    pixmap.fill(Qt::white);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        graphic_->draw(painter, pixmap.rect());
    }
    preview_->setPixmap(pixmap);
}

}  // namespace poremi
