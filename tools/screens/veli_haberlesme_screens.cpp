/*
 * Supplies demo data for the parent's payment, announcement, contact, staff and meeting pages, and
 * draws the meeting request form itself. sayfalariCiz runs the loop over the pages and calls sahne
 * to put each page's controller in the wanted state. The form is not one of those pages, so render
 * also passes a callback that opens its own window, pushes the form's route over the requests page
 * and saves the picture. Due dates and meeting days are counted from today, while other dates are
 * fixed in the JSON texts.
 */
#include "gallery_window.h"
#include "veli_haberlesme_screens.h"
#include "veli_sahne_kit.h"

#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/controllers/veli_duyuru_controller.h"
#include "app/modules/veli/controllers/veli_gorusmeler_controller.h"
#include "app/modules/veli/controllers/veli_iletisim_controller.h"
#include "app/modules/veli/controllers/veli_kadro_controller.h"
#include "app/modules/veli/controllers/veli_odemeler_controller.h"
#include "app/modules/veli/controllers/veli_toplanti_controller.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "app/routes/veli/veli_routes.h"
#include "main.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QDate>
#include <boost/json.hpp>

namespace {

namespace json = boost::json;

using GalleryWindow::settle;
using VeliSahneKit::doldur;

// Returns the value whatever its kind, because liste needs an array while the oku readers are
// given the whole value. Invalid JSON throws.
json::value parse(const QString &text)
{
    return json::parse(text.toStdString());
}

// Takes one JSON array and reads each element with T::fromJson in the order given. An element that
// is not an object throws, and an empty array gives an empty list.
template<class T>
QList<T> liste(const QString &dizi)
{
    QList<T> l;
    // The parsed value must have a name here: as_array returns a reference into it, and a
    // temporary could be gone before the loop reads its first element.
    const json::value v0 = parse(dizi);
    for (const auto &v : v0.as_array())
        l << T::fromJson(v.as_object());
    return l;
}

// A day relative to today, "yyyy-MM-dd": due dates and meetings stay in their classes.
QString gun(int fark)
{
    return QDate::currentDate().addDays(fark).toString(Qt::ISODate);
}

void sahne(VeliPage page, const QString &durum)
{
    switch (page) {
    case VeliPage::odemeler: {
        auto &c = Di::find<VeliOdemelerController>();
        // A template for one payment. The amounts %5 and %6 stand without quotes, so the texts
        // passed for them become JSON numbers. %8 sits just before the closing brace and takes
        // extra keys, which must therefore start with a comma, or nothing at all.
        const QString odeme = QStringLiteral(
            R"({"id":%1,"kres_id":1,"cocuk_id":1,"donem":"%2","tur":"%3","vade_tarihi":"%4","tutar":%5,"odenen":%6,"durum":"%7",)"
            R"("online_aktif":1,"cocuk_ad":"Ada","cocuk_soyad":"Demir","kres_adi":"Papatya Kreşi"%8})");
        // Three cases: unpaid and four days overdue, unpaid and due in three days with a receipt
        // waiting, and paid. The summary is written by hand and must match them: 7500 + 1850.5 +
        // 7500 = 16850.5 in total, 7500 paid, 9350.5 left.
        const QString odemeler = QStringLiteral("{\"odemeler\":[")
                               + odeme.arg(QStringLiteral("1"), QStringLiteral("2026-12"), QStringLiteral("Aidat"), gun(-4), QStringLiteral("7500"),
                                           QStringLiteral("0"), QStringLiteral("odenmedi"), QString())
                               + QLatin1Char(',')
                               + odeme.arg(QStringLiteral("2"), QStringLiteral("2026-12"), QStringLiteral("Yemek"), gun(3), QStringLiteral("1850.5"),
                                           QStringLiteral("0"), QStringLiteral("odenmedi"), QStringLiteral(R"(,"dekont_durum":"beklemede")"))
                               + QLatin1Char(',')
                               + odeme.arg(QStringLiteral("3"), QStringLiteral("2026-11"), QStringLiteral("Aidat"), gun(-30), QStringLiteral("7500"),
                                           QStringLiteral("7500"), QStringLiteral("odendi"), QStringLiteral(R"(,"odeme_tarihi":"2026-11-05 10:12:00")"))
                               + QStringLiteral(R"(],"donemler":["2026-12","2026-11"],)"
                                                R"("ozet":{"toplam":3,"odendi":1,"odenmedi":2,"kismi":0,"toplam_tutar":16850.5,"odenen":7500,"kalan":9350.5}})");
        // The text is parsed before doldur is called, so the sample has to be valid for the empty
        // and failed states as well.
        doldur(c.odemeler, durum, VeliOdemeSayfa::oku(parse(odemeler)));
        doldur(c.sozlesmeler, durum, VeliSozlesmeler::oku(parse(QStringLiteral(
            R"({"sozlesmeler":[{"id":1,"baslik":"Eğitim Sözleşmesi 2026-2027","aylik_ucret":7500,"toplam_ucret":75000,"durum":"aktif","pdf_url":"https://demo.zivezov/belge/s1.pdf"}],)"
            R"("burslar":[{"id":1,"oran_yuzde":10,"neden":"Kardeş indirimi"}]})"))));
        break;
    }
    // Three pages share one controller. All three lists are filled whichever of them is drawn, so
    // none shows a list left in another state.
    case VeliPage::duyurularBulten:
    case VeliPage::bultenler:
    case VeliPage::anketler: {
        auto &c = Di::find<VeliDuyuruController>();
        doldur(c.duyurular, durum, liste<Duyuru>(QStringLiteral(
            R"([{"id":1,"kres_id":1,"baslik":"Önlük günü","icerik":"Cuma günü çocuklarımız önlükleriyle gelsin.","created_at":"2026-12-17 09:00:00","yazan_ad":"Selin","yazan_soyad":"Kaya","yazan_role":"kres","okundu":0},)"
            R"({"id":2,"kres_id":1,"baslik":"Yılbaşı kutlaması","icerik":"30 Aralık'ta sınıflarda küçük bir kutlama yapılacaktır.","created_at":"2026-12-12 14:30:00","yazan_ad":"Elif","yazan_soyad":"Yılmaz","yazan_role":"ogretmen","okundu":1}])")));
        doldur(c.bultenler, durum, liste<Bulten>(QStringLiteral(
            R"([{"id":1,"kres_id":1,"baslik":"Aralık Bülteni","aciklama":"Ayın etkinlikleri ve menü","pdf_url":"https://demo.zivezov/bulten/aralik.pdf","created_at":"2026-12-01 09:00:00","okundu":0},)"
            R"({"id":2,"kres_id":1,"baslik":"Kasım Bülteni","pdf_url":"https://demo.zivezov/bulten/kasim.pdf","created_at":"2026-11-01 09:00:00","okundu":1}])")));
        // The first poll has no vote from the user; in the second the user chose option 4,
        // "08:00". Both the open and the answered form of a poll are covered. Ids in
        // kullanici_oylari must exist among that poll's options.
        doldur(c.anketler, durum, liste<Anket>(QStringLiteral(
            R"([{"id":7,"kres_id":1,"baslik":"Piknik günü","aciklama":"Hangi gün uygun?","aktif":1,"coklu_secim":0,"serbest_yorum_aktif":1,)"
            R"("secenekler":[{"id":1,"metin":"Cuma","oy_sayisi":12},{"id":2,"metin":"Cumartesi","oy_sayisi":7}],"kullanici_oylari":[]},)"
            R"({"id":8,"kres_id":1,"baslik":"Servis saati","aktif":1,"coklu_secim":0,"serbest_yorum_aktif":0,)"
            R"("secenekler":[{"id":3,"metin":"07:30","oy_sayisi":9},{"id":4,"metin":"08:00","oy_sayisi":15}],"kullanici_oylari":[4]}])")));
        break;
    }
    case VeliPage::iletisim: {
        auto &c = Di::find<VeliIletisimController>();
        // The nursery and the support team come from one object, and so share one state on the
        // page.
        doldur(c.veri, durum, VeliIletisimVerisi::oku(parse(QStringLiteral(
            R"({"kres":{"id":1,"ad":"Papatya Kreşi","telefon":"02165550101","email":"bilgi@papatya.demo","adres":"Moda Cad. 40","ilce":"Kadıköy","il":"İstanbul",)"
            R"("latitude":40.985,"longitude":29.027,"hakkinda":"Bahçeli, oyun temelli bir yuva."},)"
            R"("destek":{"ad":"Destek Ekibi","telefon":"08505550000","email":"destek@demo.zivezov","web":"https://demo.zivezov/destek"}})"))));
        break;
    }
    case VeliPage::kadromuz: {
        auto &c = Di::find<VeliKadroController>();
        // The third person has no title and the fourth carries kadromuz_gizle = 1, so the sample
        // reaches both special cases of a staff entry.
        doldur(c.kadro, durum, VeliKadro::oku(parse(QStringLiteral(
            R"({"kadro":[{"id":1,"role":"kres","ad":"Ayşe","soyad":"Yılmaz","kadromuz_unvan":"Kurucu Müdür","kadromuz_sira":1},)"
            R"({"id":11,"role":"ogretmen","ad":"Elif","soyad":"Yılmaz","kadromuz_unvan":"Papatyalar Öğretmeni","kadromuz_sira":2},)"
            R"({"id":12,"role":"ogretmen","ad":"Deniz","soyad":"Aksoy","kadromuz_sira":3},)"
            R"({"id":13,"role":"ogretmen","ad":"Can","soyad":"Er","kadromuz_sira":4,"kadromuz_gizle":1}]})"))));
        break;
    }
    case VeliPage::toplantilar: {
        auto &c = Di::find<VeliToplantiController>();
        // The meetings lie 6 and 13 days ahead and 60 days back. The first has a null reply, the
        // second is online with a link and an accepted reply, and the third is finished.
        doldur(c.toplantilar, durum, liste<Toplanti>(QStringLiteral(
            R"([{"id":1,"kres_id":1,"baslik":"Dönem sonu veli toplantısı","tarih":"%1","baslangic":"18:00:00","lokasyon":"Çok amaçlı salon","tip":"veli","durum":"planlandi","benim_rsvp":null},)"
            R"({"id":2,"kres_id":1,"baslik":"Uyum süreci görüşmesi","tarih":"%2","baslangic":"17:30:00","tip":"online","online_link":"https://meet.demo.zivezov/abc","durum":"planlandi","benim_rsvp":"geliyor"},)"
            R"({"id":3,"kres_id":1,"baslik":"Ekim veli toplantısı","tarih":"%3","baslangic":"18:00:00","lokasyon":"Salon","tip":"veli","durum":"tamamlandi","benim_rsvp":"geliyor"}])")
                                                              .arg(gun(6), gun(13), gun(-60))));
        break;
    }
    case VeliPage::gorusmelerim: {
        auto &c = Di::find<VeliGorusmelerController>();
        // A template for one request; %5 tells which side started it.
        const QString g = QStringLiteral(
            R"({"id":%1,"kres_id":1,"veli_id":4,"hedef_id":11,"cocuk_id":1,"tarih":"%2","saat":"14:30:00","konu":"%3","durum":"%4",)"
            R"("hedef_ad":"Elif","hedef_soyad":"Yılmaz","hedef_role":"ogretmen","baslatan_rol":"%5","veli_ad":"Murat","veli_soyad":"Demir"})");
        // Two requests are waiting, one started by the parent and one by the teacher, so both
        // directions appear. The third is approved for tomorrow, and the fourth was completed
        // three days ago.
        doldur(c.gorusmeler, durum, VeliGorusmeListesi::oku(parse(
            QStringLiteral("{\"gorusmeler\":[") + g.arg(QStringLiteral("1"), gun(2), QStringLiteral("Uyum süreci"), QStringLiteral("beklemede"), QStringLiteral("veli"))
            + QLatin1Char(',') + g.arg(QStringLiteral("2"), gun(5), QStringLiteral("Dil gelişimi"), QStringLiteral("beklemede"), QStringLiteral("ogretmen"))
            + QLatin1Char(',') + g.arg(QStringLiteral("3"), gun(1), QStringLiteral("Beslenme alışkanlıkları"), QStringLiteral("onaylandi"), QStringLiteral("veli"))
            + QLatin1Char(',') + g.arg(QStringLiteral("4"), gun(-3), QStringLiteral("Uyku düzeni"), QStringLiteral("tamamlandi"), QStringLiteral("veli"))
            + QStringLiteral("]}"))));
        break;
    }
    // Pages without a case are left alone; every page in render's list has one.
    default: break;
    }
}

// The request form, pushed over the requests page as the page's button does.
int gorusmeFormu(const QString &out, const VeliSahneKit::Boy &boy, bool dark)
{
    // The registry is emptied before the window is built, so the form starts without controllers
    // from the page drawn before it.
    Di::reset();
    QWidget window;
    Navigator *root = VeliSahneKit::openVeliHome(window, QSize(boy.w, boy.h), dark, 1);
    // Without a navigator there is nothing to push the form on, so no file is written and 0 is
    // returned to keep the picture count right.
    if (!root)
        return 0;
    // The requests page is opened first so that it lies under the form. The transition is finished
    // before the next route is pushed, and again after it, so that neither animation is caught
    // halfway.
    Di::find<VeliNavController>().goTo(VeliPage::gorusmelerim);
    settle(250);
    root->finishTransition();
    // The result of the push is held in a variable until the function returns; Q_UNUSED only tells
    // the compiler that it is not read.
    auto nav = root->toNamed(AppRoutes::veliGorusmeOlustur);
    Q_UNUSED(nav)
    settle(250);
    root->finishTransition();
    // The staff list is set after the form has opened, so the demo names are the last values
    // written before the picture. If the controller is not registered, the step is skipped and the
    // form is drawn as it is.
    if (auto c = Di::findShared<VeliGorusmelerController>())
        c->personel.setValue(liste<PersonelOzet>(QStringLiteral(
            R"([{"id":11,"role":"ogretmen","ad":"Elif","soyad":"Yılmaz"},{"id":12,"role":"kres","ad":"Selin","soyad":"Kaya"}])")));
    settle(350);
    // The name follows a page, size, theme and state pattern, with "veri" fixed because the form
    // is drawn in one state only.
    window.grab().save(QStringLiteral("%1/veli_gorusmeOlustur_%2_%3_veri.png")
                           .arg(out, boy.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
    return 1;
}

} // namespace

// Eight pages go through sahne, and the form callback adds its own pictures for a given size and
// theme.
int VeliHaberlesmeScreens::render(const QString &out)
{
    const QList<VeliPage> sayfalar{VeliPage::odemeler, VeliPage::duyurularBulten, VeliPage::bultenler, VeliPage::anketler,
                                   VeliPage::iletisim, VeliPage::kadromuz,        VeliPage::toplantilar, VeliPage::gorusmelerim};
    // Captures out by reference, which holds because the callback is handed to a call made inside
    // this function, while out is still alive.
    const auto form = [&out](const VeliSahneKit::Boy &boy, bool dark) { return gorusmeFormu(out, boy, dark); };
    return VeliSahneKit::sayfalariCiz(out, sayfalar, sahne, 1, form);
}
