/*
 * Formats a running number and keeps the inherited text in step with it. Every setter stores its
 * value and calls refresh, which writes numberText of the current place as the object's text. The
 * place is kept in 64 bits but published under CurNumber as an int clamped to the int range.
 */
#include "objects/numbering_object.h"

#include "document/stream/class_declaration.h"

#include <cstdlib>

namespace poremi {

const ClassInfo& TLONumbering::staticClassInfo() {
    static const ClassInfo info = describeClass<TLONumbering, TLOText>("TLONumbering", [](auto& c) {
        c.string("HeaderText", &TLONumbering::headerText, &TLONumbering::setHeaderText);
        c.string("FooterText", &TLONumbering::footerText, &TLONumbering::setFooterText);
        c.integer("StartNumber", &TLONumbering::startNumber, &TLONumbering::setStartNumber);
        c.integer("StepCount", &TLONumbering::stepCount, &TLONumbering::setStepCount);
        c.integer("LockCount", &TLONumbering::lockCount, &TLONumbering::setLockCount);
        c.boolean("CommaEnable", &TLONumbering::commaEnable, &TLONumbering::setCommaEnable);
        c.integer("CurNumber", &TLONumbering::storedCurNumber, &TLONumbering::setStoredCurNumber);
    });
    return info;
}

// With the defaults, place 0 × step 1 + start 1 shows "1".
TLONumbering::TLONumbering(TComponent* owner) : TLOText(owner) { refresh(); }

QString TLONumbering::numberText(qint64 position) const {
    // 64 bits: a long run times a large step must not wrap around.
    const qint64 number = position * stepCount_ + startNumber_;
    // Unsigned negation lets the most negative value turn positive without overflow; the sign goes
    // back on after grouping and zero-filling.
    const quint64 magnitude = number < 0 ? quint64(0) - quint64(number) : quint64(number);
    QString digits = QString::number(magnitude);
    if (commaEnable_)
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    // The zero-fill counts commas: with LockCount 6, "1,234" (5 characters) becomes "01,234", and
    // -5 with LockCount 3 becomes "-005".
    if (digits.size() < lockCount_) digits.prepend(QString(lockCount_ - digits.size(), QLatin1Char('0')));
    if (number < 0) digits.prepend(QLatin1Char('-'));
    return headerText_ + digits + footerText_;
}

void TLONumbering::refresh() { setText({numberText(curNumber_)}); }

void TLONumbering::setHeaderText(const QString& text) {
    headerText_ = text;
    refresh();
}

void TLONumbering::setFooterText(const QString& text) {
    footerText_ = text;
    refresh();
}

void TLONumbering::setStartNumber(int number) {
    startNumber_ = number;
    refresh();
}

void TLONumbering::setStepCount(int step) {
    stepCount_ = step;
    refresh();
}

void TLONumbering::setLockCount(int digits) {
    // More zeros than a number has digits only bloat the text.
    lockCount_ = std::clamp(digits, 0, 64);
    refresh();
}

void TLONumbering::setCommaEnable(bool on) {
    commaEnable_ = on;
    refresh();
}

void TLONumbering::setCurNumber(qint64 position) {
    curNumber_ = position;
    refresh();
}

}  // namespace poremi
