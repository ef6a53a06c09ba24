/*
 * A widget whose constructor sets up everything, with static functions that open the dialogs.
 * These take the context and the controllers as arguments, so they need no instance of the tab;
 * the shared_ptr parameters get by with the forward declarations below.
 */
#pragma once
// "Eğitim & Belgeler": the training catalogue, the training assignments, the certificates, the
// staff contracts and the document archive, with their dialogs.
#include <QWidget>

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class KurumPersonelBelgeController;
class KurumPersonelEgitimController;
class PersonelModuleController;

class EgitimBelgelerTab : public QWidget {
    Q_OBJECT
public:
    explicit EgitimBelgelerTab(QWidget *parent = nullptr);

    static void egitimEkleDialog(QWidget *context, std::shared_ptr<KurumPersonelEgitimController> c);
    static void egitimAtaDialog(QWidget *context, std::shared_ptr<KurumPersonelEgitimController> c,
                                std::shared_ptr<PersonelModuleController> mod);
    static void sozlesmeEkleDialog(QWidget *context, std::shared_ptr<KurumPersonelEgitimController> c,
                                   std::shared_ptr<PersonelModuleController> mod);
    static void belgeEkleDialog(QWidget *context, std::shared_ptr<KurumPersonelBelgeController> c,
                                std::shared_ptr<PersonelModuleController> mod);
    // The contract kinds as key and label, in picker form. The reference stays valid until the
    // program ends.
    static const QList<QPair<QString, QString>> &sozlesmeTipleri();
};
