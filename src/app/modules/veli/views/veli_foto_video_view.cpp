/*
 * Shows one day's photos and videos as a grid of tiles and plays a video in a full-window dialog.
 * The view passes the chosen date, kind and favourites switch to the shared controller, and the
 * Reactive blocks and effects read them back from it, so the widgets hold no filter state of their
 * own. Inside the load region, izgaraAlani turns the controller's visible list into tiles, and
 * medyaAc picks between the image lightbox and VeliVideoTamEkran. The video page builds its
 * controls first and connects them only once it has a player.
 */
#include "app/modules/veli/views/veli_foto_video_view.h"

#include "app/core/page/load_region.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/image_lightbox.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/ortak/widgets/akis_feed.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/controllers/veli_galeri_controller.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/media/media_backend.h"
#include "platform/media/media_player.h"
#include "platform/overlay/dialog_host.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

using C = VeliGaleriController;


// A small round button on a tile.
class TileButonu : public HoverButton {
public:
    TileButonu(char32_t glyph, QWidget *parent) : HoverButton(parent), m_glyph(glyph)
    {
        setFixedSize(30, 30);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // a white mark of its own shows on the photo
    }
    // Changes only the colour of the disc; the tooltip and accessible name have to be set beside
    // it, as the effect in MedyaTile does.
    void setAktif(bool a)
    {
        m_aktif = a;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Opaque danger colour when active, otherwise the shadow colour at alpha 128 of 255, about
        // half, so the photo shows through while the white glyph still stands out.
        p.setBrush(m_aktif ? t.colors().danger.shade500 : withAlpha8(tc.shadow, 128));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        if (hasFocus()) {
            p.setPen(QPen(Qt::white, 2));
            p.setBrush(Qt::NoBrush);
            // The pen is 2 wide and centred on an outline inset by 1, so its outer edge just meets
            // the widget's edge and is not clipped.
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        AppIcons::paint(p, QRectF(rect()), m_glyph, Qt::white, 16);
    }

private:
    char32_t m_glyph;
    bool m_aktif = false;
};

// The play badge and the "Video" pill over a video tile.
class VideoIsareti : public QWidget {
public:
    // The marks cover the whole tile, so they let the mouse through; otherwise they would take the
    // clicks meant for the tile below.
    explicit VideoIsareti(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha8(tc.shadow, 64));
        p.drawRoundedRect(r, 10, 10);
        const QPointF c = r.center();
        p.setBrush(withAlpha8(tc.shadow, 128));
        p.drawEllipse(c, 22, 22);
        AppIcons::paint(p, QRectF(c.x() - 10, c.y() - 10, 20, 20), Lucide::play, Qt::white, 20);
        // The pill is 58 wide and ends 6 short of the right edge: on a tile 129 wide it runs from
        // 65 to 123. The text starts 20 in, clear of the 12 wide icon that sits at 5.
        const QRectF pill(r.right() - 64, 6, 58, 20);
        p.drawRoundedRect(pill, 10, 10);
        AppIcons::paint(p, QRectF(pill.left() + 5, pill.top() + 4, 12, 12), Lucide::video, Qt::white, 12);
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(11);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(pill.adjusted(20, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Video"));
    }
};

// One square tile: the picture (or a dark box for a video without a cover), the video marks,
// and the favourite and save buttons. Click, Enter or Space opens it.
class MedyaTile : public HoverButton {
public:
    // The children are created from back to front, picture, video marks, then buttons, because Qt
    // stacks later siblings higher. Created in another order, the picture would cover the buttons
    // and take their place on screen.
    MedyaTile(C &c, const GaleriMedya &m, const QString &ad, std::function<void()> ac, QWidget *parent = nullptr)
        : HoverButton(parent), m_video(m.isVideo())
    {
        setObjectName(QStringLiteral("medyaTile"));
        setAccessibleName(ad);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // draws its own focus mark round the picture
        setCursor(Qt::PointingHandCursor);
        connect(this, &QAbstractButton::clicked, this, std::move(ac));
        const QString kapak = m.kapakUrl().value_or(QString());
        // No picture is made only for a video without a cover; m_resim then stays null and
        // paintEvent fills the tile itself. Anything else shows its cover, or its own address when
        // the cover is missing or empty.
        if (!kapak.isEmpty() || !m.isVideo()) {
            m_resim = new NetworkImageView(this);
            m_resim->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_resim->setCornerRadius(10);
            m_resim->setErrorGlyph(Lucide::imageOff, 28);
            m_resim->setUrl(QUrl(AkisCard::resolveUrl(kapak.isEmpty() ? m.url() : kapak)));
        }
        if (m_video)
            m_isaret = new VideoIsareti(this);
        // The lambdas below copy the id and borrow the controller by reference, so the controller
        // has to outlive the tile.
        const qint64 id = m.id();
        m_favori = new TileButonu(Lucide::heart, this);
        m_favori->setObjectName(QStringLiteral("favoriButonu"));
        connect(m_favori, &QAbstractButton::clicked, this, [&c, id] {
            // Read before favoriToggle, since the message depends on the state the click found: an
            // item that was not a favourite gets the "added" toast, one that was gets the
            // "removed" toast.
            const bool eklendi = !c.favoriMi(id);
            c.favoriToggle(id);
            if (eklendi)
                AppToast::success(QStringLiteral("Favorilere eklendi"), {.title = QStringLiteral("Favori")});
            else
                AppToast::info(QStringLiteral("Favorilerden çıkarıldı"), {.title = QStringLiteral("Favori")});
        });
        // Reads the favourites itself, so the heart, tooltip and accessible name follow the
        // controller's set and not the click. A change made elsewhere shows here too.
        effect(m_favori, [this, &c, id, ad] {
            const bool f = c.favoriler().contains(id);
            m_favori->setAktif(f);
            const QString ipucu = f ? QStringLiteral("Favorilerden çıkar") : QStringLiteral("Favorilere ekle");
            m_favori->setToolTip(ipucu);
            m_favori->setAccessibleName(ipucu + QStringLiteral(": ") + ad);
        });
        m_paylas = new TileButonu(Lucide::share2, this);
        m_paylas->setObjectName(QStringLiteral("paylasButonu"));
        m_paylas->setToolTip(QStringLiteral("Paylaş"));
        m_paylas->setAccessibleName(QStringLiteral("Paylaş: ") + ad);
        // Passes on the medium's own address, not the one the tile displays: for a video with a
        // cover the tile shows the cover, but the video's address goes to paylas. The item is
        // copied because the list it came from is local to the rebuild.
        connect(m_paylas, &QAbstractButton::clicked, this, [&c, m] {
            c.spawn(c.paylas(m, AkisCard::resolveUrl(m.url())));
        });
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (m_resim)
            m_resim->setGeometry(rect());
        if (m_isaret)
            m_isaret->setGeometry(rect());
        // The buttons are 30 square and sit 6 from the bottom and right edges with 4 between them.
        // On a tile of 129 the save button starts at x 93 and the heart at 59, where it ends at
        // 89.
        m_paylas->move(width() - 36, height() - 36);
        m_favori->move(width() - 70, height() - 36);
    }
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        // The dark box stands in for the picture of a video without a cover.
        if (!m_resim) {
            p.setPen(Qt::NoPen);
            p.setBrush(t.colors().neutral.shade800);
            p.drawRoundedRect(r, 10, 10);
        }
        if (hasFocus()) {
            p.setPen(QPen(t.colors().primary.shade500, 3));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 10, 10);
        }
    }
public:
    bool m_video;
    NetworkImageView *m_resim = nullptr;
    VideoIsareti *m_isaret = nullptr;
    TileButonu *m_favori;
    TileButonu *m_paylas;
};

// Square tiles at most 180 wide, 6 apart, laid out by the width it is given.
class MedyaIzgara : public QWidget {
public:
    explicit MedyaIzgara(QWidget *parent = nullptr) : QWidget(parent) {}
    // Only records the tile; its place is set in resizeEvent, so tiles belong in the grid before
    // it is laid out. The list keeps plain pointers, so a tile must not be deleted while the grid
    // still lives.
    void ekle(QWidget *w)
    {
        w->setParent(this);
        m_tiles << w;
    }
    bool hasHeightForWidth() const override { return true; }
    // Rounds the rows up and puts gaps only between them. At width 400 there are 3 columns of 129,
    // so 4 tiles make 2 rows and a height of 2 * 129 + 6 = 264. With no tiles the result is 0, the
    // max keeping the gap count from going negative.
    int heightForWidth(int w) const override
    {
        const auto [n, boyut] = olcu(w);
        const int satir = int((m_tiles.size() + n - 1) / n);
        return satir * boyut + std::max(0, satir - 1) * 6;
    }
    QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Uses the same olcu as heightForWidth; if the two measured differently, the last row
        // would be cut off or leave a gap below.
        const auto [n, boyut] = olcu(width());
        for (int i = 0; i < m_tiles.size(); ++i)
            m_tiles[i]->setGeometry((i % n) * (boyut + 6), (i / n) * (boyut + 6), boyut, boyut);
    }

private:
    std::pair<int, int> olcu(int w) const
    {
        // Adding one gap to the width lets each column count as 180 + 6. Rounding up is what caps
        // a tile at 180: a width of 180 gives one column, while 181 gives two of 87. The outer max
        // keeps at least one column, as callers divide by n.
        const int n = std::max(1, int(std::ceil((w + 6) / 186.0)));
        // Integer division may leave a few pixels free at the right: at width 400 three tiles and
        // two gaps take 399. The floor of 40 keeps the size positive for very small widths.
        const int boyut = std::max(40, (w - (n - 1) * 6) / n);
        return {n, boyut};
    }
    QList<QWidget *> m_tiles;
};

// Opens one medium over the given window. The photo list matters only for photos; a video returns
// before it is read.
void medyaAc(QWidget *context, const GaleriMedya &m, const QList<GaleriMedya> &fotolar)
{
    if (m.isVideo()) {
        VeliVideoTamEkran::open(context, QUrl(AkisCard::resolveUrl(m.url())));
        return;
    }
    // The lightbox moves among the photos shown; one not among them starts it at the first.
    int bas = 0;
    // Built in the same order as fotolar, so an index found in one list is valid in the other.
    QList<QUrl> adresler;
    for (const GaleriMedya &f : fotolar)
        adresler << QUrl(AkisCard::resolveUrl(f.url()));
    for (int i = 0; i < fotolar.size(); ++i) {
        // Matched by id: with photos 7, 9 and 12, opening 9 starts at index 1. The first match
        // wins if an id occurs twice.
        if (fotolar[i].id() == m.id()) {
            bas = i;
            break;
        }
    }
    ImageLightbox::open(context, adresler, bas);
}

// Builds the grid inside a Reactive that reads the controller's visible list itself, so a change
// of filter replaces the content without going through the load region again.
QWidget *izgaraAlani(C &c)
{
    return new Reactive(nullptr, [&c](Reactive &r) {
        // The value is not used here; the read ties this block to the favourites, so marking a
        // tile rebuilds the list.
        c.favoriler();
        const QList<GaleriMedya> gorunen = c.gorunenler();
        // Nothing left to show. The button clears the same flag that the "Favoriler" chip flips,
        // which leads back to the full list.
        if (gorunen.isEmpty()) {
            auto *e = new EmptyState(Lucide::heart, QStringLiteral("Bu gün için favori yok"),
                                     QStringLiteral("Bir medyanın kalp simgesine dokunarak favorilere ekleyebilirsiniz."),
                                     EmptyStateAction{QStringLiteral("Tüm medya"), Lucide::layoutGrid, [&c] { c.sadeceFavoriler = false; }});
            e->setObjectName(QStringLiteral("favoriYok"));
            r.set(e);
            return;
        }
        // The lightbox gets only photos, in grid order, so moving through it never lands on a
        // video.
        QList<GaleriMedya> fotolar;
        for (const GaleriMedya &m : gorunen)
            if (!m.isVideo())
                fotolar << m;
        ScrollColumn sc = makeScrollColumn(0, QMargins(0, 0, 0, AppGap::md()));
        auto *izgara = new MedyaIzgara;
        izgara->setObjectName(QStringLiteral("medyaIzgarasi"));
        // Photos and videos are numbered separately by place in the visible list: photo, video,
        // photo become "Fotoğraf 1", "Video 1", "Fotoğraf 2". The names are positions, not
        // identities, and can change with the filter.
        int foto = 0, video = 0;
        for (const GaleriMedya &m : gorunen) {
            const QString ad = m.isVideo() ? QStringLiteral("Video %1").arg(++video) : QStringLiteral("Fotoğraf %1").arg(++foto);
            auto *tile = new MedyaTile(c, m, ad, {});
            QPointer<MedyaTile> tp(tile);
            QObject::connect(tile, &QAbstractButton::clicked, tile, [tp, m, fotolar] {
                if (tp)
                    medyaAc(tp->window(), m, fotolar);
            });
            izgara->ekle(tile);
        }
        sc.column->addWidget(izgara);
        sc.column->addStretch(1);
        sc.scroll->setWidget(sc.content);
        r.set(sc.scroll);
    });
}

} // namespace

VeliFotoVideoView::VeliFotoVideoView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliFotoVideoView"));
    setTitle(QStringLiteral("Foto & Video"));
    setSubtitle(QStringLiteral("Çocuğunuzun anılarını keşfedin"));
    // The callbacks below borrow this raw pointer; m_c is the view's share in keeping the
    // controller alive.
    C *c = m_c.get();
    auto *govde = new QWidget;
    auto *v = new QVBoxLayout(govde);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->setSpacing(AppGap::sm());

    v->addWidget(new VeliAktifCocukSeridi);
    auto *serit = new AppDateStrip([c] { c->onceki(); }, [c] { c->sonraki(); }, [c](QDate d) { c->gunSec(d); }, {.outlined = true});
    // The strip's callbacks only tell the controller, and the shown date comes back through this
    // effect, so the strip and the loaded day cannot drift apart.
    effect(serit, [serit, c] { serit->setDate(c->tarih().date()); });
    v->addWidget(serit);

    // The kind filter.
    auto *filtre = new Reactive(govde, [c](Reactive &r) {
        // An empty optional means no kind filter, and it equals only another empty optional, so
        // exactly one of the three chips is selected for a known kind or none.
        const std::optional<QString> secili = c->tip();
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(AppGap::xs());
        const QList<std::pair<std::optional<QString>, QString>> secenekler = {
            {std::nullopt, QStringLiteral("Tümü")},
            {QStringLiteral("resim"), QStringLiteral("Fotoğraf")},
            {QStringLiteral("video"), QStringLiteral("Video")},
        };
        for (const auto &[deger, etiket] : secenekler) {
            // The init capture copies the value into the callback, because the list of choices
            // ends with this rebuild while the chip lives on.
            auto *chip = new AppFilterChip(etiket, secili == deger, [c, deger = deger] { c->tipSec(deger); });
            chip->setAccessibleName(etiket);
            h->addWidget(chip);
        }
        h->addStretch(1);
        r.set(w);
    });
    v->addWidget(filtre);

    // The day's count and the favourites switch.
    auto *baslikSatiri = new QHBoxLayout;
    auto *sayi = appMetin(QString(), AppStil::baslik());
    sayi->setObjectName(QStringLiteral("medyaSayisi"));
    effect(sayi, [sayi, c] {
        c->medyalar.phase();
        // Counts the day's loaded list, not the visible tiles: with 12 items of which 3 are
        // favourites, the text stays at 12 when the favourites switch is on. Without a loaded
        // value it shows 0.
        const qsizetype n = c->medyalar.hasValue() ? c->medyalar.value().size() : 0;
        sayi->setText(QStringLiteral("Bu gün ") + QString::number(n) + QStringLiteral(" medya"));
    });
    baslikSatiri->addWidget(sayi, 1);
    auto *favoriKutu = new Reactive(govde, [c](Reactive &r) {
        // The chip's state is a tracked read, so the chip is rebuilt when the flag changes; the
        // click uses peek, which reads the flag without subscribing.
        auto *chip = new AppFilterChip(QStringLiteral("Favoriler"), c->sadeceFavoriler(),
                                       [c] { c->sadeceFavoriler = !c->sadeceFavoriler.peek(); });
        chip->setObjectName(QStringLiteral("favoriFiltresi"));
        chip->setAccessibleName(QStringLiteral("Favoriler"));
        r.set(chip);
    });
    baslikSatiri->addWidget(favoriKutu);
    v->addLayout(baslikSatiri);

    // The builder ignores the list it is given, because izgaraAlani reads the filtered one from
    // the controller.
    auto *bolge = LoadRegion::of<QList<GaleriMedya>>(
        govde, c->medyalar, [c](const QList<GaleriMedya> &) { return izgaraAlani(*c); },
        {.retry = [c] {
             // Retry asks for the child list again as well as for the gallery.
             VeliAktifCocuk::listeyiTekrarDene();
             c->spawn(c->yukle(true));
         },
         .emptyTitle = QStringLiteral("Bu gün için paylaşım yok"),
         .emptyMessage = QStringLiteral("Tarih şeridinden başka bir gün seçerek geçmiş paylaşımlara bakabilirsiniz."),
         .errorTitle = QStringLiteral("Galeri yüklenemedi")});
    v->addWidget(bolge, 1);
    setBody(new AppResponsiveBody(govde, 1100));
}

VeliFotoVideoView::~VeliFotoVideoView() = default;

// ---- The video page --------------------------------------------------------------------------

VeliVideoTamEkran::VeliVideoTamEkran(const QUrl &url, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("veliVideoTamEkran"));
    setAccessibleName(QStringLiteral("Video"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *ust = new QHBoxLayout;
    ust->setContentsMargins(AppGap::xs(), AppGap::xs(), AppGap::xs(), AppGap::xs());
    auto *kapat = new AppActionButton(QString(), AppActionButton::Variant::text, this);
    kapat->setGlyph(Lucide::x, 22);
    kapat->setAccessibleName(QStringLiteral("Kapat"));
    kapat->setToolTip(QStringLiteral("Kapat"));
    kapat->setAccentFn([](const AppThemeContext &) { return QColor(Qt::white); });
    connect(kapat, &QAbstractButton::clicked, this, [this] { DialogHost::close(this); });
    ust->addWidget(kapat);
    ust->addStretch(1);
    v->addLayout(ust);

    // Only http and https addresses get a player. A file address, for example, leaves m_player
    // null and ends in the same error state as a missing media backend.
    const bool adresGecerli = url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    if (adresGecerli)
        m_player = MediaBackend::createPlayer(this);
    // A plain widget takes the surface's place when there is no player, so the layout and the
    // failure handler have a valid pointer either way.
    QWidget *video = m_player ? m_player->createVideoSurface(this) : new QWidget(this);
    video->setAccessibleName(QStringLiteral("Video oynatıcı"));
    v->addWidget(video, 1);
    auto *hata = appMetin(QStringLiteral("Video yüklenemedi"), [](const AppThemeContext &t) {
        return t.text().bodyLarge.withColor(Qt::white);
    }, false, this);
    hata->setObjectName(QStringLiteral("videoHata"));
    hata->setAlignment(Qt::AlignCenter);
    hata->hide();
    v->addWidget(hata, 1);

    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(AppGap::sm(), AppGap::xs(), AppGap::sm(), AppGap::sm());
    auto *oynat = new AppActionButton(QString(), AppActionButton::Variant::text, this);
    oynat->setGlyph(Lucide::play, 20);
    oynat->setAccessibleName(QStringLiteral("Oynat / Duraklat"));
    oynat->setAccentFn([](const AppThemeContext &) { return QColor(Qt::white); });
    auto *ilerleme = new QSlider(Qt::Horizontal, this);
    ilerleme->setAccessibleName(QStringLiteral("İlerleme"));
    alt->addWidget(oynat);
    alt->addWidget(ilerleme, 1);
    v->addLayout(alt);

    // Swaps the video area for the error text. Both have the same stretch in the layout, so the
    // controls stay where they are.
    const auto basarisiz = [this, video, hata] {
        m_failed = true;
        video->hide();
        hata->show();
    };
    // Everything after this point uses m_player unchecked, so the return has to come first. The
    // page still opens, with a working close button and controls that do nothing.
    if (!m_player) {
        basarisiz();
        return;
    }
    connect(oynat, &QAbstractButton::clicked, this, [this] {
        if (m_player->isPlaying())
            m_player->pause();
        else
            m_player->play();
    });
    connect(m_player, &MediaPlayer::durationChanged, ilerleme, [ilerleme](qint64 d) { ilerleme->setRange(0, int(d)); });
    // While the user drags, position updates are skipped; otherwise playback would pull the handle
    // back from under the pointer.
    connect(m_player, &MediaPlayer::positionChanged, ilerleme, [ilerleme](qint64 p) {
        if (!ilerleme->isSliderDown())
            ilerleme->setValue(int(p));
    });
    // sliderMoved comes from dragging and not from setValue, so the position updates above do not
    // turn into seeks.
    connect(ilerleme, &QSlider::sliderMoved, m_player, [this](int p) { m_player->setPosition(p); });
    connect(m_player, &MediaPlayer::errorOccurred, this, basarisiz);
    // The source is set after the connections, so a duration or an error reported at once is not
    // missed.
    m_player->setSource(url);
    m_player->play();
}

VeliVideoTamEkran::~VeliVideoTamEkran()
{
    if (m_player)
        m_player->stop();
}

VeliVideoTamEkran *VeliVideoTamEkran::open(QWidget *context, const QUrl &url)
{
    auto *view = new VeliVideoTamEkran(url);
    // Becomes null if the page is destroyed during DialogHost::open, so the caller gets null and
    // not a dangling pointer. Callers must therefore expect null.
    QPointer<VeliVideoTamEkran> guard(view);
    ModalConfig config;
    config.kind = ModalKind::Dialog;
    config.name = QStringLiteral("video");
    config.accessibleName = QStringLiteral("Video");
    config.barrierColor = withAlpha8(AppThemeContext(context).colors().shadow, 0xEE);
    // A click beside the content does not close the video; Escape and the "Kapat" button do.
    config.barrierDismissible = false;
    config.escapeDismissible = true;
    config.margins = QMargins(0, 0, 0, 0);
    // Far wider than a real window, which together with the zero margins asks for the full width.
    config.preferredWidth = 100000;
    config.animationMs = 150;
    config.initialFocus = view;
    DialogHost::open(view, config, context);
    return guard.data();
}
