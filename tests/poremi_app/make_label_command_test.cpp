// The one-command label: a template placed on every face it fits and its wizard texts filled
// from a cue sheet's CD-TEXT or a folder's tags, printed to PDF (read back with poppler) or
// saved; bad arguments are refused.

#include "app/cli/command_line.h"
#include "app/cli/commands.h"
#include "app/module/main_data_module.h"
#include "base/error.h"
#include "base/text_codec.h"
#include "document/model/label_data.h"
#include "document/model/owned_object_list.h"
#include "objects/wizard_text.h"
#include "paper/database/paper_database_startup.h"
#include "paper/database/papers.h"
#include "paper/paper_info.h"
#include "tests/poremi_app/command_line_module.h"
#include "tests/poremi_app/outline_scan.h"
#include "tests/poremi_app/ripped_disc.h"
#include "tests/poremi_app/tagged_audio_folder.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Registered in the program folder's paper database by SetUp and passed to every command as
// --paper.
const QString kPaper = QStringLiteral("CD 2面");
// Both rectangles are in 0.1 mm units on the 117 mm face; templates place them scaled up to 120
// mm, and inkPerFace measures ink inside them.
const TRect kTitle{200, 250, 1000, 400};
const TRect kArtist{200, 750, 1000, 900};

// Two CD faces, 117 mm, on a 140 × 270 mm sheet; templates made for a 120 mm CD label.
class MakeLabelCommand : public ::testing::Test {
protected:
    // Each test gets fresh program and user folders; the paper is written to the program folder's
    // poremi.ppr, where the command's module finds it.
    void SetUp() override {
        const QString program = test::freshFolder(QStringLiteral("program"));
        module_ = test::commandLineModule(program, test::freshFolder(QStringLiteral("user")));
        folder_ = test::outputFolder() + QStringLiteral("/make_label_command");
        QDir().mkpath(folder_);
        paper_.setPaperName(kPaper);
        paper_.setPhysicalSize(1400, 2700);
        paper_.setFaceCountX(1);
        paper_.setFaceCountY(2);
        paper_.setFaceWidth(1170);
        // Two 1170-unit faces stacked below a 100-unit top offset reach 100 + 2*1170 = 2440,
        // within the 2700-unit sheet height.
        paper_.setFaceHeight(1170);
        paper_.setLeftOffset(100);
        paper_.setTopOffset(100);
        paper_.setBottomMargin(100);
        paper_.setFacePurpose(QStringLiteral("CD"));
        const auto papers = createPaperDatabase(program + QStringLiteral("/poremi.ppr"));
        papers->savePaper(paper_);
        papers->close();
    }

    QString path(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

    // A 120 mm CD template whose two wizard texts take the captions.
    QString writeTemplate(const QString& name, const QString& titleCaption, const QString& artistCaption) {
        TMatrixPaperInfo paper;
        paper.setPaperName(QStringLiteral("テンプレート"));
        paper.setPhysicalSize(2100, 2970);
        paper.setFaceCountX(1);
        paper.setFaceCountY(1);
        paper.setFaceWidth(1200);
        paper.setFaceHeight(1200);
        paper.setFacePurpose(QStringLiteral("CD"));
        TLabelData data(nullptr);
        data.changePaper(paper);
        OwnedObjectList objects;
        for (const auto& [caption, rect] : {std::pair{titleCaption, kTitle}, std::pair{artistCaption, kArtist}}) {
            auto text = std::make_unique<TLOWizardText>();
            // Placed on the 120 mm label, they land on the 117 mm one scaled.
            text->setRect({rect.left * 1200 / 1170, rect.top * 1200 / 1170, rect.right * 1200 / 1170, rect.bottom * 1200 / 1170});
            text->setText({QStringLiteral(" ")});
            text->setWizInputEnable(true);
            text->setWizInputCaption(caption);
            objects.add(std::move(text));
        }
        data.saveLabelObjects(0, objects.list());
        data.saveToFile(path(name));
        return path(name);
    }

    QString writeCue() {
        ([&] { ASSERT_TRUE(test::writeDiscImage(folder_)); })();
        // Album title and performer, then the three-track body with each %s replaced by a track
        // TITLE line.
        const QString sheet = QStringLiteral("TITLE \"夏のアルバム\"\nPERFORMER \"歌手\"\n") +
                              QString::fromLatin1(test::kThreeTracks).replace(QStringLiteral("%s"), QStringLiteral("    TITLE \"一曲目\"\n"));
        QFile out(path(QStringLiteral("disc.cue")));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // The cue sheet is written in CP932, so the command has to decode that encoding to read
        // the Japanese texts.
        out.write(cp932::encode(sheet));
        return out.fileName();
    }

    // Dark pixels of the rectangle of each face on the PDF's page (2 pixels a 0.1 mm unit).
    std::vector<int> inkPerFace(const QString& pdf, const TRect& rect) {
        const QImage page = test::rasterisedPdf(pdf);
        EXPECT_FALSE(page.isNull()) << "pdftoppm made no picture";
        std::vector<int> ink;
        for (int face = 0; face < paper_.getFaceCount(); ++face) {
            const TRect on = paper_.getFaceOuterRect(face);
            int dark = 0;
            for (int y = 2 * (on.top + rect.top); y < 2 * (on.top + rect.bottom); ++y)
                for (int x = 2 * (on.left + rect.left); x < 2 * (on.left + rect.right); ++x)
                    if (page.valid(x, y) && qGray(page.pixel(x, y)) < 128) ++dark;
            ink.push_back(dark);
        }
        return ink;
    }

    QString folder_;
    TMatrixPaperInfo paper_;
    std::unique_ptr<MainDataModule> module_;
};

TEST_F(MakeLabelCommand, ACueSheetsTextFillsTheTemplateOnEveryFace) {
    const QString cue = writeCue();
    const QString filled = writeTemplate(QStringLiteral("cd.lbx"), QStringLiteral("タイトル"), QStringLiteral("アーティスト名"));
    // These captions match nothing the cue sheet supplies, so the texts stay blank and the empty
    // PDF must have no ink in either rectangle.
    const QString empty = writeTemplate(QStringLiteral("empty.lbx"), QStringLiteral("備考"), QStringLiteral("メモ"));
    ASSERT_EQ(runMakeLabelCommand({QStringLiteral("--paper"), kPaper, QStringLiteral("--template"), filled, QStringLiteral("--from"), cue,
                                   QStringLiteral("--pdf"), path(QStringLiteral("cue.pdf"))}),
              0);
    ASSERT_EQ(runMakeLabelCommand({QStringLiteral("--paper"), kPaper, QStringLiteral("--template"), empty, QStringLiteral("--from"), cue,
                                   QStringLiteral("--pdf"), path(QStringLiteral("empty.pdf"))}),
              0);
    // Every face must carry the filled texts, not just the first.
    for (const int ink : inkPerFace(path(QStringLiteral("cue.pdf")), kTitle)) EXPECT_GT(ink, 500);
    for (const int ink : inkPerFace(path(QStringLiteral("cue.pdf")), kArtist)) EXPECT_GT(ink, 200);
    for (const TRect& rect : {kTitle, kArtist})
        for (const int ink : inkPerFace(path(QStringLiteral("empty.pdf")), rect)) EXPECT_EQ(ink, 0);

    // Saved, the wizard texts are plain texts holding the album's texts.
    ASSERT_EQ(runMakeLabelCommand({QStringLiteral("--paper"), kPaper, QStringLiteral("--template"), filled, QStringLiteral("--from"), cue,
                                   QStringLiteral("--out"), path(QStringLiteral("cue.lbx"))}),
              0);
    // Read back from the --out file to check what was stored on both faces.
    TLabelData saved(nullptr);
    saved.loadFromFile(path(QStringLiteral("cue.lbx")));
    for (int face = 0; face < 2; ++face) {
        OwnedObjectList objects;
        saved.loadLabelObjects(face, objects.list());
        ASSERT_EQ(objects.count(), 2);
        // Saved output holds plain texts rather than wizard texts.
        EXPECT_EQ(objects.item(0)->classInfo().name(), QStringLiteral("TLOText"));
        EXPECT_EQ(dynamic_cast<TLOText*>(objects.item(1))->text(), QStringList{QStringLiteral("夏のアルバム")});
    }
}

TEST_F(MakeLabelCommand, AFolderOfTaggedFilesFillsTheTemplate) {
    const QString music = folder_ + QStringLiteral("/music");
    // Removed first so only the two tagged files made below are in the folder.
    QDir(music).removeRecursively();
    ASSERT_NO_FATAL_FAILURE(test::makeTaggedAudioFolder(music, {QStringLiteral("v24.mp3"), QStringLiteral("tags.flac")}));

    const QString filled = writeTemplate(QStringLiteral("tags.lbx"), QStringLiteral("タイトル"), QStringLiteral("曲名1～2"));
    ASSERT_EQ(runMakeLabelCommand({QStringLiteral("--paper"), kPaper, QStringLiteral("--template"), filled, QStringLiteral("--from"), music,
                                   QStringLiteral("--out"), path(QStringLiteral("tags.lbx"))}),
              0);
    TLabelData saved(nullptr);
    saved.loadFromFile(path(QStringLiteral("tags.lbx")));
    OwnedObjectList objects;
    // Face 1, the second face, must be filled as well as face 0.
    saved.loadLabelObjects(1, objects.list());
    ASSERT_EQ(objects.count(), 2);
    EXPECT_EQ(dynamic_cast<TLOText*>(objects.item(1))->text(), QStringList{QStringLiteral("Album 4")});
    EXPECT_EQ(dynamic_cast<TLOText*>(objects.item(0))->text(), QStringList{QStringLiteral("Vier フラックの曲")});

    ASSERT_EQ(runMakeLabelCommand({QStringLiteral("--paper"), kPaper, QStringLiteral("--template"), filled, QStringLiteral("--from"), music,
                                   QStringLiteral("--pdf"), path(QStringLiteral("tags.pdf"))}),
              0);
    for (const int ink : inkPerFace(path(QStringLiteral("tags.pdf")), kTitle)) EXPECT_GT(ink, 500);
}

TEST_F(MakeLabelCommand, WrongArgumentsAreRefusedAndLeaveNoFile) {
    const QString cue = writeCue();
    const QString cd = writeTemplate(QStringLiteral("cd.lbx"), QStringLiteral("タイトル"), QStringLiteral("アーティスト名"));
    // Its face purpose is CDCover, while the paper's faces are CD.
    TMatrixPaperInfo cover;
    cover.setPaperName(QStringLiteral("表紙"));
    cover.setPhysicalSize(2100, 2970);
    cover.setFaceCountX(1);
    cover.setFaceCountY(1);
    cover.setFaceWidth(1200);
    cover.setFaceHeight(1200);
    cover.setFacePurpose(QStringLiteral("CDCover"));
    TLabelData data(nullptr);
    data.changePaper(cover);
    data.saveToFile(path(QStringLiteral("cover.lbx")));
    const QString out = path(QStringLiteral("never.lbx"));
    // Removed so that the check after each case only sees a file made by that case.
    QFile::remove(out);
    struct Case {
        QStringList arguments;
        // true when the case must fail with UsageError, false when it must fail with another
        // Exception.
        bool usage;
    };
    const QStringList base{QStringLiteral("--paper"), kPaper, QStringLiteral("--out"), out};
    // The first five (template or --from missing, --album, both --pdf and --out, an unknown
    // option) must be usage errors; a missing template, a cover template and an unknown paper must
    // fail otherwise.
    const std::vector<Case> cases{
        {base + QStringList{QStringLiteral("--template"), cd}, true},
        {base + QStringList{QStringLiteral("--from"), cue}, true},
        {base + QStringList{QStringLiteral("--template"), cd, QStringLiteral("--from"), cue, QStringLiteral("--album"), QStringLiteral("1")}, true},
        {base + QStringList{QStringLiteral("--template"), cd, QStringLiteral("--from"), cue, QStringLiteral("--pdf"), out}, true},
        {base + QStringList{QStringLiteral("--template"), cd, QStringLiteral("--from"), cue, QStringLiteral("--bogus")}, true},
        {base + QStringList{QStringLiteral("--template"), path(QStringLiteral("none.lbx")), QStringLiteral("--from"), cue}, false},
        {base + QStringList{QStringLiteral("--template"), path(QStringLiteral("cover.lbx")), QStringLiteral("--from"), cue}, false},
        {{QStringLiteral("--paper"), QStringLiteral("ない用紙"), QStringLiteral("--out"), out, QStringLiteral("--template"), cd,
          QStringLiteral("--from"), cue},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // A call that returns counts as a failure; handlers are tried in order, so UsageError is
        // matched before the general Exception.
        try {
            runMakeLabelCommand(c.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError&) {
            EXPECT_TRUE(c.usage);
        } catch (const Exception&) {
            EXPECT_FALSE(c.usage);
        }
        // No case may leave the output file behind.
        EXPECT_FALSE(QFile::exists(out));
    }
}

}  // namespace
}  // namespace poremi
