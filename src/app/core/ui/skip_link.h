#pragma once
// A keyboard user's way past a long run of navigation: a button that is drawn only while it has
// the focus, in the top-left corner of its parent; pressing it (Space, Enter, Return) moves the
// focus to the first control of the target region.
#include "app/core/ui/hover_button.h"

#include <QPointer>

class SkipLink : public HoverButton {
    Q_OBJECT
public:
    SkipLink(const QString &label, QWidget *target, QWidget *parent);

    QWidget *target() const { return m_target; }
    // Moves the link ahead of every Tab stop of `region` (an ancestor), also of those made
    // before it.
    void makeFirstStopOf(QWidget *region);
    // The first control of the target that Tab would stop at; the target itself when it holds
    // none.
    QWidget *firstStop() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void skip();

    QPointer<QWidget> m_target;
};
