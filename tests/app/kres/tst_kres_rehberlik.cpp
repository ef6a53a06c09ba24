// The guidance notes against the fake backend: category counts and the category filter asked
// of the backend, the search on the device, the confidentiality notice, the add sheet's request,
// and a note that leaves on a successful delete and stays when the delete fails.
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/core/page/load_combo.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/modules/kres/controllers/kres_rehberlik_controller.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/modules/kres/views/yonetim/kres_rehberlik_view.h"
#include "app/routes/kres/kres_routes.h"

#include <QComboBox>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("kres/rehberlik/list");
const QString kCreate = QStringLiteral("kres/rehberlik/create");
const QString kDelete = QStringLiteral("kres/rehberlik/delete");
const QString kCocuklar = QStringLiteral("cocuklar/list");

// A null kategori leaves gorusme_tipi out of the object altogether, which is how the tests make a
// note without a category. Date and text are the same in each note, so only id, title, category
// and child can tell two apart.
json::object kayit(json::value id, const char *baslik, const char *kategori, const char *cocuk = "Ada Demir")
{
    json::object o{{"id", std::move(id)}, {"baslik", baslik}, {"cocuk_adi", cocuk}, {"tarih", "2026-12-10"}, {"icerik", "Not"}};
    if (kategori) o["gorusme_tipi"] = kategori;
    return o;
}
json::object liste(json::array a) { return json::object{{"kayitlar", std::move(a)}}; }
} // namespace

class tst_KresRehberlik : public QObject, KayitSayfa {
    Q_OBJECT

    std::unique_ptr<KresRehberlikView> m_view;

    // The view belongs to m_view, so the returned pointer is good only until cleanup resets it.
    KresRehberlikView *open() { return kabuktaAc(m_view, AppRoutes::kresRehberlik); }
    static bool card(QWidget *page, const QString &baslik) { return kartSirasi(page, baslik) >= 0; }
    void scriptChildren()
    {
        // addSheet counts on this child: id 7, "Ela" and "Şahin" come back in its request as
        // cocuk_id 7 and cocuk_adi "Ela Şahin".
        fake().on("GET", kCocuklar, R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 7}, {"ad", "Ela"}, {"soyad", "Şahin"}, {"sinif_id", 1}}}}}));
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup()
    {
        // Dialogs are opened over the page, so they close before the view is destroyed, and the
        // fixture is ended last.
        DialogHost::closeAll();
        m_view.reset();
        bitir();
    }

    void countsFilterAndSearch()
    {
        scriptChildren();
        // One note for each of davranis and sosyal, one with no category and one with an unknown
        // code: the total is 4 while the two category tiles show 1 each.
        fake().on("GET", kList, R::ok(liste({kayit(1, "Paylaşma", "davranis"), kayit(2, "Arkadaşlık", "sosyal", "Kerem Demir"),
                                             kayit(3, "Kategorisiz", nullptr), kayit(4, "Özel", "bilinmeyen")})));
        fake().on("GET", kList + QStringLiteral("?kategori=sosyal"), R::ok(liste({kayit(2, "Arkadaşlık", "sosyal", "Kerem Demir")})));
        auto *page = open();
        QVERIFY(page);
        QTRY_COMPARE(tile(page, "rehberlikToplam"), QStringLiteral("4"));
        QCOMPARE(tile(page, "rehberlikDavranis"), QStringLiteral("1"));
        QCOMPARE(tile(page, "rehberlikSosyal"), QStringLiteral("1"));
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("rehberlikGizlilik"))->isVisibleTo(page));
        QTRY_VERIFY(card(page, QStringLiteral("Kategorisiz")) && card(page, QStringLiteral("Özel")));
        // fromUtf8 keeps titles such as "Özel" intact, and value(0) gives an empty default when a
        // card has no badge, so a missing card or badge fails the comparison instead of indexing
        // out of range.
        const auto badge = [page](const char *baslik) {
            const int r = kartSirasi(page, QString::fromUtf8(baslik));
            return r < 0 ? QString() : kartListesi(page)->row(r).rozetler.value(0).metin;
        };
        // A note without a category gets the general label, while an unknown code is shown as it
        // came.
        QCOMPARE(badge("Kategorisiz"), QStringLiteral("Genel Görüşme"));
        QCOMPARE(badge("Özel"), QStringLiteral("bilinmeyen"));
        // The number of list requests before typing; finding it unchanged once the cards have been
        // narrowed shows that the search asked the backend for nothing.
        const int asked = requests(kList).size();
        // "KEREM" in capitals matches only the child's name "Kerem Demir" of note 2, so the search
        // ignores case and looks beyond the title.
        QVERIFY(typeText(page, QStringLiteral("Çocuk, başlık veya içerik…"), QStringLiteral("KEREM")));
        QTRY_VERIFY(!card(page, QStringLiteral("Paylaşma")));
        QTRY_VERIFY(card(page, QStringLiteral("Arkadaşlık")));
        QCOMPARE(requests(kList).size(), asked);
        QVERIFY(typeText(page, QStringLiteral("Çocuk, başlık veya içerik…"), QString()));
        QTRY_VERIFY(card(page, QStringLiteral("Paylaşma")));
        QVERIFY(click(page, QStringLiteral("Sosyal-Duygusal")));
        QTRY_COMPARE(tile(page, "rehberlikToplam"), QStringLiteral("1"));
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("kategori")), QStringLiteral("sosyal"));
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("rehberlikGizlilik"))->isVisibleTo(page));
    }

    // A note (Delete on it, or "Sil" in its menu) leaves only after "Sil", and stays when the backend refuses.
    void deletedNoteLeavesOrStays_data()
    {
        QTest::addColumn<bool>("menuden");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("deleteOk");
        QTest::addColumn<bool>("visibleAfter");
        // deleteOk is true although nothing should be sent, so the note can stay only because the
        // dialog was not confirmed.
        QTest::newRow("cancelled") << false << false << true << true;
        QTest::newRow("deleted") << false << true << true << false;
        QTest::newRow("deleted from the menu") << true << true << true << false;
        QTest::newRow("delete refused") << false << true << false << true;
    }
    void deletedNoteLeavesOrStays()
    {
        QFETCH(bool, menuden);
        QFETCH(bool, confirm);
        QFETCH(bool, deleteOk);
        QFETCH(bool, visibleAfter);
        scriptChildren();
        // The first list request gets both notes and later ones only note 6. In the rows where the
        // note must stay, a stray reload would therefore remove "Renkler" and fail the check.
        fake().on("GET", kList, R::ok(liste({kayit(5, "Renkler", "davranis"), kayit(6, "Düğme", "sosyal")})))
            .times(1)
            .then(R::ok(liste({kayit(6, "Düğme", "sosyal")})));
        fake().on("POST", kDelete, deleteOk ? R::ok() : R::fail(QStringLiteral("Silinemedi: kayıt kilitli")));
        auto *page = open();
        QVERIFY(page);
        boyaliSil(page, QStringLiteral("Renkler"), QStringLiteral("Not silinsin mi?"), kDelete, 5, confirm, deleteOk,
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
        QVERIFY(showsText(page, QStringLiteral("Henüz not yok")));
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("rehberlikGizlilik"))->isVisibleTo(page));
        KresRehberlikView::ekleSheet(page, Di::findShared<KresRehberlikController>());
        QTRY_VERIFY(modal("rehberlikFormu"));
        QWidget *form = modal("rehberlikFormu");
        QVERIFY(typeText(form, QStringLiteral("Başlık"), QStringLiteral("  İlk resim ")));
        // No child is chosen yet, so a title alone must end in the toast and no request.
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Çocuk seçimi ve başlık zorunludur.")));
        QCOMPARE(requests(kCreate).size(), 0);
        auto *picker = form->findChild<LoadCombo *>();
        QTRY_COMPARE(picker->shownPhase(), LoadPhase::data);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the test
        // emits it to make the sheet take the child.
        picker->combo()->setCurrentIndex(0);
        Q_EMIT picker->combo()->activated(0);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kCreate).size(), 1);
        const json::object body = requests(kCreate).first().jsonObject();
        QCOMPARE(body.at("cocuk_id").as_int64(), 7);
        QCOMPARE(body.at("cocuk_adi").as_string(), "Ela Şahin");
        QCOMPARE(body.at("baslik").as_string(), "İlk resim");
        // at() throws on a missing key, so this also proves that icerik is sent even when empty.
        QCOMPARE(body.at("icerik").as_string(), "");
        // No category was picked in the form, so davranis is its default.
        QCOMPARE(body.at("gorusme_tipi").as_string(), "davranis");
        QCOMPARE(body.at("kres_id").as_int64(), 1);
        QTRY_VERIFY(!modal("rehberlikFormu"));
    }

    void failedLoadIsAnError()
    {
        scriptChildren();
        // A failed load and an empty list must not look alike: the empty text has to be absent and
        // the retry present.
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *page = open();
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("Henüz not yok")));
        QVERIFY(byName(page, QStringLiteral("Tekrar dene")));
    }
};

// The Q_OBJECT class is declared in this .cpp, so the moc file has to be included after it.
QTEST_MAIN(tst_KresRehberlik)
#include "tst_kres_rehberlik.moc"
