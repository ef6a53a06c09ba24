#pragma once
// What the enrolment page suites share: a fresh signed-in window per test, a page opened by
// its route (or built as the nursery shell builds it), the visible modal sheet of a name, a
// shown record of a name, a figure tile's value and a swiped card's deletion.
#include "support/page_fixture.h"

#include "app/core/ui/kit/app_stat_card.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "support/kart_listesi_surucu.h"
#include "platform/overlay/dialog_host.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <functional>
#include <memory>

// Mixed into a suite after QObject; the suite's init() and cleanup() call baslat() and bitir().
class KayitSayfa {
protected:
    std::unique_ptr<PageFixture::AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    void baslat()
    {
        PageFixture::reset();
        m_app = std::make_unique<PageFixture::AppWindow>();
    }
    void bitir()
    {
        DialogHost::closeAll();
        m_app.reset();
        PageFixture::finishPending();
    }

    // The page of `route` as the institution's management user sees it; null without sign-in.
    template<class V>
    V *sayfaAc(const QString &route)
    {
        return qobject_cast<V *>(m_app->openAs(QStringLiteral("kres"), route, {}, {.push = true}));
    }

    // The page of `route` built as the nursery shell builds it (the row's binding, then the
    // page), shown in the window at a desktop size and held by `held`; null without sign-in.
    template<class V>
    V *kabuktaAc(std::unique_ptr<V> &held, const QString &route)
    {
        if (!PageFixture::signIn(QStringLiteral("kres"))) return nullptr;
        m_app->settle();
        held.reset(qobject_cast<V *>(KresRoutes::build(route)));
        if (!held) return nullptr;
        held->setParent(m_app->window.get());
        held->resize(1000, 760);
        held->show();
        held->raise();
        return held.get();
    }

    QWidget *modal(const char *name) const
    {
        for (auto *w : m_app->window->findChildren<QWidget *>(QString::fromUtf8(name)))
            if (w->isVisibleTo(m_app->window.get())) return w;
        return nullptr;
    }

    // The shown widget of that object name for the record `ad` (its accessible name): a rebuilt
    // list's old rows linger, hidden, until their deferred deletion runs.
    static QWidget *gorunen(QWidget *page, const char *name, const QString &ad)
    {
        for (auto *w : page->findChildren<QWidget *>(QString::fromUtf8(name)))
            if (w->accessibleName() == ad && w->isVisibleTo(page)) return w;
        return nullptr;
    }

    // Delete on the card `ad` (object name `kart`), then "Sil" (`onay`) or "Vazgeç" in the
    // confirmation titled `soru`. Only a confirmed one sends one request to `silYolu`, with `id`;
    // a refused delete shows the backend's `ret`, a taken one "Silindi"; the card is shown after
    // as `gorunurKalir` says.
    void kartSil(QWidget *page, const char *kart, const QString &ad, const QString &soru, const QString &silYolu, qint64 id,
                 bool onay, bool silindi, const QString &ret, bool gorunurKalir)
    {
        QTRY_VERIFY(gorunen(page, kart, ad));
        QWidget *c = gorunen(page, kart, ad);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Delete);
        silmeyiIzle(soru, silYolu, id, onay, silindi, ret, gorunurKalir, [page, kart, ad] {
            QWidget *after = gorunen(page, kart, ad);
            return after != nullptr && after->isVisibleTo(page);
        });
    }

    // The same on a painted card titled `baslik`: Delete on it, or "Sil" in its menu (`menuden`).
    void boyaliSil(QWidget *page, const QString &baslik, const QString &soru, const QString &silYolu, qint64 id, bool onay,
                   bool silindi, const QString &ret, bool gorunurKalir, bool menuden = false)
    {
        QTRY_VERIFY(kartSirasi(page, baslik) >= 0);
        silTusu(page, baslik, menuden);
        silmeyiIzle(soru, silYolu, id, onay, silindi, ret, gorunurKalir, [page, baslik] { return kartSirasi(page, baslik) >= 0; });
    }

    // Delete on the card titled `baslik`, or "Sil" at the end of its menu (`menuden`).
    static void silTusu(QWidget *page, const QString &baslik, bool menuden)
    {
        if (menuden) {
            QVERIFY(kartMenusu(page, baslik).endsWith(QStringLiteral("Sil")));
            QVERIFY(menudenSec(QStringLiteral("Sil")));
            return;
        }
        KartListesi *l = kartListesi(page);
        QVERIFY(l);
        l->setFocus();
        l->setCurrentRow(kartSirasi(page, baslik));
        QTest::keyClick(l, Qt::Key_Delete);
    }

    void silmeyiIzle(const QString &soru, const QString &silYolu, qint64 id, bool onay, bool silindi,
                     const QString &ret, bool gorunurKalir, std::function<bool()> shown)
    {
        QTRY_VERIFY(DialogHost::isDialogOpen());
        QVERIFY(PageFixture::showsText(m_app->window.get(), soru));
        QVERIFY(PageFixture::click(m_app->window.get(), onay ? QStringLiteral("Sil") : QStringLiteral("Vazgeç")));
        if (onay) QTRY_COMPARE(PageFixture::requests(silYolu).size(), 1);
        if (onay && !silindi) QTRY_VERIFY(PageFixture::toastShows(ret));
        if (onay && silindi) QTRY_VERIFY(PageFixture::toastShows(QStringLiteral("Silindi")));
        QTRY_VERIFY(!DialogHost::isDialogOpen());
        QTRY_COMPARE(shown(), gorunurKalir);
        if (onay) QCOMPARE(PageFixture::requests(silYolu).first().jsonObject().at("id").as_int64(), id);
        else QCOMPARE(PageFixture::requests(silYolu).size(), 0);
    }

    // The shown tile of that name: a rebuilt region's old tiles linger, hidden, until their
    // deferred deletion runs.
    static QString tile(QWidget *page, const char *name)
    {
        const auto tiles = page->findChildren<AppStatCard *>(QString::fromUtf8(name));
        for (auto *t : tiles)
            if (t->isVisibleTo(page)) return t->value();
        return tiles.isEmpty() ? QString() : tiles.first()->value();
    }

    // ---- The painted card lists (payments, staff, the audit log) ----------------------------

    static KartListesi *kartListesi(QWidget *page) { return KartSurucu::liste(page); }
    // The titles of the cards shown, in order.
    static QStringList kartBasliklari(QWidget *page)
    {
        QStringList out;
        if (KartListesi *l = kartListesi(page))
            for (int i = 0; i < l->count(); ++i) out << l->kart(i).baslik;
        return out;
    }
    static int kartSirasi(QWidget *page, const QString &baslik) { return KartSurucu::sira(page, baslik); }
    // What a screen reader reads for the card: its name and its description.
    static QString kartAdi(QWidget *page, const QString &baslik)
    {
        const int r = kartSirasi(page, baslik);
        return r < 0 ? QString() : kartListesi(page)->model()->index(r, 0).data(Qt::AccessibleTextRole).toString();
    }
    static QString kartAciklamasi(QWidget *page, const QString &baslik)
    {
        const int r = kartSirasi(page, baslik);
        return r < 0 ? QString() : kartListesi(page)->model()->index(r, 0).data(Qt::AccessibleDescriptionRole).toString();
    }
    static bool kartaTikla(QWidget *page, const QString &baslik, const QString &alan = {})
    {
        return KartSurucu::tikla(page, baslik, alan);
    }
    // The card's menu opened from the keyboard (the menu key on it), its entries; empty when none.
    static QStringList kartMenusu(QWidget *page, const QString &baslik)
    {
        const int r = kartSirasi(page, baslik);
        if (r < 0) return {};
        KartListesi *l = kartListesi(page);
        l->setFocus();
        l->setCurrentRow(r);
        QTest::keyClick(l, Qt::Key_Menu);
        if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }, 1000)) return {};
        QStringList out;
        for (QAction *a : qobject_cast<QMenu *>(QApplication::activePopupWidget())->actions())
            out << (a->isSeparator() ? QStringLiteral("|") : a->text());
        return out;
    }
    // Runs the entry `girdi` of the card's open menu.
    static bool menudenSec(const QString &girdi)
    {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup) return false;
        for (QAction *a : popup->actions()) {
            if (a->text() != girdi) continue;
            popup->close();
            a->trigger();
            return true;
        }
        popup->close();
        return false;
    }
};
