#pragma once
// What the object dialogs' tests share: palette clicks, and for the picture-like dialogs a
// frame with the object classes registered, an empty history around each test and a site.

#include "document/model/editor_context.h"
#include "document/model/document_model_classes.h"
#include "document/model/object_site.h"
#include "objects/object_classes.h"
#include "tests/poremi_object_dialogs/scripted_picture_choice.h"
#include "tests/support/frame_fixture.h"
#include "widgets/color_grid.h"

#include "base/datetime.h"

#include "render/raster/memory_canvas.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTime>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <stdexcept>

namespace poremi::test {

// The colour of palette cell 1.
constexpr TColor kRed = 0x0000FF;

// A date-time value of the local calendar.
inline double dateTimeAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return joinDateTimeValue(QDate(year, month, day), QTime(hour, minute, second));
}

// The named child widget; a missing one ends the test.
template <class T>
T& child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found) throw std::runtime_error(name);
    return *found;
}

// Clicks a cell of a palette grid as a user does.
inline void chooseCell(TColGrid* grid, int index) {
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(index).center());
}

// The object printed onto a sheet of the paper colour, one pixel per document unit.
inline QImage printed(TDrawObject& object, QSize size, QColor paper = Qt::white) {
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(paper);
    QPainter painter(&sheet);
    {
        PrintRendering print;
        object.paintTo(painter);
    }
    painter.end();
    return sheet;
}

// A background gallery of one genre below data ("Data\BackGrnd\<genre>"), which the choice
// then reads; returns the genre's folder for its pictures.
inline QString makeBackgroundGallery(ScriptedPictureChoice& choice, const QString& data, const QString& genre) {
    const QString folder = data + QStringLiteral("/Data/BackGrnd/") + genre;
    QDir().mkpath(folder);
    QFile catalogue(data + QStringLiteral("/Data/BackGrnd/BackGrnd.dat"));
    if (!catalogue.open(QIODevice::WriteOnly)) throw std::runtime_error("BackGrnd.dat");
    catalogue.write(QStringLiteral("[BackGround]\r\nName=%1\r\nDir=Data\\BackGrnd\\%1\r\n").arg(genre).toUtf8());
    catalogue.close();
    choice.pictureSources.locateDataFolder = [data](const QString& path) {
        const QString found = data + QLatin1Char('/') + QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
        return QFileInfo::exists(found) ? found : QString();
    };
    return folder;
}

class PictureDialogTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        registerDocumentModelClasses();
        registerObjectClasses();
    }

    // The picture file extensions the application offers.
    QString pictureExtensions() const { return frame->expandMacros(QStringLiteral("$(ImageFileExtentions)")); }

    // A new object of the class on the site, over the rectangle.
    template <class Object>
    Object* place(const TRect& rect) {
        auto* object = new Object(&site);
        site.addDrawObject(*object);
        object->setRect(rect);
        return object;
    }

    EditorContext context;
    ObjectSite site;
    // The choosers of the picture and background dialogs.
    std::shared_ptr<ScriptedPictureChoice> choice = std::make_shared<ScriptedPictureChoice>();
};

}  // namespace poremi::test
