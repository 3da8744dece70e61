// Frames of a move drag on a draw site with 200 objects, at 100 % and 400 %: one pointer move
// and the repaint it causes, against the same scene in a QGraphicsView. Frames per second are
// 1000 / (ms per run).
// Then a realistic 120 mm disc label of 200 objects of the real classes, scrolled to its middle:
// the move ghost of one text, the repaint of the visible part from the site's cached layer, and
// the repaint with every object rendered anew, each against a QGraphicsView whose items paint
// the same objects through their off-screen paint.

#include "bench/cpu_time_table.h"
#include "document/model/document_model_classes.h"
#include "document/model/editor_context.h"
#include "document/model/rect_base.h"
#include "document/stream/class_declaration.h"
#include "edit/draw_site.h"
#include "edit/ghost.h"
#include "edit/rect_ghost_designer.h"
#include "objects/jan_object.h"
#include "objects/object_classes.h"
#include "objects/picture_image.h"
#include "objects/shape_circle.h"
#include "objects/shape_rect.h"
#include "objects/text_object.h"
#include "render/distortion/preset_source.h"
#include "render/raster/graphic.h"
#include "render/text/font_library.h"
#include "render/text/point_based_font.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace poremi {

// A plain rectangle object for the grid drag benchmarks. setExtent keeps the top-left corner and
// sets the size: left 136, top 130 with setExtent(50, 90) gives {136, 130, 186, 220}.
class BenchBox : public TLORectBase {
    POREMI_PERSISTENT(BenchBox)
public:
    using TLORectBase::TLORectBase;
    void setExtent(int width, int height) override { setRect({left(), top(), left() + width, top() + height}); }
    void strokeOutline(QPainter& painter) override { painter.drawRect(rect().toQRectF()); }

protected:
    void paint(QPainter& painter) override {
        painter.fillRect(rect().toQRectF(), QColor(70, 130, 180));
        painter.setPen(QPen(Qt::black, 3));
        painter.drawRect(rect().toQRectF());
    }
};

// Built once, on the first call; it records BenchBox under TLORectBase.
const ClassInfo& BenchBox::staticClassInfo() {
    static const ClassInfo info = describeClass<BenchBox, TLORectBase>("BenchBox");
    return info;
}

}  // namespace poremi

namespace {

using namespace poremi;

// 20 × 10 = 200 boxes in the grid.
constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr QSize kView(800, 800);

// Each box is 50 × 90 units, placed on a 58 × 110 pitch from (20, 20). Box 22 is column 2, row 1,
// so {136, 130, 186, 220}. The last box, 199, ends at (1172, 1100), inside the 1200-unit site.
TRect boxAt(int i) {
    const int x = 20 + (i % kColumns) * 58;
    const int y = 20 + (i / kColumns) * 110;
    return {x, y, x + 50, y + 90};
}

// Counts the paints a widget receives, so that a run that paints nothing shows.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returns false, so the event still reaches the widget and it paints as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A move event carries no changed button but does carry the held buttons. Press and release name
// the left button as the changed one. Callers pass Qt::NoButton as held on release, because
// nothing stays pressed.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint pixel, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(pixel), QPointF(widget->mapToGlobal(pixel)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
    QApplication::sendEvent(widget, &event);
}

template <int scale>
void siteMoveDrag(benchmark::State& state) {
    EditorContext editor;
    registerSiteDesigners(editor.designers());
    QScrollArea area;
    auto* site = new TDrawSite(editor);
    // 254 units per inch makes one unit a tenth of a millimetre.
    site->scaler().setUnitDpi(254);
    site->setLogSize(1200, 1200);
    site->scaler().setScale(scale);
    for (int i = 0; i < kColumns * kRows; ++i) {
        auto* box = new BenchBox(site);
        box->setRect(boxAt(i));
        site->addDrawObject(*box);
    }
    area.setWidget(site);
    area.resize(kView);
    area.show();
    QApplication::processEvents();
    // rectCenter of box 22 is (161, 175), so the press lands on that box and the moves below drag
    // it.
    const QPoint from = site->logToPixel(rectCenter(boxAt(22)));
    sendMouse(site, QEvent::MouseButtonPress, from, Qt::LeftButton);
    PaintCounter counter;
    // Installed after the first show and after the press, so only paints caused by the moves are
    // counted.
    site->installEventFilter(&counter);
    int step = 0;
    for (auto _ : state) {
        ++step;
        // The offsets cycle inside a 40-pixel square: step 5 gives (5, 15) and step 40 gives (0,
        // 0). The x offset changes by one on every step, so no two consecutive moves match.
        sendMouse(site, QEvent::MouseMove, from + QPoint(step % 40, (step * 3) % 40), Qt::LeftButton);
        // Delivers the repaint that the move scheduled, so each iteration's time includes it.
        QApplication::processEvents();
    }
    sendMouse(site, QEvent::MouseButtonRelease, from, Qt::NoButton);
    // The ratio of paint events to moves; 0 would mean the moves repainted nothing.
    state.counters["paints/frame"] = double(counter.paints) / double(state.iterations());
}

template <int scale>
void graphicsViewMoveDrag(benchmark::State& state) {
    QGraphicsScene scene(0, 0, 1200, 1200);
    std::vector<QGraphicsRectItem*> items;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const TRect r = boxAt(i);
        auto* item = scene.addRect(0, 0, 50, 90, QPen(Qt::black, 3), QColor(70, 130, 180));
        item->setPos(r.left, r.top);
        items.push_back(item);
    }
    QGraphicsView view(&scene);
    // 96 pixels per inch over 254 units per inch, times the scale: about 0.378 pixel per unit at
    // 100 and 1.512 at 400.
    const double pixelsPerUnit = 96.0 / 254 * scale / 100;
    view.setTransform(QTransform::fromScale(pixelsPerUnit, pixelsPerUnit));
    view.resize(kView);
    view.show();
    view.horizontalScrollBar()->setValue(0);  // the top-left part, as the site shows it
    view.verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    QGraphicsRectItem* moved = items[22];
    const QPointF from = moved->pos();
    int step = 0;
    for (auto _ : state) {
        ++step;
        // The pixel offset is divided back into scene units, so the item moves by the same pixel
        // offsets as the site's pointer. Step 5 at scale 100 gives (5, 15) / 0.378 ≈ (13.2, 39.7)
        // units.
        moved->setPos(from + QPointF(step % 40, (step * 3) % 40) / pixelsPerUnit);
        QApplication::processEvents();
    }
    state.counters["paints/frame"] = double(counter.paints) / double(state.iterations());
}

}  // namespace

BENCHMARK(siteMoveDrag<100>)->Name("MoveDrag100/site")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(graphicsViewMoveDrag<100>)->Name("MoveDrag100/QGraphicsView")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(siteMoveDrag<400>)->Name("MoveDrag400/site")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(graphicsViewMoveDrag<400>)->Name("MoveDrag400/QGraphicsView")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The realistic label.

namespace {

using namespace poremi;

constexpr int kLabelSide = 1200;  // a 120 mm disc label in document units
constexpr int kTrackColumns = 9;
constexpr int kTrackRows = 20;
// makeLabel adds 20 objects before the tracks: the disc, the background, 10 shapes, 4 pictures,
// the title, 2 arcs and the JAN symbol.
constexpr int kFirstTrack = 20;  // the objects below the track list
constexpr int kLabelObjects = kFirstTrack + kTrackColumns * kTrackRows;
// 94 is column 4, row 10, so trackPlace gives {550, 600, 646, 642}, next to the label's middle at
// 600.
constexpr int kMovedTrack = 10 * kTrackColumns + 4;  // a track text near the label's middle
// Only the x resolution feeds pixelsPerUnit.
constexpr DeviceResolution kScreen{96, 96};

// Only the IPA Gothic faces under the shipped Windows-name mapping (where the build puts it
// beside the program), so that the texts do not depend on the machine's other fonts.
bool pinLabelFonts(const QTemporaryDir& folder) {
    // Looked up relative to the program's own folder, not the working directory.
    const QString mapping = QCoreApplication::applicationDirPath() + QStringLiteral("/../app/Data/Fonts/poremi-fonts.conf");
    const QString faces = folder.filePath(QStringLiteral("faces.conf"));
    QFile file(faces);
    // Fails if the temporary folder could not be made, the mapping file is absent, or the faces
    // file cannot be written.
    if (!folder.isValid() || !QFileInfo::exists(mapping) || !file.open(QIODevice::WriteOnly)) return false;
    // The written configuration lists a single font folder and keeps fontconfig's cache inside the
    // temporary folder.
    file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>"
               "<dir>/usr/share/fonts/opentype/ipafont-gothic</dir><cachedir>" +
               folder.filePath(QStringLiteral("cache")).toUtf8() + "</cachedir></fontconfig>\n");
    file.close();
    FontConfiguration configuration;
    // With system fonts off, the library is configured only from these two files.
    configuration.systemFonts = false;
    configuration.files << faces << mapping;
    FontLibrary::configure(configuration);
    // Success means the face that labelFont's texts take can be used.
    return FontLibrary::instance().isUsable(QStringLiteral("ＭＳ Ｐゴシック"));
}

// SolidFill and GradientFill build a TColorSpec through its setters, so makeLabel can pass a fill
// in one expression.
struct SolidFill : TColorSpec {
    explicit SolidFill(TColor color) { setColor(color); }
};

struct GradientFill : TColorSpec {
    GradientFill(GradationKind shape, const QList<TColor>& colors, int angle) {
        setKind(TColorSpecKind::cskGradation);
        setGradKind(shape);
        setGradAngle(angle);
        gradColors().setColors(colors);
    }
};

// The shipped upward arch, the distortion titles take most.
const TCoonsDistortion& archDistortion() {
    // Parsed once, on the first call. The static vector keeps the returned reference valid for the
    // rest of the run, and front() takes the one preset in the text.
    static const std::vector<DistortionPreset> presets = parseDistortionPresets(QStringLiteral(
        "[{5F6A60C2-1065-4EC5-81ED-6262EDBBC29D}] arch\n"
        "top    0,0.35  ~0.25,0.1025  ~0.5,0  ~0.75,0.1025  1,0.35\n"
        "right  1,0.35  1,1\n"
        "bottom 0,1  ~0.25,0.7525  ~0.5,0.65  ~0.75,0.7525  1,1\n"
        "left   0,0.35  0,1\n"));
    return presets.front().distortion;
}

// A photo-like JPEG: smooth colour fields with fine detail.
std::unique_ptr<TGraphic> photo(QSize size, int seed) {
    QImage pixels(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb((x * 255 / size.width() + seed) % 256, y * 255 / size.height(),
                          int(128 + 100 * std::sin((x + 2 * y + seed) / 23.0)));
    }
    // Encoded at JPEG quality 85.
    return EncodedGraphic::jpegFromImage(pixels, 85);
}

TPointBasedFont labelFont(int points, bool bold = false) {
    TPointBasedFont font;  // ＭＳ Ｐゴシック, as new texts take
    font.setSize(points);
    if (bold) font.setStyle(fsBold);
    return font;
}

void outlineAndShadow(TLOText& text, int outlineWidth) {
    text.setOutline(true);
    text.setOutlineWidth(outlineWidth);
    text.setOutlineColor(SolidFill(0xFFFFFF));
    text.setShadow(8);
    text.setShadowColor(SolidFill(0x808080));
}

// A grid of 9 columns × 20 rows, on a 100 × 45 pitch from (150, 150), each text 96 × 42. The last
// track, 179, is column 8, row 19: {950, 1005, 1046, 1047}.
TRect trackPlace(int track) {
    const int x = 150 + (track % kTrackColumns) * 100;
    const int y = 150 + (track / kTrackColumns) * 45;
    return {x, y, x + 96, y + 42};
}

template <class T>
T& addNew(std::vector<std::unique_ptr<TDrawObject>>& objects) {
    // The vector owns the object. The returned reference stays valid as the vector grows, because
    // it points at the heap object and not at a slot in the vector.
    auto made = std::make_unique<T>();
    T& object = *made;
    objects.push_back(std::move(made));
    return object;
}

// Back to front: a gradient disc, a blended photo over it, gradient shapes, turned and blended
// pictures, a distorted title, two texts on arcs along the rim, a JAN symbol, and on top a
// track list of outlined, shadowed texts.
std::vector<std::unique_ptr<TDrawObject>> makeLabel() {
    // The push order is the back-to-front order, and LabelView's item indices follow it.
    std::vector<std::unique_ptr<TDrawObject>> objects;

    auto& disc = addNew<TLOCircle>(objects);
    disc.setRect({0, 0, kLabelSide, kLabelSide});
    disc.setFrameWidth(6);
    disc.setFrameColor(SolidFill(0x303030));
    disc.setFillColor(GradientFill(GradationKind::rgkCircleToRim, {0xF8F0FF, 0xC08040, 0x402010}, 270));
    disc.setFillInside(true);

    auto& background = addNew<TLOImage>(objects);
    background.imageData().picture().setGraphic(photo({1000, 1000}, 0));
    background.setRect({100, 100, kLabelSide - 100, kLabelSide - 100});
    background.setBlendRatio(70);

    constexpr std::array kGradients{GradationKind::rgkSimple,       GradationKind::rgkBoxToRim,
                                    GradationKind::rgkBoxToCenter,  GradationKind::rgkCircleToRim,
                                    GradationKind::rgkCircleToCenter, GradationKind::rgkConeClockwise,
                                    GradationKind::rgkConeCounterClockwise};
    for (int k = 0; k < 10; ++k) {
        const int x = 120 + (k % 5) * 200;
        const int y = k < 5 ? 420 : 760;
        // Both branches of the conditional must have one type, hence the cast. Even k makes
        // rectangles and odd k circles; k 0–4 sit at y 420 and k 5–9 at y 760.
        TLORect& shape = k % 2 == 0 ? addNew<TLORect>(objects) : static_cast<TLORect&>(addNew<TLOCircle>(objects));
        shape.setRect({x, y, x + 160, y + 120});
        // Round corners for k 0, 4 and 8. Blend 80 for k 0, 3, 6 and 9. The seven gradient kinds
        // cycle, so k 7 uses rgkSimple again.
        shape.setRoundRect(k % 4 == 0);
        shape.setAngle(k * 7);
        shape.setFrameWidth(8);
        shape.setFrameColor(SolidFill(0x602020));
        shape.setFillColor(GradientFill(kGradients[std::size_t(k) % kGradients.size()], {0xFFFFFF, 0xC06030 + k, 0x402010}, k * 36));
        shape.setFillInside(true);
        shape.setBlendRatio(k % 3 == 0 ? 80 : 100);
    }

    struct Picture {
        TRect place;
        int angle;
        int blendRatio;
    };
    for (const Picture& p : {Picture{{160, 240, 400, 420}, 0, 50}, Picture{{700, 240, 940, 420}, 12, 60},
                             Picture{{300, 880, 540, 1060}, 352, 70}, Picture{{760, 820, 1000, 1000}, 20, 80}}) {
        auto& picture = addNew<TLOImage>(objects);
        // The blend ratio also seeds the photo, so each of the four pictures has different
        // colours.
        picture.imageData().picture().setGraphic(photo({640, 480}, p.blendRatio));
        picture.setRect(p.place);
        picture.setAngle(p.angle);
        picture.setBlendRatio(p.blendRatio);
    }

    auto& title = addNew<TLOText>(objects);
    title.setRect({200, 160, 1000, 400});
    title.setFont(labelFont(48, true));
    title.setText({QStringLiteral("夏のライブ 2024")});
    title.setTextColor(SolidFill(0x2040E0));
    outlineAndShadow(title, 8);
    title.setCoonsDistortion(archDistortion());

    struct Arc {
        TRect place;
        int bulge;
        QString line;
    };
    for (const Arc& a : {Arc{{150, 200, 1050, 280}, 160, QStringLiteral("POREMI RECORDS ・ LIVE COLLECTION")},
                         Arc{{150, 920, 1050, 1000}, -160, QStringLiteral("© 2024 ポレミ ・ 無断複製禁止")}}) {
        auto& arc = addNew<TLOText>(objects);
        arc.setRect(a.place);
        arc.setFont(labelFont(14));
        arc.setAlign(3);
        arc.setText({a.line});
        outlineAndShadow(arc, 3);
        // The rim texts take opposite bulge signs.
        arc.setBulge(a.bulge);
    }

    auto& jan = addNew<TLOJANCode>(objects);
    jan.setRect({820, 960, 1070, 1040});
    jan.setJANCode(QStringLiteral("4901234567894"));

    constexpr std::array<TColor, 4> kInks{0x000000, 0x802000, 0x004080, 0x206020};
    for (int track = 0; track < kTrackColumns * kTrackRows; ++track) {
        auto& text = addNew<TLOText>(objects);
        text.setRect(trackPlace(track));
        text.setFont(labelFont(8));
        text.setText({QStringLiteral("曲%1").arg(track + 1)});
        text.setTextColor(SolidFill(kInks[std::size_t(track) % kInks.size()]));
        outlineAndShadow(text, 3);
    }
    // Stops the program if the count changes, because kFirstTrack and kMovedTrack index into this
    // order.
    if (objects.size() != std::size_t(kLabelObjects)) qFatal("the label holds %zu objects", objects.size());
    return objects;
}

double pixelsPerUnit(int scale) { return kScreen.x / 254.0 * scale / 100; }

// The label's middle in the middle of the view; the origin while the whole label fits.
void scrollToMiddle(QAbstractScrollArea& area, int scale) {
    // Scale 100: lround(600 × 0.378) = 227. That minus half the viewport is negative, so the
    // scroll bars clamp to 0. Scale 400: 907, roughly 507 after the half viewport.
    const int middle = int(std::lround(kLabelSide / 2 * pixelsPerUnit(scale)));
    area.horizontalScrollBar()->setValue(middle - area.viewport()->width() / 2);
    area.verticalScrollBar()->setValue(middle - area.viewport()->height() / 2);
}

void reportFrames(benchmark::State& state, int paints, int paintFailures) {
    state.counters["paints/frame"] = double(paints) / double(state.iterations());
    // A rate counter divides by the run's time, so fps is the number of iterations per second.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // Failures counted from construction onward, setup included, mark the run as failed.
    if (paintFailures > 0) state.SkipWithError("an object failed to paint");
}

// The label on a site in a scroll area, shown and scrolled, its layer painted once.
class LabelSite {
public:
    // editor is declared before site, so it exists when the site is created here. The area deletes
    // the site before editor is destroyed.
    explicit LabelSite(int scale) : site(new TDrawSite(editor)) {
        registerSiteDesigners(editor.designers());
        site->setResolution(kScreen);
        site->scaler().setUnitDpi(254);
        site->setLogSize(kLabelSide, kLabelSide);
        site->scaler().setScale(scale);
        // The lambda captures this, so a LabelSite must stay where it was built.
        site->onPaintFailure = [this](std::exception_ptr) { ++paintFailures; };
        for (std::unique_ptr<TDrawObject>& made : makeLabel()) {
            // release hands each object to the site, as a component and as a draw object.
            TDrawObject* object = made.release();
            site->insertComponent(object);
            site->addDrawObject(*object);
        }
        area.setWidget(site);
        area.resize(kView);
        area.show();
        // The first pass lays out the shown area, so the viewport's size is known before
        // scrolling. The second paints at the scrolled position.
        QApplication::processEvents();
        scrollToMiddle(area, scale);
        QApplication::processEvents();
        site->installEventFilter(&counter);
    }

    EditorContext editor;
    QScrollArea area;
    TDrawSite* site;
    PaintCounter counter;
    int paintFailures = 0;
};

void siteLabelMoveGhost(benchmark::State& state, int scale) {
    LabelSite label(scale);
    const QPoint from = label.site->logToPixel(rectCenter(trackPlace(kMovedTrack)));
    // Hit-tests the pressed pixel, so the drag is known to grab the track text and not an object
    // beneath it.
    const auto* pressed = dynamic_cast<const TLOText*>(label.site->objectAt(label.site->pixelToLog(from)));
    if (!pressed || pressed->rect() != trackPlace(kMovedTrack)) return state.SkipWithError("the pointer is not on the track text");
    sendMouse(label.site, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Reset after the press, so the press's own repaint is not counted.
    label.counter.paints = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        sendMouse(label.site, QEvent::MouseMove, from + QPoint(step % 40, (step * 3) % 40), Qt::LeftButton);
        QApplication::processEvents();
    }
    sendMouse(label.site, QEvent::MouseButtonRelease, from, Qt::NoButton);
    reportFrames(state, label.counter.paints, label.paintFailures);
}

// The visible part repainted: from the site's cached object layer, or with every object in it
// rendered anew into the layer.
void siteLabelRepaint(benchmark::State& state, int scale, bool renderObjects) {
    LabelSite label(scale);
    label.counter.paints = 0;
    for (auto _ : state) {
        // invalidateObjects makes every object render anew into the layer; update repaints from
        // the cached layer.
        if (renderObjects)
            label.site->invalidateObjects();
        else
            label.site->update();
        QApplication::processEvents();
    }
    reportFrames(state, label.counter.paints, label.paintFailures);
}

// Paints one label object through its off-screen paint, in scene units (document units).
class LabelObjectItem : public QGraphicsItem {
public:
    LabelObjectItem(TDrawObject& object, int& paintFailures) : object_(object), paintFailures_(paintFailures) {}
    // Normalised, then grown by 1 on the left and top and 2 on the right and bottom: bounds {0, 0,
    // 100, 50} become (-1, -1) to (102, 52).
    QRectF boundingRect() const override { return normalizeRect(object_.getBounds()).toQRectF().adjusted(-1, -1, 2, 2); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        try {
            object_.paintTo(*painter);
        } catch (...) {
            // The exception is counted and not passed on to the scene, in the same way as the
            // site's onPaintFailure.
            ++paintFailures_;
        }
    }

private:
    // The object and the counter must outlive the item. LabelView declares both before the scene,
    // so the scene and its items are destroyed first.
    TDrawObject& object_;
    int& paintFailures_;
};

// The same label in a QGraphicsView at the same scale and scroll position, shown once.
class LabelView {
public:
    LabelView(int scale, QGraphicsItem::CacheMode cache) : objects(makeLabel()) {
        // The items' caches all stay, as the site's layer does.
        QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 256 * 1024));
        for (std::unique_ptr<TDrawObject>& object : objects) {
            auto* item = new LabelObjectItem(*object, paintFailures);
            item->setCacheMode(cache);
            scene.addItem(item);
            items.push_back(item);
        }
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);  // where the site's scroll area has the label
        view.setTransform(QTransform::fromScale(pixelsPerUnit(scale), pixelsPerUnit(scale)));
        view.resize(kView);
        view.show();
        QApplication::processEvents();
        scrollToMiddle(view, scale);
        QApplication::processEvents();
        view.viewport()->installEventFilter(&counter);
    }

    int paintFailures = 0;
    std::vector<std::unique_ptr<TDrawObject>> objects;
    // The scene rectangle is fixed to the label's 1200 × 1200 units.
    QGraphicsScene scene{0, 0, kLabelSide, kLabelSide};
    QGraphicsView view{&scene};
    std::vector<LabelObjectItem*> items;
    PaintCounter counter;
};

// A live move of the item over the others, all drawn from their device caches: the view's own
// way to keep a drag from rendering the objects anew.
void graphicsViewLabelMove(benchmark::State& state, int scale) {
    LabelView label(scale, QGraphicsItem::DeviceCoordinateCache);
    // Index 20 + 94 = 114, because the items follow makeLabel's order.
    LabelObjectItem* moved = label.items[kFirstTrack + kMovedTrack];
    label.counter.paints = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        // Items start at position (0, 0) and paint in scene units, so the position is the drag
        // offset itself.
        moved->setPos(QPointF(step % 40, (step * 3) % 40) / pixelsPerUnit(scale));
        QApplication::processEvents();
    }
    reportFrames(state, label.counter.paints, label.paintFailures);
}

// The whole viewport repainted: from the items' device caches, or with every item painting.
void graphicsViewLabelRepaint(benchmark::State& state, int scale, QGraphicsItem::CacheMode cache) {
    LabelView label(scale, cache);
    label.counter.paints = 0;
    for (auto _ : state) {
        // Schedules a repaint of the whole viewport, which processEvents then delivers.
        label.view.viewport()->update();
        QApplication::processEvents();
    }
    reportFrames(state, label.counter.paints, label.paintFailures);
}

void registerLabelBenchmarks() {
    // Every label benchmark reports milliseconds of process CPU time.
    const auto add = [](const std::string& name, auto run) {
        benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    };
    // Each scale registers three site and QGraphicsView pairs, such as LabelRepaintCached400/site.
    for (const int scale : {100, 400}) {
        const std::string at = std::to_string(scale);
        add("LabelMoveGhost" + at + "/site", [scale](benchmark::State& state) { siteLabelMoveGhost(state, scale); });
        add("LabelMoveGhost" + at + "/QGraphicsView", [scale](benchmark::State& state) { graphicsViewLabelMove(state, scale); });
        add("LabelRepaintCached" + at + "/site", [scale](benchmark::State& state) { siteLabelRepaint(state, scale, false); });
        add("LabelRepaintCached" + at + "/QGraphicsView", [scale](benchmark::State& state) {
            graphicsViewLabelRepaint(state, scale, QGraphicsItem::DeviceCoordinateCache);
        });
        add("LabelRepaintRendered" + at + "/site", [scale](benchmark::State& state) { siteLabelRepaint(state, scale, true); });
        add("LabelRepaintRendered" + at + "/QGraphicsView", [scale](benchmark::State& state) {
            graphicsViewLabelRepaint(state, scale, QGraphicsItem::NoCache);
        });
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    poremi::registerDocumentModelClasses();
    poremi::registerObjectClasses();
    // Lives until main returns, so the written font configuration stays on disk for every run.
    const QTemporaryDir fontFolder;
    if (!pinLabelFonts(fontFolder)) {
        std::fputs("The IPA Gothic faces or the shipped font mapping (app/Data/Fonts beside bench/) are missing.\n", stderr);
        return 1;
    }
    registerLabelBenchmarks();
    poremi::bench::CpuTimeTable table({"site", "QGraphicsView"}, "QGraphicsView");
    return poremi::bench::runWithTable(argc, argv, table);
}
