/*
 * Lays out a glyph, a frameless line edit and a clear button on a rounded surface that it paints
 * itself, shadow included. Typing goes to the controller, then to the clear button's visibility,
 * then to the onChanged callback. Changes that come from the controller update the text and the
 * button but do not call onChanged. The clear button does the whole round by itself.
 */
#include "app/core/ui/components/app_search_field.h"

#include "app/core/theme/app_elevation.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/hover_button.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

AppSearchField::AppSearchField(TextEditingController *controller, const QString &hint,
                               std::function<void(const QString &)> onChanged, QWidget *parent)
    : ThemedWidget(parent), m_controller(controller), m_onChanged(std::move(onChanged))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    m_row = new QHBoxLayout(this);
    m_row->setSpacing(0);
    auto *glyph = new GlyphIcon(Lucide::search, 20, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, this);
    m_row->addWidget(glyph);
    m_row->addSpacing(8);
    m_edit = new QLineEdit(this);
    m_edit->setPlaceholderText(hint);
    m_edit->setAccessibleName(hint);
    m_edit->setFrame(false);
    m_edit->setText(controller ? controller->text() : QString());
    m_row->addWidget(m_edit, 1);
    m_clear = new AppIconButton(Lucide::x, QStringLiteral("Aramayı temizle"), 20, 36, this);
    m_clear->setColorFn([](const AppThemeContext &t, bool) { return t.colors().textTertiary; });
    m_clear->setCornerRadius(18);
    m_row->addWidget(m_clear);

    // textEdited fires for user edits only, not for setText(), so text copied in from the
    // controller does not come back through here. The controller is written before the callback
    // runs, so a callback that reads it finds the new text.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_controller) m_controller->setText(text);
        syncClear();
        if (m_onChanged) m_onChanged(text);
    });
    if (controller) {
        // Changes the caller makes show in the field (and the clear button follows them).
        connect(controller, &TextEditingController::textChanged, this, [this](const QString &text) {
            // Typing echoes back through the controller with equal text; skipping setText() then
            // keeps the cursor where the user is editing.
            if (m_edit->text() != text) m_edit->setText(text);
            syncClear();
        });
    }
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        if (m_controller) m_controller->clear();
        // Cleared directly as well, so the button also works without a controller. clear() does
        // not emit textEdited, which is why the button and the callback are handled here by hand.
        m_edit->clear();
        syncClear();
        if (m_onChanged) m_onChanged(QString());
        m_edit->setFocus();
    });
    syncClear();
    themeChanged();
}

// Has to follow every change to the text, since nothing else shows or hides the button.
void AppSearchField::syncClear() { m_clear->setVisible(!m_edit->text().isEmpty()); }

void AppSearchField::themeChanged()
{
    const AppThemeContext t(this);
    const auto &c = t.colors();
    m_shadowReach = 6;
    const int h = int(std::lround(t.spacing().sm));
    const int v = int(std::lround(t.spacing().xxs));
    // The margins include the shadow's reach, which keeps the children inside the painted box and
    // not merely inside the widget.
    m_row->setContentsMargins(m_shadowReach + h, m_shadowReach + v, m_shadowReach + h, m_shadowReach + v);
    const TextStyle st = t.text().bodyMedium;
    m_edit->setFont(st.font());
    // HexArgb keeps the selection colour's alpha; plain name() would drop it and make the
    // selection opaque.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0;"
                                         " color: %1; selection-background-color: %2; }")
                              .arg(c.textPrimary.name(), withAlpha(c.primary.shade500, 0.25).name(QColor::HexArgb)));
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::PlaceholderText, c.textTertiary);
    pal.setColor(QPalette::Text, c.textPrimary);
    m_edit->setPalette(pal);
    // The edit and the button share one height, so the row does not jump when the button appears
    // or disappears.
    m_edit->setFixedHeight(36);
    m_clear->setFixedSize(36, 36);
}

void AppSearchField::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The widget is larger than the visible box by m_shadowReach on each side, because painting is
    // clipped to the widget: at 300 by 64 the box is 288 by 52.
    const QRectF box = QRectF(rect()).adjusted(m_shadowReach, m_shadowReach, -m_shadowReach, -m_shadowReach);
    const double r = t.radius().md;
    ComponentPaint::boxShadows(p, box, r, t.elevation().level1.shadows);
    p.setPen(Qt::NoPen);
    p.setBrush(t.colors().surface);
    p.drawRoundedRect(box, r, r);
}
