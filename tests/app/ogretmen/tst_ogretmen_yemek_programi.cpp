// The teacher's meal programme against the fake backend: a failed day is an error (never the
// previous day's menu under the new date), typed text stays with its day and is not
// overwritten by a refresh, a save sends the shown day, and a month not yet read never shows
// the previous month's days as empty.
#include "support/page_fixture.h"

#include "app/modules/ogretmen/controllers/ogretmen_yemek_controller.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

QString gun(int eklenen = 0) { return QDate::currentDate().addDays(eklenen).toString(Qt::ISODate); }

json::object menu(const QString &tarih, const char *kahvalti)
{
    return json::object{{"menu", json::object{{"id", 1}, {"kres_id", 1}, {"tarih", tarih.toStdString()}, {"kahvalti", kahvalti},
                                              {"ogle", "Çorba"}, {"ikindi", nullptr}, {"notlar", nullptr}}}};
}

} // namespace

class tst_OgretmenYemekProgrami : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }

    QWidget *ac()
    {
        m_shell = std::make_unique<Shell>(QSize(1300, 900));
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
        return m_shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenYemekProgrami);
    }

    static QPlainTextEdit *alan(QWidget *page, const QString &ad) { return byName<QPlainTextEdit>(page, ad); }
    static OgretmenYemekController &ctl() { return Di::find<OgretmenYemekController>(OgretmenYemekController::tag); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        fake().on("GET", QStringLiteral("yemek/get"), R::fail(QStringLiteral("Bu gün için menü girilmemiş"), 404));
        fake().on("GET", QStringLiteral("yemek/get?tarih=") + gun(), R::ok(menu(gun(), "Peynir")));
        fake().on("POST", QStringLiteral("yemek/kaydet"), R::ok());
    }
    void cleanup()
    {
        if (m_shell) {
            m_shell.reset();
            QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        }
    }

    // A day that cannot be read shows the failure with a retry; the fields of the day before
    // are gone and nothing can be saved over that day.
    void failedDayIsAnError()
    {
        fake().on("GET", QStringLiteral("yemek/get?tarih=") + gun(1), R::fail(QStringLiteral("Sunucu hatası"), 500));
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(alan(page, QStringLiteral("Kahvaltı")) && alan(page, QStringLiteral("Kahvaltı"))->toPlainText() == QStringLiteral("Peynir"));
        QVERIFY(click(page, QStringLiteral("Sonraki gün")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Menü yüklenemedi")));
        QVERIFY(!alan(page, QStringLiteral("Kahvaltı")));
        QVERIFY(!byName(page, QStringLiteral("Menüyü Kaydet")));
        QVERIFY(!QCoro::waitFor(ctl().kaydet()));
        QCOMPARE(requests(QStringLiteral("yemek/kaydet")).size(), 0);
    }

    // Text typed for a day stays with that day: another day without a menu starts empty, the
    // day comes back with the typed text, and a refresh of the day keeps it.
    void typedTextStaysWithItsDay()
    {
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(alan(page, QStringLiteral("Kahvaltı")) && alan(page, QStringLiteral("Kahvaltı"))->toPlainText() == QStringLiteral("Peynir"));
        QPointer<QPlainTextEdit> once = alan(page, QStringLiteral("Kahvaltı"));
        once->setPlainText(QStringLiteral("Simit, süt"));
        ctl().retry();
        // The refreshed menu rebuilt the fields, with the typed text in them.
        QTRY_VERIFY(!once && alan(page, QStringLiteral("Kahvaltı")));
        QCOMPARE(alan(page, QStringLiteral("Kahvaltı"))->toPlainText(), QStringLiteral("Simit, süt"));
        QVERIFY(click(page, QStringLiteral("Sonraki gün")));
        QTRY_VERIFY(requests(QStringLiteral("yemek/get?tarih=") + gun(1)).size() == 1);
        QTRY_VERIFY(alan(page, QStringLiteral("Kahvaltı")) && alan(page, QStringLiteral("Kahvaltı"))->toPlainText().isEmpty());
        QVERIFY(click(page, QStringLiteral("Önceki gün")));
        QTRY_VERIFY(alan(page, QStringLiteral("Kahvaltı")) && alan(page, QStringLiteral("Kahvaltı"))->toPlainText() == QStringLiteral("Simit, süt"));
        QVERIFY(click(page, QStringLiteral("Menüyü Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("yemek/kaydet")).size(), 1);
        const json::object body = requests(QStringLiteral("yemek/kaydet")).last().jsonObject();
        QCOMPARE(body.at("tarih").as_string(), gun().toStdString());
        QCOMPARE(body.at("kahvalti").as_string(), "Simit, süt");
        QCOMPARE(body.at("ogle").as_string(), "Çorba");
        QCOMPARE(body.at("ikindi").as_string(), "");
        QTRY_VERIFY(toastShows(QStringLiteral("Yemek menüsü kaydedildi")));
    }

    // The month view shows the shown month only: while the next month loads (or after it
    // failed) the previous month's days are not shown as days without a menu.
    void monthOnlyShowsItsOwnAnswer()
    {
        const QDate ilk(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        fake().on("GET", QStringLiteral("yemek/liste?ay=") + ilk.toString(QStringLiteral("yyyy-MM")),
                  R::ok(json::object{{"menuler", json::array{}}}));
        fake().on("GET", QStringLiteral("yemek/liste?ay=") + ilk.addMonths(1).toString(QStringLiteral("yyyy-MM")),
                  R::fail(QStringLiteral("Sunucu hatası"), 500).delayed(300));
        QWidget *page = ac();
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Aylık")));
        QVERIFY(click(page, QStringLiteral("Aylık")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Menü girilmemiş")));
        QVERIFY(click(page, QStringLiteral("Sonraki ay")));
        QTRY_VERIFY(!showsText(page, QStringLiteral("Menü girilmemiş")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Aylık menü yüklenemedi")));
        QVERIFY(!showsText(page, QStringLiteral("Menü girilmemiş")));
    }
};

QTEST_MAIN(tst_OgretmenYemekProgrami)
#include "tst_ogretmen_yemek_programi.moc"
