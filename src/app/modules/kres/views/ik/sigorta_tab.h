#pragma once
// "Sigorta": every active staff member with their social-security record, who is missing one,
// and the entry form.
#include <QWidget>

#include <memory>
#include <optional>

class KurumPersonelSigortaController;
class PersonelSigortasi;

class SigortaTab : public QWidget {
    Q_OBJECT
public:
    explicit SigortaTab(QWidget *parent = nullptr);

    static void dialog(QWidget *context, std::shared_ptr<KurumPersonelSigortaController> c, qint64 personelId,
                       std::optional<PersonelSigortasi> kayit);
};
