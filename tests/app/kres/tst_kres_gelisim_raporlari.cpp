// The development reports page against the fake backend: the child filter (an answer for a
// child no longer chosen never lands), failed loads, and the report dialog's save (cleared
// fields of a changed report are sent as cleared, one save however often "Kaydet" is pressed).
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/core/page/load_combo.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/modules/kres/controllers/kres_gelisim_controller.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/views/yonetim/kres_gelisim_raporu_view.h"
#include "app/routes/kres/kres_routes.h"
#include "app/services/cache_service.h"

#include <QComboBox>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// These paths serve both the prepared answers and the request counts. requests() with the plain
// path also returns requests that carry a query, which the filter test relies on.
const QString kList = QStringLiteral("gelisim/list");
const QString kKaydet = QStringLiteral("gelisim/kaydet");
const QString kCocuklar = QStringLiteral("cocuklar/list");

// `motor`, `bilissel` and `ozbakim` are left out, so a report starts without those scores. The
// child's name is Ada Demir whatever `cocukId` is, so tests tell reports apart by `baslik`.
json::object rapor(int id, int cocukId, const char *baslik)
{
    return json::object{{"id", id}, {"cocuk_id", cocukId}, {"paylasan_id", 3}, {"tarih", "2026-12-05"}, {"baslik", baslik}, {"donem", "2026 Güz"},
                        {"dil", 4}, {"sosyal", 5}, {"genel_yorum", "İyi"}, {"oneriler", "Okuma"}, {"cocuk_ad", "Ada"},
                        {"cocuk_soyad", "Demir"}, {"paylasan_ad", "Elif"}, {"paylasan_soyad", "Kaya"}};
}
json::object raporlar(json::array a) { return json::object{{"raporlar", std::move(a)}}; }
// The order matters: newReport() picks index 1 in the child box and expects id 2. The filter chips
// are found by name and surname together, as in "Kerem Demir".
json::object cocuklar()
{
    return json::object{{"cocuklar", json::array{json::object{{"id", 1}, {"ad", "Ada"}, {"soyad", "Demir"}, {"sinif_id", 1}},
                                                 json::object{{"id", 2}, {"ad", "Kerem"}, {"soyad", "Demir"}, {"sinif_id", 1}}}}};
}
} // namespace

class tst_KresGelisimRaporlari : public QObject, KayitSayfa {
    Q_OBJECT

    std::unique_ptr<KresGelisimRaporuYonetimView> m_view;

    KresGelisimRaporuYonetimView *open() { return kabuktaAc(m_view, AppRoutes::kresGelisimRaporlari); }
    static QWidget *row(QWidget *page, const QString &baslik) { return gorunen(page, "gelisimRaporu", baslik); }
    // Presses the first visible chip whose accessible name or label matches. False when there is
    // none, so the caller's QVERIFY fails at the press instead of at some later check.
    static bool chip(QWidget *root, const QString &label)
    {
        for (auto *c : root->findChildren<AppFilterChip *>())
            if ((c->accessibleName() == label || c->label() == label) && c->isVisibleTo(root)) {
                c->click();
                return true;
            }
        return false;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        baslat();
        // Reports cached by an earlier test would otherwise be able to show up in place of the
        // answers the next test prepares.
        CacheService::removePrefix(QStringLiteral("gelisim:"));
    }
    // Taken down from the top: dialogs opened over the page first, then the page, then the
    // application beneath it.
    void cleanup()
    {
        DialogHost::closeAll();
        m_view.reset();
        bitir();
    }

    // The answer for a child chosen before never replaces the list of the child chosen now.
    void answerForAnotherChildNeverLands()
    {
        fake().on("GET", kCocuklar, R::ok(cocuklar()));
        fake().on("GET", kList, R::ok(raporlar({rapor(1, 1, "Ada Raporu"), rapor(2, 2, "Kerem Raporu")})));
        // Ada's answer takes 700 ms and Kerem's comes at once, so the answers arrive in the
        // reverse order of the choices.
        fake().on("GET", kList + QStringLiteral("?cocuk_id=1"), R::ok(raporlar({rapor(1, 1, "Ada Raporu")})).delayed(700));
        fake().on("GET", kList + QStringLiteral("?cocuk_id=2"), R::ok(raporlar({rapor(2, 2, "Kerem Raporu")})));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Ada Raporu")));
        QCOMPARE(tile(page, "gelisimRaporSayisi"), QStringLiteral("2"));
        QCOMPARE(tile(page, "gelisimCocukSayisi"), QStringLiteral("2"));
        QVERIFY(chip(page, QStringLiteral("Ada Demir")));
        // Kerem is chosen only once Ada's request has gone out. Without this wait there might be
        // no late answer at all, and the test would pass without proving anything.
        QTRY_VERIFY(!requests(kList).isEmpty() && requests(kList).last().queryValue(QStringLiteral("cocuk_id")) == QStringLiteral("1"));
        QVERIFY(chip(page, QStringLiteral("Kerem Demir")));
        QTRY_VERIFY(row(page, QStringLiteral("Kerem Raporu")));
        QTest::qWait(900);   // Ada's answer has come meanwhile
        QVERIFY(!row(page, QStringLiteral("Ada Raporu")));
        QVERIFY(row(page, QStringLiteral("Kerem Raporu")));
        // The tile is checked besides the rows: a late answer could leave the list right and still
        // change the count.
        QCOMPARE(tile(page, "gelisimRaporSayisi"), QStringLiteral("1"));
    }

    // Failed reports and children are errors with a retry, not "no reports" and an empty row.
    void failedLoadsAreErrors()
    {
        fake().on("GET", kCocuklar, R::fail(QStringLiteral("Çocuk listesi alınamadı"), 500));
        // The reports fail once and then succeed, while the children fail every time. After the
        // retry the report therefore appears although the child filter still has nothing to show.
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"), 500)).times(1).then(R::ok(raporlar({rapor(1, 1, "Ada Raporu")})));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Raporlar yüklenemedi")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Çocuklar yüklenemedi")));
        QVERIFY(!showsText(page, QStringLiteral("Tüm Çocuklar")));
        QVERIFY(!showsText(page, QStringLiteral("Henüz rapor yok")));
        // A dash and not "0", since after a failed load the number of reports is unknown.
        QCOMPARE(tile(page, "gelisimRaporSayisi"), QStringLiteral("–"));
        const int childAsks = requests(kCocuklar).size();
        page->controller().retry();
        QTRY_VERIFY(row(page, QStringLiteral("Ada Raporu")));
        QTRY_VERIFY(requests(kCocuklar).size() > childAsks);   // the retry asks for the children again
    }

    // A score sent as text ("motor": "4") is that score: the list shows the report, its dialog the score.
    void scoreSentAsText()
    {
        json::object r = rapor(7, 1, "Ada Raporu");
        // Only this score is text; `dil` stays the number 4, so both forms are checked in the same
        // dialog. The second report shows that one such value doesn't cost the list its other
        // rows.
        r["motor"] = "4";
        fake().on("GET", kCocuklar, R::ok(cocuklar()));
        fake().on("GET", kList, R::ok(raporlar({r, rapor(8, 2, "Kerem Raporu")})));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Ada Raporu")));
        QVERIFY(row(page, QStringLiteral("Kerem Raporu")));
        QVERIFY(!showsText(page, QStringLiteral("Raporlar yüklenemedi")));
        static_cast<KresCard *>(row(page, QStringLiteral("Ada Raporu")))->activate();
        QTRY_VERIFY(modal("gelisimFormu"));
        // False both for a chip that isn't selected and for one that doesn't exist.
        const auto secili = [](QWidget *root, const QString &label) {
            for (auto *c : root->findChildren<AppFilterChip *>())
                if (c->accessibleName() == label || c->label() == label) return c->isSelected();
            return false;
        };
        QVERIFY(secili(modal("gelisimFormu"), QStringLiteral("Motor 4")));
        QVERIFY(secili(modal("gelisimFormu"), QStringLiteral("Dil 4")));
    }

    // A changed report sends what the user cleared as cleared; a second press sends nothing more.
    void changedReportSendsClearedFields()
    {
        fake().on("GET", kCocuklar, R::ok(cocuklar()));
        fake().on("GET", kList, R::ok(raporlar({rapor(9, 1, "Ada Raporu")})));
        // The delay keeps the first save running while "Kaydet" is pressed again.
        fake().on("POST", kKaydet, R::ok().delayed(300));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Ada Raporu")));
        static_cast<KresCard *>(row(page, QStringLiteral("Ada Raporu")))->activate();
        QTRY_VERIFY(modal("gelisimFormu"));
        QWidget *form = modal("gelisimFormu");
        QCOMPARE(fieldText(form, QStringLiteral("Dönem")), QStringLiteral("2026 Güz"));
        // Blanks alone count as cleared: the three spaces must arrive as null, not as text.
        QVERIFY(type(form, QStringLiteral("Dönem"), QStringLiteral("   ")));
        QVERIFY(chip(form, QStringLiteral("Dil 4")));   // the chosen score again clears it
        QVERIFY(chip(form, QStringLiteral("Motor 3")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        // The result is ignored on purpose, because the button may refuse the press while saving.
        // What counts is the number of requests, compared again after the success message.
        click(form, QStringLiteral("Kaydet"));   // a second press while the save runs
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        QTRY_VERIFY(toastShows(QStringLiteral("Rapor güncellendi")));
        QCOMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        QCOMPARE(body.at("id").as_int64(), 9);
        QVERIFY(body.at("donem").is_null());
        QVERIFY(body.at("dil").is_null());
        QCOMPARE(body.at("sosyal").as_int64(), 5);
        QCOMPARE(body.at("motor").as_int64(), 3);
        // Never set and not touched, yet still sent as null: a changed report carries its empty
        // scores explicitly, unlike a new one, which leaves the keys out.
        QVERIFY(body.at("bilissel").is_null());
        QCOMPARE(body.at("genel_yorum").as_string(), "İyi");
        QVERIFY(!body.contains("pdf_url"));
    }

    // A new report: no score keys; the child preset from the filter; a refused save keeps the dialog.
    void newReport()
    {
        fake().on("GET", kCocuklar, R::ok(cocuklar()));
        fake().on("GET", kList, R::ok(raporlar({})));
        // The first save fails without a message, so the dialog has to show its own
        // "Kaydedilemedi"; the next one succeeds.
        fake().on("POST", kKaydet, R::fail(QString(), 500)).times(1).then(R::ok());
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Henüz rapor yok")));
        // `std::nullopt` opens the form without a report to change, on the shared controller found
        // through Di.
        KresGelisimRaporuYonetimView::raporFormu(page, Di::findShared<KresGelisimController>(), std::nullopt);
        QTRY_VERIFY(modal("gelisimFormu"));
        QWidget *form = modal("gelisimFormu");
        QVERIFY(type(form, QStringLiteral("Rapor Başlığı *"), QStringLiteral("Kis")));
        // The title is filled in, so only the missing child stops this press. It must send
        // nothing: a request here would use up the one prepared failure that the next press
        // expects.
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Çocuk seçmelisiniz")));
        auto *picker = form->findChild<LoadCombo *>();
        // The box can be chosen from only after its children have loaded.
        QTRY_COMPARE(picker->shownPhase(), LoadPhase::data);
        picker->combo()->setCurrentIndex(1);
        // setCurrentIndex() emits no activated(), which Qt reserves for a choice by the user, so
        // the signal is sent by hand.
        Q_EMIT picker->combo()->activated(1);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Kaydedilemedi")));
        QVERIFY(modal("gelisimFormu"));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Rapor eklendi")));
        QTRY_VERIFY(!modal("gelisimFormu"));
        // The last request is the save that succeeded, after the refused one.
        const json::object body = requests(kKaydet).last().jsonObject();
        QCOMPARE(body.at("cocuk_id").as_int64(), 2);
        QCOMPARE(body.at("baslik").as_string(), "Kis");
        // Absent, not null. The key is passed as the message, so a failure names the field that
        // was sent.
        for (const char *k : {"id", "dil", "sosyal", "motor", "bilissel", "ozbakim", "donem", "genel_yorum", "oneriler"})
            QVERIFY2(!body.contains(k), k);
    }
};

QTEST_MAIN(tst_KresGelisimRaporlari)
#include "tst_kres_gelisim_raporlari.moc"
