/*
 * Covers the draw-object model from end to end: the published property schema, stream round trips,
 * assignment, cloning, change messages, rectangle arithmetic, selection, blending, and painting
 * for screen, print and PDF. Most tests use the TTestBox and TTestFrame classes. SetUpTestSuite
 * registers them once for the suite, which lets ReadComponent recreate them by class name.
 * MessageLog records every message an object's broadcaster sends, in order, so tests can count or
 * compare them. Streams come either from componentStreamBytes or from streamOf, which writes
 * values by hand that the writer itself would not produce. Paint tests draw into small images and
 * check single pixels, and the PDF test needs the external pdftoppm tool.
 */
#include "document/model/print_target.h"
#include "document/stream/component_stream.h"
#include "document/stream/stream_error.h"
#include "document/stream/value_writer.h"
#include "render/raster/change_notifier.h"
#include "tests/support/test_fonts.h"
#include "test_objects.h"
#include "tests/support/test_environment.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPdfWriter>
#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace poremi {
namespace {

using testing::TTestBox;
using testing::TTestFrame;

// Counts the messages an object's broadcaster sends.
struct MessageLog {
    // Messages are kept in arrival order with repeats, so count sees each repeat and the sequence
    // test can compare the whole list.
    std::vector<Guid> messages;
    // The lambda captures this, so the log must stay where it was built for as long as the object
    // can send to it; messages is declared first and so exists before the listener does.
    TListener listener{[this](MessageSender, const Guid& message) { messages.push_back(message); }};

    // Listening starts here, so messages sent before the log is built are not recorded; the second
    // half of the equal-assign test relies on that.
    explicit MessageLog(TDrawObject& object) { listener.listenTo(object.changeNotify()); }
    // std::ranges::count yields a difference type; the cast lets results compare directly with int
    // literals.
    int count(const Guid& message) const { return static_cast<int>(std::ranges::count(messages, message)); }
};

// Keeps the order that info.properties() yields, so the schema test checks declaration order as
// well as membership.
QStringList propertyNames(const ClassInfo& info) {
    QStringList names;
    for (const PropertyInfo* p : info.properties()) names << p->name;
    return names;
}

// A stream of one object of the class with the given properties, written by hand.
QByteArray streamOf(const char* className, const std::function<void(ValueWriter&)>& properties) {
    // The stream starts with the signature bytes, then the class name and an empty object name,
    // then the caller's name and value pairs, and ends with two list ends.
    ValueWriter out;
    out.bytes().writeBytes("TPF0");
    out.writeShortString(className);
    out.writeShortString("");
    properties(out);
    out.writeListEnd();
    out.writeListEnd();
    return out.data();
}

class DrawObjectTest : public ::testing::Test {
protected:
    // Registration lets ReadComponent without a target create a TTestBox from the class name in
    // the stream.
    static void SetUpTestSuite() { testing::registerTestObjects(); }
};

TEST_F(DrawObjectTest, PublishedSchemaInDeclarationOrder) {
    const QStringList drawObject{"Tag",        "Left",     "Top",     "Width",    "Height",
                                 "Border",     "PopupMenu", "Movable", "Selectable", "LayerGroup",
                                 "OnModify",   "Appendix"};
    // QStringList equality compares element by element, so a property declared out of order fails
    // here.
    EXPECT_EQ(propertyNames(TDrawObject::staticClassInfo()), drawObject);
    // The logical rectangle takes the places of the pixel bounds.
    EXPECT_EQ(propertyNames(TLORectBase::staticClassInfo()),
              (drawObject + QStringList{"DontPrint", "BlendRatio", "BlendShade"}));
    // Both classes publish Left, but only TLORectBase stores it for a box; the base's pixel-based
    // Left is declared but never written.
    EXPECT_FALSE(TDrawObject::staticClassInfo().findProperty(u"Left")->isStored(TTestBox()));
    EXPECT_TRUE(TLORectBase::staticClassInfo().findProperty(u"Left")->isStored(TTestBox()));
}

TEST_F(DrawObjectTest, StreamRoundTripKeepsEveryPublishedValue) {
    TTestBox box;
    box.setRect({10, 20, 110, 70});
    box.setBorder(true);
    box.setMovable(false);
    box.setSelectable(false);
    box.setLayerGroup(-50);
    // The second line is non-ASCII, so the round trip also checks how appendix text is encoded.
    box.setAppendix({"one", "二"});
    box.setDontPrint(true);
    box.setBlendRatio(40);
    box.setBlendShade(true);
    box.setColor(0x00FF00);
    // Control bounds are pixel state and are not published; the copy is not checked for them.
    box.setControlBounds(QRect(1, 2, 3, 4));

    const QByteArray bytes = componentStreamBytes(box);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // With no target object, ReadComponent builds a new component of the class named in the stream
    // and returns ownership of it.
    const std::unique_ptr<TComponent> read = ReadComponent(buffer);
    // A null result would mean the reader created some other class than TTestBox.
    auto* copy = dynamic_cast<TTestBox*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->rect(), (TRect{10, 20, 110, 70}));
    EXPECT_TRUE(copy->border());
    EXPECT_FALSE(copy->movable());
    EXPECT_FALSE(copy->selectable());
    EXPECT_EQ(copy->layerGroup(), -50);
    EXPECT_EQ(copy->appendix().lines(), (QStringList{"one", "二"}));
    EXPECT_TRUE(copy->dontPrint());
    EXPECT_EQ(copy->blendRatio(), 40);
    EXPECT_TRUE(copy->blendShade());
    EXPECT_EQ(copy->color(), 0x00FF00);
    // Writing the copy again must give identical bytes, which proves that reading lost nothing and
    // that the writer is deterministic.
    EXPECT_EQ(componentStreamBytes(*copy), bytes);
}

TEST_F(DrawObjectTest, PixelBoundsAreNeverWrittenAndDefaultsAreLeftOut) {
    TTestBox box;
    // Pixel bounds set to a nonzero rectangle; they must neither reach the stream nor come back as
    // the logical rectangle.
    box.setControlBounds(QRect(7, 8, 9, 10));
    const QByteArray bytes = componentStreamBytes(box);
    // Always written: Border, LayerGroup, DontPrint and the rectangle; not Movable, Selectable,
    // BlendRatio, BlendShade at their defaults.
    for (const char* name : {"Border", "LayerGroup", "DontPrint", "Left", "Width"})
        EXPECT_TRUE(bytes.contains(name)) << name;
    // These properties are at their defaults on a fresh box, so the writer leaves out their names
    // entirely.
    for (const char* name : {"Movable", "Selectable", "BlendRatio", "BlendShade", "Color"})
        EXPECT_FALSE(bytes.contains(name)) << name;

    // Left is the logical Left, 0, not the pixel Left 7.
    TTestBox reread;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // This overload reads into an existing object instead of creating one.
    ReadComponent(buffer, reread);
    // The logical rectangle is still the default all-zero one, so the pixel Left of 7 was never
    // stored as Left.
    EXPECT_EQ(reread.rect(), TRect{});
}

TEST_F(DrawObjectTest, MenuAndHandlerNamesAreReadAndIgnored) {
    // PopupMenu and OnModify arrive as identifiers naming things that do not exist here; the
    // reader must consume them without failing. BlendRatio is given 250, which is outside the 0 to
    // 100 range.
    const QByteArray bytes = streamOf("TTestBox", [](ValueWriter& out) {
        out.writeShortString("PopupMenu");
        out.writeIdent("PopupMenu1");
        out.writeShortString("OnModify");
        out.writeIdent("ObjectModify");
        out.writeShortString("BlendRatio");
        out.writeInteger(250);
    });
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::unique_ptr<TComponent> read = ReadComponent(buffer);
    auto* box = dynamic_cast<TTestBox*>(read.get());
    ASSERT_NE(box, nullptr);
    // No handler was bound from the identifier, so OnModify converts to false.
    EXPECT_FALSE(box->OnModify);
    EXPECT_EQ(box->blendRatio(), 100) << "an opacity beyond 100 % is taken as 100 %";
}

TEST_F(DrawObjectTest, AssignSendsExactlyOneChangeAndCopiesTheControlState) {
    TTestBox source;
    source.setRect({1, 2, 30, 40});
    source.setBorder(true);
    source.setAppendix({"note"});
    source.setBlendRatio(60);
    source.setColor(0x123456);
    source.setTag(7);
    source.setHint("hint");
    source.setEnabled(false);
    source.setCursor(Qt::PointingHandCursor);
    source.setSelected(true);

    TTestBox target;
    // The log is attached to the target before assign, so every message the copy causes is
    // counted.
    MessageLog log(target);
    int modifications = 0;
    target.OnModify = [&](TDrawObject&) { ++modifications; };
    target.assign(source);

    // Ten fields differ, yet assign sends exactly one msgChanged and fires OnModify once.
    EXPECT_EQ(log.count(msgChanged), 1);
    EXPECT_EQ(modifications, 1);
    EXPECT_EQ(target.rect(), (TRect{1, 2, 30, 40}));
    EXPECT_TRUE(target.border());
    EXPECT_EQ(target.appendix().lines(), QStringList{"note"});
    EXPECT_EQ(target.blendRatio(), 60);
    EXPECT_EQ(target.color(), 0x123456);
    EXPECT_EQ(target.tag(), 7);
    EXPECT_EQ(target.hint(), "hint");
    // Enabled, cursor, selection, tag and hint are copied too, even though they are not all stream
    // properties.
    EXPECT_FALSE(target.isEnabled());
    EXPECT_EQ(target.cursor(), Qt::PointingHandCursor);
    EXPECT_TRUE(target.isSelected());
}

TEST_F(DrawObjectTest, AssigningAnEqualObjectSendsNothing) {
    TTestBox box;
    box.setRect({1, 2, 3, 4});
    box.setAppendix({"a"});
    box.setBlendRatio(30);
    // The clone holds the same state as box, so assigning it back changes nothing and sends
    // nothing.
    const std::unique_ptr<TDrawObject> same = TDrawObject::clone(box);
    MessageLog log(box);
    box.assign(*same);
    EXPECT_EQ(log.count(msgChanged), 0);

    TTestBox other;
    // other becomes equal to box before its log exists, so only the later assign is counted.
    other.assign(box);
    MessageLog otherLog(other);
    other.setLayerGroup(5);  // a field without notification of its own
    // assign compares every field, including LayerGroup, which sends nothing when set; the
    // difference of 5 yields one msgChanged.
    other.assign(box);
    EXPECT_EQ(otherLog.count(msgChanged), 1);
}

TEST_F(DrawObjectTest, AssignFromAnotherClassFailsWithoutMessage) {
    TTestFrame frame;
    TTestBox box;
    MessageLog log(box);
    // A TTestFrame is not a TTestBox, so assign throws EInvalidCast before any message is sent.
    EXPECT_THROW(box.assign(frame), EInvalidCast);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(DrawObjectTest, CloneIsOfTheSourceClassAndStandsAlone) {
    ObjectSite site;
    // The site is passed as the owner, and addDrawObject then shows the box on it.
    auto* box = new TTestBox(&site);
    box->setRect({5, 5, 25, 15});
    box->setColor(0xABCDEF);
    site.addDrawObject(*box);

    const std::unique_ptr<TDrawObject> copy = TDrawObject::clone(*box);
    auto* clone = dynamic_cast<TTestBox*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->rect(), box->rect());
    EXPECT_EQ(clone->color(), 0xABCDEF);
    // The clone is detached: it has neither the source's site nor its owner.
    EXPECT_EQ(clone->site(), nullptr);
    EXPECT_EQ(clone->owner(), nullptr);
}

TEST_F(DrawObjectTest, NestedUpdatesOfAnObjectSendOneChange) {
    TTestBox box;
    MessageLog log(box);
    // Update brackets nest. Changes made inside them are held back until the outermost endUpdate,
    // so four edits send one msgChanged.
    box.changeNotify().beginUpdate();
    box.setRect({0, 0, 10, 10});
    box.changeNotify().beginUpdate();
    box.setWidth(20);
    box.setBlendRatio(50);
    box.changeNotify().endUpdate();
    box.moveBy(3, 4);
    box.changeNotify().endUpdate();
    EXPECT_EQ(log.count(msgChanged), 1);
    // setRect gives {0,0,10,10}, setWidth(20) gives right 20, and moveBy(3,4) gives {3,4,23,14}.
    EXPECT_EQ(box.rect(), (TRect{3, 4, 23, 14}));
}

TEST_F(DrawObjectTest, UnchangedValuesAreNoChange) {
    TTestBox box;
    box.setRect({0, 0, 10, 10});
    MessageLog log(box);
    box.setRect({10, 10, 0, 0});  // the same rectangle once normalised
    // Every value here equals the current one: Left 0, ratio 100, no shade, printable, and an
    // empty appendix.
    box.setLeft(0);
    box.setBlendRatio(100);
    box.setBlendShade(false);
    box.setDontPrint(false);
    box.setAppendix({});
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(DrawObjectTest, RectangleEdits) {
    struct Case {
        const char* what;
        std::function<void(TLORectBase&)> edit;
        TRect expected;
    };
    // The frame starts at {10,20,50,80}, width 40 and height 60. A negative width puts the old
    // Left on the right: 10 - 20 = -10 gives {-10,20,10,80}. A Left of INT_MAX would push Right
    // past 32 bits, so Left is pulled back to INT_MAX - 40. A Width of INT_MAX clamps Right at
    // INT_MAX.
    const Case cases[] = {
        {"Left keeps the size", [](TLORectBase& o) { o.setLeft(100); }, {100, 20, 140, 80}},
        {"Top keeps the size", [](TLORectBase& o) { o.setTop(-5); }, {10, -5, 50, 55}},
        {"Width keeps Left", [](TLORectBase& o) { o.setWidth(5); }, {10, 20, 15, 80}},
        {"negative Width flips at the old Left", [](TLORectBase& o) { o.setWidth(-20); }, {-10, 20, 10, 80}},
        {"negative Height flips at the old Top", [](TLORectBase& o) { o.setHeight(-30); }, {10, -10, 50, 20}},
        {"MoveBy", [](TLORectBase& o) { o.moveBy(-10, 5); }, {0, 25, 40, 85}},
        {"huge Left keeps the size within 32 bits", [](TLORectBase& o) { o.setLeft(INT_MAX); }, {INT_MAX - 40, 20, INT_MAX, 80}},
        {"huge Width stays in 32 bits", [](TLORectBase& o) { o.setWidth(INT_MAX); }, {10, 20, INT_MAX, 80}},
        {"huge moves keep the size within 32 bits",
         [](TLORectBase& o) {
             // The first move takes Left to INT_MIN + 10. The second would go below INT_MIN, so
             // Left stops at INT_MIN and the width of 40 is kept.
             o.moveBy(INT_MIN, 0);
             o.moveBy(INT_MIN, 0);
         },
         {INT_MIN, 20, INT_MIN + 40, 80}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh frame, so edits never add up across cases.
        TTestFrame frame;
        frame.setRect({10, 20, 50, 80});
        c.edit(frame);
        EXPECT_EQ(frame.rect(), c.expected) << c.what;
    }
    TTestFrame wide;
    // The true width, INT_MAX - INT_MIN, is 2^32 - 1 and does not fit in int.
    wide.setRect({INT_MIN, 0, INT_MAX, 1});
    EXPECT_EQ(wide.width(), INT_MAX) << "a width beyond 32 bits is reported as the largest";
}

TEST_F(DrawObjectTest, HitTestLeavesOutRightAndBottomEdges) {
    TTestFrame frame;
    // Left and Top are inside and Right and Bottom are outside, so {10,10,20,20} covers pixels 10
    // to 19 on each axis.
    frame.setRect({10, 10, 20, 20});
    EXPECT_TRUE(frame.hitTest({10, 10}));
    EXPECT_TRUE(frame.hitTest({19, 19}));
    EXPECT_FALSE(frame.hitTest({20, 15}));
    EXPECT_FALSE(frame.hitTest({15, 20}));
    EXPECT_FALSE(frame.hitTest({9, 15}));
}

TEST_F(DrawObjectTest, SelectionFollowsSelectable) {
    TTestBox box;
    MessageLog log(box);
    box.setSelected(true);
    EXPECT_TRUE(box.isSelected());
    box.setSelectable(false);
    EXPECT_FALSE(box.isSelected()) << "making an object not selectable deselects it";
    box.setSelected(true);
    EXPECT_FALSE(box.isSelected());
    // Three selection messages arrive across the three calls, although the last call leaves the
    // object unselected.
    EXPECT_EQ(log.count(msgSelectionChanged), 3);
}

TEST_F(DrawObjectTest, MovableAndDontPrintChangesAreAnnouncedAfterTheChange) {
    TTestBox box;
    MessageLog log(box);
    box.setMovable(false);
    box.setDontPrint(true);
    box.setMovable(false);  // unchanged: nothing
    // Each real change sends msgChanged first and then its own message; the repeated
    // setMovable(false) adds nothing.
    EXPECT_EQ(log.messages, (std::vector<Guid>{msgChanged, msgMovableChanged, msgChanged, msgDontPrintChanged}));
}

TEST_F(DrawObjectTest, NeedsBlendingOnlyWithTheCapabilityAndAnEffect) {
    struct Case {
        int ratio;
        bool shade;
        bool blends;
    };
    // Any opacity below 100, including 0, or a shade alone makes blending needed; only 100 with no
    // shade does not.
    for (const Case c : {Case{100, false, false}, Case{50, false, true}, Case{100, true, true}, Case{0, false, true}}) {
        TTestBox box;
        box.setBlendRatio(c.ratio);
        box.setBlendShade(c.shade);
        EXPECT_EQ(box.needsBlending(), c.blends) << c.ratio << " " << c.shade;
    }
    TTestFrame frame;  // without the blending capability
    frame.setBlendRatio(50);
    EXPECT_FALSE(frame.needsBlending());
    const std::unique_ptr<TDrawObject> blending = std::make_unique<TTestBox>();
    // TTestBox implements IDOBlend, which is what gives it the blending capability.
    EXPECT_NE(dynamic_cast<IDOBlend*>(blending.get()), nullptr);
}

TEST_F(DrawObjectTest, CapabilitiesAreFoundFromTheBase) {
    // TTestFrame gets the movable, rectangle and outline interfaces from its bases, but not
    // IDOBlend.
    std::unique_ptr<TDrawObject> object = std::make_unique<TTestFrame>();
    EXPECT_NE(dynamic_cast<IDOMovable*>(object.get()), nullptr);
    EXPECT_NE(dynamic_cast<IDOLineRect*>(object.get()), nullptr);
    EXPECT_NE(dynamic_cast<IDORect*>(object.get()), nullptr);
    EXPECT_NE(dynamic_cast<IDOOutline*>(object.get()), nullptr);
    EXPECT_EQ(dynamic_cast<IDOBlend*>(object.get()), nullptr);
    // Pins the exact text form of the blend interface identifier.
    EXPECT_EQ(IID_IDOBlend.toString(), "{D90DA153-766D-432A-B181-4694F94ABED2}");
}

TEST_F(DrawObjectTest, SubObjectChangesReachNotify) {
    TTestBox box;
    ChangeNotifier fill;
    // The box's own listener receives what the sub-object sends, and the box records the sender
    // and message in received.
    box.listener().listenTo(fill);
    fill.changed();
    ASSERT_EQ(box.received.size(), 1u);
    EXPECT_EQ(box.received[0].first, &fill);
    EXPECT_EQ(box.received[0].second, msgChanged);
}

TEST_F(DrawObjectTest, ChangesMarkTheSiteModifiedThenFireOnModify) {
    ObjectSite site;
    auto* box = new TTestBox(&site);
    site.addDrawObject(*box);
    site.setModified(false);
    bool siteWasModified = false;
    // The site's flag is read at the moment OnModify fires, so the site must already be marked
    // modified by then.
    box->OnModify = [&](TDrawObject&) { siteWasModified = site.isModified(); };
    box->setAppendix({"edited"});
    EXPECT_TRUE(site.isModified());
    EXPECT_TRUE(siteWasModified);
}

// Paints a red box over white into an image, a PDF page or while composing for print.
QRgb paintedPixel(TTestBox& box, bool forPrint) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A PrintRendering that is alive while paintTo runs makes the drawing count as print; leaving
    // the optional empty paints for screen.
    std::optional<PrintRendering> print;
    if (forPrint) print.emplace();
    box.paintTo(painter);
    painter.end();
    // (15,15) lies inside the box {10,10,30,30}; the default box colour paints red.
    return image.pixel(15, 15);
}

TEST_F(DrawObjectTest, ObjectsLeftOutOfPrintArePaintedOnlyOffPrint) {
    TTestBox box;
    box.setRect({10, 10, 30, 30});
    EXPECT_EQ(paintedPixel(box, false), qRgb(255, 0, 0));
    EXPECT_EQ(paintedPixel(box, true), qRgb(255, 0, 0));
    box.setDontPrint(true);
    EXPECT_EQ(paintedPixel(box, false), qRgb(255, 0, 0));
    // DontPrint only has an effect under print rendering; on screen the box is still red.
    EXPECT_EQ(paintedPixel(box, true), qRgb(255, 255, 255));

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    QPainter painter(&writer);
    // A painter on a PDF writer counts as a print target, and a painter on an image does not.
    EXPECT_TRUE(isPrintTarget(painter));
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter onImage(&image);
    EXPECT_FALSE(isPrintTarget(onImage));
}

TEST_F(DrawObjectTest, PaintToSkipsObjectsOutsideTheClip) {
    TTestBox box;
    box.setRect({10, 10, 20, 20});
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The clip covers 25 to 35 and the box 10 to 20, so they never meet and the box centre stays
    // white.
    painter.setClipRect(QRect(25, 25, 10, 10));
    box.paintTo(painter);
    painter.end();
    EXPECT_EQ(image.pixel(15, 15), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace poremi

namespace poremi {
namespace {

void blendedOverWhite(QPaintDevice& device, int ratio) {
    testing::TTestBox box;
    box.setRect({10, 10, 30, 30});
    box.setBlendRatio(ratio);
    // The painter ends when it goes out of scope, so the image is finished, or the PDF page
    // closed, once this function returns.
    QPainter painter(&device);
    painter.fillRect(QRect(0, 0, 40, 40), Qt::white);
    box.paintTo(painter);
}

TEST(BlendedPaint, HalfOpaqueRedOverWhiteIsPink) {
    for (int ratio : {50, 100, 0}) {
        QImage image(40, 40, QImage::Format_RGB32);
        blendedOverWhite(image, ratio);
        const QColor inside = image.pixelColor(20, 20);
        // For ratio 50: 255 * 50 / 100 = 127, so green and blue are about 128. Ratio 100 gives 0,
        // a pure red. Ratio 0 gives 255, so the pixel stays white while red stays 255.
        const int expected = 255 - 255 * ratio / 100;
        EXPECT_EQ(inside.red(), 255) << ratio;
        EXPECT_NEAR(inside.green(), expected, 1) << ratio;
        EXPECT_NEAR(inside.blue(), expected, 1) << ratio;
        EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white)) << "outside the object " << ratio;
    }
}

TEST(BlendedPaint, ShadeAloneTakesTheBlendedPathAtFullOpacity) {
    testing::TTestBox box;
    box.setRect({10, 10, 30, 30});
    box.setBlendShade(true);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.5, 0.5);  // the layer follows the painter's mapping
    // At half scale the box's 10 to 30 maps to pixels 5 to 15, so (10,10) is inside and (16,16) is
    // outside.
    box.paintTo(painter);
    painter.end();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::white));
}

}  // namespace
}  // namespace poremi

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPageSize>

namespace poremi {
namespace {

TEST(BlendedPaint, PdfPagesKeepTheOpacity) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdfPath = folder.filePath("blend.pdf");
    {
        // At 72 dpi, a page of 40 by 40 points renders as 40 by 40 pixels. The writer closes the
        // file at the end of the block, before pdftoppm reads it.
        QPdfWriter writer(pdfPath);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(40, 40), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        blendedOverWhite(writer, 50);
    }
    // Rasterised by poppler, independently of Qt.
    QProcess pdftoppm;
    // -singlefile writes page.png with no page-number suffix, which is the name loaded below.
    pdftoppm.start("pdftoppm", {"-r", "72", "-png", "-singlefile", pdfPath, folder.filePath("page")});
    ASSERT_TRUE(pdftoppm.waitForFinished(30000)) << "pdftoppm (poppler-utils) is needed";
    ASSERT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
    const QImage page(folder.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    const QColor inside = page.pixelColor(20, 20);
    EXPECT_NEAR(inside.red(), 255, 2);
    // Half opacity over white gives about 128; the tolerance of 2 allows for rounding in the
    // rasteriser.
    EXPECT_NEAR(inside.green(), 128, 2);
    EXPECT_NEAR(inside.blue(), 128, 2);
    EXPECT_EQ(page.pixelColor(4, 4), QColor(Qt::white));
}

}  // namespace
}  // namespace poremi

namespace poremi {
namespace {

// A box whose paint fails while told to.
class TFailingBox : public testing::TTestBox {
public:
    bool failing = true;

protected:
    // Throws before drawing anything, so a failed paint leaves nothing behind.
    void paint(QPainter& painter) override {
        if (failing) throw Exception("broken picture");
        TTestBox::paint(painter);
    }
};

TEST(PaintFailure, AFailedPaintIsReportedOnceAndLeavesTheFailureFrame) {
    // The shipped mapping gives the "System" face Japanese glyphs, as beside the application.
    test::pinTestFonts();
    ObjectSite site;
    // 254 units per inch, so the rectangle of 254 by 127 is one inch by half an inch at the site's
    // resolution.
    site.scaler().setUnitDpi(254);
    auto* box = new TFailingBox;
    box->setRect({0, 0, 254, 127});  // one inch by half an inch
    // insertComponent gives the site ownership, and addDrawObject shows the box.
    site.insertComponent(box);
    site.addDrawObject(*box);
    const QRect control = box->controlBounds();
    ASSERT_FALSE(control.isEmpty());

    // The image reaches 10 pixels past the control bounds, so pixels outside the object can be
    // checked.
    QImage image(control.right() + 10, control.bottom() + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Each call opens a new painter on the same image; it ends when the lambda returns, so the
    // pixels can then be read.
    const auto paint = [&] {
        QPainter painter(&image);
        return box->paintOnSite(painter);
    };
    // paintOnSite reports a failure as a returned exception_ptr instead of throwing it.
    const std::exception_ptr failure = paint();
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), Exception);
    EXPECT_EQ(image.pixel(control.center()), qRgb(255, 255, 255)) << "nothing drawn by the failed paint";

    box->failing = false;  // the frame stays until the object is painted anew by other means
    EXPECT_FALSE(paint()) << "the failure is reported once";
    EXPECT_EQ(image.pixel(control.topLeft()), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(control.bottomRight()), qRgb(255, 0, 0));
    // Only interior pixels are counted, so the outline itself does not count as hatch.
    int red = 0, dark = 0;
    for (int y = control.top() + 1; y < control.bottom(); ++y)
        for (int x = control.left() + 1; x < control.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            red += p == qRgb(255, 0, 0);
            dark += qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100;
        }
    // More than a twentieth of the area must be pure red hatch.
    EXPECT_GT(red, control.width() * control.height() / 20) << "cross hatch";
    EXPECT_GT(dark, 20) << "the message text";
    EXPECT_EQ(image.pixel(control.right() + 5, control.center().y()), qRgb(255, 255, 255));
    // The image is saved to the output folder so it can be looked at by eye.
    image.save(QDir(test::outputFolder()).filePath("paint_failure.png"));
}

TEST(PaintFailure, ASuccessfulPaintDrawsTheObjectAndItsBorder) {
    ObjectSite site;
    site.scaler().setUnitDpi(254);
    auto* box = new testing::TTestBox;
    box->setRect({0, 0, 254, 254});
    auto* frame = new testing::TTestFrame;  // draws nothing itself
    frame->setRect({300, 0, 554, 254});
    frame->setBorder(true);
    // Each object is first given to the site as owner and then shown on it.
    for (TDrawObject* object : std::initializer_list<TDrawObject*>{box, frame}) {
        site.insertComponent(object);
        site.addDrawObject(*object);
    }
    const QRect framed = frame->controlBounds();
    QImage image(framed.right() + 10, framed.bottom() + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A null exception_ptr converts to false, which means the paint succeeded.
    EXPECT_FALSE(box->paintOnSite(painter));
    EXPECT_FALSE(frame->paintOnSite(painter));
    painter.end();
    EXPECT_EQ(image.pixel(box->controlBounds().center()), qRgb(255, 0, 0));
    // The frame's border is blue at its corner, and its inside stays white.
    EXPECT_EQ(image.pixel(framed.topLeft()), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(framed.center()), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace poremi
