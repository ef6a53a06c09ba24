// A feed with every kind of post and the media shapes, and the empty feed.
#include "gallery.h"
#include "tile_fixture.h"

#include "app/modules/ortak/widgets/akis_feed.h"

#include <QHBoxLayout>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

// The observables a page controller would hold, kept alive with the shot.
class FeedOwner : public QObject {
public:
    using QObject::QObject;
    // Held by a QObject that is a child of the page's root widget, so the state outlives the
    // function that fills it and is freed with the page.
    PagedState<AkisModel> state;
};

// Builds one media entry. The cover key is added only when a cover is given, so entries without
// one lack the key altogether instead of carrying an empty string.
json::object media(const QString &tip, const QString &url, const QString &cover = {})
{
    json::object m{{"id", 1}, {"tip", tip.toStdString()}, {"url", url.toStdString()}};
    if (!cover.isEmpty()) m["kapak_url"] = cover.toStdString();
    return m;
}

// Builds a post as JSON and passes it through AkisModel::fromJson, so the samples take the model's
// own parsing route. A nullopt text or a null sinif leaves its key out. Leaving sinif unset gives
// the default class name, so posts without a class must pass nullptr explicitly.
AkisModel post(qint64 id, const QDateTime &at, const char *tip, const QString &who, std::optional<QString> text,
               json::array medya = {}, int likes = 0, int comments = 0, const char *sinif = "Papatyalar")
{
    // The name is split at spaces into first name and surname. value() returns an empty string for
    // a missing part, so a single word gives an empty surname, and a third word would be dropped.
    const QStringList parts = who.split(QLatin1Char(' '));
    json::object o{{"id", id}, {"kres_id", 1}, {"paylasan_id", 2}, {"tip", tip},
                   {"created_at", at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()},
                   {"paylasan_ad", parts.value(0).toStdString()}, {"paylasan_soyad", parts.value(1).toStdString()},
                   {"begeni_sayisi", likes}, {"yorum_sayisi", comments}, {"medya", medya}};
    // An absent text and an empty one are different here: an empty string would still write the
    // key.
    if (text) o["metin"] = text->toStdString();
    if (sinif) o["sinif_ad"] = sinif;
    return AkisModel::fromJson(o);
}

QWidget *feedPage(bool empty)
{
    auto &fx = Gallery::fixture();
    auto *root = new QWidget;
    root->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *owner = new FeedOwner(root);
    // The dates are relative to the moment the page is built, so the posts fall on today,
    // yesterday and four days ago whenever the tool runs.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    if (!empty) {
        // Five entries for one post. The second is a video whose cover is the same generated photo
        // as its address, unlike the video of post 5, which has no cover.
        json::array three{media(QStringLiteral("resim"), fx.photoUrl(1, 600, 400)),
                          media(QStringLiteral("video"), fx.photoUrl(2, 600, 400), fx.photoUrl(2, 600, 400)),
                          media(QStringLiteral("resim"), fx.photoUrl(3, 600, 400)), media(QStringLiteral("resim"), fx.photoUrl(4, 600, 400)),
                          media(QStringLiteral("resim"), fx.photoUrl(5, 600, 400))};
        // The state is filled before the feed widget is created, so the feed starts out with its
        // posts. They are listed newest first with ids 1 to 6, and the feed is handed them in that
        // order.
        owner->state.first.setValue(PageOf<AkisModel>{{
            post(1, QDateTime(today, QTime(16, 40)), "duyuru", QStringLiteral("Zeynep Kaya"),
                 QStringLiteral("Yarın saat 10:00'da bahar şenliği provası yapılacak. Çocuklarımızın rahat kıyafetlerle gelmesini rica ederiz."),
                 {}, 24, 6, nullptr),
            post(2, QDateTime(today, QTime(14, 5)), "resim", QStringLiteral("Ayşe Yılmaz"),
                 QStringLiteral("Bahçede resim etkinliği 🎨"), json::array{media(QStringLiteral("resim"), fx.photoUrl(0, 800, 550))}, 31, 4),
            post(3, QDateTime(today, QTime(11, 20)), "resim", QStringLiteral("Ayşe Yılmaz"), std::nullopt, three, 18, 2),
            post(4, QDateTime(today.addDays(-1), QTime(17, 30)), "gun_sonu", QStringLiteral("Mehmet Demir"), std::nullopt, {}, 9, 1),
            post(5, QDateTime(today.addDays(-1), QTime(10, 15)), "video", QStringLiteral("Mehmet Demir"),
                 QStringLiteral("Müzik dersinden kısa bir kayıt."), json::array{media(QStringLiteral("video"), QStringLiteral("/v/1.mp4"))}, 12, 0),
            post(6, QDateTime(today.addDays(-4), QTime(9, 0)), "metin", QStringLiteral("Zeynep Kaya"),
                 QStringLiteral("Bu hafta meyve günümüz perşembe."), {}, 5, 0, nullptr),
        }, true});
    } else {
        // Empty braces build the argument with no posts in it, while the rest of the page is put
        // together just as for the full feed.
        owner->state.first.setValue({});
    }
    // The callbacks do nothing and the coroutine finishes at once, so the posts set above cannot
    // change while the picture is taken.
    auto *feed = new AkisFeed(owner->state,
                              []() -> QCoro::Task<> { co_return; }, [] {}, [](const AkisModel &) {}, QMargins(16, 8, 16, 8));
    auto *l = new QHBoxLayout(root);
    // The feed is given its own margins in the call above, so the layout adds none.
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(feed);
    return Gallery::page({root}, 0);
}

} // namespace

QList<Shot> Gallery::feedShots()
{
    QList<Shot> shots;
    // feedPage runs only when the builder is called, so the current date is read then and not
    // while this list is assembled.
    shots << Shot{QStringLiteral("feed"), QSize(560, 1500), [](bool) { return feedPage(false); }, 1200};
    shots << Shot{QStringLiteral("feed_empty"), QSize(480, 420), [](bool) { return feedPage(true); }, 300};
    return shots;
}
