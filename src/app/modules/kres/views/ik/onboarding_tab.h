#pragma once
// "Onboarding": the induction processes of newly hired staff with their progress and tasks,
// the probation periods that end soon, and starting a process.
#include <QWidget>

#include <memory>

class KurumPersonelOnboardingController;
class PersonelModuleController;

class OnboardingTab : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingTab(QWidget *parent = nullptr);

    static void baslatDialog(QWidget *context, std::shared_ptr<KurumPersonelOnboardingController> c,
                             std::shared_ptr<PersonelModuleController> mod);
};
