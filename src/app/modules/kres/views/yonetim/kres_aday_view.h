#pragma once
// "Aday & Bekleme Listesi": the enrolment candidates with the funnel figures, stage chips and a
// search sent to the backend; per candidate a call button and an advance to the next stage;
// the add and edit form.
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/records/kres/aday_model.h"

#include <memory>
#include <optional>

class KresAdayController;

class KresAdayView : public KresPageScaffold {
    Q_OBJECT
public:
    static constexpr const char *kTitle = "Aday & Bekleme Listesi";

    explicit KresAdayView(QWidget *parent = nullptr);
    KresAdayView(std::shared_ptr<KresAdayController> c, QWidget *parent = nullptr);
    KresAdayController &controller() const { return *m_c; }

    static void form(QWidget *context, std::shared_ptr<KresAdayController> c, const std::optional<Aday> &aday);
    // Dials the telephone without its spaces; a refusal shows "Arama başlatılamadı".
    static void ara(const QString &telefon);

private:
    std::shared_ptr<KresAdayController> m_c;
};
