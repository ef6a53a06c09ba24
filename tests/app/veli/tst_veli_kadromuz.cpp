// The parent's staff page against the fake backend: members the management hid never show,
// the management's order is followed, and a failed read is an error with a retry.
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/routes/veli/veli_routes.h"

#include <QSet>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("kadromuz/list");

// Every member gets the surname "Er", so "Ece" appears on the page as "Ece Er". The hidden flag
// travels as the number 1 or 0, not as a JSON boolean.
json::object uye(int id, const char *rol, const char *ad, int sira, bool gizli)
{
    return json::object{{"id", id},     {"role", rol},           {"ad", ad},
                        {"soyad", "Er"}, {"kadromuz_sira", sira}, {"kadromuz_gizle", gizli ? 1 : 0}};
}
} // namespace

class tst_VeliKadromuz : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Signs in with child 7 active and opens the staff page. The list reply has to be scripted
    // before the call.
    QWidget *open()
    {
        VeliCocukSecimi::cocuklar({7});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliKadromuz, {}, VeliCocukSecimi::aktifCocukla(7));
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void gizliVeSira()
    {
        // The rows arrive as Can (3), Ece (1), hidden (2), Selin (0), so neither the order of
        // arrival nor the ids give the expected result; the page has to sort by kadromuz_sira.
        fake().on("GET", kList,
                  R::ok(json::object{{"kadro", json::array{uye(1, "ogretmen", "Can", 3, false), uye(2, "ogretmen", "Ece", 1, false),
                                                           uye(3, "ogretmen", "Gizli", 2, true), uye(4, "kres", "Selin", 0, false)}}}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // The hidden member sits between the two teachers at place 2, so hiding must work in the
        // middle of the list as well.
        QVERIFY(!showsText(page, QStringLiteral("Gizli Er")));
        QVERIFY(showsText(page, QStringLiteral("Selin Er")));
        // Teachers in the management's order: Ece (1) before Can (3).
        QStringList sira;
        // Keeps the two teachers' names in the order texts() gives them and drops everything else,
        // so headings or the manager's card cannot disturb the comparison.
        for (const QString &t : texts(page))
            if (t == QLatin1String("Ece Er") || t == QLatin1String("Can Er"))
                sira << t;
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(sira, (QStringList{QStringLiteral("Ece Er"), QStringLiteral("Can Er")}));
    }

    // Managers on their own full-width cards, teachers as tiles in as many columns as tiles of
    // at most 220 fit, following the width; a photo where the member has one, else the
    // initial in capitals.
    void kartlarVeIzgara()
    {
        json::array kadro{uye(9, "kres", "ilknur", 0, false)};
        // back() is the manager just added, so this has to run before the loop appends the
        // teachers, who all stay without a photo.
        kadro.back().as_object()["foto_url"] = "/uploads/kadro/9.jpg";
        for (int i = 1; i <= 7; ++i) kadro.push_back(uye(i, "ogretmen", "Öğretmen", i, false));
        fake().on("GET", kList, R::ok(json::object{{"kadro", kadro}}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QWidget *yonetici = PageFixture::findChild<QWidget>(page, QStringLiteral("kadroUyesi_9"));
        QVERIFY(yonetici);
        QVERIFY(PageFixture::findChild<QWidget>(yonetici, QStringLiteral("uyeFoto")));
        QVERIFY(byName(yonetici, QStringLiteral("Yönetici")));
        QWidget *izgara = PageFixture::findChild<QWidget>(page, QStringLiteral("kadroIzgarasi"));
        QVERIFY(izgara);
        // The manager's card must be on the page but outside the teachers' grid.
        QVERIFY(!izgara->isAncestorOf(yonetici));
        // Counts columns by the distinct left edges of the grid's direct child widgets: seven
        // tiles in three columns give three different x values.
        const auto sutunlar = [izgara] {
            QSet<int> x;
            for (QObject *o : izgara->children())
                if (auto *w = qobject_cast<QWidget *>(o)) x.insert(w->x());
            return int(x.size());
        };
        // One page is resized from wide to narrow, so the grid has to follow its width and not
        // just start out right.
        for (const int genislik : {1280, 700, 420}) {
            m_app->window->resize(genislik, 800);
            // The layout has to run before the grid's width is read, as the expected count is
            // worked out from it.
            m_app->settle();
            // 232 is the 220 limit plus 12, and adding 231 before the whole-number division rounds
            // up. A grid 400 wide gives 631 / 232 = 2 columns, one 1000 wide gives 1231 / 232 = 5.
            const int beklenen = std::max(1, (izgara->width() + 12 + 219) / 232);
            // Seven tiles cannot have more than seven left edges, however wide the grid is.
            QTRY_COMPARE(sutunlar(), std::min(7, beklenen));
            QWidget *ilk = PageFixture::findChild<QWidget>(izgara, QStringLiteral("kadroUyesi_1"));
            QVERIFY(ilk->width() <= 220);
            // The tiles keep their shape at each width: 205 by 250 gives 0.82, and 0.02 is left
            // for rounding to whole pixels.
            QVERIFY(std::abs(ilk->width() / double(ilk->height()) - 0.82) < 0.02);
        }
        // The window is still at 420 from the last pass, so the grid must have become clearly
        // narrower than a fixed four columns.
        QVERIFY(sutunlar() < 4);
        QWidget *ogretmen = PageFixture::findChild<QWidget>(izgara, QStringLiteral("kadroUyesi_3"));
        QVERIFY(PageFixture::findChild<QWidget>(ogretmen, QStringLiteral("uyeBasHarf")));
        QVERIFY(byName(ogretmen, QStringLiteral("Öğretmen Er")));
    }

    // The failure is scripted without a limit. The page must offer the retry and must not show the
    // empty list's text, which would claim that there are no staff.
    void hata()
    {
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası")));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("Henüz personel eklenmemiş")));
        QVERIFY(byName(page, QStringLiteral("Tekrar dene")));
    }
};

QTEST_MAIN(tst_VeliKadromuz)
#include "tst_veli_kadromuz.moc"
