/*
 * Builds the parent's attendance page and the form for reporting a child's leave. The page hands
 * the controller's attendance data to a load region, which calls icerik to lay out the summary, an
 * optional trend card, the leave section and one card per attendance record. The leave section
 * watches its own load state, so it can fail or refresh apart from the attendance data. The report
 * button resolves the active child at click time and opens the form in a modal with that id. The
 * form keeps its start date no later than its end date whenever either one is picked, then passes
 * copies of its values to the controller.
 */
#include "app/modules/veli/views/veli_devam_view.h"

#include "app/core/page/load_region.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_modal_isleri.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_tekrar_satiri.h"
#include "app/modules/ortak/widgets/yoklama_renkleri.h"
#include "app/modules/veli/controllers/veli_devam_controller.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

using C = VeliDevamController;

// Takes the first colour of the state's gradient, so the icon tint and the badge of one attendance
// state match wherever they appear here.
QColor durumRengi(YoklamaDurum d)
{
    return gradient(d)[0];
}

QWidget *ozetKarti(const VeliDevamVerisi &v)
{
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("devamOzeti"));
    auto *ust = new QHBoxLayout;
    ust->addWidget(appMetin(QStringLiteral("SON 60 GÜN KATILIM"), [](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(800).withLetterSpacing(0.4).withColor(t.colors().primary.shade600);
    }), 1);
    // Rounds to a whole number with halves going away from zero, so 87.5 is shown as %88. The sign
    // stands before the number, as Turkish writes it.
    auto *yuzde = appMetin(QStringLiteral("%") + QString::number(std::lround(v.istatistik.katilimYuzdesi())), AppStil::baslik());
    yuzde->setObjectName(QStringLiteral("katilimYuzdesi"));
    ust->addWidget(yuzde);
    kart->column()->addLayout(ust);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(AppGap::xxsXs());
    // The fixed list sets the chip order, and value(d, 0) turns a state missing from the counts
    // into 0, so the row has the same five chips for every child.
    for (YoklamaDurum d : {YoklamaDurum::var_, YoklamaDurum::yok, YoklamaDurum::gec, YoklamaDurum::izinli, YoklamaDurum::hasta}) {
        const qint64 n = v.istatistik.durumlar().value(d, 0);
        chips->addWidget(new AppStatusBadge(C::durumEtiketi(d) + QStringLiteral(": ") + QString::number(n), durumRengi(d)));
    }
    chips->addStretch(1);
    kart->column()->addLayout(chips);
    return kart;
}

// Returns nullptr when there is nothing worth saying: no absence streak above 2 and no computed
// trend. Callers must check before adding the result to a layout. A streak of 2 without a trend
// gives no card, while a streak of 3 gives the warning even when the trend is empty.
QWidget *trendKarti(const QList<YoklamaKaydi> &kayitlar)
{
    const int ardisik = C::ardisikDevamsizlik(kayitlar);
    const std::optional<double> trend = C::katilimTrendi(kayitlar, QDateTime::currentDateTime());
    const bool uyari = ardisik > 2;
    if (!uyari && !trend)
        return nullptr;
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("trendKarti"));
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::sm());
    // This context is read once while the card is built, so the icon gets a plain colour value.
    // The labels below receive a function instead and work out their style from the context handed
    // to them.
    const AppThemeContext t(nullptr);
    h->addWidget(new AppTintIcon(uyari ? Lucide::triangleAlert : Lucide::chartBar,
                                 uyari ? t.colors().danger.shade500 : t.colors().success.shade600, 36, 18), 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::xxs());
    if (uyari)
        v->addWidget(appMetin(QString::number(ardisik) + QStringLiteral(" gün üst üste devamsız"), [](const AppThemeContext &t) {
            return t.text().bodyMedium.withWeight(800).withColor(t.colors().danger.shade600);
        }, true));
    // The sign picks the verb and is then dropped from the number: -12.4 reads "%12 düştü" and
    // 12.4 reads "%12 arttı". Without std::abs a fall would show a minus sign next to a word that
    // already says it.
    if (trend)
        v->addWidget(appMetin(QStringLiteral("Son 30 günde katılım %") + QString::number(std::lround(std::abs(*trend)))
                           + (*trend >= 0 ? QStringLiteral(" arttı") : QStringLiteral(" düştü")), AppStil::aciklama(), true));
    if (uyari)
        v->addWidget(appMetin(QStringLiteral("Sağlık bir sorun varsa kurumla iletişime geçebilirsiniz."), AppStil::aciklama(), true));
    h->addLayout(v, 1);
    kart->column()->addLayout(h);
    return kart;
}

QWidget *kayitKarti(const YoklamaKaydi &k)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::sm());
    kart->setObjectName(QStringLiteral("yoklamaKarti"));
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::sm());
    h->addWidget(new AppTintIcon(Lucide::calendarCheck, durumRengi(k.durum()), 42, 18), 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    v->addWidget(appMetin(appGunAyYil(k.tarih().date()), AppStil::baslik()));
    // One detail line at most: minutes late take precedence over the note. A stored value of 0
    // minutes does not count as late and falls through to the note, which is skipped if it is
    // blank.
    if (k.gecDakika() && *k.gecDakika() >= 1)
        v->addWidget(appMetin(QString::number(*k.gecDakika()) + QStringLiteral(" dk geç"), AppStil::aciklama(), true));
    else if (k.aciklama() && !k.aciklama()->trimmed().isEmpty())
        v->addWidget(appMetin(*k.aciklama(), AppStil::aciklama(), true));
    // Either time may be missing. Collecting the present ones first means the separator appears
    // just between two times, and no empty line is added when there are none.
    QStringList saatler;
    if (const auto g = k.girisSaatiKisa())
        saatler << QStringLiteral("Giriş ") + *g;
    if (const auto c = k.cikisSaatiKisa())
        saatler << QStringLiteral("Çıkış ") + *c;
    if (!saatler.isEmpty())
        v->addWidget(appMetin(saatler.join(QStringLiteral("   ")), AppStil::aciklama(), true));
    h->addLayout(v, 1);
    h->addWidget(new AppStatusBadge(C::durumEtiketi(k.durum()), durumRengi(k.durum())), 0, Qt::AlignTop);
    kart->column()->addLayout(h);
    return kart;
}

// Captures the controller by reference in the delete handler and the busy effect, so the
// controller has to outlive the card. The page's m_c provides that while the page exists.
QWidget *izinKarti(C &c, const VeliIzinBildirim &iz)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::sm());
    kart->setObjectName(QStringLiteral("izinKarti"));
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::sm());
    const AppThemeContext t(nullptr);
    h->addWidget(new AppTintIcon(Lucide::calendarX, t.colors().info.shade600, 42, 18), 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    // The formatted days are compared, so a leave that starts and ends on the same day shows one
    // date rather than a range, whatever the times of day are.
    const QString bas = appGunAyYil(iz.baslangic().date()), bit = appGunAyYil(iz.bitis().date());
    v->addWidget(appMetin(bas == bit ? bas : bas + QStringLiteral(" – ") + bit, AppStil::baslik()));
    QString alt = C::sebepEtiketi(iz.sebep());
    if (iz.aciklama() && !iz.aciklama()->trimmed().isEmpty())
        alt += QStringLiteral(" • ") + iz.aciklama()->trimmed();
    v->addWidget(appMetin(alt, AppStil::aciklama(), true));
    // Default for every state other than "okundu" and "iptal", so a state this code does not know
    // still gets a badge.
    QString durum = QStringLiteral("Bildirildi");
    QColor renk = t.colors().info.shade600;
    if (iz.durum() == QLatin1String("okundu")) {
        durum = QStringLiteral("Okundu");
        renk = t.colors().success.shade600;
    } else if (iz.durum() == QLatin1String("iptal")) {
        durum = QStringLiteral("İptal");
        renk = t.colors().textTertiary;
    }
    auto *rozetSatiri = new QHBoxLayout;
    rozetSatiri->addWidget(new AppStatusBadge(durum, renk));
    rozetSatiri->addStretch(1);
    v->addLayout(rozetSatiri);
    h->addLayout(v, 1);
    // Notifications for which benim() is false get no delete button.
    if (iz.benim()) {
        auto *sil = new AppActionButton(QString(), AppActionButton::Variant::text);
        sil->setGlyph(Lucide::trash2, 18);
        sil->setAccessibleName(QStringLiteral("Sil: ") + (bas == bit ? bas : bas + QStringLiteral(" – ") + bit));
        sil->setToolTip(QStringLiteral("Sil"));
        sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade600; });
        // Copied out because iz belongs to the controller's list, and the click comes long after
        // this function has returned.
        const qint64 id = iz.id();
        // The inner lambda captures nothing and takes its values as parameters. A coroutine copies
        // its parameters into its own frame, but captures stay in the lambda object, which is gone
        // once this statement ends; a captured id would dangle after the first suspension.
        QObject::connect(sil, &QAbstractButton::clicked, sil, [&c, id] {
            c.spawn([](C &c, qint64 id) -> QCoro::Task<> { co_await c.izinSil(id); }(c, id));
        });
        // Busy state is looked up by this notification's id, so deleting one entry does not
        // disable the buttons of the others.
        effect(sil, [sil, &c, id] { sil->setEnabled(!c.silme.busy(id)); });
        h->addWidget(sil, 0, Qt::AlignTop);
    }
    kart->column()->addLayout(h);
    return kart;
}

// Rebuilds the whole section from the leave list's load state. While loading without a value, or
// with an empty list, it sets a bare widget, so neither heading nor gap text appears.
QWidget *izinBolumu(C &c)
{
    return new Reactive(nullptr, [&c](Reactive &r) {
        const LoadPhase faz = c.izinler.phase();
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xs());
        // The error row is reserved for a failure with nothing to show. If an earlier list is
        // still held, the second branch keeps displaying it despite the error.
        if (faz == LoadPhase::error && !c.izinler.hasValue()) {
            v->addLayout(appTekrarSatiri(appMetin(c.izinler.error(), AppStil::aciklama(), true), QStringLiteral("İzinleri tekrar yükle"), [&c] { c.retry(); }));
        } else if (c.izinler.hasValue() && !c.izinler.value().isEmpty()) {
            v->addWidget(appMetin(QStringLiteral("İzin Bildirimlerim"), AppStil::baslik()));
            for (const VeliIzinBildirim &iz : c.izinler.value())
                v->addWidget(izinKarti(c, iz));
        }
        r.set(w);
    });
}

// Lays out the loaded page from top to bottom inside a scroll area. The leave section comes before
// the record check, so a child without attendance records still sees reported leaves.
QWidget *icerik(C &c, const VeliDevamVerisi &v)
{
    ScrollColumn sc = makeScrollColumn(AppGap::xsSm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
    sc.column->addWidget(ozetKarti(v));
    if (QWidget *trend = trendKarti(v.kayitlar))
        sc.column->addWidget(trend);
    sc.column->addWidget(izinBolumu(c));
    sc.column->addWidget(appMetin(QStringLiteral("Son Devam Kayıtları"), AppStil::baslik()));
    // Covers data that loaded but holds no records. The load region has its own empty text, which
    // asks for a child to be selected.
    if (v.kayitlar.isEmpty()) {
        sc.column->addWidget(new EmptyState(Lucide::calendar, QStringLiteral("Devam kaydı yok"),
                                            QStringLiteral("Kreş yoklama girdikçe çocuğunuzun katılım geçmişi burada görünecek.")));
    } else {
        for (const YoklamaKaydi &k : v.kayitlar)
            sc.column->addWidget(kayitKarti(k));
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    sc.column->addStretch(1);
    sc.scroll->setWidget(sc.content);
    return sc.scroll;
}

} // namespace

VeliDevamView::VeliDevamView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliDevamView"));
    setTitle(QStringLiteral("Devam Durumu"));
    setSubtitle(QStringLiteral("Katılım geçmişi ve izin bildirimi"));
    // A plain pointer for the region's callbacks below; m_c is what keeps the controller alive
    // behind it.
    C *c = m_c.get();
    auto *govde = new QWidget;
    auto *v = new QVBoxLayout(govde);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->setSpacing(AppGap::sm());
    v->addWidget(new VeliAktifCocukSeridi);
    auto *ust = new QHBoxLayout;
    ust->addStretch(1);
    auto *izinBildir = new AppActionButton(QStringLiteral("İzin Bildir"), AppActionButton::Variant::filled);
    izinBildir->setGlyph(Lucide::plus, 18);
    izinBildir->setAccessibleName(QStringLiteral("İzin Bildir"));
    // The click handler holds a weak reference so that the connection does not own the controller.
    // Locking it yields the strong reference that is passed on to the form.
    std::weak_ptr<C> weak = m_c;
    connect(izinBildir, &QAbstractButton::clicked, this, [this, weak] {
        auto c = weak.lock();
        if (!c)
            return;
        // Read on each click rather than when the page is built, so the form is opened for the
        // child active at that moment. With no active child a toast appears and no form opens.
        const std::optional<qint64> cocuk = VeliAktifCocuk::id();
        if (!cocuk) {
            AppToast::info(QStringLiteral("Önce bir çocuk seçin"));
            return;
        }
        izinFormuAc(this, c, *cocuk);
    });
    ust->addWidget(izinBildir);
    v->addLayout(ust);
    auto *bolge = LoadRegion::of<VeliDevamVerisi>(
        govde, c->devam, [c](const VeliDevamVerisi &d) { return icerik(*c, d); },
        {.retry = [c] {
             // The child list is retried before the attendance load, since the page's data depends
             // on which child is active.
             VeliAktifCocuk::listeyiTekrarDene();
             c->retry();
         },
         .emptyTitle = QStringLiteral("Devam kaydı yok"),
         .emptyMessage = QStringLiteral("Bir çocuk seçildiğinde katılım geçmişi burada görünecek."),
         .errorTitle = QStringLiteral("Devam kayıtları yüklenemedi")});
    v->addWidget(bolge, 1);
    setBody(new AppResponsiveBody(govde, 980));
}

VeliDevamView::~VeliDevamView() = default;

// The factory captures the controller by shared pointer and the child id by value. The open form
// therefore keeps its controller alive and stays tied to that child even if the active child
// changes meanwhile.
void VeliDevamView::izinFormuAc(QWidget *context, std::shared_ptr<VeliDevamController> c, qint64 cocukId)
{
    AdaptiveModal::open(context, QStringLiteral("İzin Bildir"), [c, cocukId](QWidget *) -> QWidget * { return new VeliIzinFormu(c, cocukId); });
}

VeliIzinFormu::VeliIzinFormu(std::shared_ptr<VeliDevamController> c, qint64 cocukId, QWidget *parent)
    : QWidget(parent), m_c(std::move(c)), m_cocukId(cocukId)
{
    setObjectName(QStringLiteral("veliIzinFormu"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xsSm());
    auto *tarihler = new QHBoxLayout;
    m_basButon = new AppActionButton(QString(), AppActionButton::Variant::outlined, this);
    m_basButon->setGlyph(Lucide::calendar, 16);
    connect(m_basButon, &QAbstractButton::clicked, this, [this] { tarihSor(true); });
    m_bitButon = new AppActionButton(QString(), AppActionButton::Variant::outlined, this);
    m_bitButon->setGlyph(Lucide::calendarCheck, 16);
    connect(m_bitButon, &QAbstractButton::clicked, this, [this] { tarihSor(false); });
    tarihler->addWidget(m_basButon, 1);
    tarihler->addWidget(m_bitButon, 1);
    v->addLayout(tarihler);
    v->addWidget(appMetin(QStringLiteral("Sebep"), AppStil::aciklama(), true));
    m_sebep = new QComboBox(this);
    m_sebep->setAccessibleName(QStringLiteral("Sebep"));
    // The label is what the parent sees and the code is stored as item data, which the submit
    // handler reads back through currentData.
    for (const auto &[kod, etiket] : C::sebepler())
        m_sebep->addItem(etiket, kod);
    v->addWidget(m_sebep);
    m_aciklama = new QLineEdit(this);
    m_aciklama->setAccessibleName(QStringLiteral("Açıklama (opsiyonel)"));
    m_aciklama->setPlaceholderText(QStringLiteral("örn. Doktor randevusu"));
    m_aciklama->setMaxLength(500);
    v->addWidget(m_aciklama);
    m_bildir = new AppActionButton(QStringLiteral("Bildir"), AppActionButton::Variant::filled, this);
    m_bildir->setAccessibleName(QStringLiteral("Bildir"));
    m_bildir->setExpanding(true);
    bindBusy(m_bildir, m_c->bildirme);
    connect(m_bildir, &QAbstractButton::clicked, this, [this] {
        const QString kod = m_sebep->currentData().toString();
        // Falls back to "izin" when the combo box yields no code, for example when it has no
        // items.
        const QString tur = kod.isEmpty() ? QStringLiteral("izin") : kod;
        const QString metin = m_aciklama->text().trimmed();
        // A blank note is sent as no value: "   " trims to empty and becomes nullopt, not an empty
        // string.
        const std::optional<QString> not_ = metin.isEmpty() ? std::nullopt : std::optional<QString>(metin);
        // Every value is copied into the callback at click time, so the request uses what the form
        // held then and does not reach back into the widget's fields.
        appKaydedinceKapat(this,
                        [c = m_c, cocuk = m_cocukId, not_, bas = m_baslangic, bit = m_bitis, tur] {
                            return c->izinOlustur(cocuk, not_, bas, bit, tur);
                        },
                        QStringLiteral("VeliIzinFormu"));
    });
    v->addWidget(m_bildir);
    // Both date buttons were created without a label, so this call must come after they exist to
    // fill them from the stored dates.
    yenile();
}

// Must follow every change of m_baslangic or m_bitis, because the buttons hold copies of the text
// and do not track the fields.
void VeliIzinFormu::yenile()
{
    // The button shows the day; a screen reader hears which date it is, then the day.
    const auto goster = [](AppActionButton *b, const QString &ad, QDate d) {
        b->setLabel(appGunAyYil(d));
        b->setAccessibleName(ad);
        b->setAccessibleDescription(appGunAyYil(d));
    };
    goster(m_basButon, QStringLiteral("Başlangıç tarihi"), m_baslangic);
    goster(m_bitButon, QStringLiteral("Bitiş tarihi"), m_bitis);
}

// Moving the start past the end drags the end along. With a range of 10 to 12 May, picking 15
// gives 15 to 15, while picking 11 leaves the end at 12. An invalid date changes nothing.
void VeliIzinFormu::baslangicSec(QDate d)
{
    if (!d.isValid())
        return;
    m_baslangic = d;
    if (m_bitis < d)
        m_bitis = d;
    yenile();
}

// Here the start stays put and the end is clamped to it: with a start of 10 May, picking 8 stores
// 10. An invalid date is ignored.
void VeliIzinFormu::bitisSec(QDate d)
{
    if (!d.isValid())
        return;
    m_bitis = d < m_baslangic ? m_baslangic : d;
    yenile();
}

// Serves both buttons; the flag chooses the initial date and the setter that receives the result.
// Both pickers get today as the lower bound, not the chosen start, so an end before a later start
// can still arrive and is corrected in bitisSec. The upper bound is 1 January of next year.
void VeliIzinFormu::tarihSor(bool baslangic)
{
    const QDate bugun = QDate::currentDate();
    appTarihSec(this, baslangic ? m_baslangic : m_bitis, bugun, QDate(bugun.year() + 1, 1, 1),
                        [this, baslangic](QDate secilen) {
                            if (baslangic)
                                baslangicSec(secilen);
                            else
                                bitisSec(secilen);
                        });
}
