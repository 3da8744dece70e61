#pragma once
// What the paper dialog tests share: a loaded frame (settings and history lists), the classes
// registered, the purpose validator, the small selection database with a four-face paper and
// a printer offering A4.

#include "document/model/document_model_classes.h"
#include "objects/object_classes.h"
#include "paper/database/paper_database_startup.h"
#include "paper/dialogs/paper_dialog_setup.h"
#include "paper/paper_classes.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/paper_selection_fixture.h"

#include <ostream>

// Texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace poremi::test {

class PaperDialogTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        registerDocumentModelClasses();
        registerPaperClasses();
        registerPaperDatabaseClasses();
        registerObjectClasses();
        installPurposeValidator(&validator_);
        ui.setApplicationName(QStringLiteral("ぽれみ"));
        db = createPaperDatabase(root + QStringLiteral("/papers.ppr"));
        fillSelectionDatabase(*db);
        auto four = fixturePaper({u"4面ラベル", u"CD・DVDラベル", u"Maker A", true, 4});
        four->setFaceCountX(2);
        four->setFaceCountY(2);
        four->setFaceWidth(900);
        four->setFaceHeight(900);
        db->savePaper(*four);
    }
    void TearDown() override {
        db->close();
        db.reset();
        installPurposeValidator(nullptr);
        FrameTest::TearDown();
    }

    PaperDialogSetup setup(bool advanced = false) const {
        PaperDialogSetup s;
        s.forms = TPrinterForm({{QStringLiteral("A4"), 2100, 2970, 9}, {QStringLiteral("B5"), 1820, 2570, 13}});
        s.advanced = advanced;
        return s;
    }

    std::unique_ptr<TPapersV2> db;

private:
    TCDLabelPurposeValidator validator_;
};

}  // namespace poremi::test
