// Dashboard figures, usage statistics, compliance and early warnings.
#include "api_table.h"

#include "app/services/api_services/aktivite_istatistik_api_service.h"
#include "app/services/api_services/kres_erken_uyari_api_service.h"
#include "app/services/api_services/kres_istatistik_api_service.h"
#include "app/services/api_services/kres_uyumluluk_api_service.h"

using namespace ApiTable;

namespace {

// Flattens the dashboard figures into one line, so a table row can compare the whole model as
// plain text. An empty optional, which is what a refused request gives, becomes "yok".
QString ozetYaz(const std::optional<KresIstatistikOzet> &o)
{
    if (!o)
        return QStringLiteral("yok");
    // arg() replaces the lowest-numbered marker still left, so the getters below must stay in the
    // order of %1 to %14. Swapping two of them would still compile, but would put figures under
    // the wrong label.
    return QStringLiteral("cocuk=%1 personel=%2 ogretmen=%3 veli=%4 sinif=%5 tahsilat=%6 bekleyen=%7 devamsizlik=%8 "
                          "yeni=%9 dekont=%10 onkayit=%11 gorusme=%12 anket=%13 duyuru=%14")
        .arg(o->aktifCocukSayisi()).arg(o->aktifPersonelSayisi()).arg(o->aktifOgretmenSayisi())
        .arg(o->aktifVeliSayisi()).arg(o->aktifSinifSayisi()).arg(yaz(o->buAyTahsilat())).arg(yaz(o->buAyBekleyen()))
        .arg(yaz(o->son30GunDevamsizlik())).arg(o->buAyYeniKayit()).arg(o->bekleyenDekont()).arg(o->bekleyenOnKayit())
        .arg(o->bekleyenGorusme()).arg(o->aktifAnketSayisi()).arg(o->son30GunDuyuru());
}

// A role missing from the reply reads as 0/0/0/0, so this text cannot tell a role sent as null
// from one sent with zeros.
QString rolYaz(const AktiviteRolKirilim &r)
{
    return QStringLiteral("%1/%2/%3/%4").arg(r.sureDk()).arg(r.mesaj()).arg(r.aktif()).arg(r.toplamKullanici());
}

// Puts period, totals, series and both role breakdowns on one line. Fields such as toplam_sure_sn
// and oturum_sayisi are not printed, so a row can notice them just through the error they raise
// when their kind is wrong.
QString aktiviteYaz(const std::optional<AktiviteOzet> &o)
{
    if (!o)
        return QStringLiteral("yok");
    QStringList seri;
    for (const auto &n : o->seri())
        seri << QStringLiteral("%1:%2:%3").arg(n.etiket()).arg(n.sureDk()).arg(n.mesaj());
    const auto &k = o->ozet();
    return QStringLiteral("%1 ozet=%2/%3/%4/%5/%6 seri=[%7] veli=%8 ogretmen=%9")
        .arg(o->period()).arg(k.toplamDakika()).arg(k.toplamMesaj()).arg(k.aktifKullanici()).arg(k.toplamKullanici())
        .arg(yaz(k.ortOturumDk())).arg(seri.join(QLatin1Char(','))).arg(rolYaz(o->veli())).arg(rolYaz(o->ogretmen()));
}

QString kullaniciYaz(const QList<AktiviteKullanici> &liste)
{
    QStringList out;
    for (const auto &k : liste) {
        QStringList dk;
        // Daily values keep their fraction, unlike the whole minutes of sureDk(): 90 seconds gives
        // 1.5 here but 2 there.
        for (double d : k.gunlukDakika())
            dk << yaz(d);
        // Empty names still leave their separating spaces, so a user without ad and soyad prints
        // as "2", three spaces, then "son=". Expected texts have to keep those spaces.
        out << QStringLiteral("%1 %2 %3 son=%4 sn=%5 dk=%6 oturum=%7 mesaj=%8 gunluk=[%9]")
                   .arg(k.id()).arg(k.ad(), k.soyad(), yaz(k.sonGiris())).arg(k.sureSn()).arg(k.sureDk())
                   .arg(k.oturum()).arg(k.mesaj()).arg(dk.join(QLatin1Char(',')));
    }
    return out.join(QStringLiteral("; "));
}

// The label in brackets is worked out by the model from the screen key; the rows of the reply
// carry no label of their own.
QString ekranYaz(const QList<AktiviteEkran> &liste)
{
    QStringList out;
    for (const auto &e : liste)
        out << QStringLiteral("%1=%2 (%3)").arg(e.ekran()).arg(e.ziyaret()).arg(e.etiket());
    return out.join(QStringLiteral("; "));
}

// Covers both halves of the compliance reply: the staffing ratios with their age groups and
// classes, then the documents with their counts by state.
QString uyumYaz(const std::optional<KresUyumluluk> &u)
{
    if (!u)
        return QStringLiteral("yok");
    const auto &o = u->mebOran().ozet();
    QStringList yas;
    for (const auto &g : u->mebOran().yasGruplari())
        yas << QStringLiteral("%1:%2:%3:%4").arg(g.ad()).arg(g.cocukSayisi()).arg(g.onerilenOran()).arg(g.gerekenOgretmen());
    QStringList sinif;
    // Capacity and ratio go through yaz(), which shows an unset value as "-". A class for which no
    // ratio was sent thus reads o=- and not o=0, which would be a real figure.
    for (const auto &s : u->mebOran().siniflar())
        sinif << QStringLiteral("%1:%2:%3/%4 kap=%5 oran=%6 max=%7 o=%8 %9 [%10]")
                     .arg(s.ad(), s.yasGrubu()).arg(s.cocukSayisi()).arg(s.ogretmenSayisi()).arg(yaz(s.kapasite()))
                     .arg(s.onerilenOran()).arg(s.onerilenMax()).arg(yaz(s.oran()), s.durum(), s.notlar().join(QLatin1Char('|')));
    const auto &d = u->denetim().ozet();
    QStringList belge;
    for (const auto &b : u->denetim().belgeler())
        belge << QStringLiteral("%1:%2:%3:%4:%5:%6").arg(b.id()).arg(b.baslik(), b.tip(), b.sonGecerlilik(), yaz(b.kalanGun()), b.durum());
    // The joined lists are inserted before the document counts, and later arg() calls scan the
    // text already inserted. Test data for these lists must therefore not contain a percent sign
    // followed by a digit, or a count would land inside it.
    return QStringLiteral("ozet=%1/%2/%3/%4/%5/%6/%7/%8/%9 yas=[%10] sinif=[%11] denetim=%12/%13/%14/%15/%16/%17 belge=[%18] not=%19")
        .arg(o.toplamCocuk()).arg(o.toplamOgretmen()).arg(o.gerekenOgretmen()).arg(yaz(o.genelOran()))
        .arg(o.yasBilinmeyen()).arg(o.sinifsizCocuk()).arg(o.uyumluSinif()).arg(o.uyariSinif()).arg(o.ihlalSinif())
        .arg(yas.join(QLatin1Char(',')), sinif.join(QLatin1Char(',')))
        .arg(d.toplam()).arg(d.dolmus()).arg(d.yaklasan30()).arg(d.yaklasan90()).arg(d.gecerli()).arg(d.belirsiz())
        .arg(belge.join(QLatin1Char(',')), u->not_());
}

// Prints the three risk lists, then the summary. Churn rows show just the name, so their remaining
// fields matter here only when reading them fails.
QString erkenYaz(const std::optional<ErkenUyari> &e)
{
    if (!e)
        return QStringLiteral("yok");
    QStringList dev, ode, chu;
    for (const auto &r : e->devamsizlik())
        dev << QStringLiteral("%1:%2/%3:%4").arg(r.ad()).arg(r.gunYok()).arg(r.toplam()).arg(yaz(r.oran()));
    for (const auto &r : e->odeme())
        ode << QStringLiteral("%1:%2:%3").arg(r.ad(), yaz(r.gecikenTutar())).arg(r.gecikmeGun());
    for (const auto &r : e->churn())
        chu << r.ad();
    const auto &o = e->ozet();
    return QStringLiteral("dev=[%1] odeme=[%2] churn=[%3] ozet=%4/%5/%6/%7 not=%8")
        .arg(dev.join(QLatin1Char(',')), ode.join(QLatin1Char(',')), chu.join(QLatin1Char(',')))
        .arg(o.devamsizlikRiski()).arg(o.odemeRiski()).arg(o.churnRiski()).arg(yaz(o.toplamGeciken()))
        .arg(e->not_());
}

} // namespace

// Two tables carry most of the work: istekler checks the address that a service call asks for,
// donusumler checks the model that comes out of a canned reply. The label and day-count slots test
// pure functions and need no reply.
class tst_IstatistikApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the first test slot, so the shared fake has been fetched
    // before a service call goes out.
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler();
    void donusumler_data();
    void donusumler() { donusumCheck(); }
    void etiket_data();
    void etiket();
    void ekranGunu();
};

// What reached the server: every call here is a GET, the nursery comes from the token.
void tst_IstatistikApi::istekler_data()
{
    QTest::addColumn<Donusum>("call");
    QTest::addColumn<QString>("hedef");
    // The call is wrapped in a lambda so that registering the row sends nothing; istekler() starts
    // it after the fake has been reset. The empty string returned merely satisfies the Donusum
    // signature, as this table looks at the request alone.
    QTest::newRow("ozet") << Donusum([]() -> QCoro::Task<QString> { co_await KresIstatistikApiService::ozet(); co_return QString(); })
                          << "/api/kres/istatistik/ozet.php";
    QTest::newRow("aktivite ozet") << Donusum([]() -> QCoro::Task<QString> {
        co_await AktiviteIstatistikApiService::ozet(QString::fromLatin1("haftalik"), QString::fromLatin1("veli"));
        co_return QString();
    }) << "/api/istatistik/ozet.php?period=haftalik&rol=veli";
    // The caller passes just a role, yet gun=30 is expected in the query, so the service adds the
    // period itself.
    QTest::newRow("kullanicilar always 30 days") << Donusum([]() -> QCoro::Task<QString> {
        co_await AktiviteIstatistikApiService::kullanicilar(QString::fromLatin1("ogretmen"));
        co_return QString();
    }) << "/api/istatistik/kullanicilar.php?rol=ogretmen&gun=30";
    // Days go in first and the role second, while the query has rol before gun. The weekly day
    // count comes from ekranGunu(), so changing its 84 breaks this row too, and limit=25 is added
    // by the service.
    QTest::newRow("ekranlar weekly") << Donusum([]() -> QCoro::Task<QString> {
        co_await AktiviteIstatistikApiService::ekranlar(AktiviteIstatistikApiService::ekranGunu(QString::fromLatin1("haftalik")),
                                                        QString::fromLatin1("hepsi"));
        co_return QString();
    }) << "/api/istatistik/ekranlar.php?rol=hepsi&gun=84&limit=25";
    QTest::newRow("uyumluluk") << Donusum([]() -> QCoro::Task<QString> { co_await KresUyumlulukApiService::getir(); co_return QString(); })
                               << "/api/kres/istatistik/uyumluluk.php";
    QTest::newRow("erken uyari") << Donusum([]() -> QCoro::Task<QString> { co_await KresErkenUyariApiService::getir(); co_return QString(); })
                                 << "/api/kres/istatistik/erken_uyari.php";
}

// Runs one call against the fake and compares the raw target, so the order of the query parameters
// and their encoding count as well as their values.
void tst_IstatistikApi::istekler()
{
    QFETCH(Donusum, call);
    QFETCH(QString, hedef);
    auto &fake = FakeBackend::shared();
    // The fake is shared by the whole run; without this, requests left by earlier rows would break
    // the count of one below.
    fake.clear();
    // An empty object is enough of an answer, since the models read missing fields as defaults
    // instead of failing.
    fake.on("GET", QStringLiteral("*"), FakeBackend::Reply::ok(boost::json::object()));
    // Blocks until the coroutine has finished, which has to happen before the recorded requests
    // are looked at.
    QCoro::waitFor(call());
    QCOMPARE(fake.requests().size(), 1);
    QCOMPARE(QString::fromUtf8(fake.requests().first().rawTarget), hedef);
}

// A row holds a call, the path it asks for, the canned reply and the expected text. A reply that a
// model refuses shows up as "ModelHatasi:" followed by the offending key.
void tst_IstatistikApi::donusumler_data()
{
    donusumColumns();
    const Donusum ozet = []() -> QCoro::Task<QString> { co_return ozetYaz(co_await KresIstatistikApiService::ozet()); };
    // 12.9 is cut to 12 rather than rounded to 13, and both a missing count and a null one read as
    // 0. The "x" among the birthdays is skipped without an error because it is not an object.
    donusum("dashboard: defaults, truncation, birthdays dropped", ozet, "kres/istatistik/ozet.php",
            veri(R"({"kres_id":1,"aktif_cocuk_sayisi":12.9,"aktif_personel_sayisi":5,"bu_ay_bekleyen":250.5,"bekleyen_dekont":null,
                    "bu_hafta_dogum_gunleri":[{"id":3,"ad":"Ada","soyad":"K"},"x"]})"),
            "cocuk=12 personel=5 ogretmen=0 veli=0 sinif=0 tahsilat=0 bekleyen=250.5 devamsizlik=0 yeni=0 dekont=0 onkayit=0 "
            "gorusme=0 anket=0 duyuru=0");
    donusum("dashboard: failure gives nothing", ozet, "kres/istatistik/ozet.php",
            FakeBackend::Reply::fail(QStringLiteral("Yetkisiz"), 403), "yok");
    // Numbers in quotes are not converted: "4" is an error, although a missing or null count would
    // quietly be 0.
    donusum("dashboard: a text where a number is read fails", ozet, "kres/istatistik/ozet.php",
            veri(R"({"aktif_veli_sayisi":"4"})"), "ModelHatasi:aktif_veli_sayisi");
    // Birthdays do not appear in the printed text, but their objects are still read, so one
    // without an id makes the whole summary fail.
    donusum("dashboard: a birthday without an id fails", ozet, "kres/istatistik/ozet.php",
            veri(R"({"bu_hafta_dogum_gunleri":[{"ad":"Ada"}]})"), "ModelHatasi:id");

    const Donusum aktivite = []() -> QCoro::Task<QString> {
        co_return aktiviteYaz(co_await AktiviteIstatistikApiService::ozet(QString::fromLatin1("gunluk"), QString::fromLatin1("hepsi")));
    };
    // The missing period reads as "gunluk", which is also the value the request carries.
    donusum("usage: without period and role breakdown", aktivite, "istatistik/ozet.php", veri("{}"),
            "gunluk ozet=0/0/0/0/0 seri=[] veli=0/0/0/0 ogretmen=0/0/0/0");
    // The stray 7 in the series is skipped, leaving two points, and the null teacher breakdown
    // reads as zeros.
    donusum("usage: full", aktivite, "istatistik/ozet.php",
            veri(R"({"period":"aylik","rol":"hepsi","ozet":{"toplam_dakika":300,"toplam_mesaj":40,"aktif_kullanici":9,"toplam_kullanici":20,
                    "ort_oturum_dk":6.5,"toplam_sure_sn":18000,"oturum_sayisi":46},
                    "seri":[{"etiket":"Oca","sure_dk":100,"mesaj":10,"sure_sn":6000},7,{"etiket":"Şub","sure_dk":200,"mesaj":30}],
                    "rol_kirilim":{"veli":{"sure_dk":200,"mesaj":25,"aktif":6,"toplam_kullanici":15,"oturum":30},"ogretmen":null}})"),
            "aylik ozet=300/40/9/20/6.5 seri=[Oca:100:10,Şub:200:30] veli=200/25/6/15 ogretmen=0/0/0/0");
    // A present part of the wrong kind is an error here, while a missing one gives an empty
    // default. The compliance reply below is more lenient with its nested parts.
    donusum("usage: series not a list fails", aktivite, "istatistik/ozet.php", veri(R"({"seri":"x"})"), "ModelHatasi:seri");
    donusum("usage: summary not an object fails", aktivite, "istatistik/ozet.php", veri(R"({"ozet":3})"), "ModelHatasi:ozet");
    donusum("usage: role breakdown not an object fails", aktivite, "istatistik/ozet.php", veri(R"({"rol_kirilim":[]})"),
            "ModelHatasi:rol_kirilim");
    donusum("usage: a kept-out number of the wrong kind fails", aktivite, "istatistik/ozet.php",
            veri(R"({"ozet":{"oturum_sayisi":"9"}})"), "ModelHatasi:oturum_sayisi");
    donusum("usage: failure", aktivite, "istatistik/ozet.php", FakeBackend::Reply::fail(QStringLiteral("x")), "yok");

    const Donusum kullanicilar = []() -> QCoro::Task<QString> {
        co_return kullaniciYaz(co_await AktiviteIstatistikApiService::kullanicilar(QString::fromLatin1("veli")));
    };
    // 89 s is 1.48 minutes and gives 1, 90 s is 1.5 and gives 2, 150 s is 2.5 and gives 3. The
    // last one matters most, since rounding halves to even would give 2. In the daily list a null
    // counts as 0 and keeps its place, so the days after it do not shift.
    donusum("users: minutes round halves away from zero", kullanicilar, "istatistik/kullanicilar.php",
            veri(R"({"kullanicilar":[{"id":1,"ad":"A","soyad":"B","sure_sn":89,"gunluk_sure":[60,null,90]},
                    {"id":2,"sure_sn":90,"son_giris":"2025-03-01 10:00:00","oturum":3,"mesaj":4,"rol":"veli"},{"id":3,"sure_sn":150}]})"),
            "1 A B son=- sn=89 dk=1 oturum=0 mesaj=0 gunluk=[1,0,1.5]; 2   son=2025-03-01 10:00:00 sn=90 dk=2 oturum=3 mesaj=4 "
            "gunluk=[]; 3   son=- sn=150 dk=3 oturum=0 mesaj=0 gunluk=[]");
    donusum("users: missing list", kullanicilar, "istatistik/kullanicilar.php", veri("{}"), "");
    donusum("users: list of the wrong kind fails", kullanicilar, "istatistik/kullanicilar.php", veri(R"({"kullanicilar":5})"),
            "ModelHatasi:kullanicilar");
    donusum("users: daily seconds of the wrong kind fail", kullanicilar, "istatistik/kullanicilar.php",
            veri(R"({"kullanicilar":[{"id":1,"gunluk_sure":{"a":1}}]})"), "ModelHatasi:gunluk_sure");
    // A failed request gives the same empty list as a reply without one, so callers cannot tell
    // the two apart from the result.
    donusum("users: failure", kullanicilar, "istatistik/kullanicilar.php", FakeBackend::Reply::fail(QStringLiteral("x")), "");

    const Donusum ekranlar = []() -> QCoro::Task<QString> {
        co_return ekranYaz(co_await AktiviteIstatistikApiService::ekranlar(30, QString::fromLatin1("hepsi")));
    };
    donusum("screens", ekranlar, "istatistik/ekranlar.php",
            veri(R"({"ekranlar":[{"ekran":"/kres/odemeTakip","ziyaret":12,"sure_sn":300,"kisi":4},{"ekran":"kres:aday_listesi","ziyaret":3}]})"),
            "/kres/odemeTakip=12 (Odeme Takip); kres:aday_listesi=3 (Aday listesi)");
    donusum("screens: list of the wrong kind fails", ekranlar, "istatistik/ekranlar.php", veri(R"({"ekranlar":"x"})"),
            "ModelHatasi:ekranlar");
    donusum("screens: failure", ekranlar, "istatistik/ekranlar.php", FakeBackend::Reply::fail(QStringLiteral("x")), "");

    const Donusum uyum = []() -> QCoro::Task<QString> { co_return uyumYaz(co_await KresUyumlulukApiService::getir()); };
    donusum("compliance: missing ratios and documents", uyum, "kres/istatistik/uyumluluk.php", veri("{}"),
            "ozet=0/0/0/-/0/0/0/0/0 yas=[] sinif=[] denetim=0/0/0/0/0/0 belge=[] not=");
    // The second class and the second document leave out most fields to pin the defaults: a class
    // without durum is "uyumlu", a document without one is "belirsiz". Notes that are not text are
    // kept in written form, so null and 3 become "null" and "3".
    donusum("compliance: full", uyum, "kres/istatistik/uyumluluk.php",
            veri(R"({"meb_oran":{"ozet":{"toplam_cocuk":40,"toplam_ogretmen":3,"gereken_ogretmen":4,"genel_oran":13.3,"yas_bilinmeyen":1,
                    "sinifsiz_cocuk":2,"uyumlu_sinif":1,"uyari_sinif":1,"ihlal_sinif":0},
                    "yas_gruplari":[{"kod":"3_4","ad":"3-4 yaş","cocuk_sayisi":20,"onerilen_oran":10,"gereken_ogretmen":2}],
                    "siniflar":[{"sinif_id":1,"ad":"Papatya","yas_grubu":"3_4","cocuk_sayisi":12,"ogretmen_sayisi":1,"onerilen_oran":10,
                                 "onerilen_max":20,"oran":12.0,"durum":"uyari","notlar":["fazla",null,3]},
                                {"ad":"Lale","kapasite":15}]},
                    "denetim":{"ozet":{"toplam":2,"dolmus":1,"belirsiz":1},
                               "belgeler":[{"id":5,"baslik":"Yangın","tip":"itfaiye","son_gecerlilik":"2025-01-01","kalan_gun":-10,"durum":"dolmus","sahibi":"x"},
                                           {"id":6,"baslik":"Hijyen"}]},
                    "not":"Bilgi amaçlı"})"),
            "ozet=40/3/4/13.3/1/2/1/1/0 yas=[3-4 yaş:20:10:2] sinif=[Papatya:3_4:12/1 kap=- oran=10 max=20 o=12 uyari [fazla|null|3],"
            "Lale::0/0 kap=15 oran=0 max=0 o=- uyumlu []] denetim=2/1/0/0/0/1 belge=[5:Yangın:itfaiye:2025-01-01:-10:dolmus,"
            "6:Hijyen:::-:belirsiz] not=Bilgi amaçlı");
    // A list in place of meb_oran, a text in place of the summary and an object in place of the
    // documents are read as absent. The next row shows where this ends: a count inside a proper
    // summary must be a number.
    donusum("compliance: nested parts of the wrong kind read empty", uyum, "kres/istatistik/uyumluluk.php",
            veri(R"({"meb_oran":[1],"denetim":{"ozet":"x","belgeler":{"a":1}}})"),
            "ozet=0/0/0/-/0/0/0/0/0 yas=[] sinif=[] denetim=0/0/0/0/0/0 belge=[] not=");
    donusum("compliance: a count of the wrong kind fails", uyum, "kres/istatistik/uyumluluk.php",
            veri(R"({"denetim":{"ozet":{"dolmus":"1"}}})"), "ModelHatasi:dolmus");
    donusum("compliance: failure", uyum, "kres/istatistik/uyumluluk.php", FakeBackend::Reply::fail(QStringLiteral("x")), "yok");

    const Donusum erken = []() -> QCoro::Task<QString> { co_return erkenYaz(co_await KresErkenUyariApiService::getir()); };
    // A text in place of the payment list reads as an empty list, and churn entries that are not
    // objects are dropped, so just Can remains of three.
    donusum("early warning", erken, "kres/istatistik/erken_uyari.php",
            veri(R"({"devamsizlik":[{"cocuk_id":1,"ad":"Ada","gun_yok":6,"toplam":20,"oran":30.0}],"odeme":"yok",
                    "churn":["x",{"cocuk_id":2,"ad":"Can"},null],"ozet":{"devamsizlik_riski":1,"odeme_riski":0,"churn_riski":1,"toplam_geciken":1500},
                    "not":"n"})"),
            "dev=[Ada:6/20:30] odeme=[] churn=[Can] ozet=1/0/1/1500 not=n");
    // The summary stays 0/0/0/0 although there is a payment row: its figures are taken from the
    // reply and not counted from the lists.
    donusum("early warning: payment row", erken, "kres/istatistik/erken_uyari.php",
            veri(R"({"odeme":[{"cocuk_id":3,"ad":"Ece","geciken_tutar":2500.5,"gecikme_gun":12,"geciken_adet":2}]})"),
            "dev=[] odeme=[Ece:2500.5:12] churn=[] ozet=0/0/0/0 not=");
    donusum("early warning: a kept-out id of the wrong kind fails", erken, "kres/istatistik/erken_uyari.php",
            veri(R"({"churn":[{"cocuk_id":"2","ad":"Can"}]})"), "ModelHatasi:cocuk_id");
    donusum("early warning: failure", erken, "kres/istatistik/erken_uyari.php", FakeBackend::Reply::fail(QStringLiteral("x")), "yok");
}

// The label is built from the last part of the key, after a slash or colon: hyphens and
// underscores become spaces, a capital inside a word starts a new one, and the first letter is
// raised.
void tst_IstatistikApi::etiket_data()
{
    QTest::addColumn<QString>("ekran");
    QTest::addColumn<QString>("etiket");
    QTest::newRow("route, camel case") << "/kres/odemeTakip" << "Odeme Takip";
    QTest::newRow("route, hyphen") << "/veli/gun-sonu" << "Gun sonu";
    QTest::newRow("colon, underscore") << "kres:aday_listesi" << "Aday listesi";
    // Nothing is left after the separator, so the key itself is returned instead of an empty
    // label.
    QTest::newRow("bare slash") << "/" << "/";
    // Ş and İ lie outside ASCII, so a split that looked just for A to Z would leave this key in
    // one piece.
    QTest::newRow("Turkish letters split") << "/ogretmen/yoklamaŞablonuİçin" << "Yoklama Şablonu İçin";
    QTest::newRow("general upper case of i") << "ilk" << "Ilk";
    QTest::newRow("only separators") << "kres:__" << "kres:__";
}

// Builds the screen from JSON holding nothing but the key, which also shows that the other fields
// may be missing.
void tst_IstatistikApi::etiket()
{
    QFETCH(QString, ekran);
    QFETCH(QString, etiket);
    boost::json::object j;
    j["ekran"] = ekran.toStdString();
    QCOMPARE(AktiviteEkran::fromJson(j).etiket(), etiket);
}

// The number of days widens with the period: 30 for daily, 84 (12 full weeks) for weekly and 365
// for monthly figures.
void tst_IstatistikApi::ekranGunu()
{
    QCOMPARE(AktiviteIstatistikApiService::ekranGunu(QStringLiteral("aylik")), 365);
    QCOMPARE(AktiviteIstatistikApiService::ekranGunu(QStringLiteral("haftalik")), 84);
    QCOMPARE(AktiviteIstatistikApiService::ekranGunu(QStringLiteral("gunluk")), 30);
}

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is declared in a
// .cpp file; without it the program would not link.
QTEST_MAIN(tst_IstatistikApi)
#include "tst_istatistik_api.moc"
