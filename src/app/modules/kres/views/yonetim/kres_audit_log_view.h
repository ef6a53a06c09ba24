#pragma once
// The institution's audit log: the date and action filters, the rows as the backend wrote
// them, and, when more rows exist than were fetched, a note with "Daha fazla yükle".
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresAuditLogController;

class KresAuditLogView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresAuditLogView(QWidget *parent = nullptr);
    KresAuditLogController &controller() const { return *m_c; }

private:
    std::shared_ptr<KresAuditLogController> m_c;
};
