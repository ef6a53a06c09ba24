// Administration records: dashboard counters, nursery applications and choices, and both
// forms of the personal-data request.
#include "app/records/admin/dashboard_ozet.h"
#include "app/records/admin/kres_secenek.h"
#include "app/records/admin/kvkk_talep.h"
#include "app/records/ortak/kres_basvuru_model.h"
#include "app/records/veli/kvkk_talep_model.h"
#include "model_test_util.h"

#include <QTest>

using mt::run;
using mt::v;

namespace {

// The table is a function-local static, so it is built on the first call and later calls get a
// reference to the same object. Its keys must match the names used in the expected lists of
// dashboard_data(), since a row finds its getter by that text.
const mt::Getters<DashboardOzet> &dashboardGetters()
{
    // The lambdas capture nothing and read just the record passed in, which lets one table serve
    // all the data rows without carrying state from one to the next.
    static const mt::Getters<DashboardOzet> g = {
        {"kullaniciSayim", [](const DashboardOzet &m) {
             // The per-role counts are flattened to one string so that a single comparison covers
             // the roles, their order and both numbers. A role with toplam 120 and aktif 100
             // becomes veli=120/100, and entries are joined with commas. Changing this format
             // means changing the expected texts as well.
             QStringList s;
             for (const auto &[rol, sayim] : m.kullaniciSayim())
                 s << QStringLiteral("%1=%2/%3").arg(rol).arg(sayim.toplam()).arg(sayim.aktif());
             return v(s.join(u','));
         }},
        {"kresToplam", [](const DashboardOzet &m) { return v(m.kresToplam()); }},
        {"kresAktif", [](const DashboardOzet &m) { return v(m.kresAktif()); }},
        {"cocukAktif", [](const DashboardOzet &m) { return v(m.cocukAktif()); }},
        {"basvuruBeklemede", [](const DashboardOzet &m) { return v(m.basvuruBeklemede()); }},
        {"toplam30g", [](const DashboardOzet &m) { return v(m.toplam30g()); }},
        {"son24s", [](const DashboardOzet &m) { return v(m.son24s()); }},
        {"mesaj7g", [](const DashboardOzet &m) { return v(m.mesaj7g()); }},
        {"kvkkBeklemede", [](const DashboardOzet &m) { return v(m.kvkkBeklemede()); }},
        {"olusturmaTarihi", [](const DashboardOzet &m) { return v(m.olusturmaTarihi()); }},
    };
    return g;
}

// The status goes through debugText(), so rows compare against a readable name such as
// KresBasvuruDurum.reddedildi instead of an enum number. ilkKayitTarihiVar is listed beside the
// date because the date alone cannot tell a parsed value from the fallback to the current time.
const mt::Getters<KresBasvuru> &basvuruGetters()
{
    static const mt::Getters<KresBasvuru> g = {
        {"id", [](const KresBasvuru &m) { return v(m.id()); }},
        {"kresAdi", [](const KresBasvuru &m) { return v(m.kresAdi()); }},
        {"sehir", [](const KresBasvuru &m) { return v(m.sehir()); }},
        {"ilkKayitTarihi", [](const KresBasvuru &m) { return v(m.ilkKayitTarihi()); }},
        {"ilkKayitTarihiVar", [](const KresBasvuru &m) { return v(m.ilkKayitTarihiVar()); }},
        {"durum", [](const KresBasvuru &m) { return v(debugText(m.durum())); }},
        {"redNedeni", [](const KresBasvuru &m) { return v(m.redNedeni()); }},
    };
    return g;
}

const mt::Getters<KresSecenek> &secenekGetters()
{
    static const mt::Getters<KresSecenek> g = {
        {"id", [](const KresSecenek &m) { return v(m.id()); }},
        {"ad", [](const KresSecenek &m) { return v(m.ad()); }},
    };
    return g;
}

// Two record classes share the name KvkkTalep, so the namespace has to be spelled out here. The
// admin one holds its status as an enum, which is checked twice: once by its debug name and once
// by its display label from etiket().
const mt::Getters<admin::KvkkTalep> &talepAdminGetters()
{
    static const mt::Getters<admin::KvkkTalep> g = {
        {"id", [](const admin::KvkkTalep &m) { return v(m.id()); }},
        {"talepEdenRol", [](const admin::KvkkTalep &m) { return v(m.talepEdenRol()); }},
        {"gerekce", [](const admin::KvkkTalep &m) { return v(m.gerekce()); }},
        {"durum", [](const admin::KvkkTalep &m) { return v(debugText(m.durum())); }},
        {"etiket", [](const admin::KvkkTalep &m) { return v(etiket(m.durum())); }},
        {"olusturmaTarihi", [](const admin::KvkkTalep &m) { return v(m.olusturmaTarihi()); }},
        {"cocukAktif", [](const admin::KvkkTalep &m) { return v(m.cocukAktif()); }},
        {"cocukAdSoyad", [](const admin::KvkkTalep &m) { return v(m.cocukAdSoyad()); }},
    };
    return g;
}

// In the veli form the status is compared directly as its wire text, without debugText(). The last
// three getters belong together: benim and beklemede are the two conditions whose effect on
// iptalEdilebilir the rows explore.
const mt::Getters<veli::KvkkTalep> &talepVeliGetters()
{
    static const mt::Getters<veli::KvkkTalep> g = {
        {"id", [](const veli::KvkkTalep &m) { return v(m.id()); }},
        {"cocukAdSoyad", [](const veli::KvkkTalep &m) { return v(m.cocukAdSoyad()); }},
        {"gerekce", [](const veli::KvkkTalep &m) { return v(m.gerekce()); }},
        {"durum", [](const veli::KvkkTalep &m) { return v(m.durum()); }},
        {"olusturmaTarihi", [](const veli::KvkkTalep &m) { return v(m.olusturmaTarihi()); }},
        {"benim", [](const veli::KvkkTalep &m) { return v(m.benim()); }},
        {"beklemede", [](const veli::KvkkTalep &m) { return v(m.beklemede()); }},
        {"iptalEdilebilir", [](const veli::KvkkTalep &m) { return v(m.iptalEdilebilir()); }},
    };
    return g;
}

} // namespace

// Qt Test pairs slots by name: before dashboard() it calls dashboard_data(), then runs dashboard()
// once for each row. Renaming one slot without the other breaks the pairing. The bodies are
// one-liners because the rows hold the expectations and run() applies the getter table to them.
class tst_ModelAdmin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dashboard_data();
    void dashboard() { run(dashboardGetters()); }
    void dashboardBosVeRolSayim();
    void basvuru_data();
    void basvuru() { run(basvuruGetters()); }
    void secenek_data();
    void secenek() { run(secenekGetters()); }
    void talepAdmin_data();
    void talepAdmin() { run(talepAdminGetters()); }
    void talepVeli_data();
    void talepVeli() { run(talepVeliGetters()); }
};

void tst_ModelAdmin::dashboard_data()
{
    // The columns have to exist before the first row is added, so this call stays at the top of
    // each data slot that uses MT_OK or MT_FAIL.
    mt::conversionColumns();
    // The role map mixes three shapes. veli is complete, kres is a bare number and drops out of
    // the result, and admin lacks aktif, which counts as 0 and gives admin=2/0. The expected text
    // also fixes the order to that of the JSON, veli before admin, not alphabetical.
    MT_OK("full", R"({"kullanici_sayim": {"veli": {"toplam": 120, "aktif": 100}, "kres": 5, "admin": {"toplam": 2}},
                      "kres_toplam": 12, "kres_aktif": 10, "cocuk_aktif": 300, "basvuru_beklemede": 3,
                      "aktivite": {"toplam_30g": 900, "son_24s": 40}, "mesaj_7g": 77, "kvkk_beklemede": 1,
                      "basvuru_durum": {"beklemede": 3}, "olusturma_tarihi": "2025-03-03 08:00:00"})",
          {{"kullaniciSayim", "veli=120/100,admin=2/0"}, {"kresToplam", 12}, {"kresAktif", 10}, {"cocukAktif", 300},
           {"basvuruBeklemede", 3}, {"toplam30g", 900}, {"son24s", 40}, {"mesaj7g", 77}, {"kvkkBeklemede", 1},
           {"olusturmaTarihi", mt::local(2025, 3, 3, 8)}});
    MT_OK("empty object", "{}",
          {{"kullaniciSayim", ""}, {"kresToplam", 0}, {"toplam30g", 0}, {"son24s", 0}, {"olusturmaTarihi", QVariant()}});
    // A container of the wrong type is tolerated: a list where an object belongs reads as if it
    // were absent, so the counters inside it are 0. The same holds for kullanici_sayim in the next
    // row.
    MT_OK("activity as list", R"({"aktivite": [1, 2]})", {{"toplam30g", 0}, {"son24s", 0}});
    MT_OK("counts as list", R"({"kullanici_sayim": [1]})", {{"kullaniciSayim", ""}});
    // Single counters are stricter than containers. A number sent as text is an error and not a 0,
    // and for nested values the expected key is the inner one, toplam or son_24s, without its
    // parent.
    MT_FAIL("nursery total as text", R"({"kres_toplam": "12"})", "kres_toplam");
    MT_FAIL("role count as text", R"({"kullanici_sayim": {"veli": {"toplam": "1"}}})", "toplam");
    MT_FAIL("activity count as text", R"({"aktivite": {"son_24s": "4"}})", "son_24s");
}

void tst_ModelAdmin::dashboardBosVeRolSayim()
{
    // bos() builds the empty record without any JSON. It has to agree with the defaults of the
    // empty object row above: no roles, zero totals and no creation time.
    const DashboardOzet bos = DashboardOzet::bos();
    QVERIFY(bos.kullaniciSayim().isEmpty());
    QCOMPARE(bos.kresToplam(), 0);
    QVERIFY(!bos.olusturmaTarihi());
    const DashboardOzet o = DashboardOzet::fromJson(mt::obj(R"({"kullanici_sayim": {"kres": {"toplam": 4, "aktif": 3}}})"));
    QCOMPARE(o.rolSayim(u"kres")->aktif(), 3);
    // A role that was not in the JSON gives an empty result, not a count of zero, so a caller has
    // to test the result of rolSayim() before reading through it.
    QVERIFY(!o.rolSayim(u"veli"));
}

void tst_ModelAdmin::basvuru_data()
{
    mt::conversionColumns();
    MT_OK("full", R"({"id": 1, "kres_adi": "Papatya", "sehir": "İzmir", "ilk_kayit_tarihi": "2025-03-03 08:00:00",
                      "durum": "reddedildi", "red_nedeni": "Eksik belge", "kullanici_id": 9, "adres": "x"})",
          {{"kresAdi", "Papatya"}, {"sehir", "İzmir"}, {"ilkKayitTarihi", mt::local(2025, 3, 3, 8)},
           {"durum", "KresBasvuruDurum.reddedildi"}, {"redNedeni", "Eksik belge"}, {"ilkKayitTarihiVar", true}});
    // With no sign-up time the date falls back to mt::kNow while ilkKayitTarihiVar stays false.
    // Code that shows the date needs that flag, or it would present the moment of parsing as a
    // real sign-up time.
    MT_OK("minimal", R"({"id": 1})",
          {{"kresAdi", ""}, {"ilkKayitTarihi", mt::kNow}, {"ilkKayitTarihiVar", false}, {"durum", "KresBasvuruDurum.beklemede"},
           {"redNedeni", QVariant()}});
    MT_OK("unreadable sign-up time is marked", R"({"id": 1, "ilk_kayit_tarihi": "dün"})", {{"ilkKayitTarihiVar", false}});
    // Status codes are matched with their case. Onaylandi with a capital is not recognised and
    // falls back to beklemede, whereas the lower-case form in the next row is accepted.
    MT_OK("capital status", R"({"id": 1, "durum": "Onaylandi"})", {{"durum", "KresBasvuruDurum.beklemede"}});
    MT_OK("approved", R"({"id": 1, "durum": "onaylandi"})", {{"durum", "KresBasvuruDurum.onaylandi"}});
    // kullanici_id has no getter in the table, yet its type is still checked during conversion:
    // text fails, while leaving it out, as the minimal row does, is fine.
    MT_FAIL("user as text", R"({"id": 1, "kullanici_id": "9"})", "kullanici_id");
    MT_FAIL("id missing", "{}", "id");
}

void tst_ModelAdmin::secenek_data()
{
    mt::conversionColumns();
    MT_OK("full", R"({"id": 4, "ad": "Lale", "aktif": 1})", {{"id", 4}, {"ad", "Lale"}});
    // The same rule applies to aktif here: the record table does not expose it, but a text value
    // still makes the whole conversion fail.
    MT_FAIL("active as text", R"({"id": 4, "aktif": "1"})", "aktif");
    MT_FAIL("id as text", R"({"id": "4"})", "id");
}

void tst_ModelAdmin::talepAdmin_data()
{
    mt::conversionColumns();
    // The reason keeps its outer spaces in this form, unlike the veli form, which trims it. A date
    // without a time becomes local midnight, and the unreadable tamamlanma_tarihi does not stop
    // the conversion.
    MT_OK("full", R"({"id": 1, "cocuk_id": 42, "talep_eden_id": 9, "kres_id": 2, "talep_eden_rol": "veli", "gerekce": "  Taşındık ",
                      "durum": "iptal", "olusturma_tarihi": "2025-03-03", "cocuk_ad": "Ada", "cocuk_soyad": "Kaya",
                      "cocuk_aktif": 1, "tamamlanma_tarihi": "x"})",
          {{"talepEdenRol", "veli"}, {"gerekce", "  Taşındık "}, {"durum", "KvkkDurum.iptal"}, {"etiket", "İptal"},
           {"olusturmaTarihi", mt::local(2025, 3, 3)}, {"cocukAktif", true}, {"cocukAdSoyad", "Ada Kaya"}});
    MT_OK("minimal", R"({"id": 1})",
          {{"durum", "KvkkDurum.beklemede"}, {"etiket", "Beklemede"}, {"olusturmaTarihi", mt::kNow}, {"cocukAktif", false},
           {"cocukAdSoyad", ""}});
    MT_OK("first name only", R"({"id": 1, "cocuk_ad": "Ada"})", {{"cocukAdSoyad", "Ada"}});
    MT_OK("unreadable date is now", R"({"id": 1, "olusturma_tarihi": "dün"})", {{"olusturmaTarihi", mt::kNow}});
    MT_OK("completed", R"({"id": 1, "durum": "tamamlandi"})", {{"etiket", "Tamamlandı"}});
    // cocuk_aktif accepts the number 1 as well as the texts 1 and 0, but a JSON bool is an error.
    // The flag therefore has its own conversion rule and cannot share one that takes true and
    // false.
    MT_OK("child active as the text 1", R"({"id": 1, "cocuk_aktif": "1"})", {{"cocukAktif", true}});
    MT_OK("child passive as the text 0", R"({"id": 1, "cocuk_aktif": "0"})", {{"cocukAktif", false}});
    MT_FAIL("child active as bool", R"({"id": 1, "cocuk_aktif": true})", "cocuk_aktif");
    MT_FAIL("requester as text", R"({"id": 1, "talep_eden_id": "9"})", "talep_eden_id");
    MT_FAIL("id missing", "{}", "id");
}

void tst_ModelAdmin::talepVeli_data()
{
    mt::conversionColumns();
    // The surname is null, so the full name is just Ada with no trailing space. The status is
    // missing and defaults to beklemede, which together with benim makes the request cancellable.
    MT_OK("own pending", R"({"id": 1, "cocuk_id": 42, "cocuk_ad": "Ada", "cocuk_soyad": null, "gerekce": "  Taşındık ", "benim": 1,
                             "olusturma_tarihi": "2025-03-03 10:00:00"})",
          {{"cocukAdSoyad", "Ada"}, {"gerekce", "Taşındık"}, {"durum", "beklemede"}, {"benim", true}, {"beklemede", true},
           {"iptalEdilebilir", true}, {"olusturmaTarihi", mt::local(2025, 3, 3, 10)}});
    // Trimming leaves nothing of a reason made of spaces, and that is reported as no value instead
    // of an empty string.
    MT_OK("blank reason", R"({"id": 1, "cocuk_id": 42, "gerekce": "   "})", {{"gerekce", QVariant()}});
    // The status defaults to pending in this row, so the false iptalEdilebilir comes from
    // ownership alone. The next row turns it round: the request is sent as own but is completed,
    // so the status blocks cancelling.
    MT_OK("own as text is not own", R"({"id": 1, "cocuk_id": 42, "benim": "1"})", {{"benim", false}, {"iptalEdilebilir", false}});
    MT_OK("own but completed", R"({"id": 1, "cocuk_id": 42, "benim": true, "durum": "tamamlandi"})",
          {{"beklemede", false}, {"iptalEdilebilir", false}});
    // An unreadable date is reported as missing here, while the admin form replaces the same text
    // with the current time. Keep the two apart when sharing date code.
    MT_OK("unreadable date is none", R"({"id": 1, "cocuk_id": 42, "olusturma_tarihi": "dün"})", {{"olusturmaTarihi", QVariant()}});
    MT_FAIL("child missing", R"({"id": 1})", "cocuk_id");
    MT_FAIL("id as text", R"({"id": "1", "cocuk_id": 42})", "id");
}

// The guiless main creates a QCoreApplication, so the tests need no display. Because the Q_OBJECT
// class lives in this source file, its moc output has to be included after the class definition.
QTEST_GUILESS_MAIN(tst_ModelAdmin)
#include "tst_model_admin.moc"
