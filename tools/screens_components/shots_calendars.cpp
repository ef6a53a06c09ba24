// The academic calendar body with a month of entries, and its day sheet.
#include "gallery.h"

#include "app/modules/ortak/widgets/akademik_takvim_govde.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/rx.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <boost/json.hpp>

namespace json = boost::json;
using ortak::AkademikOlay;

namespace {

// The calendar controller's observable state, as the parent's page holds it.
class TakvimOwner : public QObject {
public:
    using QObject::QObject;
    RxList<AkademikOlay> olaylar;
    Rx<bool> yukleniyor{false};
    Rx<QString> hata{QString()};
    // Starts on the first of the current month, so the picture changes from month to month.
    Rx<QDate> ay{QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)};
    Rx<QString> filtre{QStringLiteral("tum")};
    QList<AkademikOlay> filtreliListe() const
    {
        // "tum" lets everything through; another value keeps the entries whose tip equals it, so
        // "sinav" leaves one of the six seeded below.
        if (filtre.peek() == QLatin1String("tum")) return olaylar.peek();
        QList<AkademikOlay> out;
        for (const AkademikOlay &o : olaylar.peek())
            if (o.tip() == filtre.peek()) out << o;
        return out;
    }
    // Stepping from the first of a month lands on the first of the next or previous one, so short
    // months never clip the day.
    void oncekiAy() { ay = ay.peek().addMonths(-1); }
    void sonrakiAy() { ay = ay.peek().addMonths(1); }
    // Does nothing, as the entries are seeded once and there is no source to reload them from.
    void yenile(bool) {}
};

// Builds the entry through its JSON form, so the shots go through the same decoding as records
// read with fromJson. Optional fields are left out of the object, not written as null.
AkademikOlay olay(int id, const char *tip, const QDate &start, int days, const QString &baslik,
                  std::optional<QString> saat = std::nullopt, std::optional<QString> sinif = std::nullopt,
                  std::optional<QString> aciklama = std::nullopt)
{
    json::object o{{"id", id}, {"baslik", baslik.toStdString()}, {"tip", tip},
                   {"baslangic", start.toString(Qt::ISODate).toStdString()}, {"tum_gun", saat ? 0 : 1}};
    // The end day is inclusive: a trip of 3 days from the 7th gets `bitis` on the 9th. A one-day
    // entry has no `bitis`.
    if (days > 1) o["bitis"] = start.addDays(days - 1).toString(Qt::ISODate).toStdString();
    if (saat) o["baslangic_saati"] = saat->toStdString();
    // A timed entry ends at 12:00:00 whatever its start, so pass a `saat` before noon.
    if (saat) o["bitis_saati"] = "12:00:00";
    if (sinif) o["sinif_ad"] = sinif->toStdString();
    if (aciklama) o["aciklama"] = aciklama->toStdString();
    return AkademikOlay::fromJson(o);
}

QWidget *calendarPage()
{
    auto *root = new QWidget;
    // Gallery::page looks at this policy: an expanding root gets the stretch and fills the shot.
    root->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Owned by root, because the body is given a reference to it and is used after this function
    // returns.
    auto *owner = new TakvimOwner(root);
    const QDate m = owner->ay.peek();
    // Offsets count from the first, so 12 means the 13th, and the largest, 22, means the 23rd,
    // which exists in every month. Two entries share the 13th, which gives the day sheet more than
    // one to list.
    owner->olaylar.assign({
        olay(1, "donem", m.addDays(1), 1, QStringLiteral("İkinci dönem başlangıcı")),
        olay(2, "gezi", m.addDays(6), 3, QStringLiteral("Çiftlik gezisi"), std::nullopt, QStringLiteral("Papatyalar"),
             QStringLiteral("Sabah 08:30'da okul önünden hareket edilecek.")),
        olay(3, "toplanti", m.addDays(12), 1, QStringLiteral("Veli toplantısı"), QStringLiteral("10:00:00")),
        olay(4, "tatil", m.addDays(12), 1, QStringLiteral("Ulusal bayram")),
        olay(5, "etkinlik", m.addDays(18), 1, QStringLiteral("Bahar şenliği"), std::nullopt, std::nullopt,
             QStringLiteral("Tüm aileler davetlidir.")),
        olay(6, "sinav", m.addDays(22), 1, QStringLiteral("Gelişim değerlendirmesi")),
    });
    auto *body = new AkademikTakvimGovde(*owner, [](const AkademikOlay &) {},
                                         [](const AkademikOlay &o) { return o.tip() == QLatin1String("etkinlik"); });
    auto *l = new QHBoxLayout(root);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(body);
    return Gallery::page({root}, 0);
}

} // namespace

QList<Shot> Gallery::calendarShots()
{
    QList<Shot> shots;
    shots << Shot{QStringLiteral("calendar"), QSize(520, 980), [](bool) { return calendarPage(); }};
    shots << Shot{QStringLiteral("calendar_day_sheet"), QSize(520, 900), [](bool) { return calendarPage(); }, 400,
                  [](QWidget *root) {
                      // The host goes in before the click, so the day sheet has a place to open in
                      // this window.
                      OverlayHost::install(root);
                      auto *grid = root->findChild<TakvimGrid *>();
                      if (!grid) return;
                      const QDate m = grid->month();
                      // hucreRect takes the day number, here 13, the day with two entries.
                      const QPointF at = grid->hucreRect(m.addDays(12).day()).center();
                      QMouseEvent release(QEvent::MouseButtonRelease, at, grid->mapToGlobal(at), Qt::LeftButton,
                                          Qt::NoButton, Qt::NoModifier);
                      // The grid gets only the release, without a press before it. sendEvent
                      // delivers it before returning, so the event can live on the stack.
                      QCoreApplication::sendEvent(grid, &release);
                  }};
    return shots;
}
