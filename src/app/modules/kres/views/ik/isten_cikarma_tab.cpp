/*
 * Shows the staff dismissal records and lets the user dismiss someone, take a person back, work
 * out severance pay or anonymise an expired record. The constructor opens the reads and waits for
 * the record list; icerik then builds the figures, the dismissal button and three sections. Each
 * section turns records into cards with satir and repaints when the controller's data or its busy
 * state changes. A press on a card goes through eylemler, which fetches the record again and
 * either starts the write or opens a dialog. Writes go through the shared controller, whose
 * `islem` marks them as running for the cards and the dialog buttons alike.
 */
#include "app/modules/kres/views/ik/isten_cikarma_tab.h"

#include "app/core/format/app_format.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_bar_row.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/modules/kres/controllers/ik/kurum_personel_cikarma_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/rx.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>


namespace {

const QString kLog = QStringLiteral("kres.ik.cikarma");
using Ctl = std::shared_ptr<KurumPersonelCikarmaController>;
using C = KurumPersonelCikarmaController;

// Gives neighbouring bars different colours by position, repeating after seven: index 7 gets the
// colour of index 0 again. Expects an index of zero or more.
AppStil::ColorFn dongu(int i)
{
    switch (i % 7) {
    case 0: return AppStil::ton(&AppColors::primary);
    case 1: return AppStil::ton(&AppColors::info);
    case 2: return AppStil::ton(&AppColors::warning, &ColorScale::shade600);
    case 3: return AppStil::ton(&AppColors::success, &ColorScale::shade600);
    case 4: return AppStil::ton(&AppColors::danger);
    case 5: return [](const AppThemeContext &t) { return t.colors().secondary.shade500; };
    default: return AppStil::ton(&AppColors::neutral);
    }
}

// A figure as sent, "0" when none was.
QString deger(const std::optional<QString> &v) { return v.value_or(QStringLiteral("0")); }

void calistir(QCoro::Task<bool> t)
{
    // The task is a parameter, not a capture: parameters live in the coroutine's frame, while
    // captures would go with the temporary lambda. The bool result is dropped here.
    spawnDetached([](QCoro::Task<bool> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(t)), kLog);
}

// A record's card: the kind, dates and reason, and while it waits its days left and
// "Aktife Al" and "Tazminat" (with "Kalıcı Sil" in the expired section) on the card and in its
// menu; a record past its wait reads "Süresi doldu" wherever it is listed.
KartListe::Satir satir(const PersonelCikarmasi &r, bool dolanBolumu, bool mesgul)
{
    using KartListe::Ton;
    KartListe::Satir k;
    k.id = r.id();
    k.baslik = r.adSoyad().isEmpty() ? QStringLiteral("-") : r.adSoyad();
    k.rozetler << KartListe::Rozet{PersonelLabel::cikis(r.cikisTipi().value_or(QString())), {Ton::soluk}};
    k.altlar << QStringLiteral("Çıkış: ") + r.cikisTarihi().value_or(QString()) + QStringLiteral(" • Bekleme bitiş: ")
                    + r.beklemeBitisMetni().value_or(QString());
    // The reason line is left out when empty, so the card has no bare label.
    if (!r.cikisNedeni().isEmpty()) k.altlar << QStringLiteral("Neden: ") + r.cikisNedeni();
    // A record no longer waiting ends here with a status badge and neither menu nor buttons. `ek`
    // stays unset, which the handler in eylemler checks before it looks for a button.
    if (!r.bekliyor()) {
        const QString durum = r.durum().value_or(QString());
        k.rozetler << KartListe::Rozet{AppFormat::upper(PersonelLabel::cikarmaSt(durum)),
                                       {durum == QStringLiteral("aktife_alindi") ? Ton::basari : Ton::soluk}};
        return k;
    }
    const auto bitis = r.beklemeBitis();
    // The end moment itself counts as expired: a wait ending at 10:00 has run out at 10:00.
    // Without an end date the record is not treated as expired and takes the days-left badge. The
    // clock is read when the row is built, so the badge changes with the next repaint.
    const bool doldu = bitis && *bitis <= QDateTime::currentDateTime();
    k.rozetler << KartListe::Rozet{doldu ? QStringLiteral("Süresi doldu") : QString::number(C::kalanGun(r)) + QStringLiteral(" gün kaldı"),
                                   {doldu ? Ton::tehlike : Ton::uyari}};
    KartListe::Ek e;
    e.cerceve = false;
    // Only "Aktife Al" receives `mesgul`, as it starts a write straight from the card; "Tazminat"
    // is a calculation, and "Kalıcı Sil" opens a form whose own button is bound to the busy state.
    e.dugmeler = {{QStringLiteral("Aktife Al"), {Ton::birincil}, false, mesgul}, {QStringLiteral("Tazminat"), {Ton::bilgi}}};
    if (dolanBolumu) e.dugmeler << KartListe::Dugme{QStringLiteral("Kalıcı Sil"), {Ton::tehlike}, true};
    // The menu is filled from the buttons in their order, because one handler serves both and its
    // index must mean the same action in each.
    for (const KartListe::Dugme &d : e.dugmeler) k.menuAdlari << d.metin;
    k.menu = true;
    k.ek = e;
    return k;
}

// The buttons of a card (the same in its menu) run on the record as the list holds it now.
KartListesi::Eylemler eylemler(Ctl c, QPointer<QWidget> ctx)
{
    // Shared by button and menu. It does nothing when the tab is gone, the card has no buttons or
    // the index is out of range.
    const auto yap = [c, ctx](const KartListe::Satir &k, int i) {
        if (!ctx || !k.ek || i < 0 || i >= k.ek->dugmeler.size()) return;
        // The card is only a painted copy, so the record is fetched by id; if it has left the list
        // meanwhile, the press is ignored.
        const std::optional<PersonelCikarmasi> r = c->kayit(k.id);
        if (!r) return;
        // The action is chosen by the button's text, so these strings must match those in satir
        // exactly. The last branch takes every other label: a new button needs its own branch, or
        // it would open the permanent deletion form.
        const QString &ne = k.ek->dugmeler[i].metin;
        if (ne == QStringLiteral("Aktife Al")) calistir(c->aktifeAl(k.id));
        else if (ne == QStringLiteral("Tazminat")) IstenCikarmaTab::tazminatDialog(ctx, c, *r);
        else IstenCikarmaTab::kaliciSilDialog(ctx, c, *r);
    };
    KartListesi::Eylemler e;
    e.dugme = yap;
    e.menu = KartListe::dugmeMenusu(yap);
    return e;
}

QWidget *baslik(const QString &text, AppStil::ColorFn renk = {})
{
    // With no colour function given, the heading keeps the colour of its text style.
    return appMetin(text, [renk](const AppThemeContext &t) {
        TextStyle s = t.text().titleSmall.withWeight(700);
        return renk ? s.withColor(renk(t)) : s;
    });
}

// The backend's figures and the kind distribution of one statistics record.
QWidget *istatistikler(const CikarmaIstatistik &ist)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xsSm());
    // Each tile holds a copy of its figure, so this widget shows one fixed record; newer figures
    // need a new call.
    col->addWidget(appStatIzgarasi({{QStringLiteral("Toplam"), Lucide::users, AppStil::ton(&AppColors::neutral), QStringLiteral("cikToplam"), [v = deger(ist.toplam())] { return v; }},
                                    {QStringLiteral("Bekleyen"), Lucide::clock, AppStil::ton(&AppColors::warning, &ColorScale::shade600), QStringLiteral("cikBekleyen"), [v = deger(ist.bekleyen())] { return v; }},
                                    {QStringLiteral("Süresi Dolan"), Lucide::circleAlert, AppStil::ton(&AppColors::danger), QStringLiteral("cikDolan"), [v = deger(ist.suresiDolan())] { return v; }},
                                    {QStringLiteral("Yaklaşan (30g)"), Lucide::calendarDays, AppStil::ton(&AppColors::info), QStringLiteral("cikYaklasan"), [v = deger(ist.suresiYaklasan())] { return v; }}}, {},
                                   w));
    // Without a distribution the whole card is left out, not drawn empty.
    if (!ist.tipDagilim().isEmpty()) {
        const qint64 toplam = ist.toplamSayi();
        auto *d = new QWidget;
        auto *v = new QVBoxLayout(d);
        v->setContentsMargins(0, 0, 0, 0);
        int i = 0;
        for (const CikarmaIstatistik::Tip &tip : ist.tipDagilim()) {
            const qint64 n = tip.sayi;
            // A total below 1 gives a share of 0 and avoids the division. With 3 of 8 the share is
            // 0.375, lround(37.5) is 38 and the row reads "3 kişi (38%)". Shares are rounded one
            // by one, so they need not add up to 100: three equal thirds show 33 each.
            const double pay = toplam < 1 ? 0 : double(n) / double(toplam);
            v->addWidget(new AppBarRow(PersonelLabel::cikis(tip.cikisTipi), double(n), toplam < 1 ? 0 : double(toplam),
                                            QString::number(n) + QStringLiteral(" kişi (") + QString::number(std::lround(pay * 100)) + QStringLiteral("%)"),
                                            dongu(i++), d));
        }
        col->addWidget(new FinansSectionCard(QStringLiteral("Çıkış Tipi Dağılımı"), Lucide::chartPie, d, w));
    }
    return w;
}

// A section: its heading and its records painted, both shown while it has any (the full list
// always).
void bolum(QWidget *w, QVBoxLayout *col, Ctl c, const QString &metin, AppStil::ColorFn renk, const QString &ad, bool dolan,
           std::function<QList<PersonelCikarmasi>()> kayitlar, bool hep = false)
{
    QWidget *b = baslik(metin, std::move(renk));
    auto *liste = new KartListesi(eylemler(c, QPointer<QWidget>(w)), w);
    liste->setAccessibleName(ad);
    col->addWidget(b);
    col->addWidget(liste);
    // The effect belongs to `w` and ends with it. It reads the records and the busy state, so a
    // change in either rebuilds the rows.
    effect(w, [b, liste, c, dolan, hep, kayitlar = std::move(kayitlar)] {
        const QList<PersonelCikarmasi> list = kayitlar();
        // Read inside the effect on purpose: the cards are rebuilt when a write starts and again
        // when it ends, which updates "Aktife Al".
        const bool mesgul = c->islem.busy();
        QList<KartListe::Satir> rows;
        rows.reserve(list.size());
        for (const PersonelCikarmasi &r : list) rows.append(satir(r, dolan, mesgul));
        // `hep` keeps only the heading; an empty list is hidden in either case. Both checks come
        // before the rows are moved away below.
        b->setVisible(hep || !rows.isEmpty());
        liste->setVisible(!rows.isEmpty());
        // Untracked, so that whatever the list reads while painting does not become a reason for
        // this effect to run again.
        untracked([&] { liste->goster(std::move(rows)); });
    });
}

QWidget *icerik(Ctl c, std::shared_ptr<PersonelModuleController> mod, QWidget *sayfa)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xsSm());
    // The figures are the statistics read's own: while it loads or after it failed they
    // show that, not zeros.
    LoadViews views;
    // The figures have a region of their own inside the content, so a failure there leaves the
    // button and the sections usable.
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("İstatistikler yüklenemedi");
    col->addWidget(LoadRegion::of<CikarmaIstatistik>(nullptr, c->istatistik, [](const CikarmaIstatistik &ist) { return istatistikler(ist); }, views));
    auto *cikarBtn = new AppActionButton(QStringLiteral("Personel İşten Çıkar"), AppActionButton::Variant::filled, w);
    cikarBtn->setAccentFn(AppStil::ton(&AppColors::danger));
    // Dialogs are opened from the tab, not from `w`, because the content is built anew by the
    // region around it while the tab stays.
    QPointer<QWidget> ctx(sayfa);
    QObject::connect(cikarBtn, &QAbstractButton::clicked, cikarBtn, [ctx, c, mod] {
        if (ctx) IstenCikarmaTab::cikarDialog(ctx, c, mod);
    });
    col->addWidget(cikarBtn);
    // The only section passing `dolan` as true, so "Kalıcı Sil" appears nowhere else. The same
    // expired record in the full list reads "Süresi doldu" but offers just the other two actions.
    bolum(w, col, c, QStringLiteral("🔴 Süresi Dolanlar (Kalıcı silme yapılabilir)"), AppStil::ton(&AppColors::danger), QStringLiteral("Süresi dolanlar"),
          true, [c] { return c->suresiDolanlar(); });
    bolum(w, col, c, QStringLiteral("🟠 Süresi Yaklaşan (30 gün)"), AppStil::ton(&AppColors::warning, &ColorScale::shade600), QStringLiteral("Süresi yaklaşanlar"), false,
          [c] { return c->suresiYaklasanlar(); });
    // Takes the list straight from the read, with an empty one standing in while there is no
    // value, and keeps its heading even then. Records of the sections above can appear here a
    // second time.
    bolum(w, col, c, QStringLiteral("Tüm Çıkarma Kayıtları"), {}, QStringLiteral("Tüm çıkarma kayıtları"), false,
          [c] { return c->cikarmalar.valueOr().value_or(QList<PersonelCikarmasi>{}); }, true);
    auto *bilgi = appIkincilMetin(QStringLiteral("ℹ️ İşten çıkarılan personel 6 ay (180 gün) bekleme sürecine alınır. Bu süreçte aktife alınabilir "
                                       "veya bekleme bitince kalıcı olarak anonimleştirilebilir (KVKK)."));
    bilgi->setWrap(true);
    col->addWidget(new KresCard(bilgi, {AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()}));
    return w;
}

} // namespace

IstenCikarmaTab::IstenCikarmaTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("istenCikarmaTab"));
    auto mod = Di::findShared<PersonelModuleController>();
    auto c = Di::findShared<KurumPersonelCikarmaController>();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Çıkarma kayıtları yüklenemedi");
    QWidget *self = this;
    // An empty list is a normal answer here and builds the same content; otherwise nobody could be
    // dismissed until a first record existed.
    views.empty = [c, mod, self] { return icerik(c, mod, self); };
    body.column->addWidget(LoadRegion::of<QList<PersonelCikarmasi>>(body.content, c->cikarmalar,
                                                                     [c, mod, self](const QList<PersonelCikarmasi> &) { return icerik(c, mod, self); }, views));
    v->addWidget(appListeSonu(body));
    // The staff rows are not opened with the tab (`false`): the picker in the dismissal form opens
    // them when it is built. The tab's refresh therefore asks only the dismissal controller again.
    IkParca::okumalariAc(this, false, {c});
}

void IstenCikarmaTab::cikarDialog(QWidget *context, std::shared_ptr<KurumPersonelCikarmaController> c,
                                  std::shared_ptr<PersonelModuleController> mod)
{
    AdaptiveModal::open(context, QStringLiteral("Personel İşten Çıkar"), [c, mod](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("cikarFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        // Choices are held in shared strings because the picker, the type field and the save
        // handler all outlive this function. The picker reads `kisi` again whenever it is rebuilt,
        // so a selection survives that.
        auto kisi = std::make_shared<QString>();
        // The form starts on "diger", and clearing the type falls back to it below, so the request
        // never carries an empty kind.
        auto tip = std::make_shared<QString>(QStringLiteral("diger"));
        // `true` limits the choice to active members.
        v->addWidget(IkParca::personelSecimi(body, mod, true, [kisi] { return *kisi; }, [kisi](const QString &k) { *kisi = k; }));
        v->addWidget(appSecimAlani(QStringLiteral("Çıkış Tipi"), C::tipler(), *tip, [tip](const QString &k) {
            *tip = k.isEmpty() ? QStringLiteral("diger") : k;
        }, body));
        auto *neden = new TextEditingController(QString(), body);
        auto *cikaran = new TextEditingController(QStringLiteral("Yönetim"), body);
        v->addWidget(appCokSatirliAlan(neden, QStringLiteral("Neden"), 2, body));
        v->addWidget(appMetinAlani(cikaran, QStringLiteral("Çıkaran Kişi"), body));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Çıkar"));
        b.kaydet->setAccentFn(AppStil::ton(&AppColors::danger));
        v->addLayout(b.row);
        // Tied to the same busy state as the cards, so a write begun elsewhere on this tab counts
        // for this button too.
        bindBusy(b.kaydet, c->islem);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // `body` is the connection's context, so the handler goes with the form whose fields it
        // points to. The captures are copies, as the locals end when the builder returns.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // With no one chosen nothing is sent and the form stays open. This check also keeps an
            // empty text from becoming id 0 in toLongLong.
            if (kisi->isEmpty()) return;
            appFormuKaydet(body, b,
                           c->cikar({.personelId = kisi->toLongLong(),
                                     .cikisTipi = *tip,
                                     .cikisNedeni = neden->text().trimmed(),
                                     .cikaranKisi = cikaran->text().trimmed()}),
                           kLog);
        });
        return body;
    }, finansDialogWidth(context, 380));
}

void IstenCikarmaTab::kaliciSilDialog(QWidget *context, std::shared_ptr<KurumPersonelCikarmaController> c, const PersonelCikarmasi &kayit)
{
    // Id and name are copied out because `kayit` is only a reference to the caller's record, while
    // the form lives on after this call.
    const qint64 id = kayit.id();
    const QString ad = kayit.adSoyad();
    AdaptiveModal::open(context, QStringLiteral("⚠️ Kalıcı Silme (Geri Alınamaz)"), [c, id, ad](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("kaliciSilFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        auto *metin = appIkincilMetin(ad + QStringLiteral(" kişisinin verileri KVKK uyumlu anonimleştirilecek. Devam etmek için \"KALICI SİL\" yazın."), body);
        metin->setWrap(true);
        v->addWidget(metin);
        auto *onay = new TextEditingController(QString(), body);
        v->addWidget(appMetinAlani(onay, QStringLiteral("Onay metni"), body));
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Anonimleştir"), QStringLiteral("Vazgeç"));
        b.kaydet->setAccentFn(AppStil::ton(&AppColors::danger));
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->islem);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // The typed phrase goes to kaliciSil together with the id; trimming means spaces
            // around it make no difference.
            appFormuKaydet(body, b, c->kaliciSil(id, onay->text().trimmed()), kLog);
        });
        return body;
    });
}

void IstenCikarmaTab::tazminatDialog(QWidget *context, std::shared_ptr<KurumPersonelCikarmaController> c, const PersonelCikarmasi &kayit)
{
    // A record without a staff id becomes 0 and stops at the next line, so no calculation is
    // requested and no window opens.
    const qint64 personelId = kayit.personelId().value_or(0);
    if (personelId <= 0) return;
    const QString ad = kayit.adSoyad();
    // Over the window, not the row: the list may be built again while the figures are read,
    // and the answer the user asked for still shows.
    QWidget *uzerinde = context->window();
    // Everything the coroutine needs comes in as parameters, since it has no captures to lose
    // while it waits. The window is passed as a guarded pointer because it may close before the
    // answer arrives.
    spawnDetached([](QPointer<QWidget> ctx, Ctl c, qint64 personelId, QString ad) -> QCoro::Task<> {
        const auto sonuc = co_await c->tazminatHesapla(personelId);
        // Nothing opens when the calculation gave no result or the window has gone; the pointer
        // has to be tested after the wait, not before it.
        if (!sonuc || !ctx) co_return;
        const TazminatHesabi t = *sonuc;
        AdaptiveModal::open(ctx, QStringLiteral("Kıdem Tazminatı — ") + ad, [t](QWidget *) {
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("tazminatPenceresi"));
            auto *v = new QVBoxLayout(body);
            v->setContentsMargins(0, 0, 0, 0);
            // Adds one line with the label stretched on the left and the value on the right;
            // `vurgu` makes it large and coloured for the total. Inside this builder the name
            // hides the card function satir above.
            const auto satir = [body, v](const QString &label, const QString &value, bool vurgu) {
                auto *h = new QHBoxLayout;
                h->addWidget(appMetin(label, [vurgu](const AppThemeContext &th) { return vurgu ? th.text().bodyLarge.withWeight(800) : th.text().bodySmall; }, false, body), 1);
                h->addWidget(appMetin(value, [vurgu](const AppThemeContext &th) {
                    return vurgu ? th.text().bodyLarge.withWeight(800).withColor(th.colors().primary.shade600) : th.text().bodySmall.withWeight(800);
                }, false, body));
                v->addLayout(h);
            };
            // The figures are texts from the calculation, shown as they are; only the units are
            // added here.
            satir(QStringLiteral("Brüt Maaş"), t.brutMaas() + QStringLiteral(" ₺"), false);
            satir(QStringLiteral("Çalışma Süresi"), t.calismaYil() + QStringLiteral(" yıl"), false);
            satir(QStringLiteral("Tazminat Esas"), t.tazminatBrutEsas() + QStringLiteral(" ₺/yıl"), false);
            v->addWidget(appCizgi(body));
            satir(QStringLiteral("TOPLAM TAZMİNAT"), t.toplamTazminat() + QStringLiteral(" ₺"), true);
            v->addWidget(appMetin(QStringLiteral("* 2026 tavanı 48.000 ₺/yıl esas alınmıştır."), [](const AppThemeContext &th) { return th.text().labelSmall; }, false, body));
            auto *kapat = new AppActionButton(QStringLiteral("Kapat"), AppActionButton::Variant::text, body);
            QObject::connect(kapat, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
            v->addWidget(kapat, 0, Qt::AlignRight);
            return body;
        });
    }(QPointer<QWidget>(uzerinde), std::move(c), personelId, ad), kLog);
}
