/*
 * Photographs the messages tab by opening a new window for each mix of theme, size and scene,
 * letting its loads fail and then writing demo values straight into the view's controller. render
 * drives the loop: openKres builds the window with a signed-in user, doldur fills the chat list
 * and mesajlar fills the open conversation. The order of these steps decides what a picture shows,
 * because a load that fails after the demo values are set could replace them.
 */
#include "gallery_window.h"
#include "mesajlasma_screens.h"

#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/modules/mesajlasma/views/sohbetler_view.h"
#include "app/modules/mesajlasma/views/yeni_sohbet_view.h"
#include "main.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QElapsedTimer>
#include <boost/json.hpp>

namespace {

using GalleryWindow::settle;

Navigator *openKres(QWidget &window, QSize size, bool dark)
{
    // Signing in is handed to openHome as a callback instead of being done here. The id 2 and role
    // kres given to the user are also the sender of messages 1 and 2 in mesajlar, so change them
    // together or the conversation no longer has messages from the signed-in side.
    return GalleryWindow::openHome(window, size, dark, AppRole::kres, QStringLiteral("/kres/home"), [] {
        auto &auth = Di::put(std::make_shared<KresAuthController>(), {.permanent = true});
        const boost::json::object u{{"id", 2}, {"role", "kres"}, {"email", "kres@demo.zivezov"}, {"phone", nullptr}, {"ad", "Selin"},
                                    {"soyad", "Yıldırım"}, {"foto_url", nullptr}, {"kres_id", 1}, {"aktif", 1}};
        auth.user = std::make_shared<const UserModel>(UserModel::fromJson(u));
    });
}

boost::json::object kisi(const char *rol, int id, const char *ad, int okunan = 0)
{
    // okunan goes out as son_okuma_mesaj_id. Murat Demir gets 3, which covers the kres messages 1
    // and 2 in mesajlar; people listed without a value get 0, which is below every message id used
    // there.
    return boost::json::object{{"rol", rol}, {"id", id}, {"ad_soyad", ad}, {"son_okuma_mesaj_id", okunan}};
}

void doldur(MesajlasmaController &c)
{
    using boost::json::array;
    using boost::json::object;
    const QDateTime simdi = QDateTime::currentDateTime();
    // Times count back from now in minutes, so the rows keep their age on any day: zaman(90) is an
    // hour and a half ago and zaman(60 * 30) is 1800 minutes, or 30 hours.
    const auto zaman = [&](int dk) { return simdi.addSecs(-60 * dk).toString(Qt::ISODate).toStdString(); };
    // The three rows differ on purpose in shape: a text with unread messages, a pdf with no text,
    // and a titled group with two people.
    QList<MesajSohbet> sohbetler{
        MesajSohbet::fromJson(object{{"id", 1}, {"son_mesaj_tarihi", zaman(5)}, {"son_mesaj_icerik", "Servis saatleri için teşekkürler."},
                                     {"okunmamis", 2}, {"karsi_taraf", array{kisi("veli", 4, "Murat Demir", 3)}}}),
        MesajSohbet::fromJson(object{{"id", 2}, {"son_mesaj_tarihi", zaman(90)}, {"son_mesaj_tipi", "pdf"},
                                     {"karsi_taraf", array{kisi("ogretmen", 3, "Elif Kaya")}}}),
        MesajSohbet::fromJson(object{{"id", 3}, {"son_mesaj_tarihi", zaman(60 * 30)}, {"son_mesaj_icerik", "Cuma günü kostüm şenliği var."},
                                     {"baslik", "Papatyalar velileri"},
                                     {"karsi_taraf", array{kisi("ogretmen", 3, "Elif Kaya"), kisi("veli", 7, "Ayşe Şahin")}}}),
    };
    c.sohbetler.setValue(sohbetler);
    // The total is a field of its own and is not derived from the rows here, so it has to equal
    // their okunmamis values added up: 2 from the first row and none from the others.
    c.toplamOkunmamis = 2;
}

void mesajlar(MesajlasmaController &c)
{
    using boost::json::object;
    const QDateTime simdi = QDateTime::currentDateTime();
    const auto zaman = [&](int dk) { return simdi.addSecs(-60 * dk).toString(Qt::ISODate).toStdString(); };
    // The newest message is 5 minutes old, like the first row in doldur, and all four carry
    // sohbet_id 1. Between them they cover plain text, a pdf and a sound, from both sides.
    c.mesajlar.setValue({
        Mesaj::fromJson(object{{"id", 1}, {"sohbet_id", 1}, {"gonderen_rol", "kres"}, {"gonderen_id", 2}, {"icerik", "Aralık ayı servis saatleri güncellendi, ekteki listeye bakabilirsiniz."}, {"created_at", zaman(40)}}),
        Mesaj::fromJson(object{{"id", 2}, {"sohbet_id", 1}, {"gonderen_rol", "kres"}, {"gonderen_id", 2}, {"mesaj_tipi", "pdf"}, {"dosya_url", "https://demo.zivezov/servis.pdf"}, {"dosya_adi", "Servis saatleri.pdf"}, {"dosya_boyut", 284000}, {"created_at", zaman(39)}}),
        Mesaj::fromJson(object{{"id", 3}, {"sohbet_id", 1}, {"gonderen_rol", "veli"}, {"gonderen_id", 4}, {"icerik", "Servis saatleri için teşekkürler."}, {"created_at", zaman(6)}}),
        Mesaj::fromJson(object{{"id", 4}, {"sohbet_id", 1}, {"gonderen_rol", "veli"}, {"gonderen_id", 4}, {"mesaj_tipi", "ses"}, {"dosya_url", "https://demo.zivezov/ses.m4a"}, {"ses_sure_sn", 42}, {"created_at", zaman(5)}}),
    });
}

} // namespace

int MesajlasmaScreens::render(const QString &out)
{
    // No backend here: the loads fail at once and the demo state is set after them.
    qputenv("ZANDREL_API_BASE_URL", "http://127.0.0.1:9/api");
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    const QStringList scenes{QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata"), QStringLiteral("sohbet-hata"),
                             QStringLiteral("yeni-sohbet-hata")};
    // Ends at 20: two themes, two sizes and five scenes.
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const QString &scene : scenes) {
                Di::reset();
                QWidget window;
                openKres(window, QSize(size.w, size.h), dark);
                if (auto nav = Di::findShared<KresNavController>()) nav->goMesajlar();
                settle(300);
                auto *liste = window.findChild<SohbetlerView *>();
                // The "hata" scene has no branch below, so it keeps what the failed load left. If
                // the view is not found, the demo values are skipped and the window is pictured as
                // it stands.
                if (liste) {
                    auto &c = liste->controller();
                    if (scene == QLatin1String("veri")) {
                        doldur(c);
                        settle(100);
                        liste->_sohbetSec(1);
                        settle(100);
                        // Comes after the selection has settled, so that the failed load of the
                        // conversation is over and cannot take the place of these messages.
                        mesajlar(c);
                    } else if (scene == QLatin1String("bos")) {
                        // A list that arrived empty (the failed load here is the "hata" scene).
                        c.sohbetler.setValue({});
                    } else if (scene == QLatin1String("sohbet-hata")) {
                        // The chat list is there; the conversation's messages failed to load.
                        doldur(c);
                        settle(100);
                        // mesajlar is left out here, which is the only difference from the "veri"
                        // scene.
                        liste->_sohbetSec(1);
                    } else if (scene == QLatin1String("yeni-sohbet-hata")) {
                        doldur(c);
                        liste->_yeniSohbet();
                        settle(300);
                        // The person search is cleared before the error is set, so no earlier
                        // result stays beside it.
                        c.kisiSonuclari.reset();
                        c.kisiSonuclari.setError(QStringLiteral("Kişiler yüklenemedi"));
                    }
                }
                settle(600);
                window.grab().save(QStringLiteral("%1/mesajlar_%2_%3_%4.png")
                                       .arg(out, scene, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
                // The root is cleared while window still exists; window is destroyed at the end of
                // this pass.
                Router::setRoot(nullptr);
            }
        }
    }
    Di::reset();
    return count;
}
