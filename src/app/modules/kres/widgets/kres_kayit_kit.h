#pragma once
// The form and list pieces of the enrolment and record pages (parents, classes,
// pre-registrations, meetings, candidates, portfolio, guidance, health): the page's controller,
// its record list and column end, the floating add button, the search bar, single-choice chip
// rows, labelled inputs and choices (a child among the loaded ones too), the date field, the
// sheet's button row, the delete confirmation and swiped cards, category and thin bars and
// small text helpers.
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

class AppText;
class AppTimeField;
class CocukModel;
class LoadCombo;
class QBoxLayout;
class QComboBox;
class QScrollArea;
class QHBoxLayout;
class QVBoxLayout;
struct ScrollColumn;

namespace KayitKit {

using Secenek = QPair<QString, QString>;   // code, label
using ColorFn = std::function<QColor(const AppThemeContext &)>;

// The extended floating button of a page: filled, with a plus glyph.
AppActionButton *fab(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

// A labelled one-line input bound to `controller`; its accessible name is the label.
QWidget *metinAlani(TextEditingController *controller, const QString &label, QWidget *parent,
                    Qt::InputMethodHints hints = Qt::ImhNone, const QString &hint = QString());
// Makes `alan` (a labelled one-line input) show the refusal of `kural` under itself whenever
// the form validates (AppFormTextField::validateAll); typing there takes the refusal away.
QWidget *reddiAltinda(QWidget *alan, std::function<std::optional<QString>(const QString &)> kural);
// A labelled input of several lines.
QWidget *cokSatirliAlan(TextEditingController *controller, const QString &label, int lines, QWidget *parent);
// The kit's time field over a stored time ("09:30:00" or "09:30"; empty when none or unreadable).
AppTimeField *saatAlani(const QString &label, const std::optional<QString> &stored, QWidget *parent);
// What a time field sends: its "HH:mm" (with ":00" when `saniyeli`); when empty, nothing for a
// new record and the empty text (cleared) on an edit.
std::optional<QString> saatDegeri(const AppTimeField *field, bool duzenleme, bool saniyeli = true);
// The reason a start and end time cannot be sent (an unfinished entry, an end before the
// start), or none. `ayniGun` false: the span ends on a later day, so any end will do.
std::optional<QString> saatAraligiHatasi(const AppTimeField *bas, const AppTimeField *bit, bool ayniGun = true);
// A password input that shows dots until its eye button is pressed.
QWidget *sifreAlani(TextEditingController *controller, const QString &label, QWidget *parent);

// A labelled single-choice list over code and label pairs; `onChange` gets the chosen code.
// The combo box (its accessible name is the label) is the returned widget's child.
QWidget *secimAlani(const QString &label, const QList<Secenek> &entries, const QString &current,
                    std::function<void(const QString &)> onChange, QWidget *parent = nullptr);
// The same frame around the page kit's picker of a loaded list (its loading, failure and retry).
QWidget *secimAlani(const QString &label, LoadCombo *picker, QWidget *parent = nullptr);
QComboBox *secimKutusu(QWidget *secimAlani);
// The page kit's picker over the loaded children (named `label`, each shown by `etiket`, the
// full name when unset): `secili` names the chosen one (read tracked, so the choice survives a
// reload) and `onSec` gets the child the user picks. For secimAlani's frame.
LoadCombo *yukluCocukSecici(LoadState<QList<CocukModel>> &cocuklar, const QString &label,
                            std::function<std::optional<qint64>()> secili, std::function<void(const CocukModel &)> onSec,
                            std::function<void()> retry, std::function<QString(const CocukModel &)> etiket = {});

// A tappable field "<prefix>: <value>" with a glyph that opens a picker (the pointer, Enter and
// Space do this); its accessible name is the prefix, its description the text.
class AcilirAlan : public ThemedWidget {
    Q_OBJECT
public:
    AcilirAlan(const QString &prefix, char32_t glyph, QWidget *parent = nullptr);
    virtual QString text() const = 0;
    virtual void pick() = 0;

protected:
    // After the value changed: the description and the painting follow it.
    void degisti();
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    QSize sizeHint() const override { return {220, 48}; }

    QString m_prefix;

private:
    char32_t m_glyph;
};

// "<prefix>: d/M/yyyy" ("<prefix>: —" while it holds no date); opens a calendar limited to [min, max].
class TarihAlani : public AcilirAlan {
    Q_OBJECT
public:
    TarihAlani(const QString &prefix, QDate date, QDate min, QDate max, std::function<void(QDate)> onChange,
               QWidget *parent = nullptr);
    QDate date() const { return m_date; }
    void setDate(QDate date);
    QString text() const override;
    void pick() override;

private:
    QDate m_date, m_min, m_max;
    std::function<void(QDate)> m_onChange;
};

// "<prefix>: <saat>" ("<prefix>: — seç —" while it holds none); opens a time picker at the
// time `saat` reads (the hour before its first ":", 9 when that is no number; the minute after
// its last ":", 0 when that is no number), or at `bos` when it is shorter than four characters.
// A picked time is held as "HH:mm" and goes to `onChange`; a cancel keeps the value.
class SaatAlani : public AcilirAlan {
    Q_OBJECT
public:
    SaatAlani(const QString &prefix, const QString &saat, QTime bos, std::function<void(const QString &)> onChange,
              QWidget *parent = nullptr);
    QString saat() const { return m_saat; }
    QString text() const override;
    void pick() override;
    // Where the picker opens for `saat`.
    static QTime acilis(const QString &saat, QTime bos);

private:
    QString m_saat;
    QTime m_bos;
    std::function<void(const QString &)> m_onChange;
};

// A typed text trimmed; none when that leaves nothing (an optional field left empty).
std::optional<QString> doluIse(const QString &s);

// d/M/yyyy without leading zeros.
QString gunAyYil(QDate date);

// A record's card that a swipe (or Delete) removes: "<Kelime> silinsin mi?" over `icerik` (the
// card's content; nothing is asked once it is gone), then `sil`. The row is named `objectName`.
QWidget *silinirKayit(QWidget *card, QWidget *icerik, const QString &kelime, std::function<QCoro::Task<bool>()> sil,
                      const QString &objectName);

// A label (92 wide, cut), a bar filled to amount / total in `color` on a pale tint, and the text.
class KategoriBarRow : public ThemedWidget {
    Q_OBJECT
public:
    KategoriBarRow(const QString &label, double amount, double total, const QString &valueText, ColorFn color,
                   QWidget *parent = nullptr);
    double fraction() const;
    QString label() const { return m_label; }
    QString valueText() const { return m_value; }
    QSize sizeHint() const override { return {320, 26}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_label;
    double m_amount, m_total;
    QString m_value;
    ColorFn m_color;
};

// A thin bar (6 high, rounded) filled to `oran` (a rate above 1 fills it) in `dolgu` over `zemin`.
class InceCubuk : public ThemedWidget {
    Q_OBJECT
public:
    InceCubuk(double oran, ColorFn dolgu, ColorFn zemin, QWidget *parent = nullptr);
    double oran() const { return m_oran; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double m_oran;
    ColorFn m_dolgu, m_zemin;
};

AppText *soluk(const QString &text, QWidget *parent = nullptr);

// Keeps `card` at least as tall as its content needs at its width, so a list column short of
// room never squeezes a card's rows over each other. Returns `card`.
QWidget *tamYukseklik(QWidget *card);

// A plain column of `rows`, built once (a few sections, not a list: lists are painted).
QWidget *sutun(const QList<QWidget *> &rows, int spacing = AppGap::xsSm());

// Keeps the page's scroll column as tall as its content needs at the window's width (figures
// that wrap into more rows on a narrow window). Returns `area`.
QScrollArea *tamSayfa(QScrollArea *area);

// `w` keeps the height it asks for: a column's spare room goes elsewhere. Returns `w`.
QWidget *sabitYukseklik(QWidget *w);

// A plain widget holding `layout`, its margins taken off (a row or column inside a card).
QWidget *satirKutusu(QBoxLayout *layout);

// A fixed-height progress indicator centred in a row.
QWidget *ilerleme(QWidget *parent = nullptr);

// The page's add button `fab` runs `ekle`; the page's refresh (the desktop's pull-to-refresh)
// runs `yenile`.
void sayfaKisayollari(QWidget *page, QWidget *fab, std::function<void()> ekle, std::function<void()> yenile);

// Ends a list page's column: room for the floating button, the column capped to the content
// width, and the scroll area kept as tall as its content.
QScrollArea *sayfaBitir(ScrollColumn &body);

} // namespace KayitKit
