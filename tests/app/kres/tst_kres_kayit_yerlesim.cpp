// The enrolment pages once shown against the fake backend: after they have settled, no widget
// of theirs keeps asking for another layout (a page that did kept a core busy while on screen),
// neither after opening nor after the window is resized.
#include "kayit_sayfa.h"

#include "app/modules/kres/navigation/kres_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/overlay/dialog_host.h"

#include <QApplication>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// Counts the layout requests delivered to `root` or any widget inside it.
class YerlesimSayaci : public QObject {
public:
    // The filter sits on the application object, so it sees events bound for other objects too;
    // eventFilter() narrows them down to the page. It lives exactly as long as the counter, which
    // keeps one measurement from leaking into the next.
    explicit YerlesimSayaci(QWidget *root) : m_root(root) { qApp->installEventFilter(this); }
    ~YerlesimSayaci() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The isWidgetType() test is what makes the static_cast below valid, since the filter is
        // handed plain QObjects as well.
        if (e->type() == QEvent::LayoutRequest && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            // isAncestorOf() is false for the widget itself, so the root is compared separately.
            // Once the root is gone the pointer is null and nothing more is counted.
            if (m_root && (w == m_root || m_root->isAncestorOf(w))) ++count;
        }
        // Returning false passes the event on. Swallowing it would stop the very layout pass being
        // observed and make a restless page look quiet.
        return false;
    }

private:
    // A QPointer because the page may be deleted while the event loop turns; it then reads as null
    // instead of dangling.
    QPointer<QWidget> m_root;
};

// True when `turns` turns of the event loop deliver no layout request to `page`.
bool sessiz(QWidget *page, int turns)
{
    // A new counter for each call, so when QTRY_VERIFY calls again, requests from an earlier,
    // still settling attempt do not weigh on the new one.
    YerlesimSayaci sayac(page);
    // processEvents() returns at once when nothing is pending, so `turns` is a number of passes,
    // not a length of time.
    for (int i = 0; i < turns; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    return sayac.count == 0;
}

json::object sinif(int id, const char *ad)
{
    return json::object{{"id", id}, {"ad", ad}, {"yas_grubu", "oyun"}, {"kapasite", 15}, {"kayitli_cocuk_sayisi", 3},
                        {"renk", "#3B82F6"}, {"ogretmen_id", nullptr}};
}

json::object veli(int id, const char *ad)
{
    return json::object{{"id", id}, {"ad", ad}, {"soyad", "Kaya"}, {"email", "v@demo.zivezov"}, {"phone", "5321112233"},
                        {"aktif", 1}, {"cocuklar", json::array{}}};
}

json::object basvuru(int id)
{
    return json::object{{"id", id}, {"cocuk_ad", "Deniz"}, {"cocuk_soyad", "Ak"}, {"veli_ad", "Selin"}, {"veli_soyad", "Ak"},
                        {"veli_telefon", "5321234567"}, {"dogum_tarihi", "2022-04-03"}, {"istenen_sinif", "oyun"},
                        {"durum", "beklemede"}};
}

json::object aday(int id, const char *ad)
{
    return json::object{{"id", id}, {"veli_ad", ad}, {"telefon", "532 123 45 67"}, {"durum", "yeni"}, {"oncelik", 0}};
}
} // namespace

// Each row runs answer(), then open(), waits for the content phase and then for quiet, narrows the
// page and waits for quiet again. QObject has to stay the first base because moc requires it;
// KayitSayfa brings the window and sign-in helpers.
class tst_KresKayitYerlesim : public QObject, KayitSayfa {
    Q_OBJECT

    std::unique_ptr<QWidget> m_built;

    // Has to run before open(), so that the replies are registered when a page sends its first
    // request. It covers the lists of all the tested pages, whichever row is running.
    void answer()
    {
        fake().on("GET", QStringLiteral("kres/siniflar/list"),
                  R::ok(json::object{{"siniflar", json::array{sinif(1, "Papatyalar"), sinif(2, "Güneşler")}}}));
        fake().on("GET", QStringLiteral("kres/veliler/list"), R::ok(json::object{{"veliler", json::array{veli(1, "Ayşe"), veli(2, "Mehmet")}}}));
        fake().on("GET", QStringLiteral("kres/on_kayit/list"), R::ok(json::object{{"kayitlar", json::array{basvuru(1), basvuru(2)}}}));
        fake().on("GET", QStringLiteral("kres/aday/list.php"), R::ok(json::object{{"kayitlar", json::array{aday(1, "Selin"), aday(2, "Ece")}}}));
        json::array odemeler;
        // Twelve payments with every third one paid: 3, 6, 9 and 12 carry odenen 6750 and
        // "odendi", the other eight carry 0 and "odenmedi", so both kinds of row get laid out.
        for (int i = 1; i <= 12; ++i)
            odemeler.push_back(json::object{{"id", i}, {"cocuk_id", 1}, {"cocuk_adi", "Ada"}, {"donem", "2026-2027"}, {"tutar", 6750},
                                            {"odenen", i % 3 == 0 ? 6750 : 0}, {"durum", i % 3 == 0 ? "odendi" : "odenmedi"},
                                            {"vade_tarihi", "2026-12-05"}});
        fake().on("GET", QStringLiteral("odemeler/list"), R::ok(json::object{{"odemeler", odemeler}}));
        fake().on("GET", QStringLiteral("kres/aday/huni.php"),
                  R::ok(json::object{{"durumlar", json::object{{"yeni", 2}}}, {"bu_ay_yeni", 2}, {"bu_ay_kayit", 0},
                                     {"bekleme", 0}, {"takip_gereken", 0}}));
    }

    // The candidates page is built as the nursery shell builds it; the others are pushed routes.
    QWidget *open(const QString &route, bool shellBuilt)
    {
        // A pushed page belongs to the application window, so m_built stays empty on this path.
        if (!shellBuilt) return m_app->openAs(QStringLiteral("kres"), route, {}, {.push = true});
        if (!signIn(QStringLiteral("kres"))) return nullptr;
        m_app->settle();
        m_built.reset(KresRoutes::build(route));
        if (!m_built) return nullptr;
        // The window becomes the Qt parent while m_built still owns the page. setParent() also
        // hides a widget, which is why show() comes after it.
        m_built->setParent(m_app->window.get());
        // Nothing here puts the page into a layout of the window, so its size is given by hand.
        m_built->resize(1000, 760);
        m_built->show();
        m_built->raise();
        return m_built.get();
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup()
    {
        DialogHost::closeAll();
        // The page goes while its parent window may still exist: deleting it takes it out of the
        // window's children. The other way round the window would delete it first and m_built
        // would delete it a second time.
        m_built.reset();
        bitir();
    }

    void settledPageAsksForNoLayout_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("shellBuilt");
        QTest::newRow("classes") << AppRoutes::kresSiniflar << false;
        QTest::newRow("parents") << AppRoutes::kresVeliler << false;
        QTest::newRow("pre-registrations") << AppRoutes::kresOnKayit << false;
        QTest::newRow("candidates") << AppRoutes::kresAday << true;
        QTest::newRow("payments") << AppRoutes::kresOdemeler << false;
        // Payments is the one route measured both ways, pushed and built directly.
        QTest::newRow("payments in the shell") << AppRoutes::kresOdemeler << true;
    }
    void settledPageAsksForNoLayout()
    {
        QFETCH(QString, route);
        QFETCH(bool, shellBuilt);
        answer();
        QWidget *page = open(route, shellBuilt);
        QVERIFY(page);
        // Loading swaps content in and lays it out, so quiet is only looked for once the page
        // reports its content phase.
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // Retried until one run of 50 turns passes without a request. A page that needs a few
        // passes to settle still succeeds; one that keeps asking runs into the timeout.
        QTRY_VERIFY(sessiz(page, 50));
        // A new width measures the page once more, then it is quiet again.
        QWidget *sized = shellBuilt ? page : page->window();
        // A directly built page does not follow the window, so it is resized itself, from 1000 to
        // 880 wide. A pushed page gets its width through its window, so there the window is
        // narrowed.
        sized->resize(sized->width() - 120, sized->height());
        QTRY_VERIFY(sessiz(page, 50));
    }
};

QTEST_MAIN(tst_KresKayitYerlesim)
#include "tst_kres_kayit_yerlesim.moc"
