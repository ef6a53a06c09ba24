/*
 * Builds a teacher's monthly event page: a month bar, a day grid with its legend, the month's
 * events as rows and an add button. The bar reads the month from the shared controller, while grid
 * and rows are drawn from the controller's event answer inside a load region. Tapping a day opens
 * a read-only sheet; the add button and a row's edit action open one form, which saves back
 * through the same controller. Sheets and pickers can outlast the widgets that opened them, so
 * callbacks hold the page or form by QPointer and test it before use.
 */
#include "app/modules/ogretmen/views/ogretmen_etkinlik_takvimi_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/controller_scope.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_time_field.h"
#include "app/core/ui/components/islem_menusu.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/ogretmen/controllers/ogretmen_etkinlik_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using C = OgretmenEtkinlikController;

// Hands back a function instead of a colour, so the shade is looked up in whatever theme is passed
// when the row is painted. Types without a case, plain etkinlik among them, take the primary
// colour.
OgretmenKayit::ColorOf tipRenk(EtkinlikTip tip)
{
    switch (tip) {
    case EtkinlikTip::tatil: return [](const AppThemeContext &t) { return t.colors().danger.shade500; };
    case EtkinlikTip::ozelGun: return [](const AppThemeContext &t) { return t.colors().success.shade500; };
    case EtkinlikTip::toplanti: return [](const AppThemeContext &t) { return t.colors().info.shade500; };
    case EtkinlikTip::dogumGunu: return [](const AppThemeContext &t) { return t.colors().secondary.shade500; };
    default: return [](const AppThemeContext &t) { return t.colors().primary.shade500; };
    }
}

// One day of the month grid: today filled, a holiday tinted, a dot under a day with events.
class GunHucresi : public QAbstractButton {
public:
    // A day without events is disabled and takes no focus, so it emits no click and the detail
    // sheet is not opened with an empty list.
    GunHucresi(int gun, bool bugun, bool tatil, bool ozel, bool olayli, QWidget *parent = nullptr)
        : QAbstractButton(parent), m_bugun(bugun), m_tatil(tatil), m_ozel(ozel), m_olayli(olayli)
    {
        setFixedHeight(44);
        setMinimumWidth(32);
        setText(QString::number(gun));
        setAccessibleName(QString::number(gun));
        setEnabled(olayli);
        setCursor(olayli ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setFocusPolicy(olayli ? Qt::StrongFocus : Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeContext t(this);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        QColor zemin = Qt::transparent, yazi = t.colors().textPrimary;
        // Today wins over a holiday: when both hold, the cell gets the solid fill with white text
        // and the holiday tint is not drawn.
        if (m_bugun) {
            zemin = t.colors().primary.shade500;
            yazi = Qt::white;
        } else if (m_tatil) {
            zemin = t.colors().danger.shade500;
            zemin.setAlphaF(0.1);
            yazi = t.colors().danger.shade600;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(zemin);
        p.drawRoundedRect(r, 8, 8);
        p.setPen(yazi);
        // Cutting 8 pixels off the bottom lifts the number by 4 and leaves room for the dot. In a
        // cell 44 high the text is centred at y 18, while the dot spans y 32 to 38.
        p.drawText(r.adjusted(0, 0, 0, -8), Qt::AlignCenter, text());
        if (m_olayli) {
            p.setPen(Qt::NoPen);
            // On today's cell the dot must be white, because a primary dot would vanish in the
            // primary fill. Otherwise a special day decides the colour, and a day holding just a
            // holiday still gets the primary dot.
            p.setBrush(m_bugun ? QColor(Qt::white) : m_ozel ? t.colors().success.shade500 : t.colors().primary.shade500);
            p.drawEllipse(QPointF(r.center().x(), r.bottom() - 7), 3, 3);
        }
    }

private:
    bool m_bugun, m_tatil, m_ozel, m_olayli;
};

// A marker of the legend: a dot in the special-day or event colour, or the holiday's tint.
class LejantIsareti : public QWidget {
public:
    enum Tur { ozelGun, etkinlik, tatil };
    LejantIsareti(Tur tur, QWidget *parent) : QWidget(parent), m_tur(tur) { setFixedSize(10, 10); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeContext t(this);
        p.setPen(Qt::NoPen);
        // The grid marks a holiday by tinting the cell and not by a dot, so its legend sign is a
        // tinted square. The tint is 0.2 here against 0.1 in the grid.
        if (m_tur == tatil) {
            p.setBrush(withAlpha(t.colors().danger.shade500, 0.2));
            p.drawRoundedRect(QRectF(rect()), 2, 2);
            return;
        }
        p.setBrush(m_tur == ozelGun ? t.colors().success.shade500 : t.colors().primary.shade500);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    Tur m_tur;
};

QWidget *lejant(QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("etkinlikLejant"));
    // The markers are painted and carry no text of their own, so the row as a whole is named. This
    // name repeats the labels below in the same order and has to change with them.
    w->setAccessibleName(QStringLiteral("Özel Gün, Etkinlik, Tatil"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
    h->setSpacing(AppGap::xxsXs());
    const std::pair<LejantIsareti::Tur, QString> ogeler[] = {{LejantIsareti::ozelGun, QStringLiteral("Özel Gün")},
                                                              {LejantIsareti::etkinlik, QStringLiteral("Etkinlik")},
                                                              {LejantIsareti::tatil, QStringLiteral("Tatil")}};
    for (const auto &[tur, ad] : ogeler) {
        h->addWidget(new LejantIsareti(tur, w));
        h->addWidget(appMetin(ad, AppStil::ikincil(), false, w));
        h->addSpacing(AppGap::xsSm());
    }
    h->addStretch();
    return w;
}

// The events come by value and are copied into the builder, so the sheet shows the day as it was
// when tapped, even if the grid has been rebuilt since. Its rows get no action widget, which keeps
// the sheet read-only.
void gunDetay(QWidget *ctx, QDate gun, QList<Etkinlik> olaylar)
{
    // Gives the full Turkish date with the weekday, such as "05 Mayıs 2025, Pazartesi".
    const QString baslik = QLocale(QLocale::Turkish).toString(gun, QStringLiteral("dd MMMM yyyy, dddd"));
    AdaptiveModal::open(ctx, baslik, [olaylar](QWidget *) -> QWidget * {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("gunDetay"));
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        for (const Etkinlik &e : olaylar) {
            // The type label leads and the time joins it after a dot when there is one. A missing
            // description becomes an empty second line.
            QStringList ust{etiket(e.tip())};
            if (const auto s = e.saatKisa()) ust << *s;
            v->addWidget(OgretmenKayit::kayitSatiri({.icon = Lucide::calendar, .renk = tipRenk(e.tip()), .baslik = e.ad(),
                                      .satirlar = {ust.join(QStringLiteral(" · ")), e.aciklama().value_or(QString())}}));
        }
        return w;
    });
}

// Lays the month out with weekday names in row 0 and days from row 1 on, Monday in column 0. The
// sheet later opens on ctx, which is held weakly because the page may close first.
QWidget *izgara(QWidget *ctx, QDate ay, const QList<Etkinlik> &olaylar)
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(AppGap::hair());
    const QStringList gunler{QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"), QStringLiteral("Per"),
                             QStringLiteral("Cum"), QStringLiteral("Cmt"), QStringLiteral("Paz")};
    for (int j = 0; j < 7; ++j) {
        auto *a = appMetin(gunler[j], AppStil::ikincil(), false, w);
        a->setAlignment(Qt::AlignHCenter);
        g->addWidget(a, 0, j);
    }
    QMap<int, QList<Etkinlik>> gruplar;
    // Groups are keyed by the day number alone, so events of another month must be dropped first;
    // otherwise one on 3 June would show up on 3 May.
    for (const Etkinlik &e : olaylar)
        if (e.tarih().date().year() == ay.year() && e.tarih().date().month() == ay.month()) gruplar[e.tarih().date().day()].append(e);
    // Counts the empty cells before the 1st. Qt numbers Monday 1 to Sunday 7, so a month that
    // starts on a Wednesday leaves 3 - 1 = 2. This relies on ay being the first day of its month.
    const int bos = ay.dayOfWeek() - 1;
    const int gunSayisi = ay.daysInMonth();
    const QDate bugun = QDate::currentDate();
    QPointer<QWidget> pc(ctx);
    for (int d = 1; d <= gunSayisi; ++d) {
        // Cells are numbered from 0 with the blanks included. With two blanks, day 1 is cell 2 and
        // lands in row 1, column 2; day 6 is cell 7 and opens row 2 in column 0.
        const int hucre = bos + d - 1;
        const QList<Etkinlik> o = gruplar.value(d);
        const bool tatil = std::any_of(o.begin(), o.end(), [](const Etkinlik &e) { return e.tip() == EtkinlikTip::tatil; });
        // An event counts as special through its own flag or through its type, so a meeting
        // flagged special also turns the dot green.
        const bool ozel = std::any_of(o.begin(), o.end(), [](const Etkinlik &e) { return e.ozelGun() || e.tip() == EtkinlikTip::ozelGun; });
        auto *h = new GunHucresi(d, bugun.year() == ay.year() && bugun.month() == ay.month() && bugun.day() == d, tatil, ozel, !o.isEmpty(), w);
        const QDate gun(ay.year(), ay.month(), d);
        // The click handler keeps its own copy of the day's events, since the group map is gone
        // once this function returns.
        QObject::connect(h, &QAbstractButton::clicked, h, [pc, gun, o] { if (pc) gunDetay(pc, gun, o); });
        g->addWidget(h, 1 + hucre / 7, hucre % 7);
    }
    return w;
}

// One form for adding and editing: an empty m_mevcut means a new event, otherwise the fields start
// from the stored one. A failed save leaves the form open with what was typed.
class EtkinlikFormu : public QWidget {
public:
    EtkinlikFormu(std::shared_ptr<C> c, std::optional<Etkinlik> mevcut) : m_c(std::move(c)), m_mevcut(std::move(mevcut))
    {
        setObjectName(QStringLiteral("etkinlikFormu"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto &secim = m_c->secim();
        m_sinif = new QComboBox(this);
        for (const OgretmenSinifOzet &s : secim.siniflarListesi()) m_sinif->addItem(s.ad, QVariant::fromValue(s.id));
        // The event's own class goes before the active one, so editing an event of another class
        // does not move it by accident.
        const std::optional<qint64> sinif = m_mevcut && m_mevcut->sinifId() ? m_mevcut->sinifId() : m_c->aktifSinifId();
        // A class that is not in the list gives index -1. Nothing is selected then, and kaydetBas
        // asks for a class before it sends.
        m_sinif->setCurrentIndex(sinif ? m_sinif->findData(QVariant::fromValue(*sinif)) : -1);
        m_sinif->setAccessibleName(QStringLiteral("Sınıf *"));
        auto *sinifAlan = appEtiketliAlan(QStringLiteral("Sınıf *"), m_sinif);
        // Hiding the field does not take the combo out of use: its preselected class is still what
        // the save reads.
        sinifAlan->setVisible(secim.coklu());
        v->addWidget(sinifAlan);
        m_ad = new QLineEdit(this);
        m_ad->setPlaceholderText(QStringLiteral("Örn. Yıl sonu gösterisi"));
        m_ad->setText(m_mevcut ? m_mevcut->ad() : QString());
        m_ad->setAccessibleName(QStringLiteral("Etkinlik adı *"));
        v->addWidget(appEtiketliAlan(QStringLiteral("Etkinlik adı *"), m_ad));
        // A new event starts on the date the controller holds for the shown month, an edited one
        // on its stored date.
        m_tarih = m_mevcut ? m_mevcut->tarih().date() : m_c->ay.peek();
        *m_tarihMetni = QLocale(QLocale::Turkish).toString(m_tarih, QStringLiteral("dd MMM yyyy"));
        // A stored time that does not read is kept as it is unless a new one is picked.
        std::optional<QTime> saat;
        if (m_mevcut && m_mevcut->saat()) {
            const QString s = *m_mevcut->saat();
            // The first five characters are enough for hours and minutes: "09:30:00" is read as
            // "09:30". The seconds are put back when saving.
            saat = AppTimeField::parse(s.left(5));
            if (!saat && !s.trimmed().isEmpty()) m_okunmayanSaat = s;
        }
        auto *kutular = new QHBoxLayout;
        QPointer<QWidget> self(this);
        kutular->addWidget(appEtiketliAlan(QStringLiteral("Tarih"), OgretmenKayit::secimKutusu(Lucide::calendar, QStringLiteral("Tarih"), m_tarihMetni, [self, this] {
            // The coroutine gets its values as parameters because these are copied into its frame.
            // Captures would live in the lambda object, which is gone after the first suspension.
            spawnDetached([](QPointer<QWidget> self, EtkinlikFormu *f) -> QCoro::Task<> {
                // The picker's range follows the form's current date: from 2025 it runs from 1
                // January 2024 to 1 January 2027.
                const auto d = co_await appTarihSor(self, f->m_tarih, QDate(f->m_tarih.year() - 1, 1, 1), QDate(f->m_tarih.year() + 2, 1, 1));
                // The form may have closed while the picker was open, so self has to be tested
                // before f is touched. An empty answer leaves the date as it was.
                if (!self || !d) co_return;
                // m_tarih is what gets saved and the text is what the box shows, so both have to
                // change together.
                f->m_tarih = *d;
                *f->m_tarihMetni = QLocale(QLocale::Turkish).toString(*d, QStringLiteral("dd MMM yyyy"));
            }(self, this), QStringLiteral("etkinlik_formu"));
        })));
        m_saat = new AppTimeField(QStringLiteral("Saat"), saat, this);
        // Connected after the field has been built with its starting time, so that start does not
        // count as a change and an unreadable stored time is kept until the user edits the field.
        connect(m_saat, &AppTimeField::timeChanged, this, [this] { m_okunmayanSaat.reset(); });
        kutular->addWidget(m_saat, 0, Qt::AlignBottom);
        v->addLayout(kutular);
        m_tip = new QComboBox(this);
        m_tip->setAccessibleName(QStringLiteral("Tür"));
        // A holiday is not offered for new events, but an edited holiday stays one.
        QList<EtkinlikTip> tipler{EtkinlikTip::etkinlik, EtkinlikTip::ozelGun, EtkinlikTip::toplanti, EtkinlikTip::dogumGunu};
        if (m_mevcut && m_mevcut->tip() == EtkinlikTip::tatil) tipler.prepend(EtkinlikTip::tatil);
        // The label is for display; the code stored as item data is what the save reads and what
        // findData searches for.
        for (EtkinlikTip t : tipler) m_tip->addItem(etiket(t), kod(t));
        // A new event starts on the first entry, etkinlik. A stored type that is not offered gives
        // -1 and falls back to the first entry as well.
        const int i = m_mevcut ? m_tip->findData(kod(m_mevcut->tip())) : 0;
        m_tip->setCurrentIndex(i < 0 ? 0 : i);
        v->addWidget(appEtiketliAlan(QStringLiteral("Tür"), m_tip));
        m_aciklama = appCokSatirGirdisi(this, v, QStringLiteral("Açıklama"), QStringLiteral("İsteğe bağlı"), m_mevcut ? m_mevcut->aciklama().value_or(QString()) : QString(), 3);
        v->addLayout(appKaydetSatiri(this, m_c->kaydetme, [this] { kaydetBas(); }));
    }

private:
    // Checks name, time and class in that order and stops at the first one missing with a single
    // toast, so nothing is sent until all three pass. A time of 09:30 goes out as "09:30:00"; a
    // new event without a time leaves saat unset.
    void kaydetBas()
    {
        const QString ad = m_ad->text().trimmed();
        const ToastOptions eksik{.title = QStringLiteral("Eksik bilgi")};
        if (ad.isEmpty()) return AppToast::warning(QStringLiteral("Etkinlik adı zorunlu"), eksik);
        // This check must come before the time is read below, where an absent time means none or
        // cleared. A half-typed time would otherwise be sent as no time at all.
        if (m_saat->incomplete()) return AppToast::warning(QStringLiteral("Saati SS:DD biçiminde girin (örn. 09:30)"), eksik);
        if (m_sinif->currentIndex() < 0) return AppToast::warning(QStringLiteral("Sınıf seçin"), eksik);
        const bool duzenleme = m_mevcut.has_value();
        // The absent id marks a new event. The form has no field for the special-day flag, so an
        // edit passes the stored flag back and a new event sends false.
        EtkinlikApiService::KaydetArgs a{.id = duzenleme ? std::optional<int>(int(m_mevcut->id())) : std::nullopt,
                                         .ad = ad,
                                         .aciklama = appIstege(m_aciklama->toPlainText(), duzenleme),
                                         .tarih = m_tarih.toString(QStringLiteral("yyyy-MM-dd")),
                                         .tip = m_tip->currentData().toString(),
                                         .sinifId = int(m_sinif->currentData().toLongLong()),
                                         .ozelGun = duzenleme && m_mevcut->ozelGun()};
        // A stored time that did not read goes back as it was unless the field was touched; an
        // edit sends a cleared time as cleared.
        if (m_saat->time()) a.saat = m_saat->text() + QStringLiteral(":00");
        else if (m_okunmayanSaat) a.saat = m_okunmayanSaat;
        else if (duzenleme) a.saat = QString();
        QPointer<QWidget> self(this);
        // The task owns the controller and the arguments, so a save under way goes on even if the
        // form is closed meanwhile.
        spawnDetached([](QPointer<QWidget> self, std::shared_ptr<C> c, EtkinlikApiService::KaydetArgs a) -> QCoro::Task<> {
            const bool ok = co_await c->kaydet(std::move(a));
            // The sheet closes on success alone, and only if the form still exists; after a
            // failure the input stays for another try.
            if (ok && self) AdaptiveModal::close(self);
        }(self, m_c, std::move(a)), QStringLiteral("etkinlik_formu"));
    }

    std::shared_ptr<C> m_c;
    std::optional<Etkinlik> m_mevcut;
    QDate m_tarih;
    // Holds the stored time text when it is not blank and could not be parsed, so that saving
    // other fields does not lose it.
    std::optional<QString> m_okunmayanSaat;
    // Shared with the date box, which shows this text and is updated when the picker sets a new
    // value.
    std::shared_ptr<Rx<QString>> m_tarihMetni = std::make_shared<Rx<QString>>();
    QComboBox *m_sinif = nullptr, *m_tip = nullptr;
    QLineEdit *m_ad = nullptr;
    AppTimeField *m_saat = nullptr;
    QPlainTextEdit *m_aciklama = nullptr;
};

// An empty mevcut opens the sheet for adding, a filled one for editing. Without an active class
// both are refused with a toast, before any sheet appears.
void formAc(QWidget *ctx, std::shared_ptr<C> c, std::optional<Etkinlik> mevcut)
{
    if (!c->aktifSinifId())
        return AppToast::warning(QStringLiteral("Önce bir sınıfa atanmış olmalısınız."), {.title = QStringLiteral("Sınıf yok")});
    AdaptiveModal::open(ctx, mevcut ? QStringLiteral("Etkinliği Düzenle") : QStringLiteral("Etkinlik Ekle"),
                        [c, mevcut](QWidget *) -> QWidget * { return new EtkinlikFormu(c, mevcut); });
}

QWidget *listeKarti(QWidget *ctx, std::shared_ptr<C> c, const Etkinlik &e)
{
    // Time and class name are added when present, so the row's second line may hold both, one or
    // nothing.
    QStringList alt;
    if (const auto s = e.saatKisa()) alt << *s;
    if (e.sinifAd() && !e.sinifAd()->isEmpty()) alt << *e.sinifAd();
    const QLocale tr(QLocale::Turkish);
    QPointer<QWidget> pc(ctx);
    // The actions follow the teacher's classes: a list that arrives before them gains its actions
    // when they come.
    auto *sag = new Reactive(nullptr, [pc, c, e](Reactive &r) {
        // Asked inside the reactive region so that the answer can change after the row is built. A
        // null widget leaves the row without a menu.
        if (!c->duzenlenebilir(e)) return r.set(nullptr);
        // The actions hold a copy of the event and a weak pointer to the page, because the list
        // may be rebuilt while the menu is open. Editing goes to formAc; deleting first asks, with
        // the event's name in the question.
        r.set(IslemMenusu::buton({{QStringLiteral("Düzenle"), [pc, c, e] { if (pc) formAc(pc, c, e); }},
                                  {QStringLiteral("Sil"),
                                   [pc, c, e] {
                                       appSilSor(pc, c, e.id(), QStringLiteral("Etkinliği sil"),
                                              QStringLiteral("“") + e.ad() + QStringLiteral("” silinsin mi?"), QStringLiteral("etkinlik"));
                                   },
                                   true}},
                                 nullptr, e.ad()));
    });
    return OgretmenKayit::kayitSatiri({.icon = Lucide::calendar,
                        .renk = tipRenk(e.tip()),
                        .baslik = e.ad(),
                        .satirlar = {tr.toString(e.tarih().date(), QStringLiteral("dd MMM")) + QStringLiteral(" • ") + etiket(e.tip()),
                                     alt.join(QStringLiteral(" · "))},
                        .sag = sag});
}

// Stacks month bar, load region and add button. The bar and the button stand outside the region,
// so they stay in place while a month loads or after it has failed.
QWidget *govde(std::shared_ptr<C> c, QWidget *ctxHolder)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::md());
    QPointer<QWidget> ctx(ctxHolder);
    // Reading the month here ties the bar to it, so the title and both arrows are built anew after
    // a step.
    v->addWidget(new Reactive(w, [c](Reactive &r) {
        const QDate ay = c->ay();
        auto *bar = new QWidget;
        auto *h = new QHBoxLayout(bar);
        auto *onceki = new AppActionButton(QString(), AppActionButton::Variant::text, bar);
        onceki->setGlyph(Lucide::chevronLeft);
        onceki->setAccessibleName(QStringLiteral("Önceki ay"));
        onceki->setToolTip(QStringLiteral("Önceki ay"));
        QObject::connect(onceki, &QAbstractButton::clicked, onceki, [c] { c->oncekiAy(); });
        auto *sonraki = new AppActionButton(QString(), AppActionButton::Variant::text, bar);
        sonraki->setGlyph(Lucide::chevronRight);
        sonraki->setAccessibleName(QStringLiteral("Sonraki ay"));
        sonraki->setToolTip(QStringLiteral("Sonraki ay"));
        QObject::connect(sonraki, &QAbstractButton::clicked, sonraki, [c] { c->sonrakiAy(); });
        QString ad = QLocale(QLocale::Turkish).toString(ay, QStringLiteral("MMMM yyyy"));
        // Raises the first letter alone and keeps the rest of the name as the locale gives it. An
        // invalid date would give an empty text, which is left as it is.
        if (!ad.isEmpty()) ad = AppFormat::upper(ad.left(1)) + ad.mid(1);
        auto *etiketW = appMetin(ad, AppStil::kayitBasligi(), false, bar);
        etiketW->setAlignment(Qt::AlignHCenter);
        h->addWidget(onceki);
        h->addWidget(etiketW, 1);
        h->addWidget(sonraki);
        r.set(bar);
    }));
    auto *icerik = new QWidget(w);
    auto *il = new QVBoxLayout(icerik);
    il->setContentsMargins(0, 0, 0, 0);
    // The month's grid and list show only this month's answer: while it loads a skeleton, after
    // a failure the message with a retry. What the teacher may change follows from the classes.
    il->addWidget(ogretmenSinifBolgesi([c, ctx] { return OgretmenKayit::listeBolgesi<QList<Etkinlik>>(
        c->etkinlikler,
        [c, ctx](const QList<Etkinlik> &list) -> QWidget * {
            auto *col = new QWidget;
            auto *cl = new QVBoxLayout(col);
            cl->setContentsMargins(0, 0, 0, 0);
            cl->setSpacing(AppGap::xs());
            // An empty month still gets its grid and legend; the notice goes beneath them in place
            // of the rows.
            cl->addWidget(izgara(ctx, c->ay.peek(), list));
            cl->addWidget(lejant(col));
            if (list.isEmpty()) {
                auto *bos = appMetin(QStringLiteral("Bu ay için etkinlik yok"), AppStil::ikincil(), false, col);
                bos->setAlignment(Qt::AlignHCenter);
                cl->addWidget(bos);
            } else {
                cl->addWidget(new AppSectionLabel(QStringLiteral("Bu Ayın Etkinlikleri")));
                // Rows keep the order in which the controller delivers them. Nothing is sorted
                // here, and unlike the grid the rows are not filtered by month.
                for (const Etkinlik &e : list) cl->addWidget(listeKarti(ctx, c, e));
            }
            cl->addStretch();
            return verticalScrollOf(col);
        },
        {.skeleton = [] { return new CardSkeleton; },
         .empty = nullptr,
         .retry = [c] { c->spawn(c->yukle(true)); },
         .errorTitle = QStringLiteral("Etkinlikler yüklenemedi")}); }));
    v->addWidget(icerik, 1);
    v->addLayout(appFabSatiri(w, QStringLiteral("Etkinlik Ekle"), [ctx, c] { if (ctx) formAc(ctx, c, std::nullopt); }));
    return w;
}

// The holder is made first because controller, page refresh and class selection are all attached
// to it; the content is then built from a callback that already has the controller.
QWidget *sayfaGovdesi()
{
    auto *holder = new QWidget;
    // Sharing under a common tag means that stepping the month on one open calendar page moves the
    // others too.
    auto c = ControllerScope::share<C>(holder, C::tag);
    PageRefresh::katil(holder, c);
    OgretmenSinifSecimController::sayfayaKatil(holder);
    return appGenislikliGovde(holder, 760, 1100, [c, holder] { return govde(c, holder); });
}

} // namespace

// The body is built while the base class is still being constructed, which is why sayfaGovdesi is
// a free function with a holder of its own and does not use the page.
OgretmenEtkinlikTakvimiView::OgretmenEtkinlikTakvimiView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Etkinlik Takvimi"),
                     .subtitle = QStringLiteral("Aylık etkinlikler, özel günler ve tatiller"),
                     .body = sayfaGovdesi()},
                    parent)
{
    setObjectName(QStringLiteral("ogretmenEtkinlikTakvimiView"));
}
