/*
 * Implements a spin box that holds lengths in 0.1 mm units, shows them as millimetres through
 * millimetreText and reads typed millimetres back, plus a helper that adds such a box to a form.
 * Typing is never refused; the text is read only when the value is taken.
 */
#include "paper/dialogs/paper_length_box.h"

#include "base/arithmetic.h"
#include "base/millimetre_text.h"

#include <QtWidgets/QFormLayout>
#include <cmath>

namespace poremi {

PaperLengthBox::PaperLengthBox(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setSingleStep(10);
    // Without keyboard tracking, the value and valueChanged come only on Enter or on leaving the
    // field, not on each keystroke.
    setKeyboardTracking(false);
    // Room for the longest value with its tenths.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("1000.0")) + 36);
}

QString PaperLengthBox::textFromValue(int value) const { return millimetreText(value); }

int PaperLengthBox::valueFromText(const QString& text) const {
    bool ok = false;
    const double millimetres = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(millimetres)) return minimum();
    const double units = millimetres * 10;
    // Half a unit of slack lets a value that rounds onto a bound pass: with minimum 500, "49.96"
    // gives 499.6 and becomes 500. A value further out returns the current value, so nothing
    // changes.
    if (units < minimum() - 0.5 || units > maximum() + 0.5) return value();
    return roundToInt(units);
}

QValidator::State PaperLengthBox::validate(QString&, int&) const {
    // Anything may be typed; what it means is decided when it is taken.
    return QValidator::Acceptable;
}

PaperLengthBox* addLengthRow(QFormLayout& form, const char* objectName, const QString& caption, int minimum,
                             QWidget* parent) {
    auto* box = new PaperLengthBox(minimum, kMaxPaperLength, parent);
    box->setObjectName(QString::fromLatin1(objectName));
    form.addRow(caption, box);
    return box;
}

}  // namespace poremi
