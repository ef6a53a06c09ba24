/*
 * Supplies the shared parts of the parent pages: option sets for kit rows and buttons, a photo
 * source chooser, a round child avatar and the strip of the active child. The strip follows the
 * controller through an effect, fills its own avatar and labels from the active child, and opens
 * the child selector on a click or key. Both widgets paint their background themselves and let
 * child widgets draw over it.
 */
#include "app/modules/veli/widgets/veli_kit.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/focus_ring.h"
#include "app/core/ui/keyboard_activation.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/widgets/veli_cocuk_secici.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

// ---- helpers -----------------------------------------------------------------------------------

AppListTileOptions VeliKit::satirOlculeri(std::optional<QColor> accent)
{
    return {.accent = accent, .rowPadding = AppGap::xsSm(), .lineGap = AppGap::hair(), .minHeight = 56, .mutedSubtitle = false, .hoverWash = false};
}

AppPrimaryButtonOptions VeliKit::butonOlculeri()
{
    return {.radius = 14, .deepGradient = true, .softShadow = true, .flatWhenInert = true};
}

QCoro::Task<std::optional<ImageSource>> VeliKit::fotoKaynagi(QWidget *context, QString baslik)
{
    // Each row closes the modal with its source as an int, and that value comes back here as the
    // awaited QVariant.
    const QVariant secim = co_await showAdaptiveModal(context, std::move(baslik), [](QWidget *ctx) {
        auto *body = new QWidget;
        auto *col = new QVBoxLayout(body);
        const auto row = [ctx, col, body](const QString &label, char32_t icon, ImageSource kaynak) {
            col->addWidget(new AppListTile(icon, label, std::nullopt, [ctx, kaynak] { AdaptiveModal::close(ctx, int(kaynak)); },
                                           satirOlculeri(), body));
        };
        row(QStringLiteral("Kamera"), VeliIcons::kamera, ImageSource::Camera);
        row(QStringLiteral("Galeriden Seç"), VeliIcons::fotoVideo, ImageSource::Gallery);
        return body;
    });
    // An invalid QVariant means closed without a choice. It has to be caught first, because
    // toInt() would give 0 for it, which could pass for a source.
    if (!secim.isValid()) co_return std::nullopt;
    co_return ImageSource(secim.toInt());
}

// ---- VeliCocukAvatar ---------------------------------------------------------------------------

VeliCocukAvatar::VeliCocukAvatar(CocukRef cocuk, int size, bool bordered, QWidget *parent)
    : ThemedWidget(parent), m_size(size), m_bordered(bordered)
{
    setObjectName(QStringLiteral("veliCocukAvatar"));
    setFixedSize(size, size);
    m_image = new NetworkImageView(this);
    // With a border, a size of 52 gives an inset of 2, a 48-pixel image and a corner radius of 24,
    // so the photo fills the inner circle exactly.
    const int inset = bordered ? 2 : 0;
    m_image->setGeometry(inset, inset, size - 2 * inset, size - 2 * inset);
    m_image->setCornerRadius((size - 2 * inset) / 2.0);
    setCocuk(std::move(cocuk));
}

void VeliCocukAvatar::setCocuk(CocukRef cocuk)
{
    m_cocuk = std::move(cocuk);
    const QString foto = m_cocuk && m_cocuk->fotoUrl() ? *m_cocuk->fotoUrl() : QString();
    m_address = ModelOkuma::absoluteFotoUrl(foto);
    // The image view lies over the painted icon, so it must be hidden when there is no address.
    m_image->setVisible(!m_address.isEmpty());
    if (!m_address.isEmpty()) m_image->setUrl(QUrl(m_address));
    setAccessibleName(m_cocuk ? m_cocuk->fullName() : QString());
    update();
}

void VeliCocukAvatar::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    QPainterPath circle;
    circle.addEllipse(r);
    // The outer disc is filled first; the smaller one drawn over it leaves a ring two pixels wide.
    if (m_bordered) p.fillPath(circle, withAlpha(Qt::white, 0.5));
    const QRectF inner = m_bordered ? r.adjusted(2, 2, -2, -2) : r;
    QPainterPath in;
    in.addEllipse(inner);
    p.fillPath(in, t.isDark() ? withAlpha(t.colors().primary.shade500, 0.2) : t.colors().primary.shade50);
    if (m_address.isEmpty()) AppIcons::paint(p, inner, VeliIcons::cocuk, t.colors().primary.shade500, m_size / 2.0);
}

// ---- VeliAktifCocukSeridi ----------------------------------------------------------------------

VeliAktifCocukSeridi::VeliAktifCocukSeridi(QWidget *parent) : ThemedWidget(parent)
{
    setObjectName(QStringLiteral("veliAktifCocukSeridi"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppGap::sm(), AppGap::xs(), AppGap::sm(), AppGap::xs());
    row->setSpacing(AppGap::xsSm());
    // Made without a child; follow() sets the real one.
    m_avatar = new VeliCocukAvatar(nullptr, 32, false, this);
    row->addWidget(m_avatar);
    auto *col = new QVBoxLayout;
    col->setSpacing(0);
    m_name = new AppText(QString(), [](const AppThemeContext &c) {
        return c.text().bodyMedium.withWeight(800).withColor(c.colors().textPrimary);
    }, this);
    m_name->setObjectName(QStringLiteral("aktifCocukAdi"));
    col->addWidget(m_name);
    m_sinif = new AppText(QString(), [](const AppThemeContext &c) {
        return c.text().labelSmall.withColor(c.colors().textSecondary);
    }, this);
    col->addWidget(m_sinif);
    row->addLayout(col, 1);
    row->addWidget(new GlyphIcon(VeliIcons::degistir, 18, [](const AppThemeContext &c) { return c.colors().primary.shade500; }, this));
    auto *word = new AppText(QStringLiteral("Değiştir"), [](const AppThemeContext &c) {
        return c.text().labelMedium.withWeight(700).withColor(c.colors().primary.shade500);
    }, this);
    row->addWidget(word);
    hide();
    // The values follow() reads from the controller are what makes it run again, so they have to
    // be read inside it.
    effect(this, [this] { follow(); });
}

void VeliAktifCocukSeridi::follow()
{
    auto c = Di::isRegistered<VeliCocuklarimController>() ? Di::findShared<VeliCocuklarimController>() : nullptr;
    const CocukRef aktif = c ? c->aktifCocuk() : nullptr;
    // The count is read even when there is no active child, before any return, so the effect
    // depends on both values. An active child with a count of 1 keeps the strip hidden; with 2 it
    // shows.
    const int count = c ? int(c->cocuklar().size()) : 0;
    const bool shown = aktif && count >= 2;
    setVisible(shown);
    // The hidden labels keep their old texts, which are replaced in the run that shows the strip
    // again.
    if (!shown) return;
    m_avatar->setCocuk(aktif);
    m_name->setText(aktif->fullName());
    const QString sinif = aktif->sinifAd().value_or(QString());
    m_sinif->setText(sinif);
    m_sinif->setVisible(!sinif.isEmpty());
    // The strip acts as one button, so its name carries both the child and the action for a screen
    // reader.
    setAccessibleName(QStringLiteral("Aktif çocuk: ") + aktif->fullName() + QStringLiteral(", Değiştir"));
}

void VeliAktifCocukSeridi::activate() { openVeliCocukSecici(this); }

void VeliAktifCocukSeridi::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withAlpha(t.colors().primary.shade500, 0.25), 1));
    p.setBrush(withAlpha(t.colors().primary.shade500, 0.08));
    p.drawRoundedRect(r, 12, 12);
    // Drawn last so that the fill does not cover the ring.
    if (hasFocus()) FocusRing::paint(p, QRectF(rect()), 12, t, t.colors().surface);
}

void VeliAktifCocukSeridi::mouseReleaseEvent(QMouseEvent *e)
{
    // A release outside the strip is no click and goes to the base class.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        activate();
        return;
    }
    ThemedWidget::mouseReleaseEvent(e);
}

void VeliAktifCocukSeridi::keyPressEvent(QKeyEvent *e)
{
    if (KeyboardActivation::activates(e)) {
        activate();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}
