/*
 * Builds the reports page in three parts: an executive summary, two PDF shortcuts and a grid of
 * report cards. A Kaynak hides a controller's record type behind three closures, so lists of
 * different records can share one card type. The table of cards pairs these sources with PDF
 * kinds. Card counts are read reactively, while export buttons read the rows at the moment of the
 * click. The constructor lays out the widgets first and asks the controllers to open their lists
 * last, so counts fill in as answers arrive.
 */
#include "app/modules/kres/views/ik/raporlama_tab.h"

#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_aspect_grid.h"
#include "app/core/ui/kit/app_tint_box.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/modules/kres/controllers/ik/kurum_personel_analitik_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_bildirim_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_cikarma_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_egitim_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_maas_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_mesai_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_onboarding_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_performans_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_sigorta_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"
#include "app/modules/kres/services/kres_personel_export_service.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "app/records/kres/ik_tablosu.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/records/kres/ik_satiri.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

using S = KresPersonelExportService;

namespace {

const QString kLog = QStringLiteral("kres.ik.raporlama");

// A card's list: its phase, how many rows it holds and the rows as the backend sent them (each
// tracked where read); none before its first answer.
struct Kaynak {
    std::function<LoadPhase()> faz;
    std::function<std::optional<qsizetype>()> sayi;
    // No value means no answer has been received yet; a list that was answered with nothing gives
    // an empty table instead. Code that must tell the two apart has to look here or at sayi,
    // because satirlari() merges them.
    std::function<std::optional<IkTablosu>()> satirlar;
};

// None when its controller is not registered.
template<class T>
std::optional<Kaynak> kaynak(LoadState<QList<T>> *s)
{
    // The closures keep the bare pointer and take no ownership, so the LoadState has to outlive
    // the cards built from it.
    if (!s) return std::nullopt;
    return Kaynak{[s] { return s->phase(); },
                  [s]() -> std::optional<qsizetype> { return s->hasValue() ? std::optional(s->value().size()) : std::nullopt; },
                  [s]() -> std::optional<IkTablosu> {
                      // Rows are converted at the time of the call, not when the card is made, so
                      // an export picks up whatever the list holds at that moment.
                      if (!s->hasValue()) return std::nullopt;
                      return IkTablosu::of(s->value());
                  }};
}

// One card of the grid. It is copied whole into the button handlers, so it has to stay cheap to
// copy and usable after the list that produced it is gone.
struct Kart {
    QString baslik;
    char32_t ikon;
    // Empty when the controller is not registered; the card is still drawn, counts as "0 kayıt"
    // and exports an empty table.
    std::optional<Kaynak> kaynak;
    // When empty, the PDF button prints the card's own rows as a generic table under its title.
    // When set, it selects a report of the export service, and several cards may name the same
    // one, as "Maaş Ayarları" and "Bordrolar" do.
    std::optional<S::Rapor> pdf;
};

// Asks whether T is registered before finding it, so a missing controller becomes a null pointer
// that the callers test. This is what lets the page open with some of the staff module's
// controllers absent.
template<class T>
std::shared_ptr<T> bul()
{
    return Di::isRegistered<T>() ? Di::findShared<T>() : nullptr;
}

// Folds two absences into one empty table: a card without a source and a source without an answer.
// Callers therefore see zero rows in both cases and cannot tell them from a list that is really
// empty.
IkTablosu satirlari(const Kart &k) { return k.kaynak ? k.kaynak->satirlar().value_or(IkTablosu{}) : IkTablosu{}; }

// The order of the returned list is the order of the tiles in the grid. A controller that is not
// registered leaves its cards in place with an empty source, so the layout does not depend on what
// is registered.
QList<Kart> kartlar(const std::shared_ptr<PersonelModuleController> &mod)
{
    using R = S::Rapor;
    const auto mesai = bul<KurumPersonelMesaiController>();
    const auto maas = bul<KurumPersonelMaasController>();
    const auto sig = bul<KurumPersonelSigortaController>();
    const auto cik = bul<KurumPersonelCikarmaController>();
    const auto perf = bul<KurumPersonelPerformansController>();
    const auto eg = bul<KurumPersonelEgitimController>();
    const auto ob = bul<KurumPersonelOnboardingController>();
    const auto bld = bul<KurumPersonelBildirimController>();
    // The conditional gives a typed pointer even when mod is null, which is how the template can
    // still deduce the record type and return an empty source. The result is shared by the staff
    // list card and the six summary cards at the end.
    const auto personel = kaynak(mod ? &mod->personel() : nullptr);
    // Cards built on the staff source count and copy staff rows, whatever their title says. With
    // 42 people in 5 departments, "Departman Özeti" shows "42 kayıt" and its CSV has 42 rows; the
    // PDF kind is what sets these cards apart. "Vardiyalar" names no kind and so takes the generic
    // PDF.
    return {{QStringLiteral("Personel Listesi"), Lucide::users, personel, R::personelListe},
            {QStringLiteral("İzin Listesi"), Lucide::calendar, kaynak(mod ? &mod->izinler() : nullptr), R::izin},
            {QStringLiteral("Mesai Kayıtları"), Lucide::clock, kaynak(mesai ? &mesai->mesaiKayitlari : nullptr), R::mesai},
            {QStringLiteral("Vardiyalar"), Lucide::clock, kaynak(mesai ? &mesai->vardiyalar : nullptr), std::nullopt},
            {QStringLiteral("Maaş Ayarları"), Lucide::wallet, kaynak(maas ? &maas->maasAyarlari : nullptr), R::maas},
            {QStringLiteral("Bordrolar"), Lucide::wallet, kaynak(maas ? &maas->bordrolar : nullptr), R::maas},
            {QStringLiteral("Sigorta Kayıtları"), Lucide::shieldCheck, kaynak(sig ? &sig->kayitlar : nullptr), R::sigorta},
            {QStringLiteral("İşten Çıkarma"), Lucide::logOut, kaynak(cik ? &cik->cikarmalar : nullptr), R::cikarma},
            {QStringLiteral("Performans Değerlendirme"), Lucide::star, kaynak(perf ? &perf->degerlendirmeler : nullptr), R::performans},
            {QStringLiteral("Eğitim Katalog"), Lucide::bookOpen, kaynak(eg ? &eg->egitimler : nullptr), R::egitim},
            {QStringLiteral("Eğitim Atamaları"), Lucide::bookOpen, kaynak(eg ? &eg->atamalar : nullptr), R::egitim},
            {QStringLiteral("Sertifikalar"), Lucide::graduationCap, kaynak(eg ? &eg->sertifikalar : nullptr), R::egitim},
            {QStringLiteral("Sözleşmeler"), Lucide::fileText, kaynak(eg ? &eg->sozlesmeler : nullptr), R::egitim},
            {QStringLiteral("Onboarding"), Lucide::user, kaynak(ob ? &ob->surecler : nullptr), R::onboarding},
            {QStringLiteral("Bildirimler"), Lucide::bell, kaynak(bld ? &bld->bildirimler : nullptr), R::bildirimTalep},
            {QStringLiteral("Talepler"), Lucide::messageSquare, kaynak(bld ? &bld->talepler : nullptr), R::bildirimTalep},
            {QStringLiteral("Departman Özeti"), Lucide::building2, personel, R::departman},
            {QStringLiteral("Pozisyon Özeti"), Lucide::layoutGrid, personel, R::pozisyon},
            {QStringLiteral("Kıdem & Yıllık İzin"), Lucide::calendar, personel, R::kidem},
            {QStringLiteral("Doğum Günleri"), Lucide::partyPopper, personel, R::dogumGunu},
            {QStringLiteral("İş Yıl Dönümleri"), Lucide::graduationCap, personel, R::yilDonumu},
            {QStringLiteral("İK Genel Özet"), Lucide::chartBar, personel, R::genelOzet}};
}

void pano(const QString &text) { QGuiApplication::clipboard()->setText(text); }

// Starts the PDF work and returns at once. The bool result is dropped, so nothing here reacts to
// how the export ended; kLog goes along as the tag of the detached work.
void pdfAl(const Kart &k)
{
    // A named report receives just its kind, not the card's rows. The generic branch passes the
    // rows as they stand at the click, so a list still loading prints as an empty table.
    if (k.pdf) spawnDetached(S::pdf(*k.pdf).then([](bool) {}), kLog);
    else spawnDetached(S::exportGenericPdf(satirlari(k), k.baslik).then([](bool) {}), kLog);
}

void csvKopyala(const Kart &k)
{
    // The rows are taken once, so the number in the message matches the text that was copied even
    // if the list reloads meanwhile.
    const IkTablosu rows = satirlari(k);
    // Leaves before the clipboard is touched, so whatever the user had copied earlier survives a
    // click on an empty card.
    if (rows.isEmpty()) {
        AppToast::warning(k.baslik + QStringLiteral(" için veri yok"), {.title = QStringLiteral("Boş")});
        return;
    }
    pano(S::csvMetni(rows));
    AppToast::success(k.baslik + QStringLiteral(" (%1 satır) CSV").arg(rows.size()), {.title = QStringLiteral("Kopyalandı")});
}

// Works like the CSV copy but has no early exit: an empty list still replaces the clipboard with
// its JSON text and reports "(0 satır) JSON".
void jsonKopyala(const Kart &k)
{
    const IkTablosu rows = satirlari(k);
    pano(S::jsonMetni(rows));
    AppToast::success(k.baslik + QStringLiteral(" (%1 satır) JSON").arg(rows.size()), {.title = QStringLiteral("Kopyalandı")});
}

// The visible label and the accessible name are separate because the cards repeat the labels
// "PDF", "CSV" and "JSON". A name such as "CSV: Bordrolar" tells a screen reader which card a
// button belongs to.
AppActionButton *buton(const QString &label, const QString &ad, AppActionButton::Variant v, std::function<void()> fn, QWidget *parent)
{
    auto *b = new AppActionButton(label, v, parent);
    b->setAccessibleName(ad);
    // The card's buttons and the two shortcuts share the width they are given.
    b->setSizePolicy(QSizePolicy::Expanding, b->sizePolicy().verticalPolicy());
    // The button is also the context object, so the connection and the captured state in fn go
    // away together with it.
    QObject::connect(b, &QAbstractButton::clicked, b, [fn = std::move(fn)] { fn(); });
    return b;
}

// Builds one tile from top to bottom: icon and title with the live count, the PDF button, then CSV
// and JSON side by side. The count is the one part that redraws; the rest is fixed when the tile
// is made.
QWidget *kartWidget(const Kart &k)
{
    auto *inner = new QWidget;
    auto *v = new QVBoxLayout(inner);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xs());
    auto *ust = new QHBoxLayout;
    ust->setSpacing(AppGap::xsSm());
    ust->addWidget(appIkonKutusu(k.ikon, AppStil::ton(&AppColors::primary), 36, inner), 0, Qt::AlignTop);
    auto *metinler = new QVBoxLayout;
    metinler->setSpacing(AppGap::hair());
    metinler->addWidget(appMetin(k.baslik, [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, inner));
    // The source is captured by value, because this builder runs again on later changes, long
    // after the reference k has ended.
    auto *sayi = new Reactive(inner, [kaynak = k.kaynak](Reactive &r) {
        // This text stays for a card without a source, and also for a source that has no value and
        // is neither loading nor failed.
        QString text = QStringLiteral("0 kayıt");
        if (kaynak) {
            // The phase is read before the count, so it is tracked even when a count is there. A
            // held value wins over the phase: a list still holding 12 rows shows "12 kayıt" while
            // it reloads or after a reload failed, and the status texts appear just for a list
            // with nothing to count.
            const LoadPhase faz = kaynak->faz();
            if (const auto n = kaynak->sayi()) text = QStringLiteral("%1 kayıt").arg(*n);
            else if (faz == LoadPhase::error) text = QStringLiteral("Yüklenemedi");
            else if (faz == LoadPhase::loading) text = QStringLiteral("Yükleniyor…");
        }
        r.set(appIkincilMetin(text));
    });
    sayi->setObjectName(QStringLiteral("raporSayisi"));
    metinler->addWidget(sayi);
    ust->addLayout(metinler, 1);
    v->addLayout(ust);
    // The handlers copy the card. The reference comes from a temporary list in the constructor's
    // loop and would dangle by the time of a click.
    v->addWidget(buton(QStringLiteral("PDF"), QStringLiteral("PDF: ") + k.baslik, AppActionButton::Variant::filled, [k] { pdfAl(k); }, inner));
    auto *alt = new QHBoxLayout;
    alt->setSpacing(AppGap::xs());
    alt->addWidget(buton(QStringLiteral("CSV"), QStringLiteral("CSV: ") + k.baslik, AppActionButton::Variant::outlined, [k] { csvKopyala(k); }, inner), 1);
    alt->addWidget(buton(QStringLiteral("JSON"), QStringLiteral("JSON: ") + k.baslik, AppActionButton::Variant::outlined, [k] { jsonKopyala(k); }, inner), 1);
    v->addLayout(alt);
    // Takes up spare height, so the content stays at the top of a tile that the grid makes taller
    // than it needs to be.
    v->addStretch();
    auto *card = new KresCard(inner, {AppGap::sm(), AppGap::sm(), AppGap::sm(), AppGap::sm()});
    card->setObjectName(QStringLiteral("raporKarti"));
    card->setAccessibleName(k.baslik);
    return card;
}

// A figure as sent, "-" when none was.
QString metinOf(const std::optional<QString> &v) { return v.value_or(QStringLiteral("-")); }

// Whether a value was sent decides between a dash and a number. A sent average of 4.256 shows as
// "4.26", and a sent value that gives no number shows as "0.00". The copied text summary uses the
// value as sent, so the two can differ in their decimals.
QString ortPerformans(const IkAnalitik &a)
{
    if (!a.ortPerformans()) return QStringLiteral("-");
    return QString::number(a.ortPerformansSayi().value_or(0), 'f', 2);
}

// Either controller may be null. Without analytics the box stays empty; without the payroll
// controller it is still drawn, with both money figures at 0.
QWidget *ozetKutusu(std::shared_ptr<KurumPersonelAnalitikController> an, std::shared_ptr<KurumPersonelMaasController> maas)
{
    return new Reactive(nullptr, [an, maas](Reactive &r) {
        // The tests must run in this order, since each one makes the next legal: a controller,
        // then a value in it, then the content of that value.
        if (!an || !an->analitik.hasValue() || an->analitik.value().bos()) {
            r.set(nullptr);
            return;
        }
        // The figures are copied out here and shared by the tiles and the copy button, so both
        // speak of the same state. Newer figures arrive by this builder running again, not by the
        // tiles changing on their own.
        const IkAnalitik a = an->analitik.value();
        const double net = maas ? maas->toplamNet() : 0;
        const double maliyet = maas ? maas->toplamMaliyet() : 0;
        auto *inner = new QWidget;
        auto *v = new QVBoxLayout(inner);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto *ust = new QHBoxLayout;
        ust->addWidget(appMetin(QStringLiteral("İK Yönetici Özet Raporu"), [](const AppThemeContext &t) { return t.text().titleMedium.withWeight(800); }, false, inner), 1);
        // Holds its own copies of the figures, so the copied text agrees with the tiles on screen.
        // The time is the exception: it is taken at the click.
        auto *kopyala = buton(QStringLiteral("Kopyala"), QStringLiteral("Kopyala"), AppActionButton::Variant::outlined, [a, net, maliyet] {
            pano(RaporlamaTab::ozetMetni(a, net, maliyet, QDateTime::currentDateTime()));
            AppToast::success(QStringLiteral("Yönetici özet raporu panoya kopyalandı"), {.title = QStringLiteral("Kopyalandı")});
        }, inner);
        // Undoes the expanding width that buton() sets, so the title, which has the stretch, keeps
        // the rest of the row.
        kopyala->setSizePolicy(QSizePolicy::Preferred, kopyala->sizePolicy().verticalPolicy());
        ust->addWidget(kopyala);
        v->addLayout(ust);
        v->addWidget(appCizgi(inner));
        const QString aktif = metinOf(a.aktif());
        const QString turnover = metinOf(a.turnover()) + QStringLiteral("%");
        const QString perf = ortPerformans(a);
        const QString devam = metinOf(a.devamsizlikGun());
        const QString onb = metinOf(a.aktifOnboarding());
        const QString talep = metinOf(a.bekleyenTalep());
        v->addWidget(appStatIzgarasi(
          {{QStringLiteral("Aktif Personel"), Lucide::users, AppStil::ton(&AppColors::primary), QStringLiteral("ozetAktif"), [aktif] { return aktif; }},
           {QStringLiteral("Turnover"), Lucide::logOut, AppStil::ton(&AppColors::danger), QStringLiteral("ozetTurnover"), [turnover] { return turnover; }},
           {QStringLiteral("Ort. Performans"), Lucide::star, AppStil::ton(&AppColors::warning, &ColorScale::shade600), QStringLiteral("ozetPerformans"), [perf] { return perf; }},
           {QStringLiteral("Devamsızlık (gün)"), Lucide::calendar, AppStil::ton(&AppColors::info), QStringLiteral("ozetDevamsizlik"), [devam] { return devam; }},
           {QStringLiteral("Toplam Net Maaş"), Lucide::wallet, AppStil::ton(&AppColors::success, &ColorScale::shade600), QStringLiteral("ozetNet"), [net] { return IkParca::tl(net); }},
           {QStringLiteral("İşveren Maliyet"), Lucide::wallet, AppStil::ton(&AppColors::warning, &ColorScale::shade600), QStringLiteral("ozetMaliyet"), [maliyet] { return IkParca::tl(maliyet); }},
           {QStringLiteral("Aktif Onboarding"), Lucide::user, AppStil::ton(&AppColors::primary), QStringLiteral("ozetOnboarding"), [onb] { return onb; }},
           {QStringLiteral("Bekleyen Talep"), Lucide::messageSquare, AppStil::ton(&AppColors::info), QStringLiteral("ozetTalep"), [talep] { return talep; }}}, {},
          inner));
        auto *card = new KresCard(inner, {AppGap::md(), AppGap::smMd(), AppGap::md(), AppGap::smMd()});
        card->setObjectName(QStringLiteral("yoneticiOzeti"));
        r.set(card);
    });
}

} // namespace

// Takes the time as an argument instead of reading the clock, so the same input gives the same
// text. Figures that were not sent appear as "-", while the two totals are plain numbers and print
// even when they are 0: 12345.5 becomes "12345.50 ₺", without a thousands separator.
QString RaporlamaTab::ozetMetni(const IkAnalitik &a, double toplamNet, double toplamMaliyet, const QDateTime &now)
{
    QStringList l;
    l << QStringLiteral("═══ İK YÖNETİCİ ÖZET RAPORU ═══")
      << QStringLiteral("Tarih: ") + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
      << QStringLiteral("Aktif Personel: ") + metinOf(a.aktif())
      << QStringLiteral("Pasif/Ayrılan: ") + metinOf(a.pasif())
      << QStringLiteral("Turnover: ") + metinOf(a.turnover()) + QStringLiteral("%")
      << QStringLiteral("Ort. Performans: ") + metinOf(a.ortPerformans())
      << QStringLiteral("Devamsızlık (yıllık gün): ") + metinOf(a.devamsizlikGun())
      << QStringLiteral("Toplam Net Maaş: ") + QString::number(toplamNet, 'f', 2) + QStringLiteral(" ₺")
      << QStringLiteral("Toplam İşveren Maliyet: ") + QString::number(toplamMaliyet, 'f', 2) + QStringLiteral(" ₺")
      << QStringLiteral("Aktif Onboarding: ") + metinOf(a.aktifOnboarding())
      << QStringLiteral("Bekleyen Talep: ") + metinOf(a.bekleyenTalep())
      << QStringLiteral("Sertifika Dolacak (30g): ") + metinOf(a.sertifikaDolacak())
      << QStringLiteral("Sözleşme Yaklaşan (60g): ") + metinOf(a.sozlesmeYaklasan());
    // The join puts breaks between lines only, so one more is added to end the last line as well.
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

RaporlamaTab::RaporlamaTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("raporlamaTab"));
    auto mod = bul<PersonelModuleController>();
    auto an = bul<KurumPersonelAnalitikController>();
    auto maas = bul<KurumPersonelMaasController>();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    ScrollColumn body = makeScrollColumn(AppGap::md());
    QVBoxLayout *col = body.column;
    col->setSpacing(0);
    col->addWidget(ozetKutusu(an, maas));
    col->addSpacing(AppGap::xs());
    auto *bilgi = new AppTintBox([](const AppThemeContext &t) {
        return AppTintBox::Look{t.colors().info.shade50, t.colors().info.shade100, QColor()};
    });
    auto *bh = new QHBoxLayout(bilgi);
    bh->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
    bh->addWidget(appMetin(QStringLiteral("ℹ️ Raporlar PDF olarak indirilebilir veya CSV / JSON olarak panoya kopyalanır."), [](const AppThemeContext &t) { return t.text().bodySmall; }, false, bilgi), 1);
    col->addWidget(bilgi);
    col->addSpacing(AppGap::xs());
    auto *kisayollar = new QHBoxLayout;
    kisayollar->setSpacing(AppGap::xs());
    // The two shortcuts call the export service directly and need no card, source or controller,
    // so they work whatever state the lists are in.
    kisayollar->addWidget(buton(QStringLiteral("İK Genel Özet PDF"), QStringLiteral("İK Genel Özet PDF"), AppActionButton::Variant::filled,
                                [] { spawnDetached(S::exportGenelOzetPdf().then([](bool) {}), kLog); }, body.content), 1);
    kisayollar->addWidget(buton(QStringLiteral("Personel Listesi PDF"), QStringLiteral("Personel Listesi PDF"), AppActionButton::Variant::outlined,
                                [] { spawnDetached(S::exportPersonelListePdf().then([](bool) {}), kLog); }, body.content), 1);
    col->addLayout(kisayollar);
    col->addSpacing(AppGap::sm());
    QList<QWidget *> tiles;
    // The tiles are made without a parent and handed over to the grid in card order.
    for (const Kart &k : kartlar(mod)) tiles << kartWidget(k);
    col->addWidget(new AppAspectGrid([](DeviceType d) {
        // One column on mobile, two on tablet, three on desktop and four for any other device
        // type.
        const int n = d == DeviceType::mobile ? 1 : d == DeviceType::tablet ? 2 : d == DeviceType::desktop ? 3 : 4;
        return AppAspectGrid::Shape{n, 1.55};
    }, tiles, 10));
    col->addStretch();
    v->addWidget(appListeSonu(body));
    // The reports draw on every list of the module.
    if (mod) {
        // Opening comes after the widgets are built, so the reactive counts are already there to
        // show the loading state. Leave and overtime controllers are checked for null one by one,
        // and the overtime records are opened by a call of their own besides the loop. Without a
        // module controller nothing is opened here.
        mod->personelAc();
        if (const auto z = mod->izinCtrl()) z->ac();
        for (const auto &c : PersonelModuleController::ikKontrolleri()) c->ac();
        if (const auto mesai = PersonelModuleController::mesaiCtrl()) mesai->kayitlariAc();
    }
    // The hook holds a share of the module controller, so a refresh stays possible for as long as
    // the hook exists. Without the controller a refresh does nothing.
    IkParca::yenilemeBagla(this, [mod] {
        if (mod) spawnDetached(mod->refreshAll(), kLog);
    });
}
