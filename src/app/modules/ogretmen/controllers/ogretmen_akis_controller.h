#pragma once
// The class feed of the teacher: the first page of the chosen class (cached two minutes) and
// the pages after it. A page answered for another class than the one chosen now is dropped.
#include "app/core/page/page_controller.h"
#include "app/core/page/paged_state.h"
#include "app/records/ortak/akis_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>

#include <optional>

class OgretmenAkisController : public PageController {
public:
    // The posts, page after page; a first page that failed with nothing cached is its error.
    PagedState<AkisModel> akis;
    Rx<std::optional<int>> seciliSinifId;

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> dahaFazlaYukle();
    QCoro::Task<> reload() override { co_await yukle(true); }
    QString _cacheKey() const;

protected:
    void onInit() override;
};
