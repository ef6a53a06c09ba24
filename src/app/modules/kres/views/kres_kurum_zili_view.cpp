/*
 * Lists the arrival notices as cards and lets the staff move a notice on by one state. The
 * scaffold takes its body as a constructor argument, so parcalar() builds the scroll column and
 * the controller first, and the private constructor then hands the body to the base and keeps the
 * controller. LoadRegion follows c->kayitlar and turns a loaded list into cards through zilKarti.
 * A card's button sends the next state back through the same controller's durumGuncelle.
 */
#include "app/modules/kres/views/kres_kurum_zili_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_kurum_zili_controller.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/theme/app_theme_context.h"
#include "platform/reactive/async.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using Ctl = std::shared_ptr<KresKurumZiliController>;

// Builds the card of one notice. The state decides the button: "beklemede" offers "Gördüm" and
// sends "goruldu", "tamamlandi" has no button, and whatever else is in between offers the last
// step and sends "tamamlandi".
QWidget *zilKarti(Ctl c, const KurumZiliBildirim &b)
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    const AppStil::ColorFn renk = b.teslim() ? AppStil::ColorFn([](const AppThemeContext &t) { return t.colors().info.shade500; })
                                    : AppStil::ColorFn([](const AppThemeContext &t) { return t.colors().warning.shade500; });
    row->addWidget(appIkonKutusu(b.teslim() ? Lucide::house : Lucide::logOut, renk, 42, inner), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(appMetin(b.cocukAd(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, inner), 1);
    // The icon box takes renk as a function of the theme, but the badge takes a finished colour,
    // so renk is evaluated here once against the theme of inner.
    nameRow->addWidget(new AppStatusBadge(b.teslim() ? QStringLiteral("Teslim") : QStringLiteral("Alma"), renk(AppThemeContext(inner)), inner));
    texts->addLayout(nameRow);
    // A missing arrival time prints as "?", giving "~? dk" where a value of 5 gives "~5 dk"; the
    // state is added at the end only when it is not empty.
    QString satir = b.veliAd() + QStringLiteral(" • ~") + b.etaDakika().value_or(QStringLiteral("?")) + QStringLiteral(" dk • ") + b.saat();
    if (!b.durum().isEmpty()) satir += QStringLiteral(" • ") + b.durum();
    texts->addWidget(appIkincilMetin(satir, inner));
    if (b.aciklama() && !b.aciklama()->isEmpty()) {
        auto *not_ = appIkincilMetin(*b.aciklama(), inner);
        not_->setWrap(true);
        not_->setMaxLines(2);
        texts->addWidget(not_);
    }
    if (b.durum() != QLatin1String("tamamlandi")) {
        const bool bekliyor = b.durum() == QLatin1String("beklemede");
        const QString label = bekliyor ? QStringLiteral("Gördüm") : QStringLiteral("Tamamlandı işaretle");
        auto *dugme = new AppActionButton(label, AppActionButton::Variant::outlined, inner);
        dugme->setAccessibleName(label + QStringLiteral(": ") + b.cocukAd());
        // b is a reference into the list being rendered, while the click comes later, so the
        // lambda takes copies of the id and the next state.
        const qint64 id = b.id();
        const QString yeni = bekliyor ? QStringLiteral("goruldu") : QStringLiteral("tamamlandi");
        QObject::connect(dugme, &QAbstractButton::clicked, inner, [c, id, yeni] {
            // The coroutine lambda captures nothing and takes its values as parameters: parameters
            // are copied into the coroutine's frame, whereas captures would be gone with the
            // temporary lambda once the call suspends.
            if (!c->isClosed()) spawnDetached([](Ctl c, qint64 id, QString d) -> QCoro::Task<> { co_await c->durumGuncelle(id, d); }(c, id, yeni),
                                              QStringLiteral("kres.kurumZili"));
        });
        auto *h = new QHBoxLayout;
        h->addWidget(dugme);
        h->addStretch();
        texts->addLayout(h);
    }
    row->addLayout(texts, 1);
    if (b.fotoUrl() && !b.fotoUrl()->isEmpty()) {
        auto *foto = new NetworkImageView(inner);
        foto->setFixedSize(48, 48);
        foto->setCornerRadius(8);
        foto->setUrl(QUrl(*b.fotoUrl()));
        row->addWidget(foto, 0, Qt::AlignTop);
    }
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
    card->setObjectName(QStringLiteral("zilKarti"));
    card->setAccessibleName(b.cocukAd());
    return appTamYukseklik(card);
}

} // namespace

// What has to exist before the base class is constructed: the finished body, and the controller
// its callbacks already use.
struct KresKurumZiliView::Parcalar {
    QWidget *govde;
    Ctl c;
};

KresKurumZiliView::Parcalar KresKurumZiliView::parcalar()
{
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    auto c = ControllerScope::make<KresKurumZiliController>(body.content);
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Bildirimler yüklenemedi");
    views.empty = [] {
        return new AppEmptyState(Lucide::bell, QStringLiteral("Bekleyen bildirim yok"),
                                 QStringLiteral("Veli \"kapıdayım\" zilini çaldığında burada görünür."));
    };
    body.column->addWidget(LoadRegion::of<QList<KurumZiliBildirim>>(nullptr, c->kayitlar, [c](const QList<KurumZiliBildirim> &list) -> QWidget * {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xs());
        // The cards share ownership of the controller through c, so a button's handler can still
        // ask isClosed() after the page has let go of its own reference.
        for (const KurumZiliBildirim &b : list) v->addWidget(zilKarti(c, b));
        return w;
    }, std::move(views)));
    return {appListeSonu(body), c};
}

KresKurumZiliView::KresKurumZiliView(QWidget *parent) : KresKurumZiliView(parcalar(), parent) {}

KresKurumZiliView::KresKurumZiliView(Parcalar p, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Kurum Zili"),
                        .subtitle = QStringLiteral("Veli geliş bildirimleri — kim, hangi çocuk, kaç dk içinde"),
                        .body = p.govde},
                       parent),
      m_c(std::move(p.c))
{
    setObjectName(QStringLiteral("kresKurumZiliView"));
    PageRefresh::katil(this, m_c);
}

KresKurumZiliView::~KresKurumZiliView() = default;
