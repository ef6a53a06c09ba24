#pragma once
// The teacher's meetings: the list, a meeting's participants, the teacher's own answer (shown
// at once, put back when the backend refuses it), additions and removals, saves and deletes.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/toplanti_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>
#include <QList>

#include <optional>

class OgretmenToplantiController : public PageController {
public:
    // The meetings in the backend's order.
    LoadState<QList<Toplanti>> toplantilar{[](const QList<Toplanti> &l) { return l.isEmpty(); }};
    // The participants of the meeting whose detail is open; a failed load is an error, never
    // "nobody invited".
    LoadState<QList<ToplantiKatilimci>> katilimcilar{[](const QList<ToplantiKatilimci> &) { return false; }};
    // The meeting whose own answer is being sent, and the user whose removal is being sent.
    Rx<std::optional<qint64>> rsvpIslemdeId;
    Rx<std::optional<qint64>> cikarilanKullaniciId;
    SaveAction kaydetme;
    SaveAction silme;
    SaveAction ekleme;
    SaveAction rsvpGonderme;
    SaveAction cikarma;

    struct Kayit {
        std::optional<qint64> id;        // none: a new meeting
        QString baslik;
        QString aciklama;
        QDate tarih;
        std::optional<QString> baslangic;   // "HH:mm"
        QString lokasyon;
        QString onlineLink;
        QString gundem;
        QString tip;
        // The edited meeting's status; a new meeting is "planlandi".
        std::optional<QString> durum;
    };

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    // Loads one meeting's participants and marks its detail as the open one.
    void katilimcilariYukle(qint64 toplantiId);
    void detayKapandi();
    std::optional<qint64> acikToplantiId() const { return m_acik; }
    // The teacher's selected class, none while the classes are not loaded.
    std::optional<qint64> seciliSinif() const;

    QCoro::Task<bool> kaydet(Kayit kayit);
    QCoro::Task<bool> sil(qint64 id);
    QCoro::Task<bool> katilimciEkle(qint64 toplantiId, QList<qint64> userIds);
    QCoro::Task<> katilimciCikar(qint64 toplantiId, qint64 userId);
    // "geliyor", "gelmiyor" or "belirsiz"; the meeting shows the new answer before the backend
    // confirms it and the previous one again when it refuses.
    QCoro::Task<> rsvpVer(qint64 toplantiId, QString rsvp);

    static QList<Toplanti> oku(const boost::json::value &data);
    static QList<ToplantiKatilimci> katilimciOku(const boost::json::value &data);

protected:
    void onInit() override;

private:
    QCoro::Task<> katilimciYukleImpl(qint64 toplantiId);
    std::optional<qint64> m_acik;
};
