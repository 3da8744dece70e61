// Wizard texts filled from music information, and turned into plain texts for saving.

#include "document/model/owned_object_list.h"
#include "music/music_info.h"
#include "objects/wizard_text.h"
#include "template_documents.h"
#include "templates/wizard_texts.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// The suite only needs the classes registered once before its documents are written and read.
class WizardTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::registerTemplateTestClasses(); }
};

// Returns a raw pointer to the text now owned by objects, valid while objects lives, so the test
// can read it after the fill.
TLOWizardText* addField(OwnedObjectList& objects, const QString& caption, const QStringList& lines, bool input = true) {
    auto text = std::make_unique<TLOWizardText>();
    text->setWizInputCaption(caption);
    text->setWizInputEnable(input);
    text->setText(lines);
    TLOWizardText* made = text.get();
    objects.add(std::move(text));
    return made;
}

TEST_F(WizardTexts, oneLineInputItemsTakeTheirValueOrOneBlank) {
    TMusicInfo music;
    music.setTitle(QStringLiteral("夏の歌"));
    music.add({QString(), QStringLiteral("海"), QString(), 185});
    OwnedObjectList objects;
    TLOWizardText* title = addField(objects, QStringLiteral("タイトル"), {QStringLiteral("旧")});
    TLOWizardText* artist = addField(objects, QStringLiteral("アーティスト名"), {QStringLiteral("旧")});
    TLOWizardText* note = addField(objects, QStringLiteral("備考"), {QStringLiteral("旧")});
    TLOWizardText* list = addField(objects, QStringLiteral("曲名"), {QStringLiteral("一"), QStringLiteral("二")});
    TLOWizardText* off = addField(objects, QStringLiteral("曲名1"), {QStringLiteral("旧")}, false);
    TLOWizardText* uncaptioned = addField(objects, QString(), {QStringLiteral("旧")});

    // The result is 1 here, where only the title gets a value from music. Artist and note are
    // one-line input items with no value and become a single blank, not an empty list. The
    // two-line item, the one with input off and the one without a caption keep their old text.
    EXPECT_EQ(fillWizardTexts(objects.list(), music), 1);
    EXPECT_EQ(title->text(), QStringList{QStringLiteral("夏の歌")});
    EXPECT_EQ(artist->text(), QStringList{QStringLiteral(" ")});
    EXPECT_EQ(note->text(), QStringList{QStringLiteral(" ")});
    EXPECT_EQ(list->text(), (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
    EXPECT_EQ(off->text(), QStringList{QStringLiteral("旧")});
    EXPECT_EQ(uncaptioned->text(), QStringList{QStringLiteral("旧")});
}

TEST_F(WizardTexts, everyFaceOfEverySheetGetsPlainTextsKeepingTheirProperties) {
    QTemporaryDir folder;
    std::vector<testing::TemplateSheet> sheets(2);
    sheets[0].paper = testing::facePaper(QStringLiteral("CD"), 1170, 1170, 2);
    sheets[0].designs.push_back({1, {testing::WizardField{QStringLiteral("タイトル"), {10, 20, 500, 100}, QStringLiteral("題")}}});
    sheets[1].paper = testing::facePaper(QStringLiteral("CDCover"), 1200, 1200);
    sheets[1].designs.push_back({0, {testing::WizardField{QStringLiteral("曲名1"), {30, 40, 600, 140}}}});
    const QString file = testing::writeTemplateDocument(QDir(folder.path()).filePath(QStringLiteral("w.lbx")), std::move(sheets));

    TLabelData document(nullptr);
    document.loadFromFile(file);
    // Sheet 1 is made current first, to check that the conversion leaves the current sheet as it
    // found it.
    document.setCurrentSheet(1);
    convertWizardTexts(document);
    EXPECT_EQ(document.currentSheet(), 1);
    // The two designed faces: sheet 0 face 1 and sheet 1 face 0.
    for (const auto& [sheet, face] : {std::pair{0, 1}, std::pair{1, 0}}) {
        document.setCurrentSheet(sheet);
        OwnedObjectList objects;
        document.loadLabelObjects(face, objects.list());
        ASSERT_EQ(objects.count(), 1) << sheet;
        // Each face ends with exactly a TLOText, which no longer offers wizard input.
        EXPECT_EQ(objects.item(0)->classInfo().name(), QStringLiteral("TLOText")) << sheet;
        EXPECT_EQ(dynamic_cast<IDOWizardInput*>(objects.item(0)), nullptr);
    }
    document.setCurrentSheet(0);
    OwnedObjectList objects;
    document.loadLabelObjects(1, objects.list());
    const auto* text = dynamic_cast<TLOText*>(objects.item(0));
    // The plain text keeps the wizard text's content and rect.
    EXPECT_EQ(text->text(), QStringList{QStringLiteral("題")});
    EXPECT_EQ(text->rect(), (TRect{10, 20, 500, 100}));
}

}  // namespace
}  // namespace poremi
