/*
 * Loads meetings and participants and sends the teacher's changes to them. Each change passes its
 * own SaveAction, so a save and a delete don't share one guard, and after each wait the code
 * checks isClosed() before it touches state or shows a toast. `m_acik` names the meeting whose
 * detail is open and decides whether an action also updates `katilimcilar`. Successful changes end
 * with yukle(), which brings `toplantilar` back in line with the backend. Parents' meetings also
 * depend on the shared class controller.
 */
#include "app/modules/ogretmen/controllers/ogretmen_toplanti_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/toplanti_api_service.h"

namespace {
// The trimmed text, or none when nothing is left: " a " gives "a", and "  " gives none.
std::optional<QString> doluysa(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

ErrorToastOptions kHata() { return ErrorToastOptions{.title = QStringLiteral("Hata")}; }
} // namespace

void OgretmenToplantiController::onInit()
{
    spawn(yukle());
}

// Decoder for yukle(): takes the records under "toplantilar" in the answer's data object.
QList<Toplanti> OgretmenToplantiController::oku(const boost::json::value &data)
{
    return ModelOkuma::recordList<Toplanti>(ModelOkuma::field(ModelOkuma::dataObject(data), "toplantilar"));
}

QList<ToplantiKatilimci> OgretmenToplantiController::katilimciOku(const boost::json::value &data)
{
    return ModelOkuma::recordList<ToplantiKatilimci>(ModelOkuma::field(ModelOkuma::dataObject(data), "katilimcilar"));
}

// The choice lives in the shared class controller; calling shared() registers that controller when
// needed.
std::optional<qint64> OgretmenToplantiController::seciliSinif() const
{
    return OgretmenSinifSecimController::shared().secili.peek();
}

QCoro::Task<> OgretmenToplantiController::yukle()
{
    LoadSource<QList<Toplanti>> kaynak{
        .fetch = [] { return ToplantiApiService::list(); },
        .decode = &OgretmenToplantiController::oku,
        .failMessage = QStringLiteral("Toplantılar yüklenemedi"),
    };
    co_await load(toplantilar, std::move(kaynak), true);
}

void OgretmenToplantiController::katilimcilariYukle(qint64 toplantiId)
{
    // Set before the load starts, so that actions finishing meanwhile already compare with the new
    // meeting.
    m_acik = toplantiId;
    // Another meeting's participants, or answers still under way for it, never show here.
    katilimcilar.reset();
    spawn(katilimciYukleImpl(toplantiId));
}

QCoro::Task<> OgretmenToplantiController::katilimciYukleImpl(qint64 toplantiId)
{
    LoadSource<QList<ToplantiKatilimci>> kaynak{
        .fetch = [toplantiId] { return ToplantiApiService::katilimcilar(int(toplantiId)); },
        .decode = &OgretmenToplantiController::katilimciOku,
        .failMessage = QStringLiteral("Katılımcılar yüklenemedi"),
    };
    co_await load(katilimcilar, std::move(kaynak), true);
}

void OgretmenToplantiController::detayKapandi()
{
    // With no open meeting, an addition or an answer that finishes later skips the participants'
    // reload.
    m_acik.reset();
    katilimcilar.reset();
}

// Creates a meeting when `k.id` is none and edits one otherwise. True means the backend accepted
// the save; the reload after it does not change the result.
QCoro::Task<bool> OgretmenToplantiController::kaydet(Kayit k)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running)
        co_return false;
    const bool yeni = !k.id.has_value();
    std::optional<int> sinifId;
    // An edit skips this block, so it sends no class id and doesn't wait for the class list.
    if (yeni && k.tip == QLatin1String("veli")) {
        // The class's parents are invited through the class: a parents' meeting waits for the
        // teacher's classes and is not sent without one.
        auto &secim = OgretmenSinifSecimController::shared();
        const std::optional<QList<qint64>> hazir = co_await secim.sinifIdleriniHazirla();
        if (isClosed())
            co_return false;
        const std::optional<qint64> secili = secim.secili.peek();
        // Two different gaps share this exit: no `hazir` means the class list could not be read,
        // while `hazir` without a chosen class means there is no class to invite. The warning's
        // text tells them apart.
        if (!hazir || !secili) {
            AppToast::warning(hazir ? QStringLiteral("Veli toplantısı için bir sınıfınız olmalı")
                                    : QStringLiteral("Sınıf bilgisi yüklenemedi; veli toplantısı kaydedilmedi"),
                              {.title = QStringLiteral("Eksik bilgi")});
            co_return false;
        }
        sinifId = int(*secili);
    }
    // A new meeting leaves empty texts out; an edit sends a cleared text as cleared.
    const auto metin = [yeni](const QString &s) -> std::optional<QString> {
        // For a field holding "  ", a new meeting gives none and an edit gives an empty text. An
        // edit must send the empty text, since none could not be told from "not given".
        return yeni ? doluysa(s) : std::optional<QString>(s.trimmed());
    };
    ToplantiApiService::KaydetArgs args{
        .id = k.id ? std::optional<int>(int(*k.id)) : std::nullopt,
        .baslik = k.baslik.trimmed(),
        .aciklama = metin(k.aciklama),
        .tarih = k.tarih.toString(QStringLiteral("yyyy-MM-dd")),
        .baslangic = k.baslangic,
        .bitis = std::nullopt,
        .lokasyon = metin(k.lokasyon),
        .onlineLink = metin(k.onlineLink),
        .tip = k.tip,
        // An edit keeps the meeting's status: a completed or cancelled meeting is not reopened.
        .durum = k.durum.value_or(QStringLiteral("planlandi")),
        .sinifId = sinifId,
        .gundem = metin(k.gundem),
        .kararlar = std::nullopt,
    };
    // The arguments were complete before this wait, so the request doesn't depend on form state
    // that changes later.
    const ApiResponse r = co_await ToplantiApiService::kaydet(std::move(args));
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")), kHata());
        co_return false;
    }
    AppToast::success(yeni ? QStringLiteral("Toplantı oluşturuldu") : QStringLiteral("Toplantı güncellendi"));
    co_await yukle();
    co_return true;
}

// Deletes on the backend first; the list shown changes through the reload, so a refused delete
// leaves it untouched.
QCoro::Task<bool> OgretmenToplantiController::sil(qint64 id)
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
    AppToast::success(QStringLiteral("Toplantı silindi"));
    co_await yukle();
    co_return true;
}

QCoro::Task<bool> OgretmenToplantiController::katilimciEkle(qint64 toplantiId, QList<qint64> userIds)
{
    auto self = keepAlive();
    // An empty choice returns before the action begins and sends nothing.
    if (userIds.isEmpty())
        co_return false;
    auto running = ekleme.begin();
    if (!running)
        co_return false;
    QList<int> ids;
    for (qint64 id : userIds)
        ids.append(int(id));
    const ApiResponse r = co_await ToplantiApiService::katilimciEkle(int(toplantiId), ids);
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Katılımcı eklenemedi")), kHata());
        co_return false;
    }
    // The count comes from the backend's answer, not from the number of ids sent.
    const qint64 eklenen = ModelOkuma::tolerantInt(r.dataMap(), "eklenen");
    AppToast::success(QString::number(eklenen) + QStringLiteral(" katılımcı eklendi"));
    // Compared after the wait: the detail may have closed, or another meeting's may have opened,
    // while the request ran.
    if (m_acik == toplantiId)
        co_await katilimciYukleImpl(toplantiId);
    if (isClosed())
        co_return true;
    co_await yukle();
    co_return true;
}

QCoro::Task<> OgretmenToplantiController::katilimciCikar(qint64 toplantiId, qint64 userId)
{
    auto self = keepAlive();
    auto running = cikarma.begin();
    if (!running)
        co_return;
    cikarilanKullaniciId = std::optional<qint64>(userId);
    const ApiResponse r = co_await ToplantiApiService::katilimciCikar(int(toplantiId), int(userId));
    // Reset on success and failure alike, before any early return, so no user stays marked as
    // being removed.
    cikarilanKullaniciId = std::optional<qint64>();
    if (isClosed())
        co_return;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Katılımcı çıkarılamadı")), kHata());
        co_return;
    }
    // The open detail drops the user at once from the list it holds. If another meeting is open,
    // its participants are not touched.
    if (m_acik == toplantiId && katilimcilar.hasValue()) {
        QList<ToplantiKatilimci> kalan;
        for (const ToplantiKatilimci &k : katilimcilar.value())
            if (k.userId() != userId)
                kalan.append(k);
        katilimcilar.setValue(kalan);
    }
    AppToast::success(QStringLiteral("Katılımcı çıkarıldı"));
    co_await yukle();
}

// Shows the answer before it is confirmed: keeps a copy of the meeting, writes the new answer into
// the list, sends it, and puts the copy back on refusal. If "belirsiz" becomes "geliyor" and the
// backend refuses, the list shows "belirsiz" again.
QCoro::Task<> OgretmenToplantiController::rsvpVer(qint64 toplantiId, QString rsvp)
{
    auto self = keepAlive();
    auto running = rsvpGonderme.begin();
    if (!running)
        co_return;
    std::optional<Toplanti> onceki;
    // Looks the meeting up by id in the list held at that moment, so it also works when the list
    // was reloaded during the wait; a meeting no longer there changes nothing.
    const auto degistir = [this, toplantiId](const std::function<Toplanti(const Toplanti &)> &fn) {
        if (!toplantilar.hasValue())
            return;
        QList<Toplanti> liste = toplantilar.value();
        for (Toplanti &t : liste)
            if (t.id() == toplantiId)
                t = fn(t);
        toplantilar.setValue(liste);
    };
    // The copy must be taken before degistir() runs, or the rollback would restore the new answer.
    // A meeting missing from the list gives no copy, yet its answer is still sent.
    if (toplantilar.hasValue()) {
        for (const Toplanti &t : toplantilar.value())
            if (t.id() == toplantiId)
                onceki = t;
    }
    if (onceki)
        degistir([rsvp](const Toplanti &t) { return t.copyWith(rsvp); });
    rsvpIslemdeId = std::optional<qint64>(toplantiId);
    const ApiResponse r = co_await ToplantiApiService::rsvp(int(toplantiId), rsvp);
    rsvpIslemdeId = std::optional<qint64>();
    if (isClosed())
        co_return;
    if (!r.success) {
        if (onceki) {
            // Puts the whole earlier record back, not just the answer; the other meetings keep
            // their current state.
            const Toplanti geri = *onceki;
            degistir([geri](const Toplanti &) { return geri; });
        }
        AppToast::error(r.messageOr(QStringLiteral("Yanıt kaydedilemedi")), kHata());
        co_return;
    }
    AppToast::success(QStringLiteral("Yanıtınız kaydedildi"));
    if (m_acik == toplantiId)
        co_await katilimciYukleImpl(toplantiId);
    // The participants' reload was another wait, so closing is checked again before the list is
    // loaded.
    if (isClosed())
        co_return;
    co_await yukle();
}
