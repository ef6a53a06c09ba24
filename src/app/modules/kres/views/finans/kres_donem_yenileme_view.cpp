#include "app/modules/kres/views/finans/kres_donem_yenileme_view.h"

#include "app/core/page/load_notice.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/page/load_region.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_sozlesme_controller.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace KayitKit;

namespace {

const QString kLog = QStringLiteral("kres.finans.yenileme");
using Satir = boost::json::object;

// A full-width strip tinted with `family` (500 at 8 %, its border at 30 %).
class OzetSerit : public ThemedWidget {
public:
    OzetSerit(qint64 sayi, QWidget *parent = nullptr) : ThemedWidget(parent), m_sayi(sayi)
    {
        setObjectName(QStringLiteral("yenilemeOzet"));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm());
        h->setSpacing(AppGap::xsSm());
        const bool bos = sayi == 0;
        const ColorFn renk = bos ? ColorFn([](const AppThemeContext &t) { return t.colors().success.shade600; })
                                 : ColorFn([](const AppThemeContext &t) { return t.colors().warning.shade600; });
        h->addWidget(new GlyphIcon(bos ? Lucide::circleCheck : Lucide::triangleAlert, 20, renk, this));
        m_text = bos ? QStringLiteral("Tüm aktif kayıtlar güncel.")
                     : QString::number(sayi) + QStringLiteral(" kayıt yenileme bekliyor (60 gün içinde / süresi dolmuş).");
        auto *t = appMetin(m_text, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, this);
        t->setWrap(true);
        h->addWidget(t, 1);
        setAccessibleName(m_text);
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const QColor c = m_sayi == 0 ? t.colors().success.shade500 : t.colors().warning.shade500;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = c, border = c;
        fill.setAlphaF(0.08);
        border.setAlphaF(0.3);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    qint64 m_sayi;
    QString m_text;
};

QWidget *bos()
{
    auto *e = finansEmptyState(Lucide::circleCheck, QStringLiteral("Yenileme gerekmiyor"),
                               QStringLiteral("Önümüzdeki 60 günde süresi dolan aktif sözleşme yok."));
    e->setObjectName(QStringLiteral("yenilemeBos"));
    return e;
}

QWidget *kart(std::shared_ptr<KresSozlesmeController> c, const Satir &s)
{
    auto *inner = new QWidget;
    auto *v = new QVBoxLayout(inner);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xs());
    const QString baslik = KayitJson::var(s, "baslik") ? KayitJson::metin(s, "baslik") : QStringLiteral("Sözleşme");
    const QString bitisMetni = KayitJson::metin(s, "bitis");
    const auto bitis = KresSozlesmeController::bitisOf(s);
    QString pill;
    ColorFn renk;
    if (!bitis) {
        pill = QStringLiteral("Bitiş tarihi yok");
        renk = [](const AppThemeContext &t) { return t.colors().textSecondary; };
    } else if (KresSozlesmeController::suresiDoldu(s)) {
        pill = QStringLiteral("Süresi doldu (") + bitisMetni + QLatin1Char(')');
        renk = [](const AppThemeContext &t) { return t.colors().danger.shade500; };
    } else {
        const qint64 gun = QDateTime::currentDateTime().secsTo(*bitis) / 86400;
        pill = QString::number(gun) + QStringLiteral(" gün kaldı (") + bitisMetni + QLatin1Char(')');
        renk = [](const AppThemeContext &t) { return t.colors().warning.shade600; };
    }
    auto *top = new QHBoxLayout;
    top->setSpacing(AppGap::xs());
    top->addWidget(appMetin(baslik, [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, inner), 1);
    top->addWidget(new AppStatusBadge(pill, renk(AppThemeContext(inner)), inner));
    v->addLayout(top);
    const QString kim = !KayitJson::metin(s, "cocuk_adi").isEmpty() ? KayitJson::metin(s, "cocuk_adi") : KayitJson::metin(s, "taraf_adi");
    if (!kim.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppGap::xxsXs());
        row->addWidget(new GlyphIcon(Lucide::user, 14, [](const AppThemeContext &t) { return t.colors().textSecondary; }, inner));
        row->addWidget(soluk(kim, inner), 1);
        v->addLayout(row);
    }
    auto *btn = new AppActionButton(QStringLiteral("Yenile (+1 yıl)"), AppActionButton::Variant::text, inner);
    btn->setAccessibleName(QStringLiteral("Yenile (+1 yıl): ") + baslik);
    const std::optional<qint64> id = KresSozlesmeController::idOf(s);
    // A renewal under way keeps its button closed, so a second confirmation cannot follow.
    if (id) effect(btn, [c, id, btn] { btn->setEnabled(!c->yenilemeler.busy(*id)); });
    QPointer<QWidget> ctx(inner);
    QObject::connect(btn, &QAbstractButton::clicked, inner, [ctx, c, s] {
        if (ctx) KresDonemYenilemeView::yenileOnay(ctx, c, s);
    });
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btn);
    v->addLayout(alt);
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd()});
    card->setObjectName(QStringLiteral("yenilemeKarti"));
    card->setAccessibleName(baslik);
    return card;
}

QWidget *govde(std::shared_ptr<KresSozlesmeController> shared)
{
    KresSozlesmeController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // The contract figures and the children (the form's picker) load with the page; the page
    // draws neither, so their failure shows here.
    col->addWidget(LoadNotice::banner(content,
                                      {{c->istatistik, QStringLiteral("Sözleşme istatistiği alınamadı")},
                                       {c->cocuklar, QStringLiteral("Çocuklar yüklenemedi"), [c] { c->cocuklariYenile(); }}},
                                      [c] { c->retry(); }));
    // Not capped at one line's height: on a narrow window the strip's text wraps.
    // Counted only over contracts that arrived: a failed or running load is no "all up to date".
    col->addWidget(new Reactive(content, [c](Reactive &r) {
        r.set(c->tumSozlesmeler.hasValue() ? new OzetSerit(c->yenilemeGerekenler().size()) : nullptr);
    }));
    col->addWidget(LoadRegion::of<QList<Satir>>(
        content, c->tumSozlesmeler,
        [shared](const QList<Satir> &) -> QWidget * {
            return satirlar([shared] {
                const QList<Satir> list = shared->yenilemeGerekenler();
                if (list.isEmpty()) return QList<QWidget *>{bos()};
                QList<QWidget *> rows;
                for (const Satir &s : list) rows << kart(shared, s);
                return rows;
            });
        },
        {.empty = &bos, .retry = [c] { c->retry(); }, .errorTitle = QStringLiteral("Sözleşmeler yüklenemedi")}));
    return sayfaBitir(body);
}

} // namespace

KresDonemYenilemeView::KresDonemYenilemeView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Dönem / Kayıt Yenileme"),
                        .subtitle = QStringLiteral("Süresi dolan/dolacak kayıtların yenilenmesi"),
                        .body = govde(Di::findShared<KresSozlesmeController>())},
                       parent),
      m_c(Di::findShared<KresSozlesmeController>())
{
    setObjectName(QStringLiteral("kresDonemYenilemeView"));
    // Every contract, whatever the contracts page filters.
    m_c->spawn(m_c->tumunuYukle());
    PageRefresh::katil(this, m_c);
    // The shared controller read the children on opening; a refresh asks them again too.
    PageRefresh::katil(this, [c = m_c] { c->cocuklariYenile(); });
}

void KresDonemYenilemeView::yenileOnay(QWidget *context, std::shared_ptr<KresSozlesmeController> c, boost::json::object row)
{
    const QString baslik = KayitJson::var(row, "baslik") ? KayitJson::metin(row, "baslik") : QStringLiteral("Sözleşme");
    const QString mesaj = baslik + QStringLiteral(" bir yıl uzatılarak yeni dönem sözleşmesi oluşturulacak; mevcut sözleşme \"sona erdi\" olarak işaretlenecek.");
    spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<KresSozlesmeController> c, boost::json::object row, QString mesaj) -> QCoro::Task<> {
        if (!ctx) co_return;
        const auto sonuc = co_await showConfirmDialog(ctx, QStringLiteral("Sözleşmeyi yenile"), mesaj, QStringLiteral("Yenile"));
        if (!sonuc) co_return;
        co_await c->yenile(std::move(row));
    }(QPointer<QWidget>(context), c, std::move(row), mesaj), kLog);
}
