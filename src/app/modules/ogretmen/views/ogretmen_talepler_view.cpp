/*
 * Builds the teacher's request page: a list split into waiting and past requests, a form for a new
 * one, and a confirmed withdrawal on waiting cards. The body is a LoadRegion over the controller's
 * talepler; it hands a loaded list to liste(), which makes one kart() per request. The page, the
 * cards and the form hold the same shared controller, so its busy states drive their buttons and
 * its result decides whether the form closes. Date picking, sending and withdrawing run as
 * coroutines, which hold widgets through QPointers because a widget may be gone when a wait ends.
 */
#include "app/modules/ogretmen/views/ogretmen_talepler_view.h"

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
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/modules/ogretmen/controllers/ogretmen_talep_controller.h"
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
    // Whichever builder runs, it returns the same child, bare or inside a new MaxWidthBox. A
    // change of window class therefore wraps the list anew without building its cards again.
    return new ResponsiveBuilder([child](QWidget *) -> QWidget * { return child; },
                                 [child, w1](QWidget *) -> QWidget * { return new MaxWidthBox(w1, child); },
                                 [child, w2](QWidget *) -> QWidget * { return new MaxWidthBox(w2, child); });
}


using C = OgretmenTalepController;

// Turns on wrapping for text of unknown length, such as titles, messages and replies. The short
// labels in this file use AppText directly.
AppText *yazi(const QString &s, AppText::StyleFn stil, QWidget *parent)
{
    auto *t = new AppText(s, std::move(stil), parent);
    t->setWrap(true);
    return t;
}

// Any code other than the three named here falls through to the warning shade, so an unknown
// status still gets a colour.
QColor renk(const AppThemeContext &t, const QString &durum)
{
    if (durum == QLatin1String("onaylandi")) return t.colors().success.shade600;
    if (durum == QLatin1String("reddedildi")) return t.colors().danger.shade600;
    if (durum == QLatin1String("tamamlandi")) return t.colors().info.shade600;
    return t.colors().warning.shade600;
}

// Reads just the first ten characters, so a value with a time part works too: "2025-03-07T09:00"
// gives "07 Mar 2025". Text that does not parse as a date is returned unchanged instead of being
// dropped.
QString trGun(const QString &metin)
{
    const QDate d = QDate::fromString(metin.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? QLocale(QLocale::Turkish, QLocale::Turkey).toString(d, QStringLiteral("dd MMM yyyy")) : metin;
}

// Gives "07 Mar 2025 → 09 Mar 2025" when both ends are set and a single date when one is. With
// neither the result is empty, and kart() then leaves out the row.
QString tarihAralik(const OgretmenTalep &t)
{
    if (t.baslangic() && t.bitis()) return trGun(*t.baslangic()) + QStringLiteral(" → ") + trGun(*t.bitis());
    if (t.baslangic()) return trGun(*t.baslangic());
    if (t.bitis()) return trGun(*t.bitis());
    return {};
}

// An optional part that is absent adds no widget and so leaves no gap in the card. The lambdas
// copy the values they need out of t, because they stay in use after this call and the reference
// may not. The page is needed only as the place to open the confirm dialog.
QWidget *kart(std::shared_ptr<C> c, const OgretmenTalep &t, QWidget *sayfa)
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppGap::xxsXs());
    const QString durum = t.durum();
    auto *bas = new QHBoxLayout;
    bas->addWidget(new AppText(OgretmenTalep::durumEtiket(durum), [durum](const AppThemeContext &th) {
        return th.text().labelMedium.withColor(renk(th, durum)).withWeight(800);
    }, icerik));
    bas->addWidget(new AppText(OgretmenTalep::tipEtiket(t.tip()), [](const AppThemeContext &th) {
        return th.text().labelMedium.withColor(th.colors().primary.shade600);
    }, icerik));
    bas->addStretch();
    if (t.createdAt())
        bas->addWidget(new AppText(QLocale(QLocale::Turkish, QLocale::Turkey).toString(t.createdAt()->date(), QStringLiteral("dd MMM")),
                                   [](const AppThemeContext &th) { return th.text().bodySmall.withColor(th.colors().neutral.shade500); }, icerik));
    l->addLayout(bas);
    l->addWidget(yazi(t.baslik(), [](const AppThemeContext &th) { return th.text().titleSmall.withWeight(800); }, icerik));
    if (const QString aralik = tarihAralik(t); !aralik.isEmpty())
        l->addWidget(yazi(aralik, [](const AppThemeContext &th) { return th.text().bodySmall; }, icerik));
    if (t.mesaj())
        l->addWidget(yazi(*t.mesaj(), [](const AppThemeContext &th) { return th.text().bodyMedium; }, icerik));
    if (t.yanit()) {
        l->addWidget(new AppText(QStringLiteral("Kurum Yanıtı"), [durum](const AppThemeContext &th) {
            return th.text().labelMedium.withColor(renk(th, durum)).withWeight(800);
        }, icerik));
        l->addWidget(yazi(*t.yanit(), [](const AppThemeContext &th) { return th.text().bodyMedium; }, icerik));
    }
    // The id is what iptal() works with, so a request without a positive one offers no withdrawal
    // even while it waits.
    if (t.bekliyor() && t.id() > 0) {
        auto *geri = new AppActionButton(QStringLiteral("Geri Çek"), AppActionButton::Variant::text, icerik);
        geri->setAccessibleName(QStringLiteral("Geri Çek"));
        geri->setGlyph(Lucide::x);
        geri->setAccentFn([](const AppThemeContext &th) { return th.colors().danger.shade600; });
        const qint64 id = t.id();
        // One withdrawal at a time: this card's button shows the ring, the others wait.
        effect(geri, [c, geri, id] {
            const bool buBusy = c->islemdeId() == std::optional<qint64>(id);
            geri->setBusy(buBusy);
            geri->setEnabled(!c->geriCekme.busy());
        });
        QPointer<QWidget> p(sayfa);
        QObject::connect(geri, &QAbstractButton::clicked, geri, [c, p, id] {
            // The values go in as arguments, not captures: a coroutine copies its parameters into
            // its own frame, while the closure of this temporary lambda ends with the statement.
            // The shared_ptr in the frame keeps the controller alive until iptal() has finished.
            spawnDetached([](std::shared_ptr<C> c, QPointer<QWidget> p, qint64 id) -> QCoro::Task<> {
                const bool evet = co_await showConfirmDialog(
                    p, QStringLiteral("Talebi geri çek"),
                    QStringLiteral("Bu bekleyen talebi geri çekmek istediğinize emin misiniz? İşlem geri alınamaz."),
                    QStringLiteral("Geri Çek"), true);
                if (evet)
                    co_await c->iptal(id);
            }(c, p, id), QStringLiteral("talep.iptal"));
        });
        l->addWidget(geri, 0, Qt::AlignRight);
    }
    auto *k = new AppCard(icerik, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()));
    k->setObjectName(QStringLiteral("talepKart"));
    k->setAccessibleName(t.baslik());
    return k;
}

// Splits the list by bekliyor() in one pass, so each group keeps the order the controller gave. A
// group without requests gets no heading: two waiting and no past ones show just "Yanıt
// Bekleyenler (2)".
QWidget *liste(std::shared_ptr<C> c, const QList<OgretmenTalep> &talepler, QWidget *sayfa)
{
    auto *icerik = new QWidget;
    auto *l = new QVBoxLayout(icerik);
    l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::xxl() * 2);
    l->setSpacing(AppGap::sm());
    QList<OgretmenTalep> bekleyen, gecmis;
    for (const OgretmenTalep &t : talepler)
        (t.bekliyor() ? bekleyen : gecmis).append(t);
    if (!bekleyen.isEmpty()) {
        l->addWidget(new AppSectionLabel(QStringLiteral("Yanıt Bekleyenler (") + QString::number(bekleyen.size()) + QLatin1Char(')')));
        for (const OgretmenTalep &t : bekleyen)
            l->addWidget(kart(c, t, sayfa));
        l->addSpacing(AppGap::sm());
    }
    if (!gecmis.isEmpty()) {
        l->addWidget(new AppSectionLabel(QStringLiteral("Geçmiş")));
        for (const OgretmenTalep &t : gecmis)
            l->addWidget(kart(c, t, sayfa));
    }
    // Takes up the spare height, so that a few cards stay together at the top instead of spreading
    // over the window.
    l->addStretch();
    auto *alan = new QScrollArea;
    makePlainScrollArea(alan);
    // Lets the content follow the width of the viewport. The wrapping texts need this, since the
    // sideways scroll bar is switched off.
    alan->setWidgetResizable(true);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alan->setWidget(icerik);
    return capped(alan, 760, 1000);
}

// The new-request form: a type, a title, for leave the first and last day, a message.
class YeniTalepFormu : public QWidget {
public:
    explicit YeniTalepFormu(std::shared_ptr<C> c, QWidget *parent = nullptr) : QWidget(parent), m_c(std::move(c))
    {
        auto *l = new QVBoxLayout(this);
        l->addWidget(new AppText(QStringLiteral("Talep Türü"), [](const AppThemeContext &t) { return t.text().labelMedium.withWeight(800); }, this));
        m_tip = new QComboBox(this);
        m_tip->setAccessibleName(QStringLiteral("Talep Türü"));
        // The item shows the label and keeps the code as its data. tip() reads the data, so the
        // wording of a label has no effect on what is sent.
        for (const QString &t : OgretmenTalep::tipler())
            m_tip->addItem(OgretmenTalep::tipEtiket(t), t);
        // Connected after the combo is filled: the first addItem() moves the index from -1 to 0,
        // and that signal would call izinAlanlari() while m_tarihler is not yet set.
        connect(m_tip, &QComboBox::currentIndexChanged, this, [this] { izinAlanlari(); });
        l->addWidget(m_tip);
        m_baslik = new TextEditingController(QString(), this);
        l->addWidget(new AppFormTextField(m_baslik, QStringLiteral("Başlık *"), QString(), this));
        m_tarihler = new QWidget(this);
        auto *tl = new QHBoxLayout(m_tarihler);
        tl->setContentsMargins(0, 0, 0, 0);
        m_basDugme = new AppActionButton(QString(), AppActionButton::Variant::outlined, m_tarihler);
        m_basDugme->setGlyph(Lucide::calendar);
        m_basDugme->setAccessibleName(QStringLiteral("Başlangıç *"));
        connect(m_basDugme, &QAbstractButton::clicked, this, [this] { tarihSec(true); });
        m_bitDugme = new AppActionButton(QString(), AppActionButton::Variant::outlined, m_tarihler);
        m_bitDugme->setGlyph(Lucide::calendar);
        m_bitDugme->setAccessibleName(QStringLiteral("Bitiş *"));
        connect(m_bitDugme, &QAbstractButton::clicked, this, [this] { tarihSec(false); });
        tl->addWidget(m_basDugme, 1);
        tl->addWidget(m_bitDugme, 1);
        l->addWidget(m_tarihler);
        m_mesaj = appCokSatirGirdisi(this, l, QStringLiteral("Mesaj / Açıklama"), QString(), QString(), 3);
        auto *dugmeler = new QHBoxLayout;
        dugmeler->addStretch();
        auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::text, this);
        connect(iptal, &QAbstractButton::clicked, this, [this] { AdaptiveModal::close(this); });
        auto *gonder = new AppActionButton(QStringLiteral("Gönder"), AppActionButton::Variant::filled, this);
        connect(gonder, &QAbstractButton::clicked, this, [this] { gonderBas(); });
        bindBusy(gonder, m_c->gonderme);
        dugmeler->addWidget(iptal);
        dugmeler->addWidget(gonder);
        l->addLayout(dugmeler);
        // Both run once by hand, since no index change or date choice has happened yet to set the
        // visibility of the date row and the labels of its buttons.
        izinAlanlari();
        yaz();
    }

private:
    // Falls back to "genel" when the current item has no code, as with an empty combo, so a
    // request does not go out without a type.
    QString tip() const { return m_tip->currentData().toString().isEmpty() ? QStringLiteral("genel") : m_tip->currentData().toString(); }
    // Hiding the row keeps m_bas and m_bit, so changing the type and coming back does not lose the
    // dates. gonderBas() leaves them out for the other types.
    void izinAlanlari() { m_tarihler->setVisible(tip() == QLatin1String("izin")); }
    void yaz()
    {
        const QString ipucu = QStringLiteral("Tarih seçmek için dokunun");
        m_basDugme->setLabel(QStringLiteral("Başlangıç *: ") + (m_bas.isEmpty() ? ipucu : m_bas));
        m_bitDugme->setLabel(QStringLiteral("Bitiş *: ") + (m_bit.isEmpty() ? ipucu : m_bit));
        // Written after the label, and without the date, so the accessible name stays the plain
        // field name whatever day is chosen.
        m_basDugme->setAccessibleName(QStringLiteral("Başlangıç *"));
        m_bitDugme->setAccessibleName(QStringLiteral("Bitiş *"));
    }
    // Empty or malformed text gives an invalid QDate, so callers test isValid() before they
    // compare days.
    static QDate gun(const QString &s) { return QDate::fromString(s.trimmed(), QStringLiteral("yyyy-MM-dd")); }
    void tarihSec(bool baslangic)
    {
        QPointer<YeniTalepFormu> self(this);
        spawnDetached([](QPointer<YeniTalepFormu> self, bool baslangic) -> QCoro::Task<> {
            // The end cannot be picked before a chosen start: with m_bas at "2025-03-10" the range
            // for the end begins on that day. Without a valid start it begins at 2000-01-01, as it
            // does for the start itself.
            const QDate enErken = baslangic ? QDate(2000, 1, 1) : (gun(self->m_bas).isValid() ? gun(self->m_bas) : QDate(2000, 1, 1));
            QDate ilk = gun(baslangic ? self->m_bas : self->m_bit);
            // With no stored day the start opens on today. The end opens on the start day, or on
            // today if that is missing too.
            if (!ilk.isValid()) ilk = baslangic ? QDate::currentDate() : (gun(self->m_bas).isValid() ? gun(self->m_bas) : QDate::currentDate());
            if (ilk < enErken) ilk = enErken;
            const auto d = co_await appTarihSor(self, ilk, enErken, QDate(2100, 1, 1), QStringLiteral("Tarih Seç"));
            // The form may have been closed while the picker was open, so self is tested again
            // after the wait. An empty d means that no day was chosen, and the old one stays.
            if (!self || !d) co_return;
            const QString metin = d->toString(QStringLiteral("yyyy-MM-dd"));
            if (baslangic) {
                self->m_bas = metin;
                const QDate bit = gun(self->m_bit);
                // Keeps the end from lying before the start. A new start of 2025-03-12 with the
                // end at 2025-03-10 moves the end to 2025-03-12, and a missing end is filled the
                // same way. A later end is left alone.
                if (!bit.isValid() || bit < *d) self->m_bit = metin;
            } else {
                self->m_bit = metin;
            }
            self->yaz();
        }(self, baslangic), QStringLiteral("talep.tarih"));
    }
    // The checks stop at the first one that fails and show a toast, so the controller is not
    // called and the form stays open with its input.
    void gonderBas()
    {
        const QString baslik = m_baslik->text().trimmed();
        if (baslik.isEmpty()) {
            AppToast::warning(QStringLiteral("Başlık zorunludur"), {.title = QStringLiteral("Uyarı")});
            return;
        }
        const QString t = tip();
        const bool izin = t == QLatin1String("izin");
        const QString bas = m_bas.trimmed(), bit = m_bit.trimmed();
        if (izin) {
            if (bas.isEmpty() || bit.isEmpty()) {
                AppToast::warning(QStringLiteral("İzin için başlangıç ve bitiş tarihi zorunludur"), {.title = QStringLiteral("Uyarı")});
                return;
            }
            // Only an end that is truly earlier is refused. Equal days pass, so a single day of
            // leave is the same date twice.
            if (gun(bas).isValid() && gun(bit).isValid() && gun(bit) < gun(bas)) {
                AppToast::warning(QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz"), {.title = QStringLiteral("Uyarı")});
                return;
            }
        }
        const QString mesaj = m_mesaj->toPlainText().trimmed();
        // Blank messages, and dates on any type but "izin", go as nullopt instead of empty text.
        // Dates picked before the user switched to another type are therefore not sent.
        C::Yeni y{.tip = t, .baslik = baslik,
                  .mesaj = mesaj.isEmpty() ? std::nullopt : std::optional<QString>(mesaj),
                  .baslangic = izin ? std::optional<QString>(bas) : std::nullopt,
                  .bitis = izin ? std::optional<QString>(bit) : std::nullopt};
        QPointer<YeniTalepFormu> self(this);
        m_c->spawn([](std::shared_ptr<C> c, QPointer<YeniTalepFormu> self, C::Yeni y) -> QCoro::Task<> {
            const bool ok = co_await c->olustur(std::move(y));
            // A failed send leaves the form open with everything typed. self is null if the user
            // closed the form in the meantime, and then there is nothing left to close.
            if (ok && self) AdaptiveModal::close(self);
        }(m_c, self, std::move(y)));
    }

    std::shared_ptr<C> m_c;
    QComboBox *m_tip;
    TextEditingController *m_baslik;
    QPlainTextEdit *m_mesaj;
    QWidget *m_tarihler;
    AppActionButton *m_basDugme;
    AppActionButton *m_bitDugme;
    // First and last day as "yyyy-MM-dd" text, empty until chosen. tarihSec() is the one place
    // that writes them, and it calls yaz() afterwards to show them.
    QString m_bas, m_bit;
};

QWidget *govde(std::shared_ptr<C> c, QWidget *sayfa)
{
    // Each state of talepler has its own view here. The error view and the empty view both lead to
    // retry(), so neither leaves the user without a way to ask again.
    return LoadRegion::of<QList<OgretmenTalep>>(
        nullptr, c->talepler, [c, sayfa](const QList<OgretmenTalep> &t) { return liste(c, t, sayfa); },
        {.skeleton = [] {
             auto *w = new QWidget;
             auto *l = new QVBoxLayout(w);
             for (int i = 0; i < 4; ++i)
                 l->addWidget(new CardSkeleton);
             l->addStretch();
             return w;
         },
         // An answer the management wrote meanwhile reaches an empty list through its refresh.
         .empty = [c]() -> QWidget * {
             return new EmptyState(Lucide::inbox, QStringLiteral("Henüz talebiniz yok"),
                                   QStringLiteral("İzin, avans veya genel taleplerinizi \"Yeni Talep\" ile kuruma gönderebilirsiniz."),
                                   EmptyStateAction{.label = QStringLiteral("Yenile"), .icon = Lucide::refreshCw,
                                                    .onPressed = [c] { c->retry(); }});
         },
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Liste yüklenemedi")});
}

} // namespace

// Static and handed its controller, so any widget can open the form without an
// OgretmenTaleplerView existing.
void OgretmenTaleplerView::yeniTalepAc(QWidget *context, std::shared_ptr<OgretmenTalepController> c)
{
    AdaptiveModal::open(context, QStringLiteral("Yeni Talep"), [c](QWidget *) { return new YeniTalepFormu(c); }, 400);
}

// The base class is built before m_c, so makeBody asks Di for the controller itself. The button's
// lambda may use m_c, because it runs on a click, after construction.
OgretmenTaleplerView::OgretmenTaleplerView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Taleplerim"),
                     .subtitle = QStringLiteral("Kuruma izin ve talep gönder"),
                     .makeBody = [](QWidget *page) { return govde(Di::findShared<C>(), page); },
                     .fab = new AppFab(Lucide::plus, QStringLiteral("Yeni Talep"), [this] { yeniTalepAc(this, m_c); }),
                     .responsive = false},
                    parent),
      m_c(Di::findShared<C>())
{
    setObjectName(QStringLiteral("ogretmenTaleplerView"));
    PageRefresh::katil(this, m_c);
    // A controller that already holds a list lets the page show it at once, and this asks for a
    // fresh one. Without a value nothing is asked for here.
    if (m_c->talepler.hasValue())
        m_c->retry();
}

OgretmenTaleplerView::~OgretmenTaleplerView() = default;
