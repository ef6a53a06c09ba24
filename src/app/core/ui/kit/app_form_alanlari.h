#pragma once
// The design kit's labelled form fields for every role: one-line, password and several-line
// inputs bound to a controller, the time field over a stored time with what it sends, and the
// single choice (a caption over a combo box, or over the page kit's picker of a loaded list).
// Coloured from the current role's theme.
#include "app/core/ui/kit/app_arama_filtre.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class AppTimeField;
class LoadCombo;
class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TextEditingController;

// A labelled one-line input bound to `controller`; its accessible name is the label.
QWidget *appMetinAlani(TextEditingController *controller, const QString &label, QWidget *parent,
                       Qt::InputMethodHints hints = Qt::ImhNone, const QString &hint = QString());
// Makes `alan` (a labelled one-line input) show the refusal of `kural` under itself whenever
// the form validates (AppFormTextField::validateAll); typing there takes the refusal away.
QWidget *appReddiAltinda(QWidget *alan, std::function<std::optional<QString>(const QString &)> kural);
// A labelled input of several lines.
QWidget *appCokSatirliAlan(TextEditingController *controller, const QString &label, int lines, QWidget *parent);
// A caption over `field`; an input without a name of its own takes the caption as its name.
QWidget *appEtiketliAlan(const QString &caption, QWidget *field);
// A form's inputs not bound to a controller, each added to `v` under its caption (which is also
// its accessible name), holding `deger`, with the hint `ipucu`; read back from the input.
QLineEdit *appSatirGirdisi(QWidget *form, QBoxLayout *v, const QString &caption, const QString &ipucu, const QString &deger);
QPlainTextEdit *appCokSatirGirdisi(QWidget *form, QBoxLayout *v, const QString &caption, const QString &ipucu,
                                   const QString &deger, int satirlar);
// What an optional text field sends: the trimmed text; when that is empty, nothing for a new
// record and the empty text (cleared) on an edit.
std::optional<QString> appIstege(const QString &text, bool duzenleme = false);
// A password input that shows dots until its eye button is pressed.
QWidget *appSifreAlani(TextEditingController *controller, const QString &label, QWidget *parent);

// The kit's time field over a stored time ("09:30:00" or "09:30"; empty when none or unreadable).
AppTimeField *appSaatAlani(const QString &label, const std::optional<QString> &stored, QWidget *parent);
// What a time field sends: its "HH:mm" (with ":00" when `saniyeli`); when empty, nothing for a
// new record and the empty text (cleared) on an edit.
std::optional<QString> appSaatDegeri(const AppTimeField *field, bool duzenleme, bool saniyeli = true);
// The reason a start and end time cannot be sent (an unfinished entry, an end before the
// start), or none. `ayniGun` false: the span ends on a later day, so any end will do.
std::optional<QString> appSaatAraligiHatasi(const AppTimeField *bas, const AppTimeField *bit, bool ayniGun = true);

// A labelled single-choice list over code and label pairs; `onChange` gets the chosen code.
// The combo box (its accessible name is the label) is the returned widget's child; a wheel
// turned over it while it has no focus scrolls the form instead.
QWidget *appSecimAlani(const QString &label, const QList<AppSecenek> &entries, const QString &current,
                       std::function<void(const QString &)> onChange, QWidget *parent = nullptr);
// The same frame around the page kit's picker of a loaded list (its loading, failure and retry).
QWidget *appSecimAlani(const QString &label, LoadCombo *picker, QWidget *parent = nullptr);
// The combo box of a labelled choice.
QComboBox *appSecimKutusu(QWidget *secimAlani);
