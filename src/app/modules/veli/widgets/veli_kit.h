#pragma once
// The parent pages' shared components: card, section header and label, list row, empty state,
// child avatar, sub-page frame and responsive body, primary button, floating button, date
// strip, active-child strip and status pill. All follow the theme (the parent's pink role
// colours inside the parent area).
#include "app/core/theme/app_tokens.h"
#include "app/core/ui/components/component_kit.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"

#include <QDate>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppText;
class NetworkImageView;
class ProgressSpinner;
class QVBoxLayout;

namespace VeliKit {
// Upper-cases with the language-neutral mapping ("i" -> "I", "ı" -> "I").
QString upper(const QString &text);
// "5 Mart 2025, Çarşamba".
QString tarihMetni(QDate date);
QString ayAdi(int month);       // 1..12
QString gunAdi(int dayOfWeek);  // 1 = Monday
// The address a child's photo is loaded from: as is when it starts with "http", else appended
// to the backend's base address without its "/api" ending.
QString fotoAdresi(const QString &fotoUrl);
bool isActivationKey(const class QKeyEvent *e);
} // namespace VeliKit

struct VeliCardOptions {
    QMargins insets{16, 16, 16, 16};
    QMargins margin{0, 0, 0, 0};
    std::function<void()> onTap;
    std::optional<QColor> color;
    std::optional<GradientSpec> gradient;
};

class VeliCard : public ThemedWidget {
    Q_OBJECT
public:
    using Options = VeliCardOptions;
    explicit VeliCard(QWidget *child, Options options = {}, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    bool isTappable() const { return bool(m_options.onTap); }
    void activate();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QWidget *m_child;
    Options m_options;
    InkRipple *m_ripple = nullptr;
};

class VeliSectionHeader : public ThemedWidget {
    Q_OBJECT
public:
    explicit VeliSectionHeader(const QString &title, QWidget *parent = nullptr);
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    AppText *m_text;
};

class VeliSectionLabel : public QWidget {
    Q_OBJECT
public:
    explicit VeliSectionLabel(const QString &text, QMargins insets = {4, 16, 4, 8}, QWidget *parent = nullptr);
    QString shownText() const;

private:
    AppText *m_text;
};

class VeliListTile : public ThemedWidget {
    Q_OBJECT
public:
    VeliListTile(char32_t icon, const QString &title, const QString &subtitle, std::function<void()> onTap,
                 std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);
    void activate();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    char32_t m_icon;
    std::function<void()> m_onTap;
    std::optional<QColor> m_color;
    InkRipple *m_ripple;
};

class VeliEmptyState : public ThemedWidget {
    Q_OBJECT
public:
    VeliEmptyState(char32_t icon, const QString &title, const QString &message, QWidget *parent = nullptr);
};

class VeliCocukAvatar : public ThemedWidget {
    Q_OBJECT
public:
    VeliCocukAvatar(CocukRef cocuk, int size, bool bordered = false, QWidget *parent = nullptr);
    void setCocuk(CocukRef cocuk);
    // The address the photo is loaded from; empty when the icon shows.
    QString photoAddress() const { return m_address; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    CocukRef m_cocuk;
    int m_size;
    bool m_bordered;
    QString m_address;
    NetworkImageView *m_image;
};

// On a narrow window the child as is; otherwise centred and no wider than maxWidth (or the
// content width cap).
class VeliResponsiveBody : public QWidget {
    Q_OBJECT
public:
    explicit VeliResponsiveBody(QWidget *child, std::optional<double> maxWidth = std::nullopt, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QWidget *m_child;
    std::optional<double> m_maxWidth;
};

class VeliFab;

// The frame of a parent sub-page: inside the shell on a wide window no bar of its own (the
// shell's header names it); elsewhere a title bar with a back arrow when the page can go back.
class VeliDetailPage : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        QString title;
        QString subtitle;
        QWidget *body = nullptr;
        VeliFab *fab = nullptr;
        QWidget *bottom = nullptr;
        bool responsive = true;
        std::optional<double> maxWidth;
    };
    explicit VeliDetailPage(Parts parts, QWidget *parent = nullptr);
    QString title() const { return m_parts.title; }
    QWidget *body() const { return m_body; }
    bool hasOwnBar() const { return m_bar != nullptr; }

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void refreshFrame();
    void placeFab();
    Parts m_parts;
    QWidget *m_body;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_bar;
    QPointer<QWidget> m_watched;
    int m_mode = -1;   // 0: no bar, 1: bar
};

class VeliPrimaryButton : public ThemedWidget {
    Q_OBJECT
public:
    VeliPrimaryButton(const QString &label, char32_t icon, std::function<void()> onPressed, QWidget *parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setOnPressed(std::function<void()> fn);
    bool isActive() const { return bool(m_onPressed) && !m_busy; }
    QString label() const { return m_label; }
    QSize sizeHint() const override { return {200, 52}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void press();
    QString m_label;
    char32_t m_icon;
    std::function<void()> m_onPressed;
    bool m_busy = false;
    ProgressSpinner *m_spinner;
};

class VeliFab : public ThemedWidget {
    Q_OBJECT
public:
    VeliFab(char32_t icon, const QString &label, std::function<void()> onPressed, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    char32_t m_icon;
    QString m_label;
    std::function<void()> m_onPressed;
};

class AppIconButton;

class VeliTarihSeridi : public ThemedWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onPrev, onNext, onPick;
    };
    VeliTarihSeridi(QDate date, Actions actions, bool isToday, QWidget *parent = nullptr);
    void setDate(QDate date, bool isToday);
    QString dateText() const;
    AppIconButton *nextButton() const { return m_next; }
    AppIconButton *prevButton() const { return m_prev; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Actions m_actions;
    AppText *m_text;
    AppIconButton *m_prev;
    AppIconButton *m_next;
    QWidget *m_middle;
};

// The active child's strip at the top of the child pages; hidden for fewer than two children.
class VeliAktifCocukSeridi : public ThemedWidget {
    Q_OBJECT
public:
    explicit VeliAktifCocukSeridi(QWidget *parent = nullptr);
    void activate();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void follow();
    VeliCocukAvatar *m_avatar;
    AppText *m_name;
    AppText *m_sinif;
};

class VeliDurumRozeti : public QWidget {
    Q_OBJECT
public:
    VeliDurumRozeti(const QString &label, QColor color, std::optional<char32_t> icon = std::nullopt, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_label;
    QColor m_color;
    std::optional<char32_t> m_icon;
};
