#pragma once
// A text the guided workflow fills in: marked as an input item, with the caption that names
// the input field and the music information it takes.

#include "base/guid.h"
#include "objects/text_object.h"

namespace poremi {

inline constexpr Guid IID_IDOWizardInput{0xA48E7B24, 0xACAB, 0x11D3, {0x88, 0x0C, 0x00, 0x10, 0x5A, 0x82, 0x1E, 0xB0}};

// Everything outside the object reaches its two properties through this interface.
class IDOWizardInput {
public:
    virtual ~IDOWizardInput() = default;
    virtual bool wizInputEnable() const = 0;
    virtual void setWizInputEnable(bool enable) = 0;
    virtual QString wizInputCaption() const = 0;
    virtual void setWizInputCaption(const QString& caption) = 0;
};

class TLOWizardText : public TLOText, public IDOWizardInput {
    POREMI_PERSISTENT(TLOWizardText)
public:
    using TLOText::TLOText;

    bool wizInputEnable() const override { return inputEnable_; }
    void setWizInputEnable(bool enable) override;
    QString wizInputCaption() const override { return inputCaption_; }
    void setWizInputCaption(const QString& caption) override;

private:
    bool inputEnable_ = false;
    QString inputCaption_;
};

// An input left empty is stored as one line holding one blank, so that the object keeps a
// size; such a text reads back as empty.
inline const QString kEmptyWizardLine = QStringLiteral(" ");
QString wizardFieldText(const QStringList& lines);
QStringList wizardStoredLines(const QString& text);

}  // namespace poremi
