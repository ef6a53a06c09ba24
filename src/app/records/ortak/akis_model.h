#pragma once
// A post of the daily feed with its kind, media items and comments.
#include "app/records/ortak/page_of.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <array>
#include <optional>

// The kind of a feed post, in order; an unknown code is `metin`.
enum class AkisTip { gunSonu, resim, video, metin, duyuru };

inline constexpr std::array<AkisTip, 5> akisTipleri = {
    AkisTip::gunSonu, AkisTip::resim, AkisTip::video, AkisTip::metin, AkisTip::duyuru,
};

AkisTip akisTipFromKod(QStringView kod);
QString kod(AkisTip tip);
QString debugText(AkisTip tip);

// One photo or video of a post.
class AkisMedyaModel {
public:
    AkisMedyaModel() = default;
    static AkisMedyaModel fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &tip() const { return _tip; }              // "resim" or "video"
    const QString &url() const { return _url; }              // never none; empty when absent
    const std::optional<QString> &kapakUrl() const { return _kapakUrl; }

    bool isResim() const { return _tip == QLatin1String("resim"); }

private:
    qint64 _id = 0;
    QString _tip;
    QString _url;
    std::optional<QString> _kapakUrl;
};

// One post of the daily feed.
class AkisModel {
public:
    AkisModel() = default;
    static AkisModel fromJson(const boost::json::object &json);

    struct Changes {
        std::optional<bool> begendim;
        std::optional<qint64> begeniSayisi;
        std::optional<qint64> yorumSayisi;
    };
    AkisModel copyWith(const Changes &changes) const;

    qint64 id() const { return _id; }
    qint64 kresId() const { return _kresId; }
    std::optional<qint64> sinifId() const { return _sinifId; }
    std::optional<qint64> cocukId() const { return _cocukId; }
    qint64 paylasanId() const { return _paylasanId; }
    AkisTip tip() const { return _tip; }
    const std::optional<QString> &metin() const { return _metin; }
    std::optional<qint64> referansId() const { return _referansId; }
    const QDateTime &createdAt() const { return _createdAt; }
    const QString &paylasanAd() const { return _paylasanAd; }
    const QString &paylasanSoyad() const { return _paylasanSoyad; }
    const std::optional<QString> &paylasanFoto() const { return _paylasanFoto; }
    const std::optional<QString> &paylasanRole() const { return _paylasanRole; }
    const std::optional<QString> &cocukAd() const { return _cocukAd; }
    const std::optional<QString> &cocukSoyad() const { return _cocukSoyad; }
    const std::optional<QString> &sinifAd() const { return _sinifAd; }
    const QList<AkisMedyaModel> &medya() const { return _medya; }
    qint64 begeniSayisi() const { return _begeniSayisi; }
    qint64 yorumSayisi() const { return _yorumSayisi; }
    bool begendim() const { return _begendim; }

    QString paylasanFullName() const;

private:
    qint64 _id = 0;
    qint64 _kresId = 0;
    std::optional<qint64> _sinifId;
    std::optional<qint64> _cocukId;
    qint64 _paylasanId = 0;
    AkisTip _tip = AkisTip::metin;
    std::optional<QString> _metin;
    std::optional<qint64> _referansId;
    QDateTime _createdAt;
    QString _paylasanAd;
    QString _paylasanSoyad;
    std::optional<QString> _paylasanFoto;
    std::optional<QString> _paylasanRole;
    std::optional<QString> _cocukAd;
    std::optional<QString> _cocukSoyad;
    std::optional<QString> _sinifAd;
    QList<AkisMedyaModel> _medya;
    qint64 _begeniSayisi = 0;
    qint64 _yorumSayisi = 0;
    bool _begendim = false;
};

// One comment on a post.
class AkisYorumModel {
public:
    AkisYorumModel() = default;
    static AkisYorumModel fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &kullaniciRol() const { return _kullaniciRol; }
    const QString &yorum() const { return _yorum; }
    const QDateTime &createdAt() const { return _createdAt; }
    const QString &ad() const { return _ad; }
    const QString &soyad() const { return _soyad; }
    const std::optional<QString> &fotoUrl() const { return _fotoUrl; }
    bool benim() const { return _benim; }

private:
    qint64 _id = 0;
    QString _kullaniciRol;
    QString _yorum;
    QDateTime _createdAt;
    QString _ad;
    QString _soyad;
    std::optional<QString> _fotoUrl;
    bool _benim = false;
};

// One page of a feed as the backend answers it.
struct AkisSayfasi {
    QList<AkisModel> posts;
    bool hasMore = false;
    bool isEmpty() const { return posts.isEmpty(); }
    // "akis" (entries that are not objects skipped) and "has_more" (only the boolean true counts).
    static AkisSayfasi oku(const boost::json::value &data);
    // The same read as a page of a paged list.
    static PageOf<AkisModel> sayfa(const boost::json::value &data);
};
