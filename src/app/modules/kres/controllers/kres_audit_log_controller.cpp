/*
 * Pages through the audit log by row offset. kaynak turns the current filters and an offset into a
 * request, and oku decodes the answer and decides whether more rows follow. yukle asks from offset
 * 0 and dahaFazlaYukle from the number of rows already held, so both depend on the rows belonging
 * to the current filters; filtrele therefore clears them before loading.
 */
#include "app/modules/kres/controllers/kres_audit_log_controller.h"

#include "app/records/ortak/model_okuma.h"
#include "app/core/ui/app_toast.h"
#include "app/services/api_services/kres_yonetim_log_api_service.h"

namespace {

std::optional<QString> gun(const std::optional<QDate> &d)
{
    // An absent date stays absent rather than becoming an empty text.
    if (!d) return std::nullopt;
    return d->toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

std::optional<qint64> KresAuditLogController::toplamOku(const boost::json::value &data)
{
    const auto *o = data.if_object();
    const auto *t = o ? o->if_contains("toplam") : nullptr;
    if (!t) return std::nullopt;
    // The total is accepted as any JSON number or as text: "250" gives 250, while "abc" gives none
    // and leaves oku to judge by the page size.
    if (t->is_int64()) return t->as_int64();
    if (t->is_uint64()) return qint64(t->as_uint64());
    if (t->is_double()) return qint64(t->as_double());
    if (t->is_string()) {
        bool ok = false;
        const qint64 n = QString::fromUtf8(t->as_string().data(), qsizetype(t->as_string().size())).toLongLong(&ok);
        if (ok) return n;
    }
    return std::nullopt;
}

PageOf<KresAuditKaydi> KresAuditLogController::oku(const boost::json::value &data, int offset)
{
    PageOf<KresAuditKaydi> page;
    const auto *liste = ModelOkuma::dataObject(data).if_contains("kayitlar");
    qsizetype gelen = 0;
    if (liste && liste->is_array()) {
        // Every element counts, including those skipped below for not being objects, so a full
        // page with one unusable row still counts as full.
        gelen = qsizetype(liste->get_array().size());
        for (const auto &v : liste->get_array())
            if (const auto *row = v.if_object()) page.items.append(KresAuditKaydi::fromJson(*row));
    }
    // With a total of 250, offset 100 and 100 rows give 200 < 250, so more follow; offset 200 and
    // 50 rows give 250, so the list ends.
    if (const std::optional<qint64> t = toplamOku(data))
        page.hasMore = offset + gelen < *t;
    else
        page.hasMore = gelen >= kSayfa;
    return page;
}

LoadSource<PageOf<KresAuditKaydi>> KresAuditLogController::kaynak(int offset)
{
    // The filters are copied into the request, so changing them while it is under way does not
    // alter it.
    const std::optional<QString> a = aksiyon.peek();
    const std::optional<QString> bas = gun(baslangic.peek());
    const std::optional<QString> bit = gun(bitis.peek());
    return LoadSource<PageOf<KresAuditKaydi>>{
        .fetch = [a, bas, bit, offset] { return KresYonetimLogApiService::auditList(a, bas, bit, kSayfa, offset); },
        .decode = [offset](const boost::json::value &data) { return oku(data, offset); },
        .failMessage = QStringLiteral("Kayıtlar yüklenemedi"),
    };
}

QCoro::Task<> KresAuditLogController::yukle()
{
    auto self = keepAlive();
    LoadSource<PageOf<KresAuditKaydi>> source = kaynak(0);
    // Must be read before the load, as afterwards it no longer tells a refresh from a first load.
    const bool onceGosteriliyordu = kayitlar.first.hasValue();
    const bool ok = co_await load(kayitlar.first, std::move(source));
    if (isClosed()) co_return;
    // A refresh over shown rows that failed keeps them and says why.
    if (!ok && onceGosteriliyordu && !kayitlar.refreshError().isEmpty())
        AppToast::error(kayitlar.refreshError(), {.title = QStringLiteral("Hata")});
}

QCoro::Task<> KresAuditLogController::dahaFazlaYukle()
{
    auto self = keepAlive();
    if (!kayitlar.canLoadMore()) co_return;
    LoadSource<PageOf<KresAuditKaydi>> source = kaynak(int(kayitlar.peekItems().size()));
    co_await load(kayitlar.next, std::move(source));
}

bool KresAuditLogController::filtreVar() const
{
    return aksiyon().has_value() || baslangic().has_value() || bitis().has_value();
}

void KresAuditLogController::filtrele(std::optional<QString> yeniAksiyon, std::optional<QDate> yeniBaslangic,
                                      std::optional<QDate> yeniBitis)
{
    // All three filters are set before yukle is spawned, because kaynak reads them as the load
    // starts.
    aksiyon = std::move(yeniAksiyon);
    baslangic = yeniBaslangic;
    bitis = yeniBitis;
    // The previous filter's rows are not this filter's: answers still under way are dropped.
    kayitlar.reset();
    spawn(yukle());
}
