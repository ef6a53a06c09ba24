#pragma once
// An induction process of a newly hired staff member with its task checklist.
#include "app/records/kres/ik_satiri.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class OnboardingSureci : public IkSatiri {
public:
    // One task of the checklist. A task that is no object is kept as an empty, open one: a
    // task is completed by its place in the list.
    struct Gorev {
        QString ad;
        // "tamamlandi" true, or 1 as a number or a text.
        bool tamamlandi = false;
    };

    OnboardingSureci() = default;
    // The key a task's completion sends: required.
    qint64 id() const { return m_id; }
    std::optional<qint64> personelId() const { return m_personelId; }
    std::optional<qint64> mentorPersonelId() const { return m_mentorPersonelId; }
    // "ad_soyad", else "ad" and "soyad" together.
    const QString &adSoyad() const { return m_adSoyad; }
    const QString &mentorAdi() const { return m_mentorAdi; }
    const QString &baslangicTarihi() const { return m_baslangicTarihi; }
    // "devam_ediyor", "tamamlandi", "iptal"; none when the record has none.
    const std::optional<QString> &durum() const { return m_durum; }
    // The probation's end as sent; none when the record has none.
    const std::optional<QString> &denemeBitisMetni() const { return m_denemeBitis; }
    // The same read as a moment, a date alone standing for its local midnight.
    std::optional<QDateTime> denemeBitis() const;
    const QList<Gorev> &gorevler() const { return m_gorevler; }
    // Share of done tasks, 0 to 1 (0 without tasks).
    double ilerleme() const;
    static OnboardingSureci fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
    qint64 m_id = 0;
    std::optional<qint64> m_personelId, m_mentorPersonelId;
    QString m_adSoyad, m_mentorAdi, m_baslangicTarihi;
    std::optional<QString> m_durum, m_denemeBitis;
    QList<Gorev> m_gorevler;
};
