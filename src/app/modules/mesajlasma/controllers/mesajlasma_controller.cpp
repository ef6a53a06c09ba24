#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"

#include "app/records/json_parse.h"
#include "app/modules/mesajlasma/controllers/mesaj_rozet_controller.h"
#include "app/modules/mesajlasma/services/mesajlasma_api_service.h"
#include "app/services/rp_cache.h"
#include "platform/reactive/di.h"

#include <QCoroFuture>
#include <QFile>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

const QString kSohbetNs = QStringLiteral("sohbet");
// Marks a cached message row that this device stored from its own send answer.
constexpr const char *kGonderimle = "_gonderimle";

qint64 idOf(const boost::json::value &row)
{
    if (!row.is_object())
        return 0;
    return MesajlasmaApiService::_whole(row.as_object().if_contains("id")).value_or(0);
}

QDateTime zamanOf(const boost::json::object &row)
{
    static const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0));
    const boost::json::value *v = row.if_contains("son_mesaj_tarihi");
    if (!v || v->is_null())
        v = row.if_contains("updated_at");
    if (!v || v->is_null())
        return epoch;
    QString text = JsonParse::textForm(*v);
    text.replace(QLatin1Char(' '), QLatin1Char('T'));
    return JsonParse::parseDateTime(QStringView(text)).value_or(epoch);
}

QList<MesajSohbet> sohbetlerOf(const boost::json::array &rows)
{
    QList<MesajSohbet> out;
    out.reserve(qsizetype(rows.size()));
    for (const auto &r : rows)
        if (const auto *o = r.if_object())
            out.append(MesajSohbet::fromJson(*o));
    return out;
}

const QList<MesajSohbet> &bosSohbetler()
{
    static const QList<MesajSohbet> bos;
    return bos;
}

const QList<Mesaj> &bosMesajlar()
{
    static const QList<Mesaj> bos;
    return bos;
}

// A cached chat's messages, ascending by id, the highest id the server delivered, and the
// parsed rows for the cache to hold (when asked for).
struct CachedMesajlar {
    QList<Mesaj> list;
    qint64 sinir = 0;
    RpCache::Kept kept;
};

CachedMesajlar cachedMesajlarOf(std::string_view text, bool sakla)
{
    const boost::json::array rows = RpCache::listFromText(text);
    CachedMesajlar out;
    out.sinir = MesajlasmaController::_sinirId(rows);
    out.list = MesajlasmaController::_mesajlarOf(rows);
    // The chat's next changes then merge into these rows instead of parsing the text again.
    if (sakla)
        out.kept = RpCache::keep(rows, text.size());
    return out;
}

// From the page kit's threshold of cached bytes on, the parse and the conversion run on a
// worker: a long chat opens without stalling the window.
QCoro::Task<CachedMesajlar> cachedMesajlarCoz(std::string text, bool sakla)
{
    if (qsizetype(text.size()) < page_detail::workerBytes())
        co_return cachedMesajlarOf(text, sakla);
    // The text is moved to the worker and freed there; the rows come back converted.
    QFuture<CachedMesajlar> future = QtConcurrent::run([text = std::move(text), sakla]() mutable {
        CachedMesajlar out = cachedMesajlarOf(text, sakla);
        std::string().swap(text);
        return out;
    });
    co_return co_await future;
}

qint64 okunmamisToplami(const QList<MesajSohbet> &list)
{
    qint64 n = 0;
    for (const auto &s : list)
        n += s.okunmamis;
    return n;
}

} // namespace

QString MesajlasmaController::etiket(const QString &rol, qint64 kullaniciId)
{
    return QStringLiteral("mesajlasma_") + rol + QLatin1Char('_') + QString::number(kullaniciId);
}

QString MesajlasmaController::_nsMesaj(qint64 sohbetId) { return QStringLiteral("mesaj_") + QString::number(sohbetId); }

void MesajlasmaController::_zamanaGoreSirala(boost::json::array &rows)
{
    std::vector<std::pair<QDateTime, boost::json::value>> keyed;
    keyed.reserve(rows.size());
    for (auto &r : rows)
        keyed.emplace_back(r.is_object() ? zamanOf(r.as_object()) : QDateTime(), std::move(r));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    rows.clear();
    for (auto &k : keyed)
        rows.push_back(std::move(k.second));
}

QList<Mesaj> MesajlasmaController::_mesajlarOf(const boost::json::array &rows)
{
    QList<Mesaj> out;
    out.reserve(qsizetype(rows.size()));
    for (const auto &r : rows)
        if (const auto *o = r.if_object())
            out.append(Mesaj::fromJson(*o));
    std::stable_sort(out.begin(), out.end(), [](const Mesaj &a, const Mesaj &b) { return a.id < b.id; });
    return out;
}

qint64 MesajlasmaController::_sinirId(const boost::json::array &rows)
{
    qint64 best = 0;
    for (const auto &r : rows) {
        const auto *o = r.if_object();
        if (!o)
            continue;
        if (const auto *own = o->if_contains(kGonderimle); own && own->is_bool() && own->get_bool())
            continue;
        best = std::max(best, idOf(r));
    }
    return best;
}

void MesajlasmaController::_birlestir(QList<Mesaj> &list, const boost::json::array &gelen)
{
    // Room for the new rows at once: a shared or full list would otherwise be copied into a
    // block of the next power of two, close to twice the chat's messages kept while it is open.
    if (!gelen.empty())
        list.reserve(list.size() + qsizetype(gelen.size()));
    for (const auto &r : gelen) {
        const auto *o = r.if_object();
        // Rows without an id are skipped, as the cache skips them.
        if (!o || !o->if_contains("id") || o->at("id").is_null())
            continue;
        const qint64 id = idOf(r);
        auto it = std::lower_bound(list.begin(), list.end(), id, [](const Mesaj &m, qint64 key) { return m.id < key; });
        const bool var = it != list.end() && it->id == id;
        if (RpCache::_isDeletion(*o)) {
            if (var)
                list.erase(it);
            continue;
        }
        Mesaj m = Mesaj::fromJson(*o);
        if (!var)
            list.insert(it, std::move(m));
        else if (!(*it == m))
            *it = std::move(m);
    }
}

const QList<MesajSohbet> &MesajlasmaController::sohbetListesi() const
{
    return sohbetler.hasValue() ? sohbetler.value() : bosSohbetler();
}

const QList<Mesaj> &MesajlasmaController::mesajListesi() const
{
    return mesajlar.hasValue() ? mesajlar.value() : bosMesajlar();
}

void MesajlasmaController::init(qint64 kullaniciId, std::optional<qint64> kresId, const QString &rol)
{
    const bool degisti = rol != m_rol || kullaniciId != m_kullaniciId;
    m_rol = rol;
    m_kullaniciId = kullaniciId;
    m_kresId = kresId;
    if (degisti) {
        // Every answer asked for the previous user turns stale.
        _durdur(m_detayPoll);
        _durdur(m_typingPoll);
        _durdur(m_typingThrottle);
        sohbetler.reset();
        mesajlar.reset();
        yazanlar.clear();
        acikSohbetId = 0;
        toplamOkunmamis = 0;
        // Every list answer for this user lands (polls may overlap; the cache merges them).
        m_sohbetBileti = sohbetler.begin([this] { return !isClosed(); });
    }
    _sohbetCachetenYukle();
    spawn(sohbetleriYukle());
}

void MesajlasmaController::_sohbetlerDegisti(QList<MesajSohbet> list)
{
    toplamOkunmamis = okunmamisToplami(list);
    // A poll that brought nothing new leaves the shown list (and its version) alone.
    if (sohbetler.hasValue() && sohbetler.peekPhase() != LoadPhase::loading && sohbetler.value() == list)
        return;
    sohbetler.setValue(std::move(list));
}

void MesajlasmaController::_sohbetCachetenYukle()
{
    if (m_rol.isEmpty() || m_kullaniciId <= 0)
        return;
    const boost::json::array rows = RpCache::getList(kSohbetNs, m_rol, m_kullaniciId);
    if (rows.empty())
        return;
    _sohbetlerDegisti(sohbetlerOf(rows));
}

QCoro::Task<> MesajlasmaController::reload()
{
    auto self = keepAlive();
    if (!sohbetler.hasValue())
        sohbetler.setLoading();
    co_await sohbetleriYukle();
}

QCoro::Task<> MesajlasmaController::sohbetleriYukle()
{
    auto self = keepAlive();
    if (m_rol.isEmpty() || m_kullaniciId <= 0)
        co_return;
    const LoadTicket ticket = m_sohbetBileti;
    const QString rol = m_rol;
    const qint64 id = m_kullaniciId;
    // The skeleton is for a list not there yet; a poll behind a shown list, the empty state or
    // the error never flashes it (a retry asks for it, in reload()).
    if (!sohbetler.hasValue() && sohbetler.peekPhase() != LoadPhase::error)
        sohbetler.setLoading();
    const auto since = RpCache::lastUpdatedAt(rol, id);
    const std::optional<boost::json::array> sonuc = co_await MesajlasmaApiService::sohbetlerSonuc(id, rol, since);
    if (!ticket.current())
        co_return;
    if (!sonuc) {
        // What is shown stays; only a list that never arrived turns into the error.
        sohbetler.setError(QStringLiteral("Sohbetler yüklenemedi"));
        co_return;
    }
    const boost::json::array &cevap = *sonuc;
    if (!cevap.empty())
        RpCache::upsertManyQuiet(kSohbetNs, rol, id, cevap);
    boost::json::array rows = RpCache::getList(kSohbetNs, rol, id);
    if (!rows.empty()) {
        _zamanaGoreSirala(rows);
        _sohbetlerDegisti(sohbetlerOf(rows));
    } else if (!cevap.empty()) {
        _sohbetlerDegisti(sohbetlerOf(cevap));
    } else {
        _sohbetlerDegisti(sohbetler.valueOr().value_or(QList<MesajSohbet>{}));
    }
}

void MesajlasmaController::listePollingBaslat()
{
    ++m_listeIsteyen;
    if (listePollCalisiyor())
        return;
    _durdur(m_listePoll);
    m_listePoll = startTimer(listePeriyot, [this] { spawn(sohbetleriYukle()); });
}

void MesajlasmaController::listePollingDurdur()
{
    m_listeIsteyen = std::max(0, m_listeIsteyen - 1);
    if (m_listeIsteyen == 0)
        _durdur(m_listePoll);
}

void MesajlasmaController::_durdur(QPointer<QTimer> &timer)
{
    if (timer) {
        timer->stop();
        timer->deleteLater();
    }
    timer = nullptr;
}

QCoro::Task<> MesajlasmaController::sohbetAc(qint64 sohbetId)
{
    auto self = keepAlive();
    acikSohbetId = sohbetId;
    okunduHatasi = false;
    m_gorunur = true;
    yazanlar.clear();
    // A new opening: every load still under way for an earlier one turns stale; the loads of
    // this opening all land (polls may overlap; the cache merges them).
    mesajlar.reset();
    m_mesajBileti = mesajlar.begin([this] { return !isClosed(); });
    const LoadTicket ticket = m_mesajBileti;
    m_sinir = 0;
    m_silinenler.clear();
    // No poll of an earlier chat runs while this one's cache is read.
    _durdur(m_detayPoll);
    _durdur(m_typingPoll);
    co_await _mesajlarCachetenYukle(sohbetId);
    if (!ticket.current() || acikSohbetId.peek() != sohbetId)
        co_return;
    // The polls belong to this chat from now on, also while its first load runs.
    m_detayPoll = startTimer(detayPeriyot, [this] {
        if (acikSohbetId.peek() == 0)
            return;
        spawn([](MesajlasmaController *c) -> QCoro::Task<> {
            auto keep = c->keepAlive();
            const auto sonuc = co_await c->mesajlariYukle();
            if (sonuc)
                co_await c->okunduIsaretle();
        }(this));
    });
    _durdur(m_typingPoll);
    m_typingPoll = startTimer(typingPeriyot, [this] {
        const qint64 acik = acikSohbetId.peek();
        if (acik == 0)
            return;
        spawn([](MesajlasmaController *c, qint64 acik) -> QCoro::Task<> {
            auto keep = c->keepAlive();
            const boost::json::array rows = co_await MesajlasmaApiService::typingStatus(c->m_kullaniciId, c->m_rol, acik);
            if (c->isClosed() || c->acikSohbetId.peek() != acik)
                co_return;
            QList<boost::json::object> list;
            for (const auto &r : rows)
                list.append(r.as_object());
            c->yazanlar.assign(list);
        }(this, acik));
    });
    const auto sonuc = co_await mesajlariYukle();
    if (sonuc)
        co_await okunduIsaretle(true);
}

QCoro::Task<> MesajlasmaController::_mesajlarCachetenYukle(qint64 sohbetId)
{
    auto self = keepAlive();
    const LoadTicket ticket = m_mesajBileti;
    const QString ns = _nsMesaj(sohbetId);
    const QString rol = m_rol;
    const qint64 kullanici = m_kullaniciId;
    quint64 surum = 0;
    std::optional<std::string> text = RpCache::getListText(ns, rol, kullanici, &surum);
    if (!text || text->empty())
        co_return;
    // A list the cache does not hold yet gets the rows parsed here.
    const bool sakla = surum != 0;
    CachedMesajlar cached = co_await cachedMesajlarCoz(std::move(*text), sakla);
    if (cached.kept)
        RpCache::adopt(ns, rol, kullanici, surum, std::move(cached.kept));
    if (!ticket.current() || acikSohbetId.peek() != sohbetId)
        co_return;
    // A load that answered meanwhile keeps its rows and its bound.
    m_sinir = std::max(m_sinir, cached.sinir);
    if (cached.list.isEmpty())
        co_return;
    if (mesajlar.hasValue()) {
        QList<Mesaj> list;
        list.reserve(mesajlar.value().size() + cached.list.size());
        list.append(mesajlar.value());
        for (const Mesaj &m : std::as_const(cached.list)) {
            auto it = std::lower_bound(list.begin(), list.end(), m.id, [](const Mesaj &a, qint64 key) { return a.id < key; });
            if (it == list.end() || it->id != m.id)
                list.insert(it, m);
        }
        mesajlar.setValue(std::move(list));
        co_return;
    }
    mesajlar.setValue(std::move(cached.list));
}

void MesajlasmaController::sohbetKapat(std::optional<qint64> yalnizca)
{
    if (yalnizca && acikSohbetId.peek() != *yalnizca)
        return;
    _durdur(m_detayPoll);
    _durdur(m_typingThrottle);
    _durdur(m_typingPoll);
    yazanlar.clear();
    acikSohbetId = 0;
    mesajlar.reset();
    m_sinir = 0;
    m_silinenler.clear();
    m_isaretli.reset();
    okunduHatasi = false;
}

void MesajlasmaController::sohbetGorunur(qint64 sohbetId, bool gorunur)
{
    if (sohbetId == 0 || acikSohbetId.peek() != sohbetId || gorunur == m_gorunur)
        return;
    m_gorunur = gorunur;
    // Out of sight: shown again, the chat is marked read again.
    if (!gorunur)
        m_isaretli.reset();
    // Back in front of the user: what arrived meanwhile is read now.
    if (gorunur && mesajlar.hasValue())
        spawn(okunduIsaretle());
}

QCoro::Task<bool> MesajlasmaController::mesajlariYukle()
{
    auto self = keepAlive();
    const qint64 sohbetId = acikSohbetId.peek();
    if (sohbetId == 0)
        co_return false;
    const LoadTicket ticket = m_mesajBileti;
    const QString rol = m_rol;
    const qint64 id = m_kullaniciId;
    const QString ns = _nsMesaj(sohbetId);
    if (!mesajlar.hasValue() && mesajlar.peekPhase() != LoadPhase::error)
        mesajlar.setLoading();
    // Kept with the shown rows: the cache is not read again for it.
    const qint64 sinir = m_sinir;
    // One awaited call: a co_await inside a conditional expression miscompiles here.
    const int limit = sinir < 1 ? 50 : 100;
    const std::optional<qint64> since = sinir < 1 ? std::nullopt : std::optional<qint64>(sinir);
    const std::optional<boost::json::array> sonuc = co_await MesajlasmaApiService::mesajlarSonuc(id, rol, sohbetId, limit, since);
    if (isClosed() || rol != m_rol || id != m_kullaniciId)
        co_return false;
    const bool acik = ticket.current() && acikSohbetId.peek() == sohbetId;
    if (!sonuc) {
        // The messages shown stay; a chat whose messages never arrived shows the error.
        if (acik)
            mesajlar.setError(QStringLiteral("Mesajlar yüklenemedi"));
        co_return false;
    }
    const boost::json::array &cevap = *sonuc;
    if (!cevap.empty()) {
        // Rows the server delivered: what this device sent counts as fetched once it comes back.
        boost::json::array gelen;
        for (const auto &r : cevap) {
            boost::json::object o = r.as_object();
            o[kGonderimle] = false;
            gelen.push_back(std::move(o));
        }
        RpCache::upsertManyQuiet(ns, rol, id, gelen);
    }
    if (!acik)
        co_return false;
    m_sinir = std::max(m_sinir, _sinirId(cevap));
    const bool gosteriliyor = mesajlar.hasValue() && mesajlar.peekPhase() != LoadPhase::loading;
    // A poll that brought nothing new leaves the shown list alone: nothing is read or built.
    if (gosteriliyor && cevap.empty() && m_silinenler.isEmpty())
        co_return true;
    // Only the answer's own rows change; the others stay as they are.
    QList<Mesaj> yeni = mesajlar.valueOr().value_or(QList<Mesaj>{});
    for (const qint64 silinen : std::as_const(m_silinenler))
        yeni.removeIf([silinen](const Mesaj &m) { return m.id == silinen; });
    m_silinenler.clear();
    _birlestir(yeni, cevap);
    if (!(gosteriliyor && mesajlar.value() == yeni))
        mesajlar.setValue(std::move(yeni));
    co_return true;
}

QCoro::Task<> MesajlasmaController::mesajlariTekrarDene()
{
    auto self = keepAlive();
    if (acikSohbetId.peek() == 0)
        co_return;
    // The placeholders again, then the messages or the error; the user asked, so the mark goes
    // again too.
    if (!mesajlar.hasValue())
        mesajlar.setLoading();
    m_isaretli.reset();
    const auto sonuc = co_await mesajlariYukle();
    if (sonuc)
        co_await okunduIsaretle(true);
}

QCoro::Task<> MesajlasmaController::okunduIsaretle(bool bildir)
{
    auto self = keepAlive();
    const qint64 sohbetId = acikSohbetId.peek();
    // Messages the user could not see, or a chat the user left, are not marked read.
    if (sohbetId == 0 || !m_gorunur || !mesajlar.hasValue())
        co_return;
    std::optional<qint64> son;
    if (!mesajListesi().isEmpty())
        son = mesajListesi().last().id;
    // The opening, its showing and the polls all ask: what is read is marked once.
    const std::pair<qint64, std::optional<qint64>> isaret{sohbetId, son};
    if (m_isaretli == isaret)
        co_return;
    m_isaretli = isaret;
    const bool ok = co_await MesajlasmaApiService::okunduIsaretle(m_kullaniciId, m_rol, sohbetId, son);
    // Not read on the server: the counts stay, and the next poll asks again.
    if (isClosed())
        co_return;
    if (!ok) {
        if (m_isaretli == isaret)
            m_isaretli.reset();
        if (bildir && acikSohbetId.peek() == sohbetId)
            okunduHatasi = true;
        co_return;
    }
    if (acikSohbetId.peek() == sohbetId)
        okunduHatasi = false;
    QList<MesajSohbet> list = sohbetListesi();
    qsizetype index = -1;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].id == sohbetId) {
            index = i;
            break;
        }
    if (index < 0 || list[index].okunmamis <= 0)
        co_return;
    const qint64 n = list[index].okunmamis;
    if (auto *rozet = MesajRozetController::to())
        rozet->elleAzalt(n);
    list[index].okunmamis = 0;
    _sohbetlerDegisti(std::move(list));
    boost::json::array rows = RpCache::getList(kSohbetNs, m_rol, m_kullaniciId);
    for (auto &r : rows) {
        auto &o = r.as_object();
        const auto same = [&](const char *key) {
            return MesajlasmaApiService::_whole(o.if_contains(key)) == std::optional<qint64>(sohbetId);
        };
        if (same("id") || same("sohbet_id")) {
            o["okunmamis"] = 0;
            RpCache::setList(kSohbetNs, m_rol, m_kullaniciId, rows);
            break;
        }
    }
}

void MesajlasmaController::typingBildir()
{
    const qint64 sohbetId = acikSohbetId.peek();
    if (sohbetId == 0)
        return;
    if (m_typingThrottle && m_typingThrottle->isActive())
        return;
    _durdur(m_typingThrottle);
    m_typingThrottle = startTimer(typingAralik, [] {}, false);
    spawn([](MesajlasmaController *c, qint64 sohbetId) -> QCoro::Task<> {
        auto keep = c->keepAlive();
        co_await MesajlasmaApiService::typingSet(c->m_kullaniciId, c->m_rol, sohbetId);
    }(this, sohbetId));
}

void MesajlasmaController::_gonderilenKaydet(qint64 sohbetId, const Mesaj &kayit)
{
    if (acikSohbetId.peek() == sohbetId && mesajlar.hasValue()) {
        const auto &list = mesajListesi();
        const bool var = std::any_of(list.begin(), list.end(), [&](const Mesaj &m) { return m.id == kayit.id; });
        if (!var) {
            QList<Mesaj> yeni = list;
            yeni.append(kayit);
            mesajlar.setValue(std::move(yeni));
        }
    }
    boost::json::object cacheForm = kayit.toJsonForCache();
    cacheForm[kGonderimle] = true;
    // A row the server already delivered keeps its fetched mark. In the open chat the bound
    // tells: a row at or below it cannot raise it, so the mark changes nothing there.
    if (acikSohbetId.peek() == sohbetId) {
        if (kayit.id <= m_sinir)
            cacheForm.erase(kGonderimle);
    } else {
        const boost::json::array cached = RpCache::getList(_nsMesaj(sohbetId), m_rol, m_kullaniciId);
        for (const auto &r : cached)
            if (idOf(r) == kayit.id)
                cacheForm.erase(kGonderimle);
    }
    RpCache::upsertQuiet(_nsMesaj(sohbetId), m_rol, m_kullaniciId, cacheForm);
    spawn(sohbetleriYukle());
}

QCoro::Task<bool> MesajlasmaController::mesajGonder(Gonderim g)
{
    auto self = keepAlive();
    const qint64 sohbetId = acikSohbetId.peek();
    if (sohbetId == 0)
        co_return false;
    auto running = gonderim.begin();
    if (!running)
        co_return false;
    // Built before the await: a braced temporary inside a co_await expression is destroyed twice by this compiler.
    MesajlasmaApiService::Gonderim giden{.tip = g.tip, .icerik = g.icerik, .dosyaUrl = g.dosyaUrl, .dosyaAdi = g.dosyaAdi,
                                         .dosyaBoyut = g.dosyaBoyut, .sesSureSn = g.sesSureSn};
    const std::optional<Mesaj> kayit = co_await MesajlasmaApiService::mesajGonder(m_kullaniciId, m_rol, sohbetId, std::move(giden));
    if (isClosed() || !kayit)
        co_return false;
    _gonderilenKaydet(sohbetId, *kayit);
    co_return true;
}

QCoro::Task<MesajlasmaController::MedyaSonucu> MesajlasmaController::medyaGonder(Medya m)
{
    auto self = keepAlive();
    auto running = medyaGonderim.begin();
    if (!running)
        co_return MedyaSonucu::mesgul;
    if (m.sohbetId == 0)
        co_return MedyaSonucu::yuklenemedi;
    const qint64 sohbetId = m.sohbetId;
    const std::optional<boost::json::object> sonuc =
        co_await MesajlasmaApiService::medyaYukle(m.dosyaYolu, m_kullaniciId, std::move(m.onProgress), m_rol, sohbetId, m.kategori);
    if (isClosed() || !sonuc)
        co_return MedyaSonucu::yuklenemedi;
    const auto metin = [&](const char *key) -> std::optional<QString> {
        const auto *v = sonuc->if_contains(key);
        if (!v || v->is_null())
            return std::nullopt;
        return JsonParse::textForm(*v);
    };
    std::optional<qint64> boyut;
    if (const auto b = metin("dosya_boyut")) {
        bool ok = false;
        const qint64 n = b->toLongLong(&ok);
        if (ok)
            boyut = n;
    }
    MesajlasmaApiService::Gonderim giden{.tip = m.tip, .icerik = std::nullopt, .dosyaUrl = metin("dosya_url"), .dosyaAdi = metin("dosya_adi"),
                                         .dosyaBoyut = boyut, .sesSureSn = m.sesSureSn};
    const std::optional<Mesaj> kayit = co_await MesajlasmaApiService::mesajGonder(m_kullaniciId, m_rol, sohbetId, std::move(giden));
    if (isClosed() || !kayit)
        co_return MedyaSonucu::gonderilemedi;
    _gonderilenKaydet(sohbetId, *kayit);
    co_return MedyaSonucu::gonderildi;
}

QCoro::Task<std::optional<boost::json::object>> MesajlasmaController::medyaYukle(QString dosyaYolu, UploadService::Progress onProgress,
                                                                                 QString tip)
{
    auto self = keepAlive();
    const qint64 sohbetId = acikSohbetId.peek();
    if (sohbetId == 0)
        co_return std::nullopt;
    co_return co_await MesajlasmaApiService::medyaYukle(dosyaYolu, m_kullaniciId, std::move(onProgress), m_rol, sohbetId, tip);
}

QCoro::Task<bool> MesajlasmaController::mesajSil(qint64 mesajId)
{
    auto self = keepAlive();
    auto running = silme.begin();
    if (!running)
        co_return false;
    const bool ok = co_await MesajlasmaApiService::mesajSil(m_kullaniciId, mesajId, m_rol);
    if (isClosed() || !ok)
        co_return false;
    QList<Mesaj> list = mesajListesi();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].id != mesajId)
            continue;
        list[i] = list[i].silinmisHali();
        mesajlar.setValue(std::move(list));
        m_silinenler.append(mesajId);
        if (const qint64 acik = acikSohbetId.peek())
            RpCache::upsertQuiet(_nsMesaj(acik), m_rol, m_kullaniciId, boost::json::object{{"id", mesajId}, {"silindi", 1}});
        break;
    }
    co_return true;
}

QCoro::Task<bool> MesajlasmaController::sohbetSil(qint64 sohbetId)
{
    auto self = keepAlive();
    auto running = silme.begin();
    if (!running)
        co_return false;
    const bool ok = co_await MesajlasmaApiService::sohbetSil(m_kullaniciId, m_rol, sohbetId);
    if (isClosed() || !ok)
        co_return false;
    QList<MesajSohbet> list = sohbetListesi();
    list.removeIf([sohbetId](const MesajSohbet &s) { return s.id == sohbetId; });
    // The total waits for the next list load.
    const qint64 toplam = toplamOkunmamis.peek();
    _sohbetlerDegisti(std::move(list));
    toplamOkunmamis = toplam;
    RpCache::removeItem(m_rol, m_kullaniciId, sohbetId);
    RpCache::clear(_nsMesaj(sohbetId), m_rol, m_kullaniciId);
    co_return true;
}

QCoro::Task<> MesajlasmaController::kisiAra(QString sorgu)
{
    auto self = keepAlive();
    // Only the newest search speaks: an older answer arriving late never replaces it.
    const LoadTicket ticket = kisiSonuclari.begin([this] { return !isClosed(); });
    kisiSonuclari.setLoading();
    const auto sonuc = co_await MesajlasmaApiService::kisiAraSonuc(m_kullaniciId, m_rol, sorgu, m_kresId);
    if (!ticket.current())
        co_return;
    if (!sonuc) {
        // A failed search is an error, not "nobody found", also when an earlier list is there.
        kisiSonuclari.reset();
        kisiSonuclari.setError(QStringLiteral("Kişiler yüklenemedi"));
        co_return;
    }
    kisiSonuclari.setValue(*sonuc);
}

void MesajlasmaController::mesajAramaTemizle()
{
    (void)mesajAramaSonuclari.begin();
    mesajAramaSonuclari.setValue({});
    m_sonArama.clear();
}

void MesajlasmaController::mesajAramaTekrar()
{
    if (!isClosed() && m_sonAramaSohbet != 0)
        spawn(mesajAra(m_sonArama, m_sonAramaSohbet));
}

QCoro::Task<> MesajlasmaController::mesajAra(QString sorgu, qint64 sohbetId)
{
    auto self = keepAlive();
    const QString q = sorgu.trimmed();
    if (q.size() < 2) {
        mesajAramaTemizle();
        co_return;
    }
    m_sonArama = q;
    m_sonAramaSohbet = sohbetId;
    // The hits of an earlier text are not shown under the new one, and its answer is dropped.
    mesajAramaSonuclari.reset();
    const LoadTicket guncel = mesajAramaSonuclari.begin([this] { return !isClosed(); });
    const auto rows = co_await MesajlasmaApiService::mesajAraSonuc(m_kullaniciId, m_rol, sohbetId, q);
    if (!guncel.current())
        co_return;
    if (!rows) {
        mesajAramaSonuclari.setError(QStringLiteral("Arama yapılamadı. Bağlantınızı kontrol edip tekrar deneyin."));
        co_return;
    }
    QList<MesajAramaSonucu> list;
    for (const auto &r : *rows)
        if (const auto *o = r.if_object())
            list.append(MesajAramaSonucu::fromJson(*o));
    mesajAramaSonuclari.setValue(std::move(list));
}

QCoro::Task<std::optional<qint64>> MesajlasmaController::sohbetBaslatVeAc(qint64 hedefId, QString hedefRol)
{
    auto self = keepAlive();
    const auto id = co_await MesajlasmaApiService::sohbetBaslat(hedefId, hedefRol, m_kullaniciId, m_rol);
    if (isClosed() || !id)
        co_return std::nullopt;
    co_await sohbetleriYukle();
    if (isClosed())
        co_return std::nullopt;
    co_await sohbetAc(*id);
    co_return id;
}

QCoro::Task<std::optional<qint64>> MesajlasmaController::grupOlustur(QString baslik, QList<MesajKullanici> uyeler)
{
    auto self = keepAlive();
    const auto id = co_await MesajlasmaApiService::grupOlustur(baslik, m_kullaniciId, m_rol, uyeler);
    if (isClosed() || !id)
        co_return std::nullopt;
    co_await sohbetleriYukle();
    co_return id;
}

void MesajlasmaController::onClose()
{
    _durdur(m_listePoll);
    _durdur(m_detayPoll);
    _durdur(m_typingThrottle);
    _durdur(m_typingPoll);
}
