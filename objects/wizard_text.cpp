/*
 * Registers the wizard text's two stream properties on top of the text's, makes their setters
 * report a change only when the value differs, and converts between the one-line field text of an
 * input and the lines stored for it.
 */
#include "objects/wizard_text.h"

#include "document/stream/class_declaration.h"

namespace poremi {

const ClassInfo& TLOWizardText::staticClassInfo() {
    static const ClassInfo info = describeClass<TLOWizardText, TLOText>("TLOWizardText", [](auto& c) {
        c.boolean("wizInputEnable", &TLOWizardText::wizInputEnable, &TLOWizardText::setWizInputEnable).defaultValue(false);
        c.string("wizInputCaption", &TLOWizardText::wizInputCaption, &TLOWizardText::setWizInputCaption);
    });
    return info;
}

void TLOWizardText::setWizInputEnable(bool enable) {
    if (inputEnable_ == enable) return;
    inputEnable_ = enable;
    changed();
}

void TLOWizardText::setWizInputCaption(const QString& caption) {
    if (inputCaption_ == caption) return;
    inputCaption_ = caption;
    changed();
}

QString wizardFieldText(const QStringList& lines) {
    // {" "} reads back as empty, {"ab", "cd"} gives "ab", and an empty list gives an empty string
    // through value(0).
    if (lines.size() == 1 && lines.first() == kEmptyWizardLine) return QString();
    return lines.value(0);
}

QStringList wizardStoredLines(const QString& text) {
    // "" is stored as {" "}, "ab" as {"ab"}.
    return {text.isEmpty() ? kEmptyWizardLine : text};
}

}  // namespace poremi
