#include "app/core/page/page_refresh.h"

#include "app/core/page/page_controller.h"
#include "app/core/refresh/refresh_registry.h"
#include "platform/overlay/dialog_host.h"
#include "platform/reactive/async.h"
#include "platform/router/navigator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

constexpr const char *kKatilimAdi = "pageRefresh";

// A part's membership: a child of the part, so it ends with it.
class Katilim : public QObject {
public:
    // Without a key the membership is its own key.
    Katilim(QWidget *part, const void *anahtar, std::function<void()> yenile,
            std::weak_ptr<PageController> controller = {})
        : QObject(part), anahtar(anahtar ? anahtar : this), yenile(std::move(yenile)),
          controller(std::move(controller))
    {
        setObjectName(QString::fromLatin1(kKatilimAdi));
    }

    // Memberships with the same key (one controller) reload once per refresh.
    const void *anahtar;
    std::function<void()> yenile;
    // Set for a controller's membership: a tab switch reloads it through its gate.
    std::weak_ptr<PageController> controller;
    // Joined by a load region or picker for its state's controller, not by the page itself.
    bool otomatik = false;
};

// Shown again after a read of its page failed (a tab switch, a return to the page): the page
// tries again, as its "Tekrar dene" would. Its first showing is the page opening, which loads.
class TekrarGosterim : public QObject {
public:
    TekrarGosterim(QWidget *part, std::weak_ptr<PageController> controller)
        : QObject(part), m_controller(std::move(controller)), m_gosterildi(part->isVisible())
    {
        part->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Show && watched == parent()) {
            if (!m_gosterildi) {
                m_gosterildi = true;
            } else if (const auto c = m_controller.lock();
                       c && !c->isClosed() && c->hasFailedLoad() && !c->isBusy()) {
                // Several parts of one page shown at once retry it once: the first starts it.
                c->retry();
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::weak_ptr<PageController> m_controller;
    bool m_gosterildi;
};

// Every membership under `root` (Katilim has no meta-object of its own: found by name).
QList<Katilim *> katilimlar(const QWidget *root)
{
    QList<Katilim *> out;
    for (QObject *o : root->findChildren<QObject *>(QString::fromLatin1(kKatilimAdi))) {
        if (auto *k = dynamic_cast<Katilim *>(o))
            out.append(k);
    }
    return out;
}

bool katilmis(const QWidget *w)
{
    for (const QObject *child : w->children()) {
        if (dynamic_cast<const Katilim *>(child))
            return true;
    }
    return false;
}

// The page that holds `w`: the route's page (a navigator's own child) unless that page hosts
// navigators of its own (a role shell, whose sidebar is no page); else the outermost joined
// widget among the ancestors of `w` (itself included) in its window.
QWidget *sayfasi(QWidget *w)
{
    QWidget *katilan = nullptr;
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (qobject_cast<Navigator *>(p->parentWidget()))
            return p->findChild<Navigator *>() ? katilan : p;
        if (katilmis(p))
            katilan = p;
        if (p->isWindow())
            break;
    }
    return katilan;
}

// `gorulen` holds the keys already run by this press (several pages in view may show one
// controller).
bool calistir(QWidget *sayfa, QSet<const void *> &gorulen)
{
    // Collected first: a reload may build or drop parts.
    QList<std::function<void()>> isler;
    const QList<Katilim *> hepsi = katilimlar(sayfa);
    // A page that joined parts itself chose its reloads (a reload of its own may already reload
    // the controllers its regions show); its regions' joins serve pages that joined nothing.
    const bool kendisi = std::any_of(hepsi.cbegin(), hepsi.cend(), [](const Katilim *k) { return !k->otomatik; });
    for (Katilim *k : hepsi) {
        if (gorulen.contains(k->anahtar) || (kendisi && k->otomatik))
            continue;
        gorulen.insert(k->anahtar);
        isler.append(k->yenile);
    }
    for (const auto &is : isler)
        is();
    return !isler.isEmpty();
}

// With the focus in no page: the pages in view in that window, unless a dialog or sheet is open.
bool gorunenleri(QWidget *pencere)
{
    if (!pencere || DialogHost::isDialogOpen(pencere) || DialogHost::isBottomSheetOpen(pencere))
        return false;
    QList<QPointer<QWidget>> sayfalar;
    for (Katilim *k : katilimlar(pencere)) {
        auto *part = static_cast<QWidget *>(k->parent());
        if (!part->isVisible())
            continue;
        QWidget *sayfa = sayfasi(part);
        if (sayfa && !sayfalar.contains(sayfa))
            sayfalar.append(sayfa);
    }
    QSet<const void *> gorulen;
    for (const QPointer<QWidget> &s : sayfalar) {
        if (s)
            calistir(s, gorulen);
    }
    return !sayfalar.isEmpty();
}

bool yenilemeTusu(const QEvent *event)
{
    const auto *k = static_cast<const QKeyEvent *>(event);
    return (k->key() == Qt::Key_F5 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        || k->matches(QKeySequence::Refresh);
}

class YenilemeFiltresi : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType() || !yenilemeTusu(e))
            return QObject::eventFilter(watched, e);
        auto *w = static_cast<QWidget *>(watched);
        // Held down, the key refreshes once.
        if (static_cast<QKeyEvent *>(e)->isAutoRepeat())
            return sayfasi(w) != nullptr;
        if (PageRefresh::yenile(w) || gorunenleri(w->window()))
            return true;
        // A shell page that joined only its tab's refresh.
        if (RefreshRegistry::aktifAnahtar && RefreshRegistry::sayfa(*RefreshRegistry::aktifAnahtar)
            && !DialogHost::isDialogOpen(w) && !DialogHost::isBottomSheetOpen(w)) {
            spawnDetached(RefreshRegistry::aktifiTazele(), QStringLiteral("refresh.key"));
            return true;
        }
        return QObject::eventFilter(watched, e);
    }
};

// A controller's membership of `part`: its reload, and a retry when shown again after a failure.
void denetciyleKatil(QWidget *part, std::weak_ptr<PageController> controller, bool otomatik)
{
    new TekrarGosterim(part, controller);
    auto *k = new Katilim(part, controller.lock().get(), [controller] {
        if (auto c = controller.lock())
            c->retry();
    }, controller);
    k->otomatik = otomatik;
}

// With the application: the key works before any page joined (a shell tab's registration).
void filtreyiKur()
{
    // A program without widgets has a QCoreApplication: no key reaches it, the filter does no harm.
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new YenilemeFiltresi(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(filtreyiKur)

namespace PageRefresh {

void katil(QWidget *part, std::function<void()> yenile)
{
    if (!part || !yenile)
        return;
    new Katilim(part, nullptr, std::move(yenile));
}

void katil(QWidget *part, std::weak_ptr<PageController> controller)
{
    if (part && controller.lock())
        denetciyleKatil(part, std::move(controller), false);
}

void katil(QWidget *part, const LoadStateBase &state)
{
    const auto c = state.owner().lock();
    if (!part || !c)
        return;
    for (const QObject *child : part->children()) {
        if (const auto *k = dynamic_cast<const Katilim *>(child); k && k->anahtar == c.get())
            return;
    }
    denetciyleKatil(part, c, true);
}

void gorunenleriTazele(bool zorla, const GorunurdeTazelenir *tazelenmis)
{
    QList<std::shared_ptr<PageController>> controllers;
    for (QWidget *pencere : QApplication::topLevelWidgets()) {
        if (!pencere->isVisible())
            continue;
        for (Katilim *k : katilimlar(pencere)) {
            const auto c = k->controller.lock();
            if (c && c.get() != tazelenmis && !c->isClosed() && !controllers.contains(c)
                && static_cast<QWidget *>(k->parent())->isVisible())
                controllers.append(c);
        }
    }
    for (const auto &c : controllers) {
        // Failed and idle: reloads whatever the gate says, as its page's showing would. Loaded
        // moments ago (a first visit): nothing, or the visit would ask twice.
        const bool simdi = zorla || (c->hasFailedLoad() && !c->isBusy());
        if (simdi || !c->loadedRecently())
            spawnDetached(c->gorunurdeTazele(simdi), QStringLiteral("refresh.visible"));
    }
}

bool yenile(QWidget *from)
{
    QWidget *sayfa = sayfasi(from);
    QSet<const void *> gorulen;
    return sayfa && calistir(sayfa, gorulen);
}

} // namespace PageRefresh
