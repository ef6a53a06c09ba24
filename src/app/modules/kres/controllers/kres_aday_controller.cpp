/*
 * Each write (save, delete, stage change) takes the shared `islem` guard, sends its request, shows
 * a toast and then awaits `yukle`, so the list and the funnel figures are read again from the
 * backend. `yukle` is also what the debounced search and a changed filter start, and it takes both
 * values from the controller's state when it begins. Stage codes that match no `AdayDurum` member
 * pass through as plain text.
 */
#include "app/modules/kres/controllers/kres_aday_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/services/api_services/api_keys.h"
#include "platform/reactive/workers.h"

#include <exception>

using namespace std::chrono_literals;

const QStringList &KresAdayController::kaynaklar()
{
    static const QStringList list{QStringLiteral("Tavsiye"), QStringLiteral("Instagram"), QStringLiteral("Web"),
                                  QStringLiteral("Tabela"),  QStringLiteral("Telefon"),   QStringLiteral("Diğer")};
    return list;
}

// The comparison is exact, so a code differing only in letter case or surrounding spaces counts as
// unknown.
std::optional<AdayDurum> KresAdayController::bilinenDurum(const QString &kod)
{
    // `::kod` needs the global qualifier because the parameter `kod` hides the function of that
    // name.
    for (AdayDurum d : adayDurumlari)
        if (::kod(d) == kod) return d;
    return std::nullopt;
}

std::optional<AdayDurum> KresAdayController::sonraki(const Aday &aday)
{
    const std::optional<AdayDurum> d = bilinenDurum(aday.durum());
    if (!d) return std::nullopt;
    // The steps run yeni, arandi, turRandevu, teklif, kayit; bekleme joins at the end and also
    // leads to kayit. There is no default label, so a compiler that warns about unhandled
    // enumerators points here when a stage is added.
    switch (*d) {
    case AdayDurum::yeni: return AdayDurum::arandi;
    case AdayDurum::arandi: return AdayDurum::turRandevu;
    case AdayDurum::turRandevu: return AdayDurum::teklif;
    case AdayDurum::teklif: return AdayDurum::kayit;
    case AdayDurum::bekleme: return AdayDurum::kayit;
    case AdayDurum::kayit:
    case AdayDurum::kayip: return std::nullopt;
    }
    return std::nullopt;
}

QString KresAdayController::durumEtiketi(const Aday &aday)
{
    const std::optional<AdayDurum> d = bilinenDurum(aday.durum());
    return d ? etiket(*d) : aday.durum();
}

void KresAdayController::onInit()
{
    // Each change restarts the 350 ms wait, so a word typed quickly causes one request instead of
    // one per letter.
    own(debounce(arama, [this](const QString &) { spawn(yukle()); }, 350ms));
    spawn(yukle());
}

QList<Aday> KresAdayController::adaylar() const { return liste.hasValue() ? liste.value() : QList<Aday>(); }

QCoro::Task<> KresAdayController::yukle()
{
    auto self = keepAlive();
    std::optional<QString> durum;
    // Filter and search are copied into locals that the fetch captures by value, so a change made
    // during the request does not alter it. A search of blanks only is sent as no search.
    if (const auto f = filtre.peek()) durum = kod(*f);
    std::optional<QString> q;
    const QString t = arama.peek().trimmed();
    if (!t.isEmpty()) q = t;
    LoadSource<QList<Aday>> source{
        .fetch = [durum, q] { return KresAdayApiService::listYaniti(durum, q); },
        .decode = &KresAdayApiService::listeOku,
        .failMessage = QStringLiteral("Adaylar yüklenemedi"),
    };
    // Noted before the load, since afterwards it could no longer be told whether rows were already
    // on screen. The toast is kept for a failed refresh of such a list, and is skipped while the
    // state is loading again.
    const bool shownBefore = liste.hasValue();
    const bool ok = co_await load(liste, std::move(source));
    if (isClosed()) co_return;
    if (!ok && shownBefore && liste.peekPhase() != LoadPhase::loading && !liste.error().isEmpty())
        AppToast::error(QStringLiteral("Adaylar yüklenemedi"));
    // The figures count every candidate, whatever the list shows; they load after it either way.
    co_await huniYukle();
}

QCoro::Task<> KresAdayController::huniYukle()
{
    auto self = keepAlive();
    // The ticket is tested after the await, and an answer whose ticket no longer holds is dropped
    // without touching `huni`. A thrown call leaves `figures` empty, which becomes the error state
    // below.
    const LoadTicket ticket = huni.begin([this] { return !isClosed(); });
    huni.setLoading();
    std::optional<AdayHuni> figures;
    try {
        figures = co_await KresAdayApiService::huni();
    } catch (const std::exception &) {
        figures.reset();
    }
    if (!ticket) co_return;
    if (figures)
        huni.setValue(std::move(*figures));
    else
        huni.setError(QStringLiteral("Aday özeti yüklenemedi"));
}

void KresAdayController::filtrele(std::optional<AdayDurum> durum)
{
    // Choosing the current filter again sends nothing. The new value has to be stored before
    // `yukle` is spawned, because that is where it is read.
    if (filtre.peek() == durum) return;
    filtre = durum;
    spawn(yukle());
}

QCoro::Task<bool> KresAdayController::kaydet(Bilgi b)
{
    // Every field is sent even when blank or unset; only `id` is left out, for a new candidate.
    // The actual save, with its busy check, is the overload taking the JSON object.
    boost::json::object fields;
    if (b.id) fields["id"] = *b.id;
    fields["veli_ad"] = ApiKeys::str(b.veliAd);
    fields["telefon"] = ApiKeys::str(b.telefon);
    fields["email"] = ApiKeys::str(b.email);
    fields["cocuk_ad"] = ApiKeys::str(b.cocukAd);
    fields["kaynak"] = ApiKeys::str(b.kaynak);
    fields["durum"] = ApiKeys::str(b.durum);
    fields["oncelik"] = b.oncelik ? 1 : 0;
    fields["izlem_tarihi"] = ApiKeys::str(b.izlemTarihi ? ApiKeys::ymd(*b.izlemTarihi) : QString());
    fields["red_nedeni"] = ApiKeys::str(b.redNedeni);
    fields["not_metni"] = ApiKeys::str(b.notMetni);
    return kaydet(std::move(fields));
}

QCoro::Task<bool> KresAdayController::kaydet(boost::json::object fields)
{
    auto self = keepAlive();
    // `running` stays in scope through the reload, so another write is refused until the list has
    // been read again. The result reports the save alone: a reload that fails afterwards still
    // returns true.
    auto running = islem.begin();
    if (!running) co_return false;
    const bool ok = co_await KresAdayApiService::kaydet(std::move(fields));
    if (isClosed()) co_return ok;
    if (ok) {
        AppToast::success(QStringLiteral("Kaydedildi"));
        co_await yukle();
    } else {
        AppToast::error(QStringLiteral("Kaydedilemedi"));
    }
    co_return ok;
}

QCoro::Task<> KresAdayController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = islem.begin();
    if (!running) co_return;
    const bool ok = co_await KresAdayApiService::sil(int(id));
    if (isClosed()) co_return;
    if (ok) {
        AppToast::success(QStringLiteral("Silindi"));
        co_await yukle();
    } else {
        AppToast::error(QStringLiteral("Silinemedi"));
    }
}

// Sends only the id and the new stage, leaving the other fields out of the body. The stage is not
// checked against `sonraki`; the caller picks it. Both arguments are taken by value so that they
// outlive the caller during the awaits.
QCoro::Task<> KresAdayController::durumIlerlet(Aday aday, AdayDurum durum)
{
    auto self = keepAlive();
    auto running = islem.begin();
    if (!running) co_return;
    boost::json::object body;
    body["id"] = aday.id();
    body["durum"] = ApiKeys::str(kod(durum));
    const bool ok = co_await KresAdayApiService::kaydet(std::move(body));
    if (isClosed()) co_return;
    if (ok) {
        AppToast::success(etiket(durum) + QStringLiteral(" olarak güncellendi"));
        co_await yukle();
    } else {
        AppToast::error(QStringLiteral("Güncellenemedi"));
    }
}
