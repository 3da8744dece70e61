/*
 * Renders a label document to PNG from the command line. Arguments give the document, the output
 * name, the sheet, the resolution, the background, whether paper images are drawn, and merge
 * options. The document is then printed through a TPrintSite onto a SheetImage. Without merging,
 * one picture is saved to the output. With merging, a SheetImageSeries takes each sheet, the
 * record count decides how many sheets there are, and merge failures are reported afterwards on
 * stderr.
 */
#include "app/cli/commands.h"
#include "app/cli/merge_options.h"
#include "app/cli/print_document.h"
#include "base/error.h"
#include "document/model/label_data.h"
#include "merge/csv_db.h"
#include "merge/merge_run.h"
#include "paper/paper_info.h"
#include "print/print_site.h"
#include "print/sheet_image.h"

namespace poremi {

namespace {
// Upper bound for --dpi; the lower bound is 1.
constexpr int kMaxDpi = 2400;
}  // namespace

int runExportPngCommand(const QStringList& arguments) {
    QString document, output, sheet;
    int dpi = SheetImage::kDefaultResolution;
    bool white = false;
    TPrintSpec spec;
    MergeOptions merge;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--dpi")) {
            dpi = integerOption(argument, optionValue(arguments, i), 1, kMaxDpi);
        } else if (argument == QLatin1String("--sheet")) {
            sheet = optionValue(arguments, i);
        } else if (argument == QLatin1String("--paper-images")) {
            spec.printPaperImages = true;
        } else if (argument == QLatin1String("--background")) {
            const QString value = optionValue(arguments, i);
            // Only "white" and "transparent" are accepted; any other value goes to badOption.
            if (value != QLatin1String("white") && value != QLatin1String("transparent")) badOption(argument);
            white = value == QLatin1String("white");
        } else if (merge.take(arguments, i)) {
        } else if (!argument.startsWith(QLatin1String("--")) && document.isEmpty()) {
            document = argument;
        } else if (!argument.startsWith(QLatin1String("--")) && output.isEmpty()) {
            output = argument;
        } else {
            throw Exception(QStringLiteral("オプション %1 は使えません").arg(argument));
        }
    }
    if (document.isEmpty() || output.isEmpty()) throw Exception(QStringLiteral("文書と出力ファイルを指定してください"));
    // Runs after every argument is read, since it rejects --header, --records and --copies-column
    // without --merge.
    merge.check();
    const auto data = openDocumentForPrint(document, sheet);
    TCsvDB db;
    if (merge.given()) {
        prepareMergeData(merge, db);
        // The sheet count is planned from the faces and the records before anything is printed;
        // copies are not taken from a column here.
        planMergeSheets(spec, data->paper()->getFaceCount(), db.recordCount(), false);
    }
    MergeRun run(&db);
    // Shared by both outputs; the MergeRun is attached even without --merge, with the db left
    // unloaded.
    const auto print = [&](SheetImage& image) {
        TPrintSite site(*data, spec);
        // The picture is already a bitmap: objects draw straight onto it.
        site.setBanding(TPrintSite::DrawDirect);
        run.attachTo(site);
        site.print(image);
    };
    if (merge.given()) {
        // One picture per sheet.
        SheetImageSeries images(*data->paper(), dpi, white, output);
        print(images);
        images.finishSeries();
    } else {
        SheetImage image(*data->paper(), dpi, white);
        print(image);
        image.savePng(output);
    }
    // Failures are reported after the output is written, and the exit code stays 0.
    reportMergeFailures(run);
    return 0;
}

}  // namespace poremi
