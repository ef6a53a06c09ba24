#pragma once
// The staff module's own tabs: the dashboard, the staff list, departments, positions, leave and
// the teachers' requests. Each is built anew when its tab is shown; the controllers keep the
// rows, filters and search text.
#include "app/records/kres/personel_kayitlari.h"

#include <QWidget>

#include <memory>

class KresPersonelController;
class KresPersonelIzinController;
class KresOgretmenTalepController;
class PersonelModuleController;

namespace PersonelTablari {

// The warnings section comes from the module controller (none without it).
QWidget *dashboard(std::shared_ptr<KresPersonelController> c, std::shared_ptr<KresPersonelIzinController> izin,
                  std::shared_ptr<PersonelModuleController> mod);
QWidget *liste(std::shared_ptr<KresPersonelController> c);
QWidget *departmanlar(std::shared_ptr<KresPersonelController> c);
QWidget *pozisyonlar(std::shared_ptr<KresPersonelController> c);
QWidget *izinler(std::shared_ptr<KresPersonelIzinController> izin, std::shared_ptr<KresPersonelController> c);
QWidget *ogretmenTalepleri(std::shared_ptr<KresOgretmenTalepController> talep);

// An amount of the detail: "1.2M ₺" from a million, "25.0K ₺" from a thousand, else whole lira.
QString para(double v);

// The staff member's detail: the row at once, the backend's detail when it arrives, its failure
// with "Tekrar dene".
void detaySheet(QWidget *context, std::shared_ptr<KresPersonelController> c, const Personel &row);

} // namespace PersonelTablari
