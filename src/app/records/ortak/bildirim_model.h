#pragma once
// A notification of the notification centre, its 14 categories and a delivery preference.
#include <QColor>
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <array>
#include <optional>

// The notification categories in their fixed order; an unknown code is `sistem`.
enum class BildirimKategori {
    mesaj,
    duyuru,
    akis,
    odeme,
    kurumZili,
    gunSonu,
    ders,
    yemek,
    saglik,
    gelisim,
    gorusme,
    aktivite,
    etkinlik,
    sistem,
};

inline constexpr std::array<BildirimKategori, 14> bildirimKategorileri = {
    BildirimKategori::mesaj,   BildirimKategori::duyuru,  BildirimKategori::akis,
    BildirimKategori::odeme,   BildirimKategori::kurumZili, BildirimKategori::gunSonu,
    BildirimKategori::ders,    BildirimKategori::yemek,   BildirimKategori::saglik,
    BildirimKategori::gelisim, BildirimKategori::gorusme, BildirimKategori::aktivite,
    BildirimKategori::etkinlik, BildirimKategori::sistem,
};

// The member of a wire code (exact match); every other code, the empty text included, is `sistem`.
BildirimKategori bildirimKategoriFromApi(QStringView kod);
BildirimKategori bildirimKategoriFromApi(const std::optional<QString> &kod);
// The wire code, also the key of per-category unread counts and preferences.
QString kod(BildirimKategori kategori);
QString etiket(BildirimKategori kategori);
// "BildirimKategori.kurumZili", for diagnostics.
QString debugText(BildirimKategori kategori);

// One notification addressed to one user.
class Bildirim {
public:
    Bildirim() = default;
    static Bildirim fromJson(const boost::json::object &json);
    // A read copy: `okundu` set, everything else kept.
    Bildirim copyWith() const;

    qint64 id() const { return _id; }
    std::optional<qint64> kresId() const { return _kresId; }
    const QString &aliciRol() const { return _aliciRol; }
    qint64 aliciId() const { return _aliciId; }
    BildirimKategori kategori() const { return _kategori; }
    const QString &baslik() const { return _baslik; }
    const std::optional<QString> &mesaj() const { return _mesaj; }
    const std::optional<QString> &referansTipi() const { return _referansTipi; }
    std::optional<qint64> referansId() const { return _referansId; }
    const std::optional<QString> &route() const { return _route; }
    const std::optional<QString> &kapakUrl() const { return _kapakUrl; }
    bool okundu() const { return _okundu; }
    const QDateTime &createdAt() const { return _createdAt; }

private:
    qint64 _id = 0;
    std::optional<qint64> _kresId;
    QString _aliciRol;
    qint64 _aliciId = 0;
    BildirimKategori _kategori = BildirimKategori::sistem;
    QString _baslik;
    std::optional<QString> _mesaj;
    std::optional<QString> _referansTipi;
    std::optional<qint64> _referansId;
    std::optional<QString> _route;
    std::optional<QString> _kapakUrl;
    bool _okundu = false;
    QDateTime _createdAt;
};

// The delivery channels a user has switched on for one category (only the literal true counts).
class BildirimTercih {
public:
    BildirimTercih() = default;
    static BildirimTercih fromJson(const boost::json::object &json);
    // What a category without a stored preference uses: push and in-app on, e-mail off.
    static BildirimTercih varsayilan();
    static BildirimTercih of(bool push, bool inApp, bool email);

    bool push() const { return _push; }
    bool inApp() const { return _inApp; }
    bool email() const { return _email; }

private:
    bool _push = false;
    bool _inApp = false;
    bool _email = false;
};
