#pragma once
// The free page of the paper editor, "用紙の編集・登録-3/3-ラベル情報の登録(フリーラベル)": the
// sheet on a draw site with one face object per label, moved and sized with the mouse (unless
// "マウス移動禁止" is checked), and the fields of the current label; labels are added and
// deleted here.

#include "document/model/editor_context.h"
#include "paper/paper_info.h"

#include <QtWidgets/QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace poremi {

class FaceShapeFields;
class PaperLengthBox;
class TLOFace;
class TPaperSite;
struct PaperDraft;

class TfrmEditPaper40 : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("用紙の編集・登録-3/3-ラベル情報の登録(フリーラベル)");

    TfrmEditPaper40(PaperDraft& draft, QWidget* parent = nullptr);
    ~TfrmEditPaper40() override;

    // Starts on an upright copy of the draft's free paper (one centred label when it has none).
    void load(const QString& sheetText);
    // The labels taken from the face objects in their order, then the checks of finishing, with
    // the offending label made current. True when the copy went back into the draft.
    bool finish();

    // "ラベル追加(&A)", "ラベル削除(&D)".
    void addFace();
    void deleteFace();
    int currentFace() const { return current_; }
    void setCurrentFace(int index);
    const TFreePaperInfo& paper() const { return paper_; }
    TPaperSite& site() const { return *site_; }
    TLOFace* faceObject(int index) const;
    PaperLengthBox& lengthBox(const QString& objectName) const;
    FaceShapeFields& shapeFields() const { return *shape_; }
    QCheckBox& lockBox() const { return *lock_; }

private:
    void rebuildSite();
    // The face items follow the face objects (after a drag).
    void takeFacesFromSite();
    void selectionChanged();
    void showCurrent();
    void applyFields();

    PaperDraft& draft_;
    EditorContext editor_;
    TFreePaperInfo paper_;
    int current_ = 0;
    TPaperSite* site_;
    QCheckBox* lock_;
    FaceShapeFields* shape_;
    QPushButton* delete_;
    QLabel* name_;
    QLabel* sheet_;
};

}  // namespace poremi
