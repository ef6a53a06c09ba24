#include "app/core/page/load_region.h"

#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/skeletons.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

QWidget *defaultSkeleton()
{
    auto *w = new QWidget;
    w->setAccessibleName(QStringLiteral("Yükleniyor"));
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        col->addWidget(new ListItemSkeleton(true, w));
    // The stretch takes the spare height, so the rows stay at the top.
    col->addStretch(1);
    return w;
}

} // namespace

LoadRegion::LoadRegion(QWidget *parent) : Reactive(parent, {})
{
    setObjectName(QStringLiteral("loadRegion"));
}

void LoadRegion::start(Build build, LoadViews views)
{
    // The build reads m_views through show(), so the views are stored before it is set.
    m_views = std::move(views);
    setBuild(std::move(build));
}

int &LoadRegion::cacheWaitMs()
{
    static int ms = 100;
    return ms;
}

// True means the region stays blank and the caller must not call show() in this run. Further runs
// during the wait return true without a second widget or timer.
bool LoadRegion::waitForCache(Reactive &r)
{
    // A skeleton or anything else already shown stays.
    if (m_waitedEnough || (r.content() && !m_waiting))
        return false;
    if (!m_waiting) {
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("loadWaiting"));
        w->setProperty("loadPhase", w->objectName());
        w->setAccessibleName(QStringLiteral("Yükleniyor"));
        m_waiting = true;
        m_shown = LoadPhase::loading;
        r.set(w);
        QTimer::singleShot(cacheWaitMs(), this, [this] {
            // show() clears m_waiting, so a timer that fires after a cached value landed does
            // nothing.
            if (!m_waiting)
                return;
            m_waitedEnough = true;
            rebuild();
        });
    }
    return true;
}

void LoadRegion::show(Reactive &r, LoadPhase phase, const QString &message, quint64 version,
                      const std::function<QWidget *()> &content, const std::function<bool(QWidget *)> &update)
{
    // The content stays while a reload runs, and is rebuilt only for a new value.
    if (phase == LoadPhase::data && m_shown == LoadPhase::data && version == m_version && r.content()) {
        m_version = version;
        return;
    }
    // A new value the content shown takes in place.
    if (phase == LoadPhase::data && m_shown == LoadPhase::data && r.content() && !m_waiting && update && update(r.content())) {
        m_version = version;
        return;
    }
    // An empty or failed placeholder is not made again for a reload's loading turn.
    if (phase == m_shown && phase != LoadPhase::data && phase != LoadPhase::error && r.content() && !m_waiting)
        return;
    QWidget *w = nullptr;
    QString name;
    switch (phase) {
    case LoadPhase::loading:
        w = m_views.skeleton ? m_views.skeleton() : defaultSkeleton();
        name = QStringLiteral("loadSkeleton");
        break;
    case LoadPhase::error:
        if (m_views.error) {
            w = m_views.error(message);
        } else {
            const auto retry = m_views.retry;
            w = new ErrorState(Lucide::circleAlert, m_views.errorTitle, message,
                               ErrorStateAction{QStringLiteral("Tekrar dene"), Lucide::refreshCw, [retry] {
                                                    if (retry)
                                                        retry();
                                                }});
        }
        name = QStringLiteral("loadError");
        break;
    case LoadPhase::empty:
        w = m_views.empty ? m_views.empty() : new EmptyState(Lucide::inbox, m_views.emptyTitle, m_views.emptyMessage);
        name = QStringLiteral("loadEmpty");
        break;
    case LoadPhase::data:
        w = content();
        name = QStringLiteral("loadContent");
        break;
    }
    // A name the page gave its widget is kept; loadPhase is set either way.
    if (w && w->objectName().isEmpty())
        w->setObjectName(name);
    if (w)
        w->setProperty("loadPhase", name);
    m_shown = phase;
    m_version = version;
    m_waiting = false;
    r.set(w);
}
