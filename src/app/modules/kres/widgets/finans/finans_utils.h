#pragma once
// The money text of the finance pages and the Turkish month names they show.
#include <QString>

#include <optional>

class FinansUtils {
public:
    FinansUtils() = delete;

    // "₺" and the amount rounded to whole lira (halves away from zero), groups of three digits
    // split by "."; a missing amount is ₺0: 1234.5 -> ₺1.235, -1234 -> ₺-1.234.
    static QString formatTL(std::optional<double> amount);
    // A ledger amount with its sign: "+" for money in, "-" for money out; a negative amount
    // turns the sign round, so the text never reads "+₺-50".
    static QString isaretliTL(double amount, bool isIncome);
    // Whether isaretliTL writes the amount as money in.
    static bool gelirMi(double amount, bool isIncome) { return amount < 0 ? !isIncome : isIncome; }
    // "Ocak" .. "Aralık"; empty outside 1..12.
    static QString ayAdi(int month);
};
