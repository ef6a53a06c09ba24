// The lesson programme's month in the real window against the fake backend: a card per day,
// only changed days sent (each as its whole list, numbered by position), a month that failed
// to load offering nothing to save, edits not dropped without a question, and the weekly
// template saved with its switch or copied into the month's weekdays.
#include "kayit_sayfa.h"

#include "app/modules/kres/controllers/kres_ders_controller.h"
#include "app/modules/kres/views/yonetim/kres_ders_programi_view.h"
#include "app/routes/kres/kres_routes.h"

#include <QLocale>
#include <QScrollArea>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// Shared by the stubs and by the request lookups, so both name the same endpoint. "ders/liste"
// answers the month and differs by one letter from "ders/list", the day view's list that ac()
// stubs as empty.
const QString kListe = QStringLiteral("ders/liste");
const QString kToplu = QStringLiteral("ders/toplu_kaydet");
const QString kSablonGet = QStringLiteral("ders/sablon_get");
const QString kSablonKaydet = QStringLiteral("ders/sablon_kaydet");

// The tests run on the current month, so its length and the weekday of a given day number depend
// on the date of the run; expectations are computed from here rather than written out.
QDate ayIlk() { return QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1); }
// One-based: gunu(1) is the first itself and gunu(5) adds four days. Nothing is clamped, so a day
// past the month's length would land in the next month and match no card.
QDate gunu(int d) { return ayIlk().addDays(d - 1); }
std::string iso(int d) { return gunu(d).toString(Qt::ISODate).toStdString(); }

// One lesson as the month endpoint returns it, with no end time and no "sinif_id"; a test that
// needs a class adds that key to the object afterwards. The order is a number here, while the bulk
// save sends it as text.
json::object satir(int d, const char *baslik, const char *bas, int sira, const char *aciklama = "")
{
    return {{"tarih", iso(d)}, {"baslik", baslik}, {"baslangic", bas}, {"bitis", ""}, {"aciklama", aciklama}, {"sira", sira}};
}

// as_string() throws when the value is not a string, so a comparison through this helper also
// checks the JSON type: "sira" compared with "0" fails if it is sent as a number.
std::string str(const json::value &v) { return std::string(v.as_string()); }
} // namespace

// QObject has to stay the first base class, since moc requires it; KayitSayfa supplies the window,
// the fake backend and the request log.
class tst_KresDersAylik : public QObject, KayitSayfa {
    Q_OBJECT

    QWidget *m_page = nullptr;

    // Brings the page to a loaded month. The answers are registered before the page is opened, so
    // that its first requests already find them. A failed check in here returns from this helper
    // only, and the calling test still runs on, marked as failed.
    void ac(json::array ay, json::value sablon = json::object{{"aktif", false}, {"sablon", json::array{}}})
    {
        // The only class known to the page is 5, "Papatya"; the tests that switch class click that
        // name and expect that id in the request.
        fake().on("GET", QStringLiteral("kres/siniflar/list"), R::ok(json::object{{"siniflar", json::array{json::object{{"id", 5}, {"ad", "Papatya"}}}}}));
        fake().on("GET", QStringLiteral("ders/list"), R::ok(json::object{{"dersler", json::array{}}}));
        fake().on("GET", kListe, R::ok(json::object{{"dersler", std::move(ay)}}));
        fake().on("GET", kSablonGet, R::ok(std::move(sablon)));
        m_page = sayfaAc<KresDersProgramiYonetimView>(AppRoutes::kresDersProgrami);
        QVERIFY(m_page);
        // Polled, because the switch to the month may not be clickable straight after opening. The
        // card of day 1 is then the sign that the month has been built.
        QTRY_VERIFY(click(m_page, QStringLiteral("Aylık")));
        QTRY_VERIFY(kart(1));
    }

    // A card carries its ISO date as accessible name. It is looked up anew on each call and may be
    // null while the month is being rebuilt, which is why callers guard with kart(d) first.
    QWidget *kart(int d) const { return byName(m_page, gunu(d).toString(Qt::ISODate)); }
    // The header text a day is tapped by, such as "5 Mart Çarşamba" for 2025-03-05. The Turkish
    // locale is named explicitly so that the machine's own locale does not matter.
    QString baslik(int d) const { return QLocale(QLocale::Turkish).toString(gunu(d), QStringLiteral("d MMMM dddd")); }
    // A missing card, a missing marker and a hidden marker all read as false. A check that a day
    // is not marked therefore passes while its card is absent, so wait for the cards first where
    // that matters.
    bool isaretli(int d) const
    {
        QWidget *k = kart(d);
        auto *i = k ? k->findChild<QWidget *>(QStringLiteral("degistiIsareti")) : nullptr;
        return i && i->isVisibleTo(k);
    }
    // Taps day d's header, scrolled into view first as a user would.
    // Opens day d by a tap on its header (tapped again while a rebuild of the month swallowed it).
    bool dokun(int d)
    {
        // At most five taps, each followed by up to 10 checks 20 ms apart, so about one second in
        // all. The "Ders ekle" button inside the card tells that the day is open. A header that
        // cannot be found ends the attempt at once.
        for (int deneme = 0; deneme < 5; ++deneme) {
            if (!tikla(m_page, baslik(d))) return false;
            for (int i = 0; i < 10; ++i) {
                QTest::qWait(20);
                if (kart(d) && byName(kart(d), QStringLiteral("Ders ekle"))) return true;
            }
        }
        return false;
    }
    // Clicks the named control under root, scrolled into view first as a user would.
    static bool tikla(QWidget *root, const QString &ad)
    {
        QWidget *w = nullptr;
        // The accessible name alone is not enough, as a plain label may carry the same one: the
        // match must also be visible in the window and either take focus or be a button. The first
        // match wins, and a null root gives no candidates.
        for (QWidget *c : root ? root->findChildren<QWidget *>() : QList<QWidget *>())
            if (c->accessibleName() == ad && c->isVisibleTo(root->window()) && (c->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton *>(c))) {
                w = c;
                break;
            }
        // A disabled control is reported as a failure to click, instead of a click that silently
        // does nothing.
        if (!w || !w->isEnabled()) return false;
        // Only the nearest enclosing scroll area is moved; the walk up the parents stops there.
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p)) {
                area->ensureWidgetVisible(w);
                break;
            }
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        return true;
    }
    // The visible lesson editors of a day in child order, which the tests index as lesson order:
    // at(1) is the second lesson. A closed or missing card gives an empty list, so the size can be
    // polled.
    QList<QWidget *> editorler(int d) const
    {
        QList<QWidget *> out;
        if (QWidget *k = kart(d))
            for (auto *w : k->findChildren<QWidget *>(QStringLiteral("dersSatirEditoru")))
                if (w->isVisibleTo(k)) out << w;
        return out;
    }
    // Hidden cards are left out, so that a month that failed to load counts as zero.
    int kartSayisi() const
    {
        int n = 0;
        for (auto *w : m_page->findChildren<QWidget *>(QStringLiteral("dersGunKarti")))
            if (w->isVisibleTo(m_page)) ++n;
        return n;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup()
    {
        // Dropped so that no page pointer from the finished test is carried into the next one; the
        // next opening sets it again.
        m_page = nullptr;
        bitir();
    }

    void changedDaysAreSentWhole()
    {
        // The times come with seconds and the description of day 6 has blanks around it. Neither
        // may count as an edit: after its title is restored, day 6 has to compare equal to what
        // was loaded.
        ac({satir(5, "Müzik", "09:00:00", 0), satir(5, "Drama", "10:00:00", 1), satir(5, "Bahçe", "11:00:00", 2),
            satir(6, "Resim", "09:00:00", 0, "  boya  ")});
        fake().on("POST", kToplu, R::ok());
        QVERIFY(!byName(m_page, QStringLiteral("Ders Ekle")));   // no floating button in the month
        // Days without lessons have a card too, so the count is the length of the month and not
        // the two days that were filled.
        QTRY_COMPARE(kartSayisi(), ayIlk().daysInMonth());
        QVERIFY(showsText(kart(5), QStringLiteral("09:00 Müzik  ·  10:00 Drama  ·  11:00 Bahçe")));
        QVERIFY(showsText(kart(7), QStringLiteral("Ders girilmemiş")));
        // Opening and closing without a change leaves the day unchanged; a title changed and
        // changed back loses its marker.
        QVERIFY(dokun(6));
        QTRY_COMPARE(editorler(6).size(), 1);
        QVERIFY(typeText(editorler(6).first(), QStringLiteral("Ders (örn. İngilizce)"), QStringLiteral("Resim 2")));
        QTRY_VERIFY(isaretli(6));
        QVERIFY(typeText(editorler(6).first(), QStringLiteral("Ders (örn. İngilizce)"), QStringLiteral("Resim")));
        QTRY_VERIFY(!isaretli(6));
        // Waiting for the toast first shows that the press was handled, so the empty request list
        // after it is a result and not just an early look.
        QVERIFY(click(m_page, QStringLiteral("Tümünü Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Değişiklik yok")));
        QVERIFY(requests(kToplu).isEmpty());
        // The middle lesson of three removed: the other two are numbered 0 and 1.
        QVERIFY(dokun(5));
        QTRY_COMPARE(editorler(5).size(), 3);
        QVERIFY(tikla(editorler(5).at(1), QStringLiteral("Dersi kaldır")));
        QTRY_COMPARE(editorler(5).size(), 2);
        QTRY_VERIFY(isaretli(5));
        QVERIFY(click(m_page, QStringLiteral("Tümünü Kaydet")));
        // Exactly one, because the earlier press without changes sent nothing; first() is
        // therefore the save of day 5.
        QTRY_COMPARE(requests(kToplu).size(), 1);
        const json::object body = requests(kToplu).first().jsonObject();
        QCOMPARE(str(body.at("ay")), ayIlk().toString(QStringLiteral("yyyy-MM")).toStdString());
        // With all classes shown the key is left out altogether. The class row of the next test
        // covers the case where it is present.
        QVERIFY(!body.contains("sinif_id"));
        const json::array &gunler = body.at("gunler").as_array();
        // Day 6 was opened and edited but ended as it was loaded, so only day 5 is sent.
        QCOMPARE(gunler.size(), std::size_t(1));
        QCOMPARE(str(gunler.at(0).at("tarih")), iso(5));
        const json::array &dersler = gunler.at(0).at("dersler").as_array();
        QCOMPARE(dersler.size(), std::size_t(2));
        QCOMPARE(str(dersler.at(0).at("baslik")), "Müzik");
        QCOMPARE(str(dersler.at(0).at("sira")), "0");
        QCOMPARE(str(dersler.at(1).at("baslik")), "Bahçe");
        // "Bahçe" was loaded with order 2; its new number comes from its place in the list that is
        // left.
        QCOMPARE(str(dersler.at(1).at("sira")), "1");
        // Loaded as "11:00:00": the bulk save sends hours and minutes only.
        QCOMPARE(str(dersler.at(1).at("baslangic")), "11:00");
        QTRY_VERIFY(toastShows(QStringLiteral("Aylık ders programı kaydedildi (1 gün)")));
        // Saved: the day matches the store again.
        QTRY_VERIFY(!isaretli(5));
    }

    // A month answer that carries every class's lessons: the editor shows and sends back only
    // the lessons of what it shows, never a class's lesson as the whole nursery's (nor the other way).
    void onlyTheShownClassesLessons_data()
    {
        // "sinif" is the filter to choose, "gorunen" the title it must show and "gizli" the one it
        // must hide. The two rows swap the roles of the same two lessons.
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("gorunen");
        QTest::addColumn<QString>("gizli");
        QTest::newRow("whole nursery") << QStringLiteral("Tüm Sınıflar") << QStringLiteral("Bahçe") << QStringLiteral("Müzik");
        QTest::newRow("class") << QStringLiteral("Papatya") << QStringLiteral("Müzik") << QStringLiteral("Bahçe");
    }
    void onlyTheShownClassesLessons()
    {
        QFETCH(QString, sinif);
        QFETCH(QString, gorunen);
        QFETCH(QString, gizli);
        // The stub gives the same two lessons whatever class is asked for, so leaving out the
        // foreign one is up to the page. A null "sinif_id" stands for a lesson of the whole
        // nursery.
        json::object sinifDersi = satir(5, "Müzik", "09:00", 0);
        sinifDersi["sinif_id"] = 5;
        json::object kresDersi = satir(5, "Bahçe", "11:00", 0);
        kresDersi["sinif_id"] = nullptr;
        ac({sinifDersi, kresDersi});
        fake().on("POST", kToplu, R::ok());
        if (sinif != QStringLiteral("Tüm Sınıflar")) {
            // Counted before the click, so that growth proves a new request went out for the
            // chosen class.
            const int aylar = requests(kListe).size();
            QVERIFY(click(m_page, sinif));
            QTRY_VERIFY(requests(kListe).size() > aylar);
        }
        QTRY_VERIFY(kart(5) && showsText(kart(5), gorunen));
        QVERIFY(!showsText(kart(5), gizli));
        QVERIFY(dokun(5));
        QTRY_COMPARE(editorler(5).size(), 1);
        // The added lesson makes the day differ from the store; without a change nothing would be
        // sent and there would be no body to examine.
        QVERIFY(click(kart(5), QStringLiteral("Ders ekle")));
        QTRY_COMPARE(editorler(5).size(), 2);
        QVERIFY(typeText(editorler(5).at(1), QStringLiteral("Ders (örn. İngilizce)"), QStringLiteral("Dans")));
        QVERIFY(click(m_page, QStringLiteral("Tümünü Kaydet")));
        QTRY_COMPARE(requests(kToplu).size(), 1);
        const json::object body = requests(kToplu).first().jsonObject();
        QCOMPARE(body.contains("sinif_id"), sinif != QStringLiteral("Tüm Sınıflar"));
        const json::array &dersler = body.at("gunler").as_array().at(0).at("dersler").as_array();
        // The shown lesson and the added one. A third entry would mean that the hidden lesson had
        // been sent along.
        QCOMPARE(dersler.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(str(dersler.at(0).at("baslik"))), gorunen);
        QCOMPARE(str(dersler.at(1).at("baslik")), "Dans");
    }

    // A day whose lessons all lose their titles is sent as an empty list; a time that is not
    // HH:MM is refused before anything is sent.
    void emptiedDayAndBadTimes()
    {
        ac({satir(8, "Müzik", "09:00", 0)});
        fake().on("POST", kToplu, R::ok());
        QVERIFY(dokun(8));
        QTRY_COMPARE(editorler(8).size(), 1);
        // "9:5" lacks the two digits per part. The row still has its title here, so its time is
        // checked and the save is refused.
        QVERIFY(typeText(editorler(8).first(), QStringLiteral("Başla"), QStringLiteral("9:5")));
        QVERIFY(click(m_page, QStringLiteral("Tümünü Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Saatleri SS:DD biçiminde girin")));
        QVERIFY(requests(kToplu).isEmpty());
        // The bad time is still in its field, yet the save now goes through: a row without a title
        // is not sent, and its time no longer blocks the rest.
        QVERIFY(typeText(editorler(8).first(), QStringLiteral("Ders (örn. İngilizce)"), QString()));
        QVERIFY(click(m_page, QStringLiteral("Tümünü Kaydet")));
        QTRY_COMPARE(requests(kToplu).size(), 1);
        const json::object body = requests(kToplu).first().jsonObject();
        const json::array &gunler = body.at("gunler").as_array();
        QCOMPARE(str(gunler.at(0).at("tarih")), iso(8));
        // The day is present with an empty list rather than missing from the body, which is what
        // tells the backend to clear it.
        QVERIFY(gunler.at(0).at("dersler").as_array().empty());
        QTRY_VERIFY(showsText(kart(8), QStringLiteral("Ders girilmemiş")));
    }

    // A month that did not load is an error with a retry, never an empty month to fill in.
    void failedMonthOffersNothing()
    {
        // Stubbed by hand, since ac() waits for the card of day 1, which does not appear when the
        // month fails. The failure is served once, and the success is registered later, before the
        // retry.
        fake().on("GET", kListe, R::fail(QStringLiteral("Sunucu hatası"))).times(1);
        fake().on("GET", QStringLiteral("kres/siniflar/list"), R::ok(json::object{{"siniflar", json::array{}}}));
        fake().on("GET", QStringLiteral("ders/list"), R::ok(json::object{{"dersler", json::array{}}}));
        fake().on("GET", kSablonGet, R::ok(json::object{{"aktif", false}, {"sablon", json::array{}}}));
        fake().on("POST", kToplu, R::ok());
        m_page = sayfaAc<KresDersProgramiYonetimView>(AppRoutes::kresDersProgrami);
        QTRY_VERIFY(click(m_page, QStringLiteral("Aylık")));
        QTRY_VERIFY(showsText(m_page, QStringLiteral("Tekrar dene")));
        QCOMPARE(kartSayisi(), 0);
        QVERIFY(click(m_page, QStringLiteral("Tümünü Kaydet")));
        // A request that must not happen cannot be polled for, so it is given a short time to show
        // up before the log is checked.
        QTest::qWait(50);
        QVERIFY(requests(kToplu).isEmpty());
        // The retry brings the month.
        fake().on("GET", kListe, R::ok(json::object{{"dersler", json::array{satir(3, "Müzik", "09:00", 0)}}}));
        QVERIFY(click(m_page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(kart(3) && showsText(kart(3), QStringLiteral("09:00 Müzik")));
    }

    void unsavedEditsAskFirst_data()
    {
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<bool>("onay");
        // Three ways of leaving the month, each refused and confirmed, make six rows. The names
        // are converted from UTF-8 because "Günlük" is not plain ASCII.
        for (const char *e : {"Günlük", "Sonraki ay", "Papatya"}) {
            QTest::newRow(QByteArray(e).append(" kept").constData()) << QString::fromUtf8(e) << false;
            QTest::newRow(QByteArray(e).append(" dropped").constData()) << QString::fromUtf8(e) << true;
        }
    }
    void unsavedEditsAskFirst()
    {
        QFETCH(QString, eylem);
        QFETCH(bool, onay);
        ac({satir(4, "Müzik", "09:00", 0)});
        QVERIFY(dokun(4));
        QTRY_COMPARE(editorler(4).size(), 1);
        QVERIFY(typeText(editorler(4).first(), QStringLiteral("Ders (örn. İngilizce)"), QStringLiteral("Dans")));
        QTRY_VERIFY(isaretli(4));
        // Taken after the edit and before leaving, so both outcomes can be judged by it: unchanged
        // when the edits are kept, larger when another month or class is loaded.
        const int aylar = requests(kListe).size();
        QTRY_VERIFY(click(m_page, eylem));
        // The question is looked for in the whole window, as it is not part of the page widget.
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Kaydedilmemiş ders programı değişiklikleriniz var.")));
        QVERIFY(click(m_app->window.get(), onay ? QStringLiteral("Değişiklikleri at") : QStringLiteral("Vazgeç")));
        if (!onay) {
            QTest::qWait(50);
            // Keeping the edits means three things at once: the marker is still on, no month was
            // requested, and the month view is still in place.
            QVERIFY(isaretli(4));
            QCOMPARE(requests(kListe).size(), aylar);
            QVERIFY(m_page->findChild<QWidget *>(QStringLiteral("dersAylikBody")));
            return;
        }
        // Going to the day view is seen by the month's body disappearing; the other two actions
        // stay in the month and are seen by a new month request.
        if (eylem == QStringLiteral("Günlük")) QTRY_VERIFY(!m_page->findChild<QWidget *>(QStringLiteral("dersAylikBody")));
        else QTRY_VERIFY(requests(kListe).size() > aylar);
        if (eylem == QLatin1String("Papatya")) QCOMPARE(requests(kListe).last().queryValue(QStringLiteral("sinif_id")), QStringLiteral("5"));
    }

    // A reload of the template does not overwrite template rows being edited.
    void templateEditsSurviveAReload()
    {
        // Weekdays are counted from Monday as 1, so 2 is the panel named "Sal".
        json::array sablon{json::object{{"hafta_gunu", 2}, {"baslik", "Müzik"}, {"baslangic", "09:00"}, {"bitis", ""}, {"aciklama", ""}, {"sira", 0}}};
        ac({}, json::object{{"aktif", false}, {"sablon", sablon}});
        QVERIFY(tikla(m_page, QStringLiteral("Haftalık Şablon")));
        QWidget *sal = nullptr;
        // The lookup is repeated until the panel is visible and leaves its widget in sal for the
        // typing below.
        QTRY_VERIFY((sal = [&]() -> QWidget * {
            for (auto *w : m_page->findChildren<QWidget *>(QStringLiteral("sablonGunu")))
                if (w->accessibleName() == QStringLiteral("Sal") && w->isVisibleTo(m_page)) return w;
            return nullptr;
        }()));
        QVERIFY(typeText(sal, QStringLiteral("Ders (örn. İngilizce)"), QStringLiteral("Dans")));
        const int once = requests(kSablonGet).size();
        // F5 is sent to the very field being edited, so the reload starts while the typed text is
        // still unsaved.
        QTest::keyClick(fieldOf(sal, QStringLiteral("Ders (örn. İngilizce)")), Qt::Key_F5);
        QTRY_VERIFY(requests(kSablonGet).size() > once);
        // The count grows when the request is made; this pause leaves time for its answer to be
        // applied, which is the moment an overwrite would happen.
        QTest::qWait(100);
        QWidget *yeni = nullptr;
        // Looked up again, because the reload may have replaced the panel's widgets and the
        // earlier pointer may be stale.
        QTRY_VERIFY((yeni = [&]() -> QWidget * {
            for (auto *w : m_page->findChildren<QWidget *>(QStringLiteral("sablonGunu")))
                if (w->accessibleName() == QStringLiteral("Sal") && w->isVisibleTo(m_page)) return w;
            return nullptr;
        }()));
        QCOMPARE(fieldText(yeni, QStringLiteral("Ders (örn. İngilizce)")), QStringLiteral("Dans"));
    }

    // The template's switch read leniently, copied into every Monday and Wednesday of the
    // month (never a weekend), and saved as the panel shows it.
    void templateCopiedAndSaved()
    {
        json::array sablon{json::object{{"hafta_gunu", 1}, {"baslik", "Sabah çemberi"}, {"baslangic", "09:00:00"}, {"bitis", "09:40:00"}, {"aciklama", " halka "}, {"sira", 0}},
                           json::object{{"hafta_gunu", 3}, {"baslik", "Sanat"}, {"baslangic", "10:00"}, {"bitis", ""}, {"aciklama", ""}, {"sira", 0}}};
        // The switch comes as the number 1 and the month is empty, so any day marked later owes
        // its mark to the copied template.
        ac({}, json::object{{"aktif", 1}, {"sablon", sablon}});
        fake().on("POST", kToplu, R::ok());
        fake().on("POST", kSablonKaydet, R::ok());
        QVERIFY(tikla(m_page, QStringLiteral("Haftalık Şablon")));
        QTRY_VERIFY(byName(m_page, QStringLiteral("Otomatik uygula")));
        auto *sw = byName<QAbstractButton>(m_page, QStringLiteral("Otomatik uygula"));
        QVERIFY(sw);
        QVERIFY(sw->isChecked());
        QVERIFY(tikla(m_page, QStringLiteral("Yalnız bu aya uygula")));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("günlerine haftalık şablon yazılacak")));
        QVERIFY(showsText(m_app->window.get(), QStringLiteral("\"Pzt, Çar\"")));
        QVERIFY(click(m_app->window.get(), QStringLiteral("Uygula")));
        // The 2 counts the template's weekdays, not dates: a month holds between 8 and 10 Mondays
        // and Wednesdays together.
        QTRY_VERIFY(toastShows(QStringLiteral("Şablon 2 güne uygulandı — değişiklikleri kaydetmeyi unutmayın")));
        QList<std::string> beklenen;
        // Worked out from the calendar, so the test holds in whichever month it runs.
        for (int d = 1; d <= ayIlk().daysInMonth(); ++d)
            if (gunu(d).dayOfWeek() == 1 || gunu(d).dayOfWeek() == 3) beklenen << iso(d);
        // The cards must all be there before the markers are read, as a missing card would read as
        // unmarked. The loop then checks both directions: the expected days are marked and the
        // others are not.
        QTRY_COMPARE(kartSayisi(), ayIlk().daysInMonth());
        for (int d = 1; d <= ayIlk().daysInMonth(); ++d) QCOMPARE(isaretli(d), beklenen.contains(iso(d)));
        QVERIFY(click(m_page, QStringLiteral("Tümünü Kaydet")));
        QTRY_COMPARE(requests(kToplu).size(), 1);
        const json::object toplu = requests(kToplu).first().jsonObject();
        const json::array &gunler = toplu.at("gunler").as_array();
        QCOMPARE(gunler.size(), std::size_t(beklenen.size()));
        for (const auto &g : gunler) {
            QVERIFY(beklenen.contains(str(g.at("tarih"))));
            const json::object &ders = g.at("dersler").as_array().at(0).as_object();
            const QDate d = QDate::fromString(QString::fromStdString(str(g.at("tarih"))), Qt::ISODate);
            QCOMPARE(str(ders.at("baslik")), d.dayOfWeek() == 1 ? "Sabah çemberi" : "Sanat");
            if (d.dayOfWeek() == 1) QCOMPARE(str(ders.at("aciklama")), "halka");   // trimmed in a bulk save
        }
        QVERIFY(tikla(m_page, QStringLiteral("Şablonu Kaydet")));
        QTRY_COMPARE(requests(kSablonKaydet).size(), 1);
        const json::object body = requests(kSablonKaydet).first().jsonObject();
        // to_number() accepts only a JSON number, so the switch is sent as a number and not as
        // true or as text.
        QCOMPARE(body.at("aktif").to_number<int>(), 1);   // "1" stays on
        const json::array &rows = body.at("sablon").as_array();
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows.at(0).at("hafta_gunu").to_number<int>(), 1);
        QCOMPARE(str(rows.at(0).at("aciklama")), " halka ");   // untrimmed in a template save
        QCOMPARE(str(rows.at(0).at("baslangic")), "09:00");
        QCOMPARE(rows.at(1).at("hafta_gunu").to_number<int>(), 3);
        // The template save sends the order as a number, unlike the bulk save. It restarts for
        // each weekday: the second row is the first lesson of its day.
        QCOMPARE(rows.at(1).at("sira").to_number<int>(), 0);
        QTRY_VERIFY(toastShows(QStringLiteral("Haftalık şablon kaydedildi — otomatik uygulanıyor")));
    }
};

// Supplies main() with a widget application. The .moc include has to follow in this .cpp, because
// the Q_OBJECT class is defined here and not in a header.
QTEST_MAIN(tst_KresDersAylik)
#include "tst_kres_ders_aylik.moc"
