/*
 * Reads the template index and the template source. readIndex pairs each face type's Name list
 * with its Dir list, and readTemplates reads one record per template, whose object lines become
 * shapes, texts and track lists. Each object line is split into a rectangle and "|"-separated
 * attributes, which readAttributes matches against a table of keywords and word counts. ObjectLine
 * turns single words into numbers, colours, fills and fonts, failing at that line.
 */
#include "data/tools/template_source.h"

#include "base/error.h"
#include "data/tools/source_file.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <functional>

namespace poremi::templatesource {
namespace {

using sourcefile::isSection;
using sourcefile::Line;
using sourcefile::sectionName;
using sourcefile::SourceFile;
using sourcefile::splitKeyValue;

// Splits at commas and trims each entry; an empty value gives one empty entry.
QStringList commaList(const QString& value) {
    QStringList items = value.split(QLatin1Char(','));
    for (QString& item : items) item = item.trimmed();
    return items;
}

// Reads the attributes of one object line for one place of the source.
class ObjectLine {
public:
    // Holds references only, so it must not outlive the source or the line it was made for.
    ObjectLine(const SourceFile& source, const Line& line) : source_(source), line_(line) {}

    [[noreturn]] void fail(const QString& reason) const { source_.fail(line_, reason); }

    int number(const QString& text) const { return source_.number(line_, text); }

    TRect rect(const QString& text) const {
        // For example, "10 20 110 60" is left 10, top 20, right 110 and bottom 60. Right and
        // bottom must exceed left and top.
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 4) fail(QStringLiteral("\"%1\" is not a rectangle L T R B").arg(text));
        const TRect r{number(parts[0]), number(parts[1]), number(parts[2]), number(parts[3])};
        if (r.right <= r.left || r.bottom <= r.top) fail(QStringLiteral("the rectangle \"%1\" is empty").arg(text));
        return r;
    }

    Colour colour(const QString& text) const {
        static const QRegularExpression pattern(QStringLiteral("^#([0-9a-fA-F]{6})$"));
        const auto match = pattern.match(text);
        if (!match.hasMatch()) fail(QStringLiteral("\"%1\" is not a colour #RRGGBB").arg(text));
        const quint32 rgb = match.captured(1).toUInt(nullptr, 16);
        // The text puts red in the high byte, while the result puts red in the low byte, so
        // #112233 becomes 0x332211.
        return ((rgb & 0xff) << 16) | (rgb & 0xff00) | (rgb >> 16);
    }

    // "#RRGGBB" solid, or "linear ANGLE", "circle" or "box" followed by the colours.
    Fill fill(const QStringList& words) const {
        Fill fill;
        // words[0] is the keyword "fill". Colours start at index 1 for a solid fill, at 2 after
        // circle or box, and at 3 after the linear angle.
        qsizetype first = 1;
        if (words.size() < 2) fail(QStringLiteral("a fill needs a colour"));
        const QString& kind = words[1];
        if (kind.startsWith(QLatin1Char('#'))) {
            fill.kind = Fill::Solid;
        } else if (kind == QLatin1String("linear")) {
            if (words.size() < 3) fail(QStringLiteral("a linear fill needs an angle"));
            fill.kind = Fill::Linear;
            fill.angle = number(words[2]);
            first = 3;
        } else if (kind == QLatin1String("circle") || kind == QLatin1String("box")) {
            fill.kind = kind == QLatin1String("circle") ? Fill::Circle : Fill::Box;
            first = 2;
        } else {
            fail(QStringLiteral("unknown fill \"%1\"").arg(kind));
        }
        for (qsizetype i = first; i < words.size(); ++i) fill.colours.append(colour(words[i]));
        // "fill linear 90 #ff0000 #0000ff" is a two-colour gradient at angle 90, while "fill
        // #ff0000 #00ff00" fails as a solid fill with two colours.
        if (fill.colours.isEmpty() || (fill.kind == Fill::Solid) != (fill.colours.size() == 1))
            fail(QStringLiteral("a solid fill takes one colour, a gradient two or more"));
        return fill;
    }

    // "font NAME… SIZE [bold] [italic]": the name runs up to the size.
    Font font(const QStringList& words) const {
        Font font;
        qsizetype i = 1;
        QStringList name;
        bool sized = false;
        // Every word before the first whole number is part of the name, so "font Times New Roman
        // 12 bold" gives the name "Times New Roman", size 12 and bold. A number inside a font's
        // name would be taken as its size.
        for (; i < words.size(); ++i) {
            bool isNumber = false;
            const int size = words[i].toInt(&isNumber);
            if (isNumber) {
                font.size = size;
                sized = true;
                // Steps past the size so the style loop starts on the word after it.
                ++i;
                break;
            }
            name.append(words[i]);
        }
        if (name.isEmpty() || !sized) fail(QStringLiteral("a font needs a name and a size in points"));
        font.name = name.join(QLatin1Char(' '));
        for (; i < words.size(); ++i) {
            if (words[i] == QLatin1String("bold"))
                font.bold = true;
            else if (words[i] == QLatin1String("italic"))
                font.italic = true;
            else
                fail(QStringLiteral("unknown font style \"%1\"").arg(words[i]));
        }
        return font;
    }

    int align(const QString& text) const {
        static const QStringList names = {QStringLiteral("left"), QStringLiteral("centre"), QStringLiteral("right")};
        // The index is the alignment: left 0, centre 1, right 2.
        const int align = int(names.indexOf(text));
        if (align < 0) fail(QStringLiteral("unknown alignment \"%1\"").arg(text));
        return align;
    }

private:
    const SourceFile& source_;
    const Line& line_;
};

// "KIND = L T R B | attribute words | …": the rectangle and the attributes, each split at blanks.
struct Parts {
    TRect rect;
    std::vector<QStringList> attributes;
};

Parts splitObject(const ObjectLine& line, const QString& value) {
    // The first "|" piece is always the rectangle, so "10 20 110 60 | fill #ffffff | angle 90"
    // gives two attributes.
    const QStringList pieces = value.split(QLatin1Char('|'));
    Parts parts{line.rect(pieces.front().trimmed()), {}};
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        QStringList words = pieces[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Catches "||" and a trailing "|".
        if (words.isEmpty()) line.fail(QStringLiteral("an empty attribute"));
        parts.attributes.push_back(words);
    }
    return parts;
}

// Everything after the keyword, joined by single blanks, so runs of blanks in a text line collapse
// to one.
QString rest(const QStringList& words) { return words.mid(1).join(QLatin1Char(' ')); }

// One attribute an object may carry: its keyword, how many words follow it (-1 for one or more)
// and what it sets.
struct Attribute {
    const char* key;
    int words;
    std::function<void(const QStringList&)> read;
};

void readAttributes(const ObjectLine& line, const Parts& parts, const std::vector<Attribute>& known, const QString& what) {
    for (const QStringList& words : parts.attributes) {
        const auto attribute = std::find_if(known.begin(), known.end(), [&](const Attribute& a) {
            // An attribute matches only on both its keyword and its word count, so "angle" without
            // its number fails as unknown before any read function indexes past the list.
            return words[0] == QLatin1String(a.key) && (a.words < 0 ? words.size() > 1 : words.size() == a.words + 1);
        });
        if (attribute == known.end())
            line.fail(QStringLiteral("unknown %1 attribute \"%2\"").arg(what, words.join(QLatin1Char(' '))));
        // Attributes run in line order, so a repeated attribute overwrites the earlier one, except
        // "line", which appends.
        attribute->read(words);
    }
}

Shape readShape(const ObjectLine& line, Shape::Kind kind, const QString& value) {
    const Parts parts = splitObject(line, value);
    Shape shape{kind, parts.rect, {}, 0, 0, 0};
    // frame takes a width and then a colour, as in "frame 2 #000000".
    readAttributes(line, parts,
                   {{"fill", -1, [&](const QStringList& w) { shape.fill = line.fill(w); }},
                    {"frame", 2, [&](const QStringList& w) { shape.frameWidth = line.number(w[1]), shape.frameColour = line.colour(w[2]); }},
                    {"angle", 1, [&](const QStringList& w) { shape.angle = line.number(w[1]); }}},
                   QStringLiteral("shape"));
    return shape;
}

Text readText(const ObjectLine& line, const QString& value) {
    const Parts parts = splitObject(line, value);
    Text text;
    text.rect = parts.rect;
    readAttributes(line, parts,
                   {{"font", -1, [&](const QStringList& w) { text.font = line.font(w); }},
                    {"colour", 1, [&](const QStringList& w) { text.colour = line.colour(w[1]); }},
                    {"align", 1, [&](const QStringList& w) { text.align = line.align(w[1]); }},
                    {"vertical", 0, [&](const QStringList&) { text.vertical = true; }},
                    {"spacing", 1, [&](const QStringList& w) { text.charSpacing = line.number(w[1]); }},
                    {"angle", 1, [&](const QStringList& w) { text.angle = line.number(w[1]); }},
                    {"caption", 1, [&](const QStringList& w) { text.caption = w[1]; }},
                    {"line", -1, [&](const QStringList& w) { text.lines.append(rest(w)); }}},
                   QStringLiteral("text"));
    // Font and line are required; the other text attributes keep their defaults when absent.
    if (text.font.name.isEmpty()) line.fail(QStringLiteral("a text needs a font"));
    if (text.lines.isEmpty()) line.fail(QStringLiteral("a text needs a line"));
    return text;
}

Tracks readTracks(const ObjectLine& line, const QString& value) {
    const Parts parts = splitObject(line, value);
    Tracks tracks;
    tracks.rect = parts.rect;
    const auto grid = [&](const QStringList& w) {
        // grid takes three words, as in "grid 4 x 3", and the middle one must be "x".
        if (w[2] != QLatin1String("x")) line.fail(QStringLiteral("a track grid is COLUMNS x ROWS"));
        tracks.columns = line.number(w[1]);
        tracks.rows = line.number(w[3]);
        if (tracks.columns < 1 || tracks.rows < 1) line.fail(QStringLiteral("a track grid needs a slot"));
    };
    const auto numbers = [&](const QStringList& w) {
        // Needs a colour and then at least one word of font name; the name words are kept as one
        // text and are not parsed as a font.
        if (w.size() < 3) line.fail(QStringLiteral("numbers need a colour and a font"));
        tracks.numberColour = line.colour(w[1]);
        tracks.numberFont = w.mid(2).join(QLatin1Char(' '));
    };
    readAttributes(line, parts,
                   {{"grid", 3, grid},
                    {"gap", 1, [&](const QStringList& w) { tracks.gap = line.number(w[1]); }},
                    {"font", -1, [&](const QStringList& w) { tracks.font = line.font(w); }},
                    {"colour", 1, [&](const QStringList& w) { tracks.colour = line.colour(w[1]); }},
                    {"numbers", -1, numbers},
                    {"times", 1, [&](const QStringList& w) { tracks.timeColour = line.colour(w[1]); }}},
                   QStringLiteral("track"));
    // The numbers font is required as well as the main font; gap, colour and times are not
    // checked.
    if (tracks.font.name.isEmpty() || tracks.numberFont.isEmpty()) line.fail(QStringLiteral("a track list needs a font and numbers"));
    return tracks;
}

void finishTemplate(const SourceFile& source, const Line& started, const Template& entry) {
    // Checked on the whole record at its end, so keys may come in any order.
    if (entry.file.isEmpty() || entry.genre.isEmpty() || entry.paper.isEmpty())
        source.fail(started, QStringLiteral("template \"%1\" needs file, genre and paper").arg(entry.name));
    if (entry.items.empty()) source.fail(started, QStringLiteral("template \"%1\" draws nothing").arg(entry.name));
}

}  // namespace

std::vector<IndexSection> readIndex(const QString& path) {
    const SourceFile source(path);
    std::vector<IndexSection> sections;
    for (const Line& line : source.lines()) {
        QString key, value;
        if (isSection(line.text)) {
            sections.push_back({sectionName(line.text), {}, {}});
        } else if (sections.empty() || !splitKeyValue(line.text, key, value)) {
            source.fail(line, QStringLiteral("expected a [face type] and its Name and Dir"));
        } else if (key == QLatin1String("Name")) {
            // A repeated Name or Dir line replaces the earlier list.
            sections.back().genres = commaList(value);
        } else if (key == QLatin1String("Dir")) {
            sections.back().folders = commaList(value);
        } else {
            source.fail(line, QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }
    // Name and Dir pair up by position: "Name = A, B" with "Dir = a, b" gives genre A in folder a
    // and genre B in folder b. The failure names the path and the section, not a line.
    for (const IndexSection& section : sections)
        if (section.genres.size() != section.folders.size() || section.genres.isEmpty())
            throw Exception(QStringLiteral("%1: [%2] needs as many Dir entries as Name entries").arg(path, section.name));
    return sections;
}

std::vector<Template> readTemplates(const QString& path) {
    const SourceFile source(path);
    const QString expected = QStringLiteral("expected [template name] or key = value");
    // Only file, genre and paper are checked at the end; each drawing key appends one item in file
    // order.
    const auto take = [&](const Line& line, const QString& key, const QString& value, Template& current) {
        const ObjectLine object(source, line);
        if (key == QLatin1String("file"))
            current.file = value;
        else if (key == QLatin1String("genre"))
            current.genre = value;
        else if (key == QLatin1String("paper"))
            current.paper = value;
        else if (key == QLatin1String("label"))
            current.label = object.number(value);
        else if (key == QLatin1String("rect"))
            current.items.push_back(readShape(object, Shape::Rectangle, value));
        else if (key == QLatin1String("roundrect"))
            current.items.push_back(readShape(object, Shape::RoundRectangle, value));
        else if (key == QLatin1String("ellipse"))
            current.items.push_back(readShape(object, Shape::Ellipse, value));
        else if (key == QLatin1String("text"))
            current.items.push_back(readText(object, value));
        else if (key == QLatin1String("tracks"))
            current.items.push_back(readTracks(object, value));
        else
            source.fail(line, QStringLiteral("unknown key \"%1\"").arg(key));
    };
    // The empty unnamed message lets "[]" open a template. Text before the first template and
    // lines without "=" share one message.
    return sourcefile::readRecords<Template>(source, {expected, expected, {}}, take,
                                             [&](const Line& opening, Template& done) { finishTemplate(source, opening, done); });
}

}  // namespace poremi::templatesource
