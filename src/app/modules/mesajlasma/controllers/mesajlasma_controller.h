#pragma once
// One signed-in user's messaging: the chat list, the one open chat, sending, deleting,
// searching, starting chats and groups, the typing indicator and the list's unread total.
// Chats and messages live in the incremental list cache, so every screen shows what is cached
// at once and then merges what the server sends; polls keep them fresh (list 12 s while a chat
// list is shown, the open chat 5 s and its typing state 2 s while a chat is open).
//
// Registered in the container under "mesajlasma_" + role + "_" + user id by the first
// messaging screen of that user; every later screen takes the registered one and calls init.
#include "app/services/network/upload_service.h"
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/mesajlasma/mesajlasma_models.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <chrono>
#include <optional>

class MesajlasmaController : public PageController {
public:
    // The user's chats: loading until a list (cached or loaded) is there; a first load that
    // fails is an error, a later one keeps the list shown.
    LoadState<QList<MesajSohbet>> sohbetler;
    Rx<qint64> acikSohbetId{0};
    // The open chat's messages, ascending by id; the same rules.
    LoadState<QList<Mesaj>> mesajlar;
    Rx<qint64> toplamOkunmamis{0};
    // People found by the last person search.
    LoadState<QList<MesajKullanici>> kisiSonuclari;
    RxList<boost::json::object> yazanlar;
    // Hits of the last in-chat search; an empty value when nothing is asked.
    LoadState<QList<MesajAramaSonucu>> mesajAramaSonuclari;

    // A text send; a picture, file or voice note (upload and send); a message or chat delete.
    SaveAction gonderim;
    SaveAction medyaGonderim;
    SaveAction silme;

    QString rol() const { return m_rol; }
    qint64 kullaniciId() const { return m_kullaniciId; }
    std::optional<qint64> kresId() const { return m_kresId; }
    // The chats and messages shown now (empty before any arrived); untracked reads.
    const QList<MesajSohbet> &sohbetListesi() const;
    const QList<Mesaj> &mesajListesi() const;

    // "mesajlasma_" + role + "_" + id.
    static QString etiket(const QString &rol, qint64 kullaniciId);

    void init(qint64 kullaniciId, std::optional<qint64> kresId, const QString &rol);
    QCoro::Task<> sohbetleriYukle();
    QCoro::Task<> reload() override;
    // Every shown chat list asks for the poll; it runs while at least one still does.
    void listePollingBaslat();
    void listePollingDurdur();
    QCoro::Task<> sohbetAc(qint64 sohbetId);
    // Closes the open chat; with `yalnizca`, only when that chat is still the open one (a
    // screen closing after another one opened a different chat leaves that one alone).
    void sohbetKapat(std::optional<qint64> yalnizca = std::nullopt);
    // Whether the open chat is in front of the user: a chat left for another page stays open
    // (its screen lives on in the page stack) but is no longer marked read.
    void sohbetGorunur(qint64 sohbetId, bool gorunur);
    bool acikSohbetGorunur() const { return m_gorunur; }
    // Loads the open chat's messages; true when the chat is still the one open on the answer.
    QCoro::Task<bool> mesajlariYukle();
    // "Tekrar dene" on a chat whose messages failed to load; marks it read once they are in.
    QCoro::Task<> mesajlariTekrarDene();
    // `bildir`: the mark an opening, a retry or a refresh makes; its failure shows
    // `okunduHatasi` until a mark goes through (the polls' marks stay quiet, the next poll asks
    // again).
    QCoro::Task<> okunduIsaretle(bool bildir = false);
    Rx<bool> okunduHatasi{false};
    void typingBildir();

    struct Gonderim {
        MesajTipi tip = MesajTipi::metin;
        std::optional<QString> icerik;
        std::optional<QString> dosyaUrl;
        std::optional<QString> dosyaAdi;
        std::optional<qint64> dosyaBoyut;
        std::optional<qint64> sesSureSn;
    };
    // A text message to the open chat; false when nothing was stored.
    QCoro::Task<bool> mesajGonder(Gonderim g);

    struct Medya {
        qint64 sohbetId = 0;
        QString dosyaYolu;
        QString kategori;
        MesajTipi tip = MesajTipi::dosya;
        std::optional<qint64> sesSureSn;
        UploadService::Progress onProgress;
    };
    enum class MedyaSonucu { gonderildi, yuklenemedi, gonderilemedi, mesgul };
    // Uploads a file and sends it as a message to the chat it was picked in, whichever chat is
    // open when the upload ends.
    QCoro::Task<MedyaSonucu> medyaGonder(Medya m);
    QCoro::Task<std::optional<boost::json::object>> medyaYukle(QString dosyaYolu, UploadService::Progress onProgress, QString tip);
    QCoro::Task<bool> mesajSil(qint64 mesajId);
    QCoro::Task<bool> sohbetSil(qint64 sohbetId);
    QCoro::Task<> kisiAra(QString sorgu);
    QCoro::Task<> mesajAra(QString sorgu, qint64 sohbetId);
    // "Tekrar dene" on a failed in-chat search: the last search again.
    void mesajAramaTekrar();
    // No search: an empty result, and every search still under way is dropped.
    void mesajAramaTemizle();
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
    static QList<Mesaj> _mesajlarOf(const boost::json::array &rows);
    // The highest id the server has delivered for the chat (own sent rows do not count: the
    // other side's messages below them may not have been fetched yet).
    static qint64 _sinirId(const boost::json::array &rows);
    // Merges a poll's rows into `list` (ascending by id) by id: a new message is inserted at
    // its place, a changed one replaced, a deleted one dropped; the other rows stay as they are.
    static void _birlestir(QList<Mesaj> &list, const boost::json::array &gelen);

protected:
    void onClose() override;

private:
    void _sohbetCachetenYukle();
    void _durdur(QPointer<QTimer> &timer);
    void _sohbetlerDegisti(QList<MesajSohbet> list);
    // Stores a message the server accepted for `sohbetId`: shown when that chat is open.
    void _gonderilenKaydet(qint64 sohbetId, const Mesaj &kayit);
    // The open chat's messages from the cache, parsed and converted on a worker when large.
    QCoro::Task<> _mesajlarCachetenYukle(qint64 sohbetId);

    QString m_rol;
    qint64 m_kullaniciId = 0;
    std::optional<qint64> m_kresId;
    // The claim of this user's list loads, and of the open chat's message loads.
    LoadTicket m_sohbetBileti;
    LoadTicket m_mesajBileti;
    bool m_gorunur = true;
    // The chat and last message a mark was sent for (in flight or accepted): sent once.
    std::optional<std::pair<qint64, std::optional<qint64>>> m_isaretli;
    int m_listeIsteyen = 0;
    // Of the open chat: the highest id the server delivered (sent back as `since`), and the
    // messages deleted here, shown as deleted until the next answer drops them as the cache did.
    qint64 m_sinir = 0;
    QList<qint64> m_silinenler;
    QString m_sonArama;
    qint64 m_sonAramaSohbet = 0;
    QPointer<QTimer> m_listePoll;
    QPointer<QTimer> m_detayPoll;
    QPointer<QTimer> m_typingThrottle;
    QPointer<QTimer> m_typingPoll;
};
