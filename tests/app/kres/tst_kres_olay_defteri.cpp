// The management's incident log against the fake backend: who counts as awaiting the parent,
// the header's figures under both filters, the severity and time line, and failed loads.
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/modules/kres/controllers/kres_olay_defteri_controller.h"
#include "app/modules/kres/views/yonetim/kres_olay_defteri_view.h"
#include "app/routes/kres/kres_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kListe = QStringLiteral("olay/kres_liste");

// The optional separates two answers that look alike: nullopt leaves the acknowledgement key out,
// while an optional holding a JSON null sends the key with null. A null saat drops the time in the
// same way.
json::object olay(const char *ad, std::optional<json::value> onay, const char *siddet = "dusuk", const char *saat = "10:45")
{
    json::object o{{"cocuk_adi", ad}, {"baslik", "Bahçede düştü"}, {"tip", "kaza"}, {"siddet", siddet}, {"tarih", "2026-12-16"}};
    if (saat) o["saat"] = saat;
    if (onay) o["veli_onay_tarihi"] = *onay;
    return o;
}
} // namespace

// QObject has to be the first base, as moc requires with multiple inheritance. The second base has
// no access keyword and is therefore private; it supplies the page and card helpers used below.
class tst_KresOlayDefteri : public QObject, KayitSayfa {
    Q_OBJECT

    KresOlayDefteriView *open() { return sayfaAc<KresOlayDefteriView>(AppRoutes::kresOlayDefteri); }

    static bool card(QWidget *page, const QString &ad) { return kartSirasi(page, ad) >= 0; }
    // Gives the text of the card's first badge. An absent card or a card without badges gives an
    // empty string, so a comparison fails cleanly without an index running out of range.
    static QString badgeOf(QWidget *page, const QString &ad)
    {
        const int r = kartSirasi(page, ad);
        return r < 0 ? QString() : kartListesi(page)->row(r).rozetler.value(0).metin;
    }
    // The card's lines under the child's name.
    static QString linesOf(QWidget *page, const QString &ad)
    {
        const int r = kartSirasi(page, ad);
        // The extra line break closes the last line too. A test can then search for "2026-12-16"
        // followed by a break and be sure that nothing, such as a time, stands after the date.
        return r < 0 ? QString() : kartListesi(page)->row(r).altlar.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // Only a readable date counts as the parent's acknowledgement.
    void acknowledgement_data()
    {
        // The value is kept as raw JSON so that the table can hold null, an empty text and a
        // missing key as three different cases.
        QTest::addColumn<QByteArray>("onayJson");   // as the backend sends it; empty: no key
        QTest::addColumn<QString>("badge");
        QTest::newRow("no key") << QByteArray() << "Onay bekliyor";
        QTest::newRow("null") << QByteArray("null") << "Onay bekliyor";
        QTest::newRow("empty text") << QByteArray("\"\"") << "Onay bekliyor";
        QTest::newRow("zero date") << QByteArray("\"0000-00-00 00:00:00\"") << "Onay bekliyor";
        QTest::newRow("a date") << QByteArray("\"2026-12-16 19:30:00\"") << "Veli gördü";
    }
    void acknowledgement()
    {
        QFETCH(QByteArray, onayJson);
        QFETCH(QString, badge);
        // Parsing "null" yields a JSON null inside a filled optional, so the key is sent; only the
        // empty column leads to nullopt and no key.
        const std::optional<json::value> onay =
            onayJson.isEmpty() ? std::nullopt : std::optional<json::value>(json::parse(onayJson.toStdString()));
        // Can Kaya is always acknowledged, here by a date without a time. The total is therefore 2
        // in each row, and the waiting figure is 1 or 0 depending on Ada alone.
        fake().on("GET", kListe, R::ok(json::object{{"kayitlar", json::array{olay("Ada Demir", onay), olay("Can Kaya", json::value("2026-12-01"))}}}));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(card(page, QStringLiteral("Ada Demir")));
        QCOMPARE(badgeOf(page, QStringLiteral("Ada Demir")), badge);
        const int waiting = badge == QLatin1String("Onay bekliyor") ? 1 : 0;
        QTRY_VERIFY(showsText(page, QStringLiteral("2 kayıt · ") + QString::number(waiting) + QStringLiteral(" onay bekliyor")));
    }

    // A card reads the type and severity by their labels, not the backend's codes.
    void typeAndSeverityByTheirLabels_data()
    {
        QTest::addColumn<QString>("siddet");
        QTest::addColumn<QString>("metin");
        QTest::newRow("high") << "yuksek" << "Yüksek";
        QTest::newRow("middle") << "orta" << "Orta";
        QTest::newRow("low") << "dusuk" << "Düşük";
    }
    void typeAndSeverityByTheirLabels()
    {
        QFETCH(QString, siddet);
        QFETCH(QString, metin);
        // The character pointer belongs to a temporary string that lives until the end of this
        // statement. That is enough, because the JSON object copies the text while it is being
        // built.
        json::object o = olay("Ada Demir", std::nullopt, siddet.toStdString().c_str());
        o["tip"] = "hastalik";
        fake().on("GET", kListe, R::ok(json::object{{"kayitlar", json::array{o}}}));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(card(page, QStringLiteral("Ada Demir")));
        const QString kart = linesOf(page, QStringLiteral("Ada Demir"));
        QVERIFY(kart.contains(QStringLiteral("Hastalık belirtisi · ") + metin));
        // The search is case-sensitive, which matters for the middle row: the label "Orta" may
        // appear, the code "orta" may not.
        QVERIFY(!kart.contains(siddet));
    }

    // The filter asks the backend for the waiting ones and the header says so.
    void waitingFilter()
    {
        // Ada and Ela have no acknowledgement, the other three do, which gives 5 records and 2
        // waiting. Ela's severity is a code outside the known ones, and Can has no time; neither
        // may cost the record its card.
        const json::array all{olay("Ada Demir", std::nullopt, "yuksek"), olay("Can Kaya", json::value("2026-12-01"), "orta", nullptr),
                              olay("Ela Su", std::nullopt, "garip"), olay("Mert Koç", json::value("2026-12-02")),
                              olay("Deniz Ak", json::value("2026-12-03"))};
        fake().on("GET", kListe, R::ok(json::object{{"kayitlar", all}}));
        // The filtered address gets its own answer, holding just the two waiting records. If the
        // page filtered by itself and sent no parameter, the check on the last request's query
        // would fail.
        fake().on("GET", kListe + QStringLiteral("?bekleyen=1"),
                  R::ok(json::object{{"kayitlar", json::array{all.at(0), all.at(2)}}}));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("5 kayıt · 2 onay bekliyor")));
        QTRY_VERIFY(card(page, QStringLiteral("Can Kaya")));
        QVERIFY(linesOf(page, QStringLiteral("Can Kaya")).contains(QStringLiteral("2026-12-16\n")));   // no time sent
        QVERIFY(linesOf(page, QStringLiteral("Ada Demir")).contains(QStringLiteral("2026-12-16 10:45\n")));
        QVERIFY(click(page, QStringLiteral("Onay bekleyen")));
        // Under the filter the header drops the total, since the answer no longer contains the
        // acknowledged records to count.
        QTRY_VERIFY(showsText(page, QStringLiteral("Onay bekleyen 2 kayıt")));
        QCOMPARE(requests(kListe).last().queryValue(QStringLiteral("bekleyen")), QStringLiteral("1"));
        QTRY_VERIFY(card(page, QStringLiteral("Ela Su")));
        QVERIFY(!card(page, QStringLiteral("Can Kaya")));
    }

    // A failed first load is an error with a retry; a failed reload keeps the list and says so.
    void failedLoads()
    {
        // The replies are used in order: a failure for the first load, one record for the retry,
        // then failures from there on. Each step below consumes one of them, so an additional load
        // in between would shift the sequence.
        fake().on("GET", kListe, R::fail(QStringLiteral("Sunucu hatası"), 500)).times(1)
            .then(R::ok(json::object{{"kayitlar", json::array{olay("Ada Demir", std::nullopt)}}})).times(1)
            .then(R::fail(QStringLiteral("Bağlantı koptu"), 500));
        auto *page = open();
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Olay defteri yüklenemedi")));
        // A failed load must not look like an empty log, which would tell the management that
        // nothing had happened.
        QVERIFY(!showsText(page, QStringLiteral("Kayıt yok")));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(card(page, QStringLiteral("Ada Demir")));
        // Started through the controller while the list is showing. The backend's message then
        // appears as a toast, and the card from the second answer must survive.
        page->controller().retry();
        QTRY_VERIFY(toastShows(QStringLiteral("Bağlantı koptu")));
        QTRY_VERIFY(card(page, QStringLiteral("Ada Demir")));
    }

    // An answer without a list is an empty log.
    void answerWithoutAList()
    {
        // The key is there but holds text instead of an array. The page must end in the empty
        // phase, neither failing on the wrong type nor showing an error.
        fake().on("GET", kListe, R::ok(json::object{{"kayitlar", "yok"}}));
        auto *page = open();
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu kapsamda olay/kaza kaydı bulunmuyor.")));
    }
};

QTEST_MAIN(tst_KresOlayDefteri)
#include "tst_kres_olay_defteri.moc"
