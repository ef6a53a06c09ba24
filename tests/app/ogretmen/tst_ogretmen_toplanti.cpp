// The teacher's meetings: the cards, a failed list and participants list with their retry, an
// edit that keeps the meeting's status and type and sends cleared texts as cleared, a parents'
// meeting that waits for the teacher's class, the own answer put back when refused, the
// participant picker and the delete confirmation.
#include "support/failed_answers.h"
#include "support/page_fixture.h"

#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_toplanti_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// Used both to register answers and to count requests, which keeps the two in step.
const QString kList = QStringLiteral("toplanti/list.php");
const QString kKaydet = QStringLiteral("toplanti/kaydet.php");
const QString kKatilimci = QStringLiteral("toplanti/katilimci_list.php");
const QString kEkle = QStringLiteral("toplanti/katilimci_ekle.php");
const QString kRsvp = QStringLiteral("toplanti/rsvp.php");
const QString kSil = QStringLiteral("toplanti/sil.php");
const QString kSiniflar = QStringLiteral("ogretmen/siniflar.php");

// Builds a planned parents' meeting with 5 invited and 3 coming. Start, place, class and own
// answer are missing unless a test adds them through the extras, which also overwrite the
// defaults.
json::object toplanti(int id, const char *baslik, json::object extra = {})
{
    json::object o{{"id", id}, {"kres_id", 1}, {"baslik", baslik}, {"tarih", "2027-01-15"}, {"tip", "veli"}, {"durum", "planlandi"},
                   {"katilimci_sayisi", 5}, {"olumlu_sayisi", 3}};
    for (auto &kv : extra) o[kv.key()] = kv.value();
    return o;
}

// Two ids are in play: the first is that of the participation, the second that of the person. The
// picker recognises who already takes part by the person's id.
json::object katilimci(int id, int userId, const char *ad, const char *rsvp)
{
    return json::object{{"id", id}, {"toplanti_id", 1}, {"user_id", userId}, {"ad", ad}, {"soyad", "Demir"}, {"role", "veli"}, {"rsvp", rsvp}};
}

// Each answer has its own envelope key; an empty array stands for "no meetings" or "nobody
// invited", which the page must keep apart from a failure.
R liste(json::array a) { return R::ok(json::object{{"toplantilar", std::move(a)}}); }
R katilimcilar(json::array a) { return R::ok(json::object{{"katilimcilar", std::move(a)}}); }

// at() throws on a missing key, so a comparison through this function also demands that the key
// was sent. Where a key may be missing, the tests ask contains() first.
QString metin(const json::object &o, const char *k) { return QString::fromStdString(std::string(o.at(k).as_string())); }

// Finds a chip by its label among those not hidden. Visibility is taken relative to the window, so
// the result does not depend on the window itself being on screen. Null when there is none.
AppFilterChip *chip(const QWidget *root, const QString &label)
{
    for (auto *c : root->findChildren<AppFilterChip *>())
        if (c->label() == label && c->isVisibleTo(root->window())) return c;
    return nullptr;
}

// The page rebuilds its chips when the list comes back, so a chip may be missing for a moment.
bool secili(const QWidget *root, const QString &label)
{
    const auto *c = chip(root, label);
    return c && c->isSelected();
}
// A missing chip counts as not enabled. A test that wants to see a chip disabled must therefore
// also check that it exists, as ownAnswer() does.
bool acik(const QWidget *root, const QString &label)
{
    const auto *c = chip(root, label);
    return c && c->isEnabled();
}
} // namespace

// Each test sets the answers, builds the page with ac() or goes on to a meeting's detail with
// detayiAc(), then acts through labels as a user would and checks the recorded requests. Detail,
// form and picker are found in the window by object name through shown().
class tst_OgretmenToplanti : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }
    std::unique_ptr<Shell> m_shell;
    QWidget *win() const { return m_shell->window.get(); }
    // The visible widget of that object name in the window (a modal's body), or null.
    QWidget *shown(const QString &name) const
    {
        // Hidden widgets of the same name are passed over, so a null result can serve as the sign
        // that a modal has closed.
        for (auto *w : win()->findChildren<QWidget *>(name))
            if (w->isVisibleTo(win())) return w;
        return nullptr;
    }

    // Builds the page without navigation, with the window as owner. show() has to follow
    // setParent(), which hides the widget. Null when the route built nothing.
    QWidget *ac()
    {
        auto *v = OgretmenContentRoutes::build(AppRoutes::ogretmenToplanti, {});
        if (!v) return nullptr;
        v->setParent(win());
        v->resize(900, 800);
        v->show();
        return v;
    }

    // Opens the page with one meeting and its detail.
    QWidget *detayiAc(json::object t, json::array katilan = {})
    {
        // The answers are set before the page is built, since it asks for the list at once and for
        // the participants when the detail opens. The card is then found by the meeting's own
        // title. Null at any step that fails.
        fake().on("GET", kList, liste(json::array{t}));
        fake().on("GET", kKatilimci, katilimcilar(std::move(katilan)));
        auto *v = ac();
        if (!v) return nullptr;
        if (!QTest::qWaitFor([v] { return loadPhaseOf(v) == QLatin1String("loadContent"); })) return nullptr;
        if (!click(v, QString::fromStdString(std::string(t.at("baslik").as_string())))) return nullptr;
        if (!QTest::qWaitFor([this] { return shown(QStringLiteral("toplantiDetay")) != nullptr; })) return nullptr;
        return v;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        m_shell = std::make_unique<Shell>(QSize(900, 800));
        // One class with id 1, the normal case. Tests about missing classes replace this answer
        // before they open the page.
        fake().on("GET", kSiniflar, R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
    }
    // The page goes first, then its two controllers. A class controller left behind could hand the
    // next test classes already read, and the cases where the classes fail depend on them being
    // asked for anew.
    void cleanup()
    {
        m_shell.reset();
        if (Di::isRegistered<OgretmenToplantiController>()) Di::remove<OgretmenToplantiController>();
        if (Di::isRegistered<OgretmenSinifSecimController>()) Di::remove<OgretmenSinifSecimController>();
    }

    // Narrow, widened past both width classes, narrowed again: the list stays on the page.
    void theListSurvivesWidthChanges()
    {
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul")}));
        auto *v = ac();
        QVERIFY(v);
        v->resize(500, 800);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        // The widths cross the layout borders in both directions, with jumps over the middle one
        // and a return to a width used before.
        for (int w : {1280, 700, 500, 1280, 500}) {
            v->resize(w, 800);
            // Runs the pending deleteLater() calls at once, which processEvents() alone may leave
            // waiting. Widgets of the old layout are thus really gone before the check.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            QVERIFY2(showsText(v, QStringLiteral("Kurul")), qPrintable(QString::number(w)));
        }
        // Text that is visible could still belong to a dead card, so the last step opens the
        // detail from it.
        QVERIFY(click(v, QStringLiteral("Kurul")));
        QTRY_VERIFY(shown(QStringLiteral("toplantiDetay")));
    }

    void cardShowsTheMeeting()
    {
        // The time "9:5:00" loses its seconds and is not padded, giving "9:5". The own answer
        // "katildi" is shown with the same word as "geliyor".
        fake().on("GET", kList, liste(json::array{toplanti(1, "Dönem sonu", {{"baslangic", "9:5:00"}, {"sinif_ad", "Papatyalar"},
                                                                             {"benim_rsvp", "katildi"}})}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        QVERIFY(showsText(v, QStringLiteral("Veli Toplantısı • 2027-01-15 • 9:5 • Papatyalar")));
        QVERIFY(showsText(v, QStringLiteral("3 geliyor")));
        QVERIFY(showsText(v, QStringLiteral("5 davetli")));
        QVERIFY(byName(v, QStringLiteral("Yanıtınız: Geliyor")));
    }

    // A description of 100,000 characters: the list opens, and the detail, which shows the
    // description in full, lays out every line of it.
    void aLongDescriptionShowsInFullInTheDetail()
    {
        // The phrase has 20 characters, so 5,000 turns give exactly 100,000. It ends in a blank,
        // which the comparisons below expect to be kept.
        QString note;
        while (note.size() < 100000) note += QStringLiteral("toplantı açıklaması ");
        QVERIFY(detayiAc(toplanti(1, "Kurul", {{"aciklama", note.toStdString()}})));
        QWidget *detay = shown(QStringLiteral("toplantiDetay"));
        AppText *aciklama = nullptr;
        for (AppText *t : detay->findChildren<AppText *>())
            if (t->text() == note) aciklama = t;
        QVERIFY(aciklama);
        // The text that is set and the text that is displayed are compared apart, as a label may
        // hold the full text and show a shortened one.
        QCOMPARE(aciklama->shownText(), note);
        const TextStyle st = aciklama->resolvedStyle();
        // Takes the larger of the style's and the font's line height, so that the bound below is
        // not set too low.
        const double lineH = std::max(st.lineHeight(), QFontMetricsF(st.font()).height());
        // Before the layout has run the width is 0, and a height computed for it would say
        // nothing.
        QTRY_VERIFY(aciklama->width() > 0);
        // A hundred lines would need about 1,000 characters in each, far more than fit in this
        // window, so the full text passes with room to spare, while a cut to a few lines fails.
        QVERIFY(aciklama->heightForWidth(aciklama->width()) > 100 * lineH);
        QVERIFY(!aciklama->isElided());
    }

    // A refused or malformed answer is an error with a retry, never "no meetings".
    void failedListIsAnErrorWithRetry_data() { FailedAnswers::rows(); }
    void failedListIsAnErrorWithRetry()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Status and body go out exactly as the data row gives them, so answers that are not
        // proper JSON can be played too.
        fake().on("GET", kList, R::json(status, body));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadError"));
        QVERIFY(showsText(v, QStringLiteral("Liste yüklenemedi")));
        QVERIFY(!showsText(v, QStringLiteral("Toplantı yok")));
        // The good answer is set only after the error is on screen; the press on retry is what
        // must fetch it.
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul")}));
        QVERIFY(click(v, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(byName(v, QStringLiteral("Kurul")));
    }

    // The empty state must offer its own refresh, as there is no card to start from and the
    // meeting may be added elsewhere later.
    void emptyListCanBeRefreshed()
    {
        fake().on("GET", kList, liste(json::array{}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_VERIFY(showsText(v, QStringLiteral("Toplantı yok")));
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul")}));
        QVERIFY(click(v, QStringLiteral("Yenile")));
        QTRY_VERIFY(byName(v, QStringLiteral("Kurul")));
    }

    // An edit sends the meeting's own status and type: a completed or cancelled meeting is not
    // reopened, a private one does not become general.
    void editKeepsStatusAndType_data()
    {
        // All three types differ from toplanti()'s default "veli", and two of the states from its
        // "planlandi", so a form that fell back to its defaults would be caught.
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("tip");
        QTest::newRow("completed private") << "tamamlandi" << "ozel";
        QTest::newRow("cancelled general") << "iptal" << "genel";
        QTest::newRow("planned online") << "planlandi" << "online";
    }
    void editKeepsStatusAndType()
    {
        QFETCH(QString, durum);
        QFETCH(QString, tip);
        fake().on("POST", kKaydet, R::ok());
        // The meeting has a class and a start with seconds, so the checks below can see the class
        // left out of the body and "14:30:00" sent as "14:30".
        QVERIFY(detayiAc(toplanti(7, "Kurul", {{"durum", durum.toStdString()}, {"tip", tip.toStdString()},
                                               {"sinif_id", 1}, {"baslangic", "14:30:00"}})));
        QVERIFY(click(win(), QStringLiteral("Düzenle")));
        QTRY_VERIFY(shown(QStringLiteral("toplantiFormu")));
        // The chip must show the meeting's own type before the save, or the body would only repeat
        // a value the form never displayed.
        QTRY_VERIFY(secili(win(), tip == QStringLiteral("ozel") ? QStringLiteral("Özel") : tip == QStringLiteral("online") ? QStringLiteral("Online") : QStringLiteral("Genel")));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QVERIFY(fake().waitForRequest(kKaydet));
        const auto body = requests(kKaydet).last().jsonObject();
        QCOMPARE(body.at("id").as_int64(), 7);
        QCOMPARE(metin(body, "durum"), durum);
        QCOMPARE(metin(body, "tip"), tip);
        QCOMPARE(metin(body, "baslangic"), QStringLiteral("14:30"));
        // An edit never moves the meeting to another class, and leaves the end and decisions alone.
        QVERIFY(!body.contains("sinif_id"));
        QVERIFY(!body.contains("bitis"));
        QVERIFY(!body.contains("kararlar"));
        QTRY_VERIFY(toastShows(QStringLiteral("Toplantı güncellendi")));
        QTRY_VERIFY(!shown(QStringLiteral("toplantiFormu")));
    }

    // The agenda and the description take lines (Enter starts a new one and saves nothing);
    // what was emptied is sent emptied.
    void clearedTextsAreSentCleared()
    {
        fake().on("POST", kKaydet, R::ok());
        QVERIFY(detayiAc(toplanti(7, "Kurul", {{"aciklama", "Eski açıklama"}, {"lokasyon", "Salon"}, {"gundem", "Gündem"},
                                               {"online_link", "https://ornek.test/t"}})));
        QVERIFY(click(win(), QStringLiteral("Düzenle")));
        // Looking for a QPlainTextEdit, not just the label, makes sure that this field takes
        // several lines.
        QTRY_VERIFY(byName<QPlainTextEdit>(win(), QStringLiteral("Açıklama (opsiyonel)")));
        auto *aciklama = byName<QPlainTextEdit>(win(), QStringLiteral("Açıklama (opsiyonel)"));
        auto *gundem = byName<QPlainTextEdit>(win(), QStringLiteral("Gündem (opsiyonel)"));
        QVERIFY(gundem);
        QCOMPARE(aciklama->toPlainText(), QStringLiteral("Eski açıklama"));
        QCOMPARE(gundem->toPlainText(), QStringLiteral("Gündem"));
        QVERIFY(typeLines(win(), QStringLiteral("Açıklama (opsiyonel)"), QString()));
        QVERIFY(typeLines(win(), QStringLiteral("Gündem (opsiyonel)"), QStringLiteral("Gündem\nServis")));
        // Gives a save set off by the line break time to go out; without the wait, the count of 0
        // could simply be read too early.
        m_shell->settle();
        QCOMPARE(requests(kKaydet).size(), 0);
        // Two blanks count as empty and are sent as an empty text.
        QVERIFY(typeText(win(), QStringLiteral("Online bağlantı (opsiyonel)"), QStringLiteral("  ")));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QVERIFY(fake().waitForRequest(kKaydet));
        const auto body = requests(kKaydet).last().jsonObject();
        // On an edit the emptied key must be present with an empty string. This is the reverse of
        // a new meeting, where empty texts are left out.
        QCOMPARE(metin(body, "aciklama"), QString());
        QCOMPARE(metin(body, "online_link"), QString());
        // The place was not touched and goes out as it came, so an edit carries the unchanged
        // texts along.
        QCOMPARE(metin(body, "lokasyon"), QStringLiteral("Salon"));
        QCOMPARE(metin(body, "gundem"), QStringLiteral("Gündem\nServis"));
    }

    // A new parents' meeting goes out with the teacher's class, waiting for the classes; when
    // they cannot be read it is refused with a word instead of going out without a class.
    void newParentsMeetingCarriesTheClass_data()
    {
        QTest::addColumn<bool>("siniflarGelir");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("sinif");   // -1: no request, 0: no sinif_id
        // The three outcomes of sinif: 1 expects the class id in the body, -1 expects no request
        // at all, and 0 expects a request without "sinif_id". Only a parents' meeting depends on
        // the classes, so the general one goes out even when they failed.
        QTest::newRow("parents, classes read") << true << "Veli Toplantısı" << 1;
        QTest::newRow("parents, classes failed") << false << "Veli Toplantısı" << -1;
        QTest::newRow("general, classes failed") << false << "Genel" << 0;
    }
    void newParentsMeetingCarriesTheClass()
    {
        QFETCH(bool, siniflarGelir);
        QFETCH(QString, tip);
        QFETCH(int, sinif);
        // Replaces the answer of init() before the page is built, so the very first reading of the
        // classes already fails.
        if (!siniflarGelir) fake().on("GET", kSiniflar, R::fail(QStringLiteral("Sunucu hatası"), 500));
        fake().on("GET", kList, liste(json::array{}));
        fake().on("POST", kKaydet, R::ok());
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadEmpty"));
        QVERIFY(click(v, QStringLiteral("Yeni")));
        QTRY_VERIFY(shown(QStringLiteral("toplantiFormu")));
        // Without a title nothing is sent.
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Başlık zorunlu")));
        QVERIFY(typeText(win(), QStringLiteral("Başlık *"), QStringLiteral("Veli toplantısı")));
        // Two blanks in the place are treated as nothing typed; the body is later checked to have
        // no "lokasyon".
        QVERIFY(typeText(win(), QStringLiteral("Yer (opsiyonel)"), QStringLiteral("  ")));
        QTest::mouseClick(chip(win(), tip), Qt::LeftButton);
        QTRY_VERIFY(secili(win(), tip));
        // The note about the automatic invitation belongs to parents' meetings alone, so its
        // presence is compared with the chosen type in both directions.
        QCOMPARE(showsText(win(), QStringLiteral("Sınıfınızın velileri otomatik davet edilir ve RSVP verebilir.")),
                 tip == QStringLiteral("Veli Toplantısı"));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        if (sinif < 0) {
            QTRY_VERIFY(toastShows(QStringLiteral("Sınıf bilgisi yüklenemedi; veli toplantısı kaydedilmedi")));
            // Read after the toast, when the decision has been made: the meeting was held back,
            // not sent without a class.
            QCOMPARE(requests(kKaydet).size(), 0);
            // The form stays with what was typed.
            QCOMPARE(fieldText(win(), QStringLiteral("Başlık *")), QStringLiteral("Veli toplantısı"));
            return;
        }
        QVERIFY(fake().waitForRequest(kKaydet));
        const auto body = requests(kKaydet).last().jsonObject();
        QVERIFY(!body.contains("id"));
        QCOMPARE(metin(body, "durum"), QStringLiteral("planlandi"));
        // No date was picked, so the form starts with today. The missing "id" above marks the
        // meeting as new, and its status starts as planned.
        QCOMPARE(metin(body, "tarih"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        // Empty texts of a new meeting are left out.
        QVERIFY(!body.contains("lokasyon"));
        QVERIFY(!body.contains("aciklama"));
        QCOMPARE(body.contains("sinif_id"), sinif > 0);
        if (sinif > 0) QCOMPARE(body.at("sinif_id").as_int64(), sinif);
        QTRY_VERIFY(toastShows(QStringLiteral("Toplantı oluşturuldu")));
    }

    void failedSaveKeepsTheForm()
    {
        // The delay keeps the save running long enough for a second click to fall into it.
        fake().on("POST", kKaydet, R::fail(QStringLiteral("Kayıt reddedildi")).delayed(300));
        QVERIFY(detayiAc(toplanti(7, "Kurul")));
        QVERIFY(click(win(), QStringLiteral("Düzenle")));
        QTRY_VERIFY(fieldOf(win(), QStringLiteral("Başlık *")));
        QVERIFY(typeText(win(), QStringLiteral("Başlık *"), QStringLiteral("Yeni başlık")));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QVERIFY(fake().waitForRequest(kKaydet));
        // A second click while the save runs sends nothing.
        click(win(), QStringLiteral("Kaydet"));
        QTRY_VERIFY(toastShows(QStringLiteral("Kayıt reddedildi")));
        // Two clicks, one request. The form then still holds the typed title, so the teacher can
        // try again without writing it anew.
        QCOMPARE(requests(kKaydet).size(), 1);
        QCOMPARE(fieldText(win(), QStringLiteral("Başlık *")), QStringLiteral("Yeni başlık"));
    }

    // An accepted save stays busy until the list is back: a press while it reloads, with the
    // form still open, posts nothing.
    void savedFormStaysBusyWhileTheListReloads()
    {
        fake().on("POST", kKaydet, R::ok());
        QVERIFY(detayiAc(toplanti(7, "Kurul")));
        // Set after the page has loaded, so that only the reload following the save is slow. That
        // opens half a second in which the form is still on screen though the save was accepted.
        fake().on("GET", kList, liste(json::array{toplanti(7, "Kurul")}).delayed(500));
        const qsizetype lists = requests(kList).size();
        QVERIFY(click(win(), QStringLiteral("Düzenle")));
        QTRY_VERIFY(shown(QStringLiteral("toplantiFormu")));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QVERIFY(fake().waitForRequest(kKaydet));
        // A list request beyond the earlier count shows that the save is over and the reload has
        // begun; the second press below falls between the two.
        QTRY_VERIFY(requests(kList).size() > lists);
        QVERIFY(shown(QStringLiteral("toplantiFormu")));
        click(win(), QStringLiteral("Kaydet"));
        QTRY_VERIFY(!shown(QStringLiteral("toplantiFormu")));
        QCOMPARE(requests(kKaydet).size(), 1);
    }

    // A participants list that could not be read is an error with a retry, not "nobody invited".
    void failedParticipantsAreReported()
    {
        // Set up by hand and not through detayiAc(), which would register a good participants
        // answer.
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul")}));
        fake().on("GET", kKatilimci, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(v), QStringLiteral("loadContent"));
        QVERIFY(click(v, QStringLiteral("Kurul")));
        QTRY_VERIFY(showsText(win(), QStringLiteral("Katılımcılar yüklenemedi")));
        QVERIFY(!showsText(win(), QStringLiteral("Henüz davetli yok.")));
        // Four people, but the last has an answer that belongs to none of the three counters.
        // Three rows remain, one for each of coming, not coming and no answer.
        fake().on("GET", kKatilimci, katilimcilar(json::array{katilimci(1, 4, "Murat", "geliyor"), katilimci(2, 8, "", "belirsiz"),
                                                              katilimci(3, 9, "Ayşe", "gelmiyor"), katilimci(4, 10, "Bora", "baska")}));
        QVERIFY(click(win(), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(win()->findChildren<QWidget *>(QStringLiteral("katilimciSatiri")).size(), 3);
        QVERIFY(byName(win(), QStringLiteral("Geliyor: 1")));
        QVERIFY(byName(win(), QStringLiteral("Gelmiyor: 1")));
        QVERIFY(byName(win(), QStringLiteral("Yanıt yok: 1")));
        // The second participant has no first name; the button's name then holds the surname
        // alone, without a stray blank before it.
        QVERIFY(byName(win(), QStringLiteral("Çıkar: Demir")));
    }

    void noParticipantsSaysSo()
    {
        QVERIFY(detayiAc(toplanti(1, "Kurul")));
        // Polled, because the participants are asked for separately and may arrive after the
        // detail has opened.
        QTRY_VERIFY(showsText(win(), QStringLiteral("Henüz davetli yok.")));
    }

    // The own answer shows at once and is put back when the backend refuses it.
    void ownAnswer_data()
    {
        QTest::addColumn<bool>("basarili");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void ownAnswer()
    {
        QFETCH(bool, basarili);
        // During the 300 ms delay the new choice must already be visible and the chips locked;
        // without it the answer could land before either is seen.
        fake().on("POST", kRsvp, (basarili ? R::ok() : R::fail(QStringLiteral("Yanıt reddedildi"))).delayed(300));
        QVERIFY(detayiAc(toplanti(1, "Kurul", {{"benim_rsvp", "gelmiyor"}})));
        QTRY_VERIFY(secili(win(), QStringLiteral("Katılmayacağım")));
        // From here on the list says what the backend would hold after each outcome, so a reload
        // cannot contradict the expected choice: "geliyor" when accepted, the old "gelmiyor" when
        // refused.
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul", {{"benim_rsvp", basarili ? "geliyor" : "gelmiyor"}})}));
        QTest::mouseClick(chip(win(), QStringLiteral("Katılacağım")), Qt::LeftButton);
        QTRY_VERIFY(secili(win(), QStringLiteral("Katılacağım")));
        // While it runs the answers wait.
        QVERIFY(chip(win(), QStringLiteral("Belirsiz")) && !acik(win(), QStringLiteral("Belirsiz")));
        QVERIFY(fake().waitForRequest(kRsvp));
        const auto body = requests(kRsvp).last().jsonObject();
        QCOMPARE(metin(body, "rsvp"), QStringLiteral("geliyor"));
        // The body names no person, so the answer is sent as the teacher's own.
        QVERIFY(!body.contains("user_id"));
        if (basarili) {
            QTRY_VERIFY(toastShows(QStringLiteral("Yanıtınız kaydedildi")));
            QTRY_VERIFY(secili(win(), QStringLiteral("Katılacağım")));
        } else {
            QTRY_VERIFY(toastShows(QStringLiteral("Yanıt reddedildi")));
            QTRY_VERIFY(secili(win(), QStringLiteral("Katılmayacağım")));
        }
        // The chips have to be released after a refusal as well as after success, otherwise the
        // teacher could not answer again.
        QTRY_VERIFY(acik(win(), QStringLiteral("Belirsiz")));
        QCOMPARE(requests(kRsvp).size(), 1);
    }

    // The picker: who takes part already cannot be chosen; the chosen staff and parents go out
    // together, each once, also when "Ekle" is pressed again while the list reloads after it.
    void pickerAddsTheChosen()
    {
        // Three staff entries for three cases: Elif (3) takes part already, Selin (2) can be
        // chosen, and the entry with id 0 must not be listed.
        fake().on("GET", QStringLiteral("gorusmeler/personel"),
                  R::ok(json::object{{"personel", json::array{json::object{{"id", 3}, {"ad", "Elif"}, {"soyad", "Kaya"}, {"role", "ogretmen"}},
                                                                json::object{{"id", 2}, {"ad", "Selin"}, {"soyad", "Yıldırım"}, {"role", "kres"}},
                                                                json::object{{"id", 0}, {"ad", "Hayalet"}}}}}));
        // Parents are reached in two steps: the children of the class first, then the parents of
        // the child that is opened.
        fake().on("GET", QStringLiteral("cocuklar/list"),
                  R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 12}, {"ad", "Ela"}, {"soyad", "Demir"}}}}}));
        fake().on("GET", QStringLiteral("cocuklar/veliler"),
                  R::ok(json::object{{"veliler", json::array{json::object{{"id", 7}, {"ad", "Ayşe"}, {"soyad", "Şahin"}}}}}));
        fake().on("POST", kEkle, R::ok(json::object{{"eklenen", 2}}));
        QVERIFY(detayiAc(toplanti(1, "Kurul"), json::array{katilimci(1, 3, "Elif", "geliyor")}));
        QVERIFY(click(win(), QStringLiteral("Ekle")));
        QTRY_VERIFY(byName(win(), QStringLiteral("Selin Yıldırım")));
        QVERIFY(!byName(win(), QStringLiteral("Hayalet")));
        // The role "kres" is shown to the teacher as "Kurum".
        QVERIFY(showsText(win(), QStringLiteral("Kurum")));
        AppActionButton *ekle = nullptr;
        // The label carries the number chosen, so only its start can be matched. The bracket also
        // keeps it apart from the detail's plain "Ekle", which opened the picker.
        for (auto *b : win()->findChildren<AppActionButton *>())
            if (b->label().startsWith(QLatin1String("Ekle ("))) ekle = b;
        QVERIFY(ekle);
        QCOMPARE(ekle->label(), QStringLiteral("Ekle (0)"));
        QVERIFY(!ekle->isEnabled());
        // Already taking part: not chosen.
        QVERIFY(click(win(), QStringLiteral("Elif Kaya")));
        QCOMPARE(ekle->label(), QStringLiteral("Ekle (0)"));
        QVERIFY(click(win(), QStringLiteral("Selin Yıldırım")));
        QCOMPARE(ekle->label(), QStringLiteral("Ekle (1)"));
        // Changing to the parents must not lose the staff already chosen: Selin counts 1 here, and
        // with Ayşe the button later reads 2.
        QTest::mouseClick(chip(win(), QStringLiteral("Sınıf Velileri")), Qt::LeftButton);
        QTRY_VERIFY(byName(win(), QStringLiteral("Ela Demir")));
        // The children asked for are the teacher's class's, never the whole nursery's.
        QCOMPARE(requests(QStringLiteral("cocuklar/list")).last().queryValue(QStringLiteral("sinif_id")), QStringLiteral("1"));
        QVERIFY(click(win(), QStringLiteral("Ela Demir")));
        QTRY_VERIFY(byName(win(), QStringLiteral("Ayşe Şahin")));
        QVERIFY(click(win(), QStringLiteral("Ayşe Şahin")));
        QCOMPARE(ekle->label(), QStringLiteral("Ekle (2)"));
        // A slow reload keeps the picker open after the backend has accepted, so the second press
        // below meets a button whose work is not yet finished.
        fake().on("GET", kList, liste(json::array{toplanti(1, "Kurul")}).delayed(500));
        const qsizetype lists = requests(kList).size();
        QTest::mouseClick(ekle, Qt::LeftButton);
        QVERIFY(fake().waitForRequest(kEkle));
        QTRY_VERIFY(requests(kList).size() > lists);
        QVERIFY(shown(QStringLiteral("katilimciEkleSecici")));
        QTest::mouseClick(ekle, Qt::LeftButton);
        const auto body = requests(kEkle).last().jsonObject();
        QCOMPARE(body.at("toplanti_id").as_int64(), 1);
        const auto &ids = body.at("user_ids").as_array();
        // Selin (2) and Ayşe (7), each once. Elif (3) is missing although she was clicked, because
        // she takes part already.
        QCOMPARE(ids.size(), std::size_t(2));
        QCOMPARE(ids[0].as_int64(), 2);
        QCOMPARE(ids[1].as_int64(), 7);
        QTRY_VERIFY(toastShows(QStringLiteral("2 katılımcı eklendi")));
        QTRY_VERIFY(!shown(QStringLiteral("katilimciEkleSecici")));
        // Counted after the picker has closed, when a second request from the extra press would
        // have been recorded.
        QCOMPARE(requests(kEkle).size(), 1);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("onay");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, onay);
        fake().on("POST", kSil, R::ok());
        QVERIFY(detayiAc(toplanti(4, "Kurul")));
        // The detail's button is kept because the confirmation has one with the same name; the
        // pointer tells the two apart below.
        auto *detaySil = byName<AppActionButton>(win(), QStringLiteral("Sil"));
        QVERIFY(detaySil);
        QTest::mouseClick(detaySil, Qt::LeftButton);
        QTRY_VERIFY(showsText(win(), QStringLiteral("Bu toplantıyı silmek istediğinize emin misiniz?")));
        if (!onay) {
            QVERIFY(click(win(), QStringLiteral("Vazgeç")));
            QTRY_VERIFY(!showsText(win(), QStringLiteral("Bu toplantıyı silmek istediğinize emin misiniz?")));
            // Cancelling sends nothing; the wait for the question to vanish comes first, so the
            // count is read after the dialog has closed.
            QCOMPARE(requests(kSil).size(), 0);
            return;
        }
        // The confirmation's button, the last "Sil" opened.
        QWidget *sil = nullptr;
        // The loop runs to the end and keeps the last match that is visible and is not the
        // detail's own button.
        for (auto *b : win()->findChildren<QWidget *>())
            if (b->accessibleName() == QLatin1String("Sil") && b->isVisibleTo(win()) && b != detaySil) sil = b;
        QVERIFY(sil);
        // The list is emptied before the confirmation, so the deleted meeting does not come back
        // with a reload.
        fake().on("GET", kList, liste(json::array{}));
        QTest::mouseClick(sil, Qt::LeftButton);
        QVERIFY(fake().waitForRequest(kSil));
        QCOMPARE(requests(kSil).last().jsonObject().at("id").as_int64(), 4);
        QTRY_VERIFY(toastShows(QStringLiteral("Toplantı silindi")));
        // The detail has to close by itself, since the meeting it shows no longer exists.
        QTRY_VERIFY(!shown(QStringLiteral("toplantiDetay")));
    }
};

QTEST_MAIN(tst_OgretmenToplanti)
#include "tst_ogretmen_toplanti.moc"
