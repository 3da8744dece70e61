/*
 * Loads, asks for and clears the per-face design objects kept in a TImagePaperInfo, and reports
 * the outcome of a layout check to the user. loadPaperDesigns builds a fresh TImagePaperInfo from
 * a label document and assigns it to designs only at the end, so a throw while reading leaves them
 * as they were. askForPaperDesigns puts a file question in front of it and shows any error.
 * addDesignButtons wires both actions to buttons that call back after each change.
 */
#include "paper/dialogs/paper_designs.h"

#include "base/error.h"
#include "base/format.h"
#include "base/user_interface.h"
#include "core/app_frame.h"
#include "document/model/draw_object.h"
#include "document/model/label_data.h"
#include "document/model/owned_object_list.h"
#include "paper/database/extra_paper_info.h"
#include "paper/paper_info.h"
#include "paper/selection/user_paper.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

namespace poremi {

void loadPaperDesigns(TImagePaperInfo& designs, const QString& documentFile) {
    TLabelData document(nullptr);
    document.loadFromFile(documentFile);
    // A document without a paper gives zero faces, so the loaded designs have a label count of 0.
    const int faces = document.paper() ? document.paper()->getFaceCount() : 0;
    TImagePaperInfo loaded;
    loaded.setPaperName(designs.paperName());
    loaded.setSeparatelyDesign(document.separatelyDesign());
    loaded.setLabelCount(faces);
    for (int face = 0; face < faces; ++face) {
        OwnedObjectList objects;
        document.loadLabelObjects(face, objects.list());
        TImagePaperInfo::Objects list;
        for (TDrawObject* object : objects.release()) {
            // Each object goes into the template layer and is disabled, so it shows as the sheet's
            // background and cannot be picked or moved.
            object->setLayerGroup(kPaperTemplateLayer);
            object->setCursor(Qt::ArrowCursor);
            object->setSelectable(false);
            object->setEnabled(false);
            list.emplace_back(object);
        }
        loaded.setObjects(face, std::move(list));
    }
    // Only this assignment touches designs; it also carries over the paper name set from them
    // above.
    designs.assign(loaded);
}

bool askForPaperDesigns(TImagePaperInfo& designs) {
    FileQuestion question;
    question.title = kAddDesigns;
    const QString title = ExpandMacros(QStringLiteral("$(AppName)"));
    question.filter = format(ExpandMacros(QStringLiteral("$(OpenDataFilter)")), {title, QStringLiteral("lbx"), QStringLiteral("lbx")});
    question.defaultExtension = QStringLiteral("lbx");
    const auto answer = userInterface().askFileName(question);
    // A cancelled question or an empty file name returns false with the designs untouched.
    if (!answer || answer->fileName.isEmpty()) return false;
    try {
        loadPaperDesigns(designs, answer->fileName);
    } catch (const Exception& error) {
        userInterface().showMessage(error.message());
        return false;
    }
    return true;
}

void removePaperDesigns(TImagePaperInfo& designs) {
    // Keeps the number of faces and only empties each face's list.
    for (int face = 0; face < designs.faceListCount(); ++face) designs.setObjects(face, {});
}

void addDesignButtons(QBoxLayout& layout, TImagePaperInfo& designs, QWidget* parent, std::function<void()> changed) {
    auto* add = new QPushButton(kAddDesigns, parent);
    add->setObjectName(QStringLiteral("btnAddDesigns"));
    auto* remove = new QPushButton(kRemoveDesigns, parent);
    remove->setObjectName(QStringLiteral("btnRemoveDesigns"));
    for (QPushButton* button : {add, remove}) {
        // Without autoDefault, Enter in the dialog does not press these buttons.
        button->setAutoDefault(false);
        layout.addWidget(button);
    }
    // designs is captured by reference, so it must outlive the buttons; parent as the context ends
    // the connection when parent goes.
    QObject::connect(add, &QPushButton::clicked, parent, [&designs, changed] {
        if (askForPaperDesigns(designs)) changed();
    });
    // Removal always reports a change, even when there was nothing to remove.
    QObject::connect(remove, &QPushButton::clicked, parent, [&designs, changed] {
        removePaperDesigns(designs);
        changed();
    });
}

bool confirmLayoutCheck(const PaperLayoutCheck& check) {
    switch (check.kind) {
    case PaperLayoutCheck::Fits:
        return true;
    case PaperLayoutCheck::Refused:
        userInterface().messageBox(userInterface().applicationName(), check.message, {MessageButton::Ok}, 0, 0);
        return false;
    case PaperLayoutCheck::Overlapping:
        // Only a Yes answer keeps an overlapping layout.
        return userInterface().messageBox(userInterface().applicationName(), check.message,
                                          {MessageButton::Yes, MessageButton::No}, 0, 1) == mrYes;
    }
    // Reached only for a kind not listed above, which is refused.
    return false;
}

}  // namespace poremi
