#pragma once
// Printed outlines measured on a PDF page rasterised at 508 dpi (2 pixels a 0.1 mm unit).

#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <cmath>

namespace poremi::test {

// The first page of the PDF file in grey, 508 dpi, written beside it as PNG; null when
// pdftoppm failed.
inline QImage rasterisedPdf(const QString& pdf) {
    QString stem = pdf;
    if (stem.endsWith(QStringLiteral(".pdf"))) stem.chop(4);
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("508"), QStringLiteral("-gray"),
                                                   QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// Where the line crossing the scan nearest to the expected place has its middle (weighted by the
// ink of its anti-aliased pixels), in 0.1 mm; the page has 2 pixels a unit. NaN when no line is
// near.
inline double lineAt(const QImage& page, QPointF expected, bool horizontal) {
    constexpr int kReach = 16;  // pixels either side: 0.8 mm
    const double wanted = horizontal ? expected.x() : expected.y();
    const int fixed = int(std::floor(2 * (horizontal ? expected.y() : expected.x())));
    const int centre = int(std::floor(2 * wanted));
    double best = NAN;
    double ink = 0, moment = 0;
    for (int p = centre - kReach; p <= centre + kReach + 1; ++p) {
        const QPoint pixel = horizontal ? QPoint(p, fixed) : QPoint(fixed, p);
        const int darkness = p <= centre + kReach && page.valid(pixel) ? 255 - qGray(page.pixel(pixel)) : 0;
        if (darkness > 5) {
            ink += darkness;
            moment += darkness * (p + 0.5);
            continue;
        }
        if (ink > 0) {
            const double middle = moment / ink / 2.0;
            if (std::isnan(best) || std::abs(middle - wanted) < std::abs(best - wanted)) best = middle;
        }
        ink = moment = 0;
    }
    return best;
}

}  // namespace poremi::test
