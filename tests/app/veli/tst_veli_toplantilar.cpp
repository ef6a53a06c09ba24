// The parent's meetings page against the fake backend: upcoming and past sections, what a card
// offers by its state (replies only on an upcoming planned meeting, a badge that tells what was
// answered), the attendance reply shown at once and put back when refused, replies on two
// cards side by side, a failed first read as an error with a retry, and the meeting link handed
// to the guarded opener only as a web address.
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/routes/veli/veli_routes.h"
#include "app/services/cache_service.h"
#include "platform/system/link_opener.h"

#include <QDate>
#include <QTest>
#include <QUrl>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("toplanti/list.php");
const QString kRsvp = QStringLiteral("toplanti/rsvp.php");

std::string gun(int fark)
{
    return QDate::currentDate().addDays(fark).toString(Qt::ISODate).toStdString();
}

json::object toplanti(int id, const std::string &tarih, const char *baslik, json::object ekle = {})
{
    json::object t{{"id", id},         {"kres_id", 1},          {"baslik", baslik}, {"tarih", tarih},
                   {"baslangic", "18:00:00"}, {"lokasyon", "Salon"}, {"tip", "veli"},  {"durum", "planlandi"},
                   {"benim_rsvp", nullptr}};
    for (auto &kv : ekle)
        t[kv.key()] = kv.value();
    return t;
}

R liste(json::array a)
{
    return R::ok(json::object{{"toplantilar", std::move(a)}});
}
} // namespace

class tst_VeliToplantilar : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    QList<QUrl> m_acilan;
    FakeBackend &fake() { return FakeBackend::shared(); }

    QWidget *open()
    {
        VeliCocukSecimi::cocuklar({7});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliToplantilar, {}, VeliCocukSecimi::aktifCocukla(7));
    }
    QWidget *kart(QWidget *page, int id) { return PageFixture::findChild<QWidget>(page, QStringLiteral("toplanti_") + QString::number(id)); }

private Q_SLOTS:
    void init()
    {
        reset();
        m_acilan.clear();
        LinkOpener::setHook([this](const QUrl &u) {
            m_acilan << u;
            return true;
        });
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        m_app.reset();
        LinkOpener::setHook({});
    }

    // Today is upcoming, yesterday past, an unreadable date upcoming without a date chip; the
    // upcoming by date text ascending, the past descending.
    void bolumler()
    {
        fake().on("GET", kList,
                  liste({toplanti(1, gun(-1), "Dünkü"), toplanti(2, gun(3), "Sonraki"), toplanti(3, gun(0), "Bugünkü"),
                         toplanti(4, "yakında", "Tarihsiz"), toplanti(5, gun(-10), "Eski", {{"baslangic", "9:30"}})}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(showsText(page, QStringLiteral("Yaklaşan (3)")));
        QVERIFY(showsText(page, QStringLiteral("Geçmiş (2)")));
        QStringList sira;
        const QStringList basliklar{"Dünkü", "Sonraki", "Bugünkü", "Tarihsiz", "Eski"};
        for (const QString &t : texts(page))
            if (basliklar.contains(t))
                sira << t;
        QCOMPARE(sira, (QStringList{"Bugünkü", "Sonraki", "Tarihsiz", "Dünkü", "Eski"}));
        // The start time is cut to hours and minutes; a short one stays as it is.
        QVERIFY(showsText(kart(page, 3), QStringLiteral("18:00")));
        QVERIFY(!showsText(kart(page, 3), QStringLiteral("18:00:00")));
        QVERIFY(showsText(kart(page, 5), QStringLiteral("9:30")));
        // Past meetings take no reply.
        QVERIFY(byName(kart(page, 3), QStringLiteral("Katılıyorum")));
        QVERIFY(!byName(kart(page, 1), QStringLiteral("Katılıyorum")));
    }

    void yalnizBirBolum()
    {
        fake().on("GET", kList, liste({toplanti(1, gun(-2), "Geçen")}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(showsText(page, QStringLiteral("Geçmiş (1)")));
        QVERIFY(!showsText(page, QStringLiteral("Yaklaşan (0)")));
    }

    // What a card offers: replies only for an upcoming planned meeting; elsewhere a badge that
    // says what was answered (a promise to come is never shown as attendance).
    void yanitAlani_data()
    {
        QTest::addColumn<int>("fark");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("rsvp");
        QTest::addColumn<bool>("butonlar");
        QTest::addColumn<QString>("rozet");
        QTest::newRow("yaklaşan planlı") << 2 << "planlandi" << "geliyor" << true << "";
        QTest::newRow("iptal geliyor") << 2 << "iptal" << "geliyor" << false << "Katılacağınızı bildirdiniz";
        QTest::newRow("geçmiş geliyor") << -3 << "planlandi" << "geliyor" << false << "Katılacağınızı bildirdiniz";
        QTest::newRow("tamamlandı katıldı") << -3 << "tamamlandi" << "katildi" << false << "Katıldınız";
        QTest::newRow("geçmiş katılmadı") << -3 << "tamamlandi" << "katilmadi" << false << "Katılmadınız";
        QTest::newRow("geçmiş gelmiyor") << -3 << "tamamlandi" << "gelmiyor" << false << "Katılmadınız";
        // A meeting called off was not missed: the badge says what was answered.
        QTest::newRow("iptal gelmiyor") << 2 << "iptal" << "gelmiyor" << false << "Katılmayacağınızı bildirdiniz";
        QTest::newRow("geçmiş belirsiz") << -3 << "planlandi" << "belirsiz" << false << "";
        QTest::newRow("geçmiş yanıtsız") << -3 << "planlandi" << "" << false << "";
    }
    void yanitAlani()
    {
        QFETCH(int, fark);
        QFETCH(QString, durum);
        QFETCH(QString, rsvp);
        QFETCH(bool, butonlar);
        QFETCH(QString, rozet);
        const std::string d = durum.toStdString(), r = rsvp.toStdString();
        json::object ek{{"durum", d.c_str()}};
        ek["benim_rsvp"] = rsvp.isEmpty() ? json::value(nullptr) : json::value(r.c_str());
        fake().on("GET", kList, liste({toplanti(1, gun(fark), "Toplantı", ek)}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QWidget *k = kart(page, 1);
        QVERIFY(k);
        QCOMPARE(byName(k, QStringLiteral("Katılıyorum")) != nullptr, butonlar);
        QCOMPARE(byName(k, QStringLiteral("Katılmıyorum")) != nullptr, butonlar);
        for (const QString &metin : {QStringLiteral("Katıldınız"), QStringLiteral("Katılmadınız"), QStringLiteral("Katılacağınızı bildirdiniz"),
                                     QStringLiteral("Katılmayacağınızı bildirdiniz"), QStringLiteral("Yanıt verilmedi")})
            QCOMPARE(byName(k, metin) != nullptr, metin == rozet);
    }

    // The reply shows at once, reaches the backend as the meeting and the answer only, and a
    // later visit reads the list again.
    void yanitGonderilir()
    {
        fake().on("GET", kList, liste({toplanti(1, gun(2), "Veli toplantısı")}));
        fake().on("POST", kRsvp, R::ok(nullptr, QStringLiteral("Yanıtınız kaydedildi")));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(kart(page, 1), QStringLiteral("Katılıyorum")));
        QTRY_VERIFY(toastShows(QStringLiteral("Katılacağınızı bildirdiniz.")));
        const auto istekler = requests(kRsvp);
        QCOMPARE(istekler.size(), 1);
        const json::object govde = istekler.first().jsonObject();
        QCOMPARE(govde.at("toplanti_id").to_number<int>(), 1);
        QCOMPARE(QString::fromUtf8(govde.at("rsvp").as_string().c_str()), QStringLiteral("geliyor"));
        QVERIFY(!govde.contains("user_id"));
        QTRY_COMPARE(byName(kart(page, 1), QStringLiteral("Katılıyorum"))->accessibleDescription(), QStringLiteral("seçili"));
        QVERIFY(!CacheService::read(QStringLiteral("toplanti:veli")));
    }

    // A refused reply puts back exactly what was shown and says why.
    void yanitReddedilir_data()
    {
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("toast");
        QTest::newRow("mesajlı") << "Toplantı kapandı" << "Toplantı kapandı";
        QTest::newRow("mesajsız") << "" << "Yanıt kaydedilemedi";
    }
    void yanitReddedilir()
    {
        QFETCH(QString, mesaj);
        QFETCH(QString, toast);
        fake().on("GET", kList, liste({toplanti(1, gun(2), "Veli toplantısı", {{"benim_rsvp", "gelmiyor"}})}));
        fake().on("POST", kRsvp, R::fail(mesaj));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QCOMPARE(byName(kart(page, 1), QStringLiteral("Katılmıyorum"))->accessibleDescription(), QStringLiteral("seçili"));
        QVERIFY(click(kart(page, 1), QStringLiteral("Katılıyorum")));
        QTRY_VERIFY(toastShows(toast));
        QVERIFY(toastShows(QStringLiteral("Hata")));
        QTRY_VERIFY(byName(kart(page, 1), QStringLiteral("Katılmıyorum")));
        QCOMPARE(byName(kart(page, 1), QStringLiteral("Katılmıyorum"))->accessibleDescription(), QStringLiteral("seçili"));
        QCOMPARE(byName(kart(page, 1), QStringLiteral("Katılıyorum"))->accessibleDescription(), QString());
    }

    // A reply on a second card while the first is on its way goes out as well.
    void ikiKart()
    {
        fake().on("GET", kList, liste({toplanti(1, gun(2), "Birinci"), toplanti(2, gun(4), "İkinci")}));
        fake().on("POST", kRsvp, R::ok().delayed(200));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(kart(page, 1), QStringLiteral("Katılıyorum")));
        QTRY_VERIFY(showsText(kart(page, 1), QStringLiteral("Kaydediliyor…")));
        QVERIFY(click(kart(page, 2), QStringLiteral("Katılmıyorum")));
        QTRY_COMPARE(requests(kRsvp).size(), 2);
        QStringList gelen;
        for (const auto &r : requests(kRsvp))
            gelen << QString::number(r.jsonObject().at("toplanti_id").to_number<int>()) + QLatin1Char(':')
                         + QString::fromStdString(std::string(r.jsonObject().at("rsvp").as_string()));
        gelen.sort();
        QCOMPARE(gelen, (QStringList{"1:geliyor", "2:gelmiyor"}));
        QTRY_VERIFY(byName(kart(page, 1), QStringLiteral("Katılıyorum")) && byName(kart(page, 2), QStringLiteral("Katılmıyorum")));
    }

    // A failed first read is an error with a retry, never "no meetings".
    void ilkYuklemeHatasi()
    {
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"))).times(1);
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("Henüz toplantı yok")));
        fake().on("GET", kList, liste({}));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(showsText(page, QStringLiteral("Henüz toplantı yok")));
    }

    // The meeting link: a web address (with "https://" put before one written without a
    // scheme) opens; anything else is refused with a message and never reaches the system.
    void baglanti_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("acilan");
        QTest::addColumn<QString>("toast");
        QTest::newRow("https") << "https://meet.test/abc" << "https://meet.test/abc" << "";
        QTest::newRow("şemasız") << "  meet.test/abc " << "https://meet.test/abc" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "" << "Geçersiz toplantı bağlantısı";
        QTest::newRow("file") << "file:///etc/passwd" << "" << "Geçersiz toplantı bağlantısı";
        QTest::newRow("özel şema") << "zoommtg://meet.test/join" << "" << "Geçersiz toplantı bağlantısı";
    }
    void baglanti()
    {
        QFETCH(QString, link);
        QFETCH(QString, acilan);
        QFETCH(QString, toast);
        const std::string l = link.toStdString();
        fake().on("GET", kList, liste({toplanti(1, gun(2), "Çevrim içi", {{"tip", "veli"}, {"online_link", l.c_str()}})}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(kart(page, 1), QStringLiteral("Bağlantıya katıl")));
        if (acilan.isEmpty()) {
            QTRY_VERIFY(toastShows(toast));
            QVERIFY(m_acilan.isEmpty());
        } else {
            QTRY_COMPARE(m_acilan.size(), 1);
            QCOMPARE(m_acilan.first(), QUrl(acilan));
        }
    }

    // An online meeting without a link offers none; a link on another kind of meeting does.
    void cevrimIci()
    {
        fake().on("GET", kList,
                  liste({toplanti(1, gun(2), "Linksiz", {{"tip", "online"}}),
                         toplanti(2, gun(3), "Linkli", {{"tip", "veli"}, {"online_link", "https://meet.test/x"}})}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(byName(kart(page, 1), QStringLiteral("Çevrim içi toplantı")));
        QVERIFY(!byName(kart(page, 1), QStringLiteral("Bağlantıya katıl")));
        QVERIFY(byName(kart(page, 2), QStringLiteral("Çevrim içi toplantı")));
        QVERIFY(byName(kart(page, 2), QStringLiteral("Bağlantıya katıl")));
    }
};

QTEST_MAIN(tst_VeliToplantilar)
#include "tst_veli_toplantilar.moc"
