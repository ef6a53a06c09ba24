#pragma once
// The chat list of every role. Finds or registers the user's messaging controller, keeps the
// list fresh with the 12 s poll while shown, and lays itself out wide (from 800: the list pane
// with the open chat beside it) or narrow (the list alone; a chat slides in as a side panel).
// Also opens the new-chat screen.
#include "app/core/ui/list/app_list.h"
#include "app/records/mesajlasma/mesajlasma_models.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class MesajlasmaController;
class SohbetDetayView;
class QStackedWidget;

struct SohbetSatiri {
    MesajSohbet sohbet;
    bool secili = false;
    bool operator==(const SohbetSatiri &) const = default;

    QString baslik() const;
    QString rol() const;
    // The last message in one line, by its kind.
    static QString onizleme(const MesajSohbet &s);
    // "HH:mm" today, the short weekday within six days, else "dd.MM.yyyy".
    static QString zaman(const std::optional<QDateTime> &t, const QDateTime &simdi = QDateTime::currentDateTime());
    static QString sayiMetni(qint64 n) { return n < 100 ? QString::number(n) : QStringLiteral("99+"); }
};

class SohbetListesi : public AppList<SohbetSatiri> {
    Q_OBJECT
public:
    explicit SohbetListesi(QWidget *parent = nullptr);
    std::function<void(const SohbetSatiri &)> onSil;

protected:
    void contextMenuEvent(QContextMenuEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

class SohbetlerView : public QWidget {
    Q_OBJECT
public:
    SohbetlerView(QString rol, qint64 kullaniciId, std::optional<qint64> kresId, bool baslikGoster, QWidget *parent = nullptr);
    ~SohbetlerView() override;

    static constexpr int kGenisEsik = 800;
    MesajlasmaController &controller() const { return *m_c; }
    SohbetListesi *liste() const { return m_liste; }
    bool genisMi() const;
    std::optional<qint64> seciliSohbet() const { return m_secili; }
    // The chat shown beside the list (wide) or in the side panel (narrow), or null.
    SohbetDetayView *acikSohbet() const;
    // "liste", "iskelet", "bos" or "hata".
    QString gorunum() const;

    void _sohbetSec(qint64 sohbetId);
    void _yeniSohbet();
    QCoro::Task<> _silOnayi(qint64 sohbetId);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _duzenle();
    void _listeyiGuncelle();
    void _detayGoster();
    void _paneliKapat();

    std::shared_ptr<MesajlasmaController> m_c;
    QString m_rol;
    bool m_baslikGoster;
    std::optional<qint64> m_secili;
    bool m_genis = true;
    QWidget *m_solPane = nullptr;
    QWidget *m_ayrac = nullptr;
    QWidget *m_detay = nullptr;
    QPointer<SohbetDetayView> m_detayView;
    QWidget *m_yerTutucu = nullptr;
    QStackedWidget *m_alan = nullptr;
    QWidget *m_iskelet = nullptr;
    QWidget *m_bos = nullptr;
    QWidget *m_hata = nullptr;
    SohbetListesi *m_liste = nullptr;
    QWidget *m_yeni = nullptr;
    QPointer<QWidget> m_panel;
    QPointer<SohbetDetayView> m_panelView;
};
