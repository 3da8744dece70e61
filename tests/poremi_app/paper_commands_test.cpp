// The paper commands of the command line as a user runs them: gLabels templates imported as
// user papers and listed by genre, a new document on a named paper, and the printed outlines
// of imported disc labels compared with the geometry computed here from the template XML.

#include "app/cli/commands.h"
#include "app/module/main_data_module.h"
#include "base/error.h"
#include "document/model/label_data.h"
#include "paper/database/paper_database_startup.h"
#include "paper/paper_info.h"
#include "tests/poremi_app/command_line_module.h"
#include "tests/poremi_app/outline_scan.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImage>
#include <gtest/gtest.h>
#include <cmath>

namespace poremi {
namespace {

// A compile-time source path ending in a slash, so a template file name can be appended directly.
const QString kTemplates = QStringLiteral(POREMI_SOURCE_DIR "/tests/fixtures/label-templates/");

// A program folder whose shipped database holds no paper, so that every template's name is free.
class PaperCommands : public ::testing::Test {
protected:
    // Each test gets fresh program and user folders, so nothing a previous test imported or wrote
    // is seen.
    void SetUp() override {
        program_ = test::freshFolder(QStringLiteral("program"));
        user_ = test::freshFolder(QStringLiteral("user"));
        output_ = test::outputFolder() + QStringLiteral("/paper_commands");
        QDir().mkpath(output_);
        module_ = test::commandLineModule(program_, user_);
        // Writes the shipped database with no paper into the program folder and closes it at once;
        // only the user database then receives imports.
        createPaperDatabase(program_ + QStringLiteral("/poremi.ppr"))->close();
    }

    // What one command run left behind; exitCode stays −1 only if the command never returned.
    struct Run {
        int exitCode = -1;
        QStringList out;
        QStringList err;
    };
    // If the command throws, the exception leaves this function before the captures are read, so
    // stdout and stderr stay captured until the caller ends them.
    static Run run(int (*command)(const QStringList&), const QStringList& arguments) {
        Run result;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        result.exitCode = command(arguments);
        // SkipEmptyParts drops the empty piece after the final newline, so one printed line is one
        // list element.
        result.out = QString::fromStdString(testing::internal::GetCapturedStdout()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        result.err = QString::fromStdString(testing::internal::GetCapturedStderr()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return result;
    }
    QString userDatabase() const { return user_ + QStringLiteral("/ぽれみ/0.1/Papers.ppr"); }
    // Opens the user database again for each call, so the count reflects what the commands wrote
    // to disk.
    int userPaperCount() const { return openPaperDatabase(userDatabase(), true)->getPaperCount(); }

    QString program_, user_, output_;
    std::unique_ptr<MainDataModule> module_;
};

TEST_F(PaperCommands, ImportedTemplatesAreUserPapersTheListShows) {
    const Run imported = run(runImportTemplateCommand, {kTemplates + QStringLiteral("misc-us-templates.xml"),
                                                        QStringLiteral("--part"), QStringLiteral("HandiCD-R")});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.join(u'\n').toStdString();
    // The imported paper's name is the template's brand followed by its part number.
    EXPECT_EQ(imported.out, QStringList{QStringLiteral("Neato HandiCD-R")});

    const Run users = run(runListPapersCommand, {QStringLiteral("--genre"), QStringLiteral("ユーザー定義")});
    // Tab-separated: name, kind, maker, face count and sheet size; 215.9 × 279.4 mm is the 8.5 ×
    // 11 in sheet of the template.
    EXPECT_EQ(users.out, QStringList{QStringLiteral("Neato HandiCD-R\t名刺サイズCDラベル\tNeato\t9面\t215.9x279.4mm")});
    // Found by its part number written without the hyphen.
    EXPECT_EQ(run(runListPapersCommand, {QStringLiteral("handicdr")}).out.size(), 1);
    // The imported disc paper is not also filed under the CD case genre.
    EXPECT_TRUE(run(runListPapersCommand, {QStringLiteral("--genre"), QStringLiteral("CDケース")}).out.isEmpty());

    // The name is taken now: nothing changes.
    const Run again = run(runImportTemplateCommand, {kTemplates + QStringLiteral("misc-us-templates.xml"),
                                                     QStringLiteral("--part"), QStringLiteral("HandiCD-R")});
    // Importing a name a second time fails with 1, prints nothing on stdout and leaves the count
    // at 1.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.out.isEmpty());
    EXPECT_EQ(again.err, QStringList{QStringLiteral("「Neato HandiCD-R」は取り込めません：この用紙名は、すでに登録されています")});
    EXPECT_EQ(userPaperCount(), 1);
}

TEST_F(PaperCommands, AWholeFileImportsWhatCanBeRepresentedAndNamesTheRest) {
    const Run whole = run(runImportTemplateCommand, {kTemplates + QStringLiteral("misc-us-templates.xml")});
    // Each imported paper prints one line, so the database count has to equal the number of lines.
    EXPECT_GE(whole.out.size(), 10);
    EXPECT_EQ(userPaperCount(), whole.out.size());
    // Every stderr line is either a refusal naming a template that cannot be represented or a note
    // about no bleed; nothing else may appear there.
    for (const QString& line : whole.err)
        EXPECT_TRUE(line.contains(QStringLiteral("取り込めません")) || line.contains(QStringLiteral("塗足しなし"))) << line.toStdString();
}

TEST_F(PaperCommands, BadInputChangesNothing) {
    // A plain listing runs before the database's bytes are taken, so anything that first run
    // writes is part of before and is not counted as a change.
    run(runListPapersCommand, {});
    const QString damaged = test::freshFolder(QStringLiteral("bad")) + QStringLiteral("/damaged.xml");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // XML cut off inside an attribute on the second line, which is the line the expected message
    // names.
    file.write("<Glabels-templates><Template brand=\"x\" part=\"y\" size=\"A4\">\n<Label-cd radius=\"1");
    file.close();
    const struct {
        int (*command)(const QStringList&);
        QStringList arguments;
        const char16_t* message;
    } cases[] = {
        {runImportTemplateCommand, {damaged}, u"gLabelsの用紙定義ファイルとして読めません（2行目）"},
        {runImportTemplateCommand, {damaged + QStringLiteral(".none")}, u"ファイル「damaged.xml.none」が開けませんでした"},
        {runImportTemplateCommand, {kTemplates + QStringLiteral("misc-us-templates.xml"), QStringLiteral("--part"), QStringLiteral("nope")},
         u"「nope」の用紙定義がありません"},
        {runImportTemplateCommand, {}, u"gLabelsの用紙定義ファイルを指定してください"},
        {runNewDocumentCommand, {output_ + QStringLiteral("/never.lbx"), QStringLiteral("--paper"), QStringLiteral("ない用紙")},
         u"用紙「ない用紙」は登録されていません"},
        {runNewDocumentCommand, {output_ + QStringLiteral("/never.lbx")}, u"用紙を --paper で指定してください"},
        {runListPapersCommand, {QStringLiteral("--genre"), QStringLiteral("DVD")},
         u"ジャンル「DVD」はありません（★検索★、★最近使った用紙★、CD-R・DVDラベル、CDケース、ダイレクトプリント、その他、ユーザー定義）"},
    };
    // Empty when the user database cannot be opened yet, so a database created by a failing case
    // would not compare equal.
    const QByteArray before = [&] {
        QFile db(userDatabase());
        return db.open(QIODevice::ReadOnly) ? db.readAll() : QByteArray();
    }();
    // Every case must throw; a case that returns is reported with its arguments.
    for (const auto& c : cases) {
        try {
            run(c.command, c.arguments);
            ADD_FAILURE() << "accepted: " << c.arguments.join(u' ').toStdString();
        } catch (const Exception& error) {
            // The throw skipped the reads inside run, so the captures it started are ended here
            // before the next case starts new ones.
            testing::internal::GetCapturedStdout();
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(error.message(), QString::fromUtf16(c.message));
        }
    }
    // Byte for byte the same database and no document file: a refused command leaves no partial
    // output behind.
    QFile db(userDatabase());
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_EQ(db.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(output_ + QStringLiteral("/never.lbx")));
}

TEST_F(PaperCommands, ANewDocumentStartsOnTheNamedPaper) {
    // The paper has to be registered before a document can name it.
    run(runImportTemplateCommand, {kTemplates + QStringLiteral("online-templates.xml"), QStringLiteral("--part"), QStringLiteral("OL5575")});
    const QString document = output_ + QStringLiteral("/new_landscape.lbx");
    // Removed first, so the file loaded below can only be the one this run wrote.
    QFile::remove(document);
    const Run made = run(runNewDocumentCommand, {document, QStringLiteral("--paper"), QStringLiteral("Online Labels OL5575"),
                                                 QStringLiteral("--landscape")});
    EXPECT_EQ(made.exitCode, 0);
    TLabelData data(nullptr);
    data.loadFromFile(document);
    ASSERT_NE(data.paper(), nullptr);
    EXPECT_EQ(data.paper()->paperName(), QStringLiteral("Online Labels OL5575"));
    EXPECT_TRUE(data.paper()->landscape());
    EXPECT_EQ(data.paper()->getFaceCount(), 9);
    EXPECT_EQ(data.extraPaperInfo().company(), QStringLiteral("Online Labels"));
    // A new document starts with its paper and maker record but no design on label 0.
    EXPECT_FALSE(data.hasLabelData(0));
}

// ---- the printed outlines -------------------------------------------------------------

// A length of the template XML in 0.1 mm, as gLabels reads it (a number alone is in points).
double templateLength(const QString& text) {
    // Scales to 0.1 mm: a point is 254 / 72 ≈ 3.53 units, so "36pt" gives 127, "1in" gives 254 and
    // "2.5mm" gives 25.
    static const QList<std::pair<QString, double>> units = {
        {QStringLiteral("pt"), 254.0 / 72}, {QStringLiteral("mm"), 10}, {QStringLiteral("in"), 254}, {QStringLiteral("cm"), 100}};
    for (const auto& [unit, scale] : units)
        if (text.endsWith(unit)) return text.chopped(unit.size()).toDouble() * scale;
    // A number with no unit is read as points; an empty or missing attribute reads as 0, so an
    // absent waste adds no bleed.
    return text.toDouble() * 254.0 / 72;
}

// One disc label as the printed outlines should show it, all values in 0.1 mm.
struct Disc {
    QPointF centre;      // 0.1 mm
    double outer;        // radius of the printed outline: the disc with its bleed
    double hole;         // radius of the hole's outline: the hole less the bleed
    double flat = 0;     // half the cut width with its bleed; 0 for a whole disc
};

// Every disc of the template, read from the XML without the program's reader.
std::vector<Disc> discsOf(const QString& file, const QString& part) {
    QFile in(file);
    // A file that cannot be opened yields no discs, which the caller's non-empty check then
    // reports.
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&in);
    std::vector<Disc> discs;
    bool inside = false;
    double radius = 0, hole = 0, waste = 0, width = 0, height = 0;
    while (!xml.atEnd()) {
        // Checked before the start-element test, so the flag drops at the matching template's end
        // tag and layouts of later templates add nothing.
        if (xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("Template")) inside = false;
        if (!xml.isStartElement()) continue;
        const auto a = xml.attributes();
        // Reads the attributes of the element being handled now; a is bound by reference to the
        // current element's attributes.
        const auto value = [&](const char* name) { return templateLength(a.value(QLatin1String(name)).toString()); };
        if (xml.name() == QLatin1String("Template")) {
            inside = a.value(QLatin1String("part")) == part;
        } else if (inside && xml.name() == QLatin1String("Label-cd")) {
            radius = value("radius");
            hole = value("hole");
            waste = value("waste");
            // Without width and height the label is a whole disc whose box is its diameter; a
            // narrower width marks a disc cut flat at both sides.
            width = a.hasAttribute(QLatin1String("width")) ? value("width") : 2 * radius;
            height = a.hasAttribute(QLatin1String("height")) ? value("height") : 2 * radius;
        } else if (inside && xml.name() == QLatin1String("Layout")) {
            const int nx = a.value(QLatin1String("nx")).toInt();
            const int ny = a.value(QLatin1String("ny")).toInt();
            for (int j = 0; j < ny; ++j) {
                for (int i = 0; i < nx; ++i) {
                    Disc disc;
                    // Boxes step by dx and dy from x0 and y0, and the centre is half the box
                    // further in: x0 = 100, dx = 1300, width = 1170 put the second column's centre
                    // at 100 + 1300 + 585 = 1985.
                    disc.centre = QPointF(value("x0") + i * value("dx") + width / 2, value("y0") + j * value("dy") + height / 2);
                    disc.outer = radius + waste;
                    disc.hole = hole - waste;
                    // A cut disc's left and right outlines are the straight cuts, half the width
                    // out from the centre plus the bleed.
                    if (width < 2 * radius) disc.flat = width / 2 + waste;
                    discs.push_back(disc);
                }
            }
        }
    }
    return discs;
}

TEST_F(PaperCommands, PrintedOutlinesOfImportedDiscsLieOnTheTemplatesGeometry) {
    const struct {
        const char* file;
        const char* part;
        const char* name;
    } cases[] = {
        {"misc-us-templates.xml", "HandiCD-R", "Neato HandiCD-R"},
        {"online-templates.xml", "OL5575", "Online Labels OL5575"},
        {"misc-iso-templates.xml", "LB-CDRJP", "Sanwa LB-CDRJP"},
        {"misc-iso-templates.xml", "LA 505", "Sigel LA 505"},
        {"misc-us-templates.xml", "598385", "Staples 598385"},
    };
    double largest = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = kTemplates + QLatin1String(c.file);
        const Run imported = run(runImportTemplateCommand, {file, QStringLiteral("--part"), QString::fromLatin1(c.part)});
        ASSERT_EQ(imported.out, QStringList{QString::fromLatin1(c.name)}) << imported.err.join(u'\n').toStdString();
        EXPECT_TRUE(imported.err.isEmpty()) << imported.err.join(u'\n').toStdString();

        // Spaces in a part number become underscores in the file names, so "LA 505" writes
        // LA_505.lbx, .pdf and .png.
        const QString stem = output_ + QLatin1Char('/') + QString::fromLatin1(c.part).replace(QLatin1Char(' '), QLatin1Char('_'));
        ASSERT_EQ(run(runNewDocumentCommand, {stem + QStringLiteral(".lbx"), QStringLiteral("--paper"), QString::fromLatin1(c.name)}).exitCode, 0);
        ASSERT_EQ(runPrintCommand({stem + QStringLiteral(".lbx"), QStringLiteral("--pdf"), stem + QStringLiteral(".pdf"),
                                   QStringLiteral("--outlines")}),
                  0);
        const QImage page = test::rasterisedPdf(stem + QStringLiteral(".pdf"));
        ASSERT_FALSE(page.isNull()) << "pdftoppm made no picture";

        const std::vector<Disc> discs = discsOf(file, QString::fromLatin1(c.part));
        ASSERT_FALSE(discs.empty());
        // Each disc is probed at eight points: left, right, top and bottom of its outer outline
        // and of its hole's outline.
        for (std::size_t i = 0; i < discs.size(); ++i) {
            const Disc& d = discs[i];
            // Sideways the outer outline of a cut disc is at its flat edge; up and down it is
            // still the full radius.
            const double across = d.flat > 0 ? d.flat : d.outer;
            const struct {
                QPointF expected;
                bool horizontal;
            } points[] = {
                {d.centre - QPointF(across, 0), true}, {d.centre + QPointF(across, 0), true},
                {d.centre - QPointF(0, d.outer), false}, {d.centre + QPointF(0, d.outer), false},
                {d.centre - QPointF(d.hole, 0), true}, {d.centre + QPointF(d.hole, 0), true},
                {d.centre - QPointF(0, d.hole), false}, {d.centre + QPointF(0, d.hole), false},
            };
            for (const auto& p : points) {
                const double found = test::lineAt(page, p.expected, p.horizontal);
                const double wanted = p.horizontal ? p.expected.x() : p.expected.y();
                // std::max keeps largest when found is NaN, because largest < NaN is false, so
                // only distances that were measured are recorded.
                largest = std::max(largest, std::abs(found - wanted));
                // One unit, 0.1 mm, is two pixels at the 508 dpi of the rasterised page; a NaN
                // from lineAt, meaning no line was found, fails this check.
                EXPECT_LE(std::abs(found - wanted), 1.0)
                    << "label " << i + 1 << " at (" << p.expected.x() << ", " << p.expected.y() << "): line at " << found;
            }
        }
    }
    // The worst distance over every template and probe goes into the test report as a property.
    RecordProperty("largest_distance_in_0.1mm", QString::number(largest, 'f', 3).toStdString());
}

}  // namespace
}  // namespace poremi
