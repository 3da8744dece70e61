#pragma once
// HTTP for the whole program on Qt Network: every request runs asynchronously with a time-out,
// can be cancelled, follows at most a few redirects, refuses answers above a size, carries the
// program's User-Agent and goes through the one proxy rule of the settings.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <memory>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTimer;

namespace poremi {

// Where requests go: the system's proxy (environment and desktop), no proxy, or one the user
// named, with an account when the user gave one.
struct ProxyChoice {
    enum class Mode { System, Direct, Manual };
    Mode mode = Mode::System;
    QString host;
    int port = 0;
    QString user;
    QString password;

    static ProxyChoice system() { return {}; }
    static ProxyChoice direct() { return withMode(Mode::Direct); }
    static ProxyChoice manual(const QString& host, int port, const QString& user = {}, const QString& password = {}) {
        ProxyChoice choice = withMode(Mode::Manual);
        choice.host = host;
        choice.port = port;
        choice.user = user;
        choice.password = password;
        return choice;
    }
    bool operator==(const ProxyChoice&) const = default;

private:
    static ProxyChoice withMode(Mode mode) {
        ProxyChoice choice;
        choice.mode = mode;
        return choice;
    }
};

struct HttpLimits {
    static constexpr qint64 kTextBytes = 1 << 20;
    static constexpr qint64 kPictureBytes = 10 << 20;
    int timeoutMs = 30000;  // for the whole request
    int maxRedirects = 5;
    qint64 maxBytes = kTextBytes;
};

struct HttpResult {
    enum class Outcome { Answered, Cancelled, TimedOut, TooLarge, Failed };
    Outcome outcome = Outcome::Failed;
    int status = 0;  // the HTTP status of an answer
    QByteArray body;
    QString reason;  // why there is no answer, in the user's words

    bool answered() const { return outcome == Outcome::Answered; }
};

// One request. It finishes exactly once: answered, cancelled, timed out, too large or failed.
class HttpCall : public QObject {
    Q_OBJECT
public:
    // What the request is doing, in the numbering the status lines use.
    enum Stage { Connecting = 1, Sending = 2, Receiving = 3, Cancelling = 4 };

    ~HttpCall() override;

    void cancel();
    bool isFinished() const { return finished_; }
    const HttpResult& result() const { return result_; }
    // Runs the event loop until the request finished (for the command line).
    const HttpResult& wait();

signals:
    void stageChanged(int stage);
    // Bytes of the answer so far, and its announced size (−1 when unknown).
    void received(qint64 bytes, qint64 total);
    void finished();

private:
    friend class NetworkAccess;
    HttpCall(QNetworkReply* reply, const HttpLimits& limits);
    void finish(HttpResult::Outcome outcome, const QString& reason);
    void readAnswer();
    void setStage(Stage stage);

    QNetworkReply* reply_;
    HttpLimits limits_;
    QTimer* deadline_;
    HttpResult result_;
    Stage stage_ = Connecting;
    bool finished_ = false;
};

class NetworkAccess : public QObject {
public:
    explicit NetworkAccess(const QString& userAgent, QObject* parent = nullptr);
    ~NetworkAccess() override;

    void setProxy(const ProxyChoice& proxy);
    const ProxyChoice& proxy() const { return proxy_; }

    // The call belongs to this object until it is deleted; delete it when done with it.
    HttpCall* get(const QUrl& url, const HttpLimits& limits = {});
    HttpCall* post(const QUrl& url, const QByteArray& body, const QList<std::pair<QByteArray, QByteArray>>& headers,
                   const HttpLimits& limits = {});

private:
    QNetworkRequest request(const QUrl& url, const HttpLimits& limits) const;
    HttpCall* start(QNetworkReply* reply, const HttpLimits& limits);

    QString userAgent_;
    ProxyChoice proxy_;
    std::unique_ptr<QNetworkAccessManager> manager_;
};

// "Poremi/<version> (+<homepage>)".
QString poremiUserAgent(const QString& version);

}  // namespace poremi
