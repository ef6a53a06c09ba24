/*
 * Formats the dashboard's values into short Turkish texts and a percentage. The functions are
 * independent of each other and keep no state beyond constant tables, so they can be called in any
 * order.
 */
#include "app/modules/kres/widgets/kres_dashboard_metinleri.h"

#include <QStringList>

#include <cmath>

namespace KresDashboardMetin {

QString kisaltTL(double amount)
{
    static const QString tl = QStringLiteral("₺");
    // The larger unit is tested first, since an amount in millions also passes the second test.
    // 2,345,000 becomes 2.345 and then "₺2.3M"; 45,600 becomes "₺45.6K".
    if (amount >= 1'000'000) return tl + QString::number(amount / 1'000'000, 'f', 1) + QLatin1Char('M');
    if (amount >= 1'000) return tl + QString::number(amount / 1'000, 'f', 1) + QLatin1Char('K');
    return tl + QString::number(std::llround(amount));
}

QString selam(QTime saat)
{
    // An invalid time reports hour -1 and so gets the morning greeting.
    if (saat.hour() < 12) return QStringLiteral("Günaydın");
    if (saat.hour() < 17) return QStringLiteral("İyi günler");
    return QStringLiteral("İyi akşamlar");
}

QString tarih(QDate gun)
{
    static const char *const aylar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    static const char *const gunler[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    // Must come before the tables are read: an invalid date has month 0 and would index -1. Qt
    // counts months and weekdays from 1 with Monday first, so a Wednesday is 3 and reads index 2.
    if (!gun.isValid()) return {};
    return QString::number(gun.day()) + QLatin1Char(' ') + QString::fromUtf8(aylar[gun.month() - 1]) + QLatin1Char(' ')
        + QString::number(gun.year()) + QStringLiteral(", ") + QString::fromUtf8(gunler[gun.dayOfWeek() - 1]);
}

QString uyumluluk(qint64 ihlalSinif, qint64 dolmus, qint64 yaklasan30)
{
    QStringList parts;
    if (ihlalSinif > 0) parts << QString::number(ihlalSinif) + QStringLiteral(" sınıfta öğretmen oranı ihlali");
    if (dolmus > 0) parts << QString::number(dolmus) + QStringLiteral(" belgenin süresi doldu");
    if (yaklasan30 > 0) parts << QString::number(yaklasan30) + QStringLiteral(" belge 30 gün içinde doluyor");
    return parts.join(QStringLiteral(" · "));
}

QString tamamlanma(qint64 yapilan, qint64 toplam, double oran)
{
    // The percentage is taken as given and only rounded, 74.5 to 75; it is not checked against the
    // two counts.
    return QString::number(yapilan) + QLatin1Char('/') + QString::number(toplam) + QStringLiteral(" (%")
        + QString::number(std::llround(oran)) + QLatin1Char(')');
}

int tahsilYuzdesi(double tahsil, double bekleyen)
{
    const double toplam = tahsil + bekleyen;
    // Avoids dividing by zero. With 750 collected and 250 outstanding the result is 75.
    if (toplam <= 0) return 0;
    return int(std::lround(tahsil / toplam * 100.0));
}

} // namespace KresDashboardMetin
