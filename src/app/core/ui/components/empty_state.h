#pragma once
// The placeholder of a list or page without content, and of a load that failed: a haloed
// badge with a glyph, a title, an optional message and an optional button, centred in the
// available space; the block zooms in once when first shown.
#include "app/core/ui/components/component_kit.h"

#include <functional>
#include <optional>

class AppActionButton;
class AppText;

struct EmptyStateAction {
    QString label;
    std::optional<char32_t> icon;
    std::function<void()> onPressed;
};

// The layout both placeholders share.
class PlaceholderState : public ThemedWidget {
    Q_OBJECT
public:
    struct Content {
        char32_t icon = 0;
        QString title;
        std::optional<QString> message;
        std::optional<EmptyStateAction> action;
        std::function<QColor(const AppThemeContext &)> haloColor;   // at the centre of the halo
        std::function<QColor(const AppThemeContext &)> iconColor;
        int zoomMs = 240;
    };

    AppText *titleText() const { return m_title; }
    AppText *messageText() const { return m_message; }   // null without a message
    AppActionButton *button() const { return m_button; }  // null without an action
    QWidget *block() const { return m_block; }
    ZoomInEffect *zoom() const { return m_zoom; }
    char32_t icon() const { return m_content.icon; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    PlaceholderState(Content content, QWidget *parent);
    void themeChanged() override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    // Places the parts for a width; returns the block's height.
    int layoutBlock(int width, bool apply) const;

    Content m_content;
    QWidget *m_block;
    QWidget *m_badge;
    AppText *m_title;
    AppText *m_message = nullptr;
    AppActionButton *m_button = nullptr;
    ZoomInEffect *m_zoom;
};

class EmptyState : public PlaceholderState {
    Q_OBJECT
public:
    EmptyState(char32_t icon, const QString &title, std::optional<QString> message = std::nullopt,
               std::optional<EmptyStateAction> action = std::nullopt, QWidget *parent = nullptr);
};

struct ErrorStateAction {
    QString label;
    char32_t icon = 0;
    std::function<void()> onPressed;
};

class ErrorState : public PlaceholderState {
    Q_OBJECT
public:
    ErrorState(char32_t icon, const QString &title, const QString &message, ErrorStateAction action,
               QWidget *parent = nullptr);

    // "Sunucu hatası (500)" with "Tekrar dene", which calls onRetry.
    static ErrorState *serverError(std::function<void()> onRetry, QWidget *parent = nullptr);
};
