// Merge printing of 250 and 1,000 records onto a two-disc A4 sheet (a merged text, picture and
// JAN code on each disc) to PDF with `poremi --print --merge`, next to `glabels-3-batch -i`
// printing a gLabels document of the same sheet and objects (Debian package glabels). Prints
// each side's wall time and peak memory, the time ratio and how memory grows with the records.
// Run from the Release build: the poremi executable is found beside the bench folder.

#include "document/model/document_model_classes.h"
#include "document/model/label_data.h"
#include "document/model/object_list.h"
#include "objects/insertion_objects.h"
#include "objects/jan_code.h"
#include "objects/object_classes.h"
#include "paper/paper_info.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <algorithm>
#include <fcntl.h>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// The process environment, handed unchanged to every spawned program, so the XDG variables set in
// main reach the children.
extern char** environ;

namespace {

using namespace poremi;

// One measured run: wall seconds, peak resident memory in megabytes, and whether the program
// started and exited with status 0. A program that cannot be spawned leaves all three at their
// defaults, including ok = false.
struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

// Runs a program to its end; its wall time and peak resident memory.
Run measure(const QStringList& command) {
    // posix_spawnp needs a null-terminated array of char pointers. The QByteArrays in bytes own
    // that storage, and bytes is filled completely before argv points into it, so no later
    // push_back moves them. They must stay alive until the spawn call.
    std::vector<QByteArray> bytes;
    for (const QString& part : command) bytes.push_back(part.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& part : bytes) argv.push_back(part.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output and error both go to /dev/null, so its messages neither mix with
    // the table nor cost terminal time.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The clock starts before the spawn, so process start-up counts in the wall time.
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    Run run;
    // posix_spawnp searches PATH when argv[0] has no slash, which is how the bare name
    // glabels-3-batch is found; a path with a slash is used as given.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        // wait4 blocks until the child ends and fills usage with that child's figures alone.
        // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives megabytes: 204800 becomes
        // 200.0.
        wait4(pid, &status, 0, &usage);
        clock_gettime(CLOCK_MONOTONIC, &end);
        run.seconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
        run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
        // A child killed by a signal, or one exiting non-zero, is marked failed, but its time and
        // memory are still recorded.
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Runs the command the given number of times and returns the run with the median wall time; with
// times = 3 the sorted runs are indexed at 3 / 2 = 1, the middle one. Its memory belongs to that
// same run, not to a median of memories, and ok is cleared if any run failed.
Run medianOf(const QStringList& command, int times) {
    std::vector<Run> runs;
    for (int i = 0; i < times; ++i) runs.push_back(measure(command));
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    Run median = runs[runs.size() / 2];
    for (const Run& run : runs) median.ok = median.ok && run.ok;
    return median;
}

// Builds a 13-digit code: the fixed seven digits, the record number zero-padded to five, then the
// check digit of those twelve. Record 7 gives 490123400007 followed by its check digit.
QString janOf(int record) {
    const QString digits = QStringLiteral("4901234%1").arg(record, 5, 10, QLatin1Char('0'));
    return digits + QString::number(checkDigit(digits));
}

// Stops the benchmark at once if the file cannot be opened or not every byte is written.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
}

// Avery L6043: two discs of 117.4 mm on A4, 46 mm from the left, 21.8 mm from the top, 137 mm apart.
void writePoremiDocument(const QString& path) {
    // Lengths are in tenths of a millimetre: 2100 × 2970 is A4, 1174 is the 117.4 mm disc, and 460
    // and 218 are the 46 mm and 21.8 mm offsets.
    TMatrixPaperInfo paper;
    paper.setPaperName(QStringLiteral("A4 CD 2面"));
    paper.setPhysicalSize(2100, 2970);
    paper.setFaceCountX(1);
    paper.setFaceCountY(2);
    paper.setFaceWidth(1174);
    paper.setFaceHeight(1174);
    paper.setLeftOffset(460);
    paper.setTopOffset(218);
    // The space below each face is the 137 mm pitch less the face height, 1370 - 1174 = 196, so
    // the second disc starts 137 mm below the first.
    paper.setBottomMargin(1370 - 1174);
    paper.setFaceShape(fsDoughnut);
    TLabelData data(nullptr);
    data.setPaper(paper);
    TLOInsText text;
    // These rectangles match the millimetre positions in the gLabels document, so both programs
    // draw the same layout: text from 237 to 937 is x = 23.7 mm, w = 70 mm.
    text.setRect({237, 850, 937, 950});
    TLOInsImage image;
    image.setRect({437, 960, 737, 1100});
    // The image and the bar code take their content from insertion fields 1 and 2; the text sets
    // none here.
    image.setInsertionField(1);
    TLOInsBarCode code;
    code.setRect({287, 150, 887, 350});
    code.setInsertionField(2);
    TDOList list;
    // The list holds pointers to these stack objects. It is saved for face 0 and again for face 1
    // before the objects go out of scope, so both discs carry the same three objects.
    for (TDrawObject* object : std::initializer_list<TDrawObject*>{&text, &image, &code}) list.add(object);
    data.saveLabelObjects(0, list);
    data.saveLabelObjects(1, list);
    data.saveToFile(path);
}

// Builds the gLabels document: one disc template with two discs down an A4 sheet, and the same
// three objects. The radius of 58.7 mm is half of the 117.4 mm face. The field names name, picture
// and jan match the CSV header, and %1 becomes the CSV path.
QByteArray glabelsDocument(const QString& data) {
    return QStringLiteral(R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Avery" part="L6043" size="A4" description="CD/DVD labels">
    <Meta category="media"/>
    <Label-cd id="0" radius="58.7mm" hole="20.6mm" waste="3.175mm">
      <Markup-margin size="3mm"/>
      <Layout nx="1" ny="2" x0="46mm" y0="21.8mm" dx="123.75mm" dy="137mm"/>
    </Label-cd>
  </Template>
  <Objects id="0" rotate="False">
    <Object-text x="23.7mm" y="85mm" w="70mm" h="10mm" justify="Center" valign="Top" auto_shrink="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="Sans" font_size="14" font_weight="Regular" font_italic="False" color="0x000000ff" line_spacing="1"><Field name="name"/></Span>
    </Object-text>
    <Object-image x="43.7mm" y="96mm" w="30mm" h="14mm" field="picture" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-barcode x="28.7mm" y="15mm" w="60mm" h="20mm" backend="gnu-barcode" style="EAN-13" text="True" checksum="True" color="0x000000ff" field="jan" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="%1"/>
</Glabels-document>
)")
        .arg(data)
        .toUtf8();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerDocumentModelClasses();
    registerObjectClasses();
    // The poremi binary is looked for at ../app/poremi, relative to this benchmark's own
    // directory.
    const QString poremi = QCoreApplication::applicationDirPath() + QStringLiteral("/../app/poremi");
    if (!QFile::exists(poremi)) {
        std::fprintf(stderr, "build the poremi target beside the benchmarks first\n");
        return 1;
    }
    // findExecutable searches PATH, the same lookup that posix_spawnp later makes for the bare
    // command name.
    if (QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch")).isEmpty()) {
        std::fprintf(stderr, "glabels-3-batch is missing: install the Debian package glabels\n");
        return 1;
    }
    QTemporaryDir folder;
    // The program's settings and databases of these runs stay in the temporary folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    const QString document = folder.filePath(QStringLiteral("merge.lbx"));
    writePoremiDocument(document);
    // Every record names this one 40 × 20 black file in its picture column.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const QString pictureFile = folder.filePath(QStringLiteral("picture.png"));
    picture.save(pictureFile);

    std::printf("%8s %6s %12s %12s %8s %12s %12s\n", "records", "pages", "poremi s", "glabels s", "ratio", "poremi MB",
                "glabels MB");
    double poremiMemoryAt250 = 0;
    // The 250-record pass runs before the 1,000-record pass, because it stores the memory figure
    // that the second pass divides by.
    for (const int records : {250, 1000}) {
        const QString data = folder.filePath(QStringLiteral("records-%1.csv").arg(records));
        QByteArray bytes = "name,picture,jan\n";
        // Writes the header line, then one line per record. Record 3, for example, gives "Name 3,"
        // followed by the picture path and janOf(3).
        for (int n = 1; n <= records; ++n)
            bytes += QStringLiteral("Name %1,%2,%3\n").arg(n).arg(pictureFile, janOf(n)).toUtf8();
        writeFile(data, bytes);
        const QString labels = folder.filePath(QStringLiteral("merge-%1.glabels").arg(records));
        writeFile(labels, glabelsDocument(data));
        // Each program runs three times and the median run is kept. Both write their PDF into the
        // temporary folder.
        const Run ours = medianOf({poremi, QStringLiteral("--print"), document, QStringLiteral("--pdf"),
                                   folder.filePath(QStringLiteral("poremi.pdf")), QStringLiteral("--merge"), data,
                                   QStringLiteral("--header")},
                                  3);
        const Run theirs = medianOf({QStringLiteral("glabels-3-batch"), QStringLiteral("-o"),
                                     folder.filePath(QStringLiteral("glabels.pdf")), QStringLiteral("-i"), data, labels},
                                    3);
        if (!ours.ok || !theirs.ok) std::fprintf(stderr, "a run failed (poremi %d, glabels %d)\n", ours.ok, theirs.ok);
        // Pages are records / 2 because each sheet holds two discs. The ratio is poremi's time
        // over glabels-3-batch's, so a value below 1 means poremi finished first.
        std::printf("%8d %6d %12.2f %12.2f %8.2f %12.1f %12.1f\n", records, records / 2, ours.seconds, theirs.seconds,
                    ours.seconds / theirs.seconds, ours.peakMegabytes, theirs.peakMegabytes);
        if (records == 250)
            poremiMemoryAt250 = ours.peakMegabytes;
        else
            std::printf("poremi memory at 1,000 records / at 250: %.2f\n", ours.peakMegabytes / poremiMemoryAt250);
    }
    return 0;
}
