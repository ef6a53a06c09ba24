/*
 * Opens a calendar in a modal and delivers the picked day either to a callback or to a waiting
 * coroutine. Both entry points share takvimAc(), which closes the modal with the date as its
 * result; a result without a valid date counts as no choice. The caller's widget is watched during
 * the wait, and nothing is delivered once it is gone.
 */
#include "app/core/ui/kit/app_tarih_sec.h"

#include "app/core/ui/adaptive_modal.h"
#include "platform/overlay/pending_result.h"
#include "platform/reactive/async.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QPointer>

#include <algorithm>

namespace {
OpenModal takvimAc(QWidget *context, QDate current, QDate min, QDate max, const QString &title)
{
    return AdaptiveModal::open(context, title, [=](QWidget *) {
        auto *cal = new QCalendarWidget;
        cal->setObjectName(QStringLiteral("appTakvim"));
        cal->setAccessibleName(QStringLiteral("Takvim"));
        cal->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        cal->setFirstDayOfWeek(Qt::Monday);
        cal->setMinimumDate(min);
        cal->setMaximumDate(max);
        // A day outside the range moves to the nearer end, and an invalid one to `min`. `min` must
        // not be later than `max`, as std::clamp requires.
        cal->setSelectedDate(std::clamp(current, min, max));
        cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // Enter arrives as `activated`, a mouse click as `clicked`; both close with the day.
        QObject::connect(cal, &QCalendarWidget::activated, cal, [cal](QDate d) { AdaptiveModal::close(cal, d); });
        QObject::connect(cal, &QCalendarWidget::clicked, cal, [cal](QDate d) { AdaptiveModal::close(cal, d); });
        cal->setFocus();
        return static_cast<QWidget *>(cal);
    });
}

// Takes its parameters by value because it runs on after appTarihSec() has returned.
QCoro::Task<> secimiBekle(std::shared_ptr<PendingResult> result, QPointer<QWidget> context, std::function<void(QDate)> onPicked)
{
    const QVariant v = co_await PendingResult::wait(std::move(result));
    if (!context || !v.isValid() || !onPicked) co_return;
    const QDate d = v.toDate();
    if (d.isValid()) onPicked(d);
}
} // namespace

void appTarihSec(QWidget *context, QDate current, QDate min, QDate max, std::function<void(QDate)> onPicked,
                 const QString &title)
{
    const OpenModal modal = takvimAc(context, current, min, max, title);
    // With no result to wait for, `onPicked` is never called.
    if (!modal.result) return;
    spawnDetached(secimiBekle(modal.result, QPointer<QWidget>(context), std::move(onPicked)), QStringLiteral("tarih.sec"));
}

QCoro::Task<std::optional<QDate>> appTarihSor(QWidget *context, QDate current, QDate min, QDate max, QString title)
{
    // Set up before the wait, since the raw pointer can't show afterwards whether the widget still
    // exists.
    const QPointer<QWidget> guard(context);
    const OpenModal modal = takvimAc(context, current, min, max, title);
    if (!modal.result) co_return std::nullopt;
    const QVariant v = co_await PendingResult::wait(modal.result);
    const QDate d = v.toDate();
    if (!guard || !v.isValid() || !d.isValid()) co_return std::nullopt;
    co_return d;
}
