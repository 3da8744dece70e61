/*
 * Holds one scanned image. acquire calls the application's scan callback, keeps a non-null result,
 * shows a scaled copy and signals the chooser. takeChoice hands the kept image to the loader with
 * an empty file name. A new scan replaces the last one.
 */
#include "imagelib/choosers/scanner_page.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

const QString ScannerPage::kCaption = QStringLiteral("SANE");

ScannerPage::ScannerPage(const PictureSources& sources, QWidget* parent) : ChooserPage(parent), sources_(sources) {
    setObjectName(QStringLiteral("ScannerPage"));
    auto* acquire = new QPushButton(QStringLiteral("取り込み"), this);
    acquire->setObjectName(QStringLiteral("Acquire"));
    acquire->setToolTip(QStringLiteral("ﾃﾞｼﾞｶﾒなどのSANE機器からｲﾒｰｼﾞを取込みます"));
    view_ = new QLabel(this);
    view_->setAlignment(Qt::AlignCenter);
    view_->setMinimumSize(200, 200);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(acquire, 0, Qt::AlignLeft);
    layout->addWidget(view_, 1);
    connect(acquire, &QPushButton::clicked, this, &ScannerPage::acquire);
}

void ScannerPage::acquire() {
    if (!sources_.acquireScan) return;
    const std::optional<QImage> scanned = sources_.acquireScan(window());
    // A cancel or a null image keeps the previous scan and choice.
    if (!scanned || scanned->isNull()) return;
    scanned_ = *scanned;
    showScan();
    emit choiceChanged();
}

void ScannerPage::showScan() {
    // The preview box is the view's size clamped to between 100x100 and 600x600; e.g. an 800x300
    // view gives 600x300, so a 2400x1200 scan shows at 600x300. It is computed only when a scan
    // arrives, not on resize.
    const QSize room = view_->size().boundedTo(QSize(600, 600)).expandedTo(QSize(100, 100));
    view_->setPixmap(QPixmap::fromImage(scanned_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void ScannerPage::takeChoice(const PictureLoader& loader, TPictureEx& picture) const {
    loader.take(scanned_, QString(), picture);
}

}  // namespace poremi
