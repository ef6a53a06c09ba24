/*
 * Builds the AI settings screen: a grid of provider cards, the chosen provider's model rows and a
 * field for its key. The state comes from the shared controller, where three effects copy the
 * selection, the key status and the saving flag into fields and then call redraw(), which brings
 * the widgets in line with those fields. Clicks on cards, save and delete go the other way, as
 * coroutines that call the controller, while a model choice or a typed key stays in the view until
 * saving. The controller must be registered before the view is constructed, and the effects are
 * set up last because redraw() touches the widgets built before them.
 */
#include "app/modules/ai/views/ai_settings_view.h"

#include "app/core/format/app_format.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ai/controllers/ai_ayarlari_controller.h"
#include "app/modules/ai/controllers/ai_controller.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/router.h"
#include "platform/system/link_opener.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The switch has no default label, so a compiler's switch warning can point out a provider added
// without a colour. The grey after it is reached just for a value outside the enumeration.
QColor providerColor(AiProvider p)
{
    switch (p) {
    case AiProvider::anthropic: return ColorScales::orange().shade600;
    case AiProvider::gemini: return ColorScales::infoBlue().shade500;
    case AiProvider::groq: return ColorScales::redOrange().shade500;
    case AiProvider::openrouter: return ColorScales::purple().shade700;
    }
    return Qt::gray;
}

// Text is set as plain so that markup characters in it show literally. The label lets mouse events
// through, so a click on a label inside a card or model row reaches the button underneath.
QLabel *plain(const QString &text, QWidget *parent, double px = 13, int weight = 400)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(AppFonts::ui(px, weight));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// A bordered tappable box whose children are plain labels; highlighted when selected.
class SecimKutusu : public HoverButton {
public:
    explicit SecimKutusu(QColor accent, QWidget *parent) : HoverButton(parent), m_accent(std::move(accent))
    {
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // draws its own focus mark
        setCursor(Qt::PointingHandCursor);
    }
    // Selection also goes into the accessible description, so a screen reader learns what the tint
    // and the thicker border show to the eye.
    void setSelected(bool on)
    {
        m_selected = on;
        setAccessibleDescription(on ? QStringLiteral("seçili") : QString());
        update();
    }
    bool selected() const { return m_selected; }

protected:
    // Paints from the back forward: fill, border, then the focus mark. Selection is tested before
    // hover, so a selected box looks the same with the pointer over it.
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The 1 px inset leaves room for the pen, which is centred on the path: the selected
        // border, 2 px wide, covers 0 to 2 px from the edge and is not clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        QColor fill = t.colors().surface;
        if (m_selected) {
            QColor tint = m_accent;
            tint.setAlphaF(0.10);
            // The tint is 10% opaque, so the surface colour goes down first; without it the
            // parent's background would show through the selected box.
            p.fillPath(path, fill);
            fill = tint;
        } else if (isHovered()) {
            fill = t.colors().hover;
        }
        p.fillPath(path, fill);
        p.setPen(QPen(m_selected ? m_accent : t.colors().border, m_selected ? 2 : 1));
        p.drawPath(path);
        if (hasFocus()) {
            // The focus line is inset by 3 px and 2 px wide, so it covers 2 to 4 px from the edge
            // and sits just inside a selected border instead of over it.
            p.setPen(QPen(t.colors().primary.shade500, 2, Qt::DotLine));
            p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 10, 10);
        }
    }

private:
    QColor m_accent;
    bool m_selected = false;
};

// The name, badge and description are fixed at construction; the check mark and key status start
// empty and are filled in by setState(), which redraw() calls once a selection has loaded.
class ProviderCard : public SecimKutusu {
public:
    ProviderCard(const AiProviderInfo &info, QWidget *parent) : SecimKutusu(providerColor(info.provider), parent), m_p(info.provider)
    {
        setAccessibleName(info.name);
        // The suffix is the catalogue name and not the display name, giving for example
        // "aiSaglayici_gemini".
        setObjectName(QStringLiteral("aiSaglayici_") + AiCatalog::name(info.provider));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
        h->setSpacing(AppGap::xsSm());
        const QColor color = providerColor(info.provider);
        auto *icon = new GlyphIcon(Lucide::sparkles, 20, [color](const AppThemeContext &) { return color; }, this);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(icon, 0, Qt::AlignTop);
        auto *v = new QVBoxLayout;
        v->setSpacing(AppGap::xxs());
        auto *top = new QHBoxLayout;
        top->setSpacing(AppGap::xxsXs());
        top->addWidget(plain(info.name, this, 14, 800));
        // A backend proxy takes precedence over a free tier, so a provider with both shows
        // "KURULU"; one with neither gets no badge.
        const QString badge = AiService::hasBackendProxy(info.provider) ? QStringLiteral("KURULU")
                              : info.free                               ? QStringLiteral("ÜCRETSİZ")
                                                                        : QString();
        if (!badge.isEmpty()) {
            auto *b = plain(badge, this, 10, 800);
            b->setObjectName(QStringLiteral("rozet"));
            b->setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
            top->addWidget(b);
        }
        top->addStretch();
        m_check = plain(QString(), this, 14, 800);
        // Replaces the text font that plain() set, because setState() writes an icon glyph here
        // and that needs the icon font.
        m_check->setFont(AppIcons::font(16));
        top->addWidget(m_check);
        v->addLayout(top);
        auto *desc = plain(info.description, this, 12);
        desc->setWordWrap(true);
        // Caps the description at two lines plus 2 px, so a line spacing of 15 gives 32 px. Longer
        // text is cut off and does not stretch the card.
        desc->setMaximumHeight(desc->fontMetrics().lineSpacing() * 2 + 2);
        v->addWidget(desc);
        m_status = plain(QString(), this, 12, 600);
        m_status->setObjectName(QStringLiteral("anahtarDurumu"));
        v->addWidget(m_status);
        h->addLayout(v, 1);
    }
    AiProvider provider() const { return m_p; }
    // Selection and key status are independent: a provider can show "✓ Anahtar tanımlı" without
    // being the selected one.
    void setState(bool selected, bool hasKey)
    {
        setSelected(selected);
        m_check->setText(selected ? AppIcons::text(Lucide::circleCheck) : QString());
        m_status->setText((hasKey ? QStringLiteral("✓ ") : QString()) + (hasKey ? QStringLiteral("Anahtar tanımlı") : QStringLiteral("Anahtar yok")));
    }
    QString statusText() const { return m_status->text(); }

private:
    AiProvider m_p;
    QLabel *m_check;
    QLabel *m_status;
};

} // namespace

// Builds the widgets once, places the cards, then connects to the controller. Later changes go
// through redraw(), which rebuilds just the model rows and updates the other widgets in place.
AiSettingsView::AiSettingsView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("aiAyarlar"));
    setAccessibleName(QStringLiteral("AI Ayarları"));   // what its scroll area is named after
    setAutoFillBackground(true);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // Header.
    auto *bar = new QFrame(this);
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
    h->setSpacing(AppGap::xsSm());
    auto *back = new AppIconButton(Lucide::arrowLeft, QStringLiteral("Geri"), 20, 36, bar);
    connect(back, &QAbstractButton::clicked, this, [] { Router::back(); });
    h->addWidget(back);
    h->addWidget(new GlyphIcon(Lucide::settings, 22, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, bar));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(AppGap::hair());
    titles->addWidget(plain(QStringLiteral("AI Ayarları"), bar, 17, 800));
    titles->addWidget(plain(QStringLiteral("Sağlayıcı, model ve API anahtarı"), bar, 12));
    h->addLayout(titles, 1);
    col->addWidget(bar);

    // The order of the pages matters: redraw() selects them by index, 0 for the spinner and 1 for
    // the form.
    m_stack = new QStackedWidget(this);
    auto *loading = new QWidget;
    auto *ll = new QVBoxLayout(loading);
    ll->addStretch();
    ll->addWidget(new ProgressSpinner(32, 3, loading), 0, Qt::AlignHCenter);
    ll->addStretch();
    m_stack->addWidget(loading);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content take the viewport's width, which the wrapped labels and the card grid's
    // column count depend on.
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg());
    v->setSpacing(AppGap::smMd());

    auto *gridBox = new QWidget(content);
    m_grid = new QGridLayout(gridBox);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(AppGap::xsSm());
    for (AiProvider p : aiProviders) {
        auto *card = new ProviderCard(AiCatalog::info(p), gridBox);
        // The click does not mark the card itself. The highlight follows m_provider, which changes
        // when the controller publishes a new selection.
        connect(card, &QAbstractButton::clicked, this, [this, p] { spawnDetached(_onProviderChange(p), QStringLiteral("AiSettingsView")); });
        // This list may hold nothing but ProviderCard objects, since redraw() casts its entries
        // without a check.
        m_cards << card;
    }
    v->addWidget(section(QStringLiteral("Sağlayıcı Seç"), gridBox));

    m_modelBox = new QFrame(content);
    m_modelBox->setObjectName(QStringLiteral("aiModeller"));
    m_models = new QVBoxLayout(m_modelBox);
    m_models->setContentsMargins(0, 0, 0, 0);
    m_models->setSpacing(0);
    v->addWidget(section(QStringLiteral("Model Seç"), m_modelBox));

    auto *keyCard = new QFrame(content);
    auto *kv = new QVBoxLayout(keyCard);
    kv->setContentsMargins(0, 0, 0, 0);
    kv->setSpacing(AppGap::xxsXs());
    auto *titleRow = new QHBoxLayout;
    m_keyTitle = plain(QString(), keyCard, 14, 700);
    m_keyTitle->setObjectName(QStringLiteral("anahtarBasligi"));
    titleRow->addWidget(m_keyTitle, 1);
    auto *getKey = new AppActionButton(QStringLiteral("Anahtar Al"), AppActionButton::Variant::text, keyCard);
    getKey->setAccessibleName(QStringLiteral("Anahtar Al"));
    // The provider is read at the time of the click, so one button serves whichever provider is
    // selected by then. An empty address has no scheme and opens nothing.
    connect(getKey, &QAbstractButton::clicked, this, [this] {
        // Only web addresses, through the guarded opener; a link it refuses is ignored.
        const QUrl url(AiCatalog::info(m_provider).keyUrl);
        if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
            LinkOpener::open(url);
    });
    titleRow->addWidget(getKey);
    kv->addLayout(titleRow);
    m_keyNote = plain(QString(), keyCard, 12);
    m_keyNote->setWordWrap(true);
    m_keyNote->setObjectName(QStringLiteral("anahtarNotu"));
    kv->addWidget(m_keyNote);
    auto *fieldRow = new QHBoxLayout;
    m_key = new QLineEdit(keyCard);
    m_key->setAccessibleName(QStringLiteral("API anahtarı"));
    m_key->setFont(QFont(QStringLiteral("monospace")));
    m_key->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
    m_key->setEchoMode(QLineEdit::Password);
    // Runs on typing and pasting, and also on setText() unless signals are blocked. It ends in
    // redraw() because the delete link's visibility depends on the field's text.
    connect(m_key, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Whitespace never reaches the field, typed or pasted.
        QString clean = text;
        clean.remove(QRegularExpression(QStringLiteral("\\s")));
        if (clean != text) {
            // Moves the caret back by the number of whitespace characters before it. Pasting "ab
            // cd" leaves the caret at 5 with one space to its left, so it goes to 4, the end of
            // "abcd".
            const int pos = m_key->cursorPosition() - int(text.left(m_key->cursorPosition()).count(QRegularExpression(QStringLiteral("\\s"))));
            // Without the block, setText() would enter this handler again. It also puts the caret
            // at the end, which is why the position is worked out beforehand and restored
            // afterwards.
            const QSignalBlocker block(m_key);
            m_key->setText(clean);
            m_key->setCursorPosition(std::max(0, pos));
        }
        redraw();
    });
    fieldRow->addWidget(m_key, 1);
    auto *eye = new AppIconButton(Lucide::eye, QStringLiteral("Anahtarı göster"), 18, 34, keyCard);
    // Changes how the text is displayed and leaves the text itself alone. The icon and tip
    // describe what the next click will do, not the present state.
    connect(eye, &QAbstractButton::clicked, this, [this, eye] {
        m_obscure = !m_obscure;
        m_key->setEchoMode(m_obscure ? QLineEdit::Password : QLineEdit::Normal);
        eye->setIcon(m_obscure ? Lucide::eye : Lucide::eyeOff);
        eye->setTip(m_obscure ? QStringLiteral("Anahtarı göster") : QStringLiteral("Anahtarı gizle"));
    });
    fieldRow->addWidget(eye);
    kv->addLayout(fieldRow);
    m_deleteLink = new AppActionButton(QString(), AppActionButton::Variant::text, keyCard);
    m_deleteLink->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
    connect(m_deleteLink, &QAbstractButton::clicked, this, [this] { spawnDetached(_deleteKey(), QStringLiteral("AiSettingsView")); });
    kv->addWidget(m_deleteLink, 0, Qt::AlignLeft);
    v->addWidget(section(QStringLiteral("API Anahtarı"), keyCard));

    m_save = new AppActionButton(QStringLiteral("Kaydet ve Aktif Et"), AppActionButton::Variant::filled, content);
    m_save->setGlyph(Lucide::check);
    m_save->setAccessibleName(QStringLiteral("Kaydet ve Aktif Et"));
    m_save->setExpanding(true);
    m_save->setHeight(48);
    connect(m_save, &QAbstractButton::clicked, this, [this] { spawnDetached(_save(), QStringLiteral("AiSettingsView")); });
    v->addWidget(m_save);

    auto *privacy = new QHBoxLayout;
    privacy->addWidget(new GlyphIcon(Lucide::info, 16, [](const AppThemeContext &t) { return t.colors().info.shade500; }, content), 0, Qt::AlignTop);
    auto *pn = plain(QStringLiteral("API anahtarlarınız yalnızca bu cihazda saklanır. Zivezov Idar sunucularına gönderilmez."), content, 12);
    pn->setWordWrap(true);
    privacy->addWidget(pn, 1);
    v->addLayout(privacy);
    // Takes up spare height, so on a tall window the form stays at the top instead of spreading
    // out.
    v->addStretch();
    scroll->setWidget(content);
    m_stack->addWidget(scroll);
    col->addWidget(m_stack, 1);

    // Up to here the cards are merely children of the grid box; this call gives them their cells.
    layoutGrid();

    // The screen's state lives in its controller (registered by the page's binding); the screen follows it.
    m_c = Di::findShared<AiAyarlariController>();
    // Follows the controller's selection. No value means loading, and the fields then keep what
    // they had. A new value replaces the model and key shown, including edits not yet saved.
    effect(this, [this] {
        m_c->secim.valueVersion();
        const auto secim = m_c->secim.valueOr();
        m_loading = !secim.has_value();
        if (secim) {
            m_provider = secim->provider;
            m_model = secim->model;
            // Keeps the stored key from triggering the text handler, so the form is redrawn once,
            // after the provider, model and key have been updated together.
            const QSignalBlocker block(m_key);
            m_key->setText(secim->anahtar);
        }
        redraw();
    });
    // Until the key status is known the map is empty, and the cards read a missing entry as no
    // key.
    effect(this, [this] {
        const auto durum = m_c->anahtarDurumu.valueOr();
        m_keyStatus = durum.value_or(QMap<AiProvider, bool>{});
        redraw();
    });
    effect(this, [this] {
        m_saving = m_c->kaydetme.busy();
        redraw();
    });
}

// The route removes (and closes) the controller with the page.
AiSettingsView::~AiSettingsView() = default;

// The box starts without a parent; the layout the caller adds it to takes it over, and the content
// widget moves from its first parent into the box in the same way.
QWidget *AiSettingsView::section(const QString &title, QWidget *content)
{
    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xs());
    auto *t = plain(AppFormat::upper(title), box, 11, 800);
    // The visible title is in capitals; assistive tools get it in its original case.
    t->setAccessibleName(title);
    v->addWidget(t);
    v->addWidget(content);
    return box;
}

QCoro::Task<> AiSettingsView::_load()
{
    // The copy lives in the coroutine's frame, so the call does not depend on the view's own
    // member while it waits. Nothing after the wait touches the view, which may be gone by then.
    auto c = m_c;
    co_await c->reload();
}

// Passes the choice to the controller and leaves the view's fields alone; the provider, model and
// key come back together through the selection effect.
QCoro::Task<> AiSettingsView::_onProviderChange(AiProvider provider)
{
    auto c = m_c;
    co_await c->saglayiciSec(provider);
}

QCoro::Task<> AiSettingsView::_save()
{
    auto c = m_c;
    // The arguments are read when the call is made, so edits made while the save is running do not
    // change what this save was given.
    co_await c->kaydet(m_provider, m_model, m_key->text());
}

// Deletes the selected provider's key and, once that succeeds, empties the field. Unlike the other
// coroutines it uses the view after waiting, hence the guarded pointer.
QCoro::Task<> AiSettingsView::_deleteKey()
{
    auto c = m_c;
    QPointer<AiSettingsView> self(this);
    // Fixed before the wait, so the request concerns the provider that was selected when the
    // deletion began.
    const AiProvider provider = m_provider;
    const bool ok = co_await c->anahtarSil(provider);
    // A refused delete keeps the field as the user left it.
    if (!ok || !self)
        co_return;
    {
        // With signals blocked the text handler does not run, so the redraw() that hides the
        // delete link is called explicitly below.
        const QSignalBlocker block(m_key);
        m_key->clear();
    }
    redraw();
}

// These queries ask the controller directly and not the copies in m_loading, m_saving and
// m_keyStatus, so they do not depend on an effect having run.
bool AiSettingsView::isLoading() const { return !m_c->secim.hasValue(); }
bool AiSettingsView::isSaving() const { return m_c->kaydetme.peekBusy(); }
bool AiSettingsView::keyStatus(AiProvider p) const { return m_c->anahtarVar(p); }

// Gives the count used by the last layoutGrid() pass; it does not measure again.
int AiSettingsView::gridColumns() const
{
    return m_columns;
}

// Puts the cards into one or two columns and does nothing when the count is unchanged, so it is
// cheap to call on each resize. For the first call to place the cards, m_columns must start with a
// value that is not a real column count.
void AiSettingsView::layoutGrid()
{
    // The grid's own width decides: more than 640 gives two columns.
    const int available = m_grid->parentWidget() ? m_grid->parentWidget()->width() : width();
    // If the grid box has no width yet, the view's own width less 32 stands in for it.
    const int cols = columnsFor(available > 0 ? available : width() - 32);
    if (cols == m_columns)
        return;
    m_columns = cols;
    // Takes the cards out of the layout without destroying them; they remain children of the grid
    // box and are added again below.
    for (QWidget *card : m_cards)
        m_grid->removeWidget(card);
    // Fills row by row: with two columns the card at index 3 goes to row 1, column 1; with one
    // column it goes to row 3, column 0.
    for (int i = 0; i < m_cards.size(); ++i)
        m_grid->addWidget(m_cards[i], i / cols, i % cols);
    // Covers both possible columns even when one is in use. Going from two to one must reset the
    // second column's stretch to 0, or the empty column would keep its share of the width.
    for (int c = 0; c < 2; ++c)
        m_grid->setColumnStretch(c, c < cols ? 1 : 0);
}

void AiSettingsView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutGrid();
}

// Brings the widgets in line with the fields and can be repeated freely. Whoever changes
// m_provider, m_model, m_keyStatus, m_saving or m_loading must call it afterwards for the change
// to show.
void AiSettingsView::redraw()
{
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    // While loading, the provider and model may not have been set from a selection yet, so the
    // form is left untouched.
    if (m_loading)
        return;
    const AiProviderInfo &info = AiCatalog::info(m_provider);
    const bool proxy = AiService::hasBackendProxy(m_provider);
    for (QWidget *w : m_cards) {
        auto *card = static_cast<ProviderCard *>(w);
        card->setState(card->provider() == m_provider, m_keyStatus.value(card->provider(), false));
    }

    // The model rows of the edited provider (built again only when the provider or the
    // choice changed, so typing a key leaves them alone).
    const QString modelsFor = AiCatalog::name(m_provider) + QLatin1Char('|') + m_model;
    if (modelsFor != m_modelsFor) {
    m_modelsFor = modelsFor;
    // takeAt() hands over the layout item, and deleting that does not delete its widget, so the
    // two are released separately. The row uses deleteLater() because this can run inside that
    // row's own click handler, where an immediate delete would destroy the button while it is
    // still emitting.
    while (QLayoutItem *item = m_models->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    for (const AiModel &m : info.models) {
        auto *row = new SecimKutusu(providerColor(m_provider), m_modelBox);
        row->setAccessibleName(m.label);
        row->setObjectName(QStringLiteral("aiModel_") + m.id);
        // The match is by model id; if m_model equals none of the ids, no row is marked.
        row->setSelected(m.id == m_model);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(AppGap::sm(), AppGap::xs(), AppGap::sm(), AppGap::xs());
        auto *mark = plain(QString(), row);
        mark->setFont(AppIcons::font(16));
        mark->setText(AppIcons::text(m.id == m_model ? Lucide::circleCheck : Lucide::circle));
        h->addWidget(mark, 0, Qt::AlignTop);
        auto *v = new QVBoxLayout;
        v->setSpacing(AppGap::hair());
        auto *top = new QHBoxLayout;
        top->addWidget(plain(m.label, row, 13.5, 700));
        if (m.free)
            top->addWidget(plain(QStringLiteral("FREE"), row, 10, 800));
        top->addStretch();
        v->addLayout(top);
        v->addWidget(plain(m.description, row, 12));
        auto *id = plain(m.id, row, 11);
        id->setFont(QFont(QStringLiteral("monospace"), 9));
        v->addWidget(id);
        h->addLayout(v, 1);
        const QString modelId = m.id;
        // The choice stays in the view until _save() passes it on. Changing m_model changes the
        // comparison text above, so this redraw() rebuilds the rows with the mark moved.
        connect(row, &QAbstractButton::clicked, this, [this, modelId] {
            m_model = modelId;
            redraw();
        });
        m_models->addWidget(row);
        // A child created after its parent is on screen starts hidden, so the new row is shown
        // explicitly.
        row->show();
    }
    }

    // With a proxy the user's key is optional, so the title, note and placeholder say that blank
    // is fine; otherwise they show how the provider's keys begin.
    m_keyTitle->setText(info.shortName + (proxy ? QStringLiteral(" API Anahtarı (opsiyonel)") : QStringLiteral(" API Anahtarı")));
    m_keyNote->setText(proxy ? QStringLiteral("Bu sağlayıcının uygulamada kurulu bir anahtarı var. Boş bırakırsanız kurulu anahtar kullanılır.")
                             : QStringLiteral("Anahtar formatı: ") + info.keyPrefix + QStringLiteral("…"));
    m_key->setPlaceholderText(proxy ? QStringLiteral("(boş bırak — kurulu anahtar kullanılır)") : info.keyPrefix + QStringLiteral("…"));
    const QString del = proxy ? QStringLiteral("Kullanıcı anahtarını sil (kurulu anahtara dön)") : QStringLiteral("Bu sağlayıcının anahtarını sil");
    m_deleteLink->setLabel(del);
    m_deleteLink->setAccessibleName(del);
    // Depends on the field's text and not on the stored key status, so the link comes and goes as
    // the user types or clears the field.
    m_deleteLink->setVisible(!m_key->text().trimmed().isEmpty());
    m_save->setLabel(m_saving ? QStringLiteral("Kaydediliyor…") : QStringLiteral("Kaydet ve Aktif Et"));
    m_save->setBusy(m_saving);
    // Disabling the button during a save keeps a second click from starting another _save()
    // alongside it.
    m_save->setEnabled(!m_saving);
}
