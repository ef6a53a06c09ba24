// The nursery's ledger pages in the real window against the fake backend, driven as a user
// does: amounts typed the Turkish way, a swiped row that comes back when its delete fails,
// the contract sheet's plan, child and discount, the renewal's confirmation, the scholarship
// sheet's checks and its children's failed load, and a failed period that never shows the
// previous period's figures.
#include "kayit_sayfa.h"

#include "app/core/page/load_notice.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/modules/kres/controllers/kres_burs_controller.h"
#include "app/modules/kres/controllers/kres_sozlesme_controller.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/modules/kres/views/finans/kres_burs_view.h"
#include "app/modules/kres/views/finans/kres_donem_yenileme_view.h"
#include "app/modules/kres/views/finans/kres_finans_kalem_view.h"
#include "app/modules/kres/views/finans/kres_finans_rapor_view.h"
#include "app/modules/kres/views/finans/kres_finans_sayfa.h"
#include "app/modules/kres/views/finans/kres_harcama_view.h"
#include "app/modules/kres/views/finans/kres_kar_zarar_view.h"
#include "app/modules/kres/views/finans/kres_sozlesme_view.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/overlay/dialog_host.h"
#include "platform/reactive/di.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// Income, expenses, contracts and the month summary share this path, so counting requests by path
// alone would mix them up. The tests go through posts(), which also matches the action.
const QString kFinans = QStringLiteral("kres/kres_finans/kres_finans.php");
const QString kHarcama = QStringLiteral("kres/kres_finans/kres_harcama.php");
const QString kBurs = QStringLiteral("kres/kres_finans/kres_burs.php");
const QString kPlan = QStringLiteral("kres/kres_finans/kres_odeme.php");
const QString kKarZarar = QStringLiteral("kres/kres_finans/kar_zarar.php");
const QString kCocuklar = QStringLiteral("cocuklar/list");

QString param(const FakeBackend::Request &r, const char *key)
{
    if (r.hasQuery(QString::fromLatin1(key))) return r.queryValue(QString::fromLatin1(key));
    const json::object body = r.jsonObject();
    const auto *v = body.if_contains(key);
    // A missing key gets a visible marker instead of an empty string, so a check for an empty
    // field fails when the field was not sent at all. The expense test relies on this for the
    // supplier.
    if (!v) return QStringLiteral("<yok>");
    if (v->is_string()) return QString::fromStdString(std::string(v->get_string()));
    // Boost.JSON would write 1500.5 as 1.5005E3; QString::number gives "1500.5", the form the data
    // rows expect.
    if (v->is_double()) return QString::number(v->get_double());
    return QString::fromStdString(json::serialize(*v));
}

// Picks the recorded POSTs to a path that carry the given action, in the order they were recorded.
// It reads the record afresh on each call, so it can be polled in a QTRY check until a request
// turns up.
QList<FakeBackend::Request> posts(const QString &path, const QString &action)
{
    QList<FakeBackend::Request> out;
    for (const auto &r : requests(path))
        if (r.method == "POST" && param(r, "action") == action) out << r;
    return out;
}

json::object kayitlar(json::array rows) { return json::object{{"kayitlar", std::move(rows)}}; }

// The surname is fixed, so the child made from "Ada" has to appear as "Ada Kaya" in the picker and
// on the cards.
json::object cocuk(qint64 id, const char *ad)
{
    return json::object{{"id", id}, {"ad", ad}, {"soyad", "Kaya"}, {"sinif_id", 1}, {"kres_id", 1}, {"aktif", 1}};
}
} // namespace

// QObject has to stay the first base, as moc requires. The window, the card helpers and the setup
// and teardown calls come from KayitSayfa, inherited privately because only the tests in this
// class use them.
class tst_KresFinansSayfalari : public QObject, KayitSayfa {
    Q_OBJECT

    std::unique_ptr<QWidget> m_view;

    // Signs in, builds the page for a route and shows it inside the real window. It returns null
    // when the sign-in fails or the page is not a V, so callers check the result before using it.
    // Fake answers have to be registered before this call, because the page starts loading on its
    // own. With V as QWidget any page is accepted, which suits tests that run over several routes.
    template<class V>
    V *open(const QString &route)
    {
        if (!signIn(QStringLiteral("kres"))) return nullptr;
        m_app->settle();
        // Built as the nursery shell builds it: the row's binding, then the page.
        m_view.reset(KresRoutes::build(route));
        auto *v = qobject_cast<V *>(m_view.get());
        if (!v) return nullptr;
        // From here the window is the page's parent and would delete it as well. cleanup()
        // therefore resets m_view before it calls bitir(): a deleted child takes itself off its
        // parent, while the reverse order could delete the page twice.
        m_view->setParent(m_app->window.get());
        m_view->resize(1000, 760);
        // setParent() hides a widget, so the page has to be shown again, and raised because the
        // window already has content of its own that would cover it.
        m_view->show();
        m_view->raise();
        return v;
    }

    // Null while no such sheet is open. Tests poll it to wait for a sheet to appear, and poll its
    // negation to wait for one to close.
    QWidget *sheet(const char *name) const { return modal(name); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    // The order matters: dialogs first, since they lie over the page, then the page, and the
    // fixture's own teardown last.
    void cleanup()
    {
        DialogHost::closeAll();
        m_view.reset();
        bitir();
    }

    void pagesOpenAndList_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("text");
        QTest::newRow("income") << AppRoutes::kresGelir << "Okul gezisi";
        QTest::newRow("expenses") << AppRoutes::kresGider << "Okul gezisi";
        QTest::newRow("purchases") << AppRoutes::kresHarcama << "Okul gezisi";
        QTest::newRow("contracts") << AppRoutes::kresSozlesme << "Okul gezisi";
        QTest::newRow("scholarships") << AppRoutes::kresBurs << "Ada Kaya";
    }

    void pagesOpenAndList()
    {
        QFETCH(QString, route);
        QFETCH(QString, text);
        // One row carries the fields of all five pages. The ledgers take their card title from
        // "baslik", while the scholarship page builds it from the child's name, which is why its
        // data row expects "Ada Kaya".
        const json::object row{{"id", 1}, {"baslik", "Okul gezisi"}, {"tutar", 250}, {"tarih", "2026-12-01"},
                               {"durum", "aktif"}, {"cocuk_ad", "Ada"}, {"cocuk_soyad", "Kaya"}, {"oran_yuzde", 20}};
        fake().on("GET", kFinans, R::ok(kayitlar({row})));
        fake().on("GET", kHarcama, R::ok(kayitlar({row})));
        fake().on("GET", kBurs, R::ok(kayitlar({row})));
        fake().on("GET", kCocuklar, R::ok(json::object{{"cocuklar", json::array{}}}));
        QWidget *page = open<QWidget>(route);
        QVERIFY(page);
        // The full list of titles is compared, so a duplicate or an extra card fails as well as a
        // missing one.
        QTRY_COMPARE(kartBasliklari(page), QStringList{text});
    }

    // A copy of rows that have not arrived copies nothing and says why, never "0 kayıt".
    void rowsNotThereAreNotCopied_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("basarisiz");
        QTest::addColumn<QString>("mesaj");
        // Both ledgers are tried in both states. After a failure the toast has to repeat the
        // backend's message; during a load it has to say that the rows are still on their way.
        for (const QString &route : {AppRoutes::kresGelir, AppRoutes::kresGider}) {
            QTest::addRow("%s failed", qPrintable(route)) << route << true << QStringLiteral("Sunucu hatası");
            QTest::addRow("%s loading", qPrintable(route)) << route << false << LoadNotice::kStillLoading;
        }
    }
    void rowsNotThereAreNotCopied()
    {
        QFETCH(QString, route);
        QFETCH(bool, basarisiz);
        QFETCH(QString, mesaj);
        if (basarisiz)
            fake().on("GET", kFinans, R::fail(QStringLiteral("Sunucu hatası"), 500));
        else
            fake().on("GET", kFinans, R::hang());
        // A known text is put on the clipboard first. Finding it unchanged at the end shows that
        // nothing was copied, not even a lone header line.
        QApplication::clipboard()->setText(QStringLiteral("önceki"));
        // On a narrow window the page's own bar holds the button.
        QWidget *pencere = m_app->window.get();
        const QSize boyut = pencere->size();
        // Puts the window back to its former size on every way out, including the early return of
        // a failed check, so the narrow layout does not reach past this test.
        const auto geriAl = qScopeGuard([pencere, boyut] { pencere->resize(boyut); });
        pencere->resize(480, 800);
        QWidget *page = open<QWidget>(route);
        QVERIFY(page);
        // open() gives the page a width of 1000 whatever the window's size, so it has to be
        // narrowed again here to get the layout with the button in its own bar.
        page->resize(480, 760);
        // The retry button shows that the failure has arrived. Copying before that would still
        // find a load in progress and bring up the other message.
        if (basarisiz) QTRY_VERIFY(byName(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(click(page, QStringLiteral("CSV Kopyala")));
        QTRY_VERIFY(toastShows(mesaj));
        QVERIFY(!toastShows(QStringLiteral("0 kayıt panoya kopyalandı.")));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("önceki"));
    }

    // What a user types as money is read the Turkish way; what cannot be read says so under
    // the field and sends nothing.
    void typedMoneyIsNeverMisread_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("sheetName");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("titleField");
        QTest::addColumn<QString>("typed");
        // A row fills either "sent" or "shown". A filled "sent" means that the amount is accepted
        // and reaches the backend in that form; an empty one means that the sheet refuses it with
        // the text in "shown".
        QTest::addColumn<QString>("sent");   // empty: nothing sent
        QTest::addColumn<QString>("shown");  // under the field, or the toast
        const QString gelir = AppRoutes::kresGelir, harcama = AppRoutes::kresHarcama;
        // The dot groups thousands and the comma starts the decimals, so "1.500,50" is 1500.5.
        QTest::newRow("income thousands and decimals") << gelir << "kalemEkleSheet" << kFinans << "gelir_ekle" << "Açıklama" << "1.500,50" << "1500.5" << "";
        // The case that is easiest to misread: a parser that takes the dot as a decimal point
        // would send 1.5 instead of 1500.
        QTest::newRow("income thousands") << gelir << "kalemEkleSheet" << kFinans << "gelir_ekle" << "Açıklama" << "1.500" << "1500" << "";
        QTest::newRow("income decimal comma") << gelir << "kalemEkleSheet" << kFinans << "gelir_ekle" << "Açıklama" << "1500,5" << "1500.5" << "";
        // The letters o stand where zeros should be. Reading just the leading digits would send
        // 15, so the whole text has to be refused.
        QTest::newRow("income unreadable") << gelir << "kalemEkleSheet" << kFinans << "gelir_ekle" << "Açıklama" << "15oo" << ""
                                           << "Geçerli bir tutar girin (ör. 1.500,50)";
        // Zero can be read, so it passes the number check and is stopped by a separate rule with
        // its own message.
        QTest::newRow("income zero") << gelir << "kalemEkleSheet" << kFinans << "gelir_ekle" << "Açıklama" << "0" << "" << "Tutar 0'dan büyük olmalı.";
        QTest::newRow("expense thousands and decimals") << AppRoutes::kresGider << "kalemEkleSheet" << kFinans << "gider_ekle" << "Açıklama" << "1.500,50" << "1500.5" << "";
        QTest::newRow("purchase thousands") << harcama << "harcamaEkleSheet" << kHarcama << "ekle" << "Başlık" << "1.500" << "1500" << "";
        QTest::newRow("purchase thousands and decimals") << harcama << "harcamaEkleSheet" << kHarcama << "ekle" << "Başlık" << "1.500,50" << "1500.5" << "";
    }

    void typedMoneyIsNeverMisread()
    {
        QFETCH(QString, route);
        QFETCH(QString, sheetName);
        QFETCH(QString, path);
        QFETCH(QString, action);
        QFETCH(QString, titleField);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        fake().on("GET", path, R::ok(kayitlar({})));
        fake().on("POST", path, R::ok(json::object{{"id", 9}}));
        QWidget *page = open<QWidget>(route);
        QVERIFY(page);
        // Waits for the empty list's own state, so the add button is pressed on a page that has
        // finished loading.
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        const QString fab = route == AppRoutes::kresGelir   ? QStringLiteral("Gelir Ekle")
                            : route == AppRoutes::kresGider ? QStringLiteral("Gider Ekle")
                                                            : QStringLiteral("Harcama Ekle");
        QVERIFY(click(page, fab));
        QTRY_VERIFY(sheet(sheetName.toLatin1().constData()));
        QWidget *form = sheet(sheetName.toLatin1().constData());
        QVERIFY(typeText(form, titleField, QStringLiteral("Kermes")));
        QVERIFY(typeText(form, QStringLiteral("Tutar (₺)"), typed));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        // The accepted rows end here, once exactly one request has gone out with the expected
        // amount. The rest of the function is for refused input.
        if (!sent.isEmpty()) {
            QTRY_COMPARE(posts(path, action).size(), 1);
            QCOMPARE(param(posts(path, action).first(), "tutar"), sent);
            // An expense's supplier left empty is sent as an empty text.
            if (action == QLatin1String("gider_ekle")) QCOMPARE(param(posts(path, action).first(), "tedarikci"), QString());
            return;
        }
        auto *field = byName<AppFormTextField>(form, QStringLiteral("Tutar (₺)"));
        // The refusal may stand under the field or in a toast, depending on which check catches
        // it; either one satisfies the test.
        QTRY_VERIFY((field && field->errorText() == shown) || toastShows(shown));
        // There is nothing to wait for when no request is expected, so the loop runs for a moment
        // to let a wrongly sent one show up before the record is checked.
        QTest::qWait(50);
        QVERIFY(posts(path, action).isEmpty());
        QVERIFY(sheet(sheetName.toLatin1().constData()));   // what was typed stays
    }

    // A confirmed delete takes the row away; one the backend refused leaves it in place.
    void failedDeleteKeepsTheRow_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("soru");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("deleteOk");
        QTest::addColumn<bool>("menuden");
        // Each page gives three data rows: a refused delete, an accepted one, and an accepted one
        // started from the card's menu. The question differs from page to page, so its wording is
        // part of the data.
        const struct { const char *tag; QString route; const char *title; const char *soru; QString path; } pages[] = {
            {"income", AppRoutes::kresGelir, "Okul gezisi", "Gelir silinsin mi?", kFinans},
            {"purchases", AppRoutes::kresHarcama, "Okul gezisi", "Harcama silinsin mi?", kHarcama},
            {"contracts", AppRoutes::kresSozlesme, "Okul gezisi", "Sözleşme silinsin mi?", kFinans},
            {"scholarships", AppRoutes::kresBurs, "Ada Kaya", "Burs silinsin mi?", kBurs},
        };
        for (const auto &p : pages) {
            QTest::newRow(QByteArray(QByteArray(p.tag) + " refused").constData())
                << p.route << p.title << p.soru << p.path << false << false;
            QTest::newRow(QByteArray(QByteArray(p.tag) + " deleted").constData()) << p.route << p.title << p.soru << p.path << true << false;
            QTest::newRow(QByteArray(QByteArray(p.tag) + " deleted from the menu").constData())
                << p.route << p.title << p.soru << p.path << true << true;
        }
    }

    void failedDeleteKeepsTheRow()
    {
        QFETCH(QString, route);
        QFETCH(QString, title);
        QFETCH(QString, soru);
        QFETCH(QString, path);
        QFETCH(bool, deleteOk);
        QFETCH(bool, menuden);
        const json::object kayit{{"id", 4}, {"baslik", "Okul gezisi"}, {"tutar", 250}, {"tarih", "2026-12-01"},
                                 {"durum", "aktif"}, {"cocuk_ad", "Ada"}, {"cocuk_soyad", "Kaya"}, {"oran_yuzde", 20}};
        // The row is served once and every later load gets an empty list. After a refused delete
        // the card can therefore not come back through a reload: finding it in place means that
        // the page kept or restored it by itself.
        fake().on("GET", path, R::ok(kayitlar({kayit}))).times(1).then(R::ok(kayitlar({})));
        fake().on("GET", kCocuklar, R::ok(json::object{{"cocuklar", json::array{}}}));
        fake().on("POST", path, deleteOk ? R::ok() : R::fail(QStringLiteral("Kayıt kilitli")));
        QWidget *page = open<QWidget>(route);
        QVERIFY(page);
        QTRY_VERIFY(kartSirasi(page, title) >= 0);
        silTusu(page, title, menuden);
        // The delete has to stop at a question first. The request is counted only after "Sil" is
        // pressed in the dialog.
        QTRY_VERIFY(DialogHost::isDialogOpen());
        QVERIFY(showsText(m_app->window.get(), soru));
        QVERIFY(click(m_app->window.get(), QStringLiteral("Sil")));
        QTRY_COMPARE(posts(path, QStringLiteral("sil")).size(), 1);
        if (deleteOk) {
            QTRY_COMPARE(kartSirasi(page, title), -1);
            return;
        }
        QTRY_VERIFY(toastShows(QStringLiteral("Kayıt kilitli")));
        // Index 0 is the row's former place at the top of the list; kartSirasi() gives -1 for a
        // title that is not there, as the accepted case above expects.
        QCOMPARE(kartSirasi(page, title), 0);
    }

    // An automatic collection among the income is not deleted from here: its row offers nothing.
    void automaticIncomeIsNotDeleted()
    {
        // The source "odeme" is what marks this row as an automatic collection. It is otherwise an
        // ordinary income row, so the missing delete comes from that field.
        fake().on("GET", kFinans, R::ok(kayitlar({json::object{{"id", 9}, {"baslik", "Aidat tahsilatı"}, {"tutar", 900},
                                                                {"tarih", "2026-12-01"}, {"kaynak", "odeme"}}})));
        QWidget *page = open<QWidget>(AppRoutes::kresGelir);
        QVERIFY(page);
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Aidat tahsilatı")) >= 0);
        QVERIFY(kartAciklamasi(page, QStringLiteral("Aidat tahsilatı")).contains(QStringLiteral("otomatik tahsilat")));
        // Both ways to a delete are tried: the direct one here has to open no dialog, and the
        // card's menu below has to be empty.
        silTusu(page, QStringLiteral("Aidat tahsilatı"), false);
        QTest::qWait(50);
        QVERIFY(!DialogHost::isDialogOpen());
        QVERIFY(kartMenusu(page, QStringLiteral("Aidat tahsilatı")).isEmpty());
        QCOMPARE(posts(kFinans, QStringLiteral("sil")).size(), 0);
    }

    // A closed contract's and a cancelled scholarship's badge is the muted text colour: mid
    // grey on both themes, never near-white on the dark card.
    void mutedBadgeIsReadable_data()
    {
        QTest::addColumn<bool>("koyu");
        QTest::addColumn<QString>("sayfa");
        for (const char *sayfa : {"contract", "scholarship", "purchase"}) {
            QTest::addRow("%s light", sayfa) << false << QString::fromLatin1(sayfa);
            QTest::addRow("%s dark", sayfa) << true << QString::fromLatin1(sayfa);
        }
    }
    void mutedBadgeIsReadable()
    {
        QFETCH(bool, koyu);
        QFETCH(QString, sayfa);
        ThemeController &tema = ThemeController::registerPermanent();
        const ThemeMode onceki = tema.mode.peek();
        // The theme controller is registered permanently and outlives the test, so the earlier
        // mode is put back on every way out. Otherwise a dark row would change the theme for the
        // tests that follow.
        const auto geriAl = qScopeGuard([&tema, onceki] { tema.setMode(onceki); });
        tema.setMode(koyu ? ThemeMode::dark : ThemeMode::light);
        fake().on("GET", kCocuklar, R::ok(json::object{{"cocuklar", json::array{cocuk(3, "Ada")}}}));
        QWidget *page = nullptr;
        // The label the badge must show. The scholarship and the purchase are cancelled and share
        // this one; the contract is closed and replaces it in its own branch.
        QString etiket = QStringLiteral("İptal");
        if (sayfa == QLatin1String("scholarship")) {
            fake().on("GET", kBurs, R::ok(kayitlar({json::object{{"id", 2}, {"cocuk_id", 3}, {"oran_yuzde", 20}, {"durum", "iptal"}}})));
            page = open<KresBursView>(AppRoutes::kresBurs);
        } else if (sayfa == QLatin1String("purchase")) {
            fake().on("GET", kHarcama, R::ok(kayitlar({json::object{{"id", 6}, {"baslik", "Montessori seti"}, {"tutar", "4200"},
                                                                     {"tarih", "2026-12-02"}, {"durum", "iptal"}}})));
            page = open<KresHarcamaView>(AppRoutes::kresHarcama);
        } else {
            fake().on("GET", kFinans, R::ok(kayitlar({json::object{{"id", 7}, {"baslik", "Servis"}, {"durum", "sonlandi"}}})));
            page = open<KresSozlesmeView>(AppRoutes::kresSozlesme);
            etiket = QStringLiteral("Sona Erdi");
        }
        QVERIFY(page);
        // The list may not exist yet on the first turns of the polling, so a missing list counts
        // as zero rows and no null pointer is followed.
        QTRY_COMPARE(kartListesi(page) ? kartListesi(page)->count() : 0, 1);
        const KartListe::Satir satir = kartListesi(page)->row(0);
        QVERIFY(!satir.rozetler.isEmpty());
        QCOMPARE(satir.rozetler.first().metin, etiket);
        // A badge carries a tone and not a fixed colour. It is resolved against the list's own
        // theme context, which gives the colour for the mode set above.
        const QColor renk = satir.rozetler.first().ton.of(AppThemeContext(kartListesi(page)));
        // lightnessF() runs from 0 (black) to 1 (white). The bounds let a mid grey such as #808080
        // through at about 0.5, and turn away a near-white like #f0f0f0 (0.94) or a near-black
        // like #202020 (0.13), either of which would fade into one of the two cards.
        QVERIFY2(renk.lightnessF() > 0.3 && renk.lightnessF() < 0.75, qPrintable(renk.name()));
    }

    void scholarshipSheetChecks_data()
    {
        QTest::addColumn<QString>("percent");
        // Counted from 1 September 2026: 365 gives 1 September 2027, and -1 gives 31 August 2026,
        // one day before the start.
        QTest::addColumn<int>("endShift");   // days from the start
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("sent");
        QTest::newRow("decimal comma") << "12,5" << 365 << "" << "12.5";
        // 150 reads as a number and is refused for its range, while "on" two rows down cannot be
        // read at all; each has its own message.
        QTest::newRow("above 100") << "150" << 365 << "0'dan büyük, en fazla 100 olmalı" << "";
        QTest::newRow("unreadable") << "on" << 365 << "Geçerli bir sayı girin (ör. 1.500,50)" << "";
        QTest::newRow("end before start") << "20" << -1 << "Bitiş tarihi başlangıçtan önce olamaz." << "";
    }

    void scholarshipSheetChecks()
    {
        QFETCH(QString, percent);
        QFETCH(int, endShift);
        QFETCH(QString, refusal);
        QFETCH(QString, sent);
        // The dates come with the stored record and are not typed in the sheet, so the case with
        // the end before the start shows that the check on saving covers values the user did not
        // touch. The cancelled status is there to see whether an edit resets it.
        const json::object row{{"id", 8}, {"cocuk_id", 3}, {"cocuk_ad", "Ada"}, {"cocuk_soyad", "Kaya"}, {"oran_yuzde", 10},
                               {"baslangic", "2026-09-01"}, {"bitis", QDate(2026, 9, 1).addDays(endShift).toString(Qt::ISODate).toStdString()},
                               {"durum", "iptal"}};
        fake().on("GET", kBurs, R::ok(kayitlar({row})));
        fake().on("GET", kCocuklar, R::ok(json::object{{"cocuklar", json::array{cocuk(3, "Ada")}}}));
        fake().on("POST", kBurs, R::ok());
        auto *page = open<KresBursView>(AppRoutes::kresBurs);
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Ada Kaya")) >= 0);
        // The "|" entry is the menu's separator. The list is compared in order, so moving an entry
        // fails as well as dropping one.
        QCOMPARE(kartMenusu(page, QStringLiteral("Ada Kaya")),
                 (QStringList{QStringLiteral("Düzenle"), QStringLiteral("Durumu Değiştir"), QStringLiteral("|"), QStringLiteral("Sil")}));
        QVERIFY(menudenSec(QStringLiteral("Düzenle")));
        QTRY_VERIFY(sheet("bursSheet"));
        QWidget *form = sheet("bursSheet");
        QVERIFY(typeText(form, QStringLiteral("İndirim Yüzdesi (%)"), percent));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        if (!refusal.isEmpty()) {
            auto *field = byName<AppFormTextField>(form, QStringLiteral("İndirim Yüzdesi (%)"));
            // A refused percentage may be reported under its field, while the date order has no
            // percentage field to blame; accepting the toast or the field text covers both kinds.
            QTRY_VERIFY(toastShows(refusal) || (field && field->errorText() == refusal));
            QTest::qWait(50);
            QVERIFY(posts(kBurs, QStringLiteral("guncelle")).isEmpty());
            return;
        }
        QTRY_COMPARE(posts(kBurs, QStringLiteral("guncelle")).size(), 1);
        const auto r = posts(kBurs, QStringLiteral("guncelle")).first();
        QCOMPARE(param(r, "oran_yuzde"), sent);
        QCOMPARE(param(r, "durum"), QStringLiteral("iptal"));   // the edited record keeps its status
    }

    // A failed children load is shown in the picker with a retry, not as an empty picker.
    void scholarshipChildrenFailureOffersRetry()
    {
        fake().on("GET", kBurs, R::ok(kayitlar({})));
        // Switches the children endpoint from failing to working in the middle of the test. The
        // handler holds its own share of the flag, so the flag lives as long as the handler does,
        // even if a failed check ends the test early.
        auto ulasilir = std::make_shared<bool>(false);
        fake().on("GET", kCocuklar, [ulasilir](const FakeBackend::Request &) {
            return *ulasilir ? R::ok(json::object{{"cocuklar", json::array{cocuk(3, "Ada")}}})
                             : R::fail(QStringLiteral("Sunucu hatası"), 500);
        });
        auto *page = open<KresBursView>(AppRoutes::kresBurs);
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(click(page, QStringLiteral("Burs Tanımla")));
        QTRY_VERIFY(sheet("bursSheet"));
        QWidget *form = sheet("bursSheet");
        // The retry button has to be there before the flag is turned, so that the first load is
        // sure to have failed and the children can only come from the retry.
        QTRY_VERIFY(byName<QWidget>(form, QStringLiteral("Tekrar dene")));
        *ulasilir = true;
        QVERIFY(click(form, QStringLiteral("Tekrar dene")));
        // The picker is looked for anew on each turn, because it appears only once the children
        // have loaded. findText() gives -1 for a missing entry, so 0 or more means that Ada is on
        // offer.
        QTRY_VERIFY(byName<QComboBox>(form, QStringLiteral("Çocuk *")) &&
                    byName<QComboBox>(form, QStringLiteral("Çocuk *"))->findText(QStringLiteral("Ada Kaya")) >= 0);
    }

    // Choosing another period whose load fails shows the failure, never the previous figures.
    void failedPeriodNeverShowsPreviousFigures()
    {
        // The whole-year request carries no month and succeeds; any request with a month fails.
        // The figures agree with each other: 5000 income less 3766 expenses leaves the 1234 looked
        // for below.
        fake().on("GET", kKarZarar, [](const FakeBackend::Request &r) {
            if (r.hasQuery(QStringLiteral("ay"))) return R::fail(QStringLiteral("Sunucu hatası"), 500);
            return R::ok(json::object{{"gelir", 5000}, {"net_kar", 1234}, {"gider", json::object{{"toplam", 3766}}}});
        });
        auto *kz = open<KresKarZararView>(AppRoutes::kresKarZarar);
        QVERIFY(kz);
        QTRY_VERIFY(showsText(kz, QStringLiteral("₺1.234")));
        QVERIFY(click(kz, QStringLiteral("Mar")));
        QTRY_VERIFY(showsText(kz, QStringLiteral("Kâr-zarar verileri yüklenemedi")));
        // The failure text alone would not rule out the old profit standing next to it, so its
        // absence is checked separately.
        QVERIFY(!showsText(kz, QStringLiteral("₺1.234")));
        QVERIFY(byName<QWidget>(kz, QStringLiteral("Tekrar dene")));
    }

    void failedMonthNeverShowsPreviousSummary()
    {
        // Only today's month is answered, so the page's first load succeeds and one step forward
        // fails. The month numbers differ even from December to January, so the test holds on any
        // day of the year.
        fake().on("GET", kFinans, [](const FakeBackend::Request &r) {
            if (param(r, "ay") != QString::number(QDate::currentDate().month())) return R::fail(QStringLiteral("Sunucu hatası"), 500);
            return R::ok(json::object{{"gelir", 4321}});
        });
        auto *rapor = open<KresFinansRaporView>(AppRoutes::kresFinansRapor);
        QVERIFY(rapor);
        QTRY_COMPARE(tile(rapor, "raporGelir"), QStringLiteral("₺4.321"));
        QVERIFY(click(rapor, QStringLiteral("Sonraki ay")));
        QTRY_VERIFY(showsText(rapor, QStringLiteral("Finansal özet yüklenemedi")));
        // The tile itself has to be gone, not just its number: an empty or zero tile would pass
        // for a real figure.
        QVERIFY(!rapor->findChild<AppStatCard *>(QStringLiteral("raporGelir")));
    }

    // The purchase's detail sheet changes its status; the chosen status sends nothing.
    void purchaseStatusFromItsDetailSheet()
    {
        // The amount is sent as text, and both the total tile and the detail sheet have to show it
        // as 4.200. The status starts as approved, which makes "Onaylandı" the choice already
        // made.
        const json::object kayit{{"id", 6}, {"baslik", "Montessori seti"}, {"tutar", "4200"}, {"tarih", "2026-12-02"},
                                 {"kategori", "egitim_malzemesi"}, {"tedarikci", "Eğitim Dünyası"}, {"durum", "onaylandi"}};
        fake().on("GET", kHarcama, R::ok(kayitlar({kayit})));
        fake().on("POST", kHarcama, R::ok());
        auto *page = open<KresHarcamaView>(AppRoutes::kresHarcama);
        QVERIFY(page);
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Montessori seti")) >= 0);
        QCOMPARE(tile(page, "harcamaToplam"), QStringLiteral("₺4.200"));
        // Enter on the focused row opens it as a click does.
        KartListesi *l = kartListesi(page);
        l->setFocus();
        l->setCurrentRow(kartSirasi(page, QStringLiteral("Montessori seti")));
        QTest::keyClick(l, Qt::Key_Return);
        QTRY_VERIFY(sheet("harcamaDetaySheet"));
        QWidget *detay = sheet("harcamaDetaySheet");
        QVERIFY(showsText(detay, QStringLiteral("₺4.200")));   // a text amount is its amount here too
        // Pressing the status the purchase already has must send nothing. The short wait that
        // follows gives a wrongly sent update time to be recorded.
        QVERIFY(click(detay, QStringLiteral("Onaylandı")));
        QTest::qWait(50);
        QVERIFY(posts(kHarcama, QStringLiteral("guncelle")).isEmpty());
        QVERIFY(click(detay, QStringLiteral("Ödendi")));
        QTRY_COMPARE(posts(kHarcama, QStringLiteral("guncelle")).size(), 1);
        // The button shows the label "Ödendi" while the request carries the stored code "odendi";
        // the toast uses the label again.
        QCOMPARE(param(posts(kHarcama, QStringLiteral("guncelle")).first(), "durum"), QStringLiteral("odendi"));
        // The sheet closes by itself after the accepted change, so a second status cannot be
        // picked from the old one.
        QTRY_VERIFY(!sheet("harcamaDetaySheet"));
        QTRY_VERIFY(toastShows(QStringLiteral("Durum güncellendi: Ödendi")));
    }

    // The renewal page lists running contracts that end within 60 days or have ended, soonest
    // first; "Yenile (+1 yıl)" (the card's button, or Enter) asks first and only a confirmed one
    // adds the next term's contract.
    void renewalAsksFirst_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::addColumn<bool>("onay");
        QTest::newRow("button, cancelled") << false << false;
        QTest::newRow("button, confirmed") << false << true;
        QTest::newRow("Enter, confirmed") << true << true;
    }
    void renewalAsksFirst()
    {
        QFETCH(bool, enter);
        QFETCH(bool, onay);
        // Dates are counted from today, so the contracts keep their distance to the 60-day limit
        // whenever the test is run.
        const auto gun = [](int n) { return QDate::currentDate().addDays(n).toString(Qt::ISODate).toStdString(); };
        const auto sozlesme = [](int id, const char *baslik, const std::string &bitis, const char *durum) {
            return json::object{{"id", id}, {"baslik", baslik}, {"bitis", bitis}, {"durum", durum}, {"taraf_adi", "Ayşe Kaya"}};
        };
        // Two of the four belong on the page: "Servis" ends in 30 days and "Kira" ended 5 days
        // ago. "Uzak" is 200 days away, and "Kapalı" ends in 10 days but is no longer running. The
        // soonest end comes first, so "Kira" stands before "Servis" although the backend sends it
        // second.
        fake().on("GET", kFinans, R::ok(kayitlar({sozlesme(1, "Servis", gun(30), "aktif"), sozlesme(2, "Kira", gun(-5), "aktif"),
                                                  sozlesme(3, "Uzak", gun(200), "aktif"), sozlesme(4, "Kapalı", gun(10), "sonlandi")})));
        fake().on("POST", kFinans, R::ok(json::object{{"id", 9}}));
        QWidget *page = open<QWidget>(AppRoutes::kresDonemYenileme);
        QVERIFY(page);
        QTRY_COMPARE(kartBasliklari(page), (QStringList{"Kira", "Servis"}));
        QVERIFY(kartAciklamasi(page, QStringLiteral("Kira")).contains(QStringLiteral("Süresi doldu")));
        QVERIFY(kartAciklamasi(page, QStringLiteral("Servis")).contains(QStringLiteral("gün kaldı")));
        QVERIFY(kartAciklamasi(page, QStringLiteral("Servis")).contains(QStringLiteral("Ayşe Kaya")));
        if (enter) {
            // Enter acts on the list's current row, so the list needs the focus and "Servis", the
            // second card, has to be selected first; otherwise the key could renew another
            // contract.
            KartListesi *l = kartListesi(page);
            l->setFocus();
            l->setCurrentRow(kartSirasi(page, QStringLiteral("Servis")));
            QTest::keyClick(l, Qt::Key_Return);
        } else {
            QVERIFY(kartaTikla(page, QStringLiteral("Servis"), QStringLiteral("Yenile (+1 yıl)")));
        }
        QTRY_VERIFY(DialogHost::isDialogOpen());
        QVERIFY(showsText(m_app->window.get(), QStringLiteral("Servis bir yıl uzatılarak")));
        // The question is open and nothing may have been sent yet; the contract is added only
        // after the answer.
        QVERIFY(posts(kFinans, QStringLiteral("sozlesme_ekle")).isEmpty());
        QVERIFY(click(m_app->window.get(), onay ? QStringLiteral("Yenile") : QStringLiteral("Vazgeç")));
        if (!onay) {
            QTRY_VERIFY(!DialogHost::isDialogOpen());
            // The dialog closing does not prove that nothing follows it, so pending events are run
            // before the check that no contract was added.
            m_app->settle();
            QVERIFY(posts(kFinans, QStringLiteral("sozlesme_ekle")).isEmpty());
            return;
        }
        // Exactly one new contract is added, under the old title with the renewal suffix. The
        // status change that marks the old contract goes to the same path, but posts() leaves it
        // out because its action is different.
        QTRY_COMPARE(posts(kFinans, QStringLiteral("sozlesme_ekle")).size(), 1);
        QCOMPARE(param(posts(kFinans, QStringLiteral("sozlesme_ekle")).first(), "baslik"), QStringLiteral("Servis (Yenileme)"));
    }
};

QTEST_MAIN(tst_KresFinansSayfalari)
#include "tst_kres_finans_sayfalari.moc"
