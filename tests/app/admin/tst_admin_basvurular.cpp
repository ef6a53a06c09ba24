// The nursery applications page against the fake backend: approving asks first, a rejection
// without a reason sends none, and an application without a sign-up time shows no date.
#include "admin_fixture.h"

#include "app/modules/admin/views/admin_kres_basvurular_view.h"
#include "app/modules/admin/widgets/admin_kit.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>

using namespace PageFixture;
using AdminFixture::clickConfirm;
using AdminFixture::kartaTikla;
using AdminFixture::kartSirasi;

namespace {
// One application, pending unless told otherwise. A null `tarih` leaves the sign-up time out
// altogether.
boost::json::object basvuru(qint64 id, const char *ad, const char *durum = "beklemede", const char *tarih = "2026-03-05 10:00:00")
{
    boost::json::object o{{"id", id}, {"kres_adi", ad}, {"yetkili_adi", "Yetkili"}, {"email", "a@b.test"}, {"telefon", "555"},
                          {"sehir", "Ankara"}, {"ilce", ""}, {"durum", durum}};
    if (tarih) o["ilk_kayit_tarihi"] = tarih;
    return o;
}

// The rows go under "items", the same key the fixture's empty answer for this list uses.
FakeBackend::Reply liste(std::initializer_list<boost::json::object> rows)
{
    boost::json::array a;
    for (const auto &r : rows) a.push_back(r);
    return FakeBackend::Reply::ok(boost::json::object{{"items", a}});
}
} // namespace

// Each test drives the page as a user would, through its cards, tabs and dialogs, and then judges
// by the requests the fake backend received and by what the page shows.
class tst_AdminBasvurular : public QObject {
    Q_OBJECT
    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() { return m_app->window.get(); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // The empty answers are in place before the window exists; a test then replaces the ones it
    // needs and opens the page.
    void init()
    {
        reset();
        AdminFixture::scriptEmpty(fake());
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void approvingAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("declined sends nothing") << false;
        QTest::newRow("confirmed approves") << true;
    }
    void approvingAsksFirst()
    {
        QFETCH(bool, confirm);
        fake().on("GET", "kres/basvuru/list.php", liste({basvuru(3, "Lale Kreşi")}));
        fake().on("POST", "kres/basvuru/onayla.php", FakeBackend::Reply::ok());
        auto *page = AdminFixture::open<AdminKresBasvurularView>(*m_app, AdminPage::basvurular);
        QVERIFY(page);
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Lale Kreşi")) >= 0);
        QVERIFY(kartaTikla(page, QStringLiteral("Lale Kreşi"), QStringLiteral("Onayla")));
        QTRY_VERIFY(showsText(win(), QStringLiteral("Başvuruyu Onayla")));
        // The question is on screen but not yet answered, so nothing may have been sent.
        QCOMPARE(requests(QStringLiteral("kres/basvuru/onayla.php")).size(), 0);
        QVERIFY(clickConfirm(win(), confirm));
        if (!confirm) {
            // There is no event to wait for when nothing should happen, so a short pause gives a
            // wrong request time to appear.
            QTest::qWait(200);
            QCOMPARE(requests(QStringLiteral("kres/basvuru/onayla.php")).size(), 0);
            return;
        }
        QTRY_COMPARE(requests(QStringLiteral("kres/basvuru/onayla.php")).size(), 1);
        // The id is that of the listed application, so the decision reached the right one.
        QCOMPARE(requests(QStringLiteral("kres/basvuru/onayla.php")).first().jsonObject().at("id").to_number<int>(), 3);
        QTRY_VERIFY(toastShows(QStringLiteral("Lale Kreşi onaylandı.")));
    }

    // Each tab's card carries its own decision; the approved one's undoing asks first, the
    // rejected one's goes straight; while it runs the card's buttons are inactive and a second
    // press, on the card or in its menu, sends nothing.
    void eachTabsDecisionRunsOnce_data()
    {
        // `sekme` is the tab's caption with its count, 1 because the list holds one application.
        // `sorar` tells whether a question comes first, and `yol` is where the decision goes: both
        // ways back to pending use the same endpoint.
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<bool>("sorar");
        QTest::addColumn<QString>("yol");
        QTest::newRow("pending") << "beklemede" << "Beklemede (1)" << "Onayla" << true << "kres/basvuru/onayla.php";
        QTest::newRow("approved") << "onaylandi" << "Onaylananlar (1)" << "Onayı Geri Al" << true << "kres/basvuru/geri_al.php";
        QTest::newRow("rejected") << "reddedildi" << "Reddedilenler (1)" << "Beklemeye Al" << false << "kres/basvuru/geri_al.php";
    }
    void eachTabsDecisionRunsOnce()
    {
        QFETCH(QString, durum);
        QFETCH(QString, sekme);
        QFETCH(QString, dugme);
        QFETCH(bool, sorar);
        QFETCH(QString, yol);
        const QByteArray d = durum.toUtf8();
        fake().on("GET", "kres/basvuru/list.php", liste({basvuru(3, "Lale Kreşi", d.constData())}));
        // The 800 ms delay keeps the decision running while the inactive button, the second press
        // and the menu are tried below.
        fake().on("POST", yol, FakeBackend::Reply::ok().delayed(800));
        auto *page = AdminFixture::open<AdminKresBasvurularView>(*m_app, AdminPage::basvurular);
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, sekme));
        QVERIFY(click(page, sekme));
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Lale Kreşi")) >= 0);
        KartListesi *l = AdminFixture::kartListesi(page);
        // The card's menu offers the same decision as its button, as the first entry.
        QCOMPARE(l->row(kartSirasi(page, QStringLiteral("Lale Kreşi"))).menuAdlari.value(0), dugme);
        QVERIFY(kartaTikla(page, QStringLiteral("Lale Kreşi"), dugme));
        // A confirm button that exists but is hidden does not count as an open question.
        const auto soruAcik = [this] {
            auto *b = win()->findChild<QAbstractButton *>(QStringLiteral("confirmOk"));
            return b && b->isVisible();
        };
        if (sorar) {
            QTRY_VERIFY(soruAcik());
            QVERIFY(clickConfirm(win(), true));
            // The first question must be gone, or the later check for a second one could find this
            // one.
            QTRY_VERIFY(!soruAcik());
        }
        QTRY_COMPARE(requests(yol).size(), 1);
        QCOMPARE(requests(yol).first().jsonObject().at("id").to_number<int>(), 3);
        // Checked after the request has gone out and before its delayed answer, which is the time
        // the button has to be inactive.
        QVERIFY(l->row(kartSirasi(page, QStringLiteral("Lale Kreşi"))).ek->dugmeler.value(0).pasif);
        // The press has to reach the button's place on the card; that it sends nothing shows in
        // the count at the end.
        QVERIFY(kartaTikla(page, QStringLiteral("Lale Kreşi"), dugme));
        l->setFocus();
        // The menu key opens the menu of the current card, so the list needs the focus and the
        // card has to be chosen first.
        l->setCurrentRow(kartSirasi(page, QStringLiteral("Lale Kreşi")));
        QTest::keyClick(l, Qt::Key_Menu);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // The entry is fetched while the menu is open and triggered after it has closed, so no
        // popup is left in the way of the checks that follow.
        QAction *girdi = menu->actions().value(0);
        menu->close();
        QVERIFY(girdi && girdi->text() == dugme);
        girdi->trigger();
        // Long enough for a second question to open, and well short of the 800 ms the decision
        // takes.
        QTest::qWait(100);
        QVERIFY(!soruAcik());
        // Approving has its own message; the two ways back to pending share the other one.
        QTRY_VERIFY(toastShows(dugme == QLatin1String("Onayla") ? QStringLiteral("Lale Kreşi onaylandı.")
                                                                : QStringLiteral("Lale Kreşi tekrar beklemeye alındı.")));
        // Counted after the message, when the decision has ended: the first press sent one request
        // and the two later ones added none.
        QCOMPARE(requests(yol).size(), 1);
    }

    // A reviewed application whose reload fails leaves its tab, so it offers no second review.
    void reviewedApplicationAfterAFailedReload()
    {
        // Shared with the backend's handler, so the test can switch the list from answering to
        // failing between the first load and the reload.
        auto okundu = std::make_shared<bool>(false);
        fake().on("GET", "kres/basvuru/list.php", [okundu](const FakeBackend::Request &) {
            if (*okundu) return FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500);
            return liste({basvuru(3, "Lale Kreşi")});
        });
        fake().on("POST", "kres/basvuru/onayla.php", FakeBackend::Reply::ok());
        auto *page = AdminFixture::open<AdminKresBasvurularView>(*m_app, AdminPage::basvurular);
        QVERIFY(page);
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Lale Kreşi")) >= 0);
        *okundu = true;
        QVERIFY(kartaTikla(page, QStringLiteral("Lale Kreşi"), QStringLiteral("Onayla")));
        QTRY_VERIFY(showsText(win(), QStringLiteral("Başvuruyu Onayla")));
        QVERIFY(clickConfirm(win(), true));
        QTRY_VERIFY(toastShows(QStringLiteral("Lale Kreşi onaylandı.")));
        // The list request fails from now on, so the card can only leave because the page itself
        // takes it out after the approval.
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Lale Kreşi")) < 0);
        // The tab reads as empty, not as failed.
        QVERIFY(showsText(page, QStringLiteral("Bekleyen başvuru yok")));
        QCOMPARE(requests(QStringLiteral("kres/basvuru/onayla.php")).size(), 1);
    }

    void signUpDate_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("gun");
        // The time of day is dropped and the month shortened: "2026-03-05 10:00:00" becomes "05
        // MAR 2026".
        QTest::newRow("with a date") << "2026-03-05 10:00:00" << "05 MAR 2026";
        QTest::newRow("without one") << "" << "—";
        QTest::newRow("unreadable") << "dün" << "—";
    }
    void signUpDate()
    {
        QFETCH(QString, tarih);
        QFETCH(QString, gun);
        // Keeps the bytes alive while basvuru() reads them through a pointer.
        const QByteArray t = tarih.toUtf8();
        // An empty text stands for a missing key, so "without one" and "unreadable" are two
        // separate cases that end in the same dash.
        fake().on("GET", "kres/basvuru/list.php", liste({basvuru(3, "Lale Kreşi", "beklemede", tarih.isEmpty() ? nullptr : t.constData())}));
        auto *page = AdminFixture::open<AdminKresBasvurularView>(*m_app, AdminPage::basvurular);
        QVERIFY(page);
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Lale Kreşi")) >= 0);
        QCOMPARE(AdminFixture::kartListesi(page)->row(kartSirasi(page, QStringLiteral("Lale Kreşi"))).basNot, gun);
    }

    // The reason box has the focus as it opens: what the user types first is the reason sent;
    // with nothing typed no reason goes.
    void rejectionSendsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("neden");
        QTest::newRow("none") << QString();
        QTest::newRow("typed at once") << QStringLiteral("Eksik belge");
    }
    void rejectionSendsWhatWasTyped()
    {
        QFETCH(QString, neden);
        fake().on("GET", "kres/basvuru/list.php", liste({basvuru(3, "Lale Kreşi")}));
        fake().on("POST", "kres/basvuru/reddet.php", FakeBackend::Reply::ok());
        auto *page = AdminFixture::open<AdminKresBasvurularView>(*m_app, AdminPage::basvurular);
        QVERIFY(page);
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Lale Kreşi")) >= 0);
        QVERIFY(kartaTikla(page, QStringLiteral("Lale Kreşi"), QStringLiteral("Reddet")));
        QPlainTextEdit *alan = nullptr;
        // The inner brackets hold an assignment: the lookup is repeated until the box exists, and
        // `alan` then points to it.
        QTRY_VERIFY((alan = win()->findChild<QPlainTextEdit *>()));
        QTRY_COMPARE(QApplication::focusWidget(), alan);
        // The keys go to whatever holds the focus, not to `alan` directly, as they would for a
        // user who starts typing at once. For an empty reason no key is pressed.
        QTest::keyClicks(QApplication::focusWidget(), neden);
        QWidget *form = nullptr;
        QTRY_VERIFY((form = win()->findChild<QWidget *>(QStringLiteral("adminRedNedeniForm"))));
        // Searched within the form, because the card behind it has a button with the same caption.
        QVERIFY(click(form, QStringLiteral("Reddet")));
        QTRY_COMPARE(requests(QStringLiteral("kres/basvuru/reddet.php")).size(), 1);
        const auto body = requests(QStringLiteral("kres/basvuru/reddet.php")).first().jsonObject();
        // With nothing typed the key must be absent, not sent with an empty text: the "none" row
        // expects false here, "Eksik belge" expects true.
        QCOMPARE(body.contains("red_nedeni"), !neden.isEmpty());
        if (!neden.isEmpty()) QCOMPARE(QString::fromStdString(std::string(body.at("red_nedeni").as_string())), neden);
    }
};

QTEST_MAIN(tst_AdminBasvurular)
#include "tst_admin_basvurular.moc"
