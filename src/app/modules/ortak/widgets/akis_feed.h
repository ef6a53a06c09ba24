#pragma once
// The shared list of feed posts: posts grouped by day under dividers, one card per post by its
// kind with its media as a preview strip, a footer that loads more (also when the end comes
// near), pull-to-refresh, a loading indicator and an empty view. It shows posts; its owner
// loads them into a PagedState, which the feed follows in place (rows the old and new lists
// share are kept, so the scroll position and the keyboard's row survive). A further page that
// failed shows its error and "Tekrar dene" at the list end. The posts are rows of the list
// region: painted, measured once, never one widget each; the card's buttons (the like, the
// comments) are real buttons over the keyboard's current card, so assistive tools and the keys
// reach them.
#include "app/core/page/paged_state.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/list/app_list.h"
#include "app/records/ortak/akis_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QMargins>
#include <QPointer>

#include <functional>

class AppActionButton;
class AkisSayacButonu;
class AppText;
class QAbstractButton;
class ProgressSpinner;
class QHBoxLayout;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// How a feed kind is marked: badge label, glyph, colour and its two-stop gradient.
struct AkisTipGorunum {
    QString etiket;
    char32_t glyph;
    QColor renk;
    QColor gradyanBas, gradyanSon;
    static AkisTipGorunum of(AkisTip tip);
};

// One post card, painted as a row of the feed's list (no widget per card). Every place is
// relative to the row's top-left corner.
class AkisCard {
public:
    enum class Preview { none, picture, video, row };
    struct Layout {
        int height = 0;
        QRectF card;                  // the box with its outline
        QRectF badge, time, avatar, names, text, gunSonu, likes, comments, yorumlar;
        Preview preview = Preview::none;
        QList<QRectF> tiles;          // the media preview's tiles, in order
        QString overlay;              // "+N Daha\nfazla" over the last tile, when more are hidden
    };
    static Layout layout(const AkisModel &post, int width, const AppThemeContext &t);
    // `likeButton`: the heart is the reader's like, filled only when the post is liked.
    static void paint(QPainter &p, const ListRowPaint &row, const AkisModel &post, bool likeButton = false);
    // Whether a click at `pos` (relative to the row) opens the post: the "Yorumlar" pill, the
    // day-end strip and every media tile except a single picture.
    static bool opensPost(const AkisModel &post, const Layout &l, const QPointF &pos);
    // What a screen reader says for the card: the kind and the poster, then the details.
    static QString accessibleName(const AkisModel &post);
    static QString accessibleDescription(const AkisModel &post);

    // A picture or video address the backend gives as a path becomes a full address: one that
    // begins with "http" stays as it is; any other is appended to the backend's base URL with
    // its trailing "/api" or "/api/" removed (with a "/" between them when the path lacks one).
    static QString resolveUrl(const QString &address);
};

// One row of the feed: a day divider or a post.
struct AkisSatir {
    bool divider = false;
    QDate day;            // the divider's day
    AkisModel post;       // the post of a post row
    bool likeButton = false;   // the heart is the reader's like
};

class AkisFeed : public ThemedWidget {
    Q_OBJECT
public:
    static QColor accent() { return RoleColorScheme::kres().primary; }
    static constexpr double kLoadMoreDistance = 240;

    AkisFeed(const PagedState<AkisModel> &state, std::function<QCoro::Task<>()> onRefresh, std::function<void()> onLoadMore,
             std::function<void(const AkisModel &)> onTap, QMargins padding = {}, QWidget *parent = nullptr);
    ~AkisFeed() override;

    // Makes the card's heart and count the like button of the post (a click, or the keys on the
    // current card's "Beğen"); without it they only show the count. The comment count then opens
    // the post as its "Yorumlar" pill does.
    void setOnLike(std::function<void(const AkisModel &)> onLike);
    // The buttons over the current card (null while no post is current): its like (only with
    // setOnLike) and its "Yorumlar".
    QAbstractButton *likeButton() const;
    QAbstractButton *commentsButton() const;

    // The day key (yyyyMMdd of the local posting time) and the divider's label against `now`.
    static QString dayKey(const QDateTime &createdAt);
    static QString dayLabel(const QDate &day, const QDateTime &now);

    enum class Mode { spinner, empty, list };
    Mode mode() const { return m_mode; }
    AppList<AkisSatir> *list() const { return m_list; }
    QAbstractScrollArea *scrollArea() const { return m_list; }
    // The posts shown, in order.
    QList<AkisModel> shownPosts() const;
    // The list row of a post, -1 when it is not shown.
    int rowOfPost(qint64 id) const;
    // Divider labels in order.
    QStringList dividerLabels() const;
    AppActionButton *moreButton() const { return m_moreButton; }
    bool isLoadingMoreShown() const;
    // The further page's error shown at the list end (empty when none).
    QString moreErrorShown() const;
    bool isRefreshing() const { return m_refreshing; }
    // Runs the pull-to-refresh action (what a pull past the top does).
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void sync();
    void syncList(const QList<AkisModel> &items);
    void openRow(int row);
    void syncFooter();
    void placeRefreshIndicator();
    void placeCardButtons();
    // The post under `pos` (viewport coordinates) and which of its counters it hits.
    enum class Counter { none, likes, comments };
    Counter counterAt(const QPoint &pos, int *row) const;

    const PagedState<AkisModel> &m_state;
    std::function<QCoro::Task<>()> m_onRefresh;
    std::function<void()> m_onLoadMore;
    std::function<void(const AkisModel &)> m_onTap;
    std::function<void(const AkisModel &)> m_onLike;
    AkisSayacButonu *m_likeButton = nullptr;
    AkisSayacButonu *m_commentsButton = nullptr;
    AppText *m_moreError = nullptr;
    int m_pressedCounterRow = -1;
    QMargins m_padding;

    Mode m_mode = Mode::list;
    QWidget *m_spinnerView;
    QScrollArea *m_emptyView;
    AppList<AkisSatir> *m_list;
    QWidget *m_footer;
    AppActionButton *m_moreButton;
    ProgressSpinner *m_moreSpinner;
    ProgressSpinner *m_refreshSpinner;
    bool m_refreshing = false;
    double m_pull = 0;         // how far the list has been pulled past its top
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The writing row under a post's comments: a field and a send button, both sending with
// `gonder` (Enter in the field or a click).
struct AkisYorumSatiri {
    QHBoxLayout *satir;
    QLineEdit *alan;
    AppActionButton *gonder;
};
AkisYorumSatiri akisYorumSatiri(QWidget *sahip, const QString &ipucu, const QString &ad, int aralik,
                                std::function<void()> gonder);
