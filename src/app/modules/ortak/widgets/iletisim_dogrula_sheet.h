#pragma once
// Verifies a changed telephone number or e-mail address with a one-time code: the backend sends
// a code to the new value, the user types it back. One or two channels in turn, in a bottom
// sheet; the caller learns which channels were verified and keeps only those values.
#include "app/modules/ortak/controllers/iletisim_kod_controller.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>
#include <optional>

class AppText;
class LoadRegion;
class QLineEdit;
class ProgressSpinner;

// Opens the sheet for the requests in turn; completes, when it closes, with the channels whose
// code the backend accepted. An empty list completes at once with an empty set; a sheet that is
// dismissed (swiped down, a tap outside) gives an empty set.
QCoro::Task<QSet<IletisimKanal>> showIletisimDogrulaSheet(QWidget *context, QList<IletisimKanalIstek> istekler);

// The sheet's content and its state.
class IletisimDogrulaSheet : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr int kKodUzunlugu = 6;
    static constexpr int kBeklemeSn = 60;
    static constexpr int kAzamiHata = 5;

    // `sonuc` receives the verified set when the sheet closes itself (not when dismissed).
    IletisimDogrulaSheet(QList<IletisimKanalIstek> istekler, std::shared_ptr<std::optional<QSet<IletisimKanal>>> sonuc,
                         QWidget *parent = nullptr);
    ~IletisimDogrulaSheet() override;

    int aktifIndex() const { return m_aktif; }
    bool gonderiliyor() const { return m_gonderiliyor; }
    bool dogrulaniyor() const { return m_controller->dogrulama.peekBusy(); }
    // The backend sent a code for the active channel.
    bool kodGonderildi() const;
    std::optional<QString> hataMetni() const { return m_hata; }
    int geriSayim() const { return m_geriSayim; }
    int hataliDeneme() const { return m_hatali; }
    QSet<IletisimKanal> dogrulanan() const { return m_dogrulanan; }
    bool isClosed() const { return m_kapandi; }

    QLineEdit *kodAlani() const { return m_kod; }
    AppActionButton *dogrulaButonu() const { return m_dogrula; }
    AppActionButton *tekrarGonderButonu() const { return m_tekrar; }
    // Shows what the code request is doing: "Tekrar Gönder" busy while it runs, then the
    // countdown and the button again.
    LoadRegion *kodBolgesi() const { return m_kodBolgesi; }
    IletisimKodController &controller() const { return *m_controller; }
    QAbstractButton *kapatButonu() const { return m_kapat; }
    QString baslik() const;
    QString adimMetni() const;        // "Adım 1/2"; empty with one request
    QString talimat() const;
    QString geriSayimMetni() const;   // "59 sn sonra tekrar gönderebilirsiniz"; empty at 0

    // The actions of the sheet (also reached through its buttons and the code field).
    void kodIste();
    void dogrula();
    void kapat();
    // One second of the countdown (its timer calls it).
    void tick();
    // The countdown's period; tests slow it down and tick by hand.
    static int &tickMs();

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *e) override;
    void themeChanged() override;

private:
    QCoro::Task<> kodIsteTask();
    QCoro::Task<> dogrulaTask();
    void sonrakiVeyaKapat();
    void geriSayimBaslat();
    void yenile();
    void bitir();
    QWidget *tekrarBlogu();
    void tekrarDurumu();

    std::shared_ptr<IletisimKodController> m_controller;
    QList<IletisimKanalIstek> m_istekler;
    std::shared_ptr<std::optional<QSet<IletisimKanal>>> m_sonuc;
    int m_aktif = 0;
    bool m_gonderiliyor = false;
    int m_istekNo = 0;   // the code request of the active channel; older ones are dropped
    Subscription m_dogrulamaIzi;
    std::optional<QString> m_hata;
    int m_geriSayim = 0;
    int m_hatali = 0;
    QTimer m_timer;
    QSet<IletisimKanal> m_dogrulanan;
    bool m_kapandi = false;
    bool m_basladi = false;

    GlyphIcon *m_ikon;
    AppText *m_baslik;
    AppText *m_adim;
    AppText *m_talimat;
    QLineEdit *m_kod;
    AppText *m_hataText;
    AppActionButton *m_dogrula;
    LoadRegion *m_kodBolgesi;
    QPointer<AppText> m_geriSayimText;
    QPointer<AppActionButton> m_tekrar;
    QAbstractButton *m_kapat;
};
