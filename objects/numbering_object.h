#pragma once
// A running number on a label: HeaderText, the number of the label's place in the print run
// (StartNumber + CurNumber × StepCount, zero-filled to LockCount characters, thousands
// grouped with CommaEnable, the sign in front of the zeros) and FooterText.

#include "objects/text_object.h"

#include <algorithm>
#include <climits>

namespace poremi {

class IDONumbering {
public:
    virtual ~IDONumbering() = default;
    virtual void setHeaderText(const QString& text) = 0;
    virtual const QString& headerText() const = 0;
    virtual void setFooterText(const QString& text) = 0;
    virtual const QString& footerText() const = 0;
    virtual void setStartNumber(int number) = 0;
    virtual int startNumber() const = 0;
    virtual void setStepCount(int step) = 0;
    virtual int stepCount() const = 0;
    virtual void setLockCount(int digits) = 0;
    virtual int lockCount() const = 0;
    virtual void setCommaEnable(bool on) = 0;
    virtual bool commaEnable() const = 0;
    virtual void setCurNumber(qint64 position) = 0;
};

class TLONumbering : public TLOText, public IDONumbering {
    POREMI_PERSISTENT(TLONumbering)
public:
    // What the numbering dialog accepts.
    static constexpr int kMinStart = -99999999, kMaxStart = 999999999;
    static constexpr int kMinStep = -99999, kMaxStep = 999999;
    static constexpr int kMinLock = 1, kMaxLock = 10;

    // Starts at 1, steps by 1, one digit at least, no commas; shows "1".
    explicit TLONumbering(TComponent* owner = nullptr);

    // Every setter shows the number again.
    void setHeaderText(const QString& text) override;
    const QString& headerText() const override { return headerText_; }
    void setFooterText(const QString& text) override;
    const QString& footerText() const override { return footerText_; }
    void setStartNumber(int number) override;
    int startNumber() const override { return startNumber_; }
    void setStepCount(int step) override;
    int stepCount() const override { return stepCount_; }
    void setLockCount(int digits) override;
    int lockCount() const override { return lockCount_; }
    void setCommaEnable(bool on) override;
    bool commaEnable() const override { return commaEnable_; }
    // The label's place in the run, not the number shown.
    void setCurNumber(qint64 position) override;
    qint64 curNumber() const { return curNumber_; }

    // The text shown at a place of the run.
    QString numberText(qint64 position) const;

private:
    int storedCurNumber() const { return int(std::clamp<qint64>(curNumber_, INT_MIN, INT_MAX)); }
    void setStoredCurNumber(int position) { setCurNumber(position); }
    void refresh();

    QString headerText_;
    QString footerText_;
    int startNumber_ = 1;
    int stepCount_ = 1;
    int lockCount_ = 1;
    bool commaEnable_ = false;
    qint64 curNumber_ = 0;
};

}  // namespace poremi
