// The finance ledgers' controllers against the fake backend: totals that count every amount a
// row shows, clipboard cells that a spreadsheet cannot run, answers of a period or filter no
// longer chosen never standing under the new one, a contract id sent as text, and the term
// renewal that neither claims success after a failed status change nor adds a second contract.
#include "support/page_fixture.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_burs_controller.h"
#include "app/modules/kres/controllers/kres_finans_rapor_controller.h"
#include "app/modules/kres/controllers/kres_gelir_controller.h"
#include "app/modules/kres/controllers/kres_gider_controller.h"
#include "app/modules/kres/controllers/kres_harcama_controller.h"
#include "app/modules/kres/controllers/kres_kar_zarar_controller.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_sozlesme_controller.h"
#include "app/services/api_services/api_base.h"
#include "platform/overlay/dialog_host.h"
#include "platform/reactive/di.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QTest>
#include <QUrlQuery>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// Income, expenses, contracts and the report's month summary all go through this one path, so a
// fake answer registered for it has to look at "modul" or "action" when a test needs different
// replies for them.
const QString kFinans = QStringLiteral("kres/kres_finans/kres_finans.php");
const QString kHarcama = QStringLiteral("kres/kres_finans/kres_harcama.php");
const QString kBurs = QStringLiteral("kres/kres_finans/kres_burs.php");
const QString kPlan = QStringLiteral("kres/kres_finans/kres_odeme.php");
const QString kKarZarar = QStringLiteral("kres/kres_finans/kar_zarar.php");

// A parameter of a request, from its query or its JSON body.
QString param(const FakeBackend::Request &r, const char *key)
{
    // The query wins over the body: a key present in both is read from the query, and the JSON
    // body is parsed only when the query lacks it. One reader therefore serves both GET and POST
    // requests.
    if (r.hasQuery(QString::fromLatin1(key))) return r.queryValue(QString::fromLatin1(key));
    const json::object body = r.jsonObject();
    const auto *v = body.if_contains(key);
    // A missing key comes back as a null string, which compares equal to an empty one. Tests in
    // this class cannot tell "not sent" from "sent empty" through this helper.
    if (!v) return QString();
    if (v->is_string()) return QString::fromStdString(std::string(v->get_string()));
    // Boost.JSON writes doubles in exponent form (1500.5 becomes 1.5005E3), so doubles go through
    // QString::number instead and give "1500.5". That keeps six significant digits, which is
    // enough for the amounts used here but would shorten something like 1234567.5.
    if (v->is_double()) return QString::number(v->get_double());
    return QString::fromStdString(json::serialize(*v));
}

// The id and amount are raw JSON values, so a test can send 500 or "500" and check that both are
// read alike. When durum is null the key is left out altogether, which is how a row without a
// status is made.
json::object satir(json::value id, json::value tutar, const char *durum = nullptr)
{
    json::object o{{"id", std::move(id)}, {"baslik", "Kayıt"}, {"tutar", std::move(tutar)}, {"tarih", "2026-12-01"}};
    if (durum) o["durum"] = durum;
    return o;
}

json::object kayitlar(json::array rows) { return json::object{{"kayitlar", std::move(rows)}}; }
} // namespace

// init() and cleanup() run around each data row and not just each test function, so every row
// starts with its own window and sign-in.
class tst_KresFinansKayitlar : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Puts the controller in the container and returns the container's own instance, so the
    // reference stays usable after the calling block ends. Register the fake answers before
    // calling this: the tests go straight from here to waiting for loaded data and never ask for
    // the first load themselves.
    template<class C>
    C &ac()
    {
        Di::put<C>();
        return Di::find<C>();
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
        QVERIFY(signIn(QStringLiteral("kres")));
    }
    // Dialogs are closed while the window still exists, the window goes next, and the pending work
    // is finished last, when there is no page left to react to it.
    void cleanup()
    {
        DialogHost::closeAll();
        m_app.reset();
        finishPending();
    }

    // Amounts sent as numeric text count in the totals as they do in the rows.
    void totalsCountNumericTextAmounts()
    {
        // 1000 and the text "500" make 1500. "abc" cannot be read as a number and must add
        // nothing, without spoiling the sum of the other rows.
        fake().on("GET", kFinans, R::ok(kayitlar({satir(1, 1000), satir(2, "500"), satir(3, "abc")})));
        // Only the paid 1000 and the status-less "500" belong in the total, again 1500. The
        // cancelled 300 and the refused "200" are left out; counting every row would give 2000.
        fake().on("GET", kHarcama, R::ok(kayitlar({satir(1, 1000, "odendi"), satir(2, "500"), satir(3, 300, "iptal"),
                                                    satir(4, "200", "reddedildi")})));
        auto &gelir = ac<KresGelirController>();
        QTRY_VERIFY(gelir.kayitlar.hasValue());
        QCOMPARE(gelir.toplam(), 1500.0);
        // None of the rows has a category, so they all fall into one group and its sum has to
        // equal the grand total. value(0) yields a zero pair for an empty list, which fails the
        // comparison instead of crashing.
        QCOMPARE(gelir.kategoriDagilim().value(0).second, 1500.0);
        auto &harcama = ac<KresHarcamaController>();
        QTRY_VERIFY(harcama.kayitlar.hasValue());
        QCOMPARE(harcama.toplam(), 1500.0);
        QCOMPARE(harcama.bekleyenSayisi(), 1);   // the row without a status
    }

    void scholarshipAverageAndContractTotalReadText()
    {
        // The average covers active scholarships only: (20 + 30) / 2 = 25. With the passive 90 it
        // would be about 46.7, and losing the text "30" would also move it off 25.
        fake().on("GET", kBurs, R::ok(kayitlar({json::object{{"id", 1}, {"oran_yuzde", 20}, {"durum", "aktif"}},
                                                 json::object{{"id", 2}, {"oran_yuzde", "30"}, {"durum", "aktif"}},
                                                 json::object{{"id", 3}, {"oran_yuzde", 90}, {"durum", "pasif"}}})));
        fake().on("GET", QStringLiteral("cocuklar/list"), R::ok(json::object{{"cocuklar", json::array{}}}));
        auto &burs = ac<KresBursController>();
        QTRY_VERIFY(burs.burslar.hasValue());
        QCOMPARE(burs.aktifSayisi(), 2);
        QCOMPARE(burs.aktifOrtalamaYuzde(), 25.0);

        // Without the backend's figures the page counts its rows, text amounts included.
        fake().on("GET", kFinans, [](const FakeBackend::Request &r) {
            // Only the statistics request fails while the list on the same path succeeds, which
            // forces the controller to work the figures out from its rows: 1000 + 2500 = 3500. The
            // pending contract counts in the total but not among the active ones.
            if (param(r, "action") == QLatin1String("sozlesme_istatistik")) return R::fail(QStringLiteral("Hata"));
            return R::ok(kayitlar({satir(1, 1000, "aktif"), satir(2, "2500", "beklemede")}));
        });
        auto &soz = ac<KresSozlesmeController>();
        // Both requests have to be over before the figures are read. Checking while the statistics
        // are still loading would not show what happens after they fail.
        QTRY_VERIFY(soz.sozlesmeler.hasValue() && !soz.istatistik.isLoading());
        QCOMPARE(soz.toplamTutar(), 3500.0);
        QCOMPARE(soz.aktifSayisi(), 1);
    }

    void clipboardCellsCannotCarryFormulas_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("cell");
        // The guard is an apostrophe placed inside the quotes, before the first character, so a
        // spreadsheet takes the cell as text. Quotes within the text are doubled as CSV requires:
        // the single pair around x becomes two pairs.
        QTest::newRow("equals") << "=HYPERLINK(\"x\")" << "\"'=HYPERLINK(\"\"x\"\")\"";
        QTest::newRow("plus") << "+90 555" << "\"'+90 555\"";
        QTest::newRow("minus") << "-2+3" << "\"'-2+3\"";
        QTest::newRow("at") << "@SUM(A1)" << "\"'@SUM(A1)\"";
        QTest::newRow("tab") << "\tx" << "\"'\tx\"";
        // The semicolon separates columns, so one inside a text is replaced by a comma; otherwise
        // the title would spill into the category column. The line break in the next row is
        // replaced by a space for the same reason, since it separates records.
        QTest::newRow("plain") << "Kira; Mart" << "\"Kira, Mart\"";
        QTest::newRow("line break") << "Kira\nMart" << "\"Kira Mart\"";
    }

    void clipboardCellsCannotCarryFormulas()
    {
        QFETCH(QString, baslik);
        QFETCH(QString, cell);
        // The amount -50 starts with the same sign that turns "-2+3" into a guarded cell, yet has
        // to come out bare because it is a number. The supplier "=cmd" shows that the guard is
        // applied to other text columns as well as the title.
        json::object row{{"id", 1}, {"baslik", baslik.toStdString()}, {"kategori", "kira"}, {"tutar", -50},
                         {"tarih", "2026-12-01"}, {"tedarikci", "=cmd"}};
        fake().on("GET", kFinans, R::ok(kayitlar({row})));
        auto &gider = ac<KresGiderController>();
        QTRY_VERIFY(gider.kayitlar.hasValue());
        // Splitting on the bare separators, with no regard for quotes, works because the export
        // replaces both of them inside texts. If it stopped doing so, the cells below would shift
        // and the comparisons would fail.
        const QStringList lines = gider.csvUret().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("Tarih;Baslik;Kategori;Tutar;Tedarikci;Aciklama"));
        const QStringList cells = lines.value(1).split(QLatin1Char(';'));
        QCOMPARE(cells.value(1), cell);
        QCOMPARE(cells.value(2), QStringLiteral("\"Kira\""));
        QCOMPARE(cells.value(3), QStringLiteral("-50"));   // a number stays a number
        QCOMPARE(cells.value(4), QStringLiteral("\"'=cmd\""));
    }

    // Another month, category, filter or period: a failed answer for it shows the error, never
    // the previous choice's rows or figures.
    void anotherPeriodNeverShowsThePreviousFigures()
    {
        // One handler stands in for two pages: "ozet" requests are the report's summary, the rest
        // are the income list. For both, only month 1 fails, so moving to January 2027 is what
        // brings the error.
        fake().on("GET", kFinans, [](const FakeBackend::Request &r) {
            if (param(r, "modul") == QLatin1String("ozet")) {
                if (param(r, "ay") == QLatin1String("1")) return R::fail(QStringLiteral("Sunucu hatası"));
                return R::ok(json::object{{"gelir", 1000}});
            }
            if (param(r, "ay") == QLatin1String("1")) return R::fail(QStringLiteral("Sunucu hatası"));
            return R::ok(kayitlar({satir(1, 1000)}));
        });
        // The profit and loss page sends "ay" only once a month is chosen. The whole-year request
        // succeeds and any single month fails.
        fake().on("GET", kKarZarar, [](const FakeBackend::Request &r) {
            if (r.hasQuery(QStringLiteral("ay"))) return R::fail(QStringLiteral("Sunucu hatası"));
            return R::ok(json::object{{"gelir", 5000}, {"net_kar", 100}});
        });

        auto &gelir = ac<KresGelirController>();
        QTRY_VERIFY(gelir.kayitlar.hasValue());
        gelir.setDonem(1, 2027);
        QTRY_COMPARE(gelir.kayitlar.phase(), LoadPhase::error);
        // The error phase alone is not enough: a controller could report an error and still hold
        // the old rows. The value has to be gone too, which also takes the total from 1000 to 0.
        QVERIFY(!gelir.kayitlar.hasValue());
        QCOMPARE(gelir.toplam(), 0.0);

        auto &rapor = ac<KresFinansRaporController>();
        QTRY_VERIFY(rapor.ozet.hasValue());
        rapor.setDonem(1, 2027);
        QTRY_COMPARE(rapor.ozet.phase(), LoadPhase::error);
        QVERIFY(!rapor.ozet.hasValue());

        auto &kz = ac<KresKarZararController>();
        QTRY_VERIFY(kz.kayit.hasValue());
        kz.aySec(3);
        QTRY_COMPARE(kz.kayit.phase(), LoadPhase::error);
        QVERIFY(!kz.kayit.hasValue());
        QCOMPARE(kz.kayit.error(), KresKarZararController::kHata);
    }

    // The answer for a choice no longer made arrives after the newer one: it is dropped. The
    // old choice is January 2020 (or the status "pasif"); its answer is marked 9, every other 1.
    void aLateAnswerForAnOldChoiceIsDropped_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("income month") << "gelir";
        QTest::newRow("purchase status") << "harcama";
        QTest::newRow("contract status") << "sozlesme";
        QTest::newRow("scholarship status") << "burs";
        QTest::newRow("profit and loss month") << "kar-zarar";
        QTest::newRow("finance report month") << "rapor";
    }

    void aLateAnswerForAnOldChoiceIsDropped()
    {
        QFETCH(QString, page);
        // Recognises the old choice from the request's parameters alone. The fake backend uses it
        // to mark and delay the answer, and the network listener below uses it to notice the same
        // answer arriving, so the two cannot disagree about which request is meant.
        const auto eski = [](const QString &yil, const QString &ay, const QString &durum) {
            return (yil == QLatin1String("2020") && ay == QLatin1String("1")) || durum == QLatin1String("pasif");
        };
        const auto cevap = [eski](const FakeBackend::Request &r) {
            // The mark is written into the row's id and amount as well as into the income figure,
            // so list pages and figure pages can both tell which answer they are showing.
            const int n = eski(param(r, "yil"), param(r, "ay"), param(r, "durum")) ? 9 : 1;
            json::value data;
            if (r.path.contains(QStringLiteral("kar_zarar")) || param(r, "modul") == QLatin1String("ozet"))
                data = json::object{{"gelir", n}};
            else if (param(r, "action") == QLatin1String("sozlesme_istatistik"))
                data = json::object{};
            else
                data = kayitlar({json::object{{"id", n}, {"baslik", "Kayıt"}, {"tutar", n}, {"durum", "aktif"}}});
            // Only the marked answer is held back, by 300 ms, so the newer choice's answer
            // overtakes it although it was asked for later.
            return n == 9 ? R::ok(data).delayed(300) : R::ok(data);
        };
        for (const QString &path : {kFinans, kHarcama, kBurs, kKarZarar}) fake().on("GET", path, cevap);
        fake().on("GET", QStringLiteral("cocuklar/list"), R::ok(json::object{{"cocuklar", json::array{}}}));
        int gecGelen = 0;
        QNetworkAccessManager &nam = ApiBase::network();
        // Counts the old choice's replies as they finish on the network manager. Without this the
        // last check could pass merely because the late answer had not arrived yet. An aborted
        // request also emits finished, so a controller that cancels the old request satisfies the
        // count as well.
        const auto baglanti = connect(&nam, &QNetworkAccessManager::finished, this, [&gecGelen, eski](QNetworkReply *reply) {
            const QUrlQuery q(reply->url());
            if (eski(q.queryItemValue(QStringLiteral("yil")), q.queryItemValue(QStringLiteral("ay")),
                     q.queryItemValue(QStringLiteral("durum"))))
                ++gecGelen;
        });
        // The listener holds gecGelen by reference, while its context object, the test class,
        // outlives this function. The guard disconnects on every way out, including the early
        // return of a failed check.
        const auto ayir = qScopeGuard([baglanti] { disconnect(baglanti); });

        // The whole id list is compared, so {1} also rules out the old row standing beside the new
        // one.
        const auto ids = [](const auto &rows) {
            QList<qint64> out;
            for (const auto &o : rows) out << o.id;
            return out;
        };
        // Set in each branch and called after it. The lambdas refer to the container's controller
        // and not to a local object, so they are still valid then.
        std::function<bool()> yeniGorunuyor;
        if (page == QLatin1String("gelir")) {
            auto &c = ac<KresGelirController>();
            QTRY_VERIFY(c.kayitlar.hasValue());
            // The two choices follow each other with no event loop turn between them, so the
            // second is made while the first is unanswered. The later check that gecGelen reaches
            // 1 proves that the first request really went out.
            c.setDonem(1, 2020);
            c.setDonem(2, 2020);
            yeniGorunuyor = [&c, ids] { return c.kayitlar.hasValue() && ids(c.satirlar()) == QList<qint64>{1}; };
        } else if (page == QLatin1String("harcama")) {
            auto &c = ac<KresHarcamaController>();
            QTRY_VERIFY(c.kayitlar.hasValue());
            c.setDurum(QStringLiteral("pasif"));
            c.setDurum(QStringLiteral("aktif"));
            yeniGorunuyor = [&c, ids] { return c.kayitlar.hasValue() && ids(c.satirlar()) == QList<qint64>{1}; };
        } else if (page == QLatin1String("sozlesme")) {
            auto &c = ac<KresSozlesmeController>();
            QTRY_VERIFY(c.sozlesmeler.hasValue());
            c.setDurum(QStringLiteral("pasif"));
            c.setDurum(QStringLiteral("aktif"));
            yeniGorunuyor = [&c, ids] { return c.sozlesmeler.hasValue() && ids(c.satirlar()) == QList<qint64>{1}; };
        } else if (page == QLatin1String("burs")) {
            auto &c = ac<KresBursController>();
            QTRY_VERIFY(c.burslar.hasValue());
            c.setDurum(QStringLiteral("pasif"));
            c.setDurum(QStringLiteral("aktif"));
            yeniGorunuyor = [&c, ids] { return c.burslar.hasValue() && ids(c.satirlar()) == QList<qint64>{1}; };
        } else if (page == QLatin1String("kar-zarar")) {
            auto &c = ac<KresKarZararController>();
            QTRY_VERIFY(c.kayit.hasValue());
            // The year is chosen before any month. A request for 2020 without a month is not the
            // old choice, since eski() needs month 1 too, so it is answered at once and the race
            // starts only with aySec(1).
            c.yilSec(2020);
            QTRY_VERIFY(c.kayit.hasValue());
            c.aySec(1);
            c.aySec(2);
            yeniGorunuyor = [&c] { return c.kayit.hasValue() && c.kayit.value().gelir() == 1.0; };
        } else {
            auto &c = ac<KresFinansRaporController>();
            QTRY_VERIFY(c.ozet.hasValue());
            c.setDonem(1, 2020);
            c.setDonem(2, 2020);
            yeniGorunuyor = [&c] { return c.ozet.hasValue() && c.ozet.value().gelir() == 1.0; };
        }
        QTRY_VERIFY(yeniGorunuyor());
        // The old choice's answer has come in by now and is not shown.
        QTRY_COMPARE(gecGelen, 1);
        // A finished reply may still have handling queued behind it, so the event loop gets some
        // turns before the new choice is checked a second time.
        settle(8);
        QVERIFY(yeniGorunuyor());
    }

    void aNewContractWhoseIdIsTextIsSaved()
    {
        fake().on("GET", kFinans, R::ok(kayitlar({})));
        fake().on("GET", QStringLiteral("cocuklar/list"), R::ok(json::object{{"cocuklar", json::array{}}}));
        fake().on("POST", kFinans, R::ok(json::object{{"id", "17"}}));
        fake().on("POST", kPlan, R::ok(json::object{{"adet", "10"}}));
        auto &c = ac<KresSozlesmeController>();
        const KresSozlesmeController::Kayit k{.baslik = QStringLiteral("Kayıt"),
                                              .cocukId = 3,
                                              .tutar = 1500.5,
                                              .baslangic = QDate(2026, 9, 1),
                                              .bitis = QDate(2027, 8, 31),
                                              .plan = true};
        // Runs the event loop until the whole save is over. With plan set, that covers two
        // requests, the contract and then its payment plan, so the plan request can be read below
        // without polling.
        QVERIFY(QCoro::waitFor(c.kaydet(k)));
        const auto plan = requests(kPlan);
        QCOMPARE(plan.size(), 1);
        // The id from the first answer, sent by the backend as the text "17", has to reach the
        // plan request unchanged; the contract's amount goes along as the monthly fee.
        QCOMPARE(param(plan.first(), "sozlesme_id"), QStringLiteral("17"));
        QCOMPARE(param(plan.first(), "aylik_ucret"), QStringLiteral("1500.5"));
        QVERIFY(!toastShows(QStringLiteral("Beklenmeyen hata")));
        QTRY_VERIFY(toastShows(QStringLiteral("10 taksitlik ödeme planı oluşturuldu")));
    }

    // The renewal list reads every contract, whatever the contracts page filters.
    void renewalListIgnoresThePageFilters()
    {
        const QString yakin = QDate::currentDate().addDays(20).toString(Qt::ISODate);
        fake().on("GET", kFinans, [yakin](const FakeBackend::Request &r) {
            // The page's filter gets an empty list and any other request gets the contract that
            // ends in 20 days. One entry in the renewal list therefore means that tumunuYukle()
            // asked without the page's filter.
            if (param(r, "durum") == QLatin1String("beklemede")) return R::ok(kayitlar({}));
            json::object row{{"id", 5}, {"baslik", "Servis"}, {"durum", "aktif"}, {"bitis", yakin.toStdString()}};
            return R::ok(kayitlar({row}));
        });
        fake().on("GET", QStringLiteral("cocuklar/list"), R::ok(json::object{{"cocuklar", json::array{}}}));
        auto &c = ac<KresSozlesmeController>();
        c.setDurum(QStringLiteral("beklemede"));
        QTRY_VERIFY(c.sozlesmeler.hasValue() && c.satirlar().isEmpty());
        QCoro::waitFor(c.tumunuYukle());
        QCOMPARE(c.yenilemeGerekenler().size(), 1);
    }

    void renewalIsDoneOnlyWhenTheOldContractIsMarked()
    {
        const QString yakin = QDate::currentDate().addDays(10).toString(Qt::ISODate);
        json::object row{{"id", 5}, {"baslik", "Servis"}, {"durum", "aktif"}, {"bitis", yakin.toStdString()}, {"tutar", 100}};
        fake().on("GET", kFinans, R::ok(kayitlar({row})));
        fake().on("GET", QStringLiteral("cocuklar/list"), R::ok(json::object{{"cocuklar", json::array{}}}));
        int eklenen = 0;
        int durumDenemesi = 0;
        fake().on("POST", kFinans, [&](const FakeBackend::Request &r) {
            if (param(r, "action") == QLatin1String("sozlesme_ekle")) {
                ++eklenen;
                // The delay keeps the first renewal waiting for its answer while the second is
                // asked for. With an immediate answer the two might not overlap.
                return R::ok(json::object{{"id", 40 + eklenen}}).delayed(150);
            }
            ++durumDenemesi;
            // The first attempt to mark the old contract is refused and later ones succeed, so the
            // first renewal stops halfway, with the new contract added and the old one unmarked.
            return durumDenemesi == 1 ? R::fail(QStringLiteral("Güncellenemedi")) : R::ok();
        });
        auto &c = ac<KresSozlesmeController>();
        QTRY_VERIFY(c.sozlesmeler.hasValue());
        // Two confirmations while the first runs: one new contract.
        const KresSozlesme kayit = KresSozlesme::fromJson(row);
        // A QCoro task starts running when it is called, so the first renewal is already under way
        // here. The second call has to return false on its own without adding anything; only then
        // is the first one awaited.
        auto ilk = c.yenile(kayit);
        const bool ikinci = QCoro::waitFor(c.yenile(kayit));
        QVERIFY(!ikinci);
        QVERIFY(!QCoro::waitFor(std::move(ilk)));   // the old one could not be marked
        QCOMPARE(eklenen, 1);
        QVERIFY(!toastShows(QStringLiteral("Sözleşme yenilendi")));
        // Run again: only the mark is sent.
        QVERIFY(QCoro::waitFor(c.yenile(kayit)));
        // Still one added contract: the repeated renewal knows that the next term exists and goes
        // straight to the mark. The two status attempts are the refused one and this accepted one.
        QCOMPARE(eklenen, 1);
        QCOMPARE(durumDenemesi, 2);
        QTRY_VERIFY(toastShows(QStringLiteral("Sözleşme yenilendi (yeni dönem oluşturuldu)")));
    }

    void renewalDates_data()
    {
        QTest::addColumn<QString>("bitis");
        QTest::addColumn<QString>("yeniBas");
        QTest::addColumn<QString>("yeniBit");
        QTest::newRow("plain") << "2025-08-31" << "2025-08-31" << "2026-08-31";
        // The new term starts on the day the old one ends and ends one calendar year later. 29
        // February has no match in 2029, and the day rolls on to 1 March; QDate::addYears would
        // give 28 February instead.
        QTest::newRow("29 February") << "2028-02-29" << "2028-02-29" << "2029-03-01";
    }

    void renewalDates()
    {
        QFETCH(QString, bitis);
        QFETCH(QString, yeniBas);
        QFETCH(QString, yeniBit);
        fake().on("GET", kFinans, R::ok(kayitlar({})));
        fake().on("GET", QStringLiteral("cocuklar/list"), R::ok(json::object{{"cocuklar", json::array{}}}));
        fake().on("POST", kFinans, R::ok(json::object{{"id", 50}}));
        auto &c = ac<KresSozlesmeController>();
        // The title already carries the suffix, and a second renewal adds another one, so the
        // suffixes show how often a contract was renewed.
        json::object row{{"id", 5}, {"baslik", "Servis (Yenileme)"}, {"durum", "aktif"}, {"bitis", bitis.toStdString()}};
        QVERIFY(QCoro::waitFor(c.yenile(KresSozlesme::fromJson(row))));
        const auto posts = requests(kFinans);
        // Renewal also posts a status change to this path, so the add request is picked out by its
        // action. If none was sent, ekle stays empty and the date comparisons below fail.
        FakeBackend::Request ekle;
        for (const auto &r : posts)
            if (param(r, "action") == QLatin1String("sozlesme_ekle")) ekle = r;
        QCOMPARE(param(ekle, "baslangic"), yeniBas);
        QCOMPARE(param(ekle, "bitis"), yeniBit);
        QCOMPARE(param(ekle, "baslik"), QStringLiteral("Servis (Yenileme) (Yenileme)"));
    }
};

QTEST_MAIN(tst_KresFinansKayitlar)
#include "tst_kres_finans_kayitlar.moc"
