/*
 * Asks for a time in a modal with one text field and hands back what was typed. appSaatSor()
 * builds the content, waits for the modal to close and turns its result into an optional time.
 * appSaatSec() wraps that in a detached coroutine for callers that want a callback instead.
 */
#include "app/core/ui/kit/app_saat_sec.h"

#include "app/core/format/app_input.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "platform/reactive/async.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

QCoro::Task<std::optional<QTime>> appSaatSor(QWidget *context, QTime current, QString title)
{
    const auto icerik = [=](QWidget *modal) {
        // Typed whole ("14:30"), the way it reads, rather than section by section.
        auto *metin = new TextEditingController(current.toString(QStringLiteral("HH:mm")));
        auto *saat = new AppFormTextField(metin, QStringLiteral("Saat"), QStringLiteral("SS:dd"));
        // The controller is created without a parent, so the field is made its owner and they go
        // together.
        metin->setParent(saat);
        saat->setObjectName(QStringLiteral("saatSecici"));
        saat->setValidator([](const QString &t) -> std::optional<QString> {
            const InputRead<QTime> r = AppInput::time(t);
            // The validator's result is the error text, so no value means that the time was read.
            return r.ok() ? std::nullopt : std::optional<QString>(r.error);
        });
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->addWidget(saat);
        auto *satir = new QHBoxLayout;
        satir->addStretch();
        auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::text, w);
        auto *tamam = new AppActionButton(QStringLiteral("Tamam"), AppActionButton::Variant::filled, w);
        // Closes without a value, which the awaiting code below sees as a cancel.
        QObject::connect(iptal, &QAbstractButton::clicked, w, [modal] { AdaptiveModal::close(modal); });
        // A time that does not read keeps the modal, the field saying why.
        QObject::connect(tamam, &QAbstractButton::clicked, w, [modal, saat] {
            // The value may be dereferenced because validate() has just run the same
            // AppInput::time() check on the field.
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
    // An invalid result means the modal was closed without a time, so it becomes an empty optional
    // and not midnight.
    if (!v.isValid() || !v.canConvert<QTime>()) co_return std::nullopt;
    co_return v.toTime();
}

void appSaatSec(QWidget *context, QTime current, std::function<void(QTime)> onPicked, const QString &title)
{
    // Everything is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would die with this temporary lambda at the first
    // suspension.
    spawnDetached([](QPointer<QWidget> context, QTime current, QString title, std::function<void(QTime)> onPicked) -> QCoro::Task<> {
        const std::optional<QTime> t = co_await appSaatSor(context, current, std::move(title));
        // Checked after the wait, since the context can be destroyed while the modal is open.
        if (context && t && onPicked)
            onPicked(*t);
    }(QPointer<QWidget>(context), current, title, std::move(onPicked)), QStringLiteral("app.saat"));
}
