// The floating add button of the nursery's record pages lies over the scrolling body: whatever
// the window, the body scrolls far enough that every card, its menu included, can come out
// from under the button.
#include "kayit_sayfa.h"

#include "app/modules/kres/views/kres_on_kayit_view.h"
#include "app/modules/kres/views/kres_siniflar_view.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/routes/kres/kres_routes.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// Every class built here has the same content apart from its id, so the test finds cards by widget
// name and count, not by text.
json::object sinif(int id, const char *ad)
{
    return json::object{{"id", id}, {"ad", ad}, {"yas_grubu", "oyun"}, {"kapasite", 15},
                        {"renk", "#3B82F6"}, {"ogretmen_adi", "Ayşe Yılmaz"}, {"ogretmen_id", 7}};
}

json::object basvuru(int id, const char *ad)
{
    return json::object{{"id", id}, {"cocuk_ad", ad}, {"cocuk_soyad", "Ak"}, {"veli_ad", "Selin"}, {"veli_soyad", "Ak"},
                        {"veli_telefon", "5321234567"}, {"dogum_tarihi", "2022-04-03"}, {"istenen_sinif", "oyun"},
                        {"durum", "beklemede"}};
}

// Brings a widget nested anywhere below `page` into the page's coordinates, so that the button and
// a card with different parents can be compared. `page` has to be an ancestor of `w`, as mapTo()
// requires.
QRect inside(const QWidget *w, const QWidget *page) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); }

} // namespace

class tst_KresFloatingButton : public QObject, KayitSayfa {
    Q_OBJECT

    QWidget *visibleSidebar() const
    {
        for (auto *w : m_app->window->findChildren<QWidget *>(QStringLiteral("sidebar")))
            if (w->isVisibleTo(m_app->window.get()))
                return w;
        return nullptr;
    }

    // Both pages derive from the same scaffold, so only the cast to the concrete view tells them
    // apart. Null while the page isn't shown yet, which lets the caller poll.
    KresPageScaffold *shownPage(bool classes) const
    {
        for (auto *p : m_app->window->findChildren<KresPageScaffold *>()) {
            const bool match = classes ? bool(qobject_cast<KresSiniflarView *>(p)) : bool(qobject_cast<KresOnKayitView *>(p));
            if (match && p->isVisibleTo(m_app->window.get()))
                return p;
        }
        return nullptr;
    }

    // Where the cards shown lie in `page`: the widgets named `card`, and a painted list's rows.
    static QList<QRect> kartlar(QWidget *page, const QString &card)
    {
        QList<QRect> out;
        for (QWidget *w : page->findChildren<QWidget *>(card))
            if (w->isVisibleTo(page)) out << inside(w, page);
        // Rows of a painted list are no widgets, so findChildren() misses them. Their rectangles
        // are mapped from the viewport and come after the widgets in top to bottom order, which
        // keeps last() the lowest row.
        if (KartListesi *l = kartListesi(page))
            for (int i = 0; i < l->count(); ++i) out << QRect(l->viewport()->mapTo(page, l->rowRect(i).topLeft()), l->rowRect(i).size());
        return out;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // Two sizes, two counts and two pages make eight rows, for example "classes, 2, 800x600". Qt
    // Test runs init() and cleanup() around each of them.
    void cardsScrollClearOfTheButton_data()
    {
        QTest::addColumn<QString>("entry");   // of the sidebar
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("count");
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
            for (const int count : {2, 6}) {
                QTest::addRow("classes, %d, %dx%d", count, size.width(), size.height())
                    << "Sınıflar" << "sinifKart" << count << size;
                QTest::addRow("applications, %d, %dx%d", count, size.width(), size.height())
                    << "Ön Kayıt" << "basvuruKart" << count << size;
            }
        }
    }

    void cardsScrollClearOfTheButton()
    {
        QFETCH(QString, entry);
        QFETCH(QString, card);
        QFETCH(int, count);
        QFETCH(QSize, size);
        json::array siniflar, basvurular;
        for (int i = 1; i <= count; ++i) {
            siniflar.push_back(sinif(i, "Papatyalar"));
            basvurular.push_back(basvuru(i, "Deniz"));
        }
        // Both lists are answered whichever page the row opens. The delay keeps the page loading
        // for a while, hence the wait for "loadContent" below.
        fake().on("GET", QStringLiteral("kres/siniflar/list"), R::ok(json::object{{"siniflar", siniflar}}).delayed(300));
        fake().on("GET", QStringLiteral("kres/on_kayit/list"), R::ok(json::object{{"kayitlar", basvurular}}).delayed(300));
        m_app->window->resize(size);
        QVERIFY(signIn(QStringLiteral("kres")));
        if (m_app->route() != AppRoutes::kresHome)
            m_app->open(AppRoutes::kresHome);
        m_app->settle();
        // Opened from the sidebar, inside the shell, as a user does.
        QWidget *sidebar = nullptr;
        // The assignment sits inside the macro so that each poll searches again and the pointer is
        // set once the sidebar shows.
        QTRY_VERIFY((sidebar = visibleSidebar()));
        QVERIFY(click(sidebar, entry));
        KresPageScaffold *page = nullptr;
        QTRY_VERIFY((page = shownPage(card == QLatin1String("sinifKart"))));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QWidget *fab = page->fab();
        QVERIFY(fab && fab->isVisible());
        auto *scroll = qobject_cast<QScrollArea *>(page->body());
        QVERIFY(scroll);
        // Cards are counted before any is measured: last() on an empty list is invalid, and a
        // partly filled list would give the wrong last card.
        QTRY_COMPARE(kartlar(page, card).size(), count);
        m_app->settle();

        // Scrolled as far as it goes, the last card lies above the button; so does every card
        // at some position of the scroll bar.
        QScrollBar *bar = scroll->verticalScrollBar();
        // When the content fits, the maximum is 0 and nothing moves, so the card must clear the
        // button unscrolled. Rectangles are taken only after this step, since scrolling shifts the
        // cards.
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        const QRect button = inside(fab, page);
        shot(m_app->window.get(), QStringLiteral("fab_%1_%2_%3x%4").arg(card).arg(count).arg(size.width()).arg(size.height()));
        // Only a real overlap fails: a card ending at 700 beside a button starting at 690 passes
        // if the two share no column.
        const QRect drawn = kartlar(page, card).last();
        QVERIFY2(!drawn.intersects(button), qPrintable(QStringLiteral("card ending at %1 under the button from %2")
                                                           .arg(drawn.bottom()).arg(button.top())));
    }
};

QTEST_MAIN(tst_KresFloatingButton)
#include "tst_kres_floating_button.moc"
