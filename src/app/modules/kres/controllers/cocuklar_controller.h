#pragma once
// The nursery's children for the management pages: loaded cache-first under "cocuklar:kres",
// filtered by a search text, and written through the children endpoints. Every write drops
// every cached children list of the application ("cocuklar:"), so the teacher's and the
// parent's pages load fresh data too, and reloads the dashboard when it is open.
//
// Pages find the registered controller or register one (the children page, the parents page's
// linking sheet, the record pages' child pickers); registering starts the first load.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/cocuk_model.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <functional>
#include <optional>

class CocuklarController : public PageController {
public:
    static constexpr const char *kCacheOneki = "cocuklar:";
    static constexpr const char *kCacheAnahtari = "cocuklar:kres";
    static constexpr int kOmurSaniye = 600;

    // The loaded children in the backend's order. A failed first load is an error with a
    // retry, never an empty list.
    LoadState<QList<CocukModel>> cocuklar;
    // Every keystroke of the page's search field.
    Rx<QString> arama;
    // The class the list is restricted to; no page sets it today.
    Rx<std::optional<qint64>> seciliSinifId;

    bool yukleniyor() const { return cocuklar.isLoading(); }
    // The children whose name or class name holds the trimmed search text, in list order
    // (lower-cased the language-neutral way: a capital I becomes i).
    QList<CocukModel> filtreliListe() const;
    static QList<CocukModel> filtrele(const QList<CocukModel> &liste, const QString &arama);
    QString cacheKey() const;

    // Cache-first load; a forced one always asks the backend. Answers of an older load never
    // land on a newer one.
    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override { return yukle(true); }

    // Creates a child; the id the backend gave it (a number or a numeric text), or none when it
    // failed (the backend's message was shown) or the answer named no id.
    struct EkleSonucu {
        bool basarili = false;
        std::optional<qint64> id;
    };
    QCoro::Task<EkleSonucu> ekle(boost::json::object body);
    QCoro::Task<bool> guncelle(qint64 id, boost::json::object body);

    // What the child form holds when "Kaydet" is pressed.
    struct Bilgi {
        QString ad, soyad;
        std::optional<QDate> dogumTarihi;
        QString cinsiyet;    // "erkek", "kiz" or empty
        QString kanGrubu;    // a blood group or empty
        QString alerjiler, acilKisi, acilTelefon, notlar;
    };
    // The body sent: names always; a date, gender and blood group when chosen. For a new child
    // the other texts only when not empty; for an edited child they are always sent, so a field
    // the user emptied is emptied on the server too, and a birth date removed is sent as null.
    static boost::json::object govde(const Bilgi &b, const std::optional<CocukModel> &mevcut);
    QCoro::Task<EkleSonucu> ekle(Bilgi bilgi) { return ekle(govde(bilgi, std::nullopt)); }
    QCoro::Task<bool> guncelle(CocukModel mevcut, Bilgi bilgi) { return guncelle(mevcut.id(), govde(bilgi, mevcut)); }
    QCoro::Task<bool> fotoGuncelle(qint64 id, QString path);
    QCoro::Task<bool> sil(qint64 id);

    // What else follows a write of a child (the class page's reload, when it is open); the
    // bindings add to it. The dashboard is reloaded here already.
    static void yazimSonrasiEkle(const QString &ad, std::function<void()> fn);

protected:
    void onInit() override;

private:
    QCoro::Task<> _invalidate();
};
