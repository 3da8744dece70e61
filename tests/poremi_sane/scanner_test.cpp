// Scanning through SANE with its "test" backend: the devices, the options, images equal to
// scanimage's of the same settings in every frame layout, failures in SANE's words, and a
// cancel that stops a slow scan at once.

#include "platform/sane/scan_image_builder.h"
#include "platform/sane/scanner.h"
#include "platform/sane/scanner_thread.h"
#include "tests/poremi_sane/sane_test_backend.h"
#include "tests/support/test_environment.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace poremi {
namespace {

class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(test::saneTestConfig().isEmpty()) << "SANE's test backend (libsane1) is missing"; }

    // The test backend keeps its options across opening and closing, for the whole process:
    // each case starts from what a new process would find.
    static void resetDevice(Scanner& scanner) {
        scanner.setOption(scanner_option::kMode, QStringLiteral("Color"));
        const QList<std::pair<QString, QVariant>> defaults = {
            {"three-pass", false}, {"hand-scanner", false}, {"ppl-loss", 0.0}, {"depth", 8.0},
            {"tl-x", 0.0}, {"tl-y", 0.0}, {"br-x", 80.0}, {"br-y", 100.0},
            {"read-return-value", QStringLiteral("Default")}, {"read-delay", false},
            {"test-picture", QStringLiteral("Solid black")}, {"mode", QStringLiteral("Gray")}, {"resolution", 50.0}};
        for (const auto& [name, value] : defaults) scanner.setOption(name, value);
    }

    // What scanimage makes of the same device and options.
    static QImage scanimage(const QStringList& options) {
        QProcess process;
        process.start(QStringLiteral("scanimage"), QStringList{QStringLiteral("-d"), QStringLiteral("test:0"), QStringLiteral("--format=pnm")} + options);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QImage::fromData(process.readAllStandardOutput(), "PPM");
    }
};

TEST_F(ScannerTest, TheTestBackendAloneOffersItsDevicesAndOptions) {
    const QList<ScannerDevice> devices = Scanner::devices();
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0].name, QStringLiteral("test:0"));
    EXPECT_EQ(devices[0].caption(), QStringLiteral("Noname frontend-tester (test:0)"));

    Scanner scanner(QStringLiteral("test:0"));
    QStringList modes;
    bool resolutionInDpi = false;
    for (const ScannerOption& option : scanner.options()) {
        if (option.name == scanner_option::kMode) modes = option.texts;
        if (option.name == scanner_option::kResolution)
            resolutionInDpi = option.unit == ScannerOption::Unit::Dpi && option.hasRange && option.maximum == 1200;
    }
    EXPECT_EQ(modes, (QStringList{"Gray", "Color"}));
    EXPECT_TRUE(resolutionInDpi);
    EXPECT_EQ(scanner.setOption(scanner_option::kResolution, 75.4).toDouble(), 75.0);
    EXPECT_EQ(scanner.setOption(scanner_option::kMode, QStringLiteral("Color")).toString(), QStringLiteral("Color"));
    EXPECT_EQ(scanner.setOption(scanner_option::kRight, 40.0).toDouble(), 40.0) << "area in millimetres";

    const struct {
        QString name;
        QVariant value;
    } refused[] = {{QStringLiteral("no-such-option"), 1}, {QStringLiteral("three-pass-order"), QStringLiteral("RGB")} /* inactive */};
    for (const auto& option : refused) {
        try {
            scanner.setOption(option.name, option.value);
            ADD_FAILURE() << option.name.toStdString();
        } catch (const ScannerError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("SANE ERROR : Invalid argument"));
        }
    }
    EXPECT_THROW(Scanner(QStringLiteral("nothing:7")), ScannerError);
}

// Every frame layout the backend can send gives scanimage's pixels (16-bit samples within the
// one step of reducing them to 8). scanimage writes padded lines as they come, sheared; ours
// drop the padding, so they are the unpadded scan's left part.
TEST_F(ScannerTest, ImagesEqualScanimagesInEveryFrameLayout) {
    const struct {
        const char* what;
        QStringList options;
        int tolerance;
        QStringList reference = {};
    } cases[] = {
        {"colour", {"--mode", "Color", "--resolution", "75", "--test-picture", "Color pattern"}, 0},
        {"grey", {"--mode", "Gray", "--resolution", "60", "--test-picture", "Color pattern"}, 0},
        {"line art", {"--mode", "Gray", "--depth", "1", "--resolution", "50", "--test-picture", "Grid"}, 0},
        {"16-bit colour", {"--mode", "Color", "--depth", "16", "--resolution", "40", "--test-picture", "Color pattern"}, 1},
        {"three passes", {"--mode", "Color", "--three-pass=yes", "--three-pass-order", "GBR", "--resolution", "40", "--test-picture", "Color pattern"}, 0},
        {"hand scanner", {"--mode", "Gray", "--hand-scanner=yes", "--resolution", "30", "--test-picture", "Grid"}, 0},
        {"padded lines", {"--mode", "Color", "--ppl-loss", "7", "--resolution", "45", "--test-picture", "Color pattern"}, 0,
         {"--mode", "Color", "--resolution", "45", "--test-picture", "Color pattern"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scanner scanner(QStringLiteral("test:0"));
        resetDevice(scanner);
        for (qsizetype i = 0; i < c.options.size(); ++i) {
            QString name = c.options[i].mid(2);
            QVariant value;
            if (name.contains(QLatin1Char('='))) {
                value = name.section(QLatin1Char('='), 1) == QLatin1String("yes");
                name = name.section(QLatin1Char('='), 0, 0);
            } else {
                value = c.options[++i];
            }
            scanner.setOption(name, value);
        }
        const std::atomic<bool> notCancelled{false};
        const QImage ours = scanner.scan(notCancelled).convertToFormat(QImage::Format_RGB888);
        QImage theirs = scanimage(c.reference.isEmpty() ? c.options : c.reference).convertToFormat(QImage::Format_RGB888);
        ASSERT_FALSE(theirs.isNull());
        if (!c.reference.isEmpty()) {
            EXPECT_EQ(theirs.width() - ours.width(), 7);
            theirs = theirs.copy(0, 0, ours.width(), theirs.height());
        }
        ASSERT_EQ(ours.size(), theirs.size());
        int worst = 0;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < 3 * ours.width(); ++x) worst = std::max(worst, std::abs(ours.constScanLine(y)[x] - theirs.constScanLine(y)[x]));
        EXPECT_LE(worst, c.tolerance);
        ours.save(test::outputFolder() + QStringLiteral("/sane_%1.png").arg(QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('_'))));
    }
}

TEST_F(ScannerTest, AFailingDeviceIsReportedInSanesWords) {
    Scanner scanner(QStringLiteral("test:0"));
    resetDevice(scanner);
    scanner.setOption(QStringLiteral("read-return-value"), QStringLiteral("SANE_STATUS_IO_ERROR"));
    const std::atomic<bool> notCancelled{false};
    try {
        scanner.scan(notCancelled);
        ADD_FAILURE() << "no error";
    } catch (const ScannerError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("SANE ERROR : Error during device I/O"));
    }
    // The device is usable again afterwards.
    scanner.setOption(QStringLiteral("read-return-value"), QStringLiteral("Default"));
    EXPECT_FALSE(scanner.scan(notCancelled).isNull());
}

TEST_F(ScannerTest, TheThreadListsScansAndCancelsASlowScanAtOnce) {
    resetDevice(*std::make_unique<Scanner>(QStringLiteral("test:1")));
    ScannerThread thread;
    QSignalSpy listed(&thread, &ScannerThread::devicesListed);
    QSignalSpy options(&thread, &ScannerThread::optionsChanged);
    QSignalSpy scanned(&thread, &ScannerThread::scanned);
    QSignalSpy failed(&thread, &ScannerThread::failed);
    thread.listDevices();
    thread.open(QStringLiteral("test:1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return options.size() == 1; }, 20000));
    EXPECT_EQ(listed.first().first().value<QList<ScannerDevice>>().size(), 2);

    thread.setOption(QStringLiteral("read-delay"), true);
    thread.setOption(QStringLiteral("read-delay-duration"), 200000.0);
    thread.setOption(scanner_option::kResolution, 600.0);
    thread.scan(false);
    QTest::qWait(300);
    ASSERT_TRUE(thread.isBusy()) << "a slow scan";
    QElapsedTimer clock;
    clock.start();
    thread.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scanned.size() == 1; }, 5000));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(scanned.first().first().value<QImage>().isNull()) << "nothing from a cancelled scan";
    EXPECT_TRUE(failed.isEmpty()) << failed.value(0).value(0).toString().toStdString();

    // A preview, and a failure in its words.
    thread.setOption(QStringLiteral("read-delay"), false);
    thread.setOption(scanner_option::kResolution, 50.0);
    thread.scan(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scanned.size() == 2; }, 20000));
    EXPECT_FALSE(scanned.last().first().value<QImage>().isNull());
    EXPECT_TRUE(scanned.last().last().toBool());
    thread.open(QStringLiteral("nothing:7"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.size() == 1; }, 20000));
    // The status of an unknown device depends on what the backends were asked before.
    EXPECT_TRUE(failed.first().first().toString().startsWith(QStringLiteral("SANE ERROR : "))) << failed.first().first().toString().toStdString();
}

}  // namespace
}  // namespace poremi

namespace poremi {
namespace {

using Format = ScanFrameLayout::Format;

// What a device says of its frames is not trusted: impossible layouts and more bytes than
// promised are refused in SANE's words, and a frame that claims more lines than came is the
// picture of what came, not an allocation of what was claimed.
TEST(ScanImageBuilder, LyingDevicesAreRefusedOrTakenAtTheirBytes) {
    const struct {
        const char* what;
        ScanFrameLayout layout;
        qsizetype bytes;
        const char* error;  // empty when the frame is taken
        QSize size;
    } cases[] = {
        {"depth 12", {Format::Gray, 12, 10, 20, 2}, 40, "Invalid argument", {}},
        {"line shorter than its pixels", {Format::Rgb, 8, 10, 29, 2}, 58, "Invalid argument", {}},
        {"no lines", {Format::Gray, 8, 10, 10, 0}, 0, "Invalid argument", {}},
        {"too wide", {Format::Rgb, 8, 500000000, 1500000000, 1}, 0, "Out of memory", {}},
        {"more bytes than promised", {Format::Gray, 8, 10, 10, 2}, 21, "Out of memory", {}},
        {"no bytes", {Format::Gray, 8, 10, 10, 2}, 0, "Error during device I/O", {}},
        {"a million lines claimed, three came", {Format::Gray, 8, 4, 4, 1000000}, 13, "", {4, 3}},
        {"unknown height", {Format::Gray, 1, 9, 2, -1}, 10, "", {9, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScanImageBuilder builder;
        const QByteArray bytes(c.bytes, '\x5A');
        try {
            builder.beginFrame(c.layout);
            builder.append(bytes.constData(), bytes.size());
            builder.endFrame();
            EXPECT_STREQ(c.error, "");
            EXPECT_EQ(builder.image().size(), c.size);
        } catch (const ScannerError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("SANE ERROR : %1").arg(QLatin1String(c.error)));
        }
    }
    // A colour frame of one channel after a grey picture is refused.
    ScanImageBuilder mixed;
    mixed.beginFrame({Format::Gray, 8, 2, 2, 1});
    mixed.append("ab", 2);
    mixed.endFrame();
    EXPECT_THROW(mixed.beginFrame({Format::Red, 8, 2, 2, 1}), ScannerError);
}

}  // namespace
}  // namespace poremi
