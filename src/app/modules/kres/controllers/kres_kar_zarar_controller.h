#pragma once
// Profit and loss of a year or of one month of it, as the backend works it out.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/services/api_services/kres_kar_zarar_api_service.h"
#include "platform/reactive/rx.h"

#include <QDate>

#include <optional>
#include <utility>

class KresKarZararController : public PageController {
public:
    static inline const QString kHata = QStringLiteral("Kâr-zarar verileri yüklenemedi");

    // The figures of the chosen period; back to a first load when the period changes, so the
    // previous period's figures never stand under the new choice.
    LoadState<KarZarar> kayit{[](const KarZarar &) { return false; }};
    Rx<int> yil{QDate::currentDate().year()};
    // None: the whole year.
    Rx<std::optional<int>> ay;

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    void aySec(std::optional<int> ay);
    void yilSec(int yil);

protected:
    void onInit() override { spawn(yukle()); }

private:
    LoadScope<std::pair<int, std::optional<int>>> m_kapsam;
};
