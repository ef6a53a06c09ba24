// The driver's today page against the fake backend, driven as the driver does: the route and
// direction a mark belongs to, the offline queue and its retry, the bulk action, the
// hand-over photo, and the trip record that a start opens and an end (or logout) closes.
#include "support/page_fixture.h"

#include "app/core/network/connectivity_controller.h"
#include "app/core/network/sync_queue_controller.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/modules/sofor/controllers/sofor_surus_controller.h"
#include "app/modules/sofor/views/sofor_oturum.h"
#include "app/modules/sofor/views/sofor_surus_view.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/sofor/sofor_routes.h"
#include "app/services/cache_service.h"
#include "app/services/network/http_exchange.h"
#include "platform/location/konum_servisi.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/di.h"
#include "platform/system/ekran_uyanik.h"

#include <QPointer>
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QTemporaryFile>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
namespace json = boost::json;

namespace {

json::object guzergah(int id, const char *ad, int arac)
{
    return json::object{{"id", id}, {"ad", ad}, {"bolge", "Kadıköy"}, {"arac_id", arac}, {"aktif", 1}, {"cocuk_sayisi", 2}};
}

json::object guzergahlar(std::initializer_list<json::object> list)
{
    json::array a;
    for (const auto &o : list) a.push_back(o);
    return json::object{{"guzergahlar", a}};
}

json::object cocuk(int id, const char *ad, const char *soyad, bool izinli = false)
{
    return json::object{{"id", id},           {"cocuk_id", id},    {"cocuk_ad", ad},
                        {"cocuk_soyad", soyad}, {"aktif", 1},        {"bugun_izinli", izinli ? 1 : 0},
                        {"veli_tel", "5550000003"}, {"binme_noktasi", "Moda Caddesi"}};
}

json::object cocuklar(std::initializer_list<json::object> list)
{
    json::array a;
    for (const auto &o : list) a.push_back(o);
    return json::object{{"cocuklar", a}};
}

json::object kayitlar(std::initializer_list<json::object> list)
{
    json::array a;
    for (const auto &o : list) a.push_back(o);
    return json::object{{"kayitlar", a}};
}

json::object log(int id, int cocukId, const char *yon, const char *durum)
{
    return json::object{{"id", id}, {"guzergah_id", 1}, {"cocuk_id", cocukId}, {"yon", yon}, {"durum", durum}};
}

json::object seferler(std::initializer_list<json::object> list)
{
    json::array a;
    for (const auto &o : list) a.push_back(o);
    return json::object{{"seferler", a}};
}

json::object sefer(int id, const char *durum)
{
    return json::object{{"id", id}, {"guzergah_id", 1}, {"yon", "sabah"}, {"durum", durum}, {"baslangic_at", "2026-01-05 08:00:00"}};
}

QString govde(const FakeBackend::Request &r, const char *key)
{
    const json::object o = r.jsonObject();
    const auto *v = o.if_contains(key);
    if (!v) return QStringLiteral("<yok>");
    if (v->is_string()) return QString::fromStdString(std::string(v->as_string()));
    return QString::fromStdString(json::serialize(*v));
}

// The marks sent for one child, in the order they reached the backend.
QStringList gidenIsaretler(const QString &cocukId)
{
    QStringList out;
    for (const auto &r : requests(QStringLiteral("servis/log_kaydet.php")))
        if (govde(r, "cocuk_id") == cocukId) out << govde(r, "durum");
    return out;
}

ToastWidget *toastOf(const QString &needle)
{
    for (ToastWidget *t : ToastWidget::shown())
        if (t->message().contains(needle)) return t;
    return nullptr;
}

} // namespace

class tst_SoforSurus : public QObject {
    Q_OBJECT

    std::unique_ptr<RootWindow> m_shell;
    FakeKonumServisi *m_konum = nullptr;
    QDateTime m_simdi;
    FakeBackend &fake() { return FakeBackend::shared(); }
    SoforSurusController &c() { return Di::find<SoforSurusController>(); }
    const std::chrono::milliseconds m_ilkKonumSuresi = SoforSurusController::ilkKonumSuresi;
    QWidget *window() { return m_shell->window.get(); }
    QWidget *kart(const QString &ad) { return byName(window(), ad); }

    void scriptBase(bool ikiGuzergah = false)
    {
        fake().setWarnUnscripted(false);
        if (ikiGuzergah)
            fake().on("GET", "servis/guzergah_list.php",
                      FakeBackend::Reply::ok(guzergahlar({guzergah(1, "Kadıköy - Moda", 1), guzergah(2, "Moda - Fenerbahçe", 2)})));
        else
            fake().on("GET", "servis/guzergah_list.php", FakeBackend::Reply::ok(guzergahlar({guzergah(1, "Kadıköy - Moda", 1)})));
        fake().on("GET", "servis/cocuk_list.php?guzergah_id=1",
                  FakeBackend::Reply::ok(cocuklar({cocuk(11, "Ada", "Demir"), cocuk(12, "Kerem", "Demir"), cocuk(13, "Ela", "Şahin", true)})));
        fake().on("GET", "servis/log_list.php", FakeBackend::Reply::ok(kayitlar({})));
        fake().on("POST", "servis/log_kaydet.php", FakeBackend::Reply::ok(json::object{{"id", 501}}));
        fake().on("POST", "servis/canli_konum_set.php", FakeBackend::Reply::ok());
        fake().on("POST", "servis/sefer_baslat.php", FakeBackend::Reply::ok(json::object{{"id", 77}}));
        fake().on("POST", "servis/sefer_bitir.php", FakeBackend::Reply::ok());
    }

    void open()
    {
        QVERIFY(m_shell->openAs(QStringLiteral("sofor"), AppRoutes::soforHome));
        QTRY_VERIFY(Di::isRegistered<SoforSurusController>() && c().cocuklar.hasValue());
        QTRY_VERIFY(kart(QStringLiteral("Ada Demir")));
    }

    // The connectivity layer reports the link gone and back.
    static void linkDropsAndReturns()
    {
        ConnectivityController::instance().state = AppConnectivity::offline;
        ConnectivityController::instance().state = AppConnectivity::online;
    }

    void clickIn(QWidget *root, const QString &name) { QVERIFY2(click(root, name), qPrintable(name)); }

    // The page opened at 08:00 (tests move `m_simdi`) with a trip whose first position went.
    void onATrip()
    {
        scriptBase();
        m_simdi = QDateTime(QDate::currentDate(), QTime(8, 0));
        SoforSurusController::_saatForTests = [this] { return m_simdi; };
        open();
        tripStarted();
        QTRY_COMPARE(requests(QStringLiteral("servis/canli_konum_set.php")).size(), 1);
    }

    // The source's first position comes as the stream starts; the trip waits for it.
    void tripStarted(const KonumOrnegi &ilk = {.lat = 40.98, .lng = 29.02})
    {
        m_konum->hemen = ilk;
        clickIn(window(), QStringLiteral("Seferi Başlat"));
        // The start waits for the first position and then the backend's answer: room for a
        // loaded machine, where the two took longer than the default wait.
        QTRY_VERIFY_WITH_TIMEOUT(c().seferAktif.peek(), 20000);
        m_konum->hemen.reset();
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init()
    {
        reset();
        auto konum = std::make_unique<FakeKonumServisi>();
        m_konum = konum.get();
        KonumServisi::setInstance(std::move(konum));
        ConnectivityController::instance().state = AppConnectivity::online;
        m_shell = std::make_unique<Shell>(QSize(1280, 900));
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
    }
    void cleanup()
    {
        SoforSurusController::_saatForTests = {};
        SoforSurusController::ilkKonumSuresi = m_ilkKonumSuresi;
        m_shell.reset();
        ConnectivityController::instance().state = AppConnectivity::online;
        SyncQueueController::instance().queue.clear();
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
    }

    // A mark is the driver's click: shown at once, sent with the route, the direction and no
    // position before one is known; the excused child has no buttons and is not pending.
    void marksAChild()
    {
        scriptBase();
        open();
        QCOMPARE(c().bekleyenSayisi(), 2);
        QCOMPARE(c().izinliSayisi(), 1);
        QVERIFY(!byName(kart(QStringLiteral("Ela Şahin")), QStringLiteral("Bindi")));
        fake().on("POST", "servis/log_kaydet.php", FakeBackend::Reply::ok(json::object{{"id", 501}}).delayed(300));
        clickIn(kart(QStringLiteral("Ada Demir")), QStringLiteral("Bindi"));
        clickIn(kart(QStringLiteral("Ada Demir")), QStringLiteral("Bindi"));   // a double click marks once
        QTRY_VERIFY(toastShows(QStringLiteral("Ada Demir: servise bindi")));
        QCOMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 1);
        const auto r = requests(QStringLiteral("servis/log_kaydet.php")).last();
        QCOMPARE(govde(r, "guzergah_id"), QStringLiteral("1"));
        QCOMPARE(govde(r, "cocuk_id"), QStringLiteral("11"));
        QCOMPARE(govde(r, "durum"), QStringLiteral("alindi"));
        QCOMPARE(govde(r, "konum_lat"), QStringLiteral("<yok>"));
        QTRY_VERIFY(byName(window(), QStringLiteral("1 bindi")));
        QCOMPARE(c().bekleyenSayisi(), 1);
    }

    // From the keyboard: Space on a choice marks the child and leaves the focus on that choice,
    // which then reads as chosen; the next choice takes over in place.
    void aMarkKeepsTheFocusOnItsChoice()
    {
        scriptBase();
        open();
        fake().on("POST", "servis/log_kaydet.php", FakeBackend::Reply::ok(json::object{{"id", 501}}));
        QPointer<QAbstractButton> bindi = qobject_cast<QAbstractButton *>(byName(kart(QStringLiteral("Ada Demir")), QStringLiteral("Bindi")));
        QVERIFY(bindi);
        window()->activateWindow();
        bindi->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), bindi.data());
        QTest::keyClick(bindi, Qt::Key_Space);
        QTRY_COMPARE(c().isaretler.peek().value(11), QStringLiteral("alindi"));
        QTRY_COMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 1);
        QVERIFY2(bindi, "the choice was made anew");
        QCOMPARE(QApplication::focusWidget(), bindi.data());
        QVERIFY(bindi->isChecked());
        auto *gelmedi = qobject_cast<QAbstractButton *>(byName(kart(QStringLiteral("Ada Demir")), QStringLiteral("Gelmedi")));
        QVERIFY(gelmedi);
        QTest::mouseClick(gelmedi, Qt::LeftButton);
        QTRY_COMPARE(c().isaretler.peek().value(11), QStringLiteral("gelmedi"));
        QTRY_VERIFY(!bindi->isChecked());
        QVERIFY(gelmedi->isChecked());
    }

    // Choosing another route empties the list at once; a failed children load is an error, not
    // the old route's children, and the old route's late log lands nowhere.
    void anotherRouteNeverShowsTheOldChildren()
    {
        scriptBase(true);
        // The first route's log answers only once the second route's children have failed.
        FakeBackend::Gate ikinciDustu;
        fake().on("GET", "servis/log_list.php",
                  FakeBackend::Reply::ok(kayitlar({log(1, 11, "sabah", "alindi"), log(2, 11, "aksam", "alindi")})).heldBy(ikinciDustu));
        fake().on("GET", "servis/cocuk_list.php?guzergah_id=2", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        open();
        auto *combo = byName<QComboBox>(window(), QStringLiteral("Güzergah"));
        QVERIFY(combo);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QTRY_COMPARE(c().seciliGuzergah.peek()->id(), qint64(2));
        QTRY_VERIFY(showsText(window(), QStringLiteral("Öğrenciler yüklenemedi")));
        QVERIFY(!kart(QStringLiteral("Ada Demir")));
        QTRY_VERIFY(toastShows(QStringLiteral("Sunucu hatası")));
        ikinciDustu.open();
        QTRY_COMPARE(HttpExchange::pending(), 0);   // the first route's late log has been handled
        m_shell->settle();
        QVERIFY(c().isaretler.peek().isEmpty());
        QCOMPARE(c().bekleyenSayisi(), 0);
    }

    // A failed children read leaves today's log unread: its region shows that failure (never a
    // skeleton with nothing on its way), and F5 or the log's own "Tekrar dene" reads both again.
    void aFailedChildrenReadRecovers_data()
    {
        QTest::addColumn<QString>("ariza");
        QTest::addColumn<bool>("f5");
        QTest::newRow("refused, then F5") << QStringLiteral("500") << true;
        QTest::newRow("cut short, then F5") << QStringLiteral("cut") << true;
        QTest::newRow("not JSON, then the log's retry") << QStringLiteral("json") << false;
    }
    void aFailedChildrenReadRecovers()
    {
        QFETCH(QString, ariza);
        QFETCH(bool, f5);
        scriptBase();
        const json::object liste = cocuklar({cocuk(11, "Ada", "Demir"), cocuk(12, "Kerem", "Demir")});
        bool bozuk = true;
        fake().on("GET", "servis/cocuk_list.php?guzergah_id=1", [&](const FakeBackend::Request &) {
            if (!bozuk) return FakeBackend::Reply::ok(liste);
            if (ariza == QLatin1String("500")) return FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500);
            if (ariza == QLatin1String("cut")) return FakeBackend::Reply::ok(liste).cutShort(30);
            return FakeBackend::Reply::json(200, QByteArray("{\"success\":true,\"data\":{\"cocuk"));
        });
        QVERIFY(m_shell->openAs(QStringLiteral("sofor"), AppRoutes::soforHome));
        // The section is built anew with the route list: looked up each time.
        const auto bolum = [this] { return window()->findChild<QWidget *>(QStringLiteral("ogrenciBolumu")); };
        // Its regions, today's log first, then the children.
        const auto bolgeler = [bolum] {
            return bolum() ? bolum()->findChildren<QWidget *>(QStringLiteral("loadRegion"), Qt::FindDirectChildrenOnly)
                           : QList<QWidget *>{};
        };
        const auto evreler = [bolgeler] {
            QStringList out;
            for (QWidget *region : bolgeler())
                for (QObject *child : region->children())
                    if (child->property("loadPhase").isValid() && static_cast<QWidget *>(child)->isVisibleTo(region))
                        out << child->property("loadPhase").toString();
            return out;
        };
        QTRY_COMPARE(evreler(), QStringList({QStringLiteral("loadError"), QStringLiteral("loadError")}));
        QVERIFY(showsText(bolum(), QStringLiteral("Öğrenciler yüklenemedi")));
        QVERIFY(showsText(bolum(), QStringLiteral("Bugünkü yoklama kayıtları yüklenemedi")));
        QVERIFY(!kart(QStringLiteral("Ada Demir")));
        QVERIFY(requests(QStringLiteral("servis/log_list.php")).isEmpty());

        bozuk = false;
        if (f5)
            QTest::keyClick(bolum(), Qt::Key_F5);
        else
            clickIn(bolgeler().value(0), QStringLiteral("Tekrar dene"));
        QTRY_VERIFY(kart(QStringLiteral("Ada Demir")));
        QTRY_COMPARE(evreler(), QStringList({QStringLiteral("loadContent"), QStringLiteral("loadContent")}));
        QTRY_COMPARE(requests(QStringLiteral("servis/log_list.php")).size(), 1);
        QVERIFY(!showsText(bolum(), QStringLiteral("yüklenemedi")));
        QCOMPARE(c().bekleyenSayisi(), 2);
    }

    // Today's log sets the marks of the current direction only; changing the direction shows
    // that direction's marks, not the other's.
    void theDirectionsMarksOnly()
    {
        scriptBase();
        fake().on("GET", "servis/log_list.php",
                  FakeBackend::Reply::ok(kayitlar({log(1, 11, "sabah", "alindi"), log(2, 12, "aksam", "gelmedi")})));
        SoforSurusController::_saatForTests = [] { return QDateTime(QDate::currentDate(), QTime(8, 0)); };
        open();
        QTRY_COMPARE(c().isaretler.peek().value(11), QStringLiteral("alindi"));
        QVERIFY(!c().isaretler.peek().contains(12));
        clickIn(window(), QStringLiteral("Akşam"));
        QTRY_COMPARE(c().isaretler.peek().value(12), QStringLiteral("gelmedi"));
        QVERIFY(!c().isaretler.peek().contains(11));
        QCOMPARE(c().bekleyenSayisi(), 1);
    }

    // A mark queued offline in the morning is sent as a morning mark after the driver turned to
    // the evening run, and the morning mark is not shown as an evening one.
    void aQueuedMarkKeepsItsDirection()
    {
        scriptBase();
        SoforSurusController::_saatForTests = [] { return QDateTime(QDate::currentDate(), QTime(8, 0)); };
        open();
        ConnectivityController::instance().state = AppConnectivity::offline;
        clickIn(kart(QStringLiteral("Ada Demir")), QStringLiteral("Bindi"));
        QTRY_VERIFY(toastShows(QStringLiteral("Ada Demir: servise bindi (çevrimdışı — kuyrukta)")));
        QCOMPARE(SyncQueueController::instance().queue.peek().size(), 1);
        QCOMPARE(SyncQueueController::instance().queue.peek().first().id, QStringLiteral("yoklama-11-sabah"));
        clickIn(window(), QStringLiteral("Akşam"));
        QTRY_COMPARE(c().yon.peek(), QStringLiteral("aksam"));
        QTRY_VERIFY(!c().isaretler.peek().contains(11));
        ConnectivityController::instance().state = AppConnectivity::online;
        QTRY_COMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 1);
        QCOMPARE(govde(requests(QStringLiteral("servis/log_kaydet.php")).last(), "yon"), QStringLiteral("sabah"));
        QTRY_VERIFY(SyncQueueController::instance().queue.peek().isEmpty());
        QVERIFY(!c().isaretler.peek().contains(11));
    }

    // Offline, a turn to the evening and back keeps the morning's unsent mark on screen though
    // the log cannot be read, and the bulk action leaves that child alone.
    void aFlipOfTheDirectionKeepsAnUnsentMark()
    {
        scriptBase();
        SoforSurusController::_saatForTests = [] { return QDateTime(QDate::currentDate(), QTime(8, 0)); };
        open();
        ConnectivityController::instance().state = AppConnectivity::offline;
        fake().on("GET", "servis/log_list.php", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 503));
        clickIn(kart(QStringLiteral("Ada Demir")), QStringLiteral("Bindi"));
        clickIn(window(), QStringLiteral("Akşam"));
        QTRY_COMPARE(c().yon.peek(), QStringLiteral("aksam"));
        QVERIFY(!c().isaretler.peek().contains(11));
        clickIn(window(), QStringLiteral("Sabah"));
        QTRY_COMPARE(c().yon.peek(), QStringLiteral("sabah"));
        QTRY_VERIFY(!c().bugunIsaretleri.isLoading());
        QCOMPARE(c().isaretler.peek().value(11), QStringLiteral("alindi"));
        clickIn(window(), QStringLiteral("Bekleyenleri toplu işaretle"));
        QTRY_VERIFY(byName(window(), QStringLiteral("Kalanları \"Gelmedi\" yap")));
        clickIn(window(), QStringLiteral("Kalanları \"Gelmedi\" yap"));
        QTRY_VERIFY(toastShows(QStringLiteral("1 öğrenci \"gelmedi\" işaretlendi")));
        ConnectivityController::instance().state = AppConnectivity::online;
        auto &kuyruk = SyncQueueController::instance();
        QTRY_VERIFY(kuyruk.queue.peek().isEmpty() && !kuyruk.busy.peek());
        QStringList gidenler;
        for (const auto &r : requests(QStringLiteral("servis/log_kaydet.php")))
            gidenler << govde(r, "cocuk_id") + QLatin1Char(':') + govde(r, "durum");
        QCOMPARE(gidenler, (QStringList{"11:alindi", "12:gelmedi"}));
    }

    // Marking a child twice offline leaves one queued send, carrying the later mark.
    void theLaterOfflineMarkWins()
    {
        scriptBase();
        open();
        ConnectivityController::instance().state = AppConnectivity::offline;
        clickIn(kart(QStringLiteral("Ada Demir")), QStringLiteral("Bindi"));
        clickIn(kart(QStringLiteral("Ada Demir")), QStringLiteral("Gelmedi"));
        QTRY_COMPARE(c().isaretler.peek().value(11), QStringLiteral("gelmedi"));
        QCOMPARE(SyncQueueController::instance().queue.peek().size(), 1);
        ConnectivityController::instance().state = AppConnectivity::online;
        QTRY_COMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 1);
        QCOMPARE(govde(requests(QStringLiteral("servis/log_kaydet.php")).last(), "durum"), QStringLiteral("gelmedi"));
    }

    // A position that comes while the trip's final position is on its way is not sent after it.
    void nothingFollowsTheFinalPosition()
    {
        onATrip();
        FakeBackend::Gate konumGeldi;
        fake().on("POST", "servis/canli_konum_set.php", FakeBackend::Reply::ok().heldBy(konumGeldi));
        spawnDetached(c().seferBitir(), QStringLiteral("test"));
        QTRY_COMPARE(requests(QStringLiteral("servis/canli_konum_set.php")).size(), 2);
        m_simdi = m_simdi.addSecs(7);
        m_konum->gonder({.lat = 40.985, .lng = 29.025});
        konumGeldi.open();
        QTRY_VERIFY(!c().seferAktif.peek());
        QTRY_VERIFY(toastShows(QStringLiteral("Sefer tamamlandı")));
        QStringList durumlar;
        for (const auto &r : requests(QStringLiteral("servis/canli_konum_set.php"))) durumlar << govde(r, "durum");
        QCOMPARE(durumlar, (QStringList{"hareket_halinde", "tamamlandi"}));
    }

    // Coming back to the program during a trip reminds the driver to keep it open.
    void backToTheForegroundDuringATrip()
    {
        scriptBase();
        open();
        c().didChangeAppLifecycleState(AppLifecycleState::resumed);
        QVERIFY(!toastShows(QStringLiteral("Sefer sürüyor.")));
        tripStarted();
        c().didChangeAppLifecycleState(AppLifecycleState::resumed);
        QTRY_VERIFY(toastShows(QStringLiteral("Sefer sürüyor. Konum paylaşımının kesilmemesi için uygulamayı açık tutun.")));
    }

    // A mark that could not be sent stays the driver's mark and waits in the queue, not tried
    // again at once nor taken back (which lost the child's earlier stored mark too); it goes
    // when the backend answers another request or the link comes back.
    void aMarkThatCannotBeSentIsKept_data()
    {
        QTest::addColumn<QString>("donus");
        QTest::newRow("another request answers") << QStringLiteral("istek");
        QTest::newRow("the link comes back") << QStringLiteral("baglanti");
    }
    void aMarkThatCannotBeSentIsKept()
    {
        QFETCH(QString, donus);
        scriptBase();
        fake().on("GET", "servis/log_list.php", FakeBackend::Reply::ok(kayitlar({log(1, 12, "sabah", "alindi")})));
        SoforSurusController::_saatForTests = [] { return QDateTime(QDate::currentDate(), QTime(8, 0)); };
        open();
        QTRY_COMPARE(c().isaretler.peek().value(12), QStringLiteral("alindi"));
        fake().on("POST", "servis/log_kaydet.php", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 503));
        clickIn(kart(QStringLiteral("Kerem Demir")), QStringLiteral("Gelmedi"));
        QTRY_VERIFY(toastShows(QStringLiteral("Kerem Demir: gönderilemedi, bağlanınca tekrar denenecek")));
        auto &kuyruk = SyncQueueController::instance();
        QTRY_VERIFY(kuyruk.queue.peek().size() == 1 && !kuyruk.busy.peek());
        QCOMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 1);
        QCOMPARE(c().isaretler.peek().value(12), QStringLiteral("gelmedi"));
        QVERIFY(!toastOf(QStringLiteral("senkronize edilemedi")));

        fake().on("POST", "servis/log_kaydet.php", FakeBackend::Reply::ok(json::object{{"id", 502}}));
        if (donus == QLatin1String("istek")) {
            clickIn(kart(QStringLiteral("Ada Demir")), QStringLiteral("Bindi"));
        } else {
            linkDropsAndReturns();
        }
        QTRY_VERIFY(kuyruk.queue.peek().isEmpty() && !kuyruk.busy.peek());
        const QStringList kerem = gidenIsaretler(QStringLiteral("12"));
        QCOMPARE(kerem, (QStringList{"gelmedi", "gelmedi"}));
        QCOMPARE(c().isaretler.peek().value(12), QStringLiteral("gelmedi"));
    }

    // A mark whose answer was lost may be stored: before the queue sends it again it reads the
    // route's log, and a mark the backend already holds is not stored a second time.
    void aMarkWhoseAnswerWasLostIsReadBack_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored before the connection closed") << true;
        QTest::newRow("not stored") << false;
    }
    void aMarkWhoseAnswerWasLostIsReadBack()
    {
        QFETCH(bool, stored);
        scriptBase();
        SoforSurusController::_saatForTests = [] { return QDateTime(QDate::currentDate(), QTime(8, 0)); };
        open();
        fake().drop("POST", "servis/log_kaydet.php").times(1);
        clickIn(kart(QStringLiteral("Kerem Demir")), QStringLiteral("Gelmedi"));
        auto &kuyruk = SyncQueueController::instance();
        QTRY_VERIFY(kuyruk.queue.peek().size() == 1 && !kuyruk.busy.peek());
        QCOMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 1);
        // What the backend holds when the link is back.
        fake().on("GET", "servis/log_list.php",
                  FakeBackend::Reply::ok(stored ? kayitlar({log(7, 12, "sabah", "gelmedi")}) : kayitlar({})));
        linkDropsAndReturns();
        QTRY_VERIFY(kuyruk.queue.peek().isEmpty() && !kuyruk.busy.peek());
        QCOMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), stored ? 1 : 2);
        QCOMPARE(c().isaretler.peek().value(12), QStringLiteral("gelmedi"));
    }

    // A trip write whose answer never came may be stored: the page says it checks, reads the
    // record back and shows a stored one as done; one not stored is offered again (the start)
    // or kept in the queue and read back again before it is resent (the end).
    void aTripWriteWhoseAnswerWasLostIsReadBack_data()
    {
        QTest::addColumn<QString>("yazma");
        QTest::addColumn<bool>("stored");
        QTest::newRow("start, stored before the connection closed") << QStringLiteral("baslat") << true;
        QTest::newRow("start, not stored") << QStringLiteral("baslat") << false;
        QTest::newRow("end, stored before the connection closed") << QStringLiteral("bitir") << true;
        QTest::newRow("end, not stored") << QStringLiteral("bitir") << false;
    }
    void aTripWriteWhoseAnswerWasLostIsReadBack()
    {
        QFETCH(QString, yazma);
        QFETCH(bool, stored);
        scriptBase();
        SoforSurusController::_saatForTests = [] { return QDateTime(QDate::currentDate(), QTime(8, 0)); };
        open();
        auto &kuyruk = SyncQueueController::instance();
        if (yazma == QLatin1String("baslat")) {
            fake().drop("POST", "servis/sefer_baslat.php").times(1);
            fake().on("GET", "servis/sefer_list.php",
                      FakeBackend::Reply::ok(stored ? seferler({sefer(78, "devam")}) : seferler({sefer(70, "tamamlandi")})));
            m_konum->hemen = KonumOrnegi{.lat = 40.98, .lng = 29.02};
            clickIn(window(), QStringLiteral("Seferi Başlat"));
            QTRY_VERIFY(toastShows(QStringLiteral("İşlem durumu doğrulanıyor…")));
            if (stored) {
                QTRY_VERIFY(c().seferAktif.peek());
                QCOMPARE(c().seferId.peek(), std::optional<qint64>(78));
                QCOMPARE(requests(QStringLiteral("servis/sefer_baslat.php")).size(), 1);
                return;
            }
            QTRY_VERIFY(toastShows(QStringLiteral("Sefer başlatılamadı")));
            QVERIFY(!c().seferAktif.peek());
            QTRY_VERIFY(!c().baslatma.peekBusy());
            tripStarted();
            QCOMPARE(c().seferId.peek(), std::optional<qint64>(77));
            QCOMPARE(requests(QStringLiteral("servis/sefer_baslat.php")).size(), 2);
            return;
        }
        tripStarted();
        QTRY_COMPARE(requests(QStringLiteral("servis/canli_konum_set.php")).size(), 1);
        fake().drop("POST", "servis/sefer_bitir.php").times(1);
        fake().on("GET", "servis/sefer_list.php",
                  FakeBackend::Reply::ok(seferler({sefer(77, stored ? "tamamlandi" : "devam")})));
        spawnDetached(c().seferBitir(), QStringLiteral("test"));
        QTRY_VERIFY(toastShows(QStringLiteral("İşlem durumu doğrulanıyor…")));
        QTRY_VERIFY(!c().seferAktif.peek());
        if (stored) {
            QTRY_VERIFY(toastShows(QStringLiteral("Sefer tamamlandı")));
            QVERIFY(kuyruk.queue.peek().isEmpty());
            QVERIFY(!c().kapanisBekliyor.peek());
            QCOMPARE(requests(QStringLiteral("servis/sefer_bitir.php")).size(), 1);
            return;
        }
        QTRY_VERIFY(showsText(window(), QStringLiteral("Sefer kapanışı bekliyor")));
        QCOMPARE(kuyruk.queue.peek().size(), 1);
        const int okunan = int(requests(QStringLiteral("servis/sefer_list.php")).size());
        linkDropsAndReturns();
        QTRY_VERIFY(kuyruk.queue.peek().isEmpty() && !kuyruk.busy.peek());
        QVERIFY(requests(QStringLiteral("servis/sefer_list.php")).size() > okunan);   // read back again first
        QCOMPARE(requests(QStringLiteral("servis/sefer_bitir.php")).size(), 2);
        QTRY_VERIFY(!showsText(window(), QStringLiteral("Sefer kapanışı bekliyor")));
        QVERIFY(toastShows(QStringLiteral("Sefer tamamlandı")));
    }

    // Ended offline, the trip ends on the screen and its end waits behind the marks made before
    // it; once the backend answers they go in order, and nothing follows the final position.
    void anEndOfflineWaitsBehindTheMarks()
    {
        onATrip();
        ConnectivityController::instance().state = AppConnectivity::offline;
        clickIn(kart(QStringLiteral("Kerem Demir")), QStringLiteral("Bindi"));
        QTRY_VERIFY(showsText(kart(QStringLiteral("Kerem Demir")), QStringLiteral("Gönderilmeyi bekliyor")));
        spawnDetached(c().seferBitir(), QStringLiteral("test"));
        QTRY_VERIFY(!c().seferAktif.peek());
        QTRY_VERIFY(showsText(window(), QStringLiteral("Sefer kapanışı bekliyor")));
        QCOMPARE(m_konum->canliAbonelik(), 0);
        QCOMPARE(EkranUyanik::tutulan(), 0);
        m_simdi = m_simdi.addSecs(10);
        m_konum->gonder({.lat = 40.99, .lng = 29.03});
        QVERIFY(requests(QStringLiteral("servis/sefer_bitir.php")).isEmpty());
        QVERIFY(requests(QStringLiteral("servis/log_kaydet.php")).isEmpty());
        // A new trip does not start beside the one the backend still holds open.
        QTRY_VERIFY(!c().bitirme.peekBusy());
        m_konum->hemen = KonumOrnegi{.lat = 40.98, .lng = 29.02};
        QTRY_VERIFY(click(window(), QStringLiteral("Seferi Başlat")));
        QTRY_VERIFY(toastShows(QStringLiteral("Sefer kapanışı bekliyor")));
        QTRY_VERIFY(!c().baslatma.peekBusy());
        QVERIFY(requests(QStringLiteral("servis/sefer_baslat.php")).size() == 1);

        ConnectivityController::instance().state = AppConnectivity::online;
        auto &kuyruk = SyncQueueController::instance();
        QTRY_VERIFY(kuyruk.queue.peek().isEmpty() && !kuyruk.busy.peek());
        QStringList sira;
        for (const auto &r : fake().requests())
            if (r.method == "POST" && r.path.contains(QStringLiteral("servis/")))
                sira << r.path.mid(r.path.indexOf(QStringLiteral("servis/"))) + QLatin1Char(':') + govde(r, "durum");
        QCOMPARE(sira, (QStringList{"servis/sefer_baslat.php:<yok>", "servis/canli_konum_set.php:hareket_halinde",
                                    "servis/log_kaydet.php:alindi", "servis/canli_konum_set.php:tamamlandi",
                                    "servis/sefer_bitir.php:<yok>"}));
        QTRY_VERIFY(!showsText(window(), QStringLiteral("Sefer kapanışı bekliyor")));
        QVERIFY(!showsText(kart(QStringLiteral("Kerem Demir")), QStringLiteral("Gönderilmeyi bekliyor")));
        QCOMPARE(c().isaretler.peek().value(12), QStringLiteral("alindi"));
    }

    // The trip's unsent writes are kept with the session's caches: after the program ended
    // (the queue in memory is gone) the same driver's next sign-in reads them back and sends
    // what the backend lacks; another account's sign-in drops them unsent.
    void pendingWritesOutliveARestart_data()
    {
        QTest::addColumn<qint64>("kullanici");
        QTest::addColumn<bool>("bitirildi");
        QTest::newRow("the same driver signs in again") << qint64(4) << true;
        QTest::newRow("the same driver, the trip still running") << qint64(4) << false;
        QTest::newRow("another account signs in") << qint64(5) << true;
    }
    void pendingWritesOutliveARestart()
    {
        QFETCH(qint64, kullanici);
        QFETCH(bool, bitirildi);
        onATrip();
        ConnectivityController::instance().state = AppConnectivity::offline;
        clickIn(kart(QStringLiteral("Kerem Demir")), QStringLiteral("Bindi"));
        if (bitirildi) {
            spawnDetached(c().seferBitir(), QStringLiteral("test"));
            QTRY_VERIFY(showsText(window(), QStringLiteral("Sefer kapanışı bekliyor")));
        }
        if (!bitirildi) {
            // What a crash would leave: the running trip is in the stored entry already.
            const auto kayit = CacheService::read(QStringLiteral("sofor:bekleyen_yazmalar"));
            QVERIFY(kayit && kayit->v.is_object() && kayit->v.as_object().contains("kapanis"));
        }
        // The program ends: the window goes and the queue in memory with it (a page that closes
        // queues the end of its trip; a program that ends cannot).
        m_shell.reset();
        SyncQueueController::instance().dropAll();
        ConnectivityController::instance().state = AppConnectivity::online;
        fake().clear();
        scriptBase();
        m_shell = std::make_unique<Shell>(QSize(1280, 900));
        QVERIFY(m_shell->openAs(QStringLiteral("sofor"), AppRoutes::soforHome, {}, {.userId = kullanici}));
        QTRY_VERIFY(Di::isRegistered<SoforSurusController>() && c().cocuklar.hasValue());
        auto &kuyruk = SyncQueueController::instance();
        if (kullanici != 4) {
            m_shell->settle(300);
            QVERIFY(!showsText(window(), QStringLiteral("Sefer kapanışı bekliyor")));
            QVERIFY(kuyruk.queue.peek().isEmpty());
            QVERIFY(requests(QStringLiteral("servis/log_kaydet.php")).isEmpty());
            QVERIFY(requests(QStringLiteral("servis/sefer_bitir.php")).isEmpty());
            QVERIFY(toastShows(QStringLiteral("Başka bir hesabın gönderilmemiş 2 işlemi bu cihazdan silindi")));
            return;
        }
        QTRY_VERIFY(kuyruk.queue.peek().isEmpty() && !kuyruk.busy.peek());
        const auto isaret = requests(QStringLiteral("servis/log_kaydet.php"));
        QCOMPARE(isaret.size(), 1);
        QCOMPARE(govde(isaret.first(), "durum"), QStringLiteral("alindi"));
        QCOMPARE(requests(QStringLiteral("servis/sefer_bitir.php")).size(), 1);
        QVERIFY(isaret.first().sequence < requests(QStringLiteral("servis/sefer_bitir.php")).first().sequence);
        QTRY_VERIFY(!showsText(window(), QStringLiteral("Sefer kapanışı bekliyor")));
    }

    // A mark the backend refuses is neither dropped nor retried on its own: the card says so
    // and the driver sends it again or gives it up (the child shows the log's mark again).
    void aRefusedMarkIsTheDriversToRetryOrDiscard_data()
    {
        QTest::addColumn<bool>("tekrar");
        QTest::newRow("retried") << true;
        QTest::newRow("discarded") << false;
    }
    void aRefusedMarkIsTheDriversToRetryOrDiscard()
    {
        QFETCH(bool, tekrar);
        scriptBase();
        fake().on("GET", "servis/log_list.php", FakeBackend::Reply::ok(kayitlar({log(1, 12, "sabah", "alindi")})));
        SoforSurusController::_saatForTests = [] { return QDateTime(QDate::currentDate(), QTime(8, 0)); };
        open();
        QTRY_COMPARE(c().isaretler.peek().value(12), QStringLiteral("alindi"));
        fake().on("POST", "servis/log_kaydet.php", FakeBackend::Reply::fail(QStringLiteral("Öğrenci bu güzergahta değil")));
        clickIn(kart(QStringLiteral("Kerem Demir")), QStringLiteral("Gelmedi"));
        QTRY_VERIFY(showsText(kart(QStringLiteral("Kerem Demir")), QStringLiteral("Gönderilemedi: Öğrenci bu güzergahta değil")));
        QVERIFY(SyncQueueController::instance().queue.peek().isEmpty());
        QCOMPARE(c().isaretler.peek().value(12), QStringLiteral("gelmedi"));
        // Nothing is sent again on its own, whatever answers meanwhile.
        fake().on("POST", "servis/log_kaydet.php", FakeBackend::Reply::ok(json::object{{"id", 503}}));
        linkDropsAndReturns();
        clickIn(kart(QStringLiteral("Ada Demir")), QStringLiteral("Bindi"));
        QTRY_COMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 2);
        m_shell->settle(100);
        QCOMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 2);

        clickIn(kart(QStringLiteral("Kerem Demir")), tekrar ? QStringLiteral("Tekrar dene") : QStringLiteral("Vazgeç"));
        QTRY_VERIFY(!showsText(kart(QStringLiteral("Kerem Demir")), QStringLiteral("Gönderilemedi")));
        auto &kuyruk = SyncQueueController::instance();
        QTRY_VERIFY(kuyruk.queue.peek().isEmpty() && !kuyruk.busy.peek());
        const QStringList kerem = gidenIsaretler(QStringLiteral("12"));
        QCOMPARE(kerem, tekrar ? (QStringList{"gelmedi", "gelmedi"}) : (QStringList{"gelmedi"}));
        QCOMPARE(c().isaretler.peek().value(12), tekrar ? QStringLiteral("gelmedi") : QStringLiteral("alindi"));
    }

    // A correction made while the first mark is on its way is sent after it, never beside it,
    // and a first mark that fails is not sent after the correction: the log ends on the last.
    void theLastMarkWins_data()
    {
        QTest::addColumn<bool>("ilkiGider");
        QTest::newRow("slow link") << true;
        QTest::newRow("the first send fails") << false;
    }
    void theLastMarkWins()
    {
        QFETCH(bool, ilkiGider);
        scriptBase();
        open();
        const FakeBackend::Reply ilk = ilkiGider ? FakeBackend::Reply::ok(json::object{{"id", 501}})
                                                 : FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 503);
        // The first answer waits until the correction is made.
        FakeBackend::Gate duzeltildi;
        fake().on("POST", "servis/log_kaydet.php", ilk.heldBy(duzeltildi))
            .then(FakeBackend::Reply::ok(json::object{{"id", 502}}));
        clickIn(kart(QStringLiteral("Kerem Demir")), QStringLiteral("Bindi"));
        QTRY_COMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 1);
        clickIn(kart(QStringLiteral("Kerem Demir")), QStringLiteral("Gelmedi"));
        QCOMPARE(c().isaretler.peek().value(12), QStringLiteral("gelmedi"));
        m_shell->settle(100);
        QCOMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 1);   // never beside the first
        duzeltildi.open();
        if (!ilkiGider) {
            QTRY_VERIFY(toastShows(QStringLiteral("Kerem Demir: gönderilemedi, bağlanınca tekrar denenecek")));
            linkDropsAndReturns();
        }
        auto &kuyruk = SyncQueueController::instance();
        QTRY_COMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 2);
        QTRY_VERIFY(kuyruk.queue.peek().isEmpty() && !kuyruk.busy.peek());
        const auto r = requests(QStringLiteral("servis/log_kaydet.php"));
        QCOMPARE(r.size(), 2);
        QCOMPARE(govde(r[0], "durum"), QStringLiteral("alindi"));
        QCOMPARE(govde(r[1], "durum"), QStringLiteral("gelmedi"));
        QCOMPARE(c().isaretler.peek().value(12), QStringLiteral("gelmedi"));
    }

    // The bulk action asks first, marks only the pending children and says how many went and
    // how many wait in the queue.
    void theBulkActionAsksAndCounts()
    {
        scriptBase();
        fake().on("GET", "servis/cocuk_list.php?guzergah_id=1",
                  FakeBackend::Reply::ok(cocuklar({cocuk(11, "Ada", "Demir"), cocuk(12, "Kerem", "Demir"), cocuk(14, "Can", "Koç")})));
        int n = 0;
        fake().on("POST", "servis/log_kaydet.php", [&n](const FakeBackend::Request &) {
            return ++n == 2 ? FakeBackend::Reply::fail(QStringLiteral("Geçici hata"), 503)
                            : FakeBackend::Reply::ok(json::object{{"id", 600 + n}});
        });
        open();
        clickIn(kart(QStringLiteral("Ada Demir")), QStringLiteral("Gelmedi"));
        QTRY_COMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 1);
        clickIn(window(), QStringLiteral("Bekleyenleri toplu işaretle"));
        QTRY_VERIFY(byName(window(), QStringLiteral("Kalanları \"Bindi\" yap")));
        QCOMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 1);   // nothing before the choice
        clickIn(window(), QStringLiteral("Kalanları \"Bindi\" yap"));
        QTRY_VERIFY(toastShows(QStringLiteral("2 öğrenci \"servise bindi\" işaretlendi: 1 gönderildi, 1 kuyrukta")));
        QStringList gidenler;
        for (const auto &r : requests(QStringLiteral("servis/log_kaydet.php"))) gidenler << govde(r, "cocuk_id");
        QCOMPARE(gidenler.count(QStringLiteral("11")), 1);   // the child marked before is left alone
        QVERIFY(gidenler.contains(QStringLiteral("12")) && gidenler.contains(QStringLiteral("14")));
        QCOMPARE(c().isaretler.peek().value(11), QStringLiteral("gelmedi"));
    }

    // A drop-off photo taken while offline goes with the queued mark when the link is back.
    void anOfflinePhotoIsKept()
    {
        scriptBase();
        fake().on("POST", "servis/log_foto.php", FakeBackend::Reply::ok());
        auto picker = std::make_unique<FakeImagePicker>();
        QTemporaryFile dosya(QDir::tempPath() + QStringLiteral("/teslimXXXXXX.jpg"));
        QVERIFY(dosya.open());
        dosya.write("foto");
        dosya.flush();
        picker->enqueue({dosya.fileName()});
        ImagePicker::setInstance(std::move(picker));
        open();
        ConnectivityController::instance().state = AppConnectivity::offline;
        clickIn(kart(QStringLiteral("Kerem Demir")), QStringLiteral("İndi"));
        QTRY_VERIFY(byName(window(), QStringLiteral("Fotoğraf Ekle")));
        QVERIFY(type(window(), QStringLiteral("Teslim alan (opsiyonel)"), QStringLiteral("Annesi")));
        clickIn(window(), QStringLiteral("Fotoğraf Ekle"));
        QTRY_VERIFY(byName(window(), QStringLiteral("Fotoğraf ✓")));
        clickIn(window(), QStringLiteral("Kaydet"));
        QTRY_COMPARE(c().isaretler.peek().value(12), QStringLiteral("birakildi"));
        QVERIFY(requests(QStringLiteral("servis/log_foto.php")).isEmpty());
        ConnectivityController::instance().state = AppConnectivity::online;
        QTRY_COMPARE(requests(QStringLiteral("servis/log_foto.php")).size(), 1);
        const auto k = requests(QStringLiteral("servis/log_kaydet.php")).last();
        QCOMPARE(govde(k, "teslim_alan"), QStringLiteral("Annesi"));
        QCOMPARE(govde(k, "not_alani"), QStringLiteral("<yok>"));
        const auto f = requests(QStringLiteral("servis/log_foto.php")).last();
        QVERIFY(f.part(QStringLiteral("foto")).has_value());
        QCOMPARE(QString::fromUtf8(f.part(QStringLiteral("log_id"))->body), QStringLiteral("501"));
        ImagePicker::setInstance(nullptr);
    }

    // A start the backend refuses is no trip; a start cannot run twice while one is pending.
    void aRefusedStartIsNoTrip()
    {
        scriptBase();
        fake().on("POST", "servis/sefer_baslat.php", FakeBackend::Reply::fail(QStringLiteral("Güzergah kapalı")));
        m_konum->hemen = KonumOrnegi{.lat = 40.98, .lng = 29.02};
        open();
        clickIn(window(), QStringLiteral("Seferi Başlat"));
        QTRY_VERIFY(toastShows(QStringLiteral("Sefer başlatılamadı: Güzergah kapalı")));
        QVERIFY(!c().seferAktif.peek());
        QCOMPARE(m_konum->canliAbonelik(), 0);
        QVERIFY(!toastShows(QStringLiteral("Sefer başladı")));

        fake().on("POST", "servis/sefer_baslat.php", FakeBackend::Reply::ok(json::object{{"id", 78}}).delayed(300));
        spawnDetached(c().seferBaslat(), QStringLiteral("test"));
        spawnDetached(c().seferBaslat(), QStringLiteral("test"));
        QTRY_VERIFY(c().seferAktif.peek());
        QCOMPARE(requests(QStringLiteral("servis/sefer_baslat.php")).size(), 2);   // the refused one and one more
        QCOMPARE(m_konum->canliAbonelik(), 1);
        QCOMPARE(c().seferId.peek(), std::optional<qint64>(78));
    }

    // A source that gives no position, by its silence or its error, is location switched off:
    // no trip, no record, nothing said about sharing.
    void aStartWithoutAPositionIsNoTrip_data()
    {
        QTest::addColumn<bool>("hataVerir");
        QTest::newRow("no position comes") << false;
        QTest::newRow("the source reports an error") << true;
    }
    void aStartWithoutAPositionIsNoTrip()
    {
        QFETCH(bool, hataVerir);
        scriptBase();
        SoforSurusController::ilkKonumSuresi = hataVerir ? std::chrono::milliseconds(60000) : std::chrono::milliseconds(300);
        open();
        clickIn(window(), QStringLiteral("Seferi Başlat"));
        QTRY_COMPARE(m_konum->canliAbonelik(), 1);
        if (hataVerir) m_konum->hata(QStringLiteral("konum kaynağı hatası"));
        QTRY_VERIFY(toastShows(QStringLiteral("Konum servisi kapalı. Cihaz/sistem ayarlarından konumu açın.")));
        QTRY_VERIFY(!c().baslatma.peekBusy());
        QVERIFY(!c().seferAktif.peek());
        QVERIFY(!toastShows(QStringLiteral("Sefer başladı")));
        QVERIFY(!byName(window(), QStringLiteral("CANLI")));
        QVERIFY(byName(window(), QStringLiteral("Seferi Başlat")));
        QCOMPARE(m_konum->canliAbonelik(), 0);
        QVERIFY(requests(QStringLiteral("servis/sefer_baslat.php")).isEmpty());
        QCOMPARE(EkranUyanik::tutulan(), 0);
    }

    // Positions: the speed in km/h, at most one send per 6 s; the end asks first and a failed
    // close keeps the trip running with the reason shown.
    void positionsAndAnEndThatFails()
    {
        scriptBase();
        QDateTime simdi(QDate::currentDate(), QTime(8, 0));
        SoforSurusController::_saatForTests = [&simdi] { return simdi; };
        open();
        tripStarted({.lat = 40.98, .lng = 29.02, .hizMs = 2.5});
        // The screen is kept on while the trip runs, and until it really ends.
        QCOMPARE(EkranUyanik::tutulan(), 1);
        QCOMPARE(m_konum->sonFiltre, 15.0);
        QTRY_COMPARE(requests(QStringLiteral("servis/canli_konum_set.php")).size(), 1);
        const auto r = requests(QStringLiteral("servis/canli_konum_set.php")).last();
        QCOMPARE(govde(r, "hiz_kmh"), QStringLiteral("9"));
        QCOMPARE(govde(r, "durum"), QStringLiteral("hareket_halinde"));
        QCOMPARE(govde(r, "hareket"), QStringLiteral("sabah"));
        // A position that comes while the last one is still on its way is not sent.
        QTRY_VERIFY(!c().gonderiliyor.peek());
        simdi = simdi.addMSecs(5900);
        m_konum->gonder({.lat = 40.981, .lng = 29.021, .hizMs = 1.25});
        QCOMPARE(c().hizKmh.peek(), 5);
        simdi = simdi.addMSecs(100);
        m_konum->gonder({.lat = 40.982, .lng = 29.022});
        QTRY_COMPARE(requests(QStringLiteral("servis/canli_konum_set.php")).size(), 2);
        QCOMPARE(govde(requests(QStringLiteral("servis/canli_konum_set.php")).last(), "hiz_kmh"), QStringLiteral("0"));

        fake().on("POST", "servis/sefer_bitir.php", FakeBackend::Reply::fail(QStringLiteral("Kayıt kilitli")));
        clickIn(window(), QStringLiteral("Seferi Bitir"));
        QTRY_VERIFY(showsText(window(), QStringLiteral("Sefer bitirilsin mi? Konum paylaşımı durur ve sefer kaydı kapatılır.")));
        const auto bitirilen = [] {
            int n = 0;
            for (const auto &r : requests(QStringLiteral("servis/sefer_bitir.php"))) n += govde(r, "id") == QStringLiteral("77");
            return n;
        };
        QCOMPARE(bitirilen(), 0);   // nothing before the driver confirms
        const auto buttons = window()->findChildren<QAbstractButton *>();
        QAbstractButton *onay = nullptr;
        for (QAbstractButton *b : buttons)
            if (b->accessibleName() == QStringLiteral("Seferi Bitir") && b->isVisible() && b->window() == window()) onay = b;
        QVERIFY(onay);
        onay->click();
        QTRY_VERIFY(toastShows(QStringLiteral("Sefer kapatılamadı: Kayıt kilitli")));
        QVERIFY(!toastShows(QStringLiteral("Sefer tamamlandı")));
        QVERIFY(c().seferAktif.peek());
        QCOMPARE(EkranUyanik::tutulan(), 1);
        QCOMPARE(c().seferId.peek(), std::optional<qint64>(77));
        QCOMPARE(govde(requests(QStringLiteral("servis/sefer_bitir.php")).last(), "id"), QStringLiteral("77"));

        fake().on("POST", "servis/sefer_bitir.php", FakeBackend::Reply::ok());
        spawnDetached(c().seferBitir(), QStringLiteral("test"));
        QTRY_VERIFY(!c().seferAktif.peek());
        QTRY_VERIFY(toastShows(QStringLiteral("Sefer tamamlandı")));
        QCOMPARE(m_konum->canliAbonelik(), 0);
        QCOMPARE(EkranUyanik::tutulan(), 0);
    }

    // The source's first position, which the start waited for, is sent at once.
    void theFirstPositionAtOnceIsSent()
    {
        scriptBase();
        open();
        tripStarted({.lat = 40.98, .lng = 29.02, .hizMs = 5});
        QTRY_COMPARE(requests(QStringLiteral("servis/canli_konum_set.php")).size(), 1);
        QCOMPARE(govde(requests(QStringLiteral("servis/canli_konum_set.php")).last(), "hiz_kmh"), QStringLiteral("18"));
    }

    // A break the backend did not get is reported and not shown as taken.
    void aFailedBreakIsReported()
    {
        scriptBase();
        open();
        tripStarted();
        QTRY_COMPARE(requests(QStringLiteral("servis/canli_konum_set.php")).size(), 1);
        fake().on("POST", "servis/canli_konum_set.php", FakeBackend::Reply::fail(QStringLiteral("Bağlantı koptu")));
        clickIn(window(), QStringLiteral("Mola ver"));
        QTRY_VERIFY(toastShows(QStringLiteral("Mola durumu gönderilemedi: Bağlantı koptu")));
        QVERIFY(!toastShows(QStringLiteral("Molaya geçildi")));
        QCOMPARE(c().hareketDurumu.peek(), QStringLiteral("hareket_halinde"));
        QCOMPARE(govde(requests(QStringLiteral("servis/canli_konum_set.php")).last(), "durum"), QStringLiteral("molada"));
    }

    // Logging out during a trip sends the last position and closes the trip record before the
    // session goes.
    void logoutClosesTheTrip()
    {
        scriptBase();
        fake().on("POST", "auth/logout", FakeBackend::Reply::ok());
        open();
        tripStarted();
        QTRY_COMPARE(requests(QStringLiteral("servis/canli_konum_set.php")).size(), 1);
        SoforOturum::cikis();
        QTRY_COMPARE(requests(QStringLiteral("servis/sefer_bitir.php")).size(), 1);
        const auto bitir = requests(QStringLiteral("servis/sefer_bitir.php")).last();
        QCOMPARE(govde(bitir, "id"), QStringLiteral("77"));
        QCOMPARE(bitir.header("Authorization").isEmpty(), false);
        QCOMPARE(govde(requests(QStringLiteral("servis/canli_konum_set.php")).last(), "durum"), QStringLiteral("tamamlandi"));
        QTRY_COMPARE(m_shell->route(), AppRoutes::roleSelection);
        QCOMPARE(EkranUyanik::tutulan(), 0);
    }

    // Marks the backend has not got make the logout ask first; they go with the session and
    // are never sent for whoever signs in next.
    void aLogoutWithUnsentMarksAsksFirst()
    {
        scriptBase();
        fake().on("POST", "auth/logout", FakeBackend::Reply::ok());
        open();
        ConnectivityController::instance().state = AppConnectivity::offline;
        clickIn(kart(QStringLiteral("Kerem Demir")), QStringLiteral("Bindi"));
        QTRY_COMPARE(SyncQueueController::instance().queue.peek().size(), 1);
        SoforOturum::cikis();
        QTRY_VERIFY(showsText(window(), QStringLiteral("1 işlem henüz sunucuya ulaşmadı. Çıkış yaparsanız gönderilmeyecek.")));
        clickIn(window(), QStringLiteral("Vazgeç"));
        m_shell->settle(100);
        QCOMPARE(m_shell->route(), AppRoutes::soforHome);
        QCOMPARE(SyncQueueController::instance().queue.peek().size(), 1);
        SoforOturum::cikis();
        QTRY_VERIFY(byName(window(), QStringLiteral("Yine de Çıkış Yap")));
        clickIn(window(), QStringLiteral("Yine de Çıkış Yap"));
        QTRY_COMPARE(m_shell->route(), AppRoutes::roleSelection);
        QVERIFY(SyncQueueController::instance().queue.peek().isEmpty());
        ConnectivityController::instance().state = AppConnectivity::online;
        m_shell->settle(200);
        QVERIFY(requests(QStringLiteral("servis/log_kaydet.php")).isEmpty());
    }

    // A trip whose end cannot reach the backend at logout is an unsent write like a mark: the
    // driver is asked, and staying keeps the end queued.
    void aLogoutWhoseTripEndCannotGoAsksFirst()
    {
        onATrip();
        fake().on("POST", "auth/logout", FakeBackend::Reply::ok());
        fake().drop("POST", "servis/sefer_bitir.php");
        SoforOturum::cikis();
        QTRY_VERIFY(showsText(window(), QStringLiteral("1 işlem henüz sunucuya ulaşmadı. Çıkış yaparsanız gönderilmeyecek.")));
        QVERIFY(!c().seferAktif.peek());
        QCOMPARE(m_konum->canliAbonelik(), 0);
        clickIn(window(), QStringLiteral("Vazgeç"));
        m_shell->settle(100);
        QCOMPARE(m_shell->route(), AppRoutes::soforHome);
        QCOMPARE(SyncQueueController::instance().queue.peek().size(), 1);
        QVERIFY(showsText(window(), QStringLiteral("Sefer kapanışı bekliyor")));
        QVERIFY(requests(QStringLiteral("auth/logout")).isEmpty());
    }

    // Quitting during a trip: the window's close waits until the last position and the close
    // of the trip record have reached the backend (after the window the event loop ends, and
    // nothing sent then would leave), then the window closes and the pages go.
    void leavingDuringATripClosesIt_data()
    {
        QTest::addColumn<bool>("seferVar");
        QTest::addColumn<bool>("isaretBekliyor");
        QTest::newRow("trip running") << true << false;
        QTest::newRow("trip running, a mark waits for the backend") << true << true;
        QTest::newRow("no trip: closes at once") << false << false;
    }
    void leavingDuringATripClosesIt()
    {
        QFETCH(bool, seferVar);
        QFETCH(bool, isaretBekliyor);
        scriptBase();
        fake().on("POST", "servis/sefer_bitir.php", FakeBackend::Reply::ok().delayed(300));
        m_shell.reset();
        m_shell = std::make_unique<AppWindow>(QSize(1280, 900));
        open();
        if (!seferVar) {
            window()->close();
            QTRY_VERIFY(!window()->isVisible());
            QVERIFY(requests(QStringLiteral("servis/sefer_bitir.php")).isEmpty());
            return;
        }
        tripStarted();
        QTRY_COMPARE(requests(QStringLiteral("servis/canli_konum_set.php")).size(), 1);
        if (isaretBekliyor) {
            // The queue waits out its back-off: the quit sends it now, before the trip's end.
            fake().on("POST", "servis/log_kaydet.php", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 503))
                .times(1);
            clickIn(kart(QStringLiteral("Kerem Demir")), QStringLiteral("Bindi"));
            QTRY_VERIFY(SyncQueueController::instance().queue.peek().size() == 1 && !SyncQueueController::instance().busy.peek());
        }
        QVERIFY(!window()->close());
        QVERIFY(window()->isVisible());
        if (isaretBekliyor) {
            // Asked first: staying keeps the window and sends nothing yet.
            QTRY_VERIFY(showsText(window(), QStringLiteral("1 işlem henüz sunucuya ulaşmadı. Kapatırsanız bir sonraki girişinizde gönderilecek.")));
            clickIn(window(), QStringLiteral("Vazgeç"));
            m_shell->settle(100);
            QVERIFY(window()->isVisible());
            QVERIFY(c().seferAktif.peek());
            QVERIFY(!window()->close());
            QTRY_VERIFY(byName(window(), QStringLiteral("Yine de Kapat")));
            clickIn(window(), QStringLiteral("Yine de Kapat"));
        }
        QTRY_COMPARE(requests(QStringLiteral("servis/sefer_bitir.php")).size(), 1);
        if (isaretBekliyor) {
            const auto isaretler = requests(QStringLiteral("servis/log_kaydet.php"));
            QCOMPARE(isaretler.size(), 2);
            QVERIFY(isaretler.last().sequence < requests(QStringLiteral("servis/sefer_bitir.php")).last().sequence);
        }
        QCOMPARE(govde(requests(QStringLiteral("servis/sefer_bitir.php")).last(), "id"), QStringLiteral("77"));
        QCOMPARE(requests(QStringLiteral("servis/canli_konum_set.php")).size(), 2);
        QCOMPARE(govde(requests(QStringLiteral("servis/canli_konum_set.php")).last(), "durum"), QStringLiteral("tamamlandi"));
        QTRY_VERIFY(!window()->isVisible());
        QVERIFY(!c().seferAktif.peek());
        QCOMPARE(m_konum->canliAbonelik(), 0);
        QCOMPARE(EkranUyanik::tutulan(), 0);
        // The pages go with the window; the trip is already closed, nothing goes twice.
        m_shell.reset();
        QTest::qWait(100);
        QCOMPARE(requests(QStringLiteral("servis/sefer_bitir.php")).size(), 1);
        QCOMPARE(requests(QStringLiteral("servis/canli_konum_set.php")).size(), 2);
    }

    // A route the backend no longer lists is not kept for the next trip.
    void aVanishedRouteIsNotKept()
    {
        scriptBase(true);
        fake().on("GET", "servis/cocuk_list.php?guzergah_id=2", FakeBackend::Reply::ok(cocuklar({cocuk(21, "Emir", "Koç")})));
        open();
        QCOMPARE(c().seciliGuzergah.peek()->id(), qint64(1));
        fake().on("GET", "servis/guzergah_list.php", FakeBackend::Reply::ok(guzergahlar({guzergah(2, "Moda - Fenerbahçe", 2)})));
        spawnDetached(c().guzergahlariYukle(), QStringLiteral("test"));
        QTRY_COMPARE(c().seciliGuzergah.peek()->id(), qint64(2));
        QTRY_VERIFY(kart(QStringLiteral("Emir Koç")));
        QVERIFY(!kart(QStringLiteral("Ada Demir")));
    }

    // An emergency needs a route, not a trip; the kind chosen in the dialog goes at once.
    void anEmergencyWithoutATrip()
    {
        scriptBase();
        fake().on("POST", "servis/acil.php", FakeBackend::Reply::ok());
        open();
        clickIn(window(), QStringLiteral("Acil / kaza bildir"));
        QTRY_VERIFY(byName(window(), QStringLiteral("Araç arızası")));
        clickIn(window(), QStringLiteral("Araç arızası"));
        QTRY_COMPARE(requests(QStringLiteral("servis/acil.php")).size(), 1);
        QCOMPARE(govde(requests(QStringLiteral("servis/acil.php")).last(), "tip"), QStringLiteral("ariza"));
        QCOMPARE(govde(requests(QStringLiteral("servis/acil.php")).last(), "guzergah_id"), QStringLiteral("1"));
        QTRY_VERIFY(toastShows(QStringLiteral("Acil durum kuruma ve velilere bildirildi")));
    }

    // While one emergency is on its way, another kind goes at once and the same kind again is
    // refused out loud.
    void aSecondEmergencyWhileOneIsSent_data()
    {
        QTest::addColumn<QString>("ikinci");
        QTest::addColumn<int>("gonderilen");
        QTest::newRow("another kind") << QStringLiteral("Sağlık acili") << 2;
        QTest::newRow("the same kind") << QStringLiteral("Araç arızası") << 1;
    }
    void aSecondEmergencyWhileOneIsSent()
    {
        QFETCH(QString, ikinci);
        QFETCH(int, gonderilen);
        scriptBase();
        // The answers wait until the second kind is chosen.
        FakeBackend::Gate ikinciSecildi;
        fake().on("POST", "servis/acil.php", FakeBackend::Reply::ok().heldBy(ikinciSecildi));
        open();
        for (const QString &tur : {QStringLiteral("Araç arızası"), ikinci}) {
            clickIn(window(), QStringLiteral("Acil / kaza bildir"));
            QTRY_VERIFY(byName(window(), tur));
            clickIn(window(), tur);
            QVERIFY(fake().waitForRequests(QStringLiteral("servis/acil.php"), 1));
        }
        if (gonderilen == 1) QTRY_VERIFY(toastShows(QStringLiteral("Bu acil durum bildirimi zaten gönderiliyor")));
        QTRY_COMPARE(requests(QStringLiteral("servis/acil.php")).size(), gonderilen);
        ikinciSecildi.open();
        QTRY_VERIFY(toastShows(QStringLiteral("Acil durum kuruma ve velilere bildirildi")));
        QCOMPARE(requests(QStringLiteral("servis/acil.php")).size(), gonderilen);
    }

    // An emergency that could not be sent stays on the screen with its retry until it is sent.
    void aFailedEmergencyStaysUntilSent()
    {
        scriptBase();
        fake().on("POST", "servis/acil.php", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 503));
        open();
        clickIn(window(), QStringLiteral("Acil / kaza bildir"));
        QTRY_VERIFY(byName(window(), QStringLiteral("Kaza")));
        clickIn(window(), QStringLiteral("Kaza"));
        const auto hatasi = [this] { return window()->findChild<QWidget *>(QStringLiteral("acilHatasi")); };
        QTRY_VERIFY(hatasi() && hatasi()->isVisible());
        QVERIFY(showsText(hatasi(), QStringLiteral("Sunucu hatası")));
        m_shell->settle(300);
        QVERIFY(hatasi() && hatasi()->isVisible());
        fake().on("POST", "servis/acil.php", FakeBackend::Reply::ok());
        clickIn(hatasi(), QStringLiteral("Tekrar dene"));
        QTRY_VERIFY(toastShows(QStringLiteral("Acil durum kuruma ve velilere bildirildi")));
        QTRY_VERIFY(!hatasi());
        const auto r = requests(QStringLiteral("servis/acil.php"));
        QCOMPARE(r.size(), 2);
        QCOMPARE(govde(r.last(), "tip"), QStringLiteral("kaza"));
    }

    // One route is a label; a route without children shows the zero summary, no bulk action
    // and says so; the live badge follows the speed and both badges go with the trip.
    void theScreensStates()
    {
        scriptBase();
        fake().on("GET", "servis/cocuk_list.php?guzergah_id=1", FakeBackend::Reply::ok(cocuklar({})));
        QVERIFY(m_shell->openAs(QStringLiteral("sofor"), AppRoutes::soforHome));
        QTRY_VERIFY(Di::isRegistered<SoforSurusController>() && c().cocuklar.hasValue());
        QTRY_VERIFY(showsText(window(), QStringLiteral("Bu güzergaha atanmış öğrenci yok")));
        QVERIFY(showsText(window(), QStringLiteral("Kadıköy - Moda · Kadıköy")));
        QVERIFY(!byName<QComboBox>(window(), QStringLiteral("Güzergah")));
        QVERIFY(showsText(window(), QStringLiteral("Öğrenciler (0)")));
        for (const char *chip : {"0 bindi", "0 indi", "0 bekliyor"}) QVERIFY2(byName(window(), QString::fromUtf8(chip)), chip);
        QVERIFY(!byName(window(), QStringLiteral("Bekleyenleri toplu işaretle")));
        QVERIFY(!byName(window(), QStringLiteral("Mola ver")));
        tripStarted({.lat = 40.98, .lng = 29.02, .hizMs = 0});
        QTRY_VERIFY(byName(window(), QStringLiteral("CANLI")));
        fake().on("POST", "servis/canli_konum_set.php", FakeBackend::Reply::fail(QStringLiteral("Reddedildi")));
        c().hizKmh = 37;
        QTRY_VERIFY(byName(window(), QStringLiteral("CANLI · 37 km/s")));
        SoforSurusController::_saatForTests = [] { return QDateTime::currentDateTime().addSecs(60); };
        // The first position's send has been answered, so the next one goes out.
        QTRY_VERIFY(!requests(QStringLiteral("servis/canli_konum_set.php")).isEmpty() && !c().gonderiliyor.peek());
        m_konum->gonder({.lat = 40.99, .lng = 29.03, .hizMs = 10});
        QTRY_VERIFY(c().konumHatasi.peek());
        QTRY_VERIFY(byName(window(), QStringLiteral("Konum gönderilemiyor")));
        fake().on("POST", "servis/canli_konum_set.php", FakeBackend::Reply::ok());
        spawnDetached(c().seferBitir(), QStringLiteral("test"));
        QTRY_VERIFY(!c().seferAktif.peek());
        QVERIFY(!c().konumHatasi.peek());
        QTRY_VERIFY(!byName(window(), QStringLiteral("Konum gönderilemiyor")));
    }

    void directions_data()
    {
        QTest::addColumn<QVariant>("lat");
        QTest::addColumn<QVariant>("lng");
        QTest::addColumn<QString>("nokta");
        QTest::addColumn<QString>("adres");
        QTest::newRow("coordinates") << QVariant(40.985) << QVariant(29.027) << QStringLiteral("Moda")
                                     << QStringLiteral("https://www.google.com/maps/dir/?api=1&destination=40.985,29.027");
        QTest::newRow("boarding point") << QVariant() << QVariant() << QStringLiteral("Moda Caddesi No: 40 & 2")
                                        << QStringLiteral("https://www.google.com/maps/search/?api=1&query=Moda%20Caddesi%20No%3A%2040%20%26%202");
        QTest::newRow("latitude only") << QVariant(40.985) << QVariant() << QString() << QString();
    }
    // The directions link of a boarding point, or none (the card then warns).
    void directions()
    {
        QFETCH(QVariant, lat);
        QFETCH(QVariant, lng);
        QFETCH(QString, nokta);
        QFETCH(QString, adres);
        json::object o{{"id", 1}, {"cocuk_id", 1}, {"cocuk_ad", "Ada"}};
        if (lat.isValid()) o["binme_lat"] = lat.toDouble();
        if (lng.isValid()) o["binme_lng"] = lng.toDouble();
        if (!nokta.isEmpty()) o["binme_noktasi"] = nokta.toStdString();
        const auto url = SoforSurusView::yolTarifiAdresi(ServisGuzergahCocuk::fromJson(o));
        QCOMPARE(url ? url->toString(QUrl::FullyEncoded) : QString(), adres);
    }

    void speeds_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<int>("kmh");
        QTest::newRow("2.5 m/s") << 2.5 << 9;
        QTest::newRow("1.25 m/s") << 1.25 << 5;
        QTest::newRow("negative") << -3.0 << 0;
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("NaN") << std::nan("") << 0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0;
    }
    void speeds()
    {
        QFETCH(double, ms);
        QFETCH(int, kmh);
        QCOMPARE(SoforSurusController::kmh(ms), kmh);
    }

    void defaultDirection_data()
    {
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<QString>("yon");
        QTest::newRow("11:59") << QTime(11, 59) << QStringLiteral("sabah");
        QTest::newRow("12:00") << QTime(12, 0) << QStringLiteral("aksam");
    }
    void defaultDirection()
    {
        QFETCH(QTime, saat);
        QFETCH(QString, yon);
        QCOMPARE(SoforSurusController::varsayilanYon(saat), yon);
    }
};

QTEST_MAIN(tst_SoforSurus)
#include "tst_sofor_surus.moc"
