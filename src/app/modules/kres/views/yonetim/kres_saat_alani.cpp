#include "app/modules/kres/views/yonetim/kres_saat_alani.h"

#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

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
    return t.isValid() ? t : bos;
}

void KresSaatAlani::pick()
{
    QPointer<KresSaatAlani> self(this);
    AdaptiveModal::open(this, m_prefix, [self, initial = acilis(m_saat, m_bos)](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("saatSecici"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        auto *edit = new QTimeEdit(initial, body);
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        edit->setAccessibleName(QStringLiteral("Saat"));
        v->addWidget(edit);
        const AppSheetButonlari b = appSheetButonlari(body, QStringLiteral("Seç"));
        v->addLayout(b.row);
        const auto sec = [body, edit, self] {
            const QTime t = edit->time();
            AdaptiveModal::close(body);
            if (!self) return;
            self->m_saat = t.toString(QStringLiteral("HH:mm"));
            self->degisti();
            if (self->m_onChange) self->m_onChange(self->m_saat);
        };
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, sec);
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
        return body;
    });
}
