// The candidate funnel page inside the nursery shell against the fake backend: the funnel
// figures, the stage chips and the debounced search, a failed list, the advance button, the
// form's body, and a stage code or a source the client does not know, kept as it came.
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/modules/kres/controllers/kres_aday_controller.h"
#include "app/modules/kres/views/yonetim/kres_aday_view.h"
#include "platform/overlay/dialog_host.h"
#include "platform/system/link_opener.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/routes/kres/kres_routes.h"

#include <QComboBox>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// Drives the candidate page in a real window and checks what it shows and what it sends to the
// fake backend. A test registers its replies first, then calls open(), waits for the load phase or
// a widget, and reads the cards, the texts and the recorded requests. Replies come before open()
// because the page asks for its list and funnel as it loads. The helpers aday() and huni() build
// the reply rows, and init() and cleanup() give each test its own window, dialogs and link hook.
const QString kList = QStringLiteral("kres/aday/list.php");
const QString kHuni = QStringLiteral("kres/aday/huni.php");
const QString kKaydet = QStringLiteral("kres/aday/kaydet");

// One list row. A null kaynak leaves the key out of the row altogether, which differs from sending
// an empty source.
json::object aday(int id, const char *ad, const char *durum, int oncelik = 0, const char *kaynak = nullptr)
{
    json::object o{{"id", id}, {"veli_ad", ad}, {"telefon", "532 123 45 67"}, {"durum", durum}, {"oncelik", oncelik}};
    if (kaynak) o["kaynak"] = kaynak;
    return o;
}

// The funnel reply. A JSON null for the rate drops the donusum_orani key, so the page meets an
// absent rate rather than a null one.
json::object huni(json::value oran)
{
    // Only three stages have a count here, so the tests can see how the page fills in a stage the
    // backend does not mention.
    json::object o{{"durumlar", json::object{{"yeni", 3}, {"arandi", 2}, {"kayit", 1}}}, {"bu_ay_yeni", 4}, {"bu_ay_kayit", 1},
                   {"bekleme", 0}, {"takip_gereken", 2}};
    if (!oran.is_null()) o["donusum_orani"] = std::move(oran);
    return o;
}
} // namespace

// QObject has to be the first base for moc. KayitSayfa is inherited privately, which still lets
// the slots use its protected helpers.
class tst_KresAday : public QObject, KayitSayfa {
    Q_OBJECT

    std::unique_ptr<KresAdayView> m_view;

    // Signs in, builds the page for the candidate route and shows it in the test's window. It
    // returns null when sign-in fails or the route builds another type. The pointer is borrowed:
    // m_view keeps the page until cleanup().
    KresAdayView *open()
    {
        if (!signIn(QStringLiteral("kres"))) return nullptr;
        m_app->settle();
        // Built as the nursery shell builds it: the row's binding, then the page.
        m_view.reset(qobject_cast<KresAdayView *>(KresRoutes::build(AppRoutes::kresAday)));
        if (!m_view) return nullptr;
        // The page now has two owners, the window as its parent and m_view. Whoever destroys them
        // has to reset m_view first, which detaches the page from the window.
        m_view->setParent(m_app->window.get());
        m_view->resize(1000, 760);
        m_view->show();
        m_view->raise();
        return m_view.get();
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        baslat();
        // The default hook swallows every link and reports it as opened; a test that wants to see
        // the links sets its own hook after this.
        LinkOpener::setHook([](const QUrl &) { return true; });
    }
    void cleanup()
    {
        // The order matters, and it is why bitir() is not used here. Dialogs close while their
        // window still exists, then the page goes, then the window. With the window first, it
        // would delete the page as its child and m_view would delete it a second time. The hook is
        // cleared only after the page that could call it is gone.
        DialogHost::closeAll();
        m_view.reset();
        m_app.reset();
        LinkOpener::setHook({});
        finishPending();
    }

    void funnelFigures_data()
    {
        // The rate travels as raw JSON text, so that one column can hold a fraction, a whole
        // number and null.
        QTest::addColumn<QByteArray>("oran");
        QTest::addColumn<QString>("badge");   // empty: none
        QTest::newRow("half rounds up") << QByteArray("33.5") << "%34 dönüşüm";
        QTest::newRow("whole") << QByteArray("20") << "%20 dönüşüm";
        QTest::newRow("absent") << QByteArray("null") << "";
    }
    void funnelFigures()
    {
        QFETCH(QByteArray, oran);
        QFETCH(QString, badge);
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{aday(1, "Selin", "yeni")}}}));
        // Parsing "33.5" gives a double, "20" an integer and "null" a JSON null, which huni()
        // turns into a missing key.
        fake().on("GET", kHuni, R::ok(huni(json::parse(oran.toStdString()))));
        auto *page = open();
        // The panel exists only once the funnel reply has been handled, so the figures are read
        // after this wait.
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("huniPanel")));
        QStringList steps;
        for (auto *s : page->findChildren<QWidget *>(QStringLiteral("huniAdim"))) steps << s->accessibleName() + '=' + s->accessibleDescription();
        // Fixes the order of the five steps as well as their counts. The reply names yeni, arandi
        // and kayit only, so the two steps between show 0.
        QCOMPARE(steps, (QStringList{"Yeni=3", "Arandı=2", "Tur Randevusu=0", "Teklif=0", "Kayıt Oldu=1"}));
        auto *rate = page->findChild<QWidget *>(QStringLiteral("huniOran"));
        // With no rate the badge widget is not built at all; the empty string then matches the
        // row's empty badge.
        QCOMPARE(rate ? rate->accessibleName() : QString(), badge);
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("huniBekleme")));   // only above 0
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("huniTakip"))->accessibleName(), QStringLiteral("2 takip gerekli"));
        // Both requests go out, the list first, the funnel without filter.
        QCOMPARE(requests(kHuni).first().queryKeys(), QStringList{});
    }

    void failedListIsAnErrorNotAnEmptyList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray(R"({"success":false,"message":"Sunucu hatası"})");
        QTest::newRow("success without data") << 200 << QByteArray(R"({"success":true,"message":"","data":null})");
        QTest::newRow("data is a list") << 200 << QByteArray(R"({"success":true,"data":[]})");
    }
    // Every row must end in the error phase, even the two that come with status 200 and success
    // true. A reply without an object in data has no list to show, and taking it for an empty one
    // would tell the user there are no candidates.
    void failedListIsAnErrorNotAnEmptyList()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        fake().on("GET", kList, R::json(status, body));
        fake().on("GET", kHuni, R::ok(huni(nullptr)));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("Aday yok")));
        // Registering the same path again replaces the failing reply, so the retry button below
        // gets a good one.
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{aday(1, "Selin", "yeni")}}}));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Selin")) >= 0);
        QCOMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
    }

    // Failed funnel figures are an error with a retry where the funnel goes, beside the list.
    void funnelFailureOffersRetry()
    {
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{}}}));
        fake().on("GET", kHuni, R::fail(QString(), 500));
        auto *page = open();
        // An empty list is a normal result with a phase of its own, and the funnel's failure must
        // not turn the page into an error.
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        // The funnel has its own load region. The phase, the message and the retry button are
        // looked up inside it, so that the list's state cannot answer for it.
        QWidget *bolge = page->findChild<QWidget *>(QStringLiteral("huniBolgesi"));
        QVERIFY(bolge);
        QTRY_COMPARE(loadPhaseOf(bolge), QStringLiteral("loadError"));
        QVERIFY(showsText(bolge, QStringLiteral("Aday özeti yüklenemedi")));
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("huniPanel")));
        fake().on("GET", kHuni, R::ok(huni(33.3)));
        QVERIFY(click(bolge, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("huniPanel")));
        QCOMPARE(loadPhaseOf(bolge), QStringLiteral("loadContent"));
        QCOMPARE(requests(kList).size(), 1);   // the retry asks for the figures only
    }

    void chipsAndSearch()
    {
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{}}}));
        fake().on("GET", kHuni, R::ok(huni(nullptr)));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(showsText(page, QStringLiteral("Aday yok")));
        // Later counts are relative to this one, so the test does not depend on how many list
        // requests the opening made.
        const int before = requests(kList).size();
        QVERIFY(click(page, QStringLiteral("Bekleme Listesi")));
        QTRY_COMPARE(requests(kList).size(), before + 1);
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("durum")), QStringLiteral("bekleme"));
        QVERIFY(click(page, QStringLiteral("Tümü")));
        QTRY_COMPARE(requests(kList).size(), before + 2);
        // The "all" chip removes the filter key from the query instead of sending it empty.
        QVERIFY(!requests(kList).last().queryKeys().contains(QStringLiteral("durum")));
        QVERIFY(typeText(page, QStringLiteral("Ad, telefon veya çocuk ara…"), QStringLiteral("sel")));
        QTRY_COMPARE(requests(kList).size(), before + 3);   // one request after the pause
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("q")), QStringLiteral("sel"));
        // The wait above ends as soon as the third request arrives. Staying 450 ms longer and
        // counting again catches a late extra request for the same typing.
        QTest::qWait(450);
        QCOMPARE(requests(kList).size(), before + 3);
    }

    void advanceSendsOnlyIdAndStage_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("button");   // empty: no advance
        QTest::addColumn<QString>("badge");
        QTest::newRow("yeni") << "yeni" << "Arandı" << "Yeni";
        // The waiting list leads straight to enrolment, while yeni goes to the next contact stage.
        QTest::newRow("bekleme") << "bekleme" << "Kayıt Oldu" << "Bekleme Listesi";
        QTest::newRow("kayit") << "kayit" << "" << "Kayıt Oldu";
        QTest::newRow("kayip") << "kayip" << "" << "Kayıp";
        // A code outside the known stages has no next stage to offer, and the badge shows the code
        // itself.
        QTest::newRow("unknown stage kept") << "gorusuldu" << "" << "gorusuldu";
    }
    void advanceSendsOnlyIdAndStage()
    {
        QFETCH(QString, durum);
        QFETCH(QString, button);
        QFETCH(QString, badge);
        // The temporary UTF-8 bytes live until the end of this statement, and aday() has copied
        // them into the JSON object by then.
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{aday(9, "Selin", durum.toUtf8().constData())}}}));
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Selin")) >= 0);
        const KartListe::Satir kart = kartListesi(page)->row(kartSirasi(page, QStringLiteral("Selin")));
        QCOMPARE(kart.rozetler.value(0).metin, badge);
        // "Ara" and the next stage, on the card and in its menu.
        const QStringList dugmeler = button.isEmpty() ? QStringList{QStringLiteral("Ara")} : QStringList{QStringLiteral("Ara"), button};
        // The entries are checked twice: here in the row's data, and below in the menu that the
        // keyboard really opens.
        QCOMPARE(kart.menuAdlari, dugmeler);
        QCOMPARE(kartMenusu(page, QStringLiteral("Selin")), dugmeler);
        // kartMenusu() leaves the menu open. An empty name matches none of its entries, so this
        // call only closes it before the card is tapped.
        menudenSec({});
        // Stages without an advance button end here, as there is nothing to tap and no request to
        // expect.
        if (button.isEmpty()) return;
        QVERIFY(kartaTikla(page, QStringLiteral("Selin"), button));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        // Exactly two keys: the advance must not send the name, phone or source along, which could
        // overwrite them with stale values.
        QCOMPARE(body.size(), size_t(2));
        QCOMPARE(body.at("id").as_int64(), 9);
    }

    // Opens a record with a stage and a source the form has no entry for, and saves it untouched.
    // The form has to show both as they came and send them back unchanged; falling back to a known
    // entry would alter the record on a plain save.
    void unknownStageAndSourceAreKeptByTheForm()
    {
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{aday(9, "Selin", "gorusuldu", 1, "Fuar")}}}));
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // A click on the card opens its form.
        QVERIFY(kartaTikla(page, QStringLiteral("Selin")));
        QTRY_VERIFY(modal("adayFormu"));
        QWidget *form = modal("adayFormu");
        // The combo box can only show this text if the unknown code was added to its entries.
        QCOMPARE(byName<QComboBox>(form, QStringLiteral("Durum"))->currentText(), QStringLiteral("gorusuldu"));
        QCOMPARE(byName<QComboBox>(form, QStringLiteral("Nasıl ulaştı?"))->currentText(), QStringLiteral("Fuar"));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        QCOMPARE(body.at("durum").as_string(), "gorusuldu");
        QCOMPARE(body.at("kaynak").as_string(), "Fuar");
        QCOMPARE(body.at("oncelik").as_int64(), 1);   // sent for every stage
        QCOMPARE(body.at("red_nedeni").as_string(), "");
    }

    // Tries an empty form first, then fills in the two required fields and checks the whole body
    // that a new candidate sends.
    void newCandidateBody()
    {
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{}}}));
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(click(page, QStringLiteral("Yeni Aday")));
        QTRY_VERIFY(modal("adayFormu"));
        QWidget *form = modal("adayFormu");
        QVERIFY(click(form, QStringLiteral("Ekle")));
        QTRY_VERIFY(toastShows(QStringLiteral("Veli adı ve telefon zorunlu")));
        // The required fields are checked before anything is sent. The form stays open after the
        // toast, so the same pointer is used for the typing below.
        QVERIFY(requests(kKaydet).isEmpty());
        QVERIFY(typeText(form, QStringLiteral("Veli adı *"), QStringLiteral("Deniz")));
        QVERIFY(typeText(form, QStringLiteral("Telefon *"), QStringLiteral("5321234567")));
        QVERIFY(click(form, QStringLiteral("Ekle")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        QStringList keys;
        for (const auto &kv : body) keys << QString::fromUtf8(kv.key().data(), int(kv.key().size()));
        // The JSON object keeps its keys in insertion order, so this comparison fixes their order
        // as well as their names. Fields left blank are still sent.
        QCOMPARE(keys, (QStringList{"veli_ad", "telefon", "email", "cocuk_ad", "kaynak", "durum", "oncelik", "izlem_tarihi",
                                    "red_nedeni", "not_metni"}));
        QCOMPARE(body.at("durum").as_string(), "yeni");
        QCOMPARE(body.at("oncelik").as_int64(), 0);
        // An unset follow-up date goes out as an empty string, neither null nor a missing key.
        QCOMPARE(body.at("izlem_tarihi").as_string(), "");
        // The form closes only after the save has been answered, hence the wait.
        QTRY_VERIFY(!modal("adayFormu"));
    }

    // The row's phone is "532 123 45 67"; the link must carry the digits alone, as tel:5321234567.
    void callDialsWithoutSpaces()
    {
        QList<QUrl> opened;
        // This hook replaces the one from init() and refers to the local list, so no link may be
        // opened between the end of this test and cleanup(), which clears it.
        LinkOpener::setHook([&opened](const QUrl &u) { opened << u; return true; });
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{aday(9, "Selin", "yeni")}}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Selin")) >= 0);
        QVERIFY(kartaTikla(page, QStringLiteral("Selin"), QStringLiteral("Ara")));
        // Compared without waiting: the link is opened within the tap itself, and exactly once.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().toString(), QStringLiteral("tel:5321234567"));
    }
};

QTEST_MAIN(tst_KresAday)
#include "tst_kres_aday.moc"
