/*
 * Describes the shortcuts as data, shows them in a help modal and binds the global keys. The
 * listing and the bindings are separate: AppShortcuts::all() supplies the rows of the help, while
 * GlobalShortcuts names its key sequences itself, so a changed key must be changed in both places.
 * The help's content is built by walking byGroup() and turning each key code into a chip with
 * keyLabel().
 */
#include "app/core/shortcuts/app_shortcuts.h"

#include "app/core/command_palette/command_palette.h"
#include "app/core/format/app_format.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/key_chip.h"
#include "platform/overlay/dialog_host.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLocale>
#include <QShortcut>
#include <QVBoxLayout>

QString shortcutGroupLabel(ShortcutGroup g)
{
    switch (g) {
    case ShortcutGroup::navigation: return QStringLiteral("Navigasyon");
    case ShortcutGroup::view: return QStringLiteral("Görünüm");
    // Leaves the switch for the final return, which also covers a value outside the enum. Without
    // a default case, compilers can warn when a new group is not handled.
    case ShortcutGroup::action: break;
    }
    return QStringLiteral("Aksiyon");
}

const QList<AppShortcut> &AppShortcuts::all()
{
    // Only keys that act wherever they are listed, said as the user sees what they do.
    static const QList<AppShortcut> list = {
        {QStringLiteral("palette"), QStringLiteral("Komut paleti"), QStringLiteral("Sayfaları ve işlemleri ara"),
         {Qt::Key_Meta, Qt::Key_K}, std::nullopt, ShortcutGroup::navigation},
        {QStringLiteral("history-back"), QStringLiteral("Geri"), QStringLiteral("Bir önceki sayfaya dön"),
         {Qt::Key_Alt, Qt::Key_Left}, std::nullopt, ShortcutGroup::navigation},
        {QStringLiteral("shortcuts-help"), QStringLiteral("Kısayol yardımı"), QStringLiteral("Bu listeyi göster"),
         {Qt::Key_Meta, Qt::Key_Slash}, std::nullopt, ShortcutGroup::view},
        {QStringLiteral("close-modal"), QStringLiteral("Kapat"), QStringLiteral("Açık pencereyi, listeyi veya menüyü kapat"),
         {Qt::Key_Escape}, std::nullopt, ShortcutGroup::action},
    };
    // Built once on the first call, so the reference stays valid for later callers.
    return list;
}

QList<std::pair<ShortcutGroup, QList<AppShortcut>>> AppShortcuts::byGroup()
{
    // Groups appear in the order of their first shortcut and keep the list's order inside. The
    // present list gives navigation with two entries, then view and action with one each.
    QList<std::pair<ShortcutGroup, QList<AppShortcut>>> out;
    for (const AppShortcut &s : all()) {
        auto it = std::find_if(out.begin(), out.end(), [&s](const auto &g) { return g.first == s.group; });
        if (it == out.end()) out.append({s.group, {s}});
        else it->second.append(s);
    }
    return out;
}

QString AppShortcuts::keyLabel(int key, bool mac)
{
    switch (key) {
    // Away from the Mac the Meta entry reads Ctrl, which holds because GlobalShortcuts binds the
    // Ctrl variant next to the Meta one.
    case Qt::Key_Meta: return mac ? QStringLiteral("⌘") : QStringLiteral("Ctrl");
    case Qt::Key_Control: return QStringLiteral("Ctrl");
    case Qt::Key_Alt: return mac ? QStringLiteral("⌥") : QStringLiteral("Alt");
    case Qt::Key_Shift: return QStringLiteral("⇧");
    case Qt::Key_Escape: return QStringLiteral("Esc");
    case Qt::Key_Left: return QStringLiteral("←");
    case Qt::Key_Right: return QStringLiteral("→");
    case Qt::Key_Up: return QStringLiteral("↑");
    case Qt::Key_Down: return QStringLiteral("↓");
    case Qt::Key_BracketLeft: return QStringLiteral("[");
    case Qt::Key_BracketRight: return QStringLiteral("]");
    case Qt::Key_Slash: return QStringLiteral("/");
    case Qt::Key_Comma: return QStringLiteral(",");
    default: break;
    }
    // Other keys use Qt's portable name, so Key_K gives "K". The C locale keeps the capitals
    // independent of the user's language; Turkish rules would turn "i" into "İ".
    return QLocale::c().toUpper(QKeySequence(key).toString(QKeySequence::PortableText));
}

GlobalShortcuts::GlobalShortcuts(QWidget *child, QWidget *parent) : ShortcutScope(child, parent)
{
    setObjectName(QStringLiteral("globalShortcuts"));
    const auto bind = [this](const QKeySequence &seq, Qt::ShortcutContext ctx, std::function<void()> fn) {
        // Each sequence gets its own QShortcut, owned by this widget and removed with it.
        auto *s = new QShortcut(seq, this);
        s->setContext(ctx);
        s->setAutoRepeat(true);
        connect(s, &QShortcut::activated, this, fn);
    };
    // Both modifiers are bound because Qt by default reports the Mac's Command key as CTRL and its
    // Control key as META. The context limits the shortcut to times when the focus is in this
    // widget or its children.
    for (const auto &seq : {QKeySequence(Qt::META | Qt::Key_K), QKeySequence(Qt::CTRL | Qt::Key_K)})
        bind(seq, Qt::WidgetWithChildrenShortcut, [this] { CommandPalette::show(this); });
    // ShortcutsHelp::show() returns a QCoro task, which starts running at once, so the result can
    // be dropped without stopping the help.
    for (const auto &seq : {QKeySequence(Qt::META | Qt::Key_Slash), QKeySequence(Qt::CTRL | Qt::Key_Slash)})
        bind(seq, Qt::WidgetWithChildrenShortcut, [this] { ShortcutsHelp::show(this); });
    // Escape reaches the open dialog or sheet wherever the focus is in this window: the topmost
    // one, as a dismissal (a form with typed edits asks first).
    bind(QKeySequence(Qt::Key_Escape), Qt::WindowShortcut, [this] { DialogHost::dismissTop(this); });
    // Installed on the application, since an open popup is a window of its own and its events do
    // not pass through this widget.
    qApp->installEventFilter(this);
}

bool GlobalShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    // A drop-down open over the window is the innermost thing: its Escape is its own. A combo
    // box's list closes itself while asked about the key and leaves it to the shortcuts, which
    // would then dismiss the form under it; taking the key here lets the list close alone.
    if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only a bare Escape is taken; with a modifier held the event goes on to the base class.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press
            // instead of triggering a shortcut, so dismissTop() does not run.
            event->accept();
            return true;
        }
    }
    return ShortcutScope::eventFilter(watched, event);
}

QWidget *ShortcutsHelp::buildContent()
{
    // Created without a parent and returned to the caller, which is why both modal builders ignore
    // the widget they are passed.
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("shortcutsHelp"));
    // Spacings are read once from this context for the layouts, while text styles are given as
    // functions that receive a context of their own.
    const AppThemeContext t(box);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *intro = new AppText(QStringLiteral("Aşağıdaki kısayollar tüm uygulama genelinde aktif."),
                              [](const AppThemeContext &c) { return c.text().bodySmall.withColor(c.colors().textTertiary); }, box);
    intro->setWrap(true);
    v->addWidget(intro);
    v->addSpacing(int(t.spacing().sm));
    for (const auto &group : AppShortcuts::byGroup()) {
        auto *block = new QWidget(box);
        block->setObjectName(QStringLiteral("shortcutGroup"));
        auto *bv = new QVBoxLayout(block);
        // The bottom margin separates a group from the next one, so no spacing is added between
        // blocks.
        bv->setContentsMargins(0, 0, 0, int(t.spacing().md));
        bv->setSpacing(0);
        // Turkish capitals: AKSİYON, not AKSIYON.
        auto *header = new AppText(AppFormat::upper(shortcutGroupLabel(group.first)), [](const AppThemeContext &c) {
            return c.text().labelSmall.withColor(c.colors().textTertiary).withLetterSpacing(0.8);
        }, block);
        header->setObjectName(QStringLiteral("shortcutGroupHeader"));
        bv->addWidget(header);
        bv->addSpacing(int(t.spacing().xs));
        for (const AppShortcut &s : group.second) {
            auto *row = new QWidget(block);
            row->setObjectName(QStringLiteral("shortcutRow"));
            auto *h = new QHBoxLayout(row);
            const int xxs = int(t.spacing().xxs);
            h->setContentsMargins(0, xxs, 0, xxs);
            h->setSpacing(0);
            auto *texts = new QVBoxLayout;
            texts->setSpacing(0);
            texts->addWidget(new AppText(s.label, [](const AppThemeContext &c) { return c.text().bodyMedium; }, row));
            texts->addWidget(new AppText(s.description, [](const AppThemeContext &c) {
                return c.text().labelSmall.withColor(c.colors().textTertiary);
            }, row));
            // The texts take the spare width, which pushes the key chips to the right edge.
            h->addLayout(texts, 1);
            for (int i = 0; i < s.keys.size(); ++i) {
                // The gap goes before each chip but the first: two keys have one gap, the single
                // Escape chip has none.
                if (i > 0) h->addSpacing(2);
                h->addWidget(new KeyChip(AppShortcuts::keyLabel(s.keys[i]), [](const AppThemeContext &c) {
                    TextStyle st = c.text().labelSmall.withColor(c.colors().textSecondary).withSize(11);
                    st.family = QStringLiteral("JetBrainsMono");
                    // Drops the spacing inherited from the label style, so the key names are set
                    // without it.
                    st.letterSpacing.reset();
                    return st;
                }, [](const AppThemeContext &c) { return c.colors().surfaceMuted; }, QMargins(6, 2, 6, 2), row),
                             0, Qt::AlignVCenter);
            }
            bv->addWidget(row);
        }
        v->addWidget(block);
    }
    return box;
}

OpenModal ShortcutsHelp::open(QWidget *context)
{
    // Same title, content and width of 560 as show(), but the caller gets the OpenModal back
    // instead of a task to await.
    return AdaptiveModal::open(context, QStringLiteral("Klavye kısayolları"),
                               [](QWidget *) { return buildContent(); }, 560);
}

QCoro::Task<> ShortcutsHelp::show(QWidget *context)
{
    // The task finishes only when the awaited modal call does, so a caller can continue after it.
    co_await showAdaptiveModal(context, QStringLiteral("Klavye kısayolları"),
                               [](QWidget *) { return buildContent(); }, 560);
}
