// The chat screen in the real window (the parent's conversation page) against the fake
// backend: header, loading and empty states, sender lines and read marks, the composer, the
// attachment and voice paths, deleting and searching; and what one bubble shows.
#include "support/page_fixture.h"

#include "app/core/theme/app_theme_context.h"

#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/network_image.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/modules/mesajlasma/sayfalar/mesaj_sayfalari.h"
#include "app/modules/mesajlasma/views/sohbet_detay_view.h"
#include "app/modules/mesajlasma/widgets/ses_kayit_widget.h"
#include "app/modules/mesajlasma/widgets/ses_oynatici.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/system/link_opener.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kYol = QStringLiteral("ortak/mesajlasma.php");
// The address of one GET operation, used both to set its answer and to look up its requests. POSTs
// carry their action in the body, so they are told apart by isaretler() and postSayisi() instead.
QString q(const char *action) { return kYol + QStringLiteral("?action=") + QLatin1String(action); }

// One entry of karsi_taraf. okunan is the id of the last message this person has read, and the
// marks on the user's own messages are worked out from it.
json::object uye(const char *rol, int id, const char *ad, int okunan)
{
    return json::object{{"rol", rol}, {"id", id}, {"ad_soyad", ad}, {"son_okuma_mesaj_id", okunan}};
}
// A conversation row. A null baslik stands for a one-to-one chat, whose header is the
// counterpart's name, while a group passes a title.
json::object sohbet(int id, json::array karsi, json::value baslik = nullptr)
{
    return json::object{{"id", id}, {"sohbet_id", id}, {"baslik", baslik}, {"son_mesaj_tarihi", "2026-12-16 10:00:00"},
                        {"updated_at", "2026-12-16 10:00:00"}, {"karsi_taraf", std::move(karsi)}};
}
// A text message. Its sohbet_id is 1 even in cases that open another chat, such as 21 or 31; those
// cases tell chats apart by the request's query, not by the rows. Cases about files overwrite
// mesaj_tipi and add dosya_url.
json::object mesaj(int id, const char *rol, int gonderen, const char *icerik = "selam")
{
    return json::object{{"id", id}, {"sohbet_id", 1}, {"gonderen_rol", rol}, {"gonderen_id", gonderen}, {"icerik", icerik},
                        {"mesaj_tipi", "metin"}, {"created_at", "2026-12-16 08:00:00"}};
}
// The read marks of chat `sohbetId` sent since its first load. A case may still be sending
// for its own chat while the next one starts: cases that look for marks use chats of their own.
QList<json::object> isaretler(qint64 sohbetId = 1)
{
    auto &fake = FakeBackend::shared();
    const QString kendi = QString::number(sohbetId);
    // Sequence number of the chat's first messages request. While it is -1 the chat has not been
    // loaded, and the result is empty.
    int ilk = -1;
    for (const auto &r : fake.requests(q("messages")))
        if (r.queryValue(QStringLiteral("sohbet_id")) == kendi) {
            ilk = r.sequence;
            break;
        }
    QList<json::object> out;
    if (ilk < 0)
        return out;
    for (const auto &r : fake.requests(kYol)) {
        const json::object body = r.jsonObject();
        // The sequence test drops marks sent before this chat's first load. Each contains() stands
        // before its at(), because at() throws on a missing key and other POSTs to the same path
        // need not have these members.
        if (r.sequence > ilk && r.method == "POST" && body.contains("action") && body.at("action") == "mark_read"
            && body.contains("sohbet_id") && body.at("sohbet_id").to_number<qint64>() == sohbetId)
            out << body;
    }
    return out;
}
// Counts the POSTs of one action by their body, since sending, deleting and read marks all share
// the same path.
int postSayisi(const char *action)
{
    int n = 0;
    for (const auto &r : FakeBackend::shared().requests(QStringLiteral("ortak/mesajlasma.php")))
        if (r.method == "POST" && r.jsonObject().contains("action") && r.jsonObject().at("action") == action) ++n;
    return n;
}
} // namespace

// Each case sets the fake backend's answers, opens the page with ac() and then checks the view,
// the controller or the requests that went out. Opening the page starts the loading, so answers
// for the first load have to be set before ac(). Dialogs are searched for in the whole window, not
// in the view. The backend object is shared by all cases and a late request of the last case may
// still arrive, so cases that count polls or marks use chat ids of their own.
class tst_SohbetDetay : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Opens the page as the parent and returns the chat view inside it, or null if the page or the
    // view is missing. That is why the cases check the pointer before using it.
    SohbetDetayView *ac(qint64 sohbetId = 1)
    {
        QWidget *page = m_app->openAs(QStringLiteral("veli"), AppRoutes::veliMesajDetay,
                                      QVariantMap{{QStringLiteral("sohbet_id"), sohbetId}});
        return page ? page->findChild<SohbetDetayView *>() : nullptr;
    }
    // The controller registered under the role veli and user id 4. The page registers it and
    // leaving the page drops it, so this is only usable between ac() and the end of the page.
    MesajlasmaController &c() { return Di::find<MesajlasmaController>(MesajlasmaController::etiket(QStringLiteral("veli"), 4)); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        // Answers for whatever a case does not set itself: every list is empty and every POST
        // succeeds.
        fake().on("GET", kYol, R::ok(json::array{}));
        fake().on("POST", kYol, R::ok());
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        m_app.reset();
        // The hooks set by the file cases capture lists that are local to the case, so a hook must
        // not stay behind for the next one.
        LinkOpener::setHook({});
    }

    // A chat that is missing from the conversation list can still be opened. Its header then shows
    // the general title and a dash instead of a name and a role.
    void baslik_data()
    {
        QTest::addColumn<bool>("kayitVar");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("alt");
        QTest::newRow("chat not in the list") << false << "Sohbet" << "—";
        QTest::newRow("counterpart") << true << "Elif Kaya" << "Öğretmen";
    }
    void baslik()
    {
        QFETCH(bool, kayitVar);
        QFETCH(QString, ad);
        QFETCH(QString, alt);
        if (kayitVar)
            fake().on("GET", q("conversations"), R::ok(json::array{sohbet(1, json::array{uye("ogretmen", 3, "Elif Kaya", 0)})}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(v->baslikMetni(), ad);
        QCOMPARE(v->altBaslikMetni(), alt);
        // Written straight into the controller, without a typing_status answer. While someone is
        // typing, the line under the name shows that in place of the role or the dash.
        c().yazanlar.assign({json::object{{"rol", "ogretmen"}}});
        QTRY_COMPARE(v->altBaslikMetni(), QStringLiteral("yazıyor…"));
    }

    void iskeletSonraBos()
    {
        // The delay keeps the first load open for 300 ms, long enough for the skeleton to be seen
        // before the empty state replaces it.
        fake().on("GET", q("messages"), R::ok(json::array{}).delayed(300));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(v->gorunum(), QStringLiteral("iskelet"));
        QTRY_COMPARE(v->gorunum(), QStringLiteral("bos"));
        QVERIFY(showsText(v, QStringLiteral("Henüz mesaj yok")));
    }

    // Messages that fail to load with nothing cached are an error with a retry, not an empty
    // conversation, and the chat is not marked read until they are in.
    void ilkYuklemeHatasi_data()
    {
        QTest::addColumn<int>("durum");
        // With status 200 the failure is only in the answer's body. It has to lead to the same
        // error state as a real HTTP error.
        QTest::newRow("refused") << 200;
        QTest::newRow("server error") << 500;
    }
    void ilkYuklemeHatasi()
    {
        QFETCH(int, durum);
        fake().on("GET", q("messages"), R::fail(QStringLiteral("Sunucu"), durum));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(v->gorunum(), QStringLiteral("hata"));
        QVERIFY(showsText(v, QStringLiteral("Mesajlar yüklenemedi")));
        QVERIFY(!showsText(v, QStringLiteral("Henüz mesaj yok")));
        QVERIFY(toastTexts().isEmpty());
        QVERIFY(isaretler().isEmpty());
        // The answer is replaced before the retry is clicked, so the same screen goes from the
        // error to the list without being opened again.
        fake().on("GET", q("messages"), R::ok(json::array{mesaj(1, "ogretmen", 3), mesaj(2, "veli", 4)}));
        QVERIFY(click(v, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(v->gorunum(), QStringLiteral("liste"));
        QCOMPARE(v->liste()->count(), 2);
        QTRY_COMPARE(isaretler().size(), 1);
        // The mark carries the newest id on show, 2, although that message is the user's own.
        QCOMPARE(isaretler().first().at("son_mesaj_id").as_int64(), 2);
    }

    // A poll that fails keeps the messages (or the error) shown, without a skeleton or a toast.
    void basarisizPollGorunenleKalir_data()
    {
        QTest::addColumn<int>("ilk");   // messages of the first answer; -1: it failed
        QTest::addColumn<QString>("gorunum");
        QTest::addColumn<qint64>("sohbetId");
        QTest::newRow("messages") << 2 << "liste" << qint64(11);
        QTest::newRow("no messages") << 0 << "bos" << qint64(12);
        QTest::newRow("error") << -1 << "hata" << qint64(13);
    }
    void basarisizPollGorunenleKalir()
    {
        QFETCH(int, ilk);
        QFETCH(QString, gorunum);
        QFETCH(qint64, sohbetId);
        const bool ilkBasarili = ilk >= 0;
        const auto eski = MesajlasmaController::detayPeriyot;
        MesajlasmaController::detayPeriyot = std::chrono::milliseconds(30);
        // The period is static. The guard restores it even when a failed check returns early from
        // the case, so the later cases do not poll every 30 ms.
        auto geriAl = qScopeGuard([eski] { MesajlasmaController::detayPeriyot = eski; });
        json::array rows;
        // Odd ids come from teacher 3 and even ones from the user, parent 4. For 0 and -1 the loop
        // does not run and rows stays empty.
        for (int i = 1; i <= ilk; ++i) rows.push_back(mesaj(i, i % 2 ? "ogretmen" : "veli", i % 2 ? 3 : 4));
        if (ilkBasarili) {
            // Only this chat's first request gets the rows: a poll of the previous row's chat
            // that arrives late must not take them.
            auto ilkCevap = std::make_shared<bool>(true);
            fake().on("GET", q("messages"), [ilkCevap, rows, sohbetId](const FakeBackend::Request &r) {
                // The order of the two tests matters: a request of another chat ends at the first
                // one and leaves the flag alone. For chat 11 the first request finds the flag true
                // and gets the rows, the second finds it false and gets the 500.
                if (r.queryValue(QStringLiteral("sohbet_id")) != QString::number(sohbetId) || !std::exchange(*ilkCevap, false))
                    return R::fail(QStringLiteral("Sunucu"), 500);
                return R::ok(rows);
            });
        } else
            fake().on("GET", q("messages"), R::fail(QStringLiteral("Sunucu"), 500));
        auto *v = ac(sohbetId);
        QVERIFY(v);
        QTRY_COMPARE(v->gorunum(), gorunum);
        bool iskelet = false;
        // Notes whether the controller is ever loading with nothing to show, the state in which a
        // skeleton would appear. It is set up after the first view has settled, so the opening
        // load does not count. Being declared after iskelet, it is destroyed first and its
        // reference stays valid.
        std::unique_ptr<QObject> izleyici(effect(v, [this, &iskelet] {
            if (c().mesajlar.phase() == LoadPhase::loading && !c().mesajlar.hasValue()) iskelet = true;
        }));
        const qsizetype once = fake().requests(q("messages")).size();
        // Three more requests make sure that at least one failed poll has been fully handled. The
        // next line then waits until no poll is halfway, so the checks see a settled state.
        QTRY_VERIFY(fake().requests(q("messages")).size() >= once + 3);
        QTRY_VERIFY(c().mesajlar.peekPhase() != LoadPhase::loading);
        QCOMPARE(v->gorunum(), gorunum);
        // For the failed first load ilk is -1, and the list is expected to hold 0 rows.
        QCOMPARE(v->liste()->count(), std::max(ilk, 0));
        QVERIFY(!iskelet);
        QVERIFY(toastTexts().isEmpty());
        // Read marks go out only for messages the user could see.
        QCOMPARE(!isaretler(sohbetId).isEmpty(), ilkBasarili);
    }

    void gonderenSatirlariVeOkunduIsaretleri_data()
    {
        QTest::addColumn<bool>("grup");
        QTest::newRow("one-to-one") << false;
        QTest::newRow("group") << true;
    }
    void gonderenSatirlariVeOkunduIsaretleri()
    {
        QFETCH(bool, grup);
        // The teacher has read up to 4 and the second group member only up to 2. For own message 3
        // the member who is furthest behind decides: 4 covers it in the one-to-one chat, 2 does
        // not in the group.
        json::array karsi{uye("ogretmen", 3, "Elif Kaya", 4)};
        if (grup) karsi.push_back(uye("veli", 7, "Ayşe Şahin", 2));
        fake().on("GET", q("conversations"), R::ok(json::array{sohbet(1, karsi, grup ? json::value("Papatyalar") : json::value())}));
        // Two messages in a row from the teacher, one of the user's own, then one from someone
        // else. This covers a repeated sender, an own message and a sender coming back after a
        // break.
        json::array ms{mesaj(1, "ogretmen", 3), mesaj(2, "ogretmen", 3), mesaj(3, "veli", 4), grup ? mesaj(4, "veli", 7) : mesaj(4, "ogretmen", 3)};
        fake().on("GET", q("messages"), R::ok(ms));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(v->liste()->count(), 4);
        // The names come from the conversations answer, which is separate from the messages and
        // may arrive after them, so four rows alone do not mean the names are in.
        QTRY_VERIFY(v->liste()->row(0).gonderenAd.has_value());
        const auto &rows = v->liste()->rows();
        QCOMPARE(rows[0].gonderenAd.value_or(QString()), QStringLiteral("Elif Kaya"));
        // The name stands only above the first of several messages by one sender, and the user's
        // own messages have none. Message 4 shows a name again, because message 3 lies between.
        QVERIFY(!rows[1].gonderenAd);
        QVERIFY(!rows[2].gonderenAd);
        // Each sender under their own name.
        QCOMPARE(rows[3].gonderenAd.value_or(QString()), grup ? QStringLiteral("Ayşe Şahin") : QStringLiteral("Elif Kaya"));
        // Own message 3: read by the teacher (4); in the group not yet by Ayşe (2).
        QCOMPARE(rows[2].icerik().okundu, grup ? MesajBalonu::Okundu::tek : MesajBalonu::Okundu::cift);
    }

    // Blank input is neither sent nor cleared, so the composer keeps exactly what was typed. Real
    // text goes out without its outer spaces and the composer is emptied.
    void yazmaAlani_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("giden");
        QTest::addColumn<QString>("kalan");
        QTest::newRow("only blanks") << "  \n  " << "" << "  \n  ";
        QTest::newRow("trimmed") << "  merhaba  " << "merhaba" << "";
    }
    void yazmaAlani()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, giden);
        QFETCH(QString, kalan);
        fake().on("POST", q("send_message"), R::ok(mesaj(9, "veli", 4, "merhaba")));
        fake().on("POST", kYol, R::ok(mesaj(9, "veli", 4, "merhaba")));
        auto *v = ac();
        QVERIFY(v);
        v->yazi()->setPlainText(yazilan);
        QVERIFY(click(v, QStringLiteral("Gönder")));
        // Checked without waiting: the composer is emptied by the click itself, before the server
        // has answered.
        QCOMPARE(v->yazi()->toPlainText(), kalan);
        if (giden.isEmpty()) {
            // That nothing is sent cannot be waited for as an event, so the case gives a wrong
            // request 50 ms to show up.
            QTest::qWait(50);
            QCOMPARE(postSayisi("send_message"), 0);
        } else {
            QTRY_COMPARE(postSayisi("send_message"), 1);
            // The list was empty, so the one row is the sent message, taken in from the server's
            // answer without a reload.
            QTRY_COMPARE(v->liste()->count(), 1);
        }
    }

    // The click empties the composer at once, as yazmaAlani checks, so a failed send has to put
    // the draft back or the user would lose it.
    void gonderilemeyenYaziGeriGelir()
    {
        auto *v = ac();
        QVERIFY(v);
        fake().on("POST", kYol, R::fail(QStringLiteral("Sunucu hatası"), 500));
        v->yazi()->setPlainText(QStringLiteral("önemli not"));
        QVERIFY(click(v, QStringLiteral("Gönder")));
        QTRY_COMPARE(v->yazi()->toPlainText(), QStringLiteral("önemli not"));
        QTRY_VERIFY(toastShows(QStringLiteral("Mesaj gönderilemedi.")));
    }

    void yuklemeSeridi_data()
    {
        QTest::addColumn<double>("oran");
        QTest::addColumn<QString>("metin");
        // 42.5 percent is shown as 42, not rounded up to 43. At exactly 0 and exactly 1 the strip
        // shows no number at all.
        QTest::newRow("fraction") << 0.425 << "Yükleniyor… %42";
        QTest::newRow("done") << 1.0 << "Yükleniyor…";
        QTest::newRow("start") << 0.0 << "Yükleniyor…";
    }
    void yuklemeSeridi()
    {
        QFETCH(double, oran);
        QFETCH(QString, metin);
        auto *v = ac();
        QVERIFY(v);
        v->_yuklemeOrani(oran);
        QCOMPARE(v->yuklemeMetni(), metin);
    }

    void resimSeciciIptal()
    {
        auto *v = ac();
        QVERIFY(v);
        auto *picker = dynamic_cast<FakeImagePicker *>(&ImagePicker::instance());
        QVERIFY(picker);
        // An empty selection is how the picker reports that the user cancelled. It must not count
        // as an error: no toast, no upload and no strip left showing.
        picker->enqueue({});
        // Runs the event loop until the coroutine has ended, so the checks below see the final
        // state and need no waiting of their own.
        QCoro::waitFor(v->_gonderResim());
        QVERIFY(!v->yukleniyor());
        QVERIFY(toastTexts().isEmpty());
        QVERIFY(fake().requests(QString::fromLatin1(UploadService::kMessagingPath)).isEmpty());
    }

    void resimYuklenemedi()
    {
        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("a.jpg"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("jpg");
        // Closing writes the buffered bytes to disk, where the upload reads them through the path.
        f.close();
        // The upload comes before the message, so when it is refused no message may be posted, and
        // the strip has to go although nothing was sent.
        fake().on("POST", QString::fromLatin1(UploadService::kMessagingPath), R::fail(QStringLiteral("Çok büyük"), 413));
        auto *v = ac();
        QVERIFY(v);
        dynamic_cast<FakeImagePicker *>(&ImagePicker::instance())->enqueue({yol});
        QCoro::waitFor(v->_gonderResim());
        QVERIFY(toastShows(QStringLiteral("Resim yüklenemedi.")));
        QVERIFY(!v->yukleniyor());
        QCOMPARE(postSayisi("send_message"), 0);
    }

    void sesliNotYuklenincekSilinir_data()
    {
        QTest::addColumn<bool>("basarili");
        QTest::newRow("uploaded") << true;
        QTest::newRow("refused") << false;
    }
    // The recording is a temporary file that nobody else removes, so it has to be deleted on both
    // paths, after a good upload and after a refused one.
    void sesliNotYuklenincekSilinir()
    {
        QFETCH(bool, basarili);
        QTemporaryDir dir;
        const QString yol = dir.filePath(QStringLiteral("ses_1.m4a"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("aac");
        f.close();
        fake().on("POST", QString::fromLatin1(UploadService::kMessagingPath),
                  basarili ? R::ok(json::object{{"dosya_url", "/u/ses_1.m4a"}, {"dosya_boyut", "3"}}) : R::fail(QStringLiteral("x")));
        fake().on("POST", kYol, R::ok(json::object{{"id", 20}, {"sohbet_id", 1}, {"gonderen_rol", "veli"}, {"gonderen_id", 4}, {"mesaj_tipi", "ses"}}));
        auto *v = ac();
        QVERIFY(v);
        QCoro::waitFor(v->_gonderSes(yol, 7));
        QVERIFY(!QFile::exists(yol));
        QCOMPARE(postSayisi("send_message"), basarili ? 1 : 0);
        if (basarili) {
            json::object body;
            // Read marks go to the same path, so the message is found by its ses_sure_sn member.
            // If no such request was sent, body stays empty and the next check fails.
            for (const auto &r : fake().requests(kYol))
                if (r.method == "POST" && r.jsonObject().contains("ses_sure_sn")) body = r.jsonObject();
            QVERIFY(body.contains("dosya_boyut"));
            QCOMPARE(body.at("ses_sure_sn").as_int64(), 7);
            QCOMPARE(body.at("dosya_boyut").as_int64(), 3);
        } else {
            QVERIFY(toastShows(QStringLiteral("Sesli not yüklenemedi.")));
        }
    }

    void silmeOnayi_data()
    {
        QTest::addColumn<bool>("onay");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("Sil") << true << true;
        QTest::newRow("Sil, refused by the server") << true << false;
        QTest::newRow("dismissed") << false << true;
    }
    void silmeOnayi()
    {
        QFETCH(bool, onay);
        QFETCH(bool, kabul);
        fake().on("GET", q("messages"), R::ok(json::array{mesaj(5, "veli", 4, "benim")}));
        // This refuses every POST to the endpoint, not just the delete, so the case looks for the
        // toast about deleting in particular.
        if (!kabul) fake().on("POST", kYol, R::fail(QStringLiteral("Sunucu"), 500));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(v->liste()->count(), 1);
        // The Delete key on the focused own message asks first.
        v->liste()->setFocus();
        v->liste()->setCurrentRow(0);
        QTest::keyClick(v->liste(), Qt::Key_Delete);
        // The question opens in a layer of the window and not inside the view, so it and its
        // buttons are looked up from the window.
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Bu mesajı silmek istediğinize emin misiniz?")));
        if (onay && !kabul) {
            QVERIFY(click(m_app->window.get(), QStringLiteral("Sil")));
            QTRY_VERIFY(toastShows(QStringLiteral("Mesaj silinemedi.")));
            QCOMPARE(postSayisi("delete_message"), 1);
            // A refused delete must leave the row as it was, with its text and without the deleted
            // flag.
            QVERIFY(!v->liste()->row(0).mesaj.silindi);
            QCOMPARE(v->liste()->row(0).mesaj.icerik, std::optional<QString>(QStringLiteral("benim")));
        } else if (onay) {
            QVERIFY(click(m_app->window.get(), QStringLiteral("Sil")));
            QTRY_COMPARE(postSayisi("delete_message"), 1);
            // A message the user deletes here keeps its row, now flagged as deleted. A deletion
            // reported by a poll takes the row out instead, as pollYalnizcaKendiSatirlari checks.
            QTRY_VERIFY(v->liste()->row(0).mesaj.silindi);
            QVERIFY(!toastShows(QStringLiteral("Mesaj silinemedi.")));
        } else {
            QVERIFY(click(m_app->window.get(), QStringLiteral("Vazgeç")));
            // A dismissed question sends nothing, and the short wait gives a wrong request the
            // chance to appear.
            QTest::qWait(50);
            QCOMPARE(postSayisi("delete_message"), 0);
        }
    }

    void aramaFormu()
    {
        auto *v = ac();
        QVERIFY(v);
        QVERIFY(click(v, QStringLiteral("Mesajlarda ara")));
        QLineEdit *alan = nullptr;
        // The dialog need not be there right after the click. The field is looked up anew on every
        // try, and the assignment inside the condition keeps the pointer once it is found.
        QTRY_VERIFY((alan = fieldOf(m_app->window.get(), QStringLiteral("Mesajlarda ara… (en az 2 karakter)"))));
        QTest::keyClicks(alan, QStringLiteral("a"));
        // One character is below the minimum of two, so the hint stays and no search is sent.
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Yazmaya başlayın…")));
        QTest::keyClicks(alan, QStringLiteral("b"));
        // Exactly one request, and it holds "ab": the single "a" before it went out neither at
        // once nor late.
        QTRY_COMPARE(fake().requests(q("search_messages")).size(), 1);
        QCOMPARE(fake().lastRequest(q("search_messages"))->queryValue(QStringLiteral("q")), QStringLiteral("ab"));
        // No answer is set for the search here, so it gets the empty list from init().
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Sonuç bulunamadı")));
    }

    // A search that fails is an error with a retry, never "no results".
    void aramaHatasiTekrarDenenir()
    {
        fake().on("GET", q("search_messages"), R::fail(QStringLiteral("Sunucu"), 500));
        auto *v = ac();
        QVERIFY(v);
        QVERIFY(click(v, QStringLiteral("Mesajlarda ara")));
        QLineEdit *alan = nullptr;
        QTRY_VERIFY((alan = fieldOf(m_app->window.get(), QStringLiteral("Mesajlarda ara… (en az 2 karakter)"))));
        QTest::keyClicks(alan, QStringLiteral("kost"));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Arama yapılamadı")));
        QVERIFY(!showsText(m_app->window.get(), QStringLiteral("Sonuç bulunamadı")));
        fake().on("GET", q("search_messages"),
                  R::ok(json::array{json::object{{"gonderen_ad", "Elif Kaya"}, {"icerik", "kostüm şenliği"}, {"created_at", "2024-05-01 12:34:56"}}}));
        // The retry sends the text that is still in the field, so the case types nothing again and
        // later finds "kost" in the last request.
        QVERIFY(click(m_app->window.get(), QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("kostüm şenliği")));
        // The time of a hit is cut to the minute: 12:34:56 shows as 12:34.
        QVERIFY(showsText(m_app->window.get(), QStringLiteral("2024-05-01 12:34")));
        QCOMPARE(fake().lastRequest(q("search_messages"))->queryValue(QStringLiteral("q")), QStringLiteral("kost"));
        // A hit is a button that Enter presses too: it closes the search.
        auto *hit = byName<QAbstractButton>(m_app->window.get(), QStringLiteral("Elif Kaya: kostüm şenliği"));
        QVERIFY(hit);
        hit->setFocus();
        QTest::keyClick(hit, Qt::Key_Return);
        // The search field can no longer be found in the window, which shows that the dialog has
        // closed.
        QTRY_VERIFY(!fieldOf(m_app->window.get(), QStringLiteral("Mesajlarda ara… (en az 2 karakter)")));
    }

    // Enter and Space on a media message do what a click does; on a text message nothing.
    void medyaMesajiKlavyeyle_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("tus");
        QTest::addColumn<int>("acilan");
        QTest::newRow("pdf, Enter") << "pdf" << int(Qt::Key_Return) << 1;
        QTest::newRow("file, Space") << "dosya" << int(Qt::Key_Space) << 1;
        QTest::newRow("text, Enter") << "metin" << int(Qt::Key_Return) << 0;
    }
    void medyaMesajiKlavyeyle()
    {
        QFETCH(QString, tip);
        QFETCH(int, tus);
        QFETCH(int, acilan);
        QList<QUrl> acilanlar;
        LinkOpener::setHook([&acilanlar](const QUrl &u) { acilanlar << u; return true; });
        json::object m = mesaj(5, "ogretmen", 3);
        m["mesaj_tipi"] = tip.toStdString();
        // A text message gets no address, so there is nothing for the key to open and the expected
        // count is 0.
        if (tip != QLatin1String("metin")) m["dosya_url"] = "https://cdn.example/a.pdf";
        fake().on("GET", q("messages"), R::ok(json::array{m}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(v->liste()->count(), 1);
        v->liste()->setFocus();
        v->liste()->setCurrentRow(0);
        QTest::keyClick(v->liste(), Qt::Key(tus));
        // Compared at once, because the key press calls the link opener directly and does not wait
        // for anything.
        QCOMPARE(acilanlar.size(), acilan);
    }

    // The attachment cards answer Enter as well as Space.
    void ekKartlariEnterIleAcilir()
    {
        auto *v = ac();
        QVERIFY(v);
        auto *picker = dynamic_cast<FakeImagePicker *>(&ImagePicker::instance());
        QVERIFY(picker);
        // The picker will answer with an empty selection, so opening it starts no upload and the
        // case can stop at the call itself.
        picker->enqueue({});
        // The picker is one shared object and may already hold calls from earlier cases, so the
        // check is for one more than before.
        const qsizetype once = picker->calls().size();
        QVERIFY(click(v, QStringLiteral("Ek")));
        QAbstractButton *kart = nullptr;
        QTRY_VERIFY((kart = byName<QAbstractButton>(m_app->window.get(), QStringLiteral("Fotoğraf"))));
        kart->setFocus();
        QTest::keyClick(kart, Qt::Key_Return);
        QTRY_COMPARE(picker->calls().size(), once + 1);
    }

    // A sent draft of several lines leaves the composer one line high again.
    void gonderilenTaslakYaziAlaniniKuculturur()
    {
        fake().on("POST", kYol, R::ok(mesaj(9, "veli", 4, "a")));
        auto *v = ac();
        QVERIFY(v);
        // The one-line height is only meaningful after the window has been laid out, and it is the
        // reference for both height checks below.
        m_app->settle();
        const int tekSatir = v->yazi()->height();
        v->yazi()->setFocus();
        QTest::keyClicks(v->yazi(), QStringLiteral("bir"));
        // In the composer Return starts a new line and does not send. The three words make three
        // lines, and the one message counted at the end comes from the button.
        QTest::keyClick(v->yazi(), Qt::Key_Return);
        QTest::keyClicks(v->yazi(), QStringLiteral("iki"));
        QTest::keyClick(v->yazi(), Qt::Key_Return);
        QTest::keyClicks(v->yazi(), QStringLiteral("uc"));
        QTRY_VERIFY(v->yazi()->height() > tekSatir);
        QVERIFY(click(v, QStringLiteral("Gönder")));
        QCOMPARE(v->yazi()->toPlainText(), QString());
        // Compared without waiting: the height has to shrink together with the clearing of the
        // text, not at some later layout.
        QCOMPARE(v->yazi()->height(), tekSatir);
        QTRY_COMPARE(postSayisi("send_message"), 1);
    }

    // An https address is opened as it is, and a path without a scheme is put behind the backend's
    // origin, with a slash added if it has none. The file and javascript addresses must not reach
    // the link opener at all.
    void dosyaYalnizcaWebAdresindenAcilir_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("beklenen");   // empty: nothing opens
        const QString origin = FakeBackend::shared().origin();
        QTest::newRow("https") << "https://cdn.example/a.pdf" << "https://cdn.example/a.pdf";
        QTest::newRow("backend path") << "/uploads/a.pdf" << origin + "/uploads/a.pdf";
        QTest::newRow("backend path without slash") << "uploads/a.pdf" << origin + "/uploads/a.pdf";
        QTest::newRow("local file") << "file:///etc/passwd" << "";
        QTest::newRow("script") << "javascript:alert(1)" << "";
    }
    void dosyaYalnizcaWebAdresindenAcilir()
    {
        QFETCH(QString, url);
        QFETCH(QString, beklenen);
        const bool acilir = !beklenen.isEmpty();
        QList<QUrl> acilan;
        LinkOpener::setHook([&acilan](const QUrl &u) { acilan << u; return true; });
        json::object m = mesaj(5, "ogretmen", 3);
        m["mesaj_tipi"] = "pdf";
        m["dosya_url"] = url.toStdString();
        fake().on("GET", q("messages"), R::ok(json::array{m}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(v->liste()->count(), 1);
        const QRect r = v->liste()->rowRect(0);
        // The file row sits at the start of the bubble's content (12 side margin + 10 padding).
        QTest::mouseClick(v->liste()->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 12 + 10 + 19, r.top() + 3 + 10 + 19));
        // The hook is called during the click, so the list is complete here, also for the rows
        // that expect it to stay empty.
        QCOMPARE(acilan.size(), acilir ? 1 : 0);
        if (acilir) QCOMPARE(acilan.first(), QUrl(beklenen));
    }

    // A photo the backend gives by its own path ("/uploads/…") is fetched from the backend and shown.
    void resimBackendYolundanGosterilir()
    {
        // The current time makes the address new on each run, so a picture cached earlier cannot
        // stand in for the download.
        const QString yol = QStringLiteral("/uploads/sohbet/%1.png").arg(QDateTime::currentMSecsSinceEpoch());
        QImage png(8, 8, QImage::Format_RGB32);
        png.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        png.save(&buf, "PNG");
        fake().on("GET", yol, R::bytes(bytes, "image/png"));
        json::object m = mesaj(5, "ogretmen", 3);
        m["mesaj_tipi"] = "resim";
        m["dosya_url"] = yol.toStdString();
        fake().on("GET", q("messages"), R::ok(json::array{m}));
        auto *v = ac();
        QVERIFY(v);
        QTRY_COMPARE(v->liste()->count(), 1);
        const QUrl tam(fake().origin() + yol);
        // The cache is asked for the full address, origin plus path. That entry appears only if
        // the view put the origin in front before fetching.
        QTRY_VERIFY(!NetworkImageCache::instance().cached(tam).isNull());
        QVERIFY(!NetworkImageCache::instance().hasFailed(tam));
    }

    // The attachment cards draw their icon in the icon font, beside a name that is only the name.
    void ekKartlarininSimgeleri()
    {
        auto *v = ac();
        QVERIFY(v);
        QVERIFY(click(v, QStringLiteral("Ek")));
        for (const QString ad : {QStringLiteral("Fotoğraf"), QStringLiteral("Video"), QStringLiteral("PDF"), QStringLiteral("Dosya")}) {
            QAbstractButton *kart = nullptr;
            QTRY_VERIFY((kart = byName<QAbstractButton>(m_app->window.get(), ad)));
            // Icon fonts keep their symbols in Unicode's private use area. A symbol inside the
            // button's text would become part of its name, for byName() as well as for a screen
            // reader.
            for (const QChar ch : kart->text()) QVERIFY2(ch.category() != QChar::Other_PrivateUse, qPrintable(ad));
            // The symbol has to be in a child widget of its own, and a glyph of 0 would mean that
            // the card has no icon.
            auto *ikon = kart->findChild<GlyphIcon *>();
            QVERIFY2(ikon && ikon->glyph() != 0, qPrintable(ad));
            QVERIFY(showsText(kart, ad));
        }
    }

    // A poll's answer touches only its own rows: the list is not rebuilt, the other rows stay
    // in their order, and a changed row leaves the list where the user scrolled it.
    void pollYalnizcaKendiSatirlari_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<qint64>("sohbetId");
        QTest::newRow("new message") << "yeni" << qint64(21);
        QTest::newRow("message changed") << "degisen" << qint64(22);
        QTest::newRow("deleted elsewhere") << "silinen" << qint64(23);
    }
    void pollYalnizcaKendiSatirlari()
    {
        QFETCH(QString, cevap);
        QFETCH(qint64, sohbetId);
        const auto eski = MesajlasmaController::detayPeriyot;
        MesajlasmaController::detayPeriyot = std::chrono::milliseconds(30);
        auto geriAl = qScopeGuard([eski] { MesajlasmaController::detayPeriyot = eski; });
        json::array ilk;
        // 120 rows make the list far taller than the view, so there is a real middle to scroll to.
        // Every third message is the user's own.
        for (int i = 1; i <= 120; ++i)
            ilk.push_back(mesaj(i, i % 3 ? "ogretmen" : "veli", i % 3 ? 3 : 4, "Öğleden sonra bahçede oynadılar."));
        // Only the first request gets the 120 rows. The polls after it bring nothing new, so the
        // list stands still until the case sets the answer it wants to test.
        fake().on("GET", q("messages"), R::ok(ilk)).times(1).then(R::ok(json::array{}));
        auto *v = ac(sohbetId);
        QVERIFY(v);
        QTRY_COMPARE(v->liste()->count(), 120);
        QScrollBar *bar = v->liste()->verticalScrollBar();
        // After the scroll to the newest message the opening asked for.
        QTRY_VERIFY(bar->maximum() > 0 && bar->value() > bar->maximum() / 2);
        // From the middle, a jump to the top or to the newest message changes the value clearly
        // and cannot be missed.
        const int orta = bar->maximum() / 2;
        bar->setValue(orta);
        QList<qint64> beklenen;
        for (int i = 1; i <= 120; ++i) beklenen << i;
        json::array satirlar;
        if (cevap == QLatin1String("yeni")) {
            satirlar.push_back(mesaj(121, "ogretmen", 3, "yeni"));
            beklenen << 121;
        } else if (cevap == QLatin1String("degisen")) {
            satirlar.push_back(mesaj(5, "ogretmen", 3, "düzeltildi"));
        } else {
            // The server reports a deletion as the message's own row with silindi set. The list
            // answers by dropping the row, so 5 is taken out of the expected ids.
            json::object silinen = mesaj(5, "ogretmen", 3);
            silinen["silindi"] = 1;
            satirlar.push_back(silinen);
            beklenen.removeOne(5);
        }
        QAbstractItemModel *model = v->liste()->model();
        // The spies start only now, after the first load has filled the list, so they count
        // nothing but the changes made by the one poll below.
        QSignalSpy sifirlanan(model, &QAbstractItemModel::modelReset);
        QSignalSpy eklenen(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy cikan(model, &QAbstractItemModel::rowsRemoved);
        // The change is delivered once and the later polls are empty, so each signal can be
        // counted exactly.
        fake().on("GET", q("messages"), R::ok(satirlar)).times(1).then(R::ok(json::array{}));
        // A changed message leaves the count at 120, so its text has to be waited for. Row 4 holds
        // id 5, because the ids start at 1 and the rows at 0.
        if (cevap == QLatin1String("degisen"))
            QTRY_COMPARE(v->liste()->row(4).mesaj.icerik.value_or(QString()), QStringLiteral("düzeltildi"));
        else
            QTRY_COMPARE(v->liste()->count(), int(beklenen.size()));
        QList<qint64> gosterilen;
        for (const auto &b : v->liste()->rows()) gosterilen << b.mesaj.id;
        QCOMPARE(gosterilen, beklenen);
        // A reset would give the right rows too, but through a rebuild of the whole list, which
        // the comparison of ids alone could not tell.
        QCOMPARE(sifirlanan.count(), 0);
        QCOMPARE(eklenen.count(), cevap == QLatin1String("yeni") ? 1 : 0);
        QCOMPARE(cikan.count(), cevap == QLatin1String("silinen") ? 1 : 0);
        if (cevap == QLatin1String("yeni"))
            QCOMPARE(eklenen.first().at(1).toInt(), 120);
        // A changed row leaves the list where it was (a row more or less scrolls to the newest).
        if (cevap == QLatin1String("degisen"))
            QCOMPARE(bar->value(), orta);
    }

    // A long chat opens on its newest messages; each scroll to the top brings the older ones
    // above, the message the user was looking at staying where it was.
    void uzunSohbetEskileriKaydirdikca()
    {
        const int eski = SohbetDetayView::pencere;
        SohbetDetayView::pencere = 30;
        // The window size is static, like the poll period, and has to be put back even if a check
        // fails on the way.
        auto geriAl = qScopeGuard([eski] { SohbetDetayView::pencere = eski; });
        json::array ilk;
        for (int i = 1; i <= 100; ++i)
            ilk.push_back(mesaj(i, i % 3 ? "ogretmen" : "veli", i % 3 ? 3 : 4, "Öğleden sonra bahçede oynadılar."));
        fake().on("GET", q("messages"), R::ok(ilk)).times(1).then(R::ok(json::array{}));
        auto *v = ac(31);
        QVERIFY(v);
        QTRY_COMPARE(v->liste()->count(), 30);
        // With a window of 30, the 100 messages open on the last 30, ids 71 to 100.
        QCOMPARE(v->liste()->row(0).mesaj.id, 71);
        QCOMPARE(v->liste()->row(29).mesaj.id, 100);
        QScrollBar *bar = v->liste()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0 && bar->value() > bar->maximum() / 2);
        // The id of the message drawn near the top edge of the view, or -1 if no row lies under
        // that point.
        const auto ustteki = [v] {
            const QModelIndex i = v->liste()->indexAt(QPoint(20, 12));
            return i.isValid() ? v->liste()->row(i.row()).mesaj.id : qint64(-1);
        };
        // First shown id after each scroll to the top, starting from 71. The window grows by 30:
        // 71 to 41, then to 11. The next step would be -19 but stops at 1, and a further scroll
        // changes nothing. The counts are 101 minus that id: 60, 90, 100 and again 100.
        const QList<int> ilkIdler{41, 11, 1, 1};
        for (const int beklenenIlk : ilkIdler) {
            // At the top the first shown row is in view; it stays there when the older ones come.
            const qint64 gorulen = v->liste()->row(0).mesaj.id;
            bar->setValue(0);
            QTRY_COMPARE(v->liste()->row(0).mesaj.id, qint64(beklenenIlk));
            QCOMPARE(v->liste()->count(), 101 - beklenenIlk);
            // Rows added above would push the view to the oldest of them. The message that was
            // first before the scroll still has to lie at the top edge, so the scroll position
            // must have moved by the height of the new rows.
            QCOMPARE(ustteki(), gorulen);
        }
        // Every row in id order, none twice.
        for (int i = 0; i < v->liste()->count(); ++i)
            QCOMPARE(v->liste()->row(i).mesaj.id, qint64(i + 1));
    }

    void kapaninceSohbetKapanir()
    {
        auto *v = ac(3);
        QVERIFY(v);
        QTRY_COMPARE(c().acikSohbetId.peek(), 3);
        // Leaving the page drops the controller the page registered.
        m_app->open(AppRoutes::roleSelection);
        m_app->settle();
        // The controller need not go in the same moment as the page, so its removal is waited for.
        QTRY_VERIFY(!Di::isRegistered<MesajlasmaController>(MesajlasmaController::etiket(QStringLiteral("veli"), 4)));
    }

    // Each row is a message as the server sends it, with whose it is and how far the other side
    // has read, followed by everything the bubble should show for it.
    void balonIcerigi_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("benim");
        QTest::addColumn<qint64>("okunan");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("dosyaAdi");
        QTest::addColumn<QString>("dosyaAlt");
        QTest::addColumn<int>("okundu");
        QTest::addColumn<bool>("indir");
        QTest::addColumn<bool>("sil");
        // Once a message is deleted its type no longer matters: the PDF shows no file name, offers
        // no download, carries no read mark and cannot be deleted again.
        QTest::newRow("deleted own") << R"({"id": 5, "gonderen_rol": "veli", "mesaj_tipi": "pdf", "silindi": true})" << true << qint64(0)
                                     << "Bu mesaj silindi" << "" << "" << int(MesajBalonu::Okundu::yok) << false << false;
        // The mark turns double when the last read id reaches the message's own. For message 57, a
        // read id of 56 gives the single mark and 57 the double one.
        QTest::newRow("own, not yet read") << R"({"id": 57, "gonderen_rol": "veli", "icerik": "x"})" << true << qint64(56)
                                           << "x" << "" << "" << int(MesajBalonu::Okundu::tek) << false << true;
        QTest::newRow("own, read") << R"({"id": 57, "gonderen_rol": "veli", "icerik": "x"})" << true << qint64(57)
                                   << "x" << "" << "" << int(MesajBalonu::Okundu::cift) << false << true;
        QTest::newRow("theirs, no mark") << R"({"id": 57, "gonderen_rol": "kres", "icerik": "x"})" << false << qint64(0)
                                         << "x" << "" << "" << int(MesajBalonu::Okundu::yok) << false << false;
        // A file without a name shows its type instead, and without a size the second line stays
        // empty.
        QTest::newRow("pdf without name and size") << R"({"id": 1, "gonderen_rol": "kres", "mesaj_tipi": "pdf"})" << false << qint64(0)
                                                   << "" << "PDF" << "" << int(MesajBalonu::Okundu::yok) << true << false;
        // The size is in units of 1,048,576 bytes: 2,516,582 divided by that is 2.4.
        QTest::newRow("pdf of 2,516,582 bytes") << R"({"id": 1, "gonderen_rol": "kres", "mesaj_tipi": "pdf", "dosya_adi": "plan.pdf", "dosya_boyut": 2516582})"
                                                << false << qint64(0) << "" << "plan.pdf" << "PDF · 2.4 MB" << int(MesajBalonu::Okundu::yok) << true << false;
        // A right-to-left override would make "hs.pdf" of a shell script.
        QTest::newRow("name with direction marks") << QStringLiteral(R"({"id": 1, "gonderen_rol": "kres", "mesaj_tipi": "dosya", "dosya_adi": "‮fdp.sh"})")
                                                   << false << qint64(0) << "" << "fdp.sh" << "" << int(MesajBalonu::Okundu::yok) << true << false;
        // A size of 0 is a known size and is shown as 0.0 MB, unlike a missing one, which leaves
        // the line empty.
        QTest::newRow("file of 0 bytes") << R"({"id": 1, "gonderen_rol": "kres", "mesaj_tipi": "dosya", "dosya_boyut": 0})" << false << qint64(0)
                                         << "" << "Dosya" << "Dosya · 0.0 MB" << int(MesajBalonu::Okundu::yok) << true << false;
        // A voice note shows its length where other messages have their text, and unlike a file it
        // offers no download.
        QTest::newRow("voice note") << R"({"id": 1, "gonderen_rol": "kres", "mesaj_tipi": "ses", "ses_sure_sn": 42})" << false << qint64(0)
                                    << "00:42" << "" << "" << int(MesajBalonu::Okundu::yok) << false << false;
    }
    void balonIcerigi()
    {
        QFETCH(QString, json);
        QFETCH(bool, benim);
        QFETCH(qint64, okunan);
        QFETCH(QString, metin);
        QFETCH(QString, dosyaAdi);
        QFETCH(QString, dosyaAlt);
        QFETCH(int, okundu);
        QFETCH(bool, indir);
        QFETCH(bool, sil);
        MesajBalonu b;
        b.mesaj = Mesaj::fromJson(json::parse(json.toStdString()).as_object());
        b.benim = benim;
        b.karsiSonOkunan = okunan;
        const auto i = b.icerik();
        QCOMPARE(i.metin, metin);
        QCOMPARE(i.dosyaAdi, dosyaAdi);
        QCOMPARE(i.dosyaAlt, dosyaAlt);
        QCOMPARE(int(i.okundu), okundu);
        QCOMPARE(i.indirilebilir, indir);
        QCOMPARE(i.silinebilir, sil);
    }

    // A bubble keeps its laid-out text while it stays the same: an edited or deleted message,
    // another width or a new read mark is measured and painted anew.
    void balonDegisinceYenidenDizilir()
    {
        MesajBalonu b;
        b.mesaj = Mesaj::fromJson(json::parse(R"({"id": 41, "gonderen_rol": "veli", "icerik": "Merhaba"})").as_object());
        b.benim = true;
        // Paints a bubble at the height it reports for the width, so that two states can be
        // compared pixel by pixel. The white fill is needed because a new QImage holds undefined
        // pixels, and two equal bubbles could then differ.
        const auto resim = [](const MesajBalonu &m, int genislik) {
            QImage img(genislik, m.yukseklik(genislik, genislik), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::white);
            QWidget w;
            QPainter p(&img);
            m.boya(p, QRectF(img.rect()), genislik, AppThemeContext(&w), nullptr);
            return img;
        };
        const int kisa = b.yukseklik(400, 400);
        const QImage once = resim(b, 400);
        // Painting twice without a change gives the same picture. Without this, the inequalities
        // further down would prove nothing.
        QCOMPARE(resim(b, 400), once);
        // Only the text changes and the id stays 41, so a layout remembered by id alone would
        // still give the old height.
        b.mesaj.icerik = QStringLiteral("Bugün öğleden sonra bahçede oynadılar, sonra resim yaptılar ve şarkı söylediler; "
                                        "akşam servisle eve döndüler.");
        QVERIFY(b.yukseklik(400, 400) > kisa);
        QVERIFY(b.yukseklik(200, 200) > b.yukseklik(400, 400));
        b.mesaj.icerik = QStringLiteral("Merhaba");
        // Going back to the first text has to bring back the first height and picture, with
        // nothing left over from the long one.
        QCOMPARE(b.yukseklik(400, 400), kisa);
        QCOMPARE(resim(b, 400), once);
        // 41 is the message's own id, so the read mark becomes the double one. Text and width are
        // as before, and only the mark can make the picture differ.
        b.karsiSonOkunan = 41;
        QVERIFY(resim(b, 400) != once);
        b.mesaj.silindi = true;
        QCOMPARE(b.icerik().metin, QStringLiteral("Bu mesaj silindi"));
        QVERIFY(resim(b, 400) != once);
    }

    // A row measured long before it is painted (the chat measures its whole window at once)
    // paints its text wrapped as it was measured: a long text's lines fill the bubble down to
    // its footer, as far below a one-line text's as the row is taller.
    void olculenMetinOlculduguGibiBoyanir()
    {
        // Builds a message of the other side's, which has no read mark. The two samples get
        // different ids, so they count as different messages.
        const auto balon = [](qint64 id, const char *icerik) {
            MesajBalonu b;
            json::object o{{"id", id}, {"gonderen_rol", "ogretmen"}, {"icerik", icerik}};
            b.mesaj = Mesaj::fromJson(o);
            return b;
        };
        // The lowest row of the painted text (dark pixels) after the row was measured at
        // another width, then at its own.
        const auto metinAlti = [](const MesajBalonu &b, int genislik) {
            b.yukseklik(genislik + 150, genislik + 150);
            QImage img(genislik, b.yukseklik(genislik, genislik), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::white);
            QWidget w;
            QPainter p(&img);
            b.boya(p, QRectF(img.rect()), genislik, AppThemeContext(&w), nullptr);
            // The painter has to be finished with the image before its pixels are read.
            p.end();
            int alt = -1;
            // Rows are scanned from top to bottom and each dark pixel overwrites alt, so the
            // lowest one remains. If nothing dark was painted it stays -1, which the check on
            // kisaAlt catches.
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) < 100) alt = y;
            return std::pair(alt, img.height());
        };
        // Every line holds a descender, so the lowest pixel sits as low under each line.
        const MesajBalonu kisa = balon(51, "Günaydın yarın");
        const MesajBalonu uzun = balon(52, "Günaydın yarın günaydın yarın günaydın yarın günaydın yarın günaydın "
                                           "yarın günaydın yarın günaydın yarın günaydın yarın");
        const auto [kisaAlt, kisaH] = metinAlti(kisa, 260);
        const auto [uzunAlt, uzunH] = metinAlti(uzun, 260);
        QVERIFY(kisaAlt > 0);
        // Makes sure that the long text really wraps. If both rows had the same height, the
        // comparison below would hold without testing anything.
        QVERIFY(uzunH - kisaH > 40);   // wrapped over several lines
        // If the row is 60 px taller, its text has to end 56 to 64 px lower. Text painted with the
        // line breaks of the wider measurement, 410 instead of 260, would have fewer lines and end
        // too high in its row.
        QVERIFY2(std::abs((uzunAlt - kisaAlt) - (uzunH - kisaH)) <= 4,
                 qPrintable(QStringLiteral("text ends %1 px lower in a row %2 px taller").arg(uzunAlt - kisaAlt).arg(uzunH - kisaH)));
    }

    // A role the app does not know gets a dash in place of its label, and the sender's name is
    // still shown.
    void bilinmeyenRolunGonderenSatiri()
    {
        MesajBalonu b;
        b.mesaj = Mesaj::fromJson(json::parse(R"({"id": 1, "gonderen_rol": "misafir", "icerik": "x"})").as_object());
        b.gonderenAd = QStringLiteral("Ziyaretçi");
        QCOMPARE(b.icerik().gonderenSatiri, QStringLiteral("Ziyaretçi · —"));
    }

    void sesSuresi_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("metin");
        QTest::newRow("65 s") << qint64(65000) << "01:05";
        // Minutes are not carried over into hours: 7,500,000 ms are 7,500 s, which makes 125 full
        // minutes and is shown as 125:00.
        QTest::newRow("2 h 5 min") << qint64(7500000) << "125:00";
        QTest::newRow("zero") << qint64(0) << "00:00";
    }
    void sesSuresi()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, metin);
        QCOMPARE(SesOynatici::fmt(ms), metin);
    }
};

QTEST_MAIN(tst_SohbetDetay)
#include "tst_sohbet_detay.moc"
