// What every mode screen shares: the private copy of the sheet, one label on a site with the
// paper's designs fixed below it, writing the site back, and the remembered zoom.

#include "app/module/class_registration.h"
#include "app/screens/coalesced_refresh.h"
#include "app/screens/face_site.h"
#include "app/screens/model/working_copy.h"
#include "app/screens/screen_zoom.h"
#include "document/model/editor_context.h"
#include "document/model/label_data.h"
#include "document/model/owned_object_list.h"
#include "edit/draw_site.h"
#include "objects/picture_face.h"
#include "objects/shape_rect.h"
#include "paper/database/extra_paper_info.h"
#include "paper/paper_info.h"
#include "tests/poremi_app/two_face_paper.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::twoFacePaper;

// The list takes the raw pointer; it is returned so the caller can change the shape further.
TLORect* addRect(TDOList& list, const TRect& rect) {
    auto* shape = new TLORect;
    shape->setRect(rect);
    list.add(shape);
    return shape;
}

// Face 1 gets one paper design at 5,5 and two label rectangles, so loading it onto a site should
// give three objects.
class ScreenFoundationTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllClasses();
        document.setPaper(*twoFacePaper());
        document.setSeparatelyDesign(true);
        auto images = std::make_unique<TImagePaperInfo>();
        TImagePaperInfo::Objects designs;
        auto design = std::make_unique<TLORect>();
        design->setRect({5, 5, 50, 50});
        designs.push_back(std::move(design));
        images->setObjects(1, std::move(designs));
        document.setImagePaperInfo(images.get());
        OwnedObjectList objects;
        addRect(objects.list(), {10, 20, 110, 60});
        addRect(objects.list(), {200, 100, 300, 200});
        document.saveLabelObjects(1, objects.list());
    }

    TLabelData document{nullptr};
};

TEST_F(ScreenFoundationTest, TheCopyHoldsTheCurrentLabelToThePaper) {
    // The stored label number is clamped to the paper's two faces: -1 becomes 0, and 2 or 99
    // become 1, the last face.
    for (const auto& [stored, expected] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {1, 1}, {2, 1}, {99, 1}}) {
        document.setCurrentLabelNo(stored);
        WorkingCopy copy;
        copy.takeSheetFrom(document);
        EXPECT_EQ(copy.currentLabel(), expected) << stored;
        EXPECT_EQ(copy.data().currentLabelNo(), expected) << stored;
        EXPECT_EQ(copy.data().paper()->getFaceCount(), 2);
        EXPECT_EQ(copy.data().imagePaperInfo().objects(1).size(), 1u);
    }
}

// The site's modified flag is set first so the test can show that loading clears it.
TEST_F(ScreenFoundationTest, AFaceGoesOntoTheSiteAboveItsFixedPaperDesignAndBackWithoutIt) {
    document.setCurrentLabelNo(1);
    WorkingCopy copy;
    copy.takeSheetFrom(document);
    copy.takeCurrentLabelFrom(document);

    EditorContext editor;
    TDrawSite site(editor);
    site.setModified(true);
    loadFaceOntoSite(copy.data(), site);
    EXPECT_EQ(site.logicalSize(), QSize(400, 300));
    EXPECT_FALSE(site.isModified());
    // Three objects: the paper design first, at the bottom, then the two labels; the design is on
    // the template layer, disabled and not selectable.
    ASSERT_EQ(site.drawObjects().size(), 3u);
    const TDrawObject* design = site.drawObjects().front();
    EXPECT_EQ(design->layerGroup(), kPaperTemplateLayer);
    EXPECT_FALSE(design->isEnabled());
    EXPECT_FALSE(design->selectable());

    // A face outline on the site is never label data either.
    auto* outline = new TLOFace;
    site.insertComponent(outline);
    site.addDrawObject(*outline);
    // Stored to face 0, only the two rectangles come back: neither the paper design nor the face
    // outline is written as label data.
    storeSiteObjects(site, document, 0);
    OwnedObjectList written;
    document.loadLabelObjects(0, written.list());
    // The stacking survives: the front object of the stored list is read last.
    ASSERT_EQ(written.count(), 2);
    EXPECT_EQ(dynamic_cast<TLORect*>(written.item(0))->rect(), (TRect{200, 100, 300, 200}));
    EXPECT_EQ(dynamic_cast<TLORect*>(written.item(1))->rect(), (TRect{10, 20, 110, 60}));

    // Loading again replaces what the site showed.
    loadFaceOntoSite(copy.data(), site);
    // Still three rather than six, so loading clears the site before filling it.
    EXPECT_EQ(site.drawObjects().size(), 3u);
}

TEST(ScreenZoomTest, EachScreenRemembersItsOwnZoomOrAutomatic) {
    {
        ScreenZoom zoom(ScreenKind::Menu);
        EXPECT_TRUE(zoom.automatic());
        // Eight zoom actions with automatic last; action 5 reports 200 percent.
        ASSERT_EQ(zoom.actions().size(), 8);
        EXPECT_EQ(zoom.actions().last()->text(), QStringLiteral("自動(&A)"));
        EXPECT_TRUE(zoom.actions().last()->isChecked());
        int reported = -1;
        QObject::connect(&zoom, &ScreenZoom::chosen, [&](int percent) { reported = percent; });
        zoom.actions().at(5)->trigger();
        EXPECT_EQ(reported, 200);
        EXPECT_TRUE(zoom.actions().at(5)->isChecked());
        EXPECT_FALSE(zoom.actions().last()->isChecked());
        zoom.remember(200);
    }
    // The remembered zoom outlives the ScreenZoom object and is kept per screen kind, so
    // FreeDesign stays automatic.
    EXPECT_EQ(ScreenZoom::remembered(ScreenKind::Menu), 200);
    EXPECT_EQ(ScreenZoom::remembered(ScreenKind::FreeDesign), ScreenZoom::kAutomatic);
    {
        ScreenZoom zoom(ScreenKind::Menu);
        EXPECT_EQ(zoom.percent(), 200);
        EXPECT_TRUE(zoom.actions().at(5)->isChecked());
        zoom.choose(ScreenZoom::kAutomatic);
        zoom.remember(137);
    }
    // With automatic chosen, remember stores kAutomatic and ignores the 137 passed in.
    EXPECT_EQ(ScreenZoom::remembered(ScreenKind::Menu), ScreenZoom::kAutomatic);
}

TEST(CoalescedRefreshTest, ManyRequestsRefreshOnceWhenIdle) {
    int refreshes = 0;
    CoalescedRefresh refresh([&] { ++refreshes; }, nullptr);
    // Five requests call nothing right away; one pass of the event loop runs a single refresh.
    for (int i = 0; i < 5; ++i) refresh.request();
    EXPECT_EQ(refreshes, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 1);
    // Flush with nothing pending does nothing; after a request it refreshes at once and clears the
    // request, so the next event-loop pass adds no second refresh.
    refresh.flush();
    EXPECT_EQ(refreshes, 1);
    refresh.request();
    refresh.flush();
    EXPECT_EQ(refreshes, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 2);
}

}  // namespace
}  // namespace poremi
