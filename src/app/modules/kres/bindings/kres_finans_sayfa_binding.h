#pragma once
// The nursery's finance pages (income, expenses, purchases, contracts and term renewal,
// scholarships, profit and loss, the finance report): their controllers, registered before the
// page is built, and the header actions of their rows in the nursery shell's table.
namespace KresFinansSayfaBinding {
void gelir();
void gider();
void harcama();
// The contracts page and the term renewal page share one controller.
void sozlesme();
void burs();
void karZarar();
void finansRapor();
// Supplies the header actions to the nursery shell's table (the home's binding calls it).
void sayfalar();
} // namespace KresFinansSayfaBinding
