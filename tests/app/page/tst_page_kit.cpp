// The page kit against the fake backend: which answer lands on a state (newest load wins,
// nothing after close or logout), how an answer becomes loading / error / empty / data, the
// cache-first path, large answers converted off the GUI thread, the refresh registry, the save
// guard, the load region the view shows, and a page's controller outliving its widget's queue.
#include "app/routes/core/app_routes.h"
#include "support/page_fixture.h"

#include "app/core/page/load_notice.h"
#include "app/core/page/load_region.h"
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/core/refresh/refresh_registry.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/empty_state.h"
#include "app/records/ortak/duyuru_models.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/api_base.h"
#include "app/services/cache_service.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/route.h"

#include <QLabel>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <boost/json.hpp>

#include <stdexcept>
#include <utility>

using namespace PageFixture;
namespace json = boost::json;

namespace {

const QString kListe = QStringLiteral("ornek/liste");
const QString kKaydet = QStringLiteral("ornek/kaydet");

enum class OrnekSayfa { liste, diger };

json::array kisiler(int n, int from = 1)
{
    json::array out;
    for (int i = 0; i < n; ++i)
        out.push_back(json::object{{"id", from + i}, {"ad", "Ada"}, {"soyad", std::to_string(from + i)}});
    return out;
}

QList<AnketKatilimci> oku(const json::value &data)
{
    QList<AnketKatilimci> out;
    const auto *list = data.if_array();
    if (!list)
        throw ModelHatasi("data", "not a list");
    for (const auto &item : *list)
        out.append(AnketKatilimci::fromJson(item.is_object() ? item.get_object() : json::object{}));
    return out;
}

// A page controller as a page would write it: one list per class, an optional cache, one save.
class OrnekController : public PageController {
public:
    LoadState<QList<AnketKatilimci>> kisiler;
    Rx<int> sinif{1};
    SaveAction kaydetme;
    QString cacheKey;
    std::chrono::milliseconds ttl = std::chrono::minutes(5);
    std::optional<Qt::HANDLE> decodeThread;
    std::shared_ptr<QSemaphore> gate;   // when set, the next conversion waits for it (a slow read)

    QCoro::Task<> reload() override { co_await yukle(false); }
    QCoro::Task<bool> yukle(bool zorla)
    {
        auto self = keepAlive();
        const int s = sinif.peek();
        LoadSource<QList<AnketKatilimci>> source{
            .fetch = [s]() -> QCoro::Task<ApiResponse> {
                json::object query{{"sinif", s}};
                co_return co_await ApiBase::get(QStringLiteral("ornek/liste"), std::move(query));
            },
            .decode = [this](const json::value &data) {
                decodeThread = QThread::currentThreadId();
                if (const auto g = std::exchange(gate, nullptr))
                    g->acquire();
                return oku(data);
            },
            .cacheKey = cacheKey,
            .ttl = ttl,
            .failMessage = QStringLiteral("Liste yüklenemedi"),
        };
        co_return co_await load(kisiler, std::move(source), zorla);
    }
    void sinifSec(int s)
    {
        sinif = s;
        spawn(reload());
    }
    QCoro::Task<bool> kaydet(QString not_)
    {
        auto self = keepAlive();
        auto running = kaydetme.begin();
        if (!running)
            co_return false;
        const json::object body{{"not", not_.toStdString()}};
        const ApiResponse r = co_await ApiBase::post(kKaydet, body);
        co_return !isClosed() && r.success;
    }
    void katil(OrnekSayfa key) { joinRefresh(key); }
};

// A page whose load throws somewhere on the way: in the decode (a std::exception or anything
// else, on the GUI thread or a worker), in the request, or in the state's own emptiness test.
enum class Atan { decode, decodeOther, fetch, emptyTest };

class AtanController : public PageController {
public:
    Atan nerede = Atan::decode;
    bool atsin = true;
    LoadState<QList<AnketKatilimci>> kisiler{[this](const QList<AnketKatilimci> &l) {
        if (atsin && nerede == Atan::emptyTest)
            throw std::out_of_range("empty test");
        return l.isEmpty();
    }};

    QCoro::Task<> reload() override
    {
        auto self = keepAlive();
        LoadSource<QList<AnketKatilimci>> source{
            .fetch = [this]() -> QCoro::Task<ApiResponse> {
                if (atsin && nerede == Atan::fetch)
                    throw std::runtime_error("fetch");
                co_return co_await ApiBase::get(kListe);
            },
            .decode = [this](const json::value &data) {
                if (atsin && nerede == Atan::decode)
                    throw std::invalid_argument("id sent as text");
                if (atsin && nerede == Atan::decodeOther)
                    throw 42;
                return oku(data);
            },
            .failMessage = QStringLiteral("Liste yüklenemedi"),
        };
        co_await load(kisiler, std::move(source));
    }
};

std::shared_ptr<OrnekController> yeni()
{
    auto c = std::make_shared<OrnekController>();
    c->initialize();
    return c;
}

QString adlar(const LoadState<QList<AnketKatilimci>> &state)
{
    QStringList out;
    if (state.hasValue()) {
        for (const auto &k : untracked([&] { return state.value(); }))
            out << QString::number(k.id());
    }
    return out.join(QLatin1Char(','));
}

LoadPhase phaseOf(const LoadState<QList<AnketKatilimci>> &s) { return s.peekPhase(); }

} // namespace

class tst_PageKit : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init() { PageFixture::reset(); }

    void phases_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<LoadPhase>("phase");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("ids");
        const auto env = [](const json::value &data) {
            return QByteArray::fromStdString(json::serialize(json::object{{"success", true}, {"data", data}}));
        };
        QTest::newRow("records") << 200 << env(kisiler(2)) << LoadPhase::data << "" << "1,2";
        QTest::newRow("no records") << 200 << env(json::array{}) << LoadPhase::empty << "" << "";
        QTest::newRow("refused with a message") << 400 << QByteArray(R"({"success":false,"message":"Yetkiniz yok"})")
                                                << LoadPhase::error << "Yetkiniz yok" << "";
        QTest::newRow("refused without one") << 500 << QByteArray(R"({"success":false})") << LoadPhase::error
                                             << "Liste yüklenemedi" << "";
        // A record that does not convert fails the load; it is never shown as "no data".
        QTest::newRow("mistyped record") << 200 << env(json::array{json::object{{"id", "abc"}, {"ad", "X"}}})
                                         << LoadPhase::error << "Liste yüklenemedi" << "";
        QTest::newRow("not a list") << 200 << env(json::object{{"x", 1}}) << LoadPhase::error << "Liste yüklenemedi" << "";
    }
    void phases()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        fake().on("GET", kListe, FakeBackend::Reply::json(status, body));
        auto c = yeni();
        QCOMPARE(phaseOf(c->kisiler), LoadPhase::loading);
        QVERIFY(!QCoro::waitFor(c->yukle(false)) || phaseOf(c->kisiler) == LoadPhase::data || phaseOf(c->kisiler) == LoadPhase::empty);
        QTEST(phaseOf(c->kisiler), "phase");
        QTEST(untracked([&] { return c->kisiler.error(); }), "error");
        QTEST(adlar(c->kisiler), "ids");
        c->close();
    }

    void newestLoadWins()
    {
        // Class 1 answers late, class 2 at once: class 1's answer must not land on class 2.
        fake().on("GET", kListe, [](const FakeBackend::Request &r) {
            return r.queryValue(QStringLiteral("sinif")) == QLatin1String("1")
                       ? FakeBackend::Reply::ok(kisiler(1, 100)).delayed(250)
                       : FakeBackend::Reply::ok(kisiler(1, 200));
        });
        auto c = yeni();
        c->sinifSec(1);
        QVERIFY(fake().waitForRequest(kListe));
        c->sinifSec(2);
        QTRY_COMPARE(adlar(c->kisiler), QStringLiteral("200"));
        QTRY_COMPARE(fake().requests(kListe).size(), 2);
        QTest::qWait(400);
        QCOMPARE(adlar(c->kisiler), QStringLiteral("200"));
        QCOMPARE(phaseOf(c->kisiler), LoadPhase::data);
        c->close();
    }

    void nothingLandsAfterClose_data()
    {
        QTest::addColumn<bool>("logout");
        QTest::newRow("closed") << false;
        QTest::newRow("logged out") << true;
    }
    void nothingLandsAfterClose()
    {
        QFETCH(bool, logout);
        fake().on("GET", kListe, FakeBackend::Reply::ok(kisiler(3)).delayed(200));
        auto c = yeni();
        c->sinifSec(1);
        QVERIFY(fake().waitForRequest(kListe));
        std::weak_ptr<OrnekController> weak = c;
        if (logout) {
            ++ApiBase::logoutGeneration;
        } else {
            c->close();
            c.reset();   // the running load keeps it alive until it ends
            QVERIFY(!weak.expired());
        }
        QTest::qWait(350);
        if (logout) {
            QCOMPARE(phaseOf(c->kisiler), LoadPhase::loading);
            QVERIFY(!c->kisiler.hasValue());
            c->close();
        } else {
            QTRY_VERIFY(weak.expired());
        }
    }

    void cachedFirstThenNetwork_data()
    {
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("error");
        QTest::newRow("stale entry, backend answers") << false << false << false << 1 << "7,8" << "";
        QTest::newRow("fresh entry, no request") << true << false << false << 0 << "5" << "";
        QTest::newRow("fresh entry, forced") << true << true << false << 1 << "7,8" << "";
        // A refresh that fails keeps what the cache showed and says why.
        QTest::newRow("stale entry, backend fails") << false << false << true << 1 << "5" << "Sunucu kapalı";
    }
    void cachedFirstThenNetwork()
    {
        QFETCH(bool, fresh);
        QFETCH(bool, force);
        QFETCH(bool, fails);
        CacheService::write(QStringLiteral("ornek_1"), kisiler(1, 5));
        if (fails)
            fake().on("GET", kListe, FakeBackend::Reply::fail(QStringLiteral("Sunucu kapalı"), 503).delayed(100));
        else
            fake().on("GET", kListe, FakeBackend::Reply::ok(kisiler(2, 7)).delayed(100));
        auto c = yeni();
        c->cacheKey = QStringLiteral("ornek_1");
        if (!fresh)
            c->ttl = std::chrono::milliseconds(-1);   // every entry counts as old
        auto task = c->yukle(force);
        // The cached value is on the state before the backend answers.
        QCOMPARE(adlar(c->kisiler), QStringLiteral("5"));
        QCoro::waitFor(std::move(task));
        QTEST(int(fake().requests(kListe).size()), "requests");
        QTEST(adlar(c->kisiler), "ids");
        QTEST(untracked([&] { return c->kisiler.error(); }), "error");
        QCOMPARE(phaseOf(c->kisiler), LoadPhase::data);
        c->close();
    }

    // The answer reaches the cache as it came, stored by the cache's writer; a "not modified"
    // answer keeps the stored text byte for byte and renews only the entry's time.
    void answersReachTheCache_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("ids");      // on the state and in the cache afterwards
        QTest::addColumn<bool>("sameText");    // the stored text is the one from before
        const QByteArray fresh = QByteArray::fromStdString(json::serialize(json::object{{"success", true}, {"data", kisiler(3, 7)}}));
        QTest::newRow("new records") << 200 << fresh << "7,8,9" << false;
        QTest::newRow("304") << 304 << QByteArray() << "5" << true;
        QTest::newRow("not_modified in data") << 200 << QByteArray(R"({"success":true,"data":{"not_modified":true}})") << "5" << true;
    }
    void answersReachTheCache()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, ids);
        QFETCH(bool, sameText);
        const QString key = QStringLiteral("ornek_1");
        const FetchInstant t0 = FetchTime::now() - std::chrono::hours(2);
        const struct ClockBack {
            ~ClockBack() { FetchTime::_nowForTests = nullptr; }
        } clockBack;
        FetchTime::_nowForTests = [t0] { return t0; };
        QVERIFY(CacheService::write(key, kisiler(1, 5), QStringLiteral("S1")));
        const std::string before = CacheService::readText(key).value().text;
        FetchTime::_nowForTests = [t0] { return t0 + std::chrono::seconds(90); };
        fake().on("GET", kListe, FakeBackend::Reply::json(status, body));
        auto c = yeni();
        c->cacheKey = key;
        c->ttl = std::chrono::seconds(60);
        QVERIFY(QCoro::waitFor(c->yukle(false)));
        QCOMPARE(fake().requests(kListe).size(), 1);
        QTEST(adlar(c->kisiler), "ids");
        const std::optional<CachedText> after = CacheService::readText(key);
        QVERIFY(after);
        QCOMPARE(after->text == before, sameText);
        const std::optional<CacheEntry> entry = CacheService::parseEntry(*after);
        QStringList stored;
        for (const auto &item : entry->v.as_array())
            stored << QString::number(item.at("id").as_int64());
        QTEST(stored.join(QLatin1Char(',')), "ids");
        QCOMPARE(entry->fa, t0 + std::chrono::seconds(90));
        c->close();
    }

    void largeAnswersConvertOffTheGuiThread_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("worker");
        QTest::newRow("small") << 10 << false;
        QTest::newRow("large") << 3000 << true;
    }
    void largeAnswersConvertOffTheGuiThread()
    {
        QFETCH(int, records);
        QFETCH(bool, worker);
        fake().on("GET", kListe, FakeBackend::Reply::ok(kisiler(records)));
        auto c = yeni();
        QVERIFY(QCoro::waitFor(c->yukle(false)));
        QCOMPARE(untracked([&] { return c->kisiler.value().size(); }), records);
        QVERIFY(c->decodeThread);
        QCOMPARE(*c->decodeThread != QThread::currentThreadId(), worker);
        c->close();
    }

    void largeCachedEntriesReadOffTheGuiThread_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<bool>("worker");
        QTest::newRow("small") << 10 << 3 << false;
        // Too few records to send the conversion away, but too much text to parse here.
        QTest::newRow("few records, much text") << 100 << 600 << true;
        QTest::newRow("many records") << 3000 << 3 << true;
    }
    void largeCachedEntriesReadOffTheGuiThread()
    {
        QFETCH(int, records);
        QFETCH(int, nameLength);
        QFETCH(bool, worker);
        json::array list = kisiler(records);
        for (auto &item : list)
            item.as_object()["ad"] = std::string(std::size_t(nameLength), 'a');
        QVERIFY(CacheService::write(QStringLiteral("ornek_buyuk"), list));
        auto c = yeni();
        c->cacheKey = QStringLiteral("ornek_buyuk");
        QVERIFY(QCoro::waitFor(c->yukle(false)));
        // A fresh entry: shown from the cache alone, parsed and converted where its size says.
        QCOMPARE(fake().requests(kListe).size(), 0);
        QCOMPARE(untracked([&] { return c->kisiler.value().size(); }), records);
        QCOMPARE(untracked([&] { return c->kisiler.value().last().id(); }), records);
        QVERIFY(c->decodeThread);
        QCOMPARE(*c->decodeThread != QThread::currentThreadId(), worker);
        c->close();
    }

    // A page opened over a stale cached entry shows its rows before the backend's answer, then
    // the answer's. A large entry is read off the GUI thread: the region stays blank meanwhile
    // instead of flashing the skeleton before the rows; an entry that no longer converts shows
    // the skeleton until the answer, and so does a read that takes long, after a while.
    void cachedRowsShowBeforeTheAnswer_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<bool>("slow");
        QTest::addColumn<QStringList>("shown");   // what the region put up, in order
        QTest::newRow("small entry") << 10 << true << false << QStringList{"loadContent", "loadContent"};
        QTest::newRow("large entry") << 3000 << true << false
                                     << QStringList{"loadWaiting", "loadContent", "loadContent"};
        QTest::newRow("large entry, no longer converts") << 3000 << false << false
                                                         << QStringList{"loadWaiting", "loadSkeleton", "loadContent"};
        QTest::newRow("large entry, slow to read") << 3000 << true << true
                                                   << QStringList{"loadWaiting", "loadSkeleton", "loadContent", "loadContent"};
    }
    void cachedRowsShowBeforeTheAnswer()
    {
        QFETCH(int, records);
        QFETCH(bool, converts);
        QFETCH(bool, slow);
        QFETCH(QStringList, shown);
        json::array cached = kisiler(records);
        if (!converts)
            cached.back().as_object()["id"] = "yok";
        QVERIFY(CacheService::write(QStringLiteral("ornek_1"), cached));
        fake().on("GET", kListe, FakeBackend::Reply::ok(kisiler(2, 7)).delayed(300));
        const auto gate = std::make_shared<QSemaphore>();
        // The skeleton's wait is long where the read is not meant to be slow: a loaded machine
        // must not turn a quick read into a slow one.
        const int waitBefore = std::exchange(LoadRegion::cacheWaitMs(), slow ? 100 : 60000);
        const struct Open {
            std::shared_ptr<QSemaphore> gate;
            int wait;
            ~Open()
            {
                gate->release(1);   // a failed check never leaves the worker waiting
                LoadRegion::cacheWaitMs() = wait;
            }
        } open{gate, waitBefore};

        Shell shell;
        shell.open(AppRoutes::roleSelection);
        // What the region puts up, in order (the first while it is made, the rest as it changes).
        struct Recorder : QObject {
            QStringList names;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::ChildAdded) {
                    QObject *child = static_cast<QChildEvent *>(e)->child();
                    if (child->isWidgetType())
                        names << child->objectName();
                }
                return false;
            }
        } recorder;
        QPointer<QWidget> page;
        PushOptions options;
        options.binding = [] { Di::put(std::make_shared<OrnekController>()); };
        auto navigation = shell.navigator->to([&]() -> QWidget * {
            auto c = Di::findShared<OrnekController>();
            c->cacheKey = QStringLiteral("ornek_1");
            c->ttl = std::chrono::milliseconds(-1);   // stale: the backend is asked too
            if (slow)
                c->gate = gate;
            // The load starts as the page is built, as a controller's onInit starts it.
            c->sinifSec(1);
            auto *w = new QWidget;
            auto *layout = new QVBoxLayout(w);
            auto *region = LoadRegion::of<QList<AnketKatilimci>>(w, c->kisiler, [](const QList<AnketKatilimci> &list) {
                return new QLabel(QString::number(list.size()) + QStringLiteral(" kişi"));
            });
            recorder.names << region->content()->objectName();
            region->installEventFilter(&recorder);
            layout->addWidget(region);
            page = w;
            return w;
        }, QStringLiteral("/ornek"), options);
        Q_UNUSED(navigation)
        QVERIFY(page);
        if (slow) {
            QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadSkeleton"));
            gate->release(1);
        }
        if (converts)
            QTRY_VERIFY(showsText(page, QString::number(records) + QStringLiteral(" kişi")));
        QTRY_VERIFY(showsText(page, QStringLiteral("2 kişi")));
        // A read that ended before the region was made leaves out the blank it would have shown.
        if (recorder.names.value(0) != QLatin1String("loadWaiting") && !slow)
            shown.removeAll(QStringLiteral("loadWaiting"));
        QCOMPARE(recorder.names.join(QLatin1Char(',')), shown.join(QLatin1Char(',')));
        QCOMPARE(fake().requests(kListe).size(), 1);
        QVERIFY(shell.navigator->back());
        finishPending();
    }

    void largeUnreadableAnswerIsAnErrorToo()
    {
        json::array list = kisiler(1000);
        list.push_back(json::object{{"id", "yok"}});
        fake().on("GET", kListe, FakeBackend::Reply::ok(list));
        auto c = yeni();
        QVERIFY(!QCoro::waitFor(c->yukle(false)));
        QCOMPARE(phaseOf(c->kisiler), LoadPhase::error);
        QVERIFY(logged(QStringLiteral("load failed")));
        c->close();
    }

    // Whatever throws, a load run detached ends in the error (never loading for good), and the
    // retry that no longer throws shows the list.
    void aThrowEndsTheLoad_data()
    {
        QTest::addColumn<Atan>("nerede");
        QTest::addColumn<int>("records");
        QTest::newRow("decode") << Atan::decode << 2;
        QTest::newRow("decode, not a std::exception") << Atan::decodeOther << 2;
        QTest::newRow("decode on a worker") << Atan::decode << 300;
        QTest::newRow("request") << Atan::fetch << 2;
        QTest::newRow("the state's emptiness test") << Atan::emptyTest << 2;
    }
    void aThrowEndsTheLoad()
    {
        QFETCH(Atan, nerede);
        QFETCH(int, records);
        fake().on("GET", kListe, FakeBackend::Reply::ok(kisiler(records)));
        auto c = std::make_shared<AtanController>();
        c->nerede = nerede;
        c->initialize();
        c->spawn(c->reload());
        QTRY_COMPARE(c->kisiler.peekPhase(), LoadPhase::error);
        QCOMPARE(untracked([&] { return c->kisiler.error(); }), QStringLiteral("Liste yüklenemedi"));
        QVERIFY(logged(QStringLiteral("load failed")));

        c->atsin = false;
        c->spawn(c->reload());
        QTRY_COMPARE(c->kisiler.peekPhase(), LoadPhase::data);
        QCOMPARE(untracked([&] { return c->kisiler.value().size(); }), qsizetype(records));
        c->close();
    }

    void refreshMembershipEndsWithTheController()
    {
        fake().on("GET", kListe, FakeBackend::Reply::ok(kisiler(1)));
        auto eski = yeni();
        eski->katil(OrnekSayfa::liste);
        QCOMPARE(RefreshRegistry::sayfa(OrnekSayfa::liste), static_cast<GorunurdeTazelenir *>(eski.get()));
        QCoro::waitFor(RefreshRegistry::zorlaTazele(OrnekSayfa::liste));
        QCOMPARE(fake().requests(kListe).size(), 1);
        // A newer page takes the key; the older one's close leaves it there.
        auto yeniSayfa = yeni();
        yeniSayfa->katil(OrnekSayfa::liste);
        eski->close();
        QCOMPARE(RefreshRegistry::sayfa(OrnekSayfa::liste), static_cast<GorunurdeTazelenir *>(yeniSayfa.get()));
        yeniSayfa.reset();   // destroyed without close: membership ends all the same
        QCOMPARE(RefreshRegistry::sayfa(OrnekSayfa::liste), nullptr);
        QCoro::waitFor(RefreshRegistry::zorlaTazele(OrnekSayfa::liste));
        QCOMPARE(fake().requests(kListe).size(), 1);
    }

    void secondSaveWhileOneRunsDoesNothing()
    {
        fake().on("POST", kKaydet, FakeBackend::Reply::ok().delayed(150));
        auto c = yeni();
        QPushButton button(QStringLiteral("Kaydet"));
        bindBusy(&button, c->kaydetme);
        auto ilk = c->kaydet(QStringLiteral("a"));
        QVERIFY(c->kaydetme.peekBusy());
        QVERIFY(!button.isEnabled());
        QVERIFY(!QCoro::waitFor(c->kaydet(QStringLiteral("b"))));
        QVERIFY(QCoro::waitFor(std::move(ilk)));
        QVERIFY(!c->kaydetme.peekBusy());
        QVERIFY(button.isEnabled());
        QCOMPARE(fake().requests(kKaydet).size(), 1);
        QCOMPARE(fake().requests(kKaydet).first().jsonObject(), (json::object{{"not", "a"}}));
        // A save that failed frees the action for the next attempt.
        fake().on("POST", kKaydet, FakeBackend::Reply::fail(QStringLiteral("Hata"), 500));
        QVERIFY(!QCoro::waitFor(c->kaydet(QStringLiteral("c"))));
        QVERIFY(!c->kaydetme.peekBusy());
        c->close();
    }

    // A press that reaches a running write through another way is refused out loud.
    void aRefusedPressSaysSo()
    {
        Shell shell;
        SaveAction tek;
        SaveActions<int> satirlar;
        auto running = tek.begin();
        auto satir = satirlar.begin(1);
        QVERIFY(!tek.begin(QStringLiteral("Kayıt sürüyor")));
        QVERIFY(!satirlar.begin(1, QStringLiteral("Satır kaydediliyor")));
        QVERIFY(satirlar.begin(2, QStringLiteral("Satır kaydediliyor")));
        QTRY_VERIFY(PageFixture::toastShows(QStringLiteral("Kayıt sürüyor")));
        QTRY_VERIFY(PageFixture::toastShows(QStringLiteral("Satır kaydediliyor")));
    }

    void regionShowsTheState_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("records") << QByteArray("ok") << "loadContent";
        QTest::newRow("none") << QByteArray("empty") << "loadEmpty";
        QTest::newRow("failed") << QByteArray("fail") << "loadError";
        QTest::newRow("unreadable") << QByteArray("bad") << "loadError";
    }
    void regionShowsTheState()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        if (answer == "ok")
            fake().on("GET", kListe, FakeBackend::Reply::ok(kisiler(2)).delayed(100));
        else if (answer == "empty")
            fake().on("GET", kListe, FakeBackend::Reply::ok(json::array{}).delayed(100));
        else if (answer == "fail")
            fake().on("GET", kListe, FakeBackend::Reply::fail(QStringLiteral("Bağlantı yok"), 500).delayed(100));
        else
            fake().on("GET", kListe, FakeBackend::Reply::ok(json::array{1, 2}).delayed(100));
        auto c = yeni();
        QWidget page;
        page.resize(400, 500);
        auto *layout = new QVBoxLayout(&page);
        LoadViews views;
        views.retry = [c] { c->retry(); };
        views.emptyTitle = QStringLiteral("Listede kimse yok");
        auto *region = LoadRegion::of<QList<AnketKatilimci>>(&page, c->kisiler, [](const QList<AnketKatilimci> &list) {
            auto *w = new QLabel(QString::number(list.size()) + QStringLiteral(" kişi"));
            w->setTextFormat(Qt::PlainText);
            return w;
        }, views);
        layout->addWidget(region);
        page.show();
        c->sinifSec(1);
        settle();
        QCOMPARE(loadPhaseOf(&page), QStringLiteral("loadSkeleton"));
        QTRY_COMPARE(loadPhaseOf(&page), shown);
        if (shown == QLatin1String("loadContent"))
            QVERIFY(showsText(&page, QStringLiteral("2 kişi")));
        if (shown == QLatin1String("loadEmpty"))
            QVERIFY(showsText(&page, QStringLiteral("Listede kimse yok")));
        if (shown != QLatin1String("loadError")) {
            c->close();
            return;
        }
        QVERIFY(showsText(&page, answer == "fail" ? QStringLiteral("Bağlantı yok") : QStringLiteral("Liste yüklenemedi")));
        // Retry: the skeleton, then the records.
        fake().on("GET", kListe, FakeBackend::Reply::ok(kisiler(3)).delayed(100));
        QVERIFY(click(&page, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(&page), QStringLiteral("loadSkeleton"));
        QTRY_COMPARE(loadPhaseOf(&page), QStringLiteral("loadContent"));
        QVERIFY(showsText(&page, QStringLiteral("3 kişi")));
        c->close();
    }

    // The banner of reads the first screen does not draw: shown only for a failed first load,
    // with what failed; "Tekrar dene" reloads just the failed reads, each by its own retry and
    // the banner's once for those without one.
    void bannerFollowsItsReads_data()
    {
        QTest::addColumn<QString>("first");     // loading | data | empty | error | stale
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("shown");     // the banner's text; empty: hidden
        QTest::addColumn<int>("ownRetries");    // of the first read
        QTest::addColumn<int>("bannerRetries");
        QTest::newRow("loading") << "loading" << "loading" << true << "" << 0 << 0;
        QTest::newRow("content") << "data" << "empty" << true << "" << 0 << 0;
        QTest::newRow("a failed refresh over content") << "stale" << "data" << true << "" << 0 << 0;
        QTest::newRow("first failed") << "error" << "data" << true << "Sınıflar yüklenemedi: Bağlantı yok" << 1 << 0;
        QTest::newRow("second failed") << "data" << "error" << true << "Bültenler yüklenemedi" << 0 << 1;
        QTest::newRow("both failed") << "error" << "error" << true << "Sınıflar yüklenemedi: Bağlantı yok\nBültenler yüklenemedi" << 1 << 1;
        QTest::newRow("the tab that draws them shown") << "error" << "error" << false << "" << 0 << 0;
    }
    void bannerFollowsItsReads()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, active);
        QFETCH(QString, shown);
        QFETCH(int, ownRetries);
        QFETCH(int, bannerRetries);
        const auto put = [](LoadState<QList<int>> &state, const QString &how, const QString &message) {
            if (how == QLatin1String("data") || how == QLatin1String("stale")) state.setValue({1});
            if (how == QLatin1String("empty")) state.setValue({});
            if (how == QLatin1String("error") || how == QLatin1String("stale")) state.setError(message);
        };
        LoadState<QList<int>> siniflar;
        LoadState<QList<int>> bultenler;
        int own = 0;
        int banner = 0;
        Rx<bool> etkin{active};
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        QWidget *notice = LoadNotice::banner(&page,
                                             {{siniflar, QStringLiteral("Sınıflar yüklenemedi"), [&own] { ++own; }},
                                              {bultenler, QStringLiteral("Bültenler yüklenemedi")}},
                                             {.retry = [&banner] { ++banner; }, .active = [&etkin] { return etkin(); }});
        layout->addWidget(notice);
        page.show();
        put(siniflar, first, QStringLiteral("Bağlantı yok"));
        put(bultenler, second, QStringLiteral("Bültenler yüklenemedi"));
        settle();
        QTRY_COMPARE(notice->isVisible(), !shown.isEmpty());
        if (shown.isEmpty())
            return;
        auto *text = notice->findChild<AppText *>();
        QVERIFY(text);
        QCOMPARE(text->text(), shown);
        QVERIFY(click(notice, QStringLiteral("Tekrar dene")));
        QCOMPARE(own, ownRetries);
        QCOMPARE(banner, bannerRetries);
        // Loading again: the banner goes.
        siniflar.setLoading();
        bultenler.setLoading();
        QTRY_VERIFY(!notice->isVisible());
    }

    void reloadKeepsTheContent()
    {
        fake().on("GET", kListe, FakeBackend::Reply::ok(kisiler(2)));
        auto c = yeni();
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        int builds = 0;
        auto *region = LoadRegion::of<QList<AnketKatilimci>>(&page, c->kisiler, [&builds](const QList<AnketKatilimci> &) {
            ++builds;
            return new QLabel(QStringLiteral("liste"));
        });
        layout->addWidget(region);
        page.show();
        QVERIFY(QCoro::waitFor(c->yukle(false)));
        QTRY_COMPARE(loadPhaseOf(&page), QStringLiteral("loadContent"));
        QWidget *content = region->content();
        // A refresh that runs and then fails keeps the list on screen.
        fake().on("GET", kListe, FakeBackend::Reply::fail(QStringLiteral("Yok"), 500).delayed(100));
        c->sinifSec(1);
        settle();
        QCOMPARE(region->content(), content);
        QTest::qWait(200);
        settle();
        QCOMPARE(region->content(), content);
        QCOMPARE(builds, 1);
        QCOMPARE(untracked([&] { return c->kisiler.error(); }), QStringLiteral("Yok"));
        c->close();
    }

    // A page built again while a reload runs over an empty answer (a day revisited that had no
    // report) shows the empty state: its content is never built for a value with nothing in it.
    void aReloadOverAnEmptyValueStaysEmpty()
    {
        fake().on("GET", kListe, FakeBackend::Reply::ok(json::array{}));
        auto c = yeni();
        QVERIFY(QCoro::waitFor(c->yukle(false)));
        QCOMPARE(phaseOf(c->kisiler), LoadPhase::empty);
        fake().on("GET", kListe, FakeBackend::Reply::ok(json::array{}).delayed(200));
        c->sinifSec(2);
        settle();
        QCOMPARE(phaseOf(c->kisiler), LoadPhase::loading);
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        int builds = 0;
        layout->addWidget(LoadRegion::of<QList<AnketKatilimci>>(&page, c->kisiler, [&builds](const QList<AnketKatilimci> &) {
            ++builds;
            return new QLabel(QStringLiteral("liste"));
        }, {.emptyTitle = QStringLiteral("Listede kimse yok")}));
        page.show();
        QCOMPARE(loadPhaseOf(&page), QStringLiteral("loadEmpty"));
        QTRY_COMPARE(phaseOf(c->kisiler), LoadPhase::empty);
        QCOMPARE(loadPhaseOf(&page), QStringLiteral("loadEmpty"));
        QVERIFY(showsText(&page, QStringLiteral("Listede kimse yok")));
        QCOMPARE(builds, 0);
        c->close();
    }

    // The navigator closes a page's controllers when the page leaves the stack, before the
    // widget's deferred deletion; the view's shared hold keeps the closed controller valid for
    // anything the widget still has queued.
    void poppedPageClosesItsControllerFirst()
    {
        fake().on("GET", kListe, FakeBackend::Reply::ok(kisiler(1)).delayed(200));
        Shell shell;
        shell.open(AppRoutes::roleSelection);
        std::weak_ptr<OrnekController> weak;
        QPointer<QWidget> pageWidget;
        QPointer<QPushButton> button;
        PushOptions options;
        options.binding = [] { Di::put(std::make_shared<OrnekController>()); };
        auto navigation = shell.navigator->to([&]() -> QWidget * {
            auto *w = new QWidget;
            // The view's shared hold, as the splash view keeps its controller.
            auto c = Di::findShared<OrnekController>();
            weak = c;
            auto *b = new QPushButton(QStringLiteral("Yenile"), w);
            QObject::connect(b, &QPushButton::clicked, w, [c] { c->sinifSec(3); });
            button = b;
            pageWidget = w;
            return w;
        }, QStringLiteral("/ornek"), options);
        Q_UNUSED(navigation)
        shell.settle();
        auto c = weak.lock();
        QVERIFY(c);
        QVERIFY(!c->isClosed());
        c->sinifSec(1);
        QVERIFY(fake().waitForRequest(kListe));
        c.reset();
        // A click queued just before the page leaves.
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        QVERIFY(shell.navigator->back());
        QVERIFY(pageWidget);                       // deleted later, from the event loop
        QVERIFY(!weak.expired());                  // the view still holds it ...
        QVERIFY(weak.lock()->isClosed());          // ... closed already
        finishPending();
        QVERIFY(!pageWidget);
        QTest::qWait(300);
        // The queued click and the late answer found a closed controller and changed nothing.
        QTRY_VERIFY(weak.expired());
        QCOMPARE(fake().requests(kListe).size(), 1);
    }
};

QTEST_MAIN(tst_PageKit)
#include "tst_page_kit.moc"
