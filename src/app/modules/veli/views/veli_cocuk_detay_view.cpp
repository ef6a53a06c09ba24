/*
 * Builds the detail page of one child: a gradient header, information cards, a button for editing
 * health and emergency data, and quick links. When a VeliCocuklarimController is registered, the
 * body is rebuilt from its list and shows the record with the same id; otherwise it is built once
 * from the record passed in, without the photo button. Photo and health changes are sent to that
 * controller, and the page picks them up through the list instead of being updated by the dialogs.
 * Quick links make the child the active one before navigating. The portfolio page comes from a
 * builder registered through setPortfolyoPage, with a placeholder when none is set.
 */
#include "app/modules/veli/views/veli_cocuk_detay_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_detail_page.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_section_strip.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/widgets/veli_field.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"

namespace {

// Holds the one builder shared by all instances of the view. As a function-local static it is
// created on first use, so it can be set at any point during startup. It starts out empty and must
// be tested before it is called.
VeliCocukDetayView::PortfolyoPage &portfolyoPage()
{
    static VeliCocukDetayView::PortfolyoPage builder;
    return builder;
}

// A missing value and one made only of spaces both count as not filled in.
bool dolu(const std::optional<QString> &s) { return s && !s->trimmed().isEmpty(); }
// Returns the trimmed text, or an empty string when there is nothing to show: "  A+ " becomes
// "A+". Callers therefore only need isEmpty().
QString metin(const std::optional<QString> &s) { return dolu(s) ? s->trimmed() : QString(); }

struct Satir {
    char32_t icon;
    QString label;
    QString value;
};

QWidget *satirWidget(const Satir &s, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(AppGap::md(), AppGap::xsSm(), AppGap::md(), AppGap::xsSm());
    row->setSpacing(AppGap::sm());
    auto *plate = new GlyphIcon(s.icon, 18, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, w);
    plate->setFixedSize(36, 36);
    row->addWidget(plate);
    row->addWidget(new AppText(s.label, [](const AppThemeContext &t) {
        return t.text().bodyMedium.withWeight(700).withColor(t.colors().textPrimary);
    }, w));
    row->addStretch();
    auto *v = new AppText(s.value, [](const AppThemeContext &t) {
        return t.text().bodyMedium.withColor(t.colors().textSecondary);
    }, w);
    v->setAlignment(Qt::AlignRight);
    v->setAccessibleName(s.label);
    // The stretch gives the value the remaining width, so its right-aligned text ends at the edge
    // of the row.
    row->addWidget(v, 1);
    return w;
}

// Margins and card insets are zero so that the title strip and divider lines can reach the card's
// edges; each row brings its own padding. Dividers go before every row but the first, so four rows
// get three lines.
QWidget *bilgiKarti(const QString &title, const QList<Satir> &rows)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AppSectionStrip(title, {}, inner));
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            auto *line = new QWidget(inner);
            line->setFixedHeight(1);
            // A half-transparent mid grey is visible on light and dark cards alike, so the line
            // needs no theme colour.
            line->setStyleSheet(QStringLiteral("background: rgba(127,127,127,0.18); margin-left: 16px;"));
            col->addWidget(line);
        }
        col->addWidget(satirWidget(rows[i], inner));
    }
    return new AppCard(inner, AppCardOptions{.insets = {0, 0, 0, 0}});
}

// The avatar with the camera button.
class DuzenlenebilirAvatar : public QWidget {
public:
    // The controller must not be null, as it is dereferenced right here for the busy state; hero()
    // creates this widget only when it has one.
    DuzenlenebilirAvatar(CocukRef cocuk, std::shared_ptr<VeliCocuklarimController> c, QWidget *parent)
        : QWidget(parent), m_cocuk(std::move(cocuk)), m_c(std::move(c))
    {
        setFixedSize(92, 92);
        m_avatar = new VeliCocukAvatar(m_cocuk, 84, true, this);
        m_avatar->move(0, 0);
        m_camera = new AppIconButton(VeliIcons::kamera, QStringLiteral("Fotoğrafı değiştir"), 16, 30, this);
        m_camera->setAccessibleName(QStringLiteral("Fotoğrafı değiştir"));
        // The 30 px button placed at 62 ends at 92, flush with the bottom right corner of the
        // widget, and so overlaps the rim of the 84 px avatar.
        m_camera->move(62, 62);
        QPointer<DuzenlenebilirAvatar> self(this);
        connect(m_camera, &QAbstractButton::clicked, this, [self] {
            if (self) spawnDetached(fotoSec(self), QStringLiteral("veli.cocukFoto"));
        });
        bindBusy(m_camera, m_c->fotoYukleme);
        // The dimmed circle over the photo while it uploads.
        effect(this, [this] {
            // The result is not used: reading it makes the effect run again when an upload starts
            // or ends, and each run asks for a repaint.
            m_c->fotoYukleme.busy();
            update();
        });
    }
    bool uploading() const { return m_c->fotoYukleme.peekBusy(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        if (!uploading()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha8(tc.shadow, 115));
        p.drawEllipse(QRectF(0, 0, 84, 84));
    }

private:
    // Asks for a source, lets the user pick an image, then uploads it. It is static and works
    // through a QPointer because the avatar can be destroyed during any of the waits, when the
    // page closes or its body is rebuilt. That is why self is tested again after each co_await;
    // any new step that waits needs the same test.
    static QCoro::Task<> fotoSec(QPointer<DuzenlenebilirAvatar> self)
    {
        // Refuses to start a second change while an upload is still running.
        if (!self || self->uploading()) co_return;
        const std::optional<ImageSource> source = co_await VeliKit::fotoKaynagi(self, QStringLiteral("Fotoğraf"));
        // An empty source means that none was chosen, which ends the flow without a message, as
        // does an empty path below.
        if (!source || !self) co_return;
        const ImagePickOptions secenek{.maxWidth = 1200, .quality = 85};
        const auto path = co_await ImagePicker::instance().pickImage(*source, secenek);
        if (!path || !self) co_return;
        // A copy of the shared pointer keeps the controller alive during the upload even if the
        // avatar disappears meanwhile. The upload then still runs to its end, and only the toast
        // is left out.
        auto c = self->m_c;
        const bool ok = co_await c->fotoGuncelle(int(self->m_cocuk->id()), *path);
        if (ok && self) AppToast::success(QStringLiteral("Fotoğraf güncellendi"));
    }

    CocukRef m_cocuk;
    std::shared_ptr<VeliCocuklarimController> m_c;
    VeliCocukAvatar *m_avatar;
    AppIconButton *m_camera;
};

// Without a controller there is nothing to upload a photo through, so the header falls back to the
// plain avatar with no camera button.
QWidget *hero(const CocukRef &k, const std::shared_ptr<VeliCocuklarimController> &c)
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppGap::md());
    if (c) row->addWidget(new DuzenlenebilirAvatar(k, c, inner));
    else row->addWidget(new VeliCocukAvatar(k, 84, true, inner));
    auto *col = new QVBoxLayout;
    auto *name = new AppText(k->fullName(), [](const AppThemeContext &t) {
        return t.text().titleLarge.withWeight(800).withColor(Qt::white);
    }, inner);
    name->setWrap(true);
    name->setMaxLines(2);
    col->addWidget(name);
    auto *pills = new QHBoxLayout;
    pills->setSpacing(AppGap::xxsXs());
    const QString sinif = metin(k->sinifAd());
    // Each pill is added only when its value is known, so a child without class, birth date and
    // gender label gets an empty pill row and no dashes.
    if (!sinif.isEmpty()) pills->addWidget(new AppStatusPill(sinif, Qt::white, std::nullopt, inner));
    if (k->dogumTarihi())
        pills->addWidget(new AppStatusPill(QString::number(CocukModel::yasFromDate(*k->dogumTarihi())) + QStringLiteral(" yaş"),
                                             Qt::white, std::nullopt, inner));
    const QString cins = CocukModel::cinsiyetEtiketi(k->cinsiyet().value_or(QString()));
    if (!cins.isEmpty()) pills->addWidget(new AppStatusPill(cins, Qt::white, std::nullopt, inner));
    pills->addStretch();
    col->addLayout(pills);
    row->addLayout(col, 1);
    GradientSpec g;
    const AppThemeContext t(inner);
    g.colors = {t.colors().primary.shade500, t.colors().secondary.shade500};
    return new AppCard(inner, AppCardOptions{.gradient = g});
}

// Makes the child active, then opens the route. The route holds no child id, so the active
// selection is what tells the next page whom to show. Keep this order, or that page could start
// with the previously selected child. The selection is not awaited, so navigation does not wait
// for it to complete.
void ac(QWidget *ctx, const CocukRef &k, const QString &route)
{
    if (auto c = Di::findShared<VeliCocuklarimController>()) spawnDetached(c->aktifSec(k), QStringLiteral("veli.cocukDetay"));
    VeliNav::open(ctx, route);
}

// Builds the whole body from one record. It runs again on each reactive rebuild, so widgets made
// here must not hold state that has to survive a change. The controller may be null and is only
// passed on to the header.
QWidget *icerik(QWidget *ctx, const CocukRef &k, const std::shared_ptr<VeliCocuklarimController> &c)
{
    ScrollColumn sc = makeScrollColumn(AppGap::smMd());
    sc.column->addWidget(hero(k, c));
    // Joins the long date and the age, so a four-year-old's row ends in " • 4 yaş". Without a
    // birth date the row shows a dash.
    const QString dogum = k->dogumTarihi() ? AppFormat::dateLong(*k->dogumTarihi()) + QStringLiteral(" • ")
                                                 + QString::number(CocukModel::yasFromDate(*k->dogumTarihi())) + QStringLiteral(" yaş")
                                           : QStringLiteral("—");
    const QString cins = CocukModel::cinsiyetEtiketi(k->cinsiyet().value_or(QString()));
    const QString sinif = metin(k->sinifAd());
    // This card always has its four rows, with a dash for each unknown value, unlike the health
    // and emergency cards, which drop blank ones.
    sc.column->addWidget(bilgiKarti(QStringLiteral("Genel Bilgiler"), {
        {VeliIcons::takvim, QStringLiteral("Doğum Tarihi"), dogum},
        {VeliIcons::cinsiyet, QStringLiteral("Cinsiyet"), cins.isEmpty() ? QStringLiteral("—") : cins},
        {VeliIcons::sinif, QStringLiteral("Sınıfı"), sinif.isEmpty() ? QStringLiteral("—") : sinif},
        {VeliIcons::takvim, QStringLiteral("Kayıt Tarihi"), k->kayitTarihi() ? AppFormat::dateLong(*k->kayitTarihi()) : QStringLiteral("—")},
    }));
    // Only filled fields become rows: a record with just a blood group gives a card with one row.
    // If all four are blank, a short notice takes the place of the card.
    QList<Satir> saglik;
    if (dolu(k->kanGrubu())) saglik.append({VeliIcons::damla, QStringLiteral("Kan Grubu"), metin(k->kanGrubu())});
    if (dolu(k->alerjiler())) saglik.append({VeliIcons::uyari, QStringLiteral("Alerjiler"), metin(k->alerjiler())});
    if (dolu(k->kronik())) saglik.append({VeliIcons::saglik, QStringLiteral("Kronik Rahatsızlık"), metin(k->kronik())});
    if (dolu(k->ilaclar())) saglik.append({VeliIcons::hap, QStringLiteral("Sürekli İlaçlar"), metin(k->ilaclar())});
    if (saglik.isEmpty()) {
        auto *box = new QWidget;
        auto *r = new QHBoxLayout(box);
        r->addWidget(new GlyphIcon(VeliIcons::saglik, 18, [](const AppThemeContext &t) { return t.colors().textTertiary; }, box));
        r->addWidget(new AppText(QStringLiteral("Sağlık bilgisi girilmemiş"), [](const AppThemeContext &t) {
            return t.text().bodyMedium.withColor(t.colors().textSecondary);
        }, box), 1);
        sc.column->addWidget(new AppCard(box));
    } else {
        sc.column->addWidget(bilgiKarti(QStringLiteral("Sağlık Bilgileri"), saglik));
    }
    QList<Satir> acil;
    if (dolu(k->acilKisi())) acil.append({VeliIcons::kullanici, QStringLiteral("Yakın Kişi"), metin(k->acilKisi())});
    if (dolu(k->acilTelefon())) acil.append({VeliIcons::telefon, QStringLiteral("Telefon"), metin(k->acilTelefon())});
    // With neither a contact nor a phone number the card is left out altogether, with no notice in
    // its place.
    if (!acil.isEmpty()) sc.column->addWidget(bilgiKarti(QStringLiteral("Acil Durum"), acil));
    auto *duzenle = new AppButton(QStringLiteral("Sağlık ve acil bilgileri düzenle"), AppButton::Variant::outlined, sc.content);
    // The handlers below can fire after the page has gone, so they hold it weakly and check it
    // before use.
    QPointer<QWidget> pctx(ctx);
    // The form is filled from the record captured here. After a rebuild a new button captures the
    // newer record, so reopening the form shows the saved values.
    QObject::connect(duzenle, &QAbstractButton::clicked, duzenle, [pctx, k] { if (pctx) VeliCocukDetayView::saglikDuzenle(pctx, k); });
    sc.column->addWidget(duzenle);
    sc.column->addWidget(new AppSectionLabel(QStringLiteral("Hızlı Erişim"), QMargins(AppGap::xxs(), AppGap::md(), AppGap::xxs(), AppGap::xs())));
    auto *links = new QWidget;
    auto *lc = new QVBoxLayout(links);
    lc->setContentsMargins(0, AppGap::xxs(), 0, AppGap::xxs());
    // Does not go through ac(), because this page is made by a builder that receives the child
    // directly, not opened by route alone. The child is still made active first, and its id is
    // appended to the route, so id 7 gives a path ending in "7".
    lc->addWidget(new AppListTile(VeliIcons::belge, QStringLiteral("Portfolyo"), QStringLiteral("Gözlem, başarı ve sanat çalışmaları"), [pctx, k] {
                                       if (!pctx) return;
                                       if (auto c = Di::findShared<VeliCocuklarimController>())
                                           spawnDetached(c->aktifSec(k), QStringLiteral("veli.cocukDetay"));
                                       auto nav = VeliNav::push(pctx, [k]() -> QWidget * {
                                           // The builder is looked up when the page is created, so
                                           // one registered after this tile was built is still
                                           // used.
                                           if (portfolyoPage()) return portfolyoPage()(k);
                                           return new AppDetailPage({.title = QStringLiteral("Portfolyo"),
                                                                      .body = new AppEmptyState(VeliIcons::belge, QStringLiteral("Portfolyo"), QStringLiteral("Bu bölüm henüz kullanıma açılmadı."), {.large = true}),
                                                                      .responsive = true,
                                                                      .bar = AppDetailPage::Bar::bold});
                                       }, AppRoutes::veliCocukDetayPortfolyo + QString::number(k->id()), QStringLiteral("Portfolyo"));
                                       Q_UNUSED(nav)
                                   }, VeliKit::satirOlculeri()));
    const QList<std::tuple<char32_t, QString, QString, QString>> rows{
        {VeliIcons::saglik, QStringLiteral("Sağlık Kayıtları"), QStringLiteral("İlaç, boy/kilo, ateş ölçümü"), AppRoutes::veliSaglikIslemleri},
        {VeliIcons::gelisim, QStringLiteral("Gelişim Raporu"), QStringLiteral("Çocuğunuzun gelişim grafiği"), AppRoutes::veliGelisimRaporu},
        {VeliIcons::gunlukAkis, QStringLiteral("Günlük Akış"), QStringLiteral("Bugün okulda neler yapıldı"), AppRoutes::veliGunlukAkis},
        {VeliIcons::servis, QStringLiteral("Servis"), QStringLiteral("Servis bilgileri ve durumu"), AppRoutes::veliServis},
    };
    // The route = route capture gives each handler its own copy, which stays valid after rows is
    // gone; C++17 does not allow a structured binding to be captured by its bare name.
    for (const auto &[icon, title, sub, route] : rows)
        lc->addWidget(new AppListTile(icon, title, sub, [pctx, k, route = route] { if (pctx) ac(pctx, k, route); }, VeliKit::satirOlculeri()));
    sc.column->addWidget(new AppCard(links, AppCardOptions{.insets = {0, 0, 0, 0}}));
    sc.column->addStretch();
    return sc.finishCapped(760, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg()));
}

} // namespace

// Replaces the builder for all instances of the view. Pages already open keep their content; the
// next tap on the portfolio tile uses the new one.
void VeliCocukDetayView::setPortfolyoPage(PortfolyoPage builder) { portfolyoPage() = std::move(builder); }


// The child must not be null: its name is read for the title straight away.
VeliCocukDetayView::VeliCocukDetayView(CocukRef cocuk, QWidget *parent) : AppPageScaffold(parent), m_cocuk(std::move(cocuk))
{
    setObjectName(QStringLiteral("veliCocukDetayView"));
    setTitle(m_cocuk->fullName());
    auto c = Di::findShared<VeliCocuklarimController>();
    if (!c) {
        setBody(icerik(this, m_cocuk, nullptr));
        return;
    }
    // Kept as the fallback for when the list does not contain the child, for example while it is
    // still empty.
    const CocukRef opening = m_cocuk;
    // The newest record of this child: a saved form or a new photo shows at once.
    setBody(new Reactive(this, [this, c, opening](Reactive &r) {
        CocukRef k = opening;
        // Reading the list inside the builder is what ties the body to its changes. Records are
        // matched by id because a refreshed list may hold a different object for the same child.
        // The loop does not stop at a match, so the last one would win.
        for (const CocukRef &x : c->cocuklar())
            if (x->id() == opening->id()) k = x;
        r.set(icerik(this, k, c));
    }));
}

// Opens the edit form filled with the record's current values and saves through the controller.
// Without a controller or a child it returns without opening anything.
void VeliCocukDetayView::saglikDuzenle(QWidget *context, CocukRef cocuk)
{
    auto c = Di::findShared<VeliCocuklarimController>();
    if (!c || !cocuk) return;
    // Captured by value, because the modal and its handlers live on after this function has
    // returned.
    auto open = showAdaptiveModal(context, QStringLiteral("Sağlık ve Acil Bilgiler"), [c, cocuk](QWidget *ctx) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("veliSaglikSheet"));
        auto *col = new QVBoxLayout(body);
        col->setSpacing(AppGap::xsSm());
        // Adds one labelled input and returns it for reading later. The order of the calls below
        // is the order on screen, and a missing value starts as empty text.
        const auto field = [body, col](const QString &label, const QString &hint, const std::optional<QString> &value) {
            auto *f = new VeliField(label, hint, body);
            f->setText(value.value_or(QString()));
            col->addWidget(f);
            return f;
        };
        auto *kan = field(QStringLiteral("Kan Grubu (ör. A+)"), QString(), cocuk->kanGrubu());
        auto *alerji = field(QStringLiteral("Alerjiler"), QStringLiteral("ör. fıstık, polen"), cocuk->alerjiler());
        auto *kronik = field(QStringLiteral("Kronik rahatsızlıklar"), QString(), cocuk->kronik());
        auto *ilac = field(QStringLiteral("Sürekli kullanılan ilaçlar"), QString(), cocuk->ilaclar());
        auto *kisi = field(QStringLiteral("Acil durum kişisi"), QString(), cocuk->acilKisi());
        auto *tel = field(QStringLiteral("Acil durum telefonu"), QStringLiteral("05xx xxx xx xx"), cocuk->acilTelefon());
        // This only guides the input method towards a dial pad. On saving, the number is trimmed
        // like the other fields and its format is not checked.
        tel->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        auto *kaydet = new AppPrimaryButton(QStringLiteral("Kaydet"), VeliIcons::check, nullptr, VeliKit::butonOlculeri(), body);
        QPointer<AppPrimaryButton> guard(kaydet);
        QPointer<QWidget> pctx(ctx);
        bindBusy(kaydet, c->saglikKaydetme);
        kaydet->setOnPressed([=] {
            // Ignores a press when the button is gone or a save is already running, so a double
            // tap sends the form once.
            if (!guard || c->saglikKaydetme.peekBusy()) return;
            // The values are matched by position: id, blood group, allergies, chronic conditions,
            // medicines, contact, phone. Since six of them are strings, a swapped pair would still
            // compile. A field the user has cleared is sent as an empty string, not left out.
            VeliCocuklarimController::Saglik s{int(cocuk->id()), kan->text().trimmed(), alerji->text().trimmed(),
                                               kronik->text().trimmed(), ilac->text().trimmed(), kisi->text().trimmed(),
                                               tel->text().trimmed()};
            // State is passed as parameters, not captures, on purpose: the lambda object is
            // destroyed at the end of this statement, while the coroutine goes on. Parameters are
            // stored in the coroutine's own frame, whereas captures would dangle after the first
            // suspension.
            spawnDetached([](std::shared_ptr<VeliCocuklarimController> c, VeliCocuklarimController::Saglik s,
                             QPointer<AppPrimaryButton> guard, QPointer<QWidget> pctx) -> QCoro::Task<> {
                const bool ok = co_await c->saglikGuncelle(s);
                // Closes the form only after a successful save; on failure it stays open with the
                // typed text. The user may have dismissed it in the meantime, hence the check on
                // pctx.
                if (ok && pctx) AdaptiveModal::close(pctx, true);
            }(c, s, guard, pctx), QStringLiteral("veli.saglik"));
        });
        col->addWidget(kaydet);
        return body;
    });
    // The modal's result is not needed, as saving happens inside the form. The wrapper takes
    // ownership of the task and awaits it to the end, turning a task with a QVariant result into
    // one without a result.
    spawnDetached([](QCoro::Task<QVariant> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(open)),
                  QStringLiteral("veli.saglik"));
}
