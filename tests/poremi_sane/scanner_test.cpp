// Scanning through SANE's "test" backend, as the program does it: through the scanner helper
// process. The devices, the options, images equal to scanimage's of the same settings in every
// frame layout, failures in SANE's words with the device usable again, a cancel that stops a
// slow scan at once, and a helper that fails or stops answering never holding the program up.

#include "platform/sane/scan_image_builder.h"
#include "platform/sane/scanner_messages.h"
#include "platform/sane/scanner_process.h"
#include "tests/poremi_sane/sane_test_backend.h"
#include "tests/support/test_environment.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// A scanner helper with what it reported, waited on request by request.
struct Session {
    explicit Session(const QString& helper = QStringLiteral(POREMI_SCANNER_HELPER)) : scanner(helper) {}

    bool settle(int timeoutMs = 20000) { return QTest::qWaitFor([&] { return !scanner.isBusy(); }, timeoutMs); }
    QList<ScannerOption> options() const {
        return optionLists.isEmpty() ? QList<ScannerOption>() : optionLists.last().first().value<QList<ScannerOption>>();
    }
    QVariant value(const QString& name) const {
        for (const ScannerOption& option : options())
            if (option.name == name) return option.value;
        return {};
    }
    QStringList failures() const {
        QStringList texts;
        for (const QList<QVariant>& signal : failed) texts.append(signal.first().toString());
        return texts;
    }
    QImage lastScan() const { return scanned.isEmpty() ? QImage() : scanned.last().first().value<QImage>(); }

    ScannerProcess scanner;
    QSignalSpy devices{&scanner, &ScannerProcess::devicesListed};
    QSignalSpy optionLists{&scanner, &ScannerProcess::optionsChanged};
    QSignalSpy scanned{&scanner, &ScannerProcess::scanned};
    QSignalSpy failed{&scanner, &ScannerProcess::failed};
    QSignalSpy idle{&scanner, &ScannerProcess::idle};
};

class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(test::saneTestConfig().isEmpty()) << "SANE's test backend (libsane1) is missing"; }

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
    Session session;
    session.scanner.listDevices();
    session.scanner.open(QStringLiteral("test:0"));
    ASSERT_TRUE(session.settle());
    ASSERT_EQ(session.devices.size(), 1);
    const auto devices = session.devices.first().first().value<QList<ScannerDevice>>();
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0].name, QStringLiteral("test:0"));
    EXPECT_EQ(devices[0].caption(), QStringLiteral("Noname frontend-tester (test:0)"));

    QStringList modes;
    bool resolutionInDpi = false;
    for (const ScannerOption& option : session.options()) {
        if (option.name == scanner_option::kMode) modes = option.texts;
        if (option.name == scanner_option::kResolution)
            resolutionInDpi = option.unit == ScannerOption::Unit::Dpi && option.hasRange && option.maximum == 1200;
    }
    EXPECT_EQ(modes, (QStringList{"Gray", "Color"}));
    EXPECT_TRUE(resolutionInDpi);
    session.scanner.setOption(scanner_option::kResolution, 75.4);
    session.scanner.setOption(scanner_option::kMode, QStringLiteral("Color"));
    session.scanner.setOption(scanner_option::kRight, 40.0);
    ASSERT_TRUE(session.settle());
    EXPECT_EQ(session.value(scanner_option::kResolution).toDouble(), 75.0) << "moved onto the device's step";
    EXPECT_EQ(session.value(scanner_option::kMode).toString(), QStringLiteral("Color"));
    EXPECT_EQ(session.value(scanner_option::kRight).toDouble(), 40.0) << "area in millimetres";
    EXPECT_TRUE(session.failed.isEmpty());

    // An unknown option, an inactive one, and a device that is not there.
    session.scanner.setOption(QStringLiteral("no-such-option"), 1);
    session.scanner.setOption(QStringLiteral("three-pass-order"), QStringLiteral("RGB"));
    session.scanner.open(QStringLiteral("nothing:7"));
    ASSERT_TRUE(session.settle());
    ASSERT_EQ(session.failures().size(), 3);
    EXPECT_EQ(session.failures()[0], QStringLiteral("SANE ERROR : Invalid argument"));
    EXPECT_EQ(session.failures()[1], QStringLiteral("SANE ERROR : Invalid argument"));
    // The status of an unknown device depends on what the backends were asked before.
    EXPECT_TRUE(session.failures()[2].startsWith(QStringLiteral("SANE ERROR : "))) << session.failures()[2].toStdString();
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
        Session session;
        session.scanner.open(QStringLiteral("test:0"));
        for (qsizetype i = 0; i < c.options.size(); ++i) {
            QString name = c.options[i].mid(2);
            QVariant value;
            if (name.contains(QLatin1Char('='))) {
                value = name.section(QLatin1Char('='), 1) == QLatin1String("yes");
                name = name.section(QLatin1Char('='), 0, 0);
            } else {
                value = c.options[++i];
            }
            session.scanner.setOption(name, value);
        }
        session.scanner.scan(false);
        ASSERT_TRUE(session.settle());
        ASSERT_TRUE(session.failed.isEmpty()) << session.failures().join(QLatin1Char('\n')).toStdString();
        const QImage ours = session.lastScan().convertToFormat(QImage::Format_RGB888);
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

// A failed scan is told in SANE's words; the next scan, in a new helper, has the device open with
// the options set before.
TEST_F(ScannerTest, AFailingDeviceIsReportedInSanesWordsAndTheDeviceServesAgain) {
    Session session;
    session.scanner.open(QStringLiteral("test:0"));
    session.scanner.setOption(scanner_option::kMode, QStringLiteral("Color"));
    session.scanner.setOption(QStringLiteral("test-picture"), QStringLiteral("Color pattern"));
    session.scanner.setOption(QStringLiteral("read-return-value"), QStringLiteral("SANE_STATUS_IO_ERROR"));
    session.scanner.scan(false);
    ASSERT_TRUE(session.settle());
    EXPECT_EQ(session.failures(), QStringList{QStringLiteral("SANE ERROR : Error during device I/O")});
    EXPECT_TRUE(session.scanned.isEmpty());

    const int optionLists = int(session.optionLists.size());
    session.scanner.setOption(QStringLiteral("read-return-value"), QStringLiteral("Default"));
    session.scanner.scan(false);
    ASSERT_TRUE(session.settle());
    EXPECT_EQ(session.failed.size(), 1);
    ASSERT_EQ(session.scanned.size(), 1);
    EXPECT_FALSE(session.lastScan().isNull());
    EXPECT_FALSE(session.lastScan().allGray()) << "in colour, as set before the failure";
    EXPECT_EQ(session.optionLists.size(), optionLists + 1) << "only the new setting is news, not the replayed ones";
}

TEST_F(ScannerTest, ACancelStopsASlowScanAtOnce) {
    Session session;
    session.scanner.open(QStringLiteral("test:1"));
    session.scanner.setOption(QStringLiteral("read-delay"), true);
    session.scanner.setOption(QStringLiteral("read-delay-duration"), 200000.0);
    session.scanner.setOption(scanner_option::kResolution, 600.0);
    session.scanner.scan(false);
    QTest::qWait(300);
    ASSERT_TRUE(session.scanner.isBusy()) << "a slow scan";
    QElapsedTimer clock;
    clock.start();
    session.scanner.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.scanned.size() == 1; }, 5000));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(session.lastScan().isNull()) << "nothing from a cancelled scan";
    EXPECT_TRUE(session.failed.isEmpty()) << session.failures().join(QLatin1Char('\n')).toStdString();

    // A preview after it.
    session.scanner.setOption(QStringLiteral("read-delay"), false);
    session.scanner.setOption(scanner_option::kResolution, 50.0);
    session.scanner.scan(true);
    ASSERT_TRUE(session.settle());
    ASSERT_EQ(session.scanned.size(), 2);
    EXPECT_FALSE(session.lastScan().isNull());
    EXPECT_TRUE(session.scanned.last().last().toBool());
}

// Stand-in helpers, as shell scripts: one that is missing, one that ends, one that sends what is
// not a reply, and one that never answers. Each request is answered and the program never waits
// on a helper beyond the grace of a cancel.
TEST_F(ScannerTest, AHelperThatFailsOrHangsNeverHoldsTheProgramUp) {
    const QString folder = test::freshFolder(QStringLiteral("helpers"));
    const auto script = [&](const QString& name, const QByteArray& body) {
        QFile file(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file.fileName();
    };
    const QString ended = QStringLiteral("SANE ERROR : The scanner helper poremi-scanner stopped");
    const struct {
        const char* what;
        QString helper;
        QString failure;
    } cases[] = {
        {"missing", folder + QStringLiteral("/nothing-here"), QStringLiteral("SANE ERROR : The scanner helper poremi-scanner could not be started")},
        {"ends at once", script(QStringLiteral("ends"), "exit 3"), ended},
        {"crashes", script(QStringLiteral("crashes"), "kill -SEGV $$"), ended},
        {"talks nonsense", script(QStringLiteral("nonsense"), "printf '\\000\\000\\000\\003abc'; exec sleep 30"), ended},
        {"claims a huge reply", script(QStringLiteral("huge"), "printf '\\377\\377\\377\\377'; exec sleep 30"), ended},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer clock;
        clock.start();
        {
            Session session(c.helper);
            session.scanner.listDevices();
            ASSERT_TRUE(session.settle(10000));
            EXPECT_EQ(session.failures(), QStringList{c.failure});
            EXPECT_EQ(session.idle.size(), 1);
        }
        EXPECT_LT(clock.elapsed(), 5000);
    }

    // A helper that never answers: a cancelled scan ends with it after the grace.
    Session silent(script(QStringLiteral("silent"), "exec sleep 30"));
    silent.scanner.scan(false);
    QElapsedTimer clock;
    clock.start();
    silent.scanner.cancel();
    ASSERT_TRUE(silent.settle(ScannerProcess::kCancelGraceMs + 5000));
    EXPECT_GE(clock.elapsed(), ScannerProcess::kCancelGraceMs * 9 / 10) << "a grace to stop on its own";
    ASSERT_EQ(silent.scanned.size(), 1);
    EXPECT_TRUE(silent.lastScan().isNull()) << "told as cancelled";
    EXPECT_TRUE(silent.failed.isEmpty());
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
