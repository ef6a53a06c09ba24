#include "app/core/ui/kit/app_saat_sec.h"

#include "app/core/format/app_input.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "platform/overlay/pending_result.h"
#include "platform/reactive/async.h"

#include <QHBoxLayout>
#include <QLineEdit>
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

QCoro::Task<std::optional<QTime>> appSaatSor(QWidget *context, QTime current, QString title)
{
    const auto icerik = [=](QWidget *modal) {
        // Typed whole ("14:30"), the way it reads, rather than section by section.
        auto *metin = new TextEditingController(current.toString(QStringLiteral("HH:mm")));
        auto *saat = new AppFormTextField(metin, QStringLiteral("Saat"), QStringLiteral("SS:dd"));
        metin->setParent(saat);
        saat->setObjectName(QStringLiteral("saatSecici"));
        saat->setValidator([](const QString &t) -> std::optional<QString> {
            const InputRead<QTime> r = AppInput::time(t);
            return r.ok() ? std::nullopt : std::optional<QString>(r.error);
        });
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->addWidget(saat);
        auto *satir = new QHBoxLayout;
        satir->addStretch();
        auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::text, w);
        auto *tamam = new AppActionButton(QStringLiteral("Tamam"), AppActionButton::Variant::filled, w);
        QObject::connect(iptal, &QAbstractButton::clicked, w, [modal] { AdaptiveModal::close(modal); });
        // A time that does not read keeps the modal, the field saying why.
        QObject::connect(tamam, &QAbstractButton::clicked, w, [modal, saat] {
            if (saat->validate()) AdaptiveModal::close(modal, *AppInput::time(saat->lineEdit()->text()).value);
        });
        AdaptiveModal::setPrimary(tamam);
        satir->addWidget(iptal);
        satir->addWidget(tamam);
        l->addLayout(satir);
        // Typing replaces the time shown.
        saat->lineEdit()->selectAll();
        saat->lineEdit()->setFocus();
        return w;
    };
    const QVariant v = co_await showAdaptiveModal(context, title, icerik, 320);
    if (!v.isValid() || !v.canConvert<QTime>()) co_return std::nullopt;
    co_return v.toTime();
}
