// The user record, the staff showcase card and the institution's contact card.
#include "app/records/ortak/kadro_model.h"
#include "app/records/ortak/user_model.h"
#include "app/services/api_services/api_base.h"
#include "model_test_util.h"

#include <QTest>
#include <boost/json/serialize.hpp>

namespace json = boost::json;
using mt::abs;
using mt::run;
using mt::v;

namespace {


// Maps the field names used in the data rows to lambdas that read them from a parsed user. A row
// may name just the fields it cares about, and userToJsonRoundTrip walks the whole table, so a
// getter added here joins that comparison too.
const mt::Getters<UserModel> &userGetters()
{
    // Built on the first call and then shared. The loop in userToJsonRoundTrip takes cbegin() and
    // cend() from two separate calls, which works because both reach this same object; returning
    // the table by value would compare iterators of two different containers.
    static const mt::Getters<UserModel> g = {
        {"id", [](const UserModel &m) { return v(m.id()); }},
        {"role", [](const UserModel &m) { return v(m.role()); }},
        {"email", [](const UserModel &m) { return v(m.email()); }},
        {"phone", [](const UserModel &m) { return v(m.phone()); }},
        {"ad", [](const UserModel &m) { return v(m.ad()); }},
        {"soyad", [](const UserModel &m) { return v(m.soyad()); }},
        {"fotoUrl", [](const UserModel &m) { return v(m.fotoUrl()); }},
        {"kresId", [](const UserModel &m) { return v(m.kresId()); }},
        {"aktif", [](const UserModel &m) { return v(m.aktif()); }},
        {"sonGiris", [](const UserModel &m) { return v(m.sonGiris()); }},
        {"kresAd", [](const UserModel &m) { return v(m.kresAd()); }},
        {"createdAt", [](const UserModel &m) { return v(m.createdAt()); }},
        {"fullName", [](const UserModel &m) { return v(m.fullName()); }},
    };
    return g;
}

// The table has no entry for ad, soyad or phone. The two names are checked through the joined
// fullName, and rolEtiket is a derived text that depends on both the role and kadromuzUnvan.
const mt::Getters<KadroUyesi> &kadroGetters()
{
    static const mt::Getters<KadroUyesi> g = {
        {"id", [](const KadroUyesi &m) { return v(m.id()); }},
        {"role", [](const KadroUyesi &m) { return v(m.role()); }},
        {"fotoUrl", [](const KadroUyesi &m) { return v(m.fotoUrl()); }},
        {"email", [](const KadroUyesi &m) { return v(m.email()); }},
        {"kadromuzGizle", [](const KadroUyesi &m) { return v(m.kadromuzGizle()); }},
        {"kadromuzUnvan", [](const KadroUyesi &m) { return v(m.kadromuzUnvan()); }},
        {"kadromuzSira", [](const KadroUyesi &m) { return v(m.kadromuzSira()); }},
        {"fullName", [](const KadroUyesi &m) { return v(m.fullName()); }},
        {"rolEtiket", [](const KadroUyesi &m) { return v(m.rolEtiket()); }},
    };
    return g;
}

// latitude and longitude go through v() like the texts, so a missing coordinate shows up in the
// rows as an empty QVariant and not as 0, which would be a real place on the map.
const mt::Getters<KresIletisim> &iletisimGetters()
{
    static const mt::Getters<KresIletisim> g = {
        {"id", [](const KresIletisim &m) { return v(m.id()); }},
        {"ad", [](const KresIletisim &m) { return v(m.ad()); }},
        {"telefon", [](const KresIletisim &m) { return v(m.telefon()); }},
        {"il", [](const KresIletisim &m) { return v(m.il()); }},
        {"latitude", [](const KresIletisim &m) { return v(m.latitude()); }},
        {"longitude", [](const KresIletisim &m) { return v(m.longitude()); }},
        {"logoUrl", [](const KresIletisim &m) { return v(m.logoUrl()); }},
        {"kapakUrl", [](const KresIletisim &m) { return v(m.kapakUrl()); }},
        {"hakkinda", [](const KresIletisim &m) { return v(m.hakkinda()); }},
    };
    return g;
}

const mt::Getters<DestekBilgisi> &destekGetters()
{
    static const mt::Getters<DestekBilgisi> g = {
        {"ad", [](const DestekBilgisi &m) { return v(m.ad()); }},
        {"telefon", [](const DestekBilgisi &m) { return v(m.telefon()); }},
        {"email", [](const DestekBilgisi &m) { return v(m.email()); }},
        {"web", [](const DestekBilgisi &m) { return v(m.web()); }},
    };
    return g;
}

// Shared by the "full" row, the round trip and the copyWith test, so a changed value has to be
// changed in their expectations as well. It mixes input forms: a relative photo path, a number for
// aktif, a last login without a zone and a creation time ending in Z.
const QByteArray kTamKullanici = R"({"id": 41, "role": "veli", "email": "ada@ornek.com", "phone": "0532 111 22 33",
    "ad": "Ada", "soyad": "Kaya", "foto_url": "uploads/u/41.jpg", "kres_id": 3, "aktif": 1,
    "son_giris": "2024-05-01 08:30:00", "kres_ad": "Papatya Kreş", "created_at": "2023-09-01T10:00:00Z"})";

} // namespace

// Qt Test calls the private slots itself. A slot whose name ends in _data fills the table for the
// slot named without that ending, which then runs once per row; the three slots without such a
// partner run once.
class tst_ModelUser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void user_data();
    // The body can stay this short because the row carries the JSON and the expected result, while
    // the getter table tells run() how to read the fields of this type.
    void user() { run(userGetters()); }
    void userToJsonRoundTrip();
    void userToJsonWithoutDates();
    void userCopyWith();
    void kadro_data();
    void kadro() { run(kadroGetters()); }
    void iletisim_data();
    void iletisim() { run(iletisimGetters()); }
    void destek_data();
    void destek() { run(destekGetters()); }
};

// Rows pin down which fields are strict and which fall back quietly. A bad id stops the
// conversion, whereas odd values in aktif, kres_id or son_giris end in a default or an empty
// value.
void tst_ModelUser::user_data()
{
    // Has to come before the first row, since Qt Test needs the columns of a table to be known
    // when a row is added.
    mt::conversionColumns();
    // The two times are read differently: "2024-05-01 08:30:00" has no zone and becomes local
    // time, while the trailing Z makes 10:00 on 2023-09-01 a UTC time.
    MT_OK("full", kTamKullanici,
          {{"id", 41}, {"role", "veli"}, {"email", "ada@ornek.com"}, {"phone", "0532 111 22 33"}, {"ad", "Ada"},
           {"soyad", "Kaya"}, {"fotoUrl", abs("/uploads/u/41.jpg")}, {"kresId", 3}, {"aktif", true},
           {"sonGiris", mt::local(2024, 5, 1, 8, 30)}, {"kresAd", "Papatya Kreş"},
           {"createdAt", QDateTime(QDate(2023, 9, 1), QTime(10, 0), Qt::UTC)}, {"fullName", "Ada Kaya"}});
    // With nothing but an id, role, email and ad become empty strings, while phone, fotoUrl,
    // kresId and the dates are absent. A user without the aktif key counts as active.
    MT_OK("minimal", R"({"id": 5})",
          {{"id", 5}, {"role", ""}, {"email", ""}, {"phone", QVariant()}, {"ad", ""}, {"fotoUrl", QVariant()},
           {"kresId", QVariant()}, {"aktif", true}, {"sonGiris", QVariant()}, {"kresAd", QVariant()},
           {"createdAt", QVariant()}, {"fullName", ""}});
    // The fraction is cut off, not rounded, otherwise 12.9 would give 13.
    MT_OK("id 12.9 truncated", R"({"id": 12.9})", {{"id", 12}});
    // The last argument is the JSON key the failure is expected to name. Text is refused even when
    // it holds digits, so "12" is not turned into 12.
    MT_FAIL("id as text", R"({"id": "12"})", "id");
    MT_FAIL("id missing", R"({"ad": "Ada"})", "id");
    MT_FAIL("id null", R"({"id": null})", "id");
    // A number is active when it equals 1, whether written 1 or 1.0. The rows for 0 and 2 show
    // that this is not a test for non-zero.
    MT_OK("aktif 1.0", R"({"id": 1, "aktif": 1.0})", {{"aktif", true}});
    MT_OK("aktif 0", R"({"id": 1, "aktif": 0})", {{"aktif", false}});
    MT_OK("aktif 2", R"({"id": 1, "aktif": 2})", {{"aktif", false}});
    // Values that are not numbers are passed over and the default of true remains, so neither the
    // text "0" nor a JSON false switches a user off.
    MT_OK("aktif text 0 stays active", R"({"id": 1, "aktif": "0"})", {{"aktif", true}});
    MT_OK("aktif false stays active", R"({"id": 1, "aktif": false})", {{"aktif", true}});
    // Unlike id, an unsuitable kres_id does not fail the record; the user is simply read as having
    // no kres_id.
    MT_OK("kres_id as text is none", R"({"id": 1, "kres_id": "3"})", {{"kresId", QVariant()}});
    // A date without a time becomes midnight local time. The next two rows show that an empty or
    // unreadable text gives no date and lets the rest of the record through.
    MT_OK("son_giris date alone", R"({"id": 1, "son_giris": "2024-05-01"})", {{"sonGiris", mt::local(2024, 5, 1)}});
    MT_OK("son_giris empty", R"({"id": 1, "son_giris": ""})", {{"sonGiris", QVariant()}});
    MT_OK("son_giris word", R"({"id": 1, "son_giris": "dün"})", {{"sonGiris", QVariant()}});
    // A full address passes through untouched, while a relative path is completed by abs().
    // "uploads/u/41.jpg" in the full record and "/uploads/a.jpg" below both end up with a single
    // slash before uploads.
    MT_OK("absolute photo kept", R"({"id": 1, "foto_url": "https://cdn.ornek.com/a.jpg"})",
          {{"fotoUrl", "https://cdn.ornek.com/a.jpg"}});
    MT_OK("photo with leading slash", R"({"id": 1, "foto_url": "/uploads/a.jpg"})", {{"fotoUrl", abs("/uploads/a.jpg")}});
    // Empty is kept apart from missing: "" stays an empty string here, while the minimal row
    // expects no value.
    MT_OK("empty photo stays empty", R"({"id": 1, "foto_url": ""})", {{"fotoUrl", ""}});
    // The joined name must not keep a trailing space when the surname is missing.
    MT_OK("name without surname", R"({"id": 1, "ad": "Ada"})", {{"fullName", "Ada"}});
}

// Parses the full record, writes it out, checks the written form and then parses that output
// again, so toJson and fromJson are held to the same format.
void tst_ModelUser::userToJsonRoundTrip()
{
    const UserModel u = UserModel::fromJson(mt::obj(kTamKullanici));
    const json::object out = u.toJson();
    QStringList keys;
    for (const auto &entry : out)
        keys << QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size()));
    // A Boost.JSON object is walked in insertion order and the lists are compared in order, so
    // this fixes the sequence in which toJson writes its keys as well as their names.
    QCOMPARE(keys, (QStringList{"id", "role", "email", "phone", "ad", "soyad", "foto_url", "kres_id", "aktif",
                                "son_giris", "kres_ad", "created_at"}));
    // Boost.JSON keeps signed, unsigned and floating numbers as separate kinds, so this would
    // catch an id written as 41.0.
    QVERIFY(out.at("id").is_int64());
    // aktif has to be written as a number. fromJson ignores a JSON boolean and keeps its default
    // of true, so writing false would bring an inactive user back as active.
    QCOMPARE(out.at("aktif"), json::value(1));
    // The local time is written without a zone and the UTC one below with a Z. Mixing them up
    // would shift the moment on the next read wherever local time differs from UTC.
    QCOMPARE(out.at("son_giris"), json::value("2024-05-01T08:30:00.000"));
    QCOMPARE(out.at("created_at"), json::value("2023-09-01T10:00:00.000Z"));
    // The completed address is written, not the relative path that came in. Parsing it again
    // changes nothing, because full addresses are left as they are.
    QCOMPARE(QString::fromStdString(std::string(out.at("foto_url").as_string())), abs("/uploads/u/41.jpg"));

    const UserModel back = UserModel::fromJson(out);
    // Expected values are read from the first object through the getter table, so the comparison
    // covers the derived fullName too and needs no second list of fields.
    QVariantMap expected;
    for (auto it = userGetters().cbegin(); it != userGetters().cend(); ++it)
        expected.insert(it.key(), it.value()(u));
    mt::compareFields(back, expected, userGetters());
}

void tst_ModelUser::userToJsonWithoutDates()
{
    const UserModel u = UserModel::fromJson(mt::obj(R"({"id": 2, "aktif": 0})"));
    const json::object out = u.toJson();
    // at() throws when a key is missing, so these checks also prove that absent values are written
    // as explicit nulls and not left out.
    QVERIFY(out.at("son_giris").is_null());
    QVERIFY(out.at("created_at").is_null());
    QVERIFY(out.at("phone").is_null());
    QVERIFY(out.at("kres_id").is_null());
    QCOMPARE(out.at("aktif"), json::value(0));
    QCOMPARE(UserModel::fromJson(out).aktif(), false);
}

// copyWith takes a group of optional changes and returns a new user. The designated initialisers
// must follow the order in which the fields are declared, here ad before soyad and aktif before
// fotoUrl.
void tst_ModelUser::userCopyWith()
{
    const UserModel u = UserModel::fromJson(mt::obj(kTamKullanici));
    const UserModel profil = u.copyWith({.ad = QStringLiteral("Deniz"), .soyad = QStringLiteral("Ak")});
    QCOMPARE(profil.ad(), QStringLiteral("Deniz"));
    QCOMPARE(profil.soyad(), QStringLiteral("Ak"));
    QCOMPARE(profil.phone(), u.phone());        // not given: kept
    QCOMPARE(profil.fotoUrl(), u.fotoUrl());
    QCOMPARE(profil.id(), u.id());
    QCOMPARE(profil.sonGiris(), u.sonGiris());
    QCOMPARE(u.ad(), QStringLiteral("Ada"));    // the original is unchanged

    // Giving false is a real change and must not be mistaken for a field that was not given, which
    // would leave the user active.
    const UserModel kapali = u.copyWith({.aktif = false, .fotoUrl = QStringLiteral("https://x/y.jpg")});
    QCOMPARE(kapali.aktif(), false);
    QCOMPARE(kapali.fotoUrl(), std::optional<QString>(QStringLiteral("https://x/y.jpg")));
    // None means "keep": a copy cannot clear the telephone.
    QCOMPARE(u.copyWith({.phone = std::nullopt}).phone(), u.phone());
}

// This record is stricter than the user: kadromuz_gizle and kadromuz_sira may be missing, but a
// value of the wrong type fails the conversion. The later rows trace how rolEtiket is chosen.
void tst_ModelUser::kadro_data()
{
    mt::conversionColumns();
    // The title wins over the role, so rolEtiket shows "Okul Öncesi Öğretmeni" although the role
    // is ogretmen. The null phone shows that an explicit null there is accepted.
    MT_OK("full", R"({"id": 9, "role": "ogretmen", "ad": "Elif", "soyad": "Şahin", "foto_url": "k/9.png",
                      "email": "e@x.com", "phone": null, "kadromuz_gizle": 1, "kadromuz_unvan": "Okul Öncesi Öğretmeni",
                      "kadromuz_sira": 3})",
          {{"id", 9}, {"fotoUrl", abs("/k/9.png")}, {"kadromuzGizle", true}, {"kadromuzSira", 3},
           {"kadromuzUnvan", "Okul Öncesi Öğretmeni"}, {"rolEtiket", "Okul Öncesi Öğretmeni"}, {"fullName", "Elif Şahin"}});
    MT_OK("minimal", R"({"id": 9})",
          {{"kadromuzGizle", false}, {"kadromuzSira", 0}, {"kadromuzUnvan", QVariant()}, {"rolEtiket", ""}});
    MT_FAIL("id missing", R"({"ad": "Elif"})", "id");
    // A boolean is refused here, while the full row takes the number 1 as hidden. The user's aktif
    // field would quietly ignore the same boolean.
    MT_FAIL("hidden as true", R"({"id": 9, "kadromuz_gizle": true})", "kadromuz_gizle");
    MT_FAIL("hidden as text", R"({"id": 9, "kadromuz_gizle": "1"})", "kadromuz_gizle");
    MT_FAIL("position as text", R"({"id": 9, "kadromuz_sira": "2"})", "kadromuz_sira");
    // A title made of spaces counts as no title, so the label falls back to the one for the role,
    // here "Öğretmen" for ogretmen.
    MT_OK("blank title, teacher", R"({"id": 9, "role": "ogretmen", "kadromuz_unvan": "   "})", {{"rolEtiket", "Öğretmen"}});
    MT_OK("manager", R"({"id": 9, "role": "kres"})", {{"rolEtiket", "Yönetici"}});
    // The title is trimmed before use: "  Müdür " gives "Müdür", and "Yönetici", the label for the
    // role kres, is not used.
    MT_OK("title trimmed", R"({"id": 9, "role": "kres", "kadromuz_unvan": "  Müdür "})", {{"rolEtiket", "Müdür"}});
    MT_OK("other role shown raw", R"({"id": 9, "role": "veli"})", {{"rolEtiket", "veli"}});
}

void tst_ModelUser::iletisim_data()
{
    mt::conversionColumns();
    // longitude is written as the whole number 29 and must still arrive as the double 29.0; a
    // reader that took just floating numbers would lose it.
    MT_OK("full", R"({"id": 3, "ad": "Papatya", "telefon": "0212", "il": "İstanbul", "latitude": 41.01,
                      "longitude": 29, "logo_url": "l.png", "kapak_url": "https://c/k.jpg", "hakkinda": "..."})",
          {{"id", 3}, {"ad", "Papatya"}, {"il", "İstanbul"}, {"latitude", 41.01}, {"longitude", 29.0},
           {"logoUrl", abs("/l.png")}, {"kapakUrl", "https://c/k.jpg"}});
    MT_OK("minimal", R"({"id": 3})", {{"ad", ""}, {"telefon", QVariant()}, {"latitude", QVariant()}, {"logoUrl", QVariant()}});
    // Null and missing are equal for a coordinate, but the text "41.0" in the next row is an error
    // and is not converted.
    MT_OK("latitude null", R"({"id": 3, "latitude": null})", {{"latitude", QVariant()}});
    MT_FAIL("latitude as text", R"({"id": 3, "latitude": "41.0"})", "latitude");
    MT_FAIL("id as text", R"({"id": "3"})", "id");
}

void tst_ModelUser::destek_data()
{
    mt::conversionColumns();
    // No key is required, so even an empty object gives a usable record with an empty ad and no
    // contact details.
    MT_OK("empty", "{}", {{"ad", ""}, {"telefon", QVariant()}, {"email", QVariant()}, {"web", QVariant()}});
    // The telephone arrives as a number and is turned into the text "4440000", in contrast to the
    // strict number fields, which refuse text.
    MT_OK("full", R"({"ad": "Destek", "telefon": 4440000, "email": "d@x.com", "web": "x.com"})",
          {{"ad", "Destek"}, {"telefon", "4440000"}, {"web", "x.com"}});
}

// Creates a main() with a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ModelUser)
#include "tst_model_user.moc"
