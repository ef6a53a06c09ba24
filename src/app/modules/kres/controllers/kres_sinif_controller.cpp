/*
 * Loads an institution's classes, its active teachers and one class's children, and sends class
 * additions, edits and deletions. Opening the page starts the class and teacher loads
 * independently of each other. The age group travels with the class request, while the search text
 * is matched here against the rows already loaded. The totals are computed from siniflar(), so
 * they follow the age group but not the search. Additions and edits share one save guard and one
 * request body; deletion has a guard of its own.
 */
#include "app/modules/kres/controllers/kres_sinif_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_kayit_yaz.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_yonetim_api_service.h"

#include <exception>

namespace {

QList<SinifModel> siniflarOku(const boost::json::value &data)
{
    QList<SinifModel> out;
    for (const auto &o : KayitJson::liste(data, {"siniflar", "data"})) out.append(SinifModel::fromJson(o));
    return out;
}

} // namespace

const QList<QPair<QString, QString>> &KresSinifController::yasFiltreleri()
{
    // Built on the first call and kept, so the returned reference stays valid. The leading kTumu
    // entry is both code and label, and load() compares the chosen code with it.
    static const QList<QPair<QString, QString>> list = [] {
        QList<QPair<QString, QString>> out{{kTumu, kTumu}};
        for (const auto &g : SinifModel::yasGruplari()) out.append({g.kod, g.ad});
        return out;
    }();
    return list;
}

qint64 KresSinifController::kresId() { return KayitJson::kresId(); }

void KresSinifController::onInit()
{
    spawn(load());
    spawn(ogretmenleriYukle());
}

QList<SinifModel> KresSinifController::siniflar() const
{
    return liste.hasValue() ? liste.value() : QList<SinifModel>();
}

QList<SinifModel> KresSinifController::siniflarFiltrelenmis() const
{
    const QList<SinifModel> all = siniflar();
    // Query and names go through the same KayitJson::kucuk before they are compared. A query of
    // nothing but spaces is trimmed to empty and counts as no search.
    const QString q = KayitJson::kucuk(arama().trimmed());
    if (q.isEmpty()) return all;
    QList<SinifModel> out;
    for (const SinifModel &s : all) {
        const bool ad = KayitJson::kucuk(s.ad()).contains(q);
        const bool ogretmen = s.ogretmenAdi() && KayitJson::kucuk(*s.ogretmenAdi()).contains(q);
        if (ad || ogretmen) out.append(s);
    }
    return out;
}

qint64 KresSinifController::toplamCocuk() const
{
    qint64 sum = 0;
    for (const SinifModel &s : siniflar()) sum += s.cocukSayisi();
    return sum;
}

qint64 KresSinifController::toplamKapasite() const
{
    qint64 sum = 0;
    // A class without a capacity adds 0: capacities of 20, none and 15 give 35.
    for (const SinifModel &s : siniflar()) sum += s.kapasite().value_or(0);
    return sum;
}

QMap<QString, qint64> KresSinifController::yasGrubuDagilimi() const
{
    QMap<QString, qint64> out;
    // operator[] starts a group at 0 when it is first met, so two classes of one group with 8 and
    // 12 children give 20. A group without a loaded class has no entry in the map.
    for (const SinifModel &s : siniflar()) out[s.yasGrubu()] += s.cocukSayisi();
    return out;
}

QCoro::Task<> KresSinifController::load()
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres == 0) {
        // Nobody to ask for: an error that says why, never an empty list.
        if (!liste.hasValue()) liste.setError(KayitJson::kKurumYok);
        co_return;
    }
    const QString filtre = yasGrubu.peek();
    std::optional<QString> grup;
    // With kTumu the optional stays empty and the request names no age group.
    if (filtre != kTumu) grup = filtre;
    // The lambda copies kres and grup, so this request keeps its filter even if yasGrubu changes
    // while it is pending.
    LoadSource<QList<SinifModel>> source{
        .fetch = [kres, grup] { return KresYonetimApiService::siniflarGetir(int(kres), grup); },
        .decode = &siniflarOku,
        .failMessage = QStringLiteral("Sınıflar yüklenemedi"),
    };
    // Read before the load, because afterwards a failed first load and a failed reload must be
    // told apart: only the reload gets a toast, as its old rows still stand in place of an error.
    const bool shownBefore = liste.hasValue();
    const bool ok = co_await load(liste, std::move(source));
    if (!ok && !isClosed() && shownBefore && liste.peekPhase() != LoadPhase::loading && !liste.error().isEmpty())
        AppToast::error(liste.error());
}

QCoro::Task<> KresSinifController::ogretmenleriYukle()
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres == 0) {
        if (!ogretmenler.hasValue()) ogretmenler.setError(KayitJson::kKurumYok);
        co_return;
    }
    LoadSource<QList<OgretmenModel>> source{
        .fetch = [kres] { return KresYonetimApiService::ogretmenlerGetir(int(kres)); },
        .decode = [](const boost::json::value &data) {
            QList<OgretmenModel> out;
            for (const auto &o : KayitJson::liste(data, {"ogretmenler", "data"})) {
                // Inactive teachers are dropped while decoding, so the list can be empty although
                // the backend sent rows.
                OgretmenModel m = OgretmenModel::fromJson(o);
                if (m.aktif()) out.append(m);
            }
            return out;
        },
        .failMessage = QStringLiteral("Öğretmenler yüklenemedi"),
    };
    co_await load(ogretmenler, std::move(source));
}

QCoro::Task<> KresSinifController::sinifCocuklariYukle(qint64 sinifId)
{
    auto self = keepAlive();
    // Another class's children never show under this one, and its late answer is dropped.
    if (seciliSinifId.peek() != std::optional<qint64>(sinifId)) sinifCocuklari.reset();
    // Assigned after the comparison above, which needs the previous id. Loading the same class
    // again therefore keeps its rows during the request.
    seciliSinifId = sinifId;
    LoadSource<QList<SinifCocugu>> source{
        .fetch = [sinifId] { return KresYonetimApiService::sinifaCocuklar(int(sinifId)); },
        .decode = [](const boost::json::value &data) {
            QList<SinifCocugu> out;
            for (const boost::json::object &row : KayitJson::liste(data, {"cocuklar", "data"})) out.append(SinifCocugu::fromJson(row));
            return out;
        },
        .failMessage = QStringLiteral("Sınıfın çocukları yüklenemedi"),
    };
    co_await load(sinifCocuklari, std::move(source));
}

void KresSinifController::sinifCocuklariYenile()
{
    // Does nothing while no class has been chosen.
    if (const auto id = seciliSinifId.peek()) spawn(sinifCocuklariYukle(*id));
}

namespace {
// The fields that adding and editing have in common. ekle() adds kres_id and aktif on top, so an
// edit sends neither.
boost::json::object sinifGovdesi(const KresSinifController::Girdi &g)
{
    return {{"ad", ApiKeys::str(g.ad)},
            {"yas_grubu", ApiKeys::str(g.yasGrubu)},
            {"kapasite", g.kapasite},
            {"ogretmen_id", g.ogretmenId},
            {"aciklama", ApiKeys::str(g.aciklama)}};
}
} // namespace

QCoro::Task<bool> KresSinifController::ekle(Girdi girdi)
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres == 0) co_return false;
    // The guard lives until the coroutine ends and so spans the whole request. guncelle() begins
    // the same kaydetme, so the two count as one kind of save.
    auto running = kaydetme.begin();
    if (!running) co_return false;
    boost::json::object body = sinifGovdesi(girdi);
    body["kres_id"] = kres;
    body["aktif"] = 1;
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::sinifEkle(std::move(body)), QStringLiteral("Sınıf eklendi"));
}

QCoro::Task<bool> KresSinifController::guncelle(qint64 id, Girdi girdi)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::sinifGuncelle(int(id), sinifGovdesi(girdi)), QStringLiteral("Sınıf güncellendi"));
}

QCoro::Task<bool> KresSinifController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = silme.begin();
    if (!running) co_return false;
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::sinifSil(int(id)), QStringLiteral("Sınıf silindi"));
}

void KresSinifController::setYasGrubu(const QString &code)
{
    // Set before load() is spawned, since load() reads the filter from here.
    yasGrubu = code;
    spawn(load());
}

std::optional<qint64> KresSinifController::kapasiteOku(const QString &text)
{
    // " 20 " gives 20, while "0", "-3" and "12,5" give none.
    const QString t = text.trimmed();
    if (t.isEmpty()) return 15;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok || n <= 0) return std::nullopt;
    return n;
}

std::optional<QRgb> KresSinifController::renkParse(const std::optional<QString> &renk)
{
    if (!renk || !renk->startsWith(QLatin1Char('#'))) return std::nullopt;
    bool ok = false;
    // "#FF8000" reads as 0xFF8000 and splits into 255, 128 and 0. With eight digits, as in
    // "#80FF8000", the masks below discard the top byte and the colour is the same. A lone "#"
    // leaves no digits and gives none.
    const qulonglong n = renk->mid(1).toULongLong(&ok, 16);
    if (!ok) return std::nullopt;
    return qRgb(int((n >> 16) & 0xFF), int((n >> 8) & 0xFF), int(n & 0xFF));
}
