// A template laid onto another label: the proportional remap of its objects, the face's design
// replaced, and a template whose file is gone placing nothing.

#include "document/model/owned_object_list.h"
#include "objects/wizard_text.h"
#include "template_documents.h"
#include "templates/template_list.h"
#include "templates/template_placement.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using testing::facePaper;
using testing::TemplateSheet;
using testing::WizardField;

// Fixture whose templates are written into a temporary folder that lives and dies with each test.
class TemplatePlacement : public ::testing::Test {
protected:
    // Runs once per suite, before any document is written or loaded.
    static void SetUpTestSuite() { testing::registerTemplateTestClasses(); }

    // Writes one 1200 × 1200 CDCover face with two captioned input items, the title above the
    // artist, and returns its path.
    QString squareTemplate() {
        std::vector<TemplateSheet> sheets(1);
        sheets[0].paper = facePaper(QStringLiteral("CDCover"), 1200, 1200);
        sheets[0].designs.push_back({0,
                                     {WizardField{QStringLiteral("タイトル"), {100, 200, 700, 400}},
                                      WizardField{QStringLiteral("アーティスト名"), {100, 600, 1100, 900}}}});
        return testing::writeTemplateDocument(QDir(folder.path()).filePath(QStringLiteral("square.lbx")), std::move(sheets));
    }

    QTemporaryDir folder;
};

TEST(TemplateFit, aSquareTemplateOnAWideLabelKeepsXAndHalvesY) {
    TLOText text;
    text.setRect({100, 201, 700, 401});
    TDOList list;
    list.add(&text);
    // The source is 1200 × 1200 and the target is 1200 × 600, so x scales by 1 and y by 1/2. The
    // target's offset (500, 500) is not added: the rect stays face-relative.
    fitObjectsToRect(list, {0, 0, 1200, 1200}, {500, 500, 1700, 1100});
    // MulDiv rounds halves away from zero: 201 / 2 gives 101 and 401 / 2 gives 201.
    EXPECT_EQ(text.rect(), (TRect{100, 101, 700, 201}));
}

TEST(TemplateFit, equalRectanglesLeaveTheObjectsAlone) {
    TLOText text;
    text.setRect({13, 17, 311, 97});
    TDOList list;
    list.add(&text);
    // Rectangles of equal size at different offsets change nothing, since only the sizes scale the
    // objects.
    fitObjectsToRect(list, {40, 40, 1240, 1240}, {0, 0, 1200, 1200});
    EXPECT_EQ(text.rect(), (TRect{13, 17, 311, 97}));
    // An empty source rectangle also leaves the objects as they were.
    fitObjectsToRect(list, {}, {0, 0, 1200, 600});
    EXPECT_EQ(text.rect(), (TRect{13, 17, 311, 97}));
}

TEST_F(TemplatePlacement, theTemplateReplacesTheFacesDesignFittedToIt) {
    const QString file = squareTemplate();
    TLabelData document(nullptr);
    document.changePaper(*facePaper(QStringLiteral("CDCover"), 1200, 600, 2));
    document.setSeparatelyDesign(true);
    // Targets face 1 of a two-face sheet whose faces are 1200 × 600, from the square template
    // written above.
    ASSERT_TRUE(placeTemplateOnFace(document, 1, TTemplateInfo{file, 0, 0, false}));
    // Only the target face gets the design; face 0 stays without label data.
    EXPECT_FALSE(document.hasLabelData(0));

    OwnedObjectList objects;
    document.loadLabelObjects(1, objects.list());
    ASSERT_EQ(objects.count(), 2);
    // The stacking order of the template is kept: the title was in front, and loading gives
    // the backmost first.
    const auto* artist = dynamic_cast<TLOWizardText*>(objects.item(0));
    const auto* title = dynamic_cast<TLOWizardText*>(objects.item(1));
    ASSERT_TRUE(title && artist);
    EXPECT_EQ(title->wizInputCaption(), QStringLiteral("タイトル"));
    // The title's {100, 200, 700, 400} halves in y to {100, 100, 700, 200}. The artist's {100,
    // 600, 1100, 900} becomes {100, 300, 1100, 450}.
    EXPECT_EQ(title->rect(), (TRect{100, 100, 700, 200}));
    EXPECT_EQ(artist->rect(), (TRect{100, 300, 1100, 450}));
}

TEST_F(TemplatePlacement, aTemplateWhoseFileIsGonePlacesNothing) {
    TLabelData document(nullptr);
    document.changePaper(*facePaper(QStringLiteral("CDCover"), 1200, 1200));
    OwnedObjectList kept;
    auto text = std::make_unique<TLOText>();
    text->setRect({1, 2, 300, 100});
    kept.add(std::move(text));
    document.saveLabelObjects(0, kept.list());

    // A path in the fixture folder that is never written.
    const TTemplateInfo gone{QDir(folder.path()).filePath(QStringLiteral("gone.lbx")), 0, 0, false};
    OwnedObjectList objects;
    // A missing file gives an empty result and adds no objects.
    EXPECT_TRUE(loadTemplateObjects(gone, objects).isEmpty());
    EXPECT_EQ(objects.count(), 0);
    // Placement reports failure, and the face's one existing text is kept.
    EXPECT_FALSE(placeTemplateOnFace(document, 0, gone));
    OwnedObjectList still;
    document.loadLabelObjects(0, still.list());
    EXPECT_EQ(still.count(), 1);
}

}  // namespace
}  // namespace poremi
