#pragma once
// The body of the academic-calendar page that parents and teachers share: a month header, a
// Monday-first month grid marking every day with entries, a legend, a strip of type filters,
// and the term's entries of the chosen type (or a loading, error or empty state). It loads
// nothing: everything comes from the parent's calendar controller (or the teacher's subclass),
// whose observables it follows.
#include "app/core/ui/components/component_kit.h"
#include "app/records/ortak/akademik_takvim_model.h"

#include <QDate>
#include <QList>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

// The colour of an entry: its own "#RRGGBB" or "#AARRGGBB" when that parses, else its type's.
QColor akademikOlayRenk(const QWidget *context, const ortak::AkademikOlay &olay);
// The glyph of an entry's type.
char32_t akademikOlayIkon(const ortak::AkademikOlay &olay);
// Whether a day lies between the entry's start and end dates (the end is the start without one).
bool akademikOlayGunIcerir(const ortak::AkademikOlay &olay, const QDate &day);
// The date line of an entry card ("05 Mart 2025", "05 Mar → 09 Mar", with " · 09:00 - 10:30"
// for a timed entry).
QString akademikOlayTarihMetni(const ortak::AkademikOlay &olay);

// The month grid of one month: seven columns from Monday.
class TakvimGrid : public QWidget {
    Q_OBJECT
public:
    struct Duzen {
        int offset = 0;   // blank cells before the 1st
        int days = 0;
        int rows = 0;
    };
    static Duzen duzen(const QDate &month);

    struct Hucre {
        QColor fill;                   // invalid: none
        QColor number;
        std::optional<QColor> dot;
        QList<ortak::AkademikOlay> olaylar;
    };

    TakvimGrid(const QDate &month, const QList<ortak::AkademikOlay> &olaylar,
               std::function<void(const QDate &, const QList<ortak::AkademikOlay> &)> onDay, QWidget *parent = nullptr);
    QDate month() const { return m_month; }
    int focusedDay() const { return m_focus; }
    // Days without entries answer a tap too.
    void setBosGunlerAcilir(bool on) { m_bosGunler = on; }
    // The look of a day's cell (today as the system clock gives it).
    Hucre hucre(int day) const;
    QRectF hucreRect(int day) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(7 * 30, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    int dayAt(const QPointF &pos) const;
    void focusDay(int day);
    void openDay(int day);
    int m_focus = 0;   // the day the keyboard is on (0: none yet)

    QDate m_month;
    QList<ortak::AkademikOlay> m_olaylar;
    std::function<void(const QDate &, const QList<ortak::AkademikOlay> &)> m_onDay;
    bool m_bosGunler = false;
};

// One entry as a card.
class OlayKart : public ThemedWidget {
    Q_OBJECT
public:
    // With `onSil` too, the edit is the "Düzenle" of an "İşlemler" menu that also offers "Sil".
    OlayKart(const ortak::AkademikOlay &olay, std::function<void(const ortak::AkademikOlay &)> onDuzenle = {},
             std::function<bool(const ortak::AkademikOlay &)> duzenlenebilir = {}, QWidget *parent = nullptr,
             std::function<void(const ortak::AkademikOlay &)> onSil = {});
    const ortak::AkademikOlay &olay() const { return m_olay; }
    // Shown only with an edit callback and a predicate that accepts the entry (the menu button
    // when there is a delete too).
    QWidget *editButton() const { return m_edit; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    ortak::AkademikOlay m_olay;
    QWidget *m_edit = nullptr;
};

class AkademikTakvimGovde : public ThemedWidget {
    Q_OBJECT
public:
    using OlayFn = std::function<void(const ortak::AkademikOlay &)>;
    using OlayTest = std::function<bool(const ortak::AkademikOlay &)>;

    // What the body reads from and does with its controller.
    struct Kaynak {
        std::function<QList<ortak::AkademikOlay>()> olaylar;   // tracked reads
        std::function<bool()> yukleniyor;
        std::function<QString()> hata;
        std::function<QDate()> ay;
        std::function<QString()> filtre;
        std::function<void(const QString &)> filtreSec;
        std::function<QList<ortak::AkademikOlay>()> filtreliListe;
        std::function<void()> oncekiAy, sonrakiAy;
        std::function<void(bool forceRefresh)> yenile;
        // When set, a day without entries opens too, offering "Olay Ekle" for that day.
        std::function<void(const QDate &)> olayEkle = {};
        // When set, an editable entry's card (in the list and in the day's sheet) has an
        // "İşlemler" menu of "Düzenle" and "Sil".
        std::function<void(const ortak::AkademikOlay &)> olaySil = {};
        // At 980 wide or more the grid (three parts) and the list (two) stand side by side.
        bool ikiSutun = false;
    };

    // The parent's calendar controller (or a subclass): observables `olaylar`, `yukleniyor`,
    // `hata`, `ay` and `filtre`, the getter `filtreliListe`, and `oncekiAy`, `sonrakiAy` and
    // `yenile(forceRefresh)`. The controller must outlive the body.
    template<class C>
    static Kaynak kaynakOf(C &c)
    {
        return Kaynak{
            [&c] { return QList<ortak::AkademikOlay>(c.olaylar()); },
            [&c] { return bool(c.yukleniyor()); },
            [&c] { return QString(c.hata()); },
            [&c] { return QDate(c.ay()); },
            [&c] { return QString(c.filtre()); },
            [&c](const QString &key) { c.filtre = key; },
            [&c] { return QList<ortak::AkademikOlay>(c.filtreliListe()); },
            [&c] { c.oncekiAy(); },
            [&c] { c.sonrakiAy(); },
            [&c](bool force) { (void)c.yenile(force); },
        };
    }

    template<class C>
    explicit AkademikTakvimGovde(C &controller, OlayFn onDuzenle = {}, OlayTest duzenlenebilir = {},
                                 QWidget *parent = nullptr)
        : AkademikTakvimGovde(kaynakOf(controller), std::move(onDuzenle), std::move(duzenlenebilir), parent)
    {
    }
    AkademikTakvimGovde(Kaynak kaynak, OlayFn onDuzenle, OlayTest duzenlenebilir, QWidget *parent = nullptr);

    // The filter strip's keys and labels, in order.
    static const QList<QPair<QString, QString>> &filtreler();
    static QString ayBasligi(const QDate &month);

    TakvimGrid *grid() const;
    QWidget *listArea() const { return m_listArea; }
    QList<OlayKart *> kartlar() const;
    QString ayMetni() const;
    QWidget *oncekiButon() const { return m_prev; }
    QWidget *sonrakiButon() const { return m_next; }
    QList<QAbstractButton *> filtreChipleri() const { return m_chips; }

protected:
    void themeChanged() override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void duzenle();
    void openDay(const QDate &day, const QList<ortak::AkademikOlay> &olaylar);

    Kaynak m_kaynak;
    OlayFn m_onDuzenle;
    OlayTest m_duzenlenebilir;
    QScrollArea *m_scroll;
    QVBoxLayout *m_column;
    class QBoxLayout *m_duzen = nullptr;
    QWidget *m_ayrac = nullptr;
    QWidget *m_prev, *m_next;
    class AppText *m_monthLabel;
    QWidget *m_gridArea;
    QWidget *m_listArea;
    QList<QAbstractButton *> m_chips;
};
