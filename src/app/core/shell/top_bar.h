#pragma once
// The bar above the page body in the desktop frame: history back button, the current page's
// title or breadcrumb with its subtitle, the page's actions and the shell's own actions.
#include "app/core/shell/page_header.h"

#include <QWidget>

#include <optional>

class Breadcrumb : public QWidget {
    Q_OBJECT
public:
    explicit Breadcrumb(const QList<BreadcrumbSegment> &segments, QWidget *parent = nullptr);
    int chipCount() const { return m_chips; }
    int separatorCount() const { return m_separators; }

private:
    int m_chips = 0;
    int m_separators = 0;
};

class TopBar : public QWidget {
    Q_OBJECT
public:
    // `actions`: the shell's own actions; none given shows the search hint button.
    explicit TopBar(std::optional<QList<HeaderAction>> actions = std::nullopt, QWidget *parent = nullptr);

    // The trail drawn for a header: none without a header, its breadcrumbs when given, else
    // one plain segment with the title.
    static QList<BreadcrumbSegment> resolveSegments(const std::optional<PageHeaderData> &header);

    QWidget *titleArea() const { return m_titleArea; }
    QWidget *headerActions() const { return m_headerActions; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QWidget *m_titleArea;
    QWidget *m_headerActions;
    bool m_hasOwnActions;
};
