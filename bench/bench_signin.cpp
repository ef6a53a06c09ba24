// Signing in, from the press of the login button to the home's data on screen, against a plain
// program doing the same exchanges and showing their data. For each role, against the stand-in
// backend with its demo data, one process at a time (one unmeasured first), each with a home of
// its own (nothing cached):
//  - the client: the real start-up, the role's login page filled with the demo account and its
//    button pressed; the time from the press to the end of the window's first paint of its
//    pages (not of a route's transition cover) after the last answer of a read the home made
//    before the network fell quiet (1.5 s without an answer), or to that answer when nothing
//    repainted after it;
//  - the plain side, in the same process right after: the same login request on a plain
//    QNetworkAccessManager, then, once it answered, every read the client's home made (the
//    same addresses and headers) all at once; then every answer parsed and shown in a plain
//    top-level window of the client's size (a label per figure, a QListView per list of
//    rows), laid out and painted once; the time from the login request to that paint's end;
//  - the plain side again, the reads in the order the pages must keep: a read of a chain below
//    is sent once every read of the step before it answered (the nursery dashboard reads its
//    four summaries strictly one after the other; the driver's trip needs the route list's
//    answer for the route's children, and the children for the day's log), every other read at
//    once with each chain's first step; then shown the same way.
// Goal: at most 1.5x either plain side (median of the pairs), every role; the first cannot be
// met while a page must read in turn, so both are printed. The figures of the network alone
// (the client's last answer against the plain side's) are printed beside them, without a goal.
#include "bench_stats.h"
#include "process_probe.h"
#include "role_walk.h"

#include "app/services/api_services/api_base.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QChildEvent>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

using bench::currentRoute;
using bench::sleepMs;
using bench::waitUntil;

constexpr int kQuietMs = 1500;

// Calls `added` with every child added to `parent` while it lives.
class ChildWatch : public QObject {
public:
    ChildWatch(QObject *parent, std::function<void(QObject *)> added) : m_parent(parent), m_added(std::move(added))
    {
        parent->installEventFilter(this);
    }
    ~ChildWatch() override { m_parent->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_parent && e->type() == QEvent::ChildAdded) m_added(static_cast<QChildEvent *>(e)->child());
        return false;
    }

private:
    QObject *m_parent;
    std::function<void(QObject *)> m_added;
};

// The paints of the widgets in one window: when each paint turn began (its first paint event)
// and when it was over (the turn after it, the whole window's repaint done). A turn in which
// only a route's transition cover painted is left out: the cover shows a picture of the page
// taken before, so the page's data is not on screen yet.
class PaintClock : public QObject {
public:
    PaintClock(const QWidget *window, const QElapsedTimer &clock) : m_window(window), m_clock(clock)
    {
        qApp->installEventFilter(this);
    }
    ~PaintClock() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        const auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() != m_window) return false;
        m_live = m_live || widget->objectName() != QLatin1String("transitionCover");
        if (m_pending) return false;
        m_pending = true;
        const double began = ms();
        QTimer::singleShot(0, this, [this, began] {
            m_paints.push_back({began, ms(), m_live});
            m_pending = m_live = false;
        });
        return false;
    }
    // The end of the first paint of the pages (or, with `coverToo`, of anything) that began at
    // `fromMs` or later; -1 when none did.
    double firstEndFrom(double fromMs, bool coverToo = false) const
    {
        for (const Turn &t : m_paints)
            if (t.began >= fromMs && (t.live || coverToo)) return t.ended;
        return -1;
    }

private:
    double ms() const { return double(m_clock.nsecsElapsed()) / 1e6; }
    const QWidget *m_window;
    const QElapsedTimer &m_clock;
    struct Turn {
        double began, ended;
        bool live;
    };
    std::vector<Turn> m_paints;
    bool m_pending = false, m_live = false;
};

// What a plain program shows of the answers: every figure as a label, every list as rows of a
// QListView (a row's figures on one line); the success envelope's "data" when there is one.
struct YalinGorunum {
    QStringList rakamlar;
    std::vector<QStringList> listeler;
};

QString metni(const QJsonValue &v)
{
    if (v.isString()) return v.toString();
    if (v.isBool()) return v.toBool() ? QStringLiteral("evet") : QStringLiteral("hayır");
    if (v.isDouble()) return QString::number(v.toDouble());
    return QString();
}

void topla(const QJsonValue &v, const QString &ad, YalinGorunum &g, int derinlik)
{
    if (v.isObject() && derinlik < 4) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            topla(it.value(), ad.isEmpty() ? it.key() : ad + QLatin1Char('.') + it.key(), g, derinlik + 1);
    } else if (v.isArray()) {
        QStringList satirlar;
        for (const QJsonValue &e : v.toArray()) {
            if (!e.isObject()) {
                satirlar << metni(e);
                continue;
            }
            QStringList alanlar;
            const QJsonObject o = e.toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                if (const QString t = metni(it.value()); !t.isEmpty()) alanlar << t;
            satirlar << alanlar.join(QStringLiteral("  "));
        }
        g.listeler.push_back(std::move(satirlar));
    } else if (!v.isNull() && !v.isUndefined()) {
        g.rakamlar << ad + QStringLiteral(": ") + metni(v);
    }
}

YalinGorunum yalinGorunum(const std::vector<QByteArray> &govdeler)
{
    YalinGorunum g;
    for (const QByteArray &govde : govdeler) {
        const QJsonObject o = QJsonDocument::fromJson(govde).object();
        topla(o.contains(QLatin1String("data")) ? o.value(QLatin1String("data")) : QJsonValue(o), QString(), g, 0);
    }
    return g;
}

// Fills `window` with the figures, four to a row, and the lists side by side below them.
void yalinDoldur(QWidget &window, const YalinGorunum &g)
{
    auto *duzen = new QVBoxLayout(&window);
    auto *rakamlar = new QGridLayout;
    for (qsizetype i = 0; i < g.rakamlar.size(); ++i)
        rakamlar->addWidget(new QLabel(g.rakamlar[i], &window), int(i / 4), int(i % 4));
    duzen->addLayout(rakamlar);
    auto *listeler = new QHBoxLayout;
    for (const QStringList &satirlar : g.listeler) {
        auto *liste = new QListView(&window);
        liste->setUniformItemSizes(true);
        liste->setModel(new QStringListModel(satirlar, liste));
        listeler->addWidget(liste);
    }
    duzen->addLayout(listeler, 1);
}

// The reads a role's home must make one after another, by the end of their paths, in order.
struct Zincir {
    const char *role;
    std::vector<std::vector<const char *>> adimlar;
};
const std::vector<Zincir> &zincirler()
{
    static const std::vector<Zincir> z = {
        {"kres", {{"kres/istatistik/ozet.php"}, {"gun_sonu/kres_ozet"}, {"gelisim/tamamlanma"}, {"kres/istatistik/uyumluluk.php"}}},
        {"sofor", {{"servis/guzergah_list.php"}, {"servis/cocuk_list.php"}, {"servis/log_list.php"}}},
    };
    return z;
}

// Every answer the client's network gave, with the time it came.
struct Answer {
    double atMs = 0;
    QNetworkAccessManager::Operation operation = QNetworkAccessManager::UnknownOperation;
    QNetworkRequest request;
};

int child(int argc, char **argv, const QString &role)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zandrel"));
    QApplication::setOrganizationName(QStringLiteral("Zivezov"));
    const bench::RoleEntry *entry = bench::roleEntry(role);
    if (!entry)
        return 2;
    QWidget window;
    HostServices services;
    if (!bench::startClient(window, services))
        return 3;
    const auto fail = [&](const char *what) {
        std::printf("signin %s: failed: %s (route %s)\n", entry->role, what, qPrintable(currentRoute()));
        std::fflush(stdout);
        return 4;
    };
    if (const char *failed = bench::openLogin(*entry))
        return fail(failed);
    sleepMs(1200);   // its entrance

    QElapsedTimer clock;
    std::vector<Answer> answers;
    // Every network manager of the client: reads share one, writes (the login) go on one of their
    // own, made at the first write.
    std::vector<QMetaObject::Connection> recording;
    QSet<QNetworkAccessManager *> recorded;
    const auto record = [&](QNetworkAccessManager *nam) {
        if (!nam || recorded.contains(nam)) return;
        recorded.insert(nam);
        recording.push_back(QObject::connect(nam, &QNetworkAccessManager::finished, &app, [&](QNetworkReply *reply) {
            answers.push_back({double(clock.nsecsElapsed()) / 1e6, reply->operation(), reply->request()});
        }));
    };
    record(&ApiBase::network());
    // A manager added to the application is read once it is whole (a turn later, long before its
    // first answer).
    ChildWatch watch(&app, [&](QObject *child) {
        QMetaObject::invokeMethod(&app, [&, p = QPointer<QObject>(child)] { record(qobject_cast<QNetworkAccessManager *>(p.data())); },
                                  Qt::QueuedConnection);
    });
    PaintClock paints(&window, clock);
    clock.start();
    if (!bench::submitDemoLogin(role))
        return fail("no login fields or button");
    if (!waitUntil([&] { return currentRoute() == entry->home; }, 20000))
        return fail("no home after signing in");
    const double homeShown = double(clock.nsecsElapsed()) / 1e6;
    waitUntil([&] { return !answers.empty() && double(clock.nsecsElapsed()) / 1e6 - answers.back().atMs > kQuietMs; },
              30000);

    for (const QMetaObject::Connection &c : recording) QObject::disconnect(c);

    std::optional<Answer> login;
    std::vector<Answer> reads;
    int others = 0;
    for (const Answer &a : answers) {
        if (!login && a.request.url().path().endsWith(QLatin1String("auth/login")))
            login = a;
        else if (login && a.operation == QNetworkAccessManager::GetOperation)
            reads.push_back(a);
        else if (login)
            ++others;
    }
    if (!login || reads.empty())
        return fail("no login answer or no reads after it");
    const double clientMs = reads.back().atMs;
    const double clientPainted = paints.firstEndFrom(clientMs);
    const double clientShownMs = clientPainted >= 0 ? clientPainted : clientMs;
    const double underCover = paints.firstEndFrom(clientMs, true);

    // The plain side: the login, then the reads in waves: `dalgalar[0]` at once, each next wave
    // when every read of the one before answered, each side on a network of its own; then the
    // answers parsed and shown in a window of the client's size, until its first paint ended.
    const QByteArray body = QByteArray(R"({"email":")") + role.toUtf8() + R"(@demo.zivezov","password":"demo1234","role":")"
        + role.toUtf8() + R"("})";
    struct Yalin {
        double answered = -1, shown = -1;
        int figures = 0, rows = 0;
    };
    const auto yalin = [&](const std::vector<std::vector<const Answer *>> &dalgalar) -> Yalin {
        QNetworkAccessManager plain;
        double bitti = -1;
        QElapsedTimer plainClock;
        std::vector<QByteArray> govdeler;
        QWidget plainWindow;
        plainWindow.resize(window.size());
        PaintClock plainPaints(&plainWindow, plainClock);
        plainClock.start();
        std::size_t dalga = 0;
        int pending = 0;
        std::function<void()> gonder = [&] {
            while (dalga < dalgalar.size() && dalgalar[dalga].empty()) ++dalga;
            if (dalga == dalgalar.size()) {
                bitti = double(plainClock.nsecsElapsed()) / 1e6;
                return;
            }
            const std::vector<const Answer *> &simdi = dalgalar[dalga++];
            pending = int(simdi.size());
            for (const Answer *a : simdi) {
                QNetworkReply *r = plain.get(a->request);
                QObject::connect(r, &QNetworkReply::finished, &app, [&, r] {
                    govdeler.push_back(r->readAll());
                    r->deleteLater();
                    if (--pending == 0) gonder();
                });
            }
        };
        QNetworkReply *loginReply = plain.post(login->request, body);
        QObject::connect(loginReply, &QNetworkReply::finished, &app, [&] {
            loginReply->deleteLater();
            gonder();
        });
        if (!waitUntil([&] { return bitti >= 0; }, 30000)) return {};
        const YalinGorunum g = yalinGorunum(govdeler);
        yalinDoldur(plainWindow, g);
        plainWindow.show();
        Yalin out{bitti, -1, int(g.rakamlar.size()), 0};
        for (const QStringList &l : g.listeler) out.rows += int(l.size());
        if (waitUntil([&] { return plainPaints.firstEndFrom(bitti) >= 0; }, 10000)) out.shown = plainPaints.firstEndFrom(bitti);
        return out;
    };
    std::vector<const Answer *> hepsi;
    for (const Answer &a : reads) hepsi.push_back(&a);
    const Yalin plainMs = yalin({hepsi});
    // The same reads, the chains' steps in turn.
    std::vector<std::vector<const Answer *>> dalgalar(1);
    for (const Answer &a : reads) {
        std::size_t adim = 0;
        for (const Zincir &z : zincirler()) {
            if (role != QLatin1String(z.role)) continue;
            for (std::size_t i = 0; i < z.adimlar.size(); ++i)
                for (const char *yol : z.adimlar[i])
                    if (a.request.url().path().endsWith(QLatin1String(yol))) adim = i;
        }
        if (dalgalar.size() <= adim) dalgalar.resize(adim + 1);
        dalgalar[adim].push_back(&a);
    }
    const Yalin siraliMs = yalin(dalgalar);
    if (plainMs.answered < 0 || siraliMs.answered < 0)
        return fail("the plain side did not end");
    if (plainMs.shown < 0 || siraliMs.shown < 0)
        return fail("the plain window did not paint");
    // What the home read and when it answered, for reading a slow sign-in (--detail); the press
    // on the monotonic clock, in seconds, to cut a profile (perf record -k CLOCK_MONOTONIC).
    std::printf("read\t%s\tpressed at %.6f s, login answered %.1f ms later, home's data on screen %.1f ms later\n",
                entry->role, double(clock.msecsSinceReference()) / 1e3, login->atMs, clientShownMs);
    for (const Answer &a : reads)
        std::printf("read\t%s\t%.1f\t%s\n", entry->role, a.atMs, qPrintable(a.request.url().path()));
    std::printf("signin\t%s\t%.1f\t%.1f\t%.1f\t%.1f\t%zu\t%d\t%.1f\t%zu\t%.1f\t%.1f\t%.1f\t%d\t%d\t%.1f\n", entry->role,
                clientMs, plainMs.answered, login->atMs, homeShown, reads.size(), others, siraliMs.answered,
                dalgalar.size(), clientShownMs, plainMs.shown, siraliMs.shown, plainMs.figures, plainMs.rows,
                underCover >= 0 ? underCover : clientMs);
    std::fflush(stdout);
    return 0;
}

bool g_detail = false;   // --detail: every read's answer time

struct Run {
    double client = 0, plain = 0, login = 0, shown = 0, inTurn = 0;
    int reads = 0, others = 0, steps = 0;
    double clientOnScreen = 0, plainOnScreen = 0, inTurnOnScreen = 0;
    int figures = 0, rows = 0;
    double underCover = 0;
};

bool runChild(const QString &role, const QString &apiBase, const QString &bundleDir, Run &out)
{
    const std::unique_ptr<QTemporaryDir> home = bench::preparedHome();
    QProcess process;
    process.setProcessEnvironment(bench::childEnvironment(*home, apiBase, bundleDir));
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), role});
    process.waitForFinished(120000);
    for (const QByteArray &raw : process.readAllStandardOutput().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1String("signin\t"))) {
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f.size() < 16)
                continue;
            out = {f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble(), f[8].toDouble(),
                   f[6].toInt(), f[7].toInt(), f[9].toInt(), f[10].toDouble(), f[11].toDouble(), f[12].toDouble(),
                   f[13].toInt(), f[14].toInt(), f[15].toDouble()};
            return true;
        }
        if (line.startsWith(QLatin1String("signin ")) || (g_detail && line.startsWith(QLatin1String("read\t"))))
            std::printf("%s\n", qPrintable(line));
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, QString::fromLatin1(argv[2]));
    int runs = 5;
    QStringList roles;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--roles") == 0)
            roles = QString::fromLatin1(argv[i + 1]).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    for (int i = 1; i < argc; ++i)
        g_detail = g_detail || std::strcmp(argv[i], "--detail") == 0;
    QCoreApplication app(argc, argv);
    const bench::WalkPrograms programs = bench::walkPrograms(QCoreApplication::applicationDirPath());
    QProcess server;
    const QString apiBase = bench::startStandin(server, programs.standin);
    if (apiBase.isEmpty()) {
        std::printf("ratio signin = n/a (no stand-in backend at %s)\n", qPrintable(programs.standin));
        return 1;
    }
    bool ok = true;
    for (const QString &role : bench::rolesOrAll(roles)) {
        // Each ratio's client and plain times, paired by run.
        struct Paar {
            const char *name;
            bool goal;
            std::vector<double> client, plain;
        };
        std::vector<Paar> paare = {
            {"home_data_on_screen_vs_plain_window_in_parallel", true, {}, {}},
            {"home_data_on_screen_vs_plain_window_in_the_pages_order", true, {}, {}},
            {"home_data_answered_vs_login_and_reads_in_parallel", false, {}, {}},
            {"home_data_answered_vs_login_and_reads_in_the_pages_order", false, {}, {}},
        };
        for (int i = -1; i < runs; ++i) {
            Run r;
            if (!runChild(role, apiBase, programs.bundleDir, r)) {
                std::printf("signin %s run %d: no figures\n", qPrintable(role), i + 1);
                ok = false;
                break;
            }
            if (i < 0)
                continue;
            std::printf("signin %s run %d: home's data on screen %.0f ms, painted under the route's cover %.0f ms, answered "
                        "%.0f ms (login answered at %.0f, home shown at %.0f, %d reads, %d other requests); plain window "
                        "in parallel %.0f ms (answered %.0f), in the pages' order (%d steps) %.0f ms (answered %.0f); "
                        "%d figures, %d rows\n",
                        qPrintable(role), i + 1, r.clientOnScreen, r.underCover, r.client, r.login, r.shown, r.reads, r.others,
                        r.plainOnScreen, r.plain, r.steps, r.inTurnOnScreen, r.inTurn, r.figures, r.rows);
            const double pairs[][2] = {{r.clientOnScreen, r.plainOnScreen},
                                       {r.clientOnScreen, r.inTurnOnScreen},
                                       {r.client, r.plain},
                                       {r.client, r.inTurn}};
            for (std::size_t k = 0; k < paare.size(); ++k) {
                paare[k].client.push_back(pairs[k][0]);
                paare[k].plain.push_back(pairs[k][1]);
            }
        }
        for (const Paar &paar : paare) {
            std::vector<double> ratios;
            for (std::size_t k = 0; k < paar.client.size(); ++k)
                if (paar.plain[k] > 0) ratios.push_back(paar.client[k] / paar.plain[k]);
            const bench::Spread s = bench::spreadOf(ratios), c = bench::spreadOf(paar.client), p = bench::spreadOf(paar.plain);
            if (!s.valid) {
                std::printf("ratio signin.%s.%s = n/a\n", qPrintable(role), paar.name);
                continue;
            }
            std::printf("ratio signin.%s.%s = %.2f (min %.2f, max %.2f over %zu; wall median %.0f ms vs %.0f ms)%s\n",
                        qPrintable(role), paar.name, s.median, s.min, s.max, ratios.size(), c.median, p.median,
                        paar.goal ? (s.median <= 1.5 ? " goal <= 1.50 ok" : " goal <= 1.50 MISSED") : "");
        }
        std::fflush(stdout);
    }
    server.terminate();
    server.waitForFinished(5000);
    return ok ? 0 : 1;
}
