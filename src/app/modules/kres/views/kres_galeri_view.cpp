/*
 * Shows an institution's photos as a grid of square tiles and lets the user add one, delete one or
 * make one the cover. The upload card and the grid are rebuilt from the controller's observable
 * state, so the action handlers report no result to them directly. A tap on the card opens the
 * type sheet, which leads through the image picker to the upload. A tap on a tile opens the detail
 * sheet, and the delete buttons of both tile and sheet end in the same confirmation.
 */
#include "app/modules/kres/views/kres_galeri_view.h"

#include "app/core/page/load_region.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/kres_profil_controller.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Second number of the count on the upload card: 7 photos read "7 / 20 fotoğraf yüklendi".
constexpr int kKapasite = 20;

// Picks one image and hands it to the controller under the chosen type. The parameters are taken
// by value because the coroutine outlives the call that starts it; references could dangle while
// it waits for the picker.
QCoro::Task<> secVeYukle(std::shared_ptr<KresDetayController> c, ImageSource kaynak, QString tip)
{
    const ImagePickOptions secenek{.maxWidth = 1920, .quality = 85};
    const std::optional<QString> path = co_await ImagePicker::instance().pickImage(kaynak, secenek);
    // The picker may stay open for a long time. No path means nothing was chosen, and the shared
    // pointer keeps the controller object alive but not open, so isClosed() has to be asked after
    // the wait.
    if (!path || c->isClosed())
        co_return;
    co_await c->fotografYukle(*path, tip);
}

// The badge of a photo's type over its tile.
class TipRozeti : public QWidget {
public:
    TipRozeti(const QString &tip, QWidget *parent) : QWidget(parent), m_tip(tip), m_text(KresFotografModel::fotoTipiText(tip))
    {
        QFont f = font();
        f.setPixelSize(10);
        f.setBold(true);
        setFont(f);
        // The size follows the text, so the font must be set before this measurement: a label 34
        // pixels wide gives a badge of 46 by 18, with 6 spare pixels on either side.
        setFixedSize(QFontMetrics(f).horizontalAdvance(m_text) + 12, 18);
        setAccessibleName(m_text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The raw type is kept beside the label for this lookup, which runs at paint time so that
        // the colour comes from the current theme.
        p.setBrush(withAlpha(KresGaleriView::tipRengi(m_tip, t), 0.9));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_tip, m_text;
};

// The red delete button at a tile's top right.
class SilDugmesi : public HoverButton {
public:
    explicit SilDugmesi(QWidget *parent) : HoverButton(parent)
    {
        setAccessibleName(QStringLiteral("Fotoğrafı sil"));
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(26, 26);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(t.colors().danger.shade500, 0.85));
        p.drawRoundedRect(QRectF(rect()), 7, 7);
        AppIcons::paint(p, QRectF(rect()), Lucide::trash2, Qt::white, 14);
    }
};

// One square photo tile: the picture, its type badge and the delete button.
class FotoKaresi : public HoverButton {
public:
    FotoKaresi(const KresFotografModel &foto, QWidget *parent) : HoverButton(parent)
    {
        setAccessibleName(QStringLiteral("Fotoğraf: ") + foto.fotoTipiText());
        setFocusPolicy(Qt::StrongFocus);
        setObjectName(QStringLiteral("galeriFoto"));
        m_image = new NetworkImageView(this);
        m_image->setFit(NetworkImageView::Fit::cover);
        m_image->setCornerRadius(12);
        m_image->setErrorGlyph(Lucide::image, 28);
        // Picture and badge let the mouse through, so a click on them counts as a click on the
        // tile. The delete button does not, and takes its own clicks; deleting therefore does not
        // open the detail sheet as well.
        m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The prefix test accepts both http and https. An empty or relative address is not handed
        // to the image widget; m_bosResim records the same test and switches to the painted
        // placeholder.
        if (foto.fotoUrl().startsWith(QLatin1String("http")))
            m_image->setUrl(QUrl(foto.fotoUrl()));
        m_badge = new TipRozeti(foto.fotoTipi(), this);
        m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Created last, because later siblings are stacked above earlier ones and the button must
        // stay on top of the picture.
        m_sil = new SilDugmesi(this);
        m_bosResim = !foto.fotoUrl().startsWith(QLatin1String("http"));
        m_image->setVisible(!m_bosResim);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    SilDugmesi *silDugmesi() const { return m_sil; }
    // Height follows width, which keeps the tiles square as the columns grow: a column 180 wide
    // asks for a height of 180.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w; }
    QSize sizeHint() const override { return {120, 120}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The tile has no layout, so its children are placed by hand at each resize. In a tile 120
        // wide, the delete button of width 26 lands at x = 120 - 26 - 6 = 88.
        m_image->setGeometry(rect());
        m_badge->move(6, 6);
        m_sil->move(width() - m_sil->width() - 6, 6);
    }
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ComponentPaint::boxShadows(p, QRectF(rect()).adjusted(1, 1, -1, -1), 12, t.elevation().level1.shadows);
        // Drawn by the tile itself because the image widget is hidden in this case. An accepted
        // address that fails to load is left to the image widget and its own error glyph.
        if (m_bosResim) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), 12, 12);
            p.fillPath(path, t.colors().neutral.shade100);
            AppIcons::paint(p, QRectF(rect()), Lucide::image, t.colors().neutral.shade400, 28);
        }
    }

private:
    NetworkImageView *m_image;
    TipRozeti *m_badge;
    SilDugmesi *m_sil;
    bool m_bosResim = false;
};

void silmeyiSor(QWidget *context, std::shared_ptr<KresDetayController> c, qint64 id)
{
    // The lambda captures nothing and gets its values as parameters, which are copied into the
    // coroutine frame. Captures would die with the temporary lambda at the end of this statement,
    // while the dialog is still open. The page is passed as a QPointer, so its destruction shows
    // up as null.
    spawnDetached([](QPointer<QWidget> context, std::shared_ptr<KresDetayController> c, qint64 id) -> QCoro::Task<> {
        const bool sil = co_await showConfirmDialog(context, QStringLiteral("Fotoğrafı Sil"),
                                                    QStringLiteral("Bu fotoğrafı silmek istediğinize emin misiniz?"),
                                                    QStringLiteral("Sil"), true, QStringLiteral("İptal"));
        if (sil) co_await c->fotografSil(id);
    }(context, std::move(c), id), QStringLiteral("kres.profil"));
}

void detayGoster(QWidget *context, std::shared_ptr<KresDetayController> c, const KresFotografModel &foto)
{
    // The sheet works on a copy of the photo, so a gallery reload does not change what it shows.
    // The page is held as a QPointer because the delete path needs it after the sheet has been
    // closed.
    AdaptiveModal::open(context, foto.fotoTipiText(), [c, foto, context = QPointer<QWidget>(context)](QWidget *modal) {
        const AppThemeContext t(modal);
        auto *body = new QWidget;
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(int(t.spacing().sm));
        auto *image = new NetworkImageView(body);
        image->setFit(NetworkImageView::Fit::cover);
        image->setCornerRadius(12);
        image->setErrorGlyph(Lucide::image, 36);
        image->setFixedHeight(240);
        if (foto.fotoUrl().startsWith(QLatin1String("http")))
            image->setUrl(QUrl(foto.fotoUrl()));
        v->addWidget(image);
        auto *row = new QHBoxLayout;
        const QString tip = foto.fotoTipi();
        // Inside the style lambdas "c" is the theme context and hides the controller of the same
        // name.
        auto *chip = new AppText(foto.fotoTipiText(), [tip](const AppThemeContext &c) {
            return c.text().labelMedium.withColor(KresGaleriView::tipRengi(tip, c)).withWeight(QFont::DemiBold);
        }, body);
        row->addWidget(chip);
        row->addStretch();
        auto *boyut = new AppText(foto.dosyaBoyutuText(), [](const AppThemeContext &c) {
            return c.text().labelMedium.withColor(c.colors().textSecondary);
        }, body);
        boyut->setObjectName(QStringLiteral("galeriBoyut"));
        row->addWidget(boyut);
        v->addLayout(row);
        auto *buttons = new QHBoxLayout;
        auto *kapak = new AppActionButton(QStringLiteral("Kapak Yap"), AppActionButton::Variant::outlined, body);
        kapak->setExpanding(true);
        auto *sil = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::filled, body);
        sil->setExpanding(true);
        sil->setAccentFn([](const AppThemeContext &c) { return c.colors().danger.shade500; });
        const qint64 id = foto.id();
        // The sheet is closed first and the request runs on detached, so the user does not wait
        // for the answer in the sheet.
        QObject::connect(kapak, &QAbstractButton::clicked, body, [body, c, id] {
            AdaptiveModal::close(body);
            spawnDetached(c->kapakFotoAyarla(id), QStringLiteral("kres.profil"));
        });
        // The confirmation opens on the page, not on body, which is being closed at that moment.
        // If the page is gone, nothing is asked and nothing is deleted.
        QObject::connect(sil, &QAbstractButton::clicked, body, [body, c, id, context] {
            AdaptiveModal::close(body);
            if (context)
                silmeyiSor(context, c, id);
        });
        buttons->addWidget(kapak, 1);
        buttons->addWidget(sil, 1);
        v->addLayout(buttons);
        return body;
    });
}

// The grid of tiles under its heading.
QWidget *fotoIzgarasi(QWidget *context, std::shared_ptr<KresDetayController> c, const QList<KresFotografModel> &fotolar,
                      bool genis)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::sm());
    v->addWidget(new AppText(QStringLiteral("Yüklenen Fotoğraflar"), [](const AppThemeContext &t) {
        return t.text().titleSmall;
    }, w));
    auto *grid = new QGridLayout;
    grid->setSpacing(AppGap::xsSm());
    const int kolon = genis ? 4 : 3;
    // Equal stretch on every column, filled or not, keeps a lone photo at a quarter or a third of
    // the width instead of the whole row.
    for (int i = 0; i < kolon; ++i)
        grid->setColumnStretch(i, 1);
    QPointer<QWidget> ctx(context);
    for (int i = 0; i < fotolar.size(); ++i) {
        // Copied because the click handlers run later, when the list behind the fotolar reference
        // may have been replaced.
        const KresFotografModel foto = fotolar.at(i);
        auto *tile = new FotoKaresi(foto, w);
        QObject::connect(tile, &QAbstractButton::clicked, w, [ctx, c, foto] {
            if (ctx)
                detayGoster(ctx, c, foto);
        });
        QObject::connect(tile->silDugmesi(), &QAbstractButton::clicked, w, [ctx, c, id = foto.id()] {
            if (ctx)
                silmeyiSor(ctx, c, id);
        });
        // Fills row by row: index 5 goes to row 1, column 1 with four columns, and to row 1,
        // column 2 with three.
        grid->addWidget(tile, i / kolon, i % kolon);
    }
    v->addLayout(grid);
    return w;
}

// The card that opens the upload sheet, or shows the running upload.
class YuklemeAlani : public HoverButton {
public:
    // The controller comes in by reference, so it must live as long as the card can still rebuild
    // its content.
    YuklemeAlani(KresDetayController &c, std::function<void()> onTap, QWidget *parent) : HoverButton(parent)
    {
        setAccessibleName(QStringLiteral("Fotoğraf Ekle"));
        setFocusPolicy(Qt::StrongFocus);
        setObjectName(QStringLiteral("galeriYuklemeAlani"));
        connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] {
            if (!m_yukleniyor)
                onTap();
        });
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md());
        h->setSpacing(AppGap::smMd());
        // Upload state, progress and gallery are read before the branch, so the builder depends on
        // all three whichever half it builds. Each run makes a new content widget and hands it to
        // r.set().
        auto *icerik = new Reactive(this, [this, &c](Reactive &r) {
            // Mirrored into a member because the click handler and paintEvent run outside this
            // builder and need the same answer.
            m_yukleniyor = c.fotoYukleme.busy();
            const double ilerleme = c.yuklemeIlerleme();
            // The count only of a gallery that arrived: beside a failed load it would say 0.
            (void)c.galeri.phase();
            const std::optional<int> sayi = c.galeri.hasValue() ? std::optional<int>(int(c.galeri.value().size()))
                                                                : std::nullopt;
            auto *w = new QWidget;
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto *row = new QHBoxLayout(w);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(AppGap::smMd());
            auto *col = new QVBoxLayout;
            col->setSpacing(AppGap::hair());
            if (m_yukleniyor) {
                auto *spin = new ProgressSpinner(36, 3, w);
                row->addWidget(spin);
                QString text = QStringLiteral("Yükleniyor...");
                // The percentage appears only strictly between 0 and 1; at either end the plain
                // text stays. A progress of 0.426 becomes 42.6, rounds to 43 and reads
                // "Yükleniyor... %43".
                if (ilerleme > 0 && ilerleme < 1)
                    text = QStringLiteral("Yükleniyor... %") + QString::number(qint64(std::round(ilerleme * 100)));
                auto *label = new AppText(text, [](const AppThemeContext &t) { return t.text().titleSmall; }, w);
                label->setObjectName(QStringLiteral("galeriYuklemeDurumu"));
                col->addWidget(label);
                // Name and cursor belong to the card, not to the content that is replaced, so both
                // branches must set them; otherwise the card would keep the upload's values after
                // it ended.
                setAccessibleName(text);
                setCursor(Qt::ArrowCursor);
            } else {
                auto *icon = new GlyphIcon(Lucide::upload, 22, [](const AppThemeContext &t) {
                    return t.colors().primary.shade600;
                }, w);
                icon->setFixedSize(44, 44);
                row->addWidget(icon);
                col->addWidget(new AppText(QStringLiteral("Fotoğraf Ekle"), [](const AppThemeContext &t) {
                    return t.text().titleSmall;
                }, w));
                if (sayi) {
                    auto *count = new AppText(QString::number(*sayi) + QStringLiteral(" / ") + QString::number(kKapasite)
                                                  + QStringLiteral(" fotoğraf yüklendi"),
                                              [](const AppThemeContext &t) {
                                                  return t.text().bodySmall.withColor(t.colors().textSecondary);
                                              }, w);
                    count->setObjectName(QStringLiteral("galeriSayisi"));
                    col->addWidget(count);
                }
                setAccessibleName(QStringLiteral("Fotoğraf Ekle"));
                setCursor(Qt::PointingHandCursor);
            }
            row->addLayout(col, 1);
            r.set(w);
        });
        h->addWidget(icerik);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the outline, half of whose 1.5 width falls outside the path,
        // and for part of the shadow. Both would be clipped at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        ComponentPaint::boxShadows(p, r, t.radius().md, t.elevation().level1.shadows);
        QPainterPath path;
        path.addRoundedRect(r, t.radius().md, t.radius().md);
        p.fillPath(path, t.colors().surface);
        // The hover tint is held back during an upload, because a click does nothing then.
        p.fillPath(path, withAlpha(t.colors().primary.shade500, isHovered() && !m_yukleniyor ? 0.08 : 0.03));
        p.setPen(QPen(withAlpha(t.colors().primary.shade500, 0.35), 1.5));
        p.drawPath(path);
    }

private:
    bool m_yukleniyor = false;
};

} // namespace

const QList<QPair<QString, QString>> &KresGaleriView::yuklemeTipleri()
{
    // Built on the first call and kept until the program ends, which is what makes returning a
    // reference valid. "galeri" is also the sheet's starting choice; "logo" has a colour in
    // tipRengi() but is not offered here.
    static const QList<QPair<QString, QString>> list{
        {QStringLiteral("Galeri"), QStringLiteral("galeri")},       {QStringLiteral("Kapak"), QStringLiteral("kapak")},
        {QStringLiteral("Bina"), QStringLiteral("bina")},           {QStringLiteral("Sınıf"), QStringLiteral("sinif")},
        {QStringLiteral("Oyun Alanı"), QStringLiteral("oyun_alani")}, {QStringLiteral("Bahçe"), QStringLiteral("bahce")},
        {QStringLiteral("Yemekhane"), QStringLiteral("yemekhane")}, {QStringLiteral("Uyku Odası"), QStringLiteral("uyku_odasi")},
    };
    return list;
}

// Some types share a colour (kapak with yemekhane, sinif with bahce), so the colour alone does not
// identify one and is shown together with the type's text. "galeri" and unknown types fall through
// to the neutral tone.
QColor KresGaleriView::tipRengi(const QString &tip, const AppThemeContext &t)
{
    const AppColors &c = t.colors();
    if (tip == QLatin1String("kapak") || tip == QLatin1String("yemekhane")) return c.warning.shade500;
    if (tip == QLatin1String("logo")) return c.info.shade500;
    if (tip == QLatin1String("bina")) return c.primary.shade600;
    if (tip == QLatin1String("sinif") || tip == QLatin1String("bahce")) return c.primary.shade500;
    if (tip == QLatin1String("oyun_alani")) return c.danger.shade500;
    if (tip == QLatin1String("uyku_odasi")) return ColorScales::purple().shade800;
    return c.neutral.shade400;
}

KresGaleriView::KresGaleriView(std::shared_ptr<KresDetayController> controller, Rx<bool> &genis, QWidget *parent)
    : QWidget(parent), _c(std::move(controller)), _genis(genis)
{
    setObjectName(QStringLiteral("kresGaleriView"));
    auto *scroll = makeVerticalScrollArea(this);
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, AppGap::md(), 0, AppGap::lg());
    col->setSpacing(AppGap::mdLg());
    col->addWidget(new YuklemeAlani(*_c, [this] { yuklemeSecenekleri(); }, content));

    // The builder below captures these copies instead of "this"; the view itself goes along as a
    // QPointer, to serve as the context of later dialogs.
    auto c = _c;
    auto *genisMi = &_genis;
    QPointer<QWidget> self(this);
    col->addWidget(new Reactive(content, [c, genisMi, self](Reactive &r) {
        // Read inside the builder so that a change of width class rebuilds the grid with four or
        // three columns.
        const bool g = (*genisMi)();
        r.set(LoadRegion::of<QList<KresFotografModel>>(
            nullptr, c->galeri,
            [c, g, self](const QList<KresFotografModel> &fotolar) { return fotoIzgarasi(self, c, fotolar, g); },
            {.empty = [] {
                 return new EmptyState(Lucide::camera, QStringLiteral("Henüz fotoğraf yok"),
                                       QStringLiteral("Kreşinizin fotoğraflarını ekleyerek profilinizi zenginleştirin"));
             },
             .retry = [c] { c->galeriYenile(); },
             .errorTitle = QStringLiteral("Galeri yüklenemedi")}));
    }));
    col->addStretch();

    auto *inset = new QWidget;
    inset->setAttribute(Qt::WA_TranslucentBackground);
    auto *insetLayout = new QVBoxLayout(inset);
    insetLayout->addWidget(content);
    scroll->setWidget(new MaxWidthBox(1000, inset));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // The side margins follow the page's width class.
    effect(this, [this, insetLayout] {
        const int m = _genis() ? 32 : 16;
        insetLayout->setContentsMargins(m, 0, m, 0);
    });
}

void KresGaleriView::yuklemeSecenekleri()
{
    auto c = _c;
    AdaptiveModal::open(this, QStringLiteral("Fotoğraf Yükle"), [c](QWidget *modal) {
        const AppThemeContext t(modal);
        auto *body = new QWidget;
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(int(t.spacing().md));
        // The type chosen in this sheet; it dies with the sheet, so every opening starts at "galeri".
        auto secili = std::make_shared<Rx<QString>>(QStringLiteral("galeri"));
        // The chips are rebuilt after each tap, since a chip gets its selected state when it is
        // constructed; the choice itself lives in secili.
        auto *chips = new Reactive(body, [secili](Reactive &r) {
            const QString tip = (*secili)();
            auto *w = new QWidget;
            auto *flow = new QGridLayout(w);
            flow->setContentsMargins(0, 0, 0, 0);
            flow->setSpacing(AppGap::xs());
            const auto &tipler = KresGaleriView::yuklemeTipleri();
            for (int i = 0; i < tipler.size(); ++i) {
                const QString deger = tipler.at(i).second;
                auto *chip = new AppFilterChip(tipler.at(i).first, deger == tip, [secili, deger] { *secili = deger; }, w);
                flow->addWidget(chip, i / 4, i % 4);
            }
            r.set(w);
        });
        v->addWidget(chips);
        v->addLayout(kresImageSourceButtons(body, [c, secili](ImageSource kaynak) {
            // The type is taken at the moment of the tap and copied into the coroutine, so a chip
            // tapped later does not change the type of a pick already under way.
            spawnDetached(secVeYukle(c, kaynak, secili->peek()), QStringLiteral("kres.profil"));
        }));
        return body;
    });
}
