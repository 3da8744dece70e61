/*
 * Builds gallery pages over the shipped data. GenreGallery::start asks its reader for the genres
 * of the located catalogue, fills the genre box and opens the remembered genre. chooseGenre then
 * lists that genre's files and shows them, or the missing-data text. The subclasses differ in
 * their reader, extensions, thumbnail size and size choice. MarkGallery also keeps the mark
 * catalogue, to turn a selected thumbnail into the picture its entry uses.
 */
#include "imagelib/choosers/gallery_browsers.h"

#include "imagelib/browser/image_browser.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace poremi {

namespace {

// The genres last chosen, for the life of the process.
int illustrationGenre = 0;
// One per gallery kind, so the two background pages remember their genres apart.
int backgroundGalleryGenre = 0;
int backgroundImageGenre = 0;
int markGenre = 0;

}  // namespace

GenreGallery::GenreGallery(const PictureSources& sources, Kind kind, QWidget* parent)
    : GalleryPage(sources, parent), kind_(std::move(kind)) {
    genreChoice_ = new QComboBox(this);
    genreChoice_->setObjectName(QStringLiteral("GenreChoice"));
    genreChoice_->setMinimumContentsLength(16);
    auto* label = new QLabel(QStringLiteral("ジャンル"), this);
    label->setBuddy(genreChoice_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(genreChoice_, 1);
    controls()->addLayout(row);
    // activated fires only on the user's choice, not on setCurrentIndex in chooseGenre.
    connect(genreChoice_, &QComboBox::activated, this, &GenreGallery::chooseGenre);
}

void GenreGallery::start(const std::function<QList<GalleryGenre>(const QString& catalogue)>& readGenres) {
    // Empty when no data folder locator is set or nothing is located; each reader decides what an
    // empty catalogue means.
    const QString catalogue = sources().locateDataFolder ? sources().locateDataFolder(kind_.catalogueFile) : QString();
    try {
        genres_ = readGenres(catalogue);
    } catch (const Exception& error) {
        // A catalogue that fails to read hides the genre box and shows the error's message instead
        // of files.
        genreChoice_->setVisible(false);
        showWarning(error.message());
        return;
    }
    for (const GalleryGenre& genre : genres_) genreChoice_->addItem(genre.name);
    genreChoice_->setVisible(!genres_.isEmpty());
    if (genres_.isEmpty()) {
        showMissing(kind_.catalogueFile, kind_.displayName);
        return;
    }
    // A remembered genre beyond this catalogue's genres falls back to the first.
    chooseGenre(kind_.rememberedGenre < genres_.size() ? kind_.rememberedGenre : 0);
}

void GenreGallery::chooseGenre(int index) {
    // Also reached from the combo box; storing index makes it the genre reopened next time.
    if (index < 0 || index >= genres_.size()) return;
    kind_.rememberedGenre = index;
    genreChoice_->setCurrentIndex(index);
    const GalleryGenre& genre = genres_[index];
    const QString folder = sources().locateDataFolder ? sources().locateDataFolder(genre.folder) : QString();
    QStringList files;
    // A genre listing no files shows every file of its folder, sorted, without the preview file;
    // listed names are joined onto the folder in their own order.
    if (!folder.isEmpty() && genre.files.isEmpty()) files = filesOfFolder(folder);
    for (const QString& name : genre.files) files.append(QDir(folder).filePath(name));
    if (!kind_.extensions.isEmpty()) filterByExtensions(files, kind_.extensions);
    if (files.isEmpty())
        showMissing(genre.folder, kind_.displayName);
    else
        showFiles(files);
}

TfrmOnePointBrowser::TfrmOnePointBrowser(const PictureSources& sources, QWidget* parent)
    : GenreGallery(sources, {QStringLiteral("イラスト集"), illustrationCatalogueFile, {}, illustrationGenre}, parent) {
    setObjectName(QStringLiteral("OnePointBrowser"));
    start([](const QString& catalogue) {
        // With no catalogue located, the built-in genres are used instead of a warning.
        return catalogue.isEmpty() ? builtInIllustrationGenres() : loadIllustrationGenres(catalogue);
    });
}

TfrmBackGalleryBrowser::TfrmBackGalleryBrowser(const PictureSources& sources, const QString& onlySection, QWidget* parent)
    : GenreGallery(sources, {QStringLiteral("背景集"), backgroundCatalogueFile, sources.pictureExtensions, backgroundGalleryGenre},
                   parent) {
    setObjectName(QStringLiteral("BackGalleryBrowser"));
    // Set before start, so the first genre is shown at 70 pixels.
    browser()->setThumbnailSize(70);
    // onlySection is taken by reference, which holds because start calls the reader before the
    // constructor returns.
    start([&onlySection](const QString& catalogue) {
        return catalogue.isEmpty() ? QList<GalleryGenre>() : loadBackgroundGenres(catalogue, onlySection);
    });
}

TfrmBackImageBrowser::TfrmBackImageBrowser(const PictureSources& sources, QWidget* parent)
    : GenreGallery(sources, {QStringLiteral("背景集"), backgroundCatalogueFile, sources.pictureExtensions, backgroundImageGenre},
                   parent) {
    setObjectName(QStringLiteral("BackImageBrowser"));
    addSizeChoice(100);
    start([](const QString& catalogue) {
        return catalogue.isEmpty() ? QList<GalleryGenre>() : loadBackgroundGenres(catalogue);
    });
}

MarkGallery::MarkGallery(const PictureSources& sources, const QString& currentImageId, QWidget* parent)
    : GenreGallery(sources, {QStringLiteral("カラーマーク"), markCatalogueFile, {}, markGenre}, parent) {
    setObjectName(QStringLiteral("MarkGallery"));
    addSizeChoice(100);
    start([this](const QString& catalogue) {
        // Fills marks_ as it reads, so chosenPicture can map a thumbnail back to its entry; each
        // genre's files are the entries' thumbnails in entry order.
        marks_ = catalogue.isEmpty() ? TShadeList() : loadMarkCatalogue(catalogue);
        QList<GalleryGenre> genres;
        for (const TShadeInfo& genre : marks_) {
            QStringList thumbnails;
            for (const TShadeFile& file : genre.files) thumbnails.append(file.thumbnail);
            genres.append({genre.name, genre.folder, thumbnails});
        }
        return genres;
    });
    const MarkPlace place = findMark(marks_, currentImageId);
    if (place.genre < 0) return;
    chooseGenre(place.genre);
    // Marks have no extension filter, so icon row n is entry n of the genre.
    QListView* view = browser()->iconView();
    view->setCurrentIndex(view->model()->index(place.file, 0));
}

QString MarkGallery::chosenPicture() const {
    const qsizetype index = files().indexOf(selectedFile());
    const int genre = genreChoice()->currentIndex();
    // The selected file's position among the shown files is its entry index in the current genre.
    if (index < 0 || genre < 0 || genre >= marks_.size() || index >= marks_[genre].files.size()) return {};
    // The used picture is looked up in the thumbnail's own folder.
    return QFileInfo(selectedFile()).dir().filePath(marks_[genre].files[index].usedPicture());
}

void MarkGallery::takeChoice(const PictureLoader& loader, TPictureEx& picture) const {
    const QString chosen = chosenPicture();
    if (!chosen.isEmpty()) loader.load(chosen, picture);
}

TfrmFrameBrowser::TfrmFrameBrowser(const PictureSources& sources, QWidget* parent) : GalleryPage(sources, parent) {
    setObjectName(QStringLiteral("FrameBrowser"));
    addSizeChoice(100);
    const QString folder = sources.locateDataFolder ? sources.locateDataFolder(frameFolder) : QString();
    const QStringList files = folder.isEmpty() ? QStringList() : filesOfFolder(folder);
    if (files.isEmpty())
        showMissing(frameFolder, QStringLiteral("フレームデータ"));
    else
        showFiles(files);
}

}  // namespace poremi
