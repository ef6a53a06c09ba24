#include "app/modules/ortak/widgets/akis_feed.h"

#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/hover_button.h"
#include "app/services/api_services/api_base.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QWheelEvent>

namespace {

// A text style of the base theme's family at a size, weight and colour.
TextStyle feedStyle(const AppThemeContext &t, double size, int weight, const QColor &color, double height = 1.3)
{
    TextStyle s;
    s.family = t.theme().fontFamily.isEmpty() ? QStringLiteral("Quicksand") : t.theme().fontFamily;
    s.size = size;
    s.weight = weight;
    s.height = height;
    s.color = color;
    return s;
}

AppText *text(const QString &s, std::function<TextStyle(const AppThemeContext &)> fn, QWidget *parent = nullptr)
{
    return new AppText(s, std::move(fn), parent);
}

// A widget that calls back when clicked, with the pointer cursor.
class Tappable : public QWidget {
public:
    explicit Tappable(std::function<void()> onTap, QWidget *parent = nullptr) : QWidget(parent), m_onTap(std::move(onTap))
    {
        if (m_onTap) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::TabFocus);
        }
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        m_pressed = m_onTap && e->button() == Qt::LeftButton;
        if (m_pressed) update();
        e->setAccepted(m_onTap != nullptr);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        const bool was = m_pressed;
        m_pressed = false;
        update();
        if (was && rect().contains(e->position().toPoint()) && m_onTap) m_onTap();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (m_onTap && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
            m_onTap();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    bool pressed() const { return m_pressed; }

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

// ---- day divider -----------------------------------------------------------------------------

class DayDivider : public QWidget {
public:
    explicit DayDivider(const QDate &day, QWidget *parent = nullptr) : QWidget(parent), m_day(day)
    {
        setObjectName(QStringLiteral("akisDayDivider"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(44);
        setAccessibleName(label());
    }
    QString label() const { return AkisFeed::dayLabel(m_day, QDateTime::currentDateTime()); }
    QDate day() const { return m_day; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const TextStyle st = feedStyle(t, 12, 800, Qt::white);
        const QString s = label();
        const QFontMetricsF fm(st.font());
        const double pw = fm.horizontalAdvance(s) + 24, ph = fm.height() + 10;
        const QRectF pill((width() - pw) / 2, (height() - ph) / 2, pw, ph);
        const double cy = height() / 2.0;
        p.fillRect(QRectF(0, cy - 0.5, pill.left() - 12, 1), AppTheme::AppColors::of(t).divider);
        p.fillRect(QRectF(pill.right() + 12, cy - 0.5, width() - pill.right() - 12, 1), AppTheme::AppColors::of(t).divider);
        ComponentPaint::boxShadow(p, pill, 99, BoxShadow{withAlpha(AkisFeed::accent(), 0.32), QPointF(0, 2), 6, 0});
        QLinearGradient g(pill.topLeft(), pill.bottomRight());
        g.setColorAt(0, QColor(0xFFD166));
        g.setColorAt(1, AkisFeed::accent());
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(pill, ph / 2, ph / 2);
        p.setFont(st.font());
        p.setPen(Qt::white);
        p.drawText(pill, Qt::AlignCenter, s);
    }

private:
    QDate m_day;
};

// ---- small parts of a card -------------------------------------------------------------------

class KindBadge : public QWidget {
public:
    explicit KindBadge(AkisTip tip, QWidget *parent = nullptr) : QWidget(parent), m_look(AkisTipGorunum::of(tip))
    {
        setObjectName(QStringLiteral("akisKindBadge"));
        setAccessibleName(m_look.etiket);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    QString label() const { return m_look.etiket; }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(feedStyle(AppThemeContext(this), 11, 800, Qt::white).font());
        return QSize(int(std::ceil(10 + 14 + 6 + fm.horizontalAdvance(m_look.etiket) + 12)) + 8, 24 + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF pill = QRectF(rect()).adjusted(4, 2, -4, -6);
        ComponentPaint::boxShadow(p, pill, 99, BoxShadow{withAlpha(m_look.renk, 0.32), QPointF(0, 2), 6, 0});
        QLinearGradient g(pill.topLeft(), pill.bottomRight());
        g.setColorAt(0, m_look.gradyanBas);
        g.setColorAt(1, m_look.gradyanSon);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        AppIcons::paint(p, QRectF(pill.left() + 10, pill.top(), 14, pill.height()), m_look.glyph, Qt::white, 14);
        const TextStyle st = feedStyle(t, 11, 800, Qt::white);
        p.setFont(st.font());
        p.setPen(Qt::white);
        p.drawText(QRectF(pill.left() + 30, pill.top(), pill.width() - 30, pill.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   m_look.etiket);
    }

private:
    AkisTipGorunum m_look;
};

class Avatar : public QWidget {
public:
    explicit Avatar(const std::optional<QString> &photo, QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedSize(36, 36);
        setObjectName(QStringLiteral("akisAvatar"));
        if (photo && !photo->isEmpty()) {
            m_image = new NetworkImageView(this);
            m_image->setGeometry(rect());
            m_image->setCornerRadius(18);
            m_image->setPlaceholderColor([](const AppThemeContext &t) { return AppTheme::AppColors::of(t).surfaceVariant; });
            m_image->setUrl(QUrl(AkisCard::resolveUrl(*photo)));
        }
    }
    NetworkImageView *image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_image && m_image->state() == NetworkImageView::State::loaded) return;
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::AppColors::of(t).surfaceVariant);
        p.drawEllipse(QRectF(rect()));
        if (!m_image) AppIcons::paint(p, QRectF(rect()), Lucide::user, AppTheme::AppColors::of(t).textTertiary, 18);
    }

private:
    NetworkImageView *m_image = nullptr;
};

class GunSonuLink : public Tappable {
public:
    explicit GunSonuLink(std::function<void()> onTap, QWidget *parent = nullptr) : Tappable(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("akisGunSonuLink"));
        setAccessibleName(QStringLiteral("Detaylar için tıklayın"));
        setFixedHeight(48);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const QColor purple(0x9B7EDE);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(purple, pressed() ? 0.14 : 0.08));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        AppIcons::paint(p, QRectF(12, 0, 20, height()), Lucide::moon, purple, 20);
        const TextStyle st = feedStyle(t, 13, 700, AppTheme::AppColors::of(t).textPrimary);
        p.setFont(st.font());
        p.setPen(st.color);
        p.drawText(QRectF(42, 0, width() - 80, height()), Qt::AlignVCenter | Qt::AlignLeft, accessibleName());
        AppIcons::paint(p, QRectF(width() - 34, 0, 20, height()), Lucide::chevronRight, purple, 18);
    }
};

// The black "Video" badge and download mark over a video tile.
void paintVideoMarks(QPainter &p, const QRectF &r, const AppThemeContext &t)
{
    const TextStyle st = feedStyle(t, 11, 700, Qt::white);
    const QFontMetricsF fm(st.font());
    const double bw = 8 + 14 + 4 + fm.horizontalAdvance(QStringLiteral("Video")) + 8, bh = 24;
    const QRectF badge(r.right() - 10 - bw, r.top() + 10, bw, bh);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 115));
    p.drawRoundedRect(badge, 8, 8);
    AppIcons::paint(p, QRectF(badge.left() + 8, badge.top(), 14, bh), Lucide::video, Qt::white, 14);
    p.setFont(st.font());
    p.setPen(Qt::white);
    p.drawText(QRectF(badge.left() + 26, badge.top(), bw - 26, bh), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Video"));
    const QRectF dl(r.left() + 10, r.top() + 10, 32, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 115));
    p.drawEllipse(dl);
    AppIcons::paint(p, dl, Lucide::download, Qt::white, 18);
}

// One tile of media: a picture with cover fit, or its placeholder.
class MediaTile : public Tappable {
public:
    enum class Kind { single, videoSingle, row };
    MediaTile(Kind kind, const std::optional<QString> &url, bool video, int hidden, std::function<void()> onTap,
              QWidget *parent = nullptr)
        : Tappable(std::move(onTap), parent), m_kind(kind), m_video(video), m_hidden(hidden)
    {
        setObjectName(kind == Kind::videoSingle ? QStringLiteral("akisVideoTile")
                      : kind == Kind::single    ? QStringLiteral("akisPicture")
                                                : QStringLiteral("akisMediaTile"));
        setAccessibleName(video ? QStringLiteral("Video") : QStringLiteral("Resim"));
        if (hidden > 0) setAccessibleDescription(overlayText());
        if (url && !url->isEmpty()) {
            m_url = QUrl(AkisCard::resolveUrl(*url));
            auto &cache = NetworkImageCache::instance();
            connect(&cache, &NetworkImageCache::imageReady, this, [this](const QUrl &u) {
                if (u == m_url) update();
            });
            connect(&cache, &NetworkImageCache::imageFailed, this, [this](const QUrl &u) {
                if (u == m_url) update();
            });
            if (cache.cached(m_url).isNull() && !cache.hasFailed(m_url)) cache.request(m_url);
        }
        if (kind == Kind::row) {
            setFixedHeight(110);
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        } else {
            QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
            sp.setHeightForWidth(true);
            setSizePolicy(sp);
        }
    }
    QUrl url() const { return m_url; }
    int hidden() const { return m_hidden; }
    QString overlayText() const
    {
        return m_hidden > 0 ? QStringLiteral("+%1 Daha\nfazla").arg(m_hidden) : QString();
    }
    bool hasHeightForWidth() const override { return m_kind != Kind::row; }
    int heightForWidth(int w) const override { return int(std::lround(w * 11.0 / 16.0)); }
    QSize sizeHint() const override { return m_kind == Kind::row ? QSize(100, 110) : QSize(320, 220); }
    bool failed() const { return !m_url.isEmpty() && NetworkImageCache::instance().hasFailed(m_url); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        const double radius = m_kind == Kind::row ? 12 : 14;
        QPainterPath shape;
        shape.addRoundedRect(r, radius, radius);
        p.setClipPath(shape);
        const QImage img = m_url.isEmpty() ? QImage() : NetworkImageCache::instance().cached(m_url);
        if (!img.isNull()) {
            paintImageFit(p, img, r, NetworkImageView::Fit::cover);
        } else if (m_kind == Kind::videoSingle) {
            p.fillRect(r, QColor(0, 0, 0, 222));   // a video without its cover: near black
        } else {
            p.fillRect(r, QColor(0, 0, 0, 31));
            if (m_kind == Kind::single && failed())
                AppIcons::paint(p, r, Lucide::imageOff, QColor(0, 0, 0, 110), 36);
        }
        if (pressed()) p.fillRect(r, QColor(0, 0, 0, 30));
        if (m_kind == Kind::videoSingle) {
            AppIcons::paint(p, r, Lucide::circlePlay, Qt::white, 64);
            paintVideoMarks(p, r, t);
        } else if (m_video) {
            AppIcons::paint(p, r, Lucide::circlePlay, Qt::white, 36);
        }
        if (m_hidden > 0) {
            p.fillRect(r, QColor(0, 0, 0, 128));
            const TextStyle st = feedStyle(t, 13, 800, Qt::white);
            p.setFont(st.font());
            p.setPen(Qt::white);
            p.drawText(r, Qt::AlignCenter, overlayText());
        }
    }

private:
    Kind m_kind;
    bool m_video;
    int m_hidden;
    QUrl m_url;
};

QWidget *mediaPreview(const QList<AkisMedyaModel> &medya, const std::function<void()> &onTap, QWidget *parent)
{
    if (medya.size() == 1 && medya[0].tip() == QLatin1String("video"))
        return new MediaTile(MediaTile::Kind::videoSingle, medya[0].kapakUrl(), true, 0, onTap, parent);
    if (medya.size() == 1 && medya[0].isResim())
        return new MediaTile(MediaTile::Kind::single, medya[0].url(), false, 0, {}, parent);
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("akisMediaRow"));
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    const int shown = int(std::min<qsizetype>(3, medya.size()));
    for (int i = 0; i < shown; ++i) {
        const AkisMedyaModel &m = medya[i];
        const bool video = !m.isResim();
        std::optional<QString> url = m.url();
        if (video && m.kapakUrl() && !m.kapakUrl()->isEmpty()) url = m.kapakUrl();
        const int hidden = i == 2 && medya.size() > 3 ? int(medya.size() - 3) : 0;
        l->addWidget(new MediaTile(MediaTile::Kind::row, url, video, hidden, onTap, row), 1);
    }
    return row;
}

// The "Yorumlar" pill of the footer.
class CommentsButton : public HoverButton {
public:
    explicit CommentsButton(QWidget *parent = nullptr) : HoverButton(parent)
    {
        setObjectName(QStringLiteral("akisYorumlar"));
        setText(QStringLiteral("Yorumlar"));
        setAccessibleName(QStringLiteral("Yorumlar"));
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(feedStyle(AppThemeContext(this), 12, 800, AkisFeed::accent()).font());
        return QSize(int(std::ceil(12 + 14 + 5 + fm.horizontalAdvance(text()) + 12)), 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor a = AkisFeed::accent();
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(a, isDown() ? 0.2 : 0.10 + 0.05 * hoverAmount()));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        AppIcons::paint(p, QRectF(12, 0, 14, height()), Lucide::messagesSquare, a, 14);
        const TextStyle st = feedStyle(t, 12, 800, a);
        p.setFont(st.font());
        p.setPen(a);
        p.drawText(QRectF(31, 0, width() - 31, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

// A glyph (or the filled heart) beside a count.
class CountLabel : public QWidget {
public:
    CountLabel(bool heart, qint64 count, QWidget *parent = nullptr) : QWidget(parent), m_heart(heart), m_count(count)
    {
        setObjectName(heart ? QStringLiteral("akisBegeni") : QStringLiteral("akisYorumSayisi"));
        setAccessibleName(QString::number(count));
        setAttribute(Qt::WA_TranslucentBackground);
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(feedStyle(AppThemeContext(this), 12.5, 700, Qt::black).font());
        return QSize(int(std::ceil(16 + 5 + fm.horizontalAdvance(QString::number(m_count)) + 1)), 22);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF icon(0, (height() - 16) / 2.0, 16, 16);
        if (m_heart) {
            p.fillPath(ComponentPaint::heart(icon.adjusted(0.5, 1, -0.5, 0)), QColor(0xFF6B9D));
        } else {
            AppIcons::paint(p, icon, Lucide::messageCircle, AppTheme::AppColors::of(t).textTertiary, 16);
        }
        const TextStyle st = feedStyle(t, 12.5, 700, AppTheme::AppColors::of(t).textSecondary);
        p.setFont(st.font());
        p.setPen(st.color);
        p.drawText(QRectF(21, 0, width() - 21, height()), Qt::AlignVCenter | Qt::AlignLeft, QString::number(m_count));
    }

private:
    bool m_heart;
    qint64 m_count;
};

} // namespace

// ---- kinds -----------------------------------------------------------------------------------

AkisTipGorunum AkisTipGorunum::of(AkisTip tip)
{
    switch (tip) {
    case AkisTip::duyuru:
        return {QStringLiteral("Duyuru"), Lucide::megaphone, QColor(0xFF8C42), QColor(0xFF8C42), QColor(0xFFAA6E)};
    case AkisTip::video:
        return {QStringLiteral("Video"), Lucide::circlePlay, QColor(0x4ECDC4), QColor(0x4ECDC4), QColor(0x26A69A)};
    case AkisTip::resim:
        return {QStringLiteral("Resim"), Lucide::image, QColor(0xFF6B9D), QColor(0xFF6B9D), QColor(0xFF8AB3)};
    case AkisTip::gunSonu:
        return {QStringLiteral("Gün Sonu"), Lucide::moon, QColor(0x9B7EDE), QColor(0x9B7EDE), QColor(0xB69CE6)};
    case AkisTip::metin:
    default:
        return {QStringLiteral("Mesaj"), Lucide::messageCircle, QColor(0x5DADE2), QColor(0x5DADE2), QColor(0x7AC0E8)};
    }
}

// ---- card ------------------------------------------------------------------------------------

QString AkisCard::resolveUrl(const QString &address)
{
    if (address.startsWith(QLatin1String("http"))) return address;
    static const QRegularExpression apiEnd(QStringLiteral("/api/?$"));
    QString root = ApiBase::baseUrl();
    root.remove(apiEnd);
    // A path without its leading slash would run into the host name.
    if (!address.isEmpty() && !address.startsWith(QLatin1Char('/')) && !root.endsWith(QLatin1Char('/')))
        return root + QLatin1Char('/') + address;
    return root + address;
}

AkisCard::AkisCard(const AkisModel &post, std::function<void()> onTap, QWidget *parent)
    : ThemedWidget(parent), m_post(post), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("akisCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_column = new QVBoxLayout(this);
    m_column->setSpacing(12);
    rebuild();
}

void AkisCard::setPost(const AkisModel &post)
{
    m_post = post;
    rebuild();
}

void AkisCard::themeChanged() { update(); }

void AkisCard::rebuild()
{
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) w->deleteLater();
        delete item;
    }
    // The 14 below the card also holds most of its shadow (5 down, blur 12).
    m_column->setContentsMargins(16 + 6, 4 + 16, 16 + 6, 14 + 14);
    setAccessibleName(AkisTipGorunum::of(m_post.tip()).etiket + QStringLiteral(", ") + m_post.paylasanFullName());

    // Every part is made with its parent, so the layouts see it from the start.
    auto *header = new QWidget(this);
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(0, 0, 0, 0);
    // Row items keep their own heights (a fixed-height text must not cap the row).
    hl->addWidget(new KindBadge(m_post.tip(), header), 0, Qt::AlignVCenter);
    hl->addStretch(1);
    auto *time = text(m_post.createdAt().toString(QStringLiteral("HH:mm")),
                      [](const AppThemeContext &t) { return feedStyle(t, 12, 600, AppTheme::AppColors::of(t).textTertiary); }, header);
    time->setObjectName(QStringLiteral("akisSaat"));
    hl->addWidget(time, 0, Qt::AlignVCenter);
    m_column->addWidget(header);

    auto *poster = new QWidget(this);
    auto *pl = new QHBoxLayout(poster);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(10);
    pl->addWidget(new Avatar(m_post.paylasanFoto(), poster), 0, Qt::AlignVCenter);
    auto *names = new QWidget(poster);
    auto *nl = new QVBoxLayout(names);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->setSpacing(1);
    auto *name = text(m_post.paylasanFullName(),
                      [](const AppThemeContext &t) { return feedStyle(t, 13.5, 800, AppTheme::AppColors::of(t).textPrimary); }, names);
    name->setObjectName(QStringLiteral("akisPaylasan"));
    nl->addWidget(name);
    if (m_post.sinifAd()) {
        auto *sinif = text(*m_post.sinifAd(),
                           [](const AppThemeContext &t) { return feedStyle(t, 11.5, 600, AppTheme::AppColors::of(t).textTertiary); }, names);
        sinif->setObjectName(QStringLiteral("akisSinif"));
        nl->addWidget(sinif);
    }
    pl->addWidget(names, 1, Qt::AlignVCenter);
    m_column->addWidget(poster);

    if (m_post.metin() && !m_post.metin()->isEmpty()) {
        auto *body = text(*m_post.metin(),
                          [](const AppThemeContext &t) { return feedStyle(t, 14, 400, AppTheme::AppColors::of(t).textPrimary, 1.45); }, this);
        body->setObjectName(QStringLiteral("akisMetin"));
        body->setWrap(true);
        body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_column->addWidget(body);
    }
    if (m_post.tip() == AkisTip::gunSonu) m_column->addWidget(new GunSonuLink(m_onTap, this));
    if (!m_post.medya().isEmpty()) m_column->addWidget(mediaPreview(m_post.medya(), m_onTap, this));

    auto *footer = new QWidget(this);
    auto *fl = new QHBoxLayout(footer);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(0);
    fl->addWidget(new CountLabel(true, m_post.begeniSayisi(), footer), 0, Qt::AlignVCenter);
    fl->addSpacing(16);
    fl->addWidget(new CountLabel(false, m_post.yorumSayisi(), footer), 0, Qt::AlignVCenter);
    fl->addStretch(1);
    auto *comments = new CommentsButton(footer);
    connect(comments, &QAbstractButton::clicked, this, [this] {
        if (m_onTap) m_onTap();
    });
    fl->addWidget(comments, 0, Qt::AlignVCenter);
    m_column->addWidget(footer);
}

void AkisCard::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    const auto &pal = AppTheme::AppColors::of(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(6.5, 4.5, -6.5, -14 - 0.5);
    ComponentPaint::boxShadow(p, card, 22, BoxShadow{pal.shadow, QPointF(0, 5), 12, 0});
    QPainterPath shape;
    shape.addRoundedRect(card, 22, 22);
    p.fillPath(shape, pal.card);
    // The accent strip along the top, inside the rounded corners.
    const AkisTipGorunum look = AkisTipGorunum::of(m_post.tip());
    QLinearGradient g(card.topLeft(), card.topRight());
    g.setColorAt(0, look.gradyanBas);
    g.setColorAt(1, look.gradyanSon);
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRectF(card.left(), card.top(), card.width(), 4), g);
    p.restore();
    p.setPen(QPen(pal.divider, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// ---- feed ------------------------------------------------------------------------------------

QString AkisFeed::dayKey(const QDateTime &createdAt) { return createdAt.toLocalTime().date().toString(QStringLiteral("yyyyMMdd")); }

QString AkisFeed::dayLabel(const QDate &day, const QDateTime &now)
{
    if (day == now.date()) return QStringLiteral("Bugün");
    if (day == now.addSecs(-24 * 3600).date()) return QStringLiteral("Dün");
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return QString::number(day.day()) + QLatin1Char(' ') + tr.monthName(day.month()) + QLatin1Char(' ')
        + QString::number(day.year()) + QStringLiteral(", ") + tr.dayName(day.dayOfWeek());
}

AkisFeed::AkisFeed(const RxList<AkisModel> &items, const Rx<bool> &loading, const Rx<bool> &loadingMore,
                   const Rx<bool> &hasMore, std::function<QCoro::Task<>()> onRefresh, std::function<void()> onLoadMore,
                   std::function<void(const AkisModel &)> onTap, QMargins padding, QWidget *parent)
    : ThemedWidget(parent), m_items(items), m_loading(loading), m_loadingMore(loadingMore), m_hasMore(hasMore),
      m_onRefresh(std::move(onRefresh)), m_onLoadMore(std::move(onLoadMore)), m_onTap(std::move(onTap)),
      m_padding(padding)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    auto *stack = new QStackedLayout(this);

    // 1. The first load of an empty list.
    m_spinnerView = new QWidget;
    auto *sl = new QVBoxLayout(m_spinnerView);
    auto *spinner = new ProgressSpinner(36, 3, m_spinnerView);
    sl->addWidget(spinner, 0, Qt::AlignCenter);
    stack->addWidget(m_spinnerView);

    // 2. Nothing to show: a plain scrolling page, not pulled to refresh.
    m_emptyView = new QScrollArea;
    m_emptyView->setObjectName(QStringLiteral("akisEmpty"));
    m_emptyView->setFrameShape(QFrame::NoFrame);
    m_emptyView->setWidgetResizable(true);
    m_emptyView->viewport()->setAutoFillBackground(false);
    auto *empty = new QWidget;
    empty->setAutoFillBackground(false);
    auto *el = new QVBoxLayout(empty);
    el->addStretch(1);
    auto *badge = new GlyphIcon(Lucide::rss, 48, [](const AppThemeContext &) { return AkisFeed::accent(); });
    auto *badgeBox = new QWidget;
    badgeBox->setFixedSize(96, 96);
    badgeBox->setObjectName(QStringLiteral("akisEmptyBadge"));
    auto *bl = new QVBoxLayout(badgeBox);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(badge, 0, Qt::AlignCenter);
    badgeBox->setStyleSheet(QStringLiteral("#akisEmptyBadge { background: rgba(255,140,66,31); border-radius: 28px; }"));
    el->addWidget(badgeBox, 0, Qt::AlignHCenter);
    el->addSpacing(18);
    auto *t1 = text(QStringLiteral("Henüz paylaşım yok"), [](const AppThemeContext &t) { return feedStyle(t, 16, 800, AppTheme::AppColors::of(t).textPrimary); });
    t1->setAlignment(Qt::AlignHCenter);
    t1->setWrap(true);
    t1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    el->addWidget(t1);
    el->addSpacing(6);
    auto *t2 = text(QStringLiteral("Öğretmen paylaşımları burada görünecek"),
                    [](const AppThemeContext &t) { return feedStyle(t, 13, 400, AppTheme::AppColors::of(t).textSecondary); });
    t2->setAlignment(Qt::AlignHCenter);
    t2->setWrap(true);
    t2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    el->addWidget(t2);
    el->addStretch(1);
    m_emptyView->setWidget(empty);
    makePlainScrollArea(m_emptyView);
    stack->addWidget(m_emptyView);

    // 3. The list.
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("akisList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    m_list = new QVBoxLayout(m_content);
    m_list->setContentsMargins(m_padding);
    m_list->setSpacing(0);
    m_footer = new QWidget;
    auto *fl = new QHBoxLayout(m_footer);
    fl->setContentsMargins(0, 8, 0, 16);
    m_moreButton = new AppActionButton(QStringLiteral("Daha fazla"), AppActionButton::Variant::outlined);
    connect(m_moreButton, &QAbstractButton::clicked, this, [this] {
        if (m_onLoadMore) m_onLoadMore();
    });
    m_moreSpinner = new ProgressSpinner(24, 2.4);
    fl->addStretch(1);
    fl->addWidget(m_moreButton);
    fl->addWidget(m_moreSpinner);
    fl->addStretch(1);
    m_list->addWidget(m_footer);
    m_list->addStretch(1);
    m_scroll->setWidget(m_content);
    makePlainScrollArea(m_scroll);
    stack->addWidget(m_scroll);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &AkisFeed::onScrolled);
    m_scroll->viewport()->installEventFilter(this);

    m_refreshSpinner = new ProgressSpinner(28, 2.5, this);
    m_refreshSpinner->setColorFn([](const AppThemeContext &) { return AkisFeed::accent(); });
    m_refreshSpinner->hide();

    // Follow the owner's observables; a change of any of them re-syncs in place.
    effect(this, [this] {
        m_items();
        m_loading();
        m_loadingMore();
        m_hasMore();
        sync();
    });
}

AkisFeed::~AkisFeed() { *m_alive = false; }

QList<AkisCard *> AkisFeed::cards() const
{
    QList<AkisCard *> out;
    for (QWidget *w : m_rows)
        if (auto *c = qobject_cast<AkisCard *>(w)) out << c;
    return out;
}

QStringList AkisFeed::dividerLabels() const
{
    QStringList out;
    for (QWidget *w : m_rows)
        if (w->objectName() == QLatin1String("akisDayDivider")) out << static_cast<DayDivider *>(w)->label();
    return out;
}

bool AkisFeed::isLoadingMoreShown() const { return !m_footer->isHidden() && !m_moreSpinner->isHidden(); }

void AkisFeed::sync()
{
    const QList<AkisModel> &items = m_items.peek();
    auto *stack = static_cast<QStackedLayout *>(layout());
    if (m_loading.peek() && items.isEmpty()) {
        m_mode = Mode::spinner;
        stack->setCurrentWidget(m_spinnerView);
    } else if (items.isEmpty()) {
        m_mode = Mode::empty;
        stack->setCurrentWidget(m_emptyView);
    } else {
        m_mode = Mode::list;
        stack->setCurrentWidget(m_scroll);
    }
    syncList(items);
    syncFooter();
}

void AkisFeed::syncList(const QList<AkisModel> &items)
{
    // Cards are kept by post id and updated; dividers are made again (they are cheap).
    QHash<qint64, QPointer<AkisCard>> keep;
    QList<QWidget *> rows;
    QString lastKey;
    for (const AkisModel &post : items) {
        const QString key = dayKey(post.createdAt());
        if (key != lastKey) {
            rows << new DayDivider(post.createdAt().toLocalTime().date());
            lastKey = key;
        }
        QPointer<AkisCard> card = m_cards.take(post.id());
        if (card && !keep.contains(post.id())) {
            card->setPost(post);
        } else {
            const qint64 id = post.id();
            const std::weak_ptr<bool> alive = m_alive;
            card = new AkisCard(post, [this, id, alive] {
                if (alive.expired() || !m_onTap) return;
                for (const AkisModel &p : m_items.peek())
                    if (p.id() == id) return m_onTap(p);
            });
        }
        keep.insert(post.id(), card);
        rows << card;
    }
    // What is left belongs to posts no longer in the list.
    for (const auto &old : std::as_const(m_cards))
        if (old) old->deleteLater();
    for (QWidget *w : std::as_const(m_rows))
        if (!qobject_cast<AkisCard *>(w)) w->deleteLater();
    for (QWidget *w : std::as_const(m_rows)) m_list->removeWidget(w);
    m_cards = keep;
    m_rows = rows;
    for (int i = 0; i < rows.size(); ++i) m_list->insertWidget(i, rows[i]);
}

void AkisFeed::syncFooter()
{
    const bool hasMore = m_hasMore.peek();
    const bool loadingMore = m_loadingMore.peek();
    m_footer->setVisible(hasMore);
    m_moreSpinner->setVisible(hasMore && loadingMore);
    m_moreButton->setVisible(hasMore && !loadingMore);
}

void AkisFeed::onScrolled(int value)
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    if (m_hasMore.peek() && !m_loadingMore.peek() && value > bar->maximum() - kLoadMoreDistance && m_onLoadMore)
        m_onLoadMore();
}

void AkisFeed::refresh()
{
    if (m_refreshing || !m_onRefresh || m_mode != Mode::list) return;
    m_refreshing = true;
    placeRefreshIndicator();
    m_refreshSpinner->show();
    m_refreshSpinner->raise();
    const std::weak_ptr<bool> alive = m_alive;
    auto run = [](AkisFeed *self, std::weak_ptr<bool> alive, std::function<QCoro::Task<>()> action) -> QCoro::Task<> {
        try {
            co_await action();
        } catch (const std::exception &e) {
            DevLog::log(QStringLiteral("feed refresh failed: %1").arg(QString::fromUtf8(e.what())), QStringLiteral("akis"), 900);
        }
        if (alive.expired()) co_return;
        self->m_refreshing = false;
        self->m_refreshSpinner->hide();
    };
    run(this, alive, m_onRefresh);
}

void AkisFeed::placeRefreshIndicator()
{
    m_refreshSpinner->move((width() - m_refreshSpinner->width()) / 2, 12);
}

void AkisFeed::resizeEvent(QResizeEvent *e)
{
    ThemedWidget::resizeEvent(e);
    placeRefreshIndicator();
}

void AkisFeed::keyPressEvent(QKeyEvent *e)
{
    // The keyboard's way to pull to refresh.
    if (e->key() == Qt::Key_F5) {
        refresh();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}

bool AkisFeed::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_scroll->viewport() && e->type() == QEvent::Wheel && m_mode == Mode::list) {
        // Wheeling up at the very top pulls the list; far enough, it refreshes.
        auto *we = static_cast<QWheelEvent *>(e);
        const int dy = we->pixelDelta().isNull() ? we->angleDelta().y() / 2 : we->pixelDelta().y();
        if (m_scroll->verticalScrollBar()->value() == 0 && dy > 0) {
            m_pull += dy;
            if (m_pull >= 80) {
                m_pull = 0;
                refresh();
            }
        } else {
            m_pull = 0;
        }
    }
    return ThemedWidget::eventFilter(watched, e);
}
