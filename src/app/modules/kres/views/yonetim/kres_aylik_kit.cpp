/*
 * Builds widgets from callbacks: callers hand in functions that tell whether a day is open,
 * changed or filled, and functions to run on a click, and the colours are worked out from these
 * and the theme. The template panel is the one piece that keeps state, and it needs two steps: kur
 * lays out the header with two empty holders, then tazele puts the arrow in one and, while the
 * panel is open, the body in the other. Replaced cards and bodies are hidden at once but deleted
 * later, because the click that replaces them may come from a button inside them.
 */
#include "app/modules/kres/views/yonetim/kres_aylik_kit.h"

#include "app/core/page/save_action.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_switch.h"
#include "app/core/ui/kit/app_tint_box.h"
#include "app/modules/kres/widgets/kres_components.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace AylikKit {

// The range is worked out from today's year at each call: in 2025 it gives min 2024-01-01 and max
// 2027-01-01.
AppMonthStripOptions aySecimi()
{
    const int y = QDate::currentDate().year();
    return {.pickable = true, .min = QDate(y - 1, 1, 1), .max = QDate(y + 2, 1, 1)};
}

// The order of the tests matters: an open day with unsaved edits gets the primary frame, and the
// warning one appears once it is closed.
AppTintBox *gunKutusu(std::function<bool()> acik, std::function<bool()> degisti)
{
    return new AppTintBox([acik = std::move(acik), degisti = std::move(degisti)](const AppThemeContext &t) {
        const auto &c = t.colors();
        if (acik()) return AppTintBox::Look{c.surface, c.primary.shade300, {}};
        if (degisti()) return AppTintBox::Look{c.surface, c.warning.shade300, {}};
        return AppTintBox::Look{c.surface, c.border, {}};
    });
}

QWidget *gunRozeti(QDate gun, std::function<bool()> dolu, QWidget *parent)
{
    // Qt counts days from 1 for Monday to 7 for Sunday, so 6 and 7 are the weekend.
    const bool haftaSonu = gun.dayOfWeek() >= 6;
    // One colour rule serves the box and both texts, so they cannot drift apart. Content wins over
    // the weekend: a Saturday with entries is primary, not red.
    const auto renk = [dolu = std::move(dolu), haftaSonu](const AppThemeContext &t) {
        if (dolu()) return t.colors().primary.shade500;
        return haftaSonu ? t.colors().danger.shade400 : t.colors().neutral.shade400;
    };
    auto *rozet = new AppTintBox([renk](const AppThemeContext &t) {
        const QColor r = renk(t);
        return AppTintBox::Look{withAlpha(r, 0.10), withAlpha(r, 0.10), {}};
    }, {}, parent);
    rozet->setObjectName(QStringLiteral("gunRozeti"));
    rozet->setFixedWidth(46);
    auto *rv = new QVBoxLayout(rozet);
    rv->setContentsMargins(AppGap::hair(), AppGap::xxs(), AppGap::hair(), AppGap::xxs());
    rv->setSpacing(0);
    auto *no = appMetin(QString::number(gun.day()), [renk](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700).withColor(renk(t)); }, false, rozet);
    no->setAlignment(Qt::AlignHCenter);
    // The Turkish locale is named outright, so the short weekday does not depend on the system
    // language.
    auto *ad = appMetin(QLocale(QLocale::Turkish).toString(gun, QStringLiteral("ddd")), [renk](const AppThemeContext &t) { return t.text().labelSmall.withColor(renk(t)); }, false, rozet);
    ad->setAlignment(Qt::AlignHCenter);
    rv->addWidget(no);
    rv->addWidget(ad);
    return rozet;
}

void kartDegistir(QVBoxLayout *kolon, QWidget *eski, QWidget *yeni)
{
    // replaceWidget hands the old layout item to the caller, who must delete it; it returns null
    // when `eski` is not in the column.
    if (auto *item = kolon->replaceWidget(eski, yeni)) delete item;
    // Out of the layout, `eski` would still be painted at its old place until the event loop
    // deletes it.
    eski->hide();
    // Deleted later, not here, since the running click handler may belong to a button inside
    // `eski`.
    eski->deleteLater();
}

QWidget *otomatikSatiri(QWidget *parent, bool cerceveli, bool acik, QObject *baglam, std::function<void(bool)> degisti)
{
    QWidget *oto = cerceveli ? new AppTintBox([](const AppThemeContext &t) { return AppTintBox::Look{Qt::transparent, t.colors().border, {}}; },
                                               {}, parent)
                             : new QWidget(parent);
    auto *oh = new QHBoxLayout(oto);
    if (cerceveli) oh->setContentsMargins(AppGap::xsSm(), AppGap::xs(), AppGap::xsSm(), AppGap::xs());
    else oh->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
    auto *ov = new QVBoxLayout;
    ov->setSpacing(0);
    ov->addWidget(appMetin(QStringLiteral("Otomatik uygula"), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, oto));
    auto *aciklama = appIkincilMetin(QStringLiteral("Açıkken her ayın tüm haftalarına otomatik yansır"), oto);
    aciklama->setWrap(true);
    ov->addWidget(aciklama);
    oh->addLayout(ov, 1);
    auto *sw = new AppSwitch(QStringLiteral("Otomatik uygula"), oto);
    // Set before the connection below, so the starting state does not reach `degisti` as if the
    // user had switched it.
    sw->setChecked(acik);
    // `baglam` is the connection's context: once it is destroyed, the switch no longer calls
    // `degisti`.
    QObject::connect(sw, &QAbstractButton::toggled, baglam, [degisti = std::move(degisti)](bool on) { degisti(on); });
    oh->addWidget(sw, 0, Qt::AlignVCenter);
    return oto;
}

QWidget *sablonKaydetDugmesi(QWidget *parent, SaveAction &kaydetme, QObject *baglam, std::function<void()> kaydet)
{
    auto *kaydetBtn = new AppActionButton(QStringLiteral("Şablonu Kaydet"), AppActionButton::Variant::filled, parent);
    kaydetBtn->setGlyph(Lucide::check);
    kaydetBtn->setExpanding(true);
    kaydetBtn->setHeight(44);
    QObject::connect(kaydetBtn, &QAbstractButton::clicked, baglam, [kaydet = std::move(kaydet)] { kaydet(); });
    bindBusy(kaydetBtn, kaydetme);
    return kaydetBtn;
}

// The header's click handler keeps a raw pointer to this struct and checks only `sahip`, so the
// panel must live at least as long as `sahip`, for instance as its member. The arrow and body
// holders are left empty; the caller has to run tazele or bolgeyiKur afterwards.
QWidget *SablonPaneli::kur(QObject *sahip, const QString &objectName, const QString &altBaslik, std::function<void()> yenidenKur)
{
    QPointer<QObject> self(sahip);
    auto *kutu = new AppTintBox([](const AppThemeContext &t) {
        return AppTintBox::Look{withAlpha(t.colors().primary.shade500, 0.05), t.colors().primary.shade200, {}};
    });
    kutu->setObjectName(objectName);
    auto *v = new QVBoxLayout(kutu);
    v->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
    v->setSpacing(AppGap::xs());
    auto *ust = new AppTintBox([](const AppThemeContext &) { return AppTintBox::Look{Qt::transparent, Qt::transparent, {}}; },
                                [self, this, yenidenKur = std::move(yenidenKur)] {
                                    if (!self) return;
                                    // Flipped before the callback, which reads `acik` to choose
                                    // the arrow and to decide whether there is a body.
                                    acik = !acik;
                                    yenidenKur();
                                },
                                kutu);
    ust->setAccessibleName(QStringLiteral("Haftalık Şablon"));
    auto *h = new QHBoxLayout(ust);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new GlyphIcon(Lucide::calendarDays, 20, [](const AppThemeContext &t) { return t.colors().primary.shade600; }, ust));
    auto *tv = new QVBoxLayout;
    tv->setSpacing(0);
    tv->addWidget(appMetin(QStringLiteral("Haftalık Şablon"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700).withColor(t.colors().primary.shade700); }, false, ust));
    tv->addWidget(appIkincilMetin(altBaslik, ust));
    h->addLayout(tv, 1);
    auto *okKap = new QWidget(ust);
    auto *ol = new QVBoxLayout(okKap);
    ol->setContentsMargins(0, 0, 0, 0);
    ok = okKap;
    h->addWidget(okKap);
    v->addWidget(ust);
    auto *govdeKap = new QWidget(kutu);
    auto *kl = new QVBoxLayout(govdeKap);
    kl->setContentsMargins(0, 0, 0, 0);
    kap = govdeKap;
    v->addWidget(govdeKap);
    return kutu;
}

// Safe to repeat in either state: the old arrow and body go first, then the new ones come. The
// holders are QPointers, so after the panel is destroyed both parts are skipped.
void SablonPaneli::tazele(const std::function<QWidget *(QWidget *)> &bolge)
{
    if (ok) {
        auto *l = ok->layout();
        while (auto *item = l->takeAt(0)) {
            // Deleting a layout item does not delete its widget, so the old arrow has to be
            // released separately.
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
        l->addWidget(new GlyphIcon(acik ? Lucide::chevronUp : Lucide::chevronDown, 18,
                                   [](const AppThemeContext &t) { return t.colors().textSecondary; }, ok));
    }
    if (!kap) return;
    if (ici) {
        // Hidden so that the old body does not show beside the new one until it is deleted.
        ici->hide();
        ici->deleteLater();
    }
    ici = nullptr;
    // A closed panel stops here with `ici` null and no region at all.
    if (!acik) return;
    QWidget *region = bolge(kap);
    ici = region;
    kap->layout()->addWidget(region);
}

} // namespace AylikKit
