/*
 * Loads the management's meetings, filters them on the device, and sends saves, deletes and
 * participant marks to the backend. A write first asks its SaveAction for a slot and returns false
 * when it gets none; a refusal from the backend ends in an error toast. A save, an answer or a
 * removed participant is followed by a fresh load through yenile(), while a delete only drops the
 * row from the list already held. m_acik holds the meeting whose participants are on display, and
 * a finished mark reloads them only if that meeting is still the open one.
 */
#include "app/modules/kres/controllers/kres_toplanti_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/toplanti_api_service.h"
#include "app/records/json_parse.h"

namespace {

ErrorToastOptions kHata() { return ErrorToastOptions{.title = QStringLiteral("Hata")}; }
} // namespace

void KresToplantiController::onInit()
{
    spawn(yenile());
}

QList<Toplanti> KresToplantiController::oku(const boost::json::value &data)
{
    return ModelOkuma::recordList<Toplanti>(ModelOkuma::field(ModelOkuma::dataObject(data), "toplantilar"));
}

QCoro::Task<> KresToplantiController::yenile()
{
    LoadSource<QList<Toplanti>> kaynak{
        .fetch = [] { return ToplantiApiService::list(); },
        .decode = &KresToplantiController::oku,
        .failMessage = QStringLiteral("Toplantılar yüklenemedi"),
    };
    co_await load(toplantilar, std::move(kaynak), true);
}

QList<Toplanti> KresToplantiController::filtreliListe() const
{
    // Gives an empty list while nothing has loaded, so a load still running or failed looks the
    // same here as no meetings; toplantilar itself tells them apart.
    return toplantilar.hasValue() ? filtrele(toplantilar.value(), filtre(), QDateTime::currentDateTime()) : QList<Toplanti>();
}

QList<Toplanti> KresToplantiController::filtrele(const QList<Toplanti> &liste, const QString &f, const QDateTime &simdi)
{
    // The cut-off is the start of simdi's day, not simdi itself: at 15:00 on 10 May, a planned
    // meeting dated 10 May 00:00 still passes as upcoming.
    const QDateTime geceYarisi(simdi.date(), QTime(0, 0));
    QList<Toplanti> out;
    for (const Toplanti &t : liste) {
        // Stays true for "tum" and for any filter text not matched below, so an unknown filter
        // shows the whole list.
        bool gecer = true;
        if (f == QLatin1String("yaklasan")) {
            const auto an = JsonParse::parseDateTime(QStringView(t.tarih()));
            // A planned meeting whose date can't be parsed is kept here rather than hidden from
            // the upcoming list.
            gecer = t.durum() == QLatin1String("planlandi") && (!an || *an >= geceYarisi);
        } else if (f == QLatin1String("gecmis")) {
            // A completed meeting counts as past even when its date is still ahead; the rest are
            // judged by the model against simdi.
            gecer = t.durum() == QLatin1String("tamamlandi") || t.gecmis(simdi);
        } else if (f == QLatin1String("iptal")) {
            gecer = t.durum() == QLatin1String("iptal");
        }
        if (gecer) out.append(t);
    }
    return out;
}

KresToplantiController::Kayit KresToplantiController::durumKaydi(const Toplanti &t, const QString &durum)
{
    // kaydet() sends the whole record and not just what changed, so a field added to Kayit must be
    // copied here too, or a quick status change would send it empty.
    return Kayit{.id = t.id(),
                 .baslik = t.baslik(),
                 .tarih = t.tarih(),
                 .tip = t.tip(),
                 .durum = durum,
                 .aciklama = t.aciklama(),
                 .baslangic = t.baslangic(),
                 .bitis = t.bitis(),
                 .lokasyon = t.lokasyon(),
                 .onlineLink = t.onlineLink(),
                 .sinifId = t.sinifId(),
                 .gundem = t.gundem(),
                 .kararlar = t.kararlar()};
}

QCoro::Task<bool> KresToplantiController::kaydet(Kayit k)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running)
        co_return false;
    // A record without an id is a new meeting. The flag only picks the wording of the success
    // toast; the service gets the absent id itself.
    const bool yeni = !k.id.has_value();
    ToplantiApiService::KaydetArgs args{
        .id = k.id ? std::optional<int>(int(*k.id)) : std::nullopt,
        .baslik = k.baslik,
        .aciklama = k.aciklama,
        .tarih = k.tarih,
        .baslangic = k.baslangic,
        .bitis = k.bitis,
        .lokasyon = k.lokasyon,
        .onlineLink = k.onlineLink,
        .tip = k.tip,
        .durum = k.durum,
        .sinifId = k.sinifId ? std::optional<int>(int(*k.sinifId)) : std::nullopt,
        .gundem = k.gundem,
        .kararlar = k.kararlar,
    };
    const ApiResponse r = co_await ToplantiApiService::kaydet(std::move(args));
    // Once the page is closed the answer isn't looked at, so false here doesn't mean that the
    // backend refused the save.
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")), kHata());
        co_return false;
    }
    // Busy until the list shows the saved meeting: a second press meanwhile would post it again.
    co_await yenile();
    // The save has already succeeded by now, so closing during the reload only skips the toast.
    if (isClosed())
        co_return true;
    AppToast::success(yeni ? QStringLiteral("Toplantı oluşturuldu") : QStringLiteral("Toplantı güncellendi"));
    co_return true;
}

QCoro::Task<bool> KresToplantiController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = silme.begin();
    if (!running)
        co_return false;
    const ApiResponse r = co_await ToplantiApiService::sil(int(id));
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")), kHata());
        co_return false;
    }
    // The remaining rows keep their order and are set as one new list. If no list was loaded there
    // is nothing to drop, and the delete still counts as done.
    if (toplantilar.hasValue()) {
        QList<Toplanti> kalan;
        for (const Toplanti &t : toplantilar.value())
            if (t.id() != id) kalan.append(t);
        toplantilar.setValue(kalan);
    }
    AppToast::success(QStringLiteral("Toplantı silindi"));
    co_return true;
}

void KresToplantiController::katilimcilariYukle(qint64 toplantiId)
{
    // Opening the same meeting again keeps its rows while they reload; another meeting's rows are
    // cleared first so they don't show under the wrong sheet.
    if (m_acik != toplantiId)
        katilimcilar.reset();
    m_acik = toplantiId;
    spawn(katilimciYukleImpl(toplantiId));
}

QCoro::Task<> KresToplantiController::katilimciYukleImpl(qint64 toplantiId)
{
    LoadSource<QList<ToplantiKatilimci>> kaynak{
        .fetch = [toplantiId] { return ToplantiApiService::katilimcilar(int(toplantiId)); },
        .decode = [](const boost::json::value &data) {
            return ModelOkuma::recordList<ToplantiKatilimci>(ModelOkuma::field(ModelOkuma::dataObject(data), "katilimcilar"));
        },
        .failMessage = QStringLiteral("Katılımcılar yüklenemedi"),
    };
    co_await load(katilimcilar, std::move(kaynak), true);
}

void KresToplantiController::sayfaKapandi()
{
    // An empty m_acik equals no meeting id, so an answer or removal that finishes after the sheet
    // closed doesn't load participants again.
    m_acik.reset();
    katilimcilar.reset();
}

QCoro::Task<bool> KresToplantiController::rsvpVer(qint64 toplantiId, QString deger, qint64 userId)
{
    auto self = keepAlive();
    // katilimciCikar() uses this slot too, so an answer and a removal don't run side by side.
    auto running = isaretleme.begin();
    if (!running)
        co_return false;
    const ApiResponse r = co_await ToplantiApiService::rsvp(int(toplantiId), deger, int(userId));
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Yanıt kaydedilemedi")), kHata());
    } else {
        co_await yenile();
        if (isClosed())
            co_return true;
        AppToast::success(QStringLiteral("Yanıtınız kaydedildi"));
    }
    // The sheet shows what the backend now holds, after a success or a failure.
    if (m_acik == toplantiId)
        co_await katilimciYukleImpl(toplantiId);
    co_return r.success;
}

QCoro::Task<bool> KresToplantiController::katilimciCikar(qint64 toplantiId, qint64 userId)
{
    auto self = keepAlive();
    auto running = isaretleme.begin();
    if (!running)
        co_return false;
    const ApiResponse r = co_await ToplantiApiService::katilimciCikar(int(toplantiId), int(userId));
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Katılımcı çıkarılamadı")), kHata());
    } else {
        AppToast::success(QStringLiteral("Katılımcı çıkarıldı"));
        co_await yenile();
        if (isClosed())
            co_return true;
    }
    // Compared only after the awaits, because the open sheet may have changed: if meeting 8 was
    // opened while 5 was being edited, loading 5 now would put its participants under 8.
    if (m_acik == toplantiId)
        co_await katilimciYukleImpl(toplantiId);
    co_return r.success;
}
