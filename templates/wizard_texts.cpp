/*
 * Works on wizard texts in label objects. fillWizardTexts writes music information into each
 * enabled wizard text according to its caption. convertWizardTexts turns every wizard text of a
 * document into a plain text. Conversion visits each sheet and each face that has stored objects,
 * rewrites only the faces that held a wizard text, and leaves the document on the sheet it started
 * on.
 */
#include "templates/wizard_texts.h"

#include "document/model/label_data.h"
#include "document/model/owned_object_list.h"
#include "objects/wizard_text.h"
#include "paper/paper_info.h"
#include "templates/caption_binding.h"

#include <memory>

namespace poremi {
namespace {

// True when a wizard text was replaced.
bool convertObjects(TDOList& objects) {
    bool converted = false;
    for (qsizetype i = 0; i < objects.count(); ++i) {
        const auto* wizard = dynamic_cast<const TLOWizardText*>(objects.item(i));
        if (!wizard) continue;
        auto plain = std::make_unique<TLOText>();
        plain->assign(*wizard);
        // Taking ownership of the old object deletes it at the end of the iteration, after its
        // slot already holds the copy.
        std::unique_ptr<TDrawObject> old(objects.item(i));
        objects.setItem(i, plain.release());
        converted = true;
    }
    return converted;
}

}  // namespace

int fillWizardTexts(const TDOList& objects, const TMusicInfo& music) {
    int filled = 0;
    for (TDrawObject* object : objects.items()) {
        const auto* input = dynamic_cast<const IDOWizardInput*>(object);
        auto* text = dynamic_cast<TLOText*>(object);
        // Only texts whose text() has fewer than two entries are filled; the others are left as
        // they are.
        if (!input || !text || !input->wizInputEnable() || input->wizInputCaption().isEmpty() || text->text().size() >= 2)
            continue;
        // A caption that binds to nothing clears the text but is not counted.
        const QString value = boundCaptionValue(input->wizInputCaption(), music).value_or(QString());
        text->setText(wizardStoredLines(value));
        if (!value.isEmpty()) ++filled;
    }
    return filled;
}

void convertWizardTexts(TLabelData& document) {
    const int current = document.currentSheet();
    for (int sheet = 0; sheet < document.sheetCount(); ++sheet) {
        document.setCurrentSheet(sheet);
        if (!document.paper()) continue;
        // Without separate designs, only face 0 holds the shared design.
        const int faces = document.separatelyDesign() ? document.paper()->getFaceCount() : 1;
        for (int face = 0; face < faces; ++face) {
            if (!document.hasLabelData(face)) continue;
            OwnedObjectList objects;
            document.loadLabelObjects(face, objects.list());
            if (!convertObjects(objects.list())) continue;
            // Read back to front, written front to back.
            objects.list().reverse();
            document.saveLabelObjects(face, objects.list());
        }
    }
    // Restores the sheet the caller had selected, because the loop changed it.
    document.setCurrentSheet(current);
}

}  // namespace poremi
