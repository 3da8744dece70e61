/*
 * Delivers a print site's composed job. printToPdf composes into a PdfSheetFile and commits it
 * only when site.print reports completion. printToPrinter does the same into a PDF inside a fresh
 * temporary folder, then submits that file to the queue.
 */
#include "print/print_job.h"

#include "base/error.h"
#include "document/model/label_data.h"
#include "print/cups_printers.h"
#include "print/pdf_sheet_file.h"
#include "print/print_site.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

namespace poremi {
namespace {

const TPaperInfo& paperOf(const TPrintSite& site) { return *site.document().paper(); }

}  // namespace

bool printToPdf(TPrintSite& site, const QString& fileName, const QString& title) {
    PdfSheetFile file(fileName, paperOf(site), title);
    if (!site.print(file)) return false;
    file.commit();
    return true;
}

bool printToPrinter(TPrintSite& site, const QString& printer, const QString& title, const QString& noDefaultPrinter) {
    const QString queue = printer.isEmpty() ? defaultPrinterQueue() : printer;
    if (queue.isEmpty()) throw Exception(noDefaultPrinter);
    // The folder and job.pdf in it are removed when this object leaves scope, on return or on an
    // exception.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/poremi-print-XXXXXX"));
    if (!folder.isValid()) throw Exception(QStringLiteral("「%1」を作成できません").arg(folder.path()));
    const QString pdf = folder.filePath(QStringLiteral("job.pdf"));
    if (!printToPdf(site, pdf, title)) return false;
    submitPdf(queue, pdf, title, paperOf(site));
    return true;
}

}  // namespace poremi
