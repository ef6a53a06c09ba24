/*
 * Supplies demo data for the parent's bus, incident, hand-over, arrival-bell and health pages,
 * while VeliSahneKit::sayfalariCiz draws them. It calls back sahne with a page and a state name;
 * sahne looks up the page's controller in Di and fills its fields, mostly through doldur. Sample
 * rows are JSON texts that liste turns into models. The bus page differs: its empty state is a
 * stale position, and its leave and log lists are filled whatever the state.
 */
#include "gallery_window.h"
#include "veli_guvenlik_screens.h"
#include "veli_sahne_kit.h"

#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/controllers/veli_kurum_zili_controller.h"
#include "app/modules/veli/controllers/veli_olay_controller.h"
#include "app/modules/veli/controllers/veli_saglik_controller.h"
#include "app/modules/veli/controllers/veli_servis_controller.h"
#include "app/modules/veli/controllers/veli_teslim_controller.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "main.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QDateTime>
#include <boost/json.hpp>

namespace {

namespace json = boost::json;

using GalleryWindow::settle;
using VeliSahneKit::doldur;

// Converts to UTF-8 and parses; text that is not a JSON object throws, so a damaged sample row
// ends the run at once.
json::object parse(const QString &text)
{
    return json::parse(text.toStdString()).as_object();
}

// Takes one JSON object per row and keeps the order of the rows. T needs a static fromJson that
// accepts a JSON object.
template<class T>
QList<T> liste(std::initializer_list<const char *> satirlar)
{
    QList<T> l;
    for (const char *s : satirlar)
        l << T::fromJson(parse(QString::fromUtf8(s)));
    return l;
}

void sahne(VeliPage page, const QString &durum)
{
    switch (page) {
    case VeliPage::olayKayitlari: {
        auto &c = Di::find<VeliOlayController>();
        // The second incident carries the parent's confirmation time, with fractions of a second,
        // and the first has none. The pair thus covers both cases.
        doldur(c.kayitlar, durum, liste<OlayKaydi>({
            R"({"id":1,"tarih":"2026-12-17","saat":"14:20:00","tip":"yaralanma","siddet":"orta","baslik":"Parmağını kapıya sıkıştırdı","aciklama":"Oyun odasının kapısı kapanırken parmağı sıkıştı.","mudahale":"Soğuk uygulama yapıldı.","yer":"Oyun odası"})",
            R"({"id":2,"tarih":"2026-12-12","saat":"11:05:00","tip":"hastalik","siddet":"dusuk","baslik":"Hafif ateş","aciklama":"37,8 derece ölçüldü.","veli_onay_tarihi":"2026-12-12 13:40:00.512"})",
        }));
        break;
    }
    case VeliPage::servis: {
        auto &c = Di::find<VeliServisController>();
        // The position is always 40 seconds old when the data is built. A fixed time would grow
        // older with every day that passes.
        const QString simdi = QDateTime::currentDateTime().addSecs(-40).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ServisKonumDurumu d;
        if (durum == QLatin1String("veri"))
            d.konum = ServisCanliKonum::fromJson(parse(QStringLiteral(
                R"({"guzergah_id":1,"lat":40.9872,"lng":29.0301,"hiz_kmh":24,"hareket":"sabah","durum":"hareket_halinde","son_durak":"Moda Parkı","updated_at":"%1","guzergah_ad":"Kadıköy - Moda","bolge":"Kadıköy","plaka":"34 PBK 012","marka_model":"Ford Transit","sofor_ad":"Hasan Çelik","cocuk_binme_noktasi":"Moda Caddesi No: 40","cocuk_binme_saati":"07:50:00","cocuk_inme_saati":"17:20","cocuk_binme_lat":40.985,"cocuk_binme_lng":29.027})")
                                                                   .arg(simdi)));
        else if (durum == QLatin1String("bos")) {
            // The empty state here means that no position is set, the stale flag is on and the
            // last update was seven minutes ago.
            d.bayat = true;
            d.sonGuncelleme = QDateTime::currentDateTime().addSecs(-7 * 60);
        }
        // The stale position is a value, not an empty list, so "bos" is passed on as "veri". A
        // failed state goes through unchanged, with d left at its defaults.
        doldur(c.konum, durum == QLatin1String("bos") ? QStringLiteral("veri") : durum, d);
        // Leave days and logs do not follow the state: they are reset and filled each time, so the
        // failed and stale pictures still show them.
        c.izinler.reset();
        c.izinler.setValue(liste<ServisIzin>({R"({"id":1,"cocuk_id":1,"tarih":"2026-12-22","yon":"sabah","sebep":"Doktor kontrolü"})"}));
        c.loglar.reset();
        c.loglar.setValue(liste<ortak::ServisGunlukLog>({
            R"({"id":1,"cocuk_id":1,"tarih":"2026-12-17","yon":"aksam","durum":"birakildi","saat":"17:24:00","teslim_alan":"Zeynep Demir"})",
            R"({"id":2,"cocuk_id":1,"tarih":"2026-12-17","yon":"sabah","durum":"alindi","saat":"07:51:00"})",
            R"({"id":3,"cocuk_id":1,"tarih":"2026-12-16","yon":"sabah","durum":"gelmedi","not_alani":"Hasta olduğu bildirildi"})",
        }));
        break;
    }
    case VeliPage::teslimYetkilileri: {
        auto &c = Di::find<VeliTeslimController>();
        // The second person has no phone number and was not added by this parent (benim is 0), the
        // opposite of the first on both points.
        doldur(c.yetkililer, durum, liste<TeslimYetkili>({
            R"({"id":1,"cocuk_id":1,"ad_soyad":"Nur Demir","yakinlik":"Anneanne","telefon":"5550000051","benim":1})",
            R"({"id":2,"cocuk_id":1,"ad_soyad":"Zeynep Demir","yakinlik":"Anne","benim":0})",
        }));
        // One permission is active and one cancelled; the cancelled one also lacks the explanation
        // key.
        doldur(c.izinler, durum, liste<TeslimIzin>({
            R"({"id":1,"cocuk_id":1,"ad_soyad":"Kemal Demir","yakinlik":"Dede","baslangic":"2026-12-19","bitis":"2026-12-19","aciklama":"Kapıda kimlik gösterecek","durum":"aktif","benim":1,"bugun_gecerli":0,"onay_kodu":"482913"})",
            R"({"id":2,"cocuk_id":1,"ad_soyad":"Selin Aras","yakinlik":"Komşu","baslangic":"2026-12-10","bitis":"2026-12-11","durum":"iptal","benim":1,"onay_kodu":"118204"})",
        }));
        break;
    }
    case VeliPage::kurumZili: {
        auto &c = Di::find<VeliKurumZiliGecmisController>();
        doldur(c.kayitlar, durum, liste<VeliZilBildirimi>({
            R"({"id":2,"yon":"alma","eta_dakika":15,"cocuk_ad":"Ada","cocuk_soyad":"Demir","aciklama":"Trafik var","durum":"goruldu","created_at":"2026-12-18 16:50:00"})",
            R"({"id":1,"yon":"teslim","eta_dakika":10,"cocuk_ad":"Ada","cocuk_soyad":"Demir","durum":"tamamlandi","created_at":"2026-12-18 08:20:00"})",
        }));
        break;
    }
    case VeliPage::saglikIslemleri: {
        auto &c = Di::find<VeliSaglikController>();
        // The five lists of this controller all get the same state, so the whole page is filled,
        // empty or failed together.
        doldur(c.ilaclar, durum, liste<IlacKaydi>({
            R"({"id":1,"cocuk_id":1,"tarih":"2026-12-17","saat":"12:30:00","ilac_adi":"Parol şurup","doz":"5 ml","aciklama":"Öğle yemeğinden sonra","verildi":1})",
            R"({"id":2,"cocuk_id":1,"tarih":"2026-12-18","saat":"09:00:00","ilac_adi":"Vitamin D damla","doz":"2 damla","verildi":0})",
        }));
        // Measurements run from oldest to newest with rising values, and only the last has a head
        // measurement.
        doldur(c.boyKiloKayitlari, durum, liste<BoyKiloKaydi>({
            R"({"id":1,"cocuk_id":1,"tarih":"2026-08-15","boy_cm":90.2,"kilo_kg":13.4})",
            R"({"id":2,"cocuk_id":1,"tarih":"2026-10-15","boy_cm":93.1,"kilo_kg":13.9})",
            R"({"id":3,"cocuk_id":1,"tarih":"2026-12-01","boy_cm":94.5,"kilo_kg":14.2,"bas_cevresi":48.0})",
        }));
        doldur(c.atesKayitlari, durum, liste<AtesKaydi>({R"({"id":1,"cocuk_id":1,"tarih":"2026-12-12","saat":"11:05:00","derece":37.8})"}));
        // The raw string uses the delimiter j because the vaccine name ends in a bracket followed
        // by a quote, which would close a plain raw string in the middle of the text.
        doldur(c.asilar, durum, liste<AsiKaydi>({R"j({"id":1,"cocuk_id":1,"asi_adi":"KKK (2. doz)","hatirlatma_tarihi":"2026-12-28","doz":"2. doz"})j"}));
        doldur(c.talimatlar, durum, liste<VeliSaglikTalimat>({
            R"({"id":1,"cocuk_id":1,"tip":"ilac","baslik":"Parol şurup","doz":"5 ml","saat":"12:30","durum":"aktif","benim":1})",
        }));
        break;
    }
    // A page without a case keeps its controllers as they are; each of the five pages in render's
    // list has one.
    default: break;
    }
}

} // namespace

int VeliGuvenlikScreens::render(const QString &out)
{
    const QList<VeliPage> sayfalar{VeliPage::servis, VeliPage::olayKayitlari, VeliPage::teslimYetkilileri, VeliPage::kurumZili,
                                   VeliPage::saglikIslemleri};
    return VeliSahneKit::sayfalariCiz(out, sayfalar, sahne);
}
