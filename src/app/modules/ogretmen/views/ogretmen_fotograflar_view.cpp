/*
 * Shows the photos and videos of one child for a chosen day and type, and lets the teacher upload,
 * view, download and delete them. Child chips, date strip and type chips write to the page's
 * controller; reactive regions read it back and rebuild the chips and the media grid. A tile opens
 * either the picture viewer or a video panel, both built by functions that need no page instance.
 * Callbacks on the page's widgets use the controller by reference, while tasks that wait for a
 * dialog or another page take shared ownership of it.
 */
#include "app/modules/ogretmen/views/ogretmen_fotograflar_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"

#include "app/core/network/download_service.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/image_lightbox.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_kare_izgara.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/modules/ogretmen/controllers/ogretmen_fotograflar_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "platform/media/media_backend.h"
#include "platform/media/media_player.h"
#include "platform/overlay/dialog_host.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/system/link_opener.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include "app/routes/core/app_routes.h"

namespace {

using C = OgretmenFotograflarController;


// A corner radius of 16 is half the button's size of 32, which makes it a circle. The white sign
// on a half-clear dark disc stays readable on light and dark pictures alike.
AppIconButton *yuvarlakButon(char32_t glyph, const QString &ad, QWidget *parent)
{
    auto *b = new AppIconButton(glyph, ad, 18, 32, parent);
    b->setAccessibleName(ad);
    b->setCornerRadius(16);
    b->setColorFn([](const AppThemeContext &, bool) { return QColor(Qt::white); });
    // The alpha values are out of 255: about 54 percent at rest and 67 percent under the pointer.
    b->setHoverFillFn([](const AppThemeContext &t, bool hovered) { return withAlpha8(t.colors().shadow, hovered ? 170 : 138); });
    return b;
}

// The child chips; nothing at all while the list is empty.
QWidget *cocukSecici(C &c)
{
    // While the children are loading or have failed there is no value, which is treated like an
    // empty list: the region then shows no chips.
    const QList<OgretmenGaleriCocuk> cocuklar = c.cocuklar.hasValue() ? c.cocuklar.value() : QList<OgretmenGaleriCocuk>();
    const std::optional<OgretmenGaleriCocuk> secili = c.seciliCocuk();
    if (cocuklar.isEmpty())
        return nullptr;
    auto *alan = new QScrollArea;
    makePlainScrollArea(alan);
    alan->setWidgetResizable(true);
    alan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed height keeps the chips in one row; when they do not fit, the row scrolls sideways.
    alan->setFixedHeight(48);
    auto *satir = new QWidget;
    auto *l = new QHBoxLayout(satir);
    l->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
    l->setSpacing(AppGap::xs());
    const std::optional<int> seciliId = secili ? secili->id() : std::nullopt;
    for (const OgretmenGaleriCocuk &cocuk : cocuklar) {
        // The chosen id is tested first because two empty optionals compare equal: without the
        // test, a child without an id would look chosen when nobody is.
        const bool secildi = seciliId && cocuk.id() == seciliId;
        auto *chip = new AppFilterChip(cocuk.ad(), secildi, [&c, cocuk] { c.cocukSec(cocuk); }, satir);
        l->addWidget(chip);
    }
    l->addStretch();
    alan->setWidget(satir);
    alan->setObjectName(QStringLiteral("cocukSecici"));
    return alan;
}

QWidget *tipFiltre(C &c)
{
    // An empty type stands for no filter. Comparing the optionals directly therefore marks the
    // "Tümü" chip when nothing is set, and exactly one chip when the type is "resim" or "video".
    const std::optional<QString> tip = c.seciliTip();
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppGap::xs());
    // The click handler keeps its own copy of the value, as it runs long after this helper has
    // ended; the controller is held by reference.
    const auto ekle = [&](const QString &etiket, std::optional<QString> deger) {
        l->addWidget(new AppFilterChip(etiket, tip == deger, [&c, deger] { c.tipSec(deger); }, w));
    };
    ekle(QStringLiteral("Tümü"), std::nullopt);
    ekle(QStringLiteral("Foto"), QStringLiteral("resim"));
    ekle(QStringLiteral("Video"), QStringLiteral("video"));
    l->addStretch();
    return w;
}

// One medium: its preview covering the tile, a play badge on a video, a delete button when it
// can be deleted. The whole tile is a button.
class MedyaTile : public HoverButton {
public:
    // The parts are optional: no preview address means no picture widget, and an empty sil means
    // no delete button. The picture is created first because later siblings lie above it, which
    // keeps the badge and the delete button visible.
    MedyaTile(QString tip, QString onizleme, QString tam, std::function<void()> sil, QWidget *parent = nullptr)
        : HoverButton(parent), m_tip(std::move(tip)), m_onizleme(std::move(onizleme)), m_tam(std::move(tam))
    {
        const bool video = m_tip == QLatin1String("video");
        setAccessibleName(video ? QStringLiteral("Video — oynatmak için dokun") : QStringLiteral("Fotoğraf — büyütmek için dokun"));
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // draws its own focus mark round the picture
        setCursor(Qt::PointingHandCursor);
        if (!m_onizleme.isEmpty()) {
            m_resim = new NetworkImageView(this);
            m_resim->setCornerRadius(10);
            // Picture and badge let the mouse through, so a press on them reaches the tile and
            // opens the medium.
            m_resim->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_resim->setUrl(QUrl(m_onizleme));
        }
        if (video) {
            m_rozet = new QWidget(this);
            m_rozet->setObjectName(QStringLiteral("oynatRozeti"));
            m_rozet->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_rozet->setFixedSize(44, 44);
            // The badge is a plain widget; its drawing is done in eventFilter of the tile.
            m_rozet->installEventFilter(this);
        }
        if (sil) {
            // This button handles its own clicks, so deleting does not open the medium as well.
            m_sil = yuvarlakButon(Lucide::trash2, QStringLiteral("Sil"), this);
            connect(m_sil, &QAbstractButton::clicked, this, [sil] { sil(); });
        }
        connect(this, &QAbstractButton::clicked, this, [this] { ac(); });
    }
    bool silinebilir() const { return m_sil != nullptr; }

    void ac()
    {
        // The full address is preferred and the preview is the fallback. If both are empty the
        // viewer still opens: the video panel then reports an invalid address.
        const QString adres = m_tam.isEmpty() ? m_onizleme : m_tam;
        if (m_tip == QLatin1String("video")) {
            DialogOptions o;
            o.accessibleName = QStringLiteral("Video");
            o.margins = QMargins(AppGap::xs(), AppGap::xs(), AppGap::xs(), AppGap::xs());
            // The panel is built before the task starts and handed over as a parameter together
            // with the options, so nothing depends on this tile once the dialog is open.
            spawnDetached([](QWidget *w, DialogOptions o) -> QCoro::Task<> { co_await DialogHost::show(w, o); }(
                              OgretmenFotograflarView::videoOynatici(adres), o),
                          QStringLiteral("foto"));
        } else {
            OgretmenFotograflarView::fotografAc(this, adres);
        }
    }

protected:
    // No layout manages the children, so they are placed by hand: the picture fills the tile, the
    // delete button sits 4 pixels from the top right corner and the badge is centred. In a tile
    // 200 wide the badge starts at x 78.
    void resizeEvent(QResizeEvent *) override
    {
        if (m_resim)
            m_resim->setGeometry(rect());
        if (m_sil)
            m_sil->move(width() - m_sil->width() - 4, 4);
        if (m_rozet)
            m_rozet->move((width() - 44) / 2, (height() - 44) / 2);
    }
    // Children paint after their parent, so the ground and the placeholder drawn here are what
    // shows until a loaded picture covers them.
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool video = m_tip == QLatin1String("video");
        p.setPen(Qt::NoPen);
        p.setBrush(video && m_onizleme.isEmpty() ? t.colors().neutral.shade200 : t.colors().surfaceMuted);
        // The half-pixel inset puts the centre of the one-pixel border on a pixel centre, which
        // keeps its straight sides sharp.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        p.setPen(QPen(t.colors().border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        // A photo without a preview, or whose preview failed: the picture placeholder.
        if (!video && (m_onizleme.isEmpty() || (m_resim && m_resim->state() == NetworkImageView::State::failed)))
            AppIcons::paint(p, QRectF(rect()), Lucide::imageOff, t.colors().textTertiary, 28);
        if (hasFocus()) {
            p.setPen(QPen(t.colors().primary.shade500, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
        }
    }

private:
    // Draws the play badge when the badge itself is asked to paint. Returning true ends that event
    // there; everything else goes on to the base class.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        if (o == m_rozet && e->type() == QEvent::Paint) {
            QPainter p(m_rozet);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha8(tc.shadow, 138));
            p.drawEllipse(m_rozet->rect());
            p.setBrush(Qt::white);
            // The points are fixed for the 44-pixel badge: the triangle's tip is at half height, y
            // 22, and its centre of mass is at x 21.7, so it looks centred in the circle.
            const QPolygonF ucgen{QPointF(17, 13), QPointF(17, 31), QPointF(31, 22)};
            p.drawPolygon(ucgen);
            return true;
        }
        return HoverButton::eventFilter(o, e);
    }

    QString m_tip, m_onizleme, m_tam;
    // These three stay null when the tile has no such part, so they have to be tested before use,
    // as resizeEvent does.
    NetworkImageView *m_resim = nullptr;
    AppIconButton *m_sil = nullptr;
    QWidget *m_rozet = nullptr;
};

} // namespace

// Used by both the picture viewer and the video panel. Without an address the button is shown but
// disabled.
QWidget *OgretmenFotograflarView::indirButonu(const QString &adres, const QString &tip, QWidget *parent)
{
    auto *b = yuvarlakButon(Lucide::download, QStringLiteral("İndir"), parent);
    b->setObjectName(QStringLiteral("medyaIndir"));
    b->setEnabled(!adres.isEmpty());
    QObject::connect(b, &QAbstractButton::clicked, b, [adres, tip] {
        // The download runs as a detached task with its own copies of address and type, so it is
        // not tied to the button's lifetime.
        spawnDetached(DownloadService::indirAcmadan(QString(), tip, adres), QStringLiteral("foto"));
    });
    return b;
}

void OgretmenFotograflarView::fotografAc(QWidget *context, const QString &adres)
{
    QList<QUrl> urls;
    if (!adres.isEmpty())
        urls << QUrl(adres);
    // An empty address is turned into one blank entry, so that index 0 exists and the viewer opens
    // instead of getting an empty list.
    LightboxView *view = ImageLightbox::open(context, urls.isEmpty() ? QList<QUrl>{QUrl()} : urls, 0);
    if (!view)
        return;
    // The viewer's own save and share only show; the page's download replaces them.
    view->saveButton()->hide();
    view->shareButton()->hide();
    // Being a child of the viewer, the button disappears together with it.
    QWidget *indir = indirButonu(adres, QStringLiteral("resim"), view);
    indir->show();
    // Puts the button 8 pixels left of the close button and at the same height. With the close
    // button at x 340 and a width of 32, it lands at x 300.
    const auto yerlestir = [view, indir] {
        indir->move(view->closeButton()->x() - indir->width() - 8, view->closeButton()->y());
    };
    yerlestir();
    // Placed a second time on the next turn of the event loop, because the close button may move
    // when the viewer gets its final size. With the button as context, the call is dropped if the
    // viewer closes first.
    QTimer::singleShot(0, indir, yerlestir);
}

// Returns a panel without a parent for the caller to show. A missing player, a bad address and a
// playback error all end in the same message, which takes the place of the picture and the
// controls.
QWidget *OgretmenFotograflarView::videoOynatici(const QString &adres)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("videoOynatici"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    panel->setPalette(pal);
    panel->setMinimumSize(360, 360);
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(AppGap::xs(), AppGap::xs(), AppGap::xs(), AppGap::xs());
    auto *ust = new QHBoxLayout;
    ust->addStretch();
    ust->addWidget(indirButonu(adres, QStringLiteral("video"), panel));
    auto *kapat = yuvarlakButon(Lucide::x, QStringLiteral("Kapat"), panel);
    QObject::connect(kapat, &QAbstractButton::clicked, panel, [panel] { DialogHost::close(panel); });
    ust->addWidget(kapat);
    l->addLayout(ust);

    auto *icerik = new QWidget(panel);
    auto *il = new QVBoxLayout(icerik);
    il->setContentsMargins(0, 0, 0, 0);
    l->addWidget(icerik, 1);

    // Null when the media plugin is missing: the panel then shows its failure at once.
    MediaPlayer *player = MediaBackend::createPlayer(panel);
    // Without a player an empty widget takes the video's place, so the layout is built the same
    // way; the slider and play button then stay unconnected until the message hides them.
    QWidget *video = player ? player->createVideoSurface(icerik) : new QWidget(icerik);
    video->setAccessibleName(QStringLiteral("Video"));
    il->addWidget(video, 1);
    auto *ilerleme = new QSlider(Qt::Horizontal, icerik);
    ilerleme->setAccessibleName(QStringLiteral("İlerleme"));
    il->addWidget(ilerleme);
    auto *oynat = new AppActionButton(QStringLiteral("Oynat / Duraklat"), AppActionButton::Variant::text, icerik);
    oynat->setGlyph(Lucide::play);
    il->addWidget(oynat, 0, Qt::AlignHCenter);
    if (player) {
        QObject::connect(oynat, &QAbstractButton::clicked, player, [player] {
            if (player->isPlaying())
                player->pause();
            else
                player->play();
        });
        // Duration and position go to the slider unscaled, cut down to int, so a slider value can
        // be handed straight back as a position.
        QObject::connect(player, &MediaPlayer::durationChanged, ilerleme, [ilerleme](qint64 d) { ilerleme->setRange(0, int(d)); });
        // While the handle is held, playback must not move it, or it would jump away from the
        // user's hand.
        QObject::connect(player, &MediaPlayer::positionChanged, ilerleme, [ilerleme](qint64 p) {
            if (!ilerleme->isSliderDown())
                ilerleme->setValue(int(p));
        });
        // Qt sends sliderMoved for the user's dragging and not for setValue, so the position
        // updates above do not come back as seeks.
        QObject::connect(ilerleme, &QSlider::sliderMoved, player, [player](int v) { player->setPosition(v); });
    }

    // Swaps the player area for a message and a button that opens the address in the system
    // player. It holds raw pointers, so it must run with the panel as context, as the calls below
    // do.
    const auto hataGoster = [panel, icerik, l, adres, player](const QString &metin) {
        // One failure can report several errors. The message is found by its object name and built
        // once, so the first text stays.
        if (panel->findChild<QWidget *>(QStringLiteral("videoHata")))
            return;
        // Stops playback before the controls are hidden, so no sound goes on behind the message.
        if (player)
            player->stop();
        icerik->hide();
        auto *hata = new QWidget(panel);
        hata->setObjectName(QStringLiteral("videoHata"));
        auto *hl = new QVBoxLayout(hata);
        auto *baslik = new QLabel(QStringLiteral("Bu platformda oynatılamadı"), hata);
        baslik->setTextFormat(Qt::PlainText);
        baslik->setStyleSheet(QStringLiteral("color: white; font-weight: 700;"));
        auto *ayrinti = new QLabel(metin, hata);
        ayrinti->setTextFormat(Qt::PlainText);
        ayrinti->setWordWrap(true);
        ayrinti->setStyleSheet(QStringLiteral("color: rgba(255,255,255,150); font-size: 11px;"));
        auto *dis = new AppActionButton(QStringLiteral("Sistem oynatıcıda aç"), AppActionButton::Variant::outlined, hata);
        // Only http/https reach the system: the guarded opener refuses every other scheme.
        QObject::connect(dis, &QAbstractButton::clicked, hata, [adres] { LinkOpener::open(QUrl(adres)); });
        hl->addStretch();
        hl->addWidget(baslik, 0, Qt::AlignHCenter);
        hl->addWidget(ayrinti, 0, Qt::AlignHCenter);
        hl->addWidget(dis, 0, Qt::AlignHCenter);
        hl->addStretch();
        l->addWidget(hata, 1);
    };
    const QUrl url(adres);
    if (!player) {
        // Delayed by one turn of the event loop so that the caller gets the finished panel first;
        // the call is dropped if the panel is destroyed before then.
        QTimer::singleShot(0, panel, [hataGoster] { hataGoster(MediaBackend::kUnavailable); });
        return panel;
    }
    // Connected before the source is set, so an error raised while it is being opened is not
    // missed.
    QObject::connect(player, &MediaPlayer::errorOccurred, panel, [hataGoster](const QString &metin) { hataGoster(metin); });
    // A bad address is not handed to the player at all; the message appears in its place.
    if (adres.isEmpty() || !url.isValid()) {
        QTimer::singleShot(0, panel, [hataGoster] { hataGoster(QStringLiteral("Geçersiz adres")); });
    } else {
        player->setSource(url);
        player->play();
    }
    return panel;
}

// The tag belongs to this page alone. It is kept as a member because the destructor removes the
// controller under it.
OgretmenFotograflarView::OgretmenFotograflarView(QWidget *parent)
    : AppPageScaffold(parent), m_tag(ControllerScope::ownTag(this))
{
    m_c = ControllerScope::make<C>(this);
    PageRefresh::katil(this, m_c);
    OgretmenSinifSecimController::sayfayaKatil(this);
    // The callbacks below hold this reference and no ownership, so they rely on m_c keeping the
    // controller alive as long as the page is used.
    C &c = *m_c;
    setTitle(QStringLiteral("Fotoğraflar"));
    setSubtitle(QStringLiteral("Sınıfınızın günlük medya arşivi"));

    auto *govde = new QWidget;
    auto *l = new QVBoxLayout(govde);
    l->setContentsMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::md());
    l->setSpacing(AppGap::xsSm());

    auto *yukle = new AppActionButton(QStringLiteral("Yükle"), AppActionButton::Variant::filled, govde);
    yukle->setGlyph(Lucide::upload);
    connect(yukle, &QAbstractButton::clicked, this, [this] { yuklemeAc(); });
    auto *ust = new QHBoxLayout;
    ust->addStretch();
    ust->addWidget(yukle);
    l->addLayout(ust);

    l->addWidget(new Reactive(govde, [&c](Reactive &r) { r.set(cocukSecici(c)); }));
    // Built once and moved to the chosen day: a strip built again would take the focus off its
    // buttons at every step.
    auto *serit = new AppDateStrip([&c] { c.onceki(); }, [&c] { c.sonraki(); },
                                   [&c](QDate d) { c.tarihSec(QDateTime(d, QTime::currentTime())); },
                                   {.pickName = QStringLiteral("Tarih seç"), .daysBack = 730}, govde);
    // The strip follows the controller's date whoever changed it: its own arrows, the picker, or
    // an upload that moves the page to today. It takes the date part alone; the clock time that
    // came with it is not shown.
    effect(serit, [&c, serit] { serit->setDate(c.seciliTarih().date()); });
    l->addWidget(serit);
    l->addWidget(new Reactive(govde, [&c](Reactive &r) { r.set(tipFiltre(c)); }));

    // Serves both load regions. It uses the same grid values, 180 and 6, as the real media grid,
    // so the tiles keep their places when the media arrive.
    const auto iskelet = [] {
        auto *izgara = new AppKareIzgara(180, 6);
        izgara->setObjectName(QStringLiteral("fotoIskelet"));
        for (int i = 0; i < 9; ++i) {
            auto *yer = new QWidget;
            yer->setAutoFillBackground(true);
            izgara->ekle(yer);
        }
        return izgara;
    };
    // The children first (progress while they load, the failure with a retry, "no children"
    // only for a class that has none), then the chosen child's media.
    auto *icerik = LoadRegion::of<QList<OgretmenGaleriCocuk>>(
        govde, c.cocuklar,
        [&c, this, iskelet](const QList<OgretmenGaleriCocuk> &) -> QWidget * {
            // This inner region exists once the children have arrived and there is at least one.
            // Its retry reloads the media alone, while the outer one calls the controller's retry.
            return LoadRegion::of<QList<OgretmenMedya>>(
                nullptr, c.medyalar,
                [this](const QList<OgretmenMedya> &medyalar) -> QWidget * {
                    auto *alan = new QScrollArea;
                    makePlainScrollArea(alan);
                    alan->setWidgetResizable(true);
                    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                    auto *izgara = new AppKareIzgara(180, 6);
                    izgara->setObjectName(QStringLiteral("fotoIzgara"));
                    for (const OgretmenMedya &m : medyalar) {
                        const int id = m.id();
                        // Stays empty for an id below 1, and the tile then shows no delete button.
                        // An item with id 0 can thus be viewed but not deleted.
                        std::function<void()> sil;
                        if (id >= 1)
                            sil = [this, id] { silOnay(id); };
                        izgara->ekle(new MedyaTile(m.tip(), m.onizleme(), m.tamAdres(), sil));
                    }
                    alan->setWidget(izgara);
                    return alan;
                },
                {.skeleton = iskelet,
                 .retry = [&c] { c.spawn(c.medyaYukle()); },
                 .emptyTitle = QStringLiteral("Bu güne ait medya yok"),
                 .emptyMessage = QStringLiteral("Tarihi değiştirerek geçmiş paylaşımları görebilirsiniz.")});
        },
        {.skeleton = iskelet,
         .retry = [&c] { c.retry(); },
         .emptyTitle = QStringLiteral("Sınıfınızda çocuk yok"),
         .emptyMessage = QStringLiteral("Çocuk atandıktan sonra galeri görünecek.")});
    l->addWidget(icerik, 1);
    setBody(govde);
}

OgretmenFotograflarView::~OgretmenFotograflarView()
{
    // Takes the controller out of the registry under this page's tag. A delete or upload task
    // still waiting keeps its own shared pointer, which is why yuklemeAc asks isClosed before
    // using it.
    Di::remove<C>(m_tag);
}

// Asks first and deletes through the controller. The page is needed merely to show the question;
// the controller is held by the task, so a confirmed delete does not depend on the page still
// being there.
void OgretmenFotograflarView::silOnay(int id)
{
    QPointer<OgretmenFotograflarView> self(this);
    auto c = m_c;
    spawnDetached([](QPointer<OgretmenFotograflarView> self, std::shared_ptr<C> c, int id) -> QCoro::Task<> {
        const bool evet = co_await showConfirmDialog(self, QStringLiteral("Medyayı sil"),
                                                     QStringLiteral("Bu fotoğraf/video kalıcı olarak silinecek. Devam edilsin mi?"),
                                                     QStringLiteral("Sil"), true);
        if (!evet)
            co_return;
        co_await c->medyaSil(id);
    }(self, c, id), QStringLiteral("foto"));
}

// Opens the composer with the chosen child filled in. Child 12 of class 3 gives role "ogretmen",
// sinif_id 3 and cocuk_id 12; with no child chosen the role goes alone.
void OgretmenFotograflarView::yuklemeAc()
{
    QVariantMap args{{QStringLiteral("role"), QStringLiteral("ogretmen")}};
    if (const auto cocuk = m_c->seciliCocuk.peek()) {
        // Class and child id are added separately, so a missing one leaves out its key and does
        // not send an empty value.
        if (const auto sinif = cocuk->sinifId())
            args.insert(QStringLiteral("sinif_id"), *sinif);
        if (const auto id = cocuk->id())
            args.insert(QStringLiteral("cocuk_id"), *id);
    }
    QPointer<OgretmenFotograflarView> self(this);
    auto c = m_c;
    spawnDetached([](QPointer<OgretmenFotograflarView> self, std::shared_ptr<C> c, QVariantMap args) -> QCoro::Task<> {
        // The task waits here for the composer's result. The type has to be checked as well,
        // because QVariant also turns numbers and most texts into true. The page may have closed
        // meanwhile, so the controller is asked before the date is set.
        const QVariant sonuc = co_await OgretmenContentNav::push(self, AppRoutes::akisOlustur, args);
        // Only a composer that says it posted brings the page to today.
        if (sonuc.typeId() == QMetaType::Bool && sonuc.toBool() && !c->isClosed())
            c->tarihSec(QDateTime::currentDateTime());
    }(self, c, args), QStringLiteral("foto"));
}
