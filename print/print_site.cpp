/*
 * Composes a label document onto a PrintCanvas. print() loops over copies and printSheet over the
 * faces a copy prints. printFace loads each face's objects (label data plus optional paper
 * designs, moved onto the sheet and ordered by layer group), places them on the site and paints
 * them through the sheet mapping. Unless banding_ is DrawDirect, the leading objects that do not
 * change per label go into bitmaps first, either one per face at 254 dpi or strips at the canvas
 * resolution, and the rest are painted directly. Nested ProgressPhase scopes feed progress_, and
 * aborted_ is checked between copies, faces, bands and objects.
 */
#include "print/print_site.h"

#include "base/error.h"
#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/label_data.h"
#include "document/model/print_target.h"
#include "paper/face_info.h"
#include "paper/paper_info.h"
#include "print/print_canvas.h"
#include "print/print_paper_images.h"
#include "render/raster/memory_canvas.h"
#include "render/raster/pixel_layout.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QPainter>
#include <algorithm>
#include <climits>

namespace poremi {
namespace {

constexpr int kUnitsPerInch = 254;
// Rows rendered above and below each strip, so that nothing depends on where a strip ends.
constexpr int kStripOverlap = 8;
// The cut line: a 0.1 mm pen, 2 mm drawn and 1 mm left out (in pen widths).
constexpr qreal kMarkPenWidth = 1.0;
constexpr qreal kCutDash = 20.0;
constexpr qreal kCutGap = 10.0;
// The calibration sheet: crosshair arms, the rulers' distance from the edges they follow, and
// their tick lengths (0.1 mm).
constexpr int kCrosshairArm = 50;
constexpr int kRulerInset = 100;
constexpr int kTick = 10, kFiveTick = 20, kTenTick = 30;

// Rounds toward negative infinity, unlike C++ division: floorDiv(-7, 2) is -4 where -7 / 2 is -3.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

// Half the int range, so adding two clamped values, as QRect does with left and width, stays
// within int.
int clampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN / 2, INT_MAX / 2)); }

const TPaperInfo& paperOf(const TLabelData& data) {
    if (!data.paper()) throw Exception(QStringLiteral("用紙が設定されていません"));
    return *data.paper();
}

// Restores the painter whatever happens.
class PainterState {
public:
    explicit PainterState(QPainter& painter) : painter_(painter) { painter_.save(); }
    ~PainterState() { painter_.restore(); }
    PainterState(const PainterState&) = delete;
    PainterState& operator=(const PainterState&) = delete;

private:
    QPainter& painter_;
};

// A progress phase that ends however its scope is left.
class ProgressPhase {
public:
    ProgressPhase(PhasedProgress& progress, int steps) : progress_(progress) { progress_.beginPhase(1, steps); }
    ~ProgressPhase() { progress_.endPhase(); }
    ProgressPhase(const ProgressPhase&) = delete;
    ProgressPhase& operator=(const ProgressPhase&) = delete;

private:
    PhasedProgress& progress_;
};

}  // namespace

TPrintSite::TPrintSite(TLabelData& data, const TPrintSpec& spec)
    : data_(data),
      paper_(paperOf(data)),
      spec_(spec),
      documentDesigns_(std::make_unique<PrintPaperImages>(data.imagePaperInfo(), paper_)) {
    // Paper designs reach the site only through this hook; each face's copies are made once and
    // owned by documentDesigns_.
    paperImages = [this](int face, TDOList& objects) { documentDesigns_->addTo(face, objects); };
    scaler().setUnitDpi(kUnitsPerInch);
    scaler().setScale(100);
    setLogicalSize(QSize(paper_.width(), paper_.height()));
}

TPrintSite::~TPrintSite() = default;

// Left and top round down and right and bottom round up, so the pixels cover the whole unit
// rectangle; e.g. units 10..20 at 600 dpi give floor(6000/254) = 23 and ceil(12000/254) = 48, a
// width of 25.
QRect TPrintSite::deviceRect(const TRect& units, int resolution) {
    const TRect r = normalizeRect(units);
    const std::int64_t left = floorDiv(std::int64_t(r.left) * resolution, kUnitsPerInch);
    const std::int64_t top = floorDiv(std::int64_t(r.top) * resolution, kUnitsPerInch);
    const std::int64_t right = -floorDiv(-std::int64_t(r.right) * resolution, kUnitsPerInch);
    const std::int64_t bottom = -floorDiv(-std::int64_t(r.bottom) * resolution, kUnitsPerInch);
    return QRect(clampToInt(left), clampToInt(top), clampToInt(right - left), clampToInt(bottom - top));
}

// As many rows as kMaxBandPixels allows at this width, at least one and at most the whole height;
// a zero width counts as one.
int TPrintSite::bandHeight(int width, int height) {
    return std::max(1, std::min(kMaxBandPixels / std::max(width, 1), height));
}

int TPrintSite::bandCount(int width, int height) {
    if (height <= 0) return 0;
    const int rows = bandHeight(width, height);
    // Ceiling division: 1000 rows in bands of 300 give 4, the last one 100 rows.
    return (height + rows - 1) / rows;
}

// Each call resets the label counter and the per-face layer cache; bandCache_ is not cleared here.
bool TPrintSite::print(PrintCanvas& canvas) {
    labelCounter_ = 0;
    unchangingLayers_.clear();
    unchangingBytes_ = 0;
    canvas_ = &canvas;
    // canvas_ is set only while print() runs; the guard clears it on every exit, exceptions
    // included.
    const auto forgetCanvas = qScopeGuard([this] { canvas_ = nullptr; });
    // The calibration sheet replaces the job: one page, no copies or progress, always reported as
    // complete.
    if (calibration_) {
        printCalibrationSheet();
        return true;
    }
    const int copies = std::max(spec_.copies, 1);
    ProgressPhase phase(progress_, copies);
    for (int copy = 0; copy < copies && !aborted_; ++copy) {
        // The first copy draws on the page the canvas already has; each later copy starts a new
        // one.
        if (copy > 0) canvas.newPage();
        printSheet(copy == 0);
        drawFaceMarks(copy == 0);
        progress_.step();
    }
    return !aborted_;
}

// On the first copy, faces before spec_.firstFace are skipped (a partly used sheet); later copies
// print every face the spec selects.
bool TPrintSite::isPrinted(int face, bool firstCopy) const {
    return spec_.isFacePrinted(face) && !(firstCopy && face < spec_.firstFace);
}

void TPrintSite::printSheet(bool firstCopy) {
    const int faceCount = paper_.getFaceCount();
    int printedCount = 0;
    // Counted first so the phase has the right number of steps; a printed face with nothing on it
    // still takes its step.
    for (int i = 0; i < faceCount; ++i) printedCount += isPrinted(i, firstCopy) ? 1 : 0;
    ProgressPhase phase(progress_, printedCount);
    for (int i = 0; i < faceCount && !aborted_; ++i) {
        const bool printed = isPrinted(i, firstCopy);
        if (printed) {
            if (data_.hasLabelData(i) || (spec_.printPaperImages && hasPaperImages(i))) printFace(i);
            progress_.step();
        }
        // Labels left blank on a partly used sheet take no record.
        const bool beforeFirst = firstCopy && i < spec_.firstFace;
        // e.g. firstFace 2, faces 0 to 5, face 3 unselected, countSelectedOnly on: faces 2, 4 and
        // 5 count, so the counter ends at 3.
        if (!beforeFirst && (printed || !spec_.countSelectedOnly)) ++labelCounter_;
        if (processMessages) processMessages();
    }
}

bool TPrintSite::hasPaperImages(int face) {
    if (!paperImages) return false;
    TDOList images;
    paperImages(face, images);
    return images.count() > 0;
}

// Designs are cloned, so the hook's copies stay untouched, and tagged kPaperTemplateLayer so the
// layer sort below places them by that group.
void TPrintSite::loadObjects(int face, OwnedObjectList& objects) {
    data_.loadLabelObjects(face, objects.list());
    const TRect outer = paper_.getFaceOuterRect(face);
    if (spec_.printPaperImages && paperImages) {
        TDOList images;
        paperImages(face, images);
        for (const TDrawObject* image : images.items()) {
            std::unique_ptr<TDrawObject> copy = TDrawObject::clone(*image);
            copy->setLayerGroup(kPaperTemplateLayer);
            objects.add(std::move(copy));
        }
    }
    // Designs are made relative to their face.
    for (TDrawObject* object : objects.items()) {
        if (auto* movable = dynamic_cast<IDOMovable*>(object)) movable->moveBy(outer.left, outer.top);
    }
    std::vector<TDrawObject*> ordered = objects.items();
    // stable_sort keeps the loaded order within a layer group; the list is then rewritten in that
    // order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TDrawObject* a, const TDrawObject* b) { return a->layerGroup() < b->layerGroup(); });
    for (qsizetype i = 0; i < qsizetype(ordered.size()); ++i) objects.list().setItem(i, ordered[std::size_t(i)]);
}

void TPrintSite::printFace(int face) {
    // Freed when the face is done (they leave the site as they go).
    OwnedObjectList objects;
    loadObjects(face, objects);
    // Both hooks get this face's list and label counter, before and after the objects join the
    // site.
    if (beforePlacing) beforePlacing(objects.list(), labelCounter_);
    for (TDrawObject* object : objects.items()) {
        object->setSelectable(false);
        object->setEnabled(false);
        addDrawObject(*object);
    }
    if (afterPlacing) afterPlacing(objects.list(), labelCounter_);

    const TFaceInfo info = paper_.getFaceInfo(face);
    QPainter& page = canvas_->painter();
    const PainterState state(page);
    applySheetMapping(page);
    // Clip to the face so nothing spills onto its neighbours; PainterState restores clip and
    // mapping afterwards.
    page.setClipPath(info.clipPath(true), Qt::ReplaceClip);
    const std::size_t count = drawObjects().size();
    std::size_t direct = 0;
    if (banding_ != DrawDirect) {
        // direct is the first object that changes per label: everything before it goes into
        // bitmaps, the rest is painted over them.
        direct = firstObjectChangingPerLabel();
        // With no unchanging prefix, no bitmap is made, but the face is still whitened as a bitmap
        // face would be.
        if (direct == 0 && count > 0)
            // A bitmap face is white to its edges, whatever lies beneath on the sheet.
            page.fillRect(info.outerRect().toQRectF(), Qt::white);
        else
            renderThroughBitmaps(page, info, face, direct);
    }
    // Objects from direct on are painted as vectors at the canvas resolution; under DrawDirect
    // that is all of them.
    if (direct < count) {
        renderResolution_ = canvas_->resolution();
        ProgressPhase phase(progress_, 1);
        paintObjects(page, direct, count);
        progress_.step();
    }
}

std::size_t TPrintSite::firstObjectChangingPerLabel() const {
    const std::vector<TDrawObject*>& objects = drawObjects();
    // Without a changesPerLabel hook every object counts as unchanging, so the whole face goes
    // into bitmaps.
    if (!changesPerLabel) return objects.size();
    const auto found = std::find_if(objects.begin(), objects.end(),
                                    [this](const TDrawObject* object) { return changesPerLabel(*object); });
    return std::size_t(found - objects.begin());
}

void TPrintSite::renderThroughBitmaps(QPainter& page, const TFaceInfo& info, int face, std::size_t end) {
    if (banding_ == FaceBitmap)
        renderFaceBitmap(page, info, face, end);
    else
        renderStrips(page, info, end);
}

// Order matters: scaler to device pixels, then the landscape turn, then the spec's offset and
// scale, so offset and scale act in the sheet's own orientation.
void TPrintSite::applySheetMapping(QPainter& painter) const {
    scaler().prepareCanvas(painter, canvas_->resolution());
    if (canvas_->turnsLandscape() && paper_.landscape()) {
        // The landscape sheet's top edge lies along the right edge of the portrait page.
        painter.translate(paper_.physicalWidth(), 0);
        painter.rotate(90);
    }
    painter.translate(spec_.offset.x(), spec_.offset.y());
    painter.scale(spec_.scaleX, spec_.scaleY);
}

void TPrintSite::paintObjects(QPainter& painter, std::size_t first, std::size_t end) {
    const std::vector<TDrawObject*> objects = drawObjects();
    ProgressPhase phase(progress_, int(end - first));
    for (std::size_t i = first; i < end; ++i) {
        TDrawObject* object = objects[i];
        if (aborted_) break;
        {
            // DontPrint objects stay out and fills take their printer path on every target,
            // layers of blended objects included; screen paints in between stay as they are.
            const PrintRendering printing;
            object->paintTo(painter);
        }
        progress_.step();
        if (processMessages) processMessages();
    }
}

// One pixel per unit, plus kBandBorder on every side. When objects remain to be drawn over it, the
// layer is kept per face index for later copies, up to kBandCacheBytes in total; a layer that does
// not fit is rendered again next time.
void TPrintSite::renderFaceBitmap(QPainter& page, const TFaceInfo& face, int faceIndex, std::size_t end) {
    renderResolution_ = kUnitsPerInch;
    const QRect area = deviceRect(face.outerRect(), kUnitsPerInch)
                           .adjusted(-kBandBorder, -kBandBorder, kBandBorder, kBandBorder);
    ProgressPhase bands(progress_, 1);
    const bool shared = end < drawObjects().size();
    const auto found = unchangingLayers_.find(faceIndex);
    if (shared && found != unchangingLayers_.end()) {
        putOnPage(page, area, found->second);
    } else {
        const QImage layer = renderBand(page, area, area, end);
        if (shared && unchangingBytes_ + layer.sizeInBytes() <= kBandCacheBytes) {
            unchangingBytes_ += layer.sizeInBytes();
            unchangingLayers_.emplace(faceIndex, layer);
        }
    }
    progress_.step();
}

// Each band is rendered kStripOverlap rows taller on both sides, but only its keep rows are
// placed, so objects crossing a strip edge draw as they would in one piece.
void TPrintSite::renderStrips(QPainter& page, const TFaceInfo& face, std::size_t end) {
    renderResolution_ = canvas_->resolution();
    const QRect area = deviceRect(face.outerRect(), renderResolution_)
                           .adjusted(-kBandBorder, -kBandBorder, kBandBorder, kBandBorder);
    const int rows = bandHeight(area.width(), area.height());
    const int count = bandCount(area.width(), area.height());
    ProgressPhase bands(progress_, count);
    for (int band = 0; band < count && !aborted_; ++band) {
        const int top = area.top() + band * rows;
        // The last band is cut to what remains; e.g. 1000 rows in 300-row bands leave 100 for the
        // fourth.
        const QRect keep(area.left(), top, area.width(), std::min(rows, area.top() + area.height() - top));
        renderBand(page, keep.adjusted(0, -kStripOverlap, 0, kStripOverlap), keep, end);
        progress_.step();
    }
}

// Returns the placed image, which may be an equal one taken from bandCache_.
QImage TPrintSite::renderBand(QPainter& page, const QRect& pixels, const QRect& keep, std::size_t end) {
    QImage band = allocateImage(pixels.width(), pixels.height(), QImage::Format_RGB32);
    band.fill(Qt::white);
    {
        QPainter painter(&band);
        // Device pixel pixels.topLeft() of the sheet lands on the bitmap's corner.
        painter.setWindow(0, 0, 1, 1);
        painter.setViewport(-pixels.left(), -pixels.top(), 1, 1);
        painter.setViewTransformEnabled(true);
        scaler().prepareCanvas(painter, renderResolution_);
        paintObjects(painter, 0, end);
    }
    const QImage kept = reusedBand(keep, keep == pixels ? band : band.copy(keep.translated(-pixels.topLeft())));
    putOnPage(page, keep, kept);
    return kept;
}

// Converts pixels back to sheet units through renderResolution_, which must be the resolution the
// image was rendered at; e.g. at 600 dpi a 600-pixel band spans 254 units.
void TPrintSite::putOnPage(QPainter& page, const QRect& place, const QImage& pixels) const {
    const double unit = double(kUnitsPerInch) / renderResolution_;
    page.setRenderHint(QPainter::LosslessImageRendering);
    page.drawImage(QRectF(place.left() * unit, place.top() * unit, place.width() * unit, place.height() * unit), pixels);
}

// Keyed by the band's place: an equal cached image is returned in place of the new one, a
// different one is dropped, and the new band is kept only while the total stays within
// kBandCacheBytes.
QImage TPrintSite::reusedBand(const QRect& place, QImage band) {
    const auto key = std::make_tuple(place.left(), place.top(), place.width(), place.height());
    const auto found = bandCache_.find(key);
    if (found != bandCache_.end()) {
        if (found->second == band) return found->second;
        bandCacheBytes_ -= found->second.sizeInBytes();
        bandCache_.erase(found);
    }
    if (bandCacheBytes_ + band.sizeInBytes() <= kBandCacheBytes) {
        bandCacheBytes_ += band.sizeInBytes();
        bandCache_.emplace(key, band);
    }
    return band;
}

// Each face gets its outline and a crosshair at its centre, and millimetre rulers run kRulerInset
// in from the top and left edges.
void TPrintSite::printCalibrationSheet() {
    QPainter& page = canvas_->painter();
    {
        const PainterState state(page);
        applySheetMapping(page);
        page.setBrush(Qt::NoBrush);
        QPen pen(Qt::black, kMarkPenWidth);
        pen.setCapStyle(Qt::FlatCap);
        page.setPen(pen);
        for (int i = 0; i < paper_.getFaceCount(); ++i) {
            const TFaceInfo info = paper_.getFaceInfo(i);
            info.drawOutline(page);
            const QPointF centre = info.faceRect.toQRectF().center();
            page.drawLine(centre - QPointF(kCrosshairArm, 0), centre + QPointF(kCrosshairArm, 0));
            page.drawLine(centre - QPointF(0, kCrosshairArm), centre + QPointF(0, kCrosshairArm));
        }
        const auto tickLength = [](int millimetre) {
            // e.g. mm 20 gets kTenTick, mm 15 kFiveTick and mm 13 kTick.
            return millimetre % 10 == 0 ? kTenTick : millimetre % 5 == 0 ? kFiveTick : kTick;
        };
        // Ticks sit on their millimetre: a tick's left (or top) edge is the measured line.
        const qreal half = kMarkPenWidth / 2;
        // Ticks stop short of the edge: with a width of 2100 units, mm runs up to 209.
        for (int mm = 1; mm * 10 < paper_.width(); ++mm)
            page.drawLine(QPointF(mm * 10 + half, kRulerInset), QPointF(mm * 10 + half, kRulerInset + tickLength(mm)));
        for (int mm = 1; mm * 10 < paper_.height(); ++mm)
            page.drawLine(QPointF(kRulerInset, mm * 10 + half), QPointF(kRulerInset + tickLength(mm), mm * 10 + half));
    }
}

// Drawn after the faces' content, only on the faces this copy prints: solid outlines with mitred
// corners and dashed, flat-capped cut lines.
void TPrintSite::drawFaceMarks(bool firstCopy) {
    if (!spec_.printOutlines && !spec_.printCutLines) return;
    QPainter& page = canvas_->painter();
    const PainterState state(page);
    applySheetMapping(page);
    page.setClipping(false);
    page.setBrush(Qt::NoBrush);
    QPen outline(Qt::black, kMarkPenWidth);
    outline.setJoinStyle(Qt::MiterJoin);
    QPen cut(Qt::black, kMarkPenWidth);
    cut.setCapStyle(Qt::FlatCap);
    cut.setDashPattern({kCutDash, kCutGap});
    for (int i = 0; i < paper_.getFaceCount(); ++i) {
        if (!isPrinted(i, firstCopy)) continue;
        const TFaceInfo info = paper_.getFaceInfo(i);
        if (spec_.printOutlines) {
            page.setPen(outline);
            info.drawOutline(page);
        }
        if (spec_.printCutLines) {
            page.setPen(cut);
            info.drawTrimLine(page);
        }
    }
}

}  // namespace poremi
