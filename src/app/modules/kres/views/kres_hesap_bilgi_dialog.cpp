/*
 * Shows a dialog with one send button for SMS and one for e-mail, and sends through a controller
 * that the dialog creates. A click starts the controller's coroutine and returns at once; the
 * outcome comes back through the controller's reactive state, which an effect in each button turns
 * into label, enabled state, spinner and repaint. The free coroutine at the top of the public part
 * wraps the whole exchange: it builds the dialog, shows it and waits until it is closed. The
 * destructor closes the controller, so a late answer finds nothing left to update.
 */
#include "app/modules/kres/views/kres_hesap_bilgi_dialog.h"

#include "app/core/page/controller_scope.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "platform/overlay/dialog_host.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

using Kanal = KresHesapBilgiController::Kanal;

namespace Glyph {
// Code points from Unicode's private use area: they have a meaning only in the icon font that
// draws them.
inline constexpr char32_t baslik = 0xE155;      // send
inline constexpr char32_t sms = 0xE166;         // smartphone
inline constexpr char32_t eposta = 0xE112;      // mail
inline constexpr char32_t gonderildi = 0xE225;  // circle-check
inline constexpr char32_t chevron = 0xE073;     // chevron-right
} // namespace Glyph

// A channel: icon, label over the address, and an end mark; painted from the channel's state.
class KanalButonu : public HoverButton {
public:
    // The controller is held by reference, so the button does not keep it alive.
    KanalButonu(KresHesapBilgiController &c, Kanal kanal, QWidget *parent) : HoverButton(parent), m_c(c), m_kanal(kanal)
    {
        setObjectName(kanal == Kanal::sms ? QStringLiteral("kanalSms") : QStringLiteral("kanalEposta"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // draws its own focus mark
        setMinimumHeight(60);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_spinner = new ProgressSpinner(18, 2, this);
        m_spinner->hide();
        // Follows the channel's state; the texts a reader hears change with it.
        effect(this, [this] {
            const bool sending = m_kanal == Kanal::sms ? m_c.smsGonderme.busy() : m_c.epostaGonderme.busy();
            const bool sent = m_kanal == Kanal::sms ? m_c.smsGonderildi() : m_c.epostaGonderildi();
            // Stored before the texts are set, because etiket() reads m_sent; the other way round
            // the button would show the label of the previous state. paintEvent() uses both copies
            // too.
            m_sending = sending;
            m_sent = sent;
            setEnabled(m_c.etkin(m_kanal));
            setText(etiket());
            setAccessibleName(etiket());
            setAccessibleDescription(ikinciSatir());
            m_spinner->setVisible(sending);
            // Colour, icon and end mark are painted by hand from the stored state, so a state
            // change has to ask for a repaint itself.
            update();
        });
    }

    QString etiket() const
    {
        if (m_sent) return QStringLiteral("Gönderildi");
        return m_kanal == Kanal::sms ? QStringLiteral("SMS ile Gönder") : QStringLiteral("E-posta ile Gönder");
    }
    // Gives the address when the channel can be used and otherwise the reason why it can't. The
    // same text is painted as the second line and read out as the accessible description.
    QString ikinciSatir() const
    {
        if (m_c.kullanilabilir(m_kanal)) return m_kanal == Kanal::sms ? m_c.telefon() : m_c.email();
        return m_kanal == Kanal::sms ? QStringLiteral("Telefon girilmedi") : QStringLiteral("E-posta girilmedi");
    }
    QSize sizeHint() const override { return QSize(300, 60); }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        HoverButton::resizeEvent(e);
        // Centres the 18 pixel spinner 14 pixels from the right edge: at 300 x 60 it lands at x =
        // 268, y = 21. The chevron is painted in the same column, which is why paintEvent() leaves
        // it out during a send.
        m_spinner->move(width() - 14 - 18, (height() - 18) / 2);
    }
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const auto &c = t.colors();
        const bool available = m_c.kullanilabilir(m_kanal);
        const QColor accent = m_sent ? c.success.shade500 : c.primary.shade500;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half pixel inset puts a 1 pixel outline on whole pixels; on the bare rectangle it
        // would be blurred and partly cut off at the edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(r, t.radius().md, t.radius().md);
        if (available) {
            // Hover deepens the tint only while the button is enabled. Focus is shown by the
            // thicker, stronger outline below, in place of the ring turned off in the constructor.
            p.fillPath(path, withAlpha(accent, isHovered() && isEnabled() ? 0.14 : 0.08));
            p.setPen(QPen(withAlpha(accent, hasFocus() ? 0.9 : 0.4), hasFocus() ? 2 : 1));
        } else {
            p.fillPath(path, c.surfaceMuted);
            p.setPen(QPen(c.border, 1));
        }
        p.drawPath(path);

        const QColor iconColor = available ? accent : c.textTertiary;
        const char32_t icon = m_sent ? Glyph::gonderildi : (m_kanal == Kanal::sms ? Glyph::sms : Glyph::eposta);
        AppIcons::paint(p, QRectF(14, 0, 22, height()), icon, iconColor, 22);

        // Text starts 12 pixels after the icon, which ends at 36, and stops 8 pixels before the
        // end mark: at width 300, w is 212, so the text ends at 260 and the mark begins at 268.
        const double x = 48, w = width() - x - 40;
        const TextStyle ts = t.text().titleSmall.withColor(available ? c.textPrimary : c.textTertiary);
        const TextStyle ss = t.text().labelSmall.withColor(c.textTertiary);
        const QFont tf = ComponentPaint::font(ts), sf = ComponentPaint::font(ss);
        const double th = QFontMetricsF(tf).height(), sh = QFontMetricsF(sf).height();
        // Centres both lines and the 2 pixel gap as one block. With line heights of 20 and 16 in a
        // height of 60, top is 11 and the second line starts at 33.
        const double top = (height() - th - sh - 2) / 2;
        p.setFont(tf);
        p.setPen(ts.color);
        p.drawText(QRectF(x, top, w, th), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(tf).elidedText(etiket(), Qt::ElideRight, w));
        p.setFont(sf);
        p.setPen(ss.color);
        p.drawText(QRectF(x, top + th + 2, w, sh), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(sf).elidedText(ikinciSatir(), Qt::ElideRight, w));
        if (available && !m_sent && !m_sending)
            AppIcons::paint(p, QRectF(width() - 32, 0, 18, height()), Glyph::chevron, accent, 18);
    }

private:
    KresHesapBilgiController &m_c;
    Kanal m_kanal;
    ProgressSpinner *m_spinner;
    bool m_sending = false;
    bool m_sent = false;
};

} // namespace

// The strings are taken by value, so they live in the coroutine's own frame and can be moved on
// into the dialog.
QCoro::Task<> kresGirisBilgilendirDialog(QWidget *context, QString email, QString rolEtiketi, QString sifre,
                                         QString telefon, int userId)
{
    auto *dialog = new KresHesapBilgiDialog(userId, std::move(rolEtiketi), email.trimmed(), telefon.trimmed(),
                                            std::move(sifre));
    DialogOptions options;
    options.context = context;
    options.name = QStringLiteral("kres-giris-bilgilendir");
    options.accessibleName = QStringLiteral("Giriş Bilgilerini İlet");
    options.preferredWidth = 440;
    options.maxWidth = 440;
    // The dialog's own layout already sets the padding around its content.
    options.margins = QMargins(0, 0, 0, 0);
    // The task carries no result: the caller learns that the dialog was closed, not whether
    // anything was sent.
    co_await DialogHost::show(dialog, options);
}

// The controller is made in the initialiser list because the body already needs it, for the text
// and for the references the buttons keep.
KresHesapBilgiDialog::KresHesapBilgiDialog(int userId, QString rolEtiketi, QString email, QString telefon, QString sifre,
                                           QWidget *parent)
    : KresDialogSurface(parent),
      m_controller(ControllerScope::make<KresHesapBilgiController>(this, userId, std::move(rolEtiketi), std::move(email),
                                                                   std::move(telefon), std::move(sifre)))
{
    setObjectName(QStringLiteral("kresHesapBilgiDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QStringLiteral("Giriş Bilgilerini İlet"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(AppGap::lg(), AppGap::mdLg(), AppGap::lg(), AppGap::md());
    col->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setSpacing(AppGap::xsSm());
    head->addWidget(new GlyphIcon(Glyph::baslik, 22, [](const AppThemeContext &c) { return c.colors().primary.shade600; }, this));
    auto *title = new AppText(QStringLiteral("Giriş Bilgilerini İlet"), [](const AppThemeContext &c) {
        return c.text().titleMedium.withWeight(800).withColor(c.colors().textPrimary);
    }, this);
    head->addWidget(title, 1);
    col->addLayout(head);
    col->addSpacing(AppGap::sm());

    // The role label is read back from the controller, since the parameter was moved into it above
    // and its content can no longer be relied on.
    auto *metin = new AppText(m_controller->rolEtiketi()
                                  + QStringLiteral(" için giriş bilgilerini (e-posta + şifre) SMS ve/veya e-posta ile "
                                                   "gönderebilirsiniz. İstediğiniz butona basın."),
                              [](const AppThemeContext &c) { return c.text().bodySmall.withColor(c.colors().textSecondary); },
                              this);
    metin->setObjectName(QStringLiteral("hesapBilgiMetni"));
    metin->setWrap(true);
    col->addWidget(metin);
    col->addSpacing(AppGap::md());

    // The click handlers capture this plain pointer, so they add no owner to the controller. Their
    // connections have the dialog as context, and Qt removes them together with it.
    KresHesapBilgiController *c = m_controller.get();
    auto *sms = new KanalButonu(*c, Kanal::sms, this);
    auto *eposta = new KanalButonu(*c, Kanal::email, this);
    // Detached, so the click handler doesn't wait for the send. Progress reaches the button
    // through the state its effect reads.
    connect(sms, &QAbstractButton::clicked, this, [c] { spawnDetached(c->gonder(Kanal::sms), QStringLiteral("kres.hesap")); });
    connect(eposta, &QAbstractButton::clicked, this,
            [c] { spawnDetached(c->gonder(Kanal::email), QStringLiteral("kres.hesap")); });
    // Kept as QAbstractButton, since KanalButonu is local to this source and the header can't name
    // it.
    m_sms = sms;
    m_eposta = eposta;
    col->addWidget(sms);
    col->addSpacing(AppGap::xsSm());
    col->addWidget(eposta);
    col->addSpacing(AppGap::md());

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    auto *kapat = new AppButton(QStringLiteral("Kapat"), AppButton::Variant::text, this);
    kapat->setAccessibleName(QStringLiteral("Kapat"));
    connect(kapat, &QAbstractButton::clicked, this, [this] { DialogHost::close(this); });
    m_kapat = kapat;
    actions->addWidget(kapat);
    col->addLayout(actions);
}

KresHesapBilgiDialog::~KresHesapBilgiDialog()
{
    // An answer that arrives after this changes nothing and shows no toast.
    m_controller->close();
}

QAbstractButton *KresHesapBilgiDialog::kanalButonu(KresHesapBilgiController::Kanal kanal) const
{
    // Any channel other than sms yields the e-mail button.
    return kanal == Kanal::sms ? m_sms : m_eposta;
}
