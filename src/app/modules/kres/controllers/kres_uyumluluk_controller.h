#pragma once
// The compliance and inspection report: teacher-to-child ratios by class and the validity of
// the inspection documents, all worked out by the backend; this side loads and labels it.
#include "app/core/page/page_controller.h"
#include "app/services/api_services/kres_uyumluluk_api_service.h"

#include <QString>

#include <optional>

class KresUyumlulukController : public PageController {
public:
    static inline const QString kHata = QStringLiteral("Uyumluluk verileri yüklenemedi");

    // A failed reload keeps the report shown and records the failure as its error.
    LoadState<KresUyumluluk> rapor;

    // "1:7", "1:6.5" (one decimal, rounded, unless whole), "—" when absent.
    static QString oranYazisi(std::optional<double> oran);
    // The label of a document's state; the days left only when the backend sent them.
    static QString belgeEtiketi(const DenetimBelge &belge);
    // "İhlal", "Uyarı" or "Uyumlu".
    static QString sinifEtiketi(const QString &durum);

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }

protected:
    void onInit() override { spawn(yukle()); }
};
