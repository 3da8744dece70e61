/*
 * Parses the readable preset source into DistortionPreset records and throws EDistortionData, with
 * the 1-based line number, at the first fault. parseDistortionPresets walks the text line by line.
 * A header line validates its identifier and opens a Pending record, and the side lines after it
 * fill that record's per-side points and smoothing flags. finish validates the record and copies
 * it into its TCoonsDistortion when the next header or the end of input arrives.
 * readDistortionPresets only reads a file as UTF-8 and hands the text to the parser.
 */
#include "render/distortion/preset_source.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <array>
#include <cmath>
#include <optional>

namespace poremi {
namespace {

// Marked noreturn, so every check that calls it stops parsing there; the message carries the line
// number given.
[[noreturn]] void fault(int line, const QString& what) {
    throw EDistortionData(QStringLiteral("変形パターンの定義 %1 行目: %2").arg(line).arg(what));
}

// The position in this list is the side index used both for the per-side arrays and for the bit in
// sidesSeen; any other word, including a different letter case, gives -1.
int sideOf(const QString& word) {
    static const QStringList names{QStringLiteral("top"), QStringLiteral("right"), QStringLiteral("bottom"),
                                   QStringLiteral("left")};
    return int(names.indexOf(word));
}

bool sameCorner(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9; }

// One preset under construction: line is its header's line for late errors, sidesSeen has bit (1
// << side) per side read (0xF once all four are present), and points/flags are parallel per side.
struct Pending {
    DistortionPreset preset;
    int line = 0;
    int sidesSeen = 0;
    std::array<std::vector<QPointF>, 4> points;
    std::array<std::vector<std::uint8_t>, 4> flags;
};

// Runs only after the record's side lines are all read, so a missing side is reported at the
// header's line rather than where the next header stands.
void finish(Pending& pending, std::vector<DistortionPreset>& presets) {
    if (pending.sidesSeen != 0xF) fault(pending.line, QStringLiteral("四辺がそろっていません。"));
    const auto& p = pending.points;
    // Each side has at least two points, so front() and back() exist. Top and left start together,
    // top ends where right starts, and bottom ends where right ends, so top/bottom run in one
    // direction and left/right in the other.
    if (!sameCorner(p[dsTop].front(), p[dsLeft].front()) || !sameCorner(p[dsTop].back(), p[dsRight].front()) ||
        !sameCorner(p[dsRight].back(), p[dsBottom].back()) || !sameCorner(p[dsBottom].front(), p[dsLeft].back()))
        fault(pending.line, QStringLiteral("隣り合う辺の角の点が一致しません。"));
    TCoonsDistortion& d = pending.preset.distortion;
    for (int side = 0; side < 4; ++side) {
        d.setSideCount(side, int(p[std::size_t(side)].size()));
        for (int k = 0; k < d.sideCount(side); ++k) {
            d.setPoint(side, k, p[std::size_t(side)][std::size_t(k)]);
            d.setFlag(side, k, pending.flags[std::size_t(side)][std::size_t(k)]);
        }
    }
    presets.push_back(std::move(pending.preset));
}

}  // namespace

std::vector<DistortionPreset> parseDistortionPresets(const QString& source) {
    // A header is "[{" 36 hex digits or dashes "}]", whitespace, then a name that starts with a
    // non-space character.
    static const QRegularExpression header(QStringLiteral(R"(^\[(\{[0-9A-Fa-f-]{36}\})\]\s+(\S.*)$)"));
    std::vector<DistortionPreset> presets;
    std::optional<Pending> pending;
    QSet<QString> identifiers;
    // Splitting on '\n' alone is enough because each line is trimmed afterwards, which also strips
    // a trailing '\r'.
    const QStringList lines = source.split(QLatin1Char('\n'));
    for (int number = 1; number <= lines.size(); ++number) {
        const QString line = lines.at(number - 1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            const QRegularExpressionMatch match = header.match(line);
            if (!match.hasMatch()) fault(number, QStringLiteral("見出しの形が正しくありません。"));
            const auto guid = Guid::fromString(match.captured(1));
            // Duplicates are detected by comparing Guid::toString forms across the whole source,
            // not just among neighbouring presets.
            if (!guid || identifiers.contains(guid->toString())) fault(number, QStringLiteral("識別子が不正か重複しています。"));
            identifiers.insert(guid->toString());
            // The previous record is finished only after the new header has passed its own checks.
            if (pending) finish(*pending, presets);
            pending.emplace();
            pending->line = number;
            pending->preset.name = match.captured(2).trimmed();
            pending->preset.distortion.setIdentifier(*guid);
            continue;
        }
        if (!pending) fault(number, QStringLiteral("見出しの前に辺があります。"));
        // The line is already trimmed, so the first word is the side name and is never empty.
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        const int side = sideOf(words.first());
        if (side < 0 || (pending->sidesSeen & (1 << side))) fault(number, QStringLiteral("辺の名前が不正か重複しています。"));
        pending->sidesSeen |= 1 << side;
        const int count = int(words.size()) - 1;
        // count excludes the side name: "top 0,0 ~5,1 10,0" gives 3, which must lie between 2 and
        // kMaxSidePoints.
        if (count < 2 || count > TCoonsDistortion::kMaxSidePoints) fault(number, QStringLiteral("点の数が不正です。"));
        for (int k = 0; k < count; ++k) {
            QString word = words.at(k + 1);
            const bool smoothing = word.startsWith(QLatin1Char('~'));
            if (smoothing) word.remove(0, 1);
            const QStringList xy = word.split(QLatin1Char(','));
            bool okX = false, okY = false;
            const double x = xy.value(0).toDouble(&okX), y = xy.value(1).toDouble(&okY);
            if (xy.size() != 2 || !okX || !okY || !std::isfinite(x) || !std::isfinite(y))
                fault(number, QStringLiteral("点 %1 が読めません。").arg(word));
            pending->points[std::size_t(side)].emplace_back(x, y);
            pending->flags[std::size_t(side)].push_back(smoothing ? 1 : 0);
        }
    }
    // The last record is finished here; a source with no headers yields an empty vector.
    if (pending) finish(*pending, presets);
    return presets;
}

std::vector<DistortionPreset> readDistortionPresets(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDistortionData(QStringLiteral("%1 を開けません。").arg(fileName));
    return parseDistortionPresets(QString::fromUtf8(file.readAll()));
}

}  // namespace poremi
