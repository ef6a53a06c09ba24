#pragma once
// The circular picture of a person in the messaging screens: a ring in the role's colour
// around the person's photo, else the first letter of the name, else the role's icon.
#include <QColor>
#include <QString>
#include <QUrl>
#include <QWidget>

class QPainter;

class RolAvatar : public QWidget {
    Q_OBJECT
public:
    RolAvatar(QString rol, QString fotoUrl, QString adSoyad, double boyut, double halka, QWidget *parent = nullptr);

    static char32_t rolIkon(const QString &rol);
    // The letter shown without a photo: the trimmed name's first character in upper case, or
    // empty (then the role icon is drawn).
    static QString harf(const QString &adSoyad);
    // Draws the avatar into `r` (a square); a photo is drawn when the cache holds it, and asked
    // for otherwise. Used by this widget and by the painted list rows.
    static void paint(QPainter &p, const QRectF &r, const QString &rol, const QString &fotoUrl, const QString &adSoyad,
                      double halka);

    // What is drawn now: "foto", "harf" or "ikon".
    QString gosterilen() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_rol, m_foto, m_ad;
    double m_boyut, m_halka;
};
