#pragma once
// The card, the menu row and the empty panel that the nursery management pages share.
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
class KresCard : public ThemedWidget {
    Q_OBJECT
public:
    explicit KresCard(QWidget *child, QMargins padding = {16, 16, 16, 16}, std::function<void()> onTap = {},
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
class KresListTile : public ThemedWidget {
    Q_OBJECT
public:
    KresListTile(char32_t icon, const QString &title, std::optional<QString> subtitle,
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
class KresEmptyState : public ThemedWidget {
    Q_OBJECT
public:
    KresEmptyState(char32_t icon, const QString &title, const QString &message, QWidget *parent = nullptr);
    AppText *titleText() const { return m_title; }
    AppText *messageText() const { return m_message; }

private:
    AppText *m_title;
    AppText *m_message;
};

// One surface card with the first elevation that stacks rows, divided by lines indented by the
// medium spacing.
class KresGroupCard : public QWidget {
    Q_OBJECT
public:
    explicit KresGroupCard(QWidget *parent = nullptr);
    void addRow(QWidget *row);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QVBoxLayout *m_layout;
    QList<QWidget *> m_lines;
};

// A captioned group: the small uppercase caption in the primary colour over a KresGroupCard.
class KresGroupSection : public QWidget {
    Q_OBJECT
public:
    explicit KresGroupSection(const QString &caption, QWidget *parent = nullptr);
    KresGroupCard *card() const { return m_card; }

private:
    KresGroupCard *m_card;
};

// A box outlined in the border colour with the medium radius, on the surface colour unless it
// is told to stay unfilled.
class KresOutlinedBox : public ThemedWidget {
    Q_OBJECT
public:
    explicit KresOutlinedBox(QWidget *parent = nullptr, bool filled = true);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_filled;
};

// A strip on the surface colour ruled by a border line along its bottom: the page's app bar and
// the tab bars under it.
class KresRuledBar : public ThemedWidget {
    Q_OBJECT
public:
    explicit KresRuledBar(QWidget *parent = nullptr) : ThemedWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override;
};

// "Kamera" and "Galeri" side by side at the foot of a photo sheet whose body is `body`: a tap
// closes the sheet and hands the chosen source on.
QHBoxLayout *kresImageSourceButtons(QWidget *body, std::function<void(ImageSource)> onPick);

// The sheet of a nursery dialog: the surface colour with the large radius.
class KresDialogSurface : public ThemedWidget {
    Q_OBJECT
public:
    explicit KresDialogSurface(QWidget *parent = nullptr) : ThemedWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override;
};
