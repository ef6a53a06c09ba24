#pragma once
// The screen of one open conversation, the same for every role: header with the counterpart,
// the message list, the upload strip and the composer (text, photo, video, PDF, file, voice
// note); it searches the conversation and deletes the user's own messages. The conversation's
// data and every request belong to the user's messaging controller: the screen opens the
// conversation when it is created and closes it (only if still its own) after it is gone.
#include "app/core/ui/list/app_list.h"
#include "app/modules/mesajlasma/widgets/mesaj_balonu.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class MesajlasmaController;
class MesajIkonButonu;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class SesKayitWidget;
class SesOynatici;

// The painted message list with its active places (play, video, file, download) and the
// delete action on own messages (context menu, long press or the Delete key).
class MesajListesi : public AppList<MesajBalonu> {
    Q_OBJECT
public:
    struct Ortam {
        QPointer<QWidget> pencere;
        QPointer<SesOynatici> oynatici;
    };
    explicit MesajListesi(std::shared_ptr<Ortam> ortam, QWidget *parent = nullptr);

    std::function<void(const MesajBalonu &, MesajBalonu::Bolge)> onBolge;
    std::function<void(const MesajBalonu &)> onSil;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::shared_ptr<Ortam> m_ortam;
};

class SohbetDetayView : public QWidget {
    Q_OBJECT
public:
    SohbetDetayView(std::shared_ptr<MesajlasmaController> controller, qint64 sohbetId, bool geriButonu,
                    QWidget *parent = nullptr);
    ~SohbetDetayView() override;

    qint64 sohbetId() const { return m_sohbetId; }
    MesajListesi *liste() const { return m_liste; }
    QString baslikMetni() const;
    QString altBaslikMetni() const;
    // "liste", "iskelet", "bos" or "hata".
    QString gorunum() const;
    // A picture, file or voice note is going up (and out).
    bool yukleniyor() const;
    QString yuklemeMetni() const;
    QPlainTextEdit *yazi() const { return m_yazi; }
    SesKayitWidget *sesKayit() const { return m_ses; }
    // What the back button does (the router's back unless a host closes its own panel).
    void setGeriEylemi(std::function<void()> eylem) { m_geriEylemi = std::move(eylem); }

    // The composer's send, the attachment paths and the voice-note path.
    void _gonderMetin();
    QCoro::Task<> _gonderResim();
    QCoro::Task<> _gonderDosya(QString kategori, QStringList uzantilar);
    QCoro::Task<> _gonderSes(QString yol, int saniye);
    void _ekDialog();
    void _mesajAramaDialog();
    QCoro::Task<> _silOnayi(qint64 mesajId);
    // Rows for the controller's messages as they stand.
    QList<MesajBalonu> _satirlar(int baslangic = 0) const;
    // What the rows take from the chat record (members, their names and last-read ids).
    QString _kayitImzasi() const;
    // The upload fraction reported now (0..1).
    void _yuklemeOrani(double oran);
    // How many of the newest messages a chat shows when it opens, and how many older ones each
    // scroll to the top adds; tests shorten it.
    static inline int pencere = 150;
    // The index (in the controller's messages) of the first row shown.
    int ilkGosterilen() const { return m_ilk; }

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    QCoro::Task<> _yukleVeGonder(QString yol, QString kategori, MesajTipi tip, std::optional<qint64> sesSureSn,
                                 QString hataMetni, bool sonraSil);
    void _baslikGuncelle();
    void _listeyiGuncelle();
    void _sonaKaydir(bool animasyonlu);
    QWidget *_bosDurumu();
    QWidget *_hataDurumu();
    // The older messages above the shown ones, one window more, the rows in view staying put.
    void _eskileriGoster();
    void _bolge(const MesajBalonu &b, MesajBalonu::Bolge bolge);

    std::shared_ptr<MesajlasmaController> m_c;
    qint64 m_sohbetId;
    bool m_geri;
    std::shared_ptr<MesajListesi::Ortam> m_ortam;
    QWidget *m_baslik = nullptr;
    QWidget *m_avatarYeri = nullptr;
    QString m_avatarAnahtari;
    QLabel *m_ad = nullptr;
    QLabel *m_alt = nullptr;
    QStackedWidget *m_govde = nullptr;
    QWidget *m_iskelet = nullptr;
    QWidget *m_bos = nullptr;
    QWidget *m_hata = nullptr;
    MesajListesi *m_liste = nullptr;
    QWidget *m_serit = nullptr;
    QLabel *m_seritMetni = nullptr;
    QPlainTextEdit *m_yazi = nullptr;
    SesKayitWidget *m_ses = nullptr;
    MesajIkonButonu *m_gonder = nullptr;
    bool m_yukleniyor = false;
    double m_oran = 0;
    int m_oncekiSayi = 0;
    int m_ilk = 0;
    // The opening's scroll to the newest message has run: scrolling up shows older ones only after it.
    bool m_sondaAcildi = false;
    QString m_imza;
    std::function<void()> m_geriEylemi;
};
