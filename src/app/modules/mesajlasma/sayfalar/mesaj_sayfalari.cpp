/*
 * Builds the messages pages for the parent and teacher roles by looking up the role's signed-in
 * user and filling the page with the chat list, a single chat or a sign-in notice. The user is
 * read once, in the constructor, and nothing here subscribes to later session changes. The
 * single-chat page prepares the shared controller itself before creating its view; the list pages
 * pass role, user id and nursery id to the list view instead.
 */
#include "app/modules/mesajlasma/sayfalar/mesaj_sayfalari.h"

#include "app/modules/mesajlasma/bindings/mesajlasma_binding.h"

#include "app/core/ui/components/empty_state.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/modules/mesajlasma/views/sohbet_detay_view.h"
#include "app/modules/mesajlasma/views/sohbetler_view.h"
#include "app/modules/mesajlasma/widgets/mesaj_icons.h"
#include "app/modules/ortak/auth/role_sessions.h"
#include "platform/reactive/di.h"
#include "platform/router/router.h"

#include <QBoxLayout>

namespace {

// Null both when the role has no registered session and when that session holds no user; the pages
// treat the two alike.
std::shared_ptr<const UserModel> kullanici(const QString &rol)
{
    if (auto *auth = RoleSessions::registered(rol)) return auth->user.peek();
    return nullptr;
}

QWidget *girisGerekli(QWidget *parent)
{
    return new EmptyState(MesajIcons::sohbet, QStringLiteral("Giriş gerekiyor"),
                          QStringLiteral("Mesajları görüntülemek için lütfen giriş yapın."), std::nullopt, parent);
}

// Fills the page edge to edge with one widget. Call it once per page, since a QWidget accepts only
// one layout.
void tekIcerik(QWidget *page, QWidget *content)
{
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(content);
}

} // namespace

VeliMesajlarHubView::VeliMesajlarHubView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("veliMesajlarHubView"));
    setTitle(QStringLiteral("Mesajlar"));
    const auto user = kullanici(QStringLiteral("veli"));
    // The last argument turns off the list's own title, because the scaffold already shows one.
    // The cast gives both branches of the conditional a common pointer type.
    setBody(user ? static_cast<QWidget *>(new SohbetlerView(QStringLiteral("veli"), user->id(), user->kresId(), false))
                 : girisGerekli(nullptr));
}

VeliMesajlarView::VeliMesajlarView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("veliMesajlarView"));
    const auto user = kullanici(QStringLiteral("veli"));
    tekIcerik(this, user ? static_cast<QWidget *>(new SohbetlerView(QStringLiteral("veli"), user->id(), user->kresId(), true, this))
                         : girisGerekli(this));
}

std::optional<qint64> VeliMesajDetayView::sohbetIdOf(const QVariant &arguments)
{
    if (arguments.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant id = arguments.toMap().value(QStringLiteral("sohbet_id"));
    // The stored type is checked because toLongLong would also convert text: 42 is accepted, "42"
    // and 42.0 are not. A missing key yields an invalid QVariant and ends in the default branch.
    switch (id.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long: return id.toLongLong();
    default: return std::nullopt;
    }
}

VeliMesajDetayView::VeliMesajDetayView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("veliMesajDetayView"));
    m_sohbet = sohbetIdOf(Router::arguments());
    const auto user = kullanici(QStringLiteral("veli"));
    // One fallback covers both cases, since the list page shows the sign-in notice itself when
    // there is no user. The tag stays empty on this path because no controller was requested.
    if (!m_sohbet || !user) {
        tekIcerik(this, new VeliMesajlarView(this));
        return;
    }
    m_tag = MesajlasmaController::etiket(QStringLiteral("veli"), user->id());
    auto c = MesajlasmaBinding::sohbetler(QStringLiteral("veli"), user->id());
    // The controller must know its user and role before the chat view starts using it.
    c->init(user->id(), user->kresId(), QStringLiteral("veli"));
    tekIcerik(this, new SohbetDetayView(c, *m_sohbet, true, this));
}

// The controller goes with the route's page scope only when this route registered it.
VeliMesajDetayView::~VeliMesajDetayView() = default;

OgretmenMesajlarView::OgretmenMesajlarView(bool baslikGoster, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ogretmenMesajlarView"));
    const auto user = kullanici(QStringLiteral("ogretmen"));
    tekIcerik(this, user ? static_cast<QWidget *>(new SohbetlerView(QStringLiteral("ogretmen"), user->id(), user->kresId(), baslikGoster, this))
                         : girisGerekli(this));
}
