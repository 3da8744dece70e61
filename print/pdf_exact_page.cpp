#include "print/pdf_exact_page.h"

#include <QtCore/QIODevice>
#include <algorithm>
#include <cmath>
#include <vector>

namespace poremi {
namespace {

constexpr double kPointsPerUnit = 72.0 / 254.0;
// The file is copied in chunks, so that a long job's file is never held whole.
constexpr qint64 kChunkBytes = 1 << 20;
// A whole-page box with its numbers fits in these bytes.
constexpr qsizetype kBoxLookahead = 128;
// Where "startxref" is looked for, and the room of the table's first two lines.
constexpr qint64 kTailBytes = 1024;
constexpr qint64 kTableHeadBytes = 64;
constexpr qint64 kEntryBytes = 20;

QByteArray number(double value) { return QByteArray::number(value, 'f', 4); }

bool readAt(QIODevice& in, qint64 at, qint64 length, QByteArray& bytes) {
    if (length < 0 || !in.seek(at)) return false;
    bytes = in.read(length);
    return bytes.size() == length;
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

bool writeWithExactPages(QIODevice& pdf, QSize wholePoints, QSizeF exactPoints, QIODevice& out) {
    // The drawing hangs from the top edge: the box keeps the top and loses the bottom strip.
    const QByteArray exact = "/MediaBox [0 " + number(wholePoints.height() - exactPoints.height()) + ' ' +
                             number(exactPoints.width()) + ' ' + QByteArray::number(wholePoints.height()) + ']';
    const qint64 size = pdf.size();

    // The trailer's "startxref" and the table's offset.
    const qint64 tailStart = std::max<qint64>(0, size - kTailBytes);
    QByteArray tail;
    if (!readAt(pdf, tailStart, size - tailStart, tail)) return false;
    const qsizetype key = tail.lastIndexOf("startxref");
    if (key < 0) return false;
    qsizetype digits = key + 9;
    while (digits < tail.size() && (tail[digits] == '\n' || tail[digits] == '\r')) ++digits;
    qsizetype digitsEnd = digits;
    while (digitsEnd < tail.size() && tail[digitsEnd] >= '0' && tail[digitsEnd] <= '9') ++digitsEnd;
    bool ok = false;
    const qint64 xref = tail.sliced(digits, digitsEnd - digits).toLongLong(&ok);
    const qint64 startKey = tailStart + key;
    if (!ok || xref <= 0 || xref >= startKey) return false;

    // "xref", "0 N", then N entries of 20 bytes: ten digits of offset, generation, "n" or "f".
    QByteArray head;
    if (!readAt(pdf, xref, std::min<qint64>(kTableHeadBytes, startKey - xref), head) || !head.startsWith("xref")) return false;
    const qsizetype line = head.indexOf('\n');
    const qsizetype countEnd = line < 0 ? -1 : head.indexOf('\n', line + 1);
    if (countEnd < 0) return false;
    const QList<QByteArray> counts = head.sliced(line + 1, countEnd - line - 1).trimmed().split(' ');
    if (counts.size() != 2) return false;
    const qint64 entries = counts[1].toLongLong(&ok);
    const qint64 first = xref + countEnd + 1;
    if (!ok || entries < 0 || entries > (startKey - first) / kEntryBytes) return false;

    // The objects, in chunks, with every whole-page box replaced; each replacement's place and
    // the growth of the file up to and including it.
    std::vector<qint64> replacedAt, growthAfter;
    qint64 growth = 0;
    QByteArray buffer;
    qint64 bufferStart = 0;
    if (!pdf.seek(0)) return false;
    while (bufferStart + buffer.size() < xref) {
        const QByteArray chunk = pdf.read(std::min<qint64>(kChunkBytes, xref - bufferStart - buffer.size()));
        if (chunk.isEmpty()) return false;
        buffer += chunk;
        const bool last = bufferStart + buffer.size() >= xref;
        // A box that starts near the end is looked at with the next chunk behind it.
        const qsizetype scanEnd = last ? buffer.size() : std::max<qsizetype>(0, buffer.size() - kBoxLookahead);
        qsizetype copied = 0;
        for (qsizetype at = buffer.indexOf("/MediaBox ["); at >= 0 && at < scanEnd;
             at = buffer.indexOf("/MediaBox [", at + 1)) {
            const qsizetype length = wholePageBoxAt(QByteArrayView(buffer).sliced(at), wholePoints);
            if (length == 0) continue;
            if (!writeAll(out, QByteArrayView(buffer).sliced(copied, at - copied)) || !writeAll(out, exact)) return false;
            growth += exact.size() - length;
            replacedAt.push_back(bufferStart + at);
            growthAfter.push_back(growth);
            copied = at + length;
            at = copied - 1;
        }
        const qsizetype keep = std::max(copied, scanEnd);
        if (!writeAll(out, QByteArrayView(buffer).sliced(copied, keep - copied))) return false;
        buffer.remove(0, keep);
        bufferStart += keep;
    }
    if (!writeAll(out, buffer)) return false;

    // What an offset of the old file moves by: the growth of the replacements before it.
    const auto shiftBefore = [&](qint64 offset) {
        const auto after = std::lower_bound(replacedAt.begin(), replacedAt.end(), offset);
        return after == replacedAt.begin() ? qint64(0) : growthAfter[std::size_t(after - replacedAt.begin()) - 1];
    };
    if (!writeAll(out, head.first(countEnd + 1))) return false;
    if (!pdf.seek(first)) return false;
    for (qint64 done = 0; done < entries;) {
        const qint64 count = std::min<qint64>(entries - done, kChunkBytes / kEntryBytes);
        QByteArray table = pdf.read(count * kEntryBytes);
        if (table.size() != count * kEntryBytes) return false;
        for (qint64 i = 0; i < count; ++i) {
            char* entry = table.data() + i * kEntryBytes;
            if (entry[17] != 'n') continue;
            const qint64 offset = QByteArrayView(entry, 10).toLongLong(&ok);
            if (!ok) return false;
            const QByteArray moved = QByteArray::number(offset + shiftBefore(offset)).rightJustified(10, '0');
            if (moved.size() != 10) return false;
            std::copy(moved.begin(), moved.end(), entry);
        }
        if (!writeAll(out, table)) return false;
        done += count;
    }
    // The trailer as it was, then the table's new place.
    QByteArray trailer;
    const qint64 tableEnd = first + entries * kEntryBytes;
    if (!readAt(pdf, tableEnd, tailStart + digits - tableEnd, trailer)) return false;
    return writeAll(out, trailer) && writeAll(out, QByteArray::number(xref + shiftBefore(xref))) &&
           writeAll(out, QByteArrayView(tail).sliced(digitsEnd));
}

}  // namespace poremi
