#pragma once
// The institution's classes: the list (narrowed on the backend by age group and on the device by
// the search text), its totals, the active teachers offered for a class, the children of one
// class, and adding, editing and deleting a class.
//
// The pre-registration approval finds this controller to offer its classes; the children list
// and the approval ask it to reload after their writes.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/kres/ogretmen_model.h"
#include "app/records/kres/sinif_cocugu.h"
#include "app/records/kres/sinif_model.h"
#include "platform/reactive/rx.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <optional>

class KresSinifController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("Tümü");

    // The classes of the last successful load, in the backend's order. A failed first load is an
    // error with a retry; a failed reload keeps the classes and shows the message.
    LoadState<QList<SinifModel>> liste;
    Rx<QString> yasGrubu{kTumu};
    Rx<QString> arama;
    // The children of the class whose sheet is open (a failure is an error with a retry).
    LoadState<QList<SinifCocugu>> sinifCocuklari;
    Rx<std::optional<qint64>> seciliSinifId;
    // The active teachers the class form offers (a failure is an error with a retry there).
    LoadState<QList<OgretmenModel>> ogretmenler;
    SaveAction kaydetme;
    SaveAction silme;

    // ("Tümü", "Tümü") followed by the five age groups.
    static const QList<QPair<QString, QString>> &yasFiltreleri();

    static qint64 kresId();

    // The loaded classes (tracked); empty before the first answer.
    QList<SinifModel> siniflar() const;
    bool yukleniyor() const { return liste.isLoading(); }
    QList<SinifModel> siniflarFiltrelenmis() const;
    qint64 toplamCocuk() const;
    qint64 toplamKapasite() const;
    QMap<QString, qint64> yasGrubuDagilimi() const;

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }
    QCoro::Task<> ogretmenleriYukle();
    void ogretmenleriYenile() { spawn(ogretmenleriYukle()); }
    QCoro::Task<> sinifCocuklariYukle(qint64 sinifId);
    // The children sheet's retry: the chosen class's children again.
    void sinifCocuklariYenile();
    // What the class form gives.
    struct Girdi {
        QString ad;
        QString yasGrubu;
        qint64 kapasite = 0;
        qint64 ogretmenId = 0;   // 0: none
        QString aciklama;
    };
    QCoro::Task<bool> ekle(Girdi girdi);
    QCoro::Task<bool> guncelle(qint64 id, Girdi girdi);
    QCoro::Task<bool> sil(qint64 id);

    void setArama(const QString &text) { arama = text; }
    void setYasGrubu(const QString &code);

    // The capacity typed in the form: empty gives 15; anything that is not a whole number
    // above 0 gives none (the form refuses it).
    static std::optional<qint64> kapasiteOku(const QString &text);
    // "#RRGGBB" (any hexadecimal after "#") as an opaque colour of its low 24 bits.
    static std::optional<QRgb> renkParse(const std::optional<QString> &renk);

protected:
    void onInit() override;
};
