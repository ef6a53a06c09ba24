/*
 * Lists a month's purchases under the chosen filters and carries out adding, status changes and
 * deleting. Each setter writes its value and starts load(), which takes all filters as one Kapsam
 * tuple; that tuple is both the scope of the rows and the source of the request. The search text
 * takes a slower path through a debounce set up in onInit(). The writes are handed to the
 * FinansKayit helpers, each with its own action object, while the totals are computed from the
 * rows currently loaded.
 */
#include "app/modules/kres/controllers/kres_harcama_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_finans_kayit.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_finans_api_service.h"
#include "platform/reactive/workers.h"

#include <chrono>

using namespace std::chrono_literals;

const QList<KresHarcamaController::Secenek> &KresHarcamaController::kategoriler()
{
    // The first entry is the choice without a filter: load() compares with kTumu and sends no
    // category for it. The other codes go to the backend as they stand.
    static const QList<Secenek> list{{kTumu, kTumu},
                                     {QStringLiteral("egitim_malzemesi"), QStringLiteral("Eğitim Malzemesi")},
                                     {QStringLiteral("oyuncak"), QStringLiteral("Oyuncak / Materyal")},
                                     {QStringLiteral("kirtasiye"), QStringLiteral("Kırtasiye")},
                                     {QStringLiteral("mobilya"), QStringLiteral("Mobilya / Demirbaş")},
                                     {QStringLiteral("teknoloji"), QStringLiteral("Teknoloji")},
                                     {QStringLiteral("temizlik"), QStringLiteral("Temizlik")},
                                     {QStringLiteral("mutfak"), QStringLiteral("Mutfak / Yemek")},
                                     {QStringLiteral("saglik"), QStringLiteral("Sağlık / İlk Yardım")},
                                     {QStringLiteral("etkinlik"), QStringLiteral("Etkinlik / Gezi")},
                                     {QStringLiteral("diger"), QStringLiteral("Diğer")}};
    return list;
}

const QList<KresHarcamaController::Secenek> &KresHarcamaController::durumlar()
{
    static const QList<Secenek> list{{kTumu, kTumu},
                                     {QStringLiteral("beklemede"), QStringLiteral("Bekliyor")},
                                     {QStringLiteral("onaylandi"), QStringLiteral("Onaylandı")},
                                     {QStringLiteral("odendi"), QStringLiteral("Ödendi")},
                                     {QStringLiteral("reddedildi"), QStringLiteral("Reddedildi")},
                                     {QStringLiteral("iptal"), QStringLiteral("İptal")}};
    return list;
}

const QList<KresHarcamaController::Secenek> &KresHarcamaController::siralamalar()
{
    // There is no kTumu entry here, because load() passes the sort code on unchanged and some
    // order is always chosen.
    static const QList<Secenek> list{{QStringLiteral("tarih_desc"), QStringLiteral("Yeniden Eskiye")},
                                     {QStringLiteral("tarih_asc"), QStringLiteral("Eskiden Yeniye")},
                                     {QStringLiteral("tutar_desc"), QStringLiteral("Tutar (Yüksek)")},
                                     {QStringLiteral("tutar_asc"), QStringLiteral("Tutar (Düşük)")}};
    return list;
}

// The labels come from the same lists that offer the filters, so a new code needs only one entry
// there.
QString KresHarcamaController::kategoriAdi(const QString &code) { return KayitJson::etiket(kategoriler(), code); }
QString KresHarcamaController::durumAdi(const QString &code) { return KayitJson::etiket(durumlar(), code); }

QColor KresHarcamaController::durumRengi(const AppColors &colors, const QString &code)
{
    if (code == QLatin1String("onaylandi")) return colors.info.shade500;
    if (code == QLatin1String("odendi")) return colors.success.shade500;
    if (code == QLatin1String("reddedildi")) return colors.danger.shade500;
    if (code == QLatin1String("iptal")) return colors.textTertiary;   // the muted text colour, readable on both themes
    // "beklemede" ends here, and so does an empty or unknown status.
    return colors.warning.shade500;
}

qint64 KresHarcamaController::kresId() { return KayitJson::kresId(); }
QList<KresHarcama> KresHarcamaController::satirlar() const
{
    // Without a value the list is empty, so toplam() and bekleyenSayisi() give 0 before the first
    // load.
    return kayitlar.hasValue() ? kayitlar.value() : QList<KresHarcama>();
}

double KresHarcamaController::toplam() const
{
    // Pending rows count as well: 100 "beklemede", 50 "odendi" and 30 "iptal" give 150. Only
    // loaded rows are added, so filtering by "iptal" makes the total 0.
    double t = 0;
    for (const KresHarcama &s : satirlar())
        if (s.durum != QLatin1String("iptal") && s.durum != QLatin1String("reddedildi")) t += s.tutar;
    return t;
}

qint64 KresHarcamaController::bekleyenSayisi() const
{
    // Only the exact code counts, so a row without a status is left out here although toplam()
    // adds it.
    qint64 n = 0;
    for (const KresHarcama &s : satirlar())
        if (s.durum == QLatin1String("beklemede")) ++n;
    return n;
}

void KresHarcamaController::onInit()
{
    // Several keystrokes less than 350 ms apart lead to one load. The callback ignores the text it
    // is given because load() reads arama itself. The first load below does not wait for the
    // debounce.
    own(debounce(arama, [this](const QString &) { spawn(load()); }, 350ms));
    spawn(load());
}

KresHarcamaController::Kapsam KresHarcamaController::kapsam() const
{
    // The order is fixed by the tuple: load() reads the parts by index, 0 for kres up to 6 for the
    // sort. Four of them are QStrings, so swapping two would still compile and send the wrong
    // filter.
    return {kresId(), ay.peek(), yil.peek(), kategori.peek(), durum.peek(), arama.peek(), siralama.peek()};
}

QCoro::Task<> KresHarcamaController::load()
{
    auto self = keepAlive();
    // One copy of all filters is used for the scope, the request and the check after the wait, so
    // a filter changed meanwhile cannot mix into this load.
    const Kapsam k = kapsam();
    m_kapsam.enter(k, kayitlar);
    const qint64 kres = std::get<0>(k);
    if (kres == 0) {
        // Rows already there are kept; the error is set only when there is nothing to show.
        if (!kayitlar.hasValue()) kayitlar.setError(KayitJson::kKurumYok);
        co_return;
    }
    // "Tümü" becomes nullopt and "mutfak" stays "mutfak". The search text does not pass through
    // here and is sent even when empty.
    const auto secim = [](const QString &v) { return v == kTumu ? std::optional<QString>() : std::optional<QString>(v); };
    const int a = std::get<1>(k), y = std::get<2>(k);
    const std::optional<QString> kat = secim(std::get<3>(k)), dur = secim(std::get<4>(k));
    const QString ara = std::get<5>(k), sira = std::get<6>(k);
    LoadSource<QList<KresHarcama>> source{
        .fetch = [=] { return KresFinansApiService::harcamaListele(int(kres), a, y, ara, kat, dur, sira); },
        .decode = [](const boost::json::value &data) { return KayitJson::kayitlar<KresHarcama>(data, {"kayitlar"}); },
        .failMessage = QStringLiteral("Harcamalar yüklenemedi"),
    };
    // Taken after enter(), so rows of a former filter do not count as shown.
    const bool shownBefore = kayitlar.hasValue();
    const bool ok = co_await load(kayitlar, std::move(source));
    // The toast is for a failed refresh of rows that were on the page. If the filters changed
    // during the wait, or another load is running, this failure no longer concerns what the user
    // sees.
    if (!ok && !isClosed() && shownBefore && m_kapsam.is(k) && kayitlar.peekPhase() != LoadPhase::loading &&
        !kayitlar.error().isEmpty())
        AppToast::error(kayitlar.error());
}

void KresHarcamaController::setKategori(const QString &code)
{
    kategori = code;
    spawn(load());
}

void KresHarcamaController::setDurum(const QString &code)
{
    durum = code;
    spawn(load());
}

void KresHarcamaController::setSiralama(const QString &code)
{
    siralama = code;
    spawn(load());
}

void KresHarcamaController::setDonem(int yeniAy, int yeniYil)
{
    // Both parts are written before the single load, so going from December to January never asks
    // for January of the old year.
    ay = yeniAy;
    yil = yeniYil;
    spawn(load());
}

QCoro::Task<bool> KresHarcamaController::ekle(Form form)
{
    auto self = keepAlive();
    boost::json::object fields;
    fields["baslik"] = ApiKeys::str(form.baslik);
    fields["tutar"] = form.tutar;
    fields["kategori"] = ApiKeys::str(form.kategori);
    fields["tedarikci"] = ApiKeys::str(form.tedarikci);
    fields["aciklama"] = ApiKeys::str(form.aciklama);
    // An invalid date, such as the default QDate of an untouched Form, is entered as today.
    fields["tarih"] = ApiKeys::str(ApiKeys::ymd(form.tarih.isValid() ? form.tarih : QDate::currentDate()));
    // Form has no status field; any other status is reached through durumGuncelle() afterwards.
    fields["durum"] = "beklemede";
    const FinansKayit::Gonderici gonderici = &KresFinansApiService::harcamaEkle;
    co_return co_await FinansKayit::kurumaYaz(*this, ekleme, std::move(fields), gonderici,
                                              QStringLiteral("Oturum bulunamadı, lütfen tekrar giriş yapın."),
                                              QStringLiteral("Harcama eklendi"), QStringLiteral("Harcama eklenemedi"),
                                              QStringLiteral("Beklenmeyen hata: "));
}

QCoro::Task<bool> KresHarcamaController::durumGuncelle(qint64 id, QString code)
{
    auto self = keepAlive();
    // The text must be built before code is moved away in the call below. For "odendi" the label
    // is "Ödendi".
    const QString basari = QStringLiteral("Durum güncellendi: ") + durumAdi(code);
    const FinansKayit::Gonderici gonderici = &KresFinansApiService::harcamaGuncelle;
    co_return co_await FinansKayit::durumYaz(*this, durumIslemleri, id, std::move(code), gonderici, basari);
}

QCoro::Task<bool> KresHarcamaController::sil(qint64 id)
{
    auto self = keepAlive();
    const FinansKayit::Silici silici = &KresFinansApiService::harcamaSil;
    // Deletes use silmeler and status changes use durumIslemleri, so the two are tracked apart
    // even for the same row.
    co_return co_await FinansKayit::silYaz(*this, silmeler, id, silici, QStringLiteral("Harcama silindi"));
}
