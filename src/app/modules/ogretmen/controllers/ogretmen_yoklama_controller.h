#pragma once
// Attendance of one class on one day: the class's children, the day's stored records, the
// statuses, notes and late minutes set on the page, the 30-day statistics and the parents'
// leave notices. An answer of an older load (another class or day) is dropped. The save sends
// one entry per child that has a status on the page.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/records/ortak/yoklama_model.h"
#include "platform/reactive/rx.h"
#include "platform/reactive/subscription.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <boost/json/array.hpp>

#include <optional>

class OgretmenYoklamaController : public PageController {
public:
    // The children of the class; back to a first load when the class changes.
    LoadState<QList<CocukModel>> cocuklar;
    // The records the backend holds for the class and day (none yet is no "nobody marked");
    // back to a first load when the class or the day changes.
    LoadState<QMap<qint64, YoklamaKaydi>> kayitlar{[](const QMap<qint64, YoklamaKaydi> &) { return false; }};
    Rx<QMap<qint64, YoklamaDurum>> secimler;
    Rx<QMap<qint64, QString>> aciklamalar;
    Rx<QMap<qint64, std::optional<int>>> gecDakikalar;
    Rx<QDate> tarih{QDate::currentDate()};
    Rx<std::optional<qint64>> sinifId;
    // The statistics of the last 30 days.
    LoadState<YoklamaIstatistik> istatistik{[](const YoklamaIstatistik &) { return false; }};
    // The parents' leave notices that cover the day, unread first.
    LoadState<QList<VeliIzinBildirim>> izinler;
    // The notices being marked as read now.
    Rx<QSet<qint64>> isaretlenenler;
    SaveAction kaydetme;
    // Yesterday's statuses being copied.
    SaveAction kopyalama;
    Rx<QString> kayitHata;
    Rx<QString> kismiUyari;

    // The children or the day's records are loading.
    bool yukleniyor() const { return cocuklar.isLoading() || kayitlar.isLoading(); }
    // Why the children or the day's records could not be read; the page shows it with a retry
    // instead of a list that would look unmarked, and refuses to save meanwhile.
    QString yuklemeHata() const;
    // The children shown (empty while none are known).
    QList<CocukModel> cocukListesi() const { return cocuklar.hasValue() ? cocuklar.value() : QList<CocukModel>(); }
    // The class is known: a class chosen or asked for.
    bool sinifVar() const { return sinifId.peek().value_or(0) > 0; }

    QCoro::Task<> reload() override { return yukle(true); }
    QCoro::Task<> yukle(bool forceRefresh = false);
    void sinifSec(qint64 id);
    void durumSec(qint64 cocukId, YoklamaDurum durum);
    void aciklamaGuncelle(qint64 cocukId, const QString &text);
    void gecDakikaGuncelle(qint64 cocukId, std::optional<int> dakika);
    // Every child of the list present; their late minutes go, their notes stay.
    void tumuGeldi();

    QCoro::Task<bool> kaydet();
    void tarihiDegistir(const QDate &date);
    QCoro::Task<> dunYoklamasiniKopyala();
    QCoro::Task<> izinOkunduYap(qint64 id);

    // What one child of the save is sent as (none when it has no status).
    static std::optional<boost::json::object> kayitOgesi(qint64 cocukId, YoklamaDurum durum, const QString &aciklama,
                                                         std::optional<int> gecDakika);
    // A note belongs to the statuses whose row shows its field.
    static bool notAlaniVar(YoklamaDurum durum);
    // Minutes as typed: a whole number of at least 1, else none.
    static std::optional<int> dakikaOku(const QString &text);
    // Whether a notice covers the day and the class.
    static bool izinGecerli(const VeliIzinBildirim &izin, const QDate &gun, std::optional<qint64> sinif);

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<> izinleriYukle(qint64 sinif, QDate gun);

    Subscription m_sinifIzleyici;
};
