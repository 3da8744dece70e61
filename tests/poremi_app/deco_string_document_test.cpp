// A document holding decorated strings, as a user gets it with the shipped picture fonts: it
// opens, keeps every property through a save, and prints its letters to PDF where they stand.

#include "app/cli/commands.h"
#include "document/model/label_data.h"
#include "document/model/object_list.h"
#include "document/model/owned_object_list.h"
#include "objects/deco_string.h"
#include "paper/paper_info.h"
#include "tests/poremi_app/command_line_module.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <gtest/gtest.h>

namespace poremi {
namespace {

struct StringSpec {
    QString text;
    int fontNo;
    int align;
    int angle;
    TRect rect;
};

const StringSpec upright{QStringLiteral("Happy 2026!"), 3, 1, 0, {100, 100, 900, 220}};
const StringSpec turned{QStringLiteral("CD?"), 8, 0, 90, {400, 300, 700, 400}};

// Pixels that are not nearly white inside a rectangle of 0.1 mm units at 254 dpi.
int inkIn(const QImage& page, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ink += qGray(page.pixel(x, y)) < 235;
    return ink;
}

class DecoStringDocument : public ::testing::Test {
protected:
    void SetUp() override {
        // The program beside the shipped data, so that the module installs the shipped fonts.
        module_ = test::commandLineModule(QStringLiteral(POREMI_BINARY_DIR "/app"), test::freshFolder(QStringLiteral("deco_user")));
        folder_ = test::freshFolder(QStringLiteral("deco_document"));
    }
    void TearDown() override { installDecoGlyphs(nullptr); }

    QString path(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

    std::unique_ptr<MainDataModule> module_;
    QString folder_;
};

TEST_F(DecoStringDocument, OpensKeepsItsPropertiesThroughASaveAndPrints) {
    ASSERT_GE(decoGlyphs().fontNumbers().size(), 8) << "the module installs the shipped fonts";
    TMatrixPaperInfo paper;
    paper.setPaperName(QStringLiteral("飾り文字"));
    paper.setPhysicalSize(1200, 700);
    paper.setFaceCountX(1);
    paper.setFaceCountY(1);
    paper.setFaceWidth(1000);
    paper.setFaceHeight(500);
    paper.setLeftOffset(100);
    paper.setTopOffset(100);
    paper.setFaceShape(fsRect);
    {
        TLabelData data(nullptr);
        data.setPaper(paper);
        TDOList list;
        TLODecoString strings[2];
        for (int i = 0; i < 2; ++i) {
            const StringSpec& spec = i ? turned : upright;
            strings[i].setText(spec.text);
            strings[i].setFontNo(spec.fontNo);
            strings[i].setAlign(spec.align);
            strings[i].setAngle(spec.angle);
            strings[i].setRect(spec.rect);
            list.add(&strings[i]);
        }
        data.saveLabelObjects(0, list);
        data.saveToFile(path(QStringLiteral("first.lbx")));
    }

    // Opened and saved again, then opened once more: the strings are as they were made.
    {
        TLabelData data(nullptr);
        data.loadFromFile(path(QStringLiteral("first.lbx")));
        data.saveToFile(path(QStringLiteral("second.lbx")));
    }
    TLabelData data(nullptr);
    data.loadFromFile(path(QStringLiteral("second.lbx")));
    OwnedObjectList loaded;
    data.loadLabelObjects(0, loaded.list());
    ASSERT_EQ(loaded.count(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto* string = dynamic_cast<const TLODecoString*>(loaded.item(i));
        ASSERT_NE(string, nullptr) << i;
        // The design is stored front to back and read bottom first.
        const StringSpec& spec = i ? upright : turned;
        EXPECT_EQ(string->text(), spec.text);
        EXPECT_EQ(string->fontNo(), spec.fontNo);
        EXPECT_EQ(string->align(), spec.align);
        EXPECT_EQ(string->angle(), spec.angle);
        EXPECT_EQ(string->rect(), spec.rect);
    }

    const QString pdf = path(QStringLiteral("strings.pdf"));
    ASSERT_EQ(runPrintCommand({path(QStringLiteral("second.lbx")), QStringLiteral("--pdf"), pdf}), 0);
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-singlefile"),
                                                QStringLiteral("-png"), pdf, path(QStringLiteral("strings"))});
    ASSERT_TRUE(pdftoppm.waitForFinished(60000));
    ASSERT_EQ(pdftoppm.exitCode(), 0) << "pdftoppm is installed by the install step";
    const QImage page(path(QStringLiteral("strings.png")));
    ASSERT_FALSE(page.isNull());
    // The face starts 10 mm in; the upright string fills much of its box, the turned one
    // stands in its turned box (300 wide, 100 high, turned a quarter about its centre).
    const QRect uprightBox(100 + 100, 100 + 100, 800, 120);
    const QRect turnedBox(100 + 500, 100 + 200, 100, 300);
    EXPECT_GT(inkIn(page, uprightBox), 800 * 120 / 4);
    EXPECT_GT(inkIn(page, turnedBox), 100 * 300 / 4);
    // Between them, and where the turned string would lie unturned, the paper stays white.
    EXPECT_EQ(inkIn(page, QRect(100 + 100, 100 + 240, 380, 50)), 0);
    EXPECT_EQ(inkIn(page, QRect(100 + 420, 100 + 310, 60, 80)), 0);
    page.save(test::outputFolder() + QStringLiteral("/deco_string_document.png"));
}

}  // namespace
}  // namespace poremi
