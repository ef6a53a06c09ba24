/*
 * Builds labelled form inputs and converts between what they show and what a record stores. The
 * builders hand back either the framed widget or the bare input inside it, so a caller must know
 * which one it holds. The value helpers share one convention: no value means nothing to send,
 * while an empty text on an edit means the stored value is cleared. The choice field frames a
 * plain combo box or a loaded picker in one widget, which styles it and guards it against the
 * wheel.
 */
#include "app/core/ui/kit/app_form_alanlari.h"

#include "app/core/page/load_combo.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_multi_line_field.h"
#include "app/core/ui/components/app_time_field.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

QWidget *appMetinAlani(TextEditingController *controller, const QString &label, QWidget *parent, Qt::InputMethodHints hints,
                       const QString &hint)
{
    auto *f = new AppFormTextField(controller, label, hint, parent);
    f->setAccessibleName(label);
    // Set only when asked for, so that a field without hints keeps the ones its input already has.
    if (hints != Qt::ImhNone) f->lineEdit()->setInputMethodHints(hints);
    return f;
}

QWidget *appReddiAltinda(QWidget *alan, std::function<std::optional<QString>(const QString &)> kural)
{
    // Any other kind of widget is returned untouched, without the rule.
    if (auto *f = qobject_cast<AppFormTextField *>(alan)) {
        // The rule sees trimmed text, so an entry of spaces alone is judged as empty.
        f->setValidator([kural](const QString &s) { return kural(s.trimmed()); });
        // textEdited fires for typing but not for text set by code. Validating only while an error
        // is showing keeps a fresh field from complaining at the first letter, and an error stays
        // until the rule accepts the text.
        QObject::connect(f->lineEdit(), &QLineEdit::textEdited, f, [f] {
            if (f->errorText()) f->validate();
        });
    }
    return alan;
}

QWidget *appCokSatirliAlan(TextEditingController *controller, const QString &label, int lines, QWidget *parent)
{
    return new AppMultiLineField(controller, label, QString(), lines, std::nullopt, parent);
}

QWidget *appEtiketliAlan(const QString &caption, QWidget *field)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxs());
    v->addWidget(new AppText(caption, [](const AppThemeContext &t) { return t.text().labelMedium.withColor(t.colors().textSecondary); }, w));
    v->addWidget(field);
    // A box built of its own parts (a picker, a row of chips) keeps the names of its parts.
    const bool girdi = qobject_cast<QLineEdit *>(field) || qobject_cast<QPlainTextEdit *>(field) || qobject_cast<QComboBox *>(field);
    // A name set earlier is kept; only a nameless input takes the caption.
    if (girdi && field->accessibleName().isEmpty()) field->setAccessibleName(caption);
    return w;
}

QLineEdit *appSatirGirdisi(QWidget *form, QBoxLayout *v, const QString &caption, const QString &ipucu, const QString &deger)
{
    auto *e = new QLineEdit(form);
    e->setPlaceholderText(ipucu);
    e->setText(deger);
    e->setAccessibleName(caption);
    v->addWidget(appEtiketliAlan(caption, e));
    // The bare input is returned, not the captioned wrapper added to `v`, so hiding it would leave
    // its caption on the form.
    return e;
}

QPlainTextEdit *appCokSatirGirdisi(QWidget *form, QBoxLayout *v, const QString &caption, const QString &ipucu,
                                   const QString &deger, int satirlar)
{
    // No controller is bound, so the returned editor is where the caller reads the text back.
    auto *f = new AppMultiLineField(nullptr, caption, ipucu, satirlar, std::nullopt, form);
    f->editor()->setPlainText(deger);
    v->addWidget(f);
    return f->editor();
}

std::optional<QString> appIstege(const QString &text, bool duzenleme)
{
    const QString t = text.trimmed();
    // Spaces alone count as empty: "  " gives no value for a new record and "" on an edit.
    if (t.isEmpty() && !duzenleme) return std::nullopt;
    return t;
}

QWidget *appSifreAlani(TextEditingController *controller, const QString &label, QWidget *parent)
{
    auto *f = new AppFormTextField(controller, label, QString(), parent);
    f->setAccessibleName(label);
    QLineEdit *edit = f->lineEdit();
    edit->setEchoMode(QLineEdit::Password);
    auto *eye = new AppIconButton(Lucide::eye, QStringLiteral("Şifreyi göster"), 18, 32);
    eye->setAccessibleName(QStringLiteral("Şifreyi göster"));
    QObject::connect(eye, &QAbstractButton::clicked, edit, [edit, eye] {
        // Read before the switch, so the icon and the name set below describe what the next press
        // will do.
        const bool hidden = edit->echoMode() == QLineEdit::Password;
        edit->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        eye->setIcon(hidden ? Lucide::eyeOff : Lucide::eye);
        eye->setAccessibleName(hidden ? QStringLiteral("Şifreyi gizle") : QStringLiteral("Şifreyi göster"));
    });
    f->setTrailing(eye);
    return f;
}

AppTimeField *appSaatAlani(const QString &label, const std::optional<QString> &stored, QWidget *parent)
{
    // The first five characters drop the seconds: "09:30:00" becomes "09:30". No stored time is
    // parsed as an empty text.
    return new AppTimeField(label, AppTimeField::parse(stored.value_or(QString()).left(5)), parent);
}

std::optional<QString> appSaatDegeri(const AppTimeField *field, bool duzenleme, bool saniyeli)
{
    // Only the presence of a time is tested here; an unfinished entry is not told apart, so ask
    // appSaatAraligiHatasi before sending.
    if (field->time()) return field->text() + (saniyeli ? QStringLiteral(":00") : QString());
    return duzenleme ? std::optional<QString>(QString()) : std::nullopt;
}

std::optional<QString> appSaatAraligiHatasi(const AppTimeField *bas, const AppTimeField *bit, bool ayniGun)
{
    if (bas->incomplete() || bit->incomplete()) return QStringLiteral("Saatleri SS:DD biçiminde girin (örn. 09:30)");
    const auto b = bas->time(), e = bit->time();
    // Compared only when both times are there, so a single one passes. 10:00 to 09:00 is refused
    // on the same day, 10:00 to 10:00 is accepted.
    if (ayniGun && b && e && *e < *b) return QStringLiteral("Bitiş saati başlangıçtan önce olamaz");
    return std::nullopt;
}

namespace {

class SecimAlani : public ThemedWidget {
public:
    // With `picker`, the kit's loaded picker is framed; otherwise a plain combo box.
    SecimAlani(const QString &label, QWidget *parent, LoadCombo *picker = nullptr) : ThemedWidget(parent)
    {
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xxs());
        v->addWidget(appMetin(label, [](const AppThemeContext &c) { return c.text().bodySmall.withColor(c.colors().textSecondary); },
                              false, this));
        combo = picker ? picker->combo() : new QComboBox(this);
        combo->setAccessibleName(label);
        combo->setObjectName(QStringLiteral("appSecim"));
        combo->setMinimumHeight(44);
        // A wheel turned over the form scrolls it: an unfocused choice never changes under it.
        combo->setFocusPolicy(Qt::StrongFocus);
        // The filter sees the combo box's events before the box does, which lets eventFilter hold
        // back the wheel.
        combo->installEventFilter(this);
        if (picker) {
            picker->setParent(this);
            v->addWidget(picker);
        } else {
            v->addWidget(combo);
        }
        restyle();
    }
    QComboBox *combo;

protected:
    void themeChanged() override { restyle(); }
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == combo && e->type() == QEvent::Wheel && !combo->hasFocus()) {
            // Left unaccepted, the wheel goes on to the scroll area around the form.
            e->ignore();
            // Returning true keeps the event from the combo box, which would otherwise step to
            // another entry.
            return true;
        }
        return ThemedWidget::eventFilter(watched, e);
    }

private:
    void restyle()
    {
        const AppThemeContext t(this);
        const auto &c = t.colors();
        // The five colours go in with a single arg call, so %1 and %3 are filled at both of their
        // places. name() gives #rrggbb, so any transparency of a colour is dropped.
        combo->setStyleSheet(QStringLiteral("QComboBox { background: %1; border: 1px solid %2; border-radius: 12px;"
                                            " padding: 6px 12px; color: %3; }"
                                            " QComboBox:focus { border: 2px solid %4; }"
                                            " QComboBox:disabled { color: %5; }"
                                            " QComboBox::drop-down { border: none; width: 28px; }"
                                            " QComboBox QAbstractItemView { background: %1; color: %3; }")
                                 .arg(c.surfaceMuted.name(), c.border.name(), c.textPrimary.name(),
                                      c.primary.shade500.name(), c.textDisabled.name()));
    }
};

} // namespace

QWidget *appSecimAlani(const QString &label, const QList<AppSecenek> &entries, const QString &current,
                       std::function<void(const QString &)> onChange, QWidget *parent)
{
    auto *w = new SecimAlani(label, parent);
    // The label is what the list shows; the code travels as the item's data and is what `current`
    // and `onChange` deal in.
    for (const AppSecenek &e : entries) w->combo->addItem(e.second, e.first);
    // findData gives -1 for an unknown code, which leaves the box with no choice instead of
    // silently taking the first entry.
    w->combo->setCurrentIndex(w->combo->findData(current));
    QComboBox *combo = w->combo;
    // activated fires only when the user picks, even the same entry again, so setting the index
    // from code does not call `onChange`.
    QObject::connect(combo, &QComboBox::activated, combo, [combo, onChange = std::move(onChange)](int index) {
        if (onChange && index >= 0) onChange(combo->itemData(index).toString());
    });
    return w;
}

QWidget *appSecimAlani(const QString &label, LoadCombo *picker, QWidget *parent)
{
    // Entries and selection stay with the picker; the frame adds the caption, the style and the
    // wheel guard.
    return new SecimAlani(label, parent, picker);
}

// Searches all levels below the widget, so it also reaches a combo box nested inside a picker.
QComboBox *appSecimKutusu(QWidget *secimAlani) { return secimAlani ? secimAlani->findChild<QComboBox *>() : nullptr; }
