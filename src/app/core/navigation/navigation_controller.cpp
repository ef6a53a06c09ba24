/*
 * Keeps the visited destination indices as a stack beside the current one. Going forward moves the
 * old index onto the stack; going back first offers the step to the bound shell's inner page, and
 * only when that declines takes the newest index off, hands it to the shell and clears the detail
 * navigator.
 */
#include "app/core/navigation/navigation_controller.h"

#include "app/core/navigation/detail_nav.h"
#include "platform/reactive/di.h"

NavigationController &NavigationController::instance()
{
    return Di::findOrPut<NavigationController>(Di::PutOptions{.permanent = true});
}

void NavigationController::pushIndex(int index)
{
    const std::optional<int> cur = current.peek();
    if (cur == index) return;
    if (cur) backStack.append(*cur);
    current = index;
}

void NavigationController::back()
{
    if (m_shell.popInner) {
        // A copy, because the call may rebind or unbind the shell, which would destroy the stored
        // function while it runs.
        const auto popInner = m_shell.popInner;
        if (popInner()) return;
    }
    if (backStack.peek().isEmpty()) return;
    const int previous = backStack.peek().last();
    backStack.removeAt(backStack.peek().size() - 1);
    current = previous;
    if (m_shell.restore) {
        // The shell selects it; its own push of that index then changes nothing.
        const auto restore = m_shell.restore;
        restore(previous);
    }
    DetailNav::clearToEmpty();
}

void NavigationController::bindShell(const void *owner, std::function<void(int)> restore, std::function<bool()> popInner)
{
    m_shell = ShellBinding{owner, std::move(restore), std::move(popInner)};
}

void NavigationController::unbindShell(const void *owner)
{
    if (m_shell.owner == owner) m_shell = ShellBinding{};
}
