// The proxy rule of every network request, from what the settings dialog stores.

#include "tests/support/frame_fixture.h"

#include "core/network_settings.h"
#include "core/password_scrambler.h"
#include "core/settings.h"

namespace poremi::test {
namespace {

// With nothing stored, proxyChoiceFromSettings gives the system's proxy. ProxyUse set to true
// means a direct connection, even with an address and port stored.
TEST_F(FrameTest, TheProxyChoiceFollowsTheStoredSettings) {
    EXPECT_EQ(proxyChoiceFromSettings(), ProxyChoice::system()) << "nothing stored: the system's proxy";

    setting::write(setting::ProxyUse, true);
    setting::write(setting::ProxyAddress, QStringLiteral("proxy.example"));
    setting::write(setting::ProxyPort, QStringLiteral("8080"));
    EXPECT_EQ(proxyChoiceFromSettings(), ProxyChoice::direct()) << "the direct connection chosen";

    // ProxyUse false, with an address and a usable port, gives a manual proxy. The account and
    // password are added once ProxyUseAccount is set, the password read back from its scrambled
    // form.
    setting::write(setting::ProxyUse, false);
    EXPECT_EQ(proxyChoiceFromSettings(), ProxyChoice::manual(QStringLiteral("proxy.example"), 8080));
    setting::write(setting::ProxyUseAccount, true);
    setting::write(setting::ProxyAccount, QStringLiteral("taro"));
    writeScrambledSetting(QString::fromLatin1(setting::ProxyPassword), QStringLiteral("秘密"));
    EXPECT_EQ(proxyChoiceFromSettings(),
              ProxyChoice::manual(QStringLiteral("proxy.example"), 8080, QStringLiteral("taro"), QStringLiteral("秘密")));

    // A proxy that cannot be reached as stored leaves the system's.
    for (const char* port : {"", "0", "x", "70000"}) {
        // Empty, zero, non-numeric and over-65535 ports all fall back to the system proxy, and so
        // does an address of a single space.
        setting::write(setting::ProxyPort, QString::fromLatin1(port));
        EXPECT_EQ(proxyChoiceFromSettings(), ProxyChoice::system()) << port;
    }
    setting::write(setting::ProxyPort, QStringLiteral("3128"));
    setting::write(setting::ProxyAddress, QStringLiteral(" "));
    EXPECT_EQ(proxyChoiceFromSettings(), ProxyChoice::system());
}

}  // namespace
}  // namespace poremi::test
