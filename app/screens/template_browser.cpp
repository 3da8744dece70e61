/*
 * Renders a list of templates as an icon grid. showTemplates keeps a pointer to the list and
 * builds one item per template in list order, so a row index is also that template's index in the
 * list. Each icon is a white square with the label's preview fitted and centred, framed in grey.
 * setThumbnailSize rebuilds the icons from the kept list, so that list must stay alive while it is
 * shown.
 */
#include "app/screens/template_browser.h"

#include "document/model/label_data.h"
#include "templates/template_list.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>

namespace poremi {
namespace {

QIcon thumbnailOf(const TTemplateInfo& info, int size) {
    QImage square(size, size, QImage::Format_RGB32);
    square.fill(Qt::white);
    QPainter painter(&square);
    if (!info.wholeFile) {
        const QImage preview = TLabelData::readPreviewFromFile(info.fileName, info.sheetIndex, info.labelIndex);
        if (!preview.isNull()) {
            // Example: size 100 and a 200x100 preview give 100x50, drawn at (0, 25).
            const QImage fitted = preview.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawImage((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted);
        }
    }
    // A white label on the white list still shows its edge.
    painter.setPen(QColor(192, 192, 192));
    // size - 1 keeps the one-pixel frame inside the image.
    painter.drawRect(0, 0, size - 1, size - 1);
    painter.end();
    return QIcon(QPixmap::fromImage(square));
}

}  // namespace

TfrmTemplateBrowser::TfrmTemplateBrowser(int thumbnailSize, QWidget* parent) : QListWidget(parent), size_(thumbnailSize) {
    setObjectName(QStringLiteral("Thumbnails"));
    setViewMode(QListView::IconMode);
    setIconSize(QSize(size_, size_));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSpacing(6);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TfrmTemplateBrowser::setThumbnailSize(int size) {
    if (size == size_) return;
    size_ = size;
    setIconSize(QSize(size_, size_));
    if (shown_) showTemplates(*shown_);
}

void TfrmTemplateBrowser::showTemplates(const TTemplateList& templates) {
    shown_ = &templates;
    clear();
    for (int i = 0; i < templates.count(); ++i) {
        const TTemplateInfo& info = templates.items(i);
        // The caption drops the folder and the last suffix: "dir/a.b.lbx" becomes "a.b".
        auto* item = new QListWidgetItem(thumbnailOf(info, size_), QFileInfo(info.fileName).completeBaseName());
        item->setToolTip(info.fileName);
        addItem(item);
    }
}

int TfrmTemplateBrowser::chosen() const {
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.first());
}

}  // namespace poremi
