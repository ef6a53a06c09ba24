/*
 * Shows the parent's children as a list and lets one of them be made the active child. The page
 * looks up the shared children controller and gives its list state to a LoadRegion, which shows
 * placeholder rows, an empty state, an error with a retry, or the rows that liste() builds. Each
 * row holds the controller and one child, and an effect in the row compares that child with the
 * controller's active one, so badge, chip and frame change without the list being rebuilt. A tap
 * on the row opens the detail page; the chip only asks the controller to switch the active child.
 */
#include "app/modules/veli/views/veli_cocuklarim_hub_view.h"

#include "app/core/page/load_region.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/button_accessibility.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/keyboard_activation.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/views/veli_cocuk_detay_view.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A pill button that paints itself and knows nothing of the child it stands for: the row passes in
// what a tap does. Mouse and keyboard both end in the same callback, which must not be empty
// because it is called unchecked.
class AktifYapChip : public ThemedWidget {
public:
    AktifYapChip(std::function<void()> onTap, QWidget *parent) : ThemedWidget(parent), m_onTap(std::move(onTap))
    {
        ButtonAccessibility::mark(this, QStringLiteral("Aktif Yap"));
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(26);
        // Measured with the same bold font that paintEvent draws with, so the two must change
        // together. A text 60 px wide gives a chip of 96 px; the text area there starts at 24.5
        // and ends at 89.5, which leaves 65 px for it.
        setFixedWidth(QFontMetrics(AppThemeContext(this).text().labelSmall.withWeight(700).font())
                          .horizontalAdvance(QStringLiteral("Aktif Yap")) + 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side puts the 1 px outline on pixel centres and keeps it inside
        // the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(t.colors().primary.shade500, hasFocus() ? 2 : 1));
        p.setBrush(withAlpha(t.colors().primary.shade500, 0.12));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        AppIcons::paint(p, QRectF(8, (height() - 12) / 2.0, 12, 12), VeliIcons::check, t.colors().primary.shade600, 12);
        p.setFont(t.text().labelSmall.withWeight(700).font());
        p.setPen(t.colors().primary.shade600);
        p.drawText(r.adjusted(24, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Aktif Yap"));
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Acts on release and only while the pointer is still on the chip, so a press can be
        // called off by dragging away.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) m_onTap();
    }
    // Accepting the press ends it here; otherwise Qt would pass it on to the row around the chip,
    // where a tap means opening the detail page.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (KeyboardActivation::activates(e)) m_onTap();
        else ThemedWidget::keyPressEvent(e);
    }

private:
    std::function<void()> m_onTap;
};

// One child's row; follows the active child by itself.
class CocukSatiri : public ThemedWidget {
public:
    // The child must not be null, since it is dereferenced from the first lines on. Both
    // parameters have been moved from by the time the body runs, so the body has to use m_c and
    // m_cocuk.
    CocukSatiri(std::shared_ptr<VeliCocuklarimController> c, CocukRef cocuk, QWidget *parent)
        : ThemedWidget(parent), m_c(std::move(c)), m_cocuk(std::move(cocuk))
    {
        setObjectName(QStringLiteral("veliCocukSatiri"));
        setAccessibleName(m_cocuk->fullName());
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm());
        row->setSpacing(AppGap::sm());
        m_avatar = new VeliCocukAvatar(m_cocuk, 54, false, this);
        row->addWidget(m_avatar);
        auto *col = new QVBoxLayout;
        col->setSpacing(AppGap::xxs());
        col->addWidget(new AppText(m_cocuk->fullName(), [](const AppThemeContext &t) {
            return t.text().bodyLarge.withWeight(700).withColor(t.colors().textPrimary);
        }, this));
        QStringList parts;
        // Class and age are both optional, and a class of blanks counts as none. Class "A" and age
        // 4 give "A • 4 yaş", age alone gives "4 yaş", and with neither the line is left out
        // instead of leaving an empty label.
        const QString sinif = m_cocuk->sinifAd().value_or(QString()).trimmed();
        if (!sinif.isEmpty()) parts << sinif;
        if (const auto yas = m_cocuk->yas()) parts << QString::number(*yas) + QStringLiteral(" yaş");
        if (!parts.isEmpty())
            col->addWidget(new AppText(parts.join(QStringLiteral(" • ")), [](const AppThemeContext &t) {
                return t.text().bodySmall.withColor(t.colors().textSecondary);
            }, this));
        auto *badgeRow = new QHBoxLayout;
        m_rozet = new AppStatusPill(QStringLiteral("Aktif"), AppThemeContext(this).colors().primary.shade500,
                                      VeliIcons::check, this);
        badgeRow->addWidget(m_rozet);
        // The callback gets its own copies of the controller pointer and the child, so the
        // detached task it starts does not reach back into this row.
        const auto cc = m_c;
        const auto kid = m_cocuk;
        m_chip = new AktifYapChip([cc, kid] { spawnDetached(cc->aktifSec(kid), QStringLiteral("veli.cocuklarim")); }, this);
        badgeRow->addWidget(m_chip);
        badgeRow->addStretch();
        col->addLayout(badgeRow);
        row->addLayout(col, 1);
        // Set up last because it uses the badge and the chip made above. The children are compared
        // by id and not by pointer, so a child object loaded anew still matches. With no active
        // child no row is marked and each row shows its chip.
        effect(this, [this] {
            const CocukRef aktif = m_c->aktifCocuk();
            m_active = aktif && aktif->id() == m_cocuk->id();
            m_rozet->setVisible(m_active);
            m_chip->setVisible(!m_active);
            setAccessibleDescription(m_active ? QStringLiteral("Aktif") : QString());
            // Frame, fill and chevron are painted from m_active, so showing and hiding the two
            // child widgets is not enough: the row itself must be repainted.
            update();
        });
    }
    bool isActive() const { return m_active; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        ComponentPaint::boxShadows(p, r, 14, t.elevation().level1.shadows);
        // The active row has a 2 px frame with or without focus; on the other rows focus widens
        // the frame from 1 to 2 px.
        p.setPen(m_active ? QPen(t.colors().primary.shade400, 2) : QPen(t.colors().border, hasFocus() ? 2 : 1));
        p.setBrush(m_active ? withAlpha(t.colors().primary.shade500, 0.14) : t.colors().surface);
        p.drawRoundedRect(r, 14, 14);
        AppIcons::paint(p, QRectF(width() - 34, (height() - 20) / 2.0, 20, 20), VeliIcons::chevronRight,
                        m_active ? t.colors().primary.shade500 : t.colors().textTertiary, 18);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) open();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (KeyboardActivation::activates(e)) open();
        else ThemedWidget::keyPressEvent(e);
    }

private:
    // Opens the detail page under a path made from the id, for example "cocuk/12" for id 12, with
    // the child's name as its title. The page factory captures its own copy of the child and not
    // the row. The active child stays as it is.
    void open()
    {
        const CocukRef cocuk = m_cocuk;
        auto nav = VeliNav::push(this, [cocuk] { return new VeliCocukDetayView(cocuk); },
                                 QStringLiteral("cocuk/") + QString::number(cocuk->id()), cocuk->fullName());
        Q_UNUSED(nav)
    }

    std::shared_ptr<VeliCocuklarimController> m_c;
    CocukRef m_cocuk;
    VeliCocukAvatar *m_avatar;
    AppStatusPill *m_rozet;
    AktifYapChip *m_chip;
    // Written by the effect and read by paintEvent, so painting does not have to ask the
    // controller.
    bool m_active = false;
};

// The fixed hint above the list that tells the two taps apart. Its layout carries icon and text,
// while the tinted box behind them is painted.
class BilgiSeridi : public ThemedWidget {
public:
    explicit BilgiSeridi(QWidget *parent) : ThemedWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
        // Top alignment keeps the icon beside the first line when the text wraps onto more lines.
        row->addWidget(new GlyphIcon(VeliIcons::bilgi, 16, [](const AppThemeContext &t) { return t.colors().primary.shade600; }, this),
                       0, Qt::AlignTop);
        auto *text = new AppText(QStringLiteral("Detayları görmek için satıra, aktif profili değiştirmek için \"Aktif Yap\" butonuna dokunun."),
                                 [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().textSecondary); }, this);
        text->setWrap(true);
        row->addWidget(text, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(withAlpha(t.colors().primary.shade500, 0.3), 1));
        p.setBrush(withAlpha(t.colors().primary.shade500, 0.12));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// Builds the whole loaded state: hint, heading with the number of children, then one row per child
// in the order of the list. It reads nothing from the controller itself and only passes it on to
// the rows.
QWidget *liste(const std::shared_ptr<VeliCocuklarimController> &c, const QList<CocukRef> &cocuklar)
{
    ScrollColumn sc = makeScrollColumn(AppGap::xsSm());
    sc.column->addWidget(new BilgiSeridi(sc.content));
    sc.column->addWidget(new AppSectionLabel(QStringLiteral("Kayıtlı çocuklar (") + QString::number(cocuklar.size())
                                              + QStringLiteral(")"), QMargins(AppGap::xxs(), AppGap::md(), AppGap::xxs(), AppGap::xs())));
    for (const CocukRef &k : cocuklar) sc.column->addWidget(new CocukSatiri(c, k, sc.content));
    sc.column->addStretch();
    return sc.finishCapped(760, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg()));
}

} // namespace

VeliCocuklarimHubView::VeliCocuklarimHubView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("veliCocuklarimHubView"));
    setTitle(QStringLiteral("Çocuklarım"));
    auto c = Di::findShared<VeliCocuklarimController>();
    // Without the controller there is nothing to load or refresh, so the page ends here with a
    // request to sign in again and gets no refresh action.
    if (!c) {
        setBody(new AppEmptyState(VeliIcons::cocuk, QStringLiteral("Çocuklarım"), QStringLiteral("Lütfen tekrar giriş yapın."), {.large = true}));
        return;
    }
    // One reload shared by the header action, the empty state's button and the error's retry, so
    // all three behave alike. It holds the controller by shared pointer and does not touch the
    // page.
    const auto yenile = [c] { spawnDetached(c->yukle(true), QStringLiteral("veli.cocuklarim")); };
    setActions({HeaderAction::icon(VeliIcons::yenile, QStringLiteral("Yenile"), yenile)});
    LoadViews views;
    views.skeleton = [] {
        auto *w = new QWidget;
        auto *col = new QVBoxLayout(w);
        col->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::sm());
        for (int i = 0; i < 6; ++i) col->addWidget(new ListItemSkeleton(true, w));
        col->addStretch();
        return w;
    };
    views.empty = [yenile] {
        return new EmptyState(VeliIcons::cocuk, QStringLiteral("Henüz çocuk kaydı yok"),
                              QStringLiteral("Kreş yönetimi çocuğunuzu hesabınıza bağladığında burada görünecek."),
                              EmptyStateAction{QStringLiteral("Yenile"), VeliIcons::yenile, yenile});
    };
    views.retry = yenile;
    views.errorTitle = QStringLiteral("Çocuk listesi yüklenemedi");
    // Two things share one name here: c->liste is the controller's load state, while liste(c,
    // list) is the function above that builds the rows from its value.
    setBody(LoadRegion::of<QList<CocukRef>>(this, c->liste,
                                            [c](const QList<CocukRef> &list) { return liste(c, list); }, views));
}
