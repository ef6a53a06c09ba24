/*
 * Lets a user compose a feed post: choose the target and the kind, write text, pick pictures or a
 * video, and share. The choices live in plain members of the view, so each setter redraws the
 * affected part itself, while the child list, the busy state and the upload progress live in the
 * controller and arrive through two effects. paylas() copies the choices into one request, awaits
 * the controller and turns its result into a toast, then closes the screen if the post was
 * created. Each coroutine that waits checks that the view still exists before touching it again.
 */
#include "app/modules/akis_olustur/akis_olustur_view.h"

#include "app/core/page/controller_scope.h"

#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/decorative_surfaces.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/akis_olustur/akis_olustur_controller.h"
#include "platform/pickers/file_picker.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/navigator.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kLog = QStringLiteral("AkisOlusturView");

QLabel *plain(const QString &text, QWidget *parent, double px = 13, int weight = 400)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(AppFonts::ui(px, weight));
    return l;
}

// Returns the nearest Navigator above the page, or null when the page is embedded without one;
// close() then only emits its signal.
Navigator *navigatorOf(QWidget *page)
{
    for (QWidget *w = page->parentWidget(); w; w = w->parentWidget()) {
        if (auto *nav = qobject_cast<Navigator *>(w))
            return nav;
    }
    return nullptr;
}

std::optional<int> intArgument(const QVariantMap &map, const QString &key)
{
    const QVariant v = map.value(key);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return int(d);
}

// A box in a fixed two-colour gradient with a white icon and label.
class GradientButton : public HoverButton {
public:
    GradientButton(const QString &label, char32_t glyph, QColor from, QColor to, int height, QWidget *parent)
        : HoverButton(parent), m_glyph(glyph), m_from(std::move(from)), m_to(std::move(to))
    {
        setText(label);
        setAccessibleName(label);
        setFixedHeight(height);
        setMinimumWidth(72);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // a white mark of its own shows on the gradient
        setCursor(Qt::PointingHandCursor);
    }
    void setColors(QColor from, QColor to)
    {
        m_from = std::move(from);
        m_to = std::move(to);
        update();
    }
    void setShadow(QColor c) { m_shadow = std::move(c); update(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // With a shadow the box ends 4 px above the bottom edge instead of 1, which leaves room
        // for the copy drawn 3 px lower. At height 60 the box covers 1 to 56 and the shadow 4 to
        // 59.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, m_shadow.isValid() ? -4 : -1);
        QPainterPath path;
        path.addRoundedRect(box, 14, 14);
        if (m_shadow.isValid() && isEnabled()) {
            QColor s = m_shadow;
            s.setAlphaF(0.30);
            QPainterPath sp;
            sp.addRoundedRect(box.translated(0, 3), 14, 14);
            p.fillPath(sp, s);
        }
        QLinearGradient g(box.topLeft(), box.bottomRight());
        QColor a = m_from, b = m_to;
        // The disabled look is made here: both colours drop to 55% opacity, and the shadow has
        // already been left out above.
        if (!isEnabled()) {
            a.setAlphaF(0.55);
            b.setAlphaF(0.55);
        }
        g.setColorAt(0, a);
        g.setColorAt(1, b);
        p.fillPath(path, g);
        if (hasFocus()) {
            p.setPen(QPen(Qt::white, 2, Qt::DotLine));
            p.drawRoundedRect(box.adjusted(3, 3, -3, -3), 11, 11);
        }
        p.setPen(Qt::white);
        const QFont f = AppFonts::ui(14, 800);
        const int tw = QFontMetrics(f).horizontalAdvance(text());
        // Icon and label are centred as one block. The icon takes 26 px, 22 for itself and 4 as a
        // gap. In a 200 px button with a 50 px label the block is 76 wide, so the icon starts at
        // 62 and the label at 88.
        const int total = (m_glyph ? 26 : 0) + tw;
        int x = (width() - total) / 2;
        if (m_glyph) {
            p.setFont(AppIcons::font(20));
            p.drawText(QRect(x, 0, 22, int(box.height())), Qt::AlignCenter, AppIcons::text(m_glyph));
            x += 26;
        }
        p.setFont(f);
        p.drawText(QRect(x, 0, tw + 2, int(box.height())), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    char32_t m_glyph;
    QColor m_from, m_to, m_shadow;
};

// One circular target choice: "Tüm sınıf" or a child.
class Kart : public HoverButton {
public:
    Kart(const QString &name, const QString &photo, const RoleColorScheme &scheme, QWidget *parent)
        : HoverButton(parent), m_scheme(scheme)
    {
        setText(name);
        setAccessibleName(name);
        setFixedSize(68, 78);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // Without an address m_photo stays null, and paintEvent() draws m_glyph in the circle
        // instead.
        if (!photo.isEmpty()) {
            m_photo = new NetworkImageView(this);
            m_photo->setGeometry(12, 4, 44, 44);
            m_photo->setCornerRadius(22);
            m_photo->setUrl(QUrl(photo));
            // The photo is a child widget lying over the button; without this it would take the
            // clicks meant for the card.
            m_photo->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    void setSelected(bool on)
    {
        m_selected = on;
        setAccessibleDescription(on ? QStringLiteral("seçili") : QString());
        update();
    }
    bool selected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The circle is 48 px wide and starts at (10, 2), while the photo is 44 px wide at (12,
        // 4). That leaves a 2 px ring around the photo, where the border and the selection colour
        // stay visible.
        const QRectF circle(10, 2, 48, 48);
        if (m_selected) {
            QLinearGradient g(circle.topLeft(), circle.bottomRight());
            // A scheme whose gradient has fewer than two colours falls back to its primary colour
            // for the missing ones.
            g.setColorAt(0, m_scheme.primaryGradient.value(0, m_scheme.primary));
            g.setColorAt(1, m_scheme.primaryGradient.value(1, m_scheme.primary));
            p.setBrush(g);
            p.setPen(QPen(m_scheme.primary, 2));
        } else {
            p.setBrush(t.colors().surface);
            p.setPen(QPen(t.colors().border, 1));
        }
        p.drawEllipse(circle);
        if (!m_photo) {
            p.setFont(AppIcons::font(22));
            p.setPen(m_selected ? QColor(Qt::white) : t.colors().textSecondary);
            p.drawText(circle, Qt::AlignCenter, AppIcons::text(m_glyph));
        }
        p.setFont(AppFonts::ui(11, 700));
        p.setPen(m_selected ? m_scheme.primary : t.colors().textSecondary);
        const QString name = QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, width());
        p.drawText(QRect(0, 54, width(), 20), Qt::AlignCenter, name);
    }

public:
    // Set from outside by rebuildTargets() for the whole-class card. Changing it doesn't request a
    // repaint, so it should be set before the card is first shown.
    char32_t m_glyph = Lucide::user;

private:
    RoleColorScheme m_scheme;
    NetworkImageView *m_photo = nullptr;
    bool m_selected = false;
};

QString tipEtiketi(AkisOlusturView::Tip t)
{
    switch (t) {
    case AkisOlusturView::Tip::metin: return QStringLiteral("Mesaj");
    case AkisOlusturView::Tip::resim: return QStringLiteral("Foto");
    case AkisOlusturView::Tip::video: return QStringLiteral("Video");
    case AkisOlusturView::Tip::duyuru: return QStringLiteral("Duyuru");
    }
    // Reached only for a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new kind isn't handled.
    return {};
}

char32_t tipGlyph(AkisOlusturView::Tip t)
{
    switch (t) {
    case AkisOlusturView::Tip::metin: return Lucide::messageSquare;
    case AkisOlusturView::Tip::resim: return Lucide::image;
    case AkisOlusturView::Tip::video: return Lucide::video;
    case AkisOlusturView::Tip::duyuru: return Lucide::megaphone;
    }
    return Lucide::image;
}

// The order here is the order of the buttons. The constructor fills m_tipButtons from this array,
// and redraw() compares button i with entry i, so the two must keep the same order and length.
constexpr std::array<AkisOlusturView::Tip, 4> kTipler = {AkisOlusturView::Tip::metin, AkisOlusturView::Tip::resim,
                                                         AkisOlusturView::Tip::video, AkisOlusturView::Tip::duyuru};

const ImagePickOptions kResim{.maxWidth = 1920, .quality = 88};

} // namespace

// The widgets come first, then the controller, then the effects. redraw() and rebuildTargets() use
// m_c as well as the widgets, so neither may be called before the controller has been made near
// the end.
AkisOlusturView::AkisOlusturView(RoleColorScheme scheme, std::optional<int> sinifId, std::optional<int> cocukId,
                                 QWidget *parent)
    : QWidget(parent), m_scheme(std::move(scheme)), m_sinifId(sinifId), m_cocuk(cocukId)
{
    setObjectName(QStringLiteral("akisOlustur"));
    setAccessibleName(QStringLiteral("Yeni Paylaşım"));   // what its scroll areas are named after
    setAutoFillBackground(true);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    QPointer<AkisOlusturView> self(this);
    // The app bar receives a function that builds the button under a parent of the bar's choosing.
    // That function and the click handler can't assume the view is still there, so both go through
    // the guarded pointer. redraw() in turn tests m_headerShare before using it.
    HeaderAction paylasAction([self](QWidget *parent) -> QWidget * {
        auto *b = new AppActionButton(QStringLiteral("Paylaş"), AppActionButton::Variant::text, parent);
        b->setAccessibleName(QStringLiteral("Paylaş"));
        b->setAccentFn([](const AppThemeContext &) { return QColor(Qt::white); });
        QObject::connect(b, &QAbstractButton::clicked, b, [self] {
            if (self)
                spawnDetached(self->paylas(), kLog);
        });
        if (self)
            self->m_headerShare = b;
        return b;
    });
    col->addWidget(new GradientAppBar(QStringLiteral("Yeni Paylaşım"), QStringLiteral("Velilerle anı paylaşın"), m_scheme,
                                      {paylasAction}, 56, this));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::lg());
    v->setSpacing(AppGap::smMd());

    // Target.
    auto *hedefKutu = new QFrame(content);
    auto *hv = new QVBoxLayout(hedefKutu);
    hv->setContentsMargins(0, 0, 0, 0);
    hv->setSpacing(AppGap::xxsXs());
    m_hedef = plain(QString(), hedefKutu, 13, 700);
    m_hedef->setWordWrap(true);
    m_hedef->setObjectName(QStringLiteral("hedef"));
    hv->addWidget(m_hedef);
    auto *targetScroll = new QScrollArea(hedefKutu);
    targetScroll->setFrameShape(QFrame::NoFrame);
    targetScroll->setWidgetResizable(true);
    targetScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    targetScroll->setFixedHeight(96);
    m_targetBox = new QWidget;
    m_targets = new QHBoxLayout(m_targetBox);
    m_targets->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
    m_targets->setSpacing(AppGap::xxsXs());
    targetScroll->setWidget(m_targetBox);
    hv->addWidget(targetScroll);
    v->addWidget(hedefKutu);

    // Kinds: one row, or two rows of two on a narrow window.
    auto *tipBox = new QWidget(content);
    m_tipGrid = new QGridLayout(tipBox);
    m_tipGrid->setContentsMargins(0, 0, 0, 0);
    m_tipGrid->setSpacing(AppGap::xs());
    for (Tip t : kTipler) {
        auto *b = new AppActionButton(tipEtiketi(t), AppActionButton::Variant::outlined, tipBox);
        b->setGlyph(tipGlyph(t), 16);
        b->setAccessibleName(tipEtiketi(t));
        connect(b, &QAbstractButton::clicked, this, [this, t] { setTip(t); });
        m_tipButtons << b;
    }
    // Puts the buttons into the grid for the first time; until now they were only collected in
    // m_tipButtons. Later calls come from resizeEvent().
    layoutTips();
    v->addWidget(tipBox);

    m_text = new QPlainTextEdit(content);
    m_text->setAccessibleName(QStringLiteral("Bugün ne paylaşmak istersiniz?"));
    m_text->setPlaceholderText(QStringLiteral("Bugün ne paylaşmak istersiniz?"));
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setTabChangesFocus(true);
    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 5 + 16);
    v->addWidget(m_text);

    m_mediaBox = new QWidget(content);
    m_mediaBox->setObjectName(QStringLiteral("medyaOnizleme"));
    m_mediaGrid = new QGridLayout(m_mediaBox);
    m_mediaGrid->setContentsMargins(0, 0, 0, 0);
    m_mediaGrid->setSpacing(AppGap::xxsXs());
    v->addWidget(m_mediaBox);

    auto *medya = new QHBoxLayout;
    medya->setSpacing(AppGap::xsSm());
    auto *kamera = new GradientButton(QStringLiteral("Kamera"), Lucide::camera, ColorScales::orange().shade500, ColorScales::orange().shade400, 60, content);
    auto *galeri = new GradientButton(QStringLiteral("Galeri"), Lucide::image, ColorScales::pink().shade500, ColorScales::pink().shade700, 60, content);
    auto *video = new GradientButton(QStringLiteral("Video"), Lucide::video, ColorScales::purple().shade500, ColorScales::purple().shade400, 60, content);
    // One of the kind buttons is already called "Video", so this one gets a different accessible
    // name to tell them apart.
    video->setAccessibleName(QStringLiteral("Video seç"));
    connect(kamera, &QAbstractButton::clicked, this, [this] { spawnDetached(this->kamera(), kLog); });
    connect(galeri, &QAbstractButton::clicked, this, [this] { spawnDetached(this->galeri(), kLog); });
    connect(video, &QAbstractButton::clicked, this, [this] { spawnDetached(videoSec(), kLog); });
    medya->addWidget(kamera);
    medya->addWidget(galeri);
    medya->addWidget(video);
    v->addLayout(medya);

    auto *share = new GradientButton(QStringLiteral("Paylaş"), Lucide::share2, m_scheme.primaryGradient.value(0, m_scheme.primary),
                                     m_scheme.primaryGradient.value(1, m_scheme.primary), 60, content);
    share->setShadow(m_scheme.primary);
    share->setObjectName(QStringLiteral("paylasButonu"));
    share->setAccessibleName(QStringLiteral("Paylaş"));
    connect(share, &QAbstractButton::clicked, this, [this] { spawnDetached(paylas(), kLog); });
    // redraw() casts m_share back to GradientButton without a check, so nothing of another class
    // may be stored here.
    m_share = share;
    v->addWidget(share);
    v->addStretch();
    // Ownership of content passes to the scroll area. Its layout is already installed at this
    // point, as setWidget() requires.
    scroll->setWidget(content);
    col->addWidget(scroll, 1);

    // The screen's reads and its share live in its controller, registered while the screen
    // lives (it is built for its class by more than one shell); the screen follows it.
    m_c = ControllerScope::make<AkisOlusturController>(this, m_sinifId);
    PageRefresh::katil(this, m_c);
    // The phase and the value version are read only to subscribe. rebuildTargets() looks at the
    // phase through peekPhase(), which doesn't do that.
    effect(this, [this] {
        m_c->cocuklar.phase();
        m_c->cocuklar.valueVersion();
        rebuildTargets();
    });
    // Follows the busy state and the progress, so the caption and the enabled state of the share
    // button change while files go up.
    effect(this, [this] {
        m_c->paylasim.busy();
        m_c->ilerleme();
        redraw();
    });
}

// Closing the controller doesn't cut off a running share: paylas() there keeps its own reference
// until it ends. Its progress callback checks isClosed() and stops writing.
AkisOlusturView::~AkisOlusturView()
{
    m_c->close();
}

bool AkisOlusturView::isSending() const { return m_c->paylasim.peekBusy(); }
double AkisOlusturView::progress() const { return m_c->ilerleme.peek(); }

// Returns a reference, so the case without a value needs an object that outlives the call; the
// static empty list is that object.
const QList<AkisOlusturView::Cocuk> &AkisOlusturView::cocuklar() const
{
    static const QList<Cocuk> bos;
    return m_c->cocuklar.hasValue() ? m_c->cocuklar.value() : bos;
}

bool AkisOlusturView::cocuklarYukleniyor() const { return m_c->cocuklar.peekPhase() == LoadPhase::loading; }

// Arguments that aren't a map count as an empty one, which gives the ogretmen colours, no class
// and no child. The view is returned without a parent, so the caller has to take ownership.
AkisOlusturView *AkisOlusturView::fromArguments(const QVariant &arguments)
{
    const QVariantMap map = arguments.typeId() == QMetaType::QVariantMap ? arguments.toMap() : QVariantMap();
    const bool kres = map.value(QStringLiteral("role")).toString() == QLatin1String("kres");
    return new AkisOlusturView(kres ? RoleColorScheme::kres() : RoleColorScheme::ogretmen(),
                               intArgument(map, QStringLiteral("sinif_id")), intArgument(map, QStringLiteral("cocuk_id")));
}

// A picture or video kind is only sent as such when there is a file to match. Tip::resim without
// pictures becomes "metin", and so does Tip::video without a video. Tip::duyuru is sent as it is,
// with or without files.
QString AkisOlusturView::wireTip(Tip tip, bool hasImages, bool hasVideo)
{
    switch (tip) {
    case Tip::metin: return QStringLiteral("metin");
    case Tip::resim: return hasImages ? QStringLiteral("resim") : QStringLiteral("metin");
    case Tip::video: return hasVideo ? QStringLiteral("video") : QStringLiteral("metin");
    case Tip::duyuru: return QStringLiteral("duyuru");
    }
    return QStringLiteral("metin");
}

QString AkisOlusturView::absoluteUrl(const QString &value)
{
    return AkisOlusturController::absoluteUrl(value);
}

// Empties the row and builds it again from m_cocuk and the load state. This can run from the click
// of one of the cards being removed, by way of setCocuk(), so the old widgets go through
// deleteLater(); deleting them at once would destroy the sender inside its own signal.
void AkisOlusturView::rebuildTargets()
{
    while (QLayoutItem *item = m_targets->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_hedef->setText(m_cocuk ? QStringLiteral("Hedef — Tek çocuk · sadece o çocuğun ailesi görür")
                             : QStringLiteral("Hedef — Tüm sınıf · velilerin hepsi görür"));
    const LoadPhase faz = m_c->cocuklar.peekPhase();
    // The spinner stands in only when there is nothing to show yet. During a later reload the
    // children already read stay in place and can still be chosen.
    if (faz == LoadPhase::loading && !m_c->cocuklar.hasValue()) {
        m_targets->addWidget(new ProgressSpinner(20, 2.5, m_targetBox));
        m_targets->addStretch();
        return;
    }
    auto *tum = new Kart(QStringLiteral("Tüm sınıf"), QString(), m_scheme, m_targetBox);
    tum->m_glyph = Lucide::usersRound;
    tum->setSelected(!m_cocuk);
    connect(tum, &QAbstractButton::clicked, this, [this] { setCocuk(std::nullopt); });
    m_targets->addWidget(tum);
    if (faz == LoadPhase::error) {
        // The children could not be read: the class stays addressable, and the list can be asked
        // for again; "no children" is never claimed.
        auto *tekrar = new AppActionButton(QStringLiteral("Çocuklar yüklenemedi — Tekrar dene"), AppActionButton::Variant::text, m_targetBox);
        tekrar->setAccessibleName(QStringLiteral("Tekrar dene"));
        tekrar->setAccessibleDescription(m_c->cocuklar.error());
        std::weak_ptr<AkisOlusturController> weak = m_c;
        connect(tekrar, &QAbstractButton::clicked, this, [weak] {
            if (auto c = weak.lock()) c->retry();
        });
        m_targets->addWidget(tekrar);
    }
    for (const Cocuk &c : cocuklar()) {
        auto *k = new Kart(c.ad, c.fotoUrl, m_scheme, m_targetBox);
        // An empty m_cocuk equals no id, so when the whole class is the target no child's card is
        // marked.
        k->setSelected(m_cocuk == c.id);
        // The id is copied because c refers into the controller's list, which a reload can replace
        // before the click arrives.
        const int id = c.id;
        connect(k, &QAbstractButton::clicked, this, [this, id] { setCocuk(id); });
        m_targets->addWidget(k);
    }
    m_targets->addStretch();
}

// Below 440 px the kinds stand two to a row, otherwise four. At width 400 the third button goes to
// row 1, column 0; at 440 it is in row 0, column 2. A width of 0 counts as wide.
void AkisOlusturView::layoutTips()
{
    const int perRow = width() > 0 && width() < 440 ? 2 : 4;
    // Resizing calls this again and again, so the grid is touched only when the number per row
    // changes.
    if (perRow == m_tipsPerRow)
        return;
    m_tipsPerRow = perRow;
    // removeWidget() takes a button out of the grid without deleting it, so the same buttons can
    // be added again at their new cells.
    for (AppActionButton *b : m_tipButtons)
        m_tipGrid->removeWidget(b);
    for (int i = 0; i < m_tipButtons.size(); ++i)
        m_tipGrid->addWidget(m_tipButtons[i], i / perRow, i % perRow);
}

void AkisOlusturView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutTips();
}

// m_cocuk is a plain member that no effect follows, so the cards and the heading have to be
// rebuilt by hand.
void AkisOlusturView::setCocuk(std::optional<int> id)
{
    m_cocuk = id;
    rebuildTargets();
}

// Changes only the kind. Pictures or a video already picked stay, and wireTip() settles at sharing
// time whether the kind fits them.
void AkisOlusturView::setTip(Tip tip)
{
    m_tip = tip;
    redraw();
}

// The picker suspends this coroutine, and the screen may be gone when it returns, hence the
// guarded pointer. Cancelling leaves all as it was. New pictures are added to the earlier ones and
// push out a video, just as videoSec() clears the pictures, so the two are not held together.
QCoro::Task<> AkisOlusturView::galeri()
{
    QPointer<AkisOlusturView> self(this);
    const QStringList picked = co_await ImagePicker::instance().pickImages(kResim);
    if (!self || picked.isEmpty())
        co_return;
    m_video.reset();
    m_images.append(picked);
    m_tip = Tip::resim;
    rebuildMedia();
    redraw();
}

// Each shot adds one picture to those already there, under the same rules as galeri().
QCoro::Task<> AkisOlusturView::kamera()
{
    QPointer<AkisOlusturView> self(this);
    const std::optional<QString> picked = co_await ImagePicker::instance().pickImage(ImageSource::Camera, kResim);
    if (!self || !picked)
        co_return;
    m_video.reset();
    m_images.append(*picked);
    m_tip = Tip::resim;
    rebuildMedia();
    redraw();
}

// Replaces rather than adds: a second video takes the place of the first, and the pictures are
// dropped. The extensions narrow what the dialog offers.
QCoro::Task<> AkisOlusturView::videoSec()
{
    QPointer<AkisOlusturView> self(this);
    QList<FileFilter> filters{{QStringLiteral("Videolar"), {QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                                                            QStringLiteral("webm"), QStringLiteral("mkv"), QStringLiteral("avi")}}};
    const std::optional<QString> picked = co_await FilePicker::instance().pickFile(QStringLiteral("Video seç"), filters);
    if (!self || !picked)
        co_return;
    m_images.clear();
    m_video = *picked;
    m_tip = Tip::video;
    rebuildMedia();
    redraw();
}

// With a video picked the index is ignored, since there is only that one item. For pictures an
// index outside the list removes nothing. The kind isn't changed, so taking away the last picture
// leaves "Foto" selected, and wireTip() then sends "metin".
void AkisOlusturView::medyaKaldir(int index)
{
    if (m_video)
        m_video.reset();
    else if (index >= 0 && index < m_images.size())
        m_images.removeAt(index);
    rebuildMedia();
    redraw();
}

// Builds the whole preview again after each change, because each remove button carries the index
// of its picture. When the first of three goes, the old index 2 has to become 1. The call can come
// from a button inside the grid, so the old cells are deleted later and not at once.
void AkisOlusturView::rebuildMedia()
{
    while (QLayoutItem *item = m_mediaGrid->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    const AppThemeContext t(this);
    const auto kaldir = [this](QWidget *cell, int index) {
        auto *x = new AppIconButton(Lucide::x, QStringLiteral("Kaldır"), 14, 24, cell);
        x->setCornerRadius(12);
        x->setColorFn([](const AppThemeContext &, bool) { return QColor(Qt::white); });
        x->setHoverFillFn([](const AppThemeContext &t, bool) { return withAlpha8(t.colors().shadow, 140); });
        x->setAutoFillBackground(false);
        // Places the 24 px button 4 px from the right edge, so the cell must have its size before
        // this runs: a 104 px cell gives x = 76.
        x->move(cell->width() - 28, 4);
        connect(x, &QAbstractButton::clicked, this, [this, index] { medyaKaldir(index); });
        return x;
    };
    if (m_video) {
        auto *panel = new QFrame(m_mediaBox);
        panel->setObjectName(QStringLiteral("videoOnizleme"));
        panel->setFixedHeight(200);
        panel->setStyleSheet(QStringLiteral("QFrame#videoOnizleme{background:#1F2937; border-radius:12px;}"));
        auto *l = new QVBoxLayout(panel);
        l->addWidget(new GlyphIcon(Lucide::video, 56, [](const AppThemeContext &) { return QColor(Qt::white); }, panel), 0,
                     Qt::AlignCenter);
        auto *name = plain(QFileInfo(*m_video).fileName(), panel, 12, 600);
        name->setStyleSheet(QStringLiteral("color:white;"));
        l->addWidget(name, 0, Qt::AlignHCenter);
        m_mediaGrid->addWidget(panel, 0, 0, 1, 3);
        panel->resize(600, 200);
        auto *x = kaldir(panel, 0);
        // Moves the button to the left corner. The layout sets the panel's final width later, so a
        // position counted from the right edge would not hold.
        x->move(8, 8);
        m_mediaBox->setVisible(true);
        return;
    }
    const int cell = 104;
    for (int i = 0; i < m_images.size(); ++i) {
        auto *box = new QLabel(m_mediaBox);
        box->setFixedSize(cell, cell);
        box->setAlignment(Qt::AlignCenter);
        box->setObjectName(QStringLiteral("resimOnizleme"));
        const QImage img(m_images[i]);
        // The picture is scaled until it covers the square and then cut from the top left. One of
        // 400 by 200 becomes 208 by 104, and its left 104 columns are shown. A file that can't be
        // read gets a grey box with an icon but stays in m_images.
        if (!img.isNull()) {
            box->setPixmap(QPixmap::fromImage(img.scaled(cell, cell, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                                                  .copy(0, 0, cell, cell)));
        } else {
            box->setStyleSheet(QStringLiteral("background:#E5E7EB; border-radius:8px;"));
            box->setFont(AppIcons::font(28));
            box->setText(AppIcons::text(Lucide::image));
        }
        kaldir(box, i);
        // Three to a row: picture 4 goes to row 1, column 1.
        m_mediaGrid->addWidget(box, i / 3, i % 3, Qt::AlignLeft);
    }
    m_mediaBox->setVisible(!m_images.isEmpty());
}

// Brings the kind buttons, the share button and the header action in line with the members and the
// sending state. It doesn't rebuild the previews, so code that changes the media has to call
// rebuildMedia() first.
void AkisOlusturView::redraw()
{
    for (int i = 0; i < m_tipButtons.size(); ++i) {
        AppActionButton *b = m_tipButtons[i];
        const bool on = kTipler[std::size_t(i)] == m_tip;
        b->setAccessibleDescription(on ? QStringLiteral("seçili") : QString());
        const QColor primary = m_scheme.primary;
        // The colour is worked out by the button from the theme it is given, so the selection and
        // the primary colour are captured by value.
        b->setAccentFn([on, primary](const AppThemeContext &t) { return on ? primary : t.colors().textSecondary; });
        b->setProperty("secili", on);
    }
    // This only hides the box; showing it is left to rebuildMedia().
    if (m_images.isEmpty() && !m_video)
        m_mediaBox->setVisible(false);
    const bool sending = isSending();
    auto *share = static_cast<GradientButton *>(m_share);
    share->setEnabled(!sending);
    share->setText(shareCaption());
    if (m_headerShare)
        m_headerShare->setVisible(!sending);
}

// Shows a percentage only strictly between 0 and 1: 0.42 gives "%42". The controller sets the
// progress to 0 before the post is created and before each file, so the general wording appears at
// those moments, and again at exactly 1.
QString AkisOlusturView::shareCaption() const
{
    if (!isSending())
        return QStringLiteral("Paylaş");
    const double oran = progress();
    if (oran > 0 && oran < 1)
        return QStringLiteral("%") + QString::number(qRound(oran * 100));
    return QStringLiteral("Paylaşılıyor…");
}

QCoro::Task<> AkisOlusturView::paylas()
{
    QPointer<AkisOlusturView> self(this);
    // A local share in the controller keeps it valid across the wait, even if the view and its m_c
    // are destroyed meanwhile.
    auto c = m_c;
    if (c->paylasim.peekBusy())
        co_return;
    // Text made up only of spaces or line breaks counts as empty. It doesn't allow a post on its
    // own, and next to media it is sent as no text at all.
    const QString metin = m_text->toPlainText().trimmed();
    if (metin.isEmpty() && m_images.isEmpty() && !m_video) {
        AppToast::warning(QStringLiteral("Yazı, görsel veya video ekleyin"), {.title = QStringLiteral("Eksik")});
        co_return;
    }
    // What is sent is fixed now: picking or removing media meanwhile leaves this share alone.
    // Every picked file goes with the post, whatever its kind: a post of the kind "Mesaj" (or a
    // picture under "Video") still carries the pictures and the video the user picked.
    AkisOlusturController::Paylasim p{
        .tip = wireTip(m_tip, !m_images.isEmpty(), m_video.has_value()),
        .metin = metin.isEmpty() ? std::nullopt : std::optional<QString>(metin),
        .sinifId = m_sinifId,
        .cocukId = m_cocuk,
        .resimler = m_images,
        .video = m_video,
    };
    const AkisOlusturController::Cevap cevap = co_await c->paylas(std::move(p));
    // The screen was closed meanwhile: nothing more to say.
    if (!self)
        co_return;
    using S = AkisOlusturController::Sonuc;
    // Two results return early and leave the screen open with the user's text and files: a share
    // already running, and a post that was not created. In the other three the post exists, so
    // they break out to close(true); staying open would invite a second copy of the same post.
    switch (cevap.sonuc) {
    case S::mesgul:
        co_return;
    case S::olusturulamadi:
        AppToast::error(cevap.mesaj.isEmpty() ? QStringLiteral("Paylaşım oluşturulamadı") : cevap.mesaj, {.title = QStringLiteral("Hata")});
        co_return;
    case S::medyaEklenemedi:
        AppToast::error(QStringLiteral("Paylaşım oluşturuldu ancak medya eklenemedi"), {.title = QStringLiteral("Hata")});
        break;
    case S::paylasildi:
        AppToast::success(QStringLiteral("Velilere bildirildi"), {.title = QStringLiteral("Paylaşıldı")});
        break;
    case S::kismen:
        // Total first, then failures: one of four files lost reads "4 medyadan 1 tanesi
        // yüklenemedi".
        AppToast::warning(QString::number(cevap.toplam) + QStringLiteral(" medyadan ") + QString::number(cevap.hatali)
                              + QStringLiteral(" tanesi yüklenemedi"),
                          {.title = QStringLiteral("Kısmi paylaşıldı")});
        break;
    }
    close(true);
}

// Reports the result in two ways: the signal for whoever embeds the screen, and the Navigator's
// return value when the screen was opened as a route. Both carry the same flag.
void AkisOlusturView::close(bool created)
{
    Q_EMIT closed(created);
    if (Navigator *nav = navigatorOf(this))
        nav->back(created);
}
