#pragma once
// The fields of the weekly plan's activity form: name, description, materials, note, the day
// and the development area as chips, and the start and end times. The plan page places them
// and saves what they hold.
#include "app/records/ortak/egitim_plan_model.h"

#include <QTime>
#include <QWidget>

#include <optional>

class TextEditingController;

class OgretmenEgitimPlanAktiviteFormu : public QWidget {
    Q_OBJECT
public:
    // `mevcut`: the activity being edited, none when adding.
    explicit OgretmenEgitimPlanAktiviteFormu(const std::optional<ortak::EgitimPlanAktivite> &mevcut = {}, QWidget *parent = nullptr);
    ~OgretmenEgitimPlanAktiviteFormu() override;

    struct Secenek {
        QString kod;
        QString etiket;
    };
    static const QList<Secenek> &gunler();
    static const QList<Secenek> &alanlar();

    TextEditingController *etkinlik() const { return m_etkinlik; }
    TextEditingController *aciklama() const { return m_aciklama; }
    TextEditingController *materyal() const { return m_materyal; }
    TextEditingController *notAlani() const { return m_not; }
    QString gun() const { return m_gun; }
    QString alan() const { return m_alan; }
    std::optional<QTime> baslangic() const { return m_baslangic; }
    std::optional<QTime> bitis() const { return m_bitis; }
    bool kaydediliyor() const { return m_kaydediliyor; }
    void setKaydediliyor(bool on) { m_kaydediliyor = on; }

    void gunSec(const QString &kod);
    void alanSec(const QString &kod);
    void saatAyarla(bool baslangicMi, QTime saat);
    // Opens the time picker on the stored time, or on the time of day now.
    void _saatSec(bool baslangicMi);
    // The message a save must show before sending, none when the fields can be saved: an
    // activity cannot end before it starts.
    std::optional<QString> saatHatasi() const;
    // "HH:mm", or "Seç" when none.
    static QString saatFmt(const std::optional<QTime> &t);

private:
    void yenidenCiz();

    TextEditingController *m_etkinlik, *m_aciklama, *m_materyal, *m_not;
    QString m_gun = QStringLiteral("pzt");
    QString m_alan = QStringLiteral("baska");
    std::optional<QTime> m_baslangic, m_bitis;
    bool m_kaydediliyor = false;
    QWidget *m_secimler = nullptr;
};
