#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/akis_olustur/akis_olustur_view.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/navigation/ogretmen_page.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/routes/app_routes.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QWidget>

#include <cmath>

namespace {

std::optional<int> intArg(const QVariant &arguments, const QString &key)
{
    const std::optional<qint64> v = ogretmenIntArg(arguments, key);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

QList<ShellRoute> rows()
{
    namespace R = AppRoutes;
    using P = OgretmenPage;
    const auto row = [](const QString &path, const char *title, std::optional<P> place = std::nullopt,
                        bool childTitle = false) {
        ShellRoute r;
        r.route = path;
        r.place = place ? int(*place) : -1;
        r.title = QString::fromUtf8(title);
        if (childTitle) r.titleFromArgs = &ogretmenCocukAdi;
        return r;
    };
    ShellRoute composer = row(R::akisOlustur, "Paylaşım Oluştur");
    composer.page = [](const QVariant &args) -> QWidget * {
        return new AkisOlusturView(RoleColorScheme::ogretmen(), intArg(args, QStringLiteral("sinif_id")),
                                   intArg(args, QStringLiteral("cocuk_id")));
    };
    return {
        row(R::bildirimler, "Bildirimler", P::bildirimler),
        row(R::ogretmenHome, "Ana Sayfa", P::home),
        row(R::ogretmenSinifim, "Sınıfım", P::sinifim),
        row(R::ogretmenMesajlar, "Mesajlar", P::mesajlar),
        row(R::ogretmenIslemler, "İşlemler", P::islemler),
        row(R::ogretmenAyarlar, "Ayarlar", P::ayarlar),
        row(R::ogretmenCocukDetay, "Çocuk Detayı", std::nullopt, true),
        row(R::ogretmenAkis, "Akış", P::akis),
        composer,
        row(R::ogretmenGunSonu, "Gün Sonu", P::gunSonu),
        row(R::ogretmenFotograflar, "Fotoğraflar", P::fotograflar),
        row(R::ogretmenSaglikDetay, "Sağlık Kayıtları", std::nullopt, true),
        row(R::ogretmenOlayDetay, "Olay / Kaza Kayıtları", std::nullopt, true),
        row(R::ogretmenGozlemDetay, "Gözlem Notları", std::nullopt, true),
        row(R::ogretmenGelisimDetay, "Gelişim Raporları", std::nullopt, true),
        row(R::ogretmenDersProgrami, "Ders Programı", P::ders),
        row(R::ogretmenYemekProgrami, "Yemek Programı", P::yemek),
        row(R::ogretmenEtkinlikTakvimi, "Etkinlik Takvimi", P::etkinlik),
        row(R::ogretmenEgitimPlan, "Eğitim Planı", P::egitimPlan),
        row(R::ogretmenAkademikTakvim, "Akademik Takvim", P::akademikTakvim),
        row(R::ogretmenKadromuz, "Kadromuz", P::kadromuz),
        row(R::ogretmenIletisim, "İletişim", P::iletisim),
        row(R::ogretmenKurumZili, "Kurum Zili", P::kurumZili),
        row(R::ogretmenDuyurularBulten, "Duyurular", P::duyurularBulten),
        row(R::ogretmenBultenler, "Bültenler"),
        row(R::ogretmenAnketler, "Anketler"),
        row(R::ogretmenGorusmelerim, "Görüşmelerim", P::gorusmelerim),
        row(R::ogretmenTalepler, "Taleplerim"),
        row(R::ogretmenAktivite, "Aktiviteler", P::aktivite),
        row(R::ogretmenSaglikGiris, "Sağlık Girişi", P::saglikGiris),
        row(R::ogretmenOlayGiris, "Olay / Kaza", P::olayGiris),
        row(R::ogretmenGozlemGiris, "Gözlem Notları"),
        row(R::ogretmenToplanti, "Toplantılar"),
        row(R::ogretmenGelisimRaporu, "Gelişim Raporu", P::gelisimRaporu),
        row(R::ogretmenProfilDuzenle, "Profil"),
        row(R::ogretmenSifreDegistir, "Şifre Değiştir"),
        row(R::ogretmenBildirimAyarlari, "Bildirim Ayarları"),
        row(R::ogretmenDilAyarlari, "Dil Ayarları"),
        row(R::ogretmenYenilikler, "Yenilikler"),
        row(R::ogretmenKullanimKilavuzu, "Kullanım Kılavuzu"),
        row(R::ogretmenYoklama, "Yoklama", P::yoklama),
    };
}

} // namespace

// Built on first use, so registrations made while the library loads find it.
ShellTable &OgretmenContentRoutes::table()
{
    static ShellTable t(rows(), [](const QString &) -> QWidget * { return new OgretmenUnknownContent; });
    return t;
}

const QStringList &OgretmenContentRoutes::paths() { return table().routes(); }

const OgretmenContentRoute *OgretmenContentRoutes::find(const QString &path) { return table().find(path); }

bool OgretmenContentRoutes::setPage(const QString &path, OgretmenContentRoute::Builder builder,
                                    std::function<void()> binding)
{
    return table().setPage(path, std::move(builder), std::move(binding));
}

bool OgretmenContentRoutes::setActions(const QString &path, std::function<QList<HeaderAction>()> actions)
{
    return table().setActions(path, std::move(actions));
}

bool OgretmenContentRoutes::hasPage(const QString &path)
{
    const OgretmenContentRoute *r = find(path);
    return r && r->page;
}

QWidget *OgretmenContentRoutes::build(const QString &path, const QVariant &arguments)
{
    return table().build(path, arguments);
}

OgretmenContentRoutes::Registration::Registration(const QString &path, OgretmenContentRoute::Builder builder,
                                                  std::function<void()> binding)
{
    OgretmenContentRoutes::setPage(path, std::move(builder), std::move(binding));
}

// ---- argument readers --------------------------------------------------------------------------

QVariant ogretmenRouteArgs(const QWidget *context)
{
    // The page that is a direct route of a navigator: its route's arguments.
    const QWidget *child = context;
    for (const QWidget *w = context ? context->parentWidget() : nullptr; w; child = w, w = w->parentWidget()) {
        const auto *nav = qobject_cast<const Navigator *>(w);
        if (!nav) continue;
        for (const RouteInfo &route : nav->routes()) {
            if (!route.page) continue;
            if (route.page == child || route.page->isAncestorOf(context) || route.page == context) {
                if (route.arguments.isValid()) return route.arguments;
                return Router::arguments();
            }
        }
    }
    return Router::arguments();
}

QVariantMap ogretmenArgMap(const QVariant &arguments)
{
    if (arguments.typeId() == QMetaType::QVariantMap) return arguments.toMap();
    if (arguments.typeId() == QMetaType::QVariantHash) {
        QVariantMap m;
        const QVariantHash h = arguments.toHash();
        for (auto it = h.begin(); it != h.end(); ++it) m.insert(it.key(), it.value());
        return m;
    }
    return {};
}

QVariantMap ogretmenArgMap(const QWidget *context) { return ogretmenArgMap(ogretmenRouteArgs(context)); }

bool ogretmenIsNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

std::optional<qint64> ogretmenIntArg(const QVariant &arguments, const QString &key)
{
    const QVariantMap m = ogretmenArgMap(arguments);
    const QVariant v = m.value(key);
    if (!ogretmenIsNumber(v)) return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d)) return std::nullopt;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return qint64(std::trunc(d));
    return v.toLongLong();
}

int parseSinifIdArg(const QVariant &arguments)
{
    const std::optional<qint64> id = ogretmenIntArg(arguments, QStringLiteral("sinif_id"));
    return id ? int(*id) : 0;
}

std::optional<QString> ogretmenCocukAdi(const QVariant &arguments)
{
    if (arguments.typeId() != QMetaType::QVariantMap && arguments.typeId() != QMetaType::QVariantHash)
        return std::nullopt;
    const QVariantMap m = ogretmenArgMap(arguments);
    const auto text = [&m](const char *k) {
        const QVariant v = m.value(QString::fromLatin1(k));
        return v.isValid() && !v.isNull() ? v.toString() : QString();
    };
    const QString name = QString(text("ad") + QLatin1Char(' ') + text("soyad")).trimmed();
    if (name.isEmpty()) return std::nullopt;
    return name;
}

void ogretmenBildirimAc(QWidget *context, const QString &route)
{
    if (route.isEmpty()) return;
    auto navigation = OgretmenContentNav::push(context, route);
    Q_UNUSED(navigation)
}
