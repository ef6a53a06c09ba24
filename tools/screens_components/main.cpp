// Renders every shared component offscreen, light and dark, into PNG files (default folder:
// build/screens/components). An optional second argument renders only the shots whose name
// contains it.
#include "gallery.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/core/ui/app_text.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QPainter>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Looks the background colour up at each paint, so the frame takes the theme in force when it is
// drawn.
class PageFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppThemeContext(this).colors().background);
    }
};

} // namespace

// The layout makes the items children of the frame, so deleting the returned widget deletes them
// too. The frame itself has no parent and belongs to the caller.
QWidget *Gallery::page(const QList<QWidget *> &items, int margin, int spacing)
{
    auto *frame = new PageFrame;
    auto *col = new QVBoxLayout(frame);
    col->setContentsMargins(margin, margin, margin, margin);
    col->setSpacing(spacing);
    bool expands = false;
    for (QWidget *w : items) {
        // ExpandFlag is one bit of the policy: Expanding and MinimumExpanding carry it, Preferred
        // and Fixed don't. Items that have it get stretch 1 and share the spare height.
        const bool e = w->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag;
        expands = expands || e;
        col->addWidget(w, e ? 1 : 0);
    }
    // With no expanding item the spare height goes below the column, which keeps the items at the
    // top. Beside an expanding item this stretch would take part of its room.
    if (!expands) col->addStretch(1);
    return frame;
}

QWidget *Gallery::captioned(const QString &caption, QWidget *content)
{
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    col->addWidget(new AppText(caption, [](const AppThemeContext &t) {
        return t.text().labelMedium.withColor(t.colors().textTertiary);
    }));
    col->addWidget(content, 1);
    return box;
}

void Gallery::wait(int ms)
{
    // A nested loop keeps timers, painting and network replies running during the wait, which a
    // plain sleep would block.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, because the platform plugin is chosen
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The bundle beside the build tree holds the fonts and assets.
    if (qEnvironmentVariableIsEmpty("ZANDREL_BUNDLE_DIR")) qputenv("ZANDREL_BUNDLE_DIR", ZANDREL_SCREENS_BUNDLE_DIR);
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screens/components");
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(out);
    QTextStream log(stdout);

    // Called before any shot is built, so the caches already point at the local server when
    // widgets begin to load.
    Gallery::fixture();
    QList<Shot> shots;
    shots << Gallery::stateShots() << Gallery::chartShots() << Gallery::mapShots() << Gallery::fieldShots()
          << Gallery::feedShots() << Gallery::calendarShots() << Gallery::dialogShots();

    int count = 0;
    for (const bool dark : {false, true}) {
        const auto theme = std::make_shared<AppThemeData>(ThemeMerger::mergeV2(
            AppRole::kres, dark ? AppTheme::darkTheme(AppRole::kres) : AppTheme::lightTheme(AppRole::kres)));
        // The theme is applied before build runs, so widgets that read it while being constructed
        // see the right brightness.
        AppThemeHost::apply(theme);
        for (const Shot &shot : shots) {
            // A case-sensitive part of the name is enough: "calendar" also draws
            // "calendar_day_sheet". Skipped shots are not counted.
            if (!only.isEmpty() && !shot.name.contains(only)) continue;
            // No pointer over the shot: nothing shows its hover state.
            QCursor::setPos(-1000, -1000);
            QWidget *root = shot.build(dark);
            root->setWindowFlag(Qt::FramelessWindowHint);
            root->resize(shot.size);
            root->show();
            Gallery::wait(shot.settleMs);
            // The settle time is spent twice for a shot with an `after` step, once before it and
            // once after.
            if (shot.after) {
                shot.after(root);
                Gallery::wait(shot.settleMs);
            }
            const QString file = QStringLiteral("%1/%2_%3.png").arg(out, shot.name, dark ? QStringLiteral("dark") : QStringLiteral("light"));
            root->grab().save(file);
            ++count;
            root->close();
            delete root;
            QCoreApplication::processEvents();
        }
    }
    log << count << " screens written to " << out << Qt::endl;
    return 0;
}
