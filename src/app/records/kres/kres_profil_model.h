#pragma once
// The institution's own profile as its management edits it: the feature switches of the fixed
// catalogue, the gallery photos and the profile answer.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <boost/json/value.hpp>

// One feature of the catalogue with its switch.
class KresOzellikModel {
public:
    KresOzellikModel(QString key, QString label, QString kategori, bool aktif = false)
        : _key(std::move(key)), _label(std::move(label)), _kategori(std::move(kategori)), _aktif(aktif) {}

    const QString &key() const { return _key; }
    const QString &label() const { return _label; }
    const QString &kategori() const { return _kategori; }
    bool aktif() const { return _aktif; }
    KresOzellikModel withAktif(bool aktif) const { return {_key, _label, _kategori, aktif}; }
    bool operator==(const KresOzellikModel &) const = default;

    // The twelve features in display order, every switch off.
    static const QList<KresOzellikModel> &katalog();
    // The catalogue with exactly the features of `aktifler` switched on.
    static QList<KresOzellikModel> katalogWith(const QSet<QString> &aktifler);

private:
    QString _key, _label, _kategori;
    bool _aktif = false;
};

// One photo of the gallery; the logo entry the client adds has the id -1.
class KresFotografModel {
public:
    static constexpr qint64 kLogoId = -1;

    KresFotografModel() = default;
    KresFotografModel(qint64 id, QString fotoUrl, QString fotoTipi, qint64 dosyaBoyutu)
        : _id(id), _fotoUrl(std::move(fotoUrl)), _fotoTipi(std::move(fotoTipi)), _dosyaBoyutu(dosyaBoyutu) {}

    qint64 id() const { return _id; }
    const QString &fotoUrl() const { return _fotoUrl; }
    const QString &fotoTipi() const { return _fotoTipi; }
    qint64 dosyaBoyutu() const { return _dosyaBoyutu; }
    QString fotoTipiText() const;
    QString dosyaBoyutuText() const;
    bool operator==(const KresFotografModel &) const = default;

    static QString fotoTipiText(const QString &tip);
    static QString dosyaBoyutuText(qint64 bytes);
    // The data of "kres/galeri/list"; an `id` or `dosya_boyutu` that is not a number throws
    // ModelHatasi (the whole answer is refused). Addresses are made absolute.
    static QList<KresFotografModel> listFromJson(const boost::json::value &data);

private:
    qint64 _id = 0;
    QString _fotoUrl;
    QString _fotoTipi = QStringLiteral("galeri");
    qint64 _dosyaBoyutu = 0;
};

// The answer of "kres/profil/get".
struct KresProfilBilgi {
    // The seventeen detail keys, in form order.
    static const QStringList &detayKeys();

    QString ad, telefon, email, adres, il, ilce, hakkinda, kapasite, acilisYili;
    // Every detail key with its text, the three fallbacks applied.
    QHash<QString, QString> detay;
    QSet<QString> ozellikler;

    static KresProfilBilgi fromJson(const boost::json::value &data);
};
