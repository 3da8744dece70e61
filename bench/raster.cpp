// Raster benchmarks: each of ours next to the nearest Qt equivalent on the same input, with
// the ratio of process CPU times (Qt scales and draws on worker threads) printed at the end
// (ours / Qt; below 1 means ours is faster).

#include "bench/cpu_time_table.h"
#include "render/geometry/scaler.h"
#include "render/raster/blur.h"
#include "render/raster/fill_color.h"
#include "render/raster/gradient.h"
#include "render/raster/memory_canvas.h"
#include "render/raster/pixel_layout.h"
#include "render/raster/resample.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsBlurEffect>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsScene>
#include <benchmark/benchmark.h>

using namespace poremi;

namespace {

// Builds a 4000 × 3000 patterned picture once. The loop writes 3 bytes per pixel, so it relies on
// createWorkBitmap giving a 24-bit layout.
QImage photo()
{
    static const QImage image = [] {
        QImage p = createWorkBitmap(4000, 3000);
        for (int y = 0; y < p.height(); ++y) {
            uchar* row = p.scanLine(y);
            for (int x = 0; x < p.width(); ++x) {
                row[3 * x] = uchar((x * 7 + y * 3) & 0xFF);
                row[3 * x + 1] = uchar((x ^ y) & 0xFF);
                row[3 * x + 2] = uchar((x * y) >> 8);
            }
        }
        return p;
    }();
    return image;
}

// The four gradient colours shared by the master image and the 600 dpi disc.
const QList<TColor> stops{0x0000FF, 0x00FFFF, 0xFF0000, 0x00FF00};

QImage master()
{
    // Built once, this gradient master is the small source that both enlargement benchmarks scale
    // up.
    static const QImage image = gradientMasterImage(stops, 30, GradationKind::rgkCircleToCenter);
    return image;
}

void Ours_CubicShrinkPhotoTo200(benchmark::State& state)
{
    const QImage source = photo();
    for (auto _ : state) {
        // The destination is allocated inside the loop, as QImage::scaled allocates its result, so
        // both sides pay for it. The 200 × 150 target keeps the photo's 4:3 shape.
        QImage destination = createWorkBitmap(200, 150);
        resampleBitmap(destination, source, ResampleMode::Cubic);
        benchmark::DoNotOptimize(destination.constBits());
    }
}

void Qt_CubicShrinkPhotoTo200(benchmark::State& state)
{
    const QImage source = photo();
    for (auto _ : state) {
        QImage destination = source.scaled(200, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(destination.constBits());
    }
}

void Ours_LinearEnlargeMasterTo4000(benchmark::State& state)
{
    const QImage source = master();
    for (auto _ : state) {
        QImage destination = createWorkBitmap(4000, 4000);
        resampleBitmap(destination, source, ResampleMode::Linear);
        benchmark::DoNotOptimize(destination.constBits());
    }
}

void Qt_LinearEnlargeMasterTo4000(benchmark::State& state)
{
    const QImage source = master();
    for (auto _ : state) {
        QImage destination = source.scaled(4000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(destination.constBits());
    }
}

QImage blurInput()
{
    // copy returns an independent image of the top-left 2000 × 2000, separate from the static
    // photo.
    return photo().copy(0, 0, 2000, 2000);
}

void Ours_Blur2000Radius10(benchmark::State& state)
{
    const QImage input = blurInput();
    for (auto _ : state) {
        // detach makes a private copy each iteration, so the in-place blur never changes input;
        // that copy is part of the timed work.
        QImage image = input;
        image.detach();
        blurBitmap(image, image.rect(), 10, 10);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Qt has no public image blur; the graphics-effect blur is the nearest one.
void Qt_Blur2000Radius10(benchmark::State& state)
{
    const QPixmap pixmap = QPixmap::fromImage(blurInput());
    for (auto _ : state) {
        // The scene, item and effect are rebuilt every iteration. The item takes ownership of the
        // effect and the scene owns the item, so all three go at the end of the iteration.
        QGraphicsScene scene;
        auto* item = scene.addPixmap(pixmap);
        auto* effect = new QGraphicsBlurEffect;
        effect->setBlurRadius(10);
        effect->setBlurHints(QGraphicsBlurEffect::QualityHint);
        item->setGraphicsEffect(effect);
        QImage out(2000, 2000, QImage::Format_RGB32);
        QPainter painter(&out);
        // Source and target rectangles are both 2000 × 2000, so the scene is rendered one to one
        // into out.
        scene.render(&painter, QRectF(0, 0, 2000, 2000), QRectF(0, 0, 2000, 2000));
        painter.end();
        benchmark::DoNotOptimize(out.constBits());
    }
}

// A 120 mm disc printed at 600 dpi: 2835 × 2835 device pixels, 1200 × 1200 document units.
constexpr int printDpi = 600;
constexpr int discUnits = 1200;
// In integer arithmetic, 1200 × 600 / 254 = 720000 / 254 = 2834, so the bitmap is 2834 pixels
// square.
constexpr int discPixels = discUnits * printDpi / 254;

void Ours_GradientDiscAt600Dpi(benchmark::State& state)
{
    TColorSpec spec;
    spec.setKind(TColorSpecKind::cskGradation);
    spec.setGradKind(GradationKind::rgkCircleToCenter);
    spec.gradColors().setColors(stops);
    QImage target = createWorkBitmap(discPixels, discPixels);
    TMemoryCanvas canvas(printDpi);
    const PrintTargetMark mark(&target);
    for (auto _ : state) {
        // The bitmap is selected and released in every iteration, so painter set-up is timed along
        // with the gradient. The scaler takes document units of 254 per inch, so the disc and the
        // paint rectangle are given as 1200 units.
        canvas.selectBitmap(&target);
        QPainter& painter = canvas.painter();
        TScaler scaler;
        scaler.setUnitDpi(254);
        scaler.prepareCanvas(painter);
        QPainterPath disc;
        disc.addEllipse(QRectF(0, 0, discUnits, discUnits));
        painter.setClipPath(disc);
        spec.paint(painter, QRect(0, 0, discUnits, discUnits));
        canvas.release();
        benchmark::DoNotOptimize(target.constBits());
    }
}

void Qt_GradientDiscAt600Dpi(benchmark::State& state)
{
    QImage target = createWorkBitmap(discPixels, discPixels);
    for (auto _ : state) {
        // The Qt side builds a master each iteration, scales it to the disc size in device pixels
        // and draws it under the same elliptical clip.
        const QImage big = gradientMasterImage(stops, 0, GradationKind::rgkCircleToCenter)
                               .scaled(discPixels, discPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&target);
        QPainterPath disc;
        disc.addEllipse(QRectF(0, 0, discPixels, discPixels));
        painter.setClipPath(disc);
        painter.drawImage(0, 0, big);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

}  // namespace

// Each "/ours" name is paired with the "/Qt" name of the same test, and the table built in main
// uses these pairs for the closing ratios.
BENCHMARK(Ours_CubicShrinkPhotoTo200)->Name("CubicShrinkPhotoTo200/ours")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Qt_CubicShrinkPhotoTo200)->Name("CubicShrinkPhotoTo200/Qt")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Ours_LinearEnlargeMasterTo4000)->Name("LinearEnlargeMasterTo4000/ours")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Qt_LinearEnlargeMasterTo4000)->Name("LinearEnlargeMasterTo4000/Qt")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Ours_Blur2000Radius10)->Name("Blur2000Radius10/ours")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Qt_Blur2000Radius10)->Name("Blur2000Radius10/Qt")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Ours_GradientDiscAt600Dpi)->Name("GradientDiscAt600Dpi/ours")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Qt_GradientDiscAt600Dpi)->Name("GradientDiscAt600Dpi/Qt")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication is used rather than QGuiApplication because the blur benchmark uses
    // QGraphicsScene and QGraphicsBlurEffect from Qt Widgets.
    QApplication app(argc, argv);
    poremi::bench::CpuTimeTable table({"ours", "Qt"}, "Qt");
    return poremi::bench::runWithTable(argc, argv, table);
}
