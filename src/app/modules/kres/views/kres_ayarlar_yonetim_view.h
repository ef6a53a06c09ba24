#pragma once
// The nursery's settings page (route `AppRoutes::kresAyarlar`): account links and the password change,
// the six notification switches of this device, the theme, the user guide, what's new,
// personal-data requests and logout.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <QCoroTask>

class KresAyarlarYonetimView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresAyarlarYonetimView(QWidget *parent = nullptr);
};

namespace KresAyarlarDialoglari {
// The password change dialog, at most 380 wide.
QCoro::Task<> sifreDegistir(QWidget *context);
// The user guide, at most 480 wide.
QCoro::Task<> kilavuzGoster(QWidget *context);
// What's new, at most 460 wide.
QCoro::Task<> yeniliklerGoster(QWidget *context);
} // namespace KresAyarlarDialoglari
