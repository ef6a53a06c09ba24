#pragma once
// The frame of a role's pages and sub-screens: on narrow windows its own bar (title, a one-line
// subtitle, back where the route can pop); wider, inside the shell the body alone, since the
// shell's header names the page. Opened as a route of its own and then widened, no shell
// header names it, so it keeps its bar. Its colours are the role's, read from the theme.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AppDetailPage : public AppPageScaffold {
    Q_OBJECT
public:
    // How the bar sets its titles: the frame's own large title over its subtitle, or a bold
    // medium title at the bar's top with the subtitle at its foot and a wider back button.
    enum class Bar { standard, bold };
    struct Parts {
        QString title;
        QString subtitle;            // none when empty
        QWidget *body = nullptr;     // an empty body when neither this nor makeBody is given
        // The body of a page that needs the page itself (AppPageScaffold::Parts::makeBody).
        std::function<QWidget *(QWidget *page)> makeBody;
        QWidget *fab = nullptr;
        QWidget *bottom = nullptr;   // a bar under the title, kept there on a wide window too
        bool responsive = false;     // the body inside AppResponsiveBody
        std::optional<double> maxWidth;   // AppResponsiveBody's cap
        QList<QWidget *> actions;    // narrow bar only
        Bar bar = Bar::standard;
    };
    explicit AppDetailPage(Parts parts, QWidget *parent = nullptr);
};
