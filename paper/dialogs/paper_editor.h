#pragma once
// The paper editor: a new user paper started from another paper, or a paper edited. Its pages
// follow one another in one window: the name page, the layout page, then the matrix or the free
// page; "完了(&F)" on any page checks what was entered and closes with the paper.

#include "paper/dialogs/paper_dialog_setup.h"

#include <QtWidgets/QDialog>
#include <memory>

class QPushButton;
class QStackedWidget;

namespace poremi {

class TExPaperInfo;
class TImagePaperInfo;
class TPaperInfo;
class TPapersV2;
class TfrmEditPaper10;
class TfrmEditPaper20;
class TfrmEditPaper30;
class TfrmEditPaper40;
struct PaperDraft;

struct PaperEditorResult {
    std::unique_ptr<TPaperInfo> paper;
    std::unique_ptr<TExPaperInfo> extra;
    std::unique_ptr<TImagePaperInfo> images;
};

class PaperEditor : public QDialog {
    Q_OBJECT
public:
    enum Position { NamePage = 0, LayoutPage = 1, MatrixPage = 2, FreePage = 3 };

    // newPaper: a new user paper that starts from a copy of start; else start is edited. The
    // database only answers questions here; it must outlive the editor.
    PaperEditor(const TPapersV2& papers, const TPaperInfo& start, bool newPaper, const PaperDialogSetup& setup,
                QWidget* parent = nullptr);
    ~PaperEditor() override;

    int position() const { return position_; }
    // "次へ >", "< 戻る(&B)", "完了(&F)"; "キャンセル" rejects.
    void next();
    void back();
    void finish();
    // "gLabelsの用紙定義から取り込む…": a template of a file chosen through the user-interface
    // service becomes the paper being made.
    void importTemplate();

    // After OK: the paper of the kind made last, with its maker record and designs.
    PaperEditorResult editedPaper() const;

    TfrmEditPaper10& namePage() const { return *namePage_; }
    TfrmEditPaper20& layoutPage() const { return *layoutPage_; }
    TfrmEditPaper30& matrixPage() const { return *matrixPage_; }
    TfrmEditPaper40& freePage() const { return *freePage_; }
    QPushButton& navigationButton(const QString& objectName) const;

private:
    void showPosition(int position);
    bool applyNamePage();
    void tell(const QString& text);

    std::unique_ptr<PaperDraft> draft_;
    int position_ = NamePage;
    QStackedWidget* pages_ = nullptr;
    TfrmEditPaper10* namePage_ = nullptr;
    TfrmEditPaper20* layoutPage_ = nullptr;
    TfrmEditPaper30* matrixPage_ = nullptr;
    TfrmEditPaper40* freePage_ = nullptr;
};

}  // namespace poremi
