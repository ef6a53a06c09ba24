#pragma once
// The design kit's page parts every role draws from: the responsive body, the section label,
// the primary and floating buttons (and the add button's row), a round avatar, the day and month
// strips, with the long Turkish date they show.
// Coloured from the current role's theme; where roles differ in measures, an option says so.
#include "app/core/ui/hover_button.h"

#include <QDate>
#include <QDateTime>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class AppText;
class AppThemeContext;
class ProgressSpinner;
class QHBoxLayout;
class QPainter;
class QRectF;
struct TextStyle;

// A text in `style`, read from the current role's theme at each paint, so one call serves every
// role's colours; one line cut with an ellipsis unless `wrap`.
AppText *appMetin(const QString &text, std::function<TextStyle(const AppThemeContext &)> style, bool wrap = false,
                  QWidget *parent = nullptr);
// A small text in the secondary colour (a caption, a record's second line), on one line.
AppText *appIkincilMetin(const QString &text, QWidget *parent = nullptr);
// A thin line in the theme's divider colour, one pixel high.
QWidget *appCizgi(QWidget *parent = nullptr);
// A rounded square `size` wide with `icon` (half as large) in `color` on a 12 % tint of it.
QWidget *appIkonKutusu(char32_t icon, std::function<QColor(const AppThemeContext &)> color, int size = 44,
                       QWidget *parent = nullptr);
// The ground of a coloured card (a profile header, a figure): `r` rounded by `radius`, from the
// primary colour at the top left to the secondary at the bottom right. The painter's pen and
// brush stay as they were.
void appGradyanZemin(QPainter &p, const QRectF &r, qreal radius, const AppThemeContext &t);
// A round picture in `r`: the photo at `fotoUrl` cover-cropped once NetworkImageCache holds it,
// else `ilkHarf` on a light tint of the primary colour. Ask the cache for the photo first.
void appAvatar(QPainter &p, const QRectF &r, const QString &fotoUrl, const QString &ilkHarf, const AppThemeContext &t);

// Upper case for the small headings, the Turkish way ("Diğerleri" -> "DİĞERLERİ").
QString appUpper(const QString &text);
// "5 Mart 2025, Çarşamba": day, Turkish month name, year, comma, Turkish weekday name.
QString appTarihMetni(const QDate &date);
// "5 Mart 2025": day, Turkish month name, year.
QString appGunAyYil(const QDate &date);
// "05.03.2025 14:30", or "—" for an unknown time.
QString appTarihSaatMetni(const std::optional<QDateTime> &time);

// Below 600 the child as it is; wider, centred and no wider than `maxWidth` (the content width
// when unset).
class AppResponsiveBody : public QWidget {
    Q_OBJECT
public:
    explicit AppResponsiveBody(QWidget *child, std::optional<double> maxWidth = std::nullopt, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QWidget *m_child;
    std::optional<double> m_maxWidth;
};

// A small heading in the primary colour, upper-cased, with the padding the page gives it (the
// least spacing at the sides and the small one below, when not given).
class AppSectionLabel : public QWidget {
    Q_OBJECT
public:
    explicit AppSectionLabel(const QString &text, std::optional<QMargins> padding = std::nullopt, QWidget *parent = nullptr);
    QString text() const;

private:
    AppText *m_text;
};

struct AppPrimaryButtonOptions {
    double radius = -1;            // the medium radius when unset
    bool deepGradient = false;     // primary 500 to 700, else 500 to 300
    bool softShadow = false;       // a blurred shadow, else a sharp one just under the button
    bool flatWhenInert = false;    // without an action a flat border-coloured button, else a dimmed one
};

// The full-width gradient button of a form; busy shows a ring and ignores presses. Without an
// action it is inert and looks so.
class AppPrimaryButton : public HoverButton {
    Q_OBJECT
public:
    using Options = AppPrimaryButtonOptions;
    AppPrimaryButton(const QString &label, char32_t icon, std::function<void()> onPressed, Options options = {},
                     QWidget *parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setOnPressed(std::function<void()> fn);
    QString label() const { return text(); }
    QSize sizeHint() const override { return {200, 52}; }
    QSize minimumSizeHint() const override { return {120, 52}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void press();
    void refreshEnabled();

    char32_t m_icon;
    std::function<void()> m_onPressed;
    Options m_options;
    bool m_busy = false;
    ProgressSpinner *m_spinner;
};

struct AppFabOptions {
    int height = 52;
    int inset = 18;     // from the left edge to the icon; the label ends as far from the right
    int top = 1;        // room above the button; 4 stays below for the shadow
};

// The extended floating button: primary colour, white icon and label.
class AppFab : public HoverButton {
    Q_OBJECT
public:
    using Options = AppFabOptions;
    AppFab(char32_t icon, const QString &label, std::function<void()> onPressed, Options options = {},
           QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    char32_t m_icon;
    Options m_options;
};

// The page's add button `fab` runs `ekle`; the page's refresh (the desktop's pull-to-refresh)
// runs `yenile`.
void appSayfaKisayollari(QWidget *page, QWidget *fab, std::function<void()> ekle, std::function<void()> yenile);
// The row under a page's list that holds its add button (a plus) at the right end.
QHBoxLayout *appFabSatiri(QWidget *page, const QString &label, std::function<void()> onPressed);

struct AppDateStripOptions {
    bool outlined = false;              // on an outlined surface box
    std::optional<QString> pickName;    // the date button's name; the date itself when unset
    bool ahead = false;                 // days after today open too (plans made ahead)
    // The calendar's reach in days before and after today. Unset, it runs from 1 January of the
    // year before the day shown to today (ahead: to 1 January of the year after that day).
    std::optional<int> daysBack, daysAhead;
};

// The day strip: "Önceki gün", the date (a tap opens a calendar on it; the picked day goes to
// `onPicked`) and "Sonraki gün", off on today unless the strip looks ahead.
class AppDateStrip : public QWidget {
    Q_OBJECT
public:
    using Options = AppDateStripOptions;
    AppDateStrip(std::function<void()> onPrev, std::function<void()> onNext, std::function<void(QDate)> onPicked,
                 Options options = {}, QWidget *parent = nullptr);
    void setDate(QDate date);
    QDate date() const { return m_day; }
    QString dateText() const;
    // The calendar's first and last day for the day shown.
    QDate firstDay() const;
    QDate lastDay() const;
    AppIconButton *prevButton() const { return m_prev; }
    AppIconButton *nextButton() const { return m_next; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Options m_options;
    QDate m_day;
    std::function<void(QDate)> m_onPicked;
    AppIconButton *m_prev;
    AppIconButton *m_next;
    HoverButton *m_date;
};

struct AppMonthStripOptions {
    bool pickable = false;   // the month opens a calendar from `min` to `max`; the picked day goes to onChanged
    QDate min, max;
};

// The month strip: "Önceki ay", "Mart 2025", "Sonraki ay" on an outlined surface box. The buttons
// report the first day of the month before or after; it shows what it is given (setMonth).
class AppMonthStrip : public QWidget {
    Q_OBJECT
public:
    using Options = AppMonthStripOptions;
    AppMonthStrip(QDate month, std::function<void(QDate)> onChanged, Options options = {}, QWidget *parent = nullptr);
    void setMonth(QDate month);
    QDate month() const { return m_month; }
    QString text() const;
    static QDate onceki(QDate month);
    static QDate sonraki(QDate month);
    AppIconButton *prevButton() const { return m_prev; }
    AppIconButton *nextButton() const { return m_next; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QDate m_month;
    Options m_options;
    std::function<void(QDate)> m_onChanged;
    AppIconButton *m_prev;
    AppIconButton *m_next;
    QAbstractButton *m_pick = nullptr;
    AppText *m_label = nullptr;
};
