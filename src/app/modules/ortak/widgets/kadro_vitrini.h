#pragma once
// The pieces both staff pages build from (the parent's and the teacher's, over the same
// answer): a member's round photo or initial, and the grid of teachers' tiles.
#include "app/records/ortak/kadro_model.h"

#include <QList>
#include <QString>
#include <QWidget>

class NetworkImageView;

// A round photo from `fotoAdresi`, or the first letter of `ad` in capitals ("?" without one);
// in light tones on a coloured card.
class KadroAvatar : public QWidget {
    Q_OBJECT
public:
    KadroAvatar(const QString &ad, const QString &fotoAdresi, int cap, bool renkliZeminde, QWidget *parent = nullptr);
    QString harf() const { return m_harf; }
    bool fotoVar() const { return m_foto != nullptr; }
    static QString basHarf(const QString &ad);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_harf;
    bool m_renkliZeminde;
    NetworkImageView *m_foto = nullptr;
};

// Teachers' tiles: the fewest columns that keep each at most 220 wide, 12 apart, each tile
// 0.82 as wide as it is high; follows the width it is given.
class KadroIzgarasi : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEnGenis = 220;
    static constexpr int kAra = 12;
    static constexpr double kOran = 0.82;

    explicit KadroIzgarasi(QWidget *parent = nullptr);
    void ekle(QWidget *kart);
    static int sutunSayisi(int genislik);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    QList<QWidget *> m_kartlar;
};
