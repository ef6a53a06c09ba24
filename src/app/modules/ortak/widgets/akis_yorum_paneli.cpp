/*
 * Builds the comments panel under one feed post: an optional like count, the comments, and the row
 * for writing an answer. The constructor makes the controller and hands its `yorumlar` to a
 * LoadRegion, which shows the spinner, the error, the empty text or the list as that state
 * changes. A row takes one of two forms, chosen once by the settings. Sending goes from the
 * writing row through `gonder()` to the controller, which the coroutine keeps alive while it
 * waits. Each change of the comments also schedules a new measurement of the surrounding modal.
 */
#include "app/modules/ortak/widgets/akis_yorum_paneli.h"

#include "app/core/format/app_format.h"
#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ortak/widgets/akis_feed.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A circular avatar: the photo, else the first letter of the name (or a person icon).
class YorumAvatari : public QWidget {
public:
    // `harfle` picks what stands in for a missing photo: the letter when true, the person icon
    // when false. The photo is a child view laid over the whole 32 px circle, and its corner
    // radius of 16 is half that size, which makes it round.
    YorumAvatari(const AkisYorumModel &y, bool harfle, QWidget *parent) : QWidget(parent), m_harfle(harfle)
    {
        setFixedSize(32, 32);
        const QString ad = y.ad().trimmed();
        // The name is trimmed first, so " ayşe" gives the letter of "a" and not a blank; a name
        // that is empty after trimming gives "?". The letter is worked out even when a photo is
        // shown, because `harf()` reports it either way.
        m_harf = ad.isEmpty() ? QStringLiteral("?") : AppFormat::upper(ad.left(1));
        if (y.fotoUrl() && !y.fotoUrl()->isEmpty()) {
            m_foto = new NetworkImageView(this);
            m_foto->setGeometry(rect());
            m_foto->setCornerRadius(16);
            m_foto->setUrl(QUrl(*y.fotoUrl()));
        }
    }
    QString harf() const { return m_harf; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor zemin = t.colors().primary.shade500;
        zemin.setAlphaF(0.10);
        p.setPen(Qt::NoPen);
        p.setBrush(zemin);
        p.drawEllipse(QRectF(rect()));
        // The tinted disc is already painted here and lies under the photo view, which is a child
        // and so paints later. The letter or the icon would be hidden by the photo, so both are
        // skipped.
        if (m_foto)
            return;
        if (!m_harfle) {
            AppIcons::paint(p, QRectF(rect()), Lucide::user, t.colors().primary.shade600, 16);
            return;
        }
        p.setFont(t.text().labelSmall.withWeight(800).font());
        p.setPen(t.colors().primary.shade600);
        p.drawText(rect(), Qt::AlignCenter, m_harf);
    }

private:
    bool m_harfle;
    QString m_harf;
    // Stays null when the comment has no photo address; `paintEvent` uses this to decide whether a
    // letter or icon is needed. The view is a child of the avatar and is deleted with it.
    NetworkImageView *m_foto = nullptr;
};

// "Kreş" or "Öğretmen" beside a comment of the staff.
class RolRozeti : public QWidget {
public:
    explicit RolRozeti(const QString &metin, QWidget *parent = nullptr) : QWidget(parent), m_metin(metin)
    {
        // The text is painted by hand, so without this name assistive tools would find nothing to
        // read in the badge.
        setAccessibleName(metin);
    }
    QSize sizeHint() const override
    {
        // Measures with the same `stil()` that `paintEvent` draws with; a different font in either
        // place would clip the text or leave it off balance. Fractions are rounded up, then 6 px
        // are added at each side and 2 px above and below: a text 30.2 wide gives 31 + 12 = 43.
        const QFontMetricsF fm(stil().font());
        return QSize(int(std::ceil(fm.horizontalAdvance(m_metin))) + 12, int(std::ceil(fm.height())) + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor zemin = t.colors().primary.shade500;
        zemin.setAlphaF(0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(zemin);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        p.setFont(stil().font());
        p.setPen(t.colors().primary.shade600);
        p.drawText(rect(), Qt::AlignCenter, m_metin);
    }

private:
    TextStyle stil() const
    {
        // The style is built anew on each call, so both measuring and painting follow the theme
        // and text scale in force at that moment.
        const AppThemeContext t(this);
        return t.text().labelSmall.withSize(t.textSize(10)).withWeight(800);
    }
    QString m_metin;
};

// The filled heart of the like row.
class Kalp : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The colour comes from the teacher scheme whichever role reads the panel. At the 15 by 15
        // size set by the panel, the adjustments leave a 14 by 14 box that starts 1 px below the
        // top.
        p.fillPath(ComponentPaint::heart(QRectF(rect()).adjusted(0.5, 1, -0.5, 0)), RoleColorScheme::ogretmen().secondary);
    }
};

// The bubble behind a comment: tinted for one's own.
class YorumBalonu : public QWidget {
public:
    YorumBalonu(bool benim, QWidget *parent = nullptr) : QWidget(parent), m_benim(benim) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor zemin = t.colors().primary.shade500;
        zemin.setAlphaF(0.08);
        p.setPen(Qt::NoPen);
        // One's own comments get the primary colour at 8 percent, others the theme's plain surface
        // variant. The texts are child widgets in a layout on this bubble, so they paint over it.
        p.setBrush(m_benim ? zemin : AppTheme::AppColors::of(t).surfaceVariant);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    bool m_benim;
};

AppText *yazarMetni(const QString &yazar)
{
    // Made without a parent: the caller must add it to a layout, which takes it into the row's
    // widget tree.
    auto *ad = new AppText(yazar, [](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(800).withColor(t.colors().textPrimary);
    });
    ad->setObjectName(QStringLiteral("yorumYazari"));
    return ad;
}

AppText *yorumMetni(const QString &yorum, double satirYuksekligi)
{
    // The line height is captured by value because the style function is kept by the label and
    // runs after this call has returned. The two row forms pass different heights, 1.35 beside a
    // badge and 1.4 inside a bubble.
    auto *metin = new AppText(yorum, [satirYuksekligi](const AppThemeContext &t) {
        TextStyle st = t.text().bodySmall.withColor(t.colors().textPrimary);
        st.height = satirYuksekligi;
        return st;
    });
    metin->setObjectName(QStringLiteral("yorumMetni"));
    metin->setWrap(true);
    return metin;
}

QWidget *rozetliSatir(const AkisYorumModel &y, const QString &kurumRozeti)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("yorumSatiri"));
    // Trimming after joining removes the space left when one of the two names is missing. When
    // both are empty the joined text is a single space, which trims to nothing, and the writer
    // reads as "Veli".
    const QString tamAd = QString(y.ad() + QLatin1Char(' ') + y.soyad()).trimmed();
    const QString yazar = tamAd.isEmpty() ? QStringLiteral("Veli") : tamAd;
    w->setAccessibleName(yazar + QStringLiteral(": ") + y.yorum());
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xs());
    auto *avatar = new YorumAvatari(y, true, w);
    avatar->setObjectName(QStringLiteral("yorumAvatari"));
    // The letter is also stored as a dynamic property, so it can be read from the widget without
    // knowing the avatar's class, which is local to this file.
    avatar->setProperty("harf", avatar->harf());
    h->addWidget(avatar, 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    auto *ust = new QHBoxLayout;
    ust->setSpacing(AppGap::xxsXs());
    ust->addWidget(yazarMetni(yazar));
    QString rozet;
    // Two roles carry a badge: management gets the text from the settings, a teacher a fixed one.
    // Any other role leaves `rozet` empty and so gets none, and an empty `kurumRozeti` likewise
    // removes the management badge.
    if (y.kullaniciRol() == QLatin1String("kres"))
        rozet = kurumRozeti;
    else if (y.kullaniciRol() == QLatin1String("ogretmen"))
        rozet = QStringLiteral("Öğretmen");
    if (!rozet.isEmpty()) {
        auto *r = new RolRozeti(rozet);
        r->setObjectName(QStringLiteral("yorumRozeti"));
        ust->addWidget(r);
    }
    // Takes up the rest of the line, so the name and its badge stay together at the left.
    ust->addStretch();
    v->addLayout(ust);
    v->addWidget(yorumMetni(y.yorum(), 1.35));
    h->addLayout(v, 1);
    return w;
}

QWidget *zamanliSatir(const AkisYorumModel &y)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("yorumSatiri"));
    // The reader's own comments read "Siz" in place of the name, both on screen and in the
    // accessible name. This form passes false to the avatar, so a missing photo shows the person
    // icon and no letter.
    const QString yazar = y.benim() ? QStringLiteral("Siz") : QString(y.ad() + QLatin1Char(' ') + y.soyad()).trimmed();
    w->setAccessibleName(yazar + QStringLiteral(": ") + y.yorum());
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xs());
    auto *avatar = new YorumAvatari(y, false, w);
    avatar->setObjectName(QStringLiteral("yorumAvatari"));
    h->addWidget(avatar, 0, Qt::AlignTop);
    // The bubble is a widget with a layout of its own, so its background grows with the wrapped
    // text. It takes all the width beside the avatar, while the avatar stays at the top.
    auto *balon = new YorumBalonu(y.benim(), w);
    auto *v = new QVBoxLayout(balon);
    v->setContentsMargins(AppGap::xsSm(), AppGap::xs(), AppGap::xsSm(), AppGap::xs());
    v->setSpacing(AppGap::hair());
    auto *ust = new QHBoxLayout;
    // The stretch of 1 gives the name the free width and pushes the time to the right edge.
    ust->addWidget(yazarMetni(yazar), 1);
    if (y.createdAt().isValid()) {
        // The stored moment is turned into local time and written with Turkish month names
        // whatever the system language is, for example "3 May 09:05". A comment without a valid
        // time gets no time label at all.
        const QString zaman =
            QLocale(QLocale::Turkish, QLocale::Turkey).toString(y.createdAt().toLocalTime(), QStringLiteral("d MMM HH:mm"));
        ust->addWidget(new AppText(zaman, [](const AppThemeContext &t) {
            return t.text().labelSmall.withColor(t.colors().textTertiary);
        }));
    }
    v->addLayout(ust);
    v->addWidget(yorumMetni(y.yorum(), 1.4));
    h->addWidget(balon, 1);
    return w;
}

// A failed load inside the panel: the message and "Tekrar dene", small enough for a dialog.
QWidget *hataGorunumu(const QString &mesaj, std::function<void()> tekrar)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, AppGap::xs(), 0, AppGap::xs());
    v->setSpacing(AppGap::xs());
    auto *baslik = new AppText(QStringLiteral("Yorumlar yüklenemedi"), [](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(800).withColor(t.colors().textPrimary);
    });
    baslik->setAlignment(Qt::AlignHCenter);
    v->addWidget(baslik);
    auto *m = new AppText(mesaj, [](const AppThemeContext &t) {
        return t.text().bodySmall.withColor(t.colors().textTertiary);
    });
    m->setObjectName(QStringLiteral("yorumHatasi"));
    m->setWrap(true);
    m->setAlignment(Qt::AlignHCenter);
    v->addWidget(m);
    auto *b = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::outlined, w);
    b->setGlyph(Lucide::refreshCw, 16);
    // `w` is the connection's context, so the retry function is dropped together with the error
    // view that holds the button.
    QObject::connect(b, &QAbstractButton::clicked, w, std::move(tekrar));
    v->addWidget(b, 0, Qt::AlignHCenter);
    return w;
}

} // namespace

AkisYorumPaneli::AkisYorumPaneli(qint64 akisId, AkisYorumPaneliAyarlari ayarlar, QWidget *parent)
    : ThemedWidget(parent), m_c(ControllerScope::make<AkisYorumController>(this, akisId, ayarlar.gonderme)),
      m_ayarlar(std::move(ayarlar))
{
    // The initialiser list above depends on the order of the members in the header: `m_c` is
    // declared before `m_ayarlar`, so `ayarlar.gonderme` is read before `ayarlar` is moved away.
    // Swapping the two declarations would give the controller settings that have already been
    // moved from.
    setObjectName(QStringLiteral("akisYorumPaneli"));
    const AppThemeContext t(this);
    const int xs = int(t.spacing().xs);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(xs);

    // The row depends on whether a count was given, not on its value: a count of 0 still shows "0
    // beğeni". The number is read once here and does not follow later likes.
    if (m_ayarlar.begeniSayisi) {
        auto *begeni = new QHBoxLayout;
        begeni->setSpacing(AppGap::xxsXs());
        auto *kalp = new Kalp(this);
        kalp->setFixedSize(15, 15);
        begeni->addWidget(kalp);
        auto *sayi = new AppText(QString::number(*m_ayarlar.begeniSayisi) + QStringLiteral(" beğeni"),
                                 [](const AppThemeContext &t) {
                                     return t.text().labelSmall.withWeight(700).withColor(t.colors().textTertiary);
                                 });
        sayi->setObjectName(QStringLiteral("begeniSayisi"));
        begeni->addWidget(sayi);
        begeni->addStretch();
        v->addLayout(begeni);
    }

    // The view builders below capture this plain pointer and copies of the settings instead of the
    // panel. The pointer stays good because `m_c` holds the controller for as long as the panel
    // lives.
    AkisYorumController *c = m_c.get();
    const AkisYorumPaneliAyarlari::Satir satir = m_ayarlar.satir;
    const QString rozet = m_ayarlar.kurumRozeti;
    const QString bosBaslik = m_ayarlar.bosBaslik;
    const std::optional<QString> bosMesaj = m_ayarlar.bosMesaj;
    auto *bolge = LoadRegion::of<QList<AkisYorumModel>>(
        this, c->yorumlar,
        [satir, rozet](const QList<AkisYorumModel> &yorumlar) -> QWidget * {
            auto *icerik = new QWidget;
            auto *l = new QVBoxLayout(icerik);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(AppGap::xs());
            for (const AkisYorumModel &y : yorumlar)
                l->addWidget(satir == AkisYorumPaneliAyarlari::Satir::rozetli ? rozetliSatir(y, rozet) : zamanliSatir(y));
            // Keeps the rows at the top when the area is taller than they are, as happens with the
            // lower limit of 40.
            l->addStretch();
            auto *kaydir = makeVerticalScrollArea();
            kaydir->setObjectName(QStringLiteral("yorumListesi"));
            kaydir->setWidget(icerik);
            // At most 360 high; shorter lists take their own height.
            icerik->adjustSize();
            // The content must be laid out before its height is read. The result is held between
            // 40 and 360: content of 200 gives 200, of 900 gives 360 and scrolls, of 12 gives 40.
            kaydir->setFixedHeight(std::min(360, std::max(40, icerik->sizeHint().height())));
            return kaydir;
        },
        {.skeleton =
             [] {
                 auto *w = new QWidget;
                 w->setAccessibleName(QStringLiteral("Yükleniyor"));
                 auto *l = new QHBoxLayout(w);
                 l->setContentsMargins(0, AppGap::xs(), 0, AppGap::xs());
                 l->addWidget(new ProgressSpinner(24, 2.5, w), 0, Qt::AlignHCenter);
                 return w;
             },
         .error = [c](const QString &mesaj) { return hataGorunumu(mesaj, [c] { c->retry(); }); },
         .empty =
             [bosBaslik, bosMesaj] {
                 // The empty view has two looks, chosen by `bosMesaj`. With a message the title is
                 // bold and centred above it, with padding; without one the title is a single pale
                 // line at the left, with no padding.
                 auto *w = new QWidget;
                 w->setObjectName(QStringLiteral("yorumYok"));
                 auto *l = new QVBoxLayout(w);
                 l->setContentsMargins(0, bosMesaj ? AppGap::xs() : 0, 0, bosMesaj ? AppGap::xs() : 0);
                 auto *t1 = new AppText(bosBaslik, [bold = bosMesaj.has_value()](const AppThemeContext &t) {
                     TextStyle st = t.text().bodySmall.withColor(bold ? t.colors().textPrimary : t.colors().textTertiary);
                     return bold ? st.withWeight(800) : st;
                 });
                 t1->setWrap(true);
                 if (bosMesaj)
                     t1->setAlignment(Qt::AlignHCenter);
                 l->addWidget(t1);
                 if (bosMesaj) {
                     auto *t2 = new AppText(*bosMesaj, [](const AppThemeContext &t) {
                         return t.text().bodySmall.withColor(t.colors().textTertiary);
                     });
                     t2->setWrap(true);
                     t2->setAlignment(Qt::AlignHCenter);
                     l->addWidget(t2);
                 }
                 return w;
             },
         .retry = [c] { c->retry(); }});
    bolge->setObjectName(QStringLiteral("yorumGovdesi"));
    v->addWidget(bolge);

    // Enter and the button both run this function. `gonder()` is a coroutine and nobody here can
    // wait for it, so it is started detached, under a name that tells where it came from.
    const AkisYorumSatiri yazma = akisYorumSatiri(this, m_ayarlar.ipucu, m_ayarlar.alanAdi, xs,
                                                  [this] { spawnDetached(gonder(), QStringLiteral("AkisYorumPaneli")); });
    m_alan = yazma.alan;
    m_gonder = yazma.gonder;
    bindBusy(m_gonder, c->gonderme);
    v->addLayout(yazma.satir);

    // The modal measured the panel before the comments came: each new view's height reaches it.
    effect(this, [this, c] {
        (void)c->yorumlar.phase();
        (void)c->yorumlar.valueVersion();
        // The two reads above look idle but are what makes the effect run again: the phase for
        // loading, error and data, the version for a new list that arrives while the phase stays
        // the same. The zero timer lets the current event finish, so the measurement comes after
        // the views were changed, and with `this` as context it is dropped if the panel goes
        // first.
        QTimer::singleShot(0, this, [this] { yenidenOlc(); });
    });
}

AkisYorumPaneli::~AkisYorumPaneli()
{
    // A `gonder()` still waiting holds its own reference, so the controller can outlive the panel.
    // Closing it here, and not relying on its destruction, is what ends its work on time.
    m_c->close();
}

void AkisYorumPaneli::yenidenOlc()
{
    // Layouts cache their size hints, so every layout from the panel up to the topmost parent is
    // invalidated first. Measuring before that could return the height of the previous view.
    for (QWidget *w = this; w; w = w->parentWidget())
        if (w->layout())
            w->layout()->invalidate();
    AdaptiveModal::remeasure(this);
}

QCoro::Task<> AkisYorumPaneli::gonder()
{
    // The panel may be deleted while the send is under way. After `co_await` no member may be
    // touched except through `self`, and `c` keeps the controller alive until the coroutine ends.
    // The text is read before the wait for the same reason.
    QPointer<AkisYorumPaneli> self(this);
    const std::shared_ptr<AkisYorumController> c = m_c;
    const QString yazi = m_alan->text();
    const bool saklandi = co_await c->gonder(yazi);
    // The typed text stays after a refusal.
    if (self && saklandi)
        self->m_alan->clear();
}
