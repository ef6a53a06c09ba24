/*
 * Shows the weekly plans as a filtered list and, once one is selected, its activities grouped by
 * day. The controller holds the shared state: seciliPlan decides whether list or detail is visible
 * and which add button is offered, durumFiltre narrows the list, and kaydetme tells both forms
 * that a save is running. Forms open in modals on a copy of the plan or activity, check their
 * fields, then save through the controller in a detached coroutine and close only on success.
 * Deletes go through silOnay first. Callbacks that may run later hold the page's widget in a
 * QPointer and test it before opening anything.
 */
#include "app/modules/ogretmen/views/ogretmen_egitim_plan_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/islem_menusu.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/ogretmen/controllers/ogretmen_egitim_plan_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/modules/ogretmen/views/ogretmen_egitim_plan_aktivite_formu.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/async.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using C = OgretmenEgitimPlanController;
using Plan = C::Plan;
using Aktivite = C::Aktivite;

// An unknown or empty code also reads "Taslak", so a new state needs its own line here.
QString durumEtiketi(const QString &d)
{
    if (d == QLatin1String("aktif")) return QStringLiteral("Aktif");
    if (d == QLatin1String("tamamlandi")) return QStringLiteral("Tamamlandı");
    return QStringLiteral("Taslak");
}

// A code outside the table is returned unchanged, so the heading is not left blank.
QString gunAdi(const QString &kod)
{
    static const QHash<QString, QString> a{{QStringLiteral("pzt"), QStringLiteral("Pazartesi")}, {QStringLiteral("sal"), QStringLiteral("Salı")},
                                           {QStringLiteral("car"), QStringLiteral("Çarşamba")},  {QStringLiteral("per"), QStringLiteral("Perşembe")},
                                           {QStringLiteral("cum"), QStringLiteral("Cuma")},      {QStringLiteral("cmt"), QStringLiteral("Cumartesi")},
                                           {QStringLiteral("paz"), QStringLiteral("Pazar")}};
    return a.value(kod, kod);
}

// Gives for example "06 Eki → 10 Eki" with "dd MMM", in Turkish whatever the system language. If
// the start cannot be read as a date, the stored text is returned as it is and the end is left
// out; if only the end is missing, the start stands alone.
QString hafta(const Plan &p, const QString &bicim)
{
    const QLocale tr(QLocale::Turkish);
    const auto bas = p.haftaBaslangicTarih();
    if (!bas) return p.haftaBaslangic();
    QString s = tr.toString(bas->date(), bicim);
    if (const auto bit = p.haftaBitisTarih()) s += QStringLiteral(" → ") + tr.toString(bit->date(), bicim);
    return s;
}

// No date gives an empty text, which is how a plan without an end fills its date box.
QString tarihMetni(const std::optional<QDate> &d)
{
    return d ? QLocale(QLocale::Turkish).toString(*d, QStringLiteral("dd MMM yyyy")) : QString();
}

// Qt counts Monday as 1 and Sunday as 7, so a Wednesday goes back 2 days and a Sunday 6, to the
// Monday of the week that is ending, not the next one.
QDate haftaBasi(const QDate &d) { return d.addDays(-(d.dayOfWeek() - 1)); }

// The plan form, for a new plan when m_mevcut is empty and for an edit otherwise. Text inputs keep
// their own values until the save reads them, while the dates live in m_bas and m_bit with a
// reactive text beside each for display.
class PlanFormu : public QWidget {
public:
    PlanFormu(std::shared_ptr<C> c, std::optional<Plan> mevcut) : m_c(std::move(c)), m_mevcut(std::move(mevcut))
    {
        setObjectName(QStringLiteral("planFormu"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        const auto satir = [this, v](const QString &cap, const QString &ipucu, const std::optional<QString> &deger) {
            auto *e = new QLineEdit(this);
            e->setPlaceholderText(ipucu);
            e->setText(deger.value_or(QString()));
            e->setAccessibleName(cap);
            v->addWidget(appEtiketliAlan(cap, e));
            return e;
        };
        const auto cok = [this, v](const QString &cap, const std::optional<QString> &deger, int satirlar) {
            auto *e = new QPlainTextEdit(this);
            e->setPlainText(deger.value_or(QString()));
            e->setAccessibleName(cap);
            // The height follows the font: with a line spacing of 16, two lines give 16 * 2 + 18 =
            // 50 pixels. Longer text scrolls inside the box.
            e->setFixedHeight(e->fontMetrics().lineSpacing() * satirlar + 18);
            v->addWidget(appEtiketliAlan(cap, e));
            return e;
        };
        m_baslik = satir(QStringLiteral("Başlık *"), QStringLiteral("Örn. 1. Hafta Planı"), m_mevcut ? std::optional<QString>(m_mevcut->baslik()) : std::nullopt);
        auto &secim = m_c->secim();
        m_sinif = new QComboBox(this);
        m_sinif->setAccessibleName(QStringLiteral("Sınıf *"));
        // The id travels as item data, so the save takes it from the chosen row and two classes
        // with the same name stay distinct.
        for (const OgretmenSinifOzet &s : secim.siniflarListesi()) m_sinif->addItem(s.ad, QVariant::fromValue(s.id));
        // An edited plan keeps its own class; a new plan, or one without a class, starts on the
        // class selected on the page.
        std::optional<qint64> sinif = m_mevcut && m_mevcut->sinifId() ? m_mevcut->sinifId() : secim.secili.peek();
        int i = sinif ? m_sinif->findData(QVariant::fromValue(*sinif)) : -1;
        // An id that is not in the list falls back to the first class. With an empty list the
        // index stays -1, which kaydetBas turns down.
        if (i < 0 && m_sinif->count() > 0) i = 0;
        m_sinif->setCurrentIndex(i);
        v->addWidget(appEtiketliAlan(QStringLiteral("Sınıf *"), m_sinif));
        // A new plan, or one whose start cannot be read, begins on this week's Monday. The end has
        // no such default and stays empty.
        const auto basTarih = m_mevcut ? m_mevcut->haftaBaslangicTarih() : std::nullopt;
        m_bas = basTarih ? basTarih->date() : haftaBasi(QDate::currentDate());
        if (const auto bit = m_mevcut ? m_mevcut->haftaBitisTarih() : std::nullopt) m_bit = bit->date();
        *m_basMetni = tarihMetni(m_bas);
        *m_bitMetni = tarihMetni(m_bit);
        auto *tarihler = new QHBoxLayout;
        QPointer<QWidget> self(this);
        const auto kutu = [self, this](const QString &ad, bool basMi) {
            return appEtiketliAlan(ad, OgretmenKayit::secimKutusu(Lucide::calendar, ad, basMi ? m_basMetni : m_bitMetni, [self, this, basMi] {
                // The values are passed as parameters because captures would die with the lambda
                // object, while parameters live in the coroutine until the picker answers. The raw
                // form pointer may be used after the wait only once self has been tested.
                spawnDetached([](QPointer<QWidget> self, PlanFormu *f, bool basMi) -> QCoro::Task<> {
                    const QDate baslangic = (basMi ? f->m_bas : f->m_bit).value_or(QDate::currentDate());
                    // The picker's range hangs on the date it opens with: from 10 March 2025 it
                    // runs from 1 January 2024 to 1 January 2027.
                    const auto d = co_await appTarihSor(self, baslangic, QDate(baslangic.year() - 1, 1, 1), QDate(baslangic.year() + 2, 1, 1));
                    // A cancelled picker changes nothing. Otherwise the date is stored before its
                    // text, because the text is what wakes the warning below and the warning
                    // compares the dates.
                    if (!self || !d) co_return;
                    (basMi ? f->m_bas : f->m_bit) = *d;
                    *(basMi ? f->m_basMetni : f->m_bitMetni) = tarihMetni(*d);
                }(self, this, basMi), QStringLiteral("plan_formu"));
            }));
        };
        tarihler->addWidget(kutu(QStringLiteral("Hafta başlangıcı *"), true));
        tarihler->addWidget(kutu(QStringLiteral("Hafta bitişi"), false));
        v->addLayout(tarihler);
        // A week that ends before it starts is refused under the dates.
        v->addWidget(new Reactive(this, [bas = m_basMetni, bit = m_bitMetni, this](Reactive &r) {
            (*bas)();
            (*bit)();
            // The dates themselves are not reactive, so the two texts are read above just to have
            // this run again after a pick. Setting null takes the warning away.
            if (!haftaHatali()) return r.set(nullptr);
            auto *l = new QLabel(QStringLiteral("Hafta bitişi başlangıcından önce olamaz"));
            l->setTextFormat(Qt::PlainText);
            l->setObjectName(QStringLiteral("haftaUyarisi"));
            l->setStyleSheet(QStringLiteral("color: #c62828;"));
            r.set(l);
        }));
        m_tema = satir(QStringLiteral("Tema"), QStringLiteral("Örn. Sonbahar"), m_mevcut ? m_mevcut->tema() : std::nullopt);
        m_kazanimlar = cok(QStringLiteral("Kazanımlar"), m_mevcut ? m_mevcut->kazanimlar() : std::nullopt, 2);
        m_materyaller = cok(QStringLiteral("Materyaller"), m_mevcut ? m_mevcut->materyaller() : std::nullopt, 2);
        m_aciklama = cok(QStringLiteral("Açıklama"), m_mevcut ? m_mevcut->aciklama() : std::nullopt, 3);
        *m_durum = m_mevcut ? m_mevcut->durum() : QStringLiteral("taslak");
        // The chips share m_durum with the form, and the save reads the chosen code from it.
        v->addWidget(new AppSectionLabel(QStringLiteral("Durum")));
        v->addWidget(OgretmenKayit::secimCipleri({{QStringLiteral("taslak"), QStringLiteral("Taslak")}, {QStringLiteral("aktif"), QStringLiteral("Aktif")},
                                   {QStringLiteral("tamamlandi"), QStringLiteral("Tamamlandı")}},
                                  m_durum, QStringLiteral("Durum")));
        // The save row gets the controller's kaydetme, the same state that kaydetBas tests before
        // it starts.
        v->addLayout(appKaydetSatiri(this, m_c->kaydetme, [this] { kaydetBas(); }));
    }

private:
    // No end date is allowed, and so is a plan of one day: an end equal to the start passes, one
    // day earlier does not.
    bool haftaHatali() const { return m_bit && *m_bit < m_bas; }

    // Checks run one by one and the first that fails shows its message and stops, so nothing is
    // sent and the user's entries stay.
    void kaydetBas()
    {
        // A second press during a running save would send the plan twice, so it is dropped.
        if (m_c->kaydetme.peekBusy()) return;
        const ToastOptions eksik{.title = QStringLiteral("Eksik bilgi")};
        const QString baslik = m_baslik->text().trimmed();
        if (baslik.isEmpty()) return AppToast::warning(QStringLiteral("Başlık zorunlu"), eksik);
        if (!m_bas.isValid()) return AppToast::warning(QStringLiteral("Hafta başlangıcı seçin"), eksik);
        // The index is -1 when the teacher has no class to choose from; without this check the id
        // sent would be 0.
        if (m_sinif->currentIndex() < 0) return AppToast::warning(QStringLiteral("Sınıf seçin"), eksik);
        if (haftaHatali()) return AppToast::warning(QStringLiteral("Hafta bitişi başlangıcından önce olamaz"), eksik);
        // Decides between edit and new: it sets whether an id goes along and is passed to
        // appIstege with each optional text.
        const bool d = m_mevcut.has_value();
        // Dates go out as "yyyy-MM-dd", independent of the Turkish text in the boxes. A missing
        // end stays missing and is not sent as an empty string.
        EgitimPlanApiService::KaydetArgs a{.id = d ? std::optional<int>(int(m_mevcut->id())) : std::nullopt,
                                           .baslik = baslik,
                                           .aciklama = appIstege(m_aciklama->toPlainText(), d),
                                           .haftaBaslangic = m_bas.toString(QStringLiteral("yyyy-MM-dd")),
                                           .haftaBitis = m_bit ? std::optional<QString>(m_bit->toString(QStringLiteral("yyyy-MM-dd"))) : std::nullopt,
                                           .tema = appIstege(m_tema->text(), d),
                                           .kazanimlar = appIstege(m_kazanimlar->toPlainText(), d),
                                           .materyaller = appIstege(m_materyaller->toPlainText(), d),
                                           .durum = m_durum->peek(),
                                           .sinifId = int(m_sinif->currentData().toLongLong())};
        QPointer<QWidget> self(this);
        // The coroutine holds its own share of the controller, so the save can finish even if the
        // form is closed meanwhile. The form closes itself only on success; after a failure it
        // stays open with what was typed.
        spawnDetached([](QPointer<QWidget> self, std::shared_ptr<C> c, EgitimPlanApiService::KaydetArgs a) -> QCoro::Task<> {
            const bool ok = co_await c->planKaydet(std::move(a));
            if (ok && self) AdaptiveModal::close(self);
        }(self, m_c, std::move(a)), QStringLiteral("plan_formu"));
    }

    std::shared_ptr<C> m_c;
    std::optional<Plan> m_mevcut;
    // The start is a plain date since a plan must have one, whereas m_bit is empty for a plan
    // without an end.
    QDate m_bas;
    std::optional<QDate> m_bit;
    // Shared pointers, because the date boxes and the warning hold these texts too. Write one
    // whenever its date changes, or the box shows the old date and the warning is not checked
    // again.
    std::shared_ptr<Rx<QString>> m_basMetni = std::make_shared<Rx<QString>>();
    std::shared_ptr<Rx<QString>> m_bitMetni = std::make_shared<Rx<QString>>();
    std::shared_ptr<Rx<QString>> m_durum = std::make_shared<Rx<QString>>();
    QLineEdit *m_baslik = nullptr, *m_tema = nullptr;
    QComboBox *m_sinif = nullptr;
    QPlainTextEdit *m_kazanimlar = nullptr, *m_materyaller = nullptr, *m_aciklama = nullptr;
};

// The activity's fields are the shell's activity form; this adds its save.
class AktiviteFormu : public QWidget {
public:
    AktiviteFormu(std::shared_ptr<C> c, Plan plan, std::optional<Aktivite> mevcut) : m_c(std::move(c)), m_plan(std::move(plan)), m_mevcut(std::move(mevcut))
    {
        setObjectName(QStringLiteral("aktiviteFormu"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        // The fields are filled from the same copy that kaydetBas later takes the id and the order
        // from, so m_mevcut must be set before this.
        m_alanlar = new OgretmenEgitimPlanAktiviteFormu(m_mevcut, this);
        v->addWidget(m_alanlar);
        v->addLayout(appKaydetSatiri(this, m_c->kaydetme, [this] { kaydetBas(); }));
    }

private:
    // Works like the plan's save: ignore a press while busy, check, build the arguments, send,
    // close on success. The day and the area need no check because the fields start with a default
    // for both.
    void kaydetBas()
    {
        if (m_c->kaydetme.peekBusy()) return;
        const ToastOptions eksik{.title = QStringLiteral("Eksik bilgi")};
        const QString ad = m_alanlar->etkinlik()->text().trimmed();
        if (ad.isEmpty()) return AppToast::warning(QStringLiteral("Etkinlik adı zorunlu"), eksik);
        // Shows the message that the fields already display under the time buttons, so warning and
        // refusal cannot disagree.
        if (const auto hata = m_alanlar->saatHatasi()) return AppToast::warning(*hata, eksik);
        const bool d = m_mevcut.has_value();
        // A time that was not chosen stays empty. saatFmt would not do here, as it would send the
        // label "Seç" as a time.
        const auto saat = [](const std::optional<QTime> &t) { return t ? std::optional<QString>(t->toString(QStringLiteral("HH:mm"))) : std::nullopt; };
        // An edit sends back the stored order so that the activity keeps its place; a new one
        // sends 0.
        EgitimPlanApiService::AktiviteArgs a{.id = d ? std::optional<int>(int(m_mevcut->id())) : std::nullopt,
                                             .planId = int(m_plan.id()),
                                             .gun = m_alanlar->gun(),
                                             .saatBaslangic = saat(m_alanlar->baslangic()),
                                             .saatBitis = saat(m_alanlar->bitis()),
                                             .etkinlikAdi = ad,
                                             .aciklama = appIstege(m_alanlar->aciklama()->text(), d),
                                             .gelisimAlani = m_alanlar->alan(),
                                             .materyal = appIstege(m_alanlar->materyal()->text(), d),
                                             .notAlani = appIstege(m_alanlar->notAlani()->text(), d),
                                             .sira = d ? int(m_mevcut->sira()) : 0};
        QPointer<QWidget> self(this);
        // The form may be gone when the answer arrives, so self is tested before the modal is
        // closed through it.
        spawnDetached([](QPointer<QWidget> self, std::shared_ptr<C> c, EgitimPlanApiService::AktiviteArgs a) -> QCoro::Task<> {
            const bool ok = co_await c->aktiviteKaydet(std::move(a));
            if (ok && self) AdaptiveModal::close(self);
        }(self, m_c, std::move(a)), QStringLiteral("aktivite_formu"));
    }

    std::shared_ptr<C> m_c;
    // A copy taken when the form opened; the save uses its id to say which plan the activity
    // belongs to.
    Plan m_plan;
    std::optional<Aktivite> m_mevcut;
    OgretmenEgitimPlanAktiviteFormu *m_alanlar = nullptr;
};

// Opens the form for a new plan when `mevcut` is empty, or for an edit. Both first pass the class
// check, since the form requires a class.
void planFormAc(QWidget *ctx, std::shared_ptr<C> c, std::optional<Plan> mevcut)
{
    if (!OgretmenSinifSecici::formIcinSinifVar(QStringLiteral("Plan eklemek için atanmış bir sınıfınız olmalı.")))
        return;
    // The builder captures the controller and the plan by value, so it does not depend on this
    // call's arguments still being there.
    AdaptiveModal::open(ctx, mevcut ? QStringLiteral("Planı Düzenle") : QStringLiteral("Yeni Eğitim Planı"),
                        [c, mevcut](QWidget *) -> QWidget * { return new PlanFormu(c, mevcut); });
}

// Has no class check of its own, because an activity is added to a plan that already exists.
void aktiviteFormAc(QWidget *ctx, std::shared_ptr<C> c, Plan plan, std::optional<Aktivite> mevcut)
{
    AdaptiveModal::open(ctx, mevcut ? QStringLiteral("Aktiviteyi Düzenle") : QStringLiteral("Yeni Aktivite"),
                        [c, plan, mevcut](QWidget *) -> QWidget * { return new AktiviteFormu(c, plan, mevcut); });
}

// Asks first and runs `sil` only after a yes. A no, or a closed dialog that answers false, ends
// the coroutine without touching the data.
void silOnay(QWidget *ctx, const QString &baslik, const QString &metin, std::function<QCoro::Task<>()> sil)
{
    QPointer<QWidget> p(ctx);
    // `sil` is moved into a parameter for a reason: the callers pass coroutine lambdas whose
    // captures live in the function object, so it has to exist until the awaited delete has
    // finished.
    spawnDetached([](QPointer<QWidget> p, QString baslik, QString metin, std::function<QCoro::Task<>()> sil) -> QCoro::Task<> {
        const bool evet = co_await showConfirmDialog(p, baslik, metin, QStringLiteral("Sil"), true);
        if (evet) co_await sil();
    }(p, baslik, metin, std::move(sil)), QStringLiteral("egitim_plan"));
}

// The "İşlemler" menu of a plan or an activity: "Düzenle" and, in the danger colour, "Sil".
QWidget *duzenleSilMenusu(const QString &kimin, std::function<void()> duzenle, std::function<void()> sil)
{
    return IslemMenusu::buton({{QStringLiteral("Düzenle"), std::move(duzenle)}, {QStringLiteral("Sil"), std::move(sil), true}}, nullptr, kimin);
}

// One row of the list. The callbacks take copies of the plan, as the row can be redrawn with other
// data while a menu or dialog is open.
QWidget *planKarti(QWidget *ctx, std::shared_ptr<C> c, const Plan &p)
{
    QPointer<QWidget> pc(ctx);
    QWidget *sag = nullptr;
    // Plans that may not be edited get no menu at all, and `sag` stays null.
    if (c->duzenlenebilirMi(p))
        sag = duzenleSilMenusu(p.baslik(), [pc, c, p] { if (pc) planFormAc(pc, c, p); },
                                  [pc, c, p] {
                                      // The menu action can fire after the page has gone, and the
                                      // dialog needs a live widget to open on.
                                      if (!pc) return;
                                      silOnay(pc, QStringLiteral("Planı sil"), QStringLiteral("“") + p.baslik() + QStringLiteral("” planı ve tüm aktiviteleri silinsin mi?"),
                                              [c, id = p.id()]() -> QCoro::Task<> { co_await c->planSil(id); });
                                  });
    // Builds up to three lines, for example "06 Eki → 10 Eki • Aktif", "Tema: Sonbahar" and
    // "Papatya · 5 aktivite". The theme line drops out when it is missing or empty.
    QStringList alt{hafta(p, QStringLiteral("dd MMM")) + QStringLiteral(" • ") + durumEtiketi(p.durum())};
    if (p.tema() && !p.tema()->isEmpty()) alt << QStringLiteral("Tema: ") + *p.tema();
    QStringList chip;
    if (p.sinifAd() && !p.sinifAd()->isEmpty()) chip << *p.sinifAd();
    // The count is added even when the class name is missing, so the last line is never empty.
    chip << QString::number(p.aktiviteSayisi()) + QStringLiteral(" aktivite");
    alt << chip.join(QStringLiteral(" · "));
    // A tap only hands the plan to the controller; govde switches to the detail when seciliPlan
    // holds a plan.
    return OgretmenKayit::kayitSatiri({.icon = Lucide::bookOpen, .baslik = p.baslik(), .satirlar = alt, .sag = sag,
                        .onTap = [c, p] { c->spawn(c->planSec(p)); }});
}

// One activity with its done button and, if the plan may be edited, the menu. planDetay works out
// `duzenlenebilir` once and passes it in for all rows.
QWidget *aktiviteSatiri(QWidget *ctx, std::shared_ptr<C> c, const Plan &plan, const Aktivite &a, bool duzenlenebilir)
{
    QPointer<QWidget> pc(ctx);
    auto *sag = new QWidget;
    auto *h = new QHBoxLayout(sag);
    h->setContentsMargins(0, 0, 0, 0);
    auto *isaret = new AppActionButton(a.uygulandi() ? QStringLiteral("Uygulandı") : QStringLiteral("İşaretle"), AppActionButton::Variant::outlined, sag);
    isaret->setGlyph(a.uygulandi() ? Lucide::circleCheck : Lucide::circle);
    isaret->setAccessibleName((a.uygulandi() ? QStringLiteral("Uygulandı: ") : QStringLiteral("İşaretle: ")) + a.etkinlikAdi());
    if (a.uygulandi()) isaret->setAccentFn([](const AppThemeContext &t) { return t.colors().success.shade600; });
    // Marking as done does not depend on `duzenlenebilir`, so the button also works in plans the
    // teacher cannot edit. The click sends the activity as it was when the row was drawn.
    QObject::connect(isaret, &QAbstractButton::clicked, isaret, [c, a] { c->spawn(c->aktiviteUygulandiToggle(a)); });
    h->addWidget(isaret);
    if (duzenlenebilir)
        h->addWidget(duzenleSilMenusu(a.etkinlikAdi(), [pc, c, plan, a] { if (pc) aktiviteFormAc(pc, c, plan, a); },
                                         [pc, c, a] {
                                             if (!pc) return;
                                             silOnay(pc, QStringLiteral("Aktiviteyi sil"), QStringLiteral("“") + a.etkinlikAdi() + QStringLiteral("” aktivitesi silinsin mi?"),
                                                     [c, id = a.id()]() -> QCoro::Task<> { co_await c->aktiviteSil(id); });
                                         }));
    // The parts are collected first and joined later, so a missing time or material leaves no
    // stray bullet.
    QStringList detay;
    if (const auto s = a.saatAraligi()) detay << *s;
    detay << a.gelisimEtiket();
    if (a.materyal() && !a.materyal()->isEmpty()) detay << *a.materyal();
    return OgretmenKayit::kayitSatiri({.icon = Lucide::sparkles, .baslik = a.etkinlikAdi(),
                        .satirlar = {detay.join(QStringLiteral(" • ")), a.aciklama().value_or(QString())}, .sag = sag});
}

// Draws the header from the plan passed in and the rest from the controller's aktiviteler. The
// header stands outside the loading region, which keeps the back button usable while activities
// load or after loading has failed.
QWidget *planDetay(QWidget *ctx, std::shared_ptr<C> c, const Plan &plan)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto *ust = new QHBoxLayout;
    auto *geri = new AppActionButton(QString(), AppActionButton::Variant::text, w);
    geri->setGlyph(Lucide::arrowLeft);
    geri->setAccessibleName(QStringLiteral("Planlara dön"));
    geri->setToolTip(QStringLiteral("Planlara dön"));
    // Nothing is hidden here: planKapat acts on the controller, and govde brings back the list
    // once seciliPlan is empty.
    QObject::connect(geri, &QAbstractButton::clicked, geri, [c] { c->planKapat(); });
    ust->addWidget(geri);
    // The stretch of 1 gives the title the spare width and pushes state and menu to the right
    // edge.
    ust->addWidget(appMetin(plan.baslik(), AppStil::kayitBasligi(), false, w), 1);
    ust->addWidget(appMetin(durumEtiketi(plan.durum()), AppStil::ikincil(), false, w));
    const bool duzenlenebilir = c->duzenlenebilirMi(plan);
    QPointer<QWidget> pc(ctx);
    if (duzenlenebilir)
        ust->addWidget(duzenleSilMenusu(plan.baslik(), [pc, c, plan] { if (pc) planFormAc(pc, c, plan); },
                                           [pc, c, plan] {
                                               if (!pc) return;
                                               silOnay(pc, QStringLiteral("Planı sil"), QStringLiteral("“") + plan.baslik() + QStringLiteral("” planı ve tüm aktiviteleri silinsin mi?"),
                                                       [c, id = plan.id()]() -> QCoro::Task<> { co_await c->planSil(id); });
                                           }));
    v->addLayout(ust);
    v->addWidget(LoadRegion::of<QList<Aktivite>>(
                     w, c->aktiviteler,
                     [ctx, c, plan, duzenlenebilir](const QList<Aktivite> &list) -> QWidget * {
                         auto *col = new QWidget;
                         auto *cl = new QVBoxLayout(col);
                         cl->setContentsMargins(0, 0, 0, 0);
                         cl->setSpacing(AppGap::xs());
                         // The week is put in first and serves as the section's heading, so the
                         // entries after it form the body.
                         QStringList ozet{hafta(plan, QStringLiteral("dd MMMM"))};
                         // The first entry spells out std::pair so that the list's element type
                         // can be deduced; the others may then be plain braces.
                         for (const auto &[etiket, metin] : {std::pair{QStringLiteral("Tema"), plan.tema()}, {QStringLiteral("Kazanımlar"), plan.kazanimlar()},
                                                             {QStringLiteral("Materyaller"), plan.materyaller()}, {QStringLiteral("Açıklama"), plan.aciklama()}})
                             if (metin && !metin->isEmpty()) ozet << etiket + QStringLiteral(": ") + *metin;
                         // With just the week in the list there is no body, and the section is
                         // left out. A plan with only the theme "Sonbahar" has two entries and
                         // shows "Tema: Sonbahar" under the week.
                         if (ozet.size() > 1) cl->addWidget(OgretmenKayit::bolum(ozet.first(), {}, appMetin(ozet.mid(1).join(QLatin1Char('\n')), AppStil::ikincil(), true, nullptr)));
                         const auto gruplar = C::grupla(list);
                         // The order of the days comes from gunKodlari, not from the grouped
                         // result, and days without activities get no heading.
                         for (const QString &g : C::gunKodlari()) {
                             if (!gruplar.contains(g)) continue;
                             auto *gun = new QWidget;
                             auto *gl = new QVBoxLayout(gun);
                             gl->setContentsMargins(0, 0, 0, 0);
                             for (const Aktivite &a : gruplar.value(g)) gl->addWidget(aktiviteSatiri(ctx, c, plan, a, duzenlenebilir));
                             cl->addWidget(OgretmenKayit::bolum(gunAdi(g), QString::number(gruplar.value(g).size()) + QStringLiteral(" aktivite"), gun));
                         }
                         if (gruplar.isEmpty())
                             cl->addWidget(new AppEmptyState(Lucide::calendar, QStringLiteral("Aktivite eklenmemiş"),
                                                                  QStringLiteral("Bu plana henüz günlük aktivite girilmemiş.")));
                         // Takes up the free height below, so a short plan stays at the top.
                         cl->addStretch();
                         return verticalScrollOf(col);
                     },
                     {.skeleton = [] { return new CardSkeleton; },
                      .empty = [] {
                          return new AppEmptyState(Lucide::calendar, QStringLiteral("Aktivite eklenmemiş"), QStringLiteral("Bu plana henüz günlük aktivite girilmemiş."));
                      },
                      .retry = [c, plan] { c->spawn(c->planSec(plan)); },
                      .errorTitle = QStringLiteral("Bir sorun oluştu")}),
                 1);
    return w;
}

// The region handles loading, errors and a list with no plans; the builder inside it deals with
// the filter.
QWidget *planListesi(QWidget *ctx, std::shared_ptr<C> c)
{
    return OgretmenKayit::listeBolgesi<QList<Plan>>(
        c->planlar,
        [ctx, c](const QList<Plan> &list) -> QWidget * {
            // A reactive part inside the loaded region: changing the filter redraws chips and
            // cards from the list already held, without loading again.
            return new Reactive(nullptr, [ctx, c, list](Reactive &r) {
                // Must be read inside this builder, since that read is what ties the redraw to the
                // filter.
                const QString f = c->durumFiltre();
                auto *col = new QWidget;
                auto *cl = new QVBoxLayout(col);
                cl->setContentsMargins(0, 0, 0, 0);
                cl->setSpacing(AppGap::xs());
                auto *filtreler = new QWidget(col);
                auto *fl = new QHBoxLayout(filtreler);
                fl->setContentsMargins(0, 0, 0, 0);
                for (const auto &[kod, ad] : {std::pair{QStringLiteral("tum"), QStringLiteral("Tümü")}, {QStringLiteral("aktif"), QStringLiteral("Aktif")},
                                              {QStringLiteral("tamamlandi"), QStringLiteral("Tamamlandı")}, {QStringLiteral("taslak"), QStringLiteral("Taslak")}}) {
                    // The init capture copies the code into the chip's callback, because the
                    // loop's binding is gone by the time of a click.
                    auto *chip = new AppFilterChip(ad, f == kod, [c, kod = kod] { c->durumFiltre = kod; }, filtreler);
                    chip->setAccessibleName(QStringLiteral("Durum: ") + ad);
                    fl->addWidget(chip);
                }
                fl->addStretch();
                cl->addWidget(filtreler);
                const QList<Plan> gosterilen = c->filtreliListe(list);
                // Plans exist but none has the chosen state, so the text points to the filter. The
                // chips stay above it, which gives the way back.
                if (gosterilen.isEmpty())
                    cl->addWidget(new AppEmptyState(Lucide::filter, QStringLiteral("Bu durumda plan yok"), QStringLiteral("Farklı bir durum filtresi seçin.")));
                for (const Plan &p : gosterilen) cl->addWidget(planKarti(ctx, c, p));
                cl->addStretch();
                r.set(verticalScrollOf(col));
            });
        },
        {.skeleton = [] { return new CardSkeleton; },
         .empty = OgretmenSinifSecici::bosDurum(QStringLiteral("Henüz eğitim planı yok"),
                                                QStringLiteral("Kurumunuz bir haftalık plan eklediğinde burada görünür.")),
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Bir sorun oluştu")});
}

// Stacks class picker, list, detail and add button. List and detail are both in the layout, and
// the effect below keeps exactly one of them visible.
QWidget *govde(std::shared_ptr<C> c, QWidget *ctxHolder)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::md());
    v->addWidget(new OgretmenSinifSecici(w));
    QPointer<QWidget> ctx(ctxHolder);
    auto *liste = planListesi(ctxHolder, c);
    v->addWidget(liste, 1);
    auto *detay = new Reactive(w, [c, ctx](Reactive &r) {
        const auto plan = c->seciliPlan();
        // Without a selection the detail is emptied; the same happens if the page's widget has
        // already gone.
        if (!plan || !ctx) return r.set(nullptr);
        r.set(planDetay(ctx, c, *plan));
    });
    v->addWidget(detay, 1);
    // Both areas have stretch 1, but a hidden widget takes no room in a layout, so the visible one
    // fills the height. The list is hidden and not destroyed while a plan is open.
    effect(w, [c, liste, detay] {
        const bool acik = c->seciliPlan().has_value();
        liste->setVisible(!acik);
        detay->setVisible(acik);
    });
    // Has three outcomes: no selection offers a new plan, an editable plan offers a new activity,
    // and any other plan gets an empty row.
    v->addWidget(new Reactive(w, [c, ctx](Reactive &r) {
        const auto plan = c->seciliPlan();
        auto *row = new QWidget;
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addStretch();
        if (!plan) {
            h->addWidget(new AppFab(Lucide::plus, QStringLiteral("Plan Ekle"), [ctx, c] { if (ctx) planFormAc(ctx, c, std::nullopt); }, {}, row));
        } else if (c->duzenlenebilirMi(*plan)) {
            // Copies the plan out of the optional, which is local to this builder and gone when
            // the button is pressed.
            h->addWidget(new AppFab(Lucide::plus, QStringLiteral("Aktivite Ekle"), [ctx, c, p = *plan] { if (ctx) aktiviteFormAc(ctx, c, p, std::nullopt); }, {}, row));
        }
        r.set(row);
    }));
    return w;
}

// The holder is made first because the controller's scope, the page refresh and the class
// selection are all tied to it. The content itself is built by the callback, which keeps its own
// share of the controller.
QWidget *sayfaGovdesi()
{
    auto *holder = new QWidget;
    auto c = ControllerScope::share<C>(holder, C::tag);
    PageRefresh::katil(holder, c);
    OgretmenSinifSecimController::sayfayaKatil(holder);
    return appGenislikliGovde(holder, 760, 1000, [c, holder] { return govde(c, holder); });
}

} // namespace

// The body is created while the base class is being constructed, before this object is complete,
// so sayfaGovdesi is a free function that needs nothing from the view.
OgretmenEgitimPlanView::OgretmenEgitimPlanView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Eğitim Planı"),
                     .subtitle = QStringLiteral("Haftalık plan, tema, kazanım ve günlük aktiviteler"),
                     .body = sayfaGovdesi()},
                    parent)
{
    setObjectName(QStringLiteral("ogretmenEgitimPlanView"));
}
