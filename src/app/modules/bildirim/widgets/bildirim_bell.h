#pragma once
// The bell every role shell puts in its header: the unread count of the notification centre
// over its top right corner ("99+" from 100 on, nothing at 0). Building one makes sure the one
// BildirimController exists, so the 60 s count poll runs wherever a bell is shown.
#include "app/core/shell/page_header.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/core/ui/hover_button.h"

#include <QColor>

#include <functional>
#include <optional>

class BildirimBell : public HoverButton {
    Q_OBJECT
public:
    // `iconColor` absent: the theme's header icon colour (light bars); shells on a gradient
    // pass white.
    explicit BildirimBell(std::function<void()> onTap, std::optional<QColor> iconColor = std::nullopt,
                          double iconSize = 22, QWidget *parent = nullptr);

    // What the badge shows now; empty when it is hidden.
    QString badgeText() const { return m_badge; }
    static QString badgeTextFor(qint64 count);
    static inline const QColor kBadgeColor = RoleColorScheme::ogretmen().secondary;

    // The bell as a header action of a shell's top bar.
    static HeaderAction headerAction(std::function<void()> onTap);

    QSize sizeHint() const override { return QSize(40, 40); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::optional<QColor> m_color;
    double m_iconSize;
    QString m_badge;
};

// The actions a role shell shows in its top bar while its notifications page is open: "Hepsini
// okundu işaretle" (only while something is unread) and "Tümünü sil" (with its confirmation).
// Empty while no BildirimController is registered.
QList<HeaderAction> bildirimMerkeziHeaderActions();
