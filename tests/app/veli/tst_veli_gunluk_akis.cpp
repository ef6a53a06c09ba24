// The parent's daily feed in the real window against the fake backend: the active child's first
// page and its errors, older pages, a change of child, likes that roll back, and comments.
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/core/theme/app_theme_context.h"
#include "app/modules/ortak/widgets/akis_feed.h"
#include "app/modules/ortak/widgets/akis_yorum_paneli.h"
#include "app/modules/veli/controllers/veli_akis_controller.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/modules/veli/views/veli_gunluk_akis_view.h"
#include "app/routes/core/app_routes.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// These keys serve twice: to register the fake answers and to pick the recorded requests out again
// with requests().
const QString kList = QStringLiteral("akis/list");
const QString kBegen = QStringLiteral("akis/begen");
const QString kYorumlar = QStringLiteral("akis/yorum_list");
const QString kYorumEkle = QStringLiteral("akis/yorum_ekle");

// One post as the backend sends it, with no media and no comments. The text is built from the id,
// so post(5) reads "Paylaşım 5"; the like fields are parameters because begeni() starts from
// different states.
json::object post(int id, const char *tip = "metin", int begeni = 0, bool begendim = false)
{
    return json::object{{"id", id},
                        {"kres_id", 1},
                        {"paylasan_id", 3},
                        {"tip", tip},
                        {"metin", ("Paylaşım " + std::to_string(id)).c_str()},
                        {"created_at", QDateTime::currentDateTime().toString(Qt::ISODate).toStdString()},
                        {"paylasan_ad", "Elif"},
                        {"paylasan_soyad", "Kaya"},
                        {"medya", json::array{}},
                        {"begeni_sayisi", begeni},
                        {"yorum_sayisi", 0},
                        {"begendim", begendim}};
}

// A page of n posts with ids counting down from first, newest first: page(30, 3, false) holds 30,
// 29 and 28. hasMore tells the feed whether older posts can be asked for.
json::object page(int first, int n, bool hasMore)
{
    json::array a;
    for (int i = 0; i < n; ++i) a.push_back(post(first - i));
    return json::object{{"akis", std::move(a)}, {"has_more", hasMore}};
}

// The ids in the order the controller holds them, so one comparison covers the content, the order
// and any duplicates.
QList<qint64> ids(const VeliAkisController &c)
{
    QList<qint64> out;
    for (const AkisModel &p : c.akis.peekItems()) out << p.id();
    return out;
}
} // namespace

// Each test sets the list answer, opens the feed for a child and then acts through the page, the
// post panel or the controller. The controller's list is the state that most checks read, since
// likes, comment counts and older pages all end up there, and the recorded requests tell how often
// the backend was really asked.
class tst_VeliGunlukAkis : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    VeliAkisController &c() { return Di::find<VeliAkisController>(); }

    // Opens the feed as a parent with the given child active. Returns null when the page that
    // opened is not the feed view.
    VeliGunlukAkisView *open(qint64 cocuk = 7)
    {
        // The width can be set through the environment variable GENISLIK to try other layouts. An
        // unset or non-numeric value reads as 0 and falls back to 1280.
        m_app->window->resize(QSize(qEnvironmentVariableIntValue("GENISLIK") ? qEnvironmentVariableIntValue("GENISLIK") : 1280, 800));
        VeliCocukSecimi::cocuklar({7, 8, 9});
        return qobject_cast<VeliGunlukAkisView *>(
            m_app->openAs(QStringLiteral("veli"), AppRoutes::veliGunlukAkis, {}, VeliCocukSecimi::aktifCocukla(cocuk)));
    }

    // Opens the panel of the post with this id and returns it. The post must already be in the
    // controller's list, so callers wait for the list first; with an unknown id nothing is opened
    // and the result is null.
    QWidget *panelAc(VeliGunlukAkisView *v, qint64 id)
    {
        for (const AkisModel &p : c().akis.peekItems())
            if (p.id() == id)
                VeliGunlukAkisView::gonderiAc(v, c(), p);
        QWidget *panel = nullptr;
        // Up to 100 tries with 20 ms between them, about two seconds, because the panel may not
        // exist right after the call. It gives up with null, which the callers check.
        for (int i = 0; i < 100 && !panel; ++i) {
            panel = m_app->window->findChild<VeliAkisGonderiPaneli *>();
            if (!panel)
                QTest::qWait(20);
        }
        return panel;
    }

private Q_SLOTS:
    // Runs before every data row as well, so each row starts with its own window.
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        m_app.reset();
    }

    // The first page of the active child; a failure with nothing cached is an error.
    void ilkSayfa_data()
    {
        QTest::addColumn<bool>("basarili");
        QTest::newRow("posts") << true;
        QTest::newRow("failure") << false;
    }
    void ilkSayfa()
    {
        QFETCH(bool, basarili);
        // page(30, 3, false) gives the ids 30, 29 and 28 that the success branch expects in this
        // order.
        fake().on("GET", kList, basarili ? R::ok(page(30, 3, false)) : R::fail(QStringLiteral("Sunucu hatası")));
        VeliGunlukAkisView *v = open();
        QVERIFY(v);
        if (basarili) {
            QTRY_COMPARE(ids(c()), (QList<qint64>{30, 29, 28}));
            // The feed is tested for null first, as it may not have been built yet when polling
            // starts.
            QTRY_VERIFY(v->feed() && v->feed()->mode() == AkisFeed::Mode::list);
        } else {
            QTRY_VERIFY(byName(v, QStringLiteral("Tekrar dene")));
            QVERIFY(showsText(v, QStringLiteral("Sunucu hatası")));
        }
        // These checks apply to both rows: the request must be the same whether or not it is
        // answered well.
        const auto istek = requests(kList).first();
        QCOMPARE(istek.queryValue(QStringLiteral("cocuk_id")), QStringLiteral("7"));
        QCOMPARE(istek.queryValue(QStringLiteral("limit")), QStringLiteral("20"));
        // The key itself must be missing. queryValue() would not do here, since the other handlers
        // in this file rely on it being empty for a parameter that was not sent.
        QVERIFY(!istek.queryKeys().contains(QStringLiteral("sinif_id")));
    }

    // Another child: the new child's failing load shows the error, never the old posts, and a
    // late answer for the old child is dropped.
    void cocukDegisir()
    {
        // Child 7's page says there is more, so the hasMore() check at the end proves that the
        // flag was cleared with the posts and did not start out false.
        fake().on("GET", kList, [](const FakeBackend::Request &r) {
            if (r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7"))
                return R::ok(page(30, 3, true));
            return R::fail(QStringLiteral("Bağlantı yok"));
        });
        VeliGunlukAkisView *v = open();
        // The old posts must be in place before the switch, otherwise an empty list afterwards
        // would prove nothing.
        QTRY_COMPARE(ids(c()).size(), 3);
        QVERIFY(VeliCocukSecimi::aktifSec(8));
        QTRY_VERIFY(byName(v, QStringLiteral("Tekrar dene")));
        // Not polled: by the time the retry button shows, the old child's posts must already be
        // gone.
        QVERIFY(ids(c()).isEmpty());
        QVERIFY(!c().akis.hasMore());
    }

    // Older pages: asked after the last post shown, once at a time, appended.
    void dahaFazla()
    {
        // The parameter "once" separates the two kinds of request: without it this is the first
        // page, ids 40 down to 21, and with it the older one, ids 20 down to 16.
        fake().on("GET", kList, [](const FakeBackend::Request &r) {
            if (r.queryValue(QStringLiteral("once")).isEmpty())
                return R::ok(page(40, 20, true));
            return R::ok(page(20, 5, false)).delayed(100);
        });
        open();
        QTRY_COMPARE(ids(c()).size(), 20);
        // Both calls start before the event loop runs again, and the older answer is delayed, so
        // the second call meets the first one still loading.
        c().spawn(c().dahaFazlaYukle());
        c().spawn(c().dahaFazlaYukle());
        // 20 posts and 5 older ones make 25; appending the older page twice would make 30.
        QTRY_COMPARE(ids(c()).size(), 25);
        // Keeps only the requests for older pages, so reads of the first page do not disturb the
        // count.
        const auto older = [] {
            QList<FakeBackend::Request> out;
            for (const auto &r : requests(kList))
                if (!r.queryValue(QStringLiteral("once")).isEmpty()) out << r;
            return out;
        }();
        QCOMPARE(older.size(), 1);
        // The first page ends at id 21 (40 down, 20 posts), so that is the post the older page
        // must be asked after.
        QCOMPARE(older.first().queryValue(QStringLiteral("once")), QStringLiteral("21"));
        QVERIFY(!c().akis.hasMore());
    }

    // An older page that arrives after the child changed is not appended to the new child's feed.
    void dahaFazlaCocukDegisince()
    {
        // Child 8 is tested first so that its request is answered at once whatever else it
        // carries. Only child 7's older page is slow.
        fake().on("GET", kList, [](const FakeBackend::Request &r) {
            if (r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("8"))
                return R::ok(page(90, 2, false));
            if (r.queryValue(QStringLiteral("once")).isEmpty())
                return R::ok(page(40, 20, true));
            return R::ok(page(20, 5, false)).delayed(300);
        });
        open();
        QTRY_COMPARE(ids(c()).size(), 20);
        c().spawn(c().dahaFazlaYukle());
        // Lets the request for the older page go out, while staying well inside its delay of 300,
        // so the child changes with the answer still on its way.
        QTest::qWait(50);
        QVERIFY(VeliCocukSecimi::aktifSec(8));
        QTRY_COMPARE(ids(c()), (QList<qint64>{90, 89}));
        // Waits until the late page must have arrived, then compares again: 20 to 16 must not
        // follow 90 and 89.
        QTest::qWait(400);
        QCOMPARE(ids(c()), (QList<qint64>{90, 89}));
    }

    // A like shows at once; the server's answer decides, a refusal restores the old state.
    void begeni_data()
    {
        // Each row gives the state before the tap, the raw answer and the state after it. The
        // state in between is worked out in begeni() itself.
        QTest::addColumn<int>("baslangic");
        QTest::addColumn<bool>("begendim");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<int>("sonSayi");
        QTest::addColumn<bool>("sonBegendim");
        // The tap alone would show 1, so ending at 4 proves that the server's count replaced the
        // local one.
        QTest::newRow("kabul") << 0 << false << QByteArray(R"({"success":true,"data":{"begendim":true,"begeni_sayisi":4}})") << 4 << true;
        QTest::newRow("ret") << 0 << false << QByteArray(R"({"success":false,"message":"Hata oluştu"})") << 0 << false;
        // Taking a like back goes from 2 to 1 at once, and the refusal must restore both the 2 and
        // the liked state, even with an empty message.
        QTest::newRow("geri alma reddi") << 2 << true << QByteArray(R"({"success":false,"message":""})") << 2 << true;
        // Success without any fields: the tapped count of 1 stays, while the missing begendim ends
        // as not liked.
        QTest::newRow("begendim yok") << 0 << false << QByteArray(R"({"success":true,"data":{}})") << 1 << false;
    }
    void begeni()
    {
        QFETCH(int, baslangic);
        QFETCH(bool, begendim);
        QFETCH(QByteArray, cevap);
        QFETCH(int, sonSayi);
        QFETCH(bool, sonBegendim);
        json::object sayfa{{"akis", json::array{post(5, "metin", baslangic, begendim)}}, {"has_more", false}};
        fake().on("GET", kList, R::ok(sayfa));
        // The raw body is sent with status 200, so a refusal here is told by its success flag and
        // not by the HTTP status.
        fake().on("POST", kBegen, R::json(200, cevap).delayed(200));
        VeliGunlukAkisView *v = open();
        QTRY_COMPARE(ids(c()).size(), 1);
        QWidget *panel = panelAc(v, 5);
        QVERIFY(panel);
        // The button is named after what it will do, so the name to click depends on whether the
        // post starts out liked.
        QVERIFY(click(panel, begendim ? QStringLiteral("Beğeniyi geri al") : QStringLiteral("Beğen")));
        // Compared without polling, right after the click: the change must be visible before the
        // delayed answer comes.
        QCOMPARE(c().akis.peekItems().first().begendim(), !begendim);
        // One up or one down from the start, never below zero: 0 and not liked gives 1, 2 and
        // liked gives 1.
        QCOMPARE(c().akis.peekItems().first().begeniSayisi(), qint64(std::max(0, baslangic + (begendim ? -1 : 1))));
        QTRY_COMPARE(requests(kBegen).size(), 1);
        // The answer lands after its delay; until then the tapped state shows.
        // Where the answer agrees with the tapped state, only the count tells that it landed.
        QTest::qWait(300);
        QTRY_COMPARE(c().akis.peekItems().first().begendim(), sonBegendim);
        QTRY_COMPARE(c().akis.peekItems().first().begeniSayisi(), qint64(sonSayi));
        QCOMPARE(requests(kBegen).first().jsonObject().contains("akis_id") || requests(kBegen).first().queryValue(QStringLiteral("akis_id")) == QLatin1String("5"), true);
    }

    // Comments: the list, a blank one never sent, a sent one raises the count, a refused one
    // stays in the field.
    void yorumlar()
    {
        fake().on("GET", kList, R::ok(json::object{{"akis", json::array{post(5)}}, {"has_more", false}}));
        fake().on("GET", kYorumlar, R::ok(json::object{{"yorumlar", json::array{}}}));
        // The first comment is refused and the next one accepted, so the same text can be sent
        // twice without registering a new answer in between.
        fake().on("POST", kYorumEkle, R::fail(QStringLiteral("Yasaklı kelime"))).times(1).then(
            R::ok(json::object{{"yorum", json::object{{"id", 1}, {"yorum", "Harika!"}, {"ad", "Murat"}, {"soyad", "Demir"}, {"benim", true},
                                                      {"kullanici_rol", "veli"}, {"created_at", "2026-12-17 10:00:00"}}}}));
        VeliGunlukAkisView *v = open();
        QTRY_COMPARE(ids(c()).size(), 1);
        QWidget *panel = panelAc(v, 5);
        QVERIFY(panel);
        QTRY_VERIFY(showsText(panel, QStringLiteral("Henüz yorum yok")));
        // Three spaces: the field is not empty, but nothing is left to send once they are trimmed.
        QVERIFY(type(panel, QStringLiteral("Yorum"), QStringLiteral("   ")));
        QVERIFY(click(panel, QStringLiteral("Gönder")));
        // Gives a wrongly sent request time to be recorded before the count is checked.
        QTest::qWait(50);
        QCOMPARE(requests(kYorumEkle).size(), 0);
        QVERIFY(type(panel, QStringLiteral("Yorum"), QStringLiteral("Harika!")));
        QVERIFY(click(panel, QStringLiteral("Gönder")));
        QTRY_VERIFY(toastShows(QStringLiteral("Yorum|Yasaklı kelime")));
        QCOMPARE(fieldText(panel, QStringLiteral("Yorum")), QStringLiteral("Harika!"));
        QCOMPARE(c().akis.peekItems().first().yorumSayisi(), 0);
        // Sends the text that stayed in the field, without typing it again. The click is retried
        // because the button may not be ready right after the refusal.
        QTRY_VERIFY(click(panel, QStringLiteral("Gönder")));
        QTRY_COMPARE(c().akis.peekItems().first().yorumSayisi(), 1);
        // The answer marks the comment as the parent's own (benim), and the panel shows "Siz" for
        // it.
        QTRY_VERIFY(showsText(panel, QStringLiteral("Siz")));
        QCOMPARE(fieldText(panel, QStringLiteral("Yorum")), QString());
    }

    // Where a post leads from its panel: the shell's page, in its tab, never a page over the shell.
    void gonderiHedefi_data()
    {
        // An empty button name means that this kind of post leads nowhere, and then the route
        // column is not read.
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("buton");
        QTest::addColumn<QString>("rota");
        QTest::newRow("gün sonu") << "gun_sonu" << "Gün sonu raporunu aç" << AppRoutes::veliGunSonu;
        QTest::newRow("resim") << "resim" << "Galeriyi aç" << AppRoutes::veliFotoVideo;
        QTest::newRow("duyuru") << "duyuru" << "Duyuruları aç" << AppRoutes::veliDuyurularBulten;
        QTest::newRow("metin") << "metin" << "" << "";
    }
    void gonderiHedefi()
    {
        QFETCH(QString, tip);
        QFETCH(QString, buton);
        QFETCH(QString, rota);
        fake().on("GET", kList, R::ok(json::object{{"akis", json::array{post(5, tip.toUtf8().constData())}}, {"has_more", false}}));
        // Signs in and stays in the shell, unlike open(), which goes to the feed by its route. The
        // target pages are tabs of that shell, so its navigation controller is needed.
        VeliCocukSecimi::cocuklar({7, 8, 9});
        QVERIFY(signIn(QStringLiteral("veli")));
        QVERIFY(VeliCocukSecimi::aktifSec(7));
        // The navigation controller must be registered before it can be looked up, so this waits
        // for it first.
        QTRY_VERIFY(Di::isRegistered<VeliNavController>());
        auto &nav = Di::find<VeliNavController>();
        // The route before any tab change. It must be unchanged at the end, which shows that the
        // target opened inside the shell and was not pushed over it.
        const QString kabuk = m_app->route();
        nav.goTo(VeliPage::gunlukAkis);
        VeliGunlukAkisView *v = nullptr;
        QTRY_VERIFY((v = m_app->window->findChild<VeliGunlukAkisView *>()) && v->isVisible());
        QTRY_COMPARE(ids(c()).size(), 1);
        QWidget *panel = panelAc(v, 5);
        QVERIFY(panel);
        // A plain text post must offer none of the three buttons, so there is no target to follow
        // and the row ends here.
        if (buton.isEmpty()) {
            QVERIFY(!byName(panel, QStringLiteral("Gün sonu raporunu aç")));
            QVERIFY(!byName(panel, QStringLiteral("Galeriyi aç")));
            QVERIFY(!byName(panel, QStringLiteral("Duyuruları aç")));
            return;
        }
        QVERIFY(click(panel, buton));
        QTRY_COMPARE(nav.page.peek(), *VeliPages::ofRoute(rota));
        QCOMPARE(m_app->route(), kabuk);
    }

    // A second click on "Beğen" while the first toggle runs sends nothing: the post ends liked.
    void begeniCiftTiklama()
    {
        fake().on("GET", kList, R::ok(json::object{{"akis", json::array{post(5)}}, {"has_more", false}}));
        fake().on("POST", kBegen, R::ok(json::object{{"begendim", true}, {"begeni_sayisi", 1}}).delayed(300));
        VeliGunlukAkisView *v = open();
        QTRY_COMPARE(ids(c()).size(), 1);
        QWidget *panel = panelAc(v, 5);
        QVERIFY(panel);
        // The button is looked up once and clicked twice through the pointer. After the first
        // click the post shows as liked and the button's name may change, so a second search for
        // "Beğen" could miss it.
        auto *begen = byName<QAbstractButton>(panel, QStringLiteral("Beğen"));
        QVERIFY(begen);
        QTest::mouseClick(begen, Qt::LeftButton);
        QTest::mouseClick(begen, Qt::LeftButton);
        QTRY_COMPARE(requests(kBegen).size(), 1);
        QTRY_VERIFY(!c().begenme(5).peekBusy());
        // Outlasts the answer's delay of 300, so a second toggle that was queued and not dropped
        // would show up in the count.
        QTest::qWait(400);
        QCOMPARE(requests(kBegen).size(), 1);
        // A second toggle would have taken the like back, so liked with a count of 1 means that
        // only the first click had an effect.
        QVERIFY(c().akis.peekItems().first().begendim());
        QCOMPARE(c().akis.peekItems().first().begeniSayisi(), 1);
    }

    // The heart and count on a card are the like button, for the mouse and the keys.
    void karttanBegeni()
    {
        fake().on("GET", kList, R::ok(json::object{{"akis", json::array{post(5), post(4)}}, {"has_more", false}}));
        fake().on("POST", kBegen, R::ok(json::object{{"begendim", true}, {"begeni_sayisi", 1}}).delayed(300));
        VeliGunlukAkisView *v = open();
        QTRY_VERIFY(v->feed() && v->feed()->shownPosts().size() == 2);
        AkisFeed *f = v->feed();
        // The row is asked from the feed and not taken from the post's place in the answer, since
        // list rows and posts need not match one to one.
        const int row = f->rowOfPost(4);
        // A row outside the visible area cannot be hit by a mouse click, so it is scrolled into
        // view and the layout is left to settle before its rectangle is read.
        f->list()->scrollTo(f->list()->model()->index(row, 0));
        m_app->settle();
        const QRect r = f->list()->rowRect(row);
        // The click needs a point, not a widget: the card's layout is computed again with the
        // row's real width to learn where the likes area lies. That area is relative to the card,
        // so the row's top left corner is added below.
        const AkisCard::Layout l = AkisCard::layout(f->list()->row(row).post, r.width(), AppThemeContext(f->list()));
        // A second click while the first toggle runs sends nothing: the post ends liked.
        const QPoint kalp = (l.likes.center() + r.topLeft()).toPoint();
        QTest::mouseClick(f->list()->viewport(), Qt::LeftButton, {}, kalp);
        QTest::mouseClick(f->list()->viewport(), Qt::LeftButton, {}, kalp);
        QTRY_COMPARE(requests(kBegen).size(), 1);
        QCOMPARE(requests(kBegen)[0].jsonObject().at("akis_id").to_number<int>(), 4);
        QTRY_VERIFY(!c().begenme(4).peekBusy());
        QCOMPARE(requests(kBegen).size(), 1);
        // Index 1 is post 4, the second in the answer. The click must have reached this card and
        // not the first one.
        QVERIFY(c().akis.peekItems()[1].begendim());
        QCOMPARE(c().akis.peekItems()[1].begeniSayisi(), 1);
        // The keys: the current card's "Beğen".
        f->list()->setFocus();
        // likeButton() follows the current row, so post 5 is made current before the button is
        // asked for.
        f->list()->setCurrentRow(f->rowOfPost(5));
        m_app->settle();
        QAbstractButton *like = f->likeButton();
        QVERIFY(like);
        QCOMPARE(like->accessibleName(), QStringLiteral("Beğen"));
        like->setFocus();
        QTest::keyClick(like, Qt::Key_Return);
        // The mouse part already sent one request, so the one from the key is the second, at index
        // 1.
        QTRY_COMPARE(requests(kBegen).size(), 2);
        QCOMPARE(requests(kBegen)[1].jsonObject().at("akis_id").to_number<int>(), 5);
    }

    // Comments that could not be loaded are an error with a retry, never "no comments".
    void yorumlarYuklenemedi()
    {
        fake().on("GET", kList, R::ok(json::object{{"akis", json::array{post(5)}}, {"has_more", false}}));
        fake().on("GET", kYorumlar, R::fail(QStringLiteral("Sunucu meşgul")));
        VeliGunlukAkisView *v = open();
        QTRY_COMPARE(ids(c()).size(), 1);
        QWidget *panel = panelAc(v, 5);
        QVERIFY(panel);
        QTRY_VERIFY(showsText(panel, QStringLiteral("Yorumlar yüklenemedi")));
        QVERIFY(showsText(panel, QStringLiteral("Sunucu meşgul")));
        QVERIFY(!showsText(panel, QStringLiteral("Henüz yorum yok")));
        // Registering the same endpoint again replaces the failing answer. It has to happen before
        // the retry is clicked.
        fake().on("GET", kYorumlar, R::ok(json::object{{"yorumlar", json::array{json::object{
                                          {"id", 1}, {"yorum", "Çok güzel"}, {"ad", "Ayşe"}, {"soyad", "Demir"}, {"benim", false},
                                          {"kullanici_rol", "veli"}, {"created_at", "2026-12-17 10:00:00"}}}}}));
        QVERIFY(click(panel, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(showsText(panel, QStringLiteral("Çok güzel")));
        QVERIFY(!showsText(panel, QStringLiteral("Yorumlar yüklenemedi")));
    }

    // Without an active child nothing is asked and the feed is empty.
    void cocukYok()
    {
        // The list of children is answered successfully but empty, so the parent really has no
        // child. open() is not used because it would set up three and select one.
        fake().on("GET", "cocuklar/list", R::ok(json::object{{"cocuklar", json::array{}}}));
        QVERIFY(signIn(QStringLiteral("veli")));
        m_app->push(AppRoutes::veliGunlukAkis);
        auto *v = qobject_cast<VeliGunlukAkisView *>(m_app->page());
        // An empty feed, not an error: with no child there was nothing to load, and the next check
        // confirms that no request was made.
        QTRY_VERIFY(v->feed() && v->feed()->mode() == AkisFeed::Mode::empty);
        QCOMPARE(requests(kList).size(), 0);
    }
};

// As the Q_OBJECT class lives in this .cpp, the generated .moc must be included below it for the
// test to link.
QTEST_MAIN(tst_VeliGunlukAkis)
#include "tst_veli_gunluk_akis.moc"
