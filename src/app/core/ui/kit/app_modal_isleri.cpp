/*
 * Starts detached coroutines that wait for a save or an answer and then act on the result. They
 * take their parameters by value, since the caller may have returned by the time they resume.
 */
#include "app/core/ui/kit/app_modal_isleri.h"

#include "app/core/ui/adaptive_modal.h"
#include "platform/reactive/async.h"

#include <QPointer>

namespace {

QCoro::Task<> onaylaninca(QPointer<QWidget> dugme, QString baslik, QString soru, QString onay,
                          std::function<QCoro::Task<bool>()> is)
{
    const bool evet = co_await showConfirmDialog(dugme, std::move(baslik), std::move(soru), std::move(onay), true);
    if (evet)
        co_await is();
}

QCoro::Task<> kaydedilince(QPointer<QWidget> form, std::function<QCoro::Task<bool>()> kaydet)
{
    const bool ok = co_await kaydet();
    // The form may have been deleted while the save ran; the QPointer is then null and nothing is
    // closed.
    if (ok && form)
        AdaptiveModal::close(form);
}

} // namespace

void appKaydedinceKapat(QWidget *form, std::function<QCoro::Task<bool>()> kaydet, const QString &gorev)
{
    spawnDetached(kaydedilince(QPointer<QWidget>(form), std::move(kaydet)), gorev);
}

void appOnayla(QWidget *dugme, const QString &baslik, const QString &soru, const QString &onay,
               std::function<QCoro::Task<bool>()> is, const QString &gorev)
{
    spawnDetached(onaylaninca(QPointer<QWidget>(dugme), baslik, soru, onay, std::move(is)), gorev);
}
