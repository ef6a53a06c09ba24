/*
 * Lays a row over a red backdrop and slides it sideways with the mouse, then takes it through
 * question, hiding and deletion. A long enough drag, the Delete key and a direct call all end in
 * swipe(), which starts the coroutine run() once. The drag offset and the running flag are the
 * shared state: place() draws from the offset, and reset() clears both when the row has to come
 * back.
 */
#include "app/core/ui/kit/app_silinir_satir.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_components.h"
#include "platform/reactive/async.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

class SilArkaplan : public ThemedWidget {
public:
    explicit SilArkaplan(QWidget *parent) : ThemedWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The lowest 8 pixels stay unpainted, and the bin is centred in the same reduced height.
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -8), 12, 12);
        p.fillPath(path, t.colors().danger.shade500);
        AppIcons::paint(p, QRectF(width() - 60, 0, 40, height() - 8), Lucide::trash2, Qt::white, 22);
    }
};

} // namespace

AppSilinirSatir::AppSilinirSatir(QWidget *row, Sor sor, Sil sil, QWidget *parent)
    : QWidget(parent), m_row(row), m_sor(std::move(sor)), m_sil(std::move(sil))
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(row->accessibleName());
    setAccessibleDescription(QStringLiteral("Silmek için sola kaydırın veya Delete tuşuna basın"));
    m_arkaplan = new SilArkaplan(this);
    m_arkaplan->hide();
    row->setParent(this);
    setMinimumHeight(row->sizeHint().height());
}

// Asks the row itself first, then its layout, and falls back to the size hint when neither ties
// height to width.
int AppSilinirSatir::heightForWidth(int w) const
{
    if (m_row->hasHeightForWidth()) return m_row->heightForWidth(w);
    QLayout *l = m_row->layout();
    if (l && l->hasHeightForWidth()) return l->totalHeightForWidth(w);
    return m_row->sizeHint().height();
}

void AppSilinirSatir::swipe()
{
    // One question at a time: a second swipe or Delete is ignored until reset() clears the flag.
    // After a successful deletion it stays set.
    if (m_running) return;
    m_running = true;
    spawnDetached(run(QPointer<AppSilinirSatir>(this)), QStringLiteral("satir.sil"));
}

void AppSilinirSatir::resizeEvent(QResizeEvent *)
{
    // As tall as the row needs at this width.
    const int h = heightForWidth(width());
    // The comparison keeps a resize that needs no new height from asking the parent layout for
    // another pass.
    if (h > 0 && h != minimumHeight()) setMinimumHeight(h);
    place();
}

void AppSilinirSatir::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) m_pressX = e->position().x();
    QWidget::mousePressEvent(e);
}

void AppSilinirSatir::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_pressX || m_running) return;
    m_offset = std::min(0.0, e->position().x() - *m_pressX);   // from the end towards the start only
    place();
}

void AppSilinirSatir::mouseReleaseEvent(QMouseEvent *e)
{
    // The drag must pass 40% of the width: a row 300 wide needs more than 120 pixels. The offset
    // is kept on this path, so the row stays pulled aside while the question is open.
    if (m_pressX && !m_running && m_offset < -width() * 0.4) {
        m_pressX.reset();
        swipe();
        return;
    }
    m_pressX.reset();
    m_offset = 0;
    place();
    QWidget::mouseReleaseEvent(e);
}

void AppSilinirSatir::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Delete) return swipe();
    // Enter or Space on the focused row does what a tap on it does.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        auto *card = qobject_cast<AppCard *>(m_row);
        if (!card) card = m_row->findChild<AppCard *>();
        if (card && card->isTappable()) return card->activate();
    }
    QWidget::keyPressEvent(e);
}

void AppSilinirSatir::place()
{
    m_arkaplan->setGeometry(rect());
    m_arkaplan->setVisible(m_offset < 0);
    m_row->setGeometry(int(m_offset), 0, width(), height());
    m_row->raise();
}

void AppSilinirSatir::reset()
{
    m_offset = 0;
    m_running = false;
    show();
    place();
}

// Static, with a guarded pointer, because the widget can be destroyed during either wait; `self`
// is checked after each one before it is used again.
QCoro::Task<> AppSilinirSatir::run(QPointer<AppSilinirSatir> self)
{
    // Copied out of the widget so the callable outlives it during the wait; `sil` below is copied
    // for the same reason.
    const Sor sor = self->m_sor;
    // Without a `sor` the row goes unasked.
    bool evet = true;
    if (sor)
        evet = co_await sor();
    if (!self) co_return;
    if (!evet) {
        self->reset();
        co_return;
    }
    self->hide();   // the row leaves the list
    const Sil sil = self->m_sil;
    // Without a `sil` this stays false, so the row reappears.
    bool ok = false;
    if (sil)
        ok = co_await sil();
    if (!self) co_return;
    // On success the reloaded list no longer holds it; a failed deletion brings it back.
    if (!ok) self->reset();
}
