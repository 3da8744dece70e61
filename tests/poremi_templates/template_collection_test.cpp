// The shipped template collection (built from data/templates): every template fits its label,
// keeps clear of the hole and the label's edge, and takes a 20-track Japanese album without a
// text running out of its place; enough templates for every face the shipped sheets have; a
// contact sheet per face kind to look at.

#include "document/model/objects_thumbnail.h"
#include "document/model/owned_object_list.h"
#include "music/music_info.h"
#include "objects/shape_rect.h"
#include "objects/text_object.h"
#include "objects/wizard_text.h"
#include "paper/face_info.h"
#include "paper/paper_info.h"
#include "template_documents.h"
#include "templates/template_group.h"
#include "templates/template_list.h"
#include "templates/template_placement.h"
#include "templates/wizard_texts.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_fonts.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <QtGui/QPainterPathStroker>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace poremi {
namespace {

const QString kCollection = QStringLiteral(POREMI_BINARY_DIR "/app/Data/Template");

struct CollectedTemplate {
    TTemplateInfo info;
    QString genre;
};

// Every template of every genre of every face type of the collection.
std::vector<CollectedTemplate> shippedTemplates() {
    TTemplateGroup group;
    group.open(QDir(kCollection).filePath(QStringLiteral("Template.dat")));
    if (group.notFound()) throw std::runtime_error("the built template collection is missing");
    std::vector<CollectedTemplate> found;
    for (const QString& section : group.sections()) {
        const QStringList genres = group.genres(section);
        for (int genre = 0; genre < genres.size(); ++genre) {
            TTemplateList list;
            list.scan(group.folder(section, genre), TemplateFace{QStringLiteral("*"), {}});
            for (int i = 0; i < list.count(); ++i) found.push_back({list.items(i), genres.at(genre)});
        }
    }
    return found;
}

// An album of twenty tracks with Japanese and Latin titles of the lengths albums have.
TMusicInfo twentyTrackAlbum() {
    static const std::pair<const char*, int> tracks[] = {
        {"プロローグ", 95},          {"星降る街のメロディー", 254}, {"Midnight Train", 301},    {"さよならの向こう側", 276},
        {"青い鳥", 198},             {"雨上がりの交差点", 243},     {"君に届け", 225},          {"Summer Breeze", 262},
        {"遠い日の約束", 318},       {"月光ワルツ", 207},           {"花火", 189},              {"風のうた", 233},
        {"ひだまりの午後", 281},     {"Blue Moon Rhapsody", 754},   {"夢の続きを", 246},        {"帰り道", 214},
        {"ガラスの靴", 229},         {"冬のソナチネ", 267},         {"ありがとう", 302},        {"エピローグ～明日へ～", 338},
    };
    TMusicInfo music;
    music.setTitle(QStringLiteral("星降る街のメロディー"));
    music.setArtist(QStringLiteral("月野ひかり & The Night Owls"));
    for (const auto& [title, seconds] : tracks)
        music.add({music.title(), QString::fromUtf8(title), music.artist(), seconds});
    return music;
}

// A template as a user gets it: its objects fitted to its label, filled from the album.
struct FilledTemplate {
    TFaceInfo face;  // the label, its outer rectangle's top-left at the origin
    QString name;
    OwnedObjectList objects;
};

void fill(FilledTemplate& filled, const CollectedTemplate& entry, const TMusicInfo& music) {
    const TemplateLabel label = templateLabel(entry.info);
    filled.name = label.name;
    filled.face = label.face;
    const TRect source = loadTemplateObjects(entry.info, filled.objects);
    fitObjectsToRect(filled.objects.list(), source, filled.face.outerRect());
    fillWizardTexts(filled.objects.list(), music);
}

QRectF rectF(const TRect& r) { return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// What is wrong with one object of a filled template; empty when nothing is.
QString faultOf(TDrawObject* object, const FilledTemplate& filled) {
    const TRect outer = filled.face.outerRect();
    const TRect bounds = object->getBounds();
    // A background covers the whole label; printing clips it to the face and its hole.
    if (bounds.left <= outer.left && bounds.top <= outer.top && bounds.right >= outer.right && bounds.bottom >= outer.bottom)
        return {};
    // The face's edge itself belongs to it.
    QPainterPathStroker edge;
    edge.setWidth(2);
    const QPainterPath face = filled.face.clipPath(true);
    const QPainterPath printable = face.united(edge.createStroke(face));
    QPainterPath hole;
    if (filled.face.hasCutCenter()) hole.addEllipse(rectF(filled.face.cutCenterRect()));
    if (auto* text = dynamic_cast<TLOText*>(object)) {
        const TRect ink = text->textRect();
        const TRect frame = text->rect();
        const QString line = text->text().value(0);
        if (ink.left < frame.left - 1 || ink.right > frame.right + 1 || ink.top < frame.top - 1 || ink.bottom > frame.bottom + 1)
            return QStringLiteral("the text \"%1\" runs out of its frame (%2, %3, %4, %5 in %6, %7, %8, %9)")
                .arg(line)
                .arg(ink.left).arg(ink.top).arg(ink.right).arg(ink.bottom)
                .arg(frame.left).arg(frame.top).arg(frame.right).arg(frame.bottom);
        if (!printable.contains(rectF(ink)) || hole.intersects(rectF(ink)))
            return QStringLiteral("the text \"%1\" leaves the printable face").arg(line);
        return {};
    }
    if (auto* shape = dynamic_cast<TLORect*>(object)) {
        // Point by point: curves against curves are beyond the path's own tests.
        const QPolygonF outline = shape->outlinePath().toFillPolygon();
        const bool outside = std::any_of(outline.begin(), outline.end(), [&](const QPointF& point) {
            return !printable.contains(point) || hole.contains(point);
        });
        const bool coversHole = shape->fillInside() && filled.face.hasCutCenter() &&
                                shape->outlinePath().contains(rectF(filled.face.cutCenterRect()).center());
        if (outside || coversHole)
            return QStringLiteral("a shape at (%1, %2) leaves the printable face").arg(bounds.left).arg(bounds.top);
        return {};
    }
    return QStringLiteral("an object the collection does not use");
}

class TemplateCollection : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::pinTestFonts();
        testing::registerTemplateTestClasses();
    }
};

TEST_F(TemplateCollection, everyTemplateTakesATwentyTrackAlbumWithinItsFace) {
    const TMusicInfo music = twentyTrackAlbum();
    const std::vector<CollectedTemplate> templates = shippedTemplates();
    ASSERT_FALSE(templates.empty());
    for (const CollectedTemplate& entry : templates) {
        SCOPED_TRACE(entry.info.fileName.toStdString());
        FilledTemplate filled;
        fill(filled, entry, music);
        EXPECT_FALSE(filled.name.isEmpty());
        const WizardFieldCount count = CountWizardFields(filled.objects.list());
        EXPECT_GE(count.albumTitles, 1);
        EXPECT_GE(count.artists, 1);
        EXPECT_GE(count.trackTitles, 5);
        int times = 0;
        for (TDrawObject* object : filled.objects.items()) {
            if (const QString fault = faultOf(object, filled); !fault.isEmpty()) ADD_FAILURE() << fault.toStdString();
            if (auto* wizard = dynamic_cast<TLOWizardText*>(object); wizard && wizard->wizInputCaption().startsWith(QStringLiteral("演奏時間")))
                ++times;
        }
        EXPECT_EQ(times, count.trackTitles);
    }
}

// The kind of a face as the collection sorts it: face type and aspect class.
QString kindOf(const FilledTemplate& filled) {
    const QString type = filled.face.facePurpose.isEmpty() ? QStringLiteral("?") : filled.face.facePurpose;
    return QStringLiteral("%1-%2-%3").arg(type).arg(aspectClass(filled.face.faceRect)).arg(int(filled.face.faceShape));
}

TEST_F(TemplateCollection, everyFaceKindOfTheCollectionHasSixTemplatesOnAContactSheet) {
    const TMusicInfo music = twentyTrackAlbum();
    std::map<QString, std::vector<std::pair<QString, QImage>>> sheets;
    for (const CollectedTemplate& entry : shippedTemplates()) {
        FilledTemplate filled;
        fill(filled, entry, music);
        // Every face about as large as the cell, whatever its size.
        const TRect outer = filled.face.outerRect();
        const int scale = 560 * 254 * 100 / (96 * std::max(rectWidth(outer), rectHeight(outer)));
        const QImage picture = objectsThumbnail(filled.objects.items(), filled.face, QColor(0xd8, 0xd8, 0xd8), QSize(560, 560), scale);
        sheets[kindOf(filled)].push_back({entry.genre + QStringLiteral("：") + filled.name, picture});
    }
    for (const QString& kind : {QStringLiteral("CD-0-1"), QStringLiteral("CD-1-4"), QStringLiteral("CD-2-5"),
                                QStringLiteral("CDCover-0-0"), QStringLiteral("CDCover-1-0"), QStringLiteral("CDCover-2-0"),
                                QStringLiteral("CDCaseTray-1-0"), QStringLiteral("MOSquare-0-3"), QStringLiteral("MOSquare-1-3")})
        EXPECT_GE(sheets[kind].size(), 6u) << kind.toStdString();
    for (const auto& [kind, pictures] : sheets) {
        constexpr int cell = 580;
        constexpr int caption = 40;
        const int rows = int(pictures.size() + 2) / 3;
        QImage sheet(cell * 3, (cell + caption) * rows, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        painter.setFont(QFont(QStringLiteral("IPAPGothic"), 14));
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const QPoint at(int(i % 3) * cell, int(i / 3) * (cell + caption));
            const QImage& picture = pictures[i].second;
            painter.drawImage(at + QPoint((cell - picture.width()) / 2, (cell - picture.height()) / 2), picture);
            painter.drawText(QRect(at + QPoint(0, cell), QSize(cell, caption)), Qt::AlignCenter, pictures[i].first);
        }
        painter.end();
        EXPECT_TRUE(sheet.save(QDir(test::outputFolder()).filePath(QStringLiteral("contact-%1.png").arg(kind))));
    }
}

}  // namespace
}  // namespace poremi
