/*
 * Loads one child's end-of-day report for one day, turns its sleep data into text and sends the
 * parent's reaction. A change of day triggers yukle through a listener, a change of child goes
 * through reloadWhenShown, and _kapsam remembers which child and day rapor belongs to.
 * geriBildirimVer checks that scope before it sends, then reloads so that the report reflects the
 * server's state. A day without a report is a valid, empty result and not an error.
 */
#include "app/modules/veli/controllers/veli_gun_sonu_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/gun_sonu_api_service.h"

#include <chrono>

namespace {

bool bos(const std::optional<QString> &s)
{
    return !s || s->trimmed().isEmpty();
}

// No value means the answer holds no report object for that day. That is stored like any other
// result, and the constructor's test then treats it as empty.
std::optional<GunSonuModel> oku(const boost::json::value &data)
{
    if (const auto *r = ModelOkuma::dataObject(data).if_contains("gun_sonu"); r && r->is_object())
        return GunSonuModel::fromJson(r->get_object());
    return std::nullopt;
}

} // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const QList<VeliGunSonuController::Reaksiyon> &VeliGunSonuController::reaksiyonlar()
{
    static const QList<Reaksiyon> list = {
        {QStringLiteral("mutlu"), QStringLiteral("😊")},
        {QStringLiteral("sevgi"), QStringLiteral("❤️")},
        {QStringLiteral("tesekkur"), QStringLiteral("🙏")},
        {QStringLiteral("alkis"), QStringLiteral("👏")},
        {QStringLiteral("uzgun"), QStringLiteral("😟")},
    };
    return list;
}

QString VeliGunSonuController::reaksiyonEmoji(const std::optional<QString> &kod)
{
    if (kod) {
        for (const Reaksiyon &r : reaksiyonlar()) {
            if (r.kod == *kod)
                return r.emoji;
        }
    }
    // A missing or unknown code gets a neutral speech bubble.
    return QStringLiteral("💬");
}

// This test decides when a loaded result counts as empty: no report at all, or one in which
// icerikVar finds nothing filled in.
VeliGunSonuController::VeliGunSonuController()
    : rapor([](const std::optional<GunSonuModel> &r) { return !r || !icerikVar(*r); })
{
}

// A new report field has to be added here as well; otherwise a report with only that field filled
// in would count as empty.
bool VeliGunSonuController::icerikVar(const GunSonuModel &r)
{
    if (r.kahvalti() || r.ogle() || r.ikindi() || r.uyku() || r.bez() || r.tuvalet() || r.mood())
        return true;
    // Addresses are taken, so these getters must return references of one type. A note of spaces
    // alone does not count as content.
    for (const auto *not_ : {&r.kahvaltiNot(), &r.ogleNot(), &r.ikindiNot(), &r.mamaNot(), &r.uykuNot(),
                             &r.uykuBaslangic(), &r.uykuBitis(), &r.bezNot(), &r.tuvaletNot(), &r.genelNot()}) {
        if (!bos(*not_))
            return true;
    }
    return false;
}

// 135 minutes split into 2 hours and 15 minutes give "2s 15dk"; 120 gives "2s", 45 gives "45dk"
// and 0 gives "0dk".
QString VeliGunSonuController::sureMetni(qint64 dakika)
{
    const qint64 saat = dakika / 60, kalan = dakika % 60;
    if (saat == 0)
        return QString::number(kalan) + QStringLiteral("dk");
    if (kalan == 0)
        return QString::number(saat) + QStringLiteral("s");
    return QString::number(saat) + QStringLiteral("s ") + QString::number(kalan) + QStringLiteral("dk");
}

// With 13:00, 14:30, a duration of 90 and the note "iyi" the result is "13:00–14:30 (1s 30dk) ·
// iyi". A start alone reads "13:00'den itibaren", an end alone is left out, and with nothing
// filled in the text is empty.
QString VeliGunSonuController::uykuNotu(const GunSonuModel &r)
{
    QStringList parcalar;
    if (!bos(r.uykuBaslangic()) && !bos(r.uykuBitis())) {
        QString s = r.uykuBaslangic()->trimmed() + QStringLiteral("–") + r.uykuBitis()->trimmed();
        if (const auto dk = r.uykuSuresiDk())
            s += QStringLiteral(" (") + sureMetni(*dk) + QStringLiteral(")");
        parcalar << s;
    } else if (!bos(r.uykuBaslangic())) {
        parcalar << r.uykuBaslangic()->trimmed() + QStringLiteral("'den itibaren");
    }
    if (!bos(r.uykuNot()))
        parcalar << r.uykuNot()->trimmed();
    return parcalar.join(QStringLiteral(" · "));
}

void VeliGunSonuController::onInit()
{
    joinRefresh(VeliPage::gunSonu);
    own(VeliAktifCocuk::listen([this] { reloadWhenShown(); }));
    own(tarih.listen([this](const QDateTime &) { spawn(yukle()); }));
    spawn(yukle());
}

QCoro::Task<> VeliGunSonuController::reload()
{
    co_await yukle(true);
}

QCoro::Task<> VeliGunSonuController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    const QString gun = tarihStr();
    // Another child or day: what was shown belongs to the old choice.
    _kapsam.enter({cocuk, gun}, rapor);
    if (!cocuk) {
        if (!VeliAktifCocuk::cocukYok(rapor))
            co_return;
        rapor.setValue(std::nullopt);
        co_return;
    }
    const bool bugun = bugunMu();
    // Today's report is cached for one minute, so entries added during the day soon show; another
    // day's is kept for six hours.
    LoadSource<std::optional<GunSonuModel>> kaynak{
        .fetch = [id = int(*cocuk), gun] { return GunSonuApiService::get(id, gun); },
        .decode = &oku,
        .cacheKey = QStringLiteral("gun_sonu:cocuk=") + QString::number(*cocuk) + QStringLiteral(":tarih=") + gun,
        .ttl = bugun ? std::chrono::seconds(60) : std::chrono::seconds(21600),
        .failMessage = QStringLiteral("Gün sonu raporu yüklenemedi"),
    };
    const bool geldi = co_await load(rapor, std::move(kaynak), forceRefresh);
    if (isClosed())
        co_return;
    // Announced only while the same child and day are still chosen; otherwise the message would
    // concern a report no longer on screen.
    if (geldi && forceRefresh && !rapor.error().isEmpty() && VeliAktifCocuk::id() == cocuk && tarihStr() == gun)
        AppToast::error(rapor.error(), {.title = QStringLiteral("Gün sonu yenilenemedi")});
}

void VeliGunSonuController::onceki()
{
    tarih = tarih.peek().addDays(-1);
}

void VeliGunSonuController::sonraki()
{
    const QDateTime aday = tarih.peek().addDays(1);
    if (aday.date() > QDate::currentDate())
        return;
    tarih = aday;
}

void VeliGunSonuController::gunSec(QDate gun)
{
    if (!gun.isValid() || gun > QDate::currentDate())
        return;
    // Midnight is only a filler, as the load works with the day. Assigning tarih sets off the
    // listener that loads it.
    tarih = QDateTime(gun, QTime(0, 0));
}

QCoro::Task<bool> VeliGunSonuController::geriBildirimVer(QString kod)
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    // After a switch of child the old report can stay in rapor until the next load. The scope
    // check stops a reaction to it from being sent for the newly chosen child.
    if (!rapor.hasValue() || !rapor.value() || !cocuk || !_kapsam.is({cocuk, tarihStr()}))
        co_return false;
    auto running = geriBildirim.begin();
    if (!running)
        co_return false;
    // The reaction goes to the child and day whose report is on screen.
    const QString gun = tarihStr();
    ApiResponse r;
    try {
        r = co_await GunSonuApiService::veliGeriBildirim(int(*cocuk), kod, gun);
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Gönderilemedi") : r.message,
                        {.title = QStringLiteral("Geri bildirim")});
        co_return false;
    }
    // If the parent moved on during the request, the new choice has its own load and is not
    // reloaded here.
    if (VeliAktifCocuk::id() == cocuk && tarihStr() == gun)
        co_await yukle(true);
    // The page may have closed during the reload, but the server had already accepted the
    // reaction, so the result is still true; only the message is left out.
    if (isClosed())
        co_return true;
    AppToast::success(QStringLiteral("Geri bildiriminiz iletildi."));
    co_return true;
}
