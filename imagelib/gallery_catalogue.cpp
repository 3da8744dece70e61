/*
 * Reads the INI catalogues of the galleries and the colour-mark catalogue. readCatalogueSections
 * splits CP932 text into sections, and the per-catalogue readers turn those sections into genres
 * or marks. readCatalogueFile keeps an absent file, returned as a null array, apart from an empty
 * one, so callers can pick built-in defaults only when the file is missing. findMark searches a
 * loaded mark list for the entry that matches an existing picture's file name.
 */
#include "imagelib/gallery_catalogue.h"

#include "base/text_codec.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace poremi {

QString CatalogueSection::value(const QString& key) const {
    for (const auto& [name, text] : values)
        if (name.compare(key, Qt::CaseInsensitive) == 0) return text;
    return {};
}

QList<CatalogueSection> readCatalogueSections(QByteArrayView bytes) {
    QList<CatalogueSection> sections;
    // Text past maxCatalogueBytes is cut off before decoding.
    const QString text = cp932::decode(bytes.first(std::min(bytes.size(), maxCatalogueBytes)));
    // Lines split on "\n" only; trimming removes a trailing "\r".
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // A missing "]" takes the rest of the line as the name, so "[Genre" names the section
            // "Genre".
            sections.append({(close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed().toString(), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (sections.isEmpty() || equals < 0) continue;
        // The line splits at the first "=", so a value may itself contain "=".
        sections.last().values.append({line.left(equals).trimmed().toString(), line.mid(equals + 1).trimmed().toString()});
    }
    return sections;
}

QList<GalleryGenre> readIllustrationCatalogue(QByteArrayView bytes) {
    QList<GalleryGenre> genres;
    for (const CatalogueSection& section : readCatalogueSections(bytes)) {
        const QString name = section.value(QStringLiteral("Name"));
        const QString folder = section.value(QStringLiteral("Dir"));
        if (!name.isEmpty() && !folder.isEmpty()) genres.append({name, folder});
    }
    return genres;
}

QList<GalleryGenre> builtInIllustrationGenres() {
    return {{QStringLiteral("イラスト"), QStringLiteral("Data\\Illust\\OnePoint")},
            {QStringLiteral("パネル"), QStringLiteral("Data\\Illust\\Panel")}};
}

QList<GalleryGenre> readBackgroundCatalogue(QByteArrayView bytes, const QString& onlySection) {
    QList<GalleryGenre> genres;
    for (const CatalogueSection& section : readCatalogueSections(bytes)) {
        if (!onlySection.isEmpty() && section.name.compare(onlySection, Qt::CaseInsensitive) != 0) continue;
        const QStringList names = section.value(QStringLiteral("Name")).split(QLatin1Char(','));
        const QStringList folders = section.value(QStringLiteral("Dir")).split(QLatin1Char(','));
        // Names and folders pair by position up to the shorter list: "Name=A,B,C" with "Dir=x,y"
        // gives (A,x) and (B,y).
        for (qsizetype i = 0; i < std::min(names.size(), folders.size()); ++i) {
            const QString name = names[i].trimmed();
            const QString folder = folders[i].trimmed();
            if (!name.isEmpty() && !folder.isEmpty()) genres.append({name, folder});
        }
    }
    return genres;
}

QByteArray readCatalogueFile(const QString& path) {
    QFile file(path);
    // A default QByteArray is null, which is what callers test to mean "no file".
    if (!file.exists()) return {};
    const auto refuse = [&path] {
        return Exception(QStringLiteral("%1を読み込めません").arg(QFileInfo(path).fileName()));
    };
    // The size is checked before opening, and reading one byte beyond the limit catches a file
    // that grew after that check.
    if (file.size() > maxCatalogueBytes || !file.open(QIODevice::ReadOnly)) throw refuse();
    QByteArray bytes = file.read(maxCatalogueBytes + 1);
    if (bytes.size() > maxCatalogueBytes) throw refuse();
    // An existing empty file must not look absent: with a non-null empty array,
    // loadIllustrationGenres returns no genres instead of the built-in ones.
    if (bytes.isNull()) bytes = QByteArray("");
    return bytes;
}

QList<GalleryGenre> loadIllustrationGenres(const QString& catalogueFile) {
    const QByteArray bytes = readCatalogueFile(catalogueFile);
    return bytes.isNull() ? builtInIllustrationGenres() : readIllustrationCatalogue(bytes);
}

QList<GalleryGenre> loadBackgroundGenres(const QString& catalogueFile, const QString& onlySection) {
    // An absent file gives null bytes, hence no sections and no genres.
    return readBackgroundCatalogue(readCatalogueFile(catalogueFile), onlySection);
}

TShadeList readMarkCatalogue(QByteArrayView bytes) {
    TShadeList marks;
    for (const CatalogueSection& section : readCatalogueSections(bytes)) {
        TShadeInfo genre{section.name, section.value(QStringLiteral("Folder")), {}};
        for (const auto& [key, value] : section.values) {
            // Every key starting with "File", in any case, is an entry: "File1" and "file02" both
            // count.
            if (!key.startsWith(QLatin1String("File"), Qt::CaseInsensitive)) continue;
            const QStringList names = value.split(QLatin1Char(','));
            // Missing fields come back empty from value(): "a.bmp,b.bmp" gives thumbnail a.bmp,
            // picture b.bmp and no alternative.
            TShadeFile file{names.value(0).trimmed(), names.value(1).trimmed(), names.value(2).trimmed()};
            if (!file.thumbnail.isEmpty()) genre.files.append(file);
        }
        // A genre is kept even when none of its entries had a thumbnail.
        marks.append(genre);
    }
    return marks;
}

TShadeList loadMarkCatalogue(const QString& catalogueFile) { return readMarkCatalogue(readCatalogueFile(catalogueFile)); }

MarkPlace findMark(const TShadeList& marks, const QString& imageId) {
    // Backslashes become "/" so that fileName() strips folders on any platform: "Data\Mark\x.bmp"
    // gives "x.bmp".
    const QString name = QFileInfo(QString(imageId).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (name.isEmpty()) return {};
    // Empty fields never match, so an entry without a picture or alternative name cannot match an
    // empty name.
    const auto same = [&name](const QString& other) { return !other.isEmpty() && name.compare(other, Qt::CaseInsensitive) == 0; };
    for (int g = 0; g < marks.size(); ++g) {
        for (int f = 0; f < marks[g].files.size(); ++f) {
            const TShadeFile& file = marks[g].files[f];
            // Genres and files are searched in list order, so the first match wins.
            if (same(file.picture) || same(file.alternative) || same(file.thumbnail)) return {g, f};
        }
    }
    return {};
}

}  // namespace poremi
