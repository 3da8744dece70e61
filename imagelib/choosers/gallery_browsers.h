#pragma once
// The gallery pages over the shipped data: illustrations and backgrounds by genre from their
// catalogues, and the frames of the crop pane. Each genre's folder is looked up as a data
// path; a missing one shows which folder is missing and what provides it.

#include "imagelib/choosers/gallery_page.h"
#include "imagelib/gallery_catalogue.h"

class QComboBox;

namespace poremi {

// A gallery whose genres are chosen in "ジャンル" (hidden without genres); the genre index is
// remembered in the variable given, for the life of the process.
class GenreGallery : public GalleryPage {
    Q_OBJECT
public:
    QComboBox* genreChoice() const { return genreChoice_; }
    const QList<GalleryGenre>& genres() const { return genres_; }
    void chooseGenre(int index);

protected:
    struct Kind {
        QString displayName;      // what the warning calls the gallery
        QString catalogueFile;    // the data path of its catalogue
        QString extensions;       // the files shown; empty: every file
        int& rememberedGenre;
    };
    GenreGallery(const PictureSources& sources, Kind kind, QWidget* parent);
    // Fills the genres from the catalogue (or shows why not) and opens the remembered genre.
    void start(const std::function<QList<GalleryGenre>(const QString& catalogue)>& readGenres);

private:
    Kind kind_;
    QList<GalleryGenre> genres_;
    QComboBox* genreChoice_;
};

// The illustration gallery ("Data\Illust\Illust.dat"); a catalogue that is not there gives the
// genres "イラスト" and "パネル".
class TfrmOnePointBrowser : public GenreGallery {
    Q_OBJECT
public:
    explicit TfrmOnePointBrowser(const PictureSources& sources, QWidget* parent = nullptr);
};

// The background gallery of the background dialog: 70-pixel thumbnails, optionally one
// catalogue section only.
class TfrmBackGalleryBrowser : public GenreGallery {
    Q_OBJECT
public:
    explicit TfrmBackGalleryBrowser(const PictureSources& sources, const QString& onlySection = {}, QWidget* parent = nullptr);
};

// The background gallery of the background chooser, with the size choice.
class TfrmBackImageBrowser : public GenreGallery {
    Q_OBJECT
public:
    explicit TfrmBackImageBrowser(const PictureSources& sources, QWidget* parent = nullptr);
};

// The colour marks of "Data\Mark\Mark.dat": each genre's thumbnails in entry order, with the
// size choice. Opened on an existing mark's picture, its entry is selected; the choice taken is
// the picture the entry uses, beside its thumbnail.
class MarkGallery : public GenreGallery {
    Q_OBJECT
public:
    MarkGallery(const PictureSources& sources, const QString& currentImageId, QWidget* parent = nullptr);
    // The native path of the picture the selected entry uses; empty when none is selected.
    QString chosenPicture() const;
    void takeChoice(const PictureLoader& loader, TPictureEx& picture) const override;

private:
    TShadeList marks_;
};

// The frame pictures: every file of "Data\trimming", with the size choice.
class TfrmFrameBrowser : public GalleryPage {
    Q_OBJECT
public:
    explicit TfrmFrameBrowser(const PictureSources& sources, QWidget* parent = nullptr);
};

}  // namespace poremi
