#pragma once
// What the nursery's record pages share beside the core kit: the picker of one of the nursery's
// children.
#include "app/core/page/load_region.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class CocukModel;
class LoadCombo;

namespace KayitKit {

// The page kit's picker over the loaded children (named `label`, each shown by `etiket`, the
// full name when unset): `secili` names the chosen one (read tracked, so the choice survives a
// reload) and `onSec` gets the child the user picks. For appSecimAlani's frame.
LoadCombo *yukluCocukSecici(LoadState<QList<CocukModel>> &cocuklar, const QString &label,
                            std::function<std::optional<qint64>()> secili, std::function<void(const CocukModel &)> onSec,
                            std::function<void()> retry, std::function<QString(const CocukModel &)> etiket = {});

} // namespace KayitKit
