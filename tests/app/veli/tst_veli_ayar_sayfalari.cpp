// The parent's notification preferences, language, releases and guide pages.
#include "support/page_fixture.h"

#include "app/modules/veli/views/veli_ayar_sayfalari.h"
#include "app/core/ui/kit/app_switch.h"
#include "app/routes/veli/veli_routes.h"
#include "platform/i18n/translations.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;

namespace {
// Compares the accessible name exactly and skips a switch that is hidden within its own window, so
// a widget kept on a covered page doesn't count. The result is null when nothing matches, which
// lets tests use it both to wait for a switch and to prove that one is absent.
AppSwitch *switchOf(QWidget *root, const QString &name)
{
    for (AppSwitch *s : root->findChildren<AppSwitch *>())
        if (s->accessibleName() == name && s->isVisibleTo(root->window())) return s;
    return nullptr;
}
} // namespace

// Each test registers its replies on the shared fake backend first and only then calls open(),
// because the page asks for its data as soon as it is shown. Later steps read the outcome from the
// widgets and from the recorded requests.
class tst_VeliAyarSayfalari : public QObject {
    Q_OBJECT
    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    void open(const QString &route)
    {
        // An empty child list is enough here: these pages are tested without any child selected.
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(boost::json::object{{"cocuklar", boost::json::array{}}}));
        QVERIFY(m_app->openAs(QStringLiteral("veli"), route));
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        m_app.reset();
        // The locale is process-wide and dil() leaves it on English. The other tests find widgets
        // by their Turkish names, so it is put back after every test, a failed one included.
        Translations::setLocale(QStringLiteral("tr_TR"));
    }

    void tercihlerOkunamazsaHata()
    {
        fake().on("GET", "bildirim/tercih_get", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        open(AppRoutes::veliBildirimAyarlari);
        // Not "every switch on": the failure is shown with a retry.
        QTRY_COMPARE(loadPhaseOf(m_app->page()), QStringLiteral("loadError"));
        QVERIFY(!switchOf(m_app->page(), QStringLiteral("Mesajlar: Anlık bildirim")));
        // Registering the same method and path again replaces the failing reply, so the retry
        // below gets a readable answer with no stored categories.
        fake().on("GET", "bildirim/tercih_get", FakeBackend::Reply::ok(boost::json::object{{"tercihler", boost::json::object{}}}));
        QVERIFY(click(m_app->page(), QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(switchOf(m_app->page(), QStringLiteral("Mesajlar: Anlık bildirim")));
        // Nothing stored: the default, push and in-app on.
        QVERIFY(switchOf(m_app->page(), QStringLiteral("Mesajlar: Anlık bildirim"))->isChecked());
        QVERIFY(switchOf(m_app->page(), QStringLiteral("Gelişim Raporu: Uygulama içi"))->isChecked());
        // Checks that this category offers no push switch at all, not that the switch is off.
        QVERIFY(!switchOf(m_app->page(), QStringLiteral("Sistem: Anlık bildirim")));
    }

    void kayit_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("checkedAfter");
        // The switch starts on and the click asks for off, so a saved change ends at false and a
        // refused one returns to true.
        QTest::newRow("saved") << true << false;
        QTest::newRow("refused: back on, toast") << false << true;
    }

    void kayit()
    {
        QFETCH(bool, ok);
        QFETCH(bool, checkedAfter);
        fake().on("GET", "bildirim/tercih_get",
                  FakeBackend::Reply::ok(boost::json::object{{"tercihler", boost::json::object{
                      {"odeme", boost::json::object{{"push", true}, {"inapp", true}, {"email", false}}}}}}));
        // The 150 ms delay keeps the first save in flight while the second click lands.
        fake().on("POST", "bildirim/tercih_set",
                  (ok ? FakeBackend::Reply::ok() : FakeBackend::Reply::fail(QStringLiteral("Hata"), 500)).delayed(150));
        open(AppRoutes::veliBildirimAyarlari);
        AppSwitch *sw = nullptr;
        QTRY_VERIFY((sw = switchOf(m_app->page(), QStringLiteral("Ödemeler: Anlık bildirim"))));
        QTest::mouseClick(sw, Qt::LeftButton);
        // A second change of the same switch while it saves is ignored.
        settle(1);
        // The switch is looked up again because the page may have rebuilt its widgets after the
        // first click, which would leave the old pointer dangling.
        if ((sw = switchOf(m_app->page(), QStringLiteral("Ödemeler: Anlık bildirim")))) QTest::mouseClick(sw, Qt::LeftButton);
        QTRY_COMPARE(requests(QStringLiteral("bildirim/tercih_set")).size(), 1);
        const auto body = boost::json::parse(requests(QStringLiteral("bildirim/tercih_set")).first().body.toStdString()).as_object();
        QCOMPARE(QString::fromUtf8(body.at("kategori").as_string().c_str()), QStringLiteral("odeme"));
        QCOMPARE(body.at("push").as_bool(), false);
        // Only the channel that changed is sent; inapp is stored as true as well, yet stays out of
        // the body.
        QVERIFY(!body.contains("inapp"));
        QTRY_COMPARE(switchOf(m_app->page(), QStringLiteral("Ödemeler: Anlık bildirim"))->isChecked(), checkedAfter);
        QTRY_COMPARE(toastShows(QStringLiteral("Tercih kaydedilemedi, tekrar deneyin.")), !ok);
        // The count is taken again after the reply has been handled, so a second save that was
        // merely queued would show up here.
        settle(4);
        QCOMPARE(requests(QStringLiteral("bildirim/tercih_set")).size(), 1);
    }

    void dil_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("selected");
        QTest::newRow("tr") << "tr_TR" << "Türkçe";
        QTest::newRow("en_US") << "en_US" << "English";
        // The choice goes by language and not by country: en_GB has no entry of its own and still
        // marks English.
        QTest::newRow("en of another country") << "en_GB" << "English";
    }

    void dil()
    {
        QFETCH(QString, locale);
        QFETCH(QString, selected);
        Translations::setLocale(locale);
        open(AppRoutes::veliDilAyarlari);
        QTRY_VERIFY(byName(m_app->page(), selected));
        QCOMPARE(byName(m_app->page(), selected)->accessibleDescription(), QStringLiteral("Seçili"));
        QVERIFY(click(m_app->page(), QStringLiteral("English")));
        QTRY_VERIFY(toastShows(QStringLiteral("Uygulama dili güncellendi")));
        // Only the prefix is compared, since the rows start from different locales and the country
        // part is not what is tested.
        QVERIFY(Translations::locale().startsWith(QLatin1String("en")));
        QTRY_COMPARE(byName(m_app->page(), QStringLiteral("English"))->accessibleDescription(), QStringLiteral("Seçili"));
    }

    void statikSayfalar()
    {
        open(AppRoutes::veliYenilikler);
        QTRY_VERIFY(showsText(m_app->page(), QStringLiteral("İlk Sürüm")));
        QVERIFY(byName(m_app->page(), QStringLiteral("v1.0.0")));
        m_app->open(AppRoutes::veliKullanimKilavuzu);
        QTRY_VERIFY(showsText(m_app->page(), QStringLiteral("Adım adım Zivezov Idar kullanımı")));
        QStringList numbers;
        // Collects the step badges by object name in child order, so the comparison below fails on
        // a missing, extra or misplaced step.
        for (QWidget *w : m_app->page()->findChildren<QWidget *>(QStringLiteral("adimNo"))) numbers << w->accessibleName();
        QCOMPARE(numbers, (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
        QVERIFY(showsText(m_app->page(), QStringLiteral("Geliş bildirimi (Kurum Zili)")));
    }
};

QTEST_MAIN(tst_VeliAyarSayfalari)
#include "tst_veli_ayar_sayfalari.moc"
