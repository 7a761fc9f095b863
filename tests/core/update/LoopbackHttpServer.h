#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace sarvello::test {

// A small HTTP server on 127.0.0.1 for update tests. Each path answers in one of a few ways, including the broken
// ones a real server shows: no length, chunks, a stall, a close in the middle of the body, no answer at all.
class LoopbackHttpServer : public QObject {
    Q_OBJECT

public:
    enum class Style { Normal, NoLength, Chunked, StallAfterPart, CloseAfterPart, NeverAnswer };

    struct Route {
        Style style = Style::Normal;
        int status = 200;
        QByteArray body;
    };

    LoopbackHttpServer();

    void route(const QByteArray& path, const Route& route) { m_routes.insert(path, route); }
    QByteArray url(const QByteArray& path) const;

    // The header block of every request received, in order.
    const QList<QByteArray>& requests() const { return m_requests; }

private:
    void serve(QTcpSocket* socket, const QByteArray& request);

    QTcpServer m_server;
    QMap<QByteArray, Route> m_routes;
    QList<QByteArray> m_requests;
    QHash<QTcpSocket*, QByteArray> m_received; // a request read in pieces
};

} // namespace sarvello::test
