#pragma once
// The institution's teacher accounts: the list (searched on the backend, filtered by status
// here), and creating, changing and deleting an account. Nothing is cached: every load asks.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/kres/ogretmen_model.h"
#include "platform/reactive/rx.h"

#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class KresOgretmenController : public PageController {
public:
    static constexpr int kAramaGecikmesiMs = 300;

    // Already filtered by `durum`.
    LoadState<QList<OgretmenModel>> ogretmenler;
    Rx<QString> arama;
    // "aktif", "pasif" or "Tümü".
    Rx<QString> durum{QStringLiteral("aktif")};
    // Any write; its buttons are inactive while it runs.
    SaveAction yazma;

    static qint64 kresId();
    static QList<OgretmenModel> filtrele(QList<OgretmenModel> liste, const QString &durum);
    static QList<OgretmenModel> cozumle(const boost::json::value &data);

    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }

    struct EkleSonucu {
        bool basarili = false;
        std::optional<qint64> id;   // a number or a numeric text in data.id / data.data.id
    };
    // A teacher account as the sheet gives it.
    struct Hesap {
        QString ad;
        QString soyad;
        QString email;     // sent on a new account only
        QString telefon;
        QString unvan;
        QString sifre;     // on a change, empty keeps the password
        bool aktif = true; // sent on a change only; a new account is active
    };
    QCoro::Task<EkleSonucu> ekle(Hesap hesap);
    QCoro::Task<bool> guncelle(qint64 id, Hesap hesap);
    QCoro::Task<bool> sil(qint64 id);

    void setDurum(const QString &d);
    // The search runs 300 ms after the last change.
    void setArama(const QString &a) { arama = a; }

    int aktifSayisi() const;
    int sinifsizSayisi() const;

protected:
    void onInit() override;
};
