// The candidate funnel: candidates, their states and the funnel figures.
#include "api_table.h"

#include "app/services/api_services/kres_aday_api_service.h"

using namespace ApiTable;

namespace {

// Writes the list as one comparable line: twelve fields split by bars, candidates split by "; ".
// Optional texts go through yaz, so an absent one prints "-", while parent name, phone and state
// print as they are and leave nothing between the bars when empty. That keeps "absent" and "empty"
// apart in the expected text.
QString adaylarYaz(const QList<Aday> &liste)
{
    QStringList out;
    // Each arg call fills the lowest markers still open, so the calls must stay in field order.
    // The numbers id and oncelik need calls of their own because the overload with several
    // arguments takes strings.
    for (const auto &a : liste)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12")
                   .arg(a.id())
                   .arg(a.veliAd(), a.telefon(), yaz(a.email()), yaz(a.cocukAd()), yaz(a.kaynak()), a.durum())
                   .arg(a.oncelik())
                   .arg(yaz(a.izlemTarihi()), yaz(a.redNedeni()), yaz(a.notMetni()), debugText(a.durumEnum()));
    return out.join(QStringLiteral("; "));
}

// Prints "yok" for no funnel at all, so a failed call can be told from an empty funnel, which
// prints "{}" with zeros.
QString huniYaz(const std::optional<AdayHuni> &h)
{
    if (!h)
        return QStringLiteral("yok");
    QStringList d;
    // The expected text depends on the container's own order: the funnel row sends yeni, arandi,
    // kayip and expects arandi, kayip, yeni.
    for (auto it = h->durumlar().cbegin(); it != h->durumlar().cend(); ++it)
        d << it.key() + QLatin1Char('=') + QString::number(it.value());
    // The sums toplam, aktif, kazanim and kayip are not printed, so a row can notice them just
    // through a refusal by the record.
    return QStringLiteral("{%1} bekleme=%2 oran=%3 yeni=%4 kayit=%5 takip=%6")
        .arg(d.join(QLatin1Char(',')))
        .arg(h->bekleme())
        .arg(yaz(h->donusumOrani()))
        .arg(h->buAyYeni())
        .arg(h->buAyKayit())
        .arg(h->takipGereken());
}

} // namespace

// Qt Test runs each _data slot before its namesake and then the namesake once per row. The first
// pair checks what is sent, the second what is read from the answer; the third works on state
// codes without the backend.
class tst_AdayApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once ahead of the tables, so the shared fake has been requested before a service makes
    // its first call.
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
    void donusumler_data();
    void donusumler() { donusumCheck(); }
    void durumlar_data();
    void durumlar();
};

// The typed calls are wrapped so that the request table can look at what they sent.
void tst_AdayApi::istekler_data()
{
    // The columns must exist before the first row, and each row must stream one value per column
    // in the same order.
    columns();
    // The empty expected query is strict: sending "durum=&q=" for the unset filters would fail the
    // row.
    row("list without filter or search: no query at all", [] { return ApiTable::yanitla(KresAdayApiService::list()); }, "GET",
        "kres/aday/list.php");
    row("list state and search",
        [] { return ApiTable::yanitla(KresAdayApiService::list(QStringLiteral("teklif"), QStringLiteral("Ay"))); }, "GET",
        "kres/aday/list.php", "durum=teklif&q=Ay");
    row("huni", [] { return ApiTable::yanitla(KresAdayApiService::huni()); }, "GET", "kres/aday/huni.php");
    // Both sides are parsed and written again, so spacing is free, but key order, the empty
    // strings and the boolean must match. An empty text left out of the body would fail here.
    row("kaydet new candidate: the map unchanged, no id",
        [] {
            return ApiTable::yanitla(KresAdayApiService::kaydet(obj(
                R"({"veli_ad":"Ayşe","telefon":"555","email":"","cocuk_ad":"Ada","kaynak":"","durum":"yeni","oncelik":true,"izlem_tarihi":"","red_nedeni":"","not_metni":""})")));
        },
        "POST", "kres/aday/kaydet", "",
        R"({"veli_ad":"Ayşe","telefon":"555","email":"","cocuk_ad":"Ada","kaynak":"","durum":"yeni","oncelik":true,"izlem_tarihi":"","red_nedeni":"","not_metni":""})");
    // A partial map has to stay partial: filling in defaults for the other fields would change the
    // body and fail.
    row("kaydet quick state change", [] { return ApiTable::yanitla(KresAdayApiService::kaydet(obj(R"({"id":4,"durum":"arandi"})"))); },
        "POST", "kres/aday/kaydet", "", R"({"id":4,"durum":"arandi"})");
    row("sil", [] { return ApiTable::yanitla(KresAdayApiService::sil(4)); }, "POST", "kres/aday/sil", "", R"({"id":4})");
}

void tst_AdayApi::donusumler_data()
{
    donusumColumns();
    // Captures nothing, so TableCall keeps it as a plain function pointer and several rows can
    // share it. A ModelHatasi thrown while awaiting passes through this coroutine to the catch in
    // donusumCheck.
    const Donusum liste = []() -> QCoro::Task<QString> { co_return adaylarYaz(co_await KresAdayApiService::list()); };
    // Four elements give three candidates, because the bare text "x" is skipped. Id 2.7 is cut to
    // 2, a missing id reads 0 and a missing state reads yeni. The unknown state "iptal" stays as
    // text while its enum falls back to yeni.
    donusum("candidates: defaults, empty texts read as none", liste, "kres/aday/list.php",
            veri(R"({"kayitlar":[{"id":1,"veli_ad":"Ayşe","telefon":"555","email":"","cocuk_ad":"Ada","oncelik":1,"cocuk_dogum":"2021-01-01"},
                    "x",{"id":2.7,"durum":"tur_randevu","kaynak":"instagram","izlem_tarihi":"2025-03-10","red_nedeni":null,"not_metni":"ara"},
                    {"durum":"iptal"}]})"),
            "1|Ayşe|555|-|Ada|-|yeni|1|-|-|-|AdayDurum.yeni; 2|||-|-|instagram|tur_randevu|0|2025-03-10|-|ara|AdayDurum.turRandevu; "
            "0|||-|-|-|iptal|0|-|-|-|AdayDurum.yeni");
    donusum("candidates: list not an array", liste, "kres/aday/list.php", veri(R"({"kayitlar":{"id":1}})"), "");
    // A failed call prints the same empty text as a malformed list, so callers of list() cannot
    // tell the two apart from the result.
    donusum("candidates: failure", liste, "kres/aday/list.php", FakeBackend::Reply::fail(QStringLiteral("Hata")), "");
    // Priority has to be a number: 1 is accepted in the first row, true is refused, and the whole
    // list fails with it.
    donusum("candidates: priority of the wrong kind fails", liste, "kres/aday/list.php",
            veri(R"({"kayitlar":[{"id":1,"oncelik":true}]})"), "ModelHatasi:oncelik");
    // An id may arrive as digits in a text, unlike the funnel counts below; the next row shows
    // that text without a number is refused.
    donusum("candidates: id sent as text", liste, "kres/aday/list.php", veri(R"({"kayitlar":[{"id":"1"}]})"),
            "1|||-|-|-|yeni|0|-|-|-|AdayDurum.yeni");
    donusum("candidates: id of the wrong kind fails", liste, "kres/aday/list.php", veri(R"({"kayitlar":[{"id":"bir"}]})"),
            "ModelHatasi:id");

    const Donusum huni = []() -> QCoro::Task<QString> { co_return huniYaz(co_await KresAdayApiService::huni()); };
    // Counts are cut to whole numbers, 2.9 to 2, and null counts as 0. The printed kayip=0 comes
    // from inside durumlar, not from the outer kayip of 1.
    donusum("funnel", huni, "kres/aday/huni.php",
            veri(R"({"durumlar":{"yeni":4,"arandi":2.9,"kayip":null},"toplam":10,"aktif":6,"kazanim":3,"kayip":1,"bekleme":2,
                    "donusum_orani":33.3,"bu_ay_yeni":4,"bu_ay_kayit":1,"takip_gereken":3})"),
            "{arandi=2,kayip=0,yeni=4} bekleme=2 oran=33.3 yeni=4 kayit=1 takip=3");
    // An array in place of the state object is read as no states. Missing figures become 0, but
    // the missing rate stays absent and prints "-".
    donusum("funnel: states as an array, no conversion rate", huni, "kres/aday/huni.php", veri(R"({"durumlar":[1,2]})"),
            "{} bekleme=0 oran=- yeni=0 kayit=0 takip=0");
    // The error names the outer key durumlar, not the state yeni whose value was wrong.
    donusum("funnel: a state count of the wrong kind fails", huni, "kres/aday/huni.php", veri(R"({"durumlar":{"yeni":"4"}})"),
            "ModelHatasi:durumlar");
    // huniYaz does not print kazanim, yet the record still checks its kind, so the refusal is the
    // visible effect.
    donusum("funnel: a kept-out count of the wrong kind fails", huni, "kres/aday/huni.php", veri(R"({"kazanim":"3"})"),
            "ModelHatasi:kazanim");
    donusum("funnel: failure", huni, "kres/aday/huni.php", FakeBackend::Reply::fail(QStringLiteral("x")), "yok");

    // An empty object is enough here, since donusumCheck compares the result and the number of
    // requests but not the body.
    const Donusum kaydet = []() -> QCoro::Task<QString> {
        co_return yaz(co_await KresAdayApiService::kaydet(boost::json::object()));
    };
    donusum("kaydet success", kaydet, "kres/aday/kaydet", FakeBackend::Reply::ok(), "1");
    donusum("kaydet failure with a message is false", kaydet, "kres/aday/kaydet",
            FakeBackend::Reply::fail(QStringLiteral("Telefon kayıtlı")), "0");
    const Donusum sil = []() -> QCoro::Task<QString> { co_return yaz(co_await KresAdayApiService::sil(3)); };
    donusum("sil failure", sil, "kres/aday/sil", FakeBackend::Reply::fail(QStringLiteral("x"), 500), "0");
}

void tst_AdayApi::durumlar_data()
{
    // Columns are the code, the enum member as debugText writes it, and the label shown for it.
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("uye");
    QTest::addColumn<QString>("etiket");
    QTest::newRow("tur_randevu") << "tur_randevu" << "AdayDurum.turRandevu" << "Tur Randevusu";
    QTest::newRow("bekleme") << "bekleme" << "AdayDurum.bekleme" << "Bekleme Listesi";
    QTest::newRow("kayit") << "kayit" << "AdayDurum.kayit" << "Kayıt Oldu";
    QTest::newRow("kayip") << "kayip" << "AdayDurum.kayip" << "Kayıp";
    // Codes are matched with their case, so capitals count as unknown and fall back to yeni, as do
    // the empty and unlisted codes.
    QTest::newRow("capitals") << "TUR_RANDEVU" << "AdayDurum.yeni" << "Yeni";
    QTest::newRow("empty") << "" << "AdayDurum.yeni" << "Yeni";
    QTest::newRow("unknown") << "iptal" << "AdayDurum.yeni" << "Yeni";
}

void tst_AdayApi::durumlar()
{
    QFETCH(QString, kod);
    QFETCH(QString, uye);
    QFETCH(QString, etiket);
    const AdayDurum d = adayDurumFromKod(kod);
    QCOMPARE(debugText(d), uye);
    // The leading :: is needed because QFETCH has declared a local etiket that hides the function;
    // kod in the loop below has the same clash.
    QCOMPARE(::etiket(d), etiket);
    // Every member's code reads back as that member.
    for (AdayDurum m : adayDurumlari)
        QCOMPARE(adayDurumFromKod(::kod(m)), m);
}

// The moc include has to stay after the class, since Q_OBJECT is used in a source file and its
// generated code needs the full definition.
QTEST_MAIN(tst_AdayApi)
#include "tst_aday_api.moc"
