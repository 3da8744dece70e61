#pragma once
// The composition of a print job: every printed face of every copy is loaded from the label
// document, moved onto its place on the sheet, clipped to its face (hole excluded) and
// painted on the canvas, directly or through bitmaps; outlines and cut lines follow on top.

#include "base/progress.h"
#include "document/model/object_site.h"
#include "document/model/object_list.h"
#include "document/model/owned_object_list.h"
#include "print/print_job_settings.h"

#include <QtCore/QRect>
#include <QtGui/QImage>
#include <functional>
#include <map>
#include <tuple>

class QPainter;

namespace poremi {

class PrintPaperImages;

class TFaceInfo;
class TLabelData;
class TPaperInfo;
class PrintCanvas;

class TPrintSite : public ObjectSite {
public:
    // How faces reach the page (the Banding setting).
    enum Banding {
        DrawDirect = 0,      // vector drawing on the page
        FaceBitmap = 1,      // each face rendered at 254 dpi (0.1 mm a pixel)
        PrinterStrips = 2,   // each face rendered at the canvas's resolution, in strips
    };
    // A strip bitmap holds at most this many pixels (under 8 MiB at 24 bits).
    static constexpr int kMaxBandPixels = 2796202;
    // Pixels added around a face's rectangle when it is rendered through a bitmap.
    static constexpr int kBandBorder = 10;

    // The document must have a paper.
    TPrintSite(TLabelData& data, const TPrintSpec& spec);
    ~TPrintSite() override;

    TLabelData& document() const { return data_; }
    const TPrintSpec& spec() const { return spec_; }
    // Any value other than 0 and 1 renders in strips.
    void setBanding(int banding) { banding_ = banding; }
    int banding() const { return banding_; }
    PhasedProgress& progress() { return progress_; }

    // Called with the objects about to be placed (sheet positions, back to front) and the
    // label counter; merge objects take their record here.
    std::function<void(TDOList& objects, qint64 labelCounter)> beforePlacing;
    std::function<void(TDOList& objects, qint64 labelCounter)> afterPlacing;
    // The paper's own design objects of a face (owned by whoever hands them; copies are
    // placed). By default the document's template designs, turned with a landscape paper;
    // printed when the job asks for them.
    std::function<void(int face, TDOList& objects)> paperImages;
    // Called after every painted object so that the interface stays alive.
    std::function<void()> processMessages;
    // Whether an object looks different on every label (a merged record, a number). Through
    // bitmaps, a face is rendered only up to its lowest such object, once for all labels at
    // that place; it and the objects above are drawn directly over that shared bitmap.
    std::function<bool(const TDrawObject& object)> changesPerLabel;

    // Stops the job at its next test.
    void abort() { aborted_ = true; }
    bool isAborted() const { return aborted_; }
    qint64 labelCounter() const { return labelCounter_; }

    // Instead of the designs, one sheet for measuring a printer through the same path, with the
    // job's adjustment: every face's outline with a crosshair at its centre, and millimetre
    // rulers along the top and left edges (ticks every 1 mm from the sheet's edge, longer every
    // 5 and 10 mm).
    void setCalibrationSheet(bool calibration) { calibration_ = calibration; }

    // Composes the whole job on the canvas; false when it was aborted.
    bool print(PrintCanvas& canvas);

    DeviceResolution resolution() const override { return {renderResolution_, renderResolution_}; }

    // Device pixels of the sheet (unturned, unshifted) covering a rectangle of sheet units,
    // rounded outward whatever the signs.
    static QRect deviceRect(const TRect& units, int resolution);
    // Rows of each strip for a band of the given width and height, and the strip count.
    static int bandHeight(int width, int height);
    static int bandCount(int width, int height);

private:
    void printSheet(bool firstCopy);
    void printFace(int face);
    void drawFaceMarks(bool firstCopy);
    void printCalibrationSheet();

    bool isPrinted(int face, bool firstCopy) const;
    bool hasPaperImages(int face);
    void loadObjects(int face, OwnedObjectList& objects);
    // Sets the painter to sheet units: the page turn, the offset and the scale correction.
    void applySheetMapping(QPainter& painter) const;
    // Paints the placed objects from "first" up to (not including) "end".
    void paintObjects(QPainter& painter, std::size_t first, std::size_t end);
    // The position of the lowest placed object that changes per label; the count when none does.
    std::size_t firstObjectChangingPerLabel() const;
    // Puts objects [0, end) on the page through bitmaps of the current banding.
    void renderThroughBitmaps(QPainter& page, const TFaceInfo& face, int faceIndex, std::size_t end);
    void renderFaceBitmap(QPainter& page, const TFaceInfo& face, int faceIndex, std::size_t end);
    void renderStrips(QPainter& page, const TFaceInfo& face, std::size_t end);
    // Renders objects [0, end) over the sheet pixels "pixels" into a bitmap, puts its part
    // "keep" on the page and hands that part back.
    QImage renderBand(QPainter& page, const QRect& pixels, const QRect& keep, std::size_t end);
    // Draws a bitmap of device pixels at their place on the sheet.
    void putOnPage(QPainter& page, const QRect& place, const QImage& pixels) const;
    // Copies of a sheet mostly repeat their faces: a band equal to the one last drawn at the
    // same place is handed back as that very picture, which the PDF stores only once.
    QImage reusedBand(const QRect& place, QImage band);

    TLabelData& data_;
    const TPaperInfo& paper_;
    TPrintSpec spec_;
    std::unique_ptr<PrintPaperImages> documentDesigns_;
    int banding_ = FaceBitmap;
    PhasedProgress progress_;
    bool aborted_ = false;
    bool calibration_ = false;
    qint64 labelCounter_ = 0;
    PrintCanvas* canvas_ = nullptr;
    int renderResolution_ = 254;
    static constexpr qint64 kBandCacheBytes = 64 << 20;
    std::map<std::tuple<int, int, int, int>, QImage> bandCache_;
    qint64 bandCacheBytes_ = 0;
    // The face bitmaps beneath the objects that change per label, by face, for this job.
    std::map<int, QImage> unchangingLayers_;
    qint64 unchangingBytes_ = 0;
};

}  // namespace poremi
