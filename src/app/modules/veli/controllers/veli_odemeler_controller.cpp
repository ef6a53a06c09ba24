/*
 * Runs the payments page: instalments and contracts of the active child, card payment, receipt
 * upload and printed receipts. The active child and the chosen period decide what yukle() loads,
 * and a change of either clears what no longer belongs on screen. A card payment leaves the
 * application for a web page, so kartlaOde() remembers the transaction id and a later reload()
 * asks for its outcome. Writes that change an instalment are followed by a forced load, so the
 * list shows the server's state.
 */
#include "app/modules/veli/controllers/veli_odemeler_controller.h"

#include "app/records/json_parse.h"
#include "app/core/page/write_check.h"
#include "app/core/pdf/kres_makbuz_service.h"
#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/odemeler_api_service.h"
#include "platform/system/link_opener.h"

#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

const QString kLog = QStringLiteral("VeliOdemelerController");

template<class T>
QList<T> nesneler(const boost::json::object *o, std::string_view key)
{
    return o ? ModelOkuma::lenientRecordList<T>(*o, key) : QList<T>{};
}

// Only a web address is ever handed to the browser: a payment page or a document.
std::optional<QUrl> webAdresi(const QString &ham)
{
    // Strict parsing rejects malformed text instead of repairing it. A bare host name has no
    // scheme and is refused as well, since nothing is added to it.
    const QUrl url(ham.trimmed(), QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    if (ham.trimmed().isEmpty() || !url.isValid() || url.host().isEmpty()
        || (sema != QLatin1String("http") && sema != QLatin1String("https")))
        return std::nullopt;
    return url;
}

} // namespace

VeliOdemeSayfa VeliOdemeSayfa::oku(const boost::json::value &data)
{
    VeliOdemeSayfa s;
    // An answer without an object is a failed load, not a child without instalments.
    const auto *o = &ModelOkuma::dataObject(data);
    // Sorted here, where a long answer is converted off the GUI thread.
    s.odemeler = VeliOdemelerController::sirala(nesneler<OdemeModel>(o, "odemeler"));
    // Each period is kept as text whatever its JSON type, so that a number in the list does not
    // fail the page.
    if (const auto *d = o ? o->if_contains("donemler") : nullptr; d && d->is_array())
        for (const auto &v : d->get_array())
            s.donemler.append(JsonParse::textForm(v));
    if (const auto *z = o ? o->if_contains("ozet") : nullptr; z && z->is_object())
        s.ozet = OdemeOzet::fromJson(z->get_object());
    return s;
}

VeliSozlesmeler VeliSozlesmeler::oku(const boost::json::value &data)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return {.sozlesmeler = nesneler<SozlesmeModel>(o, "sozlesmeler"), .burslar = nesneler<BursModel>(o, "burslar")};
}

QString VeliOdemelerController::cacheKey(qint64 cocukId, const std::optional<QString> &donem)
{
    // Every child and period pair has its own entry: child 7 without a period gives
    // "odemeler:cocuk=7:donem=tum".
    return QStringLiteral("odemeler:cocuk=") + QString::number(cocukId) + QStringLiteral(":donem=")
         + donem.value_or(QStringLiteral("tum"));
}

std::optional<int> VeliOdemelerController::vadeFarkGun(const OdemeModel &o, QDate bugun)
{
    if (!o.vadeOkundu() || !o.vadeTarihi().isValid())
        return std::nullopt;
    // Whole calendar days in local time, negative once the date has passed: due on the 10th and
    // asked on the 12th gives -2. The conversion matters near midnight, as 22:00 UTC is already
    // the next day at UTC+3.
    return int(bugun.daysTo(o.vadeTarihi().toLocalTime().date()));
}

bool VeliOdemelerController::gecikmis(const OdemeModel &o, QDate bugun)
{
    const auto gun = vadeFarkGun(o, bugun);
    // An instalment due today has a difference of 0 and is not late yet. One without a readable
    // due date is never late.
    return o.durum() != OdemeDurum::odendi && gun && *gun < 0;
}

bool VeliOdemelerController::vadeYaklasiyor(const OdemeModel &o, QDate bugun)
{
    const auto gun = vadeFarkGun(o, bugun);
    // Both ends count, today and the seventh day from now, so this range meets gecikmis() without
    // overlapping it.
    return o.durum() != OdemeDurum::odendi && gun && *gun >= 0 && *gun <= 7;
}

QList<OdemeModel> VeliOdemelerController::sirala(QList<OdemeModel> liste, QDate bugun)
{
    // Groups in display order: 0 late, 1 due within seven days, 2 due later, 3 without a readable
    // due date, 4 paid. With today the 10th, a due date on the 8th gives 0, the 17th gives 1 and
    // the 18th gives 2.
    const auto grup = [bugun](const OdemeModel &o) {
        if (o.durum() == OdemeDurum::odendi)
            return 4;
        const auto gun = vadeFarkGun(o, bugun);
        if (!gun)
            return 3;
        return *gun < 0 ? 0 : (*gun <= 7 ? 1 : 2);
    };
    // Each instalment's group once, not once per comparison.
    QList<std::pair<int, qsizetype>> sira;
    sira.reserve(liste.size());
    for (qsizetype i = 0; i < liste.size(); ++i) sira.append({grup(liste[i]), i});
    // Sorts pairs of group and original index, so the records themselves stay in place while the
    // comparison reads them.
    std::stable_sort(sira.begin(), sira.end(), [&liste](const auto &x, const auto &y) {
        if (x.first != y.first)
            return x.first < y.first;
        const OdemeModel &a = liste[x.second], &b = liste[y.second];
        // Paid instalments run newest first, by payment date or, where that is missing, by due
        // date.
        if (x.first == 4)
            return a.odemeTarihi().value_or(a.vadeTarihi()) > b.odemeTarihi().value_or(b.vadeTarihi());
        // No date to compare, so they count as equal and the stable sort keeps them as they
        // arrived.
        if (x.first == 3)
            return false;
        return a.vadeTarihi() < b.vadeTarihi();
    });
    QList<OdemeModel> out;
    out.reserve(liste.size());
    // Moving out is possible only now that the comparisons are over; each index occurs once, so no
    // record is taken twice.
    for (const auto &[g, i] : sira) out.append(std::move(liste[i]));
    return out;
}

void VeliOdemelerController::onInit()
{
    joinRefresh(VeliPage::odemeler);
    own(odemeler.listen([this] {
        // Copied only when a value is there, so the period choices stay available while another
        // period is loading.
        if (odemeler.hasValue()) donemler = odemeler.value().donemler;
    }));
    // Another child: all of its periods, loaded once.
    own(VeliAktifCocuk::listen([this] {
        // The scope still holds the child of the last load, as only yukle() moves it on. A
        // notification for that same child therefore keeps the chosen period.
        if (VeliAktifCocuk::id() != _kapsam.key().value_or(std::nullopt) && seciliDonem.peek())
            seciliDonem.set(std::nullopt);
        // A page not shown loads for the new child once it is shown again.
        _cocukDegisti = true;
        // Must follow the flag, because reload() reads it to choose between a cached and a forced
        // load.
        reloadWhenShown();
    }));
    spawn(yukle());
}

void VeliOdemelerController::donemSec(std::optional<QString> donem)
{
    // Choosing the current period again starts no load.
    if (seciliDonem.peek() == donem)
        return;
    seciliDonem.set(std::move(donem));
    spawn(yukle());
}

QCoro::Task<> VeliOdemelerController::reload()
{
    auto self = keepAlive();
    // Another child: its lists as cached, as a change of period loads them.
    if (std::exchange(_cocukDegisti, false)) {
        // The flag was cleared before this wait, so a further change of child meanwhile sets it
        // anew for the next reload.
        co_await yukle();
        co_return;
    }
    co_await yukle(true);
    // Comes after the lists, and loads them once more only if the pending payment turns out to be
    // paid.
    co_await bekleyenOnlineKontrol();
}

QCoro::Task<> VeliOdemelerController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    // Child and period are read once here, so the scopes, the request and the cache key all speak
    // of the same choice even if it changes during the wait.
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    const std::optional<QString> donem = seciliDonem.peek();
    // Another child: nothing of the previous one stays on screen.
    if (_kapsam.enter(cocuk, odemeler, sozlesmeler)) donemler = QStringList();
    // Another period: the previous period's instalments (and their "Kartla Öde") go too.
    _donemKapsam.enter(std::pair(cocuk, donem), odemeler);
    if (!cocuk) {
        // Empty lists are set only when cocukYok() returns true; otherwise this call ends without
        // giving the states a value.
        if (!VeliAktifCocuk::cocukYok(odemeler, sozlesmeler))
            co_return;
        odemeler.setValue({});
        sozlesmeler.setValue({});
        co_return;
    }
    const int id = int(*cocuk);
    LoadSource<VeliOdemeSayfa> kaynak{
        .fetch = [id, donem]() {
            return OdemelerApiService::list({.cocukId = id, .donem = donem});
        },
        .decode = &VeliOdemeSayfa::oku,
        .cacheKey = cacheKey(id, donem),
        .ttl = std::chrono::seconds(600),
        .failMessage = QStringLiteral("Ödemeler yüklenemedi"),
    };
    LoadSource<VeliSozlesmeler> sozKaynak{
        .fetch = [id] { return OdemelerApiService::sozlesmelerim(id); },
        .decode = &VeliSozlesmeler::oku,
        .failMessage = QStringLiteral("Sözleşme bilgileri yüklenemedi"),
    };
    // A QCoro task starts running when it is created, so the contracts load alongside the
    // instalments. It is awaited last, so yukle() ends only when both are done.
    auto sozTask = load(sozlesmeler, std::move(sozKaynak), forceRefresh);
    co_await load(odemeler, std::move(kaynak), forceRefresh);
    co_await std::move(sozTask);
}

bool VeliOdemelerController::odendi(qint64 odemeId) const
{
    // Only an answer that arrived: a failed read-back is no proof of payment.
    if (!odemeler.hasValue() || !odemeler.error().isEmpty())
        return false;
    // Searches just the loaded child and period; an instalment not among them counts as unpaid.
    for (const OdemeModel &o : odemeler.value().odemeler)
        if (o.id() == odemeId)
            return o.durum() == OdemeDurum::odendi;
    return false;
}

QCoro::Task<> VeliOdemelerController::kartlaOde(OdemeModel odeme)
{
    auto self = keepAlive();
    // Guarded by the instalment's id and held to the end, including the read-back after an
    // uncertain answer.
    auto running = kartla.begin(odeme.id());
    if (!running)
        co_return;
    ApiResponse r;
    try {
        r = co_await OdemelerApiService::onlineOdemeBaslat(int(odeme.id()));
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return;
    if (!r.success) {
        // No answer: the payment may have gone through meanwhile; a new session would take it twice.
        if (WriteCheck::uncertain(r)) {
            const qint64 id = odeme.id();
            // Proof of payment is the instalment's state in a freshly forced list, not the answer
            // to the payment call.
            std::function<QCoro::Task<bool>()> geriOku = [this, id]() -> QCoro::Task<bool> {
                co_await yukle(true);
                co_return odendi(id);
            };
            const bool odenmis = co_await WriteCheck::verify(std::move(geriOku));
            if (isClosed())
                co_return;
            if (odenmis) {
                AppToast::success(QStringLiteral("Ödemeniz alındı"));
                co_return;
            }
        }
        // Reached by a clear refusal and also by an uncertain answer whose read-back showed no
        // payment.
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Ödeme başlatılamadı") : r.message);
        co_return;
    }
    const auto *o = r.data.if_object();
    const auto *adresDeger = o ? o->if_contains("redirect_url") : nullptr;
    // A missing or null address becomes empty text, which webAdresi() refuses, so both end in the
    // same error.
    const QString ham = adresDeger && !adresDeger->is_null() ? JsonParse::textForm(*adresDeger) : QString();
    // The provider's page is a web page; any other scheme is refused before it reaches the system.
    const std::optional<QUrl> url = webAdresi(ham);
    if (!url) {
        AppToast::error(QStringLiteral("Ödeme sayfası alınamadı"));
        co_return;
    }
    if (!LinkOpener::open(*url).ok) {
        AppToast::error(QStringLiteral("Ödeme sayfası açılamadı"));
        co_return;
    }
    // Stored only after the browser took the page, so a payment that never opened is not asked
    // about later.
    const auto *islem = o ? o->if_contains("islem_id") : nullptr;
    if (islem && !islem->is_null()) {
        const QString metin = JsonParse::textForm(*islem).trimmed();
        _bekleyenIslemId = metin.isEmpty() ? std::nullopt : std::optional<QString>(metin);
    } else {
        // Without an id an earlier one is dropped too, or the next reload would report on the
        // previous payment.
        _bekleyenIslemId.reset();
    }
    AppToast::info(QStringLiteral("Ödeme tamamlanınca uygulamaya dönün; sonuç otomatik kontrol edilir"));
}

QCoro::Task<> VeliOdemelerController::bekleyenOnlineKontrol()
{
    auto self = keepAlive();
    if (!_bekleyenIslemId)
        co_return;
    const QString islem = *_bekleyenIslemId;
    ApiResponse r;
    try {
        r = co_await OdemelerApiService::onlineOdemeDurum(islem);
    } catch (...) {
        // The id is kept, so the next reload asks again.
        co_return;
    }
    // The id may have been replaced or cleared during the wait. If two checks overlap, the first
    // to confirm clears it and the second stops here, so the success is announced once.
    if (isClosed() || _bekleyenIslemId != islem || !r.success)
        co_return;
    const auto *o = r.data.if_object();
    const auto *odendi = o ? o->if_contains("odendi") : nullptr;
    // Only a JSON true counts as paid. Anything else, even the number 1, leaves the id pending.
    if (!odendi || !odendi->is_bool() || !odendi->get_bool())
        co_return;
    // Cleared before the reload below, so a check that starts during it finds nothing pending.
    _bekleyenIslemId.reset();
    AppToast::success(QStringLiteral("Ödemeniz alındı"));
    co_await yukle(true);
}

QCoro::Task<bool> VeliOdemelerController::dekontYukle(qint64 odemeId, QString dosya)
{
    auto self = keepAlive();
    auto running = dekont.begin(odemeId);
    if (!running)
        co_return false;
    ApiResponse r;
    try {
        r = co_await OdemelerApiService::dekontYukle(int(odemeId), dosya);
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Dekont yüklenemedi") : r.message, {.title = QStringLiteral("Dekont")});
        co_return false;
    }
    // The list is read again first, so the success toast appears over the updated instalment.
    co_await yukle(true);
    AppToast::success(QStringLiteral("Dekont yüklendi"));
    co_return true;
}

QCoro::Task<> VeliOdemelerController::makbuzUret(OdemeModel odeme)
{
    // A part payment is enough: 500 paid of 1500 gives a receipt that carries both amounts, while
    // nothing paid gives none.
    if (odeme.odenen() <= 0) {
        AppToast::warning(QStringLiteral("Bu ödeme için makbuz oluşturulamaz"));
        co_return;
    }
    const QString kurum = odeme.kresAdi().value_or(QString());
    TahsilatMakbuzu m{
        .ogrenci = odeme.cocukAdi(),
        .donem = odeme.donem() + QStringLiteral(" · ") + odeme.tur(),
        .kurum = kurum.isEmpty() ? QStringLiteral("Kreş") : kurum,
        // Without a payment date from the backend the receipt carries none: the day it is
        // printed is not the day the money came in.
        .tarih = odeme.odemeTarihi().value_or(QDateTime()),
        .odenen = odeme.odenen(),
        .planTutari = odeme.tutar(),
        .aciklama = odeme.aciklama(),
    };
    try {
        co_await KresMakbuzService::tahsilatMakbuzu(std::move(m));
    } catch (const std::exception &e) {
        AppToast::error(QStringLiteral("Makbuz oluşturulamadı: ") + QString::fromUtf8(e.what()));
    }
}

void VeliOdemelerController::sozlesmeBelgesiAc(const QString &adres)
{
    // Contract addresses pass the same test as payment pages, so only http and https with a host
    // are opened.
    const std::optional<QUrl> url = webAdresi(adres);
    if (!url) {
        AppToast::error(QStringLiteral("Belge bağlantısı geçersiz"));
        return;
    }
    if (!LinkOpener::open(*url).ok)
        AppToast::error(QStringLiteral("Belge açılamadı"));
}
