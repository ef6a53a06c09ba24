#pragma once
// The "Mesajlar" button of the role headers: a chat icon with a pink badge holding the
// signed-in user's unread-message count ("99+" from 100 on, nothing at 0). Follows the unread
// badge controller when one is registered at construction; otherwise shows no count.
#include "app/core/theme/role_color_scheme.h"
#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

class MesajRozetIkonu : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QColor kRozetRengi = RoleColorScheme::ogretmen().secondary;

    MesajRozetIkonu(std::function<void()> onPressed, double boyut = 22, QWidget *parent = nullptr,
                    std::optional<QColor> ikonRengi = std::nullopt);

    qint64 sayi() const { return m_sayi; }
    // The badge text: empty at 0, the count below 100, "99+" from 100 on.
    static QString rozetMetni(qint64 sayi);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void setSayi(qint64 n);

    double m_boyut;
    std::optional<QColor> m_ikonRengi;
    qint64 m_sayi = 0;
};
