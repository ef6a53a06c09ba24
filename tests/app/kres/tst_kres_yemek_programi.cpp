// The nursery's meal programme in the real window against the fake backend: the day's menu
// saved trimmed and once, a day that has not loaded offering nothing to save, typing kept
// through a refresh, the month's changed days sent in the order they were opened, a failed
// month offering nothing to save, edits not dropped without a question, and the template.
#include "kayit_sayfa.h"

#include "app/modules/kres/controllers/kres_yemek_controller.h"
#include "app/modules/kres/views/yonetim/kres_yemek_programi_view.h"
#include "app/routes/kres/kres_routes.h"

#include <QLocale>
#include <QScrollArea>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kGet = QStringLiteral("yemek/get");
const QString kKaydet = QStringLiteral("yemek/kaydet");
const QString kListe = QStringLiteral("yemek/liste");
const QString kToplu = QStringLiteral("yemek/toplu_kaydet");
const QString kSablonGet = QStringLiteral("yemek/sablon_get");
const QString kSablonKaydet = QStringLiteral("yemek/sablon_kaydet");

// All dates are worked out from the current month, so the tests do not age. The days used by
// number go up to 9 and so exist in every month.
QDate ayIlk() { return QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1); }
// Days count from 1, hence the minus 1: gunu(1) is the first itself. A number past the month's end
// would run on into the next month.
QDate gunu(int d) { return ayIlk().addDays(d - 1); }
// The form in which days appear in replies, in request bodies and as the names of the day cards.
std::string iso(int d) { return gunu(d).toString(Qt::ISODate).toStdString(); }
// The value must hold a string. Returning std::string lets QCOMPARE set it against iso() and plain
// literals alike.
std::string str(const json::value &v) { return std::string(v.as_string()); }

// A day's menu as the single-day reply carries it; the afternoon meal and the notes are empty
// unless given.
json::object menu(const char *kahvalti, const char *ogle, const char *ikindi = "", const char *notlar = "")
{
    return {{"id", 7}, {"kahvalti", kahvalti}, {"ogle", ogle}, {"ikindi", ikindi}, {"notlar", notlar}};
}

// Types into a text box of several lines as a user does, replacing what it held.
void yaz(QPlainTextEdit *e, const QString &text)
{
    e->setFocus();
    // Selecting everything first lets a single Backspace empty the box, so yaz() with an empty
    // text simply clears it.
    e->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(e, &erase);
    // One key press per UTF-16 unit. The key code is left unknown because the text of the event
    // carries the letter, which also covers Turkish letters. A character outside the basic plane
    // would arrive in two halves.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(e, &press);
    }
}
} // namespace

// Every test enters through ac() or aylikAc(), which set `m_page`; the lookup helpers work on that
// page and may not be used before it. Cards and fields are found anew by name at each use, since
// the month can be rebuilt while a test runs.
class tst_KresYemekProgrami : public QObject, KayitSayfa {
    Q_OBJECT

    QWidget *m_page = nullptr;

    void ac()
    {
        m_page = sayfaAc<KresYemekProgramiView>(AppRoutes::kresYemekMenu);
        QVERIFY(m_page);
    }
    QPlainTextEdit *alan(const QString &ad) const { return byName<QPlainTextEdit>(m_page, ad); }
    // A day card is named by its ISO date, while its header carries the long Turkish date from
    // baslik(); the two must not be mixed up.
    QWidget *kart(int d) const { return byName(m_page, gunu(d).toString(Qt::ISODate)); }
    // The locale is named outright so that the text does not follow the machine's settings. 4
    // March 2025, for example, gives "4 Mart Salı".
    QString baslik(int d) const { return QLocale(QLocale::Turkish).toString(gunu(d), QStringLiteral("d MMMM dddd")); }
    // Taps day d's header, scrolled into view first as a user would.
    // Opens day d by a tap on its header (tapped again while a rebuild of the month swallowed it).
    bool dokun(int d)
    {
        // Up to five taps, each followed by at most 10 waits of 20 ms, so about one second in all.
        // The meal field inside the card is the proof that the day is open, and it is checked
        // before another tap is made.
        for (int deneme = 0; deneme < 5; ++deneme) {
            // A header that is missing or disabled ends the attempt at once; only a tap that had
            // no effect is repeated.
            if (!tikla(m_page, baslik(d))) return false;
            for (int i = 0; i < 10; ++i) {
                QTest::qWait(20);
                if (kart(d) && byName(kart(d), QStringLiteral("Kahvaltı"))) return true;
            }
        }
        return false;
    }
    // Clicks the named control under root, scrolled into view first as a user would.
    static bool tikla(QWidget *root, const QString &ad)
    {
        QWidget *w = nullptr;
        // A null root yields an empty list and so false. The name alone is not enough, as a plain
        // label may share it: the control must also take focus or be a button, and must not be
        // hidden within its window.
        for (QWidget *c : root ? root->findChildren<QWidget *>() : QList<QWidget *>())
            if (c->accessibleName() == ad && c->isVisibleTo(root->window()) && (c->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton *>(c))) {
                w = c;
                break;
            }
        if (!w || !w->isEnabled()) return false;
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p)) {
                // Only the nearest enclosing scroll area is moved. This comes before the click, as
                // the click is aimed at the control's centre, which might otherwise lie outside
                // the visible part.
                area->ensureWidgetVisible(w);
                break;
            }
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        return true;
    }
    // Finds a weekday's block in the template by its short Turkish name, or gives null while the
    // template is closed.
    QWidget *sablonGunu(const QString &ad) const
    {
        for (auto *w : m_page->findChildren<QWidget *>(QStringLiteral("sablonGunu")))
            if (w->accessibleName() == ad && w->isVisibleTo(m_page)) return w;
        return nullptr;
    }
    // Counts only the cards that are not hidden, so it gives 0 when the month could not be shown.
    int kartSayisi() const
    {
        int n = 0;
        for (auto *w : m_page->findChildren<QWidget *>(QStringLiteral("yemekGunKarti")))
            if (w->isVisibleTo(m_page)) ++n;
        return n;
    }
    // Brings the page to the month view with the given menus and, by default, a template that is
    // empty and switched off. The replies are programmed before ac() because the page starts
    // reading as it opens. Replies to saves are left for the caller to add.
    void aylikAc(json::array menuler, json::value sablon = json::object{{"aktif", false}, {"sablon", json::array{}}})
    {
        fake().on("GET", kGet, R::ok(json::object{{"menu", nullptr}}));
        fake().on("GET", kListe, R::ok(json::object{{"menuler", std::move(menuler)}}));
        fake().on("GET", kSablonGet, R::ok(std::move(sablon)));
        ac();
        // The click itself is repeated until it finds the button, as the page may still be
        // building.
        QTRY_VERIFY(click(m_page, QStringLiteral("Aylık")));
        // Day 1 has a card even in a month without menus, so its card marks the month as drawn.
        QTRY_VERIFY(kart(1));
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup()
    {
        // The page does not outlive the test, so the pointer is dropped before anything is torn
        // down.
        m_page = nullptr;
        bitir();
    }

    void daySavedTrimmedAndOnce()
    {
        fake().on("GET", kGet, R::ok(json::object{{"menu", menu("Peynir", "Çorba")}}));
        // The first save succeeds and the next one is never answered, which keeps it running while
        // the second click of the double click is made.
        fake().on("POST", kKaydet, R::ok()).then(R::hang());
        ac();
        // Waits for the loaded text and not only for the field, so that the typing below replaces
        // a finished menu.
        QTRY_VERIFY(alan(QStringLiteral("Öğle")) && alan(QStringLiteral("Öğle"))->toPlainText() == QStringLiteral("Çorba"));
        QCOMPARE(requests(kGet).first().queryValue(QStringLiteral("tarih")), QDate::currentDate().toString(Qt::ISODate));
        // Blanks at both ends go, while those inside the text stay.
        yaz(alan(QStringLiteral("Öğle")), QStringLiteral("  Mercimek çorbası, pilav  "));
        QVERIFY(click(m_page, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        QCOMPARE(str(body.at("tarih")), QDate::currentDate().toString(Qt::ISODate).toStdString());
        QCOMPARE(str(body.at("ogle")), "Mercimek çorbası, pilav");
        // Breakfast was not touched, yet it is sent along: a save carries the day's menu and not
        // just the changed meal.
        QCOMPARE(str(body.at("kahvalti")), "Peynir");
        QTRY_VERIFY(toastShows(QStringLiteral("Yemek menüsü kaydedildi")));
        // The fake would still answer "Çorba" to a new read, so the trimmed text in the field
        // comes from what was saved.
        QTRY_COMPARE(alan(QStringLiteral("Öğle"))->toPlainText(), QStringLiteral("Mercimek çorbası, pilav"));
        // A second save that hangs: a double click sends it once.
        QVERIFY(click(m_page, QStringLiteral("Kaydet")));
        // The result is ignored on purpose: whether the button can still be clicked does not
        // matter, only that no further request goes out.
        click(m_page, QStringLiteral("Kaydet"));
        QTRY_COMPARE(requests(kKaydet).size(), 2);
        QTest::qWait(50);
        QCOMPARE(requests(kKaydet).size(), 2);
    }

    // The previous day's menu is never shown, nor saved, on a day whose menu failed to load or
    // is still loading.
    void dayNotLoadedOffersNothing_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("load fails") << true;
        QTest::newRow("load still running") << false;
    }
    void dayNotLoadedOffersNothing()
    {
        QFETCH(bool, fails);
        // The first read serves today and the second, for the next day, fails or is never
        // answered.
        fake().on("GET", kGet, R::ok(json::object{{"menu", menu("Peynir", "Çorba")}})).times(1).then(fails ? R::fail(QStringLiteral("Sunucu hatası")) : R::hang());
        fake().on("POST", kKaydet, R::ok());
        ac();
        QTRY_VERIFY(alan(QStringLiteral("Kahvaltı")) && alan(QStringLiteral("Kahvaltı"))->toPlainText() == QStringLiteral("Peynir"));
        QVERIFY(click(m_page, QStringLiteral("Sonraki gün")));
        // The previous day's fields have to vanish, not merely be emptied, since a field left
        // behind could still be edited and saved.
        QTRY_VERIFY(!alan(QStringLiteral("Kahvaltı")));
        if (fails) QTRY_VERIFY(showsText(m_page, QStringLiteral("Tekrar dene")));
        // The click must find nothing to press; the empty request list then confirms that no save
        // went out by another way.
        QVERIFY(!click(m_page, QStringLiteral("Kaydet")));
        QVERIFY(requests(kKaydet).isEmpty());
    }

    // A refresh of the same day does not overwrite what is being typed.
    void refreshKeepsTyping()
    {
        // The second answer differs from the first and has an empty afternoon meal, so a refresh
        // that overwrote the fields would wipe out "Kek".
        fake().on("GET", kGet, R::ok(json::object{{"menu", menu("Peynir", "Çorba")}})).times(1).then(R::ok(json::object{{"menu", menu("Yumurta", "Pilav")}}));
        ac();
        QTRY_VERIFY(alan(QStringLiteral("İkindi")));
        yaz(alan(QStringLiteral("İkindi")), QStringLiteral("Kek"));
        // The key goes to the field being edited, because that is where the focus is when a user
        // refreshes in the middle of typing.
        QTest::keyClick(alan(QStringLiteral("İkindi")), Qt::Key_F5);
        QTRY_COMPARE(requests(kGet).size(), 2);
        // The count above rises when the request is sent, not when its answer is applied; this
        // leaves time for the answer to do harm.
        QTest::qWait(100);
        QTRY_VERIFY(alan(QStringLiteral("İkindi")));
        QCOMPARE(alan(QStringLiteral("İkindi"))->toPlainText(), QStringLiteral("Kek"));
    }

    // A save in one view makes the other read its data again: the month never shows, nor
    // saves, a day's menu older than the day's last save.
    void savesRefreshTheOtherView()
    {
        aylikAc({json::object{{"tarih", QDate::currentDate().toString(Qt::ISODate).toStdString()}, {"kahvalti", "Eski"}}});
        fake().on("POST", kKaydet, R::ok());
        fake().on("POST", kToplu, R::ok());
        // Taken after the month has been read once, so the return to it must add exactly one more
        // read.
        const int aylar = requests(kListe).size();
        QVERIFY(click(m_page, QStringLiteral("Günlük")));
        QTRY_VERIFY(alan(QStringLiteral("Kahvaltı")));
        yaz(alan(QStringLiteral("Kahvaltı")), QStringLiteral("Yeni"));
        QVERIFY(click(m_page, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        // The view is changed only after the save is confirmed, so that the month is read after
        // the save and not alongside it.
        QTRY_VERIFY(toastShows(QStringLiteral("Yemek menüsü kaydedildi")));
        QVERIFY(click(m_page, QStringLiteral("Aylık")));
        QTRY_COMPARE(requests(kListe).size(), aylar + 1);
        // And a bulk save makes the day read again.
        QTRY_VERIFY(kart(2));
        QVERIFY(dokun(2));
        QVERIFY(typeText(kart(2), QStringLiteral("Öğle"), QStringLiteral("Pilav")));
        QVERIFY(click(m_page, QStringLiteral("Tümünü Kaydet")));
        QTRY_COMPARE(requests(kToplu).size(), 1);
        QTRY_VERIFY(toastShows(QStringLiteral("Aylık menü kaydedildi (1 gün)")));
        // Taken after the bulk save has finished: the one read demanded next must come from
        // opening the day view.
        const int gunler = requests(kGet).size();
        QVERIFY(click(m_page, QStringLiteral("Günlük")));
        QTRY_COMPARE(requests(kGet).size(), gunler + 1);
    }

    void monthSendsChangedDaysInOrder()
    {
        // Day 5 comes with a time behind its date and must still land on the card of day 5.
        aylikAc({json::object{{"tarih", iso(5) + " 00:00:00"}, {"kahvalti", ""}, {"ogle", "Çorba"}, {"ikindi", ""}, {"notlar", ""}},
                 json::object{{"tarih", iso(9)}, {"kahvalti", "Peynir"}, {"ogle", ""}, {"ikindi", ""}, {"notlar", ""}}});
        fake().on("POST", kToplu, R::ok());
        // Every day of the month gets a card, although only two of them have a menu.
        QTRY_COMPARE(kartSayisi(), ayIlk().daysInMonth());
        QVERIFY(showsText(kart(5), QStringLiteral("🍲 Çorba")));
        QVERIFY(showsText(kart(6), QStringLiteral("Menü girilmemiş")));
        // Only spaces typed into an empty day leave it unchanged.
        QVERIFY(dokun(7));
        QTRY_VERIFY(fieldOf(kart(7), QStringLiteral("Kahvaltı")));
        QVERIFY(typeText(kart(7), QStringLiteral("Kahvaltı"), QStringLiteral("   ")));
        QVERIFY(click(m_page, QStringLiteral("Tümünü Kaydet")));
        // The spaces are trimmed before the comparison with the stored menu, so day 7 counts as
        // unchanged. It stays out of the later save too, which holds just two days.
        QTRY_VERIFY(toastShows(QStringLiteral("Değişiklik yok")));
        QVERIFY(requests(kToplu).isEmpty());
        // Day 5 opened before day 3: sent in that order, and only those two.
        QVERIFY(dokun(5));
        QTRY_VERIFY(fieldOf(kart(5), QStringLiteral("Kahvaltı")));
        QVERIFY(typeText(kart(5), QStringLiteral("Kahvaltı"), QStringLiteral(" Simit ")));
        QVERIFY(dokun(3));
        QTRY_VERIFY(fieldOf(kart(3), QStringLiteral("Öğle")));
        QVERIFY(typeText(kart(3), QStringLiteral("Öğle"), QStringLiteral("Pilav")));
        QVERIFY(click(m_page, QStringLiteral("Tümünü Kaydet")));
        QTRY_COMPARE(requests(kToplu).size(), 1);
        const json::object body = requests(kToplu).first().jsonObject();
        // The month is sent as year and month only, such as 2025-03, next to the full dates of its
        // days.
        QCOMPARE(str(body.at("ay")), ayIlk().toString(QStringLiteral("yyyy-MM")).toStdString());
        const json::array &gunler = body.at("gunler").as_array();
        QCOMPARE(gunler.size(), std::size_t(2));
        QCOMPARE(str(gunler.at(0).at("tarih")), iso(5));
        QCOMPARE(str(gunler.at(0).at("kahvalti")), "Simit");
        QCOMPARE(str(gunler.at(0).at("ogle")), "Çorba");   // the day's whole menu
        QCOMPARE(str(gunler.at(1).at("tarih")), iso(3));
        QCOMPARE(str(gunler.at(1).at("ogle")), "Pilav");
        // The figure in the message is the number of days sent, not the number of days in the
        // month.
        QTRY_VERIFY(toastShows(QStringLiteral("Aylık menü kaydedildi (2 gün)")));
    }

    void failedMonthOffersNothing()
    {
        fake().on("GET", kGet, R::ok(json::object{{"menu", nullptr}}));
        // The server answers with success, but a text stands where the list of days belongs; that
        // has to count as a failed load and not as an empty month.
        fake().on("GET", kListe, R::ok(json::object{{"menuler", "bozuk"}}));   // cannot be read
        fake().on("GET", kSablonGet, R::ok(json::object{{"aktif", false}, {"sablon", json::array{}}}));
        fake().on("POST", kToplu, R::ok());
        ac();
        QTRY_VERIFY(click(m_page, QStringLiteral("Aylık")));
        QTRY_VERIFY(showsText(m_page, QStringLiteral("Tekrar dene")));
        QCOMPARE(kartSayisi(), 0);
        // The button can still be clicked here, so what keeps a save from going out is the
        // handling behind it.
        QVERIFY(click(m_page, QStringLiteral("Tümünü Kaydet")));
        QTest::qWait(50);
        QVERIFY(requests(kToplu).isEmpty());
    }

    void unsavedEditsAskFirst_data()
    {
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<bool>("onay");
        // Both ways of leaving the month, switching the view and moving on a month, are crossed
        // with both answers to the question, which gives four rows.
        for (const char *e : {"Günlük", "Sonraki ay"}) {
            // newRow() keeps its own copy of the name, so the temporary byte array may end with
            // the statement.
            QTest::newRow(QByteArray(e).append(" kept").constData()) << QString::fromUtf8(e) << false;
            QTest::newRow(QByteArray(e).append(" dropped").constData()) << QString::fromUtf8(e) << true;
        }
    }
    void unsavedEditsAskFirst()
    {
        QFETCH(QString, eylem);
        QFETCH(bool, onay);
        aylikAc({});
        QVERIFY(dokun(4));
        QTRY_VERIFY(fieldOf(kart(4), QStringLiteral("Öğle")));
        QVERIFY(typeText(kart(4), QStringLiteral("Öğle"), QStringLiteral("Pilav")));
        // The month is already loaded, so any further read means that it was left or reloaded.
        const int aylar = requests(kListe).size();
        QVERIFY(click(m_page, eylem));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Kaydedilmemiş menü değişiklikleriniz var.")));
        QVERIFY(click(m_app->window.get(), onay ? QStringLiteral("Değişiklikleri at") : QStringLiteral("Vazgeç")));
        // After "Vazgeç" the edit must still stand in its field and no other month may have been
        // asked for; the short wait gives a wrong request time to show up.
        if (!onay) {
            QTest::qWait(50);
            QCOMPARE(fieldText(kart(4), QStringLiteral("Öğle")), QStringLiteral("Pilav"));
            QCOMPARE(requests(kListe).size(), aylar);
            return;
        }
        // Each action shows its success differently: the day view takes the month's body away,
        // while the next month is asked for from the server.
        if (eylem == QStringLiteral("Günlük")) QTRY_VERIFY(!m_page->findChild<QWidget *>(QStringLiteral("yemekAylikBody")));
        else QTRY_VERIFY(requests(kListe).size() > aylar);
    }

    // The switch read leniently; only filled weekdays are sent.
    void templateSaved()
    {
        // The switch comes as the text "1" and has to be read as on. The stored rows are for
        // weekdays 1 and 6.
        aylikAc({}, json::object{{"aktif", "1"}, {"sablon", json::array{json::object{{"hafta_gunu", 1}, {"kahvalti", "Peynir"}, {"ogle", ""}, {"ikindi", ""}, {"notlar", ""}},
                                                                        json::object{{"hafta_gunu", 6}, {"kahvalti", "Cumartesi"}}}}});
        fake().on("POST", kSablonKaydet, R::ok());
        QVERIFY(tikla(m_page, QStringLiteral("Haftalık Şablon")));
        QWidget *car = nullptr;
        // The assignment sits inside the polled condition, so the block found at the last try is
        // the one used afterwards.
        QTRY_VERIFY((car = sablonGunu(QStringLiteral("Çar"))));
        QVERIFY(typeText(car, QStringLiteral("Öğle"), QStringLiteral(" Pilav ")));
        QVERIFY(tikla(m_page, QStringLiteral("Şablonu Kaydet")));
        QTRY_COMPARE(requests(kSablonKaydet).size(), 1);
        const json::object body = requests(kSablonKaydet).first().jsonObject();
        // Although it was read as text, the switch goes back as the number 1; to_number accepts
        // whichever integer form the body holds.
        QCOMPARE(body.at("aktif").to_number<int>(), 1);
        const json::array &rows = body.at("sablon").as_array();
        // The two rows are weekday 1 from the stored template and weekday 3, just typed in under
        // "Çar". Neither the empty weekdays nor the stored row for weekday 6 are sent.
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows.at(0).at("hafta_gunu").to_number<int>(), 1);
        QCOMPARE(str(rows.at(0).at("kahvalti")), "Peynir");
        QCOMPARE(rows.at(1).at("hafta_gunu").to_number<int>(), 3);
        QCOMPARE(str(rows.at(1).at("ogle")), "Pilav");
        QTRY_VERIFY(toastShows(QStringLiteral("Haftalık şablon kaydedildi — otomatik uygulanıyor")));
    }

    // A month that cannot be read fails; dates carry only the day; weekdays out of range drop.
    void answersRead()
    {
        // An object in place of the list must throw, since an empty month returned here would look
        // like one without menus.
        QVERIFY_THROWS_EXCEPTION(std::exception, KresYemekController::ayOku(json::parse(R"({"menuler":{}})")));
        const auto ay = KresYemekController::ayOku(json::parse(
            R"({"menuler":[{"tarih":"2025-03-14 00:00:00","ogle":"A"},{"tarih":"2025-03-15","kahvalti":null},{"ogle":"x"}]})"));
        // The time is cut from the first date, the null breakfast does not cost the second day its
        // place, and the entry without a date is dropped.
        QCOMPARE(ay.keys(), (QStringList{QStringLiteral("2025-03-14"), QStringLiteral("2025-03-15")}));
        QCOMPARE(ay.value(QStringLiteral("2025-03-14")).ogle, QStringLiteral("A"));
        const auto s = KresYemekController::sablonOku(json::parse(R"({"aktif":1,"sablon":[{"hafta_gunu":0},{"hafta_gunu":8},{"kahvalti":"y"},{"hafta_gunu":7,"ogle":"P"}]})"));
        QVERIFY(s.aktif);
        // Weekdays run from 1 to 7: 0 and 8 fall just outside, and the row without a weekday goes
        // as well, so 7 alone remains.
        QCOMPARE(s.gunler.keys(), QList<int>{7});
        // A null menu means that nothing has been entered for the day; it reads as an empty menu
        // and not as a failure.
        QCOMPARE(KresYemekController::menuOku(json::parse(R"({"menu":null})")), KresYemekController::Menu{});
    }
};

QTEST_MAIN(tst_KresYemekProgrami)
#include "tst_kres_yemek_programi.moc"
