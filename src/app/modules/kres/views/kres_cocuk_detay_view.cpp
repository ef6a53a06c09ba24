/*
 * Builds a child's detail page in a nursery: a summary, six further tabs and a way to message the
 * guardian. The constructor has the body made before the page object exists, hands it a pointer to
 * the page, then starts the controller's load. When the summary arrives, its records become plain
 * row values, and one shared painter and height function turn those into lists. The chosen tab and
 * the message guard live outside the loaded region, so a reload that rebuilds the tabs keeps both.
 * The title follows the loaded name through an effect.
 */
#include "app/modules/kres/views/kres_cocuk_detay_view.h"

#include "app/core/page/page_refresh.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/bindings/kres_sayfa_binding.h"

#include "app/core/format/app_format.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/records/json_parse.h"
#include "app/core/page/load_notice.h"
#include "app/core/page/load_region.h"
#include "app/core/page/save_action.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/kres/controllers/kres_cocuk_detay_controller.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

using Ctl = KresCocukDetayController;
using ColorFn = std::function<QColor(const AppThemeContext &)>;

// Colour families stand in for colours inside row data. renkOf resolves them at paint time, so
// rows already in a list follow a theme change without being built again.
enum class Aile { basari, uyari, tehlike, bilgi, birincil, notr, koyuTuruncu };

QColor renkOf(Aile a, const AppThemeContext &t)
{
    // There is no default branch, so a compiler that checks enum switches can point at a family
    // added without a colour. The return after the switch covers a value outside the enumerators.
    switch (a) {
    case Aile::basari: return t.colors().success.shade500;
    case Aile::uyari: return t.colors().warning.shade600;
    case Aile::tehlike: return t.colors().danger.shade500;
    case Aile::bilgi: return t.colors().info.shade500;
    case Aile::birincil: return t.colors().primary.shade500;
    case Aile::notr: return t.colors().textSecondary;
    case Aile::koyuTuruncu: return ColorScales::redOrange().shade600;
    }
    return t.colors().textSecondary;
}

// One painted entry of a tab: an icon plate, a title (or a chip), a text at the right (plain or
// as a badge), lines beneath and an optional amount.
struct DetaySatiri {
    // The defaults make a usable row, so the builders below set just what differs. Empty sag,
    // tutar and altKisi mean "not drawn". satirYuksekligi and satirCiz test the same fields, and a
    // new field that takes vertical space has to be added to both.
    char32_t ikon = Lucide::fileText;
    Aile renk = Aile::birincil;
    QString baslik;
    // Draws baslik as a tinted chip in the colour of renk instead of as bold text; gozlemSatirlari
    // uses it for the category.
    bool baslikChip = false;
    QString sag;
    // Chooses between a badge in sagRenk and plain tertiary text for sag. sagRenk has no effect
    // while this is false.
    bool sagRozet = false;
    Aile sagRenk = Aile::notr;
    QStringList alt;
    QString altKisi;       // a line with a person icon
    // Already formatted, sign included. A non-empty amount reserves 110 pixels at the right, which
    // also narrows the lines beneath the title.
    QString tutar;
    Aile tutarRenk = Aile::notr;
};

// Inner padding of a card and the side of its square icon plate, in pixels. Measuring and painting
// both derive their positions from these two, so a change here moves both together.
constexpr int kPad = 14;
constexpr int kPlaka = 36;

QFont baslikFontu() { return AppFonts::ui(14, 700); }
// Used for measuring in altYuksekligi and for drawing in satirCiz. A different font in either
// place would make wrapped lines overlap or leave gaps.
QFont altFontu() { return AppFonts::ui(13, 400); }

// Height of a text once wrapped to the given width. The 10000 tall rectangle leaves room for the
// wrapping, and the floor of 10 keeps the width positive when a row is very narrow.
int altYuksekligi(const QString &s, int genislik)
{
    return QFontMetrics(altFontu()).boundingRect(QRect(0, 0, std::max(10, genislik), 10000), Qt::TextWordWrap, s).height();
}

// Width left for text beside the plate: both paddings, the plate and the 12 pixel gap come off, 76
// in sum. A 400 wide row leaves 324, the same span that satirCiz gets as metinSag - sol.
int metinGenisligi(int width) { return width - 2 * kPad - kPlaka - 12; }

// Adds up the vertical steps that satirCiz takes, so the two have to change together. A row with
// just a title is 14 + 22 = 36, then 14 below and 8 of gap: 58. One 18 pixel line beneath it adds
// 4 + 18 and gives 80.
int satirYuksekligi(const DetaySatiri &s, int width)
{
    int h = kPad + 22;
    // The 110 is the amount column of satirCiz. Measuring without it would wrap long lines later
    // than the painter does and come out too short.
    const int g = metinGenisligi(width) - (s.tutar.isEmpty() ? 0 : 110);
    for (const QString &a : s.alt) h += 4 + altYuksekligi(a, g);
    if (!s.altKisi.isEmpty()) h += 4 + 18;
    // The last 8 pixels are the gap between cards: satirCiz leaves them unpainted at the bottom of
    // the row.
    return std::max(h, kPlaka) + kPad + 8;
}

// Draws a pill 22 high and as wide as its text plus 8 pixels on either side. sagUst is the band it
// sits in: sagaYasli pins the pill to the band's right edge, otherwise it starts at the left. The
// text has the full colour, the fill 14 percent of it.
void rozetCiz(QPainter &p, const QRectF &sagUst, const QString &metin, const QColor &renk, bool sagaYasli)
{
    const QFont f = AppFonts::ui(12, 700);
    const int w = QFontMetrics(f).horizontalAdvance(metin) + 16;
    const QRectF kutu(sagaYasli ? sagUst.right() - w : sagUst.left(), sagUst.top(), w, 22);
    QPainterPath path;
    path.addRoundedRect(kutu, 11, 11);
    p.fillPath(path, withAlpha(renk, 0.14));
    p.setFont(f);
    p.setPen(renk);
    p.drawText(kutu, Qt::AlignCenter, metin);
}

// Paints one row from top to bottom, with y as the running position. The right-hand parts come
// first because their widths decide how much room the title gets.
void satirCiz(QPainter &p, const ListRowPaint &r, const DetaySatiri &s)
{
    const AppThemeContext &t = r.theme;
    // Cuts off the gap that satirYuksekligi added, so neighbouring cards don't touch.
    const QRectF kutu = QRectF(r.rect).adjusted(0, 0, 0, -8);
    QPainterPath path;
    path.addRoundedRect(kutu, 12, 12);
    p.fillPath(path, t.colors().surface);
    // The focus ring is the card's own border, thicker and in the primary colour. satirListesi
    // sets ownFocusRing to match this.
    p.setPen(QPen(r.focused ? t.colors().primary.shade500 : t.colors().border, r.focused ? 2 : 1));
    p.drawPath(path);
    const QColor renk = renkOf(s.renk, t);
    const QRectF plaka(kutu.left() + kPad, kutu.top() + kPad, kPlaka, kPlaka);
    QPainterPath pp;
    pp.addRoundedRect(plaka, 10, 10);
    p.fillPath(pp, withAlpha(renk, 0.14));
    AppIcons::paint(p, plaka, s.ikon, renk, 18);

    const int sol = int(plaka.right()) + 12;
    const int sagKenar = int(kutu.right()) - kPad;
    int y = int(kutu.top()) + kPad;
    // The amount column on the right, when there is one.
    int metinSag = sagKenar;
    if (!s.tutar.isEmpty()) {
        p.setFont(AppFonts::ui(15, 800));
        p.setPen(renkOf(s.tutarRenk, t));
        p.drawText(QRect(sagKenar - 110, y, 110, 24), Qt::AlignRight | Qt::AlignVCenter, s.tutar);
        // From here on the text ends left of the amount. This applies to the lines beneath as well
        // as to the title, which is why the height is measured with the same 110 taken off.
        metinSag -= 110;
    }
    int sagW = 0;
    if (!s.sag.isEmpty()) {
        if (s.sagRozet) {
            // Repeats the width rule of rozetCiz, with the same font and the same 16, because that
            // function doesn't return the width and the title has to stop before the badge.
            sagW = QFontMetrics(AppFonts::ui(12, 700)).horizontalAdvance(s.sag) + 16;
            rozetCiz(p, QRectF(sol, y, metinSag - sol, 22), s.sag, renkOf(s.sagRenk, t), true);
        } else {
            p.setFont(AppFonts::ui(12, 500));
            p.setPen(t.colors().textTertiary);
            sagW = QFontMetrics(p.font()).horizontalAdvance(s.sag);
            p.drawText(QRect(metinSag - sagW, y, sagW, 22), Qt::AlignRight | Qt::AlignVCenter, s.sag);
        }
    }
    // Keeps 8 pixels between the title and the right-hand text. The floor of 10 stops a long text
    // there from giving the title a zero or negative width.
    const int baslikW = std::max(10, metinSag - sol - sagW - 8);
    if (s.baslikChip) {
        rozetCiz(p, QRectF(sol, y, baslikW, 22), s.baslik, renk, false);
    } else {
        p.setFont(baslikFontu());
        p.setPen(t.colors().textPrimary);
        p.drawText(QRect(sol, y, baslikW, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(p.font()).elidedText(s.baslik, Qt::ElideRight, baslikW));
    }
    // Skips the title band. Each later line first moves down 4 and then by its own height, in the
    // same steps as satirYuksekligi.
    y += 22;
    p.setFont(altFontu());
    p.setPen(t.colors().textSecondary);
    for (const QString &a : s.alt) {
        y += 4;
        const int h = altYuksekligi(a, metinSag - sol);
        p.drawText(QRect(sol, y, metinSag - sol, h), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, a);
        y += h;
    }
    if (!s.altKisi.isEmpty()) {
        y += 4;
        AppIcons::paint(p, QRectF(sol, y, 16, 18), Lucide::user, t.colors().textTertiary, 13);
        p.setPen(t.colors().textTertiary);
        p.drawText(QRect(sol + 20, y, metinSag - sol - 20, 18), Qt::AlignLeft | Qt::AlignVCenter, s.altKisi);
    }
}

// Turns rows into a list widget with measuring, painting and accessible texts attached. Callers
// use it for non-empty rows or show an empty state themselves.
AppList<DetaySatiri> *satirListesi(const QList<DetaySatiri> &satirlar, const QString &ad)
{
    ListRowKit<DetaySatiri> kit;
    kit.height = [](const DetaySatiri &s, int width, const AppThemeContext &) { return satirYuksekligi(s, width); };
    kit.paint = &satirCiz;
    kit.name = [](const DetaySatiri &s) { return s.baslik; };
    // The rows are painted, not made of child widgets, so their content has to be put into words
    // for assistive technology. The parts are joined with commas: right-hand text, amount, lines
    // beneath, then the person. Empty right-hand text, amount and person are left out.
    kit.description = [](const DetaySatiri &s) {
        QStringList d;
        if (!s.sag.isEmpty()) d << s.sag;
        if (!s.tutar.isEmpty()) d << s.tutar;
        d << s.alt;
        if (!s.altKisi.isEmpty()) d << s.altKisi;
        return d.join(QStringLiteral(", "));
    };
    // satirCiz already shows focus through the card border.
    kit.ownFocusRing = true;
    auto *list = new AppList<DetaySatiri>(std::move(kit));
    list->setAccessibleName(ad);
    list->setContentMargins(QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()));
    list->replaceAll(satirlar);
    return list;
}

// The fixed object name lets the empty state be found whichever tab it appears in.
QWidget *bosDurum(char32_t ikon, const QString &baslik)
{
    auto *e = new EmptyState(ikon, baslik);
    e->setObjectName(QStringLiteral("detayBos"));
    return e;
}

// A label and its value in a fixed 110 column; "-" for a missing value.
QWidget *detaySatir(const QString &etiket, const QString &deger)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
    row->setSpacing(AppGap::xs());
    auto *e = new AppText(etiket, [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().textSecondary); }, w);
    // The same fixed width in each row lines the values up as a column across a section.
    e->setFixedWidth(110);
    row->addWidget(e);
    auto *v = new AppText(deger.isEmpty() ? QStringLiteral("-") : deger,
                          [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(600).withColor(t.colors().textPrimary); }, w);
    v->setAccessibleName(etiket);
    row->addWidget(v, 1);
    return w;
}

// Stacks label and value rows, in the order given, inside a titled card. Missing values still get
// a row, because detaySatir shows "-" for them.
QWidget *bolum(const QString &baslik, char32_t ikon, const QList<std::pair<QString, QString>> &satirlar)
{
    auto *icerik = new QWidget;
    auto *col = new QVBoxLayout(icerik);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (const auto &[e, v] : satirlar) col->addWidget(detaySatir(e, v));
    return new FinansSectionCard(baslik, ikon, icerik);
}

// A warning card: the text on a tint of its colour.
class UyariKarti : public ThemedWidget {
public:
    // Takes a colour function, not a colour, so icon, text, tint and border are worked out from
    // the current theme each time they are needed.
    UyariKarti(const QString &metin, ColorFn renk, QWidget *parent = nullptr) : ThemedWidget(parent), m_renk(std::move(renk))
    {
        setObjectName(QStringLiteral("detayUyari"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm());
        row->setSpacing(AppGap::xsSm());
        // The text widgets get their own copy of the function, so their style closures don't
        // depend on this object's member.
        ColorFn r = m_renk;
        auto *ikon = new AppText(AppIcons::text(Lucide::circleAlert), [r](const AppThemeContext &t) {
            TextStyle s = t.text().bodyLarge.withColor(r(t));
            // The glyph is a character of the icon font, so the family has to be replaced after
            // the text style is chosen.
            s.family = QString::fromUtf8(AppIcons::kFamily);
            return s;
        }, this);
        row->addWidget(ikon);
        auto *yazi = new AppText(metin, [r](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(600).withColor(r(t)); }, this);
        yazi->setWrap(true);
        yazi->setAccessibleName(metin);
        row->addWidget(yazi, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half pixel inset centres the 1 pixel border on whole pixels and keeps it inside the
        // widget.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        p.fillPath(path, withAlpha(m_renk(t), 0.10));
        p.setPen(QPen(withAlpha(m_renk(t), 0.35), 1));
        p.drawPath(path);
    }

private:
    ColorFn m_renk;
};

// Keeps a widget's minimum height at its height for its width (a wrapping grid in a column
// that scrolls).
class YukseklikIzleyici : public QObject {
public:
    // The watched widget is also the parent, so the filter is deleted along with it. Installing
    // the filter is left to the caller.
    explicit YukseklikIzleyici(QWidget *w) : QObject(w), m_w(w) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_w && e->type() == QEvent::Resize) {
            const int h = m_w->heightForWidth(m_w->width());
            // Acts only on a usable height that differs from the current one. Setting the minimum
            // can cause another resize; that one finds the same value and the chain ends. A height
            // of zero or below means the widget gives no height for its width.
            if (h > 0 && h != m_w->minimumHeight()) m_w->setMinimumHeight(h);
        }
        // The event is only watched. Returning true would keep the resize from reaching the
        // widget.
        return false;
    }

private:
    QWidget *m_w;
};

// The top card of the summary: photo, name, class with birth date, and the blood group when known.
// The name comes in ready for display, with its fallback already applied by govde.
QWidget *kimlikKarti(const CocukOzeti &o, const QString &ad)
{
    auto *icerik = new QWidget;
    auto *row = new QHBoxLayout(icerik);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppGap::smMd());
    auto *foto = new NetworkImageView(icerik);
    foto->setObjectName(QStringLiteral("detayFoto"));
    foto->setFixedSize(64, 64);
    // Half of the 64 pixel side, which makes the photo a circle.
    foto->setCornerRadius(32);
    foto->setErrorGlyph(Lucide::baby, 28);
    foto->setPlaceholderColor([](const AppThemeContext &t) { return withAlpha(t.colors().primary.shade500, 0.12); });
    const CocukKimligi &k = o.cocuk();
    if (!k.fotoUrl().isEmpty()) {
        foto->setUrl(QUrl(k.fotoUrl()));
    } else {
        // No photo: the child icon in the circle.
        auto *l = new QVBoxLayout(foto);
        l->setContentsMargins(0, 0, 0, 0);
        auto *ikon = new AppText(AppIcons::text(Lucide::baby), [](const AppThemeContext &t) {
            TextStyle s = t.text().titleLarge.withSize(28).withColor(t.colors().primary.shade500);
            s.family = QString::fromUtf8(AppIcons::kFamily);
            return s;
        }, foto);
        ikon->setAlignment(Qt::AlignCenter);
        l->addWidget(ikon, 0, Qt::AlignCenter);
    }
    row->addWidget(foto);
    auto *col = new QVBoxLayout;
    col->setSpacing(AppGap::xxs());
    auto *isim = new AppText(ad, [](const AppThemeContext &t) { return t.text().titleMedium.withWeight(800).withColor(t.colors().textPrimary); }, icerik);
    isim->setObjectName(QStringLiteral("detayAd"));
    isim->setAccessibleName(QStringLiteral("Çocuğun adı"));
    col->addWidget(isim);
    // The class name falls back to the age group and then to "-", so the separator before the
    // birth date has something in front of it.
    QString sinif = k.sinifAd();
    if (sinif.isEmpty()) sinif = k.yasGrubu();
    if (sinif.isEmpty()) sinif = QStringLiteral("-");
    auto *alt = new AppText(sinif + QStringLiteral(" • ") + k.dogumTarihi(),
                            [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().textSecondary); }, icerik);
    alt->setObjectName(QStringLiteral("detayAltSatir"));
    col->addWidget(alt);
    if (k.kanGrubu()) {
        auto *kan = new AppText(QStringLiteral("Kan: ") + *k.kanGrubu(),
                                [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(600).withColor(t.colors().danger.shade500); }, icerik);
        col->addWidget(kan);
    }
    row->addLayout(col, 1);
    return new FinansSectionCard(std::nullopt, std::nullopt, icerik);
}

// Builds the first tab from top to bottom: identity, three figures, health warnings, emergency
// contact and details. The values are read once here; a reload builds the tab again.
QWidget *ozetSekmesi(const CocukOzeti &o, const QString &ad)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QVBoxLayout *col = body.column;
    col->addWidget(kimlikKarti(o, ad));

    const double devam = o.devamYuzdesi();
    const qint64 bekleyen = o.bekleyenOdemeSayisi();
    auto *devamKart = new AppStatCard(QStringLiteral("Devam"), QStringLiteral("%") + QString::number(std::round(devam), 'f', 0),
                                         Lucide::check, [devam](const AppThemeContext &t) {
                                             // The limit is tested on the exact percentage while
                                             // the text shows it rounded: 79.6 reads "%80" and has
                                             // the warning colour, 80.0 has the success colour.
                                             return devam >= 80 ? t.colors().success.shade500 : t.colors().warning.shade600;
                                         });
    devamKart->setObjectName(QStringLiteral("detayDevam"));
    auto *aidatKart = new AppStatCard(QStringLiteral("Bekleyen Aidat"), QString::number(bekleyen), Lucide::wallet,
                                         [bekleyen](const AppThemeContext &t) {
                                             return bekleyen < 1 ? t.colors().success.shade500 : t.colors().danger.shade500;
                                         });
    aidatKart->setObjectName(QStringLiteral("detayBekleyenAidat"));
    auto *saglikKart = new AppStatCard(QStringLiteral("Sağlık Kaydı"), QString::number(o.saglik().size()), Lucide::heart,
                                          [](const AppThemeContext &t) { return t.colors().info.shade500; });
    saglikKart->setObjectName(QStringLiteral("detaySaglikSayisi"));
    auto *grid = new AppStatGrid({devamKart, aidatKart, saglikKart});
    // The scrolling column sizes by minimum heights: the grid asks for the rows it wraps into.
    grid->installEventFilter(new YukseklikIzleyici(grid));
    col->addWidget(grid);

    const CocukKimligi &k = o.cocuk();
    // Adds a card just for a non-empty value, so a child without allergies, chronic illness or
    // medicine has no gap here. The calls below set the order of the cards.
    const auto uyari = [&](const QString &v, const QString &onek, ColorFn renk) {
        if (!v.isEmpty()) col->addWidget(new UyariKarti(onek + v, std::move(renk)));
    };
    uyari(k.alerjiler(), QStringLiteral("Alerji: "), [](const AppThemeContext &t) { return t.colors().danger.shade500; });
    uyari(k.kronik(), QStringLiteral("Kronik: "), [](const AppThemeContext &) { return ColorScales::redOrange().shade600; });
    uyari(k.ilaclar(), QStringLiteral("Düzenli ilaç: "), [](const AppThemeContext &t) { return t.colors().warning.shade600; });

    col->addWidget(bolum(QStringLiteral("Acil Durum"), Lucide::phone,
                         {{QStringLiteral("Acil Kişi"), k.acilKisi()},
                          {QStringLiteral("Acil Telefon"), k.acilTelefon()}}));
    col->addWidget(bolum(QStringLiteral("Bilgi"), Lucide::fileText,
                         {{QStringLiteral("Cinsiyet"), k.cinsiyet()},
                          {QStringLiteral("TC No"), k.tcNo()},
                          {QStringLiteral("Kayıt Tarihi"), k.kayitTarihi()},
                          {QStringLiteral("Sınıf"), k.sinifAd()}}));
    // Takes up spare height, so the cards stay at the top when the content is shorter than the
    // page.
    col->addStretch(1);
    return body.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::lg()));
}

// Chooses between the empty state and the list. ad names the list for assistive technology,
// bosMetin is what the user reads when there are no rows.
QWidget *listeSekmesi(const QList<DetaySatiri> &satirlar, const QString &ad, char32_t bosIkon, const QString &bosMetin)
{
    if (satirlar.isEmpty()) return bosDurum(bosIkon, bosMetin);
    return satirListesi(satirlar, ad);
}

QList<DetaySatiri> saglikSatirlari(const CocukOzeti &o)
{
    QList<DetaySatiri> out;
    for (const CocukKaydi &e : o.saglik()) {
        DetaySatiri s{.ikon = Lucide::heart, .renk = Aile::tehlike};
        s.baslik = e.baslik().isEmpty() ? QStringLiteral("-") : e.baslik();
        s.sag = e.tarih();
        // An empty line would still take 4 pixels plus a text height in satirYuksekligi, so empty
        // fields are not added.
        if (!e.aciklama().isEmpty()) s.alt << e.aciklama();
        out.append(s);
    }
    return out;
}

QList<DetaySatiri> portfolyoSatirlari(const CocukOzeti &o)
{
    QList<DetaySatiri> out;
    for (const CocukKaydi &e : o.portfolyo()) {
        DetaySatiri s{.ikon = Lucide::star, .renk = Aile::birincil};
        s.baslik = e.baslik().isEmpty() ? QStringLiteral("-") : e.baslik();
        s.sag = e.tarih();
        if (!e.gelisimAlani().isEmpty()) s.alt << e.gelisimAlani();
        if (!e.aciklama().isEmpty()) s.alt << e.aciklama();
        out.append(s);
    }
    return out;
}

// Maps an attendance code to a colour. The three listed codes have their own; an absence, an empty
// code and an unknown one all end in the danger colour.
Aile devamRengi(const QString &kod)
{
    if (kod == QLatin1String("geldi")) return Aile::basari;
    if (kod == QLatin1String("gec_geldi")) return Aile::uyari;
    if (kod == QLatin1String("izinli")) return Aile::bilgi;
    return Aile::tehlike;
}

QList<DetaySatiri> devamSatirlari(const CocukOzeti &o)
{
    QList<DetaySatiri> out;
    for (const CocukDevamKaydi &e : o.devamsizlik()) {
        const Aile a = devamRengi(e.durum());
        // The check mark is for "geldi" alone. Arriving late, being excused and the rest share the
        // clock and differ by colour.
        DetaySatiri s{.ikon = a == Aile::basari ? Lucide::check : Lucide::clock, .renk = a};
        s.baslik = e.tarih().isEmpty() ? QStringLiteral("-") : e.tarih();
        s.sag = e.durumAdi();
        s.sagRozet = true;
        s.sagRenk = a;
        out.append(s);
    }
    return out;
}

// Paid is tested before the status text, so a paid entry is green whatever durum says. The plate
// tells late from merely open, while the amount just tells paid from unpaid: an open payment of
// 500 that isn't late has a warning plate and a "-" amount in the danger colour.
QList<DetaySatiri> odemeSatirlari(const CocukOzeti &o)
{
    QList<DetaySatiri> out;
    for (const CocukOdemesi &e : o.odemeler()) {
        const bool odendi = e.odendi();
        const Aile a = odendi ? Aile::basari : (e.durum() == QLatin1String("gecikti") ? Aile::tehlike : Aile::uyari);
        DetaySatiri s{.ikon = Lucide::wallet, .renk = a};
        s.baslik = e.planAdi().isEmpty() ? QStringLiteral("Ödeme") : e.planAdi();
        if (!e.tarih().isEmpty()) s.alt << e.tarih();
        s.tutar = (odendi ? QStringLiteral("+") : QStringLiteral("-")) + AppFormat::currency(e.tutar());
        s.tutarRenk = odendi ? Aile::basari : Aile::tehlike;
        out.append(s);
    }
    return out;
}

QList<DetaySatiri> veliSatirlari(const CocukOzeti &o)
{
    QList<DetaySatiri> out;
    for (const CocukVelisi &e : o.veliler()) {
        DetaySatiri s{.ikon = Lucide::user, .renk = Aile::bilgi};
        s.baslik = e.adSoyad();
        if (!e.yakinlik().isEmpty()) s.alt << e.yakinlik();
        if (!e.telefon().isEmpty()) s.alt << QStringLiteral("☎ ") + e.telefon();
        out.append(s);
    }
    return out;
}

QList<DetaySatiri> gozlemSatirlari(const QList<GozlemNotu> &notlar)
{
    QList<DetaySatiri> out;
    for (const GozlemNotu &n : notlar) {
        DetaySatiri s{.ikon = Lucide::clipboardList, .renk = Aile::birincil};
        s.baslik = n.kategoriEtiket();
        s.baslikChip = true;
        // Keeps the part before the first space, which drops a time that follows the date. A value
        // without a space stays whole.
        s.sag = n.tarih().section(QLatin1Char(' '), 0, 0);
        s.alt << n.not_();
        s.altKisi = n.yazan();
        out.append(s);
    }
    return out;
}

// The "Veliye Mesaj" bar: the success family, a message icon, the text and a chevron; busy
// (a spinner in place of the icon, taps ignored) while the chat is being started.
QWidget *veliMesajKisayolu(QWidget *sayfa, qint64 cocukId, const std::shared_ptr<SaveAction> &aciliyor)
{
    auto *btn = new AppActionButton(QStringLiteral("Veliye Mesaj"));
    btn->setObjectName(QStringLiteral("veliyeMesaj"));
    btn->setGlyph(Lucide::messageCircle);
    btn->setExpanding(true);
    btn->setAccentFn([](const AppThemeContext &t) { return t.colors().success.shade600; });
    // Ties the button to the shared guard and not to a local flag, so a button built anew by a
    // reload shows a chat start that is still running.
    bindBusy(btn, *aciliyor);
    // The page may be closed while the button's closure or the coroutine still exists; the guarded
    // pointer then reads as null.
    QPointer<QWidget> p = sayfa;
    QObject::connect(btn, &QAbstractButton::clicked, btn, [p, cocukId, aciliyor] {
        const auto &fn = KresCocukDetayView::veliyeMesaj();
        // The hook is looked up at the click, so it may be registered after the page was built.
        // This test comes before begin(), so the notice doesn't make the button busy.
        if (!fn) {
            AppToast::info(QStringLiteral("Mesajlaşma henüz kullanıma açılmadı."));
            return;
        }
        auto running = aciliyor->begin();
        if (!running || !p) return;
        // The lambda captures nothing and gets its values as parameters, because those are kept in
        // the coroutine frame while the lambda object itself is gone after the first suspension.
        // Holding running there keeps the busy state until the chat start finishes or throws.
        spawnDetached([](QPointer<QWidget> p, qint64 id, std::shared_ptr<SaveAction> a, SaveAction::Running running) -> QCoro::Task<> {
            Q_UNUSED(a)
            Q_UNUSED(running)
            co_await KresCocukDetayView::veliyeMesaj()(p, id);
        }(p, cocukId, aciliyor, std::move(running)), QStringLiteral("kres.cocuk-detay"));
    });
    return btn;
}

// The message bar stays above the content whether or not guardians are recorded; the list or the
// empty state takes the remaining height.
QWidget *velilerSekmesi(QWidget *sayfa, const CocukOzeti &o, qint64 cocukId, const std::shared_ptr<SaveAction> &aciliyor)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), 0);
    col->setSpacing(AppGap::xxs());
    col->addWidget(veliMesajKisayolu(sayfa, cocukId, aciliyor));
    const QList<DetaySatiri> satirlar = veliSatirlari(o);
    if (satirlar.isEmpty()) {
        col->addWidget(bosDurum(Lucide::users, QStringLiteral("Veli kaydı yok")), 1);
    } else {
        auto *list = satirListesi(satirlar, QStringLiteral("Veliler"));
        // The column already provides the side margins, so the list's own are set to zero to line
        // its cards up with the bar.
        list->setContentMargins(QMargins(0, AppGap::sm(), 0, AppGap::md()));
        col->addWidget(list, 1);
    }
    return w;
}

// The seven tabs: a chip strip over a stack of their pages.
class Sekmeler : public QWidget {
public:
    static const QStringList &adlar()
    {
        // The position in this list is the tab's index. The pages passed in by govde have to
        // follow the same order, and govde takes the last entry to be the observation notes.
        static const QStringList list{QStringLiteral("Özet"),    QStringLiteral("Sağlık"),  QStringLiteral("Portfolyo"),
                                      QStringLiteral("Devamsızlık"), QStringLiteral("Ödemeler"), QStringLiteral("Veliler"),
                                      QStringLiteral("Gözlem")};
        return list;
    }

    // secili belongs to the caller and is shared, so the choice outlives this widget. A chip only
    // writes the index; the strip and the stack each react to the change by themselves.
    Sekmeler(std::shared_ptr<Rx<int>> secili, QList<QWidget *> sayfalar, QWidget *parent = nullptr)
        : QWidget(parent), m_secili(std::move(secili))
    {
        setObjectName(QStringLiteral("detaySekmeler"));
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        auto *serit = new Reactive(this, [this](Reactive &r) {
            // Reading the value inside the builder makes the strip depend on it, so a new choice
            // rebuilds the chips with the right one marked.
            const int s = (*m_secili)();
            auto *w = new QWidget;
                auto *row = new QHBoxLayout(w);
            row->setContentsMargins(AppGap::sm(), AppGap::xs(), AppGap::sm(), AppGap::xs());
            row->setSpacing(AppGap::xs());
            for (int i = 0; i < adlar().size(); ++i) {
                auto sec = m_secili;
                row->addWidget(new AppFilterChip(adlar()[i], i == s, [sec, i] { *sec = i; }, w));
            }
            row->addStretch(1);
            auto *scroll = new QScrollArea;
            scroll->setFrameShape(QFrame::NoFrame);
            // Lets the strip fill the width when there is room. On a narrow page the seven chips
            // keep their size and scroll sideways.
            scroll->setWidgetResizable(true);
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setFocusPolicy(Qt::NoFocus);
            makePlainScrollArea(scroll);
            scroll->setWidget(w);
            // Fixes the strip to the height of its chips plus 6, so the stack below gets the rest
            // of the page.
            scroll->setFixedHeight(w->sizeHint().height() + 6);
            r.set(scroll);
        });
        col->addWidget(serit);
        m_stack = new QStackedWidget(this);
        for (QWidget *s : sayfalar) m_stack->addWidget(s);
        col->addWidget(m_stack, 1);
        // The stack changes its visible page and keeps the others, so a list's scroll position
        // survives a change of tab.
        effect(this, [this] { m_stack->setCurrentIndex((*m_secili)()); });
    }

private:
    std::shared_ptr<Rx<int>> m_secili;
    QStackedWidget *m_stack;
};

// Every opening of a page has its own chosen tab, message guard and the messaging hook.
KresCocukDetayView::VeliyeMesaj &hook()
{
    // One function for the whole process, shared by all pages. It starts empty, and until
    // setVeliyeMesaj fills it the message button shows a notice instead.
    static KresCocukDetayView::VeliyeMesaj fn;
    return fn;
}

// Builds the body while the page is still under construction. sayfa is therefore a shared cell,
// filled in later by the constructor and read when the summary is turned into widgets.
QWidget *govde(std::shared_ptr<Ctl> c, qint64 cocukId, std::optional<QString> cocukAdi, std::shared_ptr<QPointer<QWidget>> sayfa)
{
    // Created here and not in the builder below, which runs again for newly loaded data: the
    // chosen tab and a running chat start carry over.
    auto secili = std::make_shared<Rx<int>>(0);
    auto aciliyor = std::make_shared<SaveAction>();
    // The closures borrow the controller. After this function returns, the page's m_c is what
    // keeps it alive.
    Ctl *ctl = c.get();
    LoadViews views;
    views.retry = [ctl] { ctl->retry(); };
    views.errorTitle = QStringLiteral("Çocuk bilgileri yüklenemedi");
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(LoadRegion::of<CocukOzeti>(w, c->ozet, [ctl, cocukId, cocukAdi, secili, aciliyor, sayfa](const CocukOzeti &o) -> QWidget * {
        // The name from the route is passed along as the fallback for the record's own name. If
        // the result is still empty, the summary tab shows the general title.
        const QString ad = o.cocuk().adSoyad(cocukAdi.value_or(QString()));
        LoadViews gv;
        gv.retry = [ctl] { spawnDetached(ctl->gozlemYukle(), QStringLiteral("kres.cocuk-detay")); };
        gv.emptyTitle = QStringLiteral("Bu çocuk için gözlem notu yok");
        gv.errorTitle = QStringLiteral("Gözlemler yüklenemedi");
        // Copied before gv is moved into the region below, because the banner needs the same
        // retry.
        const std::function<void()> gozlemRetry = gv.retry;
        QWidget *gozlem = LoadRegion::of<QList<GozlemNotu>>(nullptr, ctl->gozlemler, [](const QList<GozlemNotu> &n) -> QWidget * {
            return satirListesi(gozlemSatirlari(n), QStringLiteral("Gözlem notları"));
        }, std::move(gv));
        auto *sekmeler = new Sekmeler(secili, {
            ozetSekmesi(o, ad.isEmpty() ? QStringLiteral("Çocuk Detayı") : ad),
            listeSekmesi(saglikSatirlari(o), QStringLiteral("Sağlık kayıtları"), Lucide::heart, QStringLiteral("Sağlık kaydı yok")),
            listeSekmesi(portfolyoSatirlari(o), QStringLiteral("Portfolyo"), Lucide::star, QStringLiteral("Portfolyo boş")),
            listeSekmesi(devamSatirlari(o), QStringLiteral("Devamsızlık kayıtları"), Lucide::calendar, QStringLiteral("Devamsızlık kaydı yok")),
            listeSekmesi(odemeSatirlari(o), QStringLiteral("Ödemeler"), Lucide::wallet, QStringLiteral("Ödeme planı yok")),
            velilerSekmesi(*sayfa, o, cocukId, aciliyor),
            gozlem,
        });
        // The notes load with the summary but show in their own tab: their failure shows over
        // the other tabs too.
        auto *kutu = new QWidget;
        auto *v = new QVBoxLayout(kutu);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        // The last of seven names, index 6. It has to stay the position of the notes among the
        // pages above.
        const int gozlemSekmesi = int(Sekmeler::adlar().size()) - 1;
        // Active while another tab is open. On the notes tab the region shows its own error, and
        // the banner would say the same twice.
        v->addWidget(LoadNotice::banner(kutu, {{ctl->gozlemler, QStringLiteral("Gözlemler yüklenemedi"), gozlemRetry}},
                                        {.active = [secili, gozlemSekmesi] { return (*secili)() != gozlemSekmesi; },
                                         .margins = QMargins(AppGap::md(), AppGap::xs(), AppGap::md(), 0)}));
        v->addWidget(sekmeler, 1);
        return kutu;
    }, std::move(views)), 1);
    return w;
}


} // namespace

void KresCocukDetayView::setVeliyeMesaj(VeliyeMesaj fn) { hook() = std::move(fn); }
const KresCocukDetayView::VeliyeMesaj &KresCocukDetayView::veliyeMesaj() { return hook(); }

// Accepts a bare id or a map with "cocuk_id", holding a number or a numeric text. 0 stands for "no
// id" and is what a missing key, an unreadable text or an unsuitable type gives.
qint64 KresCocukDetayView::idOfArguments(const QVariant &arguments)
{
    const auto idOf = [](const QVariant &v) -> qint64 {
        if (v.typeId() == QMetaType::QString) {
            const auto n = JsonParse::parseInt(QStringView(v.toString()));
            return n.value_or(0);
        }
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok) return 0;
        // A real number is an id only when it is whole.
        if (v.typeId() == QMetaType::Double && double(n) != v.toDouble()) return 0;
        return n;
    };
    if (arguments.typeId() == QMetaType::QVariantMap) return idOf(arguments.toMap().value(QStringLiteral("cocuk_id")));
    if (arguments.typeId() == QMetaType::QVariantHash) return idOf(arguments.toHash().value(QStringLiteral("cocuk_id")));
    return idOf(arguments);
}

// Looks up the controller under the tag of this child, so it has to be registered before the page
// is created. The other constructor uses it without a null check.
KresCocukDetayView::KresCocukDetayView(qint64 cocukId, std::optional<QString> cocukAdi, QWidget *parent)
    : KresCocukDetayView(cocukId, cocukAdi, Di::findShared<Ctl>(KresSayfaBinding::cocukDetayEtiketi(cocukId)), parent)
{
}

namespace {
// Carries the page cell from govdeIle, which runs while the base class is being initialised, to
// the constructor body, where the page can be stored. It is one slot for all pages, so no second
// page of this kind may start being built between the two.
std::shared_ptr<QPointer<QWidget>> &bekleyenSayfa()
{
    static std::shared_ptr<QPointer<QWidget>> p;
    return p;
}
QWidget *govdeIle(std::shared_ptr<Ctl> c, qint64 id, std::optional<QString> ad)
{
    bekleyenSayfa() = std::make_shared<QPointer<QWidget>>();
    return govde(std::move(c), id, std::move(ad), bekleyenSayfa());
}
} // namespace

// The body is made from a copy of c in the base initialiser, and c is moved into m_c afterwards.
// That order is fixed by the language: bases come before members.
KresCocukDetayView::KresCocukDetayView(qint64 cocukId, std::optional<QString> cocukAdi, std::shared_ptr<Ctl> c, QWidget *parent)
    : KresPageScaffold({.title = cocukAdi && !cocukAdi->trimmed().isEmpty() ? cocukAdi->trimmed() : QStringLiteral("Çocuk Detayı"),
                        .subtitle = QStringLiteral("Bilgi, sağlık, gelişim, ödeme"),
                        .body = govdeIle(c, cocukId, cocukAdi)},
                       parent),
      m_cocukId(cocukId), m_tag(KresSayfaBinding::cocukDetayEtiketi(cocukId)), m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresCocukDetayView"));
    // The title from the route stays in use until the summary brings a name.
    m_baslik = title();
    const QString yedek = cocukAdi.value_or(QString());
    effect(this, [this, yedek] {
        // During loading or after an error the previous title is left alone, so a reload doesn't
        // make it flicker.
        if (m_c->ozet.phase() != LoadPhase::data || !m_c->ozet.hasValue()) return;
        const QString ad = m_c->ozet.value().cocuk().adSoyad(yedek);
        m_baslik = ad.isEmpty() ? QStringLiteral("Çocuk Detayı") : ad;
        basligiUygula();
    });
    *bekleyenSayfa() = this;
    bekleyenSayfa().reset();
    spawnDetached(m_c->yukle(cocukId), QStringLiteral("kres.cocuk-detay"));
    Ctl *ctl = m_c.get();
    // Joins the page to the shared refresh, which reloads through the controller. The first load
    // above needs the child's id, the reload doesn't take it again.
    PageRefresh::katil(this, [ctl] { spawnDetached(ctl->reload(), QStringLiteral("kres.cocuk-detay")); });
}

void KresCocukDetayView::basligiUygula()
{
    // Looks the label up on each call instead of keeping a pointer, because the frame around the
    // body can be replaced. Without such a label nothing happens, and m_baslik keeps the text for
    // the next call.
    if (auto *t = findChild<AppText *>(QStringLiteral("pageTitle"))) t->setText(m_baslik);
}

void KresCocukDetayView::resizeEvent(QResizeEvent *e)
{
    KresPageScaffold::resizeEvent(e);
    // The narrow frame may have been built anew around the body.
    QPointer<KresCocukDetayView> self = this;
    // Waits until control is back in the event loop, so a frame rebuilt by this resize has its
    // label before the title is written.
    QTimer::singleShot(0, this, [self] { if (self) self->basligiUygula(); });
}

KresCocukDetayView::~KresCocukDetayView()
{
    // Only the page's own controller goes: a newer page of the same child may hold the tag.
    if (Di::findShared<Ctl>(m_tag) == m_c) Di::remove<Ctl>(m_tag);
}
