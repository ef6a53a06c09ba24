#pragma once
// The design kit's figure tiles for every role: an icon plate, a label and a value that shrinks
// to fit, in a grid whose columns follow its width; the accent comes from the role's theme.
#include "app/core/ui/components/component_kit.h"

#include <QList>
#include <QString>

#include <functional>

class AppThemeContext;

// A figure tile: an icon plate and a one-line label above the value, which shrinks to fit.
class AppStatCard : public ThemedWidget {
    Q_OBJECT
public:
    using ColorFn = std::function<QColor(const AppThemeContext &)>;
    AppStatCard(const QString &label, const QString &value, char32_t icon, ColorFn color, QWidget *parent = nullptr);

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
class AppStatGrid : public ThemedWidget {
    Q_OBJECT
public:
    explicit AppStatGrid(QList<AppStatCard *> tiles, QWidget *parent = nullptr);

    static int columnsFor(int width, int count, int gap);
    int gap() const;
    int columns() const { return m_columns; }
    const QList<AppStatCard *> &tiles() const { return m_tiles; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    // A change of density changes the gap.
    void themeChanged() override;

private:
    void arrange(int width);

    QList<AppStatCard *> m_tiles;
    int m_columns = 0;
};

// A tile of appStatIzgarasi whose value follows what `value` reads.
struct AppStatFigur {
    QString label;
    char32_t icon;
    AppStatCard::ColorFn color;
    QString name;   // the tile's object name
    std::function<QString()> value;   // tracked: the tile follows it
};

// A count as a tile's value.
std::function<QString()> appSayi(std::function<qint64()> sayi);

// The tiles in one grid built once (so its height follows the window's width), their values
// following what they read; shown while `visible` answers true (always when unset).
AppStatGrid *appStatIzgarasi(const QList<AppStatFigur> &figurler, std::function<bool()> visible = {},
                             QWidget *parent = nullptr);
