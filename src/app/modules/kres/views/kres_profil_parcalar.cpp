/*
 * Paints and wires the small widgets of the header. The switch builds on the tappable base, which
 * adds keyboard activation, and paints the checked state that the button itself keeps; switch and
 * card look up their theme colours again at each paint. The text field mirrors a QPlainTextEdit
 * and a TextEditingController into each other, and one flag, m_syncing, stops the two change
 * signals from answering each other. The confirm dialog builds its body in the modal's callback
 * and runs the caller's action once the close has been asked for.
 */
#include "app/modules/kres/views/kres_profil_parcalar.h"

#include "app/core/theme/app_elevation.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/kit/app_gap.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace KresProfilParca {

Tappable::Tappable(const QString &name, QWidget *parent) : HoverButton(parent)
{
    setAccessibleName(name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

// A Qt button already clicks on Space, so only Return and the keypad's Enter are added here. The
// key is accepted even when the button is disabled, so it does not travel on to a parent widget;
// other keys go to the base class.
void Tappable::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (isEnabled())
            click();
        e->accept();
        return;
    }
    HoverButton::keyPressEvent(e);
}

OnOffSwitch::OnOffSwitch(const QString &name, QWidget *parent) : Tappable(name, parent)
{
    setCheckable(true);
    setFixedSize(44, 26);
    setFocusRing(false);   // draws its own focus mark
}

void OnOffSwitch::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 44 by 26 widget gives a track of 42 by 24 starting at (1, 1). The knob is then 20 wide
    // and starts at 3 when off and at 43 - 2 - 20 = 21 when on, which keeps a rim of 2 pixels on
    // either side.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor on = t.colors().primary.shade500;
    const QColor off = t.colors().neutral.shade300;
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? on : off);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double d = track.height() - 4;
    const double x = isChecked() ? track.right() - 2 - d : track.left() + 2;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(on, 0.6), 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
    }
}

MultiLineField::MultiLineField(TextEditingController *controller, const QString &label, const QString &hint, int lines,
                               std::optional<int> maxLength, QWidget *parent)
    : ThemedWidget(parent), m_controller(controller), m_max(maxLength)
{
    setAccessibleName(label);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxs());
    auto *caption = new AppText(label, [](const AppThemeContext &c) {
        return c.text().labelMedium.withColor(c.colors().textSecondary);
    }, this);
    v->addWidget(caption);
    m_edit = new QPlainTextEdit(this);
    m_edit->setAccessibleName(label);
    m_edit->setPlaceholderText(hint);
    // Tab leaves the box instead of writing a tab character, so the keyboard can reach the next
    // field.
    m_edit->setTabChangesFocus(true);
    const AppThemeContext t(this);
    const QFontMetrics fm(m_edit->font());
    // Room for `lines` lines of the font plus 20 pixels for padding and border: 3 lines of 16
    // pixels give 68. Longer text scrolls inside the box.
    m_edit->setFixedHeight(fm.lineSpacing() * lines + 20);
    m_edit->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 12px; padding: 6px;"
                                         " background: %2; color: %3; }")
                              .arg(t.colors().border.name(), t.colors().surfaceMuted.name(), t.colors().textPrimary.name()));
    v->addWidget(m_edit);
    if (controller)
        m_edit->setPlainText(controller->text());
    if (m_max) {
        m_counter = new AppText(QString(), [](const AppThemeContext &c) {
            return c.text().labelSmall.withColor(c.colors().textTertiary);
        }, this);
        m_counter->setAlignment(Qt::AlignRight);
        v->addWidget(m_counter);
        enforceLimit();
    }
    // Both connections are made after the first text is set, so filling the box does not write
    // back to the controller. The limit is applied before the text is passed on, so the controller
    // receives the shortened text.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        if (m_syncing)
            return;
        enforceLimit();
        if (m_controller) {
            m_syncing = true;
            m_controller->setText(m_edit->toPlainText());
            m_syncing = false;
        }
    });
    if (controller) {
        connect(controller, &TextEditingController::textChanged, this, [this](const QString &text) {
            // The comparison skips a text the box already shows; setting it again would throw away
            // the cursor position and the undo history.
            if (m_syncing || text == m_edit->toPlainText())
                return;
            m_syncing = true;
            m_edit->setPlainText(text);
            m_syncing = false;
            enforceLimit();
        });
    }
}

void MultiLineField::enforceLimit()
{
    if (!m_max)
        return;
    QString text = m_edit->toPlainText();
    if (text.size() > *m_max) {
        // setPlainText() emits textChanged at once, and the raised flag keeps that from starting a
        // second pass. The former value is restored afterwards. With a limit of 500, a paste that
        // makes 520 is cut to its first 500 UTF-16 units and the counter reads 500/500.
        const bool was = m_syncing;
        m_syncing = true;
        text.truncate(*m_max);
        m_edit->setPlainText(text);
        // setPlainText() puts the cursor at the start; without this, further typing would land in
        // front of the text.
        QTextCursor cursor = m_edit->textCursor();
        cursor.movePosition(QTextCursor::End);
        m_edit->setTextCursor(cursor);
        m_syncing = was;
    }
    if (m_counter)
        m_counter->setText(QString::number(text.size()) + QLatin1Char('/') + QString::number(*m_max));
}

Card::Card(QWidget *parent) : ThemedWidget(parent) {}

void Card::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Two pixels on each side stay free for the shadow, since a widget cannot paint outside its
    // own rectangle.
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    ComponentPaint::boxShadows(p, r, t.radius().md, t.elevation().level1.shadows);
    QPainterPath path;
    path.addRoundedRect(r, t.radius().md, t.radius().md);
    p.fillPath(path, t.colors().surface);
    p.setPen(QPen(t.colors().border, 1));
    p.drawPath(path);
}

QWidget *sectionHeading(char32_t icon, const QString &title, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xsSm());
    auto *badge = new GlyphIcon(icon, 18, [](const AppThemeContext &c) { return c.colors().primary.shade600; }, w);
    badge->setFixedSize(32, 32);
    badge->setAutoFillBackground(false);
    h->addWidget(badge);
    auto *text = new AppText(title, [](const AppThemeContext &c) { return c.text().titleSmall; }, w);
    h->addWidget(text, 1);
    return w;
}

void confirm(QWidget *context, char32_t icon, const QString &title, const QString &message, const QString &confirmText,
             std::function<void()> onConfirm)
{
    AdaptiveModal::open(context, title, [icon, message, confirmText, onConfirm = std::move(onConfirm)](QWidget *modal) {
        const AppThemeContext t(modal);
        auto *body = new QWidget;
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(int(t.spacing().md));
        auto *row = new QHBoxLayout;
        row->setSpacing(AppGap::xsSm());
        row->addWidget(new GlyphIcon(icon, 22, [](const AppThemeContext &c) { return c.colors().danger.shade500; }, body),
                       0, Qt::AlignTop);
        auto *text = new AppText(message, [](const AppThemeContext &c) {
            return c.text().bodyMedium.withColor(c.colors().textSecondary);
        }, body);
        text->setWrap(true);
        row->addWidget(text, 1);
        v->addLayout(row);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(int(t.spacing().sm));
        auto *cancel = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::outlined, body);
        cancel->setExpanding(true);
        QObject::connect(cancel, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        auto *ok = new AppActionButton(confirmText, AppActionButton::Variant::filled, body);
        ok->setExpanding(true);
        ok->setAccentFn([](const AppThemeContext &c) { return c.colors().danger.shade500; });
        QObject::connect(ok, &QAbstractButton::clicked, body, [body, onConfirm] {
            const std::function<void()> then = onConfirm;   // the body goes with the dialog
            AdaptiveModal::close(body, true);
            // Calling an empty std::function would throw, so a dialog without an action just
            // closes.
            if (then)
                then();
        });
        buttons->addWidget(cancel, 1);
        buttons->addWidget(ok, 1);
        v->addLayout(buttons);
        return body;
    });
}

} // namespace KresProfilParca
