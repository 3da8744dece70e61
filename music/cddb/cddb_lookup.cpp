/*
 * Drives HTTP exchanges with a CDDB server on the event loop. CddbLookup sends a query, then
 * either reads the single exact match at once or emits the matches and waits for choose, and
 * finally reads the chosen entry. Each send replaces the one call kept and routes a 200 body to
 * the step named by a member pointer. end records only the first outcome and emits finished once
 * per start. CddbSubmission posts one xmcd entry to submit.cgi and records success, a reason and
 * whether any server answered.
 */
#include "music/cddb/cddb_lookup.h"

#include "platform/network/network_access.h"

namespace poremi {

CddbLookup::CddbLookup(NetworkAccess& network, const QUrl& server, const CddbHello& hello, QObject* parent)
    : QObject(parent), network_(network), server_(server), hello_(hello) {}

CddbLookup::~CddbLookup() { delete call_; }

void CddbLookup::start(const CddbDisc& disc) {
    outcome_ = Outcome::Running;
    // The outcome goes back to Running so that a lookup that already ended can be started again
    // and reach end once more.
    send(cddbQueryCommand(disc), &CddbLookup::queryAnswered);
}

// answered is the parsing step for a 200 body; cancelled, unanswered and non-200 results end the
// lookup here before that step is reached.
void CddbLookup::send(const QString& command, void (CddbLookup::*answered)(const QByteArray&)) {
    // Only one call is kept; deleting a previous one also drops its connections, so its finished
    // cannot reach the new step.
    delete call_;
    call_ = network_.get(cddbCommandUrl(server_, command, hello_));
    connect(call_, &HttpCall::stageChanged, this, &CddbLookup::stageChanged);
    connect(call_, &HttpCall::finished, this, [this, answered] {
        const HttpResult result = call_->result();
        // deleteLater rather than delete, because this runs inside the call's own signal; clearing
        // call_ first lets the step send the next command, as the query does for the read.
        call_->deleteLater();
        call_ = nullptr;
        if (result.outcome == HttpResult::Outcome::Cancelled) return end(Outcome::Cancelled, result.reason);
        if (!result.answered()) {
            unanswered_ = true;
            return end(Outcome::Failed, result.reason);
        }
        if (result.status != 200) return end(Outcome::Failed, QStringLiteral("サーバーのエラー (%1)").arg(result.status));
        (this->*answered)(result.body);
    });
}

void CddbLookup::queryAnswered(const QByteArray& answer) {
    const CddbQueryAnswer parsed = parseCddbQuery(answer);
    switch (parsed.kind) {
    case CddbQueryAnswer::Kind::Exact:
        // parseCddbQuery sets Exact only after appending a match, so first() always has an element
        // here.
        match_ = parsed.matches.first();
        send(cddbReadCommand(match_), &CddbLookup::readAnswered);
        break;
    // The lookup stays Running with no call in flight until choose or cancel.
    case CddbQueryAnswer::Kind::Several:
        matches_ = parsed.matches;
        emit matchesFound(matches_);
        break;
    case CddbQueryAnswer::Kind::None:
        end(Outcome::NotFound);
        break;
    case CddbQueryAnswer::Kind::Failed:
        end(Outcome::Failed, parsed.reason);
        break;
    }
}

void CddbLookup::choose(int index) {
    // Acts only while waiting on a choice: running, no request out, and a list to pick from. For
    // example, with three matches, index 3 or -1 ends as NotFound.
    if (outcome_ != Outcome::Running || call_ || matches_.isEmpty()) return;
    if (index < 0 || index >= matches_.size()) return end(Outcome::NotFound);
    match_ = matches_.at(index);
    send(cddbReadCommand(match_), &CddbLookup::readAnswered);
}

void CddbLookup::readAnswered(const QByteArray& answer) {
    QString reason;
    if (!parseCddbRead(answer, album_, entry_, reason)) return end(Outcome::Failed, reason);
    end(Outcome::Found);
}

void CddbLookup::cancel() {
    if (outcome_ != Outcome::Running) return;
    if (call_) {
        call_->cancel();  // ends the lookup through the call's end
    } else {
        // With no call in flight the lookup is waiting on a choice, so it has to end here itself.
        end(Outcome::Cancelled, QStringLiteral("中断しました"));
    }
}

// Later ends are dropped, for example a cancel arriving after the lookup already finished, so
// finished is emitted once per start.
void CddbLookup::end(Outcome outcome, const QString& reason) {
    if (outcome_ != Outcome::Running) return;
    outcome_ = outcome;
    reason_ = reason;
    emit finished();
}

CddbSubmission::CddbSubmission(NetworkAccess& network, const QUrl& server, const QString& mailAddress, bool testMode,
                               QObject* parent)
    : QObject(parent), network_(network), server_(server), mailAddress_(mailAddress), testMode_(testMode) {}

CddbSubmission::~CddbSubmission() { delete call_; }

QUrl CddbSubmission::submitUrl(const QUrl& server) {
    QUrl url = server;
    url.setQuery(QString());
    url.setPath(server.path().section(QLatin1Char('/'), 0, -2) + QStringLiteral("/submit.cgi"));
    return url;
}

void CddbSubmission::start(const TAlbumInfo& album, const CddbDisc& disc, const QString& category,
                           const QString& genre, const QString& version) {
    const QList<std::pair<QByteArray, QByteArray>> headers{
        {"Category", category.toUtf8()},
        {"Discid", disc.discId.toUtf8()},
        {"User-Email", mailAddress_.toUtf8()},
        {"Submit-Mode", testMode_ ? "test" : "submit"},
        {"Charset", "UTF-8"},
        {"Content-Type", "text/plain; charset=UTF-8"},
    };
    // The entry is the whole body; category, disc id, address and mode travel only in the headers
    // above.
    call_ = network_.post(submitUrl(server_), cddbSubmitEntry(album, disc, genre, version), headers);
    connect(call_, &HttpCall::stageChanged, this, &CddbSubmission::stageChanged);
    connect(call_, &HttpCall::finished, this, [this] {
        const HttpResult result = call_->result();
        call_->deleteLater();
        call_ = nullptr;
        // The server answers "200 OK" on its first line when it took the entry.
        const QByteArray first = result.body.left(result.body.indexOf('\n')).trimmed();
        // With no newline, indexOf gives -1 and left(-1) takes the whole body as the first line.
        succeeded_ = result.answered() && result.status == 200 && first.startsWith("200");
        unanswered_ = !result.answered();
        // Empty on success; when a server answered, its first line cut to 80 characters; otherwise
        // the transport's reason.
        reason_ = succeeded_          ? QString()
                  : result.answered() ? QStringLiteral("サーバーの応答: %1").arg(QString::fromUtf8(first.left(80)))
                                      : result.reason;
        finished_ = true;
        emit finished();
    });
}

void CddbSubmission::cancel() {
    // A cancelled call still comes back through the finished handler above, which sets the reason
    // from the call's result.
    if (call_) call_->cancel();
}

}  // namespace poremi
