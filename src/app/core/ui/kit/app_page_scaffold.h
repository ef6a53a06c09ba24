#pragma once
// The frame of every page. Narrow windows (below 600) get an app bar with a back button where
// the page's navigator can pop, the title, a one-line subtitle, the actions and the bar under
// the title; crossing 600 swaps the frame around the same body.
//
// Wide windows show the body and the floating button. Where the shell's row names the page
// (a page built from Parts), the shell's top bar already carries its title. A page that names
// itself (built empty or from a title and a body, then filled with the setters) publishes its
// title, subtitle and header actions to the ShellController unless a HeaderHost above does it,
// or shows them in an inline bar over the body.
#include "app/core/shell/page_header.h"
#include "app/core/theme/app_text_style.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppThemeContext;
class QVBoxLayout;

enum class PageVariant { mobile, main };

class AppPageScaffold : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        QString title;
        std::optional<QString> subtitle;
        QList<QWidget *> actions;      // in the narrow bar only
        QWidget *body = nullptr;
        // Builds the body when it needs the page itself (a parent for its dialogs, a guard on
        // the page): called once the page is a widget. A derived page's `this` is no widget
        // yet while its base is built, so it is never handed to a body in the initializer.
        std::function<QWidget *(QWidget *page)> makeBody;
        QWidget *fab = nullptr;
        QWidget *bottom = nullptr;     // a bar of fixed height under the title
        // Where a role's frame differs.
        struct Frame {
            // The own bar also on a wide window when no shell header names the page.
            bool barWithoutShellHeader = false;
            // The bar under the title also on a wide window, ruled off from the body.
            bool bottomAlways = false;
            std::function<TextStyle(const AppThemeContext &)> titleStyle;      // titleLarge when unset
            std::function<TextStyle(const AppThemeContext &)> subtitleStyle;   // labelSmall, tertiary, when unset
            int backBox = 32;
            int barSpacing = 4;      // between the back button, the titles and the actions
            // The title at the bar's top and the subtitle at its foot, else the two centred together.
            bool titlesSpread = false;
        } frame;
    };
    explicit AppPageScaffold(Parts parts, QWidget *parent = nullptr);
    // A page that names itself.
    explicit AppPageScaffold(QWidget *parent = nullptr);
    AppPageScaffold(const QString &title, QWidget *body, QWidget *parent = nullptr);

    // Changing a field rebuilds the frame; a page that names itself republishes its header at
    // once when title, subtitle, actions or inlineHeader changed.
    void setTitle(const QString &title);
    void setSubtitle(const std::optional<QString> &subtitle);
    // Header actions: published with the header, and in the narrow bar.
    void setActions(const QList<HeaderAction> &actions);
    void setInlineHeader(bool on);
    void setIcon(std::optional<char32_t> icon) { m_icon = icon; }  // accepted, not drawn
    void setBody(QWidget *body);

    QString title() const { return m_parts.title; }
    std::optional<QString> subtitle() const { return m_parts.subtitle; }
    QList<HeaderAction> actions() const { return m_headerActions; }
    bool inlineHeader() const { return m_inlineHeader; }
    QWidget *body() const { return m_parts.body; }
    QWidget *fab() const { return m_parts.fab; }
    PageVariant variant() const { return m_mobile ? PageVariant::mobile : PageVariant::main; }
    bool hostPresent() const { return m_hostPresent; }
    // Whether the narrow frame (with its app bar) is shown.
    bool isMobileFrame() const { return m_mobile; }
    QWidget *appBar() const { return m_bar; }
    bool hasOwnBar() const { return m_bar != nullptr; }

    // The header this page publishes in its current state.
    PageHeaderData headerData() const;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    bool backKeys(const QEvent *e) const;
    void refreshFrame();
    void changed();
    void publish();
    void rebuild();
    QWidget *narrowBar();
    QWidget *inlineBar();
    void placeFab();
    void watchWindow();

    Parts m_parts;
    QList<HeaderAction> m_headerActions;
    std::optional<char32_t> m_icon;
    bool m_inlineHeader = false;
    bool m_namesItself = false;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_bar;
    QPointer<QWidget> m_watched;
    bool m_mobile = false;   // the own bar is shown
    bool m_hostPresent = false;
    bool m_built = false;
    bool m_publishPending = false;
};
