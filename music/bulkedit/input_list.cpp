/*
 * InputList keeps names and values by item index, and order_ maps display rows to items. Sorting
 * or reordering rows therefore never moves a value away from its name. The free functions move
 * entries within such an order list.
 */
#include "music/bulkedit/input_list.h"

#include "music/bulkedit/number_parts.h"

#include <numeric>
#include <utility>

namespace poremi {

InputList::InputList(QStringList names, QStringList values) : names_(std::move(names)), values_(std::move(values)) {
    // Values are padded with empty strings, or cut, to the count of names.
    values_.resize(names_.size());
    order_.resize(names_.size());
    // Identity order: row r shows item r-1.
    std::iota(order_.begin(), order_.end(), 0);
    bool number = false;
    // toInt gives 0 on failure, so the flag and the test for a positive value both matter; an
    // empty name list is never in line mode.
    lineMode_ = !names_.isEmpty() && names_.first().toInt(&number) > 0 && number;
}

// Swaps the values of the two items shown on those rows; the names stay in place.
void InputList::swapValues(int row, int otherRow) { std::swap(values_[itemAt(row)], values_[itemAt(otherRow)]); }

QStringList InputList::valuesOfRows(int first, int last) const {
    QStringList result;
    for (int row = first; row <= last; ++row) result.append(valueAt(row));
    return result;
}

void InputList::setValuesOfRows(int first, const QStringList& values) {
    for (qsizetype k = 0; k < values.size(); ++k) setValueAt(first + int(k), values[k]);
}

void InputList::setSortedByName(bool sorted) {
    std::iota(order_.begin(), order_.end(), 0);
    // Only order_ is sorted, by each item's name, so names_ and values_ keep their indexes.
    if (sorted) exchangeSort(order_, [this](int item) { return names_[item]; }, true);
}

int dropEntry(QList<int>& order, int from, int onto) {
    if (from == onto) return from;
    const int entry = order.takeAt(from);
    // After the take, entries past from shift down by one. E.g. [a,b,c,d], from 0 onto 2: taking a
    // gives [b,c,d], and inserting at 1 gives [b,a,c,d], with a before c.
    const int landed = onto > from ? onto - 1 : onto;
    order.insert(landed, entry);
    return landed;
}

bool moveEntriesUp(QList<int>& order, int first, int last) {
    if (first <= 0) return false;
    // The entry above the block is taken out, which shifts the block down by one, so inserting at
    // last puts it just after the block. E.g. [a,b,c,d], rows 1 to 2: [b,c,d], then [b,c,a,d].
    order.insert(last, order.takeAt(first - 1));
    return true;
}

bool moveEntriesDown(QList<int>& order, int first, int last) {
    if (last + 1 >= order.size()) return false;
    // The entry below the block is taken and put before it. E.g. [a,b,c,d], rows 1 to 2: [a,b,c],
    // then [a,d,b,c].
    order.insert(first, order.takeAt(last + 1));
    return true;
}

}  // namespace poremi
