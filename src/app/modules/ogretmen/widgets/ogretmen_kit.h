#pragma once
// What every teacher page is built from: the teacher's names for the design kit's page frame,
// cards, menu rows and sections, labels, primary and floating buttons and day strip, and the
// teacher's own class strip, wrapping layout and placeholder of an unknown content route.
// Drawn with the theme tokens only, so the role's colours and the light and dark modes follow.
#include "app/core/theme/app_tokens.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/core/ui/kit/app_tarih_sec.h"

#include <QDate>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppActionButton;
class AppThemeContext;
class QPainter;
class AppText;
class QHBoxLayout;
class QVBoxLayout;

// The teacher's names for the design kit's page parts.
using OgretmenResponsiveBody = AppResponsiveBody;

// The frame of every teacher page and sub-screen: on narrow windows its own bar (title, a
// one-line subtitle, back where the route can pop); wider, the body alone, since the shell's
// header carries the title.
class OgretmenDetailPage : public AppPageScaffold {
    Q_OBJECT
public:
    struct Parts {
        QString title;
        QString subtitle;
        QWidget *body = nullptr;
        // The body of a page that needs the page itself (AppPageScaffold::Parts::makeBody).
        std::function<QWidget *(QWidget *page)> makeBody;
        QWidget *fab = nullptr;
        bool responsive = false;    // the body inside OgretmenResponsiveBody
        QList<QWidget *> actions;   // narrow bar only
    };
    explicit OgretmenDetailPage(Parts parts, QWidget *parent = nullptr);
};

class OgretmenEmptyState : public AppEmptyState {
    Q_OBJECT
public:
    OgretmenEmptyState(char32_t icon, const QString &title, const QString &message, QWidget *parent = nullptr)
        : AppEmptyState(icon, title, message, parent)
    {
        setObjectName(QStringLiteral("ogretmenEmptyState"));
    }
};

// A rounded card with the first elevation; with a tap action a button (pointer, Enter, Space).
// The padding is the medium spacing unless given.
class OgretmenCard : public AppCard {
    Q_OBJECT
public:
    explicit OgretmenCard(QWidget *child, std::function<void()> onTap = {}, std::optional<QMargins> padding = std::nullopt,
                          std::optional<GradientSpec> gradient = std::nullopt, QWidget *parent = nullptr);
};

// A menu row: tinted icon, bold title over an optional second line, chevron.
class OgretmenListTile : public AppListTile {
    Q_OBJECT
public:
    OgretmenListTile(char32_t icon, const QString &title, const QString &subtitle, std::function<void()> onTap,
                     QWidget *parent = nullptr)
        : AppListTile(icon, title, subtitle.isEmpty() ? std::nullopt : std::optional<QString>(subtitle),
                       std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("ogretmenListTile"));
    }
};

// A titled group of rows on one card, divided by indented lines; the title as given.
class OgretmenKategoriSection : public AppGroupSection {
    Q_OBJECT
public:
    OgretmenKategoriSection(const QString &title, const QList<QWidget *> &children, QWidget *parent = nullptr);
    QString title() const { return m_title; }

private:
    QString m_title;
};

// A small heading in the primary colour, upper-cased ("Diğerleri" -> "DIĞERLERI"), tight above.
class OgretmenSectionLabel : public AppSectionLabel {
    Q_OBJECT
public:
    explicit OgretmenSectionLabel(const QString &text, std::optional<QMargins> padding = std::nullopt,
                                  QWidget *parent = nullptr);
    static QString shown(const QString &text) { return appUpper(text); }
};

// The full-width gradient button of a form; busy shows a ring and ignores presses.
class OgretmenPrimaryButton : public AppPrimaryButton {
    Q_OBJECT
public:
    OgretmenPrimaryButton(const QString &label, char32_t icon, std::function<void()> onPressed = {},
                          QWidget *parent = nullptr)
        : AppPrimaryButton(label, icon, std::move(onPressed), {}, parent)
    {
        setObjectName(QStringLiteral("ogretmenPrimaryButton"));
    }
};

// The extended floating button: primary colour, white icon and label.
class OgretmenFab : public AppFab {
    Q_OBJECT
public:
    OgretmenFab(char32_t icon, const QString &label, std::function<void()> onPressed, QWidget *parent = nullptr)
        : AppFab(icon, label, std::move(onPressed), {}, parent)
    {
        setObjectName(QStringLiteral("ogretmenFab"));
    }
};

// The row under a page's list that holds its add button at the right end.
QHBoxLayout *ogretmenFabSatiri(QWidget *page, const QString &label, std::function<void()> onPressed);

// Lays the body of a page into `holder`: full width on phones, held to `tablet` and `desktop`
// pixels on wider windows; `govde` builds the body anew for each width class. Returns `holder`.
QWidget *ogretmenGenislikliGovde(QWidget *holder, int tablet, int desktop, std::function<QWidget *()> govde);

// `icerik` once the teacher's classes are known: what the teacher may change on it follows from
// them. While they load the skeleton, after a failure the error with "Tekrar dene"; a reload
// that brings the same classes keeps what is shown.
QWidget *ogretmenSinifBolgesi(std::function<QWidget *()> icerik);

// The class strip: one chip per class of the teacher, shown only when there is a choice.
class OgretmenSinifSecici : public QWidget {
    Q_OBJECT
public:
    explicit OgretmenSinifSecici(QWidget *parent = nullptr);
    QList<QWidget *> chips() const;
    // Before a form that needs one of the teacher's classes: true when the teacher has some.
    // Otherwise a toast: the classes are still being read, they could not be loaded (they are
    // read again at once, and its "Tekrar dene" reads them again), or `yokMesaji` for a
    // teacher without classes.
    static bool formIcinSinifVar(const QString &yokMesaji);
    // "Sınıf seçilmedi": the teacher has no class, and a page scoped to one asked nothing.
    static QWidget *sinifYok();
    // The `empty` view of a page whose records are a class's: sinifYok() for a teacher without
    // a class, else the empty state of `baslik` and `mesaj`.
    static std::function<QWidget *()> bosDurum(QString baslik, QString mesaj);

private:
    void rebuild();
    QHBoxLayout *m_row;
    QWidget *m_strip;
};

// A child's round picture (cover-cropped) once it is loaded, else the initial on a light tint
// of the primary colour. Ask NetworkImageCache for the photo before painting.
void ogretmenCocukAvatari(QPainter &p, const QRectF &r, const QString &fotoUrl, const QString &ilkHarf,
                          const AppThemeContext &t);

// The ground of the teacher's coloured cards (profile headers, the attendance figure): `r`
// rounded by `radius`, from the primary colour at the top left to the secondary at the bottom
// right. The painter's pen and brush stay as they were.
void ogretmenGradyanZemin(QPainter &p, const QRectF &r, qreal radius, const AppThemeContext &t);

// "5 Mart 2025, Çarşamba": day, Turkish month name, year, comma, Turkish weekday name.
inline QString ogretmenTarihMetni(const QDate &date) { return appTarihMetni(date); }
// Whether a date is today on the local clock.
bool ogretmenIsToday(const QDate &date);


// "Sayfa bulunamadı": a content route without a page.
class OgretmenUnknownContent : public QWidget {
    Q_OBJECT
public:
    explicit OgretmenUnknownContent(QWidget *parent = nullptr);
};
