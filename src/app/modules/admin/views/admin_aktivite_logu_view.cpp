/*
 * Shows audit records with date and action filters, a count line and a detail dialog per record.
 * The shared controller holds the filters and the loaded records; the buttons, the search field
 * and the date picker call into it, and effects write its values back into the widgets. Each list
 * row carries its one-based position, which a tap turns back into the record to open. Callbacks
 * hold their own share of the controller and a guarded pointer to the page where they need one,
 * because a dialog can outlast the page that opened it.
 */
#include "app/modules/admin/views/admin_aktivite_logu_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_info_row.h"
#include "app/core/ui/components/app_search_field.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/admin/controllers/admin_aktivite_logu_controller.h"
#include "app/modules/admin/navigation/admin_page.h"
#include "app/modules/admin/widgets/admin_kit.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Unclassified records leave the switch through the break and take the muted tone. With no default
// case, a category added later can be reported by the compiler here and in kategoriIkonu().
KartListe::Ton kategoriTonu(AuditKategori k)
{
    using KartListe::Ton;
    switch (k) {
    case AuditKategori::silme: return {Ton::tehlike};
    case AuditKategori::ekleme: return {Ton::basari};
    case AuditKategori::guncelleme: return {Ton::uyari};
    case AuditKategori::giris: return {Ton::birincil};
    case AuditKategori::diger: break;
    }
    return {Ton::soluk};
}

char32_t kategoriIkonu(AuditKategori k)
{
    switch (k) {
    case AuditKategori::silme: return Lucide::trash2;
    case AuditKategori::ekleme: return Lucide::plus;
    case AuditKategori::guncelleme: return Lucide::pencil;
    case AuditKategori::giris: return Lucide::userRound;
    case AuditKategori::diger: break;
    }
    return Lucide::info;
}

// A record without a creation time shows a dash instead of a formatted date; the card and the
// dialog share this text.
QString kayitZamani(const AuditKayit &k)
{
    return k.olusturmaTarihiVar() ? appTarihSaatMetni(k.olusturmaTarihi()) : QStringLiteral("—");
}

// Builds the dialog's rows from one record. The record is copied into the builder, so the body
// doesn't depend on the controller's list, which a reload may replace while the dialog is open.
void detayDialog(QWidget *context, const AuditKayit &k)
{
    ModalBodyBuilder builder = [k](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("adminAuditDetay"));
        auto *col = new QVBoxLayout(body);
        col->setSpacing(AppGap::xxsXs());
        const auto satir = [body, col](const QString &label, const QString &value) {
            col->addWidget(new AppInfoRow(std::nullopt, label, value, std::nullopt, 80, body));
        };
        satir(QStringLiteral("Tarih"), kayitZamani(k));
        // A missing name still leaves the id visible: user 17 without a name reads "— (#17)".
        satir(QStringLiteral("Kullanıcı"), k.kullaniciAd().value_or(QStringLiteral("—")) + QStringLiteral(" (#") +
                                               QString::number(k.kullaniciId()) + QLatin1Char(')'));
        satir(QStringLiteral("Rol"), k.kullaniciRol());
        // The id is added only when the record has one, so table "cocuk" with id 42 gives "cocuk
        // #42", and without an id just "cocuk".
        satir(QStringLiteral("Hedef"), k.hedefTablo() + (k.hedefId() ? QStringLiteral(" #") + QString::number(*k.hedefId()) : QString()));
        // Optional fields get no row when absent, rather than an empty one; an empty address
        // counts as absent too.
        if (k.kresId()) satir(QStringLiteral("Kreş ID"), QString::number(*k.kresId()));
        if (k.ip() && !k.ip()->isEmpty()) satir(QStringLiteral("IP"), *k.ip());
        if (const std::optional<QString> detay = k.detayMetni()) {
            col->addWidget(appMetin(QStringLiteral("Detay"), AppStil::kalin(13), false, body));
            // The style is a function of the theme, so the colour and base font come from the
            // theme it is given and only the size and family are set here.
            auto *d = appMetin(*detay, [](const AppThemeContext &t) {
                TextStyle s = t.text().bodySmall.withSize(11).withColor(t.colors().textPrimary);
                s.family = QStringLiteral("monospace");
                return s;
            }, false, body);
            d->setWrap(true);
            col->addWidget(new AppCard(d, AppCardOptions{.insets = QMargins(AppGap::xsSm(), AppGap::xs(), AppGap::xsSm(), AppGap::xs()), .color = AppThemeContext(body).colors().surfaceMuted}));
        }
        auto *row = new QHBoxLayout;
        row->addStretch();
        auto *tamam = new AppButton(QStringLiteral("Tamam"), AppButton::Variant::filled, body);
        // The guarded pointer turns a click into a no-op if the modal has already gone. With body
        // as the connection's context, the handler also ends with the body.
        QPointer<QWidget> pm(modal);
        QObject::connect(tamam, &QAbstractButton::clicked, body, [pm] { if (pm) AdaptiveModal::close(pm); });
        row->addWidget(tamam);
        col->addLayout(row);
        return body;
    };
    auto dialog = showAdaptiveModal(context, k.aksiyon(), std::move(builder));
    // The lambda captures nothing and takes the task as a parameter on purpose: parameters are
    // moved into the coroutine's frame, while captures would die with the temporary lambda at the
    // end of this statement. The dialog's result is awaited and dropped.
    spawnDetached([](QCoro::Task<QVariant> d) -> QCoro::Task<> { co_await std::move(d); }(std::move(dialog)),
                  QStringLiteral("admin.audit"));
}

// An entry's card: the category's icon, the action and its time, who did it, the record and the
// address it came from; a tap opens the entry's details.
KartListe::Satir kartSatiri(const AuditKayit &k, qint64 sira)
{
    // The sira argument becomes the row's id and must be the record's position counted from 1,
    // because the tap handler reads it back as an index plus one.
    KartListe::Satir s;
    s.id = sira;
    s.ikon = kategoriIkonu(k.kategori());
    s.ikonTonu = kategoriTonu(k.kategori());
    s.baslik = k.aksiyon();
    s.basNot = kayitZamani(k);
    s.altlar << k.kullaniciAd().value_or(QStringLiteral("—")) + QStringLiteral(" • ") + k.kullaniciRol();
    // The target line is left out when the table name is empty, even if the record has a target
    // id. Otherwise the two are joined without a space, as in "Hedef: cocuk#42".
    if (!k.hedefTablo().isEmpty())
        s.altlar << QStringLiteral("Hedef: ") + k.hedefTablo() + (k.hedefId() ? QStringLiteral("#") + QString::number(*k.hedefId()) : QString());
    if (k.ip() && !k.ip()->isEmpty()) s.altlar << *k.ip();
    s.eylemAdi = QStringLiteral("Detay");
    return s;
}

// Runs one date choice from opening the calendar to reporting a refused date. The page pointer and
// the controller are taken by value so that both remain usable after the co_await, when the
// caller's own copies may be gone.
QCoro::Task<> tarihSecAkisi(QPointer<QWidget> ctx, std::shared_ptr<AdminAktiviteLoguController> c, bool baslangicMi)
{
    const std::optional<QDate> mevcut = baslangicMi ? c->baslangic.peek() : c->bitis.peek();
    const QDate ilk(2024, 1, 1);
    // The latest selectable day is the date 86400 seconds from now, normally tomorrow: at 15:00 on
    // 10 March the calendar ends on 11 March.
    const QDate son = QDateTime::currentDateTime().addSecs(86400).date();
    // With no date set yet, the calendar opens on today.
    const QDate secili = mevcut.value_or(QDate::currentDate());
    ModalBodyBuilder builder = [ilk, son, secili](QWidget *) -> QWidget * {
        auto *cal = new QCalendarWidget;
        cal->setObjectName(QStringLiteral("adminAuditTakvim"));
        cal->setAccessibleName(QStringLiteral("Takvim"));
        cal->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        cal->setFirstDayOfWeek(Qt::Monday);
        cal->setMinimumDate(ilk);
        cal->setMaximumDate(son);
        // The stored date may lie outside the calendar's range, so it is pulled to the nearest
        // end: 31 December 2023 opens as 1 January 2024.
        cal->setSelectedDate(std::clamp(secili, ilk, son));
        cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // Enter on a day emits activated and a mouse click emits clicked, so both are connected;
        // either one closes the modal with the chosen date as its result.
        QObject::connect(cal, &QCalendarWidget::activated, cal, [cal](const QDate &d) { AdaptiveModal::close(cal, d); });
        QObject::connect(cal, &QCalendarWidget::clicked, cal, [cal](const QDate &d) { AdaptiveModal::close(cal, d); });
        return cal;
    };
    const QString baslik = baslangicMi ? QStringLiteral("Başlangıç") : QStringLiteral("Bitiş");
    const QVariant v = co_await showAdaptiveModal(ctx, baslik, std::move(builder));
    // The page may have been destroyed while the modal was open, and a modal closed without a
    // choice yields no QDate. Both cases end here and leave the filter as it was.
    if (!ctx || v.typeId() != QMetaType::QDate) co_return;
    // The controller decides whether the date is accepted. An empty answer means there is nothing
    // to report; other text is shown as a warning.
    const QString hata = c->tarihSec(baslangicMi, v.toDate());
    if (!hata.isEmpty()) AppToast::warning(hata, {.title = QStringLiteral("Tarih")});
}

// Builds the start or end date card. The flag picks the label, the controller value that is
// displayed and the one the picker changes, so both cards share this code.
QWidget *tarihButonu(bool baslangicMi, const std::shared_ptr<AdminAktiviteLoguController> &c, QWidget *page)
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new GlyphIcon(Lucide::calendar, 18, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, inner));
    auto *col = new QVBoxLayout;
    const QString etiket = baslangicMi ? QStringLiteral("Başlangıç") : QStringLiteral("Bitiş");
    col->addWidget(appMetin(etiket, AppStil::soluk(11), false, inner));
    auto *deger = appMetin(QStringLiteral("—"), AppStil::kalin(13), false, inner);
    // Reads the controller's date inside the effect so that the text follows later changes,
    // including those made by the clear button. The dash stands for no limit on that side.
    effect(deger, [deger, c, baslangicMi] {
        const std::optional<QDate> d = baslangicMi ? c->baslangic() : c->bitis();
        deger->setText(d ? d->toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("—"));
    });
    col->addWidget(deger);
    row->addLayout(col, 1);
    QPointer<QWidget> ctx(page);
    // The tap handler keeps a guarded page pointer and a share of the controller instead of raw
    // references, since it runs long after this function has returned.
    auto *card = new AppCard(inner, AppCardOptions{.insets = QMargins(AppGap::xsSm(), AppGap::xs(), AppGap::xsSm(), AppGap::xs()), .onTap = [ctx, c, baslangicMi] {
        spawnDetached(tarihSecAkisi(ctx, c, baslangicMi), QStringLiteral("admin.audit"));
    }, .color = AppThemeContext(page).colors().surfaceMuted, .ripple = true});
    // The visible label sits in a child widget, so the card needs the same text as its own
    // accessible name.
    card->setAccessibleName(etiket);
    return card;
}

} // namespace

// Sets up the controller first, then adds the filter card, the count line and the load region to
// the column from top to bottom, and finally hands the finished column to the page frame.
AdminAktiviteLoguView::AdminAktiviteLoguView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("adminAktiviteLoguView"));
    m_c = Di::findShared<AdminAktiviteLoguController>();
    PageRefresh::katil(this, m_c);
    // A local copy for the lambdas to capture: they then share ownership of the controller and
    // need no pointer to the view.
    auto c = m_c;
    ScrollColumn sc = makeScrollColumn(AppGap::xsSm());
    QWidget *page = this;

    // The filter card.
    auto *filtre = new QWidget;
    auto *fc = new QVBoxLayout(filtre);
    fc->setContentsMargins(0, 0, 0, 0);
    auto *tarihler = new QHBoxLayout;
    tarihler->addWidget(tarihButonu(true, c, page), 1);
    tarihler->addWidget(tarihButonu(false, c, page), 1);
    fc->addLayout(tarihler);
    auto *arama = new QHBoxLayout;
    // The field is bound to the controller's own text object, so the typed prefix lives there
    // rather than in this view. Changes are passed on through aramaDegisti(); no filtering happens
    // here.
    arama->addWidget(new AppSearchField(&c->aksiyonCtrl, QStringLiteral("Aksiyon prefix (örn: cocuk.sil)"),
                                        [c](const QString &text) { c->aramaDegisti(text); }, filtre), 1);
    auto *yenileDugme = new AppButton(QStringLiteral("Yenile"), AppButton::Variant::text, filtre);
    QObject::connect(yenileDugme, &QAbstractButton::clicked, yenileDugme, [c] { c->retry(); });
    arama->addWidget(yenileDugme);
    fc->addLayout(arama);
    sc.column->addWidget(new AppCard(filtre, QMargins(AppGap::sm(), AppGap::sm(), AppGap::sm(), AppGap::sm())));

    // The summary line.
    auto *ozet = new QWidget;
    auto *or_ = new QHBoxLayout(ozet);
    or_->setContentsMargins(AppGap::xxs(), 0, AppGap::xxs(), 0);
    auto *sayac = appMetin(QString(), AppStil::soluk(12), false, ozet);
    sayac->setObjectName(QStringLiteral("adminAuditCount"));
    or_->addWidget(sayac, 1);
    auto *temizle = new AppButton(QStringLiteral("Filtreleri temizle"), AppButton::Variant::text, ozet);
    QObject::connect(temizle, &QAbstractButton::clicked, temizle, [c] { c->filtreleriTemizle(); });
    or_->addWidget(temizle);
    // One effect keeps the count and the clear button in step with the controller. With 50 records
    // loaded out of 1200 the text starts "50 / 1200", and before any answer it starts "0 / 0". The
    // button shows only while a filter is active.
    effect(ozet, [sayac, temizle, c] {
        const auto s = c->kayitlar.valueOr();
        sayac->setText(QString::number(s ? s->liste.size() : 0) + QStringLiteral(" / ") + QString::number(s ? s->toplam : 0) +
                       QStringLiteral(" kayıt gösteriliyor"));
        temizle->setVisible(c->filtreAktif());
    });
    sc.column->addWidget(ozet);

    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Kayıtlar alınamadı");
    views.skeleton = [] {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        for (int i = 0; i < 8; ++i) l->addWidget(new ListItemSkeleton(true, w));
        return w;
    };
    // The filter state is checked when the empty view is built, so a search without matches
    // suggests changing the filter, while an empty log simply says there are no records.
    views.empty = [c]() -> QWidget * {
        if (c->filtreAktif())
            return new EmptyState(Lucide::clipboardList, QStringLiteral("Filtreye uyan kayıt yok"),
                                  QStringLiteral("Tarih veya aksiyon filtresini değiştirip tekrar deneyin."));
        return new EmptyState(Lucide::clipboardList, QStringLiteral("Kayıt bulunamadı"), QStringLiteral("Henüz audit log kaydı yok."));
    };
    // The builder ignores the page of records it is given, because the list it creates reads the
    // controller in its own effect. followsItself() goes with that: later answers are to reach the
    // existing list through the effect.
    sc.column->addWidget(LoadRegion::of<AdminAuditSayfasi>(sc.content, c->kayitlar, [c, page](const AdminAuditSayfasi &) -> QWidget * {
        QPointer<QWidget> ctx(page);
        KartListesi::Eylemler e;
        e.birincil = [c, ctx](const KartListe::Satir &k) {
            // A tap can come after the page has gone or while no records are held, so both are
            // checked before the value is read.
            if (!ctx || !c->kayitlar.hasValue()) return;
            const QList<AuditKayit> &liste = c->kayitlar.value().liste;
            // Ids start at 1, so id 3 opens index 2. The range check covers a row painted from an
            // earlier, longer list; such a tap does nothing. The lookup uses the list as it is at
            // the moment of the tap.
            if (k.id >= 1 && k.id <= liste.size()) detayDialog(ctx, liste.at(k.id - 1));
        };
        auto *liste = new KartListesi(std::move(e));
        liste->setObjectName(QStringLiteral("adminAuditListe"));
        liste->setAccessibleName(QStringLiteral("Kayıtlar"));
        effect(liste, [c, liste] {
            // The list is copied and captured by value, so the row callback can build any row
            // later from the same records that gave the size. The copy is cheap because QList
            // shares its data until it is changed.
            const QList<AuditKayit> kayitlar = c->kayitlar.hasValue() ? c->kayitlar.value().liste : QList<AuditKayit>();
            liste->goster(kayitlar.size(), [kayitlar](qsizetype i) { return kartSatiri(kayitlar[i], i + 1); });
        });
        return liste;
        // One painted list follows every answer: rows kept by place keep the scroll.
    }, views, LoadRegion::followsItself<AdminAuditSayfasi>()));
    // The stretch takes up spare height below the last widget, so a short page stays at the top.
    sc.column->addStretch();
    adminSayfa(this, QStringLiteral("Aktivite Logları"), QStringLiteral("Sistem audit kayıtları ve son işlemler"),
               AdminPage::aktivite, {AdminStil::yenile([c] { c->retry(); })},
               sc.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg())));
}

// Releases only the view's share of the controller; a date choice still in progress holds its own
// until it ends.
AdminAktiviteLoguView::~AdminAktiviteLoguView() = default;
