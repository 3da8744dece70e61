// Writing and reading a component stream of 10,000 objects with a dozen properties each.

#include "document/stream/class_declaration.h"
#include "document/stream/class_registry.h"
#include "document/stream/component_stream.h"
#include "document/stream/name_tables.h"
#include "document/stream/string_list.h"

#include <QtCore/QBuffer>
#include <benchmark/benchmark.h>

namespace {

using namespace poremi;

// Builds a root component that owns 10,000 TBenchObject components, then times two things: writing
// the whole tree into an in-memory buffer with WriteComponentRes, and reading it back with
// ReadComponentRes. The stream reaches each object's values only through the getter and setter
// pairs that staticClassInfo binds to property names, in the order listed there. The read
// benchmark registers both classes before it reads. Both benchmarks report objects per second,
// megabytes per second and the stream's size.
constexpr int kObjects = 10000;

// The name list given to c.enumeration lists these enumerators in the same order.
enum class Align { alLeft, alCenter, alRight };

class TBenchObject : public TComponent {
    POREMI_PERSISTENT(TBenchObject)
public:
    // The fields are public so makeDesign can set them directly; the stream goes through the
    // accessors below.
    int left = 0, top = 0, width = 0, height = 0, angle = 0;
    qint64 color = color::clBlack;
    bool visible = true, locked = false;
    Align align = Align::alLeft;
    double ratio = 1.0;
    QString caption, fontName;
    // Owned by the object and published with a getter only, so the list object itself is never
    // replaced.
    std::unique_ptr<TStringList> lines = std::make_unique<TStringList>();

    int getLeft() const { return left; }
    void setLeft(int v) { left = v; }
    int getTop() const { return top; }
    void setTop(int v) { top = v; }
    int getWidth() const { return width; }
    void setWidth(int v) { width = v; }
    int getHeight() const { return height; }
    void setHeight(int v) { height = v; }
    int getAngle() const { return angle; }
    void setAngle(int v) { angle = v; }
    qint64 getColor() const { return color; }
    void setColor(qint64 v) { color = v; }
    bool getVisible() const { return visible; }
    void setVisible(bool v) { visible = v; }
    bool getLocked() const { return locked; }
    void setLocked(bool v) { locked = v; }
    Align getAlign() const { return align; }
    void setAlign(Align v) { align = v; }
    double getRatio() const { return ratio; }
    void setRatio(double v) { ratio = v; }
    const QString& getCaption() const { return caption; }
    void setCaption(const QString& v) { caption = v; }
    const QString& getFontName() const { return fontName; }
    void setFontName(const QString& v) { fontName = v; }
    TStringList* getLines() const { return lines.get(); }
};

// Built once, on the first call, as a function-local static; every later call returns the same
// record.
const ClassInfo& TBenchObject::staticClassInfo() {
    static const ClassInfo info = describeClass<TBenchObject, TComponent>("TBenchObject", [](auto& c) {
        using T = TBenchObject;
        c.integer("Left", &T::getLeft, &T::setLeft);
        c.integer("Top", &T::getTop, &T::setTop);
        c.integer("Width", &T::getWidth, &T::setWidth);
        c.integer("Height", &T::getHeight, &T::setHeight);
        // Only Angle, Color, Visible, Locked and Align declare a default value; the other
        // properties declare none.
        c.integer("Angle", &T::getAngle, &T::setAngle).defaultValue(0);
        c.integer("Color", &T::getColor, &T::setColor).defaultValue(color::clBlack).names(colorNames());
        c.boolean("Visible", &T::getVisible, &T::setVisible).defaultValue(true);
        c.boolean("Locked", &T::getLocked, &T::setLocked).defaultValue(false);
        c.enumeration("Align", &T::getAlign, &T::setAlign, {"alLeft", "alCenter", "alRight"}).defaultValue(Align::alLeft);
        c.floating("Ratio", &T::getRatio, &T::setRatio);
        c.string("Caption", &T::getCaption, &T::setCaption);
        c.string("FontName", &T::getFontName, &T::setFontName);
        c.object("Lines", &T::getLines);
    });
    return info;
}

class TBenchRoot : public TComponent {
    POREMI_PERSISTENT(TBenchRoot)
};

const ClassInfo& TBenchRoot::staticClassInfo() {
    static const ClassInfo info = describeClass<TBenchRoot, TComponent>("TBenchRoot");
    return info;
}

// Every object differs from its defaults in all twelve properties (Lines holds two lines).
std::unique_ptr<TBenchRoot> makeDesign() {
    auto root = std::make_unique<TBenchRoot>();
    root->setName(QStringLiteral("Design"));
    for (int i = 0; i < kObjects; ++i) {
        auto* o = new TBenchObject;
        // The root owns each object once it is inserted. Name and values are set after insertion.
        root->insertComponent(o);
        o->setName(QStringLiteral("Text%1").arg(i + 1));
        // Worked example, i = 1234: left 334, top 734, width 434, angle 154, the odd colour
        // branch, and visible because 1234 % 3 is 1.
        o->left = 100 + i % 1000;
        o->top = 200 + i % 700;
        o->width = 400 + i % 50;
        o->height = 120;
        o->angle = i % 360;
        o->color = i % 2 ? 0x0000FF : 0x123456;
        o->visible = i % 3 != 0;
        o->locked = true;
        o->align = Align::alCenter;
        o->ratio = 0.5 + i * 0.001;
        o->caption = QStringLiteral("曲名 %1").arg(i);
        o->fontName = QStringLiteral("IPAGothic");
        o->lines->setLines({QStringLiteral("アルバム"), QStringLiteral("Artist %1").arg(i)});
    }
    return root;
}

void registerBenchClasses() {
    RegisterClass<TBenchObject>();
    RegisterClass<TBenchRoot>();
}

void reportRates(benchmark::State& state, qsizetype bytes) {
    // Iteration-invariant rates are multiplied by the iteration count and divided by the time, so
    // objects/s is 10,000 × iterations / seconds.
    state.counters["objects/s"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["stream_MB"] = double(bytes) / 1e6;
}

void BM_WriteComponentStream(benchmark::State& state) {
    // The design is built outside the timed loop, so only the writing is measured; each iteration
    // writes into a fresh buffer.
    const std::unique_ptr<TBenchRoot> design = makeDesign();
    qsizetype bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteComponentRes(buffer, QStringLiteral("LabelData"), *design);
        bytes = buffer.size();
        // Keeps the written bytes from being optimised away.
        benchmark::DoNotOptimize(buffer.data().data());
    }
    reportRates(state, bytes);
}
BENCHMARK(BM_WriteComponentStream)->Unit(benchmark::kMillisecond);

void BM_ReadComponentStream(benchmark::State& state) {
    // Done before anything is read back, so the reader can build TBenchObject and TBenchRoot.
    registerBenchClasses();
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // Written once. The temporary design is destroyed at the end of this statement, so only the
    // bytes remain.
    WriteComponentRes(buffer, QStringLiteral("LabelData"), *makeDesign());
    for (auto _ : state) {
        // Rewinds the buffer so that each iteration reads the same stream from its start.
        buffer.seek(0);
        std::unique_ptr<TComponent> read = ReadComponentRes(buffer);
        // A read that yields fewer or more than 10,000 child components marks the run as failed.
        if (read->components().size() != std::size_t(kObjects)) state.SkipWithError("objects lost");
    }
    reportRates(state, buffer.size());
}
BENCHMARK(BM_ReadComponentStream)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
