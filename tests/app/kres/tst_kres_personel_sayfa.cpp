// The staff module page as the management uses it: the tab selector on wide and narrow windows
// with the pending-request badge, the staff list's search kept across tabs, the card menu, the
// staff form's salary (typed and stored) and blood group, the leave form and decisions, the
// teacher requests' answers, the positions' holders per department, the dashboard's warnings
// leading to their tabs, the staff detail's work time, performance average and new note, the
// detail on its way and a staff detail that fails to load.
#include "kayit_sayfa.h"
#include "support/tarih_secimi.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/kit/app_components.h"
#include "app/modules/kres/controllers/ik/kurum_personel_mesai_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_performans_controller.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/modules/kres/views/personel/personel_modulu_view.h"
#include "app/modules/kres/views/personel/personel_tablari.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/di.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// GET routes carry their action in the query, so each read has a constant of its own; POSTs to
// this path go to the bare address with the action in the JSON body and are told apart by
// actionOf().
const QString kKayit = QStringLiteral("kurum/kurum_personel/kurum_personel.php");
const QString kListe = kKayit + QStringLiteral("?action=liste");
const QString kIzinler = kKayit + QStringLiteral("?action=izinler");
const QString kDetay = kKayit + QStringLiteral("?action=detay");
const QString kTalepList = QStringLiteral("ogretmen/talep/list");
const QString kModul = QStringLiteral("kurum/kurum_personel/kurum_personel_modulu.php");
const QString kTalepDurum = QStringLiteral("ogretmen/talep/durum");
// The route script() answers with an empty list. The failure tests register it again after
// script(), and that order matters because the later registration has to win.
const QString kDepListe = kKayit + QStringLiteral("?action=departman_liste");

// The nursery's one department of its own.
FakeBackend::Reply mutfakBolumu()
{
    // Its name differs from the departments the page falls back on, so a card or option reading
    // "Mutfak" can only have come from the backend's answer.
    return R::ok(json::object{{"liste", json::array{json::object{{"id", 4}, {"kod", "mutfak"}, {"ad", "Mutfak"}, {"varsayilan", 0}}}}});
}

// Builds a staff row as the list read returns it. Tests lean on the defaults: the salary of 10000
// is what the edit form opens as "10000" and the detail sheet shows as "10.0K ₺", and "egitim"
// with "Öğretmen" matches the one position script() defines.
json::object personel(qint64 id, const char *ad, const char *departman = "egitim", const char *pozisyon = "Öğretmen",
                      json::value aktif = 1)
{
    return json::object{{"id", id},           {"ad_soyad", ad},          {"aktif", aktif},
                        {"departman", departman}, {"pozisyon", pozisyon}, {"telefon", "5551112233"},
                        {"maas", 10000}};
}

// A tab another feature supplies.
const PersonelModuluView::Sekme kSaglanan{9, [] {
    // The label is made inside the function and not beside the constant: the constant is
    // initialised before main, when no QApplication exists yet, and a widget cannot be created
    // without one.
    auto *w = new QLabel(QStringLiteral("Çıkarma kayıtları"));
    w->setTextFormat(Qt::PlainText);
    return w;
}};

// Gives the "action" of a request body, or an empty string when the key is absent or not a string,
// so such a request matches no action name in posts().
QString actionOf(const FakeBackend::Request &r)
{
    const json::object body = r.jsonObject();
    const auto *a = body.if_contains("action");
    return a && a->is_string() ? QString::fromStdString(std::string(a->as_string())) : QString();
}
} // namespace

// Each test first scripts the backend with script(), then opens the page with open(), since the
// page starts reading as it opens. It then acts through visible names and checks both what is
// shown and what was sent. One object runs all tests and data rows, so m_post is emptied in
// init(). Overrides by fake().on() go after script(), which registers the same routes.
class tst_KresPersonelSayfa : public QObject, public KayitSayfa {
    Q_OBJECT

    QHash<QString, R> m_post;

    // Collects the POSTs with the given action in the order they were sent, whatever path they
    // went to. The salary setting and the staff record are therefore found the same way, but an
    // action name used on two paths would be counted together.
    QList<FakeBackend::Request> posts(const QString &action)
    {
        QList<FakeBackend::Request> out;
        for (const auto &r : fake().requests()) {
            if (r.method == "POST" && actionOf(r) == action) out << r;
        }
        return out;
    }
    // Scripts the reads the page needs, with empty lists unless the test passes rows. Departments
    // come back empty, which makes the page use its built-in ones, so cards such as "Eğitim" and
    // "İdari" are there without being scripted.
    void script(json::array staff, json::array izinler = {}, json::array talepler = {})
    {
        fake().on("GET", kListe, R::ok(json::object{{"liste", staff}}));
        fake().on("GET", kKayit + QStringLiteral("?action=departman_liste"), R::ok(json::object{{"liste", json::array{}}}));
        // One position is defined, and for "egitim" only. A position held in another department,
        // such as "Sekreter" in "idari", is therefore known to the page just from the staff rows,
        // which the positions tests rely on.
        fake().on("GET", kKayit + QStringLiteral("?action=pozisyon_liste"),
                  R::ok(json::object{{"liste", json::array{json::object{{"id", 3}, {"departman", "egitim"}, {"pozisyon", "Öğretmen"}}}}}));
        fake().on("GET", kIzinler, R::ok(json::object{{"liste", izinler}}));
        fake().on("GET", kTalepList, R::ok(json::object{{"talepler", talepler}}));
        // The reply is looked up when the request arrives, not when the route is registered. A
        // test can thus change m_post while the page is open, for instance to refuse a first save
        // and accept the second; an action without an entry gets a plain success.
        fake().on("POST", kKayit, [this](const FakeBackend::Request &r) { return m_post.value(actionOf(r), R::ok()); });
        // This path answers success to whatever action is posted; entries in m_post do not reach
        // it.
        fake().on("POST", QStringLiteral("kurum/kurum_personel/kurum_personel_modulu.php"), R::ok());
    }
    // Opens the module page and waits until the staff read has left its loading phase. A failed
    // read ends the wait too, so tests that script a failure can use it as well.
    PersonelModuluView *open()
    {
        auto *page = sayfaAc<PersonelModuluView>(AppRoutes::kresPersonel);
        if (page) QTest::qWaitFor([] { return Di::find<KresPersonelController>().personeller.peekPhase() != LoadPhase::loading; });
        return page;
    }
    // Switches to the tab with this title, through the rail or the strip, whichever is shown. The
    // settling gives the new tab time to build before the caller looks for its contents. QVERIFY
    // returns without a value, which is why this helper is void.
    void sekme(QWidget *page, const QString &title)
    {
        QVERIFY(click(page, title));
        m_app->settle();
    }
    // The detail sheet's figure tile named "<label>: <value>", shown.
    QWidget *metrik(QWidget *sheet, const QString &ad) const
    {
        // The name must match whole, value included, so "Bugün Mesai: 95 dk" checks label and
        // figure at once. Hidden tiles are passed over, and the null result lets a caller poll
        // until the tile appears.
        for (auto *w : sheet->findChildren<QWidget *>(QStringLiteral("personelMetrik")))
            if (w->accessibleName() == ad && w->isVisibleTo(m_app->window.get())) return w;
        return nullptr;
    }
    // The shown salary tiles ("Brüt", "Net", "İşveren Mlt": the sheet's first figures), in order.
    QStringList maasMetrikleri(QWidget *sheet) const
    {
        QStringList out;
        for (auto *w : sheet->findChildren<QWidget *>(QStringLiteral("personelMetrik")))
            if (w->isVisibleTo(m_app->window.get())) out << w->accessibleName();
        // Takes the first three because the sheet uses the same object name for its later figures,
        // such as work time and the performance average. Should another tile be placed ahead of
        // the salary ones, this cut has to change.
        return out.mid(0, 3);
    }
    // Chooses `entry` in the card menu named `menu`.
    // Opens a staff card's menu by its painted button ("İşlemler: <name>") and runs `entry`.
    bool menuSec(QWidget *page, const QString &menu, const QString &entry)
    {
        // The card's title is read out of the menu's name: "İşlemler: Elif Kaya" gives "Elif
        // Kaya". Everything after the first ": " is taken, so a name holding a further ": " would
        // stay whole.
        const QString ad = menu.section(QStringLiteral(": "), 1);
        if (!kartaTikla(page, ad, menu)) return false;
        // The menu opens after the click has been handled, so the popup is waited for before an
        // entry is chosen from it.
        if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; })) return false;
        return menudenSec(entry);
    }
    // Whether the card titled `baslik` paints the button `metin`, and whether it is inactive.
    static bool dugmesiVar(QWidget *page, const QString &baslik, const QString &metin, bool *pasif = nullptr)
    {
        // Painted buttons are data of the card's row and not child widgets, so they are looked up
        // in the list and not with byName(). A missing card, or one without extras, counts as
        // having no such button.
        const int r = kartSirasi(page, baslik);
        if (r < 0 || !kartListesi(page)->row(r).ek) return false;
        for (const KartListe::Dugme &d : kartListesi(page)->row(r).ek->dugmeler) {
            if (d.metin != metin) continue;
            // Written only when the button is found; the caller has to give its variable a
            // starting value.
            if (pasif) *pasif = d.pasif;
            return true;
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init()
    {
        baslat();
        // The replies live in the test object, which outlasts a single test; without this a
        // refusal set by one test would answer the next one's save.
        m_post.clear();
    }
    void cleanup() { bitir(); }

    // The two widths sit on either side of the switch: 1100 still has the rail, one pixel less has
    // the strip.
    void tabSelectorFollowsTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rail");
        QTest::newRow("1100: side rail") << 1100 << true;
        QTest::newRow("1099: strip of chips") << 1099 << false;
    }
    void tabSelectorFollowsTheWindow()
    {
        QFETCH(int, width);
        QFETCH(bool, rail);
        // Three requests wait and one is already approved, so the badge must read 3; a 4 would
        // mean it counts all of them.
        script({personel(1, "Elif Kaya")}, {},
               {json::object{{"id", 1}, {"durum", "beklemede"}}, json::object{{"id", 2}, {"durum", "beklemede"}},
                json::object{{"id", 3}, {"durum", "beklemede"}}, json::object{{"id", 4}, {"durum", "onaylandi"}}});
        // The window gets its width before the page is opened, so the page is laid out for it from
        // the start.
        m_app->window->resize(width, 800);
        auto *page = open();
        QVERIFY(page);
        // Both selectors exist at either width and only their visibility differs, so each is found
        // once and the pair is compared as opposites.
        auto *railW = page->findChild<QWidget *>(QStringLiteral("personelSekmeRayi"));
        auto *strip = page->findChild<QWidget *>(QStringLiteral("personelSekmeSeridi"));
        QTRY_COMPARE(railW->isVisibleTo(page), rail);
        QCOMPARE(strip->isVisibleTo(page), !rail);
        QTRY_VERIFY(byName(page, QStringLiteral("Bekleyen talep: 3")));
        sekme(page, QStringLiteral("Departmanlar"));
        // The cards are waited for so that the picture taken next shows a filled tab.
        QTRY_VERIFY(!kartBasliklari(page).isEmpty());
        shot(m_app->window.get(), QStringLiteral("personel-") + QString::number(width));
    }

    // The last tab must survive leaving the page. The test goes to the home route and comes back,
    // then recognises the leave tab by its "İzin Talebi" button without choosing a tab again.
    void thePageOpensAgainOnItsLastTab()
    {
        script({personel(1, "Elif Kaya")});
        auto *page = open();
        sekme(page, QStringLiteral("İzinler"));
        QTRY_VERIFY(byName(page, QStringLiteral("İzin Talebi")));
        m_app->open(AppRoutes::kresHome);
        m_app->settle(200);
        m_app->push(AppRoutes::kresPersonel);
        // The page is asked for anew from here on; the pointer from the first opening belongs to a
        // page that was left and may no longer exist.
        QTRY_VERIFY(qobject_cast<PersonelModuluView *>(m_app->page()));
        QTRY_VERIFY(byName(m_app->page(), QStringLiteral("İzin Talebi")));
    }

    // "İşten Çıkarma" shows the label supplied by kSaglanan at the top of this file, while
    // "Raporlama" shows content the application brings itself.
    void suppliedTabsShowTheirContent()
    {
        script({});
        auto *page = open();
        sekme(page, QStringLiteral("İşten Çıkarma"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Çıkarma kayıtları")));
        sekme(page, QStringLiteral("Raporlama"));
        QTRY_VERIFY(byName(page, QStringLiteral("İK Genel Özet PDF")));
        // This notice would mean that the tab was opened without any content behind it.
        QVERIFY(!showsText(page, QStringLiteral("Bu bölüm henüz kullanıma açılmadı.")));
    }

    void theSearchFieldShowsTheSearchTheListKeeps()
    {
        script({personel(1, "Elif Kaya"), personel(2, "Zeynep Ak")});
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QTRY_COMPARE(kartBasliklari(page), (QStringList{"Elif Kaya", "Zeynep Ak"}));
        // The spaces and capitals are deliberate: the list must match "Zeynep Ak" with neither
        // counting, while the field keeps the text exactly as typed.
        QVERIFY(typeText(page, QStringLiteral("Ara: ad, telefon, e-posta…"), QStringLiteral("  ZEYNEP ")));
        QTRY_COMPARE(kartBasliklari(page), (QStringList{"Zeynep Ak"}));
        sekme(page, QStringLiteral("Departmanlar"));
        sekme(page, QStringLiteral("Personel Listesi"));
        QTRY_COMPARE(kartBasliklari(page), (QStringList{"Zeynep Ak"}));
        // After the round trip the field and the list must agree. A filtered list above an empty
        // search field would hide staff without a visible reason, so the raw text is compared,
        // spaces included.
        QCOMPARE(fieldText(page, QStringLiteral("Ara: ad, telefon, e-posta…")), QStringLiteral("  ZEYNEP "));
    }

    // A dot groups thousands and a comma starts the decimals, so "1.500,50" is 1500.5. "12500.50"
    // is refused instead of guessed at, since two digits after a dot are no thousands group.
    void salaryTypedTheTurkishWay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<json::value>("sent");   // null: refused, nothing sent
        // The kind of number matters here, because Boost.JSON does not hold an integer equal to a
        // double: an empty field is sent as the integer 0, typed amounts arrive as doubles such as
        // 12500.0.
        QTest::newRow("empty") << "" << json::value(0);
        QTest::newRow("thousands dot") << "12.500" << json::value(12500.0);
        QTest::newRow("decimal comma") << "12500,50" << json::value(12500.5);
        QTest::newRow("grouped with decimals") << "1.500,50" << json::value(1500.5);
        QTest::newRow("letters") << "on iki bin" << json::value(nullptr);
        QTest::newRow("point as decimal") << "12500.50" << json::value(nullptr);
    }
    void salaryTypedTheTurkishWay()
    {
        QFETCH(QString, typed);
        QFETCH(json::value, sent);
        script({});
        m_post.insert(QStringLiteral("ekle"), R::ok(json::object{{"id", 9}}));
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QVERIFY(click(page, QStringLiteral("Personel Ekle")));
        QTRY_VERIFY(modal("personelFormu"));
        QWidget *form = modal("personelFormu");
        QVERIFY(typeText(form, QStringLiteral("Ad Soyad *"), QStringLiteral("Deniz Ak")));
        // For the empty row the field is not touched at all, which is the state of a form where no
        // salary was entered.
        if (!typed.isEmpty()) QVERIFY(typeText(form, QStringLiteral("Maaş (₺)"), typed));
        QVERIFY(click(form, QStringLiteral("Ekle")));
        if (sent.is_null()) {
            // The refusal is read from the field itself and must give an example of the accepted
            // form, not merely say that something is wrong.
            auto *maas = byName<AppFormTextField>(form, QStringLiteral("Maaş (₺)"));
            QTRY_COMPARE(maas->errorText().value_or(QString()), QStringLiteral("Geçerli bir tutar girin (ör. 1.500,50)"));
            // Time for a request that should not exist: checking the count at once would pass even
            // if a save were just about to be sent.
            m_app->settle(200);
            QCOMPARE(posts(QStringLiteral("ekle")).size(), 0);
            QVERIFY(modal("personelFormu"));
            return;
        }
        QTRY_COMPARE(posts(QStringLiteral("ekle")).size(), 1);
        const json::object body = posts(QStringLiteral("ekle")).first().jsonObject();
        QCOMPARE(body.at("maas"), sent);
        // The form was given no department, so this is the one a new member starts with. The staff
        // form's department test further down relies on the same default.
        QCOMPARE(body.at("departman"), json::value("idari"));
        QCOMPARE(body.at("kurum_id"), json::value(1));
        QTRY_VERIFY(!modal("personelFormu"));
    }

    // A refused save leaves the form open with what was typed and its button as it was.
    void aRefusedStaffFormKeepsItsInput()
    {
        script({});
        m_post.insert(QStringLiteral("ekle"), R::fail(QStringLiteral("TC kimlik kayıtlı"), 500));
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QVERIFY(click(page, QStringLiteral("Personel Ekle")));
        QTRY_VERIFY(modal("personelFormu"));
        QWidget *form = modal("personelFormu");
        QVERIFY(typeText(form, QStringLiteral("Ad Soyad *"), QStringLiteral("Deniz Ak")));
        QVERIFY(click(form, QStringLiteral("Ekle")));
        QTRY_VERIFY(toastShows(QStringLiteral("TC kimlik kayıtlı")));
        // The button must be found again under its own name and be enabled. Either part alone
        // could hold while the save is still running, and the second press below would then do
        // nothing.
        QTRY_VERIFY(byName<QAbstractButton>(form, QStringLiteral("Ekle")) && byName<QAbstractButton>(form, QStringLiteral("Ekle"))->isEnabled());
        QVERIFY(modal("personelFormu"));
        QCOMPARE(fieldText(form, QStringLiteral("Ad Soyad *")), QStringLiteral("Deniz Ak"));
        // Takes effect for the next press, since the reply is looked up for each request.
        m_post.insert(QStringLiteral("ekle"), R::ok(json::object{{"id", 9}}));
        QVERIFY(click(form, QStringLiteral("Ekle")));
        QTRY_VERIFY(!modal("personelFormu"));
        // One refused and one accepted save: the second press really sent the form again and did
        // not just close it.
        QCOMPARE(posts(QStringLiteral("ekle")).size(), 2);
    }

    // The group stored in the row must be shown and sent back as it stands. A group the form
    // failed to show would otherwise be lost on an edit that was about something else.
    void aBloodGroupInAnotherSpellingIsKept()
    {
        json::object row = personel(5, "Elif Kaya");
        row["kan_grubu"] = "A+";
        script({row});
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QTRY_COMPARE(kartBasliklari(page).size(), 1);
        QVERIFY(menuSec(page, QStringLiteral("İşlemler: Elif Kaya"), QStringLiteral("✏️ Düzenle")));
        QTRY_VERIFY(modal("personelFormu"));
        QWidget *form = modal("personelFormu");
        auto *kan = byName<QComboBox>(form, QStringLiteral("Kan Grubu"));
        QCOMPARE(kan->currentText(), QStringLiteral("A+"));
        // Scrolling the form over the list does not choose another group.
        QWheelEvent wheel(QPointF(10, 10), kan->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent straight to the box, so the result does not depend on where the mouse is or which
        // widget holds the focus.
        QApplication::sendEvent(kan, &wheel);
        QCOMPARE(kan->currentText(), QStringLiteral("A+"));
        QVERIFY(click(form, QStringLiteral("Güncelle")));
        QTRY_COMPARE(posts(QStringLiteral("guncelle")).size(), 1);
        const json::object body = posts(QStringLiteral("guncelle")).first().jsonObject();
        QCOMPARE(body.at("kan_grubu"), json::value("A+"));
        QCOMPARE(body.at("id"), json::value(5));
        // The salary was not touched: no new salary setting.
        QCOMPARE(posts(QStringLiteral("maas_ayar_kaydet")).size(), 0);
    }

    // The card menu: the record's actions, the switch named after the state, dividers before
    // the switch and before the deletion.
    void aCardMenuOffersTheRecordActions_data()
    {
        // The entry names what it will do and not the present state: an active member is offered
        // "Pasife Al", a passive one "Aktife Al".
        QTest::addColumn<int>("aktif");
        QTest::addColumn<QString>("gecis");
        QTest::newRow("active") << 1 << "⏸️ Pasife Al";
        QTest::newRow("passive") << 0 << "▶️ Aktife Al";
    }
    void aCardMenuOffersTheRecordActions()
    {
        QFETCH(int, aktif);
        QFETCH(QString, gecis);
        script({personel(5, "Elif Kaya", "egitim", "Öğretmen", aktif)});
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QTRY_COMPARE(kartBasliklari(page).size(), 1);
        // The painted button opens the menu the menu key opens.
        QVERIFY(kartaTikla(page, QStringLiteral("Elif Kaya"), QStringLiteral("İşlemler: Elif Kaya")));
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QStringList girdiler;
        // Separators are written as "|", so one comparison checks the entries, their order and the
        // places of the dividers.
        for (QAction *a : popup->actions()) girdiler << (a->isSeparator() ? QStringLiteral("|") : a->text());
        // Closed before the keyboard route is tried; otherwise the menu found next could still be
        // this one.
        popup->close();
        QCOMPARE(girdiler, (QStringList{QStringLiteral("🔎 Detay"), QStringLiteral("✏️ Düzenle"), QStringLiteral("📷 Fotoğraf"),
                                        QStringLiteral("|"), gecis, QStringLiteral("|"), QStringLiteral("🗑️ Sil")}));
        // The keyboard reaches the same menu, and a screen reader hears what it holds.
        QCOMPARE(kartMenusu(page, QStringLiteral("Elif Kaya")), girdiler);
        // kartMenusu() leaves the menu it read open, so it has to be closed before the test goes
        // on.
        QApplication::activePopupWidget()->close();
        // The spoken text lists the entries without their pictographs, so a screen reader does not
        // read out a symbol before each action.
        QVERIFY(kartAciklamasi(page, QStringLiteral("Elif Kaya")).contains(QStringLiteral("Enter: Detay. Menü tuşu: Detay, Düzenle")));
    }

    // A stored salary opens in the form's own reading, so an untouched edit saves it as it was.
    void aStoredSalaryOpensAsTheFormReadsIt_data()
    {
        // The form reads a comma as the decimal sign, so 12500.5 must open as "12500,5"; opened as
        // "12500.5" it would be refused on saving. The backend may also send the amount as text,
        // and "15000.00" must open as "15000".
        QTest::addColumn<json::value>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("sent");
        QTest::newRow("whole number") << json::value(10000) << "10000" << 10000.0;
        QTest::newRow("with decimals") << json::value(12500.5) << "12500,5" << 12500.5;
        QTest::newRow("text with a point") << json::value("15000.00") << "15000" << 15000.0;
    }
    void aStoredSalaryOpensAsTheFormReadsIt()
    {
        QFETCH(json::value, stored);
        QFETCH(QString, shown);
        QFETCH(double, sent);
        json::object row = personel(5, "Elif Kaya");
        row["maas"] = stored;
        script({row});
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QTRY_COMPARE(kartBasliklari(page).size(), 1);
        QVERIFY(menuSec(page, QStringLiteral("İşlemler: Elif Kaya"), QStringLiteral("✏️ Düzenle")));
        QTRY_VERIFY(modal("personelFormu"));
        QWidget *form = modal("personelFormu");
        QCOMPARE(fieldText(form, QStringLiteral("Maaş (₺)")), shown);
        QVERIFY(click(form, QStringLiteral("Güncelle")));
        QTRY_COMPARE(posts(QStringLiteral("guncelle")).size(), 1);
        // Compared as doubles, because the same amount may be sent as an integer or as a decimal
        // number.
        QCOMPARE(JsonParse::asDouble(posts(QStringLiteral("guncelle")).first().jsonObject().at("maas")), sent);
        QTRY_VERIFY(!modal("personelFormu"));
        // Opening and saving without a change must not count as a salary change, even where the
        // shown text differs from the stored one, as "15000" does from "15000.00".
        QCOMPARE(posts(QStringLiteral("maas_ayar_kaydet")).size(), 0);
    }

    // A changed salary is carried into the salary setting; one emptied (or set to 0) clears it,
    // so the old setting does not stay while the page says "güncellendi".
    void aChangedSalaryReachesTheSetting_data()
    {
        // The row starts at 10000. A raise to "12.000" sends the gross amount alone, while
        // clearing sends gross and net as 0, so that no net amount outlives a removed gross one.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<json::object>("setting");   // the setting sent besides personel_id
        QTest::newRow("raised") << "12.000" << json::object{{"brut_maas", 12000.0}};
        QTest::newRow("emptied") << "" << json::object{{"brut_maas", 0.0}, {"net_maas", 0}};
        QTest::newRow("zero") << "0" << json::object{{"brut_maas", 0.0}, {"net_maas", 0}};
    }
    void aChangedSalaryReachesTheSetting()
    {
        QFETCH(QString, typed);
        QFETCH(json::object, setting);
        script({personel(5, "Elif Kaya")});
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QTRY_COMPARE(kartBasliklari(page).size(), 1);
        QVERIFY(menuSec(page, QStringLiteral("İşlemler: Elif Kaya"), QStringLiteral("✏️ Düzenle")));
        QTRY_VERIFY(modal("personelFormu"));
        QWidget *form = modal("personelFormu");
        QCOMPARE(fieldText(form, QStringLiteral("Maaş (₺)")), QStringLiteral("10000"));
        // Typing nothing would leave the old amount in place, so the field is emptied the way a
        // user does it: select all, then delete.
        if (typed.isEmpty()) {
            QLineEdit *maas = fieldOf(form, QStringLiteral("Maaş (₺)"));
            maas->setFocus();
            maas->selectAll();
            QTest::keyClick(maas, Qt::Key_Backspace);
        } else {
            QVERIFY(type(form, QStringLiteral("Maaş (₺)"), typed));
        }
        QVERIFY(click(form, QStringLiteral("Güncelle")));
        QTRY_COMPARE(posts(QStringLiteral("maas_ayar_kaydet")).size(), 1);
        json::object sent = posts(QStringLiteral("maas_ayar_kaydet")).first().jsonObject();
        QCOMPARE(sent.at("personel_id"), json::value(5));
        // Goes over the expected keys only; personel_id is checked above and the presence of
        // net_maas below.
        for (const auto &kv : setting) QCOMPARE(JsonParse::asDouble(sent.at(kv.key())), JsonParse::asDouble(kv.value()));
        // Checks both directions: a cleared salary must carry the net amount, and a raised one
        // must leave it out so that it is not overwritten.
        QCOMPARE(sent.contains("net_maas"), setting.contains("net_maas"));
        QTRY_VERIFY(!modal("personelFormu"));
    }

    // The row holds its id as text and a time after its first date. The card must show the bare
    // dates, and the decision must send the id as the number 17.
    void aLeaveFormSavesOnceAndDecisionsAreSentOnce()
    {
        script({personel(5, "Elif Kaya")},
               {json::object{{"id", "17"}, {"personel_id", 5}, {"personel_adi", "Elif Kaya"}, {"durum", "bekliyor"},
                             {"izin_turu", "yillik"}, {"baslangic_tarihi", "2025-03-01 00:00:00"}, {"bitis_tarihi", "2025-03-05"},
                             {"gun_sayisi", 5}}});
        // The delay keeps the decision under way long enough for the test to look at the waiting
        // card and press the button again.
        m_post.insert(QStringLiteral("izin_durum"), R::ok().delayed(300));
        auto *page = open();
        sekme(page, QStringLiteral("İzinler"));
        QTRY_VERIFY(kartAciklamasi(page, QStringLiteral("Elif Kaya")).contains(QStringLiteral("Yıllık İzin • 2025-03-01 → 2025-03-05 • 5 gün")));
        QVERIFY(kartaTikla(page, QStringLiteral("Elif Kaya"), QStringLiteral("Onayla")));
        // The decision is under way: its buttons wait for the answer, and its menu offers neither.
        const auto bekliyor = [page] {
            const int r = kartSirasi(page, QStringLiteral("Elif Kaya"));
            return r >= 0 && kartListesi(page)->row(r).ek && kartListesi(page)->row(r).ek->dugmeler.first().pasif;
        };
        QTRY_VERIFY(bekliyor());
        // The second press lands on the inactive button. It must send nothing, which the count of
        // one further down proves after the answer has arrived.
        QVERIFY(kartaTikla(page, QStringLiteral("Elif Kaya"), QStringLiteral("Onayla")));
        QCOMPARE(kartMenusu(page, QStringLiteral("Elif Kaya")), (QStringList{"Düzenle", "Sil"}));
        QApplication::activePopupWidget()->close();
        // Waited for before counting, so a second request had its chance to go out.
        QTRY_VERIFY(showsText(page, QStringLiteral("Onaylandı (1)")));
        QCOMPARE(posts(QStringLiteral("izin_durum")).size(), 1);
        QCOMPARE(posts(QStringLiteral("izin_durum")).first().jsonObject().at("id"), json::value(17));
    }

    // With no staff member chosen the form names the missing choice in a toast and sends nothing,
    // although the list does hold one.
    void aLeaveFormChecksItsFields()
    {
        script({personel(5, "Elif Kaya")});
        auto *page = open();
        sekme(page, QStringLiteral("İzinler"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu filtre için izin kaydı yok")));
        QVERIFY(click(page, QStringLiteral("İzin Talebi")));
        QTRY_VERIFY(modal("izinFormu"));
        QWidget *form = modal("izinFormu");
        QVERIFY(click(form, QStringLiteral("Ekle")));
        QTRY_VERIFY(toastShows(QStringLiteral("Personel seçiniz")));
        QCOMPARE(posts(QStringLiteral("izin_ekle")).size(), 0);
    }

    // The last day follows a later first day and cannot be picked before it; the day count
    // counts both ends.
    void aLeaveIsRecordedWithItsDays()
    {
        script({personel(5, "Elif Kaya"), personel(6, "Zeynep Ak")});
        m_post.insert(QStringLiteral("izin_ekle"), R::ok(json::object{{"id", 30}}));
        auto *page = open();
        sekme(page, QStringLiteral("İzinler"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu filtre için izin kaydı yok")));
        QVERIFY(click(page, QStringLiteral("İzin Talebi")));
        QTRY_VERIFY(modal("izinFormu"));
        QWidget *form = modal("izinFormu");
        // The second entry is chosen, Zeynep with id 6, so a form that sent the first member
        // whatever was picked would be found out.
        auto *kisi = byName<QComboBox>(form, QStringLiteral("Personel *"));
        kisi->setCurrentIndex(1);
        // Setting the index from code does not emit activated(), which Qt reserves for a choice by
        // the user, so the signal is emitted by hand for the form to take note.
        Q_EMIT kisi->activated(1);
        const auto sec = [form](QDate day) { TarihSecimi::sec(form->window(), day); };
        QVERIFY(click(form, QStringLiteral("Başlangıç * seç")));
        sec(QDate(2027, 3, 10));
        // An empty last day takes the first day; its picker starts there.
        QCOMPARE(fieldText(form, QStringLiteral("Bitiş *")), QStringLiteral("2027-03-10"));
        QVERIFY(click(form, QStringLiteral("Bitiş * seç")));
        QTRY_VERIFY(modal("appTakvim"));
        // The picker itself bars days before the first one, so an end before the beginning cannot
        // be chosen in the first place.
        QCOMPARE(qobject_cast<QCalendarWidget *>(modal("appTakvim"))->minimumDate(), QDate(2027, 3, 10));
        sec(QDate(2027, 3, 14));
        QVERIFY(click(form, QStringLiteral("Ekle")));
        QTRY_COMPARE(posts(QStringLiteral("izin_ekle")).size(), 1);
        const json::object body = posts(QStringLiteral("izin_ekle")).first().jsonObject();
        QCOMPARE(body.at("personel_id"), json::value(6));
        QCOMPARE(body.at("personel_adi"), json::value("Zeynep Ak"));
        // From the 10th to the 14th is 5 days, as both ends count: 14 - 10 + 1. A plain difference
        // would send 4.
        QCOMPARE(body.at("gun_sayisi"), json::value(5));
        // A new leave starts as waiting; approving it is a step of its own on the card.
        QCOMPARE(body.at("durum"), json::value("bekliyor"));
        QCOMPARE(body.at("kurum_id"), json::value(1));
        QTRY_VERIFY(!modal("izinFormu"));
    }

    void anEmptyLeaveListCanBeRenewed()
    {
        script({});
        auto *page = open();
        sekme(page, QStringLiteral("İzinler"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu filtre için izin kaydı yok")));
        // The page has already read the leaves by itself, so the press on "Yenile" is measured as
        // one read more than before.
        const int before = fake().requests(kIzinler).size();
        QVERIFY(click(page, QStringLiteral("Yenile")));
        QTRY_COMPARE(fake().requests(kIzinler).size(), before + 1);
    }

    // Two requests are answered one after the other, the first by its painted button and the
    // second from the card menu. The answer given to one must not disturb the other.
    void teacherRequestsOnTwoCardsAreBothAnswered()
    {
        script({}, {},
               {json::object{{"id", 11}, {"durum", "beklemede"}, {"ogretmen_ad", "Ayşe"}, {"ogretmen_soyad", "Yıldız"}, {"baslik", "İzin"}},
                json::object{{"id", 12}, {"durum", "beklemede"}, {"ogretmen_ad", "Can"}, {"ogretmen_soyad", "Er"}, {"baslik", "Avans"}}});
        // The delay leaves time to see the dialog still open and the card's button inactive before
        // the backend has answered.
        fake().on("POST", kTalepDurum, R::ok().delayed(400));
        auto *page = open();
        sekme(page, QStringLiteral("Öğretmen Talepleri"));
        QTRY_VERIFY(dugmesiVar(page, QStringLiteral("Ayşe Yıldız"), QStringLiteral("Onayla")));
        QVERIFY(kartaTikla(page, QStringLiteral("Ayşe Yıldız"), QStringLiteral("Onayla")));
        QTRY_VERIFY(modal("yanitDialog"));
        QVERIFY(click(modal("yanitDialog"), QStringLiteral("Kaydet")));
        // The variable starts as false at each poll, because dugmesiVar() writes it only when it
        // finds the button; the result is thus never left over from an earlier look.
        QTRY_VERIFY([&] {
            bool pasif = false;
            return dugmesiVar(page, QStringLiteral("Ayşe Yıldız"), QStringLiteral("Onayla"), &pasif) && pasif;
        }());
        // The dialog stays until the backend took the answer.
        QVERIFY(modal("yanitDialog"));
        QTRY_VERIFY(!modal("yanitDialog"));
        QCOMPARE(kartMenusu(page, QStringLiteral("Can Er")), (QStringList{"Onayla", "Reddet"}));
        // Chooses from the menu that the comparison above opened and left open.
        QVERIFY(menudenSec(QStringLiteral("Reddet")));
        QTRY_VERIFY(modal("yanitDialog"));
        auto *yanit = byName<QPlainTextEdit>(modal("yanitDialog"), QStringLiteral("Yanıt (opsiyonel)"));
        QVERIFY(yanit);
        yanit->setPlainText(QStringLiteral("  Bu ay olmaz "));
        QVERIFY(click(modal("yanitDialog"), QStringLiteral("Kaydet")));
        QTRY_COMPARE(fake().requests(kTalepDurum).size(), 2);
        // The answer is sent without the spaces around it.
        QCOMPARE(fake().requests(kTalepDurum).last().jsonObject().at("yanit"), json::value("Bu ay olmaz"));
        // The first dialog was saved with no text, so its request must leave the key out
        // altogether and not send an empty answer.
        QVERIFY(!fake().requests(kTalepDurum).first().jsonObject().contains("yanit"));
        QTRY_VERIFY(kartAciklamasi(page, QStringLiteral("Can Er")).contains(QStringLiteral("Yanıtınız. Bu ay olmaz")));
        // One approved and one refused: only the first may enter this count.
        QTRY_VERIFY(showsText(page, QStringLiteral("Onaylandı (1)")));
    }

    // A refused answer leaves the dialog open with what was typed and says why; the next
    // "Kaydet" sends it again and closes the dialog once the backend took it.
    void aRefusedAnswerKeepsTheDialog()
    {
        script({}, {}, {json::object{{"id", 11}, {"durum", "beklemede"}, {"ogretmen_ad", "Ayşe"}, {"ogretmen_soyad", "Yıldız"}}});
        fake().on("POST", kTalepDurum, R::fail(QStringLiteral("Talep kilitli"), 500));
        auto *page = open();
        sekme(page, QStringLiteral("Öğretmen Talepleri"));
        QTRY_VERIFY(dugmesiVar(page, QStringLiteral("Ayşe Yıldız"), QStringLiteral("Onayla")));
        QVERIFY(kartaTikla(page, QStringLiteral("Ayşe Yıldız"), QStringLiteral("Onayla")));
        QTRY_VERIFY(modal("yanitDialog"));
        auto *yanit = byName<QPlainTextEdit>(modal("yanitDialog"), QStringLiteral("Yanıt (opsiyonel)"));
        QVERIFY(yanit);
        yanit->setPlainText(QStringLiteral("Uygun"));
        QVERIFY(click(modal("yanitDialog"), QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Talep kilitli")));
        // The dialog is looked up again at each poll instead of being kept in a pointer, since a
        // dialog that wrongly closed would leave the pointer dangling.
        QTRY_VERIFY(modal("yanitDialog") && byName<QAbstractButton>(modal("yanitDialog"), QStringLiteral("Kaydet"))
                    && byName<QAbstractButton>(modal("yanitDialog"), QStringLiteral("Kaydet"))->isEnabled());
        QCOMPARE(byName<QPlainTextEdit>(modal("yanitDialog"), QStringLiteral("Yanıt (opsiyonel)"))->toPlainText(), QStringLiteral("Uygun"));
        // The request is still waiting on the page behind the dialog; it must not look decided
        // before the backend agreed.
        QVERIFY(showsText(page, QStringLiteral("Bekleyen (1)")));
        // Replaces the refusal, so the next press on the same open dialog succeeds.
        fake().on("POST", kTalepDurum, R::ok());
        const int sent = fake().requests(kTalepDurum).size();
        QCOMPARE(sent, 1);
        QVERIFY(click(modal("yanitDialog"), QStringLiteral("Kaydet")));
        QTRY_VERIFY(!modal("yanitDialog"));
        QCOMPARE(fake().requests(kTalepDurum).size(), sent + 1);
        // The text comes from the first attempt and was not typed again, which shows that the
        // dialog sent what it had kept.
        QCOMPARE(fake().requests(kTalepDurum).last().jsonObject().at("yanit"), json::value("Uygun"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Onaylandı (1)")));
    }

    // A position the backend refuses stays typed in its dialog; a blank one closes it unsent.
    void aRefusedPositionKeepsItsName()
    {
        script({});
        m_post.insert(QStringLiteral("pozisyon_ekle"), R::fail(QStringLiteral("Bu pozisyon zaten var"), 500));
        auto *page = open();
        sekme(page, QStringLiteral("Pozisyonlar"));
        // The "Eğitim" card is one of the built-in departments, shown because script() answers the
        // department read with an empty list.
        QTRY_VERIFY(dugmesiVar(page, QStringLiteral("Eğitim"), QStringLiteral("Yeni pozisyon ekle")));
        QVERIFY(kartaTikla(page, QStringLiteral("Eğitim"), QStringLiteral("Yeni pozisyon ekle")));
        QTRY_VERIFY(modal("yeniPozisyonDialog"));
        QVERIFY(typeText(modal("yeniPozisyonDialog"), QStringLiteral("Pozisyon adı"), QStringLiteral("Aşçı")));
        QVERIFY(click(modal("yeniPozisyonDialog"), QStringLiteral("Ekle")));
        QTRY_VERIFY(toastShows(QStringLiteral("Bu pozisyon zaten var")));
        // Waits for the button to be back under its name, as it has to be before the same name can
        // be sent again.
        QTRY_VERIFY(byName<QAbstractButton>(modal("yeniPozisyonDialog"), QStringLiteral("Ekle")));
        QCOMPARE(fieldText(modal("yeniPozisyonDialog"), QStringLiteral("Pozisyon adı")), QStringLiteral("Aşçı"));
        QCOMPARE(posts(QStringLiteral("pozisyon_ekle")).size(), 1);
        m_post.insert(QStringLiteral("pozisyon_ekle"), R::ok());
        QVERIFY(click(modal("yeniPozisyonDialog"), QStringLiteral("Ekle")));
        QTRY_VERIFY(!modal("yeniPozisyonDialog"));
        QCOMPARE(posts(QStringLiteral("pozisyon_ekle")).size(), 2);
        QCOMPARE(posts(QStringLiteral("pozisyon_ekle")).last().jsonObject().at("pozisyon"), json::value("Aşçı"));
        // value(0) gives an empty string for an empty menu, so a menu without entries fails the
        // comparison instead of stopping the run.
        QCOMPARE(kartMenusu(page, QStringLiteral("Eğitim")).value(0), QStringLiteral("Yeni pozisyon ekle"));
        QVERIFY(menudenSec(QStringLiteral("Yeni pozisyon ekle")));
        QTRY_VERIFY(modal("yeniPozisyonDialog"));
        QVERIFY(typeText(modal("yeniPozisyonDialog"), QStringLiteral("Pozisyon adı"), QStringLiteral("   ")));
        QVERIFY(click(modal("yeniPozisyonDialog"), QStringLiteral("Ekle")));
        QTRY_VERIFY(!modal("yeniPozisyonDialog"));
        // Still the two from before: the blank name closed the dialog without a request.
        QCOMPARE(posts(QStringLiteral("pozisyon_ekle")).size(), 2);
    }

    // A failed department read is a failure with its retry, not the eight built-in departments
    // shown as the nursery's own; the retry brings the nursery's rows.
    void aFailedDepartmentReadIsNoDepartmentList_data()
    {
        // Both tabs draw their cards from the department read, so both have to show its failure.
        QTest::addColumn<QString>("sekmeAdi");
        QTest::newRow("departments") << "Departmanlar";
        QTest::newRow("positions") << "Pozisyonlar";
    }
    void aFailedDepartmentReadIsNoDepartmentList()
    {
        QFETCH(QString, sekmeAdi);
        script({personel(1, "Elif Kaya")});
        // An empty answer and a failed one must lead to different pages: the first permits the
        // built-in departments, the second does not.
        fake().on("GET", kDepListe, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *page = open();
        sekme(page, sekmeAdi);
        QTRY_VERIFY(showsText(page, QStringLiteral("Departmanlar yüklenemedi")));
        QVERIFY(kartBasliklari(page).isEmpty());
        fake().on("GET", kDepListe, mutfakBolumu());
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        // Exactly one card. The staff member belongs to "egitim", yet no "Eğitim" card may appear,
        // since the backend's list does not hold that department.
        QTRY_COMPARE(kartBasliklari(page), QStringList{QStringLiteral("Mutfak")});
    }

    // Nor does the staff form offer the built-in departments after a failed department read:
    // the field shows the failure and its retry, which brings the nursery's own.
    void theStaffFormsDepartmentsAreARead()
    {
        script({});
        fake().on("GET", kDepListe, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QVERIFY(click(page, QStringLiteral("Personel Ekle")));
        QTRY_VERIFY(modal("personelFormu"));
        QWidget *form = modal("personelFormu");
        QTRY_VERIFY(showsText(form, QStringLiteral("Departmanlar yüklenemedi")));
        // While the read has failed there is no box at all, so no department can be picked from a
        // list that is not the nursery's.
        QVERIFY(!byName<QComboBox>(form, QStringLiteral("Departman *")));
        fake().on("GET", kDepListe, mutfakBolumu());
        QVERIFY(click(form, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(byName<QComboBox>(form, QStringLiteral("Departman *")));
        auto *dep = byName<QComboBox>(form, QStringLiteral("Departman *"));
        QStringList secenekler;
        for (int i = 0; i < dep->count(); ++i) secenekler << dep->itemText(i);
        // The new member's department stays what the form sends.
        QCOMPARE(secenekler, (QStringList{QStringLiteral("Mutfak"), QStringLiteral("İdari")}));
        QCOMPARE(dep->currentText(), QStringLiteral("İdari"));
    }

    // The leave and request counts are their reads': a chip says no "(0)" and the dashboard's
    // figure no 0 while the read has not answered.
    void countsWaitForTheirReads()
    {
        script({personel(1, "Elif Kaya")});
        // The two reads are held back in different ways: the leaves fail, and the requests stay
        // under way far longer than the test runs.
        fake().on("GET", kIzinler, R::fail(QStringLiteral("Sunucu hatası"), 500));
        fake().on("GET", kTalepList, R::ok(json::object{{"talepler", json::array{}}}).delayed(100000));
        auto *page = open();
        QTRY_COMPARE(tile(page, "dashAktif"), QStringLiteral("1"));
        // A dash says that the figure is not known, where a 0 would claim that no leave is
        // waiting.
        QCOMPARE(tile(page, "dashBekleyenIzin"), QStringLiteral("—"));
        sekme(page, QStringLiteral("İzinler"));
        QTRY_VERIFY(showsText(page, QStringLiteral("İzinler yüklenemedi")));
        // The chip's name must be the bare word, with no number after it.
        QVERIFY(byName(page, QStringLiteral("Bekliyor")));
        QVERIFY(!showsText(page, QStringLiteral("Bekliyor (0)")));
        sekme(page, QStringLiteral("Öğretmen Talepleri"));
        QTRY_VERIFY(byName(page, QStringLiteral("Bekleyen")));
        QVERIFY(!showsText(page, QStringLiteral("(0)")));
        fake().on("GET", kIzinler, R::ok(json::object{{"liste", json::array{}}}));
        sekme(page, QStringLiteral("İzinler"));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        // Now the 0 is an answer: the retry brought an empty list, and the chip may say so.
        QTRY_VERIFY(showsText(page, QStringLiteral("Bekliyor (0)")));
    }

    // The leave form's staff list is a read: its failure shows in the form with a retry.
    void theLeaveFormsStaffListIsARead()
    {
        script({});
        fake().on("GET", kListe, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *page = open();
        sekme(page, QStringLiteral("İzinler"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu filtre için izin kaydı yok")));
        QVERIFY(click(page, QStringLiteral("İzin Talebi")));
        QTRY_VERIFY(modal("izinFormu"));
        QWidget *form = modal("izinFormu");
        // The box is there from the start but disabled. The same pointer is used after the retry,
        // so the form has to fill and enable this box and not put another in its place.
        auto *kisi = byName<QComboBox>(form, QStringLiteral("Personel *"));
        QVERIFY(kisi);
        QTRY_VERIFY(showsText(form, QStringLiteral("Sunucu hatası")));
        QVERIFY(!kisi->isEnabled());
        fake().on("GET", kListe, R::ok(json::object{{"liste", json::array{personel(5, "Elif Kaya")}}}));
        QVERIFY(click(form, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(kisi->isEnabled());
        // One member and one entry: the list holds no blank or prompting row.
        QCOMPARE(kisi->count(), 1);
        QCOMPARE(kisi->itemText(0), QStringLiteral("Elif Kaya"));
    }

    // All three hold the same position name, two in "egitim" and one in "idari". A count by name
    // alone would show 3 on a card.
    void positionHoldersAreCountedInTheirDepartment()
    {
        script({personel(1, "A", "egitim"), personel(2, "B", "egitim"), personel(3, "C", "idari")});
        auto *page = open();
        sekme(page, QStringLiteral("Pozisyonlar"));
        QTRY_VERIFY(dugmesiVar(page, QStringLiteral("Eğitim"), QStringLiteral("✕ Öğretmen (2)")));
        QVERIFY(dugmesiVar(page, QStringLiteral("İdari"), QStringLiteral("✕ Öğretmen (1)")));
        QVERIFY(!dugmesiVar(page, QStringLiteral("Eğitim"), QStringLiteral("✕ Öğretmen (3)")));
    }

    void departmentsAreAddedAndARefusedDeletionKeepsTheCard()
    {
        script({personel(1, "A", "egitim")});
        // "varsayilan" marks a built-in department. The list has one of each kind, so the same key
        // press can be tried on both.
        fake().on("GET", kKayit + QStringLiteral("?action=departman_liste"),
                  R::ok(json::object{{"liste", json::array{json::object{{"id", 1}, {"kod", "egitim"}, {"ad", "Eğitim"}, {"varsayilan", 1}},
                                                           json::object{{"id", 2}, {"kod", "bilgi_islem"}, {"ad", "Bilgi İşlem"}, {"varsayilan", 0}}}}}));
        m_post.insert(QStringLiteral("departman_sil"), R::fail(QStringLiteral("Bu departmanda aktif personel var")));
        auto *page = open();
        sekme(page, QStringLiteral("Departmanlar"));
        QTRY_COMPARE(kartBasliklari(page), (QStringList{"Eğitim", "Bilgi İşlem"}));
        // A built-in department offers no deletion: Delete on it asks nothing.
        QVERIFY(kartMenusu(page, QStringLiteral("Eğitim")).isEmpty());
        silTusu(page, QStringLiteral("Eğitim"), false);
        // Gives a confirmation time to open, so that its absence means something.
        m_app->settle();
        QVERIFY(!DialogHost::isDialogOpen());
        silTusu(page, QStringLiteral("Bilgi İşlem"), true);
        QTRY_VERIFY(byName(m_app->window.get(), QStringLiteral("Sil")));
        QVERIFY(click(m_app->window.get(), QStringLiteral("Sil")));
        QTRY_VERIFY(toastShows(QStringLiteral("Bu departmanda aktif personel var")));
        // The refused department stays on the page, as it still exists in the backend.
        QCOMPARE(kartBasliklari(page), (QStringList{"Eğitim", "Bilgi İşlem"}));
        // A blank name neither sends nor closes the dialog.
        QVERIFY(click(page, QStringLiteral("Departman Ekle")));
        QTRY_VERIFY(modal("departmanFormu"));
        QVERIFY(typeText(modal("departmanFormu"), QStringLiteral("Departman adı"), QStringLiteral("   ")));
        QVERIFY(click(modal("departmanFormu"), QStringLiteral("Ekle")));
        // The blank name must leave the dialog open, so there is no change to wait for and a fixed
        // pause is used instead.
        m_app->settle(100);
        QVERIFY(modal("departmanFormu"));
        QCOMPARE(posts(QStringLiteral("departman_ekle")).size(), 0);
        QVERIFY(typeText(modal("departmanFormu"), QStringLiteral("Departman adı"), QStringLiteral(" Halkla İlişkiler ")));
        QVERIFY(click(modal("departmanFormu"), QStringLiteral("Ekle")));
        QTRY_COMPARE(posts(QStringLiteral("departman_ekle")).size(), 1);
        QCOMPARE(posts(QStringLiteral("departman_ekle")).first().jsonObject().at("ad"), json::value("Halkla İlişkiler"));
        QTRY_VERIFY(!modal("departmanFormu"));
    }

    // "Sekreter" is no defined position and is known just from the staff row, so there is no
    // record to delete. The menu offers the removal all the same; choosing it explains this in a
    // toast and sends nothing.
    void aPositionOnlyStaffHoldIsNotDeleted()
    {
        script({personel(1, "A", "idari", "Sekreter")});
        auto *page = open();
        sekme(page, QStringLiteral("Pozisyonlar"));
        QTRY_VERIFY(dugmesiVar(page, QStringLiteral("İdari"), QStringLiteral("✕ Sekreter (1)")));
        QVERIFY(kartMenusu(page, QStringLiteral("İdari")).contains(QStringLiteral("Pozisyonu kaldır: Sekreter")));
        QVERIFY(menudenSec(QStringLiteral("Pozisyonu kaldır: Sekreter")));
        QTRY_VERIFY(toastShows(QStringLiteral("Bu pozisyon henüz tanımlı değil; mevcut personellerden türemiş.")));
        QCOMPARE(posts(QStringLiteral("pozisyon_sil")).size(), 0);
    }

    // With no staff at all the dashboard shows its notices and leaves out the salary headline.
    void anEmptyRegisterShowsItsEmptyDashboard()
    {
        script({});
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Henüz personel yok")));
        QVERIFY(showsText(page, QStringLiteral("Henüz kayıt yok")));
        QVERIFY(!showsText(page, QStringLiteral("Toplam Maaş")));
    }

    // The salary total is a headline card only while it is above 0, rounded half away from zero.
    void theSalaryTotalIsAHeadlineCard_data()
    {
        QTest::addColumn<double>("maas");
        QTest::addColumn<QString>("kart");   // empty: no card
        QTest::newRow("none") << 0.0 << "";
        // A half tells the roundings apart: away from zero gives 1235, whereas rounding to the
        // even neighbour would give 1234.
        QTest::newRow("a half") << 1234.5 << "1235 ₺";
    }
    void theSalaryTotalIsAHeadlineCard()
    {
        QFETCH(double, maas);
        QFETCH(QString, kart);
        json::object row = personel(1, "Elif Kaya");
        row["maas"] = maas;
        script({row});
        auto *page = open();
        QVERIFY(page);
        // The active count shows that the staff rows have arrived. Without this wait a missing
        // salary card could simply mean that nothing was loaded yet.
        QTRY_COMPARE(tile(page, "dashAktif"), QStringLiteral("1"));
        QCOMPARE(tile(page, "dashToplamMaas"), kart);
    }

    // Who is on leave today is the HR module's list: the leave row's own name, else the
    // staff member's.
    void todaysLeaveNamesComeFromTheLeaveRows()
    {
        // The leaves begin and end today, so the test holds on whatever day it runs and also
        // covers a leave of a single day.
        const QString bugun = QDate::currentDate().toString(Qt::ISODate);
        const std::string b = bugun.toStdString();
        // The first leave has no name and takes it from staff member 2. The second belongs to an
        // id outside the staff list, so only its own name can be shown. The third is still waiting
        // and must not count, which makes the total 2.
        script({personel(1, "Elif Kaya"), personel(2, "Can Demir")},
               {json::object{{"id", 5}, {"personel_id", 2}, {"durum", "onaylandi"}, {"baslangic_tarihi", b}, {"bitis_tarihi", b}},
                json::object{{"id", 6}, {"personel_id", 40}, {"personel_adi", "Ayşe Yılmaz"}, {"durum", "onaylandi"},
                             {"baslangic_tarihi", b}, {"bitis_tarihi", b}},
                json::object{{"id", 7}, {"personel_id", 1}, {"durum", "bekliyor"}, {"baslangic_tarihi", b}, {"bitis_tarihi", b}}});
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Bugün İzinli (2)")));
        auto *chips = page->findChild<QWidget *>(QStringLiteral("dashIzinliler"));
        QVERIFY(chips);
        QStringList adlar;
        for (auto *b : chips->findChildren<AppStatusBadge *>()) adlar << b->label();
        // The names follow the order of the leave rows, not the alphabet.
        QCOMPARE(adlar, (QStringList{QStringLiteral("Can Demir"), QStringLiteral("Ayşe Yılmaz")}));
    }

    // The dashboard's warnings are the module's; a tap opens the tab that deals with one.
    void aWarningOpensItsTab_data()
    {
        // The number is the tab's id, the one that also ends its object name: the leave warning
        // leads to personelSekme4, the position warning to personelSekme3.
        QTest::addColumn<QString>("uyari");
        QTest::addColumn<int>("sekme");
        QTest::newRow("waiting leave") << "1 bekleyen izin talebi var" << 4;
        QTest::newRow("no position") << "1 personelin pozisyonu atanmamış" << 3;
    }
    void aWarningOpensItsTab()
    {
        QFETCH(QString, uyari);
        QFETCH(int, sekme);
        // One set of rows raises both warnings: the first member has an empty position, and the
        // second has a waiting leave. Its dates lie far from today, so the warning does not depend
        // on the leave being current.
        script({personel(1, "Elif Kaya", "egitim", ""), personel(2, "Can Demir")},
               {json::object{{"id", 5}, {"personel_id", 2}, {"durum", "bekliyor"}, {"baslangic_tarihi", "2030-01-02"},
                             {"bitis_tarihi", "2030-01-03"}}});
        auto *page = open();
        QVERIFY(page);
        AppListTile *tile = nullptr;
        // The tile is searched for and kept in one step, so the click below goes to the very tile
        // the poll found.
        QTRY_VERIFY((tile = [&]() -> AppListTile * {
            for (auto *t : page->findChildren<AppListTile *>(QStringLiteral("dashUyari")))
                if (t->title() == uyari && t->isVisibleTo(m_app->window.get())) return t;
            return nullptr;
        }()));
        QTRY_VERIFY(showsText(page, QStringLiteral("Uyarılar (")));
        QTest::mouseClick(tile, Qt::LeftButton);
        // Checks the controller's tab first and the built tab after it: the warning must change
        // the shared state, and the page must follow.
        QTRY_COMPARE(Di::find<KresPersonelController>().aktifSekme.peek(), sekme);
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("personelSekme%1").arg(sekme)));
    }

    // A warning counts from reads that hold an answer: none for the insurance records while
    // they failed, none for the salary settings while they load; the staff register's own
    // warnings show meanwhile.
    void warningsWaitForTheirReads()
    {
        script({personel(1, "Elif Kaya", "egitim", ""), personel(2, "Can Demir")});
        const QString modul = QStringLiteral("kurum/kurum_personel/kurum_personel_modulu.php");
        fake().on("GET", modul + QStringLiteral("?action=sigorta_liste"), R::fail(QStringLiteral("Sunucu hatası"), 500));
        // The delay splits the test in two: the first checks run while the salary settings are
        // still loading, and the later one waits for their answer.
        fake().on("GET", modul + QStringLiteral("?action=maas_ayar_liste"), R::ok(json::object{{"liste", json::array{}}}).delayed(1500));
        auto *page = open();
        QVERIFY(page);
        const auto uyarilar = [&] {
            QStringList out;
            for (auto *t : page->findChildren<AppListTile *>(QStringLiteral("dashUyari")))
                if (t->isVisibleTo(m_app->window.get())) out << t->title();
            return out;
        };
        QTRY_VERIFY(uyarilar().contains(QStringLiteral("1 personelin pozisyonu atanmamış")));
        // The titles are joined so that a part of the text can be searched for. The warning has to
        // be absent whatever number it would begin with.
        QVERIFY(!uyarilar().join(QLatin1Char('|')).contains(QStringLiteral("sigorta kaydı eksik")));
        QVERIFY(!uyarilar().join(QLatin1Char('|')).contains(QStringLiteral("maaş bilgisi eksik")));
        // The settings have now arrived empty, so both members lack one and the warning may count
        // them.
        QTRY_VERIFY(uyarilar().contains(QStringLiteral("2 personelin maaş bilgisi eksik")));
        // The insurance read failed and was not repeated, so its warning must still be missing
        // after the other one has appeared.
        QVERIFY(!uyarilar().join(QLatin1Char('|')).contains(QStringLiteral("sigorta kaydı eksik")));
    }

    // The key has to bring fresh rows even right after the page has loaded, when the data would
    // still pass as recent.
    void theRefreshKeyAsksTheBackendWithinTheMinute()
    {
        script({personel(1, "Elif Kaya")});
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QTRY_COMPARE(kartBasliklari(page).size(), 1);
        // The counts are taken before the key press, so the reads made on opening do not enter the
        // comparison.
        const int liste = fake().requests(kListe).size(), izin = fake().requests(kIzinler).size();
        fake().on("GET", kListe, R::ok(json::object{{"liste", json::array{personel(1, "Elif Kaya"), personel(2, "Zeynep Ak")}}}));
        // From the list, on the card of the keyboard.
        KartListesi *list = kartListesi(page);
        list->setFocus();
        list->setCurrentRow(kartSirasi(page, QStringLiteral("Elif Kaya")));
        QTest::keyClick(list, Qt::Key_F5);
        QTRY_COMPARE(kartBasliklari(page), (QStringList{"Elif Kaya", "Zeynep Ak"}));
        // Exactly one more: the key must not start the same read twice.
        QCOMPARE(fake().requests(kListe).size(), liste + 1);
        // The leaves are asked for again too, although the list tab is the one in front.
        QTRY_COMPARE(fake().requests(kIzinler).size(), izin + 1);
    }

    // F5 inside an HR tab of the module page asks again for what the tab shows: its own reads,
    // and the staff rows where it shows them, wherever the focus is in the tab (tab 9 is this
    // suite's own; its suite checks it).
    void theRefreshKeyWorksInsideEveryTab_data()
    {
        // Each row names a read that belongs to the tab and whether staff rows are shown in it.
        // Where they are not, no claim is made about the staff read.
        QTest::addColumn<QString>("sekmeAdi");
        QTest::addColumn<QString>("okuma");   // an action the tab reads
        QTest::addColumn<bool>("personelGosterir");
        QTest::newRow("6 work time") << "Mesai Takibi" << "vardiya_liste" << true;
        QTest::newRow("7 salaries") << "Maaş & Giderler" << "maas_ayar_liste" << true;
        QTest::newRow("8 insurance") << "Sigorta" << "sigorta_liste" << true;
        QTest::newRow("10 performance") << "Performans" << "performans_liste" << true;
        QTest::newRow("11 training") << "Eğitim & Belgeler" << "egitim_katalog" << false;
        QTest::newRow("12 onboarding") << "Onboarding" << "onboarding_liste" << false;
        QTest::newRow("13 analytics") << "İK Analitik" << "analitik" << false;
        QTest::newRow("14 notifications") << "Bildirim & Self-Servis" << "bildirim_liste" << true;
        QTest::newRow("15 reports") << "Raporlama" << "sigorta_liste" << true;
    }
    void theRefreshKeyWorksInsideEveryTab()
    {
        QFETCH(QString, sekmeAdi);
        QFETCH(QString, okuma);
        QFETCH(bool, personelGosterir);
        script({personel(1, "Elif Kaya")});
        // Registered on the bare path as the answer to the module's reads; the counts below are
        // taken per action.
        fake().on("GET", kModul, R::ok(json::object{{"liste", json::array{}}}));
        auto *page = open();
        sekme(page, sekmeAdi);
        auto *tab = page->findChild<QWidget *>(QStringLiteral("personelSekmeIcerigi"));
        QVERIFY(tab);
        const QString yol = kModul + QStringLiteral("?action=") + okuma;
        QTRY_VERIFY(fake().requests(yol).size() >= 1);
        // Lets the tab's first reads come to rest. A late one would otherwise raise the count and
        // be taken for the work of F5.
        m_app->settle(200);
        QWidget *odak = nullptr;
        // Takes the first visible, enabled widget that the Tab key can reach. The mask also
        // matches the stronger focus policies, as they include tab focus.
        for (auto *w : tab->findChildren<QWidget *>())
            if (w->isVisibleTo(m_app->window.get()) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
                odak = w;
                break;
            }
        QVERIFY(odak);
        odak->setFocus();
        QTRY_VERIFY(odak->hasFocus());
        const int liste = fake().requests(kListe).size(), tabin = fake().requests(yol).size();
        QTest::keyClick(odak, Qt::Key_F5);
        // Compared with "more than" and not an exact number, since a tab may ask for the same
        // action more than once in a refresh.
        QTRY_VERIFY(fake().requests(yol).size() > tabin);
        if (personelGosterir) QTRY_VERIFY(fake().requests(kListe).size() > liste);
    }

    // The unit is chosen from the amount before rounding, which shows at the edges: 999.6 becomes
    // "1000 ₺" and not "1.0K ₺", and 999999 becomes "1000.0K ₺" and not "1.0M ₺". A negative
    // amount of this size is written out in full.
    void detailAmounts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("750") << 750.0 << "750 ₺";
        QTest::newRow("999.6") << 999.6 << "1000 ₺";
        QTest::newRow("1000") << 1000.0 << "1.0K ₺";
        QTest::newRow("999999") << 999999.0 << "1000.0K ₺";
        QTest::newRow("1240000") << 1240000.0 << "1.2M ₺";
        QTest::newRow("negative") << -50.0 << "-50 ₺";
    }
    void detailAmounts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(PersonelTablari::para(value), text);
    }

    // The sheet reads work time and performance from the HR lists.
    void aDetailShowsWorkAndPerformance_data()
    {
        // The rows stand around the limit of 3: 4 and 2 give exactly 3.00, 2.99 falls just below,
        // and no review at all gives a dash in place of a number.
        QTest::addColumn<json::array>("puanlar");
        QTest::addColumn<int>("mesaide");
        QTest::addColumn<QString>("ortalama");
        QTest::newRow("average three, at work") << json::array{4, 2} << 1 << "Perf. Ort.: 3.00";
        QTest::newRow("just under three") << json::array{2.99} << 0 << "Perf. Ort.: 2.99";
        QTest::newRow("no records") << json::array{} << 0 << "Perf. Ort.: —";
    }
    void aDetailShowsWorkAndPerformance()
    {
        QFETCH(json::array, puanlar);
        QFETCH(int, mesaide);
        QFETCH(QString, ortalama);
        script({personel(5, "Elif Kaya")});
        json::array perf;
        // The id is taken from the size before the row is added, so the ids run from 1.
        for (const json::value &p : puanlar) perf.push_back(json::object{{"id", perf.size() + 1}, {"personel_id", 5}, {"genel_puan", p}});
        // A review of another member. Counted by mistake it would lift the first row's average
        // from 3.00 to 3.67, that is 11 / 3.
        perf.push_back(json::object{{"id", 90}, {"personel_id", 6}, {"genel_puan", 5}});
        fake().on("GET", kModul + QStringLiteral("?action=performans_liste"), R::ok(json::object{{"liste", perf}}));
        fake().on("GET", kModul + QStringLiteral("?action=mesai_bugun_tum"),
                  R::ok(json::object{{"liste", json::array{json::object{{"personel_id", 5}, {"mesaide", mesaide}, {"dakika", 95}}}}}));
        fake().on("GET", kDetay, R::ok(json::object{{"id", 5}, {"ad_soyad", "Elif Kaya"}}));
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QTRY_COMPARE(kartBasliklari(page).size(), 1);
        QVERIFY(menuSec(page, QStringLiteral("İşlemler: Elif Kaya"), QStringLiteral("🔎 Detay")));
        QTRY_VERIFY(modal("personelDetay"));
        QWidget *sheet = modal("personelDetay");
        // The detail reads the reviews and the work time it shows.
        QTRY_VERIFY(Di::find<KurumPersonelPerformansController>().degerlendirmeler.hasValue());
        QTRY_VERIFY(Di::find<KurumPersonelMesaiController>().bugunMesai.hasValue());
        const auto rozetler = [this, sheet] {
            QStringList out;
            for (auto *b : sheet->findChildren<AppStatusBadge *>())
                if (b->isVisibleTo(m_app->window.get())) out << b->label();
            return out;
        };
        QTRY_VERIFY(metrik(sheet, QStringLiteral("Bugün Mesai: 95 dk")));
        QWidget *perfKutu = nullptr;
        // The assignment inside the check is intended: it polls until the tile exists and keeps it
        // for the colour check below.
        QTRY_VERIFY(perfKutu = metrik(sheet, ortalama));
        // The minutes are shown in all rows, but the badge only while the member is at work now.
        QCOMPARE(rozetler().contains(QStringLiteral("Mesaide")), mesaide == 1);
        // Three and above in the success colour; under three or none as a warning.
        const AppThemeContext t(perfKutu);
        auto *deger = perfKutu->findChild<AppText *>();
        QVERIFY(deger);
        QCOMPARE(deger->resolvedStyle().color, ortalama == QStringLiteral("Perf. Ort.: 3.00") ? t.colors().success.shade500 : t.colors().warning.shade500);
    }

    // The photo sheet offers the gallery, then the camera (which takes a photo file here); the
    // chosen picture is uploaded for that staff member.
    void aPhotoIsChosenFromEitherSource_data()
    {
        QTest::addColumn<QString>("kaynak");
        QTest::newRow("gallery") << "Galeriden Seç";
        QTest::newRow("camera") << "Kameradan Çek";
    }
    void aPhotoIsChosenFromEitherSource()
    {
        QFETCH(QString, kaynak);
        script({personel(5, "Elif Kaya")});
        fake().on("POST", QStringLiteral("kurum/kurum_personel/kurum_personel_foto_yukle.php"),
                  R::ok(json::object{{"foto_url", "/uploads/personel/5.png"}}));
        // The directory and the picture are deleted when the test function ends, so it has to live
        // until the upload has been seen.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("foto.png"));
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::green);
        QVERIFY(img.save(path));
        // A cast to a reference throws if the installed picker is another one, so the test stops
        // here instead of opening a real file dialog.
        auto &picker = dynamic_cast<FakeImagePicker &>(ImagePicker::instance());
        // Queued before the sheet is opened, so that the picker has its answer ready when a source
        // is pressed.
        picker.enqueue({path});
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Elif Kaya")) >= 0);
        QVERIFY(menuSec(page, QStringLiteral("İşlemler: Elif Kaya"), QStringLiteral("📷 Fotoğraf")));
        QTRY_VERIFY(modal("fotoKaynak"));
        QStringList dugmeler;
        for (auto *b : modal("fotoKaynak")->findChildren<QAbstractButton *>()) dugmeler << b->accessibleName();
        QCOMPARE(dugmeler, (QStringList{QStringLiteral("Galeriden Seç"), QStringLiteral("Kameradan Çek")}));
        // Counted as a difference, because the picker is a shared object and may still hold the
        // calls of an earlier data row.
        const qsizetype secimler = picker.calls().size();
        QVERIFY(click(modal("fotoKaynak"), kaynak));
        QTRY_COMPARE(picker.calls().size(), secimler + 1);
        QTRY_COMPARE(requests(QStringLiteral("kurum/kurum_personel/kurum_personel_foto_yukle.php")).size(), 1);
        QCOMPARE(picker.calls().last().source, kaynak == QStringLiteral("Kameradan Çek") ? ImageSource::Camera : ImageSource::Gallery);
        // The picture is asked for in a reduced size and quality, so that a large photo is not
        // uploaded as it is.
        QCOMPARE(picker.calls().last().options.maxWidth, 1024);
        QCOMPARE(picker.calls().last().options.quality, 85);
    }

    // The detail sheet's header shows the photo of the row, else the detail's, else the initial.
    void theDetailShowsThePhotoOrTheInitial_data()
    {
        QTest::addColumn<QString>("satirFoto");
        QTest::addColumn<QString>("detayFoto");
        QTest::addColumn<bool>("foto");
        QTest::newRow("row's photo") << "/uploads/p/5.png" << "" << true;
        QTest::newRow("the detail's") << "" << "/uploads/p/5.png" << true;
        // The text "null" in the row counts as no photo; taken as an address it would leave an
        // image that cannot load in place of the initial.
        QTest::newRow("\"null\"") << "null" << "" << false;
        QTest::newRow("none") << "" << "" << false;
    }
    void theDetailShowsThePhotoOrTheInitial()
    {
        QFETCH(QString, satirFoto);
        QFETCH(QString, detayFoto);
        QFETCH(bool, foto);
        // The name begins with a small letter on purpose: the header has to turn the initial into
        // a capital, "E".
        json::object row = personel(5, "elif Kaya");
        // With an empty value the key is left out, so the row looks like one whose member has no
        // photo field.
        if (!satirFoto.isEmpty()) row["foto_url"] = satirFoto.toStdString();
        script({row});
        json::object detay{{"id", 5}, {"ad_soyad", "elif Kaya"}};
        if (!detayFoto.isEmpty()) detay["foto_url"] = detayFoto.toStdString();
        fake().on("GET", kDetay, R::ok(detay));
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("elif Kaya")) >= 0);
        QVERIFY(menuSec(page, QStringLiteral("İşlemler: elif Kaya"), QStringLiteral("🔎 Detay")));
        QTRY_VERIFY(modal("personelDetay"));
        QWidget *sheet = modal("personelDetay");
        // Waits for the detail, since a photo known only from there cannot show before it has
        // arrived.
        QTRY_VERIFY(!sheet->findChild<QWidget *>(QStringLiteral("detayYukleniyor")));
        QWidget *avatar = nullptr;
        // The picture is looked up at each poll, as the header may put a new one in its place when
        // the detail arrives.
        QTRY_VERIFY((avatar = sheet->findChild<QWidget *>(QStringLiteral("personelDetayFoto"))) && avatar->isVisibleTo(m_app->window.get()));
        // Photo and initial share one object name and differ in type, so the type tells which of
        // them is shown.
        QCOMPARE(qobject_cast<NetworkImageView *>(avatar) != nullptr, foto);
        if (!foto) QCOMPARE(qobject_cast<AppText *>(avatar)->text(), QStringLiteral("E"));
    }

    // A note needs its title; it is sent once with what the dialog holds.
    void aNoteIsAddedFromTheDetail()
    {
        script({personel(5, "Elif Kaya")});
        fake().on("GET", kDetay, R::ok(json::object{{"id", 5}, {"ad_soyad", "Elif Kaya"}}));
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QTRY_COMPARE(kartBasliklari(page).size(), 1);
        QVERIFY(menuSec(page, QStringLiteral("İşlemler: Elif Kaya"), QStringLiteral("🔎 Detay")));
        QTRY_VERIFY(modal("personelDetay"));
        QWidget *sheet = modal("personelDetay");
        QTRY_VERIFY(showsText(sheet, QStringLiteral("Henüz not eklenmemiş.")));
        QVERIFY(click(sheet, QStringLiteral("Not Ekle")));
        QTRY_VERIFY(modal("notEkleDialog"));
        QWidget *dialog = modal("notEkleDialog");
        // The first press comes with the title empty: it must name the missing field, keep the
        // dialog open and send nothing.
        QVERIFY(click(dialog, QStringLiteral("Ekle")));
        QTRY_VERIFY(toastShows(QStringLiteral("Başlık zorunludur")));
        QCOMPARE(posts(QStringLiteral("not_ekle")).size(), 0);
        QVERIFY(typeText(dialog, QStringLiteral("Başlık"), QStringLiteral("  Geç kaldı ")));
        auto *icerik = dialog->findChild<QPlainTextEdit *>();
        QVERIFY(icerik);
        icerik->setFocus();
        QTest::keyClicks(icerik, QStringLiteral("Sabah 20 dk"));
        auto *onemli = dialog->findChild<QAbstractButton *>(QStringLiteral("notOnemli"));
        QVERIFY(onemli);
        // The mark is off when the dialog opens, so one click has to turn it on and reach the
        // request as true.
        QTest::mouseClick(onemli, Qt::LeftButton);
        QVERIFY(click(dialog, QStringLiteral("Ekle")));
        QTRY_VERIFY(!modal("notEkleDialog"));
        QCOMPARE(posts(QStringLiteral("not_ekle")).size(), 1);
        const json::object body = posts(QStringLiteral("not_ekle")).first().jsonObject();
        // Read as a number of any kind, so it does not matter how the id was written in the
        // request.
        QCOMPARE(body.at("personel_id").to_number<int>(), 5);
        QCOMPARE(body.at("baslik"), json::value("Geç kaldı"));
        QCOMPARE(body.at("icerik"), json::value("Sabah 20 dk"));
        // No category was chosen; this is the one the dialog starts with.
        QCOMPARE(body.at("kategori"), json::value("genel"));
        QCOMPARE(body.at("onemli"), json::value(true));
    }

    void aDetailThatFailsIsReported()
    {
        script({personel(5, "Elif Kaya")});
        fake().on("GET", kDetay, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QTRY_COMPARE(kartBasliklari(page).size(), 1);
        QVERIFY(menuSec(page, QStringLiteral("İşlemler: Elif Kaya"), QStringLiteral("🔎 Detay")));
        QTRY_VERIFY(modal("personelDetay"));
        QWidget *sheet = modal("personelDetay");
        QTRY_VERIFY(showsText(sheet, QStringLiteral("Personel bilgileri yüklenemedi")));
        // The detail carries a salary setting that differs from the row's 10000, so the figures
        // after the retry prove that the new answer is shown.
        fake().on("GET", kDetay, R::ok(json::object{{"id", 5}, {"maas_ayar", json::object{{"brut_maas", 20000}, {"net_maas", 15000}}}}));
        QVERIFY(click(sheet, QStringLiteral("Tekrar dene")));
        // The employer's cost is not in the answer and stays a dash; it is not worked out from the
        // other two.
        QTRY_VERIFY(maasMetrikleri(sheet) == (QStringList{"Brüt: 20.0K ₺", "Net: 15.0K ₺", "İşveren Mlt: —"}));
    }

    // Until the detail arrives the sheet shows what the row knows, under a progress bar.
    void aDetailOnItsWayShowsTheRow()
    {
        script({personel(5, "Elif Kaya")});
        // The delay gives the test time to look at the sheet before the detail is there; the
        // amounts again differ from the row's.
        fake().on("GET", kDetay,
                  R::ok(json::object{{"id", 5}, {"maas_ayar", json::object{{"brut_maas", 20000}, {"net_maas", 15000}}}}).delayed(400));
        fake().on("GET", kModul + QStringLiteral("?action=not_liste"),
                  R::ok(json::object{{"liste", json::array{json::object{{"id", 1}, {"personel_id", 5}, {"baslik", "Toplantı"},
                                                                        {"kayit_tarihi", "2026-06-30 10:00:00"}}}}}));
        auto *page = open();
        sekme(page, QStringLiteral("Personel Listesi"));
        QTRY_COMPARE(kartBasliklari(page).size(), 1);
        QVERIFY(menuSec(page, QStringLiteral("İşlemler: Elif Kaya"), QStringLiteral("🔎 Detay")));
        QTRY_VERIFY(modal("personelDetay"));
        QWidget *sheet = modal("personelDetay");
        QTRY_VERIFY(sheet->findChild<QWidget *>(QStringLiteral("detayYukleniyor")));
        // The row's salary stands in as the gross amount, 10000 as "10.0K ₺". The row knows
        // nothing of the net amount or the employer's cost, so both are dashes.
        QCOMPARE(maasMetrikleri(sheet), (QStringList{"Brüt: 10.0K ₺", "Net: —", "İşveren Mlt: —"}));
        QVERIFY(showsText(sheet, QStringLiteral("İzin Özet (0)")));
        QVERIFY(showsText(sheet, QStringLiteral("Notlar (0)")));
        // Polls until the detail's figures have replaced the row's; the checks after it rely on
        // the sheet being complete by then.
        QTRY_VERIFY(maasMetrikleri(sheet) == (QStringList{"Brüt: 20.0K ₺", "Net: 15.0K ₺", "İşveren Mlt: —"}));
        QVERIFY(!sheet->findChild<QWidget *>(QStringLiteral("detayYukleniyor")));
        QVERIFY(showsText(sheet, QStringLiteral("Notlar (1)")));
        // The note's time is cut off and only its date is shown.
        QVERIFY(showsText(sheet, QStringLiteral("2026-06-30")));
    }
};

// Creates the QApplication and runs the private slots as tests. The moc file has to be included
// after the class, because a class with Q_OBJECT that is defined in a source file gets its
// meta-object code that way.
QTEST_MAIN(tst_KresPersonelSayfa)
#include "tst_kres_personel_sayfa.moc"
