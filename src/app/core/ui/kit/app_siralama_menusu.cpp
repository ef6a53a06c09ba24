/*
 * Shows an icon button that opens a menu of sort orders below itself and passes the chosen entry's
 * key to the callback. Each press builds the menu afresh from the stored pairs, and the tick marks
 * the value given at construction.
 */
#include "app/core/ui/kit/app_siralama_menusu.h"

#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_mnemonic.h"
#include "app/core/ui/hover_button.h"

#include <QMenu>
#include <QVBoxLayout>

AppSiralamaMenusu::AppSiralamaMenusu(const QString &value, const QList<QPair<QString, QString>> &items,
                                     std::function<void(const QString &)> onSelected, QWidget *parent)
    : QWidget(parent), m_value(value), m_items(items), m_onSelected(std::move(onSelected))
{
    m_button = new AppIconButton(Lucide::list, QStringLiteral("Sıralama"), 20, 40, this);
    m_button->setAccessibleName(QStringLiteral("Sıralama"));
    m_button->setFocusPolicy(Qt::StrongFocus);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_button);
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        QMenu *m = menu();
        m->popup(m_button->mapToGlobal(QPoint(0, m_button->height())));
    });
}

QMenu *AppSiralamaMenusu::menu()
{
    // Deleted later, not at once, since the old menu may still be handling an event; the guarded
    // pointer copes with one already gone.
    if (m_menu) m_menu->deleteLater();
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("siralamaMenu"));
    for (const QPair<QString, QString> &item : m_items) {
        QAction *a = m_menu->addAction(AppMnemonic::literal(item.second));
        a->setCheckable(true);
        a->setChecked(item.first == m_value);
        // The action outlives the loop, so it captures its own copy of the key.
        const QString key = item.first;
        connect(a, &QAction::triggered, this, [this, key] {
            if (m_onSelected) m_onSelected(key);
        });
    }
    return m_menu;
}
