#pragma once
// The staff module's reports: what the staff and HR controllers hold in memory, turned into
// PDF reports (rapor_pdf.h) and two CSV files (csv_dosya.h). Nothing is asked of the backend;
// every report reads the registered controllers when it is made. A report that needs an HR
// controller which is not registered says so and makes nothing.
#include "app/core/pdf/rapor_pdf.h"
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/ik_tablosu.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>

#include <optional>

class KresPersonelExportService {
public:
    KresPersonelExportService() = delete;

    enum class Rapor {
        personelListe,
        izin,
        maas,
        sigorta,
        performans,
        mesai,
        cikarma,
        egitim,
        onboarding,
        bildirimTalep,
        departman,
        pozisyon,
        kidem,
        dogumGunu,
        yilDonumu,
        genelOzet,
    };

    // The report as the controllers hold it now; none, after a warning, when a controller it
    // needs is not registered.
    static std::optional<RaporBelgesi> rapor(Rapor r, const QDateTime &now = QDateTime::currentDateTime());
    // The report as a PDF offered to save; true when it was written.
    static QCoro::Task<bool> pdf(Rapor r);
    // The same columns and rows as a CSV file ("personel_listesi", "izin_raporu").
    static QCoro::Task<bool> exportPersonelListeCsv();
    static QCoro::Task<bool> exportIzinCsv();

    static QCoro::Task<bool> exportPersonelListePdf() { return pdf(Rapor::personelListe); }
    static QCoro::Task<bool> exportIzinPdf() { return pdf(Rapor::izin); }
    static QCoro::Task<bool> exportMaasPdf() { return pdf(Rapor::maas); }
    static QCoro::Task<bool> exportSigortaPdf() { return pdf(Rapor::sigorta); }
    static QCoro::Task<bool> exportPerformansPdf() { return pdf(Rapor::performans); }
    static QCoro::Task<bool> exportMesaiPdf() { return pdf(Rapor::mesai); }
    static QCoro::Task<bool> exportCikarmaPdf() { return pdf(Rapor::cikarma); }
    static QCoro::Task<bool> exportEgitimPdf() { return pdf(Rapor::egitim); }
    static QCoro::Task<bool> exportOnboardingPdf() { return pdf(Rapor::onboarding); }
    static QCoro::Task<bool> exportBildirimTalepPdf() { return pdf(Rapor::bildirimTalep); }
    static QCoro::Task<bool> exportDepartmanPdf() { return pdf(Rapor::departman); }
    static QCoro::Task<bool> exportPozisyonPdf() { return pdf(Rapor::pozisyon); }
    static QCoro::Task<bool> exportKidemPdf() { return pdf(Rapor::kidem); }
    static QCoro::Task<bool> exportDogumGunuPdf() { return pdf(Rapor::dogumGunu); }
    static QCoro::Task<bool> exportYilDonumuPdf() { return pdf(Rapor::yilDonumu); }
    static QCoro::Task<bool> exportGenelOzetPdf() { return pdf(Rapor::genelOzet); }

    // Any list of records: the first record's keys are the columns. No rows: the warning
    // "<title> için veri yok" and no document.
    static RaporBelgesi genel(const IkTablosu &rows, const QString &title, const QDateTime &now);
    static QCoro::Task<bool> exportGenericPdf(IkTablosu rows, QString title);
    // The clipboard's CSV of a list: the first row's keys as the header, a value quoted only
    // when it holds a comma, a double quote or a line feed; keys and values that a spreadsheet
    // would run as a formula are neutralised.
    static QString csvMetni(const IkTablosu &rows);
    // The rows as one JSON array indented by two spaces, each as the backend sent it.
    static QString jsonMetni(const IkTablosu &rows);

    // "₺12.500,00"; "—" without a value; a text that does not read as a number is 0.
    static QString _money(const boost::json::value *v);
    // The staff member's name, "#<id>" when no row has it, "—" without an id.
    static QString _adById(std::optional<qint64> id);
    static QString _metrikLabel(const QString &key);
};
