// How the client stands a backend that fails: every role signs in against the stand-in backend
// through a fault proxy and clicks every entry of its sidebar in turn (one process per role, as
// in bench_idle). The proxy, a QTcpServer in the role's process, forwards each request to the
// stand-in and, for a share of the answers (seeded: the n-th request to a path always draws the
// same lot), answers instead with a 500, a body cut short, invalid JSON, an empty body, the
// answer a few seconds late, or the answer with its ids turned to text. A 500 stands for a
// backend that failed before it stored anything: a write drawn for one is answered so without
// reaching the stand-in; a write's other faults break the answer of a write the stand-in stored.
// Sign-in itself (auth/...) is never faulted, so every walk gets past the login.
// For each page visit it records:
//  - crash: the role's process died (the page it was on is named);
//  - stuck: a load region of the page still on its skeleton some seconds after the last
//    faulted answer, with nothing left in flight;
//  - failure shown as empty: a region showing its empty state where a walk without faults,
//    run beside it, shows content, on a visit with faulted answers;
//  - failure shown as data: a region showing content where that walk shows an error;
//  - not recovered: once the faults stop, a page that showed an error or a failure as empty
//    still does so after F5, and again after the next visit of its sidebar entry;
//  - writes sent more than once: the same write (method, address, body) reaching the stand-in
//    more often than in the walk without faults (not counted while the walk visits a page again
//    to see it recover: that visit's usage record is a write of its own).
// Unless --no-a11y, every walk also runs an accessibility client in the role's process, reading the
// window's tree as a screen reader does over its bus: children counted on one turn, asked for
// by index on a later one, after the page may have changed.
// Prints the totals as figures and lists the offending pages with the faulted requests.
// Usage: bench_fault_walk [--seed N] [--share 0.25] [--roles kres,veli] [--settle-ms 1500]
//                         [--stuck-ms 4000] [--no-a11y]
#include "app/routes/core/app_routes.h"
#include "role_walk.h"

#include "app/core/shell/adaptive_shell.h"
#include "main.h"
#include "platform/host/host_services.h"
#include "platform/overlay/dialog_host.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QHostAddress>
#include <QKeyEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace {

using bench::sleepMs;
using bench::waitUntil;

// ---- the fault proxy ---------------------------------------------------------------------------

enum class Fault { none, status500, cutShort, invalidJson, emptyBody, delayed, idsAsText };

const char *faultName(Fault f)
{
    switch (f) {
    case Fault::none: return "none";
    case Fault::status500: return "500";
    case Fault::cutShort: return "cut-short";
    case Fault::invalidJson: return "invalid-json";
    case Fault::emptyBody: return "empty-body";
    case Fault::delayed: return "delayed";
    case Fault::idsAsText: return "ids-as-text";
    }
    return "?";
}

quint64 fnv1a(const QByteArray &bytes)
{
    quint64 h = 14695981039346656037ull;
    for (char c : bytes) {
        h ^= quint8(c);
        h *= 1099511628211ull;
    }
    return h;
}

bool isIdKey(const QString &key)
{
    return key == QLatin1String("id") || key.endsWith(QLatin1String("_id")) || key.endsWith(QLatin1String("Id"));
}

// Every numeric id (keys "id", "..._id", "...Id") as a string; true when one changed.
bool idsToText(QJsonValue &v)
{
    bool changed = false;
    if (v.isObject()) {
        QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            QJsonValue child = it.value();
            if (isIdKey(it.key()) && child.isDouble()) {
                child = QString::number(child.toDouble(), 'g', 17);
                changed = true;
            } else {
                changed = idsToText(child) || changed;
            }
            it.value() = child;
        }
        v = o;
    } else if (v.isArray()) {
        QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i) {
            QJsonValue child = a.at(i);
            if (idsToText(child)) {
                a.replace(i, child);
                changed = true;
            }
        }
        v = a;
    }
    return changed;
}

struct Request {
    QByteArray method, target, head, body;
    Fault fault = Fault::none; // a write's lot, drawn when it arrives

    bool isWrite() const { return method != "GET" && method != "HEAD" && method != "OPTIONS"; }
};

struct Answer {
    int status = 0;
    QByteArray reason, headers, body; // headers without Content-Length, Connection, Transfer-Encoding
    bool json = false;
};

class FaultProxy : public QObject {
public:
    FaultProxy(const QUrl &upstream, quint64 seed, double share) : m_upstream(upstream), m_seed(seed), m_share(share)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                adopt(s);
        });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }
    void setEnabled(bool on) { m_enabled = on; }
    // Off while the walk itself visits a page again (its usage record is a write of its own).
    void setCountingWrites(bool on) { m_countWrites = on; }
    int pending() const { return m_pending; }
    qint64 msSinceActivity() const { return m_activity.isValid() ? m_activity.elapsed() : 1 << 30; }
    qint64 msSinceLastFault() const { return m_lastFault.isValid() ? m_lastFault.elapsed() : 1 << 30; }
    // The faulted answers since the last call.
    QStringList takeFaults() { return std::exchange(m_faults, {}); }
    int faultedTotal() const { return m_faultedTotal; }
    // Every write that reached the stand-in: method, address and a hash of its body, with its count.
    const QHash<QByteArray, int> &writes() const { return m_writes; }

private:
    struct Client {
        QPointer<QTcpSocket> socket;
        QByteArray buffer;
        bool busy = false;
    };

    void adopt(QTcpSocket *s)
    {
        auto client = std::make_shared<Client>();
        client->socket = s;
        connect(s, &QTcpSocket::readyRead, this, [this, client] {
            client->buffer += client->socket->readAll();
            next(client);
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

    // Takes one whole request off the connection and forwards it; one at a time per connection.
    void next(const std::shared_ptr<Client> &client)
    {
        if (client->busy || !client->socket)
            return;
        const qsizetype end = client->buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request r;
        r.head = client->buffer.left(end);
        qsizetype length = 0;
        const QList<QByteArray> lines = r.head.split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.target = first.value(1);
        for (const QByteArray &line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
                length = line.mid(colon + 1).trimmed().toLongLong();
        }
        if (client->buffer.size() < end + 4 + length)
            return;
        r.body = client->buffer.mid(end + 4, length);
        client->buffer.remove(0, end + 4 + length);
        client->busy = true;
        ++m_pending;
        m_activity.start();
        if (r.isWrite()) {
            r.fault = draw(r);
            if (r.fault == Fault::status500) {
                Answer failed;
                failed.json = true;
                answer(client, r, failed);
                return;
            }
            if (m_countWrites)
                ++m_writes[r.method + ' ' + r.target + ' ' + QByteArray::number(fnv1a(r.body), 16)];
        }
        forward(client, r);
    }

    void forward(const std::shared_ptr<Client> &client, const Request &r)
    {
        QByteArray out = r.method + ' ' + r.target + " HTTP/1.1\r\n";
        for (const QByteArray &line : r.head.split('\n').mid(1)) {
            const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
            if (name == "connection" || name == "keep-alive" || name == "host" || line.trimmed().isEmpty())
                continue;
            out += line.trimmed() + "\r\n";
        }
        out += "Host: " + m_upstream.host().toLatin1() + ':' + QByteArray::number(m_upstream.port()) + "\r\n";
        out += "Connection: close\r\n\r\n" + r.body;
        auto *up = new QTcpSocket(this);
        auto received = std::make_shared<QByteArray>();
        connect(up, &QTcpSocket::readyRead, up, [up, received] { *received += up->readAll(); });
        auto finished = std::make_shared<bool>(false);
        auto done = [this, client, r, up, received, finished] {
            if (*finished)
                return;
            *finished = true;
            *received += up->readAll();
            up->deleteLater();
            answer(client, r, parse(*received));
        };
        connect(up, &QTcpSocket::disconnected, this, done);
        connect(up, &QTcpSocket::errorOccurred, this, [done](QAbstractSocket::SocketError e) {
            if (e != QAbstractSocket::RemoteHostClosedError)
                done();
        });
        connect(up, &QTcpSocket::connected, up, [up, out] { up->write(out); });
        up->connectToHost(m_upstream.host(), quint16(m_upstream.port()));
    }

    static Answer parse(const QByteArray &raw)
    {
        Answer a;
        const qsizetype end = raw.indexOf("\r\n\r\n");
        if (end < 0) {
            a.status = 502;
            a.reason = "Bad Gateway";
            return a;
        }
        const QList<QByteArray> lines = raw.left(end).split('\n');
        const QByteArray statusLine = lines.value(0).trimmed();
        const QList<QByteArray> parts = statusLine.split(' ');
        a.status = parts.value(1).toInt();
        a.reason = statusLine.mid(statusLine.indexOf(' ', statusLine.indexOf(' ') + 1) + 1);
        qsizetype length = -1;
        for (const QByteArray &line : lines.mid(1)) {
            const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
            if (name == "content-length")
                length = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            if (name == "content-type" && line.toLower().contains("json"))
                a.json = true;
            if (name == "content-length" || name == "connection" || name == "transfer-encoding" || name == "keep-alive")
                continue;
            a.headers += line.trimmed() + "\r\n";
        }
        a.body = raw.mid(end + 4);
        if (length >= 0)
            a.body.truncate(length);
        return a;
    }

    Fault draw(const Request &r)
    {
        if (!m_enabled || r.target.contains("/auth/"))
            return Fault::none;
        const QByteArray key = r.method + ' ' + r.target;
        const int n = m_seen[key]++;
        const quint64 h = fnv1a(QByteArray::number(m_seed) + '|' + key + '|' + QByteArray::number(n));
        if (double(h % 10000) / 10000.0 >= m_share)
            return Fault::none;
        return Fault(1 + int((h / 10000) % 6));
    }

    void answer(const std::shared_ptr<Client> &client, const Request &r, Answer a)
    {
        Fault fault = r.fault == Fault::status500 ? r.fault
            : !(a.json && a.status >= 200 && a.status < 300) ? Fault::none
            : r.isWrite()                                   ? r.fault
                                                            : draw(r);
        bool closeAfter = false;
        QByteArray body = a.body;
        qsizetype announced = -1;
        switch (fault) {
        case Fault::none:
        case Fault::delayed:
            break;
        case Fault::status500:
            a.status = 500;
            a.reason = "Internal Server Error";
            body = R"({"error":"fault proxy"})";
            break;
        case Fault::cutShort:
            announced = body.size();
            body.truncate(body.size() / 2);
            closeAfter = true;
            break;
        case Fault::invalidJson:
            body = body.left(body.size() / 2) + "<<not json";
            break;
        case Fault::emptyBody:
            body.clear();
            break;
        case Fault::idsAsText: {
            QJsonValue v = QJsonDocument::fromJson(body).isArray() ? QJsonValue(QJsonDocument::fromJson(body).array())
                                                                   : QJsonValue(QJsonDocument::fromJson(body).object());
            if (idsToText(v))
                body = v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                   : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
            else
                fault = Fault::none;
            break;
        }
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\n" + a.headers
            + "Content-Length: " + QByteArray::number(announced >= 0 ? announced : body.size()) + "\r\n"
            + (closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n") + "\r\n" + body;
        if (fault != Fault::none) {
            ++m_faultedTotal;
            QByteArray path = r.target;
            m_faults << QStringLiteral("%1 %2 (%3)").arg(QString::fromLatin1(r.method), QString::fromUtf8(path),
                                                         QString::fromLatin1(faultName(fault)));
        }
        auto send = [this, client, out, closeAfter, fault] {
            --m_pending;
            m_activity.start();
            if (fault != Fault::none)
                m_lastFault.start();
            if (!client->socket)
                return;
            client->socket->write(out);
            client->busy = false;
            if (closeAfter) {
                client->socket->flush();
                client->socket->disconnectFromHost();
                return;
            }
            next(client);
        };
        if (fault == Fault::delayed)
            QTimer::singleShot(3000, this, send);
        else
            send();
    }

    QTcpServer m_server;
    QUrl m_upstream;
    quint64 m_seed;
    double m_share;
    bool m_enabled = false;
    bool m_countWrites = true;
    int m_pending = 0;
    int m_faultedTotal = 0;
    QElapsedTimer m_activity, m_lastFault;
    QStringList m_faults;
    QHash<QByteArray, int> m_seen;
    QHash<QByteArray, int> m_writes;
};

// What a screen reader does over its bus, in the process: each turn it asks, for the interfaces
// it counted on the turn before, every child by the index it counted then (a page may have
// changed since), reads their names and states, and counts their children for the next turn.
class A11yReader : public QObject {
public:
    explicit A11yReader(QWidget *window) : m_window(window)
    {
        m_timer.setInterval(40);
        connect(&m_timer, &QTimer::timeout, this, [this] { turn(); });
        m_timer.start();
    }
    int reads() const { return m_reads; }

private:
    void turn()
    {
        if (m_counted.empty()) {
            QAccessibleInterface *root = m_window ? QAccessible::queryAccessibleInterface(m_window) : nullptr;
            if (root)
                m_counted.emplace_back(QAccessible::uniqueId(root), root->childCount());
            return;
        }
        std::vector<std::pair<QAccessible::Id, int>> next;
        for (const auto &[id, count] : m_counted) {
            QAccessibleInterface *parent = QAccessible::accessibleInterface(id);
            if (!parent || !parent->isValid())
                continue;
            for (int k = 0; k < count && next.size() < kPerTurn; ++k) {
                QAccessibleInterface *c = parent->child(k);
                if (!c || !c->isValid())
                    continue;
                (void)c->text(QAccessible::Name);
                (void)c->state();
                ++m_reads;
                next.emplace_back(QAccessible::uniqueId(c), c->childCount());
            }
        }
        // Past the tree's leaves: from the window again on the next turn.
        m_counted = std::move(next);
    }

    static constexpr size_t kPerTurn = 400;
    QPointer<QWidget> m_window;
    QTimer m_timer;
    std::vector<std::pair<QAccessible::Id, int>> m_counted;
    int m_reads = 0;
};

// ---- the role child ----------------------------------------------------------------------------

// The load regions and load combos shown now, each with its phase ("loadSkeleton", "loadError",
// "loadEmpty", "loadContent"), keyed by its place among its ancestors' classes.
std::vector<std::pair<QString, QString>> shownRegions(QWidget *window)
{
    std::vector<std::pair<QString, QString>> out;
    std::map<QString, int> ordinals;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        QString phase;
        if (w->objectName() == QLatin1String("loadRegion")) {
            for (QObject *child : w->children()) {
                auto *cw = qobject_cast<QWidget *>(child);
                if (cw && cw->property("loadPhase").isValid() && cw->isVisibleTo(w))
                    phase = cw->property("loadPhase").toString();
            }
            if (phase.isEmpty())
                continue;
        } else if (w->property("loadPhase").isValid()
                   && !(w->parentWidget() && w->parentWidget()->objectName() == QLatin1String("loadRegion"))) {
            phase = w->property("loadPhase").toString();
        } else {
            continue;
        }
        QStringList chain;
        for (QObject *o = w; o && o != window && chain.size() < 6; o = o->parent())
            chain.prepend(QString::fromLatin1(o->metaObject()->className())
                          + (o->objectName().isEmpty() ? QString() : QLatin1Char('#') + o->objectName()));
        const QString base = chain.join(QLatin1Char('/'));
        out.emplace_back(base + QLatin1Char('@') + QString::number(ordinals[base]++), phase);
    }
    return out;
}

// Waits until nothing is in flight and nothing moved for a second, and `stuckMs` have passed
// since the last faulted answer; then prints the visit and its regions.
void recordVisit(FaultProxy &proxy, QWidget *window, const char *role, int index, const QString &label, int settleMs,
                 int stuckMs, const char *tag = "visit")
{
    sleepMs(settleMs);
    waitUntil([&] { return proxy.pending() == 0 && proxy.msSinceActivity() > 1000; }, 30000);
    waitUntil([&] { return proxy.msSinceLastFault() > stuckMs; }, 30000);
    waitUntil([&] { return proxy.pending() == 0 && proxy.msSinceActivity() > 1000; }, 15000);
    const QStringList faults = proxy.takeFaults();
    std::printf("%s\t%s\t%d\t%s\t%s\t%s\n", tag, role, index, qPrintable(label), qPrintable(bench::currentRoute()),
                qPrintable(faults.join(QStringLiteral("; "))));
    for (const auto &[key, phase] : shownRegions(window))
        std::printf("%s-region\t%s\t%d\t%s\t%s\n", tag, role, index, qPrintable(key), qPrintable(phase));
    std::fflush(stdout);
}

// A region broken now: on its error, or on its empty state (the parent tells a true empty).
bool anyBroken(QWidget *window)
{
    for (const auto &[key, phase] : shownRegions(window))
        if (phase == QLatin1String("loadError") || phase == QLatin1String("loadEmpty"))
            return true;
    return false;
}

int childWalk(int argc, char **argv, const QString &role, const QUrl &upstream, quint64 seed, double share, int settleMs,
              int stuckMs, bool a11y)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zandrel"));
    QApplication::setOrganizationName(QStringLiteral("Zivezov"));
    const bench::RoleEntry *entry = bench::roleEntry(role);
    if (!entry)
        return 2;
    FaultProxy proxy(upstream, seed ^ fnv1a(role.toLatin1()), share);
    if (!proxy.listen())
        return 2;
    qputenv("ZANDREL_API_BASE_URL", QStringLiteral("http://127.0.0.1:%1%2").arg(proxy.port()).arg(upstream.path()).toLatin1());

    QWidget window;
    HostServices services;
    if (!bench::startClient(window, services))
        return 3;
    std::unique_ptr<A11yReader> reader;
    if (a11y)
        reader = std::make_unique<A11yReader>(&window);
    auto fail = [&](const char *what) {
        std::printf("walk %s: failed: %s (route %s)\n", entry->role, what, qPrintable(bench::currentRoute()));
        std::fflush(stdout);
        return 4;
    };
    if (const char *failed = bench::openLogin(*entry))
        return fail(failed);
    sleepMs(settleMs);
    proxy.setEnabled(share > 0);
    std::printf("enter\t%s\t0\t(home)\n", entry->role);
    std::fflush(stdout);
    if (!bench::submitDemoLogin(role))
        return fail("no login fields or button");
    if (!waitUntil([&] { return bench::currentRoute() == entry->home; }, 20000))
        return fail("no home after signing in");
    recordVisit(proxy, &window, entry->role, 0, QStringLiteral("(home)"), settleMs, stuckMs);

    auto *shell = window.findChild<AdaptiveShell *>();
    if (!shell)
        return fail("no shell");
    const QList<NavDestination> destinations = shell->destinations();
    std::map<QString, int> occurrences;
    for (int i = 0; i < destinations.size(); ++i) {
        const QString label = destinations.at(i).label;
        const int occurrence = occurrences[label]++;
        if (bench::endsSession(label))
            continue;
        QAbstractButton *item = bench::sidebarItem(&window, label, occurrence);
        if (!item)
            continue;
        std::printf("enter\t%s\t%d\t%s\n", entry->role, i + 1, qPrintable(label));
        std::fflush(stdout);
        item->click();
        recordVisit(proxy, &window, entry->role, i + 1, label, settleMs, stuckMs);
        // The faults stop: does a broken page come back by F5, else by its next visit?
        if (share > 0 && anyBroken(&window)) {
            proxy.setEnabled(false);
            proxy.setCountingWrites(false);
            QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
            QApplication::sendEvent(focus, &press);
            QApplication::sendEvent(focus, &release);
            recordVisit(proxy, &window, entry->role, i + 1, label, settleMs, stuckMs, "f5");
            DialogHost::closeAll();
            // Another entry first: the sidebar may be built again by it, so the entry is found after.
            if (QAbstractButton *first = bench::sidebarItem(&window, destinations.at(0).label, 0); first && i > 0)
                first->click();
            sleepMs(settleMs);
            if (QAbstractButton *again = bench::sidebarItem(&window, label, occurrence)) {
                again->click();
                recordVisit(proxy, &window, entry->role, i + 1, label, settleMs, stuckMs, "revisit");
            }
            proxy.setEnabled(true);
            proxy.setCountingWrites(true);
        }
        DialogHost::closeAll();
        if (bench::currentRoute() != entry->home)
            waitUntil([&] { return bench::currentRoute() == entry->home; }, 3000);
    }
    for (auto it = proxy.writes().cbegin(); it != proxy.writes().cend(); ++it)
        std::printf("write\t%s\t%s\t%d\n", entry->role, it.key().constData(), it.value());
    if (reader)
        std::printf("a11y\t%s\t%d\n", entry->role, reader->reads());
    std::printf("walk %s: done, %d faulted answers\n", entry->role, proxy.faultedTotal());
    std::fflush(stdout);
    // The close: the window's pages torn down (after the reader, when it ran, read them).
    reader.reset();
    QElapsedTimer closing;
    closing.start();
    qDeleteAll(window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    std::printf("close\t%s\t%lld\n", entry->role, (long long)closing.elapsed());
    std::fflush(stdout);
    return 0;
}

// ---- the parent --------------------------------------------------------------------------------

struct Visit {
    QString label, route;
    QStringList faults;
    // key -> phase: as the visit ended, after F5 once the faults stopped, after the next visit
    std::map<QString, QString> regions, afterF5, afterRevisit;
    bool f5 = false, revisit = false;
};

struct Walk {
    QString role;
    bool faulted = false;
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<QProcess> process;
    std::map<int, Visit> visits;
    std::map<QString, int> writes;
    int a11yReads = -1;
    qint64 closeMs = -1;
    QString lastEntered;
    bool done = false;
};

void readWalk(Walk &w)
{
    const QByteArray output = w.process->readAllStandardOutput();
    for (const QByteArray &raw : output.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.value(0) == QLatin1String("enter")) {
            w.lastEntered = f.value(3);
        } else if (f.value(0) == QLatin1String("visit") && f.size() >= 6) {
            Visit &v = w.visits[f[2].toInt()];
            v.label = f[3];
            v.route = f[4];
            v.faults = f[5].split(QStringLiteral("; "), Qt::SkipEmptyParts);
        } else if (f.value(0) == QLatin1String("f5")) {
            w.visits[f.value(2).toInt()].f5 = true;
        } else if (f.value(0) == QLatin1String("revisit")) {
            w.visits[f.value(2).toInt()].revisit = true;
        } else if (f.value(0).endsWith(QLatin1String("region")) && f.size() >= 5) {
            Visit &v = w.visits[f[2].toInt()];
            auto &into = f[0] == QLatin1String("f5-region")     ? v.afterF5
                : f[0] == QLatin1String("revisit-region") ? v.afterRevisit
                                                           : v.regions;
            into[f[3]] = f[4];
        } else if (f.value(0) == QLatin1String("write") && f.size() >= 4) {
            w.writes[f[2]] = f[3].toInt();
        } else if (f.value(0) == QLatin1String("a11y") && f.size() >= 3) {
            w.a11yReads = f[2].toInt();
        } else if (f.value(0) == QLatin1String("close") && f.size() >= 3) {
            w.closeMs = f[2].toLongLong();
        } else if (line.startsWith(QLatin1String("walk "))) {
            std::printf("%s%s\n", w.faulted ? "" : "(without faults) ", qPrintable(line));
            w.done = w.done || line.contains(QLatin1String(": done"));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    quint64 seed = 1;
    double share = 0.25;
    int settleMs = 1500;
    int stuckMs = 4000;
    QStringList roles;
    QString upstream;
    // The accessibility client reads along unless told not to (the child is told to).
    bool a11y = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-a11y") == 0)
            a11y = false;
    }
    if (argc > 3 && std::strcmp(argv[1], "--child") == 0) {
        a11y = false;
        for (int i = 1; i < argc; ++i)
            a11y = a11y || std::strcmp(argv[i], "--a11y") == 0;
    }
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0)
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        if (std::strcmp(argv[i], "--share") == 0)
            share = std::clamp(atof(argv[i + 1]), 0.0, 1.0);
        if (std::strcmp(argv[i], "--settle-ms") == 0)
            settleMs = std::max(0, atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--stuck-ms") == 0)
            stuckMs = std::max(1000, atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--roles") == 0)
            roles = QString::fromLatin1(argv[i + 1]).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (std::strcmp(argv[i], "--upstream") == 0)
            upstream = QString::fromLatin1(argv[i + 1]);
    }
    if (argc > 3 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "walk") == 0)
        return childWalk(argc, argv, QString::fromLatin1(argv[3]), QUrl(upstream), seed, share, settleMs, stuckMs, a11y);

    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const bench::WalkPrograms programs = bench::walkPrograms(here);
    const QString &bundleDir = programs.bundleDir;
    const QString &standin = programs.standin;
    roles = bench::rolesOrAll(roles);


    QProcess server;
    const QString apiBase = bench::startStandin(server, standin);
    if (apiBase.isEmpty()) {
        std::printf("figure fault_walk = n/a (the stand-in backend at %s did not start)\n", qPrintable(standin));
        return 1;
    }
    // Each role twice at once: through the proxy with faults, and with none (what the page
    // shows when nothing fails).
    std::vector<Walk> walks;
    for (const QString &role : roles) {
        for (const bool faulted : {true, false}) {
            Walk w;
            w.role = role;
            w.faulted = faulted;
            w.home = bench::preparedHome();
            w.process = std::make_unique<QProcess>();
            w.process->setProcessEnvironment(bench::childEnvironment(*w.home, apiBase, bundleDir));
            w.process->setStandardErrorFile(QProcess::nullDevice());
            QStringList arguments{QStringLiteral("--child"), QStringLiteral("walk"), role, QStringLiteral("--upstream"), apiBase,
                                  QStringLiteral("--seed"), QString::number(seed), QStringLiteral("--share"),
                                  QString::number(faulted ? share : 0.0), QStringLiteral("--settle-ms"),
                                  QString::number(settleMs), QStringLiteral("--stuck-ms"), QString::number(stuckMs)};
            if (a11y)
                arguments << QStringLiteral("--a11y");
            w.process->start(QCoreApplication::applicationFilePath(), arguments);
            walks.push_back(std::move(w));
        }
    }
    for (Walk &w : walks) {
        if (!w.process->waitForFinished(20 * 60 * 1000)) {
            w.process->kill();
            w.process->waitForFinished(5000);
        }
        readWalk(w);
    }
    server.terminate();
    server.waitForFinished(5000);

    int visits = 0, faulted = 0, crashes = 0, stuck = 0, emptied = 0, unfinished = 0, asData = 0;
    int brokenAfterFault = 0, notByF5 = 0, notByRevisit = 0, doubledWrites = 0;
    long long a11yReads = 0;
    qint64 closeMs = 0;
    for (const Walk &w : walks)
        closeMs = std::max(closeMs, w.closeMs);
    QStringList offending;
    std::map<QString, int> phases; // regions seen at the end of faulted visits, by phase
    QStringList perRole;
    for (const Walk &w : walks) {
        if (!w.faulted)
            continue;
        const std::array<int, 7> before{crashes, stuck, emptied, asData, notByF5, notByRevisit, doubledWrites};
        const auto roleLine = [&] {
            const std::array<int, 7> now{crashes, stuck, emptied, asData, notByF5, notByRevisit, doubledWrites};
            std::array<int, 7> d{};
            for (size_t k = 0; k < d.size(); ++k)
                d[k] = now[k] - before[k];
            perRole << QStringLiteral("figure fault_walk.%1 = %2 crashes, %3 stuck, %4 failures shown as empty, %5 as data, "
                                      "%6 not recovered by F5, %7 nor on the next visit, %8 writes sent more than once")
                           .arg(w.role).arg(d[0]).arg(d[1]).arg(d[2]).arg(d[3]).arg(d[4]).arg(d[5]).arg(d[6]);
        };
        const Walk *clean = nullptr;
        for (const Walk &c : walks)
            if (!c.faulted && c.role == w.role)
                clean = &c;
        if (w.done && w.process->exitStatus() == QProcess::CrashExit) {
            ++crashes;
            offending << QStringLiteral("%1: CRASH at exit after the walk").arg(w.role);
        }
        if (!w.done) {
            const bool crashed = w.process->exitStatus() == QProcess::CrashExit;
            crashes += crashed ? 1 : 0;
            unfinished += crashed ? 0 : 1;
            offending << QStringLiteral("%1 %2: %3 (exit %4)")
                             .arg(w.role, w.lastEntered, crashed ? QStringLiteral("CRASH") : QStringLiteral("walk did not end"))
                             .arg(w.process->exitCode());
        }
        for (const auto &[index, v] : w.visits) {
            ++visits;
            faulted += int(v.faults.size());
            QStringList stuckRegions, emptyRegions;
            for (const auto &[key, phase] : v.regions) {
                ++phases[phase];
                if (phase == QLatin1String("loadSkeleton"))
                    stuckRegions << key;
                if (phase == QLatin1String("loadEmpty") && !v.faults.isEmpty() && clean && clean->visits.count(index)
                    && clean->visits.at(index).regions.count(key)
                    && clean->visits.at(index).regions.at(key) == QLatin1String("loadContent"))
                    emptyRegions << key;
            }
            // Content where the walk without faults shows an error: a failure read as data.
            QStringList dataRegions;
            for (const auto &[key, phase] : v.regions) {
                if (phase == QLatin1String("loadContent") && !v.faults.isEmpty() && clean && clean->visits.count(index)
                    && clean->visits.at(index).regions.count(key)
                    && clean->visits.at(index).regions.at(key) == QLatin1String("loadError"))
                    dataRegions << key;
            }
            // Broken: an error, or empty where the walk without faults shows content.
            const int at = index;
            const auto broken = [&](const std::map<QString, QString> &regions) {
                QStringList out;
                for (const auto &[key, phase] : regions) {
                    const bool cleanContent = clean && clean->visits.count(at)
                        && clean->visits.at(at).regions.count(key)
                        && clean->visits.at(at).regions.at(key) == QLatin1String("loadContent");
                    const bool cleanError = clean && clean->visits.count(at)
                        && clean->visits.at(at).regions.count(key)
                        && clean->visits.at(at).regions.at(key) == QLatin1String("loadError");
                    if ((phase == QLatin1String("loadError") && !cleanError)
                        || (phase == QLatin1String("loadEmpty") && cleanContent))
                        out << key;
                }
                return out;
            };
            const QString faults = v.faults.isEmpty() ? QStringLiteral("none") : v.faults.join(QStringLiteral("; "));
            if (!dataRegions.isEmpty()) {
                ++asData;
                offending << QStringLiteral("%1 %2 (%3): FAILURE SHOWN AS DATA %4; faulted: %5")
                                 .arg(w.role, v.label, v.route, dataRegions.join(QStringLiteral(", ")), faults);
            }
            if (v.f5 && !broken(v.regions).isEmpty()) {
                ++brokenAfterFault;
                if (const QStringList b = broken(v.afterF5); !b.isEmpty()) {
                    ++notByF5;
                    offending << QStringLiteral("%1 %2 (%3): NOT RECOVERED BY F5 %4; faulted: %5")
                                     .arg(w.role, v.label, v.route, b.join(QStringLiteral(", ")), faults);
                    if (const QStringList r = broken(v.afterRevisit); v.revisit && !r.isEmpty()) {
                        ++notByRevisit;
                        offending << QStringLiteral("%1 %2 (%3): NOT RECOVERED ON THE NEXT VISIT %4")
                                         .arg(w.role, v.label, v.route, r.join(QStringLiteral(", ")));
                    }
                }
            }
            if (!stuckRegions.isEmpty()) {
                ++stuck;
                offending << QStringLiteral("%1 %2 (%3): STUCK %4; faulted: %5")
                                 .arg(w.role, v.label, v.route, stuckRegions.join(QStringLiteral(", ")), faults);
            }
            if (!emptyRegions.isEmpty()) {
                ++emptied;
                offending << QStringLiteral("%1 %2 (%3): FAILURE SHOWN AS EMPTY %4; faulted: %5")
                                 .arg(w.role, v.label, v.route, emptyRegions.join(QStringLiteral(", ")), faults);
            }
        }
        // The same write more often than the walk without faults sent it.
        for (const auto &[write, count] : w.writes) {
            const int cleanCount = clean && clean->writes.count(write) ? clean->writes.at(write) : (count > 1 ? 1 : count);
            if (count > cleanCount) {
                doubledWrites += count - cleanCount;
                offending << QStringLiteral("%1: WRITE SENT %2 TIMES (%3 without faults): %4")
                                 .arg(w.role).arg(count).arg(cleanCount).arg(write);
            }
        }
        for (const Walk &c : walks)
            if (c.role == w.role && c.a11yReads > 0)
                a11yReads += c.a11yReads;
        if (w.a11yReads > 0)
            a11yReads += w.a11yReads;
        roleLine();
        // What the page shows without faults, for reading the above: stuck there is not the proxy's.
        if (clean)
            for (const auto &[index, v] : clean->visits)
                for (const auto &[key, phase] : v.regions)
                    if (phase == QLatin1String("loadSkeleton"))
                        offending << QStringLiteral("%1 %2 (%3): on its skeleton without faults too: %4")
                                         .arg(w.role, v.label, v.route, key);
    }
    for (const QString &line : offending)
        std::printf("fault %s\n", qPrintable(line));
    std::printf("figure fault_walk.seed = %llu, share %.0f %% of JSON answers, %d roles\n", (unsigned long long)seed,
                100 * share, int(roles.size()));
    std::printf("figure fault_walk.visits = %d\n", visits);
    std::printf("figure fault_walk.faulted_requests = %d\n", faulted);
    std::printf("figure fault_walk.regions_seen = %d content, %d error, %d empty, %d skeleton\n",
                phases[QStringLiteral("loadContent")], phases[QStringLiteral("loadError")],
                phases[QStringLiteral("loadEmpty")], phases[QStringLiteral("loadSkeleton")]);
    for (const QString &line : perRole)
        std::printf("%s\n", qPrintable(line));
    std::printf("figure fault_walk.crashes = %d%s\n", crashes, crashes == 0 ? " ok" : " MISSED");
    std::printf("figure fault_walk.walks_not_ended = %d%s\n", unfinished, unfinished == 0 ? " ok" : " MISSED");
    std::printf("figure fault_walk.stuck_pages = %d%s\n", stuck, stuck == 0 ? " ok" : " MISSED");
    std::printf("figure fault_walk.failures_shown_as_empty = %d%s\n", emptied, emptied == 0 ? " ok" : " MISSED");
    std::printf("figure fault_walk.failures_shown_as_data = %d%s\n", asData, asData == 0 ? " ok" : " MISSED");
    std::printf("figure fault_walk.broken_then_faults_stopped = %d\n", brokenAfterFault);
    std::printf("figure fault_walk.not_recovered_by_f5 = %d%s\n", notByF5, notByF5 == 0 ? " ok" : " MISSED");
    std::printf("figure fault_walk.not_recovered_on_next_visit = %d%s\n", notByRevisit, notByRevisit == 0 ? " ok" : " MISSED");
    std::printf("figure fault_walk.writes_sent_more_than_once = %d%s\n", doubledWrites, doubledWrites == 0 ? " ok" : " MISSED");
    if (a11y)
        std::printf("figure fault_walk.a11y_reads = %lld (an accessibility client read along)\n", a11yReads);
    std::printf("figure fault_walk.longest_close_ms = %lld%s\n", (long long)closeMs, closeMs <= 1000 ? " ok" : " MISSED");
    std::fflush(stdout);
    return 0;
}
