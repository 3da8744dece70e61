/*
 * Holds a file pack shown by an image browser, above a warning label in a stacked body, with a row
 * of controls over them. Subclasses fill the pack through showFiles, or replace it with text
 * through showWarning and showMissing. The browser's current and activated indices become
 * current_, from which selectedFile and takeChoice read the file.
 */
#include "imagelib/choosers/gallery_page.h"

#include "imagelib/browser/image_browser.h"
#include "imagelib/thumbnail_provider.h"

#include <QtCore/QDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

QStringList filesOfFolder(const QString& folder) {
    QStringList files;
    const QDir dir(folder);
    // Files only, sorted by name ignoring case, leaving out the folder preview file whatever its
    // case.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (name.compare(folderPreviewFileName, Qt::CaseInsensitive) != 0) files.append(dir.filePath(name));
    return files;
}

GalleryPage::GalleryPage(const PictureSources& sources, QWidget* parent) : ChooserPage(parent), sources_(sources) {
    // The provider shares the sources' thumbnail cache when there is one; pack_ loads each file
    // through it.
    provider_ = sources_.thumbnailCache ? std::make_unique<ThumbnailProvider>(*sources_.thumbnailCache)
                                        : std::make_unique<ThumbnailProvider>();
    pack_.OnFileLoad = [this](TFileImagePackBase&, const QString& file, TPictureEx& picture) { provider_->load(file, picture); };
    controls_ = new QVBoxLayout;
    browser_ = new TfrmImageBrowser(this);
    browser_->setSourcePack(&pack_);
    warning_ = new QLabel(this);
    warning_->setObjectName(QStringLiteral("Warning"));
    warning_->setAlignment(Qt::AlignCenter);
    warning_->setWordWrap(true);
    warning_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    warning_->setMargin(16);
    body_ = new QStackedWidget(this);
    body_->addWidget(browser_);
    body_->addWidget(warning_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls_);
    layout->addWidget(body_, 1);

    connect(browser_, &TfrmImageBrowser::currentChanged, this, [this](int index) {
        current_ = index;
        emit choiceChanged();
    });
    connect(browser_, &TfrmImageBrowser::activated, this, [this](int index) {
        current_ = index;
        emit choiceChanged();
        // choiceActivated fires only when the double-clicked index names a file.
        if (hasChoice()) emit choiceActivated();
    });
}

// pack_ is a member and is destroyed before QWidget's destructor deletes the browser, so the
// browser lets go of it first.
GalleryPage::~GalleryPage() { browser_->setSourcePack(nullptr); }

QString GalleryPage::selectedFile() const {
    // Empty while the warning shows or when no index within the files is current.
    if (showsWarning() || current_ < 0 || current_ >= pack_.fileNames().size()) return {};
    return pack_.fileNames().at(current_);
}

void GalleryPage::takeChoice(const PictureLoader& loader, TPictureEx& picture) const {
    loader.load(selectedFile(), picture);
}

bool GalleryPage::showsWarning() const { return body_->currentWidget() == warning_; }

QString GalleryPage::warningText() const { return showsWarning() ? warning_->text() : QString(); }

void GalleryPage::showFiles(const QStringList& files) {
    body_->setCurrentWidget(browser_);
    // The new files start with nothing chosen.
    current_ = -1;
    pack_.setFileNames(files);
    emit choiceChanged();
}

void GalleryPage::showWarning(const QString& text) {
    // Emptying the pack leaves no file to choose behind the warning.
    pack_.setFileNames({});
    warning_->setText(text);
    body_->setCurrentWidget(warning_);
    current_ = -1;
    emit choiceChanged();
}

void GalleryPage::showMissing(const QString& relativePath, const QString& displayName) {
    QString text = sources_.missingDataText ? sources_.missingDataText(relativePath, displayName)
                                            : QStringLiteral("%1が見つかりません").arg(displayName);
    // Each CR LF becomes a blank line in the label.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n\n"));
    showWarning(text);
}

void GalleryPage::addSizeChoice(int startSize) {
    constexpr int sizes[] = {50, 100, 150, 200};
    sizeChoice_ = new QComboBox(this);
    sizeChoice_->setObjectName(QStringLiteral("SizeChoice"));
    for (int size : sizes) sizeChoice_->addItem(QStringLiteral("%1x%1").arg(size), size);
    // A start size not among 50, 100, 150 and 200 selects 50, the first.
    sizeChoice_->setCurrentIndex(std::max(0, sizeChoice_->findData(startSize)));
    // Applied at once; later choices reapply it through currentIndexChanged.
    browser_->setThumbnailSize(sizeChoice_->currentData().toInt());
    connect(sizeChoice_, &QComboBox::currentIndexChanged, this,
            [this] { browser_->setThumbnailSize(sizeChoice_->currentData().toInt()); });
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("サイズ"), this);
    label->setBuddy(sizeChoice_);
    row->addStretch();
    row->addWidget(label);
    row->addWidget(sizeChoice_);
    controls_->addLayout(row);
}

}  // namespace poremi
