// A child's page for the management against the fake backend: the id from the route's
// arguments, the figures as sent (numbers, text, missing), payment amounts written the Turkish
// way, the tabs, a failed summary and failed notes with their retries, and the parents' message
// shortcut that stays inactive while its action runs.
#include "support/page_fixture.h"

#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/kres/controllers/kres_cocuk_detay_controller.h"
#include "app/modules/kres/views/kres_cocuk_detay_view.h"
#include "app/routes/kres/kres_routes.h"

#include <QCoroTimer>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kOzet = QStringLiteral("kres/cocuk/ozet");
const QString kGozlem = QStringLiteral("gozlem/list");

// A full summary without the "ozet" figures, so the page has to work them out: one "geldi" in two
// attendance entries gives 50 percent, and one overdue payment beside a paid one gives 1 pending.
// The amounts differ in kind on purpose of the checks, one text and one number. The empty "kronik"
// and "portfolyo" test what the page does with nothing to show. Changing an entry here changes the
// expected values in several tests.
json::object ozetVerisi()
{
    return json::object{
        {"cocuk", json::object{{"ad", "Ada"}, {"soyad", "Demir"}, {"sinif_ad", "Papatyalar"}, {"dogum_tarihi", "2022-03-14"},
                               {"kan_grubu", "A Rh+"}, {"alerjiler", "Yer fıstığı"}, {"kronik", ""}, {"acil_kisi", "Murat Demir"}}},
        {"saglik", json::array{json::object{{"baslik", "Aşı"}, {"tarih", "2026-10-01"}}}},
        {"portfolyo", json::array{}},
        {"devamsizlik", json::array{json::object{{"tarih", "2026-12-01"}, {"durum", "geldi"}},
                                    json::object{{"tarih", "2026-12-02"}, {"durum", "hasta"}}}},
        {"odemeler", json::array{json::object{{"plan_adi", "Aralık Aidatı"}, {"tutar", "1.500,00"}, {"durum", "gecikti"}},
                                 json::object{{"plan_adi", "Kasım Aidatı"}, {"tutar", 6750}, {"durum", "odendi"}}}},
        {"veliler", json::array{json::object{{"ad", "Murat"}, {"soyad", "Demir"}, {"yakinlik", "Baba"}, {"telefon", "5550000003"}}}},
    };
}
} // namespace

// The page loads from two endpoints, the summary first and the observation notes after it, and
// each can fail and be retried separately. Tests prepare the replies, call openWith() to sign in
// and open the route, and then wait with QTRY for the load phase or a tile. The two data-driven
// parsing tests, idOfArguments() and figures(), call the static functions directly and send no
// request.
class tst_KresCocukDetay : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    // Null until the route has been opened; the helpers below use the result unchecked, so they
    // belong after openWith().
    KresCocukDetayView *page() const { return m_app->window->findChild<KresCocukDetayView *>(); }
    // A missing or hidden tile reads as an empty string, which lets QTRY_COMPARE keep polling
    // until the figure appears.
    QString tile(const char *name) const
    {
        auto *t = page()->findChild<AppStatCard *>(QString::fromUtf8(name));
        return t && t->isVisibleTo(page()) ? t->value() : QString();
    }
    // Reads the rows from the model, so rows scrolled out of view are included. Each becomes
    // "display text | accessible description", which ties the checks to what a screen reader is
    // given as well. An unknown list name gives an empty list.
    QStringList rowsOf(const QString &listName) const
    {
        QStringList out;
        for (auto *l : page()->findChildren<AppListView *>()) {
            if (l->accessibleName() != listName) continue;
            for (int i = 0; i < l->rowCount(); ++i)
                out << l->model()->index(i, 0).data(Qt::DisplayRole).toString() + QStringLiteral(" | ")
                           + l->model()->index(i, 0).data(Qt::AccessibleDescriptionRole).toString();
        }
        return out;
    }
    // Clicks the filter chip with this accessible name. With no such chip nothing is clicked, and
    // the check that follows in the test has to notice it.
    void tab(const char *name)
    {
        for (auto *chip : page()->findChildren<AppFilterChip *>())
            if (chip->accessibleName() == QString::fromUtf8(name)) chip->click();
        m_app->settle();
    }
    // Whatever is passed as args reaches the page as the route's arguments, so tests can hand over
    // a map, a number or text.
    void openWith(const QVariant &args)
    {
        QVERIFY(m_app->openAs(QStringLiteral("kres"), AppRoutes::kresCocukDetay, args));
        QTRY_VERIFY(page());
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init()
    {
        reset();
        // The message action is static and outlives any window, so it is cleared before the window
        // is built, and cleanup() clears it again.
        KresCocukDetayView::setVeliyeMesaj({});
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        m_app.reset();
        // The action set by a test refers to that test's local variables, so it must not remain
        // once the test has returned. The window goes first, so no button is left to call it.
        KresCocukDetayView::setVeliyeMesaj({});
        finishPending();
    }

    // An id of 0 means "no child". Text is trimmed, so " 5 " gives 5, but a fraction is refused
    // and not rounded: 2.5 gives 0, not 2. In a map just "cocuk_id" counts, so {"id": 3} gives 0
    // too.
    void idOfArguments_data()
    {
        QTest::addColumn<QVariant>("args");
        QTest::addColumn<qint64>("id");
        QTest::newRow("map with a number") << QVariant(QVariantMap{{"cocuk_id", 12}}) << qint64(12);
        QTest::newRow("map with text") << QVariant(QVariantMap{{"cocuk_id", "12"}}) << qint64(12);
        QTest::newRow("number") << QVariant(7) << qint64(7);
        QTest::newRow("text") << QVariant(QStringLiteral(" 5 ")) << qint64(5);
        QTest::newRow("map without id") << QVariant(QVariantMap{{"id", 3}}) << qint64(0);
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << qint64(0);
        QTest::newRow("fraction") << QVariant(2.5) << qint64(0);
        QTest::newRow("nothing") << QVariant() << qint64(0);
    }
    void idOfArguments()
    {
        QFETCH(QVariant, args);
        QTEST(KresCocukDetayView::idOfArguments(args), "id");
    }

    void figures_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<double>("devam");
        QTest::addColumn<qint64>("bekleyen");
        // Figures the server sends are used as they are, except that the pending count is cut to a
        // whole number: 2.7 becomes 2.
        QTest::newRow("figures sent") << QByteArray(R"({"ozet":{"devam_yuzdesi":92.4,"bekleyen_odeme":2.7}})") << 92.4 << qint64(2);
        // Without "ozet" both figures come from the lists. Three of the four payments are not
        // "odendi" but the expected count is 2, so a status other than paid is not enough to be
        // pending.
        QTest::newRow("computed from entries")
            << QByteArray(R"({"devamsizlik":[{"durum":"geldi"},{"durum":"gec_geldi"},{"durum":"gelmedi"},{"durum":"izinli"}],
                             "odemeler":[{"durum":"odendi"},{"durum":"kismi"},{"durum":"gecikti"},{"durum":"bekliyor"}]})")
            << 50.0 << qint64(2);
        // The two figures treat text differently. "85" is not taken as a percentage, and the
        // entries decide: one "geldi" out of two gives 50, the entry without a status counting in
        // the total. The pending count "3" in the next row is read.
        QTest::newRow("percentage as text is computed") << QByteArray(R"({"ozet":{"devam_yuzdesi":"85"},"devamsizlik":[{"durum":"geldi"},{}]})") << 50.0 << qint64(0);
        QTest::newRow("pending count as text is read") << QByteArray(R"({"ozet":{"bekleyen_odeme":"3"}})") << 0.0 << qint64(3);
        QTest::newRow("nothing in it") << QByteArray("{}") << 0.0 << qint64(0);
        // An array or a string where another kind is expected is ignored instead of failing the
        // parse. Of the four payments, the number, the text and the null status add nothing, which
        // leaves the overdue one.
        QTest::newRow("parts of the wrong kind are passed over")
            << QByteArray(R"({"ozet":[],"devamsizlik":"yok","odemeler":[1,"x",{"durum":"gecikti"},{"durum":null}]})") << 0.0 << qint64(1);
    }
    void figures()
    {
        QFETCH(QByteArray, data);
        const CocukOzeti o = CocukOzeti::fromJson(json::parse(std::string(data.constData(), size_t(data.size()))));
        QFETCH(double, devam);
        // qFuzzyCompare() compares relative to the size of its operands and is no use near zero,
        // where several rows lie. Adding 1 to both sides turns 0 against 0 into 1 against 1.
        QVERIFY(qFuzzyCompare(o.devamYuzdesi() + 1, devam + 1));
        QTEST(o.bekleyenOdemeSayisi(), "bekleyen");
    }

    void pageShowsTheSummary()
    {
        fake().on("GET", kOzet, R::ok(ozetVerisi()));
        fake().on("GET", kGozlem, R::ok(json::object{{"kayitlar", json::array{json::object{
                                                          {"id", 1}, {"tarih", "2026-12-12 10:00:00"}, {"kategori", "sosyal"},
                                                          {"not", "Arkadaşını oyuna davet etti."}, {"yazan_ad", "Elif"}, {"yazan_soyad", "Kaya"}}}}}));
        openWith(QVariantMap{{"cocuk_id", "1"}});
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
        const auto sent = requests(kOzet);
        QCOMPARE(sent.size(), 1);
        // The text "1" from the arguments goes out as the child's id, and the page adds the
        // nursery's id, which the arguments don't contain.
        QVERIFY(sent.first().queryItems.contains(qMakePair(QStringLiteral("cocuk_id"), QStringLiteral("1"))));
        QVERIFY(sent.first().queryItems.contains(qMakePair(QStringLiteral("kres_id"), QStringLiteral("1"))));
        QVERIFY(showsText(page(), QStringLiteral("Ada Demir")));
        QCOMPARE(tile("detayDevam"), QStringLiteral("%50"));
        QCOMPARE(tile("detayBekleyenAidat"), QStringLiteral("1"));
        QCOMPARE(tile("detaySaglikSayisi"), QStringLiteral("1"));
        QVERIFY(showsText(page(), QStringLiteral("Alerji: Yer fıstığı")));
        // The empty "kronik" value must drop its whole line, label included.
        QVERIFY(!showsText(page(), QStringLiteral("Kronik:")));
        tab("Ödemeler");
        const QStringList odemeler = rowsOf(QStringLiteral("Ödemeler"));
        QCOMPARE(odemeler.size(), 2);
        // The sign follows the status: the overdue payment gets a minus and the paid one a plus.
        // The text amount keeps its value, and the number 6750 is written with a dot for thousands
        // and a comma before two decimals.
        QVERIFY2(odemeler[0].contains(QStringLiteral("-1.500,00")), qPrintable(odemeler[0]));
        QVERIFY2(odemeler[1].contains(QStringLiteral("+6.750,00")), qPrintable(odemeler[1]));
        tab("Devamsızlık");
        // A known status gets its label, "geldi" becoming "Geldi". "hasta" appears just as it was
        // sent, so an unfamiliar status is still visible.
        QCOMPARE(rowsOf(QStringLiteral("Devamsızlık kayıtları")),
                 (QStringList{"2026-12-01 | Geldi", "2026-12-02 | hasta"}));
        tab("Portfolyo");
        QVERIFY(showsText(page(), QStringLiteral("Portfolyo boş")));
        tab("Gözlem");
        // The notes come from their own request and may arrive after the summary, so this list is
        // waited for. The key "sosyal" must show as its full category name.
        QTRY_COMPARE(rowsOf(QStringLiteral("Gözlem notları")).size(), 1);
        QVERIFY(rowsOf(QStringLiteral("Gözlem notları")).first().startsWith(QStringLiteral("Sosyal-Duygusal | 2026-12-12")));
    }

    void narrowWindowShowsEveryTileWhole()
    {
        // The old window is destroyed before the new one is made. A plain assignment would build
        // the second while the first still existed.
        m_app.reset();
        m_app = std::make_unique<AppWindow>(QSize(390, 844));
        fake().on("GET", kOzet, R::ok(ozetVerisi()));
        openWith(1);
        QTRY_COMPARE(tile("detaySaglikSayisi"), QStringLiteral("1"));
        m_app->settle(200);
        // The layout is measured once the notes request has gone out too, because its outcome can
        // add content to the page.
        QTRY_COMPARE(requests(kGozlem).size(), 1);
        shot(m_app->window.get(), QStringLiteral("kres_cocuk_detay_dar"));
        for (auto *t : page()->findChildren<AppStatCard *>()) {
            // A widget's geometry is in its parent's coordinates, so it is compared with the
            // parent's own rectangle. The height check below catches a tile that fits but is
            // squeezed smaller than its content needs.
            const QRect in = t->parentWidget()->rect();
            QVERIFY2(in.contains(t->geometry()), qPrintable(t->label()));
            QVERIFY(t->height() >= t->minimumSizeHint().height());
        }
    }

    // A refused summary and one without any data are errors with a retry, never a child of zeros.
    void failedSummaryIsAnErrorWithRetry_data()
    {
        QTest::addColumn<bool>("bos");
        QTest::newRow("refused") << false;
        QTest::newRow("no data") << true;
    }
    void failedSummaryIsAnErrorWithRetry()
    {
        QFETCH(bool, bos);
        // The "no data" case reports success with status 200 but has null as its data, and must be
        // treated like a refusal. The first request gets the bad answer and the retry gets the
        // full summary.
        fake().on("GET", kOzet, bos ? R::json(200, QByteArray(R"({"success":true,"data":null})")) : R::fail(QStringLiteral("Kayıt bulunamadı")))
            .times(1)
            .then(R::ok(ozetVerisi()));
        fake().on("GET", kGozlem, R::ok(json::object{{"kayitlar", json::array{}}}));
        openWith(4);
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadError"));
        // An empty summary parsed as valid would give an attendance of "%0", so that text must not
        // appear.
        QVERIFY(!showsText(page(), QStringLiteral("%0")));
        QVERIFY(click(page(), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(tile("detayDevam"), QStringLiteral("%50"));
        // The notes follow each summary load, the failed one too.
        QTRY_COMPARE(requests(kGozlem).size(), 2);
    }

    void noIdAsksNothing()
    {
        // The text "yok" is no number, so the id becomes 0 and the page stops before either
        // request. The short settle below gives a stray request time to show up before the counts
        // are checked.
        openWith(QStringLiteral("yok"));
        QTRY_VERIFY(showsText(page(), QStringLiteral("Çocuk bulunamadı")));
        m_app->settle(100);
        QVERIFY(requests(kOzet).isEmpty());
        QVERIFY(requests(kGozlem).isEmpty());
    }

    // Failed notes (an answer without them too, never "no notes") show over the first tab
    // and in their own, each with a retry.
    void failedNotesHaveTheirOwnRetry_data()
    {
        QTest::addColumn<bool>("bos");
        QTest::newRow("refused") << false;
        QTest::newRow("no data") << true;
    }
    void failedNotesHaveTheirOwnRetry()
    {
        QFETCH(bool, bos);
        fake().on("GET", kOzet, R::ok(ozetVerisi()));
        // The refusal carries no message, so the text on the page has to be its own. The second
        // answer holds an empty list, which is a valid result and leads to "no notes" instead of
        // an error.
        fake().on("GET", kGozlem, bos ? R::json(200, QByteArray(R"({"success":true,"data":null})")) : R::fail(QString()))
            .times(1)
            .then(R::ok(json::object{{"kayitlar", json::array{}}}));
        openWith(1);
        QTRY_COMPARE(requests(kGozlem).size(), 1);
        QWidget *notice = nullptr;
        // The summary loaded, so this retry button can belong just to the failed notes.
        QTRY_VERIFY((notice = byName(page(), QStringLiteral("Tekrar dene"))) != nullptr);
        QVERIFY(showsText(page(), QStringLiteral("Gözlemler yüklenemedi")));
        tab("Gözlem");
        QTRY_VERIFY(showsText(page(), QStringLiteral("Gözlemler yüklenemedi")));
        QVERIFY(click(page(), QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(showsText(page(), QStringLiteral("Bu çocuk için gözlem notu yok")));
    }

    void messageShortcutIsInactiveWhileItRuns()
    {
        fake().on("GET", kOzet, R::ok(ozetVerisi()));
        int cagri = 0;
        qint64 hangiCocuk = 0;
        openWith(3);
        // After the home's binding connected the real one.
        KresCocukDetayView::setVeliyeMesaj([&cagri, &hangiCocuk](QWidget *, qint64 id) -> QCoro::Task<> {
            ++cagri;
            hangiCocuk = id;
            co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        });
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
        tab("Veliler");
        QVERIFY(rowsOf(QStringLiteral("Veliler")).first().startsWith(QStringLiteral("Murat Demir | Baba")));
        auto *btn = qobject_cast<AppActionButton *>(byName(page(), QStringLiteral("Veliye Mesaj")));
        QVERIFY(btn);
        QVERIFY(click(page(), QStringLiteral("Veliye Mesaj")));
        // No waiting is needed here: the coroutine runs up to its first co_await within the click
        // itself, so the count has already risen.
        QCOMPARE(cagri, 1);
        QCOMPARE(hangiCocuk, 3);
        QVERIFY(btn->isBusy());
        // While it runs a second tap does nothing.
        click(page(), QStringLiteral("Veliye Mesaj"));
        QCOMPARE(cagri, 1);
        // The button must come back by itself when the action ends, and the next click proves that
        // it works again.
        QTRY_VERIFY(!btn->isBusy());
        QVERIFY(click(page(), QStringLiteral("Veliye Mesaj")));
        QCOMPARE(cagri, 2);
        QTRY_COMPARE(requests(kGozlem).size(), 1);
        // The running coroutine reaches its captures through the stored function, which cleanup()
        // clears, so the test does not return before it has ended.
        QTRY_VERIFY(!btn->isBusy());   // the second run ends with the test
    }
};

QTEST_MAIN(tst_KresCocukDetay)
#include "tst_kres_cocuk_detay.moc"
