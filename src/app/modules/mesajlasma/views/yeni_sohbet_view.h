#pragma once
// Finding the people one may write to: a one-to-one chat with one of them, or, in group mode,
// several of them in a named group. People come from the controller's person search (the
// backend decides who is reachable); the screen sorts them into role sections in the order of
// the user's own role and filters by role.
#include "app/core/ui/list/app_list.h"
#include "app/records/mesajlasma/mesajlasma_models.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class MesajlasmaController;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;

struct KisiSatiri {
    bool baslik = false;      // a section header
    QString rol;
    int sayi = 0;             // people in the section (headers)
    MesajKullanici kisi;
    bool grupModu = false;
    bool secili = false;
    bool operator==(const KisiSatiri &) const = default;
};

class YeniSohbetView : public QWidget {
    Q_OBJECT
public:
    explicit YeniSohbetView(std::shared_ptr<MesajlasmaController> controller, QWidget *parent = nullptr);
    ~YeniSohbetView() override;

    // Given by the wide chat list: receives the opened chat instead of this screen opening it.
    std::function<void(qint64)> onSohbetAcildi;

    static QStringList rolSirasi(const QString &kendiRol);
    static QString rolBaslik(const QString &rol);
    static QString chipEtiketi(const QString &rol);
    // Sections: the own role's order first (only roles with people), then other roles in order
    // of first occurrence.
    static QList<KisiSatiri> satirlar(const QList<MesajKullanici> &kisiler, const QString &kendiRol,
                                      const std::optional<QString> &filtre, bool grupModu,
                                      const QList<MesajKullanici> &secilenler);

    bool grupModu() const { return m_grupModu; }
    QList<MesajKullanici> secilenler() const { return m_secilen; }
    AppList<KisiSatiri> *liste() const { return m_liste; }
    // "liste", "yukleniyor", "bos", "hata".
    QString gorunum() const;
    QString bosBaslik() const;

    void _filtre(std::optional<QString> rol);
    void _grupModuDegistir();
    void _kisiSec(const MesajKullanici &kisi);
    QCoro::Task<> _grupOlustur();

private:
    void _aramaDegisti();
    void _guncelle();
    void _ac(qint64 id);

    std::shared_ptr<MesajlasmaController> m_c;
    std::optional<QString> m_filtre;
    bool m_grupModu = false;
    bool m_calisiyor = false;
    QList<MesajKullanici> m_secilen;
    QTimer *m_zamanlayici = nullptr;
    QLabel *m_baslik = nullptr;
    QPushButton *m_mod = nullptr;
    QLineEdit *m_arama = nullptr;
    QWidget *m_cipler = nullptr;
    QList<QPushButton *> m_cipListesi;
    QStackedWidget *m_alan = nullptr;
    QWidget *m_yukleniyorW = nullptr;
    QWidget *m_bosYeri = nullptr;
    QWidget *m_hataYeri = nullptr;
    AppList<KisiSatiri> *m_liste = nullptr;
    QWidget *m_grupCubugu = nullptr;
    QLineEdit *m_grupAdi = nullptr;
    QLabel *m_uyeSayisi = nullptr;
    QString m_bosBaslik;
};
