#pragma once
// The nursery's meal menus: one menu a day for the whole institution (breakfast, lunch,
// afternoon snack and a note), the menus of one month saved in bulk, and the weekly template
// that the backend applies by itself while it is switched on. A change of day or month drops
// what was shown for the previous one, so nothing loaded for one day is written to another;
// a save in one view makes the other views read their data again before they show or save it.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>
#include <QMap>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <optional>

class KresYemekController : public PageController {
public:
    // One day's (or weekday's) menu; a day without a menu holds four empty texts.
    struct Menu {
        QString kahvalti, ogle, ikindi, notlar;
        bool operator==(const Menu &) const = default;
        Menu trimmed() const { return {kahvalti.trimmed(), ogle.trimmed(), ikindi.trimmed(), notlar.trimmed()}; }
        bool bos() const { return trimmed() == Menu{}; }
        static Menu fromJson(const boost::json::object &o);
    };
    using Ay = QMap<QString, Menu>;   // "yyyy-MM-dd"
    struct Sablon {
        bool aktif = false;
        QMap<int, Menu> gunler;   // 1 = Monday .. 7 = Sunday
    };

    Rx<bool> aylikMod{false};
    Rx<QDate> seciliTarih{QDate::currentDate()};
    LoadState<Menu> gun{[](const Menu &) { return false; }};
    Rx<QDate> seciliAy{QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)};
    LoadState<Ay> ayMenuleri{[](const Ay &) { return false; }};
    LoadState<Sablon> sablon{[](const Sablon &) { return false; }};
    SaveAction kaydetme;
    SaveAction ayKaydetme;
    SaveAction sablonKaydetme;

    static qint64 kresId();
    // A day's answer: its "menu", or no menu. An answer that cannot be read throws.
    static Menu menuOku(const boost::json::value &data);
    // A month that cannot be read throws: it is a failed load, never an empty month to fill in.
    static Ay ayOku(const boost::json::value &data);
    // `aktif` read as on for true, 1, "1" and "true".
    static Sablon sablonOku(const boost::json::value &data);

    QString tarihStr() const { return seciliTarih.peek().toString(QStringLiteral("yyyy-MM-dd")); }
    QString ayStr() const { return seciliAy.peek().toString(QStringLiteral("yyyy-MM")); }
    QString dayKey() const;
    QString ayKey() const;

    // What the daily form holds: the typed menu of the shown day, else the loaded one.
    Menu gunlukAlanlar() const;
    void gunlukYaz(const Menu &menu) { m_taslak = menu; }

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> aylikYukle(bool forceRefresh = false);
    QCoro::Task<> sablonYukle();
    QCoro::Task<> reload() override;

    // Saves the shown day's menu, each text trimmed.
    QCoro::Task<bool> kaydet(Menu menu);
    // Rows {tarih, kahvalti, ogle, ikindi, notlar} of the shown month.
    QCoro::Task<bool> aylikKaydet(boost::json::array gunler);
    // The changed days with their menus ("yyyy-MM-dd"), each sent whole.
    QCoro::Task<bool> aylikKaydet(QList<QPair<QString, Menu>> gunler);
    // Rows {hafta_gunu, kahvalti, ogle, ikindi, notlar}.
    QCoro::Task<bool> sablonKaydet(bool aktif, boost::json::array satirlar);
    // The weekdays (1 Monday .. 5 Friday) that have a menu.
    QCoro::Task<bool> sablonKaydet(bool aktif, QList<QPair<int, Menu>> gunler);

    void tarihSec(QDate gun);
    void onceki() { tarihSec(seciliTarih.peek().addDays(-1)); }
    void sonraki() { tarihSec(seciliTarih.peek().addDays(1)); }
    void aySec(QDate gun);
    void oncekiAy() { aySec(seciliAy.peek().addMonths(-1)); }
    void sonrakiAy() { aySec(seciliAy.peek().addMonths(1)); }
    void modSec(bool aylik);

protected:
    void onInit() override;

private:
    void gorunenYukle();
    std::optional<Menu> m_taslak;
};
