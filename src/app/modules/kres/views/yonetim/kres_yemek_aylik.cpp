/*
 * Edits a month of daily menus and a five-day weekly template on one page. Each day that is opened
 * gets a form holding its current text and the stored menu it is measured against; the forms
 * outlive their cards, which are thrown away and rebuilt as days open and close. rehydrate()
 * brings the forms up to date with the stored month and must run before edits are looked for, as
 * onayla() and kaydet() do. The template has its own forms, compared directly with the stored
 * template, and is saved separately. Typing goes through alanlar() into a form, and the save
 * methods pass plain copies to the controller.
 */
#include "app/modules/kres/views/yonetim/kres_yemek_aylik.h"

#include "app/core/page/load_region.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_tint_box.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using C = KresYemekController;
using Menu = C::Menu;
const QString kLog = QStringLiteral("kres.yemek.aylik");
// Template days are numbered 1 to 5, so day n has its name at index n - 1.
const QStringList kGunAdlari{QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"), QStringLiteral("Per"),
                             QStringLiteral("Cum")};

// A label and emoji paired with a pointer to the Menu member they stand for, so the input fields
// and the summary loop over one table. A further meal needs only a new entry in ogunler(), whose
// order is also the display order.
struct Ogun {
    QString etiket, emoji;
    QString Menu::*uye;
};
const QList<Ogun> &ogunler()
{
    static const QList<Ogun> o{{QStringLiteral("Kahvaltı"), QStringLiteral("🍳"), &Menu::kahvalti},
                               {QStringLiteral("Öğle"), QStringLiteral("🍲"), &Menu::ogle},
                               {QStringLiteral("İkindi"), QStringLiteral("🍰"), &Menu::ikindi},
                               {QStringLiteral("Not"), QStringLiteral("📝"), &Menu::notlar}};
    return o;
}

} // namespace

YemekAylikBody::YemekAylikBody(std::shared_ptr<KresYemekController> c, QWidget *parent) : QWidget(parent), m_c(std::move(c))
{
    setObjectName(QStringLiteral("yemekAylikBody"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::sm());
    v->setSpacing(AppGap::xs());
    // Callbacks handed to other widgets and to the controller may run after this widget is gone,
    // so they check this pointer before use.
    QPointer<YemekAylikBody> self(this);
    v->addWidget(ayNavigator());

    ScrollColumn body = makeScrollColumn(AppGap::xsSm());
    QWidget *content = body.content;
    body.column->addWidget(sablonPanel());
    LoadViews views;
    auto ctl = m_c;
    views.retry = [ctl] { ctl->spawn(ctl->aylikYukle(true)); };
    views.errorTitle = QStringLiteral("Aylık menü yüklenemedi");
    body.column->addWidget(LoadRegion::of<C::Ay>(content, m_c->ayMenuleri, [self](const C::Ay &) -> QWidget * {
        auto *w = new QWidget;
        auto *col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::xs());
        if (!self) return w;
        // The forms must take in the new month before the cards are made, because gunKarti() reads
        // summaries and open fields from them. The old card entries are dropped because they
        // belong to the previous build.
        self->rehydrate();
        self->m_kartlar.clear();
        self->m_gunKolon = col;
        // Makes one card for each day of the month, keyed by ISO date: February 2024 runs from
        // "2024-02-01" to "2024-02-29". The forms, the cards and the stored menus all use this
        // same key format.
        const QDate ilk = self->m_c->seciliAy.peek();
        for (int d = 1; d <= ilk.daysInMonth(); ++d)
            col->addWidget(self->gunKarti(QDate(ilk.year(), ilk.month(), d).toString(QStringLiteral("yyyy-MM-dd"))));
        return w;
    }, std::move(views)));
    body.column->addStretch();
    v->addWidget(body.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(0, 0, 0, AppGap::xs())), 1);

    auto *kaydetBtn = new AppActionButton(QStringLiteral("Tümünü Kaydet"), AppActionButton::Variant::filled, this);
    kaydetBtn->setGlyph(Lucide::check);
    kaydetBtn->setExpanding(true);
    kaydetBtn->setHeight(48);
    connect(kaydetBtn, &QAbstractButton::clicked, this, [this] { kaydet(); });
    bindBusy(kaydetBtn, m_c->ayKaydetme);
    v->addWidget(kaydetBtn);

    // The template forms follow the template store, unless they hold edits of their own.
    m_subs.push_back(m_c->sablon.listen([self] {
        // Without a stored template there is nothing to copy. On the first load m_sablonYuklu is
        // still false, so the forms are filled; later values are taken only if the forms match the
        // store, which is also the case when a save brings back what was typed.
        if (!self || !self->m_c->sablon.hasValue()) return;
        if (self->m_sablonYuklu && self->sablonDegisti()) return;
        self->sabloniHydrate();
    }));
    // The template may already be loaded when the page is built, so the forms are filled now and
    // not left waiting for the next change.
    if (m_c->sablon.hasValue()) sabloniHydrate();
}

YemekAylikBody::~YemekAylikBody() = default;

QWidget *YemekAylikBody::ayNavigator()
{
    auto c = m_c;
    QPointer<YemekAylikBody> self(this);
    // A month change drops the opened days (the template forms stay).
    const auto git = [self, c](QDate hedef) {
        if (!self) return;
        // Passes false because template edits survive a month change and need no question. The
        // forms are cleared before the new month is selected; if they stayed, rehydrate() would
        // measure one month's texts against another month's menus, and kaydet() could send them.
        self->onayla(false, [self, c, hedef] {
            if (self) {
                self->m_formlar.clear();
                self->m_sira.clear();
                self->m_acikGun.reset();
            }
            c->aySec(hedef);
        });
    };
    auto *serit = new AppMonthStrip(c->seciliAy.peek(), git, AylikKit::aySecimi(), this);
    serit->setObjectName(QStringLiteral("yemekAyi"));
    // The strip takes its month from the controller, so it also follows a change made elsewhere.
    effect(serit, [serit, c] { serit->setMonth(c->seciliAy()); });
    return serit;
}

// The stored menu in trimmed form, or an empty one if the month isn't loaded or has no entry for
// the day. Baselines come from here, so dirty() has to trim only the typed side.
YemekAylikBody::Menu YemekAylikBody::bazOf(const QString &tarih) const
{
    return m_c->ayMenuleri.hasValue() ? m_c->ayMenuleri.value().value(tarih).trimmed() : Menu{};
}

// A day that was never opened has no form and can't be changed. With "Çorba" stored, typing "Çorba
// " leaves the day unchanged, as outer spaces don't count.
bool YemekAylikBody::dirty(const QString &tarih) const
{
    const auto it = m_formlar.find(tarih);
    return it != m_formlar.end() && it->second.metin.trimmed() != it->second.baz;
}

bool YemekAylikBody::gunlerDegisti() const
{
    for (const QString &t : m_sira)
        if (dirty(t)) return true;
    return false;
}

// The store itself is the baseline here, so both the forms and the store must be loaded before a
// difference means anything. A changed switch counts as an edit just like a changed text, and a
// day missing on either side compares as an empty menu.
bool YemekAylikBody::sablonDegisti() const
{
    if (!m_sablonYuklu || !m_c->sablon.hasValue()) return false;
    const C::Sablon &s = m_c->sablon.value();
    if (m_otomatik != s.aktif) return true;
    for (int w = 1; w <= 5; ++w)
        if (m_sablonFormlari.value(w).trimmed() != s.gunler.value(w).trimmed()) return true;
    return false;
}

void YemekAylikBody::onayla(bool sablonDa, std::function<void()> devam)
{
    // The month's region takes a saved month in on its next rebuild, a turn later: the
    // question is asked of the stored month as it is now.
    rehydrate();
    // With nothing to lose, devam runs at once, before this method returns. Otherwise it runs
    // after the dialog, and only if the user agrees and the widget still exists, so callers must
    // not rely on it having run.
    if (!gunlerDegisti() && !(sablonDa && sablonDegisti())) return devam();
    spawnDetached([](QPointer<YemekAylikBody> self, std::function<void()> devam) -> QCoro::Task<> {
        const bool evet = co_await showConfirmDialog(self, QStringLiteral("Kaydedilmemiş değişiklikler"),
                                                     QStringLiteral("Kaydedilmemiş menü değişiklikleriniz var. Atıp devam edilsin mi?"),
                                                     QStringLiteral("Değişiklikleri at"), true);
        if (evet && self) devam();
    }(this, std::move(devam)), kLog);
}

// Creates the form on first use with the text equal to its baseline, so opening a day is not an
// edit in itself. The date joins m_sira only at creation, which keeps that list free of duplicates
// and in the order the days were opened.
YemekAylikBody::Form &YemekAylikBody::form(const QString &tarih)
{
    auto it = m_formlar.find(tarih);
    if (it == m_formlar.end()) {
        const Menu baz = bazOf(tarih);
        it = m_formlar.emplace(tarih, Form{baz, baz}).first;
        m_sira.append(tarih);
    }
    return it->second;
}

// A changed form keeps its texts and takes the new stored menu as its baseline; an untouched
// one shows the new menu.
void YemekAylikBody::rehydrate()
{
    if (!m_c->ayMenuleri.hasValue()) return;
    // The region's builder, onayla() and kaydet() all call this, so a version already taken in
    // ends the call here.
    const quint64 v = m_c->ayMenuleri.valueVersion();
    if (v == m_ayVersiyon) return;
    m_ayVersiyon = v;
    for (auto &[tarih, f] : m_formlar) {
        const Menu yeni = bazOf(tarih);
        // The comparison needs the old baseline, so it comes before the baseline is replaced. With
        // baseline "A", typed "B" and newly stored "C", the text stays "B" and the day is still
        // changed; if "B" was stored, it now counts as unchanged.
        if (f.metin.trimmed() == f.baz) f.metin = yeni;
        f.baz = yeni;
    }
}

// Prefers the form's text to the stored menu, so unsaved typing shows in the card's header. Blank
// meals are skipped: breakfast "Peynir" and afternoon "Kek" give "🍳 Peynir   🍰 Kek". An empty
// result means the day has no menu, and callers test for that.
QString YemekAylikBody::ozet(const QString &tarih) const
{
    const auto it = m_formlar.find(tarih);
    const Menu m = it != m_formlar.end() ? it->second.metin : (m_c->ayMenuleri.hasValue() ? m_c->ayMenuleri.value().value(tarih) : Menu{});
    QStringList parts;
    for (const Ogun &o : ogunler()) {
        const QString t = (m.*o.uye).trimmed();
        if (!t.isEmpty()) parts << o.emoji + QLatin1Char(' ') + t;
    }
    return parts.join(QStringLiteral("   "));
}

// Builds the four inputs for a day or a template day. The menu is fetched through a function on
// each keystroke and not kept as a pointer, because the forms can be cleared or refilled while the
// inputs exist; null means the owner is gone. The inputs take their text once, so showing new
// stored values needs a rebuild.
QWidget *YemekAylikBody::alanlar(std::function<Menu *()> menu, std::function<void()> degisti, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxsXs());
    const Menu bas = menu() ? *menu() : Menu{};
    for (const Ogun &o : ogunler()) {
        auto *ctl = new TextEditingController(bas.*o.uye, w);
        auto *f = new AppFormTextField(ctl, o.etiket, QString(), w);
        f->setAccessibleName(o.etiket);
        f->setLeading(appMetin(o.emoji, [](const AppThemeContext &t) { return t.text().bodyLarge; }));
        QObject::connect(ctl, &TextEditingController::textChanged, w, [menu, uye = o.uye, degisti](const QString &t) {
            // The text is written before degisti() runs, since a day's callback reads it back for
            // the summary.
            if (Menu *m = menu()) m->*uye = t;
            degisti();
        });
        v->addWidget(f);
    }
    return w;
}

QWidget *YemekAylikBody::gunKarti(const QString &tarih)
{
    const QDate gun = QDate::fromString(tarih, QStringLiteral("yyyy-MM-dd"));
    const bool acik = m_acikGun == tarih;
    QPointer<YemekAylikBody> self(this);
    // The open and changed states are passed as questions, not values, so a repaint is enough to
    // show a new state.
    auto *kutu = AylikKit::gunKutusu([self, tarih] { return self && self->m_acikGun == tarih; },
                                     [self, tarih] { return self && self->dirty(tarih); });
    kutu->setObjectName(QStringLiteral("yemekGunKarti"));
    kutu->setAccessibleName(tarih);
    auto *v = new QVBoxLayout(kutu);
    v->setContentsMargins(AppGap::xsSm(), AppGap::xs(), AppGap::xsSm(), AppGap::xs());
    v->setSpacing(AppGap::xs());
    auto *ust = new AppTintBox([](const AppThemeContext &) { return AppTintBox::Look{Qt::transparent, Qt::transparent, {}}; },
                                [self, tarih] { if (self) self->toggle(tarih); }, kutu);
    ust->setAccessibleName(QLocale(QLocale::Turkish).toString(gun, QStringLiteral("d MMMM dddd")));
    auto *h = new QHBoxLayout(ust);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xsSm());
    h->addWidget(AylikKit::gunRozeti(gun, [self, tarih] { return self && !self->ozet(tarih).isEmpty(); }, ust));
    const QString oz = ozet(tarih);
    auto *ozetYazi = appMetin(oz.isEmpty() ? QStringLiteral("Menü girilmemiş") : oz, [self, tarih](const AppThemeContext &t) {
        const bool bos = !self || self->ozet(tarih).isEmpty();
        return bos ? t.text().bodyMedium.withColor(t.colors().textTertiary) : t.text().bodyMedium.withWeight(600).withColor(t.colors().textSecondary);
    }, false, ust);
    ozetYazi->setObjectName(QStringLiteral("gunOzeti"));
    ozetYazi->setWrap(true);
    ozetYazi->setMaxLines(acik ? 3 : 1);
    h->addWidget(ozetYazi, 1);
    h->addWidget(new GlyphIcon(acik ? Lucide::chevronUp : Lucide::chevronDown, 18,
                               [](const AppThemeContext &t) { return t.colors().textSecondary; }, ust));
    v->addWidget(ust);
    // Records the parts ustTazele() and kartiYenile() need later. An earlier entry for the same
    // day is overwritten, so a caller that still needs the old card must take its pointer first.
    m_kartlar.insert(tarih, Kart{kutu, ozetYazi});
    if (acik) {
        form(tarih);
        v->addWidget(alanlar([self, tarih]() -> Menu * { return self ? &self->form(tarih).metin : nullptr; },
                             [self, tarih] { if (self) self->ustTazele(tarih); }, kutu));
    }
    return kutu;
}

// Refreshes a card in place while the user types. Rebuilding it with kartiYenile() would destroy
// the input being typed in, so only the summary text is set and the boxes repainted.
void YemekAylikBody::ustTazele(const QString &tarih)
{
    const auto it = m_kartlar.constFind(tarih);
    if (it == m_kartlar.constEnd()) return;
    const QString oz = ozet(tarih);
    if (it->ozet) it->ozet->setText(oz.isEmpty() ? QStringLiteral("Menü girilmemiş") : oz);
    if (it->kutu) {
        it->kutu->update();
        for (auto *k : it->kutu->findChildren<AppTintBox *>()) k->update();
    }
}

void YemekAylikBody::kartiYenile(const QString &tarih)
{
    const auto it = m_kartlar.constFind(tarih);
    if (it == m_kartlar.constEnd() || !it->kutu || !m_gunKolon) return;
    // Taken before gunKarti() runs, because that call replaces this map entry with the new card.
    QWidget *eski = it->kutu;
    AylikKit::kartDegistir(m_gunKolon, eski, gunKarti(tarih));
}

void YemekAylikBody::tumKartlariYenile()
{
    // keys() returns a copy, so the entries gunKarti() writes during the loop don't disturb it.
    for (const QString &tarih : m_kartlar.keys()) kartiYenile(tarih);
}

// Keeps at most one day open. The state changes before any card is rebuilt, because gunKarti()
// reads m_acikGun: with the 3rd open, a click on the 5th rebuilds the 3rd closed and then the 5th
// open. The form of a closed day stays, along with its unsaved text.
void YemekAylikBody::toggle(const QString &tarih)
{
    const std::optional<QString> onceki = m_acikGun;
    if (onceki == tarih) {
        m_acikGun.reset();
    } else {
        form(tarih);
        m_acikGun = tarih;
    }
    if (onceki && *onceki != tarih) kartiYenile(*onceki);
    kartiYenile(tarih);
}

QWidget *YemekAylikBody::sablonPanel()
{
    QPointer<YemekAylikBody> self(this);
    QWidget *kutu = m_sablon.kur(this, QStringLiteral("yemekSablonPaneli"), QStringLiteral("Bir kez tanımla, otomatik uygulansın"), [self] {
        if (self) self->sablonGovdesiniKur();
    });
    sablonGovdesiniKur();
    return kutu;
}

void YemekAylikBody::sablonGovdesiniKur()
{
    QPointer<YemekAylikBody> self(this);
    // The builder runs when the region needs a body, so it returns a blank widget and not null if
    // the page is gone by then.
    m_sablon.bolgeyiKur(m_c, [self]() -> QWidget * { return self ? self->sablonGovdesi() : new QWidget; });
}

QWidget *YemekAylikBody::sablonGovdesi()
{
    QPointer<YemekAylikBody> self(this);
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("yemekSablonGovdesi"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xs());
    v->addWidget(appCizgi(w));
    for (int gun = 1; gun <= 5; ++gun) {
        auto *bolum = new AppTintBox([](const AppThemeContext &t) { return AppTintBox::Look{Qt::transparent, t.colors().border, {}}; }, {}, w);
        bolum->setObjectName(QStringLiteral("sablonGunu"));
        bolum->setAccessibleName(kGunAdlari.at(gun - 1));
        auto *bv = new QVBoxLayout(bolum);
        bv->setContentsMargins(AppGap::xs(), AppGap::xs(), AppGap::xs(), AppGap::xs());
        bv->setSpacing(AppGap::xxsXs());
        auto *cip = new AppTintBox([](const AppThemeContext &t) {
            const QColor p = t.colors().primary.shade500;
            return AppTintBox::Look{withAlpha(p, 0.12), withAlpha(p, 0.12), {}};
        }, {}, bolum);
        auto *cl = new QHBoxLayout(cip);
        cl->setContentsMargins(AppGap::xs(), AppGap::hair(), AppGap::xs(), AppGap::hair());
        cl->addWidget(appMetin(kGunAdlari.at(gun - 1), [](const AppThemeContext &t) { return t.text().labelMedium.withWeight(700).withColor(t.colors().primary.shade700); }, false, cip));
        bv->addWidget(cip, 0, Qt::AlignLeft);
        m_sablonFormlari[gun];
        // Template days have no summary to refresh, so the change callback is empty;
        // sablonDegisti() finds edits by comparing.
        bv->addWidget(alanlar([self, gun]() -> Menu * { return self ? &self->m_sablonFormlari[gun] : nullptr; }, [] {}, bolum));
        v->addWidget(bolum);
    }
    // The switch reaches the backend with the next template save.
    v->addWidget(AylikKit::otomatikSatiri(w, true, m_otomatik, this, [self](bool on) {
        if (self) self->m_otomatik = on;
    }));
    v->addWidget(AylikKit::sablonKaydetDugmesi(w, m_c->sablonKaydetme, this, [self] {
        if (self) self->sabloniKaydet();
    }));
    return w;
}

// Replaces the template forms with the stored template, so callers must first make sure no edits
// would be lost. m_sablonYuklu is set only when a value was read, which is what permits a save
// later.
void YemekAylikBody::sabloniHydrate()
{
    m_sablonFormlari.clear();
    if (m_c->sablon.hasValue()) {
        const C::Sablon &s = m_c->sablon.value();
        for (int w = 1; w <= 5; ++w) m_sablonFormlari.insert(w, s.gunler.value(w));
        m_otomatik = s.aktif;
        m_sablonYuklu = true;
    }
    // Open inputs keep their old text, so the panel body has to be rebuilt. It is queued for a
    // later event loop turn, outside the store notification that may have led here, and is dropped
    // if this widget is destroyed first.
    if (m_sablon.acik) QMetaObject::invokeMethod(this, [this] { sablonGovdesiniKur(); }, Qt::QueuedConnection);
}

void YemekAylikBody::kaydet()
{
    if (m_c->ayKaydetme.peekBusy()) return;
    if (!m_c->ayMenuleri.hasValue()) return AppToast::warning(QStringLiteral("Ayın menüleri henüz yüklenmedi"));
    // Takes in the latest stored month first, so days that already match it are not sent again.
    rehydrate();
    QList<QPair<QString, Menu>> gunler;
    for (const QString &tarih : m_sira) {
        // Only changed days go out, in the order they were opened: three opened days with one
        // edited give one entry. A day whose text was cleared counts as changed and is sent as an
        // empty menu.
        if (!dirty(tarih)) continue;
        gunler.append({tarih, m_formlar.at(tarih).metin.trimmed()});
    }
    // The task holds the controller and its own copy of the menus, not this widget, so a save goes
    // on if the page closes.
    spawnDetached([](std::shared_ptr<C> c, QList<QPair<QString, Menu>> gunler) -> QCoro::Task<> {
        co_await c->aylikKaydet(std::move(gunler));
    }(m_c, std::move(gunler)), kLog);
}

void YemekAylikBody::sabloniKaydet()
{
    if (m_c->sablonKaydetme.peekBusy()) return;
    // Only over a template that was read: never an empty template over a stored one.
    if (!m_sablonYuklu) return AppToast::warning(QStringLiteral("Haftalık şablon henüz yüklenmedi"));
    // Unlike the daily save, this sends every filled day whether or not it changed, and leaves
    // blank days out. With Monday and Wednesday filled, the list holds days 1 and 3, together with
    // the state of the switch.
    QList<QPair<int, Menu>> satirlar;
    for (int gun = 1; gun <= 5; ++gun) {
        const Menu m = m_sablonFormlari.value(gun).trimmed();
        if (m.bos()) continue;
        satirlar.append({gun, m});
    }
    spawnDetached([](std::shared_ptr<C> c, bool aktif, QList<QPair<int, Menu>> satirlar) -> QCoro::Task<> {
        co_await c->sablonKaydet(aktif, std::move(satirlar));
    }(m_c, m_otomatik, std::move(satirlar)), kLog);
}
