/*
 * Reads a gLabels template file into a list of templates, each holding its attributes and its
 * label elements with their layouts, and turns one template into a paper and its maker record.
 * parse only collects attributes. paper follows an equiv reference to the template holding the
 * geometry, checks the sheet size, converts every label to a shape and places one face per layout
 * position. It then builds a matrix paper when the faces form a regular grid, or a free paper
 * otherwise. Every length is converted to 0.1 mm, and every failure is thrown as an Exception
 * whose message paper prefixes once with the template's name.
 */
#include "paper/glabels/glabels_template.h"

#include "base/arithmetic.h"
#include "base/error.h"
#include "base/format.h"
#include "paper/selection/user_paper.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamReader>
#include <cmath>
#include <optional>

namespace poremi {
namespace {

// Messages with %s or %d are filled by format. kRefused must keep its reason at the end, because
// paper's catch tests for the prefix formed with an empty reason.
const QString kNotTemplateFile = QStringLiteral("gLabelsの用紙定義ファイルとして読めません（%d行目）");
const QString kNoTemplates = QStringLiteral("gLabelsの用紙定義がありません");
const QString kCannotRead = QStringLiteral("ファイル「%s」が開けませんでした");
const QString kTooLarge = QStringLiteral("ファイル「%s」は大きすぎます");
const QString kRefused = QStringLiteral("「%s」は取り込めません：%s");
const QString kBadLength = QStringLiteral("長さ「%s」が読めません");
const QString kBadCount = QStringLiteral("ラベルの数「%s」が正しくありません");
const QString kUnknownSize = QStringLiteral("用紙サイズ「%s」は扱えません");
const QString kRoll = QStringLiteral("ロール紙は扱えません");
const QString kSheetRange = QStringLiteral("用紙の大きさが範囲外です（50～1000mm）");
const QString kUnknownShape = QStringLiteral("ラベルの形「%s」は扱えません");
const QString kClippedAllRound = QStringLiteral("四方を切り落としたCDラベルは扱えません");
const QString kBadHole = QStringLiteral("CDラベルの穴の大きさが正しくありません");
const QString kNoOriginal = QStringLiteral("元になる用紙定義「%s」がありません");

// A point is 1/72 inch and an inch is 254 units, so one point is about 3.53 units.
constexpr double kUnitsPerPoint = 254.0 / 72.0;
constexpr double kLargestLength = 1e6;  // 100 m in 0.1 mm: nothing on a sheet is longer
// Sheet sides must be 500 to 10000 units (50 to 1000 mm), and nx and ny may be at most 1000.
constexpr int kMinSheet = 500;
constexpr int kMaxSheet = 10000;
constexpr int kMaxPerRow = 1000;

struct SheetSize {
    const char* id;
    int width;
    int height;
};
// Known size names, with width and height in 0.1 mm, matched case-insensitively.
constexpr SheetSize kSheetSizes[] = {
    {"A3", 2970, 4200}, {"A4", 2100, 2970}, {"A5", 1480, 2100}, {"A6", 1050, 1480}, {"B4", 2500, 3530},
    {"B5", 1760, 2500}, {"SRA3", 3200, 4500}, {"US-Letter", 2159, 2794}, {"US-Legal", 2159, 3556},
    {"US-Executive", 1842, 2667},
};

[[noreturn]] void fail(const QString& reason) { throw Exception(reason); }

// A length in 0.1 mm; a number without a unit is in points.
double length(const QString& text) {
    // The pattern accepts an optional sign, a decimal with optional exponent and an optional unit,
    // with spaces around. Examples: "2.5mm" is 25, "1in" is 254, "72" and "72pt" are both 254, and
    // "1pc" is 12 points, about 42.3. Text that does not match leaves ok false and is refused, as
    // is a result beyond 100 m or one that is not finite.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)\\s*(pt|mm|cm|in|pc)?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    bool ok = false;
    const double value = match.hasMatch() ? match.captured(1).toDouble(&ok) : 0;
    const QString unit = match.captured(2);
    const double scale = unit == QLatin1String("mm")   ? 10.0
                         : unit == QLatin1String("cm") ? 100.0
                         : unit == QLatin1String("in") ? 254.0
                         : unit == QLatin1String("pc") ? 12 * kUnitsPerPoint
                                                       : kUnitsPerPoint;
    const double units = value * scale;
    if (!ok || !std::isfinite(units) || std::abs(units) > kLargestLength) fail(format(kBadLength, {text}));
    return units;
}

// A missing attribute gives the fallback; one that is present but cannot be read throws rather
// than falling back.
double lengthOf(const QMap<QString, QString>& attributes, const QString& name, double fallback) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? fallback : length(*found);
}

// A missing count means 1, and the text is trimmed, so " 3 " reads as 3; anything outside 1 to
// 1000 is refused.
int countOf(const QMap<QString, QString>& attributes, const QString& name) {
    const QString text = attributes.value(name, QStringLiteral("1"));
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    if (!ok || count < 1 || count > kMaxPerRow) fail(format(kBadCount, {text}));
    return count;
}

int units(double exact) { return roundToInt(exact); }

// A roll is refused outright. "other" takes width and height, where a missing one reads as 0 and
// then fails the range check. An empty or unknown size name leaves the sheet empty and is refused.
QSize sheetOf(const QMap<QString, QString>& attributes) {
    const QString size = attributes.value(QStringLiteral("size"));
    QSize sheet;
    if (size.compare(QLatin1String("roll"), Qt::CaseInsensitive) == 0) fail(kRoll);
    if (size.compare(QLatin1String("other"), Qt::CaseInsensitive) == 0) {
        sheet = QSize(units(lengthOf(attributes, QStringLiteral("width"), 0)),
                      units(lengthOf(attributes, QStringLiteral("height"), 0)));
    } else {
        for (const SheetSize& known : kSheetSizes)
            if (size.compare(QLatin1String(known.id), Qt::CaseInsensitive) == 0) sheet = QSize(known.width, known.height);
        if (sheet.isEmpty()) fail(format(kUnknownSize, {size}));
    }
    if (sheet.width() < kMinSheet || sheet.height() < kMinSheet || sheet.width() > kMaxSheet || sheet.height() > kMaxSheet)
        fail(kSheetRange);
    return sheet;
}

// One label of a template in exact 0.1 mm, placed by its layout's first position.
struct LabelShape {
    double width = 0;   // the face as cut
    double height = 0;
    double offsetX = 0;  // from the layout position to the face (a cut disc lies centred in its box)
    double offsetY = 0;
    TFaceShape shape = fsRect;
    QString purpose;
    // The hole's diameter.
    double hole = 0;
    // The corner ellipse's size, twice the gLabels corner radius.
    double round = 0;
    double waste = 0;
};

LabelShape shapeOf(const QString& element, const QMap<QString, QString>& a) {
    // A single waste attribute wins; otherwise the smaller of x_waste and y_waste is used, since
    // one margin serves all sides.
    LabelShape label;
    const double waste = lengthOf(a, QStringLiteral("waste"), 0);
    label.waste = a.contains(QStringLiteral("waste"))
                      ? waste
                      : std::min(lengthOf(a, QStringLiteral("x_waste"), 0), lengthOf(a, QStringLiteral("y_waste"), 0));
    if (element == QLatin1String("Label-rectangle")) {
        label.width = lengthOf(a, QStringLiteral("width"), 0);
        label.height = lengthOf(a, QStringLiteral("height"), 0);
        const double corner = lengthOf(a, QStringLiteral("round"), 0);
        label.round = 2 * corner;
        // A rectangle whose doubled corner radius rounds to 0 is a plain rectangle.
        label.shape = units(label.round) > 0 ? fsRoundRect : fsRect;
    } else if (element == QLatin1String("Label-round")) {
        label.width = label.height = 2 * lengthOf(a, QStringLiteral("radius"), 0);
        label.shape = fsEllipse;
    } else if (element == QLatin1String("Label-ellipse")) {
        label.width = lengthOf(a, QStringLiteral("width"), 0);
        label.height = lengthOf(a, QStringLiteral("height"), 0);
        label.shape = fsEllipse;
    } else if (element == QLatin1String("Label-cd")) {
        // A CD label is a disc of the given radius inside a box whose size defaults to the disc's;
        // a box narrower than the disc cuts it straight, giving a barrel. Example: radius 600 and
        // width 1000 give a 1200 disc cut to 1000 across, a barrel, while a box 1300 wide leaves
        // the disc whole and centred with offsetX 50.
        const double diameter = 2 * lengthOf(a, QStringLiteral("radius"), 0);
        const double boxWidth = lengthOf(a, QStringLiteral("width"), diameter);
        const double boxHeight = lengthOf(a, QStringLiteral("height"), diameter);
        label.width = std::min(boxWidth, diameter);
        label.height = std::min(boxHeight, diameter);
        label.offsetX = (boxWidth - label.width) / 2;
        label.offsetY = (boxHeight - label.height) / 2;
        label.hole = 2 * lengthOf(a, QStringLiteral("hole"), 0);
        label.purpose = QStringLiteral("CD");
        const bool cutAcross = units(label.width) < units(diameter);
        const bool cutAlong = units(label.height) < units(diameter);
        if (cutAcross && cutAlong) fail(kClippedAllRound);
        label.shape = cutAcross || cutAlong ? fsBarrelCD : fsDoughnut;
        // Without a hole the uncut disc becomes a plain ellipse, while a cut one stays a barrel.
        if (units(label.hole) <= 0) label.shape = cutAcross || cutAlong ? fsBarrelCD : fsEllipse;
        // Refused when the hole is negative or at least as wide as the face's larger side.
        if (units(label.hole) < 0 || label.hole >= std::max(label.width, label.height)) fail(kBadHole);
    } else {
        fail(format(kUnknownShape, {element}));
    }
    return label;
}

// One face's exact top-left on the sheet, box offset included, and the shape it uses. label points
// into paper's shapes vector, which must not grow while faces exist.
struct PlacedFace {
    double left;
    double top;
    const LabelShape* label;
};

// The hole size along one axis whose printed edges (the hole less the bleed, centred in the face
// by truncating division) come nearest to their exact places.
int holeSize(int faceStart, int faceSize, int margin, double exactStart, double exactEnd) {
    // cutCenterWidth stores the hole before the bleed shrinks it, so the guess is the rounded
    // printed size plus both margins. start and end mirror cutCenterRect and innerCutCenterRect
    // using C++ integer division. The seven sizes around the guess are tried: the one whose worse
    // edge lies nearest its exact place wins, and ties go to the size nearest the guess.
    const int guess = units(exactEnd - exactStart) + 2 * margin;
    int best = guess;
    double bestError = INFINITY;
    for (int size = guess - 3; size <= guess + 3; ++size) {
        const int start = faceStart + (faceSize - size) / 2 + margin;
        const int end = start + size - 2 * margin;
        const double error = std::max(std::abs(start - exactStart), std::abs(end - exactEnd));
        if (error < bestError - 1e-9 || (std::abs(error - bestError) <= 1e-9 && std::abs(size - guess) < std::abs(best - guess))) {
            best = size;
            bestError = error;
        }
    }
    return best;
}

// The face whose printed outline (the face with its bleed) and hole have their edges on the
// units nearest to their exact places; the cut line may be a unit further off.
TFaceInfo faceInfoOf(const PlacedFace& placed, bool withBleed) {
    // The outer rectangle is rounded from the exact edges plus the exact waste, and faceRect is
    // then placed a whole margin inside it. Example: left 100.6 and waste 20.4 give margin 20,
    // outer left round(80.2) = 80 and faceRect left 100, though 101 is nearer 100.6.
    const LabelShape& label = *placed.label;
    int margin = withBleed ? std::max(0, units(label.waste)) : 0;
    // A bleed into the hole as wide as the hole would leave no hole.
    if (hasCutCenter(label.shape) && 2 * margin >= units(label.hole)) margin = 0;
    // When the bleed is dropped the exact waste goes too, so the outer edge is rounded from the
    // exact face edge.
    const double waste = margin > 0 ? label.waste : 0;
    const TRect outer{units(placed.left - waste), units(placed.top - waste), units(placed.left + label.width + waste),
                      units(placed.top + label.height + waste)};
    TFaceInfo face;
    face.faceMargin = margin;
    face.faceRect = TRect{outer.left + margin, outer.top + margin, outer.right - margin, outer.bottom - margin};
    face.faceShape = label.shape;
    face.facePurpose = label.purpose;
    if (hasRoundCorners(label.shape)) face.roundSize = units(label.round);
    if (hasCutCenter(label.shape)) {
        // inner is half the printed hole, the exact hole radius less the bleed, measured from the
        // exact centre of the face.
        const double inner = label.hole / 2 - waste;
        const double cx = placed.left + label.width / 2;
        const double cy = placed.top + label.height / 2;
        face.cutCenterWidth = holeSize(face.faceRect.left, rectWidth(face.faceRect), margin, cx - inner, cx + inner);
        face.cutCenterHeight = holeSize(face.faceRect.top, rectHeight(face.faceRect), margin, cy - inner, cy + inner);
    }
    return face;
}

std::unique_ptr<TPaperInfo> freePaper(const std::vector<PlacedFace>& faces, bool withBleed) {
    auto paper = std::make_unique<TFreePaperInfo>();
    // Adds every face as its own item, in the order placed.
    for (const PlacedFace& placed : faces) TPaperInfo::setFaceItemFromInfo(paper->faces().add(), faceInfoOf(placed, withBleed));
    return paper;
}

// A matrix paper when every face is the first one moved by whole rounded steps; none otherwise.
std::unique_ptr<TPaperInfo> matrixPaper(const std::vector<PlacedFace>& faces, int columns, int rows, double stepX,
                                        double stepY, bool withBleed) {
    // Each face is rebuilt from its own exact position and must equal the first face moved by
    // whole steps, with face i in column i % columns and row i / columns, as paper() pushed them.
    // One unit of rounding difference is enough to return none, and a single column or row has
    // step 0 on that axis.
    const TFaceInfo first = faceInfoOf(faces.front(), withBleed);
    const int stepLeft = columns > 1 ? units(stepX) : 0;
    const int stepTop = rows > 1 ? units(stepY) : 0;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        TFaceInfo expected = first;
        expected.faceRect = offsetRect(first.faceRect, int(i) % columns * stepLeft, int(i) / columns * stepTop);
        if (!(faceInfoOf(faces[i], withBleed) == expected)) return nullptr;
    }
    auto paper = std::make_unique<TMatrixPaperInfo>();
    paper->setFaceCountX(columns);
    paper->setFaceCountY(rows);
    paper->setLeftOffset(first.faceRect.left);
    paper->setTopOffset(first.faceRect.top);
    paper->setFaceWidth(rectWidth(first.faceRect));
    paper->setFaceHeight(rectHeight(first.faceRect));
    // The margins are the gaps between neighbouring faces: a step of 650.3 with faces 600 wide
    // gives stepLeft 650 and a right margin of 50.
    paper->setRightMargin(columns > 1 ? stepLeft - paper->faceWidth() : 0);
    paper->setBottomMargin(rows > 1 ? stepTop - paper->faceHeight() : 0);
    paper->setFaceShape(first.faceShape);
    paper->setFacePurpose(first.facePurpose);
    paper->setFaceMargin(first.faceMargin);
    paper->setCutCenterWidth(first.cutCenterWidth);
    paper->setCutCenterHeight(first.cutCenterHeight);
    paper->setRoundSize(first.roundSize);
    return paper;
}

QMap<QString, QString> attributesOf(const QXmlStreamReader& xml) {
    QMap<QString, QString> map;
    // Keyed by each attribute's local name.
    for (const QXmlStreamAttribute& a : xml.attributes()) map.insert(a.name().toString(), a.value().toString());
    return map;
}

}  // namespace

GLabelsTemplateFile GLabelsTemplateFile::read(const QString& fileName) {
    QFile file(fileName);
    // Only the file's name, not its folder, appears in messages.
    const QString shown = QFileInfo(fileName).fileName();
    if (!file.open(QIODevice::ReadOnly)) throw Exception(format(kCannotRead, {shown}));
    if (file.size() > kMaxTemplateFileBytes) throw Exception(format(kTooLarge, {shown}));
    // Reading one byte past the limit lets parse refuse a file that grew after the size check.
    return parse(file.read(kMaxTemplateFileBytes + 1));
}

// Walks the XML as a stream while tracking depth. A Template counts only at depth 1 or 2 and
// outside another template, a Label- element only as its direct child, and a Layout only as a
// direct child of the current label; everything else is skipped. current and label point into
// QLists, and nothing is appended to a list while a pointer into it is held: label is cleared
// before the next label starts, and templates are added only when current is null.
GLabelsTemplateFile GLabelsTemplateFile::parse(const QByteArray& bytes) {
    if (bytes.size() > kMaxTemplateFileBytes) throw Exception(format(kTooLarge, {QString()}));
    GLabelsTemplateFile file;
    QXmlStreamReader xml(bytes);
    Template* current = nullptr;
    Element* label = nullptr;
    int depth = 0;
    int templateDepth = 0;  // a template may be the root or one level below it
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringView name = xml.name();
            if (!current && depth <= 2 && name == QLatin1String("Template")) {
                file.templates_.append(Template{attributesOf(xml), {}});
                current = &file.templates_.last();
                templateDepth = depth;
            } else if (current && depth == templateDepth + 1 && name.startsWith(QLatin1String("Label-"))) {
                current->labels.append(Element{name.toString(), attributesOf(xml), {}});
                label = &current->labels.last();
            } else if (label && depth == templateDepth + 2 && name == QLatin1String("Layout")) {
                label->layouts.append(attributesOf(xml));
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // The depth is compared before it drops, so this fires when a direct child of the
            // template closes, and the next line fires when the template itself closes.
            if (current && depth == templateDepth + 1) label = nullptr;
            if (current && depth == templateDepth) current = nullptr;
            --depth;
        }
    }
    // A malformed file is refused with the line where the reader stopped.
    if (xml.hasError()) throw Exception(format(kNotTemplateFile, {int(xml.lineNumber())}));
    if (file.templates_.isEmpty()) throw Exception(kNoTemplates);
    return file;
}

QString GLabelsTemplateFile::name(int index) const {
    const Template& t = templates_.at(index);
    // A missing brand or part leaves no stray space, so a template with only a part is named by
    // the part alone.
    return (t.attributes.value(QStringLiteral("brand")) + QLatin1Char(' ') + t.attributes.value(QStringLiteral("part"))).trimmed();
}

QString GLabelsTemplateFile::description(int index) const {
    // A translated _description wins over description; when the template has neither, the template
    // it is equivalent to is asked.
    const auto own = [](const Template& t) {
        const QString translated = t.attributes.value(QStringLiteral("_description"));
        return translated.isEmpty() ? t.attributes.value(QStringLiteral("description")) : translated;
    };
    if (const QString text = own(templates_.at(index)); !text.isEmpty()) return text;
    try {
        return own(geometryOf(index));
    } catch (const Exception&) {
        return {};  // the original is missing: paper() tells why
    }
}

// Matches either part(i) or the full brand-and-part name, returning every index that does.
QList<int> GLabelsTemplateFile::find(const QString& part) const {
    QList<int> found;
    for (int i = 0; i < count(); ++i)
        if (this->part(i) == part || name(i) == part) found.append(i);
    return found;
}

// Follows one equiv step to a template of the same brand with that part and no equiv of its own;
// chains are not followed. The thrown message already carries the refusal prefix, so paper
// rethrows it unchanged.
const GLabelsTemplateFile::Template& GLabelsTemplateFile::geometryOf(int index) const {
    const Template& t = templates_.at(index);
    const QString equiv = t.attributes.value(QStringLiteral("equiv"));
    if (equiv.isEmpty()) return t;
    const QString brand = t.attributes.value(QStringLiteral("brand"));
    for (const Template& other : templates_) {
        if (other.attributes.value(QStringLiteral("brand")) == brand &&
            other.attributes.value(QStringLiteral("part")) == equiv && !other.attributes.contains(QStringLiteral("equiv")))
            return other;
    }
    throw Exception(format(kRefused, {name(index), format(kNoOriginal, {equiv})}));
}

GLabelsPaper GLabelsTemplateFile::paper(int index) const {
    const QString paperName = name(index);
    try {
        const Template& t = geometryOf(index);
        const QSize sheet = sheetOf(t.attributes);
        // Shapes first, so that each face points at its label's shape.
        std::vector<LabelShape> shapes;
        shapes.reserve(std::size_t(t.labels.size()));
        for (const Element& element : t.labels) shapes.push_back(shapeOf(element.name, element.attributes));
        std::vector<PlacedFace> faces;
        int columns = 0, rows = 0;
        double stepX = 0, stepY = 0;
        for (qsizetype l = 0; l < t.labels.size(); ++l) {
            for (const auto& layout : t.labels[l].layouts) {
                // columns, rows and the steps keep the last layout's values; they are used only
                // when the template has exactly one layout.
                columns = countOf(layout, QStringLiteral("nx"));
                rows = countOf(layout, QStringLiteral("ny"));
                // Counted in 64 bits before any face of the layout is added, so a huge nx times ny
                // is refused without being built.
                if (qint64(faces.size()) + qint64(columns) * rows > TPaperInfo::kMaxFaceCount)
                    fail(format(kTooManyFaces, {TPaperInfo::kMaxFaceCount}));
                const LabelShape& shape = shapes[std::size_t(l)];
                // The shape's offset moves a CD's layout box position onto its face.
                const double x0 = lengthOf(layout, QStringLiteral("x0"), 0) + shape.offsetX;
                const double y0 = lengthOf(layout, QStringLiteral("y0"), 0) + shape.offsetY;
                stepX = lengthOf(layout, QStringLiteral("dx"), 0);
                stepY = lengthOf(layout, QStringLiteral("dy"), 0);
                // Faces are pushed row by row, the order matrixPaper relies on.
                for (int row = 0; row < rows; ++row)
                    for (int column = 0; column < columns; ++column)
                        faces.push_back({x0 + column * stepX, y0 + row * stepY, &shape});
            }
        }
        if (faces.empty()) fail(kNoFaces);
        const bool oneLayout = t.labels.size() == 1 && t.labels.front().layouts.size() == 1;
        const auto build = [&](bool withBleed) {
            std::unique_ptr<TPaperInfo> made;
            // A regular single layout becomes a matrix paper; otherwise, or when matrixPaper
            // returns none, every face is placed freely.
            if (oneLayout) made = matrixPaper(faces, columns, rows, stepX, stepY, withBleed);
            if (!made) made = freePaper(faces, withBleed);
            made->setPhysicalSize(sheet.width(), sheet.height());
            made->setPaperName(paperName);
            // The group follows the first label only: a barrel CD, a plain label with no purpose,
            // or a CD label.
            made->setGroupName(shapes.front().shape == fsBarrelCD  ? QStringLiteral("名刺サイズCDラベル")
                               : shapes.front().purpose.isEmpty() ? QStringLiteral("ラベル")
                                                                  : QStringLiteral("CD・DVDラベル"));
            made->setReadOnly(false);
            return made;
        };
        GLabelsPaper result;
        result.paper = build(true);
        PaperLayoutCheck check = checkPaperLayout(*result.paper);
        // The retry below applies only when some label has a bleed that rounds to at least one
        // unit.
        const bool bleedMatters = std::any_of(faces.begin(), faces.end(), [](const PlacedFace& f) { return units(f.label->waste) > 0; });
        // A paper that overlaps or reaches outside the sheet with its bleed is rebuilt without it
        // and checked again; other failures keep the bleed.
        if (check.kind != PaperLayoutCheck::Fits && bleedMatters &&
            (check.kind == PaperLayoutCheck::Overlapping || check.message == kFaceOutsidePaper)) {
            result.paper = build(false);
            result.bleedDropped = true;
            check = checkPaperLayout(*result.paper);
        }
        // Overlap is not refused here; it is passed to the caller as overlapping.
        if (check.kind == PaperLayoutCheck::Refused) fail(check.message);
        result.overlapping = check.kind == PaperLayoutCheck::Overlapping;
        result.maker = std::make_unique<TExPaperInfo>();
        result.maker->setPaperName(paperName);
        result.maker->setCompany(t.attributes.value(QStringLiteral("brand")));
        result.maker->setPurpose(description(index));
        return result;
    } catch (const Exception& error) {
        // A message that already starts with this template's refusal prefix, such as the one from
        // geometryOf, is rethrown unchanged so the name is not added twice.
        if (error.message().startsWith(format(kRefused, {paperName, QString()}))) throw;
        throw Exception(format(kRefused, {paperName, error.message()}));
    }
}

}  // namespace poremi
