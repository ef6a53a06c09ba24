// The teacher's requests to the management: grouping, the new-request form's checks and what it
// sends, one withdrawal at a time with the others waiting, and an empty list that refreshes.
#include "support/page_fixture.h"
#include "support/tarih_secimi.h"

#include "app/core/ui/app_button.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/modules/ogretmen/controllers/ogretmen_talep_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The same constants register the answers and look up the recorded requests, so a count of 0
// cannot come from a path spelled differently in the two places.
const QString kList = QStringLiteral("ogretmen/talep/list");
const QString kOlustur = QStringLiteral("ogretmen/talep/olustur");
const QString kIptal = QStringLiteral("ogretmen/talep/iptal");

// Builds a leave request ("izin") by default; its status and title have to be given, as the tests
// group and find the cards by them.
json::object talep(int id, const char *durum, const char *baslik, json::object extra = {})
{
    json::object o{{"id", id}, {"tip", "izin"}, {"baslik", baslik}, {"durum", durum}, {"created_at", "2026-12-01 09:00:00"}};
    // The extras are written after the defaults, so a key given twice takes the extra's value:
    // {"tip", "avans"} turns the leave into an advance.
    for (auto &kv : extra) o[kv.key()] = kv.value();
    return o;
}

R liste(json::array a) { return R::ok(json::object{{"talepler", std::move(a)}}); }
} // namespace

// The page is built straight from its route and placed in the shell's window. Its cards are
// searched in the page, but the form and the confirmation in the whole window.
class tst_OgretmenTalepler : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }
    std::unique_ptr<Shell> m_shell;
    // Valid only between init() and cleanup(), while the shell exists.
    QWidget *win() const { return m_shell->window.get(); }

    // The window becomes the parent and so owns the page, which goes away with the shell. A change
    // of parent hides a widget, hence show() at the end. Null means the route built nothing.
    QWidget *ac()
    {
        auto *v = OgretmenContentRoutes::build(AppRoutes::ogretmenTalepler, {});
        if (!v) return nullptr;
        v->setParent(win());
        v->resize(900, 800);
        v->show();
        return v;
    }

    // Opens the new-request form over an empty list.
    QWidget *formAc()
    {
        // The steps use plain waits and return null on failure, because the QTRY macros return
        // without a value and do not fit a function that returns a pointer. The caller's QVERIFY
        // then reports it.
        fake().on("GET", kList, liste(json::array{}));
        auto *v = ac();
        if (!v) return nullptr;
        if (!QTest::qWaitFor([v] { return loadPhaseOf(v) == QLatin1String("loadEmpty"); })) return nullptr;
        if (!click(v, QStringLiteral("Yeni Talep"))) return nullptr;
        if (!QTest::qWaitFor([this] { return byName(win(), QStringLiteral("Gönder")) != nullptr; })) return nullptr;
        return v;
    }

    // Opens the date field by its label and picks the day. The picker's own checks are read back
    // through currentTestFailed(), which is also true when something failed earlier in the same
    // test.
    bool gunSec(const QString &alan, QDate gun)
    {
        if (!click(win(), alan)) return false;
        TarihSecimi::sec(win(), gun);
        return !QTest::currentTestFailed();
    }

    void tipSec(const QString &tip)
    {
        auto *box = byName<QComboBox>(win(), QStringLiteral("Talep Türü"));
        QVERIFY(box);
        // The type is chosen by the value sent to the backend, such as "oneri", not by its label.
        // An unknown value gives index -1, which leaves the box without a selection.
        box->setCurrentIndex(box->findData(tip));
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        m_shell = std::make_unique<Shell>(QSize(900, 800));
    }
    // The page goes before its controller, so no widget outlives what it shows. The check for
    // registration covers a test that ended before the page was built.
    void cleanup()
    {
        m_shell.reset();
        if (Di::isRegistered<OgretmenTalepController>()) Di::remove<OgretmenTalepController>();
    }

    void cardsAndGroups()
    {
        // The third request has no title, a type the page has no label for and an end that is no
        // date. Type and end are then shown as they came, "nobet" and "ertesi gün", and the card
        // is not dropped.
        fake().on("GET", kList, liste(json::array{
                                   talep(1, "beklemede", "Yıllık izin", {{"baslangic", "2026-12-24"}, {"bitis", "2026-12-26"}}),
                                   talep(2, "onaylandi", "Avans", {{"tip", "avans"}, {"yanit", "Uygundur"}}),
                                   json::object{{"id", 3}, {"tip", "nobet"}, {"durum", "reddedildi"}, {"bitis", "ertesi gün"}}}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        for (const char *s : {"YANIT BEKLEYENLER (1)", "GEÇMİŞ", "24 Ara 2026 → 26 Ara 2026", "Kurum Yanıtı", "Uygundur", "nobet",
                              "ertesi gün", "Onaylandı", "Reddedildi", "Beklemede"})
            QVERIFY2(showsText(v, QString::fromUtf8(s)), s);
        QCOMPARE(v->findChildren<QWidget *>(QStringLiteral("talepKart")).size(), 3);
        // Of the three requests only the pending one may be withdrawn; the approved and the
        // refused one carry no such button.
        int geriCek = 0;
        for (auto *b : v->findChildren<AppActionButton *>())
            geriCek += b->label() == QStringLiteral("Geri Çek");
        QCOMPARE(geriCek, 1);
    }

    void formRefusesWhatIsMissing_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("uyari");
        // Three blanks count as no title. In the second row the title is there, and leave is the
        // type the form starts with, so the missing days are what stops it.
        QTest::newRow("blank title") << QStringLiteral("   ") << QStringLiteral("Başlık zorunludur");
        QTest::newRow("leave without days") << QStringLiteral("İzin") << QStringLiteral("İzin için başlangıç ve bitiş tarihi zorunludur");
    }
    void formRefusesWhatIsMissing()
    {
        QFETCH(QString, baslik);
        QFETCH(QString, uyari);
        QVERIFY(formAc());
        QVERIFY(typeText(win(), QStringLiteral("Başlık *"), baslik));
        QVERIFY(click(win(), QStringLiteral("Gönder")));
        QTRY_VERIFY(toastShows(uyari));
        // Counted after the warning has appeared, when the check has surely run: nothing was sent
        // and the form is still open.
        QCOMPARE(requests(kOlustur).size(), 0);
        QVERIFY(byName(win(), QStringLiteral("Gönder")));
    }

    // A start after the end moves the end to it; a leave of one day is accepted.
    void leaveSendsItsDays()
    {
        fake().on("POST", kOlustur, R::ok());
        QVERIFY(formAc());
        QVERIFY(typeText(win(), QStringLiteral("Başlık *"), QStringLiteral("Hastane")));
        // Only the start is picked. The end is never touched, yet it must go out as the same day.
        const QDate gun = QDate::currentDate().addDays(3);
        QVERIFY(gunSec(QStringLiteral("Başlangıç *"), gun));
        QVERIFY(click(win(), QStringLiteral("Gönder")));
        QVERIFY(fake().waitForRequest(kOlustur));
        const auto body = requests(kOlustur).last().jsonObject();
        QCOMPARE(body.at("tip").as_string(), "izin");
        QCOMPARE(QString::fromStdString(std::string(body.at("baslangic").as_string())), gun.toString(Qt::ISODate));
        QCOMPARE(QString::fromStdString(std::string(body.at("bitis").as_string())), gun.toString(Qt::ISODate));
        // A message left empty is left out of the body, not sent as an empty text.
        QVERIFY(!body.contains("mesaj"));
        QTRY_VERIFY(toastShows(QStringLiteral("Talebiniz kuruma iletildi")));
        QTRY_VERIFY(!byName(win(), QStringLiteral("Gönder")));
    }

    void otherTypesSendNoDays()
    {
        fake().on("POST", kOlustur, R::ok());
        QVERIFY(formAc());
        QVERIFY(typeText(win(), QStringLiteral("Başlık *"), QStringLiteral("Öneri")));
        // The day is picked while the type is still leave, so the change of type below has a date
        // to drop.
        QVERIFY(gunSec(QStringLiteral("Başlangıç *"), QDate::currentDate()));
        tipSec(QStringLiteral("oneri"));
        // The blanks at both ends are trimmed, while the line break inside stays: " Bahçe\nkapısı
        // " goes out as "Bahçe\nkapısı".
        QVERIFY(typeLines(win(), QStringLiteral("Mesaj / Açıklama"), QStringLiteral(" Bahçe\nkapısı ")));
        QVERIFY(click(win(), QStringLiteral("Gönder")));
        QVERIFY(fake().waitForRequest(kOlustur));
        const auto body = requests(kOlustur).last().jsonObject();
        QCOMPARE(body.at("tip").as_string(), "oneri");
        QCOMPARE(body.at("mesaj").as_string(), "Bahçe\nkapısı");
        QVERIFY(!body.contains("baslangic"));
        QVERIFY(!body.contains("bitis"));
        // The form closes after the list has been asked again: nothing of this test is left
        // running into the next one.
        QTRY_VERIFY(!byName(win(), QStringLiteral("Gönder")));
    }

    // While one withdrawal runs the other pending request's button waits; the withdrawn one
    // leaves the list without a reload.
    void oneWithdrawalAtATime()
    {
        fake().on("GET", kList, liste(json::array{talep(1, "beklemede", "Birinci"), talep(2, "beklemede", "İkinci")}));
        // The slow answer leaves time to see the other card's button disabled before the
        // withdrawal is done.
        fake().on("POST", kIptal, R::ok().delayed(1500));
        auto *v = ac();
        QVERIFY(v);
        QTRY_VERIFY(showsText(v, QStringLiteral("YANIT BEKLEYENLER (2)")));
        QList<AppActionButton *> geri;
        for (auto *b : v->findChildren<AppActionButton *>())
            if (b->label() == QStringLiteral("Geri Çek")) geri << b;
        QCOMPARE(geri.size(), 2);
        QTest::mouseClick(geri.first(), Qt::LeftButton);
        AppButton *ok = nullptr;
        // The assignment sits inside the condition, so each try searches again until the
        // confirmation has opened.
        QTRY_VERIFY((ok = win()->findChild<AppButton *>(QStringLiteral("confirmOk"))));
        QTest::mouseClick(ok, Qt::LeftButton);
        // The second card's button may be rebuilt once the answer lands: held by a guard.
        QPointer<AppActionButton> ikinci = geri.last();
        QVERIFY(fake().waitForRequest(kIptal));
        // The guard turns null if the button is deleted; the condition is then false and nothing
        // dangling is read.
        QTRY_VERIFY(ikinci && !ikinci->isEnabled());
        QTRY_VERIFY(toastShows(QStringLiteral("Talebiniz geri çekildi")));
        QTRY_VERIFY(showsText(v, QStringLiteral("YANIT BEKLEYENLER (1)")));
        QCOMPARE(requests(kIptal).size(), 1);
        QCOMPARE(requests(kIptal).first().jsonObject().at("id").as_int64(), 1);
        // The list was asked for once, at opening. The drop from 2 to 1 pending therefore came
        // from the page itself, after the backend accepted.
        QCOMPARE(requests(kList).size(), 1);
    }

    void emptyListCanBeRefreshed()
    {
        fake().on("GET", kList, liste(json::array{}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_VERIFY(showsText(v, QStringLiteral("Henüz talebiniz yok")));
        // Registering the path again replaces the empty answer, so the refresh is what brings the
        // new request in.
        fake().on("GET", kList, liste(json::array{talep(2, "onaylandi", "Avans", {{"yanit", "Tamam"}})}));
        QVERIFY(click(v, QStringLiteral("Yenile")));
        QTRY_VERIFY(showsText(v, QStringLiteral("Kurum Yanıtı")));
    }
};

QTEST_MAIN(tst_OgretmenTalepler)
#include "tst_ogretmen_talepler.moc"
