/*
 * Fills the page, without margins, with the shared chat list for the driver, using the ids of the
 * signed-in user as they are when the page is built.
 */
#include "app/modules/sofor/views/sofor_mesajlar_view.h"

#include "app/core/responsive/breakpoints.h"
#include "app/modules/mesajlasma/views/sohbetler_view.h"
#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "platform/reactive/di.h"

#include <QBoxLayout>

SoforMesajlarView::SoforMesajlarView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("soforMesajlarView"));
    qint64 id = 0;
    std::optional<qint64> kresId;
    if (auto auth = Di::findShared<SoforAuthController>()) {
        // With nobody signed in, the list is built with id 0 and no kresId.
        if (const auto user = auth->user.peek()) {
            id = user->id();
            kresId = user->kresId();
        }
    }
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new SohbetlerView(QStringLiteral("sofor"), id, kresId, ResponsiveContext::isMobile(this)));
}
