/*
 * Provides a loopback HTTP/1.1 server whose answer for each path is set by route(). New
 * connections are adopted by the server object and buffered until the header block is complete.
 * serve() then records the headers and writes a response in the route's style: whole, unframed,
 * chunked, half then stalled, half then closed, or not at all.
 */
#include "update/LoopbackHttpServer.h"

#include <QTcpSocket>

#include <utility>

namespace sarvello::test {

LoopbackHttpServer::LoopbackHttpServer()
{
    // Port 0 lets the system pick a free port, which url() later reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // Drains every pending connection, because one signal can stand for several.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // Owned by the server, so sockets still open at the end are deleted with it.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                QByteArray& received = m_received[socket];
                received.append(socket->readAll());
                // Waits for the blank line that ends the headers. Request bodies are never read.
                if (!received.contains("\r\n\r\n"))
                    return;
                // The buffer is cleared so a further request on the same connection starts from
                // empty.
                const QByteArray request = std::exchange(received, {});
                serve(socket, request);
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QByteArray LoopbackHttpServer::url(const QByteArray& path) const
{
    return "http://127.0.0.1:" + QByteArray::number(m_server.serverPort()) + path;
}

void LoopbackHttpServer::serve(QTcpSocket* socket, const QByteArray& request)
{
    m_requests.append(request.left(request.indexOf("\r\n\r\n")));
    // Assumes a four-character method such as "GET ". For example, "GET /draws HTTP/1.1" has its
    // next space at 10, which gives "/draws".
    const QByteArray path = request.mid(4, request.indexOf(' ', 4) - 4);
    const auto found = m_routes.constFind(path);
    // Unrouted paths get a short 404.
    const Route route = found != m_routes.cend() ? *found : Route{Style::Normal, 404, "not here"};
    // Sends nothing and leaves the connection open, so the client can only time out.
    if (route.style == Style::NeverAnswer)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + (route.status == 200 ? " OK" : " Not Found")
        + "\r\nContent-Type: text/html\r\n";
    const QByteArray& body = route.body;
    switch (route.style) {
    case Style::Normal:
        socket->write(head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        break;
    case Style::NoLength:
        // With neither a length nor chunks, the client knows the body ended only when the
        // connection closes.
        socket->write(head + "Connection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
        break;
    case Style::Chunked:
        socket->write(head + "Transfer-Encoding: chunked\r\n\r\n");
        // Writes 1000-byte chunks, each size in hex (1000 is "3e8"), ending with a zero-size
        // chunk.
        for (qsizetype at = 0; at < body.size(); at += 1000) {
            const QByteArray chunk = body.mid(at, 1000);
            socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
        }
        socket->write("0\r\n\r\n");
        break;
    case Style::StallAfterPart:
    case Style::CloseAfterPart:
        // Declares the full length but sends half, so the client keeps waiting for bytes that
        // never come.
        socket->write(
            head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body.left(body.size() / 2));
        if (route.style == Style::CloseAfterPart) {
            // Pushes the half body out before closing, so the client reads it before it sees the
            // close.
            socket->flush();
            socket->disconnectFromHost();
        }
        break;
    case Style::NeverAnswer:
        break;
    }
}

} // namespace sarvello::test
