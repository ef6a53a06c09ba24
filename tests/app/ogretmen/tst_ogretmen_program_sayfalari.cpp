// The teacher's programme pages share one controller while several are open: closing one
// page leaves the others working, and the last one takes the controller away.
#include "support/page_fixture.h"

#include "app/modules/ogretmen/controllers/ogretmen_akademik_takvim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_ders_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_egitim_plan_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_etkinlik_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_yemek_controller.h"
#include "app/modules/ogretmen/views/ogretmen_akademik_takvim_view.h"
#include "app/modules/ogretmen/views/ogretmen_ders_programi_view.h"
#include "app/modules/ogretmen/views/ogretmen_egitim_plan_view.h"
#include "app/modules/ogretmen/views/ogretmen_etkinlik_takvimi_view.h"
#include "app/modules/ogretmen/views/ogretmen_yemek_programi_view.h"
#include "platform/reactive/di.h"

#include <QTest>

using namespace PageFixture;

namespace {

// Hides one page's view and controller types behind callables, so a single test body serves every
// data row.
struct Sayfa {
    std::function<QWidget *()> yeni;
    std::function<bool()> kayitli;
    // True only for a controller that is still registered but already closed; once it is removed
    // this is false, so kayitli() has to be checked beside it.
    std::function<bool()> kapali;
};

// V is the view that yeni() creates without a parent; C is its controller, looked up under C::tag.
// Views of one row therefore meet at the same registration.
template<class V, class C>
Sayfa sayfa()
{
    return {[] { return new V; }, [] { return Di::isRegistered<C>(C::tag); },
            [] { return Di::isRegistered<C>(C::tag) && Di::find<C>(C::tag).isClosed(); }};
}

} // namespace

// Lets Sayfa travel through QVariant, which addColumn() and QFETCH need; the macro has to stand at
// global scope.
Q_DECLARE_METATYPE(Sayfa)

class tst_OgretmenProgramSayfalari : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { reset(); }

    void closingOnePageKeepsTheOthersController_data()
    {
        QTest::addColumn<Sayfa>("s");
        QTest::newRow("lessons") << sayfa<OgretmenDersProgramiView, OgretmenDersController>();
        QTest::newRow("meals") << sayfa<OgretmenYemekProgramiView, OgretmenYemekController>();
        QTest::newRow("events") << sayfa<OgretmenEtkinlikTakvimiView, OgretmenEtkinlikController>();
        QTest::newRow("education plan") << sayfa<OgretmenEgitimPlanView, OgretmenEgitimPlanController>();
        QTest::newRow("academic calendar") << sayfa<OgretmenAkademikTakvimView, OgretmenAkademikTakvimController>();
    }
    void closingOnePageKeepsTheOthersController()
    {
        QFETCH(Sayfa, s);
        Shell shell;
        // Neither page has a parent, so the deletes below decide when each closes.
        QWidget *a = s.yeni();
        QWidget *b = s.yeni();
        QVERIFY(s.kayitli());
        // One user is left: the controller must remain registered and open. After the second
        // delete it must be gone.
        delete a;
        QVERIFY(s.kayitli());
        QVERIFY(!s.kapali());
        delete b;
        QVERIFY(!s.kayitli());
    }
};

QTEST_MAIN(tst_OgretmenProgramSayfalari)
#include "tst_ogretmen_program_sayfalari.moc"
