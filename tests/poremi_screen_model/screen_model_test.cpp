// What the screens decide without widgets, run without widgets: the paper a new document starts
// on, and the current label as a picture file.

#include "app/screens/model/default_paper.h"
#include "app/screens/model/label_export.h"
#include "base/error.h"
#include "core/settings.h"
#include "document/model/label_data.h"
#include "paper/database/paper_database_startup.h"
#include "paper/database/papers.h"
#include "paper/paper_classes.h"
#include "paper/paper_info.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace poremi {
namespace {

// User and System papers are both built as the same matrix paper and differ only in being
// read-only. Free becomes a free-layout paper.
enum class Kind { User, System, Free };

struct StoredPaper {
    QString name;
    Kind kind;
};

// Builds a paper to store from a name and a kind. A free-layout paper gets only its name. Every
// other kind gets one fixed layout: one column by two rows of 1170 by 1170 doughnut faces on a
// 2100 by 2970 sheet.
std::unique_ptr<TPaperInfo> makePaper(const StoredPaper& stored) {
    if (stored.kind == Kind::Free) {
        auto paper = std::make_unique<TFreePaperInfo>();
        paper->setPaperName(stored.name);
        return paper;
    }
    auto paper = std::make_unique<TMatrixPaperInfo>();
    paper->setPhysicalSize(2100, 2970);
    paper->setPaperName(stored.name);
    // Only a System paper is read-only. The test's cases treat that flag as what makes a paper a
    // system paper.
    paper->setReadOnly(stored.kind == Kind::System);
    paper->setFaceWidth(1170);
    paper->setFaceHeight(1170);
    paper->setLeftOffset(465);
    paper->setTopOffset(215);
    paper->setFaceCountX(1);
    paper->setFaceCountY(2);
    paper->setFaceShape(fsDoughnut);
    return paper;
}

// The settings are read through a loaded frame.
class ScreenModelTest : public test::FrameTest {
protected:
    // Runs once for the whole suite, before any test. It registers the paper classes and the paper
    // database classes that opening a database and saving papers work with.
    static void SetUpTestSuite() {
        registerPaperClasses();
        registerPaperDatabaseClasses();
    }
};

// The running application must be exactly a QGuiApplication, not a QApplication, so nothing tested
// here can depend on widgets.
TEST_F(ScreenModelTest, RunsWithoutWidgets) {
    EXPECT_STREQ(QGuiApplication::instance()->metaObject()->className(), "QGuiApplication");
}

TEST_F(ScreenModelTest, ANewDocumentStartsOnTheNamedPaperElseTheFirstSystemPaperElseTheFirst) {
    struct Case {
        const char* what;
        std::vector<StoredPaper> papers;
        QString named;
        bool landscape;
        bool designEachFace;
        QString expected;  // none when empty
        // The separatelyDesign flag the chosen result must carry, checked even when no paper is
        // found.
        bool separately;
    };
    // Each case is traced the same way. For example, with the name "X" absent from papers A (user)
    // and B (system), the choice falls to B. Without a system paper, it falls to A, the first one
    // stored.
    const std::vector<Case> cases = {
        {"the named paper", {{"A", Kind::User}, {"B", Kind::System}}, "A", false, false, "A", false},
        {"no such name: the first system paper", {{"A", Kind::User}, {"B", Kind::System}}, "X", false, false, "B", false},
        {"no system paper: the first paper", {{"A", Kind::User}, {"C", Kind::User}}, "X", false, false, "A", false},
        {"no paper at all", {}, "A", false, true, "", true},
        {"turned as the settings say", {{"A", Kind::User}}, "A", true, false, "A", false},
        {"a design for each face as the settings say", {{"A", Kind::User}}, "A", false, true, "A", true},
        {"a free-layout paper is always designed face by face", {{"F", Kind::Free}}, "F", false, false, "F", true},
    };
    // Counts the cases so each one gets its own fresh folder (papers0, papers1, …). No case then
    // sees papers saved by an earlier one.
    int made = 0;
    for (const Case& c : cases) {
        const QString file = QDir(test::freshFolder(QStringLiteral("papers%1").arg(made++))).filePath(QStringLiteral("papers.dat"));
        const std::unique_ptr<TPapersV2> papers = openPaperDatabase(file, false);
        for (const StoredPaper& stored : c.papers) papers->savePaper(*makePaper(stored));
        papers->close();
        // The settings are written after the database is filled and before defaultPaper runs,
        // since the chosen name, turn and design mode are read from them.
        setting::write(setting::DefaultPaperName, c.named);
        setting::write(setting::DefaultLandScape, c.landscape);
        setting::write(setting::DefaultDesign, c.designEachFace);

        const DefaultPaper chosen = defaultPaper(*papers);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(chosen.paper, nullptr) << c.what;
        } else {
            ASSERT_NE(chosen.paper, nullptr) << c.what;
            EXPECT_EQ(chosen.paper->paperName(), c.expected) << c.what;
            // The chosen paper's orientation must follow the landscape setting, whatever paper was
            // found.
            EXPECT_EQ(chosen.paper->landscape(), c.landscape) << c.what;
        }
        // This flag is expected to follow the design setting even with no paper at all. A
        // free-layout paper sets it to true although the setting is false.
        EXPECT_EQ(chosen.separatelyDesign, c.separately) << c.what;
    }
}

// A label document with no paper renders a null image rather than a blank one.
TEST_F(ScreenModelTest, TheCurrentLabelIsDrawnAtItsRealSizeOnWhite) {
    TLabelData document(nullptr);
    EXPECT_TRUE(renderCurrentLabel(document).isNull()) << "no paper";

    document.setPaper(*makePaper({QStringLiteral("A"), Kind::User}));
    // With one column and two rows the paper has faces 0 and 1, so the size check below reads face
    // 1, where label 5 is expected to be held.
    document.setCurrentLabelNo(5);  // held to the paper's two faces
    const QImage picture = renderCurrentLabel(document);
    // The face's outer rectangle (in 0.1 mm) at 96 dots an inch.
    const TRect outer = document.paper()->getFaceInfo(1).outerRect();
    // A tolerance of one pixel absorbs rounding. For example, an outer width of 1170 tenths of a
    // millimetre gives 1170 × 96 / 254 ≈ 442.2, so a picture 442 or 443 wide passes.
    EXPECT_LE(std::abs(picture.width() - rectWidth(outer) * 96.0 / 254), 1.0);
    EXPECT_LE(std::abs(picture.height() - rectHeight(outer) * 96.0 / 254), 1.0);
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);
    // The corner pixel and the centre pixel are both expected to be pure white, which shows the
    // picture's background is white and nothing is drawn in the doughnut's hole.
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() / 2), qRgb(255, 255, 255)) << "the hole";

    // The size passed in is a bound, and the face's proportions are kept. A square face fitted
    // into 100 by 50 is limited by the height, which gives 50 by 50.
    const QImage thumbnail = renderCurrentLabel(document, QSize(100, 50));
    EXPECT_EQ(thumbnail.size(), QSize(50, 50));
}

TEST_F(ScreenModelTest, APictureFileIsWrittenInTheFormatAskedFor) {
    // JPEG is lossy, so the files are checked only by their leading signature bytes and by the
    // size they decode to, never pixel by pixel.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(200, 10, 30));
    const QDir folder(test::freshFolder(QStringLiteral("pictures")));
    struct Case {
        PictureFormat kind;
        const char* name;
        QByteArray signature;
    };
    // The signatures are the standard leading bytes of BMP, JPEG (start-of-image marker) and PNG
    // files. They show that the kind asked for decides the format, since each file's name could
    // also hint at it.
    for (const Case& c : {Case{PictureFormat::Bmp, "label.bmp", "BM"}, Case{PictureFormat::Jpeg, "label.jpg", "\xFF\xD8\xFF"},
                          Case{PictureFormat::Png, "label.png", "\x89PNG"}}) {
        const QString file = folder.filePath(QString::fromLatin1(c.name));
        savePicture(picture, c.kind, file);
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(written.readAll().startsWith(c.signature)) << c.name;
        const QImage read(file);
        EXPECT_EQ(read.size(), picture.size()) << c.name;
    }
    // The folder "missing" is never created, so writing must fail. savePicture is expected to
    // throw an Exception whose message names the path. If it returns instead, the test fails.
    const QString unreachable = folder.filePath(QStringLiteral("missing/label.png"));
    try {
        savePicture(picture, PictureFormat::Png, unreachable);
        ADD_FAILURE() << "a file in a missing folder was written";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.message().contains(unreachable)) << error.message().toStdString();
    }
}

}  // namespace
}  // namespace poremi
