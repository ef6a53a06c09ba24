#pragma once
// The record cards of the long lists (payments, staff, the audit logs), painted: one
// list over a model of plain rows, however many records a nursery holds. A card shows an optional
// tick box, an icon tile or an avatar, a bold title with badges, muted lines, an amount at the
// right, an "İşlemler" button and a boxed part below (a transfer receipt with its buttons, an
// entry's details, wrapped). A click on the card, Enter or Space runs its main action; the tick
// box, the buttons and the picture run theirs; a card with more than its main action has them all
// in its menu (the menu button, the menu key, Shift+F10 or a right click), and a screen reader
// reads them out.
#include "app/core/page/load_region.h"
#include "app/core/ui/components/islem_menusu.h"
#include "app/core/ui/list/app_page_list.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QPair>
#include <QStringList>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QMenu;

namespace KartListe {

// A menu entry (label, action); one with neither divides the menu.
using Girdi = IslemGirdisi;

// A colour of the theme, or one of the record's own (a department's).
struct Ton {
    enum Ad { birincil, basari, uyari, tehlike, bilgi, soluk, ozel, ikincil };
    Ad ad = soluk;
    QColor renk;   // for ozel
    QColor of(const AppThemeContext &t) const;
    bool operator==(const Ton &) const = default;
};

struct Rozet {
    QString metin;
    Ton ton;
    bool operator==(const Rozet &) const = default;
};

struct Dugme {
    QString metin;
    Ton ton;
    bool dolu = false;   // filled, else outlined
    bool pasif = false;  // shown inactive; a click does nothing (its action runs)
    bool operator==(const Dugme &) const = default;
};

// The boxed part under the card's main line.
struct Ek {
    QString resimUrl;     // a thumbnail at its left (none when empty); a click on it is button -1
    QString resimAdi;     // what the thumbnail does ("Dekontu büyüt")
    QString baslik;
    std::optional<Rozet> rozet;
    QStringList satirlar;   // wrapped lines
    Ton satirTonu;
    QList<Dugme> dugmeler;
    bool cerceve = true;   // an outlined box; else the lines sit on a muted fill
    bool operator==(const Ek &) const = default;
};

// A row's boxed part, shared by the copies of the row and by rows that show the same box: a
// long list keeps a pointer per row, not the box's texts and buttons (twenty thousand rows
// kept a fifth of their size in it, most of them holding the same two buttons).
class EkYeri {
public:
    EkYeri() = default;
    EkYeri(std::nullopt_t) {}
    EkYeri(Ek ek) : m_ek(std::make_shared<const Ek>(std::move(ek))) {}
    EkYeri(std::optional<Ek> ek)
    {
        if (ek) m_ek = std::make_shared<const Ek>(std::move(*ek));
    }
    explicit operator bool() const { return bool(m_ek); }
    bool has_value() const { return bool(m_ek); }
    const Ek *operator->() const { return m_ek.get(); }
    const Ek &operator*() const { return *m_ek; }
    Ek value_or(Ek ek) const { return m_ek ? *m_ek : std::move(ek); }
    bool operator==(const EkYeri &o) const { return m_ek == o.m_ek || (m_ek && o.m_ek && *m_ek == *o.m_ek); }

private:
    std::shared_ptr<const Ek> m_ek;
};

// What many cards of a long list show alike (a due line, a state's badges, an amount, the same
// boxed part), kept once for a pass over the rows: cards made through it share those instead of
// holding a copy each. At most `enCok` of each are kept, so texts that do not repeat cost no
// more than their copies.
class Ortak {
public:
    QString metin(const QString &s) const;
    QStringList metinler(const QStringList &l) const;
    QList<Rozet> rozetler(const QList<Rozet> &l) const;
    EkYeri ek(const Ek &e) const;

private:
    static constexpr qsizetype enCok = 512;
    mutable QSet<QString> m_metin;
    mutable QSet<QStringList> m_metinler;
    mutable QHash<QString, QList<Rozet>> m_rozetler;
    mutable QList<EkYeri> m_ekler;   // compared in turn: a list shows a handful of boxes
};

struct Satir {
    qint64 id = 0;
    QString baslik;
    QList<Rozet> rozetler;   // after the title
    QString basNot;          // muted text after the badges (a time)
    QStringList altlar;      // muted lines under the title
    QString sag;             // the amount at the right
    Ton sagTonu;
    char32_t ikon = 0;       // an icon tile in `ikonTonu`, else an avatar when `harf` is set
    Ton ikonTonu;
    QString harf;            // the avatar's initials
    QString fotoUrl;         // the avatar's photo
    int secim = -1;          // the tick box: -1 none, 0 clear, 1 ticked
    bool isaretli = false;   // the record opened last, tinted and read out so
    std::optional<Ton> serit;   // a stripe along the card's left edge (an overdue instalment)
    bool menu = false;       // the "İşlemler" button
    EkYeri ek;
    QString eylemAdi;        // what Enter does, read out ("Ödeme al")
    QStringList menuAdlari;  // the menu's entries, read out
    // A row of a list made when painted (Yapim::boyanirken) keeps only its id and its place in
    // the pass that made it; `yapici` makes the whole row from that place when it is needed.
    std::shared_ptr<const std::function<Satir(qsizetype)>> yapici;
    qsizetype yer = -1;
    bool operator==(const Satir &) const = default;
    // The row as its card shows it.
    Satir tam() const { return yapici ? (*yapici)(yer) : *this; }
};

// How a list keeps its rows: whole (`once`), or by their place with their texts made when a
// card is painted, measured or read (`boyanirken`), for long lists whose cards' texts are all
// their own (a parent's telephone, e-mail and children), which would otherwise be kept twice.
enum class Yapim { once, boyanirken };

// What a screen reader reads after a row's name: its lines, badges, the boxed part and what the
// keys do.
QString aciklama(const Satir &s);

} // namespace KartListe

class KartListesi : public AppPageList<KartListe::Satir> {
public:
    struct Eylemler {
        std::function<void(const KartListe::Satir &)> birincil;
        std::function<void(const KartListe::Satir &)> secim;             // the tick box
        std::function<void(const KartListe::Satir &, int)> dugme;        // the boxed part's button i, -1 the picture
        std::function<QList<KartListe::Girdi>(const KartListe::Satir &)> menu;
        std::function<void(const KartListe::Satir &)> sil;               // the Delete key
    };

    explicit KartListesi(Eylemler eylemler, QWidget *parent = nullptr);

    // Moves to `rows` in place: rows kept by id keep their place, the scroll and the keyboard's row.
    // Past the first 2,000 rows (or the rows shown already) the rest follow a part per turn.
    void goster(QList<KartListe::Satir> rows);
    // The same for `adet` rows that `satir` makes by their place, each when its part comes (what
    // it reads is read then, untracked).
    void goster(qsizetype adet, std::function<KartListe::Satir(qsizetype)> satir);
    // A long list shows this many rows at once (or as many as it shows already) and adds as
    // many per turn of the event loop.
    static constexpr qsizetype dilim = 2000;
    // How the rows given from now on are kept (Yapim::once unless set).
    void setYapim(KartListe::Yapim yapim) { m_yapim = yapim; }
    // The card of row `row` as it is shown, whole however it is kept.
    KartListe::Satir kart(int row) const { return this->row(row).tam(); }
    // The first row titled `baslik`, -1 when none.
    int satirOf(const QString &baslik) const;
    // Where row `row` paints the place named `ad` (a button's text, "Seç: <title>",
    // "İşlemler: <title>" or the picture's name), viewport coordinates; empty when none.
    QRect alan(int row, const QString &ad) const;
    // Opens the row's menu under `at` (viewport coordinates; the row's right end when null).
    QMenu *menuAc(int row, QPoint at = {});

protected:
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void tiklandi(int row);
    bool tus(QKeyEvent *e);
    void parcaEkle();

    Eylemler m_eylemler;
    // The rows of a long list still to come: made by m_yapici from m_siradaki up to m_adet.
    std::function<KartListe::Satir(qsizetype)> m_yapici;
    qsizetype m_siradaki = 0, m_adet = 0;
    bool m_parcaBekliyor = false;
    KartListe::Yapim m_yapim = KartListe::Yapim::once;
};

namespace KartListe {

// The menu of rows whose boxed part has buttons: an entry a button, running `dugme` with its
// index, so the keyboard and a screen reader reach what the mouse does.
std::function<QList<Girdi>(const Satir &)> dugmeMenusu(std::function<void(const Satir &, int)> dugme);
// The same with only the buttons that can be pressed now (none shown inactive).
std::function<QList<Girdi>(const Satir &)> etkinDugmeMenusu(std::function<void(const Satir &, int)> dugme);

// A list page's records, painted: the records of `state` under its load views, the rows what
// `suzulmus` reads, each made by `satir`; a change updates the rows in place (the list is not
// built again for a new value, so the scroll and the keyboard's row survive a reload). `R`, the
// rows `suzulmus` gives, is the records' type unless a page hands out references to them.
template<class T, class R = T>
QWidget *boyaliListe(QWidget *parent, LoadState<QList<T>> &state, const QString &hataBasligi, std::function<void()> retry,
                     std::function<QWidget *()> bos, std::type_identity_t<std::function<QList<R>()>> suzulmus,
                     std::type_identity_t<std::function<KartListe::Satir(const R &)>> satir, KartListesi::Eylemler eylemler,
                     const QString &ad = {}, Yapim yapim = Yapim::once)
{
    LoadViews views;
    views.retry = std::move(retry);
    views.errorTitle = hataBasligi;
    views.empty = bos;
    return LoadRegion::of<QList<T>>(parent, state, [=](const QList<T> &) -> QWidget * {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        auto *liste = new KartListesi(eylemler, w);
        if (!ad.isEmpty()) liste->setAccessibleName(ad);
        liste->setYapim(yapim);
        QWidget *bosu = bos();
        v->addWidget(liste);
        v->addWidget(bosu);
        effect(w, [liste, bosu, suzulmus, satir] {
            const QList<R> list = suzulmus();
            bosu->setVisible(list.isEmpty());
            liste->setVisible(!list.isEmpty());
            liste->goster(list.size(), [list, satir](qsizetype i) { return satir(list[i]); });
        });
        return w;
    }, std::move(views), LoadRegion::followsItself<QList<T>>());
}

} // namespace KartListe
