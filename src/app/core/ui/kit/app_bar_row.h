#pragma once
// The design kit's share row for the breakdowns of every role: a label, a bar filled to the
// amount's share of the total and the amount's text.
#include "app/core/ui/components/component_kit.h"

#include <functional>

// A label (92 wide, cut), a bar filled to amount / total in `color` on a pale tint, and the text.
class AppBarRow : public ThemedWidget {
    Q_OBJECT
public:
    using ColorFn = std::function<QColor(const AppThemeContext &)>;
    AppBarRow(const QString &label, double amount, double total, const QString &valueText, ColorFn color,
              QWidget *parent = nullptr);
    // The filled share, 0 to 1 (0 without a positive total).
    double fraction() const;
    QString label() const { return m_label; }
    QString valueText() const { return m_value; }
    QSize sizeHint() const override { return {320, 26}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_label;
    double m_amount, m_total;
    QString m_value;
    ColorFn m_color;
};
