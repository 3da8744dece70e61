// The network layer against servers and a proxy inside the test, on 127.0.0.1 only: answers,
// the limits on time, size and redirects, cancel, and the proxy choices.

#include "platform/network/network_access.h"
#include "tests/poremi_network/fake_http_server.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::FakeHttpServer;
using test::FakeRequest;
using test::FakeResponse;
using test::answer;

// Blocks in wait() until the call ends, then deletes the HttpCall itself, so each case in the
// tests gets a plain result value.
HttpResult fetch(NetworkAccess& network, const QUrl& url, const HttpLimits& limits = {}) {
    HttpCall* call = network.get(url, limits);
    const HttpResult result = call->wait();
    delete call;
    return result;
}

TEST(NetworkAccess, AnswersCarryTheStatusAndTheBodyAndTheRequestTheUserAgent) {
    FakeHttpServer server([](const FakeRequest& request) {
        if (request.target == "/missing") return answer(404, "gone");
        return answer(200, "hello");
    });
    // The user agent built from this version string is checked byte for byte at the server below.
    NetworkAccess network(poremiUserAgent(QStringLiteral("1.2.3.4")));
    // Direct, so that no proxy from the environment sits between the client and the loopback
    // server.
    network.setProxy(ProxyChoice::direct());
    const HttpResult answer = fetch(network, server.url(QStringLiteral("/page")));
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "hello");
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].headers.value("user-agent"), "Poremi/1.2.3.4 (+https://poremi.example.org/)");
    const HttpResult missing = fetch(network, server.url(QStringLiteral("/missing")));
    EXPECT_TRUE(missing.answered()) << "an HTTP error is an answer the caller judges";
    EXPECT_EQ(missing.status, 404);
}

// Every way a server can refuse to behave ends the request with a reason, soon.
TEST(NetworkAccess, HostileServersEndTheRequestWithAReason) {
    // One handler serves every hostile path. /silent never answers. /big announces 300 bytes.
    // /big-unannounced sends 300 bytes with no length and then closes. Paths starting with /loop
    // answer with a redirect.
    FakeHttpServer server([](const FakeRequest& request) {
        FakeResponse response;
        if (request.target == "/silent") response.never = true;
        if (request.target == "/big") response.body = QByteArray(300, 'x');
        if (request.target == "/big-unannounced") {
            response.body = QByteArray(300, 'x');
            response.withLength = false;
        }
        if (request.target.startsWith("/loop")) {
            response.status = 302;
            // /loop (size 5) goes to /loop5, which goes to /loop6, which then redirects to itself.
            // The chain never ends, and it touches at most three distinct targets.
            response.headers = {{"Location", "/loop" + QByteArray::number(request.target.size())}};
        }
        return response;
    });
    NetworkAccess network(poremiUserAgent(QStringLiteral("1")));
    network.setProxy(ProxyChoice::direct());
    HttpLimits limits;
    // 500 ms bounds the silent server, and 100 bytes is below both 300-byte bodies.
    limits.timeoutMs = 500;
    limits.maxBytes = 100;
    const struct {
        const char* path;
        HttpResult::Outcome outcome;
        const char* reason;
    } cases[] = {
        {"/silent", HttpResult::Outcome::TimedOut, "応答がありません（0秒）"},
        {"/big", HttpResult::Outcome::TooLarge, "応答が大きすぎます"},
        {"/big-unannounced", HttpResult::Outcome::TooLarge, "応答が大きすぎます"},
        {"/loop", HttpResult::Outcome::Failed, "転送先が多すぎるか安全ではありません"},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        const HttpResult result = fetch(network, server.url(QString::fromLatin1(c.path)), limits);
        EXPECT_EQ(result.outcome, c.outcome) << c.path;
        EXPECT_EQ(result.reason, QString::fromUtf8(c.reason)) << c.path;
        EXPECT_TRUE(result.body.isEmpty()) << c.path;
        // Five seconds is ten times the limit, so only a hang fails this check.
        EXPECT_LT(clock.elapsed(), 5000) << c.path;
    }
    // Distinct places, since Qt may send a request again over a new connection under load.
    QSet<QByteArray> loops;
    for (const auto& request : server.requests())
        if (request.target.startsWith("/loop")) loops.insert(request.target);
    // With the chain above, two or three distinct targets fall within both bounds.
    EXPECT_LE(loops.size(), 1 + 5) << "at most five redirects are followed";
    EXPECT_GE(loops.size(), 2) << "redirects are followed";

    // Listening and then closing gives a port that was just free and now has no listener, so
    // connecting to it is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    const HttpResult refused = fetch(network, QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    EXPECT_EQ(refused.outcome, HttpResult::Outcome::Failed);
    EXPECT_EQ(refused.reason, QStringLiteral("接続を拒否されました"));
}

TEST(NetworkAccess, ACancelledRequestEndsAtOnce) {
    FakeHttpServer server([](const FakeRequest&) { return test::silence(); });
    NetworkAccess network(poremiUserAgent(QStringLiteral("1")));
    network.setProxy(ProxyChoice::direct());
    HttpCall* call = network.get(server.url(QStringLiteral("/")));
    QList<int> stages;
    // Connected after get(), so only stages emitted from here on are collected.
    QObject::connect(call, &HttpCall::stageChanged, [&stages](int stage) { stages.append(stage); });
    // The cancel fires from the event loop while wait() is running, 100 ms after the request
    // started.
    QTimer::singleShot(100, call, &HttpCall::cancel);
    QElapsedTimer clock;
    clock.start();
    const HttpResult result = call->wait();
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(result.outcome, HttpResult::Outcome::Cancelled);
    // The single stage collected is Cancelling.
    EXPECT_EQ(stages, QList<int>{HttpCall::Cancelling});
    delete call;
}

// A proxy inside the test: it asks for an account, then passes requests on to the server.
class FakeProxy {
public:
    FakeProxy()
        : proxy_([this](const FakeRequest& request) {
              seen.append(request);
              // An empty expectedAuthorization skips the check, so clearing it opens the proxy to
              // requests without an account.
              if (request.headers.value("proxy-authorization") != expectedAuthorization && !expectedAuthorization.isEmpty())
                  return answer(407, "who?", {{"Proxy-Authenticate", "Basic realm=\"test\""}});
              // Forwarded by hand: the test's server answers what the client asked.
              return answer(200, "via proxy " + QUrl(QString::fromLatin1(request.target)).path().toLatin1());
          }) {}
    quint16 port() const { return proxy_.port(); }

    QByteArray expectedAuthorization;
    QList<FakeRequest> seen;

private:
    FakeHttpServer proxy_;
};

TEST(NetworkAccess, TheProxyChoiceDecidesTheRoute) {
    FakeHttpServer server([](const FakeRequest&) { return answer(200, "direct"); });
    FakeProxy proxy;
    // Basic credentials are the base64 of the bytes of user:password, which the client must build
    // from the strings given to manual().
    proxy.expectedAuthorization = "Basic " + QByteArray("太郎:開けごま").toBase64();
    NetworkAccess network(poremiUserAgent(QStringLiteral("1")));

    network.setProxy(ProxyChoice::manual(QStringLiteral("127.0.0.1"), proxy.port(), QStringLiteral("太郎"), QStringLiteral("開けごま")));
    const HttpResult proxied = fetch(network, server.url(QStringLiteral("/a")));
    EXPECT_EQ(proxied.body, "via proxy /a");
    ASSERT_FALSE(proxy.seen.isEmpty());
    // An absolute target shows that the request really went through the proxy and not straight to
    // the server.
    EXPECT_TRUE(proxy.seen.last().target.startsWith("http://127.0.0.1:")) << proxy.seen.last().target.constData();

    network.setProxy(ProxyChoice::manual(QStringLiteral("127.0.0.1"), proxy.port(), QStringLiteral("太郎"), QStringLiteral("違う")));
    const HttpResult refused = fetch(network, server.url(QStringLiteral("/b")));
    // Either a failure or the proxy's 407 passes; only a 200 would mean the wrong password was
    // accepted.
    EXPECT_FALSE(refused.answered() && refused.status == 200) << "a wrong account gets no answer from the proxy";

    // The system's proxy comes from the environment; the direct connection ignores it.
    qputenv("http_proxy", QStringLiteral("http://127.0.0.1:%1").arg(proxy.port()).toLatin1());
    // Removed so that the loopback address is not exempted from http_proxy.
    qunsetenv("no_proxy");
    // The environment carries no account, so the proxy must accept requests without one.
    proxy.expectedAuthorization.clear();
    network.setProxy(ProxyChoice::system());
    EXPECT_EQ(fetch(network, server.url(QStringLiteral("/c"))).body, "via proxy /c");
    network.setProxy(ProxyChoice::direct());
    EXPECT_EQ(fetch(network, server.url(QStringLiteral("/d"))).body, "direct");
    // Removed so that later tests in the same process do not inherit the proxy.
    qunsetenv("http_proxy");
}

}  // namespace
}  // namespace poremi
