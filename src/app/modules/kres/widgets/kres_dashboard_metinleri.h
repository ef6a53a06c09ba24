#pragma once
// The management dashboard's texts: short money, greeting, date, compliance message and
// completion figure.
#include <QDate>
#include <QString>
#include <QTime>

namespace KresDashboardMetin {
// "₺2.3M", "₺45.6K", "₺750": the thresholds test the raw amount, the separator is always a point.
QString kisaltTL(double amount);
// "Günaydın" before 12:00, "İyi günler" until 16:59, then "İyi akşamlar".
QString selam(QTime saat);
// "16 Aralık 2026, Çarşamba".
QString tarih(QDate gun);
// The parts whose count is above 0, joined with " · "; empty when all are 0.
QString uyumluluk(qint64 ihlalSinif, qint64 dolmus, qint64 yaklasan30);
// "18/24 (%75)".
QString tamamlanma(qint64 yapilan, qint64 toplam, double oran);
// The collected share in whole percent, halves away from zero; 0 when nothing is due.
int tahsilYuzdesi(double tahsil, double bekleyen);
} // namespace KresDashboardMetin
