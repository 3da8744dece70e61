#pragma once
// "入力項目の置換": replacing a text in every value, strictly or with kana and case taken as the
// same, the four conversions and "やり直し", which brings back the values the dialog was given.
// The search text, the replacement and the strictness are remembered for the process when it
// closes.

#include <QtWidgets/QDialog>

#include "music/bulkedit/value_replace.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace poremi {

class TfrmInputReplace final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInputReplace(QWidget* parent = nullptr);

    void setValues(const QStringList& values);
    // The list as shown.
    QStringList values() const;

    QLineEdit* searchEdit() const { return search_; }
    QLineEdit* replacementEdit() const { return replacement_; }
    QCheckBox* strictBox() const { return strict_; }
    QPushButton* replaceButton() const { return replace_; }
    QPushButton* undoButton() const { return undo_; }
    QPushButton* conversionButton(ValueConversion conversion) const;

    void done(int result) override;

private:
    void showChanged(const QStringList& values);

    QLineEdit* search_;
    QLineEdit* replacement_;
    QCheckBox* strict_;
    QListWidget* list_;
    QPushButton* replace_;
    QPushButton* undo_;
    QList<QPushButton*> conversions_;
    QStringList given_;
};

}  // namespace poremi
