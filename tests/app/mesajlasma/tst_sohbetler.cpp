// The chat list, the new-chat screen, the role message pages and the staff-to-parent chat start
// in the real window against the fake backend.
#include "support/page_fixture.h"

#include "app/core/ui/adaptive_modal.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/modules/mesajlasma/mesajlasma_girisleri.h"
#include "app/modules/mesajlasma/sayfalar/mesaj_sayfalari.h"
#include "app/modules/mesajlasma/views/sohbet_detay_view.h"
#include "app/modules/mesajlasma/views/sohbetler_view.h"
#include "app/modules/mesajlasma/views/yeni_sohbet_view.h"
#include "app/modules/mesajlasma/widgets/rol_avatar.h"
#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QAbstractButton>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// One path serves each chat action. Reads name their action in the query string, which q() builds;
// writes are looked up by the "action" field of their JSON body, which postSayisi() reads.
const QString kYol = QStringLiteral("ortak/mesajlasma.php");
// q("messages") gives "ortak/mesajlasma.php?action=messages". It is used both to set a reply for
// one action and to count the requests made for it.
QString q(const char *action) { return kYol + QStringLiteral("?action=") + QLatin1String(action); }

// Builds one row of the conversations answer. The id goes out under both "id" and "sohbet_id", and
// one time fills both date fields, so rows made with the default time tie on date. The last
// message has blanks around it on purpose: tests that expect "selam" also prove the trimming. No
// message type is set.
json::object sohbet(int id, int okunmamis, json::array karsi, const char *tarih = "2026-12-16 10:00:00")
{
    return json::object{{"id", id}, {"sohbet_id", id}, {"son_mesaj_tarihi", tarih}, {"updated_at", tarih}, {"okunmamis", okunmamis},
                        {"son_mesaj_icerik", " selam "}, {"karsi_taraf", std::move(karsi)}};
}
// The other side of a chat as a list of one person, teacher 3. The result is moved into sohbet(),
// so each row gets its own copy.
json::array ogretmen() { return json::array{json::object{{"rol", "ogretmen"}, {"id", 3}, {"ad_soyad", "Elif Kaya"}}}; }
json::object kisi(const char *rol, int id, const char *ad)
{
    return json::object{{"rol", rol}, {"id", id}, {"ad_soyad", ad}, {"email", "x@demo.zivezov"}};
}
// Counts the recorded POSTs whose body names this action. It is a running total, so a test that
// cares about new requests takes the number first and compares later.
int postSayisi(const char *action)
{
    int n = 0;
    // contains() comes before at() because at() throws on a missing key, and a body without
    // "action" must simply not count.
    for (const auto &r : FakeBackend::shared().requests(QStringLiteral("ortak/mesajlasma.php")))
        if (r.method == "POST" && r.jsonObject().contains("action") && r.jsonObject().at("action") == action) ++n;
    return n;
}
} // namespace

// Each test sets the fake replies first, then opens the page, then waits with QTRY_ macros,
// because answers arrive through the event loop. Methods with a leading underscore and callbacks
// such as onSil are called directly in place of a tap; buttons with a visible name are clicked.
class tst_Sohbetler : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Opens the parent's messages page and returns its list view, or null when the page or the
    // view is not there, so callers check it before use. The window is resized before the page
    // opens, so the view starts at the width under test; the default of 1280 gives the wide
    // layout.
    SohbetlerView *veliListesi(QSize size = {1280, 800})
    {
        m_app->window->resize(size);
        QWidget *page = m_app->openAs(QStringLiteral("veli"), AppRoutes::veliMesajlar);
        return page ? page->findChild<SohbetlerView *>() : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // Runs before every row of every test. The two broad replies make an unstubbed read an empty
    // list and an unstubbed write a success. A test then sets a reply for one action, or replaces
    // the POST reply, before the step that triggers the request. Both are in place before the
    // window exists, so nothing loads without an answer.
    void init()
    {
        reset();
        fake().on("GET", kYol, R::ok(json::array{}));
        fake().on("POST", kYol, R::ok());
        m_app = std::make_unique<AppWindow>();
    }
    // Qt Test also calls this when a test function returned early on a failed check, so the window
    // and its views never reach the next row.
    void cleanup() { m_app.reset(); }

    // 800 is the first wide width. Below it the chat opens in a panel: 520 pixels at 799 and 760,
    // but the whole window width at 700. The 0 in the wide row is a filler, as the panel is not
    // checked there.
    void genisVeDarDuzen_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("genis");
        QTest::addColumn<int>("panel");
        QTest::newRow("800 is wide") << 800 << true << 0;
        QTest::newRow("799 is narrow") << 799 << false << 520;
        QTest::newRow("760: a 520 panel") << 760 << false << 520;
        QTest::newRow("700: full width") << 700 << false << 700;
    }
    void genisVeDarDuzen()
    {
        QFETCH(int, genislik);
        QFETCH(bool, genis);
        QFETCH(int, panel);
        // Both chats carry the same default date, so nothing here fixes which of them is listed
        // first.
        fake().on("GET", q("conversations"), R::ok(json::array{sohbet(1, 0, ogretmen()), sohbet(2, 3, json::array{kisi("kres", 2, "Selin Yıldırım")})}));
        json::array ms;
        // Odd ids come from teacher 3 and even ids from parent 4, so the two sides alternate:
        // message 1 is the teacher's at 08:01, message 2 the parent's at 08:02. Message 3 is long
        // so that one bubble has to wrap.
        for (int i = 1; i <= 6; ++i)
            ms.push_back(json::object{{"id", i}, {"sohbet_id", 1}, {"gonderen_rol", i % 2 ? "ogretmen" : "veli"}, {"gonderen_id", i % 2 ? 3 : 4},
                                      {"icerik", i == 3 ? "Deniz öğleden sonra çok iyiydi, ateşi yok. Etkinlik planını da ekte gönderiyorum." : "Merhaba"},
                                      {"mesaj_tipi", "metin"}, {"created_at", "2026-12-16 08:0" + std::to_string(i) + ":00"}});
        // With this PDF and the voice note below, the six texts become the eight rows that the
        // open chat must show. Neither of the two has an "icerik" field.
        ms.push_back(json::object{{"id", 7}, {"sohbet_id", 1}, {"gonderen_rol", "ogretmen"}, {"gonderen_id", 3}, {"mesaj_tipi", "pdf"},
                                  {"dosya_url", "https://x.example/p.pdf"}, {"dosya_adi", "Aralık planı.pdf"}, {"dosya_boyut", 2516582},
                                  {"created_at", "2026-12-16 09:00:00"}});
        ms.push_back(json::object{{"id", 8}, {"sohbet_id", 1}, {"gonderen_rol", "veli"}, {"gonderen_id", 4}, {"mesaj_tipi", "ses"},
                                  {"dosya_url", "https://x.example/s.m4a"}, {"ses_sure_sn", 42}, {"created_at", "2026-12-16 09:05:00"}});
        fake().on("GET", q("messages"), R::ok(ms));
        auto *v = veliListesi({genislik, 700});
        QVERIFY(v);
        // The layout follows from the width alone, so it is checked before the list has loaded.
        QCOMPARE(v->genisMi(), genis);
        QTRY_COMPARE(v->liste()->count(), 2);
        v->_sohbetSec(1);
        QTRY_VERIFY(v->acikSohbet());
        QTRY_COMPARE(v->acikSohbet()->liste()->count(), 8);
        shot(m_app->window.get(), QStringLiteral("sohbetler_%1").arg(genislik));
        if (genis) {
            // In the wide layout the chat sits beside the list and its row is marked. Either row
            // may be the marked one, because the dates tie.
            QCOMPARE(v->seciliSohbet().value_or(0), 1);
            QVERIFY(v->liste()->row(0).secili || v->liste()->row(1).secili);
        } else {
            // The panel is the parent widget of the chat. Its width is waited for rather than read
            // once, since it may not have its final size right after opening. The list keeps no
            // selection in this layout.
            QWidget *kutu = v->acikSohbet()->parentWidget();
            QTRY_COMPARE(kutu->width(), panel);
            QVERIFY(!v->seciliSohbet());
        }
    }

    // 99 is the last count written out, 100 turns into "99+", and 0 drops the unread part
    // altogether.
    void satirlar_data()
    {
        QTest::addColumn<int>("okunmamis");
        QTest::addColumn<QString>("ad");
        QTest::newRow("99") << 99 << "Elif Kaya, selam, 99 okunmamış";
        QTest::newRow("100") << 100 << "Elif Kaya, selam, 99+ okunmamış";
        QTest::newRow("none") << 0 << "Elif Kaya, selam";
    }
    void satirlar()
    {
        QFETCH(int, okunmamis);
        QFETCH(QString, ad);
        fake().on("GET", q("conversations"), R::ok(json::array{sohbet(1, okunmamis, ogretmen())}));
        auto *v = veliListesi();
        QVERIFY(v);
        QTRY_COMPARE(v->liste()->count(), 1);
        // The accessible text is read from the model, so the whole sentence for a screen reader is
        // checked at once: name, trimmed preview, unread count.
        QCOMPARE(v->liste()->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), ad);
        // The header pill: from one unread on.
        QCOMPARE(showsText(v, QStringLiteral(" okunmamış")), okunmamis > 0);
    }

    // A chat without participants still needs a title and a role label: "Sohbet" and a dash. Only
    // the id is in the JSON, so the missing fields must not break the parsing either.
    void katilimcisizSohbet()
    {
        SohbetSatiri s{MesajSohbet::fromJson(json::object{{"id", 5}})};
        QCOMPARE(s.baslik(), QStringLiteral("Sohbet"));
        QCOMPARE(MesajlasmaRol::etiketOf(s.rol()), QStringLiteral("—"));
    }

    // The type of the last message decides the preview. Only the text row shows the content; the
    // others show a fixed label even though the same content is sent with them.
    void onizleme_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("metin");
        QTest::newRow("text") << "metin" << "selam";
        QTest::newRow("photo") << "resim" << "📷 Fotoğraf";
        QTest::newRow("video") << "video" << "🎬 Video";
        QTest::newRow("pdf") << "pdf" << "📄 PDF";
        QTest::newRow("file") << "dosya" << "📎 Dosya";
        QTest::newRow("voice") << "ses" << "🎤 Sesli not";
        QTest::newRow("system") << "sistem" << "Sistem mesajı";
    }
    void onizleme()
    {
        QFETCH(QString, tip);
        QFETCH(QString, metin);
        // The content has blanks on both sides here too, so the text row passes only if the
        // preview is trimmed.
        const auto s = MesajSohbet::fromJson(json::object{{"son_mesaj_tipi", tip.toStdString()}, {"son_mesaj_icerik", "  selam "}});
        QCOMPARE(SohbetSatiri::onizleme(s), metin);
    }

    // A time of the same day shows the hour, three days back the short weekday name, seven days
    // back the full date. At seven days the weekday would be the same as today's and no longer
    // tell the two apart.
    void zaman_data()
    {
        QTest::addColumn<int>("gunOnce");
        QTest::addColumn<QString>("bicim");
        QTest::newRow("today") << 0 << "HH:mm";
        QTest::newRow("3 days ago") << 3 << "ddd";
        QTest::newRow("7 days ago") << 7 << "dd.MM.yyyy";
    }
    void zaman()
    {
        QFETCH(int, gunOnce);
        QFETCH(QString, bicim);
        // A fixed "now" at 15:00 keeps the result independent of the clock. One hour is taken off
        // after the days, so the "today" row is 14:00 of the same day and never slips past
        // midnight.
        const QDateTime simdi(QDate(2026, 12, 17), QTime(15, 0));
        const QDateTime o = simdi.addDays(-gunOnce).addSecs(-3600);
        // The weekday is asked from a Turkish locale by name, because a plain toString() would not
        // be sure to give the Turkish day. The other two formats are digits only and need no
        // locale.
        const QString beklenen = bicim == QLatin1String("ddd") ? QLocale(QLocale::Turkish, QLocale::Turkey).toString(o.date(), bicim)
                                                               : o.toString(bicim);
        QCOMPARE(SohbetSatiri::zaman(o, simdi), beklenen);
        // A chat with no message time shows an empty string, not a made-up date.
        QVERIFY(SohbetSatiri::zaman(std::nullopt, simdi).isEmpty());
    }

    // "silme" is the number of delete requests expected and "kabul" tells whether the server
    // accepts them. Cancel expects none; a refused delete is still sent once.
    void silmeOnayi_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<int>("silme");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("Vazgeç") << "Vazgeç" << 0 << true;
        QTest::newRow("Sil") << "Sil" << 1 << true;
        QTest::newRow("Sil, refused by the server") << "Sil" << 1 << false;
    }
    void silmeOnayi()
    {
        QFETCH(QString, dugme);
        QFETCH(int, silme);
        QFETCH(bool, kabul);
        fake().on("GET", q("conversations"), R::ok(json::array{sohbet(1, 0, ogretmen())}));
        // This replaces the success reply from init() for all POSTs, and must stand before the
        // confirm button is pressed.
        if (!kabul) fake().on("POST", kYol, R::fail(QStringLiteral("Sunucu"), 500));
        auto *v = veliListesi();
        QVERIFY(v);
        QTRY_COMPARE(v->liste()->count(), 1);
        // Calls the delete callback of the row. It only opens the question; the request waits for
        // the answer given in it.
        v->liste()->onSil(v->liste()->row(0));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Bu sohbeti listenizden silmek istediğinize emin misiniz?")));
        QVERIFY(click(m_app->window.get(), dugme));
        QTRY_COMPARE(postSayisi("delete_chat"), silme);
        if (!kabul) {
            // A refused delete says so and keeps the chat.
            QTRY_VERIFY(toastShows(QStringLiteral("Sohbet silinemedi.")));
            QCOMPARE(v->liste()->count(), 1);
        } else {
            // An accepted delete takes the row away, while after a cancel the one chat is still
            // there. The wait is for the row to go once the reply is in.
            QTRY_COMPARE(v->liste()->count(), silme ? 0 : 1);
            QVERIFY(!toastShows(QStringLiteral("Sohbet silinemedi.")));
        }
    }

    // A picture goes to the chat it was picked in, also when another chat is open by the time
    // its upload ends; a send the server refuses is said.
    void medyaSecildigiSohbeteGider_data()
    {
        QTest::addColumn<bool>("gonderimKabul");
        QTest::newRow("sent") << true;
        QTest::newRow("send refused") << false;
    }
    void medyaSecildigiSohbeteGider()
    {
        QFETCH(bool, gonderimKabul);
        // The directory lives until the test function returns, so the picture can be read for as
        // long as the upload needs it, and is removed afterwards.
        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("a.jpg"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("jpg");
        // Closing writes the buffered bytes to disk before the path is handed to the picker.
        f.close();
        fake().on("GET", q("conversations"), R::ok(json::array{sohbet(1, 0, ogretmen()), sohbet(2, 0, ogretmen())}));
        // The upload reply is held back for 300 ms. That gap is what lets the test switch to chat
        // 2 while the picture of chat 1 is still on its way.
        fake().on("POST", QString::fromLatin1(UploadService::kMessagingPath),
                  R::ok(json::object{{"dosya_url", "/u/a.jpg"}, {"dosya_adi", "a.jpg"}, {"dosya_boyut", "3"}}).delayed(300));
        fake().on("POST", kYol, gonderimKabul ? R::ok(json::object{{"id", 30}, {"sohbet_id", 1}, {"gonderen_rol", "veli"}, {"gonderen_id", 4},
                                                                    {"mesaj_tipi", "resim"}, {"dosya_url", "/u/a.jpg"}})
                                              : R::fail(QStringLiteral("Sunucu"), 500));
        auto *v = veliListesi();
        QVERIFY(v);
        QTRY_COMPARE(v->liste()->count(), 2);
        v->_sohbetSec(1);
        QTRY_VERIFY(v->acikSohbet() && v->acikSohbet()->sohbetId() == 1);
        // If the installed picker is not the fake one, the cast gives null and the test stops here
        // instead of waiting on a real file dialog.
        auto *picker = dynamic_cast<FakeImagePicker *>(&ImagePicker::instance());
        QVERIFY(picker);
        // The choice is queued before the attach button is pressed, so the picker has an answer
        // ready when it is asked.
        picker->enqueue({yol});
        // The macro repeats the click until it returns true, which covers the time before the
        // button is there. The first click that works ends the loop.
        QTRY_VERIFY(click(v->acikSohbet(), QStringLiteral("Ek")));
        QAbstractButton *kart = nullptr;
        QTRY_VERIFY((kart = byName<QAbstractButton>(m_app->window.get(), QStringLiteral("Fotoğraf"))));
        kart->click();
        // The request is recorded when it arrives, before its delayed reply, so from here on the
        // upload is under way but not finished.
        QTRY_COMPARE(fake().requests(QString::fromLatin1(UploadService::kMessagingPath)).size(), 1);
        // Another chat is chosen while the picture goes up.
        v->_sohbetSec(2);
        QTRY_VERIFY(v->acikSohbet() && v->acikSohbet()->sohbetId() == 2);
        // The message is sent only after the upload reply, so this wait spans the rest of the
        // delay. By then chat 2 is the open one.
        QTRY_COMPARE(postSayisi("send_message"), 1);
        json::object giden;
        for (const auto &r : fake().requests(kYol))
            if (r.method == "POST" && r.jsonObject().contains("action") && r.jsonObject().at("action") == "send_message") giden = r.jsonObject();
        // The heart of the test: the sent body still names chat 1, where the picture was picked,
        // although chat 2 is open.
        QCOMPARE(giden.at("sohbet_id").to_number<qint64>(), 1);
        QCOMPARE(giden.at("mesaj_tipi").as_string(), json::string("resim"));
        if (gonderimKabul) {
            // Absence cannot be waited for, so a short pause gives a wrong toast or a stray row
            // the time to appear before both are ruled out.
            QTest::qWait(50);
            QVERIFY(!toastShows(QStringLiteral("Mesaj gönderilemedi.")));
            // The open chat (2) shows nothing of it.
            QCOMPARE(v->acikSohbet()->liste()->count(), 0);
        } else {
            QTRY_VERIFY(toastShows(QStringLiteral("Mesaj gönderilemedi.")));
        }
    }

    // A first load that fails with nothing cached is an error with a retry, never "no chats".
    void ilkYuklemeHatasi_data()
    {
        QTest::addColumn<int>("durum");
        QTest::newRow("refused") << 200;
        QTest::newRow("server error") << 500;
    }
    void ilkYuklemeHatasi()
    {
        QFETCH(int, durum);
        fake().on("GET", q("conversations"), R::fail(QStringLiteral("Sunucu"), durum));
        auto *v = veliListesi();
        QVERIFY(v);
        QTRY_COMPARE(v->gorunum(), QStringLiteral("hata"));
        QVERIFY(showsText(v, QStringLiteral("Sohbetler yüklenemedi")));
        QVERIFY(!showsText(v, QStringLiteral("Henüz sohbetiniz yok")));
        // The error is told once, inside the page; a toast on top of it would say the same thing
        // twice.
        QVERIFY(toastTexts().isEmpty());
        // The count is taken and the reply switched to a success before the retry is clicked. The
        // higher count afterwards proves that the button itself led to a new load.
        const qsizetype once = fake().requests(q("conversations")).size();
        fake().on("GET", q("conversations"), R::ok(json::array{sohbet(1, 2, ogretmen())}));
        QVERIFY(click(v, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(v->gorunum(), QStringLiteral("liste"));
        QCOMPARE(v->liste()->count(), 1);
        QVERIFY(fake().requests(q("conversations")).size() > once);
    }

    // A poll that fails keeps what the screen shows: the list, the empty state or the error;
    // no toast, no skeleton in between.
    void basarisizPollGorunenleKalir_data()
    {
        QTest::addColumn<int>("ilk");   // rows of the first answer; -1: it failed
        QTest::addColumn<QString>("gorunum");
        QTest::newRow("list") << 2 << "liste";
        QTest::newRow("no chats") << 0 << "bos";
        QTest::newRow("error") << -1 << "hata";
    }
    void basarisizPollGorunenleKalir()
    {
        QFETCH(int, ilk);
        QFETCH(QString, gorunum);
        // The poll period is a static shared by all controllers. It is shortened before the view
        // opens, so its polls run at 30 ms, and the guard puts it back even when a check returns
        // early; otherwise the later tests would poll at this rate.
        const auto eski = MesajlasmaController::listePeriyot;
        MesajlasmaController::listePeriyot = std::chrono::milliseconds(30);
        auto geriAl = qScopeGuard([eski] { MesajlasmaController::listePeriyot = eski; });
        json::array rows;
        for (int i = 1; i <= ilk; ++i) rows.push_back(sohbet(i, 0, ogretmen()));
        // With -1 every load fails. Otherwise the first load succeeds and all later ones fail: 2
        // gives two rows and the list, 0 gives an empty answer and the "bos" view.
        if (ilk < 0) fake().on("GET", q("conversations"), R::fail(QStringLiteral("Sunucu"), 500));
        else fake().on("GET", q("conversations"), R::ok(rows)).times(1).then(R::fail(QStringLiteral("Sunucu"), 500));
        auto *v = veliListesi();
        QVERIFY(v);
        QTRY_COMPARE(v->gorunum(), gorunum);
        // Every state the controller passes through while the polls fail.
        bool iskelet = false;
        // The effect runs again whenever a value it reads changes, so it also sees states too
        // short for a polling check. Loading without a value is what would bring up the skeleton.
        // It is declared after the flag and so destroyed before it, which keeps the captured
        // reference valid.
        std::unique_ptr<QObject> izleyici(effect(v, [v, &iskelet] {
            if (v->controller().sohbetler.phase() == LoadPhase::loading && !v->controller().sohbetler.hasValue()) iskelet = true;
        }));
        const qsizetype once = fake().requests(q("conversations")).size();
        // Three requests beyond the current count mean that several polls have failed while the
        // effect was watching.
        QTRY_VERIFY(fake().requests(q("conversations")).size() >= once + 3);
        // The checks below need a settled state, so a poll that is just running is allowed to
        // finish first.
        QTRY_VERIFY(v->controller().sohbetler.peekPhase() != LoadPhase::loading);
        QCOMPARE(v->gorunum(), gorunum);
        // The row with -1 stands for a failed load, which shows 0 rows, hence the max().
        QCOMPARE(v->liste()->count(), std::max(ilk, 0));
        QVERIFY(!iskelet);
        QVERIFY(toastTexts().isEmpty());
    }

    // Two views for the same role and user share one controller, found by its tag. The poll
    // belongs to that controller and must run as long as at least one of the views exists.
    void ikiEkranBirDenetleyici()
    {
        auto *v = veliListesi();
        QVERIFY(v);
        auto *ikinci = new SohbetlerView(QStringLiteral("veli"), 4, 1, false, m_app->page());
        QCOMPARE(&ikinci->controller(), &v->controller());
        QVERIFY(v->controller().listePollCalisiyor());
        // The first list is still shown: its poll goes on, and ends with the last list.
        delete ikinci;
        QVERIFY(v->controller().listePollCalisiyor());
        // Taken before the last view is deleted, so that the controller can still be asked about
        // its poll afterwards.
        auto c = Di::findShared<MesajlasmaController>(MesajlasmaController::etiket(QStringLiteral("veli"), 4));
        QVERIFY(c);
        delete v;
        QVERIFY(!c->listePollCalisiyor());
    }

    // Turkish has two letters i: "i" becomes "İ" and "ı" becomes "I", while the usual upper-casing
    // would turn "i" into "I". Leading blanks are skipped, and a name of blanks alone gives no
    // letter.
    void avatarHarfi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("harf");
        QTest::newRow("dotted i") << QStringLiteral("  ilknur Kaya") << QStringLiteral("İ");
        QTest::newRow("dotless ı") << QStringLiteral("ışıl") << QStringLiteral("I");
        QTest::newRow("ş") << QStringLiteral("şule") << QStringLiteral("Ş");
        QTest::newRow("already upper") << QStringLiteral("Ayşe") << QStringLiteral("A");
        QTest::newRow("blank") << QStringLiteral("   ") << QString();
    }
    void avatarHarfi()
    {
        QFETCH(QString, ad);
        QFETCH(QString, harf);
        QCOMPARE(RolAvatar::harf(ad), harf);
    }

    void yeniSohbetBolumleri()
    {
        // The people come in mixed order, so the order of the headings below can only come from
        // the view. "misafir" is a role outside the fixed four: it is put last under its own
        // upper-cased name.
        const QList<MesajKullanici> kisiler{MesajKullanici::fromJson(kisi("veli", 7, "Ayşe")), MesajKullanici::fromJson(kisi("sofor", 5, "Hasan")),
                                            MesajKullanici::fromJson(kisi("misafir", 9, "Z")), MesajKullanici::fromJson(kisi("kres", 2, "Selin")),
                                            MesajKullanici::fromJson(kisi("ogretmen", 3, "Elif"))};
        QStringList basliklar;
        for (const auto &r : YeniSohbetView::satirlar(kisiler, QStringLiteral("veli"), std::nullopt, false, {}))
            if (r.baslik) basliklar << YeniSohbetView::rolBaslik(r.rol);
        QCOMPARE(basliklar, (QStringList{"YÖNETİM", "ÖĞRETMENLER", "ŞOFÖRLER", "VELİLER", "MİSAFİR"}));
        // A role filter that matches nobody leaves no rows at all, not even a heading.
        QVERIFY(YeniSohbetView::satirlar(kisiler, QStringLiteral("veli"), QStringLiteral("admin"), false, {}).isEmpty());
    }

    void yeniSohbetEkrani()
    {
        auto *v = veliListesi();
        QVERIFY(v);
        // Set after the list is open but before the new-chat screen, whose first search needs it.
        fake().on("GET", q("search_users"), R::ok(json::array{kisi("ogretmen", 3, "Elif Kaya"), kisi("kres", 2, "Selin")}));
        v->_yeniSohbet();
        YeniSohbetView *y = nullptr;
        QTRY_VERIFY((y = m_app->window->findChild<YeniSohbetView *>()));
        QTRY_COMPARE(y->gorunum(), QStringLiteral("liste"));
        // Group mode: a title of blanks or one member is refused before any request.
        QVERIFY(click(y, QStringLiteral("Grup sohbet oluştur")));
        QVERIFY(y->grupModu());
        // In group mode choosing a person adds to the selection. Further down, after the switch to
        // one-to-one, the same call starts a chat at once.
        y->_kisiSec(MesajKullanici::fromJson(kisi("ogretmen", 3, "Elif Kaya")));
        // Both rules are broken at this point, a blank title and one member, and the toast is
        // about the title, so the title is checked first. With a real title the member count is
        // the next thing refused.
        type(y, QStringLiteral("Grup adı"), QStringLiteral("   "));
        QVERIFY(click(y, QStringLiteral("Grup Oluştur")));
        QTRY_VERIFY(toastShows(QStringLiteral("Grup adı zorunlu")));
        type(y, QStringLiteral("Grup adı"), QStringLiteral("Papatyalar"));
        QVERIFY(click(y, QStringLiteral("Grup Oluştur")));
        QTRY_VERIFY(toastShows(QStringLiteral("En az 2 üye seçmelisin")));
        QCOMPARE(postSayisi("create_group"), 0);
        QVERIFY(showsText(y, QStringLiteral("1 üye seçili")));
        // Back to one-to-one: the selection is gone. A person opens the chat beside the list.
        QVERIFY(click(y, QStringLiteral("Bireysel sohbet")));
        QVERIFY(y->secilenler().isEmpty());
        // The start of a chat is answered with id 15 both for a path that names the action and for
        // the plain path.
        fake().on("POST", q("start_chat"), R::ok(json::object{{"sohbet_id", 15}}));
        fake().on("POST", kYol, R::ok(json::object{{"sohbet_id", 15}}));
        y->_kisiSec(MesajKullanici::fromJson(kisi("ogretmen", 3, "Elif Kaya")));
        // Chat 15 is not in the conversations answer, which is still empty, and yet it must become
        // the selected one.
        QTRY_COMPARE(v->seciliSohbet().value_or(0), 15);
        QTRY_VERIFY(!m_app->window->findChild<YeniSohbetView *>());
    }

    // A failed search must look different from a search that finds nobody. The first shows the
    // error with a retry; the retry then gets an empty answer and shows the empty text.
    void basarisizKisiAramasiHata()
    {
        auto *v = veliListesi();
        QVERIFY(v);
        fake().on("GET", q("search_users"), R::fail(QStringLiteral("Sunucu"), 500));
        v->_yeniSohbet();
        YeniSohbetView *y = nullptr;
        QTRY_VERIFY((y = m_app->window->findChild<YeniSohbetView *>()));
        QTRY_COMPARE(y->gorunum(), QStringLiteral("hata"));
        fake().on("GET", q("search_users"), R::ok(json::array{}));
        QVERIFY(click(y, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(y->gorunum(), QStringLiteral("bos"));
        QCOMPARE(y->bosBaslik(), QStringLiteral("Sohbet edebileceğin kişi yok"));
    }

    // Only a number under "sohbet_id" opens a chat; the text "42" falls back to the list. Without
    // a session the sign-in notice wins even when a valid chat id is given.
    void veliSayfalari_data()
    {
        QTest::addColumn<bool>("girisli");
        QTest::addColumn<QVariant>("arguman");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("no arguments: the list") << true << QVariant() << "liste";
        QTest::newRow("chat 42") << true << QVariant(QVariantMap{{"sohbet_id", 42}}) << "sohbet";
        QTest::newRow("digits as text are ignored") << true << QVariant(QVariantMap{{"sohbet_id", QStringLiteral("42")}}) << "liste";
        QTest::newRow("signed out") << false << QVariant(QVariantMap{{"sohbet_id", 42}}) << "giris";
    }
    void veliSayfalari()
    {
        QFETCH(bool, girisli);
        QFETCH(QVariant, arguman);
        QFETCH(QString, gorunen);
        // The signed-out row skips this step and relies on the state that init() left.
        if (girisli) QVERIFY(signIn(QStringLiteral("veli"), 4));
        m_app->open(AppRoutes::veliMesajDetay, arguman);
        m_app->settle();
        QWidget *p = m_app->page();
        QVERIFY(p);
        if (gorunen == QLatin1String("sohbet")) {
            auto *s = p->findChild<SohbetDetayView *>();
            QVERIFY(s);
            QCOMPARE(s->sohbetId(), 42);
            // A chat opened by its own route has no list beside it, so it must carry its own way
            // back.
            QVERIFY(byName(s, QStringLiteral("Geri")));
        } else if (gorunen == QLatin1String("liste")) {
            QVERIFY(p->findChild<SohbetlerView *>());
            QVERIFY(showsText(p, QStringLiteral("Mesajlar")));
        } else {
            QVERIFY(showsText(p, QStringLiteral("Giriş gerekiyor")));
            QVERIFY(showsText(p, QStringLiteral("Mesajları görüntülemek için lütfen giriş yapın.")));
        }
    }

    // A chat the teacher opened and then left for another page stays open (its page lives on in
    // the shell) but is no longer marked read; back on it, what arrived meanwhile is read.
    void ayrilanSohbetOkunduSayilmaz()
    {
        // The same arrangement as for the list period: a shared static, set before the chat opens
        // and put back by the guard however the test ends.
        const auto eski = MesajlasmaController::detayPeriyot;
        MesajlasmaController::detayPeriyot = std::chrono::milliseconds(30);
        auto geriAl = qScopeGuard([eski] { MesajlasmaController::detayPeriyot = eski; });
        fake().on("GET", q("conversations"), R::ok(json::array{sohbet(1, 1, json::array{kisi("veli", 4, "Murat Demir")})}));
        // The message is from the parent, so for teacher 3 it is one from the other side that has
        // to be marked read.
        fake().on("GET", q("messages"), R::ok(json::array{json::object{{"id", 1}, {"sohbet_id", 1}, {"gonderen_rol", "veli"}, {"gonderen_id", 4},
                                                                       {"icerik", "merhaba"}, {"mesaj_tipi", "metin"},
                                                                       {"created_at", "2026-12-16 08:00:00"}}}));
        m_app->window->resize(1280, 800);
        // The sign-in opens the teacher's home.
        QVERIFY(signIn(QStringLiteral("ogretmen"), 3));
        m_app->settle();
        auto &nav = Di::find<OgretmenNavController>();
        nav.goMesajlar();
        SohbetlerView *v = nullptr;
        // The pointer is kept for the whole test. This works because leaving the page only hides
        // it; the visibility check tells the two states apart.
        QTRY_VERIFY((v = m_app->window->findChild<SohbetlerView *>()) && v->isVisible());
        QTRY_COMPARE(v->liste()->count(), 1);
        v->_sohbetSec(1);
        QTRY_VERIFY(postSayisi("mark_read") >= 1);
        nav.goHome();
        QTRY_VERIFY(!v->isVisible());
        // Polls that started before leaving have landed after three more message loads.
        qsizetype yukleme = fake().requests(q("messages")).size();
        // The first three loads let requests from before the leave run out. Only then is the
        // number of mark_read posts taken, and three more loads must leave it unchanged: the
        // polling goes on, the marking does not.
        QTRY_VERIFY(fake().requests(q("messages")).size() >= yukleme + 3);
        const int once = postSayisi("mark_read");
        yukleme = fake().requests(q("messages")).size();
        QTRY_VERIFY(fake().requests(q("messages")).size() >= yukleme + 3);
        QCOMPARE(postSayisi("mark_read"), once);
        nav.goMesajlar();
        // Coming back must mark the chat read again without a new selection.
        QTRY_VERIFY(postSayisi("mark_read") > once);
    }

    void ogretmenVeKresSayfalari()
    {
        QVERIFY(signIn(QStringLiteral("ogretmen"), 3));
        m_app->open(AppRoutes::ogretmenMesajlar);
        m_app->settle();
        // The stand-alone route shows the teacher's messages page under its own name.
        QVERIFY(qobject_cast<OgretmenMesajlarView *>(m_app->page()) || m_app->page()->findChild<OgretmenMesajlarView *>());
        auto *o = m_app->page()->findChild<SohbetlerView *>();
        QVERIFY(o);
        QCOMPARE(o->controller().rol(), QStringLiteral("ogretmen"));
        // The load has to name the signed-in teacher, role and id, in its query; a list asked for
        // without them would not match this path.
        QTRY_VERIFY(!fake().requests(q("conversations") + QStringLiteral("&rol=ogretmen&kullanici_id=3")).isEmpty());

        // The second sign-in replaces the first in the same window, so the page opened next has to
        // take the new role and not keep the teacher's controller.
        QVERIFY(signIn(QStringLiteral("kres"), 2));
        m_app->open(AppRoutes::kresMesajlar);
        m_app->settle();
        auto *k = m_app->page()->findChild<SohbetlerView *>();
        QVERIFY(k);
        QCOMPARE(k->controller().rol(), QStringLiteral("kres"));
    }

    // An empty "cevap" leaves the parent list without a reply of its own. A parent with id 0 has
    // no account and does not count: of ids 0 and 4 only 4 is left, so the chat opens directly,
    // while 4 and 7 need a choice.
    void veliyeMesaj_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<qint64>("kullanici");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("secim");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("not signed in") << QByteArray() << qint64(0) << "Önce giriş yapmalısınız" << false << false;
        QTest::newRow("failed list, no message") << QByteArray(R"({"success":false,"message":""})") << qint64(2) << "Veliler yüklenemedi" << false << false;
        QTest::newRow("only parents without account") << QByteArray(R"({"success":true,"data":{"veliler":[{"id":0,"ad":"A"}]}})") << qint64(2)
                                                      << "Bu çocuğa bağlı (uygulamaya kayıtlı) veli bulunamadı." << false << false;
        QTest::newRow("one registered") << QByteArray(R"({"success":true,"data":{"veliler":[{"id":0,"ad":"A"},{"id":4,"ad":"Murat","soyad":"Demir"}]}})")
                                        << qint64(2) << "" << false << true;
        QTest::newRow("two registered") << QByteArray(R"({"success":true,"data":{"veliler":[{"id":4,"ad":"Murat"},{"id":7,"ad":"","soyad":""}]}})")
                                        << qint64(2) << "" << true << false;
    }
    void veliyeMesaj()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(qint64, kullanici);
        QFETCH(QString, toast);
        QFETCH(bool, secim);
        QFETCH(bool, acilir);
        // Every row has a real session. The "not signed in" case comes solely from the user id 0
        // passed to the call.
        QVERIFY(signIn(QStringLiteral("kres"), 2));
        m_app->open(AppRoutes::kresMesajlar);
        m_app->settle();
        if (!cevap.isEmpty()) fake().on("GET", QStringLiteral("cocuklar/veliler"), 200, cevap);
        fake().on("POST", kYol, R::ok(json::object{{"sohbet_id", 15}}));
        // The QPointer turns null if the page is destroyed while the parent list is still loading,
        // so the running task cannot be left with a dangling widget.
        QPointer<QWidget> context = m_app->page();
        // The returned task is kept in a local until the test ends. Its outcome is not read; the
        // toast, the dialog and the requests show it.
        auto task = veliyeMesajBaslat(context, 1, kullanici, 1, QStringLiteral("kres"));
        Q_UNUSED(task)
        if (!toast.isEmpty())
            QTRY_VERIFY(toastShows(toast));
        if (secim) {
            QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Veli seç")));
            QVERIFY(byName(m_app->window.get(), QStringLiteral("Veli")));   // no name: "Veli"
            // Cancelling the choice must not start a chat. The pause gives a wrong request time to
            // show up before the count is checked.
            QVERIFY(click(m_app->window.get(), QStringLiteral("Vazgeç")));
            QTest::qWait(50);
            QCOMPARE(postSayisi("start_chat"), 0);
        }
        if (acilir) {
            QTRY_COMPARE(postSayisi("start_chat"), 1);
            // The chat is the page itself here, not a view inside the list page, hence the cast
            // instead of findChild().
            QTRY_VERIFY(qobject_cast<SohbetDetayView *>(m_app->page()));
        } else {
            QCOMPARE(postSayisi("start_chat"), 0);
        }
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Sohbetler)
#include "tst_sohbetler.moc"
