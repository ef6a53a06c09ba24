#pragma once
// The frame of a role's page. Narrow windows (below 600) get an app bar with a back button
// where the page's navigator can pop, the title, a one-line subtitle, the actions and the bar
// under the title; wide windows show only the body and the floating button, since the shell's
// top bar already carries the title and breadcrumb the page was opened with. Crossing 600
// swaps the frame around the same body.
#include "app/core/theme/app_text_style.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppThemeContext;
class QVBoxLayout;

class AppPageScaffold : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        QString title;
        std::optional<QString> subtitle;
        QList<QWidget *> actions;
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

    QString title() const { return m_parts.title; }
    std::optional<QString> subtitle() const { return m_parts.subtitle; }
    // For a page whose subtitle follows what it shows.
    void setSubtitle(const QString &subtitle);
    QWidget *body() const { return m_parts.body; }
    QWidget *fab() const { return m_parts.fab; }
    // Whether the narrow frame (with its app bar) is shown.
    bool isMobileFrame() const { return m_mobile; }
    QWidget *appBar() const { return m_bar; }
    bool hasOwnBar() const { return m_bar != nullptr; }

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    bool backKeys(const QEvent *e) const;
    void refreshFrame();
    void rebuild();
    void placeFab();
    void watchWindow();

    Parts m_parts;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_bar;
    QPointer<QWidget> m_watched;
    bool m_mobile = false;   // the own bar is shown
    bool m_built = false;
};
