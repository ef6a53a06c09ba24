/*
 * Ties the staff module's separate controllers together: it finds them through Di at each use and
 * owns none of their lists. A change of nursery resets them, clears the former nursery's caches
 * and reloads the ones that are open. The views open what they need through uyarilariAc(),
 * detayAc() or raporIcinYukle(), and the summaries, warnings and person details are then computed
 * from whatever the lists hold at the time of the call. Most lookups accept a controller that is
 * not registered and treat it like a list without an answer.
 */
#include "app/modules/kres/controllers/ik/personel_module_controller.h"

#include "app/records/json_parse.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/modules/kres/controllers/ik/kurum_personel_analitik_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_bildirim_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_cikarma_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_egitim_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_maas_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_mesai_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_onboarding_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_performans_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_sigorta_controller.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_ogretmen_talep_controller.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"
#include "app/modules/kres/services/personel_cache_service.h"
#include "app/services/api_services/kres_personel_api_service.h"
#include "app/services/cache_service.h"
#include "platform/reactive/di.h"

#include <vector>

void PersonelModuleController::onInit()
{
    // Remembered before listening, so that a notice about the same nursery is recognised as no
    // change.
    m_lastKurumId = Ik::kurumId();
    if (auto auth = Di::findShared<KresAuthController>())
        own(auth->user.listen([this](const auto &) { kurumDegisti(); }));
}

void PersonelModuleController::kurumDegisti()
{
    const int yeni = Ik::kurumId();
    // The listener runs on changes of the user, which need not change the nursery; then the lists
    // and caches stay.
    if (yeni == m_lastKurumId) return;
    // Nothing of the former nursery stays on screen or lands late, nor in the caches.
    for (const auto &c : ikKontrolleri()) c->sifirla();
    // An id of 0 or below means there was no former nursery and so no cache to clear.
    if (m_lastKurumId > 0) {
        PersonelCacheService::clearKurum(m_lastKurumId);
        // The key made with an empty name serves as the prefix of the former nursery's entries.
        CacheService::removePrefix(KurumPersonelIkController::cacheKey(m_lastKurumId, QString()));
    }
    // Updated after the clearing, which needs the former id, and before the reload, so a repeated
    // notice does not start a second one.
    m_lastKurumId = yeni;
    // Without a nursery the lists stay empty and nothing is requested.
    if (yeni > 0) spawn(refreshAll());
}

// Passes the index back unchanged, also when there is no staff controller to store it in.
int PersonelModuleController::changeTab(int index)
{
    if (const auto p = personelCtrl()) p->aktifSekme = index;
    return index;
}

std::shared_ptr<KresPersonelController> PersonelModuleController::personelCtrl() { return Di::findShared<KresPersonelController>(); }
std::shared_ptr<KresPersonelIzinController> PersonelModuleController::izinCtrl() { return Di::findShared<KresPersonelIzinController>(); }

// This and izinler() dereference the controller without a check, so it must be registered before
// they are called. The reference is into that controller and lasts no longer than it.
LoadState<QList<Personel>> &PersonelModuleController::personel() const { return personelCtrl()->personeller; }
LoadState<QList<PersonelIzni>> &PersonelModuleController::izinler() const { return izinCtrl()->izinler; }

void PersonelModuleController::personelYenile()
{
    // Just the controllers already opened are asked again; a refresh does not open a list that no
    // view has needed.
    if (auto p = personelCtrl(); p && p->acik()) p->retry();
    if (auto z = izinCtrl(); z && z->acik()) z->retry();
}

void PersonelModuleController::personelAc()
{
    if (auto p = personelCtrl()) p->ac();
}

QCoro::Task<> PersonelModuleController::refreshAll()
{
    // Keeps this object alive until the last load is through, even if its view goes away
    // meanwhile.
    auto self = keepAlive();
    // A QCoro task starts running when it is called, so collecting the tasks first lets the loads
    // run side by side instead of one after another.
    std::vector<QCoro::Task<>> loads;
    if (auto p = personelCtrl(); p && p->acik()) loads.push_back(p->reload());
    if (auto z = izinCtrl(); z && z->acik()) loads.push_back(z->load(true));
    if (auto t = Di::findShared<KresOgretmenTalepController>(); t && t->acik()) loads.push_back(t->load());
    for (const auto &c : ikKontrolleri())
        if (c->acik()) loads.push_back(c->reload());
    // The tasks are already running; this loop waits until the last of them is done. They are
    // moved because a task cannot be copied.
    for (auto &t : loads) co_await std::move(t);
}

QList<PersonelModuleController::UyariOkumasi> PersonelModuleController::uyariOkumalari() const
{
    QList<UyariOkumasi> out;
    // The entry points at the controller's own state, not at a copy, so a view sees it change. The
    // retry function holds the shared pointer, which keeps that state alive as long as the entry
    // exists.
    const auto ekle = [&out](auto ctrl, auto &state, const char *hata) {
        out.append({&state, QString::fromUtf8(hata), [ctrl] { ctrl->retry(); }});
    };
    if (const auto z = izinCtrl()) ekle(z, z->izinler, "İzinler yüklenemedi");
    if (const auto t = Di::findShared<KresOgretmenTalepController>()) ekle(t, t->talepler, "Öğretmen talepleri yüklenemedi");
    if (const auto s = sigortaCtrl()) ekle(s, s->kayitlar, "Sigorta kayıtları yüklenemedi");
    if (const auto m = maasCtrl()) ekle(m, m->maasAyarlari, "Maaş ayarları yüklenemedi");
    if (const auto c = cikarmaCtrl()) ekle(c, c->cikarmalar, "Çıkarma kayıtları yüklenemedi");
    if (const auto o = onboardingCtrl()) ekle(o, o->surecler, "Onboarding süreçleri yüklenemedi");
    // Two lists of one controller give two entries with their own error texts, but both retry
    // through the same controller.
    if (const auto e = egitimCtrl()) {
        ekle(e, e->sertifikalar, "Sertifikalar yüklenemedi");
        ekle(e, e->sozlesmeler, "Sözleşmeler yüklenemedi");
    }
    if (const auto b = bildirimCtrl()) {
        ekle(b, b->bildirimler, "İK bildirimleri yüklenemedi");
        ekle(b, b->talepler, "Personel talepleri yüklenemedi");
    }
    return out;
}

void PersonelModuleController::uyarilariAc()
{
    if (auto p = personelCtrl()) p->ac();
    if (auto z = izinCtrl()) z->ac();
    if (auto t = Di::findShared<KresOgretmenTalepController>()) t->ac();
    // The casts to the common base let controllers of different types stand in one list; a missing
    // one stays null and is skipped below.
    for (const auto &c : {std::static_pointer_cast<KurumPersonelIkController>(sigortaCtrl()),
                          std::static_pointer_cast<KurumPersonelIkController>(maasCtrl()),
                          std::static_pointer_cast<KurumPersonelIkController>(cikarmaCtrl()),
                          std::static_pointer_cast<KurumPersonelIkController>(onboardingCtrl()),
                          std::static_pointer_cast<KurumPersonelIkController>(egitimCtrl()),
                          std::static_pointer_cast<KurumPersonelIkController>(bildirimCtrl())})
        if (c) c->uyarilariAc();
}

// Waits until the lists the reports count have loaded, whether or not a view had opened them. The
// loads are not forced.
QCoro::Task<> PersonelModuleController::raporIcinYukle()
{
    auto self = keepAlive();
    std::vector<QCoro::Task<>> loads;
    if (auto p = personelCtrl()) loads.push_back(p->load());
    if (auto z = izinCtrl()) loads.push_back(z->load());
    for (const auto &c : ikKontrolleri()) loads.push_back(c->load());
    // Asked for separately, because the work-time controller's load() includes the records only
    // after kayitlariAc().
    if (auto m = mesaiCtrl()) loads.push_back(m->kayitlariYukle(false));
    for (auto &t : loads) co_await std::move(t);
}

// Opens the lists behind a person's detail page: tamDetayBirlestir() reads leaves, salaries,
// insurance, notes and work time, and performansOrtalamasi() reads the reviews. The staff
// controller is not opened here.
void PersonelModuleController::detayAc()
{
    if (auto z = izinCtrl()) z->ac();
    for (const auto &c : {std::static_pointer_cast<KurumPersonelIkController>(maasCtrl()),
                          std::static_pointer_cast<KurumPersonelIkController>(sigortaCtrl()),
                          std::static_pointer_cast<KurumPersonelIkController>(notCtrl()),
                          std::static_pointer_cast<KurumPersonelIkController>(mesaiCtrl()),
                          std::static_pointer_cast<KurumPersonelIkController>(performansCtrl())})
        if (c) c->uyarilariAc();
}

void PersonelModuleController::uyarilariYenile()
{
    // These three are retried without asking whether they are open, unlike the ones in the loop
    // below.
    if (auto p = personelCtrl()) p->retry();
    if (auto z = izinCtrl()) z->retry();
    if (auto t = Di::findShared<KresOgretmenTalepController>()) t->retry();
    for (const auto &c : ikKontrolleri())
        if (c->acik()) c->retry();
}

template<class T>
static std::shared_ptr<T> bul()
{
    return Di::findShared<T>();
}

std::shared_ptr<KurumPersonelMesaiController> PersonelModuleController::mesaiCtrl() { return bul<KurumPersonelMesaiController>(); }
std::shared_ptr<KurumPersonelMaasController> PersonelModuleController::maasCtrl() { return bul<KurumPersonelMaasController>(); }
std::shared_ptr<KurumPersonelSigortaController> PersonelModuleController::sigortaCtrl() { return bul<KurumPersonelSigortaController>(); }
std::shared_ptr<KurumPersonelOnboardingController> PersonelModuleController::onboardingCtrl() { return bul<KurumPersonelOnboardingController>(); }
std::shared_ptr<KurumPersonelBildirimController> PersonelModuleController::bildirimCtrl() { return bul<KurumPersonelBildirimController>(); }
std::shared_ptr<KurumPersonelAnalitikController> PersonelModuleController::analitikCtrl() { return bul<KurumPersonelAnalitikController>(); }
std::shared_ptr<KurumPersonelNotController> PersonelModuleController::notCtrl() { return bul<KurumPersonelNotController>(); }
std::shared_ptr<KurumPersonelCikarmaController> PersonelModuleController::cikarmaCtrl() { return bul<KurumPersonelCikarmaController>(); }
std::shared_ptr<KurumPersonelPerformansController> PersonelModuleController::performansCtrl() { return bul<KurumPersonelPerformansController>(); }
std::shared_ptr<KurumPersonelEgitimController> PersonelModuleController::egitimCtrl() { return bul<KurumPersonelEgitimController>(); }

// Collects the registered controllers anew at each call. Missing ones are left out, so callers can
// use the entries without a null check. A new controller of this kind has to be added here, or a
// change of nursery would not reset it.
QList<std::shared_ptr<KurumPersonelIkController>> PersonelModuleController::ikKontrolleri()
{
    QList<std::shared_ptr<KurumPersonelIkController>> out;
    const auto ekle = [&out](std::shared_ptr<KurumPersonelIkController> c) {
        if (c) out.append(std::move(c));
    };
    // The order the tabs are registered in.
    ekle(mesaiCtrl());
    ekle(maasCtrl());
    ekle(sigortaCtrl());
    ekle(cikarmaCtrl());
    ekle(performansCtrl());
    ekle(egitimCtrl());
    ekle(onboardingCtrl());
    ekle(bildirimCtrl());
    ekle(analitikCtrl());
    ekle(notCtrl());
    return out;
}

QList<IkPersonel> PersonelModuleController::personeller() const
{
    QList<IkPersonel> out;
    const auto p = personelCtrl();
    if (!p || !p->personeller.hasValue()) return out;
    out.reserve(p->personeller.value().size());
    // The rows are converted from their source JSON at each call, so the result is a snapshot that
    // does not follow later changes of the list.
    for (const Personel &r : p->personeller.value()) out.append(IkPersonel::fromJson(r.kaynak()));
    return out;
}

QList<IkPersonel> PersonelModuleController::aktifPersoneller() const
{
    QList<IkPersonel> out = personeller();
    out.removeIf([](const IkPersonel &p) { return !p.aktif(); });
    return out;
}

std::optional<IkPersonel> PersonelModuleController::personelKaydi(qint64 id) const
{
    // Each lookup converts the whole staff list again; for many ids, fetch personeller() once
    // instead.
    for (const IkPersonel &p : personeller())
        if (p.id() == id) return p;
    return std::nullopt;
}

// As a set, so a person who appears twice in the list is counted once in the warnings.
QSet<qint64> PersonelModuleController::aktifIdler() const
{
    QSet<qint64> out;
    for (const IkPersonel &p : aktifPersoneller()) out.insert(p.id());
    return out;
}

namespace {

// Both end days belong to the leave: one from 3 to 5 March covers the 3rd, 4th and 5th. It must be
// approved, and with either date absent it covers no day.
bool bugunuKapsar(const PersonelIzni &r, QDate bugun)
{
    if (r.durum != QStringLiteral("onaylandi")) return false;
    const auto bas = r.baslangicGunu();
    const auto bit = r.bitisGunu();
    return bas && bit && *bas <= bugun && bugun <= *bit;
}

} // namespace

bool PersonelModuleController::personelBugunIzinli(qint64 personelId, QDate bugun) const
{
    const auto z = izinCtrl();
    if (!z || !z->izinler.hasValue()) return false;
    for (const PersonelIzni &r : z->izinler.value())
        if (r.personelId == personelId && bugunuKapsar(r, bugun)) return true;
    return false;
}

// Says no just for a known reason, a leave today or work time already running. While those lists
// have not answered, neither reason is known and the result is true.
bool PersonelModuleController::mesaiBaslatabilir(qint64 personelId) const
{
    if (personelBugunIzinli(personelId)) return false;
    const auto mesai = mesaiCtrl();
    return !(mesai && mesai->mesaide(personelId));
}

QStringList PersonelModuleController::bugunIzinliAdlari(QDate bugun) const
{
    QStringList out;
    const auto z = izinCtrl();
    if (!z || !z->izinler.hasValue()) return out;
    for (const PersonelIzni &r : z->izinler.value()) {
        if (!bugunuKapsar(r, bugun)) continue;
        QString ad = r.personelAdi.trimmed();
        if (ad.isEmpty()) {
            const qint64 id = r.personelId;
            // With neither a name nor an id there is nobody to show, so the leave is skipped.
            if (id < 1) continue;
            const auto p = personelKaydi(id);
            ad = p ? p->adSoyad() : QString();
            // The person is known to be away but has no name to show, so a dash stands for them.
            if (ad.isEmpty()) ad = QStringLiteral("—");
        }
        // A person with two leaves that cover today is listed once; the comparison is by the shown
        // name.
        if (!out.contains(ad)) out.append(ad);
    }
    return out;
}

QList<DepartmanOzeti> PersonelModuleController::departmanOzetleri() const
{
    QList<DepartmanOzeti> out;
    const auto maas = maasCtrl();
    for (const IkPersonel &p : aktifPersoneller()) {
        QString dep = p.departman().trimmed();
        // Blank departments are gathered in one group, so the headcounts add up to all active
        // staff.
        if (dep.isEmpty()) dep = QStringLiteral("diger");
        auto it = std::find_if(out.begin(), out.end(), [&dep](const DepartmanOzeti &d) { return d.departman == dep; });
        if (it == out.end()) {
            out.append(DepartmanOzeti{dep, 0, 0});
            // Appending may move the list's storage, so the iterator is taken afresh and points at
            // the new group.
            it = out.end() - 1;
        }
        ++it->toplamPersonel;
        // Net with net: a person's setting gives its net salary; without one nothing is added,
        // since the staff row's own salary is gross.
        const auto ayar = maas ? maas->ayarGetir(p.id()) : std::nullopt;
        // A person without a net salary still counts in the headcount: two people of whom one has
        // 30000 net give 2 and 30000.
        if (ayar && ayar->net) it->toplamMaas += *ayar->net;
    }
    // Largest department first; the stable sort keeps equal ones in the order they first appeared,
    // so 3, 5, 3 becomes 5, 3, 3 with both threes in their old order.
    std::stable_sort(out.begin(), out.end(),
                     [](const DepartmanOzeti &a, const DepartmanOzeti &b) { return a.toplamPersonel > b.toplamPersonel; });
    return out;
}

QList<IkUyari> PersonelModuleController::uyarilar() const
{
    QList<IkUyari> out;
    // A warning is counted from reads that hold an answer: while one of them loads, or after
    // it failed, its warning is left out rather than derived from nothing.
    const auto ekle = [&out](bool hazir, int n, const char *tip, const char *ifade, char32_t icon, int aksiyon) {
        // A count of 0 gives no entry. The entries keep the order of the calls below, so moving a
        // call moves its warning.
        if (hazir && n > 0)
            out.append(IkUyari{QString::fromUtf8(tip), QString::number(n) + QString::fromUtf8(ifade), icon, aksiyon});
    };
    const auto p = personelCtrl();
    const bool personelHazir = p && p->personeller.hasValue();
    // The leave controller's own count, so the warning and the leave tab agree on "waiting".
    if (const auto z = izinCtrl())
        ekle(z->izinler.hasValue(), z->bekleyenSayisi(), "izin", " bekleyen izin talebi var", Lucide::treePalm, 4);
    if (const auto t = Di::findShared<KresOgretmenTalepController>())
        ekle(t->talepler.hasValue(), t->bekleyenSayisi(), "ogretmen_talep", " bekleyen öğretmen talebi var", Lucide::inbox, 5);
    // Empty until the staff list has answered, which is why the counts based on it also ask for
    // personelHazir.
    const QSet<qint64> aktif = aktifIdler();
    // Needs both lists: without the staff nobody would be missing a record, and without the
    // insurance records everybody would.
    if (const auto s = sigortaCtrl())
        ekle(personelHazir && s->kayitlar.hasValue(), s->eksikSayisi(aktif), "sigorta",
             " personelin sigorta kaydı eksik", Lucide::shieldCheck, 8);
    if (const auto m = maasCtrl()) {
        int eksik = 0;
        // Any setting counts as present, even one without a net salary.
        for (qint64 id : aktif) eksik += m->ayarGetir(id) ? 0 : 1;
        ekle(personelHazir && m->maasAyarlari.hasValue(), eksik, "maas", " personelin maaş bilgisi eksik", Lucide::wallet, 7);
    }
    if (p) {
        ekle(personelHazir, p->pozisyonsuzSayisi(), "pozisyon", " personelin pozisyonu atanmamış", Lucide::userRound, 3);
        ekle(personelHazir, p->departmansizSayisi(), "departman", " personelin departmanı atanmamış", Lucide::building2, 2);
    }
    if (const auto c = cikarmaCtrl()) {
        const bool hazir = c->cikarmalar.hasValue();
        ekle(hazir, int(c->suresiDolanlar().size()), "cikarma", " personelin bekleme süresi doldu (kalıcı silinebilir)", Lucide::logOut, 9);
        ekle(hazir, int(c->suresiYaklasanlar().size()), "cikarma", " personelin bekleme süresi 30 gün içinde dolacak", Lucide::clock, 9);
    }
    if (const auto o = onboardingCtrl()) {
        const bool hazir = o->surecler.hasValue();
        ekle(hazir, int(o->aktifler().size()), "onboarding", " aktif onboarding süreci devam ediyor", Lucide::flag, 12);
        // These are part of the active processes counted just above, so one process can appear in
        // both warnings.
        ekle(hazir, int(o->denemeYaklasanlar().size()), "onboarding", " personelin deneme süresi 7 gün içinde bitiyor", Lucide::clock, 12);
    }
    if (const auto e = egitimCtrl()) {
        ekle(e->sertifikalar.hasValue(), int(e->suresiDolanSertifikalar().size()), "sertifika",
             " sertifikanın geçerlilik süresi 30 gün içinde bitiyor", Lucide::graduationCap, 11);
        ekle(e->sozlesmeler.hasValue(), int(e->suresiYaklasanSozlesmeler().size()), "sozlesme", " sözleşme 60 gün içinde bitiyor",
             Lucide::fileText, 11);
    }
    if (const auto b = bildirimCtrl()) {
        ekle(b->bildirimler.hasValue(), b->okunmamisSayisi(), "bildirim", " okunmamış İK bildirimi var", Lucide::bellRing, 14);
        ekle(b->talepler.hasValue(), b->bekleyenTalepSayisi(), "talep", " bekleyen personel talebi var", Lucide::inbox, 14);
    }
    // The staff controller once more, kept apart from its two warnings above so that birthdays and
    // anniversaries come last.
    if (p) {
        ekle(personelHazir, int(p->bugunDogumGunuOlanlar().size()), "dogum_gunu", " personelin bugün doğum günü 🎂", Lucide::partyPopper, 1);
        ekle(personelHazir, int(p->buAyYilDonumuOlanlar().size()), "yil_donumu", " personelin bu ay iş yıl dönümü", Lucide::sparkles, 1);
    }
    return out;
}

boost::json::object PersonelModuleController::dashboardOzet() const
{
    const auto p = personelCtrl();
    return p ? p->dashboardOzet() : boost::json::object{};
}

QCoro::Task<PersonelDetayi> PersonelModuleController::personelTamDetay(qint64 personelId)
{
    auto self = keepAlive();
    PersonelDetayi detay;
    // No declaration in a condition around the co_await (GCC 12).
    const std::shared_ptr<KresPersonelController> p = personelCtrl();
    if (p) {
        // The controller puts the answer into its own detayKaydi, so the result is read from there
        // after the wait.
        co_await p->detayYukle(personelId);
        // If the load gave no value, the details stay at their defaults and are still filled from
        // the loaded lists below.
        if (p->detayKaydi.hasValue()) detay = p->detayKaydi.value();
    }
    co_return tamDetayBirlestir(personelId, std::move(detay));
}

// Lays the loaded lists over the backend's details. Leaves, notes and work time are replaced in
// any case; salary and insurance are replaced when a record of the person is found.
PersonelDetayi PersonelModuleController::tamDetayBirlestir(qint64 personelId, PersonelDetayi out) const
{
    // Cleared before the list is checked: without a loaded leave list the result has no leaves,
    // whatever the backend sent.
    out.izinler.clear();
    if (const auto z = izinCtrl(); z && z->izinler.hasValue())
        for (const PersonelIzni &r : z->izinler.value())
            if (r.personelId == personelId) out.izinler << r;
    // A list that holds nothing for the person (or has not loaded) leaves the backend's own value.
    if (const auto maas = maasCtrl() ? maasCtrl()->ayarGetir(personelId) : std::nullopt)
        out.maasAyar = PersonelDetayi::MaasAyari{maas->brutVar, maas->brut, maas->net, maas->isverenMaliyet};
    // Fields absent from the record become empty texts; they do not fall back to the backend's
    // values.
    if (const auto sigorta = sigortaCtrl() ? sigortaCtrl()->bilgiGetir(personelId) : std::nullopt)
        out.sigorta = PersonelDetayi::Sigorta{sigorta->sgkNo().value_or(QString()), sigorta->iseGirisTarihi().value_or(QString()),
                                              sigorta->tur().value_or(QString()), sigorta->primGun().value_or(QString())};
    out.notlar.clear();
    if (const auto n = notCtrl())
        for (const PersonelNotu &r : n->personelNotlari(personelId)) out.notlar << r.yazi;
    const auto mesai = mesaiCtrl();
    // Overwritten even without data, so 0 here may also mean that the work-time lists have not
    // answered.
    out.mesaiBugunDakika = mesai ? mesai->bugunDakika(personelId) : 0;
    out.mesaiAylikSaat = mesai ? mesai->aylikSaat(personelId) : 0.0;
    return out;
}

// Absent for a person without a scored review, which keeps "not rated" apart from a mean of 0.
// Each call computes all the averages anew.
std::optional<double> PersonelModuleController::performansOrtalamasi(qint64 personelId) const
{
    const auto p = performansCtrl();
    if (!p) return std::nullopt;
    for (const auto &[id, ort] : p->personelOrtalamalari())
        if (id == personelId) return ort;
    return std::nullopt;
}

bool PersonelModuleController::mesaide(qint64 personelId) const
{
    const auto m = mesaiCtrl();
    return m && m->mesaide(personelId);
}
