/*
 * Provides the shared parts of the finance forms: number fields, a child picker and a status
 * picker. alan() marks each field as money or percentage, and oku() relies on that mark to parse
 * the text by the same rule as the validator. The child picker writes its choice into a string
 * shared with the caller, while the status picker runs the caller's update as a detached task and
 * closes the sheet once it succeeds.
 */
#include "app/modules/kres/views/finans/kres_finans_sayfa.h"

#include "app/core/format/app_input.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/page/load_combo.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/page/load_region.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace FinansSayfa {

// ---- fields -------------------------------------------------------------------------------------

namespace {
const QString kYuzdeAraligi = QStringLiteral("0'dan büyük, en fazla 100 olmalı");

// The validator and oku() both parse through here, so they cannot disagree. Only percentages get a
// range: 0 and 100.01 are refused, 100 passes.
InputRead<double> okuMetin(const QString &t, bool para)
{
    if (para) return AppInput::money(t);
    InputRead<double> r = AppInput::decimal(t);
    if (r.ok() && (*r.value <= 0 || *r.value > 100)) return {std::nullopt, kYuzdeAraligi};
    return r;
}

AppFormTextField *alan(TextEditingController *text, const QString &label, bool zorunlu, bool para, QWidget *parent)
{
    auto *f = new AppFormTextField(text, label, QString(), parent);
    f->setAccessibleName(label);
    f->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A blank text is an error only in a required field; otherwise it passes without being parsed.
    f->setValidator([zorunlu, para](const QString &t) -> std::optional<QString> {
        if (t.trimmed().isEmpty()) return zorunlu ? std::optional<QString>(AppInput::kRequired) : std::nullopt;
        const InputRead<double> r = okuMetin(t, para);
        if (!r.ok()) return r.error;
        return std::nullopt;
    });
    // oku() reads this mark to choose the parser. On a field built elsewhere the property is
    // missing, reads as false, and the text is taken as a percentage.
    f->setProperty("finansPara", para);
    return f;
}
} // namespace

AppFormTextField *tutarAlani(TextEditingController *text, const QString &label, bool zorunlu, QWidget *parent)
{
    return alan(text, label, zorunlu, true, parent);
}

AppFormTextField *yuzdeAlani(TextEditingController *text, const QString &label, bool zorunlu, QWidget *parent)
{
    return alan(text, label, zorunlu, false, parent);
}

// An empty result means either invalid input or a blank optional field, so a caller that must tell
// them apart has to look at the field as well.
std::optional<double> oku(AppFormTextField *field)
{
    if (!field->validate()) return std::nullopt;
    const QString t = field->controller()->text();
    if (t.trimmed().isEmpty()) return std::nullopt;
    return okuMetin(t, field->property("finansPara").toBool()).value;
}

QWidget *cocukSecici(LoadState<QList<CocukModel>> &cocuklar, const QString &etiket, const QString &ilk,
                     std::shared_ptr<QString> secili, std::function<void()> yenile, QWidget *parent)
{
    // The list is captured by reference, so it must outlive the returned widget.
    return new Reactive(parent, [&cocuklar, etiket, ilk, secili, yenile](Reactive &r) {
        const LoadPhase phase = cocuklar.phase();
        // A failed load shows the combo with retry even if an older list is still there.
        if (!cocuklar.hasValue() || phase == LoadPhase::error) {
            auto *combo = LoadCombo::of<CocukModel>(nullptr, cocuklar, [](const CocukModel &k) { return k.fullName(); },
                                                    {}, {.name = etiket, .retry = yenile});
            r.set(appSecimAlani(etiket, combo));
            return;
        }
        QList<AppSecenek> secenekler{{QStringLiteral("0"), ilk}};
        // "0" stands for the leading option and counts as found without a search.
        bool bulundu = *secili == QLatin1String("0");
        for (const CocukModel &k : cocuklar.value()) {
            secenekler.append({QString::number(k.id()), k.fullName()});
            bulundu = bulundu || QString::number(k.id()) == *secili;
        }
        // A selected id missing from the list gets its own option, such as "Çocuk #17", so the
        // selection is not lost.
        if (!bulundu) secenekler.append({*secili, QStringLiteral("Çocuk #") + *secili});
        r.set(appSecimAlani(etiket, secenekler, *secili, [secili](const QString &k) {
            *secili = k.isEmpty() ? QStringLiteral("0") : k;
        }));
    });
}

// Two decimals are written, then trailing zeros and a bare point go: 1250.5 gives "1250,5" and
// 1200 gives "1200". The point stops the stripping before it reaches the whole part.
QString alanMetni(double v)
{
    QString s = QString::number(v, 'f', 2);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// ---- records ------------------------------------------------------------------------------------

void durumSecimi(QVBoxLayout *v, QWidget *body, const QString &durum, const QList<Secenek> &durumlar,
                 DurumGuncelle guncelle, const QString &log)
{
    // The sheet can be closed while the update is still running; the guard then turns null and the
    // close below is skipped.
    QPointer<QWidget> guard(body);
    v->addWidget(appSabitYukseklik(appFiltreCipleri(
        durumlar.mid(1), durum,
        [guncelle, durum, guard, log](const QString &k) {
            if (k == durum) return;
            // The values are passed as parameters because a coroutine copies those into its frame,
            // whereas captures would vanish with the temporary lambda. If guncelle throws, the
            // close is not reached and the sheet stays open.
            spawnDetached([](QPointer<QWidget> g, DurumGuncelle guncelle, QString k) -> QCoro::Task<> {
                co_await guncelle(k);
                if (g) AdaptiveModal::close(g);
            }(guard, guncelle, k), log);
        },
        body)));
    auto *kapat = new AppActionButton(QStringLiteral("Kapat"), AppActionButton::Variant::outlined, body);
    QObject::connect(kapat, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
    v->addWidget(kapat);
}

void durumSheet(QWidget *context, const QString &ad, const QString &durum, const QList<Secenek> &durumlar,
                DurumGuncelle guncelle, const QString &log)
{
    // Captured by value, since the sheet's content must not depend on the caller's references.
    AdaptiveModal::open(context, QStringLiteral("Durumu Değiştir"), [ad, durum, durumlar, guncelle, log](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(ad);
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::sm());
        durumSecimi(v, body, durum, durumlar, guncelle, log);
        return body;
    });
}

} // namespace FinansSayfa
