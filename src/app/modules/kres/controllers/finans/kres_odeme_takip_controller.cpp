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
#include "app/modules/kres/widgets/finans/finans_utils.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_finans_api_service.h"
#include "app/services/api_services/odemeler_api_service.h"

#include <algorithm>
#include <vector>

namespace json = boost::json;

namespace {

std::optional<double> sayiOf(const json::object &s, std::string_view key)
{
    const auto *v = s.if_contains(key);
    if (!v || v->is_null()) return std::nullopt;
    return JsonParse::asDoubleOrNull(*v);
}

bool odenmemis(const QString &durum) { return durum == u"odenmedi" || durum == u"kismi"; }

// An amount of the export the Turkish way ("6.750,00"); a text that holds no number as it came.
QString tutarMetni(const json::value *v)
{
    if (!v || v->is_null()) return AppFormat::decimal(0, 2);
    const std::optional<double> d = JsonParse::asDoubleOrNull(*v);
    return d ? AppFormat::decimal(*d, 2) : JsonParse::textForm(*v);
}

QList<json::object> odemeleriOku(const json::value &data)
{
    return KayitJson::liste(data, {"odemeler", "kayitlar", "data"});
}

} // namespace

// ---- vocabularies --------------------------------------------------------------------------

const QList<KresOdemeTakipController::Secenek> &KresOdemeTakipController::durumSecenekleri()
{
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

qint64 KresOdemeTakipController::satirId(const Satir &s) { return KayitJson::id(s); }
qint64 KresOdemeTakipController::cocukIdOf(const Satir &s) { return KayitJson::id(s, "cocuk_id"); }

QString KresOdemeTakipController::cocukAdiOf(const Satir &s)
{
    if (KayitJson::var(s, "cocuk_adi")) return KayitJson::metin(s, "cocuk_adi");
    // The list answer gives the child's first and last name apart.
    QStringList parcalar{KayitJson::metin(s, "cocuk_ad").trimmed(), KayitJson::metin(s, "cocuk_soyad").trimmed()};
    parcalar.removeAll(QString());
    return parcalar.join(QLatin1Char(' '));
}

std::optional<double> KresOdemeTakipController::tutarOf(const Satir &s) { return sayiOf(s, "tutar"); }
std::optional<double> KresOdemeTakipController::odenenOf(const Satir &s) { return sayiOf(s, "odenen"); }

std::optional<double> KresOdemeTakipController::kalanOf(const Satir &s)
{
    const auto t = tutarOf(s);
    if (!t) return std::nullopt;
    return std::max(0.0, *t - odenenOf(s).value_or(0.0));
}

QString KresOdemeTakipController::vadeMetni(const Satir &s)
{
    if (KayitJson::var(s, "vade_tarihi")) return KayitJson::metin(s, "vade_tarihi");
    if (KayitJson::var(s, "tarih")) return KayitJson::metin(s, "tarih");
    return {};
}

QString KresOdemeTakipController::ayKey(const Satir &s)
{
    const QString v = vadeMetni(s);
    return v.size() < 7 ? QString() : v.left(7);
}

QString KresOdemeTakipController::kayitliDurum(const Satir &s)
{
    const QString d = KayitJson::metin(s, "durum").trimmed();
    return d.isEmpty() ? QStringLiteral("odenmedi") : d;
}

bool KresOdemeTakipController::vadeGecmis(const Satir &s, QDate bugun)
{
    const QString v = vadeMetni(s).trimmed();
    if (v.isEmpty()) return false;
    // The backend's own "yyyy-MM-dd" read directly: the general reader costs more than the
    // rest of a long list's filtering.
    if (v.size() == 10 && v[4] == u'-' && v[7] == u'-') {
        bool y = false, m = false, d = false;
        const QDate g(v.first(4).toInt(&y), v.sliced(5, 2).toInt(&m), v.sliced(8, 2).toInt(&d));
        if (y && m && d && g.isValid()) return g < bugun;
    }
    const auto dt = JsonParse::parseDateTime(QStringView(v));
    return dt && dt->date().isValid() && dt->date() < bugun;
}

QString KresOdemeTakipController::satirDurum(const Satir &s, QDate bugun)
{
    const QString d = kayitliDurum(s);
    if (d == u"odendi") return d;
    if (odenmemis(d) && vadeGecmis(s, bugun)) return QStringLiteral("gecikti");
    return d;
}

QString KresOdemeTakipController::durumAdi(const QString &code)
{
    if (code == u"gecikti") return QStringLiteral("Vadesi Geçti");
    return KayitJson::etiket(durumSecenekleri(), code);
}

QColor KresOdemeTakipController::durumRengi(const AppColors &c, const QString &code)
{
    if (code == u"odendi") return c.success.shade500;
    if (code == u"odenmedi") return c.warning.shade500;
    if (code == u"gecikti") return c.danger.shade500;
    return c.info.shade500;
}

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

QString KresOdemeTakipController::durumFor(double odenen, double tutar)
{
    if (odenen > 0 && odenen + 0.005 >= tutar) return QStringLiteral("odendi");
    if (odenen > 0) return QStringLiteral("kismi");
    return QStringLiteral("odenmedi");
}

QString KresOdemeTakipController::gun(QDate d) { return ApiKeys::ymd(d); }

// ---- derived values ------------------------------------------------------------------------

qint64 KresOdemeTakipController::kresId() const { return KayitJson::kresId(); }

const QList<KresOdemeTakipController::Satir> KresOdemeTakipController::satirlar() const
{
    return odemeler.hasValue() ? odemeler.value() : QList<Satir>();
}

double KresOdemeTakipController::tahsilEdilenTutar() const
{
    double sum = 0;
    for (const Satir &s : satirlar()) sum += odenenOf(s).value_or(0.0);
    return sum;
}

double KresOdemeTakipController::bekleyenTutar() const
{
    double sum = 0;
    for (const Satir &s : satirlar())
        if (odenmemis(kayitliDurum(s))) sum += kalanOf(s).value_or(0.0);
    return sum;
}

int KresOdemeTakipController::odenenSayisi() const
{
    int n = 0;
    for (const Satir &s : satirlar()) n += kayitliDurum(s) == u"odendi";
    return n;
}

int KresOdemeTakipController::gecikenSayisi() const
{
    // Today read once: each reading consults the time zone's file.
    const QDate bugun = QDate::currentDate();
    int n = 0;
    for (const Satir &s : satirlar()) n += odenmemis(kayitliDurum(s)) && vadeGecmis(s, bugun);
    return n;
}

int KresOdemeTakipController::bekleyenSayisi() const
{
    const QDate bugun = QDate::currentDate();
    int n = 0;
    for (const Satir &s : satirlar()) n += odenmemis(kayitliDurum(s)) && !vadeGecmis(s, bugun);
    return n;
}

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
        if (!ay.isEmpty() && ayKey(s) != ay) continue;
        if (durum != kTumu && satirDurum(s, bugun) != durum) continue;
        if (!q.isEmpty()) {
            bool found = false;
            for (std::string_view key : {"cocuk_adi", "cocuk_ad", "veli_adi", "plan_adi", "aciklama"}) {
                if (KayitJson::var(s, key) && KayitJson::metin(s, key).toLower().contains(q)) {
                    found = true;
                    break;
                }
            }
            if (!found) continue;
        }
        sira.push_back({vadeMetni(s), satirId(s), i});
    }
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
    QSet<QString> keys;
    for (const Satir &s : satirlar()) {
        const QString k = ayKey(s);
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

QList<KresOdemeTakipController::DisaSatir> KresOdemeTakipController::disariAktarSatirlari() const
{
    QList<DisaSatir> out;
    for (const Satir &s : satirlar()) {
        const QString ad = cocukAdiOf(s);
        const QString donem = KayitJson::metin(s, "donem");
        const QString vade = vadeMetni(s);
        const auto *t = s.if_contains("tutar");
        out.append({{QStringLiteral("Çocuk"), ad.isEmpty() ? QStringLiteral("-") : ad},
                    {QStringLiteral("Dönem"), donem.isEmpty() ? QStringLiteral("-") : donem},
                    {QStringLiteral("Tutar"), tutarMetni(t)},
                    {QStringLiteral("Vade"), vade.isEmpty() ? QStringLiteral("-") : vade},
                    {QStringLiteral("Durum"), durumAdi(satirDurum(s))}});
    }
    return out;
}

std::optional<KresOdemeTakipController::Satir> KresOdemeTakipController::satirBul(qint64 id) const
{
    for (const Satir &s : satirlar())
        if (satirId(s) == id) return s;
    return std::nullopt;
}

QString KresOdemeTakipController::kurumAdi(const Satir &row) const
{
    if (auto auth = Di::findShared<KresAuthController>()) {
        const auto user = auth->user.peek();
        if (user && user->kresAd() && !user->kresAd()->trimmed().isEmpty()) return user->kresAd()->trimmed();
    }
    const QString satirda = KayitJson::metin(row, "kres_adi").trimmed();
    return satirda.isEmpty() ? QStringLiteral("Kreş") : satirda;
}

TahsilatMakbuzu KresOdemeTakipController::makbuzFor(const Satir &row, double alinan, const QString &yontem) const
{
    TahsilatMakbuzu m;
    const QString ad = cocukAdiOf(row);
    m.ogrenci = ad.isEmpty() ? QStringLiteral("Öğrenci") : ad;
    m.donem = KayitJson::metin(row, "donem");
    m.kurum = kurumAdi(row);
    m.tarih = QDateTime::currentDateTime();
    m.odenen = alinan;
    m.planTutari = tutarOf(row).value_or(alinan);
    m.oncekiOdenen = odenenOf(row).value_or(0.0);
    m.yontem = yontemAdi(yontem);
    return m;
}

// ---- selection -----------------------------------------------------------------------------

void KresOdemeTakipController::secimModunuToggle()
{
    const bool on = !secimModu.peek();
    secimModu = on;
    if (!on) seciliIdler = QSet<qint64>();
}

void KresOdemeTakipController::satirSecToggle(qint64 id)
{
    QSet<qint64> s = seciliIdler.peek();
    if (!s.remove(id)) s.insert(id);
    seciliIdler = s;
}

void KresOdemeTakipController::tumunuSecToggle()
{
    QSet<qint64> gorunen;
    const QList<Satir> tum = satirlar();
    for (const qsizetype i : filtrelenmisSiralar(tum)) {
        const qint64 id = satirId(tum[i]);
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

QList<qint64> KresOdemeTakipController::silinecekIdler() const
{
    const QSet<qint64> secili = seciliIdler();
    QList<qint64> out;
    const QList<Satir> tum = satirlar();
    for (const qsizetype i : filtrelenmisSiralar(tum)) {
        const qint64 id = satirId(tum[i]);
        if (id > 0 && secili.contains(id)) out.append(id);
    }
    return out;
}

// ---- loading -------------------------------------------------------------------------------

void KresOdemeTakipController::onInit()
{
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
        if (!odemeler.hasValue()) odemeler.setError(KayitJson::kKurumYok);
        co_return;
    }
    LoadSource<QList<Satir>> source{
        .fetch = [] { return OdemelerApiService::list(); },
        .decode = &odemeleriOku,
        .failMessage = QStringLiteral("Ödemeler yüklenemedi"),
    };
    const bool shownBefore = odemeler.hasValue();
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
    const std::optional<Satir> satir = satirBul(id);
    if (!satir) {
        AppToast::error(QStringLiteral("Ödeme kaydı bulunamadı"));
        co_return false;
    }
    const qint64 cocuk = cocukIdOf(*satir);
    const QString donem = KayitJson::metin(*satir, "donem");
    const QString vade = vadeMetni(*satir);
    if (cocuk <= 0 || donem.isEmpty() || vade.isEmpty()) {
        AppToast::error(QStringLiteral("Ödeme kaydı eksik (çocuk/dönem/vade)"));
        co_return false;
    }
    const std::optional<double> tutar = tutarOf(*satir);
    if (!tutar) {
        // Sending the amount taken as the row's amount would rewrite what the family owes.
        AppToast::error(QStringLiteral("Ödeme kaydının tutarı okunamadı; önce kaydı düzenleyin"));
        co_return false;
    }
    auto running = odemeAlma.begin();
    if (!running) co_return false;
    const QString turRaw = KayitJson::metin(*satir, "tur");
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
    if (isClosed()) co_return false;
    if (!r.success) {
        // No answer: the payment may be stored; a retry would take it twice.
        bool kayitli = false;
        if (WriteCheck::uncertain(r)) {
            const double onceki = odenenOf(*satir).value_or(0.0);
            std::function<QCoro::Task<bool>()> geriOku = [this, id, onceki, alinan]() -> QCoro::Task<bool> {
                co_await load();
                const std::optional<Satir> sonra = satirBul(id);
                co_return sonra && odenenOf(*sonra).value_or(0.0) + 0.005 >= onceki + alinan;
            };
            kayitli = co_await WriteCheck::verify(std::move(geriOku));
            if (isClosed()) co_return false;
        }
        if (!kayitli) {
            AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
            co_return false;
        }
        AppToast::success(QStringLiteral("Ödeme kaydedildi"));
        co_return true;
    }
    co_await load();
    AppToast::success(QStringLiteral("Ödeme kaydedildi"));
    co_return true;
}

QCoro::Task<bool> KresOdemeTakipController::odemeYonetimKaydet(YonetimArgs args)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    OdemelerApiService::KaydetArgs a;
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
    const qint64 silinen = JsonParse::asInt(data.if_contains("silinen"), ids.size());
    secimiIptal();
    co_await load();
    AppToast::success(QString::number(silinen) + QStringLiteral(" ödeme silindi"));
    co_return true;
}

QCoro::Task<bool> KresOdemeTakipController::planOlustur(Satir fields)
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres <= 0) co_return false;
    auto running = planlama.begin();
    if (!running) co_return false;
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

QCoro::Task<> KresOdemeTakipController::ayarOku(LoadState<Satir> &ayar, std::function<QCoro::Task<ApiResponse>()> getir,
                                                QString yuklenemedi)
{
    auto self = keepAlive();
    // Each opening starts from a fresh load: a sheet never edits what an earlier one showed.
    ayar.reset();
    LoadSource<Satir> source{
        .fetch = std::move(getir),
        .decode = [](const json::value &data) { return data.is_object() ? data.get_object() : Satir(); },
        .failMessage = std::move(yuklenemedi),
    };
    co_await PageController::load(ayar, std::move(source));
}

QCoro::Task<bool> KresOdemeTakipController::ayarYaz(LoadState<Satir> &ayar, SaveAction &kaydetme,
                                                    std::function<QCoro::Task<ApiResponse>(Satir)> gonder, Satir body,
                                                    QString basari)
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
    if (const auto *o = r.data.if_object()) ayar.setValue(*o);
    AppToast::success(basari);
    co_return true;
}

QCoro::Task<> KresOdemeTakipController::ayarYukle()
{
    return ayarOku(hatirlatmaAyar, [] { return OdemelerApiService::hatirlatmaAyar(); },
                   QStringLiteral("Hatırlatma ayarları yüklenemedi"));
}

QCoro::Task<bool> KresOdemeTakipController::ayarKaydet(Satir body)
{
    return ayarYaz(hatirlatmaAyar, ayarKaydetme, [](Satir b) { return OdemelerApiService::hatirlatmaAyarKaydet(std::move(b)); },
                   std::move(body), QStringLiteral("Hatırlatma ayarları kaydedildi"));
}

QCoro::Task<> KresOdemeTakipController::onlineAyarYukle()
{
    return ayarOku(onlineAyar, [] { return OdemelerApiService::onlineOdemeAyar(); },
                   QStringLiteral("Online ödeme ayarları yüklenemedi"));
}

QCoro::Task<bool> KresOdemeTakipController::onlineAyarKaydet(Satir body)
{
    return ayarYaz(onlineAyar, onlineAyarKaydetme, [](Satir b) { return OdemelerApiService::onlineOdemeAyarKaydet(std::move(b)); },
                   std::move(body), QStringLiteral("Online ödeme ayarları kaydedildi"));
}
