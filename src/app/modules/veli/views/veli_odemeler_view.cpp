/*
 * Builds the payments page: a strip of periods and, under it, a load region that icerik() fills
 * from the controller's answer with the totals, the plan, scholarships and contract, an overdue
 * notice and the instalment list. odemeSatiri() turns an instalment into a row description that
 * the list paints, and the text of a row's button decides what a press does. Receipts open in a
 * zooming viewer in a dialog. Widgets reach the controller by plain reference, which relies on the
 * page holding it in m_c.
 */
#include "app/modules/veli/views/veli_odemeler_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_tekrar_satiri.h"
#include "app/modules/veli/controllers/veli_odemeler_controller.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "app/records/ortak/model_okuma.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QHash>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QWheelEvent>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <cmath>

namespace {

using C = VeliOdemelerController;

// Fixed shades that do not change with the theme, unlike the colours taken from an AppThemeContext
// below. They serve the amounts and badges whose meaning is in the colour.
const QColor kYesil = ColorScales::green().shade700;
const QColor kKirmizi = ColorScales::red().shade700;
const QColor kAmber = ColorScales::amber().shade600;
const QColor kMavi = ColorScales::infoBlue().shade700;
const QColor kGri = ColorScales::slate().shade500;

// A text in one fixed colour; the font still comes from the theme each time the style function
// runs.
AppText *renkli(const QString &text, QColor renk, int agirlik = 600)
{
    return appMetin(text, [renk, agirlik](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(agirlik).withColor(renk); });
}

// Pills carry their text as accessible name: screen readers (and tests) read it.
AppStatusBadge *pill(const QString &text, QColor renk)
{
    auto *b = new AppStatusBadge(text, renk);
    b->setAccessibleName(text);
    return b;
}

// Converts to local time before the day is taken. At UTC+3 a stamp of 31 December 22:30 UTC is
// therefore shown as 1 January.
QString tarih(const QDateTime &d)
{
    return AppFormat::dateLong(d.toLocalTime());
}

// A row without a parent; it has no owner until the caller adds it to another layout.
QHBoxLayout *satir()
{
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xxsXs());
    return h;
}

AppActionButton *dugme(const QString &label, AppActionButton::Variant v, char32_t glyph)
{
    auto *b = new AppActionButton(label, v);
    b->setGlyph(glyph, 16);
    b->setAccessibleName(label);
    return b;
}

// "%12,5": whole rates without decimals, others with one, in the Turkish form.
QString yuzde(double oran)
{
    // The tolerance lets a rate that misses a whole number by a rounding error count as whole: 20
    // gives "%20", 33.333 gives "%33,3".
    const bool tam = std::abs(oran - std::round(oran)) < 1e-9;
    QString s = QString::number(oran, 'f', tam ? 0 : 1);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return QStringLiteral("%") + s;
}

// The receipt inside the program: a spinner while it loads, then the picture fitted into its
// box (the wheel or + and - zoom, dragging pans), or "Dekont görüntülenemedi".
class DekontGoruntuleyici : public QWidget {
public:
    // Adds the three pages in the order that durum() reports: waiting 0, picture 1, error 2. The
    // switches below use these numbers, so the order must not change.
    explicit DekontGoruntuleyici(const QUrl &adres) : m_adres(adres)
    {
        setObjectName(QStringLiteral("dekontGoruntuleyici"));
        setMinimumHeight(kYukseklik);
        m_katlar = new QStackedLayout(this);
        auto *bekle = new QWidget;
        auto *bl = new QVBoxLayout(bekle);
        bl->setContentsMargins(AppGap::xlXxl(), AppGap::xlXxl(), AppGap::xlXxl(), AppGap::xlXxl());
        bl->addWidget(new ProgressSpinner(32, 3), 0, Qt::AlignCenter);
        m_katlar->addWidget(bekle);
        m_gorunum = new QGraphicsView;
        m_gorunum->setAccessibleName(QStringLiteral("Dekont"));
        // The scene is a child of the view and is deleted with it; a view does not own the scene
        // it is given.
        m_gorunum->setScene(new QGraphicsScene(m_gorunum));
        m_gorunum->setDragMode(QGraphicsView::ScrollHandDrag);
        m_gorunum->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        m_gorunum->setFrameShape(QFrame::NoFrame);
        m_gorunum->setRenderHint(QPainter::SmoothPixmapTransform);
        // Two filters are needed: wheel events arrive at the viewport, key and resize events at
        // the view itself.
        m_gorunum->viewport()->installEventFilter(this);
        m_gorunum->installEventFilter(this);
        m_katlar->addWidget(m_gorunum);
        auto *hata = new QWidget;
        auto *hl = new QVBoxLayout(hata);
        hl->setContentsMargins(AppGap::lg(), AppGap::xlXxl(), AppGap::lg(), AppGap::xlXxl());
        const AppThemeContext t(nullptr);
        hl->addWidget(new AppTintIcon(Lucide::imageOff, t.colors().textTertiary, 56, 28), 0, Qt::AlignCenter);
        hl->addWidget(appMetin(QStringLiteral("Dekont görüntülenemedi"), AppStil::aciklama(), true), 0, Qt::AlignCenter);
        m_katlar->addWidget(hata);

        NetworkImageCache &onbellek = NetworkImageCache::instance();
        // The cache is shared by all pictures of the program and its signals name the address, so
        // answers for other pictures are ignored.
        connect(&onbellek, &NetworkImageCache::imageReady, this, [this](const QUrl &u) {
            if (u == m_adres) goster(NetworkImageCache::instance().cached(u));
        });
        connect(&onbellek, &NetworkImageCache::imageFailed, this, [this](const QUrl &u) {
            if (u == m_adres) m_katlar->setCurrentIndex(2);
        });
        // Looked up after connecting, so an answer cannot slip in between. A picture already in
        // the cache appears at once, without a request.
        const QImage hazir = onbellek.cached(m_adres);
        if (!hazir.isNull()) goster(hazir);
        else onbellek.request(m_adres);
    }
    // 0 while loading, 1 showing the picture, 2 when it could not be loaded.
    int durum() const { return m_katlar->currentIndex(); }
    // The zoom relative to the fitted size, not to the picture's pixels: fitted at 0.4 and now
    // drawn at 1.0 gives 2.5. The lower bound avoids a division by zero.
    double olcek() const { return m_gorunum->transform().m11() / std::max(m_sigdir, 1e-9); }
    QSize sizeHint() const override { return {480, kYukseklik}; }

protected:
    // Handles zooming and refitting, and stays out of the way while there is no picture on show.
    // Returning true keeps the view from also scrolling on the wheel or acting on the key.
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (durum() != 1) return false;
        if (watched == m_gorunum->viewport() && e->type() == QEvent::Wheel) {
            // 0.8 is the inverse of 1.25, so one step in and one step out lead back to the same
            // size, unless a limit cut one of them.
            yakinlastir(static_cast<QWheelEvent *>(e)->angleDelta().y() > 0 ? 1.25 : 0.8);
            return true;
        }
        if (watched == m_gorunum && e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            // "=" counts as plus because many keyboards have both on one key, with plus needing
            // Shift.
            const bool buyut = k == Qt::Key_Plus || k == Qt::Key_Equal;
            if (buyut || k == Qt::Key_Minus) {
                yakinlastir(buyut ? 1.25 : 0.8);
                return true;
            }
        }
        // Refits on a resize only while the picture is at its fitted size, so a zoom chosen by the
        // user is kept. The small margin absorbs rounding, and the event still goes on to the
        // view.
        if (watched == m_gorunum && e->type() == QEvent::Resize && olcek() <= 1.0001) sigdir();
        return false;
    }

private:
    // One box for every state, so the dialog keeps its size when the picture arrives; it
    // stays below the 600 a receipt may take.
    static constexpr int kYukseklik = 480;

    // Shows the picture, or the error page for a null one, as an answer may arrive without a
    // usable image.
    void goster(const QImage &resim)
    {
        if (resim.isNull()) {
            m_katlar->setCurrentIndex(2);
            return;
        }
        // Removes an earlier picture, so a second call replaces it instead of stacking another on
        // top.
        m_gorunum->scene()->clear();
        m_gorunum->scene()->addPixmap(QPixmap::fromImage(resim));
        m_gorunum->scene()->setSceneRect(QRectF(resim.rect()));
        // Switched before fitting: eventFilter() ignores resizes until this page is current, so
        // those that follow the switch can refit the picture.
        m_katlar->setCurrentIndex(1);
        sigdir();
    }
    // Fits the whole picture and records that scale as the 1.0 of olcek(). The aspect ratio is
    // kept, so the horizontal factor m11 stands for both directions.
    void sigdir()
    {
        m_gorunum->fitInView(m_gorunum->sceneRect(), Qt::KeepAspectRatio);
        m_sigdir = m_gorunum->transform().m11();
    }
    // Zooms by `kat`, between the fitted size and eight times it.
    void yakinlastir(double kat)
    {
        // The limits apply to the resulting zoom, while scale() multiplies what is there, so the
        // step is the quotient. At 7 a step of 1.25 would give 8.75; it is held at 8 and the view
        // scales by 8/7.
        const double hedef = std::clamp(olcek() * kat, 1.0, 8.0);
        m_gorunum->scale(hedef / olcek(), hedef / olcek());
    }

    QUrl m_adres;
    QStackedLayout *m_katlar;
    QGraphicsView *m_gorunum;
    double m_sigdir = 1;
};

// The address is resolved first and held by value, so the dialog does not depend on the instalment
// still being there.
void dekontGoruntule(QWidget *baglam, const QString &adres)
{
    const QUrl url(ModelOkuma::absoluteFotoUrl(adres));
    AdaptiveModal::open(baglam, QStringLiteral("Dekont"), [url](QWidget *) -> QWidget * { return new DekontGoruntuleyici(url); });
}

// An instalment's card: its kind, period, amount and state as badges, the due date, what was
// paid, and its buttons boxed under it with the receipt ("Kartla Öde" while it can be paid by
// card, the receipt's view and upload or replacement, "Makbuz al" once something was paid),
// each also in its menu. An overdue one carries a red stripe along its left edge.
// What one pass over the instalments reads once: today, the texts of the amounts and days the
// instalments share (a monthly fee repeats on every card), and what the cards show alike.
struct SatirBaglami {
    // Fixed for the whole pass, so rows built in later turns judge lateness by the same day as the
    // first ones.
    QDate bugun = QDate::currentDate();
    // Mutable because the context is shared as const while its caches fill as rows are made.
    mutable QHash<double, QString> paralar;
    mutable QHash<qint64, QString> gunler;
    KartListe::Ortak ortak;

    // Formats an amount the first time it is asked for and finds it again afterwards: twelve
    // instalments of the same fee cost one formatting.
    const QString &para(double v) const
    {
        auto it = paralar.constFind(v);
        if (it == paralar.cend()) it = paralar.insert(v, AppFormat::currency(v));
        return *it;
    }
    // Keyed by the instant in milliseconds, so equal moments share one text whichever record they
    // come from.
    const QString &gun(const QDateTime &d) const
    {
        const qint64 anahtar = d.toMSecsSinceEpoch();
        auto it = gunler.constFind(anahtar);
        if (it == gunler.cend()) it = gunler.insert(anahtar, tarih(d));
        return *it;
    }
};

// Describes one instalment as data and makes no widget. The button texts set here are also what
// odemeListesi() compares to choose the action, so a renamed button must be renamed there too. The
// busy states come in as arguments, so a changed state needs a new row.
KartListe::Satir odemeSatiri(const OdemeModel &o, bool kartlaMesgul, bool dekontMesgul, const SatirBaglami &b)
{
    const QDate bugun = b.bugun;
    KartListe::Satir k;
    k.id = o.id();
    // An instalment without a kind is headed "Aidat".
    k.baslik = o.tur().isEmpty() ? QStringLiteral("Aidat") : o.tur();
    if (!o.donem().isEmpty()) k.basNot = o.donem();
    k.sag = b.para(o.tutar());
    k.sagTonu = {KartListe::Ton::birincil};
    // Today read once a pass: each reading consults the time zone's file.
    const bool gecikti = C::gecikmis(o, bugun);
    // Days to the due date, negative once it has passed. Below it is read without a check, which
    // relies on gecikmis() and vadeYaklasiyor() holding only for an instalment with a known due
    // date.
    const std::optional<int> gun = C::vadeFarkGun(o, bugun);
    if (gecikti) k.serit = KartListe::Ton{KartListe::Ton::tehlike};
    // There is no default branch: a state added to the enum would show no badge until it gets a
    // case here.
    switch (o.durum()) {
    case OdemeDurum::odendi: k.rozetler << KartListe::Rozet{QStringLiteral("Ödendi"), {KartListe::Ton::basari}}; break;
    case OdemeDurum::kismi: k.rozetler << KartListe::Rozet{QStringLiteral("Kısmi"), {KartListe::Ton::uyari}}; break;
    case OdemeDurum::odenmedi: k.rozetler << KartListe::Rozet{QStringLiteral("Ödenmedi"), {KartListe::Ton::tehlike}}; break;
    }
    // The sign is turned for the text: -3 becomes "3 gün gecikti".
    if (gecikti) k.rozetler << KartListe::Rozet{QString::number(-*gun) + QStringLiteral(" gün gecikti"), {KartListe::Ton::tehlike}};
    // 0 gives "Bugün son gün" and 3 gives "Son 3 gün".
    if (C::vadeYaklasiyor(o, bugun))
        k.rozetler << KartListe::Rozet{*gun == 0 ? QStringLiteral("Bugün son gün") : QStringLiteral("Son ") + QString::number(*gun) + QStringLiteral(" gün"),
                                       {KartListe::Ton::uyari}};
    if (o.indirimTutari() > 0)
        k.rozetler << KartListe::Rozet{QStringLiteral("İndirim: ") + b.para(o.indirimTutari()), {KartListe::Ton::basari}};
    // A due date the backend did not give is said so, never shown as today's.
    k.altlar << QStringLiteral("Vade: ") + (o.vadeOkundu() ? b.gun(o.vadeTarihi()) : QStringLiteral("belirtilmemiş"));
    if (o.durum() == OdemeDurum::kismi)
        k.altlar << QStringLiteral("Ödenen: ") + b.para(o.odenen()) + QStringLiteral(" / Kalan: ") + b.para(o.kalan());
    if (o.odemeTarihi()) k.altlar << QStringLiteral("Ödendi: ") + b.gun(*o.odemeTarihi());
    // Blank notes add no line, and a long one is cut at 280 characters to bound the card's height.
    if (o.aciklama() && !o.aciklama()->trimmed().isEmpty()) k.altlar << o.aciklama()->trimmed().left(280);

    KartListe::Ek ek;
    // The frame is drawn only around an uploaded receipt; the other cards have their buttons
    // without one.
    ek.cerceve = false;
    // While the payment page is opening, the button stays in place with another text and is
    // passive, so a second press cannot start a second payment.
    if (o.durum() != OdemeDurum::odendi && o.onlineAktif())
        ek.dugmeler << KartListe::Dugme{kartlaMesgul ? QStringLiteral("Açılıyor…") : QStringLiteral("Kartla Öde"), {KartListe::Ton::birincil}, true,
                                        kartlaMesgul};
    const bool dekontVar = o.dekontUrl() && !o.dekontUrl()->isEmpty();
    const QString d = o.dekontDurum();
    // Three cases exclude each other. A running upload shows just a line, which leaves no receipt
    // button to press; an existing receipt gets its frame, state and actions; otherwise there is
    // the upload button.
    if (dekontMesgul) {
        ek.satirlar << QStringLiteral("Dekont yükleniyor…");
    } else if (dekontVar) {
        ek.cerceve = true;
        ek.baslik = QStringLiteral("Dekont");
        // A receipt state outside these three leaves the badge out, but the receipt can still be
        // viewed and replaced.
        if (d == QLatin1String("beklemede")) ek.rozet = KartListe::Rozet{QStringLiteral("Beklemede"), {KartListe::Ton::uyari}};
        else if (d == QLatin1String("onaylandi")) ek.rozet = KartListe::Rozet{QStringLiteral("Onaylandı"), {KartListe::Ton::basari}};
        else if (d == QLatin1String("reddedildi")) ek.rozet = KartListe::Rozet{QStringLiteral("Reddedildi"), {KartListe::Ton::tehlike}};
        const QString not_ = o.dekontNot().value_or(QString()).trimmed();
        // The note is shown as a reason for a refusal only, so a note on a pending or approved
        // receipt does not appear.
        if (d == QLatin1String("reddedildi") && !not_.isEmpty()) {
            ek.satirlar << QStringLiteral("Red nedeni: ") + not_;
            ek.satirTonu = {KartListe::Ton::tehlike};
        }
        ek.dugmeler << KartListe::Dugme{QStringLiteral("Dekont görüntüle"), {KartListe::Ton::birincil}};
        // An approved receipt can no longer be replaced. For a refused one the button reads
        // "Yeniden yükle" in the danger colour, for the others "Değiştir".
        if (d != QLatin1String("onaylandi")) {
            const bool red = d == QLatin1String("reddedildi");
            ek.dugmeler << KartListe::Dugme{red ? QStringLiteral("Yeniden yükle") : QStringLiteral("Değiştir"),
                                            {red ? KartListe::Ton::tehlike : KartListe::Ton::birincil}};
        }
    } else {
        ek.dugmeler << KartListe::Dugme{QStringLiteral("Dekont Yükle"), {KartListe::Ton::birincil}};
    }
    // Depends on the amount paid, not on the state, so a partly paid instalment offers it too.
    if (o.odenen() > 0) ek.dugmeler << KartListe::Dugme{QStringLiteral("Makbuz al"), {KartListe::Ton::birincil}};
    // The menu takes its names from the buttons, leaving out the passive ones. An unpaid
    // instalment with card payment and no receipt gets "Kartla Öde" and "Dekont Yükle"; one whose
    // only button is busy gets no menu.
    for (const KartListe::Dugme &dg : ek.dugmeler)
        if (!dg.pasif) k.menuAdlari << dg.metin;
    k.menu = !k.menuAdlari.isEmpty();
    // Done last, when the lists are complete: each is replaced by what `ortak` returns for it, so
    // a line or badge added to the row after this point would not pass through it.
    k.menuAdlari = b.ortak.metinler(k.menuAdlari);
    k.altlar = b.ortak.metinler(k.altlar);
    k.rozetler = b.ortak.rozetler(k.rozetler);
    k.ek = b.ortak.ek(ek);
    return k;
}

// The receipt's photo, from the source the parent chooses, sent for the instalment.
void dekontSec(C &c, QWidget *baglam, qint64 id)
{
    // One upload at a time for an instalment; others are not held up, as the busy state is kept by
    // id.
    if (c.dekont.peekBusy(id)) return;
    spawnDetached([](C *c, qint64 id, QPointer<QWidget> self) -> QCoro::Task<> {
        // Where no camera can be reached the camera's own file dialog stands in for it.
        const std::optional<ImageSource> kaynak = co_await VeliKit::fotoKaynagi(self, QStringLiteral("Dekont"));
        // `c` is a plain pointer, so `self` is checked after each wait before it is used. If the
        // list has gone or the parent cancelled, nothing is sent.
        if (!kaynak || !self)
            co_return;
        const ImagePickOptions secenek{.maxWidth = 1600, .quality = 85};
        const std::optional<QString> yol = co_await ImagePicker::instance().pickImage(*kaynak, secenek);
        if (!yol || !self)
            co_return;
        co_await c->dekontYukle(id, *yol);
    }(&c, id, QPointer<QWidget>(baglam)),
                  QStringLiteral("VeliOdemelerView"));
}

// The instalments painted, one editor or menu at a time; a button runs what its text says for
// the instalment as the page holds it.
QWidget *odemeListesi(C &c, QList<OdemeModel> sirali)
{
    // Held in common by the button handler and the row builder, which both run after this function
    // has returned.
    auto liste = std::make_shared<QList<OdemeModel>>(std::move(sirali));
    // The handlers need the list widget, but the widget is made from the handlers. This shared
    // holder breaks the circle: it is empty at first and filled once the list exists, and it
    // becomes empty again when the list is deleted.
    auto baglam = std::make_shared<QPointer<QWidget>>();
    KartListesi::Eylemler e;
    e.dugme = [&c, liste, baglam](const KartListe::Satir &k, int i) {
        // A press may refer to a row that has changed since, so the index is checked against the
        // row's current buttons. Passive ones stop here too, which keeps "Açılıyor…" from reaching
        // the last branch below.
        if (!k.ek || i < 0 || i >= k.ek->dugmeler.size() || k.ek->dugmeler[i].pasif || !*baglam) return;
        // The row is a description, so the record is looked up by its id and not by the row's
        // position.
        const auto o = std::find_if(liste->cbegin(), liste->cend(), [&k](const OdemeModel &x) { return x.id() == k.id; });
        if (o == liste->cend()) return;
        // The three named texts have their own action. The rest, "Dekont Yükle", "Değiştir" and
        // "Yeniden yükle", all lead to choosing a photo.
        const QString ne = k.ek->dugmeler[i].metin;
        if (ne == u"Kartla Öde") spawnDetached(c.kartlaOde(*o), QStringLiteral("VeliOdemelerView"));
        else if (ne == u"Dekont görüntüle") dekontGoruntule(*baglam, o->dekontUrl().value_or(QString()));
        else if (ne == QLatin1String("Makbuz al")) spawnDetached(c.makbuzUret(*o), QStringLiteral("VeliOdemelerView"));
        else dekontSec(c, *baglam, o->id());
    };
    // Built from e.dugme, which therefore has to be set before this line.
    e.menu = KartListe::etkinDugmeMenusu(e.dugme);
    // Enter, or a click beside the buttons, opens the card's menu: no payment starts by a stray click.
    e.birincil = [baglam](const KartListe::Satir &k) {
        auto *l = static_cast<KartListesi *>(baglam->data());
        if (l && k.menu && l->currentRow() >= 0) l->menuAc(l->currentRow());
    };
    auto *l = new KartListesi(std::move(e));
    l->setAccessibleName(QStringLiteral("Ödemeler"));
    *baglam = l;
    // Runs again when either busy set changes and describes the rows afresh, which is how a button
    // turns passive and back.
    effect(l, [&c, l, liste] {
        // Both busy sets followed as a whole: the cards of a long list are made a part per turn,
        // each reading them then.
        (void)c.kartla.busy(0);
        (void)c.dekont.busy(0);
        // Reads inside do not add to what the effect follows; the two calls above are its whole
        // set of triggers.
        untracked([&] {
            // Each pass gets a new context, so the current day is read again and cached texts do
            // not pile up over the page's life.
            l->goster(liste->size(), [&c, liste, b = std::make_shared<const SatirBaglami>()](qsizetype i) {
                const OdemeModel &o = liste->at(i);
                return odemeSatiri(o, c.kartla.peekBusy(o.id()), c.dekont.peekBusy(o.id()), *b);
            });
        });
    });
    return l;
}

// Shows total, paid and remaining side by side, and the paid share as a bar with its percentage.
QWidget *ozetKarti(const OdemeOzet &z)
{
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("ozetKarti"));
    auto *h = satir();
    using Renk = std::function<QColor(const AppThemeContext &)>;
    // Adds one column. The colour comes as a function of the theme, so a theme colour and a fixed
    // one, wrapped by `sabit`, go through the same path.
    const auto sutun = [h](const QString &label, double tutar, Renk renk) {
        auto *v = new QVBoxLayout;
        v->addWidget(appMetin(label, AppStil::aciklama(), true), 0, Qt::AlignHCenter);
        auto *deger = appMetin(AppFormat::currency(tutar), [renk](const AppThemeContext &t) {
            return t.text().bodyMedium.withWeight(700).withColor(renk(t));
        });
        // The name is derived from the label, such as "ozetToplam", so changing a label changes
        // the name by which the widget is found.
        deger->setObjectName(QStringLiteral("ozet") + label);
        v->addWidget(deger, 0, Qt::AlignHCenter);
        h->addLayout(v, 1);
    };
    const auto sabit = [](QColor c) { return Renk([c](const AppThemeContext &) { return c; }); };
    // The total in the text colour of the theme: readable on the dark card too.
    sutun(QStringLiteral("Toplam"), z.toplamTutar(), [](const AppThemeContext &t) { return t.colors().textPrimary; });
    sutun(QStringLiteral("Ödenen"), z.odenen(), sabit(kYesil));
    sutun(QStringLiteral("Kalan"), z.kalan(), sabit(z.kalan() > 0 ? kKirmizi : kYesil));
    kart->column()->addLayout(h);
    // A total of 0 gives 0 instead of a division by zero, and paying more than the total stops at
    // 1.
    const double oran = z.toplamTutar() > 0 ? std::clamp(z.odenen() / z.toplamTutar(), 0.0, 1.0) : 0.0;
    auto *bar = satir();
    auto *p = new QProgressBar;
    p->setRange(0, 1000);
    // The bar counts in thousandths for a smoother step than whole percents: 3500 of 12000 gives
    // 0.2917 and so 292.
    p->setValue(int(std::lround(oran * 1000)));
    p->setTextVisible(false);
    p->setFixedHeight(6);
    p->setAccessibleName(QStringLiteral("Ödenen oranı"));
    bar->addWidget(p, 1);
    bar->addWidget(appMetin(AppFormat::percent(oran), AppStil::aciklama(), true));
    kart->column()->addLayout(bar);
    return kart;
}

// Sums up the plan: how many instalments are paid, the next one due and what is left. Returns
// nullptr for an empty list, and the caller then adds no card.
QWidget *planOzetKarti(const QList<OdemeModel> &sirali)
{
    if (sirali.isEmpty())
        return nullptr;
    const int n = int(sirali.size());
    // Counts the fully paid ones; a partly paid instalment still belongs to those that remain.
    const int p = int(std::count_if(sirali.begin(), sirali.end(), [](const OdemeModel &o) { return o.durum() == OdemeDurum::odendi; }));
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("planOzeti"));
    auto *ust = satir();
    ust->addWidget(appMetin(QStringLiteral("Ödeme Planı"), AppStil::baslik()), 1);
    ust->addWidget(appMetin(QString::number(p) + QStringLiteral(" / ") + QString::number(n) + QStringLiteral(" taksit"), AppStil::aciklama(), true));
    kart->column()->addLayout(ust);
    // The next payment: the earliest dated unpaid instalment.
    const OdemeModel *sonraki = nullptr;
    // The latest due date over all instalments, paid ones included, so it marks the end of the
    // plan.
    std::optional<QDateTime> sonVade;
    for (const OdemeModel &o : sirali) {
        // Instalments without a due date take no part in either search. Among equal dates the
        // strict comparison keeps the first in the list's order.
        if (o.vadeOkundu() && (!sonVade || o.vadeTarihi() > *sonVade))
            sonVade = o.vadeTarihi();
        if (o.durum() != OdemeDurum::odendi && o.vadeOkundu() && (!sonraki || o.vadeTarihi() < sonraki->vadeTarihi()))
            sonraki = &o;
    }
    // Left out when everything is paid or no unpaid instalment has a date.
    if (sonraki) {
        auto *h = satir();
        auto *sol = new QVBoxLayout;
        sol->addWidget(appMetin(QStringLiteral("Sıradaki ödeme"), AppStil::aciklama(), true));
        sol->addWidget(appMetin(sonraki->donem().isEmpty() ? sonraki->tur() : QString(sonraki->tur() + QStringLiteral(" · ") + sonraki->donem()), AppStil::baslik()));
        h->addLayout(sol, 1);
        auto *sag = new QVBoxLayout;
        // The remaining part, not the full amount: a fee of 2000 with 500 paid shows 1500.
        sag->addWidget(appMetin(AppFormat::currency(sonraki->kalan()), AppStil::baslik()), 0, Qt::AlignRight);
        // Read without a check because the search above accepted only an instalment whose due date
        // is known.
        const int gun = *C::vadeFarkGun(*sonraki);
        if (gun < 0)
            sag->addWidget(renkli(QString::number(-gun) + QStringLiteral(" gün gecikti"), kKirmizi), 0, Qt::AlignRight);
        else if (gun == 0)
            sag->addWidget(renkli(QStringLiteral("Bugün son gün"), kAmber), 0, Qt::AlignRight);
        else
            sag->addWidget(appMetin(QString::number(gun) + QStringLiteral(" gün kaldı"), AppStil::aciklama(), true), 0, Qt::AlignRight);
        h->addLayout(sag);
        kart->column()->addLayout(h);
    }
    // With 10 instalments and 4 paid, 6 remain. The plan's last date is added only while something
    // is left to pay.
    const int r = n - p;
    auto *alt = satir();
    alt->addWidget(appMetin(r < 1 ? QStringLiteral("Tüm taksitler ödendi") : QString(QString::number(r) + QStringLiteral(" taksit kaldı")), AppStil::aciklama(), true), 1);
    if (r >= 1 && sonVade)
        alt->addWidget(appMetin(QStringLiteral("Son vade: ") + tarih(*sonVade), AppStil::aciklama(), true));
    kart->column()->addLayout(alt);
    return kart;
}

// A scholarship may come without a rate; the general heading then stays, and the reason follows if
// there is one.
QWidget *bursKarti(const BursModel &b)
{
    auto *kart = new AppOutlinedColumn;
    QString baslikMetni = QStringLiteral("Burs / indirim tanımlı");
    if (b.oranYuzde()) {
        const double o = *b.oranYuzde();
        const bool tam = std::abs(o - std::round(o)) < 1e-9;
        baslikMetni = QStringLiteral("%") + QString::number(o, 'f', tam ? 0 : 1) + QStringLiteral(" burs / indirim");
    }
    kart->column()->addWidget(renkli(baslikMetni, kYesil, 700));
    if (b.neden() && !b.neden()->isEmpty())
        kart->column()->addWidget(appMetin(*b.neden(), AppStil::aciklama(), true));
    return kart;
}

// Shows one contract: title and state, fees, dates and its document. Fields that were not given
// leave their row out.
QWidget *sozlesmeKarti(C &c, const SozlesmeModel &s)
{
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("sozlesmeKarti"));
    auto *ust = satir();
    const QString b = s.baslik().trimmed();
    ust->addWidget(appMetin(b.isEmpty() ? QStringLiteral("Eğitim Sözleşmesi") : b, AppStil::baslik()), 1);
    // A contract without a state is treated as active.
    const QString d = s.durum().isEmpty() ? QStringLiteral("aktif") : s.durum();
    // Made once, at the first contract shown; the colours in it are the fixed ones from above, so
    // keeping them is no problem when the theme changes.
    static const QList<std::tuple<QString, QString, QColor>> durumlar = {
        {QStringLiteral("aktif"), QStringLiteral("Aktif"), kYesil},
        {QStringLiteral("beklemede"), QStringLiteral("Beklemede"), kAmber},
        {QStringLiteral("feshedildi"), QStringLiteral("Feshedildi"), kKirmizi},
        {QStringLiteral("sonlandi"), QStringLiteral("Sonlandı"), kGri},
        {QStringLiteral("tamamlandi"), QStringLiteral("Tamamlandı"), kMavi},
    };
    // Starts with the raw code in grey, which stays if the table has no entry for it.
    QString etiket = d;
    QColor renk = kGri;
    for (const auto &[kod, e, r] : durumlar)
        if (kod == d) {
            etiket = e;
            renk = r;
        }
    ust->addWidget(pill(etiket, renk));
    kart->column()->addLayout(ust);
    // Adds a row with the label on the left and the value on the right; `ek` is an optional badge
    // between them.
    const auto sat = [kart](const QString &label, const QString &deger, QWidget *ek = nullptr) {
        auto *h = satir();
        h->addWidget(appMetin(label, AppStil::aciklama(), true), 1);
        if (ek)
            h->addWidget(ek);
        h->addWidget(appMetin(deger, AppStil::baslik()));
        kart->column()->addLayout(h);
    };
    // The discount badge belongs to this row, so it appears only together with a monthly fee and
    // when above zero.
    if (s.aylikUcret())
        sat(QStringLiteral("Aylık ücret"), AppFormat::currency(*s.aylikUcret()),
            s.indirimYuzde() && *s.indirimYuzde() > 0 ? pill(yuzde(*s.indirimYuzde()) + QStringLiteral(" indirim"), kYesil)
                                                        : nullptr);
    if (s.toplamUcret())
        sat(QStringLiteral("Toplam sözleşme tutarı"), AppFormat::currency(*s.toplamUcret()));
    // The period is shown as a range or, with an open end, by its start; an end date alone shows
    // nothing.
    if (s.baslangic())
        kart->column()->addWidget(appMetin(s.bitis() ? QString(tarih(*s.baslangic()) + QStringLiteral(" – ") + tarih(*s.bitis()))
                                                  : QString(QStringLiteral("Başlangıç: ") + tarih(*s.baslangic())), AppStil::aciklama(), true));
    if (s.pdfUrl() && !s.pdfUrl()->isEmpty()) {
        auto *ac = dugme(QStringLiteral("Sözleşmeyi Görüntüle"), AppActionButton::Variant::outlined, Lucide::fileText);
        // Copied because the click comes after the record `s` may have been replaced.
        const QString adres = *s.pdfUrl();
        QObject::connect(ac, &QAbstractButton::clicked, ac, [&c, adres] { c.sozlesmeBelgesiAc(adres); });
        kart->column()->addWidget(ac);
    }
    return kart;
}

// Scholarships and the first contract; a failed read says so with a retry, never "no contract".
QWidget *sozlesmeBolumu(C &c)
{
    // Follows its own source, so the contract can load, fail or be retried while the payments
    // beside it stay as they are.
    return new Reactive(nullptr, [&c](Reactive &r) {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xs());
        // An earlier value wins over a later error. While nothing has arrived yet neither branch
        // applies and the section is an empty widget.
        if (c.sozlesmeler.phase() == LoadPhase::error && !c.sozlesmeler.hasValue()) {
            v->addLayout(appTekrarSatiri(appMetin(c.sozlesmeler.error(), AppStil::aciklama(), true), QStringLiteral("Sözleşme bilgilerini tekrar yükle"), [&c] { c.retry(); }));
        } else if (c.sozlesmeler.hasValue()) {
            const VeliSozlesmeler &s = c.sozlesmeler.value();
            for (const BursModel &b : s.burslar)
                v->addWidget(bursKarti(b));
            if (!s.sozlesmeler.isEmpty())
                v->addWidget(sozlesmeKarti(c, s.sozlesmeler.first()));
        }
        r.set(w);
    });
}

// Counts the overdue instalments and adds up what is still owed on them: one unpaid of 1500 and
// one of 1500 with 750 paid give "2" and 2250. Returns nullptr when none is late.
QWidget *gecikmeBanner(const QList<OdemeModel> &sirali)
{
    int n = 0;
    double toplam = 0;
    // Today read once: each reading consults the time zone.
    const QDate bugun = QDate::currentDate();
    for (const OdemeModel &o : sirali)
        if (C::gecikmis(o, bugun)) {
            ++n;
            toplam += o.kalan();
        }
    if (n == 0)
        return nullptr;
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("gecikmeBanner"));
    kart->column()->addWidget(
        renkli(QString::number(n) + QStringLiteral(" ödemenin vadesi geçti — toplam ") + AppFormat::currency(toplam), kKirmizi, 700));
    return kart;
}

// Puts the sections together for one answer of the controller. It runs anew for each answer, so
// the sections made from `s` need no updating of their own; the contract section and the list also
// follow the controller.
QWidget *icerik(C &c, const VeliOdemeSayfa &s)
{
    ScrollColumn sc = makeScrollColumn(AppGap::xsSm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
    // In the controller's order (sorted as the answer was read, off the GUI thread).
    const QList<OdemeModel> &sirali = s.odemeler;
    if (s.ozet)
        sc.column->addWidget(ozetKarti(*s.ozet));
    if (QWidget *plan = planOzetKarti(sirali))
        sc.column->addWidget(plan);
    sc.column->addWidget(sozlesmeBolumu(c));
    if (QWidget *b = gecikmeBanner(sirali))
        sc.column->addWidget(b);
    // The list receives its own copy of the instalments, as `s` is a reference and the rows are
    // read after this function has returned.
    if (!sirali.isEmpty()) sc.column->addWidget(odemeListesi(c, sirali));
    sc.column->addStretch(1);
    sc.scroll->setWidget(sc.content);
    return sc.scroll;
}

// Shows one button per period plus "Tümü", scrolling sideways when they do not fit. It sits
// outside the load region, so the periods can still be changed while the payments load or fail.
QWidget *donemSeridi(C &c)
{
    return new Reactive(nullptr, [&c](Reactive &r) {
        // Both values are read before the early return, so the strip follows the selection and the
        // list of periods from its first run.
        const QStringList donemler = c.donemler();
        const std::optional<QString> secili = c.seciliDonem();
        if (donemler.isEmpty()) {
            r.set(nullptr);
            return;
        }
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(AppGap::xxsXs());
        // Makes one button; the selected one is filled. A press only tells the controller, and the
        // strip is rebuilt from its new state.
        const auto chip = [&c, h](const QString &label, std::optional<QString> donem, bool secili) {
            auto *b = new AppActionButton(label, secili ? AppActionButton::Variant::filled : AppActionButton::Variant::outlined);
            b->setAccessibleName(label);
            b->setHeight(32);
            QObject::connect(b, &QAbstractButton::clicked, b, [&c, donem] { c.donemSec(donem); });
            h->addWidget(b);
        };
        // No selected period means all of them, so nullopt stands for "Tümü" and marks it as
        // chosen.
        chip(QStringLiteral("Tümü"), std::nullopt, !secili);
        for (const QString &d : donemler)
            chip(d, d, secili == d);
        h->addStretch(1);
        auto *kaydir = new QScrollArea;
        kaydir->setFrameShape(QFrame::NoFrame);
        kaydir->setWidgetResizable(true);
        kaydir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The buttons are 32 high; the rest leaves room for the horizontal scroll bar.
        kaydir->setFixedHeight(48);
        kaydir->setWidget(w);
        r.set(kaydir);
    });
}

} // namespace

// Sets the fixed parts, the child strip and the period strip, above the region that takes the
// remaining height. The bottom margin is 0 because icerik() puts its own below the last card,
// inside the scrolled area.
VeliOdemelerView::VeliOdemelerView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliOdemelerView"));
    setTitle(QStringLiteral("Ödemeler"));
    setSubtitle(QStringLiteral("Aidat, yemek ve diğer ödeme bilgileri"));
    C *c = m_c.get();
    auto *govdeW = new QWidget;
    auto *v = new QVBoxLayout(govdeW);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->setSpacing(AppGap::sm());
    v->addWidget(new VeliAktifCocukSeridi);
    v->addWidget(donemSeridi(*c));
    auto *bolge = LoadRegion::of<VeliOdemeSayfa>(
        govdeW, c->odemeler, [c](const VeliOdemeSayfa &s) { return icerik(*c, s); },
        {.retry = [c] {
             // Retries the list of children before the payments, since a failure there can be what
             // kept the payments from loading.
             VeliAktifCocuk::listeyiTekrarDene();
             c->retry();
         },
         .emptyTitle = QStringLiteral("Bu dönem için ödeme kaydı yok"),
         .emptyMessage = QStringLiteral("Kayıtlar kreş yönetimi tarafından oluşturulur."),
         .errorTitle = QStringLiteral("Ödemeler yüklenemedi")});
    v->addWidget(bolge, 1);
    setBody(new AppResponsiveBody(govdeW, 1000));
}

VeliOdemelerView::~VeliOdemelerView() = default;
