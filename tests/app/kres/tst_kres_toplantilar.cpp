// The management's meetings in the real window against the fake backend: counters and
// filters, a failed list with its retry, the form's checks and what it sends (cleared texts
// as cleared, times as HH:MM, the class kept), a refused save that keeps the form, quick status
// changes, the delete confirmation, the participants sheet and the guarded meeting link.
#include "kayit_sayfa.h"
#include "support/tarih_secimi.h"

#include "app/core/ui/components/app_action_button.h"
#include "app/modules/kres/controllers/kres_toplanti_controller.h"
#include "app/modules/kres/views/yonetim/kres_toplantilar_view.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/overlay/dialog_host.h"
#include "platform/system/link_opener.h"

#include <QDate>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The same constants script the answers and select the recorded requests, so that both sides of a
// test speak of one endpoint.
const QString kList = QStringLiteral("toplanti/list.php");
const QString kKaydet = QStringLiteral("toplanti/kaydet.php");
const QString kSil = QStringLiteral("toplanti/sil.php");
const QString kKatilimci = QStringLiteral("toplanti/katilimci_list.php");
const QString kRsvp = QStringLiteral("toplanti/rsvp.php");
const QString kCikar = QStringLiteral("toplanti/katilimci_cikar.php");

// A date counted in days from today, for example gun(-2) for the day before yesterday. Fixed dates
// would slip from upcoming to past as time goes by and break the filter test.
std::string gun(int ekle) { return QDate::currentDate().addDays(ekle).toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

// A planned meeting a week from now, with 3 of 10 participants coming. A test names just the
// fields that matter to it in "extra".
json::object toplanti(int id, const char *baslik, json::object extra = {})
{
    json::object o{{"id", id}, {"kres_id", 1}, {"baslik", baslik}, {"tarih", gun(7)}, {"tip", "veli"}, {"durum", "planlandi"},
                   {"katilimci_sayisi", 10}, {"olumlu_sayisi", 3}};
    // operator[] replaces a member that exists and adds one that does not, so this has to run
    // after the defaults: {"tarih", gun(0)} takes the place of gun(7), while "sinif_id" becomes a
    // new member.
    for (auto &kv : extra) o[kv.key()] = kv.value();
    return o;
}

// Returns a whole reply, not just the JSON, so that a test can chain on it, as with delayed() in
// the busy test.
R liste(json::array a) { return R::ok(json::object{{"toplantilar", std::move(a)}}); }

// at() throws for a missing key. A field that was left out of the body therefore fails the test
// and cannot pass as an empty text.
QString metin(const json::object &o, const char *k) { return QString::fromStdString(std::string(o.at(k).as_string())); }
} // namespace

// A test scripts the backend, opens the page and waits for a card before it acts, because the list
// arrives asynchronously. Forms, sheets and confirmations are looked up in the window or by
// modal(), not inside the page.
class tst_KresToplantilar : public QObject, KayitSayfa {
    Q_OBJECT

    KresToplantilarYonetimView *open() { return sayfaAc<KresToplantilarYonetimView>(AppRoutes::kresToplantilar); }
    QWidget *win() const { return m_app->window.get(); }

    // Finds a card by its accessible name, which is the meeting's title. Hidden cards are passed
    // over and a missing one gives null, so the same call serves to wait for a card and to check
    // that it has gone.
    QWidget *kart(QWidget *page, const QString &baslik) const
    {
        for (auto *w : page->findChildren<QWidget *>(QStringLiteral("toplantiKart")))
            if (w->accessibleName() == baslik && w->isVisibleTo(page)) return w;
        return nullptr;
    }

    // The cards shown, in their order.
    QStringList kartlar(QWidget *page) const
    {
        QStringList out;
        for (auto *w : page->findChildren<QWidget *>(QStringLiteral("toplantiKart")))
            if (w->isVisibleTo(page)) out << w->accessibleName();
        return out;
    }

    // Opens a menu by its button and chooses an entry, as a user does.
    bool menuSec(const QString &dugme, const QString &giris)
    {
        // Every step that fails returns false instead of asserting, so the QVERIFY around the call
        // reports the failure in the test itself.
        auto *b = byName<AppActionButton>(win(), dugme);
        if (!b || !b->isEnabled()) return false;
        QTest::mouseClick(b, Qt::LeftButton);
        QMenu *menu = nullptr;
        // The menu is shown through the event loop, so it is waited for. The search stays beneath
        // the button, which keeps a menu belonging to another card from being picked.
        if (!QTest::qWaitFor([&] {
                for (auto *m : b->findChildren<QMenu *>()) if (m->isVisible()) menu = m;
                return menu != nullptr;
            })) return false;
        // As the menu shows the entry: an "&" in it is shown, not taken for a mnemonic.
        for (QAction *a : menu->actions())
            if (a->iconText() == giris) {
                // trigger() runs the action but does not close the popup as a real click would. It
                // is closed by hand so that it does not swallow the test's next clicks.
                a->trigger();
                menu->close();
                return true;
            }
        return false;
    }

    // Picks today in the form's date picker. Today is a day the test can work out for itself when
    // it checks what was sent.
    void tarihSecBugun()
    {
        QVERIFY(click(win(), QStringLiteral("Tarih (yyyy-MM-dd)")));
        TarihSecimi::sec(win(), QDate::currentDate());
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    // The hook outlives a single test, and the one joinLink() sets refers to a local list of that
    // function. It must be taken out before another test could open a link through it.
    void cleanup() { bitir(); LinkOpener::setHook({}); }

    // Each filter is checked against the same six meetings, with the cards expected in the order
    // in which the backend sent them.
    void filters_data()
    {
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QStringList>("gorunen");
        QTest::newRow("all") << "Tümü" << QStringList{"Gelecek", "Bugün", "Dün", "Tarihsiz", "Biten", "İptal edilen"};
        // A planned meeting without a date counts as upcoming, and so does one held today.
        QTest::newRow("upcoming") << "Yaklaşan" << QStringList{"Gelecek", "Bugün", "Tarihsiz"};
        // The status outweighs the date: "Biten" lies a week ahead but is completed, so it belongs
        // to the past. The cancelled meeting appears here and under its own filter too.
        QTest::newRow("past") << "Geçmiş" << QStringList{"Dün", "Biten", "İptal edilen"};
        QTest::newRow("cancelled") << "İptal" << QStringList{"İptal edilen"};
    }
    void filters()
    {
        QFETCH(QString, filtre);
        QFETCH(QStringList, gorunen);
        fake().on("GET", kList, liste(json::array{toplanti(1, "Gelecek"), toplanti(2, "Bugün", {{"tarih", gun(0)}}),
                                                  toplanti(3, "Dün", {{"tarih", gun(-2)}}), toplanti(4, "Tarihsiz", {{"tarih", ""}}),
                                                  toplanti(5, "Biten", {{"durum", "tamamlandi"}}),
                                                  toplanti(6, "İptal edilen", {{"durum", "iptal"}, {"tarih", gun(-30)}})}));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Gelecek")));
        // The counters cover the whole list, whatever filter is chosen. They add up to 3 + 1 + 1 =
        // 5 and not to 6, because "Dün" is still planned though its day has gone by, and is
        // counted in the total alone.
        QVERIFY(byName(page, QStringLiteral("Yaklaşan: 3")));
        QVERIFY(byName(page, QStringLiteral("Tamamlanan: 1")));
        QVERIFY(byName(page, QStringLiteral("İptal: 1")));
        QVERIFY(byName(page, QStringLiteral("Toplam: 6")));
        QVERIFY(click(page, QStringLiteral("Filtre: ") + filtre));
        QTRY_COMPARE(kartlar(page), gorunen);
        QVERIFY(showsText(kart(page, gorunen.first()), QStringLiteral("3/10 olumlu")));
    }

    // A list that could not be read must not look like an empty one: the error is shown and the
    // "no meetings" text is not.
    void failedListIsAnErrorWithRetry()
    {
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Toplantılar yüklenemedi")));
        QVERIFY(!showsText(page, QStringLiteral("Bu filtrede toplantı yok")));
        // Takes the place of the failing answer, so it has to be scripted before the retry is
        // clicked.
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul")}));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(kart(page, QStringLiteral("Kurul")));
    }

    // Tries to save without a date first, then completes the form. This shows that a refused
    // attempt leaves the form usable and the title in place.
    void newMeetingSendsWhatWasGiven()
    {
        fake().on("GET", kList, liste(json::array{}));
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu filtrede toplantı yok")));
        QVERIFY(click(page, QStringLiteral("Yeni Toplantı")));
        QTRY_VERIFY(modal("kresToplantiFormu"));
        // The spaces are there on purpose: the body checked below must hold "Kurul" without them.
        QVERIFY(typeText(win(), QStringLiteral("Başlık"), QStringLiteral("  Kurul ")));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Başlık ve tarih zorunlu")));
        tarihSecBugun();
        QVERIFY(click(modal("kresToplantiFormu"), QStringLiteral("Kaydet")));
        QVERIFY(fake().waitForRequest(kKaydet));
        const auto body = requests(kKaydet).last().jsonObject();
        QCOMPARE(metin(body, "baslik"), QStringLiteral("Kurul"));
        QCOMPARE(metin(body, "tarih"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        // Type and status were not touched, so these are the values a new form starts with.
        QCOMPARE(metin(body, "tip"), QStringLiteral("genel"));
        QCOMPARE(metin(body, "durum"), QStringLiteral("planlandi"));
        // Exactly title, date, type and status. Optional fields left blank are not sent for a new
        // meeting, whereas an edit does send the fields that were cleared.
        QCOMPARE(body.size(), std::size_t(4));
        QTRY_VERIFY(toastShows(QStringLiteral("Toplantı oluşturuldu")));
        QTRY_VERIFY(!modal("kresToplantiFormu"));
    }

    // The form checks the times before it sends anything. An empty "mesaj" marks the row that is
    // expected to be saved.
    void timesAreChecked_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("hour alone") << "9" << "" << "Saatleri SS:DD biçiminde girin (örn. 09:30)";
        // The user may not type seconds, although the backend stores them: the form adds ":00"
        // itself, as the good row shows.
        QTest::newRow("seconds") << "9:5:00" << "" << "Saatleri SS:DD biçiminde girin (örn. 09:30)";
        // Both times are well formed here, so this row reaches the check of one against the other.
        QTest::newRow("end first") << "10:00" << "09:30" << "Bitiş saati başlangıçtan önce olamaz";
        QTest::newRow("good") << "09:30" << "10:15" << "";
    }
    void timesAreChecked()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, mesaj);
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul")}));
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Kurul")));
        QVERIFY(menuSec(QStringLiteral("İşlemler: Kurul"), QStringLiteral("Düzenle")));
        QTRY_VERIFY(modal("kresToplantiFormu"));
        QVERIFY(typeText(win(), QStringLiteral("Başlangıç (HH:MM)"), bas));
        QVERIFY(typeText(win(), QStringLiteral("Bitiş (HH:MM)"), bit));
        QVERIFY(click(modal("kresToplantiFormu"), QStringLiteral("Kaydet")));
        if (!mesaj.isEmpty()) {
            QTRY_VERIFY(showsText(modal("kresToplantiFormu"), mesaj));
            // By the time the message is visible the form has made its decision, and no save may
            // have gone out.
            QCOMPARE(requests(kKaydet).size(), 0);
            return;
        }
        QVERIFY(fake().waitForRequest(kKaydet));
        const auto body = requests(kKaydet).last().jsonObject();
        // The typed "09:30" goes out as "09:30:00", the shape in which the stored times also come
        // back.
        QCOMPARE(metin(body, "baslangic"), QStringLiteral("09:30:00"));
        QCOMPARE(metin(body, "bitis"), QStringLiteral("10:15:00"));
    }

    // An edit keeps the class and sends cleared texts as cleared; a refused save keeps the form.
    void editSendsClearedTextsAndKeepsTheClass()
    {
        // The meeting has a class, texts and both times set, so that after the edit each field can
        // be told apart as kept, cleared or lost.
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul", {{"sinif_id", 5}, {"aciklama", "Eski"}, {"kararlar", "Karar"},
                                                                       {"baslangic", "14:00:00"}, {"bitis", "15:00:00"},
                                                                       {"lokasyon", "Salon"}})}));
        // The refusal does two jobs: the form has to stay open, and the body it sent can still be
        // examined.
        fake().on("POST", kKaydet, R::fail(QStringLiteral("Kayıt reddedildi")));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Kurul")));
        QVERIFY(menuSec(QStringLiteral("İşlemler: Kurul"), QStringLiteral("Düzenle")));
        QTRY_VERIFY(modal("kresToplantiFormu"));
        // The stored "14:00:00" is cut to hours and minutes for the field. Shown with its seconds
        // it would fail the form's own check on the next save.
        QCOMPARE(fieldText(win(), QStringLiteral("Başlangıç (HH:MM)")), QStringLiteral("14:00"));
        QVERIFY(typeText(win(), QStringLiteral("Lokasyon"), QString()));
        QVERIFY(typeText(win(), QStringLiteral("Bitiş (HH:MM)"), QString()));
        QVERIFY(click(modal("kresToplantiFormu"), QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Kayıt reddedildi")));
        // Still open with what was typed.
        QVERIFY(modal("kresToplantiFormu"));
        QCOMPARE(fieldText(win(), QStringLiteral("Lokasyon")), QString());
        const auto body = requests(kKaydet).last().jsonObject();
        QCOMPARE(body.at("id").as_int64(), 1);
        // The class is sent back though the test changed nothing about it. Left out, it would
        // depend on the backend whether the meeting keeps its class.
        QCOMPARE(body.at("sinif_id").as_int64(), 5);
        // A cleared text is sent as an empty text, with its key present. A cleared time is sent as
        // null instead, as the last check here shows.
        QCOMPARE(metin(body, "lokasyon"), QString());
        QCOMPARE(metin(body, "aciklama"), QStringLiteral("Eski"));
        QCOMPARE(metin(body, "kararlar"), QStringLiteral("Karar"));
        QCOMPARE(metin(body, "baslangic"), QStringLiteral("14:00:00"));
        // A cleared end time goes as cleared, not left out to keep the stored one.
        QVERIFY(body.contains("bitis") && body.at("bitis").is_null());
    }

    // "Kaydet" stays busy until the list shows the new meeting: a second press meanwhile
    // posts nothing, and the form closes only then.
    void saveStaysBusyUntilTheListIsReloaded()
    {
        // The page starts with an empty list, and the reload after the save is held back by 600
        // ms. That delay is the span in which the button has to be busy.
        fake().on("GET", kList, liste(json::array{})).times(1).then(liste(json::array{toplanti(1, "Kurul")}).delayed(600));
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu filtrede toplantı yok")));
        QVERIFY(click(page, QStringLiteral("Yeni Toplantı")));
        QTRY_VERIFY(modal("kresToplantiFormu"));
        QVERIFY(typeText(win(), QStringLiteral("Başlık"), QStringLiteral("Kurul")));
        tarihSecBugun();
        QWidget *form = modal("kresToplantiFormu");
        // The button is kept in a variable so that its state can be read during the reload, while
        // the form is still open.
        auto *kaydet = byName<AppActionButton>(form, QStringLiteral("Kaydet"));
        QVERIFY(kaydet);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QVERIFY(fake().waitForRequest(kKaydet));
        // The first request came from opening the page, so a second one means that the save was
        // answered and the reload has begun but has not come back.
        QTRY_COMPARE(requests(kList).size(), 2);   // the reload is under way
        QVERIFY(kaydet->isBusy());
        // The result is ignored on purpose, as a busy button may well refuse the click. What
        // counts is the number of posts at the end.
        click(form, QStringLiteral("Kaydet"));
        QVERIFY(modal("kresToplantiFormu"));
        // The card is waited for before the form, in the order the user should see: the new
        // meeting appears and then the form goes.
        QTRY_VERIFY(kart(page, QStringLiteral("Kurul")));
        QTRY_VERIFY(!modal("kresToplantiFormu"));
        QCOMPARE(requests(kKaydet).size(), 1);
    }

    // A change of status from the menu sends the meeting's other fields along with the new status,
    // so that nothing already stored is lost by it.
    void quickStatusChange()
    {
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul", {{"sinif_id", 5}, {"baslangic", "14:00:00"}, {"gundem", "G"}})}));
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Kurul")));
        // Scripted once the card is on screen. Any earlier, the first load could already bring the
        // completed meeting and there would be nothing to change.
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul", {{"durum", "tamamlandi"}})}));
        QVERIFY(menuSec(QStringLiteral("İşlemler: Kurul"), QStringLiteral("Tamamlandı işaretle")));
        QVERIFY(fake().waitForRequest(kKaydet));
        const auto body = requests(kKaydet).last().jsonObject();
        QCOMPARE(metin(body, "durum"), QStringLiteral("tamamlandi"));
        // Start time, agenda and class come from the loaded meeting; the user did not enter them
        // in this step.
        QCOMPARE(metin(body, "baslangic"), QStringLiteral("14:00:00"));
        QCOMPARE(metin(body, "gundem"), QStringLiteral("G"));
        QCOMPARE(body.at("sinif_id").as_int64(), 5);
        QTRY_VERIFY(toastShows(QStringLiteral("Toplantı güncellendi")));
        // The new status is read from the card, which shows that the change reached the page and
        // was not merely sent.
        QTRY_VERIFY(showsText(kart(page, QStringLiteral("Kurul")), QStringLiteral("Tamamlandı")));
    }

    void deleteAsksFirst()
    {
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul"), toplanti(2, "Diğer")}));
        fake().on("POST", kSil, R::ok());
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Kurul")));
        // Remembered so that the end of the test can show that deleting asked for no new list.
        const int listeler = int(requests(kList).size());
        QVERIFY(menuSec(QStringLiteral("İşlemler: Kurul"), QStringLiteral("Sil")));
        QTRY_VERIFY(showsText(win(), QStringLiteral("\"Kurul\" toplantısı ve katılımcı kayıtları silinecek.")));
        // Choosing "Sil" in the menu has opened the question and sent nothing yet.
        QCOMPARE(requests(kSil).size(), 0);
        QWidget *sil = byName(win(), QStringLiteral("Sil"));
        QVERIFY(sil);
        QTest::mouseClick(sil, Qt::LeftButton);
        QVERIFY(fake().waitForRequest(kSil));
        QCOMPARE(requests(kSil).last().jsonObject().at("id").as_int64(), 1);
        // The scripted list still contains "Kurul", so a reload would bring the card back. It goes
        // because the page removes it itself, and the unchanged request count below confirms this.
        QTRY_VERIFY(!kart(page, QStringLiteral("Kurul")));
        QVERIFY(kart(page, QStringLiteral("Diğer")));
        QCOMPARE(int(requests(kList).size()), listeler);
    }

    // Opens the sheet with a failing answer, recovers through the retry, then sets one
    // participant's answer from that person's menu.
    void participantsSheet()
    {
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul")}));
        fake().on("GET", kKatilimci, R::fail(QStringLiteral("Sunucu hatası"), 500));
        fake().on("POST", kRsvp, R::ok());
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Kurul")));
        QVERIFY(menuSec(QStringLiteral("İşlemler: Kurul"), QStringLiteral("Detay & Katılımcılar")));
        // A failed read is an error with a retry, not "nobody".
        QTRY_VERIFY(showsText(win(), QStringLiteral("Katılımcılar yüklenemedi")));
        QVERIFY(!showsText(win(), QStringLiteral("Henüz katılımcı yok")));
        // The participant's record has id 1 and user_id 4. They differ so that sending the wrong
        // one of the two shows up in the check of the body.
        fake().on("GET", kKatilimci, R::ok(json::object{{"katilimcilar", json::array{
            json::object{{"id", 1}, {"toplanti_id", 1}, {"user_id", 4}, {"ad", "Murat"}, {"soyad", "Demir"}, {"role", "veli"}, {"telefon", "555"}, {"rsvp", "geliyor"}}}}}));
        QVERIFY(click(win(), QStringLiteral("Tekrar dene")));
        // The role is shown as "VELİ" with a dotted capital, which language-neutral upper-casing
        // of "veli" would not give, followed by the phone number.
        QTRY_VERIFY(showsText(win(), QStringLiteral("VELİ • 555")));
        QVERIFY(menuSec(QStringLiteral("İşlemler: Murat Demir"), QStringLiteral("Katıldı olarak işaretle")));
        QVERIFY(fake().waitForRequest(kRsvp));
        const auto body = requests(kRsvp).last().jsonObject();
        // The menu records attendance as "katildi" in the same field that held "geliyor", through
        // the endpoint used for answers to the invitation.
        QCOMPARE(metin(body, "rsvp"), QStringLiteral("katildi"));
        QCOMPARE(body.at("user_id").as_int64(), 4);
        QCOMPARE(body.at("toplanti_id").as_int64(), 1);
        QTRY_VERIFY(toastShows(QStringLiteral("Yanıtınız kaydedildi")));
    }

    // Only a web address goes to the guarded opener.
    void joinLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("https") << "https://meet.ornek.test/abc" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
    }
    void joinLink()
    {
        QFETCH(QString, link);
        QFETCH(bool, acilir);
        QList<QUrl> acilan;
        // Collects the addresses that reach the opener, so the test can tell whether a link was
        // passed on. The list is captured by reference, which is why cleanup() has to remove the
        // hook.
        LinkOpener::setHook([&acilan](const QUrl &u) { acilan << u; return true; });
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul", {{"tip", "online"}, {"online_link", link.toStdString()}})}));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kart(page, QStringLiteral("Kurul")));
        QVERIFY(click(page, QStringLiteral("Toplantıya Katıl")));
        if (acilir) {
            // There is no wait here because the link is handed over during the click itself. The
            // address must arrive unchanged.
            QCOMPARE(acilan.size(), 1);
            QCOMPARE(acilan.first().toString(), link);
        } else {
            // The message is awaited first, since it shows that the click was dealt with. An empty
            // list checked before that would prove nothing.
            QTRY_VERIFY(toastShows(QStringLiteral("Geçersiz toplantı bağlantısı")));
            QVERIFY(acilan.isEmpty());
        }
    }
};

QTEST_MAIN(tst_KresToplantilar)
#include "tst_kres_toplantilar.moc"
