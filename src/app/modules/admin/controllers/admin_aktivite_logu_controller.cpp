/*
 * Loads the audit log under an action text and a date range, and reloads it when one of them
 * changes. Typing goes through a timer, while picking a date or clearing the filters reloads at
 * once; these paths end in yenidenBasla(), which resets the list and starts yukle(). That
 * coroutine requests the records, reads them here or on a worker, and publishes a page or an error
 * in `kayitlar`.
 */
#include "app/modules/admin/controllers/admin_aktivite_logu_controller.h"

#include "app/modules/admin/navigation/admin_page.h"
#include "app/records/ortak/model_hatasi.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <utility>

namespace {

qsizetype kayitSayisi(const ApiResponse &r)
{
    // An answer of another shape counts as 0 records here; judging it is left to oku().
    const auto *o = r.data.if_object();
    const auto *k = o ? o->if_contains("kayitlar") : nullptr;
    return k && k->is_array() ? qsizetype(k->get_array().size()) : 0;
}

} // namespace

AdminAktiviteLoguController::AdminAktiviteLoguController()
{
    m_aramaTimer.setSingleShot(true);
    m_aramaTimer.setInterval(350);
    // The timer, a member, is also the connection's context, so the lambda cannot run after the
    // controller is gone.
    QObject::connect(&m_aramaTimer, &QTimer::timeout, &m_aramaTimer, [this] {
        aksiyon = aksiyonCtrl.text().trimmed();
        yenidenBasla();
    });
}

void AdminAktiviteLoguController::onInit()
{
    joinRefresh(AdminPage::aktivite);
    spawn(yukle());
}

void AdminAktiviteLoguController::onClose() { m_aramaTimer.stop(); }

bool AdminAktiviteLoguController::filtreAktif() const
{
    return baslangic().has_value() || bitis().has_value() || !aksiyon().trimmed().isEmpty();
}

QCoro::Task<> AdminAktiviteLoguController::yukle()
{
    // Held to the end of the coroutine, so the members stay valid across the awaits.
    auto self = keepAlive();
    const LoadTicket ticket = kayitlar.begin([this] { return !isClosed(); });
    kayitlar.setLoading();
    // Copied before the first await, so one request uses one consistent set of filters even if
    // they change meanwhile.
    const QString a = aksiyon.peek().trimmed();
    const std::optional<QDate> bas = baslangic.peek();
    const std::optional<QDate> bit = bitis.peek();
    AuditListeSonucu r;
    try {
        // A long answer is read on a worker: 20,000 records held the window for most of a second.
        auto cevap = std::make_shared<const ApiResponse>(co_await AuditLogApiService::listeIste(a, bas, bit));
        // Counted before the answer is moved into the lambda below.
        const bool uzun = kayitSayisi(*cevap) >= page_detail::workerThreshold();
        auto oku = [cevap = std::move(cevap)]() mutable {
            std::pair<AuditListeSonucu, std::exception_ptr> o;
            try {
                o.first = AuditLogApiService::oku(*cevap);
            } catch (...) {
                // The exception travels as a value, so a failure on the worker and one on this
                // thread are both rethrown at the same place and reach the same catch.
                o.second = std::current_exception();
            }
            cevap.reset();   // the answer is freed where it was read
            return o;
        };
        std::pair<AuditListeSonucu, std::exception_ptr> o;
        if (uzun) o = co_await QtConcurrent::run(std::move(oku));
        else o = oku();
        if (o.second) std::rethrow_exception(o.second);
        r = std::move(o.first);
    } catch (const ModelHatasi &) {
        r.ok = false;
        r.hata = QStringLiteral("Kayıtlar alınamadı");
    }
    // Checked after the last await and before `kayitlar` is written, so a load whose ticket no
    // longer holds leaves the list alone.
    if (!ticket) co_return;
    if (r.ok)
        kayitlar.setValue(AdminAuditSayfasi{r.liste, r.toplam});
    else
        kayitlar.setError(r.hata);
}

void AdminAktiviteLoguController::yenidenBasla()
{
    kayitlar.reset();
    spawn(yukle());
}

void AdminAktiviteLoguController::aramaDegisti(const QString &text)
{
    aksiyonCtrl.setText(text);
    // Starting again restarts the 350 ms, so a run of keystrokes leads to one load after the last
    // of them.
    m_aramaTimer.start();
}

QString AdminAktiviteLoguController::tarihSec(bool baslangicMi, const QDate &tarih)
{
    const std::optional<QDate> bas = baslangicMi ? std::optional<QDate>(tarih) : baslangic.peek();
    const std::optional<QDate> bit = baslangicMi ? bitis.peek() : std::optional<QDate>(tarih);
    // Checked before anything is stored, so a refused date changes neither filter nor list. With a
    // start of 10 March, an end of 9 March is refused and 10 March is accepted; a missing side
    // sets no limit.
    if (bas && bit && *bit < *bas) return QStringLiteral("Bitiş tarihi başlangıç tarihinden önce olamaz");
    if (baslangicMi)
        baslangic = tarih;
    else
        bitis = tarih;
    yenidenBasla();
    return {};
}

void AdminAktiviteLoguController::filtreleriTemizle()
{
    // Stopped first, or a search still pending would load the list a second time after the
    // clearing.
    m_aramaTimer.stop();
    aksiyonCtrl.clear();
    aksiyon = QString();
    baslangic = std::nullopt;
    bitis = std::nullopt;
    yenidenBasla();
}
