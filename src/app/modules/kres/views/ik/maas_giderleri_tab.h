#pragma once
// "Maaş & Giderler": the chosen month's salary list, payslips and cost analysis of the staff,
// the salary settings and their dialog.
#include <QWidget>

#include <memory>
#include <optional>

class KurumPersonelMaasController;
struct MaasAyari;

class MaasGiderleriTab : public QWidget {
    Q_OBJECT
public:
    explicit MaasGiderleriTab(QWidget *parent = nullptr);

    static void ayarDialog(QWidget *context, std::shared_ptr<KurumPersonelMaasController> c, qint64 personelId,
                           std::optional<MaasAyari> ayar);
    // Net salaries under this are flagged.
    static constexpr double kAsgariUcret = 23002.09;
};
