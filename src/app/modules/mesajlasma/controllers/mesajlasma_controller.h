#pragma once
// One signed-in user's messaging: the chat list, the one open chat, sending, deleting,
// searching, starting chats and groups, the typing indicator and the list's unread total.
// Chats and messages live in the incremental list cache, so every screen shows what is cached
// at once and then merges what the server sends; polls keep them fresh (list 12 s while a chat
// list is shown, the open chat 5 s and its typing state 2 s while a chat is open).
//
// Registered in the container under "mesajlasma_" + role + "_" + user id by the first
// messaging screen of that user; every later screen takes the registered one and calls init.
#include "app/modules/mesajlasma/models/mesajlasma_models.h"
#include "app/core/network/upload_service.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <chrono>
#include <optional>

class MesajlasmaController : public Controller {
public:
    RxList<MesajSohbet> sohbetler;
    Rx<bool> sohbetlerYukleniyor{false};
    // A chat-list load failed before any list was there to show (nothing cached, nothing
    // loaded yet): an error, not "no chats". A failed later load keeps the list shown.
    Rx<bool> sohbetlerHatasi{false};
    Rx<qint64> acikSohbetId{0};
    RxList<Mesaj> mesajlar;
    Rx<bool> mesajlarYukleniyor{false};
    // The same for the open chat's messages.
    Rx<bool> mesajlarHatasi{false};
    Rx<bool> gonderiliyor{false};
    Rx<qint64> toplamOkunmamis{0};
    RxList<MesajKullanici> kisiSonuclari;
    Rx<bool> kisiAraniyor{false};
    // The last person search failed (shown as an error, not as "nobody found").
    Rx<bool> kisiAramaHatasi{false};
    RxList<boost::json::object> yazanlar;
    RxList<boost::json::object> mesajAramaSonuclari;
    Rx<bool> mesajAraniyor{false};
    Rx<bool> mesajAramaHatasi{false};

    QString rol() const { return m_rol; }
    qint64 kullaniciId() const { return m_kullaniciId; }
    std::optional<qint64> kresId() const { return m_kresId; }

    // "mesajlasma_" + role + "_" + id.
    static QString etiket(const QString &rol, qint64 kullaniciId);
    // The controller registered under the user's tag, registered (not permanently) when absent.
    static MesajlasmaController &bulVeyaKaydet(const QString &rol, qint64 kullaniciId);

    void init(qint64 kullaniciId, std::optional<qint64> kresId, const QString &rol);
    QCoro::Task<> sohbetleriYukle();
    // "Tekrar dene" on a failed chat list: the skeleton again, then the list or the error.
    QCoro::Task<> sohbetleriTekrarDene();
    void listePollingBaslat();
    void listePollingDurdur();
    QCoro::Task<> sohbetAc(qint64 sohbetId);
    // Closes the open chat; with `yalnizca`, only when that chat is still the open one (a
    // screen closing after another one opened a different chat leaves that one alone).
    void sohbetKapat(std::optional<qint64> yalnizca = std::nullopt);
    QCoro::Task<> mesajlariYukle();
    // "Tekrar dene" on a chat whose messages failed to load; marks it read once they are in.
    QCoro::Task<> mesajlariTekrarDene();
    QCoro::Task<> okunduIsaretle();
    void typingBildir();

    struct Gonderim {
        MesajTipi tip = MesajTipi::metin;
        std::optional<QString> icerik;
        std::optional<QString> dosyaUrl;
        std::optional<QString> dosyaAdi;
        std::optional<qint64> dosyaBoyut;
        std::optional<qint64> sesSureSn;
    };
    QCoro::Task<bool> mesajGonder(Gonderim g);
    QCoro::Task<std::optional<boost::json::object>> medyaYukle(QString dosyaYolu, UploadService::Progress onProgress, QString tip);
    QCoro::Task<bool> mesajSil(qint64 mesajId);
    QCoro::Task<bool> sohbetSil(qint64 sohbetId);
    QCoro::Task<> kisiAra(QString sorgu);
    QCoro::Task<> mesajAra(QString sorgu, qint64 sohbetId);
    QCoro::Task<std::optional<qint64>> sohbetBaslatVeAc(qint64 hedefId, QString hedefRol);
    QCoro::Task<std::optional<qint64>> grupOlustur(QString baslik, QList<MesajKullanici> uyeler);

    bool listePollCalisiyor() const { return m_listePoll && m_listePoll->isActive(); }
    bool detayPollCalisiyor() const { return m_detayPoll && m_detayPoll->isActive(); }
    bool typingPollCalisiyor() const { return m_typingPoll && m_typingPoll->isActive(); }
    bool typingBekliyor() const { return m_typingThrottle && m_typingThrottle->isActive(); }

    // Periods; tests shorten them.
    static inline std::chrono::milliseconds listePeriyot{12000};
    static inline std::chrono::milliseconds detayPeriyot{5000};
    static inline std::chrono::milliseconds typingPeriyot{2000};
    static inline std::chrono::milliseconds typingAralik{1000};

    static QString _nsMesaj(qint64 sohbetId);
    // Sorted newest first by last-message time (else updated_at).
    static void _zamanaGoreSirala(boost::json::array &rows);
    static QList<Mesaj> _mesajlarOf(boost::json::array rows);
    // The highest id the server has delivered for the chat (own sent rows do not count: the
    // other side's messages below them may not have been fetched yet).
    static qint64 _sinirId(const boost::json::array &rows);

protected:
    void onClose() override;

private:
    void _sohbetCachetenYukle();
    void _durdur(QPointer<QTimer> &timer);

    QString m_rol;
    qint64 m_kullaniciId = 0;
    std::optional<qint64> m_kresId;
    // Bumped when the user changes: an answer for the previous user is dropped.
    quint64 m_kullaniciNesli = 0;
    // Counts the openings of a chat: an answer asked for an earlier opening (a poll still under
    // way when the chat was closed and opened again) neither shows nor marks anything.
    quint64 m_acilisNesli = 0;
    // A chat list (cached or loaded) has been shown for this user / messages for the open chat.
    bool m_sohbetlerGeldi = false;
    bool m_mesajlarGeldi = false;
    quint64 m_kisiAramaNo = 0;
    quint64 m_mesajAramaNo = 0;
    QPointer<QTimer> m_listePoll;
    QPointer<QTimer> m_detayPoll;
    QPointer<QTimer> m_typingThrottle;
    QPointer<QTimer> m_typingPoll;
};
