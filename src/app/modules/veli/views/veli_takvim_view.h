#pragma once
// The parent's calendars: the nursery's events of a month (grid, legend, list, day details with
// the children's attendance answers) and the academic calendar of the term.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QDate>

#include <memory>

class VeliEtkinlikController;
class VeliAkademikTakvimController;

class VeliEtkinlikTakvimiView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliEtkinlikTakvimiView(QWidget *parent = nullptr);
    ~VeliEtkinlikTakvimiView() override;
    // Opens the events of `gun` in a modal; nothing when the day has none.
    static bool gunDetayAc(QWidget *context, std::shared_ptr<VeliEtkinlikController> c, const QDate &gun);

private:
    std::shared_ptr<VeliEtkinlikController> m_c;
};

class VeliAkademikTakvimView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliAkademikTakvimView(QWidget *parent = nullptr);
    ~VeliAkademikTakvimView() override;

private:
    std::shared_ptr<VeliAkademikTakvimController> m_c;
};
