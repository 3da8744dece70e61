/*
 * Tests the binary form of a draw object list and the list that owns its objects. TDOList::writeTo
 * writes a little-endian 32-bit count followed by one TPF0 component stream per object. readFrom
 * replaces what the list held, skips components that are not draw objects, and on any failure
 * throws and leaves the list empty. OwnedObjectList frees its objects when destroyed, cleared or
 * assigned over, hands them over by release or takeFirst, and passes them on when moved.
 * TDOList::reverse is checked last.
 */
#include "document/model/document_model_classes.h"
#include "document/model/group_object.h"
#include "document/model/object_list.h"
#include "document/model/owned_object_list.h"
#include "document/stream/class_declaration.h"
#include "document/stream/class_registry.h"
#include "document/stream/component_stream.h"
#include "document/stream/stream_error.h"
#include "test_objects.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace poremi {
namespace {

using testing::TTestBox;

// A component that is not a draw object.
class TTestNote : public TComponent {
    POREMI_PERSISTENT(TTestNote)
public:
    using TComponent::TComponent;
};

// TTestNote has no properties of its own; it only gives the reader a registered component class
// that is not a draw object.
const ClassInfo& TTestNote::staticClassInfo() {
    static const ClassInfo info = describeClass<TTestNote, TComponent>("TTestNote");
    return info;
}

// Builds the 4-byte little-endian count that starts every written list, so tests can forge counts.
QByteArray countBytes(qint32 count) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(count, bytes.data());
    return bytes;
}

// Reads a list from the bytes into list; the buffer's position after reading is returned.
qint64 readList(TDOList& list, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    list.readFrom(buffer);
    return buffer.pos();
}

class ObjectListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::registerTestObjects();
        registerDocumentModelClasses();
        // TTestNote is registered so the reader can create it and then skip it, instead of
        // throwing EClassNotFound.
        RegisterClass<TTestNote>();
    }

    // Writes a box followed by a group that has taken the same box as its member, so the group's
    // stream nests a copy of the box.
    static QByteArray twoObjects() {
        TTestBox box;
        box.setRect({1, 2, 3, 4});
        box.setColor(0x445566);
        TDOGroup group;
        group.takeMembers({&box});
        TDOList list;
        list.add(&box);
        list.add(&group);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        list.writeTo(buffer);
        return buffer.data();
    }
};

TEST_F(ObjectListTest, RoundTripKeepsClassesOrderAndValues) {
    const QByteArray bytes = twoObjects();
    EXPECT_EQ(bytes.left(4), countBytes(2));
    EXPECT_EQ(bytes.mid(4, 4), "TPF0");

    OwnedObjectList read;
    TTestBox stale;
    read.list().add(&stale);  // replaced, not freed
    // "tail" after the list is left unread: the buffer stops exactly at the end of the list's own
    // bytes. The stale box is replaced by the two objects read.
    EXPECT_EQ(readList(read.list(), bytes + "tail"), bytes.size());
    ASSERT_EQ(read.count(), 2);
    auto* box = dynamic_cast<TTestBox*>(read.item(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->rect(), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(box->color(), 0x445566);
    auto* group = dynamic_cast<TDOGroup*>(read.item(1));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->members().size(), 1u);
}

// The count says 3, but only the box is a draw object, so the two notes are skipped and one object
// remains.
TEST_F(ObjectListTest, ComponentsThatAreNotDrawObjectsAreSkipped) {
    TTestBox box;
    TTestNote note;
    const QByteArray bytes = countBytes(3) + componentStreamBytes(note) + componentStreamBytes(box) +
                             componentStreamBytes(note);
    OwnedObjectList read;
    readList(read.list(), bytes);
    ASSERT_EQ(read.count(), 1);
    EXPECT_NE(dynamic_cast<TTestBox*>(read.item(0)), nullptr);
}

TEST_F(ObjectListTest, HostileBytesFailCleanly) {
    const QByteArray one = componentStreamBytes(TTestBox());
    TDOGroup group;
    group.takeMembers({std::make_unique<TTestBox>().get()});
    const QByteArray nested = componentStreamBytes(group);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The count is only 2 bytes, the count is negative, the count is 0x7FFFFFFF with one object
    // behind it, the count is 3 with two objects, the second object is cut 3 bytes short, or a
    // group is cut inside its nested member.
    const Case cases[] = {
        {"no count", QByteArray("\x01\x00", 2)},
        {"negative count", countBytes(-1) + one},
        {"huge count", countBytes(0x7FFFFFFF) + one},
        {"count beyond the objects", countBytes(3) + one + one},
        {"truncated object", countBytes(2) + one + one.left(one.size() - 3)},
        {"truncated group", countBytes(1) + nested.left(nested.size() - 2)},
    };
    for (const Case& c : cases) {
        OwnedObjectList read;
        EXPECT_THROW(readList(read.list(), c.bytes), EReadError) << c.what;
        EXPECT_EQ(read.count(), 0) << c.what;  // what was read is freed (LeakSanitizer)
    }
    OwnedObjectList read;
    QByteArray unknown = countBytes(2) + one + one;
    // Both names are 8 characters, so the stream sizes still match and only the class name is
    // unknown.
    unknown.replace("TTestBox", "TNoSuchX");
    EXPECT_THROW(readList(read.list(), unknown), EClassNotFound);
    EXPECT_EQ(read.count(), 0);
}

TEST_F(ObjectListTest, EmptyListAndClear) {
    TDOList list;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    list.writeTo(buffer);
    // An empty list is written as the count 0 alone, with no component streams.
    EXPECT_EQ(buffer.data(), countBytes(0));
    OwnedObjectList read;
    readList(read.list(), buffer.data());
    EXPECT_EQ(read.count(), 0);

    read.list().add(new TTestBox);
    read.list().add(new TTestBox);
    read.clear();  // LeakSanitizer checks the two are gone
    EXPECT_EQ(read.count(), 0);
}

// A box that counts how often a box of its kind was freed.
class CountedBox : public TTestBox {
public:
    // Holds a reference to the caller's counter, so the counter must outlive every box built with
    // it.
    explicit CountedBox(int& freed) : freed_(freed) {}
    ~CountedBox() override { ++freed_; }

private:
    int& freed_;
};

// Each list built by listOfTwo owns two boxes, one added through OwnedObjectList::add and one
// through its TDOList. The checks count frees for dropping, clearing, releasing, taking the first
// and moving.
TEST(OwnedObjectListTest, FreesWhatItOwnsAndNothingItHandedOver) {
    int freed = 0;
    auto listOfTwo = [&freed] {
        OwnedObjectList list;
        list.add(std::make_unique<CountedBox>(freed));
        list.list().add(new CountedBox(freed));  // what is added to its TDOList is owned too
        return list;
    };

    { OwnedObjectList dropped = listOfTwo(); }
    EXPECT_EQ(freed, 2) << "dropped";

    freed = 0;
    OwnedObjectList cleared = listOfTwo();
    cleared.clear();
    EXPECT_EQ(freed, 2) << "cleared";
    EXPECT_EQ(cleared.count(), 0);

    freed = 0;
    std::vector<TDrawObject*> handedOver;
    {
        OwnedObjectList released = listOfTwo();
        const std::vector<TDrawObject*> order = released.items();
        // release returns the pointers in the same order as items() and empties the list, so the
        // caller must delete them.
        handedOver = released.release();
        EXPECT_EQ(handedOver, order);
        EXPECT_EQ(released.count(), 0);
    }
    EXPECT_EQ(freed, 0) << "released";
    for (TDrawObject* object : handedOver) delete object;

    // Taken one at a time, in order: a hand-over that fails part-way leaves the rest owned.
    freed = 0;
    {
        OwnedObjectList taking = listOfTwo();
        TDrawObject* second = taking.item(1);
        // takeFirst moves the first object into a unique_ptr and shifts the second to index 0;
        // both are freed at the end of the scope, one by the holder and one by the list.
        std::unique_ptr<TDrawObject> first = taking.takeFirst();
        EXPECT_EQ(taking.count(), 1);
        EXPECT_EQ(taking.item(0), second);
        EXPECT_EQ(freed, 0) << "taken";
    }
    EXPECT_EQ(freed, 2) << "the taken one with its holder, the other with the list";

    freed = 0;
    {
        OwnedObjectList from = listOfTwo();
        const std::vector<TDrawObject*> order = from.items();
        OwnedObjectList to(std::move(from));
        EXPECT_EQ(to.items(), order);
        EXPECT_EQ(from.count(), 0);  // NOLINT(bugprone-use-after-move): moving empties it
        OwnedObjectList assigned = listOfTwo();
        // Move-assignment frees the two objects assigned already held before it takes over the
        // moved ones.
        assigned = std::move(to);
        EXPECT_EQ(freed, 2) << "the objects it held before the assignment";
        EXPECT_EQ(assigned.items(), order);
        EXPECT_EQ(to.count(), 0);  // NOLINT(bugprone-use-after-move)
    }
    // The other two are freed when assigned leaves the scope, giving 4 in all.
    EXPECT_EQ(freed, 4) << "moved";
}

TEST(ObjectListOrderTest, ReverseTurnsTheOrderAround) {
    TTestBox first, second, third;
    TDOList list;
    // Reversing an empty list does nothing and does not fail.
    list.reverse();
    EXPECT_EQ(list.count(), 0);
    for (TDrawObject* object : {&first, &second, &third}) list.add(object);
    list.reverse();
    EXPECT_EQ(list.items(), (std::vector<TDrawObject*>{&third, &second, &first}));
}

}  // namespace
}  // namespace poremi
