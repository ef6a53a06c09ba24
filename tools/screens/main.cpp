// Renders the shell of every role offscreen at the mobile, tablet and desktop widths, light and
// dark, plain and with a toast, a confirm dialog, a sheet and the command palette open, into
// PNG files (default folder: build/screens). Each home is a page of the real root window, so
// the window's own chrome shows as a user sees it.
#include "demo_content.h"
#include "kres_screens.h"
#include "kres_cocuk_screens.h"
#include "ogretmen_gunluk_screens.h"
#include "ogretmen_haberlesme_screens.h"
#include "ogretmen_kayit_screens.h"
#include "ogretmen_screens.h"
#include "mesajlasma_screens.h"
#include "veli_screens.h"
#include "admin_screens.h"
#include "iletisim_screens.h"
#include "veli_cocuk_gunu_screens.h"
#include "veli_guvenlik_screens.h"
#include "veli_haberlesme_screens.h"
#include "sofor_screens.h"

#include "main.h"
#include "finans_defter_screens.h"
#include "kayit_screens.h"
#include "ik_screens.h"
#include "kres_kayitlari_screens.h"
#include "kres_vitrin_screens.h"
#include "kres_servis_screens.h"
#include "kres_planlama_screens.h"
#include "finans_screens.h"
#include "personel_screens.h"

#include "app/core/command_palette/command_palette.h"
#include "app/core/shell/adaptive_shell.h"
#include "app/core/shell/header_host.h"
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/shortcuts/app_shortcuts.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/decorative_surfaces.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

// Window size in pixels; the name goes into the file name.
struct Size {
    QString name;
    int w, h;
};

// The body runs before the time is checked, so settle() with 0 still makes one pass over the
// waiting events, while settle(450) keeps going round until 450 ms have gone by. A single pass
// handles events for about 20 ms at most.
void settle(int ms = 0)
{
    // Lets queued work and the overlay's short entrance animations finish.
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (timer.elapsed() < ms);
}

// Header for the wide layouts, handed to the ShellController by main. The buttons and the home
// crumb have empty handlers, since nothing is ever pressed in a picture.
PageHeaderData headerFor(const Demo::RoleDemo &demo)
{
    PageHeaderData h;
    h.title = demo.pageTitle;
    h.subtitle = demo.pageSubtitle;
    // The last crumb stands for the open page, so it has neither a handler nor an icon.
    h.breadcrumbs = {BreadcrumbSegment{demo.homeTitle, [] {}, Lucide::house},
                     BreadcrumbSegment{demo.pageTitle, {}, std::nullopt}};
    h.actions = {HeaderAction::icon(Lucide::refreshCw, QStringLiteral("Yenile"), [] {}),
                 HeaderAction::icon(Lucide::plus, QStringLiteral("Yeni kayıt"), [] {})};
    return h;
}

// Gallery-only commands, so the palette is shown with results as well as empty.
void registerDemoCommands()
{
    // Commands are stored under their id, so two entries need different ids. All four titles
    // contain the word "yoklama", which main types into the search field; a new command without it
    // may not show in the picture.
    CommandRegistry &reg = CommandRegistry::instance();
    const auto add = [&reg](const QString &id, const QString &title, const QString &sub, char32_t icon, CommandGroup g) {
        Command c;
        c.id = id;
        c.title = title;
        c.subtitle = sub;
        c.icon = icon;
        c.group = g;
        reg.commands.insert(id, c);
    };
    add(QStringLiteral("p.yoklama"), QStringLiteral("Yoklama"), QStringLiteral("Günlük · bugünün yoklaması"), Lucide::clipboardList, CommandGroup::pages);
    add(QStringLiteral("p.rapor"), QStringLiteral("Yoklama Raporu"), QStringLiteral("Raporlar · aylık devamsızlık"), Lucide::chartBar, CommandGroup::pages);
    add(QStringLiteral("a.yeni"), QStringLiteral("Yeni yoklama al"), QStringLiteral("Papatyalar sınıfı için"), Lucide::plus, CommandGroup::actions);
    add(QStringLiteral("a.hatirlat"), QStringLiteral("Yoklama hatırlatması gönder"), QStringLiteral("Öğretmenlere bildirim"), Lucide::bellRing, CommandGroup::actions);
}

// Wraps the demo body in layers: the page scaffold, the header host around it, and the role's
// shell on the outside. The shell comes back without a parent, and main hands it to the navigator.
// mobile and columns only shape the body.
QWidget *buildHome(const Demo::RoleDemo &demo, bool mobile, int columns)
{
    auto *page = new AppPageScaffold(demo.pageTitle, Demo::pageBody(demo, mobile, columns));
    page->setSubtitle(demo.pageSubtitle);
    page->setActions({HeaderAction::icon(Lucide::plus, QStringLiteral("Yeni kayıt"), [] {})});
    auto *host = new HeaderHost(page);
    // Opens on the third destination when there is one. A role with two destinations has no index
    // 2, so it falls back to 0.
    auto *shell = new AdaptiveShell(demo.destinations, demo.destinations.size() > 2 ? 2 : 0, [](int) {}, host,
                                    Demo::railHeader(demo), Demo::railFooter(demo));
    return shell;
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, because that is when Qt picks its platform
    // plugin. Offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The preferences and boxes the root window opens stay out of the user's own folders.
    QTemporaryDir home;
    // Also has to come before anything asks Qt for a standard folder. The temporary folder is
    // declared ahead of the application object, so it's deleted only after that object is gone.
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(var, home.path().toLocal8Bit());
    QApplication app(argc, argv);
    // Qt's font database needs a running application object, so the fonts can't be registered any
    // earlier.
    AppFonts::registerBundled();
    // The first argument replaces the default folder, which is relative to the working directory.
    // mkpath creates missing parents and accepts a folder that already exists.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screens");
    QDir().mkpath(out);
    QTextStream log(stdout);

    // The widths fall on different sides of the limits used below: 390 is under 600 and counts as
    // mobile, 900 is wide with two columns, and 1440 passes 1200 and gets four.
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("tablet"), 900, 720},
                            {QStringLiteral("desktop"), 1440, 900}};
    int count = 0;
    // ZANDREL_SCREENS_ONLY=<name> renders one group of pages alone.
    struct Group {
        // A plain function pointer is enough here: the render functions fit as they are, and the
        // lambda of "servis" converts because it captures nothing. That entry adds up two sets.
        QLatin1String name;
        int (*render)(const QString &);
    };
    // The table serves only the single-group run. A full run calls the sets one by one further
    // down, so a new set has to be added there as well.
    const Group groups[] = {
        {QLatin1String("admin"), AdminScreens::render},                             // platform administration
        {QLatin1String("finans"), FinansScreens::render},                           // payments page
        {QLatin1String("finans-defter"), FinansDefterScreens::render},              // income to finance report
        {QLatin1String("ik"), IkScreens::render},                                   // HR tabs of the staff module
        {QLatin1String("kres-kayit"), KresKayitlariScreens::render},                // child-record pages
        {QLatin1String("kres-planlama"), KresPlanlamaScreens::render},              // lesson, meal, plan, meeting, calendar, events
        {QLatin1String("kres-vitrin"), KresVitrinScreens::render},                  // contact card, staff, audit, compliance
        {QLatin1String("servis"),  // the nursery's bus page, registers and arrival bell, the driver's pages
         [](const QString &o) { return KresServisScreens::render(o) + SoforScreens::render(o); }},
        {QLatin1String("personel"), PersonelScreens::render},                       // staff module's tabs, forms, detail
        {QLatin1String("ogretmen-haberlesme"), OgretmenHaberlesmeScreens::render},  // teacher's communication pages
        {QLatin1String("ogretmen-kayit"), OgretmenKayitScreens::render},            // child record, calendars, plan
        {QLatin1String("veli-guvenlik"), VeliGuvenlikScreens::render},              // bus, incidents, hand-over, bell, health
        {QLatin1String("veli-haberlesme"), VeliHaberlesmeScreens::render},          // payments, announcements, contact, meetings
    };
    const QString only = qEnvironmentVariable("ZANDREL_SCREENS_ONLY");
    // When the variable is unset or holds a name that isn't in the table, no entry matches and the
    // full run follows. A match renders that group, prints its own count and ends the program.
    for (const Group &g : groups) {
        if (only == g.name) {
            log << "screens: " << g.render(out) << " pictures\n";
            return 0;
        }
    }
    count += FinansScreens::render(out);
    // This set has no entry in the groups table, so only a full run renders it.
    count += KayitScreens::render(out);
    count += KresPlanlamaScreens::render(out);
    count += KresKayitlariScreens::render(out);
    count += KresVitrinScreens::render(out);
    count += KresServisScreens::render(out);
    count += FinansDefterScreens::render(out);
    count += PersonelScreens::render(out);
    // Each role gives 36 pictures: two themes, three widths and six overlays.
    for (const Demo::RoleDemo &demo : Demo::roles()) {
        for (const bool dark : {false, true}) {
            for (const Size &size : sizes) {
                const bool mobile = size.w < 600;
                const QList<QString> overlays{QStringLiteral("shell"), QStringLiteral("toast"), QStringLiteral("confirm"),
                                              QStringLiteral("help"), QStringLiteral("palette"), QStringLiteral("palette-empty")};
                for (const QString &overlay : overlays) {
                    // Every picture starts from a fresh start-up, so an overlay, role or theme
                    // can't carry over through the container. The global controllers must be
                    // registered again before the next lines look two of them up.
                    Di::reset();
                    AppStartup::registerGlobalControllers();
                    AppStartup::configureRouter();
                    // Role and theme are set before any widget exists, so the window is built in
                    // the right colours from the start.
                    RoleThemeProvider::registered()->setRole(demo.role);
                    ThemeController::registered()->setMode(dark ? ThemeMode::dark : ThemeMode::light);
                    // The host's window as start-up fills it; the splash makes way for the home.
                    QWidget window;
                    window.setWindowFlag(Qt::FramelessWindowHint);
                    window.resize(size.w, size.h);
                    ZandrelApp *root = AppStartup::showRootView(&window);
                    Navigator *nav = root->navigator();
                    // Clears the navigator's stack down to the role selection page, and the demo
                    // home is then pushed on top of it. The result is kept but not waited for, as
                    // with the push below.
                    auto leaveSplash = nav->offAllNamed(QStringLiteral("/role-selection"));
                    auto *home = buildHome(demo, mobile, size.w >= 1200 ? 4 : 2);
                    auto open = nav->push(home, QStringLiteral("/galeri/") + demo.key);
                    // Puts the pushed home in its final place without waiting for the animation.
                    nav->finishTransition();
                    window.show();
                    settle();
                    // The role home publishes its header after the frame (wide windows only).
                    if (!mobile) ShellController::instance().setHeader(headerFor(demo));
                    // A second pass lets the new header be laid out before an overlay opens over
                    // it.
                    settle();
                    // Both kinds of toast appear together: a success with its own title, and an
                    // error with an action button whose handler does nothing.
                    if (overlay == QLatin1String("toast")) {
                        AppToast::success(QStringLiteral("Yoklama kaydedildi. 42 çocuğun durumu güncellendi."),
                                          {.title = QStringLiteral("Kaydedildi")});
                        AppToast::error(QStringLiteral("Sunucu zaman aşımı"),
                                        {.actionLabel = QStringLiteral("Tekrar dene"), .onAction = [] {}});
                    } else if (overlay == QLatin1String("confirm")) {
                        AdaptiveModal::openConfirm(home, QStringLiteral("Duyuruyu Sil"),
                                          QStringLiteral("“Veli toplantısı” duyurusu kalıcı olarak silinecek. "
                                                         "Bu işlem geri alınamaz."),
                                          QStringLiteral("Sil"), true);
                    } else if (overlay == QLatin1String("help")) {
                        ShortcutsHelp::open(home);
                    } else if (overlay.startsWith(QLatin1String("palette"))) {
                        // Both palette pictures share this branch and the same search word; only
                        // "palette" registers the demo commands first.
                        if (overlay == QLatin1String("palette")) registerDemoCommands();
                        auto *route = CommandPalette::open(home);
                        // Without a route there is no search field to type into, and the window is
                        // grabbed as it stands.
                        if (route) route->searchField()->setText(QStringLiteral("yoklama"));
                    }
                    // The overlays animate in, so they get 450 ms; the bare shell has nothing to
                    // wait for beyond one pass.
                    settle(overlay == QLatin1String("shell") ? 0 : 450);
                    // Here the order is role, width, theme, overlay, as in
                    // <role>_tablet_dark_toast.png, which differs from the nursery sets, where the
                    // theme comes last.
                    const QString file = QStringLiteral("%1/%2_%3_%4_%5.png")
                                             .arg(out, demo.key, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light"), overlay);
                    window.grab().save(file);
                    ++count;
                }
            }
        }
    }
    // The remaining sets run after the shells and add to the same total. Some of them, such as
    // this one and VeliScreens, have no group name and are rendered only here.
    count += KresScreens::render(out);
    count += KresCocukScreens::render(out);
    count += OgretmenScreens::render(out);
    count += MesajlasmaScreens::render(out);
    count += OgretmenGunlukScreens::render(out);
    count += OgretmenHaberlesmeScreens::render(out);
    count += OgretmenKayitScreens::render(out);
    count += VeliScreens::render(out);
    count += IletisimScreens::render(out);
    count += VeliCocukGunuScreens::render(out);
    count += IkScreens::render(out);
    count += VeliGuvenlikScreens::render(out);
    count += VeliHaberlesmeScreens::render(out);
    count += SoforScreens::render(out);
    count += AdminScreens::render(out);
    // The total covers the sets before the shells, the shells themselves and the sets after them.
    // Qt::endl also flushes the line.
    log << "screens: " << count << " images in " << out << Qt::endl;
    return 0;
}
