#pragma once
// The management's children page: the root of the nursery shell's children tab and the route
// `AppRoutes::kresCocuklar`. A sortable table on wide windows, sortable cards on narrow ones, a search
// field and the add button; a row opens the child's detail, its pencil the child form.
#include "app/records/ortak/cocuk_model.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "platform/reactive/rx.h"

#include <QList>

#include <memory>
#include <optional>

class CocuklarController;

class KresCocuklarView : public KresPageScaffold {
    Q_OBJECT
public:
    enum class SiraKolonu { ad, sinif, yas, kayitTarihi };
    struct Siralama {
        SiraKolonu kolon = SiraKolonu::ad;
        bool artan = true;
        bool operator==(const Siralama &) const = default;
    };

    explicit KresCocuklarView(QWidget *parent = nullptr);

    CocuklarController &controller() const { return *m_c; }
    Rx<Siralama> &siralama();

    // A tap on the sorted column turns the direction round; another column sorts ascending.
    static Siralama sonraki(Siralama simdiki, SiraKolonu kolon);
    // A copy sorted by the column: names and class names by character codes (no Turkish
    // collation), a missing class as "", a missing birth date as -1 years, a missing
    // registration date as the first day of year 0.
    static QList<CocukModel> sirala(QList<CocukModel> liste, Siralama s);

    // Opens the child form: a new child without `cocuk`.
    void formuAc(std::optional<CocukModel> cocuk = std::nullopt);
    // Opens the child's detail page.
    void detayAc(const CocukModel &cocuk);

    struct Durum;

private:
    KresCocuklarView(std::shared_ptr<CocuklarController> c, QWidget *parent);
    KresCocuklarView(std::shared_ptr<CocuklarController> c, std::shared_ptr<Durum> durum, QWidget *parent);
    std::shared_ptr<CocuklarController> m_c;
    std::shared_ptr<Durum> m_durum;
};
