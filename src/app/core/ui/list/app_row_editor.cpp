/*
 * Lays a single QLineEdit over a list's viewport to edit one field of a painted row at a time.
 * open() takes a Field, whose place callback gives the rectangle and whose edited callback hears
 * each change; follow() moves the editor after the rows, and close() hides it and forgets the
 * field.
 */
#include "app/core/ui/list/app_row_editor.h"

#include "app/core/ui/list/app_list.h"

#include <QKeyEvent>
#include <QTimer>

AppRowEditor::AppRowEditor(AppListView *list) : QObject(list), m_list(list), m_edit(new QLineEdit(list->viewport()))
{
    m_edit->setObjectName(QStringLiteral("satirDuzenleyici"));
    m_edit->hide();
    m_edit->installEventFilter(this);
    QObject::connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_field.edited) m_field.edited(text);
    });
    // A reset list (another class or day) holds other rows: its field is gone.
    QObject::connect(list->model(), &QAbstractItemModel::modelReset, this, [this] { close(); });
}

bool AppRowEditor::isOpen() const { return m_edit->isVisible(); }

void AppRowEditor::open(Field field)
{
    m_field = std::move(field);
    m_edit->setPlaceholderText(m_field.hint);
    m_edit->setAccessibleName(m_field.name);
    m_edit->setMaxLength(m_field.maxLength > 0 ? m_field.maxLength : 32767);
    m_edit->setText(m_field.text);
    // Placed before it is shown. If the field has no rectangle, follow() leaves place empty, and
    // the next line stops the opening.
    follow();
    if (!m_field.place) return;
    m_edit->show();
    m_edit->raise();
    m_edit->setFocus(Qt::MouseFocusReason);
    m_edit->end(false);
}

void AppRowEditor::close()
{
    if (m_edit->isHidden()) return;
    // Read before hide(), which takes the focus away; only an editor that had it passes it to the
    // list.
    const bool focused = m_edit->hasFocus();
    m_edit->hide();
    m_field = {};
    if (focused) m_list->setFocus(Qt::OtherFocusReason);
    m_list->viewport()->update();
}

void AppRowEditor::follow()
{
    const QRect r = m_field.place ? m_field.place() : QRect();
    if (r.isEmpty()) {
        // Cleared here because close() returns early for a hidden editor and would leave it set,
        // so open() would go on to show it.
        m_field.place = {};
        close();
        return;
    }
    if (m_edit->geometry() != r) m_edit->setGeometry(r);
}

bool AppRowEditor::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_edit) {
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            // Nothing is left to commit, as the edits were reported while typing. Returning true
            // keeps the key from the line edit.
            if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                close();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // After the focus change is done: hiding the editor inside it would move focus again.
            QTimer::singleShot(0, this, [this] {
                // Focus may be back by now, for instance after open() for another field; then the
                // editor stays.
                if (!m_edit->hasFocus()) close();
            });
        }
    }
    return QObject::eventFilter(watched, e);
}
