/*
 * Implements the print command and the printer listing. parsePrintOptions turns the arguments into
 * a PrintOptions, turning label numbers from 1-based into 0-based and recording which options were
 * given. runPrintCommand then opens the document and checks the faces against its paper. It also
 * prepares any merge data, resolves the printer queue and its stored adjustment, and prints
 * through a TPrintSite. The queue left empty after that step is what selects PDF output.
 */
#include "app/cli/commands.h"
#include "app/cli/merge_options.h"
#include "app/cli/print_document.h"
#include "base/error.h"
#include "core/app_frame.h"
#include "core/settings.h"
#include "document/model/label_data.h"
#include "merge/csv_db.h"
#include "merge/merge_run.h"
#include "paper/paper_info.h"
#include "print/cups_printers.h"
#include "print/print_job.h"
#include "print/print_site.h"
#include "print/printer_adjustment.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>

namespace poremi {
namespace {

constexpr int kMaxCopies = 99;
constexpr double kMaxOffsetMillimetres = 99.9;

// The *Given flags tell an option left out apart from one given with its default value, because
// later steps only override a value when its flag is set.
struct PrintOptions {
    QString document;
    QString printer;
    QString pdf;
    QString sheet;
    TPrintSpec spec;
    QList<int> faces;
    MergeOptions merge;
    bool copiesGiven = false;
    bool firstGiven = false;
    bool offsetGiven = false;
    bool calibration = false;
};

// Labels are numbered from 1, as the sheets and the print dialog number them.
int labelNumberOption(const QString& option, const QString& value) {
    // "0" is rejected with its own message before the range check, so a user counting from 0
    // learns why. Other out-of-range values get the general error from integerOption.
    if (value.trimmed() == QLatin1String("0"))
        throw Exception(QStringLiteral("オプション %1 のラベル番号は 1 から数えます").arg(option));
    return integerOption(option, value, 1, TPaperInfo::kMaxFaceCount);
}

PrintOptions parsePrintOptions(const QStringList& arguments) {
    PrintOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--printer")) {
            options.printer = optionValue(arguments, i);
        } else if (argument == QLatin1String("--pdf")) {
            options.pdf = optionValue(arguments, i);
        } else if (argument == QLatin1String("--copies")) {
            options.spec.copies = integerOption(argument, optionValue(arguments, i), 1, kMaxCopies);
            options.copiesGiven = true;
        } else if (argument == QLatin1String("--faces")) {
            const QStringList list = optionValue(arguments, i).split(QLatin1Char(','));
            // Each comma-separated entry becomes a 0-based index, so "1,3" gives 0 and 2. An empty
            // entry, as in "1,,3", fails the integer check.
            for (const QString& face : list) options.faces << labelNumberOption(argument, face) - 1;
        } else if (argument == QLatin1String("--first")) {
            options.spec.firstFace = labelNumberOption(argument, optionValue(arguments, i)) - 1;
            options.firstGiven = true;
        } else if (argument == QLatin1String("--offset")) {
            const QStringList xy = optionValue(arguments, i).split(QLatin1Char(','));
            // Exactly one comma is accepted. badOption throws, so the lines below only run on a
            // valid pair.
            if (xy.size() != 2) badOption(argument);
            options.offsetGiven = true;
            // millimetreOption returns tenths of a millimetre, so "1.5,-2" becomes the point (15,
            // -20).
            options.spec.offset = QPoint(millimetreOption(argument, xy[0], kMaxOffsetMillimetres),
                                         millimetreOption(argument, xy[1], kMaxOffsetMillimetres));
        } else if (argument == QLatin1String("--outlines")) {
            options.spec.printOutlines = true;
        } else if (argument == QLatin1String("--cut-lines")) {
            options.spec.printCutLines = true;
        } else if (argument == QLatin1String("--paper-images")) {
            options.spec.printPaperImages = true;
        } else if (argument == QLatin1String("--calibration")) {
            options.calibration = true;
        } else if (argument == QLatin1String("--sheet")) {
            options.sheet = optionValue(arguments, i);
        } else if (options.merge.take(arguments, i)) {
        } else if (options.document.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            options.document = argument;
        } else {
            throw Exception(QStringLiteral("オプション %1 は使えません").arg(argument));
        }
    }
    if (options.document.isEmpty()) throw Exception(QStringLiteral("印刷する文書を指定してください"));
    // Merge options are checked only after the whole list, since --merge may come after --header
    // or --records.
    options.merge.check();
    if (!options.printer.isEmpty() && !options.pdf.isEmpty())
        throw Exception(QStringLiteral("--printer と --pdf は同時に指定できません"));
    return options;
}

}  // namespace

int runPrintCommand(const QStringList& arguments) {
    PrintOptions options = parsePrintOptions(arguments);
    const auto data = openDocumentForPrint(options.document, options.sheet);
    const int faceCount = data->paper()->getFaceCount();
    TPrintSpec& spec = options.spec;
    // Face numbers can only be checked against the paper once the document is open, so these range
    // checks happen here and not during parsing.
    if (!options.faces.isEmpty()) {
        spec.allFaces = false;
        for (const int face : options.faces) {
            if (face >= faceCount) badOption(QStringLiteral("--faces"));
            spec.selectFace(face);
        }
    }
    if (options.firstGiven && spec.firstFace >= faceCount) badOption(QStringLiteral("--first"));
    TCsvDB db;
    // The record count handed to the planner is read from db after prepareMergeData has loaded and
    // filtered it.
    if (options.merge.given()) {
        prepareMergeData(options.merge, db);
        planMergeSheets(spec, faceCount, db.recordCount(), options.copiesGiven);
    }

    QString queue;
    // Used both for the missing default queue here and as the message handed to printToPrinter.
    const auto noDefaultPrinter = [] { return ExpandMacros(QStringLiteral("$(SysMsgNotDefaultPrinter)")); };
    if (options.pdf.isEmpty()) {
        queue = options.printer.isEmpty() ? defaultPrinterQueue() : options.printer;
        if (queue.isEmpty()) throw Exception(noDefaultPrinter());
        // What the user measured for this printer, unless the command gives the offset.
        const QPoint given = spec.offset;
        TAppFrame* frame = TAppFrame::instance();
        // Without a frame the settings key is empty, and the adjustment is read by queue name
        // alone.
        readPrinterAdjustment(frame ? frame->settingsKey() : QString(), queue).applyTo(spec);
        // Restores the value saved before applyTo, so --offset wins over the stored adjustment.
        // For PDF output no adjustment is read at all.
        if (options.offsetGiven) spec.offset = given;
    }

    TPrintSite site(*data, spec);
    site.setBanding(setting::read(setting::Banding));
    site.setCalibrationSheet(options.calibration);
    // The MergeRun is built and attached whether or not --merge was given. Without it, db stays
    // default-constructed.
    MergeRun merge(&db);
    merge.attachTo(site);
    const QString title =
        ExpandMacros(QStringLiteral("$(PrintTitleFormat)")).replace(QLatin1String("%s"), QFileInfo(options.document).completeBaseName());
    const bool done =
        queue.isEmpty() ? printToPdf(site, options.pdf, title) : printToPrinter(site, queue, title, noDefaultPrinter());
    // Failures of the merge pictures are reported even when printing failed. The exit code is then
    // 0 or 1.
    reportMergeFailures(merge);
    return done ? 0 : 1;
}

int runListPrintersCommand(const QStringList&) {
    QTextStream out(stdout);
    const std::vector<PrinterQueue> queues = printerQueues();
    if (queues.empty()) {
        out << QStringLiteral("プリンタが設定されていません\n");
        return 0;
    }
    // The default queue is marked with "* " and the others get two spaces, so the names line up.
    for (const PrinterQueue& queue : queues) out << (queue.isDefault ? "* " : "  ") << queue.name << '\n';
    return 0;
}

}  // namespace poremi
