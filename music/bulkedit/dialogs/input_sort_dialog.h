#pragma once
// "入力項目の並べかえ": the values sorted at once in the remembered direction, again whenever
// the direction changes. The direction is remembered for the process when the dialog closes.

#include <QtWidgets/QDialog>

class QListWidget;
class QRadioButton;

namespace poremi {

class TfrmInputSort final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInputSort(QWidget* parent = nullptr);

    void setValues(const QStringList& values);
    // The list as shown.
    QStringList values() const;
    QRadioButton* ascendingButton() const { return ascending_; }
    QRadioButton* descendingButton() const { return descending_; }

    void done(int result) override;

private:
    void sortShown();

    QListWidget* list_;
    QRadioButton* ascending_;
    QRadioButton* descending_;
};

}  // namespace poremi
