/*
 * Supplies a width-driven grid of square tiles and modal pickers for a date and a time, plus a
 * thin wrapper for opening a route. The grid works out columns and tile side from the width, once
 * to report its height to the parent layout and again to place the tiles. Both pickers wrap their
 * field in the same body with cancel and confirm buttons, then wait for the modal. A modal closed
 * without a value gives an invalid variant, which the pickers turn into an empty optional.
 */
#include "app/modules/ogretmen/widgets/ogretmen_gunluk_parcalar.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/format/app_input.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/hover_button.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace GunlukParca {

// The route and arguments are taken by value because the coroutine may outlive the caller's
// temporaries.
QCoro::Task<QVariant> sayfaAc(QWidget *context, QString route, QVariant arguments)
{
    co_return co_await OgretmenContentNav::push(context, route, arguments);
}

// ---- Square grid -------------------------------------------------------------------------------

KareIzgara::KareIzgara(int maxKenar, int bosluk, QWidget *parent)
    : QWidget(parent), m_maxKenar(maxKenar), m_bosluk(bosluk)
{
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes a parent layout ask heightForWidth(), without which the height would not follow the
    // column count.
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

void KareIzgara::ekle(QWidget *tile)
{
    tile->setParent(this);
    m_tiles.append(tile);
    // A child added to a parent that is already visible stays hidden until shown.
    tile->show();
    updateGeometry();
}

// Works out as `w / (maxKenar + bosluk)` rounded down, plus one. With tiles of 120, a gap of 12
// and a width of 400: 532 / 132 gives 4 columns. The lower bound of 1 keeps the divisions by this
// count valid.
int KareIzgara::sutunSayisi(int w) const
{
    // The fewest columns that keep every tile at most maxKenar wide.
    return std::max(1, (w + m_bosluk + m_maxKenar) / (m_maxKenar + m_bosluk));
}

int KareIzgara::heightForWidth(int w) const
{
    const int n = sutunSayisi(w);
    const int kenar = (w - (n - 1) * m_bosluk) / n;
    // Rounds up so a part-filled last row counts: 5 tiles in 4 columns give (5 + 3) / 4 = 2 rows.
    // At width 400 with a gap of 12 the side is (400 - 36) / 4 = 91, so the height is 2 * 91 + 12
    // = 194. No tiles give 0, not a negative gap.
    const int satir = int((m_tiles.size() + n - 1) / n);
    return satir == 0 ? 0 : satir * kenar + (satir - 1) * m_bosluk;
}

QSize KareIzgara::sizeHint() const
{
    // Before the first layout the width says little, so the hint assumes at least 360 pixels.
    const int w = std::max(width(), 360);
    return QSize(w, heightForWidth(w));
}

void KareIzgara::resizeEvent(QResizeEvent *)
{
    yerlestir(width());
}

void KareIzgara::yerlestir(int w)
{
    m_sutun = sutunSayisi(w);
    // Must stay the same formula as in heightForWidth(), or the tiles would not fit the height
    // reported there. Pixels lost to the integer division stay free at the right edge.
    const int kenar = (w - (m_sutun - 1) * m_bosluk) / m_sutun;
    for (int i = 0; i < m_tiles.size(); ++i) {
        // Fills row by row: with 4 columns, tile 5 lands in row 1, column 1.
        const int r = i / m_sutun, c = i % m_sutun;
        m_tiles[i]->setGeometry(c * (kenar + m_bosluk), r * (kenar + m_bosluk), kenar, kenar);
    }
}

// ---- Pickers -----------------------------------------------------------------------------------

namespace {

// `deger` gives the chosen value, or an invalid one while the field says why it cannot be
// taken (the modal stays). Enter in `girdi` is "Tamam".
QWidget *secimGovdesi(QWidget *modal, QWidget *alan, std::function<QVariant()> deger)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->addWidget(alan);
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::text, w);
    auto *tamam = new AppActionButton(QStringLiteral("Tamam"), AppActionButton::Variant::filled, w);
    // Closes without a value, which the pickers read as cancelled.
    QObject::connect(iptal, &QAbstractButton::clicked, w, [modal] { AdaptiveModal::close(modal); });
    const auto uygula = [modal, deger] {
        const QVariant v = deger();
        if (v.isValid()) AdaptiveModal::close(modal, v);
    };
    QObject::connect(tamam, &QAbstractButton::clicked, w, uygula);
    AdaptiveModal::setPrimary(tamam);
    satir->addWidget(iptal);
    satir->addWidget(tamam);
    l->addLayout(satir);
    return w;
}

} // namespace

QCoro::Task<std::optional<QDate>> tarihSor(QWidget *context, QDate baslangic, QDate enErken, QDate enGec, QString baslik)
{
    // Captures by value, so the builder has its own copies of the dates.
    const auto icerik = [=](QWidget *modal) {
        auto *takvim = new QCalendarWidget;
        takvim->setObjectName(QStringLiteral("tarihSecici"));
        takvim->setAccessibleName(QStringLiteral("Tarih"));
        takvim->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        takvim->setFirstDayOfWeek(Qt::Monday);
        takvim->setDateRange(enErken, enGec);
        // A start date outside the range moves to the nearest end. `std::clamp` needs `enErken`
        // not to be after `enGec`.
        takvim->setSelectedDate(std::clamp(baslangic, enErken, enGec));
        return secimGovdesi(modal, takvim, [takvim] { return QVariant(takvim->selectedDate()); });
    };
    const QVariant v = co_await showAdaptiveModal(context, baslik, icerik, 420);
    if (!v.isValid() || !v.canConvert<QDate>())
        co_return std::nullopt;
    co_return v.toDate();
}

QCoro::Task<std::optional<QTime>> saatSor(QWidget *context, QTime baslangic, QString baslik)
{
    const auto icerik = [=](QWidget *modal) {
        // Typed whole ("14:30"), the way it reads, rather than section by section.
        auto *metin = new TextEditingController(baslangic.toString(QStringLiteral("HH:mm")));
        auto *saat = new AppFormTextField(metin, QStringLiteral("Saat"), QStringLiteral("SS:dd"));
        // The field becomes the owner of the text controller, so both are freed together.
        metin->setParent(saat);
        saat->setObjectName(QStringLiteral("saatSecici"));
        // Shares its parser with the confirm step below, so a text that passes here also has a
        // value to read there.
        saat->setValidator([](const QString &t) -> std::optional<QString> {
            const InputRead<QTime> r = AppInput::time(t);
            return r.ok() ? std::nullopt : std::optional<QString>(r.error);
        });
        QWidget *govde = secimGovdesi(modal, saat, [saat] {
            // The parsed value is dereferenced only after validation succeeds; otherwise the
            // invalid variant keeps the modal open.
            return saat->validate() ? QVariant(*AppInput::time(saat->lineEdit()->text()).value) : QVariant();
        });
        // Typing replaces the time shown.
        saat->lineEdit()->selectAll();
        saat->lineEdit()->setFocus();
        return govde;
    };
    const QVariant v = co_await showAdaptiveModal(context, baslik, icerik, 320);
    if (!v.isValid() || !v.canConvert<QTime>())
        co_return std::nullopt;
    co_return v.toTime();
}

} // namespace GunlukParca
