/*
 * Turns the record's word into a question title and shows the confirm dialog; the overload taking
 * only a word fills in title and text and hands over to the other, which awaits the answer.
 */
#include "app/core/ui/kit/app_sil_onay.h"

#include "app/core/ui/adaptive_modal.h"

#include <QLocale>

namespace {
QString silBaslik(const QString &kelime)
{
    if (kelime.isEmpty()) return QStringLiteral(" silinsin mi?");
    const QLocale tr(QLocale::Turkish);
    // Turkish rules turn "i" into "İ", so "izin" becomes "İzin silinsin mi?".
    return tr.toUpper(kelime.left(1)) + kelime.mid(1) + QStringLiteral(" silinsin mi?");
}
} // namespace

QCoro::Task<bool> appSilOnay(QWidget *context, QString kelime)
{
    return appSilOnay(context, silBaslik(kelime), QStringLiteral("Bu kayıt kalıcı olarak silinecek."));
}

QCoro::Task<bool> appSilOnay(QWidget *context, QString baslik, QString metin)
{
    co_return co_await showConfirmDialog(context, std::move(baslik), std::move(metin), QStringLiteral("Sil"), true);
}
