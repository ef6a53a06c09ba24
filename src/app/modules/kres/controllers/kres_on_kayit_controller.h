#pragma once
// Pre-registration applications: the list (filtered by status on the backend, searched on the
// device), the counts per status, a manual add, status changes, deletion and approval.
//
// An approval whose reply carries the temporary password of a new parent account hands it to
// the page to show once (veliSifresi); it is never stored or logged, and a page that cannot
// show it is told so instead of losing it silently.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/kres/kres_on_kayit_model.h"
#include "platform/reactive/rx.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class AppThemeContext;

class KresOnKayitController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("Tümü");

    LoadState<QList<KresOnKayit>> liste;
    Rx<QString> durum{kTumu};
    Rx<QString> arama;
    SaveAction eklemeIslemi;
    // Status changes, deletes and approvals: one at a time.
    SaveAction islem;

    // Shows the temporary password of an approval; false when it could not be shown.
    std::function<bool(const QString &sifre)> veliSifresiGoster;

    // The status table, "Tümü" first.
    static const QList<QPair<QString, QString>> &durumlar();
    static QString durumAdi(const QString &code);
    static QColor durumRengi(const AppThemeContext &t, const QString &code);
    static qint64 kresId();

    QList<KresOnKayit> basvurular() const;
    QList<KresOnKayit> basvurularFiltrelenmis() const;
    qint64 sayiByDurum(const QString &code) const;
    bool islemde() const { return islem.peekBusy(); }

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }
    void setDurum(const QString &code);
    void setArama(const QString &text) { arama = text; }

    // An application as the add form gives it.
    struct Yeni {
        QString cocukAd;
        QString cocukSoyad;
        QString veliAd;
        QString veliSoyad;
        QString veliTelefon;
        QString veliEmail;
        QDate dogumTarihi;
        QString istenenSinif;
        QString notMetni;
    };
    QCoro::Task<bool> ekle(Yeni yeni);
    QCoro::Task<bool> durumGuncelle(qint64 id, QString code, std::optional<QString> notlar = {});
    QCoro::Task<bool> sil(qint64 id);
    QCoro::Task<bool> onayla(qint64 id, std::optional<qint64> sinifId);

protected:
    void onInit() override { spawn(load()); }

private:
    QCoro::Task<> _onaySonrasiTazele();
};
