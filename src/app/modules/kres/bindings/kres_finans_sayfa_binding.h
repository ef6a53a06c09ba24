#pragma once
// The nursery's finance pages (income, expenses, purchases, contracts and term renewal,
// scholarships, profit and loss, the finance report): their controllers, registered before the
// page is built, and their pages in the nursery shell's table.
namespace KresFinansSayfaBinding {
void gelir();
void gider();
void harcama();
// The contracts page and the term renewal page share one controller.
void sozlesme();
void burs();
void karZarar();
void finansRapor();
// Supplies the pages to the nursery shell's table (the home's binding calls it).
void sayfalar();
} // namespace KresFinansSayfaBinding
