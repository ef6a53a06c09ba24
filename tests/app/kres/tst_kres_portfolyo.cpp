// The portfolio page against the fake backend: kind counts and the kind filter asked of the
// backend, the search on the device, the add sheet's request, and an entry that leaves on a
// successful delete and stays when the delete fails.
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/core/page/load_combo.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/modules/kres/controllers/kres_portfolyo_controller.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/modules/kres/views/yonetim/kres_portfolyo_view.h"
#include "app/routes/kres/kres_routes.h"

#include <QComboBox>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("kres/portfolyo/list");
const QString kCreate = QStringLiteral("kres/portfolyo/create");
const QString kDelete = QStringLiteral("kres/portfolyo/delete");
const QString kCocuklar = QStringLiteral("cocuklar/list");

// A null tip leaves the key out altogether instead of sending an empty one, which is how a record
// without a kind is built. The date and description are fixed, so checks on card text can rely on
// 2026-12-10.
json::object kayit(json::value id, const char *baslik, const char *tip, const char *cocuk = "Ada Demir")
{
    json::object o{{"id", std::move(id)}, {"baslik", baslik}, {"cocuk_adi", cocuk}, {"tarih", "2026-12-10"}, {"aciklama", "Not"}};
    if (tip) o["tip"] = tip;
    return o;
}
json::object liste(json::array a) { return json::object{{"kayitlar", std::move(a)}}; }
} // namespace

class tst_KresPortfolyo : public QObject, KayitSayfa {
    Q_OBJECT

    std::unique_ptr<KresPortfolyoView> m_view;

    KresPortfolyoView *open() { return kabuktaAc(m_view, AppRoutes::kresPortfolyo); }
    // kartSirasi gives a position, so 0 counts as found and only a negative result means there is
    // no such card.
    static bool card(QWidget *page, const QString &baslik) { return kartSirasi(page, baslik) >= 0; }
    // The single child, id 7, is what addSheet later picks at index 0 and expects back as cocuk_id
    // 7 and "Ela Şahin", the two name fields joined by a space.
    void scriptChildren()
    {
        fake().on("GET", kCocuklar, R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 7}, {"ad", "Ela"}, {"soyad", "Şahin"}, {"sinif_id", 1}}}}}));
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    // Qt Test runs this after each test function and each data row. Open dialogs go first, then
    // the page, and the fixture is wound up last, while nothing of the page is left.
    void cleanup()
    {
        DialogHost::closeAll();
        m_view.reset();
        bitir();
    }

    void countsFilterAndSearch()
    {
        scriptChildren();
        // Three different kinds plus one record without a kind: the total is 4 while the gozlem
        // tile must stay at 1, so counting the untyped record as gozlem would show 2.
        fake().on("GET", kList, R::ok(liste({kayit(1, "Renkler", "gozlem"), kayit(2, "Düğme", "basari", "Kerem Demir"),
                                             kayit(3, "Tipsiz", nullptr), kayit(4, "Baskı", "sanat")})));
        fake().on("GET", kList + QStringLiteral("?tip=basari"), R::ok(liste({kayit(2, "Düğme", "basari", "Kerem Demir")})));
        auto *page = open();
        QVERIFY(page);
        QTRY_COMPARE(tile(page, "portfolyoToplam"), QStringLiteral("4"));
        QCOMPARE(tile(page, "portfolyoGozlem"), QStringLiteral("1"));   // an entry without a kind is not counted
        QCOMPARE(tile(page, "portfolyoBasari"), QStringLiteral("1"));
        QTRY_VERIFY(card(page, QStringLiteral("Tipsiz")));
        // The card of the untyped record is still labelled "Gözlem", although the tile above
        // leaves it out of that count.
        QVERIFY(kartAciklamasi(page, QStringLiteral("Tipsiz")).startsWith(QStringLiteral("Gözlem • Ada Demir • 2026-12-10")));
        // Remembered so that the check after typing can show the search sent no further list
        // request.
        const int asked = requests(kList).size();
        QVERIFY(typeText(page, QStringLiteral("Çocuk veya başlık…"), QStringLiteral("KEREM")));
        // Wait for "Renkler" to go first: "Düğme" was already on the page, so its check alone
        // could pass before the search had taken effect. "KEREM" matches the child "Kerem Demir"
        // regardless of case, not the title.
        QTRY_VERIFY(!card(page, QStringLiteral("Renkler")));
        QTRY_VERIFY(card(page, QStringLiteral("Düğme")));
        QCOMPARE(requests(kList).size(), asked);
        QVERIFY(typeText(page, QStringLiteral("Çocuk veya başlık…"), QString()));
        QTRY_VERIFY(card(page, QStringLiteral("Renkler")));
        AppFilterChip *chip = nullptr;
        for (auto *c : page->findChildren<AppFilterChip *>())
            if (c->label() == QStringLiteral("Başarı")) chip = c;
        QVERIFY(chip);
        chip->click();
        // The total drops from 4 to 1 because the tiles follow the filtered reply, unlike the
        // search, which works on records already loaded.
        QTRY_COMPARE(tile(page, "portfolyoToplam"), QStringLiteral("1"));
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("tip")), QStringLiteral("basari"));
        QVERIFY(!card(page, QStringLiteral("Renkler")));
    }

    // An entry (Delete on it, or "Sil" in its menu) leaves only after "Sil", and stays when the backend refuses.
    void deletedEntryLeavesOrStays_data()
    {
        // visibleAfter is false only when confirm and deleteOk are both true; menuden merely
        // changes the way the delete is started.
        QTest::addColumn<bool>("menuden");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("deleteOk");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("cancelled") << false << false << true << true;
        QTest::newRow("deleted") << false << true << true << false;
        QTest::newRow("deleted from the menu") << true << true << true << false;
        QTest::newRow("delete refused") << false << true << false << true;
    }
    void deletedEntryLeavesOrStays()
    {
        QFETCH(bool, menuden);
        QFETCH(bool, confirm);
        QFETCH(bool, deleteOk);
        QFETCH(bool, visibleAfter);
        scriptChildren();
        // The first list request gets both entries and later ones only id 6. A page that reloaded
        // after a cancelled or refused delete would therefore lose "Renkler" and fail those rows.
        fake().on("GET", kList, R::ok(liste({kayit(5, "Renkler", "gozlem"), kayit(6, "Düğme", "basari")})))
            .times(1)
            .then(R::ok(liste({kayit(6, "Düğme", "basari")})));
        fake().on("POST", kDelete, deleteOk ? R::ok() : R::fail(QStringLiteral("Silinemedi: kayıt kilitli")));
        auto *page = open();
        QVERIFY(page);
        boyaliSil(page, QStringLiteral("Renkler"), QStringLiteral("Kayıt silinsin mi?"), kDelete, 5, confirm, deleteOk,
                  QStringLiteral("Silinemedi: kayıt kilitli"), visibleAfter, menuden);
    }

    // The sheet sends the chosen child, the trimmed title and an empty description as empty text.
    void addSheet()
    {
        scriptChildren();
        fake().on("GET", kList, R::ok(liste({})));
        fake().on("POST", kCreate, R::ok());
        auto *page = open();
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(showsText(page, QStringLiteral("Kayıt yok")));
        KresPortfolyoView::ekleSheet(page, Di::findShared<KresPortfolyoController>());
        QTRY_VERIFY(modal("portfolyoFormu"));
        QWidget *form = modal("portfolyoFormu");
        QVERIFY(typeText(form, QStringLiteral("Başlık"), QStringLiteral("  İlk resim ")));
        // The title is filled in but no child is chosen yet, so this save must end in the warning
        // with no create request sent.
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Çocuk seçimi ve başlık zorunludur.")));
        QCOMPARE(requests(kCreate).size(), 0);
        auto *picker = form->findChild<LoadCombo *>();
        // The children arrive asynchronously, so index 0 can be selected only once the picker
        // shows its data.
        QTRY_COMPARE(picker->shownPhase(), LoadPhase::data);
        picker->combo()->setCurrentIndex(0);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is raised by hand.
        Q_EMIT picker->combo()->activated(0);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kCreate).size(), 1);
        const json::object body = requests(kCreate).first().jsonObject();
        QCOMPARE(body.at("cocuk_id").as_int64(), 7);
        QCOMPARE(body.at("cocuk_adi").as_string(), "Ela Şahin");
        QCOMPARE(body.at("baslik").as_string(), "İlk resim");
        QCOMPARE(body.at("aciklama").as_string(), "");
        // The test never sets the kind or the development area, so these two values are the form's
        // own defaults.
        QCOMPARE(body.at("tip").as_string(), "gozlem");
        QCOMPARE(body.at("gelisim_alani").as_string(), "Bilişsel Gelişim");
        QCOMPARE(body.at("kres_id").as_int64(), 1);
        QTRY_VERIFY(!modal("portfolyoFormu"));
    }

    void failedLoadIsAnError()
    {
        scriptChildren();
        // A failed load must not pass for an empty list: the page shows its error phase with a
        // retry button, and the "Kayıt yok" text stays away.
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *page = open();
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("Kayıt yok")));
        QVERIFY(byName(page, QStringLiteral("Tekrar dene")));
    }
};

QTEST_MAIN(tst_KresPortfolyo)
#include "tst_kres_portfolyo.moc"
