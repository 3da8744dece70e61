// The collection's index, the scan of a genre folder for the labels that fit a face, and the
// aspect classes it compares.

#include "template_documents.h"
#include "templates/template_group.h"
#include "templates/template_list.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using testing::facePaper;
using testing::TemplateSheet;
using testing::WizardField;
using testing::writeTemplateDocument;

// Fixture that writes documents into a fresh temporary folder per test, for the scan to read.
class TemplateScan : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::registerTemplateTestClasses(); }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QString write(const QString& name, std::vector<TemplateSheet> sheets) {
        return writeTemplateDocument(path(name), std::move(sheets));
    }
    // Each sheet has two faces on one row. Each face number in designed gets one titled input
    // item.
    static std::vector<TemplateSheet> oneSheet(const QString& purpose, int width, int height, std::vector<int> designed) {
        std::vector<TemplateSheet> sheets(1);
        sheets[0].paper = facePaper(purpose, width, height, 2);
        for (int face : designed) sheets[0].designs.push_back({face, {WizardField{QStringLiteral("タイトル"), {10, 10, 300, 80}}}});
        return sheets;
    }

    QTemporaryDir folder;
};

// Expected classes are 0 for near-square, 1 for wider and 2 for taller. 91 and 109 over 100 fall
// inside, while 90 and 110 fall on the bounds and leave. A zero height counts as wide and a zero
// width as tall. The moved copy of each case shows that only the size counts.
TEST(AspectClass, nearlySquareIsStrictlyBetweenNineAndElevenTenths) {
    struct Case {
        int width;
        int height;
        int expected;
    };
    const std::vector<Case> cases{
        {100, 100, 0}, {91, 100, 0}, {109, 100, 0}, {90, 100, 2}, {110, 100, 1},
        {1200, 600, 1}, {600, 1200, 2}, {100, 0, 1}, {0, 100, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(aspectClass({0, 0, c.width, c.height}), c.expected) << c.width << "x" << c.height;
        EXPECT_EQ(aspectClass({50, 70, 50 + c.width, 70 + c.height}), c.expected) << "moved " << c.width << "x" << c.height;
    }
}

// Sections match ignoring case, so "cd" finds [CD]. Name and Dir are comma lists, and ", " still
// gives bare names. A backslash in Dir becomes a subfolder under the base. A genre index past the
// list gives an empty folder. An empty Name gives no genres, and a missing section gives none
// either.
TEST(TemplateIndex, genresAndFoldersComeFromTheFacesSection) {
    TTemplateGroup group;
    group.read(QStringLiteral("; collection\r\n[CD]\r\nName=ポップス, クラシック\r\nDir=Pops,Classic\\Old\r\n"
                              "[cdcover]\r\nName=\r\n")
                   .toUtf8(),
               QStringLiteral("/data/Template"));
    EXPECT_FALSE(group.notFound());
    EXPECT_EQ(group.genres(QStringLiteral("cd")), (QStringList{QStringLiteral("ポップス"), QStringLiteral("クラシック")}));
    EXPECT_EQ(group.folder(QStringLiteral("CD"), 1), QStringLiteral("/data/Template/Classic/Old"));
    EXPECT_EQ(group.folder(QStringLiteral("CD"), 2), QString());
    EXPECT_TRUE(group.genres(QStringLiteral("CDCover")).isEmpty());
    EXPECT_TRUE(group.genres(QStringLiteral("MOSquare")).isEmpty());
}

// The same group is opened twice: first before the file exists, which reports notFound, then again
// once it is written.
TEST(TemplateIndex, aCp932IndexReadsAndAMissingOneIsNotFound) {
    TTemplateGroup group;
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("Template.dat"));
    group.open(file);
    EXPECT_TRUE(group.notFound());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // "[CD]\r\nName=演歌\r\nDir=Enka" in CP932.
    out.write(QByteArray("[CD]\r\nName=\x89\x89\x89\xCC\r\nDir=Enka\r\n"));
    out.close();
    group.open(file);
    EXPECT_FALSE(group.notFound());
    EXPECT_EQ(group.genres(QStringLiteral("CD")), QStringList{QStringLiteral("演歌")});
    // The genre folder is resolved against the folder that holds the index file.
    EXPECT_EQ(group.folder(QStringLiteral("CD"), 0), QDir(folder.path()).filePath(QStringLiteral("Enka")));
}

// The face is CD, 1200 × 1200, near-square. b.lbx offers both faces and A.LBZ only face 1; an
// upper-case extension is still read. wide.wqv is wide and cover.lbx has another purpose.
// other.txt has an extension the scan skips, and broken.lbx is not a document.
TEST_F(TemplateScan, labelsOfTheFaceTypeAndAspectClassAreOfferedSortedByFileName) {
    write(QStringLiteral("b.lbx"), oneSheet(QStringLiteral("CD"), 1170, 1170, {0, 1}));
    write(QStringLiteral("A.LBZ"), oneSheet(QStringLiteral("CD"), 1180, 1170, {1}));
    write(QStringLiteral("wide.wqv"), oneSheet(QStringLiteral("CD"), 1200, 600, {0}));
    write(QStringLiteral("cover.lbx"), oneSheet(QStringLiteral("CDCover"), 1200, 1200, {0}));
    write(QStringLiteral("other.txt"), oneSheet(QStringLiteral("CD"), 1170, 1170, {0}));
    QFile junk(path(QStringLiteral("broken.lbx")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a document");
    junk.close();

    TTemplateList list;
    list.scan(folder.path(), TemplateFace{QStringLiteral("CD"), {0, 0, 1200, 1200}});
    // Three entries: A.LBZ face 1, b.lbx face 0 and b.lbx face 1.
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(QFileInfo(list.items(0).fileName).fileName(), QStringLiteral("A.LBZ"));
    EXPECT_EQ(list.items(0).labelIndex, 1);
    EXPECT_EQ(QFileInfo(list.items(1).fileName).fileName(), QStringLiteral("b.lbx"));
    EXPECT_EQ(list.items(1).labelIndex, 0);
    EXPECT_EQ(list.items(2).labelIndex, 1);
    // Each designed face is its own entry, not the whole file.
    EXPECT_FALSE(list.items(2).wholeFile);

    // Without a size every proportion fits.
    list.scan(folder.path(), TemplateFace{QStringLiteral("CD"), {}});
    // The fourth is wide.wqv's face 0, left out before only for its shape. cover.lbx, other.txt
    // and broken.lbx stay out.
    EXPECT_EQ(list.count(), 4);
}

// Sheet 0 has the wrong purpose and sheet 1 fits. The one entry therefore records sheet 1, face 0.
// A face designed with an empty field list still counts.
TEST_F(TemplateScan, onlyTheSecondSheetFittingGivesItsSheetIndex) {
    std::vector<TemplateSheet> sheets(2);
    sheets[0].paper = facePaper(QStringLiteral("CDCover"), 1200, 1200);
    sheets[0].designs.push_back({0, {}});
    sheets[1].paper = facePaper(QStringLiteral("CD"), 1170, 1170);
    sheets[1].designs.push_back({0, {}});
    write(QStringLiteral("two.lbx"), std::move(sheets));

    TTemplateList list;
    list.scan(folder.path(), TemplateFace{QStringLiteral("CD"), {0, 0, 1170, 1170}});
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.items(0).sheetIndex, 1);
    EXPECT_EQ(list.items(0).labelIndex, 0);
}

// No face here has a design, so the file is one whole-file entry on sheet 0. That entry is offered
// for face type "*" and for no face at all, but not for a named type, even the paper's own CD.
TEST_F(TemplateScan, aDocumentWithoutDesignsIsOneWholeFileEntryOnlyForAnyFaceType) {
    write(QStringLiteral("empty.lbx"), oneSheet(QStringLiteral("CD"), 1170, 1170, {}));
    TTemplateList list;
    list.scan(folder.path(), TemplateFace{QStringLiteral("*"), {0, 0, 1170, 1170}});
    ASSERT_EQ(list.count(), 1);
    EXPECT_TRUE(list.items(0).wholeFile);
    EXPECT_EQ(list.items(0).sheetIndex, 0);
    list.scan(folder.path(), std::nullopt);
    EXPECT_EQ(list.count(), 1);
    list.scan(folder.path(), TemplateFace{QStringLiteral("CD"), {}});
    EXPECT_EQ(list.count(), 0);
}

// Without a purpose, the name comes from the face's shape, "fsRect" for this rectangle; a purpose
// is used as given.
TEST_F(TemplateScan, aFaceWithoutPurposeIsKnownByItsShape) {
    const auto paper = facePaper(QString(), 500, 500);
    EXPECT_EQ(faceTypeName(*paper, 0), QStringLiteral("fsRect"));
    EXPECT_EQ(faceTypeName(*facePaper(QStringLiteral("CD"), 10, 10), 0), QStringLiteral("CD"));
}

}  // namespace
}  // namespace poremi
