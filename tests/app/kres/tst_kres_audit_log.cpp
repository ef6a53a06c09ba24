// The audit log page against the fake backend: the filters as they reach the backend, rows as
// the user reads them, more than the first hundred rows announced and fetched on request, a
// failed load shown with a retry, and a filter's answer that arrives after a newer filter.
#include "kayit_sayfa.h"
#include "support/tarih_secimi.h"

#include "app/routes/kres/kres_routes.h"

#include <QAbstractButton>
#include <QDate>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

const QString kList = QStringLiteral("kres/audit_log");

json::object satir(qint64 id, const char *aksiyon = "cocuk.guncelle")
{
    return {{"id", id},           {"aksiyon", aksiyon},          {"olusturma_tarihi", "2026-12-01 09:12:00"},
            {"kullanici_ad", "Selin Yıldırım"}, {"kullanici_rol", "kres"}, {"hedef_tablo", "cocuklar"},
            {"hedef_id", 3},      {"detay", {{"alan", "ilaclar"}, {"eski", 2}}}};
}

json::object sayfa(int from, int count, std::optional<int> toplam)
{
    json::array a;
    for (int i = 0; i < count; ++i) a.push_back(satir(from + i));
    json::object o{{"kayitlar", a}};
    if (toplam) o["toplam"] = *toplam;
    return o;
}

} // namespace

class tst_KresAuditLog : public QObject, KayitSayfa {
    Q_OBJECT

    QWidget *open() { return sayfaAc<QWidget>(AppRoutes::kresAuditLog); }
    // What a screen reader reads for each row shown: its name (the action).
    static QStringList satirlar(QWidget *page)
    {
        QStringList out;
        if (KartListesi *l = kartListesi(page))
            for (int i = 0; i < l->count(); ++i) out << l->model()->index(i, 0).data(Qt::AccessibleTextRole).toString();
        return out;
    }
    static QString aciklama(QWidget *page, int row)
    {
        KartListesi *l = kartListesi(page);
        return l ? l->model()->index(row, 0).data(Qt::AccessibleDescriptionRole).toString() : QString();
    }
    void aksiyonGir(QWidget *page, const QString &text, const QString &buton)
    {
        QVERIFY(click(page, QStringLiteral("Aksiyon filtresi")));
        QTRY_VERIFY(modal("aksiyonDialog"));
        QVERIFY(typeText(modal("aksiyonDialog"), QStringLiteral("Aksiyon"), text));
        QVERIFY(click(modal("aksiyonDialog"), buton));
        QTRY_VERIFY(!modal("aksiyonDialog"));
    }
    void tarihSecBugun(QWidget *page, const QString &dugme)
    {
        QVERIFY(click(page, dugme));
        TarihSecimi::sec(page->window(), QDate::currentDate());
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // With more rows than fetched the page says so and fetches the next hundred on request;
    // without a total a full page offers more, and an empty further page ends it.
    void morePagesOnRequest_data()
    {
        QTest::addColumn<int>("toplamSayi");   // -1: the answer gives no total
        QTest::addColumn<int>("ikinci");
        QTest::newRow("total") << 130 << 30;
        QTest::newRow("no total") << -1 << 0;
    }
    void morePagesOnRequest()
    {
        QFETCH(int, toplamSayi);
        QFETCH(int, ikinci);
        const std::optional<int> toplam = toplamSayi < 0 ? std::nullopt : std::optional<int>(toplamSayi);
        fake().on("GET", kList, [toplam, ikinci](const FakeBackend::Request &r) {
            if (r.queryValue(QStringLiteral("offset")) == QLatin1String("100")) return R::ok(sayfa(101, ikinci, toplam));
            return R::ok(sayfa(1, 100, toplam));
        });
        QWidget *page = open();
        QVERIFY(page);
        QTRY_COMPARE(satirlar(page).size(), 100);
        KartListesi *list = kartListesi(page);
        QVERIFY(showsText(page, QStringLiteral("İlk 100 kayıt gösteriliyor; daha fazla kayıt var.")));
        QCOMPARE(requests(kList).first().queryValue(QStringLiteral("limit")), QStringLiteral("100"));
        QCOMPARE(requests(kList).first().queryValue(QStringLiteral("offset")), QStringLiteral("0"));
        // A press that lands while the list is being redrawn is lost; the user presses again.
        QTRY_VERIFY(requests(kList).size() == 2 || (click(page, QStringLiteral("Daha fazla yükle")), false));
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("offset")), QStringLiteral("100"));
        QTRY_COMPARE(satirlar(page).size(), 100 + ikinci);
        // The next page's rows join the same list.
        QCOMPARE(kartListesi(page), list);
        QTRY_VERIFY(!showsText(page, QStringLiteral("daha fazla kayıt var")));
        QVERIFY(!byName(page, QStringLiteral("Daha fazla yükle")));
    }

    void fewRowsOfferNoMore()
    {
        fake().on("GET", kList, R::ok(sayfa(1, 3, 3)));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_COMPARE(satirlar(page).size(), 3);
        QVERIFY(!byName(page, QStringLiteral("Daha fazla yükle")));
        QVERIFY(!showsText(page, QStringLiteral("daha fazla kayıt var")));
    }

    // Only the filters that are set are sent; a blank action removes the action filter;
    // "Temizle" clears them all.
    void filtersReachTheBackend()
    {
        fake().on("GET", kList, R::ok(sayfa(1, 2, 2)));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_COMPARE(satirlar(page).size(), 2);
        QVERIFY(!byName(page, QStringLiteral("Temizle")));
        const QString bugun = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

        tarihSecBugun(page, QStringLiteral("Başl."));
        QTRY_COMPARE(requests(kList).size(), 2);
        FakeBackend::Request r = requests(kList).last();
        QCOMPARE(r.queryValue(QStringLiteral("tarih_baslangic")), bugun);
        QVERIFY(!r.hasQuery(QStringLiteral("tarih_bitis")) && !r.hasQuery(QStringLiteral("aksiyon")));
        QTRY_VERIFY(byName(page, bugun));

        aksiyonGir(page, QStringLiteral("  odeme. "), QStringLiteral("Uygula"));
        QTRY_COMPARE(requests(kList).size(), 3);
        r = requests(kList).last();
        QCOMPARE(r.queryValue(QStringLiteral("aksiyon")), QStringLiteral("odeme."));
        QCOMPARE(r.queryValue(QStringLiteral("tarih_baslangic")), bugun);

        aksiyonGir(page, QStringLiteral("   "), QStringLiteral("Uygula"));
        QTRY_COMPARE(requests(kList).size(), 4);
        QVERIFY(!requests(kList).last().hasQuery(QStringLiteral("aksiyon")));

        tarihSecBugun(page, QStringLiteral("Bitiş"));
        QTRY_COMPARE(requests(kList).size(), 5);
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("tarih_bitis")), bugun);

        QTRY_VERIFY(byName(page, QStringLiteral("Temizle")));
        QVERIFY(click(page, QStringLiteral("Temizle")));
        QTRY_COMPARE(requests(kList).size(), 6);
        r = requests(kList).last();
        QVERIFY(!r.hasQuery(QStringLiteral("tarih_baslangic")) && !r.hasQuery(QStringLiteral("tarih_bitis")));
        QTRY_VERIFY(byName(page, QStringLiteral("Başl.")) && byName(page, QStringLiteral("Bitiş")));
    }

    // Who did it, on which record; an absent name reads "—"; details one line per entry,
    // none for an empty or malformed one.
    void rowsAsRead_data()
    {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<QString>("kim");
        QTest::addColumn<bool>("detay");
        QTest::newRow("full") << "" << "Selin Yıldırım · kres → cocuklar#3" << true;
        QTest::newRow("no target") << "hedefsiz" << "Selin Yıldırım · kres" << true;
        QTest::newRow("no name") << "isimsiz" << "— · kres → cocuklar#3" << true;
        QTest::newRow("null name") << "adnull" << "— · kres → cocuklar#3" << true;
        QTest::newRow("empty details") << "bosdetay" << "Selin Yıldırım · kres → cocuklar#3" << false;
        QTest::newRow("text details") << "metindetay" << "Selin Yıldırım · kres → cocuklar#3" << false;
    }
    void rowsAsRead()
    {
        QFETCH(QString, ayar);
        QFETCH(QString, kim);
        QFETCH(bool, detay);
        json::object row = satir(1);
        if (ayar == QLatin1String("hedefsiz")) {
            row.erase("hedef_tablo");
            row["hedef_id"] = nullptr;
        }
        if (ayar == QLatin1String("isimsiz")) row.erase("kullanici_ad");
        if (ayar == QLatin1String("adnull")) row["kullanici_ad"] = nullptr;
        if (ayar == QLatin1String("bosdetay")) row["detay"] = json::object{};
        if (ayar == QLatin1String("metindetay")) row["detay"] = "alan";
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{row, 5}}}));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_COMPARE(satirlar(page).size(), 1);
        QCOMPARE(satirlar(page).first(), QStringLiteral("cocuk.guncelle"));
        const QString d = aciklama(page, 0);
        QVERIFY2(d.startsWith(QStringLiteral("2026-12-01 09:12:00. ") + kim), qPrintable(d));
        QCOMPARE(d.contains(QStringLiteral("alan: ilaclar. eski: 2")), detay);
        QCOMPARE(kartListesi(page)->row(0).ek.has_value(), detay);
    }

    // A failed load is an error with a retry, never "no records".
    void failedLoadIsAnError()
    {
        // Failing until the user asks again (the page may ask more than once on opening).
        auto bozuk = std::make_shared<bool>(true);
        fake().on("GET", kList, [bozuk](const FakeBackend::Request &) {
            return *bozuk ? R::fail(QStringLiteral("Sunucu hatası")) : R::ok(sayfa(1, 2, 2));
        });
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Kayıtlar yüklenemedi")));
        QVERIFY(!showsText(page, QStringLiteral("Kayıt yok")));
        *bozuk = false;
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(satirlar(page).size(), 2);
    }

    void noRowsIsEmpty()
    {
        fake().on("GET", kList, R::ok(sayfa(1, 0, 0)));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Filtreleri değiştirip tekrar deneyin.")));
    }

    // The answer for a filter no longer chosen does not land under the newer one.
    void earlierFilterAnswerDropped()
    {
        fake().on("GET", kList, [](const FakeBackend::Request &r) {
            if (r.queryValue(QStringLiteral("aksiyon")) == QLatin1String("yeni."))
                return R::ok(json::object{{"kayitlar", json::array{satir(2, "yeni.kayit")}}});
            return R::ok(json::object{{"kayitlar", json::array{satir(1, "eski.kayit")}}}).delayed(500);
        });
        QWidget *page = open();
        QVERIFY(page);
        QTRY_COMPARE(requests(kList).size(), 1);
        aksiyonGir(page, QStringLiteral("yeni."), QStringLiteral("Uygula"));
        QTRY_COMPARE(satirlar(page).size(), 1);
        QCOMPARE(satirlar(page).first(), QStringLiteral("yeni.kayit"));
        QTest::qWait(700);
        QCOMPARE(satirlar(page).size(), 1);
        QCOMPARE(satirlar(page).first(), QStringLiteral("yeni.kayit"));
    }
};

QTEST_MAIN(tst_KresAuditLog)
#include "tst_kres_audit_log.moc"
