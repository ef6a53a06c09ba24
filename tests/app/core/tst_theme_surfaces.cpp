#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/decorative_surfaces.h"
#include "support/page_fixture.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QFontInfo>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A fixed sequence of draws, then 0.5 for ever.
std::function<double()> sequence(QList<double> values)
{
    auto state = std::make_shared<QList<double>>(std::move(values));
    return [state] {
        if (state->isEmpty()) return 0.5;
        return state->takeFirst();
    };
}

// Counts the paint events `widget` gets while it lives.
struct PaintCounter : QObject {
    int &n;
    PaintCounter(QWidget *widget, int &count) : n(count) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};

class Solid : public QWidget {
public:
    Solid(QColor c, QWidget *parent) : QWidget(parent), m_c(c) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_c);
    }
    QColor m_c;
};

} // namespace

class tst_ThemeSurfaces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initCore(); }
    void cleanup() { AppThemeContext::setPlatformReducedMotion(false); }

    void gradientBorderStroke()
    {
        GradientBorder border(new QWidget, 1, 16);
        border.resize(100, 40);
        QCOMPARE(border.strokeRect(), QRectF(0.5, 0.5, 99, 39));
        QCOMPARE(QRectF(border.strokeRect()).bottomRight(), QPointF(99.5, 39.5));
        // The child is clipped to the rounded rectangle: a corner pixel is outside its mask.
        border.show();
        QVERIFY(!border.child()->mask().contains(QPoint(0, 0)));
        QVERIFY(border.child()->mask().contains(QPoint(50, 20)));
    }

    void glassBorder_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("border");
        QTest::newRow("dark") << true << withAlpha(QColor("#334155"), 0.25);
        QTest::newRow("light") << false << withAlpha(QColor("#E2E8F0"), 0.5);
    }
    void glassBorder()
    {
        QFETCH(bool, dark);
        QWidget scope;
        AppThemeContext::setScopeTheme(&scope, PageFixture::theme(AppRole::kres, dark));
        auto *glass = new GlassSurface(new QWidget, 16, 24, &scope);
        QTEST(glass->borderColor(), "border");
    }

    void glassBlursWhatLiesBehind()
    {
        // Two stripes behind the panel: the capture holds them, the blur mixes them.
        QWidget window;
        window.resize(200, 100);
        new Solid(Qt::red, &window);
        auto *left = window.findChild<Solid *>();
        left->setGeometry(0, 0, 100, 100);
        (new Solid(Qt::blue, &window))->setGeometry(100, 0, 100, 100);
        auto *glass = new GlassSurface(new QWidget, 0, 12, &window);
        glass->setGeometry(50, 0, 100, 100);
        window.show();
        QCoreApplication::processEvents();
        const QImage behind = GlassSurface::captureBehind(glass, glass->rect(), 1);
        QCOMPARE(behind.pixelColor(10, 50), QColor(Qt::red));
        QCOMPARE(behind.pixelColor(90, 50), QColor(Qt::blue));
        // The small copy the panel blurs holds the same picture.
        const QImage small = GlassSurface::captureBehind(glass, glass->rect(), 0.25);
        QCOMPARE(small.size(), QSize(25, 25));
        QCOMPARE(small.pixelColor(2, 12), QColor(Qt::red));
        QCOMPARE(small.pixelColor(22, 12), QColor(Qt::blue));
        const QImage blurred = GlassSurface::blurred(behind, 12, 1);
        const QColor mid = blurred.pixelColor(50, 50);
        QVERIFY(mid.red() > 60 && mid.blue() > 60);  // the edge is mixed
        QVERIFY(blurred.pixelColor(2, 50).red() > 150);  // far from it stays mostly red
    }

    void auroraIsStill()
    {
        QWidget scope;
        AppThemeContext::setScopeTheme(&scope, PageFixture::theme(AppRole::ogretmen, false));
        auto *aurora = new AuroraBackground(false, 22000, &scope);
        aurora->resize(240, 400);
        scope.resize(240, 400);
        scope.show();
        const QImage first = aurora->grab().toImage();
        QCoreApplication::processEvents();
        QCOMPARE(aurora->grab().toImage(), first);
    }

    void kenBurnsFrames()
    {
        KenBurnsImage kb(QImage(40, 30, QImage::Format_RGB32));
        // r1, r2, r3 → scale 1.08 + r1 × 0.2, x = 2 r2 − 1, y = 2 r3 − 1.
        kb.setRandomSource(sequence({0.5, 0.75, 0.25}));
        const auto f = kb.randomFrame();
        QCOMPARE(f.scale, 1.18);
        QCOMPARE(f.align, QPointF(0.5, -0.5));
        // Draws too close in both coordinates are skipped.
        kb.setRandomSource(sequence({0.0, 0.80, 0.30,    // |dx| 0.1, |dy| 0.1: too close
                                     0.0, 0.55, 0.50}));  // x moved by 0.4: taken
        const auto g = kb.frameDifferentFrom(f);
        QCOMPARE(g.align, QPointF(0.1, 0.0));
        // Twenty failures in a row: the twenty-first draw is taken as it is.
        QList<double> close;
        for (int i = 0; i < 20; ++i) close << 0.0 << 0.75 << 0.25;
        close << 1.0 << 0.75 << 0.25;
        kb.setRandomSource(sequence(close));
        const auto h = kb.frameDifferentFrom(f);
        QCOMPARE(h.align, f.align);
        QCOMPARE(h.scale, 1.28);
    }

    void kenBurnsReducedMotionAndVisibility()
    {
        QWidget window;
        window.resize(300, 200);
        auto *scroll = new QScrollArea(&window);
        scroll->setGeometry(0, 0, 300, 200);
        auto *content = new QWidget;
        content->resize(300, 1000);
        auto *kb = new KenBurnsImage(QImage(40, 30, QImage::Format_RGB32), 8000, 1.08, 1.28,
                                     Qt::KeepAspectRatioByExpanding, Qt::transparent, content);
        kb->setGeometry(0, 0, 300, 150);
        scroll->setWidget(content);
        window.show();
        QCoreApplication::processEvents();
        QVERIFY(kb->isRunning());
        QVERIFY(kb->currentFrame().scale > 1.0);
        AppThemeContext::setPlatformReducedMotion(true);
        QCOMPARE(kb->currentFrame().scale, 1.0);  // shown unscaled; the shots go on unseen
        QVERIFY(kb->isRunning());
        AppThemeContext::setPlatformReducedMotion(false);

        scroll->verticalScrollBar()->setValue(800);  // scrolled out of view: frozen
        kb->checkVisibility();
        QVERIFY(!kb->isOnScreen());
        QVERIFY(!kb->isRunning());
        scroll->verticalScrollBar()->setValue(0);  // back: the shot restarts from its begin frame
        kb->checkVisibility();
        QVERIFY(kb->isRunning());
        QVERIFY(kb->progress() < 0.01);
    }

    // A shot drifts a few pixels a second: it paints a frame once the picture would move by a
    // device pixel, and a repaint in between (for what lies over it) draws the frame on screen.
    void kenBurnsPaintsWhenThePictureMovesAPixel_data()
    {
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<bool>("moves");
        // Begin 1.08 at the centre. Slow: the pivot goes 35 px right at 1.08, the picture 2.8 px
        // over the 8 s shot. Fast: to 1.28 and x 0.8, a corner 42 px over the shot.
        QTest::newRow("slow drift") << QList<double>{0, 0.5, 0.5, 0, 0.675, 0.5} << false;
        QTest::newRow("zoom and pan") << QList<double>{0, 0.5, 0.5, 0.999, 0.9, 0.5} << true;
    }
    void kenBurnsPaintsWhenThePictureMovesAPixel()
    {
        QFETCH(QList<double>, draws);
        QFETCH(bool, moves);
        QImage photo(64, 32, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x * 4, y * 8, (x ^ y) * 4));
        QWidget window;
        window.resize(200, 100);
        auto *kb = new KenBurnsImage(photo, 8000, 1.08, 1.28, Qt::KeepAspectRatioByExpanding, Qt::transparent, &window);
        kb->setRandomSource(sequence(draws));
        kb->setGeometry(0, 0, 200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(60);
        const QImage first = kb->grab().toImage();
        const KenBurnsImage::Frame begin = kb->beginFrame();
        int paints = 0;
        PaintCounter counter(kb, paints);
        QTest::qWait(800);
        QVERIFY(kb->isRunning());
        QVERIFY(kb->progress() > 0);
        QCOMPARE(paints > 0, moves);
        QCOMPARE(kb->shownFrame().scale > begin.scale, moves);
        if (!moves) QCOMPARE(kb->shownFrame().align, begin.align);
        QCOMPARE(kb->grab().toImage() != first, moves);
    }

    // The loader turns only while it is shown: one built on a stacked page that is not current,
    // or in a window not yet shown, wakes nothing; reduced motion keeps it still.
    void gradientLoaderTurnsOnlyWhileShown()
    {
        QWidget window;
        window.resize(200, 200);
        auto *stack = new QStackedWidget(&window);
        stack->addWidget(new QWidget);
        auto *page = new QWidget;
        auto *loader = new GradientLoader(RoleColorScheme::kres(), page);
        stack->addWidget(page);
        QVERIFY(!loader->isSpinning());
        window.show();
        QCoreApplication::processEvents();
        QVERIFY(!loader->isSpinning());
        stack->setCurrentWidget(page);
        QVERIFY(loader->isSpinning());
        window.hide();
        QVERIFY(!loader->isSpinning());
        AppThemeContext::setPlatformReducedMotion(true);
        window.show();
        QVERIFY(!loader->isSpinning());
    }

    // A theme switch repaints what does not follow the theme itself: an opaque widget (which
    // Qt leaves out of its parent's repaint) and a plain one inside it, as well as a text.
    void themeSwitchRepaintsWidgetsThatDoNotFollowIt()
    {
        QWidget window;
        window.resize(240, 160);
        auto *opaque = new Solid(Qt::red, &window);
        opaque->setAutoFillBackground(true);
        opaque->setGeometry(0, 0, 120, 80);
        auto *plain = new Solid(Qt::blue, opaque);
        plain->setGeometry(10, 10, 40, 40);
        auto *text = new AppText(QStringLiteral("Merhaba"), [](const AppThemeContext &t) { return t.text().bodyMedium; }, &window);
        text->setGeometry(0, 100, 200, 24);
        PageFixture::useTheme(AppRole::kres, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QHash<QObject *, int> paints;
        struct Counter : QObject {
            QHash<QObject *, int> &n;
            explicit Counter(QHash<QObject *, int> &c) : n(c) {}
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Paint) ++n[o];
                return false;
            }
        } counter(paints);
        for (QWidget *w : {static_cast<QWidget *>(opaque), static_cast<QWidget *>(plain), static_cast<QWidget *>(text)})
            w->installEventFilter(&counter);
        PageFixture::useTheme(AppRole::veli, false);
        QTRY_VERIFY(paints.value(opaque) > 0);
        QTRY_VERIFY(paints.value(plain) > 0);
        QTRY_VERIFY(paints.value(text) > 0);
        PageFixture::useTheme(AppRole::kres, false);
    }

    void gradientEmptyUsesFirstColour()
    {
        const RoleColorScheme &s = RoleColorScheme::veli();
        GradientEmpty empty(QStringLiteral("Henüz bildirim yok"),
                            QStringLiteral("Yeni bir mesaj, duyuru ya da etkinlik olduğunda burada göreceksin."),
                            0xF19F, s.primaryGradient);
        QCOMPARE(empty.colors().first(), QColor("#BE185D"));
        QStringList texts;
        for (AppText *t : empty.findChildren<AppText *>()) texts << t->text();
        QCOMPARE(texts.first(), QStringLiteral("Henüz bildirim yok"));
        QVERIFY(AppIcons::glyph(0xF19F) != 0xF19F);  // mapped onto the bundled font
        QCOMPARE(GradientKit::header(s).colors, s.primaryGradient);
    }

    void typographyFacesAreBundled()
    {
        QVERIFY(AppFonts::iconFontAvailable());
        const AppTypography t = AppTypography::scale(Qt::black);
        QCOMPARE(QFontInfo(t.bodyMedium.font()).family(), QStringLiteral("Inter"));
        QCOMPARE(QFontInfo(t.numericLarge.font()).family(), QStringLiteral("JetBrains Mono"));
        QFont q(QStringLiteral("Quicksand"));
        QCOMPARE(QFontInfo(q).family(), QStringLiteral("Quicksand"));
        // Turkish letters come from the face itself.
        const QFontMetricsF fm(t.bodyMedium.font());
        for (QChar c : QStringLiteral("çğıöşüÇĞİÖŞÜ₺")) QVERIFY2(fm.inFont(c), qPrintable(QString(c)));
    }
};

QTEST_MAIN(tst_ThemeSurfaces)
#include "tst_theme_surfaces.moc"
