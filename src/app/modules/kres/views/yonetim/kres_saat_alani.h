#pragma once
// The activity form's time: a field that opens a time picker.
#include "app/core/ui/kit/app_pick_field.h"

#include <QTime>

#include <functional>

// "<prefix>: <saat>" ("<prefix>: — seç —" while it holds none); opens a time picker at the
// time `saat` reads (the hour before its first ":", 9 when that is no number; the minute after
// its last ":", 0 when that is no number), or at `bos` when it is shorter than four characters.
// A picked time is held as "HH:mm" and goes to `onChange`; a cancel keeps the value.
class KresSaatAlani : public AppPickField {
    Q_OBJECT
public:
    KresSaatAlani(const QString &prefix, const QString &saat, QTime bos, std::function<void(const QString &)> onChange,
                  QWidget *parent = nullptr);
    QString saat() const { return m_saat; }
    QString text() const override;
    void pick() override;
    // Where the picker opens for `saat`.
    static QTime acilis(const QString &saat, QTime bos);

private:
    QString m_saat;
    QTime m_bos;
    std::function<void(const QString &)> m_onChange;
};
