/*
 * Builds the salary tab as three pages over one salary controller: the salary list, the payslips
 * and an analysis. The month and year boxes write the period to that controller, and the pages
 * read their figures back from it. Every page goes through `bolge`, which waits for staff,
 * settings and payslips before its content is made. Plain functions turn a member and the matching
 * records into a card row, and `dugmeleri` maps a pressed button back to a controller call by the
 * button's text. The settings dialog is the one place here where amounts are typed in, and it
 * hands them to the same controller.
 */
#include "app/modules/kres/views/ik/maas_giderleri_tab.h"

#include "app/core/format/app_format.h"
#include "app/core/format/app_input.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_bar_row.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_alt_sekmeler.h"
#include "app/modules/kres/controllers/ik/kurum_personel_maas_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/records/kres/personel_maas_kayitlari.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QCoroTask>
#include <QDate>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>


namespace {

const QString kLog = QStringLiteral("kres.ik.maas");
using Mod = std::shared_ptr<PersonelModuleController>;
using Maas = std::shared_ptr<KurumPersonelMaasController>;
using Satir = KartListe::Satir;

// Text made of spaces counts as missing too; other text comes back as it was, untrimmed.
QString yoksaTire(const QString &s) { return s.trimmed().isEmpty() ? QStringLiteral("-") : s; }

// Drops the task's bool so that it can run detached. The inner lambda captures nothing and takes
// the task as a parameter, because parameters live in the coroutine's frame while captures would
// die with the temporary lambda.
void calistir(QCoro::Task<bool> t) { spawnDetached([](QCoro::Task<bool> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(t)), kLog); }

std::optional<MaasAyari> ayariOf(const Maas &c, qint64 id) { return c->ayarGetir(id); }
std::optional<Bordro> bordrosuOf(const Maas &c, qint64 id) { return c->bordroGetir(id); }
// An amount of a setting or a payslip; 0 when it was not sent.
double tutari(const std::optional<double> &v) { return v.value_or(0); }

// The staff rows, then the settings, then the period's payslips; `content` once all three are here.
QWidget *bolge(Mod mod, Maas c, std::function<QWidget *()> content)
{
    // One retry serves all three layers: whichever of them failed, both the staff and the salary
    // reads are asked for again.
    const auto yenile = [mod, c] {
        mod->personelYenile();
        c->retry();
    };
    LoadViews views{.retry = yenile, .emptyTitle = QStringLiteral("Henüz personel yok"), .errorTitle = QStringLiteral("Personel yüklenemedi")};
    // The layers are nested builders, so the settings region is made inside the staff region and
    // the payslips region inside the settings one. A failure is therefore shown under the title of
    // the layer it belongs to.
    return IkParca::personelBolgesi(nullptr, mod, [c, content, yenile]() -> QWidget * {
        LoadViews ayarViews{.retry = yenile, .errorTitle = QStringLiteral("Maaş ayarları yüklenemedi")};
        // No settings at all is a normal start, not a dead end: the empty case goes on to the
        // payslips just as the filled one does. Without it a nursery that has set no salary yet
        // could not reach the list whose "Ayar" button creates the first one.
        ayarViews.empty = [c, content, yenile]() -> QWidget * {
            LoadViews bv{.retry = yenile, .errorTitle = QStringLiteral("Bordrolar yüklenemedi")};
            // A month without payslips still shows the content, since that is where they are
            // computed from.
            bv.empty = content;
            return LoadRegion::of<QList<Bordro>>(nullptr, c->bordrolar, [content](const QList<Bordro> &) { return content(); }, bv);
        };
        return LoadRegion::of<QList<MaasAyari>>(nullptr, c->maasAyarlari, [c, content, yenile](const QList<MaasAyari> &) -> QWidget * {
            LoadViews bv{.retry = yenile, .errorTitle = QStringLiteral("Bordrolar yüklenemedi")};
            bv.empty = content;
            return LoadRegion::of<QList<Bordro>>(nullptr, c->bordrolar, [content](const QList<Bordro> &) { return content(); }, bv);
        }, ayarViews);
    }, views);
}

// A column for a sub-tab's content.
QWidget *sutun(QVBoxLayout *&col)
{
    // The widget is made without a parent, so whoever receives it must place it; `col` is handed
    // back through the reference for the caller to fill.
    auto *w = new QWidget;
    col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xsSm());
    return w;
}

// Runs the card's button by its text: the salary dialog, the payslip's computation, its payment.
KartListesi::Eylemler dugmeleri(Maas c, QPointer<QWidget> ctx)
{
    // The button's text is the key here, so the names compared below must stay equal to those
    // given in `maasSatiri` and `bordroSatiri`. `ctx` is a guarded pointer because the handlers
    // can outlive the widget the dialog opens over.
    KartListesi::Eylemler e;
    e.dugme = [c, ctx](const Satir &k, int i) {
        // The index is checked against the row's own buttons, as a row may carry none.
        if (!k.ek || i < 0 || i >= k.ek->dugmeler.size()) return;
        const QString ne = k.ek->dugmeler[i].metin;
        if (ne == QLatin1String("Ayar")) {
            // The setting is read at the press, so the dialog starts from the controller's present
            // values and not from those the row was painted with.
            if (ctx) MaasGiderleriTab::ayarDialog(ctx, c, k.id, c->ayarGetir(k.id));
        } else if (ne == QLatin1String("Hesapla") || ne == QLatin1String("Bordro Hesapla")) {
            // "Hesapla" asks for a setting again at the press. "Bordro Hesapla" needs no such
            // check, because `bordroSlip` lists a member without a payslip only when a setting
            // exists.
            if (c->ayarGetir(k.id) || ne == QLatin1String("Bordro Hesapla")) calistir(c->bordroOlustur(k.id));
        } else if (const auto b = bordrosuOf(c, k.id); b && b->odenebilir()) {
            // Both "Ödendi" and "Öde" end up here, as does any text not named above. The payslip
            // is looked up again and must still be payable, and the call takes the payslip's id,
            // not the staff member's id that the row carries.
            calistir(c->bordroOdendi(b->id));
        }
    };
    // The menu is derived from `e.dugme`, so that handler has to be assigned first.
    e.menu = KartListe::etkinDugmeMenusu(e.dugme);
    return e;
}

// The buttons boxed under a card, the ones that can be pressed now read out as its menu.
void dugmeEkle(Satir &k, QList<KartListe::Dugme> dugmeler)
{
    // A box the row already has is kept with its lines and frame, and the buttons are put into it;
    // a row without one gets a frameless box that holds just the buttons.
    KartListe::Ek ek = k.ek.value_or(KartListe::Ek{});
    if (!k.ek) ek.cerceve = false;
    ek.dugmeler = std::move(dugmeler);
    // Inactive buttons stay on the card but are left out of the menu names; if none can be
    // pressed, the row has no menu.
    for (const KartListe::Dugme &d : ek.dugmeler)
        if (!d.pasif) k.menuAdlari << d.metin;
    k.menu = !k.menuAdlari.isEmpty();
    k.ek = ek;
}

// A staff member's salary row: the position, gross and net (a net under the minimum wage
// flagged), the payslip's status, and "Ayar", "Hesapla" (with a setting) and "Ödendi" (for a
// payslip still to pay), inactive while a change runs.
Satir maasSatiri(const IkPersonel &p, const std::optional<MaasAyari> &ayar, const std::optional<Bordro> &bordro, bool mesgul)
{
    // Works from copies of the records and asks no controller, so everything that can change the
    // row has to come in as an argument.
    Satir k = IkParca::kisiKarti(p.id(), p.adSoyad());
    k.altlar << yoksaTire(p.pozisyon());
    // Without a setting both amounts show as 0, which the minimum wage check below takes as "not
    // set".
    const double net = ayar ? tutari(ayar->net) : 0;
    k.altlar << QStringLiteral("Brüt: ") + IkParca::tl(ayar ? tutari(ayar->brut) : 0) + QStringLiteral(" • Net: ") + IkParca::tl(net);
    // An empty status stands for "no payslip": it matches neither name below, so the badge keeps
    // the muted tone and shows a dash.
    const QString durum = bordro ? bordro->durum : QString();
    KartListe::Ton ton{KartListe::Ton::soluk};
    if (durum == QLatin1String("odendi")) ton = {KartListe::Ton::basari};
    else if (durum == QLatin1String("hesaplandi")) ton = {KartListe::Ton::bilgi};
    k.rozetler << KartListe::Rozet{bordro ? AppFormat::upper(PersonelLabel::bordro(durum)) : QStringLiteral("—"), ton};
    // A net of 0 is not flagged, as it means that nothing was entered. The limit itself passes:
    // 23002.08 gets the warning, 23002.09 does not.
    if (net > 0 && net < MaasGiderleriTab::kAsgariUcret)
        k.rozetler << KartListe::Rozet{QStringLiteral("Asgari ücret altı!"), {KartListe::Ton::tehlike}};
    // "Ayar" stays active even while a change runs; "Hesapla" also waits for a setting, since
    // there is nothing to compute from before that.
    QList<KartListe::Dugme> dugmeler{{QStringLiteral("Ayar"), {KartListe::Ton::birincil}},
                                     {QStringLiteral("Hesapla"), {KartListe::Ton::birincil}, false, !ayar || mesgul}};
    // This is an action, not a status: pressing it marks the payslip as paid, and it is offered
    // only while the payslip can be paid.
    if (bordro && bordro->odenebilir()) dugmeler << KartListe::Dugme{QStringLiteral("Ödendi"), {KartListe::Ton::basari}, false, mesgul};
    dugmeEkle(k, dugmeler);
    return k;
}

QWidget *maasListesi(Mod mod, Maas c)
{
    return bolge(mod, c, [mod, c] {
        QVBoxLayout *col = nullptr;
        QWidget *w = sutun(col);
        col->addWidget(appStatIzgarasi({{QStringLiteral("Toplam Brüt"), Lucide::wallet, AppStil::ton(&AppColors::info), QStringLiteral("maasBrut"), [c] { return IkParca::tl(c->toplamBrut()); }},
                                        {QStringLiteral("Toplam Net"), Lucide::wallet, AppStil::ton(&AppColors::primary), QStringLiteral("maasNet"), [c] { return IkParca::tl(c->toplamNet()); }},
                                        {QStringLiteral("İşveren Maliyet"), Lucide::building2, AppStil::ton(&AppColors::warning, &ColorScale::shade600), QStringLiteral("maasMaliyet"), [c] { return IkParca::tl(c->toplamMaliyet()); }},
                                        {QStringLiteral("Bordro Sayısı"), Lucide::fileText, AppStil::ton(&AppColors::neutral), QStringLiteral("maasBordroSayisi"), [c] { return QString::number(c->bordroSayisi()); }}}, {},
                                       w));
        // The rows come from a function and not from a finished list, so they can be built anew
        // from the controllers' present state.
        IkParca::kartListesi(col, w, QStringLiteral("Maaş Listesi"), dugmeleri(c, QPointer<QWidget>(w)), [mod, c] {
            QList<Satir> rows;
            const bool mesgul = c->islem.busy();
            for (const IkPersonel &p : mod->aktifPersoneller()) rows << maasSatiri(p, ayariOf(c, p.id()), bordrosuOf(c, p.id()), mesgul);
            return rows;
        });
        return w;
    });
}

// The minus is written by hand before the formatted absolute amount: -1250.5 gives "-" and then
// 1250.5 formatted. A deduction that was not sent arrives as negative zero, which is not below 0,
// so it prints without a sign.
QString slipSatiri(const QString &label, double amount)
{
    return label + QStringLiteral(": ") + (amount < 0 ? QStringLiteral("-") : QString()) + IkParca::tl2(std::abs(amount));
}

// A staff member's payslip for the period: without one, "Bordro Hesapla"; with one its lines
// boxed (gross, deductions, additions, net, the employer's cost), its status and "Öde" while
// it can be paid.
Satir bordroSatiri(const IkPersonel &p, const std::optional<Bordro> &bordro, int yil, int ay, bool mesgul)
{
    // The period is passed in and not taken from the payslip, so a card without one can still name
    // its month.
    Satir k = IkParca::kisiKarti(p.id(), p.adSoyad());
    k.basNot = QString::number(ay) + QLatin1Char('/') + QString::number(yil);
    k.altlar << yoksaTire(p.pozisyon()) + QStringLiteral(" • ") + yoksaTire(p.departman());
    // Returns early, so the code below may rely on a payslip being there.
    if (!bordro) {
        k.altlar << QStringLiteral("Bu dönem bordrosu hesaplanmamış.");
        dugmeEkle(k, {{QStringLiteral("Bordro Hesapla"), {KartListe::Ton::birincil}, false, mesgul}});
        return k;
    }
    const Bordro &b = *bordro;
    KartListe::Ek ek;
    const double ekOdeme = tutari(b.ekOdeme), yemek = tutari(b.yemek), yol = tutari(b.yol), fazlaMesai = tutari(b.fazlaMesai);
    // Deductions are stored as positive amounts and negated here, so that they read as
    // subtractions on the slip.
    ek.satirlar << slipSatiri(QStringLiteral("Brüt Maaş"), tutari(b.brut)) << QStringLiteral("Kesintiler")
                << slipSatiri(QStringLiteral("SGK İşçi (%14)"), -tutari(b.sgkKesinti))
                << slipSatiri(QStringLiteral("Gelir Vergisi"), -tutari(b.vergi));
    // The heading appears only if at least one addition is above 0, and zero lines are skipped:
    // with a meal amount of 500 and nothing else, the slip shows the heading and one line.
    if (ekOdeme > 0 || yemek > 0 || yol > 0 || fazlaMesai > 0) {
        ek.satirlar << QStringLiteral("Ek Ödemeler");
        if (ekOdeme > 0) ek.satirlar << slipSatiri(QStringLiteral("Ek Ödeme"), ekOdeme);
        if (yemek > 0) ek.satirlar << slipSatiri(QStringLiteral("Yemek Yardımı"), yemek);
        if (yol > 0) ek.satirlar << slipSatiri(QStringLiteral("Yol Yardımı"), yol);
        if (fazlaMesai > 0) ek.satirlar << slipSatiri(QStringLiteral("Fazla Mesai"), fazlaMesai);
    }
    ek.satirlar << slipSatiri(QStringLiteral("NET ELE GEÇEN"), tutari(b.net))
                << QStringLiteral("İşveren Toplam Maliyet: ") + IkParca::tl2(tutari(b.isverenMaliyet));
    // Any status other than paid or cancelled is shown as waiting for payment, so a new status
    // would land there unless it gets its own branch.
    if (b.durum == QLatin1String("odendi")) k.rozetler << KartListe::Rozet{QStringLiteral("✓ ÖDENDİ"), {KartListe::Ton::basari}};
    else if (b.durum == QLatin1String("iptal")) k.rozetler << KartListe::Rozet{QStringLiteral("İPTAL EDİLDİ"), {KartListe::Ton::soluk}};
    else k.rozetler << KartListe::Rozet{QStringLiteral("ÖDEME BEKLİYOR"), {KartListe::Ton::uyari}};
    // The box must be on the row before `dugmeEkle` runs, because that function adds to the box it
    // finds. Assigned afterwards, this one would overwrite the buttons.
    k.ek = ek;
    k.sag = IkParca::tl2(tutari(b.net));
    k.sagTonu = {KartListe::Ton::birincil};
    if (b.odenebilir()) dugmeEkle(k, {{QStringLiteral("Öde"), {KartListe::Ton::basari}, true, mesgul}});
    return k;
}

QWidget *bordroSlip(Mod mod, Maas c)
{
    return bolge(mod, c, [mod, c] {
        QVBoxLayout *col = nullptr;
        QWidget *w = sutun(col);
        IkParca::kartListesi(col, w, QStringLiteral("Bordrolar"), dugmeleri(c, QPointer<QWidget>(w)), [mod, c] {
            QList<Satir> rows;
            const int y = c->yil(), a = c->ay();
            const bool mesgul = c->islem.busy();
            for (const IkPersonel &p : mod->aktifPersoneller()) {
                const auto bordro = bordrosuOf(c, p.id());
                // A member with neither a payslip nor a setting is left out. One whose payslip
                // exists stays listed even without a setting, so an amount already computed does
                // not vanish from the month.
                if (bordro || c->ayarGetir(p.id())) rows << bordroSatiri(p, bordro, y, a, mesgul);
            }
            return rows;
        });
        return w;
    });
}

// The period's distribution (gross, net, the social-security deduction, the employer's extra)
// as bars, and each payslip's net on a painted list.
QWidget *analiz(Mod mod, Maas c)
{
    return bolge(mod, c, [mod, c] {
        QVBoxLayout *col = nullptr;
        QWidget *w = sutun(col);
        // The empty notice is built once and then shown or hidden by the effect at the end, in
        // step with the list's title.
        auto *bos = new QWidget(w);
        auto *bv = new QVBoxLayout(bos);
        bv->setContentsMargins(0, 0, 0, 0);
        bv->addWidget(new KresEmptyState(Lucide::chartBar, QStringLiteral("Bu dönem bordro verisi yok."), QString()));
        auto *yenile = new AppActionButton(QStringLiteral("Yenile"), AppActionButton::Variant::outlined, bos);
        // Asks only for the salary reads again; the staff rows are already there when this content
        // is built.
        QObject::connect(yenile, &QAbstractButton::clicked, yenile, [c] { c->retry(); });
        bv->addWidget(yenile);
        col->addWidget(bos);
        // The chart is replaced as a whole on every run; with no payslips an empty widget takes
        // its place, so no bars of the previous month remain.
        auto *dagilim = new Reactive(w, [c](Reactive &r) {
            if (c->bordroSayisi() == 0) return r.set(new QWidget);
            const double brut = c->toplamBrut(), net = c->toplamNet(), maliyet = c->toplamMaliyet();
            // The employees' deduction has no total of its own among those read here, so it is
            // added up from the payslips, a missing amount counting as 0.
            double sgk = 0;
            for (const Bordro &b : c->bordrolar.value()) sgk += tutari(b.sgkKesinti);
            auto *bars = new QWidget;
            auto *dv = new QVBoxLayout(bars);
            dv->setContentsMargins(0, 0, 0, 0);
            // All bars are given the period's gross as their common measure, so their lengths can
            // be compared. The bar takes the absolute amount while the text keeps the sign.
            const auto bar = [bars, dv, brut](const QString &label, double amount, AppStil::ColorFn renk) {
                dv->addWidget(new AppBarRow(label, std::abs(amount), brut > 0 ? brut : 0, IkParca::tl(amount), renk, bars));
            };
            bar(QStringLiteral("Brüt"), brut, AppStil::ton(&AppColors::info));
            bar(QStringLiteral("Net"), net, AppStil::ton(&AppColors::primary));
            bar(QStringLiteral("SGK Kesintisi"), sgk, AppStil::ton(&AppColors::danger));
            // The employer's extra is what the total cost adds to the gross: a cost of 117500 on a
            // gross of 100000 leaves 17500.
            bar(QStringLiteral("İşveren Ek SGK"), maliyet - brut, AppStil::ton(&AppColors::warning, &ColorScale::shade600));
            r.set(new FinansSectionCard(QStringLiteral("Toplam Dönem Dağılımı"), Lucide::chartPie, bars));
        });
        col->addWidget(dagilim);
        auto *kisiBaslik = appMetin(QStringLiteral("Personel Bazlı Net"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, w);
        col->addWidget(kisiBaslik);
        IkParca::kartListesi(col, w, QStringLiteral("Personel Bazlı Net"), {}, [mod, c] {
            QList<Satir> rows;
            // The value is read only once there is one; until then the list is simply empty.
            if (!c->bordrolar.hasValue()) return rows;
            for (const Bordro &b : c->bordrolar.value()) {
                // The list follows the payslips, not the active staff. If no record is found for a
                // payslip, the row stays with an empty name, so its net is not lost from the list.
                const auto p = mod->personelKaydi(b.personelId);
                Satir k = IkParca::kisiKarti(b.personelId, p ? p->adSoyad() : QString());
                k.sag = IkParca::tl(tutari(b.net));
                k.sagTonu = {KartListe::Ton::birincil};
                rows << k;
            }
            return rows;
        });
        effect(w, [c, bos, kisiBaslik] {
            const bool yok = c->bordroSayisi() == 0;
            bos->setVisible(yok);
            kisiBaslik->setVisible(!yok);
        });
        return w;
    });
}

QWidget *sayfa(QWidget *content)
{
    // Gives a page its own scroll column, so the period boxes beside the sub-tabs stay outside the
    // scrolled part.
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    body.column->addWidget(content);
    return appListeSonu(body);
}

QWidget *donemSecici(Maas c)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xxsXs());
    auto *ay = new QComboBox(w);
    ay->setAccessibleName(QStringLiteral("Ay"));
    // The number is stored as item data, so the label can change without touching the lookup or
    // the value sent.
    for (int i = 1; i <= 12; ++i) ay->addItem(QString::number(i) + QStringLiteral(". Ay"), i);
    auto *yil = new QComboBox(w);
    yil->setAccessibleName(QStringLiteral("Yıl"));
    const int buYil = QDate::currentDate().year();
    // Offers five years, newest first: in 2025 that is 2025 down to 2021. The current year is read
    // once, when the boxes are made.
    for (int y = buYil; y > buYil - 5; --y) yil->addItem(QString::number(y), y);
    // The controller owns the period and the boxes follow it, also when it is changed from
    // elsewhere. The blockers keep these writes from sending out change signals.
    effect(w, [c, ay, yil] {
        const QSignalBlocker b1(ay), b2(yil);
        ay->setCurrentIndex(ay->findData(c->ay()));
        yil->setCurrentIndex(yil->findData(c->yil()));
    });
    // Month and year are sent together whichever box was used, since a period needs both.
    const auto sec = [c, ay, yil] { c->donemSec(yil->currentData().toInt(), ay->currentData().toInt()); };
    // `activated` fires on the user's choice only, unlike `currentIndexChanged`, so the effect
    // above cannot start another load.
    QObject::connect(ay, &QComboBox::activated, w, sec);
    QObject::connect(yil, &QComboBox::activated, w, sec);
    h->addWidget(ay);
    h->addWidget(yil);
    return w;
}

} // namespace

MaasGiderleriTab::MaasGiderleriTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("maasGiderleriTab"));
    auto mod = Di::findShared<PersonelModuleController>();
    auto c = Di::findShared<KurumPersonelMaasController>();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // The same two controllers go to all three pages, and the period boxes sit beside the sub-tab
    // names, so changing page keeps the month.
    v->addWidget(appAltSekmeler({{QStringLiteral("Maaş Listesi"), sayfa(maasListesi(mod, c))},
                                 {QStringLiteral("Bordro Slip"), sayfa(bordroSlip(mod, c))},
                                 {QStringLiteral("Analiz"), sayfa(analiz(mod, c))}},
                                donemSecici(c)));
    // Opened last, when the pages that show the loading and the answers already exist.
    IkParca::okumalariAc(this, true, {c});
}

// Builds the form from one table of fields: the first loop makes the inputs, and saving walks the
// same pairs again to fill the record. A new amount needs just a row in that table.
void MaasGiderleriTab::ayarDialog(QWidget *context, std::shared_ptr<KurumPersonelMaasController> c, qint64 personelId,
                                  std::optional<MaasAyari> ayar)
{
    AdaptiveModal::open(context, QStringLiteral("Maaş Ayarı"), [c, personelId, ayar](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("maasAyarFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        using Ayar = KurumPersonelMaasController::Ayar;
        // Ties a stored amount to the field it is sent in through member pointers, because the two
        // structs name some of them differently, such as `brut` and `brutMaas`.
        struct Alan {
            std::optional<double> MaasAyari::*kayitli;
            double Ayar::*giden;
            QString label;
            bool zorunlu;
        };
        const QList<Alan> alanlar{{&MaasAyari::brut, &Ayar::brutMaas, QStringLiteral("Brüt Maaş (₺)"), true},
                                  {&MaasAyari::net, &Ayar::netMaas, QStringLiteral("Net Maaş (₺)"), true},
                                  {&MaasAyari::ekOdeme, &Ayar::ekOdeme, QStringLiteral("Ek Ödeme (₺)"), false},
                                  {&MaasAyari::yemekYardimi, &Ayar::yemekYardimi, QStringLiteral("Yemek Yardımı (₺)"), false},
                                  {&MaasAyari::yolYardimi, &Ayar::yolYardimi, QStringLiteral("Yol Yardımı (₺)"), false}};
        QList<QPair<double Ayar::*, TextEditingController *>> girisler;
        for (const Alan &a : alanlar) {
            // A stored amount is shown with two decimals and a comma, so 25000.5 becomes
            // "25000,50". One that was never stored leaves the field empty, which keeps "not
            // entered" apart from a real 0,00.
            QString ilk;
            if (const auto kayitli = ayar ? (*ayar).*a.kayitli : std::nullopt)
                ilk = QString::number(*kayitli, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
            auto *ctl = new TextEditingController(ilk, body);
            // The cast is unchecked, so it relies on `appMetinAlani` making an `AppFormTextField`;
            // the validator can be set only on that type.
            auto *f = static_cast<AppFormTextField *>(appMetinAlani(ctl, a.label, body, Qt::ImhFormattedNumbersOnly));
            // Copied out because the validator outlives the loop and the table that `a` refers to.
            const bool zorunlu = a.zorunlu;
            // What cannot be read is refused; it is never saved as 0.
            f->setValidator([zorunlu](const QString &text) -> std::optional<QString> {
                if (text.trimmed().isEmpty()) return zorunlu ? std::optional<QString>(AppInput::kRequired) : std::nullopt;
                const auto r = AppInput::money(text);
                if (!r.ok()) return r.error;
                return std::nullopt;
            });
            v->addWidget(f);
            girisler.append({a.giden, ctl});
        }
        const AppSheetButonlari b = appSheetButonlari(body);
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->islem);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        // Captures by value: the handler runs long after this builder has returned and its locals
        // are gone.
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            // Must come first, as the loop below takes the parsed amount without asking whether
            // there is one.
            if (!AppFormTextField::validateAll(body)) return;
            Ayar yeni{.personelId = personelId};
            for (const auto &[giden, ctl] : girisler) {
                const QString t = ctl->text().trimmed();
                // An optional field left empty is sent as 0, so clearing a meal amount removes it.
                // Text that is not empty has passed the validator, which makes the dereference
                // valid.
                yeni.*giden = t.isEmpty() ? 0.0 : *AppInput::money(t).value;
            }
            appFormuKaydet(body, b, c->ayarKaydet(yeni), kLog);
        });
        return body;
    }, finansDialogWidth(context, 380));
}
