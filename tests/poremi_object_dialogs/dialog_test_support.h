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

#include <QtCore/QDate>
#include <QtCore/QTime>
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
