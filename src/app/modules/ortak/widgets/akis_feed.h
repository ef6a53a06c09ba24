#pragma once
// The shared list of feed posts: posts grouped by day under dividers, one card per post by its
// kind with its media as a preview strip, a footer that loads more (also when the end comes
// near), pull-to-refresh, a loading indicator and an empty view. It shows posts; its owner
// loads them and holds the list and the flags as observables, which the feed follows in place
// (cards are kept and updated, so the scroll position survives).
#include "app/core/ui/components/component_kit.h"
#include "app/modules/ortak/models/akis_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QMargins>
#include <QPointer>

#include <functional>

class AppActionButton;
class AppText;
class ProgressSpinner;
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

// One post card.
class AkisCard : public ThemedWidget {
    Q_OBJECT
public:
    AkisCard(const AkisModel &post, std::function<void()> onTap, QWidget *parent = nullptr);
    void setPost(const AkisModel &post);
    const AkisModel &post() const { return m_post; }

    // A picture or video address the backend gives as a path becomes a full address: one that
    // begins with "http" stays as it is; any other is appended to the backend's base URL with
    // its trailing "/api" or "/api/" removed (with a "/" between them when the path lacks one).
    static QString resolveUrl(const QString &address);

protected:
    void paintEvent(QPaintEvent *) override;
    void themeChanged() override;

private:
    void rebuild();

    AkisModel m_post;
    std::function<void()> m_onTap;
    QVBoxLayout *m_column;
};

class AkisFeed : public ThemedWidget {
    Q_OBJECT
public:
    static QColor accent() { return QColor(0xFF8C42); }
    static constexpr double kLoadMoreDistance = 240;

    AkisFeed(const RxList<AkisModel> &items, const Rx<bool> &loading, const Rx<bool> &loadingMore,
             const Rx<bool> &hasMore, std::function<QCoro::Task<>()> onRefresh, std::function<void()> onLoadMore,
             std::function<void(const AkisModel &)> onTap, QMargins padding = {}, QWidget *parent = nullptr);
    ~AkisFeed() override;

    // The day key (yyyyMMdd of the local posting time) and the divider's label against `now`.
    static QString dayKey(const QDateTime &createdAt);
    static QString dayLabel(const QDate &day, const QDateTime &now);

    enum class Mode { spinner, empty, list };
    Mode mode() const { return m_mode; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QList<AkisCard *> cards() const;
    // Divider labels in order.
    QStringList dividerLabels() const;
    AppActionButton *moreButton() const { return m_moreButton; }
    bool isLoadingMoreShown() const;
    bool isRefreshing() const { return m_refreshing; }
    // Runs the pull-to-refresh action (what a pull past the top does).
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void sync();
    void syncList(const QList<AkisModel> &items);
    void syncFooter();
    void onScrolled(int value);
    void placeRefreshIndicator();

    const RxList<AkisModel> &m_items;
    const Rx<bool> &m_loading, &m_loadingMore, &m_hasMore;
    std::function<QCoro::Task<>()> m_onRefresh;
    std::function<void()> m_onLoadMore;
    std::function<void(const AkisModel &)> m_onTap;
    QMargins m_padding;

    Mode m_mode = Mode::list;
    QWidget *m_spinnerView;
    QScrollArea *m_emptyView;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_list;
    QWidget *m_footer;
    AppActionButton *m_moreButton;
    ProgressSpinner *m_moreSpinner;
    ProgressSpinner *m_refreshSpinner;
    QHash<qint64, QPointer<AkisCard>> m_cards;
    QList<QWidget *> m_rows;   // dividers and cards in list order
    bool m_refreshing = false;
    double m_pull = 0;         // how far the list has been pulled past its top
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
