#pragma once
// What users type as money, decimals and dates, read the Turkish way. Each reader gives the
// value, or the message to show under the field; nothing is guessed.
//
// Numbers: "," is the decimal separator and "." only groups thousands, in groups of three:
//   "1.500,50" 1500.5   "1500,5" 1500.5   "1500" 1500   "1.500" 1500   "1,5" 1.5
//   "1.50" refused: a dot with fewer than three digits after it is no thousands group, and
//   reading it as a decimal point would turn a mistyped 150 into 1,5 (or the other way round)
//   without anyone noticing. "1,2,3", "1.5.00", "abc", "1500," and "" are refused too.
//   Blanks (also non-breaking ones) are ignored; money may carry "₺" or "TL".
// Measurements (a temperature, a height, a weight) are read in both forms: the Turkish ones
//   above, and a point before one or two decimals ("36.5", "105.25"), as many keyboards type it.
// Dates: "dd.MM.yyyy", also with "/" or "-" between the parts, one-digit day and month
//   allowed ("5.3.2025"), and "yyyy-MM-dd"; two-digit years are refused; a day the calendar
//   does not have ("31.02.2025") is refused with its own message.
// Times: "HH:mm", also "H:mm", "HH.mm" and "HHmm"; an hour past 23 or a minute past 59
//   ("24:10", "14:75") is refused with its own message.
#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

template<class T>
struct InputRead {
    std::optional<T> value;
    QString error;   // empty when the text was read
    bool ok() const { return value.has_value(); }
};

class AppInput {
public:
    AppInput() = delete;

    static inline const QString kRequired = QStringLiteral("Bu alan zorunlu");
    static inline const QString kNotANumber = QStringLiteral("Geçerli bir sayı girin (ör. 1.500,50)");
    static inline const QString kNotAnAmount = QStringLiteral("Geçerli bir tutar girin (ör. 1.500,50)");
    static inline const QString kTooManyDecimals = QStringLiteral("En fazla 2 ondalık hane girin");
    static inline const QString kNegativeAmount = QStringLiteral("Tutar negatif olamaz");
    static inline const QString kDateFormat = QStringLiteral("Tarihi gg.aa.yyyy biçiminde girin");
    static inline const QString kNoSuchDate = QStringLiteral("Böyle bir tarih yok");
    static inline const QString kTimeFormat = QStringLiteral("Saati SS:dd biçiminde girin (ör. 14:30)");
    static inline const QString kNoSuchTime = QStringLiteral("Böyle bir saat yok");

    // A decimal number; a leading "-" is allowed.
    static InputRead<double> decimal(QStringView text);
    // A measured value: a decimal as above, or with a point before one or two decimals.
    static InputRead<double> measurement(QStringView text);
    // An amount of money: not negative, at most two decimals, "₺"/"TL" allowed around it.
    static InputRead<double> money(QStringView text);
    static InputRead<QDate> date(QStringView text);
    static InputRead<QTime> time(QStringView text);
};
