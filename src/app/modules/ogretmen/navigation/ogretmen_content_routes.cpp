#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"

#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QHash>
#include <QWidget>

#include <cmath>

namespace {

struct Table {
    QStringList order;
    QHash<QString, OgretmenContentRoute> rows;
};

Table makeTable()
{
    Table t;
    const auto row = [&t](const char *path, const char *title, bool childTitle = false) {
        OgretmenContentRoute r;
        r.title = QString::fromUtf8(title);
        if (childTitle) r.titleFromArgs = &ogretmenCocukAdi;
        const QString p = QString::fromUtf8(path);
        t.order.append(p);
        t.rows.insert(p, r);
    };
    row("/bildirimler", "Bildirimler");
    row("/ogretmen/home", "Ana Sayfa");
    row("/ogretmen/sinifim", "Sınıfım");
    row("/ogretmen/mesajlar", "Mesajlar");
    row("ogretmen.islemler", "İşlemler");
    row("/ogretmen/ayarlar", "Ayarlar");
    row("/ogretmen/cocuk-detay", "Çocuk Detayı", true);
    row("/ogretmen/akis", "Akış");
    row("/akis-olustur", "Paylaşım Oluştur");
    row("/ogretmen/gun-sonu", "Gün Sonu");
    row("/ogretmen/fotograflar", "Fotoğraflar");
    row("/ogretmen/saglik-detay", "Sağlık Kayıtları", true);
    row("/ogretmen/olay-detay", "Olay / Kaza Kayıtları", true);
    row("/ogretmen/gozlem-detay", "Gözlem Notları", true);
    row("/ogretmen/gelisim-detay", "Gelişim Raporları", true);
    row("/ogretmen/ders-programi", "Ders Programı");
    row("/ogretmen/yemek-programi", "Yemek Programı");
    row("/ogretmen/etkinlik-takvimi", "Etkinlik Takvimi");
    row("/ogretmen/egitim-plan", "Eğitim Planı");
    row("/ogretmen/akademik-takvim", "Akademik Takvim");
    row("/ogretmen/kadromuz", "Kadromuz");
    row("/ogretmen/iletisim", "İletişim");
    row("/ogretmen/kurum-zili", "Kurum Zili");
    row("/ogretmen/duyurular-bulten", "Duyurular");
    row("/ogretmen/bultenler", "Bültenler");
    row("/ogretmen/anketler", "Anketler");
    row("/ogretmen/gorusmelerim", "Görüşmelerim");
    row("/ogretmen/talepler", "Taleplerim");
    row("/ogretmen/aktivite", "Aktiviteler");
    row("/ogretmen/saglik-giris", "Sağlık Girişi");
    row("/ogretmen/olay-giris", "Olay / Kaza");
    row("/ogretmen/gozlem-giris", "Gözlem Notları");
    row("/ogretmen/toplanti", "Toplantılar");
    row("/ogretmen/gelisim-raporu", "Gelişim Raporu");
    row("/ogretmen/profil-duzenle", "Profil");
    row("/ogretmen/sifre-degistir", "Şifre Değiştir");
    row("/ogretmen/bildirim-ayarlari", "Bildirim Ayarları");
    row("/ogretmen/dil-ayarlari", "Dil Ayarları");
    row("/ogretmen/yenilikler", "Yenilikler");
    row("/ogretmen/kullanim-kilavuzu", "Kullanım Kılavuzu");
    row("/ogretmen/yoklama", "Yoklama");
    return t;
}

// Built on first use, so registrations made while the library loads find it.
Table &table()
{
    static Table t = makeTable();
    return t;
}

} // namespace

QString OgretmenContentRoute::labelFor(const QVariant &arguments) const
{
    if (titleFromArgs) {
        const std::optional<QString> fromArgs = titleFromArgs(arguments);
        if (fromArgs && !fromArgs->isEmpty()) return *fromArgs;
    }
    return title;
}

const QStringList &OgretmenContentRoutes::paths() { return table().order; }

const OgretmenContentRoute *OgretmenContentRoutes::find(const QString &path)
{
    auto &rows = table().rows;
    auto it = rows.constFind(path);
    return it == rows.constEnd() ? nullptr : &it.value();
}

bool OgretmenContentRoutes::setPage(const QString &path, OgretmenContentRoute::Builder builder,
                                    std::function<void()> binding)
{
    auto it = table().rows.find(path);
    if (it == table().rows.end()) return false;
    it->builder = std::move(builder);
    it->binding = std::move(binding);
    return true;
}

bool OgretmenContentRoutes::setActions(const QString &path, std::function<QList<HeaderAction>()> actions)
{
    auto it = table().rows.find(path);
    if (it == table().rows.end()) return false;
    it->actions = std::move(actions);
    return true;
}

bool OgretmenContentRoutes::hasPage(const QString &path)
{
    const OgretmenContentRoute *r = find(path);
    return r && r->builder;
}

QWidget *OgretmenContentRoutes::build(const QString &path, const QVariant &arguments)
{
    const OgretmenContentRoute *r = find(path);
    if (!r || !r->builder) return new OgretmenUnknownContent;
    // Copies: a binding may register further pages and so touch the table.
    const auto binding = r->binding;
    const auto builder = r->builder;
    if (binding) binding();
    QWidget *page = builder(arguments);
    return page ? page : new OgretmenUnknownContent;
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
