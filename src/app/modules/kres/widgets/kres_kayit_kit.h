#pragma once
// What the nursery's record list pages share (parents, classes, pre-registrations, meetings,
// candidates, portfolio, guidance, health…): the floating add button with the page's shortcuts,
// the list column's end, the picker of one of the nursery's children and an optional typed text.
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

class AppText;
class CocukModel;
class LoadCombo;
class QBoxLayout;
class QScrollArea;
class QHBoxLayout;
class QVBoxLayout;
struct ScrollColumn;

namespace KayitKit {

// The extended floating button of a page: filled, with a plus glyph.
AppActionButton *fab(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

// The page kit's picker over the loaded children (named `label`, each shown by `etiket`, the
// full name when unset): `secili` names the chosen one (read tracked, so the choice survives a
// reload) and `onSec` gets the child the user picks. For appSecimAlani's frame.
LoadCombo *yukluCocukSecici(LoadState<QList<CocukModel>> &cocuklar, const QString &label,
                            std::function<std::optional<qint64>()> secili, std::function<void(const CocukModel &)> onSec,
                            std::function<void()> retry, std::function<QString(const CocukModel &)> etiket = {});

// A typed text trimmed; none when that leaves nothing (an optional field left empty).
std::optional<QString> doluIse(const QString &s);

// The page's add button `fab` runs `ekle`; the page's refresh (the desktop's pull-to-refresh)
// runs `yenile`.
void sayfaKisayollari(QWidget *page, QWidget *fab, std::function<void()> ekle, std::function<void()> yenile);

// Ends a list page's column: room for the floating button, the column capped to the content
// width, and the scroll area kept as tall as its content.
QScrollArea *sayfaBitir(ScrollColumn &body);

} // namespace KayitKit
