/*
 * Builds the page on which a parent manages who may collect the child, and the two forms opened
 * from it. The people with lasting permission load in an outer region, and the dated permissions
 * load in a second region inside its content, so both sections share one scroll column. Cards
 * offer their actions just for records marked as the parent's own, and removal or withdrawal goes
 * through a confirmation first. The forms copy their fields at the click and pass them to the
 * controller in a task that closes the form after saving. The permission form also keeps its end
 * day from falling before its start day.
 */
#include "app/modules/veli/views/veli_teslim_view.h"

#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_modal_isleri.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/veli/controllers/veli_teslim_controller.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using C = VeliTeslimController;

// Blank or missing parts are dropped before joining, so a relation without a phone number gives
// the relation alone with no bullet. With neither, the result is empty and the cards leave the
// line out.
QString altSatir(const std::optional<QString> &yakinlik, const std::optional<QString> &telefon)
{
    QStringList p;
    if (yakinlik && !yakinlik->trimmed().isEmpty())
        p << yakinlik->trimmed();
    if (telefon && !telefon->trimmed().isEmpty())
        p << telefon->trimmed();
    return p.join(QStringLiteral(" • "));
}

// A hint inside a card, used in place of an empty list. The underscore in the name is needed
// because not is an operator keyword in C++.
QWidget *not_(const QString &yazi)
{
    auto *k = new AppOutlinedColumn(nullptr, AppGap::sm());
    k->column()->addWidget(appMetin(yazi, AppStil::aciklama(), true));
    return k;
}

// Heading of a section with its add button; what the button does comes from the caller, so both
// sections share the layout.
QWidget *bolumBasligi(const QString &baslik_, const QString &alt, std::function<void()> ekle)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, AppGap::xs(), 0, 0);
    auto *v = new QVBoxLayout;
    v->setSpacing(0);
    v->addWidget(appMetin(baslik_, AppStil::baslik()));
    v->addWidget(appMetin(alt, AppStil::aciklama(), true));
    // The stretch gives the texts the free width and so holds the button at the far edge.
    h->addLayout(v, 1);
    auto *b = new AppActionButton(QStringLiteral("Ekle"), AppActionButton::Variant::text);
    b->setGlyph(Lucide::plus, 16);
    // Both sections show the same "Ekle", so the section title is added to the accessible name to
    // tell them apart.
    b->setAccessibleName(QStringLiteral("Ekle: ") + baslik_);
    // ekle is not used after this line, so it is moved into the connection instead of copied. The
    // connection, and the callback with it, ends with the button.
    QObject::connect(b, &QAbstractButton::clicked, b, std::move(ekle));
    h->addWidget(b, 0, Qt::AlignVCenter);
    return w;
}

// The button has no text, so the tooltip and the accessible name carry its meaning. Callers put
// the person's name into ad, since the same icons repeat on the cards.
AppActionButton *ikonDugme(char32_t glyph, const QString &ipucu, const QString &ad, bool tehlike)
{
    auto *b = new AppActionButton(QString(), AppActionButton::Variant::text);
    b->setGlyph(glyph, 18);
    b->setToolTip(ipucu);
    b->setAccessibleName(ad);
    // The accent is a function of the theme rather than a fixed colour, so it is worked out from
    // whatever theme context it is called with.
    b->setAccentFn([tehlike](const AppThemeContext &t) { return tehlike ? t.colors().danger.shade600 : t.colors().textSecondary; });
    return b;
}

// More than a query: when no child is selected it also tells the parent so. Callers just return on
// false and must not add a message of their own; calling it merely to test would show the toast.
bool cocukVarMi()
{
    if (VeliAktifCocuk::id())
        return true;
    AppToast::info(QStringLiteral("Önce bir çocuk seçin"));
    return false;
}

// One entry for both uses: without k the form adds a person, with k it edits that one. The child
// check stands here, so the callers of this function do not repeat it.
void yetkiliFormuAc(QWidget *baglam, std::shared_ptr<C> c, std::optional<TeslimYetkili> k)
{
    if (!cocukVarMi())
        return;
    // The controller and the record are captured by value, so the content builder does not depend
    // on this function's arguments still existing when it runs.
    AdaptiveModal::open(baglam, k ? QStringLiteral("Yetkiliyi Düzenle") : QStringLiteral("Teslim Yetkilisi Ekle"),
                        [c, k](QWidget *) -> QWidget * { return new VeliYetkiliFormu(c, k); });
}

QWidget *yetkiliKarti(QWidget *sayfa, std::shared_ptr<C> c, const TeslimYetkili &k)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::sm());
    kart->setObjectName(QStringLiteral("yetkiliKart"));
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::sm());
    const QString ad = k.adSoyad().trimmed();
    // The theme is read once, through a null context, while the card is built. The avatar colour
    // taken from it is a plain value and stays as it is until the card is built again.
    const AppThemeContext t(nullptr);
    auto *avatar = new AppTintIcon(Lucide::user, t.colors().primary.shade600, 44, 20);
    h->addWidget(avatar);
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    // A record with a blank name still gets a visible title, so the card does not look empty.
    v->addWidget(appMetin(ad.isEmpty() ? QStringLiteral("?") : ad, AppStil::baslik()));
    const QString alt = altSatir(k.yakinlik(), k.telefon());
    if (!alt.isEmpty())
        v->addWidget(appMetin(alt, AppStil::aciklama(), true));
    h->addLayout(v, 1);
    // Edit and delete are offered only for records marked as the parent's own; others are listed
    // for reading. This decides what is displayed and does not replace a check where the change is
    // carried out.
    if (k.benim()) {
        auto *duzenle = ikonDugme(Lucide::pencil, QStringLiteral("Düzenle"), QStringLiteral("Düzenle: ") + ad, false);
        // The whole record goes into the closure because the form fills its fields from it. The
        // delete action below needs just the id and the name.
        QObject::connect(duzenle, &QAbstractButton::clicked, duzenle, [sayfa, c, k] { yetkiliFormuAc(sayfa, c, k); });
        auto *sil = ikonDugme(Lucide::trash2, QStringLiteral("Sil"), QStringLiteral("Sil: ") + ad, true);
        const qint64 id = k.id();
        // The click only opens the confirmation. The deletion is passed on as a function that
        // creates the task, so nothing is started by building the closure; the controller is
        // shared into it and so lives as long as it does.
        QObject::connect(sil, &QAbstractButton::clicked, sil, [sil, c, id, ad] {
            appOnayla(sil, QStringLiteral("Yetkiliyi sil"),
                   QStringLiteral("\"") + ad + QStringLiteral("\" kişisini teslim yetkilileri listesinden çıkarmak istiyor musunuz?"),
                   QStringLiteral("Sil"), [c, id] { return c->sil(id); }, QStringLiteral("VeliTeslimSil"));
        });
        h->addWidget(duzenle);
        h->addWidget(sil);
    }
    kart->column()->addLayout(h);
    return kart;
}

QWidget *etiket(char32_t glyph, const QString &yazi, QColor renk)
{
    auto *r = new AppStatusPill(yazi, renk, glyph);
    r->setAccessibleName(yazi);
    return r;
}

// The card tells three cases apart: withdrawn, valid today, and neither, which gets no state
// label. iptal is worked out once at the top and then steers the colours, the button, the label
// and the code box, so they cannot contradict each other.
QWidget *izinKarti(std::shared_ptr<C> c, const TeslimIzin &iz)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::sm());
    kart->setObjectName(QStringLiteral("teslimIzinKart"));
    const AppThemeContext t(nullptr);
    // A withdrawn permission stays listed but is never shown as one that holds.
    const bool iptal = iz.durum() == QLatin1String("iptal");
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::sm());
    h->addWidget(new AppTintIcon(Lucide::shieldCheck, iptal ? t.colors().textTertiary : t.colors().warning.shade600, 44, 20));
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    v->addWidget(appMetin(iz.adSoyad(), AppStil::baslik()));
    const QString alt = altSatir(iz.yakinlik(), iz.telefon());
    if (!alt.isEmpty())
        v->addWidget(appMetin(alt, AppStil::aciklama(), true));
    h->addLayout(v, 1);
    // A withdrawn permission cannot be withdrawn again, so its button disappears even for the
    // parent who created it.
    if (iz.benim() && !iptal) {
        auto *b = ikonDugme(Lucide::ban, QStringLiteral("İptal et"), QStringLiteral("İptal et: ") + iz.adSoyad(), true);
        const qint64 id = iz.id();
        const QString ad = iz.adSoyad();
        // Name and id are copied beforehand, so the closure does not refer to iz, a reference that
        // is only good during this call. As with deletion, the task is created by the function
        // handed to the confirmation.
        QObject::connect(b, &QAbstractButton::clicked, b, [b, c, id, ad] {
            appOnayla(b, QStringLiteral("İzni iptal et"),
                   QStringLiteral("\"") + ad
                       + QStringLiteral("\" için tanımladığınız geçici teslim iznini iptal etmek istiyor musunuz? Kurum ve öğretmen bu kişiyi artık yetkili görmez."),
                   QStringLiteral("İptal et"), [c, id] { return c->izinIptal(id); }, QStringLiteral("VeliTeslimIptal"));
        });
        h->addWidget(b, 0, Qt::AlignTop);
    }
    kart->column()->addLayout(h);
    auto *etiketler = new QHBoxLayout;
    etiketler->setSpacing(AppGap::xxsXs());
    // A one-day permission shows its date once; a longer one shows both ends with an arrow
    // between. Both go through kartTarihi, so the format stays the same.
    const QString tarih = iz.tekGun() ? VeliTeslimView::kartTarihi(iz.baslangic())
                                      : VeliTeslimView::kartTarihi(iz.baslangic()) + QStringLiteral(" → ") + VeliTeslimView::kartTarihi(iz.bitis());
    etiketler->addWidget(etiket(Lucide::calendar, tarih, iptal ? t.colors().textTertiary : t.colors().primary.shade600));
    // Withdrawal is tested first. A withdrawn permission whose days include today would otherwise
    // be labelled as valid today.
    if (iptal)
        etiketler->addWidget(etiket(Lucide::circleX, QStringLiteral("İptal edildi"), t.colors().danger.shade600));
    else if (iz.bugunGecerli())
        etiketler->addWidget(etiket(Lucide::circleCheck, QStringLiteral("Bugün geçerli"), t.colors().success.shade600));
    etiketler->addStretch(1);
    kart->column()->addLayout(etiketler);
    if (iz.aciklama() && !iz.aciklama()->trimmed().isEmpty())
        kart->column()->addWidget(appMetin(iz.aciklama()->trimmed(), AppStil::aciklama(), true));
    // The code appears only for the parent's own permission, while it is not withdrawn and a code
    // is present. Dropping one of these conditions would show a code for a permission that is
    // someone else's or no longer holds, or an empty box.
    if (iz.benim() && !iptal && iz.onayKodu() && !iz.onayKodu()->isEmpty()) {
        auto *kutu = new AppOutlinedColumn(nullptr, AppGap::xsSm());
        kutu->setObjectName(QStringLiteral("onayKoduKutusu"));
        auto *kh = new QHBoxLayout;
        kh->addWidget(new AppTintIcon(Lucide::shield, t.colors().primary.shade600, 28, 16));
        kh->addWidget(appMetin(QStringLiteral("Teslim onay kodu"), AppStil::aciklama(), true), 1);
        auto *kod = new QLabel(*iz.onayKodu());
        kod->setObjectName(QStringLiteral("onayKodu"));
        // By default QLabel guesses whether its text is markup. Plain text makes it show the code
        // character by character as it came.
        kod->setTextFormat(Qt::PlainText);
        // Lets the parent select the code and copy it, with the mouse or the keyboard.
        kod->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        QFont f = kod->font();
        // The larger size is taken from the label's current font, not set as a fixed number, so it
        // grows with the application's font. The spacing keeps the characters apart for reading
        // aloud.
        f.setPointSizeF(f.pointSizeF() * 1.5);
        f.setBold(true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        kod->setFont(f);
        kod->setAccessibleName(QStringLiteral("Teslim onay kodu"));
        kh->addWidget(kod);
        kutu->column()->addLayout(kh);
        kart->column()->addWidget(kutu);
    }
    return kart;
}


// Adds a caption and its input to the end of v, so the order of the calls is the order on the
// form. The caption also becomes the accessible name, because the two are separate widgets with
// nothing else linking them.
QLineEdit *alan(QWidget *parent, QVBoxLayout *v, const QString &ad, const QString &ipucu, const QString &deger = {})
{
    v->addWidget(appMetin(ad, AppStil::aciklama(), true));
    auto *e = new QLineEdit(deger, parent);
    e->setAccessibleName(ad);
    e->setPlaceholderText(ipucu);
    // Comes after the initial text is set, and QLineEdit cuts text that is over the limit, so a
    // longer prefilled value is shortened to 120 characters. A caller that needs more room raises
    // the limit afterwards.
    e->setMaxLength(120);
    v->addWidget(e);
    return e;
}

} // namespace

// Reverses the three parts of a date text: "A-B-C" becomes "C.B.A". It works on text alone and
// checks no calendar, and a value that does not split into exactly three parts is returned
// untouched instead of being lost.
QString VeliTeslimView::kartTarihi(const QString &metin)
{
    const QStringList p = metin.split(QLatin1Char('-'));
    if (p.size() != 3)
        return metin;
    return p[2] + QLatin1Char('.') + p[1] + QLatin1Char('.') + p[0];
}

VeliTeslimView::VeliTeslimView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Teslim Yetkilileri"),
                     .subtitle = QStringLiteral("Çocuğunuzu kreşten kimler alabilir"),
                     .bar = AppDetailPage::Bar::bold},
                    parent),
      m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliTeslimView"));
    C *c = m_c.get();
    // The add buttons hold the controller weakly and lock it at the click, so their callbacks do
    // not extend its life.
    std::weak_ptr<C> weak = m_c;
    auto *govde_ = new QWidget;
    auto *v = new QVBoxLayout(govde_);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->setSpacing(AppGap::xsSm());
    v->addWidget(new VeliAktifCocukSeridi);
    // Retrying covers the child list too, and that first, before the controller's own load is
    // repeated. Both regions use this same function.
    const LoadViews gorunum{.retry = [c] {
                                VeliAktifCocuk::listeyiTekrarDene();
                                c->retry();
                            },
                            .errorTitle = QStringLiteral("Teslim yetkilileri yüklenemedi")};
    // Turns null when the page is destroyed, so a callback that outlives it can notice. The raw
    // this would give no such sign.
    QPointer<VeliTeslimView> self(this);
    v->addWidget(LoadRegion::of<QList<TeslimYetkili>>(
                     govde_, c->yetkililer,
                     [self, weak, c, gorunum](const QList<TeslimYetkili> &kisiler) -> QWidget * {
                         auto sc = makeScrollColumn(AppGap::xsSm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
                         sc.column->addWidget(bolumBasligi(QStringLiteral("Kalıcı Yetkililer"), QStringLiteral("Çocuğunuzu her zaman alabilecek kişiler"),
                                                           [self, weak] {
                                                               // Both must still exist: the controller for the form
                                                               // to save through, the page as the place the modal
                                                               // opens on.
                                                               if (auto c = weak.lock(); c && self)
                                                                   yetkiliFormuAc(self, c, std::nullopt);
                                                           }));
                         // Locked once per build and handed to the cards, whose button closures
                         // then share ownership, unlike the weak pointer in the section headings.
                         auto sp = weak.lock();
                         // The empty list is handled here and not by an empty view of the region,
                         // so the heading with its add button and the second section stay on the
                         // page.
                         if (kisiler.isEmpty())
                             sc.column->addWidget(not_(QStringLiteral("Henüz kalıcı yetkili eklemediniz. Sizin dışınızda çocuğunuzu teslim alabilecek kişileri ekleyin.")));
                         for (const TeslimYetkili &k : kisiler)
                             sc.column->addWidget(yetkiliKarti(self, sp, k));
                         sc.column->addWidget(bolumBasligi(QStringLiteral("Geçici İzinler"),
                                                           QStringLiteral("\"Bugün dedesi alacak\" gibi tek seferlik izinler"), [self, weak] {
                                                               auto c = weak.lock();
                                                               // The child check comes last on purpose, because it
                                                               // can show a toast; it runs only once controller and
                                                               // page are known to exist. The other add button gets
                                                               // the same check inside yetkiliFormuAc.
                                                               if (!c || !self || !cocukVarMi())
                                                                   return;
                                                               AdaptiveModal::open(self, QStringLiteral("Geçici Teslim İzni"),
                                                                                   [c](QWidget *) -> QWidget * { return new VeliTeslimIzinFormu(c); });
                                                           }));
                         // A copy that keeps the shared retry and replaces only the error title,
                         // so a failure names the section it happened in.
                         LoadViews izinGorunum = gorunum;
                         izinGorunum.errorTitle = QStringLiteral("Geçici izinler yüklenemedi");
                         // This region is part of the outer region's content, so the permissions
                         // appear once the people have loaded. In return, a failure here stays
                         // within its own section and leaves the list of people usable.
                         sc.column->addWidget(LoadRegion::of<QList<TeslimIzin>>(
                             nullptr, c->izinler,
                             [sp](const QList<TeslimIzin> &izinler) -> QWidget * {
                                 auto *w = new QWidget;
                                 auto *col = new QVBoxLayout(w);
                                 col->setContentsMargins(0, 0, 0, 0);
                                 col->setSpacing(AppGap::xsSm());
                                 if (izinler.isEmpty())
                                     col->addWidget(not_(QStringLiteral("Geçici izin yok. Belirli bir gün için istisnai teslim izni tanımlarsanız kurum ve öğretmen anında bilgilendirilir.")));
                                 for (const TeslimIzin &iz : izinler)
                                     col->addWidget(izinKarti(sp, iz));
                                 return w;
                             },
                             izinGorunum));
                         sc.column->addStretch(1);
                         sc.scroll->setWidget(sc.content);
                         return sc.scroll;
                     },
                     gorunum),
                 1);
    setBody(new AppResponsiveBody(govde_, 900));
}

VeliTeslimView::~VeliTeslimView() = default;

// ---- person form ------------------------------------------------------------------------------

VeliYetkiliFormu::VeliYetkiliFormu(std::shared_ptr<VeliTeslimController> c, std::optional<TeslimYetkili> k, QWidget *parent)
    : QWidget(parent), m_c(std::move(c)), m_id(k ? std::optional<qint64>(k->id()) : std::nullopt)
{
    // The parameter c has been moved into m_c by now and is empty, so the body must use m_c. m_id
    // was taken from the record in the same list; having an id is what marks the form as an edit.
    setObjectName(QStringLiteral("veliYetkiliFormu"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxsXs());
    m_ad = alan(this, v, QStringLiteral("Ad Soyad *"), QStringLiteral("örn. Ayşe Yılmaz"), k ? k->adSoyad() : QString());
    // Relation and phone are optional in the record, so a missing value opens as an empty field.
    m_yakinlik = alan(this, v, QStringLiteral("Yakınlık"), QStringLiteral("örn. Anneanne, Dayı"), k ? k->yakinlik().value_or(QString()) : QString());
    m_telefon = alan(this, v, QStringLiteral("Telefon"), QStringLiteral("05xx xxx xx xx"), k ? k->telefon().value_or(QString()) : QString());
    // A hint for on-screen keyboards. It does not filter the text, which goes on to the controller
    // as typed.
    m_telefon->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    const QString etiket_ = m_id ? QStringLiteral("Güncelle") : QStringLiteral("Ekle");
    auto *b = new AppActionButton(etiket_, AppActionButton::Variant::filled, this);
    b->setAccessibleName(etiket_);
    b->setExpanding(true);
    // Follows the controller's save operation, the same one the permission form uses, so the
    // button reflects a save that is running.
    bindBusy(b, m_c->kaydetme);
    connect(b, &QAbstractButton::clicked, this, [this] {
        // The field texts are copied at the click, so the task works with those values and does
        // not touch the inputs while the form may be closing.
        appKaydedinceKapat(this,
                        [c = m_c, ad = m_ad->text(), id = m_id, tel = m_telefon->text(), yak = m_yakinlik->text()] {
                            // The argument order differs from the order on the form: name, id,
                            // phone, relation. Phone and relation come from inputs of the same
                            // type, so swapping them would compile without complaint.
                            return c->kaydet(ad, id, tel, yak);
                        },
                        QStringLiteral("VeliYetkiliFormu"));
    });
    v->addSpacing(AppGap::xxsXs());
    v->addWidget(b);
}

VeliYetkiliFormu::~VeliYetkiliFormu() = default;

// ---- permission form --------------------------------------------------------------------------

VeliTeslimIzinFormu::VeliTeslimIzinFormu(std::shared_ptr<VeliTeslimController> c, QWidget *parent) : QWidget(parent), m_c(std::move(c))
{
    setObjectName(QStringLiteral("veliTeslimIzinFormu"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxsXs());
    m_ad = alan(this, v, QStringLiteral("Alacak kişi (Ad Soyad) *"), QStringLiteral("örn. Mehmet Yılmaz"));
    m_yakinlik = alan(this, v, QStringLiteral("Yakınlık"), QStringLiteral("örn. Dede, Komşu"));
    m_telefon = alan(this, v, QStringLiteral("Telefon"), QStringLiteral("05xx xxx xx xx"));
    m_telefon->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    auto *tarihler = new QHBoxLayout;
    // Both date buttons start without a label. yenile() fills them at the end of the constructor
    // and after each choice, so the label text is written in one place.
    m_basButon = new AppActionButton(QString(), AppActionButton::Variant::outlined, this);
    m_basButon->setGlyph(Lucide::calendar, 16);
    m_basButon->setAccessibleName(QStringLiteral("Başlangıç"));
    m_bitButon = new AppActionButton(QString(), AppActionButton::Variant::outlined, this);
    m_bitButon->setGlyph(Lucide::calendar, 16);
    m_bitButon->setAccessibleName(QStringLiteral("Bitiş"));
    // One function serves both buttons; bas says which end is being chosen. The picker opens on
    // the current value and allows days from yesterday to 365 days ahead. The result goes through
    // the two setters, not straight into the fields, because they keep the range in order.
    const auto sor = [this](bool bas) {
        const QDate bugun = QDate::currentDate();
        appTarihSec(this, bas ? m_bas : m_bit, bugun.addDays(-1), QDateTime::currentDateTime().addDays(365).date(), [this, bas](QDate d) {
            if (bas)
                baslangicSec(d);
            else
                bitisSec(d);
        });
    };
    // sor is a local variable, so each connection takes its own copy; a reference would dangle
    // once the constructor returns.
    connect(m_basButon, &QAbstractButton::clicked, this, [sor] { sor(true); });
    connect(m_bitButon, &QAbstractButton::clicked, this, [sor] { sor(false); });
    tarihler->addWidget(m_basButon, 1);
    tarihler->addWidget(m_bitButon, 1);
    v->addLayout(tarihler);
    m_aciklama = alan(this, v, QStringLiteral("Açıklama"), QStringLiteral("örn. Kapıda kimlik gösterecek"));
    // Replaces the limit of 120 that alan sets, since a note needs more room than a name.
    m_aciklama->setMaxLength(300);
    auto *b = new AppActionButton(QStringLiteral("İzin Ver"), AppActionButton::Variant::filled, this);
    b->setAccessibleName(QStringLiteral("İzin Ver"));
    b->setExpanding(true);
    bindBusy(b, m_c->kaydetme);
    connect(b, &QAbstractButton::clicked, this, [this] {
        // Copies texts and dates at the click, as in the person form. The dates already satisfy
        // start not after end, because both setters see to it. The call takes note, name, start,
        // end, phone, relation, which is not the order on the form.
        appKaydedinceKapat(this,
                        [c = m_c, acik = m_aciklama->text(), ad = m_ad->text(), bas = m_bas, bit = m_bit, tel = m_telefon->text(),
                         yak = m_yakinlik->text()] { return c->izinOlustur(acik, ad, bas, bit, tel, yak); },
                        QStringLiteral("VeliTeslimIzinFormu"));
    });
    v->addSpacing(AppGap::xxsXs());
    v->addWidget(b);
    // Has to come after both date buttons exist, since it writes to them without a check.
    yenile();
}

// The start wins over the end: moving it past the end pulls the end along. From the 10th to the
// 12th, a new start on the 15th gives a single day, the 15th, while a new start on the 11th leaves
// the end on the 12th.
void VeliTeslimIzinFormu::baslangicSec(QDate d)
{
    m_bas = d;
    if (m_bit < m_bas)
        m_bit = m_bas;
    yenile();
}

// An end before the start is raised to the start instead of moving it. With a start on the 10th,
// choosing the 8th gives the 10th, and choosing the 14th is kept. Equal days are allowed and mean
// a one-day permission.
void VeliTeslimIzinFormu::bitisSec(QDate d)
{
    m_bit = d < m_bas ? m_bas : d;
    yenile();
}

// Rewrites both labels even if only one day was chosen, because setting the start may have moved
// the end as well.
void VeliTeslimIzinFormu::yenile()
{
    m_basButon->setLabel(QStringLiteral("Başlangıç ") + m_bas.toString(QStringLiteral("dd.MM.yyyy")));
    m_bitButon->setLabel(QStringLiteral("Bitiş ") + m_bit.toString(QStringLiteral("dd.MM.yyyy")));
}
