#pragma once
// The design kit's card, menu row, empty panel, grouped sections and dialog surface: one set
// for every role, coloured from the current role's theme.
#include "app/core/theme/app_tokens.h"
#include "app/core/ui/components/component_kit.h"

#include <QMargins>
#include <QVariantAnimation>

#include <functional>
#include <optional>

class AppText;
class QHBoxLayout;
class QVBoxLayout;
enum class ImageSource;

// A rounded surface (or gradient) card with the first elevation; with an action it is a
// button: the pointer, Enter and Space run it and a highlight fades in while it is pressed.
class AppCard : public ThemedWidget {
    Q_OBJECT
public:
    explicit AppCard(QWidget *child, QMargins padding = {16, 16, 16, 16}, std::function<void()> onTap = {},
                      std::optional<GradientSpec> gradient = std::nullopt, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    bool isTappable() const { return bool(m_onTap); }
    bool hasGradient() const { return m_gradient.has_value(); }
    double highlight() const { return m_highlight; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void setPressed(bool on);

    QWidget *m_child;
    std::function<void()> m_onTap;
    std::optional<GradientSpec> m_gradient;
    QVariantAnimation m_anim;
    double m_highlight = 0;
};

// A menu row: tinted icon badge, bold title over an optional second line, and a chevron.
class AppListTile : public ThemedWidget {
    Q_OBJECT
public:
    AppListTile(char32_t icon, const QString &title, std::optional<QString> subtitle,
                 std::function<void()> onTap, QWidget *parent = nullptr);

    QString title() const;
    AppText *titleText() const { return m_title; }
    AppText *subtitleText() const { return m_subtitle; }   // null without a second line
    char32_t icon() const { return m_icon; }
    void activate();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    char32_t m_icon;
    std::function<void()> m_onTap;
    AppText *m_title;
    AppText *m_subtitle = nullptr;
    InkRipple *m_ripple;
    bool m_hover = false;
};

// A centred panel for a page without content: a gradient circle with the glyph, a title and
// a message.
class AppEmptyState : public ThemedWidget {
    Q_OBJECT
public:
    AppEmptyState(char32_t icon, const QString &title, const QString &message, QWidget *parent = nullptr);
    AppText *titleText() const { return m_title; }
    AppText *messageText() const { return m_message; }

private:
    AppText *m_title;
    AppText *m_message;
};

// One surface card with the first elevation that stacks rows, divided by lines indented by the
// medium spacing.
class AppGroupCard : public QWidget {
    Q_OBJECT
public:
    explicit AppGroupCard(QWidget *parent = nullptr);
    void addRow(QWidget *row);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QVBoxLayout *m_layout;
    QList<QWidget *> m_lines;
};

// A captioned group: the small uppercase caption in the primary colour over a AppGroupCard.
class AppGroupSection : public QWidget {
    Q_OBJECT
public:
    explicit AppGroupSection(const QString &caption, QWidget *parent = nullptr);
    AppGroupCard *card() const { return m_card; }

private:
    AppGroupCard *m_card;
};

// A box outlined in the border colour with the medium radius, on the surface colour unless it
// is told to stay unfilled.
class AppOutlinedBox : public ThemedWidget {
    Q_OBJECT
public:
    explicit AppOutlinedBox(QWidget *parent = nullptr, bool filled = true);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_filled;
};

// A strip on the surface colour ruled by a border line along its bottom: the page's app bar and
// the tab bars under it.
class AppRuledBar : public ThemedWidget {
    Q_OBJECT
public:
    explicit AppRuledBar(QWidget *parent = nullptr) : ThemedWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override;
};

// "Kamera" and "Galeri" side by side at the foot of a photo sheet whose body is `body`: a tap
// closes the sheet and hands the chosen source on.
QHBoxLayout *appImageSourceButtons(QWidget *body, std::function<void(ImageSource)> onPick);

// The sheet of a nursery dialog: the surface colour with the large radius.
class AppDialogSurface : public ThemedWidget {
    Q_OBJECT
public:
    explicit AppDialogSurface(QWidget *parent = nullptr) : ThemedWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override;
};
