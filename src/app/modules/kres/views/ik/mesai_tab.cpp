/*
 * Shows who is at work today and lets the user start or end work time and add or delete shifts.
 * The tab first waits for staff, leave, today's summaries, monthly hours and shifts, one inside
 * the other, and then builds the counters and one list of cards. Cards are computed from the two
 * controllers inside an effect, while presses go the other way through `eylemler`. The card's
 * button and its menu share the same handlers, so both obey the same check. The shift dialog keeps
 * its choices in shared values until they are saved.
 */
#include "app/modules/kres/views/ik/mesai_tab.h"

#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_time_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/modules/kres/controllers/ik/kurum_personel_mesai_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/rx.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "app/core/ui/components/app_action_button.h"

#include <QCoroTask>
#include <QTime>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>


namespace {

const QString kLog = QStringLiteral("kres.ik.mesai");

// Asks first and deletes after a yes. The coroutine goes on after this function has returned, so
// everything it needs is passed by value into its frame.
void vardiyaSilSor(QWidget *ctx, std::shared_ptr<KurumPersonelMesaiController> c, qint64 id, QString metin)
{
    spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<KurumPersonelMesaiController> c, qint64 id,
                     QString metin) -> QCoro::Task<> {
        // The guarded pointer turns null if the widget is destroyed, and the dialog needs a living
        // one to open over.
        if (!ctx) co_return;
        const bool evet = co_await showConfirmDialog(ctx, QStringLiteral("Vardiya silinsin mi?"),
                                                     metin + QStringLiteral(" vardiyası silinecek."),
                                                     QStringLiteral("Sil"), true);
        // The question may stay open for any length of time, so the controller is asked again
        // whether it has been closed in the meantime.
        if (evet && !c->isClosed()) co_await c->vardiyaSil(id);
    }(QPointer<QWidget>(ctx), std::move(c), id, std::move(metin)), kLog);
}

using Ctl = std::shared_ptr<KurumPersonelMesaiController>;

// One wording for the card, the menu and the deletion question, so a shift can be recognised in
// all three.
QString vardiyaMetni(const Vardiya &v)
{
    return gunTr(v.gun()) + QLatin1Char(' ') + v.baslangic() + QLatin1Char('-') + v.bitis();
}

// Work time can always be ended (also on a day of leave); started only when the person may.
bool mesaiEtkin(const PersonelModuleController &mod, const KurumPersonelMesaiController &c, qint64 id)
{
    return c.mesaide(id) || mod.mesaiBaslatabilir(id);
}

// A member's card: the status, today's and the month's hours, the shifts; the work-time button
// and "Vardiya" on the card; both and each shift's deletion in its menu.
KartListe::Satir satir(const PersonelModuleController &mod, const KurumPersonelMesaiController &c, const IkPersonel &p)
{
    using KartListe::Ton;
    KartListe::Satir k = IkParca::kisiKarti(p.id(), p.adSoyad());
    // Being at work outranks leave: a member on leave today whose work time is running gets the
    // "at work" badge, and the button offers to end it.
    const bool mesaide = c.mesaide(k.id);
    const bool izinli = mod.personelBugunIzinli(k.id);
    if (mesaide) k.rozetler << KartListe::Rozet{QStringLiteral("MESAİDE"), {Ton::birincil}};
    else if (izinli) k.rozetler << KartListe::Rozet{QStringLiteral("İZİNLİ"), {Ton::uyari}};
    else k.rozetler << KartListe::Rozet{QStringLiteral("DIŞARDA"), {Ton::soluk}};
    k.altlar << (p.pozisyon().isEmpty() ? QStringLiteral("-") : p.pozisyon());
    const QList<Vardiya> vardiyalar = c.personelVardiyalari(k.id);
    // Today's figure comes in minutes and the month's already in hours. Dividing by 60.0 and not
    // 60 keeps the fraction: 450 minutes are 7.5 hours, not 7.
    k.altlar << QStringLiteral("Bugün ") + IkParca::birOndalik(c.bugunDakika(k.id) / 60.0) + QStringLiteral(" sa • Bu ay ")
                    + IkParca::birOndalik(c.aylikSaat(k.id)) + QStringLiteral(" sa • ") + QString::number(vardiyalar.size())
                    + QStringLiteral(" vardiya");
    KartListe::Ek e;
    e.cerceve = false;
    QStringList metinler;
    // The texts are collected once, then joined into a line on the card and repeated one by one as
    // deletion entries below.
    for (const Vardiya &v : vardiyalar) metinler << vardiyaMetni(v);
    if (!metinler.isEmpty()) e.satirlar << metinler.join(QStringLiteral(" • "));
    const bool etkin = mesaiEtkin(mod, c, k.id);
    const QString mesai = mesaide ? QStringLiteral("Mesaiyi Bitir") : QStringLiteral("Mesai Başlat");
    // The order matters: `eylemler` tells the buttons apart by index, 0 for work time and 1 for
    // the shift dialog. The first is inactive while a change runs or when the member may neither
    // end nor start.
    e.dugmeler = {{mesai, {mesaide ? Ton::tehlike : izinli ? Ton::soluk : Ton::birincil}, true, !etkin || c.islem.busy()},
                  {QStringLiteral("Vardiya"), {Ton::birincil}}};
    // These names must match the entries that `eylemler` builds for the menu in wording, order and
    // condition, as they announce what it will hold.
    if (etkin) k.menuAdlari << mesai;
    k.menuAdlari << QStringLiteral("Vardiya");
    for (const QString &m : metinler) k.menuAdlari << QStringLiteral("Vardiyayı sil: ") + m;
    k.menu = true;
    k.ek = e;
    return k;
}

KartListesi::Eylemler eylemler(std::shared_ptr<PersonelModuleController> mod, Ctl c, QPointer<QWidget> ctx)
{
    const auto mesai = [mod, c](qint64 id) {
        // Checked again at the press, because the state may have changed since the card was
        // painted.
        if (!mesaiEtkin(*mod, *c, id)) return;
        // Ending or starting is decided by the controller's present state, not by the text on the
        // button.
        if (c->mesaide(id))
            spawnDetached([](Ctl c, qint64 id) -> QCoro::Task<> { co_await c->mesaiBitir(id); }(c, id), kLog);
        else
            spawnDetached([](Ctl c, qint64 id) -> QCoro::Task<> { co_await c->mesaiBaslat(id); }(c, id), kLog);
    };
    const auto vardiya = [c, ctx](qint64 id) {
        if (ctx) MesaiTab::vardiyaDialog(ctx, c, id);
    };
    KartListesi::Eylemler e;
    // Takes the index of the button as laid out in `satir`; any other index does nothing.
    e.dugme = [mesai, vardiya](const KartListe::Satir &k, int i) {
        if (i == 0) mesai(k.id);
        else if (i == 1) vardiya(k.id);
    };
    // The menu is built from the controllers when it is asked for, not from the row, so it lists
    // the shifts as they are at that moment.
    e.menu = [mod, c, ctx, mesai, vardiya](const KartListe::Satir &k) {
        QList<KartListe::Girdi> out;
        const qint64 id = k.id;
        if (mesaiEtkin(*mod, *c, id))
            out << KartListe::Girdi{c->mesaide(id) ? QStringLiteral("Mesaiyi Bitir") : QStringLiteral("Mesai Başlat"), [mesai, id] { mesai(id); }};
        out << KartListe::Girdi{QStringLiteral("Vardiya"), [vardiya, id] { vardiya(id); }};
        for (const Vardiya &v : c->personelVardiyalari(id)) {
            // The id and the text are copied because the entry runs later, when the loop's `v` no
            // longer exists.
            const qint64 vid = v.id();
            const QString metin = vardiyaMetni(v);
            out << KartListe::Girdi{QStringLiteral("Vardiyayı sil: ") + metin, [ctx, c, vid, metin] {
                                        if (ctx) vardiyaSilSor(ctx, c, vid, metin);
                                    }, true};
        }
        return out;
    };
    return e;
}

QWidget *icerik(std::shared_ptr<PersonelModuleController> mod, Ctl c)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xsSm());
    // Both counts come from the same list of active members, so the people at work are never more
    // than the active ones and the difference shown as "Dışarda" cannot fall below 0.
    const auto sayilar = [mod, c] {
        const QList<IkPersonel> aktif = mod->aktifPersoneller();
        int mesaide = 0;
        for (const IkPersonel &p : aktif) mesaide += c->mesaide(p.id()) ? 1 : 0;
        return std::pair<int, int>{mesaide, int(aktif.size())};
    };
    // "Dışarda" is everyone active who is not at work: 12 active and 5 at work give 7. Members on
    // leave are among those 7, though their cards carry the leave badge.
    v->addWidget(appStatIzgarasi({{QStringLiteral("Mesaide"), Lucide::circleCheck, AppStil::ton(&AppColors::primary), QStringLiteral("mesaiMesaide"), [sayilar] { return QString::number(sayilar().first); }},
                                  {QStringLiteral("Aktif"), Lucide::users, AppStil::ton(&AppColors::info), QStringLiteral("mesaiAktif"), [sayilar] { return QString::number(sayilar().second); }},
                                  {QStringLiteral("Dışarda"), Lucide::logOut, AppStil::ton(&AppColors::neutral), QStringLiteral("mesaiDisarda"), [sayilar] { return QString::number(sayilar().second - sayilar().first); }}}, {},
                                 w));
    // One painted list for every member, however many the nursery has.
    auto *liste = new KartListesi(eylemler(mod, c, QPointer<QWidget>(w)), w);
    liste->setAccessibleName(QStringLiteral("Mesai"));
    auto *bos = new KresEmptyState(Lucide::users, QStringLiteral("Aktif personel yok"), QStringLiteral("Personel ekleyince burada görünür."), w);
    v->addWidget(liste);
    v->addWidget(bos);
    // Rebuilds all rows when something read here changes; the list and the empty notice are never
    // visible together.
    effect(w, [liste, bos, mod, c] {
        QList<KartListe::Satir> rows;
        for (const IkPersonel &p : mod->aktifPersoneller()) rows.append(satir(*mod, *c, p));
        bos->setVisible(rows.isEmpty());
        liste->setVisible(!rows.isEmpty());
        // Untracked, so that whatever the list reads while taking the rows does not become a
        // reason for this effect to run again.
        untracked([&] { liste->goster(std::move(rows)); });
    });
    return w;
}

} // namespace

MesaiTab::MesaiTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mesaiTab"));
    auto mod = Di::findShared<PersonelModuleController>();
    auto c = Di::findShared<KurumPersonelMesaiController>();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    // Shared by the staff region and all the layers inside it, so a retry at any depth asks again
    // for the staff and the work time reads.
    const auto yenile = [mod, c] {
        mod->personelYenile();
        c->retry();
    };
    // The cards count from today's summaries, the month's hours and the shifts: each shows its
    // own load or failure until it holds an answer, so no figure reads 0 for want of one. An
    // empty answer is an answer (nobody at work yet today, no shifts).
    const auto katman = [yenile](auto &state, QString hata, std::function<QWidget *()> ic) {
        return IkParca::okumaBekle(nullptr, state, yenile, std::move(hata), std::move(ic));
    };
    // Who is on leave today decides the status and whether work time can start.
    body.column->addWidget(IkParca::personelBolgesi(body.content, mod, [mod, c, katman]() -> QWidget * {
        // Each layer is built inside the one before it, so `icerik` runs only after all four hold
        // an answer. Taking a layer out would let the cards count from data that has not arrived.
        return katman(mod->izinler(), QStringLiteral("İzinler yüklenemedi"), [mod, c, katman] {
            return katman(c->bugunMesai, QStringLiteral("Mesai bilgisi yüklenemedi"), [mod, c, katman] {
                return katman(c->aylikSaatler, QStringLiteral("Aylık mesai saatleri yüklenemedi"), [mod, c, katman] {
                    return katman(c->vardiyalar, QStringLiteral("Vardiyalar yüklenemedi"), [mod, c] { return icerik(mod, c); });
                });
            });
        });
    }, {.retry = yenile, .emptyTitle = QStringLiteral("Henüz personel yok"), .errorTitle = QStringLiteral("Personel yüklenemedi")}));
    v->addWidget(appListeSonu(body));
    // Leave belongs to another controller, which may be absent and is not in the list opened
    // below, so it is opened here on its own.
    if (const auto z = PersonelModuleController::izinCtrl()) z->ac();
    IkParca::okumalariAc(this, true, {c});
}

void MesaiTab::vardiyaDialog(QWidget *context, std::shared_ptr<KurumPersonelMesaiController> c, qint64 personelId)
{
    AdaptiveModal::open(context, QStringLiteral("Vardiya Tanımla"), [c, personelId](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("vardiyaFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // The day and the kind live in shared values because the fields' callbacks and the save
        // handler all outlast this builder. The fields start from the same values, so saving
        // without touching them sends what is shown.
        auto gun = std::make_shared<QString>(QStringLiteral("pazartesi"));
        auto tip = std::make_shared<QString>(QStringLiteral("sabah"));
        v->addWidget(appSecimAlani(QStringLiteral("Gün"), KurumPersonelMesaiController::gunler(), *gun,
                                [gun](const QString &k) { *gun = k; }, body));
        auto *basAlan = new AppTimeField(QStringLiteral("Başlangıç (HH:MM)"), QTime(9, 0), {.optional = false}, body);
        auto *bitAlan = new AppTimeField(QStringLiteral("Bitiş (HH:MM)"), QTime(18, 0), {.optional = false}, body);
        auto *saatler = new QHBoxLayout;
        saatler->setSpacing(AppGap::xs());
        saatler->addWidget(basAlan, 1);
        saatler->addWidget(bitAlan, 1);
        v->addLayout(saatler);
        // One message line for the whole form, hidden until a save is refused.
        auto *hata = appMetin(QString(), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().danger.shade600); }, false, body);
        hata->setObjectName(QStringLiteral("vardiyaFormHatasi"));
        hata->setWrap(true);
        hata->hide();
        v->addWidget(hata);
        // A night shift may end on the next day; other kinds end after they start.
        const auto saatHatasi = [basAlan, bitAlan, tip]() -> std::optional<QString> {
            // Has to come before the next check, which dereferences both times; an unfinished
            // field may hold none.
            if (basAlan->incomplete() || bitAlan->incomplete()) return QStringLiteral("Saati SS:DD biçiminde girin (ör. 09:00)");
            // The length decides, and it depends on the kind: 22:00 to 06:00 passes for a kind
            // that may run into the next day, while other kinds are told that the end must come
            // after the start. Equal times are refused either way, with a message that fits the
            // kind.
            if (!KurumPersonelMesaiController::sure(*basAlan->time(), *bitAlan->time(), *tip))
                return KurumPersonelMesaiController::ertesiGuneTasar(*tip) ? QStringLiteral("Bitiş başlangıçla aynı olamaz")
                                                                          : QStringLiteral("Bitiş başlangıçtan sonra olmalı");
            return std::nullopt;
        };
        // No value means no error: the text is cleared and the line hidden again.
        const auto goster = [hata](const std::optional<QString> &h) {
            hata->setText(h.value_or(QString()));
            hata->setVisible(h.has_value());
        };
        // The check depends on the times and the kind: a refusal shown is judged again on a change.
        const auto yenidenBak = [hata, saatHatasi, goster] {
            // `isVisibleTo` tells whether the line itself was hidden, whatever the state of the
            // window around it. While it is hidden nothing is judged, so the user sees no error
            // before the first attempt to save.
            if (hata->isVisibleTo(hata->parentWidget())) goster(saatHatasi());
        };
        QObject::connect(basAlan, &AppTimeField::timeChanged, body, yenidenBak);
        QObject::connect(bitAlan, &AppTimeField::timeChanged, body, yenidenBak);
        v->addWidget(appSecimAlani(QStringLiteral("Tip"), KurumPersonelMesaiController::tipler(), *tip,
                                [tip, yenidenBak](const QString &k) {
                                    *tip = k;
                                    // Runs after the new kind is stored, since the check reads it:
                                    // switching to a kind that may pass midnight can clear the
                                    // error without a change of the times.
                                    yenidenBak();
                                }, body));
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        // Follows the saving of shifts, a state apart from the `islem` that holds back the work
        // time button on the cards.
        bindBusy(b.kaydet, c->vardiyaKaydetme);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // The result is shown in both cases, so an old message disappears once the times are
            // right; only an error stops the save.
            const std::optional<QString> h = saatHatasi();
            goster(h);
            if (h) return;
            // The day and kind are read through the shared values at the press, so the latest
            // choice is sent. The times go as the fields' text, which the check above has found
            // complete.
            appFormuKaydet(body, b, c->vardiyaEkle({personelId, *gun, basAlan->text(), bitAlan->text(), *tip}), kLog);
        });
        return body;
    }, finansDialogWidth(context, 350));
}
