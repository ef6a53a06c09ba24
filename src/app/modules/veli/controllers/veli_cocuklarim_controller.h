#pragma once
// The parent's children and the active child every parent page follows.
//
//   aktifCocuk   the active child. Each delivered list holds new records, so a reload notifies
//                its listeners even when the same child stays active; making the very record
//                that is active active again notifies nobody. Pages read it when they load,
//                listen to it and load again on every notification.
//   cocuklar     the children of the signed-in parent, in the backend's order.
//   liste        the same list as a load state, for pages that must tell "no child" from a
//                failed load.
//   ozetler      today's summary per child (only loaded for two or more children); a failed
//                load is an error, never "no summary".
//
// The parent's pick is kept on this machine in the preference "veli_aktif_cocuk_id"; a fallback
// to the first child never writes it. Registered permanently by the parent's home binding; a
// logout empties it and the next sign-in loads the new parent's children.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/records/ortak/veli_cocuk_ozet_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>

#include <memory>
#include <optional>

using CocukRef = std::shared_ptr<const CocukModel>;

class VeliCocuklarimController : public PageController {
public:
    static constexpr const char *kPrefKey = "veli_aktif_cocuk_id";
    static constexpr const char *kCacheKey = "cocuklar:veli";

    RxList<CocukRef> cocuklar;
    Rx<CocukRef> aktifCocuk;
    LoadState<QList<VeliCocukOzet>> ozetler;
    LoadState<QList<CocukRef>> liste;
    // The writes on a child: its health data, its photo.
    SaveAction saglikKaydetme;
    SaveAction fotoYukleme;

    // The active child's id, none without one (not tracked).
    std::optional<qint64> aktifCocukId() const;

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> ozetYukle();
    QCoro::Task<> aktifSec(CocukRef cocuk);
    // The record of `id` in the list, made active; false when the list has no such child.
    bool aktifSecId(qint64 id);
    struct Saglik {
        int cocukId = 0;
        QString kanGrubu;
        QString alerjiler;
        QString kronik;
        QString ilaclar;
        QString acilKisi;
        QString acilTelefon;
    };
    QCoro::Task<bool> saglikGuncelle(Saglik saglik);
    QCoro::Task<bool> fotoGuncelle(int cocukId, QString path);
    QCoro::Task<> resetForLogout();

    QCoro::Task<> reload() override { return yukle(false); }
    QCoro::Task<> tazeleImpl() override { return yukle(false); }

    // The list as the backend's "data" object gives it; any other shape is an empty list.
    static QList<CocukRef> decodeList(const boost::json::value &data);
    static QList<VeliCocukOzet> decodeOzet(const boost::json::value &data);

protected:
    void onInit() override;

private:
    void listeGeldi(const QList<CocukRef> &list);
    void _aktifSec();
    static void _imageCacheEvict(const std::optional<QString> &address);
    std::optional<QString> fotoOf(qint64 id) const;

    quint64 m_seenVersion = 0;
};
