// The painted record cards filled with a large nursery's rows: a first fill shows its first
// slice at once and the rest follows a slice a turn, every row once and in order; a later
// showing drops the slices of the earlier one; a list already showing rows moves in place; what
// many cards show alike is kept once.
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "support/page_fixture.h"

#include <QScrollArea>
#include <QTest>

using namespace PageFixture;

namespace {

KartListe::Satir kart(qint64 id, const QString &ek = {})
{
    KartListe::Satir s;
    s.id = id;
    s.baslik = QStringLiteral("Kayıt %1%2").arg(id).arg(ek);
    s.altlar << QStringLiteral("Aidat");
    return s;
}

// The rows' ids, in the list's order.
QList<qint64> idler(const KartListesi &l)
{
    QList<qint64> out;
    for (int i = 0; i < l.count(); ++i) out << l.row(i).id;
    return out;
}

// The list as a page holds it: as tall as its rows, inside a scroll area of a window's size.
struct Sayfa {
    QScrollArea alan;
    KartListesi *liste = new KartListesi({});
    Sayfa()
    {
        alan.setWidgetResizable(true);
        alan.setWidget(liste);
        alan.resize(600, 800);
        alan.show();
    }
};

QList<qint64> sirali(qint64 from, qint64 n)
{
    QList<qint64> out;
    for (qint64 i = 0; i < n; ++i) out << from + i;
    return out;
}

} // namespace

class tst_KartListesi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initSession(); }

    // However many rows come, each shows once, in order.
    void firstFillComesInSlices_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("one slice") << int(KartListesi::dilim);
        QTest::newRow("one row past it") << int(KartListesi::dilim + 1);
        QTest::newRow("several slices, the last short") << int(KartListesi::dilim + 2 * KartListesi::dilim + 7);
    }
    void firstFillComesInSlices()
    {
        QFETCH(int, n);
        Sayfa sayfa;
        KartListesi &l = *sayfa.liste;
        int made = 0;
        l.goster(n, [&made](qsizetype i) {
            ++made;
            return kart(i + 1);
        });
        // The first slice is on the list before the window gets its next turn.
        QCOMPARE(l.count(), std::min<int>(n, int(KartListesi::dilim)));
        QTRY_COMPARE(l.count(), n);
        QCOMPARE(idler(l), sirali(1, n));
        QCOMPARE(made, n);
        QTest::qWait(50);
        QCOMPARE(l.count(), n);
    }

    // A showing that comes while slices are left replaces them: nothing of the earlier rows is
    // appended after it, whether it shows rows at once or in slices of its own.
    void laterShowingDropsEarlierSlices_data()
    {
        QTest::addColumn<bool>("dilimle");
        QTest::newRow("rows at once") << false;
        QTest::newRow("rows in slices") << true;
    }
    void laterShowingDropsEarlierSlices()
    {
        QFETCH(bool, dilimle);
        Sayfa sayfa;
        KartListesi &l = *sayfa.liste;
        l.goster(KartListesi::dilim + 3 * KartListesi::dilim, [](qsizetype i) { return kart(i + 1); });
        QVERIFY(l.count() < KartListesi::dilim + 3 * KartListesi::dilim);
        const QList<KartListe::Satir> arama{kart(5, QStringLiteral(" (arama)")), kart(9000, QStringLiteral(" (arama)"))};
        if (dilimle)
            l.goster(arama.size(), [arama](qsizetype i) { return arama[i]; });
        else
            l.goster(arama);
        QTest::qWait(200);
        QCOMPARE(idler(l), (QList<qint64>{5, 9000}));
        QCOMPARE(l.row(0).baslik, QStringLiteral("Kayıt 5 (arama)"));
    }

    // A list already showing rows takes a new answer in place: the rows it shows change at once
    // and keep the keyboard's row; a row beyond them comes with the next part.
    void filledListMovesInPlace()
    {
        Sayfa sayfa;
        KartListesi &l = *sayfa.liste;
        const int n = int(KartListesi::dilim + KartListesi::dilim);
        l.goster(n, [](qsizetype i) { return kart(i + 1); });
        QTRY_COMPARE(l.count(), n);
        l.setCurrentRow(1500);
        l.goster(n + 1, [](qsizetype i) { return kart(i + 1, i == 10 ? QStringLiteral(" değişti") : QString()); });
        QCOMPARE(l.row(10).baslik, QStringLiteral("Kayıt 11 değişti"));
        QCOMPARE(l.currentRow(), 1500);
        QTRY_COMPARE(l.count(), n + 1);
        QCOMPARE(l.currentRow(), 1500);
    }

    // What cards show alike is kept once: an equal text, list, badge set or box comes back as the
    // one kept first (the same storage), one that differs in anything comes back as itself.
    void ortakKeepsOnlyEqualsTogether()
    {
        using namespace KartListe;
        const Ortak o;
        const QString vade = QStringLiteral("Vade: 5 Eylül 2025");
        QCOMPARE(o.metin(vade).constData(), o.metin(QString(vade).append(QString())).constData());
        const QString baska = o.metin(QStringLiteral("Vade: 5 Ekim 2025"));
        QCOMPARE(baska, QStringLiteral("Vade: 5 Ekim 2025"));

        const QStringList satirlar{vade, QStringLiteral("Aylık aidat")};
        QCOMPARE(o.metinler(satirlar).constData(), o.metinler(QStringList{vade, QStringLiteral("Aylık aidat")}).constData());
        QCOMPARE(o.metinler({vade}), QStringList{vade});

        // Badges alike in text but not in tone, or in their own colour, stay apart.
        const QList<Rozet> odendi{{QStringLiteral("Ödendi"), {Ton::basari}}};
        QCOMPARE(o.rozetler(odendi).constData(), o.rozetler({{QStringLiteral("Ödendi"), {Ton::basari}}}).constData());
        const QList<Rozet> uyari{{QStringLiteral("Ödendi"), {Ton::uyari}}};
        QCOMPARE(o.rozetler(uyari), uyari);
        const QList<Rozet> kirmizi{{QStringLiteral("Bölüm"), {Ton::ozel, QColor(Qt::red)}}};
        const QList<Rozet> mavi{{QStringLiteral("Bölüm"), {Ton::ozel, QColor(Qt::blue)}}};
        QCOMPARE(o.rozetler(kirmizi), kirmizi);
        QCOMPARE(o.rozetler(mavi), mavi);

        const Ek yukle{.dugmeler = {Dugme{QStringLiteral("Dekont Yükle"), {Ton::birincil}}}, .cerceve = false};
        Ek makbuz = yukle;
        makbuz.dugmeler << Dugme{QStringLiteral("Makbuz al"), {Ton::birincil}};
        const EkYeri a = o.ek(yukle);
        QCOMPARE(&*o.ek(yukle), &*a);
        QCOMPARE(*o.ek(makbuz), makbuz);
        QCOMPARE(*a, yukle);
    }
};

QTEST_MAIN(tst_KartListesi)
#include "tst_kart_listesi.moc"
