#pragma once
// The messaging records as the backend's JSON becomes them: a chat as the signed-in user sees
// it, one message, and a person one can write to. Immutable values: a change builds a new record.
// Readers never fail on missing or mistyped keys.
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

enum class MesajTipi { metin, resim, video, pdf, dosya, ses, sistem };

// Exact wire codes only; anything else (other letter case, absent) is plain text.
MesajTipi mesajTipiParse(const QString &text);
QString mesajTipiKodu(MesajTipi tip);

struct MesajKullanici {
    QString rol;
    qint64 id = 0;
    QString ad_soyad;
    QString foto_url;
    std::optional<QString> email;
    std::optional<QString> telefon;
    bool ayni_kurum = false;
    qint64 son_okuma_mesaj_id = 0;

    static MesajKullanici fromJson(const boost::json::object &json);
    // Two entries are the same person when role and id agree (ids are per role).
    bool ayniKisi(const MesajKullanici &o) const { return rol == o.rol && id == o.id; }
    bool operator==(const MesajKullanici &) const = default;
};

struct MesajSohbet {
    qint64 id = 0;
    QString tip = QStringLiteral("bireysel");
    std::optional<QString> baslik;
    std::optional<qint64> kurum_id;
    std::optional<qint64> son_mesaj_id;
    std::optional<QDateTime> son_mesaj_tarihi;
    std::optional<QString> son_mesaj_icerik;
    std::optional<MesajTipi> son_mesaj_tipi;
    std::optional<QString> son_gonderen_rol;
    std::optional<qint64> son_gonderen_id;
    qint64 okunmamis = 0;
    bool sessiz = false;
    bool arsiv = false;
    QList<MesajKullanici> karsi_taraf;

    static MesajSohbet fromJson(const boost::json::object &json);
    std::optional<MesajKullanici> birincilKarsi() const;
    bool operator==(const MesajSohbet &) const = default;
};

// A message found by the chat's search: who wrote it, what, and when (as sent).
struct MesajAramaSonucu {
    QString gonderenAd;
    QString icerik;
    QString tarih;
    static MesajAramaSonucu fromJson(const boost::json::object &json);
    bool operator==(const MesajAramaSonucu &) const = default;
};

struct Mesaj {
    qint64 id = 0;
    qint64 sohbet_id = 0;
    QString gonderen_rol;
    qint64 gonderen_id = 0;
    std::optional<QString> icerik;
    MesajTipi mesaj_tipi = MesajTipi::metin;
    std::optional<QString> dosya_url;
    std::optional<QString> dosya_adi;
    std::optional<qint64> dosya_boyut;
    std::optional<qint64> ses_sure_sn;
    std::optional<qint64> yanit_id;
    bool silindi = false;
    std::optional<QDateTime> created_at;
    QString rol_renk = QStringLiteral("#666666");

    static Mesaj fromJson(const boost::json::object &json);
    boost::json::object toJsonForCache() const;
    bool gonderenKendisiMi(const QString &rol, qint64 id) const { return gonderen_rol == rol && gonderen_id == id; }
    // The attached file's address to fetch or open: `dosya_url` made absolute by the photo-address
    // rule (kept as sent in the record and its cache); empty without one.
    QString dosyaAdresi() const;
    // The form a deleted message keeps: who, when and what kind, nothing of its content.
    Mesaj silinmisHali() const;
    bool operator==(const Mesaj &) const = default;
};

// Labels of the five roles; exact comparison, "—" otherwise (their colours: rol_renk.h).
namespace MesajlasmaRol {
QString etiketOf(const QString &rol);
} // namespace MesajlasmaRol
