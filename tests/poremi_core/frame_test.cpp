/*
 * Exercises the frame object behind the FrameTest fixture. It covers typed settings with defaults,
 * stored below the expanded registry key, and form rectangles that are saved and then restored
 * onto the primary screen. It also covers macro-expanded message boxes, exception reporting,
 * start-up conditions and the search for data folders beside the executable or on sibling media
 * roots. Each test starts from the fixture's frame, its root folder and its ui recorder. ui.answer
 * sets the reply a question gets, and ui.texts and ui.questions collect what was shown.
 */
#include "tests/support/frame_fixture.h"

#include "core/settings.h"
#include "base/native_path.h"
#include "platform/single_instance.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace poremi::test {
namespace {

using Conditions = ExecuteConditions;

// setting::read returns the declared default for a name never written; once written, the stored
// value is returned. ProxyPort is kept as text, and proxyPortNumber turns it into a number: "8080"
// gives 8080.
TEST_F(FrameTest, SettingsReadDefaultsUntilWritten) {
    EXPECT_TRUE(setting::read(setting::FixGDILeak));
    EXPECT_EQ(setting::read(setting::Banding), 1);
    EXPECT_EQ(setting::read(setting::ImageLimitSize), 1500);
    EXPECT_EQ(setting::read(setting::DefBrushColor), 12632256);
    EXPECT_EQ(setting::read(setting::DefFontName), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_FALSE(setting::read(setting::EnableSpecialMenu));
    EXPECT_EQ(setting::proxyPortNumber(), 80);

    setting::write(setting::Banding, 2);
    setting::write(setting::FixGDILeak, false);
    setting::write(setting::DefFontName, QStringLiteral("ＭＳ 明朝"));
    setting::write(setting::ProxyPort, QStringLiteral("8080"));
    EXPECT_EQ(setting::read(setting::Banding), 2);
    EXPECT_FALSE(setting::read(setting::FixGDILeak));
    EXPECT_EQ(setting::read(setting::DefFontName), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(setting::proxyPortNumber(), 8080);
    // The values live below the expanded settings key.
    EXPECT_TRUE(SettingsStore::instance().keyExists(QStringLiteral("Software\\Halvik\\Poremi\\1.2\\Settings")));

    // A value of the wrong kind reads as the default.
    frame->writeSettingString(QStringLiteral("Banding"), QStringLiteral("fast"));
    // Banding is read as an integer, so the text "fast" stored under its name cannot be used, and
    // read falls back to the default 1.
    EXPECT_EQ(setting::read(setting::Banding), 1);
}

// With the SysRegistryKey macro empty there is no key to write below. The write of 0 is dropped,
// and the read returns the caller's default of 1.
TEST_F(FrameTest, SettingsWithoutRegistryKeyGiveDefaultsAndWriteNothing) {
    frame->macro().setValue(QStringLiteral("SysRegistryKey"), QString());
    frame->writeSettingInt(QStringLiteral("Banding"), 0);
    EXPECT_EQ(frame->readSettingInt(QStringLiteral("Banding"), 1), 1);
}

// With nothing stored, restoredFormRect centres the requested size on the primary screen.
TEST_F(FrameTest, FormRectanglesRoundTripAndDefaultToCentred) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect fresh = frame->restoredFormRect(QStringLiteral("frmSample"), 400, 300);
    EXPECT_EQ(fresh.size(), QSize(400, 300));
    EXPECT_EQ(fresh.center().x(), screen.center().x());
    // A default larger than the screen is cut to it.
    EXPECT_EQ(frame->restoredFormRect(QStringLiteral("frmHuge"), 100000, 100000).size(), screen.size());

    // saveFormRect stores each edge under the form name plus a suffix such as Width or Left, which
    // readSettingInt can read back directly.
    frame->saveFormRect(QStringLiteral("frmSample"), QRect(screen.left() + 10, screen.top() + 20, 500, 350));
    EXPECT_EQ(frame->readSettingInt(QStringLiteral("frmSampleWidth"), 0), 500);
    EXPECT_EQ(frame->readSettingInt(QStringLiteral("frmSampleLeft"), 0), screen.left() + 10);
    EXPECT_EQ(frame->restoredFormRect(QStringLiteral("frmSample"), 400, 300), QRect(screen.left() + 10, screen.top() + 20, 500, 350));

    // Kept beyond the screen's edges (a screen since removed): back whole onto the screen.
    const struct {
        QRect stored;
        QRect restored;
    } outside[] = {
        {{screen.right() + 500, screen.bottom() + 400, 300, 200}, {screen.right() + 1 - 300, screen.bottom() + 1 - 200, 300, 200}},
        {{screen.left() - 5000, screen.top() - 80, 300, 200}, {screen.left(), screen.top(), 300, 200}},
        {{screen.left() - 10, screen.top() + 5, screen.width() + 400, 200}, {screen.left(), screen.top() + 5, screen.width(), 200}},
    };
    // Each case moves the rectangle just far enough to lie whole on the screen. One 500 past the
    // right edge ends with its right at screen.right(), and one far to the left starts at
    // screen.left(). One wider than the screen is cut to the screen's width at its left edge,
    // while its already visible vertical position is kept.
    for (const auto& c : outside) {
        frame->saveFormRect(QStringLiteral("frmAway"), c.stored);
        EXPECT_EQ(frame->restoredFormRect(QStringLiteral("frmAway"), 400, 300), c.restored);
    }
}

// confirmBox expands $(AppName) in its text and uses the application name as the caption. It
// offers Ok and Cancel, with Ok as the default and Cancel at index 1 as the escape button. The
// queued mrCancel makes it return false.
TEST_F(FrameTest, MessageBoxesExpandAndUseTheButtons) {
    ui.answer(mrCancel);
    EXPECT_FALSE(frame->confirmBox(QStringLiteral("$(AppName)を終了しますか？")));
    ASSERT_EQ(ui.questions().size(), 1);
    const auto& q = ui.questions().first();
    EXPECT_EQ(q.caption, QStringLiteral("ぽれみ"));
    EXPECT_EQ(q.text, QStringLiteral("ぽれみを終了しますか？"));
    EXPECT_EQ(q.buttons, (QList<MessageButton>{MessageButton::Ok, MessageButton::Cancel}));
    EXPECT_EQ(q.defaultIndex, 0);
    EXPECT_EQ(q.cancelIndex, 1);

    // Once OnMessageBox is set it takes the place of the ui. The hook sees the already expanded
    // text, and nothing more reaches ui.questions.
    int hooked = 0;
    frame->OnMessageBox = [&](const QString& text, const QList<MessageButton>&, int, int) {
        ++hooked;
        EXPECT_EQ(text, QStringLiteral("ぽれみ"));
        return int(mrOk);
    };
    frame->showMessageBox(QStringLiteral("$(AppName)"));
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(ui.questions().size(), 1);
}

// handleException puts the unexpected-error line and a CRLF before the message, and does not
// expand the macros in the exception's text. An OnException handler instead receives the
// std::exception itself.
TEST_F(FrameTest, UnhandledErrorsShowTheUnexpectedMessage) {
    frame->handleException(Exception(QStringLiteral("壊れています $(AppName)")));
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_EQ(ui.texts().first(), QStringLiteral("予期しないエラーが発生しました\r\n壊れています $(AppName)"));
    QString seen;
    frame->OnException = [&](const std::exception& e) { seen = QString::fromUtf8(e.what()); };
    frame->handleException(std::runtime_error("boom"));
    EXPECT_EQ(seen, QStringLiteral("boom"));
}

// Holding the lock first, under the expanded SysMutexID name, makes checkExecuteConditions fail
// with the already-running message.
TEST_F(FrameTest, ExclusiveConditionRefusesASecondInstance) {
    frame->setExecuteCondition(ExecuteCondition::ecExclusive);
    SingleInstanceLock other(frame->expandMacros(QStringLiteral("$(SysMutexID)")));
    ASSERT_TRUE(other.tryAcquire());
    EXPECT_FALSE(frame->checkExecuteConditions());
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("ぽれみは、すでに実行中です")});
}

// A successful check keeps holding the lock, so a second acquire under the same name fails and no
// message is shown.
TEST_F(FrameTest, ExclusiveConditionHoldsTheLockWhileRunning) {
    frame->setExecuteCondition(ExecuteCondition::ecExclusive);
    EXPECT_TRUE(frame->checkExecuteConditions());
    SingleInstanceLock second(frame->expandMacros(QStringLiteral("$(SysMutexID)")));
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_TRUE(ui.texts().isEmpty());
}

// A plain file at the data folder's path makes the folder impossible to create. The PowerUsers
// condition reports this as a lack of rights and stops start-up.
TEST_F(FrameTest, UnwritableDataFolderEndsStartUp) {
    frame->setExecuteCondition(ExecuteCondition::ecPowerUsers);
    // A file where the data folder should be cannot become a folder.
    QFile blocker(root + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    frame->macro().setValue(QStringLiteral("AppDataDir"), root + QStringLiteral("\\blocked\\"));
    EXPECT_FALSE(frame->checkExecuteConditions());
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("「ぽれみ」の実行には\r\n標準ユーザー（PowerUsers）以上の権限が必要です")});
}

// A missing printer only sets defaultPrinterMissing; checkExecuteConditions still succeeds and
// shows nothing. Both with no probe and with a probe returning false, the printer counts as
// missing, and only a probe returning true clears the flag.
TEST_F(FrameTest, MissingPrinterIsNotedWithoutAskingAndStartUpGoesOn) {
    frame->setExecuteCondition(ExecuteCondition::ecNeedPrinter | ExecuteCondition::ecNeedHighColor);
    // The offscreen platform has a deep screen; without a probe no printer is known.
    EXPECT_TRUE(frame->checkExecuteConditions());
    EXPECT_TRUE(frame->defaultPrinterMissing());
    frame->setDefaultPrinterProbe([] { return false; });
    EXPECT_TRUE(frame->checkExecuteConditions());
    EXPECT_TRUE(frame->defaultPrinterMissing());
    frame->setDefaultPrinterProbe([] { return true; });
    EXPECT_TRUE(frame->checkExecuteConditions());
    EXPECT_FALSE(frame->defaultPrinterMissing());
    EXPECT_TRUE(ui.texts().isEmpty());
}

// $(ExeDir) lies at root/bin here, so Data\Template created there is found and returned as
// $(ExeDir) followed by the relative path.
TEST_F(FrameTest, LocatesDataBesideTheExecutableAndOnTheMedia) {
    QDir(root).mkpath(QStringLiteral("bin/Data/Template"));
    EXPECT_EQ(frame->locateDataFolder(QStringLiteral("Data\\Template"), QString()),
              frame->expandMacros(QStringLiteral("$(ExeDir)")) + QStringLiteral("Data\\Template"));

    // A media root qualifies by the key file; a sibling "disk2" holds the folder.
    const QString media = root + QStringLiteral("/media");
    QDir(media).mkpath(QStringLiteral("disk1"));
    QDir(media).mkpath(QStringLiteral("disk2/Gallery"));
    // Both disks carry the key file. CDPath points at disk1, yet the pattern is matched in the
    // sibling disk2, and the matching file's path is returned with backslashes.
    for (const char* disk : {"disk1", "disk2"}) {
        QFile key(media + QLatin1Char('/') + QLatin1String(disk) + QStringLiteral("/poremi"));
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    }
    QFile photo(media + QStringLiteral("/disk2/Gallery/a.jpg"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.close();
    setting::write(setting::CDPath, media + QStringLiteral("/disk1"));
    EXPECT_TRUE(frame->locateDataFolder(QStringLiteral("Gallery\\*.jpg"), QString()).endsWith(QStringLiteral("disk2\\Gallery\\a.jpg")));
}

// Installed data is not on a CD: the user learns which folder is missing and what provides it.
TEST_F(FrameTest, MissingDataNamesTheFolderAndTheInstallationNeverACd) {
    // With the folder absent, locateDataFolder returns an empty string and asks a single Ok-only
    // question. The question names the display name, the cleaned native folder path and the
    // installation that provides the data, and never mentions a CD.
    ui.answer(mrOk);
    EXPECT_TRUE(frame->locateDataFolder(QStringLiteral("ILLUST\\DecoLine"), QStringLiteral("飾り罫線データ")).isEmpty());
    ASSERT_EQ(ui.questions().size(), 1);
    const QString folder = toNativePath(frame->expandMacros(QStringLiteral("$(ExeDir)"))) + QStringLiteral("/ILLUST/DecoLine");
    EXPECT_EQ(ui.questions()[0].text,
              QStringLiteral("飾り罫線データが見つかりません\r\nフォルダ「%1」がありません。このデータはぽれみのインストール"
                             "（cmake --install でできる lib/poremi/、ソースでは data/ からビルドで作られるファイル）に含まれます。"
                             "ぽれみをインストールし直してください。")
                  .arg(QDir::cleanPath(folder)));
    EXPECT_FALSE(ui.questions()[0].text.contains(QStringLiteral("ＣＤ")));
    EXPECT_EQ(ui.questions()[0].buttons, (QList<MessageButton>{MessageButton::Ok}));
    // A pattern names its folder; an empty display name names the path; no display name tells
    // nothing.
    ui.answer(mrOk);
    // For a pattern, the empty display name puts the pattern itself into the message, and the
    // folder shown is the pattern's folder. A null display name asks nothing, so the count stays
    // at 2.
    frame->locateDataFolder(QStringLiteral("Data\\Mark\\*.dat"), QStringLiteral(""));
    EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("Data\\Mark\\*.datが見つかりません")));
    EXPECT_TRUE(ui.texts().last().contains(QStringLiteral("/Data/Mark」")));
    frame->locateDataFolder(QStringLiteral("Nowhere"), QString());
    EXPECT_EQ(ui.questions().size(), 2);
}

}  // namespace
}  // namespace poremi::test
