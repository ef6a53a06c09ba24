/*
 * Keeps an action as a shared factory, which copies have in common and each create call runs again
 * for a new widget.
 */
#include "app/core/shell/page_header.h"

#include "app/core/ui/hover_button.h"
#include "app/core/theme/app_theme_context.h"

HeaderAction::HeaderAction(Factory factory)
    : m_factory(std::make_shared<const Factory>(std::move(factory)))
{
}

HeaderAction HeaderAction::icon(char32_t glyph, const QString &tooltip, std::function<void()> onTap)
{
    return HeaderAction([glyph, tooltip, onTap](QWidget *parent) -> QWidget * {
        auto *b = new AppIconButton(glyph, tooltip, 20, 36, parent);
        b->setCornerRadius(8);
        QObject::connect(b, &QAbstractButton::clicked, b, [onTap] { if (onTap) onTap(); });
        return b;
    });
}

QWidget *HeaderAction::create(QWidget *parent) const
{
    // A default-constructed action has no factory and gives null, so callers check the result
    // before adding it.
    return m_factory ? (*m_factory)(parent) : nullptr;
}
