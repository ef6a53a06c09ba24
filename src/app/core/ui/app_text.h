#pragma once
// A text painted in a theme text style: one line with an ellipsis, or wrapped. The style is
// re-read from the theme whenever the theme changes. Shows its text as plain text always, and
// without the characters that change the direction of text: a title or name from outside
// ("Bülten\u202Efdp.exe") reads as what it is, never as "Bültenexe.pdf".
#include "app/core/theme/app_theme_context.h"

#include <QFontMetricsF>
#include <QWidget>

#include <functional>

class AppText : public QWidget {
    Q_OBJECT
public:
    using StyleFn = std::function<TextStyle(const AppThemeContext &)>;

    AppText(const QString &text, StyleFn style, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setStyleFn(StyleFn style);
    void setWrap(bool wrap);              // default: one line with an ellipsis
    void setAlignment(Qt::Alignment a);   // horizontal alignment
    void setMaxLines(int lines);          // wrapped text: lines before the ellipsis (0: all)
    TextStyle resolvedStyle() const;
    // True when the text did not fit and was cut with an ellipsis at the last paint.
    bool isElided() const { return m_elided; }
    // What is measured and laid out: the whole text when it is wrapped without a line limit,
    // else only as much as the lines shown can hold, so a long text costs what is on screen.
    const QString &shownText() const { return m_shown; }

    // `text` on one line `width` wide, cut with an ellipsis, its direction marks dropped; only
    // as much of it is measured as such a line can show. For painted rows that show outside text.
    static QString elided(const QFontMetricsF &fm, const QString &text, double width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wrap; }
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *e) override;

private:
    struct Laid {
        QList<QString> lines;
        bool elided = false;
    };
    const Laid &laidOut(const QFont &font, int width) const;
    void textChanged();

    QString m_text;
    QString m_shown;
    bool m_cut = false;   // m_shown holds less than m_text
    StyleFn m_style;
    bool m_wrap = false;
    bool m_elided = false;
    int m_maxLines = 0;
    Qt::Alignment m_align = Qt::AlignLeft;
    // A layout asks for the height and the hint at one width many times over; each is worked
    // out once per text, font and width.
    mutable struct {
        QFont font;
        int width = -1;
        Laid laid;
    } m_layout;
    mutable struct {
        QFont font;
        double lineHeight = -1;
        QSize size;
    } m_hint;
};
