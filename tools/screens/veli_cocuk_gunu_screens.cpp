/*
 * Supplies demo data for the parent's pages about the child's day and leaves the drawing loop to
 * VeliSahneKit::sayfalariCiz. render passes it the page list and the function sahne, which gets a
 * page and a state name, finds that page's controller in Di and hands the sample value and the
 * state to doldur. The samples are JSON texts read by the models' own fromJson, so the pages show
 * what those readers produce. Some dates are counted from today and others are fixed in the text.
 */
#include "gallery_window.h"
#include "veli_cocuk_gunu_screens.h"
#include "veli_sahne_kit.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
#include "app/modules/veli/controllers/veli_akis_controller.h"
#include "app/modules/veli/controllers/veli_aktivite_controller.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/controllers/veli_devam_controller.h"
#include "app/modules/veli/controllers/veli_egitim_plan_controller.h"
#include "app/modules/veli/controllers/veli_galeri_controller.h"
#include "app/modules/veli/controllers/veli_gelisim_controller.h"
#include "app/modules/veli/controllers/veli_gun_sonu_controller.h"
#include "app/modules/veli/controllers/veli_program_controller.h"
#include "app/modules/veli/controllers/veli_takvim_controller.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "main.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QDate>
#include <QElapsedTimer>
#include <boost/json.hpp>

namespace {

namespace json = boost::json;

using GalleryWindow::settle;
using VeliSahneKit::doldur;

// Expects UTF-8 text holding one JSON object. Broken JSON or another kind of value throws, so a
// typing mistake in a sample stops the run instead of giving a half-filled record.
json::object parse(const char *text)
{
    return json::parse(text).as_object();
}

// Gives the day as yyyy-MM-dd, shifted by gun days: 0 is today, -1 yesterday. The samples append a
// time to it where a full timestamp is needed.
QString bugun(int gun = 0)
{
    return QDate::currentDate().addDays(gun).toString(Qt::ISODate);
}

// One post of each of three kinds, dated today, yesterday and three days ago, so their age stays
// the same on whatever day the pictures are made. Only the picture post has media and is liked by
// the user.
QList<AkisModel> akislar()
{
    const QString d = bugun();
    QList<AkisModel> l;
    // The byte array from toUtf8 is a temporary, and constData points into it. That works because
    // parse finishes within the same full expression; storing the pointer in a variable first
    // would leave it dangling.
    l << AkisModel::fromJson(parse(QStringLiteral(
             R"({"id":3,"kres_id":1,"paylasan_id":3,"tip":"resim","metin":"Ada bugün ilk kez makasla kesip yapıştırdı.","created_at":"%1 10:15:00","paylasan_ad":"Elif","paylasan_soyad":"Kaya","sinif_ad":"Papatyalar","medya":[{"id":1,"tip":"resim","url":"/uploads/demo/a.jpg"},{"id":2,"tip":"resim","url":"/uploads/demo/b.jpg"}],"begeni_sayisi":3,"yorum_sayisi":1,"begendim":true})")
                                   .arg(d).toUtf8().constData()));
    l << AkisModel::fromJson(parse(QStringLiteral(
             R"({"id":2,"kres_id":1,"paylasan_id":3,"tip":"gun_sonu","metin":"Ada'nın gün sonu raporu hazır.","created_at":"%1 17:30:00","paylasan_ad":"Elif","paylasan_soyad":"Kaya","sinif_ad":"Papatyalar","medya":[],"begeni_sayisi":0,"yorum_sayisi":0,"begendim":false})")
                                   .arg(bugun(-1)).toUtf8().constData()));
    l << AkisModel::fromJson(parse(QStringLiteral(
             R"({"id":1,"kres_id":1,"paylasan_id":3,"tip":"metin","metin":"Yarın pijama günü; çocuklarımız pijamalarıyla gelebilir.","created_at":"%1 16:05:00","paylasan_ad":"Elif","paylasan_soyad":"Kaya","sinif_ad":"Papatyalar","medya":[],"begeni_sayisi":1,"yorum_sayisi":0,"begendim":false})")
                                   .arg(bugun(-3)).toUtf8().constData()));
    return l;
}

// Puts the page's controller in the chosen state.
void sahne(VeliPage page, const QString &durum)
{
    switch (page) {
    case VeliPage::gunlukAkis: {
        auto &c = Di::find<VeliAkisController>();
        // The whole paged list is reset before its first page gets the state, so nothing else kept
        // in it remains from before.
        c.akis.reset();
        doldur(c.akis.first, durum, PageOf<AkisModel>{akislar(), false});
        break;
    }
    case VeliPage::gunSonu: {
        auto &c = Di::find<VeliGunSonuController>();
        // The type is written out because the value passed is a plain GunSonuModel while the
        // report is an optional; naming it lets the model convert.
        doldur<std::optional<GunSonuModel>>(c.rapor, durum, GunSonuModel::fromJson(parse(
            R"({"id":3,"cocuk_id":1,"kahvalti":"yedi","ogle":"az_yedi","ogle_not":"Sebzeleri bıraktı","ikindi":"yedi","uyku":"iyi","uyku_baslangic":"13:00","uyku_bitis":"14:30","bez":"kuru","tuvalet":"yapti","mood":"mutlu","genel_not":"Bahçede kardan adam yaptık, çok eğlendi.","paylasan_ad":"Elif","paylasan_soyad":"Kaya"})")));
        break;
    }
    case VeliPage::fotoVideo: {
        auto &c = Di::find<VeliGaleriController>();
        QList<GaleriMedya> l;
        // %1 occurs twice and a single arg call replaces both, so i = 2 gives id 2 and
        // /uploads/demo/2.jpg. The third item is the only video.
        for (int i = 1; i <= 5; ++i)
            l << GaleriMedya::fromJson(parse(QStringLiteral(R"({"id":%1,"tip":"%2","url":"/uploads/demo/%1.jpg"})")
                                                 .arg(i).arg(i == 3 ? QStringLiteral("video") : QStringLiteral("resim")).toUtf8().constData()));
        doldur(c.medyalar, durum, l);
        // Marks the item with id 2 as a favourite. This is set in every state, also when the list
        // itself is empty or failed.
        c.favoriler = QSet<qint64>{2};
        break;
    }
    case VeliPage::devamDurumu: {
        auto &c = Di::find<VeliDevamController>();
        VeliDevamVerisi v;
        // Seven days counted back from today, one entry per day. The loop bound and the figures in
        // the statistics below follow this array and must be changed with it.
        const char *durumlar[] = {"var", "var", "gec", "var", "hasta", "var", "var"};
        // Example: i = 2 gives id 3, the day before yesterday, "gec" and 15 minutes; every other
        // day has 0 minutes late.
        for (int i = 0; i < 7; ++i)
            v.kayitlar << YoklamaKaydi::fromJson(parse(QStringLiteral(
                R"({"id":%1,"kres_id":1,"sinif_id":1,"cocuk_id":1,"tarih":"%2","durum":"%3","gec_dakika":%4,"giris_saati":"08:40:00","cikis_saati":"17:10:00"})")
                                                            .arg(i + 1).arg(bugun(-i)).arg(QString::fromLatin1(durumlar[i])).arg(i == 2 ? 15 : 0).toUtf8().constData()));
        // Written by hand to match the seven days: 5 present, 1 late and 1 ill. The rate counts
        // the late day as attended, 6 / 7 = 85.7 percent.
        v.istatistik = YoklamaIstatistik::fromJson(parse(R"({"durumlar":{"var":5,"yok":0,"gec":1,"izinli":0,"hasta":1},"katilim_yuzdesi":85.7})"));
        // For the empty state the attendance is a real value without records, its statistics read
        // from an empty object. That is why doldur is told "veri" for it below, while the leave
        // list gets the state unchanged.
        if (durum == QLatin1String("bos"))
            v = VeliDevamVerisi{.istatistik = YoklamaIstatistik::fromJson(parse("{}"))};
        doldur(c.devam, durum == QLatin1String("bos") ? QStringLiteral("veri") : durum, v);
        QList<VeliIzinBildirim> iz;
        iz << VeliIzinBildirim::fromJson(parse(R"({"id":1,"cocuk_id":1,"veli_id":4,"baslangic":"2026-12-22","bitis":"2026-12-23","sebep":"tatil","aciklama":"Aile ziyareti","durum":"okundu","benim":1})"));
        doldur(c.izinler, durum, durum == QLatin1String("bos") ? QList<VeliIzinBildirim>() : iz);
        break;
    }
    case VeliPage::yemekProgrami: {
        auto &c = Di::find<VeliYemekController>();
        // The menu is an optional in the controller too, so the type is named as for the day
        // report.
        doldur<std::optional<YemekMenuModel>>(c.menu, durum, YemekMenuModel::fromJson(parse(
            R"({"id":1,"kres_id":1,"tarih":"2026-12-17","kahvalti":"Haşlanmış yumurta, peynir, zeytin, tam buğday ekmeği","ogle":"Mercimek çorbası, tavuklu pilav, ayran","ikindi":"Elmalı kurabiye, süt","notlar":"Cuma günü meyve şenliği var."})")));
        break;
    }
    case VeliPage::dersProgrami: {
        auto &c = Di::find<VeliDersController>();
        QList<DersModel> l;
        // Start, end and title of each lesson. The times are plain ASCII and go through
        // fromLatin1; the titles hold Turkish letters and need fromUtf8.
        const char *dersler[][3] = {{"09:00", "09:40", "Sabah çemberi"}, {"10:00", "10:40", "Müzik"}, {"11:00", "11:40", "Bahçe oyunu"}};
        // Example: i = 1 gives id 2, today, 10:00 to 10:40, "Müzik".
        for (int i = 0; i < 3; ++i)
            l << DersModel::fromJson(parse(QStringLiteral(R"({"id":%1,"kres_id":1,"sinif_id":1,"tarih":"%2","baslangic":"%3","bitis":"%4","baslik":"%5","aciklama":"Papatyalar sınıfı"})")
                                              .arg(i + 1).arg(bugun()).arg(QString::fromLatin1(dersler[i][0]), QString::fromLatin1(dersler[i][1]), QString::fromUtf8(dersler[i][2]))
                                              .toUtf8().constData()));
        doldur(c.dersler, durum, l);
        break;
    }
    case VeliPage::etkinlikTakvimi: {
        auto &c = Di::find<VeliEtkinlikController>();
        QList<Etkinlik> l;
        // Events are counted from the first of the current month, so they land in the month being
        // shown. Adding 27 days gives the 28th, which every month has, and adding 10 gives the
        // 11th. Adding 30 gives the 31st, or the start of the next month when the month is
        // shorter.
        const QDate ay(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        l << Etkinlik::fromJson(parse(QStringLiteral(R"({"id":1,"kres_id":1,"ad":"Yılbaşı şenliği","tarih":"%1","saat":"15:00:00","tip":"etkinlik","ozel_gun":0})")
                                          .arg(ay.addDays(27).toString(Qt::ISODate)).toUtf8().constData()));
        l << Etkinlik::fromJson(parse(QStringLiteral(R"({"id":2,"kres_id":1,"ad":"Veli toplantısı","tarih":"%1","saat":"18:00:00","tip":"toplanti","ozel_gun":0})")
                                          .arg(ay.addDays(10).toString(Qt::ISODate)).toUtf8().constData()));
        // This event has no "saat" key, so the list also covers one without a time.
        l << Etkinlik::fromJson(parse(QStringLiteral(R"({"id":3,"kres_id":1,"ad":"Yarıyıl tatili","tarih":"%1","tip":"tatil","ozel_gun":0})")
                                          .arg(ay.addDays(30).toString(Qt::ISODate)).toUtf8().constData()));
        doldur(c.etkinlikler, durum, l);
        break;
    }
    case VeliPage::gelisimRaporu: {
        auto &c = Di::find<VeliGelisimController>();
        QList<GelisimRapor> l;
        l << GelisimRapor::fromJson(parse(
            R"({"id":1,"cocuk_id":1,"paylasan_id":3,"tarih":"2026-12-05","donem":"2026-2027/1","baslik":"1. Dönem Gelişim Raporu","dil":4,"sosyal":5,"motor":4,"bilissel":4,"ozbakim":3,"genel_yorum":"Ada sınıf içinde arkadaşlarıyla uyumlu.","oneriler":"Evde birlikte kitap okumayı sürdürün.","pdf_url":"/uploads/demo/rapor.pdf","paylasan_ad":"Elif","paylasan_soyad":"Kaya"})"));
        doldur(c.raporlar, durum, l);
        // The guidance notes live in the same controller as the reports and take the same state,
        // so the page never mixes a filled part with a failed one.
        doldur(c.rehberlik, durum, QList<RehberlikKaydi>{RehberlikKaydi::fromJson(parse(
                                       R"({"id":1,"tarih":"2026-12-03 10:00","baslik":"Paylaşma","icerik":"Ada oyuncaklarını paylaşmaya başladı.","paylasan_ad":"Elif","paylasan_soyad":"Kaya"})"))});
        break;
    }
    case VeliPage::aktiviteIzinleri: {
        auto &c = Di::find<VeliAktivitelerController>();
        QList<AktiviteModel> l;
        // This activity awaits a decision and has a fee, a place and a deadline. The next one is
        // already approved, with a decision date and without those keys.
        l << AktiviteModel::fromJson(parse(R"({"id":1,"kres_id":1,"ad":"Bilim Müzesi Gezisi","tarih":"2027-01-08","saat":"09:30","konum":"Bilim Müzesi","ucret":150.0,"son_onay_tarihi":"2027-01-05","izin_durum":"beklemede"})"));
        l << AktiviteModel::fromJson(parse(R"({"id":2,"kres_id":1,"ad":"Fotoğraf paylaşım izni","tarih":"2026-12-01","izin_durum":"onaylandi","karar_tarihi":"2026-12-02 09:00:00"})"));
        doldur(c.aktiviteler, durum, l);
        break;
    }
    case VeliPage::egitimPlani: {
        // The plan counts 3 of its 5 activities as applied, so progress is neither nothing nor
        // complete.
        auto &c = Di::find<VeliEgitimPlanController>();
        doldur(c.planlar, durum, QList<ortak::EgitimPlan>{ortak::EgitimPlan::fromJson(parse(
                                     R"({"id":1,"sinif_id":1,"sinif_ad":"Papatyalar","baslik":"Kış geldi","hafta_baslangic":"2026-12-14","hafta_bitis":"2026-12-18","tema":"Mevsimler","kazanimlar":"Mevsim özelliklerini söyler.","materyaller":"Pamuk, mavi karton","durum":"aktif","aktivite_sayisi":5,"uygulanan_sayisi":3})"))});
        break;
    }
    // Pages without a case are left untouched. akademikTakvim from render's list ends here, so
    // none of its data comes from this function.
    default:
        break;
    }
}

} // namespace

// Eleven pages are handed over together with sahne; the returned count is the one sayfalariCiz
// reports. A page added to the list also needs a case in sahne if it is to show demo data.
int VeliCocukGunuScreens::render(const QString &out)
{
    const QList<VeliPage> sayfalar{VeliPage::gunlukAkis,     VeliPage::gunSonu,       VeliPage::fotoVideo,     VeliPage::devamDurumu,
                                   VeliPage::yemekProgrami,  VeliPage::dersProgrami,  VeliPage::etkinlikTakvimi, VeliPage::gelisimRaporu,
                                   VeliPage::aktiviteIzinleri, VeliPage::egitimPlani, VeliPage::akademikTakvim};
    return VeliSahneKit::sayfalariCiz(out, sayfalar, sahne);
}
