// The parent's arrival bell against the fake backend: what a notice sends, the form going back
// to its starting choices only after an accepted notice, and how history records read.
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/records/veli/kurum_zili_bildirim.h"
#include "app/modules/veli/views/veli_kurum_zili_view.h"
#include "app/routes/veli/veli_routes.h"

#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The list is read when the page opens and again after an accepted notice, so gonder() counts its
// requests.
const QString kList = QStringLiteral("kurum_zili/list");
const QString kOlustur = QStringLiteral("kurum_zili/olustur");
} // namespace

class tst_VeliKurumZili : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Sets up two children with 7 active, which is the id the notice must carry. findChild looks
    // below a widget and never at the widget itself, so the cast covers the case where the opened
    // page is the view. A failed opening gives null, which the caller checks.
    VeliKurumZiliView *open()
    {
        VeliCocukSecimi::cocuklar({7, 8});
        QWidget *w = m_app->openAs(QStringLiteral("veli"), AppRoutes::veliKurumZili, {}, VeliCocukSecimi::aktifCocukla(7));
        return w ? w->findChild<VeliKurumZiliView *>() ? w->findChild<VeliKurumZiliView *>() : qobject_cast<VeliKurumZiliView *>(w) : nullptr;
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    // The notice's keys; the form returns to "teslim", 10 minutes and no note only when the
    // notice was accepted.
    void gonder_data()
    {
        QTest::addColumn<bool>("kabul");
        QTest::newRow("kabul") << true;
        QTest::newRow("ret") << false;
    }
    // Changes every choice away from its starting value, sends the notice, and then looks at
    // whether the form went back. Values that were still at their start could not show the
    // difference.
    void gonder()
    {
        QFETCH(bool, kabul);
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", json::array{}}}));
        fake().on("POST", kOlustur, kabul ? R::ok(json::object{{"id", 1}}) : R::fail(QStringLiteral("Sunucu hatası")));
        VeliKurumZiliView *page = open();
        QVERIFY(page);
        // Waits for the first list read to finish, so that a later second request can be put down
        // to the accepted notice.
        QTRY_VERIFY(showsText(page, QStringLiteral("Henüz bildirim göndermediniz")));
        QVERIFY(click(page, QStringLiteral("Alacağım")));
        QVERIFY(click(page, QStringLiteral("20 dk")));
        QVERIFY(click(page, QStringLiteral("20 dk")));   // the chosen chip stays chosen
        QCOMPARE(page->eta(), 20);
        // A note of nothing but blanks counts as no note, and its key must be absent from the body
        // rather than empty.
        page->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("   "));
        QVERIFY(click(page, QStringLiteral("Bildirim Gönder")));
        QTRY_COMPARE(requests(kOlustur).size(), 1);
        const auto body = requests(kOlustur).first().jsonObject();
        // as_int64 throws unless the value is stored as a whole number, so an id sent as text
        // would fail here.
        QCOMPARE(body.at("cocuk_id").as_int64(), 7);
        QCOMPARE(body.at("eta_dakika").as_int64(), 20);
        QCOMPARE(QString::fromStdString(std::string(body.at("yon").as_string())), QStringLiteral("alma"));
        QVERIFY(!body.contains("aciklama"));
        if (kabul) {
            QTRY_COMPARE(page->yon(), QStringLiteral("teslim"));
            QCOMPARE(page->eta(), 10);
            // An accepted notice makes the page read its history again: one read on opening, at
            // least one more now.
            QTRY_VERIFY(requests(kList).size() >= 2);
        } else {
            // A refusal shows the server's own message, and the choices stay so the parent can
            // send again without filling in the form anew.
            QTRY_VERIFY(toastShows(QStringLiteral("Sunucu hatası")));
            QCOMPARE(page->yon(), QStringLiteral("alma"));
            QCOMPARE(page->eta(), 20);
        }
    }

    // Column "eta" uses -1 for a record without a usable time.
    void kayit_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("teslim");
        QTest::addColumn<int>("eta");
        QTest::addColumn<QString>("ad");
        // A missing yon does not count as "teslim".
        QTest::newRow("yön yok") << R"({"id":1,"eta_dakika":15,"cocuk_ad":"Ada","cocuk_soyad":"Demir"})" << false << 15 << "Ada Demir";
        // A time sent as the text "15" is not converted but treated as missing. With no child's
        // name the record falls back to "Bildirim".
        QTest::newRow("süre metin") << R"({"id":2,"yon":"teslim","eta_dakika":"15"})" << true << -1 << "Bildirim";
        // The fraction is cut off, not rounded: 12.7 gives 12. The blanks around the name go too,
        // and the missing surname leaves no trailing space.
        QTest::newRow("küsuratlı süre") << R"({"id":3,"yon":"teslim","eta_dakika":12.7,"cocuk_ad":" Can "})" << true << 12 << "Can";
    }
    void kayit()
    {
        QFETCH(QString, json);
        QFETCH(bool, teslim);
        QFETCH(int, eta);
        QFETCH(QString, ad);
        // The local variable json does not get in the way here: before "::" the language looks up
        // only namespaces, types and templates, so json::parse still means boost::json.
        const auto b = VeliZilBildirimi::fromJson(json::parse(json.toStdString()).as_object());
        QCOMPARE(b.teslim(), teslim);
        QCOMPARE(b.etaDakika() ? int(*b.etaDakika()) : -1, eta);
        QCOMPARE(b.cocukAdi(), ad);
    }
};

QTEST_MAIN(tst_VeliKurumZili)
#include "tst_veli_kurum_zili.moc"
