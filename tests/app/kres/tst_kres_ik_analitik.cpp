// The HR analytics tab's staffing against the fake backend: one painted card per department with
// its current, planned and open posts and how full it is; a failed read is an error with a retry.
#include "ik_sayfa.h"

#include "app/records/kres/personel_label.h"
#include "app/modules/kres/views/ik/ik_analitik_tab.h"
#include "app/routes/kres/kres_routes.h"

#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

class tst_KresIkAnalitik : public QObject, IkSayfa {
    Q_OBJECT

    QWidget *kadro()
    {
        auto *tab = ac<IkAnalitikTab>(AppRoutes::kresIkAnalitik);
        if (!tab || !QTest::qWaitFor([tab] { return byName(tab, QStringLiteral("Kadro")) != nullptr; })) return nullptr;
        return click(tab, QStringLiteral("Kadro")) ? tab : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { ikBaslat(); }
    void cleanup() { bitir(); }

    void staffingPerDepartment()
    {
        okuma(QStringLiteral("kadro_durumu"),
              R::ok(json::object{{"departman_dagilim", json::array{json::object{{"departman", "egitim"}, {"adet", 5}},
                                                                   json::object{{"departman", "idari"}, {"adet", 0}}}}}));
        QWidget *tab = kadro();
        QVERIFY(tab);
        const QString egitim = PersonelLabel::dep(QStringLiteral("egitim")), idari = PersonelLabel::dep(QStringLiteral("idari"));
        QTRY_COMPARE(kartBasliklari(tab), (QStringList{egitim, idari}));
        // Five in post, six planned (five and a fifth, up), one open.
        QCOMPARE(kartAciklamasi(tab, egitim),
                 QStringLiteral("1 açık pozisyon. Mevcut: 5 • Planlanan: 6 • Açık: 1. Doluluk: 83%"));
        QCOMPARE(kartAciklamasi(tab, idari), QStringLiteral("Mevcut: 0 • Planlanan: 0 • Açık: 0. Doluluk: 100%"));
    }

    void failedStaffingReadOffersRetry()
    {
        okuma(QStringLiteral("kadro_durumu"), R::fail(QStringLiteral("Sunucu hatası"), 500));
        QWidget *tab = kadro();
        QVERIFY(tab);
        QTRY_VERIFY(showsText(tab, QStringLiteral("Kadro verisi yüklenemedi")));
        QVERIFY(kartBasliklari(tab).isEmpty());
        okuma(QStringLiteral("kadro_durumu"),
              R::ok(json::object{{"departman_dagilim", json::array{json::object{{"departman", "egitim"}, {"adet", 2}}}}}));
        QVERIFY(click(tab, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(kartBasliklari(tab), QStringList{PersonelLabel::dep(QStringLiteral("egitim"))});
    }
};

QTEST_MAIN(tst_KresIkAnalitik)
#include "tst_kres_ik_analitik.moc"
