/*
 * Holds the inputs for one activity and redraws the choice part whenever a choice changes. The
 * texts live in controllers made once, while day, area and times are plain members that gunSec,
 * alanSec and saatAyarla set before calling yenidenCiz, which rebuilds chips, time buttons and
 * warning from them. _saatSec asks for a time in a detached coroutine and passes the answer to
 * saatAyarla. Nothing is sent from here: the owner reads the getters and asks saatHatasi before
 * saving.
 */
#include "app/modules/ogretmen/views/ogretmen_egitim_plan_aktivite_formu.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_saat_sec.h"
#include "app/core/ui/kit/app_wrap_layout.h"
#include "platform/reactive/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Keeps the first five characters, so a stored "09:30:00" is read as 09:30. A missing or
// unparsable text gives none, which the form shows as "Seç".
std::optional<QTime> saatOku(const std::optional<QString> &s)
{
    if (!s)
        return std::nullopt;
    const QTime t = QTime::fromString(s->left(5), QStringLiteral("HH:mm"));
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

} // namespace

const QList<OgretmenEgitimPlanAktiviteFormu::Secenek> &OgretmenEgitimPlanAktiviteFormu::gunler()
{
    static const QList<Secenek> l{{QStringLiteral("pzt"), QStringLiteral("Pzt")}, {QStringLiteral("sal"), QStringLiteral("Sal")},
                                  {QStringLiteral("car"), QStringLiteral("Çar")}, {QStringLiteral("per"), QStringLiteral("Per")},
                                  {QStringLiteral("cum"), QStringLiteral("Cum")}, {QStringLiteral("cmt"), QStringLiteral("Cmt")},
                                  {QStringLiteral("paz"), QStringLiteral("Paz")}};
    return l;
}

const QList<OgretmenEgitimPlanAktiviteFormu::Secenek> &OgretmenEgitimPlanAktiviteFormu::alanlar()
{
    // Must keep "baska", the default of m_alan, or a new form would open with no area chip
    // selected. The same holds for "pzt" in gunler.
    static const QList<Secenek> l{
        {QStringLiteral("bilissel"), QStringLiteral("Bilişsel")}, {QStringLiteral("dil"), QStringLiteral("Dil")},
        {QStringLiteral("motor"), QStringLiteral("Motor")}, {QStringLiteral("sosyal_duygusal"), QStringLiteral("Sosyal-Duygusal")},
        {QStringLiteral("ozbakim"), QStringLiteral("Özbakım")}, {QStringLiteral("sanat"), QStringLiteral("Sanat")},
        {QStringLiteral("muzik"), QStringLiteral("Müzik")}, {QStringLiteral("fen"), QStringLiteral("Fen")},
        {QStringLiteral("degerler"), QStringLiteral("Değerler")}, {QStringLiteral("baska"), QStringLiteral("Diğer")}};
    return l;
}

OgretmenEgitimPlanAktiviteFormu::OgretmenEgitimPlanAktiviteFormu(const std::optional<ortak::EgitimPlanAktivite> &mevcut, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("egitimPlanAktiviteFormu"));
    m_etkinlik = new TextEditingController(mevcut ? mevcut->etkinlikAdi() : QString(), this);
    m_aciklama = new TextEditingController(mevcut ? mevcut->aciklama().value_or(QString()) : QString(), this);
    m_materyal = new TextEditingController(mevcut ? mevcut->materyal().value_or(QString()) : QString(), this);
    m_not = new TextEditingController(mevcut ? mevcut->notAlani().value_or(QString()) : QString(), this);
    if (mevcut) {
        m_gun = mevcut->gun();
        m_alan = mevcut->gelisimAlani();
        m_baslangic = saatOku(mevcut->saatBaslangic());
        m_bitis = saatOku(mevcut->saatBitis());
    }
    auto *l = new QVBoxLayout(this);
    l->addWidget(new AppFormTextField(m_etkinlik, QStringLiteral("Etkinlik adı *"), QStringLiteral("Örn. Serbest oyun"), this));
    l->addWidget(new AppFormTextField(m_aciklama, QStringLiteral("Açıklama"), QString(), this));
    l->addWidget(new AppFormTextField(m_materyal, QStringLiteral("Materyaller"), QString(), this));
    l->addWidget(new AppFormTextField(m_not, QStringLiteral("Not"), QString(), this));
    // The chips and times get a container of their own, so that rebuilding them leaves the typed
    // text and the cursor alone. It must exist before the first yenidenCiz.
    m_secimler = new QWidget(this);
    l->addWidget(m_secimler);
    yenidenCiz();
}

OgretmenEgitimPlanAktiviteFormu::~OgretmenEgitimPlanAktiviteFormu() = default;

void OgretmenEgitimPlanAktiviteFormu::gunSec(const QString &kod) { m_gun = kod; yenidenCiz(); }
void OgretmenEgitimPlanAktiviteFormu::alanSec(const QString &kod) { m_alan = kod; yenidenCiz(); }

// Seconds are cut off so that the order check works on what the user sees: an end of 09:30:10
// after a start of 09:30:40 would count as earlier although both read 09:30.
void OgretmenEgitimPlanAktiviteFormu::saatAyarla(bool baslangicMi, QTime saat)
{
    (baslangicMi ? m_baslangic : m_bitis) = QTime(saat.hour(), saat.minute());
    yenidenCiz();
}

void OgretmenEgitimPlanAktiviteFormu::_saatSec(bool baslangicMi)
{
    const std::optional<QTime> simdi = baslangicMi ? m_baslangic : m_bitis;
    QPointer<OgretmenEgitimPlanAktiviteFormu> self(this);
    // The lambda captures nothing and takes its values as parameters, because those are copied
    // into the coroutine and stay valid while the picker is open.
    spawnDetached([](QPointer<OgretmenEgitimPlanAktiviteFormu> self, bool bas, QTime acilis) -> QCoro::Task<> {
        const auto t = co_await appSaatSor(self, acilis);
        // An empty answer keeps the stored time, and the form may have been closed while the
        // picker was open.
        if (t && self)
            self->saatAyarla(bas, *t);
    }(self, baslangicMi, simdi.value_or(QTime::currentTime())), QStringLiteral("egitim_plan"));
}

std::optional<QString> OgretmenEgitimPlanAktiviteFormu::saatHatasi() const
{
    // A lone start or end passes, as there is nothing to compare. Equal times pass too: 10:00 to
    // 10:00 is accepted, 10:00 to 09:45 is not.
    if (m_baslangic && m_bitis && *m_bitis < *m_baslangic)
        return QStringLiteral("Bitiş saati başlangıç saatinden önce olamaz");
    return std::nullopt;
}

QString OgretmenEgitimPlanAktiviteFormu::saatFmt(const std::optional<QTime> &t)
{
    return t ? t->toString(QStringLiteral("HH:mm")) : QStringLiteral("Seç");
}

void OgretmenEgitimPlanAktiviteFormu::yenidenCiz()
{
    // The old layout goes first, since a widget that has a layout takes no second one. Deleting it
    // leaves the widgets alive for the loop below; on the first call it is null and nothing
    // happens.
    delete m_secimler->layout();
    // Deletion is deferred because the call can come from the click of one of these chips, which
    // must outlive its own handler. Direct children are enough, as nested chips go with their row.
    for (QWidget *w : m_secimler->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->deleteLater();
    auto *l = new QVBoxLayout(m_secimler);
    l->setContentsMargins(0, 0, 0, 0);
    const auto satir = [&](const QString &baslik, const QList<Secenek> &secenekler, const QString &secili,
                           std::function<void(const QString &)> sec) {
        l->addWidget(new AppText(baslik, [](const AppThemeContext &t) { return t.text().labelMedium.withWeight(800); }, m_secimler));
        auto *s = new QWidget(m_secimler);
        auto *sAkis = new AppWrapLayout(s);
        for (const Secenek &o : secenekler) {
            auto *chip = new AppFilterChip(o.etiket, o.kod == secili, [sec, kod = o.kod] { sec(kod); });
            chip->setAccessibleName(baslik + QStringLiteral(": ") + o.etiket);
            sAkis->addWidget(chip);
        }
        l->addWidget(s);
    };
    satir(QStringLiteral("Gün"), gunler(), m_gun, [this](const QString &k) { gunSec(k); });
    satir(QStringLiteral("Gelişim alanı"), alanlar(), m_alan, [this](const QString &k) { alanSec(k); });
    auto *saatler = new QHBoxLayout;
    for (const bool bas : {true, false}) {
        const QString ad = bas ? QStringLiteral("Başlangıç") : QStringLiteral("Bitiş");
        auto *b = new AppActionButton(ad + QStringLiteral(": ") + saatFmt(bas ? m_baslangic : m_bitis), AppActionButton::Variant::outlined, m_secimler);
        b->setAccessibleName(ad);
        connect(b, &QAbstractButton::clicked, this, [this, bas] { _saatSec(bas); });
        saatler->addWidget(b);
    }
    l->addLayout(saatler);
    if (const auto hata = saatHatasi()) {
        auto *u = new QLabel(*hata, m_secimler);
        u->setTextFormat(Qt::PlainText);
        u->setObjectName(QStringLiteral("saatUyari"));
        u->setStyleSheet(QStringLiteral("color: #c62828;"));
        l->addWidget(u);
    }
}
