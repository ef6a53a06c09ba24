#pragma once
// The parent pages' components: the parent's names and measures for the design kit's card,
// section label, list row, empty state, sub-page frame, responsive body, primary and floating
// buttons and date strip, and the parent's own section header, child avatar, active-child
// strip and status pill. All follow the theme (the parent's pink role colours inside the
// parent area).
#include "app/core/theme/app_tokens.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "platform/pickers/image_picker.h"

#include <QCoroTask>

#include <QDate>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppText;
class NetworkImageView;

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
// Asks where a photo comes from, "Kamera" or "Galeriden Seç", in a sheet titled `baslik`;
// none when it was closed without a choice.
QCoro::Task<std::optional<ImageSource>> fotoKaynagi(QWidget *context, QString baslik);
} // namespace VeliKit

// The parent's names for the design kit's card, menu row, empty panel, page parts and frame,
// with the parent's measures.
using VeliCardOptions = AppCardOptions;

// A card with the medium radius; a tap leaves a ripple.
class VeliCard : public AppCard {
    Q_OBJECT
public:
    using Options = VeliCardOptions;
    explicit VeliCard(QWidget *child, Options options = {}, QWidget *parent = nullptr);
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

class VeliSectionLabel : public AppSectionLabel {
    Q_OBJECT
public:
    explicit VeliSectionLabel(const QString &text, QMargins insets = {AppGap::xxs(), AppGap::md(), AppGap::xxs(), AppGap::xs()}, QWidget *parent = nullptr)
        : AppSectionLabel(text, insets, parent)
    {
        setObjectName(QStringLiteral("veliSectionLabel"));
    }
    QString shownText() const { return text(); }
};

// A menu row in the badge's colour (the primary colour unless given), outlined while focused.
class VeliListTile : public AppListTile {
    Q_OBJECT
public:
    VeliListTile(char32_t icon, const QString &title, const QString &subtitle, std::function<void()> onTap,
                 std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);
};

class VeliEmptyState : public AppEmptyState {
    Q_OBJECT
public:
    VeliEmptyState(char32_t icon, const QString &title, const QString &message, QWidget *parent = nullptr)
        : AppEmptyState(icon, title, message, {.large = true}, parent)
    {
        setObjectName(QStringLiteral("veliEmptyState"));
    }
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

using VeliResponsiveBody = AppResponsiveBody;

// The extended floating button, a little lower than the teacher's.
class VeliFab : public AppFab {
    Q_OBJECT
public:
    VeliFab(char32_t icon, const QString &label, std::function<void()> onPressed, QWidget *parent = nullptr)
        : AppFab(icon, label, std::move(onPressed), {.height = 48, .inset = AppGap::smMd(), .top = 2}, parent)
    {
        setObjectName(QStringLiteral("veliFab"));
    }
};

// The frame of a parent sub-page: inside the shell on a wide window no bar of its own (the
// shell's header names it); elsewhere a title bar with a back arrow when the page can go back.
class VeliDetailPage : public AppPageScaffold {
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
};

// The form's gradient button; without an action flat and inert.
class VeliPrimaryButton : public AppPrimaryButton {
    Q_OBJECT
public:
    VeliPrimaryButton(const QString &label, char32_t icon, std::function<void()> onPressed, QWidget *parent = nullptr)
        : AppPrimaryButton(label, icon, std::move(onPressed),
                           {.radius = 14, .deepGradient = true, .softShadow = true, .flatWhenInert = true}, parent)
    {
        setObjectName(QStringLiteral("veliPrimaryButton"));
    }
};

class AppIconButton;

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
