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

// How a card is laid out and filled.
struct AppCardOptions {
    QMargins insets{16, 16, 16, 16};      // between the card's edge and its child
    QMargins margin{0, 0, 0, 0};          // kept clear round the card
    std::function<void()> onTap;
    std::optional<QColor> color;          // the surface colour when unset
    std::optional<GradientSpec> gradient;
    bool ripple = false;                  // a ripple from the press instead of a fading highlight
};

// A rounded surface (or gradient) card with the first elevation; with an action it is a
// button: the pointer, Enter and Space run it and a highlight fades in while it is pressed.
class AppCard : public ThemedWidget {
    Q_OBJECT
public:
    using Options = AppCardOptions;
    explicit AppCard(QWidget *child, QMargins padding = {16, 16, 16, 16}, std::function<void()> onTap = {},
                      std::optional<GradientSpec> gradient = std::nullopt, QWidget *parent = nullptr);
    AppCard(QWidget *child, Options options, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    bool isTappable() const { return bool(m_options.onTap); }
    bool hasGradient() const { return m_options.gradient.has_value(); }
    double highlight() const { return m_highlight; }
    void activate();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void setPressed(bool on);

    QWidget *m_child;
    Options m_options;
    InkRipple *m_ripple = nullptr;
    QVariantAnimation m_anim;
    double m_highlight = 0;
};

// The measures of a menu row.
struct AppListTileOptions {
    std::optional<QColor> accent;      // the badge's colour; the primary colour when unset
    int badgeGap = -1;                 // between the badge and the text; the small spacing when unset
    int rowPadding = -1;               // above and below the text; the small spacing when unset
    int lineGap = -1;                  // between the title and the second line; the least spacing when unset
    int minHeight = -1;                // the badge and the row padding when unset
    bool mutedSubtitle = true;         // the second line in the tertiary text colour, else secondary
    bool hoverWash = true;             // a wash under the pointer and while focused, else a focus outline
};

// A menu row: tinted icon badge, bold title over an optional second line, and a chevron.
class AppListTile : public ThemedWidget {
    Q_OBJECT
public:
    using Options = AppListTileOptions;
    AppListTile(char32_t icon, const QString &title, std::optional<QString> subtitle,
                 std::function<void()> onTap, QWidget *parent = nullptr);
    AppListTile(char32_t icon, const QString &title, std::optional<QString> subtitle,
                 std::function<void()> onTap, Options options, QWidget *parent = nullptr);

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
    QColor accent() const;
    int chevronBox() const;

    char32_t m_icon;
    std::function<void()> m_onTap;
    Options m_options;
    AppText *m_title;
    AppText *m_subtitle = nullptr;
    InkRipple *m_ripple;
    bool m_hover = false;
};

// The measures of an empty panel.
struct AppEmptyStateOptions {
    bool large = false;   // the larger title and message, the deeper circle, wider top and bottom
};

// A centred panel for a page without content: a gradient circle with the glyph, a title and
// a message.
class AppEmptyState : public ThemedWidget {
    Q_OBJECT
public:
    using Options = AppEmptyStateOptions;
    AppEmptyState(char32_t icon, const QString &title, const QString &message, QWidget *parent = nullptr);
    AppEmptyState(char32_t icon, const QString &title, const QString &message, Options options,
                  QWidget *parent = nullptr);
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

// The two sources of a photo sheet, in order, as a page names them.
struct ImageSourceLabels {
    QString camera = QStringLiteral("Kamera");
    QString gallery = QStringLiteral("Galeri");
    bool galleryFirst = false;
};
// "Kamera" and "Galeri" (or `labels`) side by side at the foot of a photo sheet whose body is
// `body`: a tap closes the sheet and hands the chosen source on.
QHBoxLayout *appImageSourceButtons(QWidget *body, std::function<void(ImageSource)> onPick, const ImageSourceLabels &labels = {});

// The sheet of a nursery dialog: the surface colour with the large radius.
class AppDialogSurface : public ThemedWidget {
    Q_OBJECT
public:
    explicit AppDialogSurface(QWidget *parent = nullptr) : ThemedWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override;
};
