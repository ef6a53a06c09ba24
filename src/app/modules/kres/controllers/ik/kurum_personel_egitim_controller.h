#pragma once
// The staff's training catalogue, training assignments, certificates and employment
// contracts; adding and deleting trainings, assigning and completing them, deleting
// certificates, adding and terminating contracts; and the due lists the warnings show.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/personel_egitim_kayitlari.h"

#include <QDateTime>
#include <QSet>

class KurumPersonelEgitimController : public KurumPersonelIkController {
public:
    LoadState<QList<PersonelEgitim>> egitimler;
    LoadState<QList<EgitimAtamasi>> atamalar;
    LoadState<QList<PersonelSertifika>> sertifikalar;
    LoadState<QList<PersonelSozlesme>> sozlesmeler;
    SaveAction islem;

    // The lists opened: every one after ac(), else those a sub-tab showed (listeAc) and the
    // warnings' ones.
    QCoro::Task<> load(bool force = false) override;
    // The certificates and contracts whose dates the warnings count.
    QCoro::Task<> uyariYukle(bool force) override;
    QCoro::Task<> reload() override { return load(true); }
    bool acik() const override { return KurumPersonelIkController::acik() || !m_acilan.isEmpty(); }
    // A sub-tab (or a dialog) showing one list opened: its cache-first load.
    void listeAc(LoadStateBase &liste);
    void sifirla() override;

    // Certificates whose validity ends within 30 days, or has already ended.
    QList<PersonelSertifika> suresiDolanSertifikalar(const QDateTime &simdi = QDateTime::currentDateTime()) const;
    // Running contracts ("aktif") that end within 60 days, or whose end has already passed.
    QList<PersonelSozlesme> suresiYaklasanSozlesmeler(const QDateTime &simdi = QDateTime::currentDateTime()) const;

    // A catalogue entry: its name and category as typed, its length in hours, mandatory or not.
    struct YeniEgitim {
        QString ad, kategori;
        double sureSaat = 0;
        bool zorunlu = false;
    };
    QCoro::Task<bool> egitimEkle(YeniEgitim e);
    QCoro::Task<bool> egitimSil(qint64 id);
    QCoro::Task<bool> ata(qint64 personelId, qint64 egitimId);
    QCoro::Task<bool> atamaTamamla(qint64 id);
    QCoro::Task<bool> sertifikaSil(qint64 id);
    // A contract of `personelId`: its kind code and its dates as typed (no end date when empty).
    struct YeniSozlesme {
        qint64 personelId = 0;
        QString sozlesmeTipi, baslangicTarihi, bitisTarihi;
    };
    QCoro::Task<bool> sozlesmeEkle(YeniSozlesme s);
    QCoro::Task<bool> sozlesmeFeshet(qint64 id);

    // Whether `tarih` parses and is not later than `gun` days from `simdi` (a date alone counts
    // for the whole of its day).
    static bool vadesiGelir(const QString &tarih, int gun, const QDateTime &simdi);

private:
    // One list's load.
    QCoro::Task<> yukle(const LoadStateBase &liste, bool force);
    QSet<const LoadStateBase *> m_acilan;
};
