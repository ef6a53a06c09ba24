#include "gallery_window.h"
#include "iletisim_screens.h"

#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/core/theme/theme_controller.h"
#include "app/modules/ai/controllers/ai_controller.h"
#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "main.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/storage/preferences.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QWidget>
#include <boost/json.hpp>

namespace {

using GalleryWindow::settle;

Navigator *openKresHome(QWidget &window, QSize size, bool dark)
{
    return GalleryWindow::openHome(window, size, dark, AppRole::kres, AppRoutes::kresHome,
                                   GalleryWindow::signInDemoManager);
}

void bildirimDoldur(BildirimController &c, const QString &durum)
{
    c.bildirimler.reset();
    if (durum == QLatin1String("hata")) {
        c.bildirimler.first.setError(QStringLiteral("Bildirimler yüklenemedi"));
        return;
    }
    if (durum == QLatin1String("bos")) {
        c.bildirimler.first.setValue({});
        c.okunmamis = 0;
        c.kategoriSayilari.clear();
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    struct Satir {
        const char *kategori, *baslik, *mesaj;
        int dakika;
        bool okundu;
    };
    const Satir satirlar[] = {
        {"mesaj", "Yeni mesaj: Elif Kaya", "Yarın Deniz'i biraz erken alacağım, haberiniz olsun.", 4, false},
        {"odeme", "Aralık aidatı ödendi", "Can Demir için 4.500,00 TL tahsil edildi.", 55, false},
        {"duyuru", "Yılbaşı şenliği", "30 Aralık'ta saat 15.00'te bahçede buluşuyoruz.", 60 * 5, false},
        {"gun_sonu", "Gün sonu raporları hazır", "Yıldızlar sınıfının 12 raporu velilere gönderildi.", 60 * 26, true},
        {"etkinlik", "Müze gezisi izinleri", "18 velinin 15'i izin verdi.", 60 * 24 * 3, true},
        {"sistem", "Yedekleme tamamlandı", nullptr, 60 * 24 * 9, true},
    };
    QList<Bildirim> list;
    int id = 40;
    for (const Satir &s : satirlar) {
        boost::json::object o{{"id", id--},
                              {"alici_id", 2},
                              {"kategori", s.kategori},
                              {"baslik", s.baslik},
                              {"okundu", s.okundu},
                              {"created_at", now.addSecs(-60 * s.dakika).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()}};
        if (s.mesaj)
            o["mesaj"] = s.mesaj;
        list << Bildirim::fromJson(o);
    }
    c.bildirimler.first.setValue(PageOf<Bildirim>{list, false});
    c.okunmamis = 3;
    c.kategoriSayilari.assign({{QStringLiteral("mesaj"), 1}, {QStringLiteral("odeme"), 1}, {QStringLiteral("duyuru"), 1}});
}

void aiDoldur(AiController &c, const QString &durum)
{
    if (durum != QLatin1String("sohbet"))
        return;
    const QDateTime t = QDateTime::currentDateTime();
    c.messages.append({QStringLiteral("user"), QStringLiteral("4-5 yaş için haftalık etkinlik planı öner"), t, false});
    c.messages.append({QStringLiteral("assistant"),
                       QStringLiteral("• Pazartesi: Renk avı — bahçede aynı renkte üç nesne bulun.\n• Salı: Ritim çalışması — "
                                      "tahta kaşıklarla basit ritimler.\n• Çarşamba: Tohum ekme ve gözlem defteri."),
                       t, false});
    c.messages.append({QStringLiteral("user"), QStringLiteral("Malzeme listesi de ekler misin?"), t, false});
    c.messages.append({QStringLiteral("assistant"), QStringLiteral("⚠️ Bağlantı hatası: sunucuya ulaşılamadı"), t, true});
}

} // namespace

int IletisimScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    const QStringList scenes{QStringLiteral("bildirim_veri"), QStringLiteral("bildirim_bos"), QStringLiteral("bildirim_hata"),
                             QStringLiteral("ai_karsilama"),  QStringLiteral("ai_sohbet"),    QStringLiteral("ai_anahtar"),
                             QStringLiteral("aiayar_veri"),   QStringLiteral("akisolustur_veri")};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const QString &scene : scenes) {
                Di::reset();
                QWidget window;
                Navigator *root = openKresHome(window, QSize(size.w, size.h), dark);
                const QString durum = scene.section(QLatin1Char('_'), 1);
                if (scene.startsWith(QLatin1String("bildirim"))) {
                    if (auto nav = Di::findShared<KresNavController>())
                        nav->goBildirimler();
                    settle(300);
                    bildirimDoldur(BildirimController::instance(), durum);
                } else if (scene.startsWith(QLatin1String("aiayar"))) {
                    auto push = root->toNamed(AppRoutes::zandrelAiAyarlar);
                    Q_UNUSED(push)
                    root->finishTransition();
                } else if (scene.startsWith(QLatin1String("ai"))) {
                    if (durum == QLatin1String("anahtar"))
                        Preferences::setString(QStringLiteral("ai_active_provider"), QStringLiteral("gemini"));
                    else
                        Preferences::remove(QStringLiteral("ai_active_provider"));
                    auto push = root->toNamed(AppRoutes::zandrelAi);
                    Q_UNUSED(push)
                    root->finishTransition();
                    settle(200);
                    if (auto c = Di::findShared<AiController>(AiController::kTag))
                        aiDoldur(*c, durum);
                } else {
                    auto push = root->toNamed(AppRoutes::kresAkisOlustur);
                    Q_UNUSED(push)
                    root->finishTransition();
                }
                settle(500);
                window.grab().save(QStringLiteral("%1/iletisim_%2_%3_%4.png")
                                       .arg(out, scene, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
                Router::setRoot(nullptr);
            }
        }
    }
    Preferences::remove(QStringLiteral("ai_active_provider"));
    Di::reset();
    return count;
}
