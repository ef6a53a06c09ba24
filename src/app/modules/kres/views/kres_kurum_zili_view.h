#pragma once
// The arrival bell: parents on their way, for which child, in how many minutes; the staff
// mark a notice seen, then done.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresKurumZiliController;

class KresKurumZiliView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresKurumZiliView(QWidget *parent = nullptr);
    ~KresKurumZiliView() override;
    KresKurumZiliController &controller() const { return *m_c; }

private:
    struct Parcalar;
    KresKurumZiliView(Parcalar p, QWidget *parent);
    static Parcalar parcalar();
    std::shared_ptr<KresKurumZiliController> m_c;
};
