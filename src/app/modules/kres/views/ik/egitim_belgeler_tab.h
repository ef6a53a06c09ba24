#pragma once
// "Eğitim & Belgeler": the training catalogue, the training assignments and the certificates,
// with the add and assign dialogs.
#include <QWidget>

#include <memory>

class KurumPersonelEgitimController;
class PersonelModuleController;

class EgitimBelgelerTab : public QWidget {
    Q_OBJECT
public:
    explicit EgitimBelgelerTab(QWidget *parent = nullptr);

    static void egitimEkleDialog(QWidget *context, std::shared_ptr<KurumPersonelEgitimController> c);
    static void egitimAtaDialog(QWidget *context, std::shared_ptr<KurumPersonelEgitimController> c,
                                std::shared_ptr<PersonelModuleController> mod);
    static QString kategoriEtiketi(const QString &kod);
    static QString atamaEtiketi(const QString &kod);
};
