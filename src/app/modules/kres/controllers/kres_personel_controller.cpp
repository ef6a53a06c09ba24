/*
 * Holds the staff, department and position lists and one staff detail for the signed-in
 * institution, and keeps the staff rows in step with a local cache. A staff load shows cached rows
 * first, then merges or replaces them with the backend's answer and writes the result back to the
 * records and the cache. Writes take a busy guard and call the API; on success they either load
 * again or patch what is held. Coroutines note the institution before a request, because the user
 * can change while they wait. The reads in the last part derive names, colours, counts and
 * filtered lists from the held records without a request.
 */
#include "app/modules/kres/controllers/kres_personel_controller.h"

#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/kres_personel_api_service.h"
#include "platform/reactive/di.h"

#include <QLocale>
#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace json = boost::json;
using namespace PersonelSatir;
using Cache = PersonelCacheService;

namespace {

// Offered by tumDepartmanlar when the department answer arrived but held no rows.
const QStringList kVarsayilanDepartmanlar{
    QStringLiteral("yonetim"), QStringLiteral("egitim"), QStringLiteral("idari"), QStringLiteral("guvenlik"),
    QStringLiteral("temizlik"), QStringLiteral("sofor"), QStringLiteral("muhasebe"), QStringLiteral("diger")};

// The built-in department labels: the eight default departments' and eight more.
const PersonelLabel::Table &depEtiketleri()
{
    // Built once, on the first call. depText walks it from the front and takes the first matching
    // code, so an entry repeated further back would have no effect.
    static const PersonelLabel::Table t = PersonelLabel::depTable() + PersonelLabel::Table{
        {"insan_kaynaklari", "İnsan Kaynakları"}, {"bilgi_islem", "Bilgi İşlem"}, {"pazarlama", "Pazarlama"},
        {"satis", "Satış"}, {"uretim", "Üretim"}, {"lojistik", "Lojistik"}, {"hukuk", "Hukuk"},
        {"kalite", "Kalite Güvence"}};
    return t;
}

// The staff list's rows, moved out of `data`.
std::optional<Rows> listeOf(json::value &data)
{
    // The cast is sound because `data` itself is not const, and it is what lets the rows be moved.
    // The objects in `data` are emptied by this, so the caller has to read what it needs from them
    // first.
    auto *a = const_cast<json::array *>(Personel::listeDizisi(data));
    // No array at all is reported apart from an empty one: load treats the first as a failed
    // answer and the second as a list without staff.
    if (!a) return std::nullopt;
    Rows out;
    out.reserve(qsizetype(a->size()));
    for (json::value &e : *a) {
        // Elements that are not objects are skipped, so the result can be shorter than the array.
        if (auto *r = e.if_object()) out.append(std::move(*r));
    }
    return out;
}

// Counts with the same rule as the rest of the class, so that load can compare the result with the
// backend's `toplam_aktif`.
int aktifSayisiOf(const Rows &rows)
{
    return int(std::count_if(rows.begin(), rows.end(), &KresPersonelController::_isAktif));
}

// Drops the time of day. A missing or unreadable value gives nullopt, not an invalid QDate.
std::optional<QDate> tarihOf(const Row &row, const char *key)
{
    const auto dt = JsonParse::asDate(row.if_contains(key));
    if (!dt) return std::nullopt;
    return dt->date();
}

// Turns an empty text into JSON null, so a field left blank is sent as having no value.
// formGovdesi uses it for the phone, e-mail, position and the two dates; its other texts go out as
// empty strings.
json::value metinVeyaYok(const QString &s)
{
    return s.isEmpty() ? json::value(nullptr) : json::value(s.toStdString());
}

// The body of the staff form; its `id` only when it has one.
Row formGovdesi(const PersonelFormu &f)
{
    const auto str = [](const QString &s) { return json::value(s.toStdString()); };
    Row map;
    if (f.id > 0) map["id"] = f.id;
    map["ad_soyad"] = str(f.adSoyad);
    map["tc_kimlik"] = str(f.tcKimlik);
    map["telefon"] = metinVeyaYok(f.telefon);
    map["eposta"] = metinVeyaYok(f.eposta);
    map["pozisyon"] = metinVeyaYok(f.pozisyon);
    // A salary left blank is sent as 0, not as null.
    map["maas"] = f.maas ? json::value(*f.maas) : json::value(0);
    map["departman"] = str(f.departman);
    map["ise_giris_tarihi"] = metinVeyaYok(f.iseGirisTarihi);
    map["dogum_tarihi"] = metinVeyaYok(f.dogumTarihi);
    map["kan_grubu"] = str(f.kanGrubu);
    map["adres"] = str(f.adres);
    map["acil_kisi_adi"] = str(f.acilKisiAdi);
    map["acil_kisi_telefon"] = str(f.acilKisiTelefon);
    map["notlar"] = str(f.notlar);
    return map;
}

// The id of a created row: data "id", else data "data" "id".
std::optional<json::value> yeniIdOf(const json::value &data)
{
    // A null `id` at the top does not end the search; the nested one is still tried. The raw value
    // is returned, so ekle can tell an answer without an id from one whose id cannot be read as a
    // number.
    const auto *o = data.if_object();
    if (!o) return std::nullopt;
    if (const auto *v = o->if_contains("id"); v && !v->is_null()) return *v;
    if (const auto *in = o->if_contains("data"); in && in->is_object()) {
        if (const auto *v = in->as_object().if_contains("id"); v && !v->is_null()) return *v;
    }
    return std::nullopt;
}

// Builds the text of the success toast, one fact per line. With a name and both channels sent it
// has three lines: "Personel eklendi", "Giriş Adı: ..." and "SMS + E-posta gönderildi". An answer
// that is not an object leaves just the first.
QString girisSonucu(const json::value &data)
{
    const auto *o = data.if_object();
    if (!o) return QStringLiteral("Personel eklendi");
    QStringList lines{QStringLiteral("Personel eklendi")};
    const Row &d = *o;
    QString ad = d.contains("ad_soyad") ? text(d, "ad_soyad") : text(d, "kullanici_adi");
    if (!ad.isEmpty()) lines << QStringLiteral("Giriş Adı: ") + ad;
    if (const auto *b = d.if_contains("bildirim"); b && b->is_object()) {
        QStringList kanallar;
        const auto sent = [&](const char *k) {
            const auto *c = b->as_object().if_contains(k);
            // A channel is named only when its entry is an object whose `sent` flag is set; a
            // missing entry counts as not sent.
            return c && c->is_object() && flag(c->as_object(), "sent");
        };
        if (sent("sms")) kanallar << QStringLiteral("SMS");
        if (sent("email")) kanallar << QStringLiteral("E-posta");
        if (!kanallar.isEmpty()) lines << kanallar.join(QStringLiteral(" + ")) + QStringLiteral(" gönderildi");
    }
    return lines.join(QLatin1Char('\n'));
}

// One text for the places that report a missing institution: load, ekle, guncelle and detayYukle.
const QString kKurumYok = QStringLiteral("Kurum bilgisi bulunamadı");

} // namespace

// Gives 0 when there is no auth controller, no user or no institution on the user, which is why
// the loads and writes check for `kurum <= 0` before they send anything.
int KresPersonelController::kurumId()
{
    auto auth = Di::findShared<KresAuthController>();
    if (!auth) return 0;
    const auto user = auth->user.peek();
    return user ? int(user->kresId().value_or(0)) : 0;
}

void KresPersonelController::onInit()
{
    // Set before the listener is added, so that a notice about the same user finds no difference
    // and clears nothing.
    m_sonKurum = kurumId();
    // Another institution signed in: nothing of the previous one stays or lands late.
    if (auto auth = Di::findShared<KresAuthController>()) {
        // The listener is handed to own, which ties it to this controller; its lambda uses `this`.
        own(auth->user.listen([this](const auto &) {
            const int kurum = kurumId();
            // The user record can change without the institution changing; the lists are then
            // kept.
            if (kurum == m_sonKurum) return;
            m_sonKurum = kurum;
            personeller.reset();
            departmanlar.reset();
            pozisyonlar.reset();
            detayKaydi.reset();
            // The count is held apart from the staff list, so resetting the list does not clear
            // it.
            aktifAdet = 0;
            // Loads again only if a tab was opened before. The opened flags stay set over a change
            // of institution, so a later ac() would not load; this call has to. After a sign-out
            // `kurum` is 0 and nothing is requested.
            if (kurum > 0 && (m_acik || m_depAcik || m_pozAcik)) spawn(reload());
        }));
    }
}

// Once: a tab shown again keeps what it showed (a failure with its retry) until a refresh.
void KresPersonelController::ac()
{
    // Sets the flag and tests its old value in one step, so a second call returns before it can
    // start another load.
    if (std::exchange(m_acik, true)) return;
    spawn(load());
}

// Opens the departments once and the staff list with them, since staff counts and position names
// per department are taken from the staff records.
void KresPersonelController::departmanlariAc()
{
    if (!m_depAcik) {
        m_depAcik = true;
        spawn(departmanlariYukle());
    }
    ac();
}

// Works like departmanlariAc, with its own flag, so either tab can be opened first without loading
// the staff list twice.
void KresPersonelController::pozisyonlariAc()
{
    if (!m_pozAcik) {
        m_pozAcik = true;
        spawn(pozisyonlariYukle());
    }
    ac();
}

// Renews the staff list in full, and the other two lists only if their tabs were opened. Those two
// are spawned, so they run beside the staff load and the caller is not made to wait for them.
QCoro::Task<> KresPersonelController::reload()
{
    auto self = keepAlive();
    if (m_pozAcik) spawn(pozisyonlariYukle());
    if (m_depAcik) spawn(departmanlariYukle());
    co_await load(true);
}

// Gives the JSON rows behind the shown records, for code that merges or patches rows and passes
// them back to setRows. The read is untracked, so it subscribes nobody. The result is empty both
// for an empty list and for one not loaded yet.
KresPersonelController::Rows KresPersonelController::held() const
{
    Rows out;
    untracked([&] {
        if (!personeller.hasValue()) return;
        out.reserve(personeller.value().size());
        for (const Personel &p : personeller.value()) out.append(p.kaynak());
    });
    return out;
}

// The one place here where rows become records, so the active count is always worked out from the
// rows being shown. Code that changes a row must come through here instead of editing the records.
void KresPersonelController::setRows(const Rows &rows)
{
    aktifAdet = aktifSayisiOf(rows);
    QList<Personel> kayitlar;
    kayitlar.reserve(rows.size());
    for (const Row &r : rows) kayitlar.append(Personel::fromJson(r));
    personeller.setValue(std::move(kayitlar));
}

// Shows cached rows at once and stops there if the cache is fresh. Otherwise it asks for the
// changes since the newest cached update, or for the whole list when `force` is set or nothing is
// cached. The answer is merged, checked against the backend's active count and, if the two
// disagree, replaced by a full list fetched with a second request.
QCoro::Task<> KresPersonelController::load(bool force)
{
    auto self = keepAlive();
    if (isClosed()) co_return;
    const int kurum = kurumId();
    if (kurum <= 0) {
        // Rows already held are not replaced by this error; it is set just when there is nothing
        // to show.
        if (!untracked([this] { return personeller.hasValue(); })) personeller.setError(kKurumYok);
        co_return;
    }
    // Noted before the first wait. A sign-out and a new sign-in to the same institution would pass
    // the institution check, but not this one.
    const int generation = ApiBase::logoutGeneration;
    const LoadTicket ticket = personeller.begin([this] { return !isClosed(); });
    // An answer for an older load, another institution or another session is dropped.
    const auto current = [&] { return ticket.current() && generation == ApiBase::logoutGeneration && kurumId() == kurum; };

    const Rows cached = Cache::getList(kurum, kDataset);
    if (!cached.isEmpty()) setRows(cached);
    // Comes after the cached rows are shown, so a fresh cache still fills the page. `force` skips
    // this exit.
    if (Cache::isFresh(kurum, kDataset) && !force) co_return;
    std::optional<QString> since;
    // Changes alone are useful only with rows to merge them into, so an empty cache asks for the
    // full list, as does a forced load.
    if (!cached.isEmpty() && !force) since = Cache::getLocalMaxUpdated(kurum);
    personeller.setLoading();

    ApiResponse r = co_await KresPersonelApiService::personelListesi(kurum, since);
    if (!current()) co_return;
    // The answer's other members, read before its rows are moved out.
    std::optional<int> sayilanAktif;
    bool artimli = false;
    if (const auto *d = r.data.if_object()) {
        // Left unset when the backend sends no whole number; the comparisons below are then
        // skipped and the local count stands.
        if (const auto *t = d->if_contains("toplam_aktif"); t && t->is_int64()) sayilanAktif = int(t->as_int64());
        if (const auto *delta = d->if_contains("is_delta"); delta && delta->is_bool()) artimli = delta->get_bool();
    }
    // A refused request and an answer without a list both end up as nullopt and take the same
    // failure path.
    std::optional<Rows> gelen = r.success ? listeOf(r.data) : std::nullopt;
    const auto fail = [&](const ApiResponse &answer) {
        const QString mesaj = answer.messageOr(QStringLiteral("Personel listesi yüklenemedi"));
        // Asked before setError, which changes the very state this looks at.
        const bool hadRows = untracked([this] { return personeller.hasValue(); });
        personeller.setError(mesaj);
        // Rows already shown stay; the user is told they could not be renewed.
        if (hadRows) AppToast::error(mesaj);
    };
    if (!gelen) {
        fail(r);
        co_return;
    }
    Rows sonuc;
    bool tamListeGerek = false;
    if (artimli) {
        const Rows eldeki = held();
        if (!gelen->isEmpty()) {
            // Changed rows are merged by id. With rows 1, 2 and 3 held and 2 and 4 in the answer,
            // row 2 is updated in its place and row 4 is added at the end, giving 1, 2, 3, 4.
            sonuc = eldeki;
            for (const Row &yeni : *gelen) {
                auto it = std::find_if(sonuc.begin(), sonuc.end(), [&](const Row &r) {
                    return Cache::sameId(r.if_contains("id"), yeni.if_contains("id"));
                });
                if (it == sonuc.end()) {
                    sonuc.append(yeni);
                } else {
                    // Copies just the members the answer carries, so members it leaves out keep
                    // their held values.
                    for (const auto &kv : yeni) (*it)[kv.key()] = kv.value();
                }
            }
            // An incremental answer cannot name deleted rows: when the backend counts other
            // active staff than the merged list holds, the whole list is asked for.
            tamListeGerek = sayilanAktif && *sayilanAktif != aktifSayisiOf(sonuc);
        } else if (eldeki.isEmpty()) {
            // "No changes" says nothing useful when no rows are held, so the cache is dropped and
            // the whole list is asked for.
            Cache::invalidate(kurum);
            tamListeGerek = true;
        } else {
            sonuc = eldeki;
            // No row changed, but one may have been deleted: with 12 active rows held and a
            // backend count of 11, the full list is fetched.
            tamListeGerek = sayilanAktif && *sayilanAktif != aktifSayisiOf(sonuc);
        }
    } else {
        // A full answer replaces the held rows, so staff deleted elsewhere disappear here.
        sonuc = std::move(*gelen);
    }
    if (tamListeGerek) {
        ApiResponse tam = co_await KresPersonelApiService::personelListesi(kurum, std::nullopt);
        // The second wait needs the same check again, since the user or the load may have changed
        // during it.
        if (!current()) co_return;
        std::optional<Rows> tamRows = tam.success ? listeOf(tam.data) : std::nullopt;
        if (!tamRows) {
            fail(tam);
            co_return;
        }
        sonuc = std::move(*tamRows);
    }
    setRows(sonuc);
    // Has to follow setRows, which puts in its own count; the backend's figure wins when it was
    // sent.
    if (sayilanAktif) aktifAdet = *sayilanAktif;
    Cache::setList(kurum, sonuc, kDataset);
    // Reached only after a good answer, and after the rows are stored. A failed load therefore
    // leaves the cache unmarked, and the next load is not held back by this one.
    Cache::markFetch(kurum, kDataset);
}

// Without an institution this returns quietly and leaves the state as it is, unlike load, which
// can set an error. The institution is captured by value, so the request keeps the one read here.
QCoro::Task<> KresPersonelController::departmanlariYukle()
{
    auto self = keepAlive();
    const int kurum = kurumId();
    if (kurum <= 0 || isClosed()) co_return;
    LoadSource<QList<PersonelDepartmani>> src{
        .fetch = [kurum] { return KresPersonelApiService::departmanListesi(kurum); },
        .decode = &PersonelDepartmani::listOf,
        .failMessage = QStringLiteral("Departmanlar yüklenemedi"),
    };
    co_await PageController::load(departmanlar, std::move(src), true);
}

// Same path as departmanlariYukle for the position list, which pozisyonEkle also uses to renew it.
QCoro::Task<> KresPersonelController::pozisyonlariYukle()
{
    auto self = keepAlive();
    const int kurum = kurumId();
    if (kurum <= 0 || isClosed()) co_return;
    LoadSource<QList<PersonelPozisyonu>> src{
        .fetch = [kurum] { return KresPersonelApiService::pozisyonListesi(kurum); },
        .decode = &PersonelPozisyonu::listOf,
        .failMessage = QStringLiteral("Pozisyonlar yüklenemedi"),
    };
    co_await PageController::load(pozisyonlar, std::move(src), true);
}

double KresPersonelController::maasOf(const json::value *v)
{
    return Personel::tutarOf(v);
}

// Returns nullopt when all went well, else the message to show. It is a result and not a toast
// because the staff record is already saved by then: the callers add it as a warning and still
// report success. The callers have checked the institution and the id.
QCoro::Task<std::optional<QString>> KresPersonelController::_syncMaasAyar(qint64 id, double brut, bool bordro)
{
    auto self = keepAlive();
    const int kurum = kurumId();
    // Only the gross is set: the backend works out the net from it (deductions and tax). A
    // salary cleared to 0 clears the net as well, as the salary dialog sends an emptied amount.
    json::object ayar{{"personel_id", id}, {"brut_maas", brut}};
    if (brut <= 0) ayar["net_maas"] = 0;
    const ApiResponse a = co_await KresPersonelApiService::maasAyarKaydet(kurum, std::move(ayar));
    // Stops before the payroll step, so no payroll is requested when the new salary was not
    // stored.
    if (!a.success) co_return a.messageOr(QStringLiteral("Maaş ayarı kaydedilemedi"));
    if (!bordro) co_return std::nullopt;
    // The payroll is made for the current month by the device's clock.
    const QDate bugun = QDate::currentDate();
    json::object b{{"personel_id", id}, {"yil", bugun.year()}, {"ay", bugun.month()}};
    const ApiResponse p = co_await KresPersonelApiService::personelBordroOlustur(kurum, std::move(b));
    if (!p.success) co_return p.messageOr(QStringLiteral("Bordro oluşturulamadı"));
    co_return std::nullopt;
}

// Creates the record, puts it in the cache, stores the salary setting with this month's payroll,
// then loads the list. A failure in the salary step does not undo the new record.
QCoro::Task<bool> KresPersonelController::ekle(PersonelFormu alanlar)
{
    auto self = keepAlive();
    // Shared with guncelle, so one staff form is saved at a time; a second call returns false
    // without a message. The guard is held until the coroutine ends.
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const int kurum = kurumId();
    if (kurum <= 0) {
        AppToast::error(kKurumYok);
        co_return false;
    }
    // formGovdesi leaves out an id of 0, so an id left over in the form cannot reach the backend
    // as part of a new record.
    alanlar.id = 0;
    const Row form = formGovdesi(alanlar);
    Row body = form;
    body["kurum_id"] = kurum;
    const ApiResponse r = co_await KresPersonelApiService::personelEkle(std::move(body));
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Personel eklenemedi")));
        co_return false;
    }
    // The backend has already created the record, so the result is true even though the page is
    // gone.
    if (isClosed()) co_return true;
    const std::optional<json::value> yeniId = yeniIdOf(r.data);
    const qint64 no = yeniId ? JsonParse::asId(*yeniId).value_or(0) : 0;
    if (yeniId) {
        Row satir = form;
        // An id that cannot be read is stored as null, not as 0, which would look like a real
        // value.
        satir["id"] = no > 0 ? json::value(no) : json::value(nullptr);
        satir["kurum_id"] = kurum;
        // The form body carries no `aktif`, so the new row is marked active here.
        if (!satir.contains("aktif")) satir["aktif"] = 1;
        Cache::upsertItem(kurum, satir, kDataset, false);
    }
    std::optional<QString> maasHata;
    const double maas = alanlar.maas.value_or(0);
    // Needs a usable id and a salary above 0; a record added without a salary gets neither a
    // setting nor a payroll.
    if (no > 0 && maas > 0) maasHata = co_await _syncMaasAyar(no, maas, true);
    // The load starts from the cache, so the row stored above is shown before any request. It is
    // not forced, and a fresh cache ends it there.
    if (!isClosed()) co_await load();
    AppToast::success(girisSonucu(r.data));
    if (maasHata) AppToast::warning(QStringLiteral("Maaş bilgisi kaydedilemedi: ") + *maasHata);
    co_return true;
}

// Saves an existing record. The old salary is read before the request, because the cache update
// and the load that follow put the new one in its place.
QCoro::Task<bool> KresPersonelController::guncelle(PersonelFormu alanlar)
{
    auto self = keepAlive();
    const qint64 no = alanlar.id;
    if (no <= 0) {
        AppToast::error(QStringLiteral("ID eksik"));
        co_return false;
    }
    const Row form = formGovdesi(alanlar);
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const int kurum = kurumId();
    if (kurum <= 0) {
        AppToast::error(kKurumYok);
        co_return false;
    }
    // The salary held before the change: a new one is carried into the salary setting.
    const std::optional<Personel> onceki = personelBul(no);
    Row body = form;
    body["kurum_id"] = kurum;
    const ApiResponse r = co_await KresPersonelApiService::personelGuncelle(std::move(body));
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Personel güncellenemedi")));
        co_return false;
    }
    if (isClosed()) co_return true;
    Cache::upsertItem(kurum, form, kDataset, false);
    std::optional<QString> maasHata;
    {
        // The setting is written only on a difference. From 20000 to 25000 sends 25000; from 20000
        // to blank sends 0, which clears the net as well. No payroll is created here.
        const double yeni = alanlar.maas.value_or(0);
        // A record not held counts as having had 0, so any other salary in the form is sent.
        const double eski = onceki ? onceki->maas.value_or(0) : 0;
        // A salary set to 0 (or emptied) is carried too: the old setting would stay otherwise.
        if (yeni != eski) maasHata = co_await _syncMaasAyar(no, std::max(yeni, 0.0), false);
    }
    if (!isClosed()) co_await load();
    AppToast::success(QStringLiteral("Personel güncellendi"));
    if (maasHata) AppToast::warning(QStringLiteral("Maaş ayarı güncellenemedi: ") + *maasHata);
    co_return true;
}

// The name is trimmed and checked before the guard is taken, so a blank one is refused without a
// request.
QCoro::Task<bool> KresPersonelController::pozisyonEkle(QString departman, QString pozisyon)
{
    auto self = keepAlive();
    const int kurum = kurumId();
    if (kurum <= 0) co_return false;
    const QString ad = pozisyon.trimmed();
    if (ad.isEmpty()) {
        AppToast::error(QStringLiteral("Pozisyon adı boş olamaz"));
        co_return false;
    }
    // Shared by pozisyonEkle, departmanEkle and departmanSil, so these three never overlap.
    auto running = tanimYazma.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await KresPersonelApiService::pozisyonEkle(departman, kurum, ad);
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Pozisyon eklenemedi")));
        co_return false;
    }
    // Read again instead of patched, because the new row's id is known only to the backend.
    if (!isClosed()) co_await pozisyonlariYukle();
    AppToast::success(QStringLiteral("Pozisyon eklendi: ") + ad);
    co_return true;
}

QCoro::Task<bool> KresPersonelController::departmanEkle(QString ad)
{
    auto self = keepAlive();
    const int kurum = kurumId();
    if (kurum <= 0) co_return false;
    const QString temiz = ad.trimmed();
    if (temiz.isEmpty()) {
        AppToast::error(QStringLiteral("Departman adı boş olamaz"));
        co_return false;
    }
    auto running = tanimYazma.begin();
    if (!running) co_return false;
    // Just the name is sent; the code that staff records refer to arrives with the list read
    // below.
    const ApiResponse r = co_await KresPersonelApiService::departmanEkle(temiz, kurum);
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Departman eklenemedi")));
        co_return false;
    }
    if (!isClosed()) co_await departmanlariYukle();
    AppToast::success(QStringLiteral("Departman eklendi: ") + temiz);
    co_return true;
}

// Removes the department and its positions from the held lists instead of reading them again.
// Staff records are not touched and keep the old code, which depText can still turn into a label.
QCoro::Task<bool> KresPersonelController::departmanSil(QString kod)
{
    auto self = keepAlive();
    const int kurum = kurumId();
    if (kurum <= 0) co_return false;
    auto running = tanimYazma.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await KresPersonelApiService::departmanSil(kod, kurum);
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Departman silinemedi")));
        co_return false;
    }
    // After a change of institution the held lists belong to another one and must not be edited.
    // The deletion itself succeeded, hence true.
    if (isClosed() || kurumId() != kurum) co_return true;
    auto deps = untracked([this] { return departmanListesi(); });
    deps.removeIf([&](const PersonelDepartmani &d) { return d.kod == kod; });
    departmanlar.setValue(deps);
    auto pozlar = untracked([this] { return pozisyonListesi(); });
    pozlar.removeIf([&](const PersonelPozisyonu &p) { return p.departman == kod; });
    pozisyonlar.setValue(pozlar);
    AppToast::success(QStringLiteral("Departman silindi"));
    co_return true;
}

QCoro::Task<> KresPersonelController::detayYukle(qint64 id)
{
    auto self = keepAlive();
    const int kurum = kurumId();
    // Cleared first, so the person looked at before is not shown under the new id while the
    // request runs.
    detayKaydi.reset();
    if (kurum <= 0) {
        detayKaydi.setError(kKurumYok);
        co_return;
    }
    LoadSource<PersonelDetayi> src{
        .fetch = [kurum, id] { return KresPersonelApiService::personelDetay(kurum, int(id)); },
        .decode = &PersonelDetayi::ofAnswer,
        .failMessage = QStringLiteral("Personel bilgileri yüklenemedi"),
    };
    co_await PageController::load(detayKaydi, std::move(src), true);
}

// Asks the backend to flip the state and takes the new one from its answer. Flipping the held
// value instead could go wrong when the row is out of date.
QCoro::Task<> KresPersonelController::aktifPasifDegistir(qint64 id)
{
    auto self = keepAlive();
    const int kurum = kurumId();
    if (kurum <= 0 || id <= 0) co_return;
    // Keyed by the record and shared with sil and fotoYukle, so two of these cannot run for the
    // same person at once.
    auto running = kayitIslemi.begin(id);
    if (!running) co_return;
    const ApiResponse r = co_await KresPersonelApiService::personelAktifPasif(kurum, int(id));
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Durum değiştirilemedi")));
        co_return;
    }
    const Row d = r.dataMap();
    const bool aktif = flag(d, "yeni_durum");
    // Portal access follows the active state unless the answer names its own value: `yeni_durum`
    // true with `portal_aktif` false gives an active person without portal access.
    bool portal = aktif;
    if (const auto *p = d.if_contains("portal_aktif"); p && !p->is_null()) portal = flag(d, "portal_aktif");
    // Checked after the wait; the rows now held may be another institution's, where the id would
    // mean someone else.
    if (!isClosed() && kurumId() == kurum) {
        Rows rows = held();
        for (Row &row : rows) {
            if (!hasId(row, id)) continue;
            row["aktif"] = aktif;
            row["portal_aktif"] = portal;
            Cache::upsertItem(kurum, row, kDataset, false);
            break;
        }
        // Goes through setRows so that the active count follows the change.
        setRows(rows);
    }
    AppToast::success(aktif ? QStringLiteral("Personel aktife alındı") : QStringLiteral("Personel pasife alındı"));
}

QCoro::Task<bool> KresPersonelController::sil(qint64 id)
{
    auto self = keepAlive();
    const int kurum = kurumId();
    if (kurum <= 0 || id <= 0) co_return false;
    auto running = kayitIslemi.begin(id);
    if (!running) co_return false;
    const ApiResponse r = co_await KresPersonelApiService::personelSil(int(id), kurum);
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Personel silinemedi")));
        co_return false;
    }
    if (!isClosed() && kurumId() == kurum) {
        // Removed from the cache too; otherwise the next load would show the deleted person again,
        // and an answer with changes alone could not take the row out.
        Cache::removeItem(kurum, id, kDataset);
        Rows rows = held();
        rows.removeIf([id](const Row &row) { return hasId(row, id); });
        setRows(rows);
    }
    AppToast::success(QStringLiteral("Personel silindi"));
    co_return true;
}

QCoro::Task<bool> KresPersonelController::fotoYukle(qint64 id, QString path)
{
    auto self = keepAlive();
    const int kurum = kurumId();
    if (kurum <= 0 || id <= 0) co_return false;
    auto running = kayitIslemi.begin(id);
    if (!running) co_return false;
    const ApiResponse r = co_await KresPersonelApiService::personelFotoYukle(path, kurum, int(id));
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Fotoğraf yüklenemedi")));
        co_return false;
    }
    if (!isClosed() && kurumId() == kurum) {
        // The address comes from the backend's answer, not from the local `path`.
        const QString url = text(r.dataMap(), "foto_url");
        Rows rows = held();
        for (Row &row : rows) {
            if (!hasId(row, id)) continue;
            row["foto_url"] = json::string(url.toStdString());
            Cache::upsertItem(kurum, row, kDataset, false);
            break;
        }
        setRows(rows);
    }
    AppToast::success(QStringLiteral("Profil fotoğrafı güncellendi"));
    co_return true;
}

// Has a guard of its own, apart from the one for adding. Staff who hold the position keep its
// name, so departmanPozisyonlari can still list it afterwards.
QCoro::Task<bool> KresPersonelController::pozisyonSil(qint64 id)
{
    auto self = keepAlive();
    const int kurum = kurumId();
    if (kurum <= 0 || id <= 0) co_return false;
    auto running = pozisyonSilme.begin(id);
    if (!running) co_return false;
    const ApiResponse r = co_await KresPersonelApiService::pozisyonSil(int(id), kurum);
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Pozisyon silinemedi")));
        co_return false;
    }
    if (!isClosed() && kurumId() == kurum) {
        auto pozlar = untracked([this] { return pozisyonListesi(); });
        pozlar.removeIf([id](const PersonelPozisyonu &p) { return p.id == id; });
        pozisyonlar.setValue(pozlar);
    }
    AppToast::success(QStringLiteral("Pozisyon silindi"));
    co_return true;
}

// ---- Reads --------------------------------------------------------------------------------

QList<Personel> KresPersonelController::kayitlar() const
{
    // Empty for a list without staff as well as for one not loaded or failed; where the difference
    // matters, ask personeller.hasValue(). Code that must not subscribe wraps the call in
    // untracked.
    return personeller.valueOr().value_or(QList<Personel>{});
}

QList<PersonelDepartmani> KresPersonelController::departmanListesi() const
{
    return departmanlar.valueOr().value_or(QList<PersonelDepartmani>{});
}

QList<PersonelPozisyonu> KresPersonelController::pozisyonListesi() const
{
    return pozisyonlar.valueOr().value_or(QList<PersonelPozisyonu>{});
}

// Reads the raw flag through bayrakOf because rows hold it in more than one form: ekle stores the
// number 1, aktifPasifDegistir a bool.
bool KresPersonelController::_isAktif(const Row &row)
{
    return Personel::bayrakOf(row.if_contains("aktif"));
}

QStringList KresPersonelController::tumDepartmanlar() const
{
    // The built-in codes stand for an answer without rows, never for a read that is still on
    // its way or failed: those are not the nursery's departments.
    if (!departmanlar.hasValue()) return {};
    const auto deps = departmanListesi();
    if (deps.isEmpty()) return kVarsayilanDepartmanlar;
    QStringList out;
    for (const PersonelDepartmani &d : deps) {
        // A row without a code is left out, as staff records refer to departments by code.
        if (!d.kod.isEmpty()) out << d.kod;
    }
    return out;
}

// A code with no row counts as a default one; this covers the built-in codes offered when the
// backend lists no departments.
bool KresPersonelController::varsayilanMi(const QString &code) const
{
    for (const PersonelDepartmani &d : departmanListesi()) {
        if (d.kod == code) return d.varsayilan;
    }
    return true;
}

// Joins the positions defined for the department with those its staff records carry, passive staff
// included, each name once. Staff texts are trimmed before the comparison, so " Aşçı " and "Aşçı"
// give one entry.
QStringList KresPersonelController::departmanPozisyonlari(const QString &departman) const
{
    QStringList out;
    for (const PersonelPozisyonu &p : pozisyonListesi()) {
        if (p.departman == departman && !p.pozisyon.isEmpty() && !out.contains(p.pozisyon)) out << p.pozisyon;
    }
    for (const Personel &r : kayitlar()) {
        const QString ad = r.pozisyon.trimmed();
        if (r.departman == departman && !ad.isEmpty() && !out.contains(ad)) out << ad;
    }
    // Plain QString order compares character codes, not Turkish alphabet order, so "Ç" sorts after
    // "Z".
    std::sort(out.begin(), out.end());
    return out;
}

// Untracked, so looking a record up does not make the caller depend on the list. The result is a
// copy and does not follow later loads.
std::optional<Personel> KresPersonelController::personelBul(qint64 id) const
{
    if (id <= 0) return std::nullopt;
    for (const Personel &r : untracked([this] { return kayitlar(); })) {
        if (r.id == id) return r;
    }
    return std::nullopt;
}

// Tries the loaded department's name, then the built-in label, then makes one from the code: an
// unknown "ozel_egitim" becomes "Ozel Egitim". A loaded department without a name shows its code
// and goes no further.
QString KresPersonelController::depText(const QString &code) const
{
    if (code.isEmpty()) return QStringLiteral("Diğer");
    for (const PersonelDepartmani &d : departmanListesi()) {
        if (d.kod == code) return d.ad.value_or(code);
    }
    for (const auto &[k, label] : depEtiketleri()) {
        if (code == QLatin1String(k)) return QString::fromUtf8(label);
    }
    QStringList parts = code.split(QLatin1Char('_'));
    const QLocale neutral = QLocale::c();   // the platform's rule for a code: i becomes I
    for (QString &p : parts) {
        if (!p.isEmpty()) p = neutral.toUpper(p.left(1)) + p.mid(1);
    }
    return parts.join(QLatin1Char(' '));
}

QColor KresPersonelController::depRenk(const QString &code)
{
    namespace S = ColorScales;
    static const QList<QPair<QString, QColor>> sabit{
        {QStringLiteral("yonetim"), S::purple().shade600},  {QStringLiteral("egitim"), S::brandBlue().shade500},
        {QStringLiteral("guvenlik"), S::red().shade600},    {QStringLiteral("temizlik"), S::teal().shade700},
        {QStringLiteral("sofor"), S::orange().shade600},    {QStringLiteral("muhasebe"), S::green().shade600},
        {QStringLiteral("idari"), S::brandBlue().shade700}, {QStringLiteral("diger"), S::slate().shade600}};
    static const QList<QColor> palet{S::purple().shade600, S::brandBlue().shade500, S::red().shade600,    S::teal().shade700,
                                     S::orange().shade600, S::green().shade600,     S::brandBlue().shade700, S::redOrange().shade800,
                                     S::pink().shade600,   S::teal().shade500,      S::amber().shade500,   S::purple().shade800};
    if (code.isEmpty()) return S::slate().shade600;
    for (const auto &[k, c] : sabit) {
        if (k == code) return c;
    }
    // Codes outside the fixed table get a colour from the sum of their characters, so a code keeps
    // its colour from run to run. "ab" gives 97 + 98 = 195, and 195 % 12 = 3 picks the fourth
    // colour.
    int sum = 0;
    for (QChar ch : code) sum += ch.unicode();
    // The 12 is the length of `palet`; change both together, or the index can run past the end or
    // miss new colours.
    return palet[sum % 12];
}

// Passive staff are left out, and a missing salary adds 0.
double KresPersonelController::toplamMaas() const
{
    double sum = 0;
    for (const Personel &r : kayitlar()) {
        if (r.aktif) sum += r.maas.value_or(0);
    }
    return sum;
}

// Matches the month alone, so a person stays listed for the whole month. The year must be earlier:
// someone hired this very month has no anniversary yet.
QList<Personel> KresPersonelController::buAyYilDonumuOlanlar(QDate bugun) const
{
    QList<Personel> out;
    for (const Personel &r : kayitlar()) {
        if (r.aktif && r.iseGiris && r.iseGiris->month() == bugun.month() && r.iseGiris->year() < bugun.year()) out << r;
    }
    return out;
}

// Month and day must both match, so a person born on 29 February is listed in leap years only.
QList<Personel> KresPersonelController::bugunDogumGunuOlanlar(QDate bugun) const
{
    QList<Personel> out;
    for (const Personel &r : kayitlar()) {
        if (r.aktif && r.dogum && r.dogum->month() == bugun.month() && r.dogum->day() == bugun.day()) out << r;
    }
    return out;
}

int KresPersonelController::departmansizSayisi() const
{
    const auto all = kayitlar();
    return int(std::count_if(all.begin(), all.end(), [](const Personel &r) { return r.aktif && r.departman.isEmpty(); }));
}

// The position is trimmed first, so one made of spaces counts as missing; departmansizSayisi tests
// its text as it stands.
int KresPersonelController::pozisyonsuzSayisi() const
{
    const auto all = kayitlar();
    return int(std::count_if(all.begin(), all.end(), [](const Personel &r) { return r.aktif && r.pozisyon.trimmed().isEmpty(); }));
}

// Counts active staff per department code, in the order the codes first appear: egitim, idari,
// egitim gives egitim 2 and idari 1. Departments without active staff do not appear.
QList<QPair<QString, int>> KresPersonelController::departmanBazliSayilar() const
{
    QList<QPair<QString, int>> out;
    for (const Personel &r : kayitlar()) {
        if (!r.aktif) continue;
        // A null department counts as "diger"; an empty text stays its own.
        const QString kod = r.departmanVar ? r.departman : QStringLiteral("diger");
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &p) { return p.first == kod; });
        if (it == out.end()) out.append({kod, 1});
        else ++it->second;
    }
    return out;
}

QList<QPair<QString, int>> KresPersonelController::pozisyonBazliSayilar() const
{
    QList<QPair<QString, int>> out;
    for (const Personel &r : kayitlar()) {
        if (!r.aktif) continue;
        // A null position is counted under "-", while an empty text is skipped below, so the
        // counts need not add up to the number of active staff.
        const QString ad = r.pozisyonVar ? r.pozisyon : QStringLiteral("-");
        if (ad.isEmpty()) continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &e) { return e.first == ad; });
        if (it == out.end()) out.append({ad, 1});
        else ++it->second;
    }
    return out;
}

// The staff text is trimmed but `pozisyon` is not, so the caller has to pass a trimmed name.
int KresPersonelController::departmanPozisyonSayisi(const QString &departman, const QString &pozisyon) const
{
    const auto all = kayitlar();
    return int(std::count_if(all.begin(), all.end(), [&](const Personel &r) {
        return r.aktif && r.departman == departman && r.pozisyon.trimmed() == pozisyon;
    }));
}

// `pasif` is derived, so active and passive always add up to the total. `departmanSayisi` counts
// the groups found among active staff, not the rows of the department list.
PersonelOzeti KresPersonelController::ozet() const
{
    const auto all = kayitlar();
    PersonelOzeti o;
    o.toplam = int(all.size());
    o.aktif = int(std::count_if(all.begin(), all.end(), [](const Personel &r) { return r.aktif; }));
    o.pasif = o.toplam - o.aktif;
    o.departmanSayisi = int(departmanBazliSayilar().size());
    o.pozisyonsuz = pozisyonsuzSayisi();
    o.departmansiz = departmansizSayisi();
    o.bugunDogumGunu = int(bugunDogumGunuOlanlar().size());
    o.buAyYilDonumu = int(buAyYilDonumuOlanlar().size());
    o.toplamMaas = toplamMaas();
    return o;
}

// Takes all figures from one ozet() call and gives them as JSON under fixed keys.
json::object KresPersonelController::dashboardOzet() const
{
    const PersonelOzeti o = ozet();
    return json::object{{"toplam", o.toplam},
                        {"aktif", o.aktif},
                        {"pasif", o.pasif},
                        {"departmanSayisi", o.departmanSayisi},
                        {"pozisyonsuz", o.pozisyonsuz},
                        {"departmansiz", o.departmansiz},
                        {"bugunDogumGunu", o.bugunDogumGunu},
                        {"buAyYilDonumu", o.buAyYilDonumu},
                        {"toplamMaas", o.toplamMaas}};
}

// Takes a higher id as a later record and returns at most five. It sorts a copy, so the order of
// the held list stays as it was.
QList<Personel> KresPersonelController::sonEklenenler() const
{
    QList<Personel> copy = kayitlar();
    std::stable_sort(copy.begin(), copy.end(), [](const Personel &a, const Personel &b) { return a.id > b.id; });
    return copy.mid(0, 5);
}

// Collects staff whose approved leave covers `bugun`, first and last day included: a leave from
// the 3rd to the 5th still counts on the 5th. Leaves with an unreadable date are skipped, and the
// set is empty when no leave controller is registered.
QSet<qint64> KresPersonelController::bugunIzindekiler(QDate bugun) const
{
    QSet<qint64> out;
    auto izin = Di::findShared<KresPersonelIzinController>();
    if (!izin) return out;
    for (const PersonelIzni &r : izin->kayitlar()) {
        if (r.durum != QLatin1String("onaylandi")) continue;
        const qint64 pid = r.personelId;
        if (pid < 1) continue;
        const auto bas = JsonParse::parseDateTime(QStringView(r.baslangic));
        const auto bit = JsonParse::parseDateTime(QStringView(r.bitis));
        if (!bas || !bit) continue;
        if (bas->date() <= bugun && bit->date() >= bugun) out.insert(pid);
    }
    return out;
}

// Builds the whole set for one answer; a loop over staff should take bugunIzindekiler() once, as
// filtrelenmis does.
bool KresPersonelController::izindeMi(qint64 personelId) const
{
    return bugunIzindekiler().contains(personelId);
}

// A record has to pass all the filters that are set. The department and position must match
// exactly; the search term may appear anywhere in the name, phone, e-mail or position, whatever
// its case.
QList<Personel> KresPersonelController::filtrelenmis() const
{
    const QString terim = aramaMetni().trimmed().toLower();
    const auto dep = departmanFiltresi();
    const auto poz = pozisyonFiltresi();
    const auto durum = durumFiltresi();
    const QList<Personel> hepsi = kayitlar();
    // No filter: the records as they are, shared rather than copied.
    if (terim.isEmpty() && !dep && !poz && !durum) return hepsi;
    QSet<qint64> izinde;
    // Built only for this filter, since it walks through all leave records.
    if (durum == QStringLiteral("izinde")) izinde = bugunIzindekiler();
    QList<Personel> out;
    for (const Personel &r : hepsi) {
        if (dep && r.departman != *dep) continue;
        if (poz && r.pozisyon != *poz) continue;
        if (durum == QStringLiteral("aktif") && !r.aktif) continue;
        if (durum == QStringLiteral("pasif") && r.aktif) continue;
        // Ids below 1 are never put in the set, so such a record cannot count as on leave.
        if (durum == QStringLiteral("izinde") && !(r.id >= 1 && izinde.contains(r.id))) continue;
        if (!terim.isEmpty()) {
            const bool bulundu = r.adSoyad.toLower().contains(terim) || r.telefon.toLower().contains(terim)
                || r.eposta.toLower().contains(terim) || r.pozisyon.toLower().contains(terim);
            if (!bulundu) continue;
        }
        out << r;
    }
    return out;
}

// Takes the raw row, for callers without a Personel; a missing or unreadable start date is passed
// on as nullopt.
int KresPersonelController::kidemYili(const Row &personel, QDate bugun)
{
    return Personel::kidemYiliOf(tarihOf(personel, "ise_giris_tarihi"), bugun);
}

// Works from the years of service alone, so it follows kidemYili for the same `bugun`.
int KresPersonelController::yillikIzinHakki(const Row &personel, QDate bugun)
{
    return Personel::izinHakkiOf(kidemYili(personel, bugun));
}
