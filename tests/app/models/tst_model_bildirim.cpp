// Notification and feed records with their vocabularies.
#include "app/modules/bildirim/widgets/bildirim_renkleri.h"
#include "app/records/ortak/akis_model.h"
#include "app/records/ortak/bildirim_model.h"
#include "app/services/api_services/api_base.h"
#include "model_test_util.h"

#include <QTest>

using mt::abs;
using mt::run;
using mt::v;

namespace {


// The keys are the names that bildirim_data() uses in its expected lists. Optional fields that are
// absent, such as kresId or kapakUrl, are expected as an invalid QVariant, which keeps them
// distinct from 0 or an empty string.
const mt::Getters<Bildirim> &bildirimGetters()
{
    static const mt::Getters<Bildirim> g = {
        {"id", [](const Bildirim &m) { return v(m.id()); }},
        {"kresId", [](const Bildirim &m) { return v(m.kresId()); }},
        {"aliciRol", [](const Bildirim &m) { return v(m.aliciRol()); }},
        {"aliciId", [](const Bildirim &m) { return v(m.aliciId()); }},
        {"kategori", [](const Bildirim &m) { return v(debugText(m.kategori())); }},
        {"baslik", [](const Bildirim &m) { return v(m.baslik()); }},
        {"mesaj", [](const Bildirim &m) { return v(m.mesaj()); }},
        {"referansTipi", [](const Bildirim &m) { return v(m.referansTipi()); }},
        {"referansId", [](const Bildirim &m) { return v(m.referansId()); }},
        {"route", [](const Bildirim &m) { return v(m.route()); }},
        {"kapakUrl", [](const Bildirim &m) { return v(m.kapakUrl()); }},
        {"okundu", [](const Bildirim &m) { return v(m.okundu()); }},
        {"createdAt", [](const Bildirim &m) { return v(m.createdAt()); }},
    };
    return g;
}

// These three switches are read by a stricter rule than the okundu flag of Bildirim, so they have
// their own rows in tercih_data() for values that merely look true.
const mt::Getters<BildirimTercih> &tercihGetters()
{
    static const mt::Getters<BildirimTercih> g = {
        {"push", [](const BildirimTercih &m) { return v(m.push()); }},
        {"inApp", [](const BildirimTercih &m) { return v(m.inApp()); }},
        {"email", [](const BildirimTercih &m) { return v(m.email()); }},
    };
    return g;
}

// The table covers the raw fields plus two results worked out from several inputs:
// paylasanFullName, joined from first name and surname, and medya, rendered as text from the whole
// attachment list.
const mt::Getters<AkisModel> &akisGetters()
{
    static const mt::Getters<AkisModel> g = {
        {"id", [](const AkisModel &m) { return v(m.id()); }},
        {"kresId", [](const AkisModel &m) { return v(m.kresId()); }},
        {"sinifId", [](const AkisModel &m) { return v(m.sinifId()); }},
        {"cocukId", [](const AkisModel &m) { return v(m.cocukId()); }},
        {"paylasanId", [](const AkisModel &m) { return v(m.paylasanId()); }},
        {"tip", [](const AkisModel &m) { return v(debugText(m.tip())); }},
        {"metin", [](const AkisModel &m) { return v(m.metin()); }},
        {"referansId", [](const AkisModel &m) { return v(m.referansId()); }},
        {"createdAt", [](const AkisModel &m) { return v(m.createdAt()); }},
        {"paylasanFoto", [](const AkisModel &m) { return v(m.paylasanFoto()); }},
        {"paylasanFullName", [](const AkisModel &m) { return v(m.paylasanFullName()); }},
        {"medya", [](const AkisModel &m) {
             // Each attachment becomes id, kind, url and cover separated by spaces, with a dash
             // for a missing cover and the word resim added when isResim() holds. An image with id
             // 1 and no cover therefore ends in "- resim".
             QStringList s;
             // The three texts go into one arg() call, which replaces the remaining markers in a
             // single pass. With chained calls, a percent sign and digit inside a url could be
             // taken for a marker by the next call.
             for (const AkisMedyaModel &x : m.medya())
                 s << QStringLiteral("%1 %2 %3 %4").arg(x.id()).arg(x.tip(), x.url(), x.kapakUrl().value_or(QStringLiteral("-")))
                          + (x.isResim() ? QStringLiteral(" resim") : QString());
             // The bar separates attachments, so a dropped or additional entry shows up in the
             // compared text, as does a change of order.
             return v(s.join(u'|'));
         }},
        {"begeniSayisi", [](const AkisModel &m) { return v(m.begeniSayisi()); }},
        {"yorumSayisi", [](const AkisModel &m) { return v(m.yorumSayisi()); }},
        {"begendim", [](const AkisModel &m) { return v(m.begendim()); }},
    };
    return g;
}

// The author's name, kullanici_id and akis_id appear in the JSON rows but have no entry here, so
// those rows do not check how they are read.
const mt::Getters<AkisYorumModel> &yorumGetters()
{
    static const mt::Getters<AkisYorumModel> g = {
        {"id", [](const AkisYorumModel &m) { return v(m.id()); }},
        {"kullaniciRol", [](const AkisYorumModel &m) { return v(m.kullaniciRol()); }},
        {"yorum", [](const AkisYorumModel &m) { return v(m.yorum()); }},
        {"createdAt", [](const AkisYorumModel &m) { return v(m.createdAt()); }},
        {"fotoUrl", [](const AkisYorumModel &m) { return v(m.fotoUrl()); }},
        {"benim", [](const AkisYorumModel &m) { return v(m.benim()); }},
    };
    return g;
}

} // namespace

class tst_ModelBildirim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kategori_data();
    void kategori();
    void bildirim_data();
    void bildirim() { run(bildirimGetters()); }
    void bildirimCopyWith();
    void tercih_data();
    void tercih() { run(tercihGetters()); }
    void tercihVarsayilan();
    void akis_data();
    void akis() { run(akisGetters()); }
    void akisCopyWith();
    void yorum_data();
    void yorum() { run(yorumGetters()); }
};

void tst_ModelBildirim::kategori_data()
{
    // A QVariant column can carry three different inputs that a QString column would blur: a code,
    // an empty string and no value at all. The last two have separate rows below.
    QTest::addColumn<QVariant>("code");   // QVariant(): none
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QColor>("end");

    // Labels pass through fromUtf8() because they hold Turkish letters. The colours are written
    // with alpha first, so 0xFFEC4899 is opaque, and fromRgba() keeps that alpha where the plain
    // QColor constructor from a QRgb would ignore it.
    const auto row = [](const char *name, const QVariant &code, int pos, const char *label, QRgb a, QRgb b) {
        QTest::newRow(name) << code << pos << QString::fromUtf8(label) << QColor::fromRgba(a) << QColor::fromRgba(b);
    };
    // The position is both the numeric value of the enum member and its index in
    // bildirimKategorileri. Inserting a category in the middle shifts the numbers of the rows
    // after it.
    row("mesaj", QStringLiteral("mesaj"), 0, "Mesajlar", 0xFFEC4899, 0xFFBE185D);
    row("kurum_zili", QStringLiteral("kurum_zili"), 4, "Kurum Zili", 0xFFFF6B9D, 0xFFFF82A9);
    row("gun_sonu", QStringLiteral("gun_sonu"), 5, "Gün Sonu", 0xFFFFD166, 0xFFFF9D58);
    row("aktivite", QStringLiteral("aktivite"), 11, "Aktivite İzinleri", 0xFFF59E0B, 0xFFFF9D58);
    row("etkinlik", QStringLiteral("etkinlik"), 12, "Etkinlikler", 0xFFFF6B9D, 0xFFFF9D58);
    row("sistem", QStringLiteral("sistem"), 13, "Sistem", 0xFF64748B, 0xFF94A3B8);
    // Codes are case-sensitive, so Mesaj with a capital is not the category mesaj. Unknown, empty
    // and missing codes all end at position 13, sistem, with its label and colours.
    row("capital is unknown", QStringLiteral("Mesaj"), 13, "Sistem", 0xFF64748B, 0xFF94A3B8);
    row("empty is unknown", QString(), 13, "Sistem", 0xFF64748B, 0xFF94A3B8);
    row("none is unknown", QVariant(), 13, "Sistem", 0xFF64748B, 0xFF94A3B8);
}

void tst_ModelBildirim::kategori()
{
    QFETCH(QVariant, code);
    QFETCH(int, position);
    QFETCH(QString, label);
    QFETCH(QColor, start);
    QFETCH(QColor, end);
    // An invalid QVariant stands for no code and becomes nullopt. The row with a null QString
    // still holds a valid QVariant, so it arrives as an optional containing an empty string and
    // takes the other path.
    const BildirimKategori k = bildirimKategoriFromApi(code.isValid() ? std::optional<QString>(code.toString()) : std::nullopt);
    QCOMPARE(int(k), position);
    // This ties the list to the enum: the member at index 4 has to be the one whose value is 4.
    // Code that indexes the list by category depends on both keeping the same order.
    QCOMPARE(k, bildirimKategorileri[size_t(position)]);
    QCOMPARE(etiket(k), label);
    QCOMPARE(gradient(k)[0], start);
    QCOMPARE(gradient(k)[1], end);
    // Every member's wire code reads back as that member.
    for (BildirimKategori each : bildirimKategorileri)
        QCOMPARE(bildirimKategoriFromApi(QStringView(kod(each))), each);
    // The debug name uses the C++ spelling kurumZili, not the wire code kurum_zili. The expected
    // category values in bildirim_data() rely on this form.
    QCOMPARE(debugText(BildirimKategori::kurumZili), QStringLiteral("BildirimKategori.kurumZili"));
}

void tst_ModelBildirim::bildirim_data()
{
    mt::conversionColumns();
    // The cover path arrives without a leading slash and is expected as the absolute address of
    // /k/1.jpg. The flag okundu is sent as the number 1 and read as true.
    MT_OK("full", R"({"id": 100, "kres_id": 2, "alici_rol": "ogretmen", "alici_id": 41, "kategori": "kurum_zili",
                      "baslik": "Zil", "mesaj": "Ada geldi", "referans_tipi": "cocuk", "referans_id": 9, "route": "/ogretmen/home",
                      "kapak_url": "k/1.jpg", "okundu": 1, "okundu_tarihi": "2024-05-01 10:00:00", "created_at": "2024-05-01 09:59:00"})",
          {{"id", 100}, {"kresId", 2}, {"aliciRol", "ogretmen"}, {"aliciId", 41}, {"kategori", "BildirimKategori.kurumZili"},
           {"mesaj", "Ada geldi"}, {"referansTipi", "cocuk"}, {"referansId", 9}, {"route", "/ogretmen/home"},
           {"kapakUrl", abs("/k/1.jpg")}, {"okundu", true}, {"createdAt", mt::local(2024, 5, 1, 9, 59)}});
    // Just the two ids are given, which shows the defaults: the recipient role is veli, the
    // category sistem, the title empty and the time mt::kNow. The message has no default text and
    // stays without a value.
    MT_OK("minimal", R"({"id": 100, "alici_id": 41})",
          {{"kresId", QVariant()}, {"aliciRol", "veli"}, {"kategori", "BildirimKategori.sistem"}, {"baslik", ""},
           {"mesaj", QVariant()}, {"referansId", QVariant()}, {"kapakUrl", QVariant()}, {"okundu", false},
           {"createdAt", mt::kNow}});
    MT_OK("empty date is now", R"({"id": 100, "alici_id": 41, "created_at": ""})", {{"createdAt", mt::kNow}});
    MT_OK("unknown category", R"({"id": 100, "alici_id": 41, "kategori": "ders_programi"})", {{"kategori", "BildirimKategori.sistem"}});
    // alici_id is required. kres_id and referans_id may be left out, but once sent they must be
    // numbers, as the last two rows show.
    MT_FAIL("recipient missing", R"({"id": 100})", "alici_id");
    MT_FAIL("id as text", R"({"id": "100", "alici_id": 41})", "id");
    MT_FAIL("kres_id as text", R"({"id": 100, "alici_id": 41, "kres_id": "2"})", "kres_id");
    MT_FAIL("referans_id as text", R"({"id": 100, "alici_id": 41, "referans_id": "9"})", "referans_id");
}

void tst_ModelBildirim::bildirimCopyWith()
{
    const Bildirim b = Bildirim::fromJson(mt::obj(R"({"id": 1, "alici_id": 2, "baslik": "X", "created_at": "2024-01-01"})"));
    // Called without arguments, copyWith() gives a copy marked as read. The source record lacks
    // okundu and so starts as unread, which makes the change visible, and the last check confirms
    // that the source itself was not altered.
    const Bildirim okundu = b.copyWith();
    QCOMPARE(okundu.okundu(), true);
    QCOMPARE(okundu.baslik(), QStringLiteral("X"));
    QCOMPARE(okundu.createdAt(), b.createdAt());
    QCOMPARE(b.okundu(), false);
}

void tst_ModelBildirim::tercih_data()
{
    mt::conversionColumns();
    // The number 1 and the text true both count as off; the JSON literal true switches a channel
    // on. Reusing the reader of Bildirim's okundu flag here would turn push on for this input.
    MT_OK("only the literal true counts", R"({"push": 1, "inapp": "true", "email": true})",
          {{"push", false}, {"inApp", false}, {"email", true}});
    MT_OK("empty", "{}", {{"push", false}, {"inApp", false}, {"email", false}});
}

void tst_ModelBildirim::tercihVarsayilan()
{
    // The built-in defaults have push and in-app on and email off, whereas an empty JSON object
    // gives three times off. A missing answer and an empty answer are therefore not
    // interchangeable.
    const BildirimTercih d = BildirimTercih::varsayilan();
    QVERIFY(d.push());
    QVERIFY(d.inApp());
    QVERIFY(!d.email());
}

void tst_ModelBildirim::akis_data()
{
    mt::conversionColumns();
    // Ids are read leniently, so kres_id sent as text 2 becomes 2. In the media list the plain
    // string x is skipped, the id sent as text is accepted, and a url that is already absolute
    // stays as it is while relative ones are completed.
    MT_OK("full", R"({"id": 15, "kres_id": "2", "sinif_id": 4, "cocuk_id": null, "paylasan_id": 41, "tip": "gun_sonu",
                      "metin": "Bugün", "referans_id": 8, "created_at": "2024-05-01 16:00:00", "paylasan_ad": "Elif",
                      "paylasan_soyad": "Şahin", "paylasan_foto": "/p/41.jpg", "paylasan_role": "ogretmen",
                      "medya": ["x", {"id": 1, "tip": "resim", "url": "m/1.jpg", "akis_id": 15, "sira": 1},
                                {"id": "2", "tip": "video", "url": "https://cdn/v.mp4", "kapak_url": "m/2.jpg"}],
                      "begeni_sayisi": 3, "yorum_sayisi": 1, "begendim": true})",
          {{"id", 15}, {"kresId", 2}, {"sinifId", 4}, {"cocukId", QVariant()}, {"paylasanId", 41}, {"tip", "AkisTip.gunSonu"},
           {"metin", "Bugün"}, {"referansId", 8}, {"createdAt", mt::local(2024, 5, 1, 16)}, {"paylasanFoto", abs("/p/41.jpg")},
           {"paylasanFullName", "Elif Şahin"},
           {"medya", QString(QStringLiteral("1 resim ") + abs("/m/1.jpg") + QStringLiteral(" - resim|2 video https://cdn/v.mp4 ")
                             + abs("/m/2.jpg"))},
           {"begeniSayisi", 3}, {"yorumSayisi", 1}, {"begendim", true}});
    MT_OK("minimal", "{}",
          {{"id", 0}, {"kresId", 0}, {"paylasanId", 0}, {"tip", "AkisTip.metin"}, {"medya", ""}, {"begeniSayisi", 0},
           {"begendim", false}, {"createdAt", mt::kNow}, {"paylasanFullName", ""}});
    MT_OK("id as text", R"({"id": "15"})", {{"id", 15}});
    // Text that is not a number gives id 0, the same as a missing id, and does not fail. A 0
    // therefore cannot be taken as an id the server sent.
    MT_OK("id as a word", R"({"id": "abc"})", {{"id", 0}});
    MT_OK("kind ders is text", R"({"tip": "ders"})", {{"tip", "AkisTip.metin"}});
    MT_OK("kind video", R"({"tip": "video"})", {{"tip", "AkisTip.video"}});
    // Counters do not share the leniency of ids: 4 sent as text is read as 0. Likewise begendim
    // needs the literal true, so the number 1 in the next row leaves it false.
    MT_OK("likes as text", R"({"begeni_sayisi": "4"})", {{"begeniSayisi", 0}});
    MT_OK("liked as 1", R"({"begendim": 1})", {{"begendim", false}});
    // A missing url is rendered as an empty text, which is why the expected string has two spaces
    // in a row before the dash.
    MT_OK("media url absent", R"({"medya": [{"id": 1, "tip": "resim"}]})", {{"medya", "1 resim  - resim"}});
    // Bad entries inside the list are skipped, but a medya value that is not a list at all makes
    // the conversion fail.
    MT_FAIL("media not a list", R"({"medya": {"id": 1}})", "medya");
}

void tst_ModelBildirim::akisCopyWith()
{
    const AkisModel a = AkisModel::fromJson(mt::obj(R"({"id": 1, "begeni_sayisi": 3, "yorum_sayisi": 1, "begendim": true})"));
    // The changes are passed with designated initializers, so fields left out keep the value of
    // the source: here the count goes from 1 to 2 while the like and its count stay.
    const AkisModel yorum = a.copyWith({.yorumSayisi = a.yorumSayisi() + 1});
    QCOMPARE(yorum.yorumSayisi(), 2);
    QCOMPARE(yorum.begendim(), true);
    QCOMPARE(yorum.begeniSayisi(), 3);
    // Setting begendim to false has to differ from not setting it, or an unlike would keep the old
    // true. The initializers must also follow the declaration order of the fields, begendim before
    // begeniSayisi.
    const AkisModel begeni = a.copyWith({.begendim = false, .begeniSayisi = 2});
    QCOMPARE(begeni.begendim(), false);
    QCOMPARE(begeni.begeniSayisi(), 2);
    QCOMPARE(begeni.yorumSayisi(), 1);
    QCOMPARE(a.begeniSayisi(), 3);
}

void tst_ModelBildirim::yorum_data()
{
    mt::conversionColumns();
    // The id is again accepted as text, giving 5, and the relative photo path is completed to an
    // absolute one.
    MT_OK("full", R"({"id": "5", "akis_id": 1, "kullanici_id": 2, "kullanici_rol": "veli", "yorum": "Harika",
                      "created_at": "2024-05-01 17:00:00", "ad": "Ada", "soyad": "Kaya", "foto_url": "u/2.jpg", "benim": true})",
          {{"id", 5}, {"kullaniciRol", "veli"}, {"yorum", "Harika"}, {"createdAt", mt::local(2024, 5, 1, 17)},
           {"fotoUrl", abs("/u/2.jpg")}, {"benim", true}});
    MT_OK("minimal", "{}", {{"id", 0}, {"yorum", ""}, {"fotoUrl", QVariant()}, {"benim", false}, {"createdAt", mt::kNow}});
    // Ownership needs the literal true in a comment. A number 1, which the teslim records and the
    // veli request form accept for their own benim, does not count here.
    MT_OK("own as 1 is not own", R"({"benim": 1})", {{"benim", false}});
}

// The tests compare QColor values, but QColor is a value type that works without a
// QGuiApplication, so the guiless main is enough.
QTEST_GUILESS_MAIN(tst_ModelBildirim)
#include "tst_model_bildirim.moc"
