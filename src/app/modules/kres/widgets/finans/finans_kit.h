#pragma once
// The finance kit: what the nursery-management pages (the ledgers and the record pages they
// frame) build their forms and figures from beyond the core kit: the date field's range and the
// category bars in money text. The titled cards and the dialog-width rule are in
// finans_components.h.
#include "app/modules/kres/widgets/finans/finans_utils.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_bar_row.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_sil_onay.h"

#include <QDate>

#include <functional>

// One category with its share of `total` as a bar and its amount as money text.
AppBarRow *kategoriBarRow(const QString &label, double amount, double total, AppStil::ColorFn color,
                          QWidget *parent = nullptr);

// "<prefix>: d/M/yyyy", tapping opens a calendar from 1 January 2020 to 1095 days after today;
// a confirmed day goes to `onChanged`, a cancel changes nothing.
AppDateField *finansDatePicker(QDate date, std::function<void(QDate)> onChanged,
                               const QString &prefix = QStringLiteral("Tarih"), QWidget *parent = nullptr);
QDate finansTarihEnErken();
QDate finansTarihEnGec();
