/*
 * Builds the institution's profile page: a header card, a tab bar and a stack of four tab pages
 * over one shared KresDetayController. Three reactive values steer it: _sekme picks the page,
 * _genis switches between narrow and wide layouts, and _bilgiTazele forces the information tab to
 * be built again. Widgets read these and the controller inside Reactive and effect blocks, so a
 * change rebuilds or adjusts the part that read it. Edits go into the controller's text fields and
 * feature list, and the save buttons start its coroutines detached. The controller must be
 * registered before the page is constructed, because the builders use it at once.
 */
#include "app/modules/kres/views/kres_profil_view.h"

#include "app/core/page/load_notice.h"
#include "app/core/page/page_refresh.h"
#include "app/core/page/load_region.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_profil_controller.h"
#include "app/modules/kres/views/kres_galeri_view.h"
#include "app/core/ui/kit/app_switch.h"
#include "app/core/ui/components/app_multi_line_field.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/ui/button_accessibility.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The tag handed to spawnDetached() with the detached tasks of this page.
const QString kLog = QStringLiteral("kres.profil");

// The result is null when no auth controller is registered, and may be null when it has no user,
// so callers test it before use. The shared pointer keeps the user object alive for as long as the
// caller works with it.
std::shared_ptr<const UserModel> kullanici()
{
    if (auto a = Di::findShared<KresAuthController>())
        return a->user();
    return nullptr;
}

AppText *metin(const QString &text, std::function<TextStyle(const AppThemeContext &)> style, QWidget *parent)
{
    return new AppText(text, std::move(style), parent);
}

TextStyle kucukEtiket(const AppThemeContext &t) { return t.text().labelSmall.withColor(t.colors().textSecondary); }

// A rounded surface card with the first elevation and a border.
class ProfilKarti : public ThemedWidget {
public:
    using ThemedWidget::ThemedWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The card is drawn 2 pixels inside the widget on each side; that margin is where the
        // shadow can show, as painting is clipped to the widget.
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        ComponentPaint::boxShadows(p, r, t.radius().md, t.elevation().level1.shadows);
        QPainterPath path;
        path.addRoundedRect(r, t.radius().md, t.radius().md);
        p.fillPath(path, t.colors().surface);
        p.setPen(QPen(t.colors().border, 1));
        p.drawPath(path);
    }
};

// A card's heading: a tinted icon square followed by a bold title.
QWidget *bolumBasligi(char32_t icon, const QString &title, QWidget *parent = nullptr)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xsSm());
    auto *badge = new GlyphIcon(icon, 18, [](const AppThemeContext &c) { return c.colors().primary.shade600; }, w);
    badge->setFixedSize(32, 32);
    badge->setAutoFillBackground(false);
    h->addWidget(badge);
    h->addWidget(new AppText(title, [](const AppThemeContext &c) { return c.text().titleSmall; }, w), 1);
    return w;
}

// A scrolling tab page whose content is capped at `maxWidth` and centred, with the page's margins.
QWidget *kaydirilan(QWidget *content, double maxWidth, Rx<bool> &genis, QWidget *parent)
{
    auto *scroll = makeVerticalScrollArea(parent);
    auto *inset = new QWidget;
    inset->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(inset);
    layout->addWidget(content);
    // The lambda keeps a reference to genis, so the flag must outlive the page; the callers pass
    // the view's own _genis. Reading it inside the effect lets the side margins move between 16
    // and 32 when the window crosses the width limit, without the content being built again.
    effect(inset, [layout, &genis] {
        const int m = genis() ? 32 : 16;
        layout->setContentsMargins(m, AppGap::md(), m, AppGap::lg());
    });
    scroll->setWidget(new MaxWidthBox(maxWidth, inset));
    return scroll;
}

// A compact figure: an icon, a small label and the value.
QWidget *sayiKarti(char32_t icon, const QString &etiket, const QString &deger, QWidget *parent)
{
    auto *card = new ProfilKarti(parent);
    // Label and value are joined into one name, such as "Çocuk: 12", so that a screen reader gets
    // the figure together with its meaning.
    card->setAccessibleName(etiket + QStringLiteral(": ") + deger);
    auto *h = new QHBoxLayout(card);
    h->setContentsMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm());
    h->setSpacing(AppGap::xsSm());
    h->addWidget(new GlyphIcon(icon, 20, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, card));
    auto *v = new QVBoxLayout;
    v->setSpacing(0);
    v->addWidget(metin(etiket, kucukEtiket, card));
    auto *value = metin(deger, [](const AppThemeContext &t) { return t.text().titleMedium; }, card);
    // The label is part of the object name, as in "sayi:Çocuk", which lets one figure be found
    // among several cards of the same make.
    value->setObjectName(QStringLiteral("sayi:") + etiket);
    v->addWidget(value);
    h->addLayout(v, 1);
    return card;
}

// The tab bar's buttons: the selected one is a raised surface in a tinted track.
class SekmeDugmesi : public HoverButton {
public:
    SekmeDugmesi(const QString &label, QWidget *parent) : HoverButton(parent)
    {
        setAccessibleName(label);
        setFocusPolicy(Qt::StrongFocus);
        setText(label);
        // A button to assistive tools, the shown tab as its selected state. Not auto-exclusive:
        // Qt would then leave every tab but the shown one out of the Tab order.
        ButtonAccessibility::mark(this, label);
        setCheckable(true);
        setFixedHeight(40);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {80, 40}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The raised surface sits 3 pixels inside the button, so its shadow falls within the
        // button's own area. An unchecked tab paints no surface at all and lets the bar's tint
        // through.
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        if (isChecked()) {
            ComponentPaint::boxShadows(p, r, 10, t.elevation().level1.shadows);
            QPainterPath path;
            path.addRoundedRect(r, 10, 10);
            p.fillPath(path, t.colors().surface);
        }
        QFont f = ComponentPaint::font(t.text().labelLarge);
        p.setFont(f);
        p.setPen(isChecked() ? t.colors().primary.shade600 : t.colors().textSecondary);
        // The text is measured with the same font it is drawn with, and 4 pixels on either side
        // are kept free; a label that does not fit ends in an ellipsis instead of being cut.
        p.drawText(rect(), Qt::AlignCenter, QFontMetrics(f).elidedText(text(), Qt::ElideRight, width() - 8));
    }
};

// The track behind the tab buttons: the primary colour at 8 percent opacity, with a corner radius
// of 12 around the selected tab's 10.
class SekmeCubugu : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(path, withAlpha(t.colors().primary.shade500, 0.08));
    }
};

// The logo circle of the header: the signed-in user's photo, or the institution icon.
class LogoDugmesi : public HoverButton {
public:
    // The photo is a child widget laid over the painted circle, and a child is drawn after its
    // parent. Hiding the photo is therefore all it takes to fall back to the icon. A radius of 36
    // on a 72 pixel square makes the photo round; the button is 76 wide to leave room for the
    // camera badge at its corner.
    LogoDugmesi(const QString &foto, QWidget *parent) : HoverButton(parent)
    {
        setAccessibleName(QStringLiteral("Kreş Fotoğrafı"));
        setFocusPolicy(Qt::StrongFocus);
        setObjectName(QStringLiteral("kresProfilLogo"));
        setFixedSize(76, 76);
        m_image = new NetworkImageView(this);
        m_image->setGeometry(0, 0, 72, 72);
        m_image->setCornerRadius(36);
        m_image->setFit(NetworkImageView::Fit::cover);
        // Without this the photo would swallow the presses meant for the button beneath it.
        m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The stored path is first passed through the controller's URL helper. Only a result that
        // starts with "http", which includes "https", is loaded; an empty or other value leaves
        // the icon showing.
        const QString url = KresDetayController::_absUrl(foto);
        if (url.startsWith(QLatin1String("http")))
            m_image->setUrl(QUrl(url));
        else
            m_image->hide();
        // The cache is one shared instance and reports failures for images of other widgets too,
        // hence the comparison with this photo's own address before it is hidden.
        connect(&NetworkImageCache::instance(), &NetworkImageCache::imageFailed, this, [this](const QUrl &u) {
            if (u == m_image->url())
                m_image->hide();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(0, 0, 72, 72);
        p.setPen(Qt::NoPen);
        p.setBrush(t.colors().primary.shade50);
        p.drawEllipse(circle);
        AppIcons::paint(p, circle, KresIcons::okul, t.colors().primary.shade500, 32);
    }

private:
    NetworkImageView *m_image;
};

// The share of active features as a filled bar.
class OranCubugu : public QWidget {
public:
    // The ratio is fixed for the life of the bar; a new ratio needs a new bar, which the summary
    // card gets by being rebuilt.
    OranCubugu(double oran, QWidget *parent) : QWidget(parent), m_oran(oran) { setFixedHeight(8); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(t.colors().neutral.shade200);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        // At zero only the grey track is drawn. Otherwise the fill takes its share of the width: 3
        // of 12 features give 0.25, so 50 pixels of a 200 pixel bar.
        if (m_oran > 0) {
            p.setBrush(t.colors().primary.shade500);
            p.drawRoundedRect(QRectF(0, 0, width() * m_oran, height()), 4, 4);
        }
    }

private:
    double m_oran;
};

// The small camera badge at the logo's lower right (drawn above the photo).
class KameraRozeti : public QWidget {
public:
    explicit KameraRozeti(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(24, 24);
        // The badge covers part of the logo button, so it lets presses through; they reach the
        // button as if the badge were not there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.colors().surface, 2));
        p.setBrush(t.colors().primary.shade500);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        AppIcons::paint(p, QRectF(rect()), Lucide::camera, Qt::white, 12);
    }
};

// The controller is taken by value, so the coroutine's own copy keeps it alive while the picker is
// open. After the wait two things end the task without an upload: no path was returned, or the
// controller was closed in the meantime.
QCoro::Task<> logoSecVeYukle(std::shared_ptr<KresDetayController> c, ImageSource kaynak)
{
    const ImagePickOptions secenek{.maxWidth = 1024, .quality = 85};
    const std::optional<QString> path = co_await ImagePicker::instance().pickImage(kaynak, secenek);
    if (!path || c->isClosed())
        co_return;
    co_await c->fotografYukle(*path, QStringLiteral("logo"));
}

// One field of the edit form. The form's tables fill it by position, so the order of the members
// matters: an entry that sets the keyboard must also write out lines and maxLength, as in 1,
// std::nullopt, numara. The texts are plain literals and are decoded as UTF-8 where the field is
// made.
struct AlanTanimi {
    const char *label;
    // Selects the controller's text for this field through alan(), and decides whether the field
    // gets a validator.
    const char *key;
    const char *hint;
    char32_t icon;
    int lines = 1;                     // above 1: the multi-line box
    // Applied to the multi-line box only; a field with one line does not read it.
    std::optional<int> maxLength;
    // Used for fields with one line only, as the multi-line branch returns before it is set.
    Qt::InputMethodHints keyboard = Qt::ImhNone;
};

} // namespace

// The position in this list is the tab's index everywhere: in _sekme, in the tab bar and in the
// stack. The constructor must add its pages in the same order, or a button would open the wrong
// page. The gallery's index is looked up by its title, so a renamed title has to be changed there
// as well.
const QStringList &KresProfilView::sekmeler()
{
    static const QStringList list{QStringLiteral("Kreş Bilgisi"), QStringLiteral("Düzenle"), QStringLiteral("Galeri"),
                                  QStringLiteral("Özellikler")};
    return list;
}

KresProfilView::KresProfilView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Kreş Profili"), .subtitle = QStringLiteral("Kurum bilgileri, düzenleme, galeri")},
                       parent)
{
    setObjectName(QStringLiteral("kresProfilView"));
    // Registered by the page's binding.
    _c = Di::findShared<KresDetayController>();

    // The controller is set before anything is built, because the header and tab builders copy the
    // shared pointer into their lambdas and read from it straight away.
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(buildHeader());
    v->addWidget(buildTabBar());
    // The gallery loads with the page but shows in its own tab: its failure shows over the others.
    const int galeriSekmesi = int(sekmeler().indexOf(QStringLiteral("Galeri")));
    v->addWidget(LoadNotice::banner(body, {{_c->galeri, QStringLiteral("Galeri yüklenemedi"), [c = _c] { c->galeriYenile(); }}},
                                    {.active = [this, galeriSekmesi] { return _sekme() != galeriSekmesi; },
                                     .margins = QMargins(AppGap::md(), AppGap::xs(), AppGap::md(), 0)}));
    // The pages follow the order of sekmeler(). The gallery is a view of its own that shares this
    // page's controller and width flag.
    _stack = new QStackedWidget(body);
    _stack->addWidget(buildBilgi());
    _stack->addWidget(buildDuzenle());
    _stack->addWidget(new KresGaleriView(_c, _genis, _stack));
    _stack->addWidget(buildOzellikler());
    v->addWidget(_stack, 1);

    setBody(body);
    // Tied to the stack's lifetime, this shows the right page whenever _sekme changes, whoever
    // sets it.
    effect(_stack, [this] {
        const int i = _sekme();
        _stack->setCurrentIndex(i);
    });
    PageRefresh::katil(this, _c);
}

int KresProfilView::currentTab() const { return _sekme.peek(); }

// Opening the first tab raises _bilgiTazele, which the information content reads, so it is rebuilt
// with what was typed in the edit form. A growing counter is used because each step is a new
// value, so even a second press on the open tab counts as a change.
void KresProfilView::setCurrentTab(int index)
{
    if (index == 0)
        _bilgiTazele = _bilgiTazele.peek() + 1;
    _sekme = index;
    // The page is also switched directly. The effect on _sekme sets the same index, and setting an
    // index that is already current does nothing. The test covers a call made before the stack
    // exists.
    if (_stack)
        _stack->setCurrentIndex(index);
}

// The width is taken here and not in the constructor, since window() gives the real top-level
// window only once the page sits in it.
void KresProfilView::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    olcuyuIzle();
}

// Follows the size of the window that holds the page. If the page has moved to another window
// since the last show, the filter is taken off the old one first, so at most one window is
// watched. Showing the page again in the same window only measures anew.
void KresProfilView::olcuyuIzle()
{
    QWidget *w = window();
    if (w != _izlenen) {
        if (_izlenen)
            _izlenen->removeEventFilter(this);
        _izlenen = w;
        if (w)
            w->installEventFilter(this);
    }
    // The comparison is strict: a width equal to kGenisEsik still counts as narrow.
    _genis = ResponsiveContext::screenWidth(this) > kGenisEsik;
}

bool KresProfilView::eventFilter(QObject *watched, QEvent *e)
{
    // Only a resize of the watched window matters. The event is then passed to the base class and
    // not consumed, so the window handles its resize as usual.
    if (watched == _izlenen && e->type() == QEvent::Resize)
        _genis = ResponsiveContext::screenWidth(this) > kGenisEsik;
    return QWidget::eventFilter(watched, e);
}

QWidget *KresProfilView::buildHeader()
{
    auto c = _c;
    // The card is rebuilt whole when the profile's name or the width flag changes. The two figures
    // sit in Reactive blocks of their own, so an arriving count replaces one small card and leaves
    // the photo and the name alone.
    auto *header = new Reactive(nullptr, [this, c](Reactive &r) {
        const auto user = kullanici();
        const QString profilAdi = c->ad();
        const bool genis = _genis();
        const AppThemeContext t(this);

        auto *card = new ProfilKarti;
        card->setObjectName(QStringLiteral("kresProfilBaslik"));
        auto *h = new QHBoxLayout(card);
        h->setContentsMargins(AppGap::smLg(), AppGap::md(), AppGap::smLg(), AppGap::md());
        h->setSpacing(AppGap::md());

        auto *logoKutusu = new QWidget(card);
        logoKutusu->setFixedSize(76, 76);
        auto *logo = new LogoDugmesi(user ? user->fotoUrl().value_or(QString()) : QString(), logoKutusu);
        auto *rozet = new KameraRozeti(logoKutusu);
        // The 24 pixel badge at (50, 50) ends at 74, inside the 76 pixel box. raise() keeps it
        // above the logo button, which is its sibling and not its parent.
        rozet->move(50, 50);
        rozet->raise();
        connect(logo, &QAbstractButton::clicked, this, [this] { fotoSecenekleri(); });
        h->addWidget(logoKutusu);

        auto *col = new QVBoxLayout;
        col->setSpacing(AppGap::xxs());
        QString ad = profilAdi;
        // The name comes from the profile, then from the signed-in user, then from a fixed word,
        // so the heading has a text even before the profile has loaded or without a user.
        if (ad.isEmpty())
            ad = user ? user->fullName() : QStringLiteral("Kreş");
        auto *adText = metin(ad, [](const AppThemeContext &x) { return x.text().titleLarge; }, card);
        adText->setObjectName(QStringLiteral("kresProfilAd"));
        col->addWidget(adText);
        auto *rozetText = metin(QStringLiteral("Eğitim Kurumu"), [](const AppThemeContext &x) {
            return x.text().labelSmall.withColor(x.colors().primary.shade600).withWeight(QFont::DemiBold);
        }, card);
        col->addWidget(rozetText);
        if (user && !user->email().isEmpty()) {
            auto *row = new QHBoxLayout;
            row->setSpacing(AppGap::xxsXs());
            row->addWidget(new GlyphIcon(Lucide::mail, 14, [](const AppThemeContext &x) { return x.colors().textSecondary; }, card));
            auto *mail = metin(user->email(), [](const AppThemeContext &x) {
                return x.text().bodySmall.withColor(x.colors().textSecondary);
            }, card);
            mail->setObjectName(QStringLiteral("kresProfilEposta"));
            row->addWidget(mail, 1);
            col->addLayout(row);
        }
        h->addLayout(col, 1);

        // The figures are made for the wide layout only; on a narrow one the name and the e-mail
        // need the width.
        if (genis) {
            // The phase is read and its value dropped, so that the block also depends on the state
            // of the load and not just on whether a value is there.
            auto *cocuk = new Reactive(card, [c](Reactive &rr) {
                // A dash until the counts arrived: a failed count is not a zero.
                const bool var = c->istatistik.hasValue();
                (void)c->istatistik.phase();
                rr.set(sayiKarti(Lucide::baby, QStringLiteral("Çocuk"),
                                 var ? QString::number(c->istatistik.value().aktifCocukSayisi()) : QStringLiteral("—"),
                                 nullptr));
            });
            // The percent sign goes in front, as Turkish writes it: 80 is shown as %80.
            auto *profil = new Reactive(card, [c](Reactive &rr) {
                // Worked out of the profile: a dash until it arrived.
                rr.set(sayiKarti(Lucide::star, QStringLiteral("Profil"),
                                 c->profil.hasValue() ? QStringLiteral("%") + QString::number(c->profilTamamlanma()) : QStringLiteral("—"),
                                 nullptr));
            });
            cocuk->setFixedWidth(150);
            profil->setFixedWidth(150);
            h->addWidget(cocuk);
            h->addWidget(profil);
        }
        auto *wrap = new QWidget;
        auto *m = new QVBoxLayout(wrap);
        // The same 32 or 16 pixels as the tab bar and the tab pages use, so their edges line up.
        const int margin = genis ? 32 : 16;
        m->setContentsMargins(margin, int(t.spacing().sm), margin, int(t.spacing().sm));
        m->addWidget(card);
        r.set(wrap);
    });
    return header;
}

QWidget *KresProfilView::buildTabBar()
{
    auto *wrap = new QWidget;
    auto *outer = new QVBoxLayout(wrap);
    auto *bar = new SekmeCubugu(wrap);
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(AppGap::xxs(), AppGap::xxs(), AppGap::xxs(), AppGap::xxs());
    h->setSpacing(AppGap::xxs());
    for (int i = 0; i < sekmeler().size(); ++i) {
        auto *b = new SekmeDugmesi(sekmeler().at(i), bar);
        b->setChecked(i == 0);
        // Clicking a checkable button flips it, so a press on the shown tab would uncheck it.
        // _sekme keeps its value in that case, which gives the effect below no reason to run and
        // correct it; the check is therefore set by hand.
        connect(b, &QAbstractButton::clicked, this, [this, b, i] {
            // A press on the shown tab keeps it shown.
            b->setChecked(true);
            setCurrentTab(i);
        });
        // Each button compares its own index with _sekme, and this is what keeps a single one
        // checked. Going from tab 0 to tab 2 unchecks button 0 and checks button 2, also when the
        // change comes from setCurrentTab() and not from a click.
        effect(b, [this, b, i] { b->setChecked(_sekme() == i); });
        h->addWidget(b, 1);
    }
    outer->addWidget(bar);
    effect(wrap, [this, outer] {
        const int m = _genis() ? 32 : 16;
        outer->setContentsMargins(m, AppGap::xxs(), m, AppGap::xs());
    });
    return wrap;
}

QWidget *KresProfilView::buildBilgi()
{
    auto c = _c;
    // The tab follows the profile load: its error (with a retry) rather than a half-empty card.
    auto *region = LoadRegion::of<KresProfilBilgi>(nullptr, c->profil, [this, c](const KresProfilBilgi &) -> QWidget * {
        // The loaded value passed in is not used; the content reads the controller's getters
        // instead, together with the form's texts.
        return bilgiIcerigi();
    }, {.retry = [c] { c->bilgiYenile(); }, .errorTitle = QStringLiteral("Kurum bilgileri yüklenemedi")});
    return kaydirilan(region, 1400, _genis, nullptr);
}

QWidget *KresProfilView::bilgiIcerigi()
{
    auto c = _c;
    // Rebuilds the content when the refresh counter, the width flag or a tracked profile value
    // changes. The fresh widget is put in place with r.set() at the end, or early when there is no
    // user.
    return new Reactive(nullptr, [this, c](Reactive &r) {
        (void)_bilgiTazele();
        const auto user = kullanici();
        const bool genis = _genis();
        auto *content = new QWidget;
        auto *col = new QVBoxLayout(content);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::md());
        // Without a user there is only this notice. The return matters: everything further down
        // reads user without testing it again, for instance for the phone, the e-mail and the
        // contact person.
        if (!user) {
            auto *card = new ProfilKarti(content);
            auto *h = new QHBoxLayout(card);
            h->setContentsMargins(AppGap::smLg(), AppGap::smLg(), AppGap::smLg(), AppGap::smLg());
            h->addWidget(new GlyphIcon(Lucide::user, 20, [](const AppThemeContext &t) { return t.colors().textSecondary; }, card));
            h->addWidget(metin(QStringLiteral("Kullanıcı bilgisi bulunamadı"), [](const AppThemeContext &t) {
                return t.text().bodyMedium;
            }, card), 1);
            col->addWidget(card);
            col->addStretch();
            r.set(content);
            return;
        }

        // The four figures, from their own load (an error with a retry when it failed).
        auto *sayilar = LoadRegion::of<KresIstatistikOzet>(content, c->istatistik, [genis](const KresIstatistikOzet &o) {
            auto *w = new QWidget;
            auto *grid = new QGridLayout(w);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setSpacing(AppGap::sm());
            const QList<std::tuple<char32_t, QString, qint64>> figurler{
                {Lucide::baby, QStringLiteral("Çocuk"), o.aktifCocukSayisi()},
                {Lucide::graduationCap, QStringLiteral("Öğretmen"), o.aktifOgretmenSayisi()},
                {Lucide::users, QStringLiteral("Veli"), o.aktifVeliSayisi()},
                {Lucide::school, QStringLiteral("Sınıf"), o.aktifSinifSayisi()},
            };
            // The index is turned into row and column by division and remainder. Figure 3 goes to
            // row 0, column 3 with four columns, and to row 1, column 1 with two.
            const int kolon = genis ? 4 : 2;
            for (int i = 0; i < figurler.size(); ++i) {
                const auto &[icon, etiket, sayi] = figurler.at(i);
                grid->addWidget(sayiKarti(icon, etiket, QString::number(sayi), w), i / kolon, i % kolon);
            }
            // Equal stretch gives the columns the same share of the width whatever the length of
            // their numbers.
            for (int i = 0; i < kolon; ++i)
                grid->setColumnStretch(i, 1);
            return w;
        }, {.retry = [c] { c->bilgiYenile(); }});
        auto *sayiKutusu = new QWidget(content);
        sayiKutusu->setObjectName(QStringLiteral("profilSayilari"));
        auto *sayiKolonu = new QVBoxLayout(sayiKutusu);
        sayiKolonu->setContentsMargins(0, 0, 0, 0);
        sayiKolonu->addWidget(sayilar);
        col->addWidget(sayiKutusu);

        // The institution card.
        auto *kurum = new ProfilKarti(content);
        kurum->setObjectName(QStringLiteral("kurumBilgileri"));
        auto *kv = new QVBoxLayout(kurum);
        kv->setContentsMargins(AppGap::smLg(), AppGap::md(), AppGap::smLg(), AppGap::md());
        kv->setSpacing(AppGap::sm());
        kv->addWidget(bolumBasligi(Lucide::building2, QStringLiteral("Kurum Bilgileri"), kurum));
        // Adds one labelled row to the institution card, or nothing when the value is empty. The
        // calls below can therefore pass whatever they have, and their order is the order on the
        // screen.
        const auto satir = [kurum, kv](char32_t icon, const QString &etiket, const QString &deger) {
            if (deger.isEmpty())
                return;
            auto *row = new QWidget(kurum);
            row->setObjectName(QStringLiteral("bilgiSatiri"));
            row->setAccessibleName(etiket);
            auto *h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(AppGap::sm());
            h->addWidget(new GlyphIcon(icon, 18, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, row),
                         0, Qt::AlignTop);
            auto *v = new QVBoxLayout;
            v->setSpacing(0);
            v->addWidget(metin(etiket, kucukEtiket, row));
            auto *value = metin(deger, [](const AppThemeContext &t) { return t.text().bodyMedium; }, row);
            value->setObjectName(QStringLiteral("bilgi:") + etiket);
            // A value without a newline may take 2 lines. A street line followed by a district
            // line holds one newline and may take 3.
            value->setWrap(true);
            // Each written line of an address, plus one wrap.
            value->setMaxLines(2 + int(deger.count(QLatin1Char('\n'))));
            v->addWidget(value);
            h->addLayout(v, 1);
            kv->addWidget(row);
        };
        // Phone and e-mail fall back to those of the signed-in user when the institution has none
        // of its own; if both are empty the row is left out.
        const QString telefon = !c->telefon().isEmpty() ? c->telefon() : user->phone().value_or(QString());
        const QString eposta = !c->email().isEmpty() ? c->email() : user->email();
        // Empty parts are dropped before joining, so no stray separator appears. District
        // "Kadıköy" and city "İstanbul" give "Kadıköy / İstanbul" on a line below the street
        // address; a city alone gives just "İstanbul". With nothing known the joined text is empty
        // and the row disappears.
        QStringList yer;
        if (!c->ilce().isEmpty())
            yer << c->ilce();
        if (!c->il().isEmpty())
            yer << c->il();
        QStringList adres;
        if (!c->adres().isEmpty())
            adres << c->adres();
        if (!yer.isEmpty())
            adres << yer.join(QStringLiteral(" / "));
        satir(Lucide::school, QStringLiteral("Kurum Adı"), c->ad());
        satir(Lucide::phone, QStringLiteral("Telefon"), telefon);
        satir(Lucide::mail, QStringLiteral("E-posta"), eposta);
        satir(Lucide::mapPin, QStringLiteral("Adres"), adres.join(QLatin1Char('\n')));
        satir(Lucide::calendar, QStringLiteral("Açılış Yılı"), c->acilisYili());
        // The unit is added only to a known capacity, as in "120 öğrenci". Added without the test,
        // it would make the value non-empty and show a row with no number in it.
        satir(Lucide::users, QStringLiteral("Kapasite"),
              c->kapasite().isEmpty() ? QString() : c->kapasite() + QStringLiteral(" öğrenci"));
        satir(Lucide::user, QStringLiteral("Yetkili"), user->fullName());
        if (!c->hakkinda().isEmpty()) {
            auto *line = new QWidget(kurum);
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: %1;").arg(AppThemeContext(this).colors().divider.name()));
            kv->addWidget(line);
            kv->addWidget(metin(QStringLiteral("Hakkında"), kucukEtiket, kurum));
            auto *about = metin(c->hakkinda(), [](const AppThemeContext &t) { return t.text().bodyMedium; }, kurum);
            about->setObjectName(QStringLiteral("bilgi:Hakkında"));
            about->setWrap(true);
            kv->addWidget(about);
        }

        // The slogan and the social networks follow the form's current texts.
        QWidget *slogan = nullptr;
        // The text is trimmed before the test, so a slogan of blanks makes no card. alan() is
        // dereferenced straight away, so the key must be one the controller knows.
        const QString sloganText = c->alan(QStringLiteral("slogan"))->text().trimmed();
        if (!sloganText.isEmpty()) {
            auto *card = new ProfilKarti(content);
            card->setObjectName(QStringLiteral("sloganKarti"));
            auto *sv = new QVBoxLayout(card);
            sv->setContentsMargins(AppGap::smLg(), AppGap::md(), AppGap::smLg(), AppGap::md());
            sv->addWidget(bolumBasligi(Lucide::sparkles, QStringLiteral("Slogan"), card));
            auto *s = new QLabel(QStringLiteral("\"") + sloganText + QStringLiteral("\""), card);
            // A QLabel guesses the format by default and would render a slogan that looks like
            // HTML as markup; plain text shows it exactly as typed.
            s->setTextFormat(Qt::PlainText);
            s->setObjectName(QStringLiteral("sloganMetni"));
            s->setWordWrap(true);
            QFont italic = ComponentPaint::font(AppThemeContext(this).text().bodyLarge);
            italic.setItalic(true);
            s->setFont(italic);
            sv->addWidget(s);
            slogan = card;
        }
        QWidget *sosyal = nullptr;
        // Key of the form field, shown name and colour; the order here is the order of the chips.
        // X has an invalid colour on purpose: the chip's style then takes the theme's primary text
        // colour.
        const QList<std::tuple<const char *, const char *, QColor>> aglar{
            {"instagram", "Instagram", ColorScales::rose().shade500}, {"facebook", "Facebook", ColorScales::brandBlue().shade500},
            {"twitter", "X", QColor()},                              {"youtube", "YouTube", ColorScales::red().shade600},
            {"linkedin", "LinkedIn", ColorScales::brandBlue().shade600},
        };
        QList<QPair<QString, QColor>> dolu;
        for (const auto &[key, ad, renk] : aglar) {
            // A network gets a chip when its field holds something other than white space. The
            // chip shows the network's name and not the account or address.
            if (!c->alan(QString::fromUtf8(key))->text().trimmed().isEmpty())
                dolu.append({QString::fromUtf8(ad), renk});
        }
        if (!dolu.isEmpty()) {
            auto *card = new ProfilKarti(content);
            card->setObjectName(QStringLiteral("sosyalKarti"));
            auto *sv = new QVBoxLayout(card);
            sv->setContentsMargins(AppGap::smLg(), AppGap::md(), AppGap::smLg(), AppGap::md());
            sv->addWidget(bolumBasligi(Lucide::star, QStringLiteral("Sosyal Medya"), card));
            auto *chips = new QGridLayout;
            chips->setSpacing(AppGap::xs());
            for (int i = 0; i < dolu.size(); ++i) {
                // Copied out of the list, because the style function is kept by the text widget
                // and outlives this loop.
                const QColor renk = dolu.at(i).second;
                auto *chip = metin(dolu.at(i).first, [renk](const AppThemeContext &t) {
                    return t.text().labelMedium.withColor(renk.isValid() ? renk : t.colors().textPrimary)
                        .withWeight(QFont::DemiBold);
                }, card);
                chip->setObjectName(QStringLiteral("sosyalAg"));
                // Three chips to a row: with all five filled in, the last has index 4 and lands in
                // row 1, column 1.
                chips->addWidget(chip, i / 3, i % 3);
            }
            sv->addLayout(chips);
            sosyal = card;
        }
        auto *cikis = new AppActionButton(QStringLiteral("Çıkış Yap"), AppActionButton::Variant::outlined, content);
        cikis->setGlyph(Lucide::logOut);
        cikis->setExpanding(true);
        cikis->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
        connect(cikis, &QAbstractButton::clicked, this, [this] { cikisSor(); });

        // The cards were made beforehand and are only placed here; a null slogan or sosyal means
        // there is nothing to show. A wide page puts the institution card on the left with two
        // thirds of the width and the rest in a column beside it, a narrow one stacks them in the
        // same order.
        if (genis) {
            auto *row = new QHBoxLayout;
            row->setSpacing(AppGap::md());
            // Aligned to the top, the card keeps its natural height instead of being stretched to
            // that of the right column.
            row->addWidget(kurum, 2, Qt::AlignTop);
            auto *sag = new QVBoxLayout;
            sag->setSpacing(AppGap::md());
            if (slogan) sag->addWidget(slogan);
            if (sosyal) sag->addWidget(sosyal);
            sag->addWidget(cikis);
            sag->addStretch();
            row->addLayout(sag, 1);
            col->addLayout(row);
        } else {
            col->addWidget(kurum);
            if (slogan) col->addWidget(slogan);
            if (sosyal) col->addWidget(sosyal);
            col->addWidget(cikis);
        }
        col->addStretch();
        r.set(content);
    });
}

QWidget *KresProfilView::buildDuzenle()
{
    auto c = _c;
    // The form is built once the profile has loaded. Its texts live in the controller's
    // TextEditingControllers and not in the widgets, which is how the information tab can read
    // them before anything is saved.
    auto *region = LoadRegion::of<KresProfilBilgi>(nullptr, c->profil, [c](const KresProfilBilgi &) -> QWidget * {
        auto *form = new QWidget;
        auto *col = new QVBoxLayout(form);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::md());
        const auto alan = [c](const AlanTanimi &d, QWidget *parent) -> QWidget * {
            TextEditingController *tc = c->alan(QString::fromUtf8(d.key));
            // The multi-line box returns here, so a field with several lines has no icon, keyboard
            // hint or validator.
            if (d.lines > 1)
                return new AppMultiLineField(tc, QString::fromUtf8(d.label), QString::fromUtf8(d.hint), d.lines, d.maxLength, parent);
            auto *f = new AppFormTextField(tc, QString::fromUtf8(d.label), QString::fromUtf8(d.hint), parent);
            // The field puts its leading widget flush with the box's edge: the icon brings its own room.
            auto *lead = new QWidget;
            auto *leadRow = new QHBoxLayout(lead);
            leadRow->setContentsMargins(AppGap::smMd(), 0, AppGap::xsSm(), 0);
            leadRow->addWidget(new GlyphIcon(d.icon, 18, [](const AppThemeContext &t) { return t.colors().textSecondary; }));
            f->setLeading(lead);
            f->lineEdit()->setInputMethodHints(d.keyboard);
            // Of all the fields only the founding year and the capacity are checked while editing.
            // The rule itself sits in the controller's alanHatasi(), which is asked with the
            // field's key and its current text.
            if (qstrcmp(d.key, "kurulus_yili") == 0 || qstrcmp(d.key, "ogrenci_kapasitesi") == 0) {
                const QString key = QString::fromUtf8(d.key);
                // The plain pointer stays valid as long as the form does, because the save
                // button's handler on the same form holds a shared one.
                KresDetayController *ctl = c.get();
                f->setValidator([ctl, key](const QString &text) { return ctl->alanHatasi(key, text); });
            }
            return f;
        };
        // Each section: its heading and rows of one field, or two side by side.
        const auto bolum = [&](char32_t icon, const char *baslik, const QList<QList<AlanTanimi>> &satirlar) {
            // The card is added to the form's column at the end, so sections appear in the order
            // of the calls. Each field of a row gets the same stretch: two fields share the width
            // in half, one takes it all.
            auto *card = new ProfilKarti(form);
            auto *v = new QVBoxLayout(card);
            v->setContentsMargins(AppGap::smLg(), AppGap::md(), AppGap::smLg(), AppGap::smLg());
            v->setSpacing(AppGap::smMd());
            v->addWidget(bolumBasligi(icon, QString::fromUtf8(baslik), card));
            for (const QList<AlanTanimi> &satir : satirlar) {
                auto *h = new QHBoxLayout;
                h->setSpacing(AppGap::sm());
                for (const AlanTanimi &d : satir)
                    h->addWidget(alan(d, card), 1);
                v->addLayout(h);
            }
            col->addWidget(card);
        };
        // This only suggests a digit keypad to on-screen keyboards; it does not stop other
        // characters from being typed or pasted.
        const auto numara = Qt::ImhDigitsOnly;
        // The braces nest as rows, then the fields of a row, then one field. The short
        // description, for example, is a row of its own with a box 3 lines high and a limit of 500
        // characters, while the long text has 6 lines and no limit.
        bolum(Lucide::megaphone, "Tanıtım Bilgileri",
              {{{"Slogan", "slogan", "Kreşinizin mottosu", Lucide::sparkles}},
               {{"Kısa Açıklama", "kisa_aciklama", "1-2 cümle tanıtım", Lucide::fileText, 3, 500}},
               {{"Detaylı Tanıtım", "tanitim_yazisi", "Detaylı tanıtım yazısı...", Lucide::fileText, 6}}});
        bolum(Lucide::info, "Genel Bilgiler",
              {{{"Kuruluş Yılı", "kurulus_yili", "2005", Lucide::calendar, 1, std::nullopt, numara},
                {"Eğitim Dili", "egitim_dili", "Türkçe", Lucide::bookOpen}},
               {{"Akreditasyon", "akreditasyon", "MEB onayı, ISO...", Lucide::shieldCheck, 2}}});
        bolum(Lucide::users, "Kapasite & Kadro",
              {{{"Çocuk Kapasitesi", "ogrenci_kapasitesi", "0", Lucide::baby, 1, std::nullopt, numara},
                {"Sınıf Sayısı", "sinif_sayisi", "0", Lucide::school, 1, std::nullopt, numara}},
               {{"Eğitim Kadrosu", "egitim_kadro_sayisi", "0", Lucide::graduationCap, 1, std::nullopt, numara},
                {"Toplam Mezun", "mezun_sayisi", "0", Lucide::star, 1, std::nullopt, numara}}});
        bolum(Lucide::phone, "Web & İletişim",
              {{{"Web Sitesi", "web_sitesi", "https://www.kresiniz.com", Lucide::search}},
               {{"WhatsApp", "whatsapp", "05xxxxxxxxx", Lucide::phone, 1, std::nullopt, Qt::ImhDialableCharactersOnly}}});
        bolum(Lucide::star, "Sosyal Medya",
              {{{"Instagram", "instagram", "@kresiniz", Lucide::star}},
               {{"Facebook", "facebook", "Facebook sayfa URL", Lucide::star}},
               {{"X (Twitter)", "twitter", "@kresiniz", Lucide::star}},
               {{"YouTube", "youtube", "YouTube kanal URL", Lucide::star}},
               {{"LinkedIn", "linkedin", "LinkedIn URL", Lucide::star}}});

        auto *kaydet = new AppActionButton(QStringLiteral("Bilgileri Kaydet"), AppActionButton::Variant::filled, form);
        kaydet->setObjectName(QStringLiteral("bilgileriKaydet"));
        kaydet->setGlyph(Lucide::check);
        kaydet->setExpanding(true);
        kaydet->setHeight(50);
        // The button is off while a save runs, so a second one cannot be started by pressing
        // again. The features tab watches the same kaydetme state, so a save from either tab locks
        // both buttons. The accessible name is set along with the label to keep the two equal.
        effect(kaydet, [kaydet, c] {
            const bool busy = c->kaydetme.busy();
            kaydet->setEnabled(!busy);
            kaydet->setLabel(busy ? QStringLiteral("Kaydediliyor...") : QStringLiteral("Bilgileri Kaydet"));
            kaydet->setAccessibleName(kaydet->label());
        });
        connect(kaydet, &QAbstractButton::clicked, form, [form, c] {
            // Shows the reason under a field the controller will refuse.
            AppFormTextField::validateAll(form);
            // The save is started whatever the validators found; accepting or refusing the values
            // is left to the controller.
            spawnDetached(c->detayBilgileriKaydet(), kLog);
        });
        col->addWidget(kaydet);
        col->addStretch();
        return form;
    },
    {.retry = [c] { spawnDetached(c->yukle(), kLog); }, .errorTitle = QStringLiteral("Kurum bilgileri yüklenemedi")});
    // The form is capped at 800 pixels, against 1400 for the information tab, to keep its input
    // boxes from growing too wide.
    return kaydirilan(region, 800, _genis, nullptr);
}

QWidget *KresProfilView::buildOzellikler()
{
    auto c = _c;
    auto *region = LoadRegion::of<KresProfilBilgi>(nullptr, c->profil, [c](const KresProfilBilgi &) -> QWidget * {
        auto *content = new QWidget;
        auto *col = new QVBoxLayout(content);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::md());

        // The summary is a Reactive of its own, so flipping a switch redraws the count and the bar
        // while the switches below stay in place and keep the keyboard focus.
        col->addWidget(new Reactive(content, [c](Reactive &r) {
            const QList<KresOzellikModel> list = c->ozellikler();
            const qsizetype aktif = std::count_if(list.begin(), list.end(), [](const auto &o) { return o.aktif(); });
            auto *card = new ProfilKarti;
            auto *h = new QHBoxLayout(card);
            h->setContentsMargins(AppGap::smLg(), AppGap::md(), AppGap::smLg(), AppGap::md());
            h->setSpacing(AppGap::smMd());
            auto *sayi = metin(QString::number(aktif), [](const AppThemeContext &t) {
                return t.text().titleLarge.withColor(t.colors().primary.shade600);
            }, card);
            sayi->setFixedWidth(44);
            sayi->setAlignment(Qt::AlignCenter);
            h->addWidget(sayi);
            auto *v = new QVBoxLayout;
            auto *ozet = metin(QString::number(aktif) + QStringLiteral(" / ") + QString::number(list.size())
                                   + QStringLiteral(" özellik aktif"),
                               [](const AppThemeContext &t) { return t.text().titleSmall; }, card);
            ozet->setObjectName(QStringLiteral("ozellikOzeti"));
            v->addWidget(ozet);
            // An empty list would divide zero by zero, so it is given a ratio of 0. Otherwise 9
            // active features out of 12 give 0.75.
            const double oran = list.isEmpty() ? 0.0 : double(aktif) / double(list.size());
            auto *bar = new OranCubugu(oran, card);
            v->addWidget(bar);
            h->addLayout(v, 1);
            r.set(card);
        }));

        // The categories are read when the tab's content is built, and that fixes which switches
        // exist and how they are grouped. Their on and off states are followed separately, by key.
        for (const auto &[kategori, ozellikler] : c->kategoriler()) {
            auto *card = new ProfilKarti(content);
            auto *v = new QVBoxLayout(card);
            v->setContentsMargins(AppGap::smLg(), AppGap::md(), AppGap::smLg(), AppGap::sm());
            v->setSpacing(AppGap::xxsXs());
            v->addWidget(metin(kategori, [](const AppThemeContext &t) { return t.text().titleSmall; }, card));
            for (const KresOzellikModel &o : ozellikler) {
                auto *row = new QHBoxLayout;
                row->addWidget(metin(o.label(), [](const AppThemeContext &t) { return t.text().bodyMedium; }, card), 1);
                auto *sw = new AppSwitch(o.label(), card);
                const QString key = o.key();
                // Looks the feature up by key on each run, since the model from the loop is only a
                // snapshot. A key that is no longer in the list leaves the switch as it was.
                // setChecked() does not emit clicked, so this update cannot call ozellikGuncelle()
                // again.
                effect(sw, [sw, c, key] {
                    for (const KresOzellikModel &x : c->ozellikler()) {
                        if (x.key() == key) {
                            sw->setChecked(x.aktif());
                            sw->update();
                            return;
                        }
                    }
                });
                // clicked carries the new state of the switch. It goes to the controller at once,
                // while the save for the whole list is started by the button at the bottom.
                QObject::connect(sw, &QAbstractButton::clicked, sw, [c, key](bool on) { c->ozellikGuncelle(key, on); });
                row->addWidget(sw);
                v->addLayout(row);
            }
            col->addWidget(card);
        }

        auto *kaydet = new AppActionButton(QStringLiteral("Özellikleri Kaydet"), AppActionButton::Variant::filled, content);
        kaydet->setObjectName(QStringLiteral("ozellikleriKaydet"));
        kaydet->setGlyph(Lucide::check);
        kaydet->setExpanding(true);
        kaydet->setHeight(50);
        // Reads the same kaydetme state as the edit form's button, so the two are disabled and
        // enabled together.
        effect(kaydet, [kaydet, c] {
            const bool busy = c->kaydetme.busy();
            kaydet->setEnabled(!busy);
            kaydet->setLabel(busy ? QStringLiteral("Kaydediliyor...") : QStringLiteral("Özellikleri Kaydet"));
            kaydet->setAccessibleName(kaydet->label());
        });
        QObject::connect(kaydet, &QAbstractButton::clicked, content,
                         [c] { spawnDetached(c->ozelliklerTopluKaydet(), kLog); });
        col->addWidget(kaydet);
        col->addStretch();
        return content;
    },
    {.retry = [c] { spawnDetached(c->yukle(), kLog); }, .errorTitle = QStringLiteral("Kurum bilgileri yüklenemedi")});
    return kaydirilan(region, 800, _genis, nullptr);
}

void KresProfilView::fotoSecenekleri()
{
    auto c = _c;
    // The lambdas take the controller and not the view, and the chosen source starts a detached
    // task with its own shared pointer. The upload can therefore go on after the dialog has been
    // closed.
    AdaptiveModal::open(this, QStringLiteral("Kreş Fotoğrafı"), [c](QWidget *modal) {
        const AppThemeContext t(modal);
        auto *body = new QWidget;
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(int(t.spacing().md));
        auto *note = new AppText(QStringLiteral("Fotoğraf sidebar ve profilde yuvarlak görünür"), [](const AppThemeContext &x) {
            return x.text().bodySmall.withColor(x.colors().textSecondary);
        }, body);
        note->setWrap(true);
        v->addWidget(note);
        v->addLayout(kresImageSourceButtons(body, [c](ImageSource kaynak) {
            spawnDetached(logoSecVeYukle(c, kaynak), kLog);
        }));
        return body;
    });
}

void KresProfilView::cikisSor()
{
    // The lambda captures nothing and takes the view as a parameter: parameters are copied into
    // the coroutine's frame, whereas captures would be gone with the temporary lambda at the first
    // wait. The QPointer turns null if the page is destroyed while the question is open.
    spawnDetached([](QPointer<QWidget> self) -> QCoro::Task<> {
        const bool cik = co_await showConfirmDialog(self, QStringLiteral("Çıkış Yap"),
                                                    QStringLiteral("Kreş hesabınızdan çıkış yapmak istediğinize emin misiniz?"),
                                                    QStringLiteral("Çıkış Yap"), true, QStringLiteral("İptal"));
        if (!cik) co_return;
        // The auth controller is looked up only after the user has agreed, and the shared pointer
        // held in the condition keeps it alive until logout() has finished. If none is registered,
        // nothing happens.
        if (auto a = Di::findShared<KresAuthController>()) co_await a->logout();
    }(this), kLog);
}
