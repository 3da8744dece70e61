#pragma once
// The first page of the paper editor, "用紙の編集・登録-1/3-用紙名の登録": the paper's name,
// use, sheet size (from the printer's forms or typed), maker, and in the extended mode whether
// it is a system paper and its usage text; a new paper may be taken from a gLabels template.

#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace poremi {

class PaperLengthBox;
class PaperPreview;
struct PaperDraft;

class TfrmEditPaper10 : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("用紙の編集・登録-1/3-用紙名の登録");
    static inline const QString kOtherSheet = QStringLiteral("その他");

    TfrmEditPaper10(PaperDraft& draft, const QString& startName, QWidget* parent = nullptr);

    // Shows the draft's current paper and maker record.
    void load();
    // Writes the fields into the draft (both working papers and the records) and checks them;
    // the first failing check's message, empty when all pass.
    QString apply();

    QLineEdit& nameEdit() const { return *name_; }
    QComboBox& groupCombo() const { return *group_; }
    QComboBox& makerCombo() const { return *maker_; }
    QComboBox& sheetCombo() const { return *sheet_; }
    PaperLengthBox& widthBox() const { return *width_; }
    PaperLengthBox& heightBox() const { return *height_; }
    QPushButton& importButton() const { return *import_; }
    PaperPreview& preview() const { return *preview_; }

signals:
    // "gLabelsの用紙定義から取り込む…"
    void importRequested();

private:
    void sheetChosen();
    void sizeEdited();

    PaperDraft& draft_;
    QLineEdit* name_;
    QComboBox* group_;
    PaperLengthBox* width_;
    PaperLengthBox* height_;
    QComboBox* sheet_;
    QComboBox* maker_;
    QCheckBox* readOnly_ = nullptr;
    QComboBox* usage_ = nullptr;
    QPushButton* import_;
    PaperPreview* preview_;
};

}  // namespace poremi
