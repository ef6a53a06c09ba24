#pragma once
// The design kit's foot of a form sheet: the cancel and save buttons and the busy state while
// a save runs, the same for every role.
#include <QCoroTask>
#include <QString>

#include <functional>

class AppActionButton;
class SaveAction;
class QHBoxLayout;
class QWidget;

// The two buttons at the foot of a form: an outlined "İptal" and a filled save button.
struct AppSheetButonlari {
    QHBoxLayout *row;
    AppActionButton *iptal;
    AppActionButton *kaydet;
};
AppSheetButonlari appSheetButonlari(QWidget *body, const QString &kaydetLabel = QStringLiteral("Kaydet"),
                                    const QString &iptalLabel = QStringLiteral("İptal"));
// Shows the save button's busy state: "Kaydediliyor…" and both buttons inactive.
void appKaydediliyor(const AppSheetButonlari &b, bool busy, const QString &label = QStringLiteral("Kaydet"));
// A form's save: its buttons busy while `kaydet` runs, the sheet of `body` closed when it succeeds.
void appFormuKaydet(QWidget *body, const AppSheetButonlari &b, QCoro::Task<bool> kaydet, QString logName);
// The same foot for a form whose save is `kaydetme`: "İptal" closes the sheet, the save button
// runs `onKaydet`, both busy while `kaydetme` runs; with `onSil` a "Sil" at the left, inactive
// then too. The form keeps the controller that owns `kaydetme` alive.
QHBoxLayout *appKaydetSatiri(QWidget *form, SaveAction &kaydetme, std::function<void()> onKaydet,
                             std::function<void()> onSil = {});
