#pragma once
// The nursery management's names for the design kit's card, menu row and empty panel.
#include "app/core/ui/kit/app_components.h"

using KresCard = AppCard;
using KresListTile = AppListTile;
using KresEmptyState = AppEmptyState;
using KresGroupCard = AppGroupCard;
using KresGroupSection = AppGroupSection;
using KresOutlinedBox = AppOutlinedBox;
using KresRuledBar = AppRuledBar;
using KresDialogSurface = AppDialogSurface;

inline QHBoxLayout *kresImageSourceButtons(QWidget *body, std::function<void(ImageSource)> onPick)
{
    return appImageSourceButtons(body, std::move(onPick));
}
