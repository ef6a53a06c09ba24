/*
 * Builds the end-of-day report page, where meals, sleep, nappy, toilet, mood and notes are entered
 * for one child and day, then saved or applied to the whole class. The state lives in a controller
 * shared by pages with the same tag: chips and fields write to its reactive values, and the
 * widgets that read those values redraw. Choosing a child or a day starts a load in the
 * controller, and the form follows its result. The page offers three layouts, which differ in how
 * the child is picked and how wide the form may grow. Actions that wait for a dialog keep the
 * controller alive and check that it is still open before writing.
 */
#include "app/modules/ogretmen/views/ogretmen_gun_sonu_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_saat_sec.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/modules/ogretmen/controllers/ogretmen_gun_sonu_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/core/ui/kit/app_wrap_layout.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using C = OgretmenGunSonuController;
using ColorOf = std::function<QColor(const AppThemeContext &)>;


// The row's icon in a small tinted square.
QWidget *ikonKare(char32_t icon, ColorOf renk)
{
    auto *w = new GlyphIcon(icon, 18, renk);
    w->setFixedSize(32, 32);
    return w;
}

// A caption and a single-choice row of segments; pressing the chosen one again clears it.
template<class E, std::size_t N>
QWidget *secici(const QString &baslik, char32_t icon, ColorOf renk, Rx<std::optional<E>> &deger,
                const std::array<std::pair<E, QString>, N> &secenekler)
{
    auto *satir = new QWidget;
    // The caption doubles as the object name, so each row can be found by its title.
    satir->setObjectName(baslik);
    auto *l = new QHBoxLayout(satir);
    l->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
    l->addWidget(ikonKare(icon, renk));
    auto *cap = new AppText(baslik, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, satir);
    cap->setFixedWidth(110);
    l->addWidget(cap);
    // The value is captured by reference and belongs to the controller, which must therefore
    // outlive the row. The options are copied, since callers also pass temporary arrays.
    l->addWidget(new Reactive(satir, [&deger, secenekler, baslik](Reactive &r) {
        const std::optional<E> simdi = deger();
        // The segments wrap on narrow windows.
        auto *w = new QWidget;
        auto *wAkis = new AppWrapLayout(w);
        for (const auto &[uye, etiket] : secenekler) {
            // An empty value equals none of the options, so an unanswered row shows no chip as
            // chosen.
            const bool secili = simdi == uye;
            // With "Yedi" chosen, pressing "Yedi" writes an empty value and pressing "Az" writes
            // azYedi. The flag can be captured as drawn, because a change of the value rebuilds
            // the chips.
            auto *chip = new AppFilterChip(etiket, secili, [&deger, uye = uye, secili] {
                deger = secili ? std::nullopt : std::optional<E>(uye);
            });
            // The caption is added because the same label occurs in several rows: "Kahvaltı: Az"
            // and "Uyku: Az" would otherwise both be read out as "Az".
            chip->setAccessibleName(baslik + QStringLiteral(": ") + etiket);
            wAkis->addWidget(chip);
        }
        r.set(w);
    }), 1);
    return satir;
}

// A one-line (or multi-line) note bound to a text of the controller: typing writes it, a
// different text from a reload replaces the field, an equal one leaves the cursor alone.
QWidget *notAlani(Rx<QString> &metin, const QString &etiket, const QString &ipucu, bool cokSatir)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
    l->addWidget(new AppText(etiket, [](const AppThemeContext &t) { return t.text().labelMedium.withColor(t.colors().textSecondary); }, w));
    if (cokSatir) {
        auto *e = new QPlainTextEdit(w);
        e->setAccessibleName(etiket);
        e->setPlaceholderText(ipucu);
        // The field is filled before the signal is connected, so the first text is not written
        // back to the controller.
        e->setPlainText(metin.peek());
        e->setFixedHeight(e->fontMetrics().lineSpacing() * 3 + 16);
        // This signal also fires when the program sets the text. The write that follows then
        // carries the text the controller already has, and the comparison below ends the round
        // trip.
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, &metin] { metin = e->toPlainText(); });
        // This Reactive shows nothing; it is a child of the field and serves to run again whenever
        // the text in the controller changes.
        new Reactive(e, [e, &metin](Reactive &) {
            const QString yeni = metin();
            // While the user types, the controller already holds the field's text, so nothing is
            // set. After another child is loaded the two differ and the field is replaced.
            if (yeni != e->toPlainText()) {
                e->setPlainText(yeni);
                // Setting the whole text puts the cursor at the start, so it is moved behind the
                // loaded text.
                e->moveCursor(QTextCursor::End);
            }
        });
        l->addWidget(e);
    } else {
        auto *e = new QLineEdit(w);
        e->setAccessibleName(etiket);
        e->setPlaceholderText(ipucu);
        e->setText(metin.peek());
        // textEdited reports the user's edits only, so unlike the multi-line field, setText()
        // below does not write back.
        QObject::connect(e, &QLineEdit::textEdited, e, [&metin](const QString &s) { metin = s; });
        new Reactive(e, [e, &metin](Reactive &) {
            const QString yeni = metin();
            if (yeni != e->text()) {
                e->setText(yeni);
                e->setCursorPosition(int(yeni.size()));
            }
        });
        l->addWidget(e);
    }
    return w;
}

// "HH:mm" read as a time, else 13:00.
QTime pickerBaslangici(const std::optional<QString> &s)
{
    // "13:45" and "13:45:00" both give 13:45, as parts after the minutes are ignored. "25:00"
    // fails the validity check, and "9:5" is too short with its three characters, so both end at
    // 13:00.
    if (s && s->size() > 3) {
        const QStringList p = s->split(QLatin1Char(':'));
        bool a = false, b = false;
        if (p.size() >= 2) {
            const int h = p[0].toInt(&a), m = p[1].toInt(&b);
            if (a && b && QTime::isValid(h, m, 0))
                return QTime(h, m);
        }
    }
    return QTime(13, 0);
}

// Two time buttons with a warning line below them. The page is passed in only as the place over
// which the time picker opens.
QWidget *uykuSaati(C &c, QWidget *page)
{
    auto *satir = new QWidget;
    satir->setObjectName(QStringLiteral("Uyku Saati"));
    auto *l = new QHBoxLayout(satir);
    l->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
    l->addWidget(ikonKare(Lucide::clock, [](const AppThemeContext &t) { return t.colors().info.shade500; }));
    auto *cap = new AppText(QStringLiteral("Uyku Saati"), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, satir);
    cap->setFixedWidth(110);
    l->addWidget(cap);
    // Makes one button for one of the controller's two times. It is rebuilt when that time
    // changes, so its label is either the time or the given placeholder.
    const auto buton = [&c, page](Rx<std::optional<QString>> &deger, const QString &bos, const QString &ad) {
        return new Reactive(nullptr, [&c, &deger, bos, ad, page](Reactive &r) {
            const std::optional<QString> v = deger();
            auto *b = new AppActionButton(v.value_or(bos), AppActionButton::Variant::outlined);
            b->setGlyph(Lucide::clock);
            b->setAccessibleName(ad);
            QPointer<QWidget> p(page);
            QObject::connect(b, &QAbstractButton::clicked, b, [&c, &deger, p, ad] {
                // The coroutine holds the controller through this pointer while the picker is
                // open. The raw pointer to the time stays valid for the same reason, as the time
                // is a member of that controller.
                auto self = c.keepAlive<C>();
                spawnDetached([](QPointer<QWidget> p, std::shared_ptr<C> self, Rx<std::optional<QString>> *deger, QString ad) -> QCoro::Task<> {
                    const auto saat = co_await appSaatSor(p, pickerBaslangici(deger->peek()), ad);
                    // Nothing is written when the picker was dismissed, or when the controller was
                    // closed while the picker was open.
                    if (!saat || self->isClosed())
                        co_return;
                    *deger = saat->toString(QStringLiteral("HH:mm"));
                }(p, self, &deger, ad), QStringLiteral("gun_sonu"));
            });
            r.set(b);
        });
    };
    // The two times wrap below each other on narrow windows.
    auto *saatler = new QWidget(satir);
    auto *saatlerAkis = new AppWrapLayout(saatler);
    saatlerAkis->addWidget(buton(c.uykuBaslangic, QStringLiteral("Başlangıç"), QStringLiteral("Uyku başlangıcı")));
    saatlerAkis->addWidget(buton(c.uykuBitis, QStringLiteral("Bitiş"), QStringLiteral("Uyku bitişi")));
    l->addWidget(saatler, 1);
    auto *kutu = new QWidget;
    auto *v = new QVBoxLayout(kutu);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(satir);
    // The end of sleep never lies before its start.
    v->addWidget(new Reactive(kutu, [&c](Reactive &r) {
        // Both times are read only to register them, so that the check runs again when either one
        // changes, whatever uykuSaatleriGecerli() reads inside.
        c.uykuBaslangic();
        c.uykuBitis();
        if (c.uykuSaatleriGecerli())
            return r.set(nullptr);
        // The warning only informs. This widget does not undo the chosen times, and the line goes
        // away once the check passes.
        auto *uyari = new QLabel(QStringLiteral("Uyku bitişi başlangıcından önce olamaz"));
        uyari->setTextFormat(Qt::PlainText);
        uyari->setObjectName(QStringLiteral("uykuUyari"));
        uyari->setStyleSheet(QStringLiteral("color: #c62828;"));
        r.set(uyari);
    }));
    return kutu;
}

// Works like secici(), but puts the caption above the chips, as the five labels with their emoji
// need more width.
QWidget *moodSecici(C &c)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
    auto *bas = new QHBoxLayout;
    bas->addWidget(ikonKare(Lucide::sparkles, [](const AppThemeContext &t) { return t.colors().primary.shade500; }));
    bas->addWidget(new AppText(QStringLiteral("Ruh Hali"), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, w), 1);
    l->addLayout(bas);
    l->addWidget(new Reactive(w, [&c](Reactive &r) {
        const auto simdi = c.mood();
        auto *satir = new QWidget;
        auto *satirAkis = new AppWrapLayout(satir);
        const std::array<std::pair<MoodSonuc, QString>, 5> secenekler{{
            {MoodSonuc::mutlu, QStringLiteral("😊 Mutlu")},
            {MoodSonuc::sakin, QStringLiteral("😌 Sakin")},
            {MoodSonuc::huzursuz, QStringLiteral("😣 Huzursuz")},
            {MoodSonuc::aglamakli, QStringLiteral("😢 Ağlamaklı")},
            {MoodSonuc::yorgun, QStringLiteral("😴 Yorgun")},
        }};
        for (const auto &[uye, etiket] : secenekler) {
            // As in the other rows, pressing the chosen mood clears it, so "no mood" can be
            // restored.
            const bool secili = simdi == uye;
            auto *chip = new AppFilterChip(etiket, secili, [&c, uye = uye, secili] {
                c.mood = secili ? std::nullopt : std::optional<MoodSonuc>(uye);
            });
            // The accessible name drops the emoji by taking the text after the first space: "😊
            // Mutlu" becomes "Ruh Hali: Mutlu".
            chip->setAccessibleName(QStringLiteral("Ruh Hali: ") + etiket.mid(etiket.indexOf(QLatin1Char(' ')) + 1));
            satirAkis->addWidget(chip);
        }
        r.set(satir);
    }));
    return w;
}

// The parent's answer to the report, shown above the form. It follows the loaded record, so a
// change of child or day changes or removes it.
QWidget *veliSeridi(C &c)
{
    return new Reactive(nullptr, [&c](Reactive &r) {
        // Two cases end up empty here: the load has no value, or it has finished and found no
        // record for the day. In both the strip stays hidden.
        const std::optional<GunSonuModel> m = c.mevcut.hasValue() ? c.mevcut.value() : std::nullopt;
        if (!m || !m->veliGeriBildirdi())
            return r.set(nullptr);
        static const QHash<QString, QString> emoji{
            {QStringLiteral("mutlu"), QStringLiteral("😊")}, {QStringLiteral("sevgi"), QStringLiteral("❤️")},
            {QStringLiteral("tesekkur"), QStringLiteral("🙏")}, {QStringLiteral("alkis"), QStringLiteral("👏")},
            {QStringLiteral("uzgun"), QStringLiteral("😟")}};
        auto *w = new QFrame;
        w->setObjectName(QStringLiteral("veliGeriBildirim"));
        w->setFrameShape(QFrame::StyledPanel);
        auto *l = new QHBoxLayout(w);
        // A reaction that is missing or not in the table is shown as a speech bubble, so a parent
        // who left only a note still gets an icon.
        auto *e = new QLabel(emoji.value(m->veliReaksiyon().value_or(QString()), QStringLiteral("💬")), w);
        e->setTextFormat(Qt::PlainText);
        QFont f = e->font();
        f.setPointSize(24);
        e->setFont(f);
        l->addWidget(e);
        auto *v = new QVBoxLayout;
        v->addWidget(new AppText(QStringLiteral("Veli geri bildirimi"), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(800); }, w));
        // The note is optional: with a reaction alone, the strip has the icon and the heading and
        // no empty line.
        if (const QString n = m->veliNot().value_or(QString()); !n.isEmpty()) {
            auto *not_ = new AppText(n, [](const AppThemeContext &t) { return t.text().bodySmall; }, w);
            not_->setWrap(true);
            v->addWidget(not_);
        }
        l->addLayout(v, 1);
        r.set(w);
    });
}

// Takes no record, because every row is bound to the controller's own values. That is why the same
// card serves a loaded record, a day without one and the disabled state with no child chosen.
QWidget *formKarti(C &c, QWidget *page)
{
    auto *kart = new QFrame;
    kart->setObjectName(QStringLiteral("gunSonuFormu"));
    kart->setFrameShape(QFrame::StyledPanel);
    auto *kl = new QVBoxLayout(kart);
    // The three meals share these options. "Yok" is only a label: it writes yemedi here, uyumadi
    // for sleep and yapmadi for the toilet.
    const std::array<std::pair<OgunSonuc, QString>, 3> ogun{{{OgunSonuc::yedi, QStringLiteral("Yedi")},
                                                             {OgunSonuc::azYedi, QStringLiteral("Az")},
                                                             {OgunSonuc::yemedi, QStringLiteral("Yok")}}};
    kl->addWidget(secici(QStringLiteral("Kahvaltı"), Lucide::utensils, [](const AppThemeContext &t) { return t.colors().warning.shade500; }, c.kahvalti, ogun));
    kl->addWidget(secici(QStringLiteral("Öğle Yemeği"), Lucide::utensils, [](const AppThemeContext &t) { return t.colors().success.shade500; }, c.ogle, ogun));
    kl->addWidget(secici(QStringLiteral("İkindi"), Lucide::utensils, [](const AppThemeContext &t) { return t.colors().warning.shade300; }, c.ikindi, ogun));
    kl->addWidget(notAlani(c.mamaNot, QStringLiteral("Mama / Beslenme (opsiyonel)"), QStringLiteral("örn. Öğlen 180ml mama, ikindi yarım muz"), false));
    kl->addWidget(secici(QStringLiteral("Uyku"), Lucide::moon, [](const AppThemeContext &t) { return t.colors().info.shade500; }, c.uyku,
                         std::array<std::pair<UykuSonuc, QString>, 3>{{{UykuSonuc::iyi, QStringLiteral("İyi")},
                                                                        {UykuSonuc::az, QStringLiteral("Az")},
                                                                        {UykuSonuc::uyumadi, QStringLiteral("Yok")}}}));
    // The times are a row of their own and are offered whatever the sleep answer above is.
    kl->addWidget(uykuSaati(c, page));
    kl->addWidget(secici(QStringLiteral("Bez"), Lucide::baby, [](const AppThemeContext &t) { return t.colors().secondary.shade500; }, c.bez,
                         std::array<std::pair<BezSonuc, QString>, 3>{{{BezSonuc::kuru, QStringLiteral("Kuru")},
                                                                       {BezSonuc::degisti, QStringLiteral("Değişti")},
                                                                       {BezSonuc::pisik, QStringLiteral("Pişik")}}}));
    kl->addWidget(secici(QStringLiteral("Tuvalet"), Lucide::circleCheck, [](const AppThemeContext &t) { return t.colors().info.shade300; }, c.tuvalet,
                         std::array<std::pair<TuvaletSonuc, QString>, 3>{{{TuvaletSonuc::yapti, QStringLiteral("Yaptı")},
                                                                           {TuvaletSonuc::denedi, QStringLiteral("Denedi")},
                                                                           {TuvaletSonuc::yapmadi, QStringLiteral("Yok")}}}));
    kl->addWidget(moodSecici(c));
    kl->addWidget(notAlani(c.genelNot, QStringLiteral("Genel Not (opsiyonel)"), QString(), true));
    return kart;
}

// Lays out the day strip, the parent's answer, the card and the two buttons. A positive
// maxGenislik caps the width; 0 lets the form fill its place.
QWidget *form(C &c, QWidget *page, int maxGenislik)
{
    auto *govde = new QWidget;
    auto *l = new QVBoxLayout(govde);
    l->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg());
    l->setSpacing(AppGap::sm());
    QPointer<QWidget> p(page);
    // Built once and moved to the chosen day: a strip built again would take the focus off its
    // buttons at every step.
    auto *serit = new AppDateStrip(
        [&c] { c.spawn(c.tarihiDegistir(c.tarih.peek().addSecs(-24 * 3600))); },
        [&c] { c.spawn(c.tarihiDegistir(c.tarih.peek().addSecs(24 * 3600))); },
        [&c](QDate gun) { c.spawn(c.tarihiDegistir(QDateTime(gun, QTime::currentTime()))); },
        {.pickName = QStringLiteral("Tarih seç")}, govde);
    // The strip does not move itself: its buttons ask the controller for another day, and this
    // effect sets the strip once the controller's date has changed.
    effect(serit, [&c, serit] { serit->setDate(c.tarih().date()); });
    l->addWidget(serit);
    l->addWidget(veliSeridi(c));
    // The form shows the record of the child and day chosen: a skeleton while it loads, the
    // failure with a retry when it could not be read (never the previous child's values).
    l->addWidget(new Reactive(govde, [&c, page](Reactive &r) {
        // Without a child there is no record to wait for, so the card is shown disabled instead of
        // a loading or error state.
        if (!c.secilen().has_value()) {
            auto *bos = formKarti(c, page);
            bos->setEnabled(false);
            return r.set(bos);
        }
        // A day with no record counts as empty, not as a failure, and gets the same card so that a
        // first report can be entered. The loaded record is ignored here because the fields read
        // the controller.
        r.set(LoadRegion::of<std::optional<GunSonuModel>>(
            nullptr, c.mevcut, [&c, page](const std::optional<GunSonuModel> &) { return formKarti(c, page); },
            {.empty = [&c, page] { return formKarti(c, page); },
             .retry = [&c] { c.spawn(c.mevcutuYukle(true)); },
             .errorTitle = QStringLiteral("Rapor yüklenemedi")}));
    }));

    auto *kaydet = new AppActionButton(QStringLiteral("Kaydet"), AppActionButton::Variant::filled, govde);
    kaydet->setGlyph(Lucide::check);
    kaydet->setExpanding(true);
    kaydet->setHeight(48);
    QObject::connect(kaydet, &QAbstractButton::clicked, kaydet, [&c] {
        // The coroutine owns a reference to the controller, so a save under way still has it when
        // the page is closed.
        auto self = c.keepAlive<C>();
        spawnDetached([](std::shared_ptr<C> c) -> QCoro::Task<> { co_await c->kaydet(); }(self), QStringLiteral("gun_sonu"));
    });
    l->addWidget(kaydet);
    // Created without a label: the effect below writes it together with the number of children.
    auto *uygula = new AppActionButton(QString(), AppActionButton::Variant::outlined, govde);
    uygula->setGlyph(Lucide::users);
    uygula->setExpanding(true);
    QObject::connect(uygula, &QAbstractButton::clicked, uygula, [&c, p] {
        auto self = c.keepAlive<C>();
        spawnDetached([](QPointer<QWidget> p, std::shared_ptr<C> c) -> QCoro::Task<> {
            // The count is taken before the question opens, so the text names the number of
            // children known at that moment.
            const int n = c->cocuklar.hasValue() ? int(c->cocuklar.value().size()) : 0;
            const bool evet = co_await showConfirmDialog(
                p, QStringLiteral("Tüm sınıfa uygula"),
                QStringLiteral("Şu an seçili öğün, uyku, bez, tuvalet ve ruh hali değerleri sınıftaki ") + QString::number(n)
                    + QStringLiteral(" çocuğun tümüne yazılacak. Notlar her çocuğa özel kalır ve değişmez. Çocukların bugüne ait "
                                     "mevcut kaydı varsa üzerine yazılır. Devam edilsin mi?"),
                QStringLiteral("Tümüne uygula"));
            // The page can be closed while the question is open, so a yes alone is not enough to
            // start writing to the whole class.
            if (evet && !c->isClosed())
                co_await c->tumSinifaUygula();
        }(p, self), QStringLiteral("gun_sonu"));
    });
    l->addWidget(uygula);
    bindBusy(kaydet, c.kaydetme);
    // Runs again when one of the values it reads changes, and sets both buttons from the same
    // reading, so label, count and enabled state agree.
    effect(govde, [&c, kaydet, uygula] {
        const bool hazir = c.formHazir();
        const bool mesgul = c.kaydetme.busy();
        // Until the children of the class chosen now are in, the apply would write to others.
        const bool cocuklarHazir = c.cocuklarHazir();
        // During a change of class the old list may still be there, but it counts as 0: the label
        // then ends in "(0)" and the button is off. With 18 children loaded it ends in "(18)".
        const int n = cocuklarHazir && c.cocuklar.hasValue() ? int(c.cocuklar.value().size()) : 0;
        // Saving needs a chosen child, while applying to the class below does not: it needs a
        // ready, non-empty list and no save in progress.
        kaydet->setEnabled(hazir && c.secilen().has_value());
        const QString etiket = QStringLiteral("Bu değerleri tüm sınıfa uygula (") + QString::number(n) + QStringLiteral(")");
        uygula->setLabel(etiket);
        uygula->setAccessibleName(etiket);
        uygula->setEnabled(!mesgul && cocuklarHazir && n > 0);
    });
    l->addStretch();
    // The cap is a wrapper around the finished form, so the rows inside are the same in all
    // layouts.
    if (maxGenislik > 0)
        return new MaxWidthBox(maxGenislik, govde);
    return govde;
}

// Child picker as a drop-down, for the layouts without room for the side panel.
QWidget *cocukAcilir(C &c)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(AppGap::md(), AppGap::xs(), AppGap::md(), 0);
    l->addWidget(LoadRegion::of<QList<CocukModel>>(
        w, c.cocuklar,
        [&c](const QList<CocukModel> &) -> QWidget * {
            // The box is rebuilt when the list or the chosen child changes, so a choice made
            // elsewhere through the shared controller shows up here too.
            return new Reactive(nullptr, [&c](Reactive &r) {
                const QList<CocukModel> liste = c.cocuklar.hasValue() ? c.cocuklar.value() : QList<CocukModel>();
                const auto secilen = c.secilen();
                auto *kutu = new QComboBox;
                kutu->setAccessibleName(QStringLiteral("Çocuk"));
                kutu->setObjectName(QStringLiteral("cocukSecimi"));
                for (const CocukModel &cocuk : liste)
                    kutu->addItem(cocuk.fullName(), QVariant::fromValue(cocuk.id()));
                // An index of -1 leaves the box blank. Without it the first child would look
                // chosen although the controller has none; findData() also gives -1 when the
                // chosen child is not in this list.
                kutu->setCurrentIndex(secilen ? kutu->findData(QVariant::fromValue(secilen->id())) : -1);
                // activated comes from the user's choice only, so setting the index above does not
                // start a load.
                QObject::connect(kutu, &QComboBox::activated, kutu, [&c, kutu](int i) {
                    if (!c.cocuklar.hasValue())
                        return;
                    const qint64 id = kutu->itemData(i).toLongLong();
                    // The box stores only ids, so the child is looked up in the current list. One
                    // that has left the list since the box was drawn is ignored.
                    for (const CocukModel &cocuk : c.cocuklar.value()) {
                        if (cocuk.id() == id) {
                            c.spawn(c.secilenDegisti(cocuk));
                            return;
                        }
                    }
                });
                r.set(kutu);
            });
        },
        {.retry = [&c] { c.retry(); }, .emptyTitle = QStringLiteral("Henüz çocuk yok")}), 1);
    return w;
}

// Child picker as a fixed side panel for the layout that has a column to spare. It calls the same
// secilenDegisti() as the drop-down.
QWidget *cocukListesi(C &c)
{
    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("gunSonuCocuklari"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(280);
    auto *l = new QVBoxLayout(panel);
    l->addWidget(new AppText(QStringLiteral("Sınıfımdaki Çocuklar"), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); }, panel));
    // A failed load is an error with a retry, never "no children".
    l->addWidget(LoadRegion::of<QList<CocukModel>>(
                     panel, c.cocuklar,
                     [&c](const QList<CocukModel> &liste) -> QWidget * {
                         auto *w = new QWidget;
                         auto *v = new QVBoxLayout(w);
                         v->setContentsMargins(0, 0, 0, 0);
                         // A new choice rebuilds only the rows. The scroll area around them stays,
                         // so the list is not built anew from the outside at each press.
                         v->addWidget(new Reactive(w, [&c, liste](Reactive &r) {
                             const auto secilen = c.secilen();
                             auto *satirlar = new QWidget;
                             auto *sv = new QVBoxLayout(satirlar);
                             sv->setContentsMargins(0, 0, 0, 0);
                             for (const CocukModel &cocuk : liste) {
                                 const bool secili = secilen && secilen->id() == cocuk.id();
                                 // The child is copied into the callback, so the press does not
                                 // depend on the list from which the row was drawn.
                                 sv->addWidget(new AppFilterChip(cocuk.fullName(), secili, [&c, cocuk] { c.spawn(c.secilenDegisti(cocuk)); }, satirlar));
                             }
                             r.set(satirlar);
                         }));
                         // Takes up the spare height, so that a short list stays at the top of the
                         // panel.
                         v->addStretch();
                         return verticalScrollOf(w);
                     },
                     {.retry = [&c] { c.retry(); }, .emptyTitle = QStringLiteral("Henüz çocuk yok")}),
                 1);
    return panel;
}

} // namespace

// Gives "gun_sonu_5" for id 5 and "gun_sonu_kok" without an id. The class is not part of the tag,
// so pages with the same id but different classes share one tag.
QString OgretmenGunSonuView::tagOf(std::optional<int> id)
{
    return QStringLiteral("gun_sonu_") + (id ? QString::number(*id) : QStringLiteral("kok"));
}

// Builds the page from route arguments. Arguments that are not a map turn into an empty one, so
// the page opens with neither id nor class.
OgretmenGunSonuView *OgretmenGunSonuView::fromArguments(const QVariant &arguments)
{
    const QVariantMap m = arguments.toMap();
    // Reads a key as a whole number, or as absent when it is missing or not numeric.
    const auto sayi = [&m](const QString &k) -> std::optional<int> {
        const QVariant v = m.value(k);
        if (!v.isValid())
            return std::nullopt;
        // Floating-point types are accepted because numbers read from JSON arrive as doubles: 7.0
        // becomes 7. A text such as "7" counts as absent.
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        case QMetaType::Double: case QMetaType::Float:
            return int(v.toDouble());
        default:
            return std::nullopt;
        }
    };
    return new OgretmenGunSonuView(sayi(QStringLiteral("id")), sayi(QStringLiteral("sinif_id")));
}

// The controller has to be in place before the body is built, since the builders below capture it
// by reference. A class id of 0 or less is passed on as no class at all.
OgretmenGunSonuView::OgretmenGunSonuView(std::optional<int> id, std::optional<int> sinifId, QWidget *parent)
    : AppPageScaffold(parent), m_tag(tagOf(id))
{
    // Pages with the same tag share the controller; it is removed with the last of them.
    m_c = ControllerScope::share<C>(this, m_tag, id, sinifId && *sinifId > 0 ? sinifId : std::nullopt);
    PageRefresh::katil(this, m_c);
    OgretmenSinifSecimController::sayfayaKatil(this);
    C &c = *m_c;
    setTitle(QStringLiteral("Gün Sonu"));
    setSubtitle(QStringLiteral("Çocuğun beslenme, uyku ve genel durumunu kaydedin"));

    auto *govde = new QWidget;
    auto *l = new QVBoxLayout(govde);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new OgretmenSinifSecici(govde));
    // Each builder creates its own widgets, but all of them are bound to the same controller, so
    // the values entered do not depend on which layout is showing.
    l->addWidget(new ResponsiveBuilder(
                     [&c, this](QWidget *) -> QWidget * {
                         auto *w = new QWidget;
                         auto *v = new QVBoxLayout(w);
                         v->setContentsMargins(0, 0, 0, 0);
                         v->addWidget(cocukAcilir(c));
                         v->addWidget(verticalScrollOf(form(c, this, 0)), 1);
                         return w;
                     },
                     [&c, this](QWidget *) -> QWidget * {
                         auto *w = new QWidget;
                         auto *v = new QVBoxLayout(w);
                         v->setContentsMargins(0, 0, 0, 0);
                         v->addWidget(cocukAcilir(c));
                         // Same arrangement as the first layout, with the form held to 720 pixels
                         // so that its rows do not stretch across the window.
                         v->addWidget(verticalScrollOf(form(c, this, 720)), 1);
                         return w;
                     },
                     [&c, this](QWidget *) -> QWidget * {
                         auto *w = new QWidget;
                         auto *h = new QHBoxLayout(w);
                         h->setContentsMargins(AppGap::md(), AppGap::xs(), 0, 0);
                         // Here the side panel replaces the drop-down and scrolls apart from the
                         // form, so the children stay in view while the form is filled in.
                         h->addWidget(cocukListesi(c));
                         h->addWidget(verticalScrollOf(form(c, this, 720)), 1);
                         return w;
                     }),
                 1);
    setBody(govde);
}

OgretmenGunSonuView::~OgretmenGunSonuView() = default;
