#pragma once
// The institution's confidential guidance notes: counted and filtered by category on the
// backend, searched on the device, added through a sheet and deleted by a swipe.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/kres/kres_rehberlik_model.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class KresRehberlikController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("Tümü");

    LoadState<QList<KresRehberlikNotu>> notlar;
    Rx<QString> seciliKategori{kTumu};
    // A child filter no control of the page sets: the list is the institution's.
    Rx<std::optional<qint64>> seciliCocukId;
    Rx<QString> arama;
    SaveAction eklemeIslemi;

    // (code, label), "Tümü" first.
    static const QList<QPair<QString, QString>> &kategoriler();
    static QString kategoriAdi(const QString &code);
    static qint64 kresId();

    QList<KresRehberlikNotu> notlarFiltrelenmis() const;
    qint64 sayiByKategori(const QString &code) const;

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }
    // A new note as the add sheet gives it.
    struct Yeni {
        qint64 cocukId = 0;
        QString cocukAdi;
        QString baslik;
        QString icerik;
        QString kategori;
        QDate tarih;
    };
    QCoro::Task<bool> ekle(Yeni yeni);
    QCoro::Task<bool> sil(qint64 id);
    void setKategori(const QString &code);
    void setArama(const QString &text) { arama = text; }

protected:
    void onInit() override;

private:
    LoadScope<QString> m_kapsam;
};
