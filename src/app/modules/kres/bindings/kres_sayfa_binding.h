#pragma once
// The controllers of the nursery's pages, registered before the page is built: by the page's
// route (after the home's binding) or by the row of the nursery shell's table that opens it
// inside a tab. A page opened again while its controller is registered finds the same one.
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
} // namespace KresSayfaBinding
