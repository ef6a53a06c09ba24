#pragma once
// The design kit's time of day field: a label over a box that takes a typed time ("9:30",
// "09.30", "0930") or steps it with the arrow keys or the wheel (the hour while the
// cursor stands in it, the minute in steps of five otherwise; both wrap round the day; an empty
// box starts at 09:00). Only digits and one separator can be typed; an entry that is no time
// yet ("9", "25:00") stays as typed and reads as incomplete, so the form can say why. Leaving
// the box writes a time in full ("930" → "09:30"). An optional field can be emptied (its clear
// button, or erasing the text) and reads as no time; a required one cannot be left empty. The
// box's accessible name is the label.
#include "app/core/ui/components/component_kit.h"

#include <QTime>

#include <optional>

class AppText;
class QAbstractSpinBox;

class AppTimeField : public ThemedWidget {
    Q_OBJECT
public:
    struct Options {
        bool optional = true;   // may be left empty
    };

    AppTimeField(const QString &label, std::optional<QTime> time, Options options, QWidget *parent = nullptr);
    AppTimeField(const QString &label, std::optional<QTime> time = std::nullopt, QWidget *parent = nullptr)
        : AppTimeField(label, time, Options{}, parent)
    {
    }

    // The time the box holds; none while it is empty or holds an unfinished entry.
    std::optional<QTime> time() const;
    // "HH:mm", or empty when the box holds no time.
    QString text() const;
    // An unfinished entry ("9:3") or an empty required field: the form cannot take it yet.
    bool incomplete() const;
    bool isEmpty() const;
    void setTime(std::optional<QTime> time);
    QString label() const { return m_label; }
    QAbstractSpinBox *editor() const { return m_box; }

    // A typed text read as a time: "H:MM", "HH:MM" (or with "." between), "HMM" or "HHMM";
    // none for anything else.
    static std::optional<QTime> parse(const QString &text);

signals:
    // The box's time changed (typed, stepped, cleared or set).
    void timeChanged();

protected:
    void themeChanged() override;

private:
    void restyle();

    QString m_label;
    bool m_optional;
    AppText *m_title;
    QAbstractSpinBox *m_box;
};
