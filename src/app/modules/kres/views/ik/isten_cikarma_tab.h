#pragma once
// "İşten Çıkarma": the dismissal statistics and kinds, dismissing a staff member, the records
// in their waiting period with reinstatement, severance and permanent anonymisation.
#include <QWidget>

#include <memory>

class KurumPersonelCikarmaController;
class PersonelCikarmasi;
class PersonelModuleController;

class IstenCikarmaTab : public QWidget {
    Q_OBJECT
public:
    explicit IstenCikarmaTab(QWidget *parent = nullptr);

    static void cikarDialog(QWidget *context, std::shared_ptr<KurumPersonelCikarmaController> c,
                            std::shared_ptr<PersonelModuleController> mod);
    static void kaliciSilDialog(QWidget *context, std::shared_ptr<KurumPersonelCikarmaController> c, const PersonelCikarmasi &kayit);
    static void tazminatDialog(QWidget *context, std::shared_ptr<KurumPersonelCikarmaController> c, const PersonelCikarmasi &kayit);
};
