/*
 * Builds the editor for the contact card that parents see. The body is one scroll column: a load
 * region for the loading and error states of the shared controller's card, and below it a form
 * that becomes visible once a card value exists. When the card changes, an effect passes the new
 * pictures to the tiles and decides whether the typed fields may be refilled. Picking a picture
 * and saving run as detached coroutines that hold the controller themselves; a save first
 * validates the fields, then copies their text into a form value.
 */
#include "app/modules/kres/views/yonetim/kres_iletisim_view.h"

#include "app/core/page/page_refresh.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/kres_iletisim_controller.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

using Ctl = std::shared_ptr<KresIletisimController>;

namespace {

// The label badge at the top left and the round edit mark at the bottom right, drawn over
// the picture.
class GorselIsaretleri : public QWidget {
public:
    GorselIsaretleri(const QString &etiket, QWidget *parent) : QWidget(parent), m_etiket(etiket)
    {
        // The overlay covers the whole tile, so without this it would take the clicks meant for
        // the button under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = ComponentPaint::font(t.text().labelSmall);
        p.setFont(f);
        const QFontMetrics fm(f);
        const QRectF badge(8, 8, fm.horizontalAdvance(m_etiket) + 14, fm.height() + 6);
        QPainterPath bp;
        bp.addRoundedRect(badge, 6, 6);
        p.fillPath(bp, withAlpha8(t.colors().scrim, 150));
        p.setPen(Qt::white);
        p.drawText(badge, Qt::AlignCenter, m_etiket);
        const QRectF r(rect());
        // 36 is the 28 px circle plus an 8 px margin: on a 200 by 112 tile the circle spans x 164
        // to 192 and y 76 to 104.
        const QRectF mark(r.right() - 36, r.bottom() - 36, 28, 28);
        p.setPen(Qt::NoPen);
        p.setBrush(t.colors().primary.shade500);
        p.drawEllipse(mark);
        AppIcons::paint(p, mark, Lucide::pencil, Qt::white, 14);
    }

private:
    QString m_etiket;
};

// A picture tile: the picture cropped to fill (an image icon over the label without one,
// a broken-image icon when it fails to load), with the badge and the edit mark over it.
class GorselKart : public HoverButton {
public:
    GorselKart(const QString &etiket, QWidget *parent) : HoverButton(parent), m_etiket(etiket)
    {
        setObjectName(QStringLiteral("gorselKart"));
        setAccessibleName(etiket);
        setToolTip(etiket);
        setCursor(Qt::PointingHandCursor);
        m_image = new NetworkImageView(this);
        m_image->setFit(NetworkImageView::Fit::cover);
        m_image->setCornerRadius(12);
        m_image->setErrorGlyph(Lucide::imageOff, 32);
        m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_image->hide();
        m_isaretler = new GorselIsaretleri(etiket, this);
    }
    void setUrl(const std::optional<QString> &url)
    {
        const QString u = url.value_or(QString()).trimmed();
        // An unchanged address ends here, so a card reload does not hand the same picture to the
        // image view again. The first call without an address also ends here, with the image still
        // hidden by the constructor.
        if (u == m_url) return;
        m_url = u;
        if (u.isEmpty()) {
            m_image->hide();
        } else {
            m_image->setUrl(QUrl(u));
            m_image->show();
        }
        m_isaretler->raise();
        update();
    }
    QString url() const { return m_url; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        m_image->setGeometry(rect());
        m_isaretler->setGeometry(rect());
        m_isaretler->raise();
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!m_url.isEmpty()) return;
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(r, 12, 12);
        p.fillPath(path, t.colors().surfaceMuted);
        p.setPen(t.colors().divider);
        p.drawPath(path);
        // The icon box starts 26 px above the centre and ends 6 px below it, which leaves room for
        // the label: in a tile 100 high the icon takes y 24 to 56 and the label 60 to 80.
        const QRectF icon(r.center().x() - 16, r.center().y() - 26, 32, 32);
        AppIcons::paint(p, icon, Lucide::image, t.colors().textSecondary, 28);
        p.setFont(ComponentPaint::font(t.text().labelMedium));
        p.setPen(t.colors().textSecondary);
        p.drawText(QRectF(r.left(), icon.bottom() + 4, r.width(), 20), Qt::AlignHCenter | Qt::AlignTop, m_etiket);
    }

private:
    QString m_etiket;
    QString m_url;
    NetworkImageView *m_image;
    GorselIsaretleri *m_isaretler;
};

// The logo tile one part wide and square, the cover two parts wide at 16:9.
class GorselSatiri : public QWidget {
public:
    GorselSatiri(GorselKart *logo, GorselKart *kapak, QWidget *parent = nullptr)
        : QWidget(parent), m_logo(logo), m_kapak(kapak)
    {
        logo->setParent(this);
        kapak->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    bool hasHeightForWidth() const override { return true; }
    // The cover sets the height, since two parts at 16:9 are 1.125 parts high against 1 for the
    // logo. For w = 480 a part is 156, the cover needs 175.5, and the result is cut to 175.
    int heightForWidth(int w) const override
    {
        const double parca = (w - kGap) / 3.0;
        return int(std::max(parca, 2 * parca * 9 / 16));
    }
    QSize sizeHint() const override { return {480, heightForWidth(480)}; }
    QSize minimumSizeHint() const override { return {200, heightForWidth(200)}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int w = width();
        const int parca = (w - kGap) / 3;
        m_logo->setGeometry(0, 0, parca, parca);
        m_kapak->setGeometry(parca + kGap, 0, w - parca - kGap, int((w - parca - kGap) * 9.0 / 16));
        // A parent layout that ignores height-for-width could squeeze the row, so the needed
        // height is also set as the minimum.
        setMinimumHeight(heightForWidth(w));
    }

private:
    static constexpr int kGap = 12;
    GorselKart *m_logo;
    GorselKart *m_kapak;
};

// The arguments are taken by value because the coroutine outlives the click handler: the shared
// pointer keeps the controller alive while the picker is open, and the QPointer tells whether the
// form still exists afterwards.
QCoro::Task<> gorselSec(QPointer<QWidget> ctx, Ctl c, QString tip)
{
    ImagePickOptions secenek;
    secenek.maxWidth = 1600;
    secenek.quality = 88;
    const std::optional<QString> yol = co_await ImagePicker::instance().pickImage(ImageSource::Gallery, secenek);
    if (!yol || !ctx) co_return;
    co_await c->logoYukle(*yol, tip);
}

// The form is owned by the coroutine frame; a reference would dangle, since the caller's local
// ends while the save may still be suspended.
QCoro::Task<> kaydetCalistir(Ctl c, KresIletisimController::Form form)
{
    co_await c->kaydet(std::move(form));
}

AppFormTextField *alan(TextEditingController *tc, const QString &label, QWidget *parent,
                       Qt::InputMethodHints hints = Qt::ImhNone)
{
    // The cast is unchecked and gives callers access to setValidator, so it holds only while
    // appMetinAlani really builds an AppFormTextField.
    return static_cast<AppFormTextField *>(appMetinAlani(tc, label, parent, hints));
}

// The form: nine fields filled from the card, refilled only when another institution's card
// arrives, so a reload after a save or an upload never overwrites what is being typed.
class IletisimForm : public QWidget {
public:
    IletisimForm(Ctl c, QWidget *parent = nullptr) : QWidget(parent), m_c(std::move(c))
    {
        setObjectName(QStringLiteral("iletisimForm"));
        // The text controllers must exist before the fields below, which receive the pointers by
        // value. As children of the form they live as long as it does.
        for (auto **tc : {&m_ad, &m_telefon, &m_email, &m_adres, &m_il, &m_ilce, &m_hakkinda, &m_lat, &m_lng})
            *tc = new TextEditingController(QString(), this);
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::smMd());

        auto *not_ = new AppText(QStringLiteral("Veliler bu bilgileri uygulamadaki \"İletişim\" sayfasında görür."),
                                 [](const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().info.shade700); });
        not_->setWrap(true);
        col->addWidget(new KresCard(not_, {AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()}));

        m_logo = new GorselKart(QStringLiteral("Logo"), nullptr);
        m_kapak = new GorselKart(QStringLiteral("Kapak"), nullptr);
        QPointer<QWidget> ctx(this);
        const Ctl ctl = m_c;
        QObject::connect(m_logo, &QAbstractButton::clicked, this, [ctx, ctl] {
            spawnDetached(gorselSec(ctx, ctl, QStringLiteral("logo")), QStringLiteral("kres.iletisim"));
        });
        QObject::connect(m_kapak, &QAbstractButton::clicked, this, [ctx, ctl] {
            spawnDetached(gorselSec(ctx, ctl, QStringLiteral("kapak")), QStringLiteral("kres.iletisim"));
        });
        col->addWidget(new FinansSectionCard(QStringLiteral("Logo & Kapak"), Lucide::image, new GorselSatiri(m_logo, m_kapak)));

        auto *bilgi = new QWidget;
        auto *b = new QVBoxLayout(bilgi);
        b->setContentsMargins(0, 0, 0, 0);
        b->setSpacing(AppGap::sm());
        auto *ad = alan(m_ad, QStringLiteral("Kurum Adı *"), bilgi);
        // A validator returns the error text, or nullopt when the input is fine. A name of spaces
        // alone counts as empty, which matches the trimming done on save.
        ad->setValidator([](const QString &text) -> std::optional<QString> {
            if (text.trimmed().isEmpty()) return QStringLiteral("Zorunlu alan");
            return std::nullopt;
        });
        b->addWidget(ad);
        b->addWidget(alan(m_telefon, QStringLiteral("Telefon"), bilgi, Qt::ImhDialableCharactersOnly));
        b->addWidget(alan(m_email, QStringLiteral("E-posta"), bilgi, Qt::ImhEmailCharactersOnly));
        b->addWidget(appCokSatirliAlan(m_adres, QStringLiteral("Adres"), 2, bilgi));
        auto *ilSatiri = new QHBoxLayout;
        ilSatiri->setSpacing(AppGap::sm());
        ilSatiri->addWidget(alan(m_il, QStringLiteral("İl"), bilgi), 1, Qt::AlignTop);
        ilSatiri->addWidget(alan(m_ilce, QStringLiteral("İlçe"), bilgi), 1, Qt::AlignTop);
        b->addLayout(ilSatiri);
        auto *konum = new QHBoxLayout;
        konum->setSpacing(AppGap::sm());
        auto *lat = alan(m_lat, QStringLiteral("Enlem (latitude)"), bilgi, Qt::ImhFormattedNumbersOnly);
        // The validator and the save read the text with the same function, so an input that passes
        // here is read the same way when it is sent.
        lat->setValidator([](const QString &text) -> std::optional<QString> {
            const KoordinatOkuma o = KresIletisimController::enlemOku(text);
            return o.ok() ? std::nullopt : std::optional<QString>(o.error);
        });
        auto *lng = alan(m_lng, QStringLiteral("Boylam (longitude)"), bilgi, Qt::ImhFormattedNumbersOnly);
        lng->setValidator([](const QString &text) -> std::optional<QString> {
            const KoordinatOkuma o = KresIletisimController::boylamOku(text);
            return o.ok() ? std::nullopt : std::optional<QString>(o.error);
        });
        konum->addWidget(lat, 1, Qt::AlignTop);
        konum->addWidget(lng, 1, Qt::AlignTop);
        b->addLayout(konum);
        b->addWidget(appCokSatirliAlan(m_hakkinda, QStringLiteral("Hakkımızda"), 4, bilgi));
        col->addWidget(new FinansSectionCard(QStringLiteral("Kurum Bilgileri"), Lucide::building2, bilgi));

        auto *kaydet = new AppActionButton(QStringLiteral("Kaydet"), AppActionButton::Variant::filled, this);
        kaydet->setAccessibleName(QStringLiteral("Kaydet"));
        kaydet->setGlyph(Lucide::check);
        kaydet->setExpanding(true);
        bindBusy(kaydet, m_c->kaydetme);
        QObject::connect(kaydet, &QAbstractButton::clicked, this, [this] { kaydetBasildi(); });
        col->addWidget(kaydet);

        // Registered last, because kartaUy writes to the tiles and text controllers created above.
        // It reads the card inside the effect, so it runs again when the card changes.
        effect(this, [this] { kartaUy(); });
    }

private:
    void kartaUy()
    {
        if (!m_c->kart.hasValue()) return;
        const KresIletisimVerisi &v = m_c->kart.value();
        const std::optional<KresIletisim> &k = v.kres;
        // The pictures always show the newest card: they are not typed.
        m_logo->setUrl(k ? k->logoUrl() : std::nullopt);
        m_kapak->setUrl(k ? k->kapakUrl() : std::nullopt);
        // The first value always fills the form. After that, with institution 7 shown, a card
        // without an institution or another card for 7 returns here, while one for 9 goes on and
        // refills. If the first card had no institution, m_sonId is still empty, so the first real
        // one fills the form.
        if (m_doldu && (!k || (m_sonId && *m_sonId == k->id()))) return;
        m_doldu = true;
        if (k) m_sonId = k->id();
        const auto yaz = [](TextEditingController *tc, const std::optional<QString> &s) { tc->setText(s.value_or(QString())); };
        m_ad->setText(k ? k->ad() : QString());
        yaz(m_telefon, k ? k->telefon() : std::nullopt);
        yaz(m_email, k ? k->email() : std::nullopt);
        yaz(m_adres, k ? k->adres() : std::nullopt);
        yaz(m_il, k ? k->il() : std::nullopt);
        yaz(m_ilce, k ? k->ilce() : std::nullopt);
        yaz(m_hakkinda, k ? k->hakkinda() : std::nullopt);
        // The test is for presence, not for zero: a missing coordinate gives a blank field, a
        // stored 0.0 is written out.
        const auto koordinat = [](std::optional<double> d) { return d ? KresIletisimController::koordinatYazisi(*d) : QString(); };
        m_lat->setText(k ? koordinat(k->latitude()) : QString());
        m_lng->setText(k ? koordinat(k->longitude()) : QString());
    }

    void kaydetBasildi()
    {
        if (m_c->kaydetme.peekBusy()) return;
        // Checks the fields under this form; one invalid field stops the save. This must come
        // before the coordinates are read below, where their error result is not looked at.
        if (!AppFormTextField::validateAll(this)) return;
        // The designated initialisers have to follow the member order of Form. Text is trimmed,
        // and a text field left blank is passed as an empty string.
        KresIletisimController::Form form{
            .ad = m_ad->text().trimmed(),
            .telefon = m_telefon->text().trimmed(),
            .email = m_email->text().trimmed(),
            .adres = m_adres->text().trimmed(),
            .il = m_il->text().trimmed(),
            .ilce = m_ilce->text().trimmed(),
            .hakkinda = m_hakkinda->text().trimmed(),
            .latitude = KresIletisimController::enlemOku(m_lat->text()).value,
            .longitude = KresIletisimController::boylamOku(m_lng->text()).value,
        };
        spawnDetached(kaydetCalistir(m_c, std::move(form)), QStringLiteral("kres.iletisim"));
    }

    Ctl m_c;
    TextEditingController *m_ad, *m_telefon, *m_email, *m_adres, *m_il, *m_ilce, *m_hakkinda, *m_lat, *m_lng;
    GorselKart *m_logo;
    GorselKart *m_kapak;
    bool m_doldu = false;
    // The institution whose data was last written to the fields. A card without one does not clear
    // it, so the sequence 7, none, 7 keeps the typed text.
    std::optional<qint64> m_sonId;
};

QWidget *govde(Ctl c)
{
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    // The loading and the failure with its retry; once a card is loaded the form below shows.
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("İletişim bilgileri yüklenemedi");
    body.column->addWidget(LoadRegion::of<KresIletisimVerisi>(
        content, c->kart, [](const KresIletisimVerisi &) -> QWidget * {
            // The region gets an empty widget of height 0 for a loaded card. The form is kept
            // outside it, so replacing the region's content cannot destroy the fields and what was
            // typed in them.
            auto *bos = new QWidget;
            bos->setFixedHeight(0);
            return bos;
        }, std::move(views)));
    auto *form = new IletisimForm(c, content);
    body.column->addWidget(form);
    // Keeps the form hidden until the card has a value, so empty fields cannot be saved over a
    // card that was never loaded.
    effect(form, [c, form] { form->setVisible(c->kart.hasValue()); });
    return appListeSonu(body);
}

} // namespace

// The base class is built before m_c, so the body cannot use the member and looks the controller
// up itself. Both lookups have to give the same object, or the page refresh would act on another
// controller than the one shown.
KresIletisimView::KresIletisimView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("İletişim Bilgileri"),
                        .subtitle = QStringLiteral("Veli sayfasında görünen kurum kartı"),
                        .body = govde(Di::findShared<KresIletisimController>())},
                       parent),
      m_c(Di::findShared<KresIletisimController>())
{
    setObjectName(QStringLiteral("kresIletisimView"));
    PageRefresh::katil(this, m_c);
}
