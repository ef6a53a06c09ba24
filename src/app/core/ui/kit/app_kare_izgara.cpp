/*
 * Lays child widgets out as equal squares in rows from the left, deriving the column count from
 * the width. heightForWidth gives a layout the matching height, and resizeEvent has yerlestir
 * place the squares; both use the same formulas, so change them together.
 */
#include "app/core/ui/kit/app_kare_izgara.h"

#include <algorithm>

AppKareIzgara::AppKareIzgara(int maxKenar, int bosluk, QWidget *parent)
    : QWidget(parent), m_maxKenar(maxKenar), m_bosluk(bosluk)
{
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

void AppKareIzgara::ekle(QWidget *tile)
{
    tile->setParent(this);
    m_tiles.append(tile);
    tile->show();
    updateGeometry();
}

int AppKareIzgara::sutunSayisi(int w) const
{
    // Width 360, side 120, gap 8: 488 / 128 gives 3 columns, each (360 - 16) / 3 = 114 wide.
    return std::max(1, (w + m_bosluk + m_maxKenar) / (m_maxKenar + m_bosluk));
}

int AppKareIzgara::heightForWidth(int w) const
{
    const int n = sutunSayisi(w);
    const int kenar = (w - (n - 1) * m_bosluk) / n;
    // Rounds up: 7 tiles in 3 columns take 3 rows.
    const int satir = int((m_tiles.size() + n - 1) / n);
    return satir == 0 ? 0 : satir * kenar + (satir - 1) * m_bosluk;
}

QSize AppKareIzgara::sizeHint() const
{
    const int w = std::max(width(), 360);
    return QSize(w, heightForWidth(w));
}

void AppKareIzgara::resizeEvent(QResizeEvent *)
{
    yerlestir(width());
}

void AppKareIzgara::yerlestir(int w)
{
    m_sutun = sutunSayisi(w);
    const int kenar = (w - (m_sutun - 1) * m_bosluk) / m_sutun;
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int r = i / m_sutun, c = i % m_sutun;
        m_tiles[i]->setGeometry(c * (kenar + m_bosluk), r * (kenar + m_bosluk), kenar, kenar);
    }
}
