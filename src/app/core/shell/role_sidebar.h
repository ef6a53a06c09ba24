#pragma once
// The brand at the top and the signed-in user at the foot of a role's sidebar. Both fold to a
// centred badge/avatar column once the sidebar is narrower than 120.
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>

class AppText;
class AppIconButton;
class AppThemeContext;
class QBoxLayout;
class QHBoxLayout;

// Sizes of the sidebar's brand and user rows; the theme's by default.
struct RoleSidebarMetrics {
    double tileRadius;
    int brandSpacing;
    QMargins brandWide;
    QMargins brandNarrow;
    int footerGap;
    int userSpacingWide;
    int userSpacingNarrow;

    static RoleSidebarMetrics fromTheme(const AppThemeContext &t);
};
using RoleSidebarMetricsFn = std::function<RoleSidebarMetrics(const AppThemeContext &)>;

struct RoleSidebarBrand {
    QString objectName;
    QString subtitle;        // the line under the app's name, also in the folded tooltip
    char32_t glyph = 0;      // white on the logo tile
    bool raised = true;      // shadowed tile fading into the secondary colour; else flat primary
    RoleSidebarMetricsFn metrics = &RoleSidebarMetrics::fromTheme;
};

class RoleSidebarHeader : public QWidget {
public:
    explicit RoleSidebarHeader(RoleSidebarBrand brand, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void arrange(bool wide);

    RoleSidebarBrand m_brand;
    QHBoxLayout *m_row;
    QWidget *m_tile;
    QWidget *m_texts;
};

struct RoleSidebarUser {
    QString objectName;
    QString roleLabel;        // under the user's name
    QString fallbackLetter;   // in the avatar while there is no name
    QString logoutObjectName;
    std::function<void()> logout;
    RoleSidebarMetricsFn metrics = &RoleSidebarMetrics::fromTheme;
};

class RoleSidebarFooter : public QWidget {
public:
    explicit RoleSidebarFooter(RoleSidebarUser user, QWidget *parent = nullptr);

    void setName(const QString &name);
    QString name() const;
    QString letter() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void arrange(bool wide);

    RoleSidebarUser m_user;
    QWidget *m_line;
    QBoxLayout *m_box;
    class RoleSidebarAvatar *m_avatar;
    QWidget *m_texts;
    AppText *m_name;
    AppIconButton *m_logout;
};
