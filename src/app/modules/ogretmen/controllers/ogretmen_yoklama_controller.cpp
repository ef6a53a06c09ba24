/*
 * Keeps the attendance marks of one class and day, from loading to saving. yukle() runs as a
 * chain: children, stored records, statistics, then leave notices, and a failure of either of the
 * first two ends it. The records rebuild the marks, notes and late minutes as a whole; after that
 * the notices only fill gaps. Edits and the copy of yesterday change these maps alone, and
 * kaydet() sends them and loads the day again. The class follows the shared chooser through a
 * subscription that ends in onClose().
 */
#include "app/modules/ogretmen/controllers/ogretmen_yoklama_controller.h"

#include "app/core/refresh/refresh_registry.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_page.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/api_services/yoklama_api_service.h"

#include <boost/json.hpp>

#include <algorithm>

namespace json = boost::json;

void OgretmenYoklamaController::onInit()
{
    auto &secim = OgretmenSinifSecimController::shared();
    if (const auto s = secim.secili.peek()) sinifId = s;
    std::weak_ptr<Controller> weak = weak_from_this();
    // The chooser is shared and could call after this page is gone, so weak is tested before
    // isClosed() touches the object. A report of the class already shown changes nothing, which
    // avoids a needless reset.
    m_sinifIzleyici = secim.secili.listen([this, weak](const std::optional<qint64> &s) {
        if (weak.expired() || isClosed() || !s) return;
        if (sinifId.peek() != s) sinifSec(*s);
    });
    spawn(yukle());
}

void OgretmenYoklamaController::onClose() { m_sinifIzleyici.cancel(); }

void OgretmenYoklamaController::sinifSec(qint64 id)
{
    sinifId = std::optional<qint64>(id);
    // The previous class's lists are not this class's: answers still under way are dropped.
    cocuklar.reset();
    kayitlar.reset();
    istatistik.reset();
    izinler.reset();
    spawn(yukle());
}

QString OgretmenYoklamaController::yuklemeHata() const
{
    // The children come first because the records are not asked for when they fail, and the error
    // shown is then theirs.
    if (cocuklar.phase() == LoadPhase::error)
        return cocuklar.error();
    if (kayitlar.phase() == LoadPhase::error)
        return kayitlar.error();
    return {};
}

QCoro::Task<> OgretmenYoklamaController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    const std::optional<qint64> sinif = sinifVar() ? sinifId.peek() : std::nullopt;
    if (!sinif) {
        // Without a class nothing is guessed: the page asks for one.
        cocuklar.reset();
        kayitlar.reset();
        co_return;
    }
    // Class and day are fixed here for the whole chain, so a change of either during a wait does
    // not mix two classes or days in the requests.
    const qint64 sinifNo = *sinif;
    const int sinifInt = int(sinifNo);
    const QDate gun = tarih.peek();

    LoadSource<QList<CocukModel>> cocukKaynagi{
        .fetch = [sinifInt] { return CocuklarApiService::list({.sinifId = sinifInt}); },
        .decode = [sinifNo](const json::value &data) {
            const json::value *list = ModelOkuma::dataObject(data).if_contains("cocuklar");
            // Missing or null means no children; any other kind that is not an array throws
            // instead of passing for an empty class.
            if (list && !list->is_null() && !list->is_array()) throw std::runtime_error("cocuklar is not a list");
            QList<CocukModel> out = list && list->is_array() ? ModelOkuma::listOf<CocukModel>(list->as_array()) : QList<CocukModel>();
            // Only this class's children, also when the backend sent more.
            out.removeIf([sinifNo](const CocukModel &c) { return c.sinifId() && *c.sinifId() != sinifNo; });
            return out;
        },
        .cacheKey = QStringLiteral("cocuklar:ogretmen:sinif=") + QString::number(sinifNo),
        .ttl = std::chrono::seconds(600),
        .failMessage = QStringLiteral("Çocuklar yüklenemedi"),
    };
    const bool cocuklarGeldi = co_await load(cocuklar, std::move(cocukKaynagi), forceRefresh);
    if (!cocuklarGeldi) {
        if (!isClosed())
            for (LoadStateBase *later : std::initializer_list<LoadStateBase *>{&kayitlar, &istatistik, &izinler})
                later->notReached(cocuklar.error());
        co_return;
    }

    LoadSource<QMap<qint64, YoklamaKaydi>> kayitKaynagi{
        .fetch = [gun, sinifInt] { return YoklamaApiService::listYanit({.tarih = gun, .sinifId = sinifInt}); },
        .decode = [](const json::value &data) {
            const json::object &o = ModelOkuma::dataObject(data);
            QMap<qint64, YoklamaKaydi> out;
            // Keyed by child, so a second record of the same child replaces the first.
            for (const YoklamaKaydi &rec : ModelOkuma::lenientRecordList<YoklamaKaydi>(o, "yoklamalar"))
                out.insert(rec.cocukId(), rec);
            return out;
        },
        .failMessage = QStringLiteral("Yoklama kayıtları yüklenemedi"),
    };
    // Not "nobody marked" when it fails: the page shows the failure and a save is refused.
    const bool kayitlarGeldi = co_await load(kayitlar, std::move(kayitKaynagi));
    if (!kayitlarGeldi) {
        if (!isClosed())
            for (LoadStateBase *later : std::initializer_list<LoadStateBase *>{&istatistik, &izinler})
                later->notReached(kayitlar.error());
        co_return;
    }
    // Built aside and assigned once per map. This replaces unsaved marks on every load that gets
    // this far, so steps that add marks must run after it. A record with no note or minutes leaves
    // no entry, and lookups then give empty text or no value.
    QMap<qint64, YoklamaDurum> d;
    QMap<qint64, QString> a;
    QMap<qint64, std::optional<int>> g;
    for (const YoklamaKaydi &rec : kayitlar.value()) {
        d.insert(rec.cocukId(), rec.durum());
        if (rec.aciklama() && !rec.aciklama()->isEmpty()) a.insert(rec.cocukId(), *rec.aciklama());
        if (rec.gecDakika()) g.insert(rec.cocukId(), int(*rec.gecDakika()));
    }
    secimler = d;
    aciklamalar = a;
    gecDakikalar = g;

    // The range ends at the chosen day, not today: for 31 March it starts at 1 March.
    LoadSource<YoklamaIstatistik> istatistikKaynagi{
        .fetch = [gun, sinifInt] { return YoklamaApiService::istatistikYaniti(gun.addDays(-30), gun, sinifInt); },
        .decode = [](const json::value &data) {
            return YoklamaIstatistik::fromJson(ModelOkuma::dataObject(data));
        },
        .failMessage = QStringLiteral("İstatistik yüklenemedi"),
    };
    co_await load(istatistik, std::move(istatistikKaynagi));
    if (isClosed())
        co_return;
    co_await izinleriYukle(sinifNo, gun);
}

// Both ends count: a notice from 3 to 5 May holds on the 3rd, 4th and 5th, not on the 6th. An
// invalid date leaves that end open, and an unknown class on either side does not exclude the
// notice.
bool OgretmenYoklamaController::izinGecerli(const VeliIzinBildirim &izin, const QDate &gun, std::optional<qint64> sinif)
{
    if (izin.durum() == QLatin1String("iptal")) return false;
    if (izin.sinifId() && sinif && *izin.sinifId() != *sinif) return false;
    const QDate bas = izin.baslangic().date();
    const QDate bit = izin.bitis().date();
    if (bas.isValid() && gun < bas) return false;
    if (bit.isValid() && gun > bit) return false;
    return true;
}

// Runs last in yukle(), because it needs to see the records and the marks made from them before it
// adds izinli to a child.
QCoro::Task<> OgretmenYoklamaController::izinleriYukle(qint64 sinif, QDate gun)
{
    auto self = keepAlive();
    LoadSource<QList<VeliIzinBildirim>> kaynak{
        .fetch = [] { return YoklamaApiService::izinBekleyenler(true); },
        .decode = [sinif, gun](const json::value &veri) {
            const json::object *data = &ModelOkuma::dataObject(veri);
            const json::value *raw = data ? data->if_contains("izinler") : nullptr;
            if (raw && !raw->is_null() && !raw->is_array()) throw std::runtime_error("izinler is not a list");
            QList<VeliIzinBildirim> list;
            if (raw && raw->is_array()) {
                for (const json::value &e : raw->as_array()) {
                    if (!e.is_object()) continue;
                    VeliIzinBildirim b = VeliIzinBildirim::fromJson(e.as_object());
                    if (izinGecerli(b, gun, sinif)) list.append(b);
                }
            }
            // Within unread and read, names go by character code rather than Turkish order, so "Ç"
            // comes after "Z"; equal names keep the order received.
            std::stable_sort(list.begin(), list.end(), [](const VeliIzinBildirim &x, const VeliIzinBildirim &y) {
                if (x.okunmadi() != y.okunmadi()) return x.okunmadi();
                return QString::compare(x.cocukFullName(), y.cocukFullName(), Qt::CaseSensitive) < 0;
            });
            return list;
        },
        .failMessage = QStringLiteral("İzin bildirimleri yüklenemedi"),
    };
    const bool loaded = co_await load(izinler, std::move(kaynak));
    if (!loaded)
        co_return;
    // A notice marks a child that has no record and no mark of the teacher yet.
    QMap<qint64, YoklamaDurum> d = secimler.peek();
    bool changed = false;
    const QMap<qint64, YoklamaKaydi> k = kayitlar.hasValue() ? kayitlar.value() : QMap<qint64, YoklamaKaydi>();
    for (const VeliIzinBildirim &b : izinler.value()) {
        // Since d grows in this loop, a second notice for the same child is skipped as well.
        if (k.contains(b.cocukId()) || d.contains(b.cocukId())) continue;
        d.insert(b.cocukId(), YoklamaDurum::izinli);
        changed = true;
    }
    if (changed) secimler = d;
}

void OgretmenYoklamaController::durumSec(qint64 cocukId, YoklamaDurum durum)
{
    secimler.update([&](auto &m) { m.insert(cocukId, durum); });
    // Minutes live only with gec: 10 minutes typed, then var_, then gec again starts without
    // minutes. The note stays, and kayitOgesi() decides whether it is sent.
    if (durum != YoklamaDurum::gec && gecDakikalar.peek().contains(cocukId))
        gecDakikalar.update([&](auto &m) { m.remove(cocukId); });
}

void OgretmenYoklamaController::aciklamaGuncelle(qint64 cocukId, const QString &text)
{
    // value() gives empty text for an unknown child too, so contains() tells no entry from an
    // entry cleared to empty. An unchanged text writes nothing.
    if (aciklamalar.peek().value(cocukId) == text && aciklamalar.peek().contains(cocukId)) return;
    aciklamalar.update([&](auto &m) { m.insert(cocukId, text); });
}

void OgretmenYoklamaController::gecDakikaGuncelle(qint64 cocukId, std::optional<int> dakika)
{
    if (gecDakikalar.peek().contains(cocukId) && gecDakikalar.peek().value(cocukId) == dakika) return;
    gecDakikalar.update([&](auto &m) { m.insert(cocukId, dakika); });
}

void OgretmenYoklamaController::tumuGeldi()
{
    QMap<qint64, YoklamaDurum> d = secimler.peek();
    QMap<qint64, std::optional<int>> g = gecDakikalar.peek();
    for (const CocukModel &c : cocukListesi()) {
        d.insert(c.id(), YoklamaDurum::var_);
        g.remove(c.id());
    }
    secimler = d;
    gecDakikalar = g;
}

bool OgretmenYoklamaController::notAlaniVar(YoklamaDurum durum)
{
    return durum == YoklamaDurum::yok || durum == YoklamaDurum::izinli || durum == YoklamaDurum::hasta;
}

std::optional<int> OgretmenYoklamaController::dakikaOku(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // " 15 " gives 15, while "0", "-3", "1.5" and empty text give none.
    if (!ok || n < 1) return std::nullopt;
    return n;
}

std::optional<json::object> OgretmenYoklamaController::kayitOgesi(qint64 cocukId, YoklamaDurum durum,
                                                                  const QString &aciklama, std::optional<int> gecDakika)
{
    json::object o;
    o["cocuk_id"] = cocukId;
    o["durum"] = kod(durum).toStdString();
    // A note is sent only with a status whose row shows it: one typed for "Gelmedi" and left
    // behind when the child became "Geldi" is not sent hidden.
    if (notAlaniVar(durum) && !aciklama.isEmpty()) o["aciklama"] = aciklama.toStdString();
    // gecDakikaGuncelle() takes any number, so the lower bound is checked again here. With gec, 10
    // minutes and a note, the entry holds cocuk_id, durum and gec_dakika 10, but no aciklama.
    if (durum == YoklamaDurum::gec && gecDakika && *gecDakika > 0) o["gec_dakika"] = *gecDakika;
    return o;
}

QCoro::Task<bool> OgretmenYoklamaController::kaydet()
{
    auto self = keepAlive();
    // Tested before the messages are cleared, so a second press during a save does not wipe what
    // is shown.
    if (kaydetme.peekBusy()) co_return false;
    kayitHata = QString();
    kismiUyari = QString();
    if (!sinifVar()) {
        kayitHata = QStringLiteral("Sınıf seçili değil. Önce bir sınıf seçin, sonra kaydedin.");
        co_return false;
    }
    if (!yuklemeHata().isEmpty()) {
        kayitHata = QStringLiteral("Günün yoklaması okunamadı. Önce listeyi yenileyin, sonra kaydedin.");
        co_return false;
    }
    // Taken after the refusals and held to the end of the coroutine, so the reload below still
    // counts as saving. No wait lies between the busy test and this line.
    auto running = kaydetme.begin();
    json::array kayitlarJson;
    // These references are used only up to the wait below; edits made during it are not in this
    // save.
    const auto &acik = aciklamalar.peek();
    const auto &gec = gecDakikalar.peek();
    for (auto it = secimler.peek().begin(); it != secimler.peek().end(); ++it) {
        if (auto o = kayitOgesi(it.key(), it.value(), acik.value(it.key()), gec.value(it.key())))
            kayitlarJson.push_back(std::move(*o));
    }
    const ApiResponse r = co_await YoklamaApiService::topluKaydet(std::move(kayitlarJson), int(*sinifId.peek()), tarih.peek());
    if (isClosed()) co_return false;
    if (!r.success) {
        kayitHata = r.message.isEmpty()
                        ? QStringLiteral("Kaydedilemedi (sunucu kodu ") + QString::number(r.statusCode) + QLatin1Char(')')
                        : r.message;
        co_return false;
    }
    const json::object data = r.dataMap();
    // Boost.JSON keeps a number as one of three kinds and each as_ call fits only its own, so all
    // are tried: 3 and 3.0 both give 3. A missing or non-numeric field counts as 0, which raises
    // no warning.
    const auto num = [&data](const char *k) -> qint64 {
        const json::value *v = data.if_contains(k);
        if (!v) return 0;
        if (v->is_int64()) return v->as_int64();
        if (v->is_uint64()) return qint64(v->as_uint64());
        if (v->is_double()) return qint64(v->as_double());
        return 0;
    };
    const qint64 kayit = num("kayit_sayisi"), red = num("reddedilen_sayisi");
    // A partly refused save still returns true. With 18 saved and 2 refused the text opens with
    // "18 çocuk kaydedildi, 2 çocuk kaydedilemedi".
    if (red > 0)
        kismiUyari = QString::number(kayit) + QStringLiteral(" çocuk kaydedildi, ") + QString::number(red)
                   + QStringLiteral(" çocuk kaydedilemedi — bu çocuklar bu sınıfa ait değil ya da pasif. Sınıf seçimini kontrol edin.");
    // Rebuilds the marks from what the backend stored. The result below reports the save alone, so
    // a failed reload still ends in true.
    co_await yukle();
    if (!isClosed()) co_await RefreshRegistry::zorlaTazele(RefreshKey(OgretmenPage::home));
    co_return true;
}

void OgretmenYoklamaController::tarihiDegistir(const QDate &date)
{
    tarih = date;
    // The marks stay until the new day's records replace them; the previous day's lists go.
    kayitlar.reset();
    istatistik.reset();
    izinler.reset();
    spawn(yukle());
}

// Only fills the page's maps; nothing reaches the backend until kaydet().
QCoro::Task<> OgretmenYoklamaController::dunYoklamasiniKopyala()
{
    auto self = keepAlive();
    if (!sinifVar()) {
        AppToast::warning(QStringLiteral("Önce bir sınıf seçin"));
        co_return;
    }
    // The day's records still loading would replace the copied marks when they land.
    if (yukleniyor())
        co_return;
    auto running = kopyalama.begin();
    if (!running)
        co_return;
    const QDate dun = tarih.peek().addDays(-1);
    const qint64 sinif = *sinifId.peek();
    const YoklamaApiService::ListArgs args{.tarih = dun, .sinifId = int(sinif)};
    const QList<YoklamaKaydi> list = co_await YoklamaApiService::list(args);
    if (isClosed()) co_return;
    // The class or day changed meanwhile: yesterday of another page is not copied here.
    if (sinifId.peek() != std::optional<qint64>(sinif) || tarih.peek().addDays(-1) != dun) co_return;
    // A reload started meanwhile would replace the copy when it lands: its answer is the day's.
    if (yukleniyor()) co_return;
    if (list.isEmpty()) {
        AppToast::warning(QStringLiteral("Dün için kayıtlı yoklama bulunamadı"));
        co_return;
    }
    // Records of children not in the loaded list are left out and not counted: 20 records with 2
    // of them outside give 18.
    QSet<qint64> ids;
    for (const CocukModel &c : cocukListesi()) ids.insert(c.id());
    QMap<qint64, YoklamaDurum> d = secimler.peek();
    QMap<qint64, std::optional<int>> g = gecDakikalar.peek();
    int n = 0;
    for (const YoklamaKaydi &k : list) {
        if (!ids.contains(k.cocukId())) continue;
        // Overwrites today's mark; children without a record yesterday keep theirs. Notes are not
        // copied, and minutes come along only with gec.
        d.insert(k.cocukId(), k.durum());
        if (k.durum() == YoklamaDurum::gec && k.gecDakika()) g.insert(k.cocukId(), int(*k.gecDakika()));
        ++n;
    }
    secimler = d;
    gecDakikalar = g;
    AppToast::success(QString::number(n) + QStringLiteral(" çocuğun durumu dünden kopyalandı. Kontrol edip kaydedin."));
}

QCoro::Task<> OgretmenYoklamaController::izinOkunduYap(qint64 id)
{
    auto self = keepAlive();
    if (isaretlenenler.peek().contains(id)) co_return;
    isaretlenenler.update([id](auto &s) { s.insert(id); });
    // An exception is caught so that the id is still released at the end; otherwise the notice
    // would stay locked against another try.
    try {
        const ApiResponse r = co_await YoklamaApiService::izinDurum(int(id));
        if (isClosed()) co_return;
        if (r.success) {
            // The list may have been dropped during the wait. The changed copy is set as a whole;
            // the notice keeps its place, and the unread-first order is made anew at the next
            // load.
            if (izinler.hasValue()) {
                QList<VeliIzinBildirim> list = izinler.value();
                for (auto &b : list)
                    if (b.id() == id) b = b.durumKopya();
                izinler.setValue(list);
            }
            AppToast::success(QStringLiteral("Okundu olarak işaretlendi"));
        } else {
            AppToast::error(r.messageOr(QStringLiteral("İşaretlenemedi")));
        }
    } catch (const std::exception &e) {
        if (!isClosed()) AppToast::error(QStringLiteral("İşaretlenemedi: ") + QString::fromUtf8(e.what()));
    }
    if (!isClosed()) isaretlenenler.update([id](auto &s) { s.remove(id); });
}
