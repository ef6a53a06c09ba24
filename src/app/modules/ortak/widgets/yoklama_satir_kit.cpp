/*
 * Lays out and hit-tests a row's chips, sizes a list to its content and runs the single line
 * editor placed over a painted field. The strip helpers share one list of rects, so painting and
 * clicking agree when both are given the same one. The editor's state is the `Alan` handed to
 * `ac`: `izle` asks its `yer` for the current place, and `kapat` drops it. `izle` has to run after
 * each layout for the editor to stay on its field.
 */
#include "app/modules/ortak/widgets/yoklama_satir_kit.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace YoklamaSatirKit {

QList<QRect> cipYerleri(const QList<int> &genislikler, int x, int y, int width, int height, int gap)
{
    QList<QRect> out;
    out.reserve(genislikler.size());
    int cx = x, cy = y;
    for (int w : genislikler) {
        // The `cx > x` test keeps a chip wider than the strip on the line it starts, instead of
        // leaving an empty line above it. With width 100 and gap 8, chips of 60 and 50 wrap, since
        // 68 + 50 is past 100.
        if (cx > x && cx + w > x + width) {
            cx = x;
            cy += height + gap;
        }
        out.append(QRect(cx, cy, w, height));
        cx += w + gap;
    }
    return out;
}

int seritYuksekligi(const QList<QRect> &yerler, int y)
{
    int bottom = y;
    // QRect::bottom() is the last row inside the rect, hence the 1 added.
    for (const QRect &r : yerler) bottom = std::max(bottom, r.bottom() + 1);
    return bottom - y;
}

int bul(const QList<QRect> &yerler, const QPoint &pos)
{
    for (int i = 0; i < yerler.size(); ++i)
        if (yerler[i].contains(pos)) return i;
    return -1;
}

void tamBoyHazirla(AppListView *list)
{
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    list->setFixedHeight(list->contentMargins().top() + list->contentMargins().bottom());
}

void tamBoyUyarla(AppListView *list, int rowsHeight)
{
    // The height follows the rows only: the width, which the rows' heights depend on, comes from
    // the page, so this never feeds back into the layout that asked for it.
    const int h = std::max(0, rowsHeight + list->contentMargins().bottom());
    // Setting the height asks for a new layout, so an unchanged height is left alone.
    if (list->minimumHeight() != h || list->maximumHeight() != h) list->setFixedHeight(h);
}

void gorunurTut(AppListView *list, const QRect &rect)
{
    if (rect.isEmpty()) return;
    for (QWidget *p = list->parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(p);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(list)) continue;
        const QPoint c = list->viewport()->mapTo(area->widget(), rect.center());
        // The margin is counted from the rect's centre: a row 60 high asks for 38 pixels above and
        // below it, which is the whole row and 8 more.
        area->ensureVisible(c.x(), c.y(), 0, rect.height() / 2 + 8);
        return;
    }
}

} // namespace YoklamaSatirKit

SatirDuzenleyici::SatirDuzenleyici(AppListView *list) : QObject(list), m_list(list), m_edit(new QLineEdit(list->viewport()))
{
    m_edit->setObjectName(QStringLiteral("satirDuzenleyici"));
    m_edit->hide();
    m_edit->installEventFilter(this);
    // textEdited fires for typing only, so the setText in `ac` is not reported as an edit.
    QObject::connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_alan.duzenlendi) m_alan.duzenlendi(text);
    });
    // A reset list (another class or day) holds other rows: its field is gone.
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, this, [this] { kapat(); });
}

bool SatirDuzenleyici::acik() const { return m_edit->isVisible(); }

void SatirDuzenleyici::ac(Alan alan)
{
    m_alan = std::move(alan);
    m_edit->setPlaceholderText(m_alan.ipucu);
    m_edit->setAccessibleName(m_alan.ad);
    // Set before the text, or the previous field's limit could cut it; 32767 is QLineEdit's own
    // default.
    m_edit->setMaxLength(m_alan.enCok > 0 ? m_alan.enCok : 32767);
    m_edit->setText(m_alan.metin);
    izle();
    // `izle` has cleared `yer` when the field has no place, and then nothing is shown.
    if (!m_alan.yer) return;
    m_edit->show();
    m_edit->raise();
    m_edit->setFocus(Qt::MouseFocusReason);
    m_edit->end(false);
}

void SatirDuzenleyici::kapat()
{
    if (m_edit->isHidden()) return;
    // Read before hiding, because a hidden widget loses the focus; the list takes it back only if
    // the editor had it.
    const bool odak = m_edit->hasFocus();
    m_edit->hide();
    m_alan = {};
    if (odak) m_list->setFocus(Qt::OtherFocusReason);
    m_list->viewport()->update();
}

void SatirDuzenleyici::izle()
{
    const QRect r = m_alan.yer ? m_alan.yer() : QRect();
    if (r.isEmpty()) {
        // Cleared here because `kapat` returns early for a hidden editor and would leave it set.
        m_alan.yer = {};
        kapat();
        return;
    }
    if (m_edit->geometry() != r) m_edit->setGeometry(r);
}

bool SatirDuzenleyici::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_edit) {
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                kapat();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // After the focus change is done: hiding the editor inside it would move focus again.
            QTimer::singleShot(0, this, [this] {
                // The focus may have come back by the time this runs, and then the editor stays
                // open.
                if (!m_edit->hasFocus()) kapat();
            });
        }
    }
    return QObject::eventFilter(watched, e);
}
