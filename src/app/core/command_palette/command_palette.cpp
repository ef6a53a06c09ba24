/*
 * Implements a searchable command dialog, the registry it searches and the button that opens it.
 * CommandRegistry scores and groups the commands; CommandPaletteView asks it again when the text
 * or the selection changes, flattens the groups into m_flat and builds one tile per entry, so
 * m_selected indexes both. Keys reach the view through an event filter on the search field, and a
 * chosen command runs after the dialog is told to close. CommandPalette::open() puts the view in a
 * modal dialog, and one flag keeps a second palette from opening.
 */
#include "app/core/ui/components/component_kit.h"
#include "app/core/command_palette/command_palette.h"

#include "app/core/format/app_format.h"
#include "app/records/json_parse.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/decorative_surfaces.h"
#include "app/core/ui/key_chip.h"
#include "platform/log/dev_log.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/modal_layer.h"
#include "platform/overlay/pending_result.h"
#include "platform/reactive/di.h"
#include "platform/storage/box_store.h"

#include <QMouseEvent>
#include <QCollator>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>

namespace {
// One flag for the whole process: set by CommandPalette::open() once the dialog is up, cleared
// when its layer closes or its view is destroyed.
bool g_paletteOpen = false;

// A drawn glyph of the icon font.
class Glyph : public QWidget {
public:
    // The colour is a function, not a value, and is called on each paint, so a repaint picks up
    // the theme in force then. Mouse events pass through to the widget below.
    Glyph(char32_t icon, double size, std::function<QColor(const AppThemeContext &)> color, QWidget *parent)
        : QWidget(parent), m_icon(icon), m_size(size), m_color(std::move(color))
    {
        setFixedSize(int(size), int(size));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        AppIcons::paint(p, QRectF(rect()), m_icon, m_color(AppThemeContext(this)), m_size);
    }

private:
    char32_t m_icon;
    double m_size;
    std::function<QColor(const AppThemeContext &)> m_color;
};

QColor tertiary(const AppThemeContext &t) { return t.colors().textTertiary; }

// One result row; highlighted when selected.
class CommandTile : public HoverButton {
public:
    CommandTile(const Command &c, bool selected, QWidget *parent)
        : HoverButton(parent), m_command(c), m_selected(selected)
    {
        setText(c.title);
        setAccessibleName(c.title);
        // The two heights go with the two layouts in paintEvent(): with a subtitle the title takes
        // 8 to 28 and the subtitle 28 to 44, which leaves 8 free at the bottom of 52.
        setFixedHeight(c.subtitle.isEmpty() ? 40 : 52);
        // A click must not take the focus from the search field, or typing and the arrow keys
        // would stop working there.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(t.spacing().xs, 1, -t.spacing().xs, -1);
        if (m_selected || hoverAmount() > 0) {
            // Selection wins over hover and has a fixed strength, higher on dark themes. Hover
            // alone fades in with hoverAmount() up to 0.05, so a hovered row stays fainter than
            // the selected one.
            const double a = m_selected ? (t.isDark() ? 0.18 : 0.10) : 0.05 * hoverAmount();
            QPainterPath path;
            path.addRoundedRect(r, t.radius().sm, t.radius().sm);
            p.fillPath(path, withAlpha(t.colors().primary.shade500, a));
        }
        double x = r.left() + t.spacing().xs;
        // Without an icon the text moves left into its place instead of leaving a gap.
        if (m_command.icon) {
            AppIcons::paint(p, QRectF(x, 0, 18, height()), m_command.icon, t.colors().textSecondary, 18);
            x += 18 + t.spacing().sm;
        }
        const TextStyle title = t.text().bodyMedium.withColor(t.colors().textPrimary).withWeight(500);
        p.setFont(title.font());
        p.setPen(title.color);
        if (m_command.subtitle.isEmpty()) {
            p.drawText(QRectF(x, 0, r.right() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_command.title);
        } else {
            p.drawText(QRectF(x, 8, r.right() - x, 20), Qt::AlignVCenter | Qt::AlignLeft, m_command.title);
            const TextStyle sub = t.text().labelSmall.withColor(t.colors().textTertiary);
            p.setFont(sub.font());
            p.setPen(sub.color);
            p.drawText(QRectF(x, 28, r.right() - x, 16), Qt::AlignVCenter | Qt::AlignLeft, m_command.subtitle);
        }
    }

private:
    Command m_command;
    bool m_selected;
};

QWidget *keyHint(const QString &keys, const QString &caption, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    const int xxs = int(AppThemeContext(parent).spacing().xxs);
    h->setSpacing(xxs);
    h->addWidget(new KeyChip(keys, [](const AppThemeContext &t) {
        TextStyle s = t.text().labelSmall.withColor(t.colors().textSecondary);
        s.family = QStringLiteral("JetBrainsMono");
        return s;
    }, [](const AppThemeContext &t) { return t.colors().surfaceMuted; }, QMargins(xxs, 2, xxs, 2), box));
    h->addWidget(new AppText(caption, [](const AppThemeContext &t) {
        return t.text().labelSmall.withColor(t.colors().textTertiary);
    }, box));
    return box;
}

// The palette's column: search row, divider, results and footer.
class PaletteColumn : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QWidget::sizeHint(); }
};

class Divider : public QWidget {
public:
    explicit Divider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppThemeContext(this).colors().divider);
    }
};

} // namespace

QString commandGroupHeader(CommandGroup group)
{
    switch (group) {
    case CommandGroup::pages: return QStringLiteral("Sayfalar");
    case CommandGroup::actions: return QStringLiteral("Aksiyonlar");
    // Recent leaves the switch and shares the final return, which also gives a value outside the
    // enum a heading.
    case CommandGroup::recent: break;
    }
    return QStringLiteral("Son ziyaretler");
}

// ---- registry -------------------------------------------------------------------------------

CommandRegistry &CommandRegistry::instance()
{
    return Di::findOrPut<CommandRegistry>(Di::PutOptions{.permanent = true});
}

void CommandRegistry::onInit() { initBox(); }

void CommandRegistry::initBox()
{
    // Any failure leaves the recent list empty; the registry works without the box.
    try {
        QString error;
        const auto box = BoxStore::open(QString::fromLatin1(kBox), &error);
        if (!box) return;
        // Set before the stored value is read, so onClose() still closes the box when reading
        // throws or finds no list.
        m_boxOpen = true;
        const auto stored = box->get(QString::fromLatin1(kRecentKey));
        if (!stored || !stored->is_array()) return;
        // Collected in a local list and assigned once at the end: an exception halfway through
        // leaves recentIds as it was, and no partial list becomes visible.
        QList<QString> ids;
        for (const boost::json::value &v : stored->as_array()) ids.append(JsonParse::textForm(v));
        recentIds = ids;
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("command palette recents unreadable: ") + QString::fromUtf8(e.what()),
                    QStringLiteral("command_palette"), 900);
    }
}

void CommandRegistry::onClose()
{
    if (m_boxOpen) BoxStore::close(QString::fromLatin1(kBox));
    m_boxOpen = false;
}

QList<Command> CommandRegistry::recent() const
{
    QList<Command> out;
    const auto &map = commands();
    for (const QString &id : recentIds()) {
        // An id without a command is skipped here but stays in recentIds, so it shows up again if
        // its command is registered later.
        auto it = map.constFind(id);
        if (it != map.constEnd()) out.append(it.value());
    }
    return out;
}

// The tests run from strongest to weakest and the first hit decides. For "ra", "Raporlar" gives
// 100, "Yeni Rapor" 80 through its second word and "Faturalar" 60. The query must already be
// lowered with toLower(), as the texts are here, and must not be empty, since every title starts
// with an empty string and would score 100.
int CommandRegistry::score(const Command &c, const QString &q)
{
    const QString title = c.title.toLower();
    if (title.startsWith(q)) return 100;
    const auto words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &w : words)
        if (w.startsWith(q)) return 80;
    if (title.contains(q)) return 60;
    if (c.subtitle.toLower().contains(q)) return 40;
    for (const QString &k : c.keywords)
        if (k.toLower().contains(q)) return 30;
    return 0;
}

QList<std::pair<CommandGroup, QList<Command>>> CommandRegistry::search(const QString &query) const
{
    QList<std::pair<CommandGroup, QList<Command>>> out;
    const QString q = query.trimmed();
    const QList<Command> all = commands().values();
    // Splits a sorted list in two and keeps the order within each part. Whatever is not an action
    // counts as a page. Pages come first even when an action scored higher, so an action with 100
    // still stands below a page with 30, and the initial selection falls on the page.
    const auto split = [&out](const QList<Command> &list) {
        QList<Command> pages, actions;
        for (const Command &c : list) (c.group == CommandGroup::actions ? actions : pages).append(c);
        if (!pages.isEmpty()) out.append({CommandGroup::pages, pages});
        if (!actions.isEmpty()) out.append({CommandGroup::actions, actions});
    };
    if (q.isEmpty()) {
        // Recent commands are also listed again under pages or actions. With 3 recent ones among
        // 10 commands the result holds 13 entries, and each has its own position in the palette's
        // selection.
        const QList<Command> rec = recent().mid(0, 8);
        if (!rec.isEmpty()) out.append({CommandGroup::recent, rec});
        // Pages and actions in Turkish alphabetical order of their titles.
        QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
        QList<Command> sorted = all;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&collator](const Command &a, const Command &b) { return collator.compare(a.title, b.title) < 0; });
        split(sorted);
        return out;
    }
    const QString lowered = q.toLower();
    QList<std::pair<int, Command>> scored;
    for (const Command &c : all)
        if (const int s = score(c, lowered); s > 0) scored.append({s, c});
    // Highest score first; among equals the shorter title (the closer match).
    std::stable_sort(scored.begin(), scored.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second.title.size() < b.second.title.size();
    });
    QList<Command> best;
    // The limit applies to both groups together and before the split. If the 20 best are all
    // pages, no actions group appears, even when some actions matched.
    for (int i = 0; i < scored.size() && i < 20; ++i) best.append(scored[i].second);
    split(best);
    return out;
}

// ---- palette dialog -------------------------------------------------------------------------

CommandPaletteView::CommandPaletteView(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Goes with hasHeightForWidth() and heightForWidth(), which ask for the largest possible
    // height at any width, so that the view can cover the whole window area and not just the
    // visible palette.
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setObjectName(QStringLiteral("commandPalette"));
    setAccessibleName(QStringLiteral("Komut paleti"));
    const AppThemeContext t(this);
    const int md = int(t.spacing().md), sm = int(t.spacing().sm), xs = int(t.spacing().xs);

    auto *column = new PaletteColumn;
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // Search row.
    auto *search = new QWidget(column);
    auto *sr = new QHBoxLayout(search);
    sr->setContentsMargins(md, sm, md, sm);
    sr->setSpacing(0);
    sr->addWidget(new Glyph(Lucide::search, 20, tertiary, search));
    sr->addSpacing(xs);
    m_field = new QLineEdit(search);
    m_field->setObjectName(QStringLiteral("paletteSearch"));
    m_field->setPlaceholderText(QStringLiteral("Sayfa veya aksiyon ara…"));
    m_field->setAccessibleName(QStringLiteral("Sayfa veya aksiyon ara"));
    m_field->setFrame(false);
    m_field->setFont(t.text().bodyLarge.font());
    m_field->setProperty("plain", true);
    QPalette pal = m_field->palette();
    pal.setColor(QPalette::PlaceholderText, t.colors().textTertiary);
    pal.setColor(QPalette::Text, t.colors().textPrimary);
    m_field->setPalette(pal);
    // The field normally holds the focus, so its key presses go to eventFilter() first; without
    // this the line edit would receive the arrows, Enter and Escape itself.
    m_field->installEventFilter(this);
    sr->addWidget(m_field, 1);
    auto *clear = new AppIconButton(Lucide::x, QStringLiteral("Temizle"), 16, 24, search);
    clear->setObjectName(QStringLiteral("paletteClear"));
    clear->setColorFn([](const AppThemeContext &c, bool) { return c.colors().textTertiary; });
    clear->hide();
    m_clear = clear;
    connect(clear, &QAbstractButton::clicked, this, [this] {
        // Clearing a non-empty field emits textChanged, and that handler hides this button and
        // rebuilds the results. The focus then goes back to the field so that typing can continue.
        m_field->clear();
        m_selected = 0;
        m_field->setFocus();
    });
    sr->addWidget(clear);
    v->addWidget(search);
    v->addWidget(new Divider(column));

    m_results = new QWidget(column);
    m_results->setObjectName(QStringLiteral("paletteResults"));
    new QVBoxLayout(m_results);
    m_results->layout()->setContentsMargins(0, 0, 0, 0);
    // The results get all the stretch, so when the palette is shorter than its content they give
    // up the height and scroll, while the search row and footer stay in view.
    v->addWidget(m_results, 1);

    // Footer.
    auto *footer = new QWidget(column);
    auto *fr = new QHBoxLayout(footer);
    fr->setContentsMargins(md, xs, md, xs);
    fr->setSpacing(sm);
    fr->addWidget(keyHint(QStringLiteral("↑↓"), QStringLiteral("Gez"), footer));
    fr->addWidget(keyHint(QStringLiteral("↵"), QStringLiteral("Aç"), footer));
    fr->addWidget(keyHint(QStringLiteral("Esc"), QStringLiteral("Kapat"), footer));
    fr->addStretch();
    m_count = new AppText(QString(), [](const AppThemeContext &c) {
        return c.text().labelSmall.withColor(c.colors().textTertiary);
    }, footer);
    m_count->setObjectName(QStringLiteral("paletteCount"));
    fr->addWidget(m_count);
    v->addWidget(footer);

    const double radius = t.radius().lg;
    // The column sits in the glass surface and the glass in the border frame. layoutPalette()
    // therefore positions just m_frame, but reads the wanted height from the content of m_glass.
    m_glass = new GlassSurface(column, radius, 24);
    m_frame = new GradientBorder(m_glass, 1, radius, this);

    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The old index means nothing in a new result list, so each edit selects the first entry.
        // This has to come before rebuildResults(), which draws the highlight from m_selected.
        m_selected = 0;
        m_clear->setVisible(!text.isEmpty());
        rebuildResults();
    });
    // The first fill comes last because it uses the field, the results area, the counter, the
    // glass and the frame, which must all exist by then.
    rebuildResults();
}

QString CommandPaletteView::countText() const { return m_count->text(); }
// Asks whether the button would show if this view were shown, so the answer also holds before the
// dialog is on screen, where isVisible() would be false.
bool CommandPaletteView::isClearVisible() const { return m_clear->isVisibleTo(this); }

void CommandPaletteView::close()
{
    // When the host reports that it closed nothing, for instance for a view used outside a dialog,
    // hiding is the fallback.
    if (!DialogHost::close(this)) hide();
}

void CommandPaletteView::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    AdaptiveModal::remeasure(this);
    // The field takes the focus right after the first frame.
    QPointer<QLineEdit> field(m_field);
    // Runs once control is back in the event loop and repeats the focus request made directly
    // below, in case showing the dialog moved the focus elsewhere. The QPointer covers a field
    // deleted before the timer fires.
    QTimer::singleShot(0, this, [field] { if (field) field->setFocus(Qt::OtherFocusReason); });
    m_field->setFocus(Qt::OtherFocusReason);
}

// Replaces the whole result area: the search runs again, m_flat is refilled and new tiles are
// made. It also serves a mere selection step, since a tile gets its selected state at construction
// and has no way to change it later.
void CommandPaletteView::rebuildResults()
{
    const auto groups = CommandRegistry::instance().search(m_field->text());
    m_flat.clear();
    for (const auto &g : groups) m_flat.append(g.second);
    // A shorter list can leave the index past its end; fall back to the first entry. For an empty
    // list this gives 0, which runSelected() and moveSelection() guard against by checking m_flat.
    if (m_selected >= m_flat.size()) m_selected = 0;

    QLayout *l = m_results->layout();
    while (QLayoutItem *item = l->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Hidden at once so that old rows neither show nor count in the layout, but deleted
            // later, because a signal or event of such a widget may still be running further up
            // the call stack.
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands the item over to the caller, and deleting it does not delete the widget
        // it held.
        delete item;
    }
    const AppThemeContext t(this);
    if (m_flat.isEmpty()) {
        auto *empty = new QWidget(m_results);
        empty->setObjectName(QStringLiteral("paletteEmpty"));
        auto *ev = new QVBoxLayout(empty);
        const int lg = int(t.spacing().lg);
        ev->setContentsMargins(lg, lg, lg, lg);
        ev->setSpacing(int(t.spacing().xs));
        ev->addWidget(new Glyph(Lucide::search, 32, tertiary, empty), 0, Qt::AlignHCenter);
        auto *msg = new AppText(QStringLiteral("Eşleşen komut yok"), [](const AppThemeContext &c) {
            return c.text().bodyMedium.withColor(c.colors().textTertiary);
        }, empty);
        msg->setAlignment(Qt::AlignHCenter);
        ev->addWidget(msg);
        l->addWidget(empty);
        // A child created under a parent that is already visible starts hidden, and layouts treat
        // hidden widgets as empty. It has to be shown before layoutPalette() below measures the
        // column.
        empty->show();
    } else {
        auto *scroll = new QScrollArea(m_results);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        makePlainScrollArea(scroll);
        auto *list = new QWidget;
        list->setAttribute(Qt::WA_TranslucentBackground);
        auto *lv = new QVBoxLayout(list);
        const int xxs = int(t.spacing().xxs), md = int(t.spacing().md), sm = int(t.spacing().sm);
        lv->setContentsMargins(0, xxs, 0, xxs);
        lv->setSpacing(0);
        // Counts the tiles across all groups and skips the headers, so it runs in step with
        // m_flat. With 2 recent entries and 3 pages, the first page has index 2.
        int index = 0;
        for (const auto &g : groups) {
            auto *header = new AppText(AppFormat::upper(commandGroupHeader(g.first)), [](const AppThemeContext &c) {
                return c.text().labelSmall.withColor(c.colors().textTertiary).withLetterSpacing(0.8);
            }, list);
            auto *hb = new QWidget(list);
            auto *hl = new QVBoxLayout(hb);
            hl->setContentsMargins(md, sm, md, xxs);
            hl->addWidget(header);
            lv->addWidget(hb);
            for (const Command &c : g.second) {
                auto *tile = new CommandTile(c, index == m_selected, list);
                // The click handler holds its own copy of the command, so it doesn't depend on
                // m_flat, which the next rebuild clears.
                connect(tile, &QAbstractButton::clicked, this, [this, c] { runCommand(c); });
                lv->addWidget(tile);
                ++index;
            }
        }
        scroll->setWidget(list);
        list->setAutoFillBackground(false);
        // Keeps the scroll area from growing taller than its rows, which would leave blank space
        // below a short list. It can still shrink, and then it scrolls.
        scroll->setMaximumHeight(list->sizeHint().height());
        l->addWidget(scroll);
        // Shown before layoutPalette() for the same reason as the empty message above: a hidden
        // area would add no height.
        scroll->show();
    }
    m_count->setText(QString::number(m_flat.size()) + QStringLiteral(" sonuç"));
    // The number of rows may have changed the wanted height, so the frame is placed again even
    // though the view itself kept its size.
    layoutPalette();
}

void CommandPaletteView::moveSelection(int step)
{
    if (m_flat.isEmpty()) return;
    const int n = int(m_flat.size());
    // Wraps around at both ends. In C++ the remainder of a negative number is negative, hence the
    // added n: with 5 entries, going up from 0 gives −1 % 5 = −1, then 4, and going down from 4
    // gives 5 % 5 = 0.
    m_selected = ((m_selected + step) % n + n) % n;
    rebuildResults();
}

void CommandPaletteView::runSelected()
{
    if (m_flat.isEmpty() || m_selected < 0 || m_selected >= m_flat.size()) return;
    runCommand(m_flat[m_selected]);
}

void CommandPaletteView::runCommand(const Command &c)
{
    // Running a command first closes the palette.
    close();
    // A command may come without a function, and calling an empty std::function throws.
    if (c.run) c.run();
}

void CommandPaletteView::resizeEvent(QResizeEvent *) { layoutPalette(); }

void CommandPaletteView::mousePressEvent(QMouseEvent *e)
{
    // Outside the palette the press belongs to the barrier.
    if (!m_frame->geometry().contains(e->position().toPoint())) {
        if (ModalLayer *layer = ModalLayer::containing(this)) layer->dismiss(true);
        else close();
    }
    e->accept();
}

// Places the frame inside the view: near the top over almost the full width on mobile, otherwise
// centred and at most 560 wide. At 1200 wide the desktop case gives w = 560 and x = 320. Runs on
// each resize and after each rebuild, so it follows both the window and the number of results.
void CommandPaletteView::layoutPalette()
{
    if (!m_frame) return;
    const AppThemeContext t(this);
    int x, y, w;
    const int sm = int(t.spacing().sm);
    if (ResponsiveContext::isMobile(this)) {
        x = sm;
        y = 60;
        w = std::max(0, width() - 2 * sm);
    } else {
        w = std::min(560, std::max(0, width() - 2 * sm));
        x = (width() - w) / 2;
        // A negative y marks the centred case; the real value needs the final height and is worked
        // out further down.
        y = -1;
    }
    int h = m_glass->child()->sizeHint().height();
    // The height left after the margins: sm above and below when centred, or the fixed top offset
    // plus sm below on mobile. With sm at 12 and a view 800 high that is 776 or 728. A taller
    // column is cut to this, and a tiny window gives 0 rather than a negative height.
    const int room = height() - (y < 0 ? 2 * sm : y + sm);
    h = std::max(0, std::min(h, room));
    if (y < 0) y = (height() - h) / 2;
    m_frame->setGeometry(x, y, w, h);
}

// Called by Qt when the view itself has the focus and by eventFilter() when the search field has
// it, so both cases share one set of keys. Handled keys return without the base class, which would
// pass them on to the parent.
void CommandPaletteView::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_Down: moveSelection(1); return;
    case Qt::Key_Up: moveSelection(-1); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: runSelected(); return;
    default: QWidget::keyPressEvent(e);
    }
}

bool CommandPaletteView::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_field && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        // This list must match the cases in keyPressEvent(): a key added there alone would not
        // work while the field has the focus. Returning true keeps the key from the field; other
        // keys go on to it as normal typing.
        if (key == Qt::Key_Escape || key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Return
            || key == Qt::Key_Enter) {
            keyPressEvent(static_cast<QKeyEvent *>(e));
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// ---- palette entry points -------------------------------------------------------------------

bool CommandPalette::isOpen() { return g_paletteOpen; }

CommandPaletteView *CommandPalette::open(QWidget *context)
{
    if (g_paletteOpen) return nullptr;
    auto *view = new CommandPaletteView;
    ModalConfig config;
    config.kind = ModalKind::Dialog;
    config.name = QStringLiteral("command_palette");
    config.accessibleName = QStringLiteral("Komut paleti");
    config.barrierColor = withAlpha(AppThemeContext(context).colors().scrim, 0.5);
    config.barrierLabel = QStringLiteral("Kapat");
    // Top left, no margins and the largest width let the view fill the window area, because
    // layoutPalette() does the actual placing inside it.
    config.alignment = Qt::AlignLeft | Qt::AlignTop;
    config.margins = QMargins();
    config.preferredWidth = QWIDGETSIZE_MAX;
    config.initialFocus = view->searchField();
    const auto result = DialogHost::open(view, config, context);
    // A result that is already done means the dialog ended while opening. The flag is still false
    // at this point, so a failed attempt doesn't block the next one.
    if (!result || result->isDone()) return nullptr;
    g_paletteOpen = true;
    // The flag clears however the dialog ends.
    if (ModalLayer *layer = ModalLayer::containing(view))
        QObject::connect(layer, &ModalLayer::closed, [] { g_paletteOpen = false; });
    // Covers a view that is destroyed without its layer reporting a close. Both handlers may run;
    // clearing the flag twice does no harm, and neither captures anything that could be gone by
    // then.
    QObject::connect(view, &QObject::destroyed, [] { g_paletteOpen = false; });
    view->searchField()->setFocus(Qt::OtherFocusReason);
    return view;
}

QCoro::Task<> CommandPalette::show(QWidget *context)
{
    CommandPaletteView *view = open(context);
    // When a palette is already open, or none could be opened, the task completes at once instead
    // of waiting for the existing one.
    if (!view) co_return;
    ModalLayer *layer = ModalLayer::containing(view);
    if (!layer) co_return;
    // Taken from the layer before the wait, so nothing after the resume touches the layer or the
    // view, which may no longer exist.
    const auto result = layer->result();
    co_await PendingResult::wait(result);
}

// ---- search hint button ---------------------------------------------------------------------

CmdKHintButton::CmdKHintButton(QWidget *parent) : HoverButton(parent)
{
    setObjectName(QStringLiteral("cmdKHint"));
    setTip(QStringLiteral("Ara (Ctrl+K)"));
    setAccessibleName(QStringLiteral("Ara"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The returned task is dropped on purpose: a QCoro task starts running when called and goes on
    // without anyone awaiting it.
    connect(this, &QAbstractButton::clicked, this, [this] { CommandPalette::show(this); });
}

namespace {
// Shared by sizeHint() and paintEvent(), so the key chip is measured and drawn with the same font.
QFont chipFont()
{
    QFont f(QStringLiteral("JetBrainsMono"));
    f.setPixelSize(10);
    return f;
}
} // namespace

QSize CmdKHintButton::sizeHint() const
{
    const AppThemeContext t(this);
    const QFont label = t.text().labelSmall.font();
    const double chipW = QFontMetricsF(chipFont()).horizontalAdvance(QStringLiteral("Ctrl+K")) + 8 + 2;
    // Adds up what paintEvent() lays out from left to right: side padding, the 14 wide icon, a
    // gap, the label, a gap and the chip with 8 of inner padding. The two extra 2s leave 4 spare.
    // A change to the drawing has to be repeated here, or the chip runs out of the button.
    const double w = t.spacing().xs * 2 + 14 + t.spacing().xxs * 2
        + QFontMetricsF(label).horizontalAdvance(QStringLiteral("Ara")) + chipW + 2;
    return QSize(int(std::ceil(w)), 28);
}

void CmdKHintButton::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the 1 wide border on pixel centres, which keeps it sharp and
    // inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor fill = lerpColor(t.colors().surfaceMuted, withAlpha(t.colors().primary.shade500, 0.08), hoverAmount());
    p.setBrush(fill);
    p.setPen(QPen(t.colors().border, 1));
    p.drawRoundedRect(r, t.radius().sm, t.radius().sm);
    double x = t.spacing().xs;
    AppIcons::paint(p, QRectF(x, 0, 14, height()), Lucide::search, t.colors().textTertiary, 14);
    x += 14 + t.spacing().xxs;
    const TextStyle label = t.text().labelSmall.withColor(t.colors().textTertiary);
    p.setFont(label.font());
    p.setPen(label.color);
    const double lw = QFontMetricsF(label.font()).horizontalAdvance(QStringLiteral("Ara"));
    // One unit wider than measured, so that rounding doesn't clip the last letter.
    p.drawText(QRectF(x, 0, lw + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Ara"));
    x += lw + t.spacing().xxs;
    const QFont cf = chipFont();
    const QFontMetricsF cfm(cf);
    // The chip is 2 higher than its text and centred: at a font height of 13 it is 15 high and
    // starts at (28 − 15) / 2 = 6.5.
    const QRectF chip(x, (height() - cfm.height() - 2) / 2.0, cfm.horizontalAdvance(QStringLiteral("Ctrl+K")) + 8,
                      cfm.height() + 2);
    p.setBrush(t.colors().surface);
    p.setPen(QPen(t.colors().border, 1));
    p.drawRoundedRect(chip, t.radius().xxs, t.radius().xxs);
    p.setFont(cf);
    p.setPen(t.colors().textTertiary);
    p.drawText(chip, Qt::AlignCenter, QStringLiteral("Ctrl+K"));
}
