/*
 * Lays out the root settings page as one capped column: a gradient profile card, two groups of
 * links and a logout button. A tapped link goes through KresAyarlar::ac, which chooses between a
 * push inside the shell and a plain route by the width of the window. The name on the card and the
 * logout both go through the auth controller found in the dependency container, and both cope with
 * it being absent.
 */
#include "app/modules/kres/views/kres_ayarlar_view.h"

#include "app/core/responsive/breakpoints.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include "app/routes/kres/kres_routes.h"

namespace {

namespace Glyph {
inline constexpr char32_t profil = 0xE46C;    // user-round
inline constexpr char32_t ayarlar = 0xE157;   // settings
} // namespace Glyph

// One link row. The title and note are what the row shows, while route and pushTitle go to
// KresAyarlar::ac; the two titles may differ, as when "Kreş Bilgileri" opens "Kreş Profili".
struct Satir {
    char32_t icon;
    QString title;
    QString note;
    QString route;
    QString pushTitle;
};

QWidget *bolum(const QString &caption, const QList<Satir> &satirlar, QWidget *parent)
{
    auto *box = new KresGroupSection(caption, parent);
    KresGroupCard *card = box->card();
    // Guards the click handlers against a deleted card, and serves as the context that navigation
    // starts from.
    QPointer<QWidget> ctx(card);
    for (const Satir &s : satirlar) {
        // The handler outlives the list passed in, so it captures its own copy of the row.
        const Satir satir = s;
        card->addRow(new KresListTile(s.icon, s.title, s.note, [ctx, satir] {
            if (ctx) KresAyarlar::ac(ctx, satir.route, satir.pushTitle, satir.icon);
        }, card));
    }
    return box;
}

// The manager's card on the role's gradient: avatar, name and "Kreş Yönetimi".
QWidget *profilKart()
{
    // Created without a parent; the KresCard made at the end receives it as its content.
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppGap::smMd());
    class Avatar : public QWidget {
    public:
        explicit Avatar(QWidget *p) : QWidget(p) { setFixedSize(52, 52); }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(Qt::white, 0.25));
            p.drawEllipse(rect());
            AppIcons::paint(p, QRectF(rect()), Glyph::profil, Qt::white, 26);
        }
    };
    row->addWidget(new Avatar(inner));
    auto *col = new QVBoxLayout;
    col->setSpacing(AppGap::hair());
    auto *ad = new AppText(KresAyarlarView::profilAdi(), [](const AppThemeContext &c) {
        return c.text().titleSmall.withWeight(800).withColor(Qt::white);
    }, inner);
    ad->setObjectName(QStringLiteral("profilAdi"));
    // The name follows the signed-in user.
    effect(ad, [ad] {
        // The value is dropped on purpose: the read ties this effect to the user, and profilAdi
        // supplies the text with its fallback.
        if (auto auth = Di::findShared<KresAuthController>()) (void)auth->user();
        ad->setText(KresAyarlarView::profilAdi());
    });
    col->addWidget(ad);
    col->addWidget(new AppText(QStringLiteral("Kreş Yönetimi"), [](const AppThemeContext &c) {
        return c.text().bodySmall.withWeight(600).withColor(withAlpha(Qt::white, 0.9));
    }, inner));
    row->addLayout(col, 1);

    // The gradient takes plain colour values here, so they are those of the theme in force when
    // the card is built.
    const AppThemeContext t(inner);
    GradientSpec g;
    g.colors = {t.colors().primary.shade700, t.colors().secondary.shade500};
    g.begin = QPointF(-1, -1);
    g.end = QPointF(1, 1);
    auto *card = new KresCard(inner, QMargins(AppGap::smLg(), AppGap::smLg(), AppGap::smLg(), AppGap::smLg()), {}, g);
    card->setObjectName(QStringLiteral("kresProfilKart"));
    return card;
}

// The full-width outlined logout button in the danger colour.
class CikisButonu : public HoverButton {
public:
    explicit CikisButonu(QWidget *parent) : HoverButton(parent)
    {
        setObjectName(QStringLiteral("kresAyarlarCikis"));
        setText(QStringLiteral("Çıkış Yap"));
        setAccessibleName(QStringLiteral("Çıkış Yap"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // draws its own focus mark
        setFixedHeight(52);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(this, &QAbstractButton::clicked, this, [] { KresAyarlar::cikisYap(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const QColor danger = t.colors().danger.shade500;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the centre of the one-pixel outline in the middle of a pixel,
        // which keeps the straight edges sharp.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(r, t.radius().md, t.radius().md);
        // Focus takes precedence over hover: a focused button gets the 0.10 wash whether or not
        // the pointer is on it.
        if (isHovered() || hasFocus()) p.fillPath(path, withAlpha(danger, hasFocus() ? 0.10 : 0.06));
        p.setPen(QPen(withAlpha(danger, hasFocus() ? 0.9 : 0.4), hasFocus() ? 2 : 1));
        p.drawPath(path);
        const TextStyle st = t.text().labelLarge.withWeight(700).withColor(danger);
        const QFont f = ComponentPaint::font(st);
        const double tw = QFontMetricsF(f).horizontalAdvance(text());
        // Centres icon and label as one group, where 26 is the 18 wide icon plus a gap of 8. With
        // a width of 300 and a label of 74, x is 100: the icon covers 100 to 118 and the text runs
        // from 126 to 200.
        const double x = (width() - tw - 26) / 2;
        AppIcons::paint(p, QRectF(x, 0, 18, height()), KresIcons::logout, danger, 18);
        p.setFont(f);
        p.setPen(danger);
        p.drawText(QRectF(x + 26, 0, tw + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

} // namespace

// Does nothing when no auth controller is registered. The logout runs detached, so the call
// returns without waiting for it and needs no widget to stay alive.
void KresAyarlar::cikisYap()
{
    if (auto auth = Di::findShared<KresAuthController>()) spawnDetached(auth->logout(), QStringLiteral("auth.kres"));
}

void KresAyarlar::ac(QWidget *context, const QString &route, const QString &title, char32_t icon)
{
    // Title and icon are used only on this branch; on a mobile-sized window the route is opened by
    // its name alone.
    if (!ResponsiveContext::isMobile(context)) {
        auto navigation = KresNav::push(context, route, title, {.icon = icon});
        Q_UNUSED(navigation)
        return;
    }
    auto navigation = Router::toNamed(route);
    Q_UNUSED(navigation)
}

// The fallback covers three cases: no auth controller, nobody signed in, and a user whose full
// name is empty. It is static, so the card's effect can call it without a view.
QString KresAyarlarView::profilAdi()
{
    auto auth = Di::findShared<KresAuthController>();
    const auto user = auth ? auth->user() : nullptr;
    const QString ad = user ? user->fullName() : QString();
    return ad.isEmpty() ? QStringLiteral("Kreş Yöneticisi") : ad;
}

KresAyarlarView::KresAyarlarView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("kresAyarlarView"));
    setTitle(QStringLiteral("Ayarlar"));
    const AppThemeContext t(this);
    ScrollColumn body = makeScrollColumn(int(t.spacing().md));
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    col->addWidget(profilKart());
    col->addWidget(bolum(QStringLiteral("KURUM"),
                         {{KresIcons::okul, QStringLiteral("Kreş Bilgileri"), QStringLiteral("Profil & iletişim"),
                           AppRoutes::kresProfilDuzenle, QStringLiteral("Kreş Profili")},
                          {Glyph::ayarlar, QStringLiteral("Kreş Ayarları"), QStringLiteral("Profil, şifre, bildirim, görünüm"),
                           AppRoutes::kresAyarlar, QStringLiteral("Kreş Ayarları")}},
                         content));
    col->addWidget(bolum(QStringLiteral("GÜVENLİK & UYUMLULUK"),
                         {{KresIcons::kvkk, QStringLiteral("KVKK Talepleri"), QStringLiteral("Veri silme talepleri"),
                           AppRoutes::kresKvkk, QStringLiteral("KVKK Talepleri")},
                          {KresIcons::auditLog, QStringLiteral("Audit Log"), QStringLiteral("Kim, ne zaman, hangi işlemi yaptı"),
                           AppRoutes::kresAuditLog, QStringLiteral("Audit Log")}},
                         content));
    col->addWidget(new CikisButonu(content));
    col->addStretch();
    const int md = int(t.spacing().md);
    // The cap stops the rows from stretching across a wide window.
    setBody(body.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(md, int(t.spacing().sm), md, int(t.spacing().lg))));
}
