#include "app/modules/kres/widgets/kres_kayit_kit.h"

#include "app/core/page/load_combo.h"
#include "app/records/ortak/cocuk_model.h"

namespace KayitKit {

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

} // namespace KayitKit
