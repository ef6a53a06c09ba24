#pragma once
// The children's portfolio entries of the institution: counted and filtered by kind on the
// backend, searched on the device, added through a sheet and deleted by a swipe.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/kres/kres_portfolyo_model.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class KresPortfolyoController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("Tümü");

    LoadState<QList<KresPortfolyoKaydi>> kayitlar;
    Rx<QString> seciliTip{kTumu};
    // A child filter no control of the page sets: the list is the institution's.
    Rx<std::optional<qint64>> seciliCocukId;
    Rx<QString> arama;
    SaveAction eklemeIslemi;

    // (code, label), "Tümü" first.
    static const QList<QPair<QString, QString>> &tipler();
    static QString tipAdi(const QString &code);
    static const QStringList &gelisimAlanlari();
    static qint64 kresId();

    QList<KresPortfolyoKaydi> kayitlarFiltrelenmis() const;
    qint64 sayiByTip(const QString &code) const;

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }
    // A new entry as the add sheet gives it.
    struct Yeni {
        qint64 cocukId = 0;
        QString cocukAdi;
        QString baslik;
        QString tip;
        QString aciklama;
        QString gelisimAlani;
        QDate tarih;
    };
    QCoro::Task<bool> ekle(Yeni kayit);
    QCoro::Task<bool> sil(qint64 id);
    void setTip(const QString &code);
    void setArama(const QString &text) { arama = text; }

protected:
    void onInit() override;

private:
    LoadScope<QString> m_kapsam;
};
