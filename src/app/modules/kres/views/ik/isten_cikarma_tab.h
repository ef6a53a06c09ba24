#pragma once
// "İşten Çıkarma": the dismissal statistics and kinds, dismissing a staff member, the records
// in their waiting period with reinstatement, severance and permanent anonymisation.
#include <QWidget>

#include <memory>

#include <boost/json/object.hpp>

class KurumPersonelCikarmaController;
class PersonelModuleController;

class IstenCikarmaTab : public QWidget {
    Q_OBJECT
public:
    explicit IstenCikarmaTab(QWidget *parent = nullptr);

    static void cikarDialog(QWidget *context, std::shared_ptr<KurumPersonelCikarmaController> c,
                            std::shared_ptr<PersonelModuleController> mod);
    static void kaliciSilDialog(QWidget *context, std::shared_ptr<KurumPersonelCikarmaController> c, const boost::json::object &kayit);
    static void tazminatDialog(QWidget *context, std::shared_ptr<KurumPersonelCikarmaController> c, const boost::json::object &kayit);
};
