/*
 * Renders the admin pages to PNG files, one picture for each scene, window size and theme. For
 * each picture render clears the shared Di registry and tab navigation, opens a new window with
 * demoAdmin signed in, goes to the page, and lets demoPage overwrite the state of that page's
 * controller before the window is grabbed. The Di registry is what links these steps: the pages
 * and the demo code meet in the same controllers. The order therefore matters, since a state set
 * before the page is open, or a grab before the second settle, would not show the intended scene.
 */
#include "admin_screens.h"
#include "gallery_window.h"

#include "app/modules/admin/controllers/admin_aktivite_logu_controller.h"
#include "app/modules/admin/controllers/admin_auth_controller.h"
#include "app/modules/admin/controllers/admin_bildirim_controller.h"
#include "app/modules/admin/controllers/admin_dashboard_controller.h"
#include "app/modules/admin/controllers/admin_duyurular_controller.h"
#include "app/modules/admin/controllers/admin_kres_basvurular_controller.h"
#include "app/modules/admin/controllers/admin_kvkk_controller.h"
#include "app/modules/admin/controllers/admin_users_controller.h"
#include "app/modules/admin/navigation/admin_nav.h"
#include "app/modules/admin/navigation/admin_nav_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/records/ortak/user_model.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QWidget>
#include <boost/json.hpp>

namespace {

using GalleryWindow::settle;

// Meant for the literals in this file: malformed text throws, and the top level must be an object,
// so bare lists are wrapped under a key such as "items".
boost::json::object parse(const char *json) { return boost::json::parse(json).as_object(); }

// Passed to openHome as a callback, so it runs after Di::reset and registers a new auth controller
// for every picture. The id and name match the first record of the users page, and the last entry
// of the activity page.
void demoAdmin()
{
    auto &auth = Di::put(std::make_shared<AdminAuthController>(), {.permanent = true});
    auth.user = std::make_shared<const UserModel>(UserModel::fromJson(parse(
        R"({"id":1,"role":"admin","email":"admin@demo.zivezov","phone":"5550000005","ad":"Deniz","soyad":"Aksoy","aktif":1})")));
}

// The message shown by every failed scene, whichever page it is.
const QString kHata = QStringLiteral("İnternet bağlantısı yok");

// Chooses what a page shows: "hata" puts the state into failure, "bos" stores the empty value, and
// any other text, the empty string included, stores the data. Both values are arguments, so the
// demo JSON is parsed even for the empty and failed scenes.
template <class T>
void fill(LoadState<T> &state, const QString &durum, const T &data, const T &empty)
{
    if (durum == QLatin1String("hata")) {
        state.reset();
        state.setError(kHata);
    } else {
        state.setValue(durum == QLatin1String("bos") ? empty : data);
    }
}

// Fills the state of the controller behind the given page. It must run after the page has been
// opened and has settled, so that these values come after whatever the page did on opening.
void demoPage(AdminPage page, const QString &durum)
{
    using namespace ModelOkuma;
    switch (page) {
    case AdminPage::home:
        fill(Di::find<AdminDashboardController>().ozet, durum,
             DashboardOzet::fromJson(parse(R"({"kullanici_sayim":{"kres":{"toplam":14,"aktif":12},"ogretmen":{"toplam":86,"aktif":80},
                 "veli":{"toplam":640,"aktif":612},"sofor":{"toplam":9,"aktif":9},"admin":{"toplam":2,"aktif":2}},"kres_toplam":14,
                 "kres_aktif":12,"cocuk_aktif":498,"basvuru_beklemede":3,"aktivite":{"toplam_30g":12480,"son_24s":436},"mesaj_7g":1480,
                 "kvkk_beklemede":2,"olusturma_tarihi":"2026-12-18 09:30:00"})")),
             DashboardOzet::bos());
        break;
    case AdminPage::users:
        // The fourth record is the inactive one and the first has no kres_ad, so the list covers
        // both variations.
        fill(Di::find<AdminUsersController>().liste, durum,
             AdminKullaniciListesi{lenientRecordList<UserModel>(parse(R"({"items":[
                 {"id":1,"role":"admin","email":"admin@demo.zivezov","ad":"Deniz","soyad":"Aksoy","aktif":1},
                 {"id":2,"role":"kres","email":"kres@demo.zivezov","ad":"Selin","soyad":"Yıldırım","aktif":1,"kres_ad":"Papatya Bahçesi Kreşi"},
                 {"id":3,"role":"ogretmen","email":"ogretmen@demo.zivezov","ad":"Elif","soyad":"Kaya","aktif":1,"kres_ad":"Papatya Bahçesi Kreşi"},
                 {"id":6,"role":"ogretmen","email":"zeynep.arslan@demo.zivezov","ad":"Zeynep","soyad":"Arslan","aktif":0,"kres_ad":"Papatya Bahçesi Kreşi"},
                 {"id":5,"role":"sofor","email":"sofor@demo.zivezov","ad":"Hasan","soyad":"Çelik","aktif":1,"kres_ad":"Papatya Bahçesi Kreşi"},
                 {"id":4,"role":"veli","email":"veli@demo.zivezov","ad":"Murat","soyad":"Demir","aktif":1,"kres_ad":"Papatya Bahçesi Kreşi"}]})"), "items"),
                                   812},
             AdminKullaniciListesi{});
        break;
    case AdminPage::basvurular:
        // The second record has an empty ilce and no ilk_kayit_tarihi, and the third is already
        // onaylandi, so the page is drawn with gaps and with more than one status.
        fill(Di::find<AdminKresBasvurularController>().basvurular, durum,
             lenientRecordList<KresBasvuru>(parse(R"({"items":[
                 {"id":1,"kres_adi":"Gökkuşağı Anaokulu","yetkili_adi":"Nalan Er","email":"nalan.er@demo.zivezov","telefon":"5550000041","sehir":"Ankara","ilce":"Çankaya","ilk_kayit_tarihi":"2026-12-12 13:00:00","durum":"beklemede"},
                 {"id":2,"kres_adi":"Masal Bahçesi","yetkili_adi":"Ayşe Yılmaz","email":"masal@ornek.demo.zivezov","telefon":"5580000101","sehir":"Konya","ilce":"","durum":"beklemede"},
                 {"id":3,"kres_adi":"Lale Kreşi","yetkili_adi":"Can Koç","email":"lale@ornek.demo.zivezov","telefon":"5580000102","sehir":"İzmir","ilce":"Bornova","ilk_kayit_tarihi":"2026-11-02 10:00:00","durum":"onaylandi"}]})"), "items"),
             QList<KresBasvuru>());
        break;
    case AdminPage::duyurular:
        // Only the second record names a class through sinif_id and sinif_ad; the first has none.
        fill(Di::find<AdminDuyurularController>().duyurular, durum,
             lenientRecordList<Duyuru>(parse(R"({"duyurular":[
                 {"id":5,"kres_id":1,"baslik":"Platform bakımı","icerik":"Cumartesi 02:00-04:00 arası kısa bir bakım yapılacaktır.","created_at":"2026-12-18 09:00:00","yazan_ad":"Deniz","yazan_soyad":"Aksoy"},
                 {"id":4,"kres_id":1,"sinif_id":3,"sinif_ad":"Kelebekler","baslik":"Pijama günü","icerik":"Yarın çocuklarımız pijamalarıyla gelebilir.","created_at":"2026-12-16 15:00:00","yazan_ad":"Zeynep","yazan_soyad":"Arslan"}]})"), "duyurular"),
             QList<Duyuru>());
        break;
    case AdminPage::kvkk:
        // cocuk_aktif is the string "1" in one record and the number 0 in the other, so the
        // reading has to accept both forms. The second record also has no gerekce.
        fill(Di::find<AdminKvkkController>().talepler, durum,
             lenientRecordList<admin::KvkkTalep>(parse(R"({"talepler":[
                 {"id":1,"talep_eden_rol":"veli","gerekce":"Taşındığımız için kaydımızı sildiriyoruz.","durum":"beklemede","olusturma_tarihi":"2026-12-11 20:10:00","cocuk_ad":"Emir","cocuk_soyad":"Koç","cocuk_aktif":"1"},
                 {"id":2,"talep_eden_rol":"veli","durum":"tamamlandi","olusturma_tarihi":"2026-11-20 09:30:00","cocuk_ad":"Defne","cocuk_soyad":"Şahin","cocuk_aktif":0}]})"), "talepler"),
             QList<admin::KvkkTalep>());
        break;
    case AdminPage::aktivite: {
        AuditListeSonucu r;
        // Each record is parsed on its own and appended in order, newest id first. The second has
        // no ip and the third no olusturma_tarihi, so both gaps appear in the picture.
        for (const char *json : {R"({"id":3,"olusturma_tarihi":"2026-12-17 17:51:00","kullanici_rol":"kres","kullanici_id":2,"kullanici_ad":"Selin Yıldırım","kres_id":1,"aksiyon":"cocuk.sil","hedef_tablo":"cocuklar","hedef_id":6,"ip":"10.0.0.4"})",
                                 R"({"id":2,"olusturma_tarihi":"2026-12-16 16:44:00","kullanici_rol":"veli","kullanici_id":4,"kullanici_ad":"Murat Demir","aksiyon":"cocuk.guncelle","hedef_tablo":"cocuklar","hedef_id":1})",
                                 R"({"id":1,"kullanici_rol":"admin","kullanici_id":1,"kullanici_ad":"Deniz Aksoy","aksiyon":"auth.login","hedef_tablo":"users","hedef_id":1,"ip":"10.0.0.2"})"})
            r.liste.append(AuditKayit::fromJson(parse(json)));
        fill(Di::find<AdminAktiviteLoguController>().kayitlar, durum, AdminAuditSayfasi{r.liste, 1543}, AdminAuditSayfasi{});
        break;
    }
    case AdminPage::bildirimler: {
        // Only two keys are given; the empty scene uses a map with none.
        QMap<QString, BildirimTercih> map;
        map.insert(QStringLiteral("duyuru"), BildirimTercih::of(true, true, true));
        map.insert(QStringLiteral("sistem"), BildirimTercih::of(false, true, true));
        fill(Di::find<AdminBildirimController>().tercihler, durum, map, QMap<QString, BildirimTercih>());
        break;
    }
    // These pages get no demo state, and render lists them once each without the empty and failed
    // variants. With no default label, a compiler that checks switches can point out a new
    // AdminPage value left unhandled here.
    case AdminPage::mesajlar:
    case AdminPage::islemler:
    case AdminPage::ayarlar:
        break;
    }
}

// One page in one state; the name becomes part of the file name.
struct Scene {
    QString name;
    AdminPage page;
    QString state;   // "" data, "bos" empty, "hata" failed
};

} // namespace

// Seven pages in three states and three pages in one give 24 scenes; two sizes and two themes make
// that 96 pictures.
int AdminScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    QList<Scene> scenes;
    const QList<std::pair<QString, AdminPage>> loaded{
        {QStringLiteral("home"), AdminPage::home},         {QStringLiteral("users"), AdminPage::users},
        {QStringLiteral("basvurular"), AdminPage::basvurular}, {QStringLiteral("duyurular"), AdminPage::duyurular},
        {QStringLiteral("kvkk"), AdminPage::kvkk},         {QStringLiteral("aktivite"), AdminPage::aktivite},
        {QStringLiteral("bildirimler"), AdminPage::bildirimler}};
    // The suffix keeps the three pictures of a page apart, as in users, users-bos and users-hata.
    for (const auto &[name, page] : loaded) {
        scenes.append({name, page, QString()});
        scenes.append({name + QStringLiteral("-bos"), page, QStringLiteral("bos")});
        scenes.append({name + QStringLiteral("-hata"), page, QStringLiteral("hata")});
    }
    scenes.append({QStringLiteral("mesajlar"), AdminPage::mesajlar, QString()});
    scenes.append({QStringLiteral("islemler"), AdminPage::islemler, QString()});
    scenes.append({QStringLiteral("ayarlar"), AdminPage::ayarlar, QString()});
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const Scene &scene : scenes) {
                // Controllers and tab stacks outlive a window, so both are cleared before each
                // one; otherwise a scene could start from the state of the scene before it.
                Di::reset();
                AdminTabNav::instance().clearAll();
                QWidget window;
                GalleryWindow::openHome(window, QSize(size.w, size.h), dark, AppRole::yonetim, QStringLiteral("/admin/home"),
                                        &demoAdmin);
                // The window opens at home and then moves through the navigation controller, so
                // the shell's selection and the page change together.
                Di::find<AdminNavController>().goTo(scene.page);
                // This wait lets the page finish opening before demoPage writes; the second one
                // lets it redraw with the new state before the grab.
                settle(300);
                demoPage(scene.page, scene.state);
                settle(400);
                // For example, the empty users page at the small size in dark gives
                // admin_users-bos_mobile_dark.png.
                window.grab().save(QStringLiteral("%1/admin_%2_%3_%4.png")
                                       .arg(out, scene.name, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
                // The window is a local that dies at the end of this pass, so the router lets go
                // of its root while the widgets still exist.
                Router::setRoot(nullptr);
            }
        }
    }
    return count;
}
