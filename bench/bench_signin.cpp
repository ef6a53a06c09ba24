// Signing in, from the press of the login button to the home's data, against the network's own
// time for the same exchanges. For each role, against the stand-in backend with its demo data,
// one process at a time (one unmeasured first), each with a home of its own (nothing cached):
//  - the client: the real start-up, the role's login page filled with the demo account and its
//    button pressed; the time from the press to the last answer of a read the home made before
//    the network fell quiet (1.5 s without an answer);
//  - the plain side, in the same process right after: the same login request on a plain
//    QNetworkAccessManager, then, once it answered, every read the client's home made (the
//    same addresses and headers) all at once; the time from the login request to the last
//    answer;
//  - the plain side again, the reads in the order the pages must keep: a read of a chain below
//    is sent once every read of the step before it answered (the nursery dashboard reads its
//    four summaries strictly one after the other; the driver's trip needs the route list's
//    answer for the route's children, and the children for the day's log), every other read at
//    once with each chain's first step.
// Goal: at most 1.5x either plain side (median of the pairs), every role; the first cannot be
// met while a page must read in turn, so both are printed.
#include "bench_stats.h"
#include "process_probe.h"
#include "role_walk.h"

#include "app/services/api_services/api_base.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QChildEvent>
#include <QTemporaryDir>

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

    // The plain side: the login, then the reads in waves: `dalgalar[0]` at once, each next wave
    // when every read of the one before answered; each side on a network of its own.
    const QByteArray body = QByteArray(R"({"email":")") + role.toUtf8() + R"(@demo.zivezov","password":"demo1234","role":")"
        + role.toUtf8() + R"("})";
    const auto yalin = [&](const std::vector<std::vector<const Answer *>> &dalgalar) -> double {
        QNetworkAccessManager plain;
        double bitti = -1;
        QElapsedTimer plainClock;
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
                    r->readAll();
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
        if (!waitUntil([&] { return bitti >= 0; }, 30000)) return -1;
        return bitti;
    };
    std::vector<const Answer *> hepsi;
    for (const Answer &a : reads) hepsi.push_back(&a);
    const double plainMs = yalin({hepsi});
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
    const double siraliMs = yalin(dalgalar);
    if (plainMs < 0 || siraliMs < 0)
        return fail("the plain side did not end");
    // What the home read and when it answered, for reading a slow sign-in (--detail).
    for (const Answer &a : reads)
        std::printf("read\t%s\t%.1f\t%s\n", entry->role, a.atMs, qPrintable(a.request.url().path()));
    std::printf("signin\t%s\t%.1f\t%.1f\t%.1f\t%.1f\t%zu\t%d\t%.1f\t%zu\n", entry->role, clientMs, plainMs, login->atMs,
                homeShown, reads.size(), others, siraliMs, dalgalar.size());
    std::fflush(stdout);
    return 0;
}

bool g_detail = false;   // --detail: every read's answer time

struct Run {
    double client = 0, plain = 0, login = 0, shown = 0, inTurn = 0;
    int reads = 0, others = 0, steps = 0;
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
            if (f.size() < 10)
                continue;
            out = {f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble(), f[8].toDouble(),
                   f[6].toInt(), f[7].toInt(), f[9].toInt()};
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
        std::vector<double> client, plain, inTurn, pairs, inTurnPairs;
        for (int i = -1; i < runs; ++i) {
            Run r;
            if (!runChild(role, apiBase, programs.bundleDir, r)) {
                std::printf("signin %s run %d: no figures\n", qPrintable(role), i + 1);
                ok = false;
                break;
            }
            if (i < 0)
                continue;
            std::printf("signin %s run %d: home's data %.0f ms (login answered at %.0f, home shown at %.0f, %d reads, "
                        "%d other requests); plain login and the same reads in parallel %.0f ms, in the pages' order "
                        "(%d steps) %.0f ms\n",
                        qPrintable(role), i + 1, r.client, r.login, r.shown, r.reads, r.others, r.plain, r.steps, r.inTurn);
            client.push_back(r.client);
            plain.push_back(r.plain);
            inTurn.push_back(r.inTurn);
            if (r.plain > 0)
                pairs.push_back(r.client / r.plain);
            if (r.inTurn > 0)
                inTurnPairs.push_back(r.client / r.inTurn);
        }
        const bench::Spread s = bench::spreadOf(pairs), c = bench::spreadOf(client), p = bench::spreadOf(plain),
                            t = bench::spreadOf(inTurnPairs), tp = bench::spreadOf(inTurn);
        if (!s.valid) {
            std::printf("ratio signin.%s.home_data_vs_login_and_reads_in_parallel = n/a\n", qPrintable(role));
            continue;
        }
        std::printf("ratio signin.%s.home_data_vs_login_and_reads_in_parallel = %.2f (min %.2f, max %.2f over %zu; "
                    "wall median %.0f ms vs %.0f ms) goal <= 1.50 %s\n",
                    qPrintable(role), s.median, s.min, s.max, pairs.size(), c.median, p.median,
                    s.median <= 1.5 ? "ok" : "MISSED");
        std::printf("ratio signin.%s.home_data_vs_login_and_reads_in_the_pages_order = %.2f (min %.2f, max %.2f over %zu; "
                    "wall median %.0f ms vs %.0f ms) goal <= 1.50 %s\n",
                    qPrintable(role), t.median, t.min, t.max, inTurnPairs.size(), c.median, tp.median,
                    t.median <= 1.5 ? "ok" : "MISSED");
        std::fflush(stdout);
    }
    server.terminate();
    server.waitForFinished(5000);
    return ok ? 0 : 1;
}
