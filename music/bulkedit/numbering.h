#pragma once
// The numbering styles of input lists and the detection of a numbering the values already have.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace poremi {

enum class NumberingStyle { Plain, Dot, Hyphen, Space, None };
inline constexpr NumberingStyle kNumberingStyles[] = {NumberingStyle::Plain, NumberingStyle::Dot, NumberingStyle::Hyphen,
                                                      NumberingStyle::Space, NumberingStyle::None};

// "123･･･", "1.2.3.･･･", "1-2-3-･･･", "1 2 3 ･･･", "なし".
QString numberingCaption(NumberingStyle style);

struct DetectedNumbering {
    NumberingStyle style = NumberingStyle::None;
    QStringList bareValues;
};

// Every value beginning with a number and the same separator after it ("." "-" " " or none)
// is numbered: the bare values are the rests without the separator. Otherwise the values
// stay as given under "なし". A value of digits alone has an empty bare value.
DetectedNumbering detectNumbering(const QStringList& values);

// The bare values numbered from 1 in the style.
QStringList numberedValues(const QStringList& bareValues, NumberingStyle style);

}  // namespace poremi
