// The classes page in the real window against the fake backend: the card's menu and deletion, the
// age-group filter sent to the backend, the totals and occupancy shown, the search, the class
// form's body and its capacity check, a teacher who is no longer active, and a failed first load.
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/kit/app_bar_row.h"
#include "app/modules/kres/controllers/kres_sinif_controller.h"
#include "app/modules/kres/views/kres_siniflar_view.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/overlay/dialog_host.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// Each path is used both to script the fake backend and to count the requests it got, so a test
// that expects "nothing sent" looks at the same endpoint it scripted.
const QString kList = QStringLiteral("kres/siniflar/list");
const QString kCreate = QStringLiteral("kres/siniflar/create");
const QString kUpdate = QStringLiteral("kres/siniflar/update");
const QString kDelete = QStringLiteral("kres/siniflar/delete");

// Builds one class as the list answer carries it. The capacity and the teacher's id are JSON
// values rather than ints so that a test can pass null for "not set" as well as a number.
json::object sinif(int id, const char *ad, const char *grup, json::value kapasite, int cocuk, const char *ogretmen = nullptr,
                   json::value ogretmenId = nullptr)
{
    json::object o{{"id", id}, {"ad", ad}, {"yas_grubu", grup}, {"kapasite", std::move(kapasite)},
                   {"kayitli_cocuk_sayisi", cocuk}, {"renk", "#3B82F6"}};
    // A class without a teacher has no "ogretmen_adi" key at all, while "ogretmen_id" below is
    // still there as null; the page has to cope with both forms of absence.
    if (ogretmen) o["ogretmen_adi"] = ogretmen;
    o["ogretmen_id"] = std::move(ogretmenId);
    return o;
}

json::object liste(json::array a) { return json::object{{"siniflar", std::move(a)}}; }

json::array demo()
{
    return json::array{sinif(1, "Papatyalar", "oyun", 15, 12, "AYŞE YILMAZ", 7), sinif(2, "Güneşler", "anaokulu", nullptr, 7),
                       sinif(3, "Minikler", "bebek", 10, 0, "Irmak Demir", 8)};
}
} // namespace

// Each test scripts the backend before it calls open(), because the page asks for its list as soon
// as it is opened. Loading is asynchronous, so a test waits with a QTRY_ macro for cards or a load
// phase before it touches the page.
class tst_KresSiniflar : public QObject, KayitSayfa {
    Q_OBJECT

    KresSiniflarView *open() { return sayfaAc<KresSiniflarView>(AppRoutes::kresSiniflar); }

    static QStringList cards(QWidget *page) { return kartBasliklari(page); }

private Q_SLOTS:
    // Qt Test runs this once for the whole class, but init() and cleanup() around every data row,
    // so scripted answers and recorded requests are set up anew for each row.
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // A class card's menu from the keyboard holds "Düzenle" and "Sil" and a screen reader reads
    // them; "Düzenle" opens the class's form.
    void cardMenuByKeyboard()
    {
        fake().on("GET", kList, R::ok(liste(demo())));
        auto *page = open();
        QTRY_COMPARE(cards(page).size(), 3);
        QVERIFY(kartAciklamasi(page, QStringLiteral("Papatyalar")).contains(QStringLiteral("Düzenle")));
        QCOMPARE(kartMenusu(page, QStringLiteral("Papatyalar")), (QStringList{"Düzenle", "|", "Sil"}));
        QVERIFY(menudenSec(QStringLiteral("Düzenle")));
        QTRY_VERIFY(modal("sinifFormu"));
        // The name field holding the card's own title proves that the form was opened for this
        // class and filled from it, not opened blank as for a new one.
        QCOMPARE(fieldText(modal("sinifFormu"), QStringLiteral("Sınıf Adı (örn. Papatyalar)")), QStringLiteral("Papatyalar"));
    }

    // Delete on a class card, or "Sil" in its menu, asks first; only a confirmed one is sent.
    void deleteAsksFirst_data()
    {
        // "menuden" picks the way in, the card's delete button or its menu entry. "visibleAfter"
        // differs from "not confirmed" in one case: a refused delete is confirmed and sent, yet
        // the card has to stay.
        QTest::addColumn<bool>("menuden");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("deleteOk");
        QTest::addColumn<bool>("visibleAfter");
        // The third value has no effect in this row, since a cancelled dialog sends no delete for
        // the backend to answer.
        QTest::newRow("cancelled") << false << false << true << true;
        QTest::newRow("deleted") << false << true << true << false;
        QTest::newRow("deleted from the menu") << true << true << true << false;
        QTest::newRow("delete refused") << false << true << false << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, menuden);
        QFETCH(bool, confirm);
        QFETCH(bool, deleteOk);
        QFETCH(bool, visibleAfter);
        json::array kalan = demo();
        kalan.erase(kalan.begin());
        // The first load gets all three classes and a later one gets the list without
        // "Papatyalar". A page that reloads after a successful delete therefore sees the class
        // gone, as it would with a real backend.
        fake().on("GET", kList, R::ok(liste(demo()))).times(1).then(R::ok(liste(kalan)));
        fake().on("POST", kDelete, deleteOk ? R::ok() : R::fail(QStringLiteral("Sınıfta kayıtlı çocuk var")));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Papatyalar")) >= 0);
        silTusu(page, QStringLiteral("Papatyalar"), menuden);
        QTRY_VERIFY(DialogHost::isDialogOpen());
        QVERIFY(showsText(m_app->window.get(), QStringLiteral("Sınıf silinsin mi?")));
        QVERIFY(click(m_app->window.get(), confirm ? QStringLiteral("Sil") : QStringLiteral("Vazgeç")));
        // The id is checked as well as the count, so deleting the wrong class fails here. For a
        // refusal the toast must carry the backend's own reason, not a general failure text.
        if (confirm) {
            QTRY_COMPARE(requests(kDelete).size(), 1);
            QCOMPARE(requests(kDelete).first().jsonObject().at("id").as_int64(), 1);
            QTRY_VERIFY(toastShows(deleteOk ? QStringLiteral("Sınıf silindi") : QStringLiteral("Sınıfta kayıtlı çocuk var")));
        }
        QTRY_VERIFY(!DialogHost::isDialogOpen());
        QTRY_COMPARE(kartSirasi(page, QStringLiteral("Papatyalar")) >= 0, visibleAfter);
        // Counted again at the end, when the dialog is closed: a cancel must have sent nothing,
        // and a confirmed delete must not have been sent twice.
        QCOMPARE(requests(kDelete).size(), confirm ? 1 : 0);
    }

    // A class's children in its sheet: a failed load is an error with a retry (never "no
    // children"), an empty answer says there are none.
    void classChildren_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("shown");
        // The failure is told in the body alone; the test answers all three rows with HTTP status
        // 200. The sheet has to look at "success" and may not take a 200 for a loaded list.
        QTest::newRow("failed") << QByteArray(R"({"success":false,"message":""})") << "loadError" << "Sınıfın çocukları yüklenemedi";
        QTest::newRow("empty") << QByteArray(R"({"success":true,"data":{"cocuklar":[]}})") << "loadEmpty" << "Bu sınıfta kayıtlı çocuk yok.";
        // The name comes here in two parts, which the sheet joins to "Can Kaya". The retry further
        // down answers with a single "ad_soyad" instead, so both shapes are covered.
        QTest::newRow("children") << QByteArray(R"({"success":true,"data":{"cocuklar":[{"ad":"Can","soyad":"Kaya"}]}})")
                                  << "loadContent" << "Can Kaya";
    }
    void classChildren()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, phase);
        QFETCH(QString, shown);
        const QString path = QStringLiteral("kres/siniflar/cocuklar");
        fake().on("GET", kList, R::ok(liste(demo())));
        fake().on("GET", path, 200, answer);
        auto *page = open();
        QTRY_COMPARE(cards(page).size(), 3);
        QVERIFY(kartaTikla(page, QStringLiteral("Papatyalar")));
        QTRY_VERIFY(modal("sinifCocuklari"));
        QTRY_COMPARE(loadPhaseOf(modal("sinifCocuklari")), phase);
        QVERIFY(showsText(modal("sinifCocuklari"), shown));
        // The sheet must ask for the children of the class that was clicked: "Papatyalar" has id
        // 1, and query values are compared as text.
        QCOMPARE(requests(path).first().queryValue(QStringLiteral("sinif_id")), QStringLiteral("1"));
        if (phase != QLatin1String("loadError")) {
            QVERIFY(!showsText(modal("sinifCocuklari"), QStringLiteral("Sınıfın çocukları yüklenemedi")));
            return;
        }
        // From here on it is the failed row. The error may not appear together with the "no
        // children" text, which would tell the user something the page does not know.
        QVERIFY(!showsText(modal("sinifCocuklari"), QStringLiteral("Bu sınıfta kayıtlı çocuk yok.")));
        // Scripting the same path again replaces the failing answer. It has to come before the
        // click, or the retry would meet the old failure once more.
        fake().on("GET", path, R::ok(json::object{{"cocuklar", json::array{json::object{{"ad_soyad", "Ela Demir"}}}}}));
        QVERIFY(click(modal("sinifCocuklari"), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(modal("sinifCocuklari")), QStringLiteral("loadContent"));
        QVERIFY(showsText(modal("sinifCocuklari"), QStringLiteral("Ela Demir")));
        // One request from opening the sheet and one from the retry. A higher number would mean
        // that the sheet also repeats the request by itself.
        QCOMPARE(requests(path).size(), 2);
    }

    // An age-group chip makes the page ask the backend again with that group's key; the chip's
    // label is for people and is not what gets sent.
    void filterGoesToTheBackend_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("yasGrubu");   // empty: the key is not sent
        QTest::newRow("Tümü") << "Tümü" << "";
        QTest::newRow("bebek") << "Bebek (0-1 yaş)" << "bebek";
        QTest::newRow("hazırlık") << "Hazırlık (5-6 yaş)" << "hazirlik";
    }
    void filterGoesToTheBackend()
    {
        QFETCH(QString, chip);
        QFETCH(QString, yasGrubu);
        fake().on("GET", kList, R::ok(liste(demo())));
        auto *page = open();
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        const int before = requests(kList).size();
        // "Tümü" is already in force when the page opens, so that row clicks nothing and examines
        // the request of the first load. For the other chips the count must rise by one before the
        // last request is read, or the first load's request would be examined by mistake.
        if (chip != u"Tümü") {
            QVERIFY(click(page, chip));
            QTRY_COMPARE(requests(kList).size(), before + 1);
        }
        const auto last = requests(kList).last();
        QCOMPARE(last.queryValue(QStringLiteral("kres_id")), QStringLiteral("1"));
        // Whether the key is there is checked apart from its value, because comparing with an
        // empty text alone would not tell a missing "yas_grubu" from one sent empty.
        QCOMPARE(last.queryKeys().contains(QStringLiteral("yas_grubu")), !yasGrubu.isEmpty());
        QCOMPARE(last.queryValue(QStringLiteral("yas_grubu")), yasGrubu);
    }

    // Checks the three figures worked out from demo(), then the occupancy line of each card and
    // the rows per age group, which are derived from the same answer.
    void totalsAndOccupancy()
    {
        fake().on("GET", kList, R::ok(liste(demo())));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_COMPARE(tile(page, "sinifSayisi"), QStringLiteral("3"));
        QCOMPARE(tile(page, "sinifCocuk"), QStringLiteral("19"));
        QCOMPARE(tile(page, "sinifKapasite"), QStringLiteral("25"));   // a missing capacity counts 0
        QStringList occupancy;
        KartListesi *l = kartListesi(page);
        QVERIFY(l);
        // Occupancy is the last of a card's lower lines, so a line added after it breaks this
        // check. A missing capacity shows as "?" here although it counts as 0 in the total: "7/?"
        // says unknown, where "7/0" would look like an overfull class.
        for (int i = 0; i < l->count(); ++i) occupancy << l->row(i).altlar.last();
        QCOMPARE(occupancy, (QStringList{"Doluluk: 12/15", "Doluluk: 7/?", "Doluluk: 0/10"}));
        // Groups with children get a row; "Bebek" has none.
        QStringList rows;
        // Label and value are joined so that one comparison covers the wording, the number and the
        // order of the rows.
        for (auto *r : page->findChildren<AppBarRow *>()) rows << r->label() + QLatin1Char('=') + r->valueText();
        QCOMPARE(rows, (QStringList{"Oyun (2-3 yaş)=12", "Anaokulu (3-5 yaş)=7"}));
    }

    // The search looks at both the class name and the teacher's name, and ignores case by rules
    // that do not depend on the user's language.
    void searchIsLanguageNeutral_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("teacher in capitals") << "ayşe" << QStringList{"Papatyalar"};
        // The spaces around the text are dropped before matching, and a part of the name is
        // enough: "güneş" finds "Güneşler".
        QTest::newRow("class name") << "  güneş " << QStringList{"Güneşler"};
        // Language-neutral lower-casing turns "Irmak" into "irmak" with a dotted i, so "ırmak"
        // finds nothing and "irmak" in the next row finds the class. Turkish rules would give
        // "ırmak" and swap the two results.
        QTest::newRow("dotless ı does not find a capital I") << "ırmak" << QStringList{};
        QTest::newRow("plain i finds a capital I") << "irmak" << QStringList{"Minikler"};
        QTest::newRow("blank") << "   " << QStringList{"Papatyalar", "Güneşler", "Minikler"};
    }
    void searchIsLanguageNeutral()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        fake().on("GET", kList, R::ok(liste(demo())));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // Taken after the first load has finished, so that any request beyond this number must
        // have been caused by the typing.
        const int sent = requests(kList).size();
        QVERIFY(typeText(page, QStringLiteral("Sınıf adı veya öğretmen…"), text));
        QTRY_COMPARE(cards(page), shown);
        QCOMPARE(requests(kList).size(), sent);   // the search never asks the backend
    }

    // The form reads the capacity as text and checks it before sending. The rows cover an empty
    // field, surrounding spaces and four kinds of input that must be refused.
    void capacityIsAWholeNumberAboveZero_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("sent");   // 0: refused, nothing sent
        // An empty field is not an error: the class goes out with 15. The explicit qint64 is
        // needed because Qt Test demands that a value has exactly its column's type, and a plain
        // int would not match.
        QTest::newRow("left empty") << "" << qint64(15);
        QTest::newRow("twenty") << " 20 " << qint64(20);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negative") << "-3" << qint64(0);
        // A decimal is refused rather than cut down to 2 or rounded to 3, since either would store
        // a number the user did not type.
        QTest::newRow("decimal") << "2,5" << qint64(0);
        QTest::newRow("letters") << "on beş" << qint64(0);
    }
    void capacityIsAWholeNumberAboveZero()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, sent);
        fake().on("GET", kList, R::ok(liste(demo())));
        fake().on("POST", kCreate, R::ok(json::object{{"id", 9}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(page, QStringLiteral("Sınıf Ekle")));
        QTRY_VERIFY(modal("sinifFormu"));
        QWidget *form = modal("sinifFormu");
        QVERIFY(typeText(form, QStringLiteral("Sınıf Adı (örn. Papatyalar)"), QStringLiteral("Yıldızlar")));
        QVERIFY(typeText(form, QStringLiteral("Kapasite"), typed));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        if (sent == 0) {
            QTRY_VERIFY(toastShows(QStringLiteral("Kapasite 0'dan büyük bir tam sayı olmalı.")));
            // A request sent in spite of the message might arrive a little later. The short wait
            // gives it time to show up; without it the check for "nothing sent" could pass too
            // early.
            QTest::qWait(50);
            QVERIFY(requests(kCreate).isEmpty());
            QVERIFY(modal("sinifFormu"));   // the input stays
            return;
        }
        QTRY_COMPARE(requests(kCreate).size(), 1);
        const json::object body = requests(kCreate).first().jsonObject();
        QStringList keys;
        // A Boost.JSON key is a view with a length, so the size is passed along. Parsed members
        // keep the order in which they came, which makes the comparison below a check of the order
        // as well as of the set of keys.
        for (const auto &kv : body) keys << QString::fromUtf8(kv.key().data(), int(kv.key().size()));
        QCOMPARE(keys, (QStringList{"ad", "yas_grubu", "kapasite", "ogretmen_id", "aciklama", "kres_id", "aktif"}));
        QCOMPARE(body.at("kapasite").as_int64(), sent);
        QCOMPARE(body.at("ogretmen_id").as_int64(), 0);   // "Atanmamış"
        // The test never touches the age group, so this is the form's starting choice.
        QCOMPARE(body.at("yas_grubu").as_string(), "oyun");
        QTRY_VERIFY(!modal("sinifFormu"));
    }

    // Editing a class whose teacher has since become inactive must not quietly take the teacher
    // away from it.
    void editKeepsAnInactiveTeacherAndSendsIdFirst()
    {
        fake().on("GET", kList, R::ok(liste(demo())));
        // Teacher 8 is active and teacher 7 is not, and 7 is the one assigned to the first class.
        // A picker that offered just the active teachers would have no entry for the current one.
        fake().on("GET", QStringLiteral("kres/ogretmen/list"),
                  R::ok(json::object{{"ogretmenler", json::array{json::object{{"id", 8}, {"ad", "Irmak"}, {"soyad", "Demir"}, {"aktif", 1}},
                                                                 json::object{{"id", 7}, {"ad", "Ayşe"}, {"soyad", "Yılmaz"}, {"aktif", 0}}}}}));
        fake().on("POST", kUpdate, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // Opens the form directly with the shared controller instead of going through the card's
        // menu. The wait above is required, because first() needs a list that is already loaded.
        KresSiniflarView::ekleSheet(page, Di::findShared<KresSinifController>(), page->controller().siniflar().first());
        QTRY_VERIFY(modal("sinifFormu"));
        QWidget *form = modal("sinifFormu");
        // The teachers arrive by a request of their own, so the picker is looked up afresh on each
        // try. Three entries are expected: "Atanmamış", the active teacher and the inactive one
        // kept for this class.
        QTRY_VERIFY([&] {
            auto *combo = byName<QComboBox>(form, QStringLiteral("Sorumlu Öğretmen"));
            return combo && combo->count() == 3;
        }());
        auto *combo = byName<QComboBox>(form, QStringLiteral("Sorumlu Öğretmen"));
        // The capitals show where the text comes from: the class record says "AYŞE YILMAZ", while
        // the teacher list says "Ayşe Yılmaz".
        QCOMPARE(combo->currentText(), QStringLiteral("AYŞE YILMAZ"));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kUpdate).size(), 1);
        const json::object body = requests(kUpdate).first().jsonObject();
        QCOMPARE(QString::fromUtf8(body.begin()->key().data(), int(body.begin()->key().size())), QStringLiteral("id"));
        QCOMPARE(body.at("id").as_int64(), 1);
        // Saving without touching the picker sends the same teacher back. Had the inactive one
        // been dropped from the picker, this could not be 7.
        QCOMPARE(body.at("ogretmen_id").as_int64(), 7);
        // These two keys go out when a class is created, as the capacity test checks, and are left
        // out of an update.
        QVERIFY(!body.contains("kres_id"));
        QVERIFY(!body.contains("aktif"));
    }

    // A failed teacher list is told in the class form with a retry; it never leaves a picker
    // that offers only "Atanmamış" as if there were no teachers.
    void teacherListFailureOffersRetry()
    {
        const QString path = QStringLiteral("kres/ogretmen/list");
        fake().on("GET", kList, R::ok(liste(demo())));
        fake().on("GET", path, R::fail(QString(), 500));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(page, QStringLiteral("Sınıf Ekle")));
        QTRY_VERIFY(modal("sinifFormu"));
        QWidget *form = modal("sinifFormu");
        QTRY_VERIFY(showsText(form, QStringLiteral("Öğretmenler yüklenemedi")));
        // While the list has failed the picker is not there at all, so nobody can save "Atanmamış"
        // for want of other choices.
        QVERIFY(!byName<QComboBox>(form, QStringLiteral("Sorumlu Öğretmen")));
        // The id comes as the text "8" and there is no "aktif" key, unlike in the edit test. The
        // teacher must be offered all the same.
        fake().on("GET", path, R::ok(json::object{{"ogretmenler", json::array{json::object{{"id", "8"}, {"ad", "Irmak"}, {"soyad", "Demir"}}}}}));
        QVERIFY(click(form, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(byName<QComboBox>(form, QStringLiteral("Sorumlu Öğretmen")));
        auto *combo = byName<QComboBox>(form, QStringLiteral("Sorumlu Öğretmen"));
        // "Atanmamış" stands first and the one teacher follows at index 1, with the two parts of
        // the name joined.
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), QStringLiteral("Irmak Demir"));
        QVERIFY(!showsText(form, QStringLiteral("Öğretmenler yüklenemedi")));
    }

    // A page that could not load its classes must say so. Showing "Sınıf yok" would claim that the
    // nursery has none.
    void failedFirstLoadIsAnErrorWithRetry()
    {
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"))).times(1);
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("Sınıf yok")));
        fake().on("GET", kList, R::ok(liste(demo())));
        // The list's own retry (the teachers, unscripted here, fail in a banner of their own).
        QVERIFY(click(page->findChild<QWidget *>(QStringLiteral("loadError")), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QCOMPARE(cards(page).size(), 3);
    }
};

// Supplies main() with a QApplication. The moc file has to be included below it because the class
// with Q_OBJECT is defined in a .cpp file and not in a header.
QTEST_MAIN(tst_KresSiniflar)
#include "tst_kres_siniflar.moc"
