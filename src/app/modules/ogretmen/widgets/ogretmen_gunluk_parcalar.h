#pragma once
// Small pieces the teacher's day pages share: a square tile grid that follows the width, the
// date and time pickers, and opening another teacher page by its route.
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class AppActionButton;
class QGridLayout;

namespace GunlukParca {

// Opens a teacher page by its route name (inside the current content area on wide windows,
// as a global route on narrow ones) and waits for its result.
QCoro::Task<QVariant> sayfaAc(QWidget *context, QString route, QVariant arguments = {});

// Square tiles of at most `maxKenar` pixels, `bosluk` apart; the column count follows the width.
class KareIzgara : public QWidget {
    Q_OBJECT
public:
    KareIzgara(int maxKenar, int bosluk, QWidget *parent = nullptr);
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

// The platform date picker as a small modal; empty when cancelled.
QCoro::Task<std::optional<QDate>> tarihSor(QWidget *context, QDate baslangic, QDate enErken, QDate enGec,
                                          QString baslik = QStringLiteral("Tarih seç"));
// A 24-hour time picker as a small modal; empty when cancelled.
QCoro::Task<std::optional<QTime>> saatSor(QWidget *context, QTime baslangic, QString baslik = QStringLiteral("Saat seç"));

} // namespace GunlukParca
