#pragma once
// The confidential guidance notes: category counts, the confidentiality notice, search,
// category chips, note cards that a swipe deletes and the sheet that adds a note.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresRehberlikController;

class KresRehberlikView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresRehberlikView(QWidget *parent = nullptr);
    KresRehberlikView(std::shared_ptr<KresRehberlikController> c, QWidget *parent = nullptr);

    KresRehberlikController &controller() const { return *m_c; }
    static void ekleSheet(QWidget *context, std::shared_ptr<KresRehberlikController> c);

private:
    std::shared_ptr<KresRehberlikController> m_c;
};
