/*
 * Builds the chat screen and keeps it in step with AiController's reactive state. The constructor
 * lays out header, two-page body, suggestion chips and composer, and registers effects that follow
 * the controller's key, messages, sending state and composer text. Input goes the other way:
 * clicks and Ctrl+Enter call the controller, and what comes of it returns through the message
 * list, which syncRows() turns into bubbles. m_built and m_shown describe the rows already in
 * m_rows, so the three have to change together.
 */
#include "app/modules/ai/views/ai_view.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ai/controllers/ai_controller.h"
#include "app/routes/core/app_routes.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/router.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

// A QLabel guesses the format of its text by default. Fixing it to plain text makes a message that
// contains "<b>" show those characters instead of being rendered as rich text.
QLabel *plain(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A round avatar with one glyph.
class Avatar : public QWidget {
public:
    Avatar(char32_t glyph, QColor fill, QWidget *parent) : QWidget(parent), m_glyph(glyph), m_fill(std::move(fill))
    {
        setFixedSize(32, 32);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        p.drawEllipse(rect());
        p.setFont(AppIcons::font(17));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, AppIcons::text(m_glyph));
    }

private:
    char32_t m_glyph;
    QColor m_fill;
};

// The three pulsing dots of the typing row.
class Dots : public QWidget {
public:
    // The animation only supplies a number from 0 to 1 every 1100 ms; each change asks for a
    // repaint, and paintEvent() reads the current value. It loops until the widget, which owns it,
    // is destroyed.
    explicit Dots(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(42, 18);
        m_anim.setStartValue(0.0);
        m_anim.setEndValue(1.0);
        m_anim.setDuration(1100);
        m_anim.setLoopCount(-1);
        QObject::connect(&m_anim, &QVariantAnimation::valueChanged, this, [this] { update(); });
        m_anim.start();
    }
    // A triangle wave: the phase runs 0..1, v peaks at phase 0.5 and the result lies between 0.5
    // and 1.2. Each dot is 0.2 of a cycle ahead of the one before it. At t = 0 the dots have
    // phases 0, 0.2 and 0.4, so v is 0, 0.4 and 0.8 and the scales are 0.5, 0.78 and 1.06.
    static double scale(double t, int i)
    {
        const double phase = std::fmod(t + 0.2 * i, 1.0);
        const double v = std::clamp(1.0 - 2.0 * std::abs(phase - 0.5), 0.0, 1.0);
        return 0.5 + 0.7 * v;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(t.colors().textTertiary);
        const double v = m_anim.currentValue().toDouble();
        for (int i = 0; i < 3; ++i) {
            const double r = 3.5 * scale(v, i);
            // Centres lie at x = 7, 21 and 35. The largest radius is 3.5 * 1.2 = 4.2, so the dots
            // neither touch each other nor leave the 42 by 18 box.
            p.drawEllipse(QPointF(7 + i * 14, height() / 2.0), r, r);
        }
    }

private:
    QVariantAnimation m_anim;
};

// The status dot of the header.
class StatusDot : public QWidget {
public:
    explicit StatusDot(QWidget *parent) : QWidget(parent) { setFixedSize(8, 8); }
    // The state goes into the accessible name as well as the colour, because a screen reader can't
    // report the colour.
    void setReady(bool ready)
    {
        m_ready = ready;
        setAccessibleName(ready ? QStringLiteral("Hazır") : QStringLiteral("Anahtar gerekli"));
        update();
    }
    bool ready() const { return m_ready; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_ready ? t.colors().success.shade500 : t.colors().warning.shade500);
        p.drawEllipse(rect());
    }

private:
    bool m_ready = false;
};

// Builds one finished message row; syncRows() adds it and doesn't touch its content again. The
// colours are read from the theme once, here, and written into the bubble's style sheet as fixed
// values.
QWidget *bubbleRow(const AiChatMessage &m, QWidget *parent)
{
    const AppThemeContext t(parent);
    const AppColors &c = t.colors();
    const bool user = m.role == QLatin1String("user");
    auto *row = new QWidget(parent);
    row->setObjectName(m.isError ? QStringLiteral("aiHata") : user ? QStringLiteral("aiKullanici") : QStringLiteral("aiAsistan"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xs());
    auto *bubble = new QFrame(row);
    // Two places depend on this name: the style sheet selector below and the search in
    // fitBubbles(). The selector needs it because QLabel is itself a QFrame, so a bare QFrame rule
    // would also match the text and the time.
    bubble->setObjectName(QStringLiteral("aiBalon"));
    auto *v = new QVBoxLayout(bubble);
    v->setContentsMargins(AppGap::smMd(), AppGap::xsSm(), AppGap::smMd(), AppGap::xs());
    v->setSpacing(AppGap::xxs());
    auto *text = plain(m.content, bubble);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setObjectName(QStringLiteral("aiMetin"));
    auto *time = plain(m.time.toString(QStringLiteral("HH:mm")), bubble);
    time->setObjectName(QStringLiteral("aiSaat"));
    v->addWidget(text);
    v->addWidget(time, 0, user ? Qt::AlignRight : Qt::AlignLeft);
    QColor bg = c.surface, fg = c.textPrimary, border = c.border;
    if (user) {
        bg = c.primary.shade500;
        fg = Qt::white;
        border = bg;
    } else if (m.isError) {
        bg = c.danger.shade50;
        fg = c.danger.shade700;
        border = c.danger.shade200;
    }
    const QString corners = user ? QStringLiteral("border-radius:18px; border-bottom-right-radius:4px;")
                                 : QStringLiteral("border-radius:18px; border-bottom-left-radius:4px;");
    // HexArgb writes the alpha channel too, so a translucent theme colour stays translucent in the
    // style sheet.
    bubble->setStyleSheet(QStringLiteral("QFrame#aiBalon{background:%1; border:1px solid %2; %3}"
                                         "QLabel{background:transparent; border:none; color:%4;}"
                                         "QLabel#aiSaat{font-size:11px;}")
                              .arg(bg.name(QColor::HexArgb), border.name(QColor::HexArgb), corners, fg.name(QColor::HexArgb)));
    text->setFont(AppFonts::ui(14, 400));
    // The stretch takes the free side, which pushes a user's row to the right and the others to
    // the left. The avatar is aligned to the bottom, beside the bubble corner that has the small 4
    // px radius.
    if (user) {
        h->addStretch();
        h->addWidget(bubble);
        h->addWidget(new Avatar(Lucide::user, c.primary.shade700, row), 0, Qt::AlignBottom);
    } else {
        h->addWidget(new Avatar(m.isError ? Lucide::triangleAlert : Lucide::sparkles,
                                m.isError ? c.danger.shade500 : c.secondary.shade500, row),
                     0, Qt::AlignBottom);
        h->addWidget(bubble);
        h->addStretch();
    }
    return row;
}

} // namespace

// The controller is looked up first because the header, the composer and the chips copy m_c into
// their handlers. The two effects at the end come last because their bodies use m_body,
// m_suggestions, m_rows and m_typing.
AiView::AiView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("aiView"));
    setAccessibleName(QStringLiteral("Zivezov Idar AI"));   // what its scroll areas are named after
    // Registered by the page's binding.
    m_c = Di::findShared<AiController>(AiController::kTag);
    // The lambdas capture this copy by value, so each connection or effect that holds it shares
    // ownership of the controller and can't be left with a dangling pointer.
    auto c = m_c;
    setAutoFillBackground(true);

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(buildHeader());

    m_body = new QStackedWidget(this);
    m_scroll = new QScrollArea(m_body);
    m_scroll->setObjectName(QStringLiteral("aiSohbet"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    auto *outer = new QVBoxLayout(inner);
    outer->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
    outer->setSpacing(AppGap::sm());
    // Message rows get a layout of their own, so syncRows() can empty it without removing the
    // typing row and the stretch that follow it in the outer layout.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(AppGap::sm());
    outer->addLayout(m_rows);
    m_typing = new QWidget(inner);
    m_typing->setObjectName(QStringLiteral("aiYaziyor"));
    m_typing->setAccessibleName(QStringLiteral("Yanıt yazılıyor"));
    auto *th = new QHBoxLayout(m_typing);
    th->setContentsMargins(0, 0, 0, 0);
    {
        const AppThemeContext t(this);
        th->addWidget(new Avatar(Lucide::sparkles, t.colors().secondary.shade500, m_typing));
    }
    auto *dotsBox = new QFrame(m_typing);
    // Sharing the bubbles' name puts this frame under the width limit of fitBubbles(). It doesn't
    // pick up their colours, since bubbleRow() sets the style sheet on each bubble itself.
    dotsBox->setObjectName(QStringLiteral("aiBalon"));
    auto *dl = new QHBoxLayout(dotsBox);
    dl->setContentsMargins(AppGap::smMd(), AppGap::xsSm(), AppGap::smMd(), AppGap::xsSm());
    dl->addWidget(new Dots(dotsBox));
    th->addWidget(dotsBox);
    th->addStretch();
    m_typing->hide();
    outer->addWidget(m_typing);
    outer->addStretch();
    // The scroll area takes ownership of inner, which was created without a parent. The layout has
    // to be installed before this call; from here on syncRows() reaches inner through
    // m_scroll->widget().
    m_scroll->setWidget(inner);

    // Key required.
    auto *noKey = new QWidget(m_body);
    noKey->setObjectName(QStringLiteral("aiAnahtarGerekli"));
    auto *nk = new QVBoxLayout(noKey);
    nk->addStretch();
    nk->addWidget(new GlyphIcon(Lucide::shieldCheck, 56, [](const AppThemeContext &t) { return t.colors().warning.shade500; },
                                noKey),
                  0, Qt::AlignHCenter);
    auto *nkTitle = plain(QStringLiteral("API Anahtarı Gerekli"), noKey);
    nkTitle->setFont(AppFonts::ui(18, 800));
    nk->addWidget(nkTitle, 0, Qt::AlignHCenter);
    auto *nkText = plain(QStringLiteral("AI ile sohbete başlamak için bir sağlayıcı seçip API anahtarınızı girin.\n"
                                        "Gemini, Groq ve OpenRouter ÜCRETSİZ kullanılabilir."),
                         noKey);
    nkText->setAlignment(Qt::AlignCenter);
    nkText->setWordWrap(true);
    nk->addWidget(nkText);
    auto *open = new AppActionButton(QStringLiteral("AI Ayarlarını Aç"), AppActionButton::Variant::filled, noKey);
    open->setAccessibleName(QStringLiteral("AI Ayarlarını Aç"));
    open->setGlyph(Lucide::settings);
    connect(open, &QAbstractButton::clicked, this, [this] { openSettings(); });
    nk->addWidget(open, 0, Qt::AlignHCenter);
    nk->addStretch();

    // The order of these two calls fixes the page numbers: 0 is the conversation and 1 the
    // key-required page. The visibility effect below and showsConversation() both rely on them.
    m_body->addWidget(m_scroll);
    m_body->addWidget(noKey);
    col->addWidget(m_body, 1);

    // Suggestions before the first question.
    auto *sugScroll = new QScrollArea(this);
    sugScroll->setObjectName(QStringLiteral("aiOneriler"));
    sugScroll->setFrameShape(QFrame::NoFrame);
    sugScroll->setWidgetResizable(true);
    sugScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sugScroll->setFixedHeight(52);
    auto *sugRow = new QWidget;
    auto *sl = new QHBoxLayout(sugRow);
    sl->setContentsMargins(AppGap::md(), AppGap::xxsXs(), AppGap::md(), AppGap::xxsXs());
    sl->setSpacing(AppGap::xs());
    for (const QString &s : AiController::suggestions()) {
        auto *chip = new AppFilterChip(s, false, {}, sugRow);
        chip->setAccessibleName(s);
        // The text is captured by value because s is a reference that ends with the loop step,
        // while the click comes much later.
        connect(chip, &QAbstractButton::clicked, this, [c, s] { c->spawn(c->sendPrompt(s)); });
        sl->addWidget(chip);
    }
    sl->addStretch();
    sugScroll->setWidget(sugRow);
    m_suggestions = sugScroll;
    col->addWidget(sugScroll);
    col->addWidget(buildComposer());

    // A conversation of two or more messages stays readable without a key: five messages and no
    // key still give page 0, while one message and no key gives page 1. Suggestions need a key and
    // at most one message. Whichever way hasKey() goes, one of the two expressions reads
    // messages(), so the effect follows the list in both cases.
    effect(this, [this, c] {
        const bool chat = c->hasKey() || c->messages().size() > 1;
        m_body->setCurrentIndex(chat ? 0 : 1);
        m_suggestions->setVisible(c->hasKey() && c->messages().size() <= 1);
    });
    // The two bare calls are there to subscribe the effect to the message list and the busy state.
    // syncRows() reads both through peek functions, so without these calls new messages would not
    // bring it to run.
    effect(m_scroll, [this, c] {
        c->messages();
        c->sending.busy();
        syncRows();
    });
}

AiView::~AiView() = default;

QWidget *AiView::buildHeader()
{
    auto c = m_c;
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("aiBaslik"));
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
    h->setSpacing(AppGap::xsSm());
    auto *back = new AppIconButton(Lucide::arrowLeft, QStringLiteral("Geri"), 20, 36, bar);
    connect(back, &QAbstractButton::clicked, this, [] { Router::back(); });
    h->addWidget(back);
    h->addWidget(new Avatar(Lucide::sparkles, AppThemeContext(this).colors().secondary.shade500, bar));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(AppGap::hair());
    auto *title = plain(QStringLiteral("Zivezov Idar AI"), bar);
    title->setFont(AppFonts::ui(16, 800));
    titles->addWidget(title);
    auto *status = new QHBoxLayout;
    status->setSpacing(AppGap::xxsXs());
    auto *dot = new StatusDot(bar);
    dot->setObjectName(QStringLiteral("aiDurum"));
    auto *model = plain(QString(), bar);
    model->setObjectName(QStringLiteral("aiModel"));
    model->setAccessibleName(QStringLiteral("Sağlayıcı ve model"));
    status->addWidget(dot, 0, Qt::AlignVCenter);
    status->addWidget(model, 1);
    titles->addLayout(status);
    h->addLayout(titles, 1);
    auto *clear = new AppIconButton(Lucide::trash2, QStringLiteral("Sohbeti temizle"), 18, 34, bar);
    connect(clear, &QAbstractButton::clicked, this, [c] { c->spawn(c->clearChat()); });
    auto *settings = new AppIconButton(Lucide::settings, QStringLiteral("AI Ayarları"), 18, 34, bar);
    connect(settings, &QAbstractButton::clicked, this, [this] { openSettings(); });
    h->addWidget(clear);
    h->addWidget(settings);
    // The label is shortened to the width it has when the effect runs, with a floor of 120 for a
    // label that hasn't been laid out yet. The whole text stays available in the tooltip and in
    // the "fullText" property.
    effect(bar, [c, dot, model] {
        dot->setReady(c->hasKey());
        const QString text = AiCatalog::info(c->provider()).shortName + QStringLiteral(" · ") + c->model();
        model->setText(model->fontMetrics().elidedText(text, Qt::ElideRight, std::max(120, model->width())));
        model->setToolTip(text);
        model->setProperty("fullText", text);
    });
    return bar;
}

QWidget *AiView::buildComposer()
{
    auto c = m_c;
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("aiComposer"));
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(AppGap::sm(), AppGap::xs(), AppGap::sm(), AppGap::sm());
    h->setSpacing(AppGap::xs());
    m_field = new QPlainTextEdit(box);
    m_field->setAccessibleName(QStringLiteral("Zivezov Idar AI'a sorun…"));
    m_field->setPlaceholderText(QStringLiteral("Zivezov Idar AI'a sorun…"));
    m_field->setTabChangesFocus(true);
    // The line height is taken once and captured below, so the starting height and the later ones
    // follow the same formula. With a spacing of 17 px, one line gives 47, three give 81 and five
    // or more give 115.
    const int line = m_field->fontMetrics().lineSpacing();
    m_field->setFixedHeight(line + 30);
    m_field->installEventFilter(this);
    connect(m_field, &QPlainTextEdit::textChanged, this, [this, c, line] {
        const QString t = m_field->toPlainText();
        // This test and the one in the effect below stop an echo between field and state. Without
        // the second, typed text would come back through setPlainText(), which resets the cursor
        // and the undo history.
        if (c->composer.peek() != t)
            c->composer = t;
        // For a QPlainTextEdit the document's height is counted in lines, not pixels, so it can be
        // clamped to 1..5 directly.
        const int lines = std::clamp(int(m_field->document()->size().height()), 1, 5);
        m_field->setFixedHeight(lines * line + 30);
    });
    effect(m_field, [this, c] {
        const QString t = c->composer();
        if (m_field->toPlainText() != t)
            m_field->setPlainText(t);
    });
    m_send = new AppActionButton(QString(), AppActionButton::Variant::filled, box);
    m_send->setGlyph(Lucide::arrowRight);
    m_send->setAccessibleName(QStringLiteral("Gönder"));
    m_send->setToolTip(QStringLiteral("Gönder"));
    // No text is passed, because the textChanged handler has already copied the field into the
    // controller's composer state.
    connect(m_send, &QAbstractButton::clicked, this, [c] { c->sendCurrent(); });
    effect(m_send, [this, c] {
        const bool busy = c->sending.busy();
        m_send->setBusy(busy);
        m_send->setEnabled(!busy);
    });
    h->addWidget(m_field, 1);
    h->addWidget(m_send, 0, Qt::AlignBottom);
    return box;
}

bool AiView::eventFilter(QObject *watched, QEvent *e)
{
    // Enter starts a new line; Ctrl+Enter is the field's submit action.
    if (watched == m_field && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Key_Return is the main key and Key_Enter the one on the number pad. The modifier is
        // tested as a bit, so Ctrl+Shift+Enter submits too.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
            m_c->sendCurrent();
            // Returning true swallows the key press, so the editor doesn't handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// Appends what is new instead of rebuilding. With m_built at 3 and five messages, only entries 3
// and 4 get rows. A list shorter than m_built counts as cleared, and everything is built again
// from 0. Rows already built are not compared with their messages, so this relies on old entries
// staying as they were.
void AiView::syncRows()
{
    const QList<AiChatMessage> &all = m_c->messages.peek();
    if (all.size() < m_built) {
        // Cleared: every row goes.
        while (QLayoutItem *item = m_rows->takeAt(0)) {
            // takeAt() hands over the layout item but not the widget, which still belongs to its
            // parent. Both have to be released, the widget through the event loop in case one of
            // its events is still being handled.
            if (QWidget *w = item->widget())
                w->deleteLater();
            delete item;
        }
        m_built = 0;
        m_shown.clear();
    }
    for (; m_built < all.size(); ++m_built) {
        const AiChatMessage &m = all[m_built];
        m_rows->addWidget(bubbleRow(m, m_scroll->widget()));
        // An entry joins kind and text, such as "user|Merhaba"; for a failed answer "error" takes
        // the place of the role.
        m_shown << (m.isError ? QStringLiteral("error") : m.role) + QLatin1Char('|') + m.content;
    }
    m_typing->setVisible(m_c->sending.peekBusy());
    // New bubbles have no width limit yet, so the limit comes after they are added and before
    // scrolling, as wrapping changes how tall the conversation is.
    fitBubbles();
    scrollToEnd();
}

// Limits bubbles to 78% of the view but not below 160 px: a width of 1000 gives 780, and a width
// of 150 gives 160 instead of 117.
void AiView::fitBubbles()
{
    const int max = int(width() * 0.78);
    for (QFrame *b : m_scroll->widget()->findChildren<QFrame *>(QStringLiteral("aiBalon")))
        b->setMaximumWidth(std::max(160, max));
}

void AiView::scrollToEnd()
{
    QPointer<AiView> self(this);
    // The zero timer lets the layout take in the new rows first; read at once, maximum() would
    // still be the old end. With no start value set, the animation starts from the bar's current
    // position.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_scroll->isVisible())
            return;
        QScrollBar *bar = self->m_scroll->verticalScrollBar();
        auto *anim = new QPropertyAnimation(bar, "value", bar);
        anim->setDuration(250);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setEndValue(bar->maximum());
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void AiView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    fitBubbles();
}

bool AiView::showsConversation() const
{
    return m_body->currentIndex() == 0;
}

// isVisibleTo() asks whether the typing row would show if this view did, so the answer also holds
// before the window is on screen. It is false while the key-required page is in front, because the
// stack then hides the conversation.
QStringList AiView::shownRows() const
{
    QStringList out = m_shown;
    if (m_typing->isVisibleTo(const_cast<AiView *>(this)))
        out << QStringLiteral("typing");
    return out;
}

void AiView::openSettings()
{
    auto c = m_c;
    // The controller is a parameter and not a capture on purpose. The lambda object is gone after
    // this statement, while parameters are copied into the coroutine's frame and survive its
    // suspensions. The view isn't used inside, so it may be destroyed while the settings are open.
    spawnDetached(
        [](std::shared_ptr<AiController> c) -> QCoro::Task<> {
            co_await Router::toNamed(AppRoutes::zandrelAiAyarlar);
            if (!c->isClosed())
                co_await c->refreshSettings();
        }(c),
        QStringLiteral("AiView"));
}
