#pragma once
// The back history of the shell's sidebar destinations: which destinations the user visited
// before the current one, and stepping back through them.
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <functional>
#include <optional>

class NavigationController : public Controller {
public:
    // Indices visited before the current one, newest last; no size limit.
    RxList<int> backStack;
    // The index shown now; none until the first push.
    Rx<std::optional<int>> current;

    // The mounted shell's restore operation. `owner` identifies the shell that bound it.
    struct ShellBinding {
        const void *owner = nullptr;
        std::function<void(int)> restore;
        // Back within the page shown first (a page pushed over it); false when there is none.
        std::function<bool()> popInner;
    };

    static NavigationController &instance();

    void pushIndex(int index);
    bool canGoBack() const { return !backStack().isEmpty(); }
    // A page pushed over the one shown goes first; then the destination visited before.
    void back();

    void bindShell(const void *owner, std::function<void(int)> restore, std::function<bool()> popInner = {});
    // Clears the binding only when it is still `owner`'s own.
    void unbindShell(const void *owner);
    bool hasShell() const { return bool(m_shell.restore); }
    const void *boundShell() const { return m_shell.owner; }

private:
    ShellBinding m_shell;
};
