/*
 * Builds the teacher's class page: a searchable, sortable list of children, drawn as a table on
 * wide windows and as cards on mobile ones. The view gives its base page a load region; once the
 * children are loaded, the region builds a content widget that filters them by the search text,
 * and tablo() sorts what is left and builds the list. Search text, sort column and direction live
 * in the controller: the search field, chips and header cells write there, and a Reactive area
 * reads them and rebuilds the list. Activating a row opens the child's detail page or a quick
 * action menu, and both hand the child's raw map to the route.
 */
#include "app/modules/ogretmen/views/ogretmen_sinifim_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_mnemonic.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_search_field.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinifim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include "app/routes/ogretmen/ogretmen_routes.h"

namespace {

using SortCol = OgretmenSinifimController::SortCol;
using Satir = OgretmenCocukSatiri;

// In a narrower window the table keeps this width and scrolls sideways instead of squeezing its
// columns. At 680 the row inset leaves 664, the fixed columns take 204, and the remaining 460
// gives shares of about 77, so the name column gets about 230.
constexpr int kMinTableWidth = 680;
// Used both to paint the menu icon and to test clicks on it in tablo(). The icon is paint, not a
// widget, so the two uses must agree or a click on the icon opens the detail page instead.
constexpr int kActionsWidth = 40;

// "Sağlık Kayıtları", "Gelişim Raporları", "Gün Sonu" for one child.
void eylemMenu(QWidget *anchor, const QPoint &globalPos, const QVariantMap &child)
{
    // popup() below returns at once, so the menu has to live on the heap after this function ends.
    // It deletes itself on closing, or goes with its parent if the anchor is destroyed first.
    auto *menu = new QMenu(anchor);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(QStringLiteral("Hızlı eylemler"));
    QPointer<QWidget> ctx(anchor);
    const auto add = [&](const QString &label, const QString &route) {
        QAction *a = menu->addAction(AppMnemonic::literal(label));
        // Runs after eylemMenu() has returned, so route and child are copied into the lambda. With
        // the anchor as the connection's context, the handler is dropped when that widget is
        // destroyed.
        QObject::connect(a, &QAction::triggered, anchor, [ctx, route, child] {
            auto nav = OgretmenContentNav::push(ctx, route, child);
            Q_UNUSED(nav)
        });
    };
    add(QStringLiteral("Sağlık Kayıtları"), AppRoutes::ogretmenSaglikDetay);
    add(QStringLiteral("Gelişim Raporları"), AppRoutes::ogretmenGelisimDetay);
    add(QStringLiteral("Gün Sonu"), AppRoutes::ogretmenGunSonu);
    menu->popup(globalPos);
}

void openDetay(QWidget *ctx, const Satir &c)
{
    auto nav = OgretmenContentNav::push(ctx, AppRoutes::ogretmenCocukDetay, c.raw);
    Q_UNUSED(nav)
}

QString alerjiKisa(const QString &text) { return OgretmenSinifimController::alerjiKisa(text); }

// Draws a 22 px high pill at the left of the area, centred vertically. Its width is the text plus
// 14 px of padding, plus 14 more with an icon, capped at the area's width: a 30 px text with an
// icon gives 58 px.
void paintBadge(QPainter &p, const QRectF &area, const QString &text, const QColor &color, const QFont &font,
                std::optional<char32_t> icon = std::nullopt)
{
    const QFontMetricsF fm(font);
    const double iconW = icon ? 14 : 0;
    const double w = std::min(area.width(), fm.horizontalAdvance(text) + 14 + iconW);
    const QRectF r(area.left(), area.center().y() - 11, w, 22);
    QPainterPath path;
    path.addRoundedRect(r, 6, 6);
    p.fillPath(path, withAlpha(color, 0.14));
    double x = r.left() + 7;
    if (icon) {
        AppIcons::paint(p, QRectF(x, r.center().y() - 6, 12, 12), *icon, color, 12);
        x += iconW;
    }
    p.setFont(font);
    p.setPen(color);
    // The text starts 7 px from the pill's left edge, or after the icon, and stops 5 px before its
    // right edge. That is 2 px more than the measured text, so rounding does not elide a text that
    // fits; elision starts once the cap has cut the pill.
    p.drawText(QRectF(x, r.top(), r.right() - x - 5, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(text, Qt::ElideRight, r.right() - x - 5));
}

void paintAvatar(QPainter &p, const QRectF &r, const Satir &c, const AppThemeContext &t)
{
    appAvatar(p, r, c.fotoUrl, c.ilkHarf, t);
}

// The table's columns at a row width: # | photo | name (3) | age (1) | blood | allergies (2) | menu.
struct Columns {
    // The header and the table rows both take their cells from this split. They line up as long as
    // both pass a rectangle of the same width with the same 8 px inset.
    QRectF no, foto, ad, yas, kan, alerji, menu;
    static Columns of(const QRectF &row)
    {
        Columns c;
        // The number, photo, blood group and menu columns take 204 px together; the rest is cut
        // into six shares, 3 for the name, 1 for the age and 2 for allergies. A row of 804 px
        // leaves 600, so these get 300, 100 and 200.
        const double fixed = 36 + 52 + 76 + kActionsWidth;
        // A row narrower than the fixed columns gives a share of zero rather than negative widths.
        const double share = std::max(0.0, row.width() - fixed) / 6.0;
        double x = row.left();
        // Moves x on by the width it hands out, so the order of the calls below is the order of
        // the columns from left to right.
        const auto take = [&](double w) {
            QRectF r(x, row.top(), w, row.height());
            x += w;
            return r;
        };
        c.no = take(36);
        c.foto = take(52);
        c.ad = take(3 * share);
        c.yas = take(share);
        c.kan = take(76);
        c.alerji = take(2 * share);
        c.menu = take(kActionsWidth);
        return c;
    }
};

// The int in the pair is the child's zero-based position after sorting. The paint code takes both
// the stripe and the printed number from it.
ListRowKit<QPair<int, Satir>> tableKit()
{
    ListRowKit<QPair<int, Satir>> kit;
    kit.height = [](const auto &, int, const AppThemeContext &) { return 56; };
    kit.name = [](const auto &r) { return r.second.adSoyad.isEmpty() ? QStringLiteral("Çocuk") : r.second.adSoyad; };
    // Gives text such as "4 yaş, A+, Alerji: Süt". An empty blood group or allergy text is left
    // out, while a missing age is spelled as "yaş —". The allergy text is the full one here,
    // unlike the short form in the painted badge.
    kit.description = [](const auto &r) {
        QStringList parts;
        parts << (r.second.yas ? QString::number(*r.second.yas) + QStringLiteral(" yaş") : QStringLiteral("yaş —"));
        if (!r.second.kanGrubu.isEmpty()) parts << r.second.kanGrubu;
        if (!r.second.alerjiler.isEmpty()) parts << QStringLiteral("Alerji: ") + r.second.alerjiler;
        return parts.join(QStringLiteral(", "));
    };
    kit.paint = [](QPainter &p, const ListRowPaint &s, const auto &row) {
        const AppThemeContext &t = s.theme;
        const Satir &c = row.second;
        const QRectF r(s.rect);
        p.fillRect(r, row.first % 2 ? withAlpha(t.colors().textPrimary, 0.03) : t.colors().surface);
        if (s.hovered) p.fillRect(r, withAlpha(t.colors().primary.shade500, 0.05));
        p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), t.colors().divider);
        // This inset must stay equal to the one in TableHeader, or the cells drift away from their
        // headings.
        const Columns col = Columns::of(r.adjusted(8, 0, -8, 0));
        const QFont small = t.text().labelSmall.font();
        p.setFont(small);
        p.setPen(t.colors().textTertiary);
        p.drawText(col.no, Qt::AlignVCenter | Qt::AlignLeft, QString::number(row.first + 1));
        paintAvatar(p, QRectF(col.foto.left(), col.foto.center().y() - 18, 36, 36), c, t);
        const QFont name = t.text().bodyMedium.withWeight(600).font();
        p.setFont(name);
        p.setPen(t.colors().textPrimary);
        p.drawText(col.ad.adjusted(0, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(name).elidedText(c.adSoyad, Qt::ElideRight, col.ad.width() - 8));
        const QFont badge = t.text().labelSmall.withWeight(700).font();
        const QColor amber = t.colors().warning.shade600;
        const QColor red = t.colors().danger.shade600;
        const auto dash = [&](const QRectF &cell) {
            p.setFont(small);
            p.setPen(t.colors().textTertiary);
            p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("—"));
        };
        // Tests whether an age is present, not its value, so an age of 0 still gets a badge and a
        // missing one gets the dash.
        if (c.yas) paintBadge(p, col.yas, QString::number(*c.yas), amber, badge); else dash(col.yas);
        if (!c.kanGrubu.isEmpty()) paintBadge(p, col.kan, c.kanGrubu, red, badge); else dash(col.kan);
        if (!c.alerjiler.isEmpty())
            paintBadge(p, col.alerji.adjusted(0, 0, -8, 0), alerjiKisa(c.alerjiler), amber, badge, Lucide::triangleAlert);
        else
            dash(col.alerji);
        // Just a picture: the activation handler in tablo() compares the pointer position with
        // this column to decide whether the menu was meant.
        AppIcons::paint(p, col.menu, Lucide::menu, t.colors().textTertiary, 18);
        if (s.focused) {
            p.setPen(QPen(t.colors().primary.shade500, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(1, 1, -1, -1));
        }
    };
    // Set because the paint code above draws its own frame for the focused row; cardKit() does the
    // same with its thicker border.
    kit.ownFocusRing = true;
    return kit;
}

ListRowKit<Satir> cardKit()
{
    ListRowKit<Satir> kit;
    // The extra 28 px hold the allergy text. A 112 px row leaves a 104 px card after the 4 px gaps
    // above and below; the text box starts at 66 and is 36 high, so it ends at 102, just inside. A
    // change to either number has to keep that fit.
    kit.height = [](const Satir &c, int, const AppThemeContext &) { return c.alerjiler.isEmpty() ? 84 : 112; };
    kit.name = [](const Satir &c) { return c.adSoyad.isEmpty() ? QStringLiteral("Çocuk") : c.adSoyad; };
    kit.paint = [](QPainter &p, const ListRowPaint &s, const Satir &c) {
        const AppThemeContext &t = s.theme;
        const QRectF r = QRectF(s.rect).adjusted(0, 4, 0, -4);
        QPainterPath path;
        path.addRoundedRect(r, t.radius().md, t.radius().md);
        p.fillPath(path, t.colors().surface);
        p.setPen(QPen(s.focused ? t.colors().primary.shade500 : t.colors().border, s.focused ? 2 : 1));
        p.drawPath(path);
        paintAvatar(p, QRectF(r.left() + 12, r.top() + 12, 44, 44), c, t);
        // Left padding of 12, the 44 px avatar and a gap of 12 make 68.
        const double x = r.left() + 68;
        const QFont name = t.text().bodyMedium.withWeight(700).font();
        p.setFont(name);
        p.setPen(t.colors().textPrimary);
        p.drawText(QRectF(x, r.top() + 10, r.right() - x - kActionsWidth, 22), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(name).elidedText(c.adSoyad, Qt::ElideRight, r.right() - x - kActionsWidth));
        AppIcons::paint(p, QRectF(r.right() - kActionsWidth, r.top() + 8, kActionsWidth, 28), Lucide::menu,
                        t.colors().textTertiary, 18);
        const QFont badge = t.text().labelSmall.withWeight(700).font();
        double bx = x;
        if (c.yas) {
            const QString text = QString::number(*c.yas) + QStringLiteral(" yaş");
            paintBadge(p, QRectF(bx, r.top() + 36, 90, 24), text, t.colors().warning.shade600, badge);
            // The age badge is its text plus 14 px wide, so 22 leaves an 8 px gap before the blood
            // group. A 40 px text gives a 54 px badge and the next one starts 62 px on. Without an
            // age, the blood group takes the first place.
            bx += QFontMetricsF(badge).horizontalAdvance(text) + 22;
        }
        if (!c.kanGrubu.isEmpty()) paintBadge(p, QRectF(bx, r.top() + 36, 90, 24), c.kanGrubu, t.colors().danger.shade600, badge);
        if (!c.alerjiler.isEmpty()) {
            const QRectF line(r.left() + 12, r.top() + 66, r.width() - 24, 36);
            AppIcons::paint(p, QRectF(line.left(), line.top() + 2, 14, 14), Lucide::triangleAlert, t.colors().warning.shade700, 14);
            p.setFont(t.text().labelSmall.font());
            p.setPen(t.colors().warning.shade700);
            const QRectF text = line.adjusted(20, 0, 0, 0);
            const QFontMetricsF fm(p.font());
            // Two lines at most.
            QString shown = c.alerjiler;
            // Measures the wrapped text against the 36 px box and shortens it only when it is too
            // tall. elidedText() works on a single line, so two lines are given as twice the
            // width, less 20 px for space lost where the first line breaks at a word: a 300 px box
            // allows 580 px of text.
            if (fm.boundingRect(text, Qt::TextWordWrap, shown).height() > text.height())
                shown = fm.elidedText(shown, Qt::ElideRight, text.width() * 2 - 20);
            p.drawText(text, Qt::TextWordWrap | Qt::AlignTop | Qt::AlignLeft, shown);
        }
    };
    kit.ownFocusRing = true;
    return kit;
}

// Opens the quick actions from the keyboard (the menu key or Shift+F10) on the current row.
class MenuKeys : public QObject {
public:
    // The list is the parent, so the filter is deleted along with it and callers need not keep the
    // pointer.
    MenuKeys(AppListView *list, std::function<void(int row)> open) : QObject(list), m_list(list), m_open(std::move(open))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        const bool menuKey = k->key() == Qt::Key_Menu || (k->key() == Qt::Key_F10 && k->modifiers() & Qt::ShiftModifier);
        // Without a current row there is no child to act on, so the key goes on to the list as
        // usual. When the menu is opened, returning true keeps the list from handling the same key
        // as well.
        if (!menuKey || m_list->currentRow() < 0) return false;
        m_open(m_list->currentRow());
        return true;
    }

private:
    AppListView *m_list;
    std::function<void(int)> m_open;
};

// A sortable header cell of the table.
class SortHeader : public HoverButton {
public:
    // Keeps a reference to the controller without owning it, so the controller has to outlive the
    // header cell.
    SortHeader(const QString &label, SortCol col, OgretmenSinifimController &c, QWidget *parent)
        : HoverButton(parent), m_col(col), m_c(c)
    {
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // a white mark of its own shows on the coloured header
        connect(this, &QAbstractButton::clicked, this, [this] { m_c.sort(m_col); });
        // The two reads look idle but subscribe the effect to both values, so a change of either
        // repaints the cell. paintEvent() uses peek(), which reads without subscribing.
        effect(this, [this] {
            m_c.sortCol();
            m_c.ascending();
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool current = m_c.sortCol.peek() == m_col;
        const QFont f = t.text().labelSmall.withWeight(current ? 800 : 700).withLetterSpacing(0.3).font();
        p.setFont(f);
        p.setPen(Qt::white);
        const double w = QFontMetricsF(f).horizontalAdvance(text());
        p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, text());
        // The column in use shows an up chevron when ascending and a down one when descending, in
        // full white. A column not in use shows a fainter down chevron as a hint that it can be
        // sorted.
        const char32_t icon = current ? (m_c.ascending.peek() ? Lucide::chevronUp : Lucide::chevronDown) : Lucide::chevronDown;
        AppIcons::paint(p, QRectF(w + 4, height() / 2.0 - 6, 12, 12), icon, current ? QColor(Qt::white) : withAlpha(Qt::white, 0.54), 12);
        if (hasFocus()) {
            p.setPen(QPen(Qt::white, 1, Qt::DotLine));
            p.drawRect(rect().adjusted(0, 4, -1, -5));
        }
    }

private:
    SortCol m_col;
    OgretmenSinifimController &m_c;
};

// The table header row on the primary colour.
class TableHeader : public QWidget {
public:
    TableHeader(OgretmenSinifimController &c, QWidget *parent) : QWidget(parent)
    {
        setFixedHeight(44);
        // Name and age are real buttons because they can be sorted by. The other headings are
        // painted in paintEvent() and do not react to clicks.
        m_ad = new SortHeader(QStringLiteral("Ad Soyad"), SortCol::ad, c, this);
        m_yas = new SortHeader(QStringLiteral("Yaş"), SortCol::yas, c, this);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Places the buttons with the same split that paintEvent() uses for the painted headings,
        // so both follow a change of width together.
        const Columns col = Columns::of(QRectF(rect()).adjusted(8, 0, -8, 0));
        m_ad->setGeometry(col.ad.toRect());
        m_yas->setGeometry(col.yas.toRect());
    }
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), t.radius().sm, t.radius().sm);
        p.fillPath(path, t.colors().primary.shade500);
        const Columns col = Columns::of(QRectF(rect()).adjusted(8, 0, -8, 0));
        p.setFont(t.text().labelSmall.withWeight(700).withLetterSpacing(0.3).font());
        p.setPen(Qt::white);
        p.drawText(col.no, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("#"));
        p.drawText(col.kan, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Kan Gr."));
        p.drawText(col.alerji, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Alerjiler"));
    }

private:
    SortHeader *m_ad;
    SortHeader *m_yas;
};

// The count passed in is of the children left after the search, so it can be lower than the class
// size.
AppText *footer(int count, QWidget *parent)
{
    auto *f = new AppText(QStringLiteral("Toplam ") + QString::number(count) + QStringLiteral(" çocuk"),
                          [](const AppThemeContext &c) { return c.text().labelMedium.withColor(c.colors().textTertiary); }, parent);
    f->setObjectName(QStringLiteral("sinifimFooter"));
    f->setAccessibleName(f->text());
    f->setFixedHeight(36);
    return f;
}

// The list below the search row, for the filtered and sorted children.
QWidget *tablo(OgretmenSinifimController &c, const QList<Satir> &shown, QWidget *ctx)
{
    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Asks ctx because box was just created without a parent and is not yet part of the page's
    // window.
    const bool mobile = ResponsiveContext::isMobile(ctx);
    // The sort state is read with peek() because the caller does the subscribing. This builds one
    // fixed picture of the list; a new sort order or search replaces the whole box.
    const QList<Satir> sorted = OgretmenSinifimController::sirala(shown, c.sortCol.peek(), c.ascending.peek());
    // Row handlers and menus use the new box as their anchor. The guarded pointer turns null if
    // the box is destroyed, instead of being left dangling in those handlers.
    QPointer<QWidget> anchor(box);
    for (const Satir &s : sorted)
        if (!s.fotoUrl.isEmpty()) NetworkImageCache::instance().request(QUrl(s.fotoUrl));
    // A photo that arrives repaints the rows; the initial stands in until then (and on failure).
    const auto repaintOnPhoto = [](QAbstractItemView *list) {
        // The image cache is a singleton and outlives the lists built here. Naming the viewport as
        // receiver ends the connection when that list is destroyed, so rebuilds do not leave
        // handlers pointing at dead lists.
        QObject::connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, list->viewport(),
                         [list] { list->viewport()->update(); });
    };
    if (mobile) {
        auto *chips = new QHBoxLayout;
        chips->setSpacing(AppGap::xs());
        const auto chip = [&c](const char *label, SortCol col) {
            const bool current = c.sortCol.peek() == col;
            QString text = QString::fromUtf8(label);
            if (current) text += c.ascending.peek() ? QStringLiteral(" ↑") : QStringLiteral(" ↓");
            // The arrow is added to the visible text of the current chip, while the accessible
            // name below stays the plain label. The callback refers to the controller itself, not
            // to a local of tablo(), so it may run after this function has returned.
            auto *w = new AppFilterChip(text, current, [&c, col] { c.sort(col); });
            w->setAccessibleName(QString::fromUtf8(label));
            return w;
        };
        chips->addWidget(chip("Ad", SortCol::ad));
        chips->addWidget(chip("Yaş", SortCol::yas));
        chips->addStretch(1);
        v->addLayout(chips);
        v->addSpacing(AppGap::xs());
        auto *list = new AppList<Satir>(cardKit(), box);
        list->setObjectName(QStringLiteral("sinifimKartlar"));
        repaintOnPhoto(list);
        list->setAccessibleName(QStringLiteral("Çocuklar"));
        list->replaceAll(sorted);
        list->setFooter(footer(int(sorted.size()), nullptr));
        // Activation brings the row but no click position, so the pointer is looked up here.
        // Inside the row, the right 40 px of the top 44 px opens the menu: with a right edge at
        // 399, that is x above 359. Anywhere else, or with the pointer off the row when a key
        // activates it, the detail page opens.
        list->onActivated([anchor, list](int row, const Satir &s) {
            const QRect rr = list->rowRect(row);
            const QPoint pos = list->viewport()->mapFromGlobal(QCursor::pos());
            if (rr.contains(pos) && pos.x() > rr.right() - kActionsWidth && pos.y() < rr.top() + 44)
                eylemMenu(anchor, QCursor::pos(), s.raw);
            else
                openDetay(anchor, s);
        });
        // From the keyboard the pointer position means nothing, so the menu opens at the row's top
        // right corner, near the painted icon.
        new MenuKeys(list, [anchor, list](int row) {
            eylemMenu(anchor, list->viewport()->mapToGlobal(list->rowRect(row).topRight()), list->row(row).raw);
        });
        v->addWidget(list, 1);
        return box;
    }
    // The outer area is there for sideways scrolling; rows scroll vertically inside the list. The
    // inner widget fills a wide window and stops shrinking at kMinTableWidth. The header sits
    // inside it, so it moves sideways together with the rows.
    auto *scroll = new QScrollArea(box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    inner->setMinimumWidth(kMinTableWidth);
    auto *iv = new QVBoxLayout(inner);
    iv->setContentsMargins(0, 0, 0, 0);
    iv->setSpacing(0);
    iv->addWidget(new TableHeader(c, inner));
    QList<QPair<int, Satir>> rows;
    // Numbers are given after filtering and sorting, so they count the rows on show and are not
    // tied to a child.
    for (int i = 0; i < sorted.size(); ++i) rows.append({i, sorted[i]});
    auto *list = new AppList<QPair<int, Satir>>(tableKit(), inner);
    list->setObjectName(QStringLiteral("sinifimTablo"));
    repaintOnPhoto(list);
    list->setAccessibleName(QStringLiteral("Çocuklar"));
    list->replaceAll(rows);
    list->setFooter(footer(int(rows.size()), nullptr));
    list->onActivated([anchor, list](int row, const QPair<int, Satir> &s) {
        const QRect rr = list->rowRect(row);
        const QPoint pos = list->viewport()->mapFromGlobal(QCursor::pos());
        // The extra 8 is the row's right inset. In a 680 px row the right edge is 679, so x above
        // 631 opens the menu, which matches the menu column starting at 632. Unlike on the cards,
        // the full row height counts.
        if (rr.contains(pos) && pos.x() > rr.right() - 8 - kActionsWidth)
            eylemMenu(anchor, QCursor::pos(), s.second.raw);
        else
            openDetay(anchor, s.second);
    });
    new MenuKeys(list, [anchor, list](int row) {
        eylemMenu(anchor, list->viewport()->mapToGlobal(list->rowRect(row).topRight()), list->row(row).second.raw);
    });
    iv->addWidget(list, 1);
    scroll->setWidget(inner);
    v->addWidget(scroll, 1);
    return box;
}

// Search row, counter and the list (or "Eşleşen çocuk yok").
class SinifimIcerik : public QWidget {
public:
    SinifimIcerik(OgretmenSinifimController &c, QList<Satir> all) : m_c(c), m_all(std::move(all))
    {
        setObjectName(QStringLiteral("sinifimIcerik"));
        const AppThemeContext t(this);
        auto *v = new QVBoxLayout(this);
        const int md = int(t.spacing().md);
        v->setContentsMargins(md, md, md, 0);
        v->setSpacing(int(t.spacing().sm));
        auto *row = new QHBoxLayout;
        // Starts from the controller's search text, so the field and the filtered list agree when
        // this widget is built while a search is set.
        m_text = new TextEditingController(c.arama.peek(), this);
        // Typing only stores the text in the controller; the Reactive area below notices the
        // change and filters again.
        auto *search = new AppSearchField(m_text, QStringLiteral("Çocuk ara…"), [&c](const QString &q) { c.arama = q; }, this);
        search->setAccessibleName(QStringLiteral("Çocuk ara"));
        search->lineEdit()->setAccessibleName(QStringLiteral("Çocuk ara"));
        row->addWidget(search, 1);
        m_count = new AppText(QString(), [](const AppThemeContext &c) {
            return c.text().labelMedium.withWeight(700).withColor(c.colors().primary.shade600);
        }, this);
        m_count->setObjectName(QStringLiteral("sinifimSayac"));
        row->addWidget(m_count);
        v->addLayout(row);
        // Reading the search text, sort column and direction here is what makes the area run again
        // when they change. The two bare reads must stay, because tablo() only peeks at the sort
        // state. The search field and counter sit outside the area, so a rebuild does not replace
        // the field while someone is typing.
        auto *area = new Reactive(this, [this](Reactive &r) {
            const QList<Satir> shown = OgretmenSinifimController::filtrele(m_all, m_c.arama());
            m_c.sortCol();
            m_c.ascending();
            const int n = int(m_all.size()), k = int(shown.size());
            // With 12 children, a search that matches 3 shows "3/12" and one that matches none
            // shows "0/12"; when all match it shows "12 çocuk".
            m_count->setText(k == n ? QString(QString::number(n) + QStringLiteral(" çocuk"))
                                    : QString(QString::number(k) + QLatin1Char('/') + QString::number(n)));
            m_count->setAccessibleName(m_count->text());
            if (shown.isEmpty()) {
                r.set(new EmptyState(Lucide::search, QStringLiteral("Eşleşen çocuk yok"),
                                     QStringLiteral("Farklı bir isimle aramayı deneyin.")));
                return;
            }
            // Reactive values read while the list is being built do not become dependencies of the
            // area, so it depends on the three reads above and not on the inner workings of the
            // rows.
            r.set(untracked([&] { return tablo(m_c, shown, this); }));
        });
        area->setObjectName(QStringLiteral("sinifimListe"));
        v->addWidget(area, 1);
        m_area = area;
    }

protected:
    // Table or cards follow the window's width class.
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        const bool mobile = ResponsiveContext::isMobile(this);
        // m_mobile is empty until the first resize, so that one gets past this test. Later resizes
        // within the same width class stop here and keep the list with its scroll position.
        if (m_mobile == mobile) return;
        const bool first = !m_mobile.has_value();
        m_mobile = mobile;
        // On the first resize the list from the constructor is kept if the window is wide and
        // rebuilt as cards if it is mobile. After that, a switch in either direction rebuilds it.
        if (!first || mobile) m_area->rebuild();
    }

private:
    Reactive *m_area = nullptr;
    std::optional<bool> m_mobile;
    OgretmenSinifimController &m_c;
    QList<Satir> m_all;
    TextEditingController *m_text;
    AppText *m_count;
};

} // namespace

namespace {
std::shared_ptr<OgretmenSinifimController> sinifimController()
{
    return Di::findShared<OgretmenSinifimController>();
}

// The callbacks hold the bare controller pointer and do not keep it alive. The empty text here is
// for a class without children; a search without matches has its own message in SinifimIcerik.
QWidget *sinifimBody(OgretmenSinifimController *c)
{
    return LoadRegion::of<QList<Satir>>(nullptr, c->cocuklar,
        [c](const QList<Satir> &list) -> QWidget * { return new SinifimIcerik(*c, list); },
        {.retry = [c] { c->spawn(c->yukle(true)); },
         .emptyTitle = QStringLiteral("Sınıfınızda henüz çocuk yok"),
         .emptyMessage = QStringLiteral("Kreş yönetimi sınıfınıza çocuk atadığında burada listelenir."),
         .errorTitle = QStringLiteral("Liste yüklenemedi")});
}
} // namespace

// Looks the controller up in the dependency container and passes it to the constructor below,
// which can also be given one directly.
OgretmenSinifimView::OgretmenSinifimView(QWidget *parent) : OgretmenSinifimView(sinifimController(), parent) {}

// The base page is initialised before m_c, so the body is built from c while it still holds the
// controller; only then is c moved into the member. Using m_c in the base's arguments would read a
// member that does not exist yet.
OgretmenSinifimView::OgretmenSinifimView(std::shared_ptr<OgretmenSinifimController> c, QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Sınıfım"),
                     .subtitle = QStringLiteral("Atandığınız sınıftaki çocuklar"),
                     .body = sinifimBody(c.get())},
                    parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("ogretmenSinifimView"));
    PageRefresh::katil(this, m_c);
    OgretmenSinifSecimController::sayfayaKatil(this);
    // A new page starts with an empty search; a page opened again asks for a refresh that the
    // cache may answer.
    m_c->arama = QString();
    // Refreshes only when a list is already loaded. Without one, no load is started from here.
    if (m_c->cocuklar.hasValue()) m_c->spawn(m_c->yukle(false));
}

OgretmenSinifimView::~OgretmenSinifimView() = default;
