/*
 * Edits a class's lessons on one card per day of the month, beside a weekly template that can be
 * copied over that month. Edits live in drafts: rows() makes a day's draft from the controller's
 * data on first use, and m_sablonDraft holds the template's weekdays 1 to 5. Drafts are compared
 * with the stored lessons through normal(), so untitled rows do not count as changes. Typing
 * refreshes a card's header in place, while opening, adding or removing rebuilds the card. A
 * change of class or month passes onayla first and then drops the drafts; kaydet and sabloniKaydet
 * hand the edits to the controller.
 */
#include "app/modules/kres/views/yonetim/kres_ders_aylik.h"

#include "app/core/page/load_region.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_time_field.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/core/ui/kit/app_tint_box.h"
#include "app/modules/kres/controllers/kres_ders_controller.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QAbstractSpinBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>
#include <QTime>
#include <QVBoxLayout>

namespace {

using C = KresDersController;
using Satir = DersAylikBody::Satir;
using Satirlar = DersAylikBody::Satirlar;
const QString kLog = QStringLiteral("kres.ders.aylik");
// Indexed by Qt's weekday number minus one: 1 gives "Pzt" and 5 gives "Cum". There are no weekend
// entries, so callers must stay within 1 to 5.
const QStringList kGunAdlari{QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"), QStringLiteral("Per"),
                             QStringLiteral("Cum")};

// The titled rows, trimmed, numbered by position: what is compared and what is sent.
QList<C::DersGirdisi> normal(const Satirlar &rows)
{
    QList<C::DersGirdisi> out;
    for (const Satir &r : rows) {
        // A row without a title is a blank still being filled in; it is neither compared nor sent.
        if (r.baslik.trimmed().isEmpty()) continue;
        // The number is the count of rows kept so far, so blanks leave no gap: "İngilizce", an
        // empty row and "Müzik" become 0 and 1.
        out.append(C::DersGirdisi{.baslangic = r.basla.trimmed(), .bitis = r.bitis.trimmed(), .baslik = r.baslik.trimmed(),
                                  .aciklama = r.aciklama.trimmed(), .sira = QString::number(out.size())});
    }
    return out;
}

// Turns stored lessons into editable rows. The stored order number is left out, because normal()
// numbers the rows again by position.
Satirlar satirlarOf(const QList<C::DersGirdisi> &list)
{
    Satirlar out;
    for (const C::DersGirdisi &g : list)
        if (!g.baslik.trimmed().isEmpty()) out.append({g.baslik, g.baslangic, g.bitis, g.aciklama});
    return out;
}

// A row keeps an unfinished entry as typed, so that it is refused here.
bool saatGecerli(const QString &t) { return t.isEmpty() || AppTimeField::parse(t).has_value(); }

// The reason the titled rows cannot be sent, or none.
std::optional<QString> saatHatasi(const Satirlar &rows)
{
    // Working on normal() means that a bad time in an untitled row does not block the save.
    for (const C::DersGirdisi &g : normal(rows)) {
        if (!saatGecerli(g.baslangic) || !saatGecerli(g.bitis)) return QStringLiteral("Saatleri SS:DD biçiminde girin (örn. 09:30)");
        // The times are compared as text, and only when both are given. A lesson from 09:30 to
        // 09:00 is refused, one from 09:30 to 09:30 passes, and one without an end is not
        // compared.
        if (!g.baslangic.isEmpty() && !g.bitis.isEmpty() && g.bitis < g.baslangic)
            return QStringLiteral("Bitiş saati başlangıçtan önce olamaz");
    }
    return std::nullopt;
}

AppText *metin(const QString &text, std::function<TextStyle(const AppThemeContext &)> style, QWidget *parent)
{
    return appMetin(text, std::move(style), false, parent);
}

} // namespace

// Lays out the class filter, the month strip, the scrolling body and the save bar. The callbacks
// carry a QPointer to this widget, since a dialog may be answered or data may arrive after it is
// gone.
DersAylikBody::DersAylikBody(std::shared_ptr<KresDersController> c, std::function<QWidget *(Gecis)> sinifFiltresi, QWidget *parent)
    : QWidget(parent), m_c(std::move(c))
{
    setObjectName(QStringLiteral("dersAylikBody"));
    auto *v = new QVBoxLayout(this);
    v->setSpacing(AppGap::xs());
    QPointer<DersAylikBody> self(this);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::sm());
    // A class change drops the days and the template rows, which belong to the previous class.
    v->addWidget(appSabitYukseklik(sinifFiltresi([self](std::function<void()> devam) {
        if (!self) return;
        self->onayla(true, [self, devam] {
            if (self) {
                self->draftSifirla();
                self->m_sablonDraft.clear();
                // With the flag down, the listener below takes the next template without looking
                // for edits, and sabloniKaydet refuses to send until that template has come.
                self->m_sablonYuklu = false;
            }
            devam();
        });
    })));
    v->addWidget(ayNavigator());

    ScrollColumn body = makeScrollColumn(AppGap::xsSm());
    QWidget *content = body.content;
    body.column->addWidget(sablonPanel());
    LoadViews views;
    auto ctl = m_c;
    views.retry = [ctl] { ctl->spawn(ctl->aylikYukle(true)); };
    views.errorTitle = QStringLiteral("Aylık ders programı yüklenemedi");
    body.column->addWidget(LoadRegion::of<C::Ay>(content, m_c->ayDersleri, [self](const C::Ay &) -> QWidget * {
        auto *w = new QWidget;
        auto *col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::xs());
        if (!self) return w;
        // Cards built earlier are no longer the ones on show, so their entries must go before
        // gunKarti registers the new ones.
        self->m_kartlar.clear();
        // kartiYenile needs this column to swap a single card without building the month again.
        self->m_gunKolon = col;
        const QDate ilk = self->m_c->seciliAy.peek();
        // One card per calendar day, weekends included; February 2024 gives the keys "2024-02-01"
        // to "2024-02-29". The same text is the key of the drafts, the cards and the controller's
        // month.
        for (int d = 1; d <= ilk.daysInMonth(); ++d)
            col->addWidget(self->gunKarti(QDate(ilk.year(), ilk.month(), d).toString(QStringLiteral("yyyy-MM-dd"))));
        return w;
    }, std::move(views)));
    body.column->addStretch();
    v->addWidget(body.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(0, 0, 0, AppGap::xs())), 1);

    // The save bar.
    auto *bar = new QWidget(this);
    auto *bl = new QHBoxLayout(bar);
    bl->setContentsMargins(0, AppGap::xxs(), 0, 0);
    auto *kaydetBtn = new AppActionButton(QStringLiteral("Tümünü Kaydet"), AppActionButton::Variant::filled, bar);
    kaydetBtn->setGlyph(Lucide::check);
    kaydetBtn->setExpanding(true);
    kaydetBtn->setHeight(48);
    connect(kaydetBtn, &QAbstractButton::clicked, this, [this] { kaydet(); });
    bindBusy(kaydetBtn, m_c->ayKaydetme);
    bl->addWidget(kaydetBtn);
    v->addWidget(bar);

    // The template rows follow the template store, unless they hold edits of their own.
    m_subs.push_back(m_c->sablon.listen([self] {
        if (!self || !self->m_c->sablon.hasValue()) return;
        if (self->m_sablonYuklu && self->sablonDegisti()) return;
        self->sabloniHydrate();
    }));
    // Covers a template that was already loaded before this widget began to listen.
    if (m_c->sablon.hasValue()) sabloniHydrate();
}

DersAylikBody::~DersAylikBody() = default;

// Each choice in the strip goes through onayla before the controller changes month. Template edits
// are not asked about, since the template belongs to no month and survives the move.
QWidget *DersAylikBody::ayNavigator()
{
    auto c = m_c;
    QPointer<DersAylikBody> self(this);
    const auto git = [self, c](QDate hedef) {
        if (!self) return;
        self->onayla(false, [self, c, hedef] {
            // Must come before the new month is selected. Drafts left from the old month would be
            // compared with a month that lacks their dates, count as changed and be sent with the
            // next save.
            if (self) self->draftSifirla();
            c->aySec(hedef);
        });
    };
    auto *serit = new AppMonthStrip(c->seciliAy.peek(), git, AylikKit::aySecimi(), this);
    serit->setObjectName(QStringLiteral("dersAyi"));
    // Keeps the strip on the controller's month when seciliAy changes.
    effect(serit, [serit, c] { serit->setMonth(c->seciliAy()); });
    return serit;
}

// A day without a draft was never touched and is clean. The draft is compared with the stored
// lessons, or with an empty list when the month has no value or no entry for the date. Both sides
// go through normal(), so adding a blank row or a trailing space is no change, while swapping two
// lessons is.
bool DersAylikBody::dirty(const QString &tarih) const
{
    const auto it = m_draft.find(tarih);
    if (it == m_draft.end()) return false;
    const QList<C::DersGirdisi> baz = m_c->ayDersleri.hasValue() ? m_c->ayDersleri.value().value(tarih) : QList<C::DersGirdisi>();
    return normal(it->second) != normal(satirlarOf(baz));
}

// m_sira also holds days that were only opened, so each one has to be compared.
bool DersAylikBody::gunlerDegisti() const
{
    for (const QString &t : m_sira)
        if (dirty(t)) return true;
    return false;
}

// False until a template has been read, as there is nothing to compare with. The auto-apply switch
// alone counts as a change, because it is saved together with the rows.
bool DersAylikBody::sablonDegisti() const
{
    if (!m_sablonYuklu || !m_c->sablon.hasValue()) return false;
    const C::Sablon &s = m_c->sablon.value();
    if (m_otomatik != s.aktif) return true;
    for (int w = 1; w <= 5; ++w)
        if (normal(m_sablonDraft.value(w)) != normal(satirlarOf(s.gunler.value(w)))) return true;
    return false;
}

// Runs `devam` at once when nothing would be lost; otherwise it asks first and runs it only on a
// yes, if the widget still exists. `sablonDa` adds the template's edits to the question. Callers
// must put everything that depends on the answer into `devam`, because this method returns before
// the dialog is closed.
void DersAylikBody::onayla(bool sablonDa, std::function<void()> devam)
{
    if (!gunlerDegisti() && !(sablonDa && sablonDegisti())) return devam();
    // Widget and callback are passed as arguments, not captured: a coroutine keeps its parameters
    // in its own frame, while captures would die with this temporary lambda at the first
    // suspension. The other detached coroutines here do the same.
    spawnDetached([](QPointer<DersAylikBody> self, std::function<void()> devam) -> QCoro::Task<> {
        const bool evet = co_await showConfirmDialog(self, QStringLiteral("Kaydedilmemiş değişiklikler"),
                                                     QStringLiteral("Kaydedilmemiş ders programı değişiklikleriniz var. Atıp devam edilsin mi?"),
                                                     QStringLiteral("Değişiklikleri at"), true);
        if (evet && self) devam();
    }(this, std::move(devam)), kLog);
}

// Not a plain getter: the first call for a date copies the stored lessons into a draft and adds
// the date to m_sira. From then on the draft stands in for the stored day until draftSifirla. Code
// that only looks, such as dirty and ozet, searches m_draft itself so as not to create drafts.
DersAylikBody::Satirlar &DersAylikBody::rows(const QString &tarih)
{
    auto it = m_draft.find(tarih);
    if (it == m_draft.end()) {
        const QList<C::DersGirdisi> baz = m_c->ayDersleri.hasValue() ? m_c->ayDersleri.value().value(tarih) : QList<C::DersGirdisi>();
        it = m_draft.emplace(tarih, satirlarOf(baz)).first;
        m_sira.append(tarih);
    }
    return it->second;
}

// Reads the draft if the day has one, else the stored lessons, so a card shows edits before they
// are saved. A lesson at 09:00 followed by one without a start gives "09:00 İngilizce  ·  Müzik".
// An empty result means the day holds no titled lesson, and gunKarti relies on that for its
// colours.
QString DersAylikBody::ozet(const QString &tarih) const
{
    const auto it = m_draft.find(tarih);
    QList<C::DersGirdisi> list;
    if (it != m_draft.end()) list = normal(it->second);
    else if (m_c->ayDersleri.hasValue()) list = normal(satirlarOf(m_c->ayDersleri.value().value(tarih)));
    QStringList parts;
    for (const C::DersGirdisi &g : list) parts << (g.baslangic.isEmpty() ? g.baslik : g.baslangic + QLatin1Char(' ') + g.baslik);
    return parts.join(QStringLiteral("  ·  "));
}

// The three belong together: m_sira must list exactly the dates in m_draft, and an open day has a
// draft behind it. No card is redrawn here.
void DersAylikBody::draftSifirla()
{
    m_draft.clear();
    m_sira.clear();
    m_acikGun.reset();
}

// Builds the fields for row `i`. `liste` is a function, not a pointer, because the lists can be
// replaced or their owner destroyed while the fields live; each edit looks the list up again and
// checks the index. The index is fixed when the row is built, so whoever adds or removes rows must
// rebuild the editors: after row 0 of three is removed, the old editor for row 2 would point past
// the end.
QWidget *DersAylikBody::satirEditoru(std::function<Satirlar *()> liste, int i, std::function<void()> degisti, std::function<void()> kaldir)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("dersSatirEditoru"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xxsXs());
    // A copy for the starting texts only; edits are written through `liste`.
    const Satir s = liste() && i < liste()->size() ? liste()->at(i) : Satir{};
    // The member pointer says which field of the row an input writes, so one lambda can serve any
    // text field. A width of 0 lets the field take the free space.
    const auto alan = [&](const QString &label, const QString &text, QString Satir::*uye, int genislik) {
        auto *ctl = new TextEditingController(text, w);
        auto *f = new AppFormTextField(ctl, label, QString(), w);
        f->setAccessibleName(label);
        if (genislik) f->setFixedWidth(genislik);
        QObject::connect(ctl, &TextEditingController::textChanged, w, [liste, i, uye, degisti](const QString &t) {
            if (Satirlar *l = liste(); l && i < l->size()) (*l)[i].*uye = t;
            degisti();
        });
        h->addWidget(f, genislik ? 0 : 1);
    };
    alan(QStringLiteral("Ders (örn. İngilizce)"), s.baslik, &Satir::baslik, 0);
    const auto saat = [&](const QString &label, const QString &text, QString Satir::*uye) {
        auto *f = new AppTimeField(label, AppTimeField::parse(text), w);
        f->setFixedWidth(104);
        QObject::connect(f, &AppTimeField::timeChanged, w, [f, liste, i, uye, degisti] {
            // A complete time is stored in the field's own format. Anything else is kept as typed
            // instead of being emptied, so saatHatasi can report it.
            if (Satirlar *l = liste(); l && i < l->size()) (*l)[i].*uye = f->time() ? f->text() : f->editor()->text().trimmed();
            degisti();
        });
        h->addWidget(f, 0, Qt::AlignBottom);
    };
    saat(QStringLiteral("Başla"), s.basla, &Satir::basla);
    saat(QStringLiteral("Bitiş"), s.bitis, &Satir::bitis);
    auto *sil = new AppActionButton(QString(), AppActionButton::Variant::text, w);
    sil->setGlyph(Lucide::trash2);
    sil->setAccessibleName(QStringLiteral("Dersi kaldır"));
    sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade400; });
    QObject::connect(sil, &QAbstractButton::clicked, w, [kaldir] { kaldir(); });
    h->addWidget(sil);
    return w;
}

// Builds the whole card from the present state and records it in m_kartlar, replacing any earlier
// entry for the date. Only the day in m_acikGun gets editors, so at most one card is open.
QWidget *DersAylikBody::gunKarti(const QString &tarih)
{
    const QDate gun = QDate::fromString(tarih, QStringLiteral("yyyy-MM-dd"));
    const bool acik = m_acikGun == tarih;
    QPointer<DersAylikBody> self(this);
    // Passed as questions, not as fixed values, so the frame can follow the draft while the card
    // stays in place.
    auto *kutu = AylikKit::gunKutusu([self, tarih] { return self && self->m_acikGun == tarih; },
                                     [self, tarih] { return self && self->dirty(tarih); });
    kutu->setObjectName(QStringLiteral("dersGunKarti"));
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
    auto *ozetYazi = metin(oz.isEmpty() ? QStringLiteral("Ders girilmemiş") : oz, [self, tarih](const AppThemeContext &t) {
        const bool bos = !self || self->ozet(tarih).isEmpty();
        return bos ? t.text().bodyMedium.withColor(t.colors().textTertiary) : t.text().bodyMedium.withWeight(600).withColor(t.colors().textPrimary);
    }, ust);
    ozetYazi->setObjectName(QStringLiteral("gunOzeti"));
    ozetYazi->setWrap(true);
    // Closed cards stay short with two lines; the open one has room for up to eight.
    ozetYazi->setMaxLines(acik ? 8 : 2);
    h->addWidget(ozetYazi, 1);
    auto *isaret = new GlyphIcon(Lucide::circleAlert, 22, [](const AppThemeContext &t) { return t.colors().warning.shade500; }, ust);
    isaret->setObjectName(QStringLiteral("degistiIsareti"));
    isaret->setAccessibleName(QStringLiteral("Kaydedilmemiş değişiklik"));
    isaret->setVisible(dirty(tarih));
    h->addWidget(isaret);
    h->addWidget(new GlyphIcon(acik ? Lucide::chevronUp : Lucide::chevronDown, 18,
                               [](const AppThemeContext &t) { return t.colors().textSecondary; }, ust));
    v->addWidget(ust);
    m_kartlar.insert(tarih, Kart{kutu, ozetYazi, isaret});

    if (acik) {
        // Also makes the draft if the day has none yet. The count stays valid for this card, since
        // adding or removing a row builds a new one.
        const qsizetype adet = rows(tarih).size();
        if (adet == 0) v->addWidget(appIkincilMetin(QStringLiteral("Bu güne henüz ders eklenmedi"), kutu));
        // Goes through rows() at each call, because a stored reference would dangle once
        // draftSifirla clears the drafts.
        const auto liste = [self, tarih]() -> Satirlar * { return self ? &self->rows(tarih) : nullptr; };
        for (int i = 0; i < adet; ++i)
            v->addWidget(satirEditoru(liste, i, [self, tarih] { if (self) self->ustTazele(tarih); }, [self, tarih, i] {
                if (!self) return;
                Satirlar &l = self->rows(tarih);
                if (i < l.size()) l.removeAt(i);
                // The rows after the removed one have moved up, so their editors need new indexes.
                self->kartiYenile(tarih);
            }));
        auto *ekle = new AppActionButton(QStringLiteral("Ders ekle"), AppActionButton::Variant::text, kutu);
        ekle->setGlyph(Lucide::plus);
        connect(ekle, &QAbstractButton::clicked, this, [self, tarih] {
            if (!self) return;
            // The blank row does not mark the day as changed until it gets a title.
            self->rows(tarih).append(Satir{});
            self->kartiYenile(tarih);
        });
        v->addWidget(ekle, 0, Qt::AlignLeft);
    }
    return kutu;
}

// Called on each edit in a row. It changes only the header, because rebuilding the card would
// destroy the field being typed in.
void DersAylikBody::ustTazele(const QString &tarih)
{
    const auto it = m_kartlar.constFind(tarih);
    if (it == m_kartlar.constEnd()) return;
    const QString oz = ozet(tarih);
    if (it->ozet) it->ozet->setText(oz.isEmpty() ? QStringLiteral("Ders girilmemiş") : oz);
    if (it->isaret) it->isaret->setVisible(dirty(tarih));
    if (it->kutu) {
        it->kutu->update();
        // The badge is a box of its own whose colour depends on the summary, so the inner boxes
        // need a repaint too.
        for (auto *k : it->kutu->findChildren<AppTintBox *>()) k->update();
    }
}

// Swaps in a newly built card. Without a registered card or a column, as before the month has
// loaded, it does nothing.
void DersAylikBody::kartiYenile(const QString &tarih)
{
    const auto it = m_kartlar.constFind(tarih);
    if (it == m_kartlar.constEnd() || !it->kutu || !m_gunKolon) return;
    // Taken before gunKarti runs, because that call overwrites the map entry with the new card.
    QWidget *eski = it->kutu;
    AylikKit::kartDegistir(m_gunKolon, eski, gunKarti(tarih));
}

// Opens a day, or closes it if it is the open one. With the 3rd open, a click on the 5th rebuilds
// the 3rd closed and the 5th open.
void DersAylikBody::toggle(const QString &tarih)
{
    const std::optional<QString> onceki = m_acikGun;
    if (onceki == tarih) {
        m_acikGun.reset();
    } else {
        // Called for its effect: it makes the day's draft from the stored lessons.
        rows(tarih);
        m_acikGun = tarih;
    }
    // m_acikGun must already hold its new value here, since gunKarti reads it to decide which form
    // to draw.
    if (onceki && *onceki != tarih) kartiYenile(*onceki);
    kartiYenile(tarih);
}

// ---- the template ----------------------------------------------------------------------------

QWidget *DersAylikBody::sablonPanel()
{
    QPointer<DersAylikBody> self(this);
    QWidget *kutu = m_sablon.kur(this, QStringLiteral("dersSablonPaneli"), QStringLiteral("Bir haftayı doldur, ayın tümüne yaz"), [self] {
        if (self) self->sablonGovdesiniKur();
    });
    // kur leaves its holders empty, so this first call draws the arrow, and the body too if the
    // panel is open.
    sablonGovdesiniKur();
    return kutu;
}

// Throws the body away and builds it again from m_sablonDraft. It runs on a header click, after a
// row is added or removed, and when a template is taken over.
void DersAylikBody::sablonGovdesiniKur()
{
    QPointer<DersAylikBody> self(this);
    m_sablon.bolgeyiKur(m_c, [self]() -> QWidget * { return self ? self->sablonGovdesi() : new QWidget; });
}

// Draws its rows from m_sablonDraft and not from the store, so edits survive closing and reopening
// the panel.
QWidget *DersAylikBody::sablonGovdesi()
{
    QPointer<DersAylikBody> self(this);
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("dersSablonGovdesi"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xs());
    v->addWidget(appCizgi(w));
    const auto yenidenKur = [self] {
        if (self) self->sablonGovdesiniKur();
    };
    // Monday to Friday by Qt's numbering, which is also the key of m_sablonDraft.
    for (int gun = 1; gun <= 5; ++gun) {
        auto *bolum = new QWidget(w);
        bolum->setObjectName(QStringLiteral("sablonGunu"));
        bolum->setAccessibleName(kGunAdlari.at(gun - 1));
        auto *bv = new QVBoxLayout(bolum);
        bv->setContentsMargins(0, 0, 0, 0);
        bv->setSpacing(AppGap::xxsXs());
        auto *bh = new QHBoxLayout;
        auto *cip = new AppTintBox([](const AppThemeContext &t) {
            const QColor p = t.colors().primary.shade500;
            return AppTintBox::Look{withAlpha(p, 0.12), withAlpha(p, 0.12), {}};
        }, {}, bolum);
        auto *cl = new QHBoxLayout(cip);
        cl->setContentsMargins(AppGap::xs(), AppGap::hair(), AppGap::xs(), AppGap::hair());
        cl->addWidget(metin(kGunAdlari.at(gun - 1), [](const AppThemeContext &t) { return t.text().labelMedium.withWeight(700).withColor(t.colors().primary.shade700); }, cip));
        bh->addWidget(cip);
        bh->addStretch();
        auto *ekle = new AppActionButton(QStringLiteral("ders"), AppActionButton::Variant::text, bolum);
        ekle->setGlyph(Lucide::plus);
        ekle->setAccessibleName(QStringLiteral("%1 gününe ders ekle").arg(kGunAdlari.at(gun - 1)));
        connect(ekle, &QAbstractButton::clicked, this, [self, gun, yenidenKur] {
            if (!self) return;
            // operator[] creates the list if this weekday has none yet.
            self->m_sablonDraft[gun].append(Satir{});
            yenidenKur();
        });
        bh->addWidget(ekle);
        bv->addLayout(bh);
        const qsizetype adet = m_sablonDraft[gun].size();
        if (adet == 0) bv->addWidget(appIkincilMetin(QStringLiteral("—"), bolum));
        // The list is looked up by weekday at each edit, as sabloniHydrate may have replaced it.
        // The editors below get an empty change callback, since this body shows no summary or mark
        // to refresh.
        const auto liste = [self, gun]() -> Satirlar * { return self ? &self->m_sablonDraft[gun] : nullptr; };
        for (int i = 0; i < adet; ++i)
            bv->addWidget(satirEditoru(liste, i, [] {}, [self, gun, i, yenidenKur] {
                if (!self) return;
                Satirlar &l = self->m_sablonDraft[gun];
                if (i < l.size()) l.removeAt(i);
                yenidenKur();
            }));
        v->addWidget(bolum);
    }
    // The switch reaches the backend with the next template save.
    v->addWidget(AylikKit::otomatikSatiri(w, false, m_otomatik, this, [self](bool on) {
        if (self) self->m_otomatik = on;
    }));
    v->addWidget(AylikKit::sablonKaydetDugmesi(w, m_c->sablonKaydetme, this, [self] {
        if (self) self->sabloniKaydet();
    }));
    // Writes only to the day drafts; the month reaches the controller when the user saves it.
    auto *uygula = new AppActionButton(QStringLiteral("Yalnız bu aya uygula"), AppActionButton::Variant::outlined, w);
    uygula->setExpanding(true);
    uygula->setHeight(40);
    connect(uygula, &QAbstractButton::clicked, this, [self] {
        if (self) self->sabloniUygula();
    });
    v->addWidget(uygula);
    return w;
}

// Replaces the template rows and the switch with the stored ones, dropping any edits, so callers
// check for those first. Without a stored value the rows are just emptied and the flag stays as it
// was. An open panel is rebuilt through the event loop, and that call is dropped if this widget is
// destroyed before it runs.
void DersAylikBody::sabloniHydrate()
{
    m_sablonDraft.clear();
    if (m_c->sablon.hasValue()) {
        const C::Sablon &s = m_c->sablon.value();
        for (int w = 1; w <= 5; ++w) {
            Satirlar rows;
            for (const C::DersGirdisi &g : s.gunler.value(w)) rows.append({g.baslik, g.baslangic, g.bitis, g.aciklama});
            m_sablonDraft.insert(w, rows);
        }
        m_otomatik = s.aktif;
        m_sablonYuklu = true;
    }
    // The panel's region rebuilds by itself on a new template; this covers the other order.
    if (m_sablon.acik) QMetaObject::invokeMethod(this, [this] { sablonGovdesiniKur(); }, Qt::QueuedConnection);
}

// Sends the changed days only. Everything is checked before the save starts, so one bad time stops
// the whole save and the message names its day.
void DersAylikBody::kaydet()
{
    if (m_c->ayKaydetme.peekBusy()) return;
    if (!m_c->ayDersleri.hasValue()) return AppToast::warning(QStringLiteral("Ayın dersleri henüz yüklenmedi"));
    QList<QPair<QString, QList<C::DersGirdisi>>> gunler;
    for (const QString &tarih : m_sira) {
        // Days that were opened but not altered, or were changed back, are left out.
        if (!dirty(tarih)) continue;
        if (const auto hata = saatHatasi(m_draft.at(tarih))) {
            const QDate d = QDate::fromString(tarih, QStringLiteral("yyyy-MM-dd"));
            return AppToast::error(*hata, {.title = QLocale(QLocale::Turkish).toString(d, QStringLiteral("d MMMM"))});
        }
        // The day goes as its full list, not as a difference; a day whose lessons were all removed
        // is sent with an empty list.
        gunler.append({tarih, normal(m_draft.at(tarih))});
    }
    // Holds the controller and not the widget, so a save under way can finish after the page is
    // closed.
    spawnDetached([](std::shared_ptr<C> c, QList<QPair<QString, QList<C::DersGirdisi>>> gunler) -> QCoro::Task<> {
        co_await c->aylikKaydet(std::move(gunler));
    }(m_c, std::move(gunler)), kLog);
}

// Unlike kaydet, it sends all five weekdays together with the switch, changed or not.
void DersAylikBody::sabloniKaydet()
{
    if (m_c->sablonKaydetme.peekBusy()) return;
    // Only over a template that was read: never an empty template over a stored one.
    if (!m_sablonYuklu) return AppToast::warning(QStringLiteral("Haftalık şablon henüz yüklenmedi"));
    QList<C::SablonDersi> satirlar;
    for (int gun = 1; gun <= 5; ++gun) {
        const Satirlar rows = m_sablonDraft.value(gun);
        if (const auto hata = saatHatasi(rows)) return AppToast::error(*hata, {.title = kGunAdlari.at(gun - 1)});
        // Numbering starts again at 0 for each weekday, and untitled rows take no number.
        int sira = 0;
        for (const Satir &r : rows) {
            if (r.baslik.trimmed().isEmpty()) continue;
            satirlar.append({.haftaGunu = gun,
                             .baslangic = r.basla.trimmed(),
                             .bitis = r.bitis.trimmed(),
                             .baslik = r.baslik.trimmed(),
                             .aciklama = r.aciklama,
                             .sira = sira++});
        }
    }
    spawnDetached([](std::shared_ptr<C> c, bool aktif, QList<C::SablonDersi> satirlar) -> QCoro::Task<> {
        co_await c->sablonKaydet(aktif, std::move(satirlar));
    }(m_c, m_otomatik, std::move(satirlar)), kLog);
}

// Copies the template draft, saved or not, into the day drafts of the selected month after a
// confirmation.
void DersAylikBody::sabloniUygula()
{
    QList<int> gunler;
    // A weekday without titled rows is left out, so its days in the month keep their lessons
    // instead of being emptied.
    for (int gun = 1; gun <= 5; ++gun)
        if (!normal(m_sablonDraft.value(gun)).isEmpty()) gunler.append(gun);
    if (gunler.isEmpty())
        return AppToast::info(QStringLiteral("Şablon boş — önce gün(ler)e ders ekleyin"), {.title = QStringLiteral("Haftalık şablon")});
    if (!m_c->ayDersleri.hasValue()) return AppToast::warning(QStringLiteral("Ayın dersleri henüz yüklenmedi"));
    QStringList adlar;
    for (int g : gunler) adlar << kGunAdlari.at(g - 1);
    // Remembered so that the answer can be matched with the month the question was about.
    const QDate ay = m_c->seciliAy.peek();
    const QString mesaj = QLocale(QLocale::Turkish).toString(ay, QStringLiteral("MMMM yyyy")) + QStringLiteral(" ayının tüm \"")
                          + adlar.join(QStringLiteral(", "))
                          + QStringLiteral("\" günlerine haftalık şablon yazılacak. Bu günlerdeki mevcut dersler şablonla değiştirilecek. "
                                           "Kaydetmeden önce tekil düzeltme yapabilirsiniz.");
    spawnDetached([](QPointer<DersAylikBody> self, QString mesaj, QList<int> gunler, QDate ay) -> QCoro::Task<> {
        const bool evet = co_await showConfirmDialog(self, QStringLiteral("Şablonu aya uygula"), mesaj, QStringLiteral("Uygula"), false);
        // The month may have changed while the question was open.
        if (!evet || !self || self->m_c->seciliAy.peek() != ay) co_return;
        for (int d = 1; d <= ay.daysInMonth(); ++d) {
            const QDate gun(ay.year(), ay.month(), d);
            // With only Monday filled, a 30-day month that starts on a Monday gets days 1, 8, 15,
            // 22 and 29. Weekend numbers 6 and 7 are never in the list.
            if (!gunler.contains(gun.dayOfWeek())) continue;
            const QString tarih = gun.toString(QStringLiteral("yyyy-MM-dd"));
            Satirlar kopya;
            for (const Satir &r : self->m_sablonDraft.value(gun.dayOfWeek()))
                if (!r.baslik.trimmed().isEmpty()) kopya.append(r);
            // Replaces the whole day and, through rows(), lists it in m_sira, so kaydet will
            // consider it. A day that already matched the template stays clean.
            self->rows(tarih) = kopya;
        }
        // keys() returns a separate list, so kartiYenile may write to m_kartlar during the loop.
        for (const QString &tarih : self->m_kartlar.keys()) self->kartiYenile(tarih);
        AppToast::success(QStringLiteral("Şablon %1 güne uygulandı — değişiklikleri kaydetmeyi unutmayın").arg(gunler.size()));
    }(this, mesaj, gunler, ay), kLog);
}
