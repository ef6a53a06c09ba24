#pragma once
// The controllers of the nursery's pages, registered before the page is built: by the page's
// route (after the home's binding) or by the row of the nursery shell's table that opens it
// inside a tab. A page opened again while its controller is registered finds the same one.
#include <QString>

#include <memory>

class KresCocukDetayController;

namespace KresSayfaBinding {
void cocuklar();
void ogretmenler();
void istatistikler();
void kullaniciHub();
void veliler();
void siniflar();
void onKayit();
void gorusmeler();
void aday();
void kayit();
void akis();
void devamsizlik();
void olayDefteri();
// The announcement, bulletin and poll pages share one controller while any of them is open.
void duyuruBultenAnket();
void kvkk();
// The contact card, the staff showcase, the audit log and the compliance report.
void iletisim();
void kadromuz();
void auditLog();
void uyumluluk();
void erkenUyari();
// The portfolio and the guidance notes, with the children their add sheets offer.
void portfolyo();
void rehberlik();
void gelisimRaporlari();
void aktiviteIzin();
// The health page, with the children its instruction picker and add sheet offer.
void saglik();
void dersProgrami();
void yemekProgrami();
void egitimPlani();
void etkinlikler();
void akademikTakvim();
void toplantilar();
// The payments page and the Finans tab share one payment tracking controller.
void odemeTakip();
// The staff module: the staff, leave and teacher-request controllers it and the HR tabs share.
void personel();
// A child's page: its own controller under cocukDetayEtiketi(id); a page opened again for the
// same child takes the registration over from the older one (which removes only its own).
std::shared_ptr<KresCocukDetayController> cocukDetay(qint64 cocukId);
QString cocukDetayEtiketi(qint64 cocukId);
} // namespace KresSayfaBinding
