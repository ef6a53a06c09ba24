#pragma once
// What the nursery's ledger pages (income, expenses, purchases, contracts, scholarships) build
// beside the finance kit: figure tiles whose values are texts, a row that is swiped away to be
// deleted (and comes back when the delete fails), money and percentage fields that read the
// Turkish forms and say under the field what they cannot read.
#include "app/core/theme/app_theme_context.h"
#include "app/core/page/load_state.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/modules/kres/models/cocuk_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class TextEditingController;

namespace FinansSayfa {

using Renk = std::function<QColor(const AppThemeContext &)>;

struct Figur {
    QString label;
    char32_t icon;
    Renk color;
    QString name;   // the tile's object name
    std::function<QString()> value;   // tracked: the tile follows it
};
// The tiles in one FinansStatGrid; shown while `visible` answers true.
QWidget *figurler(const QList<Figur> &figurler, std::function<bool()> visible, QWidget *parent = nullptr);

// A row that can be swiped from its end edge toward its start (or Delete pressed on it) to ask
// for its deletion. `sor` answers whether it may go; while `sil` runs the row is hidden, and it
// comes back at once when `sil` answers false.
class SilinirSatir : public QWidget {
    Q_OBJECT
public:
    using Sor = std::function<QCoro::Task<bool>()>;
    using Sil = std::function<QCoro::Task<bool>()>;
    SilinirSatir(QWidget *card, Sor sor, Sil sil, const QString &objectName, QWidget *parent = nullptr);
    QWidget *card() const { return m_card; }
    // Runs the swipe as if the user dragged the row away.
    void swipe();
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void place();
    void reset();
    static QCoro::Task<> run(QPointer<SilinirSatir> self);

    QWidget *m_card;
    Sor m_sor;
    Sil m_sil;
    std::optional<double> m_pressX;
    double m_offset = 0;
    bool m_running = false;
};

// A money field: "1.500,50", "1500,5" and "1.500" read as a Turkish user means them; what
// cannot be read shows AppInput's message under the field. `zorunlu` false lets it stay empty.
AppFormTextField *tutarAlani(TextEditingController *text, const QString &label, bool zorunlu = true, QWidget *parent = nullptr);
// A percentage field: the same reading, above 0 and at most 100 when given.
AppFormTextField *yuzdeAlani(TextEditingController *text, const QString &label, bool zorunlu = true, QWidget *parent = nullptr);
// The value of such a field, none when it is empty or cannot be read (its message shows).
std::optional<double> oku(AppFormTextField *field);

// A child picker over the institution's children: `ilk` (key "0") first, then the children;
// while they load, or after a failure (with `yenile`), it is closed and says so. A key that is
// not among them (an edited record's child) is kept as a choice of its own.
QWidget *cocukSecici(LoadState<QList<CocukModel>> &cocuklar, const QString &etiket, const QString &ilk,
                     std::shared_ptr<QString> secili, std::function<void()> yenile, QWidget *parent = nullptr);

// The page kit's "yyyy-MM-dd" of a day.
QString gun(QDate d);

} // namespace FinansSayfa
