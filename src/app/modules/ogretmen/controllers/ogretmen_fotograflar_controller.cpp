/*
 * Chains two loads: the children of the teacher's classes, then the media of the chosen child for
 * the chosen day and type. cocuklariYukle settles the choice in `seciliCocuk` and goes on to
 * medyaYukle, which takes child, day and type from the Rx fields at that moment. The setters write
 * their field and go through yeniSecim, which clears the media before the new read. A delete edits
 * the held list instead of asking the backend again.
 */
#include "app/modules/ogretmen/controllers/ogretmen_fotograflar_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/galeri_api_service.h"

namespace {

// The records of the list under `key`; no answer to read is not "none": the page would say the
// class has no children or media.
template<class T>
QList<T> kayitlar(const boost::json::value &data, std::string_view key)
{
    QList<T> out;
    const boost::json::object &o = ModelOkuma::dataObject(data);
    // A missing or non-array `key` gives an empty list, and entries that are not objects are
    // skipped.
    if (const auto *liste = o.if_contains(key); liste && liste->is_array()) {
        for (const auto &v : liste->get_array()) {
            if (const auto *e = v.if_object())
                out.append(T::fromJson(*e));
        }
    }
    return out;
}

} // namespace

void OgretmenFotograflarController::onInit()
{
    spawn(cocuklariYukle());
}

QCoro::Task<> OgretmenFotograflarController::reload()
{
    // Once a child is settled this goes on to the media, so one retry covers both lists.
    co_await cocuklariYukle();
}

QCoro::Task<> OgretmenFotograflarController::cocuklariYukle()
{
    auto self = keepAlive();
    // The teacher's classes first: the chips never list the whole nursery.
    const std::optional<QList<qint64>> hazir = co_await OgretmenSinifSecimController::cocukSiniflari(*this, cocuklar);
    // Without the class ids there is no children request to make, and the media step is skipped as
    // well.
    if (!hazir)
        co_return;
    const QList<qint64> siniflar = *hazir;
    LoadSource<QList<OgretmenGaleriCocuk>> source{
        .fetch = [siniflar] { return OgretmenSinifSecimController::siniflarinCocuklari(siniflar); },
        .decode = [](const boost::json::value &data) { return kayitlar<OgretmenGaleriCocuk>(data, "cocuklar"); },
        .failMessage = QStringLiteral("Çocuklar yüklenemedi"),
    };
    const bool loaded = co_await load(cocuklar, std::move(source));
    if (!loaded || isClosed())
        co_return;
    // An empty list ends here, since first() below needs at least one child.
    if (cocuklar.value().isEmpty())
        co_return;
    // A refresh keeps the chosen child while it is still in the class.
    const std::optional<OgretmenGaleriCocuk> onceki = seciliCocuk.peek();
    const std::optional<int> oncekiId = onceki ? onceki->id() : std::nullopt;
    // The first child is the fallback. With ids 4, 7 and 9 and child 7 chosen before, 7 stays; had
    // 7 left the list, 4 would be taken.
    OgretmenGaleriCocuk secim = cocuklar.value().first();
    for (const OgretmenGaleriCocuk &c : cocuklar.value())
        if (oncekiId && c.id() == oncekiId) secim = c;
    // Written only when the record differs, so a refresh that brings the same child does not set
    // the choice again.
    if (seciliCocuk.peek() != std::optional<OgretmenGaleriCocuk>(secim))
        seciliCocuk = secim;
    co_await medyaYukle();
}

QCoro::Task<> OgretmenFotograflarController::medyaYukle()
{
    auto self = keepAlive();
    const std::optional<OgretmenGaleriCocuk> cocuk = seciliCocuk.peek();
    if (!cocuk)
        co_return;
    // A child record may carry no id; there is nothing to ask for then, and the media stay as they
    // are.
    const std::optional<int> cocukId = cocuk->id();
    if (!cocukId)
        co_return;
    // Day and type are copied here, so the request does not depend on fields that may change while
    // it runs.
    const QString tarih = seciliTarih.peek().date().toString(QStringLiteral("yyyy-MM-dd"));
    const std::optional<QString> tip = seciliTip.peek();
    LoadSource<QList<OgretmenMedya>> source{
        .fetch = [id = *cocukId, tarih, tip] { return GaleriApiService::gunMedyalari(id, tarih, tip); },
        .decode = [](const boost::json::value &data) { return kayitlar<OgretmenMedya>(data, "medya"); },
        .failMessage = QStringLiteral("Medya yüklenemedi"),
    };
    co_await load(medyalar, std::move(source));
}

void OgretmenFotograflarController::yeniSecim()
{
    // Another child, day or type is another read: until it answers, the earlier list does not
    // stand for it (a failure shows as a failure).
    medyalar.reset();
    spawn(medyaYukle());
}

void OgretmenFotograflarController::tipSec(std::optional<QString> tip)
{
    seciliTip = std::move(tip);
    yeniSecim();
}

void OgretmenFotograflarController::tarihSec(const QDateTime &tarih)
{
    seciliTarih = tarih;
    yeniSecim();
}

void OgretmenFotograflarController::sonraki()
{
    tarihSec(seciliTarih.peek().addSecs(24 * 3600));
}

void OgretmenFotograflarController::onceki()
{
    tarihSec(seciliTarih.peek().addSecs(-24 * 3600));
}

void OgretmenFotograflarController::cocukSec(const OgretmenGaleriCocuk &cocuk)
{
    seciliCocuk = cocuk;
    yeniSecim();
}

bool OgretmenFotograflarController::bugunMu() const
{
    // Only the date counts; the time of day carried in `seciliTarih` plays no part.
    return seciliTarih().date() == QDate::currentDate();
}

QCoro::Task<bool> OgretmenFotograflarController::medyaSil(int id)
{
    auto self = keepAlive();
    auto running = silme.begin();
    if (!running)
        co_return false;
    const ApiResponse r = co_await GaleriApiService::medyaSil(id);
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Medya silinemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    // The toast below appears even if the page closed meanwhile, but the list is touched only
    // while the page is open and holds a value.
    if (!isClosed() && medyalar.hasValue()) {
        QList<OgretmenMedya> kalan = medyalar.value();
        // With ids 3, 5 and 8 held and 5 deleted, 3 and 8 are set back; an id that is not in the
        // list removes nothing.
        kalan.removeIf([id](const OgretmenMedya &m) { return m.id() == id; });
        medyalar.setValue(std::move(kalan));
    }
    AppToast::success(QStringLiteral("Medya silindi"), {.title = QStringLiteral("Silindi")});
    co_return true;
}
