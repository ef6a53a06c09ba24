/*
 * Lets the user pick one person to chat with, or several for a group, then opens that chat. Typed
 * text waits on a timer before the controller's kisiAra runs; when kisiSonuclari changes, an
 * effect calls _guncelle, which builds the rows with satirlar and picks the page to show. Filter,
 * group mode and selection are plain members whose handlers change them and call _guncelle, with
 * no new search. Starting a chat and creating a group both run as coroutines, share the
 * m_calisiyor guard and end in _ac with the chat id.
 */
#include "app/modules/mesajlasma/views/yeni_sohbet_view.h"

#include "app/core/format/app_format.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/modules/mesajlasma/views/sohbet_detay_view.h"
#include "app/modules/mesajlasma/widgets/mesaj_dugmesi.h"
#include "app/modules/mesajlasma/widgets/mesaj_icons.h"
#include "app/modules/mesajlasma/widgets/mesaj_ikon_butonu.h"
#include "app/modules/mesajlasma/widgets/rol_avatar.h"
#include "app/modules/mesajlasma/widgets/rol_renk.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/router.h"

#include <QBoxLayout>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Takes the colour by value, so the caller's own colour keeps its alpha; a runs from 0 to 1.
QColor alfa(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}

// Fallback order for a role that rolSirasi does not name. It is the one order here that includes
// admin.
const QStringList kBesRol{QStringLiteral("kres"), QStringLiteral("ogretmen"), QStringLiteral("veli"), QStringLiteral("sofor"),
                          QStringLiteral("admin")};

// Tells the list how to size, name, activate and paint a KisiSatiri, which is either a role header
// or a person. The offsets in paint are tied to the heights given here: in a 68 px person row the
// name takes 12 to 34 and the role pill 38 to 56, so change them together.
ListRowKit<KisiSatiri> kisiKiti()
{
    ListRowKit<KisiSatiri> kit;
    kit.height = [](const KisiSatiri &s, int, const AppThemeContext &) { return s.baslik ? 36 : 68; };
    // Headers share the list with people but must not react to a click or the keyboard.
    kit.activatable = [](const KisiSatiri &s) { return !s.baslik; };
    kit.name = [](const KisiSatiri &s) -> QString {
        if (s.baslik) return YeniSohbetView::rolBaslik(s.rol) + QStringLiteral(" (") + QString::number(s.sayi) + QLatin1Char(')');
        QString n = s.kisi.ad_soyad + QStringLiteral(", ") + MesajlasmaRol::etiketOf(s.kisi.rol);
        // The tick is only painted, so its state has to be put into the accessible name as well.
        // Outside group mode there is no tick and nothing is added.
        if (s.grupModu) n += s.secili ? QStringLiteral(", seçili") : QStringLiteral(", seçili değil");
        return n;
    };
    kit.paint = [](QPainter &p, const ListRowPaint &r, const KisiSatiri &s) {
        const auto &c = r.theme.colors();
        const QRectF rect = r.rect;
        // Paired with a restore on both ways out: the early return of the header branch and the
        // end of the person branch.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        if (s.baslik) {
            const QColor renk = MesajlasmaRol::renkOf(s.rol);
            AppIcons::paint(p, QRectF(rect.left() + 12, rect.top(), 16, rect.height()), RolAvatar::rolIkon(s.rol), renk, 14);
            QFont f = AppFonts::ui(12, 800, 0.6);
            p.setFont(f);
            p.setPen(renk);
            const QString t = YeniSohbetView::rolBaslik(s.rol);
            const double w = QFontMetricsF(f).horizontalAdvance(t);
            p.drawText(QRectF(rect.left() + 34, rect.top(), w + 4, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, t);
            const QString n = QString::number(s.sayi);
            // The title starts at 34 and is w wide, so starting the pill at 42 + w leaves 8 px
            // between them.
            const QRectF pill(rect.left() + 42 + w, rect.center().y() - 9, 24, 18);
            p.setPen(Qt::NoPen);
            p.setBrush(alfa(renk, 0.12));
            p.drawRoundedRect(pill, 9, 9);
            p.setPen(renk);
            p.setFont(AppFonts::ui(10, 700));
            p.drawText(pill, Qt::AlignCenter, n);
            p.restore();
            return;
        }
        const MesajKullanici &k = s.kisi;
        const QColor renk = MesajlasmaRol::renkOf(k.rol);
        // Selection wins over hover, so a ticked row keeps its tint under the mouse.
        p.fillRect(rect, s.secili ? alfa(renk, 0.08) : (r.hovered ? c.hover : c.surface));
        double x = rect.left() + 12;
        if (s.grupModu) {
            AppIcons::paint(p, QRectF(x, rect.top(), 22, rect.height()), s.secili ? MesajIcons::seciliKutu : MesajIcons::kutu,
                            s.secili ? renk : c.textTertiary, 20);
            // The 22 px tick box plus an 8 px gap; everything after it is placed from x and moves
            // along.
            x += 30;
        }
        RolAvatar::paint(p, QRectF(x, rect.center().y() - 23, 46, 46), k.rol, k.foto_url, k.ad_soyad, 2);
        x += 58;
        // Right limit for text. Outside group mode the chat icon starts 40 px from the edge, so 44
        // leaves a 4 px gap; group mode has no icon and needs just the 12 px margin.
        const double sag = rect.right() - (s.grupModu ? 12 : 44);
        QFont ad = AppFonts::ui(14, 800);
        p.setFont(ad);
        p.setPen(c.textPrimary);
        // The name gets its own width or what is left, whichever is less, with 100 px held back
        // for the institution pill. In a 400 px row outside group mode, x is 70 and sag is 356, so
        // a name may take 286 px, or 186 px with the pill.
        double adW = std::min(QFontMetricsF(ad).horizontalAdvance(k.ad_soyad), sag - x - (k.ayni_kurum ? 100 : 0));
        p.drawText(QRectF(x, rect.top() + 12, adW + 2, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(ad).elidedText(k.ad_soyad, Qt::ElideRight, adW + 2));
        if (k.ayni_kurum) {
            const QFont pf = AppFonts::ui(10, 700);
            const QString t = QStringLiteral("Aynı Kurum");
            // The extra 26 px are 20 on the left, where the icon sits and the text is then shifted
            // by adjusted, and 6 on the right.
            const QRectF pill(x + adW + 8, rect.top() + 14, QFontMetricsF(pf).horizontalAdvance(t) + 26, 18);
            p.setPen(Qt::NoPen);
            p.setBrush(alfa(renk, 0.12));
            p.drawRoundedRect(pill, 9, 9);
            AppIcons::paint(p, QRectF(pill.left() + 4, pill.top(), 14, 18), MesajIcons::bina, renk, 11);
            p.setFont(pf);
            p.setPen(renk);
            p.drawText(pill.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, t);
        }
        const QFont pf = AppFonts::ui(10, 700);
        const QString etiket = MesajlasmaRol::etiketOf(k.rol);
        const QRectF pill(x, rect.top() + 38, QFontMetricsF(pf).horizontalAdvance(etiket) + 12, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(alfa(renk, 0.12));
        p.drawRoundedRect(pill, 9, 9);
        p.setFont(pf);
        p.setPen(renk);
        p.drawText(pill, Qt::AlignCenter, etiket);
        // One contact detail is shown: the email, else the phone, else nothing.
        const QString iletisim = k.email.value_or(k.telefon.value_or(QString()));
        const QFont kf = AppFonts::ui(12, 400);
        p.setFont(kf);
        p.setPen(c.textTertiary);
        // A long role pill in a narrow row can reach past sag; the floor of zero keeps the width
        // from going negative.
        const QRectF ir(pill.right() + 8, pill.top() - 2, std::max(0.0, sag - pill.right() - 8), 22);
        p.drawText(ir, Qt::AlignVCenter | Qt::AlignLeft, QFontMetricsF(kf).elidedText(iletisim, Qt::ElideRight, ir.width()));
        if (!s.grupModu)
            AppIcons::paint(p, QRectF(rect.right() - 40, rect.top(), 28, rect.height()), MesajIcons::sohbet, renk, 20);
        p.restore();
    };
    return kit;
}

// The app bar in the user's role colour.
class Bar : public QWidget {
public:
    Bar(QColor renk, QWidget *parent) : QWidget(parent), m_renk(renk) {}

protected:
    // Filled by hand because a plain background style sheet would also be inherited by the buttons
    // and labels placed on the bar.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_renk); }

private:
    QColor m_renk;
};

} // namespace

// Gives both the order of the groups in the list and the set of filter chips, which _guncelle
// looks up again by index. It does not hide anyone: satirlar still lists people whose role is
// absent here, after the others.
QStringList YeniSohbetView::rolSirasi(const QString &kendiRol)
{
    if (kendiRol == QLatin1String("veli")) return {QStringLiteral("kres"), QStringLiteral("ogretmen"), QStringLiteral("sofor")};
    if (kendiRol == QLatin1String("ogretmen"))
        return {QStringLiteral("kres"), QStringLiteral("veli"), QStringLiteral("ogretmen"), QStringLiteral("sofor")};
    if (kendiRol == QLatin1String("kres")) return {QStringLiteral("ogretmen"), QStringLiteral("veli"), QStringLiteral("sofor")};
    if (kendiRol == QLatin1String("sofor")) return {QStringLiteral("kres"), QStringLiteral("ogretmen"), QStringLiteral("veli")};
    return kBesRol;
}

// An unknown role still gets a readable header, its own key in upper case.
QString YeniSohbetView::rolBaslik(const QString &rol)
{
    if (rol == QLatin1String("kres")) return QStringLiteral("YÖNETİM");
    if (rol == QLatin1String("ogretmen")) return QStringLiteral("ÖĞRETMENLER");
    if (rol == QLatin1String("veli")) return QStringLiteral("VELİLER");
    if (rol == QLatin1String("sofor")) return QStringLiteral("ŞOFÖRLER");
    if (rol == QLatin1String("admin")) return QStringLiteral("ADMİN");
    return AppFormat::upper(rol);
}

// Covers the five roles rolSirasi can return; a role added there needs a label here too, or its
// chip comes out blank.
QString YeniSohbetView::chipEtiketi(const QString &rol)
{
    if (rol == QLatin1String("kres")) return QStringLiteral("Yönetim");
    if (rol == QLatin1String("ogretmen")) return QStringLiteral("Öğretmenler");
    if (rol == QLatin1String("veli")) return QStringLiteral("Veliler");
    if (rol == QLatin1String("sofor")) return QStringLiteral("Şoförler");
    if (rol == QLatin1String("admin")) return QStringLiteral("Admin");
    return {};
}

// Works from its arguments alone in two passes: people are first collected by role, then each
// group is written as a header followed by its people. For a "veli" user and people with roles
// sofor, admin, kres, sofor, the result is kres (1), sofor (2), admin (1): three headers and four
// people, seven rows.
QList<KisiSatiri> YeniSohbetView::satirlar(const QList<MesajKullanici> &kisiler, const QString &kendiRol,
                                           const std::optional<QString> &filtre, bool grupModu,
                                           const QList<MesajKullanici> &secilenler)
{
    QStringList sira;
    QMap<QString, QList<MesajKullanici>> gruplar;
    QStringList digerleri;
    for (const auto &k : kisiler) {
        if (filtre && k.rol != *filtre) continue;
        // Must run before the append below, which creates the group. Afterwards contains would be
        // true, the role would not reach digerleri, and its people would be missing from the list.
        if (!gruplar.contains(k.rol) && !rolSirasi(kendiRol).contains(k.rol)) digerleri.append(k.rol);
        gruplar[k.rol].append(k);
    }
    for (const QString &r : rolSirasi(kendiRol))
        if (gruplar.contains(r)) sira.append(r);
    // Roles outside the fixed order come last, in the order they first appeared.
    sira.append(digerleri);
    QList<KisiSatiri> out;
    for (const QString &r : sira) {
        const auto &grup = gruplar[r];
        // A group exists only once somebody was put in it, so no header stands over an empty
        // group, and the count is the one after filtering.
        out.append({.baslik = true, .rol = r, .sayi = int(grup.size())});
        for (const auto &k : grup) {
            // Compared by person, not by position, because a new search replaces the list. Someone
            // picked earlier stays selected even while the current results do not contain them.
            const bool secili = std::any_of(secilenler.begin(), secilenler.end(), [&](const MesajKullanici &s) { return s.ayniKisi(k); });
            out.append({.baslik = false, .rol = r, .sayi = 0, .kisi = k, .grupModu = grupModu, .secili = secili});
        }
    }
    return out;
}

// Builds the bars, chips, pages and group bar first, then the timer and the effect, and starts the
// first search last. _guncelle touches nearly all of these widgets, so the effect has to follow
// them.
YeniSohbetView::YeniSohbetView(std::shared_ptr<MesajlasmaController> controller, QWidget *parent)
    : QWidget(parent), m_c(std::move(controller))
{
    setObjectName(QStringLiteral("yeniSohbetView"));
    const QColor renk = MesajlasmaRol::renkOf(m_c->rol());
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto *bar = new Bar(renk, this);
    auto *bl = new QHBoxLayout(bar);
    bl->setContentsMargins(AppGap::xs(), AppGap::xs(), AppGap::xs(), AppGap::xs());
    auto *geri = new MesajIkonButonu(MesajIcons::geri, QStringLiteral("Geri"), bar);
    geri->setRenk(Qt::white);
    connect(geri, &QAbstractButton::clicked, this, [this] {
        // Works for both ways of showing the view: if no modal was closed, the router goes back
        // one page.
        if (!AdaptiveModal::close(this)) Router::back();
    });
    bl->addWidget(geri);
    m_baslik = new QLabel(QStringLiteral("Yeni Sohbet"), bar);
    m_baslik->setTextFormat(Qt::PlainText);
    m_baslik->setStyleSheet(QStringLiteral("color: white; font-weight: 800; font-size: 17px;"));
    bl->addWidget(m_baslik, 1);
    m_mod = new MesajDugmesi(AppIcons::text(MesajIcons::grup), bar);
    m_mod->setFont(AppIcons::font(20));
    m_mod->setFlat(true);
    m_mod->setStyleSheet(QStringLiteral("color: white; border: none; padding: 6px;"));
    m_mod->setToolTip(QStringLiteral("Grup sohbet oluştur"));
    m_mod->setAccessibleName(QStringLiteral("Grup sohbet oluştur"));
    connect(m_mod, &QPushButton::clicked, this, [this] { _grupModuDegistir(); });
    bl->addWidget(m_mod);
    v->addWidget(bar);

    auto *aramaBandi = new Bar(renk, this);
    auto *al = new QHBoxLayout(aramaBandi);
    al->setContentsMargins(AppGap::sm(), 0, AppGap::sm(), AppGap::sm());
    m_arama = new QLineEdit(aramaBandi);
    m_arama->setPlaceholderText(QStringLiteral("İsim, e-posta veya telefon ara…"));
    m_arama->setAccessibleName(QStringLiteral("İsim, e-posta veya telefon ara…"));
    m_arama->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: #111; border-radius: 18px; padding: 8px 14px; border: none; }"));
    auto *temizle = new MesajDugmesi(QStringLiteral("Temizle"), aramaBandi);
    temizle->setAccessibleName(QStringLiteral("Aramayı temizle"));
    temizle->hide();
    connect(temizle, &QPushButton::clicked, this, [this] {
        const QSignalBlocker b(m_arama);
        m_arama->clear();
        // A search still waiting from earlier typing would otherwise run again right after the
        // immediate one below.
        m_zamanlayici->stop();
        m_c->spawn(m_c->kisiAra(QString()));
        _guncelle();
    });
    connect(m_arama, &QLineEdit::textChanged, this, [this, temizle](const QString &t) {
        temizle->setVisible(!t.isEmpty());
        _aramaDegisti();
    });
    al->addWidget(m_arama, 1);
    al->addWidget(temizle);
    v->addWidget(aramaBandi);

    // Filter chips.
    auto *cipAlani = new QScrollArea(this);
    cipAlani->setFrameShape(QFrame::NoFrame);
    cipAlani->setWidgetResizable(true);
    cipAlani->setFixedHeight(52);
    cipAlani->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cipler = new QWidget(cipAlani);
    auto *cl = new QHBoxLayout(m_cipler);
    cl->setContentsMargins(AppGap::sm(), AppGap::xs(), AppGap::sm(), AppGap::xs());
    // Adds one chip and records it in m_cipListesi. _guncelle relies on that order to find the
    // chip's role, and reads the colour back from the "renk" property when it styles the chip.
    const auto cip = [this, cl](const QString &etiket, std::optional<QString> rol, QColor renk) {
        auto *b = new MesajDugmesi(etiket, m_cipler);
        b->setCheckable(true);
        b->setAccessibleName(etiket);
        b->setProperty("renk", renk);
        connect(b, &QPushButton::clicked, this, [this, rol] { _filtre(rol); });
        cl->addWidget(b);
        m_cipListesi.append(b);
    };
    // Has to be added first: index 0 means no filter, and the role chips follow from index 1.
    cip(QStringLiteral("Tümü"), std::nullopt, renk);
    for (const QString &r : rolSirasi(m_c->rol()))
        cip(chipEtiketi(r), r, MesajlasmaRol::renkOf(r));
    cl->addStretch(1);
    cipAlani->setWidget(m_cipler);
    v->addWidget(cipAlani);

    // Holds four pages, loading, empty, error and list; _guncelle decides which one is in front.
    m_alan = new QStackedWidget(this);
    auto *yukleniyor = new QLabel(QStringLiteral("Aranıyor…"), m_alan);
    yukleniyor->setAlignment(Qt::AlignCenter);
    m_yukleniyorW = yukleniyor;
    m_bosYeri = new QWidget(m_alan);
    // Only the layout is made here. The content depends on whether a search is active, so
    // _guncelle fills it when it is first needed.
    new QVBoxLayout(m_bosYeri);
    // Retry searches for what is in the box at that moment, not for the text of the failed search.
    m_hataYeri = new ErrorState(MesajIcons::yasak, QStringLiteral("Kişiler yüklenemedi"),
                                QStringLiteral("Bağlantınızı kontrol edip tekrar deneyin."),
                                {QStringLiteral("Tekrar dene"), 0, [this] { m_c->spawn(m_c->kisiAra(m_arama->text().trimmed())); }}, m_alan);
    m_liste = new AppList<KisiSatiri>(kisiKiti(), m_alan);
    m_liste->setAccessibleName(QStringLiteral("Kişiler"));
    m_liste->onActivated([this](int, const KisiSatiri &s) { if (!s.baslik) _kisiSec(s.kisi); });
    m_alan->addWidget(yukleniyor);
    m_alan->addWidget(m_bosYeri);
    m_alan->addWidget(m_hataYeri);
    m_alan->addWidget(m_liste);
    v->addWidget(m_alan, 1);

    // Group bar.
    m_grupCubugu = new QWidget(this);
    auto *gl = new QVBoxLayout(m_grupCubugu);
    gl->setContentsMargins(AppGap::sm(), AppGap::xs(), AppGap::sm(), AppGap::sm());
    m_grupAdi = new QLineEdit(m_grupCubugu);
    m_grupAdi->setPlaceholderText(QStringLiteral("Grup adı (örn. 4-5 yaş velileri)"));
    m_grupAdi->setAccessibleName(QStringLiteral("Grup adı"));
    gl->addWidget(m_grupAdi);
    auto *alt = new QHBoxLayout;
    m_uyeSayisi = new QLabel(m_grupCubugu);
    m_uyeSayisi->setTextFormat(Qt::PlainText);
    m_uyeSayisi->setAccessibleName(QStringLiteral("Seçili üye sayısı"));
    // HexArgb is needed for the tint, since the plain name() drops the alpha. An alpha of 0.13
    // becomes the leading pair 21 in #21RRGGBB.
    m_uyeSayisi->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 2px 8px; font-weight: 700;")
                                   .arg(alfa(renk, 0.13).name(QColor::HexArgb), renk.name()));
    alt->addWidget(m_uyeSayisi);
    alt->addStretch(1);
    auto *olustur = new MesajDugmesi(QStringLiteral("Grup Oluştur"), m_grupCubugu);
    olustur->setAccessibleName(QStringLiteral("Grup Oluştur"));
    olustur->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 10px; padding: 8px 14px; font-weight: 700; }"
                                          "QPushButton:focus { border: 2px solid white; }").arg(renk.name()));
    connect(olustur, &QPushButton::clicked, this, [this] { m_c->spawn(_grupOlustur()); });
    alt->addWidget(olustur);
    gl->addLayout(alt);
    v->addWidget(m_grupCubugu);

    m_zamanlayici = new QTimer(this);
    m_zamanlayici->setSingleShot(true);
    m_zamanlayici->setInterval(320);
    connect(m_zamanlayici, &QTimer::timeout, this, [this] { m_c->spawn(m_c->kisiAra(m_arama->text().trimmed())); });

    // The two values read here are thrown away; the reads subscribe the effect, so _guncelle runs
    // again when the phase or the result changes.
    effect(this, [this] {
        m_c->kisiSonuclari.phase();
        m_c->kisiSonuclari.valueVersion();
        _guncelle();
    });
    // An empty query fills the list before anything is typed.
    m_c->spawn(m_c->kisiAra(QString()));
}

YeniSohbetView::~YeniSohbetView() { m_zamanlayici->stop(); }

// Names the page in front; whatever is not the list, loading or error page is the empty one.
QString YeniSohbetView::gorunum() const
{
    if (m_alan->currentWidget() == m_liste) return QStringLiteral("liste");
    if (m_alan->currentWidget() == m_yukleniyorW) return QStringLiteral("yukleniyor");
    if (m_alan->currentWidget() == m_hataYeri) return QStringLiteral("hata");
    return QStringLiteral("bos");
}

// Title last put on the empty page. It stays set after the list comes back, so check gorunum to
// learn whether that page is showing.
QString YeniSohbetView::bosBaslik() const { return m_bosBaslik; }

// Starting a running timer restarts it, so a search goes out only after 320 ms without a change.
// Keys at 0, 200 and 400 ms lead to one search, at 720 ms.
void YeniSohbetView::_aramaDegisti() { m_zamanlayici->start(); }

// Filters the results already loaded; nullopt shows all roles.
void YeniSohbetView::_filtre(std::optional<QString> rol)
{
    m_filtre = rol;
    _guncelle();
}

// The selection is dropped in both directions, so group mode begins with nobody picked. The
// filter, the search text and the typed group name stay.
void YeniSohbetView::_grupModuDegistir()
{
    m_grupModu = !m_grupModu;
    m_secilen.clear();
    _guncelle();
}

// In group mode a click toggles the person in m_secilen and nothing is sent. Otherwise it asks the
// controller to start a chat with them and opens it.
void YeniSohbetView::_kisiSec(const MesajKullanici &kisi)
{
    if (m_grupModu) {
        const bool vardi = std::any_of(m_secilen.begin(), m_secilen.end(), [&](const MesajKullanici &s) { return s.ayniKisi(kisi); });
        if (vardi)
            m_secilen.removeIf([&](const MesajKullanici &s) { return s.ayniKisi(kisi); });
        else
            m_secilen.append(kisi);
        _guncelle();
        return;
    }
    // A second click while a chat or group is still being started is ignored, so a double click
    // does not start two.
    if (m_calisiyor) return;
    m_calisiyor = true;
    QPointer<YeniSohbetView> self(this);
    // The lambda captures nothing and gets its data as parameters, because those are copied into
    // the coroutine frame while the lambda object itself is gone after this statement. The person
    // is copied too, as the row it came from may be replaced during the wait.
    m_c->spawn([](std::shared_ptr<MesajlasmaController> c, QPointer<YeniSohbetView> self, MesajKullanici kisi) -> QCoro::Task<> {
        const auto id = co_await c->sohbetBaslatVeAc(kisi.id, kisi.rol);
        // The view can be closed during the wait. self is then null and no member may be touched.
        if (!self) co_return;
        // Cleared before the result is looked at, so after a failure the user can try again.
        self->m_calisiyor = false;
        if (!id) {
            AppToast::error(QStringLiteral("Sohbet başlatılamadı"), {.title = QStringLiteral("Hata")});
            co_return;
        }
        self->_ac(*id);
    }(m_c, self, kisi));
}

// Leaves this view for the chat. An owner that set onSohbetAcildi does the opening itself;
// otherwise the chat page takes this page's place, so going back from it does not return here.
void YeniSohbetView::_ac(qint64 id)
{
    if (onSohbetAcildi) {
        onSohbetAcildi(id);
        return;
    }
    // Going back may destroy this view, so the controller is held in a local and no member is used
    // after that call.
    auto c = m_c;
    Router::back();
    // Not bound to this view, which may be gone by the time the page is pushed; the coroutine owns
    // all it needs.
    spawnDetached([](std::shared_ptr<MesajlasmaController> c, qint64 id) -> QCoro::Task<> {
        PageBuilder sayfa = [c, id] { return new SohbetDetayView(c, id, true); };
        QString ad = QStringLiteral("/mesajlar/sohbet");
        PushOptions secenek;   // named: a defaulted aggregate inside the co_await is destroyed twice by GCC 12
        co_await Router::to(std::move(sayfa), std::move(ad), std::move(secenek));
    }(c, id), QStringLiteral("mesajlasma"));
}

// All checks come before m_calisiyor is set, so a rejected attempt leaves nothing to undo. A name
// made only of spaces counts as empty, and a single selected person is refused.
QCoro::Task<> YeniSohbetView::_grupOlustur()
{
    const QString baslik = m_grupAdi->text().trimmed();
    if (baslik.isEmpty()) {
        AppToast::warning(QStringLiteral("Grup adı zorunlu"), {.title = QStringLiteral("Eksik")});
        co_return;
    }
    if (m_secilen.size() < 2) {
        AppToast::warning(QStringLiteral("En az 2 üye seçmelisin"), {.title = QStringLiteral("Eksik")});
        co_return;
    }
    if (m_calisiyor) co_return;
    m_calisiyor = true;
    QPointer<YeniSohbetView> self(this);
    // Keeps the controller alive in the coroutine frame even if the view and its m_c go away
    // during the wait.
    auto c = m_c;
    const auto id = co_await c->grupOlustur(baslik, m_secilen);
    // This is a member coroutine, so once the view is gone even m_calisiyor must not be written.
    if (!self) co_return;
    m_calisiyor = false;
    if (!id) {
        AppToast::error(QStringLiteral("Grup oluşturulamadı"), {.title = QStringLiteral("Hata")});
        co_return;
    }
    _ac(*id);
}

// Brings the whole view in line with the mode, filter, selection and search phase, and can be
// called at any time after construction. The part above the phase checks runs in every case, so
// title, chips and member count stay right while a search is loading or has failed.
void YeniSohbetView::_guncelle()
{
    m_baslik->setText(m_grupModu ? QStringLiteral("Grup Sohbet") : QStringLiteral("Yeni Sohbet"));
    const QString modAd = m_grupModu ? QStringLiteral("Bireysel sohbet") : QStringLiteral("Grup sohbet oluştur");
    m_mod->setText(AppIcons::text(m_grupModu ? MesajIcons::kisi : MesajIcons::grup));
    m_mod->setToolTip(modAd);
    m_mod->setAccessibleName(modAd);
    m_grupCubugu->setVisible(m_grupModu);
    m_uyeSayisi->setText(QString::number(m_secilen.size()) + QStringLiteral(" üye seçili"));
    for (qsizetype i = 0; i < m_cipListesi.size(); ++i) {
        QPushButton *b = m_cipListesi[i];
        // Undoes the order in which the chips were added. For a "veli" user, chip 0 is no filter
        // and chip 2 is item 1 of rolSirasi, "ogretmen".
        const std::optional<QString> rol = i == 0 ? std::nullopt : std::optional<QString>(rolSirasi(m_c->rol()).value(i - 1));
        const bool secili = m_filtre == rol;
        // A checkable button flips itself when clicked. Setting the state here switches the active
        // chip back on if it is clicked again.
        b->setChecked(secili);
        const QColor renk = b->property("renk").value<QColor>();
        b->setStyleSheet(secili ? QStringLiteral("QPushButton { background: %1; color: white; border-radius: 14px; padding: 5px 12px; font-weight: 700; border: none; }").arg(renk.name())
                                : QStringLiteral("QPushButton { border: 1px solid rgba(128,128,128,0.4); border-radius: 14px; padding: 5px 12px; font-weight: 700; }"));
    }
    // Read without subscribing; the effect in the constructor already does that, and click
    // handlers call this method too.
    const LoadPhase faz = m_c->kisiSonuclari.peekPhase();
    if (faz == LoadPhase::loading) {
        m_alan->setCurrentWidget(m_yukleniyorW);
        return;
    }
    if (faz == LoadPhase::error) {
        m_alan->setCurrentWidget(m_hataYeri);
        return;
    }
    // With no value yet the list is empty, which leads to the empty page below.
    const QList<KisiSatiri> rows = satirlar(m_c->kisiSonuclari.valueOr().value_or(QList<MesajKullanici>{}), m_c->rol(), m_filtre,
                                            m_grupModu, m_secilen);
    if (rows.isEmpty()) {
        const bool aramaVar = !m_arama->text().trimmed().isEmpty();
        const QString baslik = aramaVar ? QStringLiteral("Sonuç bulunamadı") : QStringLiteral("Sohbet edebileceğin kişi yok");
        // The title and the hint below it both follow aramaVar, so an unchanged title means the
        // page can be kept as it is.
        if (baslik != m_bosBaslik || m_bosYeri->layout()->count() == 0) {
            m_bosBaslik = baslik;
            // takeAt hands over the layout item, and deleting that does not delete its widget, so
            // both are deleted.
            while (auto *item = m_bosYeri->layout()->takeAt(0)) {
                delete item->widget();
                delete item;
            }
            m_bosYeri->layout()->addWidget(new EmptyState(
                MesajIcons::rolVeli, baslik,
                aramaVar ? QStringLiteral("Farklı bir isim/email/telefon arayabilirsin.")
                         : QStringLiteral("Kreşine kayıtlı öğretmen ve velilerle iletişime geçebilirsin."),
                std::nullopt, m_bosYeri));
        }
        m_alan->setCurrentWidget(m_bosYeri);
        return;
    }
    // Tells which old and new rows stand for the same header or person. Tick, mode and count are
    // left out on purpose: a row that only changed in those is still the same row.
    m_liste->assign(rows, [](const KisiSatiri &a, const KisiSatiri &b) {
        return a.baslik == b.baslik && a.rol == b.rol && a.kisi.ayniKisi(b.kisi);
    });
    m_alan->setCurrentWidget(m_liste);
}
