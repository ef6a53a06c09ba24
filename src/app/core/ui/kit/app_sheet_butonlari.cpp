/*
 * Builds the cancel and save buttons at the foot of a form and keeps them in step with a running
 * save. appSheetButonlari() makes the bare row and appKaydediliyor() switches it between idle and
 * busy. appFormuKaydet() drives that switch around a single task, whereas appKaydetSatiri() ties
 * it to a SaveAction.
 */
#include "app/core/ui/kit/app_sheet_butonlari.h"

#include "app/core/page/save_action.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPointer>

// The buttons belong to body, but the row has no parent yet: the caller has to add it to a layout.
// No click is connected here either.
AppSheetButonlari appSheetButonlari(QWidget *body, const QString &kaydetLabel, const QString &iptalLabel)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(AppGap::xs());
    auto *iptal = new AppActionButton(iptalLabel, AppActionButton::Variant::outlined, body);
    iptal->setExpanding(true);
    iptal->setAccessibleName(iptalLabel);
    auto *kaydet = new AppActionButton(kaydetLabel, AppActionButton::Variant::filled, body);
    kaydet->setExpanding(true);
    kaydet->setGlyph(Lucide::check);
    kaydet->setAccessibleName(kaydetLabel);
    AdaptiveModal::setPrimary(kaydet);
    row->addWidget(iptal, 1);
    row->addWidget(kaydet, 1);
    return {row, iptal, kaydet};
}

void appKaydediliyor(const AppSheetButonlari &b, bool busy, const QString &label)
{
    const QString text = busy ? QStringLiteral("Kaydediliyor…") : label;
    b.kaydet->setLabel(text);
    b.kaydet->setAccessibleName(text);
    // Both buttons are locked during a save, so it can be neither started twice nor cancelled
    // halfway.
    b.kaydet->setEnabled(!busy);
    b.iptal->setEnabled(!busy);
}

void appFormuKaydet(QWidget *body, const AppSheetButonlari &b, QCoro::Task<bool> kaydet, QString logName)
{
    // A refused save gives the button its own caption back ("Ekle", "Gönder"), not "Kaydet".
    const QString label = b.kaydet->label();
    // The caption had to be read before this call, which overwrites it with the busy text.
    appKaydediliyor(b, true);
    spawnDetached([](QPointer<QWidget> guard, AppSheetButonlari b, QCoro::Task<bool> kaydet, QString label) -> QCoro::Task<> {
        const bool ok = co_await std::move(kaydet);
        // The buttons are children of body and b holds plain pointers to them, so they may be
        // touched only while body is alive.
        if (!guard) co_return;
        appKaydediliyor(b, false, label);
        // A failed save leaves the form open with its input, ready for another try.
        if (ok) AdaptiveModal::close(guard);
    }(QPointer<QWidget>(body), b, std::move(kaydet), label), std::move(logName));
}

// Makes the full row for a form. The save button just runs onKaydet, which must hold a callable;
// an empty onSil leaves out the delete button. kaydetme is held by reference and has to outlive
// the row's effect.
QHBoxLayout *appKaydetSatiri(QWidget *form, SaveAction &kaydetme, std::function<void()> onKaydet, std::function<void()> onSil)
{
    const AppSheetButonlari b = appSheetButonlari(form);
    QObject::connect(b.iptal, &QAbstractButton::clicked, form, [form] { AdaptiveModal::close(form); });
    QObject::connect(b.kaydet, &QAbstractButton::clicked, form, std::move(onKaydet));
    AppActionButton *sil = nullptr;
    if (onSil) {
        sil = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::text, form);
        sil->setGlyph(Lucide::trash2);
        sil->setAccessibleName(QStringLiteral("Sil"));
        sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade600; });
        QObject::connect(sil, &QAbstractButton::clicked, form, std::move(onSil));
        // Index 0 puts the delete button left of the other two, and without a stretch it keeps its
        // natural width.
        b.row->insertWidget(0, sil);
    }
    // Reading busy() inside the effect ties the row to the save's state. The delete button is
    // locked as well, so a record cannot be deleted from here while it is being saved.
    effect(b.kaydet, [&kaydetme, b, sil] {
        const bool busy = kaydetme.busy();
        appKaydediliyor(b, busy);
        if (sil) sil->setEnabled(!busy);
    });
    return b.row;
}
