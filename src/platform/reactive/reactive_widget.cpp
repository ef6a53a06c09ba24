#include "platform/reactive/reactive_widget.h"

#include "platform/a11y/focus_order.h"

#include <QVBoxLayout>

namespace {

// Holds an effect's scope; a child of the effect's owner so that it dies with it.
class EffectHost : public QObject {
    Q_OBJECT
public:
    EffectHost(QObject *owner, std::function<void()> fn)
        : QObject(owner), m_fn(std::move(fn)), m_tracker([this] { m_fn(); })
    {
        setObjectName(QStringLiteral("reactive.effect"));
    }

    void start() { m_tracker.run(); }
    void dispose() { m_tracker.dispose(); }

private:
    std::function<void()> m_fn;
    rx_detail::Tracker m_tracker;
};

// Stops every region and effect inside a widget that is about to go, so none of them re-runs
// against state that no longer fits it while the widget waits for its deferred deletion.
void disposeInside(QWidget *w)
{
    if (auto *r = qobject_cast<Reactive *>(w))
        r->dispose();
    for (auto *r : w->findChildren<Reactive *>())
        r->dispose();
    for (auto *e : w->findChildren<EffectHost *>())
        e->dispose();
}

} // namespace

Reactive::Reactive(QWidget *parent, Build build)
    : QWidget(parent), m_build(std::move(build)), m_tracker([this] {
          if (m_build)
              m_build(*this);
      }),
      m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_tracker.run();
}

Reactive::~Reactive()
{
    m_tracker.dispose();
}

void Reactive::set(QWidget *content)
{
    if (content == m_content)
        return;
    if (QWidget *old = m_content) {
        m_layout->removeWidget(old);
        old->hide();
        disposeInside(old);
        // Deferred: the old content may be on the stack (a nested event loop in its handler).
        old->deleteLater();
    }
    m_content = content;
    if (content) {
        m_layout->addWidget(content);
        content->show();
        FocusOrder::takePlace(content);
    }
}

void setShown(QWidget *w, bool shown)
{
    if (!shown) {
        w->hide();
        return;
    }
    const QWidget *parent = w->parentWidget();
    if (w->isHidden() || w->isWindow() || !parent || parent->isVisible())
        w->show();
}

void Reactive::rebuild()
{
    m_tracker.run();
}

void Reactive::setBuild(Build build)
{
    m_build = std::move(build);
    m_tracker.run();
}

void Reactive::dispose()
{
    m_tracker.dispose();
}

QObject *effect(QObject *owner, std::function<void()> fn)
{
    Q_ASSERT(owner);
    auto *host = new EffectHost(owner, std::move(fn));
    host->start();
    return host;
}

#include "reactive_widget.moc"
