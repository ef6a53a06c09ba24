/*
 * Holds the compliance report as a tree of read-only records. KresUyumluluk is the root, with one
 * branch for ratios and one for documents, and each branch pairs a summary with its detail lists.
 * Every record is filled by its static fromJson and has no setters, so a report does not change
 * field by field after parsing. Summaries are read from their own keys and are not computed from
 * the lists, so the two can disagree if the backend's figures do. KresUyumlulukApiService::getir
 * is the entry point that fetches and builds the tree.
 */
#pragma once
// Regulatory compliance of the signed-in user's nursery: teacher-to-child ratios by the
// Ministry of Education's age groups, and the expiry of inspection documents.
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>

#include <optional>

// Totals of the teacher-to-child ratios.
class MebOranOzet {
public:
    MebOranOzet() = default;
    static MebOranOzet fromJson(const boost::json::object &json);

    qint64 toplamCocuk() const { return _toplamCocuk; }
    qint64 toplamOgretmen() const { return _toplamOgretmen; }
    qint64 gerekenOgretmen() const { return _gerekenOgretmen; }
    // Check for a value before use; a default-constructed summary has none.
    const std::optional<double> &genelOran() const { return _genelOran; }
    qint64 yasBilinmeyen() const { return _yasBilinmeyen; }
    qint64 sinifsizCocuk() const { return _sinifsizCocuk; }
    // The three class counts are independent figures from the backend; nothing here checks that
    // they add up to the number of classes.
    qint64 uyumluSinif() const { return _uyumluSinif; }
    qint64 uyariSinif() const { return _uyariSinif; }
    qint64 ihlalSinif() const { return _ihlalSinif; }

private:
    qint64 _toplamCocuk = 0;
    qint64 _toplamOgretmen = 0;
    qint64 _gerekenOgretmen = 0;
    std::optional<double> _genelOran;
    qint64 _yasBilinmeyen = 0;
    qint64 _sinifsizCocuk = 0;
    qint64 _uyumluSinif = 0;
    qint64 _uyariSinif = 0;
    qint64 _ihlalSinif = 0;
};

// One age group of the regulation.
class MebYasGrubu {
public:
    MebYasGrubu() = default;
    static MebYasGrubu fromJson(const boost::json::object &json);

    const QString &ad() const { return _ad; }
    qint64 cocukSayisi() const { return _cocukSayisi; }
    // A whole number, unlike the measured ratios genelOran and oran, which are optional decimals.
    qint64 onerilenOran() const { return _onerilenOran; }
    qint64 gerekenOgretmen() const { return _gerekenOgretmen; }

private:
    QString _ad;
    qint64 _cocukSayisi = 0;
    qint64 _onerilenOran = 0;
    qint64 _gerekenOgretmen = 0;
};

// One class against the regulation.
class MebSinifOran {
public:
    MebSinifOran() = default;
    static MebSinifOran fromJson(const boost::json::object &json);

    const QString &ad() const { return _ad; }
    const QString &yasGrubu() const { return _yasGrubu; }
    qint64 cocukSayisi() const { return _cocukSayisi; }
    qint64 ogretmenSayisi() const { return _ogretmenSayisi; }
    // Empty when the backend states no capacity, so a caller computing free places has to handle
    // that case first.
    const std::optional<qint64> &kapasite() const { return _kapasite; }
    qint64 onerilenOran() const { return _onerilenOran; }
    qint64 onerilenMax() const { return _onerilenMax; }
    // Absent and 0 are different answers; show an absent ratio as unknown.
    const std::optional<double> &oran() const { return _oran; }
    const QString &durum() const { return _durum; }
    const QStringList &notlar() const { return _notlar; }

private:
    QString _ad;
    QString _yasGrubu;
    qint64 _cocukSayisi = 0;
    qint64 _ogretmenSayisi = 0;
    std::optional<qint64> _kapasite;
    qint64 _onerilenOran = 0;
    qint64 _onerilenMax = 0;
    std::optional<double> _oran;
    // Empty in a default-constructed record, but "uyumlu" after fromJson when the key is missing.
    QString _durum;
    // Free text lines in the backend's order; empty when notlar is missing or not a list.
    QStringList _notlar;
};

// Teacher-to-child ratios by the Ministry of Education's age groups.
class MebOran {
public:
    MebOran() = default;
    static MebOran fromJson(const boost::json::object &json);

    const MebOranOzet &ozet() const { return _ozet; }
    // The lists keep each age group and class as its own record; a class refers to its group only
    // through the text yasGrubu.
    const QList<MebYasGrubu> &yasGruplari() const { return _yasGruplari; }
    const QList<MebSinifOran> &siniflar() const { return _siniflar; }

private:
    MebOranOzet _ozet;
    QList<MebYasGrubu> _yasGruplari;
    QList<MebSinifOran> _siniflar;
};

// Counts of inspection documents by expiry.
class DenetimOzet {
public:
    DenetimOzet() = default;
    static DenetimOzet fromJson(const boost::json::object &json);

    qint64 toplam() const { return _toplam; }
    qint64 dolmus() const { return _dolmus; }
    // The 30 and 90 counts come from separate keys and are stored as sent. Nothing here settles
    // whether the second includes the first, so do not add them up on that assumption.
    qint64 yaklasan30() const { return _yaklasan30; }
    qint64 yaklasan90() const { return _yaklasan90; }
    qint64 gecerli() const { return _gecerli; }
    qint64 belirsiz() const { return _belirsiz; }

private:
    qint64 _toplam = 0;
    qint64 _dolmus = 0;
    qint64 _yaklasan30 = 0;
    qint64 _yaklasan90 = 0;
    qint64 _gecerli = 0;
    qint64 _belirsiz = 0;
};

// One inspection document.
class DenetimBelge {
public:
    DenetimBelge() = default;
    static DenetimBelge fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &baslik() const { return _baslik; }
    const QString &tip() const { return _tip; }
    // The expiry stays the text the backend sent; it is not parsed as a date here. Use kalanGun
    // for arithmetic.
    const QString &sonGecerlilik() const { return _sonGecerlilik; }
    const std::optional<qint64> &kalanGun() const { return _kalanGun; }
    const QString &durum() const { return _durum; }

private:
    qint64 _id = 0;
    QString _baslik;
    QString _tip;
    QString _sonGecerlilik;
    // Optional because 0 is itself a meaningful day count.
    std::optional<qint64> _kalanGun;
    // Filled with "belirsiz" by fromJson when the key is missing; empty only in a
    // default-constructed record or when sent that way.
    QString _durum;
};

// The expiry of inspection documents.
class DenetimDurum {
public:
    DenetimDurum() = default;
    static DenetimDurum fromJson(const boost::json::object &json);

    const DenetimOzet &ozet() const { return _ozet; }
    const QList<DenetimBelge> &belgeler() const { return _belgeler; }

private:
    DenetimOzet _ozet;
    QList<DenetimBelge> _belgeler;
};

// Regulatory compliance: ratios and inspection documents.
class KresUyumluluk {
public:
    KresUyumluluk() = default;
    static KresUyumluluk fromJson(const boost::json::object &json);

    // This and the accessors below return references into the report, so the report must outlive
    // them. Keep the result of getir in a variable before walking down the tree.
    const MebOran &mebOran() const { return _mebOran; }
    const DenetimDurum &denetim() const { return _denetim; }
    // The JSON key is "not", which C++ reserves as an operator word, hence the trailing
    // underscore.
    const QString &not_() const { return _not_; }

private:
    MebOran _mebOran;
    DenetimDurum _denetim;
    QString _not_;
};

// Holds no report and caches nothing: each getir call makes a new request, and the caller owns the
// result.
class KresUyumlulukApiService {
public:
    KresUyumlulukApiService() = delete;

    // Absent when the call failed; a number of the wrong kind throws ModelHatasi.
    static QCoro::Task<std::optional<KresUyumluluk>> getir();
};
