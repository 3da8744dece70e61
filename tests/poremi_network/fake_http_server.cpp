/*
 * Serves HTTP/1.x on a loopback port the system picks. Each accepted socket keeps its own byte
 * buffer, and each readyRead parses every complete request the buffer holds, records it in
 * requests_, asks the handler for a response and writes that response back. A connection stays
 * open for further requests unless the response has no length, the request is HTTP/1.0, or it
 * sends Connection: close. A response marked never is recorded but gets no bytes. closed_ counts
 * disconnects over all sockets.
 */
#include "tests/poremi_network/fake_http_server.h"

#include <QtCore/QUrl>
#include <QtNetwork/QTcpSocket>

namespace poremi::test {

FakeHttpServer::FakeHttpServer(std::function<FakeResponse(const FakeRequest&)> handler) : handler_(std::move(handler)) {
    // Port 0 lets the system choose a free port; url() and port() read it back through
    // serverPort().
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
    });
}

QUrl FakeHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void FakeHttpServer::serve(QTcpSocket* socket) {
    // Shared with the readyRead lambda, so bytes from partial reads build up across calls until a
    // whole request is there.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, this, [this] { ++closed_; });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        *buffer += socket->readAll();
        for (;;) {
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            FakeRequest request;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            request.version = first.value(2);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0) request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            const qsizetype length = request.headers.value("content-length", "0").toLongLong();
            // A missing Content-Length counts as 0. For example, with the blank line found at 40
            // and a length of 10, the request waits until the buffer holds 54 bytes.
            if (buffer->size() < end + 4 + length) return;
            request.body = buffer->mid(end + 4, length);
            buffer->remove(0, end + 4 + length);
            requests_.append(request);
            const FakeResponse response = handler_(request);
            // Returning leaves any later complete request in the buffer until the next readyRead.
            if (response.never) return;
            socket->write(httpResponseBytes(response));
            const bool closes = request.version == "HTTP/1.0" || request.headers.value("connection").toLower() == "close";
            // A body sent without Content-Length ends only when the connection closes, so the
            // server must close it here.
            if (!response.withLength || closes) socket->disconnectFromHost();
        }
    });
}

QByteArray httpResponseBytes(const FakeResponse& response) {
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
    for (const auto& [name, value] : response.headers) bytes += name + ": " + value + "\r\n";
    if (response.withLength) bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    bytes += "\r\n" + response.body;
    return bytes;
}

}  // namespace poremi::test
