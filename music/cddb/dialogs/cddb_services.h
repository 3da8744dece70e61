#pragma once
// What the CD database screens are given by the application: the settings they keep (the
// registered user, the server, the submit mode, the preferred drive) and the discs in the drives.

#include "music/cddb/cddb_protocol.h"

#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <functional>
#include <optional>

namespace poremi {

class NetworkAccess;

// The server that answers when the user named none.
inline const QUrl kDefaultCddbServer{QStringLiteral("https://gnudb.gnudb.org/~cddb/cddb.cgi")};

struct CddbAccount {
    QString userName;
    QString password;  // kept for old settings; the servers of today ask for none
    QString mailAddress;
    QUrl server = kDefaultCddbServer;
    bool testSubmissions = false;
};

// The settings of the section "CDDBSettings".
class CddbSettings {
public:
    virtual ~CddbSettings() = default;
    virtual CddbAccount account() const = 0;
    virtual void setAccount(const CddbAccount& account) = 0;
    // The drive the user looked up last ("CDDBTarget").
    virtual QString preferredDrive() const = 0;
};

// A disc in a drive: its table of contents as CDDB knows it and its tracks' lengths.
struct DriveDisc {
    CddbDisc disc;
    QList<int> trackSeconds;
};

struct CddbDrives {
    std::function<QStringList()> list;
    // The disc in the named drive; none when no audio disc could be read.
    std::function<std::optional<DriveDisc>(const QString& drive)> read;
};

// Everything the screens need, handed in by the application.
struct CddbServices {
    CddbSettings* settings = nullptr;
    NetworkAccess* network = nullptr;
    CddbDrives drives;
    QString version;
    // Opens the program's proxy settings; the network then follows them.
    std::function<void()> proxySettings;
};

// "name@host.domain", without blanks.
bool looksLikeMailAddress(const QString& text);

}  // namespace poremi
