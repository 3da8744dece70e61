#pragma once
// The catalogues of the shipped galleries: which genres the illustration and background
// galleries offer and in which folders (paths relative to the data root, "\"-separated) their
// pictures lie. Both are INI text in CP932. The frame gallery has no catalogue: every file of
// its folder is a frame.

#include "base/error.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace poremi {

inline const QString illustrationCatalogueFile = QStringLiteral("Data\\Illust\\Illust.dat");
inline const QString backgroundCatalogueFile = QStringLiteral("Data\\BackGrnd\\BackGrnd.dat");
inline const QString frameFolder = QStringLiteral("Data\\trimming");
inline const QString markCatalogueFile = QStringLiteral("Data\\Mark\\Mark.dat");
// Catalogues are a few lines; anything larger is not one.
inline constexpr qsizetype maxCatalogueBytes = 1 << 20;

struct GalleryGenre {
    QString name;
    QString folder;
    // The pictures of the folder to show, in order; empty: every file of the folder.
    QStringList files = {};
    friend bool operator==(const GalleryGenre&, const GalleryGenre&) = default;
};

// One section of INI text: its name and its keys in file order (names compared ignoring case).
struct CatalogueSection {
    QString name;
    QList<std::pair<QString, QString>> values;
    QString value(const QString& key) const;
};

// INI text in CP932: "[section]" lines open sections, "key=value" lines fill them (keys and
// values trimmed), lines starting with ";" and lines before the first section are skipped.
QList<CatalogueSection> readCatalogueSections(QByteArrayView bytes);

// One genre per section with the keys "Name" and "Dir"; a section lacking either is left out.
QList<GalleryGenre> readIllustrationCatalogue(QByteArrayView bytes);
// The genres offered when there is no catalogue file: "イラスト" and "パネル".
QList<GalleryGenre> builtInIllustrationGenres();

// In each section "Name" and "Dir" are comma-separated lists: the i-th name is the genre of the
// i-th folder (extra entries of the longer list have no partner and are left out). With
// onlySection given, only the section of that name (ignoring case) counts.
QList<GalleryGenre> readBackgroundCatalogue(QByteArrayView bytes, const QString& onlySection = {});

// The catalogue file's bytes; a file larger than maxCatalogueBytes or unreadable raises
// "…を読み込めません" naming it. An absent file gives a null array.
QByteArray readCatalogueFile(const QString& path);

// The genres of a catalogue file: the built-in illustration genres when it is absent.
QList<GalleryGenre> loadIllustrationGenres(const QString& catalogueFile);
QList<GalleryGenre> loadBackgroundGenres(const QString& catalogueFile, const QString& onlySection = {});

// One picture of the colour-mark catalogue: the thumbnail the gallery shows, the picture used
// (the thumbnail itself when empty) and another name an existing mark may carry.
struct TShadeFile {
    QString thumbnail;
    QString picture;
    QString alternative;
    const QString& usedPicture() const { return picture.isEmpty() ? thumbnail : picture; }
    friend bool operator==(const TShadeFile&, const TShadeFile&) = default;
};

// One genre of colour marks: its name (the section), its folder ("Folder") and its pictures
// (every key beginning with "File", in file order).
struct TShadeInfo {
    QString name;
    QString folder;
    QList<TShadeFile> files;
};
using TShadeList = QList<TShadeInfo>;

// "Mark.dat": each value holds up to three comma-separated names; entries without a thumbnail
// are left out.
TShadeList readMarkCatalogue(QByteArrayView bytes);
// Empty when the file is absent.
TShadeList loadMarkCatalogue(const QString& catalogueFile);

struct MarkPlace {
    int genre = -1;
    int file = -1;
};
// The entry an existing mark's picture came from: its file name compared, ignoring case, with
// each entry's used picture, alternative name and thumbnail, genre by genre; none found: −1s.
MarkPlace findMark(const TShadeList& marks, const QString& imageId);

}  // namespace poremi
