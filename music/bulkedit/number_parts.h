#pragma once
// The number inside a text, as the sorting and the numbering of input lists see it, and the
// sort comparison built on it.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace poremi {

struct NumberParts {
    bool found = false;
    int number = -1;  // -1 when the digits do not make a 32-bit integer
    QString rest;
};

// The first run of the digits 0 to 9 (full-width digits are not digits here). A text that
// begins with it gives its value and the text after it (the whole text when nothing follows);
// a run further in is found only when leadingOnly is false, giving the value of the text from
// the run to the end (-1 unless that is a plain integer) and the text before the run.
NumberParts numberParts(const QString& text, bool leadingOnly);

// a >= b: by the leading numbers when both begin with different ones; else by number when both
// hold a number and their rests are equal; else in locale order. So "2 Intro" sorts before
// "10 Song", "2" before "10" and "Track 2" before "Track 10".
bool sortNotLess(const QString& a, const QString& b);

// The exchange sort of the input lists: every pair i < j is exchanged when
// sortNotLess(key(i), key(j)) is what ascending says, so equal keys are exchanged when ascending.
template <class T, class Key>
void exchangeSort(QList<T>& list, Key key, bool ascending) {
    for (qsizetype i = 0; i + 1 < list.size(); ++i) {
        for (qsizetype j = i + 1; j < list.size(); ++j) {
            if (sortNotLess(key(list[i]), key(list[j])) == ascending) list.swapItemsAt(i, j);
        }
    }
}

QStringList exchangeSorted(QStringList values, bool ascending);

}  // namespace poremi
