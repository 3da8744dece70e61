/*
 * Reads the two paper source files: a catalogue with a release number, groups, makers and sources,
 * and a sheet file whose records give each sheet's size and its faces with their placements.
 * readSheets hands each key line to a dispatcher that parses sizes, faces and placements, and
 * checks each finished record on its own. resolveSheets must then run with the catalogue, because
 * only it can check names across sheets, fill in same-as sheets from their models, and match
 * groups and makers against the catalogue. Every failure throws with the file name and line, or
 * with the sheet's origin.
 */
#include "data/tools/paper_source.h"

#include "base/error.h"
#include "data/tools/source_file.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

namespace poremi::papersource {
namespace {

using sourcefile::isSection;
using sourcefile::Line;
using sourcefile::sectionName;
using sourcefile::SourceFile;
using sourcefile::splitKeyValue;

// "W x H"
void readSize(const SourceFile& file, const Line& line, const QString& text, int& width, int& height) {
    // Both numbers may carry a minus sign and the x may have blanks around it, so "-5 x 3" matches
    // here and is then refused by the positive check below rather than reported as malformed.
    static const QRegularExpression pattern(QStringLiteral("^(-?\\d+)\\s*x\\s*(-?\\d+)$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) file.fail(line, QStringLiteral("\"%1\" is not a size W x H").arg(text));
    width = match.captured(1).toInt();
    height = match.captured(2).toInt();
    if (width <= 0 || height <= 0) file.fail(line, QStringLiteral("sizes must be positive"));
}

FaceKind readFace(const SourceFile& file, const Line& line, const QString& text) {
    static const QStringList shapes = {QStringLiteral("Rect"),      QStringLiteral("Doughnut"), QStringLiteral("Ellipse"),
                                       QStringLiteral("RoundRect"), QStringLiteral("RectCD"),   QStringLiteral("BarrelCD")};
    const QStringList parts = text.split(QLatin1Char(','));
    FaceKind face;
    // The first comma-separated part is "SHAPE W x H", and the shape ends at the first blank. For
    // example, "RoundRect 80 x 50, round 4, bleed 2" gives shape RoundRect, size 80 by 50, and
    // then two attributes.
    const QString head = parts.front().trimmed();
    const qsizetype blank = head.indexOf(QLatin1Char(' '));
    if (blank < 0) file.fail(line, QStringLiteral("a face needs a shape and a size"));
    face.shape = head.left(blank);
    if (!shapes.contains(face.shape)) file.fail(line, QStringLiteral("unknown shape \"%1\"").arg(face.shape));
    readSize(file, line, head.mid(blank + 1).trimmed(), face.width, face.height);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        const qsizetype space = part.indexOf(QLatin1Char(' '));
        const QString key = space < 0 ? part : part.left(space);
        const QString value = space < 0 ? QString() : part.mid(space + 1).trimmed();
        if (key == QLatin1String("hole")) {
            // A hole is either "W x H", which must be positive, or one number used for both width
            // and height.
            if (value.contains(QLatin1Char('x'))) {
                readSize(file, line, value, face.holeWidth, face.holeHeight);
            } else {
                face.holeWidth = face.holeHeight = file.number(line, value);
            }
        } else if (key == QLatin1String("round")) {
            face.roundSize = file.number(line, value);
        } else if (key == QLatin1String("bleed")) {
            face.bleed = file.number(line, value);
            if (face.bleed < 0) file.fail(line, QStringLiteral("a bleed cannot be negative"));
        } else if (key == QLatin1String("purpose")) {
            face.purpose = value;
        } else if (part == QLatin1String("centre barrel")) {
            face.barrelHole = true;
        } else {
            file.fail(line, QStringLiteral("unknown face attribute \"%1\"").arg(part));
        }
    }
    return face;
}

// "X Y" or "X Y grid NX x NY step DX DY"
Placement readPlacement(const SourceFile& file, const Line& line, const QString& text) {
    static const QRegularExpression single(QStringLiteral("^(-?\\d+)\\s+(-?\\d+)$"));
    static const QRegularExpression grid(
        QStringLiteral("^(-?\\d+)\\s+(-?\\d+)\\s+grid\\s+(\\d+)\\s*x\\s*(\\d+)\\s+step\\s+(-?\\d+)\\s+(-?\\d+)$"));
    Placement placement;
    // The plain form is tried first, and its grid fields are left as Placement sets them.
    if (const auto match = single.match(text); match.hasMatch()) {
        placement.x = match.captured(1).toInt();
        placement.y = match.captured(2).toInt();
        return placement;
    }
    // Example: "10 20 grid 3 x 2 step 90 60" places six faces, at x 10, 100 and 190 on rows y 20
    // and 80. The counts take no sign, while the steps may be negative.
    const auto match = grid.match(text);
    if (!match.hasMatch()) file.fail(line, QStringLiteral("\"%1\" is neither \"X Y\" nor \"X Y grid NX x NY step DX DY\"").arg(text));
    placement.x = match.captured(1).toInt();
    placement.y = match.captured(2).toInt();
    placement.columns = match.captured(3).toInt();
    placement.rows = match.captured(4).toInt();
    placement.stepX = match.captured(5).toInt();
    placement.stepY = match.captured(6).toInt();
    // The pattern forbids a sign but not zero, so "0 x 2" reaches this check.
    if (placement.columns < 1 || placement.rows < 1) file.fail(line, QStringLiteral("a grid needs at least one column and row"));
    return placement;
}

void finishSheet(const SourceFile& file, const Line& line, const Sheet& sheet) {
    // A same-as sheet is later copied whole from its model in resolveSheets, so any key of its own
    // besides the name would be overwritten; such keys are refused here instead.
    if (!sheet.sameAs.isEmpty()) {
        if (!sheet.group.isEmpty() || !sheet.maker.isEmpty() || !sheet.usage.isEmpty() || sheet.width || !sheet.faces.empty())
            file.fail(line, QStringLiteral("sheet \"%1\": same-as allows no other key").arg(sheet.name));
        return;
    }
    // readSize refuses any width that is not positive, so a zero width here means no "sheet" line
    // was read.
    if (sheet.group.isEmpty() || sheet.maker.isEmpty() || sheet.width == 0)
        file.fail(line, QStringLiteral("sheet \"%1\" needs group, maker and sheet").arg(sheet.name));
    if (sheet.faces.empty()) file.fail(line, QStringLiteral("sheet \"%1\" has no face").arg(sheet.name));
    // An "at" line attaches to the latest face, so each face must be followed by at least one "at"
    // line before the next face or the record's end.
    for (const FaceGroup& group : sheet.faces) {
        if (group.placements.empty()) file.fail(line, QStringLiteral("sheet \"%1\": a face has no \"at\" line").arg(sheet.name));
    }
}

}  // namespace

Catalogue readCatalogue(const QString& path) {
    const SourceFile file(path);
    Catalogue catalogue;
    QString section;
    bool hasRelease = false;
    for (const Line& line : file.lines()) {
        if (isSection(line.text)) {
            section = sectionName(line.text);
            if (section != QLatin1String("release") && section != QLatin1String("groups") && section != QLatin1String("makers") &&
                section != QLatin1String("sources"))
                file.fail(line, QStringLiteral("unknown section [%1]").arg(section));
            continue;
        }
        QString key;
        QString value;
        if (section == QLatin1String("release")) {
            // Each line in [release] must be "pprno = N", and a repeated line overwrites the
            // number.
            if (!splitKeyValue(line.text, key, value) || key != QLatin1String("pprno")) file.fail(line, QStringLiteral("expected pprno = N"));
            catalogue.pprNo = file.number(line, value);
            hasRelease = true;
        } else if (section == QLatin1String("groups")) {
            if (!splitKeyValue(line.text, key, value) || key.isEmpty() || value.isEmpty())
                file.fail(line, QStringLiteral("expected group = genre"));
            // Groups keep their file order and are not checked for duplicates here.
            catalogue.groups.push_back({key, value});
        } else if (section == QLatin1String("makers")) {
            // Maker and source lines are kept whole, without key = value splitting. resolveSheets
            // compares a sheet's maker to these exact texts.
            catalogue.makers.append(line.text);
        } else if (section == QLatin1String("sources")) {
            catalogue.sources.append(line.text);
        } else {
            // Reached only while no section has been opened yet, because unknown sections have
            // already failed above.
            file.fail(line, QStringLiteral("text before the first section"));
        }
    }
    // This failure has no line to point at, so it names the path as given.
    if (!hasRelease) throw Exception(path + QStringLiteral(": no [release] pprno"));
    return catalogue;
}

std::vector<Sheet> readSheets(const QString& path) {
    const SourceFile file(path);
    // A later line for the same key overwrites an earlier one, except "face" and "at", which
    // append.
    const auto take = [&](const Line& line, const QString& key, const QString& value, Sheet& sheet) {
        if (key == QLatin1String("group")) {
            sheet.group = value;
        } else if (key == QLatin1String("maker")) {
            sheet.maker = value;
        } else if (key == QLatin1String("usage")) {
            sheet.usage = value;
        } else if (key == QLatin1String("same-as")) {
            sheet.sameAs = value;
        } else if (key == QLatin1String("sheet")) {
            readSize(file, line, value, sheet.width, sheet.height);
        } else if (key == QLatin1String("face")) {
            sheet.faces.push_back({readFace(file, line, value), {}});
        } else if (key == QLatin1String("at")) {
            if (sheet.faces.empty()) file.fail(line, QStringLiteral("\"at\" before the first face"));
            // Attaches to the most recent face, so a sheet with two faces lists each face's "at"
            // lines right after that face.
            sheet.faces.back().placements.push_back(readPlacement(file, line, value));
        } else {
            file.fail(line, QStringLiteral("unknown key \"%1\"").arg(key));
        }
    };
    const sourcefile::RecordFailures failures{QStringLiteral("text before the first sheet"), QStringLiteral("expected key = value"),
                                              QStringLiteral("a sheet needs a name")};
    // Each record is checked on its own when the next "[name]" line or the end of the file closes
    // it.
    return sourcefile::readRecords<Sheet>(file, failures, take,
                                          [&](const Line& opening, Sheet& done) { finishSheet(file, opening, done); });
}

void resolveSheets(std::vector<Sheet>& sheets, const Catalogue& catalogue) {
    QHash<QString, qsizetype> byName;
    // Names are indexed over all sheets before any same-as is resolved, so a same-as may point
    // forward as well as back.
    for (qsizetype i = 0; i < qsizetype(sheets.size()); ++i) {
        if (byName.contains(sheets[i].name))
            throw Exception(sheets[i].origin + QStringLiteral(": sheet \"%1\" is named twice").arg(sheets[i].name));
        byName.insert(sheets[i].name, i);
    }
    QSet<QString> groups;
    for (const GroupGenre& entry : catalogue.groups) groups.insert(entry.group);
    for (Sheet& sheet : sheets) {
        if (!sheet.sameAs.isEmpty()) {
            const auto found = byName.constFind(sheet.sameAs);
            if (found == byName.constEnd())
                throw Exception(sheet.origin + QStringLiteral(": no sheet \"%1\" to be the same as").arg(sheet.sameAs));
            // The stored index stays valid because the vector is not resized inside this loop.
            const Sheet& model = sheets[*found];
            if (!model.sameAs.isEmpty())
                throw Exception(sheet.origin + QStringLiteral(": \"%1\" is itself a same-as sheet").arg(sheet.sameAs));
            // The model is copied over the whole sheet, and then this sheet's own name and origin
            // are put back, so later failures and the result still name this sheet and its line.
            const QString name = sheet.name;
            const QString origin = sheet.origin;
            sheet = model;
            sheet.name = name;
            sheet.origin = origin;
        }
        // Runs after the copy, so a same-as sheet is checked with its model's group and maker.
        if (!groups.contains(sheet.group))
            throw Exception(sheet.origin + QStringLiteral(": group \"%1\" is not in the catalogue").arg(sheet.group));
        if (!catalogue.makers.contains(sheet.maker))
            throw Exception(sheet.origin + QStringLiteral(": maker \"%1\" is not in the catalogue").arg(sheet.maker));
    }
}

}  // namespace poremi::papersource
