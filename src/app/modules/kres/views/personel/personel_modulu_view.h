#pragma once
// The management's staff module, "/kres/personel": sixteen tabs in a side rail (windows 1100
// wide or more) or a strip of chips above the content; the teacher-requests tab carries the
// number of pending requests.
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

    explicit PersonelModuluView(QWidget *parent = nullptr);
};
