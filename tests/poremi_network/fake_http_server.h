#pragma once
// An HTTP/1.1 server on 127.0.0.1 inside the test: each request (line, headers, body) goes to
// a handler that answers it, answers slowly, or never answers.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <functional>

namespace poremi::test {

struct FakeRequest {
    QByteArray method;
    QByteArray target;  // path and query as sent
    QByteArray version;  // "HTTP/1.1"
    QMap<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

struct FakeResponse {
    int status = 200;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    bool never = false;  // keep the connection open without a word
    bool withLength = true;
};

class FakeHttpServer : public QObject {
public:
    explicit FakeHttpServer(std::function<FakeResponse(const FakeRequest&)> handler);
    QUrl url(const QString& path) const;
    quint16 port() const { return server_.serverPort(); }
    const QList<FakeRequest>& requests() const { return requests_; }
    // Connections the client or the server has closed.
    int closedConnections() const { return closed_; }

private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    std::function<FakeResponse(const FakeRequest&)> handler_;
    QList<FakeRequest> requests_;
    int closed_ = 0;
};

inline FakeResponse answer(int status, const QByteArray& body, const QList<std::pair<QByteArray, QByteArray>>& headers = {}) {
    FakeResponse response;
    response.status = status;
    response.body = body;
    response.headers = headers;
    return response;
}

inline FakeResponse silence() {
    FakeResponse response;
    response.never = true;
    return response;
}

// The text of a response line and headers followed by the body.
QByteArray httpResponseBytes(const FakeResponse& response);

}  // namespace poremi::test
