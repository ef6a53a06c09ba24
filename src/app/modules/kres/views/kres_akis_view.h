#pragma once
// "Akış": every post the teachers and the nursery shared with parents, newest first, and a
// comments panel per post in which the management reads and answers. Read and answer only.
#include "app/core/ui/components/component_kit.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/records/ortak/akis_model.h"

#include <QCoroTask>
#include <QList>

#include <memory>

class AkisFeed;
class AppActionButton;
class KresAkisController;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class Reactive;

class KresAkisView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresAkisView(QWidget *parent = nullptr);
    ~KresAkisView() override;

    KresAkisController &controller() const { return *m_c; }
    // The feed shown now; null while the page shows its error.
    AkisFeed *feed() const;
    // Opens the comments panel of a post (what a tap on a post does).
    static void yorumlariAc(QWidget *context, const AkisModel &post);

private:
    KresAkisView(std::shared_ptr<KresAkisController> c, QWidget *parent);

    std::shared_ptr<KresAkisController> m_c;
};
