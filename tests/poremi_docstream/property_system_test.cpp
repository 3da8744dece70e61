// The class registry, declarations, assign, the component base and what the writer decides.

#include "document/stream/class_registry.h"
#include "document/stream/component_stream.h"
#include "document/stream/name_tables.h"
#include "document/stream/value_reader.h"
#include "fuzz/support/sample_classes.h"
#include "tests/poremi_docstream/stream_fixture.h"

#include <QtCore/QBuffer>
#include <gtest/gtest.h>

using namespace poremi;
using namespace poremi::sample;
using poremi::test::failure;
using poremi::test::failureOf;
using poremi::test::fixture;

namespace {

// Registers the sample classes before every test, because the lookups and reads below find classes
// through the registry.
class PropertySystem : public ::testing::Test {
protected:
    void SetUp() override { registerSampleClasses(); }
};

// Lists the property names in the order that properties() returns them, base-class properties
// included.
QStringList propertyNames(const ClassInfo& info) {
    QStringList names;
    for (const PropertyInfo* p : info.properties()) names.append(p->name);
    return names;
}

TEST_F(PropertySystem, PropertiesComeInDeclarationOrderBaseFirst) {
    const QStringList names = propertyNames(TSampleObject::staticClassInfo());
    ASSERT_GE(names.size(), 3);
    EXPECT_EQ(names.mid(0, 3), QStringList({"Tag", "Left", "Top"}));
    EXPECT_EQ(names.last(), "OnChange");
    EXPECT_TRUE(TSampleObject::staticClassInfo().inheritsFrom(TComponent::staticClassInfo()));
    // findProperty matches names in any case: the upper-case query finds "Caption".
    EXPECT_EQ(TSampleObject::staticClassInfo().findProperty(u"CAPTION")->name, "Caption");
}

TEST_F(PropertySystem, RegistryFindsClassesByNameInAnyCase) {
    // The lookup matches names in any case; an unknown name gives nullptr, not an exception.
    EXPECT_EQ(ClassRegistry::instance().find(QStringLiteral("tsampleobject")), &TSampleObject::staticClassInfo());
    EXPECT_EQ(ClassRegistry::instance().find(QStringLiteral("TUnknown")), nullptr);
}

TEST_F(PropertySystem, NameTablesReadEverySpellingAndWriteTheFirst) {
    // 0xC0C0C0 has two spellings. nameOf returns "clSilver", the first one, while valueOf also
    // accepts the second, "clLtGray".
    EXPECT_EQ(colorNames().nameOf(0xC0C0C0), "clSilver");
    EXPECT_EQ(colorNames().valueOf(QStringLiteral("clLtGray")), 0xC0C0C0);
    EXPECT_EQ(colorNames().nameOf(color::systemColor(15)), "clBtnFace");
    EXPECT_EQ(colorNames().valueOf(QStringLiteral("clWindow")), color::systemColor(5));
    // A value with no spelling gives an empty optional, so the writer can fall back to writing the
    // number.
    EXPECT_EQ(colorNames().nameOf(0xC0DCC0), std::nullopt);
    EXPECT_EQ(colorNames().nameOf(color::clNone), "clNone");
    EXPECT_EQ(cursorNames().valueOf(QStringLiteral("crHandPoint")), -21);
    EXPECT_EQ(charsetNames().nameOf(128), "SHIFTJIS_CHARSET");
    EXPECT_EQ(charsetNames().valueOf(QStringLiteral("DEFAULT_CHARSET")), 1);
}

TEST_F(PropertySystem, RoundTripKeepsEveryValue) {
    // Each setter covers a different value kind: a negative integer, a 64-bit value above 32 bits,
    // non-ASCII text, a negative double, a date stored as a double, a system colour, a zero
    // charset, a high-bit char, nested subobjects, a string list, a collection and a point list.
    TSampleObject original;
    original.setName(QStringLiteral("Original"));
    original.setLeft(-5);
    original.setBig(1LL << 40);
    original.setCaption(QStringLiteral("曲名 ♫ 한"));
    original.setRatio(-0.1);
    original.setDate(45000.75);
    original.setColor(color::systemColor(15));
    original.setCharset(0);
    original.setMark('\xC8');
    original.grid()->setVisible(true);
    original.grid()->pen()->setWidth(3);
    original.lines()->setText(QStringLiteral("one\r\ntwo"));
    original.items()->add().setId(QStringLiteral("X"));
    original.points = {QPoint(7, 8)};

    const std::unique_ptr<TComponent> read = test::readStream(test::streamOf(original));
    auto& back = dynamic_cast<TSampleObject&>(*read);
    // Writing the copy again and comparing bytes checks every property at once. The checks that
    // follow catch values that could be written the same way yet read back differently.
    EXPECT_EQ(test::streamOf(back), test::streamOf(original));
    EXPECT_EQ(back.caption(), original.caption());
    // The exact comparison with -0.1 requires the double to come back bit for bit, not rounded.
    EXPECT_EQ(back.ratio(), -0.1);
    EXPECT_EQ(back.mark(), '\xC8');
    // The text "one\r\ntwo" comes back as two lines, with no trailing empty line.
    EXPECT_EQ(back.lines()->lines(), QStringList({"one", "two"}));
}

TEST_F(PropertySystem, AssignCopiesDeeply) {
    TSampleObject source;
    source.setCaption(QStringLiteral("c"));
    // A null title must be copied as an empty string.
    source.setTitle(QString());
    source.grid()->pen()->setColor(0x123);
    source.lines()->setLines({"a"});
    source.items()->add().setValue(4);
    source.points = {QPoint(1, 1)};

    TSampleObject target;
    // The target starts with two items. After assign it must hold only the source's one item, so
    // assign replaces collections rather than appending to them.
    target.items()->add();
    target.items()->add();
    target.assign(source);
    EXPECT_EQ(target.caption(), "c");
    EXPECT_EQ(target.title(), "");
    EXPECT_EQ(target.grid()->pen()->color(), 0x123);
    EXPECT_EQ(target.lines()->lines(), QStringList({"a"}));
    ASSERT_EQ(target.items()->count(), 1);
    EXPECT_EQ((*target.items())[0].value(), 4);
    EXPECT_EQ(target.points, source.points);

    TSampleGroup group;
    // assign accepts only a compatible source class; a TSampleGroup raises EInvalidCast.
    EXPECT_THROW(target.assign(group), EInvalidCast);
}

TEST_F(PropertySystem, ComponentsOwnAndNameTheirChildren) {
    const int before = TSampleObject::liveCount();
    TSampleGroup owner;
    auto* a = new TSampleObject;
    owner.insertComponent(a);
    a->setName(QStringLiteral("A"));
    auto* b = new TSampleObject;
    owner.insertComponent(b);
    // Names are unique under an owner regardless of case, so "a" clashes with "A" and the rename
    // fails with DuplicateName.
    EXPECT_EQ(failureOf([&] { b->setName(QStringLiteral("a")); }), failure(StreamFault::DuplicateName, "コンポーネント名 a はすでに使われています"));
    EXPECT_EQ(owner.findComponent(u"a"), a);
    // Deleting a child removes it from its owner's list, leaving only b.
    delete a;
    EXPECT_EQ(owner.components().size(), 1u);
    // b is still alive because owner keeps it until owner itself is destroyed at the end of the
    // test.
    EXPECT_EQ(TSampleObject::liveCount(), before + 1);
}

TEST_F(PropertySystem, ReadingIntoAGivenRootRenamesAClash) {
    TSampleGroup owner;
    auto* existing = new TSampleGroup;
    owner.insertComponent(existing);
    existing->setName(QStringLiteral("Design"));
    auto* root = new TSampleGroup;
    owner.insertComponent(root);
    // The stream gives the root the name "Design", which a sibling under the same owner already
    // holds, so reading appends the suffix "_1".
    test::readStreamInto(fixture("'TPF0' 0C 'TSampleGroup' 06 'Design' 00 00"), *root);
    EXPECT_EQ(root->name(), "Design_1");
}

TEST_F(PropertySystem, ReferencesResolveAfterReadingAndEventsAreIgnored) {
    const QByteArray stream = fixture(R"(
        'TPF0' 0C 'TSampleGroup' 00 00
          0D 'TSampleObject' 01 'A' 06 'Target' 07 01 'B' 08 'OnChange' 07 07 'Clicked' 00 00
          0D 'TSampleObject' 01 'B' 06 'Target' 07 07 'Missing' 00 00
          0D 'TSampleObject' 01 'C' 06 'Target' 0D 00 00
        00)");
    // A's Target names B, which is read after A, so references can only be resolved once the whole
    // stream has been read.
    const std::unique_ptr<TComponent> root = test::readStream(stream);
    auto* a = dynamic_cast<TSampleObject*>(root->findComponent(u"A"));
    auto* b = dynamic_cast<TSampleObject*>(root->findComponent(u"B"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->target(), b);
    // A reference to a component the stream never defines resolves to nullptr rather than failing
    // the read.
    EXPECT_EQ(b->target(), nullptr);
    // This system never writes references or events.
    EXPECT_FALSE(test::streamOf(*a).contains("Target"));
}

// A collection written twice in one record is cleared and refilled: the references read into
// the first items go with them, those of the items that stay are resolved.
TEST_F(PropertySystem, ReferencesOfCollectionItemsSurviveARefilledCollection) {
    // Both fillings of Items give every item a Link to B, except the first item of the second
    // filling, which has only a Value.
    const QByteArray stream = fixture(R"(
        'TPF0' 0D 'TSampleObject' 00
          05 'Items' 0E 01 04 'Link' 07 01 'B' 00 01 04 'Link' 07 01 'B' 00 00
          05 'Items' 0E 01 05 'Value' 02 07 00 01 04 'Link' 07 01 'B' 00 00
          00
          0D 'TSampleObject' 01 'B' 00 00
        00)");
    const std::unique_ptr<TComponent> root = test::readStream(stream);
    const auto& items = *dynamic_cast<TSampleObject&>(*root).items();
    // The second filling leaves two items: the first with value 7 and no link, the second with its
    // link resolved to B.
    ASSERT_EQ(items.count(), 2);
    EXPECT_EQ(items[0].value(), 7);
    EXPECT_EQ(items[0].link(), nullptr);
    EXPECT_EQ(items[1].link(), root->findComponent(u"B"));
}

TEST_F(PropertySystem, EveryReadComponentIsToldLoadingFinished) {
    const std::unique_ptr<TComponent> root = test::readStream(fixture(R"(
        'TPF0' 0D 'TSampleObject' 00 00
          0D 'TSampleObject' 01 'A' 00 00
        00)"));
    // Each component, root and child alike, is notified exactly once that loading has finished.
    EXPECT_EQ(dynamic_cast<TSampleObject&>(*root).loadedCalls, 1);
    EXPECT_EQ(dynamic_cast<TSampleObject&>(*root->components()[0]).loadedCalls, 1);
}

TEST_F(PropertySystem, ReadingConsumesExactlyOneStream) {
    TSampleGroup first;
    first.setName(QStringLiteral("First"));
    TSampleGroup second;
    second.setName(QStringLiteral("Second"));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // The resource form is written first and the plain form is appended after it in the same
    // buffer.
    WriteComponentRes(buffer, QStringLiteral("A"), first);
    WriteComponent(buffer, second);
    buffer.seek(0);
    EXPECT_EQ(ReadComponentRes(buffer)->name(), "First");
    // The second read starts where the first one stopped, so a read must not consume bytes beyond
    // its own stream.
    EXPECT_EQ(ReadComponent(buffer)->name(), "Second");
    EXPECT_TRUE(buffer.atEnd());
}

TEST_F(PropertySystem, AStreamThatCannotBeWrittenFails) {
    TSampleGroup group;
    QBuffer readOnly;
    // A buffer opened read-only makes every write fail, which must surface as the WriteError
    // fault.
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_EQ(failureOf([&] { WriteComponent(readOnly, group); }), failure(StreamFault::WriteError, "ストリームへの書き込みエラー"));
}

TEST_F(PropertySystem, StringListText) {
    TStringList list;
    // setText accepts CRLF, LF and CR as line breaks; text() writes each line back with CRLF,
    // including after the last line.
    list.setText(QStringLiteral("a\r\nb\nc\rd"));
    EXPECT_EQ(list.lines(), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(list.text(), "a\r\nb\r\nc\r\nd\r\n");
    // A final line break does not start a new line, so "x\r\n\r\n" gives the two lines "x" and "".
    list.setText(QStringLiteral("x\r\n\r\n"));
    EXPECT_EQ(list.lines(), QStringList({"x", ""}));
}

TEST(ValueReader, SkipsEveryValueType) {
    const QByteArray values = fixture(R"(
        00 01 02 01 06 01 'a' 01 00 00 02 FF 03 FF FF 04 01 02 03 04
        05 00 00 00 00 00 00 00 80 FF 3F 06 02 'ab' 07 01 'x' 08 09 0A 02 00 00 00 'zz'
        0B 01 'p' 01 'q' 00 0C 01 00 00 00 'L' 0D
        0E 01 02 'ID' 06 01 'a' 00 02 03 01 00 00
        0F 00 00 80 3F 10 01 00 00 00 00 00 00 00 11 00 00 00 00 00 00 F0 3F
        12 01 00 00 00 41 00 13 01 00 00 00 00 00 00 00 'END')");
    ValueReader reader(values);
    int count = 0;
    // The loop stops when only the three bytes of "END" remain, so skipValue must consume each
    // value exactly, with nothing left over and nothing overrun.
    while (reader.bytes().remaining() > 3) {
        reader.skipValue();
        ++count;
    }
    // Twenty calls to skipValue must consume everything before "END".
    EXPECT_EQ(count, 20);
    EXPECT_EQ(reader.bytes().readBytes(3), QByteArrayView("END"));
}

}  // namespace
