#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"

#include "app/core/network/json_parse.h"
#include "app/modules/mesajlasma/controllers/mesaj_rozet_controller.h"
#include "app/modules/mesajlasma/services/mesajlasma_api_service.h"
#include "app/services/rp_cache.h"
#include "platform/reactive/di.h"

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

MesajlasmaController &MesajlasmaController::bulVeyaKaydet(const QString &rol, qint64 kullaniciId)
{
    return Di::put(std::make_shared<MesajlasmaController>(), {.tag = etiket(rol, kullaniciId)});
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

QList<Mesaj> MesajlasmaController::_mesajlarOf(boost::json::array rows)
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

void MesajlasmaController::init(qint64 kullaniciId, std::optional<qint64> kresId, const QString &rol)
{
    const bool degisti = rol != m_rol || kullaniciId != m_kullaniciId;
    m_rol = rol;
    m_kullaniciId = kullaniciId;
    m_kresId = kresId;
    if (degisti) {
        ++m_kullaniciNesli;
        m_sohbetlerGeldi = false;
        m_mesajlarGeldi = false;
        sohbetlerHatasi = false;
        mesajlarHatasi = false;
        _durdur(m_detayPoll);
        _durdur(m_typingPoll);
        _durdur(m_typingThrottle);
        sohbetler.clear();
        mesajlar.clear();
        yazanlar.clear();
        acikSohbetId = 0;
    }
    _sohbetCachetenYukle();
    spawn(sohbetleriYukle());
}

void MesajlasmaController::_sohbetCachetenYukle()
{
    if (m_rol.isEmpty() || m_kullaniciId <= 0)
        return;
    const boost::json::array rows = RpCache::getList(kSohbetNs, m_rol, m_kullaniciId);
    if (rows.empty())
        return;
    m_sohbetlerGeldi = true;
    sohbetlerHatasi = false;
    sohbetler.assign(sohbetlerOf(rows));
    toplamOkunmamis = okunmamisToplami(sohbetler.peek());
}

QCoro::Task<> MesajlasmaController::sohbetleriYukle()
{
    auto self = keepAlive();
    if (m_rol.isEmpty() || m_kullaniciId <= 0)
        co_return;
    const quint64 nesil = m_kullaniciNesli;
    const QString rol = m_rol;
    const qint64 id = m_kullaniciId;
    // The skeleton is for the first load only: a poll behind the empty state or the error
    // never flashes it.
    sohbetlerYukleniyor = sohbetler.peek().isEmpty() && !m_sohbetlerGeldi && !sohbetlerHatasi.peek();
    const auto since = RpCache::lastUpdatedAt(rol, id);
    const std::optional<boost::json::array> sonuc = co_await MesajlasmaApiService::sohbetlerSonuc(id, rol, since);
    if (isClosed() || nesil != m_kullaniciNesli)
        co_return;
    if (!sonuc) {
        // What is shown stays; only a list that never arrived turns into the error.
        if (!m_sohbetlerGeldi && sohbetler.peek().isEmpty())
            sohbetlerHatasi = true;
        sohbetlerYukleniyor = false;
        co_return;
    }
    const boost::json::array &cevap = *sonuc;
    m_sohbetlerGeldi = true;
    sohbetlerHatasi = false;
    if (!cevap.empty())
        RpCache::upsertMany(kSohbetNs, rol, id, cevap);
    boost::json::array rows = RpCache::getList(kSohbetNs, rol, id);
    if (!rows.empty()) {
        _zamanaGoreSirala(rows);
        sohbetler.assign(sohbetlerOf(rows));
    } else if (!cevap.empty()) {
        sohbetler.assign(sohbetlerOf(cevap));
    }
    toplamOkunmamis = okunmamisToplami(sohbetler.peek());
    sohbetlerYukleniyor = false;
}

QCoro::Task<> MesajlasmaController::sohbetleriTekrarDene()
{
    auto self = keepAlive();
    sohbetlerHatasi = false;
    co_await sohbetleriYukle();
}

void MesajlasmaController::listePollingBaslat()
{
    _durdur(m_listePoll);
    m_listePoll = startTimer(listePeriyot, [this] { spawn(sohbetleriYukle()); });
}

void MesajlasmaController::listePollingDurdur() { _durdur(m_listePoll); }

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
    const quint64 acilis = ++m_acilisNesli;
    acikSohbetId = sohbetId;
    yazanlar.clear();
    mesajlarHatasi = false;
    {
        // In a scope of its own: the parsed rows are let go now, not held by this coroutine
        // while the first load waits for the network.
        boost::json::array cached = RpCache::getList(_nsMesaj(sohbetId), m_rol, m_kullaniciId);
        m_mesajlarGeldi = !cached.empty();
        mesajlar.assign(cached.empty() ? QList<Mesaj>{} : _mesajlarOf(std::move(cached)));
    }
    // The polls belong to this chat from now on, also while its first load runs.
    _durdur(m_detayPoll);
    m_detayPoll = startTimer(detayPeriyot, [this] {
        if (acikSohbetId.peek() == 0)
            return;
        spawn([](MesajlasmaController *c) -> QCoro::Task<> {
            auto keep = c->keepAlive();
            const quint64 acilis = c->m_acilisNesli;
            co_await c->mesajlariYukle();
            if (!c->isClosed() && acilis == c->m_acilisNesli)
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
    co_await mesajlariYukle();
    if (isClosed() || acilis != m_acilisNesli)
        co_return;
    co_await okunduIsaretle();
}

void MesajlasmaController::sohbetKapat(std::optional<qint64> yalnizca)
{
    if (yalnizca && acikSohbetId.peek() != *yalnizca)
        return;
    ++m_acilisNesli;
    mesajlarYukleniyor = false;
    _durdur(m_detayPoll);
    _durdur(m_typingThrottle);
    _durdur(m_typingPoll);
    yazanlar.clear();
    acikSohbetId = 0;
    mesajlar.clear();
    mesajlarHatasi = false;
    m_mesajlarGeldi = false;
}

QCoro::Task<> MesajlasmaController::mesajlariYukle()
{
    auto self = keepAlive();
    const qint64 sohbetId = acikSohbetId.peek();
    if (sohbetId == 0)
        co_return;
    const quint64 nesil = m_kullaniciNesli;
    const quint64 acilis = m_acilisNesli;
    const QString rol = m_rol;
    const qint64 id = m_kullaniciId;
    const QString ns = _nsMesaj(sohbetId);
    mesajlarYukleniyor = mesajlar.peek().isEmpty() && !m_mesajlarGeldi && !mesajlarHatasi.peek();
    const qint64 sinir = _sinirId(RpCache::getList(ns, rol, id));
    // One awaited call: a co_await inside a conditional expression miscompiles here.
    const int limit = sinir < 1 ? 50 : 100;
    const std::optional<qint64> since = sinir < 1 ? std::nullopt : std::optional<qint64>(sinir);
    const std::optional<boost::json::array> sonuc = co_await MesajlasmaApiService::mesajlarSonuc(id, rol, sohbetId, limit, since);
    if (isClosed() || nesil != m_kullaniciNesli)
        co_return;
    const bool acik = acikSohbetId.peek() == sohbetId && acilis == m_acilisNesli;
    if (!sonuc) {
        // The messages shown stay; a chat whose messages never arrived shows the error.
        if (acik && !m_mesajlarGeldi && mesajlar.peek().isEmpty())
            mesajlarHatasi = true;
        if (acik)
            mesajlarYukleniyor = false;
        co_return;
    }
    const boost::json::array &cevap = *sonuc;
    if (acik) {
        m_mesajlarGeldi = true;
        mesajlarHatasi = false;
    }
    if (!cevap.empty()) {
        // Rows the server delivered: what this device sent counts as fetched once it comes back.
        boost::json::array gelen;
        for (const auto &r : cevap) {
            boost::json::object o = r.as_object();
            o[kGonderimle] = false;
            gelen.push_back(std::move(o));
        }
        RpCache::upsertMany(ns, rol, id, gelen);
    }
    if (acik) {
        const boost::json::array rows = RpCache::getList(ns, rol, id);
        if (!rows.empty())
            mesajlar.assign(_mesajlarOf(rows));
        else if (!cevap.empty())
            mesajlar.assign(_mesajlarOf(cevap));
        mesajlarYukleniyor = false;
    }
}

QCoro::Task<> MesajlasmaController::mesajlariTekrarDene()
{
    auto self = keepAlive();
    const qint64 sohbetId = acikSohbetId.peek();
    if (sohbetId == 0)
        co_return;
    mesajlarHatasi = false;
    const quint64 acilis = m_acilisNesli;
    co_await mesajlariYukle();
    if (isClosed() || acilis != m_acilisNesli)
        co_return;
    co_await okunduIsaretle();
}

QCoro::Task<> MesajlasmaController::okunduIsaretle()
{
    auto self = keepAlive();
    const qint64 sohbetId = acikSohbetId.peek();
    // Messages the user could not see are not marked read.
    if (sohbetId == 0 || mesajlarHatasi.peek())
        co_return;
    std::optional<qint64> son;
    if (!mesajlar.peek().isEmpty())
        son = mesajlar.peek().last().id;
    const bool ok = co_await MesajlasmaApiService::okunduIsaretle(m_kullaniciId, m_rol, sohbetId, son);
    // Not read on the server: the counts stay, and the next poll asks again.
    if (isClosed() || !ok)
        co_return;
    const QList<MesajSohbet> &list = sohbetler.peek();
    qsizetype index = -1;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].id == sohbetId) {
            index = i;
            break;
        }
    if (index < 0 || list[index].okunmamis <= 0)
        co_return;
    const qint64 n = list[index].okunmamis;
    toplamOkunmamis = std::max<qint64>(0, toplamOkunmamis.peek() - n);
    if (auto *rozet = MesajRozetController::to())
        rozet->elleAzalt(n);
    MesajSohbet okundu = list[index];
    okundu.okunmamis = 0;
    sohbetler.replace(index, okundu);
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

QCoro::Task<bool> MesajlasmaController::mesajGonder(Gonderim g)
{
    auto self = keepAlive();
    const qint64 sohbetId = acikSohbetId.peek();
    if (sohbetId == 0)
        co_return false;
    const QString rol = m_rol;
    const qint64 id = m_kullaniciId;
    gonderiliyor = true;
    // Built before the await: a braced temporary inside a co_await expression is destroyed twice by this compiler.
    MesajlasmaApiService::Gonderim giden{.tip = g.tip, .icerik = g.icerik, .dosyaUrl = g.dosyaUrl, .dosyaAdi = g.dosyaAdi,
                                         .dosyaBoyut = g.dosyaBoyut, .sesSureSn = g.sesSureSn};
    const std::optional<Mesaj> kayit = co_await MesajlasmaApiService::mesajGonder(id, rol, sohbetId, std::move(giden));
    if (isClosed())
        co_return false;
    gonderiliyor = false;
    if (!kayit)
        co_return false;
    if (acikSohbetId.peek() == sohbetId) {
        const auto &list = mesajlar.peek();
        const bool var = std::any_of(list.begin(), list.end(), [&](const Mesaj &m) { return m.id == kayit->id; });
        if (!var)
            mesajlar.append(*kayit);
    }
    boost::json::object cacheForm = kayit->toJsonForCache();
    cacheForm[kGonderimle] = true;
    // A row the server already delivered keeps its fetched mark.
    const boost::json::array cached = RpCache::getList(_nsMesaj(sohbetId), rol, id);
    for (const auto &r : cached)
        if (idOf(r) == kayit->id)
            cacheForm.erase(kGonderimle);
    RpCache::upsert(_nsMesaj(sohbetId), rol, id, cacheForm);
    spawn(sohbetleriYukle());
    co_return true;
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
    const bool ok = co_await MesajlasmaApiService::mesajSil(m_kullaniciId, mesajId, m_rol);
    if (isClosed() || !ok)
        co_return false;
    const QList<Mesaj> &list = mesajlar.peek();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].id != mesajId)
            continue;
        mesajlar.replace(i, list[i].silinmisHali());
        if (const qint64 acik = acikSohbetId.peek())
            RpCache::upsert(_nsMesaj(acik), m_rol, m_kullaniciId, boost::json::object{{"id", mesajId}, {"silindi", 1}});
        break;
    }
    co_return true;
}

QCoro::Task<bool> MesajlasmaController::sohbetSil(qint64 sohbetId)
{
    auto self = keepAlive();
    const bool ok = co_await MesajlasmaApiService::sohbetSil(m_kullaniciId, m_rol, sohbetId);
    if (isClosed() || !ok)
        co_return false;
    sohbetler.removeIf([sohbetId](const MesajSohbet &s) { return s.id == sohbetId; });
    RpCache::removeItem(m_rol, m_kullaniciId, sohbetId);
    RpCache::clear(_nsMesaj(sohbetId), m_rol, m_kullaniciId);
    co_return true;
}

QCoro::Task<> MesajlasmaController::kisiAra(QString sorgu)
{
    auto self = keepAlive();
    const quint64 no = ++m_kisiAramaNo;
    kisiAraniyor = true;
    const auto sonuc = co_await MesajlasmaApiService::kisiAraSonuc(m_kullaniciId, m_rol, sorgu, m_kresId);
    // Only the newest search speaks: an older answer arriving late never replaces it.
    if (isClosed() || no != m_kisiAramaNo)
        co_return;
    kisiAramaHatasi = !sonuc.has_value();
    kisiSonuclari.assign(sonuc.value_or(QList<MesajKullanici>{}));
    kisiAraniyor = false;
}

QCoro::Task<> MesajlasmaController::mesajAra(QString sorgu, qint64 sohbetId)
{
    auto self = keepAlive();
    const QString q = sorgu.trimmed();
    const quint64 no = ++m_mesajAramaNo;
    if (q.size() < 2) {
        mesajAramaHatasi = false;
        mesajAraniyor = false;
        mesajAramaSonuclari.clear();
        co_return;
    }
    mesajAraniyor = true;
    const auto rows = co_await MesajlasmaApiService::mesajAraSonuc(m_kullaniciId, m_rol, sohbetId, q);
    if (isClosed() || no != m_mesajAramaNo)
        co_return;
    QList<boost::json::object> list;
    if (rows)
        for (const auto &r : *rows)
            list.append(r.as_object());
    mesajAramaHatasi = !rows.has_value();
    mesajAramaSonuclari.assign(list);
    mesajAraniyor = false;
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
