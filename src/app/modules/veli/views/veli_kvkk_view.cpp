/*
 * Shows the parent's data deletion requests and lets them open a new one or withdraw one that is
 * still open. The page puts an information card, the new request button and a load region over the
 * controller's talepler in one column; talepKart() turns each request into a card. The button
 * starts talepDialogAc(), a coroutine that first checks the children's list and then shows an
 * error, a "no child" message or the form. Sending and withdrawing go through the same
 * VeliKvkkController, whose `islem` is bound to both buttons.
 */
#include "app/modules/veli/views/veli_kvkk_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/controllers/veli_kvkk_controller.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// How a status looks on a card. The colour is already resolved, so it is fixed when the card is
// built.
struct DurumGorunumu {
    QString label;
    QColor color;
    char32_t icon;
};

// Maps a status code to label, colour and icon. "tamamlandi" takes the danger colour and the
// delete icon, since here completion means the data was deleted. An unknown code falls through to
// its raw text in neutral grey, so a new status still shows.
DurumGorunumu durumOf(const QString &durum, const AppThemeContext &t)
{
    if (durum == QLatin1String("beklemede")) return {QStringLiteral("Bekliyor"), t.colors().warning.shade600, VeliIcons::saat};
    if (durum == QLatin1String("tamamlandi")) return {QStringLiteral("Tamamlandı"), t.colors().danger.shade600, VeliIcons::sil};
    if (durum == QLatin1String("iptal")) return {QStringLiteral("Geri çekildi"), t.colors().neutral.shade500, VeliIcons::geriCek};
    return {durum, t.colors().neutral.shade500, VeliIcons::bilgi};
}

// Explains the process in a tinted box. Its texts and icon get their colours through functions,
// and the box is painted by hand, so neither keeps a colour from construction time.
class BilgiKart : public ThemedWidget {
public:
    explicit BilgiKart(QWidget *parent) : ThemedWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppGap::sm(), AppGap::sm(), AppGap::sm(), AppGap::sm());
        row->addWidget(new GlyphIcon(VeliIcons::bilgi, 18, [](const AppThemeContext &t) { return t.colors().info.shade600; }, this),
                       0, Qt::AlignTop);
        auto *text = new AppText(QStringLiteral("Talebiniz kuruma iletilir; kurum değerlendirip onayladığında çocuğunuzun verileri "
                                                "silme/anonimleştirme sürecine alınır. Talebiniz işleme alınana kadar geri çekebilirsiniz."),
                                 [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().textPrimary); }, this);
        text->setWrap(true);
        row->addWidget(text, 1);
    }

protected:
    // Reads the theme on each paint, so a repaint is enough to pick up changed colours.
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(withAlpha(t.colors().info.shade500, 0.35), 1));
        p.setBrush(withAlpha(t.colors().info.shade500, 0.08));
        // A one pixel line is drawn half on each side of its path. Moving the path in by 0.5 keeps
        // it whole: in a widget 200 wide it runs from 0.5 to 199.5 instead of being cut at the
        // edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// Builds one request's card: status and child on top, the reason if one was given, then the date
// and, where the request allows it, the withdraw button. The record is only read here; what the
// button needs later is copied out of it.
QWidget *talepKart(const veli::KvkkTalep &talep, const std::shared_ptr<VeliKvkkController> &c)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xs());
    const AppThemeContext t(inner);
    const DurumGorunumu d = durumOf(talep.durum(), t);
    auto *top = new QHBoxLayout;
    const QColor color = d.color;
    top->addWidget(new GlyphIcon(d.icon, 18, [color](const AppThemeContext &) { return color; }, inner));
    // A name that is missing or just spaces becomes "Çocuk", so the card's heading is not blank.
    const QString ad = talep.cocukAdSoyad().trimmed().isEmpty() ? QStringLiteral("Çocuk") : talep.cocukAdSoyad().trimmed();
    top->addWidget(new AppText(ad, [](const AppThemeContext &th) {
        return th.text().bodyLarge.withWeight(700).withColor(th.colors().textPrimary);
    }, inner), 1);
    top->addWidget(new AppStatusPill(d.label, d.color, std::nullopt, inner));
    col->addLayout(top);
    if (talep.gerekce()) {
        auto *g = new AppText(*talep.gerekce(), [](const AppThemeContext &th) {
            return th.text().bodyMedium.withColor(th.colors().textSecondary);
        }, inner);
        g->setWrap(true);
        col->addWidget(g);
    }
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new GlyphIcon(VeliIcons::takvim, 14, [](const AppThemeContext &th) { return th.colors().textTertiary; }, inner));
    bottom->addWidget(new AppText(talep.olusturmaTarihi() ? AppFormat::dateMedium(*talep.olusturmaTarihi()) : QStringLiteral("—"),
                                  [](const AppThemeContext &th) { return th.text().labelMedium.withColor(th.colors().textTertiary); },
                                  inner), 1);
    // Whether a request can still be withdrawn is decided by the record, not from the status text
    // here.
    if (talep.iptalEdilebilir()) {
        auto *geri = new AppButton(QStringLiteral("Geri çek"), AppButton::Variant::text, inner);
        // The click comes long after this call, when the reference `talep` may no longer be valid,
        // so the closure holds the id alone.
        const qint64 id = talep.id();
        QObject::connect(geri, &QAbstractButton::clicked, geri, [c, id] { spawnDetached(c->iptal(id), QStringLiteral("veli.kvkk")); });
        bindBusy(geri, c->islem);
        bottom->addWidget(geri);
    }
    col->addLayout(bottom);
    return new AppCard(inner);
}

// Ends in one of three dialogs: children could not be read, no child, or the form. The arguments
// are taken by value because the coroutine goes on after the click handler that started it has
// returned.
QCoro::Task<> talepDialogAc(QPointer<QWidget> ctx, std::shared_ptr<VeliKvkkController> c)
{
    QList<CocukRef> cocuklar;
    auto cc = Di::findShared<VeliCocuklarimController>();
    // A copy of the children as known now; the open dialog does not follow later changes of the
    // list.
    if (cc) cocuklar = cc->cocuklar.peek();
    // The error counts only while there is no value: if a list was read before and a later reload
    // failed, the form still opens with the children already known.
    if (cc && !cc->liste.hasValue() && cc->liste.peekPhase() == LoadPhase::error) {
        // The children could not be read: that is no "no child". Say so, with a retry.
        ModalBodyBuilder hata = [cc](QWidget *modal) -> QWidget * {
            QPointer<QWidget> pm(modal);
            return new ErrorState(Lucide::circleAlert, QStringLiteral("Çocuk listesi yüklenemedi"), cc->liste.error(),
                                  ErrorStateAction{QStringLiteral("Tekrar dene"), Lucide::refreshCw, [cc, pm] {
                                      // Starts the reload and closes the dialog without waiting
                                      // for the answer. The form does not open by itself
                                      // afterwards; the parent presses the page's button again.
                                      cc->spawn(cc->yukle(true));
                                      if (pm) AdaptiveModal::close(pm);
                                  }});
        };
        co_await showAdaptiveModal(ctx, QStringLiteral("Çocuk listesi yüklenemedi"), std::move(hata));
        co_return;
    }
    // Without a child there is no id to send, so the form is not built at all.
    if (cocuklar.isEmpty()) {
        co_await showAdaptiveModal(ctx, QStringLiteral("Çocuk bulunamadı"), [](QWidget *) {
            auto *t = new AppText(QStringLiteral("Silme talebi açabilmek için hesabınıza bağlı bir çocuk olmalı."),
                                  [](const AppThemeContext &th) { return th.text().bodyMedium.withColor(th.colors().textSecondary); });
            t->setWrap(true);
            return t;
        });
        co_return;
    }
    // Named before awaiting: GCC 12 destroys a capturing closure inside a co_await expression twice.
    ModalBodyBuilder builder = [c, cocuklar](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("veliKvkkTalepDialog"));
        auto *col = new QVBoxLayout(body);
        col->setSpacing(AppGap::xsSm());
        // The selector is made even for one child, because the send button takes the id from it in
        // both cases.
        auto *secim = new QComboBox(body);
        secim->setAccessibleName(QStringLiteral("Çocuk"));
        // The id travels as the item's data, so two children of the same name stay distinct. The
        // first item added becomes the current one, which gives a valid choice without a click.
        for (const CocukRef &k : cocuklar)
            secim->addItem(QString(k->ad() + QLatin1Char(' ') + k->soyad()).trimmed(), k->id());
        if (cocuklar.size() > 1) {
            col->addWidget(new AppText(QStringLiteral("Çocuk"), [](const AppThemeContext &th) {
                return th.text().labelMedium.withWeight(700).withColor(th.colors().textSecondary);
            }, body));
            col->addWidget(secim);
        } else {
            // With one child there is nothing to choose. The box stays out of the layout and
            // hidden, yet belongs to `body`, so it lives as long as the form.
            secim->hide();
        }
        col->addWidget(new AppText(QStringLiteral("Gerekçe (opsiyonel)"), [](const AppThemeContext &th) {
            return th.text().labelMedium.withWeight(700).withColor(th.colors().textSecondary);
        }, body));
        auto *gerekce = new QPlainTextEdit(body);
        gerekce->setAccessibleName(QStringLiteral("Gerekçe (opsiyonel)"));
        gerekce->setFixedHeight(76);
        col->addWidget(gerekce);
        auto *sayac = new AppText(QStringLiteral("0/500"), [](const AppThemeContext &th) {
            return th.text().labelSmall.withColor(th.colors().textTertiary);
        }, body);
        sayac->setAlignment(Qt::AlignRight);
        col->addWidget(sayac);
        // Holds the reason to 500 characters while typing or pasting: a pasted text of 620 is cut
        // to 500 and the counter shows "500/500".
        QObject::connect(gerekce, &QPlainTextEdit::textChanged, gerekce, [gerekce, sayac] {
            QString text = gerekce->toPlainText();
            if (text.size() > 500) {
                text.truncate(500);
                // Setting the text would emit textChanged again and re-enter this handler, so the
                // editor's signals are blocked until the end of this block.
                const QSignalBlocker block(gerekce);
                gerekce->setPlainText(text);
                // setPlainText() puts the cursor at the start; without this line further typing
                // would go in front of the text.
                gerekce->moveCursor(QTextCursor::End);
            }
            sayac->setText(QString::number(text.size()) + QStringLiteral("/500"));
        });
        auto *not_ = new AppText(QStringLiteral("Bu talep kuruma iletilir. Onaylandığında çocuğunuzun verileri silme sürecine alınır."),
                                 [](const AppThemeContext &th) { return th.text().bodySmall.withColor(th.colors().textSecondary); }, body);
        not_->setWrap(true);
        col->addWidget(not_);
        auto *row = new QHBoxLayout;
        row->addStretch();
        auto *vazgec = new AppButton(QStringLiteral("Vazgeç"), AppButton::Variant::text, body);
        QObject::connect(vazgec, &QAbstractButton::clicked, body, [modal] { AdaptiveModal::close(modal); });
        row->addWidget(vazgec);
        auto *gonder = new AppButton(QStringLiteral("Talebi Gönder"), AppButton::Variant::filled, body);
        gonder->setFillColor(AppThemeContext(body).colors().danger.shade500);
        bindBusy(gonder, c->islem);
        QPointer<QWidget> pm(modal);
        // Reads the form at the click. The reason is trimmed, and one made of spaces alone is sent
        // as nullopt, not as an empty text.
        QObject::connect(gonder, &QAbstractButton::clicked, body, [c, secim, gerekce, pm] {
            const int id = secim->currentData().toInt();
            const QString text = gerekce->toPlainText().trimmed();
            const std::optional<QString> g = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
            // The values go in as parameters because the closure is gone after the first wait,
            // while the parameters stay in the coroutine's frame.
            spawnDetached([](std::shared_ptr<VeliKvkkController> c, int id, std::optional<QString> g, QPointer<QWidget> pm) -> QCoro::Task<> {
                const bool ok = co_await c->talepOlustur(id, g);
                // Closes on success alone; after a failure the form stays open with its text. `pm`
                // is empty if the parent closed the dialog during the sending.
                if (ok && pm) AdaptiveModal::close(pm, true);
            }(c, id, g, pm), QStringLiteral("veli.kvkk"));
        });
        row->addWidget(gonder);
        col->addLayout(row);
        return body;
    };
    // The dialog's result is not used: the list below follows the controller's talepler instead.
    QCoro::Task<QVariant> dialog = showAdaptiveModal(ctx, QStringLiteral("Veri Silme Talebi"), std::move(builder));
    co_await std::move(dialog);
}

} // namespace

// Builds the page once. The closures hold their own shared pointer `c`, so they do not reach
// through the view to its member.
VeliKvkkView::VeliKvkkView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Veri Silme Talebim"),
                     .subtitle = QStringLiteral("KVKK kapsamında çocuğunuzun verilerinin silinmesini isteyin"),
                     .bar = AppDetailPage::Bar::bold},
                    parent)
{
    setObjectName(QStringLiteral("veliKvkkView"));
    m_c = Di::findShared<VeliKvkkController>();
    PageRefresh::katil(this, m_c);
    auto c = m_c;
    ScrollColumn sc = makeScrollColumn(AppGap::sm());
    sc.column->addWidget(new BilgiKart(sc.content));
    // The dialog's coroutine can outlast the page, so it is given a guarded pointer instead of
    // `this`.
    QPointer<QWidget> self(this);
    sc.column->addWidget(new AppPrimaryButton(QStringLiteral("Yeni silme talebi"), VeliIcons::sil, [self, c] {
        spawnDetached(talepDialogAc(self, c), QStringLiteral("veli.kvkk"));
    }, VeliKit::butonOlculeri(), sc.content));
    sc.column->addWidget(new AppSectionLabel(QStringLiteral("Taleplerim"), QMargins(AppGap::xxs(), AppGap::md(), AppGap::xxs(), AppGap::xs())));
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Talepler yüklenemedi");
    views.empty = [] {
        return new EmptyState(VeliIcons::kvkk, QStringLiteral("Talep yok"),
                              QStringLiteral("Çocuğunuzun verileri için henüz bir silme talebiniz bulunmuyor."));
    };
    // A new list builds the cards anew, so a card does not have to update itself when its request
    // changes status.
    sc.column->addWidget(LoadRegion::of<QList<veli::KvkkTalep>>(sc.content, c->talepler, [c](const QList<veli::KvkkTalep> &list) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(AppGap::xs());
        for (const auto &t : list) l->addWidget(talepKart(t, c));
        return w;
    }, views));
    sc.column->addStretch();
    setBody(sc.finishCapped(720, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg())));
}

VeliKvkkView::~VeliKvkkView() = default;
