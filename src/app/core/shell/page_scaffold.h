#pragma once
// The page frame of the shell pages. On narrow windows (below 600) a conventional frame with
// its own app bar; on wide windows only the body (optionally under an inline title bar), and
// the header is published to the ShellController unless a HeaderHost above does it.
#include "app/core/shell/page_header.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

enum class PageVariant { mobile, main };

class PageScaffold : public QWidget {
    Q_OBJECT
public:
    explicit PageScaffold(QWidget *parent = nullptr);
    PageScaffold(const QString &title, QWidget *body, QWidget *parent = nullptr);
    ~PageScaffold() override;

    // Changing a field is a rebuild with new parameters: on wide windows without a host the
    // header is republished at once when title, subtitle, actions or inlineHeader changed.
    void setTitle(const QString &title);
    void setSubtitle(const std::optional<QString> &subtitle);
    void setActions(const QList<HeaderAction> &actions);
    void setInlineHeader(bool on);
    void setIcon(std::optional<char32_t> icon) { m_icon = icon; }  // accepted, not drawn
    void setBody(QWidget *body);

    QString title() const { return m_title; }
    std::optional<QString> subtitle() const { return m_subtitle; }
    QList<HeaderAction> actions() const { return m_actions; }
    bool inlineHeader() const { return m_inlineHeader; }
    QWidget *body() const { return m_body; }
    PageVariant variant() const { return m_variant; }
    bool hostPresent() const { return m_hostPresent; }

    // The header this page publishes in its current state.
    PageHeaderData headerData() const;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void dependenciesChanged();
    void republishIfNeeded();
    void publish();
    void rebuildChrome();
    void watchWindow();

    QString m_title;
    std::optional<QString> m_subtitle;
    QList<HeaderAction> m_actions;
    std::optional<char32_t> m_icon;
    bool m_inlineHeader = false;
    QPointer<QWidget> m_body;

    bool m_hostPresent = false;
    PageVariant m_variant = PageVariant::main;
    bool m_chromeBuilt = false;
    bool m_publishPending = false;
    QPointer<QWidget> m_watchedWindow;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_bar;
};
