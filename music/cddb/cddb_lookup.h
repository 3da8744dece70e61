#pragma once
// A lookup of one disc on a CDDB server: the query, the user's choice when several entries
// match, the read of the chosen entry. Everything runs on the event loop and can be cancelled;
// the stage of the request in flight is passed on for the status line.

#include "music/album_info.h"
#include "music/cddb/cddb_protocol.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace poremi {

class HttpCall;
class NetworkAccess;

class CddbLookup : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Running, Found, NotFound, Failed, Cancelled };

    // The server is the whole address of its cddb.cgi.
    CddbLookup(NetworkAccess& network, const QUrl& server, const CddbHello& hello, QObject* parent = nullptr);
    ~CddbLookup() override;

    void start(const CddbDisc& disc);
    // After matchesFound: reads match index, or ends as not found for a negative index.
    void choose(int index);
    void cancel();

    Outcome outcome() const { return outcome_; }
    // The album of a found entry; its tracks' times are empty.
    const TAlbumInfo& album() const { return album_; }
    const CddbEntry& entry() const { return entry_; }
    const CddbMatch& match() const { return match_; }
    // Why it failed, for the status line.
    const QString& reason() const { return reason_; }
    // Failed because no server answered (rather than with an answer that was not CDDB's).
    bool unanswered() const { return unanswered_; }

signals:
    void stageChanged(int stage);  // HttpCall::Stage
    void matchesFound(const QList<CddbMatch>& matches);
    void finished();

private:
    void send(const QString& command, void (CddbLookup::*answered)(const QByteArray&));
    void queryAnswered(const QByteArray& answer);
    void readAnswered(const QByteArray& answer);
    void end(Outcome outcome, const QString& reason = QString());

    NetworkAccess& network_;
    QUrl server_;
    CddbHello hello_;
    QPointer<HttpCall> call_;
    QList<CddbMatch> matches_;
    CddbMatch match_;
    TAlbumInfo album_;
    CddbEntry entry_;
    QString reason_;
    Outcome outcome_ = Outcome::Running;
    bool unanswered_ = false;
};

// A submission of an album for a disc to the server's submit.cgi (beside its cddb.cgi), in the
// category chosen; test mode asks the server to check the entry without keeping it.
class CddbSubmission : public QObject {
    Q_OBJECT
public:
    CddbSubmission(NetworkAccess& network, const QUrl& server, const QString& mailAddress, bool testMode,
                   QObject* parent = nullptr);
    ~CddbSubmission() override;

    void start(const TAlbumInfo& album, const CddbDisc& disc, const QString& category, const QString& genre,
               const QString& version);
    void cancel();
    bool isFinished() const { return finished_; }
    bool succeeded() const { return succeeded_; }
    const QString& reason() const { return reason_; }
    bool unanswered() const { return unanswered_; }

    // submit.cgi in the folder of cddb.cgi.
    static QUrl submitUrl(const QUrl& server);

signals:
    void stageChanged(int stage);
    void finished();

private:
    NetworkAccess& network_;
    QUrl server_;
    QString mailAddress_;
    bool testMode_;
    QPointer<HttpCall> call_;
    bool finished_ = false;
    bool succeeded_ = false;
    bool unanswered_ = false;
    QString reason_;
};

}  // namespace poremi
