/*
 * Lists the institution's scholarships and discounts, filters them and writes changes. The status
 * filter is applied by the backend and so needs a new load, while the search text only narrows the
 * rows already held. Adding, changing, setting a status and deleting all go through the shared
 * FinansKayit helpers, which receive the matching service function and the messages to show.
 */
#include "app/modules/kres/controllers/kres_burs_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_finans_kayit.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_finans_api_service.h"

const QList<KresBursController::Secenek> &KresBursController::durumlar()
{
    // kTumu serves as both code and label of the first choice; load sends no status for it.
    static const QList<Secenek> list{{kTumu, kTumu},
                                     {QStringLiteral("aktif"), QStringLiteral("Aktif")},
                                     {QStringLiteral("pasif"), QStringLiteral("Pasif")},
                                     {QStringLiteral("iptal"), QStringLiteral("İptal")}};
    return list;
}

QString KresBursController::durumAdi(const QString &code) { return KayitJson::etiket(durumlar(), code); }

QColor KresBursController::durumRengi(const AppColors &colors, const QString &code)
{
    if (code == QLatin1String("aktif")) return colors.success.shade500;
    if (code == QLatin1String("pasif")) return colors.warning.shade500;
    if (code == QLatin1String("iptal")) return colors.textTertiary;   // the muted text colour, readable on both themes
    // Any code not named above gets the info colour, so an unknown status still has one.
    return colors.info.shade500;
}

qint64 KresBursController::kresId() { return KayitJson::kresId(); }

void KresBursController::onInit()
{
    spawn(cocuklariYukle());
    spawn(load());
}

QList<KresBurs> KresBursController::satirlar() const
{
    return burslar.hasValue() ? burslar.value() : QList<KresBurs>();
}

QList<KresBurs> KresBursController::burslarFiltrelenmis() const
{
    const QList<KresBurs> all = satirlar();
    // Query and fields pass through the same kucuk, so they are compared in the same form. A query
    // of blanks only is empty after trimming and returns all rows.
    const QString q = KayitJson::kucuk(arama().trimmed());
    if (q.isEmpty()) return all;
    QList<KresBurs> out;
    for (const KresBurs &s : all)
        for (const QString &a : {s.cocukAdSoyad, s.neden, s.notMetni})
            if (KayitJson::kucuk(a).contains(q)) {
                out.append(s);
                // One matching field is enough; without leaving the inner loop, a row whose child
                // name and reason both match would be listed twice.
                break;
            }
    return out;
}

// Counts among the rows loaded under the current status filter; the search text has no influence.
qint64 KresBursController::aktifSayisi() const
{
    qint64 n = 0;
    for (const KresBurs &s : satirlar())
        if (s.durumKodu == QLatin1String("aktif")) ++n;
    return n;
}

double KresBursController::aktifOrtalamaYuzde() const
{
    double t = 0;
    int n = 0;
    for (const KresBurs &s : satirlar()) {
        if (s.durumKodu != QLatin1String("aktif")) continue;
        t += s.oran();
        ++n;
    }
    // Active rows of 20 and 50 percent give 35, whatever the passive ones hold. Without an active
    // row the result is 0 instead of a division by zero.
    return n ? t / n : 0;
}

QCoro::Task<> KresBursController::load()
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    const QString d = durumFiltre.peek();
    // Notes which institution and status this load belongs to; the check after the await compares
    // against the same pair.
    m_kapsam.enter({kres, d}, burslar);
    if (kres == 0) {
        // Rows that are already there stay; the missing institution becomes the error only when
        // there is nothing to show.
        if (!burslar.hasValue()) burslar.setError(KayitJson::kKurumYok);
        co_return;
    }
    std::optional<QString> dur;
    if (d != kTumu) dur = d;
    LoadSource<QList<KresBurs>> source{
        .fetch = [kres, dur] { return KresFinansApiService::burslarGetir(int(kres), dur); },
        .decode = [](const boost::json::value &data) { return KayitJson::kayitlar<KresBurs>(data, {"kayitlar"}); },
        .failMessage = QStringLiteral("Burslar yüklenemedi"),
    };
    // Read before the await, because the toast below is meant only for a refresh over rows that
    // were already shown.
    const bool shownBefore = burslar.hasValue();
    const bool ok = co_await load(burslar, std::move(source));
    // The user may have picked another status during the await. The failure is told only if this
    // pair is still the current one, no other load is running and there is a text to show.
    if (!ok && !isClosed() && shownBefore && m_kapsam.is({kres, d}) && burslar.peekPhase() != LoadPhase::loading &&
        !burslar.error().isEmpty())
        AppToast::error(burslar.error());
}

QCoro::Task<> KresBursController::cocuklariYukle(bool force)
{
    auto self = keepAlive();
    // The children are loaded once and then reused, unless the caller forces a new load.
    if (!force && cocuklar.hasValue()) co_return;
    LoadSource<QList<CocukModel>> source = FinansKayit::cocukKaynagi();
    co_await load(cocuklar, std::move(source));
}

void KresBursController::setDurum(const QString &code)
{
    // Set before the load is spawned, since load reads the filter as it starts.
    durumFiltre = code;
    spawn(load());
}

QCoro::Task<bool> KresBursController::kaydet(Form form)
{
    auto self = keepAlive();
    boost::json::object f;
    // The id is sent only for an existing record, and its presence also decides below between
    // bursGuncelle and bursEkle.
    if (form.id) f["id"] = *form.id;
    f["cocuk_id"] = form.cocukId;
    f["oran_yuzde"] = form.oranYuzde;
    f["neden"] = ApiKeys::str(form.neden);
    f["not_metni"] = ApiKeys::str(form.notMetni);
    f["baslangic"] = ApiKeys::str(ApiKeys::ymd(form.baslangic));
    f["bitis"] = ApiKeys::str(ApiKeys::ymd(form.bitis));
    f["durum"] = ApiKeys::str(form.durum);
    if (!form.id) {
        const FinansKayit::Gonderici gonderici = &KresFinansApiService::bursEkle;
        co_return co_await FinansKayit::kurumaYaz(*this, kaydetme, std::move(f), gonderici, QStringLiteral("Oturum bulunamadı."),
                                                  QStringLiteral("Burs / indirim eklendi"), QStringLiteral("Eklenemedi"),
                                                  QStringLiteral("Beklenmeyen hata: "));
    }
    const FinansKayit::Gonderici gonderici = &KresFinansApiService::bursGuncelle;
    co_return co_await FinansKayit::kurumaYaz(*this, kaydetme, std::move(f), gonderici, QStringLiteral("Oturum bulunamadı."),
                                              QStringLiteral("Burs / indirim güncellendi"), QStringLiteral("Güncellenemedi"),
                                              QStringLiteral("Güncelleme hatası: "));
}

QCoro::Task<bool> KresBursController::durumGuncelle(qint64 id, QString code)
{
    auto self = keepAlive();
    // A status change uses the same service function as a full edit, but is tracked in
    // durumIslemleri with the record's id instead of in kaydetme.
    const FinansKayit::Gonderici gonderici = &KresFinansApiService::bursGuncelle;
    co_return co_await FinansKayit::durumYaz(*this, durumIslemleri, id, std::move(code), gonderici,
                                             QStringLiteral("Durum güncellendi"));
}

QCoro::Task<bool> KresBursController::sil(qint64 id)
{
    auto self = keepAlive();
    // An id of 0 or less names no record, so nothing is sent.
    if (id <= 0) co_return false;
    const FinansKayit::Silici silici = &KresFinansApiService::bursSil;
    co_return co_await FinansKayit::silYaz(*this, silmeler, id, silici, QStringLiteral("Silindi"));
}
