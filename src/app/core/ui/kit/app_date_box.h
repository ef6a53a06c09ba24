#pragma once
// The design kit's date badge, for the lists of every role.
#include "app/core/ui/components/component_kit.h"

#include <QDate>

#include <optional>

// A bordered date badge: month (upper case), day, year.
class AppDateBox : public ThemedWidget {
    Q_OBJECT
public:
    AppDateBox(const QString &month, const QString &day, const QString &year, QWidget *parent = nullptr);
    // The badge of a day ("MAR", "03", "2025"); without a day, "—" in the middle line.
    static AppDateBox *of(const std::optional<QDate> &date, QWidget *parent = nullptr);
    // The same day on one line ("05 MAR 2026"), "—" without one.
    static QString metni(const std::optional<QDate> &date);
    QString month() const { return m_month; }
    QString day() const { return m_day; }
    QString year() const { return m_year; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_month, m_day, m_year;
};
