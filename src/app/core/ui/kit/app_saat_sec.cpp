#include "app/core/ui/kit/app_saat_sec.h"

#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "platform/overlay/pending_result.h"
#include "platform/reactive/async.h"

#include <QPointer>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QCoro::Task<> secimiBekle(std::shared_ptr<PendingResult> sonuc, QPointer<QWidget> context, std::function<void(QTime)> onPicked)
{
    const QVariant v = co_await PendingResult::wait(std::move(sonuc));
    const QTime t = v.toTime();
    if (context && t.isValid() && onPicked)
        onPicked(t);
}

} // namespace

void appSaatSec(QWidget *context, QTime current, std::function<void(QTime)> onPicked, const QString &title)
{
    const OpenModal modal = AdaptiveModal::open(context, title, [=](QWidget *) {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("appSaatSecici"));
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        auto *saat = new QTimeEdit(current, w);
        saat->setAccessibleName(QStringLiteral("Saat"));
        saat->setDisplayFormat(QStringLiteral("HH:mm"));
        v->addWidget(saat);
        auto *sec = new AppActionButton(QStringLiteral("Seç"), AppActionButton::Variant::filled, w);
        sec->setAccessibleName(QStringLiteral("Seç"));
        sec->setExpanding(true);
        QObject::connect(sec, &QAbstractButton::clicked, w, [w, saat] { AdaptiveModal::close(w, saat->time()); });
        v->addWidget(sec);
        return w;
    });
    if (!modal.result)
        return;
    spawnDetached(secimiBekle(modal.result, QPointer<QWidget>(context), std::move(onPicked)), QStringLiteral("app.saat"));
}
