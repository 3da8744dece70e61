// Builds the shipped template collection from its readable sources: every template a label
// document on the shipped sheet it names, its objects made with the program's own classes, in
// the genre folder the index gives for the label's face type, and the index "Template.dat" in
// CP932. Fails when a source does not parse, names a sheet, label or genre that does not exist,
// or draws outside its label.
//
// Usage: build_templates TEMPLATE_SOURCES PAPER_SOURCES DATA_ROOT
//   TEMPLATE_SOURCES holds Template.ini and *.templates; PAPER_SOURCES the shipped sheets;
//   DATA_ROOT receives Data\Template.

#include "base/error.h"
#include "base/native_path.h"
#include "data/tools/generator_support.h"
#include "data/tools/paper_source.h"
#include "data/tools/sheet_paper.h"
#include "data/tools/template_source.h"
#include "document/model/document_model_classes.h"
#include "document/model/label_data.h"
#include "document/model/owned_object_list.h"
#include "objects/object_classes.h"
#include "objects/shape_circle.h"
#include "objects/shape_rect.h"
#include "objects/wizard_text.h"
#include "paper/paper_classes.h"
#include "paper/paper_info.h"
#include "templates/template_list.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <cstdio>
#include <map>
#include <set>

namespace poremi {
namespace {

using namespace templatesource;

std::unique_ptr<TColorSpec> fillSpec(const Fill& fill) {
    auto spec = std::make_unique<TColorSpec>();
    if (fill.kind == Fill::Solid) {
        spec->setKind(TColorSpecKind::cskSolid);
        spec->setColor(TColor(fill.colours.front()));
        return spec;
    }
    static const std::map<Fill::Kind, GradationKind> kinds = {
        {Fill::Linear, GradationKind::rgkSimple},
        {Fill::Circle, GradationKind::rgkCircleToRim},
        {Fill::Box, GradationKind::rgkBoxToRim},
    };
    spec->setKind(TColorSpecKind::cskGradation);
    spec->setGradKind(kinds.at(fill.kind));
    spec->setGradAngle(fill.angle);
    QList<TColor> colours;
    for (Colour colour : fill.colours) colours.append(TColor(colour));
    spec->gradColors().setColors(colours);
    return spec;
}

// A solid colour goes through fillSpec as a one-colour Solid fill whose angle is 0 and unused.
std::unique_ptr<TColorSpec> solid(Colour colour) { return fillSpec({Fill::Solid, {colour}, 0}); }

// An Ellipse becomes a TLOCircle held as a TLORect, and any other kind becomes a plain TLORect.
// The round-corner flag is set only for RoundRectangle. The frame colour is applied only when the
// frame width is above 0, and the inside is filled only when the fill kind is not None.
std::unique_ptr<TLORect> makeShape(const Shape& shape) {
    std::unique_ptr<TLORect> object =
        shape.kind == Shape::Ellipse ? std::make_unique<TLOCircle>() : std::make_unique<TLORect>();
    object->setRoundRect(shape.kind == Shape::RoundRectangle);
    object->setRect(shape.rect);
    object->setFrameWidth(shape.frameWidth);
    if (shape.frameWidth > 0) object->setFrameColor(*solid(shape.frameColour));
    if (shape.fill.kind != Fill::None) {
        object->setFillInside(true);
        object->setFillColor(*fillSpec(shape.fill));
    }
    object->setAngle(shape.angle);
    return object;
}

// Bold and italic are flag bits or-ed into one style byte, so a bold italic font carries both.
TPointBasedFont pointFont(const Font& font) {
    TPointBasedFont result;
    result.setName(font.name);
    result.setSize(font.size);
    result.setStyle(std::uint8_t((font.bold ? fsBold : 0) | (font.italic ? fsItalic : 0)));
    // The Japanese faces report the Shift JIS character set, the others the default one.
    result.setCharset(font.name.startsWith(QLatin1String("IPA")) ? 128 : 1);
    return result;
}

std::unique_ptr<TLOText> makeText(const Text& text) {
    std::unique_ptr<TLOText> object;
    // A text with a caption becomes a wizard text whose input is enabled under that caption; a
    // text without one stays a plain TLOText.
    if (text.caption.isEmpty()) {
        object = std::make_unique<TLOText>();
    } else {
        auto wizard = std::make_unique<TLOWizardText>();
        wizard->setWizInputEnable(true);
        wizard->setWizInputCaption(text.caption);
        object = std::move(wizard);
    }
    object->setAutoSize(false);
    object->setFont(pointFont(text.font));
    object->setTextColor(*solid(text.colour));
    object->setAlign(text.align);
    object->setCharSpacing(text.charSpacing);
    // Turning to vertical turns the rectangle, so the rectangle is set after it.
    object->setVertical(text.vertical);
    object->setRect(text.rect);
    object->setAngle(text.angle);
    object->setText(text.lines);
    return object;
}

// The slots of a track list, filled down each column: number, title, time.
void addTracks(const Tracks& tracks, OwnedObjectList& objects) {
    // All slot geometry derives from em, the point size scaled by 254/72 in integer arithmetic.
    // For example, size 10 gives em 35, numberWidth 43 and timeWidth 105.
    const int em = tracks.font.size * 254 / 72;
    const int numberWidth = em * 5 / 4;
    // Room for "12:34".
    const int timeWidth = em * 3;
    const int width = rectWidth(tracks.rect);
    const int height = rectHeight(tracks.rect);
    // The gaps between columns are taken out before splitting the width. For example, width 1000,
    // gap 20 and 2 columns give a column width of 490.
    const int columnWidth = (width - tracks.gap * (tracks.columns - 1)) / tracks.columns;
    Font numberFont = tracks.font;
    numberFont.name = tracks.numberFont;
    for (int slot = 0; slot < tracks.columns * tracks.rows; ++slot) {
        // Slots fill down each column before moving right. With 5 rows, slot 7 is column 1, row 2,
        // and it is numbered 8.
        const int column = slot / tracks.rows;
        const int row = slot % tracks.rows;
        const int left = tracks.rect.left + column * (columnWidth + tracks.gap);
        const int right = left + columnWidth;
        // Each row's top and bottom come from height times row over rows, so rounding spreads over
        // the rows and the last bottom lands exactly on the rect's bottom.
        const int top = tracks.rect.top + height * row / tracks.rows;
        const int bottom = tracks.rect.top + height * (row + 1) / tracks.rows;
        const QString number = QString::number(slot + 1);
        objects.add(makeText({{left, top, left + numberWidth, bottom}, numberFont, tracks.numberColour, 2, false, 0, 0, {}, {number}}));
        // The title sits between the number and the time, with half an em after the number and a
        // quarter em before the time. With em 35 it spans left + 60 to right - 113. Its caption
        // and starting text are the title word followed by the slot number.
        objects.add(makeText({{left + numberWidth + em / 2, top, right - timeWidth - em / 4, bottom},
                              tracks.font, tracks.colour, 0, false, 0, 0, QStringLiteral("曲名") + number,
                              {QStringLiteral("曲名") + number}}));
        // The time's caption carries the slot number and its text starts as 0:00.
        objects.add(makeText({{right - timeWidth, top, right, bottom}, tracks.font, tracks.timeColour, 2, false, 0, 0,
                              QStringLiteral("演奏時間") + number, {QStringLiteral("0:00")}}));
    }
}

// A Shape or Text item adds one object. A Tracks item adds three objects for each slot: number,
// title and time.
void addItem(const Item& item, OwnedObjectList& objects) {
    if (const auto* shape = std::get_if<Shape>(&item))
        objects.add(makeShape(*shape));
    else if (const auto* text = std::get_if<Text>(&item))
        objects.add(makeText(*text));
    else
        addTracks(std::get<Tracks>(item), objects);
}

// The constructor loads the template index and every shipped sheet, and build then writes the
// whole collection. All template documents and Template.dat go into a staging folder beside the
// output, and the staging folder replaces the output only after every template has been built.
class Builder {
public:
    // Sheets are gathered from every catalogue source in catalogue order, and resolveSheets sees
    // the full list together with the catalogue, as the paper database build does, so templates
    // match the shipped sheets.
    Builder(const QString& templateSources, const QString& paperSources, const QString& dataRoot)
        : templateFolder_(templateSources),
          output_(QDir(dataRoot).filePath(QStringLiteral("Data/Template"))),
          staging_(output_ + QStringLiteral(".part")) {
        index_ = readIndex(templateFolder_.filePath(QStringLiteral("Template.ini")));
        const QDir papers(paperSources);
        const papersource::Catalogue catalogue = papersource::readCatalogue(papers.filePath(QStringLiteral("catalogue.ini")));
        for (const QString& source : catalogue.sources) {
            std::vector<papersource::Sheet> more = papersource::readSheets(papers.filePath(source));
            std::move(more.begin(), more.end(), std::back_inserter(sheets_));
        }
        papersource::resolveSheets(sheets_, catalogue);
    }

    int build() {
        // Made aside and put in place whole: a failed build leaves the last collection, and
        // templates renamed or dropped from the sources leave no document behind.
        QDir(staging_).removeRecursively();
        int count = 0;
        try {
            count = buildAside();
        } catch (...) {
            QDir(staging_).removeRecursively();
            throw;
        }
        // The old collection is deleted only once the new one is complete. If the rename then
        // fails, an Exception is thrown.
        QDir(output_).removeRecursively();
        if (!QDir().rename(staging_, output_)) throw Exception(QStringLiteral("cannot move %1 into place").arg(staging_));
        std::printf("%d templates written to %s\n", count, qPrintable(output_));
        return 0;
    }

private:
    // The index and every template into the staging folder; how many templates.
    int buildAside() {
        // The index is written before any template, and the source files are read in name order,
        // so every run processes templates in the same order.
        writeIndex();
        int count = 0;
        const QStringList sources = templateFolder_.entryList({QStringLiteral("*.templates")}, QDir::Files, QDir::Name);
        for (const QString& source : sources)
            for (const Template& entry : readTemplates(templateFolder_.filePath(source))) {
                buildTemplate(entry);
                ++count;
            }
        return count;
    }

    // This is a linear search for the first sheet whose name equals the template's paper; if none
    // matches, it throws with the template's origin.
    const papersource::Sheet& sheet(const Template& entry) const {
        for (const papersource::Sheet& sheet : sheets_)
            if (sheet.name == entry.paper) return sheet;
        throw Exception(entry.origin + QStringLiteral(": no shipped sheet \"%1\"").arg(entry.paper));
    }

    // The genre's folder in the section of the face type.
    QString folder(const Template& entry, const QString& faceType) const {
        for (const IndexSection& section : index_) {
            if (section.name != faceType) continue;
            // A section's genres and folders are parallel lists, so a genre's position selects its
            // folder. The first section of the face type that has the genre wins.
            const qsizetype genre = section.genres.indexOf(entry.genre);
            if (genre >= 0) return QDir(staging_).filePath(toNativePath(section.folders.at(genre)));
        }
        throw Exception(entry.origin + QStringLiteral(": the index has no genre \"%1\" for %2").arg(entry.genre, faceType));
    }

    void buildTemplate(const Template& entry) {
        std::unique_ptr<TPaperInfo> paper = sheetPaper(sheet(entry));
        // Labels are numbered from 1 in the sources and faces from 0. Label 3 is face 2, and label
        // 0 or a label past the face count throws.
        const int face = entry.label - 1;
        if (face < 0 || face >= paper->getFaceCount())
            throw Exception(entry.origin + QStringLiteral(": \"%1\" has no label %2").arg(entry.paper).arg(entry.label));
        const TRect outer = paper->getFaceOuterRect(face);
        // Objects are checked in label-local coordinates: the origin is the label's corner and the
        // size is the face's outer rect. The check compares each object's bounds with that rect.
        const TRect label{0, 0, rectWidth(outer), rectHeight(outer)};
        OwnedObjectList objects;
        for (const Item& item : entry.items) addItem(item, objects);
        for (TDrawObject* object : objects.items()) {
            const TRect bounds = object->getBounds();
            if (bounds.left < label.left || bounds.top < label.top || bounds.right > label.right || bounds.bottom > label.bottom)
                throw Exception(entry.origin + QStringLiteral(": \"%1\" draws outside its label").arg(entry.name));
        }
        const QString path = QDir(folder(entry, faceTypeName(*paper, face))).filePath(entry.file + QStringLiteral(".lbx"));
        // written_ records every path built in this run, so two templates that resolve to the same
        // file fail instead of one overwriting the other.
        if (!written_.insert(path).second) throw Exception(entry.origin + QStringLiteral(": a second template \"%1\"").arg(path));
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The document takes the whole sheet, but only this face receives objects.
        TLabelData document(nullptr);
        document.changePaper(*paper);
        document.setSeparatelyDesign(true);
        document.setDataName(entry.name);
        // Made bottom first, stored front first.
        objects.list().reverse();
        document.saveLabelObjects(face, objects.list());
        document.saveToFile(path);
    }

    // Each section is written as its name in brackets, then Name= with the genres joined by commas
    // and Dir= with the folders joined by commas. For example, section CD with genres A and B and
    // folders a and b gives [CD], Name=A,B, Dir=a,b. catalogueText then turns the text into CRLF
    // CP932.
    void writeIndex() const {
        QString text;
        for (const IndexSection& section : index_)
            text += QStringLiteral("[%1]\nName=%2\nDir=%3\n\n")
                        .arg(section.name, section.genres.join(QLatin1Char(',')), section.folders.join(QLatin1Char(',')));
        generator::writeFile(QDir(staging_).filePath(QStringLiteral("Template.dat")), generator::catalogueText(text));
    }

    QDir templateFolder_;
    QString output_;
    QString staging_;
    // This holds the parsed Template.ini sections, looked up by face type name in folder.
    std::vector<IndexSection> index_;
    // This holds the shipped sheets, read once in the constructor and searched by name for each
    // template.
    std::vector<papersource::Sheet> sheets_;
    // This holds the output paths already written during this build, used to reject duplicates.
    std::set<QString> written_;
};

}  // namespace
}  // namespace poremi

int main(int argc, char** argv) {
    // Documents keep previews, which draw their texts.
    QGuiApplication app(argc, argv);
    // A wrong argument count returns 2 and a failed build returns 1. The object, document and
    // paper classes are registered before any template is built.
    if (argc != 4) {
        std::fprintf(stderr, "usage: build_templates TEMPLATE_SOURCES PAPER_SOURCES DATA_ROOT\n");
        return 2;
    }
    poremi::registerPaperClasses();
    poremi::registerDocumentModelClasses();
    poremi::registerObjectClasses();
    try {
        return poremi::Builder(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]))
            .build();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "build_templates: %s\n", error.what());
        return 1;
    }
}
