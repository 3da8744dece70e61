#pragma once
// Packs that cut one picture (usually a resource) into pieces: a grid of equal cells
// (TMatrixImagePack) or listed rectangles (TFreeImagePack).

#include "document/stream/string_list.h"
#include "imagelib/image_pack.h"
#include "imagelib/resource_image_loader.h"

namespace poremi {

// A pack that owns the picture it cuts and the loader that fills it.
class TCutImagePack : public TImagePack {
    POREMI_PERSISTENT(TCutImagePack)
public:
    explicit TCutImagePack(TComponent* owner = nullptr);
    ~TCutImagePack() override;

    TResourceImageLoader& imageLoader() { return loader_; }
    const TResourceImageLoader& imageLoader() const { return loader_; }
    TPictureEx& image() { return image_; }
    void setImage(const TPicture& picture) { image_.assign(picture); }

    // A 1 × 1 cut shares the whole picture; otherwise a new bitmap holds the cell's pixels.
    void getImage(TPicture& picture, int index) override;
    // A bitmap picture is copied from the cell's rectangle straight onto the target.
    void stretchDraw(QPainter& painter, const TRect& rect, int index) override;
    bool isInvalidIndex(int index) override;
    // A loader that did not load while properties were read loads now.
    void loaded() override;

protected:
    virtual bool isWholePicture() { return false; }

private:
    TPictureEx image_;
    TResourceImageLoader loader_{image_};
    int imageListener_;
};

class TMatrixImagePack : public TCutImagePack {
    POREMI_PERSISTENT(TMatrixImagePack)
public:
    explicit TMatrixImagePack(TComponent* owner = nullptr);
    ~TMatrixImagePack() override { detachLoaders(); }

    int countCol() const { return countCol_; }
    void setCountCol(int count);
    int countRow() const { return countRow_; }
    void setCountRow(int count);

    int count() override { return countCol_ * countRow_; }
    // Cell i: row i div CountCol, column i mod CountCol, edges at MulDiv(column, W, CountCol)
    // and MulDiv(row, H, CountRow).
    TRect imageRect(int index) override;

protected:
    bool isWholePicture() override { return countCol_ == 1 && countRow_ == 1; }

private:
    int countCol_ = 1;
    int countRow_ = 1;
};

class TFreeImagePack : public TCutImagePack {
    POREMI_PERSISTENT(TFreeImagePack)
public:
    explicit TFreeImagePack(TComponent* owner = nullptr);
    ~TFreeImagePack() override { detachLoaders(); }

    // One line per image: "Left,Top,Width,Height"; missing or unreadable numbers are 0.
    QStringList rectList() const { return rects_.lines(); }
    void setRectList(const QStringList& lines);

    int count() override { return int(rects_.count()); }
    void setCount(int count) override;
    TRect imageRect(int index) override;
    void setImageRect(int index, const TRect& rect) override;

private:
    TStringList& rectListObject() { return rects_; }
    // Written only when the picture does not come with its rectangles.
    bool isRectListStored() const;
    // A "FreeImagePack" resource: picture data, then the rectangle lines.
    bool readPackResource(const QString& type, const QByteArray& bytes);

    TStringList rects_;
};

}  // namespace poremi
