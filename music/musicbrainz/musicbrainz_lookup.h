#pragma once
// A lookup of one disc on MusicBrainz: by its disc id, then by its table of contents when the id
// is unknown; the user's choice among several releases. At most one request a second leaves this
// program, a busy server's Retry-After is waited out once, and the whole lookup can be cancelled.
// And the front cover of a release from the Cover Art Archive.

#include "music/album_info.h"
#include "music/musicbrainz/musicbrainz_release.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QImage>

class QTimer;

namespace poremi {

class HttpCall;
class NetworkAccess;
struct HttpResult;

inline const QUrl kMusicBrainzServer{QStringLiteral("https://musicbrainz.org")};
inline const QUrl kCoverArtServer{QStringLiteral("https://coverartarchive.org")};

// The disc as MusicBrainz is asked about it.
struct MusicBrainzDisc {
    QString discId;
    QString toc;  // "first last leadout offset…", for the lookup by table of contents
    int trackCount = 0;
};

// Requests to one service, one a second at most for the whole program; a 503 is waited out once
// after its Retry-After (a few seconds at most).
class PoliteRequests : public QObject {
    Q_OBJECT
public:
    explicit PoliteRequests(NetworkAccess& network, QObject* parent = nullptr);
    ~PoliteRequests() override;

    void get(const QUrl& url, qint64 maxBytes);
    void cancel();
    bool isBusy() const;
    // The smallest time between two requests, for the tests.
    static constexpr int kSpacingMs = 1000;
    static constexpr int kMaxRetryAfterMs = 10000;

signals:
    void stageChanged(int stage);
    void finished(const HttpResult& result);

private:
    void send();

    NetworkAccess& network_;
    QUrl url_;
    qint64 maxBytes_ = 0;
    bool retried_ = false;
    QTimer* wait_;
    QPointer<HttpCall> call_;
};

class MusicBrainzLookup : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Running, Found, NotFound, Failed, Cancelled };

    MusicBrainzLookup(NetworkAccess& network, const QUrl& server, QObject* parent = nullptr);

    void start(const MusicBrainzDisc& disc);
    // After releasesFound: takes release index, or ends as not found for a negative index.
    void choose(int index);
    void cancel();

    Outcome outcome() const { return outcome_; }
    const TAlbumInfo& album() const { return album_; }
    QString releaseId() const { return release_.id; }
    const QString& reason() const { return reason_; }
    bool unanswered() const { return unanswered_; }

signals:
    void stageChanged(int stage);
    void releasesFound(const QList<MusicBrainzRelease>& releases);
    void finished();

private:
    void answered(const HttpResult& result);
    void take(const MusicBrainzRelease& release);
    void end(Outcome outcome, const QString& reason = QString());

    PoliteRequests requests_;
    QUrl server_;
    MusicBrainzDisc disc_;
    bool byToc_ = false;
    QList<MusicBrainzRelease> releases_;
    MusicBrainzRelease release_;
    TAlbumInfo album_;
    Outcome outcome_ = Outcome::Running;
    QString reason_;
    bool unanswered_ = false;
};

// The front cover (500 pixels) of a release.
class CoverArtFetch : public QObject {
    Q_OBJECT
public:
    CoverArtFetch(NetworkAccess& network, const QUrl& server, QObject* parent = nullptr);

    void start(const QString& releaseId);
    void cancel();
    bool isFinished() const { return finished_; }
    // Null when there is none; then the reason says why.
    const QImage& picture() const { return picture_; }
    // The answer's bytes as they came, for saving unchanged, and their format ("jpeg" or "png").
    const QByteArray& bytes() const { return bytes_; }
    const QByteArray& format() const { return format_; }
    const QString& reason() const { return reason_; }

signals:
    void finished();

private:
    PoliteRequests requests_;
    QUrl server_;
    QImage picture_;
    QByteArray bytes_;
    QByteArray format_;
    QString reason_;
    bool finished_ = false;
};

}  // namespace poremi
