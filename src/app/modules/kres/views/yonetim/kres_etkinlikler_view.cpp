/*
 * Shows the events of the month chosen in the controller, and opens a modal form to add, edit or
 * delete one. Month strip, count and list all read the controller's reactive state: a chosen month
 * goes in through aySec, and the widgets follow what comes back. A tapped row or the add button
 * leads to formAc, which puts an EtkinlikFormu in a modal. The form keeps its edits to itself
 * until saving, when it checks them, packs them into a Girdi and passes the controller's task to
 * appFormuKaydet. Deleting closes the form before the question is asked, so that path works from
 * the page's widget and not from the form.
 */
#include "app/modules/kres/views/yonetim/kres_etkinlikler_view.h"

#include "app/core/page/load_notice.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_time_field.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/sarma_satir.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_etkinlik_controller.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kLog = QStringLiteral("kres.etkinlik");
using C = KresEtkinlikController;

// The locale is fixed so that month names stay Turkish whatever the system language: 5 March reads
// "5 Mar". It is built on the first call and then reused.
const QLocale &tr()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

char32_t tipIkonu(EtkinlikTip t)
{
    // There is no default branch, so a compiler that checks enum switches can point out a newly
    // added type. Plain events leave the switch and take the calendar below.
    switch (t) {
    case EtkinlikTip::tatil: return Lucide::treePalm;
    case EtkinlikTip::ozelGun: return Lucide::star;
    case EtkinlikTip::toplanti: return Lucide::users;
    case EtkinlikTip::dogumGunu: return Lucide::partyPopper;
    case EtkinlikTip::etkinlik: break;
    }
    return Lucide::calendar;
}

QWidget *ayNavigator(std::shared_ptr<C> c, QWidget *parent)
{
    // The first month is read with peek, as building the strip needs no subscription. The effect
    // below does the tracked read and moves the strip when the month changes elsewhere.
    auto *serit = new AppMonthStrip(c->seciliAy.peek(), [c](QDate ay) { c->aySec(ay); }, {}, parent);
    serit->setObjectName(QStringLiteral("etkinlikAyi"));
    effect(serit, [serit, c] { serit->setMonth(c->seciliAy()); });
    return serit;
}

// ctx is the page's content widget and not the row itself: rows are built anew with each list,
// while the form opened from one needs a context that stays.
QWidget *etkinlikSatiri(std::shared_ptr<C> c, const Etkinlik &e, QWidget *ctx)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::sm());
    h->addWidget(appIkonKutusu(tipIkonu(e.tip()), [](const AppThemeContext &t) { return t.colors().primary.shade500; }, 40, w));
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::xxs());
    v->addWidget(appMetin(e.ad(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, w));
    QStringList etiketler{tr().toString(e.tarih().date(), QStringLiteral("d MMM"))};
    if (const auto s = e.saatKisa()) etiketler << QStringLiteral("🕐 ") + *s;
    etiketler << etiket(e.tip());
    // An absent class name and an empty one are treated alike: both show the event as one for the
    // whole nursery.
    etiketler << (e.sinifAd() && !e.sinifAd()->isEmpty() ? *e.sinifAd() : QStringLiteral("Tüm Kreş"));
    // Holidays and birthdays show no attendance. For the other types the two counts appear
    // together once either is above zero, so 3 and 0 give "✓ 3 geliyor" and "✕ 0 gelmiyor", while
    // 0 and 0 give no tag.
    if (e.tip() != EtkinlikTip::tatil && e.tip() != EtkinlikTip::dogumGunu && (e.geliyorSayisi() > 0 || e.gelmiyorSayisi() > 0)) {
        etiketler << QStringLiteral("✓ ") + QString::number(e.geliyorSayisi()) + QStringLiteral(" geliyor");
        etiketler << QStringLiteral("✕ ") + QString::number(e.gelmiyorSayisi()) + QStringLiteral(" gelmiyor");
    }
    auto *chips = new SarmaSatir(6, w);
    for (const QString &s : etiketler) {
        auto *l = appIkincilMetin(s, chips);
        l->setObjectName(QStringLiteral("etkinlikEtiketi"));
        chips->add(l);
    }
    v->addWidget(chips);
    h->addLayout(v, 1);
    h->addWidget(new GlyphIcon(Lucide::chevronRight, 16, [](const AppThemeContext &t) { return t.colors().textSecondary; }, w));
    // Becomes null when the page content is destroyed, so a late tap does nothing. The tap handler
    // also holds its own copy of the event, because e is only a reference into the list being
    // shown.
    QPointer<QWidget> pc(ctx);
    auto *kart = new KresCard(w, AppCardOptions{.insets = {AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()}, .onTap = [pc, c, e] {
                                                    if (pc) KresEtkinliklerView::formAc(pc, c, e);
                                                }});
    kart->setObjectName(QStringLiteral("etkinlikSatiri"));
    kart->setAccessibleName(e.ad());
    return kart;
}

// Runs while the view's base class is still being initialised, so it can't use the view or its m_c
// and gets the controller as a parameter.
QWidget *govde(std::shared_ptr<C> c)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    body.column->addWidget(ayNavigator(c, content));
    // The class list serves only the form's picker: its failure shows here too.
    body.column->addWidget(LoadNotice::banner(content, {{c->siniflar, QStringLiteral("Sınıflar yüklenemedi"),
                                                         [c] { c->spawn(c->siniflariYukle()); }}}));
    LoadViews views;
    views.retry = [c] { c->spawn(c->yukle(true)); };
    views.errorTitle = QStringLiteral("Etkinlikler yüklenemedi");
    views.empty = [] {
        auto *e = new KresEmptyState(KresIcons::etkinlik, QStringLiteral("Bu ay için etkinlik yok"),
                                     QStringLiteral("Sağ alttan yeni etkinlik ekleyin"));
        e->setObjectName(QStringLiteral("etkinlikBos"));
        return e;
    };
    // The builder below can run again long after this function has returned, so it keeps a guarded
    // pointer to the content instead of a plain one.
    QPointer<QWidget> ctx(content);
    auto *liste = LoadRegion::of<QList<Etkinlik>>(content, c->etkinlikler, [c, ctx](const QList<Etkinlik> &list) -> QWidget * {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xs());
        for (const Etkinlik &e : list) v->addWidget(etkinlikSatiri(c, e, ctx));
        return w;
    }, std::move(views));
    auto *baslik = new Reactive(content, [c](Reactive &r) {
        // The returned phase is not used. The call is made for its tracked read, so that the count
        // is rebuilt when loading moves on to another state.
        c->etkinlikler.phase();
        const qsizetype n = c->etkinlikler.hasValue() ? c->etkinlikler.value().size() : 0;
        auto *t = appMetin(QString::number(n) + QStringLiteral(" etkinlik"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); });
        t->setObjectName(QStringLiteral("etkinlikSayisi"));
        r.set(t);
    });
    // The list was created before this heading, but the order of the addWidget calls decides the
    // layout: the count stands above the card.
    body.column->addWidget(baslik);
    body.column->addWidget(new FinansSectionCard(std::nullopt, KresIcons::etkinlik, liste, content));
    return appListeSonu(body);
}

// One form for both cases: without mevcut it creates an event, with it the fields start from that
// event. The pickers write into the members through callbacks, and kaydet reads them from there
// together with the text and time fields.
class EtkinlikFormu : public QWidget {
public:
    EtkinlikFormu(QWidget *ctx, std::shared_ptr<C> c, std::optional<Etkinlik> mevcut)
        : m_ctx(ctx), m_c(std::move(c)), m_mevcut(std::move(mevcut))
    {
        setObjectName(QStringLiteral("etkinlikFormu"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        m_ad = new TextEditingController(m_mevcut ? m_mevcut->ad() : QString(), this);
        m_aciklama = new TextEditingController(m_mevcut ? m_mevcut->aciklama().value_or(QString()) : QString(), this);
        v->addWidget(appMetinAlani(m_ad, QStringLiteral("Etkinlik Adı *"), this));
        m_tip = m_mevcut ? m_mevcut->tip() : EtkinlikTip::etkinlik;
        QList<AppSecenek> tipler;
        for (EtkinlikTip t : etkinlikTipleri) tipler.append({kod(t), etiket(t)});
        // The picker speaks in type codes, so the chosen code is turned back into the enum. An
        // empty key means that nothing is chosen and falls back to the plain event type.
        v->addWidget(appSecimAlani(QStringLiteral("Tür"), tipler, kod(m_tip), [this](const QString &k) {
            m_tip = k.isEmpty() ? EtkinlikTip::etkinlik : etkinlikTipFromKod(k);
        }, this));
        m_tarih = m_mevcut ? m_mevcut->tarih().date() : QDate::currentDate();
        // An invalid m_bitis means "no end date" throughout the form. It stays invalid for a new
        // event and for one that lasts a single day.
        if (m_mevcut && m_mevcut->bitisTarihi()) m_bitis = m_mevcut->bitisTarihi()->date();
        // Both date fields share this upper limit of 1095 days (three times 365) from today, and 1
        // January 2020 as the lower one.
        const QDate enGec = QDate::currentDate().addDays(1095);
        auto *satir = new QHBoxLayout;
        satir->setSpacing(AppGap::xsSm());
        satir->addWidget(new AppDateField(QStringLiteral("Tarih *"), m_tarih, QDate(2020, 1, 1), enGec, [this](QDate d) { m_tarih = d; }, this));
        m_saat = appSaatAlani(QStringLiteral("Saat (SS:DD)"), m_mevcut ? m_mevcut->saatKisa() : std::nullopt, this);
        satir->addWidget(m_saat);
        v->addLayout(satir);
        auto *bitisSatiri = new QHBoxLayout;
        m_bitisAlani = new AppDateField(QStringLiteral("Bitiş Tarihi (çok günlük)"), m_bitis, QDate(2020, 1, 1), enGec,
                                      [this](QDate d) { m_bitis = d; }, this);
        bitisSatiri->addWidget(m_bitisAlani, 1);
        auto *temizle = new AppActionButton(QString(), AppActionButton::Variant::text, this);
        temizle->setGlyph(Lucide::x);
        temizle->setAccessibleName(QStringLiteral("Bitişi temizle"));
        temizle->setToolTip(QStringLiteral("Bitişi temizle"));
        // Both steps are needed: saving reads m_bitis, while the user sees the field. Clearing
        // only one would let the two disagree.
        connect(temizle, &QAbstractButton::clicked, this, [this] {
            m_bitis = QDate();
            m_bitisAlani->setDate(QDate());
        });
        bitisSatiri->addWidget(temizle);
        v->addLayout(bitisSatiri);
        m_sinifId = m_mevcut ? m_mevcut->sinifId() : std::nullopt;
        // The class choice follows the class list: a failed list is an error with its retry,
        // never a choice of the whole nursery alone.
        LoadViews sinifViews;
        auto ctl = m_c;
        sinifViews.retry = [ctl] { ctl->spawn(ctl->siniflariYukle()); };
        sinifViews.errorTitle = QStringLiteral("Sınıflar yüklenemedi");
        sinifViews.skeleton = [] { return appIlerleme(); };
        // The picker may be built after the form, whenever the class list arrives, so it reaches
        // the form through a guarded pointer. Each build reads m_sinifId again, which keeps the
        // user's choice when the list is reloaded.
        QPointer<EtkinlikFormu> self(this);
        const auto secici = [self](const QList<SinifModel> &list) -> QWidget * {
            if (!self) return new QWidget;
            QList<AppSecenek> siniflar{{QString(), QStringLiteral("— Tüm Kreş —")}};
            // Starts true when no class is set, since the first entry with its empty key covers
            // that case. With class 7 set and only 3 and 5 loaded it stays false, and 7 is added
            // as a fourth entry, labelled "#7" if the event carries no class name.
            bool bulundu = !self->m_sinifId;
            for (const SinifModel &s : list) {
                siniflar.append({QString::number(s.id()), s.ad()});
                if (self->m_sinifId && s.id() == *self->m_sinifId) bulundu = true;
            }
            // A class not among the loaded ones stays the event's class, shown by its name.
            if (!bulundu)
                siniflar.append({QString::number(*self->m_sinifId),
                                 self->m_mevcut && self->m_mevcut->sinifAd() ? *self->m_mevcut->sinifAd() : QLatin1Char('#') + QString::number(*self->m_sinifId)});
            return appSecimAlani(QStringLiteral("Sınıf (boş = tüm kreş)"), siniflar, self->m_sinifId ? QString::number(*self->m_sinifId) : QString(),
                              [self](const QString &k) {
                                  if (self) self->m_sinifId = k.isEmpty() ? std::nullopt : std::optional<qint64>(k.toLongLong());
                              });
        };
        // An empty class list still gets the picker, with the whole nursery and, if set, the
        // event's own class. The lambda takes its own copy of secici, which is passed on once more
        // below.
        sinifViews.empty = [secici] { return secici({}); };
        v->addWidget(LoadRegion::of<QList<SinifModel>>(this, m_c->siniflar, secici, std::move(sinifViews)));
        v->addWidget(appCokSatirliAlan(m_aciklama, QStringLiteral("Açıklama"), 3, this));
        m_hata = appMetin(QString(), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().danger.shade600); }, false, this);
        m_hata->setObjectName(QStringLiteral("etkinlikFormHatasi"));
        m_hata->hide();
        v->addWidget(m_hata);
        m_butonlar = appSheetButonlari(this, QStringLiteral("Kaydet"), QStringLiteral("Vazgeç"));
        // silBas dereferences m_mevcut without a check, so the button that calls it may exist only
        // while an event is being edited. Index 0 puts it ahead of the buttons already in the row.
        if (m_mevcut) {
            auto *sil = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::text, this);
            sil->setGlyph(Lucide::trash2);
            sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade600; });
            connect(sil, &QAbstractButton::clicked, this, [this] { silBas(); });
            m_butonlar.row->insertWidget(0, sil);
        }
        connect(m_butonlar.kaydet, &QAbstractButton::clicked, this, [this] { kaydet(); });
        v->addLayout(m_butonlar.row);
    }

private:
    void hata(const QString &text)
    {
        m_hata->setText(text);
        m_hata->setVisible(!text.isEmpty());
    }

    // The checks run in order and the first one that fails ends the save, so nothing reaches the
    // controller before all of them pass. A missing name is reported as a toast, the other two
    // under the fields.
    void kaydet()
    {
        const QString ad = m_ad->text().trimmed();
        if (ad.isEmpty()) return AppToast::error(QStringLiteral("Etkinlik adı zorunludur"));
        if (m_saat->incomplete()) return hata(QStringLiteral("Saati SS:DD biçiminde girin (örn. 09:30)"));
        // The validity test must come first: an invalid QDate sorts before every valid one, so
        // without it each event with no end date would be refused. An end on the same day passes;
        // for a start on 10 May, 9 May does not.
        if (m_bitis.isValid() && m_bitis < m_tarih) return hata(QStringLiteral("Bitiş tarihi etkinlik tarihinden önce olamaz"));
        hata(QString());
        const QString aciklama = m_aciklama->text().trimmed();
        C::Girdi g;
        if (m_mevcut) g.id = m_mevcut->id();
        g.ad = ad;
        // A description cleared while editing is sent empty, so that it is cleared.
        if (!aciklama.isEmpty() || m_mevcut) g.aciklama = aciklama;
        g.tarih = m_tarih;
        if (m_bitis.isValid()) g.bitisTarihi = m_bitis;
        // An unset bitisTarihi alone can't tell "never had an end" from "end removed". For an
        // event of 10 to 12 May whose end was cleared this is true; for a one-day event left as it
        // was it is false.
        g.bitisTemizle = m_mevcut && m_mevcut->bitisTarihi() && !m_bitis.isValid();
        // An edit sends a cleared time as cleared and the whole nursery as no class.
        g.saat = appSaatDegeri(m_saat, m_mevcut.has_value(), false);
        g.sinifId = m_sinifId;
        // Set only for an edit without a class. A new event leaves it false and simply has no
        // sinifId.
        g.tumKres = m_mevcut && !m_sinifId;
        g.tip = m_tip;
        // The form has no field for this flag, so an edit carries the old value over; otherwise
        // saving would reset it.
        g.ozelGun = m_mevcut && m_mevcut->ozelGun();
        appFormuKaydet(this, m_butonlar, m_c->kaydet(std::move(g)), kLog);
    }

    // The form closes first; the page then asks before anything is removed.
    void silBas()
    {
        AdaptiveModal::close(this);
        // The values go in as parameters because a coroutine copies those into its frame, whereas
        // captures would die with this temporary lambda at the first suspension. Nothing inside
        // uses the form, which is closing by then.
        spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<C> c, qint64 id) -> QCoro::Task<> {
            if (!ctx) co_return;
            const bool evet = co_await appSilOnay(ctx, QStringLiteral("etkinlik"));
            // The page may have been left while the question was open, so the controller is
            // checked again after the wait and before anything is deleted.
            if (!evet || c->isClosed()) co_return;
            co_await c->sil(id);
        }(m_ctx, m_c, m_mevcut->id()), kLog);
    }

    // The widget the form was opened from. It serves as the parent of the delete question, when
    // the form itself is no longer there to ask it.
    QPointer<QWidget> m_ctx;
    std::shared_ptr<C> m_c;
    std::optional<Etkinlik> m_mevcut;
    TextEditingController *m_ad, *m_aciklama;
    AppTimeField *m_saat;
    EtkinlikTip m_tip = EtkinlikTip::etkinlik;
    QDate m_tarih, m_bitis;
    AppDateField *m_bitisAlani = nullptr;
    std::optional<qint64> m_sinifId;
    AppText *m_hata = nullptr;
    AppSheetButonlari m_butonlar{};
};

} // namespace

// Static, so that the list rows can open the form without knowing the view. An empty mevcut opens
// it for a new event.
void KresEtkinliklerView::formAc(QWidget *context, std::shared_ptr<KresEtkinlikController> c, std::optional<Etkinlik> mevcut)
{
    const QString baslik = mevcut ? QStringLiteral("Etkinliği Düzenle") : QStringLiteral("Yeni Etkinlik");
    QPointer<QWidget> ctx(context);
    AdaptiveModal::open(context, baslik, [ctx, c, mevcut](QWidget *) -> QWidget * { return new EtkinlikFormu(ctx, c, mevcut); },
                        finansDialogWidth(context, 480));
}

// The base class is initialised before m_c, so the body can't take the controller from the member
// and asks Di for it directly.
KresEtkinliklerView::KresEtkinliklerView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Etkinlikler"),
                        .subtitle = QStringLiteral("Veli takviminde görünen etkinlikler"),
                        .body = govde(Di::findShared<KresEtkinlikController>()),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Etkinlik Ekle"), {})},
                       parent),
      m_c(Di::findShared<KresEtkinlikController>())
{
    setObjectName(QStringLiteral("kresEtkinliklerView"));
    auto ctl = m_c;
    // The add button was created with an empty callback; what it does is supplied here, together
    // with the page's retry.
    appSayfaKisayollari(this, fab(), [this, ctl] { formAc(this, ctl, std::nullopt); }, [ctl] { ctl->retry(); });
}
