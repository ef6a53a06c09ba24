#pragma once
// The institution's audit log: who did which action on which record, filtered by an action
// text and a date range, a hundred rows at a time, each row as received (KresAuditKaydi).
// A filter change starts over (the previous filter's rows and answers are dropped); the rows
// beyond the first hundred are fetched on request.
#include "app/core/page/page_controller.h"
#include "app/core/page/paged_state.h"
#include "app/records/kres/kres_audit_kaydi.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QString>
#include <boost/json/value.hpp>

#include <optional>

class KresAuditLogController : public PageController {
public:
    static constexpr int kSayfa = 100;

    PagedState<KresAuditKaydi> kayitlar;
    Rx<std::optional<QString>> aksiyon;
    Rx<std::optional<QDate>> baslangic;
    Rx<std::optional<QDate>> bitis;

    // The object rows of "kayitlar" (others skipped); more follow when the backend's "toplam"
    // exceeds what has been fetched, or, without one, when the page came full.
    static PageOf<KresAuditKaydi> oku(const boost::json::value &data, int offset);
    static std::optional<qint64> toplamOku(const boost::json::value &data);

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    QCoro::Task<> dahaFazlaYukle();
    bool filtreVar() const;
    // Each value as given (absent clears it); the rows are loaded again from the first.
    void filtrele(std::optional<QString> yeniAksiyon, std::optional<QDate> yeniBaslangic, std::optional<QDate> yeniBitis);

protected:
    void onInit() override { spawn(yukle()); }

private:
    LoadSource<PageOf<KresAuditKaydi>> kaynak(int offset);
};
