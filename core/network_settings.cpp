/*
 * Turns the proxy settings into a ProxyChoice and builds network access objects that carry it
 * together with the program's User-Agent.
 */
#include "core/network_settings.h"

#include "core/app_frame.h"
#include "core/password_scrambler.h"
#include "core/settings.h"

namespace poremi {

ProxyChoice proxyChoiceFromSettings() {
    ProxyChoice choice;
    TAppFrame* frame = TAppFrame::instance();
    // The default-constructed choice is returned whenever nothing usable is set: no frame,
    // ProxyUse never written, or further down a host that is empty or a port outside 1 to 65535 or
    // not a number, such as "8080x" or "0".
    if (!frame || !frame->hasSetting(QString::fromLatin1(setting::ProxyUse.name))) return choice;
    if (setting::read(setting::ProxyUse)) {
        choice.mode = ProxyChoice::Mode::Direct;
        return choice;
    }
    bool ok = false;
    const int port = setting::read(setting::ProxyPort).trimmed().toInt(&ok);
    const QString host = setting::read(setting::ProxyAddress).trimmed();
    if (host.isEmpty() || !ok || port <= 0 || port > 65535) return choice;
    choice.mode = ProxyChoice::Mode::Manual;
    choice.host = host;
    choice.port = port;
    // The account and the unscrambled password are filled only when ProxyUseAccount is on.
    if (setting::read(setting::ProxyUseAccount)) {
        choice.user = setting::read(setting::ProxyAccount);
        choice.password = readScrambledSetting(QString::fromLatin1(setting::ProxyPassword));
    }
    return choice;
}

std::unique_ptr<NetworkAccess> makeNetworkAccess(QObject* parent) {
    // The User-Agent carries the compiled four-part version.
    auto access = std::make_unique<NetworkAccess>(poremiUserAgent(FrameEnvironment::current().version.toString()), parent);
    access->setProxy(proxyChoiceFromSettings());
    return access;
}

}  // namespace poremi
