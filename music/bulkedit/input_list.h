#pragma once
// The items of the bulk edit: names with their values, the order the grid shows them in, and
// the moves of the wizard-text order list.

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace poremi {

class InputList {
public:
    // names and values of the same count.
    InputList(QStringList names, QStringList values);

    const QStringList& names() const { return names_; }
    const QStringList& values() const { return values_; }
    qsizetype count() const { return names_.size(); }
    // The first name is a positive integer: the names are line numbers.
    bool lineMode() const { return lineMode_; }

    // Rows count from 1, in display order.
    int itemAt(int row) const { return order_.at(row - 1); }
    QString nameAt(int row) const { return names_.at(itemAt(row)); }
    QString valueAt(int row) const { return values_.at(itemAt(row)); }
    void setValueAt(int row, const QString& value) { values_[itemAt(row)] = value; }
    void swapValues(int row, int otherRow);
    // The values of the rows first to last, and written back there.
    QStringList valuesOfRows(int first, int last) const;
    void setValuesOfRows(int first, const QStringList& values);

    // Sorting by name changes only the display order.
    void setSortedByName(bool sorted);

private:
    QStringList names_;
    QStringList values_;
    QList<int> order_;
    bool lineMode_;
};

// Moving entries of an ordered list (indexes from 0). The dragged entry goes before the one it
// was dropped on, as counted before it was taken out; the result is where it landed.
int dropEntry(QList<int>& order, int from, int onto);
// Moves the entries first to last one place up or down; false when the end is reached.
bool moveEntriesUp(QList<int>& order, int first, int last);
bool moveEntriesDown(QList<int>& order, int first, int last);

}  // namespace poremi
