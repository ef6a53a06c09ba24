/*
 * Builds four detail pages of the parent's settings: notification preferences, language, what is
 * new and the user guide. Each page fills a column through scrolled() and goes into its frame with
 * simpleScaffold(). The preferences page alone loads data: its controller feeds a load region, the
 * cards read single preferences from it, and a switch sends its change back through kaydet(). The
 * language page keeps its state in the application-wide Translations, whose change signal
 * refreshes both rows. The other two pages show fixed text.
 */
#include "app/modules/veli/views/veli_ayar_sayfalari.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/modules/veli/controllers/veli_bildirim_ayarlari_controller.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/core/ui/kit/app_switch.h"
#include "platform/i18n/translations.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The frame of the four pages: a detail page whose body is centred and at most 720 wide.
void simpleScaffold(AppDetailPage *page, const QString &title, const QString &subtitle, QWidget *body)
{
    page->setTitle(title);
    if (!subtitle.isEmpty()) page->setSubtitle(subtitle);
    page->setBody(body);
}

// fill runs before this function returns, so it may use what lives in the caller's frame. The
// stretch is added after it, which keeps short content at the top.
QWidget *scrolled(const std::function<void(QVBoxLayout *, QWidget *)> &fill, int spacing = AppGap::xsSm())
{
    ScrollColumn sc = makeScrollColumn(spacing);
    fill(sc.column, sc.content);
    sc.column->addStretch();
    return sc.finishCapped(720, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg()));
}

// A rounded tile of 36 by 36 with an icon in it. One colour serves both, at full strength for the
// icon and at 12 % for the ground.
class IconTile : public QWidget {
public:
    IconTile(char32_t icon, bool active, QWidget *parent) : QWidget(parent), m_icon(icon), m_active(active) { setFixedSize(36, 36); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = m_active ? t.colors().primary.shade500 : t.colors().textTertiary;
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(c, 0.12));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        AppIcons::paint(p, QRectF(rect()), m_icon, c, 18);
    }

private:
    char32_t m_icon;
    bool m_active;
};

// One switch row. value and busy are fixed when the row is built; a change of either reaches the
// screen when kategoriKart() builds the row anew.
QWidget *kanalSatiri(char32_t icon, const QString &label, const QString &accessible, bool value, bool busy,
                     std::function<void(bool)> onChange, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, AppGap::hair(), 0, AppGap::hair());
    row->addWidget(new GlyphIcon(icon, 16, [](const AppThemeContext &t) { return t.colors().textSecondary; }, w));
    row->addWidget(new AppText(label, [](const AppThemeContext &t) {
        return t.text().bodyMedium.withColor(t.colors().textPrimary);
    }, w), 1);
    auto *sw = new AppSwitch(accessible, w);
    sw->setChecked(value);
    sw->setEnabled(!busy);
    // clicked comes from the user's own action, not from setChecked(), so showing a stored value
    // does not send it back as a change.
    QObject::connect(sw, &QAbstractButton::clicked, sw, [onChange](bool checked) { onChange(checked); });
    row->addWidget(sw);
    return w;
}

// Callers set one of push and inApp and leave the other std::nullopt, so a tap names just the
// channel it changes. The shared pointer is passed by value and keeps the controller alive until
// the coroutine ends.
QCoro::Task<> kaydet(std::shared_ptr<VeliBildirimAyarlariController> c, BildirimKategori k, std::optional<bool> push,
                     std::optional<bool> inApp)
{
    const bool ok = co_await c->degistir(k, push, inApp);
    if (!ok) AppToast::error(QStringLiteral("Tercih kaydedilemedi, tekrar deneyin."), {.title = QStringLiteral("Bildirim Ayarları")});
}

// The card itself is built once; its content sits in a Reactive and is replaced as a whole when
// the preferences or a busy key change.
QWidget *kategoriKart(const std::shared_ptr<VeliBildirimAyarlariController> &c, BildirimKategori k, const QString &label,
                      QWidget *parent)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    auto *region = new Reactive(inner, [c, k, label](Reactive &r) {
        // The returned phase is not needed; the read itself makes the region follow the
        // preferences.
        c->tercihler.phase();
        const BildirimTercih t = c->tercihOf(k);
        const QString code = kod(k);
        auto *box = new QWidget;
        auto *bc = new QVBoxLayout(box);
        bc->setContentsMargins(0, 0, 0, 0);
        auto *head = new QHBoxLayout;
        // The tile is lit when at least one channel is on: push off and in-app on still gives the
        // active colour.
        head->addWidget(new IconTile(VeliIcons::bildirim, t.push() || t.inApp(), box));
        head->addWidget(new AppText(label, [](const AppThemeContext &th) {
            return th.text().bodyLarge.withWeight(700).withColor(th.colors().textPrimary);
        }, box), 1);
        bc->addLayout(head);
        // Each channel has its own busy key, the category's code plus ":push" or ":inapp", so
        // saving one locks its own switch and leaves the other usable. The accessible name carries
        // the category, since the visible text is the same on each card.
        bc->addWidget(kanalSatiri(VeliIcons::bildirim, QStringLiteral("Anlık bildirim"), label + QStringLiteral(": Anlık bildirim"),
                                  t.push(), c->anahtarlar.busy(code + QStringLiteral(":push")),
                                  [c, k](bool v) { spawnDetached(kaydet(c, k, v, std::nullopt), QStringLiteral("veli.bildirim")); }, box));
        bc->addWidget(kanalSatiri(VeliIcons::mesaj, QStringLiteral("Uygulama içi"), label + QStringLiteral(": Uygulama içi"),
                                  t.inApp(), c->anahtarlar.busy(code + QStringLiteral(":inapp")),
                                  [c, k](bool v) { spawnDetached(kaydet(c, k, std::nullopt, v), QStringLiteral("veli.bildirim")); }, box));
        r.set(box);
    });
    col->addWidget(region);
    return new AppCard(inner, AppCardOptions{}, parent);
}

} // namespace

// ---- VeliBildirimAyarlariView ------------------------------------------------------------------

VeliBildirimAyarlariView::VeliBildirimAyarlariView(QWidget *parent) : AppDetailPage({.bar = AppDetailPage::Bar::bold}, parent)
{
    setObjectName(QStringLiteral("veliBildirimAyarlariView"));
    m_c = ControllerScope::make<VeliBildirimAyarlariController>(this);
    PageRefresh::katil(this, m_c);
    auto c = m_c;
    // destroyed is emitted from the QObject destructor, when the member m_c is already gone, so
    // the lambda holds its own reference for close().
    connect(this, &QObject::destroyed, [c] { c->close(); });
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Bildirim tercihleri yüklenemedi");
    views.skeleton = [] {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->addStretch();
        l->addWidget(new ProgressSpinner(32, 3, w), 0, Qt::AlignCenter);
        l->addStretch();
        return w;
    };
    // The loaded map is not read here: each card asks tercihOf() for its own value. The cards
    // follow kategoriler(), in its order, not the entries of the map.
    auto *region = LoadRegion::of<QMap<QString, BildirimTercih>>(this, c->tercihler, [c](const QMap<QString, BildirimTercih> &) {
        return scrolled([c](QVBoxLayout *col, QWidget *content) {
            for (const auto &[k, label] : VeliBildirimAyarlariController::kategoriler()) col->addWidget(kategoriKart(c, k, label, content));
        }, 8);
    }, views);
    simpleScaffold(this, QStringLiteral("Bildirim Ayarları"),
                   QStringLiteral("Her kategori için bildirim ve uygulama-içi tercihinizi seçin"), region);
}

// ---- VeliDilAyarlariView -----------------------------------------------------------------------

void VeliDilAyarlariView::dilSec(const QString &locale)
{
    // The locale changes first; its signal reaches the rows, which move the check mark themselves.
    // Tapping the language already in use takes the same path and shows the toast too.
    Translations::setLocale(locale);
    AppToast::success(QStringLiteral("Uygulama dili güncellendi"), {.title = QStringLiteral("Dil")});
}

namespace {
// A language card that follows the application's locale instead of keeping a choice of its own, so
// a change made elsewhere moves the mark here too.
class DilSatiri : public AppCard {
public:
    DilSatiri(const QString &locale, const QString &name, const QString &badge, QWidget *parent)
        : AppCard(nullptr, AppCardOptions{.onTap = [locale] { VeliDilAyarlariView::dilSec(locale); }, .ripple = true}, parent),
          m_lang(locale.left(2)), m_badge(badge)
    {
        setAccessibleName(name);
        // The content goes into the card's own layout, which has to be a QVBoxLayout; with another
        // kind the cast gives null and the row could not be added.
        auto *row = qobject_cast<QVBoxLayout *>(layout());
        auto *inner = new QWidget(this);
        auto *h = new QHBoxLayout(inner);
        constexpr int bayrakAlani = 44;  // the flag painted at the left and its gap
        h->setContentsMargins(bayrakAlani, 0, 0, 0);
        h->addWidget(new AppText(name, [](const AppThemeContext &t) {
            return t.text().bodyLarge.withWeight(700).withColor(t.colors().textPrimary);
        }, inner), 1);
        m_check = new GlyphIcon(VeliIcons::check, 20, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, inner);
        h->addWidget(m_check);
        row->addWidget(inner);
        // With this as the context, Qt drops the connection when the row is destroyed. The first
        // refresh() below needs m_check, so it comes after the glyph is created.
        connect(&Translations::notifier(), &TranslationsNotifier::localeChanged, this, [this] { refresh(); });
        refresh();
    }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        // The card paints first, then the tint and the badge circle over it; the name and the
        // check mark are child widgets and are drawn later, on top.
        AppCard::paintEvent(e);
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(t.colors().primary.shade500, 0.08));
            p.drawRoundedRect(QRectF(rect()), 12, 12);
        }
        // The circle is 32 wide, starts 16 from the left and is centred in height: a row 64 high
        // puts its top at (64 - 32) / 2 = 16.
        const QRectF c(16, (height() - 32) / 2.0, 32, 32);
        p.setBrush(withAlpha(t.colors().primary.shade500, 0.15));
        p.drawEllipse(c);
        p.setPen(t.colors().primary.shade600);
        p.setFont(t.text().labelSmall.withWeight(800).font());
        p.drawText(c, Qt::AlignCenter, m_badge);
    }

private:
    void refresh()
    {
        // An unset locale counts as Turkish, so a row is marked even before a choice was made.
        const QString current = Translations::locale().isEmpty() ? QStringLiteral("tr_TR") : Translations::locale();
        // Just the first two letters are compared: "en_GB" would mark the row made for "en_US".
        m_selected = current.left(2) == m_lang;
        m_check->setVisible(m_selected);
        // The check mark and the tint are visual, so the state is also given in words for screen
        // readers.
        setAccessibleDescription(m_selected ? QStringLiteral("Seçili") : QString());
        update();
    }
    QString m_lang;
    QString m_badge;
    GlyphIcon *m_check;
    bool m_selected = false;
};
} // namespace

VeliDilAyarlariView::VeliDilAyarlariView(QWidget *parent) : AppDetailPage({.bar = AppDetailPage::Bar::bold}, parent)
{
    setObjectName(QStringLiteral("veliDilAyarlariView"));
    simpleScaffold(this, QStringLiteral("Dil"), QString(), scrolled([](QVBoxLayout *col, QWidget *content) {
        col->addWidget(new DilSatiri(QStringLiteral("tr_TR"), QStringLiteral("Türkçe"), QStringLiteral("TR"), content));
        col->addWidget(new DilSatiri(QStringLiteral("en_US"), QStringLiteral("English"), QStringLiteral("EN"), content));
    }));
}

// ---- VeliYeniliklerView ------------------------------------------------------------------------

VeliYeniliklerView::VeliYeniliklerView(QWidget *parent) : AppDetailPage({.bar = AppDetailPage::Bar::bold}, parent)
{
    setObjectName(QStringLiteral("veliYeniliklerView"));
    simpleScaffold(this, QStringLiteral("Yenilikler"), QString(), scrolled([](QVBoxLayout *col, QWidget *content) {
        auto *inner = new QWidget;
        auto *c = new QVBoxLayout(inner);
        c->setContentsMargins(0, 0, 0, 0);
        auto *top = new QHBoxLayout;
        top->addWidget(new AppStatusPill(QStringLiteral("v1.0.0"), AppThemeContext(content).colors().primary.shade500, std::nullopt, inner));
        top->addStretch();
        c->addLayout(top);
        c->addWidget(new AppText(QStringLiteral("İlk Sürüm"), [](const AppThemeContext &t) {
            return t.text().bodyLarge.withWeight(700).withColor(t.colors().textPrimary);
        }, inner));
        auto *text = new AppText(QStringLiteral("Zivezov Idar ailesi olarak hoş geldiniz! Bu sürümde günlük akış, gün sonu, mesajlaşma, ödemeler ve gelişim raporu modülleri yer alıyor."),
                                 [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().textSecondary); }, inner);
        text->setWrap(true);
        c->addWidget(text);
        col->addWidget(new AppCard(inner, AppCardOptions{}, content));
    }));
}

// ---- VeliKullanimKilavuzuView ------------------------------------------------------------------

VeliKullanimKilavuzuView::VeliKullanimKilavuzuView(QWidget *parent) : AppDetailPage({.bar = AppDetailPage::Bar::bold}, parent)
{
    setObjectName(QStringLiteral("veliKullanimKilavuzuView"));
    // Static, so the lambda below can use the list without capturing it, and it is built once for
    // all instances of the page.
    static const QList<std::pair<QString, QString>> adimlar{
        {QStringLiteral("Çocuğunuzu seçin"), QStringLiteral("Birden fazla çocuğunuz varsa Menü > Çocuklarım altından aktif çocuğu seçin.")},
        {QStringLiteral("Günlük akışı takip edin"), QStringLiteral("Öğretmenin paylaştığı fotoğraf, video ve gün sonu raporlarını görün.")},
        {QStringLiteral("Mesaj atın"), QStringLiteral("Yönetici veya öğretmenle birebir sohbet başlatın.")},
        {QStringLiteral("Görüşme talep edin"), QStringLiteral("Görüşmelerim bölümünden öğretmen/yönetici ile randevu oluşturun.")},
        {QStringLiteral("Ödemeleri kontrol edin"), QStringLiteral("Ödenen, ödenmedi ve kalan tutarları tek bakışta görün.")},
        {QStringLiteral("Aktivite izni verin"), QStringLiteral("Yaklaşan etkinlikler için onay/red kararı verin.")},
        {QStringLiteral("Geliş bildirimi (Kurum Zili)"), QStringLiteral("Çocuğu teslim ya da almaya geleceğinizi tahmini süre ile bildirin.")},
    };
    simpleScaffold(this, QStringLiteral("Kullanım Kılavuzu"), QString(), scrolled([](QVBoxLayout *col, QWidget *content) {
        auto *head = new QWidget;
        auto *hl = new QHBoxLayout(head);
        hl->setContentsMargins(0, 0, 0, 0);
        // White in every theme, because the card behind has the coloured gradient set below and
        // not the usual surface.
        hl->addWidget(new GlyphIcon(VeliIcons::kilavuz, 24, [](const AppThemeContext &) { return QColor(Qt::white); }, head));
        hl->addWidget(new AppText(QStringLiteral("Adım adım Zivezov Idar kullanımı"), [](const AppThemeContext &t) {
            return t.text().titleMedium.withWeight(800).withColor(Qt::white);
        }, head), 1);
        GradientSpec g;
        // Used while the page is being built, for the gradient and the number pills; the text
        // callbacks get a context of their own as th.
        const AppThemeContext t(content);
        g.colors = {t.colors().primary.shade500, t.colors().secondary.shade500};
        col->addWidget(new AppCard(head, AppCardOptions{.gradient = g}, content));
        int no = 0;
        for (const auto &[title, text] : adimlar) {
            // Raised before use, so the numbers follow the order of the list from 1 to 7.
            ++no;
            auto *inner = new QWidget;
            auto *row = new QHBoxLayout(inner);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(AppGap::sm());
            auto *num = new AppStatusPill(QString::number(no), t.colors().primary.shade500, std::nullopt, inner);
            num->setObjectName(QStringLiteral("adimNo"));
            row->addWidget(num, 0, Qt::AlignTop);
            auto *c = new QVBoxLayout;
            c->addWidget(new AppText(title, [](const AppThemeContext &th) {
                return th.text().bodyLarge.withWeight(700).withColor(th.colors().textPrimary);
            }, inner));
            auto *body = new AppText(text, [](const AppThemeContext &th) {
                return th.text().bodyMedium.withColor(th.colors().textSecondary);
            }, inner);
            body->setWrap(true);
            c->addWidget(body);
            row->addLayout(c, 1);
            col->addWidget(new AppCard(inner, AppCardOptions{}, content));
        }
    }));
}
