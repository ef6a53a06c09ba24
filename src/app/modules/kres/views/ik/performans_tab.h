#pragma once
// "Performans": the average of every review with its band, each staff member's average, every
// review as a card, and the 360° review dialog with its KPI dialog.
#include <QWidget>

#include <memory>

class KurumPersonelPerformansController;
class PersonelModuleController;

class PerformansTab : public QWidget {
    Q_OBJECT
public:
    explicit PerformansTab(QWidget *parent = nullptr);

    static void degerlendirDialog(QWidget *context, std::shared_ptr<KurumPersonelPerformansController> c,
                                  std::shared_ptr<PersonelModuleController> mod);
};
