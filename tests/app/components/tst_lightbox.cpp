/*
 * Checks how pictures are fetched over HTTP and how the full-window photo viewer reacts to input,
 * against a fake server. The first group drives NetworkImageView directly: script a reply, set an
 * address, poll the state, then look at the request the server saw. The second group opens a
 * LightboxView over one long-lived window and sends it mouse and key events. Window, server and
 * picture cache outlive a single test, so init() resets them before each one. Results that need
 * the event loop are polled with the QTRY_ macros.
 */
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/image_lightbox.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/hover_button.h"
#include "app/services/api_services/api_base.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/overlay_host.h"
#include "support/fake_backend.h"
#include "support/page_fixture.h"
#include "support/platform/platform_sandbox.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

using namespace PageFixture;

namespace {

// Encodes a picture of one flat colour. PNG is lossless, so a single sampled pixel tells exactly
// which scripted picture a view ended up with. The default 400 × 300 has the same 4:3 shape as the
// test window.
QByteArray png(const QColor &color, QSize size = QSize(400, 300))
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// Presses at `from`, visits each point of `path` and lets go at the last one, or at the press
// point when the path is empty. Points are in the widget's own coordinates.
void drag(QWidget *w, QPointF from, QList<QPointF> path, bool release = true)
{
    QTest::mousePress(w, Qt::LeftButton, {}, from.toPoint());
    for (const QPointF &p : path) {
        // A move is not caused by a button, so the first button argument is NoButton, while the
        // second says that the left one is still held. Without the held button the widget would
        // see hovering, not a drag.
        QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    }
    if (release) QTest::mouseRelease(w, Qt::LeftButton, {}, path.isEmpty() ? from.toPoint() : path.last().toPoint());
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row, with init() before every row.
class tst_Lightbox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initComponents();
        m_fake = &FakeBackend::shared();
        // Some tests open photos for which they script no reply, because only the gestures or the
        // closing matter there.
        m_fake->setWarnUnscripted(false);
        m_sandbox = std::make_unique<PlatformSandbox>();
        // The directory belongs to this object and serves the whole run. Tests that inspect or
        // count requests therefore use addresses of their own, so that a picture stored earlier
        // cannot answer for the server.
        NetworkImageCache::instance().setCacheDirectory(m_cacheDir.path());
        // The lightbox tests rely on this size: their drag points and the expected zoom limit are
        // worked out for 800 × 600.
        m_window.resize(800, 600);
        m_window.show();
        OverlayHost::install(&m_window);
    }
    // Nothing may be left waiting when the suite ends: open layers close, fetches finish.
    void cleanupTestCase()
    {
        DialogHost::closeAll(&m_window);
        // Closing is not finished when closeAll() returns, so the count is polled until the layers
        // are really gone.
        QTRY_COMPARE(DialogHost::openCount(&m_window), 0);
        QTRY_COMPARE(NetworkImageCache::instance().pendingCount(), 0);
        QCoreApplication::sendPostedEvents();
    }
    void init()
    {
        useTheme(false);
        m_fake->clear();
        // Drops only what is held in memory; pictures already written to the cache directory stay
        // there.
        NetworkImageCache::instance().clearMemory();
        DialogHost::closeAll(&m_window);
        QTRY_COMPARE(DialogHost::openCount(&m_window), 0);
        ApiBase::_resetForTests();
        // Setting the token is a coroutine. Waiting for it here means the token is in place before
        // a test sends its first request. It follows the reset, so that it is not lost with the
        // old state.
        QCoro::waitFor(ApiBase::setToken(QStringLiteral("tok-123")));
    }

    // ---- the picture loader -----------------------------------------------------------------

    void tokenOnlyToTheBackend_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("withToken");
        // Both rows reach the same fake server on the same port. Only the spelling of the host
        // differs, so the host in the address is what must decide whether the token is sent.
        QTest::newRow("backend host") << "127.0.0.1" << true;
        QTest::newRow("another host") << "localhost" << false;
    }
    void tokenOnlyToTheBackend()
    {
        QFETCH(QString, host);
        QFETCH(bool, withToken);
        m_fake->on("GET", QStringLiteral("/media/*"), FakeBackend::Reply::bytes(png(Qt::red), "image/png"));
        // The row's tag becomes part of the path, which gives each row its own address and keeps
        // the second from being served out of the cache. QUrl encodes the space in the tag.
        const QUrl url(QStringLiteral("http://%1:%2/media/%3.png").arg(host).arg(m_fake->port()).arg(QTest::currentDataTag()));
        NetworkImageView view;
        view.resize(100, 100);
        view.setUrl(url);
        // Compared without polling: the reply cannot be handled until the event loop runs, so the
        // view must report loading straight after setUrl().
        QCOMPARE(view.state(), NetworkImageView::State::loading);
        QTRY_COMPARE(view.state(), NetworkImageView::State::loaded);
        const auto req = m_fake->lastRequest(QStringLiteral("/media/*"));
        // Guards the dereferences below: if no request had matched, there would be nothing to read
        // headers from.
        QVERIFY(req);
        QCOMPARE(req->hasHeader("Authorization"), withToken);
        if (withToken) QCOMPARE(req->header("Authorization"), QByteArray("Bearer tok-123"));
    }

    // The first address answers 302 and points to the same server under another host name. The
    // first request must carry the token and the second must not, although both belong to one
    // load.
    void redirectAwayDropsTheToken()
    {
        const QString away = QStringLiteral("http://localhost:%1/cdn/x.png").arg(m_fake->port());
        m_fake->on("GET", QStringLiteral("/media/moved.png"),
                   FakeBackend::Reply::bytes({}, "text/plain", 302).withHeader("Location", away.toUtf8()));
        m_fake->on("GET", QStringLiteral("/cdn/*"), FakeBackend::Reply::bytes(png(Qt::blue), "image/png"));
        NetworkImageView view;
        view.setUrl(QUrl(m_fake->origin() + QStringLiteral("/media/moved.png")));
        QTRY_COMPARE(view.state(), NetworkImageView::State::loaded);
        QCOMPARE(m_fake->lastRequest(QStringLiteral("/media/moved.png"))->header("Authorization"), QByteArray("Bearer tok-123"));
        QVERIFY(!m_fake->lastRequest(QStringLiteral("/cdn/*"))->hasHeader("Authorization"));
        // Blue is the colour served only at the redirect's target, so the view did follow it to
        // the end.
        QCOMPARE(view.image().pixelColor(5, 5), QColor(Qt::blue));
    }

    // One address for each kind to refuse: a local file, inline data, another network scheme and
    // an address with no scheme at all.
    void onlyHttpAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("data") << "data:image/png;base64,AAAA";
        QTest::newRow("ftp") << "ftp://127.0.0.1/x.png";
        QTest::newRow("relative") << "/files/x.png";
    }
    void onlyHttpAddresses()
    {
        QFETCH(QString, address);
        NetworkImageView view;
        view.setErrorGlyph(Lucide::image);
        view.setUrl(QUrl(address));
        // Not polled: the refusal has to happen inside setUrl(). The request count below can be
        // compared with zero because init() cleared the server's list.
        QCOMPARE(view.state(), NetworkImageView::State::failed);
        QCOMPARE(m_fake->requests().size(), 0);
    }

    void failedPictureShowsThePlaceholder()
    {
        // The body is plain text under a 404, so there is no picture to show and image() must stay
        // null.
        m_fake->on("GET", QStringLiteral("/media/*"), FakeBackend::Reply::bytes("nope", "text/plain", 404));
        NetworkImageView view;
        view.resize(80, 80);
        view.setUrl(QUrl(m_fake->origin() + QStringLiteral("/media/missing.png")));
        QTRY_COMPARE(view.state(), NetworkImageView::State::failed);
        QVERIFY(view.image().isNull());
    }

    // A picture longer than the limit, or cut short, fails; nothing of it is kept, so the
    // next request for the address goes to the network again.
    void oversizedOrBrokenPictures_data()
    {
        QTest::addColumn<int>("kind");   // 0 within the limit, 1 declared too long, 2 too long to the end,
                                         // 3 too long and then silent, 4 cut short
        QTest::addColumn<bool>("loads");
        QTest::newRow("within the limit") << 0 << true;
        QTest::newRow("longer than the limit, length declared") << 1 << false;
        QTest::newRow("longer than the limit, sent to the end") << 2 << false;
        QTest::newRow("longer than the limit, then nothing more") << 3 << false;
        QTest::newRow("cut short") << 4 << false;
    }
    void oversizedOrBrokenPictures()
    {
        QFETCH(int, kind);
        QFETCH(bool, loads);
        // A valid picture; what trails it does not keep it from decoding.
        const QByteArray picture = png(Qt::red);
        // Half a mebibyte beyond the limit. The zero padding brings the body to exactly this
        // length, or to exactly 1 MiB for kind 0, with the picture's own bytes counted in. Kind 4
        // sends the whole picture but declares 900000 bytes, so only the missing rest can make it
        // fail.
        const qint64 over = NetworkImageCache::kMaxImageBytes + 512 * 1024;
        auto reply = FakeBackend::Reply::bytes(picture + QByteArray((kind == 0 ? 1024 * 1024 : over) - picture.size(), '\0'),
                                               "image/png");
        if (kind == 2)
            reply = reply.withoutLength();
        else if (kind == 3)
            reply = reply.withoutLength().stallAfter(over);
        else if (kind == 4)
            reply = FakeBackend::Reply::bytes(picture, "image/png").withHeader("Content-Length", "900000").cutShort(picture.size());
        const QString address = m_fake->origin() + QStringLiteral("/media/big%1.png").arg(kind);
        // Good for one request only; the second view gets the blue picture scripted further down.
        m_fake->on("GET", QStringLiteral("/media/*"), reply).times(1);

        NetworkImageView view;
        view.resize(80, 80);
        view.setUrl(QUrl(address));
        // For kind 3 the server never signals an end, so the failure must come from counting the
        // bytes as they arrive, not from waiting for the reply to finish.
        QTRY_COMPARE(view.state(), loads ? NetworkImageView::State::loaded : NetworkImageView::State::failed);
        if (loads)
            return;
        QVERIFY(view.image().isNull());
        // Ends the connection that kind 3 leaves hanging before the address is asked for again.
        m_fake->closeConnections();

        m_fake->on("GET", QStringLiteral("/media/*"), FakeBackend::Reply::bytes(png(Qt::blue), "image/png"));
        // With memory cleared, a leftover of the failed picture could only come from the disk.
        // Blue instead of red, and a total of two requests, show that none was kept there.
        NetworkImageCache::instance().clearMemory();
        NetworkImageView again;
        again.setUrl(QUrl(address));
        QTRY_COMPARE(again.state(), NetworkImageView::State::loaded);
        QCOMPARE(again.image().pixelColor(5, 5), QColor(Qt::blue));
        QCOMPARE(m_fake->requests(QStringLiteral("/media/*")).size(), 2);
    }

    // ---- the lightbox -----------------------------------------------------------------------

    void counter_data()
    {
        QTest::addColumn<int>("photos");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("afterSwipe");
        // `start` counts from 0 and the counter from 1: start 2 of 12 reads "3 / 12", and a swipe
        // makes it "4 / 12". On the last photo the swipe has nowhere to go and the text stays.
        QTest::newRow("one photo") << 1 << 0 << "" << "";
        QTest::newRow("two photos") << 2 << 0 << "1 / 2" << "2 / 2";
        QTest::newRow("twelve from the third") << 12 << 2 << "3 / 12" << "4 / 12";
        QTest::newRow("at the last") << 3 << 2 << "3 / 3" << "3 / 3";
    }
    void counter()
    {
        QFETCH(int, photos);
        QFETCH(int, start);
        m_fake->on("GET", QStringLiteral("/media/*"), FakeBackend::Reply::bytes(png(Qt::darkGreen), "image/png"));
        QList<QUrl> urls;
        for (int i = 0; i < photos; ++i) urls << QUrl(m_fake->origin() + QStringLiteral("/media/p%1.png").arg(i));
        LightboxView *view = ImageLightbox::open(&m_window, urls, start);
        QVERIFY(view);
        // The view takes the window's size only after a moment. The swipe points below assume that
        // size, so the test waits for it.
        QTRY_COMPARE(view->size(), m_window.size());
        QTEST(view->counterText(), "first");
        QTRY_COMPARE(view->pageState(start), NetworkImageView::State::loaded);
        // A swipe to the left moves on a page.
        drag(view, QPointF(600, 300), {QPointF(560, 302), QPointF(450, 305), QPointF(300, 305)});
        // Read right after the release, so the counter must change with the gesture itself and not
        // at the end of an animation.
        QTEST(view->counterText(), "afterSwipe");
        QCOMPARE(view->saveButton()->toolTip(), QStringLiteral("Kaydet"));
        QCOMPARE(view->shareButton()->toolTip(), QStringLiteral("Paylaş"));
        // Pressing them does nothing.
        QTest::mouseClick(view->saveButton(), Qt::LeftButton);
        QTest::mouseClick(view->shareButton(), Qt::LeftButton);
        QVERIFY(!view->isClosed());
        QTest::mouseClick(view->closeButton(), Qt::LeftButton);
        // The view counts as closed at once, while the host drops the layer later; hence one plain
        // check and one polled.
        QVERIFY(view->isClosed());
        QTRY_COMPARE(DialogHost::openCount(&m_window), 0);
    }

    void swipeDownToClose_data()
    {
        QTest::addColumn<QList<double>>("moves");   // y offsets from the press, in order
        QTest::addColumn<bool>("closes");
        // The rows bracket the closing distance: 79 pixels keep the view open and 81 close it. "81
        // down and on" keeps moving past that point, and "down and back up" peaks at 60 and ends
        // above the press.
        QTest::newRow("79 down") << QList<double>{20, 50, 79} << false;
        QTest::newRow("81 down") << QList<double>{20, 50, 81} << true;
        QTest::newRow("81 down and on") << QList<double>{40, 81, 150, 300, 400} << true;
        QTest::newRow("up") << QList<double>{-20, -90, -200} << false;
        QTest::newRow("down and back up") << QList<double>{30, 60, 20, -40} << false;
    }
    void swipeDownToClose()
    {
        QFETCH(QList<double>, moves);
        QFETCH(bool, closes);
        // A dialog underneath must survive the same drag.
        auto *beneath = new QLabel(QStringLiteral("altta"));
        beneath->setFixedSize(200, 100);
        DialogHost::open(beneath, ModalConfig{}, &m_window);
        QList<QUrl> urls{QUrl(m_fake->origin() + QStringLiteral("/media/a.png")),
                         QUrl(m_fake->origin() + QStringLiteral("/media/b.png"))};
        LightboxView *view = ImageLightbox::open(&m_window, urls, 0);
        QTRY_COMPARE(view->size(), m_window.size());
        // The label's dialog and the lightbox on top of it.
        QCOMPARE(DialogHost::openCount(&m_window), 2);
        int closedSignals = 0;
        connect(view, &LightboxView::closed, this, [&closedSignals] { ++closedSignals; });
        QList<QPointF> path;
        // The press is at y 200, so an offset of 81 becomes the point (400, 281).
        for (double dy : moves) path << QPointF(400, 200 + dy);
        drag(view, QPointF(400, 200), path);
        // The exact count matters: in "81 down and on" the moves after the closing distance must
        // not report a second closing.
        QCOMPARE(closedSignals, closes ? 1 : 0);
        // One layer left means that the lightbox went and the dialog beneath stayed.
        QTRY_COMPARE(DialogHost::openCount(&m_window), closes ? 1 : 2);
        DialogHost::closeAll(&m_window);
    }

    void zoomLimits()
    {
        m_fake->on("GET", QStringLiteral("/media/*"), FakeBackend::Reply::bytes(png(Qt::gray, QSize(400, 200)), "image/png"));
        LightboxView *view = ImageLightbox::open(&m_window, {QUrl(m_fake->origin() + QStringLiteral("/media/w.png"))}, 0);
        // Both waits are needed before maxZoom(), since the limit follows from the photo's size
        // and the window's size together.
        QTRY_COMPARE(view->pageState(0), NetworkImageView::State::loaded);
        QTRY_COMPARE(view->size(), m_window.size());
        // 800 × 600 window, 2:1 photo: contained at ×2, covering at ×3, so at most 3 × 3 / 2.
        QCOMPARE(view->maxZoom(), 4.5);
        // Zoom 1.0 is the contained photo, 800 × 400 here, and 4.5 makes it 3600 × 1800. Requests
        // outside that range are clamped: 10 becomes 4.5 and 0.2 becomes 1.0.
        view->setZoom(10, QPointF(400, 300));
        QCOMPARE(view->zoom(), 4.5);
        view->setZoom(0.2, QPointF(400, 300));
        QCOMPARE(view->zoom(), 1.0);
        DialogHost::closeAll(&m_window);
    }

    void showCompletesWhenClosed()
    {
        bool done = false;
        // The lambda captures nothing and takes its values as parameters, because parameters live
        // in the coroutine's frame, while captures would vanish with the temporary lambda at the
        // end of this statement.
        auto task = [](QWidget *ctx, QList<QUrl> urls, bool *flag) -> QCoro::Task<> {
            co_await ImageLightbox::show(ctx, urls, 0);
            *flag = true;
        }(&m_window, {QUrl(m_fake->origin() + QStringLiteral("/media/s.png"))}, &done);
        QTRY_COMPARE(DialogHost::openCount(&m_window), 1);
        // The layer is open but the coroutine still waits, so show() has not completed early.
        QVERIFY(!done);
        // Escape goes to whatever has the focus, as a real key would, or to the window when
        // nothing has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &m_window, Qt::Key_Escape);
        QTRY_VERIFY(done);
        QTRY_COMPARE(DialogHost::openCount(&m_window), 0);
    }

private:
    // Not owned: it points to the shared instance.
    FakeBackend *m_fake = nullptr;
    // Members are destroyed in reverse order, so the window goes first, then the cache directory
    // and last the sandbox.
    std::unique_ptr<PlatformSandbox> m_sandbox;
    QTemporaryDir m_cacheDir;
    // A widget can be a plain member here because QTEST_MAIN creates the application before the
    // test object.
    QWidget m_window;
};

QTEST_MAIN(tst_Lightbox)
#include "tst_lightbox.moc"
