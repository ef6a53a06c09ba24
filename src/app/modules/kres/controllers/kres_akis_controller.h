#pragma once
// The institution's whole feed for the management: the first page (cached for two minutes)
// and the pages after it. The first page replaces the list; a next page is appended only to
// the list it was asked for.
#include "app/core/page/page_controller.h"
#include "app/modules/ortak/models/akis_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QList>

class KresAkisController : public PageController {
public:
    static constexpr const char *kCacheKey = "akis:kres:tum:p1";

    RxList<AkisModel> posts;
    Rx<bool> loading{false};
    Rx<bool> hasMore{false};
    Rx<bool> loadingMore{false};
    // The first page's load: an error here (with nothing cached) is the page's error.
    LoadState<AkisSayfasi> ilkSayfa;

    // The first page: the cached one at once, the backend when there is none, when it is older
    // than two minutes or when forced.
    QCoro::Task<> yukle(bool forceRefresh = false);
    // The page after the last post shown; once at a time.
    QCoro::Task<> dahaFazlaYukle();
    QCoro::Task<> reload() override;

protected:
    void onInit() override;

private:
    void uygula();

    int _yukleNo = 0;
    int _listeNo = 0;            // grows whenever a first page replaces the list
    quint64 _uygulanan = 0;      // the first page's value version last applied
};
