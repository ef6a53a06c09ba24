/*
 * Keeps the activity form's time as text and turns it into a QTime only to choose where the picker
 * opens. A pick replaces the text before the callback runs, so saat() already returns the new time
 * there.
 */
#include "app/modules/kres/views/yonetim/kres_saat_alani.h"

#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/kit/app_saat_sec.h"

KresSaatAlani::KresSaatAlani(const QString &prefix, const QString &saat, QTime bos,
                             std::function<void(const QString &)> onChange, QWidget *parent)
    : AppPickField(prefix, Lucide::clock, parent), m_saat(saat), m_bos(bos), m_onChange(std::move(onChange))
{
    setAccessibleDescription(text());
}

QString KresSaatAlani::text() const
{
    return m_prefix + QStringLiteral(": ") + (m_saat.isEmpty() ? QStringLiteral("— seç —") : m_saat);
}

QTime KresSaatAlani::acilis(const QString &saat, QTime bos)
{
    if (saat.size() < 4) return bos;
    bool ok = false;
    int saatNo = saat.section(QLatin1Char(':'), 0, 0).toInt(&ok);
    if (!ok) saatNo = 9;
    int dakika = saat.section(QLatin1Char(':'), -1).toInt(&ok);
    if (!ok) dakika = 0;
    const QTime t(saatNo, dakika);
    // An impossible time opens at `bos` too: "25:00" gives hour 25, and "0930", having no colon,
    // gives 930 for both parts.
    return t.isValid() ? t : bos;
}

void KresSaatAlani::pick()
{
    appSaatSec(this, acilis(m_saat, m_bos), [this](QTime t) {
        m_saat = t.toString(QStringLiteral("HH:mm"));
        degisti();
        if (m_onChange) m_onChange(m_saat);
    }, m_prefix);
}
