#pragma once
// The design kit's tab row under a page header, in the role's primary colour.
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;

// Equally wide tabs with a bar under the selected one. A tap only reports the position: the
// page rebuilds the tabs with its new selection.
class AppHeaderTabs : public QWidget {
    Q_OBJECT
public:
    AppHeaderTabs(const QStringList &labels, int selected, std::function<void(int)> onSelect,
                  QWidget *parent = nullptr);
    void setSelected(int selected);
    int selected() const { return m_selected; }

private:
    QList<QAbstractButton *> m_tabs;
    int m_selected;
};
