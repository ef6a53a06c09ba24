#pragma once
// Scholarships and discounts: a percentage off a child's fees between two dates, with a reason,
// a note and a status; listed by status (on the backend) and searched on the device.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/core/theme/app_colors.h"
#include "app/records/kres/finans_kayitlari.h"
#include "app/records/ortak/cocuk_model.h"
#include "platform/reactive/rx.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QDate>
#include <QString>

#include <optional>

class KresBursController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("Tümü");
    using Secenek = QPair<QString, QString>;

    // The records of the status filter; back to a first load when it changes.
    LoadState<QList<KresBurs>> burslar;
    // The children offered by the sheet's picker (a failure shows with its retry).
    LoadState<QList<CocukModel>> cocuklar;
    Rx<QString> durumFiltre{kTumu};
    Rx<QString> arama;
    SaveAction kaydetme;
    SaveActions<qint64> durumIslemleri;
    SaveActions<qint64> silmeler;

    static const QList<Secenek> &durumlar();
    static QString durumAdi(const QString &code);
    static QColor durumRengi(const AppColors &colors, const QString &code);
    static qint64 kresId();

    // What the define/edit sheet gives.
    struct Form {
        std::optional<qint64> id;   // set when editing
        qint64 cocukId = 0;
        double oranYuzde = 0;
        QString neden;
        QString notMetni;
        QDate baslangic;
        QDate bitis;
        QString durum;
    };

    QList<KresBurs> satirlar() const;
    QList<KresBurs> burslarFiltrelenmis() const;
    qint64 aktifSayisi() const;
    double aktifOrtalamaYuzde() const;

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }
    QCoro::Task<> cocuklariYukle(bool force = false);
    void cocuklariYenile() { spawn(cocuklariYukle(true)); }
    void setDurum(const QString &code);
    void setArama(const QString &text) { arama = text; }
    // Adds the scholarship, or changes the one of `form.id`.
    QCoro::Task<bool> kaydet(Form form);
    QCoro::Task<bool> durumGuncelle(qint64 id, QString code);
    QCoro::Task<bool> sil(qint64 id);

protected:
    void onInit() override;

private:
    LoadScope<std::pair<qint64, QString>> m_kapsam;
};
