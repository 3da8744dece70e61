#pragma once
// "一括編集": named values edited as a list. A value is edited in place, two rows exchange
// their values by a drag after a question, and a Shift range goes through the sort, replace or
// numbering dialog. The caller's data changes only on OK, when it takes back the values in item
// order.

#include "music/bulkedit/input_list.h"

#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class QPushButton;

namespace poremi {

class InputListGrid;

class TfrmEditInputList final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditInputList(QWidget* parent = nullptr);
    ~TfrmEditInputList() override;

    // Names that are line numbers ("1", "2", …) show the header "行" and hide the sorting by name.
    void load(const QStringList& names, const QStringList& values);
    const QStringList& names() const { return list_->names(); }
    // In item order.
    const QStringList& values() const { return list_->values(); }

    InputListGrid& grid() const { return *grid_; }
    QCheckBox* sortByNameBox() const { return sortByName_; }
    QPushButton* sortButton() const { return sort_; }
    QPushButton* replaceButton() const { return replace_; }
    QPushButton* numberButton() const { return number_; }

    // OK stores an open edit box first.
    void accept() override;

private:
    enum class Tool { Sort, Replace, Number };
    void showList();
    void updateButtons();
    void askSwap(int fromRow, int ontoRow);
    void runTool(Tool tool);

    std::unique_ptr<InputList> list_;
    InputListGrid* grid_;
    QCheckBox* sortByName_;
    QPushButton* sort_;
    QPushButton* replace_;
    QPushButton* number_;
};

}  // namespace poremi
