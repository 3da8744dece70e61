#pragma once
// The insertion objects of merge printing: a text, a picture and a JAN barcode that each show
// one field of a merge record. What they show is InsertionText (also their value at design
// time); InsertionField is the 0-based field that feeds them.

#include "objects/jan_object.h"
#include "objects/picture_image.h"
#include "objects/text_object.h"

namespace poremi {

class IDOInsertion {
public:
    virtual ~IDOInsertion() = default;
    virtual void setInsertionText(const QString& text) = 0;
    virtual QString insertionText() const = 0;
    virtual void setInsertionField(int field) = 0;
    virtual int insertionField() const = 0;
};

// An empty value shows as three full-width blanks; line breaks split it into lines.
class TLOInsText : public TLOText, public IDOInsertion {
    POREMI_PERSISTENT(TLOInsText)
public:
    static const QString kEmptyText;  // "　　　"

    explicit TLOInsText(TComponent* owner = nullptr);

    void setInsertionText(const QString& text) override;
    QString insertionText() const override { return insertionText_; }
    void setInsertionField(int field) override { insertionField_ = field; }
    int insertionField() const override { return insertionField_; }

private:
    QString insertionText_;
    int insertionField_ = 0;
};

// The value names a picture file, relative names from the picture folder. A file that is
// missing or does not load leaves the object without a picture. The picture is drawn fitted
// into the rectangle with its aspect ratio, centred.
class TLOInsImage : public TLOImage, public IDOInsertion {
    POREMI_PERSISTENT(TLOInsImage)
public:
    explicit TLOInsImage(TComponent* owner = nullptr);

    void setInsertionText(const QString& text) override;
    QString insertionText() const override { return insertionText_; }
    void setInsertionField(int field) override { insertionField_ = field; }
    int insertionField() const override { return insertionField_; }

    // Where relative file names are found (the merge file's folder); the current folder when
    // empty.
    void setPictureFolder(const QString& folder) { pictureFolder_ = folder; }
    // The last value named a file that is missing or did not load.
    bool pictureFailed() const { return pictureFailed_; }

    bool keepAspect() const override { return false; }

protected:
    void paint(QPainter& painter) override;

private:
    void setStoredInsertionText(const QString& text) { insertionText_ = text; }

    QString insertionText_;
    int insertionField_ = 0;
    QString pictureFolder_;
    bool pictureFailed_ = false;
};

// The value becomes the barcode's digits.
class TLOInsBarCode : public TLOJANCode, public IDOInsertion {
    POREMI_PERSISTENT(TLOInsBarCode)
public:
    using TLOJANCode::TLOJANCode;

    void setInsertionText(const QString& text) override;
    QString insertionText() const override { return janCode(); }
    void setInsertionField(int field) override { insertionField_ = field; }
    int insertionField() const override { return insertionField_; }

private:
    int insertionField_ = 0;
};

}  // namespace poremi
