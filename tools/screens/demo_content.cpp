/*
 * Supplies sample content for the app shell: a list of roles with their navigation entries and
 * user texts, and functions that turn one role into a rail header, a rail footer and a scrollable
 * page body. A caller takes a RoleDemo from roles and passes it to the three builders, which
 * return widgets without a parent that the caller must place. The small widgets in the unnamed
 * namespace paint themselves and read the theme on each paint, and the texts get their style from
 * functions of the theme, so colours are not stored when a widget is built.
 */
#include "demo_content.h"

#include "app/core/format/app_format.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_assets.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/shadow_painter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Demo {

namespace {

// The label doubles as the page title. Without a section the entry stays ungrouped, as in the
// shorter role menus.
NavDestination d(const QString &label, char32_t icon, const QString &section = {})
{
    NavDestination n;
    n.label = label;
    n.icon = icon;
    n.pageTitle = label;
    n.section = section;
    return n;
}

// A card: surface fill, border, radius md and the first elevation level.
class Card : public QWidget {
public:
    // These margins belong to the widget and add to those of a layout set on it: a layout margin
    // of 18 puts the content 34 from the card's edge.
    explicit Card(QWidget *parent = nullptr) : QWidget(parent) { setContentsMargins(16, 16, 16, 16); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The card is drawn smaller than the widget because painting is clipped to the widget; the
        // strip left over, widest at the bottom, is the room for the shadow.
        const QRectF r = QRectF(rect()).adjusted(2, 1, -2, -3);
        ShadowPainter::paint(p, r, t.radius().md, t.elevation().level1.shadows);
        QPainterPath path;
        // A pen of width 1 is centred on its path, so moving the path in by half a pixel puts the
        // border on whole pixels and keeps it sharp.
        path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), t.radius().md, t.radius().md);
        p.fillPath(path, t.colors().surface);
        p.setPen(QPen(t.colors().border, 1));
        p.drawPath(path);
    }
};

class IconDot : public QWidget {
public:
    // The colour comes as a function of the theme and is asked for at each paint, so a change
    // between light and dark needs no new widget.
    IconDot(char32_t icon, std::function<QColor(const AppThemeContext &)> color, int size, QWidget *parent)
        : QWidget(parent), m_icon(icon), m_color(std::move(color))
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const QColor c = m_color(t);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The tint is the icon's own colour made mostly transparent, a little stronger on dark
        // surfaces where it would otherwise fade.
        p.setBrush(withAlpha(c, t.isDark() ? 0.18 : 0.12));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        // The icon takes half the width: 18 in a dot of 36, 16 in one of 32.
        AppIcons::paint(p, QRectF(rect()), m_icon, c, width() * 0.5);
    }

private:
    char32_t m_icon;
    std::function<QColor(const AppThemeContext &)> m_color;
};

// Builds one figure card, stacked when compact and with the icon beside the label otherwise. The
// card has no parent on return; the layout it is added to must adopt it.
QWidget *statCard(const QString &label, const QString &value, char32_t icon,
                  std::function<QColor(const AppThemeContext &)> color, bool compact)
{
    auto *c = new Card;
    auto *v = new QVBoxLayout(c);
    v->setContentsMargins(compact ? 14 : 18, 16, compact ? 14 : 18, 18);
    v->setSpacing(10);
    auto *l = new AppText(label, [](const AppThemeContext &t) {
        return t.text().labelMedium.withColor(t.colors().textSecondary);
    }, c);
    if (compact) {
        // Narrow cards: the icon above the label.
        v->addWidget(new IconDot(icon, color, 32, c));
        v->addWidget(l);
    } else {
        // Created without a parent on purpose: addLayout below hands it to the card's layout, and
        // a widget can have only one top layout.
        auto *top = new QHBoxLayout;
        top->setSpacing(10);
        top->addWidget(new IconDot(icon, color, 36, c));
        top->addWidget(l, 1);
        v->addLayout(top);
    }
    // compact is captured by value because the style function outlives this call and runs again
    // whenever the text asks for its style.
    v->addWidget(new AppText(value, [compact](const AppThemeContext &t) {
        // A lira amount with its decimals fits a half-width card at this size.
        return compact ? t.text().numericLarge.withSize(t.textSize(15)) : t.text().numericLarge;
    }, c));
    return c;
}

struct Row {
    QString name, detail, status;
    // An index into toneColor, which treats every number other than 0, 1 and 2 as info.
    int tone;  // 0 success, 1 warning, 2 danger, 3 info
};

// Uses shade 600, one step darker than the 500 shades of the figure cards, since the chip also
// draws its small text in this colour.
QColor toneColor(const AppThemeContext &t, int tone)
{
    switch (tone) {
    case 0: return t.colors().success.shade600;
    case 1: return t.colors().warning.shade600;
    case 2: return t.colors().danger.shade600;
    default: return t.colors().info.shade600;
    }
}

class StatusChip : public QWidget {
public:
    // The size is fixed here from the measured text plus 10 on each side. The font must be the one
    // paintEvent sets, or the text could be cut off. The accessible name is needed because the
    // text is only painted, with no label for a screen reader to find.
    StatusChip(const QString &text, int tone, QWidget *parent) : QWidget(parent), m_text(text), m_tone(tone)
    {
        setAccessibleName(text);
        const AppThemeContext t(this);
        const QFontMetricsF fm(t.text().labelSmall.withWeight(600).font());
        setFixedSize(int(fm.horizontalAdvance(text)) + 20, 22);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const QColor c = toneColor(t, m_tone);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(c, t.isDark() ? 0.2 : 0.12));
        // A radius of 11 is half the fixed height of 22, which makes the ends full half circles.
        p.drawRoundedRect(QRectF(rect()), 11, 11);
        p.setFont(t.text().labelSmall.withWeight(600).font());
        // On dark backgrounds the text is mixed 35 percent towards white so that it stands out
        // from the tint of the same colour behind it.
        p.setPen(t.isDark() ? lerpColor(c, Qt::white, 0.35) : c);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    int m_tone;
};

class Avatar : public QWidget {
public:
    // Takes the first letter of at most two words: "Ayşe Yılmaz" gives AY, a single word gives one
    // letter and an empty name leaves a plain circle. Extra spaces are skipped, so they never
    // count as a word.
    Avatar(const QString &name, QWidget *parent) : QWidget(parent)
    {
        const QStringList parts = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &p : parts.mid(0, 2)) m_initials += p.left(1);
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(t.colors().primary.shade500, t.isDark() ? 0.25 : 0.14));
        p.drawEllipse(QRectF(rect()));
        p.setFont(t.text().labelMedium.withWeight(700).font());
        p.setPen(t.isDark() ? t.colors().primary.shade200 : t.colors().primary.shade700);
        p.drawText(rect(), Qt::AlignCenter, m_initials);
    }

private:
    QString m_initials;
};

// Shows its texts only when there is room for them (the collapsed rail is 80 wide).
class CollapsingRow : public QWidget {
public:
    using QWidget::QWidget;
    // Set by the builder after construction and owned by the widget tree, not by this pointer.
    // While it is null a resize changes nothing.
    QWidget *texts = nullptr;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // A hidden widget also gives up its place in the layout, so at a width of 80 only the logo
        // or the avatar remains. The test looks at the row's own width, so widening it past 120
        // brings the texts back.
        if (texts) texts->setVisible(width() > 120);
    }
};

class Line : public QWidget {
public:
    // Only the height is fixed; the width follows the card's layout.
    explicit Line(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppThemeContext(this).colors().divider);
    }
};

// Builds a titled card with one line per entry: avatar, name over detail, and status chip. An
// empty list leaves just the title. Like statCard, it returns a widget without a parent.
QWidget *listCard(const QString &title, const QList<Row> &rows)
{
    auto *c = new Card;
    auto *v = new QVBoxLayout(c);
    v->setContentsMargins(18, 16, 18, 10);
    // Spacing is zero because each row brings its own 10 above and below, which keeps the dividers
    // midway between rows.
    v->setSpacing(0);
    v->addWidget(new AppText(title, [](const AppThemeContext &t) { return t.text().titleSmall; }, c));
    v->addSpacing(8);
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows[i];
        auto *row = new QWidget(c);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 10, 0, 10);
        h->setSpacing(12);
        h->addWidget(new Avatar(r.name, row));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(new AppText(r.name, [](const AppThemeContext &t) {
            return t.text().bodyMedium.withWeight(600);
        }, row));
        texts->addWidget(new AppText(r.detail, [](const AppThemeContext &t) {
            return t.text().bodySmall.withColor(t.colors().textTertiary);
        }, row));
        // The stretch gives the texts all spare width, which pushes the chips to the right edge
        // whatever the length of the name.
        h->addLayout(texts, 1);
        h->addWidget(new StatusChip(r.status, r.tone, row), 0, Qt::AlignVCenter);
        v->addWidget(row);
        // Dividers go between rows only, so four rows get three and the last row ends without one.
        if (i + 1 < rows.size()) v->addWidget(new Line(c));
    }
    return c;
}

} // namespace

// The entries are filled by position, so their order must follow the members of RoleDemo. Entries
// of one section stand next to each other in each menu, and the section text must be repeated
// exactly on each of them.
QList<RoleDemo> roles()
{
    QList<RoleDemo> out;
    out.append({AppRole::kres, QStringLiteral("kres"), QStringLiteral("Kreş Yönetimi"), QStringLiteral("Ayşe Yılmaz"),
                QStringLiteral("Kreş Yöneticisi"),
                {d(QStringLiteral("Ana Sayfa"), Lucide::house, QStringLiteral("GENEL")),
                 d(QStringLiteral("Mesajlar"), Lucide::messageCircle, QStringLiteral("GENEL")),
                 d(QStringLiteral("Çocuklar"), Lucide::baby, QStringLiteral("GÜNLÜK")),
                 d(QStringLiteral("Sınıflar"), Lucide::school, QStringLiteral("GÜNLÜK")),
                 d(QStringLiteral("Yoklama"), Lucide::clipboardList, QStringLiteral("GÜNLÜK")),
                 d(QStringLiteral("Yemek Menüsü"), Lucide::utensils, QStringLiteral("PROGRAM")),
                 d(QStringLiteral("Ödemeler"), Lucide::wallet, QStringLiteral("FİNANS")),
                 d(QStringLiteral("Ayarlar"), Lucide::settings, QStringLiteral("FİNANS"))},
                QStringLiteral("Gösterge Paneli"), QStringLiteral("Bugün, 17 Aralık Perşembe")});
    out.append({AppRole::ogretmen, QStringLiteral("ogretmen"), QStringLiteral("Öğretmen"), QStringLiteral("Gülşen Ünal"),
                QStringLiteral("Papatyalar Sınıfı"),
                {d(QStringLiteral("Ana Sayfa"), Lucide::house, QStringLiteral("GENEL")),
                 d(QStringLiteral("Sınıfım"), Lucide::users, QStringLiteral("GÜNLÜK")),
                 d(QStringLiteral("Yoklama"), Lucide::clipboardList, QStringLiteral("GÜNLÜK")),
                 d(QStringLiteral("Gün Sonu"), Lucide::bookOpen, QStringLiteral("GÜNLÜK")),
                 d(QStringLiteral("Etkinlikler"), Lucide::sparkles, QStringLiteral("PROGRAM")),
                 d(QStringLiteral("Mesajlar"), Lucide::messageCircle, QStringLiteral("PROGRAM"))},
                QStringLiteral("Yoklama"), QStringLiteral("Papatyalar · 18 öğrenci")});
    // This role and the next pass no section, so their menus are flat lists of five and four
    // entries.
    out.append({AppRole::veli, QStringLiteral("veli"), QStringLiteral("Veli"), QStringLiteral("İpek Doğan"),
                QStringLiteral("Veli"),
                {d(QStringLiteral("Ana Sayfa"), Lucide::house),
                 d(QStringLiteral("Çocuğum"), Lucide::baby),
                 d(QStringLiteral("Gün Akışı"), Lucide::calendar),
                 d(QStringLiteral("Mesajlar"), Lucide::messageCircle),
                 d(QStringLiteral("Ödemeler"), Lucide::wallet)},
                QStringLiteral("Gün Akışı"), QStringLiteral("Elif'in bugünü")});
    out.append({AppRole::sofor, QStringLiteral("sofor"), QStringLiteral("Servis Şoförü"), QStringLiteral("Çağrı Öztürk"),
                QStringLiteral("34 ZD 1907"),
                {d(QStringLiteral("Sefer"), Lucide::bus),
                 d(QStringLiteral("Yoklama"), Lucide::clipboardList),
                 d(QStringLiteral("Geçmiş"), Lucide::clock),
                 d(QStringLiteral("Profil"), Lucide::user)},
                QStringLiteral("Sabah Seferi"), QStringLiteral("Güzergâh: Kadıköy – Moda")});
    out.append({AppRole::yonetim, QStringLiteral("admin"), QStringLiteral("Platform Yönetimi"), QStringLiteral("Şule Işık"),
                QStringLiteral("Platform Yöneticisi"),
                {d(QStringLiteral("Gösterge"), Lucide::layoutDashboard, QStringLiteral("PLATFORM")),
                 d(QStringLiteral("Kullanıcılar"), Lucide::usersRound, QStringLiteral("PLATFORM")),
                 d(QStringLiteral("Başvurular"), Lucide::fileText, QStringLiteral("PLATFORM")),
                 d(QStringLiteral("Duyurular"), Lucide::megaphone, QStringLiteral("İLETİŞİM")),
                 d(QStringLiteral("KVKK Talepleri"), Lucide::shieldCheck, QStringLiteral("İLETİŞİM")),
                 d(QStringLiteral("Ayarlar"), Lucide::settings, QStringLiteral("SİSTEM"))},
                QStringLiteral("Kullanıcılar"), QStringLiteral("Tüm kurumlar")});
    return out;
}

// Builds the logo and two lines of text for the top of the rail. The returned row hides the texts
// itself when the rail collapses, so the caller has only to resize it.
QWidget *railHeader(const RoleDemo &demo)
{
    auto *w = new CollapsingRow;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    auto *logo = new QLabel(w);
    const QPixmap pm = AppAssets::pixmap(QStringLiteral("assets/images/logo.png"));
    // A missing image leaves an empty label, and the fixed size below still holds the logo's
    // place, so the texts do not move.
    if (!pm.isNull()) logo->setPixmap(pm.scaledToHeight(32, Qt::SmoothTransformation));
    logo->setFixedSize(40, 32);
    logo->setAlignment(Qt::AlignCenter);
    h->addWidget(logo);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new AppText(QStringLiteral("Zivezov Idar"), [](const AppThemeContext &t) {
        return t.text().titleSmall.withWeight(700);
    }, w));
    texts->addWidget(new AppText(demo.homeTitle, [](const AppThemeContext &t) {
        return t.text().labelSmall.withColor(t.isDark() ? t.colors().primary.shade300 : t.colors().primary.shade600);
    }, w));
    // The texts need a widget of their own, because a layout cannot be hidden and CollapsingRow
    // switches a widget.
    auto *textBox = new QWidget(w);
    textBox->setLayout(texts);
    textBox->setObjectName(QStringLiteral("railHeaderTexts"));
    h->addWidget(textBox, 1);
    w->texts = textBox;
    h->setAlignment(Qt::AlignCenter);
    return w;
}

// Works like railHeader, with the avatar in place of the logo, so the user's initials stay visible
// in the collapsed rail.
QWidget *railFooter(const RoleDemo &demo)
{
    auto *w = new CollapsingRow;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    h->addWidget(new Avatar(demo.userName, w));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new AppText(demo.userName, [](const AppThemeContext &t) {
        return t.text().labelLarge.withWeight(600);
    }, w));
    texts->addWidget(new AppText(demo.userRole, [](const AppThemeContext &t) {
        return t.text().labelSmall.withColor(t.colors().textTertiary);
    }, w));
    auto *textBox = new QWidget(w);
    textBox->setLayout(texts);
    textBox->setObjectName(QStringLiteral("railFooterTexts"));
    h->addWidget(textBox, 1);
    w->texts = textBox;
    return w;
}

// Builds the page under the shell: greeting, figure cards, list. mobile picks the padding and the
// compact cards, while columns alone sets the grid; it is used as a divisor and must be at least
// 1.
QWidget *pageBody(const RoleDemo &demo, bool mobile, int columns)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, so cards shrink with the window and text
    // wraps; with the horizontal bar off, anything wider could not be scrolled to.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setProperty("plain", true);
    // The viewport, like the content, leaves its background unpainted so that the shell's surface
    // shows through.
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *v = new QVBoxLayout(content);
    const int pad = mobile ? 16 : 24;
    v->setContentsMargins(pad, pad, pad, pad);
    v->setSpacing(16);

    // Only the first word of the name is used, so "Ayşe Yılmaz" is greeted as Ayşe.
    auto *greet = new AppText(QStringLiteral("Günaydın, ") + demo.userName.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" 👋"),
                              [](const AppThemeContext &t) { return t.text().headlineSmall; }, content);
    v->addWidget(greet);
    auto *sub = new AppText(QStringLiteral("Bugünün özeti aşağıda; ayrıntılar için bir karta dokunun."),
                            [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().textSecondary); }, content);
    sub->setWrap(true);
    v->addWidget(sub);

    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    const auto primary = [](const AppThemeContext &t) { return t.colors().primary.shade500; };
    const auto success = [](const AppThemeContext &t) { return t.colors().success.shade500; };
    const auto warning = [](const AppThemeContext &t) { return t.colors().warning.shade500; };
    const auto info = [](const AppThemeContext &t) { return t.colors().info.shade500; };
    // The cards have no parent yet and neither has the grid; adding the grid to the page's layout
    // below makes them children of content.
    QList<QWidget *> cards{statCard(QStringLiteral("Bugün gelen"), QStringLiteral("42 / 48"), Lucide::users, primary, mobile),
                           statCard(QStringLiteral("Gün sonu raporu"), AppFormat::percent(0.87), Lucide::bookOpen, success, mobile),
                           statCard(QStringLiteral("Bekleyen ödeme"), AppFormat::currency(12450), Lucide::wallet, warning, mobile),
                           statCard(QStringLiteral("Okunmamış mesaj"), QStringLiteral("7"), Lucide::messageCircle, info, mobile)};
    // Fills row by row: with two columns the last card, i = 3, lands in row 1, column 1; with four
    // columns all stay in row 0.
    for (int i = 0; i < cards.size(); ++i) grid->addWidget(cards[i], i / columns, i % columns);
    v->addLayout(grid);

    // The four rows use the tones 0, 3, 1 and 2, so every chip colour appears once.
    v->addWidget(listCard(QStringLiteral("Bugünün hareketleri"),
                          {{QStringLiteral("Çağla Şahin"), QStringLiteral("Papatyalar · 08:42 giriş"), QStringLiteral("Geldi"), 0},
                           {QStringLiteral("Ömer Güneş"), QStringLiteral("Gökkuşağı · izin bildirimi"), QStringLiteral("İzinli"), 3},
                           {QStringLiteral("İlkay Özdemir"), QStringLiteral("Papatyalar · 09:15 giriş"), QStringLiteral("Geç"), 1},
                           {QStringLiteral("Işıl Çelik"), QStringLiteral("Yıldızlar · ateş 38,2 °C"), QStringLiteral("Hasta"), 2}}));
    // Takes up the spare height in a tall window, so the cards stay at the top instead of
    // spreading out.
    v->addStretch();
    scroll->setWidget(content);
    // This has to follow setWidget, which turns automatic background filling on for the widget it
    // takes over; set earlier, it would be undone.
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace Demo
