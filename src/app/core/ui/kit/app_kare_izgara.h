#pragma once
// The design kit's grid of square tiles (photos, media) for every role.
#include <QList>
#include <QWidget>

// Square tiles of at most `maxKenar` pixels, `bosluk` apart; the column count follows the width
// (the fewest columns that keep every tile at most `maxKenar` wide) and the height the rows.
class AppKareIzgara : public QWidget {
    Q_OBJECT
public:
    AppKareIzgara(int maxKenar, int bosluk, QWidget *parent = nullptr);
    void ekle(QWidget *tile);
    int sutun() const { return m_sutun; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    int sutunSayisi(int w) const;
    void yerlestir(int w);
    int m_maxKenar;
    int m_bosluk;
    int m_sutun = 1;
    QList<QWidget *> m_tiles;
};
