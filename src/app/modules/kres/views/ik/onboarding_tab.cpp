/*
 * Builds the page of staff induction processes, with three counts above the cards, and the dialog
 * that starts a new process. The controller's surecler passes through LoadRegion into icerik,
 * whose effect turns the processes into cards with satir and hands them to one KartListesi. Clicks
 * come back through eylemler to gorevTamamla, which gives the controller the process id and the
 * task's position. Cards and actions therefore share two agreements: the buttons stand in task
 * order, and an open task's text begins with "○ ". The dialog needs both the staff and the
 * processes before it offers a choice.
 */
#include "app/modules/kres/views/ik/onboarding_tab.h"

#include "app/core/format/app_format.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/modules/kres/controllers/ik/kurum_personel_onboarding_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/core/page/load_region.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/rx.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "app/core/ui/components/app_action_button.h"

#include <QCoroTask>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>


namespace {

const QString kLog = QStringLiteral("kres.ik.onboarding");

using Ctl = std::shared_ptr<KurumPersonelOnboardingController>;
using C = KurumPersonelOnboardingController;

// The lambda captures nothing and takes its values as parameters: a coroutine keeps its parameters
// in its own frame, while captures would be gone with the temporary lambda after the first
// suspension. The copied shared pointer also keeps the controller alive until the call ends, even
// if the tab is closed meanwhile.
void gorevTamamla(Ctl c, qint64 surecId, int index)
{
    spawnDetached([](Ctl c, qint64 id, int i) -> QCoro::Task<> { co_await c->gorevTamamla(id, i); }(c, surecId, index), kLog);
}

// A process's card: the mentor and start, the status and progress as badges, the probation's
// end (in the warning colour within a week), and one button per task: a done one inactive, an
// open one completes it (also from the menu).
KartListe::Satir satir(const OnboardingSureci &s, bool mesgul)
{
    using KartListe::Ton;
    KartListe::Satir k = IkParca::kisiKarti(s.id(), s.adSoyad());
    // A process without a status gets the empty text, which matches neither comparison below: its
    // badge takes the primary tone and no probation line appears.
    const QString durum = s.durum().value_or(QString());
    k.rozetler << KartListe::Rozet{AppFormat::upper(PersonelLabel::onboarding(durum)),
                                   {durum == QStringLiteral("tamamlandi") ? Ton::basari : Ton::birincil}};
    // Adding 0.5 before floor rounds to the nearest whole percent: a progress of 0.666 gives 66.6,
    // then 67.1, and shows as 67%.
    k.rozetler << KartListe::Rozet{QString::number(int(std::floor(s.ilerleme() * 100.0 + 0.5))) + QStringLiteral("%"), {Ton::birincil}};
    k.altlar << QStringLiteral("Mentor: ") + (s.mentorAdi().isEmpty() ? QStringLiteral("-") : s.mentorAdi()) + QStringLiteral(" • Başlangıç: ")
                    + s.baslangicTarihi();
    KartListe::Ek e;
    e.cerceve = false;
    if (durum == QStringLiteral("devam_ediyor")) {
        if (const auto bitis = s.denemeBitis()) {
            int gun = 0;
            // kalanMetni returns the text and writes the days left into gun, which then picks the
            // tone: 6 days give the warning tone, 7 the faint one.
            const QString kalan = C::kalanMetni(*bitis, QDateTime::currentDateTime(), &gun);
            e.satirlar << QStringLiteral("Deneme bitiş: ") + s.denemeBitisMetni().value_or(QString()) + QStringLiteral(" (") + kalan + QLatin1Char(')');
            e.satirTonu = {gun < 7 ? Ton::uyari : Ton::soluk};
        }
    }
    // Finished tasks keep their button too, so a button's position equals the task's index.
    // Leaving one out would make the later buttons complete the wrong task.
    for (const OnboardingSureci::Gorev &t : s.gorevler()) {
        const QString gorev = t.ad.isEmpty() ? QStringLiteral("-") : t.ad;
        e.dugmeler << KartListe::Dugme{(t.tamamlandi ? QStringLiteral("✓ ") : QStringLiteral("○ ")) + gorev,
                                       {t.tamamlandi ? Ton::basari : Ton::birincil}, false, t.tamamlandi || mesgul};
        if (!t.tamamlandi) k.menuAdlari << QStringLiteral("Tamamla: ") + gorev;
    }
    k.menu = !k.menuAdlari.isEmpty();
    // The extra part is attached only when it has a line or a button; the menu handler in eylemler
    // checks for its absence.
    if (!e.satirlar.isEmpty() || !e.dugmeler.isEmpty()) k.ek = e;
    return k;
}

// A task's button or menu entry completes it (the button's index is the task's).
KartListesi::Eylemler eylemler(Ctl c)
{
    KartListesi::Eylemler e;
    e.dugme = [c](const KartListe::Satir &k, int i) {
        if (i >= 0) gorevTamamla(c, k.id, i);
    };
    e.menu = [c](const KartListe::Satir &k) {
        QList<KartListe::Girdi> out;
        if (!k.ek) return out;
        for (int i = 0; i < k.ek->dugmeler.size(); ++i) {
            const KartListe::Dugme &d = k.ek->dugmeler[i];
            // The menu recognises open tasks by the prefix satir wrote, and mid(2) cuts off its
            // two characters, the circle and the space. With tasks done, open, open the entries
            // carry the indices 1 and 2. Changing the prefix or the "Tamamla: " text in one place
            // means changing it in the other.
            if (d.metin.startsWith(QStringLiteral("○ ")))
                out << KartListe::Girdi{QStringLiteral("Tamamla: ") + d.metin.mid(2), [c, id = k.id, i] { gorevTamamla(c, id, i); }};
        }
        return out;
    };
    return e;
}

// The tab's content for loaded data, empty or not. The counts are given as functions that read the
// controller, and the list is filled by an effect tied to the returned widget.
QWidget *icerik(Ctl c)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xsSm());
    v->addWidget(appStatIzgarasi({{QStringLiteral("Aktif"), Lucide::flag, AppStil::ton(&AppColors::primary), QStringLiteral("onbAktif"), [c] { return QString::number(c->aktifler().size()); }},
                                  {QStringLiteral("Tamamlanan"), Lucide::circleCheck, AppStil::ton(&AppColors::success, &ColorScale::shade600), QStringLiteral("onbTamamlanan"), [c] { return QString::number(c->tamamlananSayisi()); }},
                                  {QStringLiteral("Deneme Yaklaşan"), Lucide::clock, AppStil::ton(&AppColors::warning, &ColorScale::shade600), QStringLiteral("onbDeneme"), [c] { return QString::number(c->denemeYaklasanlar().size()); }}}, {},
                                 w));
    // One painted list for every process, however many the nursery has.
    auto *liste = new KartListesi(eylemler(c), w);
    liste->setAccessibleName(QStringLiteral("Onboarding süreçleri"));
    v->addWidget(liste);
    effect(w, [liste, c] {
        QList<KartListe::Satir> rows;
        // Read here so that the effect also runs when a task's completion starts or ends, and the
        // cards are rebuilt with their buttons blocked or released.
        const bool mesgul = c->gorevIslemi.busy();
        if (c->surecler.hasValue())
            for (const OnboardingSureci &s : c->surecler.value()) rows.append(satir(s, mesgul));
        // Visibility is decided before the rows are moved away, since the moved list can no longer
        // be asked whether it was empty. The untracked call keeps whatever goster reads from
        // becoming a trigger of this effect.
        liste->setVisible(!rows.isEmpty());
        untracked([&] { liste->goster(std::move(rows)); });
    });
    return w;
}

} // namespace

OnboardingTab::OnboardingTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("onboardingTab"));
    auto mod = Di::findShared<PersonelModuleController>();
    auto c = Di::findShared<KurumPersonelOnboardingController>();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Onboarding süreçleri yüklenemedi");
    // An empty list gets the same content as a filled one, so the three counts stay on the page
    // and the card list hides itself.
    views.empty = [c] { return icerik(c); };
    body.column->addWidget(
        LoadRegion::of<QList<OnboardingSureci>>(body.content, c->surecler, [c](const QList<OnboardingSureci> &) { return icerik(c); }, views));
    auto *fabBtn = new AppFab(Lucide::plus, QStringLiteral("Yeni Onboarding"), {});
    auto *page = IkParca::fabli(appListeSonu(body), fabBtn);
    v->addWidget(page);
    QPointer<QWidget> self(this);
    QObject::connect(fabBtn, &QAbstractButton::clicked, this, [self, c, mod] { if (self) baslatDialog(self, c, mod); });
    IkParca::okumalariAc(this, false, {c});
}

// The form's choices are built by secimler once both reads have data; Save then passes the chosen
// ids to baslat. The new staff member is required, the mentor is optional.
void OnboardingTab::baslatDialog(QWidget *context, std::shared_ptr<KurumPersonelOnboardingController> c,
                                 std::shared_ptr<PersonelModuleController> mod)
{
    AdaptiveModal::open(context, QStringLiteral("Onboarding Başlat"), [c, mod](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("onboardingFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // Both choices are ids as text, empty while nothing is chosen. They live outside secimler,
        // so building the fields again keeps what the user had picked.
        auto secilen = std::make_shared<QString>();
        auto mentor = std::make_shared<QString>();
        // Staff who already have a process get no second one: the choices wait for both the
        // staff and the processes (while either loads or after it failed the form says so), so
        // nobody is offered for want of the process list.
        const std::function<QWidget *()> secimler = [c, mod, secilen, mentor]() -> QWidget * {
            auto *w = new QWidget;
            auto *col = new QVBoxLayout(w);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(AppGap::xsSm());
            const QSet<qint64> surecli = c->surecliPersonel();
            QList<AppSecenek> yeniler{{QString(), QStringLiteral("Seçiniz")}};
            QList<AppSecenek> herkes;
            for (const IkPersonel &p : mod->personeller()) {
                // Rows with id 0 are in neither list. A person without a name stays selectable and
                // shows as "-".
                if (p.id() == 0) continue;
                const QString ad = p.adSoyad().isEmpty() ? QStringLiteral("-") : p.adSoyad();
                herkes.append({QString::number(p.id()), ad});
                if (!surecli.contains(p.id())) yeniler.append({QString::number(p.id()), ad});
            }
            // If the chosen person is no longer offered, for example because a process for them
            // has appeared since, the choice is dropped, so Save can't send an id the field
            // doesn't show.
            if (!std::any_of(yeniler.begin(), yeniler.end(), [secilen](const AppSecenek &s) { return s.first == *secilen; })) secilen->clear();
            auto *mentorHolder = new QWidget(w);
            auto *mentorLayout = new QVBoxLayout(mentorHolder);
            mentorLayout->setContentsMargins(0, 0, 0, 0);
            // The mentor is never the new staff member.
            const auto mentorlar = [herkes, secilen, mentor, mentorHolder, mentorLayout] {
                // takeAt hands over the layout item but not its widget, so the old field has to be
                // deleted separately or it would stay visible under the new one.
                while (auto *item = mentorLayout->takeAt(0)) {
                    if (auto *old = item->widget()) old->deleteLater();
                    delete item;
                }
                QList<AppSecenek> list{{QString(), QStringLiteral("Yok")}};
                for (const auto &h : herkes)
                    if (h.first != *secilen) list.append(h);
                // Must come before the field is built, which takes *mentor as its current value.
                // If 7 was the mentor and 7 is now picked as the new staff member, the mentor
                // falls back to "Yok".
                if (*mentor == *secilen) mentor->clear();
                mentorLayout->addWidget(appSecimAlani(QStringLiteral("Mentor (opsiyonel)"), list, *mentor,
                                                   [mentor](const QString &k) { *mentor = k; }, mentorHolder));
            };
            col->addWidget(appSecimAlani(QStringLiteral("Yeni Personel"), yeniler, *secilen, [secilen, mentorlar](const QString &k) {
                *secilen = k;
                mentorlar();
            }, w));
            // Fills the holder for the first time; without this call the mentor field would appear
            // only after a staff member is picked.
            mentorlar();
            col->addWidget(mentorHolder);
            return w;
        };
        // The tab itself shows nothing from the staff list, so the dialog opens that read before
        // waiting on it.
        mod->personelAc();
        // The two waits are nested: the staff come first, then the processes, and each has its own
        // error text and retry.
        v->addWidget(IkParca::okumaBekle(body, mod->personel(), [mod] { mod->personelYenile(); }, QStringLiteral("Personel yüklenemedi"),
                                         [c, secimler] {
                                             return IkParca::okumaBekle(nullptr, c->surecler, [c] { c->retry(); },
                                                                        QStringLiteral("Onboarding süreçleri yüklenemedi"), secimler);
                                         }));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Başlat"));
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->baslatma);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // Without a staff member the click does nothing and the form stays open.
            if (secilen->isEmpty()) return;
            // Stays without a value when "Yok" is chosen, which tells baslat that there is no
            // mentor rather than passing the id 0.
            std::optional<qint64> m;
            if (!mentor->isEmpty()) m = mentor->toLongLong();
            appFormuKaydet(body, b, c->baslat(secilen->toLongLong(), m), kLog);
        });
        return body;
    }, finansDialogWidth(context, 360));
}
