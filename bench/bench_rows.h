#pragma once
// The row both list benchmarks draw: a name over a line of detail, painted in the theme's body
// styles, so the list region is measured with the same rows everywhere.
#include "app/core/ui/list/app_list.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include <cmath>

struct Satir {
    QString ad, alt;
};

inline ListRowKit<Satir> satirKit()
{
    ListRowKit<Satir> kit;
    kit.height = [](const Satir &, int, const AppThemeContext &t) {
        return int(std::ceil(QFontMetricsF(t.text().bodyLarge.font()).height() + QFontMetricsF(t.text().bodySmall.font()).height() + 16));
    };
    kit.paint = [](QPainter &p, const ListRowPaint &r, const Satir &s) {
        const TextStyle a = r.theme.text().bodyLarge, b = r.theme.text().bodySmall;
        const QRect top = r.rect.adjusted(12, 8, -12, 0);
        p.setFont(a.font());
        p.setPen(a.color);
        p.drawText(top, Qt::AlignLeft | Qt::AlignTop, s.ad);
        p.setFont(b.font());
        p.setPen(b.color);
        p.drawText(top.adjusted(0, int(QFontMetricsF(a.font()).height()), 0, 0), Qt::AlignLeft | Qt::AlignTop, s.alt);
    };
    kit.name = [](const Satir &s) { return s.ad; };
    kit.description = [](const Satir &s) { return s.alt; };
    return kit;
}
