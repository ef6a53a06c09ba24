#pragma once
// Small pieces the driver's pages share: texts in a size and weight, a bordered card, a
// pressable card, an icon and text line.
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/hover_button.h"

#include <QLayout>

#include <functional>

namespace SoforKit {

using ColorFn = std::function<QColor(const AppThemeContext &)>;

AppText::StyleFn stil(int size, int weight, ColorFn color = {});
// A label with its text as accessible name; wraps when asked.
AppText *metin(const QString &text, AppText::StyleFn style, bool wrap = false);
AppActionButton *buton(const QString &label, char32_t glyph,
                       AppActionButton::Variant variant = AppActionButton::Variant::filled);
// An icon and a text side by side, both in the given colours.
QWidget *ikonluSatir(char32_t glyph, const QString &text, int size, ColorFn iconColor, ColorFn textColor);

// Items side by side, wrapping to a new row when the width runs out.
class SarmaDuzen : public QLayout {
public:
    SarmaDuzen(int yatay, int dikey, QWidget *parent = nullptr);
    ~SarmaDuzen() override;
    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem *takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return yerlestir(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        yerlestir(r, true);
    }

private:
    int yerlestir(const QRect &r, bool uygula) const;
    QList<QLayoutItem *> m_items;
    int m_yatay;
    int m_dikey;
};

// One glyph of the icon font in a colour.
class Ikon : public QWidget {
public:
    Ikon(char32_t glyph, double size, ColorFn color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    char32_t m_glyph;
    double m_size;
    ColorFn m_color;
};

// A rounded panel on the card surface with a thin border.
class Kart : public QWidget {
public:
    explicit Kart(int radius = 14, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_radius;
};

// A card that is one button: click, Enter or Space call onTap.
class BasilirKart : public HoverButton {
public:
    BasilirKart(const QString &name, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace SoforKit
