#pragma once
// The class feed of the teacher: the first page of the chosen class (cached two minutes) and
// the pages after it. A page answered for another class than the one chosen now is dropped.
#include "app/core/page/page_controller.h"
#include "app/modules/kres/controllers/kres_akis_controller.h"
#include "app/modules/ortak/models/akis_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class OgretmenAkisController : public PageController {
public:
    RxList<AkisModel> akislar;
    Rx<bool> yukleniyor{false};
    Rx<bool> dahaVar{false};
    Rx<bool> dahaYukleniyor{false};
    Rx<std::optional<int>> seciliSinifId;
    // The first page's load: an error here with nothing cached is the page's error.
    LoadState<AkisSayfasi> ilkSayfa;

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> dahaFazlaYukle();
    QCoro::Task<> reload() override { co_await yukle(); }
    QString _cacheKey() const;

protected:
    void onInit() override;

private:
    void uygula();

    int _yukleNo = 0;
    int _listeNo = 0;
    quint64 _uygulanan = 0;
};
