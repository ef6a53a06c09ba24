#pragma once
// Term renewal: active contracts ending within 60 days (or already ended), most urgent first,
// each renewed for one more year after a confirmation.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include "app/records/kres/finans_kayitlari.h"

#include <memory>

class KresSozlesmeController;

class KresDonemYenilemeView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresDonemYenilemeView(QWidget *parent = nullptr);
    KresSozlesmeController &controller() const { return *m_c; }
    // "Sözleşmeyi yenile" and, on "Yenile", the renewal.
    static void yenileOnay(QWidget *context, std::shared_ptr<KresSozlesmeController> c, KresSozlesme row);

private:
    std::shared_ptr<KresSozlesmeController> m_c;
};
