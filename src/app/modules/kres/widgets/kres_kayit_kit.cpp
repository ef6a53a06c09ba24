#include "app/modules/kres/widgets/kres_kayit_kit.h"

#include "app/core/page/load_combo.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/records/ortak/cocuk_model.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace KayitKit {

AppActionButton *fab(const QString &label, std::function<void()> onTap, QWidget *parent)
{
    auto *b = new AppActionButton(label, AppActionButton::Variant::filled, parent);
    b->setGlyph(Lucide::plus);
    b->setHeight(48);
    b->setAccessibleName(label);
    b->setObjectName(QStringLiteral("kayitFab"));
    QObject::connect(b, &QAbstractButton::clicked, b, [onTap = std::move(onTap)] {
        if (onTap) onTap();
    });
    return b;
}

LoadCombo *yukluCocukSecici(LoadState<QList<CocukModel>> &cocuklar, const QString &label,
                            std::function<std::optional<qint64>()> secili, std::function<void(const CocukModel &)> onSec,
                            std::function<void()> retry, std::function<QString(const CocukModel &)> etiket)
{
    if (!etiket) etiket = [](const CocukModel &m) { return m.fullName(); };
    auto *secici = LoadCombo::of<CocukModel>(
        nullptr, cocuklar, std::move(etiket),
        [secili = std::move(secili)](const QList<CocukModel> &list) {
            const std::optional<qint64> id = secili();
            for (int i = 0; id && i < list.size(); ++i)
                if (list.at(i).id() == *id) return i;
            return -1;
        },
        {.name = label, .retry = std::move(retry)});
    QObject::connect(secici, &LoadCombo::activated, secici, [&cocuklar, onSec = std::move(onSec)](int index) {
        const QList<CocukModel> list = cocuklar.valueOr().value_or(QList<CocukModel>());
        if (index >= 0 && index < list.size()) onSec(list.at(index));
    });
    return secici;
}

std::optional<QString> doluIse(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

void sayfaKisayollari(QWidget *page, QWidget *fab, std::function<void()> ekle, std::function<void()> yenile)
{
    QObject::connect(static_cast<QAbstractButton *>(fab), &QAbstractButton::clicked, page, std::move(ekle));
    PageRefresh::katil(page, std::move(yenile));
}

QScrollArea *sayfaBitir(ScrollColumn &body)
{
    body.column->addSpacing(AppGap::xxxl() + AppGap::xs());   // room for the floating button
    body.column->addStretch();
    const int md = int(AppThemeContext(body.content).spacing().md);
    return appTamSayfa(body.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(md, md, md, AppGap::lg())));
}

} // namespace KayitKit
