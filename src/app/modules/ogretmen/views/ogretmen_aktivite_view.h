#pragma once
// "Aktiviteler": activities that need the parents' consent. The teacher creates one for a
// class, deletes those of own classes and reads the parents' answers per activity.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QDate>
#include <QTime>

#include <memory>
#include <optional>

class AktiviteModel;
class AppActionButton;
class OgretmenAktiviteController;
class TextEditingController;

class OgretmenAktiviteIzinleriView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit OgretmenAktiviteIzinleriView(QWidget *parent = nullptr);
    OgretmenAktiviteController &controller() const { return *m_c; }
    void formAc();

private:
    std::shared_ptr<OgretmenAktiviteController> m_c;
};

// The creation form of one opening.
class OgretmenAktiviteFormu : public QWidget {
    Q_OBJECT
public:
    explicit OgretmenAktiviteFormu(std::shared_ptr<OgretmenAktiviteController> c, QWidget *parent = nullptr);
    void setTarih(QDate d);
    void setSaat(QTime t);
    void setSonOnay(QDate d);
    void setSinif(int id);

private:
    void yenidenCiz();
    void kaydet();

    std::shared_ptr<OgretmenAktiviteController> m_c;
    TextEditingController *m_ad, *m_aciklama, *m_konum, *m_ucret;
    QDate m_tarih = QDate::currentDate();
    std::optional<QString> m_saat;
    std::optional<QDate> m_sonOnay;
    std::optional<int> m_sinif;
    bool m_gonderiliyor = false;
    QWidget *m_dinamik = nullptr;
    AppActionButton *m_olustur = nullptr, *m_iptal = nullptr;
};
