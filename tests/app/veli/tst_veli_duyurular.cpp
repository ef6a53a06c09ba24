// The parent's announcements, bulletins and polls against the fake backend: a failed list is an
// error with a retry, an unread announcement is marked once (and a refused mark is not sent in a
// loop), a bulletin opens only through the guarded opener, and an accepted vote never leaves the
// ballot open, even when the reload after it failed.
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/core/format/app_format.h"
#include "app/core/network/download_service.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"
#include "platform/system/file_opener.h"
#include "platform/system/link_opener.h"

#include <QDir>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QKeySequence>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The author's role "kres" is what the page shows as "Yönetici". "okundu" is sent as 1 or 0 and
// decides whether the card has to be marked.
json::object duyuru(int id, bool okundu)
{
    return {{"id", id}, {"kres_id", 1}, {"baslik", "Önlük günü"}, {"icerik", "Yarın önlük getiriniz"}, {"created_at", "2026-12-10 09:00:00"},
            {"yazan_ad", "Selin"}, {"yazan_soyad", "Er"},   {"yazan_role", "kres"},             {"okundu", okundu ? 1 : 0}};
}
// An empty pdf stands for a bulletin without a file. "okundu" is fixed at 1, so bulletins start
// out as read.
json::object bulten(int id, const char *baslik, const char *pdf)
{
    return {{"id", id}, {"kres_id", 1}, {"baslik", baslik}, {"pdf_url", pdf}, {"created_at", "2026-12-01 09:00:00"}, {"okundu", 1}};
}
// oylar holds the ids of the options this user has chosen. Empty, the poll is shown as an open
// ballot; filled, it is shown as results.
json::object anket(bool coklu, json::array secenekler, json::array oylar)
{
    return {{"id", 7},
            {"kres_id", 1},
            {"baslik", "Piknik günü"},
            {"aktif", 1},
            {"coklu_secim", coklu ? 1 : 0},
            {"serbest_yorum_aktif", 1},
            {"secenekler", std::move(secenekler)},
            {"kullanici_oylari", std::move(oylar)}};
}
// The option ids are fixed: 1 is "Cuma" and 2 is "Cumartesi". The tests rely on them both in the
// votes sent and in kullanici_oylari.
json::array ikiSecenek(int oy1, int oy2)
{
    return {json::object{{"id", 1}, {"metin", "Cuma"}, {"oy_sayisi", oy1}}, json::object{{"id", 2}, {"metin", "Cumartesi"}, {"oy_sayisi", oy2}}};
}
} // namespace

// A test stubs the lists, opens one of the routes as a parent with child 7, and then judges the
// page by its widgets and the backend by its recorded requests. A reply registered later for the
// same endpoint replaces the earlier one, which is how tests change the server's answer halfway.
class tst_VeliDuyurular : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Stubs all three lists, even when a test is about one of them, so that the other two are
    // answered with an empty list rather than left without a reply.
    void listeler(json::array d, json::array b, json::array a)
    {
        fake().on("GET", "duyuru/list", R::ok(json::object{{"duyurular", std::move(d)}}));
        fake().on("GET", "bulten/list", R::ok(json::object{{"bultenler", std::move(b)}}));
        fake().on("GET", "anket/list", R::ok(json::object{{"anketler", std::move(a)}}));
    }
    QWidget *open(const QString &route)
    {
        VeliCocukSecimi::cocuklar({7});
        return m_app->openAs(QStringLiteral("veli"), route, {}, VeliCocukSecimi::aktifCocukla(7));
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        // The hook may hold a reference to a local list of the test that has just ended. It is
        // removed here so that this also happens when a check failed and the test returned early.
        LinkOpener::setHook({});
        m_app.reset();
    }

    // A list that could not be read is an error with a retry, not "Henüz duyuru yok".
    void aFailedListIsAnErrorWithRetry()
    {
        listeler({}, {}, {});
        // Replaces the empty list just registered, so only the announcements fail.
        fake().on("GET", "duyuru/list", R::fail(QStringLiteral("Sunucu hatası"), 500));
        QWidget *page = open(AppRoutes::veliDuyurularBulten);
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("Henüz duyuru yok")));
        // The good reply must be in place before the click, because the retry sends its request
        // then.
        fake().on("GET", "duyuru/list", R::ok(json::object{{"duyurular", json::array{duyuru(3, true)}}}));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Önlük günü")));
        QVERIFY(showsText(page, QStringLiteral("Selin Er · Yönetici")));
    }

    // An unread announcement on screen is marked once; a refused mark shows it unread again and
    // is not sent again by the card drawn for it.
    void anUnreadAnnouncementIsMarkedOnce_data()
    {
        QTest::addColumn<bool>("kabul");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void anUnreadAnnouncementIsMarkedOnce()
    {
        QFETCH(bool, kabul);
        // One unread and one read card: the request may name only 3, and a request for 4 would
        // raise the count at the end.
        listeler(json::array{duyuru(3, false), duyuru(4, true)}, {}, {});
        fake().on("POST", "duyuru/okundu", kabul ? R::ok() : R::fail(QStringLiteral("Hata"), 500));
        QWidget *page = open(AppRoutes::veliDuyurularBulten);
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // Nothing is clicked before this; showing the card is what sends the mark.
        QVERIFY(fake().waitForRequest(QStringLiteral("duyuru/okundu")));
        const auto body = requests(QStringLiteral("duyuru/okundu")).first().jsonObject();
        QCOMPARE(body.at("tip").as_string(), "duyuru");
        QCOMPARE(body.at("id").as_int64(), 3);
        if (kabul)
            QTRY_VERIFY(!page->findChild<QWidget *>(QStringLiteral("okunmadi")));
        else
            QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("okunmadi")));
        // That something does not happen cannot be waited for, so a second request gets some time
        // to appear before the count is taken.
        QTest::qWait(50);
        QCOMPARE(requests(QStringLiteral("duyuru/okundu")).size(), 1);
    }

    // Only what was shown is marked read: cards below the visible area wait until they are
    // scrolled into view, and the list stays where it was scrolled.
    void onlyShownCardsAreMarked()
    {
        json::array liste;
        // Twenty unread cards are more than fit on the screen, so the last one starts out below
        // the visible area.
        for (int id = 1; id <= 20; ++id) liste.push_back(duyuru(id, false));
        listeler(std::move(liste), {}, {});
        fake().on("POST", "duyuru/okundu", R::ok());
        QWidget *page = open(AppRoutes::veliDuyurularBulten);
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(fake().waitForRequest(QStringLiteral("duyuru/okundu")));
        // Lets the marks of the first screen go out, so the set taken next is complete.
        QTest::qWait(200);
        // Gathers the ids sent so far. As a set it hides repeats, which the comparison at the end
        // makes use of.
        const auto isaretlenen = [&] {
            QSet<qint64> ids;
            for (const auto &r : requests(QStringLiteral("duyuru/okundu"))) ids << r.jsonObject().at("id").to_number<qint64>();
            return ids;
        };
        const QSet<qint64> ilk = isaretlenen();
        QVERIFY(ilk.contains(1));
        QVERIFY2(!ilk.contains(20), "a card below the visible area is not seen");
        // Searched anew at each use instead of keeping a pointer that a redraw could leave
        // dangling. The page may hold other scroll areas, so the visible one with announcement
        // cards in it is taken; without one the result is null.
        const auto alan = [page]() -> QScrollArea * {
            for (auto *a : page->findChildren<QScrollArea *>())
                if (a->isVisible() && a->widget() && a->widget()->findChild<QWidget *>(QStringLiteral("duyuruKart"))) return a;
            return nullptr;
        };
        QVERIFY(alan());
        QScrollBar *bar = alan()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTRY_VERIFY(isaretlenen().contains(20));
        // Marking left the list where it was scrolled.
        QTRY_VERIFY(alan() && alan()->verticalScrollBar()->value() > 0);
        QTest::qWait(100);
        // Requests are counted with repeats and ids without, so the two numbers agree only if no
        // card was marked twice.
        QCOMPARE(requests(QStringLiteral("duyuru/okundu")).size(), isaretlenen().size());   // each once
    }

    // Marking read changes only the marked cards: the list keeps its scroll and the other cards
    // their widgets; a refused mark brings the dot back on that card alone.
    void markingReadKeepsTheList_data()
    {
        QTest::addColumn<bool>("kabul");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void markingReadKeepsTheList()
    {
        QFETCH(bool, kabul);
        json::array d;
        for (int id = 1; id <= 14; ++id)
            d.push_back(duyuru(id, id != 2 && id != 3));   // both unread on the first screen, so both are marked
        listeler(d, {}, {});
        // Keeps both replies open for 400 ms, so the cards can be recorded and the list scrolled
        // before an answer changes anything.
        fake().on("POST", "duyuru/okundu", (kabul ? R::ok() : R::fail(QStringLiteral("Hata"), 500)).delayed(400));
        // A small window makes fourteen cards overflow, without which there would be no scroll
        // position to keep.
        m_app->window->resize(560, 700);
        QWidget *page = open(AppRoutes::veliDuyurularBulten);
        QVERIFY(page);
        QTRY_COMPARE(page->findChildren<QWidget *>(QStringLiteral("duyuruKart")).size(), 14);
        QVERIFY(fake().waitForRequests(QStringLiteral("duyuru/okundu"), 2));
        // A QPointer becomes null when its widget is deleted, so these show later which cards
        // survived and which were built anew.
        QList<QPointer<QWidget>> kartlar;
        for (QWidget *k : page->findChildren<QWidget *>(QStringLiteral("duyuruKart")))
            kartlar.append(k);
        // Climbs from the first card to the nearest scroll area around it.
        QScrollArea *alan = nullptr;
        for (QWidget *p = kartlar.first()->parentWidget(); p && !alan; p = p->parentWidget())
            alan = qobject_cast<QScrollArea *>(p);
        QVERIFY(alan);
        // The layout has to be done first: a scroll bar limits a value to its maximum, and 300
        // would silently become less.
        QTRY_VERIFY(alan->verticalScrollBar()->maximum() > 300);
        alan->verticalScrollBar()->setValue(300);

        // Accepted, both dots are gone; refused, the cards 2 and 3 show theirs again.
        QTRY_COMPARE(int(page->findChildren<QWidget *>(QStringLiteral("okunmadi")).size()), kabul ? 0 : 2);
        settle();
        QCOMPARE(alan->verticalScrollBar()->value(), 300);
        int ayni = 0;
        for (const QPointer<QWidget> &k : kartlar)
            ayni += !k.isNull();
        // An accepted mark changes the card in place, so all 14 widgets survive. A refused one
        // replaces its card, so 14 - 2 = 12 survive, while the number of cards on the page stays
        // 14.
        QCOMPARE(ayni, kabul ? 14 : 12);
        QCOMPARE(page->findChildren<QWidget *>(QStringLiteral("duyuruKart")).size(), 14);
        // The replaced cards are unread and on screen again, yet must not send their mark a second
        // time.
        QCOMPARE(requests(QStringLiteral("duyuru/okundu")).size(), 2);
    }

    // The PDF opens only through the guarded opener; a bulletin without one offers neither button.
    void aBulletinOpensThroughTheGuardedOpener()
    {
        QList<QUrl> acilan;
        // Returning true reports the link as opened, while the address is only recorded.
        LinkOpener::setHook([&acilan](const QUrl &u) { acilan << u; return true; });
        listeler({}, json::array{bulten(1, "Aralık", "https://ornek.test/a.pdf"), bulten(2, "Boş", "")}, {});
        QWidget *page = open(AppRoutes::veliBultenler);
        QVERIFY(page);
        QTRY_COMPARE(page->findChildren<QWidget *>(QStringLiteral("bultenKart")).size(), 2);
        // Each comparison adds 0 or 1. With two cards on the page a count of 1 means that the
        // bulletin without a PDF has no such button.
        int ac = 0, indir = 0;
        for (auto *w : page->findChildren<QWidget *>()) {
            ac += w->accessibleName() == QStringLiteral("PDF Aç");
            indir += w->accessibleName() == QStringLiteral("İndir");
        }
        QCOMPARE(ac, 1);
        QCOMPARE(indir, 1);
        QVERIFY(click(page, QStringLiteral("PDF Aç")));
        // Read straight after the click without waiting, so the opener has to be called within the
        // click itself.
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(acilan.last().toString(), QStringLiteral("https://ornek.test/a.pdf"));
    }

    // "İndir" saves the bulletin under its title reduced to a safe file name, in the folder.
    void aBulletinIsSavedUnderASafeName_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("dosya");
        QTest::newRow("plain") << "Aralık Bülteni" << "Aralık Bülteni.pdf";
        QTest::newRow("reserved characters") << "Aralık: Bülten?" << "Aralık_ Bülten_.pdf";
        // The leading path is dropped here, not turned into underscores.
        QTest::newRow("a path") << "../../Ocak Bülteni" << "Ocak Bülteni.pdf";
    }
    void aBulletinIsSavedUnderASafeName()
    {
        QFETCH(QString, baslik);
        QFETCH(QString, dosya);
        QTemporaryDir klasor;
        // Sends downloads into a temporary folder, which is deleted with its contents when klasor
        // goes out of scope.
        DownloadService::_folderForTests = klasor.path();
        QStringList acilan;
        // Records any attempt to open the saved file; the test expects none.
        FileOpener::setHook([&acilan](const QString &yol) { acilan << yol; return true; });
        const std::string b = baslik.toStdString();
        listeler({}, json::array{bulten(1, b.c_str(), "/uploads/bulten/1.pdf")}, {});
        fake().on("GET", QStringLiteral("/uploads/*"), R::bytes(QByteArray("%PDF-1.4"), "application/pdf"));
        QWidget *page = open(AppRoutes::veliBultenler);
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("İndir")));
        QVERIFY(click(page, QStringLiteral("İndir")));
        // Compares the whole content of the folder, so a leftover file under another name would
        // fail the test as well.
        QTRY_COMPARE(QDir(klasor.path()).entryList(QDir::Files), QStringList{dosya});
        QCOMPARE(requests(QStringLiteral("/uploads/bulten/1.pdf")).size(), 1);
        QTest::qWait(50);
        QVERIFY2(acilan.isEmpty(), "a download is never opened by itself");
        FileOpener::setHook({});
        DownloadService::_folderForTests.clear();
    }

    // An accepted vote closes the ballot even when the reload after it fails; a blank comment
    // is not sent.
    void anAcceptedVoteIsNotOfferedAgain()
    {
        listeler({}, {}, json::array{anket(false, ikiSecenek(3, 1), {})});
        fake().on("POST", "anket/oy_ver", R::ok());
        QWidget *page = open(AppRoutes::veliAnketler);
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Oy Ver")));
        // Without a chosen option there is nothing to send, so the button is there but disabled.
        QVERIFY(!byName(page, QStringLiteral("Oy Ver"))->isEnabled());
        QVERIFY(typeLines(page, QStringLiteral("Görüşünüz (opsiyonel)"), QStringLiteral("   ")));
        QVERIFY(click(page, QStringLiteral("Cumartesi")));
        // Changed only after the ballot has loaded and before the vote is sent, so the vote
        // succeeds and the reading of the list after it fails.
        fake().on("GET", "anket/list", R::fail(QStringLiteral("Sunucu hatası"), 500));
        QVERIFY(click(page, QStringLiteral("Oy Ver")));
        QVERIFY(fake().waitForRequest(QStringLiteral("anket/oy_ver")));
        const auto body = requests(QStringLiteral("anket/oy_ver")).last().jsonObject();
        QCOMPARE(body.at("anket_id").as_int64(), 7);
        // The ids go as an array even for a poll with a single choice; 2 is "Cumartesi".
        QCOMPARE(body.at("secenek_ids").as_array(), (json::array{2}));
        QVERIFY(!body.contains("yorum_metni"));
        QTRY_VERIFY(toastShows(QStringLiteral("Oyunuz kaydedildi")));
        // Were the ballot closed only by fresh data, it would still be open here, as the list
        // could not be read again.
        QTRY_VERIFY(!byName(page, QStringLiteral("Oy Ver")));
        QCOMPARE(requests(QStringLiteral("anket/oy_ver")).size(), 1);
    }

    // An "&" in an option is shown as written, not taken for the next letter's mnemonic.
    void ampersandInAnOptionIsShown_data()
    {
        // Single and multiple choice are both covered, since either kind of option has to escape
        // its text.
        QTest::addColumn<bool>("coklu");
        QTest::newRow("one choice") << false;
        QTest::newRow("several choices") << true;
    }
    void ampersandInAnOptionIsShown()
    {
        QFETCH(bool, coklu);
        // One "&" stands before a space and one right before a letter, where Qt would otherwise
        // take "S" as the shortcut.
        listeler({}, {}, json::array{anket(coklu, json::array{json::object{{"id", 1}, {"metin", "Kek & Börek"}, {"oy_sayisi", 0}},
                                                              json::object{{"id", 2}, {"metin", "Meyve&Süt"}, {"oy_sayisi", 0}}},
                                           {})});
        QWidget *page = open(AppRoutes::veliAnketler);
        QVERIFY(page);
        for (const QString &metin : {QStringLiteral("Kek & Börek"), QStringLiteral("Meyve&Süt")}) {
            QAbstractButton *b = nullptr;
            QTRY_VERIFY((b = byName<QAbstractButton>(page, metin)));
            QVERIFY2(QKeySequence::mnemonic(b->text()).isEmpty(), qPrintable(b->text()));
            // The button holds "Kek && Börek", which Qt draws with a single "&". Folding the pair
            // back must give the option's own text.
            QCOMPARE(b->text().replace(QStringLiteral("&&"), QStringLiteral("&")), metin);
        }
    }

    // Shares are of all votes cast: two voters who each chose both options give 50 % and 2 each.
    void resultsAreSharesOfAllVotes_data()
    {
        QTest::addColumn<int>("oy");
        QTest::addColumn<double>("pay");
        QTest::addColumn<QString>("toplam");
        // With no votes the division would be 0 by 0; the share has to be shown as zero.
        QTest::newRow("no votes") << 0 << 0.0 << QStringLiteral("0 oy");
        // Two options with 2 votes each make 4 votes, so each share is 2 / 4 = 0.5. Dividing by
        // the two voters would give 100 % for both.
        QTest::newRow("two voters, both options") << 2 << 0.5 << QStringLiteral("4 oy");
    }
    void resultsAreSharesOfAllVotes()
    {
        QFETCH(int, oy);
        QFETCH(double, pay);
        QFETCH(QString, toplam);
        // The user's votes 1 and 2 are already in the reply, so the page shows results instead of
        // the ballot.
        listeler({}, {}, json::array{anket(true, ikiSecenek(oy, oy), json::array{1, 2})});
        QWidget *page = open(AppRoutes::veliAnketler);
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Cumartesi")));
        QVERIFY(!byName(page, QStringLiteral("Oy Ver")));
        // The expected text uses the app's own percent format, so the test does not depend on
        // where the sign stands.
        QVERIFY(showsText(page, AppFormat::percent(pay) + QStringLiteral(" · ") + QString::number(oy) + QStringLiteral(" oy")));
        QVERIFY(showsText(page, toplam));
    }
};

// These tests click, scroll and lay out real widgets, so they too need the GUI application object.
QTEST_MAIN(tst_VeliDuyurular)
#include "tst_veli_duyurular.moc"
