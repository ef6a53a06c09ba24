#pragma once
// Opening pages in the teacher shell. Every page of OgretmenPage has a content area of its own:
// a nested navigator whose first route is the page's root path and into which the teacher's
// screens push detail pages. The area's observer turns the visible stack into the shell's
// header (title, breadcrumb "Öğretmen" › page › pushed pages, actions). On narrow windows the
// same calls open the application's global routes instead.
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

// Watches one area's navigator and publishes the header while its page is current.
class OgretmenStackObserver : public RouteObserver {
public:
    OgretmenStackObserver(OgretmenPage page, QString title, QString rootPath);

    void didPush(const RouteInfo &route, const RouteInfo &previous) override;
    void didPop(const RouteInfo &route, const RouteInfo &previous) override;
    void didReplace(const RouteInfo &newRoute, const RouteInfo &oldRoute) override;
    void didRemove(const RouteInfo &route, const RouteInfo &previous) override;

    OgretmenPage page() const { return m_page; }
    const QList<RouteInfo> &stack() const { return m_stack; }
    // The header of the current stack (also when the page is not current).
    PageHeaderData header() const;
    // Publishes the header when the page is the shell's current page.
    void sync();

private:
    void removeKey(quint64 key);

    OgretmenPage m_page;
    QString m_title;
    QString m_rootPath;
    QList<RouteInfo> m_stack;
};

// The content area of one page.
class OgretmenContentNavigator : public QWidget {
    Q_OBJECT
public:
    explicit OgretmenContentNavigator(OgretmenPage page, QWidget *parent = nullptr);
    ~OgretmenContentNavigator() override;

    OgretmenPage page() const { return m_page; }
    Navigator *navigator() const { return m_navigator; }
    OgretmenStackObserver *observer() const { return m_observer.get(); }

    // Pops the top route when the navigator can pop.
    bool popNested();
    // A back request: ignored while another page is current; else pops, and false when
    // nothing could be popped (the request goes on to the application).
    bool handleBack();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    OgretmenPage m_page;
    Navigator *m_navigator;
    std::unique_ptr<OgretmenStackObserver> m_observer;
    Subscription m_pageSub;
};

class OgretmenContentNav {
public:
    // Opens `path` for the current page: on narrow windows (or without a content area) as the
    // global named route; otherwise on the active area. The route already on top with the same
    // arguments is not opened again (completes at once without a value); with other arguments
    // it is opened for them.
    static QCoro::Task<QVariant> push(QWidget *context, const QString &path, const QVariant &arguments = {});
    // Pops the active area (narrow: the global route); false when nothing was popped.
    static bool pop(QWidget *context);
    static bool canPop();
    static void popToRoot();
    static void popToRootOf(OgretmenPage page);

    static Navigator *_activeNavigator();
    static Navigator *_navigatorOf(OgretmenPage page);
    static void _register(OgretmenPage page, Navigator *navigator);
    static void _unregister(OgretmenPage page, Navigator *navigator);
    static OgretmenStackObserver *_observerOf(OgretmenPage page);
    static void _registerObserver(OgretmenPage page, OgretmenStackObserver *observer);
    static void _unregisterObserver(OgretmenPage page, OgretmenStackObserver *observer);
};

// Header actions of a page's root; the dashboard registers its own for the home page.
class OgretmenPageActions {
public:
    static void registerActions(OgretmenPage page, const QList<HeaderAction> &actions);
    static void unregister(OgretmenPage page);
    static QList<HeaderAction> actionsFor(OgretmenPage page);

    // The notification bell shown last in every header but the notification centre's; the
    // notification feature may supply its own (with the unread badge).
    using BellFactory = std::function<HeaderAction(std::function<void()> onTap)>;
    static void setBell(BellFactory factory);
    static HeaderAction bell(std::function<void()> onTap);
};
