/*
 * Builds the contents of the staff tabs (list, departments, positions, leave, teacher requests,
 * dashboard) and the sheet that shows one staff member in detail. A tab function lays out a scroll
 * column, binds painted lists or Reactive regions to controller state, then opens the controller's
 * reads and hands yenilemeBagla a callback that reads them again. Painted lists work on plain row
 * values, so a tap brings back a row, and the Eylemler callbacks turn it into a current record or
 * department code before they act. Deletions ask first in a detached coroutine that holds the
 * controller by shared_ptr and the widget by QPointer, because either side may go away while the
 * dialog is open.
 */
#include "app/modules/kres/views/personel/personel_tablari.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_mnemonic.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/islem_menusu.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/sarma_satir.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_bar_row.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/modules/kres/controllers/kres_ogretmen_talep_controller.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/records/kres/ogretmen_talebi.h"
#include "app/modules/kres/services/kres_personel_export_service.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/views/personel/personel_formlari.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "app/modules/kres/widgets/kres_kart_listesi.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "platform/reactive/rx.h"
#include "app/records/ortak/user_model.h"
#include "platform/json/json_writer.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cmath>
#include <variant>

using AppStil::ColorFn;

namespace {

// The log category handed to spawnDetached and appFormuKaydet, so failures of work nobody awaits
// can be traced to this module.
const QString kLog = QStringLiteral("kres.personel");
// Stands for a dashboard figure whose read holds no answer yet, which keeps "unknown" apart from a
// real 0.
const QString kYok = QStringLiteral("—");
using C = KresPersonelController;

// A filter chip's label with its count: the count only once the read it counts holds an answer.
QString sayili(const QString &label, int n, bool hazir)
{
    // With n = 3 the label "Bekliyor" becomes "Bekliyor (3)" once hazir is true and stays
    // "Bekliyor" before that. An answered read without matches still shows "(0)".
    return hazir ? label + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') : label;
}

// Wraps a fixed colour, such as a department's, for widgets that expect a ColorFn. The theme
// argument is ignored, so the colour stays the same in every theme.
ColorFn sabit(QColor c)
{
    return [c](const AppThemeContext &) { return c; };
}
// This and the next four return a function rather than a colour, so the shade is looked up in
// whatever theme context the caller supplies. Where a plain QColor is needed, renkOf resolves them
// once.
ColorFn basari() { return [](const AppThemeContext &t) { return t.colors().success.shade500; }; }
ColorFn uyari() { return [](const AppThemeContext &t) { return t.colors().warning.shade500; }; }
ColorFn bilgi() { return [](const AppThemeContext &t) { return t.colors().info.shade500; }; }
ColorFn birincil() { return [](const AppThemeContext &t) { return t.colors().primary.shade500; }; }
ColorFn notr() { return [](const AppThemeContext &t) { return t.colors().textTertiary; }; }

AppText *kalin(const QString &s, QWidget *parent = nullptr)
{
    return appMetin(s, [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, parent);
}

// Lays widgets side by side without margins. The layout makes the new row their parent, so the
// caller hands over ownership. The trailing stretch keeps the items packed at the left; without it
// they would share the spare width between them.
QWidget *yatay(const QList<QWidget *> &items, int spacing = AppGap::xs(), bool stretch = true)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(spacing);
    for (QWidget *i : items) {
        // Null entries are skipped, so a caller may pass an optional widget straight into the
        // list.
        if (i) h->addWidget(i);
    }
    if (stretch) h->addStretch();
    return w;
}

// A horizontally scrolling strip of chips; room for the scroll bar under them.
QWidget *cipSeridi(const QList<QWidget *> &chips)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row grows to the viewport's width but is not squeezed below its minimum size, and that
    // is what makes the horizontal bar appear once the chips need more room.
    area->setWidgetResizable(true);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    QWidget *row = yatay(chips, AppGap::xxsXs());
    row->setAttribute(Qt::WA_TranslucentBackground);
    // The height is fixed from the chips' size hint plus the scroll bar's, whether or not the bar
    // is showing. The bar therefore does not cover the chips, and the strip keeps its height when
    // the window narrows and the bar appears. The row must already hold its chips here, or the
    // hint would be that of an empty row.
    area->setFixedHeight(row->sizeHint().height() + area->horizontalScrollBar()->sizeHint().height() + 4);
    area->setWidget(row);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

QWidget *rozet(const QString &s, QColor renk)
{
    return new AppStatusBadge(s, renk);
}

QWidget *bosMetin(const QString &s)
{
    auto *e = new KresEmptyState(Lucide::inbox, s, QString());
    e->setObjectName(QStringLiteral("personelBos"));
    return e;
}

// Resolves a themed colour once, in the context of `w`. The result is a plain value, so a badge or
// tint made from it keeps that colour until the widget is built again.
QColor renkOf(const ColorFn &fn, QWidget *w)
{
    return fn(AppThemeContext(w));
}

// The first character of the name, upper-cased, on the department's colour.
QWidget *harfAvatar(const QString &ad, QColor renk, int size)
{
    // An empty name gives "?", so the circle is not left blank.
    const QString harf = ad.isEmpty() ? QStringLiteral("?") : AppFormat::upper(ad.left(1));
    auto *t = appMetin(harf, [renk, size](const AppThemeContext &th) {
        auto s = th.text().titleMedium.withWeight(800);
        // The letter scales with the circle: a size of 36 gives a 15 font, a size of 60 gives 25.
        s = s.withSize(size / 2.4);
        s.color = renk;
        return s;
    });
    t->setAlignment(Qt::AlignCenter);
    t->setFixedSize(size, size);
    QColor bg = renk;
    bg.setAlphaF(0.12);
    t->setAutoFillBackground(true);
    // The tint is written as HexArgb because the default colour name drops the alpha, which would
    // paint the circle in the full colour and hide the letter of the same colour. Half the size as
    // radius turns the square into a circle.
    t->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;").arg(bg.name(QColor::HexArgb)).arg(size / 2));
    return t;
}

// The staff member's photo when there is one (a picture that does not load leaves the tinted
// background), else the initial.
QWidget *avatar(const std::optional<QString> &foto, const QString &ad, QColor renk, int size)
{
    // Only an absent address falls back to the initial. The choice is made here once; a picture
    // that fails later does not come back to this branch.
    if (!foto) return harfAvatar(ad, renk, size);
    auto *img = new NetworkImageView;
    img->setFixedSize(size, size);
    img->setCornerRadius(size / 2.0);
    QColor bg = renk;
    bg.setAlphaF(0.12);
    img->setPlaceholderColor([bg](const AppThemeContext &) { return bg; });
    img->setUrl(QUrl(*foto));
    img->setAccessibleName(ad);
    return img;
}

QString tamSayi(double v)
{
    return QString::number(qint64(std::llround(v)));
}

// A figure of the detail sheet: the value in `renk` over its label, on the colour at 8 %.
// Its accessible name is "<label>: <value>".
QWidget *metrik(const QString &label, const QString &value, ColorFn renk)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::hair());
    v->addWidget(appMetin(value, [renk](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800).withColor(renk(t)); }, false, w));
    v->addWidget(appMetin(label, [](const AppThemeContext &t) { return t.text().labelSmall.withColor(t.colors().textSecondary); }, false, w));
    // The value's text keeps `renk` as a function, while the card's tint is resolved here to a
    // fixed colour at 8 %.
    auto *card = new KresCard(w, {.insets = {AppGap::xsSm(), AppGap::xs(), AppGap::xsSm(), AppGap::xs()}, .color = withAlpha(renkOf(renk, w), 0.08)});
    card->setObjectName(QStringLiteral("personelMetrik"));
    card->setAccessibleName(label + QStringLiteral(": ") + value);
    return card;
}

// Tiles sharing a row's width.
QWidget *metrikSatiri(const QList<QWidget *> &tiles)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xs());
    for (QWidget *t : tiles) h->addWidget(t, 1);
    return w;
}

// ---- Staff list ------------------------------------------------------------------------------

void fotoSec(QWidget *context, std::shared_ptr<C> c, qint64 id)
{
    // The dialog's callbacks capture the controller's shared_ptr and the id rather than a record,
    // so they stay valid when the staff list is read again while the dialog is open.
    AdaptiveModal::open(context, QStringLiteral("Fotoğraf"), [c, id](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("fotoKaynak"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        // No camera here: "Kameradan Çek" takes a photo file too (see ImagePicker).
        v->addLayout(appImageSourceButtons(body, [c, id](ImageSource src) {
            // The controller, id and source are passed as parameters of a lambda that captures
            // nothing. A coroutine copies its parameters into its own frame, but the captures of a
            // temporary lambda die at the end of this statement, so capturing them would leave
            // dangling references after the first co_await.
            spawnDetached([](std::shared_ptr<C> c, qint64 id, ImageSource src) -> QCoro::Task<> {
                const ImagePickOptions secenek{.maxWidth = 1024, .quality = 85};
                const auto path = co_await ImagePicker::instance().pickImage(src, secenek);
                // Both conditions are tested after the await: the user may have picked nothing,
                // and the controller may have been closed while the picker was open.
                if (!path || c->isClosed()) co_return;
                co_await c->fotoYukle(id, *path);
            }(c, id, src), kLog);
        }, {.camera = QStringLiteral("Kameradan Çek"), .gallery = QStringLiteral("Galeriden Seç"), .galleryFirst = true}));
        return body;
    });
}

void silOnayla(QWidget *context, std::shared_ptr<C> c, const Personel &row)
{
    // The id and name are copied out before the coroutine starts, since `row` is a reference that
    // need not live as long as the confirmation dialog.
    const qint64 no = row.id;
    const QString ad = row.adSoyad;
    spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<C> c, qint64 no, QString ad) -> QCoro::Task<> {
        const bool evet = co_await showConfirmDialog(ctx, QStringLiteral("Personeli Sil"),
                                                     QStringLiteral("\"") + ad + QStringLiteral("\" adlı personel silinsin mi?"),
                                                     QStringLiteral("Sil"), true);
        // Deletes only after a yes, for a record that has an id, and while the controller is still
        // open. The closed test must come after the dialog, because the page can be left while the
        // question stands.
        if (evet && no > 0 && !c->isClosed()) co_await c->sil(no);
    }(QPointer<QWidget>(context), c, no, ad), kLog);
}

// A staff member's card: the photo or initial on the department's colour, the name with the
// active and leave badges, the position and department, the telephone, and the record's menu.
KartListe::Satir personelSatiri(C *c, const Personel &row, const QSet<qint64> &izinde)
{
    using KartListe::Ton;
    KartListe::Satir k;
    // The id and the title together are the row's identity: kaydi in personelEylemleri compares
    // both with the records to find this member again. If the title were built from something
    // other than gorunenAd(), the card's taps and menu would find nothing.
    k.id = row.id;
    k.baslik = row.gorunenAd();
    k.ikonTonu = {Ton::ozel, C::depRenk(row.departman)};
    // The initial comes from the shown title, so the letter and the name on the card agree.
    k.harf = AppFormat::upper(k.baslik.left(1));
    if (row.fotoUrl) k.fotoUrl = *row.fotoUrl;
    const bool aktif = row.aktif;
    // The badges and the menu's entries are alike on every card of a state: shared, not made
    // per card (a list of twenty thousand kept as many copies).
    static const QList<KartListe::Rozet> rozetler[2][2] = {
        {{{QStringLiteral("Pasif"), {Ton::soluk}}}, {{QStringLiteral("Pasif"), {Ton::soluk}}, {QStringLiteral("🏖 İzinde"), {Ton::uyari}}}},
        {{{QStringLiteral("Aktif"), {Ton::basari}}}, {{QStringLiteral("Aktif"), {Ton::basari}}, {QStringLiteral("🏖 İzinde"), {Ton::uyari}}}}};
    // Indexed by aktif: entry 0 is for a passive member and offers "Aktife Al", entry 1 is for an
    // active one and offers "Pasife Al". These names describe the same five actions that
    // personelEylemleri builds for the menu, so a change in one place needs the other.
    static const QStringList menuler[2] = {
        {QStringLiteral("Detay"), QStringLiteral("Düzenle"), QStringLiteral("Fotoğraf"), QStringLiteral("Aktife Al"), QStringLiteral("Sil")},
        {QStringLiteral("Detay"), QStringLiteral("Düzenle"), QStringLiteral("Fotoğraf"), QStringLiteral("Pasife Al"), QStringLiteral("Sil")}};
    // The first index is the active state, the second whether the member is on leave: an active
    // member on leave takes rozetler[1][1], "Aktif" and "İzinde". A record without an id (below 1)
    // is not looked up and counts as not on leave.
    k.rozetler = rozetler[aktif][k.id >= 1 && izinde.contains(k.id)];
    k.altlar << (row.pozisyon.isEmpty() ? QStringLiteral("-") : row.pozisyon) + QStringLiteral(" • ") + c->depText(row.departman);
    if (!row.telefon.isEmpty()) k.altlar << QStringLiteral("📞 ") + row.telefon;
    k.menu = true;
    k.eylemAdi = QStringLiteral("Detay");
    k.menuAdlari = menuler[aktif];
    return k;
}

// Gives the painted staff list its tap and menu behaviour. The callbacks live as long as the list,
// so they hold the controller by shared_ptr and the tab's widget by QPointer, and test the latter
// before opening anything on it.
KartListesi::Eylemler personelEylemleri(std::shared_ptr<C> c, QPointer<QWidget> ctx)
{
    // The card's record as the list has it now.
    const auto kaydi = [c](const KartListe::Satir &k) -> std::optional<Personel> {
        // Searches the whole register, not the filtered rows, by id and shown name. A member
        // deleted or renamed since the card was painted matches nothing, and the tap then does
        // nothing instead of acting on an outdated record.
        for (const Personel &row : c->kayitlar())
            if (row.id == k.id && row.gorunenAd() == k.baslik) return row;
        return std::nullopt;
    };
    KartListesi::Eylemler e;
    e.birincil = [c, ctx, kaydi](const KartListe::Satir &k) {
        if (const auto row = kaydi(k); row && ctx) PersonelTablari::detaySheet(ctx, c, *row);
    };
    e.menu = [c, ctx, kaydi](const KartListe::Satir &k) {
        QList<IslemGirdisi> out;
        // The record is looked up when the menu opens and copied into the entries, so "Detay",
        // "Düzenle" and "Sil" work on the member as it was at that moment, even if the list is
        // read again before a choice is made.
        const std::optional<Personel> row = kaydi(k);
        if (!row) return out;
        const qint64 no = k.id;
        // Taken from the current record rather than from the painted card, so the entry offers the
        // change that fits the member's present state.
        const bool aktif = row->aktif;
        out << IslemGirdisi{QStringLiteral("🔎 Detay"), [ctx, c, row] { if (ctx) PersonelTablari::detaySheet(ctx, c, *row); }}
            << IslemGirdisi{QStringLiteral("✏️ Düzenle"), [ctx, c, row] { if (ctx) PersonelFormlari::personelFormu(ctx, c, *row); }}
            << IslemGirdisi{QStringLiteral("📷 Fotoğraf"), [ctx, c, no] { if (ctx && no > 0) fotoSec(ctx, c, no); }}
            << IslemGirdisi{}
            << IslemGirdisi{aktif ? QStringLiteral("⏸️ Pasife Al") : QStringLiteral("▶️ Aktife Al"),
                           [c, no] { if (no > 0) spawnDetached(c->aktifPasifDegistir(no), kLog); }}
            << IslemGirdisi{}
            << IslemGirdisi{QStringLiteral("🗑️ Sil"), [ctx, c, row] { if (ctx) silOnayla(ctx, c, *row); }};
        return out;
    };
    return e;
}

AppFilterChip *cip(const QString &label, bool selected, std::function<void()> onTap)
{
    auto *chip = new AppFilterChip(label, selected, std::move(onTap));
    chip->setAccessibleName(label);
    return chip;
}

// Selected when `rx` holds `value`; a tap sets it, or clears it when it already held it.
template<class Rxo>
AppFilterChip *toggleCip(const QString &label, Rxo *rx, const QString &value)
{
    // peek reads the filter without subscribing to it. The Reactive that builds the strip
    // therefore has to read the filter itself with (), as the strips here do for their "Tümü"
    // chip; otherwise a tap would change the filter and leave the old chip looking selected. An
    // unset filter equals no value, so it selects none of these chips.
    const bool on = rx->peek() == value;
    // The chip keeps a raw pointer to the filter, which is a member of a controller, so that
    // controller has to outlive the strip.
    return cip(label, on, [rx, value] {
        if (rx->peek() == value) *rx = std::optional<QString>();
        else *rx = std::optional<QString>(value);
    });
}

// The staff exports: each entry makes one report of the export service.
QWidget *disaAktarMenusu()
{
    using S = KresPersonelExportService;
    auto *b = new AppIconButton(Lucide::download, QStringLiteral("Dışa Aktar"), 18, 40);
    b->setAccessibleName(QStringLiteral("Dışa Aktar"));
    b->setToolTip(QStringLiteral("Dışa Aktar"));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setObjectName(QStringLiteral("personelDisaAktar"));
    QObject::connect(b, &QAbstractButton::clicked, b, [b] {
        // Label and static export function, in the order shown. An entry with a null function
        // stands for a separator, so a real report must carry a function or it would turn into a
        // line.
        const QList<QPair<QString, QCoro::Task<bool> (*)()>> girdiler{
            {QStringLiteral("📄 Personel Listesi (PDF)"), &S::exportPersonelListePdf},
            {QStringLiteral("📊 Personel Listesi (CSV)"), &S::exportPersonelListeCsv},
            {QString(), nullptr},
            {QStringLiteral("💰 Maaş & Bordro (PDF)"), &S::exportMaasPdf},
            {QStringLiteral("🛡️ Sigorta (PDF)"), &S::exportSigortaPdf},
            {QStringLiteral("🏖️ İzin Raporu (PDF)"), &S::exportIzinPdf},
            {QStringLiteral("🏖️ İzin Raporu (CSV)"), &S::exportIzinCsv},
            {QStringLiteral("📈 Performans (PDF)"), &S::exportPerformansPdf},
            {QString(), nullptr},
            {QStringLiteral("📑 İK Genel Özet (PDF)"), &S::exportGenelOzetPdf}};
        auto *menu = new QMenu(b);
        menu->setObjectName(QStringLiteral("personelDisaAktarMenusu"));
        // A new menu is made on each click and deletes itself when it closes; without this the old
        // menus would pile up as children of the button.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const auto &girdi : girdiler) {
            const auto run = girdi.second;
            if (!run) {
                menu->addSeparator();
                continue;
            }
            // Labels such as "Maaş & Bordro" hold an ampersand, which a menu would otherwise take
            // as the mark of a shortcut letter and swallow.
            QAction *a = menu->addAction(AppMnemonic::literal(girdi.first));
            // The connection's context is the button, which outlives the menu. The export runs
            // detached and its bool result is dropped, so nothing here reacts to whether a report
            // was made.
            QObject::connect(a, &QAction::triggered, b, [run] { spawnDetached(run().then([](bool) {}), kLog); });
        }
        // The first entry is highlighted, so the arrow keys and Enter work as soon as the menu
        // opens. popup returns at once; the choice arrives later through triggered.
        menu->setActiveAction(menu->actions().first());
        menu->popup(b->mapToGlobal(QPoint(0, b->height())));
    });
    return b;
}

} // namespace

// Puts the add and export buttons, the search field, the filter chips and the painted staff list
// in one scroll column. The search and the chips only write controller state; the list follows by
// asking filtrelenmis() again.
QWidget *PersonelTablari::liste(std::shared_ptr<C> shared)
{
    // Most callbacks below use this raw pointer. The shared_ptr captured by the add button and by
    // the row actions, which belong to the same tab, keeps the controller alive while those
    // widgets exist.
    C *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    col->addWidget(yatay({new AppFab(Lucide::plus, QStringLiteral("Personel Ekle"), [content, shared] { PersonelFormlari::personelFormu(content, shared); }),
                          disaAktarMenusu()}));
    // The field shows the search the list is narrowed by.
    col->addWidget(new AppAramaCubugu(QStringLiteral("Ara: ad, telefon, e-posta…"), c->aramaMetni.peek(),
                               [c](const QString &t) { c->aramaMetni = t; }, content));
    // The strip is built again only when what it shows changed (the filters, the departments,
    // the count on leave today), not with every change of the rows.
    const auto izindeSayisi = std::make_shared<Rx<int>>(0);
    const auto departmanlar = std::make_shared<Rx<QList<QPair<QString, QString>>>>();
    // Reduces the large inputs (staff rows, leave, departments) to a number and a list of code and
    // name pairs. The chip strip reads just these two values and the filters, so a change to a
    // member's telephone, say, runs this effect but need not rebuild the strip.
    effect(content, [c, izindeSayisi, departmanlar] {
        const QSet<qint64> izinde = c->bugunIzindekiler();
        // Counts staff records that are on leave, not leave entries: with ids 3 and 9 on leave and
        // only 1 and 3 in the register, the chip shows 1. The number thus stands for members the
        // register holds.
        int n = 0;
        if (!izinde.isEmpty())
            for (const Personel &row : c->kayitlar()) n += row.id >= 1 && izinde.contains(row.id) ? 1 : 0;
        *izindeSayisi = n;
        QList<QPair<QString, QString>> deps;
        for (const QString &kod : c->tumDepartmanlar()) deps.append({kod, c->depText(kod)});
        *departmanlar = std::move(deps);
    });
    col->addWidget(appSabitYukseklik(new Reactive(content, [c, izindeSayisi, departmanlar](Reactive &r) {
        const auto dep = c->departmanFiltresi();
        const auto durum = c->durumFiltresi();
        const int izinde = (*izindeSayisi)();
        QList<QWidget *> chips;
        // "Tümü" is selected only when neither filter is set, and it clears both. Resetting one of
        // them would leave the list narrowed while the chip claims to show everyone.
        chips << cip(QStringLiteral("Tümü"), !dep && !durum, [c] {
            c->departmanFiltresi = std::optional<QString>();
            c->durumFiltresi = std::optional<QString>();
        });
        // "Aktif", "Pasif" and "İzinde" share durumFiltresi, so choosing one replaces the other.
        // The department chips write departmanFiltresi, so a status and a department can be set at
        // the same time.
        chips << toggleCip(QStringLiteral("Aktif"), &c->durumFiltresi, QStringLiteral("aktif"));
        chips << toggleCip(QStringLiteral("Pasif"), &c->durumFiltresi, QStringLiteral("pasif"));
        chips << toggleCip(izinde >= 1 ? QStringLiteral("🏖 İzinde (%1)").arg(izinde) : QStringLiteral("🏖 İzinde"), &c->durumFiltresi,
                           QStringLiteral("izinde"));
        for (const auto &[kod, ad] : (*departmanlar)()) chips << toggleCip(ad, &c->departmanFiltresi, kod);
        r.set(cipSeridi(chips));
    })));
    // Carries today's leave from the callback that supplies the rows to the one that paints a row.
    // The set has to be filled before the rows are returned, or the cards would show the leave
    // badges of the previous pass. It is read untracked, so this read alone does not subscribe the
    // list to the leave data.
    const auto izinde = std::make_shared<QSet<qint64>>();
    col->addWidget(KartListe::boyaliListe<Personel>(content, c->personeller, QStringLiteral("Personel listesi yüklenemedi"), [c] { c->retry(); },
                                    [] { return bosMetin(QStringLiteral("Personel bulunamadı")); },
                                    // Who is on leave today, read once a pass (not once a card).
                                    [c, izinde] {
                                        *izinde = untracked([c] { return c->bugunIzindekiler(); });
                                        return c->filtrelenmis();
                                    },
                                    [c, izinde](const Personel &row) { return personelSatiri(c, row, *izinde); },
                                    personelEylemleri(shared, QPointer<QWidget>(content)), QStringLiteral("Personel")));
    // The rows say who is on leave today: the leave rows are read with them.
    const auto izin = Di::findShared<KresPersonelIzinController>();
    c->ac();
    if (izin) izin->ac();
    QWidget *tab = appListeSonu(body);
    IkParca::yenilemeBagla(tab, [c, izin] {
        c->retry();
        if (izin) izin->retry();
    });
    return tab;
}

// ---- Departments -----------------------------------------------------------------------------

namespace {

// `ic` once `state` holds an answer (an empty one too): until then the read's loading, or its
// failure titled `hata` with "Tekrar dene" running `retry`; never `ic` built from nothing.
template<class T>
QWidget *bolge(QWidget *parent, LoadState<T> &state, std::function<QWidget *()> ic, LoadViews views)
{
    // The answer itself is not passed on: `ic` takes its data from the controller when it runs, so
    // the state serves here only to decide when it may run.
    return LoadRegion::of<T>(parent, state, [ic](const T &) { return ic(); }, std::move(views));
}
template<class T>
QWidget *okumaBekle(QWidget *parent, LoadState<T> &state, std::function<void()> retry, const QString &hata, std::function<QWidget *()> ic)
{
    // The same builder serves the filled and the empty answer, so callers need no separate empty
    // view. A caller that wants something else for an empty answer uses bolge with its own views.
    return bolge(parent, state, ic, {.empty = ic, .retry = std::move(retry), .errorTitle = hata});
}

// A read a region waits for: what it shows once the read answered.
using Okuma = std::function<QWidget *(std::function<QWidget *()> ic)>;
template<class T>
Okuma okuma(C *c, LoadState<T> &state, const QString &hata)
{
    // The state is captured by reference and read later, so it must be a member of the controller
    // and not a local. Whichever read failed, "Tekrar dene" runs the controller's common retry().
    return [c, &state, hata](std::function<QWidget *()> ic) { return okumaBekle(nullptr, state, [c] { c->retry(); }, hata, std::move(ic)); };
}

// The department cards stand on the department read and on the reads they count (the staff,
// the positions): while one of them loads or after it failed the region shows that, never the
// built-in departments or counts of nothing. An answer without rows is an answer.
QWidget *tanimBolgesi(QList<Okuma> okumalar, std::function<QWidget *()> kartlar)
{
    // Ends the recursion: no read is left to wait for, so the cards can be built from complete
    // data.
    if (okumalar.isEmpty()) return kartlar();
    // Nests the regions, one read inside the other. With departments and staff, the staff region
    // is not built until the departments have answered, so the user sees one loading or failure
    // view at a time, in list order. The list is taken by value because takeFirst shortens it and
    // the remainder is kept in a callback that runs later.
    const Okuma o = okumalar.takeFirst();
    return o([okumalar, kartlar] { return tanimBolgesi(okumalar, kartlar); });
}

} // namespace

// Shows a card for each department with its number of active staff, and a button that opens the
// form for a new one. Built-in departments get a badge and no menu; the others can be deleted.
QWidget *PersonelTablari::departmanlar(std::shared_ptr<C> shared)
{
    C *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::xsSm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    col->addWidget(yatay({new AppFab(Lucide::plus, QStringLiteral("Departman Ekle"), [content, shared] {
        AdaptiveModal::open(content, QStringLiteral("Yeni Departman"), [shared](QWidget *) {
            auto *form = new QWidget;
            form->setObjectName(QStringLiteral("departmanFormu"));
            auto *v = new QVBoxLayout(form);
            v->setContentsMargins(0, 0, 0, 0);
            // Parented to the form, so the text controller goes away together with the dialog.
            auto *ad = new TextEditingController(QString(), form);
            auto *f = new AppFormTextField(ad, QStringLiteral("Departman adı"), QStringLiteral("Örn: İnsan Kaynakları, Bilgi İşlem..."), form);
            f->setAccessibleName(QStringLiteral("Departman adı"));
            v->addWidget(f);
            const AppSheetButonlari b = appSheetButonlari(form, QStringLiteral("Ekle"), QStringLiteral("Vazgeç"));
            v->addLayout(b.row);
            QObject::connect(b.iptal, &QAbstractButton::clicked, form, [form] { AdaptiveModal::close(form); });
            QObject::connect(b.kaydet, &QAbstractButton::clicked, form, [form, ad, b, shared] {
                // A name of blanks is ignored and the form stays open; the name passed on is the
                // trimmed one.
                if (ad->text().trimmed().isEmpty()) return;
                appFormuKaydet(form, b, shared->departmanEkle(ad->text().trimmed()), kLog);
            });
            return form;
        }, finansDialogWidth(content, 380));
    })}));
    // The departments show with no staff too: the empty register is no empty list. A card is
    // its department (by its code, the row's id its place); one not built in is deleted from
    // Delete or its menu after asking.
    const auto kodlar = std::make_shared<QStringList>();
    KartListesi::Eylemler e;
    QPointer<QWidget> ctx(content);
    e.sil = [ctx, shared, kodlar](const KartListe::Satir &k) {
        // A row's id is its 1-based place: id 2 means kodlar[1]. An id outside the list gives an
        // empty code, which the next test rejects. The code is resolved before the dialog opens,
        // since the places shift when a department is added or removed in the meantime.
        const QString kod = k.id >= 1 && k.id <= kodlar->size() ? kodlar->at(int(k.id - 1)) : QString();
        // Built-in departments are refused here as well as having no menu, because this callback
        // can also be reached with the Delete key.
        if (!ctx || kod.isEmpty() || shared->varsayilanMi(kod)) return;
        spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<C> c, QString kod) -> QCoro::Task<> {
            const bool evet = co_await showConfirmDialog(
                ctx, QStringLiteral("Departmanı Sil"),
                QStringLiteral("\"") + c->depText(kod) + QStringLiteral("\" departmanı silinsin mi?\n\n")
                    + QStringLiteral("Bu departmana atanmış aktif personel varsa silinemez."),
                QStringLiteral("Sil"), true);
            // Tested again after the dialog, as the controller may have been closed while the
            // question was open.
            if (evet && !c->isClosed()) co_await c->departmanSil(kod);
        }(ctx, shared, kod), kLog);
    };
    // The delete callback is copied into the capture because `e` itself is still being filled in;
    // the menu and the Delete key then run the same code with the same checks.
    e.menu = [sil = e.sil](const KartListe::Satir &k) {
        if (!k.menu) return QList<KartListe::Girdi>{};
        return QList<KartListe::Girdi>{{QStringLiteral("Sil"), [sil, k] { sil(k); }, true}};
    };
    // Run by tanimBolgesi once its reads have answered. It captures `e` by value, so the actions
    // must be set above this line; those set afterwards would be missing from the cards.
    const auto kartlar = [c, kodlar, e]() -> QWidget * {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        IkParca::kartListesi(v, w, QStringLiteral("Departmanlar"), e, [c, kodlar] {
            QList<KartListe::Satir> out;
            const auto sayilar = c->departmanBazliSayilar();
            const int aktif = c->aktifAdet();
            *kodlar = c->tumDepartmanlar();
            for (int i = 0; i < kodlar->size(); ++i) {
                const QString &kod = kodlar->at(i);
                // Stays 0 for a department that the counts do not list, so a department without
                // active staff still gets its card.
                int n = 0;
                for (const auto &[k, sayi] : sayilar)
                    if (k == kod) n = sayi;
                // The department's share of all active staff. With 3 of 12 active the card reads
                // "Aktif: 3 (25%)"; with nobody active the share is 0 instead of a division by
                // zero.
                const double oran = aktif >= 1 ? double(n) / aktif : 0;
                KartListe::Satir k;
                // Counted from 1, matching the lookup in the delete callback, where an id below 1
                // means no department.
                k.id = i + 1;
                k.baslik = c->depText(kod);
                k.ikon = Lucide::building2;
                k.ikonTonu = {KartListe::Ton::ozel, C::depRenk(kod)};
                const bool varsayilan = c->varsayilanMi(kod);
                if (varsayilan) k.rozetler << KartListe::Rozet{QStringLiteral("Varsayılan"), {KartListe::Ton::soluk}};
                k.altlar << QStringLiteral("Aktif: ") + QString::number(n) + QStringLiteral(" (") + tamSayi(oran * 100) + QStringLiteral("%)");
                if (!varsayilan) {
                    k.menu = true;
                    k.menuAdlari << QStringLiteral("Sil");
                }
                out << k;
            }
            return out;
        });
        return w;
    };
    // The order decides which loading or failure view is seen first: the departments, then the
    // staff they are counted from.
    col->addWidget(tanimBolgesi({okuma(c, c->departmanlar, QStringLiteral("Departmanlar yüklenemedi")),
                                 okuma(c, c->personeller, QStringLiteral("Personel listesi yüklenemedi"))},
                                kartlar));
    c->departmanlariAc();
    QWidget *tab = appListeSonu(body);
    IkParca::yenilemeBagla(tab, [c] { c->retry(); });
    return tab;
}

// ---- Positions -------------------------------------------------------------------------------

QWidget *PersonelTablari::pozisyonlar(std::shared_ptr<C> shared)
{
    C *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::xsSm());
    QWidget *content = body.content;
    // Departments without defined positions still list the positions their staff hold. A card
    // is a department (the row's id its place): "Yeni pozisyon ekle" and a button per position
    // that removes it, each also in its menu.
    const auto kodlar = std::make_shared<QStringList>();
    QPointer<QWidget> ctx(content);
    // Removes a position by department code and name, since the button knows only the name. The
    // defined positions are searched for the id, and a name without a definition ends in a notice,
    // because there is no record to delete.
    const auto pozisyonSil = [ctx, shared](QString kod, QString ad) {
        spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<C> c, QString kod, QString ad) -> QCoro::Task<> {
            qint64 pozId = 0;
            bool tanimli = false;
            for (const PersonelPozisyonu &p : c->pozisyonListesi()) {
                // Both parts must match: two departments may use the same position name, and the
                // name alone could lead to the other department's record.
                if (p.departman == kod && p.pozisyon == ad) {
                    tanimli = true;
                    pozId = p.id;
                    break;
                }
            }
            if (!tanimli) {
                AppToast::warning(QStringLiteral("Bu pozisyon henüz tanımlı değil; mevcut personellerden türemiş."),
                                  {.title = QStringLiteral("Bilgi")});
                co_return;
            }
            if (!ctx) co_return;
            const bool evet = co_await showConfirmDialog(
                ctx, QStringLiteral("Pozisyonu Sil"),
                QStringLiteral("\"") + ad + QStringLiteral("\" pozisyonu listeden kaldırılsın mı?\n")
                    + QStringLiteral("(Mevcut personellerin pozisyon bilgisi etkilenmez.)"),
                QStringLiteral("Sil"), true);
            // Needs a yes, a definition with a real id and a controller that is still open after
            // the dialog.
            if (evet && pozId > 0 && !c->isClosed()) co_await c->pozisyonSil(pozId);
        }(ctx, shared, kod, ad), kLog);
    };
    KartListesi::Eylemler e;
    // Button 0 adds a position; button i stands for the name at i - 1. With the names A and B,
    // button 2 removes B. The row builder must keep "Yeni pozisyon ekle" first, or a tap would
    // remove a different position from the one shown.
    e.dugme = [ctx, shared, kodlar, pozisyonSil](const KartListe::Satir &k, int i) {
        const QString kod = k.id >= 1 && k.id <= kodlar->size() ? kodlar->at(int(k.id - 1)) : QString();
        if (!ctx || kod.isEmpty()) return;
        if (i == 0) {
            spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<C> c, QString kod) -> QCoro::Task<> {
                if (ctx) co_await PersonelFormlari::pozisyonEkle(ctx, c, kod);
            }(ctx, shared, kod), kLog);
            return;
        }
        const QStringList adlar = shared->departmanPozisyonlari(kod);
        // The names are asked for again at the tap. If the department now has fewer of them, an
        // index past the end does nothing.
        if (i - 1 < adlar.size()) pozisyonSil(kod, adlar.at(i - 1));
    };
    // The menu passes its entry's index on as a button index, so menuAdlari must hold the same
    // entries in the same order as the card's buttons. The row builder appends to both together
    // for this reason.
    e.menu = [dugme = e.dugme](const KartListe::Satir &k) {
        QList<KartListe::Girdi> out;
        for (int i = 0; i < k.menuAdlari.size(); ++i) out << KartListe::Girdi{k.menuAdlari[i], [dugme, k, i] { dugme(k, i); }};
        return out;
    };
    const auto kartlar = [c, kodlar, e]() -> QWidget * {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        IkParca::kartListesi(v, w, QStringLiteral("Pozisyonlar"), e, [c, kodlar] {
            QList<KartListe::Satir> out;
            *kodlar = c->tumDepartmanlar();
            for (int i = 0; i < kodlar->size(); ++i) {
                const QString &kod = kodlar->at(i);
                const QStringList adlar = c->departmanPozisyonlari(kod);
                KartListe::Satir k;
                k.id = i + 1;
                k.baslik = c->depText(kod);
                k.ikon = Lucide::users;
                k.ikonTonu = {KartListe::Ton::ozel, C::depRenk(kod)};
                k.basNot = QString::number(adlar.size()) + QStringLiteral(" pozisyon");
                if (adlar.isEmpty()) k.altlar << QStringLiteral("Bu departmanda henüz pozisyon yok");
                KartListe::Ek ek;
                ek.cerceve = false;
                // Button and menu entry are added as a pair, here for index 0 and in the loop
                // below for each position.
                ek.dugmeler << KartListe::Dugme{QStringLiteral("Yeni pozisyon ekle"), {KartListe::Ton::birincil}};
                k.menuAdlari << QStringLiteral("Yeni pozisyon ekle");
                for (const QString &ad : adlar) {
                    // Holders of the name in this department only.
                    const int n = c->departmanPozisyonSayisi(kod, ad);
                    // A position A with two holders reads "✕ A (2)". A count of 0 is normal for a
                    // defined position nobody holds.
                    ek.dugmeler << KartListe::Dugme{QStringLiteral("✕ ") + ad + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')'),
                                                    {KartListe::Ton::ozel, C::depRenk(kod)}};
                    k.menuAdlari << QStringLiteral("Pozisyonu kaldır: ") + ad;
                }
                k.ek = ek;
                k.menu = true;
                out << k;
            }
            return out;
        });
        return w;
    };
    // Three reads are awaited in turn, since a card draws on the departments, on the defined
    // positions and on the staff who hold a position.
    body.column->addWidget(tanimBolgesi({okuma(c, c->departmanlar, QStringLiteral("Departmanlar yüklenemedi")),
                                         okuma(c, c->pozisyonlar, QStringLiteral("Pozisyonlar yüklenemedi")),
                                         okuma(c, c->personeller, QStringLiteral("Personel listesi yüklenemedi"))},
                                        kartlar));
    c->departmanlariAc();
    c->pozisyonlariAc();
    QWidget *tab = appListeSonu(body);
    IkParca::yenilemeBagla(tab, [c] { c->retry(); });
    return tab;
}

// ---- Leave -----------------------------------------------------------------------------------

namespace {

// The painted list over `state`, its cards made from the records `kayitlar` gives (the leave
// rows are read as records by their controller).
template<class R, class T>
QWidget *kayitListesi(QWidget *parent, LoadState<QList<T>> &state, const QString &hata, std::function<void()> retry,
                      std::function<QWidget *()> bos, std::function<QList<R>()> kayitlar, std::function<KartListe::Satir(const R &)> satir,
                      KartListesi::Eylemler eylemler, const QString &ad)
{
    // R, the type the cards are made from, is named by the caller, while T, the type the read
    // stores, is deduced from `state`. Naming R is also what lets plain lambdas convert to the
    // std::function parameters.
    return KartListe::boyaliListe<T, R>(parent, state, hata, std::move(retry), std::move(bos), std::move(kayitlar), std::move(satir),
                                        std::move(eylemler), ad);
}

// Maps a leave's status to a tone. Anything other than approved or rejected, including a status
// not known here, takes the warning tone of a waiting one.
KartListe::Ton izinTonu(const QString &durum)
{
    using KartListe::Ton;
    if (durum == QLatin1String("onaylandi")) return {Ton::basari};
    if (durum == QLatin1String("reddedildi")) return {Ton::tehlike};
    return {Ton::uyari};
}

QString izinDurumAdi(const QString &durum)
{
    if (durum == QLatin1String("bekliyor")) return QStringLiteral("Bekliyor");
    if (durum == QLatin1String("onaylandi")) return QStringLiteral("Onaylandı");
    if (durum == QLatin1String("reddedildi")) return QStringLiteral("Reddedildi");
    // An unknown status is shown as it came, so the badge is not left empty.
    return durum;
}

// A leave's card: who, its status, kind, dates and days, the note; "Onayla" and "Reddet" while it
// waits (inactive while a decision on it is sent: one request per decision); "Düzenle" and "Sil"
// in its menu.
KartListe::Satir izinSatiri(KresPersonelIzinController *izin, const PersonelIzni &row)
{
    KartListe::Satir k;
    k.id = row.id;
    // As on the staff list, the title together with the id identifies the record: izinEylemleri
    // compares both to find it again.
    k.baslik = row.gorunenAd();
    const QString &durum = row.durum;
    k.rozetler << KartListe::Rozet{izinDurumAdi(durum), izinTonu(durum)};
    QString line = PersonelLabel::izin(row.izinTuru) + QStringLiteral(" • ") + PersonelSatir::datePart(row.baslangic) + QStringLiteral(" → ")
        + PersonelSatir::datePart(row.bitis);
    // The number decides whether the days are shown, and the text form is what gets shown. A
    // missing, zero or negative count leaves the line at kind and dates.
    if (row.gunSayisi && *row.gunSayisi > 0) line += QStringLiteral(" • ") + row.gunSayisiMetni + QStringLiteral(" gün");
    k.altlar << line;
    if (!row.aciklama.isEmpty()) k.altlar << row.aciklama;
    k.menu = true;
    k.menuAdlari = {QStringLiteral("Düzenle"), QStringLiteral("Sil")};
    if (durum == QLatin1String("bekliyor")) {
        // busy() is the tracked read, so the card is painted anew when a decision starts or ends.
        // The tap handler uses peekBusy instead, as it only needs the value of the moment.
        const bool busy = izin->islem.busy(k.id);
        KartListe::Ek e;
        // The order is a contract with karar in izinEylemleri: index 0 approves and index 1
        // rejects. Swapping the buttons here alone would reverse the decisions.
        e.dugmeler = {{QStringLiteral("Onayla"), {KartListe::Ton::basari}, true, busy},
                      {QStringLiteral("Reddet"), {KartListe::Ton::tehlike}, false, busy}};
        k.ek = std::move(e);
        k.menuAdlari << QStringLiteral("Onayla") << QStringLiteral("Reddet");
    }
    return k;
}

KartListesi::Eylemler izinEylemleri(std::shared_ptr<KresPersonelIzinController> izin, std::shared_ptr<C> c, QPointer<QWidget> ctx)
{
    const auto kaydi = [izin](const KartListe::Satir &k) -> std::optional<PersonelIzni> {
        // Searches the rows the filter lets through. A leave that has dropped out of the list
        // since the card was painted gives an empty menu.
        for (const PersonelIzni &row : izin->filtrelenmis())
            if (row.id == k.id && row.gorunenAd() == k.baslik) return row;
        return std::nullopt;
    };
    // "Onayla" (0) or "Reddet" (1); nothing while a decision on it is sent.
    const auto karar = [izin](const KartListe::Satir &k, int i) {
        // The painted button may still look active when a second tap arrives before the repaint,
        // so the busy state is asked again here; without it two decisions could be sent for one
        // leave.
        if (i < 0 || izin->islem.peekBusy(k.id)) return;
        spawnDetached(izin->durumGuncelle(k.id, i == 0 ? QStringLiteral("onaylandi") : QStringLiteral("reddedildi")), kLog);
    };
    KartListesi::Eylemler e;
    e.dugme = karar;
    e.menu = [izin, c, ctx, kaydi, karar](const KartListe::Satir &k) {
        QList<IslemGirdisi> out;
        const std::optional<PersonelIzni> row = kaydi(k);
        if (!row) return out;
        const qint64 no = k.id;
        const QString ad = k.baslik;
        out << IslemGirdisi{QStringLiteral("Düzenle"), [ctx, izin, c, row] { if (ctx) PersonelFormlari::izinFormu(ctx, izin, c, *row); }}
            << IslemGirdisi{QStringLiteral("Sil"), [ctx, izin, no, ad] {
                   // The controller, id and name are handed over as coroutine parameters, so they
                   // survive in its frame while the dialog is open. The name was copied from the
                   // card because the question has to name the person the user saw.
                   spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<KresPersonelIzinController> izin, qint64 no,
                                    QString ad) -> QCoro::Task<> {
                       const bool evet = co_await showConfirmDialog(
                           ctx, QStringLiteral("İzni Sil"),
                           QStringLiteral("\"") + ad + QStringLiteral("\" personelinin izin kaydı silinecek. Onaylıyor musunuz?"),
                           QStringLiteral("Sil"), true);
                       if (evet && !izin->isClosed()) co_await izin->sil(no);
                   }(ctx, izin, no, ad), kLog);
               }};
        // Decisions are offered from the card's own buttons, with the same index, so the menu has
        // them only for a waiting leave. Buttons that were inactive when the card was painted are
        // left out.
        if (k.ek)
            for (int i = 0; i < k.ek->dugmeler.size(); ++i)
                if (!k.ek->dugmeler[i].pasif) out << IslemGirdisi{k.ek->dugmeler[i].metin, [karar, k, i] { karar(k, i); }};
        return out;
    };
    return e;
}

} // namespace

// Shows a button for a new leave, status chips with counts, and the painted leave list. The staff
// controller is passed through to the leave form; the list itself depends only on the leave
// controller.
QWidget *PersonelTablari::izinler(std::shared_ptr<KresPersonelIzinController> izin, std::shared_ptr<C> c)
{
    // The raw pointer serves the callbacks below; the add button and the row actions hold the
    // shared_ptr that keeps the controller alive with the tab.
    KresPersonelIzinController *z = izin.get();
    ScrollColumn body = makeScrollColumn(AppGap::xsSm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    col->addWidget(yatay({new AppFab(Lucide::plus, QStringLiteral("İzin Talebi"), [content, izin, c] { PersonelFormlari::izinFormu(content, izin, c); })}));
    col->addWidget(appSabitYukseklik(new Reactive(content, [z](Reactive &r) {
        QList<QWidget *> chips;
        chips << cip(QStringLiteral("Tümü"), !z->durumFiltresi(), [z] { z->durumFiltresi = std::optional<QString>(); });
        // Read inside the Reactive, so the strip is built again when the answer arrives and the
        // counts can join the labels.
        const bool hazir = z->izinler.hasValue();
        chips << toggleCip(sayili(QStringLiteral("Bekliyor"), z->bekleyenSayisi(), hazir), &z->durumFiltresi, QStringLiteral("bekliyor"));
        chips << toggleCip(sayili(QStringLiteral("Onaylandı"), z->onaylananSayisi(), hazir), &z->durumFiltresi, QStringLiteral("onaylandi"));
        chips << toggleCip(sayili(QStringLiteral("Reddedildi"), z->reddedilenSayisi(), hazir), &z->durumFiltresi, QStringLiteral("reddedildi"));
        r.set(cipSeridi(chips));
    })));
    // An empty list can be renewed from the backend too.
    const auto bos = [z] {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(bosMetin(QStringLiteral("Bu filtre için izin kaydı yok")));
        auto *yenile = new AppActionButton(QStringLiteral("Yenile"), AppActionButton::Variant::outlined, w);
        yenile->setGlyph(Lucide::refreshCw);
        yenile->setAccessibleName(QStringLiteral("Yenile"));
        // The button's own view is the connection's context, so the connection ends when the list
        // fills and this empty view is removed.
        QObject::connect(yenile, &QAbstractButton::clicked, w, [z] { z->retry(); });
        v->addWidget(yenile, 0, Qt::AlignHCenter);
        return w;
    };
    col->addWidget(kayitListesi<PersonelIzni>(content, z->izinler, QStringLiteral("İzinler yüklenemedi"), [z] { z->retry(); }, bos,
                                              [z] { return z->filtrelenmis(); }, [z](const PersonelIzni &row) { return izinSatiri(z, row); },
                                              izinEylemleri(izin, c, QPointer<QWidget>(content)), QStringLiteral("İzinler")));
    z->ac();
    QWidget *tab = appListeSonu(body);
    IkParca::yenilemeBagla(tab, [z] { z->retry(); });
    return tab;
}

// ---- Teacher requests ------------------------------------------------------------------------

namespace {

// A request's status as shown, in its colour.
KartListe::Rozet talepDurumu(const QString &durum)
{
    if (durum == QLatin1String("beklemede")) return {QStringLiteral("Beklemede"), {KartListe::Ton::uyari}};
    if (durum == QLatin1String("onaylandi")) return {QStringLiteral("Onaylandı"), {KartListe::Ton::basari}};
    if (durum == QLatin1String("reddedildi")) return {QStringLiteral("Reddedildi"), {KartListe::Ton::tehlike}};
    if (durum == QLatin1String("tamamlandi")) return {QStringLiteral("Tamamlandı"), {KartListe::Ton::bilgi}};
    // A status not known here is shown as it came, in the warning tone.
    return {durum, {KartListe::Ton::uyari}};
}

// Shows a date the Turkish way: a value that parses as 5 March 2024 reads "05 Mar 2024". Text that
// does not parse is returned as its date part, so an odd value stays visible instead of vanishing.
QString tarihYazi(const QString &v)
{
    const QString part = PersonelSatir::datePart(v);
    const auto d = JsonParse::parseDateTime(QStringView(part));
    if (!d) return part;
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(d->date(), QStringLiteral("dd MMM yyyy"));
}

// Gives both dates with an arrow, or the only one there is. When neither is set the result is
// nullopt, so the card leaves the calendar note out.
std::optional<QString> tarihAralik(const OgretmenTalebi &t)
{
    if (t.baslangic.isEmpty() && t.bitis.isEmpty()) return std::nullopt;
    if (t.bitis.isEmpty()) return tarihYazi(t.baslangic);
    if (t.baslangic.isEmpty()) return tarihYazi(t.bitis);
    return tarihYazi(t.baslangic) + QStringLiteral(" → ") + tarihYazi(t.bitis);
}

// What a request's buttons do: (label, the status it sets, the answer dialog's title).
struct TalepKarari {
    QString etiket, hedef, baslik;
};
// The transitions a request allows: a waiting one can be approved or rejected, an approved one can
// be completed, and every other status is final here. The place in this list is also the button
// index that talepEylemleri receives, so the card and the action must both take their decisions
// from this function.
QList<TalepKarari> talepKararlari(const QString &durum)
{
    if (durum == QLatin1String("beklemede"))
        return {{QStringLiteral("Onayla"), QStringLiteral("onaylandi"), QStringLiteral("Talebi Onayla")},
                {QStringLiteral("Reddet"), QStringLiteral("reddedildi"), QStringLiteral("Talebi Reddet")}};
    if (durum == QLatin1String("onaylandi"))
        return {{QStringLiteral("Tamamlandı İşaretle"), QStringLiteral("tamamlandi"), QStringLiteral("Talebi Tamamla")}};
    return {};
}

// A teacher's request: the teacher with its status, the kind and dates, the title and message;
// the answer given boxed under it with the decisions the status allows, inactive while one runs.
KartListe::Satir talepSatiri(const OgretmenTalebi &t, bool mesgul)
{
    KartListe::Satir k;
    k.id = t.id;
    k.baslik = t.ogretmenAdi;
    k.harf = Ik::basHarf(t.ogretmenAdi);
    k.rozetler << talepDurumu(t.durum) << KartListe::Rozet{KresOgretmenTalepController::tipText(t.tip), {KartListe::Ton::birincil}};
    if (const auto aralik = tarihAralik(t)) k.basNot = QStringLiteral("📅 ") + *aralik;
    k.altlar << (t.baslik.isEmpty() ? QStringLiteral("-") : t.baslik);
    if (!t.mesaj.isEmpty()) k.altlar << KayitKit::kisaMetin(t.mesaj);
    KartListe::Ek ek;
    if (!t.yanit.isEmpty()) {
        ek.baslik = QStringLiteral("Yanıtınız");
        ek.satirlar << t.yanit;
        ek.cerceve = false;
    }
    const QList<TalepKarari> kararlar = talepKararlari(t.durum);
    for (int i = 0; i < kararlar.size(); ++i) {
        // The tone follows the status a decision leads to, not its label: red for rejecting, info
        // for completing, green for approving.
        const KartListe::Ton ton = kararlar[i].hedef == QLatin1String("reddedildi") ? KartListe::Ton{KartListe::Ton::tehlike}
                                   : kararlar[i].hedef == QLatin1String("tamamlandi") ? KartListe::Ton{KartListe::Ton::bilgi}
                                                                                    : KartListe::Ton{KartListe::Ton::basari};
        ek.dugmeler << KartListe::Dugme{kararlar[i].etiket, ton, i == 0 && kararlar[i].hedef != QLatin1String("reddedildi"), mesgul};
        // While a decision is being sent the buttons stay on the card, inactive, but their menu
        // names are left out. The list is then empty and k.menu below becomes false.
        if (!mesgul) k.menuAdlari << kararlar[i].etiket;
    }
    // A request with neither an answer nor a decision, such as a rejected one without a reply,
    // gets no attachment at all.
    if (ek.dugmeler.isEmpty() && ek.satirlar.isEmpty()) return k;
    if (ek.satirlar.isEmpty()) ek.cerceve = false;
    k.ek = ek;
    k.menu = !k.menuAdlari.isEmpty();
    return k;
}

KartListesi::Eylemler talepEylemleri(std::shared_ptr<KresOgretmenTalepController> t, QPointer<QWidget> ctx)
{
    KartListesi::Eylemler e;
    e.dugme = [t, ctx](const KartListe::Satir &k, int i) {
        // Does nothing once the tab is gone, for a request without an id, or while a decision on
        // the same request is being sent.
        if (!ctx || k.id <= 0 || t->islem.peekBusy(k.id)) return;
        // Looks through all requests rather than the filtered ones and uses the record's current
        // state. The read is untracked because a tap handler must not subscribe to anything.
        for (const OgretmenTalebi &talep : untracked([&] { return t->rows(); })) {
            if (talep.id != k.id) continue;
            // The decisions are worked out from the present status, not from the painted card. If
            // a waiting request was approved meanwhile, a late tap on "Reddet" (index 1) finds
            // only one decision and is ignored.
            const QList<TalepKarari> kararlar = talepKararlari(talep.durum);
            if (i < 0 || i >= kararlar.size()) return;
            const QString hedef = kararlar[i].hedef;
            const qint64 no = k.id;
            // The status change is started from the reply dialog's callback, which receives the
            // optional answer and returns the task. Id and target status are copied into it, so it
            // does not depend on the loop's record.
            PersonelFormlari::yanitDialog(ctx, kararlar[i].baslik, [t, no, hedef](std::optional<QString> yanit) {
                return t->durumGuncelle(no, hedef, yanit);
            });
            return;
        }
    };
    e.menu = KartListe::etkinDugmeMenusu(e.dugme);
    return e;
}

} // namespace

// Shows status chips and the painted list of the teachers' requests; there is no button to add one
// here. The row actions hold the shared_ptr, which keeps the controller behind the raw pointer
// alive with the tab.
QWidget *PersonelTablari::ogretmenTalepleri(std::shared_ptr<KresOgretmenTalepController> talep)
{
    KresOgretmenTalepController *t = talep.get();
    ScrollColumn body = makeScrollColumn(AppGap::xsSm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    col->addWidget(appSabitYukseklik(new Reactive(content, [t](Reactive &r) {
        QList<QWidget *> chips;
        chips << cip(QStringLiteral("Tümü"), !t->durumFiltresi(), [t] { t->durumFiltresi = std::optional<QString>(); });
        const bool hazir = t->talepler.hasValue();
        chips << toggleCip(sayili(QStringLiteral("Bekleyen"), t->bekleyenSayisi(), hazir), &t->durumFiltresi, QStringLiteral("beklemede"));
        chips << toggleCip(sayili(QStringLiteral("Onaylandı"), t->onaylananSayisi(), hazir), &t->durumFiltresi, QStringLiteral("onaylandi"));
        chips << toggleCip(sayili(QStringLiteral("Tamamlandı"), t->tamamlananSayisi(), hazir), &t->durumFiltresi, QStringLiteral("tamamlandi"));
        chips << toggleCip(sayili(QStringLiteral("Reddedildi"), t->reddedilenSayisi(), hazir), &t->durumFiltresi, QStringLiteral("reddedildi"));
        r.set(cipSeridi(chips));
    })));
    col->addWidget(KartListe::boyaliListe<OgretmenTalebi>(
        content, t->talepler, QStringLiteral("Talepler yüklenemedi"), [t] { t->retry(); },
        [t]() -> QWidget * {
            // Tells two kinds of empty apart: no requests at all, and none that match the filter.
            // Being a Reactive, the text follows when rows() changes while the list stays empty.
            return new Reactive(nullptr, [t](Reactive &r) {
                r.set(bosMetin(t->rows().isEmpty() ? QStringLiteral("Henüz öğretmen talebi yok") : QStringLiteral("Bu filtre için talep yok")));
            });
        },
        [t] { return t->filtrelenmis(); },
        [t](const OgretmenTalebi &talep) { return talepSatiri(talep, talep.id > 0 && t->islem.busy(talep.id)); },
        talepEylemleri(talep, QPointer<QWidget>(content)), QStringLiteral("Öğretmen talepleri")));
    t->ac();
    QWidget *tab = appListeSonu(body);
    IkParca::yenilemeBagla(tab, [t] { t->retry(); });
    return tab;
}

// ---- Dashboard -------------------------------------------------------------------------------

namespace {

// The warnings count from the reads that hold an answer (one still loading adds none yet); a
// read that failed shows its failure with "Tekrar dene" under them, never a count of nothing.
QWidget *uyariBolgesi(std::shared_ptr<PersonelModuleController> mod, const QList<PersonelModuleController::UyariOkumasi> &okumalar)
{
    auto *holder = new QWidget;
    auto *hv = new QVBoxLayout(holder);
    hv->setContentsMargins(0, 0, 0, 0);
    hv->setSpacing(AppGap::xs());
    for (const auto &o : okumalar) {
        LoadViews views;
        // Loading, empty and filled views are all blank widgets, so the region of a read shows
        // something only when that read failed.
        views.skeleton = [] { return new QWidget; };
        views.empty = [] { return new QWidget; };
        views.retry = o.retry;
        views.errorTitle = o.hata;
        // The variant holds pointers to load states of different types; the generic lambda lets
        // one line make the right region for each. The views are passed as a copy, so each read
        // keeps its own retry and title.
        hv->addWidget(std::visit([&views](auto *state) { return bolge(nullptr, *state, [] { return new QWidget; }, views); }, o.state));
    }
    const QList<IkUyari> uyarilar = mod->uyarilar();
    // Without warnings the holder is still returned, since it may carry the failure of a read.
    if (uyarilar.isEmpty()) return holder;
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("dashUyarilar"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(kalin(QStringLiteral("Uyarılar (%1)").arg(uyarilar.size())));
    for (const IkUyari &u : uyarilar) {
        // The target tab's index is copied, as the warning belongs to a local list that is gone
        // when the tile is tapped.
        const int hedef = u.aksiyon;
        // The tap switches the page to the tab that deals with the warning.
        auto *tile = new AppListTile(u.icon ? u.icon : Lucide::triangleAlert, u.mesaj, std::nullopt, [mod, hedef] { mod->changeTab(hedef); });
        tile->setObjectName(QStringLiteral("dashUyari"));
        v->addWidget(tile);
    }
    // The warnings are built after the failure regions but inserted at the top, so failures stand
    // below them.
    hv->insertWidget(0, new KresCard(w, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()}));
    return holder;
}

} // namespace

// Lays the headline figures over a region with the remaining sections, which waits for the staff
// read. `mod` may be null: then there are no warnings and no names on leave, and opening and
// renewing go through the staff controller. The staff and leave controllers are used without a
// test and must be present.
QWidget *PersonelTablari::dashboard(std::shared_ptr<C> shared, std::shared_ptr<KresPersonelIzinController> izin,
                                    std::shared_ptr<PersonelModuleController> mod)
{
    C *c = shared.get();
    KresPersonelIzinController *z = izin.get();
    ScrollColumn body = makeScrollColumn(AppGap::md());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // Each figure is its read's: "—" until that read holds an answer, never a 0 for want of one.
    const auto ozet = [c](int PersonelOzeti::*alan) {
        return c->personeller.hasValue() ? QString::number(c->ozet().*alan) : kYok;
    };
    col->addWidget(appStatIzgarasi(
        {{QStringLiteral("Aktif Personel"), Lucide::userRound, basari(), QStringLiteral("dashAktif"), [ozet] { return ozet(&PersonelOzeti::aktif); }},
         {QStringLiteral("Pasif"), Lucide::user, [](const AppThemeContext &t) { return t.colors().neutral.shade500; }, QStringLiteral("dashPasif"),
          [ozet] { return ozet(&PersonelOzeti::pasif); }},
         {QStringLiteral("Toplam"), Lucide::users, birincil(), QStringLiteral("dashToplam"), [ozet] { return ozet(&PersonelOzeti::toplam); }},
         {QStringLiteral("Bekleyen İzin"), Lucide::treePalm, uyari(), QStringLiteral("dashBekleyenIzin"),
          [z] { return z->izinler.hasValue() ? QString::number(z->bekleyenSayisi()) : kYok; }},
         {QStringLiteral("Departman"), Lucide::building2, bilgi(), QStringLiteral("dashDepartman"), [ozet] { return ozet(&PersonelOzeti::departmanSayisi); }}}, {},
        content));
    const auto bolumler = [shared, c, mod]() -> QWidget * {
        // A few sections of their own (not a list): built anew when what they read changes.
        return new Reactive(nullptr, [shared, c, mod](Reactive &r) {
            QList<QWidget *> out;
            // The salary total is a headline card of its own, only while there is one.
            if (const double maas = c->toplamMaas(); maas > 0) {
                auto *kart = new AppStatCard(QStringLiteral("Toplam Maaş"), tamSayi(maas) + QStringLiteral(" ₺"), Lucide::wallet, basari());
                kart->setObjectName(QStringLiteral("dashToplamMaas"));
                out << new AppStatGrid({kart});
            }
            if (mod) out << uyariBolgesi(mod, mod->uyariOkumalari());
            const auto mini = [](const QString &baslik, const QList<Personel> &rows, QColor renk) {
                auto *w = new QWidget;
                auto *v = new QVBoxLayout(w);
                v->addWidget(kalin(baslik));
                // Shows at most three names; five people give three lines and "+2 daha".
                for (int i = 0; i < std::min<qsizetype>(3, rows.size()); ++i) {
                    const QString &ad = rows[i].adSoyad;
                    v->addWidget(appIkincilMetin(ad.isEmpty() ? QStringLiteral("-") : ad));
                }
                if (rows.size() > 3) v->addWidget(appIkincilMetin(QStringLiteral("+") + QString::number(rows.size() - 3) + QStringLiteral(" daha")));
                QColor tint = renk;
                tint.setAlphaF(0.1);
                return new KresCard(w, {.insets = {AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()}, .color = tint});
            };
            const QList<Personel> dogum = c->bugunDogumGunuOlanlar();
            const QList<Personel> yil = c->buAyYilDonumuOlanlar();
            // The row is made only when at least one card has names. Two cards share the width
            // equally, and a single one takes all of it.
            if (!dogum.isEmpty() || !yil.isEmpty()) {
                QList<QWidget *> cards;
                if (!dogum.isEmpty()) cards << mini(QStringLiteral("Bugün Doğum Günü"), dogum, ColorScales::pink().shade600);
                if (!yil.isEmpty()) cards << mini(QStringLiteral("Bu Ay Yıl Dönümü"), yil, ColorScales::purple().shade700);
                auto *row = new QWidget;
                auto *h = new QHBoxLayout(row);
                h->setContentsMargins(0, 0, 0, 0);
                h->setSpacing(AppGap::sm());
                for (QWidget *card : cards) h->addWidget(card, 1);
                out << row;
            }
            const QStringList izinliler = mod ? mod->bugunIzinliAdlari() : QStringList{};
            if (!izinliler.isEmpty()) {
                auto *w = new QWidget;
                auto *v = new QVBoxLayout(w);
                v->addWidget(kalin(QStringLiteral("Bugün İzinli (%1)").arg(izinliler.size())));
                auto *chips = new SarmaSatir(6);
                chips->setObjectName(QStringLiteral("dashIzinliler"));
                for (const QString &ad : izinliler) chips->add(rozet(ad, renkOf(uyari(), w)));
                v->addWidget(chips);
                out << new KresCard(w, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
            }
            auto *dep = new QWidget;
            auto *dv = new QVBoxLayout(dep);
            dv->addWidget(kalin(QStringLiteral("Departman Dağılımı")));
            const auto sayilar = c->departmanBazliSayilar();
            const qint64 aktif = c->ozet().aktif;
            if (sayilar.isEmpty()) dv->addWidget(appIkincilMetin(QStringLiteral("Henüz personel yok")));
            for (const auto &[kod, n] : sayilar) {
                // The share is rounded per department: 5 of 12 active gives 42. Because each is
                // rounded by itself, the figures need not add up to 100. With nobody active the
                // share is 0.
                const qint64 yuzde = aktif >= 1 ? std::llround(double(n) / double(aktif) * 100.0) : 0;
                // The bar's maximum is at least 1, so it has a valid scale even when there are no
                // active staff.
                dv->addWidget(new AppBarRow(c->depText(kod), n, std::max<qint64>(aktif, 1),
                                                 QString::number(n) + QStringLiteral(" (") + QString::number(yuzde) + QStringLiteral("%)"),
                                                 sabit(C::depRenk(kod))));
            }
            out << new KresCard(dep, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
            auto *son = new QWidget;
            auto *sv = new QVBoxLayout(son);
            sv->addWidget(kalin(QStringLiteral("Son Eklenen Personel")));
            const QList<Personel> sonlar = c->sonEklenenler();
            if (sonlar.isEmpty()) sv->addWidget(appIkincilMetin(QStringLiteral("Henüz kayıt yok")));
            for (const Personel &r : sonlar) {
                const QString &ad = r.adSoyad;
                auto *line = new QVBoxLayout;
                line->addWidget(kalin(ad.isEmpty() ? QStringLiteral("-") : ad));
                line->addWidget(appIkincilMetin(r.pozisyon + QStringLiteral(" - ") + c->depText(r.departman)));
                auto *h = new QHBoxLayout;
                h->addWidget(harfAvatar(r.gorunenAd(), C::depRenk(r.departman), 36));
                h->addLayout(line, 1);
                sv->addLayout(h);
            }
            out << new KresCard(son, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
            r.set(appSutun(out, 16));
        });
    };
    col->addWidget(okumaBekle(content, c->personeller, [c] { c->retry(); }, QStringLiteral("Personel listesi yüklenemedi"), bolumler));
    QWidget *tab = appListeSonu(body);
    // With a module controller, its uyarilariAc() and uyarilariYenile() are the calls made here to
    // open and renew; c->ac() and c->retry() are used only when there is none.
    if (mod) {
        mod->uyarilariAc();
        IkParca::yenilemeBagla(tab, [mod] { mod->uyarilariYenile(); });
    } else {
        c->ac();
        IkParca::yenilemeBagla(tab, [c] { c->retry(); });
    }
    return tab;
}

// ---- Detail sheet ----------------------------------------------------------------------------

QString PersonelTablari::para(double v)
{
    // Shortens amounts for the narrow metric tiles: 1,230,000 reads "1.2M ₺", 45,600 reads "45.6K
    // ₺" and 950 reads "950 ₺". The thresholds compare the signed value, so negative amounts are
    // written in full.
    if (v >= 1'000'000) return QString::number(v / 1'000'000, 'f', 1) + QStringLiteral("M ₺");
    if (v >= 1'000) return QString::number(v / 1'000, 'f', 1) + QStringLiteral("K ₺");
    return QString::number(qint64(std::llround(v))) + QStringLiteral(" ₺");
}

// Opens at once with what the row knows and lets the backend's detail fill in later. The
// controller has one detayKaydi, which the sheet follows, so the loading for this member is
// started before the sheet binds to it.
void PersonelTablari::detaySheet(QWidget *context, std::shared_ptr<C> c, const Personel &row)
{
    const qint64 no = row.id;
    if (const auto mod = Di::findShared<PersonelModuleController>()) mod->detayAc();
    spawnDetached(c->detayYukle(no), kLog);
    const QString ad = row.gorunenAd();
    // The HR lists add salary, insurance, notes and work time to the backend's detail.
    const auto mod = Di::findShared<PersonelModuleController>();
    // The row is captured by value, because the sheet outlives both this call and the list record
    // the reference came from.
    AdaptiveModal::open(context, ad, [c, row, no, mod, ad](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("personelDetay"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xs());
        const auto bolum = [](const QString &baslik, const QList<QPair<QString, QString>> &satirlar) {
            auto *w = new QWidget;
            auto *bv = new QVBoxLayout(w);
            bv->setContentsMargins(0, 0, 0, 0);
            bv->setSpacing(AppGap::hair());
            bv->addWidget(kalin(baslik));
            for (const auto &[label, value] : satirlar)
                bv->addWidget(appIkincilMetin(label + QStringLiteral(": ") + (value.isEmpty() ? QStringLiteral("—") : value)));
            return w;
        };
        // The state is taken from the copied row once, so the badge, the button's label and its
        // colour do not follow a later change.
        const bool aktif = row.aktif;
        const int kidem = row.kidemYili();
        QList<QWidget *> rozetler{rozet(aktif ? QStringLiteral("Aktif") : QStringLiteral("Pasif"), renkOf(aktif ? basari() : notr(), body))};
        // At work and on leave come from lists that may land after the sheet opened.
        rozetler << new Reactive(body, [mod, c, no, body](Reactive &r) {
            QList<QWidget *> durumlar;
            if (mod && mod->mesaide(no)) durumlar << rozet(QStringLiteral("Mesaide"), renkOf(bilgi(), body));
            // With a module controller its own list decides who is on leave; the staff controller
            // is asked only when there is none.
            if (mod ? mod->personelBugunIzinli(no) : c->izindeMi(no)) durumlar << rozet(QStringLiteral("İzinli"), renkOf(uyari(), body));
            r.set(yatay(durumlar, AppGap::xs(), false));
        });
        if (kidem > 0) rozetler << rozet(QStringLiteral("Kıdem %1 yıl").arg(kidem), renkOf(birincil(), body));
        auto *durumBtn = new AppActionButton(aktif ? QStringLiteral("Pasife al") : QStringLiteral("Aktife al"),
                                             AppActionButton::Variant::outlined, body);
        durumBtn->setAccentFn(aktif ? uyari() : basari());
        durumBtn->setAccessibleName(durumBtn->label());
        QObject::connect(durumBtn, &QAbstractButton::clicked, body, [body, c, no] {
            spawnDetached([](QPointer<QWidget> guard, std::shared_ptr<C> c, qint64 no) -> QCoro::Task<> {
                co_await c->aktifPasifDegistir(no);
                // The sheet closes after the change because its badge and button were built from
                // the old state and would now be wrong. The user may have closed it during the
                // await, hence the QPointer test.
                if (guard) AdaptiveModal::close(guard);
            }(QPointer<QWidget>(body), c, no), kLog);
        });
        rozetler << durumBtn;
        // The photo of the row, else the detail's once it came; else the initial.
        auto *foto = new Reactive(body, [c, row, ad](Reactive &r) {
            std::optional<QString> adres = row.fotoUrl;
            // The tracked state is consulted only when the row has no photo, so a sheet that
            // already shows one is not rebuilt when the detail arrives.
            if (!adres && c->detayKaydi.hasValue()) adres = c->detayKaydi.value().fotoUrl;
            QWidget *a = avatar(adres, ad, C::depRenk(row.departman), 60);
            a->setObjectName(QStringLiteral("personelDetayFoto"));
            r.set(a);
        });
        // The size is fixed on the wrapper, so the header does not shift when the initial gives
        // way to a photo.
        foto->setFixedSize(60, 60);
        auto *kimlik = new QVBoxLayout;
        kimlik->setSpacing(AppGap::xxs());
        kimlik->addWidget(appMetin(ad, [](const AppThemeContext &t) { return t.text().titleLarge.withSize(20).withWeight(700); }, false, body));
        kimlik->addWidget(appIkincilMetin((row.pozisyon.isEmpty() ? QStringLiteral("-") : row.pozisyon) + QStringLiteral(" • ") + c->depText(row.departman)));
        kimlik->addWidget(yatay(rozetler));
        auto *ust = new QHBoxLayout;
        ust->setSpacing(AppGap::sm());
        ust->addWidget(foto, 0, Qt::AlignTop);
        ust->addLayout(kimlik, 1);
        v->addLayout(ust);
        // Needed for values joined into one text. bolum puts a dash only for a wholly empty value,
        // while a missing emergency contact would give a lone " • "; with this it reads "— • —".
        const auto yaz = [](const QString &v) { return v.isEmpty() ? QStringLiteral("—") : v; };
        v->addWidget(bolum(QStringLiteral("İletişim Bilgileri"),
                           {{QStringLiteral("Telefon"), row.telefon},
                            {QStringLiteral("E-posta"), row.eposta},
                            {QStringLiteral("TC Kimlik"), row.tcKimlik},
                            {QStringLiteral("Adres"), row.adres},
                            {QStringLiteral("Acil Kişi"), yaz(row.acilKisiAdi) + QStringLiteral(" • ") + yaz(row.acilKisiTelefon)}}));
        v->addWidget(bolum(QStringLiteral("Özlük & Kıdem"),
                           {{QStringLiteral("İşe Giriş"), row.iseGirisTarihi},
                            {QStringLiteral("Doğum Tarihi"), row.dogumTarihi},
                            {QStringLiteral("Kan Grubu"), row.kanGrubu},
                            {QStringLiteral("Kıdem"), QString::number(kidem) + QStringLiteral(" yıl")},
                            {QStringLiteral("Yıllık İzin Hakkı"), QString::number(row.yillikIzinHakki()) + QStringLiteral(" gün")}}));
        // What the backend's detail adds; its failure shows with "Tekrar dene".
        const auto govde = [row, mod, no, body, yaz](const PersonelDetayi &d) -> QWidget * {
            auto *w = new QWidget;
            auto *dv = new QVBoxLayout(w);
            dv->setContentsMargins(0, 0, 0, 0);
            const PersonelDetayi::MaasAyari maasAyar = d.maasAyar.value_or(PersonelDetayi::MaasAyari{});
            const auto para = [](std::optional<double> tutar) { return tutar ? PersonelTablari::para(*tutar) : QStringLiteral("—"); };
            dv->addWidget(kalin(QStringLiteral("Maaş Bilgileri")));
            dv->addWidget(metrikSatiri(
                {metrik(QStringLiteral("Brüt"), para(maasAyar.brutVar ? maasAyar.brut : row.maas),
                        [](const AppThemeContext &t) { return t.colors().textPrimary; }),
                 metrik(QStringLiteral("Net"), para(maasAyar.net), birincil()),
                 metrik(QStringLiteral("İşveren Mlt"), para(maasAyar.isverenMaliyet), uyari())}));
            const PersonelDetayi::Sigorta sigorta = d.sigorta.value_or(PersonelDetayi::Sigorta{});
            dv->addWidget(kalin(QStringLiteral("Sigorta")));
            dv->addWidget(appIkincilMetin(QStringLiteral("SGK No: ") + yaz(sigorta.sgkNo) + QStringLiteral("   İşe Giriş (SGK): ")
                                          + yaz(sigorta.iseGirisTarihi) + QStringLiteral("   Sigorta Türü: ") + PersonelLabel::sigorta(sigorta.tur)
                                          + QStringLiteral("   Prim Gün: ") + yaz(sigorta.primGun)));
            dv->addWidget(kalin(QStringLiteral("Performans & Mesai")));
            // Without a module controller there is no source for the average, so the tile shows a
            // dash. An average of exactly 3 reads "3.00" in the good colour, and 2.99 already
            // takes the warning colour.
            const std::optional<double> ort = mod ? mod->performansOrtalamasi(no) : std::nullopt;
            // Three and above is a good average; none reads as a warning too.
            auto *perf = metrik(QStringLiteral("Perf. Ort."), ort ? QString::number(*ort, 'f', 2) : QStringLiteral("—"),
                                ort && *ort >= 3 ? basari() : uyari());
            dv->addWidget(metrikSatiri(
                {metrik(QStringLiteral("Bugün Mesai"), QString::number(d.mesaiBugunDakika) + QStringLiteral(" dk"), bilgi()),
                 metrik(QStringLiteral("Aylık Mesai"), QString::number(d.mesaiAylikSaat, 'f', 1) + QStringLiteral(" sa"), birincil()),
                 perf}));
            dv->addWidget(kalin(QStringLiteral("İzin Özet (%1)").arg(d.izinler.size())));
            if (d.izinOzet.isEmpty()) dv->addWidget(appIkincilMetin(QStringLiteral("Bu yıl onaylanmış izin yok.")));
            QList<QWidget *> ozetRozet;
            for (const PersonelDetayi::IzinOzeti &e : d.izinOzet)
                ozetRozet << rozet(PersonelLabel::izin(e.izinTuru) + QStringLiteral(": ") + e.toplam + QStringLiteral(" gün"), renkOf(bilgi(), w));
            if (!ozetRozet.isEmpty()) dv->addWidget(yatay(ozetRozet, AppGap::xxsXs()));
            // Lists the first five leaves, while the heading above counts them all. mid() stops at
            // the end of a shorter list.
            for (const PersonelIzni &r : d.izinler.mid(0, 5)) {
                dv->addWidget(appIkincilMetin(PersonelLabel::izin(r.izinTuru) + QStringLiteral(" • ") + r.baslangic + QStringLiteral(" → ") + r.bitis
                                              + QStringLiteral(" (") + r.gunSayisiMetni + QStringLiteral("g) ") + PersonelLabel::izinSt(r.durum)));
            }
            auto *notEkle = new AppActionButton(QStringLiteral("Not Ekle"), AppActionButton::Variant::text);
            notEkle->setAccessibleName(notEkle->label());
            QObject::connect(notEkle, &QAbstractButton::clicked, w, [body, no] { PersonelFormlari::notEkle(body, no); });
            auto *notBaslik = yatay({kalin(QStringLiteral("Notlar (%1)").arg(d.notlar.size())), notEkle});
            dv->addWidget(notBaslik);
            if (d.notlar.isEmpty()) dv->addWidget(appIkincilMetin(QStringLiteral("Henüz not eklenmemiş.")));
            // Shows at most the first ten notes; the heading keeps the full number, so the reader
            // can tell that there are more.
            for (const PersonelDetayi::Not &r : d.notlar.mid(0, 10)) {
                auto *baslik = kalin((r.onemli ? QStringLiteral("★ ") : QString()) + r.baslik);
                dv->addWidget(yatay({baslik, appIkincilMetin(PersonelSatir::datePart(r.kayitTarihi))}));
                if (!r.icerik.isEmpty()) dv->addWidget(appIkincilMetin(r.icerik));
            }
            return w;
        };
        // Until the detail arrives the row stands in for it, under a thin progress bar.
        const auto yukleniyor = [govde]() -> QWidget * {
            auto *w = new QWidget;
            auto *lv = new QVBoxLayout(w);
            lv->setContentsMargins(0, 0, 0, 0);
            auto *bar = new QProgressBar(w);
            // An empty range turns the bar into a moving busy indicator, since the progress of the
            // read is not known.
            bar->setRange(0, 0);
            bar->setTextVisible(false);
            bar->setFixedHeight(2);
            bar->setObjectName(QStringLiteral("detayYukleniyor"));
            bar->setAccessibleName(QStringLiteral("Yükleniyor"));
            lv->addWidget(bar);
            // The same body built from an empty detail: the gross salary still comes from the row,
            // and the rest shows dashes, zeros or its empty texts until the answer replaces it.
            lv->addWidget(govde(PersonelDetayi{}));
            return w;
        };
        v->addWidget(LoadRegion::of<PersonelDetayi>(body, c->detayKaydi,
                                                    [mod, no, govde](const PersonelDetayi &detay) -> QWidget * {
                                                        // The lists the figures come from may land after the detail.
                                                        return new Reactive(nullptr, [mod, no, govde, detay](Reactive &r) {
                                                            // The merge runs inside the Reactive, so when an HR
                                                            // list lands after the detail the body is built
                                                            // again with its figures. It starts from the
                                                            // captured original detail each time, so repeated
                                                            // merges do not stack up. Without a module
                                                            // controller the backend's detail is shown as it is.
                                                            r.set(govde(mod ? mod->tamDetayBirlestir(no, detay) : detay));
                                                        });
                                                    },
                                                    {.skeleton = yukleniyor,
                                                     .retry = [c, no] { spawnDetached(c->detayYukle(no), kLog); },
                                                     .errorTitle = QStringLiteral("Personel bilgileri yüklenemedi")}));
        return body;
    }, finansDialogWidth(context, 560));
}
