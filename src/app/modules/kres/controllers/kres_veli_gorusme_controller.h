#pragma once
// Meetings with parents: the list (filtered by status on the backend, searched on the device),
// today's and pending counts, planning a meeting, changing its status and deleting it. The
// parents offered by the planning form are loaded once (again after a failure).
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/kres/kres_veli_gorusme_model.h"
#include "app/records/kres/veli_model.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class KresVeliGorusmeController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("Tümü");

    LoadState<QList<KresVeliGorusme>> liste;
    Rx<QString> durum{kTumu};
    Rx<QString> arama;
    // The parents offered by the planning form (loaded once; a failure offers a retry).
    LoadState<QList<VeliModel>> veliler;
    SaveAction eklemeIslemi;
    SaveAction durumIslemi;

    static const QList<QPair<QString, QString>> &durumlar();
    static QString durumAdi(const QString &code);
    static qint64 kresId();
    static qint64 benimId();

    QList<KresVeliGorusme> gorusmeler() const;
    QList<KresVeliGorusme> gorusmelerFiltrelenmis() const;
    qint64 bekleyenSayisi() const;
    // Meetings whose "tarih" begins with `bugun` as yyyy-MM-dd (today unless given).
    qint64 bugunSayisi(QDate bugun = QDate::currentDate()) const;

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }
    // Loads the parents unless they are already there; `force` loads them again.
    QCoro::Task<> velileriYukle(bool force = false);
    // The planning form's retry.
    void velileriYenile() { spawn(velileriYukle(true)); }
    // A meeting as the planning form gives it.
    struct Yeni {
        QString konu;
        qint64 veliId = 0;
        std::optional<qint64> cocukId;
        QDate tarih;
        QString saat;
        QString mesaj;
    };
    QCoro::Task<bool> ekle(Yeni yeni);
    QCoro::Task<bool> durumGuncelle(qint64 id, QString code, std::optional<QString> notlar);
    QCoro::Task<bool> sil(qint64 id);
    void setDurum(const QString &code);
    void setArama(const QString &text) { arama = text; }

protected:
    void onInit() override;
};
