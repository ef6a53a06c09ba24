/*
 * Builds a popup menu from a list of entries, and an icon button that opens it. The button keeps
 * its own copy of the entries and has liste() build a fresh menu for each click; that menu deletes
 * itself on closing. Dangerous entries carry a property on their QAction, which the menu class
 * reads back when it styles them.
 */
#include "app/core/ui/components/islem_menusu.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_mnemonic.h"
#include "app/core/ui/hover_button.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionMenuItem>

namespace {

// Set in liste() and read in initStyleOption(); both must use the same property name.
const char *kTehlikeli = "islemTehlikeli";

// A menu whose dangerous entries read in the danger colour.
class IslemListesi : public QMenu {
public:
    explicit IslemListesi(QWidget *parent) : QMenu(parent) {}

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override
    {
        QMenu::initStyleOption(option, action);
        if (!action || !action->property(kTehlikeli).toBool()) return;
        const QColor renk = AppThemeContext(this).colors().danger.shade600;
        // Styles differ in which role they use for normal and highlighted text, so all four are
        // set.
        for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::HighlightedText})
            option->palette.setColor(role, renk);
    }
};

QIcon tehlikeIkonu(const QWidget *context)
{
    const qreal dpr = context->devicePixelRatioF();
    // Sized in device pixels but drawn in logical ones: at a ratio of 2 the pixmap is 32x32 and
    // the glyph is still painted into 16x16.
    QPixmap pm(QSize(16, 16) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    AppIcons::paint(p, QRectF(0, 0, 16, 16), Lucide::trash2, AppThemeContext(context).colors().danger.shade600, 14);
    return QIcon(pm);
}

} // namespace

namespace IslemMenusu {

QMenu *liste(const QList<IslemGirdisi> &entries, QWidget *parent)
{
    auto *menu = new IslemListesi(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const IslemGirdisi &e : entries) {
        if (e.label.isEmpty() && !e.action) {
            menu->addSeparator();
            continue;
        }
        QAction *a = menu->addAction(AppMnemonic::literal(e.label));
        if (e.tehlikeli) {
            a->setProperty(kTehlikeli, true);
            // The icon reads the pixel ratio and theme from this widget, so a list with a
            // dangerous entry needs a non-null parent.
            a->setIcon(tehlikeIkonu(parent));
        }
        // Copied because the list may be gone by the time the entry is triggered.
        const std::function<void()> run = e.action;
        QObject::connect(a, &QAction::triggered, menu, [run] {
            if (run) run();
        });
    }
    if (!menu->actions().isEmpty()) menu->setActiveAction(menu->actions().first());
    return menu;
}

QWidget *buton(const QList<IslemGirdisi> &entries, QWidget *parent, const QString &kimin)
{
    const QString ad = kimin.isEmpty() ? QStringLiteral("İşlemler") : QStringLiteral("İşlemler: ") + kimin;
    auto *b = new AppIconButton(Lucide::menu, ad, 18, 36, parent);
    b->setAccessibleName(ad);
    QStringList girdiler;
    for (const IslemGirdisi &e : entries)
        if (!e.label.isEmpty()) girdiler << e.label;
    b->setAccessibleDescription(girdiler.join(QStringLiteral(", ")));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setObjectName(QStringLiteral("kayitMenu"));
    QObject::connect(b, &QAbstractButton::clicked, b, [b, entries] {
        QMenu *menu = liste(entries, b);
        menu->setObjectName(QStringLiteral("kayitMenuListe"));
        // popup() returns at once while the menu stays open, so the menu has to be on the heap and
        // clean up after itself.
        menu->popup(b->mapToGlobal(QPoint(0, b->height())));
    });
    return b;
}

} // namespace IslemMenusu
