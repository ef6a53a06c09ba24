#pragma once
// The management's meetings: the list and its filter, saves (the form and the quick status
// changes), deletes, and a meeting's participants with their answer and attendance marks.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/toplanti_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>

#include <optional>

class KresToplantiController : public PageController {
public:
    // The meetings in the backend's order; a failed load is an error with a retry.
    LoadState<QList<Toplanti>> toplantilar{[](const QList<Toplanti> &) { return false; }};
    // "tum", "yaklasan", "gecmis" or "iptal".
    Rx<QString> filtre{QStringLiteral("tum")};
    // The participants of the meeting whose sheet is open.
    LoadState<QList<ToplantiKatilimci>> katilimcilar{[](const QList<ToplantiKatilimci> &) { return false; }};
    SaveAction kaydetme;
    SaveAction silme;
    SaveAction isaretleme;

    struct Kayit {
        std::optional<qint64> id;
        QString baslik;
        QString tarih;   // yyyy-MM-dd
        QString tip;
        QString durum;
        std::optional<QString> aciklama;
        std::optional<QString> baslangic;   // HH:MM:SS
        std::optional<QString> bitis;
        std::optional<QString> lokasyon;
        std::optional<QString> onlineLink;
        std::optional<qint64> sinifId;
        std::optional<QString> gundem;
        std::optional<QString> kararlar;
    };

    QCoro::Task<> yenile();
    QCoro::Task<> reload() override { return yenile(); }
    QList<Toplanti> filtreliListe() const;
    static QList<Toplanti> filtrele(const QList<Toplanti> &liste, const QString &filtre, const QDateTime &simdi);
    // Every stored value of a meeting with another status (the card's quick change).
    static Kayit durumKaydi(const Toplanti &t, const QString &durum);

    QCoro::Task<bool> kaydet(Kayit kayit);
    QCoro::Task<bool> sil(qint64 id);
    void katilimcilariYukle(qint64 toplantiId);
    void sayfaKapandi();
    QCoro::Task<bool> rsvpVer(qint64 toplantiId, QString deger, qint64 userId);
    QCoro::Task<bool> katilimciCikar(qint64 toplantiId, qint64 userId);

    static QList<Toplanti> oku(const boost::json::value &data);

protected:
    void onInit() override;

private:
    QCoro::Task<> katilimciYukleImpl(qint64 toplantiId);
    std::optional<qint64> m_acik;
};
