/*
 * Connects the shared calendar body to KresAkademikTakvimController and supplies the form for
 * adding and editing entries. govde fills a Kaynak with closures that read the controller and pass
 * on month, filter and refresh actions. Choosing a day or an entry, or pressing "Yeni Olay", leads
 * to olayForm, which opens an OlayFormu in a modal. The form checks its values and gives the
 * controller one KaydetArgs. Deleting, from the form or from the calendar, goes through
 * olaySilOnay, which asks first.
 */
#include "app/modules/kres/views/yonetim/kres_akademik_takvim_view.h"

#include "app/core/page/page_refresh.h"
#include "app/core/shell/page_header.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_time_field.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/modules/kres/controllers/kres_akademik_takvim_controller.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/modules/ortak/widgets/akademik_takvim_govde.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QDate>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QTime>
#include <QVBoxLayout>

namespace {

const QString kLog = QStringLiteral("kres.akademik_takvim");
using C = KresAkademikTakvimController;
using Olay = ortak::AkademikOlay;

// "Olay Sil" asks about the entry; "Sil" deletes it without waiting, "İptal" changes nothing.
void olaySilOnay(QPointer<QWidget> ctx, std::shared_ptr<C> c, Olay o)
{
    // ctx, c and o are parameters and not captures, since the coroutine frame keeps parameters
    // across the wait for the answer. The page may be gone by the time the task starts, which the
    // first check covers.
    spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<C> c, Olay o) -> QCoro::Task<> {
        if (!ctx) co_return;
        const QString soru = QLatin1Char('"') + o.baslik() + QStringLiteral("\" olayı silinsin mi?");
        const bool evet = co_await showConfirmDialog(ctx, QStringLiteral("Olay Sil"), soru, QStringLiteral("Sil"), true,
                                                     QStringLiteral("İptal"));
        // The shared pointer keeps the controller in memory during the question, but it may have
        // been closed meanwhile. In that case the deletion is dropped even if the answer was yes.
        if (!evet || c->isClosed()) co_return;
        co_await c->sil(o.id());
    }(std::move(ctx), std::move(c), std::move(o)), kLog);
}

// The form for one entry. m_mevcut decides its mode: empty means a new entry, filled means an edit
// with a delete button. The pickers write straight into m_bas, m_bit and m_tip, while texts, hours
// and the all-day box are read from their widgets only when kaydet runs.
class OlayFormu : public QWidget {
public:
    OlayFormu(QWidget *ctx, std::shared_ptr<C> c, std::optional<QDate> baslangic, std::optional<Olay> mevcut)
        : m_ctx(ctx), m_c(std::move(c)), m_mevcut(std::move(mevcut))
    {
        setObjectName(QStringLiteral("olayFormu"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        m_baslik = new TextEditingController(m_mevcut ? m_mevcut->baslik() : QString(), this);
        m_aciklama = new TextEditingController(m_mevcut ? m_mevcut->aciklama().value_or(QString()) : QString(), this);
        v->addWidget(appMetinAlani(m_baslik, QStringLiteral("Başlık"), this));
        v->addWidget(appCokSatirliAlan(m_aciklama, QStringLiteral("Açıklama"), 2, this));
        // An existing entry's own start comes first, then the day handed in by the caller, then
        // today, so m_bas has a value from the beginning.
        m_bas = m_mevcut ? m_mevcut->baslangic().date() : baslangic.value_or(QDate::currentDate());
        // Without an end m_bit stays an invalid QDate, and this is how the rest of the form
        // recognises an entry with no end day.
        if (m_mevcut && m_mevcut->bitis()) m_bit = m_mevcut->bitis()->date();
        const QDate min(2024, 1, 1), max(2030, 1, 1);
        auto *tarihler = new QHBoxLayout;
        tarihler->setSpacing(AppGap::sm());
        tarihler->addWidget(new AppDateField(QStringLiteral("Başlangıç"), m_bas, min, max, [this](QDate d) { m_bas = d; }, this));
        tarihler->addWidget(new AppDateField(QStringLiteral("Bitiş (opsiyonel)"), m_bit, min, max, [this](QDate d) { m_bit = d; }, this));
        v->addLayout(tarihler);
        m_tip = m_mevcut ? m_mevcut->tip() : QStringLiteral("etkinlik");
        // The first text of each pair is the key kept in m_tip and sent on saving, the second is
        // the label shown. Changing a key would make stored entries of that type fall into the
        // check below.
        const QList<AppSecenek> tipler{{QStringLiteral("tatil"), QStringLiteral("Tatil")},       {QStringLiteral("donem"), QStringLiteral("Dönem")},
                                    {QStringLiteral("sinif_yok"), QStringLiteral("Sınıf Yok")}, {QStringLiteral("gezi"), QStringLiteral("Gezi")},
                                    {QStringLiteral("etkinlik"), QStringLiteral("Etkinlik")}, {QStringLiteral("sinav"), QStringLiteral("Sınav")},
                                    {QStringLiteral("toplanti"), QStringLiteral("Toplantı")}, {QStringLiteral("baska"), QStringLiteral("Diğer")}};
        QList<AppSecenek> secenekler = tipler;
        // A stored type outside the list stays the entry's type.
        if (std::none_of(tipler.cbegin(), tipler.cend(), [this](const AppSecenek &s) { return s.first == m_tip; }))
            secenekler.append({m_tip, m_tip});
        v->addWidget(appSecimAlani(QStringLiteral("Tip"), secenekler, m_tip, [this](const QString &k) { m_tip = k; }, this));
        m_tumGun = new QCheckBox(QStringLiteral("Tüm gün"), this);
        m_tumGun->setAccessibleName(QStringLiteral("Tüm gün"));
        // A new entry starts as all-day, so its hour fields are hidden until the box is cleared.
        m_tumGun->setChecked(m_mevcut ? m_mevcut->tumGun() : true);
        v->addWidget(m_tumGun);
        m_saatler = new QWidget(this);
        auto *sh = new QHBoxLayout(m_saatler);
        sh->setContentsMargins(0, 0, 0, 0);
        sh->setSpacing(AppGap::sm());
        m_basSaat = appSaatAlani(QStringLiteral("Başlangıç (HH:MM)"), m_mevcut ? m_mevcut->baslangicSaati() : std::nullopt, m_saatler);
        m_bitSaat = appSaatAlani(QStringLiteral("Bitiş (HH:MM)"), m_mevcut ? m_mevcut->bitisSaati() : std::nullopt, m_saatler);
        sh->addWidget(m_basSaat);
        sh->addWidget(m_bitSaat);
        // Sets the first state by hand, because the toggled handler is connected after setChecked
        // and does not run for it.
        m_saatler->setVisible(!m_tumGun->isChecked());
        connect(m_tumGun, &QCheckBox::toggled, this, [this](bool on) {
            m_saatler->setVisible(!on);
            // Showing or hiding the hours changes the form's height, so the open modal has to
            // measure it again.
            AdaptiveModal::remeasure(this);
        });
        v->addWidget(m_saatler);
        m_hata = appMetin(QString(), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().danger.shade600); }, false, this);
        m_hata->setObjectName(QStringLiteral("olayFormHatasi"));
        m_hata->hide();
        v->addWidget(m_hata);
        m_butonlar = appSheetButonlari(this);
        if (m_mevcut) {
            auto *sil = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::text, this);
            sil->setGlyph(Lucide::trash2);
            sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade600; });
            connect(sil, &QAbstractButton::clicked, this, [this] { silBas(); });
            // Position 0 puts "Sil" in front of the buttons already in the row.
            m_butonlar.row->insertWidget(0, sil);
        }
        connect(m_butonlar.kaydet, &QAbstractButton::clicked, this, [this] { kaydet(); });
        v->addLayout(m_butonlar.row);
    }

private:
    // Shows a message inside the form. An empty text hides the label, so it takes no room.
    void hata(const QString &text)
    {
        m_hata->setText(text);
        m_hata->setVisible(!text.isEmpty());
    }

    // Checks the title, then the order of the days, then the hours, and stops at the first
    // problem. A missing title is reported as a toast, the other two in the form's own error
    // label.
    void kaydet()
    {
        const QString baslik = m_baslik->text().trimmed();
        if (baslik.isEmpty()) return AppToast::warning(QStringLiteral("Başlık zorunlu"), {.title = QStringLiteral("Uyarı")});
        // An end equal to the start is accepted. The check is skipped without an end, because an
        // invalid date has no place in the comparison.
        if (m_bit.isValid() && m_bit < m_bas) return hata(QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz"));
        const bool tumGun = m_tumGun->isChecked();
        // An entry over several days may end at an earlier hour than it starts.
        if (!tumGun)
            if (const auto h = appSaatAraligiHatasi(m_basSaat, m_bitSaat, !m_bit.isValid() || m_bit == m_bas)) return hata(*h);
        // All checks have passed, so a message left by an earlier attempt is removed before the
        // save starts.
        hata(QString());
        AkademikTakvimApiService::KaydetArgs a;
        // Only an edit sets the id; without one the arguments describe a new entry.
        if (m_mevcut) a.id = int(m_mevcut->id());
        a.baslik = baslik;
        const QString aciklama = m_aciklama->text().trimmed();
        // A description cleared while editing is sent empty, so that it is cleared.
        if (!aciklama.isEmpty() || m_mevcut) a.aciklama = aciklama;
        a.baslangic = m_bas.toString(QStringLiteral("yyyy-MM-dd"));
        // With no end day the field is left unset and no empty text is sent.
        if (m_bit.isValid()) a.bitis = m_bit.toString(QStringLiteral("yyyy-MM-dd"));
        a.tip = m_tip;
        a.tumGun = tumGun;
        // An all-day entry has no hours; an edit sends cleared hours as cleared.
        const bool duzenleme = m_mevcut.has_value();
        if (tumGun) {
            // An entry that had hours and is now ticked as all-day sends two empty texts, which
            // clears them. A new all-day entry leaves both fields unset.
            if (duzenleme) a.baslangicSaati = a.bitisSaati = QString();
        } else {
            a.baslangicSaati = appSaatDegeri(m_basSaat, duzenleme);
            a.bitisSaati = appSaatDegeri(m_bitSaat, duzenleme);
        }
        // The controller's save task is handed over together with the buttons, so the helper can
        // follow the request for this form.
        appFormuKaydet(this, m_butonlar, m_c->kaydet(std::move(a)), kLog);
    }

    // The form closes first; the page then asks before anything is removed.
    void silBas()
    {
        AdaptiveModal::close(this);
        // The question is asked over m_ctx, the widget that opened the form, since the form itself
        // is closing. m_mevcut can be read here because the delete button exists only when
        // editing.
        olaySilOnay(m_ctx, m_c, *m_mevcut);
    }

    // Guarded, since the opening widget can be destroyed while the form is open.
    QPointer<QWidget> m_ctx;
    std::shared_ptr<C> m_c;
    std::optional<Olay> m_mevcut;
    TextEditingController *m_baslik, *m_aciklama;
    AppTimeField *m_basSaat, *m_bitSaat;
    // m_bas is set by the constructor; an invalid m_bit means no end day.
    QDate m_bas, m_bit;
    QString m_tip;
    QCheckBox *m_tumGun = nullptr;
    QWidget *m_saatler = nullptr;
    AppText *m_hata = nullptr;
    AppSheetButonlari m_butonlar{};
};

// Looks the controller up at the click, so the button can be made before one is registered; if
// none is found, the click does nothing. No day is passed, so the form starts at today.
AppIconButton *yeniOlayButonu(QWidget *parent)
{
    auto *b = new AppIconButton(Lucide::plus, QStringLiteral("Yeni Olay"), 20, 36, parent);
    b->setAccessibleName(QStringLiteral("Yeni Olay"));
    QObject::connect(b, &QAbstractButton::clicked, b, [b] {
        if (auto c = Di::findShared<C>()) KresAkademikTakvimView::olayForm(b, c, std::nullopt, std::nullopt);
    });
    return b;
}

// The reading closures use the plain pointer, while those that open the form or delete hold a
// share of the controller.
QWidget *govde(std::shared_ptr<C> c)
{
    auto *holder = new QWidget;
    auto *l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    C *cp = c.get();
    AkademikTakvimGovde::Kaynak kaynak{
        .olaylar = [cp] { return cp->olaylar(); },
        .yukleniyor = [cp] { return cp->yukleniyor(); },
        .hata = [cp] { return cp->olaylarDurumu.error(); },
        .ay = [cp] { return QDate(cp->seciliAy()); },
        .filtre = [cp] { return QString(cp->tipFiltre()); },
        .filtreSec = [cp](const QString &key) { cp->tipFiltre = key; },
        .filtreliListe = [cp] { return cp->filtreliListe(); },
        .oncekiAy = [cp] { cp->aydanAzalt(); },
        .sonrakiAy = [cp] { cp->aydanArtir(); },
        .yenile = [cp](bool force) { cp->spawn(cp->yenile(force)); },
    };
    // The form and the question are opened over holder. The guard turns a late call into nothing
    // once the page is gone.
    QPointer<QWidget> ctx(holder);
    kaynak.ikiSutun = true;
    kaynak.olayEkle = [ctx, c](const QDate &gun) {
        if (ctx) KresAkademikTakvimView::olayForm(ctx, c, gun, std::nullopt);
    };
    // ctx is passed on without a test, because olaySilOnay checks it itself.
    kaynak.olaySil = [ctx, c](const Olay &o) { olaySilOnay(ctx, c, o); };
    l->addWidget(new AkademikTakvimGovde(std::move(kaynak), [ctx, c](const Olay &o) {
                     if (ctx) KresAkademikTakvimView::olayForm(ctx, c, std::nullopt, o);
                 }, [](const Olay &) { return true; }),
                 1);
    return holder;
}

} // namespace

// With mevcut the form edits that entry and baslangic has no effect, since the entry's own start
// wins. With baslangic alone, that day is filled in as the start; with neither, today.
void KresAkademikTakvimView::olayForm(QWidget *context, std::shared_ptr<KresAkademikTakvimController> c,
                                      std::optional<QDate> baslangic, std::optional<ortak::AkademikOlay> mevcut)
{
    const QString baslik = mevcut ? QStringLiteral("Olay Düzenle") : QStringLiteral("Yeni Olay");
    QPointer<QWidget> ctx(context);
    AdaptiveModal::open(context, baslik, [ctx, c, baslangic, mevcut](QWidget *) -> QWidget * {
        return new OlayFormu(ctx, c, baslangic, mevcut);
    }, 600);
}

QList<HeaderAction> kresAkademikTakvimHeaderActions()
{
    // Gives a function and not a finished button, so a new button is made for the parent the
    // header passes in.
    return {HeaderAction([](QWidget *parent) -> QWidget * { return yeniOlayButonu(parent); })};
}

KresAkademikTakvimView::KresAkademikTakvimView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Akademik Takvim"),
                        .subtitle = QStringLiteral("Dönem: ") + Di::findShared<KresAkademikTakvimController>()->donemYili(),
                        .actions = {yeniOlayButonu(nullptr)},
                        .body = govde(Di::findShared<KresAkademikTakvimController>()),
                        // Opened as a page of its own on a wide window, its bar carries "Yeni Olay".
                        .frame = {.barWithoutShellHeader = true}},
                       parent),
      m_c(Di::findShared<KresAkademikTakvimController>())
{
    setObjectName(QStringLiteral("kresAkademikTakvimView"));
    PageRefresh::katil(this, m_c);
    // The period's year can change with the selected month, so the subtitle is written again after
    // each change. The subscription is kept in m_donem.
    m_donem = m_c->seciliAy.listen([this](const QDate &) { setSubtitle(QStringLiteral("Dönem: ") + m_c->donemYili()); });
}
