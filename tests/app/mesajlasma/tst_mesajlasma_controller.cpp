// The messaging session controller against the fake backend: cache first then the server, the
// incremental reads, read marks and the badge, sending, deleting, searching, and answers that
// arrive for a chat or a search that is no longer the current one.
#include "support/page_fixture.h"

#include "app/modules/mesajlasma/controllers/mesaj_rozet_controller.h"
#include "app/modules/mesajlasma/bindings/mesajlasma_binding.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/services/api_services/api_base.h"
#include "app/services/rp_cache.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <algorithm>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// Path shared by all the messaging actions. init() gives the bare path a default answer, and a
// test registers q(action), or q(action) plus one more parameter, to answer a single request
// differently.
const QString kYol = QStringLiteral("ortak/mesajlasma.php");
QString q(const char *action) { return kYol + QStringLiteral("?action=") + QLatin1String(action); }

// One date fills both son_mesaj_tarihi and updated_at, so this argument alone decides a row's age
// for sorting and for the `since` stamp. The id goes out under both keys that MesajSohbet can read
// it from.
json::object sohbet(int id, const char *tarih, int okunmamis = 0)
{
    return json::object{{"id", id}, {"sohbet_id", id}, {"son_mesaj_tarihi", tarih}, {"okunmamis", okunmamis}, {"updated_at", tarih},
                        {"karsi_taraf", json::array{json::object{{"rol", "ogretmen"}, {"id", 3}, {"ad_soyad", "Elif Kaya"}}}}};
}
// The defaults describe a message from the other side, teacher 3; a message of the signed-in
// parent needs "veli", 4. Every row has the same created_at, so any order a test sees among these
// rows can only come from the ids.
json::object mesaj(int id, const char *rol = "ogretmen", int gonderen = 3, const char *icerik = "selam")
{
    return json::object{{"id", id}, {"sohbet_id", 1}, {"gonderen_rol", rol}, {"gonderen_id", gonderen}, {"icerik", icerik},
                        {"mesaj_tipi", "metin"}, {"created_at", "2026-12-16 08:00:00"}};
}
QList<qint64> ids(const QList<Mesaj> &list)
{
    QList<qint64> out;
    for (const auto &m : list) out << m.id;
    return out;
}
int yazmaSayisi()
{
    int n = 0;
    // All POSTs share one path, so the action in the body tells typing_set from mark_read or a
    // send. contains() comes first because at() throws on a missing key.
    for (const auto &r : FakeBackend::shared().requests(QStringLiteral("ortak/mesajlasma.php")))
        if (r.method == "POST" && r.jsonObject().contains("action") && r.jsonObject().at("action") == "typing_set") ++n;
    return n;
}
// The body of the last POST of `action`.
json::object sonPost(const char *action)
{
    const auto all = FakeBackend::shared().requests(QStringLiteral("ortak/mesajlasma.php"));
    // Walks from the newest request backwards, so the first match is the latest POST of that
    // action.
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (it->method == "POST" && it->jsonObject().contains("action") && it->jsonObject().at("action") == action)
            return it->jsonObject();
    // An empty object means no such POST went out; the last test relies on this to show that
    // nothing was marked read.
    return {};
}
QList<qint64> ids(const QList<MesajSohbet> &list)
{
    QList<qint64> out;
    for (const auto &s : list) out << s.id;
    return out;
}
} // namespace

// Each test registers its answers, builds a controller, calls its init() and then awaits single
// operations. QCoro::waitFor runs an event loop meanwhile, so reads started in the background also
// advance during a wait. The fake backend, RpCache and the badge controller are shared across
// tests, so state has to be set up anew for each one.
class tst_MesajlasmaController : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

    // The default user, parent 4, is the one in the init(4, 1, "veli") calls and in the RpCache
    // keys below. These must agree, or a seeded cache row would not belong to the user under test.
    std::shared_ptr<MesajlasmaController> yeni(const QString &rol = QStringLiteral("veli"), qint64 id = 4)
    {
        return MesajlasmaBinding::sohbetler(rol, id);
    }
    // Waits until the first conversation read is over. Both halves are needed: before the read
    // starts the phase may not be loading yet, and once the request is out its answer may still be
    // pending.
    void yerlesik(const std::shared_ptr<MesajlasmaController> &c)
    {
        QTRY_VERIFY(c->sohbetler.peekPhase() != LoadPhase::loading && !fake().requests(q("conversations")).isEmpty());
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // Qt Test calls this before every test function and again before every data row. The default
    // answers, an empty list for GET and plain success for POST, let actions a test does not care
    // about succeed; answers registered later in the test take over for their own request.
    void init()
    {
        reset();
        QCoro::waitFor(ApiBase::setToken(QStringLiteral("t")));
        fake().on("GET", kYol, R::ok(json::array{}));
        fake().on("POST", kYol, R::ok());
    }

    void ayniKullaniciIkinciInitAcikSohbetiKorur()
    {
        auto c = yeni();
        fake().on("GET", q("messages"), R::ok(json::array{mesaj(1), mesaj(2)}));
        c->init(4, 1, QStringLiteral("veli"));
        QCoro::waitFor(c->sohbetAc(1));
        QCOMPARE(ids(c->mesajListesi()), (QList<qint64>{1, 2}));
        // Same user and role again: the open chat and its two messages must survive, so repeating
        // init() does not throw the user out of a conversation.
        c->init(4, 1, QStringLiteral("veli"));
        QCOMPARE(c->acikSohbetId.peek(), 1);
        QCOMPARE(c->mesajListesi().size(), 2);
        // A different user id must drop everything: the open chat goes to 0, the list empties and
        // the detail poll stops, so one user's messages never stay on screen for another.
        c->init(5, 1, QStringLiteral("veli"));
        QCOMPARE(c->acikSohbetId.peek(), 0);
        QVERIFY(c->mesajListesi().isEmpty());
        QVERIFY(!c->detayPollCalisiyor());
    }

    void onceCacheSonraSunucuSirasi()
    {
        // Seeded with the older chat first, so the later change to {1, 2} can only come from
        // sorting by date.
        RpCache::setList(QStringLiteral("sohbet"), QStringLiteral("veli"), 4,
                         json::array{sohbet(2, "2026-12-10 10:00:00"), sohbet(1, "2026-12-16 10:00:00")});
        fake().on("GET", q("conversations"), R::ok(json::array{}).delayed(150));
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        // Checked without any wait while the server's answer is still 150 ms away: init() shows
        // the cached rows at once and in their stored order.
        QCOMPARE(ids(c->sohbetListesi()), (QList<qint64>{2, 1}));
        // The server answered with an empty list, yet both rows stay and are now sorted newest
        // first. An empty answer to a `since` read means no changes, not no chats. The stamp is
        // the newest one in the cache, here that of chat 1, although chat 2 was stored first.
        QTRY_COMPARE(ids(c->sohbetListesi()), (QList<qint64>{1, 2}));
        // The cache's stamp went out as `since`.
        QCOMPARE(fake().lastRequest(q("conversations"))->queryValue(QStringLiteral("since")), QStringLiteral("2026-12-16 10:00:00"));
    }

    // Only a read that fails with nothing to show is an error; cached rows stay on a failure.
    void basarisizOkumaYalnizcaBosken_data()
    {
        QTest::addColumn<bool>("cacheVar");
        QTest::newRow("nothing cached: error") << false;
        QTest::newRow("cached rows stay") << true;
    }
    void basarisizOkumaYalnizcaBosken()
    {
        QFETCH(bool, cacheVar);
        if (cacheVar) {
            // Both levels are seeded, the chat list and the messages of chat 1, because each has
            // its own phase and is checked separately below.
            RpCache::setList(QStringLiteral("sohbet"), QStringLiteral("veli"), 4, json::array{sohbet(1, "2026-12-16 10:00:00")});
            RpCache::setList(MesajlasmaController::_nsMesaj(1), QStringLiteral("veli"), 4, json::array{mesaj(1), mesaj(2)});
        }
        fake().on("GET", q("conversations"), R::fail(QStringLiteral("Sunucu"), 500));
        fake().on("GET", q("messages"), R::fail(QStringLiteral("Sunucu"), 500));
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        yerlesik(c);
        // yerlesik() lets the read begun by init() finish first; this second read is awaited, so
        // the phase checked next is a settled one.
        QCoro::waitFor(c->sohbetleriYukle());
        QCOMPARE((c->sohbetler.peekPhase() == LoadPhase::error), !cacheVar);
        QCOMPARE(c->sohbetListesi().size(), cacheVar ? 1 : 0);
        QCoro::waitFor(c->sohbetAc(1));
        QCOMPARE((c->mesajlar.peekPhase() == LoadPhase::error), !cacheVar);
        QCOMPARE(ids(c->mesajListesi()), cacheVar ? (QList<qint64>{1, 2}) : QList<qint64>{});
        // A failed read must also end the loading phase, whether it turned into an error or left
        // the cached rows standing.
        QVERIFY(c->mesajlar.peekPhase() != LoadPhase::loading);
        // The answer comes back: the error is gone.
        fake().on("GET", q("conversations"), R::ok(json::array{sohbet(1, "2026-12-16 10:00:00")}));
        fake().on("GET", q("messages"), R::ok(json::array{mesaj(1), mesaj(2), mesaj(3)}));
        QCoro::waitFor(c->reload());
        QCoro::waitFor(c->mesajlariTekrarDene());
        QVERIFY(c->sohbetler.peekPhase() != LoadPhase::error);
        QVERIFY(c->mesajlar.peekPhase() != LoadPhase::error);
        QCOMPARE(ids(c->mesajListesi()), (QList<qint64>{1, 2, 3}));
        c->sohbetKapat();
    }

    void acikSohbetYokkenHicbirSeyGitmez()
    {
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        yerlesik(c);
        // Forgets the conversation read that init() made, so the final check counts only what the
        // four calls below would send. yerlesik() has to come first, or that read could still go
        // out after the clearing.
        fake().clear();
        QVERIFY(!QCoro::waitFor(c->mesajGonder(MesajlasmaController::Gonderim{.icerik = QStringLiteral("x")})));
        c->typingBildir();
        QCoro::waitFor(c->mesajlariYukle());
        QCoro::waitFor(c->okunduIsaretle());
        // typingBildir() is not awaited, so a request it started would show up only after the
        // event loop has run for a moment.
        QTest::qWait(50);
        QVERIFY(fake().requests(kYol).isEmpty());
    }

    void yazmaBildirimiSaniyedeBir()
    {
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        yerlesik(c);
        // Typing notices need an open chat, as the test above shows. Setting the id directly is
        // enough here, since no messages have to be read.
        c->acikSohbetId = 1;
        const auto eski = MesajlasmaController::typingAralik;
        MesajlasmaController::typingAralik = std::chrono::milliseconds(30);
        // Five calls in a row with no event loop between them fall into one interval and must give
        // one POST, not five.
        for (int i = 0; i < 5; ++i) c->typingBildir();
        QTRY_COMPARE(yazmaSayisi(), 1);
        // The sixth call counts as a first keystroke only after the interval has run out; made
        // earlier, it would be held back like the others.
        QTRY_VERIFY(!c->typingBekliyor());
        c->typingBildir();   // the first keystroke after the pause sends at once
        QTRY_COMPARE(yazmaSayisi(), 2);
        // The interval is a static member shared by all controllers, so the shortened value would
        // otherwise carry over into later tests.
        MesajlasmaController::typingAralik = eski;
    }

    void okunduIsaretiSayilariDusurur_data()
    {
        QTest::addColumn<bool>("sunucuKabul");
        QTest::addColumn<qint64>("sohbetSayisi");
        QTest::addColumn<qint64>("toplam");
        QTest::addColumn<qint64>("rozet");
        // The lists hold 3 and 2 unread, 5 in total, and the badge starts at 7. Reading chat 1
        // takes its 3 off each: the chat goes 3 to 0, the total 5 to 2 and the badge 7 to 4.
        QTest::newRow("accepted") << true << qint64(0) << qint64(2) << qint64(4);
        // Not read on the server: nothing claims it was.
        QTest::newRow("refused") << false << qint64(3) << qint64(5) << qint64(7);
    }
    void okunduIsaretiSayilariDusurur()
    {
        QFETCH(bool, sunucuKabul);
        QFETCH(qint64, sohbetSayisi);
        QFETCH(qint64, toplam);
        QFETCH(qint64, rozet);
        // Set to 7, above the list's total of 5, to show that the badge is lowered by the chat's
        // own count and not overwritten with the new total, which would give 2.
        MesajRozetController::ensure().okunmamis.setValue(7);
        fake().on("GET", q("conversations"), R::ok(json::array{sohbet(1, "2026-12-16 10:00:00", 3), sohbet(2, "2026-12-15 10:00:00", 2)}));
        fake().on("GET", q("messages"), R::ok(json::array{mesaj(5)}));
        fake().on("POST", kYol, sunucuKabul ? R::ok() : R::fail(QStringLiteral("hata")));
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        // The chat must be loaded with its 3 unread before it is opened, as that count is what
        // marking it read subtracts.
        QTRY_COMPARE(c->toplamOkunmamis.peek(), 5);
        QCoro::waitFor(c->sohbetAc(1));
        QCOMPARE(c->sohbetListesi().first().okunmamis, sohbetSayisi);
        QCOMPARE(c->toplamOkunmamis.peek(), toplam);
        QCOMPARE(MesajRozetController::to()->sayi(), rozet);
        // Sent in both cases: a refusal changes the counts, not the request. son_mesaj_id names
        // the newest message shown, here 5, so the server knows how far the user has read.
        const auto mark = sonPost("mark_read");
        QVERIFY(mark.contains("son_mesaj_id"));
        QCOMPARE(mark.at("son_mesaj_id").as_int64(), 5);
        // The cached row follows.
        const auto cached = RpCache::getList(QStringLiteral("sohbet"), QStringLiteral("veli"), 4);
        // Summing both rows keeps the check independent of their order in the cache: 0 + 2 when
        // accepted, 3 + 2 when refused.
        QCOMPARE(MesajSohbet::fromJson(cached.at(0).as_object()).okunmamis + MesajSohbet::fromJson(cached.at(1).as_object()).okunmamis,
                 sohbetSayisi + 2);
    }

    void ilkOkumaElliSonrasiYuzVeSinir()
    {
        // Delivered out of order on purpose. The list must come out sorted, and the next read must
        // ask above the highest id, 3, not above the last row received, 2.
        fake().on("GET", q("messages"), R::ok(json::array{mesaj(3), mesaj(1), mesaj(2)}));
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        QCoro::waitFor(c->sohbetAc(1));
        auto first = fake().lastRequest(q("messages"));
        QCOMPARE(first->queryValue(QStringLiteral("limit")), QStringLiteral("50"));
        // With nothing cached there is no id to start from, so the first read asks for 50 messages
        // without since_id; later reads ask for up to 100 above a known id.
        QVERIFY(!first->hasQuery(QStringLiteral("since_id")));
        QCOMPARE(ids(c->mesajListesi()), (QList<qint64>{1, 2, 3}));
        QCoro::waitFor(c->mesajlariYukle());
        auto next = fake().lastRequest(q("messages"));
        QCOMPARE(next->queryValue(QStringLiteral("limit")), QStringLiteral("100"));
        QCOMPARE(next->queryValue(QStringLiteral("since_id")), QStringLiteral("3"));
    }

    void kendiMesajindanSonraKarsiTarafinkiAtlanmaz()
    {
        // Fetched up to 10; the other side writes 11, then ours is stored as 12.
        fake().on("GET", q("messages"), R::ok(json::array{mesaj(10)}));
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        QCoro::waitFor(c->sohbetAc(1));
        fake().on("POST", q("send_message"), R::ok(mesaj(12, "veli", 4, "benden")));
        // The action travels in the POST body, so the bare path needs this answer as well.
        fake().on("POST", kYol, R::ok(mesaj(12, "veli", 4, "benden")));
        QVERIFY(QCoro::waitFor(c->mesajGonder(MesajlasmaController::Gonderim{.icerik = QStringLiteral("benden")})));
        // Our message 12 is shown at once, although 11 has not been seen yet.
        QCOMPARE(ids(c->mesajListesi()), (QList<qint64>{10, 12}));
        fake().on("GET", q("messages"), R::ok(json::array{mesaj(11), mesaj(12, "veli", 4, "benden")}));
        QCoro::waitFor(c->mesajlariYukle());
        // The start point stays at 10, the highest id that a read has delivered. Had our own 12
        // moved it, the server would return only messages above 12 and 11 would never arrive. The
        // answer repeats 12, which is merged by id and not shown twice.
        QCOMPARE(fake().lastRequest(q("messages"))->queryValue(QStringLiteral("since_id")), QStringLiteral("10"));
        QCOMPARE(ids(c->mesajListesi()), (QList<qint64>{10, 11, 12}));
        // Once the server has delivered our own message, the next read starts above it.
        fake().on("GET", q("messages"), R::ok(json::array{}));
        QCoro::waitFor(c->mesajlariYukle());
        QCOMPARE(fake().lastRequest(q("messages"))->queryValue(QStringLiteral("since_id")), QStringLiteral("12"));
    }

    // A long cached chat (converted on a worker) opens whole and in id order; the next read
    // asks above the highest id the server delivered, not above this device's own send.
    void uzunSohbetCachetenAcilir()
    {
        json::array rows;
        // Stored newest first, so the sorted result below proves that opening puts the rows in
        // order.
        for (int i = 400; i >= 1; --i)
            rows.push_back(mesaj(i, "ogretmen", 3, "Öğle yemeğini bitirdi, uykusunu da aldı; öğleden sonra bahçede oynadılar."));
        json::object kendi = mesaj(401, "veli", 4, "benden");
        // Marks 401 as stored by this device's own send and not yet delivered by a read. That is
        // why the read below asks above 400 although 401 is the highest id in the cache.
        kendi["_gonderimle"] = true;
        rows.push_back(kendi);
        RpCache::setList(MesajlasmaController::_nsMesaj(1), QStringLiteral("veli"), 4, rows);
        fake().on("GET", q("messages"), R::ok(json::array{}));
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        QCoro::waitFor(c->sohbetAc(1));
        const QList<qint64> gelen = ids(c->mesajListesi());
        // All 401 rows appear although the server returned none, so the limits of 50 and 100 apply
        // to requests and not to what is shown from the cache.
        QCOMPARE(gelen.size(), 401);
        QVERIFY(std::is_sorted(gelen.begin(), gelen.end()));
        QCOMPARE(gelen.first(), 1);
        QCOMPARE(gelen.last(), 401);
        QCOMPARE(c->mesajListesi().first().icerik.value_or(QString()),
                 QStringLiteral("Öğle yemeğini bitirdi, uykusunu da aldı; öğleden sonra bahçede oynadılar."));
        const auto istek = fake().lastRequest(q("messages"));
        QCOMPARE(istek->queryValue(QStringLiteral("since_id")), QStringLiteral("400"));
        QCOMPARE(istek->queryValue(QStringLiteral("limit")), QStringLiteral("100"));
    }

    // A poll's answer changes only its own rows; one with nothing new leaves the shown list
    // (and its version) as it was, and the cache follows every change.
    void pollYalnizcaKendiSatirlariniDegistirir_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QList<qint64>>("beklenen");
        QTest::newRow("nothing new") << "" << QList<qint64>{1, 2, 3};
        QTest::newRow("new message") << "yeni" << QList<qint64>{1, 2, 3, 4};
        QTest::newRow("message changed") << "degisen" << QList<qint64>{1, 2, 3};
        QTest::newRow("deleted elsewhere") << "silinen" << QList<qint64>{1, 3};
    }
    void pollYalnizcaKendiSatirlariniDegistirir()
    {
        QFETCH(QString, cevap);
        QFETCH(QList<qint64>, beklenen);
        RpCache::setList(MesajlasmaController::_nsMesaj(1), QStringLiteral("veli"), 4,
                         json::array{mesaj(1), mesaj(2, "veli", 4, "benden"), mesaj(3)});
        // The read made on opening brings nothing, so the list and version taken below are exactly
        // those of the three cached rows.
        fake().on("GET", q("messages"), R::ok(json::array{}));
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        QCoro::waitFor(c->sohbetAc(1));
        // Kept as a copy, because the controller's own list is about to change and the old rows
        // are needed for comparison.
        const QList<Mesaj> once = c->mesajListesi();
        const quint64 surum = c->mesajlar.valueVersion();
        json::array satirlar;
        if (cevap == QLatin1String("yeni"))
            satirlar.push_back(mesaj(4));
        if (cevap == QLatin1String("degisen"))
            satirlar.push_back(mesaj(2, "veli", 4, "düzeltildi"));
        if (cevap == QLatin1String("silinen")) {
            json::object silinen = mesaj(2, "veli", 4, "benden");
            // A deletion made elsewhere arrives as an ordinary row with this flag set; the row
            // must leave the list, not stay as a deleted entry.
            silinen["silindi"] = 1;
            satirlar.push_back(silinen);
        }
        fake().on("GET", q("messages"), R::ok(satirlar));
        QVERIFY(QCoro::waitFor(c->mesajlariYukle()));
        const QList<Mesaj> &sonra = c->mesajListesi();
        QCOMPARE(ids(sonra), beklenen);
        // The version moves for a new, changed or deleted message and stands still when the answer
        // brings nothing, so whatever watches the list is not updated for an idle poll.
        QCOMPARE(c->mesajlar.valueVersion() == surum, cevap.isEmpty());
        // Every row the answer did not name is the one shown before.
        for (const Mesaj &m : sonra)
            for (const Mesaj &e : once)
                if (e.id == m.id && !(cevap == QLatin1String("degisen") && m.id == 2))
                    QVERIFY(e == m);
        if (cevap == QLatin1String("degisen"))
            QCOMPARE(sonra[1].icerik.value_or(QString()), QStringLiteral("düzeltildi"));
        // The cache holds the same rows: a reopened chat shows them.
        QList<qint64> cached;
        // Ids are sorted before comparing, since only the content of the cache matters here, not
        // its order. For the deletion case, 2 must be gone from it too, or it would come back on
        // the next opening.
        for (const auto &r : RpCache::getList(MesajlasmaController::_nsMesaj(1), QStringLiteral("veli"), 4))
            cached << r.as_object().at("id").to_number<qint64>();
        std::sort(cached.begin(), cached.end());
        QCOMPARE(cached, beklenen);
    }

    void gonderimBasarisizsaHicbirSeyDegismez()
    {
        fake().on("GET", q("messages"), R::ok(json::array{mesaj(1)}));
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        QCoro::waitFor(c->sohbetAc(1));
        // Registered only after the chat is open, so the failure hits the send and not the read
        // mark made while opening.
        fake().on("POST", kYol, R::fail(QStringLiteral("Sunucu hatası"), 500));
        QVERIFY(!QCoro::waitFor(c->mesajGonder(MesajlasmaController::Gonderim{.icerik = QStringLiteral("x")})));
        QCOMPARE(ids(c->mesajListesi()), (QList<qint64>{1}));
        // The busy flag must drop after a failure too, or the user could not send again; no
        // half-sent row may stay in the list either.
        QVERIFY(!c->gonderim.peekBusy());
    }

    void mesajSilme_data()
    {
        QTest::addColumn<bool>("kabul");
        QTest::newRow("deleted") << true;
        QTest::newRow("refused") << false;
    }
    void mesajSilme()
    {
        QFETCH(bool, kabul);
        fake().on("GET", q("messages"), R::ok(json::array{mesaj(1), mesaj(2, "veli", 4, "silinecek")}));
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        QCoro::waitFor(c->sohbetAc(1));
        fake().on("POST", kYol, kabul ? R::ok() : R::fail(QStringLiteral("Hayır")));
        QCOMPARE(QCoro::waitFor(c->mesajSil(2)), kabul);
        // An accepted delete keeps the row for now but flags it and drops its text; a refused one
        // leaves flag and text as they were.
        QCOMPARE(c->mesajListesi().last().silindi, kabul);
        QCOMPARE(c->mesajListesi().last().icerik.has_value(), !kabul);
        fake().on("GET", q("messages"), R::ok(json::array{}));
        QCoro::waitFor(c->mesajlariYukle());
        // The server's answer is empty, so it is the next read itself that clears out the row
        // flagged here, without the server naming it.
        QCOMPARE(ids(c->mesajListesi()), (kabul ? QList<qint64>{1} : QList<qint64>{1, 2}));
    }

    void sohbetSilmeCacheiBosaltir()
    {
        fake().on("GET", q("conversations"), R::ok(json::array{sohbet(1, "2026-12-16 10:00:00")}));
        fake().on("GET", q("messages"), R::ok(json::array{mesaj(1)}));
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        QTRY_COMPARE(c->sohbetListesi().size(), 1);
        QCoro::waitFor(c->sohbetAc(1));
        c->sohbetKapat();
        QVERIFY(QCoro::waitFor(c->sohbetSil(1)));
        QVERIFY(c->sohbetListesi().isEmpty());
        // The stored messages must go along with the chat, or opening it again would show them
        // from the cache.
        QVERIFY(RpCache::getList(MesajlasmaController::_nsMesaj(1), QStringLiteral("veli"), 4).empty());
        QCoro::waitFor(c->sohbetAc(1));
        // The limit of 50 marks a first read. Leftover messages or a remembered start id would
        // have led to an incremental read with 100.
        QCOMPARE(fake().lastRequest(q("messages"))->queryValue(QStringLiteral("limit")), QStringLiteral("50"));
    }

    void mesajAramaEnAzIkiHarf_data()
    {
        QTest::addColumn<QString>("sorgu");
        QTest::addColumn<bool>("gider");
        QTest::newRow("one letter between spaces") << "  a  " << false;
        QTest::newRow("two letters") << "ab" << true;
    }
    void mesajAramaEnAzIkiHarf()
    {
        QFETCH(QString, sorgu);
        QFETCH(bool, gider);
        auto c = yeni();
        // An old result is planted so that the short query proves two things: no request is sent
        // and the earlier results are cleared. "  a  " is five characters long but only one after
        // trimming.
        c->mesajAramaSonuclari.setValue({MesajAramaSonucu{.icerik = QStringLiteral("eski")}});
        fake().on("GET", q("search_messages"), R::ok(json::array{json::object{{"gonderen_ad", "Elif"}, {"icerik", "ab"}}}));
        QCoro::waitFor(c->mesajAra(sorgu, 1));
        QCOMPARE(fake().requests(q("search_messages")).size(), gider ? 1 : 0);
        QCOMPARE(c->mesajAramaSonuclari.valueOr().value_or(QList<MesajAramaSonucu>{}).size(), gider ? 1 : 0);
        if (gider) QCOMPARE(fake().lastRequest(q("search_messages"))->queryValue(QStringLiteral("q")), QStringLiteral("ab"));
    }

    void reddedilenSohbetBaslatma()
    {
        fake().on("GET", q("conversations"), R::ok(json::array{sohbet(1, "2026-12-16 10:00:00")}));
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        QTRY_COMPARE(c->sohbetListesi().size(), 1);
        fake().on("POST", kYol, R::fail(QStringLiteral("Yetki yok")));
        // A refusal must leave no trace: no chat is opened and no row is added to the list.
        QVERIFY(!QCoro::waitFor(c->sohbetBaslatVeAc(9, QStringLiteral("kres"))));
        QCOMPARE(c->acikSohbetId.peek(), 0);
        QCOMPARE(c->sohbetListesi().size(), 1);
    }

    void eskiKisiAramasiYenisininYerineGecmez()
    {
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        json::object eski{{"rol", "ogretmen"}, {"id", 3}, {"ad_soyad", "Eski"}};
        json::object yeniK{{"rol", "ogretmen"}, {"id", 6}, {"ad_soyad", "Yeni"}};
        fake().on("GET", q("search_users") + QStringLiteral("&q=el"), R::ok(json::array{eski}).delayed(300));
        fake().on("GET", q("search_users") + QStringLiteral("&q=elif"), R::ok(json::array{yeniK}));
        // Started but not awaited, so the slow search for "el" is still under way when "elif" is
        // asked and answered.
        c->spawn(c->kisiAra(QStringLiteral("el")));
        QCoro::waitFor(c->kisiAra(QStringLiteral("elif")));
        QCOMPARE(c->kisiSonuclari.value().first().ad_soyad, QStringLiteral("Yeni"));
        // Longer than the 300 ms delay, so the late answer has certainly arrived and been dropped.
        // Dropping it must not leave the phase at loading either.
        QTest::qWait(400);
        QCOMPARE(c->kisiSonuclari.value().first().ad_soyad, QStringLiteral("Yeni"));
        QVERIFY(c->kisiSonuclari.peekPhase() != LoadPhase::loading);
    }

    void basarisizKisiAramasiHatadir()
    {
        auto c = yeni();
        fake().on("GET", q("search_users"), R::fail(QStringLiteral("Sunucu"), 500));
        // An empty query still goes to the server, unlike in mesajAra(), so its failure shows as
        // an error; the next good answer clears it, even an empty one.
        QCoro::waitFor(c->kisiAra(QString()));
        QVERIFY((c->kisiSonuclari.peekPhase() == LoadPhase::error));
        fake().on("GET", q("search_users"), R::ok(json::array{}));
        QCoro::waitFor(c->kisiAra(QString()));
        QVERIFY(c->kisiSonuclari.peekPhase() != LoadPhase::error);
    }

    void kapanisYalnizcaKendiSohbetini()
    {
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        QCoro::waitFor(c->sohbetAc(1));
        QCoro::waitFor(c->sohbetAc(2));
        // A close that names a chat acts only if that chat is the open one. Here the close for
        // chat 1 comes after chat 2 was opened, and must stop neither it nor its two polls.
        c->sohbetKapat(1);
        QCOMPARE(c->acikSohbetId.peek(), 2);
        QVERIFY(c->detayPollCalisiyor());
        QVERIFY(c->typingPollCalisiyor());
        c->sohbetKapat(2);
        QCOMPARE(c->acikSohbetId.peek(), 0);
        QVERIFY(!c->detayPollCalisiyor());
    }

    void baskaSohbetinCevabiListeyeGirmez()
    {
        fake().on("GET", q("messages") + QStringLiteral("&sohbet_id=1"), R::ok(json::array{mesaj(1)}).delayed(200));
        fake().on("GET", q("messages") + QStringLiteral("&sohbet_id=2"), R::ok(json::array{}));
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        // Chat 1 is opened without waiting, so its answer, 200 ms late, comes in after chat 2 has
        // become the open one.
        c->spawn(c->sohbetAc(1));
        QCoro::waitFor(c->sohbetAc(2));
        QTest::qWait(300);
        QCOMPARE(c->acikSohbetId.peek(), 2);
        QVERIFY(c->mesajListesi().isEmpty());
        // The answer still went into its own chat's cache.
        QCOMPARE(RpCache::getList(MesajlasmaController::_nsMesaj(1), QStringLiteral("veli"), 4).size(), std::size_t(1));
    }

    // The same chat closed and opened again while its first read is under way: that late
    // answer belongs to the earlier opening, so the failed read of this one stays an error and
    // nothing is marked read.
    void oncekiAcilisinCevabiYenisineKarismaz()
    {
        // The first read gets a slow success and every later one a failure, so the two openings of
        // the same chat can be told apart by their outcome.
        fake().on("GET", q("messages"), R::ok(json::array{mesaj(1)}).delayed(200)).times(1)
            .then(R::fail(QStringLiteral("Sunucu"), 500));
        auto c = yeni();
        c->init(4, 1, QStringLiteral("veli"));
        c->spawn(c->sohbetAc(1));
        // The first request must be out before the chat is closed; otherwise the second opening
        // could take the slow success meant for the first.
        QTRY_COMPARE(fake().requests(q("messages")).size(), 1);
        c->sohbetKapat(1);
        // The id is the same as before, so comparing chat ids is not enough to recognise the late
        // answer; each opening has to be told from the last.
        QCoro::waitFor(c->sohbetAc(1));
        QVERIFY((c->mesajlar.peekPhase() == LoadPhase::error));
        QTest::qWait(300);
        QVERIFY((c->mesajlar.peekPhase() == LoadPhase::error));
        QVERIFY(c->mesajlar.peekPhase() != LoadPhase::loading);
        QVERIFY(c->mesajListesi().isEmpty());
        QVERIFY(sonPost("mark_read").empty());
        c->sohbetKapat(1);
    }
};

// Supplies main() with an application object, which the event loop and timers need. The moc
// include below it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_MesajlasmaController)
#include "tst_mesajlasma_controller.moc"
