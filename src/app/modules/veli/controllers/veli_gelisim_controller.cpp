/*
 * Loads one child's reports and guidance notes, filters the reports by period, and handles
 * confirming and downloading a report. yukle runs both loads side by side and afterwards drops a
 * period filter that no longer matches. onayla changes the report inside raporlar before the
 * server answers and takes that back on failure. Since a reload can replace raporlar during a
 * wait, code that resumes has to look its report up again.
 */
#include "app/modules/veli/controllers/veli_gelisim_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/core/network/download_service.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/services/veli_dosya_adi.h"
#include "app/services/api_services/gelisim_api_service.h"
#include "app/services/api_services/rehberlik_api_service.h"

#include <chrono>

namespace {

template<class T>
QList<T> listeOku(const boost::json::value &data, const char *anahtar)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return o ? ModelOkuma::lenientRecordList<T>(*o, anahtar) : QList<T>{};
}

} // namespace

// Periods are trimmed, blank ones dropped and repeats kept once: " 2024-1", "2024-1" and "" give
// just "2024-1".
QStringList VeliGelisimController::donemlerOf(const QList<GelisimRapor> &raporlar)
{
    QStringList out;
    for (const GelisimRapor &r : raporlar) {
        const QString d = r.donem().value_or(QString()).trimmed();
        if (!d.isEmpty() && !out.contains(d))
            out << d;
    }
    // Compares character codes, not by the user's language, so the order is the same on every
    // machine.
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return out;
}

QStringList VeliGelisimController::donemler() const
{
    raporlar.phase();
    return raporlar.hasValue() ? donemlerOf(raporlar.value()) : QStringList();
}

QList<GelisimRapor> VeliGelisimController::filtreliRaporlar() const
{
    raporlar.phase();
    const std::optional<QString> secili = secilenDonem();
    if (!raporlar.hasValue())
        return {};
    if (!secili)
        return raporlar.value();
    QList<GelisimRapor> out;
    // The period is trimmed here just as in donemlerOf; otherwise a report stored as "2024-1 "
    // would be missing under its own filter entry.
    for (const GelisimRapor &r : raporlar.value())
        if (r.donem() && r.donem()->trimmed() == *secili)
            out << r;
    return out;
}

void VeliGelisimController::onInit()
{
    joinRefresh(VeliPage::gelisimRaporu);
    own(VeliAktifCocuk::listen([this] {
        // The periods on offer come from the child's own reports, so the old choice is cleared
        // before the new child is loaded.
        secilenDonem = std::nullopt;
        reloadWhenShown();
    }));
    spawn(yukle());
}

QCoro::Task<> VeliGelisimController::reload()
{
    co_await yukle(true);
}

QCoro::Task<> VeliGelisimController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    // Another child: nothing of the previous one stays on screen.
    _kapsam.enter(cocuk, raporlar, rehberlik);
    if (!cocuk) {
        if (!VeliAktifCocuk::cocukYok(raporlar, rehberlik))
            co_return;
        raporlar.setValue({});
        rehberlik.setValue({});
        co_return;
    }
    const int id = int(*cocuk);
    LoadSource<QList<RehberlikKaydi>> notlar{
        .fetch = [id] { return RehberlikApiService::veliList(id); },
        .decode = [](const boost::json::value &d) { return listeOku<RehberlikKaydi>(d, "kayitlar"); },
        .failMessage = QStringLiteral("Rehberlik notları yüklenemedi"),
    };
    // A QCoro task starts running when it is created, so the notes are already on their way while
    // the reports are awaited below. They have no cache key, and forceRefresh is not passed on.
    auto notTask = load(rehberlik, std::move(notlar));
    LoadSource<QList<GelisimRapor>> kaynak{
        .fetch = [id] { return GelisimApiService::list(id); },
        .decode = [](const boost::json::value &d) { return listeOku<GelisimRapor>(d, "raporlar"); },
        .cacheKey = QStringLiteral("gelisim:cocuk=") + QString::number(id),
        .ttl = std::chrono::seconds(7200),
        .failMessage = QStringLiteral("Gelişim raporları yüklenemedi"),
    };
    const bool geldi = co_await load(raporlar, std::move(kaynak), forceRefresh);
    // After a switch of child this late answer must neither clear the new child's filter nor show
    // a message about the old one.
    if (!isClosed() && VeliAktifCocuk::id() == cocuk) {
        // A filter on a vanished period would show an empty list. With "2024-2" chosen and only
        // "2024-1" loaded, the filter is removed and all reports show. A list without a value
        // counts as having no periods.
        if (const auto secili = secilenDonem.peek(); secili && !donemlerOf(raporlar.valueOr().value_or(QList<GelisimRapor>())).contains(*secili))
            secilenDonem = std::nullopt;
        if (geldi && forceRefresh && !raporlar.error().isEmpty())
            AppToast::error(raporlar.error(), {.title = QStringLiteral("Gelişim raporları yenilenemedi")});
    }
    // Awaited even after the page closed or the child changed, so yukle does not end before its
    // notes load has ended.
    co_await std::move(notTask);
}

// True means the server accepted the confirmation. False covers a missing list, a confirmation of
// this report already running, an unknown or already confirmed report, a closed page and a failed
// request; only the last shows an error.
QCoro::Task<bool> VeliGelisimController::onayla(qint64 id)
{
    auto self = keepAlive();
    if (!raporlar.hasValue())
        co_return false;
    auto running = onaylar.begin(id);
    if (!running)
        co_return false;
    // Used before and after the request, because the list may have been replaced in between and
    // the first index could then point at another report. It gives -1 when the report or the whole
    // list is gone.
    const auto bul = [this, id]() -> qsizetype {
        if (!raporlar.hasValue())
            return -1;
        const QList<GelisimRapor> &l = raporlar.value();
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l[i].id() == id)
                return i;
        return -1;
    };
    const qsizetype i = bul();
    if (i < 0 || raporlar.value()[i].veliOnayladi())
        co_return false;
    const GelisimRapor eski = raporlar.value()[i];
    {
        QList<GelisimRapor> l = raporlar.value();
        // Local time stands in as the confirmation date until the server answers.
        l[i] = eski.copyWithOnay(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        raporlar.setValue(l);
    }
    ApiResponse r;
    // An exception becomes an ordinary failure, so the confirmation below is taken back in that
    // case too.
    try {
        r = co_await GelisimApiService::onayla(int(id));
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    const qsizetype j = bul();
    running.finish();
    if (!r.success) {
        if (j >= 0) {
            QList<GelisimRapor> l = raporlar.value();
            // Only the old confirmation date is put back, into the report as it is now; other
            // fields that a reload brought in during the request are kept.
            l[j] = l[j].copyWithOnay(eski.veliOnayTarihi());
            raporlar.setValue(l);
        }
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Onaylanamadı") : r.message, {.title = QStringLiteral("Gelişim raporu")});
        co_return false;
    }
    if (j >= 0) {
        // The server's own time replaces the local one when the answer carries it as a string;
        // otherwise the local time stays until the next load.
        if (const auto *o = r.data.if_object()) {
            if (const auto *t = o->if_contains("veli_onay_tarihi"); t && t->is_string()) {
                QList<GelisimRapor> l = raporlar.value();
                l[j] = l[j].copyWithOnay(QString::fromStdString(std::string(t->get_string())));
                raporlar.setValue(l);
            }
        }
    }
    AppToast::success(QStringLiteral("Gelişim raporunu onayladınız."));
    co_return true;
}

// The report is taken by value because the coroutine may outlive the caller's object. One without
// an address ends before a download is registered for it.
QCoro::Task<> VeliGelisimController::pdfIndir(GelisimRapor rapor)
{
    auto self = keepAlive();
    const QString adres = rapor.pdfUrl().value_or(QString()).trimmed();
    if (adres.isEmpty())
        co_return;
    auto running = indirmeler.begin(rapor.id());
    if (!running)
        co_return;
    co_await DownloadService::indir(VeliDosyaAdi::pdf(rapor.baslik()), QStringLiteral("pdf"), ModelOkuma::absoluteFotoUrl(adres));
}
