#pragma once
// Label sheets from the template files of the gLabels label program (its "<Template>" XML), made
// into user papers.
//
// How a template becomes a paper (lengths: "pt", "mm", "cm", "in", "pc"; a number without a
// unit is in points; every length is rounded to 0.1 mm on its own, halves to even):
// - the sheet: the named size of "size" (A3 to A6, B4, B5, SRA3, US-Letter, US-Legal,
//   US-Executive), or "width" × "height" for "other"; a roll is refused;
// - "Label-cd": a disc label (shape CDラベル, purpose "CD") of diameter 2 × radius with a hole of
//   2 × hole; with "width" or "height" shorter than the disc (a business-card disc) the disc
//   cut straight on two sides (shape 樽CDラベル, purpose "CD"); a disc cut on all four sides
//   cannot be represented;
// - "Label-rectangle": a square label (角ラベル), or with "round" a rounded one (角丸ラベル,
//   rounding twice the corner radius); "Label-round" and "Label-ellipse": a round label
//   (丸ラベル); all without purpose;
// - "waste" becomes the bleed (of "x_waste" and "y_waste" the smaller); a bleed with which
//   labels would overlap or leave the sheet is dropped;
// - one label with one "Layout" whose rounded positions keep one step becomes a matrix paper;
//   anything else a free paper with its labels in file order, each layout row by row;
// - the name is brand and part; the maker the brand; "equiv" takes the geometry of the part
//   of the same brand it names in the same file.
// Anything else ("Label-path", "Label-continuous", a length that does not read, a label outside
// the sheet, more than 1000 labels) refuses the template with a message saying why.

#include "paper/database/extra_paper_info.h"
#include "paper/paper_info.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <memory>

namespace poremi {

// Files larger than this are no template files.
inline constexpr qint64 kMaxTemplateFileBytes = 32 << 20;

struct GLabelsPaper {
    std::unique_ptr<TPaperInfo> paper;  // a user paper
    std::unique_ptr<TExPaperInfo> maker;
    bool bleedDropped = false;
    bool overlapping = false;  // faces overlap even without bleed: the user is to be asked
};

class GLabelsTemplateFile {
public:
    // Fails with a message naming the line when the bytes are not a template file.
    static GLabelsTemplateFile parse(const QByteArray& bytes);
    // Reads and parses the file; fails when it cannot be read or is too large.
    static GLabelsTemplateFile read(const QString& fileName);

    int count() const { return int(templates_.size()); }
    // "brand part".
    QString name(int index) const;
    QString part(int index) const { return templates_.at(index).attributes.value(QStringLiteral("part")); }
    QString description(int index) const;
    // The templates whose part, or brand and part, is the text.
    QList<int> find(const QString& part) const;

    // The paper of a template; fails with the reason when it cannot be represented.
    GLabelsPaper paper(int index) const;

private:
    struct Element {
        QString name;
        QMap<QString, QString> attributes;
        QList<QMap<QString, QString>> layouts;
    };
    struct Template {
        QMap<QString, QString> attributes;
        QList<Element> labels;
    };
    const Template& geometryOf(int index) const;

    QList<Template> templates_;
};

}  // namespace poremi
