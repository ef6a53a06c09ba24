// The training and documents controller against the fake backend: the due certificates and
// contracts (expired and expiring today included, other dates and statuses left out), the
// warnings they give, every list asked again when only the catalogue is fresh, and the actions.
#include "ik_sayfa.h"

#include "app/modules/kres/controllers/ik/kurum_personel_egitim_controller.h"
#include "app/modules/kres/views/ik/sigorta_tab.h"
#include "app/routes/kres/kres_routes.h"

#include <QCoroTask>
#include <QTest>

using namespace PageFixture;
namespace json = boost::json;

// Checks the rules of the training and documents controller by calling it directly, without
// pressing anything on the screen. A tab is opened all the same, because that registers the
// controllers c() looks up. Each test sets the list answers, runs modulAc for the first loads, and
// then asks the controller for its due entries, or runs a coroutine to its end and counts the
// requests. The dates are made relative to today, so the limits hold on whatever day the test
// runs.
class tst_KresIkEgitim : public QObject, IkSayfa {
    Q_OBJECT

    static std::shared_ptr<KurumPersonelEgitimController> c() { return Di::findShared<KurumPersonelEgitimController>(); }

    // Registers the module's controllers as the staff page does, opens every list of the
    // controller (as the reports do) and waits for the first loads.
    void modulAc()
    {
        QVERIFY(ac<SigortaTab>(AppRoutes::kresIkSigorta));
        QVERIFY(c());
        c()->ac();
        // Only the contracts are waited for here. A test that looks at another list has to wait
        // for that one itself.
        QTRY_VERIFY(c() && c()->sozlesmeler.hasValue() && !c()->sozlesmeler.isLoading());
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { ikBaslat(); }
    void cleanup() { bitir(); }

    void dueCertificates_data()
    {
        QTest::addColumn<QString>("gecerlilik");
        QTest::addColumn<bool>("vadeli");
        QTest::newRow("expired yesterday") << bugun(-1) << true;
        QTest::newRow("expires today") << bugun() << true;
        QTest::newRow("tomorrow") << bugun(1) << true;
        // The limit is inclusive: the 30th day from today is still due and the 31st is not. There
        // is no lower limit, so a certificate that has already expired stays in.
        QTest::newRow("30th day") << bugun(30) << true;
        QTest::newRow("31st day") << bugun(31) << false;
        // Three days ahead would be due, but a date in this form is not read as one, and the entry
        // is left out just like one without a date.
        QTest::newRow("day first with dots") << QDate::currentDate().addDays(3).toString(QStringLiteral("dd.MM.yyyy")) << false;
        QTest::newRow("missing") << QString() << false;
    }
    void dueCertificates()
    {
        QFETCH(QString, gecerlilik);
        QFETCH(bool, vadeli);
        json::object s{{"id", 1}, {"ad", "İlk Yardım"}};
        // A null string leaves the key out of the record altogether, which is how the "missing"
        // row reaches the controller.
        if (!gecerlilik.isNull()) s["gecerlilik_tarihi"] = gecerlilik.toStdString();
        liste(QStringLiteral("sertifika_liste"), {s});
        modulAc();
        QTRY_VERIFY(c()->sertifikalar.hasValue() && !c()->sertifikalar.value().isEmpty());
        QCOMPARE(c()->suresiDolanSertifikalar().size(), vadeli ? 1 : 0);
        bool uyari = false;
        // Type, action number and text must all belong to the same warning. The comparison after
        // the loop also demands that no such warning exists when nothing is due.
        for (const IkUyari &u : Di::find<PersonelModuleController>().uyarilar())
            uyari = uyari || (u.tip == QStringLiteral("sertifika") && u.aksiyon == 11
                              && u.mesaj == QStringLiteral("1 sertifikanın geçerlilik süresi 30 gün içinde bitiyor"));
        QCOMPARE(uyari, vadeli);
    }

    void dueContracts_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("bitis");
        QTest::addColumn<bool>("vadeli");
        // Contracts have a longer window than certificates: 59 days ahead is due and 61 is not.
        // One that ended three days ago but still runs by its status counts too.
        QTest::newRow("running, 59 days") << "aktif" << bugun(59) << true;
        QTest::newRow("running, ended") << "aktif" << bugun(-3) << true;
        QTest::newRow("running, 61 days") << "aktif" << bugun(61) << false;
        // Ten days ahead is well within the window, so in this row and the next it is the status
        // alone that keeps the contract out.
        QTest::newRow("terminated") << "feshedildi" << bugun(10) << false;
        QTest::newRow("passive") << "pasif" << bugun(10) << false;
        QTest::newRow("no end") << "aktif" << QString() << false;
    }
    void dueContracts()
    {
        QFETCH(QString, durum);
        QFETCH(QString, bitis);
        QFETCH(bool, vadeli);
        json::object s{{"id", 1}, {"durum", durum.toStdString()}};
        if (!bitis.isNull()) s["bitis_tarihi"] = bitis.toStdString();
        liste(QStringLiteral("sozlesme_liste"), {s});
        modulAc();
        QTRY_VERIFY(!c()->sozlesmeler.value().isEmpty());
        QCOMPARE(c()->suresiYaklasanSozlesmeler().size(), vadeli ? 1 : 0);
    }

    void aFreshCatalogueDoesNotKeepTheOtherListsStale()
    {
        liste(QStringLiteral("egitim_katalog"), {json::object{{"id", 1}, {"ad", "İlk Yardım"}}});
        // The certificates fail on the first load while the catalogue succeeds, so one list is
        // fresh and the other still has to be fetched.
        okuma(QStringLiteral("sertifika_liste"), R::fail(QStringLiteral("Sunucu hatası"), 500));
        modulAc();
        QTRY_VERIFY(!c()->sertifikalar.isLoading());
        QCOMPARE(okumalar(QStringLiteral("egitim_katalog")).size(), 1);
        QCOMPARE(okumalar(QStringLiteral("sertifika_liste")).size(), 1);
        liste(QStringLiteral("sertifika_liste"), {json::object{{"id", 2}, {"ad", "Hijyen"}, {"gecerlilik_tarihi", bugun(5).toStdString()}}});
        // False asks for a load that leaves fresh lists alone. waitFor runs the event loop until
        // the coroutine has finished, so the counts below need no further waiting.
        QCoro::waitFor(c()->load(false));
        // The catalogue is fresh and stays; the certificates that failed are asked again.
        QCOMPARE(okumalar(QStringLiteral("egitim_katalog")).size(), 1);
        QCOMPARE(okumalar(QStringLiteral("sertifika_liste")).size(), 2);
        QCOMPARE(c()->suresiDolanSertifikalar().size(), 1);
    }

    void actionsSendTheirFields_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<qint64>("deger");
        // The values are wrapped in qint64 because Qt Test wants the type of the data to match
        // that of the column; a plain int would not.
        QTest::newRow("assign") << "atama_ekle" << "egitim_id" << qint64(4);
        QTest::newRow("complete") << "atama_tamamla" << "id" << qint64(9);
        QTest::newRow("terminate") << "sozlesme_feshet" << "id" << qint64(3);
        QTest::newRow("delete training") << "egitim_sil" << "id" << qint64(2);
        QTest::newRow("delete certificate") << "sertifika_sil" << "id" << qint64(6);
    }
    void actionsSendTheirFields()
    {
        QFETCH(QString, action);
        QFETCH(QString, alan);
        QFETCH(qint64, deger);
        modulAc();
        const int once = okumalar(QStringLiteral("sozlesme_liste")).size();
        // The last branch takes any action not named above it, so a new data row also needs a
        // branch of its own here, or it would delete a certificate.
        QCoro::Task<bool> t = action == QStringLiteral("atama_ekle")        ? c()->ata(7, deger)
                              : action == QStringLiteral("atama_tamamla")   ? c()->atamaTamamla(deger)
                              : action == QStringLiteral("sozlesme_feshet") ? c()->sozlesmeFeshet(deger)
                              : action == QStringLiteral("egitim_sil")      ? c()->egitimSil(deger)
                                                                            : c()->sertifikaSil(deger);
        QVERIFY(QCoro::waitFor(std::move(t)));
        QCOMPARE(yazmalar(action).size(), 1);
        QCOMPARE(yazmalar(action).first().at(alan.toStdString()).as_int64(), deger);
        // Every list is asked again after a change.
        QCOMPARE(okumalar(QStringLiteral("sozlesme_liste")).size(), once + 1);
    }
};

QTEST_MAIN(tst_KresIkEgitim)
#include "tst_kres_ik_egitim.moc"
