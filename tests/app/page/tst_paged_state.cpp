// The paged state of the page kit against the fake backend: what a first page, a further page
// and a refresh make of the shown list, which answers are dropped (a further page of a replaced
// list, anything after a reset or a logout), and the ticket of the list shown.
#include "support/page_fixture.h"

#include "app/core/page/page_controller.h"
#include "app/core/page/paged_state.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/api_base.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

const QString kSayfa = QStringLiteral("ornek/sayfa");

// Items from `first` down, `n` of them.
json::object sayfa(int first, int n, bool hasMore)
{
    json::array a;
    for (int i = 0; i < n; ++i)
        a.push_back(first - i);
    return json::object{{"ogeler", std::move(a)}, {"has_more", hasMore}};
}

PageOf<int> oku(const json::value &data)
{
    const auto *o = data.if_object();
    const auto *ogeler = o ? o->if_contains("ogeler") : nullptr;
    if (!ogeler || !ogeler->is_array())
        throw ModelHatasi("ogeler", "not a list");
    PageOf<int> out;
    for (const auto &v : ogeler->get_array())
        out.items.append(int(v.to_number<int>()));
    const auto *daha = o->if_contains("has_more");
    out.hasMore = daha && daha->is_bool() && daha->get_bool();
    return out;
}

// A list page's controller as a page writes one.
class Liste : public PageController {
public:
    PagedState<int> ogeler;

    QCoro::Task<bool> ilk(bool zorla = false)
    {
        auto self = keepAlive();
        co_return co_await load(ogeler.first, kaynak(std::nullopt), zorla);
    }
    QCoro::Task<bool> sonraki()
    {
        if (!ogeler.canLoadMore())
            co_return false;
        auto self = keepAlive();
        co_return co_await load(ogeler.next, kaynak(ogeler.peekItems().last()));
    }

private:
    static LoadSource<PageOf<int>> kaynak(std::optional<int> once)
    {
        return {
            .fetch = [once]() -> QCoro::Task<ApiResponse> {
                json::object query;
                if (once)
                    query["once"] = *once;
                co_return co_await ApiBase::get(QStringLiteral("ornek/sayfa"), std::move(query));
            },
            .decode = &oku,
            .failMessage = QStringLiteral("Liste yüklenemedi"),
        };
    }
};

std::shared_ptr<Liste> yeni()
{
    auto c = std::make_shared<Liste>();
    c->initialize();
    return c;
}

} // namespace

class tst_PagedState : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        QVERIFY(signIn(QStringLiteral("veli")));
    }

    void firstPage_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<LoadPhase>("phase");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("more");
        QTest::newRow("items") << QByteArray(R"({"success":true,"data":{"ogeler":[3,2],"has_more":true}})")
                               << LoadPhase::data << 2 << true;
        QTest::newRow("none") << QByteArray(R"({"success":true,"data":{"ogeler":[],"has_more":false}})")
                              << LoadPhase::empty << 0 << false;
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Meşgul"})") << LoadPhase::error << 0 << false;
        QTest::newRow("unreadable") << QByteArray(R"({"success":true,"data":{"ogeler":7}})") << LoadPhase::error << 0
                                    << false;
    }
    void firstPage()
    {
        QFETCH(QByteArray, answer);
        QFETCH(LoadPhase, phase);
        QFETCH(int, items);
        QFETCH(bool, more);
        auto c = yeni();
        QCOMPARE(c->ogeler.phase(), LoadPhase::loading);
        fake().on("GET", kSayfa, R::json(200, answer));
        QCoro::waitFor(c->ilk());
        QCOMPARE(c->ogeler.phase(), phase);
        QCOMPARE(c->ogeler.peekItems().size(), items);
        QCOMPARE(c->ogeler.hasMore(), more);
        QCOMPARE(c->ogeler.error().isEmpty(), phase != LoadPhase::error);
        // A further page follows a list that was shown, and only while more follow.
        QCOMPARE(c->ogeler.canLoadMore(), more);
        if (!more) {
            QVERIFY(!QCoro::waitFor(c->sonraki()));
            QCOMPARE(requests(kSayfa).size(), 1);
        }
    }

    void furtherPages()
    {
        auto c = yeni();
        fake().on("GET", kSayfa, R::ok(sayfa(10, 3, true)));
        fake().on("GET", kSayfa + QStringLiteral("?once=8"), R::fail(QStringLiteral("Meşgul")).delayed(100)).times(1).then(
            R::ok(sayfa(7, 2, false)));
        QCoro::waitFor(c->ilk());
        // Once at a time: a second call while one runs asks nothing.
        QCoro::Task<bool> birinci = c->sonraki();
        QVERIFY(c->ogeler.loadingMore());
        QVERIFY(!c->ogeler.canLoadMore());
        QVERIFY(!QCoro::waitFor(c->sonraki()));
        QVERIFY(!QCoro::waitFor(std::move(birinci)));
        QCOMPARE(requests(kSayfa).size(), 2);
        // Refused: the list and hasMore stay, the error is the further page's own.
        QCOMPARE(c->ogeler.peekItems(), (QList<int>{10, 9, 8}));
        QVERIFY(c->ogeler.hasMore());
        QCOMPARE(c->ogeler.moreError(), QStringLiteral("Meşgul"));
        QCOMPARE(c->ogeler.phase(), LoadPhase::data);
        QVERIFY(c->ogeler.error().isEmpty());
        QVERIFY(c->ogeler.refreshError().isEmpty());
        // The retry asks for the same page and appends it.
        QVERIFY(QCoro::waitFor(c->sonraki()));
        QCOMPARE(c->ogeler.peekItems(), (QList<int>{10, 9, 8, 7, 6}));
        QVERIFY(!c->ogeler.hasMore());
        QVERIFY(c->ogeler.moreError().isEmpty());
        QVERIFY(!c->ogeler.canLoadMore());
    }

    // A refresh keeps the list on screen while it runs and after it failed; what it brings
    // replaces the list, pages after the first included.
    void refresh()
    {
        auto c = yeni();
        fake().on("GET", kSayfa, R::ok(sayfa(10, 3, true))).times(1).then(R::fail(QStringLiteral("Bağlantı yok")).delayed(100));
        fake().on("GET", kSayfa + QStringLiteral("?once=8"), R::ok(sayfa(7, 3, true)));
        QCoro::waitFor(c->ilk());
        QCoro::waitFor(c->sonraki());
        QCOMPARE(c->ogeler.peekItems().size(), 6);
        QCoro::Task<bool> yenileme = c->ilk(true);
        QVERIFY(c->ogeler.refreshing());
        QCOMPARE(c->ogeler.phase(), LoadPhase::data);
        QVERIFY(!QCoro::waitFor(std::move(yenileme)));
        QVERIFY(!c->ogeler.refreshing());
        QCOMPARE(c->ogeler.peekItems().size(), 6);
        QCOMPARE(c->ogeler.refreshError(), QStringLiteral("Bağlantı yok"));
        QVERIFY(c->ogeler.error().isEmpty());
        fake().on("GET", kSayfa, R::ok(sayfa(12, 2, false)));
        QVERIFY(QCoro::waitFor(c->ilk(true)));
        QCOMPARE(c->ogeler.peekItems(), (QList<int>{12, 11}));
        QVERIFY(c->ogeler.refreshError().isEmpty());
        QVERIFY(!c->ogeler.hasMore());
    }

    // A further page asked for a list that a newer first page (or a reset) replaced never lands.
    void replacedListDropsItsPage_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::newRow("new first page") << false;
        QTest::newRow("reset") << true;
    }
    void replacedListDropsItsPage()
    {
        QFETCH(bool, reset);
        auto c = yeni();
        fake().on("GET", kSayfa, R::ok(sayfa(10, 3, true))).times(1).then(R::ok(sayfa(20, 2, true)));
        fake().on("GET", kSayfa + QStringLiteral("?once=8"), R::ok(sayfa(7, 3, false)).delayed(200));
        QCoro::waitFor(c->ilk());
        const LoadTicket liste = c->ogeler.listTicket();
        QVERIFY(liste.current());
        QCoro::Task<bool> sonraki = c->sonraki();
        if (reset)
            c->ogeler.reset();
        else
            QCoro::waitFor(c->ilk(true));
        QVERIFY(!liste.current());
        QVERIFY(!QCoro::waitFor(std::move(sonraki)));
        QCOMPARE(c->ogeler.peekItems(), (reset ? QList<int>{} : QList<int>{20, 19}));
        QVERIFY(!c->ogeler.loadingMore());
        QCOMPARE(c->ogeler.phase(), reset ? LoadPhase::loading : LoadPhase::data);
        QCOMPARE(c->ogeler.canLoadMore(), !reset);
    }

    // Items changed in place are what every reader sees; the list ticket stays.
    void changesInPlace()
    {
        auto c = yeni();
        fake().on("GET", kSayfa, R::ok(sayfa(10, 3, true)));
        QCoro::waitFor(c->ilk());
        const LoadTicket liste = c->ogeler.listTicket();
        c->ogeler.replace(1, 90);
        c->ogeler.removeAt(0);
        c->ogeler.insert(2, 70);
        QCOMPARE(c->ogeler.peekItems(), (QList<int>{90, 8, 70}));
        QCOMPARE(c->ogeler.indexWhere([](int i) { return i == 8; }), 1);
        c->ogeler.setItems({});
        QCOMPARE(c->ogeler.phase(), LoadPhase::empty);
        QVERIFY(c->ogeler.hasMore());
        QVERIFY(liste.current());
    }

    // After a logout a page on its way lands nowhere.
    void nothingAfterLogout()
    {
        auto c = yeni();
        fake().on("GET", kSayfa, R::ok(sayfa(10, 3, true)));
        fake().on("GET", kSayfa + QStringLiteral("?once=8"), R::ok(sayfa(7, 3, false)).delayed(200));
        QCoro::waitFor(c->ilk());
        QCoro::Task<bool> sonraki = c->sonraki();
        ++ApiBase::logoutGeneration;
        QVERIFY(!QCoro::waitFor(std::move(sonraki)));
        QCOMPARE(c->ogeler.peekItems(), (QList<int>{10, 9, 8}));
    }
};

QTEST_MAIN(tst_PagedState)
#include "tst_paged_state.moc"
