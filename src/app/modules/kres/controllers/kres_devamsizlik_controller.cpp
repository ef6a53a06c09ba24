/*
 * Handles daily attendance, the monthly report and leave notices, which share one page and its
 * class list. The day's answer is decoded into rows and marks; the marks are then copied into
 * durumlar, where durumSec and hepsiSec edit them, while gun keeps what the backend sent.
 * yoklamaKaydet joins the loaded rows with the edited marks and refuses when the loaded class or
 * day is not the selected one. Class, day, report period and notice filter are tracked by scopes,
 * so a load can tell a refresh from a new selection.
 */
#include "app/modules/kres/controllers/kres_devamsizlik_controller.h"

#include "app/core/page/load_notice.h"
#include "app/records/json_parse.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_kayit_yaz.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "app/services/api_services/yoklama_api_service.h"

#include <QLocale>
#include <boost/json/array.hpp>

#include <algorithm>
#include <exception>

namespace {

// The report's average: a number, or a number sent as text ("87.3" or "87,3").
double oranOku(const boost::json::value *v)
{
    if (!v) return 0;
    if (v->is_number()) return JsonParse::asDouble(*v);
    if (const auto *s = v->if_string()) {
        QString t = JsonParse::toQString(*s).trimmed();
        // Turkish text writes the decimal sign as a comma, so it is turned into a dot before
        // parsing. Text that still does not parse counts as 0.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return JsonParse::parseDouble(t.toStdString()).value_or(0);
    }
    return 0;
}

} // namespace

// This list decides which codes are accepted, both from the backend and from the user, because
// gecerliKod searches it. The counting methods name their codes themselves, so a code added here
// would be accepted without being counted in them.
const QList<KresDevamsizlikController::DurumStili> &KresDevamsizlikController::durumStilleri()
{
    static const QList<DurumStili> list{{QStringLiteral("var"), QStringLiteral("Geldi")},
                                        {QStringLiteral("gec"), QStringLiteral("Geç")},
                                        {QStringLiteral("izinli"), QStringLiteral("İzinli")},
                                        {QStringLiteral("hasta"), QStringLiteral("Hasta")},
                                        {QStringLiteral("yok"), QStringLiteral("Gelmedi")}};
    return list;
}

bool KresDevamsizlikController::gecerliKod(const QString &kod)
{
    return std::any_of(durumStilleri().begin(), durumStilleri().end(), [&](const DurumStili &s) { return s.kod == kod; });
}

qint64 KresDevamsizlikController::kresId() { return KayitJson::kresId(); }

QString KresDevamsizlikController::tarihStr() const { return seciliTarih.peek().toString(QStringLiteral("yyyy-MM-dd")); }

QString KresDevamsizlikController::tarihGoster() const
{
    const QDate d = seciliTarih();
    const QString s = QLocale(QLocale::Turkish, QLocale::Turkey).toString(d, QStringLiteral("dd MMMM yyyy"));
    // The numeric form is the fallback for when the Turkish locale gives no text.
    return s.isEmpty() ? d.toString(QStringLiteral("dd/MM/yyyy")) : s;
}

QString KresDevamsizlikController::kisaTarih(const QDateTime &tarih)
{
    const QString s = QLocale(QLocale::Turkish, QLocale::Turkey).toString(tarih.date(), QStringLiteral("dd MMM yyyy"));
    return s.isEmpty() ? tarih.date().toString(QStringLiteral("dd/MM/yyyy")) : s;
}

QString KresDevamsizlikController::izinTarihAralik(const VeliIzinBildirim &b)
{
    // A leave whose start and end are equal shows one date instead of a range with the same day
    // twice.
    if (b.baslangic() == b.bitis()) return kisaTarih(b.baslangic());
    return kisaTarih(b.baslangic()) + QStringLiteral(" – ") + kisaTarih(b.bitis());
}

// Turns the answer into a day that remembers which class and date it was asked for; yoklamaKaydet
// compares these with the current selection before sending. An absent or null list is a day
// without children, whereas an answer of the wrong shape throws and becomes a failed load.
DevamGunu KresDevamsizlikController::gunOku(const boost::json::value &data, std::optional<qint64> sinifId, QString tarih)
{
    const auto *o = data.if_object();
    if (!o) throw ModelHatasi("data", "not an object");
    DevamGunu g{.sinifId = sinifId, .tarih = std::move(tarih)};
    const auto *list = o->if_contains("kayitlar");
    if (!list || list->is_null()) return g;
    if (!list->is_array()) throw ModelHatasi("kayitlar", "not a list");
    for (const auto &e : list->get_array()) {
        const auto *row = e.if_object();
        if (!row) continue;
        const DevamCocugu cocuk = DevamCocugu::fromJson(*row);
        const std::optional<qint64> id = cocuk.id();
        // Marks and notes are keyed by child id, so a row without a positive one could neither be
        // marked nor saved.
        if (!id || *id < 1) continue;
        g.satirlar.append(cocuk);
        // A missing or unknown mark stays unmarked: nobody said the child came.
        const QString durum = ModelOkuma::text(*row, "durum").trimmed();
        if (gecerliKod(durum)) g.durumlar.insert(*id, durum);
        const QString aciklama = ModelOkuma::text(*row, "aciklama");
        if (!aciklama.isEmpty()) g.aciklamalar.insert(*id, aciklama);
    }
    return g;
}

DevamRaporu KresDevamsizlikController::raporOku(const boost::json::value &data)
{
    const auto *o = data.if_object();
    if (!o) throw ModelHatasi("data", "not an object");
    DevamRaporu r;
    for (const boost::json::object &row : KayitJson::liste(data, {"cocuk_rapor"})) r.satirlar.append(DevamRaporCocugu::fromJson(row));
    if (const auto *genel = o->if_contains("genel"); genel && genel->is_object()) {
        const auto &g = genel->get_object();
        // Late children count as present, and sick ones as excused. With 10 present, 2 late, 3
        // absent, 1 excused and 1 sick, the totals are 12, 3 and 2. Without the summary object the
        // totals keep their defaults and the rows are still shown.
        r.toplamGeldi = DevamRaporCocugu::sayi(g.if_contains("var_")) + DevamRaporCocugu::sayi(g.if_contains("gec"));
        r.toplamGelmedi = DevamRaporCocugu::sayi(g.if_contains("yok"));
        r.toplamIzinli = DevamRaporCocugu::sayi(g.if_contains("izinli")) + DevamRaporCocugu::sayi(g.if_contains("hasta"));
        r.ortalamaOran = oranOku(g.if_contains("katilim_yuzdesi"));
    }
    return r;
}

QList<VeliIzinBildirim> KresDevamsizlikController::izinleriOku(const boost::json::value &data)
{
    if (!data.is_object()) throw ModelHatasi("data", "not an object");
    QList<VeliIzinBildirim> out;
    for (const auto &o : KayitJson::liste(data, {"izinler"})) out.append(VeliIzinBildirim::fromJson(o));
    // Unread notices come first, and within both groups the earlier start leads. The sort is
    // stable, so notices with equal starts keep the order in which the backend sent them.
    std::stable_sort(out.begin(), out.end(), [](const VeliIzinBildirim &a, const VeliIzinBildirim &b) {
        if (a.okunmadi() != b.okunmadi()) return a.okunmadi();
        return a.baslangic() < b.baslangic();
    });
    return out;
}

void KresDevamsizlikController::onInit()
{
    spawn(siniflariYukle());
    spawn(yoklamaYukle());
    spawn(izinleriYukle());
}

// Before a day has loaded this is an empty list, so callers such as hepsiSec need no check of
// their own.
QList<DevamCocugu> KresDevamsizlikController::cocuklar() const
{
    return gun.hasValue() ? gun.value().satirlar : QList<DevamCocugu>();
}

qint64 KresDevamsizlikController::sayiByDurum(const QString &kod) const
{
    // Counts the marks being edited, not those last loaded, so the figures follow unsaved changes.
    // Iterating a QMap yields its values, which here are the codes; children without a mark are in
    // none of the counts.
    const QMap<qint64, QString> d = durumlar();
    return std::count(d.begin(), d.end(), kod);
}

// Late is grouped with present, and further down sick with excused, the same way raporOku sums the
// monthly totals.
qint64 KresDevamsizlikController::gelenSayisi() const { return sayiByDurum(QStringLiteral("var")) + sayiByDurum(QStringLiteral("gec")); }
qint64 KresDevamsizlikController::gelmeyenSayisi() const { return sayiByDurum(QStringLiteral("yok")); }
qint64 KresDevamsizlikController::izinliSayisi() const
{
    return sayiByDurum(QStringLiteral("izinli")) + sayiByDurum(QStringLiteral("hasta"));
}

qint64 KresDevamsizlikController::izinOkunmamisSayisi() const
{
    if (!izinler.hasValue()) return 0;
    const auto &list = izinler.value();
    return std::count_if(list.begin(), list.end(), [](const VeliIzinBildirim &b) { return b.okunmadi(); });
}

void KresDevamsizlikController::sinifSec(std::optional<qint64> sinifId)
{
    // Nothing is cleared here: yoklamaYukle compares the new selection with the scope it last
    // entered and drops the old marks itself.
    seciliSinifId = sinifId;
    spawn(yoklamaYukle());
}

void KresDevamsizlikController::tarihSec(QDate tarih)
{
    seciliTarih = tarih;
    spawn(yoklamaYukle());
}

void KresDevamsizlikController::modDegistir(const QString &yeni)
{
    mod = yeni;
    // A switch loads the mode it opens. Any value other than the report or the notices is treated
    // as the daily sheet.
    if (yeni == kRapor) spawn(raporYukle());
    else if (yeni == kIzinler) spawn(izinleriYukle());
    else spawn(yoklamaYukle());
}

void KresDevamsizlikController::raporDonem(int ay, int yil)
{
    raporAy = ay;
    raporYil = yil;
    spawn(raporYukle());
}

void KresDevamsizlikController::durumSec(qint64 cocukId, const QString &kod)
{
    // An unknown code is ignored and leaves the changed flag alone, so only codes from
    // durumStilleri reach the marks that get saved.
    if (!gecerliKod(kod)) return;
    durumlar.update([&](QMap<qint64, QString> &m) { m.insert(cocukId, kod); });
    degisti = true;
}

void KresDevamsizlikController::hepsiSec(const QString &kod)
{
    if (!gecerliKod(kod)) return;
    const QList<DevamCocugu> rows = cocuklar();
    // Overwrites marks that were already set, and does so in one update for the whole list.
    // Children not in the loaded rows are not touched.
    durumlar.update([&](QMap<qint64, QString> &m) {
        for (const DevamCocugu &row : rows)
            if (const qint64 id = row.id().value_or(0); id > 0) m.insert(id, kod);
    });
    degisti = true;
}

void KresDevamsizlikController::izinTumuDegistir(bool deger)
{
    if (deger == izinTumu.peek()) return;
    izinTumu = deger;
    spawn(izinleriYukle());
}

QCoro::Task<> KresDevamsizlikController::reload()
{
    auto self = keepAlive();
    const QString m = mod.peek();
    // The class picker and the unread notices' badge show in every mode.
    spawn(siniflariYukle());
    // In notices mode they are awaited below, so starting them here as well would load them twice.
    if (m != kIzinler) spawn(izinleriYukle());
    if (m == kRapor) co_await raporYukle();
    else if (m == kIzinler) co_await izinleriYukle();
    else co_await yoklamaYukle();
}

QCoro::Task<> KresDevamsizlikController::yoklamaYukle()
{
    auto self = keepAlive();
    const qint64 kres = KayitJson::kurumIcin(gun);
    if (kres <= 0) co_return;
    // Class and day are fixed before the request. They serve as scope, request parameters and
    // labels of the decoded day, so these cannot drift apart while the answer is awaited.
    const std::optional<qint64> sinif = seciliSinifId.peek();
    const QString tarih = tarihStr();
    // Another class or day: the marks of the previous one go with its rows.
    if (m_gunKapsami.enter({sinif, tarih}, gun)) {
        durumlar = QMap<qint64, QString>();
        degisti = false;
    }
    // Read after the scope is entered, because a new selection may just have emptied the state.
    // The failure branch then knows whether rows of this very class and day were already on show.
    const bool shownBefore = gun.hasValue();
    LoadSource<DevamGunu> source{
        .fetch = [kres, sinif, tarih] {
            return KresYonetimApiService::yoklamaGetir(int(kres), tarih, sinif ? std::optional<int>(int(*sinif)) : std::nullopt);
        },
        .decode = [sinif, tarih](const boost::json::value &data) { return gunOku(data, sinif, tarih); },
        .failMessage = QStringLiteral("Yoklama yüklenemedi"),
    };
    const auto sonuc = co_await load(gun, std::move(source));
    if (sonuc) {
        // A successful load replaces the edited marks with the backend's, so unsaved edits end
        // here. After a failed refresh of the same day they stay, together with the changed flag.
        durumlar = gun.value().durumlar;
        degisti = false;
    } else {
        KayitYaz::yenilemeHatasi(*this, gun, shownBefore);
    }
}

QCoro::Task<> KresDevamsizlikController::raporYukle()
{
    auto self = keepAlive();
    const qint64 kres = KayitJson::kurumIcin(rapor);
    if (kres <= 0) co_return;
    const int ay = raporAy.peek(), yil = raporYil.peek();
    // A different month or year is a new scope; asking again for the same one is a refresh that
    // may keep the report on show.
    m_raporKapsami.enter({ay, yil}, rapor);
    const bool shownBefore = rapor.hasValue();
    LoadSource<DevamRaporu> source{
        .fetch = [kres, ay, yil] { return KresYonetimApiService::devamsizlikRaporu(int(kres), ay, yil); },
        .decode = &raporOku,
        .failMessage = QStringLiteral("Rapor yüklenemedi"),
    };
    const bool loaded = co_await load(rapor, std::move(source));
    if (!loaded) KayitYaz::yenilemeHatasi(*this, rapor, shownBefore);
}

QCoro::Task<> KresDevamsizlikController::izinleriYukle()
{
    auto self = keepAlive();
    const qint64 kres = KayitJson::kurumIcin(izinler);
    if (kres <= 0) co_return;
    const bool tumu = izinTumu.peek();
    // The filter is the scope: a list of waiting notices must not stand in for the full list, or
    // the reverse.
    m_izinKapsami.enter(tumu, izinler);
    LoadSource<QList<VeliIzinBildirim>> source{
        .fetch = [tumu] { return YoklamaApiService::izinBekleyenler(tumu); },
        .decode = &izinleriOku,
        .failMessage = QStringLiteral("İzinler yüklenemedi"),
    };
    const bool shownBefore = izinler.hasValue();
    // A failed refresh keeps the notices shown and says so.
    const bool loaded = co_await load(izinler, std::move(source));
    if (!loaded) KayitYaz::yenilemeHatasi(*this, izinler, shownBefore);
}

QCoro::Task<> KresDevamsizlikController::siniflariYukle()
{
    auto self = keepAlive();
    const qint64 kres = KayitJson::kurumIcin(siniflar);
    if (kres <= 0) co_return;
    LoadSource<QList<SinifModel>> source{
        .fetch = [kres] { return KresYonetimApiService::siniflarGetir(int(kres)); },
        .decode = [](const boost::json::value &data) {
            if (!data.is_object()) throw ModelHatasi("data", "not an object");
            return KayitJson::kayitlar<SinifModel>(data, {"siniflar"});
        },
        .failMessage = QStringLiteral("Sınıflar yüklenemedi"),
    };
    const bool loaded = co_await load(siniflar, std::move(source));
    if (!loaded) co_return;
    const QList<SinifModel> &list = siniflar.value();
    // A single class is chosen for the user (its day is loaded again for it).
    if (!seciliSinifId.peek() && list.size() == 1 && list.first().id() > 0)
        sinifSec(list.first().id());
}

// Saves the marks on screen for one class and one day. The checks run before the busy guard is
// taken and the request is built: a nursery, a finished load that matches the selection, a chosen
// class and at least one mark. Any failed check returns false without sending anything.
QCoro::Task<bool> KresDevamsizlikController::yoklamaKaydet()
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres <= 0) {
        AppToast::error(KayitJson::kKurumYok);
        co_return false;
    }
    // Only the day on screen, loaded for the class and day now chosen, has marks to send.
    const bool baskaGun = gun.hasValue() && (gun.value().sinifId != seciliSinifId.peek() || gun.value().tarih != tarihStr());
    // Covers the time between a new selection and its answer, when the rows still loaded could
    // belong to the previous class or day and would be saved under the wrong one.
    if (gun.peekPhase() == LoadPhase::loading || baskaGun) {
        AppToast::warning(QStringLiteral("Yoklama yükleniyor; bitince kaydedin"));
        co_return false;
    }
    if (!LoadNotice::ready(gun, *this)) co_return false;
    // A copy, so that a reload during the save cannot change the rows, date or class being sent.
    const DevamGunu g = gun.value();
    if (!g.sinifId) {
        AppToast::error(QStringLiteral("Önce sınıf seçin — yoklama sınıf bazında kaydedilir."));
        co_return false;
    }
    if (durumlar.peek().isEmpty()) {
        AppToast::warning(QStringLiteral("Kaydedilecek yoklama yok"));
        co_return false;
    }
    auto running = kaydetme.begin(QStringLiteral("Yoklama kaydediliyor"));
    if (!running) co_return false;
    // A snapshot of the marks with two uses: it builds the request, and after the answer it is
    // compared with the current marks. If a child was changed from present to late during the
    // save, the two differ and the changed flag stays set.
    const QMap<qint64, QString> marks = durumlar.peek();
    boost::json::array kayitlar;
    for (const DevamCocugu &row : g.satirlar) {
        const qint64 id = row.id().value_or(0);
        // An unmarked child is left out: the backend keeps whatever it had.
        if (!marks.contains(id)) continue;
        boost::json::object k{{"cocuk_id", id}, {"durum", marks.value(id).toStdString()}};
        // The loaded note travels with the mark; children without one get no such field at all.
        if (g.aciklamalar.contains(id)) k["aciklama"] = g.aciklamalar.value(id).toStdString();
        kayitlar.push_back(std::move(k));
    }
    // The earlier check saw marks, but these can belong to ids outside the loaded rows, so the
    // built list may still be empty.
    if (kayitlar.empty()) {
        AppToast::warning(QStringLiteral("Kaydedilecek yoklama yok"));
        co_return false;
    }
    try {
        const ApiResponse r = co_await KresYonetimApiService::yoklamaKaydet(int(kres), g.tarih, std::move(kayitlar), int(*g.sinifId));
        if (isClosed()) co_return false;
        if (!r.success) {
            AppToast::error(r.messageOr(QStringLiteral("Yoklama kaydedilemedi")));
            co_return false;
        }
        // Marks changed while the save ran stay unsaved.
        if (durumlar.peek() == marks) degisti = false;
        AppToast::success(QStringLiteral("Yoklama kaydedildi"));
        co_return true;
    } catch (const std::exception &e) {
        // An exception ends as a message and a false result like a refused save, and the marks
        // stay as edited. After closing, no message is shown.
        if (!isClosed()) AppToast::error(QStringLiteral("Kayıt hatası: ") + QString::fromUtf8(e.what()));
        co_return false;
    }
}

// Marks one notice as read and updates the loaded list in place instead of fetching it again. The
// guard is taken by id, so different notices can be marked at the same time while a second request
// for the same one is turned away.
QCoro::Task<bool> KresDevamsizlikController::izinOkunduYap(qint64 id)
{
    auto self = keepAlive();
    auto running = isaretlenenler.begin(id);
    if (!running) co_return false;
    try {
        const ApiResponse r = co_await YoklamaApiService::izinDurum(int(id));
        if (isClosed()) co_return false;
        if (!r.success) {
            AppToast::error(r.messageOr(QStringLiteral("İşaretlenemedi")));
            co_return false;
        }
        if (izinler.hasValue()) {
            QList<VeliIzinBildirim> list = izinler.value();
            for (auto &b : list)
                if (b.id() == id) b = b.durumKopya();
            // The list is not sorted or filtered again, so the notice keeps its position until the
            // next load, and the unread count drops at once.
            izinler.setValue(std::move(list));
        }
        AppToast::success(QStringLiteral("Okundu olarak işaretlendi"));
        co_return true;
    } catch (const std::exception &e) {
        if (!isClosed()) AppToast::error(QStringLiteral("İşaretlenemedi: ") + QString::fromUtf8(e.what()));
        co_return false;
    }
}
