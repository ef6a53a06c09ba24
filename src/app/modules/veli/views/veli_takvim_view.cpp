/*
 * Builds two pages whose state lives in their controllers, not in the widgets. On the event page
 * the month title, the day grid and the list below are separate reactive parts that read the same
 * month, selected day and loaded event list, so a click changes the controller and the parts
 * follow. A click on a day first stores the selection and then asks gunDetayAc for the modal,
 * which stays closed for a day without events. The same day card serves the list and the modal,
 * and its attendance part finds its event again by id at each build. The academic page hands its
 * shared calendar body a set of callbacks into the controller.
 */
#include "app/modules/veli/views/veli_takvim_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/ortak/widgets/akademik_takvim_govde.h"
#include "app/modules/veli/controllers/veli_takvim_controller.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using C = VeliEtkinlikController;

// The locale is fixed to Turkish instead of following the system, so month and day names match the
// Turkish texts around them. The static is built on the first call and shared from then on.
const QLocale &trLocale()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

// Gives one colour per event type for the dots, the legend and the badges, so a change here keeps
// the three in step. It has no widget to ask, so it reads the theme through a null context.
QColor tipRenk(EtkinlikTip t)
{
    const AppThemeContext c(nullptr);
    switch (t) {
    case EtkinlikTip::etkinlik: return c.colors().primary.shade500;
    case EtkinlikTip::tatil: return c.colors().danger.shade500;
    case EtkinlikTip::ozelGun: return c.colors().warning.shade500;
    case EtkinlikTip::toplanti: return c.colors().info.shade500;
    case EtkinlikTip::dogumGunu: return c.colors().secondary.shade500;
    }
    // Reached only by a value outside the five cases. The switch has no default, which lets the
    // compiler warn when a new type is added without a colour.
    return c.colors().primary.shade500;
}

// Raises just the first letter of the month name and leaves the rest of the text as the locale
// wrote it. An invalid date formats to an empty string, which comes back unchanged.
QString ayBasligi(const QDate &ay)
{
    QString s = trLocale().toString(ay, QStringLiteral("MMMM yyyy"));
    if (!s.isEmpty())
        s = AppFormat::upper(s.left(1)) + s.mid(1);
    return s;
}

// Compares the date part and ignores the time, and keeps the order of the given list. The grid,
// the list below it and the modal all filter through here, so they agree on which events belong to
// a day.
QList<Etkinlik> gununEtkinlikleri(const QList<Etkinlik> &l, const QDate &gun)
{
    QList<Etkinlik> out;
    for (const Etkinlik &e : l)
        if (e.tarih().date() == gun)
            out.append(e);
    return out;
}

// A card that is one button: the card inside paints, the kit's ring shows the keyboard focus.
class KartButonu : public HoverButton {
public:
    explicit KartButonu(QWidget *parent = nullptr) : HoverButton(parent) { setFocusRingRadius(12); }

protected:
    // Left empty on purpose: the base button would otherwise draw its own face under the card that
    // fills it.
    void paintEvent(QPaintEvent *) override {}
};

// One day of the month grid: its number, up to three coloured dots, today filled, holidays tinted.
class GunHucresi : public HoverButton {
public:
    // Boils the day's events down to what painting needs, a holiday flag and up to three colours,
    // so paintEvent does not go through the events again. The cell keeps no events; a changed list
    // needs a new cell.
    GunHucresi(const QDate &gun, const QList<Etkinlik> &olaylar, bool secili, QWidget *parent = nullptr)
        : HoverButton(parent), m_gun(gun), m_secili(secili)
    {
        setFixedHeight(44);
        setMinimumWidth(30);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // draws its own focus mark on the day
        setCursor(Qt::PointingHandCursor);
        for (const Etkinlik &e : olaylar) {
            // The tint follows the stored type, while the dot below uses the type from gorunenTip.
            // The two can differ for one event, so they must not be merged into one test.
            m_tatil = m_tatil || e.tip() == EtkinlikTip::tatil;
            const QColor r = tipRenk(C::gorunenTip(e));
            // Colours are collected without repeats: two events of one colour and a third of
            // another give two dots. From the fourth distinct colour on, nothing is added.
            if (!m_renkler.contains(r) && m_renkler.size() < 3)
                m_renkler << r;
        }
        QString ad = trLocale().toString(gun, QStringLiteral("d MMMM"));
        // The spoken count is the full number of events, not the number of dots. A day with five
        // events of one colour shows a single dot but is announced with 5.
        if (!olaylar.isEmpty())
            ad += QStringLiteral(", %1 etkinlik").arg(olaylar.size());
        setAccessibleName(ad);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        // Today is worked out at each paint, not stored, so a cell repainted after midnight shows
        // the right state.
        const bool bugun = m_gun == QDate::currentDate();
        QColor zemin, yazi = t.colors().textPrimary;
        // The order sets the priority of the fill: today, then holiday, then selection. A selected
        // holiday therefore keeps its red tint and shows its selection through the outline drawn
        // below; a selected today gets neither the tint nor the outline.
        if (bugun) {
            zemin = t.colors().primary.shade500;
            yazi = Qt::white;
        } else if (m_tatil) {
            zemin = t.colors().danger.shade500;
            zemin.setAlphaF(0.10);
            yazi = t.colors().danger.shade600;
        } else if (m_secili) {
            zemin = t.colors().primary.shade500;
            zemin.setAlphaF(0.10);
        }
        p.setPen(m_secili && !bugun ? QPen(t.colors().primary.shade500, 1) : Qt::NoPen);
        // A day that matched none of the branches leaves zemin invalid, and an invalid colour must
        // not reach the brush, so it becomes transparent.
        p.setBrush(zemin.isValid() ? zemin : QColor(Qt::transparent));
        p.drawRoundedRect(r, 8, 8);
        // Drawn after the fill so that the focus mark lies over it, and with a wider pen than the
        // selection outline so that the two can be told apart. The kit's ring is switched off in
        // the constructor, which makes this the cell's focus mark.
        if (hasFocus()) {
            p.setPen(QPen(t.colors().primary.shade600, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r, 8, 8);
        }
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(yazi);
        // Cutting 8 pixels from the bottom of the text area moves the centred number up by 4 and
        // leaves room for the dots.
        p.drawText(r.adjusted(0, 0, 0, -8), Qt::AlignCenter, QString::number(m_gun.day()));
        // Today's cell is filled with the primary colour, on which coloured dots would be hard to
        // see, so they shrink to one white dot that only says there is something on this day.
        const QList<QColor> noktalar = bugun && !m_renkler.isEmpty() ? QList<QColor>{Qt::white} : m_renkler;
        // Each dot is 5 wide and takes a step of 7, and the added 1 splits the spare gap of 2
        // between both ends. With three dots w is 21, the first starts 9.5 left of the centre and
        // the last ends 9.5 right of it.
        const double w = noktalar.size() * 7.0;
        double x = r.center().x() - w / 2 + 1;
        p.setPen(Qt::NoPen);
        for (const QColor &c : noktalar) {
            p.setBrush(c);
            p.drawEllipse(QRectF(x, r.bottom() - 9, 5, 5));
            x += 7;
        }
    }

private:
    QDate m_gun;
    bool m_secili;
    bool m_tatil = false;
    // Distinct dot colours in the order of the events, three at most.
    QList<QColor> m_renkler;
};

// Rebuilds the whole month inside a Reactive from the controller's month, selected day and events.
// The builder captures the shared pointer next to the raw one, so the controller lives at least as
// long as the builder.
QWidget *ayGridi(const std::shared_ptr<C> &sc, QWidget *context)
{
    C *c = sc.get();
    return new Reactive(nullptr, [c, sc, context](Reactive &r) {
        const QDate ay = c->ay();
        const std::optional<QDate> secili = c->seciliGun();
        // The returned phase is dropped; the call is made for the read itself, ahead of the
        // hasValue() check.
        c->etkinlikler.phase();
        // Without a loaded value the grid is still built, with an empty list, so the days stay in
        // place while loading or after an error.
        const QList<Etkinlik> l = c->etkinlikler.hasValue() ? c->etkinlikler.value() : QList<Etkinlik>();
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("etkinlikGridi"));
        auto *g = new QGridLayout(w);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(0);
        const QStringList gunler = {QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"), QStringLiteral("Per"),
                                    QStringLiteral("Cum"), QStringLiteral("Cmt"), QStringLiteral("Paz")};
        for (int j = 0; j < 7; ++j) {
            auto *b = appMetin(gunler[j], AppStil::aciklama(), true);
            b->setAlignment(Qt::AlignHCenter);
            g->addWidget(b, 0, j);
        }
        // Qt counts Monday as 1, so the offset runs from 0 to 6 and matches the Monday-first
        // headings. It takes ay to be the first day of its month. When that day is a Wednesday the
        // offset is 2: day 1 lands in row 1, column 2, and day 6 has i = 7 and opens row 2 at
        // column 0. Row 0 holds the headings.
        const int offset = ay.dayOfWeek() - 1;
        const int gunSayisi = ay.daysInMonth();
        for (int d = 1; d <= gunSayisi; ++d) {
            const QDate gun(ay.year(), ay.month(), d);
            auto *h = new GunHucresi(gun, gununEtkinlikleri(l, gun), secili && *secili == gun);
            // The selection is stored first, so the list below switches to the day even when it
            // has no events and no modal opens. The modal gets the page as its context, not the
            // cell, because a cell belongs to one build of the grid.
            QObject::connect(h, &QAbstractButton::clicked, h, [c, sc, gun, context] {
                c->seciliGun = gun;
                VeliEtkinlikTakvimiView::gunDetayAc(context, sc, gun);
            });
            const int i = offset + d - 1;
            g->addWidget(h, 1 + i / 7, i % 7);
        }
        r.set(w);
    });
}

// Takes label and colour from the same functions as the badges and dots, so the legend cannot
// drift from them. A new event type has to be added to the list here by hand.
QWidget *lejant()
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xxsXs());
    for (EtkinlikTip t : {EtkinlikTip::etkinlik, EtkinlikTip::ozelGun, EtkinlikTip::toplanti, EtkinlikTip::dogumGunu, EtkinlikTip::tatil})
        h->addWidget(new AppStatusBadge(etiket(t), tipRenk(t)));
    h->addStretch(1);
    return w;
}

// The type label comes first, then the time and the class where the event has them. Joining a list
// leaves no stray separator: an event without a time reads as label and class with one dot
// between.
QString altSatir(const Etkinlik &e)
{
    QStringList p{etiket(C::gorunenTip(e))};
    if (const auto s = e.saatKisa())
        p << *s;
    if (e.sinifAd() && !e.sinifAd()->isEmpty())
        p << *e.sinifAd();
    return p.join(QStringLiteral(" · "));
}

// The answers of the parent's eligible children to one event.
QWidget *katilimBolumu(const std::shared_ptr<C> &sc, qint64 etkinlikId)
{
    C *c = sc.get();
    // The event is looked up again by id at each build instead of being captured, so the answers
    // shown come from the controller's current list and not from the copy the card was built with.
    return new Reactive(nullptr, [c, etkinlikId](Reactive &r) {
        c->etkinlikler.phase();
        // The busy state is kept per event. While one answer for this event is being sent, the
        // buttons of all listed children are disabled, while those of other events are not touched
        // by it.
        const bool islemde = c->katilimlar.busy(etkinlikId);
        std::optional<Etkinlik> ev;
        if (c->etkinlikler.hasValue())
            for (const Etkinlik &e : c->etkinlikler.value())
                if (e.id() == etkinlikId)
                    ev = e;
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        // An event that is no longer in the list, a holiday or a birthday takes no answers. An
        // empty widget is set instead, so the card can add this section without checking the type
        // itself.
        if (!ev || ev->tip() == EtkinlikTip::tatil || ev->tip() == EtkinlikTip::dogumGunu) {
            r.set(w);
            return;
        }
        QList<VeliAktifCocuk::Cocuk> uygun;
        // An event without a class is open to every active child; one with a class takes only the
        // children of that class. For an event of class 4, a child in class 4 stays and one in
        // class 7 is left out.
        for (const auto &k : VeliAktifCocuk::cocuklar())
            if (k.aktif && (!ev->sinifId() || k.sinifId == ev->sinifId()))
                uygun << k;
        if (uygun.isEmpty()) {
            r.set(w);
            return;
        }
        // The comparison is by day, so an event from earlier today still offers its buttons; from
        // tomorrow on it shows the result instead.
        const bool gecmis = ev->tarih().date() < QDate::currentDate();
        v->addWidget(appMetin(gecmis ? QStringLiteral("Katılım durumu") : QStringLiteral("Katılıyor musunuz?"), AppStil::baslik()));
        const bool mesgul = islemde;
        for (const auto &k : uygun) {
            // A child without an answer yields an empty string. It matches neither code, so a past
            // event reads "Yanıt verilmedi" and a coming one shows both buttons outlined.
            const QString cevap = ev->kararlarim().value(k.id);
            if (uygun.size() > 1)
                v->addWidget(appMetin(k.adSoyad, AppStil::aciklama(), true));
            if (gecmis) {
                v->addWidget(appMetin(cevap == QLatin1String("geliyor")    ? QStringLiteral("Katıldı")
                                   : cevap == QLatin1String("gelmiyor") ? QStringLiteral("Katılmadı")
                                                                        : QStringLiteral("Yanıt verilmedi"), AppStil::aciklama(), true));
                continue;
            }
            auto *h = new QHBoxLayout;
            for (const auto &[kod, etiketi] : {std::pair{QStringLiteral("geliyor"), QStringLiteral("Katılıyor")},
                                               std::pair{QStringLiteral("gelmiyor"), QStringLiteral("Katılmıyor")}}) {
                auto *b = new AppActionButton(etiketi, cevap == kod ? AppActionButton::Variant::filled : AppActionButton::Variant::outlined);
                // With several children the same two labels repeat, so the child's name is added
                // to tell the buttons apart without seeing the layout.
                b->setAccessibleName(uygun.size() > 1 ? etiketi + QStringLiteral(": ") + k.adSoyad : etiketi);
                b->setEnabled(!mesgul);
                b->setExpanding(true);
                const qint64 cocukId = k.id;
                QObject::connect(b, &QAbstractButton::clicked, b, [c, cocukId, kod = kod, etkinlikId] {
                    // The coroutine lambda captures nothing and takes its values as parameters.
                    // Parameters are copied into the coroutine frame, while captures would live in
                    // a temporary that is gone once this statement ends, leaving them dangling
                    // after the first suspension. The order is child, answer, event; both ids are
                    // qint64, so the compiler would not notice a swap.
                    c->spawn([](C &c, qint64 a, QString d, qint64 e) -> QCoro::Task<> { co_await c.katilimVer(a, d, e); }(*c, cocukId, kod, etkinlikId));
                });
                h->addWidget(b, 1);
            }
            v->addLayout(h);
        }
        r.set(w);
    });
}

// Shared by the modal and by the list of a selected day. The card's own texts are fixed when it is
// built; only the attendance section at its end is reactive.
QWidget *gunDetayKarti(const std::shared_ptr<C> &sc, const Etkinlik &e)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::sm());
    kart->setObjectName(QStringLiteral("gunDetayKarti"));
    auto *ust = new QHBoxLayout;
    ust->addWidget(new AppStatusBadge(etiket(C::gorunenTip(e)), tipRenk(C::gorunenTip(e))));
    if (const auto s = e.saatKisa())
        ust->addWidget(appMetin(*s, AppStil::baslik()));
    ust->addStretch(1);
    if (e.sinifAd() && !e.sinifAd()->isEmpty())
        ust->addWidget(appMetin(*e.sinifAd(), AppStil::aciklama(), true));
    kart->column()->addLayout(ust);
    kart->column()->addWidget(appMetin(e.ad(), AppStil::baslik()));
    if (e.aciklama() && !e.aciklama()->trimmed().isEmpty())
        kart->column()->addWidget(appMetin(e.aciklama()->trimmed(), AppStil::govde(), true));
    kart->column()->addWidget(katilimBolumu(sc, e.id()));
    return kart;
}

QWidget *ayListesiKarti(const std::shared_ptr<C> &sc, const Etkinlik &e, QWidget *context)
{
    auto *b = new KartButonu;
    b->setObjectName(QStringLiteral("ayListesiKarti"));
    b->setAccessibleName(e.ad() + QStringLiteral(", ") + trLocale().toString(e.tarih().date(), QStringLiteral("d MMMM")));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setCursor(Qt::PointingHandCursor);
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::xsSm());
    // The inner card and its children must not take mouse events. Without this a click on a label
    // could end there instead of reaching the button around it.
    kart->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::sm());
    const QColor renk = tipRenk(C::gorunenTip(e));
    // The day and the short month stand on two lines in one label. The colour is captured by value
    // because the style function gets its theme from the caller and may run after this function
    // has returned.
    auto *tarih = appMetin(trLocale().toString(e.tarih().date(), QStringLiteral("dd\nMMM")), [renk](const AppThemeContext &t) {
        return t.text().labelLarge.withWeight(800).withColor(renk);
    }, true);
    tarih->setFixedWidth(44);
    tarih->setAlignment(Qt::AlignHCenter);
    h->addWidget(tarih);
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    v->addWidget(appMetin(e.ad(), AppStil::baslik()));
    v->addWidget(appMetin(altSatir(e), AppStil::aciklama(), true));
    h->addLayout(v, 1);
    h->addWidget(new GlyphIcon(Lucide::chevronRight, 18, [](const AppThemeContext &t) { return t.colors().textTertiary; }));
    kart->column()->addLayout(h);
    auto *l = new QVBoxLayout(b);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(kart);
    const QDate gun = e.tarih().date();
    // Opens the day without storing it as the selection, so the list stays on the whole month
    // behind the modal.
    QObject::connect(b, &QAbstractButton::clicked, b, [sc, gun, context] { VeliEtkinlikTakvimiView::gunDetayAc(context, sc, gun); });
    return b;
}

// Nests two levels: the outer region deals with loading, error and the empty month, and the inner
// Reactive switches between the month list and one day. Choosing a day so needs no new load, since
// the inner builder keeps its own copy of the list.
QWidget *altListe(const std::shared_ptr<C> &sc, QWidget *context)
{
    C *c = sc.get();
    return LoadRegion::of<QList<Etkinlik>>(
        nullptr, c->etkinlikler,
        [sc, context](const QList<Etkinlik> &l) -> QWidget * {
            C *c = sc.get();
            return new Reactive(nullptr, [sc, c, l, context](Reactive &r) {
                const std::optional<QDate> secili = c->seciliGun();
                auto *w = new QWidget;
                auto *v = new QVBoxLayout(w);
                v->setContentsMargins(0, 0, 0, 0);
                v->setSpacing(AppGap::xs());
                if (!secili) {
                    v->addWidget(appMetin(QStringLiteral("Bu Ayın Etkinlikleri"), AppStil::baslik()));
                    for (const Etkinlik &e : l)
                        v->addWidget(ayListesiKarti(sc, e, context));
                } else {
                    auto *h = new QHBoxLayout;
                    h->addWidget(appMetin(trLocale().toString(*secili, QStringLiteral("d MMMM dddd")), AppStil::baslik()), 1);
                    auto *tum = new AppActionButton(QStringLiteral("Tüm ayı göster"), AppActionButton::Variant::text);
                    tum->setAccessibleName(QStringLiteral("Tüm ayı göster"));
                    QObject::connect(tum, &QAbstractButton::clicked, tum, [c] { c->seciliGun = std::nullopt; });
                    h->addWidget(tum);
                    v->addLayout(h);
                    const QList<Etkinlik> gunun = gununEtkinlikleri(l, *secili);
                    // For such a day the modal does not open, so this line is the answer to the
                    // click on the grid.
                    if (gunun.isEmpty()) {
                        auto *yok = appMetin(QStringLiteral("Bu gün için etkinlik yok"), AppStil::aciklama(), true);
                        yok->setAlignment(Qt::AlignHCenter);
                        v->addWidget(yok);
                    }
                    for (const Etkinlik &e : gunun)
                        v->addWidget(gunDetayKarti(sc, e));
                }
                v->addStretch(1);
                r.set(w);
            });
        },
        {.retry = [c] { c->spawn(c->yukle(true)); },
         .emptyTitle = QStringLiteral("Bu ay etkinlik yok"),
         .emptyMessage = QStringLiteral("Bu ay için planlanmış etkinlik bulunmuyor. Oklarla diğer aylara göz atabilirsiniz."),
         .errorTitle = QStringLiteral("Etkinlikler yüklenemedi")});
}

QWidget *ayBasligiSatiri(C *c)
{
    return new Reactive(nullptr, [c](Reactive &r) {
        const QDate ay = c->ay();
        AppActionButton *bu = nullptr;
        // The way back to the current month is offered only from another month. Otherwise bu stays
        // null and the navigator is called without an extra button.
        if (!c->buAydaMi()) {
            bu = new AppActionButton(QStringLiteral("Bu ay"), AppActionButton::Variant::text);
            bu->setGlyph(Lucide::calendarDays, 16);
            bu->setAccessibleName(QStringLiteral("Bu ay"));
            QObject::connect(bu, &QAbstractButton::clicked, bu, [c] { c->buAy(); });
        }
        r.set(VeliParca::ayGezgini(ayBasligi(ay), [c] { c->oncekiAy(); }, [c] { c->sonrakiAy(); }, bu));
    });
}

} // namespace

// The controller is bound in the initialiser list because the sections below take it from m_c
// while they are being built. The list comes last and gets the stretch, so it takes the height the
// other sections leave.
VeliEtkinlikTakvimiView::VeliEtkinlikTakvimiView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliEtkinlikTakvimiView"));
    setTitle(QStringLiteral("Etkinlik Takvimi"));
    setSubtitle(QStringLiteral("Aylık etkinlikler, özel günler ve tatiller"));
    ScrollColumn sc = makeScrollColumn(AppGap::sm(), QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg()));
    sc.column->addWidget(ayBasligiSatiri(m_c.get()));
    sc.column->addWidget(ayGridi(m_c, this));
    sc.column->addWidget(lejant());
    sc.column->addWidget(altListe(m_c, this), 1);
    sc.scroll->setWidget(sc.content);
    setBody(new AppResponsiveBody(sc.scroll, 1100));
}

VeliEtkinlikTakvimiView::~VeliEtkinlikTakvimiView() = default;

bool VeliEtkinlikTakvimiView::gunDetayAc(QWidget *context, std::shared_ptr<VeliEtkinlikController> c, const QDate &gun)
{
    // hasValue() has to be asked before value(). Callers need no check of their own: with nothing
    // loaded or no event on the day, no modal opens and false comes back.
    if (!c->etkinlikler.hasValue() || gununEtkinlikleri(c->etkinlikler.value(), gun).isEmpty())
        return false;
    // The closure shares ownership of the controller and takes the events from it when the content
    // is built, not from a list copied at the click.
    AdaptiveModal::open(context, trLocale().toString(gun, QStringLiteral("d MMMM yyyy, dddd")), [c, gun](QWidget *) -> QWidget * {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("gunDetayi"));
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        for (const Etkinlik &e : gununEtkinlikleri(c->etkinlikler.value(), gun))
            v->addWidget(gunDetayKarti(c, e));
        return w;
    });
    return true;
}

VeliAkademikTakvimView::VeliAkademikTakvimView(QWidget *parent)
    : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<VeliAkademikTakvimController>()))
{
    setObjectName(QStringLiteral("veliAkademikTakvimView"));
    setTitle(QStringLiteral("Akademik Takvim"));
    // Read from the controller once, here; a later change of the term would not reach the subtitle
    // by itself.
    setSubtitle(QStringLiteral("Dönem ") + m_c->donemYili());
    VeliAkademikTakvimController *c = m_c.get();
    // The calendar body reads the term's load state: its skeleton while the first load runs,
    // its error with "Tekrar dene" when that failed.
    AkademikTakvimGovde::Kaynak kaynak{
        .olaylar = [c] { return c->olaylar(); },
        .yukleniyor = [c] { return c->durum.phase() == LoadPhase::loading; },
        .hata = [c] { return c->durum.phase() == LoadPhase::error ? c->durum.error() : QString(); },
        .ay = [c] { return QDate(c->ay()); },
        .filtre = [c] { return QString(c->filtre()); },
        .filtreSec = [c](const QString &key) { c->filtre = key; },
        .filtreliListe = [c] { return c->filtreliListe(); },
        .oncekiAy = [c] { c->oncekiAy(); },
        .sonrakiAy = [c] { c->sonrakiAy(); },
        .yenile = [c](bool force) { c->spawn(c->yenile(force)); },
    };
    // The body receives functions instead of a controller, so it does not depend on this module's
    // types. They hold the raw pointer, which relies on m_c in this page keeping the controller
    // alive.
    setBody(new AkademikTakvimGovde(std::move(kaynak), {}, {}));
}

VeliAkademikTakvimView::~VeliAkademikTakvimView() = default;
