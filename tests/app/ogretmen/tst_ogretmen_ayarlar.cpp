// The teacher's settings: notification switches (a failed read is an error, not "all on";
// a failed save puts the switch back), the language page and the hub's logout.
#include "support/page_fixture.h"

#include "app/core/ui/components/empty_state.h"
#include "app/modules/ogretmen/views/ogretmen_ayarlar_view.h"
#include "app/modules/ogretmen/views/ogretmen_profil_view.h"
#include "platform/i18n/translations.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kGet = QStringLiteral("bildirim/tercih_get");
const QString kSet = QStringLiteral("bildirim/tercih_set");

// Returns the first switch whose accessible name equals the label, or nullptr while the page has
// not built one. The switches appear after the answer to the read, so callers poll this with
// QTRY_VERIFY before they use the pointer.
AyarAnahtari *anahtar(QWidget *root, const QString &etiket)
{
    for (auto *a : root->findChildren<AyarAnahtari *>())
        if (a->accessibleName() == etiket)
            return a;
    return nullptr;
}
} // namespace

// Each backend test registers its replies first, then builds a Shell and a view on the shell's
// window, and only then shows it. That order matters: a read started while the page comes up must
// already find its scripted answer. What the page did is then read from its widgets, from the
// recorded requests and from the toast.
class tst_OgretmenAyarlar : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // The backend is shared by all tests, so each one starts from a reset. Exact counts such as
    // one POST to kSet depend on it.
    void init() { reset(); }

    void switchesFollowTheStoredPreferences_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<bool>("acik");
        // One answer covers the odd shapes: "akis" is there without a push value, and the category
        // behind "Etkinlikler" is missing altogether. The first must read as off, the second as
        // on, so an empty category and an absent one are not the same thing.
        const QByteArray kismi = R"({"tercihler":{"mesaj":{"push":false},"duyuru":{"push":true},"akis":{}}})";
        QTest::newRow("off") << kismi << QStringLiteral("Mesajlar") << false;
        QTest::newRow("on") << kismi << QStringLiteral("Duyurular") << true;
        QTest::newRow("push absent") << kismi << QStringLiteral("Günlük Akış") << false;
        QTest::newRow("category absent") << kismi << QStringLiteral("Etkinlikler") << true;
    }
    void switchesFollowTheStoredPreferences()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, etiket);
        QFETCH(bool, acik);
        // The row holds raw JSON text, so the success envelope is put around it by hand:
        // {"success":true,"data":{"tercihler":{...}}}.
        fake().on("GET", kGet, 200, QByteArray(R"({"success":true,"data":)") + cevap + "}");
        Shell shell;
        auto *v = new OgretmenBildirimAyarlariView(shell.window.get());
        v->show();
        // The switch exists only after the answer has come in; once it does, its state is read a
        // single time, so it must be built with the right value from the start.
        QTRY_VERIFY(anahtar(v, etiket));
        QCOMPARE(anahtar(v, etiket)->isChecked(), acik);
    }

    // A preference read that fails is reported with a retry; no switch is shown as on.
    void aFailedReadIsReportedNotShownAsAllOn()
    {
        fake().on("GET", kGet, R::fail(QStringLiteral("Sunucu hatası"), 500));
        Shell shell;
        auto *v = new OgretmenBildirimAyarlariView(shell.window.get());
        v->show();
        QTRY_VERIFY(v->findChild<QWidget *>(QStringLiteral("tercihHata")));
        // No switch may exist at all here. One drawn from defaults would look like a stored
        // choice.
        QVERIFY(v->findChildren<AyarAnahtari *>().isEmpty());
        // The good reply replaces the failing one before the click, so the retry is the first read
        // to see it. An empty "tercihler" is a valid answer, and all nine switches must appear for
        // it.
        fake().on("GET", kGet, R::ok(json::object{{"tercihler", json::object{}}}));
        QVERIFY(click(v, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(v->findChildren<AyarAnahtari *>().size(), 9);
    }

    void aFailedSaveTurnsTheSwitchBack()
    {
        // With no stored category the switch starts on, as in the "category absent" row above. The
        // click therefore turns it off, and finding it checked at the end means that it was put
        // back.
        fake().on("GET", kGet, R::ok(json::object{{"tercihler", json::object{}}}));
        fake().on("POST", kSet, R::fail(QStringLiteral("Hata"), 500));
        Shell shell;
        auto *v = new OgretmenBildirimAyarlariView(shell.window.get());
        v->show();
        QTRY_VERIFY(anahtar(v, QStringLiteral("Gün Sonu")));
        QTest::mouseClick(anahtar(v, QStringLiteral("Gün Sonu")), Qt::LeftButton);
        QTRY_COMPARE(requests(kSet).size(), 1);
        const auto body = requests(kSet).last().jsonObject();
        QCOMPARE(json::value_to<std::string>(body.at("kategori")), std::string("gun_sonu"));
        QCOMPARE(body.at("push").as_bool(), false);
        // The save names just the channel that was changed. Sending the other two would overwrite
        // values this page's switch does not stand for.
        QVERIFY(!body.contains("inapp"));
        QVERIFY(!body.contains("email"));
        QTRY_VERIFY(toastShows(QStringLiteral("Tercih kaydedilemedi, tekrar deneyin")));
        // The switch is looked up again on every poll, so the check also holds if the page
        // rebuilds its list after the failed save.
        QTRY_VERIFY(anahtar(v, QStringLiteral("Gün Sonu")) && anahtar(v, QStringLiteral("Gün Sonu"))->isChecked());
    }

    // A refused account write whose answer carries no message still says that it failed, and
    // the form keeps what was typed.
    void refusedAccountWriteSaysSo_data()
    {
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("mesaj");
        // Each row gives the page, the path its form posts to and the fallback text expected in
        // the toast.
        QTest::newRow("names") << QStringLiteral("profil") << QStringLiteral("profil/guncelle") << QStringLiteral("Profil kaydedilemedi");
        QTest::newRow("password") << QStringLiteral("sifre") << QStringLiteral("profil/sifre_degistir")
                                  << QStringLiteral("Şifre değiştirilemedi");
    }
    void refusedAccountWriteSaysSo()
    {
        QFETCH(QString, sayfa);
        QFETCH(QString, yol);
        QFETCH(QString, mesaj);
        Shell shell;
        QVERIFY(signIn(QStringLiteral("ogretmen")));
        // With no message in the reply there is nothing from the server to show, so the text in
        // mesaj has to come from the app itself.
        fake().on("POST", yol, R::fail(QString()));
        QWidget *v = nullptr;
        if (sayfa == QLatin1String("profil")) {
            v = new OgretmenProfilDuzenleView(shell.window.get());
            v->show();
            QVERIFY(type(v, QStringLiteral("Ad"), QStringLiteral("Derya")));
        } else {
            v = new OgretmenSifreDegistirView(shell.window.get());
            v->show();
            QVERIFY(type(v, QStringLiteral("Mevcut Şifre"), QStringLiteral("eski123")));
            QVERIFY(type(v, QStringLiteral("Yeni Şifre"), QStringLiteral("yeni1234")));
            // Both new entries are the same, so a mismatch cannot stop the form before it posts.
            QVERIFY(type(v, QStringLiteral("Yeni Şifre Tekrar"), QStringLiteral("yeni1234")));
        }
        QVERIFY(click(v, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(yol).size(), 1);
        QTRY_VERIFY(toastShows(mesaj));
        if (sayfa == QLatin1String("profil"))
            QCOMPARE(fieldText(v, QStringLiteral("Ad")), QStringLiteral("Derya"));
        else
            QCOMPARE(fieldText(v, QStringLiteral("Yeni Şifre")), QStringLiteral("yeni1234"));
        // The button is free again for another try.
        QTRY_VERIFY(click(v, QStringLiteral("Kaydet")));
        // The second POST is the proof: a click swallowed by a button still locked from the first
        // try would leave the count at 1.
        QTRY_COMPARE(requests(yol).size(), 2);
    }

    void languageRowSwitchesTheLocale()
    {
        // Starting from Turkish makes the tap on "English" a real change, whatever locale was set
        // before.
        Translations::setLocale(QStringLiteral("tr_TR"));
        Shell shell;
        auto *v = new OgretmenDilAyarlariView(shell.window.get());
        v->show();
        QVERIFY(click(v, QStringLiteral("English")));
        QCOMPARE(Translations::locale(), QStringLiteral("en_US"));
        QVERIFY(toastShows(QStringLiteral("Uygulama dili güncellendi")));
        // The locale is static and outlives the shell, so it is put back for the tests that
        // follow.
        Translations::setLocale(QStringLiteral("tr_TR"));
    }

    void guideListsSevenSteps()
    {
        Shell shell;
        auto *v = new OgretmenKullanimKilavuzuView(shell.window.get());
        v->show();
        // The cards are counted by object name and without waiting: they must be there as soon as
        // show() returns, as no reply is scripted for this page.
        QCOMPARE(v->findChildren<QWidget *>(QStringLiteral("bilgiKarti")).size(), 7);
    }
};

QTEST_MAIN(tst_OgretmenAyarlar)
#include "tst_ogretmen_ayarlar.moc"
