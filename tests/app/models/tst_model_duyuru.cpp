// Announcement, bulletin and poll records.
#include "app/records/ortak/duyuru_models.h"
#include "app/services/api_services/api_base.h"
#include "model_test_util.h"

#include <QTest>

using mt::abs;
using mt::run;
using mt::v;

namespace {


// Each entry pairs a name with a lambda that reads one value and passes it through v(), so values
// of different types can sit in one table. The rows in duyuru_data() refer to getters by these
// names, so renaming a key here means renaming it there too. A getter that a row leaves out has no
// expected value, and that row says nothing about it.
const mt::Getters<Duyuru> &duyuruGetters()
{
    // Built on the first call and kept for the rest of the run, so the reference handed to run()
    // stays valid after this function returns.
    static const mt::Getters<Duyuru> g = {
        {"id", [](const Duyuru &m) { return v(m.id()); }},
        {"kresId", [](const Duyuru &m) { return v(m.kresId()); }},
        {"sinifId", [](const Duyuru &m) { return v(m.sinifId()); }},
        {"baslik", [](const Duyuru &m) { return v(m.baslik()); }},
        {"icerik", [](const Duyuru &m) { return v(m.icerik()); }},
        {"createdAt", [](const Duyuru &m) { return v(m.createdAt()); }},
        {"yazanRole", [](const Duyuru &m) { return v(m.yazanRole()); }},
        {"sinifAd", [](const Duyuru &m) { return v(m.sinifAd()); }},
        {"okundu", [](const Duyuru &m) { return v(m.okundu()); }},
        {"okuyanSayisi", [](const Duyuru &m) { return v(m.okuyanSayisi()); }},
        {"yazanFullName", [](const Duyuru &m) { return v(m.yazanFullName()); }},
    };
    return g;
}

// The two addresses go through v() as the model returns them, so a missing address can be told
// from an empty text: the minimal row expects a null QVariant for both, not "".
const mt::Getters<Bulten> &bultenGetters()
{
    static const mt::Getters<Bulten> g = {
        {"id", [](const Bulten &m) { return v(m.id()); }},
        {"aciklama", [](const Bulten &m) { return v(m.aciklama()); }},
        {"pdfUrl", [](const Bulten &m) { return v(m.pdfUrl()); }},
        {"kapakUrl", [](const Bulten &m) { return v(m.kapakUrl()); }},
        {"createdAt", [](const Bulten &m) { return v(m.createdAt()); }},
        {"okundu", [](const Bulten &m) { return v(m.okundu()); }},
        {"okuyanSayisi", [](const Bulten &m) { return v(m.okuyanSayisi()); }},
    };
    return g;
}

// Flattens the vote ids to one text so that a single comparison checks values, order and count
// together. The ids 3, 3, 0, 0 give "3,3,0,0", and an empty list gives "".
QString oylar(const QList<qint64> &list)
{
    QStringList s;
    for (qint64 x : list)
        s << QString::number(x);
    return s.join(u',');
}

// The three lists are written out as text because a row compares one value per name. Options keep
// id, text and vote count, while comments are reduced to their text, so a comment's role is not
// checked here.
const mt::Getters<Anket> &anketGetters()
{
    static const mt::Getters<Anket> g = {
        {"id", [](const Anket &m) { return v(m.id()); }},
        {"sinifId", [](const Anket &m) { return v(m.sinifId()); }},
        {"sonOyTarihi", [](const Anket &m) { return v(m.sonOyTarihi()); }},
        {"cokluSecim", [](const Anket &m) { return v(m.cokluSecim()); }},
        {"serbestYorumAktif", [](const Anket &m) { return v(m.serbestYorumAktif()); }},
        {"aktif", [](const Anket &m) { return v(m.aktif()); }},
        {"secenekler", [](const Anket &m) {
             // Builds id:text:votes for each option and joins them with a bar, as in
             // "10:Cumartesi:4|11:Pazar:0". A dropped, reordered or miscounted option therefore
             // changes the result.
             QStringList s;
             for (const AnketSecenek &x : m.secenekler())
                 s << QStringLiteral("%1:%2:%3").arg(x.id()).arg(x.metin()).arg(x.oySayisi());
             return v(s.join(u'|'));
         }},
        {"kullaniciOylari", [](const Anket &m) { return v(oylar(m.kullaniciOylari())); }},
        {"yorumlar", [](const Anket &m) {
             QStringList s;
             for (const AnketYorum &y : m.yorumlar())
                 s << y.yorum();
             return v(s.join(u'|'));
         }},
        {"toplamOy", [](const Anket &m) { return v(m.toplamOy()); }},
        {"katilimOrani", [](const Anket &m) { return v(m.katilimOrani()); }},
    };
    return g;
}

// The two lists are checked differently: participants by full name, those who did not take part by
// their number alone. A wrong name in the second list would not show here.
const mt::Getters<AnketKatilim> &katilimGetters()
{
    static const mt::Getters<AnketKatilim> g = {
        {"katilanlar", [](const AnketKatilim &m) {
             QStringList s;
             for (const AnketKatilimci &k : m.katilanlar())
                 s << k.tamAd();
             return v(s.join(u'|'));
         }},
        {"katilmayanSayisi", [](const AnketKatilim &m) { return v(m.katilmayanlar().size()); }},
        {"oran", [](const AnketKatilim &m) { return v(m.oran()); }},
    };
    return g;
}

} // namespace

// Qt Test pairs the slots by name: duyuru_data() fills the table first, then duyuru() runs once
// for each of its rows. A new model needs a getter table and both slots, and the suffix _data has
// to stay exact or the rows are never loaded. duyuruCopyWith() has no data slot and runs once.
class tst_ModelDuyuru : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void duyuru_data();
    void duyuru() { run(duyuruGetters()); }
    void duyuruCopyWith();
    void bulten_data();
    void bulten() { run(bultenGetters()); }
    void anket_data();
    void anket() { run(anketGetters()); }
    void katilim_data();
    void katilim() { run(katilimGetters()); }
};

void tst_ModelDuyuru::duyuru_data()
{
    mt::conversionColumns();
    // The flag arrives as the number 1 and is expected as true, and the author's two name parts
    // come out joined by one space.
    MT_OK("full", R"({"id": 7, "kres_id": 2, "sinif_id": 4, "baslik": "Gezi", "icerik": "Cuma günü", "created_at": "2024-05-01 09:00:00",
                      "yazan_ad": "Elif", "yazan_soyad": "Şahin", "yazan_role": "ogretmen", "sinif_ad": "Papatyalar",
                      "okundu": 1, "okuyan_sayisi": 12})",
          {{"id", 7}, {"kresId", 2}, {"sinifId", 4}, {"baslik", "Gezi"}, {"icerik", "Cuma günü"},
           {"createdAt", mt::local(2024, 5, 1, 9)}, {"yazanRole", "ogretmen"}, {"sinifAd", "Papatyalar"},
           {"okundu", true}, {"okuyanSayisi", 12}, {"yazanFullName", "Elif Şahin"}});
    // With just the two ids present, the class stays null, texts become empty, the count is 0 and
    // the creation time falls back to mt::kNow. The full name is "" and not a lone space, although
    // it is built from two parts.
    MT_OK("minimal", R"({"id": 7, "kres_id": 2})",
          {{"sinifId", QVariant()}, {"baslik", ""}, {"createdAt", mt::kNow}, {"okundu", false}, {"okuyanSayisi", 0},
           {"yazanFullName", ""}});
    MT_OK("read as true", R"({"id": 7, "kres_id": 2, "okundu": true})", {{"okundu", true}});
    // The flag accepts the number 1 or a real true. The text "1" is not an error, it simply counts
    // as unread.
    MT_OK("read as text 1 is unread", R"({"id": 7, "kres_id": 2, "okundu": "1"})", {{"okundu", false}});
    MT_OK("read 0", R"({"id": 7, "kres_id": 2, "okundu": 0})", {{"okundu", false}});
    // Wrong types are handled per field: a class id sent as text turns into null, which widens the
    // announcement to the whole institution, while kres_id or okuyan_sayisi sent as text makes the
    // conversion fail.
    MT_OK("class as text is the whole institution", R"({"id": 7, "kres_id": 2, "sinif_id": "4"})", {{"sinifId", QVariant()}});
    MT_OK("unreadable date is now", R"({"id": 7, "kres_id": 2, "created_at": "01/05/2024"})", {{"createdAt", mt::kNow}});
    MT_OK("author surname only", R"({"id": 7, "kres_id": 2, "yazan_soyad": "Şahin"})", {{"yazanFullName", "Şahin"}});
    // The last argument is the key the failure is expected to concern, so a row does not pass
    // merely because some other field was refused.
    MT_FAIL("id missing", R"({"kres_id": 2})", "id");
    MT_FAIL("kres_id as text", R"({"id": 7, "kres_id": "2"})", "kres_id");
    MT_FAIL("read count as text", R"({"id": 7, "kres_id": 2, "okuyan_sayisi": "3"})", "okuyan_sayisi");
}

// Checks that copyWith() changes the read flag in the copy alone: the count of 5 and the creation
// time carry over, and the source object keeps its own flag.
void tst_ModelDuyuru::duyuruCopyWith()
{
    // created_at is left out on purpose of the comparison below: the copy has to carry over the
    // fallback time already held by d, not work out another.
    const Duyuru d = Duyuru::fromJson(mt::obj(R"({"id": 7, "kres_id": 2, "okundu": 1, "okuyan_sayisi": 5})"));
    const Duyuru okunmadi = d.copyWith(false);
    QCOMPARE(okunmadi.okundu(), false);
    QCOMPARE(okunmadi.okuyanSayisi(), 5);
    QCOMPARE(okunmadi.createdAt(), d.createdAt());
    QCOMPARE(d.okundu(), true);
    const Bulten b = Bulten::fromJson(mt::obj(R"({"id": 1, "kres_id": 2})"));
    QCOMPARE(b.copyWith(true).okundu(), true);
    QCOMPARE(b.okundu(), false);
}

void tst_ModelDuyuru::bulten_data()
{
    mt::conversionColumns();
    // One path comes without a leading slash and one with it. Both must end up as an absolute
    // address with a single slash at the join, so "bulten/mayis.pdf" is expected as
    // abs("/bulten/mayis.pdf").
    MT_OK("relative addresses made absolute", R"({"id": 1, "kres_id": 2, "pdf_url": "bulten/mayis.pdf", "kapak_url": "/bulten/k.jpg",
                                                  "aciklama": "Mayıs", "okundu": true, "okuyan_sayisi": 3})",
          {{"pdfUrl", abs("/bulten/mayis.pdf")}, {"kapakUrl", abs("/bulten/k.jpg")}, {"aciklama", "Mayıs"},
           {"okundu", true}, {"okuyanSayisi", 3}});
    // A missing path stays null. It must not turn into the bare base address, which would look
    // like a document that can be opened.
    MT_OK("minimal", R"({"id": 1, "kres_id": 2})",
          {{"pdfUrl", QVariant()}, {"kapakUrl", QVariant()}, {"createdAt", mt::kNow}, {"okundu", false}});
    MT_FAIL("kres_id missing", R"({"id": 1})", "kres_id");
    MT_FAIL("id as text", R"({"id": "1", "kres_id": 2})", "id");
}

void tst_ModelDuyuru::anket_data()
{
    mt::conversionColumns();
    // The stray "x" among the options is skipped, and the option without a count gets 0. The total
    // is 4 + 0 = 4, taken from the options and not from the 12 voters. Turnout would be 12 / 10 =
    // 120 percent and is capped at 100. In the vote list, 3 and "3" read as 3, while 3.0 and "a"
    // keep their places as 0.
    MT_OK("full", R"({"id": 3, "kres_id": 2, "sinif_id": null, "baslik": "Piknik", "son_oy_tarihi": "2024-06-01",
                      "coklu_secim": 1, "serbest_yorum_aktif": 0, "aktif": 1,
                      "secenekler": [{"id": 10, "metin": "Cumartesi", "oy_sayisi": 4, "sira": 1}, "x", {"id": 11, "metin": "Pazar", "sira": 2}],
                      "kullanici_oylari": [3, "3", 3.0, "a"], "oy_veren_sayisi": 12, "hedef_sayisi": 10,
                      "yorumlar": [{"yorum": "Güzel", "rol": "veli"}]})",
          {{"id", 3}, {"sinifId", QVariant()}, {"sonOyTarihi", mt::local(2024, 6, 1)}, {"cokluSecim", true},
           {"serbestYorumAktif", false}, {"aktif", true}, {"secenekler", "10:Cumartesi:4|11:Pazar:0"},
           {"kullaniciOylari", "3,3,0,0"}, {"yorumlar", "Güzel"}, {"toplamOy", 4}, {"katilimOrani", 100.0}});
    // A poll with no aktif key counts as active, whereas multiple choice defaults to off. Turnout
    // is null and not 0, since nothing is known about the target.
    MT_OK("minimal", R"({"id": 3, "kres_id": 2})",
          {{"aktif", true}, {"cokluSecim", false}, {"secenekler", ""}, {"kullaniciOylari", ""}, {"toplamOy", 0},
           {"katilimOrani", QVariant()}, {"sonOyTarihi", QVariant()}});
    // The expected value is written as the calculation, about 33.33, so that no rounded literal
    // has to match the model's double.
    MT_OK("one voter of three", R"({"id": 3, "kres_id": 2, "oy_veren_sayisi": 1, "hedef_sayisi": 3})",
          {{"katilimOrani", 1.0 / 3.0 * 100.0}});
    // A target of 0 gives no rate at all, which avoids a division by zero and keeps "unknown"
    // apart from "nobody voted".
    MT_OK("no target", R"({"id": 3, "kres_id": 2, "oy_veren_sayisi": 4, "hedef_sayisi": 0})", {{"katilimOrani", QVariant()}});
    MT_OK("inactive", R"({"id": 3, "kres_id": 2, "aktif": 0})", {{"aktif", false}});
    MT_FAIL("kres_id missing", R"({"id": 3})", "kres_id");
    MT_FAIL("options not a list", R"({"id": 3, "kres_id": 2, "secenekler": {"id": 1}})", "secenekler");
    MT_FAIL("votes not a list", R"({"id": 3, "kres_id": 2, "kullanici_oylari": "3"})", "kullanici_oylari");
    MT_FAIL("comments not a list", R"({"id": 3, "kres_id": 2, "yorumlar": 1})", "yorumlar");
    // An option that is an object but has no id fails the whole poll, unlike the non-object "x"
    // that is skipped above. The key reported is the inner "id", not "secenekler".
    MT_FAIL("option without id", R"({"id": 3, "kres_id": 2, "secenekler": [{"metin": "A"}]})", "id");
    MT_FAIL("option order as text", R"({"id": 3, "kres_id": 2, "secenekler": [{"id": 1, "sira": "1"}]})", "sira");
    MT_FAIL("multiple choice as text", R"({"id": 3, "kres_id": 2, "coklu_secim": "1"})", "coklu_secim");
    MT_FAIL("target as bool", R"({"id": 3, "kres_id": 2, "hedef_sayisi": true})", "hedef_sayisi");
}

void tst_ModelDuyuru::katilim_data()
{
    mt::conversionColumns();
    // The rate is participants over both lists together: 1 / (1 + 3) = 25 percent. The empty
    // surname must leave "Ada" without a trailing space.
    MT_OK("one of four", R"({"katilanlar": [{"id": 1, "ad": "Ada", "soyad": ""}], "katilmayanlar": [{"id": 2}, {"id": 3}, {"id": 4}]})",
          {{"katilanlar", "Ada"}, {"katilmayanSayisi", 3}, {"oran", 25.0}});
    // Two missing lists read as empty, and with nobody to count the rate is null instead of 0.
    MT_OK("both empty", "{}", {{"katilanlar", ""}, {"oran", QVariant()}});
    MT_FAIL("participant without id", R"({"katilanlar": [{"ad": "Ada"}]})", "id");
    MT_FAIL("list as object", R"({"katilmayanlar": {}})", "katilmayanlar");
}

// Starts the test without a GUI application, which these plain records do not need. The moc
// include after it is required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_ModelDuyuru)
#include "tst_model_duyuru.moc"
