/*
 * Builds the full settings page: a column of section cards for account, notifications, theme and
 * help, followed by a red logout row. Rows either navigate through KresAyarlar::ac or start one of
 * the dialog coroutines, which build a shared dialog frame around a body and wait on the dialog
 * host. Switches and theme rows take their state from their controllers through effects, so a
 * click writes to the controller and the mark follows from there. The notification and password
 * blocks each make a scoped controller and close it in their destructor.
 */
#include "app/modules/kres/views/kres_ayarlar_yonetim_view.h"

#include "app/core/page/controller_scope.h"

#include "app/core/page/load_region.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_ayarlar_controller.h"
#include "app/modules/kres/views/kres_ayarlar_view.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "platform/overlay/dialog_host.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include "app/routes/kres/kres_routes.h"

namespace {

namespace Glyph {
inline constexpr char32_t hesap = 0xE46C;       // user-round
inline constexpr char32_t profil = 0xE19E;      // user
inline constexpr char32_t iletisim = 0xE467;    // contact-round
inline constexpr char32_t sifre = 0xE4A7;       // key-round
inline constexpr char32_t bildirim = 0xE05D;    // bell
inline constexpr char32_t gorunum = 0xE1DC;     // palette
inline constexpr char32_t sistem = 0xE2B1;      // sun-moon
inline constexpr char32_t acik = 0xE17B;        // sun
inline constexpr char32_t koyu = 0xE121;        // moon
inline constexpr char32_t yardim = 0xE082;      // circle-help
inline constexpr char32_t kilavuz = 0xE063;     // book-open
inline constexpr char32_t yenilikler = 0xE416;  // sparkles
inline constexpr char32_t kvkk = 0xE1FE;        // shield-check
inline constexpr char32_t chevron = 0xE073;     // chevron-right
} // namespace Glyph

// Taken from the light palette, so the badges keep the same blue with white text in the dark theme
// too.
const QColor kKilavuzMavi = AppTheme::AppColors::light().accentBlue;

// The rounded wash of a settings row under the pointer; the focus shows as the button's ring.
void satirVurgusu(QPainter &p, const AppThemeContext &t, const HoverButton &row)
{
    // Callers paint this wash before their icons and text, so that it lies underneath them.
    if (!row.isHovered()) return;
    QPainterPath whole;
    whole.addRoundedRect(QRectF(row.rect()), t.radius().sm, t.radius().sm);
    p.fillPath(whole, withAlpha(t.colors().textPrimary, 0.04));
}

// A settings row: a 36 square tile with the icon, the bold title over an optional note, and a
// chevron; a danger row is red and has no chevron.
class AyarSatiri : public HoverButton {
public:
    // Without a note the row has a title only and no accessible description. An empty note sets an
    // empty description but adds no second line. The action may be empty too, in which case a
    // click does nothing.
    AyarSatiri(char32_t icon, const QString &title, std::optional<QString> note, std::function<void()> action,
               bool danger, QWidget *parent)
        : HoverButton(parent), m_icon(icon), m_danger(danger)
    {
        setObjectName(QStringLiteral("ayarSatiri"));
        setText(title);
        setAccessibleName(title);
        if (note) setAccessibleDescription(*note);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *row = new QHBoxLayout(this);
        // The sum is 52, where the text column begins. It must match paintEvent, which draws the
        // tile from x 4 to 40 and so leaves 12 before the text.
        constexpr int ikonAlani = 4 + 36 + 12;  // the icon tile painted at the left and its gaps
        // The right margin keeps the text clear of the painted chevron; a danger row has none and
        // needs only a sliver.
        row->setContentsMargins(ikonAlani, AppGap::xs(), danger ? AppGap::xxs() : AppGap::xl(), AppGap::xs());
        auto *col = new QVBoxLayout;
        col->setSpacing(AppGap::hair());
        const bool d = danger;
        auto *t = new AppText(title, [d](const AppThemeContext &c) {
            return c.text().bodyMedium.withSize(14).withWeight(700).withColor(d ? c.colors().danger.shade500
                                                                                 : c.colors().textPrimary);
        }, this);
        col->addWidget(t);
        if (note && !note->isEmpty()) {
            col->addWidget(new AppText(*note, [](const AppThemeContext &c) {
                return c.text().labelSmall.withColor(c.colors().textTertiary);
            }, this));
        }
        row->addLayout(col, 1);
        setMinimumHeight(52);
        // The action is copied into the connection, so the row needs nothing from its caller after
        // construction.
        connect(this, &QAbstractButton::clicked, this, [action] { if (action) action(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const auto &c = t.colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The wash goes first, then the tile and the icon over it. The title and note are child
        // widgets and paint themselves after this method.
        satirVurgusu(p, t, *this);
        const QColor fg = m_danger ? c.danger.shade500 : c.textPrimary;
        const QColor tile = m_danger ? withAlpha(c.danger.shade500, 0.12) : c.surfaceMuted;
        // Centres the tile vertically: a row 52 high puts it at y 8 to 44, and one 60 high at 12
        // to 48.
        const QRectF box(4, (height() - 36) / 2.0, 36, 36);
        QPainterPath bp;
        bp.addRoundedRect(box, t.radius().sm, t.radius().sm);
        p.fillPath(bp, tile);
        AppIcons::paint(p, box, m_icon, fg, 18);
        // The chevron takes 18 pixels and leaves 6 at the right edge, so in a row 320 wide it
        // spans 296 to 314.
        if (!m_danger) AppIcons::paint(p, QRectF(width() - 24, 0, 18, height()), Glyph::chevron, c.textTertiary, 18);
    }
    // The vertical policy is Fixed, so this height is what a layout gives the row. A layout that
    // wants 40 still gets 52, and one that wants 61 gets 61, so a large font does not cut off the
    // note.
    QSize sizeHint() const override { return QSize(320, std::max(52, layout()->sizeHint().height())); }

private:
    char32_t m_icon;
    bool m_danger;
};

// An on/off switch.
class Anahtar : public HoverButton {
public:
    explicit Anahtar(QWidget *parent) : HoverButton(parent)
    {
        setCheckable(true);
        // The painting derives the track and knob from this size, so changing it moves both
        // together.
        setFixedSize(44, 26);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // draws its own focus mark
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const auto &c = t.colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The one-pixel inset leaves room for the focus outline: a pen 2 wide centred on this edge
        // covers pixels 0 to 2. At 44 by 26 the track becomes 42 by 24.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QColor track = isChecked() ? c.primary.shade500 : c.border;
        p.setPen(hasFocus() ? QPen(withAlpha(c.primary.shade500, 0.6), 2) : Qt::NoPen);
        p.setBrush(track);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        // The knob keeps 3 pixels from the track on each side. With a track 24 high it is 18
        // across, at x 4 when off and, since the track ends at 43, at 43 - 3 - 18 = 22 when on.
        const double d = r.height() - 6;
        const double x = isChecked() ? r.right() - 3 - d : r.left() + 3;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(x, r.top() + 3, d, d));
    }
};

// The six notification switches; they read the store when the block is first shown.
class BildirimAyarlari : public QWidget {
public:
    // Builds two stacked pages, a spinner and the list of switches, and lets effects pick the page
    // and set each switch. Nothing is read from the store here; that waits for showEvent.
    explicit BildirimAyarlari(QWidget *parent = nullptr)
        : QWidget(parent), m_c(ControllerScope::make<KresBildirimAyarlari>(this))
    {
        setObjectName(QStringLiteral("bildirimAyarlari"));
        auto *stack = new QStackedWidget(this);
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(stack);
        auto *bekle = new QWidget;
        auto *bl = new QHBoxLayout(bekle);
        bl->addStretch();
        auto *spinner = new ProgressSpinner(22, 2.5, bekle);
        spinner->setColorFn([](const AppThemeContext &c) { return c.colors().primary.shade500; });
        bl->addWidget(spinner);
        bl->addStretch();
        // The spinner must be added first: the effect below selects pages by number, 0 for waiting
        // and 1 for the switches.
        stack->addWidget(bekle);

        auto *liste = new QWidget;
        auto *col = new QVBoxLayout(liste);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::xxs());
        KresBildirimAyarlari *c = m_c.get();
        // One row is made per category, and its key ties together the object name, the value read
        // and the value written.
        for (const KresBildirimAyarlari::Kategori &k : KresBildirimAyarlari::kategoriler()) {
            auto *row = new QWidget(liste);
            auto *rl = new QHBoxLayout(row);
            rl->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
            rl->setSpacing(AppGap::sm());
            rl->addWidget(new GlyphIcon(k.icon, 20, [](const AppThemeContext &t) { return t.colors().primary.shade600; }, row));
            rl->addWidget(new AppText(k.label, [](const AppThemeContext &t) {
                return t.text().bodyMedium.withWeight(700).withColor(t.colors().textPrimary);
            }, row), 1);
            auto *sw = new Anahtar(row);
            sw->setObjectName(QStringLiteral("bildirim_") + k.key);
            sw->setAccessibleName(k.label);
            const QString key = k.key;
            // Qt emits clicked for a user's action but not for setChecked, so the effect below can
            // update the switch without writing the value back to the controller.
            connect(sw, &QAbstractButton::clicked, sw, [c, key](bool on) { c->ayarla(key, on); });
            // Reading acik inside the effect subscribes the switch to its value, which covers the
            // first load as well as later changes.
            effect(sw, [c, sw, key] { sw->setChecked(c->acik(key)); });
            rl->addWidget(sw);
            col->addWidget(row);
        }
        // Becomes page 1. It is complete before any value has arrived, since the rows depend on
        // the categories alone.
        stack->addWidget(liste);
        // The rows are built once and follow the values, so a switch keeps its focus when flipped.
        effect(stack, [c, stack] { stack->setCurrentIndex(c->degerler.phase() == LoadPhase::loading ? 0 : 1); });
    }
    // Closes the controller before the share is released, so that a read still under way ends with
    // the block.
    ~BildirimAyarlari() override { m_c->close(); }

protected:
    void showEvent(QShowEvent *e) override
    {
        QWidget::showEvent(e);
        // Hiding and showing the block again does not repeat a read that has given a value. If
        // there is still none, the next show asks again.
        if (!m_c->degerler.hasValue()) m_c->oku();
    }

private:
    std::shared_ptr<KresBildirimAyarlari> m_c;
};

// A radio row of the theme choice.
class TemaSecenegi : public HoverButton {
public:
    // The row holds no choice of its own: checked means that the theme controller's mode equals
    // m_mode.
    TemaSecenegi(const QString &label, char32_t icon, ThemeMode mode, QWidget *parent)
        : HoverButton(parent), m_icon(icon), m_mode(mode)
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        // Qt's own grouping must stay off. In an exclusive group the checked button refuses to be
        // unchecked by setChecked(false), and the effect below could then not clear the old row.
        setAutoExclusive(false);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(44);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(this, &QAbstractButton::clicked, this, [this] {
            // Qt has already flipped the check when clicked arrives, so a tap on the chosen row
            // has just cleared its mark. Setting the same mode again need not signal a change,
            // which is why the state is also restored by hand right after this.
            if (auto *theme = ThemeController::registered()) theme->setMode(m_mode);
            // The marked row follows the controller, not the click.
            if (auto *theme = ThemeController::registered()) setChecked(theme->mode.peek() == m_mode);
        });
        // Runs once at construction and again when the mode changes, so choosing one row also
        // clears the others. With no theme controller registered, no row is marked.
        effect(this, [this] {
            auto *theme = ThemeController::registered();
            setChecked(theme && theme->mode() == m_mode);
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const auto &c = t.colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        satirVurgusu(p, t, *this);
        const QColor accent = c.primary.shade500;
        // In a row 44 high the ring's box is 20 square from y 12 to 32. The outline is drawn 1
        // inside it and the dot 5 inside, which makes the dot 10 across.
        const QRectF ring(6, (height() - 20) / 2.0, 20, 20);
        p.setPen(QPen(isChecked() ? accent : c.textTertiary, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ring.adjusted(1, 1, -1, -1));
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawEllipse(ring.adjusted(5, 5, -5, -5));
        }
        AppIcons::paint(p, QRectF(38, 0, 20, height()), m_icon, c.textSecondary, 20);
        const TextStyle st = t.text().bodyMedium.withWeight(isChecked() ? 700 : 500).withColor(c.textPrimary);
        p.setFont(ComponentPaint::font(st));
        p.setPen(st.color);
        // The text starts at 68, which is the icon's end at 58 plus a gap of 10, and stops 4 short
        // of the right edge. In a row 320 wide it has 248 pixels.
        p.drawText(QRectF(68, 0, width() - 72, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    char32_t m_icon;
    ThemeMode m_mode;
};

QWidget *gorunumAyarlari()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("gorunumAyarlari"));
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::hair());
    // The three rows need no shared group, as each compares its own mode with the theme
    // controller's.
    col->addWidget(new TemaSecenegi(QStringLiteral("Sistem"), Glyph::sistem, ThemeMode::system, w));
    col->addWidget(new TemaSecenegi(QStringLiteral("Açık Tema"), Glyph::acik, ThemeMode::light, w));
    col->addWidget(new TemaSecenegi(QStringLiteral("Koyu Tema"), Glyph::koyu, ThemeMode::dark, w));
    return w;
}

// ---- Dialogs ----------------------------------------------------------------------------------

// The frame of the settings dialogs: the bold title, the body and the actions at the end.
class AyarDialog : public KresDialogSurface {
public:
    // Takes over a finished body widget. The title also becomes the accessible name, which goster
    // later hands to the dialog host, so it has to be set by the time the dialog is shown.
    AyarDialog(const QString &title, QWidget *body, QWidget *parent = nullptr) : KresDialogSurface(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAccessibleName(title);
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(AppGap::lg(), AppGap::mdLg(), AppGap::lg(), AppGap::md());
        col->setSpacing(AppGap::md());
        auto *t = new AppText(title, [](const AppThemeContext &c) {
            return c.text().titleMedium.withWeight(800).withColor(c.colors().textPrimary);
        }, this);
        t->setObjectName(QStringLiteral("dialogBaslik"));
        col->addWidget(t);
        body->setParent(this);
        // The body has the only stretch factor, so spare height goes to it and not to the title or
        // the buttons.
        col->addWidget(body, 1);
        m_actions = new QHBoxLayout;
        m_actions->setSpacing(AppGap::xs());
        // The leading stretch pushes the buttons to the end; addAction then places them in the
        // order of the calls.
        m_actions->addStretch();
        col->addLayout(m_actions);
    }
    void addAction(QWidget *button) { m_actions->addWidget(button); }

private:
    QHBoxLayout *m_actions;
};

// Shows the dialog and completes when the host's show does. Neither context nor dialog is touched
// after the await, so it does not matter here if they are gone by then.
QCoro::Task<> goster(QWidget *context, AyarDialog *dialog, int enGenis, const QString &name)
{
    DialogOptions options;
    options.context = context;
    options.name = name;
    options.accessibleName = dialog->accessibleName();
    const int w = finansDialogWidth(context, enGenis);
    // Preferred and maximum width are the same value, so the dialog does not grow past what
    // finansDialogWidth allows for this context.
    options.preferredWidth = w;
    options.maxWidth = w;
    options.margins = QMargins(0, 0, 0, 0);
    co_await DialogHost::show(dialog, options);
}

// The button is a child of the dialog but is not placed yet; the caller passes it to addAction.
// Tying the connection to the dialog ends it when the dialog is destroyed.
AppActionButton *tamamButonu(AyarDialog *dialog)
{
    auto *ok = new AppActionButton(QStringLiteral("Tamam"), AppActionButton::Variant::text, dialog);
    QObject::connect(ok, &QAbstractButton::clicked, dialog, [dialog] { DialogHost::close(dialog); });
    return ok;
}

// The password change: three hidden fields, "Vazgeç" and "Kaydet".
class SifreDegistirGovde : public QWidget {
public:
    SifreDegistirGovde() : m_c(ControllerScope::make<KresSifreDegistirController>(this))
    {
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::sm());
        // Adds one hidden field to the column and returns its line edit, which is all that the
        // save needs later. The editing controller is a child of this widget and is deleted with
        // it.
        const auto alan = [this, col](const QString &label) {
            auto *f = new AppFormTextField(new TextEditingController({}, this), label, QString(), this);
            f->lineEdit()->setEchoMode(QLineEdit::Password);
            col->addWidget(f);
            return f->lineEdit();
        };
        m_mevcut = alan(QStringLiteral("Mevcut Şifre"));
        m_yeni = alan(QStringLiteral("Yeni Şifre"));
        m_tekrar = alan(QStringLiteral("Yeni Şifre (Tekrar)"));
    }
    ~SifreDegistirGovde() override
    {
        // A request still running finds the dialog gone and shows nothing.
        m_c->close();
    }
    // Adds the buttons and wires them up. This cannot happen in the constructor, because the
    // dialog takes the finished body as an argument and so does not exist yet at that point. Call
    // it once, before the dialog is shown.
    void baglan(AyarDialog *dialog)
    {
        auto *vazgec = new AppActionButton(QStringLiteral("Vazgeç"), AppActionButton::Variant::text, dialog);
        vazgec->setAccentFn([](const AppThemeContext &c) { return c.colors().textSecondary; });
        auto *kaydet = new AppActionButton(QStringLiteral("Kaydet"), AppActionButton::Variant::filled, dialog);
        kaydet->setAccentFn([](const AppThemeContext &c) { return c.colors().primary.shade500; });
        dialog->addAction(vazgec);
        dialog->addAction(kaydet);
        // Ties the save button to the controller's running state, the same state that disables the
        // cancel button below.
        bindBusy(kaydet, m_c->kaydetme);
        KresSifreDegistirController *c = m_c.get();
        // Disabled in the very call that starts the save, so a quick second tap cannot close it.
        new load_detail::Follow(vazgec, c->kaydetme.listen([vazgec](bool busy) { vazgec->setEnabled(!busy); }));
        QObject::connect(vazgec, &QAbstractButton::clicked, dialog, [dialog] { DialogHost::close(dialog); });
        // The save can outlast the dialog, so the coroutine gets a guarded pointer that turns null
        // when the dialog is deleted.
        QPointer<AyarDialog> d(dialog);
        QObject::connect(kaydet, &QAbstractButton::clicked, dialog, [this, d] {
            // The three texts are read at the click, so typing during the request does not change
            // what is sent.
            spawnDetached(kaydetVeKapat(m_c, d, m_mevcut->text(), m_yeni->text(), m_tekrar->text()),
                          QStringLiteral("kres.ayarlar"));
        });
    }

private:
    // Static and given everything by value, because the body may be destroyed while the request
    // runs. The coroutine frame then holds its own copies of the texts and a share of the
    // controller, and it does not touch the widget.
    static QCoro::Task<> kaydetVeKapat(std::shared_ptr<KresSifreDegistirController> c, QPointer<AyarDialog> dialog,
                                       QString mevcut, QString yeni, QString tekrar)
    {
        const bool ok = co_await c->kaydet(std::move(mevcut), std::move(yeni), std::move(tekrar));
        // A failed save leaves the dialog open with the typed text still in place, so the user can
        // correct it and try again.
        if (ok && dialog) DialogHost::close(dialog);
    }

    std::shared_ptr<KresSifreDegistirController> m_c;
    // These three point at line edits inside the child fields; they are not owned here and are
    // valid for as long as this widget lives.
    QLineEdit *m_mevcut;
    QLineEdit *m_yeni;
    QLineEdit *m_tekrar;
};

// Pairs of heading and text, built on first use and kept for the rest of the run, so the returned
// reference stays valid. The order matters: the guide numbers the entries by position.
const QList<std::pair<QString, QString>> &kilavuz()
{
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("Sınıf ve öğretmen yönetimi"), QStringLiteral("Kadromuz menüsünden öğretmen ekle, sınıflarla eşleştir.")},
        {QStringLiteral("Çocuk kayıtları"), QStringLiteral("Çocuklar listesine yeni çocuk ekle, sınıfa ata, foto yükle.")},
        {QStringLiteral("Veli & ödeme akışı"),
         QStringLiteral("Veliler ekranından yeni veli oluştur, çocuğa bağla. Ödemeler menüsünden toplu fatura kes.")},
        {QStringLiteral("Operasyonel modüller"),
         QStringLiteral("Yemek, ders, etkinlik takvimi, kurum zili — günlük operasyonu yönet.")},
        {QStringLiteral("İletişim & duyurular"), QStringLiteral("Duyuru/Bülten/Anket modülünden velilere toplu mesaj gönder.")},
        {QStringLiteral("Servis modülü"), QStringLiteral("Araçlar, şoförler, güzergah ve canlı konum takibi.")},
        {QStringLiteral("İstatistik & raporlar"),
         QStringLiteral("Dashboard'dan günlük/aylık özetleri izle. Audit log ile sistem geçmişini görüntüle.")},
    };
    return list;
}

// The version is stored without a prefix, as the release dialog adds the "v": "1.0.0" is shown as
// "v1.0.0".
struct SurumNotu {
    QString surum, baslik, metin;
};

// The release dialog shows the entries in the order of this list and does not sort them by
// version.
const QList<SurumNotu> &surumNotlari()
{
    static const QList<SurumNotu> list{
        {QStringLiteral("1.0.0"), QStringLiteral("İlk Sürüm"),
         QStringLiteral("Zivezov Idar yönetim panelinin ilk sürümüne hoş geldiniz. Kreş yönetimi, çocuk/veli/öğretmen "
                        "yönetimi, ödemeler, finans, operasyon, mesajlaşma ve raporlama modülleri ile kreşinizi tek "
                        "noktadan yönetin.")},
    };
    return list;
}

// A small filled circle (or chip) with a centred text.
class Rozet : public QWidget {
public:
    // The size is fixed by the caller and does not adapt to the text, so a longer label needs a
    // larger size.
    Rozet(const QString &text, QSize size, QWidget *parent) : QWidget(parent), m_text(text)
    {
        setFixedSize(size);
        setAccessibleName(text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kKilavuzMavi);
        // A radius of half the height gives both shapes: 26 by 26 becomes a circle, and 52 by 22 a
        // pill with ends of radius 11.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setFont(ComponentPaint::font(t.text().labelSmall.withWeight(800)));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// Fill the content before calling this, because its size hint is measured here. Content 300 high
// gives a minimum of 300, so short text leaves no forced gap, while content 900 high gives 420 and
// scrolls.
QWidget *kaydirilan(QWidget *content)
{
    auto *scroll = makeVerticalScrollArea();
    scroll->setWidget(content);
    scroll->setMinimumHeight(std::min(420, content->sizeHint().height()));
    return scroll;
}

} // namespace

// The order is fixed by what each step needs: the body first, then the dialog around it, and only
// then baglan, which adds buttons to that dialog.
QCoro::Task<> KresAyarlarDialoglari::sifreDegistir(QWidget *context)
{
    auto *govde = new SifreDegistirGovde;
    auto *dialog = new AyarDialog(QStringLiteral("Şifre Değiştir"), govde);
    dialog->setObjectName(QStringLiteral("sifreDegistirDialog"));
    govde->baglan(dialog);
    co_await goster(context, dialog, 380, QStringLiteral("kres-sifre-degistir"));
}

QCoro::Task<> KresAyarlarDialoglari::kilavuzGoster(QWidget *context)
{
    auto *icerik = new QWidget;
    auto *col = new QVBoxLayout(icerik);
    col->setContentsMargins(0, 0, AppGap::xs(), 0);
    col->setSpacing(AppGap::smMd());
    int no = 0;
    for (const auto &[baslik, metin] : kilavuz()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppGap::sm());
        // The counter is raised before use, so the entries are numbered from 1. Top alignment
        // keeps the badge beside the heading when the text wraps over several lines.
        row->addWidget(new Rozet(QString::number(++no), QSize(26, 26), icerik), 0, Qt::AlignTop);
        auto *tc = new QVBoxLayout;
        tc->setSpacing(AppGap::hair());
        auto *b = new AppText(baslik, [](const AppThemeContext &c) {
            return c.text().bodyMedium.withWeight(700).withColor(c.colors().textPrimary);
        }, icerik);
        b->setWrap(true);
        tc->addWidget(b);
        auto *m = new AppText(metin, [](const AppThemeContext &c) {
            return c.text().bodySmall.withColor(c.colors().textSecondary);
        }, icerik);
        m->setWrap(true);
        tc->addWidget(m);
        row->addLayout(tc, 1);
        col->addLayout(row);
    }
    // Wrapped only now that all the rows are in, since kaydirilan measures the content.
    auto *dialog = new AyarDialog(QStringLiteral("Kullanım Kılavuzu"), kaydirilan(icerik));
    dialog->setObjectName(QStringLiteral("kilavuzDialog"));
    dialog->addAction(tamamButonu(dialog));
    co_await goster(context, dialog, 480, QStringLiteral("kres-kilavuz"));
}

QCoro::Task<> KresAyarlarDialoglari::yeniliklerGoster(QWidget *context)
{
    auto *icerik = new QWidget;
    auto *col = new QVBoxLayout(icerik);
    col->setContentsMargins(0, 0, AppGap::xs(), 0);
    col->setSpacing(AppGap::sm());
    for (const SurumNotu &n : surumNotlari()) {
        // Each release gets its own outlined box, with the badge and heading on one line and the
        // wrapped text below.
        auto *kutu = new KresOutlinedBox(icerik, false);
        auto *kl = new QVBoxLayout(kutu);
        kl->setContentsMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm());
        kl->setSpacing(AppGap::xs());
        auto *head = new QHBoxLayout;
        head->setSpacing(AppGap::xsSm());
        head->addWidget(new Rozet(QStringLiteral("v") + n.surum, QSize(52, 22), kutu));
        head->addWidget(new AppText(n.baslik, [](const AppThemeContext &c) {
            return c.text().bodyMedium.withWeight(700).withColor(c.colors().textPrimary);
        }, kutu), 1);
        kl->addLayout(head);
        auto *m = new AppText(n.metin, [](const AppThemeContext &c) {
            return c.text().bodySmall.withColor(c.colors().textSecondary);
        }, kutu);
        m->setWrap(true);
        kl->addWidget(m);
        col->addWidget(kutu);
    }
    auto *dialog = new AyarDialog(QStringLiteral("Yenilikler"), kaydirilan(icerik));
    dialog->setObjectName(QStringLiteral("yeniliklerDialog"));
    dialog->addAction(tamamButonu(dialog));
    co_await goster(context, dialog, 460, QStringLiteral("kres-yenilikler"));
}

namespace {

// Assembles the page's column. It is a free function because its result is an argument to the base
// class constructor, when no view object is ready to be used.
QWidget *govde()
{
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // Shared by the row actions below: it is the context they open from, and once the content is
    // deleted they do nothing.
    QPointer<QWidget> ctx(content);
    // Returns a click handler rather than navigating itself. The title is decoded from UTF-8 into
    // a string that the handler owns.
    const auto ac = [ctx](const QString &route, const char *title, char32_t icon) {
        return [ctx, route, title = QString::fromUtf8(title), icon] {
            if (ctx) KresAyarlar::ac(ctx, route, title, icon);
        };
    };
    // Turns one of the dialog coroutines into a click handler. The task is spawned detached, so
    // the click returns while the dialog is still open.
    const auto dialog = [ctx](QCoro::Task<> (*show)(QWidget *)) {
        return [ctx, show] {
            if (ctx) spawnDetached(show(ctx), QStringLiteral("kres.ayarlar"));
        };
    };
    // A null note becomes an empty optional, which gives a row with a title only. Rows are made
    // without a parent and get one when they are placed in a layout.
    const auto satir = [](char32_t icon, const char *title, const char *note, std::function<void()> action,
                          bool danger = false) -> QWidget * {
        return new AyarSatiri(icon, QString::fromUtf8(title),
                              note ? std::optional<QString>(QString::fromUtf8(note)) : std::nullopt, std::move(action),
                              danger, nullptr);
    };

    col->addWidget(new FinansSectionCard(
        QStringLiteral("Hesap"), Glyph::hesap,
        appSutun({satir(Glyph::profil, "Profil Bilgileri", "Ad, soyad, telefon",
                                  ac(AppRoutes::kresProfilDuzenle, "Kreş Profili", Glyph::profil)),
                            satir(Glyph::iletisim, "Kurum İletişim Bilgileri", "Veli sayfasında görünen kurum kartı",
                                  ac(AppRoutes::kresIletisimDuzenle, "İletişim Bilgileri", Glyph::iletisim)),
                            satir(Glyph::sifre, "Şifre Değiştir", nullptr, dialog(&KresAyarlarDialoglari::sifreDegistir))},
                        AppGap::hair())));
    col->addWidget(new FinansSectionCard(QStringLiteral("Bildirim"), Glyph::bildirim, new BildirimAyarlari));
    col->addWidget(new FinansSectionCard(QStringLiteral("Görünüm"), Glyph::gorunum, gorunumAyarlari()));
    col->addWidget(new FinansSectionCard(
        QStringLiteral("Yardım & Hakkında"), Glyph::yardim,
        appSutun({satir(Glyph::kilavuz, "Kullanım Kılavuzu", nullptr, dialog(&KresAyarlarDialoglari::kilavuzGoster)),
                            satir(Glyph::yenilikler, "Yenilikler", nullptr, dialog(&KresAyarlarDialoglari::yeniliklerGoster)),
                            satir(Glyph::kvkk, "KVKK Talepleri", "Veri silme talepleri yönetimi",
                                  ac(AppRoutes::kresKvkk, "KVKK Talepleri", Glyph::kvkk))},
                        AppGap::hair())));
    // Placed straight in the column and not in a card. The final true makes it a danger row, red
    // and without a chevron, and a click signs out at once.
    col->addWidget(satir(KresIcons::logout, "Çıkış Yap", nullptr, [] { KresAyarlar::cikisYap(); }, true));
    // Takes up the spare height, so the cards stay at the top when the window is taller than the
    // content.
    col->addStretch();
    const int md = int(AppThemeContext(content).spacing().md);
    return body.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(md, md, md, AppGap::lg()));
}

} // namespace

// The body is built before the base constructor runs, so govde must not rely on anything of this
// view.
KresAyarlarYonetimView::KresAyarlarYonetimView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Ayarlar"), .subtitle = QStringLiteral("Profil, şifre, bildirim, görünüm"),
                        .body = govde()},
                       parent)
{
    setObjectName(QStringLiteral("kresAyarlarYonetimView"));
}
