#include "print/pdf_exact_page.h"

#include <QtCore/QIODevice>
#include <cmath>
#include <vector>

namespace poremi {
namespace {

constexpr double kPointsPerUnit = 72.0 / 254.0;

QByteArray number(double value) { return QByteArray::number(value, 'f', 4); }

struct Replacement {
    qsizetype at = 0;
    qsizetype length = 0;
    QByteArray text;
};

// The offset's shift: the growth of every replacement that starts before it.
qsizetype shiftAt(const std::vector<Replacement>& replacements, qsizetype offset) {
    qsizetype shift = 0;
    for (const Replacement& r : replacements)
        if (r.at < offset) shift += r.text.size() - r.length;
    return shift;
}

bool writeAll(QIODevice& out, QByteArrayView bytes) { return out.write(bytes.data(), bytes.size()) == bytes.size(); }

// The length of "/MediaBox [0 0 W H]" at the start of text when W and H are the whole page
// (written as integers or with decimals); 0 otherwise.
qsizetype wholePageBoxAt(QByteArrayView text, QSize whole) {
    static constexpr QByteArrayView kKey("/MediaBox [");
    if (!text.startsWith(kKey)) return 0;
    const qsizetype close = text.indexOf(']');
    if (close < 0 || close > 120) return 0;
    const QList<QByteArray> values = text.sliced(kKey.size(), close - kKey.size()).toByteArray().simplified().split(' ');
    if (values.size() != 4) return 0;
    double numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = values[i].toDouble(&ok);
        if (!ok) return 0;
    }
    const auto same = [](double a, double b) { return std::abs(a - b) < 1e-3; };
    if (!same(numbers[0], 0) || !same(numbers[1], 0) || !same(numbers[2], whole.width()) || !same(numbers[3], whole.height()))
        return 0;
    return close + 1;
}

}  // namespace

QSizeF exactPagePoints(int widthUnits, int heightUnits) {
    return {widthUnits * kPointsPerUnit, heightUnits * kPointsPerUnit};
}

QSize wholePagePoints(int widthUnits, int heightUnits) {
    // A hair below a whole point is that point, not the next.
    return {int(std::ceil(widthUnits * kPointsPerUnit - 1e-6)), int(std::ceil(heightUnits * kPointsPerUnit - 1e-6))};
}

bool writeWithExactPages(QByteArrayView pdf, QSize wholePoints, QSizeF exactPoints, QIODevice& out) {
    // The drawing hangs from the top edge: the box keeps the top and loses the bottom strip.
    const QByteArray exact = "/MediaBox [0 " + number(wholePoints.height() - exactPoints.height()) + ' ' +
                             number(exactPoints.width()) + ' ' + QByteArray::number(wholePoints.height()) + ']';

    const qsizetype startKey = pdf.lastIndexOf(QByteArrayView("startxref"));
    if (startKey < 0) return false;
    qsizetype cursor = startKey + 9;
    while (cursor < pdf.size() && (pdf[cursor] == '\n' || pdf[cursor] == '\r')) ++cursor;
    qsizetype end = cursor;
    while (end < pdf.size() && pdf[end] >= '0' && pdf[end] <= '9') ++end;
    bool ok = false;
    const qsizetype xref = pdf.sliced(cursor, end - cursor).toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= startKey || !pdf.sliced(xref).startsWith(QByteArrayView("xref"))) return false;

    std::vector<Replacement> replacements;
    for (qsizetype at = pdf.indexOf(QByteArrayView("/MediaBox [")); at >= 0 && at < xref;
         at = pdf.indexOf(QByteArrayView("/MediaBox ["), at + 1)) {
        if (const qsizetype length = wholePageBoxAt(pdf.sliced(at), wholePoints)) replacements.push_back({at, length, exact});
    }

    // "xref", "0 N", then N entries of 20 bytes: ten digits of offset, generation, "n" or "f".
    qsizetype line = pdf.indexOf('\n', xref);
    if (line < 0) return false;
    const qsizetype countEnd = pdf.indexOf('\n', line + 1);
    if (countEnd < 0) return false;
    const QList<QByteArray> counts = pdf.sliced(line + 1, countEnd - line - 1).toByteArray().trimmed().split(' ');
    if (counts.size() != 2) return false;
    const qsizetype entries = counts[1].toLongLong(&ok);
    const qsizetype first = countEnd + 1;
    if (!ok || entries < 0 || first + entries * 20 > startKey) return false;
    for (qsizetype i = 0; i < entries; ++i) {
        const qsizetype entry = first + i * 20;
        if (pdf[entry + 17] != 'n') continue;
        const qsizetype offset = pdf.sliced(entry, 10).toLongLong(&ok);
        if (!ok) return false;
        const QByteArray moved = QByteArray::number(offset + shiftAt(replacements, offset)).rightJustified(10, '0');
        replacements.push_back({entry, 10, moved});
    }
    replacements.push_back({cursor, end - cursor, QByteArray::number(xref + shiftAt(replacements, xref))});

    qsizetype written = 0;
    for (const Replacement& r : replacements) {
        if (!writeAll(out, pdf.sliced(written, r.at - written)) || !writeAll(out, r.text)) return false;
        written = r.at + r.length;
    }
    return writeAll(out, pdf.sliced(written));
}

}  // namespace poremi
