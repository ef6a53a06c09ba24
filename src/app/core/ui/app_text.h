#pragma once
// A text painted in a theme text style: one line with an ellipsis, or wrapped. The style is
// re-read from the theme whenever the theme changes. Shows its text as plain text always.
#include "app/core/theme/app_theme_context.h"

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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wrap; }
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *e) override;

private:
    QString m_text;
    StyleFn m_style;
    bool m_wrap = false;
    bool m_elided = false;
    int m_maxLines = 0;
    Qt::Alignment m_align = Qt::AlignLeft;
};
