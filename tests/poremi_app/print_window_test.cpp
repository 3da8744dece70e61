// Printing from the main window as a user does it: the dialog, the PDF file question, the
// progress window with its abort question, the print time the date objects show, and the
// printer setup with the status bar.

#include "app/module/class_registration.h"
#include "app/screens/print_from_window.h"
#include "base/datetime.h"
#include "base/user_interface.h"
#include "document/model/owned_object_list.h"
#include "merge/csv_db.h"
#include "objects/insertion_objects.h"
#include "objects/date_object.h"
#include "paper/paper_info.h"
#include "print/dialog/print_dialog.h"
#include "print/dialog/print_progress_window.h"
#include "tests/poremi_app/window_fixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <functional>

namespace poremi {
namespace {

// Runs `step` on the first visible widget of type T once one appears while the window works.
template <class T>
void whenShown(std::function<void(T&)> step) {
    // A zero-interval timer checks on every turn of the event loop, so the step can run inside
    // whatever loop the print command spins while its window is open; call this before the action
    // that shows the widget, since nothing is found until then.
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* shown = qobject_cast<T*>(widget);
            if (shown && shown->isVisible()) {
                // The timer stops before the step runs because the step may show another window
                // and spin a loop of its own, where a live timer would fire again; deleteLater
                // defers deleting the sender until this slot has returned.
                poll->stop();
                poll->deleteLater();
                step(*shown);
                return;
            }
        }
    });
    poll->start();
}

// Matching is on the exact text, mnemonic marker included; a miss records a gtest failure and
// returns null, so the failure is reported before the caller touches the result.
template <class T>
T* control(QWidget& parent, const QString& text) {
    for (T* child : parent.findChildren<T*>())
        if (child->text() == text) return child;
    ADD_FAILURE() << "no control " << text.toStdString();
    return nullptr;
}

// Chooses the PDF destination, marks outlines and starts the job.
void startPdfJob(PrintDialog& dialog) {
    // findChild takes the dialog's first combo box, the destination list; the PDF entry is picked
    // by its label, not by position, so the printers listed before it do not matter.
    auto* destination = dialog.findChild<QComboBox*>();
    destination->setCurrentIndex(destination->findText(PrintDialog::pdfDestination()));
    control<QCheckBox>(dialog, QStringLiteral("ラベル枠線を印刷(&F)"))->setChecked(true);
    control<QPushButton>(dialog, QStringLiteral("印刷開始"))->click();
}

// The page of a PDF at 254 dpi, one pixel a sheet unit (pdftoppm).
QImage rasterize(const QString& pdf) {
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), pdf, prefix});
    // An empty image stands for every failure (no pdftoppm, no finish within 60 s, non-zero exit),
    // which callers test with isNull; -singlefile makes the output exactly prefix.png.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
    return QImage(prefix + QStringLiteral(".png"));
}

// The columns x-1, x and x+1 on row y are checked, so an outline shifted one pixel by rounding
// still counts; a gray value below 128 is dark, and pixels outside the page are skipped.
bool darkNear(const QImage& page, int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
        if (page.valid(x + dx, y) && qGray(page.pixel(x + dx, y)) < 128) return true;
    return false;
}

class PrintWindowTest : public test::WindowTest {
protected:
    // The printer hooks go in before startWith so the window uses them from the start; printers
    // starts empty, and setups collects each name the setup hook is given.
    void SetUp() override {
        WindowTest::SetUp();
        registerAllClasses();
        window->printing().setPrinterList([this] { return printers; });
        window->printing().setPrinterSetup([this](const QString& printer) { setups << printer; });
        window->startWith(QString());
        pdf = document(QStringLiteral("sheet.pdf"));
    }

    // A date on face 0 that follows the print time (designs lie relative to their face).
    void putPrintDate() {
        auto* date = new TLODate;
        date->setFormat(QStringLiteral("yyyy/mm/dd hh:nn"));
        date->setUpdateFlag(dufPrint);
        date->setRect({100, 100, 900, 300});
        OwnedObjectList owned;
        owned.list().add(date);
        window->document().saveLabelObjects(0, owned.list());
    }
    // Reads face 0 back from the document and returns the last date object's value, or -1 when
    // there is none.
    double printDateShown() {
        OwnedObjectList owned;
        window->document().loadLabelObjects(0, owned.list());
        double shown = -1;
        for (TDrawObject* object : owned.items())
            if (auto* date = dynamic_cast<TLODate*>(object)) shown = date->date();
        return shown;
    }

    QStringList printers;
    QStringList setups;
    QString pdf;
};

// A last print time of 1000.5 sits far in the past, so any new value proves the job stored a time;
// before is one second early to allow for rounding to whole seconds.
TEST_F(PrintWindowTest, PrintsTheDocumentToTheChosenPdfFileAndNotesThePrintTime) {
    putPrintDate();
    window->document().setLastPrint(1000.5);
    const double before = toDateTimeValue(QDateTime::currentDateTime().addSecs(-1));
    // The file answer is queued before the print starts, and whenShown is armed before trigger,
    // because both are needed while the command runs.
    ui.answerFile(pdf);
    whenShown<PrintDialog>(startPdfJob);
    ASSERT_TRUE(window->action(QStringLiteral("actPrint"))->isEnabled());
    window->action(QStringLiteral("actPrint"))->trigger();

    // Exactly one save question, offering the document's name with a pdf extension and asking
    // before overwriting.
    ASSERT_EQ(ui.fileQuestions().size(), 1);
    const FileQuestion& asked = ui.fileQuestions().first();
    EXPECT_EQ(asked.kind, FileQuestion::Kind::Save);
    EXPECT_EQ(asked.defaultExtension, QStringLiteral("pdf"));
    EXPECT_EQ(asked.fileName, QStringLiteral("新規作成.pdf"));
    EXPECT_TRUE(asked.overwritePrompt);
    // On failure the joined texts show whatever message the job raised instead.
    EXPECT_TRUE(ui.questions().isEmpty()) << ui.texts().join(QLatin1Char('\n')).toStdString();

    // The job's time is the document's print time, and the print date shows it.
    const double printed = window->document().lastPrint();
    // The stored time must fall within one second either side of the job.
    EXPECT_GE(printed, before);
    EXPECT_LE(printed, toDateTimeValue(QDateTime::currentDateTime().addSecs(1)));
    // Exact equality: the date object carries the same number that lastPrint returns.
    EXPECT_EQ(printDateShown(), printed);

    const QImage page = rasterize(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm could not read " << pdf.toStdString();
    page.save(test::outputFolder() + QStringLiteral("/print_window_page.png"));
    const TPaperInfo& paper = *window->document().paper();
    ASSERT_FALSE(paper.landscape());
    // With one pixel per sheet unit, the page size equals the paper's size in units, give or take
    // 2 pixels of rounding.
    EXPECT_NEAR(page.width(), paper.physicalWidth(), 2);
    EXPECT_NEAR(page.height(), paper.physicalHeight(), 2);
    // The outline of every face lies on its outer rectangle; inside the face stays white.
    for (int face = 0; face < paper.getFaceCount(); ++face) {
        SCOPED_TRACE(face);
        const TRect outer = paper.getFaceOuterRect(face);
        // The vertical middle of each face's left and right edges is sampled; 30 units (3 mm)
        // inside the left edge must be light, so the outline is a line and not a fill.
        const int middle = (outer.top + outer.bottom) / 2;
        EXPECT_TRUE(darkNear(page, outer.left, middle));
        EXPECT_TRUE(darkNear(page, outer.right, middle));
        EXPECT_FALSE(darkNear(page, outer.left + 30, middle));
    }
}

// The merge print takes the records the list dialog chose, each as often as its copies say,
// and leaves the list's view as it was.
TEST_F(PrintWindowTest, AMergePrintTakesTheChosenRecordsWithTheirCopies) {
    // The same barcode sits on both faces; in the CSV the second column is the copy count, 1, 1,
    // 0, 1.
    TLabelData& document = window->document();
    ASSERT_EQ(document.paper()->getFaceCount(), 2);
    auto* code = new TLOInsBarCode;
    code->setRect({350, 800, 850, 1000});
    OwnedObjectList owned;
    owned.list().add(code);
    for (int face = 0; face < 2; ++face) document.saveLabelObjects(face, owned.list());
    TCsvDB data;
    data.loadBytes("4901234000018,1\r\n4901234000025,1\r\n4901234000032,0\r\n4901234000049,1\r\n", {});
    const QList<int> view = data.viewRows();

    ui.answerFile(pdf);
    whenShown<PrintDialog>(startPdfJob);
    // Going by the expected codes, the selection takes records 2 to 4; record 3 has no copies,
    // leaving two labels for the two faces.
    ASSERT_TRUE(window->printing().print(document, QStringLiteral("merge"), &data, MergeSelection{1, 3, 1}));
    // Printing must leave the list's view rows as they were, neither reordered nor filtered.
    EXPECT_EQ(data.viewRows(), view);

    const QImage page = rasterize(pdf);
    ASSERT_FALSE(page.isNull());
    const QString picture = test::outputFolder() + QStringLiteral("/print_window_merge.png");
    page.save(picture);
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), picture});
    ASSERT_TRUE(zbar.waitForFinished(60000));
    // zbarimg -q prints one TYPE:data line per code; the lines are sorted because the order found
    // on the page is not tested.
    QStringList codes = QString::fromLatin1(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"EAN-13:4901234000025", "EAN-13:4901234000049"})) << "records 2 to 4, the third none";
}

// The PDF already holds the text earlier, and OK is queued as the answer to the abort question.
TEST_F(PrintWindowTest, AnAbortedJobLeavesTheEarlierFileAndPrintTime) {
    putPrintDate();
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    window->document().setLastPrint(1000.5);
    ui.answerFile(pdf);
    ui.answer(mrOk);
    whenShown<PrintDialog>([](PrintDialog& dialog) {
        // Closing the progress window asks; OK aborts the job at its next test.
        whenShown<PrintProgressWindow>([](PrintProgressWindow& progress) { progress.close(); });
        startPdfJob(dialog);
    });
    EXPECT_FALSE(window->print());

    EXPECT_TRUE(ui.texts().contains(QStringLiteral("印刷を中断しますか？"))) << ui.texts().join(QLatin1Char('\n')).toStdString();
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    // Only sheet.pdf is in the folder, so the aborted job left no other file behind.
    EXPECT_EQ(QDir(root + QStringLiteral("/documents")).entryList(QDir::Files), QStringList{QStringLiteral("sheet.pdf")});
    EXPECT_EQ(window->document().lastPrint(), 1000.5);
    EXPECT_EQ(printDateShown(), 1000.5);
}

// Two ways out: rejecting the dialog asks no file question at all, while cancelling the file
// question asks it once; neither writes the PDF or changes the time.
TEST_F(PrintWindowTest, CancellingTheDialogOrTheFileQuestionPrintsNothing) {
    window->document().setLastPrint(1000.5);
    whenShown<PrintDialog>([](PrintDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(window->print());
    EXPECT_TRUE(ui.fileQuestions().isEmpty());

    ui.cancelFile();
    whenShown<PrintDialog>(startPdfJob);
    EXPECT_FALSE(window->print());
    EXPECT_EQ(ui.fileQuestions().size(), 1);

    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(window->document().lastPrint(), 1000.5);
}

TEST_F(PrintWindowTest, ThePrintDialogOffersThePrintersAndPdfAndHandsOnTheSetup) {
    printers = {QStringLiteral("Office"), QStringLiteral("Lab")};
    QStringList offered;
    whenShown<PrintDialog>([&offered](PrintDialog& dialog) {
        auto* destination = dialog.findChild<QComboBox*>();
        for (int i = 0; i < destination->count(); ++i) offered << destination->itemText(i);
        // The printers come first and the PDF entry last, so index 1 is Lab and index 2 is the
        // PDF; the setup hook gets Lab, then an empty name for the PDF.
        destination->setCurrentIndex(1);
        control<QPushButton>(dialog, QStringLiteral("プリンタ設定"))->click();
        destination->setCurrentIndex(2);
        control<QPushButton>(dialog, QStringLiteral("プリンタ設定"))->click();
        dialog.reject();
    });
    window->print();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Office"), QStringLiteral("Lab"), QStringLiteral("PDFファイル")}));
    EXPECT_EQ(setups, (QStringList{QStringLiteral("Lab"), QString()}));
}

// No status label exists at first; a setup while the printer list is empty creates it with the
// warning, and a setup after a printer appears hides it without asking anything.
TEST_F(PrintWindowTest, TheStatusBarFollowsWhetherAPrinterIsSetUp) {
    // A printer was there at start; the setup removes it, then another one is added.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("PrinterStatus")), nullptr);
    window->action(QStringLiteral("actPrinterSetup"))->trigger();
    EXPECT_EQ(setups, QStringList{QString()});
    auto* status = window->findChild<QLabel*>(QStringLiteral("PrinterStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isHidden());
    EXPECT_EQ(status->text(), QStringLiteral("通常使うプリンタがセットされていません"));

    printers = {QStringLiteral("Office")};
    window->printerSetup();
    EXPECT_TRUE(status->isHidden());
    EXPECT_TRUE(ui.questions().isEmpty());
}

}  // namespace
}  // namespace poremi
