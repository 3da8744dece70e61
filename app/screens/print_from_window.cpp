/*
 * Drives printing from the main window: listing CUPS queues, opening printer setup, and running
 * one print through dialog, optional PDF file question, progress window and job. print needs a
 * paper and shows PrintDialog with the remembered state_. It passes a PDF file name to runJob only
 * for the PDF destination. runJob stamps the print time, narrows the merge data to the printed
 * rows and runs the job to a queue or PDF. Afterwards it restores the view and, when nothing was
 * delivered, the earlier time. Exception and std::exception failures are shown as messages.
 */
#include "app/screens/print_from_window.h"

#include "print/print_paper_images.h"
#include "base/datetime.h"
#include "base/error.h"
#include "base/format.h"
#include "base/user_interface.h"
#include "core/app_frame.h"
#include "core/settings.h"
#include "document/model/label_data.h"
#include "merge/csv_db.h"
#include "merge/merge_run.h"
#include "paper/database/extra_paper_info.h"
#include "paper/paper_info.h"
#include "print/cups_printers.h"
#include "print/dialog/print_progress_window.h"
#include "print/print_job.h"
#include "print/print_site.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace poremi {
namespace {

const QString kPdfTitle = QStringLiteral("PDFファイルに印刷");
const QString kPdfFilter = QStringLiteral("PDFファイル (*.pdf)|*.pdf");

}  // namespace

QStringList printerQueueNames() {
    QStringList names;
    for (const PrinterQueue& queue : printerQueues()) {
        // The default queue goes first; the others keep the order printerQueues gives.
        if (queue.isDefault)
            names.prepend(queue.name);
        else
            names.append(queue.name);
    }
    return names;
}

void openPrinterSetup(const QString& printer) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("system-config-printer"));
    // The desktop tool ends the call only when it is found and starts; otherwise the local CUPS
    // web page opens.
    if (!tool.isEmpty() && QProcess::startDetached(tool, {})) return;
    const QString page = printer.isEmpty() ? QStringLiteral("http://localhost:631/printers/")
                                           : QStringLiteral("http://localhost:631/printers/") + QUrl::toPercentEncoding(printer);
    QDesktopServices::openUrl(QUrl(page));
}

WindowPrinting::WindowPrinting(TAppFrame& frame, QWidget* parent)
    : frame_(frame), parent_(parent), printerList_(printerQueueNames), printerSetup_(openPrinterSetup) {}

void WindowPrinting::tell(const QString& text) const {
    userInterface().messageBox(frame_.expandMacros(QStringLiteral("$(AppName)")), text, {MessageButton::Ok}, 0, 0);
}

bool WindowPrinting::print(TLabelData& document, const QString& name, TCsvDB* mergeData, const MergeSelection& printed) {
    const TPaperInfo* paper = document.paper();
    // Without a paper nothing is asked and the document is left untouched.
    if (!paper) return false;
    const bool paperImages = PrintPaperImages::anyFace(document.imagePaperInfo(), *paper);
    PrintDialog dialog(*paper, printers(), paperImages, state_, frame_.settingsKey(), parent_);
    // The dialog is the connection's context, so the request handler goes away with the dialog.
    QObject::connect(&dialog, &PrintDialog::printerSetupRequested, &dialog,
                     [this](const QString& printer) {
                         // The PDF entry is no queue: the setup then shows them all.
                         showPrinterSetup(printer == PrintDialog::pdfDestination() ? QString() : printer);
                     });
    // A cancelled dialog returns before any file question or change to the document.
    if (dialog.exec() != QDialog::Accepted) return false;

    QString pdfFile;
    if (dialog.destination() == PrintDialog::pdfDestination()) {
        pdfFile = askPdfFile(name);
        // Cancelling the file question cancels the print too.
        if (pdfFile.isEmpty()) return false;
    }
    const QString title = format(frame_.expandMacros(QStringLiteral("$(PrintTitleFormat)")), {name});
    return runJob(document, dialog, pdfFile, title, mergeData, printed);
}

QString WindowPrinting::askPdfFile(const QString& name) const {
    FileQuestion question;
    question.kind = FileQuestion::Kind::Save;
    question.title = kPdfTitle;
    question.filter = kPdfFilter;
    question.defaultExtension = QStringLiteral("pdf");
    // completeBaseName drops only the last suffix: "shelf.v2.lbl" is suggested as "shelf.v2.pdf".
    question.fileName = QFileInfo(name).completeBaseName() + QStringLiteral(".pdf");
    question.overwritePrompt = true;
    const auto answer = userInterface().askFileName(question);
    return answer ? answer->fileName : QString();
}

bool WindowPrinting::runJob(TLabelData& document, const PrintDialog& dialog, const QString& pdfFile,
                            const QString& title, TCsvDB* mergeData, const MergeSelection& printed) {
    const bool calibration = dialog.calibrationRequested();
    // The earlier time is kept so a job that is not delivered can put it back.
    const double earlierPrint = document.lastPrint();
    // The date objects that follow the print time show this job's time.
    if (!calibration) document.setLastPrint(toDateTimeValue(QDateTime::currentDateTime()));

    bool delivered = false;
    MergeRun merge(mergeData);
    // The job takes the printed records; the list shows the whole view again afterwards.
    const QList<int> shownView = mergeData ? mergeData->viewRows() : QList<int>();
    // The guard restores the shown rows on every exit from runJob, including exceptions not caught
    // below.
    const auto restoreView = qScopeGuard([&] {
        if (mergeData) mergeData->setViewRows(shownView);
    });
    try {
        // Only loaded merge data is narrowed to the selected rows.
        if (mergeData && mergeData->loaded()) mergeData->setViewRows(selectedMergeRows(*mergeData, printed));
        const TPrintSpec spec = dialog.spec();
        TPrintSite site(document, spec);
        merge.attachTo(site);
        site.setBanding(setting::read(setting::Banding));
        site.setCalibrationSheet(calibration);
        PrintProgressWindow progress(site, parent_);
        progress.setModal(true);
        progress.show();
        // The site calls this during the job so the progress window keeps painting and answering
        // events.
        site.processMessages = [] { QCoreApplication::processEvents(); };
        try {
            delivered = pdfFile.isEmpty()
                            ? printToPrinter(site, dialog.destination(), title,
                                             frame_.expandMacros(QStringLiteral("$(SysMsgNotDefaultPrinter)")))
                            : printToPdf(site, pdfFile, title);
        } catch (...) {
            // The progress window is finished on the failing path too, and the rethrow lets the
            // outer handlers report the error.
            progress.finish();
            throw;
        }
        progress.finish();
    } catch (const Exception& error) {
        tell(error.message());
    } catch (const std::exception& error) {
        tell(QString::fromUtf8(error.what()));
    }
    // A cancelled, aborted or failed job puts the earlier time back, so date objects show the
    // previous print.
    if (!delivered) document.setLastPrint(earlierPrint);
    // Merge failures are told after the job, whether it was delivered or not.
    if (!merge.failureMessage().isEmpty()) tell(merge.failureMessage());
    return delivered;
}

}  // namespace poremi
