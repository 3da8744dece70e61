/*
 * Looks up a CD on MusicBrainz and fetches a release's front cover, sending every request through
 * PoliteRequests. PoliteRequests keeps requests at least kSpacingMs apart across all its instances
 * through one shared clock, restarted both when a request is sent and when its answer arrives. It
 * retries a 503 once, after the server's Retry-After. MusicBrainzLookup asks by disc id and falls
 * back to the table of contents on a 404. It keeps the releases with a matching medium, takes a
 * single one or emits the list for choose, and end reports one outcome per start. CoverArtFetch
 * keeps only a JPEG or PNG answer.
 */
#include "music/musicbrainz/musicbrainz_lookup.h"

#include "platform/network/network_access.h"

#include <QtCore/QBuffer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QImageReader>

namespace poremi {
namespace {

// When this program last sent a request to a rate-limited service or had its answer.
QElapsedTimer& lastRequest() {
    // Shared by every PoliteRequests and invalid until the first send.
    static QElapsedTimer clock;
    return clock;
}

// Only the delay-seconds form is read: "Retry-After: 3" gives 3000 ms, capped at kMaxRetryAfterMs;
// a date or other unparsable value moves on to the next header, and no valid one gives kSpacingMs.
int retryAfterMs(const HttpResult& result) {
    for (const auto& [name, value] : result.headers) {
        if (name.compare("Retry-After", Qt::CaseInsensitive) != 0) continue;
        bool ok = false;
        const int seconds = value.trimmed().toInt(&ok);
        if (ok && seconds >= 0) return std::min(seconds * 1000, PoliteRequests::kMaxRetryAfterMs);
    }
    return PoliteRequests::kSpacingMs;
}

// The server's address with path appended; a server named with a trailing "/" gets no "//".
QUrl serviceUrl(const QUrl& server, const QString& path) {
    QString base = server.path();
    while (base.endsWith(u'/')) base.chop(1);
    QUrl url = server;
    // A server path "/api/" with "/ws/2/discid/x" gives "/api/ws/2/discid/x"; the server's query
    // is kept until setQuery replaces it.
    url.setPath(base + path);
    return url;
}

}  // namespace

PoliteRequests::PoliteRequests(NetworkAccess& network, QObject* parent)
    : QObject(parent), network_(network), wait_(new QTimer(this)) {
    wait_->setSingleShot(true);
    // A coarse timer may fire 5 % early, which would break the one-a-second promise.
    wait_->setTimerType(Qt::PreciseTimer);
    connect(wait_, &QTimer::timeout, this, &PoliteRequests::send);
}

PoliteRequests::~PoliteRequests() { delete call_; }

// Busy both while waiting to send and while a call is in flight.
bool PoliteRequests::isBusy() const { return wait_->isActive() || !call_.isNull(); }

void PoliteRequests::get(const QUrl& url, qint64 maxBytes) {
    url_ = url;
    maxBytes_ = maxBytes;
    retried_ = false;
    // Never having sent counts as a full spacing ago, so the first request goes out at once; one
    // sent 300 ms ago waits kSpacingMs minus 300 ms.
    const qint64 since = lastRequest().isValid() ? lastRequest().elapsed() : kSpacingMs;
    // A new get while waiting restarts the wait for the new address, and clearing retried_ lets
    // each get retry once.
    wait_->start(int(std::max<qint64>(0, kSpacingMs - since)));
}

void PoliteRequests::send() {
    lastRequest().start();
    HttpLimits limits;
    limits.maxBytes = maxBytes_;
    call_ = network_.get(url_, limits);
    connect(call_, &HttpCall::stageChanged, this, &PoliteRequests::stageChanged);
    connect(call_, &HttpCall::finished, this, [this] {
        // Counted from the answer too, so that requests reach the server a second apart however
        // long the last one took to arrive.
        lastRequest().start();
        const HttpResult result = call_->result();
        call_->deleteLater();
        // Cleared before finished is emitted, so a listener finds the requester idle and can start
        // the next request, as the table-of-contents fallback does.
        call_ = nullptr;
        if (result.answered() && result.status == 503 && !retried_) {
            retried_ = true;
            // The retry waits at least the spacing even when Retry-After is 0.
            wait_->start(std::max(retryAfterMs(result), kSpacingMs));
            return;
        }
        emit finished(result);
    });
}

void PoliteRequests::cancel() {
    // A call in flight is left to HttpCall to cancel; only a pending wait is answered here with a
    // Cancelled result built on the spot.
    if (call_) return call_->cancel();
    // When idle there is nothing to cancel and nothing is emitted.
    if (!wait_->isActive()) return;
    wait_->stop();
    HttpResult cancelled;
    cancelled.outcome = HttpResult::Outcome::Cancelled;
    cancelled.reason = QStringLiteral("中断しました");
    emit finished(cancelled);
}

MusicBrainzLookup::MusicBrainzLookup(NetworkAccess& network, const QUrl& server, QObject* parent)
    : QObject(parent), requests_(network), server_(server) {
    connect(&requests_, &PoliteRequests::stageChanged, this, &MusicBrainzLookup::stageChanged);
    connect(&requests_, &PoliteRequests::finished, this, &MusicBrainzLookup::answered);
}

void MusicBrainzLookup::start(const MusicBrainzDisc& disc) {
    disc_ = disc;
    byToc_ = false;
    outcome_ = Outcome::Running;
    // A disc without an id (no audio tracks) is known to no one.
    if (disc.discId.isEmpty()) return end(Outcome::NotFound);
    QUrl url = serviceUrl(server_, QStringLiteral("/ws/2/discid/") + disc.discId);
    url.setQuery(QStringLiteral("inc=artist-credits+recordings&fmt=json"));
    requests_.get(url, HttpLimits::kTextBytes);
}

void MusicBrainzLookup::answered(const HttpResult& result) {
    // A cancel, whether of the wait or of the call, ends the lookup as Cancelled.
    if (result.outcome == HttpResult::Outcome::Cancelled) return end(Outcome::Cancelled, result.reason);
    if (!result.answered()) {
        // unanswered_ records that no answer came at all, as against a server that answered with
        // an error.
        unanswered_ = true;
        return end(Outcome::Failed, result.reason);
    }
    if (result.status == 404 && !byToc_ && !disc_.toc.isEmpty()) {
        // An unknown id: the releases whose discs have nearly this table of contents.
        byToc_ = true;
        QUrl url = serviceUrl(server_, QStringLiteral("/ws/2/discid/-"));
        // Spaces in the table of contents become '+' in the query.
        url.setQuery(QStringLiteral("toc=%1&inc=artist-credits+recordings&fmt=json").arg(QString(disc_.toc).replace(QLatin1Char(' '), QLatin1Char('+'))));
        return requests_.get(url, HttpLimits::kTextBytes);
    }
    // A 404 after the fallback, or one for a disc with no table of contents, means not found.
    if (result.status == 404) return end(Outcome::NotFound);
    // PoliteRequests has already retried a 503 once before it gets here.
    if (result.status == 503) return end(Outcome::Failed, QStringLiteral("サーバーが混み合っています"));
    if (result.status != 200) return end(Outcome::Failed, QStringLiteral("サーバーのエラー (%1)").arg(result.status));
    const std::optional<QList<MusicBrainzRelease>> releases = parseMusicBrainzReleases(result.body);
    if (!releases) return end(Outcome::Failed, QStringLiteral("MusicBrainzの応答が正しくありません"));
    releases_.clear();
    for (const MusicBrainzRelease& release : *releases)
        if (release.mediumOf(disc_.discId, disc_.trackCount)) releases_.append(release);
    if (releases_.isEmpty()) return end(Outcome::NotFound);
    if (releases_.size() == 1) return take(releases_.first());
    // With several releases the lookup stays Running until choose picks one.
    emit releasesFound(releases_);
}

void MusicBrainzLookup::choose(int index) {
    // Ignored unless a list of releases is waiting for a choice.
    if (outcome_ != Outcome::Running || requests_.isBusy() || releases_.isEmpty()) return;
    // An index outside the list, such as -1, ends the lookup as not found.
    if (index < 0 || index >= releases_.size()) return end(Outcome::NotFound);
    take(releases_.at(index));
}

void MusicBrainzLookup::take(const MusicBrainzRelease& release) {
    release_ = release;
    // The medium exists, since every release in releases_ passed the same mediumOf test.
    fillAlbum(release, *release.mediumOf(disc_.discId, disc_.trackCount), album_);
    end(Outcome::Found);
}

void MusicBrainzLookup::cancel() {
    if (outcome_ != Outcome::Running) return;
    // While waiting for choose nothing is in flight, so the lookup ends here; otherwise the
    // request's Cancelled answer ends it through answered.
    if (requests_.isBusy())
        requests_.cancel();
    else
        end(Outcome::Cancelled, QStringLiteral("中断しました"));
}

void MusicBrainzLookup::end(Outcome outcome, const QString& reason) {
    // Only the first outcome after start counts; later calls change nothing.
    if (outcome_ != Outcome::Running) return;
    outcome_ = outcome;
    reason_ = reason;
    emit finished();
}

CoverArtFetch::CoverArtFetch(NetworkAccess& network, const QUrl& server, QObject* parent)
    : QObject(parent), requests_(network), server_(server) {
    connect(&requests_, &PoliteRequests::finished, this, [this](const HttpResult& result) {
        // Set on every answer, failures and cancels included.
        finished_ = true;
        if (!result.answered()) {
            reason_ = result.reason;
        } else if (result.status == 404) {
            reason_ = QStringLiteral("カバー画像がありません");
        } else if (result.status != 200) {
            reason_ = QStringLiteral("サーバーのエラー (%1)").arg(result.status);
        } else {
            QBuffer buffer;
            buffer.setData(result.body);
            QImageReader reader(&buffer);
            const QByteArray format = reader.format();
            // Only JPEG and PNG are decoded.
            if (format == "jpeg" || format == "png") picture_ = reader.read();
            if (picture_.isNull()) {
                reason_ = QStringLiteral("カバー画像ではありません");
            } else {
                // The raw bytes and format are kept only with a picture that decoded.
                bytes_ = result.body;
                format_ = format;
            }
        }
        emit finished();
    });
}

void CoverArtFetch::start(const QString& releaseId) {
    requests_.get(serviceUrl(server_, QStringLiteral("/release/%1/front-500").arg(releaseId)), HttpLimits::kPictureBytes);
}

void CoverArtFetch::cancel() { requests_.cancel(); }

}  // namespace poremi
