/*
 * Drives the environment dialog through its accessors as a user would, accepts or rejects it, and
 * then reads what reached the settings, mostly through setting::read and, for the proxy password,
 * through the raw settings store. Most cases then open a fresh TfrmEnvironment to check that the
 * dialog also loads what it saved, so writing and reading are tested as a pair. A page constant
 * given to the constructor picks the tab shown first. An image cache pointer given as its third
 * argument decides whether the clear-cache button works. Caption widths are checked on every page
 * and on the about box, and screenshots are kept in the test output folder.
 */
#include "app/screens/about_box.h"
#include "app/screens/environment_dialog.h"
#include "core/password_scrambler.h"
#include "core/settings.h"
#include "imagelib/image_cache.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"
#include "platform/settings_store.h"
#include "tests/support/frame_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

namespace poremi {
namespace {

using EnvironmentDialog = test::FrameTest;

// Reads the stored bytes from SettingsStore under the frame's settings key rather than through
// setting::read, so the test sees exactly what was written; a missing entry becomes an empty
// QVariant and so an empty byte array.
QByteArray storedPassword(TAppFrame& frame) {
    return SettingsStore::instance().value(frame.settingsKey(), QStringLiteral("ProxyPassword")).value_or(QVariant()).toByteArray();
}

TEST_F(EnvironmentDialog, BandingRadiosWriteTheirModes) {
    // Each mode in turn is chosen, accepted and reloaded, and a fresh dialog must show that mode
    // checked; in the order 0, 2, 1 every step differs from the one before, so a stale value
    // cannot pass.
    for (int mode : {0, 2, 1}) {
        TfrmEnvironment dialog;
        dialog.banding(mode)->setChecked(true);
        dialog.accept();
        EXPECT_EQ(setting::read(setting::Banding), mode);
        TfrmEnvironment again;
        EXPECT_TRUE(again.banding(mode)->isChecked());
    }
}

TEST_F(EnvironmentDialog, CacheLimitTakesTenTo9999OrUnlimited) {
    struct Row {
        const char* typed;
        bool unlimited;
        int stored;  // after the previous rows
    };
    // Rows run in order and each accept writes on top of the last: 9 and abc are refused and keep
    // 9999; the empty text is ignored because unlimited is chosen, which stores 0; -20 and 10000
    // are refused and keep that 0.
    const Row rows[] = {{"10", false, 10},  {"9999", false, 9999}, {"9", false, 9999}, {"abc", false, 9999},
                        {"500", false, 500}, {"", true, 0},         {"-20", false, 0},  {"10000", false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        TfrmEnvironment dialog(TfrmEnvironment::CachePage);
        if (row.unlimited) {
            dialog.cacheUnlimited()->setChecked(true);
        } else {
            dialog.cacheLimited()->setChecked(true);
            // 32767 is the largest length a QLineEdit takes, so no shorter limit the dialog may
            // set can cut the typed text before accept judges it.
            dialog.cacheLimit()->setMaxLength(32767);
            dialog.cacheLimit()->setText(QString::fromLatin1(row.typed));
        }
        dialog.accept();
        EXPECT_EQ(setting::read(setting::CacheLimit), row.stored);
    }
    // The last row left 0, which a fresh dialog shows as the unlimited choice, on the page passed
    // to its constructor.
    TfrmEnvironment shown(TfrmEnvironment::CachePage);
    EXPECT_EQ(shown.tabs()->currentIndex(), TfrmEnvironment::CachePage);
    EXPECT_TRUE(shown.cacheUnlimited()->isChecked());

    // A value written straight to the settings shows as the limited choice, with its number as the
    // box's text.
    setting::write(setting::CacheLimit, 300);
    TfrmEnvironment limited;
    EXPECT_FALSE(limited.cacheUnlimited()->isChecked());
    EXPECT_EQ(limited.cacheLimit()->text(), QStringLiteral("300"));
}

TEST_F(EnvironmentDialog, ProxyIsWrittenWithTheScrambledPassword) {
    {
        // The dialog lives in its own scope, so it is destroyed before the settings are read
        // below.
        TfrmEnvironment dialog(TfrmEnvironment::InternetPage);
        EXPECT_EQ(dialog.tabs()->currentIndex(), TfrmEnvironment::InternetPage);
        EXPECT_TRUE(dialog.directConnection()->isChecked());
        dialog.useProxy()->setChecked(true);
        dialog.proxyAddress()->setText(QStringLiteral("proxy.example.jp"));
        dialog.proxyPort()->setText(QStringLiteral("8080"));
        dialog.proxyUseAccount()->setChecked(true);
        dialog.proxyAccount()->setText(QStringLiteral("yamada"));
        dialog.proxyPassword()->setText(QStringLiteral("Qwhel秘密"));
        dialog.accept();
    }
    EXPECT_FALSE(setting::read(setting::ProxyUse));
    EXPECT_EQ(setting::read(setting::ProxyAddress), QStringLiteral("proxy.example.jp"));
    EXPECT_EQ(setting::read(setting::ProxyPort), QStringLiteral("8080"));
    EXPECT_EQ(setting::proxyPortNumber(), 8080);
    EXPECT_TRUE(setting::read(setting::ProxyUseAccount));
    EXPECT_EQ(setting::read(setting::ProxyAccount), QStringLiteral("yamada"));
    // Never the plain text: the key's own letters at their places scramble to themselves.
    const QByteArray stored = storedPassword(*frame);
    // The stored bytes equal scramblePassword's output for the same text, do not contain the UTF-8
    // bytes of the password's non-Latin part, and unscramble back to the typed password.
    EXPECT_EQ(stored, scramblePassword(QStringLiteral("Qwhel秘密")));
    EXPECT_FALSE(stored.contains("秘密"));
    EXPECT_EQ(unscramblePassword(stored), QStringLiteral("Qwhel秘密"));

    // A reopened dialog unscrambles the stored bytes into the password box, which keeps hiding its
    // text.
    TfrmEnvironment again;
    EXPECT_TRUE(again.useProxy()->isChecked());
    EXPECT_EQ(again.proxyPassword()->text(), QStringLiteral("Qwhel秘密"));
    EXPECT_EQ(again.proxyPassword()->echoMode(), QLineEdit::Password);
}

TEST_F(EnvironmentDialog, ProposedSystemProxyIsNotWrittenForADirectConnection) {
    // The proxy named by the http_proxy environment variable is offered in the boxes, with host
    // and port split out of the URL.
    qputenv("http_proxy", "http://cache.example.net:3128/");
    {
        TfrmEnvironment dialog;
        EXPECT_EQ(dialog.proxyAddress()->text(), QStringLiteral("cache.example.net"));
        EXPECT_EQ(dialog.proxyPort()->text(), QStringLiteral("3128"));
        dialog.accept();
    }
    // Accepting with a direct connection leaves address and port unwritten, even though the boxes
    // were filled.
    EXPECT_TRUE(setting::read(setting::ProxyAddress).isEmpty());
    EXPECT_TRUE(setting::read(setting::ProxyPort).isEmpty());
    {
        TfrmEnvironment dialog;
        dialog.useProxy()->setChecked(true);
        dialog.accept();
    }
    // Cleared as soon as both dialogs are done, so no dialog opened later in the process reads it.
    qunsetenv("http_proxy");
    EXPECT_EQ(setting::read(setting::ProxyAddress), QStringLiteral("cache.example.net"));
    EXPECT_EQ(setting::read(setting::ProxyPort), QStringLiteral("3128"));
}

TEST_F(EnvironmentDialog, HintsAndDataFolder) {
    {
        TfrmEnvironment dialog;
        EXPECT_TRUE(dialog.showHint()->isChecked());
        EXPECT_TRUE(dialog.cdPathAutomatic()->isChecked());
        dialog.showHint()->setChecked(false);
        // Queues the path the scripted interface hands back at the next file question, which the
        // button click below raises.
        ui.answerFile(QStringLiteral("/media/cdrom"));
        // The button is found by its caption 参照(&B)... among all push buttons of the dialog.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("参照(&B)...")) button->click();
        dialog.accept();
    }
    EXPECT_FALSE(setting::read(setting::DefaultShowHint));
    EXPECT_EQ(setting::read(setting::CDPath), QStringLiteral("/media/cdrom"));
    // The question raised by the click asked for a folder, not a file.
    EXPECT_EQ(ui.fileQuestions().value(0).kind, FileQuestion::Kind::Folder);
    {
        TfrmEnvironment dialog;
        EXPECT_EQ(dialog.cdPath()->currentText(), QStringLiteral("/media/cdrom"));
        // Index 0 of the combo box shows that the accepted path came back as the first history
        // entry.
        EXPECT_EQ(dialog.cdPath()->findText(QStringLiteral("/media/cdrom")), 0);  // from the history
        dialog.cdPathAutomatic()->setChecked(true);
        dialog.accept();
    }
    // Choosing the automatic path again clears the stored path.
    EXPECT_TRUE(setting::read(setting::CDPath).isEmpty());
}

TEST_F(EnvironmentDialog, CancelWritesNothing) {
    {
        TfrmEnvironment dialog;
        dialog.banding(0)->setChecked(true);
        // Rejecting discards the chosen mode; the banding setting must still read 1 afterwards.
        dialog.reject();
    }
    EXPECT_EQ(setting::read(setting::Banding), 1);
}

// Every caption is wide enough for its text; the pictures stay for people to look at.
void expectNoClippedCaptions(QWidget& window, const QString& picture) {
    window.show();
    // Showing the window and handling events lets layouts give each widget its real size before
    // widths are compared.
    QCoreApplication::processEvents();
    window.grab().save(test::outputFolder() + QLatin1Char('/') + picture);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Only buttons and labels visible within the window are checked, so widgets on hidden
        // pages are skipped.
        if (!widget->isVisibleTo(&window)) continue;
        if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QLabel*>(widget)) continue;
        // A width below minimumSizeHint means the caption is cut; the failure message names the
        // widget's class and its text.
        EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << widget->metaObject()->className() << " "
                                                                       << widget->property("text").toString().toStdString();
    }
}

TEST_F(EnvironmentDialog, EveryPageShowsItsCaptionsWhole) {
    for (int page : {TfrmEnvironment::EnvPage, TfrmEnvironment::InternetPage, TfrmEnvironment::CachePage}) {
        // Page(page) turns the loop's int back into the enum the constructor takes.
        TfrmEnvironment dialog{TfrmEnvironment::Page(page)};
        expectNoClippedCaptions(dialog, QStringLiteral("environment_page%1.png").arg(page));
    }
    AboutBox about(*frame);
    expectNoClippedCaptions(about, QStringLiteral("about_box.png"));
    EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("Version"))->text().contains(QStringLiteral("1.2.0.0")));
}

TEST_F(EnvironmentDialog, ClearingTheCacheEmptiesItAndSaysSo) {
    TImageCacheStorage cache;
    // A cache in a fresh folder holds one item, an 8 by 8 JPEG under a path key, so clearing has
    // something to remove.
    cache.open(test::freshFolder(QStringLiteral("cache")) + QStringLiteral("/ImageCache.ic"), false);
    TImageCacheItem item;
    item.picture().setGraphic(EncodedGraphic::jpegFromImage(QImage(8, 8, QImage::Format_RGB888)));
    cache.write(QStringLiteral("/p/a.jpg"), item);

    // The scripted interface records the messages the dialog shows instead of showing them.
    test::ScriptedUserInterface ui;
    TfrmEnvironment dialog(TfrmEnvironment::CachePage, nullptr, &cache);
    ASSERT_TRUE(dialog.clearCache()->isEnabled());
    dialog.clearCache()->click();
    // Exactly one message is shown: the one announcing the clear.
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("キャッシュの内容をクリアしました")});
    EXPECT_FALSE(cache.read(QStringLiteral("/p/a.jpg"), item));
    // Clearing empties the storage but leaves it open.
    EXPECT_TRUE(cache.isOpen());

    // Without a cache passed in, the button is disabled.
    TfrmEnvironment withoutCache(TfrmEnvironment::CachePage);
    EXPECT_FALSE(withoutCache.clearCache()->isEnabled());
}

}  // namespace
}  // namespace poremi
