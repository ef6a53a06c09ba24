#pragma once
// Work time and shifts of the nursery's staff: the work-time records, the shifts, today's
// summary per person and this month's hours per person; starting and ending a person's work
// time and defining and deleting shifts.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/personel_mesai_kayitlari.h"

class KurumPersonelMesaiController : public KurumPersonelIkController {
public:
    LoadState<QList<MesaiKaydi>> mesaiKayitlari;
    LoadState<QList<Vardiya>> vardiyalar;
    // Today's summary per person.
    LoadState<QList<MesaiOzeti>> bugunMesai;
    // This month's hours per person.
    LoadState<QList<AylikMesai>> aylikSaatler;
    // Start or end of a work time, deleting a shift.
    SaveAction islem;
    SaveAction vardiyaKaydetme;

    // The shifts and today's and this month's figures the work-time tab shows; the records as well
    // once the reports opened them.
    QCoro::Task<> load(bool force = false) override;
    void sifirla() override;
    // The reports count the work-time records, which no other view shows.
    void kayitlariAc();
    QCoro::Task<> kayitlariYukle(bool force);

    // At work now: today's summary says "mesaide" 1 (a number or the text "1").
    bool mesaide(qint64 personelId) const;
    int bugunDakika(qint64 personelId) const;
    double aylikSaat(qint64 personelId) const;
    QList<Vardiya> personelVardiyalari(qint64 personelId) const;

    QCoro::Task<bool> mesaiBaslat(qint64 personelId);
    QCoro::Task<bool> mesaiBitir(qint64 personelId);
    // A shift of `personelId` on day key `gun` from `baslangic` to `bitis` (as typed), of kind `tip`.
    struct YeniVardiya {
        qint64 personelId = 0;
        QString gun, baslangic, bitis, tip;
    };
    QCoro::Task<bool> vardiyaEkle(YeniVardiya v);
    QCoro::Task<bool> vardiyaSil(qint64 id);

    // The day keys in week order with their names.
    static const QList<QPair<QString, QString>> &gunler();
    // ("sabah", "Sabah Vardiyası"), ("aksam", …), ("gece", …), ("tam_gun", "Tam Gün").
    static const QList<QPair<QString, QString>> &tipler();
    // Whether a shift of this kind may end on the next day (night and evening shifts).
    static bool ertesiGuneTasar(const QString &tip);
    // The shift's length in minutes, across midnight where the kind allows it (a night shift
    // 22:00-06:00 is 480); absent when it does not end after it starts.
    static std::optional<int> sure(QTime bas, QTime bit, const QString &tip);

private:
    bool m_kayitlarAcik = false;
};

// The name of a day key; any other key prettified, "—" for none.
QString gunTr(const QString &gun);
