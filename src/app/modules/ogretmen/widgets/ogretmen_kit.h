#pragma once
// What the teacher pages draw beside the design kit: the class strip.
// Drawn with the theme tokens only, so the role's colours and the light and dark modes follow.
#include "app/core/theme/app_tokens.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_tarih_sec.h"

#include <QDate>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppActionButton;
class QVBoxLayout;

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
