#pragma once
// The signed-in nursery's staff for the whole staff module: the staff rows (cache first, then
// only the rows changed since the cached stamp), the departments and positions, the list
// filters, the figures of the dashboard and the record actions. Registered once for the
// module; leaving the page keeps its rows.
//
// The staff are records that keep their rows as sent (the exports read members this page never
// names, a write patches the row it changed). A row is found by its id as a whole number,
// however the id arrived.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/modules/kres/controllers/personel_satir.h"
#include "app/records/kres/personel_kayitlari.h"
#include "platform/reactive/rx.h"

#include <QColor>
#include <QDate>
#include <QPair>
#include <QSet>
#include <QStringList>

#include <optional>

// The staff form's fields as typed and trimmed; an empty text of the optional ones is sent as
// null. `id` 0 for a new member.
struct PersonelFormu {
    qint64 id = 0;
    QString adSoyad, tcKimlik, telefon, eposta, pozisyon, departman;
    QString iseGirisTarihi, dogumTarihi, kanGrubu, adres, acilKisiAdi, acilKisiTelefon, notlar;
    std::optional<double> maas;   // none when left empty: sent as 0
};

// The dashboard's figures over the staff rows.
struct PersonelOzeti {
    int toplam = 0, aktif = 0, pasif = 0, departmanSayisi = 0, pozisyonsuz = 0, departmansiz = 0;
    int bugunDogumGunu = 0, buAyYilDonumu = 0;
    double toplamMaas = 0;
};

class KresPersonelController : public PageController {
public:
    using Row = PersonelSatir::Row;
    using Rows = PersonelSatir::Rows;
    static inline const QString kDataset = QStringLiteral("personel");

    // The staff: the backend's order, rows new in an incremental answer appended.
    LoadState<QList<Personel>> personeller;
    // The departments; an answer without rows gives the eight built-in codes, a read that has
    // not answered gives none.
    LoadState<QList<PersonelDepartmani>> departmanlar;
    LoadState<QList<PersonelPozisyonu>> pozisyonlar;
    // Active staff, the base of the department shares.
    Rx<int> aktifAdet{0};

    // Filters of the staff list: the search text as typed, a department code, a position,
    // and "aktif", "pasif" or "izinde".
    Rx<QString> aramaMetni;
    Rx<std::optional<QString>> departmanFiltresi;
    Rx<std::optional<QString>> pozisyonFiltresi;
    Rx<std::optional<QString>> durumFiltresi;

    // The staff module's selected tab (0 to 15); leaving the page keeps it.
    Rx<int> aktifSekme{0};

    // Adding or changing a staff record.
    SaveAction kaydetme;
    // Switching, deleting, or changing the photo of one staff member.
    SaveActions<qint64> kayitIslemi;
    // Adding or deleting a department, adding a position.
    SaveAction tanimYazma;
    // Deleting one position.
    SaveActions<qint64> pozisyonSilme;

    // A staff member's detail, for the detail sheet.
    LoadState<PersonelDetayi> detayKaydi{[](const PersonelDetayi &) { return false; }};

    // The signed-in management user's institution; 0 when there is none.
    static int kurumId();

    // Cache first; asks the backend when the copy is older than 60 s, or when forced.
    QCoro::Task<> load(bool force = false);
    // A refresh asks the backend for the staff, and for the departments and positions once a
    // tab showing them opened.
    QCoro::Task<> reload() override;
    // A tab showing the staff rows opened: their cache-first load. Nothing is read before.
    void ac();
    // A tab or form showing the departments (or positions) opened: their load, once, and the
    // staff rows'.
    void departmanlariAc();
    void pozisyonlariAc();
    bool acik() const { return m_acik; }
    QCoro::Task<> departmanlariYukle();
    QCoro::Task<> pozisyonlariYukle();

    // The form without id / with id. True when the backend took it.
    QCoro::Task<bool> ekle(PersonelFormu form);
    QCoro::Task<bool> guncelle(PersonelFormu form);
    QCoro::Task<bool> pozisyonEkle(QString departman, QString pozisyon);
    QCoro::Task<bool> departmanEkle(QString ad);
    QCoro::Task<bool> departmanSil(QString kod);

    QCoro::Task<> detayYukle(qint64 id);
    QCoro::Task<> aktifPasifDegistir(qint64 id);
    QCoro::Task<bool> sil(qint64 id);
    QCoro::Task<bool> fotoYukle(qint64 id, QString path);
    QCoro::Task<bool> pozisyonSil(qint64 id);

    // The staff records (tracked).
    QList<Personel> kayitlar() const;
    QList<PersonelDepartmani> departmanListesi() const;
    QList<PersonelPozisyonu> pozisyonListesi() const;
    QStringList tumDepartmanlar() const;
    QStringList departmanPozisyonlari(const QString &departman) const;
    // Untracked.
    std::optional<Personel> personelBul(qint64 id) const;
    static bool _isAktif(const Row &row);
    QString depText(const QString &code) const;
    static QColor depRenk(const QString &code);
    // Built in: no row for the code, or its row says varsayilan.
    bool varsayilanMi(const QString &code) const;

    double toplamMaas() const;
    QList<Personel> buAyYilDonumuOlanlar(QDate bugun = QDate::currentDate()) const;
    QList<Personel> bugunDogumGunuOlanlar(QDate bugun = QDate::currentDate()) const;
    int departmansizSayisi() const;
    int pozisyonsuzSayisi() const;
    // Active staff per department code, in order of first appearance ("diger" for none).
    QList<QPair<QString, int>> departmanBazliSayilar() const;
    // Active staff per position name, over every department.
    QList<QPair<QString, int>> pozisyonBazliSayilar() const;
    // Active staff of one department holding the position.
    int departmanPozisyonSayisi(const QString &departman, const QString &pozisyon) const;
    PersonelOzeti ozet() const;
    // The same figures under their report keys, for the exports.
    boost::json::object dashboardOzet() const;

    QList<Personel> sonEklenenler() const;
    QSet<qint64> bugunIzindekiler(QDate bugun = QDate::currentDate()) const;
    bool izindeMi(qint64 personelId) const;
    QList<Personel> filtrelenmis() const;
    // Whole calendar years since the hire date (the anniversary itself counts); 0 without one.
    static int kidemYili(const Row &personel, QDate bugun = QDate::currentDate());
    static int yillikIzinHakki(const Row &personel, QDate bugun = QDate::currentDate());
    static double maasOf(const boost::json::value *v);

protected:
    void onInit() override;

private:
    // The rows as sent, untracked, and the records read from new rows.
    Rows held() const;
    void setRows(const Rows &rows);
    // Sends the salary setting (and, for a new member, this month's payslip); the failure's
    // message, or none.
    QCoro::Task<std::optional<QString>> _syncMaasAyar(qint64 id, double brut, bool bordro);
    int m_sonKurum = 0;
    bool m_acik = false;
    bool m_depAcik = false;
    bool m_pozAcik = false;
};
