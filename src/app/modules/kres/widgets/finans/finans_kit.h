#pragma once
// The finance kit: the pieces every nursery-management page builds its figures, ledgers, filters
// and forms from. The figure tiles, titled cards and the dialog-width rule are in
// finans_components.h; the labelled fields, chip rows, confirmation and bars are the enrolment
// kit's, named here for the finance pages and given the finance pages' money text.
#include "app/modules/kres/widgets/finans/finans_utils.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_bar_row.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_sil_onay.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPair>
#include <QPointer>

#include <functional>
#include <optional>

class AppCard;
class AppIconButton;
class AppSearchField;
class AppText;
class HoverButton;
class TextEditingController;

using FinansSecenek = QPair<QString, QString>;   // key, label
using FinansRenk = std::function<QColor(const AppThemeContext &)>;

// One ledger row: icon plate, title (and a small trailing badge), muted subtitle and the signed
// amount, green for money in and red for money out. With an action it is a button.
class FinansListTile : public ThemedWidget {
    Q_OBJECT
public:
    FinansListTile(const QString &title, const QString &subtitle, double amount, char32_t icon, FinansRenk color,
                   bool isIncome, QWidget *trailing = nullptr, std::function<void()> onTap = {},
                   QWidget *parent = nullptr);
    QString title() const { return m_title; }
    QString amountText() const;
    // Whether the amount is shown as money in (its sign and colour).
    bool showsIncome() const { return m_in; }
    AppCard *card() const { return m_card; }

private:
    QString m_title;
    bool m_in;
    AppText *m_amount;
    AppCard *m_card;
};

// The panel of an empty list: a glyph in a circle, a title and an optional message (a line
// break in it starts a new line).
QWidget *finansEmptyState(char32_t icon, const QString &title, const QString &message = {}, QWidget *parent = nullptr);

// The body of a finance sheet: `body` (scrolling when taller than the room) over one row of
// `actions` sharing the width. Open it with showAdaptiveModal, which gives the title, the frame
// and Esc.
QWidget *finansBottomSheet(QWidget *body, const QList<QWidget *> &actions, QWidget *parent = nullptr);

// One category with its share of `total` as a bar and its amount as money text.
AppBarRow *kategoriBarRow(const QString &label, double amount, double total, FinansRenk color,
                                         QWidget *parent = nullptr);

// The sort menu: an icon button "Sıralama" whose menu ticks the current order; a choice reports
// its key, closing the menu reports nothing.
class SiralamaMenuButton : public QWidget {
    Q_OBJECT
public:
    SiralamaMenuButton(const QString &value, const QList<FinansSecenek> &items,
                       std::function<void(const QString &)> onSelected, QWidget *parent = nullptr);
    AppIconButton *button() const { return m_button; }
    // The menu that opens on a press, built for the current value (tests read its entries).
    class QMenu *menu();

private:
    QString m_value;
    QList<FinansSecenek> m_items;
    std::function<void(const QString &)> m_onSelected;
    AppIconButton *m_button;
    QPointer<QMenu> m_menu;
};

// A labelled single-choice field over key-label pairs; `onChanged` gets the picked key.
QWidget *finansDropdown(const QString &value, const QString &label, const QList<FinansSecenek> &items,
                        std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

// A labelled text field bound to `controller`; `maxLines` above 1 gives a field of several lines.
QWidget *finansInput(TextEditingController *controller, const QString &label, QWidget *parent = nullptr,
                     Qt::InputMethodHints keyboard = Qt::ImhNone, int maxLines = 1);

// "<prefix>: d/M/yyyy", tapping opens a calendar from 1 January 2020 to 1095 days after today;
// a confirmed day goes to `onChanged`, a cancel changes nothing.
AppDateField *finansDatePicker(QDate date, std::function<void(QDate)> onChanged,
                                       const QString &prefix = QStringLiteral("Tarih"), QWidget *parent = nullptr);
QDate finansTarihEnErken();
QDate finansTarihEnGec();

// What shows behind a row while it is swiped away: the danger colour with a white bin at the
// row's end.
QWidget *finansSilArkaplan(QWidget *parent = nullptr);

// A row that can be swiped from its end towards its start to ask for its deletion; Delete on
// the focused row asks the same. `sor` answers whether it may go (the confirmation); while
// `sil` runs the row is hidden, and it comes back at once when the deletion failed.
class FinansSilinirSatir : public QWidget {
    Q_OBJECT
public:
    using Sor = std::function<QCoro::Task<bool>()>;
    using Sil = std::function<QCoro::Task<bool>()>;
    FinansSilinirSatir(QWidget *row, Sor sor, Sil sil, QWidget *parent = nullptr);
    // The same, named (tests and assistive tools find the row by its object name).
    FinansSilinirSatir(QWidget *row, Sor sor, Sil sil, const QString &objectName, QWidget *parent = nullptr)
        : FinansSilinirSatir(row, std::move(sor), std::move(sil), parent)
    {
        setObjectName(objectName);
    }
    QWidget *row() const { return m_row; }
    // Runs the swipe as if the user dragged the row away.
    void swipe();
    QSize sizeHint() const override { return m_row->sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void place();
    void reset();
    static QCoro::Task<> run(QPointer<FinansSilinirSatir> self);

    QWidget *m_row;
    QWidget *m_arkaplan;
    Sor m_sor;
    Sil m_sil;
    std::optional<double> m_pressX;
    double m_offset = 0;
    bool m_running = false;
};


// A ledger's deletable row: it asks appSilOnay over `context` (nothing once that is gone)
// before `sil` runs.
FinansSilinirSatir *finansSilinirSatir(QWidget *row, QWidget *context, const QString &noun, FinansSilinirSatir::Sil sil,
                                       const QString &objectName);
