// The pre-registration page in the real window against the fake backend: ids sent as text, the
// buttons each status offers, the manual form (names split, birth date never in the future),
// the class chooser with full classes, and the approval's temporary parent password, shown
// once and never lost silently.
#include "kayit_sayfa.h"

#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/modules/kres/controllers/kres_on_kayit_controller.h"
#include "app/modules/kres/views/kres_on_kayit_view.h"
#include "app/routes/kres/kres_routes.h"
#include "app/services/cache_service.h"
#include "platform/overlay/dialog_host.h"

#include <QDate>
#include <QCalendarWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("kres/on_kayit/list");
const QString kDurum = QStringLiteral("kres/on_kayit/update_durum");
const QString kOnay = QStringLiteral("kres/on_kayit/onayla");
const QString kCreate = QStringLiteral("kres/on_kayit/create");
const QString kSiniflar = QStringLiteral("kres/siniflar/list");
// Must match the child's first and last name in basvuru, since the cards are found by this text.
const QString kCocuk = QStringLiteral("Deniz Ak");

// The id is any JSON value, so tests can send a number, text or null, and it is always written. A
// null status behaves differently: its key is left out.
json::object basvuru(json::value id, json::value durum)
{
    json::object o{{"id", std::move(id)}, {"cocuk_ad", "Deniz"}, {"cocuk_soyad", "Ak"}, {"veli_ad", "Selin"},
                   {"veli_soyad", "Ak"}, {"veli_telefon", "5321234567"}, {"dogum_tarihi", "2022-04-03"},
                   {"istenen_sinif", "oyun"}};
    if (!durum.is_null()) o["durum"] = std::move(durum);
    return o;
}
} // namespace

class tst_KresOnKayit : public QObject, KayitSayfa {
    Q_OBJECT

    KresOnKayitView *open() { return sayfaAc<KresOnKayitView>(AppRoutes::kresOnKayit); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // One flag covers three buttons: where approving is offered, rejecting is too and changing the
    // status is not, and the other way round. An unknown code must not break the card; it is shown
    // as it came and treated like a closed application.
    void buttonsFollowTheStatus_data()
    {
        QTest::addColumn<QString>("durum");   // empty: missing
        QTest::addColumn<bool>("onayla");
        QTest::addColumn<QString>("badge");
        QTest::newRow("missing") << QString() << true << "Bekleyen";
        QTest::newRow("beklemede") << "beklemede" << true << "Bekleyen";
        QTest::newRow("inceleniyor") << "inceleniyor" << true << "İnceleniyor";
        QTest::newRow("onaylandi") << "onaylandi" << false << "Onaylandı";
        QTest::newRow("iptal") << "iptal" << false << "İptal";
        QTest::newRow("unknown code") << "arsiv" << false << "arsiv";
    }
    void buttonsFollowTheStatus()
    {
        QFETCH(QString, durum);
        QFETCH(bool, onayla);
        QFETCH(QString, badge);
        json::value d = durum.isEmpty() ? json::value(nullptr) : json::value(durum.toStdString());
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{basvuru(3, d)}}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_VERIFY(kartSirasi(page, kCocuk) >= 0);
        // Asks the list for the area of a button on card 0, the only card in this test. An empty
        // area means that the card doesn't offer the button.
        const auto gosterir = [page](const char *dugme) { return !kartListesi(page)->alan(0, QString::fromUtf8(dugme)).isEmpty(); };
        QCOMPARE(gosterir("Onayla"), onayla);
        QCOMPARE(gosterir("Reddet"), onayla);
        QCOMPARE(gosterir("Durum Değiştir"), !onayla);
        QCOMPARE(kartListesi(page)->row(0).rozetler.value(0).metin, badge);
        // Every button is in the card's menu too, with "Sil" last.
        const QStringList menu = kartMenusu(page, kCocuk);
        QCOMPARE(menu.last(), QStringLiteral("Sil"));
        QCOMPARE(menu.contains(QStringLiteral("Onayla")), onayla);
        QCOMPARE(menu.contains(QStringLiteral("Durum Değiştir")), !onayla);
        menudenSec(QString());
        // An application without a status is shown as pending but is not counted as one.
        auto *card = page->findChild<AppStatCard *>(QStringLiteral("onKayitBekleyen"));
        QVERIFY(card);
        // Only the exact code counts: "beklemede" gives 1, while a missing status gives 0 although
        // its badge reads "Bekleyen" as well.
        QCOMPARE(card->value(), durum == QLatin1String("beklemede") ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void idsSentAsTextAreNumbers_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<int>("sent");   // 0: nothing is sent
        QTest::newRow("number") << QByteArray("7") << 7;
        QTest::newRow("text") << QByteArray("\"7\"") << 7;
        QTest::newRow("missing") << QByteArray("null") << 0;
        QTest::newRow("unreadable") << QByteArray("\"yedi\"") << 0;
    }
    void idsSentAsTextAreNumbers()
    {
        QFETCH(QByteArray, id);
        QFETCH(int, sent);
        // The application is already rejected, so its card offers "Durum Değiştir", the button
        // this test needs. A pending one would offer approval and rejection instead.
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{basvuru(json::parse(id.toStdString()), "reddedildi")}}}));
        fake().on("POST", kDurum, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_VERIFY(kartSirasi(page, kCocuk) >= 0);
        QVERIFY(kartaTikla(page, kCocuk, QStringLiteral("Durum Değiştir")));
        QTRY_VERIFY(modal("durumSheet"));
        QVERIFY(click(modal("durumSheet"), QStringLiteral("İnceleniyor")));
        QVERIFY(click(modal("durumSheet"), QStringLiteral("Güncelle")));
        QTRY_VERIFY(!modal("durumSheet"));   // closes whatever the result
        if (sent == 0) {
            // Nothing signals that a request was not made, so the test allows a short time for one
            // to turn up before it checks that none did.
            QTest::qWait(50);
            QVERIFY(requests(kDurum).isEmpty());
            return;
        }
        QTRY_COMPARE(requests(kDurum).size(), 1);
        const json::object body = requests(kDurum).first().jsonObject();
        QCOMPARE(body.at("id").as_int64(), sent);
        QCOMPARE(body.at("durum").as_string(), "inceleniyor");
        // No note was typed, so the key must be absent and not sent as an empty text.
        QVERIFY(!body.contains("notlar"));
    }

    // The first word becomes the first name and all the rest the last name: "Ali Rıza Kaya" gives
    // "Ali" and "Rıza Kaya". Runs of blanks and tabs count as one separator. A single word gets
    // "-" as last name, so that field is never sent empty.
    void namesAreSplitAndTheBirthDateCannotLieAhead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("soyad");
        QTest::newRow("one word") << "Deniz" << "Deniz" << "-";
        QTest::newRow("three words") << "Ali Rıza Kaya" << "Ali" << "Rıza Kaya";
        QTest::newRow("tabs and blanks") << "  Ali \t  Kaya " << "Ali" << "Kaya";
    }
    void namesAreSplitAndTheBirthDateCannotLieAhead()
    {
        QFETCH(QString, name);
        QFETCH(QString, ad);
        QFETCH(QString, soyad);
        // The split is checked directly first and then once more through the form, so a failure
        // shows whether the rule or its use in the form is at fault.
        const auto pair = KresOnKayitView::adAyir(name);
        QCOMPARE(pair.first, ad);
        QCOMPARE(pair.second, soyad);

        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{}}}));
        fake().on("POST", kCreate, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(click(page, QStringLiteral("Manuel Başvuru")));
        QTRY_VERIFY(modal("onKayitFormu"));
        QWidget *form = modal("onKayitFormu");
        auto *tarih = form->findChild<AppDateField *>();
        QVERIFY(tarih);
        // The form opens with this date already set. The test never changes it, so the same day
        // must come back in the request body, written as an ISO date.
        QCOMPARE(tarih->date(), QDate::currentDate().addDays(-1095));
        // The picker ends today.
        tarih->pick();
        QTRY_VERIFY(modal("appTakvim"));
        auto *cal = qobject_cast<QCalendarWidget *>(modal("appTakvim"));
        QVERIFY(cal);
        QCOMPARE(cal->maximumDate(), QDate::currentDate());
        // Closes only the calendar, which lies on top. The form under it has to stay open, because
        // its pointer is used for the typing that follows.
        DialogHost::closeTop();
        QVERIFY(typeText(form, QStringLiteral("Çocuk Adı Soyadı"), name));
        // One word for the parent, so the body must show "-" as the parent's last name: the split
        // applies to both names.
        QVERIFY(typeText(form, QStringLiteral("Veli Adı Soyadı"), QStringLiteral("Selin")));
        QVERIFY(typeText(form, QStringLiteral("Telefon"), QStringLiteral("5321234567")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kCreate).size(), 1);
        const json::object body = requests(kCreate).first().jsonObject();
        QCOMPARE(QString::fromUtf8(body.at("cocuk_ad").as_string().c_str()), ad);
        QCOMPARE(QString::fromUtf8(body.at("cocuk_soyad").as_string().c_str()), soyad);
        QCOMPARE(QString::fromUtf8(body.at("veli_soyad").as_string().c_str()), QStringLiteral("-"));
        QCOMPARE(QString::fromUtf8(body.at("dogum_tarihi").as_string().c_str()),
                 QDate::currentDate().addDays(-1095).toString(Qt::ISODate));
        QCOMPARE(body.at("durum").as_string(), "beklemede");
    }

    // A class is full when its children reach its capacity: 15 of 15 is disabled, 12 of 15 can be
    // chosen. The third class sends no capacity, so it shows just its 30 children and has no limit
    // to reach.
    void fullClassCannotBeChosen()
    {
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{basvuru(3, "beklemede")}}}));
        fake().on("GET", kSiniflar,
                  R::ok(json::object{{"siniflar", json::array{
                      json::object{{"id", 1}, {"ad", "Dolu"}, {"yas_grubu", "oyun"}, {"kapasite", 15}, {"kayitli_cocuk_sayisi", 15}},
                      json::object{{"id", 2}, {"ad", "Sıkışık"}, {"yas_grubu", "oyun"}, {"kapasite", 15}, {"kayitli_cocuk_sayisi", 12}},
                      json::object{{"id", 3}, {"ad", "Serbest"}, {"yas_grubu", "oyun"}, {"kayitli_cocuk_sayisi", 30}}}}}));
        fake().on("POST", kOnay, R::ok(json::object{}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_VERIFY(kartSirasi(page, kCocuk) >= 0);
        QVERIFY(kartaTikla(page, kCocuk, QStringLiteral("Onayla")));
        // The classes come from a request of their own, so the sheet can be open before they are
        // in it. Waiting for one of them by name avoids looking up a button that isn't there yet.
        QTRY_VERIFY(modal("sinifSecSheet") && byName(modal("sinifSecSheet"), QStringLiteral("Dolu")));
        QWidget *sheet = modal("sinifSecSheet");
        QCOMPARE(byName(sheet, QStringLiteral("Dolu"))->accessibleDescription(), QStringLiteral("15 / 15 çocuk  •  DOLU"));
        QVERIFY(!byName(sheet, QStringLiteral("Dolu"))->isEnabled());
        QCOMPARE(byName(sheet, QStringLiteral("Serbest"))->accessibleDescription(), QStringLiteral("30 çocuk"));
        // Choosing the class is itself the approval: the request goes out without a further
        // confirmation, carrying the application's id 3 and the class id 2.
        QVERIFY(click(sheet, QStringLiteral("Sıkışık")));
        QTRY_COMPARE(requests(kOnay).size(), 1);
        const json::object body = requests(kOnay).first().jsonObject();
        QCOMPARE(body.at("id").as_int64(), 3);
        QCOMPARE(body.at("sinif_id").as_int64(), 2);
        QTRY_VERIFY(!modal("sinifSecSheet"));
    }

    void temporaryPasswordIsShownOnce()
    {
        // The cached list carries a marker key that no backend answer in this test contains. It
        // lets the check further down recognise the old copy even if a new one has been stored
        // under the same key.
        CacheService::write(QStringLiteral("cocuklar:kres"), json::object{{"cocuklar", json::array{}}, {"eski", true}});
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{basvuru("3", "beklemede")}}}));
        fake().on("GET", kSiniflar, R::ok(json::object{{"siniflar", json::array{}}}));
        fake().on("POST", kOnay, R::ok(json::object{{"veli_sifre", "K7P2Q9"}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_VERIFY(kartSirasi(page, kCocuk) >= 0);
        QVERIFY(kartaTikla(page, kCocuk, QStringLiteral("Onayla")));
        QTRY_VERIFY(modal("sinifSecSheet"));
        QVERIFY(showsText(modal("sinifSecSheet"), QStringLiteral("Henüz sınıf yok.")));
        // With no class to choose, approval must still be possible. The body then leaves the class
        // key out instead of sending 0 or null.
        QVERIFY(click(modal("sinifSecSheet"), QStringLiteral("Sınıfsız Onayla")));
        QTRY_VERIFY(modal("veliSifreDialog"));
        // The dialog appears only with the answer to the approval, so by now the request exists
        // and taking the first one is sound.
        const json::object body = requests(kOnay).first().jsonObject();
        QCOMPARE(body.at("id").as_int64(), 3);   // sent as text, read as a number
        QVERIFY(!body.contains("sinif_id"));
        QCOMPARE(modal("veliSifreDialog")->findChild<QLabel *>(QStringLiteral("geciciSifre"))->text(), QStringLiteral("K7P2Q9"));
        QTRY_VERIFY(toastShows(QStringLiteral("Başvuru onaylandı, çocuk kaydı oluşturuldu")));
        // The stale children list is dropped; an open children page may have read it anew.
        QTRY_VERIFY([] {
            // Three states are accepted: no entry, an entry that is not an object, or an object
            // without the marker. Only the seeded copy fails.
            const auto cached = CacheService::read(QStringLiteral("cocuklar:kres"));
            return !cached || !cached->v.is_object() || !cached->v.as_object().contains("eski");
        }());
        QVERIFY(click(modal("veliSifreDialog"), QStringLiteral("Kopyala")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("K7P2Q9"));
        QVERIFY(modal("veliSifreDialog"));   // copying leaves it open
        // The password may reach the dialog and the clipboard, but not the log.
        QVERIFY(!logged(QStringLiteral("K7P2Q9")));
    }

    void passwordThatCannotBeShownIsNotLostSilently()
    {
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{basvuru(3, "beklemede")}}}));
        fake().on("POST", kOnay, R::ok(json::object{{"veli_sifre", "K7P2Q9"}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // Replaces the hook that shows the password and reports that it could not be shown. This
        // forces the failure without having to break the real dialog.
        page->controller().veliSifresiGoster = [](const QString &) { return false; };
        // The approval must still return true: the backend has created the record, and only the
        // display failed. The toast below is what tells the user about the password.
        QVERIFY(QCoro::waitFor(page->controller().onayla(3, std::nullopt)));
        QTRY_VERIFY(toastShows(QStringLiteral("geçici şifre gösterilemedi")));
    }

    // The delayed answer keeps the status change running while a delete is tried. The second
    // action must be refused at once, not queued, so no delete request may exist even after the
    // first has finished.
    void oneActionAtATime()
    {
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{basvuru(3, "beklemede")}}}));
        fake().on("POST", kDurum, R::ok().delayed(300));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        auto &c = page->controller();
        // The task runs up to its first wait as soon as it is called, so the busy state can be
        // checked on the next line without spinning the event loop.
        auto first = c.durumGuncelle(3, QStringLiteral("iptal"));
        QVERIFY(c.islemde());
        QVERIFY(!QCoro::waitFor(c.sil(3)));
        // The task can only be moved, not copied, hence the move. Waiting for it here also makes
        // sure that it ends before the window is taken down.
        QVERIFY(QCoro::waitFor(std::move(first)));
        QCOMPARE(requests(kDurum).size(), 1);
        QVERIFY(requests(QStringLiteral("kres/on_kayit/delete")).isEmpty());
    }
};

QTEST_MAIN(tst_KresOnKayit)
#include "tst_kres_on_kayit.moc"
