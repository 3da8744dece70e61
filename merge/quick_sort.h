#pragma once
// The quicksort that orders merge rows and record views: the element at the middle position is
// the pivot, elements equal to it may end on either side (not stable). The smaller part
// recurses and the larger one loops, so no order of the data exhausts the stack.

namespace poremi {

// valueAt(p) gives the value of position p, compare(p, pivot) orders position p against a
// pivot value, swap(a, b) exchanges two positions.
template <class ValueAt, class Compare, class Swap>
void quickSortPositions(int left, int right, const ValueAt& valueAt, const Compare& compare, const Swap& swap) {
    while (left < right) {
        int i = left;
        int j = right;
        const auto pivot = valueAt(int(unsigned(left + right) / 2));
        while (i <= j) {
            while (i < right && compare(i, pivot) < 0) ++i;
            while (j > left && compare(j, pivot) > 0) --j;
            if (i <= j) {
                swap(i, j);
                ++i;
                --j;
            }
        }
        if (j - left < right - i) {
            quickSortPositions(left, j, valueAt, compare, swap);
            left = i;
        } else {
            quickSortPositions(i, right, valueAt, compare, swap);
            right = j;
        }
    }
}

}  // namespace poremi
