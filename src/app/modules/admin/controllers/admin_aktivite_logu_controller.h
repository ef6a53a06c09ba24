#pragma once
// The platform's audit log: the newest 200 records for an action prefix (350 ms after the last
// keystroke) and a date range. Another filter starts the list afresh: a failure is reported,
// never the records of the earlier filters; an end date before the start date is refused.
#include "app/core/page/page_controller.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/services/api_services/audit_log_api_service.h"

#include <QDate>
#include <QTimer>

#include <optional>

struct AdminAuditSayfasi {
    QList<AuditKayit> liste;
    qint64 toplam = 0;
};

class AdminAktiviteLoguController : public PageController {
public:
    AdminAktiviteLoguController();

    LoadState<AdminAuditSayfasi> kayitlar{[](const AdminAuditSayfasi &s) { return s.liste.isEmpty(); }};
    Rx<std::optional<QDate>> baslangic;
    Rx<std::optional<QDate>> bitis;
    // The action prefix the list was last asked for.
    Rx<QString> aksiyon;
    TextEditingController aksiyonCtrl;

    bool filtreAktif() const;

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    void aramaDegisti(const QString &text);
    // Sets the start (`baslangicMi`) or end date and loads; refuses a range that ends before it
    // starts and returns why (empty when taken).
    QString tarihSec(bool baslangicMi, const QDate &tarih);
    void filtreleriTemizle();

protected:
    void onInit() override;
    void onClose() override;

private:
    void yenidenBasla();
    QTimer m_aramaTimer;
};
