/*
 * Loads and saves lessons in three views of one class choice: a day, a month and a weekly
 * template. Selecting a day, month or class resets the states that depended on the old choice and
 * then loads what the visible mode lacks. Writes go the other way: a busy guard is taken, the
 * request is sent, the cached lessons are dropped, and the states the write may have changed are
 * reset, patched or reloaded. Since modSec loads a state that has no value, a reset is enough to
 * make the hidden view fetch again.
 */
#include "app/modules/kres/controllers/kres_ders_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/ders_api_service.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "app/services/cache_service.h"

#include <boost/json.hpp>

#include <stdexcept>

namespace {

std::optional<int> sinifArg(std::optional<qint64> s) { return s ? std::optional<int>(int(*s)) : std::nullopt; }

// The underscore gives the whole nursery a cache key of its own, apart from that of any class
// number.
QString sinifKey(std::optional<qint64> s) { return s ? QString::number(*s) : QStringLiteral("_"); }

// The prefix covers the keys of both dayKey and ayKey, for all dates and classes, because one
// write can show up in the day list as well as in the month.
void cacheBust() { CacheService::removePrefix(QStringLiteral("ders:")); }

// A lesson's save, delete and day change all rewrite the shown day: one runs at a time.
const QString kMesgul = QStringLiteral("Önceki ders işlemi sürüyor; bitince tekrar deneyin");

} // namespace

// The order goes out as text here, like the other fields. gunuOzellestir replaces it with a number
// before sending.
boost::json::object KresDersController::DersGirdisi::toJson() const
{
    return {{"baslangic", baslangic.toStdString()}, {"bitis", bitis.toStdString()}, {"baslik", baslik.toStdString()},
            {"aciklama", aciklama.toStdString()}, {"sira", sira.toStdString()}};
}

KresDersController::DersGirdisi KresDersController::DersGirdisi::fromJson(const boost::json::object &o)
{
    const auto opt = [&](std::string_view k) -> std::optional<QString> {
        return ModelOkuma::present(o, k) ? std::optional<QString>(ModelOkuma::text(o, k)) : std::nullopt;
    };
    DersGirdisi d{.baslangic = hhmm(opt("baslangic")), .bitis = hhmm(opt("bitis")), .baslik = ModelOkuma::text(o, "baslik"),
                  .aciklama = ModelOkuma::text(o, "aciklama"), .sira = ModelOkuma::text(o, "sira")};
    // Matches the field's default, so a lesson read without an order compares equal to a newly
    // built one with the same texts.
    if (d.sira.isEmpty()) d.sira = QStringLiteral("0");
    return d;
}

KresDersController::KresDersController() = default;

qint64 KresDersController::kresId() { return KayitJson::kresId(); }

// Cuts a time to its first five characters: "09:30:00" gives "09:30". Shorter text such as "9:30"
// comes back unchanged, and an absent value becomes an empty string.
QString KresDersController::hhmm(const std::optional<QString> &value)
{
    const QString t = value.value_or(QString());
    return t.size() >= 5 ? t.left(5) : t;
}

bool KresDersController::aktifMi(const boost::json::value *v)
{
    if (!v) return false;
    if (v->is_bool()) return v->get_bool();
    // Boost.JSON keeps signed and unsigned integers as different kinds, so both are tested. Other
    // numbers, including a floating-point 1.0, fall through to false.
    if (v->is_int64()) return v->get_int64() == 1;
    if (v->is_uint64()) return v->get_uint64() == 1;
    if (v->is_string()) {
        const std::string_view s = v->get_string();
        return s == "1" || s == "true";
    }
    return false;
}

KresDersController::Ay KresDersController::ayOku(const boost::json::value &data, std::optional<qint64> sinif)
{
    // A month that cannot be read is a failed load, never an empty month to fill in.
    const auto *o = data.if_object();
    const auto *list = o ? o->if_contains("dersler") : nullptr;
    if (!list || !list->is_array()) throw std::runtime_error("dersler");
    Ay out;
    for (const auto &e : list->get_array()) {
        const auto *row = e.if_object();
        if (!row) continue;
        // With class 12 chosen, a row of class 12 stays and one of class 7 is skipped. With no
        // class chosen the comparison is with 0, so the row of class 7 is skipped too. A row
        // without the field is kept.
        if (row->contains("sinif_id")) {
            const qint64 satirSinifi = KayitJson::id(*row, "sinif_id");
            if (satirSinifi != sinif.value_or(0)) continue;
        }
        QString tarih = ModelOkuma::text(*row, "tarih");
        if (tarih.isEmpty()) continue;
        // Ten characters are the length of "yyyy-MM-dd". Cutting off a time that follows the date
        // puts all lessons of a day under one map key, in the form the rest of the class uses for
        // dates.
        if (tarih.size() >= 10) tarih = tarih.left(10);
        out[tarih].append(DersGirdisi::fromJson(*row));
    }
    return out;
}

// Separates an empty template from an unreadable one. An absent or null list is a template without
// lessons and still carries its active flag; an answer that is no object, or a list of another
// type, throws and so becomes a failed load.
KresDersController::Sablon KresDersController::sablonOku(const boost::json::value &data)
{
    const auto *o = data.if_object();
    if (!o) throw std::runtime_error("sablon");
    Sablon s;
    s.aktif = aktifMi(o->if_contains("aktif"));
    const auto *list = o->if_contains("sablon");
    if (list && !list->is_null() && !list->is_array()) throw std::runtime_error("sablon");
    if (!list || !list->is_array()) return s;
    for (const auto &e : list->get_array()) {
        const auto *row = e.if_object();
        if (!row) continue;
        const int gun = int(KayitJson::id(*row, "hafta_gunu"));
        // Weekdays outside 1 to 7 have no place in the map, so such a row is dropped and the rest
        // of the template is kept.
        if (gun < 1 || gun > 7) continue;
        s.gunler[gun].append(DersGirdisi::fromJson(*row));
    }
    return s;
}

QString KresDersController::dayKey() const
{
    // The first arg call fills %1, and the two-string call then fills %2 and %3 together. For
    // nursery 3 and class 12 the key begins with "ders:kres-list:k=3" and ends with "s=12";
    // without a class it ends with "s=_".
    return QStringLiteral("ders:kres-list:k=%1:t=%2:s=%3").arg(kresId()).arg(tarihStr(), sinifKey(seciliSinifId.peek()));
}

QString KresDersController::ayKey() const
{
    return QStringLiteral("ders:kres-ay:k=%1:ay=%2:s=%3").arg(kresId()).arg(ayStr(), sinifKey(seciliSinifId.peek()));
}

void KresDersController::onInit()
{
    spawn(siniflariYukle());
    spawn(yukle());
}

// Asks for fresh data of the visible mode by forcing its load. The returned task waits for the day
// or the month, while the classes and the template load alongside and may finish later.
QCoro::Task<> KresDersController::reload()
{
    auto self = keepAlive();
    spawn(siniflariYukle());
    if (aylikMod.peek()) {
        spawn(sablonYukle());
        co_await aylikYukle(true);
    } else {
        co_await yukle(true);
    }
}

QCoro::Task<> KresDersController::siniflariYukle()
{
    const qint64 kres = kresId();
    if (kres == 0) co_return;
    LoadSource<QList<SinifModel>> source{
                                .fetch = [kres] { return KresYonetimApiService::siniflarGetir(int(kres)); },
                                .decode = [](const boost::json::value &data) {
                                    QList<SinifModel> out;
                                    for (const auto &o : KayitJson::liste(data, {"siniflar"})) out.append(SinifModel::fromJson(o));
                                    return out;
                                },
                                .failMessage = QStringLiteral("Sınıflar yüklenemedi"),
                            };
    co_await load(siniflar, std::move(source));
}

QCoro::Task<> KresDersController::yukle(bool forceRefresh)
{
    // Day and class are copied before the load suspends, and the cache key is built in the same
    // stretch. The request and its key therefore name the same choice even if the user picks
    // another day while the answer is on its way.
    const QString gun = tarihStr();
    const std::optional<qint64> sinif = seciliSinifId.peek();
    LoadSource<QList<DersModel>> source{
                      .fetch = [gun, sinif] { return DersApiService::list(gun, {.sinifId = sinifArg(sinif)}); },
                      .decode = [](const boost::json::value &data) {
                          const auto &o = ModelOkuma::dataObject(data);
                          const auto *list = o.if_contains("dersler");
                          // A list of the wrong type must fail the load; otherwise a malformed
                          // answer could pass for a day without lessons. An absent or null list is
                          // let through.
                          if (list && !list->is_null() && !list->is_array()) throw std::runtime_error("dersler");
                          return ModelOkuma::lenientRecordList<DersModel>(o, "dersler");
                      },
                      .cacheKey = dayKey(),
                      .ttl = std::chrono::seconds(600),
                      .failMessage = QStringLiteral("Ders programı yüklenemedi"),
                  };
    co_await load(dersler, std::move(source),
                  forceRefresh);
}

QCoro::Task<> KresDersController::aylikYukle(bool forceRefresh)
{
    const QString ay = ayStr();
    const std::optional<qint64> sinif = seciliSinifId.peek();
    LoadSource<Ay> source{
                      .fetch = [ay, sinif] { return DersApiService::liste(ay, std::nullopt, sinifArg(sinif)); },
                      .decode = [sinif](const boost::json::value &data) { return ayOku(data, sinif); },
                      .cacheKey = ayKey(),
                      .ttl = std::chrono::seconds(600),
                      .failMessage = QStringLiteral("Aylık ders programı yüklenemedi"),
                  };
    co_await load(ayDersleri, std::move(source),
                  forceRefresh);
}

QCoro::Task<> KresDersController::sablonYukle()
{
    const std::optional<qint64> sinif = seciliSinifId.peek();
    LoadSource<Sablon> source{
                              .fetch = [sinif] { return DersApiService::sablonGet(sinifArg(sinif)); },
                              .decode = &KresDersController::sablonOku,
                              .failMessage = QStringLiteral("Haftalık şablon yüklenemedi"),
                          };
    co_await load(sablon, std::move(source));
}

// Loads what the shown mode lacks (a newer load of the same state wins over a running one).
void KresDersController::gorunenYukle()
{
    if (aylikMod.peek()) {
        if (!ayDersleri.hasValue()) spawn(aylikYukle());
        if (!sablon.hasValue()) spawn(sablonYukle());
    } else if (!dersler.hasValue()) {
        spawn(yukle());
    }
}

void KresDersController::tarihSec(QDate gun)
{
    // Choosing the same day again returns early, so the lessons already loaded are not thrown
    // away.
    if (!gun.isValid() || gun == seciliTarih.peek()) return;
    seciliTarih = gun;
    // The previous day's lessons are not this day's: nothing of them is shown or saved here.
    dersler.reset();
    spawn(yukle());
}

void KresDersController::aySec(QDate gun)
{
    if (!gun.isValid()) return;
    // Any day stands for its month: the 17th becomes the 1st, so two days of one month compare
    // equal and cause no reload. The template stays loaded because it does not depend on the
    // month.
    const QDate ilk(gun.year(), gun.month(), 1);
    if (ilk == seciliAy.peek()) return;
    seciliAy = ilk;
    ayDersleri.reset();
    spawn(aylikYukle());
}

void KresDersController::sinifSec(std::optional<qint64> sinif)
{
    if (sinif == seciliSinifId.peek()) return;
    seciliSinifId = sinif;
    // All three states belong to the class, so all are dropped, including those of the hidden
    // mode. gorunenYukle fetches what is visible now, and modSec fetches the rest when the user
    // switches.
    dersler.reset();
    ayDersleri.reset();
    sablon.reset();
    gorunenYukle();
}

void KresDersController::modSec(bool aylik)
{
    if (aylik == aylikMod.peek()) return;
    aylikMod = aylik;
    // Nothing is reset on a switch: data loaded earlier for the same choice is shown again, and a
    // state emptied by a save is fetched.
    gorunenYukle();
}

QCoro::Task<bool> KresDersController::kaydet(Ders d)
{
    auto self = keepAlive();
    // The guard lives until the coroutine ends, so it also covers the reload after the write. sil
    // and gunuOzellestir take the same one, which keeps two of these actions from overlapping.
    auto running = kaydetme.begin(kMesgul);
    if (!running) co_return false;
    // Only a day whose lessons are shown takes a lesson.
    if (!dersler.hasValue()) co_return false;
    // The date comes from the selected day, not from the lesson, which has no date of its own. The
    // argument set is complete before the request suspends.
    const DersApiService::KaydetArgs args{.id = d.id ? std::optional<int>(int(*d.id)) : std::nullopt,
                                                           .tarih = tarihStr(),
                                                           .baslik = d.baslik,
                                                           .aciklama = d.aciklama,
                                                           .baslangic = d.baslangic,
                                                           .bitis = d.bitis,
                                                           .sinifId = sinifArg(d.sinifId),
                                                           .sira = d.sira,
                                                           .tumKres = d.tumKres};
    const ApiResponse r = co_await DersApiService::kaydet(args);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    // Cleared before the reload, so that neither view can pick up lessons cached before the write.
    cacheBust();
    ayDersleri.reset();   // the month shows this day again only as saved
    co_await yukle(true);
    // The result speaks for the write: a failed reload still gives true, while a controller closed
    // in the meantime gives false.
    co_return !isClosed();
}

QCoro::Task<bool> KresDersController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = kaydetme.begin(kMesgul);
    if (!running) co_return false;
    const ApiResponse r = co_await DersApiService::sil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")));
        co_return false;
    }
    cacheBust();
    ayDersleri.reset();
    co_await yukle(true);
    co_return !isClosed();
}

// Replaces the day's list for one class in a single bulk save. If the template gives A, B and C,
// calling it for B with a new lesson D sends A, C, D; without a new lesson it sends A, C. The
// lessons that did not change have to be sent as well, because the list stands for the whole day.
QCoro::Task<bool> KresDersController::gunuOzellestir(DersModel ders, std::optional<DersGirdisi> yeni)
{
    auto self = keepAlive();
    auto running = kaydetme.begin(kMesgul);
    if (!running) co_return false;
    if (!dersler.hasValue()) co_return false;
    boost::json::array liste;
    for (const DersModel &d : dersler.value()) {
        if (!d.sablon() || d.sinifId() != ders.sinifId()) continue;
        // All four values must match for a lesson to be left out, so template lessons that share
        // an id are still told apart by title, start or order.
        if (d.id() == ders.id() && d.baslik() == ders.baslik() && d.baslangic() == ders.baslangic() && d.sira() == ders.sira()) continue;
        liste.push_back(boost::json::object{{"baslangic", hhmm(d.baslangic()).toStdString()},
                                            {"bitis", hhmm(d.bitis()).toStdString()},
                                            {"baslik", d.baslik().toStdString()},
                                            {"aciklama", d.aciklama().value_or(QString()).toStdString()},
                                            {"sira", d.sira()}});
    }
    if (yeni) {
        boost::json::object o = yeni->toJson();
        // The order becomes a number, as in the entries copied above. Text that is not a number
        // turns into 0.
        o["sira"] = yeni->sira.toLongLong();
        liste.push_back(std::move(o));
    }
    // Reached when the removed lesson was the only template lesson of its class and nothing
    // replaces it. No request is sent, and the user is pointed to the template instead.
    if (liste.empty()) {
        AppToast::info(QStringLiteral("Bu, günün tek şablon dersi. Kaldırmak için haftalık şablonu düzenleyin veya kapatın."),
                       {.title = QStringLiteral("Ders programı")});
        co_return false;
    }
    const QString gun = tarihStr();
    boost::json::array gunler{boost::json::object{{"tarih", gun.toStdString()}, {"dersler", std::move(liste)}}};
    // The month is the first seven characters of the day, "yyyy-MM". It is not taken from ayStr,
    // because the month view may stand on a different month than the day view.
    const ApiResponse r = co_await DersApiService::topluKaydet(gun.left(7), std::move(gunler), sinifArg(ders.sinifId()));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    cacheBust();
    ayDersleri.reset();
    co_await yukle(true);
    co_return !isClosed();
}

// Turns the typed days into JSON and hands them to the array overload, which does the checks and
// the save. This function is no coroutine itself; it returns the other one's task.
QCoro::Task<bool> KresDersController::aylikKaydet(QList<QPair<QString, QList<DersGirdisi>>> gunler)
{
    boost::json::array a;
    for (const auto &[tarih, liste] : gunler) {
        boost::json::array dersler;
        for (const DersGirdisi &g : liste) dersler.push_back(g.toJson());
        a.push_back(boost::json::object{{"tarih", tarih.toStdString()}, {"dersler", std::move(dersler)}});
    }
    return aylikKaydet(std::move(a));
}

// Same split as for the month: rows become JSON here, and the overload taking an array sends them.
// Weekday and order go out as numbers.
QCoro::Task<bool> KresDersController::sablonKaydet(bool aktif, QList<SablonDersi> satirlar)
{
    boost::json::array a;
    for (const SablonDersi &r : satirlar)
        a.push_back(boost::json::object{{"hafta_gunu", r.haftaGunu},
                                        {"baslangic", r.baslangic.toStdString()},
                                        {"bitis", r.bitis.toStdString()},
                                        {"baslik", r.baslik.toStdString()},
                                        {"aciklama", r.aciklama.toStdString()},
                                        {"sira", r.sira}});
    return sablonKaydet(aktif, std::move(a));
}

QCoro::Task<bool> KresDersController::aylikKaydet(boost::json::array gunler)
{
    auto self = keepAlive();
    if (gunler.empty()) {
        AppToast::info(QStringLiteral("Değişiklik yok"), {.title = QStringLiteral("Aylık ders programı")});
        co_return false;
    }
    auto running = ayKaydetme.begin();
    if (!running) co_return false;
    // Each day is sent as its complete list: only a month whose lessons were read may be saved.
    if (!ayDersleri.hasValue()) co_return false;
    const std::optional<qint64> sinif = seciliSinifId.peek();
    const QString ay = ayStr();
    const qsizetype adet = qsizetype(gunler.size());
    // A copy is kept because the original is moved into the request, and the sent days are needed
    // again to update the month on screen.
    const boost::json::array gonderilen = gunler;
    const ApiResponse r = co_await DersApiService::topluKaydet(ay, std::move(gunler), sinifArg(sinif));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    // The user may have moved to another month or class while the save ran. The sent days are
    // merged just when the same choice is still shown and loaded; otherwise they would land in a
    // different month's data.
    if (ayStr() == ay && seciliSinifId.peek() == sinif && ayDersleri.hasValue()) {
        Ay yeni = ayDersleri.value();
        for (const auto &g : gonderilen) {
            const auto *o = g.if_object();
            if (!o) continue;
            const QString tarih = ModelOkuma::text(*o, "tarih");
            if (tarih.isEmpty()) continue;
            QList<DersGirdisi> gun;
            for (const auto &e : KayitJson::liste(boost::json::value(*o), {"dersler"})) gun.append(DersGirdisi::fromJson(e));
            // A sent day is replaced as a whole and days not sent stay as they were. If the 4th
            // and 5th are loaded and the 5th is sent with an empty list, the 4th keeps its lessons
            // and the 5th has none.
            yeni[tarih] = gun;
        }
        ayDersleri.setValue(std::move(yeni));
    }
    // The cached month dates from before the save, and later unforced loads would bring it back
    // over the merged days.
    cacheBust();
    dersler.reset();   // the day list is read again before it is shown
    AppToast::success(QStringLiteral("Aylık ders programı kaydedildi (%1 gün)").arg(adet));
    co_return true;
}

QCoro::Task<bool> KresDersController::sablonKaydet(bool aktif, boost::json::array satirlar)
{
    auto self = keepAlive();
    auto running = sablonKaydetme.begin();
    if (!running) co_return false;
    // Read once before the request, so the template is saved for the class chosen at that moment
    // even if the choice changes during the wait.
    const std::optional<qint64> sinif = seciliSinifId.peek();
    const ApiResponse r = co_await DersApiService::sablonKaydet(aktif, std::move(satirlar), sinifArg(sinif));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    cacheBust();
    // Template lessons can appear in the day list, so that list is dropped; switching to the day
    // view loads it again.
    dersler.reset();
    co_await sablonYukle();
    // The month is read after the template and past the cache, because an active template can
    // change the lessons its days show. The success message waits for both reads.
    co_await aylikYukle(true);
    if (isClosed()) co_return false;
    AppToast::success(aktif ? QStringLiteral("Haftalık şablon kaydedildi — otomatik uygulanıyor")
                            : QStringLiteral("Haftalık şablon kaydedildi"));
    co_return true;
}
