/*
 * Reports failed or unfinished reads, either as a toast or as a banner inside the page. Both toast
 * paths share one retry action bound weakly to the page, while the banner follows its list of
 * reads through an effect and asks them again when its button is clicked.
 */
#include "app/core/page/load_notice.h"

#include "app/core/page/page_controller.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QStringList>

#include <memory>

namespace {

ErrorToastOptions withRetry(PageController &page)
{
    return {.title = std::nullopt,
            .actionLabel = QStringLiteral("Tekrar dene"),
            .onAction = [weak = page.weak_from_this()] {
                // The toast can outlive the page: the weak pointer does not keep it alive, and a
                // page that is gone or closed is not reloaded.
                const auto self = std::static_pointer_cast<PageController>(weak.lock());
                if (self && !self->isClosed()) self->retry();
            }};
}

// "Sınıflar yüklenemedi", and the message when it says more than that.
QString line(const QString &what, const QString &message)
{
    // Without a name for the read the message stands alone; a message equal to the name is not
    // repeated.
    if (what.isEmpty()) return message;
    if (message.isEmpty() || message == what) return what;
    return what + QStringLiteral(": ") + message;
}

} // namespace

void LoadNotice::refreshFailed(const QString &message, PageController &page)
{
    AppToast::error(message, withRetry(page));
}

void LoadNotice::notReady(LoadPhase phase, const QString &error, PageController &page)
{
    // An empty error leaves nothing to show, so it gets the still-loading warning whatever the
    // phase.
    if (phase == LoadPhase::loading || error.isEmpty())
        AppToast::warning(kStillLoading);
    else
        AppToast::error(error, withRetry(page));
}

QWidget *LoadNotice::banner(QWidget *parent, QList<Read> reads, BannerOptions options)
{
    // The outer widget carries the margins and hides whole: an empty one would keep them.
    auto *outer = new QWidget(parent);
    outer->setObjectName(QStringLiteral("loadNotice"));
    outer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *frame = new QVBoxLayout(outer);
    frame->setContentsMargins(options.margins);
    auto *box = new AppOutlinedBox(outer);
    frame->addWidget(box);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(AppGap::sm(), AppGap::xs(), AppGap::sm(), AppGap::xs());
    row->setSpacing(AppGap::xs());
    row->addWidget(new GlyphIcon(Lucide::cloudOff, 16, [](const AppThemeContext &t) { return t.colors().danger.shade500; }, box),
                   0, Qt::AlignVCenter);
    auto *text = new AppText(QString(), [](const AppThemeContext &t) {
        return t.text().bodySmall.withColor(t.colors().textSecondary);
    }, box);
    text->setWrap(true);
    row->addWidget(text, 1);
    auto *tekrar = new AppButton(QStringLiteral("Tekrar dene"), AppButton::Variant::text, box);
    tekrar->setAccessibleName(QStringLiteral("Tekrar dene"));
    row->addWidget(tekrar, 0, Qt::AlignVCenter);
    // Hidden until the effect below finds a failure to show.
    outer->hide();

    // The click handler and the effect both need the reads after this function returns, so they
    // share one list.
    const auto shared = std::make_shared<QList<Read>>(std::move(reads));
    QObject::connect(tekrar, &QAbstractButton::clicked, outer, [shared, retry = options.retry] {
        // Collected first: a retry may settle a read at once.
        QList<std::function<void()>> runs;
        // Reads without their own retry share a single run of the banner's. If three reads failed
        // and one has its own retry, two functions run: that one and the banner's.
        bool own = false;
        for (const Read &r : *shared) {
            // Failures are looked up at the click, so a read that has recovered since is not
            // loaded again.
            if (r.failure().isEmpty()) continue;
            if (r.retry) runs.append(r.retry);
            else own = true;
        }
        if (own && retry) runs.append(retry);
        for (const auto &run : runs)
            run();
    });
    effect(outer, [outer, text, shared, active = std::move(options.active)] {
        // Each read is asked on every run, with no early exit, so the effect tracks them all and a
        // later failure of any one updates the text.
        QStringList lines;
        for (const Read &r : *shared) {
            const QString message = r.failure();
            if (!message.isEmpty()) lines.append(line(r.what, message));
        }
        text->setText(lines.join(QLatin1Char('\n')));
        // The active condition is consulted only when there is a failure; with none the banner is
        // hidden whatever it says.
        setShown(outer, !lines.isEmpty() && (!active || active()));
    });
    return outer;
}
