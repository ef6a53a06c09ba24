#pragma once
// The management's staff module, `AppRoutes::kresPersonel`: sixteen tabs in a side rail (windows 1100
// wide or more) or a strip of chips above the content; the teacher-requests tab carries the
// number of pending requests.
#include "app/core/shell/page_header.h"
#include "app/modules/kres/services/kres_personel_export_service.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <QStringList>

#include <functional>
#include <memory>

class KresPersonelController;

class PersonelModuluView : public KresPageScaffold {
    Q_OBJECT
public:
    static constexpr int kRailWidth = 1100;
    static const QStringList &sekmeler();

    // A tab that another feature of the module supplies (the HR tabs, 6 to 15): a file-level
    // constant of that feature registers its content; a tab nobody supplied says it is not
    // open yet.
    struct Sekme {
        Sekme(int index, std::function<QWidget *()> build);
    };
    static std::function<QWidget *()> saglanan(int index);

    // The report the PDF button makes on tab `index`: the tabs without one of their own give the
    // general summary; none outside the tabs.
    static std::optional<KresPersonelExportService::Rapor> sekmeRaporu(int index);
    // The PDF button of the page's header: "Aktif sekmeyi PDF olarak indir".
    static QList<HeaderAction> headerActions();

    explicit PersonelModuluView(QWidget *parent = nullptr);
};
