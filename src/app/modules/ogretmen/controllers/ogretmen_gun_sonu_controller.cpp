/*
 * Fills and saves one child's end-of-day report, and can apply the same values to a whole class. A
 * class choice loads its children, their arrival picks a child, and child and day load the record
 * into `mevcut`, whose listener copies it into the form fields. A new class, child or day clears
 * `mevcut` before loading, which empties the form. Both saves read the form, send it, drop cached
 * reports and reload the record; kaydet also compares the form with the stored record to name the
 * emptied fields.
 */
#include "app/modules/ogretmen/controllers/ogretmen_gun_sonu_controller.h"

#include "app/core/refresh/refresh_registry.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_page.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/api_services/gun_sonu_api_service.h"
#include "app/services/cache_service.h"
#include "platform/log/dev_log.h"

#include <QTime>

#include <functional>

#include <chrono>

namespace {

QList<CocukModel> cocuklarOf(const boost::json::value &raw)
{
    QList<CocukModel> out;
    const auto *o = &ModelOkuma::dataObject(raw);
    if (!o)
        return out;
    if (const auto *liste = o->if_contains("cocuklar"); liste && liste->is_array()) {
        for (const auto &v : liste->get_array()) {
            if (const auto *c = v.if_object())
                out.append(CocukModel::fromJson(*c));
        }
    }
    return out;
}

// nullopt stands for a day without a report: a "gun_sonu" that is missing or null is a readable
// answer, not a failure.
std::optional<GunSonuModel> kayitOf(const boost::json::value &raw)
{
    const auto *o = &ModelOkuma::dataObject(raw);
    if (!o)
        return std::nullopt;
    if (const auto *g = o->if_contains("gun_sonu"); g && g->is_object())
        return GunSonuModel::fromJson(g->get_object());
    return std::nullopt;
}

// Keeps "not chosen" as nullopt and leaves it to overload resolution to pick the kod() for each
// field's type.
template<class E>
std::optional<QString> kodOf(const std::optional<E> &v)
{
    if (!v)
        return std::nullopt;
    return kod(*v);
}

// Applied to the form text and to the stored text alike, so blank counts as no value on both sides
// of kaydet's comparison.
std::optional<QString> doluMetin(const QString &s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

} // namespace

OgretmenGunSonuController::OgretmenGunSonuController(std::optional<int> cocukArg, std::optional<int> sinifArg)
    : _cocukArg(cocukArg), _sinifArg(sinifArg)
{
}

void OgretmenGunSonuController::onInit()
{
    auto &secim = OgretmenSinifSecimController::shared();
    // A class passed to the page wins and also becomes the shared choice; otherwise the shared
    // choice is taken over. Zero or a negative id counts as none passed.
    if (_sinifArg && *_sinifArg > 0) {
        sinifId = *_sinifArg;
        secim.sec(*_sinifArg);
    } else if (const auto s = secim.secili.peek()) {
        sinifId = int(*s);
    }
    // The form follows the record of the choice shown: filled when a value lands (cached, then
    // fresh), emptied when the child or the day changes.
    own(mevcut.listen([this] {
        const quint64 surum = mevcut.valueVersion();
        // A notification without a new value stops here; refilling the form then would overwrite
        // what the teacher has entered.
        if (surum == _doldurulan)
            return;
        _doldurulan = surum;
        formuDoldur(mevcut.hasValue() ? mevcut.value() : std::nullopt);
    }));
    own(cocuklar.listen([this] {
        const quint64 surum = cocuklar.valueVersion();
        if (surum == _cocukSurumu)
            return;
        _cocukSurumu = surum;
        if (cocuklar.hasValue())
            cocuklarGeldi();
    }));
    // Made after the page's own choice, so that choice does not come back as a change.
    own(secim.secili.listen([this](const std::optional<qint64> &s) {
        // With class 3 held, a shared choice of 3 does nothing and 5 switches the page. A cleared
        // choice is ignored.
        if (s && std::optional<int>(int(*s)) != sinifId.peek())
            sinifSec(int(*s));
    }));
    spawn(cocuklarYukle());
}

QCoro::Task<> OgretmenGunSonuController::reload()
{
    auto self = keepAlive();
    // A refresh asks the class's children again too; the chosen child's report follows.
    const bool vardi = cocuklar.peekPhase() != LoadPhase::error && cocuklar.hasValue();
    co_await cocuklarYukle(true);
    if (vardi && !isClosed())
        co_await mevcutuYukle(true);
}

QCoro::Task<> OgretmenGunSonuController::cocuklarYukle(bool forceRefresh)
{
    auto self = keepAlive();
    // An id below 1 is treated like an unset class.
    const std::optional<int> sinif = sinifId.peek() && *sinifId.peek() >= 1 ? sinifId.peek() : std::nullopt;
    if (!sinif) {
        // Never the whole nursery: without a class the teacher's classes are asked first, and
        // the list waits for the one chosen there.
        auto &secim = OgretmenSinifSecimController::shared();
        auto secimSelf = secim.keepAlive();
        // The class controller is asked again only when it has not loaded or its last load failed;
        // `secimSelf` holds it over the wait.
        if (!secim.yuklendi() || !secim.hata().isEmpty())
            co_await secim.yukle();
        if (isClosed() || (sinifId.peek() && *sinifId.peek() >= 1))
            co_return;   // the choice arrived through sinifSec, which loads it
        if (const auto s = secim.secili.peek()) {
            // sinifSec starts a new cocuklarYukle with the class set, so this run has nothing left
            // to do.
            sinifSec(int(*s));
            co_return;
        }
        // With no class to take, a failed read of the classes shows as an error and a readable one
        // as an empty list.
        if (!secim.hata().isEmpty())
            cocuklar.setError(secim.hata());
        else
            cocuklar.setValue({});
        co_return;
    }
    const int id = *sinif;
    LoadSource<QList<CocukModel>> source{
        .fetch = [id] {
            CocuklarApiService::ListArgs args;
            args.sinifId = id;
            return CocuklarApiService::list(args);
        },
        .decode = [id](const boost::json::value &data) {
            // For class 4, a child with class id 4 stays and one with 7 goes; a child that carries
            // no class id stays too.
            QList<CocukModel> liste = cocuklarOf(data);
            // Only this class's children, also when the backend sent more.
            liste.removeIf([id](const CocukModel &c) { return c.sinifId() && *c.sinifId() != id; });
            return liste;
        },
        .cacheKey = QStringLiteral("cocuklar:ogretmen:sinif=") + QString::number(id),
        .ttl = std::chrono::seconds(600),
        .failMessage = QStringLiteral("Çocuklar yüklenemedi"),
    };
    co_await load(cocuklar, std::move(source), forceRefresh);
}

void OgretmenGunSonuController::cocuklarGeldi()
{
    const QList<CocukModel> &liste = cocuklar.value();
    // A refreshed list leaves the chosen child alone; only a page without one picks here.
    if (secilen.peek() || liste.isEmpty())
        return;
    CocukModel secim = liste.first();
    // The child passed to the page is preferred; if that id is not in this class, the first child
    // stands.
    if (_cocukArg) {
        for (const CocukModel &c : liste) {
            if (c.id() == *_cocukArg) {
                secim = c;
                break;
            }
        }
    }
    spawn(secilenDegisti(secim));
}

QCoro::Task<> OgretmenGunSonuController::secilenDegisti(CocukModel child)
{
    auto self = keepAlive();
    // Must be worked out before `secilen` is overwritten. Choosing the same child again keeps the
    // held record while it is read anew.
    const bool ayni = secilen.peek() && secilen.peek()->id() == child.id();
    secilen = child;
    // Another child's values never stay on the form while this child's record loads.
    if (!ayni)
        mevcut.reset();
    co_await mevcutuYukle();
}

QCoro::Task<> OgretmenGunSonuController::mevcutuYukle(bool forceRefresh)
{
    auto self = keepAlive();
    const std::optional<CocukModel> cocuk = secilen.peek();
    if (!cocuk)
        co_return;
    const qint64 cocukId = cocuk->id();
    // Child and day are fixed before the load, so the closure does not follow a later change of
    // the choice.
    const QString gun = tarihStr();
    // Today's report is cached for 60 seconds, that of another day for 21600 seconds, which is six
    // hours.
    LoadSource<std::optional<GunSonuModel>> source{
        .fetch = [cocukId, gun] { return GunSonuApiService::get(int(cocukId), gun); },
        .decode = &kayitOf,
        .cacheKey = _key(cocukId),
        .ttl = _isToday(tarih.peek()) ? std::chrono::seconds(60) : std::chrono::seconds(21600),
        .failMessage = QStringLiteral("Gün sonu raporu yüklenemedi"),
    };
    co_await load(mevcut, std::move(source), forceRefresh);
}

// Writes every form field on each call, so nullopt empties the whole form and no field keeps a
// value of the previous record. Missing notes become empty text.
void OgretmenGunSonuController::formuDoldur(const std::optional<GunSonuModel> &k)
{
    kahvalti = k ? k->kahvalti() : std::nullopt;
    ogle = k ? k->ogle() : std::nullopt;
    ikindi = k ? k->ikindi() : std::nullopt;
    mamaNot = k ? k->mamaNot().value_or(QString()) : QString();
    uyku = k ? k->uyku() : std::nullopt;
    uykuBaslangic = k ? saatOf(k->uykuBaslangic()) : std::nullopt;
    uykuBitis = k ? saatOf(k->uykuBitis()) : std::nullopt;
    bez = k ? k->bez() : std::nullopt;
    tuvalet = k ? k->tuvalet() : std::nullopt;
    mood = k ? k->mood() : std::nullopt;
    genelNot = k ? k->genelNot().value_or(QString()) : QString();
}

void OgretmenGunSonuController::sinifSec(int id)
{
    sinifId = id;
    // Cleared before the new list can land: cocuklarGeldi picks a child only when none is chosen.
    secilen = std::nullopt;
    // The old class's children and its child's record are no longer this page's: answers
    // still under way for them are dropped, and the class-wide apply waits for the new list.
    mevcut.reset();
    cocuklar.reset();
    spawn(cocuklarYukle());
}

QString OgretmenGunSonuController::tarihStr() const
{
    return tarih.peek().date().toString(QStringLiteral("yyyy-MM-dd"));
}

// Child 12 on 4 March 2025 gives "gun_sonu:cocuk=12:tarih=2025-03-04". The saves drop these
// entries by prefix, so the child id has to stay ahead of the day.
QString OgretmenGunSonuController::_key(qint64 cocukId) const
{
    return QStringLiteral("gun_sonu:cocuk=") + QString::number(cocukId) + QStringLiteral(":tarih=") + tarihStr();
}

bool OgretmenGunSonuController::_isToday(const QDateTime &t)
{
    // Brought to local time first, because currentDate() is the local day: 22:30 UTC on 4 March is
    // already 5 March at UTC+3.
    return t.toLocalTime().date() == QDate::currentDate();
}

std::optional<QString> OgretmenGunSonuController::saatOf(const std::optional<QString> &stored)
{
    if (!stored || stored->trimmed().isEmpty())
        return std::nullopt;
    // Keeps hours and minutes: "09:30:00" gives "09:30", and a shorter text is returned unchanged.
    return stored->left(5);
}

// Refuses only an end before the start: 13:00 to 12:30 fails, 13:00 to 13:00 passes. A missing or
// unreadable time counts as valid, so a sleep with only its start can be saved.
bool OgretmenGunSonuController::uykuSaatleriGecerli() const
{
    const auto bas = uykuBaslangic.peek(), bit = uykuBitis.peek();
    if (!bas || !bit)
        return true;
    const QTime b = QTime::fromString(*bas, QStringLiteral("HH:mm"));
    const QTime e = QTime::fromString(*bit, QStringLiteral("HH:mm"));
    return !b.isValid() || !e.isValid() || e >= b;
}

void OgretmenGunSonuController::dashboardOzetiniTazele()
{
    // Spawned, so a save returns without waiting for the home page.
    spawn(RefreshRegistry::zorlaTazele(RefreshKey(OgretmenPage::home)));
}

QCoro::Task<bool> OgretmenGunSonuController::kaydet()
{
    auto self = keepAlive();
    // Only looked at here, since the checks below may still end the save before the action is
    // taken.
    if (kaydetme.peekBusy() || !secilen.peek())
        co_return false;
    // The comparison further down reads the value of `mevcut`, so the stored report has to be
    // there before a save goes on.
    if (!formHazir()) {
        AppToast::warning(QStringLiteral("Rapor henüz yüklenmedi, tekrar deneyin"));
        co_return false;
    }
    if (!uykuSaatleriGecerli()) {
        AppToast::warning(QStringLiteral("Uyku bitişi başlangıcından önce olamaz"), {.title = QStringLiteral("Eksik bilgi")});
        co_return false;
    }
    // The result needs no test: busy was ruled out at the top and nothing suspends in between.
    auto running = kaydetme.begin();
    // Read before the request: another child may be chosen while it runs, and it is the saved
    // child's cache that has to go.
    const qint64 cocukId = secilen.peek()->id();
    GunSonuApiService::KaydetArgs a;
    a.cocukId = int(cocukId);
    a.tarih = tarihStr();
    a.kahvalti = kodOf(kahvalti.peek());
    a.ogle = kodOf(ogle.peek());
    a.ikindi = kodOf(ikindi.peek());
    a.mamaNot = doluMetin(mamaNot.peek());
    a.uyku = kodOf(uyku.peek());
    a.uykuBaslangic = uykuBaslangic.peek();
    a.uykuBitis = uykuBitis.peek();
    a.bez = kodOf(bez.peek());
    a.tuvalet = kodOf(tuvalet.peek());
    a.mood = kodOf(mood.peek());
    a.genelNot = doluMetin(genelNot.peek());
    // A value the stored report holds and the form cleared is sent as cleared; left out, the
    // backend would keep the old value.
    if (const std::optional<GunSonuModel> m = mevcut.value()) {
        // A stored "ogle" with an empty form field adds "ogle" to the list. A field empty on both
        // sides adds nothing, and neither does one that still has a value in the form.
        const auto bosalt = [&a](bool vardi, bool yok, const char *key) {
            if (vardi && yok)
                a.bosalt << QString::fromLatin1(key);
        };
        bosalt(m->kahvalti().has_value(), !a.kahvalti, "kahvalti");
        bosalt(m->ogle().has_value(), !a.ogle, "ogle");
        bosalt(m->ikindi().has_value(), !a.ikindi, "ikindi");
        // Stored notes go through doluMetin and stored times through saatOf, so a stored blank
        // does not count as a value that was cleared.
        bosalt(doluMetin(m->mamaNot().value_or(QString())).has_value(), !a.mamaNot, "mama_not");
        bosalt(m->uyku().has_value(), !a.uyku, "uyku");
        bosalt(saatOf(m->uykuBaslangic()).has_value(), !a.uykuBaslangic, "uyku_baslangic");
        bosalt(saatOf(m->uykuBitis()).has_value(), !a.uykuBitis, "uyku_bitis");
        bosalt(m->bez().has_value(), !a.bez, "bez");
        bosalt(m->tuvalet().has_value(), !a.tuvalet, "tuvalet");
        bosalt(m->mood().has_value(), !a.mood, "mood");
        bosalt(doluMetin(m->genelNot().value_or(QString())).has_value(), !a.genelNot, "genel_not");
    }
    const ApiResponse r = co_await GunSonuApiService::kaydet(a);
    // The outcome is reported even if the page closed during the request; only the reads that
    // follow need it open.
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Gün sonu raporu kaydedilemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    AppToast::success(QStringLiteral("Gün sonu raporu güncellendi"), {.title = QStringLiteral("Kaydedildi")});
    if (!isClosed()) {
        // Covers every cached day of this child, not just the saved one.
        CacheService::removePrefix(QStringLiteral("gun_sonu:cocuk=") + QString::number(cocukId));
        CacheService::removePrefix(QStringLiteral("akis:"));
        // Reads the child and day chosen by now, which may no longer be the saved ones.
        co_await mevcutuYukle(true);
    }
    // Asked again, because the page may have closed during the reload.
    if (!isClosed())
        dashboardOzetiniTazele();
    co_return true;
}

QCoro::Task<bool> OgretmenGunSonuController::tumSinifaUygula()
{
    auto self = keepAlive();
    // A class change still loading: the list would be the previous class's children.
    if (kaydetme.peekBusy() || !cocuklarHazir())
        co_return false;
    if (!sinifId.peek() || *sinifId.peek() <= 0) {
        AppToast::warning(QStringLiteral("Önce bir sınıf seçin"));
        co_return false;
    }
    const QList<CocukModel> liste = cocuklar.value();
    if (liste.isEmpty()) {
        AppToast::warning(QStringLiteral("Sınıfta çocuk yok"));
        co_return false;
    }
    if (!uykuSaatleriGecerli()) {
        AppToast::warning(QStringLiteral("Uyku bitişi başlangıcından önce olamaz"), {.title = QStringLiteral("Eksik bilgi")});
        co_return false;
    }
    // Holds only the chosen fields. Empty fields are left out, not sent as cleared, and the two
    // notes are not taken along, so the request says nothing about them.
    boost::json::object ortak;
    const auto ekle = [&ortak](const char *key, const std::optional<QString> &v) {
        if (v)
            ortak[key] = boost::json::string(v->toStdString());
    };
    ekle("kahvalti", kodOf(kahvalti.peek()));
    ekle("ogle", kodOf(ogle.peek()));
    ekle("ikindi", kodOf(ikindi.peek()));
    ekle("uyku", kodOf(uyku.peek()));
    ekle("uyku_baslangic", uykuBaslangic.peek());
    ekle("uyku_bitis", uykuBitis.peek());
    ekle("bez", kodOf(bez.peek()));
    ekle("tuvalet", kodOf(tuvalet.peek()));
    ekle("mood", kodOf(mood.peek()));
    // Without this check each child would be sent a record that holds nothing but its id.
    if (ortak.empty()) {
        AppToast::warning(QStringLiteral("Önce en az bir alan seçin (öğün, uyku, ruh hali…)"));
        co_return false;
    }
    // Taken after the last check; nothing has suspended since the busy test at the top, so it
    // cannot be held by another save.
    auto running = kaydetme.begin();
    boost::json::array kayitlar;
    // Each child gets its own copy of the shared fields: two children and a chosen "ogle" make two
    // objects, each with "cocuk_id" and "ogle".
    for (const CocukModel &c : liste) {
        boost::json::object k;
        k["cocuk_id"] = c.id();
        for (const auto &kv : ortak)
            k[kv.key()] = kv.value();
        kayitlar.push_back(std::move(k));
    }
    const int sinif = *sinifId.peek();
    const QString gun = tarihStr();
    const ApiResponse r = co_await GunSonuApiService::topluKaydet(std::move(kayitlar), sinif, gun);
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Toplu kayıt başarısız")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    // The number of children sent stands in when the answer carries no numeric count.
    qint64 sayi = liste.size();
    const boost::json::object veri = r.dataMap();   // held: a pointer into it is read below
    // Read as a double, since converting straight to an integer type would throw on a number with
    // a fraction; the cast drops the fraction.
    if (const auto *v = veri.if_contains("kayit_sayisi"); v && v->is_number())
        sayi = qint64(v->to_number<double>());
    AppToast::success(QString::number(sayi) + QStringLiteral(" çocuğa uygulandı. İstisnaları tek tek düzenleyebilirsiniz."),
                      {.title = QStringLiteral("Toplu kaydedildi")});
    if (!isClosed()) {
        // The prefix stops before the id, so the cached reports of all children go, as any child
        // of the class may have a new one.
        CacheService::removePrefix(QStringLiteral("gun_sonu:cocuk="));
        CacheService::removePrefix(QStringLiteral("akis:"));
        co_await mevcutuYukle(true);
    }
    if (!isClosed())
        dashboardOzetiniTazele();
    co_return true;
}

QCoro::Task<> OgretmenGunSonuController::tarihiDegistir(QDateTime yeni)
{
    auto self = keepAlive();
    // Set before the load, because the request and the cache key take the day from `tarih`.
    tarih = yeni;
    // Empties the form, so the old day's values do not stand under the new date while its record
    // loads. Without a chosen child the load below ends at once, and a later choice uses the new
    // day.
    mevcut.reset();
    co_await mevcutuYukle();
}
