#pragma once
// The design kit's sort menu, for any list whose order the user picks.
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class AppIconButton;
class QMenu;

// An icon button "Sıralama" whose menu ticks the current order; a choice reports its key,
// closing the menu reports nothing. `items` are key and label pairs.
class AppSiralamaMenusu : public QWidget {
    Q_OBJECT
public:
    AppSiralamaMenusu(const QString &value, const QList<QPair<QString, QString>> &items,
                      std::function<void(const QString &)> onSelected, QWidget *parent = nullptr);
    AppIconButton *button() const { return m_button; }
    // The menu that opens on a press, built for the current value (tests read its entries).
    QMenu *menu();

private:
    QString m_value;
    QList<QPair<QString, QString>> m_items;
    std::function<void(const QString &)> m_onSelected;
    AppIconButton *m_button;
    QPointer<QMenu> m_menu;
};
