/*
 * Builds a row in which the error text takes all the spare width and a text button, whose
 * connection ends with the button, runs the retry callback.
 */
#include "app/core/ui/kit/app_tekrar_satiri.h"

#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"

#include <QHBoxLayout>

QHBoxLayout *appTekrarSatiri(AppText *hata, const QString &erisimAdi, std::function<void()> tekrar)
{
    auto *h = new QHBoxLayout;
    h->addWidget(hata, 1);
    auto *buton = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::text);
    buton->setAccessibleName(erisimAdi);
    QObject::connect(buton, &QAbstractButton::clicked, buton, std::move(tekrar));
    h->addWidget(buton);
    return h;
}
