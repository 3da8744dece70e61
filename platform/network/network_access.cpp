/*
 * Sends HTTP requests for the program: NetworkAccess builds each request with the User-Agent,
 * redirect limit and proxy account, hands the manager's reply to a new HttpCall and keeps that
 * call as its child. HttpCall watches the reply's signals, a single-shot deadline and the size
 * limit, gathers the body and settles the result once through finish(), which stops the timer,
 * aborts an unfinished reply and emits finished. The proxy choice is shared state: setProxy
 * applies it to the manager, and later requests and authentication prompts read it.
 */
#include "platform/network/network_access.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkProxyFactory>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace poremi {
namespace {

// The README names the project's homepage; this stands for it until one exists.
const QString kHomepage = QStringLiteral("https://poremi.example.org/");

// Asks the system for every request, so that a changed environment or desktop setting counts.
class SystemProxies : public QNetworkProxyFactory {
public:
    // Queried for each request, with no cache, so proxy changes take effect on the next request.
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        return QNetworkProxyFactory::systemProxyForQuery(query);
    }
};

// Turns Qt's error codes into short Japanese messages for the user; codes not listed get the
// generic one.
QString failureReason(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("接続を拒否されました");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("サーバーが接続を切りました");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("サーバーが見つかりません");
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("転送先が多すぎるか安全ではありません");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("安全な接続ができませんでした");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return QStringLiteral("プロキシに接続できませんでした");
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("プロキシの認証に失敗しました");
    default:
        return QStringLiteral("通信に失敗しました");
    }
}

}  // namespace

// For version 1.2 this gives "Poremi/1.2 (+" followed by the homepage and ")".
QString poremiUserAgent(const QString& version) {
    return QStringLiteral("Poremi/%1 (+%2)").arg(version, kHomepage);
}

HttpCall::HttpCall(QNetworkReply* reply, const HttpLimits& limits)
    : reply_(reply), limits_(limits), deadline_(new QTimer(this)) {
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, [this] {
        // The message shows whole seconds: 30000 ms shows 30 and 1500 ms shows 1.
        finish(HttpResult::Outcome::TimedOut, QStringLiteral("応答がありません（%1秒）").arg(limits_.timeoutMs / 1000));
    });
    deadline_->start(limits_.timeoutMs);
    connect(reply_, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        if (sent > 0) setStage(Sending);
    });
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        // An announced Content-Length over the limit stops the call before any body arrives;
        // without the header, readAnswer enforces the limit as data comes in.
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits_.maxBytes)
            finish(HttpResult::Outcome::TooLarge, QStringLiteral("応答が大きすぎます"));
    });
    connect(reply_, &QNetworkReply::readyRead, this, &HttpCall::readAnswer);
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 bytes, qint64 total) {
        if (!finished_) emit received(bytes, total);
    });
    // Remaining bytes are drained first because that can still end the call as TooLarge.
    connect(reply_, &QNetworkReply::finished, this, [this] {
        if (finished_) return;
        readAnswer();
        if (finished_) return;
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Any HTTP status, including 404 or 500, counts as an answer; a reply stopped by too many
        // redirects is a failure even if it carries a status.
        if (status.isValid() && reply_->error() != QNetworkReply::TooManyRedirectsError) {
            result_.status = status.toInt();
            finish(HttpResult::Outcome::Answered, QString());
        } else {
            finish(HttpResult::Outcome::Failed, failureReason(reply_->error()));
        }
    });
}

// Disconnecting before the abort keeps the reply's final signals from reaching this call.
HttpCall::~HttpCall() {
    // The reply belongs to the manager; an unfinished one must not report to a dead call.
    reply_->disconnect(this);
    if (!reply_->isFinished()) reply_->abort();
    reply_->deleteLater();
}

void HttpCall::readAnswer() {
    if (finished_) return;
    if (reply_->bytesAvailable() > 0) setStage(Receiving);
    // With a 1 MiB limit, 900 KiB already held and 200 KiB available, room is 124 KiB, so the call
    // ends as TooLarge and nothing is appended.
    const qint64 room = limits_.maxBytes - result_.body.size();
    if (reply_->bytesAvailable() > room) {
        finish(HttpResult::Outcome::TooLarge, QStringLiteral("応答が大きすぎます"));
        return;
    }
    result_.body += reply_->readAll();
}

void HttpCall::setStage(Stage stage) {
    // Emits only on an actual change, so repeated progress reports signal a stage once.
    if (stage == stage_) return;
    stage_ = stage;
    emit stageChanged(stage);
}

void HttpCall::cancel() {
    if (finished_) return;
    // Listeners see Cancelling before finished.
    setStage(Cancelling);
    finish(HttpResult::Outcome::Cancelled, QStringLiteral("中断しました"));
}

// Every path that ends a call goes through here; the flag makes later timeouts, errors or cancels
// no-ops.
void HttpCall::finish(HttpResult::Outcome outcome, const QString& reason) {
    if (finished_) return;
    finished_ = true;
    deadline_->stop();
    result_.outcome = outcome;
    result_.reason = reason;
    // Only an answer keeps its body, so a partial download never reaches the caller.
    if (outcome != HttpResult::Outcome::Answered) result_.body.clear();
    if (!reply_->isFinished()) {
        reply_->disconnect(this);
        reply_->abort();
    }
    emit finished();
}

// A call already finished returns at once; otherwise the connection is made before the loop runs,
// so the signal cannot be missed.
const HttpResult& HttpCall::wait() {
    if (!finished_) {
        QEventLoop loop;
        connect(this, &HttpCall::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return result_;
}

NetworkAccess::NetworkAccess(const QString& userAgent, QObject* parent)
    : QObject(parent), userAgent_(userAgent), manager_(std::make_unique<QNetworkAccessManager>()) {
    // Applies the default System choice so the manager starts with the system's proxies.
    setProxy(proxy_);
    connect(manager_.get(), &QNetworkAccessManager::proxyAuthenticationRequired, this,
            [this](const QNetworkProxy&, QAuthenticator* authenticator) {
                // Asked again after a refused account: leave it empty so that the request fails.
                if (proxy_.user.isEmpty() || authenticator->user() == proxy_.user) return;
                authenticator->setUser(proxy_.user);
                authenticator->setPassword(proxy_.password);
            });
}

// manager_ is destroyed after this body but before the QObject base deletes children, so calls
// must be deleted here while their replies still exist.
NetworkAccess::~NetworkAccess() {
    // Calls hold replies of the manager, which goes first.
    qDeleteAll(findChildren<HttpCall*>(QString(), Qt::FindDirectChildrenOnly));
}

void NetworkAccess::setProxy(const ProxyChoice& proxy) {
    proxy_ = proxy;
    switch (proxy.mode) {
    case ProxyChoice::Mode::Direct:
        manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        break;
    case ProxyChoice::Mode::Manual:
        manager_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host, quint16(proxy.port), proxy.user, proxy.password));
        break;
    case ProxyChoice::Mode::System:
        // Installs a factory instead of a fixed proxy so each request is looked up anew; the
        // manager takes ownership of it.
        manager_->setProxyFactory(new SystemProxies);
        break;
    }
}

QNetworkRequest NetworkAccess::request(const QUrl& url, const HttpLimits& limits) const {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent_);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    // Sent with the request itself, in UTF-8, so that an account in Japanese gets through; a
    // tunnelled request answers the proxy's challenge instead.
    if (proxy_.mode == ProxyChoice::Mode::Manual && !proxy_.user.isEmpty())
        request.setRawHeader("Proxy-Authorization", "Basic " + (proxy_.user + QLatin1Char(':') + proxy_.password).toUtf8().toBase64());
    return request;
}

HttpCall* NetworkAccess::get(const QUrl& url, const HttpLimits& limits) {
    return start(manager_->get(request(url, limits)), limits);
}

HttpCall* NetworkAccess::post(const QUrl& url, const QByteArray& body,
                              const QList<std::pair<QByteArray, QByteArray>>& headers, const HttpLimits& limits) {
    QNetworkRequest posted = request(url, limits);
    // Set after the defaults, so a caller's header of the same name replaces the one request()
    // added.
    for (const auto& [name, value] : headers) posted.setRawHeader(name, value);
    return start(manager_->post(posted, body), limits);
}

HttpCall* NetworkAccess::start(QNetworkReply* reply, const HttpLimits& limits) {
    // Created without a parent because the constructor is private to NetworkAccess; the parent
    // makes the destructor find and delete it.
    auto* call = new HttpCall(reply, limits);
    call->setParent(this);
    return call;
}

}  // namespace poremi
