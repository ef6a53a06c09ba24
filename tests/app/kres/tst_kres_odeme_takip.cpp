// The payments page in the real window against the fake backend: the figures over every row,
// the rows' effective status, taking a payment (what reaches the backend, money read the Turkish
// way, an amount above what remains asked about, the receipt and its header), the payment form,
// the bulk delete of what the user sees, the settings sheets that never save over a failed
// load, the plan sheet, the transfer-receipt card and the export's names and amounts.
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/core/format/app_input.h"
#include "app/core/ui/app_toast.h"
#include "app/core/pdf/kres_makbuz_service.h"
#include "platform/print/print_share.h"
#include "app/modules/kres/views/finans/kres_odeme_dialoglari.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/modules/kres/controllers/finans/kres_odeme_takip_controller.h"
#include "app/modules/kres/views/finans/kres_odeme_takip_view.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_switch.h"
#include "app/routes/kres/kres_routes.h"
#include "app/core/pdf/pdf_fonts.h"
#include "platform/overlay/dialog_host.h"
#include "platform/pickers/file_picker.h"

#include <QDate>
#include <QTime>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QPlainTextEdit>
#include "app/core/ui/components/app_filter_chip.h"
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The paths asked of the fake backend. Most are used twice over, to register an answer with on()
// and to count or read back what the page sent, so both sides have to keep the same spelling.
const QString kList = QStringLiteral("odemeler/list");
const QString kKaydet = QStringLiteral("odemeler/kaydet");
const QString kSil = QStringLiteral("odemeler/sil");
const QString kHatirlatmaAyar = QStringLiteral("odemeler/hatirlatma_ayar");
const QString kOnlineAyar = QStringLiteral("odemeler/online/ayar");
const QString kDekont = QStringLiteral("odemeler/dekont_durum");
// The plan endpoint is a full script path, unlike the short "odemeler/..." forms above, and the
// fake is registered under exactly this string.
const QString kPlan = QStringLiteral("kres/kres_finans/kres_odeme.php");

// A due or payment date relative to today, as ISO text. Overdue and waiting are decided against
// the current date, so fixed dates would change the expected status as time passes.
QString gun(int offset) { return QDate::currentDate().addDays(offset).toString(Qt::ISODate); }

// One payment row as the list answers it. The amounts are json::value rather than numbers so that
// a test can hand in text such as "750.5" or "bin lira" and see how the page reads it. The child's
// id is 3, the child that liste() serves.
json::object odeme(int id, const char *ad, json::value tutar, json::value odenen, json::value durum, const QString &vade)
{
    json::object o{{"id", id},          {"cocuk_id", 3},           {"cocuk_adi", ad}, {"donem", "2026-2027"},
                   {"tur", "Aidat"},    {"tutar", std::move(tutar)}, {"odenen", std::move(odenen)},
                   {"vade_tarihi", vade.toStdString()}, {"aciklama", "Eylül aidatı"}, {"kres_adi", "Papatya Kreşi"}};
    // A null status leaves the key out altogether, which is how the figures test gets a row
    // without a status; writing it as null would test a different answer.
    if (!durum.is_null()) o["durum"] = std::move(durum);
    return o;
}

// A row as the list answer gives it without "cocuk_adi": first and last name apart.
json::object adSoyadli(int id, const char *ad, const char *soyad, json::value tutar)
{
    // Starts from a complete row with nothing paid and a week to go, then replaces the joined name
    // with the two parts, so the full name has to be put together by the code under test.
    json::object o = odeme(id, "", std::move(tutar), 0, "odenmedi", gun(7));
    o.erase("cocuk_adi");
    o["cocuk_ad"] = ad;
    o["cocuk_soyad"] = soyad;
    return o;
}

FakeFilePicker &files() { return static_cast<FakeFilePicker &>(FilePicker::instance()); }
// The cast is unchecked: it holds only while the instance is the fake one. The tests read
// `presented` through it to count print jobs, and set `printToFile` and `answer` to steer what
// printing does.
FakePrintShare &prints() { return static_cast<FakePrintShare &>(PrintShare::instance()); }

QList<FakeBackend::Request> posts(const QString &path)
{
    // The settings sheets load and save on one path, so requests(path) mixes the GETs with the
    // save. Filtering by method lets a test say that nothing was saved although the sheet was
    // loaded twice.
    QList<FakeBackend::Request> out;
    for (const auto &r : requests(path))
        if (r.method == "POST") out.append(r);
    return out;
}
} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each data row of those
// with a `_data` twin, so answers are registered afresh inside the tests. The usual order is:
// register the answers, open the page, wait for the rows, act, then check the request bodies and
// the toasts. QObject stays the first base because moc requires it; the helpers come from
// KayitSayfa.
class tst_KresOdemeTakip : public QObject, KayitSayfa {
    Q_OBJECT

    KresOdemeTakipView *open() { return sayfaAc<KresOdemeTakipView>(AppRoutes::kresOdemeler); }

    // Registers the payments and the single child of the nursery, id 3, which the payment form's
    // child picker needs. Call it before open(). Called again later, as the unanswered payment
    // test does, it sets what the next read of the list finds.
    void liste(const json::array &rows)
    {
        fake().on("GET", kList, R::ok(json::object{{"odemeler", rows}}));
        fake().on("GET", QStringLiteral("cocuklar/list"),
                  R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 3}, {"ad", "Can"}, {"soyad", "Kaya"}}}}}));
    }

    // The row of the child's card, -1 when none is shown.
    static int satir(QWidget *page, const QString &ad) { return kartSirasi(page, ad); }

    // The status chip of a label (a figure tile may carry the same name).
    bool chip(QWidget *page, const QString &label) const
    {
        // Matches by label and visibility and stops at the first hit. False means that no such
        // chip is showing, which callers turn into a failure with QVERIFY.
        for (auto *c : page->findChildren<AppFilterChip *>())
            if (c->label() == label && c->isVisibleTo(page)) {
                QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
                return true;
            }
        return false;
    }

    // Clicks the newest visible control of that name.
    bool sonuncuya(QWidget *root, const QString &name) const
    {
        // Walks all widgets and lets the last match win. A dialog added to the window after the
        // page comes later in findChildren's order, so its "Sil" is taken rather than the page's
        // button of the same name. Hidden and disabled controls are passed over, and with no match
        // at all nothing is clicked and false is returned.
        QWidget *last = nullptr;
        for (auto *w : root->findChildren<QWidget *>())
            if (w->accessibleName() == name && w->isVisibleTo(root) && w->isEnabled()) last = w;
        if (!last) return false;
        QTest::mouseClick(last, Qt::LeftButton, {}, last->rect().center());
        return true;
    }

    // The page over the one row given, Ada's, with the take-payment sheet opened on it.
    QWidget *odemeAlAc(json::object row)
    {
        // The row must be one that still has something to pay: a tap on a fully paid row opens the
        // edit form instead, as editClearsTheNote() shows. The card is awaited by the name "Ada",
        // so the row has to carry that name.
        liste(json::array{std::move(row)});
        auto *page = open();
        if (!QTest::qWaitFor([&] { return satir(page, QStringLiteral("Ada")) >= 0; })) return nullptr;
        if (!kartaTikla(page, QStringLiteral("Ada"))) return nullptr;
        // The wait's own result is dropped because the return line looks the sheet up again: a
        // sheet that did not open in time gives nullptr, and callers check for that before using
        // it.
        QTest::qWaitFor([this] { return modal("odemeAlSheet") != nullptr; });
        return modal("odemeAlSheet");
    }

    QString alanHatasi(QWidget *root, const QString &label) const
    {
        // A field without an error gives an empty string, while a label that matches no field
        // gives "<yok>". A comparison with an exact message therefore fails visibly when the label
        // is misspelt or the field is gone.
        for (auto *f : root->findChildren<AppFormTextField *>())
            if (f->label() == label) return f->errorText().value_or(QString());
        return QStringLiteral("<yok>");
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // Every row counts where it is shown: a row without a status is unpaid in the counters and
    // the amount waiting too.
    void figuresCountEveryRow()
    {
        // Five rows, one for each case. Ada, Deniz and Ece wait; Bora is part paid but due
        // yesterday, so she counts as overdue and not as waiting; Cem is paid. What is still owed
        // comes to 2850.5, and the tile shows whole lira, hence ₺2.851.
        liste(json::array{odeme(1, "Ada", 1000, 0, "odenmedi", gun(5)), odeme(2, "Bora", 1000, 400, "kismi", gun(-1)),
                          odeme(3, "Cem", 800, 800, "odendi", gun(-10)), odeme(4, "Deniz", 500, 0, nullptr, gun(3)),
                          odeme(5, "Ece", "750.5", 0, "odenmedi", gun(0))});
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_COMPARE(tile(page, "odemeBekliyor"), QStringLiteral("3"));   // Ada, Deniz (no status), Ece (due today)
        QCOMPARE(tile(page, "odemeGecikti"), QStringLiteral("1"));
        QCOMPARE(tile(page, "odemeOdendi"), QStringLiteral("1"));
        // 1000 + 600 + 500 + 750.5 (a text amount read as written).
        QCOMPARE(tile(page, "odemeBekleyenTutar"), QStringLiteral("₺2.851"));
        // Money received is summed over part payments as well as finished ones: 400 from Bora and
        // 800 from Cem.
        QCOMPARE(tile(page, "odemeTahsilat"), QStringLiteral("₺1.200"));
        QCOMPARE(kartBasliklari(page).size(), 5);
        // Bora's stored status is "kismi", yet her card reads overdue: the due date outranks the
        // part payment in what is shown.
        QVERIFY(kartAciklamasi(page, QStringLiteral("Bora")).startsWith(QStringLiteral("Vadesi Geçti. ")));
        // The card's name carries the full amount of the row, 1000, not the 600 still owed. The
        // sign tells an open payment (minus) from a paid one (plus).
        QCOMPARE(kartAdi(page, QStringLiteral("Bora")), QStringLiteral("Bora, -₺1.000"));
        QCOMPARE(kartAdi(page, QStringLiteral("Cem")), QStringLiteral("Cem, +₺800"));
        // A status filter narrows the list, never the figures.
        QVERIFY(chip(page, QStringLiteral("Ödendi")));
        QTRY_COMPARE(kartBasliklari(page), QStringList{QStringLiteral("Cem")});
        QCOMPARE(tile(page, "odemeBekleyenTutar"), QStringLiteral("₺2.851"));
    }

    // A nursery's rows: children by their full name, narrowed by the search; a reload that
    // changes one payment changes its card in place, the list, its scroll and the keyboard's
    // row staying where they were.
    void rowsFollowChangesInPlace()
    {
        // `rows` is the first answer and `sonra` the one after the refresh. They are alike except
        // for row 7, so any other movement on the page comes from the reload itself and not from
        // the data.
        json::array rows, sonra;
        for (int i = 1; i <= 60; ++i) {
            json::object o = odeme(i, "", 1000, 0, "odenmedi", gun(i));
            o.erase("cocuk_adi");
            o["cocuk_ad"] = i == 7 ? "Can" : "Ece";
            o["cocuk_soyad"] = i == 7 ? "Kaya" : "Ak " + std::to_string(i);
            rows.push_back(o);
            // The object was already copied into `rows` above, so changing it here touches the
            // second answer only. Row 7 goes from nothing paid to 400 of 1000.
            if (i == 7) {
                o["odenen"] = 400;
                o["durum"] = "kismi";
            }
            sonra.push_back(o);
        }
        // The first GET gets the unchanged rows and later ones get the changed rows. The switch
        // depends on the number of reads, so an extra list request before the refresh would use up
        // the first answer too early.
        fake().on("GET", kList, R::ok(json::object{{"odemeler", rows}})).times(1).then(R::ok(json::object{{"odemeler", sonra}}));
        auto *page = open();
        QTRY_COMPARE(kartBasliklari(page).size(), 60);
        const int can = satir(page, QStringLiteral("Can Kaya"));
        QVERIFY(can >= 0);
        KartListesi *list = kartListesi(page);
        auto *area = page->findChild<QScrollArea *>();
        // The scroll range is known only after the sixty cards have been laid out. Setting the bar
        // to 1500 before that would be clamped to the smaller range and the scroll check would
        // prove little.
        QTRY_VERIFY(area && area->verticalScrollBar()->maximum() > 2000);
        area->verticalScrollBar()->setValue(1500);
        list->setFocus();
        list->setCurrentRow(can);   // brings the card into view
        // Read after setCurrentRow(), not assumed to be 1500, because making the row current may
        // scroll the area to bring the card into view.
        const int scroll = area->verticalScrollBar()->value();
        QVERIFY(kartAciklamasi(page, QStringLiteral("Can Kaya")).startsWith(QStringLiteral("Bekliyor. ")));
        // The focus leaves the list for the page before the refresh key is sent, so the check on
        // currentRow() below shows that the row is remembered even though the list is not focused.
        page->setFocus();
        QTest::keySequence(page, QKeySequence::Refresh);
        QTRY_VERIFY(kartAciklamasi(page, QStringLiteral("Can Kaya")).startsWith(QStringLiteral("Kısmi. ")));
        // Compares pointers: the list widget must be the very same object. A list built anew could
        // show the right cards and still lose focus, scroll and current row.
        QCOMPARE(kartListesi(page), list);
        QCOMPARE(list->currentRow(), can);
        QCOMPARE(area->verticalScrollBar()->value(), scroll);
        // The search narrows the same list.
        QVERIFY(typeText(page, QStringLiteral("Çocuk veya veli adı…"), QStringLiteral("can")));
        QTRY_COMPARE(kartBasliklari(page), QStringList{QStringLiteral("Can Kaya")});
        QCOMPARE(kartListesi(page), list);
    }

    // Every action of a card is reachable from the keyboard and read out: Enter takes a payment,
    // the menu key offers the receipt's review as well.
    void keyboardReachesEveryAction()
    {
        json::object r = odeme(4, "Ada", 1000, 0, "odenmedi", gun(3));
        // The receipt's address is what makes the card offer the review actions. Bora's row has
        // none, so the two cards together show both menus.
        r["dekont_url"] = "/uploads/demo/dekont.jpg";
        liste(json::array{r, odeme(5, "Bora", 900, 0, "odenmedi", gun(4))});
        fake().on("POST", kDekont, R::ok());
        auto *page = open();
        QTRY_COMPARE(kartBasliklari(page).size(), 2);
        // Asks through the accessibility interface, the way a screen reader does, so the cards
        // have to be exposed as named children of the list even where they are not widgets of
        // their own.
        QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(kartListesi(page));
        QVERIFY(a11y);
        QCOMPARE(a11y->text(QAccessible::Name), QStringLiteral("Ödemeler"));
        QCOMPARE(a11y->childCount(), 2);
        // The row is looked up by name and the same index is used for the accessible child, so
        // this also shows that the accessible children follow the order of the cards.
        const int ada = satir(page, QStringLiteral("Ada"));
        QCOMPARE(a11y->child(ada)->text(QAccessible::Name), QStringLiteral("Ada, -₺1.000"));
        QCOMPARE(a11y->child(ada)->text(QAccessible::Description),
                 QStringLiteral("Bekliyor. Aidat • 2026-2027 • Vade: %1. Dekont: Onay bekliyor. Enter: Ödeme Al. "
                                "Menü tuşu: Ödeme Al, Dekontu büyüt, Reddet, Onayla")
                     .arg(gun(3)));
        // A card without a receipt has Enter's action only.
        QCOMPARE(kartMenusu(page, QStringLiteral("Bora")), QStringList());
        KartListesi *list = kartListesi(page);
        list->setFocus();
        list->setCurrentRow(ada);
        // Enter is sent to the list, which acts on its current row. Without the setCurrentRow()
        // above it would not be certain whose sheet opens.
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(modal("odemeAlSheet"));
        // The sheet must be gone before the menu is asked for, otherwise it would still lie over
        // the page and take the input.
        DialogHost::closeAll();
        QTRY_VERIFY(!modal("odemeAlSheet"));
        QCOMPARE(kartMenusu(page, QStringLiteral("Ada")),
                 (QStringList{"Ödeme Al", "Dekontu büyüt", "Reddet", "Onayla"}));
        QVERIFY(menudenSec(QStringLiteral("Onayla")));
        QTRY_COMPARE(requests(kDekont).size(), 1);
        // The request must name payment 4, the card the menu was opened on, and not its place in
        // the list.
        QCOMPARE(requests(kDekont).first().jsonObject().at("odeme_id").to_number<qint64>(), 4);
    }

    // A refresh that fails (refused, or no backend at all) keeps the rows on screen and says
    // why they did not change, with "Tekrar dene", which asks again.
    void failedRefreshKeepsTheRows_data()
    {
        // The flag picks between a dropped connection and an answer with status 503. The message
        // is left empty for the dropped one, where this test does not fix the wording.
        QTest::addColumn<bool>("baglantiYok");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("refused") << false << QStringLiteral("Sunucuya ulaşılamadı");
        QTest::newRow("no connection") << true << QString();
    }
    void failedRefreshKeepsTheRows()
    {
        QFETCH(bool, baglantiYok);
        QFETCH(QString, mesaj);
        // The load succeeds once and what follows fails, so the page has rows to lose by the time
        // F5 is pressed.
        fake().on("GET", kList, R::ok(json::object{{"odemeler", json::array{odeme(1, "Ada", 1000, 0, "odenmedi", gun(5))}}}))
            .times(1)
            .then(baglantiYok ? R::drop() : R::fail(mesaj, 503));
        fake().on("GET", QStringLiteral("cocuklar/list"), R::ok(json::object{{"cocuklar", json::array{}}}));
        auto *page = open();
        QTRY_VERIFY(satir(page, QStringLiteral("Ada")) >= 0);
        page->setFocus();
        QTest::keySequence(page, QKeySequence::Refresh);
        // Waits for the second request first. Without this the checks could pass on the rows of
        // the first load before the refresh had been sent at all.
        QTRY_VERIFY(requests(kList).size() >= 2);
        // Looks the toast up anew on each call rather than keeping a pointer, since a toast may
        // close in between. An empty `mesaj` is contained in any text, so in the "no connection"
        // case whichever error toast is showing will do.
        const auto toast = [mesaj]() -> ToastWidget * {
            for (ToastWidget *t : ToastWidget::shown())
                if (t->severity() == AppToast::Severity::error && t->message().contains(mesaj)) return t;
            return nullptr;
        };
        QTRY_VERIFY(toast());
        // The rows are built again with the same data; a new row shows a turn after it is laid out.
        QTRY_VERIFY(satir(page, QStringLiteral("Ada")) >= 0);
        QCOMPARE(tile(page, "odemeBekleyenTutar"), QStringLiteral("₺1.000"));
        // The retry: the bar's "Tekrar dene", or a tap on the card.
        const qsizetype sorulan = requests(kList).size();
        // The toast may or may not carry an action button. Both forms must lead to a new request,
        // so the test takes whichever is there instead of fixing the form.
        if (QAbstractButton *b = toast()->actionButton()) {
            QCOMPARE(b->text(), QStringLiteral("Tekrar dene"));
            b->click();
        } else {
            QTest::mouseClick(toast(), Qt::LeftButton, {}, toast()->rect().center());
        }
        QTRY_VERIFY(requests(kList).size() > sorulan);
    }

    // The Finans tab shows the same list: F5 there reloads it, and a failure says so.
    void finansTabRefreshes()
    {
        fake().on("GET", kList, R::ok(json::object{{"odemeler", json::array{odeme(1, "Ada", 1000, 0, "odenmedi", gun(5))}}}))
            .times(1)
            .then(R::fail(QStringLiteral("Sunucuya ulaşılamadı"), 503));
        fake().on("GET", QStringLiteral("cocuklar/list"), R::ok(json::object{{"cocuklar", json::array{}}}));
        // Opening the payments page first brings the shared controller and its loaded rows into
        // being. The tab made below is checked against that same list.
        QVERIFY(open());
        QTRY_VERIFY(Di::findShared<KresOdemeTakipController>() && Di::find<KresOdemeTakipController>().odemeler.hasValue());
        // The tab is made by hand as a child of the window, so it has to be sized, shown and
        // raised here; its cards need a real size and visibility to be found. The unique_ptr
        // deletes it at the end of the test, and Qt then takes it off its parent's list of
        // children.
        auto tab = std::make_unique<KresFinansView>();
        tab->setParent(m_app->window.get());
        tab->resize(1000, 700);
        tab->show();
        tab->raise();
        QTRY_VERIFY(satir(tab.get(), QStringLiteral("Ada")) >= 0);
        const qsizetype sorulan = requests(kList).size();
        tab->setFocus();
        QTest::keySequence(tab.get(), QKeySequence::Refresh);
        QTRY_VERIFY(requests(kList).size() > sorulan);
        // The failing answer has to be reported from this tab too, and the check after it shows
        // that Ada's card outlives the failure.
        QTRY_VERIFY(toastShows(QStringLiteral("Sunucuya ulaşılamadı")));
        QVERIFY(satir(tab.get(), QStringLiteral("Ada")) >= 0);
    }

    // An export of rows that failed to load exports nothing and says why, not "no payments".
    void failedListIsNotExported()
    {
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        // The fake keeps its list of print jobs, so the test compares with the count before the
        // click instead of expecting zero.
        const int calls = int(prints().presented.size());
        QVERIFY(click(page, QStringLiteral("PDF olarak dışa aktar")));
        // Waiting for the server's own message also makes the negative checks below meaningful: by
        // then the export has already run and decided.
        QTRY_VERIFY(toastShows(QStringLiteral("Sunucu hatası")));
        QVERIFY(!toastShows(QStringLiteral("Dışa aktarılacak ödeme yok")));
        QCOMPARE(int(prints().presented.size()), calls);
    }

    // Reminders while one is on its way: a single one goes during the bulk one; the bulk one
    // is refused out loud while any reminder runs.
    void remindersWhileOneRuns_data()
    {
        // `tekler` and `toplular` are the POSTs expected in the end. A bulk started during a
        // single one leaves the bulk count at 0, and a second bulk leaves it at 1, because the
        // refused one is not sent later.
        QTest::addColumn<QString>("ilk");      // "tek" or "toplu"
        QTest::addColumn<QString>("ikinci");
        QTest::addColumn<int>("tekler");
        QTest::addColumn<int>("toplular");
        QTest::newRow("single during bulk") << "toplu" << "tek" << 1 << 1;
        QTest::newRow("bulk during single") << "tek" << "toplu" << 1 << 0;
        QTest::newRow("bulk twice") << "toplu" << "toplu" << 0 << 1;
    }
    void remindersWhileOneRuns()
    {
        QFETCH(QString, ilk);
        QFETCH(QString, ikinci);
        QFETCH(int, tekler);
        QFETCH(int, toplular);
        const QString kTek = QStringLiteral("odemeler/hatirlat");
        const QString kToplu = QStringLiteral("odemeler/hatirlat_toplu");
        // The first reminder has to be still unanswered when the second is tried, hence the 800
        // ms. A single one that comes second is answered at once; the bulk one is slow in all
        // three cases.
        fake().on("POST", kTek, R::ok(json::object{{"bildirim", 1}, {"sms", 0}}).delayed(ilk == u"tek" ? 800 : 0));
        fake().on("POST", kToplu, R::ok(json::object{{"odeme", 1}, {"bildirim", 1}, {"sms", 0}}).delayed(800));
        liste(json::array{odeme(1, "Ada", 1000, 0, "odenmedi", gun(3))});
        auto *page = open();
        QTRY_VERIFY(satir(page, QStringLiteral("Ada")) >= 0);
        // Starts a reminder the way the user does, through the menu for the bulk one and through
        // Ada's payment sheet for the single one. The result says whether the control could be
        // used, so a step that cannot be reached fails the test where it happens.
        const auto bas = [&](const QString &hangi) {
            if (hangi == u"toplu") return menuSec(page, QStringLiteral("Hatırlatma"), QStringLiteral("Tümüne Hatırlat\nVadesi yaklaşan + geçenler"));
            if (!kartaTikla(page, QStringLiteral("Ada"))) return false;
            if (!QTest::qWaitFor([this] { return modal("odemeAlSheet") != nullptr; })) return false;
            return click(modal("odemeAlSheet"), QStringLiteral("Veliye Hatırlatma Gönder"));
        };
        QVERIFY(bas(ilk));
        // Makes certain that the first request has reached the backend. Trying the second before
        // that would test two quick clicks, not a reminder already on its way.
        QVERIFY(fake().waitForRequests(ilk == u"tek" ? kTek : kToplu, 1));
        QVERIFY(bas(ikinci));
        if (ikinci == u"toplu") QTRY_VERIFY(toastShows(QStringLiteral("Hatırlatma gönderiliyor; bitince tekrar deneyin")));
        else QVERIFY(fake().waitForRequests(kTek, 1));
        // The closing toast is chosen by the first reminder, which must finish normally even
        // though another was tried meanwhile. The counts are read after it, when a wrongly queued
        // request would have had its chance.
        QTRY_VERIFY(toastShows(ilk == u"tek" ? QStringLiteral("Hatırlatma gönderildi") : QStringLiteral("SMS gönderildi")));
        QCOMPARE(int(posts(kTek).size()), tekler);
        QCOMPARE(int(posts(kToplu).size()), toplular);
    }

    void failedFirstLoadIsAnError()
    {
        // With no earlier rows to fall back on, the failure takes the whole page as an error with
        // a retry button, unlike the failed refresh above, which keeps its cards.
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(showsText(page, QStringLiteral("Ödemeler yüklenemedi")));
        QVERIFY(byName(page, QStringLiteral("Tekrar dene")));
    }

    // Taking a payment: the sheet proposes what remains; the typed amount is read the Turkish
    // way and sent alone, with the method as the note and no status (the backend adds it to what
    // was paid and decides the status); the receipt is offered.
    void takingAPayment_data()
    {
        // In Turkish the dot groups thousands and the comma starts the decimals: "1.500" is 1500
        // and not 1.5, "1.500,50" is 1500.5. The last row pays 1600, exactly the rest of 2000 -
        // 400, which must still go through without a question.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("sent");
        QTest::newRow("grouped thousands") << QStringLiteral("1.500") << 1500.0;
        QTest::newRow("grouped with decimals") << QStringLiteral("1.500,50") << 1500.5;
        QTest::newRow("decimal comma") << QStringLiteral("250,5") << 250.5;
        QTest::newRow("the rest") << QStringLiteral("1.600,00") << 1600.0;
    }
    void takingAPayment()
    {
        QFETCH(QString, typed);
        QFETCH(double, sent);
        fake().on("POST", kKaydet, R::ok());
        QWidget *sheet = odemeAlAc(odeme(7, "Ada", 2000, 400, "kismi", gun(5)));
        QVERIFY(sheet);
        // The proposal is the rest, 2000 - 400 = 1600, written with a decimal comma and without a
        // grouping dot.
        QCOMPARE(fieldText(sheet, QStringLiteral("Ödenen Tutar (₺)")), QStringLiteral("1600,00"));
        QVERIFY(typeText(sheet, QStringLiteral("Ödenen Tutar (₺)"), typed));
        const int prints0 = int(prints().presented.size());
        QVERIFY(click(sheet, QStringLiteral("Ödendi Olarak İşaretle")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object b = requests(kKaydet).first().jsonObject();
        QCOMPARE(b.at("id").to_number<double>(), 7.0);
        QCOMPARE(b.at("tutar").to_number<double>(), 2000.0);
        // `odenen` is this payment alone. For "1.500" the body holds 1500 and not 1900; sending
        // the sum would count the earlier 400 twice in a backend that adds.
        QCOMPARE(b.at("odenen").to_number<double>(), sent);
        QVERIFY(!b.contains("durum"));
        QCOMPARE(QString::fromUtf8(b.at("aciklama").as_string().c_str()), QStringLiteral("Ödeme yöntemi: nakit"));
        QCOMPARE(QString::fromUtf8(b.at("odeme_tarihi").as_string().c_str()), gun(0));
        QTRY_VERIFY(toastShows(QStringLiteral("Ödeme kaydedildi")));
        QTRY_VERIFY(!modal("odemeAlSheet"));
        // Compared with the count taken before the click, so exactly one more receipt must have
        // been handed to printing.
        QTRY_COMPARE(int(prints().presented.size()), prints0 + 1);
        QVERIFY(prints().presented.last().suggestedName.startsWith(QStringLiteral("Tahsilat Makbuzu Ada")));
    }

    // A refused save keeps the sheet open with what was typed, and no receipt is offered.
    void failedPaymentKeepsTheSheet()
    {
        fake().on("POST", kKaydet, R::fail(QStringLiteral("Ödeme kaydedilemedi: dönem kapalı"), 400));
        QWidget *sheet = odemeAlAc(odeme(7, "Ada", 2000, 400, "kismi", gun(5)));
        QVERIFY(sheet);
        QVERIFY(typeText(sheet, QStringLiteral("Ödenen Tutar (₺)"), QStringLiteral("500")));
        const int prints0 = int(prints().presented.size());
        QVERIFY(click(sheet, QStringLiteral("Ödendi Olarak İşaretle")));
        QTRY_VERIFY(toastShows(QStringLiteral("Ödeme kaydedilemedi: dönem kapalı")));
        // The button becoming usable again marks the end of the save. Only then does it mean
        // something that the sheet is still open and the text unchanged.
        QTRY_VERIFY(byName(sheet, QStringLiteral("Ödendi Olarak İşaretle"))->isEnabled());
        QVERIFY(modal("odemeAlSheet"));
        QCOMPARE(fieldText(sheet, QStringLiteral("Ödenen Tutar (₺)")), QStringLiteral("500"));
        QCOMPARE(int(prints().presented.size()), prints0);
        QCOMPARE(requests(kKaydet).size(), 1);
    }

    // A payment whose answer never came may be stored all the same: the page reads the row back
    // before it says anything, and shows the payment saved when the backend holds it, or the
    // failure with the sheet and its amount kept when it does not; the write went once.
    void anUnansweredPaymentIsReadBack_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored before the connection closed") << true;
        QTest::newRow("not stored") << false;
    }
    void anUnansweredPaymentIsReadBack()
    {
        QFETCH(bool, stored);
        // The request is recorded and then the connection closes without an answer, so from the
        // page's side it is open whether the payment was stored.
        fake().drop("POST", kKaydet);
        QWidget *sheet = odemeAlAc(odeme(7, "Ada", 2000, 400, "kismi", gun(5)));
        QVERIFY(sheet);
        // What the backend holds when the page reads the row back.
        liste(json::array{odeme(7, "Ada", 2000, stored ? 900 : 400, "kismi", gun(5))});
        QVERIFY(typeText(sheet, QStringLiteral("Ödenen Tutar (₺)"), QStringLiteral("500")));
        QVERIFY(click(sheet, QStringLiteral("Ödendi Olarak İşaretle")));
        // The checking notice must come first. Reporting success or failure straight away would be
        // a guess, as the write may or may not have arrived.
        QTRY_VERIFY(toastShows(QStringLiteral("İşlem durumu doğrulanıyor…")));
        if (stored) {
            QTRY_VERIFY(toastShows(QStringLiteral("Ödeme kaydedildi")));
            QTRY_VERIFY(!modal("odemeAlSheet"));
        } else {
            QTRY_VERIFY(toastShows(QStringLiteral("İnternet bağlantısı yok")));
            QTRY_VERIFY(byName(sheet, QStringLiteral("Ödendi Olarak İşaretle"))->isEnabled());
            QVERIFY(modal("odemeAlSheet"));
            QCOMPARE(fieldText(sheet, QStringLiteral("Ödenen Tutar (₺)")), QStringLiteral("500"));
            QVERIFY(!toastShows(QStringLiteral("Ödeme kaydedildi")));
        }
        // One request in both cases. Sending the payment again instead of reading it back could
        // record the 500 twice.
        QCOMPARE(requests(kKaydet).size(), 1);
    }

    // An amount above what the row still owes ("16.000" typed for "1.600") is asked about
    // first: cancelling sends nothing and keeps what was typed; confirming sends it as typed.
    void amountAboveTheRestAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("cancelled") << false;
        QTest::newRow("confirmed") << true;
    }
    void amountAboveTheRestAsksFirst()
    {
        QFETCH(bool, confirm);
        fake().on("POST", kKaydet, R::ok());
        QWidget *sheet = odemeAlAc(odeme(7, "Ada", 2000, 400, "kismi", gun(5)));
        QVERIFY(sheet);
        QVERIFY(typeText(sheet, QStringLiteral("Ödenen Tutar (₺)"), QStringLiteral("16.000")));
        QVERIFY(click(sheet, QStringLiteral("Ödendi Olarak İşaretle")));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Tutar kalandan fazla")));
        // Both amounts are spelled out with grouping and decimals, so a slip is easy to see: the
        // typed 16.000 is read as 16000, set against the 1600 left of 2000 - 400.
        QVERIFY(showsText(m_app->window.get(), QStringLiteral("Girilen tutar (₺16.000,00) bu ödemenin kalan tutarından (₺1.600,00) "
                                                              "fazla. Yine de kaydedilsin mi?")));
        // The question stands before the request: while the dialog is open, nothing may have been
        // sent.
        QCOMPARE(requests(kKaydet).size(), 0);
        QVERIFY(sonuncuya(m_app->window.get(), confirm ? QStringLiteral("Kaydet") : QStringLiteral("Vazgeç")));
        if (!confirm) {
            QTRY_VERIFY(!showsText(m_app->window.get(), QStringLiteral("Tutar kalandan fazla")));
            // Nothing signals that a request was not sent, so a short wait gives a wrong one time
            // to show up before the count is checked.
            QTest::qWait(50);
            QCOMPARE(requests(kKaydet).size(), 0);
            QVERIFY(modal("odemeAlSheet"));
            QCOMPARE(fieldText(sheet, QStringLiteral("Ödenen Tutar (₺)")), QStringLiteral("16.000"));
            QVERIFY(byName(sheet, QStringLiteral("Ödendi Olarak İşaretle"))->isEnabled());
            return;
        }
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        // Confirming does not cut the amount down to the rest: the full 16000 goes to the backend.
        QCOMPARE(requests(kKaydet).first().jsonObject().at("odenen").to_number<double>(), 16000.0);
        QTRY_VERIFY(toastShows(QStringLiteral("Ödeme kaydedildi")));
    }

    void unreadablePaymentIsRefused_data()
    {
        // The row's amount is a column too, because the last case needs one that is text. Each row
        // fills either `fieldError` or `toast`: what was typed is refused under its field, while a
        // fault in the row itself has no field in this sheet and is told by a toast.
        QTest::addColumn<json::value>("tutar");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fieldError");
        QTest::addColumn<QString>("toast");
        QTest::newRow("typed text") << json::value(1000) << QStringLiteral("abc") << AppInput::kNotAnAmount << QString();
        QTest::newRow("typed zero") << json::value(1000) << QStringLiteral("0") << QStringLiteral("Tutar 0'dan büyük olmalı.") << QString();
        QTest::newRow("two decimals only") << json::value(1000) << QStringLiteral("1,505") << AppInput::kTooManyDecimals << QString();
        // The row's own amount cannot be read: the amount taken never replaces it.
        QTest::newRow("row amount unreadable") << json::value("bin lira") << QStringLiteral("500") << QString()
                                               << QStringLiteral("Ödeme kaydının tutarı okunamadı; önce kaydı düzenleyin");
    }
    void unreadablePaymentIsRefused()
    {
        QFETCH(json::value, tutar);
        QFETCH(QString, typed);
        QFETCH(QString, fieldError);
        QFETCH(QString, toast);
        fake().on("POST", kKaydet, R::ok());
        QWidget *sheet = odemeAlAc(odeme(7, "Ada", tutar, 0, "odenmedi", gun(5)));
        QVERIFY(sheet);
        QVERIFY(typeText(sheet, QStringLiteral("Ödenen Tutar (₺)"), typed));
        QVERIFY(click(sheet, QStringLiteral("Ödendi Olarak İşaretle")));
        if (!toast.isEmpty()) QTRY_VERIFY(toastShows(toast));
        else QTRY_COMPARE(alanHatasi(sheet, QStringLiteral("Ödenen Tutar (₺)")), fieldError);
        // Leaves time for a request that should not exist. After it, the sheet must still be open
        // with the typed text as it was, so the user can correct it.
        QTest::qWait(50);
        QCOMPARE(requests(kKaydet).size(), 0);
        QVERIFY(modal("odemeAlSheet"));
        QCOMPARE(fieldText(sheet, QStringLiteral("Ödenen Tutar (₺)")), typed);
    }

    // The receipt names the nursery, never the product.
    void receiptNamesTheNursery()
    {
        liste(json::array{odeme(7, "Ada", 2000, 400, "kismi", gun(5))});
        auto *page = open();
        QTRY_VERIFY(satir(page, QStringLiteral("Ada")) >= 0);
        auto &c = page->controller();
        // 600 of a 2000 payment with 400 paid earlier leaves 2000 - 400 - 600 = 1000, which is
        // what kalan() gives. satirBul() is dereferenced directly, so the wait for Ada's card
        // above has to come first.
        const TahsilatMakbuzu m = c.makbuzFor(*c.satirBul(7), 600, QStringLiteral("havale"));
        QCOMPARE(m.kurum, QStringLiteral("Papatya Kreşi"));
        QCOMPARE(m.yontem.value_or(QString()), QStringLiteral("Havale / EFT"));
        QCOMPARE(m.planTutari, 2000.0);
        QCOMPARE(m.oncekiOdenen, 400.0);
        QCOMPARE(KresMakbuzService::kalan(m), 1000.0);
        // A row with neither a child's name nor a nursery's: the receipt falls back to "Öğrenci",
        // and to some institution name that is neither empty nor the product's.
        json::object adsiz = odeme(8, "", 100, 0, "odenmedi", gun(1));
        adsiz.erase("cocuk_adi");
        adsiz.erase("kres_adi");
        const TahsilatMakbuzu m2 = c.makbuzFor(KresOdeme::fromJson(adsiz), 100, QStringLiteral("nakit"));
        QCOMPARE(m2.ogrenci, QStringLiteral("Öğrenci"));
        QVERIFY(m2.kurum != QStringLiteral("Zandrel"));
        QVERIFY(!m2.kurum.isEmpty());
        // The list answer gives the first and last name apart: the receipt names the child whole.
        QCOMPARE(c.makbuzFor(KresOdeme::fromJson(adSoyadli(9, "Ada", "Yılmaz", 100)), 100, QStringLiteral("nakit")).ogrenci, QStringLiteral("Ada Yılmaz"));
    }

    // A nursery name too long for one line is printed whole on the lines it needs, and the
    // header is as tall as they are; a short one keeps the one-line header.
    void longNurseryNameIsPrintedWhole_data()
    {
        // The third name has no space to break at, so wrapping at words alone would run past the
        // width; it has to be broken inside the word.
        QTest::addColumn<QString>("kurum");
        QTest::addColumn<bool>("uzun");
        QTest::newRow("short") << QStringLiteral("Papatya") << false;
        QTest::newRow("long") << QStringLiteral("Papatya Bahçesi Anaokulu ve Gündüz Bakımevi Eğitim Kurumları") << true;
        QTest::newRow("one long word") << QStringLiteral("PapatyaBahçesiAnaokuluGündüzBakımeviEğitimKurumları") << true;
    }
    void longNurseryNameIsPrintedWhole()
    {
        QFETCH(QString, kurum);
        QFETCH(bool, uzun);
        // The name is drawn straight into an image so that its ink can be measured. The image is
        // larger than the area allowed, so text that runs too wide or too low lands on pixels that
        // the scan sees.
        QImage img(420, 400, QImage::Format_RGB32);
        img.setDotsPerMeterX(2835);   // 72 dpi: one pixel is one point, as on the page
        img.setDotsPerMeterY(2835);
        img.fill(Qt::white);
        QPainter p(&img);
        QFont font = PdfFonts::themeNow().bold;
        font.setPointSizeF(18);
        p.setFont(font);
        p.setPen(Qt::black);
        // The text starts at (28, 28) and may be 225 wide, which puts the right limit at x = 253.
        // The returned value is the height that the header takes up.
        const double yukseklik = KresMakbuzService::kurumCiz(p, kurum, QPointF(28, 28), 225);
        // The painter has to be finished before the pixels are read.
        p.end();
        // The lowest and rightmost ink of the name.
        int alt = -1, sag = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                    alt = std::max(alt, y);
                    sag = std::max(sag, x);
                }
        QVERIFY(alt > 28);
        // The lowest ink must lie above the bottom of the returned height, or what follows the
        // header would be printed over the name.
        QVERIFY2(alt < 28 + yukseklik, qPrintable(QStringLiteral("%1 / %2").arg(alt).arg(yukseklik)));
        QVERIFY(sag <= 28 + 225);
        // A one-line header is 28 high. A wrapped name needs more than 40 and must have ink below
        // y = 64, so a tall header with a cut-off name does not pass.
        if (uzun) QVERIFY2(yukseklik > 40 && alt > 28 + 36, qPrintable(QString::number(yukseklik)));
        else QCOMPARE(yukseklik, 28.0);
    }

    // The bulk delete removes only what the user sees selected; a row ticked and then hidden by
    // a filter stays.
    void bulkDeleteOnlyWhatIsShown()
    {
        liste(json::array{odeme(1, "Ada", 1000, 0, "odenmedi", gun(5)), odeme(2, "Bora", 800, 800, "odendi", gun(-3))});
        fake().on("POST", kSil, R::ok(json::object{{"silinen", 1}}));
        auto *page = open();
        QTRY_VERIFY(satir(page, QStringLiteral("Ada")) >= 0);
        QVERIFY(click(page, QStringLiteral("Seç")));
        QTRY_VERIFY(kartAciklamasi(page, QStringLiteral("Ada")).contains(QStringLiteral("Seçili değil")));
        QTRY_COMPARE(textOf(page, QStringLiteral("0 seçili")), QStringLiteral("0 seçili"));
        // With nothing ticked the delete button is disabled, so an empty list of ids cannot be
        // sent from here.
        QVERIFY(!byName(page, QStringLiteral("Sil"))->isEnabled());
        // Ada is ticked through her check box and Bora by tapping the card, so both ways are
        // covered. The box is named after the child, which tells it apart from the boxes of other
        // cards.
        QVERIFY(kartaTikla(page, QStringLiteral("Ada"), QStringLiteral("Seç: Ada")));
        // A tap on the card ticks it too while selecting.
        QVERIFY(kartaTikla(page, QStringLiteral("Bora")));
        QTRY_VERIFY(showsText(page, QStringLiteral("2 seçili")));
        QVERIFY(chip(page, QStringLiteral("Ödendi")));   // Ada is now hidden
        QTRY_COMPARE(satir(page, QStringLiteral("Ada")), -1);
        // The count falls from 2 to 1 with the filter. The number shown, the number in the
        // question and the ids sent must all come from the visible selection.
        QTRY_VERIFY(showsText(page, QStringLiteral("1 seçili")));
        QVERIFY(click(page, QStringLiteral("Sil")));
        QTRY_VERIFY(DialogHost::isDialogOpen());
        QVERIFY(showsText(m_app->window.get(), QStringLiteral("1 ödeme silinsin mi?")));
        QVERIFY(sonuncuya(m_app->window.get(), QStringLiteral("Sil")));   // the dialog's, above the strip's
        QTRY_COMPARE(requests(kSil).size(), 1);
        const json::array ids = requests(kSil).first().jsonObject().at("ids").as_array();
        QCOMPARE(ids.size(), std::size_t(1));
        // Payment 2 is Bora's, the one still showing. Ada's id 1 was ticked too, and its presence
        // here would mean deleting a row the user could not see.
        QCOMPARE(ids.at(0).to_number<qint64>(), 2);
        QTRY_VERIFY(toastShows(QStringLiteral("1 ödeme silindi")));
        // Selecting ends after a successful delete. peek() reads the value without subscribing to
        // it.
        QTRY_VERIFY(!page->controller().secimModu.peek());
    }

    // The form checks what it needs, reads money the Turkish way, saves once, sends a payment
    // date only when one was picked and a cleared note as cleared.
    void newPaymentForm()
    {
        liste(json::array{});
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(showsText(page, QStringLiteral("Ödeme bulunamadı")));
        QVERIFY(click(page, QStringLiteral("Ödeme Ekle")));
        QTRY_VERIFY(modal("odemeFormu"));
        QWidget *form = modal("odemeFormu");
        const QDate bugun = QDate::currentDate();
        // The proposed period is the current year and the next, so in 2026 it is "2026-2027". It
        // is computed here so that the test does not depend on the year it runs in.
        QCOMPARE(fieldText(form, QStringLiteral("Dönem *")),
                 QString::number(bugun.year()) + QLatin1Char('-') + QString::number(bugun.year() + 1));
        QCOMPARE(byName<AppFormTextField>(form, QStringLiteral("Dönem *"))->hint(), QStringLiteral("örn. 2025-2026"));
        QCOMPARE(byName<AppFormTextField>(form, QStringLiteral("Tür"))->hint(), QStringLiteral("Aidat / Yemek / Servis"));
        auto *odemeTarihi = byName<AppDateField>(form, QStringLiteral("Ödeme Tarihi"));
        QVERIFY(odemeTarihi);
        QCOMPARE(odemeTarihi->text(), QStringLiteral("Ödeme Tarihi: —"));
        auto *cocuk = byName<QComboBox>(form, QStringLiteral("Çocuk *"));
        // The children come with a request of their own, so the picker is usable only after that
        // answer. One entry is expected, the child that liste() serves.
        QTRY_VERIFY(cocuk && cocuk->isEnabled() && cocuk->count() == 1);
        cocuk->setCurrentIndex(0);
        // setCurrentIndex() does not emit activated(), which Qt sends for a choice made by the
        // user. It is emitted by hand so that the form takes note of the child.
        Q_EMIT cocuk->activated(0);
        // Two blanks replace the proposed period and must count as empty. The amounts are filled
        // in correctly first, so the missing period is what stops the save.
        QVERIFY(typeText(form, QStringLiteral("Dönem *"), QStringLiteral("  ")));
        QVERIFY(typeText(form, QStringLiteral("Tutar (₺) *"), QStringLiteral("1.500,50")));
        QVERIFY(typeText(form, QStringLiteral("Ödenen (₺)"), QStringLiteral("1.000,25")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(alanHatasi(form, QStringLiteral("Dönem *")), AppInput::kRequired);
        QCOMPARE(requests(kKaydet).size(), 0);
        QVERIFY(typeText(form, QStringLiteral("Dönem *"), QStringLiteral("2026-2027")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QVERIFY(!click(form, QStringLiteral("Kaydet")));   // busy: the second click does nothing
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        QTRY_VERIFY(toastShows(QStringLiteral("Ödeme kaydedildi")));
        QTest::qWait(50);
        QCOMPARE(requests(kKaydet).size(), 1);
        const json::object b = requests(kKaydet).first().jsonObject();
        QCOMPARE(b.at("tutar").to_number<double>(), 1500.5);
        QCOMPARE(b.at("odenen").to_number<double>(), 1000.25);
        // The form works out the status from the amounts: 1000.25 of 1500.50 is a part payment.
        // The payment sheet sends no status, since there the backend decides.
        QCOMPARE(QString::fromUtf8(b.at("durum").as_string().c_str()), QStringLiteral("kismi"));
        QCOMPARE(b.at("cocuk_id").to_number<qint64>(), 3);
        QVERIFY(!b.contains("odeme_tarihi"));
        QVERIFY(!b.contains("id"));
        QVERIFY(!b.contains("burs_uygula"));
        // A note left untouched on a new payment is left out of the body, whereas one cleared
        // during an edit is sent as empty text, see editClearsTheNote().
        QVERIFY(!b.contains("aciklama"));
    }

    void editClearsTheNote()
    {
        // A fully paid row, so that the tap opens the edit form and not the payment sheet. Its
        // payment date is set one day before the due date to tell the two apart in the request.
        json::object paid = odeme(9, "Cem", 800, 800, "odendi", gun(-10));
        paid["odeme_tarihi"] = gun(-11).toStdString();
        liste(json::array{paid});
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QTRY_VERIFY(satir(page, QStringLiteral("Cem")) >= 0);
        QVERIFY(kartaTikla(page, QStringLiteral("Cem")));
        QTRY_VERIFY(modal("odemeFormu"));
        QWidget *form = modal("odemeFormu");
        QCOMPARE(fieldText(form, QStringLiteral("Tutar (₺) *")), QStringLiteral("800,00"));
        // The trailing underscore is needed because `not` is an operator keyword in C++.
        auto *not_ = form->findChild<QPlainTextEdit *>();
        QVERIFY(not_);
        QCOMPARE(not_->toPlainText(), QStringLiteral("Eylül aidatı"));
        not_->clear();
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object b = requests(kKaydet).first().jsonObject();
        QCOMPARE(b.at("id").to_number<qint64>(), 9);
        // The key must be there with an empty text. Left out, it would look the same as a note
        // that was not touched, and the backend could not tell that the user removed it.
        QCOMPARE(QString::fromUtf8(b.at("aciklama").as_string().c_str()), QString());
        // The stored payment date goes back unchanged; saving another field must not turn it into
        // today's.
        QCOMPARE(QString::fromUtf8(b.at("odeme_tarihi").as_string().c_str()), gun(-11));
        QVERIFY(!b.contains("burs_uygula"));
    }

    // A settings sheet whose load failed offers "Tekrar dene" and never saves its starting
    // values over the stored ones; stored switches read true, 1 and "1" as on.
    void reminderSettingsNeverSaveOverAFailedLoad()
    {
        liste(json::array{});
        // The first load fails and the next succeeds. The good answer mixes the forms true, "1"
        // and 0 on purpose and leaves out the repeat interval, to see what the sheet puts there.
        fake().on("GET", kHatirlatmaAyar, R::fail(QStringLiteral("Sunucu hatası"), 500))
            .times(1)
            .then(R::ok(json::object{{"aktif", true}, {"gun_once", 5}, {"push_acik", "1"}, {"sms_acik", 0}}));
        fake().on("POST", kHatirlatmaAyar, R::ok(json::object{{"aktif", 1}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        auto &c = page->controller();
        KresOdemeDialog::hatirlatmaAyarSheet(page, Di::findShared<KresOdemeTakipController>());
        QTRY_VERIFY(modal("hatirlatmaAyarSheet"));
        QWidget *sheet = modal("hatirlatmaAyarSheet");
        QTRY_VERIFY(showsText(sheet, QStringLiteral("Hatırlatma ayarları yüklenemedi")));
        // No save is possible while the sheet shows its load error: the click finds nothing to
        // press, and the count below confirms that no request left.
        QVERIFY(!click(sheet, QStringLiteral("Kaydet")));
        QCOMPARE(requests(kHatirlatmaAyar).size(), 1);   // the GET only
        QVERIFY(click(sheet, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(c.hatirlatmaAyar.hasValue());
        QTRY_VERIFY(byName<AppSwitch>(sheet, QStringLiteral("Hatırlatmalar aktif")));
        QVERIFY(byName<AppSwitch>(sheet, QStringLiteral("Hatırlatmalar aktif"))->isChecked());
        QVERIFY(byName<AppSwitch>(sheet, QStringLiteral("Uygulama bildirimi + push"))->isChecked());
        QVERIFY(!byName<AppSwitch>(sheet, QStringLiteral("SMS gönder"))->isChecked());
        QCOMPARE(fieldText(sheet, QStringLiteral("Vade öncesi kaç gün hatırlat")), QStringLiteral("5"));
        // The answer has no repeat interval, so the field shows its starting value of 7. The 5 in
        // the field above did come from the backend.
        QCOMPARE(fieldText(sheet, QStringLiteral("Geciken ödemeyi kaç günde bir tekrarla")), QStringLiteral("7"));
        // Zero days is refused under the field.
        QVERIFY(typeText(sheet, QStringLiteral("Geciken ödemeyi kaç günde bir tekrarla"), QStringLiteral("0")));
        QTRY_VERIFY(click(sheet, QStringLiteral("Kaydet")));
        QTRY_VERIFY(alanHatasi(sheet, QStringLiteral("Geciken ödemeyi kaç günde bir tekrarla")).contains(QStringLiteral("arasında")));
        // Counted through posts(), as the two GETs on the same path would otherwise be included.
        QCOMPARE(posts(kHatirlatmaAyar).size(), 0);
        QVERIFY(typeText(sheet, QStringLiteral("Geciken ödemeyi kaç günde bir tekrarla"), QStringLiteral("10")));
        QVERIFY(click(sheet, QStringLiteral("Kaydet")));
        QTRY_COMPARE(posts(kHatirlatmaAyar).size(), 1);
        const json::object b = posts(kHatirlatmaAyar).first().jsonObject();
        // The switches are sent back as 1 and 0 whatever form they arrived in: `aktif` came as
        // true and `push_acik` as "1".
        QCOMPARE(b.at("aktif").to_number<int>(), 1);
        QCOMPARE(b.at("push_acik").to_number<int>(), 1);
        QCOMPARE(b.at("sms_acik").to_number<int>(), 0);
        QCOMPARE(b.at("gun_once").to_number<int>(), 5);
        QCOMPARE(b.at("gecikme_tekrar_gun").to_number<int>(), 10);
        QTRY_VERIFY(toastShows(QStringLiteral("Hatırlatma ayarları kaydedildi")));
    }

    void onlineSettings()
    {
        liste(json::array{});
        // The good answer describes its own form: `alan_semasi` lists the fields of a provider and
        // `dolu_alanlar` names those already filled in. The second field has no label and the
        // answer says nothing of the test mode, which covers both gaps.
        fake().on("GET", kOnlineAyar, R::fail(QStringLiteral("Sunucu hatası"), 500))
            .times(1)
            .then(R::ok(json::object{{"saglayici", "iyzico"}, {"aktif", "1"}, {"komisyon_oran", 2.75},
                                     {"saglayicilar", json::array{"manuel", "iyzico"}},
                                     {"alan_semasi", json::object{{"iyzico", json::array{json::object{{"key", "api_key"}, {"label", "API Anahtarı"}},
                                                                                         json::object{{"key", "secret"}}}}}},
                                     {"dolu_alanlar", json::array{"secret"}}}));
        fake().on("POST", kOnlineAyar, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        KresOdemeDialog::onlineOdemeAyarSheet(page, Di::findShared<KresOdemeTakipController>());
        QTRY_VERIFY(modal("onlineOdemeAyarSheet"));
        QWidget *sheet = modal("onlineOdemeAyarSheet");
        QTRY_VERIFY(showsText(sheet, QStringLiteral("Online ödeme ayarları yüklenemedi")));
        QVERIFY(!click(sheet, QStringLiteral("Kaydet")));
        QVERIFY(click(sheet, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(byName<AppSwitch>(sheet, QStringLiteral("Online ödeme aktif")));
        QVERIFY(byName<AppSwitch>(sheet, QStringLiteral("Online ödeme aktif"))->isChecked());
        // Test mode is missing from the answer and must then read as on, so a lack of information
        // does not switch real payments on.
        QVERIFY(byName<AppSwitch>(sheet, QStringLiteral("Test modu"))->isChecked());
        QCOMPARE(fieldText(sheet, QStringLiteral("Komisyon oranı (%)")), QStringLiteral("2,75"));
        // Without a label the key itself names the field. As the value is already stored, the
        // label says so, and the value is not shown.
        QVERIFY(fieldOf(sheet, QStringLiteral("secret (girilmiş — değiştirmek için yazın)")));
        QVERIFY(typeText(sheet, QStringLiteral("API Anahtarı"), QStringLiteral(" abc ")));
        // A rate of 150 percent is refused under the field. The test waits for that error before
        // correcting it, and the single POST counted below shows that the first click sent
        // nothing.
        QVERIFY(typeText(sheet, QStringLiteral("Komisyon oranı (%)"), QStringLiteral("150")));
        QVERIFY(click(sheet, QStringLiteral("Kaydet")));
        QTRY_VERIFY(!alanHatasi(sheet, QStringLiteral("Komisyon oranı (%)")).isEmpty());
        QVERIFY(typeText(sheet, QStringLiteral("Komisyon oranı (%)"), QStringLiteral("2,5")));
        QVERIFY(click(sheet, QStringLiteral("Kaydet")));
        QTRY_COMPARE(posts(kOnlineAyar).size(), 1);
        const json::object b = posts(kOnlineAyar).first().jsonObject();
        QCOMPARE(QString::fromUtf8(b.at("saglayici").as_string().c_str()), QStringLiteral("iyzico"));
        QCOMPARE(b.at("komisyon_oran").to_number<double>(), 2.5);
        QCOMPARE(b.at("aktif").to_number<int>(), 1);
        const json::object ayarlar = b.at("ayarlar").as_object();
        // The blanks around the typed key are trimmed. The stored field that was left alone is not
        // in the body at all, because sending it as empty could wipe what is stored.
        QCOMPARE(QString::fromUtf8(ayarlar.at("api_key").as_string().c_str()), QStringLiteral("abc"));
        QVERIFY(!ayarlar.contains("secret"));
    }

    void planNeedsReadableInstalments_data()
    {
        // The first three are refused: words, zero and an empty field. None may be replaced by a
        // default, since the number decides how many payment rows are created.
        QTest::addColumn<QString>("sure");
        QTest::addColumn<bool>("sent");
        QTest::newRow("text") << QStringLiteral("on iki") << false;
        QTest::newRow("zero") << QStringLiteral("0") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("ten") << QStringLiteral("10") << true;
    }
    void planNeedsReadableInstalments()
    {
        QFETCH(QString, sure);
        QFETCH(bool, sent);
        liste(json::array{});
        fake().on("POST", kPlan, R::ok(json::object{{"cocuk_adet", 3}, {"adet", 30}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(click(page, QStringLiteral("Yeni Plan")));
        QTRY_VERIFY(modal("planSheet"));
        QWidget *sheet = modal("planSheet");
        QVERIFY(typeText(sheet, QStringLiteral("Plan Adı (örn. 2026 Aidat)"), QStringLiteral("2026 Aidat")));
        // The other fields are valid in all four cases, so a refusal can only be about the number
        // of instalments. "7.500" is read as 7500.
        QVERIFY(typeText(sheet, QStringLiteral("Tutar (brüt ₺)"), QStringLiteral("7.500")));
        QVERIFY(typeText(sheet, QStringLiteral("Süre (taksit)"), sure));
        QVERIFY(click(sheet, QStringLiteral("Plan Oluştur")));
        if (!sent) {
            QTRY_VERIFY(!alanHatasi(sheet, QStringLiteral("Süre (taksit)")).isEmpty());
            QTest::qWait(50);
            QCOMPARE(requests(kPlan).size(), 0);
            return;
        }
        QTRY_COMPARE(requests(kPlan).size(), 1);
        const json::object b = requests(kPlan).first().jsonObject();
        QCOMPARE(b.at("tutar").to_number<double>(), 7500.0);
        QCOMPARE(b.at("sure").to_number<int>(), 10);
        // No child was chosen, so the key is left out and the plan is not limited to one child.
        // The answer reports 3 children and 30 rows, 10 instalments for each, and the toast takes
        // both numbers from it.
        QVERIFY(!b.contains("cocuk_id"));
        QTRY_VERIFY(toastShows(QStringLiteral("3 çocuk için 30 ödeme satırı oluşturuldu")));
    }

    void transferReceiptReview()
    {
        json::object r = odeme(4, "Ada", 1000, 0, "odenmedi", gun(3));
        r["dekont_url"] = "/uploads/demo/dekont.jpg";
        json::object refused = odeme(5, "Bora", 900, 0, "odenmedi", gun(4));
        refused["dekont_url"] = "/uploads/demo/dekont2.jpg";
        refused["dekont_durum"] = "reddedildi";
        // A note of blanks counts as none, so the card must not show a reason for the refusal with
        // nothing after it.
        refused["dekont_not"] = "   ";
        liste(json::array{r, refused});
        // The 200 ms keep the first approval running while the second tap arrives; with an
        // immediate answer the double tap would not overlap.
        fake().on("POST", kDekont, R::ok().delayed(200));
        auto *page = open();
        QTRY_VERIFY(satir(page, QStringLiteral("Ada")) >= 0);
        QVERIFY(kartAciklamasi(page, QStringLiteral("Ada")).contains(QStringLiteral("Dekont: Onay bekliyor")));
        QVERIFY(kartAciklamasi(page, QStringLiteral("Bora")).contains(QStringLiteral("Dekont: Reddedildi")));
        QVERIFY(!kartAciklamasi(page, QStringLiteral("Bora")).contains(QStringLiteral("Red nedeni")));
        // A refused receipt offers no review.
        QVERIFY(kartListesi(page)->alan(satir(page, QStringLiteral("Bora")), QStringLiteral("Onayla")).isEmpty());
        QVERIFY(kartaTikla(page, QStringLiteral("Ada"), QStringLiteral("Onayla")));
        // A second tap while the first runs sends nothing more.
        kartaTikla(page, QStringLiteral("Ada"), QStringLiteral("Onayla"));
        QTRY_VERIFY(toastShows(QStringLiteral("Dekont onaylandı")));
        QCOMPARE(requests(kDekont).size(), 1);
        const json::object b = requests(kDekont).first().jsonObject();
        QCOMPARE(b.at("odeme_id").to_number<qint64>(), 4);
        QCOMPARE(QString::fromUtf8(b.at("durum").as_string().c_str()), QStringLiteral("onaylandi"));
    }

    void refusingWithoutANote_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("sent");   // empty: no "not" key
        QTest::newRow("no note") << QString() << QString();
        QTest::newRow("blanks only") << QStringLiteral("   ") << QString();
        QTest::newRow("a note") << QStringLiteral(" Okunaksız ") << QStringLiteral("Okunaksız");
    }
    void refusingWithoutANote()
    {
        QFETCH(QString, note);
        QFETCH(QString, sent);
        json::object r = odeme(4, "Ada", 1000, 0, "odenmedi", gun(3));
        r["dekont_url"] = "/uploads/demo/dekont.jpg";
        liste(json::array{r});
        fake().on("POST", kDekont, R::ok());
        auto *page = open();
        QTRY_VERIFY(satir(page, QStringLiteral("Ada")) >= 0);
        QVERIFY(kartaTikla(page, QStringLiteral("Ada"), QStringLiteral("Reddet")));
        QTRY_VERIFY(modal("redNotDialog"));
        QWidget *dialog = modal("redNotDialog");
        QCOMPARE(dialog->findChild<QPlainTextEdit *>()->placeholderText(), QStringLiteral("örn. Dekont okunaksız, tutar eşleşmiyor…"));
        // The box is left untouched for the first case, so never typing and typing only blanks are
        // tested apart. The third note has blanks at both ends, which are trimmed before sending.
        if (!note.isEmpty()) dialog->findChild<QPlainTextEdit *>()->setPlainText(note);
        QVERIFY(sonuncuya(m_app->window.get(), QStringLiteral("Reddet")));
        QTRY_COMPARE(requests(kDekont).size(), 1);
        const json::object b = requests(kDekont).first().jsonObject();
        QCOMPARE(QString::fromUtf8(b.at("durum").as_string().c_str()), QStringLiteral("reddedildi"));
        // Without a real note the key is missing instead of empty, so the refusal goes out with no
        // reason attached.
        if (sent.isEmpty()) QVERIFY(!b.contains("not"));
        else QCOMPARE(QString::fromUtf8(b.at("not").as_string().c_str()), sent);
        QTRY_VERIFY(toastShows(QStringLiteral("Dekont reddedildi")));
        QTRY_VERIFY(!modal("redNotDialog"));
    }

    // The export takes every loaded row, whatever the filters; with none it says so.
    void pdfExport_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::newRow("rows") << true;
        QTest::newRow("none") << false;
    }
    void pdfExport()
    {
        QFETCH(bool, rows);
        // Three rows of different make: a plain one, one whose amount is the text "800.5", and one
        // with first and last name apart.
        liste(rows ? json::array{odeme(1, "Ada", 1000, 0, "odenmedi", gun(5)), odeme(2, "Bora", "800.5", 800, "odendi", gun(-3)),
                                 adSoyadli(3, "Cem", "Yılmaz", 6750)}
                   : json::array{});
        auto *page = open();
        // Waits for the loaded value itself, which is there for an empty list as well; waiting for
        // a card would hang in the "none" case.
        QTRY_VERIFY(page->controller().odemeler.hasValue());
        // The filter leaves only Bora's card on the page. The export must still hold three rows,
        // which shows that it reads the loaded list and not the visible one.
        QVERIFY(chip(page, QStringLiteral("Ödendi")));
        const int calls = int(prints().presented.size());
        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("odemeler.pdf"));
        // Given a path, the fake writes the document there, so the test can look at a real file.
        // The temporary directory removes it at the end.
        prints().printToFile = rows ? yol : QString();
        QVERIFY(click(page, QStringLiteral("PDF olarak dışa aktar")));
        if (!rows) {
            QTRY_VERIFY(toastShows(QStringLiteral("Dışa aktarılacak ödeme yok")));
            QCOMPARE(int(prints().presented.size()), calls);
            return;
        }
        QTRY_COMPARE(int(prints().presented.size()), calls + 1);
        QVERIFY(prints().presented.last().suggestedName.startsWith(QStringLiteral("Ödeme Takibi")));
        QCOMPARE(prints().presented.last().jobName, QStringLiteral("Document"));
        // The name ends in an underscore because `export` is a C++ keyword. These rows are pairs
        // of heading and value, checked directly since text is hard to read back out of a PDF.
        const auto export_ = page->controller().disariAktarSatirlari();
        QCOMPARE(export_.size(), 3);
        QStringList cols;
        for (const auto &c : export_.first()) cols << c.first;
        QCOMPARE(cols, (QStringList{"Çocuk", "Dönem", "Tutar", "Vade", "Durum"}));
        QCOMPARE(export_.first().at(4).second, QStringLiteral("Bekliyor"));
        // Whole names, amounts the Turkish way.
        QStringList adlar, tutarlar;
        for (const auto &r : export_) {
            adlar << r.at(0).second;
            tutarlar << r.at(2).second;
        }
        QCOMPARE(adlar, (QStringList{"Ada", "Bora", "Cem Yılmaz"}));
        QCOMPARE(tutarlar, (QStringList{"1.000,00", "800,50", "6.750,00"}));
        QTRY_VERIFY(QFile::exists(yol));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF file begins with these four characters; an empty or broken file does not.
        QVERIFY(f.readAll().startsWith("%PDF"));
    }

    void receiptLines_data()
    {
        // `earlier` is what was paid before and `paid` is this payment. The rest is plan - earlier
        // - paid and has a line only when it is above zero: 1000 - 400 - 200 leaves 400, while
        // 1000 - 1200 is below zero and prints none. The line for earlier payments appears only
        // when there were some.
        QTest::addColumn<double>("plan");
        QTest::addColumn<double>("earlier");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("in full") << 1000.0 << 0.0 << 1000.0 << QStringList{"Plan Tutarı", "Ödenen"};
        QTest::newRow("above") << 1000.0 << 0.0 << 1200.0 << QStringList{"Plan Tutarı", "Ödenen"};
        QTest::newRow("partial") << 1000.0 << 0.0 << 400.0 << QStringList{"Plan Tutarı", "Ödenen", "Kalan"};
        QTest::newRow("after an earlier payment") << 1000.0 << 400.0 << 200.0
                                                  << QStringList{"Plan Tutarı", "Önceki Ödemeler", "Ödenen", "Kalan"};
    }
    void receiptLines()
    {
        QFETCH(double, plan);
        QFETCH(double, earlier);
        QFETCH(double, paid);
        QFETCH(QStringList, labels);
        TahsilatMakbuzu m{.ogrenci = QStringLiteral("Ada"), .donem = QStringLiteral("2026-2027"), .kurum = QStringLiteral("Papatya"),
                          .tarih = QDateTime(QDate(2026, 3, 5), QTime(10, 0)), .odenen = paid, .planTutari = plan,
                          .oncekiOdenen = earlier};
        QStringList got;
        // Only the labels are compared, in the order they are printed, so a line that is missing,
        // added or moved fails the case.
        for (const auto &l : KresMakbuzService::tutarSatirlari(m)) got << l.first;
        QCOMPARE(got, labels);
        QCOMPARE(KresMakbuzService::ustSatirlar(m).size(), 3);   // Tarih, Öğrenci, Dönem
        QCOMPARE(KresMakbuzService::ustSatirlar(m).first().second, QStringLiteral("05.03.2026"));
        QVERIFY(KresMakbuzService::pdf(m).startsWith("%PDF"));
    }

    // The receipt goes to the print dialog as its own A5 page; a print that fails says so and
    // the payment stays recorded.
    void receiptIsPrintedAfterThePayment_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("printed") << false;
        QTest::newRow("print fails") << true;
    }
    void receiptIsPrintedAfterThePayment()
    {
        QFETCH(bool, fails);
        fake().on("POST", kKaydet, R::ok());
        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("makbuz.pdf"));
        // Both settings belong to the shared fake, so they are set before the payment: printing
        // follows the save by itself, with no further click to wait for.
        prints().printToFile = fails ? QString() : yol;
        prints().answer = fails ? PrintShareResult::PrintFailed : PrintShareResult::Printed;
        QVERIFY(odemeAlAc(odeme(7, "Ada", 2000, 400, "kismi", gun(5))));
        const int prints0 = int(prints().presented.size());
        // The amount is left as proposed, 1600, which is exactly the rest and so raises no
        // question before saving.
        QVERIFY(click(modal("odemeAlSheet"), QStringLiteral("Ödendi Olarak İşaretle")));
        QTRY_VERIFY(toastShows(QStringLiteral("Ödeme kaydedildi")));
        QTRY_COMPARE(int(prints().presented.size()), prints0 + 1);
        // One save in both cases: a failed print must not lead to the payment being sent again.
        QCOMPARE(requests(kKaydet).size(), 1);
        // A copy, so the document can be examined after the fake has been set back.
        const PrintableDocument belge = prints().presented.last();
        // Set back before the checks that follow, because a failing check leaves the function at
        // once and the next test would inherit this path and answer.
        prints().printToFile.clear();
        prints().answer = PrintShareResult::Cancelled;
        QCOMPARE(belge.pageLayout.pageSize().id(), QPageSize::A5);
        QCOMPARE(belge.pageLayout.orientation(), QPageLayout::Portrait);
        QVERIFY(belge.pdf.startsWith("%PDF"));
        if (fails) {
            // The payment was already reported as saved above. The print failure comes as a second
            // message and must not claim that a document was stored.
            QTRY_VERIFY(toastShows(QStringLiteral("Belge yazdırılamadı")));
            QVERIFY(!toastShows(QStringLiteral("Belge kaydedildi")));
            return;
        }
        // Reading the text back needs an outside program. Where it is not installed, the test is
        // skipped at this point, after the checks on payment and page size have passed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is needed to read the printed receipt back");
        QProcess reader;
        // The "-" sends the text to standard output instead of a file next to the PDF.
        reader.start(QStringLiteral("pdftotext"), {yol, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(20000));
        const QString metin = QString::fromUtf8(reader.readAllStandardOutput());
        QVERIFY2(metin.contains(KresMakbuzService::kBaslik) && metin.contains(QStringLiteral("Ada")), qPrintable(metin));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {yol});
        QVERIFY(info.waitForFinished(20000));
        const QString sayfa = QString::fromUtf8(info.readAllStandardOutput());
        // A5 is 148 x 210 mm, which is about 420 x 595 points. This checks the finished file,
        // while the layout checked earlier is only what was asked for.
        QVERIFY2(sayfa.contains(QStringLiteral("420 x 595 pts (A5)")), qPrintable(sayfa));
    }
};

// Supplies main() with an application object, which the widgets need. The .moc file is included at
// the end because the class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(tst_KresOdemeTakip)
#include "tst_kres_odeme_takip.moc"
