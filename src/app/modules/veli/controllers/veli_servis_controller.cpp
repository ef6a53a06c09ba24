/*
 * Follows the active child's bus for the parent: polls the live position, judges its age, and
 * loads the absences and the recent log beside it. cocukAyarla sets the followed child, empties
 * the previous one's states, starts the loads and runs or stops the poll timer. A beat of that
 * timer goes through tik, which first ages the position on screen and then may ask for a new one.
 * yukle remembers the child it was started for and drops its answer if another is followed by
 * then. The three writes share islemde, so a second one is refused while one runs.
 */
#include "app/modules/veli/controllers/veli_servis_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/servis_api_service.h"
#include "platform/reactive/di.h"

#include <utility>

namespace {

QString gunMetni(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The request names no child, so the answer is narrowed here: with child 7 a record of child 9 is
// left out, and with no child the records of all children stay. A missing list gives an empty
// result, and an entry that is not an object is skipped.
QList<ServisIzin> izinleriOku(const boost::json::value &data, std::optional<qint64> cocuk)
{
    QList<ServisIzin> out;
    const auto *o = &ModelOkuma::dataObject(data);
    const auto *liste = o ? o->if_contains("izinler") : nullptr;
    if (!liste || !liste->is_array())
        return out;
    for (const auto &v : liste->get_array()) {
        const auto *n = v.if_object();
        if (!n)
            continue;
        ServisIzin iz = ServisIzin::fromJson(*n);
        if (!cocuk || iz.cocukId() == *cocuk)
            out.append(iz);
    }
    return out;
}

QList<ortak::ServisGunlukLog> loglariOku(const boost::json::value &data)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return o ? ModelOkuma::lenientRecordList<ortak::ServisGunlukLog>(*o, "kayitlar") : QList<ortak::ServisGunlukLog>{};
}

} // namespace

// A position from 12:00:00 is still fresh at 12:05:00, 300 s later, and too old at 12:05:01.
bool VeliServisController::bayatMi(const QDateTime &guncelleme, const QDateTime &simdi)
{
    return guncelleme.secsTo(simdi) > kBayatSaniye;
}

// Ends in one of four states: no position object leaves the flags false; a position without a time
// counts as too old with no time to show; one past the limit is too old but keeps its time; a
// fresh one is kept whole. yukle catches a ModelHatasi from here.
ServisKonumDurumu VeliServisController::oku(const boost::json::value &data, const QDateTime &simdi)
{
    ServisKonumDurumu d{.olculen = simdi};
    const auto *o = &ModelOkuma::dataObject(data);
    const auto *k = o ? o->if_contains("konum") : nullptr;
    if (!k || !k->is_object())
        return d;
    ServisCanliKonum konum = ServisCanliKonum::fromJson(k->get_object());
    if (!konum.updatedAt()) {
        d.bayat = true;
        return d;
    }
    d.sonGuncelleme = konum.updatedAt();
    if (bayatMi(*konum.updatedAt(), simdi)) {
        d.bayat = true;
        return d;
    }
    d.konum = std::move(konum);
    return d;
}

void VeliServisController::onInit()
{
    _zamanlayici.setInterval(kPollMs);
    // The timer is a member and also the connection's context, so the connection ends with the
    // controller whose pointer the lambda holds.
    QObject::connect(&_zamanlayici, &QTimer::timeout, &_zamanlayici, [this] { tik(QDateTime::currentDateTime()); });
    // A page not shown follows the new child once it is shown again.
    own(VeliAktifCocuk::listen([this] {
        // Set before reloadWhenShown, because reload reads and clears the flag to tell a change of
        // child from a plain refresh.
        _cocukDegisti = true;
        reloadWhenShown();
    }));
    cocukAyarla(VeliAktifCocuk::id());
}

void VeliServisController::onClose()
{
    _zamanlayici.stop();
}

bool VeliServisController::servisAktif() const
{
    auto nav = Di::findShared<VeliNavController>();
    return !nav || nav->page.peek() == VeliPage::servis;
}

// The order matters: the states are emptied before the id changes, and the id is set before the
// loads are spawned, since they take the child from cocukId. The same child with a position state
// already there keeps its lists while they are read again. The timer starts again only when there
// is a child to poll for.
void VeliServisController::cocukAyarla(std::optional<qint64> id)
{
    if (cocukId.peek() != id || !konum.hasValue()) {
        // Another child: nothing of the previous one stays on screen or lands late.
        konum.reset();
        izinler.reset();
        loglar.reset();
    }
    cocukId = id;
    _zamanlayici.stop();
    if (!id) {
        if (VeliAktifCocuk::cocukYok(konum, izinler, loglar)) {
            konum.setValue({.cocukYok = true});
            loglar.setValue({});
            spawn(izinleriYukle());
        }
        return;
    }
    spawn(yukle());
    spawn(izinleriYukle());
    spawn(logGecmisiYukle());
    _zamanlayici.start();
}

QCoro::Task<> VeliServisController::reload()
{
    // Another child (or none): never asks for the children again, or a failed list would
    // ask for itself for ever.
    if (std::exchange(_cocukDegisti, false)) {
        cocukAyarla(VeliAktifCocuk::id());
        co_return;
    }
    if (!cocukId.peek()) {
        VeliAktifCocuk::listeyiTekrarDene();
        cocukAyarla(VeliAktifCocuk::id());
        co_return;
    }
    // A QCoro task starts running when it is called, so these two requests are under way before
    // yukle is awaited and the three reads overlap.
    auto a = izinleriYukle();
    auto b = logGecmisiYukle();
    co_await yukle();
    co_await std::move(a);
    co_await std::move(b);
}

void VeliServisController::tik(const QDateTime &simdi)
{
    // Done before the page test, so a shown position also grows old while the parent is on another
    // page.
    yasKontrol(simdi);
    if (servisAktif())
        spawn(yukle());
}

void VeliServisController::yasKontrol(const QDateTime &simdi)
{
    if (!konum.hasValue())
        return;
    const ServisKonumDurumu &d = konum.value();
    if (!d.sonGuncelleme || (d.olculen.isValid() && simdi <= d.olculen))
        return;
    if (d.konum && !bayatMi(*d.sonGuncelleme, simdi))
        return;
    // An old position's age changes by the minute: no new state between.
    if (!d.konum && d.olculen.isValid() && d.sonGuncelleme->secsTo(simdi) / 60 == d.sonGuncelleme->secsTo(d.olculen) / 60)
        return;
    // Reached when a live position has passed the limit or an old one has entered a new minute.
    // With a position from 12:00:00 last judged at 12:05:01, 12:05:49 is still minute 5 and
    // changes nothing, while 12:06:01 is minute 6 and sets a new state.
    konum.setValue({.bayat = true, .sonGuncelleme = d.sonGuncelleme, .olculen = simdi});
}

QCoro::Task<> VeliServisController::yukle()
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = cocukId.peek();
    if (!cocuk)
        co_return;
    // The newest read wins; an older one still under way is dropped when it answers.
    LoadTicket bilet = konum.begin([this] { return !isClosed(); });
    konum.setLoading();
    ApiResponse r;
    try {
        r = co_await ServisApiService::canliKonumGet(int(*cocuk));
    } catch (...) {
        r.success = false;
    }
    if (!bilet || cocukId.peek() != cocuk)
        co_return;
    const QDateTime simdi = QDateTime::currentDateTime();
    if (!r.success) {
        konum.setError(r.messageOr(QStringLiteral("Servis konumu alınamadı")));
        // A position kept on screen after a failed read is still judged by its age.
        yasKontrol(simdi);
        co_return;
    }
    ServisKonumDurumu yeni;
    try {
        yeni = oku(r.data, simdi);
    } catch (const ModelHatasi &) {
        konum.setError(QStringLiteral("Servis konumu okunamadı"));
        yasKontrol(simdi);
        co_return;
    }
    // An answer older than the position shown does not replace it.
    if (konum.hasValue() && konum.value().sonGuncelleme && yeni.sonGuncelleme
        && *yeni.sonGuncelleme < *konum.value().sonGuncelleme) {
        // The shown state is set again so that this read, which called setLoading, also ends in a
        // setValue.
        konum.setValue(konum.value());
        yasKontrol(simdi);
        co_return;
    }
    konum.setValue(std::move(yeni));
}

QCoro::Task<> VeliServisController::izinleriYukle()
{
    const std::optional<qint64> cocuk = cocukId.peek();
    LoadSource<QList<ServisIzin>> kaynak{
        .fetch = [] { return ServisApiService::izinList(); },
        .decode = [cocuk](const boost::json::value &data) { return izinleriOku(data, cocuk); },
        .failMessage = QStringLiteral("Servis izinleri yüklenemedi"),
    };
    co_await load(izinler, std::move(kaynak), true);
}

QCoro::Task<> VeliServisController::logGecmisiYukle()
{
    const std::optional<qint64> cocuk = cocukId.peek();
    if (!cocuk) {
        loglar.setValue({});
        co_return;
    }
    const QDateTime simdi = QDateTime::currentDateTime();
    // 1209600 s is 14 times 86400, so at noon on 20 June the log is asked from 6 June to 20 June.
    ServisApiService::LogListArgs args{.cocukId = int(*cocuk),
                                       .baslangic = gunMetni(simdi.addSecs(-1209600).date()),
                                       .bitis = gunMetni(simdi.date())};
    LoadSource<QList<ortak::ServisGunlukLog>> kaynak{
        .fetch = [args] { return ServisApiService::logList(args); },
        .decode = &loglariOku,
        .failMessage = QStringLiteral("Servis geçmişi yüklenemedi"),
    };
    co_await load(loglar, std::move(kaynak), true);
}

QCoro::Task<bool> VeliServisController::izinEkle(QDate tarih, QString yon, std::optional<QString> sebep)
{
    auto self = keepAlive();
    if (islemde.peekBusy())
        co_return false;
    const std::optional<qint64> cocuk = cocukId.peek();
    if (!cocuk) {
        AppToast::warning(QStringLiteral("Önce bir çocuk seçin"));
        co_return false;
    }
    auto running = islemde.begin();
    if (!running)
        co_return false;
    ApiResponse r;
    try {
        r = co_await ServisApiService::izinEkle(int(*cocuk), gunMetni(tarih), yon, sebep);
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Servis izni kaydedilemedi")));
        co_return false;
    }
    AppToast::success(QStringLiteral("Servis izni kaydedildi"));
    // Frees islemde before the list is read again, so the slot is held for the write alone and not
    // for the reload.
    running.finish();
    co_await izinleriYukle();
    co_return true;
}

QCoro::Task<bool> VeliServisController::izinSil(qint64 id)
{
    auto self = keepAlive();
    auto running = islemde.begin();
    if (!running)
        co_return false;
    ApiResponse r;
    try {
        r = co_await ServisApiService::izinSil(int(id));
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("İzin iptal edilemedi")));
        co_return false;
    }
    // The cancelled absence is taken out of the list held here instead of reading it again; with
    // no list loaded there is nothing to edit.
    if (izinler.hasValue()) {
        QList<ServisIzin> kalan;
        for (const ServisIzin &iz : izinler.value())
            if (iz.id() != id)
                kalan.append(iz);
        izinler.setValue(std::move(kalan));
    }
    AppToast::success(QStringLiteral("İzin iptal edildi"));
    co_return true;
}

QCoro::Task<bool> VeliServisController::binmeTalep(QString mesaj)
{
    auto self = keepAlive();
    if (islemde.peekBusy())
        co_return false;
    const std::optional<qint64> cocuk = cocukId.peek();
    if (!cocuk) {
        AppToast::warning(QStringLiteral("Önce bir çocuk seçin"));
        co_return false;
    }
    // Trimmed before the test, so a text of blanks counts as empty, and the trimmed text is what
    // is sent.
    mesaj = mesaj.trimmed();
    if (mesaj.isEmpty()) {
        AppToast::warning(QStringLiteral("Lütfen talebinizi yazın"));
        co_return false;
    }
    auto running = islemde.begin();
    if (!running)
        co_return false;
    ApiResponse r;
    try {
        r = co_await ServisApiService::binmeTalep(int(*cocuk), mesaj);
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Talep gönderilemedi")));
        co_return false;
    }
    AppToast::success(r.messageOr(QStringLiteral("Talebiniz iletildi")));
    co_return true;
}
