#pragma once
// What the enrolment page suites share: a fresh signed-in window per test, a page opened by
// its route (or built as the nursery shell builds it), the visible modal sheet of a name, a
// shown record of a name, a figure tile's value and a swiped card's deletion.
#include "support/page_fixture.h"

#include "app/modules/kres/navigation/kres_routes.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "platform/overlay/dialog_host.h"

#include <QTest>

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
        QTRY_VERIFY(DialogHost::isDialogOpen());
        QVERIFY(PageFixture::showsText(m_app->window.get(), soru));
        QVERIFY(PageFixture::click(m_app->window.get(), onay ? QStringLiteral("Sil") : QStringLiteral("Vazgeç")));
        if (onay) QTRY_COMPARE(PageFixture::requests(silYolu).size(), 1);
        if (onay && !silindi) QTRY_VERIFY(PageFixture::toastShows(ret));
        if (onay && silindi) QTRY_VERIFY(PageFixture::toastShows(QStringLiteral("Silindi")));
        QTRY_VERIFY(!DialogHost::isDialogOpen());
        const auto shown = [page, kart, ad] {
            QWidget *after = gorunen(page, kart, ad);
            return after != nullptr && after->isVisibleTo(page);
        };
        QTRY_COMPARE(shown(), gorunurKalir);
        if (onay) QCOMPARE(PageFixture::requests(silYolu).first().jsonObject().at("id").as_int64(), id);
        else QCOMPARE(PageFixture::requests(silYolu).size(), 0);
    }

    // The shown tile of that name: a rebuilt region's old tiles linger, hidden, until their
    // deferred deletion runs.
    static QString tile(QWidget *page, const char *name)
    {
        const auto tiles = page->findChildren<FinansStatCard *>(QString::fromUtf8(name));
        for (auto *t : tiles)
            if (t->isVisibleTo(page)) return t->value();
        return tiles.isEmpty() ? QString() : tiles.first()->value();
    }
};
