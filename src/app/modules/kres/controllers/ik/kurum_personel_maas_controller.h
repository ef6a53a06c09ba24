#pragma once
// The nursery's payroll: one salary setting per staff member and the payslips of the chosen
// month, which the backend computes; computing a payslip, marking one paid and saving a
// salary setting.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/personel_maas_kayitlari.h"
#include "platform/reactive/rx.h"

class KurumPersonelMaasController : public KurumPersonelIkController {
public:
    LoadState<QList<MaasAyari>> maasAyarlari;
    // The payslips of the chosen period; back to a first load when the period changes.
    LoadState<QList<Bordro>> bordrolar;
    Rx<int> yil{QDate::currentDate().year()};
    Rx<int> ay{QDate::currentDate().month()};
    // Compute, mark paid and save a setting never overlap.
    SaveAction islem;

    QCoro::Task<> load(bool force = false) override;
    // The salary settings the warnings count.
    QCoro::Task<> uyariYukle(bool force) override;
    void sifirla() override;
    QCoro::Task<> bordroYukle(bool force);
    void donemSec(int yil, int ay);

    QCoro::Task<bool> bordroOlustur(qint64 personelId);
    QCoro::Task<bool> bordroOdendi(qint64 bordroId);
    // Saves the setting, then computes the chosen period's payslip of that person; a failure of
    // that second step is shown, the setting stays saved.
    // The setting's amounts as entered (an empty field is 0).
    struct Ayar {
        qint64 personelId = 0;
        double brutMaas = 0, netMaas = 0, ekOdeme = 0, yemekYardimi = 0, yolYardimi = 0;
    };
    QCoro::Task<bool> ayarKaydet(Ayar ayar);

    // The member's first setting; none before the list answered.
    std::optional<MaasAyari> ayarGetir(qint64 personelId) const;
    std::optional<Bordro> bordroGetir(qint64 personelId) const;
    double toplamBrut() const;
    double toplamNet() const;
    double toplamMaliyet() const;
    int bordroSayisi() const;

    // The cache name of a period's payslips: personel_bordro_2025_03 for March 2025.
    static QString bordroAdi(int yil, int ay);

private:
    double toplam(std::optional<double> Bordro::*tutar) const;
};
