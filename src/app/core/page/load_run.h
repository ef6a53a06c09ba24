#pragma once
// LoadRun: "newest wins" for a load of several steps, where one reload reads several states one
// after the other. begin() starts a run and hands out its ticket; once a newer run began (or
// the owner closed) the ticket is stale and the older run stops at its next step. Each state's
// own load already lets its newest answer win; the run keeps an older sequence from going on.
//
//   LoadRun yukleme;                                            // in the controller
//   const LoadTicket run = yukleme.begin([this] { return !isClosed(); });
//   co_await load(ozet, std::move(ozetKaynak));
//   if (!run) co_return;                                        // a newer run owns the page
//   co_await load(ekranlar, std::move(ekranKaynak));
#include "app/core/page/load_state.h"

#include <functional>
#include <memory>

class LoadRun {
public:
    LoadTicket begin(std::function<bool()> alive = {})
    {
        return LoadTicket(m_counter, ++*m_counter, std::move(alive));
    }

private:
    std::shared_ptr<int> m_counter = std::make_shared<int>(0);
};
