/*
 * Loads an institution's contracts, derives search results, totals and due renewals from them, and
 * writes contracts back. Two lists are kept apart: load() fills the one narrowed by type and
 * status and then asks for the statistics, while tumunuYukle() fills an unfiltered one that the
 * renewal reminder reads. Saving and renewing are chains of smaller writes, where a later step
 * runs only once the contract itself has been stored. In a save, a failed document upload or
 * payment plan does not undo the contract or change the answer.
 */
#include "app/modules/kres/controllers/kres_sozlesme_controller.h"
#include "app/records/ortak/model_okuma.h"

#include "app/records/json_parse.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_finans_kayit.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_finans_api_service.h"

#include <QLoggingCategory>

#include <algorithm>
#include <exception>

namespace {

Q_LOGGING_CATEGORY(lcSozlesme, "KresSozlesme")

QList<KresSozlesme> satirlarOku(const boost::json::value &data) { return KayitJson::kayitlar<KresSozlesme>(data, {"kayitlar"}); }

} // namespace

const QList<KresSozlesmeController::Secenek> &KresSozlesmeController::tipler()
{
    // The kTumu entry means no filter, and load() leaves it out of the request. The other codes
    // are sent to the backend as they stand, so changing one changes the request, while a label
    // can change freely.
    static const QList<Secenek> list{{kTumu, kTumu},
                                     {QStringLiteral("kayit"), QStringLiteral("Kayıt Sözleşmesi")},
                                     {QStringLiteral("hizmet"), QStringLiteral("Hizmet Sözleşmesi")},
                                     {QStringLiteral("servis"), QStringLiteral("Servis Sözleşmesi")},
                                     {QStringLiteral("yemek"), QStringLiteral("Yemek Hizmeti")},
                                     {QStringLiteral("kira"), QStringLiteral("Kira Sözleşmesi")},
                                     {QStringLiteral("tedarikci"), QStringLiteral("Tedarikçi")},
                                     {QStringLiteral("personel"), QStringLiteral("Personel")},
                                     {QStringLiteral("diger"), QStringLiteral("Diğer")}};
    return list;
}

const QList<KresSozlesmeController::Secenek> &KresSozlesmeController::durumlar()
{
    // "aktif" and "sonlandi" also appear as literals in the colours, the renewal list, saving and
    // renewing, so a changed code has to be changed there too.
    static const QList<Secenek> list{{kTumu, kTumu},
                                     {QStringLiteral("aktif"), QStringLiteral("Aktif")},
                                     {QStringLiteral("beklemede"), QStringLiteral("Beklemede")},
                                     {QStringLiteral("feshedildi"), QStringLiteral("Feshedildi")},
                                     {QStringLiteral("sonlandi"), QStringLiteral("Sona Erdi")},
                                     {QStringLiteral("tamamlandi"), QStringLiteral("Tamamlandı")}};
    return list;
}

QString KresSozlesmeController::tipAdi(const QString &code) { return KayitJson::etiket(tipler(), code); }
QString KresSozlesmeController::durumAdi(const QString &code) { return KayitJson::etiket(durumlar(), code); }

QColor KresSozlesmeController::durumRengi(const AppColors &colors, const QString &code)
{
    if (code == QLatin1String("aktif")) return colors.success.shade500;
    if (code == QLatin1String("beklemede")) return colors.warning.shade500;
    if (code == QLatin1String("feshedildi")) return colors.danger.shade500;
    if (code == QLatin1String("sonlandi")) return colors.textTertiary;   // the muted text colour, readable on both themes
    // Codes not matched above land here, "tamamlandi" among them.
    return colors.info.shade500;
}

qint64 KresSozlesmeController::kresId() { return KayitJson::kresId(); }

// Used for the dates sent to the backend: 30 June 2025 becomes "2025-06-30". An invalid date gives
// an empty string.
QString KresSozlesmeController::tarihFmt(QDate d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

void KresSozlesmeController::onInit()
{
    // The children and the contracts load independently, so neither waits for the other.
    spawn(cocuklariYukle());
    spawn(load());
}

QList<KresSozlesme> KresSozlesmeController::satirlar() const
{
    return sozlesmeler.hasValue() ? sozlesmeler.value() : QList<KresSozlesme>();
}

QList<KresSozlesme> KresSozlesmeController::sozlesmelerFiltrelenmis() const
{
    const QList<KresSozlesme> all = satirlar();
    const QString q = KayitJson::kucuk(arama().trimmed());
    if (q.isEmpty()) return all;
    // Title and party name are optional and are tested before use below; the child's name is a
    // plain string, and an empty one cannot match because the query is not empty here.
    const auto tutuyor = [&q](const QString &alan) { return KayitJson::kucuk(alan).contains(q); };
    QList<KresSozlesme> out;
    for (const KresSozlesme &s : all)
        if ((s.baslikMetni && tutuyor(*s.baslikMetni)) || (s.tarafAdi && tutuyor(*s.tarafAdi)) || tutuyor(s.cocukAdi)) out.append(s);
    return out;
}

namespace {
// A value alone is not enough: figures kept from an earlier answer beside a later error no longer
// count as current, and the callers then work from the loaded rows.
bool istatistikGuncel(const LoadState<KresSozlesmeIstatistik> &s) { return s.hasValue() && s.error().isEmpty(); }
} // namespace

qint64 KresSozlesmeController::aktifSayisi() const
{
    if (istatistikGuncel(istatistik)) return istatistik.value().aktifSayisi;
    return std::count_if(satirlar().cbegin(), satirlar().cend(), [](const KresSozlesme &s) { return s.durumKodu == QLatin1String("aktif"); });
}

qint64 KresSozlesmeController::yaklasanBitis() const
{
    // Without the backend's figure the last one stays (0 before any).
    return istatistik.hasValue() ? istatistik.value().yaklasanBitis : 0;
}

// The backend's figure is requested for the institution without the type and status filters. The
// fallback adds up the loaded rows, so it covers just the contracts those filters let through.
double KresSozlesmeController::toplamTutar() const
{
    if (istatistikGuncel(istatistik)) return istatistik.value().toplamTutar;
    double t = 0;
    for (const KresSozlesme &s : satirlar()) t += s.tutar();
    return t;
}

// Reads the unfiltered list, so the page's filters do not hide a due contract; the result is empty
// until tumunuYukle() has delivered. There is no lower limit: a contract already past its end
// stays in as long as its status is "aktif". One ending exactly at the limit is left out, as is
// one without an end date.
QList<KresSozlesme> KresSozlesmeController::yenilemeGerekenler(QDateTime simdi) const
{
    const QDateTime sinir = simdi.addDays(kYenilemeGunu);
    QList<KresSozlesme> out;
    if (tumSozlesmeler.hasValue())
        for (const KresSozlesme &s : tumSozlesmeler.value())
            if (s.durumKodu == QLatin1String("aktif") && s.bitis && *s.bitis < sinir) out.append(s);
    // Earliest end first; contracts with the same end keep the order of the list. Dereferencing
    // bitis is valid because rows without one were filtered out above.
    std::stable_sort(out.begin(), out.end(), [](const KresSozlesme &a, const KresSozlesme &b) { return *a.bitis < *b.bitis; });
    return out;
}

QCoro::Task<> KresSozlesmeController::load()
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    const QString tip = tipFiltre.peek(), durum = durumFiltre.peek();
    // Ties the list to this institution, type and status before anything can return. The check
    // after the load compares the same three values, so a failure for a choice since abandoned
    // raises no toast.
    m_kapsam.enter({kres, tip, durum}, sozlesmeler);
    if (kres == 0) {
        if (!sozlesmeler.hasValue()) sozlesmeler.setError(KayitJson::kKurumYok);
        co_return;
    }
    // An optional left empty means the request is not narrowed by that field.
    std::optional<QString> t, d;
    if (tip != kTumu) t = tip;
    if (durum != kTumu) d = durum;
    // The service takes the status before the type. Both are optional strings, so swapping them
    // would still compile and filter by the wrong field.
    LoadSource<QList<KresSozlesme>> source{
        .fetch = [kres, t, d] { return KresFinansApiService::sozlesmeler(int(kres), d, t); },
        .decode = &satirlarOku,
        .failMessage = QStringLiteral("Sözleşmeler yüklenemedi"),
    };
    // Must be read before the load, as it tells a failed reload from a failed first load. Only the
    // reload gets a toast.
    const bool shownBefore = sozlesmeler.hasValue();
    const bool ok = co_await load(sozlesmeler, std::move(source));
    if (isClosed()) co_return;
    if (ok) {
        // The statistics are asked for only after the list has arrived; a failed list load leaves
        // them as they were.
        co_await istatistikYukle(kres);
    } else if (shownBefore && m_kapsam.is({kres, tip, durum}) && sozlesmeler.peekPhase() != LoadPhase::loading &&
               !sozlesmeler.error().isEmpty()) {
        AppToast::error(sozlesmeler.error());
    }
}

QCoro::Task<> KresSozlesmeController::istatistikYukle(qint64 kres)
{
    LoadSource<KresSozlesmeIstatistik> source{
        .fetch = [kres] { return KresFinansApiService::sozlesmeIstatistik(int(kres)); },
        .decode = [](const boost::json::value &data) { return KresSozlesmeIstatistik::fromJson(ModelOkuma::dataObject(data)); },
        .failMessage = QStringLiteral("Sözleşme istatistiği alınamadı"),
    };
    // A failure here is only logged, without a toast, because the count and the sum can fall back
    // to the loaded rows.
    const bool loaded = co_await load(istatistik, std::move(source));
    if (!loaded && !isClosed())
        qCInfo(lcSozlesme) << "Sözleşme istatistiği alınamadı:" << istatistik.error();
}

QCoro::Task<> KresSozlesmeController::tumunuYukle()
{
    auto self = keepAlive();
    // Set before the first possible return, so reload() repeats this load even if the first
    // attempt failed.
    m_tumuIstendi = true;
    const qint64 kres = kresId();
    if (kres == 0) {
        if (!tumSozlesmeler.hasValue()) tumSozlesmeler.setError(KayitJson::kKurumYok);
        co_return;
    }
    // Neither status nor type is passed, which keeps this list independent of the page's filters.
    LoadSource<QList<KresSozlesme>> source{
        .fetch = [kres] { return KresFinansApiService::sozlesmeler(int(kres)); },
        .decode = &satirlarOku,
        .failMessage = QStringLiteral("Sözleşmeler yüklenemedi"),
    };
    const bool shownBefore = tumSozlesmeler.hasValue();
    const bool ok = co_await load(tumSozlesmeler, std::move(source));
    if (!ok && !isClosed() && shownBefore && tumSozlesmeler.peekPhase() != LoadPhase::loading &&
        !tumSozlesmeler.error().isEmpty())
        AppToast::error(tumSozlesmeler.error());
}

QCoro::Task<> KresSozlesmeController::reload()
{
    auto self = keepAlive();
    co_await load();
    // The unfiltered list is refreshed only if something has asked for it before. The page may
    // have closed while load() was awaited, hence the second check.
    if (m_tumuIstendi && !isClosed()) co_await tumunuYukle();
}

QCoro::Task<> KresSozlesmeController::cocuklariYukle(bool force)
{
    auto self = keepAlive();
    // Children already loaded are reused unless force is set. A failed first load leaves no value,
    // so the next call tries again.
    if (!force && cocuklar.hasValue()) co_return;
    LoadSource<QList<CocukModel>> source = FinansKayit::cocukKaynagi();
    co_await load(cocuklar, std::move(source));
}

void KresSozlesmeController::setTip(const QString &code)
{
    // Stored before the spawn, because load() takes the filter from this field; setDurum() keeps
    // the same order.
    tipFiltre = code;
    spawn(load());
}

void KresSozlesmeController::setDurum(const QString &code)
{
    durumFiltre = code;
    spawn(load());
}

// The answer has three cases: none means the contract was not saved, a positive number is its id,
// and 0 means it was saved but the response held no usable id. Callers must therefore test for a
// value first and for an id above 0 before using it.
QCoro::Task<std::optional<qint64>> KresSozlesmeController::ekle(boost::json::object fields)
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres <= 0) {
        AppToast::error(QStringLiteral("Oturum bulunamadı."));
        co_return std::nullopt;
    }
    fields["kres_id"] = kres;
    const auto r = co_await FinansKayit::gonder(*this, KresFinansApiService::sozlesmeEkle(std::move(fields)),
                                                QStringLiteral("Sözleşme eklendi"), QStringLiteral("Eklenemedi"),
                                                QStringLiteral("Beklenmeyen hata: "));
    if (!r) co_return std::nullopt;
    // The contract is saved; an id that is a text of digits is the same id.
    const auto *data = r->data.if_object();
    co_return JsonParse::asId(data ? data->if_contains("id") : nullptr).value_or(0);
}

// The caller has to put the contract's id into fields, as kaydet() does; just the institution is
// added here.
QCoro::Task<bool> KresSozlesmeController::guncelle(boost::json::object fields)
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres <= 0) {
        AppToast::error(QStringLiteral("Oturum bulunamadı."));
        co_return false;
    }
    fields["kres_id"] = kres;
    co_return co_await FinansKayit::yaz(*this, KresFinansApiService::sozlesmeGuncelle(std::move(fields)),
                                        QStringLiteral("Sözleşme güncellendi"), QStringLiteral("Güncellenemedi"),
                                        QStringLiteral("Güncelleme hatası: "));
}

QCoro::Task<bool> KresSozlesmeController::durumGuncelle(qint64 id, QString code)
{
    auto self = keepAlive();
    // A status change goes through the same service call as a full edit.
    const FinansKayit::Gonderici gonderici = &KresFinansApiService::sozlesmeGuncelle;
    co_return co_await FinansKayit::durumYaz(*this, durumIslemleri, id, std::move(code), gonderici,
                                             QStringLiteral("Durum güncellendi"));
}

QCoro::Task<bool> KresSozlesmeController::sil(qint64 id)
{
    auto self = keepAlive();
    if (id <= 0) co_return false;
    // The record's id comes first and the institution's second. Both are int, so the compiler
    // would not notice them swapped.
    const FinansKayit::Silici silici = [](int kayit, int kres) {
        return KresFinansApiService::finansSil(QStringLiteral("kres_sozlesme"), kayit, kres);
    };
    co_return co_await FinansKayit::silYaz(*this, silmeler, id, silici, QStringLiteral("Silindi"));
}

QCoro::Task<bool> KresSozlesmeController::belgeYukle(qint64 id, QString path)
{
    auto self = keepAlive();
    co_return co_await FinansKayit::yaz(*this, KresFinansApiService::sozlesmeBelgeYukle(int(id), std::move(path)),
                                        QStringLiteral("Belge yüklendi"), QStringLiteral("Belge yüklenemedi"),
                                        QStringLiteral("Belge yüklenemedi: "));
}

// Answers the number of instalments created. 0 stands for every other outcome: no institution, a
// refusal, an exception, a page closed meanwhile, or a plan without instalments.
QCoro::Task<int> KresSozlesmeController::sozlesmedenPlanOlustur(QString baslangic, QString bitis, qint64 cocukId,
                                                                QString planAdi, qint64 sozlesmeId, double aylik)
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres <= 0) co_return 0;
    boost::json::object f;
    f["kres_id"] = kres;
    f["sozlesme_id"] = sozlesmeId;
    f["cocuk_id"] = cocukId;
    f["aylik_ucret"] = aylik;
    // A name that is empty or only spaces becomes "Aidat".
    const QString ad = planAdi.trimmed();
    f["plan_adi"] = ApiKeys::str(ad.isEmpty() ? QStringLiteral("Aidat") : ad);
    f["periyot"] = "aylik";
    f["baslangic"] = ApiKeys::str(baslangic);
    // Without an end date the key is left out instead of being sent as an empty text.
    if (!bitis.isEmpty()) f["bitis"] = ApiKeys::str(bitis);
    f["burs_uygula"] = true;
    // An exception from the request ends here as a message and a 0, so it does not escape into
    // kaydet(), whose contract is already stored by then.
    try {
        const ApiResponse r = co_await KresFinansApiService::odemePlaniOlustur(std::move(f));
        if (isClosed()) co_return 0;
        if (!r.success) {
            AppToast::error(r.messageOr(QStringLiteral("Ödeme planı oluşturulamadı")));
            co_return 0;
        }
        const auto *data = r.data.if_object();
        const int adet = int(JsonParse::asInt(data ? data->if_contains("adet") : nullptr));
        // An adet of 12 shows "12 taksitlik ödeme planı oluşturuldu"; 0 shows no message.
        if (adet > 0) AppToast::success(QString::number(adet) + QStringLiteral(" taksitlik ödeme planı oluşturuldu"));
        co_return adet;
    } catch (const std::exception &e) {
        AppToast::error(QStringLiteral("Ödeme planı hatası: ") + QString::fromUtf8(e.what()));
        co_return 0;
    }
}

QCoro::Task<bool> KresSozlesmeController::kaydet(Kayit kayit)
{
    auto self = keepAlive();
    // Held until the coroutine ends, so the guard covers the document upload and the payment plan
    // as well as the contract.
    auto running = kaydetme.begin();
    if (!running) co_return false;
    boost::json::object f;
    // The presence of an id decides the whole path: with one this is an edit, without one a new
    // contract.
    if (kayit.id) f["id"] = *kayit.id;
    f["baslik"] = ApiKeys::str(kayit.baslik);
    f["taraf_adi"] = ApiKeys::str(kayit.tarafAdi);
    f["tip"] = ApiKeys::str(kayit.tip);
    // Editing: no child and no discount are saved as such, so unlinking and clearing stick.
    if (kayit.cocukId > 0)
        f["cocuk_id"] = kayit.cocukId;
    else if (kayit.id)
        f["cocuk_id"] = nullptr;
    // The form's single amount fills both fields, and the same amount is later passed as the
    // plan's monthly fee.
    f["tutar"] = kayit.tutar;
    f["aylik_ucret"] = kayit.tutar;
    if (kayit.indirimYuzde)
        f["indirim_yuzde"] = *kayit.indirimYuzde;
    else if (kayit.id)
        f["indirim_yuzde"] = 0.0;
    f["aciklama"] = ApiKeys::str(kayit.aciklama);
    // The keys the list answers with and the renewal writes: an edit reopens at its dates.
    const QString baslangic = tarihFmt(kayit.baslangic), bitis = tarihFmt(kayit.bitis);
    f["baslangic"] = ApiKeys::str(baslangic);
    f["bitis"] = ApiKeys::str(bitis);
    if (kayit.id) {
        const auto sonuc = co_await guncelle(std::move(f));
        if (!sonuc) co_return false;
        // The upload's answer is deliberately not returned: the edit is already stored, and false
        // would tell the caller that it was not.
        if (!kayit.belge.isEmpty() && !isClosed()) co_await belgeYukle(*kayit.id, kayit.belge);
        co_return true;
    }
    // New contracts start as active. An edit has returned above and sends no status.
    f["durum"] = "aktif";
    const std::optional<qint64> yeni = co_await ekle(std::move(f));
    if (!yeni) co_return false;
    // With id 0 the contract is saved, but there is nothing to attach a document or a plan to, so
    // both steps are skipped and the answer is still true.
    if (*yeni > 0 && !isClosed()) {
        if (!kayit.belge.isEmpty()) co_await belgeYukle(*yeni, kayit.belge);
        // A plan needs a child and an amount above 0. The page is checked again because the upload
        // may have taken time. The dates come from the local strings, since f was moved into
        // ekle().
        if (kayit.plan && kayit.cocukId > 0 && kayit.tutar > 0 && !isClosed())
            co_await sozlesmedenPlanOlustur(baslangic, bitis, kayit.cocukId, kayit.baslik, *yeni, kayit.tutar);
    }
    co_return true;
}

QCoro::Task<bool> KresSozlesmeController::yenile(KresSozlesme row)
{
    auto self = keepAlive();
    const std::optional<qint64> eskiId = row.id > 0 ? std::optional<qint64>(row.id) : std::nullopt;
    if (!eskiId) co_return false;
    // The guard is taken for this contract's id, not for renewals as a whole.
    auto running = yenilemeler.begin(*eskiId);
    if (!running) co_return false;
    // m_yenilenen maps an old contract to the one that replaced it. If contract 7 was renewed as
    // 12 but marking 7 as ended failed, the next run finds 7 here, skips the creation and does not
    // produce a second new term.
    if (!m_yenilenen.contains(*eskiId)) {
        // A contract without an end date is renewed from today.
        const QDateTime eskiBitis = row.bitis.value_or(QDateTime::currentDateTime());
        const QDate e = eskiBitis.date();
        // The same day one year on: 30 June 2025 gives 30 June 2026. From 29 February 2024 the
        // date 29 February 2025 is invalid, so the next line makes it 1 March 2025.
        QDate yeniBitis(e.year() + 1, e.month(), e.day());
        if (!yeniBitis.isValid()) yeniBitis = QDate(e.year() + 1, 3, 1);   // 29 February
        boost::json::object f;
        if (row.cocukId > 0) f["cocuk_id"] = row.cocukId;
        f["baslik"] = ApiKeys::str(row.baslikMetni.value_or(QStringLiteral("Sözleşme")) + QStringLiteral(" (Yenileme)"));
        // Fields the old contract lacks are left out of the request instead of being sent as empty
        // or 0.
        if (row.tarafAdi) f["taraf_adi"] = ApiKeys::str(*row.tarafAdi);
        if (row.tip) f["tip"] = ApiKeys::str(*row.tip);
        if (row.tutarDegeri) f["tutar"] = *row.tutarDegeri;
        if (row.aylikUcret) f["aylik_ucret"] = *row.aylikUcret;
        // The new term begins on the day the old one ends.
        f["baslangic"] = ApiKeys::str(tarihFmt(e));
        f["bitis"] = ApiKeys::str(tarihFmt(yeniBitis));
        f["durum"] = "aktif";
        const std::optional<qint64> yeni = co_await ekle(std::move(f));
        if (!yeni || isClosed()) co_return false;
        // The next term exists from here on: a second run only marks the old one.
        m_yenilenen.insert(*eskiId, *yeni);
    }
    // The old contract is ended only once its successor exists; the other way round, a failed
    // creation would leave no active contract.
    const auto sonuc = co_await durumGuncelle(*eskiId, QStringLiteral("sonlandi"));
    if (!sonuc) co_return false;
    // Forgotten only after both steps have succeeded; on a failure the entry stays for the next
    // attempt.
    m_yenilenen.remove(*eskiId);
    if (!isClosed()) AppToast::success(QStringLiteral("Sözleşme yenilendi (yeni dönem oluşturuldu)"));
    co_return true;
}
