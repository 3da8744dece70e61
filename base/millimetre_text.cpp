/*
 * Splits the magnitude into whole millimetres and a tenths digit, then puts the sign in front, so
 * -5 gives "-0.5".
 */
#include "base/millimetre_text.h"

#include <cstdlib>

namespace poremi {

QString millimetreText(int units) {
    // The magnitude is taken as long long so that the most negative int still has a positive
    // value.
    const long long magnitude = std::llabs(static_cast<long long>(units));
    QString text = QString::number(magnitude / 10);
    if (magnitude % 10 != 0) text += u'.' + QString::number(magnitude % 10);
    return units < 0 ? u'-' + text : text;
}

}  // namespace poremi
