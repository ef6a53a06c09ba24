#pragma once
// The staff showcase as the management arranges it: which members parents see, in which order
// and under which title. The members themselves are made in the staff module. A change drops
// the cached lists of this page and of the parents' and teachers' staff pages.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/kadro_model.h"

#include <QList>
#include <QString>
#include <boost/json/value.hpp>

#include <chrono>
#include <optional>

class KresKadromuzController : public PageController {
public:
    static inline const QString kCacheKey = QStringLiteral("kadromuz:kres-list");
    static inline const QString kOkuyanCacheKey = QStringLiteral("kadromuz:list");
    static constexpr std::chrono::seconds kOmur{600};

    // In showcase order; the page never sorts it.
    LoadState<QList<KadroUyesi>> kadro;
    SaveAction siralama;
    SaveActions<qint64> guncellemeler;   // by member id

    static QList<KadroUyesi> oku(const boost::json::value &data);
    // The list with the member at `eski` dropped at `yeni`, a drop index that counts the slot
    // the dragged row left (moving down lands at yeni - 1).
    static QList<KadroUyesi> tasi(QList<KadroUyesi> list, int eski, int yeni);

    int yoneticiSayisi() const;
    int ogretmenSayisi() const;
    int gorunenSayisi() const;
    int gizliSayisi() const;

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override { return yukle(true); }
    // Moves one member at once on screen and saves the order; a refused order is reloaded.
    QCoro::Task<bool> sirala(int eski, int yeni);
    // A value not given is neither sent nor changed; true when the backend took it.
    QCoro::Task<bool> guncelle(qint64 userId, std::optional<bool> gizle, std::optional<QString> unvan);

protected:
    void onInit() override { spawn(yukle()); }

private:
    int say(bool (*pred)(const KadroUyesi &)) const;
    static void cacheBust();
};
