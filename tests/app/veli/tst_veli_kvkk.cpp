// The parent's personal-data deletion requests: list states, statuses, creating and
// withdrawing; against the fake backend.
#include "support/page_fixture.h"

#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/controllers/veli_kvkk_controller.h"
#include "app/routes/veli/veli_routes.h"
#include "platform/reactive/di.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;

namespace {
// Builds one request for the child with id 5. A null gerekce or tarih leaves its key out
// altogether, which is how the tests get a request without a date.
boost::json::object talep(qint64 id, const char *durum, bool benim = true, const char *gerekce = nullptr,
                          const char *tarih = "2026-12-01 10:00:00")
{
    boost::json::object o{{"id", id}, {"cocuk_id", 5}, {"cocuk_ad", "Ada"}, {"cocuk_soyad", "Demir"},
                          {"durum", durum}, {"benim", benim ? 1 : 0}};
    if (gerekce) o["gerekce"] = gerekce;
    if (tarih) o["olusturma_tarihi"] = tarih;
    return o;
}

// Wraps the rows as the list reply; talepler({}) gives an empty array, a successful read with no
// requests.
FakeBackend::Reply talepler(std::initializer_list<boost::json::object> rows)
{
    boost::json::array a;
    for (const auto &r : rows) a.push_back(r);
    return FakeBackend::Reply::ok(boost::json::object{{"talepler", a}});
}

// Ids count up from 5, so cocuklar(2) holds Ada (5) and Can (6), and cocuklar(0) is a successful
// but empty list.
FakeBackend::Reply cocuklar(int n)
{
    boost::json::array a;
    for (int i = 0; i < n; ++i) a.push_back(boost::json::object{{"id", 5 + i}, {"ad", i ? "Can" : "Ada"}, {"soyad", "Demir"}});
    return FakeBackend::Reply::ok(boost::json::object{{"cocuklar", a}});
}

// Finds a visible widget by its exact accessible name. When several match, the last one in the
// search order wins; when none does the result is null, which cocukYoksaTalepYok() relies on.
QWidget *modalButton(QWidget *root, const QString &name)
{
    QWidget *found = nullptr;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (w->accessibleName() == name && w->isVisible()) found = w;
    return found;
}
} // namespace

class tst_VeliKvkk : public QObject {
    Q_OBJECT
    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Scripts the children, signs in and opens the page. It returns nothing because QVERIFY leaves
    // a function with a plain return; tests take the page from m_app->page(). The reply for the
    // request list has to be set before the call.
    void open(int children = 1)
    {
        fake().on("GET", "cocuklar/list", cocuklar(children));
        fake().on("GET", "cocuklar/veli_ozet", FakeBackend::Reply::ok(boost::json::object{{"ozet", boost::json::array{}}}));
        // Passed as the signedIn step, so the parent's home page is reached before the deletion
        // page is opened.
        const auto landed = [this] { QTRY_COMPARE(m_app->route(), QStringLiteral("/veli/home")); };
        QVERIFY(m_app->openAs(QStringLiteral("veli"), AppRoutes::veliKvkk, {}, {.signedIn = landed}));
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void listeDurumlari_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("phase");
        QTest::newRow("failure is an error, not no request") << true << false << "loadError";
        QTest::newRow("no request") << false << true << "loadEmpty";
        QTest::newRow("requests") << false << false << "loadContent";
    }

    void listeDurumlari()
    {
        QFETCH(bool, fails);
        QFETCH(bool, empty);
        QFETCH(QString, phase);
        // The failure has status 500 and no message, so the error phase cannot depend on the
        // server sending a text. The list with content pairs a known status with an unknown one
        // that also lacks a date.
        if (fails) fake().on("GET", "cocuklar/kvkk_list", FakeBackend::Reply::fail(QString(), 500));
        else if (empty) fake().on("GET", "cocuklar/kvkk_list", talepler({}));
        else fake().on("GET", "cocuklar/kvkk_list", talepler({talep(1, "beklemede"), talep(2, "inceleniyor", true, nullptr, nullptr)}));
        open();
        QTRY_COMPARE(loadPhaseOf(m_app->page()), phase);
        if (phase == QLatin1String("loadEmpty")) QVERIFY(showsText(m_app->page(), QStringLiteral("Talep yok")));
        if (phase == QLatin1String("loadContent")) {
            QVERIFY(byName(m_app->page(), QStringLiteral("Bekliyor")));
            // An unknown status as received; no date shows "—".
            QVERIFY(byName(m_app->page(), QStringLiteral("inceleniyor")));
            QVERIFY(showsText(m_app->page(), QStringLiteral("—")));
        }
    }

    // The button needs both conditions: the request is the parent's own and it is still
    // "beklemede". Each of the other rows breaks one of them.
    void geriCekme_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("benim");
        QTest::addColumn<bool>("button");
        QTest::newRow("own pending") << "beklemede" << true << true;
        QTest::newRow("someone else's") << "beklemede" << false << false;
        QTest::newRow("done") << "tamamlandi" << true << false;
        QTest::newRow("withdrawn") << "iptal" << true << false;
    }

    void geriCekme()
    {
        QFETCH(QString, durum);
        QFETCH(bool, benim);
        QFETCH(bool, button);
        // The temporary bytes live until the end of this statement, and talep() has copied them
        // into the JSON object by then.
        fake().on("GET", "cocuklar/kvkk_list", talepler({talep(7, durum.toUtf8().constData(), benim)}));
        fake().on("POST", "cocuklar/kvkk_iptal", FakeBackend::Reply::ok());
        open();
        QTRY_COMPARE(loadPhaseOf(m_app->page()), QStringLiteral("loadContent"));
        QCOMPARE(bool(byName(m_app->page(), QStringLiteral("Geri çek"))), button);
        // The rows without a button end here, as there is nothing to press.
        if (!button) return;
        QVERIFY(click(m_app->page(), QStringLiteral("Geri çek")));
        QTRY_COMPARE(requests(QStringLiteral("cocuklar/kvkk_iptal")).size(), 1);
        const auto body = boost::json::parse(requests(QStringLiteral("cocuklar/kvkk_iptal")).first().body.toStdString()).as_object();
        // The body must name the request's id, 7, and not the child's id, 5, which the same row
        // also carries.
        QCOMPARE(body.at("talep_id").to_number<int>(), 7);
        QTRY_VERIFY(toastShows(QStringLiteral("Talep geri çekildi")));
    }

    // The children were read successfully and there are none, so the press gives a message and no
    // form with a send button.
    void cocukYoksaTalepYok()
    {
        fake().on("GET", "cocuklar/kvkk_list", talepler({}));
        open(0);
        QTRY_COMPARE(loadPhaseOf(m_app->page()), QStringLiteral("loadEmpty"));
        QVERIFY(click(m_app->page(), QStringLiteral("Yeni silme talebi")));
        // The text is looked for in the whole window, because it need not be part of the page
        // itself.
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Çocuk bulunamadı")));
        QVERIFY(!modalButton(m_app->window.get(), QStringLiteral("Talebi Gönder")));
    }

    // A children list that could not be read is no "no child": the form says so and its retry
    // asks again.
    void cocukListesiHatasi()
    {
        fake().on("GET", "cocuklar/kvkk_list", talepler({}));
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::fail(QStringLiteral("Sunucu hatası"), 500));
        // open() cannot be used here, since it would script a working children list. Its steps are
        // done by hand: sign in, wait for the home page, then open the route.
        QVERIFY(signIn(QStringLiteral("veli")));
        QTRY_COMPARE(m_app->route(), QStringLiteral("/veli/home"));
        m_app->open(AppRoutes::veliKvkk);
        QTRY_COMPARE(loadPhaseOf(m_app->page()), QStringLiteral("loadEmpty"));
        // The press itself is repeated until it succeeds, so the button may appear a little after
        // the phase changes.
        QTRY_VERIFY(click(m_app->page(), QStringLiteral("Yeni silme talebi")));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Çocuk listesi yüklenemedi")));
        QVERIFY(!showsText(m_app->window.get(), QStringLiteral("Çocuk bulunamadı")));
        // Counted just before the retry, because the list has already been asked for by then; any
        // rise afterwards comes after the press.
        const int before = int(requests(QStringLiteral("cocuklar/list")).size());
        QVERIFY(click(m_app->window.get(), QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(int(requests(QStringLiteral("cocuklar/list")).size()) > before);
    }

    void talepGonder_data()
    {
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("gerekce");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("sentChild");
        // Three blanks count as no reason, so the key must be missing from the body.
        QTest::newRow("one child, blanks: no gerekce") << 1 << "   " << true << 5;
        QTest::newRow("two children, first chosen, reason") << 2 << "Taşınıyoruz" << true << 5;
        QTest::newRow("refused keeps the dialog") << 1 << "Neden" << false << 5;
    }

    // Sends a request through the form and follows both outcomes: acceptance closes the dialog,
    // refusal leaves it open with the text still in it.
    void talepGonder()
    {
        QFETCH(int, children);
        QFETCH(QString, gerekce);
        QFETCH(bool, ok);
        QFETCH(int, sentChild);
        fake().on("GET", "cocuklar/kvkk_list", talepler({}));
        fake().on("POST", "kres/cocuk_silme_talebi",
                  ok ? FakeBackend::Reply::ok(nullptr, QStringLiteral("Talep alındı")) : FakeBackend::Reply::fail(QStringLiteral("Zaten bekleyen talep var")));
        open(children);
        QTRY_COMPARE(loadPhaseOf(m_app->page()), QStringLiteral("loadEmpty"));
        // The form must not be opened before the children have arrived, or it would have no child
        // to offer.
        QTRY_VERIFY(!Di::find<VeliCocuklarimController>().cocuklar.peek().isEmpty());
        QVERIFY(click(m_app->page(), QStringLiteral("Yeni silme talebi")));
        QPlainTextEdit *edit = nullptr;
        // The assignment sits inside the polled condition, so the search is repeated until the
        // dialog's text field exists and edit then points to it. The extra parentheses mark the
        // assignment as intended.
        QTRY_VERIFY((edit = m_app->window->findChild<QPlainTextEdit *>()));
        auto *combo = m_app->window->findChild<QComboBox *>();
        // The choice of child exists in the form either way but shows only when there is more than
        // one child.
        QCOMPARE(combo->isVisibleTo(m_app->window.get()), children > 1);
        edit->setPlainText(gerekce);
        QTest::mouseClick(modalButton(m_app->window.get(), QStringLiteral("Talebi Gönder")), Qt::LeftButton);
        QTRY_COMPARE(requests(QStringLiteral("kres/cocuk_silme_talebi")).size(), 1);
        const auto body = boost::json::parse(requests(QStringLiteral("kres/cocuk_silme_talebi")).first().body.toStdString()).as_object();
        // The test never touches the choice, so with two children the first one, id 5, must be
        // preselected.
        QCOMPARE(body.at("cocuk_id").to_number<int>(), sentChild);
        QCOMPARE(body.contains("gerekce"), !gerekce.trimmed().isEmpty());
        if (ok) {
            QTRY_VERIFY(toastShows(QStringLiteral("Talep alındı")));
            // The text field disappears together with the dialog, so its absence shows that the
            // dialog has closed.
            QTRY_VERIFY(!m_app->window->findChild<QPlainTextEdit *>());
        } else {
            QTRY_VERIFY(toastShows(QStringLiteral("Zaten bekleyen talep var")));
            // The toast may come before a closing dialog is gone. Letting events run first keeps
            // the next check from passing too early.
            settle(4);
            QVERIFY(m_app->window->findChild<QPlainTextEdit *>());
            // The reason must survive the refusal, so that the parent need not type it again.
            QCOMPARE(m_app->window->findChild<QPlainTextEdit *>()->toPlainText(), gerekce);
        }
    }

    // Text set from code is limited as well, not just typing: 501 letters go in and 500 remain.
    // The size is compared without waiting, so the cut has to happen before setPlainText returns.
    void gerekce500()
    {
        fake().on("GET", "cocuklar/kvkk_list", talepler({}));
        open(1);
        QTRY_VERIFY(!Di::find<VeliCocuklarimController>().cocuklar.peek().isEmpty());
        QVERIFY(click(m_app->page(), QStringLiteral("Yeni silme talebi")));
        QPlainTextEdit *edit = nullptr;
        QTRY_VERIFY((edit = m_app->window->findChild<QPlainTextEdit *>()));
        edit->setPlainText(QString(501, QLatin1Char('a')));
        QCOMPARE(edit->toPlainText().size(), 500);
    }
};

QTEST_MAIN(tst_VeliKvkk)
#include "tst_veli_kvkk.moc"
