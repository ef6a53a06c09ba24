// Another child chosen while the parent has pages open in other places of the shell: the page
// in view loads for the new child at once; a page not shown asks nothing until it is shown
// again, and then asks for the new child. Against the fake backend.
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kGelisim = QStringLiteral("gelisim/list");
const QString kIzinler = QStringLiteral("yoklama/izin/list");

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
        QVERIFY(signIn(QStringLiteral("veli")));
        QTRY_COMPARE(m_app->route(), QStringLiteral("/veli/home"));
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
};

QTEST_MAIN(tst_VeliCocukDegisimi)
#include "tst_veli_cocuk_degisimi.moc"
