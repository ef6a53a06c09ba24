#pragma once
// The management's payment tracking: every fee row of the institution's families, their
// effective status ("gecikti" for an unpaid or partly paid row due before today), the totals,
// the month, status and search filters, the selection for bulk deletion, and every write of the
// payment screens (taking a payment, adding or editing a row, plans, deletes, reminders,
// transfer-receipt review, the reminder and online-payment settings). One instance serves the
// payments page and the Finans tab; their dialogs and sheets work on it too.
//
// `odenen` is the total paid on a row so far; taking a payment sends the amount taken alone, which the backend adds to it before it
// sets the row's status.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/core/pdf/kres_makbuz_service.h"
#include "app/records/kres/kres_odeme.h"
#include "app/records/ortak/cocuk_model.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <optional>

class AppColors;

class KresOdemeTakipController : public PageController {
public:
    using Satir = KresOdeme;
    using Secenek = QPair<QString, QString>;
    // One column of an exported row: title and text.
    using DisaSatir = QList<QPair<QString, QString>>;

    static inline const QString kTumu = QStringLiteral("Tümü");

    LoadState<QList<Satir>> odemeler;
    // The institution's children, for the child pickers and names.
    LoadState<QList<CocukModel>> cocuklar;
    Rx<QString> durumFiltre{kTumu};
    Rx<QString> arama;
    // "yyyy-MM"; empty is every month.
    Rx<QString> seciliAy;
    Rx<bool> secimModu{false};
    Rx<QSet<qint64>> seciliIdler;
    // The settings as the backend last sent them; an opening sheet loads them again.
    LoadState<KresHatirlatmaAyar> hatirlatmaAyar{[](const KresHatirlatmaAyar &) { return false; }};
    LoadState<KresOnlineOdemeAyar> onlineAyar{[](const KresOnlineOdemeAyar &) { return false; }};

    SaveAction odemeAlma;
    SaveAction kaydetme;
    SaveAction planlama;
    SaveAction silme;
    SaveAction topluSilme;
    // The bulk reminder; a single reminder is its row's own entry and goes while the bulk one runs.
    SaveAction hatirlatma;
    SaveActions<qint64> hatirlatmalar;
    SaveAction dekontIslemi;
    SaveAction ayarKaydetme;
    SaveAction onlineAyarKaydetme;

    // Status codes and labels; the filter's options and the label table.
    static const QList<Secenek> &durumSecenekleri();
    // The take-payment sheet's method codes and labels.
    static const QList<Secenek> &yontemler();
    static QString yontemAdi(const QString &code);

    static bool vadeGecmis(const Satir &s, QDate bugun = QDate::currentDate());
    static QString satirDurum(const Satir &s, QDate bugun = QDate::currentDate());
    static QString durumAdi(const QString &code);
    static QColor durumRengi(const AppColors &colors, const QString &code);
    static QString ayEtiketi(const QString &key);
    // The status that a total paid gives against the amount due.
    static QString durumFor(double odenen, double tutar);

    qint64 kresId() const;
    // Const, so a loop over it reads the shared rows instead of copying every payment.
    const QList<Satir> satirlar() const;
    double tahsilEdilenTutar() const;
    double bekleyenTutar() const;
    int odenenSayisi() const;
    int gecikenSayisi() const;
    int bekleyenSayisi() const;
    // The rows the month, status and search keep, newest due date first, by their places in
    // `tum` (what satirlar() gave): a large nursery's payments shown without copying each row.
    QList<qsizetype> filtrelenmisSiralar(const QList<Satir> &tum) const;
    QStringList mevcutAylar() const;
    QString cocukAdi(std::optional<qint64> id) const;
    QList<DisaSatir> disariAktarSatirlari() const;
    // Those rows as the generic list document, saved where the user picks.
    QCoro::Task<bool> disariAktar() const;
    std::optional<Satir> satirBul(qint64 id) const;
    // The issuer of a receipt: the signed-in nursery's name, else the row's, else "Kreş".
    QString kurumAdi(const Satir &row) const;
    // The cash-in receipt of `alinan` taken on `row` (as it was before the payment).
    TahsilatMakbuzu makbuzFor(const Satir &row, double alinan, const QString &yontem) const;

    void setAy(const QString &key) { seciliAy = key; }
    void setDurum(const QString &code) { durumFiltre = code; }
    void setArama(const QString &text) { arama = text; }
    void secimModunuToggle();
    void satirSecToggle(qint64 id);
    bool seciliMi(qint64 id) const { return seciliIdler().contains(id); }
    void tumunuSecToggle();
    void secimiIptal();
    // The selected rows that the filters show: what a bulk delete removes. Selected rows that a
    // filter hides stay selected but are not deleted unseen.
    QList<qint64> silinecekIdler() const;
    QCoro::Task<bool> seciliOdemeleriSil();

    QCoro::Task<> reload() override;
    QCoro::Task<> load(bool force = true);
    QCoro::Task<> cocuklariYukle();
    void cocuklariYenile() { spawn(cocuklariYukle()); }
    // The children are loaded when a form first needs them, not with the list: the home builds
    // the Finans tab at sign-in, and the children tab loads them then already.
    void cocuklariIste()
    {
        if (!cocuklar.hasValue()) cocuklariYenile();
    }

    // Takes `alinan` on the row: sends that amount and the method, never a status. Refused with
    // a message when the row is gone, lacks a child, period or due date, or its amount cannot be
    // read.
    QCoro::Task<bool> odemeKaydet(qint64 id, QString yontem, double alinan);

    struct YonetimArgs {
        std::optional<qint64> id;         // absent for a new row
        qint64 cocukId = 0;
        QString donem;
        QString tur;
        double tutar = 0;
        double odenen = 0;
        QDate vade;
        std::optional<QDate> odemeTarihi;
        QString aciklama;                  // sent as it stands when editing, so clearing it is saved
        std::optional<bool> bursUygula;
    };
    QCoro::Task<bool> odemeYonetimKaydet(YonetimArgs args);
    QCoro::Task<bool> odemeSil(qint64 id);
    struct PlanArgs {
        QString planAdi;
        double tutar = 0;
        QString periyot;
        QDate baslangic;
        int sure = 0;
        bool bursUygula = true;
        qint64 cocukId = 0;   // 0: every active child
    };
    QCoro::Task<bool> planOlustur(PlanArgs args);
    QCoro::Task<> hatirlat(qint64 id);
    QCoro::Task<> topluHatirlat();
    QCoro::Task<bool> dekontOnayla(qint64 id);
    QCoro::Task<bool> dekontReddet(qint64 id, std::optional<QString> not_);

    // Back to loading, then the settings from the backend (each opening of a sheet).
    QCoro::Task<> ayarYukle();
    QCoro::Task<bool> ayarKaydet(KresHatirlatmaAyar ayar);
    QCoro::Task<> onlineAyarYukle();
    // `kimlikler`: the credentials typed for the provider (blank ones are not sent).
    struct OnlineAyarArgs {
        QString saglayici;
        bool aktif = false;
        bool testModu = true;
        double komisyonOran = 0;
        QList<QPair<QString, QString>> kimlikler;
    };
    QCoro::Task<bool> onlineAyarKaydet(OnlineAyarArgs args);

    static QString gun(QDate d);

protected:
    void onInit() override;

private:
    // A settings sheet's record: loaded afresh, saved one run at a time; what the backend kept
    // replaces what the sheet shows.
    template<class T>
    QCoro::Task<> ayarOku(LoadState<T> &ayar, std::function<QCoro::Task<ApiResponse>()> getir, QString yuklenemedi);
    template<class T>
    QCoro::Task<bool> ayarYaz(LoadState<T> &ayar, SaveAction &kaydetme,
                              std::function<QCoro::Task<ApiResponse>(boost::json::object)> gonder, boost::json::object body,
                              QString basari);
};
