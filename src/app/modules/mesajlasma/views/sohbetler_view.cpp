/*
 * Shows the user's chats as painted rows and opens the chosen one. In a wide window the chat fills
 * a pane beside the list; in a narrow one it slides in over the whole window. List, chat screen
 * and new-chat form share one controller, whose state changes drive a reactive effect that
 * rebuilds the rows and picks the list, skeleton, empty or error page. The constructor builds the
 * widgets before that effect, then initialises the controller and starts polling; the destructor
 * stops polling. Resizing rechecks the width and moves what no layout manages.
 */
#include "app/modules/mesajlasma/views/sohbetler_view.h"

#include "app/core/page/page_refresh.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/mesajlasma/bindings/mesajlasma_binding.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/skeletons.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/modules/mesajlasma/views/sohbet_detay_view.h"
#include "app/modules/mesajlasma/views/yeni_sohbet_view.h"
#include "app/modules/mesajlasma/widgets/mesaj_icons.h"
#include "app/modules/mesajlasma/widgets/mesaj_ikon_butonu.h"
#include "app/modules/mesajlasma/widgets/rol_avatar.h"
#include "app/modules/mesajlasma/widgets/rol_renk.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/router.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Replaces the colour's opacity, 0 to 1, on a copy, so the caller's colour keeps its own alpha.
QColor alfa(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}

// The header band: the role colour fading to 75 %, "Mesajlar" and the unread pill.
class BaslikBandi : public QWidget {
public:
    BaslikBandi(QColor renk, QWidget *parent) : QWidget(parent), m_renk(renk) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, m_renk);
        g.setColorAt(1, alfa(m_renk, 0.75));
        p.fillRect(rect(), g);
    }

private:
    QColor m_renk;
};

// The side panel of a narrow window: a scrim over the window and the chat at the right edge.
class SohbetPaneli : public QWidget {
public:
    // Called by a press on the scrim and by Escape; the owner decides how to close, and while this
    // is empty both do nothing.
    std::function<void()> onKapat;
    QWidget *kutu = nullptr;
    // The box is no part of a layout, so it has no useful geometry until yerlestir() runs. It
    // fills its own background to keep the scrim from showing through, and its layout receives the
    // chat screen later.
    explicit SohbetPaneli(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("sohbetPaneli"));
        setAccessibleName(QStringLiteral("Sohbet"));
        kutu = new QWidget(this);
        kutu->setAutoFillBackground(true);
        new QVBoxLayout(kutu);
        kutu->layout()->setContentsMargins(0, 0, 0, 0);
    }
    // Must run before the panel is first shown and after each resize of the host, because no
    // layout ties the panel to its parent.
    void yerlestir()
    {
        setGeometry(parentWidget()->rect());
        // From 720 pixels up the box is 520 wide and the rest stays scrim: a 1000-pixel window
        // puts the box at x = 480. Below 720 it covers everything and leaves no scrim to press.
        const int w = width() >= 720 ? 520 : width();
        kutu->setGeometry(width() - w, 0, w, height());
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), withAlpha(AppThemeContext(this).colors().shadow, 0.35)); }
    // Presses that the chat's widgets ignore climb up to this handler too, so the position is
    // tested against the box before closing. The base handler is not called, which stops presses
    // from reaching the widgets underneath.
    void mousePressEvent(QMouseEvent *e) override
    {
        if (!kutu->geometry().contains(e->position().toPoint()) && onKapat) onKapat();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape && onKapat) onKapat();
        else QWidget::keyPressEvent(e);
    }
};

} // namespace

// ---- SohbetSatiri -------------------------------------------------------------------------------

QString SohbetSatiri::baslik() const
{
    // With several counterparts but no title, the primary counterpart's name still stands for the
    // chat.
    if (const auto k = sohbet.birincilKarsi()) {
        // A group is known by its title; a one-to-one chat by the counterpart.
        if (sohbet.karsi_taraf.size() > 1 && sohbet.baslik) return *sohbet.baslik;
        return k->ad_soyad;
    }
    return sohbet.baslik.value_or(QStringLiteral("Sohbet"));
}

// Uses the same group test as baslik(), so a row headed by a group title never carries the role of
// one member. An empty result also makes the painter leave out the photo.
QString SohbetSatiri::rol() const
{
    const auto k = sohbet.birincilKarsi();
    if (!k || (sohbet.karsi_taraf.size() > 1 && sohbet.baslik)) return {};
    return k->rol;
}

QString SohbetSatiri::onizleme(const MesajSohbet &s)
{
    // A missing type is treated as text, and missing text becomes an empty preview. The later
    // metin case therefore cannot be reached and only completes the switch.
    if (!s.son_mesaj_tipi || *s.son_mesaj_tipi == MesajTipi::metin)
        return s.son_mesaj_icerik.value_or(QString()).trimmed();
    switch (*s.son_mesaj_tipi) {
    case MesajTipi::resim: return QStringLiteral("📷 Fotoğraf");
    case MesajTipi::video: return QStringLiteral("🎬 Video");
    case MesajTipi::pdf: return QStringLiteral("📄 PDF");
    case MesajTipi::dosya: return QStringLiteral("📎 Dosya");
    case MesajTipi::ses: return QStringLiteral("🎤 Sesli not");
    case MesajTipi::sistem: return QStringLiteral("Sistem mesajı");
    case MesajTipi::metin: break;
    }
    return {};
}

// The stored time is converted to local time before its date is compared, so simdi must be local
// as well. No time gives an empty string, which the painter draws as nothing.
QString SohbetSatiri::zaman(const std::optional<QDateTime> &t, const QDateTime &simdi)
{
    if (!t) return {};
    const QDateTime yerel = t->toLocalTime();
    if (yerel.date() == simdi.date()) return yerel.toString(QStringLiteral("HH:mm"));
    // Counts full 24-hour spans, not calendar days. Yesterday 23:50 seen at 00:10 gives 0, but the
    // dates differ, so the weekday is shown.
    const qint64 gun = yerel.msecsTo(simdi) / (24LL * 3600 * 1000);
    // Integer division drops the remainder: 6 days and 23 hours gives 6 and still shows the
    // weekday, while exactly 7 days gives 7 and shows the full date.
    if (gun > 6) return yerel.toString(QStringLiteral("dd.MM.yyyy"));
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(yerel.date(), QStringLiteral("ddd"));
}

// ---- SohbetListesi ------------------------------------------------------------------------------

SohbetListesi::SohbetListesi(QWidget *parent)
    : AppList<SohbetSatiri>(
          [] {
              ListRowKit<SohbetSatiri> kit;
              // One height for all rows; the fixed offsets in the paint function (title at 12,
              // pill at 40, avatar of 48) are chosen to fit within it.
              kit.height = [](const SohbetSatiri &, int, const AppThemeContext &) { return 73; };
              // Joins title, preview and unread count into one text, since the row is painted and
              // has no labels of its own. The count is left out at zero.
              kit.name = [](const SohbetSatiri &s) -> QString {
                  QString n = s.baslik() + QStringLiteral(", ") + SohbetSatiri::onizleme(s.sohbet);
                  if (s.sohbet.okunmamis > 0) n += QStringLiteral(", ") + SohbetSatiri::sayiMetni(s.sohbet.okunmamis) + QStringLiteral(" okunmamış");
                  return n;
              };
              // Paints from the back forward and measures the fixed parts first: the time limits
              // the title, then the pill and badge limit the preview. The painter's state is saved
              // and restored so that fonts, pens and brushes don't leak into the next row.
              kit.paint = [](QPainter &p, const ListRowPaint &r, const SohbetSatiri &s) {
                  const auto &c = r.theme.colors();
                  const QString rol = s.rol();
                  const QColor renk = MesajlasmaRol::renkOf(rol);
                  const QRectF rect = r.rect;
                  p.save();
                  p.setRenderHint(QPainter::Antialiasing);
                  // Selection wins over hover, so the open chat keeps its role tint under the
                  // pointer.
                  p.fillRect(rect, s.secili ? alfa(renk, 0.10) : (r.hovered ? c.hover : c.surface));
                  p.fillRect(QRectF(rect.left(), rect.bottom(), rect.width(), 1), c.divider);
                  const auto karsi = s.sohbet.birincilKarsi();
                  RolAvatar::paint(p, QRectF(rect.left() + 12, rect.center().y() - 24, 48, 48), rol,
                                   karsi && !rol.isEmpty() ? karsi->foto_url : QString(), s.baslik(), 2);
                  // The avatar spans 12 to 60 from the left edge, so text starting at 72 leaves a
                  // gap of 12.
                  const double x = rect.left() + 72;
                  const double w = rect.right() - 12 - x;
                  const QString saat = SohbetSatiri::zaman(s.sohbet.son_mesaj_tarihi);
                  const QFont kucuk = AppFonts::ui(11, 500);
                  // The extra 8 keeps the title off the time. Without a time the width is just 8,
                  // and the title gets nearly the whole line.
                  const double saatW = QFontMetricsF(kucuk).horizontalAdvance(saat) + 8;
                  const QFont baslikFont = AppFonts::ui(14, 700);
                  p.setFont(baslikFont);
                  p.setPen(c.textPrimary);
                  const QRectF ust(x, rect.top() + 12, w - saatW, 22);
                  p.drawText(ust, Qt::AlignLeft | Qt::AlignVCenter, AppText::elided(QFontMetricsF(baslikFont), s.baslik(), ust.width()));
                  p.setFont(kucuk);
                  p.setPen(c.textTertiary);
                  p.drawText(QRectF(x + w - saatW, ust.top(), saatW, 22), Qt::AlignRight | Qt::AlignVCenter, saat);
                  // Second line: role pill, preview, unread count.
                  const QString etiket = MesajlasmaRol::etiketOf(rol);
                  const QFont pillFont = AppFonts::ui(10, 700);
                  const double pillW = QFontMetricsF(pillFont).horizontalAdvance(etiket) + 12;
                  const QRectF pill(x, rect.top() + 40, pillW, 18);
                  p.setPen(Qt::NoPen);
                  p.setBrush(alfa(renk, 0.10));
                  p.drawRoundedRect(pill, 9, 9);
                  p.setFont(pillFont);
                  p.setPen(renk);
                  p.drawText(pill, Qt::AlignCenter, etiket);
                  // Right limit of the preview; the unread badge, when there is one, moves it left
                  // by its own width and a gap of 6.
                  double sag = x + w;
                  if (s.sohbet.okunmamis > 0) {
                      const QString n = SohbetSatiri::sayiMetni(s.sohbet.okunmamis);
                      // The minimum of 20 keeps a single digit from making a badge narrower than
                      // it is high: a 6-pixel text would give 18 and becomes 20, a 14-pixel one
                      // gives 26.
                      const double nw = std::max(20.0, QFontMetricsF(pillFont).horizontalAdvance(n) + 12);
                      const QRectF badge(sag - nw, pill.top(), nw, 18);
                      p.setPen(Qt::NoPen);
                      p.setBrush(renk);
                      p.drawRoundedRect(badge, 9, 9);
                      p.setPen(Qt::white);
                      p.drawText(badge, Qt::AlignCenter, n);
                      sag -= nw + 6;
                  }
                  const QFont onFont = AppFonts::ui(13, s.sohbet.okunmamis > 0 ? 700 : 400);
                  p.setFont(onFont);
                  p.setPen(s.sohbet.okunmamis > 0 ? c.textPrimary : c.textSecondary);
                  // The preview takes what lies between pill and badge. In a row 340 wide, with a
                  // 60-pixel pill and a 20-pixel badge, the pill ends at 132 and the limit is 302,
                  // leaving 162. The clamp stops a very narrow row from producing a negative
                  // width.
                  const QRectF on(pill.right() + 8, pill.top() - 2, std::max(0.0, sag - pill.right() - 8), 22);
                  p.drawText(on, Qt::AlignLeft | Qt::AlignVCenter,
                             AppText::elided(QFontMetricsF(onFont), SohbetSatiri::onizleme(s.sohbet), on.width()));
                  p.restore();
              };
              return kit;
          }(),
          parent)
{
    setObjectName(QStringLiteral("sohbetListesi"));
    setAccessibleName(QStringLiteral("Sohbetler"));
    // Avatars are painted, not widgets, so a picture that arrives later appears only after a
    // repaint. The viewport is the receiver, which ends the connection when it is destroyed.
    connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, viewport(), qOverload<>(&QWidget::update));
}

// Asks for deletion directly instead of opening a menu. From the keyboard the event's position
// need not lie on the intended row, so the current row is used; a click on empty space gives an
// invalid index and does nothing.
void SohbetListesi::contextMenuEvent(QContextMenuEvent *e)
{
    const QModelIndex index = e->reason() == QContextMenuEvent::Keyboard ? currentIndex() : indexAt(e->pos());
    if (index.isValid() && onSil) onSil(row(index.row()));
}

// Delete is consumed only when there is a current row and a handler; other keys go to the base
// class, which keeps its own key handling working.
void SohbetListesi::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Delete && currentRow() >= 0 && onSil) {
        onSil(row(currentRow()));
        return;
    }
    AppList<SohbetSatiri>::keyPressEvent(e);
}

// ---- SohbetlerView ------------------------------------------------------------------------------

SohbetlerView::SohbetlerView(QString rol, qint64 kullaniciId, std::optional<qint64> kresId, bool baslikGoster, QWidget *parent)
    : QWidget(parent), m_rol(std::move(rol)), m_baslikGoster(baslikGoster)
{
    setObjectName(QStringLiteral("sohbetlerView"));
    // One shared controller serves the list, the chat screens and the new-chat form; each takes a
    // share, so one that outlasts this view still has it.
    m_c = MesajlasmaBinding::sohbetler(m_rol, kullaniciId);
    const QColor renk = MesajlasmaRol::renkOf(m_rol);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_solPane = new QWidget(this);
    auto *sol = new QVBoxLayout(m_solPane);
    sol->setContentsMargins(0, 0, 0, 0);
    sol->setSpacing(0);
    if (m_baslikGoster) {
        auto *bant = new BaslikBandi(renk, m_solPane);
        bant->setObjectName(QStringLiteral("mesajlarBasligi"));
        auto *bl = new QHBoxLayout(bant);
        bl->setContentsMargins(AppGap::xs(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
        // Checked once, at construction: a view with nothing to go back to gets no back button.
        if (Router::canPop()) {
            auto *geri = new MesajIkonButonu(MesajIcons::geri, QStringLiteral("Geri"), bant);
            geri->setRenk(Qt::white);
            connect(geri, &QAbstractButton::clicked, this, [] { Router::back(); });
            bl->addWidget(geri);
        }
        auto *ikon = new QLabel(AppIcons::text(MesajIcons::sohbet), bant);
        ikon->setFont(AppIcons::font(20));
        ikon->setStyleSheet(QStringLiteral("color: white;"));
        bl->addWidget(ikon);
        auto *baslik = new QLabel(QStringLiteral("Mesajlar"), bant);
        baslik->setTextFormat(Qt::PlainText);
        baslik->setStyleSheet(QStringLiteral("color: white; font-weight: 800; font-size: 18px;"));
        bl->addWidget(baslik, 1);
        auto *hap = new QLabel(bant);
        hap->setTextFormat(Qt::PlainText);
        hap->setAccessibleName(QStringLiteral("Okunmamış toplam"));
        hap->setStyleSheet(QStringLiteral("background: white; color: %1; border-radius: 10px; padding: 2px 8px; font-weight: 700;").arg(renk.name()));
        bl->addWidget(hap);
        // The pill follows the unread total and disappears at zero, so "0 okunmamış" is never
        // shown.
        effect(hap, [this, hap] {
            const qint64 n = m_c->toplamOkunmamis();
            hap->setVisible(n >= 1);
            hap->setText(QString::number(n) + QStringLiteral(" okunmamış"));
        });
        sol->addWidget(bant);
    }
    m_alan = new QStackedWidget(m_solPane);
    m_iskelet = new QWidget(m_alan);
    auto *il = new QVBoxLayout(m_iskelet);
    for (int i = 0; i < 6; ++i) il->addWidget(new ListItemSkeleton(true, m_iskelet));
    il->addStretch(1);
    m_bos = new EmptyState(MesajIcons::sohbet, QStringLiteral("Henüz sohbetiniz yok"),
                           QStringLiteral("Sağ alttaki + ile yeni bir sohbet başlatabilirsiniz."), std::nullopt, m_alan);
    // A list that never arrived is an error with a retry, not "no chats".
    std::weak_ptr<MesajlasmaController> weak = m_c;
    auto *hata = new ErrorState(Lucide::circleAlert, QStringLiteral("Sohbetler yüklenemedi"),
                                QStringLiteral("Bağlantınızı kontrol edip tekrar deneyin."),
                                {QStringLiteral("Tekrar dene"), Lucide::refreshCw, [weak] {
                                     // The button holds the controller weakly, so the error page
                                     // does not prolong its life, and a retry after it is gone or
                                     // closed does nothing.
                                     if (auto c = weak.lock(); c && !c->isClosed()) c->retry();
                                 }},
                                m_alan);
    hata->setObjectName(QStringLiteral("sohbetlerHata"));
    m_hata = hata;
    m_liste = new SohbetListesi(m_alan);
    m_liste->onActivated([this](int, const SohbetSatiri &s) { _sohbetSec(s.sohbet.id); });
    // Passes the chat's id, not the row, because the rows may be rebuilt while the confirmation is
    // waiting.
    m_liste->onSil = [this](const SohbetSatiri &s) { m_c->spawn(_silOnayi(s.sohbet.id)); };
    m_alan->addWidget(m_iskelet);
    m_alan->addWidget(m_bos);
    m_alan->addWidget(m_hata);
    m_alan->addWidget(m_liste);
    sol->addWidget(m_alan, 1);
    row->addWidget(m_solPane);

    // A child of the view itself and in no layout, so that it can float over the list; _duzenle()
    // places it.
    auto *yeni = new MesajIkonButonu(MesajIcons::arti, QStringLiteral("Yeni sohbet"), this, 24);
    yeni->setFixedSize(56, 56);
    yeni->setRenk(Qt::white);
    yeni->setDolgu(renk);
    connect(yeni, &QAbstractButton::clicked, this, [this] { _yeniSohbet(); });
    m_yeni = yeni;

    m_ayrac = new QWidget(this);
    m_ayrac->setFixedWidth(1);
    m_ayrac->setStyleSheet(QStringLiteral("background: rgba(128,128,128,0.25);"));
    row->addWidget(m_ayrac);
    m_detay = new QWidget(this);
    new QVBoxLayout(m_detay);
    m_detay->layout()->setContentsMargins(0, 0, 0, 0);
    m_yerTutucu = new EmptyState(MesajIcons::sohbetler, QStringLiteral("Bir sohbet seçin"),
                                 QStringLiteral("Soldaki listeden bir kişi seçin ya da + ile yeni sohbet başlatın."), std::nullopt, m_detay);
    m_detay->layout()->addWidget(m_yerTutucu);
    row->addWidget(m_detay, 1);

    // The results of the first two calls are discarded: they are read so that a change of load
    // phase or value runs the effect again. _listeyiGuncelle() touches the list and its sibling
    // pages, so all of them must exist before this point.
    effect(this, [this] {
        m_c->sohbetler.phase();
        m_c->sohbetler.valueVersion();
        _listeyiGuncelle();
    });
    // The desktop's pull-to-refresh: F5 (or the platform's refresh key) reloads the list.
    PageRefresh::katil(this, [this] { m_c->spawn(m_c->sohbetleriYukle()); });
    // The controller gets its user and role before polling starts, as the requests belong to them.
    m_c->init(kullaniciId, kresId, m_rol);
    m_c->listePollingBaslat();
    // Sets the first arrangement without waiting for a resize event; it needs the separator,
    // detail pane and floating button built above.
    _duzenle();
}

// The panel is a child of the top-level window, not of this view, so it would stay on screen if it
// were not deleted here. Polling is stopped only on a controller that is still open.
SohbetlerView::~SohbetlerView()
{
    if (m_c && !m_c->isClosed())
        m_c->listePollingDurdur();
    if (m_panel)
        m_panel->deleteLater();
}

// Measures the top-level window, not this view, so a view embedded beside other content still
// follows the window's width.
bool SohbetlerView::genisMi() const
{
    const QWidget *w = window();
    return (w ? w->width() : width()) >= kGenisEsik;
}

QString SohbetlerView::gorunum() const
{
    if (m_alan->currentWidget() == m_liste) return QStringLiteral("liste");
    if (m_alan->currentWidget() == m_iskelet) return QStringLiteral("iskelet");
    if (m_alan->currentWidget() == m_hata) return QStringLiteral("hata");
    return QStringLiteral("bos");
}

// The panel lies over the whole window, so its chat takes precedence over one left in the detail
// pane.
SohbetDetayView *SohbetlerView::acikSohbet() const { return m_panelView ? m_panelView.data() : m_detayView.data(); }

void SohbetlerView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _duzenle();
}

void SohbetlerView::_duzenle()
{
    const bool genis = genisMi();
    // Rows are rebuilt only when the mode flips, because the selected row is highlighted in wide
    // mode alone; plain resizing skips that work.
    if (genis != m_genis) {
        m_genis = genis;
        _listeyiGuncelle();
    }
    m_solPane->setFixedWidth(genis ? 340 : QWIDGETSIZE_MAX);
    // setFixedWidth() sets minimum and maximum together, so the narrow case above also raised the
    // minimum to the largest size. Resetting it lets the pane shrink to the window again.
    if (!genis) m_solPane->setMinimumWidth(0);
    m_ayrac->setVisible(genis);
    m_detay->setVisible(genis);
    m_yeni->raise();
    // The button keeps 16 pixels from the right edge of the list, not of the view. In wide mode it
    // sits at x = 340 - 56 - 16 = 268; in a narrow view of 400, at 328.
    const int sagKenar = genis ? 340 : width();
    m_yeni->move(sagKenar - 56 - 16, height() - 56 - 16);
    if (m_panel) static_cast<SohbetPaneli *>(m_panel.data())->yerlestir();
}

// Rows take precedence over the load phase: while the controller has chats they stay visible, even
// if a reload is running or has failed. Only an empty list is told apart into loading, failed and
// truly empty.
void SohbetlerView::_listeyiGuncelle()
{
    const auto &list = m_c->sohbetListesi();
    if (list.isEmpty()) {
        m_liste->replaceAll({});
        // No list yet: the skeleton while it loads, the error with its retry when it failed.
        if (!m_c->sohbetler.hasValue())
            m_alan->setCurrentWidget(m_c->sohbetler.peekPhase() == LoadPhase::error ? m_hata : m_iskelet);
        else
            m_alan->setCurrentWidget(m_bos);
        return;
    }
    QList<SohbetSatiri> rows;
    rows.reserve(list.size());
    for (const auto &s : list)
        rows.append({s, m_genis && m_secili == s.id});
    // Matches rows by chat id, so a chat whose preview or unread count changed still counts as the
    // same row.
    m_liste->assign(rows, [](const SohbetSatiri &a, const SohbetSatiri &b) { return a.sohbet.id == b.sohbet.id; });
    m_alan->setCurrentWidget(m_liste);
}

void SohbetlerView::_sohbetSec(qint64 sohbetId)
{
    if (genisMi()) {
        // Choosing the chat that is already open keeps its screen, along with anything typed in
        // the composer.
        if (m_secili == sohbetId && m_detayView) return;
        m_secili = sohbetId;
        _listeyiGuncelle();
        _detayGoster();
        return;
    }
    // At most one panel is open at a time, so an earlier one goes before the new one is built.
    _paneliKapat();
    QWidget *host = window();
    auto *panel = new SohbetPaneli(host);
    m_panel = panel;
    // The panel belongs to the window and is deleted with a delay, so its callbacks can outlive
    // this view; the guarded pointer turns them into no-ops then.
    QPointer<SohbetlerView> self(this);
    panel->onKapat = [self] { if (self) self->_paneliKapat(); };
    auto *view = new SohbetDetayView(m_c, sohbetId, true, panel->kutu);
    view->setGeriEylemi([self] { if (self) self->_paneliKapat(); });
    panel->kutu->layout()->addWidget(view);
    m_panelView = view;
    panel->yerlestir();
    panel->show();
    panel->raise();
    if (!AppThemeContext(this).prefersReducedMotion()) {
        auto *anim = new QPropertyAnimation(panel->kutu, "pos", panel);
        // The end point is read from the box after yerlestir() has placed it, so that call must
        // come first. In a 1000-pixel window the box slides from x = 1000 to 480.
        const QPoint son = panel->kutu->pos();
        anim->setStartValue(QPoint(panel->width(), son.y()));
        anim->setEndValue(son);
        anim->setDuration(320);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // Keys the chat screen ignores climb to the panel, where Escape closes it; that works only
    // while the focus is inside the panel.
    view->setFocus();
}

// Does nothing without an open panel. It may be called from the panel's own key or mouse handler
// or from the chat's back button, so deletion waits for the event loop instead of destroying an
// object whose handler is still running.
void SohbetlerView::_paneliKapat()
{
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
    }
    m_panel = nullptr;
}

void SohbetlerView::_detayGoster()
{
    // A fresh screen for every chosen chat: its closing never closes the newly opened chat.
    if (m_detayView) {
        // Hidden at once, because deletion is deferred and the old screen would otherwise share
        // the layout with the new one until then.
        m_detayView->hide();
        m_detayView->deleteLater();
    }
    m_yerTutucu->setVisible(!m_secili);
    if (!m_secili) return;
    auto *view = new SohbetDetayView(m_c, *m_secili, false, m_detay);
    m_detay->layout()->addWidget(view);
    m_detayView = view;
}

// The wide form is a modal that closes before the new chat is selected here; the narrow form is
// pushed as a page of its own.
void SohbetlerView::_yeniSohbet()
{
    QPointer<SohbetlerView> self(this);
    auto c = m_c;
    if (genisMi()) {
        AdaptiveModal::open(this, QStringLiteral("Yeni Sohbet"), [self, c](QWidget *modal) -> QWidget * {
            auto *view = new YeniSohbetView(c, modal);
            view->setMinimumSize(520, 620);
            view->onSohbetAcildi = [self, view](qint64 id) {
                AdaptiveModal::close(view);
                if (self) self->_sohbetSec(id);
            };
            return view;
        }, 560);
        return;
    }
    // The controller is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while the temporary lambda and its captures are gone once this statement
    // ends, possibly with the coroutine still suspended.
    spawnDetached([](std::shared_ptr<MesajlasmaController> c) -> QCoro::Task<> {
        PageBuilder sayfa = [c] { return new YeniSohbetView(c); };
        QString ad = QStringLiteral("/mesajlar/yeni");
        PushOptions secenek;   // named: a defaulted aggregate inside the co_await is destroyed twice by GCC 12
        co_await Router::to(std::move(sayfa), std::move(ad), std::move(secenek));
    }(c), QStringLiteral("mesajlasma"));
}

QCoro::Task<> SohbetlerView::_silOnayi(qint64 sohbetId)
{
    // A local share keeps the controller usable after the waits, when this view may already be
    // gone; nothing after the dialog touches a member.
    auto c = m_c;
    QString baslik = QStringLiteral("Sohbeti sil");
    QString metin = QStringLiteral("Bu sohbeti listenizden silmek istediğinize emin misiniz?");
    QString sil = QStringLiteral("Sil");
    const bool evet = co_await showConfirmDialog(this, std::move(baslik), std::move(metin), std::move(sil), true);
    // Checked after the dialog, since another deletion may have started while it was open; this
    // one is then dropped without a message.
    if (!evet || c->silme.peekBusy())
        co_return;
    const auto sonuc = co_await c->sohbetSil(sohbetId);
    // Only failure is reported here, through a toast that needs no widget of this view.
    if (!sonuc)
        AppToast::error(QStringLiteral("Sohbet silinemedi. Bağlantınızı kontrol edip tekrar deneyin."), {.title = QStringLiteral("Hata")});
}
