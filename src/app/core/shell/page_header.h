#pragma once
// What a page shows in the shell's top bar: title, subtitle, breadcrumb trail and actions.
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

struct BreadcrumbSegment {
    QString label;
    std::function<void()> onTap;      // a step without it is not clickable
    std::optional<char32_t> icon;     // drawn before the label
};

// An action button of a page header. The header only describes it: the top bar and the
// page's own bars each create their widget from it. Two actions are the same action only when
// they come from the same description (copies share it).
class HeaderAction {
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;
    HeaderAction() = default;
    explicit HeaderAction(Factory factory);
    // A compact icon button with a tooltip.
    static HeaderAction icon(char32_t glyph, const QString &tooltip, std::function<void()> onTap);

    QWidget *create(QWidget *parent) const;
    bool isNull() const { return !m_factory; }
    bool operator==(const HeaderAction &o) const { return m_factory == o.m_factory; }

private:
    std::shared_ptr<const Factory> m_factory;
};

struct PageHeaderData {
    QString title;
    std::optional<QString> subtitle;
    QList<BreadcrumbSegment> breadcrumbs;
    QList<HeaderAction> actions;
};
