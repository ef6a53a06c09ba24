#pragma once
// The staff module's page controller: the selected tab, the staff and leave rows the HR tabs
// read, the HR controllers reloaded together, the reaction to a change of nursery (every HR
// list emptied, answers for the former nursery dropped, everything loaded again for the new
// one), and the views that combine several HR controllers.
#include "app/records/kres/ogretmen_talebi.h"
#include "app/records/kres/personel_kayitlari.h"
#include "app/records/kres/personel_bildirim_kayitlari.h"
#include "app/records/kres/personel_egitim_kayitlari.h"
#include "app/records/kres/personel_maas_kayitlari.h"
#include "app/records/kres/personel_cikarma_kayitlari.h"
#include "app/records/kres/personel_onboarding_kayitlari.h"
#include "app/records/kres/personel_sigorta_kayitlari.h"
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/ik_personel.h"
#include "platform/reactive/rx.h"

#include <QColor>
#include <QSet>
#include <QStringList>

#include <memory>
#include <variant>

class KresPersonelController;
class KresPersonelIzinController;
class KurumPersonelMesaiController;
class KurumPersonelMaasController;
class KurumPersonelSigortaController;
class KurumPersonelOnboardingController;
class KurumPersonelBildirimController;
class KurumPersonelAnalitikController;
class KurumPersonelNotController;
class KurumPersonelPerformansController;
class KurumPersonelCikarmaController;
class KurumPersonelEgitimController;

struct IkUyari {
    QString tip;
    QString mesaj;
    char32_t icon = 0;
    int aksiyon = 0;   // the staff module tab that deals with it
};

struct DepartmanOzeti {
    QString departman;
    int toplamPersonel = 0;
    double toplamMaas = 0;
};

class PersonelModuleController : public PageController {
public:
    // Selects a tab of the staff module page (the staff controller keeps the selection).
    int changeTab(int index);
    // Asks again whatever a tab of the module has opened: the staff and leave rows, the teacher
    // requests and the HR lists; nothing that none has shown.
    QCoro::Task<> refreshAll();
    QCoro::Task<> reload() override { return refreshAll(); }
    // The staff and leave rows asked again, those a tab has opened (a tab's refresh and retry).
    void personelYenile();
    // A tab, form or picker showing the staff rows opened: their cache-first load.
    void personelAc();

    // The reads the warnings are counted from, besides the staff rows.
    struct UyariOkumasi {
        std::variant<LoadState<QList<PersonelIzni>> *, LoadState<QList<PersonelBildirimi>> *, LoadState<QList<PersonelTalebi>> *,
                     LoadState<QList<OgretmenTalebi>> *, LoadState<QList<PersonelSigortasi>> *,
                     LoadState<QList<PersonelCikarmasi>> *, LoadState<QList<OnboardingSureci>> *,
                     LoadState<QList<MaasAyari>> *, LoadState<QList<PersonelSertifika>> *, LoadState<QList<PersonelSozlesme>> *>
            state;
        QString hata;
        std::function<void()> retry;
    };
    QList<UyariOkumasi> uyariOkumalari() const;
    // The dashboard opened: the staff and leave rows, the teacher requests and the lists the
    // warnings count, each cache-first.
    void uyarilariAc();
    // Every read of the warnings asked again.
    void uyarilariYenile();
    // A staff member's detail opened: the leave, salary, insurance, note, work-time and review
    // lists its figures come from.
    void detayAc();
    // A report drawn up: every list of the module read (cache-first) and waited for, so a report
    // asked from any tab holds the nursery's records rather than what that tab happened to read.
    QCoro::Task<> raporIcinYukle();

    // The staff module's staff rows and leave rows (its binding registers their controllers).
    static std::shared_ptr<KresPersonelController> personelCtrl();
    static std::shared_ptr<KresPersonelIzinController> izinCtrl();
    LoadState<QList<Personel>> &personel() const;
    LoadState<QList<PersonelIzni>> &izinler() const;

    // The HR controllers, when registered (the module registers them when it is registered).
    static std::shared_ptr<KurumPersonelMesaiController> mesaiCtrl();
    static std::shared_ptr<KurumPersonelMaasController> maasCtrl();
    static std::shared_ptr<KurumPersonelSigortaController> sigortaCtrl();
    static std::shared_ptr<KurumPersonelOnboardingController> onboardingCtrl();
    static std::shared_ptr<KurumPersonelBildirimController> bildirimCtrl();
    static std::shared_ptr<KurumPersonelAnalitikController> analitikCtrl();
    static std::shared_ptr<KurumPersonelNotController> notCtrl();
    static std::shared_ptr<KurumPersonelCikarmaController> cikarmaCtrl();
    static std::shared_ptr<KurumPersonelPerformansController> performansCtrl();
    static std::shared_ptr<KurumPersonelEgitimController> egitimCtrl();
    static QList<std::shared_ptr<KurumPersonelIkController>> ikKontrolleri();

    // The staff as the HR tabs' records; the active ones (IkPersonel::aktif) in list order.
    QList<IkPersonel> personeller() const;
    QList<IkPersonel> aktifPersoneller() const;
    QSet<qint64> aktifIdler() const;
    // The member with `id` in the staff rows; none when it is not there.
    std::optional<IkPersonel> personelKaydi(qint64 id) const;

    // An approved leave row of the person covers today (both days included).
    bool personelBugunIzinli(qint64 personelId, QDate bugun = QDate::currentDate()) const;
    // Neither on leave today nor at work already.
    bool mesaiBaslatabilir(qint64 personelId) const;

    QList<IkUyari> uyarilar() const;
    QList<DepartmanOzeti> departmanOzetleri() const;
    QStringList bugunIzinliAdlari(QDate bugun = QDate::currentDate()) const;
    // The staff controller's dashboard figures, unchanged.
    boost::json::object dashboardOzet() const;
    // The backend's detail of one staff member with its leave rows, salary setting, insurance,
    // notes and work time from the lists in memory. A failed detail call still gives those.
    QCoro::Task<PersonelDetayi> personelTamDetay(qint64 personelId);
    // The lists' part of the full detail, set on `detay` (the backend's detail, or empty).
    PersonelDetayi tamDetayBirlestir(qint64 personelId, PersonelDetayi detay) const;
    // The person's average over the performance records; none without any.
    std::optional<double> performansOrtalamasi(qint64 personelId) const;
    // At work now (false without the work-time controller).
    bool mesaide(qint64 personelId) const;

    int sonKurumId() const { return m_lastKurumId; }

protected:
    void onInit() override;

private:
    void kurumDegisti();
    int m_lastKurumId = 0;
};
