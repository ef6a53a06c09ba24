/*
 * Loads the active child's health data as five separate lists, stores and deletes the parent's
 * instructions, and derives vaccination reminders from the loaded vaccinations. hepsiniYukle loads
 * medicines, measurements and fever; vaccinations and instructions join in only once their own
 * loader has been called. The lists share one scope, which each loader enters with the current
 * child before it loads, so a change of child affects them together. A write is not applied to the
 * list locally: after the server accepts it, the instructions are read again.
 */
#include "app/modules/veli/controllers/veli_saglik_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/asi_api_service.h"
#include "app/services/api_services/saglik_api_service.h"

#include <algorithm>

namespace {

const QString kTalimat = QStringLiteral("Talimat");

template<class T>
QList<T> listeOku(const boost::json::value &data, const char *anahtar)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return o ? ModelOkuma::recordList<T>(*o, anahtar) : QList<T>{};
}

// Keeps vaccinations not yet given that have a reminder, earliest first; the stable sort leaves
// equal times in the order received. The comparator dereferences the reminder unchecked, so the
// filter has to come before the sort.
QList<AsiKaydi> bekleyenler(const QList<AsiKaydi> &l)
{
    QList<AsiKaydi> out;
    for (const AsiKaydi &a : l)
        if (!a.yapilisTarihi() && a.hatirlatmaTarihi())
            out.append(a);
    std::stable_sort(out.begin(), out.end(),
                     [](const AsiKaydi &a, const AsiKaydi &b) { return *a.hatirlatmaTarihi() < *b.hatirlatmaTarihi(); });
    return out;
}

// The reminder must be present, as it is for whatever bekleyenler returns. The day is taken in
// local time: at UTC+3, a reminder at 22:30 UTC belongs to the next day.
QDate gunu(const AsiKaydi &a)
{
    return a.hatirlatmaTarihi()->toLocalTime().date();
}

} // namespace

QString VeliSaglikController::anahtar(const QString &tur, qint64 cocukId)
{
    // Type "ates" and child 12 give "saglik:ates:cocuk=12". Both parts are needed to keep the
    // lists of one child, and the same list of two children, apart.
    return QStringLiteral("saglik:") + tur + QStringLiteral(":cocuk=") + QString::number(cocukId);
}

void VeliSaglikController::onInit()
{
    joinRefresh(VeliPage::saglikIslemleri);
    // A page not shown loads for the new child once it is shown again.
    own(VeliAktifCocuk::listen([this] {
        // Set before reloadWhenShown, so that a reload started by that call already sees it.
        _cocukDegisti = true;
        reloadWhenShown();
    }));
    spawn(hepsiniYukle());
}

void VeliSaglikController::kapsamaGir(std::optional<qint64> cocuk)
{
    // All five lists enter together, whichever one is about to load; otherwise the others could go
    // on showing the previous child's data. hepsiniYukle enters first and its loaders enter again
    // for the same child, so a repeated entry must not disturb loads already running.
    _kapsam.enter(cocuk, ilaclar, boyKiloKayitlari, atesKayitlari, asilar, talimatlar);
}

QCoro::Task<> VeliSaglikController::hepsiniYukle(bool forceRefresh)
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    kapsamaGir(cocuk);
    if (!cocuk) {
        // The lists become empty only when there really is no child; if the children could not be
        // read, no empty value hides that.
        if (VeliAktifCocuk::cocukYok(ilaclar, boyKiloKayitlari, atesKayitlari, asilar, talimatlar)) {
            ilaclar.setValue({});
            boyKiloKayitlari.setValue({});
            atesKayitlari.setValue({});
            asilar.setValue({});
            talimatlar.setValue({});
        }
        co_return;
    }
    // These two are started without being awaited, so the end of this task does not mean that they
    // have finished.
    if (_asiIstendi) spawn(asiYukle(forceRefresh));
    if (_talimatIstendi) spawn(talimatYukle(forceRefresh));
    // A QCoro task starts running when it is called, so a and b are already under way while
    // atesYukle is awaited. The three loads overlap, and this task ends after all of them.
    auto a = ilaclarYukle(forceRefresh);
    auto b = boyKiloYukle(forceRefresh);
    co_await atesYukle(forceRefresh);
    co_await std::move(a);
    co_await std::move(b);
}

QCoro::Task<> VeliSaglikController::ilaclarYukle(bool forceRefresh)
{
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    // Without a child a loader leaves the lists alone; hepsiniYukle sets their state for that
    // case.
    if (!cocuk)
        co_return;
    kapsamaGir(cocuk);
    // The id is copied into the request and the cache key, so both keep naming this child if
    // another is chosen during the load.
    const int id = int(*cocuk);
    // Medicines, fever and instructions use a lifetime of 300 seconds; measurements and
    // vaccinations use 7200.
    LoadSource<QList<IlacKaydi>> source{
                               .fetch = [id] { return SaglikApiService::list(id, QStringLiteral("ilac")); },
                               .decode = [](const boost::json::value &d) { return listeOku<IlacKaydi>(d, "kayitlar"); },
                               .cacheKey = anahtar(QStringLiteral("ilac"), id),
                               .ttl = std::chrono::seconds(300),
                               .failMessage = QStringLiteral("İlaç kayıtları yüklenemedi")};
    co_await load(ilaclar, std::move(source),
                  forceRefresh);
}

QCoro::Task<> VeliSaglikController::boyKiloYukle(bool forceRefresh)
{
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    if (!cocuk)
        co_return;
    kapsamaGir(cocuk);
    const int id = int(*cocuk);
    // Medicines, measurements and fever share one service call and differ in the type text. The
    // same text goes into the cache key, so their answers do not mix.
    LoadSource<QList<BoyKiloKaydi>> source{
                                        .fetch = [id] { return SaglikApiService::list(id, QStringLiteral("boy_kilo")); },
                                        .decode = [](const boost::json::value &d) { return listeOku<BoyKiloKaydi>(d, "kayitlar"); },
                                        .cacheKey = anahtar(QStringLiteral("boy_kilo"), id),
                                        .ttl = std::chrono::seconds(7200),
                                        .failMessage = QStringLiteral("Ölçümler yüklenemedi")};
    co_await load(boyKiloKayitlari, std::move(source),
                  forceRefresh);
}

QCoro::Task<> VeliSaglikController::atesYukle(bool forceRefresh)
{
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    if (!cocuk)
        co_return;
    kapsamaGir(cocuk);
    const int id = int(*cocuk);
    LoadSource<QList<AtesKaydi>> source{
                                     .fetch = [id] { return SaglikApiService::list(id, QStringLiteral("ates")); },
                                     .decode = [](const boost::json::value &d) { return listeOku<AtesKaydi>(d, "kayitlar"); },
                                     .cacheKey = anahtar(QStringLiteral("ates"), id),
                                     .ttl = std::chrono::seconds(300),
                                     .failMessage = QStringLiteral("Ateş kayıtları yüklenemedi")};
    co_await load(atesKayitlari, std::move(source),
                  forceRefresh);
}

QCoro::Task<> VeliSaglikController::asiYukle(bool forceRefresh)
{
    // Set before the child check, so a request made while no child is active is remembered and
    // hepsiniYukle loads the vaccinations once there is one.
    _asiIstendi = true;
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    if (!cocuk)
        co_return;
    kapsamaGir(cocuk);
    const int id = int(*cocuk);
    LoadSource<QList<AsiKaydi>> source{
                              .fetch = [id] { return AsiApiService::list(id); },
                              .decode = [](const boost::json::value &d) { return listeOku<AsiKaydi>(d, "asilar"); },
                              .cacheKey = anahtar(QStringLiteral("asi"), id),
                              .ttl = std::chrono::seconds(7200),
                              .failMessage = QStringLiteral("Aşı kayıtları yüklenemedi")};
    co_await load(asilar, std::move(source),
                  forceRefresh);
}

QCoro::Task<> VeliSaglikController::talimatYukle(bool forceRefresh)
{
    // Remembered even without a child, as for the vaccinations. The reads after a save or a delete
    // pass here too.
    _talimatIstendi = true;
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    if (!cocuk)
        co_return;
    kapsamaGir(cocuk);
    const int id = int(*cocuk);
    LoadSource<QList<VeliSaglikTalimat>> source{
                                  .fetch = [id] { return SaglikApiService::talimatList(id); },
                                  .decode = [](const boost::json::value &d) { return listeOku<VeliSaglikTalimat>(d, "talimatlar"); },
                                  .cacheKey = anahtar(QStringLiteral("talimat"), id),
                                  .ttl = std::chrono::seconds(300),
                                  .failMessage = QStringLiteral("Talimatlar yüklenemedi")};
    co_await load(talimatlar, std::move(source),
                  forceRefresh);
}

QCoro::Task<bool> VeliSaglikController::talimatKaydet(TalimatGirdisi g)
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    if (!cocuk) {
        AppToast::error(QStringLiteral("Önce bir çocuk seçin"), {.title = kTalimat});
        co_return false;
    }
    // Trimmed before the check, so a title of spaces is refused and the one sent has no outer
    // spaces.
    g.baslik = g.baslik.trimmed();
    if (g.baslik.isEmpty()) {
        AppToast::error(QStringLiteral("Başlık zorunlu"), {.title = kTalimat});
        co_return false;
    }
    // Compared only when both days are given; an instruction that starts and ends on the same day
    // is accepted.
    if (g.baslangic && g.bitis && *g.bitis < *g.baslangic) {
        AppToast::error(QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz"), {.title = kTalimat});
        co_return false;
    }
    // Held until the coroutine ends, so it also covers the read after the save. A second save in
    // that time returns false without a message.
    auto running = talimatKaydetme.begin();
    if (!running)
        co_return false;
    const bool duzenleme = g.id.has_value();
    // An edit sends a cleared text as empty so the stored value goes; a new one leaves it out.
    const auto alan = [duzenleme](const QString &s) -> std::optional<QString> {
        // " 5 ml " is sent as "5 ml" in both cases. A blank text becomes "" in an edit and nullopt
        // in a new instruction.
        const QString t = s.trimmed();
        if (!t.isEmpty() || duzenleme)
            return t;
        return std::nullopt;
    };
    const auto gun = [](const std::optional<QDate> &d) -> std::optional<QString> {
        return d ? std::optional<QString>(d->toString(QStringLiteral("yyyy-MM-dd"))) : std::nullopt;
    };
    // The presence of an id separates an edit from a new instruction. An empty type is sent as
    // "ilac".
    SaglikApiService::TalimatArgs args{.id = g.id ? std::optional<int>(int(*g.id)) : std::nullopt,
                                       .cocukId = int(*cocuk),
                                       .tip = g.tip.isEmpty() ? QStringLiteral("ilac") : g.tip,
                                       .baslik = g.baslik,
                                       .doz = alan(g.doz),
                                       .saat = alan(g.saat),
                                       .baslangic = gun(g.baslangic),
                                       .bitis = gun(g.bitis),
                                       .aciklama = alan(g.aciklama)};
    ApiResponse r;
    try {
        r = co_await SaglikApiService::talimatKaydet(std::move(args));
    } catch (...) {
        // An exception takes the path of a refusal, so the form gets false and the parent sees a
        // message.
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")), {.title = kTalimat});
        co_return false;
    }
    AppToast::success(duzenleme ? QStringLiteral("Talimat güncellendi.") : QStringLiteral("Talimat iletildi."));
    // Forced, because a cached list may predate the save. It is awaited, so the caller gets true
    // after the read has ended; a failed read does not turn the save into a failure.
    co_await talimatYukle(true);
    co_return true;
}

QCoro::Task<bool> VeliSaglikController::talimatSil(qint64 id)
{
    auto self = keepAlive();
    // The guard is per instruction: a second delete of the same one does nothing, while another
    // can be deleted meanwhile.
    auto running = talimatSilme.begin(id);
    if (!running)
        co_return false;
    ApiResponse r;
    try {
        r = co_await SaglikApiService::talimatSil(int(id));
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")), {.title = kTalimat});
        co_return false;
    }
    AppToast::success(QStringLiteral("Talimat silindi."));
    // The deleted instruction leaves the list through this forced read, not through a local
    // removal.
    co_await talimatYukle(true);
    co_return true;
}

QList<AsiKaydi> VeliSaglikController::eksikAsilar(QDate bugun) const
{
    QList<AsiKaydi> out;
    // Until the vaccinations are loaded the result is empty, which alone does not mean that none
    // is overdue.
    if (!asilar.hasValue())
        return out;
    // Calendar days, as the vaccination card judges them: a reminder dated today is upcoming.
    for (const AsiKaydi &a : bekleyenler(asilar.value()))
        if (gunu(a) < bugun)
            out.append(a);
    return out;
}

QList<AsiKaydi> VeliSaglikController::yaklasanAsilar(QDate bugun) const
{
    QList<AsiKaydi> out;
    if (!asilar.hasValue())
        return out;
    // The window runs from today to 29 days ahead; a reminder exactly 30 days ahead is outside.
    // eksikAsilar takes only days before today, so no vaccination is in both lists.
    for (const AsiKaydi &a : bekleyenler(asilar.value()))
        if (gunu(a) >= bugun && gunu(a) < bugun.addDays(30))
            out.append(a);
    return out;
}

bool VeliSaglikController::asiHatirlatmaVar(QDate bugun) const
{
    // False as well while the vaccinations are not loaded, and when the nearest reminder is, say,
    // 45 days away.
    return !eksikAsilar(bugun).isEmpty() || !yaklasanAsilar(bugun).isEmpty();
}
