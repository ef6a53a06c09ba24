/*
 * Builds the meal programme page: a mode selector over either the one-day form or the month
 * editor, in a scaffold that also answers the refresh key. The day form takes its texts from the
 * controller when it is built and writes each change straight back, so its widgets can be rebuilt
 * without losing input. The month editor holds its own copies, so a mode change or a refresh has
 * to pass its onayla() first. A Reactive that follows aylikMod creates the body, and m_aylik tells
 * the page which of the two is shown.
 */
#include "app/modules/kres/views/yonetim/kres_yemek_programi_view.h"
#include "app/core/page/page_refresh.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_tint_box.h"
#include "app/modules/kres/views/yonetim/kres_aylik_kit.h"

#include "app/core/page/load_region.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/modules/kres/controllers/kres_yemek_controller.h"
#include "app/modules/kres/views/yonetim/kres_yemek_aylik.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "platform/reactive/rx.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kLog = QStringLiteral("kres.yemek");
using C = KresYemekController;
using Menu = C::Menu;

// One field of the day form. The member pointer `uye` ties it to its Menu member, so the same
// loops can fill and read the fields without naming them.
struct Ogun {
    QString emoji, etiket, ipucu;
    QString Menu::*uye;
};

// The order of this list is the order on the screen and also the pairing used when the form is
// read back: editor i belongs to entry i. A field added here appears in the form and is saved with
// no further change in this function's callers.
const QList<Ogun> &ogunler()
{
    static const QList<Ogun> o{
        {QStringLiteral("🍳"), QStringLiteral("Kahvaltı"), QStringLiteral("örn. Ballı dilim, haşlanmış yumurta, kaşar peyniri, zeytin, süt"), &Menu::kahvalti},
        {QStringLiteral("🍲"), QStringLiteral("Öğle"), QStringLiteral("örn. Mercimek çorbası, pirinç pilavı, yoğurt, mevsim salata"), &Menu::ogle},
        {QStringLiteral("🍰"), QStringLiteral("İkindi"), QStringLiteral("örn. Limon aromalı kek, süt"), &Menu::ikindi},
        {QStringLiteral("📝"), QStringLiteral("Not (isteğe bağlı)"), QStringLiteral("örn. Alerjen uyarısı, doğum günü ikramı, özel gün menüsü"), &Menu::notlar},
    };
    return o;
}

QWidget *gunNavigator(std::shared_ptr<C> c, QWidget *ctx)
{
    // Built once and moved to the chosen day: a strip built again would take the focus off its
    // buttons at every step.
    auto *serit = new AppDateStrip([c] { c->onceki(); }, [c] { c->sonraki(); }, [c](QDate d) { c->tarihSec(d); },
                                   {.outlined = true, .ahead = true, .daysBack = 60, .daysAhead = 365}, ctx);
    serit->setObjectName(QStringLiteral("yemekTarihi"));
    // The strip's callbacks only tell the controller; the strip itself moves here, when
    // seciliTarih() changes. A day chosen in some other way is therefore shown too.
    effect(serit, [c, serit] { serit->setDate(c->seciliTarih()); });
    return serit;
}

// The four meals of the shown day; what is typed stays in the controller until it is saved,
// so a late or refreshed answer for the same day never overwrites it.
QWidget *gunlukForm(std::shared_ptr<C> c)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("yemekGunlukFormu"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xsSm());
    // Read once, for the first fill. From then on text flows only from the fields to the
    // controller, so nothing moves the cursor while the user types.
    const Menu degerler = c->gunlukAlanlar();
    QList<QPlainTextEdit *> editler;
    for (const Ogun &o : ogunler()) {
        auto *kutu = new AppTintBox([](const AppThemeContext &t) {
            return AppTintBox::Look{withAlpha(t.colors().primary.shade500, 0.04), t.colors().border, {}};
        }, {}, w);
        auto *kv = new QVBoxLayout(kutu);
        kv->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
        kv->setSpacing(AppGap::xxsXs());
        auto *ust = new QHBoxLayout;
        ust->setSpacing(AppGap::xs());
        ust->addWidget(appMetin(o.emoji, [](const AppThemeContext &t) { return t.text().titleLarge; }, false, kutu));
        ust->addWidget(appMetin(o.etiket, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, kutu), 1);
        kv->addLayout(ust);
        auto *e = new QPlainTextEdit(kutu);
        e->setAccessibleName(o.etiket);
        e->setPlaceholderText(o.ipucu);
        // Tab goes on to the next field instead of putting a tab character into the menu text.
        e->setTabChangesFocus(true);
        e->setPlainText(degerler.*o.uye);
        const AppThemeContext t(kutu);
        // Room for three lines of text plus 20 pixels for the frame around them: a line spacing of
        // 18 gives 18 * 3 + 20 = 74. Longer menus scroll inside the field.
        e->setFixedHeight(e->fontMetrics().lineSpacing() * 3 + 20);
        e->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 12px; padding: 6px; background: %2; color: %3; }")
                             .arg(t.colors().border.name(), t.colors().surfaceMuted.name(), t.colors().textPrimary.name()));
        kv->addWidget(e);
        editler << e;
        v->addWidget(kutu);
    }
    // Collects the fields into a fresh Menu. The list of editors is copied into the lambda, so it
    // has to be created after the loop above has filled that list. Editor 2, for example, is
    // written to `ikindi`, the member named by entry 2 of ogunler().
    const auto oku = [editler] {
        Menu m;
        for (int i = 0; i < editler.size() && i < ogunler().size(); ++i) m.*ogunler().at(i).uye = editler.at(i)->toPlainText();
        return m;
    };
    // Any change hands over the whole Menu, not just the edited field. The connections are made
    // after the first setPlainText() calls, so filling the form does not count as typing.
    for (QPlainTextEdit *e : editler)
        QObject::connect(e, &QPlainTextEdit::textChanged, w, [c, oku] { c->gunlukYaz(oku()); });
    auto *kaydet = new AppActionButton(QStringLiteral("Kaydet"), AppActionButton::Variant::filled, w);
    kaydet->setGlyph(Lucide::check);
    kaydet->setExpanding(true);
    kaydet->setHeight(48);
    QObject::connect(kaydet, &QAbstractButton::clicked, w, [c, oku] {
        // A click during a running save is ignored, so two saves cannot overlap from this button.
        if (c->kaydetme.peekBusy()) return;
        // The controller and the texts are parameters, not captures: parameters are kept in the
        // coroutine's frame, while captures would die with this temporary lambda at the first
        // suspension. oku() runs now, so the save carries the text as it was at the click.
        spawnDetached([](std::shared_ptr<C> c, Menu m) -> QCoro::Task<> { co_await c->kaydet(std::move(m)); }(c, oku()), kLog);
    });
    bindBusy(kaydet, c->kaydetme);
    v->addWidget(kaydet);
    return w;
}

QWidget *ipucuKart(QWidget *parent)
{
    auto *kutu = new AppTintBox([](const AppThemeContext &t) {
        const QColor i = t.colors().info.shade500;
        return AppTintBox::Look{withAlpha(i, 0.08), withAlpha(i, 0.25), {}};
    }, {}, parent);
    auto *h = new QHBoxLayout(kutu);
    h->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
    h->setSpacing(AppGap::xsSm());
    h->addWidget(new GlyphIcon(Lucide::info, 18, [](const AppThemeContext &t) { return t.colors().info.shade600; }, kutu), 0, Qt::AlignTop);
    auto *m = appIkincilMetin(QStringLiteral("Girilen menü, veli ve öğretmenlerin \"Yemek Programı\" sayfasında görünür. Bütün ayı bir kerede "
                                   "girmek için üstteki \"Aylık\" sekmesini kullanın."),
                    kutu);
    m->setWrap(true);
    h->addWidget(m, 1);
    return kutu;
}

QWidget *gunlukBody(std::shared_ptr<C> c)
{
    // Only the form sits in the LoadRegion. The date strip and the hint stay outside it, so the
    // user can move to another day while one is loading or has failed.
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    body.column->addWidget(gunNavigator(c, content));
    LoadViews views;
    views.retry = [c] { c->spawn(c->yukle(true)); };
    views.errorTitle = QStringLiteral("Yemek menüsü yüklenemedi");
    views.skeleton = [] { return new CardSkeleton; };
    // The loaded Menu is ignored on purpose: gunlukForm() asks the controller, whose text may hold
    // input that is not saved yet.
    auto *form = LoadRegion::of<Menu>(content, c->gun, [c](const Menu &) -> QWidget * { return gunlukForm(c); }, std::move(views));
    body.column->addWidget(new FinansSectionCard(QStringLiteral("Günün Menüsü"), KresIcons::yemek, form, content));
    body.column->addWidget(ipucuKart(content));
    return appListeSonu(body);
}

// The mode selector over the body of the shown mode; leaving the month asks about its edits.
class YemekSayfaGovdesi : public QWidget {
public:
    explicit YemekSayfaGovdesi(std::shared_ptr<C> c) : m_c(std::move(c))
    {
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto c2 = m_c;
        // The chips' callbacks and the body builder go through this guarded pointer and do nothing
        // once the page is gone.
        QPointer<YemekSayfaGovdesi> self(this);
        v->addWidget(new Reactive(this, [c2, self](Reactive &r) {
            const bool aylik = c2->aylikMod();
            auto *row = new QWidget;
            row->setObjectName(QStringLiteral("yemekModSecici"));
            auto *h = new QHBoxLayout(row);
            h->setContentsMargins(AppGap::md(), AppGap::xsSm(), AppGap::md(), 0);
            h->addWidget(new AppFilterChip(QStringLiteral("Günlük"), !aylik, [self] { if (self) self->modSec(false); }, row));
            h->addWidget(new AppFilterChip(QStringLiteral("Aylık"), aylik, [self] { if (self) self->modSec(true); }, row));
            h->addStretch();
            r.set(row);
        }));
        v->addWidget(new Reactive(this, [c2, self](Reactive &r) {
            if (!self) return;
            if (!c2->aylikMod()) {
                // Cleared explicitly, so that modSec() and yenile() no longer ask an editor that
                // is not the shown body.
                self->m_aylik = nullptr;
                return r.set(untracked([&] { return gunlukBody(c2); }));
            }
            // Built untracked: the editor follows the stores itself and must not be rebuilt by them.
            auto *body = untracked([&] { return new YemekAylikBody(c2); });
            self->m_aylik = body;
            r.set(body);
        }), 1);
    }

    void modSec(bool aylik)
    {
        // Choosing the mode already shown must not raise the question about unsaved edits.
        if (aylik == m_c->aylikMod.peek()) return;
        if (!m_aylik) return m_c->modSec(aylik);
        auto c = m_c;
        // `true` includes the template edits, since the whole editor goes away with the mode. The
        // continuation holds the controller and not this widget, because it may run later, after
        // the user has answered.
        m_aylik->onayla(true, [c, aylik] { c->modSec(aylik); });
    }

    void yenile()
    {
        // Same gate as in modSec(): in day mode the reload starts at once, in month mode only
        // after onayla() lets it.
        auto c = m_c;
        if (!m_aylik) return c->retry();
        m_aylik->onayla(true, [c] { c->retry(); });
    }

private:
    std::shared_ptr<C> m_c;
    // Null while the day form is shown; otherwise a non-owning pointer to the month editor.
    QPointer<YemekAylikBody> m_aylik;
};

} // namespace

KresYemekProgramiView::KresYemekProgramiView(QWidget *parent) : KresYemekProgramiView(Di::findShared<KresYemekController>(), parent) {}

// The base class is initialised before m_c, so the body gets its copy of `c` before the pointer is
// moved away.
KresYemekProgramiView::KresYemekProgramiView(std::shared_ptr<KresYemekController> c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Yemek Programı"),
                        .subtitle = QStringLiteral("Günlük ya da aylık menü girişi"),
                        .body = new YemekSayfaGovdesi(c)},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresYemekProgramiView"));
    // The cast holds because the constructor above passes exactly this type as the body; change
    // both together.
    QPointer<YemekSayfaGovdesi> govde(static_cast<YemekSayfaGovdesi *>(body()));
    // The refresh key (the desktop's pull-to-refresh) while the focus is on the page.
    PageRefresh::katil(this, [govde] { if (govde) govde->yenile(); });
}
