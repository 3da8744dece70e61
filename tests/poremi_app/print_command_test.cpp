// The printing commands as a user runs them: a saved document printed to PDF or exported as
// a picture, read back with poppler; bad arguments leave no output behind.

#include "app/cli/commands.h"
#include "app/cli/merge_options.h"
#include "app/module/main_data_module.h"
#include "base/error.h"
#include "core/app_frame.h"
#include "document/model/label_data.h"
#include "document/model/object_list.h"
#include "objects/insertion_objects.h"
#include "objects/jan_code.h"
#include "objects/jan_object.h"
#include "objects/numbering_object.h"
#include "paper/paper_info.h"
#include "print/print_job_settings.h"
#include "tests/poremi_app/command_line_module.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Two CD faces on a 140 × 270 mm sheet; a barcode on face 0 only.
class PrintCommand : public ::testing::Test {
protected:
    // Every test starts from fresh folders and rewrites both documents, barcode.lbx and merge.lbx.
    void SetUp() override {
        module_ = test::commandLineModule(test::freshFolder(QStringLiteral("program")), test::freshFolder(QStringLiteral("user")));
        folder_ = test::outputFolder() + QStringLiteral("/print_command");
        QDir().mkpath(folder_);
        document_ = folder_ + QStringLiteral("/barcode.lbx");

        TMatrixPaperInfo paper;
        paper.setPaperName(QStringLiteral("CD 2面"));
        // All lengths are in 0.1 mm: a 140 × 270 mm sheet with two 120 × 120 mm doughnut faces in
        // one column.
        paper.setPhysicalSize(1400, 2700);
        paper.setFaceCountX(1);
        paper.setFaceCountY(2);
        paper.setFaceWidth(1200);
        paper.setFaceHeight(1200);
        paper.setLeftOffset(100);
        paper.setTopOffset(100);
        paper.setBottomMargin(100);
        paper.setFaceShape(fsDoughnut);
        // With a face margin of 20 the outlines begin 2 mm outside the face, so face 0's outline
        // starts at 100 − 20 = 80, the 80 in the pixel checks below.
        paper.setFaceMargin(20);
        TLabelData data(nullptr);
        data.setPaper(paper);
        // The merge document is written on the same paper before the barcode is added to face 0
        // here.
        saveMergeDocument(paper);
        TLOJANCode code;
        // Read as left, top, right, bottom, this is the 600 × 200 area at 300, 150 from the face's
        // corner that the checks count dark pixels in.
        code.setRect({300, 150, 900, 350});
        code.setJANCode(QStringLiteral("4901234567894"));
        TDOList list;
        list.add(&code);
        data.saveLabelObjects(0, list);
        data.saveToFile(document_);
    }

    QString path(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

    // The same sheet with a merged JAN code, text and picture on both faces, clear of the hole.
    void saveMergeDocument(const TPaperInfo& paper) {
        mergeDocument_ = folder_ + QStringLiteral("/merge.lbx");
        TLabelData data(nullptr);
        data.setPaper(paper);
        TLOInsText text;
        text.setRect({250, 850, 950, 950});
        TLOInsImage image;
        image.setRect({450, 960, 750, 1100});
        // Counting columns from 0, insertion fields 1 and 2 are the CSV's picture and JAN columns;
        // the text takes its field from the object's own setting.
        image.setInsertionField(1);
        TLOInsBarCode code;
        code.setRect({300, 150, 900, 350});
        code.setInsertionField(2);
        TDOList list;
        for (TDrawObject* object : std::initializer_list<TDrawObject*>{&text, &image, &code}) list.add(object);
        data.saveLabelObjects(0, list);
        // The same objects on both faces, so every merged face prints a record.
        data.saveLabelObjects(1, list);
        data.saveToFile(mergeDocument_);
    }

    // A record per line: name, picture, JAN code of record n (from 1), and the copies.
    QString writeMergeData(int records, const QString& name) const {
        // A solid black picture, so the merged image area is dark wherever it is placed.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::black);
        picture.save(path(QStringLiteral("merge.png")));
        // The first row holds column names, used only with --header; rows end in CR LF.
        QByteArray bytes = "名前,絵,JAN,部数\r\n";
        for (int n = 1; n <= records; ++n)
            bytes += QStringLiteral("名前%1,merge.png,%2,%3\r\n").arg(n).arg(janOf(n)).arg(n % 3).toUtf8();
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The name is read before file goes out of scope; its destructor closes the file and
        // writes the bytes out.
        return file.fileName();
    }

    // Seven fixed digits, the record zero-padded to five and a check digit: record 7 gives
    // 490123400007 followed by its check digit.
    static QString janOf(int record) {
        const QString digits = QStringLiteral("4901234%1").arg(record, 5, 10, QLatin1Char('0'));
        return digits + QString::number(checkDigit(digits));
    }

    std::unique_ptr<MainDataModule> module_;
    QString folder_;
    QString document_;
    QString mergeDocument_;
};

// Waits up to 60 s and returns only stdout; a tool that cannot start or fails gives an empty or
// partial string.
QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Dark pixels of the picture inside a rectangle of 0.1 mm units at 254 dpi.
int darkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
}

TEST_F(PrintCommand, PrintsTheCopiesToAPdfFile) {
    const QString pdf = path(QStringLiteral("two_copies.pdf"));
    QFile::remove(pdf);
    EXPECT_EQ(runPrintCommand({document_, QStringLiteral("--pdf"), pdf, QStringLiteral("--copies"), QStringLiteral("2"),
                               QStringLiteral("--outlines")}),
              0);
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {pdf});
    // Two copies of a single sheet give two pages.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-singlefile"),
                                            QStringLiteral("-png"), pdf, path(QStringLiteral("two_copies"))});
    const QImage page(path(QStringLiteral("two_copies.png")));
    ASSERT_FALSE(page.isNull());
    // The barcode lies on face 0 (its design moved by the face's place); face 1 shows only its outline.
    EXPECT_GT(darkPixels(page, QRect(80 + 300, 80 + 150, 600, 200)), 20000);
    // Face 1's outline starts at 1380, 1300 below face 0's, and its barcode area must be
    // completely empty.
    EXPECT_EQ(darkPixels(page, QRect(80 + 300, 1380 + 150, 600, 200)), 0);
}

TEST_F(PrintCommand, ExportsTheSheetAsAPicture) {
    const struct {
        QStringList options;
        QSize size;
        bool white;
    } cases[] = {
        {{}, QSize(1400, 2700), false},
        {{QStringLiteral("--dpi"), QStringLiteral("127"), QStringLiteral("--background"), QStringLiteral("white")},
         QSize(700, 1350), true},
    };
    for (const auto& c : cases) {
        const QString png = path(QStringLiteral("sheet_%1.png").arg(c.size.width()));
        EXPECT_EQ(runExportPngCommand(QStringList{document_, png} + c.options), 0);
        const QImage image(png);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.pixel(0, 0), c.white ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 0));
        // Scale 2 at 127 dpi halves the area to 190, 115, 300 × 100 and quarters the threshold to
        // 5000.
        const int scale = 1400 / c.size.width();
        EXPECT_GT(darkPixels(image, QRect((80 + 300) / scale, (80 + 150) / scale, 600 / scale, 200 / scale)),
                  20000 / (scale * scale));
    }
}

TEST_F(PrintCommand, BadArgumentsFailWithoutOutput) {
    const QString pdf = path(QStringLiteral("never.pdf"));
    const QList<QStringList> cases = {
        {document_, QStringLiteral("--pdf"), pdf, QStringLiteral("--copies"), QStringLiteral("0")},
        {document_, QStringLiteral("--pdf"), pdf, QStringLiteral("--copies"), QStringLiteral("100")},
        {document_, QStringLiteral("--pdf"), pdf, QStringLiteral("--faces"), QStringLiteral("1,3")},
        {document_, QStringLiteral("--pdf"), pdf, QStringLiteral("--first"), QStringLiteral("3")},
        {document_, QStringLiteral("--pdf"), pdf, QStringLiteral("--offset"), QStringLiteral("100,0")},
        {document_, QStringLiteral("--pdf"), pdf, QStringLiteral("--offset"), QStringLiteral("1.25,0")},
        {document_, QStringLiteral("--pdf"), pdf, QStringLiteral("--printer"), QStringLiteral("x")},
        {document_, QStringLiteral("--pdf"), pdf, QStringLiteral("--sheet"), QStringLiteral("ありません")},
        {document_, QStringLiteral("--pdf"), pdf, QStringLiteral("--copies")},
        {path(QStringLiteral("missing.lbx")), QStringLiteral("--pdf"), pdf},
        {QStringLiteral("--pdf"), pdf},
    };
    for (const QStringList& arguments : cases) {
        // Removed first, so any file found afterwards was written by the failing run.
        QFile::remove(pdf);
        EXPECT_THROW(runPrintCommand(arguments), Exception) << arguments.join(u' ').toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << arguments.join(u' ').toStdString();
    }
}

TEST_F(PrintCommand, ChecksTheOffsetAndFacesItIsGiven) {
    const QString pdf = path(QStringLiteral("offset.pdf"));
    // Label 2 only, moved 1.5 mm left and 0.5 mm down: its outline's top lies at 138.5 mm − 2 mm bleed.
    EXPECT_EQ(runPrintCommand({document_, QStringLiteral("--pdf"), pdf, QStringLiteral("--faces"), QStringLiteral("2"),
                               QStringLiteral("--offset"), QStringLiteral("-1.5,0.5"), QStringLiteral("--outlines")}),
              0);
    toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-singlefile"),
                                            QStringLiteral("-png"), pdf, path(QStringLiteral("offset"))});
    const QImage page(path(QStringLiteral("offset.png")));
    ASSERT_FALSE(page.isNull());
    int top = -1;
    // The first dark row between 1370 and 1399 at that column is the top of the outline.
    for (int y = 1370; y < 1400 && top < 0; ++y)
        if (qGray(page.pixel(700 - 15, y)) < 160) top = y;
    // Face 1's outline top 1380 moved 0.5 mm down gives 1385, give or take one pixel.
    EXPECT_NEAR(top, 1380 + 5, 1);
    // Label 1 was not printed: neither its barcode nor its outline.
    EXPECT_EQ(darkPixels(page, QRect(0, 0, 1400, 1350)), 0);
}

// Labels are counted from 1 on the command line, as on the sheets; 0 is refused with a message
// that says so, and --first 2 starts on the second label.
TEST_F(PrintCommand, CountsLabelsFromOne) {
    const QString pdf = path(QStringLiteral("first.pdf"));
    for (const char* option : {"--first", "--faces"}) {
        try {
            runPrintCommand({document_, QStringLiteral("--pdf"), pdf, QString::fromLatin1(option), QStringLiteral("0")});
            ADD_FAILURE() << option << " 0 was taken";
        } catch (const Exception& error) {
            // The message names the option given, --first or --faces.
            EXPECT_EQ(error.message(), QStringLiteral("オプション %1 のラベル番号は 1 から数えます").arg(QString::fromLatin1(option)));
        }
    }
    ASSERT_EQ(runPrintCommand({document_, QStringLiteral("--pdf"), pdf, QStringLiteral("--first"), QStringLiteral("2"),
                               QStringLiteral("--outlines")}),
              0);
    toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-singlefile"),
                                            QStringLiteral("-png"), pdf, path(QStringLiteral("first"))});
    const QImage page(path(QStringLiteral("first.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(darkPixels(page, QRect(0, 0, 1400, 1350)), 0);
    // --first 2 leaves the upper half blank and puts ink only in the lower half.
    EXPECT_GT(darkPixels(page, QRect(0, 1350, 1400, 1350)), 0);
}

// The JAN codes zbarimg reads on a page of the PDF, in reading order.
QStringList decodedCodes(const QString& pdf, int page, const QString& prefix) {
    // Only the given page is rendered, at 300 dpi, into prefix.png.
    toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QString::number(page),
                                            QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                                            QStringLiteral("-png"), pdf, prefix});
    QStringList codes = toolOutput(QStringLiteral("zbarimg"), {QStringLiteral("-q"), prefix + QStringLiteral(".png")})
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorted so the comparison does not depend on the order zbarimg reports codes in; since janOf
    // ascends with the record, this is also record order.
    std::sort(codes.begin(), codes.end());
    return codes;
}

// 250 records on a sheet of two faces: 125 sheets, the records in order, one per face.
TEST_F(PrintCommand, MergesEveryRecordOntoAFaceOfItsOwn) {
    const QString data = writeMergeData(250, QStringLiteral("records.csv"));
    const QString pdf = path(QStringLiteral("merge.pdf"));
    ASSERT_EQ(runPrintCommand({mergeDocument_, QStringLiteral("--pdf"), pdf, QStringLiteral("--merge"), data,
                               QStringLiteral("--header")}),
              0);
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {pdf});
    // Two records a sheet: 250 records need 125 pages.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+125\\n")))) << info.toStdString();
    const struct {
        int page, first;
    } pages[] = {{1, 1}, {63, 125}, {125, 249}};
    for (const auto& page : pages)
        EXPECT_EQ(decodedCodes(pdf, page.page, path(QStringLiteral("merge_p%1").arg(page.page))),
                  (QStringList{QStringLiteral("EAN-13:") + janOf(page.first), QStringLiteral("EAN-13:") + janOf(page.first + 1)}))
            << "page " << page.page;
}

// Records 4 to 8 with their copies (1, 2, 0, 1, 2: six faces) as one picture per sheet.
TEST_F(PrintCommand, ExportsOnePicturePerMergedSheet) {
    const QString data = writeMergeData(10, QStringLiteral("copies.csv"));
    const QString png = path(QStringLiteral("merged.png"));
    // Files left by an earlier run are removed so the existence checks below see only this run's
    // output.
    for (int page = 1; page <= 4; ++page) QFile::remove(path(QStringLiteral("merged-%1.png").arg(page, 3, 10, QLatin1Char('0'))));
    ASSERT_EQ(runExportPngCommand({mergeDocument_, png, QStringLiteral("--merge"), data, QStringLiteral("--header"),
                                   QStringLiteral("--records"), QStringLiteral("4-8"), QStringLiteral("--copies-column"),
                                   QStringLiteral("部数"), QStringLiteral("--background"), QStringLiteral("white")}),
              0);
    // Face by face in sheet order: record 6 asks for no copies, so it does not appear.
    const QString expected[] = {janOf(4), janOf(5), janOf(5), janOf(7), janOf(8), janOf(8)};
    for (int page = 1; page <= 3; ++page) {
        const QString file = path(QStringLiteral("merged-%1.png").arg(page, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(QFile::exists(file)) << page;
        const QString codes = toolOutput(QStringLiteral("zbarimg"), {QStringLiteral("-q"), file});
        // Page p is checked against the codes for its two faces, expected[2p − 2] and expected[2p
        // − 1].
        EXPECT_EQ(codes.count(QStringLiteral("EAN-13:") + expected[2 * page - 2]) +
                      codes.count(QStringLiteral("EAN-13:") + expected[2 * page - 1]),
                  2)
            << page << ": " << codes.toStdString();
    }
    // Six faces on two-face sheets make exactly three pictures; a fourth would mean an extra
    // sheet.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("merged-004.png"))));
}

// Sheets enough for every record on a printed face: faces before the first one are blank on
// the first sheet only, unselected faces take none.
TEST(MergeSheets, EveryRecordGetsAPrintedFace) {
    const struct {
        int faces, records, firstFace;
        std::vector<int> selected;
        int sheets;
    } cases[] = {
        {2, 250, 0, {}, 125}, {2, 251, 0, {}, 126}, {2, 0, 0, {}, 1},   {4, 3, 2, {}, 2},
        {4, 2, 2, {}, 1},     {4, 5, 0, {1, 3}, 3}, {4, 2, 2, {1, 3}, 2},
    };
    for (const auto& c : cases) {
        TPrintSpec spec;
        spec.firstFace = c.firstFace;
        spec.allFaces = c.selected.empty();
        for (const int face : c.selected) spec.selectFace(face);
        planMergeSheets(spec, c.faces, c.records, false);
        EXPECT_EQ(spec.copies, c.sheets) << c.faces << " faces, " << c.records << " records from " << c.firstFace;
        // Every planned merge counts only the selected faces.
        EXPECT_TRUE(spec.countSelectedOnly);
    }
    TPrintSpec given;
    given.copies = 3;
    // With the last argument true the copies already set stay as given.
    planMergeSheets(given, 2, 250, true);
    EXPECT_EQ(given.copies, 3) << "--copies decides";
}

TEST_F(PrintCommand, BadMergeArgumentsFailWithoutOutput) {
    const QString data = writeMergeData(3, QStringLiteral("three.csv"));
    const QString pdf = path(QStringLiteral("never_merged.pdf"));
    const QString merge = QStringLiteral("--merge");
    const QList<QStringList> cases = {
        {QStringLiteral("--header")},
        {QStringLiteral("--records"), QStringLiteral("1-2")},
        {merge, path(QStringLiteral("missing.csv"))},
        {merge, data, QStringLiteral("--header"), QStringLiteral("--records"), QStringLiteral("0-2")},
        {merge, data, QStringLiteral("--header"), QStringLiteral("--records"), QStringLiteral("2-4")},
        {merge, data, QStringLiteral("--header"), QStringLiteral("--records"), QStringLiteral("3-2")},
        {merge, data, QStringLiteral("--header"), QStringLiteral("--copies-column"), QStringLiteral("数")},
        {merge, data, QStringLiteral("--copies-column"), QStringLiteral("部数")},  // without a header the names are 項目n
        {merge, data, QStringLiteral("--copies-column"), QStringLiteral("項目1")},  // 名前1 is no number
    };
    for (const QStringList& options : cases) {
        QFile::remove(pdf);
        EXPECT_THROW(runPrintCommand(QStringList{mergeDocument_, QStringLiteral("--pdf"), pdf} + options), Exception)
            << options.join(u' ').toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << options.join(u' ').toStdString();
    }
}

TEST_F(PrintCommand, WithoutAnyPrinterSaysSo) {
    // An unreachable CUPS server, so no default printer can be found.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    try {
        runPrintCommand({document_});
        ADD_FAILURE() << "printed without a printer";
    } catch (const Exception& error) {
        // The expected text is the message the program's macro table gives for a missing default
        // printer.
        EXPECT_EQ(error.message(), ExpandMacros(QStringLiteral("$(SysMsgNotDefaultPrinter)")));
    }
    // Unset rather than restored, so any value it had before the test is gone afterwards.
    qunsetenv("CUPS_SERVER");
}

}  // namespace
}  // namespace poremi
