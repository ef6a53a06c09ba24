/*
 * Connects the nursery's views to the messaging module through two callbacks set by bagla(). The
 * child page's callback looks up the signed-in manager and starts the chat; the messages tab's
 * callback builds the chat list for the user it is given.
 */
#include "app/modules/kres/kres_mesajlasma.h"

#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/views/kres_cocuk_detay_view.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/mesajlasma/mesajlasma_girisleri.h"
#include "app/modules/mesajlasma/views/sohbetler_view.h"
#include "app/records/ortak/user_model.h"
#include "platform/reactive/di.h"

#include <QPointer>

namespace {

// The nursery child page's "Veliye Mesaj": the signed-in manager writes to the child's parents.
QCoro::Task<> kresVeliyeMesaj(QWidget *page, qint64 cocukId)
{
    // Without an auth controller or a signed-in user these stay 0 and empty, and the call below
    // still runs with them.
    qint64 kullaniciId = 0;
    std::optional<qint64> kresId;
    if (Di::isRegistered<KresAuthController>()) {
        if (const auto user = Di::find<KresAuthController>().user.peek()) {
            kullaniciId = user->id();
            kresId = user->kresId();
        }
    }
    // The QPointer turns null if the page is destroyed while the chat is being opened.
    co_await veliyeMesajBaslat(QPointer<QWidget>(page), cocukId, kullaniciId, kresId, QStringLiteral("kres"));
}

} // namespace

void KresMesajlasma::bagla()
{
    KresCocukDetayView::setVeliyeMesaj(&kresVeliyeMesaj);
    KresMesajlarView::setChatList([](const UserModel &user) -> QWidget * {
        return new SohbetlerView(QStringLiteral("kres"), user.id(), user.kresId(), false);
    });
}
