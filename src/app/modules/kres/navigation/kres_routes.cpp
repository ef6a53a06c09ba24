/*
 * Describes the nursery shell as one table and answers page lookups from it. rows() makes a root
 * row for every tab, then named rows for pages opened inside a tab. A named row may carry its own
 * page builder, or only a title and header actions, in which case the widget comes from the
 * application's routes through fromAppRoutes. The table is built once on first use, and its
 * builders run later, each time a page is opened.
 */
#include "app/modules/kres/navigation/kres_routes.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/bildirim/views/bildirim_merkezi_view.h"
#include "app/modules/bildirim/widgets/bildirim_bell.h"
#include "app/modules/kres/bindings/kres_finans_sayfa_binding.h"
#include "app/modules/kres/bindings/kres_ik_binding.h"
#include "app/modules/kres/bindings/kres_sayfa_binding.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/views/finans/kres_burs_view.h"
#include "app/modules/kres/views/finans/kres_donem_yenileme_view.h"
#include "app/modules/kres/views/finans/kres_finans_kalem_view.h"
#include "app/modules/kres/views/finans/kres_finans_rapor_view.h"
#include "app/modules/kres/views/finans/kres_harcama_view.h"
#include "app/modules/kres/views/finans/kres_kar_zarar_view.h"
#include "app/modules/kres/views/finans/kres_odeme_takip_view.h"
#include "app/modules/kres/views/finans/kres_sozlesme_view.h"
#include "app/modules/kres/views/kres_ayarlar_view.h"
#include "app/modules/kres/views/kres_cocuklar_view.h"
#include "app/modules/kres/views/kres_dashboard_v2_view.h"
#include "app/modules/kres/views/kres_genel_view.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_islemler_view.h"
#include "app/modules/kres/views/kres_istatistik_view.h"
#include "app/modules/kres/views/kres_kullanici_hub_view.h"
#include "app/modules/kres/views/kres_kurum_zili_view.h"
#include "app/modules/kres/views/kres_servis_view.h"
#include "app/modules/kres/views/personel/personel_modulu_view.h"
#include "app/modules/kres/views/yonetim/kres_aday_view.h"
#include "app/modules/kres/views/yonetim/kres_akademik_takvim_view.h"
#include "app/modules/kres/views/yonetim/kres_aktivite_izin_view.h"
#include "app/modules/kres/views/yonetim/kres_audit_log_view.h"
#include "app/modules/kres/views/yonetim/kres_ders_programi_view.h"
#include "app/modules/kres/views/yonetim/kres_devamsizlik_view.h"
#include "app/modules/kres/views/yonetim/kres_duyuru_bulten_anket_view.h"
#include "app/modules/kres/views/yonetim/kres_egitim_plan_view.h"
#include "app/modules/kres/views/yonetim/kres_erken_uyari_view.h"
#include "app/modules/kres/views/yonetim/kres_etkinlikler_view.h"
#include "app/modules/kres/views/yonetim/kres_gelisim_raporu_view.h"
#include "app/modules/kres/views/yonetim/kres_iletisim_view.h"
#include "app/modules/kres/views/yonetim/kres_kadromuz_view.h"
#include "app/modules/kres/views/yonetim/kres_kvkk_view.h"
#include "app/modules/kres/views/yonetim/kres_olay_defteri_view.h"
#include "app/modules/kres/views/yonetim/kres_portfolyo_view.h"
#include "app/modules/kres/views/yonetim/kres_rehberlik_view.h"
#include "app/modules/kres/views/yonetim/kres_saglik_view.h"
#include "app/modules/kres/views/yonetim/kres_toplantilar_view.h"
#include "app/modules/kres/views/yonetim/kres_uyumluluk_view.h"
#include "app/modules/kres/views/yonetim/kres_yemek_programi_view.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/async.h"
#include "platform/router/router.h"

namespace {

// The root of a tab whose page a later feature provides.
QWidget *pendingRoot(KresPage page)
{
    // The label serves both as page title and as the empty state's heading. The widget is returned
    // without a parent, so whoever asked for the page must place it.
    return new KresPageScaffold({.title = KresPages::label(page),
                                 .body = new KresEmptyState(KresRoutes::icon(page), KresPages::label(page),
                                                            QStringLiteral("Bu bölüm henüz kullanıma açılmadı."))});
}

QWidget *fromAppRoutes(const QString &route)
{
    if (const auto def = Router::find(route)) {
        // The binding runs before the page is built, so that whatever it registers is already
        // there when the view is constructed.
        if (def->binding) def->binding();
        return def->page();
    }
    // An unknown route still gives a widget to show rather than null. The object name tells this
    // page apart from real ones.
    QWidget *page = ShellNav::notFoundPage(route);
    page->setObjectName(QStringLiteral("kresRouteNotFound"));
    return page;
}

// Turns a view type into a builder that makes a new instance at each call. The route arguments are
// ignored, so it suits only views that can be constructed without any; a view that needs them has
// to have its own lambda.
template <typename View>
ShellRoute::Builder make()
{
    return [](const QVariant &) -> QWidget * { return new View; };
}

QWidget *bildirimMerkezi()
{
    return new BildirimMerkeziView(RoleColorScheme::kres(), [](QWidget *context, const Bildirim &b) {
        // What a notification points to opens in the shell's own tab; an unknown route opens nothing.
        const QString route = b.route().value_or(QString());
        // A notification may carry no route at all, which becomes an empty string here. Without
        // the lookup, an unknown name would reach push and end up as a "not found" page in the
        // tab.
        if (route.isEmpty() || !Router::hasRoute(route))
            return;
        // push gives nullopt when no tab can take the page, and then there is nothing to wait for.
        // Otherwise the task is moved into the coroutine's parameter, so the coroutine frame owns
        // it until it finishes. The lambda captures nothing, because the lambda object itself is
        // gone before a suspended coroutine resumes.
        if (auto opened = KresNav::push(context, route, b.baslik()))
            spawnDetached([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(*opened)),
                          QStringLiteral("KresBildirim"));
    });
}

QList<ShellRoute> rows()
{
    namespace R = AppRoutes;
    using Args = const QVariant &;
    QList<ShellRoute> out;
    for (KresPage page : KresPages::all()) {
        // Each root starts out with the placeholder as its page, and the switch below replaces it.
        // The page is captured by value because the builder runs long after this loop has ended.
        ShellRoute root = ShellRoute::placeRoot(int(page), KresPages::label(page), KresRoutes::icon(page),
                                                [page](Args) { return pendingRoot(page); });
        switch (page) {
        case KresPage::home:
            root.page = make<KresDashboardV2View>();
            // The dashboard brings its own actions; none while it has registered none.
            root.actions = [] { return KresPageActions::actionsFor(KresPage::home); };
            break;
        case KresPage::cocuklar:
            root.page = make<KresCocuklarView>();
            root.binding = &KresSayfaBinding::cocuklar;
            break;
        case KresPage::mesajlar: root.page = [](Args) { return new KresMesajlarView; }; break;
        case KresPage::islemler: root.page = [](Args) { return new KresIslemlerView; }; break;
        case KresPage::finans:
            root.page = [](Args) { return new KresFinansView; };
            // The same binding serves the kresOdemeler row below, so a change to it affects both
            // the Finans tab and the payments page.
            root.binding = &KresSayfaBinding::odemeTakip;
            break;
        case KresPage::ayarlar: root.page = make<KresAyarlarView>(); break;
        case KresPage::bildirimler:
            // The notification centre is built by its own function because it needs a colour
            // scheme and a tap handler, which make() cannot pass.
            root.page = [](Args) { return bildirimMerkezi(); };
            root.actions = &bildirimMerkeziHeaderActions;
            break;
        // A page without a case of its own keeps pendingRoot.
        default: break;
        }
        out.append(root);
    }
    // Makes a row with no page. hasPage is then false for it, and build falls back to the
    // application's routes while the title still comes from here. The titles hold Turkish letters,
    // hence the conversion from UTF-8.
    const auto row = [](const QString &route, const char *title) {
        ShellRoute r;
        r.route = route;
        r.title = QString::fromUtf8(title);
        return r;
    };
    // A row with its page and the binding that registers its controllers.
    const auto page = [&row](const QString &route, const char *title, ShellRoute::Builder builder,
                             std::function<void()> binding = {}) {
        // Setting the page is what makes hasPage true, so push builds it from this table. When the
        // binding argument is left out, as for kresEnvanter, it stays an empty function.
        ShellRoute r = row(route, title);
        r.page = std::move(builder);
        r.binding = std::move(binding);
        return r;
    };
    // The notification centre opened over another page keeps its own header actions.
    ShellRoute bildirimler = row(R::bildirimler, "Bildirimler");
    // This row gets no page, so the widget is built from the application's route while the title
    // and header actions come from here.
    bildirimler.actions = &bildirimMerkeziHeaderActions;
    ShellRoute odemeler = row(R::kresOdemeler, "Veli Ödemeleri");
    // Among the rows opened inside a tab, this one alone sets an icon, the same as the Finans
    // tab's.
    odemeler.icon = KresIcons::finans;
    odemeler.page = [](Args) { return new KresOdemeTakipView; };
    odemeler.binding = &KresSayfaBinding::odemeTakip;
    odemeler.actions = &kresOdemeTakipHeaderActions;
    ShellRoute egitimPlani =
        page(R::kresEgitimPlani, "Eğitim Planı", make<KresEgitimPlanView>(), &KresSayfaBinding::egitimPlani);
    // page() takes no header actions, so a row that has some is built as a variable first. They
    // must be set before the row is added below, because the list stores a copy.
    egitimPlani.actions = &kresEgitimPlanHeaderActions;
    ShellRoute akademikTakvim =
        page(R::kresAkademikTakvim, "Akademik Takvim", make<KresAkademikTakvimView>(), &KresSayfaBinding::akademikTakvim);
    akademikTakvim.actions = &kresAkademikTakvimHeaderActions;
    // Some bindings serve several rows: sozlesme covers both kresSozlesme and kresDonemYenileme,
    // and duyuruBultenAnket covers announcements, bulletins and surveys, so changing one touches
    // all its pages. The rows from kresEnvanter to kresKurumZili name no binding. The eight from
    // kresIkMesai to kresIkEgitim use row() and have no page: for kresIkMesai, hasPage is false,
    // so a wide window builds it through fromAppRoutes and a narrow one opens it with
    // Router::toNamed.
    out << bildirimler
        << odemeler
        << page(R::kresAday, "Aday & Bekleme Listesi", make<KresAdayView>(), &KresSayfaBinding::aday)
        << page(R::kresKullaniciHub, "Kullanıcı Yönetimi", make<KresKullaniciHubView>(), &KresSayfaBinding::kullaniciHub)
        << page(R::kresIstatistikler, "İstatistikler", make<KresIstatistiklerView>(), &KresSayfaBinding::istatistikler)
        << egitimPlani
        << page(R::kresDersProgrami, "Ders Programı", make<KresDersProgramiYonetimView>(), &KresSayfaBinding::dersProgrami)
        << page(R::kresYemekMenu, "Yemek Programı", make<KresYemekProgramiView>(), &KresSayfaBinding::yemekProgrami)
        << akademikTakvim
        << page(R::kresEtkinlikler, "Etkinlikler", make<KresEtkinliklerView>(), &KresSayfaBinding::etkinlikler)
        << page(R::kresGelisimRaporlari, "Gelişim Raporları", make<KresGelisimRaporuYonetimView>(), &KresSayfaBinding::gelisimRaporlari)
        << page(R::kresPortfolyo, "Portfolyo", make<KresPortfolyoView>(), &KresSayfaBinding::portfolyo)
        << page(R::kresRehberlik, "Rehberlik Notları", make<KresRehberlikView>(), &KresSayfaBinding::rehberlik)
        << page(R::kresToplantilar, "Toplantılar", make<KresToplantilarYonetimView>(), &KresSayfaBinding::toplantilar)
        << page(R::kresGelir, "Gelir", make<KresGelirView>(), &KresFinansSayfaBinding::gelir)
        << page(R::kresGider, "Gider", make<KresGiderView>(), &KresFinansSayfaBinding::gider)
        << page(R::kresHarcama, "Harcama", make<KresHarcamaView>(), &KresFinansSayfaBinding::harcama)
        << page(R::kresBurs, "Burs", make<KresBursView>(), &KresFinansSayfaBinding::burs)
        << page(R::kresSozlesme, "Sözleşme", make<KresSozlesmeView>(), &KresFinansSayfaBinding::sozlesme)
        << page(R::kresFinansRapor, "Finans Raporu", make<KresFinansRaporView>(), &KresFinansSayfaBinding::finansRapor)
        << page(R::kresKarZarar, "Kâr-Zarar & Nakit Akış", make<KresKarZararView>(), &KresFinansSayfaBinding::karZarar)
        << page(R::kresDonemYenileme, "Dönem / Kayıt Yenileme", make<KresDonemYenilemeView>(), &KresFinansSayfaBinding::sozlesme)
        << page(R::kresEnvanter, "Envanter", make<KresEnvanterView>())
        << page(R::kresBelgeler, "Belgeler", make<KresBelgelerView>())
        << page(R::kresTesisler, "Tesisler", make<KresTesislerView>())
        << page(R::kresZiyaretci, "Ziyaretçi Kaydı", make<KresZiyaretciView>())
        << page(R::kresBakim, "Bakım & Onarım", make<KresBakimView>())
        << page(R::kresTemizlik, "Temizlik & Hijyen", make<KresTemizlikView>())
        << page(R::kresGuvenlik, "Güvenlik Kayıtları", make<KresGuvenlikView>())
        << page(R::kresServis, "Servis", make<KresServisYonetimView>())
        << page(R::kresKurumZili, "Kurum Zili", make<KresKurumZiliView>())
        << row(R::kresIkMesai, "Mesai Takibi")
        << row(R::kresIkMaas, "Maaş & Giderler")
        << row(R::kresIkSigorta, "Sigorta")
        << row(R::kresIkOnboarding, "Onboarding")
        << row(R::kresIkAnalitik, "İK Analitik")
        << row(R::kresIkPerformans, "Performans")
        << row(R::kresIkCikarma, "İşten Çıkarma")
        << row(R::kresIkEgitim, "Eğitim & Belgeler")
        << page(R::kresDevamsizlik, "Devamsızlık", make<KresDevamsizlikView>(), &KresSayfaBinding::devamsizlik)
        << page(R::kresOlayDefteri, "Olay / Kaza Defteri", make<KresOlayDefteriView>(), &KresSayfaBinding::olayDefteri)
        << page(R::kresErkenUyari, "Erken Uyarı", make<KresErkenUyariView>(), &KresSayfaBinding::erkenUyari)
        << page(R::kresAktiviteIzin, "Aktivite İzinleri", make<KresAktiviteIzinYonetimView>(), &KresSayfaBinding::aktiviteIzin)
        << page(R::kresSaglik, "Sağlık Takibi", make<KresSaglikView>(), &KresSayfaBinding::saglik)
        << page(R::kresDuyurular, "Duyurular", make<KresDuyurularView>(), &KresSayfaBinding::duyuruBultenAnket)
        << page(R::kresBultenler, "Bültenler", make<KresBultenlerView>(), &KresSayfaBinding::duyuruBultenAnket)
        << page(R::kresAnketler, "Anketler", make<KresAnketlerView>(), &KresSayfaBinding::duyuruBultenAnket)
        << page(R::kresKvkk, "KVKK Talepleri", make<KresKvkkView>(), &KresSayfaBinding::kvkk)
        << page(R::kresIletisimDuzenle, "İletişim Bilgileri", make<KresIletisimView>(), &KresSayfaBinding::iletisim)
        << page(R::kresKadromuz, "Kadromuz", make<KresKadromuzView>(), &KresSayfaBinding::kadromuz)
        << page(R::kresAuditLog, "Audit Log", make<KresAuditLogView>(), &KresSayfaBinding::auditLog)
        << page(R::kresUyumluluk, "Uyumluluk & Denetim", make<KresUyumlulukView>(), &KresSayfaBinding::uyumluluk);
    // Built separately for the same reason as the rows above with header actions, and added last.
    // Unlike the kresIk rows it has its own page, so it is built from this table.
    ShellRoute personel = row(R::kresPersonel, "Personel");
    personel.page = [](Args) { return new PersonelModuluView; };
    personel.binding = &KresIkBinding::dependencies;
    personel.actions = &PersonelModuluView::headerActions;
    out << personel;
    return out;
}

} // namespace

// Built on first use, after the application's routes exist.
ShellTable &KresRoutes::table()
{
    // rows() runs once, during the initialization of this static, so nothing it calls directly may
    // use table(): entering it again at that point is undefined behaviour. KresRoutes::icon is
    // fine there because it only switches on the page. The builders may use the table, since they
    // run after it exists.
    static ShellTable t(rows(), &fromAppRoutes);
    return t;
}

const ShellRoute *KresRoutes::find(const QString &route) { return table().find(route); }

bool KresRoutes::hasPage(const QString &route)
{
    const ShellRoute *r = find(route);
    // A row alone is not enough, since some exist only for a title or actions. kresGelir gives
    // true; kresIkMesai has a row but no page and gives false, as does a name without a row. push
    // relies on this to choose between its own builder and the application's router.
    return r && r->page;
}

QWidget *KresRoutes::build(const QString &route, const QVariant &arguments) { return table().build(route, arguments); }

// Roots are looked up by the page's number, the same int(page) that rows() passes to placeRoot, so
// the two must stay in step.
QWidget *KresRoutes::buildRoot(KresPage page) { return table().buildRoot(int(page)); }

char32_t KresRoutes::icon(KresPage page)
{
    switch (page) {
    case KresPage::home: return KresIcons::home;
    case KresPage::cocuklar: return KresIcons::cocuklar;
    case KresPage::mesajlar: return KresIcons::mesajlar;
    case KresPage::finans: return KresIcons::finans;
    case KresPage::islemler: return KresIcons::islemler;
    case KresPage::ayarlar: return KresIcons::ayarlar;
    case KresPage::bildirimler: return KresIcons::bildirimler;
    }
    // Reached only by a value outside the enum; 0 then stands for no icon.
    return 0;
}
