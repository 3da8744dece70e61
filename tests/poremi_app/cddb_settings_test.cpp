// The CD database settings keep their section and the scrambled password.

#include "app/module/cddb_settings.h"
#include "core/password_scrambler.h"
#include "platform/settings_store.h"
#include "tests/support/frame_fixture.h"

namespace poremi::test {
namespace {

// The test checks that the CDDB settings round-trip through the settings store in their own
// section.
TEST_F(FrameTest, CddbSettingsLiveInTheirSectionWithTheirPasswordScrambled) {
    SettingsCddb settings;
    // Before anything is written, the account reports the default server.
    EXPECT_EQ(settings.account().server, kDefaultCddbServer) << "nothing stored yet";
    CddbAccount account;
    account.userName = QStringLiteral("taro-yamada");
    account.password = QStringLiteral("秘密");
    account.mailAddress = QStringLiteral("taro@example.jp");
    account.server = QUrl(QStringLiteral("http://cddb.example/~cddb/cddb.cgi"));
    account.testSubmissions = true;
    account.musicBrainzServer = QUrl(QStringLiteral("http://127.0.0.1:5000/mb"));
    account.coverArtServer = QUrl(QStringLiteral("http://127.0.0.1:5001/caa"));
    settings.setAccount(account);
    settings.setPreferredDrive(QStringLiteral("(1) DRIVE"));
    // The section is the frame's settings key with "\CDDBSettings" appended, joined by a
    // backslash.
    const QString section = frame->settingsKey() + QStringLiteral("\\CDDBSettings");
    EXPECT_EQ(SettingsStore::instance().value(section, QStringLiteral("CDDBUserName"))->toString(), account.userName);
    // The password is stored as the scrambled bytes, never as the plain text.
    EXPECT_EQ(SettingsStore::instance().value(section, QStringLiteral("CDDBPassword"))->toByteArray(), scramblePassword(account.password));
    // A fresh SettingsCddb must read everything back from the store, so this proves the values
    // were written and not just held in the first object.
    const CddbAccount back = SettingsCddb().account();
    EXPECT_EQ(back.userName, account.userName);
    EXPECT_EQ(back.password, account.password);
    EXPECT_EQ(back.mailAddress, account.mailAddress);
    EXPECT_EQ(back.server, account.server);
    EXPECT_TRUE(back.testSubmissions);
    EXPECT_EQ(back.musicBrainzServer, account.musicBrainzServer);
    EXPECT_EQ(back.coverArtServer, account.coverArtServer);
    EXPECT_EQ(SettingsCddb().preferredDrive(), QStringLiteral("(1) DRIVE"));
}

}  // namespace
}  // namespace poremi::test
