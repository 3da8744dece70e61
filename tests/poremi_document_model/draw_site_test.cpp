/*
 * Checks how ObjectSite orders, selects and owns its draw objects. LayeredSite builds a site whose
 * objects have given layer groups and reports the drawing order as indexes into the list of
 * created objects, so expectations read as permutations. Each object is created with the site as
 * owner and then shown with addDrawObject. The modified flag is cleared after setup, so later
 * checks see only their own edits.
 */
#include "test_objects.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

using testing::TTestFrame;

// A site showing objects of the given layer groups, added in this order.
struct LayeredSite {
    ObjectSite site;
    std::vector<TTestFrame*> objects;

    explicit LayeredSite(std::initializer_list<int> layers) {
        for (int layer : layers) {
            auto* object = new TTestFrame(&site);
            object->setLayerGroup(layer);
            objects.push_back(object);
            site.addDrawObject(*object);
        }
        // Adding objects marks the site modified; clearing it here lets tests see whether a later
        // move sets it.
        site.setModified(false);
    }
    // The order on the site as indexes into objects.
    std::vector<int> order() const {
        std::vector<int> indexes;
        for (const TDrawObject* shown : site.drawObjects())
            indexes.push_back(static_cast<int>(std::ranges::find(objects, shown) - objects.begin()));
        return indexes;
    }
};

TEST(ObjectSite, AddedObjectsJoinTheFrontOfTheirLayer) {
    const LayeredSite s({0, -100, 0, -50, -100});
    // Lower layer groups come first, and within a group later additions go in front: -100 gives 1
    // and 4, -50 gives 3, and 0 gives 0 and 2.
    EXPECT_EQ(s.order(), (std::vector<int>{1, 4, 3, 0, 2}));
}

TEST(ObjectSite, BringingToFrontWithinTheLayer) {
    LayeredSite s({-100, 0, 0, 0});
    int changes = 0;
    TListener counter([&](MessageSender, const Guid& m) { changes += m == msgChanged; });
    for (TTestFrame* object : s.objects) counter.listenTo(object->changeNotify());

    // A no-op sends no change and leaves the site unmodified.
    s.objects[3]->bringToFrontInLayer();  // already the last of its layer
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(s.site.isModified());
    EXPECT_EQ(s.order(), (std::vector<int>{0, 1, 2, 3}));

    s.objects[1]->bringToFrontInLayer();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(s.site.isModified());
    // Object 1 moves behind 3, the last of layer 0, while object 0 in layer -100 stays first.
    EXPECT_EQ(s.order(), (std::vector<int>{0, 2, 3, 1}));

    s.objects[0]->bringToFrontInLayer();  // the only one of its layer stays below the others
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(s.order(), (std::vector<int>{0, 2, 3, 1}));
}

TEST(ObjectSite, SendingToBackWithinTheLayer) {
    LayeredSite s({-100, -50, 0, 0, 0});
    int changes = 0;
    TListener counter([&](MessageSender, const Guid& m) { changes += m == msgChanged; });
    for (TTestFrame* object : s.objects) counter.listenTo(object->changeNotify());

    s.objects[2]->sendToBackInLayer();  // already the first of its layer
    EXPECT_EQ(changes, 0);
    s.objects[4]->sendToBackInLayer();
    // Object 4 moves to just before object 2, the first of layer 0.
    EXPECT_EQ(s.order(), (std::vector<int>{0, 1, 4, 2, 3}));
    s.objects[0]->sendToBackInLayer();
    EXPECT_EQ(s.order(), (std::vector<int>{0, 1, 4, 2, 3}));
    EXPECT_EQ(changes, 1);
}

TEST(ObjectSite, ObjectsWithoutASiteDoNotMove) {
    TTestFrame frame;
    int changes = 0;
    TListener counter([&](MessageSender, const Guid&) { ++changes; });
    counter.listenTo(frame.changeNotify());
    // With no site there is no order to change, so neither call sends a message.
    frame.bringToFrontInLayer();
    frame.sendToBackInLayer();
    EXPECT_EQ(changes, 0);
}

TEST(ObjectSite, SelectionAndDeselection) {
    LayeredSite s({0, 0, 0});
    s.objects[0]->setSelected(true);
    s.objects[2]->setSelected(true);
    EXPECT_EQ(s.site.selection(), (std::vector<TDrawObject*>{s.objects[0], s.objects[2]}));
    s.site.deselectAll();
    EXPECT_TRUE(s.site.selection().empty());
}

TEST(ObjectSite, PixelBoundsFollowTheScaler) {
    ObjectSite site;
    // 254 units per inch, so Left 254 is one inch (dpi.x pixels) and height 127 is half an inch
    // (dpi.y / 2).
    site.scaler().setUnitDpi(254);
    site.scaler().setScale(100);
    auto* frame = new TTestFrame(&site);
    frame->setRect({254, 0, 508, 127});
    site.addDrawObject(*frame);
    const DeviceResolution dpi = site.resolution();
    EXPECT_EQ(frame->controlBounds(), QRect(dpi.x, 0, dpi.x, dpi.y / 2));
}

TEST(ObjectSite, ObjectsAndSitesMayGoInEitherOrder) {
    // owned is owned by the site, while shownOnly is only shown by it and keeps its own owner.
    auto site = std::make_unique<ObjectSite>();
    auto* owned = new TTestFrame(site.get());
    site->addDrawObject(*owned);
    auto shownOnly = std::make_unique<TTestFrame>();
    site->addDrawObject(*shownOnly);

    delete owned;  // leaves the site
    EXPECT_EQ(site->drawObjects(), (std::vector<TDrawObject*>{shownOnly.get()}));
    site.reset();  // lets go of the object it shows but does not own
    // The site cleared shownOnly's site pointer when it was destroyed, so the object does not keep
    // a dangling pointer.
    EXPECT_EQ(shownOnly->site(), nullptr);
}

TEST(ObjectSite, MovingAnObjectToAnotherSite) {
    ObjectSite first;
    ObjectSite second;
    TTestFrame frame;
    first.addDrawObject(frame);
    // Adding the frame to a second site removes it from the first.
    second.addDrawObject(frame);
    EXPECT_TRUE(first.drawObjects().empty());
    EXPECT_EQ(frame.site(), &second);
    second.removeDrawObject(frame);
}

}  // namespace
}  // namespace poremi
