#pragma once
// What the teacher pages draw beside the design kit: the teacher's page frame, class strip
// and child's avatar.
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
        bool responsive = false;    // the body inside AppResponsiveBody
        QList<QWidget *> actions;   // narrow bar only
    };
    explicit OgretmenDetailPage(Parts parts, QWidget *parent = nullptr);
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
    QVBoxLayout *m_row;
    QPointer<QWidget> m_strip;
};

// A child's round picture (cover-cropped) once it is loaded, else the initial on a light tint
// of the primary colour. Ask NetworkImageCache for the photo before painting.
void ogretmenCocukAvatari(QPainter &p, const QRectF &r, const QString &fotoUrl, const QString &ilkHarf,
                          const AppThemeContext &t);


