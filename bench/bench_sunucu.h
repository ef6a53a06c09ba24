#pragma once
// A backend for the benchmarks that answers every request at once from a thread of its own, so
// both sides of a ratio wait for a real answer and the GUI thread's share is what is measured.
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <boost/json.hpp>

namespace bench {

// Answers every request at once on its own thread: a read with the body of the last route whose
// text its request line holds, else (and every write) with an empty success.
class Sunucu : public QObject {
public:
    quint16 baslat()
    {
        moveToThread(&m_thread);
        m_thread.start();
        quint16 port = 0;
        QMetaObject::invokeMethod(this, [this, &port] {
            m_server = new QTcpServer(this);
            m_server->listen(QHostAddress::LocalHost, 0);
            QObject::connect(m_server, &QTcpServer::newConnection, this, [this] {
                while (QTcpSocket *s = m_server->nextPendingConnection())
                    QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
            });
            port = m_server->serverPort();
        }, Qt::BlockingQueuedConnection);
        return port;
    }
    void durdur()
    {
        QMetaObject::invokeMethod(this, [this] { delete m_server; m_server = nullptr; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    void yanit(const QByteArray &yol, const boost::json::value &data)
    {
        const QMutexLocker lock(&m_mutex);
        m_yanitlar[yol] = QByteArray::fromStdString(boost::json::serialize(boost::json::object{{"success", true}, {"data", data}}));
    }

private:
    void oku(QTcpSocket *s)
    {
        QByteArray &buf = m_buf[s];
        buf += s->readAll();
        for (;;) {
            const qsizetype end = buf.indexOf("\r\n\r\n");
            if (end < 0) return;
            const QByteArray head = buf.left(end);
            qsizetype length = 0;
            for (const QByteArray &line : head.split('\n'))
                if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
            if (buf.size() < end + 4 + length) return;
            buf.remove(0, end + 4 + length);
            const QByteArray ilk = head.left(head.indexOf('\n'));
            QByteArray body = QByteArrayLiteral("{\"success\":true,\"data\":[]}");
            if (ilk.startsWith("GET")) {
                const QMutexLocker lock(&m_mutex);
                for (auto it = m_yanitlar.cbegin(); it != m_yanitlar.cend(); ++it)
                    if (ilk.contains(it.key())) body = it.value();
            }
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: keep-alive\r\nContent-Length: "
                     + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        }
    }

    QThread m_thread;
    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, QByteArray> m_buf;
    QMutex m_mutex;
    QMap<QByteArray, QByteArray> m_yanitlar;
};

} // namespace bench
