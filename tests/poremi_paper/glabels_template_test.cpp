// Label sheets from gLabels template files: every disc-label template of the reference files
// imports, each shape maps onto a face shape and purpose, and what cannot be represented is
// refused with a message that says why.

#include "base/error.h"
#include "paper/glabels/glabels_template.h"
#include "paper/selection/user_paper.h"
#include "tests/poremi_paper/database_fixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Reference gLabels template files kept in the source tree.
const QString kFixtures = QStringLiteral(POREMI_SOURCE_DIR "/tests/fixtures/label-templates/");

// Wraps label XML in a one-template file with brand Test and part P1, so every imported paper is
// named Test P1. The size defaults to A4.
QByteArray sheet(const QString& body, const QString& size = QStringLiteral("size=\"A4\"")) {
    return QStringLiteral("<?xml version=\"1.0\"?><Glabels-templates xmlns=\"http://glabels.org/xmlns/3.0/\">"
                          "<Template brand=\"Test\" part=\"P1\" %1 _description=\"Test labels\">%2</Template>"
                          "</Glabels-templates>")
        .arg(size, body)
        .toUtf8();
}

// Parses the XML and takes its first paper; failure at either step throws Exception.
GLabelsPaper onlyPaper(const QByteArray& xml) { return GLabelsTemplateFile::parse(xml).paper(0); }

// Returns the refusal message, or (imported) when the paper is accepted, so an unexpected
// acceptance shows up in the comparison.
QString refusal(const QByteArray& xml) {
    try {
        onlyPaper(xml);
    } catch (const Exception& error) {
        return error.message();
    }
    return QStringLiteral("(imported)");
}

// The parts of the templates whose label, their own or their original's, is a disc.
QStringList discParts(const QString& fileName) {
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList discs;
    // equiv pairs are kept and resolved only after the whole file is read, since an original may
    // come after its copy.
    QList<std::pair<QString, QString>> equivalents;
    QString part;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("Template")) {
            part = xml.attributes().value(QLatin1String("part")).toString();
            const QString equiv = xml.attributes().value(QLatin1String("equiv")).toString();
            if (!equiv.isEmpty()) equivalents.append({part, equiv});
        } else if (xml.name() == QLatin1String("Label-cd") && !discs.contains(part)) {
            discs.append(part);
        }
    }
    for (const auto& [copy, original] : equivalents)
        if (discs.contains(original)) discs.append(copy);
    return discs;
}

// Every disc part of three reference files must import as a paper that is not read-only, named as
// the template, with faces inside the sheet, purpose CD and a holed or elliptical first face. At
// least 30 such papers are expected in all.
TEST(GLabelsTemplates, EveryDiscTemplateOfTheReferenceFilesImports) {
    int imported = 0;
    for (const char* name : {"misc-iso-templates.xml", "misc-us-templates.xml", "online-templates.xml"}) {
        const GLabelsTemplateFile file = GLabelsTemplateFile::read(kFixtures + QLatin1String(name));
        const QStringList discs = discParts(kFixtures + QLatin1String(name));
        ASSERT_FALSE(discs.isEmpty()) << name;
        for (const QString& part : discs) {
            const QList<int> found = file.find(part);
            ASSERT_FALSE(found.isEmpty()) << part.toStdString();
            // One part may match several templates, so every index found is imported.
            for (int index : found) {
                SCOPED_TRACE(file.name(index).toStdString());
                GLabelsPaper paper;
                try {
                    paper = file.paper(index);
                } catch (const Exception& error) {
                    ADD_FAILURE() << error.message().toStdString();
                    continue;
                }
                ASSERT_NE(paper.paper, nullptr);
                EXPECT_FALSE(paper.paper->readOnly());
                EXPECT_EQ(paper.paper->paperName(), file.name(index));
                EXPECT_GT(paper.paper->getFaceCount(), 0);
                EXPECT_EQ(paper.paper->findFaceOutsidePaper(), -1);
                EXPECT_EQ(paper.paper->getFacePurpose(0), QStringLiteral("CD"));
                EXPECT_TRUE(hasCutCenter(paper.paper->getFaceShape(0)) || paper.paper->getFaceShape(0) == fsEllipse);
                ++imported;
            }
        }
    }
    EXPECT_GE(imported, 30);
}

TEST(GLabelsTemplates, ShapesMapOntoFacesInEveryUnit) {
    // Each case pairs label XML with the face expected from it: shape, purpose, rectangle in
    // tenths of a millimetre, cut-center width, round size and margin.
    const struct {
        const char* label;
        TFaceShape shape;
        const char16_t* purpose;
        TRect rect;
        int hole;
        int round;
        int margin;
    } cases[] = {
        // 58.5 mm radius, 41 mm hole, 2 mm bleed, at (10 mm, 20 mm).
        {"<Label-cd radius=\"58.5mm\" hole=\"20.5mm\" waste=\"2mm\"><Layout nx=\"1\" ny=\"1\" x0=\"10mm\" y0=\"20mm\"/></Label-cd>",
         fsDoughnut, u"CD", {100, 200, 1270, 1370}, 410, 100, 20},
        // A business-card disc: cut to 2.25 in across, centred in its box.
        {"<Label-cd radius=\"1.5in\" width=\"2.25in\" hole=\"0.5in\"><Layout nx=\"1\" ny=\"1\" x0=\"1in\" y0=\"1in\"/></Label-cd>",
         fsBarrelCD, u"CD", {254, 254, 826, 1016}, 254, 100, 0},
        // Points, with and without the unit: 72 pt is one inch.
        {"<Label-rectangle width=\"144pt\" height=\"72\" round=\"9pt\" x_waste=\"3pt\" y_waste=\"2pt\"><Layout nx=\"1\" ny=\"1\" x0=\"36\" y0=\"0.5in\"/></Label-rectangle>",
         fsRoundRect, u"", {127, 127, 635, 381}, 410, 64, 7},
        {"<Label-rectangle width=\"5cm\" height=\"3cm\" round=\"0\"><Layout nx=\"1\" ny=\"1\" x0=\"1cm\" y0=\"1cm\"/></Label-rectangle>",
         fsRect, u"", {100, 100, 600, 400}, 410, 100, 0},
        {"<Label-round radius=\"1pc\"><Layout nx=\"1\" ny=\"1\" x0=\"10mm\" y0=\"10mm\"/></Label-round>",
         fsEllipse, u"", {100, 100, 185, 185}, 410, 100, 0},
        {"<Label-ellipse width=\"30mm\" height=\"20mm\"><Layout nx=\"1\" ny=\"1\" x0=\"10mm\" y0=\"10mm\"/></Label-ellipse>",
         fsEllipse, u"", {100, 100, 400, 300}, 410, 100, 0},
    };
    // A worked case, the third one: 144 pt is 2 in, 508 units, and x0 36 pt is 127 units, so the
    // left edge is 127 and the right 635. A round of 9 pt is 31.75 units, stored as 64, twice it
    // rounded. The wastes of 3 pt and 2 pt are 10.6 and 7.1 units, and the margin takes the
    // smaller, 7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const GLabelsPaper imported = onlyPaper(sheet(QString::fromLatin1(c.label)));
        const TPaperInfo& paper = *imported.paper;
        EXPECT_EQ(paper.paperName(), QStringLiteral("Test P1"));
        EXPECT_EQ(imported.maker->company(), QStringLiteral("Test"));
        // The A4 width of 210 mm is 2100 units.
        EXPECT_EQ(paper.physicalWidth(), 2100);
        ASSERT_EQ(paper.getFaceCount(), 1);
        const TFaceInfo face = paper.getFaceInfo(0);
        EXPECT_EQ(face.faceShape, c.shape);
        EXPECT_EQ(face.facePurpose, QString::fromUtf16(c.purpose));
        // In the fifth case, 1 pc is 12 pt, a radius of 42.3 units, so the round label spans 100
        // to 185.
        EXPECT_EQ(face.faceRect, c.rect);
        EXPECT_EQ(face.cutCenterWidth, c.hole);
        EXPECT_EQ(face.roundSize, c.round);
        EXPECT_EQ(face.faceMargin, c.margin);
    }
}

TEST(GLabelsTemplates, ARegularGridIsAMatrixPaperAndAnIrregularOneAFreePaper) {
    const GLabelsPaper grid = onlyPaper(sheet(QStringLiteral(
        "<Label-rectangle width=\"50mm\" height=\"30mm\"><Layout nx=\"3\" ny=\"4\" x0=\"10mm\" y0=\"10mm\" dx=\"60mm\" dy=\"40mm\"/></Label-rectangle>")));
    const auto* matrix = dynamic_cast<const TMatrixPaperInfo*>(grid.paper.get());
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->getFaceCount(), 12);
    // The last face of the 3 by 4 grid is column 2, row 3: left 100 + 2 * 600 = 1300 and top 100 +
    // 3 * 400 = 1300, with the 500 by 300 size added.
    EXPECT_EQ(matrix->getFaceRect(11), (TRect{1300, 1300, 1800, 1600}));

    // A step of 12.345 pt drifts from its rounded value: each label is rounded on its own.
    const GLabelsPaper drifting = onlyPaper(sheet(QStringLiteral(
        "<Label-round radius=\"5pt\"><Layout nx=\"20\" ny=\"1\" x0=\"10pt\" y0=\"10pt\" dx=\"12.345pt\"/></Label-round>")));
    // 12.345 pt is 43.55 units. A step rounded to 44 would be off by 0.45 per label, about 8.5
    // units by the twentieth, so this layout becomes a free paper whose positions are each within
    // half a unit.
    ASSERT_NE(dynamic_cast<const TFreePaperInfo*>(drifting.paper.get()), nullptr);
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(drifting.paper->getFaceRect(i).left, (10 + i * 12.345) * 254 / 72, 0.5) << i;

    const GLabelsPaper two = onlyPaper(sheet(QStringLiteral(
        "<Label-cd radius=\"58mm\" hole=\"11mm\"><Layout nx=\"1\" ny=\"1\" x0=\"10mm\" y0=\"10mm\"/>"
        "<Layout nx=\"1\" ny=\"1\" x0=\"80mm\" y0=\"150mm\"/></Label-cd>"
        "<Label-rectangle width=\"20mm\" height=\"20mm\"><Layout nx=\"1\" ny=\"1\" x0=\"150mm\" y0=\"10mm\"/></Label-rectangle>")));
    ASSERT_NE(dynamic_cast<const TFreePaperInfo*>(two.paper.get()), nullptr);
    ASSERT_EQ(two.paper->getFaceCount(), 3);
    // Two layouts of one disc plus a rectangle give three faces on a free paper. The second disc
    // sits at 80 mm and 150 mm, 116 mm across: 800 to 1960 and 1500 to 2660.
    EXPECT_EQ(two.paper->getFaceRect(1), (TRect{800, 1500, 1960, 2660}));
    EXPECT_EQ(two.paper->getFaceShape(2), fsRect);
}

TEST(GLabelsTemplates, ABleedThatWouldOverlapIsDroppedAndOverlappingLabelsAreToBeAsked) {
    const GLabelsPaper tight = onlyPaper(sheet(QStringLiteral(
        "<Label-rectangle width=\"50mm\" height=\"30mm\" waste=\"2mm\"><Layout nx=\"2\" ny=\"1\" x0=\"10mm\" y0=\"10mm\" dx=\"51mm\"/></Label-rectangle>")));
    // Labels 50 mm wide on a 51 mm step leave a 1 mm gap, too narrow for 2 mm of bleed on each
    // side. The bleed is dropped to margin 0, while the labels themselves do not overlap.
    EXPECT_TRUE(tight.bleedDropped);
    EXPECT_FALSE(tight.overlapping);
    EXPECT_EQ(tight.paper->getFaceMargin(0), 0);

    const GLabelsPaper overlapping = onlyPaper(sheet(QStringLiteral(
        "<Label-rectangle width=\"50mm\" height=\"30mm\"><Layout nx=\"2\" ny=\"1\" x0=\"10mm\" y0=\"10mm\" dx=\"40mm\"/></Label-rectangle>")));
    // A 40 mm step is narrower than the 50 mm label, so the labels overlap and this is only
    // flagged.
    EXPECT_TRUE(overlapping.overlapping);
}

TEST(GLabelsTemplates, WhatCannotBeRepresentedIsRefusedWithTheReason) {
    const QString layout = QStringLiteral("<Layout nx=\"1\" ny=\"1\" x0=\"10mm\" y0=\"10mm\"/>");
    const struct {
        QByteArray xml;
        const char16_t* reason;
    } cases[] = {
        {sheet(QStringLiteral("<Label-path d=\"M 0 0\">") + layout + QStringLiteral("</Label-path>")), u"ラベルの形「Label-path」は扱えません"},
        {sheet(QStringLiteral("<Label-rectangle width=\"5cm\" height=\"3cm\">") + layout + QStringLiteral("</Label-rectangle>"),
               QStringLiteral("size=\"roll\"")), u"ロール紙は扱えません"},
        {sheet(QStringLiteral("<Label-rectangle width=\"5cm\" height=\"3cm\">") + layout + QStringLiteral("</Label-rectangle>"),
               QStringLiteral("size=\"Folio\"")), u"用紙サイズ「Folio」は扱えません"},
        {sheet(QStringLiteral("<Label-rectangle width=\"5cm\" height=\"3cm\">") + layout + QStringLiteral("</Label-rectangle>"),
               QStringLiteral("size=\"other\" width=\"13mm\" height=\"25mm\"")), u"用紙の大きさが範囲外です（50～1000mm）"},
        {sheet(QStringLiteral("<Label-cd radius=\"58mm\" width=\"50mm\" height=\"80mm\" hole=\"11mm\">") + layout + QStringLiteral("</Label-cd>")),
         u"四方を切り落としたCDラベルは扱えません"},
        {sheet(QStringLiteral("<Label-cd radius=\"10mm\" hole=\"11mm\">") + layout + QStringLiteral("</Label-cd>")),
         u"CDラベルの穴の大きさが正しくありません"},
        {sheet(QStringLiteral("<Label-rectangle width=\"5 furlongs\" height=\"3cm\">") + layout + QStringLiteral("</Label-rectangle>")),
         u"長さ「5 furlongs」が読めません"},
        {sheet(QStringLiteral("<Label-rectangle width=\"1e300mm\" height=\"3cm\">") + layout + QStringLiteral("</Label-rectangle>")),
         u"長さ「1e300mm」が読めません"},
        {sheet(QStringLiteral("<Label-rectangle width=\"0mm\" height=\"3cm\">") + layout + QStringLiteral("</Label-rectangle>")),
         u"1番目のラベルの大きさが正しくありません"},
        {sheet(QStringLiteral("<Label-rectangle width=\"-5mm\" height=\"3cm\">") + layout + QStringLiteral("</Label-rectangle>")),
         u"1番目のラベルの大きさが正しくありません"},
        {sheet(QStringLiteral("<Label-rectangle width=\"1mm\" height=\"1mm\"><Layout nx=\"100\" ny=\"100\" x0=\"0\" y0=\"0\" dx=\"1mm\" dy=\"1mm\"/></Label-rectangle>")),
         u"ラベルの数が多すぎます（1000面まで）"},
        {sheet(QStringLiteral("<Label-rectangle width=\"1mm\" height=\"1mm\"><Layout nx=\"0\" ny=\"1\"/></Label-rectangle>")),
         u"ラベルの数「0」が正しくありません"},
        {sheet(QStringLiteral("<Label-rectangle width=\"1mm\" height=\"1mm\"/>")), u"ラベルがありません"},
        {sheet(QStringLiteral("<Label-rectangle width=\"50mm\" height=\"30mm\"><Layout nx=\"1\" ny=\"1\" x0=\"200mm\" y0=\"0\"/></Label-rectangle>")),
         u"ラベルが用紙からはみ出しています"},
    };
    for (const auto& c : cases) {
        // Each refusal reads as the template name Test P1 followed by its reason. The cases cover
        // a path shape, roll paper, an unknown size name, a sheet size out of range, a trimmed CD,
        // a hole wider than the disc, unreadable or overflowing lengths, a zero or negative size,
        // 100 by 100 labels, a count of 0, no layout, and a label at 200 mm running off the 210 mm
        // sheet.
        EXPECT_EQ(refusal(c.xml), QStringLiteral("「Test P1」は取り込めません：") + QString::fromUtf16(c.reason))
            << c.xml.toStdString();
    }
    const QByteArray equiv = "<Glabels-templates><Template brand=\"B\" part=\"2\" equiv=\"1\"/></Glabels-templates>";
    // A template whose equiv names part 1, which the file does not have, is refused under brand B,
    // part 2.
    EXPECT_EQ(refusal(equiv), QStringLiteral("「B 2」は取り込めません：元になる用紙定義「1」がありません"));
}

TEST(GLabelsTemplates, ADamagedFileIsNoTemplateFile) {
    const struct {
        QByteArray bytes;
        const char16_t* message;
    } cases[] = {
        {"", u"gLabelsの用紙定義ファイルとして読めません（1行目）"},
        {"<Glabels-templates>\n<Template brand=\"x\" part=\"y\">\n</Glabels-templates>", u"gLabelsの用紙定義ファイルとして読めません（3行目）"},
        {"\x89PNG\r\n\x1a\n", u"gLabelsの用紙定義ファイルとして読めません（1行目）"},
        {"<Glabels-templates/>", u"gLabelsの用紙定義がありません"},
    };
    for (const auto& c : cases) {
        try {
            GLabelsTemplateFile::parse(c.bytes);
            ADD_FAILURE() << "read: " << c.bytes.toStdString();
        } catch (const Exception& error) {
            EXPECT_EQ(error.message(), QString::fromUtf16(c.message)) << c.bytes.toStdString();
        }
    }
}

}  // namespace
}  // namespace poremi
