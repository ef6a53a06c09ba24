#pragma once
// A glyph on a tinted disc: the disc in the colour at 14 % opacity, the glyph in the colour.
#include <QColor>
#include <QWidget>

#include <optional>

class AppTintIcon : public QWidget {
    Q_OBJECT
public:
    AppTintIcon(char32_t icon, const QColor &color, double size, std::optional<double> iconSize = std::nullopt,
                QWidget *parent = nullptr);
    // The glyph's size: the given one, else the theme's large icon size.
    double effectiveIconSize() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    char32_t m_icon;
    QColor m_color;
    double m_size;
    std::optional<double> m_iconSize;
};
