#pragma once
// The design kit's search bar and filter chips above a list, the same for every role and
// coloured from its theme.
#include "platform/reactive/rx.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

class AppSearchField;
class TextEditingController;

using AppSecenek = QPair<QString, QString>;   // code, label

// A list's search field. Every edit reaches `onChanged` at once; setValue() follows the page's
// query, so a page that resets its query empties the field while typing keeps the cursor where
// it is. The clear button shows while the text is not empty.
class AppAramaCubugu : public QWidget {
    Q_OBJECT
public:
    AppAramaCubugu(const QString &hint, const QString &value, std::function<void(const QString &)> onChanged,
                   QWidget *parent = nullptr);
    void setValue(const QString &value);
    QString text() const;
    AppSearchField *field() const { return m_field; }
    bool clearShown() const;

private:
    TextEditingController *m_text;
    AppSearchField *m_field;
};

// A search bar that follows `arama` (a reset empties it) and reports edits to `onChanged`.
AppAramaCubugu *appBagliArama(const QString &hint, Rx<QString> &arama, std::function<void(const QString &)> onChanged,
                              QWidget *parent = nullptr);

// A horizontally scrolling row of single-choice chips; a tap reports the chip's code.
QWidget *appFiltreCipleri(const QList<AppSecenek> &entries, const QString &selected,
                          std::function<void(const QString &)> onSelect, QWidget *parent = nullptr);
// The chip row redrawn whenever what `secili` reads changes; no taller than it needs.
QWidget *appBagliCipler(std::function<QString()> secili, const QList<AppSecenek> &entries,
                        std::function<void(const QString &)> onSelect, QWidget *parent = nullptr);
