#include "app/modules/kres/widgets/finans/finans_kit.h"

AppBarRow *kategoriBarRow(const QString &label, double amount, double total, AppStil::ColorFn color,
                          QWidget *parent)
{
    return new AppBarRow(label, amount, total, FinansUtils::formatTL(amount), std::move(color), parent);
}

QDate finansTarihEnErken() { return QDate(2020, 1, 1); }
QDate finansTarihEnGec() { return QDate::currentDate().addDays(1095); }

AppDateField *finansDatePicker(QDate date, std::function<void(QDate)> onChanged, const QString &prefix,
                               QWidget *parent)
{
    return new AppDateField(prefix, date, finansTarihEnErken(), finansTarihEnGec(), std::move(onChanged), parent);
}
