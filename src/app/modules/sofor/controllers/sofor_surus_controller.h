#pragma once
// The driver's today page: the driver's routes and the children of the chosen one, the
// direction of the run, the trip (location stream, live position sends at most every 6 s,
// break, end, emergency) and the roll-call of the children (marks sent at once or kept in the
// offline queue, one per child and direction, the newest replacing an older unsent one).
// The queue keeps the trip's writes in the order made (marks, then the trip's end); what it
// holds is kept with the session's caches too, and sent when the same driver signs in again.
//
// A mark belongs to the route and the direction it was made in: it is sent with them even
// when the queue sends it after the driver changed either, and a change of route or direction
// shows only that route's and direction's marks. A trip runs only with a position from the
// source and an open trip record, and ending it (or leaving the page) closes the record.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/kres_servis_model.h"
#include "app/services/app_lifecycle_state.h"
#include "platform/location/konum_servisi.h"
#include "platform/reactive/rx.h"
#include "platform/system/ekran_uyanik.h"

#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <chrono>

#include <functional>
#include <memory>
#include <optional>

class SoforSurusController;

// What one mark carries to the backend, fixed when the driver makes it.
struct SoforIsaretGonderim {
    qint64 guzergahId = 0;
    qint64 cocukId = 0;
    QString tamAd;
    QString yon;
    QString kod;
    std::optional<double> lat;
    std::optional<double> lng;
    std::optional<QString> notAlani;
    std::optional<QString> teslimAlan;
    std::optional<QString> fotoYolu;
    std::weak_ptr<SoforSurusController> sahip;
};
struct SoforIsaretSecenek {
    std::optional<QString> notAlani;
    bool sessiz = false;
    std::optional<QString> teslimAlan;
    std::optional<QString> fotoYolu;
};
// The end of a trip as it was when the driver ended it: its final position and its record.
struct SoforSeferKapanisi {
    qint64 guzergahId = 0;
    qint64 seferId = 0;
    QString yon;
    std::optional<double> lat;
    std::optional<double> lng;
    std::weak_ptr<SoforSurusController> sahip;
};
// How one mark went: sent (with the stored log id), waiting in the offline queue or refused.
struct SoforIsaretSonucu {
    std::optional<qint64> logId;
    bool gonderildi = false;
    bool yapildi = false;
    // The backend refused it: neither sent nor queued.
    bool reddedildi = false;
};

class SoforSurusController : public PageController {
public:
    using IsaretGonderim = SoforIsaretGonderim;
    using IsaretSecenek = SoforIsaretSecenek;
    using IsaretSonucu = SoforIsaretSonucu;

    LoadState<QList<ServisGuzergah>> guzergahlar;
    Rx<std::optional<ServisGuzergah>> seciliGuzergah;
    LoadState<QList<ServisGuzergahCocuk>> cocuklar;
    // Today's marks of the selected route in the current direction, as the log holds them.
    LoadState<QMap<qint64, QString>> bugunIsaretleri{[](const QMap<qint64, QString> &) { return false; }};
    Rx<QString> yon{QStringLiteral("sabah")};
    Rx<bool> seferAktif{false};
    Rx<std::optional<double>> lat;
    Rx<std::optional<double>> lng;
    Rx<int> hizKmh{0};
    Rx<bool> gonderiliyor{false};
    Rx<bool> konumHatasi{false};
    Rx<QString> hareketDurumu{QStringLiteral("hareket_halinde")};
    Rx<std::optional<qint64>> seferId;
    RxMap<qint64, QString> isaretler;
    // The children of the selected route and direction whose mark is not on the backend yet:
    // `gonderimBekliyor` while it is on its way or queued, `gonderimReddedildi` once the backend
    // refused it (retried or discarded by the driver). A child not listed has its mark sent.
    RxMap<qint64, QString> gonderimDurumu;
    static inline const QString gonderimBekliyor = QStringLiteral("bekliyor");
    static inline const QString gonderimReddedildi = QStringLiteral("reddedildi");
    // The trip ended on the screen; its final position and the close of its record wait in the
    // queue for the backend.
    Rx<bool> kapanisBekliyor{false};
    // An emergency that could not be sent stays on the screen with its retry: its kind and why.
    Rx<QString> acilHataTipi;
    Rx<QString> acilHataMesaji;

    SaveAction baslatma;
    SaveAction bitirme;
    SaveAction molaGecisi;
    // One send per kind: another kind of emergency is sent at once, the same one is not sent twice.
    SaveActions<QString> acilGonderimi;
    SaveAction topluIsaretleme;
    // One send per child and mark at a time: a double click marks once.
    SaveActions<QString> isaretlemeler;

    // The routes or the children are loading and nothing is shown yet.
    bool yukleniyor() const { return guzergahlar.isLoading(); }
    bool cocuklarYukleniyor() const { return cocuklar.isLoading(); }
    // The message of the last failed route load; empty when it did not fail.
    QString hata() const { return guzergahlar.error(); }
    QList<ServisGuzergahCocuk> cocukListesi() const;

    // The routes, and the selected route's children and today's marks.
    QCoro::Task<> reload() override;
    QCoro::Task<> guzergahlariYukle();
    void guzergahSec(const ServisGuzergah &guzergah);
    void guzergahSecId(std::optional<qint64> id);
    QCoro::Task<> cocuklariYukle();
    // Today's marks of the selected route in the current direction; the children first when
    // their read failed.
    QCoro::Task<> isaretleriYukle();
    void yonDegistir(const QString &yeniYon);

    QCoro::Task<> seferBaslat();
    QCoro::Task<> molaToggle();
    QCoro::Task<> seferBitir();
    QCoro::Task<> acilBildir(QString tip);
    void didChangeAppLifecycleState(AppLifecycleState state);
    // Before the session or the program goes: a running trip ends (its final position and the
    // close of its record join the queue behind the trip's writes), and the queue is sent once
    // more and waited for.
    QCoro::Task<> oturumKapanirken();

    // ---- roll-call ----
    QCoro::Task<std::optional<qint64>> cocukIsaretle(ServisGuzergahCocuk cocuk, QString kod, IsaretSecenek secenek = {});
    QCoro::Task<> kalanlariIsaretle(QString kod);
    // The drop-off with hand-over: receiver and note as typed, and the photo taken, if any.
    QCoro::Task<> teslimEt(ServisGuzergahCocuk cocuk, QString teslimAlan, QString notAlani, std::optional<QString> fotoYolu);
    QCoro::Task<bool> fotoYukle(qint64 logId, QString fotoYolu);

    // The backend's message for the child's refused mark; empty when none was refused.
    QString gonderimHatasi(qint64 cocukId) const;
    // A refused mark queued again as it was made, or discarded (the child shows the log's mark).
    void isaretiTekrarDene(qint64 cocukId);
    void isaretiBirak(qint64 cocukId);

    int bekleyenSayisi() const;
    int bindiSayisi() const;
    int indiSayisi() const;
    int gelmediSayisi() const;
    int izinliSayisi() const;
    // The children with no mark who are not excused today, in list order.
    QList<ServisGuzergahCocuk> bekleyenler() const;

    // "servise bindi", "bırakıldı", "gelmedi"; any other code itself.
    static QString durumEtiket(const QString &kod);
    // The default direction at this local time: "aksam" from 12:00 on.
    static QString varsayilanYon(const QTime &saat);
    // Speed in km/h of a speed in m/s (anything not finite and above 0 is 0).
    static int kmh(std::optional<double> hizMs);

    // The running controller of the driver's today page, if any.
    static std::shared_ptr<SoforSurusController> canli();

    void _konumGeldi(const KonumOrnegi &konum);
    void _isaretOnaylandi(const IsaretGonderim &g);
    void _isaretReddedildi(const IsaretGonderim &g, const QString &mesaj);
    // The queued close went: refused (its message) or done.
    void _kapanisBitti(const std::optional<QString> &red);

    static inline std::function<QDateTime()> _saatForTests;
    // How long a start waits for the source's first position.
    static inline std::chrono::milliseconds ilkKonumSuresi{20000};

protected:
    void onInit() override;
    void onClose() override;

private:
    static QDateTime simdi();
    QCoro::Task<bool> _konumIzniSagla();
    // Subscribes and waits for the first position; none when the source gives none in time.
    QCoro::Task<std::optional<KonumOrnegi>> _ilkKonumuBekle();
    QCoro::Task<> _konumGonder(int hiz, double enlem, double boylam);
    QCoro::Task<> _bugunYoklamaYukle(qint64 guzergahId);
    QCoro::Task<IsaretSonucu> _isaretle(ServisGuzergahCocuk cocuk, QString kod, IsaretSecenek secenek);
    // `gonderilemedi`: the direct send failed just now, so the queue waits for the backend;
    // `belirsiz`: it failed without an answer, so it may be stored and is read back first.
    void _yoklamaKuyrukla(const IsaretGonderim &g, bool gonderilemedi = false, bool belirsiz = false);
    void _durumlariYenile();
    std::optional<SoforIsaretGonderim> _reddedilenIsaret(qint64 cocukId) const;
    std::unique_ptr<KonumAboneligi> _akisaAbone();
    // The running trip's end as it stands; none without a route or a record.
    std::optional<SoforSeferKapanisi> _kapanis();
    QCoro::Task<> _konumGonderimiBitsin();
    void _kapanisiKuyrukla(const SoforSeferKapanisi &k, bool belirsiz);
    void _seferiKapat();
    void _bekleyenleriSakla() const;
    void _bekleyenleriGeriYukle();
    // The close waiting in the queue, kept with the marks for a restart.
    std::optional<SoforSeferKapanisi> _bekleyenKapanis;
    // True while a send of this child's mark is in flight or waits in the queue.
    bool _gonderimSuruyor(const IsaretGonderim &g) const;
    void _secimiDogrula();
    bool _secimKilitli(const QString &uyari) const;

    std::unique_ptr<KonumAboneligi> _konumAboneligi;
    std::unique_ptr<EkranUyanik::Kilit> _ekranUyanik;
    std::optional<QDateTime> _sonGonderim;
    std::optional<KonumOrnegi> _ilkKonum;
    // Children whose mark is being sent directly, and the newer mark made meanwhile: it goes to
    // the queue once that send ends, so one child never has two sends in flight.
    QSet<qint64> _dogrudanGonderimde;
    QMap<qint64, IsaretGonderim> _sonrakiIsaret;
    // Marks not yet on the backend, by queue key: they stay the driver's marks over today's log.
    QMap<QString, IsaretGonderim> _gonderilmemis;
    // Of those, the ones the backend refused, with its message.
    QMap<QString, QString> _reddedilen;
    // Lays the unsent marks of the selected route and direction over `marks`.
    void _gonderilmemisleriUygula(QMap<qint64, QString> &marks) const;
    QPointer<QTimer> _ilkKonumBekleme;
};
