#pragma once
// What the enrolment page suites share: a fresh signed-in window per test, a page opened by
// its route, the visible modal sheet of a name and a figure tile's value.
#include "support/page_fixture.h"

#include "app/modules/kres/widgets/finans_components.h"
#include "platform/overlay/dialog_host.h"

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

    QWidget *modal(const char *name) const
    {
        for (auto *w : m_app->window->findChildren<QWidget *>(QString::fromUtf8(name)))
            if (w->isVisibleTo(m_app->window.get())) return w;
        return nullptr;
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
