#pragma once
// The children's portfolio: kind counts, search, kind chips, entry cards that a swipe deletes
// and the sheet that adds an entry.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresPortfolyoController;

class KresPortfolyoView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresPortfolyoView(QWidget *parent = nullptr);
    KresPortfolyoView(std::shared_ptr<KresPortfolyoController> c, QWidget *parent = nullptr);

    KresPortfolyoController &controller() const { return *m_c; }
    static void ekleSheet(QWidget *context, std::shared_ptr<KresPortfolyoController> c);

private:
    std::shared_ptr<KresPortfolyoController> m_c;
};
