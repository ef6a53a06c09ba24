#pragma once
// The institution's parent accounts: the list (searched and filtered on the backend), creating,
// editing and deleting an account, and linking children to a parent with the relation.
//
// The newest list request wins: a debounced search answered after a later filter change never
// replaces the newer list.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/records/kres/veli_model.h"
#include "platform/reactive/rx.h"

#include <QList>
#include <QPair>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class KresVeliController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("Tümü");

    LoadState<QList<VeliModel>> liste;
    Rx<QString> arama;
    Rx<QString> durum{QStringLiteral("aktif")};
    // The nursery's children offered by the link sheet.
    LoadState<QList<CocukModel>> cocuklar;
    SaveAction kaydetme;
    SaveAction islem;

    // ("anne", "Anne"), ("baba", "Baba"), ("vasi", "Vasi"), ("diger", "Diğer").
    static const QList<QPair<QString, QString>> &iliskiler();
    static const QList<QPair<QString, QString>> &durumlar();
    static qint64 kresId();

    QList<VeliModel> veliler() const;
    qint64 aktifSayisi() const;
    qint64 cocuksuzSayisi() const;

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }
    // The children for the link sheet, loaded once (again when the last load failed).
    QCoro::Task<> cocuklariYukle();

    // The new account's id, or none (also when the reply named no readable id).
    // A parent account as the form gives it.
    struct Bilgi {
        QString ad;
        QString soyad;
        QString telefon;
        QString email;
        bool aktif = true;
        QString meslek;
        QString tcNo;
        QString adres;
        QString notlar;
        QString sifre;   // empty: none sent (a change keeps the password)
    };
    QCoro::Task<std::optional<qint64>> ekle(Bilgi bilgi);
    QCoro::Task<bool> guncelle(qint64 id, Bilgi bilgi);
    QCoro::Task<bool> sil(qint64 id);
    QCoro::Task<bool> cocukBagla(qint64 veliId, qint64 cocukId, QString iliski);
    QCoro::Task<bool> cocukKaldir(qint64 veliId, qint64 cocukId);

    void setDurum(const QString &value);
    void setArama(const QString &text) { arama = text; }

    // The id of a create reply: "id", else "id" inside "data"; a text id is read as a number.
    static std::optional<qint64> yeniId(const boost::json::value &data);

protected:
    void onInit() override;

private:
    QCoro::Task<bool> yaz(QCoro::Task<ApiResponse> istek, QString basari);
};
