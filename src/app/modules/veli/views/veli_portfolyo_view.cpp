/*
 * Shows one child's portfolio as a row of category chips above a column of entry cards. The page
 * makes a controller for the child, and a load region waits for that controller's records before
 * handing over to icerik. There the chosen category, the chip counts and the filtered list are
 * read inside a Reactive, so a chip only has to write the category for chips and cards to be
 * rebuilt together. The destructor removes the controller under the page's own tag.
 */
#include "app/modules/veli/views/veli_portfolyo_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/veli/controllers/veli_portfolyo_controller.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using C = VeliPortfolyoController;

// Matches the code exactly, case included; an unknown or empty code falls through to the tertiary
// text colour, so a new category still gets a readable badge.
QColor kategoriRengi(const QString &k)
{
    const AppThemeContext t(nullptr);
    if (k == QLatin1String("gozlem")) return t.colors().success.shade500;
    if (k == QLatin1String("basari")) return t.colors().warning.shade500;
    if (k == QLatin1String("sanat")) return t.colors().secondary.shade500;
    if (k == QLatin1String("foto")) return t.colors().info.shade500;
    if (k == QLatin1String("rapor")) return t.colors().primary.shade500;
    if (k == QLatin1String("not")) return t.colors().warning.shade400;
    return t.colors().textTertiary;
}

QWidget *kart(const PortfolyoKayit &k)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::sm());
    kart->setObjectName(QStringLiteral("portfolyoKarti"));
    kart->setAccessibleName(k.baslik());
    auto *ust = new QHBoxLayout;
    ust->setSpacing(AppGap::sm());
    ust->addWidget(new AppTintIcon(Lucide::star, kategoriRengi(k.kategori()), 40, 18), 0, Qt::AlignTop);
    auto *bv = new QVBoxLayout;
    bv->setSpacing(AppGap::hair());
    bv->addWidget(appMetin(k.baslik(), AppStil::baslik()));
    if (k.tarih()) {
        // Only the first ten characters are parsed, so a value with a time part works too:
        // "2024-05-03T09:15" becomes 2024-05-03 and shows as "03 Mayıs 2024". The locale is fixed
        // to Turkish, whatever the system uses. Text that is not a date leaves the line out.
        const QDate d = QDate::fromString(k.tarih()->left(10), Qt::ISODate);
        if (d.isValid())
            bv->addWidget(appMetin(QLocale(QLocale::Turkish, QLocale::Turkey).toString(d, QStringLiteral("dd MMMM yyyy")), AppStil::aciklama(), true));
    }
    ust->addLayout(bv, 1);
    ust->addWidget(new AppStatusBadge(k.kategoriEtiket(), kategoriRengi(k.kategori())), 0, Qt::AlignTop);
    kart->column()->addLayout(ust);
    if (k.aciklama() && !k.aciklama()->trimmed().isEmpty())
        kart->column()->addWidget(appMetin(k.aciklama()->trimmed(), AppStil::govde(), true));
    // A photo widget is made only for a non-empty address, so an entry without one takes no blank
    // 180 pixel space.
    if (k.fotoUrl() && !k.fotoUrl()->isEmpty()) {
        auto *foto = new NetworkImageView;
        foto->setFixedHeight(180);
        foto->setCornerRadius(10);
        foto->setErrorGlyph(Lucide::imageOff, 28);
        foto->setUrl(QUrl(*k.fotoUrl()));
        kart->column()->addWidget(foto);
    }
    if (const auto p = k.paylasanTamAd(); p && !p->isEmpty())
        kart->column()->addWidget(appMetin(QStringLiteral("Paylaşan: ") + *p, AppStil::aciklama(), true));
    return kart;
}

QWidget *icerik(C &c)
{
    return new Reactive(nullptr, [&c](Reactive &r) {
        const QString secili = c.kategori();
        const QList<PortfolyoKayit> liste = c.filtreliListe();
        ScrollColumn sc = makeScrollColumn(AppGap::xsSm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
        auto *chips = new QHBoxLayout;
        chips->setSpacing(AppGap::xxsXs());
        for (const auto &[kod, etiket] : C::kategoriler()) {
            // A category with three entries reads as its label followed by " (3)", one with none
            // as the bare label. The accessible name below leaves the count out, so it stays the
            // same as entries come and go.
            const int n = c.sayi(kod);
            const QString metin = n > 0 ? etiket + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")") : etiket;
            // The handler keeps its own copy of the code because it runs long after this loop has
            // ended.
            auto *chip = new AppFilterChip(metin, secili == kod, [&c, kod = kod] { c.kategori = kod; });
            chip->setAccessibleName(etiket);
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        sc.column->addLayout(chips);
        // This covers a category without entries while others have some; a child with no entries
        // at all gets the load region's own empty text instead.
        if (liste.isEmpty())
            sc.column->addWidget(new EmptyState(Lucide::filter, QStringLiteral("Bu türde kayıt yok")));
        for (const PortfolyoKayit &k : liste)
            sc.column->addWidget(kart(k));
        sc.column->addStretch(1);
        sc.scroll->setWidget(sc.content);
        r.set(sc.scroll);
    });
}

} // namespace

VeliCocukPortfolyoView::VeliCocukPortfolyoView(CocukRef cocuk, QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Portfolyo"), .subtitle = cocuk ? cocuk->fullName().trimmed() : QString(),
                     .bar = AppDetailPage::Bar::bold},
                    parent),
      m_tag(ControllerScope::ownTag(this))
{
    setObjectName(QStringLiteral("veliCocukPortfolyoView"));
    // Each child's page has its own controller, never shared with another child's.
    m_c = ControllerScope::make<C>(this, cocuk ? cocuk->id() : 0, cocuk ? cocuk->kresId() : 0);
    PageRefresh::katil(this, m_c);
    C *c = m_c.get();
    auto *g = new QWidget;
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    // The builder ignores the list it is given, because icerik reads the filtered list from the
    // controller and must follow later category changes as well.
    auto *bolge = LoadRegion::of<QList<PortfolyoKayit>>(
        g, c->kayitlar, [c](const QList<PortfolyoKayit> &) { return icerik(*c); },
        {.retry = [c] { c->retry(); },
         .emptyTitle = QStringLiteral("Henüz portfolyo kaydı yok"),
         .emptyMessage = QStringLiteral("Öğretmen çocuğunuz için gözlem, başarı veya foto eklediğinde burada görünür."),
         .errorTitle = QStringLiteral("Bir sorun oluştu")});
    v->addWidget(bolge, 1);
    // Centred and capped as a detail page's body is.
    setBody(new AppResponsiveBody(g));
}

VeliCocukPortfolyoView::~VeliCocukPortfolyoView()
{
    // The page's own m_c still holds the controller here and lets go only when the members are
    // destroyed, after this body.
    Di::remove<C>(m_tag, true);
}
