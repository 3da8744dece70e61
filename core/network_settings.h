#pragma once
// The one proxy rule of every network request, read from the settings: the proxy the user named
// ("ProxyUse" off with an address and a positive port), with "ProxyAccount" and the unscrambled
// "ProxyPassword" when "ProxyUseAccount" is on; no proxy when the user chose the direct
// connection ("ProxyUse" on, as the settings dialog stores it); the system's proxy when the
// settings say nothing, or name no usable proxy.

#include "platform/network/network_access.h"

namespace poremi {

ProxyChoice proxyChoiceFromSettings();

// The program's network access with its User-Agent and the settings' proxy.
std::unique_ptr<NetworkAccess> makeNetworkAccess(QObject* parent = nullptr);

}  // namespace poremi
