#pragma once
// "入力項目の連番付加": the values numbered from 1 in one of five styles. A numbering the values
// already have is found and taken off first, so that numbering always restarts at 1.

#include <QtWidgets/QDialog>

#include "music/bulkedit/numbering.h"

class QListWidget;
class QRadioButton;

namespace poremi {

class TfrmInputNumbering final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInputNumbering(QWidget* parent = nullptr);

    void setValues(const QStringList& values);
    // The list as shown.
    QStringList values() const;
    NumberingStyle style() const;
    QRadioButton* styleButton(NumberingStyle style) const;

private:
    void showNumbered();

    QListWidget* list_;
    QList<QRadioButton*> styles_;
    QStringList bareValues_;
};

}  // namespace poremi
