#pragma once
// The figure tiles and titled cards that the management's finance-styled pages share, and the
// width rule of their dialogs.
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"

#include <QList>

#include <functional>
#include <optional>

class AppText;
class QGridLayout;

// The smaller of `wanted` and the window's width less 32.
int finansDialogWidth(const QWidget *context, int wanted);

// A surface card with an optional title (and an icon before it in the primary colour) over a
// child.
class FinansSectionCard : public ThemedWidget {
    Q_OBJECT
public:
    FinansSectionCard(std::optional<QString> title, std::optional<char32_t> icon, QWidget *child,
                      QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    AppText *titleText() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QWidget *m_child;
    AppText *m_title = nullptr;
};

// A figure tile: an icon plate and a one-line label above the value, which shrinks to fit.
class FinansStatCard : public ThemedWidget {
    Q_OBJECT
public:
    using ColorFn = std::function<QColor(const AppThemeContext &)>;
    FinansStatCard(const QString &label, const QString &value, char32_t icon, ColorFn color, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    void setValue(const QString &value);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_label;
    QString m_value;
    char32_t m_icon;
    ColorFn m_color;
};

// Tiles in equal columns: all in one row when each gets 150 plus the gaps, else two columns
// from 300 plus one gap, else one. The gap is the theme's second spacing step (8, or 6 when
// compact). No tiles, nothing shown.
class FinansStatGrid : public ThemedWidget {
    Q_OBJECT
public:
    explicit FinansStatGrid(QList<FinansStatCard *> tiles, QWidget *parent = nullptr);

    static int columnsFor(int width, int count, int gap);
    int gap() const;
    int columns() const { return m_columns; }
    const QList<FinansStatCard *> &tiles() const { return m_tiles; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    // A change of density changes the gap.
    void themeChanged() override;

private:
    void arrange(int width);

    QList<FinansStatCard *> m_tiles;
    int m_columns = 0;
};
