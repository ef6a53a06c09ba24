/*
 * Shows the teachers as a self-painted card list under figures, a search field and status chips,
 * and runs the sheets that add, edit and delete them. The body and the add button are built before
 * the page object exists, so they reach it through the shared Durum, whose pointer the constructor
 * fills in last. Clicks and keys on the list lead to sheetAc or silSor. A sheet keeps its input in
 * a SheetDurumu, which kaydet checks and passes to the controller's ekle or guncelle. Card height,
 * painting and click areas rest on the same measures and have to change together.
 */
#include "app/modules/kres/views/kres_ogretmenler_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_search_field.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/kres/controllers/kres_ogretmen_controller.h"
#include "app/modules/kres/services/baslangic_sifresi.h"
#include "app/modules/kres/views/kres_hesap_bilgi_dialog.h"
#include "app/core/ui/kit/app_switch.h"
#include "app/records/ortak/model_okuma.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

// The way back from the widgets to their page. It is empty while the body is being built and
// becomes null again when the page is destroyed, so users test sayfa before calling through it.
struct KresOgretmenlerView::Durum {
    QPointer<KresOgretmenlerView> sayfa;
};

namespace {

using Ctl = KresOgretmenController;

constexpr int kPad = 14;

QFont chipFontu() { return AppFonts::ui(12, 600); }

// 20 + 16 covers what sinifChipleri takes around the text: 26 on the left for the icon and 8 on
// the right, 34 in all, with 2 px to spare. A name 50 px wide gives a chip of 86 px and leaves 52
// px for the text, so it is not elided.
int chipGenisligi(const QString &metin) { return QFontMetrics(chipFontu()).horizontalAdvance(metin) + 20 + 16; }

// Gives the info lines of a card in the order title, phone, e-mail. A value that is missing or
// only spaces gives no line; trimming serves the test alone, the text itself goes out as it is.
QStringList bilgiSatirlari(const OgretmenModel &o)
{
    QStringList out;
    for (const auto &v : {o.unvan(), o.telefon(), o.email()})
        if (v && !v->trimmed().isEmpty()) out << *v;
    return out;
}

// Has to test the same fields in the same order as bilgiSatirlari, because kartCiz takes
// ikonlar[i] for bilgiler[i]. A field added to one of them alone would shift the icons or read
// past the end of this list.
QList<char32_t> bilgiIkonlari(const OgretmenModel &o)
{
    QList<char32_t> out;
    if (o.unvan() && !o.unvan()->trimmed().isEmpty()) out << Lucide::graduationCap;
    if (o.telefon() && !o.telefon()->trimmed().isEmpty()) out << Lucide::phone;
    if (o.email() && !o.email()->trimmed().isEmpty()) out << Lucide::mail;
    return out;
}

// Lays the class chips out in wrapping rows; returns their height. Draws when p is set.
int sinifChipleri(QPainter *p, const OgretmenModel &o, int sol, int ust, int genislik, const AppThemeContext &t)
{
    int x = sol, y = ust;
    for (const OgretmenSinif &s : o.siniflar()) {
        // A chip is at most as wide as the row; a longer name is elided when drawn.
        const int w = std::min(genislik, chipGenisligi(s.ad()));
        // The x > sol test keeps the first chip of a row where it is. Without it, a chip that
        // fills the width could wrap from an empty row and leave a gap. A row takes 30 px: 24 for
        // the chip and 6 between rows.
        if (x > sol && x + w > sol + genislik) {
            x = sol;
            y += 30;
        }
        if (p) {
            const QColor renk = s.birincil() ? t.colors().warning.shade600 : t.colors().primary.shade500;
            const QRectF kutu(x, y, w, 24);
            QPainterPath path;
            path.addRoundedRect(kutu, 12, 12);
            p->fillPath(path, withAlpha(renk, 0.14));
            AppIcons::paint(*p, QRectF(kutu.left() + 6, kutu.top(), 14, 24), s.birincil() ? Lucide::star : Lucide::school, renk, 12);
            p->setFont(chipFontu());
            p->setPen(renk);
            p->drawText(kutu.adjusted(26, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                        QFontMetrics(chipFontu()).elidedText(s.ad(), Qt::ElideRight, w - 34));
        }
        x += w + 6;
    }
    // y stands at the top of the last row, so its 24 px are added: two rows give 30 + 24 = 54. A
    // teacher without classes gives 0.
    return o.siniflar().isEmpty() ? 0 : y - ust + 24;
}

// Has to add up to what kartCiz draws. With two info lines and one row of chips: 14 + 22 + 40 =
// 76, then 10 + 1 + 10 for the divider and 24 for the chips make 121, and 14 + 8 below give 143.
int kartYuksekligi(const OgretmenModel &o, int width, const AppThemeContext &t)
{
    int h = kPad + 22 + int(bilgiSatirlari(o).size()) * 20;
    // The photo ring reaches down to 14 + 44 = 58. A card with one info line has text only to 14 +
    // 22 + 20 = 56, so the ring sets the height there.
    h = std::max(h, kPad + 44);
    if (!o.siniflar().isEmpty()) h += 10 + 1 + 10 + sinifChipleri(nullptr, o, 0, 0, width - 2 * kPad, t);
    // The last 8 px are the gap to the next card; kartCiz takes them off the row's rectangle
    // before it draws the frame.
    return h + kPad + 8;
}

// The two icon areas are 30 px squares measured from the right edge of the row: edit starts 78 px
// in, delete 44 px in, which leaves 4 px between them. Painting, the hit test and the event filter
// use these same functions, so what is drawn is also what reacts.
QRect duzenleAlani(const QRect &satir) { return QRect(satir.right() - kPad - 64, satir.top() + kPad - 4, 30, 30); }
QRect silAlani(const QRect &satir) { return QRect(satir.right() - kPad - 30, satir.top() + kPad - 4, 30, 30); }

void ikonButonu(QPainter &p, const QRect &alan, char32_t ikon, const QColor &renk, const ListRowPaint &r)
{
    if (r.hovered && alan.contains(r.mouse)) {
        QPainterPath path;
        path.addRoundedRect(alan, 6, 6);
        p.fillPath(path, r.theme.colors().hover);
    }
    AppIcons::paint(p, alan, ikon, renk, 16);
}

void kartCiz(QPainter &p, const ListRowPaint &r, const OgretmenModel &o)
{
    const AppThemeContext &t = r.theme;
    const QRectF kutu = QRectF(r.rect).adjusted(0, 0, 0, -8);
    QPainterPath path;
    path.addRoundedRect(kutu, 14, 14);
    p.fillPath(path, t.colors().surface);
    // The list is told through ownFocusRing that the rows show focus themselves, so this thicker
    // coloured frame is how keyboard users see the current card.
    p.setPen(QPen(r.focused ? t.colors().primary.shade500 : t.colors().border, r.focused ? 2 : 1));
    p.drawPath(path);

    const QRectF halka(kutu.left() + kPad, kutu.top() + kPad, 44, 44);
    QPainterPath daire;
    daire.addEllipse(halka.adjusted(2, 2, -2, -2));
    p.setPen(QPen(withAlpha(t.colors().info.shade500, 0.5), 2));
    p.drawEllipse(halka.adjusted(1, 1, -1, -1));
    QImage img;
    if (o.fotoUrl() && !o.fotoUrl()->isEmpty()) {
        const QUrl url(*o.fotoUrl());
        auto &cache = NetworkImageCache::instance();
        img = cache.cached(url);
        // Painting runs often and cannot wait for a download. A request goes out only if the
        // picture is not cached, has not failed and is not already loading; otherwise repaints
        // would keep asking for it. When it arrives, imageReady repaints the viewport and this
        // code finds it in the cache.
        if (img.isNull() && !cache.hasFailed(url) && !cache.isLoading(url)) cache.request(url);
    }
    if (!img.isNull()) {
        p.save();
        p.setClipPath(daire);
        paintImageFit(p, img, halka.adjusted(2, 2, -2, -2), NetworkImageView::Fit::cover);
        p.restore();
    } else {
        p.fillPath(daire, withAlpha(t.colors().info.shade500, 0.12));
        AppIcons::paint(p, halka, Lucide::user, t.colors().info.shade500, 20);
    }

    const int sol = int(halka.right()) + 12;
    const QRect duzenle = duzenleAlani(r.rect);
    // Text ends 8 px before the edit icon, so long names and addresses are elided rather than
    // drawn under the icons.
    const int sag = duzenle.left() - 8;
    int y = int(kutu.top()) + kPad;
    const QString ad = ModelOkuma::fullName(o.ad(), o.soyad());
    p.setFont(AppFonts::ui(15, 700));
    const QFontMetrics fm(p.font());
    const int rozetW = o.aktif() ? 0 : QFontMetrics(chipFontu()).horizontalAdvance(QStringLiteral("Pasif")) + 16;
    // The "Pasif" badge follows directly after the name, so its width and a 6 px gap are reserved
    // before the name is elided. With 200 px between sol and sag and a badge of 50 px, the name
    // gets at most 144 px.
    const int adW = std::min(fm.horizontalAdvance(ad), sag - sol - rozetW - 6);
    p.setPen(t.colors().textPrimary);
    p.drawText(QRect(sol, y, adW, 22), Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(ad, Qt::ElideRight, adW));
    if (!o.aktif()) {
        const QRectF rozet(sol + adW + 6, y, rozetW, 22);
        QPainterPath rp;
        rp.addRoundedRect(rozet, 11, 11);
        p.fillPath(rp, withAlpha(t.colors().textSecondary, 0.14));
        p.setFont(chipFontu());
        p.setPen(t.colors().textSecondary);
        p.drawText(rozet, Qt::AlignCenter, QStringLiteral("Pasif"));
    }
    y += 22;
    const QStringList bilgiler = bilgiSatirlari(o);
    const QList<char32_t> ikonlar = bilgiIkonlari(o);
    p.setFont(AppFonts::ui(13, 400));
    for (int i = 0; i < bilgiler.size(); ++i) {
        AppIcons::paint(p, QRectF(sol, y, 16, 20), ikonlar[i], t.colors().textTertiary, 13);
        p.setPen(t.colors().textSecondary);
        p.drawText(QRect(sol + 20, y, sag - sol - 20, 20), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(p.font()).elidedText(bilgiler[i], Qt::ElideRight, sag - sol - 20));
        y += 20;
    }
    ikonButonu(p, duzenle, Lucide::pencil, t.colors().primary.shade500, r);
    ikonButonu(p, silAlani(r.rect), Lucide::trash2, t.colors().danger.shade500, r);
    if (!o.siniflar().isEmpty()) {
        // The divider goes 10 px below the info lines or the photo ring, whichever ends lower,
        // matching the std::max in kartYuksekligi. The chips start 11 px further on: 1 for the
        // line and 10 of space.
        y = std::max(y, int(halka.bottom())) + 10;
        p.setPen(QPen(t.colors().divider, 1));
        p.drawLine(QPointF(kutu.left() + kPad, y + 0.5), QPointF(kutu.right() - kPad, y + 0.5));
        sinifChipleri(&p, o, int(kutu.left()) + kPad, y + 11, int(kutu.width()) - 2 * kPad, t);
    }
}

// Holds the list and gives its painted icons their behaviour. The icons are not widgets, so the
// class filters the events of the viewport for the mouse and of the list itself for the keys.
class OgretmenListesi : public QWidget {
public:
    OgretmenListesi(const QList<OgretmenModel> &liste, std::shared_ptr<KresOgretmenlerView::Durum> durum)
        : m_durum(std::move(durum))
    {
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        ListRowKit<OgretmenModel> kit;
        kit.height = [](const OgretmenModel &o, int width, const AppThemeContext &t) { return kartYuksekligi(o, width, t); };
        kit.paint = &kartCiz;
        kit.name = [](const OgretmenModel &o) { return ModelOkuma::fullName(o.ad(), o.soyad()); };
        // Puts the card into words, including what is otherwise shown by colour or icon: the
        // inactive state and the primary class. It also names the two keys that eventFilter
        // handles.
        kit.description = [](const OgretmenModel &o) {
            QStringList d = bilgiSatirlari(o);
            if (!o.aktif()) d.prepend(QStringLiteral("Pasif"));
            for (const OgretmenSinif &s : o.siniflar()) d << s.ad() + (s.birincil() ? QStringLiteral(" (birincil)") : QString());
            d << QStringLiteral("Düzenlemek için F2, silmek için Delete");
            return d.join(QStringLiteral(", "));
        };
        kit.hit = [](const OgretmenModel &, const QRect &rect, const QPoint &pos, const AppThemeContext &) {
            return duzenleAlani(rect).contains(pos) || silAlani(rect).contains(pos);
        };
        kit.ownFocusRing = true;
        m_liste = new AppList<OgretmenModel>(std::move(kit), this);
        m_liste->setObjectName(QStringLiteral("ogretmenListe"));
        m_liste->setAccessibleName(QStringLiteral("Öğretmenler"));
        m_liste->setContentMargins(QMargins(0, AppGap::xxs(), 0, AppGap::xxl() * 2));
        m_liste->replaceAll(liste);
        m_liste->viewport()->installEventFilter(this);
        m_liste->installEventFilter(this);
        // Activating a row as a whole does nothing; editing and deleting start from the icons or
        // the keys.
        m_liste->onActivated([](int, const OgretmenModel &) {});
        auto &images = NetworkImageCache::instance();
        // The image cache is shared and outlives this page, so the viewport is the receiver: Qt
        // drops the connection when the viewport is destroyed.
        connect(&images, &NetworkImageCache::imageReady, m_liste->viewport(), qOverload<>(&QWidget::update));
        connect(&images, &NetworkImageCache::imageFailed, m_liste->viewport(), qOverload<>(&QWidget::update));
        col->addWidget(m_liste, 1);
    }

protected:
    // Turns a left release on an icon, or F2 and Delete on the current row, into a call on the
    // page. The mouse event is passed on afterwards, so the list still handles the release; the
    // two keys are consumed once they have acted. Without a page nothing is done here.
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        auto *sayfa = m_durum->sayfa.data();
        if (watched == m_liste->viewport() && e->type() == QEvent::MouseButtonRelease && sayfa) {
            auto *me = static_cast<QMouseEvent *>(e);
            const QPoint pos = me->position().toPoint();
            const QModelIndex i = m_liste->indexAt(pos);
            if (me->button() == Qt::LeftButton && i.isValid()) {
                const QRect rect = m_liste->rowRect(i.row());
                // The row is copied and the page held weakly because the call is queued: the sheet
                // or question opens after the list has finished with this mouse event, and by then
                // the row may have changed or the page may be gone.
                const OgretmenModel o = m_liste->row(i.row());
                QPointer<KresOgretmenlerView> p = sayfa;
                if (duzenleAlani(rect).contains(pos))
                    QMetaObject::invokeMethod(this, [p, o] { if (p) p->sheetAc(o); }, Qt::QueuedConnection);
                else if (silAlani(rect).contains(pos))
                    QMetaObject::invokeMethod(this, [p, o] { if (p) p->silSor(o); }, Qt::QueuedConnection);
            }
        }
        if (watched == m_liste && e->type() == QEvent::KeyPress && sayfa) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            const int row = m_liste->currentRow();
            // The range test covers a list without a current row; the key then goes on to the list
            // as usual.
            if ((key == Qt::Key_F2 || key == Qt::Key_Delete) && row >= 0 && row < m_liste->count()) {
                if (key == Qt::Key_F2) sayfa->sheetAc(m_liste->row(row));
                else sayfa->silSor(m_liste->row(row));
                return true;
            }
        }
        return QWidget::eventFilter(watched, e);
    }

private:
    std::shared_ptr<KresOgretmenlerView::Durum> m_durum;
    AppList<OgretmenModel> *m_liste;
};

// The three figures, counted on the listed (already filtered) teachers.
QWidget *sayilar(const QList<OgretmenModel> &liste)
{
    const auto kart = [](const char *ad, const QString &etiket, int deger, char32_t ikon, AppStatCard::ColorFn renk) {
        auto *k = new AppStatCard(etiket, QString::number(deger), ikon, std::move(renk));
        k->setObjectName(QString::fromUtf8(ad));
        return k;
    };
    // The figures overlap and do not add up to the total: an active teacher without a class counts
    // in both. Five teachers, four of them active and one without a class, show 4, 1 and 5.
    int aktif = 0, sinifsiz = 0;
    for (const OgretmenModel &o : liste) {
        if (o.aktif()) ++aktif;
        if (o.siniflar().isEmpty()) ++sinifsiz;
    }
    return new AppStatGrid({
        kart("ogretmenAktif", QStringLiteral("Aktif"), aktif, Lucide::check,
             [](const AppThemeContext &t) { return t.colors().success.shade500; }),
        kart("ogretmenSinifsiz", QStringLiteral("Sınıfsız"), sinifsiz, Lucide::school,
             [](const AppThemeContext &t) { return t.colors().warning.shade600; }),
        kart("ogretmenToplam", QStringLiteral("Toplam"), int(liste.size()), Lucide::users,
             [](const AppThemeContext &t) { return t.colors().info.shade500; }),
    });
}

// Chooses between the empty note and the list. It serves as LoadRegion's builder for a loaded list
// and, called with an empty list, for its empty state, so both give the same note. A call with
// teachers builds a new OgretmenListesi.
QWidget *icerik(Ctl *c, const QList<OgretmenModel> &liste, const std::shared_ptr<KresOgretmenlerView::Durum> &durum)
{
    Q_UNUSED(c)
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::sm());
    if (liste.isEmpty()) {
        auto *bos = new EmptyState(Lucide::graduationCap, QStringLiteral("Henüz öğretmen yok"),
                                   QStringLiteral("FAB ile öğretmen ekleyin. Eklenen öğretmen Kadromuz'da görünür ve giriş yapabilir."));
        bos->setObjectName(QStringLiteral("ogretmenBos"));
        col->addWidget(bos, 1);
    } else {
        col->addWidget(new OgretmenListesi(liste, durum), 1);
    }
    return w;
}

// Builds the page body from top to bottom: figures, search, status chips, list. The callbacks keep
// c as a bare pointer, so the controller has to live as long as the widgets made here.
QWidget *govde(Ctl *c, const std::shared_ptr<KresOgretmenlerView::Durum> &durum)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), 0);
    col->setSpacing(AppGap::sm());
    // The figures over the search, while there is a list to count.
    auto *ust = new Reactive(w, [c](Reactive &r) {
        const LoadPhase faz = c->ogretmenler.phase();
        c->ogretmenler.valueVersion();
        // After an error the figures disappear even if an earlier value is still held, so no old
        // counts stand above the error; before the first value there is nothing to count.
        if (faz == LoadPhase::error || !c->ogretmenler.hasValue()) return r.set(new QWidget);
        r.set(sayilar(c->ogretmenler.value()));
    });
    ust->setObjectName(QStringLiteral("ogretmenSayilar"));
    col->addWidget(ust);
    // The field starts with the search text the controller already holds, so the text shown and
    // the filter in force agree from the beginning.
    auto *aramaMetni = new TextEditingController(c->arama.peek(), w);
    auto *ara = new AppSearchField(aramaMetni, QStringLiteral("Ad, soyad, telefon, e-posta…"),
                                   [c](const QString &t) { c->setArama(t); });
    ara->setObjectName(QStringLiteral("ogretmenArama"));
    ara->setAccessibleName(QStringLiteral("Öğretmen ara"));
    col->addWidget(ara);
    auto *chipler = new Reactive(w, [c](Reactive &r) {
        const QString d = c->durum();
        auto *row = new QWidget;
        auto *l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(AppGap::xs());
        for (const auto &[etiket, anahtar] : QList<std::pair<QString, QString>>{{QStringLiteral("Aktif"), QStringLiteral("aktif")},
                                                                                 {QStringLiteral("Pasif"), QStringLiteral("pasif")},
                                                                                 {QStringLiteral("Tümü"), QStringLiteral("Tümü")}}) {
            // The click comes long after this loop's temporary list is gone, so the chip's handler
            // keeps its own copy of the key.
            const QString k = anahtar;
            l->addWidget(new AppFilterChip(etiket, d == anahtar, [c, k] { c->setDurum(k); }, row));
        }
        l->addStretch(1);
        r.set(row);
    });
    chipler->setObjectName(QStringLiteral("ogretmenDurumCipleri"));
    col->addWidget(chipler);
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Öğretmenler yüklenemedi");
    // An empty answer still shows the figures and the empty note: the content decides.
    views.empty = [c, durum]() -> QWidget * { return icerik(c, {}, durum); };
    col->addWidget(LoadRegion::of<QList<OgretmenModel>>(w, c->ogretmenler,
                                                        [c, durum](const QList<OgretmenModel> &l) -> QWidget * { return icerik(c, l, durum); },
                                                        std::move(views)),
                   1);
    return w;
}

QWidget *ekleFab(const std::shared_ptr<KresOgretmenlerView::Durum> &durum)
{
    auto *b = new AppActionButton(QStringLiteral("Öğretmen Ekle"));
    b->setObjectName(QStringLiteral("ogretmenEkleFab"));
    b->setGlyph(Lucide::plus);
    b->setHeight(48);
    // The button exists before the page does, so the page is looked up at the click. sheetAc()
    // without a teacher opens the sheet for adding.
    QObject::connect(b, &QAbstractButton::clicked, b, [durum] {
        if (durum->sayfa) durum->sayfa->sheetAc();
    });
    return b;
}

// Registered by the page's binding.
std::shared_ptr<Ctl> ogretmenController() { return Di::findShared<Ctl>(); }

// One opening of the sheet.
struct SheetDurumu {
    // The sheet's widgets and a running kaydet share this object, so the fields outlive a sheet
    // that is closed during a save.
    std::shared_ptr<Ctl> c;
    // Empty means a new teacher is being added. This decides which fields the sheet shows and
    // whether kaydet calls ekle or guncelle.
    std::optional<OgretmenModel> mevcut;
    TextEditingController ad, soyad, unvan, telefon, email, sifre;
    // Set only by the edit form, which alone has the switch; it turns null when the sheet is
    // destroyed.
    QPointer<QAbstractButton> aktif;
    // Guards against a second save: kaydet stops when begin() gives nothing. The sheet's buttons
    // follow the same action.
    SaveAction kaydetme;
};

// Checks the input, then adds or updates the teacher, closes the sheet on success and offers the
// sign-in details when a password was set. The sheet can disappear during a co_await, so govde is
// tested again after it, while d is held by value and keeps the input and the controller alive.
QCoro::Task<> kaydet(QPointer<QWidget> govde, std::shared_ptr<SheetDurumu> d)
{
    // The fields are read before the first co_await, so later typing does not alter what is sent.
    // The password is trimmed too, which means spaces at its ends are not part of it.
    const QString ad = d->ad.text().trimmed(), soyad = d->soyad.text().trimmed();
    const QString email = d->email.text().trimmed(), sifre = d->sifre.text().trimmed();
    const QString telefon = d->telefon.text().trimmed(), unvan = d->unvan.text().trimmed();
    const ToastOptions eksik{.title = QStringLiteral("Eksik bilgi")};
    const auto hata = [&eksik](const char *m) { AppToast::error(QString::fromUtf8(m), {.title = eksik.title}); };
    if (ad.isEmpty() || soyad.isEmpty()) co_return hata("Ad ve soyad zorunludur.");
    if (!d->mevcut && email.isEmpty()) co_return hata("Giriş için e-posta zorunludur.");
    // An empty password is allowed: adding then uses the starting password, and editing sends it
    // empty. Otherwise the trimmed length counts, so "abc" with spaces around it is refused and
    // "abcd" passes. These checks come before begin(), so a refused input leaves no save running.
    if (!sifre.isEmpty() && sifre.size() < 4) co_return hata("Şifre en az 4 karakter olmalı.");
    auto running = d->kaydetme.begin();
    if (!running) co_return;
    // The window is taken now, because the body may be gone when the dialog with the sign-in
    // details needs a parent.
    QPointer<QWidget> baglam = govde ? govde->window() : nullptr;

    if (!d->mevcut) {
        // The password actually used is kept, so the account and the details shown afterwards
        // carry the same one, even when the field was left empty.
        const QString gonderilen = sifre.isEmpty() ? BaslangicSifresi::deger() : sifre;
        Ctl::Hesap hesap{.ad = ad, .soyad = soyad, .email = email, .telefon = telefon, .unvan = unvan, .sifre = gonderilen};
        const Ctl::EkleSonucu sonuc = co_await d->c->ekle(std::move(hesap));
        // The save ends before the result is looked at. After a failure the sheet stays open with
        // its input, and the user can try again.
        running.finish();
        if (!sonuc.basarili) co_return;
        // The account exists now: the sheet closes either way, so a second save cannot make a
        // second account.
        if (govde) AdaptiveModal::close(govde);
        // The dialog needs the account's number. Without it the user gets a warning that points to
        // setting the password again through editing.
        if (!sonuc.id) {
            AppToast::warning(QStringLiteral("Hesap numarası alınamadığı için giriş bilgileri gönderilemiyor. "
                                             "Şifreyi öğretmeni düzenleyerek yeniden belirleyebilirsiniz."));
            co_return;
        }
        if (baglam)
            spawnDetached(kresGirisBilgilendirDialog(baglam, email, QStringLiteral("Öğretmen"), gonderilen, telefon, int(*sonuc.id)),
                          QStringLiteral("kres.ogretmen"));
        co_return;
    }

    const OgretmenModel m = *d->mevcut;
    // The e-mail is left out of an update, since the edit form shows it as plain text and has no
    // field for it.
    Ctl::Hesap hesap{.ad = ad, .soyad = soyad, .telefon = telefon, .unvan = unvan, .sifre = sifre,
                     .aktif = d->aktif && d->aktif->isChecked()};
    const bool tamam = co_await d->c->guncelle(m.id(), std::move(hesap));
    running.finish();
    if (!tamam) co_return;
    if (govde) AdaptiveModal::close(govde);
    // After an edit the sign-in details are offered only if a new password was typed; a change of
    // name or phone alone just closes the sheet. The e-mail comes from the stored teacher.
    if (!sifre.isEmpty() && baglam)
        spawnDetached(kresGirisBilgilendirDialog(baglam, m.email().value_or(QString()), QStringLiteral("Öğretmen"), sifre, telefon, int(m.id())),
                      QStringLiteral("kres.ogretmen"));
}

AppFormTextField *alan(TextEditingController *c, const QString &etiket, const QString &ipucu = {})
{
    auto *f = new AppFormTextField(c, etiket, ipucu);
    f->setAccessibleName(etiket);
    return f;
}

// Makes a masked field with a button that shows or hides the text. The echo mode of the line edit
// is the only record of the state, and the icon and accessible name are set from it at each click.
AppFormTextField *sifreAlani(TextEditingController *c, const QString &etiket)
{
    auto *f = alan(c, etiket);
    f->lineEdit()->setEchoMode(QLineEdit::Password);
    f->lineEdit()->setAccessibleName(etiket);
    auto *goster = new AppIconButton(Lucide::eye, QStringLiteral("Şifreyi göster"), 16, 32);
    QPointer<QLineEdit> e = f->lineEdit();
    QObject::connect(goster, &QAbstractButton::clicked, goster, [e, goster] {
        if (!e) return;
        // gizli is the state before the click: a masked field becomes readable, and the button
        // then offers to hide it again.
        const bool gizli = e->echoMode() == QLineEdit::Password;
        e->setEchoMode(gizli ? QLineEdit::Normal : QLineEdit::Password);
        goster->setIcon(gizli ? Lucide::eyeOff : Lucide::eye);
        goster->setAccessibleName(gizli ? QStringLiteral("Şifreyi gizle") : QStringLiteral("Şifreyi göster"));
    });
    f->setTrailing(goster);
    return f;
}

AppText *not_(const QString &metin, QWidget *parent)
{
    auto *t = new AppText(metin, [](const AppThemeContext &c) { return c.text().bodySmall.withColor(c.colors().textSecondary); }, parent);
    t->setWrap(true);
    return t;
}

// Builds the sheet for one SheetDurumu. Adding asks for e-mail and starting password; editing
// shows the e-mail as text, takes an optional new password and has the active switch. The inputs
// write into d, so kaydet needs no access to the widgets except that switch.
QWidget *sheetGovdesi(const std::shared_ptr<SheetDurumu> &d)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::sm());
    QPointer<QWidget> govde = w;
    auto *adSatir = new QHBoxLayout;
    adSatir->setSpacing(AppGap::sm());
    adSatir->addWidget(alan(&d->ad, QStringLiteral("Ad")), 1);
    adSatir->addWidget(alan(&d->soyad, QStringLiteral("Soyad")), 1);
    col->addLayout(adSatir);
    col->addWidget(alan(&d->unvan, QStringLiteral("Branş / Unvan (örn. Sınıf Öğrt.)")));
    auto *tel = alan(&d->telefon, QStringLiteral("Telefon"));
    tel->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    col->addWidget(tel);
    if (!d->mevcut) {
        auto *eposta = alan(&d->email, QStringLiteral("E-posta (giriş için)"));
        eposta->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        col->addWidget(eposta);
        col->addWidget(sifreAlani(&d->sifre, QStringLiteral("Başlangıç Şifresi")));
        col->addWidget(not_(QStringLiteral("Öğretmen bu e-posta ve şifre ile \"Öğretmen\" rolünden giriş yapar."), w));
    } else {
        if (d->mevcut->email() && !d->mevcut->email()->isEmpty()) {
            auto *giris = new AppText(QStringLiteral("Giriş e-postası: ") + *d->mevcut->email(),
                                      [](const AppThemeContext &c) { return c.text().bodyMedium.withColor(c.colors().textSecondary); }, w);
            giris->setObjectName(QStringLiteral("ogretmenGirisEposta"));
            col->addWidget(giris);
        }
        col->addWidget(sifreAlani(&d->sifre, QStringLiteral("Yeni Şifre (boş = değişmez)")));
        col->addWidget(not_(QStringLiteral("Şifreyi sıfırlamak için yeni şifre girin; boş bırakırsanız mevcut şifre korunur."), w));
        auto *aktifSatir = new QHBoxLayout;
        auto *etiket = new AppText(QStringLiteral("Aktif"), [](const AppThemeContext &c) { return c.text().bodyMedium.withWeight(600).withColor(c.colors().textPrimary); }, w);
        aktifSatir->addWidget(etiket, 1);
        auto *sw = new AppSwitch(QStringLiteral("Aktif"), w);
        sw->setChecked(d->mevcut->aktif());
        // kaydet reads the switch through d, so without this line an update would send the teacher
        // as inactive.
        d->aktif = sw;
        aktifSatir->addWidget(sw);
        col->addLayout(aktifSatir);
    }
    auto *butonlar = new QHBoxLayout;
    butonlar->setSpacing(AppGap::xs());
    auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::outlined);
    iptal->setExpanding(true);
    QObject::connect(iptal, &QAbstractButton::clicked, w, [govde] { if (govde) AdaptiveModal::close(govde); });
    bindBusy(iptal, d->kaydetme);
    auto *kaydetBtn = new AppActionButton(QStringLiteral("Kaydet"));
    kaydetBtn->setGlyph(Lucide::check);
    kaydetBtn->setExpanding(true);
    bindBusy(kaydetBtn, d->kaydetme);
    QPointer<AppActionButton> kb = kaydetBtn;
    new load_detail::Follow(kaydetBtn, d->kaydetme.listen([kb](bool busy) {
        // The label shows that a save is running; kb is tested because a save can end after the
        // sheet and its button are gone.
        if (kb) kb->setLabel(busy ? QStringLiteral("Kaydediliyor…") : QStringLiteral("Kaydet"));
    }));
    // The coroutine receives its own copies of govde and d, so closing the sheet and destroying
    // this handler does not take them from a save in progress.
    QObject::connect(kaydetBtn, &QAbstractButton::clicked, w, [govde, d] { spawnDetached(kaydet(govde, d), QStringLiteral("kres.ogretmen")); });
    butonlar->addWidget(iptal, 1);
    butonlar->addWidget(kaydetBtn, 1);
    col->addLayout(butonlar);
    return w;
}

} // namespace

// Delegates so that the controller and the Durum exist as parameters before the base class is
// built; its body and add button need both.
KresOgretmenlerView::KresOgretmenlerView(QWidget *parent)
    : KresOgretmenlerView(ogretmenController(), std::make_shared<Durum>(), parent)
{
}

// The base class is initialised before the members, so govde and ekleFab use c and durum while
// they are still filled; the moves into m_c and m_durum come after that.
KresOgretmenlerView::KresOgretmenlerView(std::shared_ptr<Ctl> c, std::shared_ptr<Durum> durum, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Öğretmenler"),
                        .subtitle = QStringLiteral("Öğretmen kadrosu ve sınıf atamaları"),
                        .body = govde(c.get(), durum),
                        .fab = ekleFab(durum)},
                       parent),
      m_c(std::move(c)), m_durum(std::move(durum))
{
    setObjectName(QStringLiteral("kresOgretmenlerView"));
    // From here on the add button and the list can reach the page; until then they find a null
    // pointer and do nothing.
    m_durum->sayfa = this;
    PageRefresh::katil(this, m_c);
}

// Opens the sheet to edit the given teacher, or to add one when called without. Each opening gets
// its own SheetDurumu, so input left in a cancelled sheet does not return in the next one.
void KresOgretmenlerView::sheetAc(std::optional<OgretmenModel> mevcut)
{
    auto d = std::make_shared<SheetDurumu>();
    d->c = m_c;
    d->mevcut = std::move(mevcut);
    if (d->mevcut) {
        d->ad.setText(d->mevcut->ad());
        d->soyad.setText(d->mevcut->soyad());
        d->unvan.setText(d->mevcut->unvan().value_or(QString()));
        d->telefon.setText(d->mevcut->telefon().value_or(QString()));
    } else {
        // A new account starts with the starting password filled in. When editing, the password
        // field stays empty, which kaydet takes as no new password.
        d->sifre.setText(BaslangicSifresi::deger());
    }
    AdaptiveModal::open(this, d->mevcut ? QStringLiteral("Öğretmen Düzenle") : QStringLiteral("Öğretmen Ekle"),
                        [d](QWidget *) { return sheetGovdesi(d); });
}

// Asks for confirmation and then deletes. The id is copied out first, because the reference passed
// in need not last until the question is answered.
void KresOgretmenlerView::silSor(const OgretmenModel &ogretmen)
{
    QPointer<KresOgretmenlerView> self = this;
    auto c = m_c;
    const qint64 id = ogretmen.id();
    // The values go in as parameters so that they live in the coroutine's frame; captures would
    // end with this temporary lambda at the first suspension.
    spawnDetached([](QPointer<KresOgretmenlerView> self, std::shared_ptr<Ctl> c, qint64 id) -> QCoro::Task<> {
        if (!self) co_return;
        const bool evet = co_await appSilOnay(self, QStringLiteral("öğretmen"));
        if (!evet) co_return;
        // The write begins only after the answer is yes, so an open question does not hold up
        // other writes. If begin() gives nothing, the deletion is dropped, and running stays in
        // scope until sil has finished.
        auto running = c->yazma.begin();
        if (!running) co_return;
        co_await c->sil(id);
    }(self, c, id), QStringLiteral("kres.ogretmen"));
}
