/*
 * Shows the notification centre: a bar of category chips above a stack that holds a loader, an
 * error, an empty state or the list. The state lives in the shared BildirimController; effects
 * read it and update chips, stack, list and footer, while clicks, keys and swipes start coroutines
 * that call the controller and show a toast when it answers false. Rows are painted, not built
 * from widgets, so measuring, drawing and hit testing rely on the same geometry helpers and must
 * change together. The widgets have to exist before the effects that fill them, and a coroutine
 * checks that the page still lives before touching it after a wait.
 */
#include "app/modules/bildirim/views/bildirim_merkezi_view.h"

#include "app/core/format/tarih.h"
#include "app/core/page/load_region.h"
#include "app/core/navigation/detail_nav.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/decorative_surfaces.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "app/modules/bildirim/widgets/bildirim_bell.h"
#include "app/modules/bildirim/widgets/bildirim_renkleri.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStackedWidget>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

char32_t kategoriGlyph(BildirimKategori kategori)
{
    // The switch has no default, so a value outside the listed categories keeps the bell.
    char32_t g = Lucide::bell;
    switch (kategori) {
    case BildirimKategori::mesaj: g = Lucide::messageCircle; break;
    case BildirimKategori::duyuru: g = Lucide::megaphone; break;
    case BildirimKategori::akis: g = Lucide::rss; break;
    case BildirimKategori::odeme: g = Lucide::wallet; break;
    case BildirimKategori::kurumZili: g = Lucide::bellRing; break;
    case BildirimKategori::gunSonu: g = Lucide::moon; break;
    case BildirimKategori::ders: g = Lucide::bookOpen; break;
    case BildirimKategori::yemek: g = Lucide::utensils; break;
    case BildirimKategori::saglik: g = Lucide::heart; break;
    case BildirimKategori::gelisim: g = Lucide::chartBar; break;
    case BildirimKategori::gorusme: g = Lucide::users; break;
    case BildirimKategori::aktivite: g = Lucide::clipboardCheck; break;
    case BildirimKategori::etkinlik: g = Lucide::partyPopper; break;
    case BildirimKategori::sistem: g = Lucide::info; break;
    }
    return g;
}

// Row geometry in pixels, used by measuring, painting and hit testing alike.
constexpr int kSquare = 44;
constexpr int kPad = 14;
constexpr int kGap = 8;      // between rows
constexpr int kBin = 32;     // the delete place at the row's end

// The weight depends on the read state, so the same title can wrap differently once it is read.
// Measuring and painting must both pass the row's own state.
QFont baslikFont(bool okundu) { return AppFonts::ui(15, okundu ? 600 : 800); }
QFont mesajFont() { return AppFonts::ui(13.5, 400); }
QFont altFont() { return AppFonts::ui(12, 600); }

// Lays `text` out in at most `maxLines` lines of `width`, the last one cut with an ellipsis.
QStringList satirlar(const QString &text, const QFont &font, int width, int maxLines)
{
    QStringList out;
    // No lines for an empty text or a row too narrow to hold any; callers that need a title line
    // of height add it themselves.
    if (text.isEmpty() || width <= 0)
        return out;
    // Only as much of the text is laid out as the lines can show.
    const QString shown = text.left(qsizetype(maxLines + 1) * std::max(64, width));
    // With two lines and a width of 300, at most 900 characters reach the layout. The piece is a
    // prefix of the text, so positions found in it are valid in the whole text too.
    QTextLayout layout(shown, font);
    layout.beginLayout();
    int start = 0;
    while (out.size() < maxLines) {
        QTextLine line = layout.createLine();
        // The piece is used up before the line limit, so a short text gives fewer lines than
        // allowed.
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        start = line.textStart();
        const QString part = shown.mid(start, line.textLength());
        // The last permitted line takes everything from its start to the end of the full text, not
        // just what the layout put on it, so the ellipsis appears when something is really left
        // over. simplified() turns line breaks into spaces, which keeps the rest on one line.
        if (out.size() == maxLines - 1) {
            out << AppText::elided(QFontMetricsF(font), text.mid(start).simplified(), width);
            break;
        }
        out << part.trimmed();
    }
    layout.endLayout();
    // Every character of the piece fit (zero-width ones): the text still goes on.
    if (!out.isEmpty() && out.size() < maxLines && shown.size() < text.size())
        out.last() = AppText::elided(QFontMetricsF(font), out.last() + QStringLiteral(" ") + text.mid(shown.size()), width);
    return out;
}

// What remains beside the paddings, the category square, the 12 px between square and text, and
// the delete place. A row of 400 leaves 400 - 28 - 44 - 12 - 32 = 284.
int metinGenisligi(int rowWidth) { return rowWidth - 2 * kPad - kSquare - 12 - kBin; }

// Adds up the same steps satirCiz walks down with its y: padding, title, 4 and the message if
// there is one, 6 and the bottom line, padding. A spacing changed in only one of the two makes
// text overrun the card or leaves a hole.
int satirYuksekligi(const Bildirim &b, int width)
{
    const int w = metinGenisligi(width);
    const QFontMetrics bf(baslikFont(b.okundu())), mf(mesajFont()), af(altFont());
    // An empty title still takes one line, as in painting. The 14 taken off the width leaves room
    // for the unread dot after the last title line, and is taken off for read rows too.
    int h = kPad + std::max(1, int(satirlar(b.baslik(), baslikFont(b.okundu()), w - 14, 2).size())) * bf.lineSpacing();
    if (b.mesaj() && !b.mesaj()->isEmpty())
        h += 4 + int(satirlar(*b.mesaj(), mesajFont(), w, 2).size()) * mf.lineSpacing();
    h += 6 + af.lineSpacing() + kPad;
    // The card is never lower than the square with its paddings, so the smallest row is 44 + 28 +
    // 8 = 80, the last 8 being the gap below the card.
    return std::max(h, kSquare + 2 * kPad) + kGap;
}

// Takes the full row rectangle, gap included. For a row of 400 x 80 at the origin the result
// starts at x 361, y 10 and is 32 px square. Painting, the list's hit test and the mouse handling
// all ask here, so the icon and the place that reacts to it stay the same.
QRect binRect(const QRect &row)
{
    const QRect card = row.adjusted(0, 0, 0, -kGap);
    return QRect(card.right() - kPad - kBin + 8, card.top() + kPad - 4, kBin, kBin);
}

// Paints one row from top to bottom, with y moving on after each block. Fonts, widths and line
// limits must equal those in satirYuksekligi, which reserved the space.
void satirCiz(QPainter &p, const ListRowPaint &r, const Bildirim &b)
{
    const AppColors &c = r.theme.colors();
    const auto renk = gradient(b.kategori());
    const QRect card = r.rect.adjusted(0, 0, 0, -kGap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset keeps the 1 px border inside the card and on whole pixels.
    path.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    // An unread card gets the surface colour first, since the category tint over it is only 6 %
    // opaque and would otherwise show what lies behind. The hover colour is used for read cards
    // only.
    if (!b.okundu()) {
        QColor fill = renk[0];
        fill.setAlphaF(0.06);
        p.fillPath(path, c.surface);
        p.fillPath(path, fill);
        QColor kenar = renk[0];
        kenar.setAlphaF(0.32);
        p.setPen(QPen(kenar, 1));
    } else {
        p.fillPath(path, r.hovered ? c.hover : c.surface);
        p.setPen(QPen(c.border, 1));
    }
    p.drawPath(path);
    if (r.focused) {
        p.setPen(QPen(c.primary.shade500, 2));
        p.drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 14, 14);
    }

    // The category square.
    const QRectF kare(card.left() + kPad, card.top() + kPad, kSquare, kSquare);
    QLinearGradient g(kare.topLeft(), kare.bottomRight());
    g.setColorAt(0, renk[0]);
    g.setColorAt(1, renk[1]);
    QPainterPath karePath;
    karePath.addRoundedRect(kare, 12, 12);
    p.fillPath(karePath, g);
    p.setFont(AppIcons::font(22));
    p.setPen(Qt::white);
    p.drawText(kare, Qt::AlignCenter, BildirimMerkeziView::kategoriIkonu(b.kategori()));

    // The right edge of a QRectF is left plus width, so the text starts 14 + 44 + 12 = 70 px from
    // the card's left edge.
    const int x = int(kare.right()) + 12;
    const int w = metinGenisligi(card.width());
    int y = card.top() + kPad;
    const QFont bf = baslikFont(b.okundu());
    const QFontMetrics bfm(bf);
    p.setFont(bf);
    p.setPen(c.textPrimary);
    const QStringList baslik = satirlar(b.baslik(), bf, w - 14, 2);
    int sonGenislik = 0;
    for (const QString &line : baslik) {
        p.drawText(QRect(x, y, w, bfm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        // Overwritten on each pass, so after the loop it holds the width of the last title line,
        // where the unread dot goes.
        sonGenislik = bfm.horizontalAdvance(line);
        y += bfm.lineSpacing();
    }
    // Keeps the line that satirYuksekligi reserved for an empty title.
    if (baslik.isEmpty())
        y += bfm.lineSpacing();
    if (!b.okundu()) {
        const double cx = x + std::min(sonGenislik, w - 10) + 8;
        // y already stands below the title, so half a line back up is the middle of its last line.
        const double cy = y - bfm.lineSpacing() / 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(renk[0]);
        p.drawEllipse(QPointF(cx, cy), 4, 4);
        p.setBrush(Qt::NoBrush);
    }
    if (b.mesaj() && !b.mesaj()->isEmpty()) {
        y += 4;
        const QFontMetrics mfm(mesajFont());
        p.setFont(mesajFont());
        p.setPen(c.textSecondary);
        for (const QString &line : satirlar(*b.mesaj(), mesajFont(), w, 2)) {
            p.drawText(QRect(x, y, w, mfm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += mfm.lineSpacing();
        }
    }
    y += 6;
    const QFontMetrics afm(altFont());
    p.setFont(altFont());
    p.setPen(renk[0]);
    const QString etiketi = etiket(b.kategori());
    p.drawText(QRect(x, y, w, afm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, etiketi);
    // The separator dot fills the 4 px from ex, and the time starts 10 px after ex, which leaves 6
    // px free on both sides of the dot.
    const int ex = x + afm.horizontalAdvance(etiketi) + 6;
    p.setPen(Qt::NoPen);
    p.setBrush(c.textTertiary);
    p.drawEllipse(QPointF(ex + 2, y + afm.lineSpacing() / 2.0), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(c.textTertiary);
    p.drawText(QRect(ex + 10, y, w, afm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, timeAgoTr(b.createdAt()));

    // The delete place.
    const QRect bin = binRect(r.rect);
    // The icon turns red only while the pointer is over the delete place itself, not anywhere on
    // the row.
    const bool binHover = r.hovered && bin.contains(r.mouse);
    p.setFont(AppIcons::font(18));
    p.setPen(binHover ? c.danger.shade500 : c.textTertiary);
    p.drawText(bin, Qt::AlignCenter, AppIcons::text(Lucide::trash2));
}

// One chip of the filter bar: icon, label and the unread pill.
class KategoriCip : public HoverButton {
public:
    // A chip without an icon passes nullopt; sizeHint and paintEvent then both leave out the 22 px
    // of the icon.
    KategoriCip(const QString &label, std::optional<char32_t> icon, const RoleColorScheme &scheme, QWidget *parent)
        : HoverButton(parent), m_label(label), m_icon(icon), m_scheme(scheme)
    {
        setAccessibleName(label);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // draws its own pill-shaped focus mark
        setCursor(Qt::PointingHandCursor);
    }
    // Called by the chip's effect whenever the selection or its count changes. The state is also
    // put into words for screen readers: a selected chip with three unread reads "seçili, 3
    // okunmamış", an unselected one with none gets an empty description.
    void setState(bool selected, qint64 count)
    {
        m_selected = selected;
        m_count = count;
        setAccessibleDescription((selected ? QStringLiteral("seçili") : QString())
                                 + (count > 0 ? (selected ? QStringLiteral(", ") : QString()) + QString::number(count)
                                                    + QStringLiteral(" okunmamış")
                                              : QString()));
        // The pill comes, goes and widens with the count, so the layout has to ask for the size
        // again; a repaint alone would cut it off.
        updateGeometry();
        update();
    }
    bool selected() const { return m_selected; }
    qint64 count() const { return m_count; }
    // Mirrors the steps of x in paintEvent: 14 px at each end, 22 for the icon, 8 before the pill.
    // A 40 px label with an icon and a one-digit count needs 28 + 40 + 22 + 8 + 20 = 118, given
    // the pill's least width.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(AppFonts::ui(13, 700));
        int w = 28 + fm.horizontalAdvance(m_label);
        if (m_icon)
            w += 22;
        if (m_count > 0)
            w += 8 + pillWidth();
        return QSize(w, 36);
    }

protected:
    int pillWidth() const
    {
        const QFontMetrics fm(AppFonts::ui(11, 800));
        // The lower limit equals the pill's height, so a single digit sits in a circle; longer
        // numbers stretch it, with 5 px on either side.
        return std::max(20, fm.horizontalAdvance(QString::number(m_count)) + 10);
    }
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        const AppThemeContext t(this);
        const AppColors &c = t.colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(box, box.height() / 2, box.height() / 2);
        QColor fg;
        if (m_selected) {
            QLinearGradient g(box.topLeft(), box.bottomRight());
            // A scheme with fewer than two gradient colours falls back to its primary colour for
            // the missing ones.
            g.setColorAt(0, m_scheme.primaryGradient.value(0, m_scheme.primary));
            g.setColorAt(1, m_scheme.primaryGradient.value(1, m_scheme.primary));
            p.fillPath(path, g);
            fg = Qt::white;
        } else {
            p.fillPath(path, isHovered() ? c.hover : c.surface);
            p.setPen(QPen(c.border, 1));
            p.drawPath(path);
            fg = c.textPrimary;
        }
        if (hasFocus()) {
            p.setPen(QPen(c.primary.shade500, 2));
            p.drawRoundedRect(box.adjusted(1, 1, -1, -1), box.height() / 2 - 1, box.height() / 2 - 1);
        }
        int x = 14;
        if (m_icon) {
            p.setFont(AppIcons::font(16));
            p.setPen(fg);
            p.drawText(QRect(x, 0, 18, height()), Qt::AlignCenter, AppIcons::text(*m_icon));
            x += 22;
        }
        const QFont f = AppFonts::ui(13, 700);
        p.setFont(f);
        p.setPen(fg);
        const int lw = QFontMetrics(f).horizontalAdvance(m_label);
        p.drawText(QRect(x, 0, lw + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
        x += lw + 8;
        if (m_count > 0) {
            const QRectF pill(x, (height() - 20) / 2.0, pillWidth(), 20);
            QPainterPath pp;
            pp.addRoundedRect(pill, 10, 10);
            // The selected chip is already filled with the scheme's colours, so its pill is a
            // translucent light patch; on the plain surface the primary colour sets it apart.
            QColor bg = m_selected ? withAlpha8(tc.onPrimary, 70) : m_scheme.primary;
            p.fillPath(pp, bg);
            p.setFont(AppFonts::ui(11, 800));
            p.setPen(Qt::white);
            p.drawText(pill, Qt::AlignCenter, QString::number(m_count));
        }
    }

private:
    QString m_label;
    std::optional<char32_t> m_icon;
    RoleColorScheme m_scheme;
    bool m_selected = false;
    qint64 m_count = 0;
};

// The footer under the last row while more pages exist: the loader while the next page comes,
// or, when it failed, why and "Tekrar dene".
class SayfaDevami : public QWidget {
public:
    // Builds the loader, the error text and the button once, and goster() then switches between
    // them. The retry callback is handed in, so the footer knows nothing of the controller.
    SayfaDevami(const RoleColorScheme &scheme, std::function<void()> tekrar, QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("bildirimSayfaDevami"));
        auto *l = new QHBoxLayout(this);
        l->setContentsMargins(0, AppGap::xs(), 0, AppGap::md());
        l->addStretch();
        m_loader = new GradientLoader(scheme, this);
        l->addWidget(m_loader);
        m_hata = new QLabel(this);
        m_hata->setObjectName(QStringLiteral("bildirimDahaHata"));
        m_hata->setTextFormat(Qt::PlainText);
        m_hata->setWordWrap(true);
        l->addWidget(m_hata);
        m_tekrar = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::outlined, this);
        m_tekrar->setGlyph(Lucide::refreshCw, 16);
        QObject::connect(m_tekrar, &QAbstractButton::clicked, this, std::move(tekrar));
        l->addWidget(m_tekrar);
        l->addStretch();
        // Starts as the loader, so error text and button are hidden before the first update.
        goster(QString());
    }
    // The error text is the only state: empty means the loader is shown, anything else shows the
    // text and the retry button. Loader and error are never visible together.
    void goster(const QString &hata)
    {
        m_loader->setVisible(hata.isEmpty());
        m_hata->setText(hata);
        m_hata->setVisible(!hata.isEmpty());
        m_tekrar->setVisible(!hata.isEmpty());
    }

private:
    GradientLoader *m_loader;
    QLabel *m_hata;
    AppActionButton *m_tekrar;
};

// Asks for confirmation first and looks the controller up only after the answer, since the dialog
// can stay open for a while. The shared pointer in the coroutine keeps the controller alive until
// the request has ended.
QCoro::Task<> hepsiniSilAkisi(QWidget *context)
{
    QPointer<QWidget> ctx(context);
    const bool evet = co_await bildirimleriSilOnayi(context);
    if (!evet)
        co_return;
    auto c = Di::findShared<BildirimController>();
    // One delete-all at a time: a second confirmation while one runs sends nothing.
    if (!c || c->hepsiniSilme.peekBusy())
        co_return;
    const auto sonuc = co_await c->hepsiniSil();
    if (!sonuc)
        AppToast::error(QStringLiteral("Bildirimler silinemedi. Lütfen tekrar deneyin."), {.title = QStringLiteral("Hata")});
}

// A click while an earlier mark-all is still running is dropped without a message. Only a refusal
// is told here; the changed rows and counts come back through the controller's state.
QCoro::Task<> hepsiniOkuAkisi()
{
    auto c = Di::findShared<BildirimController>();
    if (!c || c->hepsiniOkuma.peekBusy())
        co_return;
    const auto sonuc = co_await c->hepsiniOku();
    if (!sonuc)
        AppToast::error(QStringLiteral("Bildirimler okundu olarak işaretlenemedi."), {.title = QStringLiteral("Hata")});
}

// "Hepsini okundu işaretle": shown only while something is unread.
HeaderAction hepsiniOkuAction()
{
    return HeaderAction([](QWidget *parent) -> QWidget * {
        auto *b = new AppIconButton(Lucide::circleCheck, QStringLiteral("Hepsini okundu işaretle"), 20, 36, parent);
        b->setCornerRadius(8);
        QObject::connect(b, &QAbstractButton::clicked, b,
                         [] { spawnDetached(hepsiniOkuAkisi(), QStringLiteral("BildirimMerkezi")); });
        // The effect's lambda holds the shared pointer, so the controller cannot go away while the
        // button still listens to it.
        auto c = BildirimController::instanceShared();
        bindBusy(b, c->hepsiniOkuma);
        // Reading the count inside the effect is what makes it run again on every change. The line
        // after it sets the same visibility once from the current count.
        effect(b, [b, c] { b->setVisible(c->okunmamis() >= 1); });
        b->setVisible(c->okunmamis.peek() >= 1);
        return b;
    });
}

} // namespace

// ---- Confirmation ------------------------------------------------------------------------------

QCoro::Task<bool> bildirimleriSilOnayi(QWidget *context)
{
    // Only "Sil" closes the dialog with true. "İptal" gives false, and a result without a valid
    // value counts as false too, so nothing is deleted without a clear yes.
    const QVariant v = co_await showAdaptiveModal(context, QStringLiteral("Tümünü sil?"), [](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        auto *l = new QVBoxLayout(body);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(AppGap::md());
        auto *text = new QLabel(QStringLiteral("Tüm bildirimler kalıcı olarak silinecek."), body);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        l->addWidget(text);
        auto *row = new QHBoxLayout;
        row->addStretch();
        auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::text, body);
        iptal->setAccessibleName(QStringLiteral("İptal"));
        auto *sil = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::filled, body);
        sil->setAccessibleName(QStringLiteral("Sil"));
        sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
        // The buttons refer to the modal through a guarded pointer, so a click that arrives after
        // it has been destroyed does nothing.
        QPointer<QWidget> m(modal);
        QObject::connect(iptal, &QAbstractButton::clicked, body, [m] { if (m) AdaptiveModal::close(m, false); });
        QObject::connect(sil, &QAbstractButton::clicked, body, [m] { if (m) AdaptiveModal::close(m, true); });
        row->addWidget(iptal);
        row->addWidget(sil);
        l->addLayout(row);
        return body;
    });
    co_return v.isValid() && v.toBool();
}

// ---- Header actions ----------------------------------------------------------------------------

QList<HeaderAction> bildirimMerkeziHeaderActions()
{
    // No controller registered means no actions, rather than creating one just to fill a header.
    if (!Di::isRegistered<BildirimController>())
        return {};
    HeaderAction sil = HeaderAction::icon(Lucide::trash2, QStringLiteral("Tümünü sil"), [] {
        // The context is looked up at the click, as these actions belong to no page object that
        // could be captured. Without one there is nowhere to ask for confirmation, so nothing
        // happens.
        QWidget *context = AppToast::currentContext();
        if (!context)
            return;
        spawnDetached(hepsiniSilAkisi(context), QStringLiteral("BildirimMerkezi"));
    });
    return {hepsiniOkuAction(), sil};
}

// ---- Page ------------------------------------------------------------------------------------

QString BildirimMerkeziView::kategoriIkonu(BildirimKategori kategori)
{
    return AppIcons::text(kategoriGlyph(kategori));
}

// Takes the shared controller first, because the chips, the list and every effect below capture
// it. The order in the body matters: header actions, chips, stack with list, then the effects that
// drive stack and list, and last the load.
BildirimMerkeziView::BildirimMerkeziView(RoleColorScheme scheme, OpenHandler onOpen, QWidget *parent)
    : AppPageScaffold(parent), m_scheme(std::move(scheme)), m_onOpen(std::move(onOpen)),
      m_c(BildirimController::instanceShared())
{
    setObjectName(QStringLiteral("bildirimMerkezi"));
    setTitle(QStringLiteral("Bildirimler"));
    setInlineHeader(false);

    // The page's own actions: mark all read, and "Diğer" with "Tümünü sil".
    QPointer<BildirimMerkeziView> self(this);
    HeaderAction diger([self](QWidget *parent) -> QWidget * {
        auto *b = new AppIconButton(Lucide::menu, QStringLiteral("Diğer"), 20, 36, parent);
        b->setCornerRadius(8);
        QObject::connect(b, &QAbstractButton::clicked, b, [b, self] {
            auto *menu = new QMenu(b);
            // Each click builds a new menu, and popup() returns at once, so the menu has to live
            // on the heap and delete itself when it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->setAccessibleName(QStringLiteral("Diğer"));
            QAction *a = menu->addAction(QStringLiteral("Tümünü sil"));
            QObject::connect(a, &QAction::triggered, b, [self] {
                if (self)
                    spawnDetached(hepsiniSilAkisi(self), QStringLiteral("BildirimMerkezi"));
            });
            menu->popup(b->mapToGlobal(QPoint(0, b->height())));
        });
        return b;
    });
    setActions({hepsiniOkuAction(), diger});

    auto *body = new QWidget(this);
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(buildChips());
    // The lambdas below hold their own shared pointer instead of going through the page, so they
    // do not depend on the page's lifetime to reach the controller.
    auto c = m_c;
    // A refresh that failed over a shown list keeps the list and says so.
    auto *yenilemeHatasi = new QLabel(body);
    yenilemeHatasi->setObjectName(QStringLiteral("bildirimYenilemeHatasi"));
    yenilemeHatasi->setTextFormat(Qt::PlainText);
    yenilemeHatasi->setWordWrap(true);
    yenilemeHatasi->setContentsMargins(AppGap::md(), AppGap::xxs(), AppGap::md(), AppGap::xxs());
    yenilemeHatasi->hide();
    // Runs again whenever the refresh error changes; an empty error clears the text and hides the
    // line, so it takes no room.
    effect(yenilemeHatasi, [yenilemeHatasi, c] {
        const QString hata = c->bildirimler.refreshError();
        yenilemeHatasi->setText(hata.isEmpty() ? QString() : QStringLiteral("Bildirimler yenilenemedi: ") + hata);
        yenilemeHatasi->setVisible(!hata.isEmpty());
    });
    col->addWidget(yenilemeHatasi);

    m_stack = new QStackedWidget(body);
    auto *loader = new QWidget;
    auto *ll = new QVBoxLayout(loader);
    ll->addStretch();
    ll->addWidget(new GradientLoader(m_scheme, loader), 0, Qt::AlignHCenter);
    ll->addStretch();
    loader->setObjectName(QStringLiteral("bildirimYukleniyor"));
    auto *hata = new ErrorState(Lucide::circleAlert, QStringLiteral("Bildirimler yüklenemedi"),
                                QStringLiteral("Bağlantınızı kontrol edip tekrar deneyin."),
                                {QStringLiteral("Tekrar dene"), Lucide::refreshCw, [c] { c->retry(); }});
    hata->setObjectName(QStringLiteral("bildirimHata"));
    auto *bos = new GradientEmpty(QStringLiteral("Henüz bildirim yok"),
                                  QStringLiteral("Yeni bir mesaj, duyuru ya da etkinlik olduğunda burada göreceksin."),
                                  Lucide::bellOff, m_scheme.primaryGradient);
    bos->setObjectName(QStringLiteral("bildirimBos"));
    // The order fixes the stack's indexes: 0 loader, 1 error, 2 empty, 3 list. The phase effect
    // below and shownState() use these numbers, so a page added in between means changing both.
    m_stack->addWidget(loader);
    m_stack->addWidget(hata);
    m_stack->addWidget(bos);
    m_stack->addWidget(buildList());
    col->addWidget(m_stack, 1);
    setBody(body);

    // Turns the load phase into a stack index. An empty list that is being refreshed shows the
    // loader, so "Henüz bildirim yok" does not stand there while the answer is still on its way.
    effect(m_stack, [this, c] {
        int i = 3;
        switch (c->bildirimler.phase()) {
        case LoadPhase::loading: i = 0; break;
        case LoadPhase::error: i = 1; break;
        case LoadPhase::empty: i = c->bildirimler.refreshing() ? 0 : 2; break;
        case LoadPhase::data: i = 3; break;
        }
        m_stack->setCurrentIndex(i);
    });
    effect(m_list, [this, c] {
        // The first comparison says whether two entries are the same notification, the second
        // whether it still looks the same. Marking a row read keeps its id but flips okundu, so it
        // counts as the same row with changed content.
        m_list->assign(c->bildirimler.items(), [](const Bildirim &a, const Bildirim &b) { return a.id() == b.id(); },
                       [](const Bildirim &a, const Bildirim &b) {
                           return a.okundu() == b.okundu() && a.baslik() == b.baslik() && a.mesaj() == b.mesaj();
                       });
        m_list->footer()->setVisible(c->bildirimler.hasMore());
        // The cast holds because buildList() installs a SayfaDevami as the footer; another footer
        // type there would break it.
        static_cast<SayfaDevami *>(m_list->footer())->goster(c->bildirimler.moreError());
    });

    // Pull-to-refresh of a touch screen; here F5 reloads the first page.
    PageRefresh::katil(this, [c] { c->spawn(c->ilkYukle()); });

    // The controller outlives the page and may still hold an older list, so each new page asks for
    // the first page again. It comes last, when the effects are already in place to show the
    // outcome.
    m_c->spawn(m_c->ilkYukle());
}

BildirimMerkeziView::~BildirimMerkeziView() = default;

// Builds the chip bar and stores the scroll area in m_chips, which eventFilter needs to recognise
// wheel and focus events from it.
QWidget *BildirimMerkeziView::buildChips()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("bildirimKategoriler"));
    scroll->setFixedHeight(54);
    scroll->setFrameShape(QFrame::NoFrame);
    // No bar under the chips: the wheel scrolls them sideways, focus brings a chip into view.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // Wheel events arrive at the viewport, not at the scroll area, so the filter has to sit there.
    scroll->viewport()->installEventFilter(this);
    m_chips = scroll;
    auto *row = new QWidget;
    row->setAutoFillBackground(false);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::xs());
    l->setSpacing(AppGap::xs());
    auto c = m_c;
    // The helper captures by reference because it runs only inside this function. The lambdas it
    // creates live as long as the chips, so they copy the controller pointer and the category.
    const auto ekle = [&](const QString &label, std::optional<char32_t> icon, std::optional<BildirimKategori> k) {
        auto *chip = new KategoriCip(label, icon, m_scheme, row);
        connect(chip, &QAbstractButton::clicked, chip, [c, k] { c->spawn(c->kategoriDegistir(k)); });
        chip->installEventFilter(this);
        // A chip with a category reads its own count, 0 if the map has no entry; "Tümü" has no
        // category and reads the total. The selection is compared as optionals, so an empty
        // selection equals the empty k of "Tümü" and marks that chip.
        effect(chip, [chip, c, k] {
            const qint64 n = k ? c->kategoriSayilari().value(kod(*k), 0) : c->okunmamis();
            chip->setState(c->seciliKategori() == k, n);
        });
        l->addWidget(chip);
    };
    ekle(QStringLiteral("Tümü"), std::nullopt, std::nullopt);
    for (BildirimKategori k : bildirimKategorileri) {
        ekle(etiket(k), kategoriGlyph(k), k);
    }
    // Takes up the spare width, so that few chips stay together at the left instead of spreading
    // out.
    l->addStretch();
    scroll->setWidget(row);
    return scroll;
}

// Describes a row to the generic list through the kit's functions, then connects opening, further
// pages and the event filter. Deleting does not pass through the kit; eventFilter handles it.
QWidget *BildirimMerkeziView::buildList()
{
    ListRowKit<Bildirim> kit;
    kit.height = [](const Bildirim &b, int width, const AppThemeContext &) { return satirYuksekligi(b, width); };
    kit.paint = [](QPainter &p, const ListRowPaint &r, const Bildirim &b) { satirCiz(p, r, b); };
    kit.name = [](const Bildirim &b) { return b.baslik(); };
    kit.description = [](const Bildirim &b) {
        QString d = etiket(b.kategori()) + QStringLiteral(", ") + timeAgoTr(b.createdAt());
        if (!b.okundu())
            d = QStringLiteral("Okunmadı, ") + d;
        if (b.mesaj() && !b.mesaj()->isEmpty())
            d += QStringLiteral(". ") + *b.mesaj();
        return d;
    };
    // Leaves out the gap below the card and the delete place, so a click on the bin is not taken
    // for opening the notification.
    kit.hit = [](const Bildirim &, const QRect &rect, const QPoint &pos, const AppThemeContext &) {
        return rect.adjusted(0, 0, 0, -kGap).contains(pos) && !binRect(rect).contains(pos);
    };
    // satirCiz draws the focus mark itself, following the card's rounded corners and leaving out
    // the gap.
    kit.ownFocusRing = true;
    m_list = new AppList<Bildirim>(std::move(kit));
    m_list->setObjectName(QStringLiteral("bildirimListesi"));
    m_list->setAccessibleName(QStringLiteral("Bildirimler"));
    m_list->setContentMargins(QMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::md()));
    m_list->setLoadMoreDistance(200);
    {
        auto c = m_c;
        // The retry asks for a further page by the same call as reaching the list end does.
        m_list->setFooter(new SayfaDevami(m_scheme, [c] { c->spawn(c->dahaCokYukle()); }));
    }
    QPointer<BildirimMerkeziView> self(this);
    m_list->onActivated([self](int, const Bildirim &b) {
        if (self)
            spawnDetached(self->bildirimAc(b), QStringLiteral("BildirimMerkezi"));
    });
    auto c = m_c;
    // A failed page waits for its "Tekrar dene" rather than being asked again on every scroll.
    connect(m_list, &AppListView::endReached, m_list, [c] {
        if (c->bildirimler.moreError().isEmpty())
            c->spawn(c->dahaCokYukle());
    });
    // Both are needed: mouse events come to the viewport, key presses to the list itself.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    return m_list;
}

// Serves four sources: wheel and focus on the chips, the Delete key on the list, and press and
// release on its viewport. What is not consumed goes on to the base class.
bool BildirimMerkeziView::eventFilter(QObject *watched, QEvent *e)
{
    if (m_chips && watched == m_chips->viewport() && e->type() == QEvent::Wheel) {
        auto *w = static_cast<QWheelEvent *>(e);
        // A plain wheel reports vertical movement, which is used first; a purely sideways one
        // falls back to x. Turning down gives a negative value, so -120 moves the bar 120 to the
        // right, within its range.
        const int delta = w->angleDelta().y() != 0 ? w->angleDelta().y() : w->angleDelta().x();
        QScrollBar *bar = m_chips->horizontalScrollBar();
        bar->setValue(bar->value() - delta);
        return true;
    }
    // The filter also sits on other objects, so the ancestor check limits this to the chips. The
    // event is not consumed, and the chip still gets its focus.
    if (m_chips && e->type() == QEvent::FocusIn && qobject_cast<QAbstractButton *>(watched)
        && m_chips->widget() && m_chips->widget()->isAncestorOf(static_cast<QWidget *>(watched)))
        m_chips->ensureWidgetVisible(static_cast<QWidget *>(watched));
    if (m_list && watched == m_list && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const int row = m_list->currentRow();
        // The current row can be -1 when none is chosen, so the range is checked before the row is
        // read.
        if (k->key() == Qt::Key_Delete && row >= 0 && row < m_list->count()) {
            satirSil(m_list->row(row).id());
            return true;
        }
    }
    if (m_list && watched == m_list->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto *m = static_cast<QMouseEvent *>(e);
            // Only remembered, not consumed: the list still handles the press. The release
            // compares itself with this position and row.
            m_pressPos = m->position().toPoint();
            m_pressRow = m_list->indexAt(m_pressPos).row();
        } else if (e->type() == QEvent::MouseButtonRelease) {
            auto *m = static_cast<QMouseEvent *>(e);
            const QPoint pos = m->position().toPoint();
            const int row = m_list->indexAt(pos).row();
            // Reading the row also resets it, so a release without a press of its own finds -1 and
            // cannot delete anything.
            const int pressRow = std::exchange(m_pressRow, -1);
            if (row >= 0 && row == pressRow && row < m_list->count()) {
                // A drag to the left counts as a swipe beyond a third of the width, and at least
                // beyond 80 px: more than 200 px in a viewport of 600, more than 80 in one of 200.
                // Press and release must be on the same row.
                const bool swipe = m_pressPos.x() - pos.x() > std::max(80, m_list->viewport()->width() / 3);
                // Both ends of the click must lie on the delete place, so sliding onto it or off
                // it before letting go deletes nothing.
                const bool bin = binRect(m_list->rowRect(row)).contains(pos) && binRect(m_list->rowRect(row)).contains(m_pressPos);
                if (swipe || bin) {
                    // The release is consumed after this, so that the same gesture does not also
                    // open the row being deleted.
                    satirSil(m_list->row(row).id());
                    return true;
                }
            }
        }
    }
    return AppPageScaffold::eventFilter(watched, e);
}

// The one way to delete a single row, shared by the Delete key, the bin and the swipe; it asks for
// no confirmation.
void BildirimMerkeziView::satirSil(qint64 id)
{
    auto c = m_c;
    // The coroutine gets its values as parameters, not as captures. Parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement, before the answer comes.
    spawnDetached(
        [](std::shared_ptr<BildirimController> c, qint64 id, QPointer<BildirimMerkeziView> self) -> QCoro::Task<> {
            const bool ok = co_await c->sil(id);
            // A refusal that arrives after the page went (a logout) is not told on another page.
            if (!ok && self)
                AppToast::error(QStringLiteral("Bildirim silinemedi. Lütfen tekrar deneyin."), {.title = QStringLiteral("Hata")});
        }(c, id, QPointer<BildirimMerkeziView>(this)),
        QStringLiteral("BildirimMerkezi"));
}

// Takes the notification by value, because the list can change its rows during the wait and a
// reference into it could dangle.
QCoro::Task<> BildirimMerkeziView::bildirimAc(Bildirim bildirim)
{
    QPointer<BildirimMerkeziView> self(this);
    auto c = m_c;
    // An unread notification is marked read before it is opened. A refusal is told but does not
    // stop the opening; only a page destroyed in the meantime does.
    if (!bildirim.okundu()) {
        const bool ok = co_await c->oku(bildirim.id());
        if (!self)
            co_return;
        if (!ok)
            AppToast::error(QStringLiteral("Bildirim okundu olarak işaretlenemedi."), {.title = QStringLiteral("Hata")});
    }
    if (!self)
        co_return;
    // A handler given to the constructor replaces navigation by route altogether. It is called
    // only if the page is still visible, as the user may have moved on while the request ran;
    // otherwise the opening is dropped.
    if (self->m_onOpen) {
        if (self->isVisible())
            self->m_onOpen(self, bildirim);
        co_return;
    }
    // Reached only without a handler. A notification without a route passes an empty string.
    co_await SafeNav::toNamed(bildirim.route().value_or(QString()));
}

QString BildirimMerkeziView::shownState() const
{
    // Answers from the index actually shown, not from the controller's phase, so an empty list
    // being refreshed reports "loading". The same goes for a stack that does not exist yet.
    switch (m_stack ? m_stack->currentIndex() : 0) {
    case 1: return QStringLiteral("error");
    case 2: return QStringLiteral("empty");
    case 3: return QStringLiteral("list");
    default: return QStringLiteral("loading");
    }
}
