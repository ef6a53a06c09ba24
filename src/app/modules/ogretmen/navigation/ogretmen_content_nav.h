#pragma once
// Opening pages in the teacher shell. Every page of OgretmenPage has a content area of its own
// (an area of the shell engine): a nested navigator whose first route is the page's root path
// and into which the teacher's screens push detail pages. The area turns the visible stack into
// the shell's header (title, breadcrumb "Öğretmen" › page › pushed pages, actions). On narrow windows the
// same calls open the application's global routes instead.
#include "app/core/navigation/shell_nav.h"
#include "app/core/shell/page_header.h"
#include "app/modules/ogretmen/navigation/ogretmen_page.h"
#include "platform/reactive/subscription.h"
#include "platform/router/route.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class Navigator;

// The content area of one page: the engine's area whose first page is the page's root path,
// with Escape and the back request going back one page, and the header published from its
// stack while the page is current.
class OgretmenContentNavigator : public ShellArea {
    Q_OBJECT
public:
    explicit OgretmenContentNavigator(OgretmenPage page, QWidget *parent = nullptr);
    ~OgretmenContentNavigator() override;

    OgretmenPage page() const { return m_page; }

    // The header of the current stack (also when the page is not current).
    PageHeaderData header() const;
    // Publishes the header when the page is the shell's current page.
    void sync();
    // Pops the top route when the navigator can pop.
    bool popNested() { return popTop(); }
    // A back request: ignored while another page is current; else pops, and false when
    // nothing could be popped (the request goes on to the application).
    bool handleBack();

private:
    OgretmenPage m_page;
    Subscription m_pageSub;
};

class OgretmenContentNav {
public:
    // Opens `path` for the current page: on narrow windows (or without a content area) as the
    // global named route; otherwise on the area that shows `context` (the active area when
    // `context` is in none). The route already on top with the same arguments is not opened
    // again (completes at once without a value); with other arguments it is opened for them.
    static QCoro::Task<QVariant> push(QWidget *context, const QString &path, const QVariant &arguments = {});
    // Pops the active area (narrow: the global route); false when nothing was popped.
    static bool pop(QWidget *context);
    static bool canPop();
    static void popToRoot();
    static void popToRootOf(OgretmenPage page);

    static Navigator *_activeNavigator();
    static Navigator *_navigatorOf(OgretmenPage page);
    static OgretmenContentNavigator *_areaOf(OgretmenPage page);
    static void _register(OgretmenContentNavigator *area);
    static void _unregister(OgretmenContentNavigator *area);
};

// Header actions of a page's root; the dashboard registers its own for the home page. Each
// registration belongs to its owner: the newest one for a page shows, and an owner's
// unregister removes only its own (a home opened again over a live one keeps its actions).
class OgretmenPageActions {
public:
    static void registerActions(const void *owner, OgretmenPage page, const QList<HeaderAction> &actions);
    static void unregister(const void *owner);
    static QList<HeaderAction> actionsFor(OgretmenPage page);

    // The notification bell shown last in every header but the notification centre's; the
    // notification feature may supply its own (with the unread badge).
    using BellFactory = std::function<HeaderAction(std::function<void()> onTap)>;
    static void setBell(BellFactory factory);
    static HeaderAction bell(std::function<void()> onTap);
};
