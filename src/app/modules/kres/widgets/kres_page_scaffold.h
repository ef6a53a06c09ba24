#pragma once
// The nursery management's name for the design kit's page frame.
#include "app/core/ui/kit/app_page_scaffold.h"

using KresPageScaffold = AppPageScaffold;
