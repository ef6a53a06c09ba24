#include "app/modules/kres/views/kres_akis_view.h"

#include "app/core/page/load_region.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/modules/kres/controllers/kres_akis_controller.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/ortak/widgets/akis_feed.h"
#include "app/services/api_services/akis_api_service.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

using C = KresAkisController;

std::shared_ptr<C> controllerOf()
{
    if (auto c = Di::findShared<C>())
        return c;
    auto c = std::make_shared<C>();
    Di::put(c);
    return c;
}

AkisFeed *akisFeed(C &c, QMargins padding, QWidget *parent)
{
    auto *feed = new AkisFeed(
        c.posts, c.loading, c.loadingMore, c.hasMore, [&c] { return c.yukle(); },
        [&c] { c.spawn(c.dahaFazlaYukle()); },
        [parent](const AkisModel &post) { KresAkisView::yorumlariAc(parent, post); }, padding, parent);
    feed->setObjectName(QStringLiteral("kresAkisFeed"));
    return feed;
}

// The desktop body: a bordered surface box of at most `maxWidth`, the feed inside it.
class AkisKutusu : public KresOutlinedBox {
public:
    using KresOutlinedBox::KresOutlinedBox;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Clipped corners: the feed's rows never paint over the rounded outline.
        const AppThemeContext t(this);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), t.radius().md, t.radius().md);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
};

QWidget *masaustuGovde(C &c, double maxWidth, QWidget *parent)
{
    const AppThemeContext t(parent);
    const int lg = int(t.spacing().lg);
    auto *kutu = new AkisKutusu;
    auto *l = new QVBoxLayout(kutu);
    l->setContentsMargins(1, 1, 1, 1);
    l->addWidget(akisFeed(c, QMargins(lg, lg, lg, lg), kutu));
    auto *box = new MaxWidthBox(maxWidth, kutu, QMargins(lg, lg, lg, lg), parent);
    return box;
}

QWidget *govde(C &c)
{
    return new ResponsiveBuilder(
        [&c](QWidget *parent) -> QWidget * { return akisFeed(c, QMargins(16, 16, 16, 24), parent); },
        [&c](QWidget *parent) { return masaustuGovde(c, 880, parent); },
        [&c](QWidget *parent) { return masaustuGovde(c, 1200, parent); });
}

KresPageScaffold::Parts parcalar(C &c)
{
    // A first page that failed with nothing cached is an error with a retry, never an empty feed.
    auto *alan = new Reactive(nullptr, [&c, body = QPointer<QWidget>()](Reactive &r) mutable {
        const bool hata = c.ilkSayfa.phase() == LoadPhase::error && !c.ilkSayfa.hasValue();
        if (hata) {
            auto *e = new ErrorState(Lucide::circleAlert, QStringLiteral("Akış yüklenemedi"), c.ilkSayfa.error(),
                                     {QStringLiteral("Tekrar dene"), Lucide::refreshCw, [&c] { c.spawn(c.yukle(true)); }});
            e->setObjectName(QStringLiteral("akisHata"));
            body.clear();
            r.set(e);
            return;
        }
        if (!body)
            body = govde(c);
        r.set(body);
    });
    alan->setObjectName(QStringLiteral("kresAkisGovde"));
    return {.title = QStringLiteral("Akış"),
            .subtitle = QStringLiteral("Velilere paylaşılan içerikler ve etkileşimler"),
            .body = alan};
}

// ---- Comments ----------------------------------------------------------------------------------

// A circular avatar: the photo, or the first letter of the name.
class YorumAvatari : public QWidget {
public:
    YorumAvatari(const AkisYorumModel &y, QWidget *parent) : QWidget(parent)
    {
        setFixedSize(32, 32);
        const QString ad = y.ad().trimmed();
        m_harf = ad.isEmpty() ? QStringLiteral("?") : ad.left(1).toUpper();
        if (y.fotoUrl() && !y.fotoUrl()->isEmpty()) {
            m_foto = new NetworkImageView(this);
            m_foto->setGeometry(rect());
            m_foto->setCornerRadius(16);
            m_foto->setUrl(QUrl(*y.fotoUrl()));
        }
    }
    QString harf() const { return m_harf; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor zemin = t.colors().primary.shade500;
        zemin.setAlphaF(0.10);
        p.setPen(Qt::NoPen);
        p.setBrush(zemin);
        p.drawEllipse(QRectF(rect()));
        if (m_foto)
            return;
        p.setFont(t.text().labelSmall.withWeight(800).font());
        p.setPen(t.colors().primary.shade600);
        p.drawText(rect(), Qt::AlignCenter, m_harf);
    }

private:
    QString m_harf;
    NetworkImageView *m_foto = nullptr;
};

// "Kreş" or "Öğretmen" beside a comment of the staff.
class RolRozeti : public QWidget {
public:
    explicit RolRozeti(const QString &metin, QWidget *parent = nullptr) : QWidget(parent), m_metin(metin)
    {
        setAccessibleName(metin);
    }
    QString text() const { return m_metin; }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(stil().font());
        return QSize(int(std::ceil(fm.horizontalAdvance(m_metin))) + 12, int(std::ceil(fm.height())) + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor zemin = t.colors().primary.shade500;
        zemin.setAlphaF(0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(zemin);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        p.setFont(stil().font());
        p.setPen(t.colors().primary.shade600);
        p.drawText(rect(), Qt::AlignCenter, m_metin);
    }

private:
    TextStyle stil() const
    {
        const AppThemeContext t(this);
        return t.text().labelSmall.withSize(t.textSize(10)).withWeight(800);
    }
    QString m_metin;
};

QWidget *yorumSatiri(const AkisYorumModel &y, const QString &kresRozeti)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("yorumSatiri"));
    const QString tamAd = QString(y.ad() + QLatin1Char(' ') + y.soyad()).trimmed();
    const QString yazar = tamAd.isEmpty() ? QStringLiteral("Veli") : tamAd;
    w->setAccessibleName(yazar + QStringLiteral(": ") + y.yorum());
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto *avatar = new YorumAvatari(y, w);
    avatar->setObjectName(QStringLiteral("yorumAvatari"));
    avatar->setProperty("harf", avatar->harf());
    h->addWidget(avatar, 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(2);
    auto *ust = new QHBoxLayout;
    ust->setSpacing(6);
    auto *ad = new AppText(yazar, [](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(800).withColor(t.colors().textPrimary);
    });
    ad->setObjectName(QStringLiteral("yorumYazari"));
    ust->addWidget(ad);
    QString rozet;
    if (y.kullaniciRol() == QLatin1String("kres"))
        rozet = kresRozeti;
    else if (y.kullaniciRol() == QLatin1String("ogretmen"))
        rozet = QStringLiteral("Öğretmen");
    if (!rozet.isEmpty()) {
        auto *r = new RolRozeti(rozet);
        r->setObjectName(QStringLiteral("yorumRozeti"));
        ust->addWidget(r);
    }
    ust->addStretch();
    v->addLayout(ust);
    auto *yorum = new AppText(y.yorum(), [](const AppThemeContext &t) {
        TextStyle st = t.text().bodySmall.withColor(t.colors().textPrimary);
        st.height = 1.35;
        return st;
    });
    yorum->setObjectName(QStringLiteral("yorumMetni"));
    yorum->setWrap(true);
    v->addWidget(yorum);
    h->addLayout(v, 1);
    return w;
}

} // namespace

// ---- The page ----------------------------------------------------------------------------------

KresAkisView::KresAkisView(QWidget *parent) : KresAkisView(controllerOf(), parent) {}

KresAkisView::KresAkisView(std::shared_ptr<C> c, QWidget *parent)
    : KresPageScaffold(parcalar(*c), parent), m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresAkisView"));
}

KresAkisView::~KresAkisView() = default;

AkisFeed *KresAkisView::feed() const
{
    for (AkisFeed *f : findChildren<AkisFeed *>())
        if (f->isVisibleTo(this))
            return f;
    return nullptr;
}

void KresAkisView::yorumlariAc(QWidget *context, const AkisModel &post)
{
    const qint64 id = post.id(), begeni = post.begeniSayisi();
    AdaptiveModal::open(context, QStringLiteral("Yorumlar"),
                        [id, begeni](QWidget *) -> QWidget * { return new KresAkisYorumlar(id, begeni); });
}

// ---- Comments panel ----------------------------------------------------------------------------

KresAkisYorumlar::KresAkisYorumlar(qint64 akisId, qint64 begeniSayisi, QString kresRozeti, QWidget *parent)
    : KresAkisYorumlar(akisId, begeniSayisi, parent)
{
    m_kresRozeti = std::move(kresRozeti);
    goster();
}

KresAkisYorumlar::KresAkisYorumlar(qint64 akisId, qint64 begeniSayisi, QWidget *parent)
    : ThemedWidget(parent), m_akisId(akisId)
{
    setObjectName(QStringLiteral("kresAkisYorumlar"));
    const AppThemeContext t(this);
    const int xs = int(t.spacing().xs);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(xs);

    auto *begeni = new QHBoxLayout;
    begeni->setSpacing(6);
    class Kalp : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            // The filled heart: the outline glyph over a filled shape of the same colour.
            const QColor renk(0xFF6B9D);
            const QRectF r(rect());
            QPainterPath path;
            const double w = r.width(), h = r.height();
            path.moveTo(w / 2, h * 0.9);
            path.cubicTo(w * 0.05, h * 0.6, w * 0.0, h * 0.25, w * 0.27, h * 0.15);
            path.cubicTo(w * 0.4, h * 0.1, w * 0.5, h * 0.25, w / 2, h * 0.3);
            path.cubicTo(w * 0.5, h * 0.25, w * 0.6, h * 0.1, w * 0.73, h * 0.15);
            path.cubicTo(w, h * 0.25, w * 0.95, h * 0.6, w / 2, h * 0.9);
            p.fillPath(path, renk);
            AppIcons::paint(p, r, Lucide::heart, renk, 15);
        }
    };
    auto *kalp = new Kalp(this);
    kalp->setFixedSize(15, 15);
    begeni->addWidget(kalp);
    auto *sayi = new AppText(QString::number(begeniSayisi) + QStringLiteral(" beğeni"), [](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(700).withColor(t.colors().textTertiary);
    });
    sayi->setObjectName(QStringLiteral("begeniSayisi"));
    begeni->addWidget(sayi);
    begeni->addStretch();
    v->addLayout(begeni);

    m_govde = new QWidget(this);
    m_govde->setObjectName(QStringLiteral("yorumGovdesi"));
    m_govdeDuzen = new QVBoxLayout(m_govde);
    m_govdeDuzen->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_govde);

    const AkisYorumSatiri yazma = akisYorumSatiri(this, QStringLiteral("Yanıt yazın…"), QStringLiteral("Yanıt"), xs,
                                                  [this] { spawnDetached(gonder(), QStringLiteral("KresAkisYorumlar")); });
    m_alan = yazma.alan;
    m_gonder = yazma.gonder;
    bindBusy(m_gonder, *m_gonderme);
    v->addLayout(yazma.satir);

    goster();
    spawnDetached(yukle(), QStringLiteral("KresAkisYorumlar"));
}

KresAkisYorumlar::~KresAkisYorumlar() = default;

void KresAkisYorumlar::goster()
{
    akisYorumlariniBosalt(m_govdeDuzen);
    if (m_yukleniyor) {
        auto *s = new ProgressSpinner(24, 2.5, m_govde);
        s->setObjectName(QStringLiteral("yorumYukleniyor"));
        m_govdeDuzen->addWidget(s, 0, Qt::AlignHCenter);
    } else if (m_yorumlar.isEmpty()) {
        auto *bos = new AppText(QStringLiteral("Henüz yorum yok. İlk yanıtı siz yazın."), [](const AppThemeContext &t) {
            return t.text().bodySmall.withColor(t.colors().textTertiary);
        }, m_govde);
        bos->setObjectName(QStringLiteral("yorumYok"));
        bos->setWrap(true);
        m_govdeDuzen->addWidget(bos);
    } else {
        const AppThemeContext t(this);
        auto *icerik = new QWidget;
        auto *l = new QVBoxLayout(icerik);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(int(t.spacing().xs));
        for (const AkisYorumModel &y : m_yorumlar)
            l->addWidget(yorumSatiri(y, m_kresRozeti));
        l->addStretch();
        auto *kaydir = makeVerticalScrollArea(m_govde);
        kaydir->setObjectName(QStringLiteral("yorumListesi"));
        kaydir->setWidget(icerik);
        // At most 360 high; shorter lists take their own height.
        icerik->adjustSize();
        kaydir->setFixedHeight(std::min(360, std::max(40, icerik->sizeHint().height())));
        m_govdeDuzen->addWidget(kaydir);
    }
    // The modal measured the panel while it was loading: the new height must reach it now, not
    // after the layout requests have climbed up one parent per event-loop turn.
    for (QWidget *w = this; w; w = w->parentWidget())
        if (w->layout())
            w->layout()->invalidate();
    AdaptiveModal::remeasure(this);
}

QCoro::Task<> KresAkisYorumlar::yukle()
{
    QPointer<KresAkisYorumlar> self(this);
    const ApiResponse r = co_await AkisApiService::yorumList(int(m_akisId));
    if (!self)
        co_return;
    if (r.success) {
        QList<AkisYorumModel> yeni;
        const boost::json::object data = r.dataMap();
        const auto *liste = data.if_contains("yorumlar");
        if (liste && liste->is_array()) {
            try {
                for (const auto &v : liste->get_array())
                    if (const auto *o = v.if_object())
                        yeni.append(AkisYorumModel::fromJson(*o));
                m_yorumlar = std::move(yeni);
            } catch (const std::exception &) {
                // An unreadable answer leaves the list as it was.
            }
        } else {
            m_yorumlar.clear();
        }
    }
    m_yukleniyor = false;
    goster();
}

QCoro::Task<> KresAkisYorumlar::gonder()
{
    const QString yazi = m_alan->text().trimmed();
    if (yazi.isEmpty())
        co_return;
    QPointer<KresAkisYorumlar> self(this);
    const std::shared_ptr<SaveAction> eylem = m_gonderme;
    auto running = eylem->begin();
    if (!running)
        co_return;
    const ApiResponse r = co_await AkisApiService::yorumEkle(int(m_akisId), yazi);
    if (!self)
        co_return;
    running.finish();
    if (r.success) {
        m_alan->clear();
        co_await yukle();
        co_return;
    }
    // The typed text stays for another try.
    AppToast::error(r.message.isEmpty() ? QStringLiteral("Gönderilemedi") : r.message, {.title = QStringLiteral("Hata")});
}
