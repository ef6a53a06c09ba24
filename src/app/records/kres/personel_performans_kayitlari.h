#pragma once
// The records of the performance tab: a 360-degree review with its KPI targets and
// competency scores.
#include "app/records/kres/ik_satiri.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class KpiHedefi {
public:
    KpiHedefi() = default;
    const QString &ad() const { return m_ad; }
    // 1 when the key is missing.
    double hedef() const { return m_hedef; }
    // 0 when missing.
    double gerceklesen() const { return m_gerceklesen; }
    const QString &birim() const { return m_birim; }
    // Achieved over target, within 0..1.5; 0 for a target of 0 or less.
    double oran() const;
    static KpiHedefi fromJson(const boost::json::object &o);

private:
    QString m_ad, m_birim;
    double m_hedef = 1, m_gerceklesen = 0;
};

class PerformansDegerlendirmesi : public IkSatiri {
public:
    PerformansDegerlendirmesi() = default;
    // The key a deletion sends: required.
    qint64 id() const { return m_id; }
    // 0 when missing.
    qint64 personelId() const { return m_personelId; }
    const QString &donem() const { return m_donem; }
    // The scores, none when missing or not a number.
    std::optional<double> yoneticiPuani() const { return m_yonetici; }
    std::optional<double> akranPuani() const { return m_akran; }
    std::optional<double> ozDegerlendirme() const { return m_oz; }
    std::optional<double> genelPuan() const { return m_genel; }
    const QString &notlar() const { return m_notlar; }
    // Read from a list or from JSON text of one; nothing when neither reads.
    const QList<KpiHedefi> &kpiler() const { return m_kpiler; }
    // Competency name and score, in the backend's order; from an object or JSON text of one.
    const QList<QPair<QString, double>> &yetkinlikler() const { return m_yetkinlikler; }
    static PerformansDegerlendirmesi fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
    qint64 m_id = 0, m_personelId = 0;
    QString m_donem, m_notlar;
    std::optional<double> m_yonetici, m_akran, m_oz, m_genel;
    QList<KpiHedefi> m_kpiler;
    QList<QPair<QString, double>> m_yetkinlikler;
};
