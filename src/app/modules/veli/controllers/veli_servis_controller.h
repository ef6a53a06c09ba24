#pragma once
// The active child's school bus for the parent: the bus's live position (polled every 12 s while
// the shell shows the bus page), whether it is too old to show, the child's bus absences and the
// last 14 days' bus log, and the parent's three writes about the bus.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/servis_model.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTimer>

#include <optional>

// What the position read gave: the position when it is fresh, or why there is none.
struct ServisKonumDurumu {
    std::optional<ServisCanliKonum> konum;
    // A position came but was too old (or had no time), so none is shown.
    bool bayat = false;
    // The time of the last position that came, also when it was too old.
    std::optional<QDateTime> sonGuncelleme;
    // No active child: there is no bus to follow.
    bool cocukYok = false;
    // The time the position's age was judged at; the page words the age at it.
    QDateTime olculen;
    // The page draws its own "no position" states from the flags.
    bool isEmpty() const { return false; }
};

class VeliServisController : public PageController {
public:
    static constexpr int kPollMs = 12000;
    static constexpr qint64 kBayatSaniye = 300;

    Rx<std::optional<qint64>> cocukId;
    LoadState<ServisKonumDurumu> konum;
    LoadState<QList<ServisIzin>> izinler;
    LoadState<QList<ortak::ServisGunlukLog>> loglar;
    // The three writes share it: one at a time reaches the backend.
    SaveAction islemde;

    void cocukAyarla(std::optional<qint64> id);
    QCoro::Task<> yukle();
    QCoro::Task<> izinleriYukle();
    QCoro::Task<> logGecmisiYukle();
    QCoro::Task<> reload() override;
    // True when the absence was stored; false when refused, failed or another write ran.
    QCoro::Task<bool> izinEkle(QDate tarih, QString yon, std::optional<QString> sebep);
    QCoro::Task<bool> izinSil(qint64 id);
    QCoro::Task<bool> binmeTalep(QString mesaj);

    // One beat of the poll: a shown position that has grown too old goes, and the position is
    // asked again while the shell shows the bus page.
    void tik(const QDateTime &simdi);
    // A shown position older than 300 s at `simdi` is no longer shown as live; one already too
    // old is judged again at `simdi`, so that its age follows the clock while reads fail. The age
    // is judged forward only.
    void yasKontrol(const QDateTime &simdi);

    // Strictly more than 300 s before `simdi`; a time in the future is fresh.
    static bool bayatMi(const QDateTime &guncelleme, const QDateTime &simdi);
    // The position read's answer at `simdi`.
    static ServisKonumDurumu oku(const boost::json::value &data, const QDateTime &simdi);
    bool zamanlayiciCalisiyor() const { return _zamanlayici.isActive(); }

protected:
    void onInit() override;
    void onClose() override;

private:
    // Another child was chosen since the last load: the next reload is that child's first.
    bool _cocukDegisti = false;
    bool servisAktif() const;

    QTimer _zamanlayici;
};
