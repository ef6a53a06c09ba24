// Another child chosen while the parent has pages open in other places of the shell: the page
// in view loads for the new child at once; a page not shown asks nothing until it is shown
// again, and then asks for the new child. Against the fake backend.
#include "support/page_fixture.h"

#include "app/routes/veli/veli_routes.h"
#include "veli_cocuk_secimi.h"

#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "platform/reactive/di.h"

#include <QTest>

#include <algorithm>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kGelisim = QStringLiteral("gelisim/list");
const QString kIzinler = QStringLiteral("yoklama/izin/list");

// The pages of the child in the shell and what each asks, by path prefix.
const QList<std::pair<VeliPage, QStringList>> &sayfalar()
{
    static const QList<std::pair<VeliPage, QStringList>> l{
        {VeliPage::gunlukAkis, {"akis/"}},
        {VeliPage::fotoVideo, {"galeri/"}},
        {VeliPage::gunSonu, {"gun_sonu/"}},
        {VeliPage::dersProgrami, {"ders/"}},
        {VeliPage::aktiviteIzinleri, {"aktiviteler/"}},
        {VeliPage::devamDurumu, {"yoklama/"}},
        {VeliPage::saglikIslemleri, {"saglik/", "kres/saglik/"}},
        {VeliPage::gelisimRaporu, {"gelisim/", "rehberlik/"}},
        {VeliPage::olayKayitlari, {"olay/"}},
        {VeliPage::servis, {"servis/"}},
        {VeliPage::teslimYetkilileri, {"cocuklar/teslim_"}},
        {VeliPage::gorusmelerim, {"gorusmeler/"}},
        {VeliPage::odemeler, {"odemeler/"}},
        {VeliPage::home, {"yoklama/", "odemeler/", "gun_sonu/", "etkinlik/", "duyuru/"}},
    };
    return l;
}

QStringList cocuklariOf(const QString &yol)
{
    QStringList out;
    for (const auto &r : requests(yol))
        out << r.queryValue(QStringLiteral("cocuk_id"));
    return out;
}
} // namespace

class tst_VeliCocukDegisimi : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    VeliNavController &nav() { return Di::find<VeliNavController>(); }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void gorunmeyenSayfaGosterilinceYuklenir()
    {
        VeliCocukSecimi::cocuklar({7, 8});
        fake().on("GET", kGelisim, R::ok(json::object{{"raporlar", json::array{}}}));
        fake().on("GET", kIzinler, R::ok(json::object{{"izinler", json::array{}}}));
        // The page's other read answers too: an answer without its list is a failed read,
        // which a page shown again tries at once.
        fake().on("GET", "rehberlik/veli_list", R::ok(json::object{{"kayitlar", json::array{}}}));
        QVERIFY(signIn(QStringLiteral("veli")));
        QTRY_COMPARE(m_app->route(), AppRoutes::veliHome);
        QVERIFY(VeliCocukSecimi::aktifSec(7));

        nav().goTo(VeliPage::gelisimRaporu);
        QTRY_VERIFY(cocuklariOf(kGelisim).contains(QStringLiteral("7")));
        nav().goTo(VeliPage::devamDurumu);
        QTRY_VERIFY(cocuklariOf(kIzinler).contains(QStringLiteral("7")));
        m_app->settle(100);

        const QStringList gelisimOnce = cocuklariOf(kGelisim);
        QVERIFY(Di::find<VeliCocuklarimController>().aktifSecId(8));
        // The page in view follows the choice.
        QTRY_VERIFY(cocuklariOf(kIzinler).contains(QStringLiteral("8")));
        m_app->settle(200);
        QCOMPARE(cocuklariOf(kGelisim), gelisimOnce);

        // Shown again: it loads once, for the new child.
        nav().goTo(VeliPage::gelisimRaporu);
        QTRY_COMPARE(cocuklariOf(kGelisim).value(gelisimOnce.size()), QStringLiteral("8"));
        m_app->settle(200);
        QCOMPARE(cocuklariOf(kGelisim), gelisimOnce + QStringList{QStringLiteral("8")});
    }

    // Every page of the child opened once, then another child chosen three times over: each
    // choice asks only what the page in view asks, the same every time (pages opened earlier
    // wait until they are shown).
    void secimYalnizGosterileniYukler_data()
    {
        QTest::addColumn<int>("sayfa");
        QTest::addColumn<QStringList>("yollar");   // what the page asks, by path prefix
        for (const auto &[p, yollar] : sayfalar())
            QTest::newRow(qPrintable(VeliPages::name(p))) << int(p) << yollar;
    }
    void secimYalnizGosterileniYukler()
    {
        QFETCH(int, sayfa);
        QFETCH(QStringList, yollar);
        VeliCocukSecimi::cocuklar({7, 8, 9, 10});
        fake().setWarnUnscripted(false);
        fake().setDefaultReply(R::ok(json::object{}));
        QVERIFY(signIn(QStringLiteral("veli")));
        QTRY_COMPARE(m_app->route(), AppRoutes::veliHome);
        QVERIFY(VeliCocukSecimi::aktifSec(7));
        for (const auto &pair : sayfalar()) {
            nav().goTo(pair.first);
            m_app->settle(50);
        }
        nav().goTo(VeliPage(sayfa));
        m_app->settle(300);

        QList<int> sayilar;
        for (const qint64 cocuk : {8, 9, 10}) {
            const qsizetype once = fake().requests().size();
            QVERIFY(Di::find<VeliCocuklarimController>().aktifSecId(cocuk));
            QTRY_VERIFY(fake().requests().size() > once);
            m_app->settle(300);
            const QList<FakeBackend::Request> sonra = fake().requests().mid(once);
            for (const FakeBackend::Request &r : sonra) {
                const bool sayfaninki = std::any_of(yollar.cbegin(), yollar.cend(), [&r](const QString &y) {
                    return r.path.startsWith(QStringLiteral("/api/") + y);
                });
                if (!sayfaninki)
                    qWarning() << "asked on a switch:" << r.rawTarget;
                QVERIFY(sayfaninki);
                const QString istenen = r.queryValue(QStringLiteral("cocuk_id"));
                QVERIFY(istenen.isEmpty() || istenen == QString::number(cocuk));
            }
            sayilar << int(sonra.size());
        }
        QCOMPARE(sayilar.value(1), sayilar.value(0));
        QCOMPARE(sayilar.value(2), sayilar.value(0));
    }
};

QTEST_MAIN(tst_VeliCocukDegisimi)
#include "tst_veli_cocuk_degisimi.moc"
