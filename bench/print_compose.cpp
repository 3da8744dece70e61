// Composing a job of 100 copies of a two-face CD sheet (text, a gradient and a picture on
// each face) into a PDF file, through face bitmaps and directly, against Qt's own PDF writer
// drawing the same content without composition. Prints pages per second and, at the end,
// the peak memory of the process (VmHWM).

#include "document/model/document_model_classes.h"
#include "document/model/label_data.h"
#include "document/model/object_list.h"
#include "document/model/rect_base.h"
#include "document/stream/class_declaration.h"
#include "document/stream/class_registry.h"
#include "paper/paper_classes.h"
#include "paper/paper_info.h"
#include "print/pdf_sheet_file.h"
#include "print/print_job.h"
#include "print/print_site.h"
#include "render/text/point_based_font.h"
#include "render/text/simple_text.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QLinearGradient>
#include <QtGui/QPdfWriter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace {

using namespace poremi;

constexpr int kCopies = 100;

// Pages per second measured by each benchmark, for the ratios printed at the end.
std::map<std::string, double> pagesPerSecond;

// Computes pages per second as copies times iterations over elapsed milliseconds. The elapsed time
// is clamped to at least 1 ms so the division is never by zero: 2 iterations of 100 copies in 4000
// ms give 50.0. The timer starts just before the benchmark loop, so document set-up is outside it.
void note(const char* name, const QElapsedTimer& timer, benchmark::State& state) {
    pagesPerSecond[name] = double(kCopies) * double(state.iterations()) * 1000.0 / std::max<qint64>(timer.elapsed(), 1);
}

// A label's content: a gradient over the face, a photograph and two lines of text.
class TBenchLabel : public TLORectBase {
    POREMI_PERSISTENT(TBenchLabel)
public:
    using TLORectBase::TLORectBase;
    // Resizing keeps the top-left corner and takes the new width and height from there.
    void setExtent(int width, int height) override { setRect({left(), top(), left() + width, top() + height}); }
    // Outlines draw nothing for this object, even though the print spec turns them on.
    void strokeOutline(QPainter&) override {}
    static void paintLabel(QPainter& painter, const QRectF& area);

protected:
    // Painting goes through the static paintLabel, which is what lets the QPdfWriter benchmark
    // draw the same content with no object at all.
    void paint(QPainter& painter) override { paintLabel(painter, rect().toQRectF()); }
};

// Describes the class under the name TBenchLabel, with TLORectBase as its base. The description is
// built once, on the first call.
const ClassInfo& TBenchLabel::staticClassInfo() {
    static const ClassInfo info = describeClass<TBenchLabel, TLORectBase>("TBenchLabel");
    return info;
}

// Builds a 600 × 400 picture once from a linear congruential generator seeded with 1, so the
// pixels are the same on every run.
const QImage& photograph() {
    static const QImage image = [] {
        QImage made(600, 400, QImage::Format_RGB32);
        quint32 state = 1;
        for (int y = 0; y < made.height(); ++y)
            for (int x = 0; x < made.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                made.setPixel(x, y, qRgb((x + int(state >> 28)) & 0xFF, (y * 2) & 0xFF, int(state >> 24)));
            }
        return made;
    }();
    return image;
}

// The area is in document units. The picture is drawn 200 right and 300 down at its 600 × 400
// size. The text fills the band from 800 below the top to 150 above the bottom, inset 150 on each
// side.
void TBenchLabel::paintLabel(QPainter& painter, const QRectF& area) {
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, QColor(30, 60, 200));
    gradient.setColorAt(1, QColor(250, 220, 40));
    painter.fillRect(area, gradient);
    painter.drawImage(QRectF(area.left() + 200, area.top() + 300, 600, 400), photograph());
    TPointBasedFont font;
    font.setName(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setSize(24);
    TSimpleText text;
    text.setFont(font);
    text.setText({QStringLiteral("ぽれみ ベスト・アルバム"), QStringLiteral("2026年12月10日")});
    text.draw(painter, TRect{int(area.left()) + 150, int(area.top()) + 800, int(area.right()) - 150, int(area.bottom()) - 150});
}

// The composed job and the QPdfWriter benchmark both use this sheet: two 1200 × 1200 doughnut
// faces stacked on A4 in tenths of a millimetre, with a bottom margin of 170 and a face margin of
// 20.
void setUpCdSheet(TMatrixPaperInfo& paper) {
    paper.setPaperName(QStringLiteral("A4 CD 2面"));
    paper.setPhysicalSize(2100, 2970);
    paper.setFaceCountX(1);
    paper.setFaceCountY(2);
    paper.setFaceWidth(1200);
    paper.setFaceHeight(1200);
    paper.setLeftOffset(450);
    paper.setTopOffset(200);
    paper.setBottomMargin(170);
    paper.setFaceShape(fsDoughnut);
    paper.setFaceMargin(20);
}

// Class registration comes before any object is saved. Each face gets its own 1240 × 1240 label,
// larger than the 1200 face, and it is saved before it is destroyed at the end of the loop body.
std::unique_ptr<TLabelData> benchDocument() {
    registerDocumentModelClasses();
    registerPaperClasses();
    RegisterClass<TBenchLabel>();
    auto data = std::make_unique<TLabelData>(nullptr);
    TMatrixPaperInfo paper;
    setUpCdSheet(paper);
    data->setPaper(paper);
    for (int face = 0; face < 2; ++face) {
        TBenchLabel label;
        label.setRect({0, 0, 1240, 1240});
        TDOList list;
        list.add(&label);
        data->saveLabelObjects(face, list);
    }
    return data;
}

// Each iteration builds a new print site from the same document and prints all 100 copies to the
// same PDF path. banding is either FaceBitmap or DrawDirect.
void composeJob(benchmark::State& state, int banding) {
    const auto data = benchDocument();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("job.pdf"));
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        TPrintSpec spec;
        spec.copies = kCopies;
        spec.printOutlines = true;
        TPrintSite site(*data, spec);
        site.setBanding(banding);
        // A failed print marks the benchmark as errored instead of ending the program.
        if (!printToPdf(site, pdf, QStringLiteral("bench"))) state.SkipWithError("aborted");
    }
    // kIsRate divides the page count by the measured time, giving pages per second. MB is the size
    // of the last PDF written.
    state.counters["pages/s"] = benchmark::Counter(double(kCopies) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["MB"] = double(QFile(pdf).size()) / 1e6;
    // Any banding other than DrawDirect is recorded under "bitmaps".
    note(banding == TPrintSite::DrawDirect ? "direct" : "bitmaps", timer, state);
}

void BM_ComposeFaceBitmaps(benchmark::State& state) { composeJob(state, TPrintSite::FaceBitmap); }
// Only two iterations run, each of 100 pages, timed by the wall clock.
BENCHMARK(BM_ComposeFaceBitmaps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_ComposeDirect(benchmark::State& state) { composeJob(state, TPrintSite::DrawDirect); }
BENCHMARK(BM_ComposeDirect)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The same content drawn straight with QPdfWriter: clipped faces, no documents, no objects.
void BM_QtPdfWriterAlone(benchmark::State& state) {
    TMatrixPaperInfo paper;
    setUpCdSheet(paper);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("qt.pdf"));
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        QPdfWriter writer(pdf);
        writer.setResolution(PdfSheetFile::kDefaultResolution);
        writer.setPageLayout(QPageLayout(pageSizeOfPaper(paper), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        // Scales the painter from tenths of a millimetre to device pixels at 254 units per inch,
        // so both sides get the same geometry from the same paper.
        painter.scale(PdfSheetFile::kDefaultResolution / 254.0, PdfSheetFile::kDefaultResolution / 254.0);
        for (int copy = 0; copy < kCopies; ++copy) {
            // A new page starts before every copy except the first, so 100 copies give 100 pages.
            if (copy > 0) writer.newPage();
            for (int face = 0; face < 2; ++face) {
                const TFaceInfo info = paper.getFaceInfo(face);
                // save and restore bracket each face, so one face's clip path does not carry over
                // to the next.
                painter.save();
                painter.setClipPath(info.clipPath(true));
                TBenchLabel::paintLabel(painter, info.outerRect().toQRectF());
                painter.restore();
            }
        }
    }
    state.counters["pages/s"] = benchmark::Counter(double(kCopies) * state.iterations(), benchmark::Counter::kIsRate);
    note("qt", timer, state);
}
BENCHMARK(BM_QtPdfWriterAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Returns the VmHWM line, the peak resident memory of this process, from /proc/self/status. rfind
// at position 0 tests that the line starts with the key. Without that file or that line, it
// returns the "unknown" text.
std::string peakMemory() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return line;
    return "VmHWM: unknown";
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double qt = pagesPerSecond["qt"];
    // Ratios are printed only when the Qt benchmark ran with a positive rate. A composed benchmark
    // left out by a filter is skipped.
    if (qt > 0) {
        for (const char* name : {"bitmaps", "direct"})
            if (pagesPerSecond.count(name))
                std::printf("%s: %.1f pages/s, %.2f × QPdfWriter alone (%.1f pages/s)\n", name, pagesPerSecond[name],
                            pagesPerSecond[name] / qt, qt);
    }
    std::printf("peak memory %s\n", peakMemory().c_str());
    return 0;
}
