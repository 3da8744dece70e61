#pragma once
// Packs of picture files: one picture per entry of a file list, either listed (TFileImagePack)
// or found by a mask or a list file (TFolderImagePack). Entries are native paths or the
// program's "\" paths; a file is opened through toNativePath.

#include "document/stream/string_list.h"
#include "imagelib/cached_image_pack.h"

namespace poremi {

// The colour that a transparent file picture keys out: RGB(240, 240, 240).
inline constexpr std::uint32_t filePackKeyColor = 0xF0F0F0;

class TFileImagePackBase : public TCachedImagePack {
    POREMI_PERSISTENT(TFileImagePackBase)
public:
    explicit TFileImagePackBase(TComponent* owner = nullptr);

    // Published event: may fill the picture of a file itself (the thumbnail provider does);
    // what it leaves empty is loaded from the file.
    std::function<void(TFileImagePackBase&, const QString& fileName, TPictureEx& picture)> OnFileLoad;

    const QStringList& fileNames() const { return files_.lines(); }
    // Announces the change, replaces the list, clears the cache and announces the result.
    void setFileNames(const QStringList& files);
    // Off by default: loaded bitmaps then key out filePackKeyColor.
    bool transparent() const { return transparent_; }
    void setTransparent(bool transparent) { transparent_ = transparent; }

    int count() override { return int(files_.count()); }
    TRect imageRect(int index) override { return loadedImageRect(index); }
    void loadImage(TPictureEx& picture, int index) override;
    void loaded() override { clearCache(); }

protected:
    TStringList& fileListObject() { return files_; }

private:
    TStringList files_;
    bool transparent_ = false;
};

class TFileImagePack : public TFileImagePackBase {
    POREMI_PERSISTENT(TFileImagePack)
public:
    explicit TFileImagePack(TComponent* owner = nullptr);
    ~TFileImagePack() override { detachLoaders(); }
};

class TFolderImagePack : public TFileImagePackBase {
    POREMI_PERSISTENT(TFolderImagePack)
public:
    explicit TFolderImagePack(TComponent* owner = nullptr);
    ~TFolderImagePack() override { detachLoaders(); }

    // A mask with "*" or "?" lists the matching files of its folder, sorted (hidden names and
    // folders left out); a mask without them names a list file (see readImageListFile); an
    // empty mask leaves the list empty.
    const QString& fileMask() const { return fileMask_; }
    void setFileMask(const QString& mask);

private:
    QString fileMask_;
};

// The entries of a list file, in its order: lines trimmed, empty lines and lines starting with
// ";" skipped, a line starting with "[" taken as it stands, "FOLDER=x" making the list file's
// folder + x the folder of the following lines (at first the list file's own folder).
QStringList readImageListFile(const QString& listFile);

// Keeps the files whose extension (".;" for none) occurs in extensions, a ";"-separated list
// such as ".bmp;.jpg", ignoring case.
void filterByExtensions(QStringList& files, const QString& extensions);

}  // namespace poremi
