/*
 * Value types for payment data, filled from JSON by their static fromJson functions and then read
 * through const getters. There are no setters, so a changed record means assigning a whole new
 * object. Optional members keep "not given" apart from zero or empty text, while plain members
 * hold a default or a fallback. OdemeModel works out its remaining and discount amounts on request
 * from the stored figures, whereas OdemeOzet carries totals that the backend has already computed.
 */
#pragma once
// Fee instalments with their payment status, a parent's payment summary, scholarships and
// contracts.
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <array>
#include <optional>

// The payment status of an instalment, in order; an unknown code is `odenmedi`.
enum class OdemeDurum { odenmedi, odendi, kismi };

// Lists the statuses in declaration order for code that walks through them. A new status needs an
// entry here and in the code and name tables of the .cpp file; a larger size without a new entry
// would leave a second `odenmedi` in the spare slot.
inline constexpr std::array<OdemeDurum, 3> odemeDurumlari = {OdemeDurum::odenmedi, OdemeDurum::odendi,
                                                              OdemeDurum::kismi};

OdemeDurum odemeDurumFromKod(QStringView kod);
// Going from code to status and back keeps the three known codes, but an unknown one comes back as
// "odenmedi", so the original text is lost.
QString kod(OdemeDurum durum);
// Built from the type and member names for diagnostics; use kod() for text that goes to the
// backend.
QString debugText(OdemeDurum durum);

// One instalment of a child's fees.
class OdemeModel {
public:
    // A default object differs from one read from an empty field: its type is empty text rather
    // than "Aidat", and its due date is an invalid QDateTime.
    OdemeModel() = default;
    static OdemeModel fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    // The getters that return references point into this object, so copy the value if it must
    // outlive the model, above all when calling on a temporary.
    const QString &donem() const { return _donem; }
    const QString &tur() const { return _tur; }
    const QDateTime &vadeTarihi() const { return _vadeTarihi; }
    // False when the backend gave no readable due date (vadeTarihi() is then the reading time).
    bool vadeOkundu() const { return _vadeOkundu; }
    double tutar() const { return _tutar; }
    // Empty when no gross amount was read, which indirimTutari() treats as no discount.
    std::optional<double> brutTutar() const { return _brutTutar; }
    double odenen() const { return _odenen; }
    const std::optional<QDateTime> &odemeTarihi() const { return _odemeTarihi; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    OdemeDurum durum() const { return _durum; }
    const std::optional<QString> &cocukAd() const { return _cocukAd; }
    const std::optional<QString> &cocukSoyad() const { return _cocukSoyad; }
    const std::optional<QString> &kresAdi() const { return _kresAdi; }
    const std::optional<QString> &dekontUrl() const { return _dekontUrl; }
    const QString &dekontDurum() const { return _dekontDurum; }   // "yok", "onaylandi", "reddedildi", ...
    const std::optional<QString> &dekontNot() const { return _dekontNot; }
    bool onlineAktif() const { return _onlineAktif; }

    double kalan() const;          // never below 0
    double indirimTutari() const;  // never below 0; 0 without a gross amount
    QString cocukAdi() const;

private:
    qint64 _id = 0;
    QString _donem;
    QString _tur;
    QDateTime _vadeTarihi;
    // Starts false to agree with the unset due date above; fromJson sets both from the same key.
    bool _vadeOkundu = false;
    double _tutar = 0;
    std::optional<double> _brutTutar;
    double _odenen = 0;
    std::optional<QDateTime> _odemeTarihi;
    std::optional<QString> _aciklama;
    OdemeDurum _durum = OdemeDurum::odenmedi;
    std::optional<QString> _cocukAd;
    std::optional<QString> _cocukSoyad;
    std::optional<QString> _kresAdi;
    std::optional<QString> _dekontUrl;
    // Stays text, so codes beyond the known ones survive. fromJson supplies "yok" when there is
    // none, but a default object holds empty text.
    QString _dekontDurum;
    std::optional<QString> _dekontNot;
    bool _onlineAktif = false;
};

// A parent's payment summary.
class OdemeOzet {
public:
    OdemeOzet() = default;
    static OdemeOzet fromJson(const boost::json::object &json);

    qint64 odenmedi() const { return _odenmedi; }
    qint64 kismi() const { return _kismi; }
    double toplamTutar() const { return _toplamTutar; }
    double odenen() const { return _odenen; }
    // Independent of toplamTutar() and odenen(); nothing here makes the three figures agree.
    double kalan() const { return _kalan; }

private:
    qint64 _odenmedi = 0;
    qint64 _kismi = 0;
    double _toplamTutar = 0;
    double _odenen = 0;
    double _kalan = 0;
};

// A scholarship or discount granted to a child.
class BursModel {
public:
    BursModel() = default;
    static BursModel fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    // None means that no rate was read, which callers should keep apart from a rate of 0.
    std::optional<double> oranYuzde() const { return _oranYuzde; }
    const std::optional<QString> &neden() const { return _neden; }

private:
    qint64 _id = 0;
    std::optional<double> _oranYuzde;
    std::optional<QString> _neden;
};

// A contract between the institution and a parent.
class SozlesmeModel {
public:
    SozlesmeModel() = default;
    static SozlesmeModel fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &baslik() const { return _baslik; }
    // The three figures are read separately, so one may be present without the others and none is
    // derived from another.
    std::optional<double> aylikUcret() const { return _aylikUcret; }
    std::optional<double> toplamUcret() const { return _toplamUcret; }
    std::optional<double> indirimYuzde() const { return _indirimYuzde; }
    const std::optional<QDateTime> &baslangic() const { return _baslangic; }
    const std::optional<QDateTime> &bitis() const { return _bitis; }
    const QString &durum() const { return _durum; }
    const std::optional<QString> &pdfUrl() const { return _pdfUrl; }

private:
    qint64 _id = 0;
    QString _baslik;
    std::optional<double> _aylikUcret;
    std::optional<double> _toplamUcret;
    std::optional<double> _indirimYuzde;
    std::optional<QDateTime> _baslangic;
    std::optional<QDateTime> _bitis;
    QString _durum;
    std::optional<QString> _pdfUrl;
};
