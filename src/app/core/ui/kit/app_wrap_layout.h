#pragma once
#include <QLayout>
#include <QList>

// Items side by side in rows, wrapping to the next row when the width runs out (chips, badges,
// short facts); a row may be centred. Its height follows its width, so a narrow window gets
// more rows instead of clipped items.
class AppWrapLayout : public QLayout {
public:
    // A spacing left out is the kit's gap between small items.
    explicit AppWrapLayout(QWidget *parent = nullptr, int hSpacing = -1, int vSpacing = -1);
    ~AppWrapLayout() override;

    void setCentred(bool centred);

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;

private:
    int place(const QRect &rect, bool apply) const;
    QList<QLayoutItem *> m_items;
    int m_h;
    int m_v;
    bool m_centred = false;
};
