/*
 * Builds the page where a parent sends a drop-off or pick-up notice and sees the earlier ones
 * below. The choices live in m_yon, m_eta and m_foto, not in the widgets: a click or a picked
 * photo changes the member, then yenile() paints the buttons and the preview from it. The note is
 * the exception and is read from its editor on sending. gonder() hands a copy of these values to
 * the controller and resets the form on success. The history is a separate region fed by the
 * controller's kayitlar, so it does not depend on the form's state.
 */
#include "app/modules/veli/views/veli_kurum_zili_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/veli/controllers/veli_kurum_zili_controller.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "app/records/ortak/model_okuma.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using C = VeliKurumZiliGecmisController;

// Gives drop-off the success colour and pick-up the warning colour. It returns a plain colour
// resolved at the time of the call, so a widget that keeps it does not follow a later theme change
// by itself.
QColor yonRengi(bool teslim)
{
    const AppThemeContext t(nullptr);
    return teslim ? t.colors().success.shade600 : t.colors().warning.shade600;
}

char32_t yonIkonu(bool teslim)
{
    return teslim ? Lucide::arrowRight : Lucide::arrowLeft;
}

// Puts a form part under its upper-cased title. The layout takes `icerik` over, so callers pass a
// widget without deleting it themselves.
QWidget *formKart(const QString &baslik_, QWidget *icerik)
{
    auto *k = new AppOutlinedColumn(nullptr, AppGap::smMd());
    k->column()->setSpacing(AppGap::xsSm());
    k->column()->addWidget(appMetin(appUpper(baslik_), [](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(800).withLetterSpacing(0.4).withColor(t.colors().textSecondary);
    }));
    k->column()->addWidget(icerik);
    return k;
}

// Maps the backend's status code to a badge. An unknown code is not hidden: it is shown as it
// came, in grey with a question mark, so a new status still reaches the screen.
QWidget *durumRozeti(const QString &durum)
{
    const AppThemeContext t(nullptr);
    if (durum == QLatin1String("beklemede"))
        return new AppStatusPill(QStringLiteral("Beklemede"), t.colors().warning.shade600, Lucide::clock);
    if (durum == QLatin1String("goruldu"))
        return new AppStatusPill(QStringLiteral("Görüldü"), t.colors().info.shade600, Lucide::eye);
    if (durum == QLatin1String("tamamlandi"))
        return new AppStatusPill(QStringLiteral("Tamamlandı"), t.colors().success.shade600, Lucide::circleCheck);
    return new AppStatusPill(durum, t.colors().textSecondary, Lucide::circleHelp);
}

// Builds one history card from left to right: direction icon, texts, arrival estimate, with the
// photo under them. Missing parts add no widget, so a notice with just a direction still gives a
// complete card.
QWidget *gecmisKart(const VeliZilBildirimi &b)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::sm());
    kart->setObjectName(QStringLiteral("kurumZiliKart"));
    const QColor renk = yonRengi(b.teslim());
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::sm());
    h->addWidget(new AppTintIcon(yonIkonu(b.teslim()), renk, 44, 20), 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    v->addWidget(appMetin(b.cocukAdi(), AppStil::baslik()));
    // With a known creation time the line reads like "Alma bildirimi · " and the elapsed time;
    // without one the direction stands alone.
    QString alt = b.teslim() ? QStringLiteral("Teslim bildirimi") : QStringLiteral("Alma bildirimi");
    if (b.createdAt())
        alt += QStringLiteral(" · ") + AppFormat::timeAgo(*b.createdAt());
    v->addWidget(appMetin(alt, AppStil::aciklama(), true));
    if (!b.aciklama().isEmpty())
        v->addWidget(appMetin(b.aciklama(), AppStil::govde(), true));
    if (!b.durum().isEmpty()) {
        auto *satir = new QHBoxLayout;
        satir->addWidget(durumRozeti(b.durum()));
        satir->addStretch(1);
        v->addLayout(satir);
    }
    h->addLayout(v, 1);
    // The estimate is optional; a stored 15 becomes "15 dk içinde" in the direction's colour.
    if (b.etaDakika())
        h->addWidget(new AppStatusPill(QString::number(*b.etaDakika()) + QStringLiteral(" dk içinde"), renk), 0, Qt::AlignTop);
    kart->column()->addLayout(h);
    if (!b.fotoUrl().isEmpty()) {
        auto *foto = new NetworkImageView;
        foto->setFixedHeight(140);
        foto->setCornerRadius(10);
        foto->setErrorGlyph(Lucide::imageOff, 28);
        // The stored address is passed through absoluteFotoUrl() before loading, as the record may
        // hold it in a form that is not a full address.
        foto->setUrl(QUrl(ModelOkuma::absoluteFotoUrl(b.fotoUrl())));
        kart->column()->addWidget(foto);
    }
    return kart;
}

// Makes a checkable choice button. Qt toggles such a button by itself on a click, even when it was
// already chosen, so the click handlers must call yenile() to set the checked state back from the
// member.
AppActionButton *secenek(const QString &etiket, QWidget *parent)
{
    auto *b = new AppActionButton(etiket, AppActionButton::Variant::outlined, parent);
    b->setAccessibleName(etiket);
    b->setCheckable(true);
    return b;
}

} // namespace

// Builds the form from top to bottom, then the history. The widget pointers of the header have no
// initial values, so yenile() may run only after the buttons, the note and the preview exist; that
// is why it is the last call.
VeliKurumZiliView::VeliKurumZiliView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Kurum Zili"),
                     .subtitle = QStringLiteral("Teslim/alma bildirimi gönderin"),
                     .bar = AppDetailPage::Bar::bold},
                    parent),
      m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliKurumZiliView"));
    C *c = m_c.get();
    auto sc = makeScrollColumn(AppGap::sm(), QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg()));
    sc.column->addWidget(new VeliAktifCocukSeridi);

    auto *yonler = new QWidget;
    auto *yh = new QHBoxLayout(yonler);
    yh->setContentsMargins(0, 0, 0, 0);
    // The first text of each pair is the code that is stored in m_yon and sent; the second is just
    // its label. The codes must stay equal to the default in the header and to the "teslim" that
    // yenile() compares with.
    for (const auto &[deger, etiket] : {std::pair{QStringLiteral("teslim"), QStringLiteral("Teslim Edeceğim")},
                                        std::pair{QStringLiteral("alma"), QStringLiteral("Alacağım")}}) {
        auto *b = secenek(etiket, yonler);
        b->setGlyph(yonIkonu(deger == QLatin1String("teslim")), 18);
        b->setProperty("deger", deger);
        // The code is copied into the closure because `deger` refers to an element of a list that
        // ends with the loop.
        connect(b, &QAbstractButton::clicked, this, [this, d = deger] {
            m_yon = d;
            yenile();
        });
        m_yonler.append(b);
        yh->addWidget(b, 1);
    }
    sc.column->addWidget(formKart(QStringLiteral("Yapmak istediğiniz işlem"), yonler));

    auto *sureler = new QWidget;
    auto *sh = new QHBoxLayout(sureler);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(AppGap::xxsXs());
    // One button per entry of kSureler. Its minutes are kept in the "dk" property, which yenile()
    // compares with m_eta, so adding a duration needs a change in that array alone.
    for (int dk : kSureler) {
        auto *b = secenek(QString::number(dk) + QStringLiteral(" dk"), sureler);
        connect(b, &QAbstractButton::clicked, this, [this, dk] {
            m_eta = dk;
            yenile();
        });
        b->setProperty("dk", dk);
        m_sureler.append(b);
        sh->addWidget(b);
    }
    sh->addStretch(1);
    sc.column->addWidget(formKart(QStringLiteral("Tahmini varış süresi"), sureler));

    m_not = new QPlainTextEdit;
    m_not->setAccessibleName(QStringLiteral("Açıklama (opsiyonel)"));
    m_not->setPlaceholderText(QStringLiteral("Kreşe iletmek istediğiniz not"));
    // Room for about three lines of the current font, plus 18 pixels for the frame and margins.
    m_not->setFixedHeight(m_not->fontMetrics().lineSpacing() * 3 + 18);
    sc.column->addWidget(formKart(QStringLiteral("Açıklama (opsiyonel)"), m_not));

    auto *foto = new QWidget;
    auto *fv = new QVBoxLayout(foto);
    fv->setContentsMargins(0, 0, 0, 0);
    // The preview row holds the picture and its remove button, so hiding this one widget hides
    // both while no photo is chosen.
    m_onizleme = new QWidget;
    auto *ov = new QHBoxLayout(m_onizleme);
    ov->setContentsMargins(0, 0, 0, 0);
    m_onizlemeResim = new QLabel;
    m_onizlemeResim->setObjectName(QStringLiteral("kurumZiliOnizleme"));
    m_onizlemeResim->setFixedHeight(180);
    m_onizlemeResim->setAlignment(Qt::AlignCenter);
    ov->addWidget(m_onizlemeResim, 1);
    m_kaldir = new AppActionButton(QString(), AppActionButton::Variant::text);
    m_kaldir->setGlyph(Lucide::x, 18);
    m_kaldir->setToolTip(QStringLiteral("Fotoğrafı kaldır"));
    m_kaldir->setAccessibleName(QStringLiteral("Fotoğrafı kaldır"));
    connect(m_kaldir, &QAbstractButton::clicked, this, [this] { fotoAyarla(std::nullopt); });
    ov->addWidget(m_kaldir, 0, Qt::AlignTop);
    fv->addWidget(m_onizleme);
    auto *fh = new QHBoxLayout;
    auto *cek = new AppActionButton(QStringLiteral("Fotoğraf Çek"), AppActionButton::Variant::outlined);
    cek->setGlyph(Lucide::camera, 16);
    cek->setAccessibleName(QStringLiteral("Fotoğraf Çek"));
    connect(cek, &QAbstractButton::clicked, this, [this] { fotoCek(true); });
    auto *sec = new AppActionButton(QStringLiteral("Fotoğraf Seç"), AppActionButton::Variant::outlined);
    sec->setGlyph(Lucide::image, 16);
    sec->setAccessibleName(QStringLiteral("Fotoğraf Seç"));
    connect(sec, &QAbstractButton::clicked, this, [this] { fotoCek(false); });
    fh->addWidget(cek, 1);
    fh->addWidget(sec, 1);
    fv->addLayout(fh);
    sc.column->addWidget(formKart(QStringLiteral("Fotoğraf (opsiyonel)"), foto));

    auto *gonderDugme = new AppActionButton(QStringLiteral("Bildirim Gönder"), AppActionButton::Variant::filled);
    gonderDugme->setGlyph(Lucide::bellRing, 18);
    gonderDugme->setAccessibleName(QStringLiteral("Bildirim Gönder"));
    gonderDugme->setExpanding(true);
    bindBusy(gonderDugme, c->gonderme);
    connect(gonderDugme, &QAbstractButton::clicked, this, [this] { gonder(); });
    sc.column->addWidget(gonderDugme);

    sc.column->addWidget(new AppSectionLabel(QStringLiteral("Geçmiş Bildirimler"), QMargins(AppGap::xxs(), AppGap::md(), AppGap::xxs(), AppGap::xs())));
    // The history rebuilds its cards from each list the region hands over. The raw pointer in the
    // retry relies on m_c holding the controller for the page; work that may outlast the page
    // takes the shared pointer instead, as gonder() does.
    sc.column->addWidget(LoadRegion::of<QList<VeliZilBildirimi>>(
        nullptr, c->kayitlar,
        [](const QList<VeliZilBildirimi> &liste) -> QWidget * {
            auto *w = new QWidget;
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(AppGap::xs());
            for (const auto &b : liste)
                v->addWidget(gecmisKart(b));
            return w;
        },
        {.empty = [] {
             return new AppEmptyState(Lucide::bell, QStringLiteral("Henüz bildirim göndermediniz"), QStringLiteral("Gönderdiğiniz teslim/alma bildirimleri burada listelenir."), {.large = true});
         },
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Bildirimler yüklenemedi")}));
    sc.column->addStretch(1);
    QWidget *govde_ = sc.finishCapped(1000, QMargins());
    setBody(govde_);
    yenile();
}

VeliKurumZiliView::~VeliKurumZiliView() = default;

// Brings the form in line with the members and can be called again at will. With m_eta at 10 the
// "10 dk" button is checked and the other five are not; a value outside kSureler would leave them
// all unchecked.
void VeliKurumZiliView::yenile()
{
    for (AppActionButton *b : m_yonler) {
        const bool secili = b->property("deger").toString() == m_yon;
        const QColor renk = yonRengi(b->property("deger").toString() == QLatin1String("teslim"));
        b->setChecked(secili);
        // The accent function may be called after this loop has moved on, so it holds the choice
        // and the colour by value.
        b->setAccentFn([secili, renk](const AppThemeContext &t) { return secili ? renk : t.colors().textSecondary; });
    }
    for (AppActionButton *b : m_sureler) {
        const bool secili = b->property("dk").toInt() == m_eta;
        b->setChecked(secili);
        b->setAccentFn([secili](const AppThemeContext &t) { return secili ? t.colors().primary.shade600 : t.colors().textSecondary; });
    }
    m_onizleme->setVisible(m_foto.has_value());
    if (m_foto) {
        // A path that cannot be read as a picture gives a null pixmap and a text in its place;
        // m_foto keeps the path, so the photo remains chosen. Scaling goes by height to fit the
        // label's fixed 180: a 1280 × 960 photo becomes 240 × 180.
        const QPixmap p(*m_foto);
        if (p.isNull())
            m_onizlemeResim->setText(QStringLiteral("Önizleme yok"));
        else
            m_onizlemeResim->setPixmap(p.scaledToHeight(180, Qt::SmoothTransformation));
    }
}

// Sets or, with nullopt, removes the photo; the picker, the remove button and the reset after
// sending come through here. Removing also clears the label, so the old picture is not kept in a
// hidden widget.
void VeliKurumZiliView::fotoAyarla(std::optional<QString> yol)
{
    m_foto = std::move(yol);
    if (!m_foto)
        m_onizlemeResim->clear();
    yenile();
}

// Opens the camera or the gallery without blocking the page. The coroutine gets its values as
// parameters, which are copied into its frame; captures would die with the temporary closure at
// the first wait.
void VeliKurumZiliView::fotoCek(bool kamera)
{
    spawnDetached([](QPointer<VeliKurumZiliView> self, bool kamera) -> QCoro::Task<> {
        const ImagePickOptions secenek{.maxWidth = 1280, .quality = 85};
        const ImageSource kaynak = kamera ? ImageSource::Camera : ImageSource::Gallery;
        const auto yol = co_await ImagePicker::instance().pickImage(kaynak, secenek);
        // Cancelling gives no path and leaves an earlier photo in place. The page may have been
        // closed while the picker was open, hence the check of `self`.
        if (yol && self)
            self->fotoAyarla(*yol);
    }(QPointer<VeliKurumZiliView>(this), kamera),
                  QStringLiteral("VeliKurumZiliFoto"));
}

// Sends the values as they were at the click, so edits made during the wait do not change the
// notice. The shared pointer keeps the controller alive if the page closes meanwhile.
void VeliKurumZiliView::gonder()
{
    spawnDetached([](QPointer<VeliKurumZiliView> self, std::shared_ptr<C> c, QString yon, int eta, QString not_,
                     std::optional<QString> foto) -> QCoro::Task<> {
        const bool ok = co_await c->gonder(yon, eta, not_, foto);
        // After a failure the form keeps its entries, so the parent can send again without
        // retyping.
        if (!ok || !self)
            co_return;
        // Back to the starting choices for the next notice.
        self->m_not->clear();
        // These two values repeat the defaults in the header and must change together with them.
        self->m_yon = QStringLiteral("teslim");
        self->m_eta = 10;
        // Must come last: through yenile() it also repaints the direction and duration buttons
        // from the two members just reset.
        self->fotoAyarla(std::nullopt);
    }(QPointer<VeliKurumZiliView>(this), m_c, m_yon, m_eta, m_not->toPlainText(), m_foto),
                  QStringLiteral("VeliKurumZiliGonder"));
}
