/*
 * Carries a meeting and the people invited to it as two separate values, each filled by its own
 * fromJson. A meeting holds only the counts and the signed-in user's answer, not the participants
 * themselves, so the caller keeps the two together. Loaded values are not edited in place; a new
 * answer goes through copyWith, which returns another meeting.
 */
#pragma once
// A meeting the institution plans, and its invited participants. Numbers must be JSON integers.
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class Toplanti {
public:
    // Starts with ids and counts at 0, empty texts and no optional values, so tip and durum hold
    // no code until a loaded record is assigned.
    Toplanti() = default;
    static Toplanti fromJson(const boost::json::object &json);
    // A copy with the signed-in user's own answer replaced.
    Toplanti copyWith(const std::optional<QString> &benimRsvp) const;

    qint64 id() const { return _id; }
    qint64 kresId() const { return _kresId; }
    // Optional, unlike kresId, so test it before use.
    std::optional<qint64> sinifId() const { return _sinifId; }
    const std::optional<QString> &sinifAd() const { return _sinifAd; }
    const QString &baslik() const { return _baslik; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const QString &tarih() const { return _tarih; }   // date text
    const std::optional<QString> &baslangic() const { return _baslangic; }
    const std::optional<QString> &bitis() const { return _bitis; }
    const std::optional<QString> &lokasyon() const { return _lokasyon; }
    const std::optional<QString> &onlineLink() const { return _onlineLink; }
    const QString &tip() const { return _tip; }       // "veli", "genel", "ozel", "online"
    const QString &durum() const { return _durum; }   // "planlandi", "tamamlandi", "iptal"
    const std::optional<QString> &gundem() const { return _gundem; }
    const std::optional<QString> &kararlar() const { return _kararlar; }
    const std::optional<QString> &olusturanAd() const { return _olusturanAd; }
    const std::optional<QString> &olusturanSoyad() const { return _olusturanSoyad; }
    qint64 katilimciSayisi() const { return _katilimciSayisi; }
    // The count as loaded. copyWith does not adjust it, so after a changed answer it can differ
    // from benimRsvp until the meeting is read again.
    qint64 olumluSayisi() const { return _olumluSayisi; }
    const std::optional<QString> &benimRsvp() const { return _benimRsvp; }

    // True once the meeting's date lies more than a day before now; false without a date.
    bool gecmis() const;
    // Judges against the given moment instead of the clock; one value used for a whole list treats
    // all its rows alike. baslangic and bitis play no part in the result.
    bool gecmis(const QDateTime &simdi) const;
    // True for the type "online" or for a non-empty link. An "online" meeting may therefore come
    // without a link, so check onlineLink before opening it.
    bool isOnline() const;

private:
    qint64 _id = 0;
    qint64 _kresId = 0;
    std::optional<qint64> _sinifId;
    std::optional<QString> _sinifAd;
    QString _baslik;
    std::optional<QString> _aciklama;
    QString _tarih;
    std::optional<QString> _baslangic;
    std::optional<QString> _bitis;
    std::optional<QString> _lokasyon;
    std::optional<QString> _onlineLink;
    QString _tip;
    QString _durum;
    std::optional<QString> _gundem;
    std::optional<QString> _kararlar;
    std::optional<QString> _olusturanAd;
    std::optional<QString> _olusturanSoyad;
    qint64 _katilimciSayisi = 0;
    qint64 _olumluSayisi = 0;
    std::optional<QString> _benimRsvp;
};

// One invited person and the answer given. The meeting's id is not kept here, so the caller must
// know which meeting the participant came from.
class ToplantiKatilimci {
public:
    ToplantiKatilimci() = default;
    static ToplantiKatilimci fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    qint64 userId() const { return _userId; }
    // "geliyor", "gelmiyor", "katildi", "katilmadi", "belirsiz"
    const QString &rsvp() const { return _rsvp; }
    const QString &ad() const { return _ad; }
    const QString &soyad() const { return _soyad; }
    const QString &role() const { return _role; }
    const std::optional<QString> &telefon() const { return _telefon; }

    // Joined from ad and soyad on each call.
    QString tamAd() const;

private:
    qint64 _id = 0;
    qint64 _userId = 0;
    QString _rsvp;
    QString _ad;
    QString _soyad;
    QString _role;
    std::optional<QString> _telefon;
};
