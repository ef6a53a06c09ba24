#pragma once
// The data of the teacher's contact and staff pages: one cached read each (six hours), shown at
// once from the cache on a later visit, forced past the cache by a retry or a pull.
#include "app/core/page/page_controller.h"
#include "app/records/ortak/kadro_model.h"

#include <QCoroTask>
#include <QList>

#include <chrono>
#include <optional>

struct OgretmenIletisimVerisi {
    std::optional<KresIletisim> kres;
    std::optional<DestekBilgisi> destek;
    bool isEmpty() const { return !kres && !destek; }
    // "kres" and "destek" when they are objects; anything else leaves them empty.
    static OgretmenIletisimVerisi oku(const boost::json::value &data);
};

class OgretmenIletisimController : public PageController {
public:
    static constexpr const char *kCacheKey = "iletisim:get";
    static constexpr std::chrono::seconds kOmur{21600};

    LoadState<OgretmenIletisimVerisi> veri;

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override { co_await yukle(true); }

protected:
    void onInit() override { spawn(yukle()); }
};

class OgretmenKadroController : public PageController {
public:
    static constexpr const char *kCacheKey = "kadromuz:list";
    static constexpr std::chrono::seconds kOmur{21600};

    LoadState<QList<KadroUyesi>> kadro;

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override { co_await yukle(true); }

    static QList<KadroUyesi> oku(const boost::json::value &data);

protected:
    void onInit() override { spawn(yukle()); }
};
