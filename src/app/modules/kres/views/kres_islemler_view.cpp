/*
 * Turns one table of operations into two menus: destinations for the shell's sidebar and grouped
 * rows for the operations page. Both menus read the same table, so an entry added there appears in
 * both. A sidebar tap first clears the current tab's stack and then pushes the page. A row on the
 * page pushes without clearing, and on a narrow window it goes through the application's router
 * instead. The page checks its width whenever it is shown and whenever its window is resized, and
 * rebuilds its rows only when the narrow or wide state changes.
 */
#include "app/modules/kres/views/kres_islemler_view.h"

#include "app/core/responsive/breakpoints.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "platform/reactive/di.h"
#include "platform/router/router.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Fills one table entry from UTF-8 literals. Without a pushTitle the opened page is titled like
// its label, and without a subtitle the optional stays unset, so the row gets no second line.
KresIslem islem(const char *group, const char *label, const QString &route, char32_t icon, const char *subtitle = nullptr,
                const char *pushTitle = nullptr)
{
    KresIslem i;
    i.group = QString::fromUtf8(group);
    i.label = QString::fromUtf8(label);
    i.routeName = route;
    i.pushTitle = pushTitle ? QString::fromUtf8(pushTitle) : i.label;
    if (subtitle) i.subtitle = QString::fromUtf8(subtitle);
    i.icon = icon;
    return i;
}

// Order matters here. The entries of a group must stand next to each other, because buildRows
// starts a new card whenever the group differs from the one before; a group split in two would
// show two cards with the same heading.
QList<KresIslem> buildTable()
{
    namespace I = KresIcons;
    namespace R = AppRoutes;
    const char *kayit = "KAYIT & SINIF", *personel = "PERSONEL", *egitim = "EĞİTİM & PROGRAM",
               *gelisim = "ÇOCUK GELİŞİMİ", *saglik = "SAĞLIK & GÜVENLİK", *iletisim = "İLETİŞİM",
               *finans = "FİNANS", *kurum = "KURUM & TESİS", *rapor = "RAPORLAMA", *istatistik = "İSTATİSTİKLER";
    return {
        islem(kayit, "Ön Kayıt", AppRoutes::kresOnKayit, I::onKayit),
        islem(kayit, "Sınıflar", AppRoutes::kresSiniflar, I::islemler),
        islem(kayit, "Veliler", AppRoutes::kresVeliler, I::cocuklar),
        islem(kayit, "Kullanıcı Özeti", R::kresKullaniciHub, I::kullaniciOzet, "Sayılar ve operasyonel özet",
              "Kullanıcı Yönetimi"),
        islem(personel, "Personel", AppRoutes::kresPersonel, I::personel),
        islem(personel, "Öğretmenler", AppRoutes::kresOgretmenler, I::ogretmenler),
        islem(personel, "Kadromuz", AppRoutes::kresKadromuz, I::cocuklar),
        islem(egitim, "Ders Programı", AppRoutes::kresDersProgrami, I::dersProgrami),
        islem(egitim, "Eğitim Planı", R::kresEgitimPlani, I::egitimPlani, "Haftalık tema, kazanım ve aktiviteler"),
        islem(egitim, "Akademik Takvim", R::kresAkademikTakvim, I::akademikTakvim, "Dönem içi olaylar ve tatiller"),
        islem(egitim, "Yemek Menüsü", AppRoutes::kresYemekMenu, I::yemek),
        islem(egitim, "Etkinlikler", AppRoutes::kresEtkinlikler, I::etkinlik),
        islem(gelisim, "Gelişim Raporları", R::kresGelisimRaporlari, I::gelisim, "Dönemsel gelişim değerlendirmeleri"),
        islem(gelisim, "Portfolyo", R::kresPortfolyo, I::portfolyo, "Gözlem, başarı ve foto kayıtları"),
        islem(gelisim, "Rehberlik Notları", R::kresRehberlik, I::rehberlik, "Gizli — yalnız yönetim görür"),
        islem(saglik, "Sağlık", AppRoutes::kresSaglik, I::saglik),
        islem(saglik, "Servis", AppRoutes::kresServis, I::servis),
        islem(saglik, "Kurum Zili", AppRoutes::kresKurumZili, I::kurumZili),
        islem(saglik, "Aktivite İzin", AppRoutes::kresAktiviteIzin, I::aktiviteIzin),
        islem(saglik, "Devamsızlık", AppRoutes::kresDevamsizlik, I::devamsizlik),
        islem(saglik, "Olay / Kaza Defteri", AppRoutes::kresOlayDefteri, I::olayDefteri, "Kurum geneli kayıtlar ve veli onay durumu"),
        islem(iletisim, "Duyurular", AppRoutes::kresDuyurular, I::duyurular),
        islem(iletisim, "Bültenler", AppRoutes::kresBultenler, I::bultenler),
        islem(iletisim, "Anketler", AppRoutes::kresAnketler, I::anketler),
        islem(iletisim, "Görüşmeler", AppRoutes::kresGorusmeler, I::gorusmeler),
        islem(iletisim, "Toplantılar", R::kresToplantilar, I::toplantilar, "Veli toplantıları ve RSVP"),
        islem(iletisim, "İletişim Düzenle", AppRoutes::kresIletisimDuzenle, I::iletisim),
        islem(finans, "Gelir", R::kresGelir, I::gelir, "Tahsilat ve gelir kayıtları"),
        islem(finans, "Gider", R::kresGider, I::gider, "Aylık gider kalemleri"),
        islem(finans, "Harcama", R::kresHarcama, I::harcama, "Detaylı harcama kalemleri"),
        islem(finans, "Burs", R::kresBurs, I::burs, "Burs ve indirimler"),
        islem(finans, "Sözleşme", R::kresSozlesme, I::sozlesme, "Veli sözleşmeleri"),
        islem(finans, "Finans Raporu", R::kresFinansRapor, I::finansRapor, "Aylık özet ve trendler"),
        islem(kurum, "Kreş Profili", AppRoutes::kresProfilDuzenle, I::okul, "Tanıtım, galeri ve özellikler"),
        islem(kurum, "Envanter", R::kresEnvanter, I::envanter),
        islem(kurum, "Belgeler", R::kresBelgeler, I::belgeler),
        islem(kurum, "Tesisler", R::kresTesisler, I::tesisler),
        islem(kurum, "Ziyaretçi Kaydı", R::kresZiyaretci, I::ziyaretci),
        islem(kurum, "Bakım & Onarım", R::kresBakim, I::bakim),
        islem(kurum, "Temizlik & Hijyen", R::kresTemizlik, I::temizlik),
        islem(kurum, "Güvenlik Kayıtları", R::kresGuvenlik, I::guvenlik),
        islem(rapor, "KVKK", AppRoutes::kresKvkk, I::kvkk),
        islem(rapor, "Audit Log", AppRoutes::kresAuditLog, I::auditLog),
        islem(istatistik, "Kullanıcı İstatistikleri", R::kresIstatistikler, I::finansRapor,
              "Veli ve öğretmen aktivite istatistikleri", "İstatistikler"),
    };
}

// A row's action on the operations page.
void openRow(QWidget *context, const KresIslem &i)
{
    // The builder is empty when KresRoutes has no page for the route. A wide window pushes into
    // the shell's tab either way; a narrow one needs the distinction to choose between the route
    // name and the builder.
    const PageBuilder builder = i.builder();
    if (!ResponsiveContext::isMobile(context)) {
        auto navigation = KresNav::push(context, i.routeName, i.pushTitle, {.builder = builder, .icon = i.icon});
        Q_UNUSED(navigation)
        return;
    }
    // With no page in the nursery table, only the application's route table can resolve the entry,
    // so it is opened by name.
    if (!builder) {
        auto navigation = Router::toNamed(i.routeName);
        Q_UNUSED(navigation)
        return;
    }
    auto navigation = Router::to(builder, QString());
    Q_UNUSED(navigation)
}

} // namespace

// Calls back when the watched window is resized.
class KresIslemlerView::ResizeWatcher : public QObject {
public:
    // Being a child of the page, the watcher is deleted with it, and Qt then drops its event
    // filter from the window.
    ResizeWatcher(QObject *parent, std::function<void()> fn) : QObject(parent), m_fn(std::move(fn)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Runs before the window handles its own resize. The event is only observed: the base
        // class returns false, so it still reaches the window.
        if (e->type() == QEvent::Resize) m_fn();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_fn;
};

// Tests for the page first, so callers can use an empty result as the sign that the nursery table
// does not build this route.
PageBuilder KresIslem::builder() const
{
    if (!KresRoutes::hasPage(routeName)) return {};
    // The closure captures this copy rather than the entry, so it can be called after the
    // KresIslem it came from is gone.
    const QString route = routeName;
    return [route] { return KresRoutes::build(route); };
}

const QList<KresIslem> &KresIslemlerView::islemler()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const QList<KresIslem> table = buildTable();
    return table;
}

void KresIslemlerView::openFromSidebar(QWidget *context, const KresIslem &i)
{
    // Popping first keeps sidebar choices from piling up: with entry A open, choosing B leaves the
    // tab's root and B, not root, A and B. Without a registered controller the pop is skipped and
    // the push still happens.
    if (auto nav = Di::findShared<KresNavController>()) KresNav::popToRoot(nav->current.peek());
    auto navigation = KresNav::push(context, i.routeName, i.pushTitle,
                                    {.builder = i.builder(), .icon = i.icon, .fromSidebar = true});
    Q_UNUSED(navigation)
}

// The tabs come first, so indices 0 to 4 are tabs and the operations start at 5. Only operations
// get a route, a section and an onTap; a tab has none of these and is recognised by its index.
QList<NavDestination> KresIslemlerView::buildRailDestinations(QWidget *context)
{
    QList<NavDestination> out;
    // The five tabs, as the shell's table names them.
    for (KresPage page : {KresPage::home, KresPage::cocuklar, KresPage::mesajlar, KresPage::finans, KresPage::ayarlar}) {
        // The result is used without a test, so the shell's table must hold a root for each of the
        // five pages in the loop.
        const ShellRoute *root = KresRoutes::table().rootOf(int(page));
        NavDestination d;
        d.label = root->title;
        d.icon = root->icon.value_or(0);
        d.pageTitle = root->title;
        out.append(d);
    }
    QPointer<QWidget> ctx(context);
    for (const KresIslem &i : islemler()) {
        NavDestination d;
        d.label = i.label;
        d.icon = i.icon;
        d.route = i.routeName;
        // The statistics entry takes its longer subtitle as page title, "Veli ve öğretmen aktivite
        // istatistikleri" instead of "Kullanıcı İstatistikleri". Other entries use their label,
        // even when they have a subtitle.
        d.pageTitle = i.routeName == AppRoutes::kresIstatistikler && i.subtitle ? *i.subtitle : i.label;
        d.section = i.group;
        d.onTap = [ctx, i] { KresIslemlerView::openFromSidebar(ctx, i); };
        out.append(d);
    }
    return out;
}

KresIslemlerView::KresIslemlerView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("kresIslemlerView"));
    setTitle(QStringLiteral("İşlemler"));
    // Only created here. followWidth installs it on the window, which is not settled until the
    // page is shown. Resizes that arrive while the page is hidden are skipped, and showEvent
    // catches up on them.
    m_watcher = new ResizeWatcher(this, [this] { if (isVisible()) followWidth(); });
    const AppThemeContext t(this);
    ScrollColumn body = makeScrollColumn(int(t.spacing().md));
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;

    // The rows have a container of their own, so a rebuild can empty its layout without touching
    // the stretch and margins around it.
    m_rows = new QWidget(content);
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(int(t.spacing().md));
    col->addWidget(m_rows);
    col->addStretch();
    // Starts with the narrow rows, matching the initial m_wide. The first followWidth replaces
    // them if the window turns out to be wide.
    buildRows(false);
    const int md = int(t.spacing().md);
    setBody(body.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(md, int(t.spacing().sm), md, int(t.spacing().lg))));
}

// Empties the container and builds it again from the table. The wide form differs only by an extra
// "Çocuklar" row at the top of the first card.
void KresIslemlerView::buildRows(bool wide)
{
    m_wide = wide;
    while (QLayoutItem *item = m_rowsLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // deleteLater keeps the widget alive until control returns to the event loop, so
            // without hide the old section could still show among the new ones.
            w->hide();
            w->deleteLater();
        }
        // takeAt hands over the layout item, and deleting the item does not delete the widget it
        // held.
        delete item;
    }
    QPointer<KresIslemlerView> self(this);
    QString lastGroup;
    KresGroupCard *card = nullptr;
    for (const KresIslem &i : islemler()) {
        if (i.group != lastGroup) {
            auto *section = new KresGroupSection(i.group, m_rows);
            card = section->card();
            // lastGroup is empty only before the first entry, as every group in the table has a
            // name. It has to be read before lastGroup is updated below.
            const bool first = lastGroup.isEmpty();
            m_rowsLayout->addWidget(section);
            lastGroup = i.group;
            // Wide windows have no "Çocuklar" tab of their own in this menu's place.
            if (wide && first) {
                card->addRow(new KresListTile(KresIcons::cocuklar, QStringLiteral("Çocuklar"), std::nullopt, [] {
                    if (auto nav = Di::findShared<KresNavController>()) nav->goTo(KresPage::cocuklar);
                }, card));
            }
        }
        // The tap closure keeps its own copy of the entry and a guarded pointer to the page, and
        // does nothing once the page is gone.
        const KresIslem entry = i;
        card->addRow(new KresListTile(i.icon, i.label, i.subtitle, [self, entry] {
            if (self) openRow(self, entry);
        }, card));
    }
}

void KresIslemlerView::followWidth()
{
    const bool wide = !ResponsiveContext::isMobile(this);
    // Rebuilds only when the state flips, so dragging a window edge within one state leaves the
    // rows alone.
    if (wide != m_wide) buildRows(wide);
    // The page can be moved to another window between two showings, so the filter moves with it. A
    // destroyed window reads as null in m_window and needs no removal.
    QWidget *w = window();
    if (w != m_window) {
        if (m_window) m_window->removeEventFilter(m_watcher);
        m_window = w;
        // A page that is itself the window is not watched; its width is then read only on showing.
        if (w && w != this) w->installEventFilter(m_watcher);
    }
}

void KresIslemlerView::showEvent(QShowEvent *e)
{
    // Done before the base handler, so the rows already fit the current width when the page
    // appears, including any resize missed while it was hidden.
    followWidth();
    AppPageScaffold::showEvent(e);
}
