#pragma once
// A label sheet as a picture, in the sheet's own orientation, transparent or white where
// nothing is printed.

#include "print/print_canvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace poremi {

class TPaperInfo;

class SheetImage : public PrintCanvas {
public:
    static constexpr int kDefaultResolution = 254;  // one pixel is 0.1 mm

    // Fails with "メモリが不足しています" when the picture would be too large.
    SheetImage(const TPaperInfo& paper, int resolution, bool whiteBackground);

    QPainter& painter() override { return painter_; }
    int resolution() const override { return resolution_; }
    // One sheet only: later copies paint over it.
    void newPage() override {}
    bool turnsLandscape() const override { return false; }

    // Ends painting; the picture is complete afterwards.
    const QImage& finish();
    // Writes the finished picture as PNG, replacing the file only when complete.
    void savePng(const QString& fileName);

protected:
    // Ends the page and begins a blank one.
    void clearPage();

private:
    int resolution_;
    bool whiteBackground_;
    QImage image_;
    QPainter painter_;
};

// Every page as a picture of its own: OUT.png gives OUT-001.png, OUT-002.png, …, each written
// when the next page begins, so that pages never pile up in memory.
class SheetImageSeries : public SheetImage {
public:
    SheetImageSeries(const TPaperInfo& paper, int resolution, bool whiteBackground, const QString& fileName);

    void newPage() override;
    // Writes the last page; returns how many pictures were written.
    int finishSeries();

    // The picture of a page, counted from 1.
    static QString pageFileName(const QString& fileName, int page);

private:
    QString fileName_;
    int page_ = 1;
};

}  // namespace poremi
