#pragma once
// The administrators' small view components: cards, captions, rows, buttons, date badges and
// filter tabs look alike on every admin page. None holds state or loads anything.
#include "app/core/shell/page_header.h"
#include "app/core/theme/app_gradients.h"
#include "app/core/theme/app_text_style.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

class AppText;

// A rounded card with the first shadow: the gradient when given, else the fill, else the
// surface. With an action it is a button (pointer, Enter and Space) with a ripple.
class AdminCard : public AppCard {
    Q_OBJECT
public:
    explicit AdminCard(QWidget *child, QMargins padding = {AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()}, std::function<void()> onTap = {},
                       std::optional<QColor> fill = std::nullopt, std::optional<GradientSpec> gradient = std::nullopt,
                       QWidget *parent = nullptr);
};

// A circle in the given colour carrying the icon in white, and the label beside it.
class AdminActionButton : public HoverButton {
    Q_OBJECT
public:
    AdminActionButton(char32_t icon, const QString &label, const QColor &color, std::function<void()> onTap,
                      QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    char32_t m_icon;
    QColor m_color;
};

// A strip in the secondary gradient: the title in upper case, and an action label with a
// chevron at the right that runs the callback.
class AdminSectionHeader : public ThemedWidget {
    Q_OBJECT
public:
    AdminSectionHeader(const QString &title, const QString &actionLabel, std::function<void()> onAction,
                       QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

// A caption in upper case above a group of cards.
class AdminSectionLabel : public AppSectionLabel {
    Q_OBJECT
public:
    explicit AdminSectionLabel(const QString &text, std::optional<QMargins> padding = std::nullopt,
                               QWidget *parent = nullptr);
};

// A menu row: icon, bold title over an optional second line, chevron.
class AdminListTile : public AppListTile {
    Q_OBJECT
public:
    AdminListTile(char32_t icon, const QString &title, std::optional<QString> subtitle, std::function<void()> onTap,
                  QWidget *parent = nullptr);
};

// The full-width, fully rounded gradient button of a form.
class AdminPrimaryButton : public AppPrimaryButton {
    Q_OBJECT
public:
    AdminPrimaryButton(const QString &label, char32_t icon, std::function<void()> onTap, QWidget *parent = nullptr);
};

// A bordered date badge: month (upper case), day, year.
class AdminDateBox : public ThemedWidget {
    Q_OBJECT
public:
    AdminDateBox(const QString &month, const QString &day, const QString &year, QWidget *parent = nullptr);
    // The badge of a day ("MAR", "03", "2025"); without a day, "—" in the middle line.
    static AdminDateBox *of(const std::optional<QDate> &date, QWidget *parent = nullptr);
    // The same day on one line ("05 MAR 2026"), "—" without one.
    static QString metni(const std::optional<QDate> &date);
    QString month() const { return m_month; }
    QString day() const { return m_day; }
    QString year() const { return m_year; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_month, m_day, m_year;
};

// Equally wide tabs with a bar under the selected one. A tap only reports the position: the
// page rebuilds the tabs with its new selection.
class AdminHeaderTabs : public QWidget {
    Q_OBJECT
public:
    AdminHeaderTabs(const QStringList &labels, int selected, std::function<void(int)> onSelect,
                    QWidget *parent = nullptr);
    void setSelected(int selected);
    int selected() const { return m_selected; }

private:
    QList<QAbstractButton *> m_tabs;
    int m_selected;
};

// A divided group of rows in one padless card (settings and menu pages).
QWidget *adminRowGroup(const QList<QWidget *> &rows, int indent = 56);

class AppPageScaffold;
enum class AdminPage;

// The shared frame of the admin pages: the inline title and subtitle, the page's header
// buttons (also published to the shell's header while under its host, when `place` is given)
// and the body.
void adminSayfa(AppPageScaffold *page, const QString &title, const QString &subtitle, std::optional<AdminPage> place,
                const QList<HeaderAction> &actions, QWidget *body);

namespace AdminStil {
std::function<TextStyle(const AppThemeContext &)> kalin(double size = 14);
std::function<TextStyle(const AppThemeContext &)> soluk(double size = 12);
std::function<TextStyle(const AppThemeContext &)> renkli(const QColor &color, double size = 13, int weight = 700);
// A refresh button for a page's header.
HeaderAction yenile(std::function<void()> onTap);
// "dd.MM.yyyy HH:mm", or "—" for an unknown time.
QString zaman(const std::optional<QDateTime> &t);
} // namespace AdminStil

// An on/off switch that shows `on` and reports a tap; the page decides the new state (the
// switch moves only when the page sets it).
class AdminSwitch : public HoverButton {
    Q_OBJECT
public:
    AdminSwitch(const QString &name, bool on, std::function<void()> onTap, QWidget *parent = nullptr);
    void setOn(bool on);
    bool isOn() const { return m_on; }
    QSize sizeHint() const override { return {44, 26}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_on;
};
