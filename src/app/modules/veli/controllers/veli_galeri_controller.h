#pragma once
// The active child's photos and videos of one day, optionally only photos or only videos, and
// the parent's favourites. Favourites are kept on this computer per signed-in parent, so one
// parent's marks never show in another parent's session.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/veli/galeri_medya.h"
#include "platform/reactive/rx.h"

#include <QDateTime>
#include <QSet>

#include <optional>
#include <tuple>

class VeliGaleriController : public PageController {
public:
    Rx<QDateTime> tarih{QDateTime::currentDateTime()};
    Rx<std::optional<QString>> tip;                 // none: all, "resim" or "video"
    LoadState<QList<GaleriMedya>> medyalar;
    Rx<QSet<qint64>> favoriler;
    Rx<bool> sadeceFavoriler{false};
    // "Paylaş": one medium saved at a time.
    SaveAction paylasma;

    QString tarihStr() const { return tarih.peek().date().toString(QStringLiteral("yyyy-MM-dd")); }
    static QString cacheKey(qint64 cocukId, const QString &gun, const std::optional<QString> &tip);
    // The preferences key of the signed-in parent's favourites; empty when nobody is signed in.
    static QString favoriAnahtari();

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override;
    void onceki();
    void sonraki();
    void gunSec(QDate gun);
    void tipSec(std::optional<QString> t);
    void favorileriYukle();
    void favoriToggle(qint64 id);
    bool favoriMi(qint64 id) const { return favoriler.peek().contains(id); }
    // What the grid shows: the day's media, or only the favourites among them.
    QList<GaleriMedya> gorunenler() const;
    // Saves a medium from `adres` (its full address) under its safe name of its kind, never
    // under whatever the address ends with.
    QCoro::Task<> paylas(GaleriMedya medya, QString adres);

protected:
    void onInit() override;

private:
    LoadScope<std::tuple<std::optional<qint64>, QString, std::optional<QString>>> _kapsam;   // child, day, kind
};
