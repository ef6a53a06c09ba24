#pragma once
// The nursery's ledger pages (income, expenses, purchases, contracts, term renewal,
// scholarships, profit and loss, the finance summary) in the real window: with data, empty,
// failed and with their sheet open, at the mobile and desktop widths, light and dark.
#include <QString>

namespace FinansDefterScreens {
// Renders every page and state into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace FinansDefterScreens
