/*
 * Ties teacher pages to the shared class controller: a region that waits for the class list, a
 * strip of chips for switching class, and checks for a teacher without one. A chip tap only
 * changes the controller's selection; the strip's effect notices the change and rebuilds the
 * chips, so the selection lives in the controller alone. The empty view and the form check read
 * that same controller when they are called.
 */
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"

#include "app/core/page/load_region.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "platform/reactive/reactive_widget.h"

#include <QVBoxLayout>

QWidget *ogretmenSinifBolgesi(std::function<QWidget *()> icerik)
{
    auto secim = OgretmenSinifSecimController::sharedPtr();
    // Shared by the two lambdas below: the builder notes the list it was built for, and the last
    // lambda compares a newly loaded list with it. Before the first build it is empty and equals
    // no list, so the content is built. Afterwards an equal list leaves the page, and what was
    // typed on it, in place.
    auto gosterilen = std::make_shared<std::optional<QList<OgretmenSinifOzet>>>();
    return LoadRegion::of<QList<OgretmenSinifOzet>>(
        nullptr, secim->siniflar,
        [icerik, gosterilen](const QList<OgretmenSinifOzet> &siniflar) {
            *gosterilen = siniflar;
            return icerik();
        },
        {.retry = [secim] { secim->retry(); }, .errorTitle = QStringLiteral("Sınıflar yüklenemedi")},
        [gosterilen](QWidget *, const QList<OgretmenSinifOzet> &siniflar) { return *gosterilen == siniflar; });
}

// ---- OgretmenSinifSecici -----------------------------------------------------------------------

OgretmenSinifSecici::OgretmenSinifSecici(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ogretmenSinifSecici"));
    setAccessibleName(QStringLiteral("Sınıf seçimi"));
    m_row = new QVBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto &c = OgretmenSinifSecimController::shared();
    // Both values are read here so that a change in either the class list or the selection runs
    // the effect again.
    effect(this, [this, &c] {
        c.siniflarListesi();
        c.secili();
        rebuild();
    });
}

QWidget *OgretmenSinifSecici::sinifYok()
{
    return new AppEmptyState(Lucide::users, QStringLiteral("Sınıf seçilmedi"), QStringLiteral("Atandığınız bir sınıf bulunamadı."));
}

std::function<QWidget *()> OgretmenSinifSecici::bosDurum(QString baslik, QString mesaj)
{
    // The check runs when the view is built, not when bosDurum() is called, because the classes
    // may not be known yet at that moment.
    return [baslik = std::move(baslik), mesaj = std::move(mesaj)]() -> QWidget * {
        if (OgretmenSinifSecimController::shared().sinifsiz())
            return sinifYok();
        return new EmptyState(Lucide::inbox, baslik, mesaj);
    };
}

QList<QWidget *> OgretmenSinifSecici::chips() const
{
    QList<QWidget *> out;
    // Empty while there is no strip, which includes a teacher with a single class.
    if (m_strip)
        for (AppFilterChip *chip : m_strip->findChildren<AppFilterChip *>()) out.append(chip);
    return out;
}

void OgretmenSinifSecici::rebuild()
{
    // A chip's own tap rebuilds the strip: the old one goes once the tap is over.
    if (m_strip) {
        m_row->removeWidget(m_strip);
        m_strip->hide();
        m_strip->deleteLater();
        m_strip = nullptr;
    }
    auto &c = OgretmenSinifSecimController::shared();
    // Hidden as a whole without a choice, so the strip takes no room in the page's layout.
    setVisible(c.coklu());
    if (!c.coklu()) return;
    const std::optional<qint64> secili = c.secili.peek();
    QList<AppSecenek> siniflar;
    for (const OgretmenSinifOzet &s : c.siniflarListesi()) siniflar.append({QString::number(s.id), s.ad});
    // Ids travel as text and are turned back into numbers on a tap. With nothing selected the
    // empty string matches no chip.
    m_strip = appFiltreCipleri(siniflar, secili ? QString::number(*secili) : QString(), [](const QString &id) {
        OgretmenSinifSecimController::shared().sec(id.toLongLong());
    }, this);
    m_row->addWidget(m_strip);
}

// The order of the checks matters: known classes are enough even during a reload or after a failed
// one, and only a finished read without an error may say that the teacher has no class.
bool OgretmenSinifSecici::formIcinSinifVar(const QString &yokMesaji)
{
    auto &c = OgretmenSinifSecimController::shared();
    if (!c.siniflarListesi().isEmpty())
        return true;
    if (!c.yuklendi()) {
        // Still being read (again, after a failure): no class is known yet, none is missing.
        AppToast::info(QStringLiteral("Sınıflar yükleniyor"), {.title = QStringLiteral("Sınıf yok")});
        return false;
    }
    if (!c.hata().isEmpty()) {
        // "Not assigned to a class" would be wrong: the list could not be read. It is read
        // again now, so a later tap finds the classes once the backend answers.
        AppToast::error(QStringLiteral("Sınıflar yüklenemedi"),
                        {.title = QStringLiteral("Sınıf yok"), .actionLabel = QStringLiteral("Tekrar dene"),
                         .onAction = [] { OgretmenSinifSecimController::shared().retry(); }});
        // Starts the new read without waiting for the toast's button, and this call still answers
        // false.
        c.retry();
        return false;
    }
    AppToast::warning(yokMesaji, {.title = QStringLiteral("Sınıf yok")});
    return false;
}
