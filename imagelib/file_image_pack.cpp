/*
 * Builds image packs from picture files. TFileImagePackBase keeps the list of file names and, when
 * the cache asks, loads one picture per entry. It first lets OnFileLoad fill the picture, then
 * falls back to the file, and finally applies the pack's transparency to bitmaps. TFileImagePack
 * stores its list as a property, while TFolderImagePack stores only a mask and rebuilds the list
 * whenever the mask is set. The free functions expand a wildcard mask, read a list file, or filter
 * names by extension.
 */
#include "imagelib/file_image_pack.h"

#include "base/native_path.h"
#include "document/stream/class_declaration.h"
#include "render/raster/picture_file.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>

#include <algorithm>

namespace poremi {

const ClassInfo& TFileImagePackBase::staticClassInfo()
{
    static const ClassInfo info = describeClass<TFileImagePackBase, TCachedImagePack>("TFileImagePackBase", [](auto& c) {
        c.event("OnFileLoad");
    });
    return info;
}

TFileImagePackBase::TFileImagePackBase(TComponent* owner) : TCachedImagePack(owner) {}

void TFileImagePackBase::setFileNames(const QStringList& files)
{
    // Listeners are told before the list changes. The cache is emptied before changed(), so a
    // listener that reloads at once sees pictures for the new entries, not those cached under the
    // old positions.
    changing();
    files_.setLines(files);
    clearCache();
    changed();
}

void TFileImagePackBase::loadImage(TPictureEx& picture, int index)
{
    // Out-of-range indexes throw instead of returning an empty picture.
    if (index < 0 || index >= count())
        throw EImagePack(QStringLiteral("Invalid index of ImagePack"));
    const QString& file = fileNames().at(index);
    if (OnFileLoad) {
        try {
            OnFileLoad(*this, file, picture);
        } catch (const std::exception&) {
            // A failing handler yields the error picture instead of passing its exception on to
            // the cache.
            setErrorPicture(picture);
        }
    }
    // The file is read only when no handler filled the picture.
    if (!picture.hasGraphic())
        loadPictureFile(toNativePath(file), picture);
    auto* bitmap = dynamic_cast<const BitmapGraphic*>(picture.graphic());
    // Only bitmaps whose transparency differs from the pack's setting are touched; other graphics
    // are kept as loaded.
    if (bitmap && bitmap->bitmap().transparent() != transparent_) {
        TSafetyBitmap& pixels = picture.asBitmap();
        pixels.setTransparentColor(filePackKeyColor);
        pixels.setTransparent(transparent_);
        // The mask is built only when transparency is being switched on.
        if (transparent_)
            pixels.mask();
    }
}

const ClassInfo& TFileImagePack::staticClassInfo()
{
    static const ClassInfo info = describeClass<TFileImagePack, TFileImagePackBase>("TFileImagePack", [](auto& c) {
        // A file pack stores its list itself; a folder pack stores only FileMask and rebuilds the
        // list from it when read.
        c.object("FileList", &TFileImagePack::fileListObject);
        c.integer("CacheLimit", &TFileImagePack::cacheLimit, &TFileImagePack::setCacheLimit).defaultValue(1);
    });
    return info;
}

TFileImagePack::TFileImagePack(TComponent* owner) : TFileImagePackBase(owner) {}

const ClassInfo& TFolderImagePack::staticClassInfo()
{
    static const ClassInfo info = describeClass<TFolderImagePack, TFileImagePackBase>("TFolderImagePack", [](auto& c) {
        c.string("FileMask", &TFolderImagePack::fileMask, &TFolderImagePack::setFileMask);
        c.integer("CacheLimit", &TFolderImagePack::cacheLimit, &TFolderImagePack::setCacheLimit).defaultValue(1);
    });
    return info;
}

TFolderImagePack::TFolderImagePack(TComponent* owner) : TFileImagePackBase(owner) {}

namespace {

QStringList filesMatching(const QString& mask)
{
    const QFileInfo info(toNativePath(mask));
    const QDir folder = info.dir();
    // "*.*" means every file, also one without an extension.
    QString pattern = info.fileName();
    // Any trailing ".*" is dropped, so "a*.*" becomes "a*" and also matches a name without an
    // extension.
    if (pattern.endsWith(QLatin1String(".*")))
        pattern.chop(2);
    const QStringList names = folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System);
    QStringList files;
    for (const QString& name : names) {
        // Hidden and system entries are listed by QDir but names starting with "." are dropped, so
        // dot-files never appear.
        if (!name.startsWith(QLatin1Char('.')))
            files.append(folder.filePath(name));
    }
    // A case-insensitive sort keeps the order independent of how the file system returns names.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return files;
}

}  // namespace

void TFolderImagePack::setFileMask(const QString& mask)
{
    fileMask_ = mask;
    QStringList files;
    // The presence of wildcards alone decides between a folder listing and a list file.
    if (mask.contains(QLatin1Char('*')) || mask.contains(QLatin1Char('?')))
        files = filesMatching(mask);
    else if (!mask.isEmpty())
        files = readImageListFile(mask);
    // This runs on every path, so an empty mask or an unreadable list file clears the pack.
    setFileNames(files);
}

QStringList readImageListFile(const QString& listFile)
{
    const QString path = toNativePath(listFile);
    QFile file(path);
    // A list file that cannot be opened gives an empty list, not an error.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString listFolder = QFileInfo(path).path();
    QString folder = listFolder;
    QStringList entries;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')))
            entries.append(line);
        else if (line.toUpper().startsWith(QLatin1String("FOLDER")))
            folder = listFolder + QLatin1Char('/') + toNativePath(line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed());
        else
            entries.append(folder + QLatin1Char('/') + toNativePath(line));
    }
    return entries;
}

void filterByExtensions(QStringList& files, const QString& extensions)
{
    // A closing ";" is added so that each key is matched as a whole entry. For ".bmp;.jpg", the
    // file "a.jpg" gives ".JPG;", which is found, and "b.gif" gives ".GIF;", which is not.
    const QString list = extensions.toUpper() + QLatin1Char(';');
    // The loop walks backwards so that removeAt does not shift entries not yet checked.
    for (qsizetype i = files.size() - 1; i >= 0; --i) {
        const QString suffix = QFileInfo(files[i]).suffix();
        const QString key = (suffix.isEmpty() ? QStringLiteral(".") : QLatin1Char('.') + suffix.toUpper()) + QLatin1Char(';');
        if (!list.contains(key))
            files.removeAt(i);
    }
}

}  // namespace poremi
