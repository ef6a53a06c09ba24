#pragma once
// A picker whose choices are a LoadState: it never offers an empty, enabled list for a lookup
// that failed.
//
//   loading  -> the picker disabled, a spinner ("Yükleniyor") beside it
//   error    -> the picker disabled, the message under it and "Tekrar dene" (options.retry)
//   empty    -> the picker disabled, showing options.emptyText
//   data     -> the choices, the one current() names selected
//
//   auto *il = LoadCombo::of<Sehir>(this, c.iller,
//       [](const Sehir &s) { return s.sehirAdi; },
//       [&c](const QList<Sehir> &list) { return indexOf(list, c.seciliIl()); },
//       {.name = QStringLiteral("İl"), .retry = [&c] { c.illeriYenile(); }});
//   connect(il, &LoadCombo::activated, ...);   // an index into the state's value
//
// current() and options.active() are read tracked: the picker follows what they read. While
// active() is false (a district before its province) the picker is disabled and shows neither
// spinner nor error. The combo box carries options.name as its accessible name; the widget's
// "loadPhase" property is "loadSkeleton", "loadError", "loadEmpty" or "loadContent", as a
// LoadRegion's.
#include "app/core/page/load_state.h"
#include "app/core/page/page_refresh.h"
#include "platform/reactive/reactive_widget.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class AppButton;
class AppText;
class ProgressSpinner;
class QComboBox;

struct LoadComboOptions {
    QString name;
    std::function<void()> retry;
    QString emptyText = QStringLiteral("Seçenek yok");
    // Tracked; the picker waits (disabled, quiet) while it is false. Unset: always active.
    std::function<bool()> active;
    // A first choice that stands for none of the loaded ones ("— Tüm Sınıflar —"). It is offered
    // with them once they have loaded (also when none came), never after a failed first load;
    // choosing it reports index -1, and current() answers -1 to select it.
    QString leading;
};

class LoadCombo : public QWidget {
    Q_OBJECT
public:
    template<class T>
    static LoadCombo *of(QWidget *parent, LoadState<QList<T>> &state, std::function<QString(const T &)> label,
                         std::function<int(const QList<T> &)> current, LoadComboOptions options = {})
    {
        auto *combo = new LoadCombo(parent, std::move(options));
        effect(combo, [combo, &state, label = std::move(label), current = std::move(current)] {
            const bool active = !combo->m_options.active || combo->m_options.active();
            const LoadPhase phase = state.phase();
            PageRefresh::katil(combo, state);
            const QString message = state.error();
            QStringList items;
            int selected = -1;
            const bool loaded = state.hasValue();
            if (loaded) {
                const QList<T> &list = state.value();
                for (const T &item : list)
                    items.append(label(item));
                selected = current ? current(list) : -1;
            }
            combo->render(active, phase, message, items, selected, loaded);
        });
        return combo;
    }

    QComboBox *combo() const { return m_combo; }
    LoadPhase shownPhase() const { return m_shown; }
    // The message shown under the picker after a failed load; empty otherwise.
    QString errorText() const;

Q_SIGNALS:
    // The user chose the choice at `index` of the state's value.
    void activated(int index);

private:
    LoadCombo(QWidget *parent, LoadComboOptions options);
    void render(bool active, LoadPhase phase, const QString &message, const QStringList &items, int current, bool loaded);

    LoadComboOptions m_options;
    QComboBox *m_combo;
    ProgressSpinner *m_spinner;
    QWidget *m_errorRow;
    AppText *m_error;
    AppButton *m_retry;
    LoadPhase m_shown = LoadPhase::loading;
};
