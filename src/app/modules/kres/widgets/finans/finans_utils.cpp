/*
 * Turns lira amounts and month numbers into Turkish display text, without keeping any state.
 */
#include "app/modules/kres/widgets/finans/finans_utils.h"

#include <cmath>

QString FinansUtils::formatTL(std::optional<double> amount)
{
    double v = amount.value_or(0.0);
    if (!std::isfinite(v)) v = 0.0;
    const double rounded = std::round(v);   // halves away from zero
    // Tested after rounding, so -0.4, which rounds to -0, gives ₺0 and not ₺-0.
    const bool negative = rounded < 0;
    const QString digits = QString::number(std::fabs(rounded), 'f', 0);
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (int i = 0; i < digits.size(); ++i) {
        // A dot goes in where the digits left are a multiple of three: 1234567 gets one before the
        // 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += QLatin1Char('.');
        grouped += digits.at(i);
    }
    return QStringLiteral("₺") + (negative ? QStringLiteral("-") : QString()) + grouped;
}

QString FinansUtils::isaretliTL(double amount, bool isIncome)
{
    const bool in = gelirMi(amount, isIncome);
    // Only the magnitude is formatted, as the sign is already written: -50 as income gives -₺50.
    return (in ? QStringLiteral("+") : QStringLiteral("-")) + formatTL(std::fabs(amount));
}

QString FinansUtils::ayAdi(int month)
{
    static const char *const aylar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    if (month < 1 || month > 12) return {};
    return QString::fromUtf8(aylar[month - 1]);
}
