/*
 * Builds the teacher shell's route table once and answers lookups, page building and action
 * changes from that single instance. rows() pairs each path with a title, an optional place among
 * the pages, a widget builder and an optional binding; the content areas then call build() for
 * their root and for pushed routes. The second half reads route arguments: ogretmenRouteArgs()
 * finds them from a widget's position in the navigators, ogretmenArgMap() normalises them to a
 * map, and the typed readers take numbers or a child's name out of it. The row builders use the
 * same readers, so a value is interpreted alike in both places.
 */
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/akis_olustur/akis_olustur_view.h"
#include "app/modules/bildirim/views/bildirim_merkezi_view.h"
#include "app/modules/bildirim/widgets/bildirim_bell.h"
#include "app/modules/mesajlasma/sayfalar/mesaj_sayfalari.h"
#include "app/modules/ogretmen/bindings/ogretmen_haberlesme_binding.h"
#include "app/modules/ogretmen/bindings/ogretmen_sayfa_binding.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/navigation/ogretmen_page.h"
#include "app/modules/ogretmen/views/ogretmen_akis_view.h"
#include "app/modules/ogretmen/views/ogretmen_akademik_takvim_view.h"
#include "app/modules/ogretmen/views/ogretmen_aktivite_view.h"
#include "app/modules/ogretmen/views/ogretmen_ayarlar_view.h"
#include "app/modules/ogretmen/views/ogretmen_cocuk_detay_view.h"
#include "app/modules/ogretmen/views/ogretmen_cocuk_gelisim_view.h"
#include "app/modules/ogretmen/views/ogretmen_dashboard_view.h"
#include "app/modules/ogretmen/views/ogretmen_ders_programi_view.h"
#include "app/modules/ogretmen/views/ogretmen_duyurular_bulten_view.h"
#include "app/modules/ogretmen/views/ogretmen_egitim_plan_view.h"
#include "app/modules/ogretmen/views/ogretmen_etkinlik_takvimi_view.h"
#include "app/modules/ogretmen/views/ogretmen_fotograflar_view.h"
#include "app/modules/ogretmen/views/ogretmen_gorusmelerim_view.h"
#include "app/modules/ogretmen/views/ogretmen_gozlem_view.h"
#include "app/modules/ogretmen/views/ogretmen_gun_sonu_view.h"
#include "app/modules/ogretmen/views/ogretmen_iletisim_view.h"
#include "app/modules/ogretmen/views/ogretmen_islemler_view.h"
#include "app/modules/ogretmen/views/ogretmen_kurum_zili_view.h"
#include "app/modules/ogretmen/views/ogretmen_olay_view.h"
#include "app/modules/ogretmen/views/ogretmen_profil_view.h"
#include "app/modules/ogretmen/views/ogretmen_saglik_view.h"
#include "app/modules/ogretmen/views/ogretmen_sinifim_view.h"
#include "app/modules/ogretmen/views/ogretmen_talepler_view.h"
#include "app/modules/ogretmen/views/ogretmen_toplanti_view.h"
#include "app/modules/ogretmen/views/ogretmen_yemek_programi_view.h"
#include "app/modules/ogretmen/views/ogretmen_yoklama_view.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace {

// Keeps "no id" apart from an id of 0, which parseSinifIdArg() does not.
std::optional<int> intArg(const QVariant &arguments, const QString &key)
{
    const std::optional<qint64> v = ogretmenIntArg(arguments, key);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

// The list order is the order paths() reports. The helper lambdas capture row by reference, which
// holds because they are used only while this function runs.
QList<ShellRoute> rows()
{
    namespace R = AppRoutes;
    using P = OgretmenPage;
    const auto row = [](const QString &path, const char *title, std::optional<P> place = std::nullopt,
                        bool childTitle = false) {
        ShellRoute r;
        r.route = path;
        // -1 marks a row that is no page's root, such as a child page or a settings subpage.
        // Otherwise the place is the OgretmenPage value.
        r.place = place ? int(*place) : -1;
        // The titles are UTF-8 literals with Turkish letters, so they need fromUtf8 and not a
        // Latin-1 conversion.
        r.title = QString::fromUtf8(title);
        // The fixed title stays set beside the reader, because ogretmenCocukAdi() gives none when
        // the arguments hold no name.
        if (childTitle) r.titleFromArgs = &ogretmenCocukAdi;
        return r;
    };
    using Args = const QVariant &;
    // A row with its page (built for the route's arguments) and its binding.
    const auto page = [&row](const QString &path, const char *title, std::optional<P> place,
                             ShellRoute::Builder builder, std::function<void()> binding = {}) {
        ShellRoute r = row(path, title, place);
        r.page = std::move(builder);
        r.binding = std::move(binding);
        return r;
    };
    // A page of one child: the child's name is the header's title.
    const auto cocukPage = [&row](const QString &path, const char *title, ShellRoute::Builder builder,
                                  std::function<void()> binding = {}) {
        // Child pages need a child in their arguments, and area roots are built without arguments,
        // so these rows get no place.
        ShellRoute r = row(path, title, std::nullopt, true);
        r.page = std::move(builder);
        r.binding = std::move(binding);
        return r;
    };
    // Has no place, so it is opened by pushing. Either id may be missing: the view then receives
    // none for it, not 0.
    ShellRoute composer = row(R::akisOlustur, "Paylaşım Oluştur");
    composer.page = [](const QVariant &args) -> QWidget * {
        return new AkisOlusturView(RoleColorScheme::ogretmen(), intArg(args, QStringLiteral("sinif_id")),
                                   intArg(args, QStringLiteral("cocuk_id")));
    };
    // The notification centre: a tapped notification opens its route in the content area.
    ShellRoute bildirimler = page(R::bildirimler, "Bildirimler", P::bildirimler, [](Args) -> QWidget * {
        // A notification without a route becomes an empty string here, which ogretmenBildirimAc()
        // ignores, so tapping it opens nothing.
        return new BildirimMerkeziView(RoleColorScheme::ogretmen(), [](QWidget *context, const Bildirim &b) {
            ogretmenBildirimAc(context, b.route().value_or(QString()));
        });
    });
    // With actions on the row, the header shows these while the route is on top, in place of the
    // ones registered for the page.
    bildirimler.actions = &bildirimMerkeziHeaderActions;
    // A new screen needs a row here, or its path opens the placeholder and gets no breadcrumb.
    // Give it a place only if it is that page's root. Rows may share a binding, as the
    // announcement, bulletin and survey pages do. Builders that take the arguments must cope with
    // an empty value: the attendance row turns a missing "sinif_id" into 0 through
    // parseSinifIdArg().
    return {
        bildirimler,
        page(R::ogretmenHome, "Ana Sayfa", P::home, [](Args) { return new OgretmenDashboardView; },
             &OgretmenSayfaBinding::dashboard),
        page(R::ogretmenSinifim, "Sınıfım", P::sinifim, [](Args) { return new OgretmenSinifimView; },
             &OgretmenSayfaBinding::sinifim),
        // The area's breadcrumb names the page, so the chat list draws no title of its own.
        page(R::ogretmenMesajlar, "Mesajlar", P::mesajlar, [](Args) { return new OgretmenMesajlarView(false); }),
        page(R::ogretmenIslemler, "İşlemler", P::islemler, [](Args) { return new OgretmenIslemlerView; }),
        page(R::ogretmenAyarlar, "Ayarlar", P::ayarlar, [](Args) { return new OgretmenAyarlarHubView; }),
        cocukPage(R::ogretmenCocukDetay, "Çocuk Detayı", [](Args a) { return new OgretmenCocukDetayView(a); }),
        page(R::ogretmenAkis, "Akış", P::akis, [](Args) { return new OgretmenAkisView; }, &OgretmenSayfaBinding::akis),
        composer,
        page(R::ogretmenGunSonu, "Gün Sonu", P::gunSonu, [](Args a) { return OgretmenGunSonuView::fromArguments(a); }),
        page(R::ogretmenFotograflar, "Fotoğraflar", P::fotograflar, [](Args) { return new OgretmenFotograflarView; }),
        cocukPage(R::ogretmenSaglikDetay, "Sağlık Kayıtları", [](Args a) { return new OgretmenCocukSaglikView(a); }),
        cocukPage(R::ogretmenOlayDetay, "Olay / Kaza Kayıtları", [](Args a) { return new OgretmenCocukOlayView(a); }),
        cocukPage(R::ogretmenGozlemDetay, "Gözlem Notları", [](Args a) { return new OgretmenCocukGozlemView(a); }),
        cocukPage(R::ogretmenGelisimDetay, "Gelişim Raporları", [](Args a) { return new OgretmenCocukGelisimView(a); }),
        page(R::ogretmenDersProgrami, "Ders Programı", P::ders, [](Args) { return new OgretmenDersProgramiView; }),
        page(R::ogretmenYemekProgrami, "Yemek Programı", P::yemek, [](Args) { return new OgretmenYemekProgramiView; }),
        page(R::ogretmenEtkinlikTakvimi, "Etkinlik Takvimi", P::etkinlik, [](Args) { return new OgretmenEtkinlikTakvimiView; }),
        page(R::ogretmenEgitimPlan, "Eğitim Planı", P::egitimPlan, [](Args) { return new OgretmenEgitimPlanView; }),
        page(R::ogretmenAkademikTakvim, "Akademik Takvim", P::akademikTakvim, [](Args) { return new OgretmenAkademikTakvimView; }),
        page(R::ogretmenKadromuz, "Kadromuz", P::kadromuz, [](Args) { return new OgretmenKadromuzView; },
             &OgretmenSayfaBinding::kadromuz),
        page(R::ogretmenIletisim, "İletişim", P::iletisim, [](Args) { return new OgretmenIletisimView; },
             &OgretmenSayfaBinding::iletisim),
        page(R::ogretmenKurumZili, "Kurum Zili", P::kurumZili, [](Args) { return new OgretmenKurumZiliView; },
             &OgretmenHaberlesmeBinding::kurumZili),
        page(R::ogretmenDuyurularBulten, "Duyurular", P::duyurularBulten, [](Args) { return new OgretmenDuyurularView; },
             &OgretmenHaberlesmeBinding::duyurular),
        page(R::ogretmenBultenler, "Bültenler", std::nullopt, [](Args) { return new OgretmenBultenlerView; },
             &OgretmenHaberlesmeBinding::duyurular),
        page(R::ogretmenAnketler, "Anketler", std::nullopt, [](Args) { return new OgretmenAnketlerView; },
             &OgretmenHaberlesmeBinding::duyurular),
        page(R::ogretmenGorusmelerim, "Görüşmelerim", P::gorusmelerim, [](Args) { return new OgretmenGorusmelerimView; },
             &OgretmenHaberlesmeBinding::gorusmelerim),
        page(R::ogretmenTalepler, "Taleplerim", P::talepler, [](Args) { return new OgretmenTaleplerView; },
             &OgretmenHaberlesmeBinding::talepler),
        page(R::ogretmenAktivite, "Aktiviteler", P::aktivite, [](Args) { return new OgretmenAktiviteIzinleriView; },
             &OgretmenSayfaBinding::aktivite),
        page(R::ogretmenSaglikGiris, "Sağlık Girişi", P::saglikGiris, [](Args) { return new OgretmenSaglikGirisView; }),
        page(R::ogretmenOlayGiris, "Olay / Kaza", P::olayGiris, [](Args) { return new OgretmenOlayGirisView; }),
        page(R::ogretmenGozlemGiris, "Gözlem Notları", std::nullopt, [](Args) { return new OgretmenGozlemGirisView; }),
        page(R::ogretmenToplanti, "Toplantılar", P::toplanti, [](Args) { return new OgretmenToplantiView; },
             &OgretmenHaberlesmeBinding::toplanti),
        page(R::ogretmenGelisimRaporu, "Gelişim Raporu", P::gelisimRaporu, [](Args) { return new OgretmenGelisimRaporuView; }),
        page(R::ogretmenProfilDuzenle, "Profil", std::nullopt, [](Args) { return new OgretmenProfilDuzenleView; }),
        page(R::ogretmenSifreDegistir, "Şifre Değiştir", std::nullopt, [](Args) { return new OgretmenSifreDegistirView; }),
        page(R::ogretmenBildirimAyarlari, "Bildirim Ayarları", std::nullopt,
             [](Args) { return new OgretmenBildirimAyarlariView; }),
        page(R::ogretmenDilAyarlari, "Dil Ayarları", std::nullopt, [](Args) { return new OgretmenDilAyarlariView; }),
        page(R::ogretmenYenilikler, "Yenilikler", std::nullopt, [](Args) { return new OgretmenYeniliklerView; }),
        page(R::ogretmenKullanimKilavuzu, "Kullanım Kılavuzu", std::nullopt,
             [](Args) { return new OgretmenKullanimKilavuzuView; }),
        page(R::ogretmenYoklama, "Yoklama", P::yoklama,
             [](Args a) { return new OgretmenYoklamaView(parseSinifIdArg(a)); }, &OgretmenSayfaBinding::yoklama),
    };
}

} // namespace

namespace {
// "Sayfa bulunamadı": a content route without a page.
QWidget *bilinmeyenIcerik()
{
    // Created without a parent, so the receiver takes ownership; the layout and label belong to
    // this widget and go with it.
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ogretmenUnknownContent"));
    auto *l = new QVBoxLayout(w);
    auto *text = new QLabel(QStringLiteral("Sayfa bulunamadı"), w);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    l->addWidget(text);
    return w;
}
} // namespace

// Built on first use, so registrations made while the library loads find it.
ShellTable &OgretmenContentRoutes::table()
{
    // rows() runs once, on the first call. The fallback ignores the path it is given and makes a
    // new placeholder each time, since a widget can sit in only one place.
    static ShellTable t(rows(), [](const QString &) -> QWidget * { return bilinmeyenIcerik(); });
    return t;
}

const QStringList &OgretmenContentRoutes::paths() { return table().routes(); }

const OgretmenContentRoute *OgretmenContentRoutes::find(const QString &path) { return table().find(path); }

// Does not republish a header, unlike OgretmenPageActions::registerActions(). Actions set while
// the route is already on top appear when its area next syncs.
bool OgretmenContentRoutes::setActions(const QString &path, std::function<QList<HeaderAction>()> actions)
{
    return table().setActions(path, std::move(actions));
}

// False both for an unknown path and for a row whose builder is empty; contains() tells the two
// apart.
bool OgretmenContentRoutes::hasPage(const QString &path)
{
    const OgretmenContentRoute *r = find(path);
    return r && r->page;
}

// Areas call this with an invalid QVariant for their root and with the pushed arguments for detail
// pages, so a builder can meet both.
QWidget *OgretmenContentRoutes::build(const QString &path, const QVariant &arguments)
{
    return table().build(path, arguments);
}

// ---- argument readers --------------------------------------------------------------------------

QVariant ogretmenRouteArgs(const QWidget *context)
{
    // The page that is a direct route of a navigator: its route's arguments.
    const QWidget *child = context;
    // child trails one step behind w, so when w is a navigator, child is its direct child on the
    // way down to context. A null context skips the loop and gets the global arguments.
    for (const QWidget *w = context ? context->parentWidget() : nullptr; w; child = w, w = w->parentWidget()) {
        const auto *nav = qobject_cast<const Navigator *>(w);
        if (!nav) continue;
        // If no route of this navigator holds the context, the walk goes on to the next navigator
        // further out.
        for (const RouteInfo &route : nav->routes()) {
            if (!route.page) continue;
            // Three ways to match: the page is the navigator's direct child, it encloses the
            // context from deeper inside a wrapper, or it is the context itself. The last test is
            // needed because isAncestorOf() is false for the widget itself.
            if (route.page == child || route.page->isAncestorOf(context) || route.page == context) {
                // The nearest matching route decides. If it carries no arguments, the global
                // router's are used and outer navigators are not asked.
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
    // A hash is copied entry by entry, so the readers deal with one container type. Other types,
    // such as a plain string or an invalid value, end in the empty map below.
    if (arguments.typeId() == QMetaType::QVariantHash) {
        QVariantMap m;
        const QVariantHash h = arguments.toHash();
        for (auto it = h.begin(); it != h.end(); ++it) m.insert(it.key(), it.value());
        return m;
    }
    return {};
}

QVariantMap ogretmenArgMap(const QWidget *context) { return ogretmenArgMap(ogretmenRouteArgs(context)); }

// Judges by the stored type and not by whether a conversion would work, so the text "7" and the
// boolean true are both refused.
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

// Integer types are read directly and floating ones are truncated toward zero: 7.9 gives 7 and
// -7.9 gives -7. The text "7" gives none.
std::optional<qint64> ogretmenIntArg(const QVariant &arguments, const QString &key)
{
    const QVariantMap m = ogretmenArgMap(arguments);
    const QVariant v = m.value(key);
    // An absent key yields an invalid QVariant, which is not a number type, so it leaves here as
    // well.
    if (!ogretmenIsNumber(v)) return std::nullopt;
    const double d = v.toDouble();
    // NaN and infinity have no integer value and must not reach the cast below.
    if (!std::isfinite(d)) return std::nullopt;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return qint64(std::trunc(d));
    // Not taken from d, because a double is exact only up to 2^53: 9007199254740993 would come
    // back as 9007199254740992.
    return v.toLongLong();
}

// 0 stands for "no class given", so a caller cannot tell it from a stored 0; use ogretmenIntArg()
// where that matters.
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
    // An absent or null field becomes an empty string, so one missing half of the name does no
    // harm.
    const auto text = [&m](const char *k) {
        const QVariant v = m.value(QString::fromLatin1(k));
        return v.isValid() && !v.isNull() ? v.toString() : QString();
    };
    // Trimming removes the joining space when a part is missing: "ad" of "Elif" without "soyad"
    // gives "Elif ", then "Elif". With both missing only the space is left, which trims to empty
    // and returns none.
    const QString name = QString(text("ad") + QLatin1Char(' ') + text("soyad")).trimmed();
    if (name.isEmpty()) return std::nullopt;
    return name;
}

void ogretmenBildirimAc(QWidget *context, const QString &route)
{
    if (route.isEmpty()) return;
    // Pushed without arguments, so a second tap on the same notification opens nothing while its
    // route is on top of the area. The task is not awaited: whatever value the page returns is
    // dropped.
    auto navigation = OgretmenContentNav::push(context, route);
    Q_UNUSED(navigation)
}
