#pragma once
// A row of a selectable list: the whole row is the tap target, it tints on hover and, while its
// id is the selection, shows the selected fill and a 3-wide accent bar at its left edge.
#include "app/core/selection/selection_controller.h"

#include <QMargins>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class SelectableListTile : public QWidget {
    Q_OBJECT
public:
    SelectableListTile(SelectionControllerBase &controller, const QString &id, std::function<void()> onTap,
                       QWidget *child, QMargins insets = {}, QWidget *parent = nullptr);

    QString id() const { return m_id; }
    bool isSelected() const { return m_selected; }
    bool isHovered() const { return m_hovered; }
    // The fill the row is moving to, and the one drawn now.
    QColor targetFill() const;
    QColor currentFill() const;
    // The accent bar's width as drawn now (0 to 3).
    double accentWidth() const { return m_accent; }

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool event(QEvent *e) override;

private:
    void refresh(bool animate);

    QString m_id;
    std::function<void()> m_onTap;
    bool m_selected = false;
    bool m_hovered = false;
    QColor m_fill;
    double m_accent = 0;
    QVariantAnimation m_fillAnim;
    QVariantAnimation m_accentAnim;
    Subscription m_sub;
};
