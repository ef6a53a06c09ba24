#pragma once
// A small key cap: the key's text in the monospace face on a filled, outlined rounded box.
#include "app/core/ui/app_text.h"

#include <QMargins>
#include <QWidget>

class KeyChip : public QWidget {
    Q_OBJECT
public:
    using ColorFn = std::function<QColor(const AppThemeContext &)>;
    KeyChip(const QString &text, AppText::StyleFn style, ColorFn fill, QMargins padding, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_text;
    AppText::StyleFn m_style;
    ColorFn m_fill;
    QMargins m_padding;
};
