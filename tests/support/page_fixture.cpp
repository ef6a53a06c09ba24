#include "support/page_fixture.h"

#include "app/modules/admin/controllers/admin_auth_controller.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"

namespace PageFixture {

namespace {

template<class T>
BaseAuthController &authOf()
{
    return Di::put<T>({.permanent = true});
}

} // namespace

bool signIn(const QString &role, qint64 userId)
{
    BaseAuthController *c = nullptr;
    if (role == QLatin1String("kres"))
        c = &authOf<KresAuthController>();
    else if (role == QLatin1String("ogretmen"))
        c = &authOf<OgretmenAuthController>();
    else if (role == QLatin1String("veli"))
        c = &authOf<VeliAuthController>();
    else if (role == QLatin1String("sofor"))
        c = &authOf<SoforAuthController>();
    else if (role == QLatin1String("admin"))
        c = &authOf<AdminAuthController>();
    if (!c)
        return false;
    const QString token = QStringLiteral("tok-") + role;
    FakeBackend::shared()
        .on("POST", QStringLiteral("auth/login"),
            FakeBackend::Reply::ok(boost::json::object{{"token", token.toStdString()}, {"user", userOf(role, userId)}}))
        .times(1);
    QCoro::waitFor(c->login(QStringLiteral("kisi@demo.zivezov"), QStringLiteral("parola-123")));
    return ApiBase::heldToken() == token;
}

} // namespace PageFixture
