#pragma once
// "ウイザード文字の並べ替え": the wizard texts of a label as a list (caption and first line,
// frontmost first) that the user puts in the order the input panel is to show them, by
// dragging an entry before another or moving the current entry or range with "▲" and "▼".
// Its position and size are remembered for the process.

#include <QtWidgets/QDialog>

class QPushButton;

namespace poremi {

class InputListGrid;

class TfrmAlignInputList final : public QDialog {
    Q_OBJECT
public:
    struct Entry {
        QString caption;
        QString content;
    };

    explicit TfrmAlignInputList(const QList<Entry>& entries, QWidget* parent = nullptr);

    // The entries' indexes in the order shown.
    const QList<int>& order() const { return order_; }

    InputListGrid& grid() const { return *grid_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* downButton() const { return down_; }
    void moveUp();
    void moveDown();

    void done(int result) override;

private:
    void showEntries();
    // Puts the current row and the anchor where the moved entries went.
    void followMove(int shift);

    QList<Entry> entries_;
    QList<int> order_;
    InputListGrid* grid_;
    QPushButton* up_;
    QPushButton* down_;
};

}  // namespace poremi
