#pragma once
// The matrix page of the paper editor, "用紙の編集・登録-3/3-ラベル情報の登録(繰り返しラベル)":
// the number of columns and rows, the label size, bleed, offsets, gaps, purpose, shape, hole
// and corners of a paper whose labels are all alike, with a preview redrawn on every change.

#include "paper/paper_info.h"

#include <QtWidgets/QWidget>

class QLabel;
class QSpinBox;

namespace poremi {

class FaceShapeFields;
class PaperLengthBox;
class PaperPreview;
struct PaperDraft;

class TfrmEditPaper30 : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("用紙の編集・登録-3/3-ラベル情報の登録(繰り返しラベル)");

    TfrmEditPaper30(PaperDraft& draft, QWidget* parent = nullptr);
    ~TfrmEditPaper30() override;

    // Starts on an upright copy of the draft's matrix paper (the default layout when it has no
    // faces); sheetText names the sheet in the caption.
    void load(const QString& sheetText);
    // The checks of finishing: a label outside the sheet is refused, overlapping labels are
    // asked about. True when the copy may go back into the draft, which it then does.
    bool finish();

    const TMatrixPaperInfo& paper() const { return paper_; }
    QSpinBox& columnsBox() const { return *columns_; }
    QSpinBox& rowsBox() const { return *rows_; }
    PaperLengthBox& lengthBox(const QString& objectName) const;
    FaceShapeFields& shapeFields() const { return *shape_; }
    PaperPreview& preview() const { return *preview_; }

private:
    void showValues();
    void applyValues();

    PaperDraft& draft_;
    TMatrixPaperInfo paper_;
    QSpinBox* columns_;
    QSpinBox* rows_;
    FaceShapeFields* shape_;
    PaperPreview* preview_;
    QLabel* name_;
    QLabel* sheet_;
    QLabel* usage_;
};

}  // namespace poremi
