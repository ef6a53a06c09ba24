#pragma once
// The two launchers at the foot of the nursery dashboard: four quick actions on gradient cards
// and the "Yönetim" grid of fifteen management pages. They need no data: each entry switches
// the shell's tab or opens its page through KresNav::push with its breadcrumb title and icon.
#include "app/core/theme/app_colors.h"
#include "app/core/ui/components/component_kit.h"

#include <QWidget>

#include <functional>

class AppText;

// Which scale of the token palette an entry is drawn in (re-read on every theme change).
using KresScaleOf = ColorScale AppColors::*;

struct KresLauncherEntry {
    QString label;
    char32_t icon = 0;
    KresScaleOf scale = &AppColors::primary;
    QString route;          // empty: the entry switches the shell's tab instead
    QString title;          // the breadcrumb title of the opened page
};

// One launcher card. Quick actions: a gradient of the scale's 600 and 400 shades with a white
// icon and label, centred. Menu cards: the surface with a strip of the accent along the top,
// a tinted icon square and the bold label beside it (it may wrap).
class KresLauncherCard : public ThemedWidget {
    Q_OBJECT
public:
    enum class Kind { quick, menu };
    KresLauncherCard(Kind kind, const KresLauncherEntry &entry, std::function<void()> onTap, QWidget *parent = nullptr);
    Kind kind() const { return m_kind; }
    QString label() const { return m_entry.label; }
    void activate() { if (m_onTap) m_onTap(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    Kind m_kind;
    KresLauncherEntry m_entry;
    std::function<void()> m_onTap;
    AppText *m_text;
    bool m_pressed = false;
};

class KresDashboardLaunchers {
public:
    // The quick actions in order: "Çocuklar", "Ön Kayıt", "Duyuru", "Ödemeler".
    static const QList<KresLauncherEntry> &quickActions();
    // The fifteen management pages in grid order.
    static const QList<KresLauncherEntry> &menu();

    // Runs an entry: "Çocuklar" switches to the children tab, every other entry opens its page.
    static void open(QWidget *context, const KresLauncherEntry &entry);

    // "HIZLI EYLEMLER" over the four cards: a 2 × 2 grid at ratio 2.5 below 600, else one row.
    static QWidget *quickSection(QWidget *parent = nullptr);
    // "YÖNETİM" over the grid: 2 columns at 1.75, 3 at 2.3 from 600, 4 at 2.6 from 1200.
    static QWidget *menuSection(QWidget *parent = nullptr);
    // A section heading in capitals.
    static QWidget *heading(const QString &text, QWidget *parent = nullptr);
};
