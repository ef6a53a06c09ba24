/*
 * Runs the payment tracking of a nursery: the rows loaded from the backend are the one source from
 * which totals, counts, month choices, the filtered view, the export and the receipts are worked
 * out. Nothing derived is stored, so a reload is enough to bring it all up to date. Writes to
 * payments take a guard against a second run, send the request, stop if the page closed meanwhile,
 * and reload the rows on success. Reminders change no row and so skip the reload. The two settings
 * sheets share one pair of templates for reading and saving, and a save is possible only after a
 * successful read.
 */
#include "app/modules/kres/controllers/finans/kres_odeme_takip_controller.h"

#include "app/core/format/app_format.h"
#include "app/records/json_parse.h"
#include "app/core/page/write_check.h"
#include "app/core/theme/app_colors.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_finans_kayit.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_kayit_yaz.h"
#include "app/modules/kres/navigation/kres_page.h"
#include "app/modules/kres/services/kres_personel_export_service.h"
#include "app/modules/kres/widgets/finans/finans_utils.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_finans_api_service.h"
#include "app/services/api_services/odemeler_api_service.h"

#include <algorithm>
#include <vector>

namespace json = boost::json;

namespace {

// A partly paid row counts as unpaid too. Being overdue is not looked at here; that comes from the
// due date.
bool odenmemis(const QString &durum) { return durum == u"odenmedi" || durum == u"kismi"; }

// An amount of the export the Turkish way ("6.750,00"); a text that holds no number as it came.
QString tutarMetni(const KresOdeme &s)
{
    // Three steps: the parsed amount, else the raw text, else "0,00" when the row has neither.
    if (s.tutar) return AppFormat::decimal(*s.tutar, 2);
    return s.tutarYazisi.value_or(AppFormat::decimal(0, 2));
}

QList<KresOdeme> odemeleriOku(const json::value &data)
{
    return KayitJson::kayitlar<KresOdeme>(data, {"odemeler", "kayitlar", "data"});
}

} // namespace

// ---- vocabularies --------------------------------------------------------------------------

const QList<KresOdemeTakipController::Secenek> &KresOdemeTakipController::durumSecenekleri()
{
    // The codes are compared with what satirDurum returns, so "gecikti" must stay spelled as it is
    // there. kTumu serves as both code and label and switches the filter off.
    static const QList<Secenek> list{{kTumu, kTumu},
                                     {QStringLiteral("odenmedi"), QStringLiteral("Bekliyor")},
                                     {QStringLiteral("gecikti"), QStringLiteral("Vadesi Geçti")},
                                     {QStringLiteral("kismi"), QStringLiteral("Kısmi")},
                                     {QStringLiteral("odendi"), QStringLiteral("Ödendi")}};
    return list;
}

const QList<KresOdemeTakipController::Secenek> &KresOdemeTakipController::yontemler()
{
    static const QList<Secenek> list{{QStringLiteral("nakit"), QStringLiteral("Nakit")},
                                     {QStringLiteral("havale"), QStringLiteral("Havale / EFT")},
                                     {QStringLiteral("kart"), QStringLiteral("Kredi Kartı")},
                                     {QStringLiteral("online"), QStringLiteral("Online Ödeme")}};
    return list;
}

QString KresOdemeTakipController::yontemAdi(const QString &code) { return KayitJson::etiket(yontemler(), code); }

// ---- row readers ---------------------------------------------------------------------------

bool KresOdemeTakipController::vadeGecmis(const Satir &s, QDate bugun) { return s.vadeGunu && *s.vadeGunu < bugun; }

// Overdue is worked out from the date, and a due date of today is not yet past. A "kismi" row due
// on 10 May stays "kismi" that day and becomes "gecikti" on 11 May. A paid row stays paid however
// old, and an unpaid row without a readable due date keeps its own status.
QString KresOdemeTakipController::satirDurum(const Satir &s, QDate bugun)
{
    if (s.durum == u"odendi") return s.durum;
    if (odenmemis(s.durum) && vadeGecmis(s, bugun)) return QStringLiteral("gecikti");
    return s.durum;
}

QString KresOdemeTakipController::durumAdi(const QString &code)
{
    if (code == u"gecikti") return QStringLiteral("Vadesi Geçti");
    return KayitJson::etiket(durumSecenekleri(), code);
}

// Partly paid rows and codes not known here share the info colour.
QColor KresOdemeTakipController::durumRengi(const AppColors &c, const QString &code)
{
    if (code == u"odendi") return c.success.shade500;
    if (code == u"odenmedi") return c.warning.shade500;
    if (code == u"gecikti") return c.danger.shade500;
    return c.info.shade500;
}

// "2025-03" becomes the name of month 3 followed by 2025. A key without a dash, or with a month
// outside 1 to 12 such as "2025-13", is shown as it came.
QString KresOdemeTakipController::ayEtiketi(const QString &key)
{
    if (key.isEmpty()) return QStringLiteral("Tüm Aylar");
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() < 2) return key;
    bool ok = false;
    const int ay = parts.at(1).toInt(&ok);
    if (!ok || ay < 1 || ay > 12) return key;
    return FinansUtils::ayAdi(ay) + QLatin1Char(' ') + parts.at(0);
}

// The 0.005 absorbs rounding in the sums: 999.996 of 1000 counts as paid, 999.99 is still partial.
// With nothing paid the answer is "odenmedi", even for an amount of 0.
QString KresOdemeTakipController::durumFor(double odenen, double tutar)
{
    if (odenen > 0 && odenen + 0.005 >= tutar) return QStringLiteral("odendi");
    if (odenen > 0) return QStringLiteral("kismi");
    return QStringLiteral("odenmedi");
}

QString KresOdemeTakipController::gun(QDate d) { return ApiKeys::ymd(d); }

// ---- derived values ------------------------------------------------------------------------

qint64 KresOdemeTakipController::kresId() const { return KayitJson::kresId(); }

// Empty until a first load succeeds, so the sums and counts below read 0 while loading or after a
// failed start.
const QList<KresOdemeTakipController::Satir> KresOdemeTakipController::satirlar() const
{
    return odemeler.hasValue() ? odemeler.value() : QList<Satir>();
}

// Includes what was paid on partial rows, not only on settled ones; a row without a readable paid
// amount adds 0.
double KresOdemeTakipController::tahsilEdilenTutar() const
{
    double sum = 0;
    for (const Satir &s : satirlar()) sum += s.odenen.value_or(0.0);
    return sum;
}

// Overdue rows are part of this sum, unlike in bekleyenSayisi, because only the stored status is
// asked. A row whose remainder cannot be worked out adds 0.
double KresOdemeTakipController::bekleyenTutar() const
{
    double sum = 0;
    for (const Satir &s : satirlar())
        if (odenmemis(s.durum)) sum += s.kalan().value_or(0.0);
    return sum;
}

int KresOdemeTakipController::odenenSayisi() const
{
    int n = 0;
    for (const Satir &s : satirlar()) n += s.durum == u"odendi";
    return n;
}

// Together with bekleyenSayisi this splits the unpaid rows in two with no overlap. Of three unpaid
// rows due yesterday, today and on no known date, one is overdue and two are waiting.
int KresOdemeTakipController::gecikenSayisi() const
{
    // Today read once: each reading consults the time zone's file.
    const QDate bugun = QDate::currentDate();
    int n = 0;
    for (const Satir &s : satirlar()) n += odenmemis(s.durum) && vadeGecmis(s, bugun);
    return n;
}

int KresOdemeTakipController::bekleyenSayisi() const
{
    const QDate bugun = QDate::currentDate();
    int n = 0;
    for (const Satir &s : satirlar()) n += odenmemis(s.durum) && !vadeGecmis(s, bugun);
    return n;
}

// Returns positions in the given list instead of copies of rows, so the result is valid only for
// that same list. Callers take satirlar() once and index that copy. The three filters are read
// with tracking, and a row must pass all of them.
QList<qsizetype> KresOdemeTakipController::filtrelenmisSiralar(const QList<Satir> &tum) const
{
    const QString ay = seciliAy();
    const QString durum = durumFiltre();
    const QString q = arama().trimmed().toLower();
    const QDate bugun = QDate::currentDate();
    // The kept rows by place, with their sort keys read once.
    struct Sira {
        QString vade;
        qint64 id;
        qsizetype i;
    };
    std::vector<Sira> sira;
    for (qsizetype i = 0; i < tum.size(); ++i) {
        const Satir &s = tum[i];
        // With a month chosen, a row that has no month key drops out.
        if (!ay.isEmpty() && s.ayKey() != ay) continue;
        // The derived status is compared, so a partly paid row past its due date is found under
        // "gecikti" and no longer under "kismi".
        if (durum != kTumu && satirDurum(s, bugun) != durum) continue;
        // Only the search text is lower-cased here; the texts in aranan must already be lower
        // case, or they would never match.
        if (!q.isEmpty() && std::none_of(s.aranan.cbegin(), s.aranan.cend(), [&q](const QString &t) { return t.contains(q); }))
            continue;
        sira.push_back({s.vade, s.id, i});
    }
    // Latest due date first, then the higher id. The dates are compared as text, which follows the
    // calendar only for the year-month-day form, and rows without a due date end up last.
    std::stable_sort(sira.begin(), sira.end(), [](const Sira &a, const Sira &b) {
        if (a.vade != b.vade) return a.vade > b.vade;
        return a.id > b.id;
    });
    QList<qsizetype> out;
    out.reserve(qsizetype(sira.size()));
    for (const Sira &x : sira) out.append(x.i);
    return out;
}

QStringList KresOdemeTakipController::mevcutAylar() const
{
    // The set removes repeats, and the falling text order puts the newest month first: "2025-03"
    // comes before "2024-12".
    QSet<QString> keys;
    for (const Satir &s : satirlar()) {
        const QString k = s.ayKey();
        if (!k.isEmpty()) keys.insert(k);
    }
    QStringList out(keys.begin(), keys.end());
    std::sort(out.begin(), out.end(), std::greater<QString>());
    return out;
}

QString KresOdemeTakipController::cocukAdi(std::optional<qint64> id) const
{
    if (!id) return {};
    if (cocuklar.hasValue())
        for (const CocukModel &c : cocuklar.value())
            if (c.id() == *id) return c.fullName();
    return QStringLiteral("#") + QString::number(*id);
}

// Takes the loaded rows regardless of month, status and search filters. Each row carries the same
// five headings in the same order, since disariAktar makes its columns from them.
QList<KresOdemeTakipController::DisaSatir> KresOdemeTakipController::disariAktarSatirlari() const
{
    QList<DisaSatir> out;
    for (const Satir &s : satirlar()) {
        out.append({{QStringLiteral("Çocuk"), s.cocukAdi.isEmpty() ? QStringLiteral("-") : s.cocukAdi},
                    {QStringLiteral("Dönem"), s.donem.isEmpty() ? QStringLiteral("-") : s.donem},
                    {QStringLiteral("Tutar"), tutarMetni(s)},
                    {QStringLiteral("Vade"), s.vade.isEmpty() ? QStringLiteral("-") : s.vade},
                    {QStringLiteral("Durum"), durumAdi(satirDurum(s))}});
    }
    return out;
}

QCoro::Task<bool> KresOdemeTakipController::disariAktar() const
{
    // The staff reports' generic list document: its columns are the rows' keys, in order.
    IkListe belge;
    for (const DisaSatir &row : disariAktarSatirlari()) {
        json::object o;
        // The JSON object keeps the order of insertion, which is what carries the column order
        // into the document.
        for (const auto &[baslik, metin] : row) o[baslik.toStdString()] = metin.toStdString();
        belge.append(std::move(o));
    }
    return KresPersonelExportService::exportGenericPdf(IkTablosu(std::move(belge)), QStringLiteral("Ödeme Takibi"));
}

// Hands out a copy, so a caller can go on using the row after a reload has replaced the list.
std::optional<KresOdemeTakipController::Satir> KresOdemeTakipController::satirBul(qint64 id) const
{
    for (const Satir &s : satirlar())
        if (s.id == id) return s;
    return std::nullopt;
}

// The signed-in user's nursery name wins over the one on the row, and a fixed word fills in when
// both are empty. The user is peeked, so a receipt does not become dependent on the session.
QString KresOdemeTakipController::kurumAdi(const Satir &row) const
{
    if (auto auth = Di::findShared<KresAuthController>()) {
        const auto user = auth->user.peek();
        if (user && user->kresAd() && !user->kresAd()->trimmed().isEmpty()) return user->kresAd()->trimmed();
    }
    return row.kresAdi.isEmpty() ? QStringLiteral("Kreş") : row.kresAdi;
}

// Needs the row as it was before this payment. For 1000 with 400 already paid and 600 taken now,
// it records 600 as paid and 400 as paid earlier; a row reloaded after the payment would count the
// 600 twice.
TahsilatMakbuzu KresOdemeTakipController::makbuzFor(const Satir &row, double alinan, const QString &yontem) const
{
    TahsilatMakbuzu m;
    m.ogrenci = row.cocukAdi.isEmpty() ? QStringLiteral("Öğrenci") : row.cocukAdi;
    m.donem = row.donem;
    m.kurum = kurumAdi(row);
    m.tarih = QDateTime::currentDateTime();
    m.odenen = alinan;
    // With no readable plan amount, the amount just taken stands in for it.
    m.planTutari = row.tutar.value_or(alinan);
    m.oncekiOdenen = row.odenen.value_or(0.0);
    m.yontem = yontemAdi(yontem);
    return m;
}

// ---- selection -----------------------------------------------------------------------------

void KresOdemeTakipController::secimModunuToggle()
{
    const bool on = !secimModu.peek();
    secimModu = on;
    // Leaving the mode drops the ticks, so hidden choices cannot return when it is switched on
    // again.
    if (!on) seciliIdler = QSet<qint64>();
}

void KresOdemeTakipController::satirSecToggle(qint64 id)
{
    QSet<qint64> s = seciliIdler.peek();
    // remove() tells whether the id was there, so one call both unticks a ticked row and detects
    // one to be ticked. The set is changed as a copy and assigned whole, so watchers see one
    // change.
    if (!s.remove(id)) s.insert(id);
    seciliIdler = s;
}

// Works on the visible rows only and leaves ticks hidden by a filter alone. With rows 1, 2, 3
// visible and 1, 9 ticked, the first call gives 1, 2, 3, 9 and the next one leaves 9.
void KresOdemeTakipController::tumunuSecToggle()
{
    QSet<qint64> gorunen;
    const QList<Satir> tum = satirlar();
    for (const qsizetype i : filtrelenmisSiralar(tum)) {
        const qint64 id = tum[i].id;
        // Rows without a positive id cannot be addressed on the backend, so they are never ticked
        // by this.
        if (id > 0) gorunen.insert(id);
    }
    QSet<qint64> secili = seciliIdler.peek();
    if (!gorunen.isEmpty() && secili.contains(gorunen))
        secili.subtract(gorunen);
    else
        secili.unite(gorunen);
    seciliIdler = secili;
}

void KresOdemeTakipController::secimiIptal()
{
    secimModu = false;
    seciliIdler = QSet<qint64>();
}

// Only ids both ticked and visible are returned, in the order on screen. A row ticked earlier and
// then hidden by a filter is therefore not deleted unseen.
QList<qint64> KresOdemeTakipController::silinecekIdler() const
{
    const QSet<qint64> secili = seciliIdler();
    QList<qint64> out;
    const QList<Satir> tum = satirlar();
    for (const qsizetype i : filtrelenmisSiralar(tum)) {
        const qint64 id = tum[i].id;
        if (id > 0 && secili.contains(id)) out.append(id);
    }
    return out;
}

// ---- loading -------------------------------------------------------------------------------

void KresOdemeTakipController::onInit()
{
    // The children are not loaded here; cocuklariYukle has to be called for them, and until then
    // cocukAdi falls back to the number.
    joinRefresh(RefreshKey(KresPage::finans));
    spawn(load(false));
}

QCoro::Task<> KresOdemeTakipController::reload()
{
    auto self = keepAlive();
    co_await load(true);
}

QCoro::Task<> KresOdemeTakipController::load(bool force)
{
    auto self = keepAlive();
    Q_UNUSED(force);
    const qint64 kres = kresId();
    if (kres <= 0) {
        // Rows already shown are kept; the missing nursery becomes an error only where there is
        // nothing to show.
        if (!odemeler.hasValue()) odemeler.setError(KayitJson::kKurumYok);
        co_return;
    }
    LoadSource<QList<KresOdeme>> source{
        .fetch = [] { return OdemelerApiService::list(); },
        .decode = &odemeleriOku,
        .failMessage = QStringLiteral("Ödemeler yüklenemedi"),
    };
    const bool shownBefore = odemeler.hasValue();
    // The base class is named because this class's own load hides the one that takes a state and a
    // source.
    const bool ok = co_await PageController::load(odemeler, std::move(source));
    // A failed refresh keeps the rows on screen; say why they did not change.
    if (!ok) KayitYaz::yenilemeHatasi(*this, odemeler, shownBefore);
}

QCoro::Task<> KresOdemeTakipController::cocuklariYukle()
{
    auto self = keepAlive();
    LoadSource<QList<CocukModel>> source = FinansKayit::cocukKaynagi();
    co_await PageController::load(cocuklar, std::move(source));
}

// ---- writes --------------------------------------------------------------------------------

QCoro::Task<bool> KresOdemeTakipController::odemeKaydet(qint64 id, QString yontem, double alinan)
{
    auto self = keepAlive();
    // The row is copied before the first wait. The request and the later read-back both rely on
    // its old values, which a reload in between would otherwise change.
    const std::optional<Satir> satir = satirBul(id);
    if (!satir) {
        AppToast::error(QStringLiteral("Ödeme kaydı bulunamadı"));
        co_return false;
    }
    const qint64 cocuk = satir->cocukId;
    const QString donem = satir->donem;
    const QString vade = satir->vade;
    if (cocuk <= 0 || donem.isEmpty() || vade.isEmpty()) {
        AppToast::error(QStringLiteral("Ödeme kaydı eksik (çocuk/dönem/vade)"));
        co_return false;
    }
    const std::optional<double> tutar = satir->tutar;
    if (!tutar) {
        // Sending the amount taken as the row's amount would rewrite what the family owes.
        AppToast::error(QStringLiteral("Ödeme kaydının tutarı okunamadı; önce kaydı düzenleyin"));
        co_return false;
    }
    // The guard is taken after the checks and lives until the coroutine ends, so a second press
    // cannot record the same payment again during the reload or the read-back.
    auto running = odemeAlma.begin();
    if (!running) co_return false;
    const QString turRaw = satir->tur.value_or(QString());
    // The amount of this payment only, and no status: the backend adds it to what the row holds
    // and decides the status from the amounts.
    OdemelerApiService::KaydetArgs a;
    a.id = int(id);
    a.cocukId = int(cocuk);
    a.kresId = int(kresId());
    a.donem = donem;
    a.vadeTarihi = vade;
    a.tutar = *tutar;
    a.tur = turRaw.isEmpty() ? QStringLiteral("Aidat") : turRaw;
    a.odenen = alinan;
    a.odemeTarihi = gun(QDate::currentDate());
    a.aciklama = QStringLiteral("Ödeme yöntemi: ") + yontem;
    const ApiResponse r = co_await OdemelerApiService::kaydet(a);
    // Closed during the wait: false is returned whatever the answer was, with no toast and no
    // reload.
    if (isClosed()) co_return false;
    if (!r.success) {
        // No answer: the payment may be stored; a retry would take it twice.
        bool kayitli = false;
        if (WriteCheck::uncertain(r)) {
            const double onceki = satir->odenen.value_or(0.0);
            // Reloads the rows and looks for the new total. With 400 paid before and 600 taken,
            // the payment counts as stored once the row shows at least 1000, give or take 0.005.
            // If the reload fails the old rows remain, the total falls short, and the error is
            // shown.
            std::function<QCoro::Task<bool>()> geriOku = [this, id, onceki, alinan]() -> QCoro::Task<bool> {
                co_await load();
                const std::optional<Satir> sonra = satirBul(id);
                co_return sonra && sonra->odenen.value_or(0.0) + 0.005 >= onceki + alinan;
            };
            kayitli = co_await WriteCheck::verify(std::move(geriOku));
            if (isClosed()) co_return false;
        }
        if (!kayitli) {
            AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
            co_return false;
        }
        // No further load is needed on this path, since the read-back has already brought the new
        // rows.
        AppToast::success(QStringLiteral("Ödeme kaydedildi"));
        co_return true;
    }
    co_await load();
    AppToast::success(QStringLiteral("Ödeme kaydedildi"));
    co_return true;
}

// Saves the whole row from the management form, new or edited. Unlike odemeKaydet, the paid amount
// here is the total for the row, and the status is worked out here from it: 250 of 1000 is sent as
// "kismi". Success shows no toast; the caller learns it from the result.
QCoro::Task<bool> KresOdemeTakipController::odemeYonetimKaydet(YonetimArgs args)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    OdemelerApiService::KaydetArgs a;
    // Without an id the request describes a new row.
    if (args.id) a.id = int(*args.id);
    a.cocukId = int(args.cocukId);
    a.kresId = int(kresId());
    a.donem = args.donem;
    a.vadeTarihi = gun(args.vade);
    a.tutar = args.tutar;
    a.tur = args.tur;
    a.odenen = args.odenen;
    if (args.odemeTarihi) a.odemeTarihi = gun(*args.odemeTarihi);
    // A new row leaves out an empty note; an edited row sends it, so a cleared note is saved.
    if (args.id || !args.aciklama.isEmpty()) a.aciklama = args.aciklama;
    a.bursUygula = args.bursUygula;
    a.durum = durumFor(args.odenen, args.tutar);
    const ApiResponse r = co_await OdemelerApiService::kaydet(a);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    co_await load();
    co_return true;
}

QCoro::Task<bool> KresOdemeTakipController::odemeSil(qint64 id)
{
    auto self = keepAlive();
    auto running = silme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await OdemelerApiService::sil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")));
        co_return false;
    }
    co_await load();
    AppToast::success(QStringLiteral("Ödeme silindi"));
    co_return true;
}

QCoro::Task<bool> KresOdemeTakipController::seciliOdemeleriSil()
{
    auto self = keepAlive();
    // The ids are fixed before the request, so a filter or tick changed during the wait does not
    // alter what is deleted. An empty choice ends quietly with false.
    const QList<qint64> ids = silinecekIdler();
    if (ids.isEmpty()) co_return false;
    auto running = topluSilme.begin();
    if (!running) co_return false;
    QList<int> list;
    for (qint64 id : ids) list.append(int(id));
    const ApiResponse r = co_await OdemelerApiService::topluSil(list);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")));
        co_return false;
    }
    const json::object data = r.dataMap();
    // The backend's own count is preferred; the number of ids asked for is used when the answer
    // has none.
    const qint64 silinen = JsonParse::asInt(data.if_contains("silinen"), ids.size());
    // Cleared only after success, so a refused delete leaves the ticks in place for another try.
    // It comes before the reload, so no ids of deleted rows stay ticked.
    secimiIptal();
    co_await load();
    AppToast::success(QString::number(silinen) + QStringLiteral(" ödeme silindi"));
    co_return true;
}

QCoro::Task<bool> KresOdemeTakipController::planOlustur(PlanArgs args)
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres <= 0) co_return false;
    auto running = planlama.begin();
    if (!running) co_return false;
    json::object fields;
    fields["plan_adi"] = ApiKeys::str(args.planAdi);
    fields["tutar"] = args.tutar;
    fields["periyot"] = ApiKeys::str(args.periyot);
    fields["baslangic_tarihi"] = ApiKeys::str(ApiKeys::ymd(args.baslangic));
    fields["sure"] = args.sure;
    fields["burs_uygula"] = args.bursUygula;
    // The child is named only for an id above 0; otherwise the key is left out and the answer
    // tells how many children the plan reached.
    if (args.cocukId > 0) fields["cocuk_id"] = args.cocukId;
    fields["kres_id"] = kres;
    const ApiResponse r = co_await KresFinansApiService::odemePlaniOlustur(std::move(fields));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Plan oluşturulamadı")));
        co_return false;
    }
    const json::object data = r.dataMap();
    const qint64 cocukAdet = JsonParse::asInt(data.if_contains("cocuk_adet"), 0);
    const qint64 adet = JsonParse::asInt(data.if_contains("adet"), 0);
    co_await load();
    // An answer of 1 child and 12 rows gives the short text with 12, while 3 children and 36 rows
    // gives the one naming both. A missing count reads as 0 and takes the short text.
    if (cocukAdet <= 1)
        AppToast::success(QStringLiteral("Ödeme planı oluşturuldu (") + QString::number(adet) + QStringLiteral(" satır)"));
    else
        AppToast::success(QString::number(cocukAdet) + QStringLiteral(" çocuk için ") + QString::number(adet)
                          + QStringLiteral(" ödeme satırı oluşturuldu"));
    co_return true;
}

QCoro::Task<> KresOdemeTakipController::hatirlat(qint64 id)
{
    auto self = keepAlive();
    // The guard is kept per payment: a second reminder for the same row is turned away, while
    // other rows can be reminded at the same time.
    auto running = hatirlatmalar.begin(id, QStringLiteral("Bu ödeme için hatırlatma zaten gönderiliyor"));
    if (!running) co_return;
    const ApiResponse r = co_await OdemelerApiService::hatirlat(int(id));
    if (isClosed()) co_return;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Hatırlatma gönderilemedi")));
        co_return;
    }
    const json::object data = r.dataMap();
    AppToast::success(QStringLiteral("Hatırlatma gönderildi · ") + QString::number(JsonParse::asInt(data.if_contains("bildirim"), 0))
                      + QStringLiteral(" bildirim, ") + QString::number(JsonParse::asInt(data.if_contains("sms"), 0))
                      + QStringLiteral(" SMS"));
}

QCoro::Task<> KresOdemeTakipController::topluHatirlat()
{
    auto self = keepAlive();
    // Not while any reminder is on its way: the families it reaches would be reminded twice.
    static const QString kGonderiliyor = QStringLiteral("Hatırlatma gönderiliyor; bitince tekrar deneyin");
    if (hatirlatmalar.peekAny()) {
        AppToast::warning(kGonderiliyor);
        co_return;
    }
    auto running = hatirlatma.begin(kGonderiliyor);
    if (!running) co_return;
    const ApiResponse r = co_await OdemelerApiService::topluHatirlat();
    if (isClosed()) co_return;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Hatırlatma gönderilemedi")));
        co_return;
    }
    const json::object data = r.dataMap();
    const qint64 odeme = JsonParse::asInt(data.if_contains("odeme"), 0);
    // A successful answer can still mean that nobody was due a reminder. That gets a neutral
    // message instead of a success with zeros.
    if (odeme == 0) {
        AppToast::info(QStringLiteral("Hatırlatılacak yaklaşan/geciken ödeme yok"));
        co_return;
    }
    AppToast::success(QString::number(odeme) + QStringLiteral(" ödeme · ")
                      + QString::number(JsonParse::asInt(data.if_contains("bildirim"), 0)) + QStringLiteral(" bildirim, ")
                      + QString::number(JsonParse::asInt(data.if_contains("sms"), 0)) + QStringLiteral(" SMS gönderildi"));
}

QCoro::Task<bool> KresOdemeTakipController::dekontOnayla(qint64 id)
{
    auto self = keepAlive();
    // Approving and rejecting share this guard, so the two decisions cannot be on their way
    // together.
    auto running = dekontIslemi.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await OdemelerApiService::dekontDurum(QStringLiteral("onaylandi"), int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Onaylanamadı")));
        co_return false;
    }
    co_await load();
    AppToast::success(QStringLiteral("Dekont onaylandı"));
    co_return true;
}

QCoro::Task<bool> KresOdemeTakipController::dekontReddet(qint64 id, std::optional<QString> not_)
{
    auto self = keepAlive();
    auto running = dekontIslemi.begin();
    if (!running) co_return false;
    std::optional<QString> not2;
    // A note of only spaces is sent as no note at all.
    if (not_ && !not_->trimmed().isEmpty()) not2 = not_->trimmed();
    const ApiResponse r = co_await OdemelerApiService::dekontDurum(QStringLiteral("reddedildi"), int(id), not2);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Reddedilemedi")));
        co_return false;
    }
    co_await load();
    co_return true;
}

// ---- settings ------------------------------------------------------------------------------

template<class T>
QCoro::Task<> KresOdemeTakipController::ayarOku(LoadState<T> &ayar, std::function<QCoro::Task<ApiResponse>()> getir,
                                                QString yuklenemedi)
{
    // The settings state is passed by reference and belongs to this controller, so keeping the
    // controller alive also keeps the reference valid across the wait.
    auto self = keepAlive();
    // Each opening starts from a fresh load: a sheet never edits what an earlier one showed.
    ayar.reset();
    // An answer that is not an object is read as an empty one, leaving the values to what fromJson
    // gives for missing keys.
    LoadSource<T> source{
        .fetch = std::move(getir),
        .decode = [](const json::value &data) { return T::fromJson(data.is_object() ? data.get_object() : json::object()); },
        .failMessage = std::move(yuklenemedi),
    };
    co_await PageController::load(ayar, std::move(source));
}

// Shared by both settings sheets, each bringing its own state, guard and request. The sender, body
// and message are taken by value, because they must outlive the caller's locals while the request
// runs.
template<class T>
QCoro::Task<bool> KresOdemeTakipController::ayarYaz(LoadState<T> &ayar, SaveAction &kaydetme,
                                                    std::function<QCoro::Task<ApiResponse>(json::object)> gonder,
                                                    json::object body, QString basari)
{
    auto self = keepAlive();
    if (!ayar.hasValue()) co_return false;   // nothing loaded: nothing to save over
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await gonder(std::move(body));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Ayar kaydedilemedi")));
        co_return false;
    }
    // The stored settings sent back replace the shown ones. An answer without an object still
    // counts as saved and leaves the shown value as it was.
    if (const auto *o = r.data.if_object()) ayar.setValue(T::fromJson(*o));
    AppToast::success(basari);
    co_return true;
}

QCoro::Task<> KresOdemeTakipController::ayarYukle()
{
    return ayarOku(hatirlatmaAyar, [] { return OdemelerApiService::hatirlatmaAyar(); },
                   QStringLiteral("Hatırlatma ayarları yüklenemedi"));
}

QCoro::Task<bool> KresOdemeTakipController::ayarKaydet(KresHatirlatmaAyar ayar)
{
    json::object f;
    f["aktif"] = ApiKeys::flag(ayar.aktif);
    // The day fields hold typed text: " 3 " is sent as 3, and an empty or non-numeric one as 0,
    // since toInt gives 0 on failure.
    f["gun_once"] = ayar.gunOnce.trimmed().toInt();
    f["push_acik"] = ApiKeys::flag(ayar.pushAcik);
    f["sms_acik"] = ApiKeys::flag(ayar.smsAcik);
    f["gecikme_tekrar_gun"] = ayar.gecikmeTekrarGun.trimmed().toInt();
    return ayarYaz(hatirlatmaAyar, ayarKaydetme, [](json::object b) { return OdemelerApiService::hatirlatmaAyarKaydet(std::move(b)); },
                   std::move(f), QStringLiteral("Hatırlatma ayarları kaydedildi"));
}

QCoro::Task<> KresOdemeTakipController::onlineAyarYukle()
{
    return ayarOku(onlineAyar, [] { return OdemelerApiService::onlineOdemeAyar(); },
                   QStringLiteral("Online ödeme ayarları yüklenemedi"));
}

QCoro::Task<bool> KresOdemeTakipController::onlineAyarKaydet(OnlineAyarArgs args)
{
    json::object f;
    f["saglayici"] = ApiKeys::str(args.saglayici);
    f["aktif"] = ApiKeys::flag(args.aktif);
    f["test_modu"] = ApiKeys::flag(args.testModu);
    f["komisyon_oran"] = args.komisyonOran;
    json::object ayarlar;
    // Blank entries are dropped and the rest trimmed. When no entry is filled in, "ayarlar" is
    // missing from the body altogether instead of being sent empty.
    for (const auto &[key, deger] : args.kimlikler)
        if (!deger.trimmed().isEmpty()) ayarlar[key.toStdString()] = ApiKeys::str(deger.trimmed());
    if (!ayarlar.empty()) f["ayarlar"] = std::move(ayarlar);
    return ayarYaz(onlineAyar, onlineAyarKaydetme, [](json::object b) { return OdemelerApiService::onlineOdemeAyarKaydet(std::move(b)); },
                   std::move(f), QStringLiteral("Online ödeme ayarları kaydedildi"));
}
