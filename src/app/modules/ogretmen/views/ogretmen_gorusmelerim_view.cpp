/*
 * Builds a teacher's page of meeting requests with parents: a list of cards to answer, and a form
 * for proposing a meeting. The controller's request list drives a load region, which shows a
 * skeleton, an empty state, an error or the cards, split into pending and other requests. Answers
 * from the cards and from the rejection form go through one controller action, whose busy state
 * disables the answer buttons together. The proposal form has its own action and needs the
 * children list, so that load is started just before the form opens. Asynchronous work takes
 * shared ownership of the controller and guarded pointers to the forms, since a form can be closed
 * before a reply arrives.
 */
#include "app/modules/ogretmen/views/ogretmen_gorusmelerim_view.h"

#include "app/core/page/load_combo.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_saat_sec.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/modules/ogretmen/controllers/ogretmen_gorusme_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Full width on narrow windows, centred and at most w1 / w2 wide on wider ones.
QWidget *capped(QWidget *child, double w1, double w2)
{
    // The three builders hand out the same child instance, bare or inside a width box. None of
    // them creates a second copy.
    return new ResponsiveBuilder([child](QWidget *) -> QWidget * { return child; },
                                 [child, w1](QWidget *) -> QWidget * { return new MaxWidthBox(w1, child); },
                                 [child, w2](QWidget *) -> QWidget * { return new MaxWidthBox(w2, child); });
}


using C = OgretmenGorusmeController;

// The style is a function of the theme, not a finished style, so the text can be styled from
// whichever theme context it is given. Wrapping is on because names, subjects and messages have no
// length limit here.
AppText *yazi(const QString &s, AppText::StyleFn stil, QWidget *parent)
{
    auto *t = new AppText(s, std::move(stil), parent);
    t->setWrap(true);
    return t;
}

// Shared colour rule for the status label. The switch has no default branch, so a compiler with
// enum warnings on can point out a status added later without a colour.
QColor durumRengi(const AppThemeContext &t, GorusmeDurum d)
{
    switch (d) {
    case GorusmeDurum::beklemede: return t.colors().warning.shade600;
    case GorusmeDurum::onaylandi: return t.colors().success.shade600;
    case GorusmeDurum::reddedildi: return t.colors().danger.shade600;
    case GorusmeDurum::iptal: return t.colors().neutral.shade500;
    case GorusmeDurum::tamamlandi: return t.colors().info.shade600;
    }
    // Reached for a value outside the listed statuses; it gets the same grey as a cancelled
    // request.
    return t.colors().neutral.shade500;
}

// Cuts a time to hours and minutes: "14:30:00" becomes "14:30". Text under five characters, such
// as "9:30", is returned unchanged, and nothing checks that the text is a time.
QString saatKisa(const QString &s) { return s.size() >= 5 ? s.left(5) : s; }

// Answers with the typed reason and closes once the answer is stored: a refused answer keeps
// the form with its reason. While an answer runs "Reddet" waits.
QWidget *redFormu(std::shared_ptr<C> c, qint64 id)
{
    // Created without a parent; the modal that asked for the content takes it over. The click
    // handlers use this widget as their context, so they are disconnected when it is destroyed.
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    QPlainTextEdit *sebep = appCokSatirGirdisi(w, l, QStringLiteral("Sebep (opsiyonel)"), QString(), QString(), 3);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::text, w);
    QObject::connect(iptal, &QAbstractButton::clicked, w, [w] { AdaptiveModal::close(w); });
    auto *reddet = new AppActionButton(QStringLiteral("Reddet"), AppActionButton::Variant::filled, w);
    reddet->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade600; });
    effect(reddet, [reddet, c] { reddet->setEnabled(!c->yanit.busy()); });
    QObject::connect(reddet, &QAbstractButton::clicked, w, [c, id, sebep, w] {
        // Backs up the disabled button: a click that still gets through while another answer is
        // running is dropped before a second one can start.
        if (c->yanit.peekBusy())
            return;
        const QString metin = sebep->toPlainText().trimmed();
        // The lambda captures nothing and takes its data as parameters on purpose. Parameters are
        // copied into the coroutine frame, while captures would die with the temporary lambda
        // object at the first suspension. The other coroutines in this page follow the same
        // pattern.
        c->spawn([](std::shared_ptr<C> c, qint64 id, QString metin, QPointer<QWidget> form) -> QCoro::Task<> {
            // A reason that is blank after trimming is sent as "no reason" instead of an empty
            // text, so typing three spaces counts the same as typing nothing.
            const std::optional<QString> neden = metin.isEmpty() ? std::nullopt : std::optional<QString>(metin);
            const bool ok = co_await c->yanitla(id, QStringLiteral("reddedildi"), neden);
            // The form may have been closed while the answer was on its way; the guarded pointer
            // is then null and there is nothing left to close.
            if (ok && form) AdaptiveModal::close(form);
        }(c, id, metin, QPointer<QWidget>(w)));
    });
    dugmeler->addWidget(iptal);
    dugmeler->addWidget(reddet);
    l->addLayout(dugmeler);
    return w;
}

// Builds one request's card: status and date on top, then the details that exist, then the actions
// its status allows. The page is passed in because the rejection form opens over it, not over the
// card.
QWidget *kart(std::shared_ptr<C> c, const GorusmeModel &g, QWidget *sayfa)
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppGap::xxsXs());
    const GorusmeDurum d = g.durum();
    auto *bas = new QHBoxLayout;
    // The status is captured by value because the style function can run again long after this
    // function and its model reference are gone.
    auto *pill = new AppText(etiket(d), [d](const AppThemeContext &t) {
        return t.text().labelMedium.withColor(durumRengi(t, d)).withWeight(800);
    }, icerik);
    pill->setObjectName(QStringLiteral("gorusmeDurum"));
    bas->addWidget(pill);
    // The locale is fixed to Turkish, so month names don't follow the system language. The time is
    // optional and is appended after a dot, as in "05 Mar 2025 · 14:30".
    QString tarih = QLocale(QLocale::Turkish, QLocale::Turkey).toString(g.tarih().date(), QStringLiteral("dd MMM yyyy"));
    if (g.saat())
        tarih += QStringLiteral(" · ") + saatKisa(*g.saat());
    bas->addStretch();
    bas->addWidget(new AppText(tarih, [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().neutral.shade500); }, icerik));
    l->addLayout(bas);
    const auto govde = [](const AppThemeContext &t) { return t.text().bodyMedium; };
    l->addWidget(yazi(QStringLiteral("Veli: ") + g.veliFullName(), govde, icerik));
    // With no first name the whole line is left out. A missing surname leaves a trailing space
    // after the first name, which the trim removes.
    if (g.cocukAd())
        l->addWidget(yazi(QStringLiteral("Çocuk: ") + QString(*g.cocukAd() + QLatin1Char(' ') + g.cocukSoyad().value_or(QString())).trimmed(),
                          govde, icerik));
    // Absent and empty are treated alike, and the value is dereferenced only after both are ruled
    // out. The message and the rejection reason below use the same test.
    if (!g.konu().value_or(QString()).isEmpty())
        l->addWidget(yazi(QStringLiteral("Konu: ") + *g.konu(), govde, icerik));
    if (!g.mesaj().value_or(QString()).isEmpty())
        l->addWidget(yazi(*g.mesaj(), govde, icerik));
    if (!g.redNedeni().value_or(QString()).isEmpty())
        l->addWidget(yazi(QStringLiteral("Red sebebi: ") + *g.redNedeni(), [](const AppThemeContext &t) {
            return t.text().bodySmall.withColor(t.colors().danger.shade600);
        }, icerik));

    // Copied out because the click handlers outlive this call, while the model is just a reference
    // into the caller's list.
    const qint64 id = g.id();
    // Captures by reference, so it may be called only while this function runs; what must live
    // longer is captured by value inside. Within it "etiket" is the button text and hides the
    // function of that name, which the rest of the card uses for status labels.
    const auto dugme = [&](const QString &etiket, AppActionButton::Variant v, AppActionButton::ColorFn renk) {
        auto *b = new AppActionButton(etiket, v, icerik);
        b->setAccessibleName(etiket);
        b->setAccentFn(std::move(renk));
        b->setExpanding(true);
        // One answer at a time: the answer buttons of every card are disabled while one runs.
        effect(b, [b, c] { b->setEnabled(!c->yanit.busy()); });
        return b;
    };
    // Sends an answer without a reason and ignores the result, since no form is waiting to be
    // closed. The handlers copy this lambda, and the copy keeps the controller alive.
    const auto yanitla = [c, id](QString durum) {
        c->spawn([](std::shared_ptr<C> c, qint64 id, QString durum) -> QCoro::Task<> {
            co_await c->yanitla(id, durum);
        }(c, id, std::move(durum)));
    };
    // The order of these branches matters. A pending request the teacher started is waiting for
    // the parent, so it is caught first and gets a note instead of buttons. Other pending requests
    // can be rejected or approved, and approved ones can be marked completed. Rejected, cancelled
    // and completed requests match no branch and get no action.
    if (d == GorusmeDurum::beklemede && g.ogretmenBaslatti()) {
        l->addWidget(yazi(QStringLiteral("Siz önerdiniz · veli yanıtı bekleniyor"),
                          [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().warning.shade700); }, icerik));
    } else if (d == GorusmeDurum::beklemede) {
        auto *satir = new QHBoxLayout;
        auto *reddet = dugme(QStringLiteral("Reddet"), AppActionButton::Variant::outlined,
                             [](const AppThemeContext &t) { return t.colors().danger.shade600; });
        QPointer<QWidget> p(sayfa);
        // This click sends nothing. It opens the reason form, which sends the rejection itself, so
        // cancelling there leaves the request pending.
        QObject::connect(reddet, &QAbstractButton::clicked, reddet, [c, id, p] {
            AdaptiveModal::open(p, QStringLiteral("Talep reddediliyor"), [c, id](QWidget *) { return redFormu(c, id); });
        });
        auto *onayla = dugme(QStringLiteral("Onayla"), AppActionButton::Variant::filled,
                             [](const AppThemeContext &t) { return t.colors().success.shade600; });
        QObject::connect(onayla, &QAbstractButton::clicked, onayla, [yanitla] { yanitla(QStringLiteral("onaylandi")); });
        satir->addWidget(reddet, 1);
        satir->addWidget(onayla, 1);
        l->addLayout(satir);
    } else if (d == GorusmeDurum::onaylandi) {
        auto *tamam = dugme(QStringLiteral("Tamamlandı işaretle"), AppActionButton::Variant::filled,
                            [](const AppThemeContext &t) { return t.colors().info.shade600; });
        QObject::connect(tamam, &QAbstractButton::clicked, tamam, [yanitla] { yanitla(QStringLiteral("tamamlandi")); });
        l->addWidget(tamam);
    }
    auto *k = new AppCard(icerik, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()));
    k->setObjectName(QStringLiteral("gorusmeKart"));
    // Gives assistive tools the status and the parent's name as one label for the card.
    k->setAccessibleName(etiket(d) + QStringLiteral(", ") + g.veliFullName());
    return k;
}

// Lays out the cards in two groups, pending first, inside a vertical scroll area. A group without
// entries gets no heading.
QWidget *liste(std::shared_ptr<C> c, const QList<GorusmeModel> &gorusmeler, QWidget *sayfa)
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    // The bottom margin is much larger than the others, so the last card can be scrolled well
    // above the lower edge of the page.
    l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::xxl() * 2);
    l->setSpacing(AppGap::sm());
    QList<GorusmeModel> bekleyen, diger;
    // The conditional picks one of the two lists itself, not a copy, and appends to it. Order
    // within a group stays as received: pending A, approved B, pending C gives A, C and then B.
    for (const GorusmeModel &g : gorusmeler)
        (g.durum() == GorusmeDurum::beklemede ? bekleyen : diger).append(g);
    if (!bekleyen.isEmpty()) {
        // The count covers every pending request, including those the teacher proposed and the
        // parent has yet to answer.
        l->addWidget(new AppSectionLabel(QStringLiteral("Cevap Bekleyenler (") + QString::number(bekleyen.size()) + QLatin1Char(')')));
        for (const GorusmeModel &g : bekleyen)
            l->addWidget(kart(c, g, sayfa));
        l->addSpacing(AppGap::sm());
    }
    if (!diger.isEmpty()) {
        l->addWidget(new AppSectionLabel(QStringLiteral("Diğerleri")));
        for (const GorusmeModel &g : diger)
            l->addWidget(kart(c, g, sayfa));
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading over the
    // page.
    l->addStretch();
    auto *alan = new QScrollArea;
    makePlainScrollArea(alan);
    // The content follows the width of the viewport, which lets long texts wrap; with the
    // horizontal bar off, wider content could not be reached by scrolling.
    alan->setWidgetResizable(true);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alan->setWidget(icerik);
    return capped(alan, 760, 1000);
}

// The proposal form: a child, a day from today to the first day of next year, an optional time,
// subject and message.
class TalepFormu : public QWidget {
public:
    TalepFormu(std::shared_ptr<C> c, QWidget *parent = nullptr) : QWidget(parent), m_c(std::move(c))
    {
        auto *l = new QVBoxLayout(this);
        // The combo follows the controller's children list. The second function tells it which row
        // to select, and the retry asks for the list again with the flag set.
        auto *cocuk = LoadCombo::of<OgretmenCocukSatiri>(
            this, m_c->cocuklar, [](const OgretmenCocukSatiri &s) { return s.adSoyad; },
            [this](const QList<OgretmenCocukSatiri> &list) {
                // The choice is remembered by id, not by row, so it survives a reload that changes
                // the order. With ids 7, 9 and 12 and 9 chosen, the result is 1.
                for (int i = 0; i < list.size(); ++i)
                    if (list[i].raw.value(QStringLiteral("id")).toLongLong() == m_cocukId) return i;
                // No row matches before the first choice, or when the chosen child is no longer in
                // the list; -1 leaves the combo without a selection.
                return -1;
            },
            {.name = QStringLiteral("Çocuk *"), .retry = [c = m_c] { c->cocuklariYukle(true); },
             .emptyText = QStringLiteral("Çocuk yok")});
        connect(cocuk, &LoadCombo::activated, this, [this](int i) {
            // The index is checked against the list as it is now, because the list may be absent
            // or shorter than when the row was shown.
            if (!m_c->cocuklar.hasValue() || i < 0 || i >= m_c->cocuklar.value().size()) return;
            m_cocukId = m_c->cocuklar.value().at(i).raw.value(QStringLiteral("id")).toLongLong();
        });
        l->addWidget(new AppText(QStringLiteral("Çocuk *"), [](const AppThemeContext &t) { return t.text().labelMedium.withWeight(800); }, this));
        l->addWidget(cocuk);
        auto *secim = new QHBoxLayout;
        m_tarihDugme = new AppActionButton(QString(), AppActionButton::Variant::outlined, this);
        m_tarihDugme->setGlyph(Lucide::calendar);
        connect(m_tarihDugme, &QAbstractButton::clicked, this, [this] { tarihSec(); });
        m_saatDugme = new AppActionButton(QString(), AppActionButton::Variant::outlined, this);
        m_saatDugme->setGlyph(Lucide::clock);
        connect(m_saatDugme, &QAbstractButton::clicked, this, [this] { saatSec(); });
        secim->addWidget(m_tarihDugme, 1);
        secim->addWidget(m_saatDugme, 1);
        l->addLayout(secim);
        m_konu = new TextEditingController(QString(), this);
        l->addWidget(new AppFormTextField(m_konu, QStringLiteral("Konu (opsiyonel)"), QStringLiteral("Örn. Gelişim değerlendirmesi"), this));
        m_mesaj = appCokSatirGirdisi(this, l, QStringLiteral("Mesaj (opsiyonel)"), QString(), QString(), 2);
        l->addWidget(yazi(QStringLiteral("Çocuğun velisi/velileri bilgilendirilir ve yanıt verir."),
                          [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().neutral.shade500); }, this));
        auto *dugmeler = new QHBoxLayout;
        dugmeler->addStretch();
        auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::text, this);
        connect(iptal, &QAbstractButton::clicked, this, [this] { AdaptiveModal::close(this); });
        auto *oner = new AppActionButton(QStringLiteral("Öner"), AppActionButton::Variant::filled, this);
        oner->setGlyph(Lucide::arrowRight);
        connect(oner, &QAbstractButton::clicked, this, [this] { gonder(); });
        bindBusy(oner, m_c->oneri);
        // Cancel is blocked while the proposal is being sent, so the form stays up to show whether
        // it was accepted.
        effect(iptal, [iptal, c = m_c] { iptal->setEnabled(!c->oneri.busy()); });
        dugmeler->addWidget(iptal);
        dugmeler->addWidget(oner);
        l->addLayout(dugmeler);
        // Must come after both buttons exist, since it writes their first labels through the
        // member pointers.
        yaz();
    }

private:
    // Writes the chosen day and time onto the buttons, and has to be called after either changes.
    // The accessible names stay "Tarih" and "Saat", because a bare value would not say what the
    // button is for.
    void yaz()
    {
        m_tarihDugme->setLabel(m_tarih.toString(QStringLiteral("yyyy-MM-dd")));
        m_tarihDugme->setAccessibleName(QStringLiteral("Tarih"));
        m_saatDugme->setLabel(m_saat.value_or(QStringLiteral("Saat seç")));
        m_saatDugme->setAccessibleName(QStringLiteral("Saat"));
    }
    void tarihSec()
    {
        QPointer<TalepFormu> self(this);
        spawnDetached([](QPointer<TalepFormu> self) -> QCoro::Task<> {
            const QDate bugun = QDate::currentDate();
            // The upper limit is the first of January of the next year, so the range shrinks as
            // the year goes on. On 31 December it holds just two days, that day and the next.
            const auto d = co_await appTarihSor(self, self->m_tarih, bugun, QDate(bugun.year() + 1, 1, 1));
            // Dismissing the picker gives no value and keeps the earlier day. The form itself may
            // also be gone by then, hence the check before touching its members.
            if (self && d) { self->m_tarih = *d; self->yaz(); }
        }(self), QStringLiteral("gorusme.tarih"));
    }
    void saatSec()
    {
        QPointer<TalepFormu> self(this);
        spawnDetached([](QPointer<TalepFormu> self) -> QCoro::Task<> {
            const auto t = co_await appSaatSor(self, QTime::currentTime());
            // Stored as text with leading zeros, so five past nine becomes "09:05". A dismissed
            // picker leaves the earlier choice as it was.
            if (self && t) { self->m_saat = t->toString(QStringLiteral("HH:mm")); self->yaz(); }
        }(self), QStringLiteral("gorusme.saat"));
    }
    void gonder()
    {
        // The child is the one field the user must fill in: the day starts as today and the rest
        // is optional. Ids are expected to be positive, so the initial 0 means nothing has been
        // chosen.
        if (m_cocukId <= 0) {
            AppToast::warning(QStringLiteral("Bir çocuk seçin"), {.title = QStringLiteral("Eksik bilgi")});
            return;
        }
        QPointer<TalepFormu> self(this);
        // The fields are copied before the coroutine starts, so the proposal doesn't depend on the
        // form still existing or on later edits. Subject and message go as typed, empty when left
        // blank.
        C::Oneri o{.cocukId = m_cocukId, .tarih = m_tarih, .saat = m_saat, .konu = m_konu->text(), .mesaj = m_mesaj->toPlainText()};
        m_c->spawn([](std::shared_ptr<C> c, QPointer<TalepFormu> self, C::Oneri o) -> QCoro::Task<> {
            const bool ok = co_await c->ogretmenTalep(std::move(o));
            // Closes on success only; after a refusal the form stays open with its entries so the
            // teacher can change them and send again.
            if (ok && self) AdaptiveModal::close(self);
        }(m_c, self, std::move(o)));
    }

    // Shared ownership keeps the controller alive for as long as the form is open, even if the
    // page lets go of it.
    std::shared_ptr<C> m_c;
    qint64 m_cocukId = 0;
    QDate m_tarih = QDate::currentDate();
    // Empty means that no time is proposed; the button then reads "Saat seç".
    std::optional<QString> m_saat;
    TextEditingController *m_konu;
    QPlainTextEdit *m_mesaj;
    AppActionButton *m_tarihDugme;
    AppActionButton *m_saatDugme;
};

// Connects the controller's request list to its views: cards for data, four placeholder cards
// while loading, and a refresh offer when the list is empty. The page pointer is passed down to
// the cards for opening their rejection form.
QWidget *govde(std::shared_ptr<C> c, QWidget *sayfa)
{
    return LoadRegion::of<QList<GorusmeModel>>(
        nullptr, c->gorusmeler, [c, sayfa](const QList<GorusmeModel> &g) { return liste(c, g, sayfa); },
        {.skeleton = [] {
             auto *w = new QWidget;
             auto *l = new QVBoxLayout(w);
             for (int i = 0; i < 4; ++i)
                 l->addWidget(new CardSkeleton);
             l->addStretch();
             return w;
         },
         // A parent's new request reaches an empty list through its refresh.
         .empty = [c]() -> QWidget * {
             return new EmptyState(Lucide::messagesSquare, QStringLiteral("Henüz görüşme talebi yok"),
                                   QStringLiteral("Veliler görüşme talebi gönderdiğinde burada listelenecek."),
                                   EmptyStateAction{.label = QStringLiteral("Yenile"), .icon = Lucide::refreshCw,
                                                    .onPressed = [c] { c->retry(); }});
         },
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Liste yüklenemedi")});
}

} // namespace

// Works from its arguments alone and not from the page's fields. The children load is started
// first and not awaited, so the form can open at once while its combo follows the load.
void OgretmenGorusmelerimView::oneriAc(QWidget *context, std::shared_ptr<OgretmenGorusmeController> c)
{
    c->cocuklariYukle();
    AdaptiveModal::open(context, QStringLiteral("Veliye Görüşme Öner"), [c](QWidget *) { return new TalepFormu(c); });
}

// The base class is constructed before m_c, so the body builder looks up the controller itself and
// must not read the member. The button's handler may use m_c because it runs on a click, after
// construction. Both lookups have to yield the same controller; otherwise the list shown and the
// one refreshed below would differ.
OgretmenGorusmelerimView::OgretmenGorusmelerimView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Görüşmelerim"),
                     .subtitle = QStringLiteral("Veli talepleri + veliye görüşme önerin"),
                     .makeBody = [](QWidget *page) { return govde(Di::findShared<C>(), page); },
                     .fab = new AppFab(Lucide::plus, QStringLiteral("Yeni Öner"), [this] { oneriAc(this, m_c); }),
                     .responsive = false},
                    parent),
      m_c(Di::findShared<C>())
{
    setObjectName(QStringLiteral("ogretmenGorusmelerimView"));
    PageRefresh::katil(this, m_c);
    // A controller kept by the shell shows its last list at once and asks again.
    if (m_c->gorusmeler.hasValue())
        m_c->retry();
}

OgretmenGorusmelerimView::~OgretmenGorusmelerimView() = default;
