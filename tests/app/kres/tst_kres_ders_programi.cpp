// The nursery's lesson programme in the real window against the fake backend: the day's rows
// and their class labels, a day that has not loaded offering nothing to edit, the lesson form's
// checks and what it sends, template lessons made the day's own, and a delete that asks first.
#include "kayit_sayfa.h"

#include "app/modules/kres/controllers/kres_ders_controller.h"
#include "app/modules/kres/views/yonetim/kres_ders_programi_view.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/overlay/dialog_host.h"

#include <QComboBox>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The day's list, its two ways of saving and its delete. Several tests check that one of these was
// left unused, so the same constant serves the stub and the lookup.
const QString kList = QStringLiteral("ders/list");
const QString kKaydet = QStringLiteral("ders/kaydet");
const QString kToplu = QStringLiteral("ders/toplu_kaydet");
const QString kSil = QStringLiteral("ders/sil");
const QString kSiniflar = QStringLiteral("kres/siniflar/list");

// One lesson of today as the day endpoint returns it. Class and times are JSON values so that a
// test can pass null for "whole nursery" or "no time". The template lessons in these tests have id
// 0 and the flag set.
json::object ders(int id, const char *baslik, json::value sinif, json::value bas, json::value bit = nullptr, bool sablon = false, int sira = 0)
{
    return {{"id", id}, {"kres_id", 1}, {"baslik", baslik}, {"sinif_id", std::move(sinif)}, {"baslangic", std::move(bas)},
            {"bitis", std::move(bit)}, {"tarih", QDate::currentDate().toString(Qt::ISODate).toStdString()},
            {"sira", sira}, {"_sablon", sablon}};
}

// Wraps the rows the way the endpoint does; an empty array gives a loaded day without lessons,
// which is not the same as a failed one.
json::object dersler(json::array list) { return {{"dersler", std::move(list)}}; }
} // namespace

// Stubs are registered before open() in each test, since the page starts loading as soon as it is
// shown.
class tst_KresDersProgrami : public QObject, KayitSayfa {
    Q_OBJECT

    KresDersProgramiYonetimView *open() { return sayfaAc<KresDersProgramiYonetimView>(AppRoutes::kresDersProgrami); }

    // Finds a lesson by its title among the visible rows, or gives null, so its absence can be
    // polled too. With equal titles the first row would be taken, so the tests use distinct ones.
    QWidget *row(QWidget *page, const QString &baslik) const
    {
        for (auto *w : page->findChildren<QWidget *>(QStringLiteral("dersSatiri")))
            if (w->accessibleName() == baslik && w->isVisibleTo(page)) return w;
        return nullptr;
    }

    // Restricted to widgets named "appChip", so another control that shows the same class name is
    // not pressed by mistake. False means that the chip is not there yet, which lets callers poll
    // it.
    bool chip(QWidget *page, const QString &ad) const
    {
        for (auto *w : page->findChildren<QWidget *>(QStringLiteral("appChip")))
            if (w->accessibleName() == ad && w->isVisibleTo(page)) {
                QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
                return true;
            }
        return false;
    }

    // Only class 5 has a name here. Lessons of class 7 or 9 in the tests below refer to classes
    // this list does not contain.
    void siniflar() { fake().on("GET", kSiniflar, R::ok(json::object{{"siniflar", json::array{json::object{{"id", 5}, {"ad", "Papatya"}}}}})); }

    // Opens the form of `baslik` by a tap on its row.
    QWidget *formOf(QWidget *page, const QString &baslik)
    {
        QWidget *r = row(page, baslik);
        if (!r) return nullptr;
        QTest::mouseClick(r, Qt::LeftButton, {}, r->rect().center());
        // Waits up to 100 times 50 ms, so five seconds, for the form. The result is null if it
        // does not open, and callers check that before typing.
        for (int i = 0; i < 100 && !modal("dersFormu"); ++i) QTest::qWait(50);
        return modal("dersFormu");
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    void rowsAndClassLabels()
    {
        siniflar();
        // Three label cases: a known class without a start time, a class missing from the list,
        // and a template lesson of the whole nursery with both times.
        fake().on("GET", kList, R::ok(dersler({ders(1, "Drama", 5, nullptr), ders(2, "Müzik", 9, "09:30:00"),
                                               ders(0, "Bahçe", nullptr, "10:00:00", "10:40:00", true)})));
        auto *page = open();
        QTRY_VERIFY(row(page, QStringLiteral("Drama")));
        // Polled apart from the row itself, because the class names come with their own request
        // and may arrive after the lessons.
        QTRY_VERIFY(showsText(row(page, QStringLiteral("Drama")), QStringLiteral("Papatya")));
        QVERIFY(showsText(row(page, QStringLiteral("Drama")), QStringLiteral("—")));
        // Class 9 is not in the list, so the row falls back to its number instead of showing no
        // class.
        QVERIFY(showsText(row(page, QStringLiteral("Müzik")), QStringLiteral("#9")));
        QVERIFY(showsText(row(page, QStringLiteral("Bahçe")), QStringLiteral("Tüm Sınıflar · Haftalık şablondan")));
        QVERIFY(!requests(kList).isEmpty());
        // Without a filter the key is absent, rather than sent empty.
        QVERIFY(!requests(kList).last().queryKeys().contains(QStringLiteral("sinif_id")));
        // A class chip narrows every request to that class.
        QVERIFY(chip(page, QStringLiteral("Papatya")));
        // last() looks at the newest request, and the polling covers the time until the reload for
        // the chip has gone out.
        QTRY_COMPARE(requests(kList).last().queryValue(QStringLiteral("sinif_id")), QStringLiteral("5"));
    }

    // The previous day's lessons are never shown, nor offered for editing, on a day whose
    // lessons failed to load or are still loading.
    void dayNotLoadedOffersNothing_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("load fails") << true;
        QTest::newRow("load still running") << false;
    }
    void dayNotLoadedOffersNothing()
    {
        QFETCH(bool, fails);
        siniflar();
        // The first request, for today, gets the lesson; the one for the next day either fails or
        // stays unanswered. The page thus has an older day's rows at hand that it must not show.
        fake().on("GET", kList, R::ok(dersler({ders(1, "Drama", 5, "09:00:00")}))).times(1).then(fails ? R::fail(QStringLiteral("Sunucu hatası")) : R::hang());
        auto *page = open();
        QTRY_VERIFY(row(page, QStringLiteral("Drama")));
        QVERIFY(click(page, QStringLiteral("Sonraki gün")));
        // This has to hold in both cases, and already while the new day is loading. The retry text
        // is expected only after a failure.
        QTRY_VERIFY(!row(page, QStringLiteral("Drama")));
        if (fails) QTRY_VERIFY(showsText(page, QStringLiteral("Tekrar dene")));
        // The button can still be pressed, but without a loaded day the press must open no form.
        // The pause gives a wrongly opened one time to appear.
        QVERIFY(click(page, QStringLiteral("Ders Ekle")));
        QTest::qWait(50);
        QVERIFY(!modal("dersFormu"));
        QVERIFY(requests(kKaydet).isEmpty());
    }

    void newLessonForm_data()
    {
        // The columns hold what is typed into the form and the warning expected for it. The order
        // is text, so that "abc" can be typed as well.
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("sira");
        QTest::addColumn<QString>("uyari");   // empty: the lesson is sent
        // The typed "08:05" has to arrive as "08:05:00", and the order "2" as the number 2.
        QTest::newRow("times sent with seconds") << "08:05" << "08:45" << "2" << "";
        QTest::newRow("no times") << "" << "" << "0" << "";
        QTest::newRow("order field of letters") << "08:05" << "" << "abc" << "Sıra bir tam sayı olmalı";
        QTest::newRow("time without two digits") << "9:5" << "" << "0" << "Saatleri SS:DD biçiminde girin (örn. 09:30)";
        // Both times are well formed here, so it is their order that gets refused: 09:00 lies
        // before 10:00.
        QTest::newRow("end before start") << "10:00" << "09:00" << "0" << "Bitiş saati başlangıçtan önce olamaz";
    }
    void newLessonForm()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, sira);
        QFETCH(QString, uyari);
        siniflar();
        fake().on("GET", kList, R::ok(dersler({})));
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu tarih için ders yok")));
        // Polled because the chip exists only once the class list has arrived.
        QTRY_VERIFY(chip(page, QStringLiteral("Papatya")));
        QTRY_COMPARE(requests(kList).last().queryValue(QStringLiteral("sinif_id")), QStringLiteral("5"));
        // Choosing the class reloads the day, and a day that is not loaded opens no form, so the
        // empty-day text is awaited a second time before the button is pressed.
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu tarih için ders yok")));
        QVERIFY(click(page, QStringLiteral("Ders Ekle")));
        QTRY_VERIFY(modal("dersFormu"));
        QWidget *form = modal("dersFormu");
        // The blanks around the title are there to be removed: the body must hold "İngilizce"
        // alone.
        QVERIFY(typeText(form, QStringLiteral("Başlık *"), QStringLiteral("  İngilizce ")));
        QVERIFY(typeText(form, QStringLiteral("Başlangıç"), bas));
        QVERIFY(typeText(form, QStringLiteral("Bitiş"), bit));
        QVERIFY(typeText(form, QStringLiteral("Sıra (küçük olan üstte)"), sira));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        // A refused form shows its warning inside itself, sends nothing and stays open, so the
        // user can correct the field.
        if (!uyari.isEmpty()) {
            QTRY_VERIFY(showsText(form, uyari));
            QTest::qWait(50);
            QVERIFY(requests(kKaydet).isEmpty());
            QVERIFY(modal("dersFormu"));
            return;
        }
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        QCOMPARE(QString::fromStdString(std::string(body.at("baslik").as_string())), QStringLiteral("İngilizce"));
        QCOMPARE(QString::fromStdString(std::string(body.at("tarih").as_string())), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(body.at("sinif_id").to_number<int>(), 5);   // the page's class filter
        QCOMPARE(body.at("sira").to_number<int>(), sira.toInt());
        // A new lesson leaves an empty start time out of the body. An edit sends it as null
        // instead, because there a stored value has to be cleared.
        QCOMPARE(body.contains("baslangic"), !bas.isEmpty());
        if (!bas.isEmpty()) QCOMPARE(QString::fromStdString(std::string(body.at("baslangic").as_string())), bas + QStringLiteral(":00"));
        // The form closes once the save has succeeded; failedSaveKeepsTheForm covers the opposite.
        QTRY_VERIFY(!modal("dersFormu"));
    }

    void failedSaveKeepsTheForm()
    {
        siniflar();
        fake().on("GET", kList, R::ok(dersler({ders(3, "Drama", 5, "09:00:00")})));
        // The backend's own message is what the toast has to show, not a general one.
        fake().on("POST", kKaydet, R::fail(QStringLiteral("Çakışan ders var")));
        auto *page = open();
        QTRY_VERIFY(row(page, QStringLiteral("Drama")));
        QWidget *form = formOf(page, QStringLiteral("Drama"));
        QVERIFY(form);
        QVERIFY(showsText(m_app->window.get(), QStringLiteral("Dersi Düzenle")));
        QVERIFY(typeText(form, QStringLiteral("Başlık *"), QStringLiteral("Drama 2")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Çakışan ders var")));
        QCOMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        // The id in the body makes this an edit of lesson 3 rather than a new lesson.
        QCOMPARE(body.at("id").to_number<int>(), 3);
        QVERIFY(body.contains("aciklama"));   // sent also when empty, so that a cleared one is cleared
        QVERIFY(modal("dersFormu"));
    }

    // An edit sends what the user emptied as emptied: the times and the class (the whole
    // nursery) go as null, so the stored ones do not stay behind a "saved" form.
    void anEditSendsWhatWasCleared_data()
    {
        // "saatleriSil" empties both time fields and "tumKres" picks the whole nursery. The last
        // row changes nothing and proves that untouched values are sent back as they were.
        QTest::addColumn<bool>("saatleriSil");
        QTest::addColumn<bool>("tumKres");
        QTest::newRow("times cleared") << true << false;
        QTest::newRow("whole nursery chosen") << false << true;
        QTest::newRow("nothing cleared") << false << false;
    }
    void anEditSendsWhatWasCleared()
    {
        QFETCH(bool, saatleriSil);
        QFETCH(bool, tumKres);
        siniflar();
        fake().on("GET", kList, R::ok(dersler({ders(3, "Drama", 5, "09:00:00", "09:40:00")})));
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QTRY_VERIFY(row(page, QStringLiteral("Drama")));
        QWidget *form = formOf(page, QStringLiteral("Drama"));
        QVERIFY(form);
        // Stored as "09:00:00" and shown without seconds; the seconds are put back on sending, as
        // the check on the body below shows.
        QCOMPARE(fieldText(form, QStringLiteral("Başlangıç")), QStringLiteral("09:00"));
        if (saatleriSil) {
            QVERIFY(typeText(form, QStringLiteral("Başlangıç"), QString()));
            QVERIFY(typeText(form, QStringLiteral("Bitiş"), QString()));
        }
        if (tumKres) {
            auto *sinif = byName<QComboBox>(form, QStringLiteral("Sınıf (boş bırakılırsa tüm kreş)"));
            QVERIFY(sinif);
            // The lesson's class can be selected only after the class list has filled the box, so
            // this is polled. Pressing Home earlier could be undone by the list arriving.
            QTRY_COMPARE(sinif->currentText(), QStringLiteral("Papatya"));
            sinif->setFocus();
            // Home moves the box to its first entry, which is the whole nursery.
            QTest::keyClick(sinif, Qt::Key_Home);
            QCOMPARE(sinif->currentText(), QStringLiteral("— Tüm Sınıflar —"));
        }
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        QCOMPARE(body.at("id").to_number<int>(), 3);
        // The three keys must be present in all rows of the table. A missing key would leave the
        // stored value standing, and at() below would throw.
        QVERIFY(body.contains("baslangic") && body.contains("bitis") && body.contains("sinif_id"));
        // Null exactly when the field was emptied: the comparison also fails if a time that was
        // left alone goes out as null.
        QCOMPARE(body.at("baslangic").is_null(), saatleriSil);
        QCOMPARE(body.at("bitis").is_null(), saatleriSil);
        if (!saatleriSil) QCOMPARE(std::string_view(body.at("baslangic").as_string()), "09:00:00");
        QCOMPARE(body.at("sinif_id").is_null(), tumKres);
        if (!tumKres) QCOMPARE(body.at("sinif_id").to_number<int>(), 5);
        QTRY_VERIFY(!modal("dersFormu"));
    }

    // The form's class choice follows the class list: after a failed list it offers no
    // "whole nursery" alone but the failure and its retry, and the classes once they come.
    void classChoiceFollowsTheClassList()
    {
        // The first request for the classes fails and the next one succeeds, so the retry in the
        // form is what brings them.
        fake().on("GET", kSiniflar, R::fail(QStringLiteral("Sınıflar alınamadı"))).times(1)
            .then(R::ok(json::object{{"siniflar", json::array{json::object{{"id", 5}, {"ad", "Papatya"}}}}}));
        fake().on("GET", kList, R::ok(dersler({})));
        auto *page = open();
        // The lessons do load, so the form can be opened although the classes failed.
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu tarih için ders yok")));
        QVERIFY(click(page, QStringLiteral("Ders Ekle")));
        QTRY_VERIFY(modal("dersFormu"));
        QWidget *form = modal("dersFormu");
        auto *sinif = byName<QComboBox>(form, QStringLiteral("Sınıf (boş bırakılırsa tüm kreş)"));
        QVERIFY(sinif);
        QTRY_VERIFY(showsText(form, QStringLiteral("Sınıflar alınamadı")));
        QVERIFY(!sinif->isEnabled());
        // Not even the fixed first entry is offered: with it alone, a save could turn a class's
        // lesson into one of the whole nursery.
        QCOMPARE(sinif->count(), 0);
        QVERIFY(click(form, QStringLiteral("Tekrar dene")));
        // Two entries: the fixed "whole nursery" and the one class from the answer.
        QTRY_COMPARE(sinif->count(), 2);
        QVERIFY(sinif->isEnabled());
        QCOMPARE(sinif->itemText(0), QStringLiteral("— Tüm Sınıflar —"));
        QCOMPARE(sinif->itemText(1), QStringLiteral("Papatya"));
    }

    // Save, delete and a template day change all rewrite the shown day: one pressed while
    // another runs is refused out loud, and its form keeps what was typed.
    void aSecondWriteIsRefusedOutLoud()
    {
        siniflar();
        fake().on("GET", kList, R::ok(dersler({ders(3, "Drama", 5, "09:00:00"), ders(4, "Müzik", 5, "10:00:00")})));
        // The delay keeps the delete running while the second form is opened and saved. With a
        // much shorter one the delete could end first, and the save would then be accepted.
        fake().on("POST", kSil, R::ok().delayed(600));
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QTRY_VERIFY(row(page, QStringLiteral("Drama")));
        QWidget *form = formOf(page, QStringLiteral("Drama"));
        QVERIFY(form);
        QVERIFY(click(form, QStringLiteral("Sil")));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Ders silinsin mi?")));
        QVERIFY(click(m_app->window.get(), QStringLiteral("Sil")));
        QTRY_COMPARE(requests(kSil).size(), 1);
        // The first form and its question have to be gone before the next row is tapped, otherwise
        // formOf() could return the form that is closing.
        QTRY_VERIFY(!DialogHost::isDialogOpen());
        form = formOf(page, QStringLiteral("Müzik"));
        QVERIFY(form);
        QVERIFY(typeText(form, QStringLiteral("Başlık *"), QStringLiteral("Müzik 2")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Önceki ders işlemi sürüyor")));
        // The refused save is not queued either: nothing has reached the save endpoint, and the
        // typed title is still in the form to be sent again.
        QVERIFY(requests(kKaydet).isEmpty());
        QVERIFY(modal("dersFormu"));
        QCOMPARE(fieldText(form, QStringLiteral("Başlık *")), QStringLiteral("Müzik 2"));
    }

    void templateLessonMadeTheDaysOwn()
    {
        siniflar();
        // Three template lessons, two of class 5 and one of class 7. Editing one of class 5 has to
        // take its classmate along and leave class 7 out.
        fake().on("GET", kList, R::ok(dersler({ders(0, "Bahçe", 5, "10:00:00", "10:40:00", true, 1),
                                               ders(0, "Oyun", 5, "11:00:00", nullptr, true, 2),
                                               ders(0, "Masal", 7, "12:00:00", nullptr, true, 3)})));
        fake().on("POST", kToplu, R::ok());
        auto *page = open();
        QTRY_VERIFY(row(page, QStringLiteral("Bahçe")));
        QWidget *form = formOf(page, QStringLiteral("Bahçe"));
        QVERIFY(form);
        QVERIFY(showsText(m_app->window.get(), QStringLiteral("Şablon Dersi — Güne Özel")));
        QVERIFY(typeText(form, QStringLiteral("Başlangıç"), QStringLiteral("08:05")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        // A template lesson has no stored row to update, so the edit goes through the bulk save,
        // which writes the class's lessons for the day as one list, and the single save stays
        // unused.
        QTRY_COMPARE(requests(kToplu).size(), 1);
        QVERIFY(requests(kKaydet).isEmpty());
        const json::object body = requests(kToplu).first().jsonObject();
        QCOMPARE(body.at("sinif_id").to_number<int>(), 5);
        const json::array &gun = body.at("gunler").as_array().at(0).as_object().at("dersler").as_array();
        QCOMPARE(gun.size(), std::size_t(2));   // the other class's template lesson is not touched
        // "Bahçe" had order 1 and "Oyun" 2, yet "Oyun" comes first: the edited lesson is put after
        // the ones taken over unchanged.
        QCOMPARE(std::string_view(gun.at(0).as_object().at("baslik").as_string()), "Oyun");
        QCOMPARE(std::string_view(gun.at(1).as_object().at("baslik").as_string()), "Bahçe");
        // The bulk save carries the time as typed, without the seconds that the single save adds.
        QCOMPARE(std::string_view(gun.at(1).as_object().at("baslangic").as_string()), "08:05");
        QTRY_VERIFY(!modal("dersFormu"));
    }

    void deleteAsksFirst_data()
    {
        // "deletes" is the number of delete requests expected at the end, so a cancelled delete
        // and a refused one are both checked as zero.
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("sablon");
        QTest::addColumn<int>("deletes");
        QTest::newRow("cancelled") << false << false << 0;
        QTest::newRow("confirmed") << true << false << 1;
        // Confirmed, yet nothing is sent: with no other lesson in its class, removing it would
        // leave an empty list for the day, and the page answers with a toast instead.
        QTest::newRow("only template lesson of its class") << true << true << 0;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, sablon);
        QFETCH(int, deletes);
        siniflar();
        // A stored lesson gets id 4, which the delete must name; a template lesson gets 0.
        fake().on("GET", kList, R::ok(dersler({ders(sablon ? 0 : 4, "Drama", 5, "09:00:00", nullptr, sablon)})));
        fake().on("POST", kSil, R::ok());
        fake().on("POST", kToplu, R::ok());
        auto *page = open();
        QTRY_VERIFY(row(page, QStringLiteral("Drama")));
        QWidget *form = formOf(page, QStringLiteral("Drama"));
        QVERIFY(form);
        QVERIFY(click(form, QStringLiteral("Sil")));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Ders silinsin mi?")));
        // Opening the question must send nothing; only the answer to it may.
        QVERIFY(requests(kSil).isEmpty());
        QVERIFY(click(m_app->window.get(), confirm ? QStringLiteral("Sil") : QStringLiteral("Vazgeç")));
        if (sablon) QTRY_VERIFY(toastShows(QStringLiteral("Bu, günün tek şablon dersi.")));
        if (deletes) QTRY_COMPARE(requests(kSil).size(), deletes);
        // After the expected request has been seen, this pause lets a second or an unwanted one
        // show up before the final count.
        QTest::qWait(50);
        QCOMPARE(requests(kSil).size(), deletes);
        QVERIFY(requests(kToplu).isEmpty());
        if (deletes) QCOMPARE(requests(kSil).first().jsonObject().at("id").to_number<int>(), 4);
    }

    // The template's switch read as the backend may write it: off is never made of an on.
    void templateSwitchRead_data()
    {
        // Raw JSON text that is put into the document as it stands, so that 1, "1" and true stay
        // different inputs. An empty value means that the key is left out.
        QTest::addColumn<QByteArray>("aktif");
        QTest::addColumn<bool>("on");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("\"1\"") << QByteArray("\"1\"") << true;
        QTest::newRow("\"true\"") << QByteArray("\"true\"") << true;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("missing") << QByteArray() << false;
    }
    void templateSwitchRead()
    {
        QFETCH(QByteArray, aktif);
        QFETCH(bool, on);
        // For the value "1" in quotes this builds {"aktif":"1","sablon":[...]}. The three rows
        // have weekdays 0, 8 and 6; the first two lie outside 1 to 7 and have to be dropped by the
        // reader.
        const QByteArray text = "{" + (aktif.isEmpty() ? QByteArray() : "\"aktif\":" + aktif + ",")
                                + "\"sablon\":[{\"hafta_gunu\":0,\"baslik\":\"x\"},{\"hafta_gunu\":8,\"baslik\":\"y\"},"
                                  "{\"hafta_gunu\":6,\"baslik\":\"Cumartesi\",\"baslangic\":\"09:30:00\"}]}";
        // The reader is a static function, so it is called directly on parsed text, without
        // opening the page.
        const KresDersController::Sablon s = KresDersController::sablonOku(json::parse(text.toStdString()));
        QCOMPARE(s.aktif, on);
        QCOMPARE(s.gunler.keys(), QList<int>{6});
        QCOMPARE(s.gunler.value(6).first().baslangic, QStringLiteral("09:30"));
    }

    // A month that cannot be read is a failure, never an empty month to fill in.
    void monthRead()
    {
        // Lessons that are not a list, and in the next line an answer that is not an object, must
        // throw, so that the caller can tell a broken month from one without lessons.
        QVERIFY_THROWS_EXCEPTION(std::exception, KresDersController::ayOku(json::parse(R"({"dersler":"x"})")));
        QVERIFY_THROWS_EXCEPTION(std::exception, KresDersController::ayOku(json::parse(R"([])")));
        // Three rows: a date with a time part, a lesson without a date, and a plain date. The
        // first and the third must meet under the key "2025-03-04", and the second is left out.
        const KresDersController::Ay ay = KresDersController::ayOku(json::parse(
            R"({"dersler":[{"tarih":"2025-03-04 00:00:00","baslik":"A","baslangic":"09:00:00"},{"baslik":"B"},{"tarih":"2025-03-04","baslik":"C"}]})"));
        QCOMPARE(ay.keys(), QStringList{QStringLiteral("2025-03-04")});
        QCOMPARE(ay.value(QStringLiteral("2025-03-04")).size(), 2);
        QCOMPARE(ay.value(QStringLiteral("2025-03-04")).first().baslangic, QStringLiteral("09:00"));
        // The lesson "C" has no order in the answer and reads as "0", not as its position in the
        // list, which is 1.
        QCOMPARE(ay.value(QStringLiteral("2025-03-04")).at(1).sira, QStringLiteral("0"));
    }
};

// The widget application made here is shared by all tests of the class, while init() and cleanup()
// set up and end the fixture around each test and each data row.
QTEST_MAIN(tst_KresDersProgrami)
#include "tst_kres_ders_programi.moc"
