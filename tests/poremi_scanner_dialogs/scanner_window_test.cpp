// The acquisition window over SANE's "test" backend in the scanner helper: devices found off the
// interface thread,
// the device's options as controls, one scan that closes the window with its picture, a failing
// device in the program's words with the window kept, and "中止" stopping a slow scan at once.

#include "imagelib/scanner/scan_area_view.h"
#include "imagelib/scanner/scanner_window.h"
#include "tests/poremi_sane/sane_test_backend.h"
#include "tests/support/dialog_picture.h"
#include "tests/support/scripted_ui.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Each case needs the private SANE folder. The texts of ui are read as the messages the window
// showed the user.
class ScannerWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(test::saneTestConfig().isEmpty()) << "SANE's test backend (libsane1) is missing"; }
    // The device's starting options, read by the window's helper when it starts.
    static void setDevice(QList<std::pair<QString, QString>> settings) {
        // The test picture comes first and is quoted, as test.conf writes strings. A later setting
        // with the same key overwrites it, since every matching line is replaced.
        settings.prepend({QStringLiteral("test-picture"), QStringLiteral("\"Color pattern\"")});
        // A fatal assertion here returns only from this helper. The case still runs on, against
        // whatever test.conf was last written.
        ASSERT_TRUE(test::setSaneTestDefaults(settings));
    }
    static QString helper() { return QStringLiteral(POREMI_SCANNER_HELPER); }
    // The window once its device is open and its controls filled.
    static bool ready(TfrmTwain& window) {
        // Acquire being enabled marks the device as open and the controls as filled. Each wait
        // allows up to 20 seconds for the helper.
        return QTest::qWaitFor([&] { return window.findChild<QPushButton*>(QStringLiteral("Acquire"))->isEnabled(); }, 20000);
    }
    static QString status(TfrmTwain& window) { return window.findChild<QLabel*>(QStringLiteral("Status"))->text(); }

    test::ScriptedUserInterface ui;
};

TEST_F(ScannerWindow, TheDevicesOptionsMakeTheControlsAndOneScanClosesWithThePicture) {
    setDevice({});
    TfrmTwain window(nullptr, helper());
    ASSERT_TRUE(ready(window));
    auto* devices = window.findChild<QComboBox*>(QStringLiteral("Devices"));
    EXPECT_EQ(devices->count(), 2);
    EXPECT_EQ(devices->currentText(), QStringLiteral("Noname frontend-tester (test:0)"));
    auto* mode = window.findChild<QComboBox*>(QStringLiteral("Mode"));
    EXPECT_EQ(mode->currentText(), QStringLiteral("Gray"));
    mode->setCurrentText(QStringLiteral("Color"));
    // setCurrentText does not emit activated, so the test emits it as a user's choice would, and
    // the window passes the setting to the helper.
    emit mode->activated(mode->currentIndex());
    auto* resolution = window.findChild<QComboBox*>(QStringLiteral("Resolution"));
    // Resolutions are kept as item data in dpi. findData gives -1 when 75 is not offered.
    const int dpi75 = resolution->findData(75.0);
    ASSERT_GE(dpi75, 0) << "the usual resolutions within the device's range";
    resolution->setCurrentIndex(dpi75);
    emit resolution->activated(dpi75);
    auto* width = window.findChild<QDoubleSpinBox*>(QStringLiteral("Area2"));
    // Area2 starts at 80 and is set to 40. editingFinished is emitted by hand, as for the combo
    // boxes.
    EXPECT_EQ(width->value(), 80.0);
    width->setValue(40.0);
    emit width->editingFinished();
    // Waiting for ready again lets the three option changes reach the device before the scan.
    ASSERT_TRUE(ready(window));

    // At 75 dpi, 40 mm is 40 / 25.4 × 75 ≈ 118.1 pixels and 100 mm ≈ 295.3, which gives the
    // whole-pixel 118 × 295 checked below.
    window.findChild<QPushButton*>(QStringLiteral("Acquire"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.result() == QDialog::Accepted; }, 20000)) << status(window).toStdString();
    // 40 × 100 mm at 75 dpi, in colour.
    EXPECT_EQ(window.picture().size(), QSize(118, 295));
    EXPECT_FALSE(window.picture().allGray());
    // A successful scan shows the user no message.
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_F(ScannerWindow, AFailingDeviceIsToldAndTheWindowStaysForAnotherTry) {
    // The status name is quoted, as test.conf writes strings.
    setDevice({{QStringLiteral("read-status-code"), QStringLiteral("\"SANE_STATUS_IO_ERROR\"")}});
    TfrmTwain window(nullptr, helper());
    ASSERT_TRUE(ready(window));
    window.acquire();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.texts().isEmpty(); }, 20000));
    // The first check ties the shown text to failureMessage. The second pins its exact Japanese
    // wording, with \r\n breaks and SANE's text in 「」.
    EXPECT_EQ(ui.texts().first(), TfrmTwain::failureMessage(QStringLiteral("SANE ERROR : Error during device I/O")));
    EXPECT_EQ(ui.texts().first(), QStringLiteral("SANEでエラーが発生しました。\r\nSANEドライバあるいはSANE機器に問題があると\r\n思われます\r\n"
                                                 "「SANE ERROR : Error during device I/O」"));
    EXPECT_NE(window.result(), QDialog::Accepted);
    // Acquire is enabled again, so the failed scan left the window usable.
    EXPECT_TRUE(ready(window)) << "ready for another try";
    EXPECT_TRUE(window.picture().isNull());
}

TEST_F(ScannerWindow, StopEndsASlowScanAtOnceWithoutAPicture) {
    // A read delay at 600 dpi keeps the scan running long after the 300 ms wait below.
    setDevice({{QStringLiteral("read-delay"), QStringLiteral("true")}, {QStringLiteral("read-delay-duration"), QStringLiteral("200000")},
               {QStringLiteral("resolution"), QStringLiteral("600")}});
    TfrmTwain window(nullptr, helper());
    // The window is shown so that its becoming invisible marks it closing after Stop.
    window.show();
    ASSERT_TRUE(ready(window));
    window.acquire();
    QTest::qWait(300);
    ASSERT_TRUE(window.isWorking());
    QElapsedTimer clock;
    clock.start();
    window.findChild<QPushButton*>(QStringLiteral("Stop"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
    // Two seconds is far below the 200000 delay per read, so the scan must have been cut off
    // rather than finished.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(status(window), QStringLiteral("中止しました"));
    EXPECT_TRUE(window.picture().isNull());
    EXPECT_TRUE(ui.texts().isEmpty());
}

// Takes a preview, then draws a scan area and keeps a picture of the window.
TEST_F(ScannerWindow, ScannerWindowPictureUnderX) {
    setDevice({{QStringLiteral("mode"), QStringLiteral("Color")}});
    TfrmTwain window(nullptr, helper());
    ASSERT_TRUE(ready(window));
    window.preview();
    // A finished preview leaves the window idle with an empty status line.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isWorking() && status(window).isEmpty(); }, 20000));
    window.findChild<ScanAreaView*>()->setArea(QRectF(10, 20, 50, 40));
    test::keepDialogPicture(window, QStringLiteral("scanner_window"));
}

}  // namespace
}  // namespace poremi
