#pragma once
// The institution's whole feed for the management: the first page (cached for two minutes)
// and the pages after it. The first page replaces the list; a next page is appended only to
// the list it was asked for.
#include "app/core/page/page_controller.h"
#include "app/core/page/paged_state.h"
#include "app/records/ortak/akis_model.h"

#include <QCoroTask>

class KresAkisController : public PageController {
public:
    static constexpr const char *kCacheKey = "akis:kres:tum:p1";

    // The posts, page after page; a first page that failed with nothing cached is its error.
    PagedState<AkisModel> akis;

    // The first page: the cached one at once, the backend when there is none, when it is older
    // than two minutes or when forced.
    QCoro::Task<> yukle(bool forceRefresh = false);
    // The page after the last post shown; once at a time.
    QCoro::Task<> dahaFazlaYukle();
    QCoro::Task<> reload() override;

protected:
    void onInit() override;
};
