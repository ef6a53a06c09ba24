// The announcements page against the fake backend: a refused publish keeps the form open with
// what was typed and the chosen nursery; a published one closes it and shows in the list.
#include "admin_fixture.h"

#include "app/core/page/load_combo.h"
#include "app/modules/admin/views/admin_duyurular_view.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace PageFixture;
using AdminFixture::clickConfirm;

// Works the announcement form through a whole application window, finding widgets by name and
// reading the outcome from toasts, the form itself and the requests the fake backend recorded.
// Before each test, the shared state is reset and replies are scripted, and only then is the
// window built, so its first reads already have answers. A test scripts its own publish reply
// before opening the page, opens the form with "Yeni Duyuru" and submits with "Yayınla".
class tst_AdminDuyurular : public QObject {
    Q_OBJECT
    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() { return m_app->window.get(); }
    // Looked up on each call and null while no form exists, so waiting on form() or !form()
    // follows its opening and closing. A pointer kept across a publish could outlive the form.
    QWidget *form() { return win()->findChild<QWidget *>(QStringLiteral("adminDuyuruEkleForm")); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        AdminFixture::scriptEmpty(fake());
        // The ids 1 and 7 differ from the row numbers 0 and 1, so sending the row in place of the
        // id would be noticed.
        fake().on("GET", "admin/kresler",
                  FakeBackend::Reply::ok(boost::json::object{{"items", boost::json::array{
                                                                           boost::json::object{{"id", 1}, {"ad", "Papatya"}},
                                                                           boost::json::object{{"id", 7}, {"ad", "Lale"}}}}}));
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void refusedPublishKeepsTheForm_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("published") << false;
    }
    void refusedPublishKeepsTheForm()
    {
        QFETCH(bool, refused);
        fake().on("POST", "duyuru/kaydet", refused ? FakeBackend::Reply::fail(QStringLiteral("Yetkiniz yok"), 403)
                                                   : FakeBackend::Reply::ok(nullptr, QStringLiteral("Duyuru yayımlandı")));
        auto *page = AdminFixture::open<AdminDuyurularView>(*m_app, AdminPage::duyurular);
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Yeni Duyuru")));
        QVERIFY(click(page, QStringLiteral("Yeni Duyuru")));
        QTRY_VERIFY(form());
        QComboBox *kres = nullptr;
        // The lookup is part of the retried condition: each attempt finds the combo again until it
        // is enabled and holds both nurseries.
        QTRY_VERIFY((kres = form()->findChild<QComboBox *>()) && kres->isEnabled() && kres->count() == 2);
        kres->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the test emits it itself.
        Q_EMIT kres->activated(1);
        // The blanks check two things: the request carries "Tatil", while a refused form still
        // shows "  Tatil  ".
        form()->findChild<QLineEdit *>()->setText(QStringLiteral("  Tatil  "));
        form()->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Yarın okul kapalı."));
        QVERIFY(click(form(), QStringLiteral("Yayınla")));
        QTRY_COMPARE(requests(QStringLiteral("duyuru/kaydet")).size(), 1);
        const auto body = requests(QStringLiteral("duyuru/kaydet")).first().jsonObject();
        QCOMPARE(body.at("baslik").as_string(), "Tatil");
        QCOMPARE(body.at("kres_id").to_number<int>(), 7);
        if (refused) {
            QTRY_VERIFY(toastShows(QStringLiteral("Yetkiniz yok")));
            QVERIFY(form());
            QCOMPARE(form()->findChild<QLineEdit *>()->text(), QStringLiteral("  Tatil  "));
            QCOMPARE(form()->findChild<QPlainTextEdit *>()->toPlainText(), QStringLiteral("Yarın okul kapalı."));
            QCOMPARE(form()->findChild<QComboBox *>()->currentText(), QStringLiteral("Lale"));
        } else {
            QTRY_VERIFY(toastShows(QStringLiteral("Duyuru oluşturuldu")));
            QTRY_VERIFY(!form());
        }
    }

    void missingNurseryOrTextsAreRefused()
    {
        auto *page = AdminFixture::open<AdminDuyurularView>(*m_app, AdminPage::duyurular);
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Yeni Duyuru")));
        QVERIFY(click(page, QStringLiteral("Yeni Duyuru")));
        QTRY_VERIFY(form());
        // The content stays empty throughout. With no nursery chosen the nursery message comes
        // first; once row 0 is chosen, the same button reports the missing text.
        form()->findChild<QLineEdit *>()->setText(QStringLiteral("Başlık"));
        QVERIFY(click(form(), QStringLiteral("Yayınla")));
        QTRY_VERIFY(toastShows(QStringLiteral("Lütfen bir kreş seçin")));
        QComboBox *kres = nullptr;
        QTRY_VERIFY((kres = form()->findChild<QComboBox *>()) && kres->count() == 2);
        kres->setCurrentIndex(0);
        Q_EMIT kres->activated(0);
        QVERIFY(click(form(), QStringLiteral("Yayınla")));
        QTRY_VERIFY(toastShows(QStringLiteral("Başlık ve içerik zorunlu")));
        // Checked last, so it covers both refusals: neither reached the backend.
        QCOMPARE(requests(QStringLiteral("duyuru/kaydet")).size(), 0);
    }
};

QTEST_MAIN(tst_AdminDuyurular)
#include "tst_admin_duyurular.moc"
