/*
 * Declares value types for what an institution publishes to its users: notices, documents and
 * polls with their results. Each type is filled by its own fromJson and offers read access only;
 * announcements and bulletins get a new read state through copyWith, which returns a changed copy.
 * Poll percentages are optional, so a caller has to handle the case without a base to count from.
 * Accessors that return references point into the object and are valid only as long as it lives.
 */
#pragma once
// Announcements, bulletins and polls with their options, comments and participation.
#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// One announcement, to the whole institution (no class) or to one class.
class Duyuru {
public:
    // Ids and counts start at 0, the date is invalid and the announcement is unread.
    Duyuru() = default;
    static Duyuru fromJson(const boost::json::object &json);
    // A copy with the read flag replaced.
    Duyuru copyWith(bool okundu) const;

    qint64 id() const { return _id; }
    qint64 kresId() const { return _kresId; }
    std::optional<qint64> sinifId() const { return _sinifId; }
    const QString &baslik() const { return _baslik; }
    const QString &icerik() const { return _icerik; }
    const QDateTime &createdAt() const { return _createdAt; }
    const std::optional<QString> &yazanAd() const { return _yazanAd; }
    const std::optional<QString> &yazanSoyad() const { return _yazanSoyad; }
    const std::optional<QString> &yazanRole() const { return _yazanRole; }
    const std::optional<QString> &sinifAd() const { return _sinifAd; }
    // The state for the current reader, while okuyanSayisi() is a total over readers.
    bool okundu() const { return _okundu; }
    qint64 okuyanSayisi() const { return _okuyanSayisi; }

    // Joins the optional first and last name of the author.
    QString yazanFullName() const;
    // Compares all fields, not just the id: two copies of one announcement that differ in the read
    // flag or the reader count are unequal, so a comparison notices such a change.
    bool operator==(const Duyuru &) const = default;

private:
    qint64 _id = 0;
    qint64 _kresId = 0;
    std::optional<qint64> _sinifId;
    QString _baslik;
    QString _icerik;
    QDateTime _createdAt;
    std::optional<QString> _yazanAd;
    std::optional<QString> _yazanSoyad;
    std::optional<QString> _yazanRole;
    std::optional<QString> _sinifAd;
    bool _okundu = false;
    qint64 _okuyanSayisi = 0;
};

// One monthly bulletin: a PDF document with an optional cover picture.
class Bulten {
public:
    Bulten() = default;
    static Bulten fromJson(const boost::json::object &json);
    // Sets the read flag to the given value, true or false, and keeps the rest.
    Bulten copyWith(bool okundu) const;

    qint64 id() const { return _id; }
    qint64 kresId() const { return _kresId; }
    std::optional<qint64> sinifId() const { return _sinifId; }
    const QString &baslik() const { return _baslik; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    // Can be none, so it has to be checked before the document is opened.
    const std::optional<QString> &pdfUrl() const { return _pdfUrl; }
    const std::optional<QString> &kapakUrl() const { return _kapakUrl; }
    const QDateTime &createdAt() const { return _createdAt; }
    const std::optional<QString> &sinifAd() const { return _sinifAd; }
    bool okundu() const { return _okundu; }
    qint64 okuyanSayisi() const { return _okuyanSayisi; }
    // Memberwise as for Duyuru, so a new read state or reader count makes two bulletins unequal.
    bool operator==(const Bulten &) const = default;

private:
    qint64 _id = 0;
    qint64 _kresId = 0;
    std::optional<qint64> _sinifId;
    QString _baslik;
    std::optional<QString> _aciklama;
    std::optional<QString> _pdfUrl;
    std::optional<QString> _kapakUrl;
    QDateTime _createdAt;
    std::optional<QString> _sinifAd;
    bool _okundu = false;
    qint64 _okuyanSayisi = 0;
};

// One option of a poll.
class AnketSecenek {
public:
    AnketSecenek() = default;
    // The options' order is not part of the record; it comes from the position in the poll's list.
    static AnketSecenek fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &metin() const { return _metin; }
    // Votes for this option alone; Anket::toplamOy() adds them up.
    qint64 oySayisi() const { return _oySayisi; }

private:
    qint64 _id = 0;
    QString _metin;
    qint64 _oySayisi = 0;
};

// One free comment given with a vote.
class AnketYorum {
public:
    AnketYorum() = default;
    // Keeps the text only, so a comment cannot be traced to a person or told apart by an id.
    static AnketYorum fromJson(const boost::json::object &json);

    const QString &yorum() const { return _yorum; }

private:
    QString _yorum;
};

// One poll.
class Anket {
public:
    // Gives an active poll without options, for which toplamOy() is 0 and katilimOrani() is none.
    Anket() = default;
    static Anket fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    std::optional<qint64> sinifId() const { return _sinifId; }
    const QString &baslik() const { return _baslik; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    // None for a poll without a last voting day.
    const std::optional<QDateTime> &sonOyTarihi() const { return _sonOyTarihi; }
    bool cokluSecim() const { return _cokluSecim; }
    bool serbestYorumAktif() const { return _serbestYorumAktif; }
    // The flag as received. It is not derived from sonOyTarihi(), so a caller that cares about the
    // deadline has to compare the date itself.
    bool aktif() const { return _aktif; }
    const QList<AnketSecenek> &secenekler() const { return _secenekler; }
    // The ids the user voted for. An entry that could not be read as an integer is kept as 0, so
    // the list has as many entries as the JSON array.
    const QList<qint64> &kullaniciOylari() const { return _kullaniciOylari; }
    // Counts people, unlike toplamOy(), which counts votes.
    qint64 oyVerenSayisi() const { return _oyVerenSayisi; }
    // The base of katilimOrani(); with 0 there is no percentage.
    qint64 hedefSayisi() const { return _hedefSayisi; }
    const QList<AnketYorum> &yorumlar() const { return _yorumlar; }

    // The sum of the options' votes.
    qint64 toplamOy() const;
    // Voters per target in percent (0 to 100); none without a target.
    std::optional<double> katilimOrani() const;

private:
    qint64 _id = 0;
    std::optional<qint64> _sinifId;
    QString _baslik;
    std::optional<QString> _aciklama;
    std::optional<QDateTime> _sonOyTarihi;
    bool _cokluSecim = false;
    bool _serbestYorumAktif = false;
    // True to match fromJson, which also takes a missing field as active.
    bool _aktif = true;
    // In the order of the JSON array, which is the order to show them in.
    QList<AnketSecenek> _secenekler;
    QList<qint64> _kullaniciOylari;
    qint64 _oyVerenSayisi = 0;
    qint64 _hedefSayisi = 0;
    QList<AnketYorum> _yorumlar;
};

// One person in a poll's participation lists.
class AnketKatilimci {
public:
    AnketKatilimci() = default;
    static AnketKatilimci fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &ad() const { return _ad; }
    const QString &soyad() const { return _soyad; }

    // First and last name joined by the same helper as the author's name of an announcement.
    QString tamAd() const;

private:
    qint64 _id = 0;
    QString _ad;
    QString _soyad;
};

// Who took part in a poll and who did not.
class AnketKatilim {
public:
    // Both lists start empty, so oran() gives none until data is read.
    AnketKatilim() = default;
    static AnketKatilim fromJson(const boost::json::object &json);

    const QList<AnketKatilimci> &katilanlar() const { return _katilanlar; }
    const QList<AnketKatilimci> &katilmayanlar() const { return _katilmayanlar; }

    // Participants per everyone listed, in percent (0 to 100); none when both lists are empty.
    std::optional<double> oran() const;

private:
    // The percentage comes from the sizes of these two lists, so there is no separate count that
    // has to be kept in step with them.
    QList<AnketKatilimci> _katilanlar;
    QList<AnketKatilimci> _katilmayanlar;
};
