// The parent's health page against the fake backend: a change of child never leaves the
// previous child's records, vaccination reminders judged by calendar days, and the
// instruction form (cleared fields sent as cleared, an end before the start refused).
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "support/tarih_secimi.h"
#include "veli_cocuk_secimi.h"

#include "app/core/format/app_format.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/modules/veli/controllers/veli_saglik_controller.h"
#include "app/modules/veli/views/veli_saglik_islemleri_view.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/component_kit.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "app/routes/core/app_routes.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("saglik/list");
const QString kAsi = QStringLiteral("kres/saglik/asi_takvimi");
const QString kTalimat = QStringLiteral("saglik/talimat/list");
const QString kKaydet = QStringLiteral("saglik/talimat/kaydet");

// One medicine record for the given child. "Parol şurup" is the text by which cocukDegisir()
// recognises the first child's data.
json::object ilac(int cocuk)
{
    return json::object{{"kayitlar", json::array{json::object{{"id", 1}, {"cocuk_id", cocuk}, {"tip", "ilac"}, {"tarih", "2026-12-17"},
                                                              {"saat", "12:30:00"}, {"ilac_adi", "Parol şurup"}, {"doz", "5 ml"}, {"verildi", 1}}}}};
}

// Dose, time and description are all filled, so that talimatTemizlenir() has a value to clear in
// each of them.
json::object talimatlar()
{
    return json::object{{"talimatlar", json::array{json::object{{"id", 9}, {"cocuk_id", 7}, {"tip", "ilac"}, {"baslik", "Vitamin"}, {"doz", "5 ml"},
                                                                {"saat", "12:00"}, {"aciklama", "Yemekten sonra"}, {"durum", "aktif"}, {"benim", 1}}}}};
}

// A value that was not measured leaves its key out altogether, so the model sees a missing
// quantity and not a zero, which would count as a huge change.
json::object olcum(int id, const char *tarih, std::optional<double> boy, std::optional<double> kilo)
{
    json::object o{{"id", id}, {"cocuk_id", 7}, {"tarih", tarih}};
    if (boy) o["boy_cm"] = *boy;
    if (kilo) o["kilo_kg"] = *kilo;
    return o;
}

// An empty list under the key the endpoint uses: "kayitlar", "asilar" or "talimatlar". The cases
// use it to answer the reads they are not about.
json::object bos(const char *k)
{
    return json::object{{k, json::array{}}};
}

// Switches tabs with a real mouse click in the middle of the tab and waits until the change has
// happened. Tabs count from 0: 1 is growth, 3 vaccinations and 4 instructions. The helper is void
// because QVERIFY returns without a value.
void sekmeSec(QWidget *page, int i)
{
    auto *tabs = page->findChild<QTabWidget *>(QStringLiteral("saglikSekmeleri"));
    QVERIFY(tabs);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    QTRY_COMPARE(tabs->currentIndex(), i);
}
} // namespace

// The page reads from three endpoints, so the page cases register replies for all of them before
// open(), including those whose tab is not looked at.
class tst_VeliSaglik : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Child 8 is set up next to 7 only so that a case can switch to it; the page starts with 7.
    QWidget *open()
    {
        VeliCocukSecimi::cocuklar({7, 8});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliSaglikIslemleri, {}, VeliCocukSecimi::aktifCocukla(7));
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    // Another child without a cached list whose read fails: nothing of the first child stays.
    void cocukDegisir()
    {
        // One endpoint serves several record types, told apart by "tip". Child 7 gets a medicine
        // for "ilac" and empty lists for the rest; any other child is refused whatever the type.
        fake().on("GET", kList, [](const FakeBackend::Request &r) {
            if (r.queryValue(QStringLiteral("cocuk_id")) != QLatin1String("7"))
                return R::fail(QStringLiteral("Bağlantı yok"));
            return r.queryValue(QStringLiteral("tip")) == QLatin1String("ilac") ? R::ok(ilac(7)) : R::ok(bos("kayitlar"));
        });
        fake().on("GET", kAsi, R::ok(bos("asilar")));
        fake().on("GET", kTalimat, R::ok(bos("talimatlar")));
        QWidget *page = open();
        // The medicine must be visible before the switch, otherwise its absence later would prove
        // nothing.
        QTRY_VERIFY(showsText(page, QStringLiteral("Parol şurup")));
        QVERIFY(VeliCocukSecimi::aktifSec(8));
        QTRY_VERIFY(byName(page, QStringLiteral("Tekrar dene")));
        QVERIFY(!showsText(page, QStringLiteral("Parol şurup")));
        // The controller must have dropped the value too. A list that was merely hidden behind the
        // error could come back with the next rebuild of the page.
        QVERIFY(!Di::find<VeliSaglikController>().ilaclar.hasValue());
    }

    // A reminder dated today is upcoming in the box as on its card; yesterday's is overdue.
    void asiHatirlatma_data()
    {
        QTest::addColumn<int>("gun");
        QTest::addColumn<bool>("gecikmis");
        QTest::addColumn<bool>("yaklasan");
        QTest::newRow("dün") << -1 << true << false;
        QTest::newRow("bugün") << 0 << false << true;
        // The upcoming range is tested at its edge: 29 days ahead is still inside and 30 days is
        // outside, where neither notice appears.
        QTest::newRow("29 gün sonra") << 29 << false << true;
        QTest::newRow("30 gün sonra") << 30 << false << false;
    }
    void asiHatirlatma()
    {
        QFETCH(int, gun);
        QFETCH(bool, gecikmis);
        QFETCH(bool, yaklasan);
        // The date is counted from today, so the rows keep their meaning on whatever day the test
        // runs.
        const std::string tarih = QDate::currentDate().addDays(gun).toString(Qt::ISODate).toStdString();
        fake().on("GET", kList, R::ok(bos("kayitlar")));
        fake().on("GET", kTalimat, R::ok(bos("talimatlar")));
        fake().on("GET", kAsi, R::ok(json::object{{"asilar", json::array{json::object{{"id", 1}, {"cocuk_id", 7}, {"asi_adi", "KKK"},
                                                                                       {"hatirlatma_tarihi", tarih}}}}}));
        QWidget *page = open();
        sekmeSec(page, 3);
        // The vaccination is listed for every row, even when no reminder applies, so its name
        // tells that the tab has loaded before the notices are compared.
        QTRY_VERIFY(showsText(page, QStringLiteral("KKK")));
        // Each text is compared with the expected flag, so the same lines check presence in one
        // row and absence in another.
        QCOMPARE(showsText(page, QStringLiteral("Gecikmiş aşı var")), gecikmis);
        QCOMPARE(showsText(page, QStringLiteral("(gecikti)")), gecikmis);
        QCOMPARE(showsText(page, QStringLiteral("Yaklaşan aşı")), !gecikmis && yaklasan);
        // The card and the box agree.
        QCOMPARE(showsText(page, QStringLiteral("Gecikmiş")), gecikmis);
    }

    // The growth tab: the newest measurement first (the higher id on the same day), each
    // change against the measurement just before it as a pill, none below 0.05 or where the
    // one before lacks the value; a chart only for a quantity with two values.
    void boyKilo()
    {
        json::array l{olcum(1, "2026-09-01", 98.0, 15.20), olcum(2, "2026-10-01", 97.5, 15.24),
                      olcum(3, "2026-11-01", 99.0, std::nullopt), olcum(4, "2026-11-01", 100.2, 16.0)};
        // The list is captured by value because the handler runs on later requests. Only
        // "boy_kilo" gets the measurements; other types stay empty.
        fake().on("GET", kList, [l](const FakeBackend::Request &r) {
            return r.queryValue(QStringLiteral("tip")) == QLatin1String("boy_kilo") ? R::ok(json::object{{"kayitlar", l}})
                                                                                  : R::ok(bos("kayitlar"));
        });
        fake().on("GET", kAsi, R::ok(bos("asilar")));
        fake().on("GET", kTalimat, R::ok(bos("talimatlar")));
        QWidget *page = open();
        sekmeSec(page, 1);
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("sonOlcum")));
        QWidget *son = page->findChild<QWidget *>(QStringLiteral("sonOlcum"));
        // The search is limited to the box of the latest measurement, as the same figures may
        // stand elsewhere on the page. 100.2 from id 4 must win over 99.0 from id 3, which has the
        // same date. Figures appear with a comma and one decimal.
        QVERIFY(showsText(son, QStringLiteral("100,2 cm")));
        QVERIFY(showsText(son, QStringLiteral("16,0 kg")));
        // Gathers the labels of the visible pills with one object name, in the order in which they
        // are found. The comparisons below thereby check their number and sequence too, newest
        // first.
        const auto hap = [page](const char *ad) {
            QStringList out;
            for (const auto *r : page->findChildren<AppStatusPill *>(QString::fromLatin1(ad)))
                if (r->isVisibleTo(page)) out << r->label();
            return out;
        };
        // 100.2 against 99.0 (id 3, same day); no weight change, as id 3 has none; 97.5 against
        // 98.0 falls; 15.24 against 15.20 is no change.
        QCOMPARE(hap("farkArtti"), (QStringList{QStringLiteral("+1,2 cm"), QStringLiteral("+1,5 cm")}));
        // The single fall is 97.5 minus 98.0. The second rise above is 99.0 minus 97.5, and the
        // weight step of 0.04 kg from 15.20 to 15.24 stays below 0.05 and gets no pill in either
        // group.
        QCOMPARE(hap("farkAzaldi"), (QStringList{QStringLiteral("-0,5 cm")}));
        // Height has four values and weight three, so both have the two values a chart needs.
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("trend_Boy")));
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("trend_Kilo")));
        auto *trend = page->findChild<QWidget *>(QStringLiteral("buyumeTrendi"));
        // The pointers are tested first within the same expression, so a missing section or icon
        // fails the check instead of crashing.
        QVERIFY(trend && trend->findChild<GlyphIcon *>() && trend->findChild<GlyphIcon *>()->glyph() == Lucide::trendingUp);
    }

    // The instructions tab: its whole empty text, and "Talimat Ekle" floating in the bottom
    // right corner over the list, wide and narrow, opening the form.
    void talimatSekmesi()
    {
        fake().on("GET", kList, R::ok(bos("kayitlar")));
        fake().on("GET", kAsi, R::ok(bos("asilar")));
        fake().on("GET", kTalimat, R::ok(bos("talimatlar")));
        QWidget *page = open();
        sekmeSec(page, 4);
        QTRY_VERIFY(showsText(page, QStringLiteral("Henüz talimatınız yok")));
        QVERIFY(showsText(page, QStringLiteral("Çocuğunuz için ilaç, alerji veya beslenme talimatı ekleyin; kreş görüntüler. "
                                               "Sağ alttaki + ile ekleyebilirsiniz.")));
        // The same placement must hold in a wide window and in a narrow one of 420 pixels.
        for (const int genislik : {1280, 420}) {
            m_app->window->resize(genislik, 800);
            // The button is looked up again after each resize, so that a layout rebuilt for the
            // new width is not checked through an old pointer.
            QWidget *fab = byName(page, QStringLiteral("Talimat Ekle"));
            QVERIFY(fab);
            QWidget *zemin = fab->parentWidget();
            // In Qt, right() and bottom() give the last pixel inside the rectangle, so a parent
            // 1280 wide and a button ending at pixel 1256 differ by 24 and just pass. The left
            // edge must lie beyond a third of the width (140 of 420), which rules out a button
            // stretched across the page. The check is retried because the layout settles after the
            // resize.
            QTRY_VERIFY2(zemin->width() - fab->geometry().right() <= 24 && zemin->height() - fab->geometry().bottom() <= 24
                             && fab->geometry().left() > zemin->width() / 3,
                         qPrintable(QString::number(genislik)));
        }
        QVERIFY(click(page, QStringLiteral("Talimat Ekle")));
        QTRY_VERIFY(byName(page->window(), QStringLiteral("Talimatı İlet")));
        // The form is searched for from the window, not from the page, because it opens in a modal
        // over it.
        auto *form = page->window()->findChild<VeliTalimatFormu *>();
        // The form is closed here so that it does not stay open when the case ends.
        QVERIFY(form && AdaptiveModal::close(form));
    }

    // Editing an instruction and clearing its dose, time and note clears them on the server.
    void talimatTemizlenir()
    {
        fake().on("GET", kList, R::ok(bos("kayitlar")));
        fake().on("GET", kAsi, R::ok(bos("asilar")));
        fake().on("GET", kTalimat, R::ok(talimatlar()));
        fake().on("POST", kKaydet, R::ok(json::object{{"id", 9}}));
        QWidget *page = open();
        sekmeSec(page, 4);
        QTRY_VERIFY(showsText(page, QStringLiteral("Vitamin")));
        QVERIFY(click(page, QStringLiteral("Düzenle: Vitamin")));
        // An existing instruction opens the form with "Güncelle", where a new one has "Talimatı
        // İlet".
        QTRY_VERIFY(byName(page->window(), QStringLiteral("Güncelle")));
        // The stored dose must be in the field first; clearing a field that was never filled would
        // prove nothing.
        QCOMPARE(fieldText(page->window(), QStringLiteral("Doz")), QStringLiteral("5 ml"));
        QVERIFY(type(page->window(), QStringLiteral("Doz"), QString()));
        // The time is overwritten with blanks instead of being emptied, and has to reach the
        // server as an empty string all the same.
        QVERIFY(type(page->window(), QStringLiteral("Saat"), QStringLiteral("  ")));
        // The description is a multi-line editor, so it is looked up by its widget type and
        // cleared directly.
        auto *aciklama = byName<QPlainTextEdit>(page->window(), QStringLiteral("Açıklama"));
        QVERIFY(aciklama);
        QCOMPARE(aciklama->toPlainText(), QStringLiteral("Yemekten sonra"));
        aciklama->clear();
        QVERIFY(click(page->window(), QStringLiteral("Güncelle")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const auto body = requests(kKaydet).first().jsonObject();
        QCOMPARE(body.at("id").as_int64(), 9);
        // Each key must be present and empty. Leaving it out would not tell the server that the
        // value was cleared. Presence is checked before at(), which throws on a missing key.
        QVERIFY(body.contains("doz"));
        QCOMPARE(QString::fromStdString(std::string(body.at("doz").as_string())), QString());
        QVERIFY(body.contains("saat"));
        QCOMPARE(QString::fromStdString(std::string(body.at("saat").as_string())), QString());
        QVERIFY(body.contains("aciklama"));
        QCOMPARE(QString::fromStdString(std::string(body.at("aciklama").as_string())), QString());
        // The form closes once the server has accepted the change.
        QTRY_VERIFY(!byName(page->window(), QStringLiteral("Güncelle")));
    }

    // An end date before the start date is refused without a request.
    void bitisBaslangictanOnce()
    {
        fake().on("GET", kList, R::ok(bos("kayitlar")));
        fake().on("GET", kAsi, R::ok(bos("asilar")));
        fake().on("GET", kTalimat, R::ok(bos("talimatlar")));
        // A successful answer stands ready although no request is expected, so a form that did
        // send would go through and be caught by the count below.
        fake().on("POST", kKaydet, R::ok(json::object{{"id", 10}}));
        QWidget *page = open();
        sekmeSec(page, 4);
        QVERIFY(click(page, QStringLiteral("Talimat Ekle")));
        QTRY_VERIFY(byName(page->window(), QStringLiteral("Talimatı İlet")));
        auto *form = page->window()->findChild<VeliTalimatFormu *>();
        QVERIFY(form);
        // The title is filled in so that the order of the dates is the only thing left to refuse.
        QVERIFY(typeText(page->window(), QStringLiteral("Başlık *"), QStringLiteral("Şurup")));
        // The dates are picked as a user does, in the calendar over the form.
        const QDate bas = QDate::currentDate().addDays(5);
        QVERIFY(click(page->window(), QStringLiteral("Başlangıç")));
        TarihSecimi::sec(page->window(), bas);
        // The picked date appears as the name of its button. Waiting for it makes sure the first
        // choice is taken over before the second calendar opens.
        QTRY_VERIFY(byName(page->window(), AppFormat::dateLong(bas)));
        QVERIFY(click(page->window(), QStringLiteral("Bitiş")));
        // The start is five days ahead and the end three, so both lie in the future and only their
        // order is wrong.
        TarihSecimi::sec(page->window(), bas.addDays(-2));
        QTRY_VERIFY(byName(page->window(), AppFormat::dateLong(bas.addDays(-2))));
        QVERIFY(click(page->window(), QStringLiteral("Talimatı İlet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz")));
        QCOMPARE(requests(kKaydet).size(), 0);
        // The form must stay open after the refusal so that the dates can be corrected.
        QVERIFY(byName(page->window(), QStringLiteral("Talimatı İlet")));
        // Nothing is left open for the next case.
        QVERIFY(AdaptiveModal::close(form));
        QTRY_VERIFY(!byName(page->window(), QStringLiteral("Talimatı İlet")));
    }

    // The rows sit on the limits: 37.4 is still normal, 37.5 is the first slightly raised value
    // and 38.0 the first high one.
    void atesSeviyesi_data()
    {
        QTest::addColumn<double>("derece");
        QTest::addColumn<QString>("seviye");
        QTest::newRow("37,4") << 37.4 << "Normal";
        QTest::newRow("37,5") << 37.5 << "Hafif Yüksek";
        QTest::newRow("38,0") << 38.0 << "Yüksek";
    }
    // The level comes from a static function of the view, so no page is opened and no reply is
    // needed.
    void atesSeviyesi()
    {
        QFETCH(double, derece);
        QFETCH(QString, seviye);
        QCOMPARE(VeliSaglikIslemleriView::atesSeviyesi(derece), seviye);
    }
};

QTEST_MAIN(tst_VeliSaglik)
#include "tst_veli_saglik.moc"
