// Every endpoint service against the stand-in backend with its demo data: each call, made as
// the role whose pages use it, is answered with success, and a read's answer is taken by the
// reader the pages use (a record refused or a list read as empty fails). Every endpoint method
// the services declare has a row.
#include "api_table.h"

#include "app/records/json_parse.h"
#include "app/records/admin/kvkk_talep.h"
#include "app/modules/kres/controllers/ik/kurum_personel_analitik_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/modules/kres/controllers/kres_cocuk_detay_controller.h"
#include "app/modules/kres/controllers/kres_ders_controller.h"
#include "app/modules/kres/controllers/kres_kullanici_hub_controller.h"
#include "app/modules/kres/controllers/kres_yemek_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_cikarma_controller.h"
#include "app/modules/kres/controllers/kres_aktivite_izin_controller.h"
#include "app/modules/kres/controllers/kres_audit_log_controller.h"
#include "app/modules/kres/controllers/kres_devamsizlik_controller.h"
#include "app/modules/kres/controllers/kres_duyuru_bulten_anket_controller.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_olay_defteri_controller.h"
#include "app/modules/veli/controllers/veli_servis_controller.h"
#include "app/records/kres/ik_analitik_model.h"
#include "app/records/kres/ik_cikarma_model.h"
#include "app/records/kres/kres_on_kayit_model.h"
#include "app/records/kres/kres_portfolyo_model.h"
#include "app/records/kres/kres_rehberlik_model.h"
#include "app/records/kres/kres_saglik_kaydi.h"
#include "app/records/kres/kres_veli_gorusme_model.h"
#include "app/modules/ai/services/ai_service.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/modules/mesajlasma/services/mesajlasma_api_service.h"
#include "app/records/kres/akademik_takvim_model.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/records/kres/egitim_plan_model.h"
#include "app/records/kres/finans_ozet_model.h"
#include "app/records/ortak/kres_basvuru_model.h"
#include "app/records/kres/kres_genel_kayit_model.h"
#include "app/records/kres/kres_profil_model.h"
#include "app/records/kres/kurum_zili_model.h"
#include "app/records/kres/ogretmen_model.h"
#include "app/records/ortak/kres_servis_model.h"
#include "app/records/kres/veli_model.h"
#include "app/records/ogretmen/ogretmen_talep.h"
#include "app/records/ogretmen/ogretmen_veli_satiri.h"
#include "app/modules/ortak/controllers/akis_yorum_controller.h"
#include "app/records/ortak/akis_model.h"
#include "app/records/ortak/aktivite_model.h"
#include "app/records/ortak/ders_model.h"
#include "app/records/ortak/duyuru_models.h"
#include "app/records/ortak/etkinlik_model.h"
#include "app/records/ortak/gelisim_model.h"
#include "app/records/ortak/gorusme_model.h"
#include "app/records/ortak/gozlem_model.h"
#include "app/records/ortak/gun_sonu_model.h"
#include "app/records/ortak/model_okuma.h"
#include "app/records/ortak/rehberlik_model.h"
#include "app/records/ortak/saglik_models.h"
#include "app/records/ortak/teslim_izin_model.h"
#include "app/records/ortak/teslim_yetkili_model.h"
#include "app/records/ortak/toplanti_model.h"
#include "app/records/ortak/user_model.h"
#include "app/records/ortak/yemek_menu_model.h"
#include "app/records/ortak/yoklama_model.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/controllers/veli_gorusmeler_controller.h"
#include "app/modules/veli/controllers/veli_iletisim_controller.h"
#include "app/modules/veli/controllers/veli_kadro_controller.h"
#include "app/modules/veli/controllers/veli_kvkk_controller.h"
#include "app/modules/veli/controllers/veli_odemeler_controller.h"
#include "app/modules/veli/controllers/veli_olay_controller.h"
#include "app/modules/veli/controllers/veli_toplanti_controller.h"
#include "app/records/veli/galeri_medya.h"

#include "app/services/api_services/admin_api_service.h"
#include "app/services/api_services/akademik_takvim_api_service.h"
#include "app/services/api_services/akis_api_service.h"
#include "app/services/api_services/aktivite_istatistik_api_service.h"
#include "app/services/api_services/aktiviteler_api_service.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/asi_api_service.h"
#include "app/services/api_services/audit_log_api_service.h"
#include "app/services/api_services/auth_api_service.h"
#include "app/services/api_services/bildirim_api_service.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/api_services/diyanet_api_service.h"
#include "app/services/api_services/ders_api_service.h"
#include "app/services/api_services/duyuru_api_service.h"
#include "app/services/api_services/egitim_plan_api_service.h"
#include "app/services/api_services/etkinlik_api_service.h"
#include "app/services/api_services/galeri_api_service.h"
#include "app/services/api_services/gelisim_api_service.h"
#include "app/services/api_services/gorusmeler_api_service.h"
#include "app/services/api_services/gozlem_api_service.h"
#include "app/services/api_services/gun_sonu_api_service.h"
#include "app/services/api_services/iletisim_api_service.h"
#include "app/services/api_services/kadromuz_api_service.h"
#include "app/services/api_services/kres_aday_api_service.h"
#include "app/services/api_services/kres_basvuru_api_service.h"
#include "app/services/api_services/kres_erken_uyari_api_service.h"
#include "app/services/api_services/kres_finans_api_service.h"
#include "app/services/api_services/kres_genel_api_service.h"
#include "app/services/api_services/kres_istatistik_api_service.h"
#include "app/services/api_services/kres_kar_zarar_api_service.h"
#include "app/services/api_services/kres_personel_api_service.h"
#include "app/services/api_services/kres_profil_api_service.h"
#include "app/services/api_services/kres_uyumluluk_api_service.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "app/services/api_services/kres_yonetim_log_api_service.h"
#include "app/services/api_services/kurum_zili_api_service.h"
#include "app/services/api_services/kvkk_api_service.h"
#include "app/services/api_services/odemeler_api_service.h"
#include "app/services/api_services/ogretmen_api_service.h"
#include "app/services/api_services/olay_api_service.h"
#include "app/services/api_services/personel_talep_api_service.h"
#include "app/services/api_services/profil_api_service.h"
#include "app/services/api_services/rehberlik_api_service.h"
#include "app/services/api_services/saglik_api_service.h"
#include "app/services/api_services/servis_api_service.h"
#include "app/services/api_services/teslim_izin_api_service.h"
#include "app/services/api_services/teslim_yetkili_api_service.h"
#include "app/services/api_services/toplanti_api_service.h"
#include "app/services/api_services/yemek_api_service.h"
#include "app/services/api_services/yoklama_api_service.h"
#include "support/platform/platform_sandbox.h"
#include "support/standin_process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace ApiTable;

namespace {

// Builds an answer for checks that have no server response of their own to hand on. Its statusCode
// keeps the default, so a failed row made this way prints the text "boş sonuç" and no HTTP status
// from the backend.
ApiResponse sonuc(bool ok)
{
    ApiResponse r;
    r.success = ok;
    r.message = ok ? QString() : QStringLiteral("boş sonuç");
    return r;
}

// A typed read counts as answered when it brought records.
template <class T>
QCoro::Task<ApiResponse> dolu(QCoro::Task<QList<T>> task)
{
    // The task is a by-value parameter, so it lives in this coroutine's frame until the answer is
    // there. It can be moved but not copied, hence the std::move into co_await. An empty list
    // becomes a failure, which means a row using this must ask for something the backend holds.
    const QList<T> liste = co_await std::move(task);
    co_return sonuc(!liste.isEmpty());
}

// For typed reads that give one record or nothing. It tests presence alone and does not look into
// the record, so a record with default values still passes; rows that care about the contents go
// through veri or okunur.
template <class T>
QCoro::Task<ApiResponse> var(QCoro::Task<std::optional<T>> task)
{
    const std::optional<T> kayit = co_await std::move(task);
    co_return sonuc(kayit.has_value());
}

// A write the stand-in must refuse counts as answered when it was refused.
QCoro::Task<ApiResponse> reddedilir(QCoro::Task<ApiResponse> task)
{
    // The success flag alone decides here, so the row passes for a refusal of whatever status.
    // Rows that must see a particular status compare statusCode themselves, as the three rows
    // expecting 404 do.
    const ApiResponse r = co_await std::move(task);
    co_return sonuc(!r.success);
}

// For calls that report no more than done or not done. A false turns into the general "boş sonuç"
// message, since a bool carries no reason to print.
QCoro::Task<ApiResponse> evet(QCoro::Task<bool> task)
{
    co_return sonuc(co_await std::move(task));
}

// A messaging read that brought rows; none (a failed read) or an empty list fails.
QCoro::Task<ApiResponse> dolu(QCoro::Task<boost::json::array> task)
{
    // Overload resolution picks among the dolu functions by the task's result type: a QList, a
    // JSON array, or an optional QList. A table row can therefore write dolu(...) without naming
    // which kind of read it wraps.
    co_return sonuc(!(co_await std::move(task)).empty());
}

template <class T>
QCoro::Task<ApiResponse> dolu(QCoro::Task<std::optional<QList<T>>> task)
{
    // Two cases fail here and are told apart by the type: no value, which is a read that failed,
    // and a value holding an empty list. The test on liste has to stand before the dereference.
    const std::optional<QList<T>> liste = co_await std::move(task);
    co_return sonuc(liste && !liste->isEmpty());
}

// A messaging read's rows as the page's reader takes them.
template <class Oku>
QCoro::Task<ApiResponse> satirlariOkur(QCoro::Task<std::optional<boost::json::array>> task, Oku oku)
{
    // None means that the read failed, and the reader is then not called, because && stops at the
    // empty optional. std::invoke accepts a function pointer as well as a lambda, so a page's own
    // static reader can be passed as it stands.
    const std::optional<boost::json::array> rows = co_await std::move(task);
    co_return sonuc(rows && !std::invoke(oku, *rows).isEmpty());
}

// Turns rows into records for satirlariOkur. Entries that are not JSON objects are skipped, so [1,
// {...}] yields one record; when nothing is left the list is empty and the row fails in
// satirlariOkur. It is passed by address with its type, as in &nesneler<Mesaj>.
template <class T>
QList<T> nesneler(const boost::json::array &rows)
{
    QList<T> out;
    for (const auto &row : rows)
        if (const auto *o = row.if_object())
            out.append(T::fromJson(*o));
    return out;
}

using VeriKontrol = std::function<bool(const boost::json::object &)>;

// A write counts as done when its answer's data passes `kontrol`, named by `beklenen`.
QCoro::Task<ApiResponse> veri(QCoro::Task<ApiResponse> task, QString beklenen, VeriKontrol kontrol)
{
    // The answer is kept whole and changed only when the check fails, so statusCode and the
    // backend's own message survive. An answer that had already failed is returned as it came,
    // without running kontrol on data that may be missing. An exception from kontrol is not caught
    // here, unlike one from a reader in okunur.
    ApiResponse r = co_await std::move(task);
    if (r.success && !kontrol(r.dataMap())) {
        r.success = false;
        r.message = QStringLiteral("beklenen cevap: ") + beklenen;
    }
    co_return r;
}

// The data's numbers under the given keys.
QCoro::Task<ApiResponse> sayilar(QCoro::Task<ApiResponse> task, std::initializer_list<std::pair<const char *, double>> beklenen)
{
    // A plain function, not a coroutine, for the sake of the initializer_list: its array ends with
    // the caller's expression, while the check runs after the reply has arrived. The pairs are
    // therefore copied into a vector with std::string keys, and the lambda captures that vector by
    // value.
    QStringList ad;
    std::vector<std::pair<std::string, double>> liste;
    for (const auto &[anahtar, deger] : beklenen) {
        // Collects the text shown on failure. {{"adet", 10}, {"cocuk_adet", 1}} gives "adet = 10,
        // cocuk_adet = 1", which veri then puts behind its "beklenen cevap" prefix.
        ad << QStringLiteral("%1 = %2").arg(QLatin1String(anahtar)).arg(deger);
        liste.emplace_back(anahtar, deger);
    }
    return veri(std::move(task), ad.join(QStringLiteral(", ")), [liste](const boost::json::object &data) {
        return std::all_of(liste.begin(), liste.end(), [&](const auto &beklenen) {
            // A missing key and a value that is not a number both fail; a count sent as the text
            // "1" does not pass. Integers and decimals are both brought to double before the
            // comparison. Exact equality holds because the expected values in the table are small
            // whole numbers.
            const auto *v = data.if_contains(beklenen.first);
            return v && v->is_number() && v->template to_number<double>() == beklenen.second;
        });
    });
}

// The data's text under `key` starts with `bas` (an empty `bas`: any text that is not empty).
VeriKontrol metin(const char *key, QString bas = {})
{
    // key is captured as a bare pointer, which needs text that outlives the call; the rows pass
    // string literals. A missing key becomes an empty string and fails on isEmpty. With an empty
    // bas, startsWith is true for whatever text is left, so the emptiness test alone decides.
    return [key, bas](const boost::json::object &data) {
        const auto *v = data.if_contains(key);
        const QString t = v ? JsonParse::textForm(*v) : QString();
        return !t.isEmpty() && t.startsWith(bas);
    };
}

// Every row of the list under `key` passes `kosul`, and there is at least one.
VeriKontrol herSatir(const char *key, std::function<bool(const boost::json::object &)> kosul)
{
    // The test for an empty array is needed because std::all_of is true over an empty range:
    // without it a backend that returned no rows would satisfy any condition. A row that is not an
    // object fails before kosul sees it.
    return [key, kosul](const boost::json::object &data) {
        const auto *rows = data.if_contains(key);
        return rows && rows->is_array() && !rows->get_array().empty()
            && std::all_of(rows->get_array().begin(), rows->get_array().end(),
                           [&](const boost::json::value &row) { return row.is_object() && kosul(row.get_object()); });
    };
}

// The row's class is one of `siniflar`, or it has none (the whole nursery's).
std::function<bool(const boost::json::object &)> sinifi(QStringList siniflar)
{
    // The id is compared as text, so the caller's class list is written as strings such as "1" and
    // "3". A row without sinif_id, or with null there, passes before the comparison is made. A row
    // of class 2 fails against {"1", "3"}.
    return [siniflar](const boost::json::object &row) {
        const auto *sinif = row.if_contains("sinif_id");
        return !sinif || sinif->is_null() || siniflar.contains(JsonParse::textForm(*sinif));
    };
}

// The answer as the client's own reader takes it: the reader refusing it (ModelHatasi, a list
// that is none) fails, and so does a reading that comes out empty, since every row that reads
// asks for records the seed holds.
template <class Oku>
QCoro::Task<ApiResponse> okunur(QCoro::Task<ApiResponse> task, Oku oku)
{
    // A failed answer goes back untouched, with its status and message, so the row reports the
    // backend's refusal and not a reader's complaint about absent data.
    ApiResponse r = co_await std::move(task);
    if (!r.success)
        co_return r;
    // The outcome is gathered in hata and applied once after the try block, so a throwing reader
    // and an empty reading end the same way: success is cleared while statusCode keeps the value
    // the backend sent.
    QString hata;
    try {
        // The reader gets the data as const, so it cannot alter the answer that is returned
        // afterwards. std::invoke takes both the static fromJson functions passed by address and
        // the lambdas made by kayitlar, kayit and their neighbours.
        const auto okunan = std::invoke(oku, std::as_const(r.data));
        // Decided at compile time by what the reader returns. Qt containers have isEmpty, JSON
        // arrays and objects have empty, and each is asked in its own way. A record type with
        // neither passes as soon as it has been read without an exception.
        if constexpr (requires { okunan.isEmpty(); }) {
            if (okunan.isEmpty())
                hata = QStringLiteral("okunan kayıt yok");
        } else if constexpr (requires { okunan.empty(); }) {
            if (okunan.empty())
                hata = QStringLiteral("okunan kayıt yok");
        }
    } catch (const std::exception &e) {
        // A refusal by the reader arrives as an exception derived from std::exception. Catching it
        // here puts the reader's own text into the row's message instead of letting the exception
        // leave the coroutine.
        hata = QStringLiteral("okuyucu reddetti: ") + QString::fromUtf8(e.what());
    }
    if (!hata.isEmpty()) {
        r.success = false;
        r.message = hata;
    }
    co_return r;
}

// The records under `anahtar` read one by one with `T::fromJson`, as the pages read them.
template <class T>
auto kayitlar(const char *anahtar)
{
    // Returns a reader for okunur and does no reading itself. The key pointer is captured as it
    // is, which works because the rows pass string literals. An empty list from recordList is then
    // turned into a failure by okunur.
    return [anahtar](const boost::json::value &data) { return ModelOkuma::recordList<T>(ModelOkuma::dataObject(data), anahtar); };
}

// The data, or its object under `anahtar`, read with `T::fromJson`.
template <class T>
auto kayit(const char *anahtar = nullptr)
{
    // Without a key the whole data object is read, as in kayit<ErkenUyari>(); with one the nested
    // object is read, as in kayit<UserModel>("user"). The record type comes from the template
    // argument because nothing in the call could tell it.
    return [anahtar](const boost::json::value &data) {
        const boost::json::object &o = ModelOkuma::dataObject(data);
        return T::fromJson(anahtar ? ModelOkuma::nestedObject(o, anahtar) : o);
    };
}

// The rows of the first of `anahtarlar` that holds a list (the pages that show raw rows).
auto satirlar(std::initializer_list<std::string_view> anahtarlar)
{
    // The keys are copied into a vector because the initializer_list's array is gone by the time
    // the returned lambda runs. The views themselves stay valid, since they point to string
    // literals.
    const std::vector<std::string_view> keys(anahtarlar);
    return [keys](const boost::json::value &data) {
        const auto *o = data.if_object();
        if (!o)
            throw ModelHatasi("data", "not an object");
        // The order of the keys matters: the first that holds an array wins, and one that is
        // present with another type is passed over. For {"liste", "personel", "kayitlar"} an empty
        // "liste" is returned even if "personel" has rows, and okunur then fails it as empty.
        for (std::string_view key : keys)
            if (const auto *v = o->if_contains(key); v && v->is_array())
                return v->get_array();
        // Names the first key alone, as the preferred one. okunur turns this exception into the
        // row's failure message.
        throw ModelHatasi(keys.front(), "no list");
    };
}

// The data object itself, not empty (a summary or a report that pages show field by field).
auto nesne()
{
    // Hands the object back so that okunur can apply its empty() test: {} fails and an object with
    // at least one field passes. Which fields are there is not looked at; a row that needs certain
    // fields uses sayiAlanlari.
    return [](const boost::json::value &data) { return ModelOkuma::dataObject(data); };
}

// The data object holding every one of `anahtarlar` as a number.
auto sayiAlanlari(std::initializer_list<const char *> anahtarlar)
{
    // Checks presence and type but not the value, so a count of 0 passes. That suits figures which
    // may well be zero, such as the missing records of a day. sayilar is the one to use when the
    // value itself is known.
    const std::vector<const char *> keys(anahtarlar);
    return [keys](const boost::json::value &data) {
        const boost::json::object &o = ModelOkuma::dataObject(data);
        for (const char *key : keys) {
            const auto *v = o.if_contains(key);
            if (!v || !v->is_number())
                throw ModelHatasi(key, v ? "not a number" : "missing");
        }
        // The object is returned for okunur's empty test, which it passes once at least one key
        // has been found in it.
        return o;
    };
}

// A fixed day keeps these rows apart from the clock of the machine. Rows whose method takes text
// write the same day as "2026-12-16", so moving the day means changing both forms, together with
// the backend's demo data that the reads must find.
const QDate kBugun(2026, 12, 16);

} // namespace

// One server process and its data serve the whole run. tablo lists the rows, cevaplar_data turns
// them into test data and cevaplar executes them in table order, while the two coverage tests walk
// the same table just for its source text. Rows change the shared data, and some read what an
// earlier row wrote, so a row picked out and run by itself may find a different state.
class tst_StandinApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test treats this name and cleanupTestCase specially: they run once, before the first and
    // after the last test function. A failed check in here keeps the test functions from running,
    // so no row starts without a server or a token.
    void initTestCase();
    void cleanupTestCase();
    void cevaplar_data();
    void cevaplar();
    // The two slots from here on send no request. They compare source files with the text of the
    // rows and so need the source tree at run time, not just the built program.
    void herServisYontemininSatiriVar();
    void dogrudanIsteklerinSatiriVar();

private:
    using Ekle = std::function<void(const char *ad, const char *rol, const char *kaynak, ApiCall call)>;
    // The table does not know what is done with a row; the caller passes that in as satir. This is
    // how one list can feed the test data and both coverage checks without being written twice.
    void tablo(const Ekle &satir);

    // Declared before the server so that it is destroyed after it, members being destroyed in
    // reverse order. The process thus goes away while the sandbox still exists.
    std::unique_ptr<PlatformSandbox> m_sandbox;
    std::unique_ptr<StandinProcess> m_server;
    // Maps a role such as "veli" to the token its login returned. It is filled once in
    // initTestCase and read by cevaplar before each call.
    QHash<QString, QString> m_tokens;
};

void tst_StandinApi::initTestCase()
{
    // The sandbox comes first, so it is in place before the server process is started and before
    // the client makes its first login.
    m_sandbox = std::make_unique<PlatformSandbox>();
    m_server = std::make_unique<StandinProcess>(QStringList{QStringLiteral("--quiet")});
    QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    // The address is known only after start(), so the variable is set here, and it must be set
    // before the client is first asked for its base URL.
    qputenv("ZANDREL_API_BASE_URL", m_server->baseUrl().toUtf8());
    // The places service has an address variable of its own. It is pointed at a subpath of the
    // same process, so the iller and ilceler rows also stay on this machine.
    qputenv(DiyanetApiService::kBaseUrlEnv, (m_server->baseUrl() + QStringLiteral("/diyanet")).toUtf8());
    // Confirms that the client really took the address over. Without this check, a client that
    // ignored the variable would send the table's writes and deletes to some other backend.
    QCOMPARE(ApiBase::baseUrl(), m_server->baseUrl());

    // These names do three jobs: first part of the demo login, role argument of that login, and
    // key into m_tokens. A role used in a SATIR row has to be listed here, or its token would come
    // out empty.
    const QStringList roller{QStringLiteral("kres"), QStringLiteral("ogretmen"), QStringLiteral("veli"), QStringLiteral("sofor"),
                             QStringLiteral("admin")};
    for (const QString &rol : roller) {
        // The test waits for each login before the next, and the failure text starts with the
        // role, which tells the five apart.
        const ApiResponse r = QCoro::waitFor(AuthApiService::login(rol + QStringLiteral("@demo.zivezov"), QStringLiteral("demo1234"), rol));
        QVERIFY2(r.success, qPrintable(rol + QLatin1String(": ") + r.message));
        // at() throws when the answer has no token, so a login that succeeds without one ends the
        // set-up here and not later in some unrelated row.
        m_tokens.insert(rol, JsonParse::textForm(r.dataMap().at("token")));
    }
}

void tst_StandinApi::cleanupTestCase()
{
    // The token is cleared so that the client does not keep the last row's login after the run.
    QCoro::waitFor(ApiBase::setToken(std::nullopt));
    // An exit code other than 0 fails the run, so a server that crashed or ended badly is noticed
    // even if the rows had passed. The test on the pointer covers a set-up that ended before the
    // server object was made.
    if (m_server)
        QCOMPARE(m_server->stop(), 0);
}

// A row's call is written once: its text names the service methods the row covers.
#define SATIR(ad, rol, ...) satir(ad, rol, #__VA_ARGS__, __VA_ARGS__)

// SATIR stringifies its arguments and also passes them on as code, so the text seen by the
// coverage tests is the very call that runs. The macro refers to satir by name, so this parameter
// cannot be renamed alone. Lambdas run long after this function has returned, which is why they
// capture by value. The function is called three times in a run and must therefore do no more than
// describe the calls.
void tst_StandinApi::tablo(const Ekle &satir)
{
    // One small file serves the upload rows. They capture its path by value, each holding a
    // QString of its own.
    const QString dosya = tempFile(QStringLiteral("demo.jpg"), "jpeg");
    // The codes are printed on the stand-in's console; a check takes the one just sent.
    StandinProcess *server = m_server.get();

    // Account, profile, nursery profile, notifications.
    SATIR("auth login", "veli", [] {
        // The row runs with the parent's token and logs the teacher in, which shows that login
        // does not depend on who was signed in before. The returned token is not kept, so later
        // rows go on using those from initTestCase.
        return okunur(AuthApiService::login("ogretmen@demo.zivezov", "demo1234", "ogretmen"), kayit<UserModel>("user"));
    });
    SATIR("auth me", "veli", [] { return okunur(AuthApiService::me(), kayit<UserModel>("user")); });
    // The three steps of a password reset, on the second nursery's parent (a reset ends the
    // user's sessions, and no other row signs in as that parent).
    auto sifirlama = std::make_shared<QString>();
    // This step makes the server print the code, the second turns the code into a reset token, and
    // the third spends it. The token travels between the lambdas in a shared QString, because they
    // are separate closures that run one after another and each holds its own copy of the pointer.
    SATIR("sifre sifirlama kodu", "veli", [] { return AuthApiService::forgotPasswordRequest("email", "veli2@demo.zivezov", "veli"); });
    // A lambda that is itself a coroutine keeps its captures in the closure and not in the
    // coroutine frame. It can use server and sifirlama after co_await because cevaplar holds the
    // ApiCall in a local until the wait is over.
    SATIR("sifre sifirlama dogrula", "veli", [server, sifirlama]() -> QCoro::Task<ApiResponse> {
        // The pattern names role, channel and address, so a code printed for somebody else is not
        // taken. If no line matches, value_or passes an empty code on and the row fails through
        // the backend's refusal.
        const auto kod = server->waitForOutput(QRegularExpression(QStringLiteral("outbox: .* veli email veli2@demo\\.zivezov: (\\d+)$")));
        ApiResponse r = co_await AuthApiService::forgotPasswordVerify("email", kod.value_or(QString()), "veli2@demo.zivezov", "veli");
        *sifirlama = JsonParse::textForm(r.dataMap()["reset_token"]);
        // A success without a reset_token is turned into a failure here, where the cause is
        // visible. Otherwise the next row would fail on an empty token.
        co_return r.success && sifirlama->isEmpty() ? sonuc(false) : r;
    });
    // *sifirlama is read when the row runs. Capturing the string itself instead of the pointer
    // would have copied it while the table was being built, when it was still empty.
    SATIR("sifre sifirla", "veli", [sifirlama] { return AuthApiService::forgotPasswordReset("Yeni12345", *sifirlama); });
    SATIR("iller", "admin", [] { return dolu(DiyanetApiService::iller()); });
    SATIR("ilceler", "admin", [] { return dolu(DiyanetApiService::ilceler(6)); });
    SATIR("profil guncelle", "veli", [] { return ProfilApiService::guncelle("Murat", "Demir"); });
    // Old and new password are the same on purpose of the table: the change is accepted and the
    // demo account still has the password the other login texts use.
    SATIR("profil sifre", "veli", [] { return ProfilApiService::sifreDegistir("demo1234", "demo1234"); });
    // This asks for the code that the next row waits for, on the same address, so the two must
    // stay in this order.
    SATIR("profil kod gonder", "veli", [] { return ProfilApiService::iletisimKodGonder("email", "yeni@demo.zivezov"); });
    SATIR("profil dogrula", "veli", [server] {
        // The | and the dot are escaped because they are operators in a regular expression. The
        // code must be exactly six digits at the end of the line; the application codes further
        // down are matched with four.
        const auto kod = server->waitForOutput(QRegularExpression(QStringLiteral("outbox: .* iletisim_email\\|yeni@demo\\.zivezov: (\\d{6})$")));
        return ProfilApiService::iletisimDogrula("email", kod.value_or(QString()));
    });
    // The current password given is wrong while the new one is usable, so what is refused is the
    // proof of the old password.
    SATIR("profil sifre yanlis mevcut reddedilir", "veli", [] { return reddedilir(ProfilApiService::sifreDegistir("yanlis1", "Yeni12345")); });
    // The prefix ties the returned URL to the server's own upload folder. A success that came back
    // without a URL, or with one from another place, fails the row.
    SATIR("profil foto", "veli",
      [dosya] { return veri(ProfilApiService::fotoYukle(dosya), QStringLiteral("foto_url"), metin("foto_url", QStringLiteral("/uploads/standin/"))); });
    SATIR("kres profil", "kres", [] { return okunur(KresProfilApiService::get(), &KresProfilBilgi::fromJson); });
    SATIR("kres profil guncelle", "kres", [] { return KresProfilApiService::guncelle(obj(R"({"hakkinda":"Bahçeli kreş"})")); });
    SATIR("galeri list", "kres", [] { return okunur(KresProfilApiService::galeriList(), &KresFotografModel::listFromJson); });
    // The cover goes to photo 3 and the delete below takes photo 4, so the two rows do not act on
    // the same record.
    SATIR("galeri kapak", "kres", [] { return KresProfilApiService::galeriKapakAyarla(3); });
    SATIR("galeri ekle", "kres", [dosya] { return KresProfilApiService::galeriEkleDosya(dosya, "galeri"); });
    SATIR("galeri sil", "kres", [] { return KresProfilApiService::galeriSil(4); });
    // The result is a struct with the list inside, which fits none of the dolu overloads, so the
    // row unpacks it itself and builds the answer with sonuc.
    SATIR("bildirim liste has rows", "veli", []() -> QCoro::Task<ApiResponse> {
        co_return sonuc(!(co_await BildirimApiService::liste()).liste.isEmpty());
    });
    SATIR("bildirim liste yaniti", "veli", [] {
        return okunur(BildirimApiService::listeYanit(), [](const boost::json::value &d) { return BildirimApiService::listeOf(d).liste; });
    });
    // Needs at least one unread notification, so it has to stand before the row that marks them
    // all as read.
    SATIR("bildirim sayim", "veli", []() -> QCoro::Task<ApiResponse> { co_return sonuc((co_await BildirimApiService::sayim()).toplam > 0); });
    SATIR("bildirim oku", "veli", [] { return evet(BildirimApiService::oku(1)); });
    // Marks all as read, then asks for the count and the list, one after the other so that both
    // see the change. All three views must agree: total 0, no category left, and 0 unread in the
    // list. The rows above that need unread notifications would fail if they came after this one.
    SATIR("bildirim okununca sayim duser", "veli", []() -> QCoro::Task<ApiResponse> {
        const bool okundu = co_await BildirimApiService::oku(std::nullopt, true);
        const auto sayim = co_await BildirimApiService::sayim();
        const auto liste = co_await BildirimApiService::liste();
        co_return sonuc(okundu && sayim.toplam == 0 && sayim.kategoriler.isEmpty() && liste.okunmamis == 0);
    });
    // Deletes all notifications of the parent, so the reads of that list stand above it.
    SATIR("bildirim sil", "veli", [] { return evet(BildirimApiService::sil({}, true)); });
    // One session of 60 seconds and one screen are sent, so the answer must count 1 and 1. The
    // path is written out in the row because dogrudanIsteklerinSatiriVar searches the row texts
    // for istatistik/kaydet.php.
    SATIR("kullanim istatistigi", "veli", [] {
        return sayilar(ApiBase::post(QStringLiteral("istatistik/kaydet.php"),
                                     obj(R"({"oturumlar":[{"platform":"windows","baslangic":"2026-12-16 09:00:00","bitis":"2026-12-16 09:01:00","sure_sn":60}],)"
                                         R"("ekranlar":[{"ekran":"/veli/home","sure_sn":60,"zaman":"2026-12-16 09:00:00"}]})")),
                       {{"oturum_sayisi", 1}, {"ekran_sayisi", 1}});
    });
    SATIR("bildirim tercih get", "veli", []() -> QCoro::Task<ApiResponse> { co_return sonuc(!(co_await BildirimApiService::tercihGet()).isEmpty()); });
    SATIR("bildirim tercih oku", "veli", [] { return var(BildirimApiService::tercihOku()); });
    // The same setting is read in three ways: the method that returns the preferences directly,
    // the one that returns an optional, and here the plain answer with its reader applied by
    // okunur. A failure in this last form shows the backend's status as well.
    SATIR("bildirim tercih yaniti", "veli", [] { return okunur(BildirimApiService::tercihGetYanit(), &BildirimApiService::tercihlerOf); });
    SATIR("bildirim tercih set", "veli", [] { return evet(BildirimApiService::tercihSet(BildirimKategori::odeme, true)); });
    SATIR("bildirim push sil", "veli", [] { return evet(BildirimApiService::pushSil("eski-token")); });

    // Messaging, as the parent (user 4) and the teacher (user 3) of chat 1, and the assistant.
    SATIR("mesaj sohbetler", "veli", [] { return satirlariOkur(MesajlasmaApiService::sohbetlerSonuc(4, "veli"), &nesneler<MesajSohbet>); });
    // The Raw method yields an array without the optional, so it goes to the JSON overload of
    // dolu, and a failed read shows up as an empty array.
    SATIR("mesaj sohbetler ham", "ogretmen", [] { return dolu(MesajlasmaApiService::sohbetlerRaw(3, "ogretmen")); });
    // Uses the controller's own reader and not nesneler, so the rows are taken in the way the chat
    // page takes them.
    SATIR("mesajlar", "veli", [] { return satirlariOkur(MesajlasmaApiService::mesajlarSonuc(4, "veli", 1, 50), &MesajlasmaController::_mesajlarOf); });
    SATIR("mesajlar yenileri", "veli", [] { return dolu(MesajlasmaApiService::mesajlarRaw(4, "veli", 1, 100, 2)); });
    // The count must be above zero, which holds only until the parent marks the chat as read in
    // the "mesaj okundu" row further down.
    SATIR("mesaj okunmamis", "veli", []() -> QCoro::Task<ApiResponse> { co_return sonuc(co_await MesajlasmaApiService::okunmamisSayisi(4, "veli") > 0); });
    // The badge asks for the count itself and reads `toplam`.
    SATIR("mesaj rozeti", "veli", []() -> QCoro::Task<ApiResponse> {
        // The address is put together by hand because the badge does so too. The text
        // action=unread_count has to stay readable in this row: the coverage test looks for
        // exactly that piece.
        const ApiResponse r = co_await ApiBase::get(QString::fromLatin1(MesajlasmaApiService::kPath)
                                                    + QStringLiteral("?action=unread_count&rol=veli&kullanici_id=4"));
        // if_contains gives a null pointer when the key is missing, and value_or(0) brings
        // whatever could not be read as a whole number down to 0. A wrong key or type therefore
        // fails like an empty count.
        co_return sonuc(r.success && MesajlasmaApiService::_whole(r.dataMap().if_contains("toplam")).value_or(0) > 0);
    });
    // The teacher reports typing in chat 1 and the next row reads it as the parent. The second row
    // finds somebody typing only because this one ran just before it.
    SATIR("mesaj yaziyor", "ogretmen", [] { return evet(MesajlasmaApiService::typingSet(3, "ogretmen", 1)); });
    SATIR("mesaj yazanlar", "veli", [] { return dolu(MesajlasmaApiService::typingStatus(4, "veli", 1)); });
    // The name is written in capitals with the dotted İ, so the row passes only if the search
    // still brings rows for that spelling. The message search below does the same with Ş and Ü.
    SATIR("mesaj kisi ara", "veli", [] { return dolu(MesajlasmaApiService::kisiAraSonuc(4, "veli", QStringLiteral("ELİF"))); });
    SATIR("mesaj kisiler", "ogretmen", [] { return dolu(MesajlasmaApiService::kisiAra(3, "ogretmen", {}, 1, {QStringLiteral("veli")})); });
    SATIR("mesaj ara", "veli", [] {
        return satirlariOkur(MesajlasmaApiService::mesajAraSonuc(4, "veli", 1, QStringLiteral("TEŞEKKÜR")), &nesneler<Mesaj>);
    });
    // Returns the stored message or nothing. var asks whether a message came back and does not
    // compare its text with the one sent.
    SATIR("mesaj gonder", "veli", [] {
        return var(MesajlasmaApiService::mesajGonder(4, "veli", 1, {.icerik = QStringLiteral("Yarın gelmiyoruz.")}));
    });
    // From here on chat 1 counts as read for the parent, so the unread count and the badge have to
    // be checked above.
    SATIR("mesaj okundu", "veli", [] { return evet(MesajlasmaApiService::okunduIsaretle(4, "veli", 1)); });
    SATIR("sohbet baslat", "veli", [] { return var(MesajlasmaApiService::sohbetBaslat(2, "kres", 4, "veli")); });
    SATIR("grup olustur", "ogretmen", [] {
        // The members are given as role and id together, with the teacher passed separately as the
        // founder.
        return var(MesajlasmaApiService::grupOlustur(QStringLiteral("Gezi"), 3, "ogretmen",
                                                     {MesajKullanici{.rol = QStringLiteral("veli"), .id = 4},
                                                      MesajKullanici{.rol = QStringLiteral("veli"), .id = 7}}));
    });
    SATIR("mesaj medya", "veli", [dosya] {
        return var(MesajlasmaApiService::medyaYukle(dosya, 4, {}, "veli", 1, "resim"));
    });
    // Another user's name on a request is refused.
    SATIR("baskasi adina mesaj reddedilir", "veli", []() -> QCoro::Task<ApiResponse> {
        // The request carries the parent's token but names user 3 with the role ogretmen. The
        // expected result is an empty optional, which is why the answer is built from !gonderilen
        // and not through reddedilir, which takes an ApiResponse.
        MesajlasmaApiService::Gonderim g{.icerik = QStringLiteral("x")};
        const std::optional<Mesaj> gonderilen = co_await MesajlasmaApiService::mesajGonder(3, "ogretmen", 1, std::move(g));
        co_return sonuc(!gonderilen);
    });
    // Without a key of the user's own the question goes to the backend's proxy.
    SATIR("asistan", "veli", []() -> QCoro::Task<ApiResponse> {
        // The provider is chosen inside the coroutine, before the question is sent, because
        // sendMessage takes no provider and works with the active one.
        co_await AiService::setActiveProvider(AiProvider::anthropic);
        try {
            // The history is one user turn and is moved into the call. The reply is judged by
            // being non-empty, since its wording is not part of the contract.
            QList<AiTurn> gecmis{{QStringLiteral("user"), QStringLiteral("Merhaba")}};
            const QString cevap = co_await AiService::sendMessage(std::move(gecmis));
            co_return sonuc(!cevap.isEmpty());
        } catch (const AiException &e) {
            // The exception's text is copied into the answer so that the failed row tells why the
            // assistant did not reply; sonuc(false) alone would print its general message.
            ApiResponse r = sonuc(false);
            r.message = e.toString();
            co_return r;
        }
    });

    // Pages that ask the backend themselves, read as they read it.
    SATIR("panel ozet", "kres", [] { return okunur(ApiBase::get(QStringLiteral("kres/istatistik/ozet.php")), kayit<KresIstatistikOzet>()); });
    // These rows spell out the path in the same form as the controller's source.
    // dogrudanIsteklerinSatiriVar looks for that string both in the source file and in the row
    // texts, so a changed path has to be changed in its table and here.
    SATIR("panel gun sonu", "kres", [] { return okunur(ApiBase::get(QStringLiteral("gun_sonu/kres_ozet")), kayit<GunSonuKresOzet>()); });
    SATIR("panel gelisim", "kres", [] { return okunur(ApiBase::get(QStringLiteral("gelisim/tamamlanma")), kayit<GelisimTamamlanmaOzet>()); });
    SATIR("panel uyumluluk", "kres", [] { return okunur(ApiBase::get(QStringLiteral("kres/istatistik/uyumluluk.php")), kayit<KresUyumluluk>()); });
    // The second argument, "file", is the name of the form field that carries the upload. As in
    // the profile photo row, the returned URL must lie under the server's upload folder.
    SATIR("ogretmen rapor pdf", "ogretmen", [dosya] {
        return veri(ApiBase::upload(QStringLiteral("bulten/pdf_upload"), QStringLiteral("file"), dosya), QStringLiteral("url"),
                    metin("url", QStringLiteral("/uploads/standin/")));
    });

    // Staff module.
    SATIR("personel listesi", "kres", [] { return okunur(KresPersonelApiService::personelListesi(1), satirlar({"liste", "personel", "kayitlar"})); });
    // A detail answer is accepted as any object with at least one field, because nesne does not
    // name the fields it expects.
    SATIR("personel detay", "kres", [] { return okunur(KresPersonelApiService::personelDetay(1, 2), nesne()); });
    // Ik::listeOku is the shared reader of the staff pages, so most of the lists below use it,
    // where personnel, departments and positions name their possible keys through satirlar.
    SATIR("personel izinleri", "kres", [] { return okunur(KresPersonelApiService::personelIzinleri(1), &Ik::listeOku); });
    SATIR("departmanlar", "kres", [] { return okunur(KresPersonelApiService::departmanListesi(1), satirlar({"liste", "kayitlar"})); });
    SATIR("pozisyonlar", "kres", [] { return okunur(KresPersonelApiService::pozisyonListesi(1), satirlar({"liste", "kayitlar"})); });
    // The write rows of this module hand over small JSON objects and look at the success flag.
    // Whether a field was stored with the right value is not checked here.
    SATIR("personel ekle", "kres", [] { return KresPersonelApiService::personelEkle(obj(R"({"kurum_id":1,"ad_soyad":"Can Ay","eposta":"can@demo.zivezov"})")); });
    SATIR("personel guncelle", "kres", [] { return KresPersonelApiService::personelGuncelle(obj(R"({"kurum_id":1,"id":4,"telefon":"5550000099"})")); });
    SATIR("izin ekle", "kres", [] { return KresPersonelApiService::personelIzinEkle(obj(R"({"kurum_id":1,"personel_id":3,"tur":"yillik","baslangic":"2027-01-02","bitis":"2027-01-03"})")); });
    SATIR("izin guncelle", "kres", [] { return KresPersonelApiService::personelIzinGuncelle(obj(R"({"kurum_id":1,"id":2,"aciklama":"x"})")); });
    SATIR("izin durum", "kres", [] { return KresPersonelApiService::personelIzinDurum(obj(R"({"kurum_id":1,"id":1,"durum":"onaylandi"})")); });
    // The department is added and removed again by name in the next row, which leaves the list as
    // the reads above found it.
    SATIR("departman ekle", "kres", [] { return KresPersonelApiService::departmanEkle("Temizlik", 1); });
    SATIR("departman sil", "kres", [] { return KresPersonelApiService::departmanSil("Temizlik", 1); });
    SATIR("pozisyon ekle", "kres", [] { return KresPersonelApiService::pozisyonEkle("mutfak", 1, "Aşçı yardımcısı"); });
    SATIR("pozisyon sil", "kres", [] { return KresPersonelApiService::pozisyonSil(5, 1); });
    SATIR("belge liste", "kres", [] { return okunur(KresPersonelApiService::personelBelgeListesi(1), &Ik::listeOku); });
    SATIR("cikarma liste", "kres", [] { return okunur(KresPersonelApiService::cikarmaListesi(1), &Ik::listeOku); });
    // The controller first picks the statistics out of the answer and CikarmaIstatistik reads the
    // result. When nothing could be picked out, value() throws, and okunur reports that as a
    // refusal by the reader.
    SATIR("cikarma istatistik", "kres", [] { return okunur(KresPersonelApiService::cikarmaIstatistik(1), [](const boost::json::value &d) {
        return CikarmaIstatistik::fromJson(KurumPersonelCikarmaController::istatistikOku(d).value());
    }); });
    SATIR("onboarding liste", "kres", [] { return okunur(KresPersonelApiService::onboardingListesi(1), &Ik::listeOku); });
    SATIR("mesai liste", "kres", [] { return okunur(KresPersonelApiService::mesaiListesi(1), &Ik::listeOku); });
    SATIR("mesai bugun", "kres", [] { return okunur(KresPersonelApiService::mesaiBugunTum(1), &Ik::listeOku); });
    SATIR("vardiya liste", "kres", [] { return okunur(KresPersonelApiService::vardiyaListesi(1), &Ik::listeOku); });
    SATIR("maas ayar liste", "kres", [] { return okunur(KresPersonelApiService::maasAyarListesi(1), &Ik::listeOku); });
    SATIR("sigorta liste", "kres", [] { return okunur(KresPersonelApiService::sigortaListesi(1), &Ik::listeOku); });
    SATIR("performans liste", "kres", [] { return okunur(KresPersonelApiService::performansListesi(1), &Ik::listeOku); });
    SATIR("sozlesme liste", "kres", [] { return okunur(KresPersonelApiService::sozlesmeListesi(1), &Ik::listeOku); });
    SATIR("sertifika liste", "kres", [] { return okunur(KresPersonelApiService::sertifikaListesi(1), &Ik::listeOku); });
    SATIR("atama liste", "kres", [] { return okunur(KresPersonelApiService::atamaListesi(1), &Ik::listeOku); });
    SATIR("egitim katalog", "kres", [] { return okunur(KresPersonelApiService::egitimKatalogu(1), &Ik::listeOku); });
    SATIR("talep liste", "kres", [] { return okunur(KresPersonelApiService::talepListesi(1), &Ik::listeOku); });
    SATIR("bildirim liste", "kres", [] { return okunur(KresPersonelApiService::bildirimListesi(1), &Ik::listeOku); });
    SATIR("not liste", "kres", [] { return okunur(KresPersonelApiService::personelNotListesi(1), &Ik::listeOku); });
    SATIR("organizasyon", "kres", [] { return okunur(KresPersonelApiService::organizasyonAgaci(1), &Ik::listeOku); });
    SATIR("kadro durumu", "kres", [] { return okunur(KresPersonelApiService::kadroDurumu(1), &KurumPersonelAnalitikController::kadroOku); });
    SATIR("analitik", "kres", [] { return okunur(KresPersonelApiService::personelAnalitik(1), kayit<IkAnalitik>()); });
    // The page shows the share as it is sent.
    SATIR("analitik turnover bir ondalik", "kres", [] {
        // The number is tested in its text form, because that is where surplus digits show. The
        // pattern takes 12 and 12.5 but refuses 12.34, and a minus sign fails too. The type is
        // checked first, so a share sent as text does not pass.
        return veri(KresPersonelApiService::personelAnalitik(1), QStringLiteral("turnover with one decimal at most"), [](const boost::json::object &d) {
            static const QRegularExpression bicim(QStringLiteral(R"(^\d+(\.\d)?$)"));
            const auto *v = d.if_contains("turnover");
            return v && v->is_number() && bicim.match(JsonParse::textForm(*v)).hasMatch();
        });
    });
    // The result has to hold all four figures as numbers. Their amounts are not compared, so a
    // change in the calculation goes unnoticed here, but a renamed or missing field does not.
    SATIR("tazminat", "kres", [] { return okunur(KresPersonelApiService::tazminatHesapla(1, 2), sayiAlanlari({"brut_maas", "calisma_yil", "tazminat_brut_esas", "toplam_tazminat"})); });
    SATIR("mesai aylik", "kres", [] { return okunur(KresPersonelApiService::mesaiAylikTum(1, 2026, 12), &Ik::listeOku); });
    // The payroll row asks for November where the row above asks for December. okunur fails an
    // empty list, so each must name a month for which the backend has records.
    SATIR("bordro", "kres", [] { return okunur(KresPersonelApiService::bordroListesi(1, 2026, 11), &Ik::listeOku); });
    // The rows from here to "talep ekle" share one payload, person 2 and a title, whatever the
    // endpoint is about. They establish that the address exists, takes the call in this role and
    // answers with success.
    SATIR("belge ekle", "kres", [] { return KresPersonelApiService::personelBelgeEkle(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    SATIR("cikar", "kres", [] { return KresPersonelApiService::personelCikar(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    SATIR("onboarding baslat", "kres", [] { return KresPersonelApiService::onboardingBaslat(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    SATIR("bordro olustur", "kres", [] { return KresPersonelApiService::personelBordroOlustur(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    SATIR("maas ayar kaydet", "kres", [] { return KresPersonelApiService::maasAyarKaydet(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    SATIR("vardiya ekle", "kres", [] { return KresPersonelApiService::vardiyaEkle(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    SATIR("sigorta kaydet", "kres", [] { return KresPersonelApiService::sigortaKaydet(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    SATIR("performans ekle", "kres", [] { return KresPersonelApiService::performansEkle(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    SATIR("egitim ekle", "kres", [] { return KresPersonelApiService::egitimEkle(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    SATIR("atama ekle", "kres", [] { return KresPersonelApiService::atamaEkle(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    SATIR("sozlesme ekle", "kres", [] { return KresPersonelApiService::personelSozlesmeEkle(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    SATIR("not ekle", "kres", [] { return KresPersonelApiService::personelNotEkle(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    SATIR("talep ekle", "kres", [] { return KresPersonelApiService::talepEkle(1, obj(R"({"personel_id":2,"baslik":"Demo"})")); });
    // The deletes and status changes start only here, after the lists of this module have been
    // read, since those reads fail on an empty list.
    SATIR("belge sil", "kres", [] { return KresPersonelApiService::personelBelgeSil(1, 1); });
    SATIR("aktife al", "kres", [] { return KresPersonelApiService::cikarmaAktifeAl(1, 1); });
    // The third argument is a confirmation word and is written with the dotted capital İ. The
    // record is number 2, because number 1 was taken back into service by the row before.
    SATIR("kalici sil", "kres", [] { return KresPersonelApiService::cikarmaKaliciSil(1, 2, "SİL"); });
    SATIR("onboarding gorev", "kres", [] { return KresPersonelApiService::onboardingGorevTamamla(1, 1, 2); });
    SATIR("bordro odendi", "kres", [] { return KresPersonelApiService::bordroOdendi(1, 3); });
    // Person 2 clocks in here and clocks out in the next row, so the check-out has an open entry
    // to close.
    SATIR("mesai giris", "kres", [] { return KresPersonelApiService::mesaiGiris(1, 2); });
    SATIR("mesai cikis", "kres", [] { return KresPersonelApiService::mesaiCikis(1, 2); });
    SATIR("vardiya sil", "kres", [] { return KresPersonelApiService::vardiyaSil(1, 2); });
    SATIR("performans sil", "kres", [] { return KresPersonelApiService::performansSil(1, 1); });
    SATIR("egitim sil", "kres", [] { return KresPersonelApiService::egitimSil(1, 2); });
    SATIR("sertifika sil", "kres", [] { return KresPersonelApiService::sertifikaSil(1, 1); });
    SATIR("atama tamamla", "kres", [] { return KresPersonelApiService::atamaTamamla(1, 1); });
    SATIR("sozlesme feshet", "kres", [] { return KresPersonelApiService::sozlesmeFeshet(1, 2); });
    SATIR("talep cevapla", "kres", [] { return KresPersonelApiService::talepCevapla(1, 1, "Uygun", "onaylandi"); });
    SATIR("bildirim okundu", "kres", [] { return KresPersonelApiService::bildirimOkundu(1, 1); });
    SATIR("aktif pasif", "kres", [] { return KresPersonelApiService::personelAktifPasif(1, 4); });
    SATIR("personel foto", "kres", [dosya] { return KresPersonelApiService::personelFotoYukle(dosya, 1, 2); });
    SATIR("izin sil", "kres", [] { return KresPersonelApiService::personelIzinSil(2, 1); });
    SATIR("personel sil", "kres", [] { return KresPersonelApiService::personelSil(5, 1); });

    // Nursery administration.
    SATIR("siniflar", "kres", [] {
        // Being non-empty is tested first, because all_of would accept a nursery without classes.
        // The count must be a number above 0 in each class, so a field that is missing, null or 0
        // fails; the demo data must therefore keep at least one child in every class.
        return veri(KresYonetimApiService::siniflarGetir(1), QStringLiteral("kayitli_cocuk_sayisi of every class"), [](const boost::json::object &data) {
            const auto *rows = data.if_contains("siniflar");
            return rows && rows->is_array() && !rows->get_array().empty()
                && std::all_of(rows->get_array().begin(), rows->get_array().end(), [](const boost::json::value &row) {
                       const auto *n = row.as_object().if_contains("kayitli_cocuk_sayisi");
                       return n && n->is_number() && n->to_number<double>() > 0;
                   });
        });
    });
    SATIR("sinif ekle", "kres", [] { return KresYonetimApiService::sinifEkle(obj(R"({"ad":"Gökkuşağı","yas_grubu":"oyun","kapasite":10})")); });
    SATIR("sinif guncelle", "kres", [] { return KresYonetimApiService::sinifGuncelle(1, obj(R"({"kapasite":14})")); });
    // The reader needs the list of possible keys besides the data, so it is wrapped in a lambda
    // that supplies them; okunur calls a reader with the data alone. The same wrapping is used
    // wherever a KayitJson function appears below.
    SATIR("sinif cocuklar", "kres", [] { return okunur(KresYonetimApiService::sinifaCocuklar(1), [](const boost::json::value &d) { return KayitJson::liste(d, {"cocuklar", "data"}); }); });
    // The search text "Elif" is part of the request, so the row passes only if the filtered list
    // still holds a teacher.
    SATIR("ogretmenler", "kres", [] { return okunur(KresYonetimApiService::ogretmenlerGetir(1, QStringLiteral("Elif")), kayitlar<OgretmenModel>("ogretmenler")); });
    SATIR("ogretmen ekle", "kres", [] { return KresYonetimApiService::ogretmenEkle(obj(R"({"ad":"Naz","soyad":"Tan","email":"naz@demo.zivezov"})")); });
    SATIR("ogretmen guncelle", "kres", [] { return KresYonetimApiService::ogretmenGuncelle(6, obj(R"({"brans":"Müzik"})")); });
    SATIR("veliler", "kres", [] { return okunur(KresYonetimApiService::velilerGetir(1), kayitlar<VeliModel>("veliler")); });
    SATIR("veli ekle", "kres", [] { return KresYonetimApiService::veliEkle(obj(R"({"ad":"Oya","soyad":"Kar","email":"oya@demo.zivezov"})")); });
    SATIR("veli guncelle", "kres", [] { return KresYonetimApiService::veliGuncelle(8, obj(R"({"meslek":"Mimar"})")); });
    // Parent 7 is linked to child 4 and the link is removed again in the next row, so the family
    // data is afterwards as it was.
    SATIR("veli cocuk bagla", "kres", [] { return KresYonetimApiService::veliCocukBagla(7, 4, "Teyze"); });
    SATIR("veli cocuk kaldir", "kres", [] { return KresYonetimApiService::veliCocukKaldir(7, 4); });
    SATIR("on kayitlar", "kres", [] { return okunur(KresYonetimApiService::onKayitlarGetir(1), [](const boost::json::value &d) { return KayitJson::kayitlar<KresOnKayit>(d, {"kayitlar", "basvurular", "data"}); }); });
    SATIR("on kayit ekle", "kres", [] { return KresYonetimApiService::onKayitEkle(obj(R"({"cocuk_ad":"Efe","veli_ad":"Sinem"})")); });
    SATIR("on kayit durum", "kres", [] { return KresYonetimApiService::onKayitDurumGuncelle(1, "gorusuldu", QStringLiteral("arandı")); });
    // Approving an application must bring back a password for the parent. metin is called without
    // a prefix, so any text that is not empty will do and the generated value need not be known.
    SATIR("on kayit onayla", "kres", [] { return veri(KresYonetimApiService::onKayitOnayla(2, 2), QStringLiteral("veli_sifre"), metin("veli_sifre")); });
    SATIR("gorusmeler", "kres", [] { return okunur(KresYonetimApiService::gorusmelerGetir(1), [](const boost::json::value &d) { return KayitJson::kayitlar<KresVeliGorusme>(d, {"gorusmeler", "data"}); }); });
    SATIR("gorusme ekle", "kres", [] { return KresYonetimApiService::gorusmeEkle(obj(R"({"cocuk_id":1,"konu":"Tanışma","tarih":"2027-01-05"})")); });
    SATIR("gorusme durum", "kres", [] { return KresYonetimApiService::gorusmeDurumGuncelle(1, "tamamlandi"); });
    SATIR("rehberlik", "kres", [] { return okunur(KresYonetimApiService::rehberlikNotlari(1, 1), [](const boost::json::value &d) { return KayitJson::kayitlar<KresRehberlikNotu>(d, {"kayitlar", "notlar", "data"}); }); });
    SATIR("rehberlik ekle", "kres", [] { return KresYonetimApiService::rehberlikNotEkle(obj(R"({"cocuk_id":2,"baslik":"Not","icerik":"x"})")); });
    SATIR("portfolyo", "kres", [] { return okunur(KresYonetimApiService::portfolyoGetir(1, 1), [](const boost::json::value &d) { return KayitJson::kayitlar<KresPortfolyoKaydi>(d, {"kayitlar", "data"}); }); });
    SATIR("portfolyo ekle", "kres", [] { return KresYonetimApiService::portfolyoEkle(obj(R"({"cocuk_id":2,"baslik":"Resim"})")); });
    SATIR("gelisim alanlari", "kres", [] { return okunur(KresYonetimApiService::gelisimAlanlari(1, 1), satirlar({"alanlar"})); });
    SATIR("saglik kayitlari", "kres", [] { return okunur(KresYonetimApiService::saglikKayitlari(1), [](const boost::json::value &d) { return KayitJson::kayitlar<KresSaglikKaydi>(d, {"kayitlar", "data"}); }); });
    SATIR("saglik ekle", "kres", [] { return KresYonetimApiService::saglikKayitEkle(obj(R"({"cocuk_id":2,"tip":"alerji","baslik":"Polen"})")); });
    SATIR("asi takvimi", "kres", [] { return okunur(KresYonetimApiService::asiTakvimiGetir(1, 1), [](const boost::json::value &d) { return KayitJson::kayitlar<KresAsi>(d, {"asilar", "data"}); }); });
    // The controller's reader is given the day once more as an argument, the same one as in the
    // request. It returns a larger result, and .satirlar selects the part whose emptiness okunur
    // tests.
    SATIR("yoklama getir", "kres", [] {
        return okunur(KresYonetimApiService::yoklamaGetir(1, "2026-12-16"),
                      [](const boost::json::value &d) { return KresDevamsizlikController::gunOku(d, std::nullopt, QStringLiteral("2026-12-16")).satirlar; });
    });
    SATIR("yoklama kaydet", "kres", [] {
        // One entry is sent, for child 1 in class 1, so one record is stored and none refused.
        // Both numbers are checked because a success flag alone would not tell a stored entry from
        // a refused one.
        return sayilar(KresYonetimApiService::yoklamaKaydet(1, "2026-12-16", arr(R"([{"cocuk_id":1,"durum":"var"}])"), 1), {{"kayit_sayisi", 1}, {"reddedilen_sayisi", 0}});
    });
    SATIR("devamsizlik raporu", "kres", [] { return okunur(KresYonetimApiService::devamsizlikRaporu(1, 12, 2026), &KresDevamsizlikController::raporOku); });
    SATIR("kullanici bilgilendir", "kres", [] { return KresYonetimApiService::kullaniciBilgilendir(6, "email", "Gecici123"); });
    SATIR("kullanici ozet", "kres", [] { return okunur(KresYonetimApiService::kullaniciOzet(1), &KresKullaniciOzet::fromJson); });
    SATIR("cocuk ozet", "kres", [] { return okunur(KresYonetimApiService::cocukOzet(1, 1), &CocukOzeti::fromJson); });
    SATIR("kvkk list", "kres", [] { return okunur(KresYonetimLogApiService::kvkkList(), kayitlar<admin::KvkkTalep>("talepler")); });
    SATIR("audit list", "kres", [] { return okunur(KresYonetimLogApiService::auditList(), [](const boost::json::value &d) { return KresAuditLogController::oku(d, 0); }); });
    // Request and reading are separate steps in this service, so the row joins them itself. ok
    // reports whether the answer could be taken, and the list must also hold at least one entry.
    SATIR("admin audit", "admin", []() -> QCoro::Task<ApiResponse> {
        const AuditListeSonucu s = AuditLogApiService::oku(co_await AuditLogApiService::listeIste());
        co_return sonuc(s.ok && !s.liste.isEmpty());
    });

    // Statistics, candidates, finance, platform administration.
    SATIR("kres istatistik", "kres", [] { return var(KresIstatistikApiService::ozet()); });
    SATIR("aktivite ozet", "kres", [] { return var(AktiviteIstatistikApiService::ozet("haftalik", "hepsi")); });
    SATIR("aktivite kullanicilar", "kres", [] { return dolu(AktiviteIstatistikApiService::kullanicilar("veli")); });
    SATIR("aktivite ekranlar", "kres", [] { return dolu(AktiviteIstatistikApiService::ekranlar(84, "hepsi")); });
    // The typed calls above give a result or none. The calls ending in Yaniti return the answer
    // itself, and the service's own reader is applied to it, so both ways into the endpoint are
    // covered and a failure in this one keeps its status.
    SATIR("aktivite ozet yaniti", "kres", [] { return okunur(AktiviteIstatistikApiService::ozetYaniti("aylik", "veli"), &AktiviteIstatistikApiService::ozetOku); });
    SATIR("aktivite kullanicilar yaniti", "kres",
          [] { return okunur(AktiviteIstatistikApiService::kullanicilarYaniti("ogretmen"), &AktiviteIstatistikApiService::kullanicilarOku); });
    SATIR("aktivite ekranlar yaniti", "kres",
          [] { return okunur(AktiviteIstatistikApiService::ekranlarYaniti(30, "veli"), &AktiviteIstatistikApiService::ekranlarOku); });
    SATIR("uyumluluk", "kres", [] { return var(KresUyumlulukApiService::getir()); });
    SATIR("erken uyari", "kres", [] { return var(KresErkenUyariApiService::getir()); });
    SATIR("aday list", "kres", [] { return dolu(KresAdayApiService::list()); });
    SATIR("erken uyari yaniti", "kres", [] { return okunur(KresErkenUyariApiService::yanit(), kayit<ErkenUyari>()); });
    SATIR("aday list yaniti", "kres", [] { return okunur(KresAdayApiService::listYaniti(QStringLiteral("yeni")), &KresAdayApiService::listeOku); });
    SATIR("aday huni", "kres", [] { return var(KresAdayApiService::huni()); });
    // The service returns a bool for this write, so evet wraps it and a failure carries no reason
    // from the backend.
    SATIR("aday kaydet", "kres", [] { return evet(KresAdayApiService::kaydet(obj(R"({"veli_ad":"Berk Ay","telefon":"5550000077","durum":"yeni","oncelik":false})"))); });
    SATIR("aday sil", "kres", [] { return evet(KresAdayApiService::sil(6)); });
    SATIR("finansal ozet", "kres", [] { return okunur(KresFinansApiService::finansalOzet(1, 12, 2026), &FinansOzet::fromJson); });
    SATIR("gelirler", "kres", [] { return okunur(KresFinansApiService::gelirlerGetir(1, 12, 2026), [](const boost::json::value &d) { return KayitJson::liste(d, {"kayitlar"}); }); });
    SATIR("giderler", "kres", [] { return okunur(KresFinansApiService::giderlerGetir(1, 12, 2026), [](const boost::json::value &d) { return KayitJson::liste(d, {"kayitlar"}); }); });
    SATIR("gelir ekle", "kres", [] { return KresFinansApiService::gelirEkle(obj(R"({"kres_id":1,"kategori":"aidat","tutar":500.0,"tarih":"2026-12-16"})")); });
    SATIR("gider ekle", "kres", [] { return KresFinansApiService::giderEkle(obj(R"({"kres_id":1,"kategori":"fatura","tutar":300.0,"tarih":"2026-12-16"})")); });
    // The kind of record is named by the first argument and the id follows, so one endpoint can
    // delete from more than one place.
    SATIR("finans sil", "kres", [] { return KresFinansApiService::finansSil("kres_finans_kalem", 4, 1); });
    SATIR("sozlesmeler", "kres", [] { return okunur(KresFinansApiService::sozlesmeler(1), [](const boost::json::value &d) { return KayitJson::liste(d, {"kayitlar"}); }); });
    SATIR("sozlesme istatistik", "kres", [] { return okunur(KresFinansApiService::sozlesmeIstatistik(1), nesne()); });
    SATIR("sozlesme ekle", "kres", [] { return KresFinansApiService::sozlesmeEkle(obj(R"({"kres_id":1,"tip":"veli","cocuk_id":2,"baslik":"Sözleşme"})")); });
    SATIR("sozlesme guncelle", "kres", [] { return KresFinansApiService::sozlesmeGuncelle(obj(R"({"id":2,"indirim_yuzde":5.0})")); });
    SATIR("sozlesme belge", "kres", [dosya] { return KresFinansApiService::sozlesmeBelgeYukle(2, dosya); });
    SATIR("harcamalar", "kres", [] { return okunur(KresFinansApiService::harcamaListele(1, 12, 2026), [](const boost::json::value &d) { return KayitJson::liste(d, {"kayitlar"}); }); });
    SATIR("harcama ekle", "kres", [] { return KresFinansApiService::harcamaEkle(obj(R"({"kres_id":1,"kategori":"oyuncak","tutar":250.0})")); });
    SATIR("harcama guncelle", "kres", [] { return KresFinansApiService::harcamaGuncelle(obj(R"({"id":3,"durum":"odendi"})")); });
    SATIR("harcama sil", "kres", [] { return KresFinansApiService::harcamaSil(2, 1); });
    SATIR("burslar", "kres", [] { return okunur(KresFinansApiService::burslarGetir(1), [](const boost::json::value &d) { return KayitJson::liste(d, {"kayitlar"}); }); });
    SATIR("burs ekle", "kres", [] { return KresFinansApiService::bursEkle(obj(R"({"kres_id":1,"cocuk_id":3,"oran_yuzde":15.0})")); });
    SATIR("burs guncelle", "kres", [] { return KresFinansApiService::bursGuncelle(obj(R"({"id":1,"oran_yuzde":12.0})")); });
    // A contract or a scholarship is only for a child of the nursery itself.
    SATIR("sozlesme ekle other child refused", "kres", []() -> QCoro::Task<ApiResponse> {
        // Child 999 is the point of the row, and the status is compared as well: a refusal for
        // some other reason, such as a wrong field, would not pass as 404. The scholarship row
        // below does the same.
        const ApiResponse a = co_await KresFinansApiService::sozlesmeEkle(obj(R"({"kres_id":1,"tip":"kayit","cocuk_id":999,"baslik":"Sözleşme"})"));
        co_return sonuc(!a.success && a.statusCode == 404);
    });
    SATIR("burs ekle other child refused", "kres", []() -> QCoro::Task<ApiResponse> {
        const ApiResponse a = co_await KresFinansApiService::bursEkle(obj(R"({"kres_id":1,"cocuk_id":999,"oran_yuzde":15.0})"));
        co_return sonuc(!a.success && a.statusCode == 404);
    });
    SATIR("odeme plani", "kres", [] {
        // A duration of 10 for the single child 2 must give adet 10 and cocuk_adet 1. Without
        // regard to cocuk_id the plan would cover the other children too and both figures would be
        // higher.
        return sayilar(KresFinansApiService::odemePlaniOlustur(obj(R"({"kres_id":1,"plan_adi":"2027 Aidat","tutar":5000.0,"periyot":"aylik",)"
                                                                   R"("baslangic_tarihi":"2027-01-05","sure":10,"burs_uygula":true,"cocuk_id":2})")),
                       {{"adet", 10}, {"cocuk_adet", 1}});
    });
    SATIR("kar zarar", "kres", [] { return var(KresKarZararApiService::getir(2026)); });
    SATIR("odemeler kres", "kres", [] { return okunur(OdemelerApiService::list(), [](const boost::json::value &d) { return KayitJson::liste(d, {"odemeler", "kayitlar", "data"}); }); });
    // The same list method as in the row above, asked as a parent for child 1 and read by the
    // parent page's own reader. The two pages take different shapes from one endpoint, so each
    // needs its row.
    SATIR("odemeler veli", "veli", [] { return okunur(OdemelerApiService::list({.cocukId = 1}), &VeliOdemeSayfa::oku); });
    SATIR("odeme kaydet", "kres",
      [] { return OdemelerApiService::kaydet({.cocukId = 3, .kresId = 1, .donem = QStringLiteral("2027-01"), .vadeTarihi = QStringLiteral("2027-01-05"),
                             .tutar = 7500, .tur = QStringLiteral("aidat"), .odenen = 0}); });
    SATIR("odeme hatirlat", "kres", [] { return OdemelerApiService::hatirlat(4); });
    // The three numbers say how much was sent. They may be 0, since sayiAlanlari looks at the type
    // and not at the amount.
    SATIR("toplu hatirlat", "kres", [] { return okunur(OdemelerApiService::topluHatirlat(), sayiAlanlari({"odeme", "bildirim", "sms"})); });
    SATIR("hatirlatma ayar", "kres", [] { return okunur(OdemelerApiService::hatirlatmaAyar(), nesne()); });
    SATIR("hatirlatma ayar kaydet", "kres", [] { return OdemelerApiService::hatirlatmaAyarKaydet(obj(R"({"aktif":1,"gun_once":2})")); });
    SATIR("online ayar", "kres", [] { return okunur(OdemelerApiService::onlineOdemeAyar(), nesne()); });
    SATIR("online ayar kaydet", "kres", [] { return OdemelerApiService::onlineOdemeAyarKaydet(obj(R"({"aktif":0})")); });
    SATIR("dekont durum", "kres", [] { return OdemelerApiService::dekontDurum("onaylandi", 2); });
    SATIR("sozlesmelerim", "veli", [] { return okunur(OdemelerApiService::sozlesmelerim(1), &VeliSozlesmeler::oku); });
    SATIR("dekont yukle", "veli", [dosya] { return OdemelerApiService::dekontYukle(2, dosya); });
    SATIR("online baslat", "veli", [] { return OdemelerApiService::onlineOdemeBaslat(2); });
    SATIR("online durum", "veli", [] { return OdemelerApiService::onlineOdemeDurum("DEMO-1"); });
    SATIR("odeme sil", "kres", [] { return OdemelerApiService::sil(5); });
    // Two ids are sent and silinen must be 1: payment 3 is deleted, and 99 is neither counted nor
    // treated as an error.
    SATIR("odeme toplu sil", "kres", [] { return sayilar(OdemelerApiService::topluSil({3, 99}), {{"silinen", 1}}); });
    SATIR("admin ozet", "admin", []() -> QCoro::Task<ApiResponse> { co_return sonuc((co_await AdminApiService::ozet()).ok); });
    SATIR("admin users", "admin", []() -> QCoro::Task<ApiResponse> {
        // The total has to equal the number of rows returned, so the row also fails if the list
        // were cut to a page while the total counted all parents.
        const auto s = co_await AdminApiService::usersList({}, QString(), QStringLiteral("veli"));
        co_return sonuc(s.ok && s.toplam == s.liste.size() && !s.liste.isEmpty());
    });
    SATIR("admin kresler", "admin", []() -> QCoro::Task<ApiResponse> { co_return sonuc(!(co_await AdminApiService::kreslerList()).liste.isEmpty()); });
    SATIR("admin aktif pasif", "admin", []() -> QCoro::Task<ApiResponse> { co_return sonuc((co_await AdminApiService::userAktifPasif(true, 8)).ok); });
    SATIR("basvuru kod email", "admin", [] { return KresBasvuruApiService::kodGonderEmail("yeni@demo.zivezov"); });
    // The application codes have four digits, and the kind of code is part of the line, so the
    // profile code sent earlier to the same address is not picked up by mistake.
    SATIR("basvuru dogrula email", "admin", [server] {
        const auto kod = server->waitForOutput(QRegularExpression(QStringLiteral("outbox: .* basvuru_email\\|yeni@demo\\.zivezov: (\\d{4})$")));
        return KresBasvuruApiService::dogrulaEmail("yeni@demo.zivezov", kod.value_or(QString()));
    });
    SATIR("basvuru kod phone", "admin", [] { return KresBasvuruApiService::kodGonderPhone("5550000088"); });
    // The arguments stand the other way round than in dogrulaEmail: the code first and the phone
    // number second. Both are text, so the compiler does not notice when they are swapped.
    SATIR("basvuru dogrula phone", "admin", [server] {
        const auto kod = server->waitForOutput(QRegularExpression(QStringLiteral("outbox: .* basvuru_phone\\|5550000088: (\\d{4})$")));
        return KresBasvuruApiService::dogrulaPhone(kod.value_or(QString()), "5550000088");
    });
    // The phone number is the one confirmed in the row above, while the e-mail address is a new
    // one.
    SATIR("basvuru create", "admin",
      [] { return KresBasvuruApiService::create({.kresAdi = QStringLiteral("Yeni Kreş"), .yetkiliAdi = QStringLiteral("Ece Su"), .email = QStringLiteral("ece@demo.zivezov"),
                             .telefon = QStringLiteral("5550000088"), .sehir = QStringLiteral("Ankara"), .ilce = QStringLiteral("Çankaya"),
                             .adres = QStringLiteral("Adres"), .password = QStringLiteral("Gizli1234")}); });
    SATIR("basvuru list", "admin", [] { return okunur(KresBasvuruApiService::list(), kayitlar<KresBasvuru>("items")); });
    // Application 1 goes through its states in three rows: approved, refused with a reason, then
    // put back. The list row stands before them and does not depend on the state they leave.
    SATIR("basvuru onayla", "admin", [] { return KresBasvuruApiService::onayla(1); });
    SATIR("basvuru reddet", "admin", [] { return KresBasvuruApiService::reddet(1, QStringLiteral("Eksik belge")); });
    SATIR("basvuru geri al", "admin", [] { return KresBasvuruApiService::geriAl(1); });
    SATIR("kvkk talep", "veli", [] { return KvkkApiService::talepOlustur(2, QStringLiteral("Taşınıyoruz")); });
    SATIR("kvkk veli list", "veli", [] { return okunur(KvkkApiService::list(), &VeliKvkkController::decode); });
    SATIR("kvkk iptal", "veli", [] { return KvkkApiService::iptal(2); });
    // The nursery completes request 1, while the parent's row above withdraws request 2, so the
    // two do not compete for one record.
    SATIR("kvkk isle", "kres", [] { return KresYonetimLogApiService::kvkkIsle(1, "tamamla"); });

    // Children, family, hand-over, meetings.
    SATIR("cocuklar veli", "veli", [] { return okunur(CocuklarApiService::list(), &VeliCocuklarimController::decodeList); });
    SATIR("cocuklar sinif", "ogretmen", [] { return okunur(CocuklarApiService::list({.sinifId = 1}), kayitlar<CocukModel>("cocuklar")); });
    // Without a class a teacher gets the children of her own classes (1 and 3) only.
    SATIR("cocuklar ogretmen siniflari", "ogretmen", [] {
        // The row passes no class, and the answer must still be limited. A child of class 2, or
        // one without a class, fails the check; an empty list fails as well, because it would
        // prove nothing about the limit.
        return veri(CocuklarApiService::list(), QStringLiteral("cocuklar of classes 1 and 3"), [](const boost::json::object &data) {
            const auto *rows = data.if_contains("cocuklar");
            if (!rows || !rows->is_array() || rows->get_array().empty())
                return false;
            return std::all_of(rows->get_array().begin(), rows->get_array().end(), [](const boost::json::value &row) {
                const QString sinif = JsonParse::textForm(row.as_object().at("sinif_id"));
                return sinif == QLatin1String("1") || sinif == QLatin1String("3");
            });
        });
    });
    SATIR("cocuk velileri", "kres", [] { return okunur(CocuklarApiService::veliler(1), &OgretmenVeliSatiri::listFromData); });
    SATIR("veli ozet", "veli", [] { return okunur(CocuklarApiService::veliOzet(), &VeliCocuklarimController::decodeOzet); });
    SATIR("cocuk create", "kres", [] { return CocuklarApiService::create(obj(R"({"ad":"Su","soyad":"Er","sinif_id":1})")); });
    SATIR("cocuk update", "kres", [] { return CocuklarApiService::update(6, obj(R"({"notlar":"x"})")); });
    SATIR("cocuk foto", "kres", [dosya] { return CocuklarApiService::uploadFoto(6, dosya); });
    // Together with the next row this shows where the limit lies: the same upload by the same
    // parent is accepted for child 1 and refused with 404 for child 3.
    SATIR("veli foto own child", "veli", [dosya] { return CocuklarApiService::uploadFoto(1, dosya); });
    SATIR("veli foto other child refused", "veli", [dosya]() -> QCoro::Task<ApiResponse> {
        const ApiResponse a = co_await CocuklarApiService::uploadFoto(3, dosya);
        co_return sonuc(!a.success && a.statusCode == 404);
    });
    SATIR("veli saglik", "veli", [] { return CocuklarApiService::veliSaglikGuncelle({.cocukId = 1, .kanGrubu = QStringLiteral("A Rh+")}); });
    SATIR("ogretmen siniflar", "ogretmen", [] { return okunur(OgretmenApiService::siniflar(), satirlar({"siniflar"})); });
    SATIR("teslim yetkili", "veli", [] { return okunur(TeslimYetkiliApiService::list(1), kayitlar<TeslimYetkili>("yetkililer")); });
    SATIR("teslim yetkili kaydet", "veli", [] { return TeslimYetkiliApiService::kaydet({.cocukId = 1, .adSoyad = QStringLiteral("Ali Demir")}); });
    SATIR("teslim yetkili sil", "veli", [] { return TeslimYetkiliApiService::sil(2); });
    SATIR("teslim izin", "ogretmen", [] { return okunur(TeslimIzinApiService::list(1, true), kayitlar<TeslimIzin>("izinler")); });
    SATIR("teslim izin olustur", "veli",
      [] { return TeslimIzinApiService::olustur({.cocukId = 1, .adSoyad = QStringLiteral("Nil Ak"), .baslangic = QStringLiteral("2026-12-20"),
                                                  .bitis = QStringLiteral("2026-12-20")}); });
    // The parent withdraws permission 1 after the teacher's list has been read, since that list
    // must not be empty.
    SATIR("teslim izin iptal", "veli", [] { return TeslimIzinApiService::iptal(1); });
    SATIR("gorusmeler veli", "veli", [] { return okunur(GorusmelerApiService::list({.cocukId = 1}), &VeliGorusmeListesi::oku); });
    SATIR("gorusme personel", "veli", [] { return okunur(GorusmelerApiService::personel(), kayitlar<PersonelOzet>("personel")); });
    SATIR("gorusme talep", "veli", [] { return GorusmelerApiService::talepOlustur({.hedefId = 3, .tarih = QStringLiteral("2026-12-22"), .cocukId = 1}); });
    SATIR("gorusme ogretmen talep", "ogretmen", [] { return GorusmelerApiService::ogretmenTalep({.cocukId = 2, .tarih = QStringLiteral("2026-12-23")}); });
    // The teacher answers meeting 1 before the parent cancels it in the next row; the lists of
    // meetings are read above both.
    SATIR("gorusme yanitla", "ogretmen", [] { return GorusmelerApiService::yanitla(1, "onaylandi"); });
    SATIR("gorusme iptal", "veli", [] { return GorusmelerApiService::iptalEt(1); });

    // Daily records.
    SATIR("yoklama list", "veli", [] { return dolu(YoklamaApiService::list({.cocukId = 1})); });
    SATIR("yoklama gun", "ogretmen", [] { return dolu(YoklamaApiService::list({.tarih = kBugun, .sinifId = 1})); });
    SATIR("yoklama istatistik", "veli", [] { return var(YoklamaApiService::istatistik(QDate(2026, 12, 1), QDate(2026, 12, 31), {}, 1)); });
    SATIR("yoklama toplu kaydet", "ogretmen", [] {
        // Two entries are sent for class 1 and one of them is refused. Child 1 was stored without
        // a refusal in the nursery's own "yoklama kaydet" row, so the refused one is child 3. The
        // request as a whole still succeeds, which is why both counts are checked.
        return sayilar(YoklamaApiService::topluKaydet(arr(R"([{"cocuk_id":1,"durum":"var"},{"cocuk_id":3,"durum":"var"}])"), 1, kBugun),
                       {{"kayit_sayisi", 1}, {"reddedilen_sayisi", 1}});
    });
    // Here the whole answer is fetched and its records are read by key. The typed row for the same
    // day and class calls list, which returns the records already read.
    SATIR("yoklama list yaniti", "ogretmen",
          [] { return okunur(YoklamaApiService::listYanit({.tarih = kBugun, .sinifId = 1}), kayitlar<YoklamaKaydi>("yoklamalar")); });
    SATIR("yoklama istatistik yaniti", "ogretmen",
          [] { return okunur(YoklamaApiService::istatistikYaniti(QDate(2026, 12, 1), QDate(2026, 12, 31), 1), kayit<YoklamaIstatistik>()); });
    SATIR("izin list", "veli", [] { return okunur(YoklamaApiService::izinList(1), kayitlar<VeliIzinBildirim>("izinler")); });
    SATIR("izin olustur", "veli",
      [] { return YoklamaApiService::izinOlustur({.cocukId = 1, .baslangic = QStringLiteral("2026-12-24"), .bitis = QStringLiteral("2026-12-24"),
                                                  .sebep = QStringLiteral("izin")}); });
    SATIR("izin bekleyenler", "ogretmen", [] { return okunur(YoklamaApiService::izinBekleyenler(true), kayitlar<VeliIzinBildirim>("izinler")); });
    // The same request as in the row above, but by the nursery and through its page's reader,
    // which expects to cope with the same answer as the teacher's page.
    SATIR("izin bekleyenler tumu", "kres", [] { return okunur(YoklamaApiService::izinBekleyenler(true), &KresDevamsizlikController::izinleriOku); });
    SATIR("izin durum", "ogretmen", [] { return YoklamaApiService::izinDurum(1); });
    // Notice 1 is deleted last, after the lists have been read and its status has been set in the
    // row before.
    SATIR("izin sil", "veli", [] { return YoklamaApiService::izinSil(1); });
    SATIR("gun sonu kres ozet", "kres", [] { return var(GunSonuApiService::kresOzet()); });
    // A day on which nothing is missing answers 0, and that passes, because only the presence of
    // the number is required.
    SATIR("gun sonu eksik", "ogretmen", [] { return okunur(GunSonuApiService::eksik(1, "2026-12-16"), sayiAlanlari({"eksik"})); });
    SATIR("gun sonu get", "veli", [] { return okunur(GunSonuApiService::get(1, "2026-12-16"), kayit<GunSonuModel>("gun_sonu")); });
    SATIR("gun sonu kaydet", "ogretmen", [] { return GunSonuApiService::kaydet({.cocukId = 5, .tarih = QStringLiteral("2026-12-16"), .mood = QStringLiteral("mutlu")}); });
    // One child's entry is sent, so kayit_sayisi must be 1. It is the same child as in the single
    // save above, which may overwrite that day's record but not change the count.
    SATIR("gun sonu toplu", "ogretmen",
      [] { return sayilar(GunSonuApiService::topluKaydet(arr(R"([{"cocuk_id":5,"ogle":"yedi"}])"), 1, "2026-12-16"), {{"kayit_sayisi", 1}}); });
    SATIR("gun sonu tepki", "veli", [] { return GunSonuApiService::veliGeriBildirim(1, QStringLiteral("mutlu"), "2026-12-16"); });
    SATIR("akis list", "veli", [] { return okunur(AkisApiService::list({.limit = 20}), &AkisSayfasi::sayfa); });
    SATIR("akis create", "ogretmen", [] { return AkisApiService::create("metin", QStringLiteral("Merhaba"), 1); });
    SATIR("akis medya", "ogretmen", [dosya] { return AkisApiService::medyaEkle(1, dosya, "resim"); });
    SATIR("yorum list", "veli", [] { return okunur(AkisApiService::yorumList(1), &AkisYorumController::yorumlarOf); });
    // This comment is needed by the row that counts below: the list row before it found at least
    // one comment, and after this one post 1 must have exactly two.
    SATIR("yorum ekle", "veli", [] { return AkisApiService::yorumEkle(1, "Çok güzel"); });
    SATIR("yorum sayisi saklananlar", "veli", [] {
        // Searches the feed for post 1 and compares its yorum_sayisi with 2. If the post is not
        // among the 20 requested, the loop ends and the row fails. Another comment on post 1
        // placed above would make the expected number wrong.
        return veri(AkisApiService::list({.limit = 20}), QStringLiteral("post 1 with 2 comments"), [](const boost::json::object &data) {
            for (const auto &row : data.at("akis").as_array())
                if (JsonParse::textForm(row.as_object().at("id")) == QLatin1String("1"))
                    return JsonParse::textForm(row.as_object().at("yorum_sayisi")) == QLatin1String("2");
            return false;
        });
    });
    SATIR("yorumlar benim", "veli", [] {
        // herSatir demands benim true for all comments on post 1, so they must all be the
        // parent's. The teacher's row below reads the same comments and expects false, which shows
        // that the flag depends on who asks.
        return veri(AkisApiService::yorumList(1), QStringLiteral("benim true"),
                    herSatir("yorumlar", [](const boost::json::object &row) { return row.at("benim") == true; }));
    });
    SATIR("yorumlar baskasinin", "ogretmen", [] {
        return veri(AkisApiService::yorumList(1), QStringLiteral("benim false"),
                    herSatir("yorumlar", [](const boost::json::object &row) { return row.at("benim") == false; }));
    });
    SATIR("begen", "veli", [] {
        // The call is a toggle: the first sets the like and the identical call in the next row
        // removes it. The two expect opposite answers, so a further like on post 1 between them
        // would turn the result round.
        return veri(AkisApiService::begen(1), QStringLiteral("begendim true"), [](const boost::json::object &d) { return d.at("begendim") == true; });
    });
    SATIR("begen geri al", "veli", [] {
        return veri(AkisApiService::begen(1), QStringLiteral("begendim false"), [](const boost::json::object &d) { return d.at("begendim") == false; });
    });
    SATIR("galeri gun", "veli", [] { return okunur(GaleriApiService::gunMedyalari(1, "2026-12-16"), &GaleriMedya::listFromData); });
    SATIR("galeri medya sil", "ogretmen", [] { return GaleriApiService::medyaSil(2); });

    // Child records.
    SATIR("saglik list", "veli", [] { return okunur(SaglikApiService::list(1, "boy_kilo"), kayitlar<BoyKiloKaydi>("kayitlar")); });
    SATIR("ates kaydet", "ogretmen", [] { return SaglikApiService::atesKaydet({.cocukId = 1, .tarih = QStringLiteral("2026-12-16"), .saat = QStringLiteral("11:00"), .derece = 37.8}); });
    SATIR("boy kilo kaydet", "ogretmen", [] { return SaglikApiService::boyKiloKaydet({.cocukId = 1, .tarih = QStringLiteral("2026-12-16"), .kiloKg = 14.4}); });
    SATIR("ilac kaydet", "ogretmen", [] { return SaglikApiService::ilacKaydet({.cocukId = 1, .ilacAdi = QStringLiteral("Şurup"), .tarih = QStringLiteral("2026-12-16"), .saat = QStringLiteral("12:00")}); });
    // The id is written out and not taken from an earlier answer, so it depends on the demo data
    // and on the rows that ran before. The same holds for the other high ids in the table.
    SATIR("ilac verildi", "ogretmen", [] { return SaglikApiService::ilacVerildi(900); });
    // The kind of record goes along with the id, as one service handles fever, growth and medicine
    // entries.
    SATIR("saglik sil", "ogretmen", [] { return SaglikApiService::sil(903, "ates"); });
    SATIR("talimat list", "veli", [] { return okunur(SaglikApiService::talimatList(1), kayitlar<VeliSaglikTalimat>("talimatlar")); });
    SATIR("talimat kaydet", "veli", [] { return SaglikApiService::talimatKaydet({.cocukId = 1, .tip = QStringLiteral("genel"), .baslik = QStringLiteral("Uyku")}); });
    // Instruction 2 is approved by the teacher and then deleted by the parent in the next row, so
    // this order cannot be reversed.
    SATIR("talimat durum", "ogretmen", [] { return SaglikApiService::talimatDurum(2, "onaylandi"); });
    SATIR("talimat sil", "veli", [] { return SaglikApiService::talimatSil(2); });
    SATIR("asi list", "veli", [] { return okunur(AsiApiService::list(1), kayitlar<AsiKaydi>("asilar")); });
    SATIR("gelisim list", "veli", [] { return okunur(GelisimApiService::list(1), kayitlar<GelisimRapor>("raporlar")); });
    SATIR("gelisim kaydet", "ogretmen", [] { return GelisimApiService::kaydet({.cocukId = 5, .tarih = QStringLiteral("2026-12-16"), .baslik = QStringLiteral("Rapor"), .dil = 4}); });
    SATIR("gelisim onayla", "veli", [] { return GelisimApiService::onayla(2); });
    SATIR("gelisim tamamlanma", "kres", [] { return var(GelisimApiService::tamamlanmaOzeti()); });
    SATIR("gelisim sil", "ogretmen", [] { return GelisimApiService::sil(900); });
    SATIR("gozlem list", "ogretmen", [] { return okunur(GozlemApiService::list(1), kayitlar<GozlemNotu>("kayitlar")); });
    SATIR("gozlem kaydet", "ogretmen", [] { return GozlemApiService::kaydet({}, 1, "Not", "2026-12-16", QStringLiteral("genel")); });
    SATIR("gozlem sil", "ogretmen", [] { return GozlemApiService::sil(2); });
    SATIR("olay list", "veli", [] { return okunur(OlayApiService::list(2), &VeliOlayController::oku); });
    // The nursery's view and its narrowed form below, with true as argument, go through the same
    // reader, and both must find at least one incident.
    SATIR("olay kres liste", "kres", [] { return okunur(OlayApiService::kresListe(), &KresOlayDefteriController::oku); });
    SATIR("olay bekleyen", "kres", [] { return okunur(OlayApiService::kresListe(true), &KresOlayDefteriController::oku); });
    SATIR("olay kaydet", "ogretmen",
      [] { return OlayApiService::kaydet({.cocukId = 1, .baslik = QStringLiteral("Düştü"), .tarih = QStringLiteral("2026-12-16"), .saat = QStringLiteral("10:00"),
                                          .tip = QStringLiteral("kaza"), .siddet = QStringLiteral("dusuk")}); });
    SATIR("olay onayla", "veli", [] { return OlayApiService::onayla(1); });
    SATIR("olay sil", "ogretmen", [] { return OlayApiService::sil(900); });
    SATIR("rehberlik veli", "veli", [] { return okunur(RehberlikApiService::veliList(1), kayitlar<RehberlikKaydi>("kayitlar")); });
    SATIR("aktiviteler", "veli", [] { return okunur(AktivitelerApiService::list(1), kayitlar<AktiviteModel>("aktiviteler")); });
    SATIR("aktiviteler cocugun sinifi", "veli", [] {
        // Child 2 is asked for, and activities of class 3 or of no class are accepted. An activity
        // of class 1, where the parent's other child belongs, would fail the row.
        return veri(AktivitelerApiService::list(2), QStringLiteral("class 3 or none"), herSatir("aktiviteler", sinifi({QStringLiteral("3")})));
    });
    SATIR("aktivite istatistik", "kres", [] { return okunur(AktivitelerApiService::istatistik(1), &KresAktiviteIzinController::istatistikleriOku); });
    SATIR("aktivite kaydet", "kres", [] { return AktivitelerApiService::kaydet({.ad = QStringLiteral("Tiyatro"), .tarih = QDate(2027, 2, 3)}); });
    // The parent's decision on activity 1 for child 1 is sent here and read back in the next row.
    SATIR("aktivite karar", "veli", [] { return AktivitelerApiService::kararVer(1, 1, "onaylandi"); });
    SATIR("aktivite karar okunur", "veli", [] {
        // Looks for activity 1 in the list for the same child and compares the stored decision. An
        // activity missing from the list fails, and so does one whose state is unchanged, so a
        // decision accepted but not saved is noticed.
        return veri(AktivitelerApiService::list(1), QStringLiteral("activity 1 onaylandi"), [](const boost::json::object &data) {
            for (const auto &row : data.at("aktiviteler").as_array())
                if (JsonParse::textForm(row.as_object().at("id")) == QLatin1String("1"))
                    return JsonParse::textForm(row.as_object().at("izin_durum")) == QLatin1String("onaylandi");
            return false;
        });
    });
    // Activity 2 is deleted, not 1, which the two rows above work with.
    SATIR("aktivite sil", "kres", [] { return AktivitelerApiService::sil(2); });

    // Planning.
    SATIR("ders list", "veli", [] { return okunur(DersApiService::list("2026-12-16", {.cocukId = 1}), kayitlar<DersModel>("dersler")); });
    SATIR("ders list cocugun sinifi", "veli", [] {
        return veri(DersApiService::list("2026-12-16", {.cocukId = 2}), QStringLiteral("class 3 or none"), herSatir("dersler", sinifi({QStringLiteral("3")})));
    });
    // The reader is given class 1 again besides the data, in agreement with the request.
    SATIR("ders liste", "kres", [] { return okunur(DersApiService::liste("2026-12", {}, 1), [](const boost::json::value &d) { return KresDersController::ayOku(d, 1); }); });
    SATIR("ders kaydet", "kres", [] { return DersApiService::kaydet({.tarih = QStringLiteral("2026-12-18"), .baslik = QStringLiteral("Yoga"), .sinifId = 1}); });
    SATIR("ders toplu", "kres", [] {
        // One day with one lesson makes one record. The position sira is sent as the text "0" and
        // not as a number, which the endpoint has to accept.
        return sayilar(DersApiService::topluKaydet("2026-12", arr(R"([{"tarih":"2026-12-21","dersler":[{"baslangic":"09:00","bitis":"09:40","baslik":"Yoga","aciklama":"","sira":"0"}]}])"), 1),
                       {{"kayit_sayisi", 1}});
    });
    // The template is read before the next row saves an empty list in its place. The meal template
    // below follows the same order.
    SATIR("ders sablon", "kres", [] { return okunur(DersApiService::sablonGet(1), &KresDersController::sablonOku); });
    SATIR("ders sablon kaydet", "kres", [] { return DersApiService::sablonKaydet(true, arr("[]"), 1); });
    SATIR("ders sil", "kres", [] { return DersApiService::sil(1); });
    SATIR("yemek get", "veli", [] { return okunur(YemekApiService::get("2026-12-16"), &KresYemekController::menuOku); });
    SATIR("yemek liste", "kres", [] { return okunur(YemekApiService::liste("2026-12"), kayitlar<YemekMenuModel>("menuler")); });
    SATIR("yemek kaydet", "kres", [] { return YemekApiService::kaydet("2026-12-21", QStringLiteral("Peynir"), QStringLiteral("Çorba"), {}, {}); });
    SATIR("yemek toplu", "kres", [] {
        // One day's menu is sent, with an empty notlar, and must count as one record.
        return sayilar(YemekApiService::topluKaydet("2026-12", arr(R"([{"tarih":"2026-12-22","kahvalti":"Peynir","ogle":"Çorba","ikindi":"Meyve","notlar":""}])")),
                       {{"kayit_sayisi", 1}});
    });
    SATIR("yemek sablon", "kres", [] { return okunur(YemekApiService::sablonGet(), &KresYemekController::sablonOku); });
    SATIR("yemek sablon kaydet", "kres", [] { return YemekApiService::sablonKaydet(false, arr("[]")); });
    SATIR("etkinlik list", "veli", [] { return okunur(EtkinlikApiService::list("2026-12"), kayitlar<Etkinlik>("etkinlikler")); });
    SATIR("etkinlik kaydet", "kres", [] { return EtkinlikApiService::kaydet({.ad = QStringLiteral("Kermes"), .tarih = QStringLiteral("2027-03-01"), .tip = QStringLiteral("etkinlik")}); });
    SATIR("etkinlik katilim", "veli", [] { return EtkinlikApiService::katilimVer(1, 1, "geliyor"); });
    SATIR("etkinlik sil", "kres", [] { return EtkinlikApiService::sil(2); });
    SATIR("akademik list", "ogretmen", [] { return okunur(AkademikTakvimApiService::list("2026-2027"), kayitlar<kres::AkademikOlay>("olaylar")); });
    SATIR("akademik kaydet", "kres", [] { return AkademikTakvimApiService::kaydet({.donemYili = QStringLiteral("2026-2027"), .baslik = QStringLiteral("Karne"), .baslangic = QStringLiteral("2027-01-22"), .tip = QStringLiteral("donem")}); });
    SATIR("akademik sil", "kres", [] { return AkademikTakvimApiService::sil(4); });
    SATIR("egitim plan list", "ogretmen", [] { return okunur(EgitimPlanApiService::list(1), kayitlar<kres::EgitimPlan>("planlar")); });
    SATIR("egitim plan kaydet", "ogretmen", [] { return EgitimPlanApiService::kaydet({.baslik = QStringLiteral("Hafta"), .haftaBaslangic = QStringLiteral("2026-12-21"), .durum = QStringLiteral("taslak"), .sinifId = 1}); });
    SATIR("aktivite list", "ogretmen", [] { return okunur(EgitimPlanApiService::aktiviteList(1), kayitlar<kres::EgitimPlanAktivite>("aktiviteler")); });
    SATIR("aktivite kaydet", "ogretmen", [] { return EgitimPlanApiService::aktiviteKaydet({.planId = 1, .gun = QStringLiteral("sal"), .etkinlikAdi = QStringLiteral("Oyun"), .gelisimAlani = QStringLiteral("motor")}); });
    // Activity 3 is marked as done and activity 2 is deleted below, so the two rows work on
    // different records.
    SATIR("aktivite uygulandi", "ogretmen", [] { return EgitimPlanApiService::aktiviteUygulandi(3, true); });
    SATIR("aktivite sil", "ogretmen", [] { return EgitimPlanApiService::aktiviteSil(2); });
    SATIR("egitim plan sil", "ogretmen", [] { return EgitimPlanApiService::sil(341); });
    // A teacher writes only the own classes' plans, lessons, events and calendar entries.
    SATIR("baska sinifin plani silinmez", "ogretmen", [] { return reddedilir(EgitimPlanApiService::sil(2)); });
    // The id names plan 1 and the class is set to 2. The call is therefore an edit that would move
    // a plan into another class, where the accepted save above has no id and names class 1.
    SATIR("plan baska sinifa tasinmaz", "ogretmen", [] {
        return reddedilir(EgitimPlanApiService::kaydet({.id = 1, .baslik = QStringLiteral("Hafta"), .haftaBaslangic = QStringLiteral("2026-12-21"),
                                                        .durum = QStringLiteral("taslak"), .sinifId = 2}));
    });
    // The activity carries no class, just planId 2, so the refusal has to come from the class to
    // which that plan belongs.
    SATIR("baska sinifin aktivitesi eklenmez", "ogretmen", [] {
        return reddedilir(EgitimPlanApiService::aktiviteKaydet({.planId = 2, .gun = QStringLiteral("sal"), .etkinlikAdi = QStringLiteral("Oyun"),
                                                                .gelisimAlani = QStringLiteral("motor")}));
    });
    // This row and the next send the same lesson and differ in the class alone, 2 against 1. Since
    // the second is accepted, the refusal can only be due to the class.
    SATIR("baska sinifa ders eklenmez", "ogretmen", [] {
        return reddedilir(DersApiService::kaydet({.tarih = QStringLiteral("2026-12-21"), .baslik = QStringLiteral("Müzik"), .sinifId = 2}));
    });
    SATIR("kendi sinifina ders eklenir", "ogretmen", [] {
        return DersApiService::kaydet({.tarih = QStringLiteral("2026-12-21"), .baslik = QStringLiteral("Müzik"), .sinifId = 1});
    });
    SATIR("kendi sinifina etkinlik eklenir", "ogretmen", [] {
        return EtkinlikApiService::kaydet({.ad = QStringLiteral("Piknik"), .tarih = QStringLiteral("2027-04-01"), .tip = QStringLiteral("etkinlik"), .sinifId = 3});
    });
    // Event 341 is accepted for deletion and event 343 in the next row is refused, by the same
    // call and the same teacher.
    SATIR("kendi sinifinin etkinligi silinir", "ogretmen", [] { return EtkinlikApiService::sil(341); });
    SATIR("baska sinifin etkinligi silinmez", "ogretmen", [] { return reddedilir(EtkinlikApiService::sil(343)); });
    SATIR("kurumun takvimi silinmez", "ogretmen", [] { return reddedilir(AkademikTakvimApiService::sil(1)); });
    // Again a pair: the same calendar entry is refused for class 2 and accepted for class 3 in the
    // row that follows.
    SATIR("baska sinifa takvim eklenmez", "ogretmen", [] {
        return reddedilir(AkademikTakvimApiService::kaydet({.donemYili = QStringLiteral("2026-2027"), .baslik = QStringLiteral("Gezi"),
                                                            .baslangic = QStringLiteral("2027-01-22"), .tip = QStringLiteral("gezi"), .sinifId = 2}));
    });
    SATIR("kendi sinifina takvim eklenir", "ogretmen", [] {
        return AkademikTakvimApiService::kaydet({.donemYili = QStringLiteral("2026-2027"), .baslik = QStringLiteral("Gezi"),
                                                 .baslangic = QStringLiteral("2027-01-22"), .tip = QStringLiteral("gezi"), .sinifId = 3});
    });
    SATIR("toplanti list", "veli", [] { return okunur(ToplantiApiService::list(), &VeliToplantiController::oku); });
    SATIR("toplanti kaydet", "kres", [] { return ToplantiApiService::kaydet({.baslik = QStringLiteral("Kurul"), .tarih = QStringLiteral("2027-01-20"), .tip = QStringLiteral("genel")}); });
    SATIR("katilimcilar", "kres", [] { return okunur(ToplantiApiService::katilimcilar(1), kayitlar<ToplantiKatilimci>("katilimcilar")); });
    // Two persons are sent and exactly one may count as added, so the answer must report new
    // participants and not the length of the list.
    SATIR("katilimci ekle", "kres", [] { return sayilar(ToplantiApiService::katilimciEkle(1, {3, 4}), {{"eklenen", 1}}); });
    SATIR("katilimci cikar", "kres", [] { return ToplantiApiService::katilimciCikar(1, 8); });
    SATIR("rsvp", "veli", [] { return ToplantiApiService::rsvp(1, "geliyor"); });
    SATIR("toplanti sil", "kres", [] { return ToplantiApiService::sil(2); });

    // Communication and institution.
    SATIR("duyuru list", "veli", [] { return okunur(DuyuruApiService::list(), kayitlar<Duyuru>("duyurular")); });
    // A parent reads the nursery's announcements and those of its children's classes (1 and 3),
    // a teacher those of its own classes (1 and 3).
    SATIR("duyurular cocuklarin siniflari", "veli", [] {
        // Announcements of class 2 are what this row guards against: a single one in the parent's
        // list fails it. Rows without a class pass as the nursery's own.
        return veri(DuyuruApiService::list(), QStringLiteral("class 1, 3 or none"), herSatir("duyurular", sinifi({QStringLiteral("1"), QStringLiteral("3")})));
    });
    SATIR("duyurular ogretmenin siniflari", "ogretmen", [] {
        // The expected classes are the same as for the parent, but the role is different and the
        // backend has to arrive at them by another way.
        return veri(DuyuruApiService::list(), QStringLiteral("class 1, 3 or none"), herSatir("duyurular", sinifi({QStringLiteral("1"), QStringLiteral("3")})));
    });
    SATIR("duyuru kaydet", "ogretmen", [] { return DuyuruApiService::kaydet("Gezi", "Yarın gezi var", 1); });
    SATIR("duyuru okundu", "veli", [] { return DuyuruApiService::okundu(1, "duyuru"); });
    // Deletes announcement 3 after both class checks have been made on the full list.
    SATIR("duyuru sil", "kres", [] { return DuyuruApiService::sil(3); });
    SATIR("bulten list", "veli", [] { return okunur(BultenApiService::list(), &KresDuyuruBultenAnketController::bultenleriOku); });
    SATIR("bulten kaydet", "kres", [] { return BultenApiService::kaydet({.baslik = QStringLiteral("Ocak bülteni"), .pdfUrl = QStringLiteral("/uploads/demo/bulten-yeni.pdf")}); });
    SATIR("bulten pdf", "kres", [dosya] { return BultenApiService::uploadPdf(dosya); });
    SATIR("bulten sil", "kres", [] { return BultenApiService::sil(1); });
    SATIR("anket list", "veli", [] { return okunur(AnketApiService::list(), &KresDuyuruBultenAnketController::anketleriOku); });
    SATIR("anket kaydet", "kres", [] { return AnketApiService::kaydet({.baslik = QStringLiteral("Menü?"), .secenekler = {QStringLiteral("A"), QStringLiteral("B")}}); });
    // The vote comes before participation is read and before the poll is deleted two rows below;
    // all three use poll 1.
    SATIR("anket oy", "veli", [] { return AnketApiService::oyVer(1, {1}); });
    SATIR("anket katilim", "kres", [] { return okunur(AnketApiService::katilim(1), kayit<AnketKatilim>()); });
    SATIR("anket sil", "kres", [] { return AnketApiService::sil(1); });
    SATIR("iletisim get", "veli", [] { return okunur(IletisimApiService::get(), &VeliIletisimVerisi::oku); });
    SATIR("iletisim update", "kres", [] { return IletisimApiService::update({.ad = QStringLiteral("Papatya Bahçesi Kreşi"), .telefon = QStringLiteral("2165550100")}); });
    SATIR("iletisim logo", "kres", [dosya] { return IletisimApiService::uploadLogo(dosya, "logo"); });
    SATIR("kadromuz list", "veli", [] { return okunur(KadromuzApiService::list(), &VeliKadro::oku); });
    SATIR("kadromuz update", "kres", [] { return KadromuzApiService::update(3, false, QStringLiteral("Sınıf öğretmeni")); });
    // Two persons are given in their new order, and the answer must count both as saved.
    SATIR("kadromuz reorder", "kres", [] { return sayilar(KadromuzApiService::reorder({6, 3}), {{"kayit_sayisi", 2}}); });
    SATIR("kurum zili list", "veli", [] { return okunur(KurumZiliApiService::list(), kayitlar<KurumZiliBildirim>("kayitlar")); });
    SATIR("kurum zili olustur", "veli", [] { return KurumZiliApiService::olustur({.cocukId = 1, .yon = QStringLiteral("alma"), .etaDakika = 10}); });
    // The same method as above with a photo path added, so the call also has to carry a file. Both
    // forms need a row because the photo changes what is sent.
    SATIR("kurum zili fotolu", "veli", [dosya] { return KurumZiliApiService::olustur({.cocukId = 1, .yon = QStringLiteral("teslim"), .etaDakika = 5, .fotoPath = dosya}); });
    SATIR("kurum zili durum", "ogretmen", [] { return KurumZiliApiService::durumGuncelle(2, "goruldu"); });
    SATIR("talep list", "ogretmen", [] { return okunur(PersonelTalepApiService::list(), &OgretmenTalep::listFromData); });
    SATIR("talep olustur", "ogretmen", [] { return PersonelTalepApiService::olustur("genel", "Boya kalemi"); });
    // The nursery decides request 1 first and the teacher withdraws it in the next row; the
    // teacher's list was read before either.
    SATIR("talep durum", "kres", [] { return PersonelTalepApiService::durum(1, "onaylandi", QStringLiteral("Tamam")); });
    SATIR("talep iptal", "ogretmen", [] { return PersonelTalepApiService::iptal(1); });
    SATIR("genel list", "kres", [] { return okunur(KresGenelApiService::list("envanter"), kayitlar<KresGenelKayit>("kayitlar")); });
    SATIR("genel create", "kres", [] { return KresGenelApiService::create("ziyaretci", obj(R"({"ad":"Deniz"})")); });
    SATIR("genel update", "kres", [] { return KresGenelApiService::update(1, obj(R"({"ad":"Blok seti","adet":5})")); });
    SATIR("genel sil", "kres", [] { return KresGenelApiService::sil(8); });

    // School bus.
    SATIR("guzergah list", "kres", [] { return okunur(ServisApiService::guzergahList(), kayitlar<ServisGuzergah>("guzergahlar")); });
    // Takes the same path as the list above but as the driver, whose account must have at least
    // one route for the reading not to be empty.
    SATIR("sofor guzergahlarim", "sofor", [] { return okunur(ServisApiService::soforGuzergahlarim(), kayitlar<ServisGuzergah>("guzergahlar")); });
    SATIR("guzergah kaydet", "kres", [] { return ServisApiService::guzergahKaydet({.ad = QStringLiteral("Moda - Fenerbahçe")}); });
    SATIR("araclar", "kres", [] { return okunur(ServisApiService::araclarList(), kayitlar<ServisArac>("araclar")); });
    SATIR("arac kaydet", "kres", [] { return ServisApiService::aracKaydet({.plaka = QStringLiteral("34 ZZ 001"), .kapasite = 12}); });
    SATIR("soforler", "kres", [] { return okunur(ServisApiService::soforlerList(), kayitlar<ServisSofor>("soforler")); });
    SATIR("sofor kaydet", "kres", [] { return ServisApiService::soforKaydet({.adSoyad = QStringLiteral("Kemal Taş")}); });
    SATIR("guzergah cocuklari", "sofor", [] { return okunur(ServisApiService::guzergahCocuklari(1), kayitlar<ServisGuzergahCocuk>("cocuklar")); });
    // Child 6 is put on route 1 and taken off again in the next row, so the route's children are
    // the same afterwards.
    SATIR("cocuk ekle", "kres", [] { return ServisApiService::cocukEkle({.guzergahId = 1, .cocukId = 6}); });
    SATIR("cocuk cikar", "kres", [] { return ServisApiService::cocukCikar(1, 6); });
    // The log is asked for 17 December, a day after kBugun, because the row needs a day on which
    // the backend has bus entries. The parent's row below ends its range on that day.
    SATIR("log list", "kres", [] { return okunur(ServisApiService::logList({.tarih = QStringLiteral("2026-12-17")}), kayitlar<kres::ServisGunlukLog>("kayitlar")); });
    SATIR("log list veli", "veli", [] {
        return okunur(ServisApiService::logList({.cocukId = 1, .baslangic = QStringLiteral("2026-12-03"), .bitis = QStringLiteral("2026-12-17")}),
                      kayitlar<kres::ServisGunlukLog>("kayitlar"));
    });
    SATIR("log kaydet", "sofor", [] { return ServisApiService::logKaydet({.guzergahId = 1, .cocukId = 2, .yon = QStringLiteral("sabah"), .durum = QStringLiteral("alindi")}); });
    SATIR("canli tum", "kres", [] { return okunur(ServisApiService::canliTumServis(), kayitlar<ServisCanliOzet>("servisler")); });
    SATIR("sefer list", "sofor", [] { return okunur(ServisApiService::seferList(50), kayitlar<ServisSefer>("seferler")); });
    SATIR("arac durum list", "sofor", [] { return okunur(ServisApiService::aracDurumList(30), kayitlar<ServisAracDurum>("kayitlar")); });
    SATIR("rapor", "kres", [] { return okunur(ServisApiService::servisRaporu(), kayit<ServisRapor>()); });
    // The trip rows build on one another: it is started here, a position is sent, the nursery
    // reads the track, and the trip is ended. Without the position in between, the track could be
    // empty and its row would fail.
    SATIR("sefer baslat", "sofor", [] { return ServisApiService::seferBaslat(1, "aksam"); });
    SATIR("canli konum set", "sofor", [] { return ServisApiService::canliKonumSet(1, 40.98, 29.03, 20, "aksam", "hareket_halinde"); });
    // Today's track holds the position just sent.
    SATIR("konum gecmisi", "kres", [] { return okunur(ServisApiService::konumGecmisi(1), satirlar({"iz"})); });
    SATIR("sefer bitir", "sofor", [] { return ServisApiService::seferBitir(1); });
    SATIR("acil", "sofor", [] { return ServisApiService::acilBildir(1, "ariza"); });
    // The driver writes only for the own routes: route 101 is another driver's.
    SATIR("log kaydet other driver's route refused", "sofor", [] {
        // The nursery sends exactly this entry further down, for the same route 101 and child 6,
        // and is accepted. The data is therefore valid, and the refusal here depends on the
        // driver's role.
        return reddedilir(ServisApiService::logKaydet({.guzergahId = 101, .cocukId = 6, .yon = QStringLiteral("sabah"), .durum = QStringLiteral("alindi")}));
    });
    SATIR("sefer baslat other driver's route refused", "sofor", [] { return reddedilir(ServisApiService::seferBaslat(101, "sabah")); });
    SATIR("acil other driver's route refused", "sofor", [] { return reddedilir(ServisApiService::acilBildir(101, "ariza")); });
    SATIR("log kaydet unknown route refused", "kres", [] {
        // The nursery may write for its own routes, so an unknown route is needed to see it
        // refused.
        return reddedilir(ServisApiService::logKaydet({.guzergahId = 999, .cocukId = 6, .yon = QStringLiteral("sabah"), .durum = QStringLiteral("alindi")}));
    });
    // A valid route with an unknown child; the next row turns this round with child 6, who is
    // known, and a route the nursery does not have.
    SATIR("cocuk ekle unknown child refused", "kres", [] { return reddedilir(ServisApiService::cocukEkle({.guzergahId = 1, .cocukId = 900})); });
    SATIR("cocuk ekle another nursery's route refused", "kres", [] { return reddedilir(ServisApiService::cocukEkle({.guzergahId = 900, .cocukId = 6})); });
    SATIR("guzergah kaydet unknown driver refused", "kres",
      [] { return reddedilir(ServisApiService::guzergahKaydet({.ad = QStringLiteral("Başka hat"), .soforId = 999})); });
    // Differs from the accepted "arac durum kaydet" row below in the vehicle alone, 999 against 1,
    // so the kind and the mileage cannot be what is refused.
    SATIR("arac durum kaydet unknown vehicle refused", "sofor",
      [] { return reddedilir(ServisApiService::aracDurumKaydet({.aracId = 999, .tip = QStringLiteral("km_okuma"), .km = 84500})); });
    // The same date and direction are accepted for child 1 a few rows below. Child 3 is the only
    // difference, and the request for a ride in the next row is paired in the same way.
    SATIR("servis izin ekle another child refused", "veli", [] { return reddedilir(ServisApiService::izinEkle(3, "2026-12-21", "sabah")); });
    SATIR("binme talep another child refused", "veli", [] { return reddedilir(ServisApiService::binmeTalep(3, "Akşam servisine de binebilir mi?")); });
    SATIR("log kaydet kres", "kres", [] { return ServisApiService::logKaydet({.guzergahId = 101, .cocukId = 6, .yon = QStringLiteral("sabah"), .durum = QStringLiteral("alindi")}); });
    SATIR("log foto", "sofor", [dosya] { return ServisApiService::logFotoYukle(3, dosya); });
    SATIR("arac durum kaydet", "sofor", [] { return ServisApiService::aracDurumKaydet({.aracId = 1, .tip = QStringLiteral("km_okuma"), .km = 84500}); });
    // The reader wants the current time besides the data, so it is wrapped in a lambda and the
    // time is taken when the answer is read, not when the table is built.
    SATIR("canli konum get", "veli", [] { return okunur(ServisApiService::canliKonumGet(1), [](const boost::json::value &d) { return VeliServisController::oku(d, QDateTime::currentDateTime()); }); });
    SATIR("servis izin list", "veli", [] { return okunur(ServisApiService::izinList(), kayitlar<ServisIzin>("izinler")); });
    SATIR("servis izin ekle", "veli", [] { return ServisApiService::izinEkle(1, "2026-12-21", "sabah"); });
    SATIR("servis izin sil", "veli", [] { return ServisApiService::izinSil(1); });
    SATIR("binme talep", "veli", [] { return ServisApiService::binmeTalep(1, "Akşam servisine de binebilir mi?"); });
    // Driver, vehicle and route 2 are deleted at the end of this group, after the reads. Route 1,
    // which most rows above use, is left alone.
    SATIR("sofor sil", "kres", [] { return ServisApiService::soforSil(2); });
    SATIR("arac sil", "kres", [] { return ServisApiService::aracSil(2); });
    SATIR("guzergah sil", "kres", [] { return ServisApiService::guzergahSil(2); });

    // The parent's own first message, and the teacher's class group.
    SATIR("mesaj sil", "veli", [] { return evet(MesajlasmaApiService::mesajSil(4, 1, "veli")); });
    // Chat 3 is deleted by the teacher who belongs to it; the rows about chat 1 are not affected.
    SATIR("sohbet sil", "ogretmen", [] { return evet(MesajlasmaApiService::sohbetSil(3, "ogretmen", 3)); });

    // Deletes of the administration, last so that the reads above still see the records.
    SATIR("sinif sil", "kres", [] { return KresYonetimApiService::sinifSil(901); });
    SATIR("ogretmen sil", "kres", [] { return KresYonetimApiService::ogretmenSil(904); });
    SATIR("veli sil", "kres", [] { return KresYonetimApiService::veliSil(905); });
    SATIR("on kayit sil", "kres", [] { return KresYonetimApiService::onKayitSil(3); });
    SATIR("gorusme sil", "kres", [] { return KresYonetimApiService::gorusmeSil(4); });
    // The records added above (after the seed's notes, entries and health records).
    SATIR("rehberlik sil", "kres", [] { return KresYonetimApiService::rehberlikNotSil(107); });
    SATIR("portfolyo sil", "kres", [] { return KresYonetimApiService::portfolyoSil(108); });
    // The kind "alerji" must match the one with which the record was added in the "saglik ekle"
    // row.
    SATIR("saglik kayit sil", "kres", [] { return KresYonetimApiService::saglikKayitSil(107, "alerji"); });
    SATIR("burs sil", "kres", [] { return KresFinansApiService::bursSil(2, 1); });
    SATIR("cocuk delete", "kres", [] { return CocuklarApiService::delete_(901); });
}

void tst_StandinApi::cevaplar_data()
{
    // Column names and types must agree with the QFETCH lines in cevaplar: a different name or
    // type stops the test at run time, not at compile time.
    QTest::addColumn<QString>("rol");
    QTest::addColumn<ApiCall>("call");
    // The source text is left unnamed, as it serves the coverage tests. The role is turned into a
    // QString because the stream operator stores values in the declared column type.
    tablo([](const char *ad, const char *rol, const char *, ApiCall call) { QTest::newRow(ad) << QString::fromLatin1(rol) << call; });
}

// Every endpoint method the services declare is called by some row, so that an endpoint added
// to a service without a row here fails.
void tst_StandinApi::herServisYontemininSatiriVar()
{
    // The test reads the headers from the source tree, which it finds through this variable.
    // Without it the test fails at once, since an empty path would give no headers and so nothing
    // to compare.
    const QString kaynakKoku = qEnvironmentVariable("ZANDREL_SOURCE_DIR");
    QVERIFY2(!kaynakKoku.isEmpty(), "ZANDREL_SOURCE_DIR is not set");
    const QDir klasor(kaynakKoku + QStringLiteral("/src/app"));
    QStringList basliklar;
    // Headers are found by their file name, so a new service is included without being listed,
    // provided that its name ends in _api_service.h.
    for (const QString &ad : QDir(klasor.filePath(QStringLiteral("services/api_services"))).entryList({QStringLiteral("*_api_service.h")}, QDir::Files, QDir::Name))
        basliklar << QStringLiteral("services/api_services/") + ad;
    // Guards against a wrong directory: with no headers there would be no methods, nothing would
    // be missing, and the test would pass without having checked anything.
    QVERIFY(!basliklar.isEmpty());
    basliklar << QStringLiteral("modules/mesajlasma/services/mesajlasma_api_service.h") << QStringLiteral("modules/ai/services/ai_service.h");
    // The assistant's other methods keep its settings on the device; only this one is sent.
    const QSet<QString> yalnizca{QStringLiteral("AiService::sendMessage")};

    // The brace must follow the name, with final allowed between them. A forward declaration such
    // as "class X;" is therefore not taken for a class, and neither is a class with a base list.
    static const QRegularExpression sinifRe(QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?\{)"));
    // Finds static methods that return a QCoro::Task and captures their name. The lazy part runs
    // to the last > before the name, so for "static QCoro::Task<std::optional<Mesaj>>
    // mesajGonder(" it yields mesajGonder. Static helpers with another return type are not counted
    // as endpoints.
    static const QRegularExpression yontemRe(QStringLiteral(R"(\bstatic\s+QCoro::Task<[^;{(]*?>\s+(\w+)\s*\()"));
    QSet<QString> yontemler;
    for (const QString &ad : basliklar) {
        QFile f(klasor.filePath(ad));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(ad));
        const QString metin = QString::fromUtf8(f.readAll());
        // Class names are stored with the position at which they start. The matches come in file
        // order, so the list is sorted by position, and the search below relies on that.
        QList<std::pair<qsizetype, QString>> siniflar;
        for (auto it = sinifRe.globalMatch(metin); it.hasNext();) {
            const auto m = it.next();
            siniflar.append({m.capturedStart(), m.captured(1)});
        }
        for (auto it = yontemRe.globalMatch(metin); it.hasNext();) {
            const auto m = it.next();
            QString sinif;
            // The last class that starts before the method is taken as its owner. With classes at
            // 100 and 900, a method at 950 goes to the second and one at 500 to the first. This is
            // a search by position, not by braces, and it lets a header hold several classes.
            for (const auto &[yer, s] : siniflar)
                if (yer < m.capturedStart()) sinif = s;
            // A method ahead of any class recognised above has no owner. It fails here with its
            // file and name, since it could not be compared with the calls.
            QVERIFY2(!sinif.isEmpty(), qPrintable(ad + QLatin1String(": ") + m.captured(1)));
            const QString yontem = sinif + QStringLiteral("::") + m.captured(1);
            // Methods of AiService are kept only if listed in yalnizca; those of the other classes
            // are all kept.
            if (sinif != QLatin1String("AiService") || yalnizca.contains(yontem))
                yontemler.insert(yontem);
        }
    }

    // Matches a class name ending in ApiService, the method and an opening parenthesis. A function
    // passed by address, such as &BildirimApiService::tercihlerOf, has no parenthesis after it and
    // is not counted, nor is a type such as MesajlasmaApiService::Gonderim.
    static const QRegularExpression cagriRe(QStringLiteral(R"(\b(\w+ApiService::\w+|AiService::sendMessage)\s*\()"));
    QSet<QString> cagrilan;
    // Walks the table for its text and ignores the calls, so no request is sent here.
    tablo([&](const char *, const char *, const char *kaynak, ApiCall) {
        for (auto it = cagriRe.globalMatch(QString::fromUtf8(kaynak)); it.hasNext();)
            cagrilan.insert(it.next().captured(1));
    });
    // Set difference: declared methods minus called ones. Calls without a matching endpoint, such
    // as the reader listeOf, remain in the second set and do no harm. The result is sorted because
    // a QSet has no fixed order and the message should not vary.
    QStringList eksik = (yontemler - cagrilan).values();
    eksik.sort();
    QVERIFY2(eksik.isEmpty(), qPrintable(QStringLiteral("service methods without a row: ") + eksik.join(QStringLiteral(", "))));
}

// Pages and services outside the endpoint services that ask the backend themselves: what each
// asks for (a path, or a messaging action) is asked by some row. A file calling ApiBase that is
// not in the table fails, and so does an ask the file no longer makes.
void tst_StandinApi::dogrudanIsteklerinSatiriVar()
{
    const QString kaynakKoku = qEnvironmentVariable("ZANDREL_SOURCE_DIR");
    QVERIFY2(!kaynakKoku.isEmpty(), "ZANDREL_SOURCE_DIR is not set");
    const QDir kok(kaynakKoku + QStringLiteral("/src/app"));
    // Keys are paths relative to src/app, values are pieces of text that the file must contain and
    // some row must contain too. A page that starts to call ApiBase itself needs an entry here and
    // a row in tablo.
    const QHash<QString, QStringList> isteyenler{
        {QStringLiteral("modules/kres/controllers/kres_dashboard_controller.cpp"),
         {QStringLiteral("kres/istatistik/ozet.php"), QStringLiteral("gun_sonu/kres_ozet"), QStringLiteral("gelisim/tamamlanma"),
          QStringLiteral("kres/istatistik/uyumluluk.php")}},
        {QStringLiteral("modules/mesajlasma/controllers/mesaj_rozet_controller.cpp"), {QStringLiteral("action=unread_count")}},
        {QStringLiteral("modules/ogretmen/controllers/ogretmen_cocuk_gelisim_controller.cpp"), {QStringLiteral("bulten/pdf_upload")}},
        {QStringLiteral("services/aktivite_takip_service.cpp"), {QStringLiteral("istatistik/kaydet.php")}},
    };
    // The texts of all rows are joined into one string, because it does not matter which row makes
    // a request, only that one does.
    QString satirlar;
    tablo([&](const char *, const char *, const char *kaynak, ApiCall) { satirlar += QString::fromUtf8(kaynak); });

    // Covers the three sending calls. Other uses of ApiBase, such as setToken or baseUrl, do not
    // put a file on the list.
    static const QRegularExpression istekRe(QStringLiteral(R"(\bApiBase::(get|post|upload)\s*\()"));
    QStringList eksik;
    QSet<QString> bulunan;
    QDirIterator dosyalar(kok.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (dosyalar.hasNext()) {
        const QString yol = kok.relativeFilePath(dosyalar.next());
        // The endpoint services may call ApiBase freely, and the test above checks their methods
        // one by one. The messaging service lies in another directory and so has to be named
        // separately.
        if (yol.startsWith(QLatin1String("services/api_services/")) || yol == QLatin1String("modules/mesajlasma/services/mesajlasma_api_service.cpp"))
            continue;
        QFile f(kok.filePath(yol));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(yol));
        const QString metin = QString::fromUtf8(f.readAll());
        if (!istekRe.match(metin).hasMatch())
            continue;
        // Recorded before the table is consulted, so that the last loop can tell listed files that
        // were seen sending from those that were not.
        bulunan.insert(yol);
        if (!isteyenler.contains(yol)) {
            eksik << yol + QStringLiteral(": asks the backend and is not in the table");
            // A file without an entry has no expected requests to compare, so the next file
            // follows. Problems are collected and not reported at once, which shows them all in
            // one run.
            continue;
        }
        // Checks in both directions. If the source no longer holds the text, the entry is out of
        // date and that alone is reported; otherwise some row must hold the same text.
        for (const QString &istek : isteyenler.value(yol)) {
            if (!metin.contains(istek))
                eksik << yol + QStringLiteral(": no longer asks ") + istek;
            else if (!satirlar.contains(istek))
                eksik << yol + QStringLiteral(": no row asks ") + istek;
        }
    }
    // Finds entries whose file was not met with a sending call, whether it was removed, renamed or
    // changed. They would otherwise stay in the table unnoticed, because the loop above visits
    // existing files only.
    for (auto it = isteyenler.cbegin(); it != isteyenler.cend(); ++it)
        if (!bulunan.contains(it.key()))
            eksik << it.key() + QStringLiteral(": asks the backend no more");
    // The order of a QHash and of the directory walk is not fixed, so the messages are sorted
    // before they are joined.
    eksik.sort();
    QVERIFY2(eksik.isEmpty(), qPrintable(eksik.join(QStringLiteral("; "))));
}

// Runs one row. The local call keeps the lambda and its captures alive until waitFor returns, and
// the coroutine lambdas in the table depend on that.
void tst_StandinApi::cevaplar()
{
    QFETCH(QString, rol);
    QFETCH(ApiCall, call);
    // The token is set anew for each row, because neighbouring rows often run as different roles
    // and the client keeps the last one it was given.
    QCoro::waitFor(ApiBase::setToken(m_tokens.value(rol)));
    // waitFor keeps the event loop turning until the task is finished, so the next row starts only
    // after this answer. The rows that build on one another rely on it.
    const ApiResponse r = QCoro::waitFor(call());
    // All wrappers end in the same ApiResponse, so one check is enough. The message is the
    // backend's or the one a wrapper put in, followed by the status.
    QVERIFY2(r.success, qPrintable(QStringLiteral("%1 (%2)").arg(r.message).arg(r.statusCode)));
}

// The moc output is included at the end for the class declared in this .cpp. The slots are found
// through the meta-object in it, including the pairing of cevaplar with cevaplar_data.
QTEST_MAIN(tst_StandinApi)
#include "tst_standin_api.moc"
