/*
 * Holds one account's requests and derives the filtered list and the counts from them in memory,
 * so changing the filter sends nothing. The first load waits for ac. An accepted status change is
 * written into the local row without a reload, and a change of account clears both the rows and
 * the filter.
 */
#include "app/modules/kres/controllers/kres_ogretmen_talep_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/records/kres/ogretmen_talebi.h"
#include "app/records/ogretmen/ogretmen_talep.h"
#include "app/services/api_services/personel_talep_api_service.h"
#include "platform/reactive/di.h"

#include <boost/json.hpp>

#include <algorithm>

namespace json = boost::json;

void KresOgretmenTalepController::onInit()
{
    // Another account's requests never stay on screen.
    if (auto auth = Di::findShared<KresAuthController>()) {
        // The current id is stored before listening, so only a real change of account counts
        // later; 0 stands for nobody signed in.
        m_sonKullanici = auth->user.peek() ? auth->user.peek()->id() : 0;
        own(auth->user.listen([this](const auto &user) {
            const qint64 id = user ? user->id() : 0;
            // The user value can be set again with the same id, and then the rows and the filter
            // stay.
            if (id == m_sonKullanici) return;
            m_sonKullanici = id;
            talepler.reset();
            durumFiltresi = std::optional<QString>();
            // Signing out (5 to 0) only clears. Signing in as another user (0 to 8) loads at once
            // if the tab was opened before, otherwise the load is left to ac.
            if (id > 0 && m_acik) spawn(load());
        }));
    }
}

void KresOgretmenTalepController::ac()
{
    // Not cached: a tab opened again shows the rows it has and asks only on a refresh.
    if (m_acik) return;
    // Set before the load starts, so a second call during that load sends nothing. It stays set if
    // the load fails, and a retry goes through reload.
    m_acik = true;
    spawn(load());
}

QCoro::Task<> KresOgretmenTalepController::load()
{
    auto self = keepAlive();
    if (isClosed()) co_return;
    // Remembered before the wait, because the toast below is only for a failed refresh; a failed
    // first load already shows as the page's error.
    const bool hadRows = untracked([this] { return talepler.hasValue(); });
    LoadSource<QList<OgretmenTalebi>> src{
        .fetch = [] { return PersonelTalepApiService::list(); },
        .decode = [](const json::value &data) {
            QList<OgretmenTalebi> out;
            const auto *o = data.if_object();
            if (!o) throw ModelHatasi("data", "not an object");
            // The rows are taken from "talepler" or, if that is not an array, from "list". An
            // object with neither reads as no requests, while an answer that is not an object
            // throws and fails the load.
            const json::value *v = o->if_contains("talepler");
            if (!v || !v->is_array()) v = o->if_contains("list");
            if (const auto *a = v ? v->if_array() : nullptr) {
                for (const json::value &e : *a) {
                    if (const auto *r = e.if_object()) out.append(OgretmenTalebi::fromJson(*r));
                }
            }
            return out;
        },
        .failMessage = QStringLiteral("Talepler yüklenemedi"),
    };
    const bool landed = co_await PageController::load(talepler, std::move(src), true);
    if (isClosed() || landed || !hadRows || talepler.peekPhase() == LoadPhase::loading) co_return;
    const QString hata = untracked([this] { return talepler.error(); });
    if (!hata.isEmpty()) AppToast::error(hata, {.title = QStringLiteral("Hata")});
}

QCoro::Task<bool> KresOgretmenTalepController::durumGuncelle(qint64 id, QString durum, std::optional<QString> yanit)
{
    auto self = keepAlive();
    auto running = islem.begin(id);
    if (!running) co_return false;
    // An empty answer counts as none: it is not sent as text, and it does not overwrite an answer
    // already on the row.
    if (yanit && yanit->isEmpty()) yanit.reset();
    const ApiResponse r = co_await PersonelTalepApiService::durum(int(id), durum, yanit);
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Güncellenemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    if (!isClosed()) {
        // The rows are read after the wait, not before it, so a load that landed meanwhile is not
        // undone. If the request is no longer among them, nothing is written.
        QList<OgretmenTalebi> liste = untracked([this] { return rows(); });
        for (OgretmenTalebi &talep : liste) {
            if (talep.id != id) continue;
            talep.durum = durum;
            if (yanit) talep.yanit = *yanit;
            talepler.setValue(liste);
            break;
        }
    }
    AppToast::success(QStringLiteral("Talep durumu güncellendi"), {.title = QStringLiteral("Güncellendi")});
    co_return true;
}

QList<OgretmenTalebi> KresOgretmenTalepController::rows() const
{
    return talepler.valueOr().value_or(QList<OgretmenTalebi>{});
}

QList<OgretmenTalebi> KresOgretmenTalepController::filtrelenmis() const
{
    const auto f = durumFiltresi();
    QList<OgretmenTalebi> out;
    for (const OgretmenTalebi &r : rows()) {
        // Without a filter value every request passes.
        if (!f || r.durum == *f) out << r;
    }
    // Pending requests come first, whatever their date, and newer ones come first within each
    // group. An approved one of 5 May and pending ones of 1 and 3 May end up as 3 May, 1 May, 5
    // May.
    std::stable_sort(out.begin(), out.end(), [](const OgretmenTalebi &a, const OgretmenTalebi &b) {
        const bool pa = a.durum == QLatin1String("beklemede");
        const bool pb = b.durum == QLatin1String("beklemede");
        if (pa != pb) return pa;
        if (!a.olusturma || !b.olusturma) return false;
        return *a.olusturma > *b.olusturma;
    });
    return out;
}

int KresOgretmenTalepController::say(const char *durum) const
{
    // Counts over all the rows and not the filtered ones, so the figures stay the same when the
    // filter changes.
    const auto all = rows();
    return int(std::count_if(all.begin(), all.end(), [durum](const OgretmenTalebi &r) { return r.durum == QLatin1String(durum); }));
}

int KresOgretmenTalepController::bekleyenSayisi() const { return say("beklemede"); }
int KresOgretmenTalepController::onaylananSayisi() const { return say("onaylandi"); }
int KresOgretmenTalepController::reddedilenSayisi() const { return say("reddedildi"); }
int KresOgretmenTalepController::tamamlananSayisi() const { return say("tamamlandi"); }

QString KresOgretmenTalepController::tipText(const QString &tip)
{
    // The request kinds' one label table; a request without a kind shows a dash here.
    return tip.isEmpty() ? QStringLiteral("-") : OgretmenTalep::tipEtiket(tip);
}
