#pragma once
// The list region every list that can grow is built with (children, messages, the feed, staff,
// payments). Rows are plain records held by a model and painted by one delegate: no widget per
// row, so building, appending and tearing down a list of thousands of rows grows linearly.
//
//   ListRowKit<Cocuk> kit;
//   kit.height = [](const Cocuk &, int width, const AppThemeContext &t) { return ...; };
//   kit.paint = [](QPainter &p, const ListRowPaint &r, const Cocuk &c) { ... };
//   kit.name = [](const Cocuk &c) { return c.adSoyad(); };         // what a screen reader says
//   auto *list = new AppList<Cocuk>(std::move(kit), parent);
//   list->replaceAll(cocuklar);                                   // or append(), updateRow()
//   list->onActivated([](int, const Cocuk &c) { ... });           // click, Enter or Space
//   QObject::connect(list, &AppListView::endReached, ...);        // "load more" near the end
#include "app/core/theme/app_theme_context.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>

#include <concepts>
#include <functional>
#include <optional>

// What a row painter is given besides its record.
struct ListRowPaint {
    QRect rect;                 // the row, inside the list's side margins
    const AppThemeContext &theme;
    bool hovered = false;
    bool focused = false;       // the keyboard's current row while the list has focus
    bool pressed = false;       // the mouse is down on one of the row's active places
    QPoint mouse;               // the pointer in view coordinates while hovered or pressed
};

// A place of a row that acts on its own (a status chip): a screen reader finds it under the row,
// with its name, its checked state when it has one, and a press action.
struct ListRowPart {
    QString name;
    QRect rect;                      // view coordinates
    std::optional<bool> checked;     // a checkable part's state
    QString key;                     // the key that presses it on the row, if any
};

// The type-free side of a list: the view asks it for heights, paint, names and hit places.
class ListRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    virtual int rowHeight(int row, int width, const AppThemeContext &t) const = 0;
    virtual void paintRow(QPainter &p, const ListRowPaint &state, int row) const = 0;
    // Whether a click at `pos` (view coordinates, inside state.rect) activates the row.
    virtual bool hitsRow(int row, const QRect &rect, const QPoint &pos, const AppThemeContext &t) const = 0;
    virtual bool paintsFocus() const = 0;
    // Every row is as high as the first: one row is measured per width, not each.
    virtual bool uniformHeight() const { return false; }
    // The row's parts that act on their own, the row laid out at `rect`.
    virtual QList<ListRowPart> rowParts(int, const QRect &, const AppThemeContext &) const { return {}; }
};

// The view: a QListView with per-pixel scrolling, variable row heights measured once per row and
// width, keyboard navigation and activation, a footer below the last row and a "near the end"
// signal for paging. Rows that may not be activated (headers, dividers) are skipped by the keys.
class AppListView : public QListView {
    Q_OBJECT
public:
    explicit AppListView(QWidget *parent = nullptr);
    ~AppListView() override;

    // Space around the rows: the sides inset every row, the top goes above the first row and
    // the bottom below the last row (and the footer). It scrolls with the rows.
    void setContentMargins(const QMargins &m);
    QMargins contentMargins() const { return m_margins; }
    // A widget under the last row (a "load more" button, a spinner); the list owns it.
    void setFooter(QWidget *footer);
    QWidget *footer() const { return m_footer; }
    // How near the end of the list a scroll must come for endReached (logical pixels).
    void setLoadMoreDistance(int px) { m_loadMoreDistance = px; }
    int loadMoreDistance() const { return m_loadMoreDistance; }
    // Where row `row` is now, in viewport coordinates (the painter's ListRowPaint::rect).
    QRect rowRect(int row) const;
    int rowCount() const { return model() ? model()->rowCount() : 0; }
    // The row of the keyboard's cursor, -1 when none.
    int currentRow() const { return currentIndex().row(); }
    void setCurrentRow(int row);
    // The parts of row `row` as it is laid out now (ListRowKit::parts).
    QList<ListRowPart> rowParts(int row) const;
    // Presses part `part` of row `row` (an assistive tool's press): the row becomes current.
    void pressPart(int row, int part);
    // Measured heights are dropped and rows laid out again (fonts or sizes changed).
    void remeasure();
    // The user's font scale as the theme's text styles carry it (1 at the normal size): rows
    // with sizes of their own multiply their text sizes by it.
    static double textScale(const AppThemeContext &t);
    void doItemsLayout() override;

Q_SIGNALS:
    // A row was clicked on one of its active places, or Enter or Space was pressed on it.
    void rowActivated(int row);
    // A scroll brought the end of the list within loadMoreDistance().
    void endReached();
    // A part of a row was pressed through assistive technology (pressPart).
    void partPressed(int row, int part);

protected:
    void setRows(ListRows *rows);
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) override;
    void reset() override;

private:
    friend class ListRowDelegate;
    int measuredHeight(int row) const;
    void placeFooter();
    void positionFooter();
    int footerHeight() const;
    void onScrolled(int value);

    ListRows *m_rows = nullptr;
    QMargins m_margins;
    QPointer<QWidget> m_footer;
    int m_loadMoreDistance = 240;
    mutable QList<int> m_heights;    // measured height per row, -1 when not measured
    mutable int m_measuredWidth = -1;
    int m_pressedRow = -1;
    QPoint m_mouse;
    bool m_deferLayout = false;   // a restyle of the hidden list: its layout waits for the show
};

// How the rows of type T look and read.
template <class T>
struct ListRowKit {
    // Height of a row at the given width (the list's width inside its side margins).
    std::function<int(const T &, int width, const AppThemeContext &)> height;
    std::function<void(QPainter &, const ListRowPaint &, const T &)> paint;
    // The row's accessible name (and its text for typing to jump to a row).
    std::function<QString(const T &)> name;
    // Optional: the accessible description (details a screen reader reads after the name).
    std::function<QString(const T &)> description;
    // Optional: where a click activates the row (view coordinates); default: anywhere on it.
    std::function<bool(const T &, const QRect &rect, const QPoint &pos, const AppThemeContext &)> hit;
    // Optional: whether the row can be activated at all (headers cannot); default: every row.
    std::function<bool(const T &)> activatable;
    // Optional: the parts of a row that act on their own (status chips), the row laid out at
    // `rect`; a screen reader lists them under the row and presses them (onPartPressed).
    std::function<QList<ListRowPart>(const T &, const QRect &rect, const AppThemeContext &)> parts;
    // The painter draws the keyboard focus itself (from ListRowPaint::focused); otherwise the
    // list draws a ring round the row.
    bool ownFocusRing = false;
    // Every row has the same height (height() does not look at the record): the list measures
    // one row per width instead of every row, which is most of a long list's opening.
    bool uniformHeight = false;
};

template <class T>
class ListRowModel final : public ListRows {
public:
    explicit ListRowModel(ListRowKit<T> kit, QObject *parent = nullptr) : ListRows(parent), m_kit(std::move(kit)) {}

    const QList<T> &rows() const { return m_rows; }

    void replaceAll(QList<T> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    // Room for `n` rows, for a list that will grow to that many a part at a time.
    void reserve(qsizetype n) { m_rows.reserve(n); }
    void append(const QList<T> &rows)
    {
        if (rows.isEmpty()) return;
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
        m_rows.append(rows);
        endInsertRows();
    }
    void updateRow(int row, T value)
    {
        if (row < 0 || row >= m_rows.size()) return;
        m_rows[row] = std::move(value);
        const QModelIndex i = index(row);
        Q_EMIT dataChanged(i, i);
    }
    // Moves to `rows` keeping the rows the two lists share at their start and end (by `same`):
    // the changed middle is removed and inserted, the kept rows are updated in place when
    // `equal` says they differ. The scroll position and the keyboard's row survive.
    void assign(QList<T> rows, const std::function<bool(const T &, const T &)> &same,
                const std::function<bool(const T &, const T &)> &equal)
    {
        const qsizetype n = m_rows.size(), m = rows.size();
        if (n == 0 || m == 0) return replaceAll(std::move(rows));
        qsizetype head = 0;
        while (head < n && head < m && same(m_rows[head], rows[head])) ++head;
        qsizetype tail = 0;
        while (tail < n - head && tail < m - head && same(m_rows[n - 1 - tail], rows[m - 1 - tail])) ++tail;
        const auto refresh = [&](qsizetype from, qsizetype to, qsizetype offset) {
            for (qsizetype i = from; i < to; ++i) {
                if (equal(m_rows[i], rows[i + offset])) continue;
                m_rows[i] = rows[i + offset];
                const QModelIndex idx = index(int(i));
                Q_EMIT dataChanged(idx, idx);
            }
        };
        refresh(0, head, 0);
        if (n - tail > head) {
            beginRemoveRows({}, int(head), int(n - tail - 1));
            m_rows.remove(head, n - tail - head);
            endRemoveRows();
        }
        if (m - tail > head) {
            beginInsertRows({}, int(head), int(m - tail - 1));
            QList<T> merged;
            merged.reserve(m);
            merged.append(m_rows.first(head));
            merged.append(rows.sliced(head, m - tail - head));
            merged.append(m_rows.sliced(head));
            m_rows = std::move(merged);
            endInsertRows();
        }
        refresh(m - tail, m, 0);
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size()) return {};
        const T &r = m_rows[index.row()];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return m_kit.name ? m_kit.name(r) : QString();
        case Qt::AccessibleDescriptionRole:
            return m_kit.description ? m_kit.description(r) : QString();
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size()) return Qt::NoItemFlags;
        if (m_kit.activatable && !m_kit.activatable(m_rows[index.row()])) return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }

    int rowHeight(int row, int width, const AppThemeContext &t) const override
    {
        return m_kit.height ? m_kit.height(m_rows[row], width, t) : 40;
    }
    void paintRow(QPainter &p, const ListRowPaint &state, int row) const override
    {
        if (m_kit.paint) m_kit.paint(p, state, m_rows[row]);
    }
    bool hitsRow(int row, const QRect &rect, const QPoint &pos, const AppThemeContext &t) const override
    {
        const T &r = m_rows[row];
        if (m_kit.activatable && !m_kit.activatable(r)) return false;
        return m_kit.hit ? m_kit.hit(r, rect, pos, t) : rect.contains(pos);
    }
    bool paintsFocus() const override { return m_kit.ownFocusRing; }
    bool uniformHeight() const override { return m_kit.uniformHeight; }
    QList<ListRowPart> rowParts(int row, const QRect &rect, const AppThemeContext &t) const override
    {
        if (!m_kit.parts || row < 0 || row >= m_rows.size()) return {};
        return m_kit.parts(m_rows[row], rect, t);
    }

private:
    ListRowKit<T> m_kit;
    QList<T> m_rows;
};

// A list of records of type T.
template <class T>
class AppList : public AppListView {
public:
    explicit AppList(ListRowKit<T> kit, QWidget *parent = nullptr)
        : AppListView(parent), m_model(new ListRowModel<T>(std::move(kit), this))
    {
        setRows(m_model);
        QObject::connect(this, &AppListView::rowActivated, this, [this](int row) {
            if (m_onActivated && row >= 0 && row < count()) m_onActivated(row, m_model->rows()[row]);
        });
        QObject::connect(this, &AppListView::partPressed, this, [this](int row, int part) {
            if (m_onPartPressed && row >= 0 && row < count()) m_onPartPressed(row, part, m_model->rows()[row]);
        });
    }

    const QList<T> &rows() const { return m_model->rows(); }
    const T &row(int i) const { return m_model->rows()[i]; }
    int count() const { return int(m_model->rows().size()); }

    void replaceAll(QList<T> rows) { m_model->replaceAll(std::move(rows)); }
    void append(const QList<T> &rows) { m_model->append(rows); }
    void reserve(qsizetype n) { m_model->reserve(n); }
    void updateRow(int row, T value) { m_model->updateRow(row, std::move(value)); }
    void assign(QList<T> rows, const std::function<bool(const T &, const T &)> &same,
                const std::function<bool(const T &, const T &)> &equal)
    {
        m_model->assign(std::move(rows), same, equal);
    }
    void assign(QList<T> rows, const std::function<bool(const T &, const T &)> &same)
        requires std::equality_comparable<T>
    {
        m_model->assign(std::move(rows), same, [](const T &a, const T &b) { return a == b; });
    }

    void onActivated(std::function<void(int, const T &)> fn) { m_onActivated = std::move(fn); }
    // Row, part index (in the order ListRowKit::parts gives them), record.
    void onPartPressed(std::function<void(int, int, const T &)> fn) { m_onPartPressed = std::move(fn); }

private:
    ListRowModel<T> *m_model;
    std::function<void(int, const T &)> m_onActivated;
    std::function<void(int, int, const T &)> m_onPartPressed;
};
