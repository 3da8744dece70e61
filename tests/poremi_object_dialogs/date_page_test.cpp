// The date page: the values it loads and gives back, the month buttons, the time boxes, the
// samples of the offered formats and a picture of the page.

#include "base/datetime.h"
#include "objects/dialogs/date_page.h"
#include "objects/label_date_format.h"
#include "tests/poremi_object_dialogs/dialog_test_support.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace poremi {
namespace {

using test::dateTimeAt;


// The fixture owns one DatePage. Its helpers find the page's named children and compare the list
// rows with what formatLabelDate gives for every offered format.
class DatePageTest : public ::testing::Test {
protected:
    // Looks up a named child of the page and records a failure carrying the name when the child is
    // absent.
    template <class T>
    T& child(const char* name) {
        T* found = page.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    QListWidget& list() { return child<QListWidget>("lstFormat"); }
    // The texts of all list rows, in row order.
    QStringList samples() {
        QStringList texts;
        for (int row = 0; row < list().count(); ++row) texts << list().item(row)->text();
        return texts;
    }
    // What each offered format gives for the date, in labelDateFormats order. If samples() equals
    // this, the list has one row per format, in the same order, rendered for that date.
    static QStringList expectedSamples(double date) {
        QStringList texts;
        for (const QString& format : labelDateFormats()) texts << formatLabelDate(format, date);
        return texts;
    }

    DatePage page;
};

// setValues spreads the format, moment and flag over the calendar, the hour and minute boxes, the
// refresh buttons and the list. Left untouched, the getters give back exactly what was loaded,
// including the 42 seconds that no box shows.
TEST_F(DatePageTest, showsTheLoadedValuesAndGivesThemBack) {
    const QString& format30 = labelDateFormats()[29];
    const double loaded = dateTimeAt(2024, 3, 5, 14, 7, 42);
    page.setValues(format30, loaded, 2);
    EXPECT_EQ(child<QCalendarWidget>("calDate").selectedDate(), QDate(2024, 3, 5));
    EXPECT_EQ(child<QSpinBox>("spnHour").value(), 14);
    EXPECT_EQ(child<QSpinBox>("spnMinute").value(), 7);
    // Flag 2 checks rdoUpdate2, just as a click on rdoUpdate3 later gives flag 3.
    EXPECT_TRUE(child<QRadioButton>("rdoUpdate2").isChecked());
    EXPECT_EQ(list().currentRow(), 29);
    EXPECT_EQ(list().item(29)->text(), QStringLiteral("Mar 5,2024"));
    EXPECT_EQ(samples(), expectedSamples(loaded));
    // Untouched, the loaded moment comes back to the second.
    EXPECT_EQ(page.format(), format30);
    EXPECT_EQ(page.date(), loaded);
    EXPECT_EQ(page.updateFlag(), 2);
}

// date() joins the calendar's day with the hour and minute boxes. Once a box is edited, the
// seconds drop away: 14:07:42 with hour 9 and minute 30 gives 9:30:00, and row 16 shows it.
TEST_F(DatePageTest, theDateIsTheDayPlusHourAndMinute) {
    page.setValues(labelDateFormats()[16], dateTimeAt(2024, 3, 5, 14, 7, 42), 0);
    child<QSpinBox>("spnHour").setValue(9);
    child<QSpinBox>("spnMinute").setValue(30);
    EXPECT_EQ(page.date(), dateTimeAt(2024, 3, 5, 9, 30));
    EXPECT_EQ(list().item(16)->text(), QStringLiteral("2024/3/5 9:30 AM"));
    // A new day renders every sample again. For 2019-05-01, row 2 gives the era form expected
    // here.
    child<QCalendarWidget>("calDate").setSelectedDate(QDate(2019, 5, 1));
    EXPECT_EQ(page.date(), dateTimeAt(2019, 5, 1, 9, 30));
    EXPECT_EQ(samples(), expectedSamples(dateTimeAt(2019, 5, 1, 9, 30)));
    EXPECT_EQ(list().item(2)->text(), QStringLiteral("令和1年5月1日"));
}

// Each month button moves the selected day by one month, and the day is clamped to the month's
// length. The clamped day carries on: Jan 31 gives Feb 29 (2024 is a leap year), then Mar 29
// rather than Mar 31. Going back crosses the year to Dec 29 2023. The time stays 8:00 throughout.
TEST_F(DatePageTest, monthButtonsMoveTheDayByAMonth) {
    page.setValues(labelDateFormats()[0], dateTimeAt(2024, 1, 31, 8, 0), 0);
    struct Step {
        const char* button;
        QDate day;
    };
    for (const Step& step : {Step{"btnNextMonth", QDate(2024, 2, 29)}, Step{"btnNextMonth", QDate(2024, 3, 29)},
                             Step{"btnPrevMonth", QDate(2024, 2, 29)}, Step{"btnPrevMonth", QDate(2024, 1, 29)},
                             Step{"btnPrevMonth", QDate(2023, 12, 29)}}) {
        child<QPushButton>(step.button).click();
        EXPECT_EQ(child<QCalendarWidget>("calDate").selectedDate(), step.day) << step.button;
        // Row 0's sample shows month and day, so it follows every step.
        EXPECT_EQ(list().item(0)->text(), QStringLiteral("%1月%2日").arg(step.day.month()).arg(step.day.day()));
        EXPECT_EQ(page.date(), joinDateTimeValue(step.day, QTime(8, 0)));
    }
}

// updateFlag follows the refresh buttons, and format() follows the list's current row.
TEST_F(DatePageTest, choosingAFormatAndARefreshTime) {
    page.setValues(labelDateFormats()[0], dateTimeAt(2024, 3, 5), 1);
    EXPECT_EQ(page.updateFlag(), 1);
    child<QRadioButton>("rdoUpdate3").click();
    EXPECT_EQ(page.updateFlag(), 3);
    list().setCurrentRow(40);
    EXPECT_EQ(page.format(), QStringLiteral("d\"/\"mm\"/\"yy"));
}

// A format that is not in the list leaves no row current (-1). It is returned unchanged until a
// row is chosen.
TEST_F(DatePageTest, aFormatThatIsNotOfferedStaysUntilAnotherIsChosen) {
    page.setValues(QStringLiteral("yyyy.mm.dd"), dateTimeAt(2024, 3, 5), 0);
    EXPECT_EQ(list().currentRow(), -1);
    EXPECT_EQ(page.format(), QStringLiteral("yyyy.mm.dd"));
    list().setCurrentRow(12);
    EXPECT_EQ(page.format(), labelDateFormats()[12]);
}

// With a NaN, infinite or 1e300 moment, and with flags -1 or 4, the calendar shows today, date()
// stays finite and the flag reads 0.
TEST_F(DatePageTest, valuesWithoutADayShowTheCurrentMoment) {
    for (const double date : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
        for (const int flag : {-1, 4}) {
            const QDate before = QDate::currentDate();
            page.setValues(labelDateFormats()[0], date, flag);
            const QDate shown = child<QCalendarWidget>("calDate").selectedDate();
            // Accepting the date read before or after the call keeps the check right if midnight
            // passes during it.
            EXPECT_TRUE(shown == before || shown == QDate::currentDate()) << date;
            EXPECT_TRUE(std::isfinite(page.date()));
            EXPECT_EQ(page.updateFlag(), 0);
        }
    }
}

// Alt+M and Alt+H move focus to the minute and hour boxes. Alt+N and Alt+P click the month
// buttons, which is waited for up to 2000 ms: 5 March becomes 5 April, then 5 March again.
TEST_F(DatePageTest, theShortcutsReachTheirBoxes) {
    page.setValues(labelDateFormats()[0], dateTimeAt(2024, 3, 5, 14, 7), 0);
    page.show();
    // The page must be the active window before its Alt shortcuts can reach it.
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QTest::keyClick(&page, Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(child<QSpinBox>("spnMinute").hasFocus());
    QTest::keyClick(&page, Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(child<QSpinBox>("spnHour").hasFocus());
    // A button's mnemonic clicks it after a short animation.
    QTest::keyClick(&page, Qt::Key_N, Qt::AltModifier);
    auto& calendar = child<QCalendarWidget>("calDate");
    EXPECT_TRUE(QTest::qWaitFor([&] { return calendar.selectedDate() == QDate(2024, 4, 5); }, 2000));
    QTest::keyClick(&page, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calendar.selectedDate() == QDate(2024, 3, 5); }, 2000));
}

// The page is sized to its size hint and saved as date_page.png for a person to look at. A width
// above 300 shows the grab was not empty.
TEST_F(DatePageTest, thePageIsLeftForAPersonToLookAt) {
    page.setValues(labelDateFormats()[3], dateTimeAt(2024, 3, 5, 14, 7), 1);
    page.resize(page.sizeHint());
    page.show();
    QDir().mkpath(test::outputFolder());
    const QImage shot = page.grab().toImage();
    EXPECT_GT(shot.width(), 300);
    EXPECT_TRUE(shot.save(test::outputFolder() + QStringLiteral("/date_page.png")));
}

}  // namespace
}  // namespace poremi
