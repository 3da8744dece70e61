/*
 * Builds label documents on disk for the template tests. facePaper makes a paper of one row of
 * faces with the given face size, column count and purpose. writeTemplateDocument turns each
 * TemplateSheet into one sheet of a single TLabelData and saves the file. Each face listed in
 * designs gets its own objects: input-enabled wizard texts, or one plain text when its field list
 * is empty. The suites call registerTemplateTestClasses in SetUpTestSuite, before any document is
 * written or read.
 */
#include "template_documents.h"

#include "document/model/document_model_classes.h"
#include "document/model/owned_object_list.h"
#include "objects/object_classes.h"
#include "objects/wizard_text.h"
#include "paper/paper_classes.h"

namespace poremi::testing {

// The physical size is the same for every call; only the face grid, face size and purpose vary.
std::unique_ptr<TMatrixPaperInfo> facePaper(const QString& purpose, int width, int height, int columns) {
    auto paper = std::make_unique<TMatrixPaperInfo>();
    paper->setPaperName(QStringLiteral("テスト用紙"));
    paper->setPhysicalSize(2100, 2970);
    paper->setFaceCountX(columns);
    paper->setFaceCountY(1);
    paper->setFaceWidth(width);
    paper->setFaceHeight(height);
    paper->setFacePurpose(purpose);
    return paper;
}

QString writeTemplateDocument(const QString& path, std::vector<TemplateSheet> sheets) {
    TLabelData data(nullptr);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        // Sheet 0 is the one the new document starts with; each later sheet is added before its
        // paper is set.
        if (s > 0) data.addNewSheet();
        data.changePaper(*sheets[s].paper);
        data.setSeparatelyDesign(true);
        for (const auto& [face, fields] : sheets[s].designs) {
            OwnedObjectList objects;
            for (const WizardField& field : fields) {
                auto text = std::make_unique<TLOWizardText>();
                text->setRect(field.rect);
                text->setText({field.text});
                text->setWizInputEnable(true);
                text->setWizInputCaption(field.caption);
                objects.add(std::move(text));
            }
            // An empty field list still gives the face a design, one plain text, so the face has
            // objects but offers no input item.
            if (fields.empty()) {
                auto text = std::make_unique<TLOText>();
                text->setRect({10, 10, 200, 100});
                text->setText({QStringLiteral("飾り")});
                objects.add(std::move(text));
            }
            // objects is local to each face, so every face saves only its own texts.
            data.saveLabelObjects(face, objects.list());
        }
    }
    data.saveToFile(path);
    return path;
}

void registerTemplateTestClasses() {
    registerPaperClasses();
    registerDocumentModelClasses();
    registerObjectClasses();
}

}  // namespace poremi::testing
