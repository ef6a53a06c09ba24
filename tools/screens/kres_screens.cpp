/*
 * Draws the nursery manager's pages in real application windows and saves them as PNG pictures,
 * with demo figures or a staged failure in place of a backend. KresScreens::render runs the passes
 * one after another and adds up their picture counts. A typical scene resets Di, builds a fresh
 * window, opens a page, writes demo states onto that page's controller, waits with settle and
 * grabs the window. Di, the router, the role and the theme are reached through static calls and
 * shared by all scenes, so scenes must run one at a time. During the profile scenes FotoSunucusu
 * serves the gallery photos over loopback.
 */
#include "gallery_window.h"
#include "kres_screens.h"

#include "app/core/theme/app_theme.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/controllers/kres_register_controller.h"
#include "app/modules/kres/views/kres_register_view.h"
#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
#include "app/modules/kres/controllers/kres_kullanici_hub_controller.h"
#include "app/modules/kres/views/kres_ayarlar_view.h"
#include "app/modules/kres/views/kres_ayarlar_yonetim_view.h"
#include "app/modules/kres/views/kres_hesap_bilgi_dialog.h"
#include "app/modules/kres/views/kres_islemler_view.h"
#include "app/modules/kres/views/kres_kullanici_hub_view.h"
#include "app/modules/kres/controllers/kres_akis_controller.h"
#include "app/modules/kres/controllers/kres_istatistik_controller.h"
#include "app/modules/kres/views/kres_akis_view.h"
#include "app/modules/kres/views/kres_istatistik_view.h"
#include "app/modules/kres/controllers/kres_profil_controller.h"
#include "app/modules/kres/views/kres_profil_view.h"
#include "app/routes/kres/kres_routes.h"
#include "main.h"
#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
#include "app/modules/kres/controllers/kres_dashboard_controller.h"
#include "app/modules/kres/views/kres_dashboard_v2_view.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QDate>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <boost/json.hpp>
#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

using GalleryWindow::settle;

// The demo manager's home in a window built as start-up builds it (the real root view, its
// title bar and overlays), in the light or dark theme; returns the root navigator.
Navigator *openKresHome(QWidget &window, QSize size, bool dark)
{
    // The sign-in goes in as a function rather than being called here, so openHome decides at
    // which point of its start-up the demo manager is signed in.
    return GalleryWindow::openHome(window, size, dark, AppRole::kres, QStringLiteral("/kres/home"),
                                   GalleryWindow::signInDemoManager);
}

// Settings, the user hub (figures and a failed load) and the account details dialog.
int renderAyarlar(const QString &out, bool dark)
{
    // The two widths lie on either side of the 600 limit used below: 390 counts as narrow, 1440
    // does not.
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    // A scene name both selects the branch below and becomes part of the picture's file name. The
    // branches test prefixes: "ayarlar" also covers "ayarlar-yonetim", and "hub" also covers
    // "hub-hata", so a new name starting with either falls into that branch.
    const QStringList scenes{QStringLiteral("ayarlar"), QStringLiteral("ayarlar-yonetim"), QStringLiteral("hub"),
                             QStringLiteral("hub-hata"), QStringLiteral("hesap-bilgi"), QStringLiteral("sifre")};
    int count = 0;
    for (const Size &size : sizes) {
        for (const QString &scene : scenes) {
            // Drops the controllers of the scene before, so its figures cannot show up here. The
            // previous window is already gone by now, because it went out of scope at the end of
            // its own turn.
            Di::reset();
            QWidget window;
            Navigator *root = openKresHome(window, QSize(size.w, size.h), dark);
            auto *home = qobject_cast<KresHomeView *>(root->currentPage());
            // Without a home page there is nothing to open the scene on, so it yields no picture
            // and is left out of the count.
            if (!home) continue;
            const bool narrow = size.w < 600;
            // The password scene belongs here too, since its dialog opens on top of the settings
            // management page.
            if (scene.startsWith(QLatin1String("ayarlar")) || scene == QLatin1String("sifre")) {
                Di::find<KresNavController>().goTo(KresPage::ayarlar);
                settle();
                // "ayarlar" stays on the settings tab itself; the other two scenes go one page
                // deeper.
                if (scene != QLatin1String("ayarlar")) {
                    auto push = KresNav::push(home, AppRoutes::kresAyarlar, QStringLiteral("Kreş Ayarları"));
                    Q_UNUSED(push)
                    settle(400);
                    // Must come before the dialog below, which is opened on whatever page the root
                    // navigator reports as current at that moment.
                    root->finishTransition();
                }
                if (scene == QLatin1String("sifre")) {
                    auto dialog = KresAyarlarDialoglari::sifreDegistir(root->currentPage());
                    Q_UNUSED(dialog)
                }
            } else if (scene.startsWith(QLatin1String("hub"))) {
                // Figures as the demo institution would show them, or the failed first load.
                auto c = std::make_shared<KresKullaniciHubController>();
                // Registered before the page opens, so that a page looking it up gets this
                // instance. The shared pointer kept here is what lets the scene overwrite the
                // figures afterwards.
                Di::put(c);
                // The page is found through the menu's own list and built by that entry's builder,
                // so the picture follows what the menu would open. If no entry had the hub's
                // route, the loop would open nothing and the grab would show the home page.
                for (const KresIslem &i : KresIslemlerView::islemler())
                    if (i.routeName == AppRoutes::kresKullaniciHub) {
                        // The narrow window gets the page through the router, the wide one through
                        // the sidebar, so 390 and 1440 exercise two different ways in.
                        if (narrow) {
                            auto push = Router::to(i.builder(), QString());
                            Q_UNUSED(push)
                        } else {
                            KresIslemlerView::openFromSidebar(home, i);
                        }
                    }
                // The wait comes before the states are set, so a load started by opening the page
                // can end first and not overwrite them later.
                settle(200);
                root->finishTransition();
                if (scene == QLatin1String("hub")) {
                    c->ozet.setValue(KresKullaniciOzet::fromJson(boost::json::parse(
                        R"({"cocuk":46,"veli":61,"ogretmen":7,"sinif":4,"bekleyen_basvuru":3,"bugun_devamsiz":5,)"
                        R"("bugun_gorusme":2,"yaklasan_asi":6,"doluluk_yuzde":87})")));
                } else {
                    // Cleared first so that the error stands alone, without figures from an
                    // earlier load beside it.
                    c->ozet.reset();
                    c->ozet.setError(QStringLiteral("İnternet bağlantısı yok"));
                }
            } else if (scene == QLatin1String("hesap-bilgi")) {
                // This dialog opens straight over the home page, so the scene needs no navigation
                // first.
                auto dialog = kresGirisBilgilendirDialog(home, QStringLiteral("zeynep.kaya@demo.zivezov"),
                                                         QStringLiteral("Öğretmen"), QStringLiteral("x"), QString(), 12);
                Q_UNUSED(dialog)
            }
            // Gives the page or dialog opened above time to be laid out and drawn before the grab.
            settle(400);
            // All four parts are filled in by one arg call, so a percent sign inside the output
            // path is not taken for a placeholder. The failed hub in the narrow dark window
            // becomes kres_hub-hata_mobile_dark.png.
            window.grab().save(QStringLiteral("%1/kres_%2_%3_%4.png")
                                   .arg(out, scene, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
            ++count;
            // The router is detached while the window still exists, because the navigator it
            // points to belongs to the window that is destroyed at the end of this turn.
            Router::setRoot(nullptr);
        }
    }
    return count;
}

// Demo figures of the usage statistics and the feed, set on the pages' controllers before the
// pages are built (the gallery has no backend: the loads they start fail and keep these).
boost::json::object istatistikOzeti()
{
    boost::json::array seri;
    // One entry per day, and the loop below reads exactly 30 of them, so the table and the loop
    // bound must change together.
    const int dakika[] = {210, 190, 240, 205, 260, 90, 65, 220, 230, 180, 250, 270, 85, 70, 240, 210, 200, 230, 260, 95,
                          60, 215, 245, 225, 205, 280, 100, 75, 230, 250};
    // Day i is 18 November 2026 plus i, so the series runs to 17 December. Messages follow from
    // the minutes by whole-number division: the first day has 210 minutes and so 210 / 9 = 23
    // messages.
    for (int i = 0; i < 30; ++i)
        seri.push_back(boost::json::object{{"etiket", QDate(2026, 11, 18).addDays(i).toString(Qt::ISODate).toStdString()},
                                           {"sure_dk", dakika[i]},
                                           {"mesaj", dakika[i] / 9}});
    // Boost.JSON turns a braced list into an object when each item is a pair starting with a
    // string, and into an array otherwise. The nested lists here rely on that, so an item that is
    // not such a pair would silently change the shape of its parent.
    return {{"period", "gunluk"},
            {"ozet", {{"toplam_dakika", 5785}, {"toplam_mesaj", 680}, {"aktif_kullanici", 4}, {"toplam_kullanici", 5}, {"ort_oturum_dk", 6.1}}},
            {"seri", seri},
            {"rol_kirilim", {{"veli", {{"sure_dk", 3355}, {"mesaj", 394}, {"aktif", 2}, {"toplam_kullanici", 3}}},
                             {"ogretmen", {{"sure_dk", 2429}, {"mesaj", 285}, {"aktif", 2}, {"toplam_kullanici", 2}}}}}};
}

// Fills the controller for one scene. "hata" gives a failed summary; other names get the full
// figures, so "veri" and "veliler" carry the same data and differ only in the tab the caller
// opens.
void istatistikDoldur(KresIstatistiklerController &c, const QString &durum)
{
    if (durum == QLatin1String("hata")) {
        c.ozet.setError(QStringLiteral("İstatistik verisi yüklenemedi."));
        // The parent list is given as loaded but empty, so the failure shown in this scene comes
        // from the summary.
        c.veliler.setValue({});
        return;
    }
    // The demo JSON passes through the service's own readers instead of filling the models by
    // hand, so a change in the expected keys shows up in the pictures.
    c.ozet.setValue(AktiviteIstatistikApiService::ozetOku(istatistikOzeti()));
    // The screen keys come in two forms, a route such as "/veli/gun-sonu" and a role with a name
    // such as "veli:mesajlar", so both are put through the reader and the page.
    c.ekranlar.setValue(AktiviteIstatistikApiService::ekranlarOku(boost::json::object{{"ekranlar", {
        {{"ekran", "/veli/gunluk-akis"}, {"ziyaret", 184}}, {{"ekran", "/veli/gun-sonu"}, {"ziyaret", 96}},
        {{"ekran", "/ogretmen/yoklama"}, {"ziyaret", 88}}, {{"ekran", "veli:mesajlar"}, {"ziyaret", 71}},
        {{"ekran", "ogretmen:gunSonuGiris"}, {"ziyaret", 64}}, {{"ekran", "/kres/odemeTakip"}, {"ziyaret", 35}}}}}));
    // The last parent has never signed in: the login time is null and the daily series is left out
    // altogether. Keep such a record, as it is the one that covers absent values.
    c.veliler.setValue(AktiviteIstatistikApiService::kullanicilarOku(boost::json::object{{"kullanicilar", {
        {{"ad", "Ayşe"}, {"soyad", "Şahin"}, {"son_giris", "2026-12-17 07:52:00"}, {"sure_sn", 16240}, {"oturum", 52}, {"mesaj", 31},
         {"gunluk_sure", {600, 540, 720, 300, 0, 480, 660, 720, 540, 300}}},
        {{"ad", "Murat"}, {"soyad", "Demir"}, {"son_giris", "2026-12-16 21:04:00"}, {"sure_sn", 14130}, {"oturum", 40}, {"mesaj", 29},
         {"gunluk_sure", {420, 600, 300, 360, 540, 0, 120, 300, 480, 660}}},
        {{"ad", "Burak"}, {"soyad", "Koç"}, {"son_giris", nullptr}, {"sure_sn", 0}, {"oturum", 0}, {"mesaj", 0}}}}}));
    // An empty list still counts as a finished load, so the teachers are not left in whatever
    // state the failed request gave them.
    c.ogretmenler.setValue({});
}

// Fills the feed for one scene: "hata" fails the first page, "bos" loads a page without posts, and
// other names load four posts.
void akisDoldur(KresAkisController &c, const QString &durum)
{
    if (durum == QLatin1String("hata")) {
        // The whole feed is cleared before its first page gets the error, so no posts from before
        // remain beside it.
        c.akis.reset();
        c.akis.first.setError(QStringLiteral("İnternet bağlantısı yok"));
        return;
    }
    boost::json::array posts;
    // For "bos" the array stays empty but still goes through the page reader below, so the scene
    // shows a successful load with no posts, not a missing one.
    if (durum != QLatin1String("bos")) {
        const char *metin[] = {"Kış şarkımızı ezberledik; yılbaşı şenliğinde sizlere söyleyeceğiz.",
                               "Cuma günü saat 15.00'te veli toplantımız var.",
                               "Kelebekler sınıfı sabah sporunda minik olimpiyat düzenledi.",
                               "Bugün renkleri karıştırarak yeni renkler keşfettik."};
        const char *tip[] = {"metin", "duyuru", "metin", "metin"};
        // Newest first: the ids fall from 9 to 6 and the hour, built as "1" followed by 7 - i,
        // falls from 17:05 to 14:05. Post 1 is the announcement, so it alone has the institution
        // as author and no class name. More than eight posts would make 7 - i negative and break
        // the time text.
        for (int i = 0; i < 4; ++i)
            posts.push_back(boost::json::object{{"id", 9 - i}, {"kres_id", 1}, {"paylasan_id", 6}, {"tip", tip[i]}, {"metin", metin[i]},
                                                {"created_at", "2026-12-17 1" + std::to_string(7 - i) + ":05:00"},
                                                {"paylasan_ad", i == 1 ? "Selin" : "Zeynep"},
                                                {"paylasan_soyad", i == 1 ? "Yıldırım" : "Arslan"},
                                                {"paylasan_role", i == 1 ? "kres" : "ogretmen"},
                                                {"sinif_ad", i == 1 ? "" : "Yıldızlar"}, {"medya", boost::json::array{}},
                                                {"begeni_sayisi", 3 + i}, {"yorum_sayisi", i}, {"begendim", false}});
    }
    // With has_more false the feed ends here, so the page has no reason to ask for a further one.
    c.akis.first.setValue(AkisSayfasi::sayfa(boost::json::object{{"akis", posts}, {"has_more", false}}));
}

int renderPages(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    // The part before the underscore picks the page and the part after it the state, so a new name
    // needs both.
    const QStringList scenes{QStringLiteral("istatistik_veri"), QStringLiteral("istatistik_veliler"),
                             QStringLiteral("istatistik_hata"), QStringLiteral("akis_veri"), QStringLiteral("akis_bos"),
                             QStringLiteral("akis_hata")};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const QString &scene : scenes) {
                Di::reset();
                QWidget window;
                Navigator *root = openKresHome(window, QSize(size.w, size.h), dark);
                auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                // Takes everything after the first underscore: "akis_bos" gives "bos" and
                // "istatistik_veliler" gives "veliler".
                const QString durum = scene.section(QLatin1Char('_'), 1);
                if (home && scene.startsWith(QLatin1String("istatistik"))) {
                    auto c = std::make_shared<KresIstatistiklerController>();
                    // The controller is registered and filled before the push, unlike the user
                    // hub, where the figures are set once the page is open.
                    Di::put(c);
                    istatistikDoldur(*c, durum);
                    // The page is given by an explicit builder and marked as coming from the
                    // sidebar, whereas the feed below is pushed by its route and title alone.
                    auto push = KresNav::push(home, AppRoutes::kresIstatistikler, QStringLiteral("İstatistikler"),
                                              {.builder = [] { return new KresIstatistiklerView; }, .fromSidebar = true});
                    Q_UNUSED(push)
                    root->finishTransition();
                    settle(100);
                    // The tab can be switched only once the page exists. It is searched for from
                    // the window down because the page sits somewhere inside the home view, and
                    // its exact parent does not matter here.
                    if (durum == QLatin1String("veliler"))
                        for (auto *v : window.findChildren<KresIstatistiklerView *>()) v->showTab(1);
                } else if (home) {
                    auto c = std::make_shared<KresAkisController>();
                    Di::put(c);
                    akisDoldur(*c, durum);
                    auto push = KresNav::push(home, QStringLiteral("/kres/akis"), QStringLiteral("Akış"));
                    Q_UNUSED(push)
                    root->finishTransition();
                }
                settle(400);
                window.grab().save(QStringLiteral("%1/kres_%2_%3_%4.png")
                                       .arg(out, scene, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                // Counted even when the home page did not open; the picture then shows whatever
                // the window held.
                ++count;
                Router::setRoot(nullptr);
            }
        }
    }
    // Releases the last scene's controllers, which no following turn of the loop would do.
    Di::reset();
    return count;
}

// The institution profile with its four tabs. The gallery's photos come from a small local
// server that answers every address with a drawn picture, so the tiles show real images.
class FotoSunucusu : public QTcpServer {
public:
    FotoSunucusu()
    {
        // No port is given, so the system picks a free one and adres reads it back with
        // serverPort. A fixed port could already be in use on the machine.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so they are taken until none
            // is left and the call returns null.
            while (QTcpSocket *s = nextPendingConnection()) {
                // A socket is a child of the server and would otherwise live as long as it does;
                // this frees each one as soon as its connection ends.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    const QByteArray istek = s->readAll();
                    // Reads the single character after "/foto/". In "GET /foto/3.png" the match is
                    // at 4, so the character at 10 is taken, giving 3. Text that is not a digit
                    // gives 0 and still gets a picture. Numbers of two digits would be cut to
                    // their first.
                    const int no = istek.mid(istek.indexOf("/foto/") + 6, 1).toInt();
                    const QByteArray png = resim(no);
                    // The length is that of the encoded PNG, so the picture must be complete
                    // before the header is written. The empty line separates the header from the
                    // picture's bytes.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: "
                             + QByteArray::number(png.size()) + "\r\n\r\n" + png);
                    // Closes only after the bytes still waiting have been written, so the picture
                    // is not cut short; the disconnect then triggers the deletion connected above.
                    s->disconnectFromHost();
                });
            }
        });
    }
    // Usable only while the server is listening, as the port is part of the address.
    QString adres(int no) const { return QStringLiteral("http://127.0.0.1:%1/foto/%2.png").arg(serverPort()).arg(no); }

private:
    // A simple scene per number: sky, sun and hills in different colours.
    static QByteArray resim(int no)
    {
        const QColor gok[] = {QColor(0x8E, 0xC5, 0xFC), QColor(0xFF, 0xD1, 0x9A), QColor(0xB5, 0xE8, 0xD5),
                              QColor(0xC9, 0xB6, 0xF2), QColor(0xFF, 0xB4, 0xC2), QColor(0xA7, 0xD8, 0xF0)};
        const QColor tepe[] = {QColor(0x4C, 0xAF, 0x50), QColor(0xE0, 0x7A, 0x3F), QColor(0x2E, 0x8B, 0x7A),
                               QColor(0x6A, 0x4C, 0xB0), QColor(0xD1, 0x4D, 0x72), QColor(0x3A, 0x7C, 0xC7)};
        // Keeps the index inside both colour tables, which have six entries each: 5 stays 5 and 6
        // starts again at 0.
        const int i = no % 6;
        QImage img(320, 320, QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, 320);
        g.setColorAt(0, gok[i].lighter(115));
        g.setColorAt(1, gok[i]);
        // A new QImage holds undefined pixels, so this fill must cover the whole picture before
        // anything else is drawn.
        p.fillRect(img.rect(), g);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xE0, 0x6B));
        // The sun moves right with the number, from x = 80 for picture 0 to x = 230 for picture 5.
        // With its radius of 34 it ends at 264, still inside the 320 pixels.
        p.drawEllipse(QPointF(80 + 30 * i, 90), 34, 34);
        p.setBrush(tepe[i].lighter(130));
        // Both hills have their centres below the lower edge, so only their tops show: this one
        // rises to 330 - 120 = 210 and the next to 350 - 130 = 220. The darker one is drawn later
        // and covers the paler where they meet.
        p.drawEllipse(QPointF(60, 330), 200, 120);
        p.setBrush(tepe[i]);
        p.drawEllipse(QPointF(280, 350), 220, 130);
        // The painter must let go of the image before it is saved.
        p.end();
        QByteArray out;
        QBuffer buf(&out);
        // The buffer writes into out and has to be open before the image can be saved to it.
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return out;
    }
};

// Puts the controller in the state of one scene. "hata" fails the profile and the gallery and
// leaves the form fields alone; "bos" has the same full profile as "veri" and differs only in
// having no photos.
void profilDoldur(KresDetayController &c, const QString &durum, const FotoSunucusu &sunucu)
{
    if (durum == QLatin1String("hata")) {
        c.profil.setError(QStringLiteral("İnternet bağlantısı yok"));
        c.galeri.setError(QStringLiteral("İnternet bağlantısı yok"));
        return;
    }
    KresProfilBilgi b;
    b.ad = QStringLiteral("Minik Adımlar Anaokulu");
    b.telefon = QStringLiteral("0216 555 12 34");
    b.email = QStringLiteral("iletisim@minikadimlar.demo");
    // Holds a line break on purpose of the layout: the address is shown with two lines, so keep
    // one when changing it.
    b.adres = QStringLiteral("Çamlık Mah. Lale Sok. No: 12\nBahçe girişi arka kapıdan");
    b.il = QStringLiteral("İstanbul");
    b.ilce = QStringLiteral("Kadıköy");
    b.hakkinda = QStringLiteral("Oyunla öğrenen, doğayla iç içe bir okul öncesi eğitim kurumu.");
    b.kapasite = QStringLiteral("60");
    b.acilisYili = QStringLiteral("2012");
    const QList<QPair<const char *, const char *>> detay{
        {"slogan", "Her gün yeni bir keşif"},
        {"kisa_aciklama", "Oyunla öğrenen, doğayla iç içe bir okul öncesi eğitim kurumu."},
        {"tanitim_yazisi", "Bahçeli binamızda 3-6 yaş grubundaki çocuklarımıza İngilizce, müzik ve drama "
                           "etkinlikleriyle zenginleştirilmiş bir program sunuyoruz."},
        {"kurulus_yili", "2012"}, {"egitim_dili", "Türkçe, İngilizce"}, {"akreditasyon", "MEB onaylı"},
        {"ogrenci_kapasitesi", "60"}, {"sinif_sayisi", "4"}, {"egitim_kadro_sayisi", "7"}, {"mezun_sayisi", "320"},
        {"web_sitesi", "https://minikadimlar.demo"}, {"whatsapp", "05321234567"},
        {"instagram", "@minikadimlar"}, {"youtube", "youtube.com/@minikadimlar"}};
    // The table holds plain UTF-8 bytes with Turkish letters, so each text is converted explicitly
    // as UTF-8.
    for (const auto &[key, deger] : detay)
        b.detay.insert(QString::fromUtf8(key), QString::fromUtf8(deger));
    b.ozellikler = {QStringLiteral("kamera"), QStringLiteral("yemek"), QStringLiteral("kahvalti"),
                    QStringLiteral("ingilizce"), QStringLiteral("muzik"), QStringLiteral("bahce"),
                    QStringLiteral("uyku_odasi")};
    // What a successful load would have put on the controller.
    c.ad = b.ad;
    c.telefon = b.telefon;
    c.email = b.email;
    c.adres = b.adres;
    c.il = b.il;
    c.ilce = b.ilce;
    c.hakkinda = b.hakkinda;
    c.kapasite = b.kapasite;
    c.acilisYili = b.acilisYili;
    // Goes through the full list of keys rather than the demo entries, so a field without a demo
    // value is set to empty text instead of keeping what it had.
    for (const QString &key : KresProfilBilgi::detayKeys())
        c.alan(key)->setText(b.detay.value(key));
    // The demo profile names only the features it has; the catalogue call combines them with the
    // list the features tab works on.
    c.ozellikler = KresOzellikModel::katalogWith(b.ozellikler);
    c.istatistik.setValue(KresIstatistikOzet::fromJson(boost::json::object{
        {"aktif_cocuk_sayisi", 46}, {"aktif_ogretmen_sayisi", 7}, {"aktif_veli_sayisi", 61}, {"aktif_sinif_sayisi", 4}}));
    // Set after the separate fields, so that anything reacting to the profile state finds them
    // already filled.
    c.profil.setValue(b);
    // The fields were written directly and not by a load, so the recalculation is asked for here,
    // once they and the profile are in place.
    c._recomputeProfilTamamlanma();
    QList<KresFotografModel> fotolar;
    if (durum != QLatin1String("bos")) {
        const char *tip[] = {"kapak", "bina", "sinif", "bahce", "oyun_alani", "yemekhane"};
        // Six photos with ids 40 to 45, each with its own address number and so its own colours.
        // The last value grows by 52000 a photo, from 180000 to 440000. The kinds table above has
        // six entries, so the bound must match it.
        for (int i = 0; i < 6; ++i)
            fotolar.append(KresFotografModel(40 + i, sunucu.adres(i), QString::fromUtf8(tip[i]), 180000 + 52000 * i));
    }
    // For "bos" this sets an empty list, a finished load without photos.
    c.galeri.setValue(fotolar);
}

int renderProfil(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    // Tab index and state; only the gallery has an empty state of its own.
    const QList<QPair<QString, int>> scenes{
        {QStringLiteral("profil-bilgi_veri"), 0},    {QStringLiteral("profil-bilgi_hata"), 0},
        {QStringLiteral("profil-duzenle_veri"), 1},  {QStringLiteral("profil-duzenle_hata"), 1},
        {QStringLiteral("profil-galeri_veri"), 2},   {QStringLiteral("profil-galeri_bos"), 2},
        {QStringLiteral("profil-galeri_hata"), 2},   {QStringLiteral("profil-ozellikler_veri"), 3},
        {QStringLiteral("profil-ozellikler_hata"), 3}};
    // Declared outside the loops so that it outlives the windows asking it for photos. It runs on
    // this thread and can answer only while events are processed, which is why the waits below
    // matter for the gallery.
    FotoSunucusu sunucu;
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const auto &[scene, sekme] : scenes) {
                Di::reset();
                QWidget window;
                Navigator *root = openKresHome(window, QSize(size.w, size.h), dark);
                auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                if (home) {
                    auto c = std::make_shared<KresDetayController>();
                    Di::put(c);
                    // The loads it starts fail first (no backend); the demo state is set after.
                    settle(100);
                    // The names use a hyphen inside the page part, so the split at the underscore
                    // still works: "profil-galeri_bos" gives "bos".
                    profilDoldur(*c, scene.section(QLatin1Char('_'), 1), sunucu);
                    auto push = KresNav::push(home, AppRoutes::kresProfilDuzenle, QStringLiteral("Kreş Profili"));
                    Q_UNUSED(push)
                    root->finishTransition();
                    settle(100);
                    // The page opens on a tab of its own choosing, so the wanted one is set
                    // afterwards, index 0 included.
                    for (auto *v : window.findChildren<KresProfilView *>()) v->setCurrentTab(sekme);
                }
                // The photo requests and their answers have to pass through the event loop before
                // the tiles can show pictures.
                settle(500);
                window.grab().save(QStringLiteral("%1/kres_%2_%3_%4.png")
                                       .arg(out, scene, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
                Router::setRoot(nullptr);
            }
        }
    }
    Di::reset();
    return count;
}

// The public sign-up inside the real window: empty, filled (a province chosen, the e-mail
// confirmed, the SMS code awaited) and refused (every rule's message under its field).
int renderRegister(const QString &out)
{
    // No lookup service here: a refused loopback port gives empty pickers at once; the filled
    // scene then puts a demo list in.
    qputenv("ZANDREL_DIYANET_BASE_URL", "http://127.0.0.1:9");
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const QString &scene : {QStringLiteral("empty"), QStringLiteral("data"), QStringLiteral("error")}) {
                // Start-up is done step by step here because openKresHome would sign the demo
                // manager in, while sign-up is a visitor's page and takes the guest role.
                Di::reset();
                AppStartup::registerGlobalControllers();
                AppStartup::configureRouter();
                // Role and theme are set after the global controllers are registered and before
                // the root view is built, so its first drawing already uses them.
                RoleThemeProvider::registered()->setRole(AppRole::misafir);
                ThemeController::registered()->setMode(dark ? ThemeMode::dark : ThemeMode::light);
                QWidget window;
                window.setWindowFlag(Qt::FramelessWindowHint);
                window.resize(size.w, size.h);
                ZandrelApp *root = AppStartup::showRootView(&window);
                Navigator *nav = root->navigator();
                auto open = nav->offAllNamed(QStringLiteral("/kres/register"));
                Q_UNUSED(open)
                nav->finishTransition();
                window.show();
                settle(200);
                // Null when another page came up; the fields are then left alone, but the picture
                // is still taken and counted.
                auto *view = qobject_cast<KresRegisterView *>(nav->currentPage());
                if (view && scene != QLatin1String("empty")) {
                    KresRegisterController &c = view->controller();
                    // The empty scene keeps its pickers empty; the other two get this short list
                    // in place of the lookup's answer.
                    c.iller.setValue(QList<Sehir>{{6, QStringLiteral("Ankara")}, {34, QStringLiteral("İstanbul")}, {35, QStringLiteral("İzmir")}});
                    c.kresAdi.setText(QStringLiteral("Papatya Kreşi"));
                    c.yetkiliAdi.setText(QStringLiteral("Ayşe Yılmaz"));
                    if (scene == QLatin1String("data")) {
                        // The choice is assigned directly, so the matching districts are supplied
                        // by hand on the next line. The chosen province and district use the same
                        // ids as their list entries, 6 and 10; keep them equal when changing
                        // either.
                        c.seciliIl = Sehir{6, QStringLiteral("Ankara")};
                        c.ilceler.setValue(QList<Ilce>{{10, QStringLiteral("Çankaya")}, {11, QStringLiteral("Merkez")}});
                        c.seciliIlce = Ilce{10, QStringLiteral("Çankaya")};
                        c.adres.setText(QStringLiteral("Atatürk Cad. No: 5"));
                        c.email.setText(QStringLiteral("papatya@ornek.com"));
                        c.telefon.setText(QStringLiteral("5321234567"));
                        // The e-mail is past its confirmation, while the SMS code is sent but not
                        // confirmed: 42 seconds remain and two digits are typed, which holds the
                        // form in the middle of that step.
                        c.mail.sent = true;
                        c.mail.verified = true;
                        c.sms.sent = true;
                        c.sms.secondsLeft = 42;
                        c.smsKod.setText(QStringLiteral("12"));
                        c.sifre.setText(QStringLiteral("gizli123"));
                    } else {
                        // Values chosen to be refused: a domain without a dot, a password of three
                        // letters and a repetition that differs in its last letter. The province,
                        // address and telephone are not set in this scene.
                        c.email.setText(QStringLiteral("papatya@ornek"));
                        c.sifre.setText(QStringLiteral("abc"));
                        c.sifreTekrar.setText(QStringLiteral("abd"));
                        settle();
                        // The check is started by hand after the wait, on the texts just entered.
                        // It is called only when it has been set, as an empty callable must not be
                        // invoked.
                        if (c.formKey)
                            c.formKey();
                    }
                }
                settle(500);
                window.grab().save(QStringLiteral("%1/kres_register_%2_%3_%4.png")
                                       .arg(out, scene, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
            }
        }
    }
    Di::reset();
    return count;
}

} // namespace

// The helper is hidden in the unnamed namespace; this makes the same signed-in home available to
// callers outside it.
Navigator *KresScreens::openHome(QWidget &window, QSize size, bool dark) { return openKresHome(window, size, dark); }

// Returns the number of pictures from all passes. When every scene opens, that is 18 here, 24 for
// settings, 12 dashboard windows, 24 pages, 36 profile and 12 sign-up pictures, 126 in all, plus
// the full-length dashboard pictures.
int KresScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("tablet"), 900, 720},
                            {QStringLiteral("desktop"), 1440, 900}};
    const QStringList scenes{QStringLiteral("home"), QStringLiteral("pushed"), QStringLiteral("islemler")};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const QString &scene : scenes) {
                Di::reset();
                QWidget window;
                Navigator *root = openKresHome(window, QSize(size.w, size.h), dark);
                auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                if (home && scene == QLatin1String("pushed")) {
                    // Another tab is selected and given time to appear first, so the page is
                    // pushed from there and not from the starting tab.
                    home->onSelect(1);
                    settle();
                    auto push = KresNav::push(home, QStringLiteral("/kres/siniflar"), QStringLiteral("Sınıflar"));
                    Q_UNUSED(push)
                    root->finishTransition();
                } else if (home && scene == QLatin1String("islemler")) {
                    Di::find<KresNavController>().goTo(KresPage::islemler);
                }
                settle(300);
                window.grab().save(QStringLiteral("%1/kres_%2_%3_%4.png")
                                       .arg(out, scene, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
                Router::setRoot(nullptr);
            }
        }
        // Called once per theme because it takes the theme as an argument; the passes at the end
        // loop over both themes themselves.
        count += renderAyarlar(out, dark);
    }
    // The dashboard in the real root window: the demo institution's figures, a new institution
    // with nothing counted yet, and a first load that failed.
    const QStringList dashboardStates{QStringLiteral("data"), QStringLiteral("empty"), QStringLiteral("error")};
    for (const bool dark : {false, true}) {
        // Takes the ends of the list above, mobile and desktop, and leaves out the tablet. A size
        // added at either end would change which windows the dashboard is drawn in.
        for (const Size &size : {sizes.first(), sizes.last()}) {
            for (const QString &state : dashboardStates) {
                Di::reset();
                AppStartup::registerGlobalControllers();
                AppStartup::configureRouter();
                RoleThemeProvider::registered()->setRole(AppRole::kres);
                ThemeController::registered()->setMode(dark ? ThemeMode::dark : ThemeMode::light);
                QWidget window;
                window.setWindowFlag(Qt::FramelessWindowHint);
                window.resize(size.w, size.h);
                ZandrelApp *app = AppStartup::showRootView(&window);
                // The demo manager is signed in before the home route is opened, so the page is
                // built for a signed-in user.
                GalleryWindow::signInDemoManager();
                auto open = app->navigator()->offAllNamed(QStringLiteral("/kres/home"));
                Q_UNUSED(open)
                app->navigator()->finishTransition();
                window.show();
                // Lets the first loads end before the states are written, so a late failure does
                // not replace the demo figures.
                settle(200);
                // No backend here: the figures a backend would send go straight into the states.
                if (auto c = Di::findShared<KresDashboardController>()) {
                    // The parsed object is returned by value, so it does not depend on the
                    // temporary it was parsed into.
                    const auto json = [](const char *text) { return boost::json::parse(text).as_object(); };
                    if (state == QLatin1String("error")) {
                        const QString why = QStringLiteral("İnternet bağlantısı yok");
                        // All four states fail together, as they would without a connection;
                        // leaving one out would mix a failed card with one still in its earlier
                        // state.
                        c->ozet.setError(why);
                        c->gunSonu.setError(why);
                        c->gelisim.setError(why);
                        c->uyumluluk.setError(why);
                    } else if (state == QLatin1String("empty")) {
                        // Empty input makes a loaded summary from the readers' own defaults, which
                        // is a different state from the error above.
                        c->ozet.setValue(KresIstatistikOzet::fromJson({}));
                        c->gunSonu.setValue(GunSonuKresOzet::fromJson({}));
                        c->gelisim.setValue(GelisimTamamlanmaOzet::fromJson({}));
                        c->uyumluluk.setValue(KresUyumluluk::fromJson({}));
                    } else {
                        c->ozet.setValue(KresIstatistikOzet::fromJson(json(
                            R"({"aktif_cocuk_sayisi":6,"aktif_personel_sayisi":5,"aktif_sinif_sayisi":3,"aktif_veli_sayisi":3,)"
                            R"("bu_ay_tahsilat":15000,"bu_ay_bekleyen":14250,"son_30_gun_devamsizlik":12.5,"bu_ay_yeni_kayit":1,)"
                            R"("bekleyen_dekont":1,"bekleyen_on_kayit":1,"bekleyen_gorusme":1,"aktif_anket_sayisi":1,"son_30_gun_duyuru":3})")));
                        // The rates are given, not worked out here, so they must be kept in step
                        // with the counts: 4 of 6 is 66.7 and, on the next line, 3 of 6 is 50.
                        c->gunSonu.setValue(GunSonuKresOzet::fromJson(json(R"({"toplam_cocuk":6,"girilen":4,"oran":66.7})")));
                        c->gelisim.setValue(GelisimTamamlanmaOzet::fromJson(json(R"({"toplam_cocuk":6,"raporlu":3,"oran":50})")));
                        c->uyumluluk.setValue(KresUyumluluk::fromJson(
                            json(R"({"meb_oran":{"ozet":{"ihlal_sinif":0}},"denetim":{"ozet":{"dolmus":1,"yaklasan_30":1}}})")));
                    }
                }
                settle(1000);
                window.grab().save(QStringLiteral("%1/kres_dashboard_%2_%3_%4.png")
                                       .arg(out, state, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
                // The whole page, below the fold too.
                for (auto *page : window.findChildren<KresDashboardV2View *>()) {
                    // The window may hold a dashboard that is not on display, so hidden ones are
                    // passed over.
                    auto *scroll = page->isVisible() ? page->findChild<QScrollArea *>() : nullptr;
                    if (!scroll || !scroll->widget()) continue;
                    // Grabbing the widget inside the scroll area draws its full height, not just
                    // the part in view. The "_page" ending keeps this picture from overwriting the
                    // window's own, as in kres_dashboard_data_mobile_light_page.png.
                    scroll->widget()->grab().save(QStringLiteral("%1/kres_dashboard_%2_%3_%4_page.png")
                                                      .arg(out, state, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                    ++count;
                }
            }
        }
    }
    Di::reset();
    count += renderPages(out);
    count += renderProfil(out);
    // The environment variable set in this pass stays in force for the rest of the process, so
    // anything added after it would run with the refused lookup address.
    count += renderRegister(out);
    return count;
}
