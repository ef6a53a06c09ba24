// The painted card list with a long list: the first rows at once and the rest a part per turn
// of the event loop (rows made by their place made then), a newer list taking the place of what
// was still to come.
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "support/page_fixture.h"

#include <QTest>

using namespace PageFixture;
using KartListe::Satir;

namespace {

QList<Satir> satirlar(int n, const QString &onek = QStringLiteral("Kayıt"))
{
    QList<Satir> out;
    for (int i = 1; i <= n; ++i) {
        Satir s;
        s.id = i;
        s.baslik = onek + QLatin1Char(' ') + QString::number(i);
        s.altlar << QStringLiteral("Satır");
        out << s;
    }
    return out;
}

QList<qint64> idler(const KartListesi &l)
{
    QList<qint64> out;
    for (int i = 0; i < l.count(); ++i) out << l.row(i).id;
    return out;
}

} // namespace

class tst_KartListesiParcalar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initComponents(); }
    void init() { useTheme(false); }

    void aLongListComesInParts()
    {
        KartListesi l({});
        l.resize(480, 600);
        l.show();
        l.goster(satirlar(4500));
        QCOMPARE(l.count(), 2000);
        QTRY_COMPARE(l.count(), 4500);
        QList<qint64> beklenen;
        for (int i = 1; i <= 4500; ++i) beklenen << i;
        QCOMPARE(idler(l), beklenen);
        // A short list is shown whole at once.
        KartListesi k({});
        k.goster(satirlar(30));
        QCOMPARE(k.count(), 30);
    }

    // Rows made by their place are made when their part comes, each once.
    void rowsMadeByPlaceAreMadeAPartAtATime()
    {
        KartListesi l({});
        l.resize(480, 600);
        l.show();
        const QList<Satir> tum = satirlar(4500);
        int yapilan = 0;
        l.goster(tum.size(), [&tum, &yapilan](qsizetype i) {
            ++yapilan;
            return tum.at(i);
        });
        QCOMPARE(yapilan, 2000);
        QCOMPARE(l.count(), 2000);
        QTRY_COMPARE(l.count(), 4500);
        QCOMPARE(yapilan, 4500);
        QCOMPARE(l.row(4499).baslik, QStringLiteral("Kayıt 4500"));
    }

    // A list that comes while parts are still to come: the rows shown follow it at once, the
    // rest of it comes in parts, and nothing of the older list follows.
    void aNewerListTakesThePlaceOfWhatWasToCome_data()
    {
        QTest::addColumn<int>("yeni");
        QTest::addColumn<int>("hemen");
        QTest::newRow("narrowed") << 3 << 3;
        QTest::newRow("as long, changed") << 4500 << 2000;
        QTest::newRow("longer") << 7000 << 2000;
    }
    void aNewerListTakesThePlaceOfWhatWasToCome()
    {
        QFETCH(int, yeni);
        QFETCH(int, hemen);
        KartListesi l({});
        l.resize(480, 600);
        l.show();
        l.goster(satirlar(4500));
        QCOMPARE(l.count(), 2000);
        l.goster(satirlar(yeni, QStringLiteral("Yeni")));
        QCOMPARE(l.count(), hemen);
        QTRY_COMPARE(l.count(), yeni);
        QTest::qWait(50);
        QCOMPARE(l.count(), yeni);
        for (int i = 0; i < l.count(); ++i) QVERIFY(l.row(i).baslik.startsWith(QStringLiteral("Yeni ")));
    }

    // Rows kept by their place hold their id alone; what the card shows, measures, reads out and
    // hands its actions is made from the record, and a list given again with a changed record
    // shows the change.
    void rowsKeptByPlaceShowWhatRowsKeptWholeShow()
    {
        QList<Satir> tum = satirlar(30);
        for (Satir &s : tum) {
            KartListe::Ek e;
            e.dugmeler << KartListe::Dugme{s.baslik + QStringLiteral(" bağı"), {KartListe::Ton::birincil}};
            e.cerceve = false;
            s.ek = e;
            s.menuAdlari << QStringLiteral("Bağı kaldır: ") + s.baslik;
        }
        // Each pass makes its rows from its own copy, as a page's pass does from its records.
        const auto yapici = [&tum] { return [kopya = tum](qsizetype i) { return kopya.at(i); }; };
        QStringList basilan, menuler;
        KartListesi::Eylemler eylemler;
        eylemler.dugme = [&basilan](const Satir &s, int i) { basilan << s.ek->dugmeler.value(i).metin; };
        eylemler.menu = [&menuler](const Satir &s) {
            menuler << s.menuAdlari;
            return QList<KartListe::Girdi>{};
        };
        KartListesi butun(eylemler), yerinden(eylemler);
        yerinden.setYapim(KartListe::Yapim::boyanirken);
        for (KartListesi *l : {&butun, &yerinden}) {
            l->resize(480, 600);
            l->show();
            l->goster(tum.size(), yapici());
        }
        QVERIFY(QTest::qWaitForWindowExposed(&butun) && QTest::qWaitForWindowExposed(&yerinden));
        QCOMPARE(yerinden.count(), 30);
        for (int i = 0; i < 30; ++i) {
            const Satir &kept = yerinden.row(i);
            QCOMPARE(kept.id, tum[i].id);
            QVERIFY(kept.baslik.isEmpty() && kept.altlar.isEmpty() && !kept.ek && kept.menuAdlari.isEmpty());
            QCOMPARE(yerinden.kart(i), butun.row(i));
            QCOMPARE(yerinden.rowRect(i), butun.rowRect(i));
            for (int role : {int(Qt::AccessibleTextRole), int(Qt::AccessibleDescriptionRole)})
                QCOMPARE(yerinden.model()->index(i, 0).data(role), butun.model()->index(i, 0).data(role));
        }
        QCOMPARE(yerinden.satirOf(QStringLiteral("Kayıt 7")), 6);

        const QRect dugme = yerinden.alan(2, QStringLiteral("Kayıt 3 bağı"));
        QVERIFY(!dugme.isEmpty());
        QTest::mouseClick(yerinden.viewport(), Qt::LeftButton, {}, dugme.center());
        QCOMPARE(basilan, QStringList{QStringLiteral("Kayıt 3 bağı")});
        yerinden.setFocus();
        yerinden.setCurrentRow(4);
        QTest::keyClick(&yerinden, Qt::Key_Menu);
        QCOMPARE(menuler, QStringList{QStringLiteral("Bağı kaldır: Kayıt 5")});

        tum[1].baslik = QStringLiteral("Değişti");
        tum[1].altlar << QStringLiteral("Yeni satır");
        yerinden.goster(tum.size(), yapici());
        QCOMPARE(yerinden.kart(1).baslik, QStringLiteral("Değişti"));
        QCOMPARE(yerinden.satirOf(QStringLiteral("Değişti")), 1);
        QVERIFY(yerinden.model()->index(1, 0).data(Qt::AccessibleDescriptionRole).toString().contains(QStringLiteral("Yeni satır")));
        QTRY_VERIFY(yerinden.rowRect(1).height() > yerinden.rowRect(0).height());
    }
};

QTEST_MAIN(tst_KartListesiParcalar)
#include "tst_kart_listesi_parcalar.moc"
