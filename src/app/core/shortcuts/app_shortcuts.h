#pragma once
// The global key bindings of the desktop frame and the catalogue its help lists.
#include "app/core/shortcuts/shortcut_scope.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

enum class ShortcutGroup { navigation, view, action };
QString shortcutGroupLabel(ShortcutGroup group);  // "Navigasyon", "Görünüm", "Aksiyon"

struct AppShortcut {
    QString id;
    QString label;
    QString description;
    QList<int> keys;                  // Qt::Key values pressed together, modifiers first
    std::optional<QList<int>> altKeys;
    ShortcutGroup group;
};

class AppShortcuts {
public:
    static const QList<AppShortcut> &all();
    // Groups in the order they first occur, shortcuts in catalogue order.
    static QList<std::pair<ShortcutGroup, QList<AppShortcut>>> byGroup();
    // The text of one key in the help (the non-Mac texts unless mac is set).
    static QString keyLabel(int key, bool mac = false);
};

// Ctrl/Meta+K opens the command palette, Ctrl/Meta+/ the shortcuts help, Escape closes an
// open dialog or bottom sheet. Exact modifier sets; key repeat fires again.
class GlobalShortcuts : public ShortcutScope {
    Q_OBJECT
public:
    explicit GlobalShortcuts(QWidget *child, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class ShortcutsHelp {
public:
    static QCoro::Task<> show(QWidget *context);
    // Opens the help now.
    static struct OpenModal open(QWidget *context);
    static QWidget *buildContent();
};
