/*
 * Runs a small HTTP server on the local machine that draws map tiles and photos on request and
 * returns canned JSON, so the screens need no network. The constructor starts listening on a free
 * port, and the address methods build their URLs from that port. Each incoming connection feeds
 * serve(), which cuts the byte stream into requests and picks a drawing routine, a stored answer
 * or a 404. The drawings depend only on the numbers in the path, so a given address yields the
 * same picture each time. Replies are sent from the event loop, which must be running for requests
 * to be answered.
 */
#include "tile_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <cmath>

namespace {

// The initialisers in palette() fill these by position, so the order of the fields must not change
// on its own.
struct Palette {
    QColor land, water, park, minor, major, block;
};

Palette palette(bool dark)
{
    if (dark) return {QColor(0x262A30), QColor(0x17263A), QColor(0x243328), QColor(0x343A42), QColor(0x4A4F57), QColor(0x2B3036)};
    return {QColor(0xF3F1EC), QColor(0xAADAFF), QColor(0xCDEBC5), QColor(0xFFFFFF), QColor(0xFFE8A6), QColor(0xEAE6DF)};
}

// Mixes two cell numbers into a repeatable value, so neighbouring tiles agree on the cells they
// share. The arithmetic is unsigned, so overflow simply wraps and negative input is fine.
quint32 hash(int a, int b)
{
    quint32 h = quint32(a) * 374761393u + quint32(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

} // namespace

// Draws one 256 by 256 tile in layers: ground, cells, streets, then water on top. Since later
// layers cover earlier ones, the strait hides the streets beneath it.
QByteArray TileFixture::tile(bool dark, int z, int x, int y)
{
    const Palette pal = palette(dark);
    QImage img(256, 256, QImage::Format_RGB32);
    img.fill(pal.land);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Work in world pixels of this zoom, so shapes continue across tiles.
    const double ox = x * 256.0, oy = y * 256.0;
    // Width of the whole world in pixels, doubling with each zoom level: at zoom 13 it is 256 ×
    // 8192 = 2,097,152.
    const double world = 256.0 * std::pow(2.0, z);
    p.translate(-ox, -oy);
    // City blocks and parks on a grid of cells, about 90 pixels at zoom 13.
    const double cell = std::max(18.0, 90.0 * std::pow(2.0, z - 13));
    // The cells that touch this tile, plus one on either side so that shapes crossing the edge are
    // drawn in both tiles. With cells of 90 and ox = 256, cx0 is 2 − 1 = 1 and cx1 is 5 + 1 = 6.
    const int cx0 = int(std::floor(ox / cell)) - 1, cx1 = int(std::floor((ox + 256) / cell)) + 1;
    const int cy0 = int(std::floor(oy / cell)) - 1, cy1 = int(std::floor((oy + 256) / cell)) + 1;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            // The world size goes into the mix, so each zoom level gets its own pattern.
            const quint32 h = hash(cx * 7 + int(world), cy * 13);
            // The 3-pixel inset leaves a 6-pixel gap between neighbouring cells, just enough for
            // the widest road of 5. At the smallest cell size of 18 a block is still 12 pixels
            // wide.
            const QRectF r(cx * cell + 3, cy * cell + 3, cell - 6, cell - 6);
            // The park test comes first and wins when both match: 33 gives a park, 9 a block, and
            // 10 leaves the bare ground.
            if (h % 11 == 0) p.fillRect(r, pal.park);
            else if (h % 3 == 0) p.fillRect(r, pal.block);
        }
    // Minor streets on the cell grid, major roads every fourth line.
    for (int cx = cx0; cx <= cx1; ++cx) {
        // The index counts from the edge of the world and not of the tile, so a major road stays
        // major in the next tile.
        const bool major = cx % 4 == 0;
        p.setPen(QPen(major ? pal.major : pal.minor, major ? 5 : 2.2));
        // The line runs 10 pixels past the tile at both ends, so its ends are cut off by the image
        // and the road joins up with the next tile.
        p.drawLine(QPointF(cx * cell, oy - 10), QPointF(cx * cell, oy + 266));
    }
    for (int cy = cy0; cy <= cy1; ++cy) {
        const bool major = cy % 4 == 0;
        p.setPen(QPen(major ? pal.major : pal.minor, major ? 5 : 2.2));
        p.drawLine(QPointF(ox - 10, cy * cell), QPointF(ox + 266, cy * cell));
    }
    // A winding strait through the middle of the world's east.
    QPainterPath water;
    // The fraction converts to a longitude as 0.58061 × 360 − 180, which is about 29.02.
    const double baseX = world * 0.58061;   // near 29.02° E
    // Both the length and the width of the wave scale with the world, so the strait keeps its
    // shape at every zoom. At zoom 13 it swings about 105 pixels to either side.
    const auto bend = [&](double yy) { return baseX + std::sin(yy / (world / 3000)) * world / 20000; };
    water.moveTo(bend(oy - 20), oy - 20);
    // The curve is approximated by a point every 4 pixels. It starts and ends 20 pixels outside
    // the tile, which keeps the flat ends of the stroke out of sight.
    for (double yy = oy - 20; yy <= oy + 276; yy += 4) water.lineTo(bend(yy), yy);
    // About 70 pixels wide at zoom 13. At zoom 9 and below the scaled width would fall under 6, so
    // the minimum takes over and keeps the water visible.
    QPen strait(pal.water, std::max(6.0, world / 30000));
    strait.setCapStyle(Qt::FlatCap);
    p.strokePath(water, strait);
    // The painter is finished before the image is encoded, so the saved file holds the complete
    // drawing.
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

TileFixture::TileFixture(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    // Port 0 lets the system choose a free port, which port() reads back. Binding to the loopback
    // address keeps the server reachable from this machine only.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left. Each socket deletes itself once it is disconnected.
        while (QTcpSocket *s = m_server->nextPendingConnection()) {
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
        }
    });
}

// Stores the reply for an exact path without its query string. A second call for the same path
// replaces the first, and the reply is looked up when a request arrives.
void TileFixture::answer(const QByteArray &path, const QByteArray &json) { m_answers.insert(path, json); }

QString TileFixture::apiBase() const { return QStringLiteral("http://127.0.0.1:%1/api").arg(port()); }

// Runs whenever data arrives, which may be part of a request or several at once. Unfinished bytes
// are kept in a property of the socket, so each connection has its own remainder.
void TileFixture::serve(QTcpSocket *s)
{
    // Whole requests only: the head up to its blank line and as much body as it announces.
    QByteArray buffer = s->property("buffer").toByteArray() + s->readAll();
    while (true) {
        const int headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) break;
        const QByteArray head = buffer.left(headEnd);
        // Stays 0 when no length is announced, as in a plain GET, so the request ends at its blank
        // line.
        qsizetype length = 0;
        // The header name with its colon is 15 characters long, so the value starts there.
        // Splitting at the line feed leaves a carriage return, which trimmed() removes:
        // "Content-Length: 27" gives 27.
        for (const QByteArray &line : head.split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        // The 4 is the blank line's own length. If the body is still incomplete, the buffer is
        // left whole for the next call.
        if (buffer.size() < headEnd + 4 + length) break;
        // The request is taken out before it is answered, so the next round starts at the
        // following one. Its body is dropped unread.
        buffer.remove(0, headEnd + 4 + length);
        const QByteArray requestLine = head.left(head.indexOf("\r\n"));
        // The second word of the request line. A malformed line without one gives an empty path,
        // which ends in the 404 branch unless an answer is stored for it.
        const QByteArray target = requestLine.split(' ').value(1);
        const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
        QByteArray body, type = "image/png";
        int status = 200;
        static const QRegularExpression photoRe(QStringLiteral("^/photos/(\\d+)_(\\d+)x(\\d+)\\.png"));
        // Takes a one-character subdomain, the style, an optional further segment, then zoom, x
        // and y: "/tiles/a/dark_all/13/4755/3070.png" gives dark_all, 13, 4755 and 3070. The end
        // is left open, so an extension or scale suffix is ignored.
        static const QRegularExpression tileRe(QStringLiteral("^/tiles/\\w/(\\w+)/?\\w*/(\\d+)/(\\d+)/(\\d+)"));
        const auto pm = photoRe.match(QString::fromLatin1(path));
        const auto tm = tileRe.match(QString::fromLatin1(path));
        if (pm.hasMatch()) {
            body = photo(pm.captured(1).toInt(), pm.captured(2).toInt(), pm.captured(3).toInt());
        } else if (tm.hasMatch()) {
            // Only the style name "dark_all" selects the dark palette; other names get the light
            // one.
            body = tile(tm.captured(1) == QLatin1String("dark_all"), tm.captured(2).toInt(), tm.captured(3).toInt(),
                        tm.captured(4).toInt());
        } else if (m_answers.contains(path)) {
            body = m_answers.value(path);
            type = "application/json";
        } else {
            // The 404 still carries JSON with a success field, so a caller that parses the body
            // finds an object there.
            status = 404;
            body = R"({"success":false,"message":"yok"})";
            type = "application/json";
        }
        // The connection stays open after the reply, so the client relies on Content-Length to
        // know where the body ends. It is counted in bytes, not characters.
        s->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found") + "\r\nContent-Type: " + type
                 + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: keep-alive\r\n\r\n" + body);
    }
    // Written back even when empty; otherwise requests already answered would be read again on the
    // next call.
    s->setProperty("buffer", buffer);
}

quint16 TileFixture::port() const { return m_server->serverPort(); }

// The {s} is left for the map code to replace, and the tile pattern in serve() accepts a single
// word character in its place.
QString TileFixture::base() const { return QStringLiteral("http://127.0.0.1:%1/tiles/{s}").arg(port()); }

// The format must agree with the photo pattern in serve(): number 2 at 600 by 400 becomes
// "2_600x400.png".
QString TileFixture::photoUrl(int n, int width, int height) const
{
    return QStringLiteral("http://127.0.0.1:%1/photos/%2_%3x%4.png").arg(port()).arg(n).arg(width).arg(height);
}

// Draws a simple landscape chosen by n, which must not be negative because it indexes the colour
// lists. Six skies and six hill colours repeat after six numbers, but the sun and the hill shapes
// also depend on n, so photos 0 and 6 still differ.
QByteArray TileFixture::photo(int n, int w, int h)
{
    static const QList<QPair<QColor, QColor>> skies{
        {QColor(0x7DD3FC), QColor(0xFDE68A)}, {QColor(0xF9A8D4), QColor(0xFDBA74)}, {QColor(0x93C5FD), QColor(0xE0E7FF)},
        {QColor(0xFCA5A5), QColor(0xFEF3C7)}, {QColor(0xA7F3D0), QColor(0xE0F2FE)}, {QColor(0xC4B5FD), QColor(0xFBCFE8)}};
    static const QList<QColor> hills{QColor(0x22C55E), QColor(0x16A34A), QColor(0x84CC16), QColor(0x0EA5E9),
                                     QColor(0x14B8A6), QColor(0xF59E0B)};
    const auto sky = skies[n % skies.size()];
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, sky.first);
    g.setColorAt(1, sky.second);
    p.fillRect(img.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // The disc moves across in five steps, from 0.2 to 0.68 of the width; n = 3 puts it at 0.56.
    // Both radii come from the height, so it stays round in wide pictures.
    p.drawEllipse(QPointF(w * (0.2 + 0.12 * (n % 5)), h * 0.28), h * 0.1, h * 0.1);
    // Hills are painted from back to front at 0.55, 0.68 and 0.81 of the height, so each nearer
    // one covers the foot of the one behind it.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hill;
        const double base = h * (0.55 + 0.13 * layer);
        hill.moveTo(0, h);
        hill.lineTo(0, base);
        for (int x = 0; x <= w; x += 8)
            hill.lineTo(x, base - std::sin((x / double(w)) * 3.1 * (layer + 1) + n + layer) * h * 0.06);
        hill.lineTo(w, h);
        hill.closeSubpath();
        // The factors 100, 125 and 150 leave the farthest hill as it is and darken the nearer
        // ones, which keeps the layers apart.
        p.setBrush(hills[(n + layer) % hills.size()].darker(100 + 25 * layer));
        p.drawPath(hill);
    }
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}
