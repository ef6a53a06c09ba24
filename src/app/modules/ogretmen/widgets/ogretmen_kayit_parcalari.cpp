/*
 * Builds the shared parts of a child's record pages: the child read from a route argument, record
 * rows, titled sections, notes, choice controls and a reader for stored times. The widget builders
 * return ready trees, and behaviour comes in through callbacks that are copied into the
 * connections. The choice chips and the picker box read a shared reactive value inside a reactive
 * body, so changing that value builds them again. The templates in the header combine these pieces
 * with a load state to form a whole list page.
 */
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"

#include "app/core/theme/app_colors.h"
#include "app/core/theme/app_typography.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_components.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/core/ui/kit/app_wrap_layout.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTime>
#include <QVBoxLayout>

namespace OgretmenKayit {

Cocuk Cocuk::of(const QVariant &arguments)
{
    Cocuk c;
    c.harita = ogretmenArgMap(arguments);
    // Read separately from the map, so `id` stays empty when the argument gives no number, instead
    // of becoming 0.
    if (const auto id = ogretmenIntArg(arguments, QStringLiteral("id"))) c.id = int(*id);
    // Trimming covers a missing part: only `ad` = "Ada" gives "Ada " and then "Ada". With both
    // missing the name is empty and adVeya() falls back.
    c.ad = QString(c.metin("ad") + QLatin1Char(' ') + c.metin("soyad")).trimmed();
    return c;
}

// A missing key and a null value both read as an empty string, so callers need no check of their
// own. Keys are taken as Latin-1.
QString Cocuk::metin(const char *key) const
{
    const QVariant v = harita.value(QString::fromLatin1(key));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// Lays the parts out left to right as icon, texts, trailing widget and delete button, then wraps
// them in a card. Icon, trailing widget and delete button appear only when given.
QWidget *kayitSatiri(SatirParcalari p)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::sm());
    if (p.icon) {
        // Without a `renk` the icon takes the primary colour, looked up through the theme context
        // and not fixed here.
        auto *ikon = new GlyphIcon(p.icon, 20, p.renk ? p.renk : ColorOf([](const AppThemeContext &t) { return t.colors().primary.shade500; }));
        ikon->setFixedSize(36, 36);
        h->addWidget(ikon, 0, Qt::AlignTop);
    }
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    v->addWidget(appMetin(p.baslik, AppStil::kayitBasligi(), false, w));
    for (const QString &s : std::as_const(p.satirlar)) {
        if (s.trimmed().isEmpty()) continue;
        auto *l = appMetin(s, AppStil::ikincil(), true, w);
        l->setMaxLines(2);
        v->addWidget(l);
    }
    // The text column takes all spare width, which pushes the trailing widget and the delete
    // button to the right edge.
    h->addLayout(v, 1);
    // Adding it to the layout hands `sag` to the row, which deletes it along with itself.
    if (p.sag) h->addWidget(p.sag, 0, Qt::AlignVCenter);
    if (p.onSil) {
        auto *sil = new AppActionButton(QString(), AppActionButton::Variant::text, w);
        sil->setGlyph(Lucide::trash2);
        sil->setAccessibleName(QStringLiteral("Sil"));
        sil->setToolTip(QStringLiteral("Sil"));
        sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
        // Copies the callback, since `p` is gone once this function returns.
        QObject::connect(sil, &QAbstractButton::clicked, sil, [fn = p.onSil] { fn(); });
        h->addWidget(sil, 0, Qt::AlignVCenter);
    }
    auto *kart = new AppCard(w, AppCardOptions{.insets = {AppGap::smMd(), AppGap::sm(), AppGap::xsSm(), AppGap::sm()}, .onTap = p.onTap});
    // The title stands in when no separate accessible name is given.
    kart->setAccessibleName(p.ad.isEmpty() ? p.baslik : p.ad);
    return kart;
}

QWidget *bolum(const QString &title, const QString &subtitle, QWidget *content)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxsXs());
    v->addWidget(new AppText(title, [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, w));
    if (!subtitle.isEmpty()) v->addWidget(appMetin(subtitle, AppStil::ikincil(), true, w));
    // A null `content` is allowed and leaves a card with only its heading.
    if (content) v->addWidget(content);
    return new AppCard(w, AppCardOptions{});
}

QWidget *kayitSayfasi(QWidget *page, QWidget *liste, const QString &yeniEtiket, std::function<void()> yeni)
{
    // Installs a layout on `page`, so the page must not have one already.
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::md());
    // The stretch gives the list all the height the add button leaves over.
    v->addWidget(liste, 1);
    v->addLayout(appFabSatiri(page, yeniEtiket, std::move(yeni)));
    return page;
}

QWidget *not_(const QString &text, ColorOf renk, const QString &buton, std::function<void()> onButon)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
    // The colour function is called with the theme at hand each time the style is worked out, so
    // `renk` must not be empty.
    auto *a = new AppText(text, [renk](const AppThemeContext &t) { return t.text().bodySmall.withColor(renk(t)); }, w);
    a->setWrap(true);
    v->addWidget(a);
    if (!buton.isEmpty()) {
        auto *b = new AppActionButton(buton, AppActionButton::Variant::outlined, w);
        b->setGlyph(Lucide::refreshCw);
        // The callback may be empty even when a label is given; the tap then does nothing.
        QObject::connect(b, &QAbstractButton::clicked, b, [onButon] { if (onButon) onButon(); });
        v->addWidget(b, 0, Qt::AlignLeft);
    }
    return w;
}

QWidget *secimCipleri(const QList<std::pair<QString, QString>> &secenekler, std::shared_ptr<Rx<QString>> secili,
                      const QString &baslik)
{
    return new Reactive(nullptr, [secenekler, secili, baslik](Reactive &r) {
        // Reading the value inside the body ties this widget to it: a tap assigns a new code, the
        // body runs again and the selection mark moves.
        const QString simdi = (*secili)();
        auto *w = new QWidget;
        auto *l = new AppWrapLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        for (const auto &[kod, etiket] : secenekler) {
            // `kod = kod` makes a copy of the structured binding, so the chip keeps its code after
            // the loop.
            auto *chip = new AppFilterChip(etiket, kod == simdi, [secili, kod = kod] { *secili = kod; }, w);
            chip->setAccessibleName(baslik + QStringLiteral(": ") + etiket);
            l->addWidget(chip);
        }
        r.set(w);
    });
}

QWidget *secimKutusu(char32_t icon, const QString &ad, std::shared_ptr<Rx<QString>> deger, std::function<void()> onTap)
{
    return new Reactive(nullptr, [icon, ad, deger, onTap](Reactive &r) {
        const QString v = (*deger)();
        // An empty value shows "Seç" as a prompt. The box never writes `deger` itself; `onTap` has
        // to do that, and must be set because it is called unchecked.
        auto *b = new AppActionButton(v.isEmpty() ? QStringLiteral("Seç") : v, AppActionButton::Variant::outlined);
        b->setGlyph(icon);
        b->setAccessibleName(ad);
        b->setExpanding(true);
        QObject::connect(b, &QAbstractButton::clicked, b, [onTap] { onTap(); });
        r.set(b);
    });
}

// Only the first two parts count, so "09:15:00" gives 09:15 and the seconds are ignored. With the
// default minimum of 4, "9:15" is read but "9:5" is too short.
std::optional<QTime> saatOku(const QString &text, int minLength)
{
    if (text.size() < minLength) return std::nullopt;
    const QStringList p = text.split(QLatin1Char(':'));
    if (p.size() < 2) return std::nullopt;
    bool a = false, b = false;
    const int h = p[0].trimmed().toInt(&a), m = p[1].trimmed().toInt(&b);
    // Both parts must be whole numbers in range: "24:00" and "10:60" give none.
    if (!a || !b || !QTime::isValid(h, m, 0)) return std::nullopt;
    return QTime(h, m);
}

} // namespace OgretmenKayit
