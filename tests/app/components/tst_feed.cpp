#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/network_image.h"
#include "app/modules/ortak/widgets/akis_feed.h"
#include "support/page_fixture.h"
#include "support/fake_backend.h"

#include <QCoroTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
namespace json = boost::json;

namespace {

json::object medya(const QString &tip, const QString &url, const QString &kapak = {})
{
    json::object m{{"id", 1}, {"tip", tip.toStdString()}, {"url", url.toStdString()}};
    if (!kapak.isEmpty()) m["kapak_url"] = kapak.toStdString();
    return m;
}

AkisModel post(qint64 id, const QDateTime &at, const QString &tip = QStringLiteral("metin"),
               std::optional<QString> metin = QStringLiteral("Bugün bahçede oynadık."), json::array media = {},
               std::optional<QString> sinif = QStringLiteral("Papatyalar"))
{
    json::object o{{"id", id},
                   {"kres_id", 1},
                   {"paylasan_id", 3},
                   {"tip", tip.toStdString()},
                   {"created_at", at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()},
                   {"paylasan_ad", "Ayşe"},
                   {"paylasan_soyad", "Öğretmen"},
                   {"begeni_sayisi", 12},
                   {"yorum_sayisi", 3},
                   {"medya", media}};
    if (metin) o["metin"] = metin->toStdString();
    if (sinif) o["sinif_ad"] = sinif->toStdString();
    return AkisModel::fromJson(o);
}

struct Owner {
    RxList<AkisModel> items;
    Rx<bool> loading{false}, loadingMore{false}, hasMore{false};
    int refreshes = 0, loadMores = 0;
    QList<qint64> tapped;
    bool refreshHold = false;

    std::unique_ptr<AkisFeed> feed()
    {
        auto f = std::make_unique<AkisFeed>(
            items, loading, loadingMore, hasMore,
            [this]() -> QCoro::Task<> {
                ++refreshes;
                while (refreshHold) {
                    QTimer timer;
                    timer.setSingleShot(true);
                    timer.start(5);
                    co_await timer;
                }
            },
            [this] { ++loadMores; }, [this](const AkisModel &m) { tapped << m.id(); }, QMargins(12, 12, 12, 12));
        f->resize(480, 700);
        f->show();
        settle();
        return f;
    }
};

template<class T>
QList<T *> named(QWidget *root, const QString &name)
{
    QList<T *> out;
    for (T *w : root->findChildren<T *>())
        if (w->objectName() == name) out << w;
    return out;
}

} // namespace

class tst_Feed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initComponents();
        FakeBackend::shared().setWarnUnscripted(false);
        NetworkImageCache::instance().setCacheDirectory(m_cache.path());
    }
    void init() { useTheme(false); }

    void modes_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("posts");
        QTest::addColumn<int>("mode");
        QTest::newRow("first load") << true << 0 << int(AkisFeed::Mode::spinner);
        QTest::newRow("loading with posts shows them") << true << 2 << int(AkisFeed::Mode::list);
        QTest::newRow("empty") << false << 0 << int(AkisFeed::Mode::empty);
        QTest::newRow("posts") << false << 3 << int(AkisFeed::Mode::list);
    }
    void modes()
    {
        QFETCH(bool, loading);
        QFETCH(int, posts);
        Owner o;
        o.loading = loading;
        QList<AkisModel> list;
        for (int i = 0; i < posts; ++i) list << post(i + 1, QDateTime::currentDateTime().addSecs(-60 * i));
        o.items.assign(list);
        auto f = o.feed();
        QTEST(int(f->mode()), "mode");
        QCOMPARE(f->cards().size(), posts);
        if (f->mode() == AkisFeed::Mode::empty) {
            QVERIFY(texts(f.get()).contains(QStringLiteral("Henüz paylaşım yok")));
            QVERIFY(texts(f.get()).contains(QStringLiteral("Öğretmen paylaşımları burada görünecek")));
            // The empty view is not pulled to refresh.
            f->refresh();
            QCOMPARE(o.refreshes, 0);
        }
    }

    void followsTheOwner()
    {
        Owner o;
        o.loading = true;
        auto f = o.feed();
        QCOMPARE(f->mode(), AkisFeed::Mode::spinner);
        const QDateTime now = QDateTime::currentDateTime();
        o.items.assign({post(1, now), post(2, now.addSecs(-30))});
        o.loading = false;
        settle();
        QCOMPARE(f->mode(), AkisFeed::Mode::list);
        AkisCard *first = f->cards().first();
        // New posts at the top: the old cards stay the same widgets.
        o.items.assign({post(3, now.addSecs(10)), post(1, now), post(2, now.addSecs(-30))});
        settle();
        QCOMPARE(f->cards().size(), 3);
        QCOMPARE(f->cards()[1], first);
        QCOMPARE(f->cards()[0]->post().id(), 3);
    }

    void dividers()
    {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate today = now.date();
        const QDate yesterday = now.addSecs(-24 * 3600).date();
        Owner o;
        o.items.assign({post(1, QDateTime(today, QTime(0, 30))), post(2, QDateTime(today, QTime(0, 10))),
                        post(3, QDateTime(yesterday, QTime(23, 50))), post(4, QDateTime(QDate(2025, 3, 5), QTime(9, 0))),
                        // Not sorted: the same day again gets a second divider.
                        post(5, QDateTime(yesterday, QTime(8, 0)))});
        auto f = o.feed();
        QCOMPARE(f->dividerLabels(),
                 (QStringList{"Bugün", "Dün", "5 Mart 2025, Çarşamba", "Dün"}));
    }

    void dayLabel_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("label");
        QTest::newRow("today") << QDate(2025, 3, 5) << "Bugün";
        QTest::newRow("yesterday") << QDate(2025, 3, 4) << "Dün";
        QTest::newRow("earlier") << QDate(2025, 3, 3) << "3 Mart 2025, Pazartesi";
        QTest::newRow("last year") << QDate(2024, 12, 31) << "31 Aralık 2024, Salı";
    }
    void dayLabel()
    {
        QFETCH(QDate, day);
        QTEST(AkisFeed::dayLabel(day, QDateTime(QDate(2025, 3, 5), QTime(0, 5))), "label");
        QCOMPARE(AkisFeed::dayKey(QDateTime(QDate(2025, 3, 5), QTime(0, 30))), QStringLiteral("20250305"));
    }

    void footerAndEndlessScrolling()
    {
        Owner o;
        QList<AkisModel> list;
        for (int i = 0; i < 12; ++i) list << post(i + 1, QDateTime::currentDateTime().addSecs(-600 * i));
        o.items.assign(list);
        auto f = o.feed();
        QScrollBar *bar = f->scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 400);
        // No more posts: no footer, and the end of the list calls nothing.
        QVERIFY(f->moreButton()->isHidden());
        bar->setValue(bar->maximum());
        QCOMPARE(o.loadMores, 0);

        bar->setValue(0);
        o.hasMore = true;
        settle();
        QVERIFY(f->moreButton()->isVisible());
        QCOMPARE(f->moreButton()->label(), QStringLiteral("Daha fazla"));
        QTest::mouseClick(f->moreButton(), Qt::LeftButton);
        QCOMPARE(o.loadMores, 1);
        // Nearer than 240 to the end: every scroll event asks again.
        bar->setValue(bar->maximum() - 300);
        QCOMPARE(o.loadMores, 1);
        bar->setValue(bar->maximum() - 200);
        QCOMPARE(o.loadMores, 2);
        bar->setValue(bar->maximum() - 100);
        QCOMPARE(o.loadMores, 3);
        // While a next page loads: a spinner instead of the button, and scrolling asks nothing.
        o.loadingMore = true;
        settle();
        QVERIFY(f->isLoadingMoreShown());
        QVERIFY(f->moreButton()->isHidden());
        bar->setValue(bar->maximum());
        QCOMPARE(o.loadMores, 3);
    }

    void refreshRunsOnce()
    {
        Owner o;
        o.items.assign({post(1, QDateTime::currentDateTime())});
        o.refreshHold = true;
        auto f = o.feed();
        f->refresh();
        QVERIFY(f->isRefreshing());
        f->refresh();
        QCOMPARE(o.refreshes, 1);
        o.refreshHold = false;
        QTRY_VERIFY(!f->isRefreshing());
        QTest::keyClick(f.get(), Qt::Key_F5);
        QTRY_COMPARE(o.refreshes, 2);
    }

    void media_data()
    {
        QTest::addColumn<QList<QPair<QString, QString>>>("items");   // tip, kapak ("" none)
        QTest::addColumn<QString>("shape");     // object name of the preview
        QTest::addColumn<int>("tiles");
        QTest::addColumn<QString>("overlay");
        using L = QList<QPair<QString, QString>>;
        QTest::newRow("one picture") << L{{"resim", ""}} << "akisPicture" << 1 << "";
        QTest::newRow("one video, no cover") << L{{"video", ""}} << "akisVideoTile" << 1 << "";
        QTest::newRow("two") << L{{"resim", ""}, {"video", "/k.jpg"}} << "akisMediaRow" << 2 << "";
        QTest::newRow("three") << L{{"resim", ""}, {"resim", ""}, {"resim", ""}} << "akisMediaRow" << 3 << "";
        QTest::newRow("seven") << L(7, {"resim", ""}) << "akisMediaRow" << 3 << "+4 Daha\nfazla";
        QTest::newRow("one of another type") << L{{"belge", ""}} << "akisMediaRow" << 1 << "";
    }
    void media()
    {
        using L = QList<QPair<QString, QString>>;
        QFETCH(L, items);
        QFETCH(QString, shape);
        QFETCH(int, tiles);
        QFETCH(QString, overlay);
        json::array arr;
        for (int i = 0; i < items.size(); ++i)
            arr.push_back(medya(items[i].first, QStringLiteral("/files/m%1.jpg").arg(i), items[i].second));
        Owner o;
        o.items.assign({post(1, QDateTime::currentDateTime(), QStringLiteral("resim"), std::nullopt, arr)});
        auto f = o.feed();
        AkisCard *card = f->cards().first();
        QList<QWidget *> all = card->findChildren<QWidget *>();
        const auto has = [&](const QString &n) {
            return std::count_if(all.begin(), all.end(), [&](QWidget *w) { return w->objectName() == n; });
        };
        QCOMPARE(has(shape), 1);
        const int tileCount = int(has(QStringLiteral("akisMediaTile")) + has(QStringLiteral("akisPicture")) + has(QStringLiteral("akisVideoTile")));
        QCOMPARE(tileCount, tiles);
        // Only the third tile of a longer list carries the count of the others.
        QStringList overlays;
        for (QWidget *w : all)
            if (w->objectName() == QLatin1String("akisMediaTile")) overlays << w->accessibleDescription();
        if (shape == QLatin1String("akisMediaRow")) {
            QStringList expected(tiles, QString());
            if (!overlay.isEmpty()) expected.last() = overlay;
            QCOMPARE(overlays, expected);
        }
        // Taps: a single picture does nothing; every other tile opens the post.
        for (QWidget *w : all) {
            if (w->objectName() == QLatin1String("akisPicture") || w->objectName() == QLatin1String("akisMediaTile")
                || w->objectName() == QLatin1String("akisVideoTile")) {
                QTest::mouseClick(w, Qt::LeftButton);
            }
        }
        QCOMPARE(o.tapped.size(), shape == QLatin1String("akisPicture") ? 0 : tiles);
    }

    void dayEndPost()
    {
        Owner o;
        o.items.assign({post(7, QDateTime::currentDateTime(), QStringLiteral("gun_sonu"), std::nullopt, {}, std::nullopt)});
        auto f = o.feed();
        AkisCard *card = f->cards().first();
        const QStringList t = texts(card);
        QVERIFY(t.contains(QStringLiteral("Ayşe Öğretmen")));
        QCOMPARE(named<QWidget>(card, QStringLiteral("akisSinif")).size(), 0);
        QCOMPARE(named<QWidget>(card, QStringLiteral("akisMetin")).size(), 0);
        QCOMPARE(named<QWidget>(card, QStringLiteral("akisKindBadge")).first()->accessibleName(), QStringLiteral("Gün Sonu"));
        QCOMPARE(named<QWidget>(card, QStringLiteral("akisBegeni")).first()->accessibleName(), QStringLiteral("12"));
        QCOMPARE(named<QWidget>(card, QStringLiteral("akisYorumSayisi")).first()->accessibleName(), QStringLiteral("3"));
        QWidget *link = named<QWidget>(card, QStringLiteral("akisGunSonuLink")).first();
        QCOMPARE(link->accessibleName(), QStringLiteral("Detaylar için tıklayın"));
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(named<QWidget>(card, QStringLiteral("akisYorumlar")).first(), Qt::LeftButton);
        QCOMPARE(o.tapped, (QList<qint64>{7, 7}));
    }

    void cardBasics()
    {
        Owner o;
        o.items.assign({post(4, QDateTime(QDate::currentDate(), QTime(9, 5)), QStringLiteral("duyuru"))});
        auto f = o.feed();
        AkisCard *card = f->cards().first();
        const QStringList t = texts(card);
        QVERIFY(t.contains(QStringLiteral("09:05")));
        QVERIFY(t.contains(QStringLiteral("Papatyalar")));
        QVERIFY(t.contains(QStringLiteral("Bugün bahçede oynadık.")));
        QCOMPARE(named<QWidget>(card, QStringLiteral("akisKindBadge")).first()->accessibleName(), QStringLiteral("Duyuru"));
        // No photo: the person glyph on the avatar, nothing fetched.
        QCOMPARE(named<QWidget>(card, QStringLiteral("akisAvatar")).first()->findChildren<NetworkImageView *>().size(), 0);
    }

    void kinds_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("second");
        QTest::newRow("duyuru") << int(AkisTip::duyuru) << "Duyuru" << QColor(0xFF8C42) << QColor(0xFFAA6E);
        QTest::newRow("metin") << int(AkisTip::metin) << "Mesaj" << QColor(0x5DADE2) << QColor(0x7AC0E8);
        QTest::newRow("video") << int(AkisTip::video) << "Video" << QColor(0x4ECDC4) << QColor(0x26A69A);
        QTest::newRow("resim") << int(AkisTip::resim) << "Resim" << QColor(0xFF6B9D) << QColor(0xFF8AB3);
        QTest::newRow("gunSonu") << int(AkisTip::gunSonu) << "Gün Sonu" << QColor(0x9B7EDE) << QColor(0xB69CE6);
    }
    void kinds()
    {
        QFETCH(int, tip);
        const AkisTipGorunum g = AkisTipGorunum::of(AkisTip(tip));
        QTEST(g.etiket, "label");
        QTEST(g.renk, "colour");
        QCOMPARE(g.gradyanBas, g.renk);
        QTEST(g.gradyanSon, "second");
    }

    void resolveUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        const QString origin = FakeBackend::shared().origin();
        QTest::newRow("absolute") << "https://cdn.example.com/a.jpg" << "https://cdn.example.com/a.jpg";
        QTest::newRow("absolute http") << "http://x.org/b.png" << "http://x.org/b.png";
        QTest::newRow("path") << "/files/y.jpg" << origin + "/files/y.jpg";
        QTest::newRow("path without slash") << "files/y.jpg" << origin + "/files/y.jpg";
        QTest::newRow("uploads under api") << "/api/uploads/z.jpg" << origin + "/api/uploads/z.jpg";
    }
    void resolveUrl()
    {
        QFETCH(QString, address);
        QTEST(AkisCard::resolveUrl(address), "expected");
    }

private:
    QTemporaryDir m_cache;
};

QTEST_MAIN(tst_Feed)
#include "tst_feed.moc"
