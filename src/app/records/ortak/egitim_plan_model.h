#pragma once
// A class's weekly education plan and its activities, in the form the parent's and teacher's
// plan pages use. The nursery management has its own forms with the same class names
// (kres::EgitimPlan, kres::EgitimPlanAktivite) that read the same keys more strictly.
#include <QColor>
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

namespace ortak {

// Development areas of plan activities: "bilissel", "dil", "motor", "sosyal_duygusal",
// "ozbakim", "sanat", "muzik", "fen", "degerler"; any other code (the default "baska"
// included) is "Genel" in a neutral colour. Both forms use these.
QString gelisimAlaniEtiketi(QStringView kod);
QColor gelisimAlaniRengi(QStringView kod);

class EgitimPlan {
public:
    EgitimPlan() = default;
    static EgitimPlan fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    std::optional<qint64> sinifId() const { return _sinifId; }
    const std::optional<QString> &sinifAd() const { return _sinifAd; }
    const QString &baslik() const { return _baslik; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const QString &haftaBaslangic() const { return _haftaBaslangic; }   // date text
    const std::optional<QString> &haftaBitis() const { return _haftaBitis; }
    const std::optional<QString> &tema() const { return _tema; }
    const std::optional<QString> &kazanimlar() const { return _kazanimlar; }
    const std::optional<QString> &materyaller() const { return _materyaller; }
    const QString &durum() const { return _durum; }   // "taslak", "aktif", "tamamlandi"
    qint64 aktiviteSayisi() const { return _aktiviteSayisi; }
    qint64 uygulananSayisi() const { return _uygulananSayisi; }

    std::optional<QDateTime> haftaBaslangicTarih() const;
    std::optional<QDateTime> haftaBitisTarih() const;
    // Applied activities per activity, 0 to 1; none for a plan without activities.
    std::optional<double> ilerlemeOrani() const;

private:
    qint64 _id = 0;
    std::optional<qint64> _sinifId;
    std::optional<QString> _sinifAd;
    QString _baslik;
    std::optional<QString> _aciklama;
    QString _haftaBaslangic;
    std::optional<QString> _haftaBitis;
    std::optional<QString> _tema;
    std::optional<QString> _kazanimlar;
    std::optional<QString> _materyaller;
    QString _durum;
    qint64 _aktiviteSayisi = 0;
    qint64 _uygulananSayisi = 0;
};

class EgitimPlanAktivite {
public:
    EgitimPlanAktivite() = default;
    static EgitimPlanAktivite fromJson(const boost::json::object &json);
    // A copy with the applied flag replaced.
    EgitimPlanAktivite copyWith(bool uygulandi) const;

    qint64 id() const { return _id; }
    qint64 planId() const { return _planId; }
    const QString &gun() const { return _gun; }   // "pzt" ... "paz"
    const std::optional<QString> &saatBaslangic() const { return _saatBaslangic; }
    const std::optional<QString> &saatBitis() const { return _saatBitis; }
    const QString &etkinlikAdi() const { return _etkinlikAdi; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const QString &gelisimAlani() const { return _gelisimAlani; }
    const std::optional<QString> &materyal() const { return _materyal; }
    const std::optional<QString> &notAlani() const { return _notAlani; }
    qint64 sira() const { return _sira; }
    bool uygulandi() const { return _uygulandi; }

    QString gelisimEtiket() const { return gelisimAlaniEtiketi(_gelisimAlani); }
    // The day's name; an unknown code is returned unchanged.
    QString gunEtiket() const;
    // "09:00 → 10:30", the start alone without a usable end; none without a usable start.
    std::optional<QString> saatAraligi() const;

private:
    qint64 _id = 0;
    qint64 _planId = 0;
    QString _gun;
    std::optional<QString> _saatBaslangic;
    std::optional<QString> _saatBitis;
    QString _etkinlikAdi;
    std::optional<QString> _aciklama;
    QString _gelisimAlani;
    std::optional<QString> _materyal;
    std::optional<QString> _notAlani;
    qint64 _sira = 0;
    bool _uygulandi = false;
};

} // namespace ortak
