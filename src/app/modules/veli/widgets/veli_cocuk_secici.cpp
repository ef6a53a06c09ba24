/*
 * Shows the parent's children as tappable rows in a modal and makes the tapped one active. The
 * body holds a reactive region that builds a fresh set of rows from the controller's list and
 * active child. A tap starts a detached coroutine, which waits for the controller to switch and
 * then closes the modal through a guarded pointer to the body. The two-children limit sits in the
 * coroutine that opens the modal, so the body builder works without it.
 */
#include "app/modules/veli/widgets/veli_cocuk_secici.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/keyboard_activation.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The selected state is fixed when the row is built, so a change of the active child shows through
// new rows, not through an update here. `onTap` is called unchecked and must not be empty.
class CocukSatir : public ThemedWidget {
public:
    CocukSatir(CocukRef cocuk, bool selected, std::function<void()> onTap, QWidget *parent)
        : ThemedWidget(parent), m_selected(selected), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("veliCocukSatir"));
        setAccessibleName(cocuk->fullName());
        setAccessibleDescription(selected ? QStringLiteral("Seçili") : QStringLiteral("Seç"));
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
        row->setSpacing(AppGap::sm());
        row->addWidget(new VeliCocukAvatar(cocuk, 52, false, this));
        auto *col = new QVBoxLayout;
        col->setSpacing(AppGap::hair());
        col->addWidget(new AppText(cocuk->fullName(), [](const AppThemeContext &c) {
            return c.text().bodyLarge.withWeight(700).withColor(c.colors().textPrimary);
        }, this));
        const QString sinif = cocuk->sinifAd().value_or(QString());
        if (!sinif.isEmpty())
            col->addWidget(new AppText(QStringLiteral("Sınıf: ") + sinif, [](const AppThemeContext &c) {
                return c.text().bodySmall.withColor(c.colors().textSecondary);
            }, this));
        row->addLayout(col, 1);
        if (selected) {
            // An empty widget that only reserves 28 by 28 pixels in the layout. The row's own
            // paintEvent draws the gradient circle and the tick at its geometry.
            auto *mark = new QWidget(this);
            mark->setFixedSize(28, 28);
            row->addWidget(mark);
            m_mark = mark;
        } else {
            row->addWidget(new AppText(QStringLiteral("Seç"), [](const AppThemeContext &c) {
                return c.text().labelLarge.withWeight(700).withColor(c.colors().primary.shade500);
            }, this));
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, a one-pixel pen stays inside the widget: the left edge at
        // 0.5 covers 0 to 1.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor primary = t.colors().primary.shade500;
        p.setPen(QPen(m_selected ? withAlpha(primary, 0.55) : t.colors().border, hasFocus() ? 2 : 1));
        p.setBrush(m_selected ? withAlpha(primary, 0.10) : t.colors().surface);
        p.drawRoundedRect(r, 12, 12);
        if (m_mark) {
            const QRectF m = QRectF(m_mark->geometry());
            QLinearGradient g(m.topLeft(), m.bottomRight());
            g.setColorAt(0, t.colors().primary.shade400);
            g.setColorAt(1, t.colors().primary.shade600);
            QPainterPath circle;
            circle.addEllipse(m);
            p.fillPath(circle, g);
            AppIcons::paint(p, m, VeliIcons::check, Qt::white, 16);
        }
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // A press that is dragged off the row and released outside does nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) m_onTap();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (KeyboardActivation::activates(e)) m_onTap();
        else ThemedWidget::keyPressEvent(e);
    }

private:
    bool m_selected;
    std::function<void()> m_onTap;
    QWidget *m_mark = nullptr;
};

// Everything comes by value because the coroutine can outlive the tap: the switch may rebuild the
// rows and destroy the one whose callback started it. The user may also close the modal during the
// wait, and then `body` is null and there is nothing left to close.
QCoro::Task<> secVeKapat(std::shared_ptr<VeliCocuklarimController> c, CocukRef cocuk, QPointer<QWidget> body)
{
    co_await c->aktifSec(cocuk);
    if (body) AdaptiveModal::close(body);
}

} // namespace

QWidget *buildVeliCocukSeciciBody(QWidget *)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("veliCocukSecici"));
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    auto c = Di::findShared<VeliCocuklarimController>();
    // Without a controller the caller still gets a valid, empty widget.
    if (!c) return body;
    auto *region = new Reactive(body, [c, body](Reactive &r) {
        auto *list = new QWidget;
        auto *col = new QVBoxLayout(list);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::xs());
        const CocukRef aktif = c->aktifCocuk();
        QPointer<QWidget> guard(body);
        for (const CocukRef &cocuk : c->cocuklar()) {
            // Matched by id, so a different object for the same child still counts; with no active
            // child every row offers "Seç".
            const bool selected = aktif && aktif->id() == cocuk->id();
            col->addWidget(new CocukSatir(cocuk, selected, [c, cocuk, guard] {
                spawnDetached(secVeKapat(c, cocuk, guard), QStringLiteral("veli.cocukSecici"));
            }, list));
        }
        r.set(list);
    });
    outer->addWidget(region);
    return body;
}

QCoro::Task<> showVeliCocukSecici(QWidget *context)
{
    auto c = Di::findShared<VeliCocuklarimController>();
    if (!c) co_return;
    // Read once through peek, as nothing here has to follow later changes of the list.
    if (c->cocuklar.peek().size() < 2) {
        AppToast::info(QStringLiteral("Hesabınıza bağlı tek çocuk var."));
        co_return;
    }
    co_await showAdaptiveModal(context, QStringLiteral("Çocuğunuzu Seçin"), &buildVeliCocukSeciciBody);
}

void openVeliCocukSecici(QWidget *context)
{
    spawnDetached(showVeliCocukSecici(context), QStringLiteral("veli.cocukSecici"));
}
