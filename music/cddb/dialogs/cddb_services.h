#pragma once
// What the CD database screens are given by the application: the settings they keep (the
// registered user, the servers, the order the services are asked in, the submit mode, the
// preferred drive) and the discs in the drives.

#include "music/cddb/cddb_protocol.h"
#include "music/musicbrainz/musicbrainz_lookup.h"

#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <functional>
#include <optional>

namespace poremi {

class NetworkAccess;

// The server that answers when the user named none.
inline const QUrl kDefaultCddbServer{QStringLiteral("https://gnudb.gnudb.org/~cddb/cddb.cgi")};

// The services a disc is looked up on.
enum class DiscService { Cddb, MusicBrainz };

// "gnudb" or "MusicBrainz", as the screens name the service.
QString discServiceName(DiscService service);

struct CddbAccount {
    QString userName;
    QString password;  // kept for old settings; the servers of today ask for none
    QString mailAddress;
    QUrl server = kDefaultCddbServer;
    bool testSubmissions = false;
    // The services a lookup asks, in this order, until one knows the disc.
    QList<DiscService> lookupOrder{DiscService::Cddb, DiscService::MusicBrainz};
    QUrl musicBrainzServer = kMusicBrainzServer;
    QUrl coverArtServer = kCoverArtServer;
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

// A disc in a drive: its table of contents as each service knows it and its tracks' lengths.
struct CddbDriveDisc {
    CddbDisc disc;
    QList<int> trackSeconds;
    MusicBrainzDisc musicBrainz;
};

struct CddbDrives {
    std::function<QStringList()> list;
    // The disc in the named drive; none when no audio disc could be read.
    std::function<std::optional<CddbDriveDisc>(const QString& drive)> read;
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
