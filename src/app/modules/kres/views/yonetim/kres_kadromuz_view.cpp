/*
 * Lists the staff shown to parents and lets the management reorder, hide and retitle them. The
 * list is built by a load region from the controller's staff value, between the counts and a hint,
 * and each row carries the index it had when it was built. Dragging a grip, or pressing an arrow
 * key on it, asks the controller for a move; the eye button and the title dialog send an update
 * for one member. These calls run as detached coroutines. A move names the old index and an
 * insertion slot counted before the member is taken out.
 */
#include "app/modules/kres/views/yonetim/kres_kadromuz_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/modules/kres/controllers/kres_kadromuz_controller.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using Ctl = std::shared_ptr<KresKadromuzController>;

namespace {

// A format of its own marks drags that start at a grip, so the list turns away other dropped
// content.
const QString kMime = QStringLiteral("application/x-zandrel-kadro-sira");

// The member last moved with the keyboard: the rebuilt list gives its grip the focus back.
qint64 g_klavyeIleTasinan = 0;

// yeni is a slot between rows, counted with the member still in place, and not its final index. In
// A B C D, moving B (index 1) to slot 3 puts it between C and D, so its index becomes 2.
QCoro::Task<> siralaCalistir(Ctl c, int eski, int yeni)
{
    co_await c->sirala(eski, yeni);
}

QCoro::Task<> guncelleCalistir(Ctl c, qint64 id, std::optional<bool> gizle, std::optional<QString> unvan)
{
    co_await c->guncelle(id, gizle, unvan);
}

// The grip: pressing and moving starts the drag at once; with the focus on it the arrow keys
// move the member one place up or down.
class KadroTutamak : public QWidget {
public:
    KadroTutamak(Ctl c, int index, qint64 id, const QString &ad, QWidget *parent)
        : QWidget(parent), m_c(std::move(c)), m_index(index), m_id(id)
    {
        setObjectName(QStringLiteral("kadroTutamak"));
        setAccessibleName(QStringLiteral("Sırayı değiştir: ") + ad);
        setAccessibleDescription(QStringLiteral("Yukarı ve aşağı ok tuşlarıyla taşıyın"));
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::OpenHandCursor);
        setFixedSize(28, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hasFocus()) {
            p.setPen(QPen(t.colors().primary.shade500, 2));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
        AppIcons::paint(p, QRectF(rect()), Lucide::gripHorizontal, t.colors().textTertiary, 20);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton) m_basla = e->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (!(e->buttons() & Qt::LeftButton) || !m_basla) return;
        // Cleared before the drag starts, because exec returns only after the drag has ended; one
        // press therefore starts one drag.
        m_basla.reset();
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        // The payload is the row's index as decimal text, so row 3 travels as "3". setMimeData
        // hands the data object to the drag.
        mime->setData(kMime, QByteArray::number(m_index));
        drag->setMimeData(mime);
        if (QWidget *row = parentWidget()) drag->setPixmap(row->grab());
        drag->exec(Qt::MoveAction);
    }
    void mouseReleaseEvent(QMouseEvent *) override { m_basla.reset(); }
    void keyPressEvent(QKeyEvent *e) override
    {
        // The top row has no place above it, so its key goes on to the base class.
        if (e->key() == Qt::Key_Up && m_index > 0) {
            // Set before the move, so the row built for this member in the new order can find its
            // id and take the focus back.
            g_klavyeIleTasinan = m_id;
            spawnDetached(siralaCalistir(m_c, m_index, m_index - 1), QStringLiteral("kres.kadromuz"));
            return;
        }
        if (e->key() == Qt::Key_Down) {
            g_klavyeIleTasinan = m_id;
            // Slot index + 1 is the member's own lower edge and would change nothing, so one step
            // down needs index + 2: from index 1 to slot 3.
            spawnDetached(siralaCalistir(m_c, m_index, m_index + 2), QStringLiteral("kres.kadromuz"));
            return;
        }
        QWidget::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent *e) override { QWidget::focusInEvent(e); update(); }
    void focusOutEvent(QFocusEvent *e) override { QWidget::focusOutEvent(e); update(); }

private:
    Ctl m_c;
    int m_index;
    qint64 m_id;
    std::optional<QPoint> m_basla;
};

// A round avatar of radius 22: the photo, or the first letter of the name ("?" without one).
class KadroAvatar : public QWidget {
public:
    KadroAvatar(const KadroUyesi &u, QWidget *parent) : QWidget(parent)
    {
        setFixedSize(44, 44);
        m_harf = u.ad().trimmed().isEmpty() ? QStringLiteral("?") : AppFormat::upper(u.ad().trimmed().left(1));
        // The photo is a child that lies over the painted letter; without an address the letter
        // stays visible.
        if (u.fotoUrl() && !u.fotoUrl()->isEmpty()) {
            auto *img = new NetworkImageView(this);
            img->setGeometry(0, 0, 44, 44);
            img->setCornerRadius(22);
            img->setFit(NetworkImageView::Fit::cover);
            img->setUrl(QUrl(*u.fotoUrl()));
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(t.colors().primary.shade100);
        p.drawEllipse(QRectF(rect()));
        p.setFont(ComponentPaint::font(t.text().titleMedium));
        p.setPen(t.colors().primary.shade700);
        p.drawText(rect(), Qt::AlignCenter, m_harf);
    }

private:
    QString m_harf;
};

// A row's surface: the muted colour for a hidden member, the card colour otherwise.
class KadroSatiri : public QWidget {
public:
    KadroSatiri(bool gizli, QWidget *parent = nullptr) : QWidget(parent), m_gizli(gizli) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        p.fillPath(path, m_gizli ? t.colors().surfaceMuted : t.colors().surface);
        p.setPen(t.colors().divider);
        p.drawPath(path);
    }

private:
    bool m_gizli;
};

QString rolEtiketi(const QString &role)
{
    if (role == QLatin1String("kres")) return QStringLiteral("Yönetici");
    if (role == QLatin1String("ogretmen")) return QStringLiteral("Öğretmen");
    return role;
}

// "Unvan Düzenle": the trimmed title on "Kaydet" (an empty one included), nothing on "Vazgeç".
QCoro::Task<> unvanDuzenle(QPointer<QWidget> ctx, Ctl c, KadroUyesi uye)
{
    // The builder keeps its own copy of the member. The text controller and the widgets it creates
    // belong to the body, so the pointers used by the handlers last as long as the dialog's
    // content.
    const ModalBodyBuilder govde = [uye](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("unvanDuzenleDialog"));
        auto *col = new QVBoxLayout(body);
        col->setSpacing(AppGap::xsSm());
        col->addWidget(appMetin(uye.fullName(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, body));
        auto *tc = new TextEditingController(uye.kadromuzUnvan().value_or(QString()), body);
        auto *alan = new AppFormTextField(tc, QStringLiteral("Unvan"), QStringLiteral("örn. Müdür, Müdür Yrd., Branş Öğretmeni"), body);
        alan->setAccessibleName(QStringLiteral("Unvan"));
        alan->lineEdit()->setMaxLength(80);
        col->addWidget(alan);
        col->addWidget(appIkincilMetin(QStringLiteral("Boş bırakılırsa varsayılan rol etiketi kullanılır."), body));
        auto *row = new QHBoxLayout;
        auto *vazgec = new AppActionButton(QStringLiteral("Vazgeç"), AppActionButton::Variant::outlined, body);
        auto *kaydet = new AppActionButton(QStringLiteral("Kaydet"), AppActionButton::Variant::filled, body);
        vazgec->setAccessibleName(QStringLiteral("Vazgeç"));
        kaydet->setAccessibleName(QStringLiteral("Kaydet"));
        row->addStretch(1);
        row->addWidget(vazgec);
        row->addWidget(kaydet);
        col->addLayout(row);
        QObject::connect(vazgec, &QAbstractButton::clicked, body, [modal] { AdaptiveModal::close(modal); });
        QObject::connect(kaydet, &QAbstractButton::clicked, body, [modal, tc] {
            // Saving closes with a string while "Vazgeç" closes without one, and this difference
            // is all the caller sees.
            AdaptiveModal::close(modal, QVariant::fromValue(QString(tc->text().trimmed())));
        });
        QObject::connect(alan->lineEdit(), &QLineEdit::returnPressed, kaydet, &QAbstractButton::click);
        // The body is not yet in the shown dialog here, so the focus is set on the next pass of
        // the event loop. The QPointer covers a dialog closed before that.
        QTimer::singleShot(0, alan->lineEdit(), [e = QPointer<QLineEdit>(alan->lineEdit())] {
            if (e) e->setFocus();
        });
        return body;
    };
    const std::optional<QString> sonuc = co_await showAdaptiveModalAs<QString>(ctx, QStringLiteral("Unvan Düzenle"), govde);
    // nullopt means the dialog was left without saving. An empty string is a real answer and goes
    // on to guncelle, which is how a title is cleared.
    if (!sonuc || !ctx) co_return;
    co_await c->guncelle(uye.id(), std::nullopt, *sonuc);
}

QWidget *kadroSatiri(Ctl c, const KadroUyesi &u, int index, QWidget *page)
{
    auto *row = new KadroSatiri(u.kadromuzGizle());
    row->setObjectName(QStringLiteral("kadro-") + QString::number(u.id()));
    row->setAccessibleName(u.fullName());
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(AppGap::xs(), AppGap::xs(), AppGap::xs(), AppGap::xs());
    h->setSpacing(AppGap::xsSm());
    auto *tutamak = new KadroTutamak(c, index, u.id(), u.fullName(), row);
    h->addWidget(tutamak);
    // The marker is cleared at once, so a later rebuild does not pull the focus again. The focus
    // itself waits for the event loop, because the row has no window yet.
    if (g_klavyeIleTasinan == u.id()) {
        g_klavyeIleTasinan = 0;
        QTimer::singleShot(0, tutamak, [t = QPointer<QWidget>(tutamak)] {
            if (t) t->setFocus(Qt::TabFocusReason);
        });
    }
    h->addWidget(new KadroAvatar(u, row));
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::xxs());
    auto *ad = appMetin(u.fullName(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, row);
    ad->setObjectName(QStringLiteral("kadroAd"));
    v->addWidget(ad);
    auto *alt = new QHBoxLayout;
    alt->setSpacing(AppGap::xxsXs());
    // The new row has no parent yet, so the theme is read from the page. The badge colour is fixed
    // at this moment, while the eye button below gets a function that picks its colour from the
    // theme it is given.
    const AppThemeContext t(page);
    const QColor rolRengi = u.role() == QLatin1String("kres") ? t.colors().primary.shade500 : t.colors().info.shade500;
    auto *rol = new AppStatusBadge(rolEtiketi(u.role()), rolRengi, row);
    rol->setObjectName(QStringLiteral("kadroRol"));
    alt->addWidget(rol);
    const QString unvan = u.kadromuzUnvan().value_or(QString()).trimmed();
    if (!unvan.isEmpty()) {
        auto *un = appIkincilMetin(QStringLiteral("• ") + unvan, row);
        un->setObjectName(QStringLiteral("kadroUnvan"));
        alt->addWidget(un, 1);
    } else {
        alt->addStretch(1);
    }
    v->addLayout(alt);
    h->addLayout(v, 1);

    const bool gizli = u.kadromuzGizle();
    // The icon shows the present state and the label names what a press will do: a hidden member
    // has the closed eye and the text for showing.
    auto *goz = new AppIconButton(gizli ? Lucide::eyeOff : Lucide::eye,
                                  gizli ? QStringLiteral("Veli'ye göster") : QStringLiteral("Veli'den gizle"), 20, 36, row);
    goz->setObjectName(QStringLiteral("kadroGoz"));
    goz->setAccessibleName(gizli ? QStringLiteral("Veli'ye göster") : QStringLiteral("Veli'den gizle"));
    goz->setColorFn([gizli](const AppThemeContext &th, bool) { return gizli ? th.colors().warning.shade600 : th.colors().success.shade600; });
    const qint64 id = u.id();
    // The handler sends the opposite of the state the row was built with: a visible member has
    // gizli = false and sends true. The values are copied because u is only a reference into the
    // list.
    QObject::connect(goz, &QAbstractButton::clicked, goz, [c, id, gizli] {
        spawnDetached(guncelleCalistir(c, id, !gizli, std::nullopt), QStringLiteral("kres.kadromuz"));
    });
    h->addWidget(goz);
    auto *duzenle = new AppIconButton(Lucide::squarePen, QStringLiteral("Unvan düzenle"), 20, 36, row);
    duzenle->setObjectName(QStringLiteral("kadroUnvanDuzenle"));
    duzenle->setAccessibleName(QStringLiteral("Unvan düzenle"));
    // The dialog hangs on the page and not on the row: the row can be replaced while the dialog is
    // open, and the title would then be dropped by the ctx check in unvanDuzenle.
    QPointer<QWidget> ctx(page);
    QObject::connect(duzenle, &QAbstractButton::clicked, duzenle, [ctx, c, u] {
        spawnDetached(unvanDuzenle(ctx, c, u), QStringLiteral("kres.kadromuz"));
    });
    h->addWidget(duzenle);
    return row;
}

// The rows in showcase order; a row dropped on the list goes to the slot under the pointer.
class KadroListesi : public QWidget {
public:
    KadroListesi(Ctl c, const QList<KadroUyesi> &kadro, QWidget *page) : m_c(std::move(c))
    {
        setObjectName(QStringLiteral("kadroListesi"));
        setAcceptDrops(true);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xs());
        for (int i = 0; i < kadro.size(); ++i) {
            // The loop index goes into the grip and matches the position in m_rows, which
            // dropEvent relies on when it compares the two.
            QWidget *row = kadroSatiri(m_c, kadro[i], i, page);
            m_rows << row;
            v->addWidget(row);
        }
    }

protected:
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        // Qt sends the later move and drop events only if the enter event is accepted.
        if (e->mimeData()->hasFormat(kMime)) e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        if (e->mimeData()->hasFormat(kMime)) e->acceptProposedAction();
    }
    void dropEvent(QDropEvent *e) override
    {
        if (!e->mimeData()->hasFormat(kMime)) return;
        bool ok = false;
        const int eski = e->mimeData()->data(kMime).toInt(&ok);
        if (!ok) return;
        const int y = e->position().toPoint().y();
        // The slot is the number of rows whose centre lies above the pointer, from 0 to the row
        // count. With centres at 30, 98 and 166 a drop at y = 120 gives 2, between the second and
        // third row.
        int yeni = 0;
        for (QWidget *row : m_rows)
            if (row->geometry().center().y() < y) ++yeni;
        e->acceptProposedAction();
        // Both edges of the dragged row leave the order as it is: for row 1 these are slots 1 and
        // 2, so no call is made.
        if (yeni == eski || yeni == eski + 1) return;
        spawnDetached(siralaCalistir(m_c, eski, yeni), QStringLiteral("kres.kadromuz"));
    }

private:
    Ctl m_c;
    QList<QWidget *> m_rows;
};

QWidget *govde(Ctl c)
{
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    // The rows' dialogs use the scroll content as their context, because it stays when the list is
    // rebuilt.
    QWidget *page = content;
    QVBoxLayout *col = body.column;
    // The counts are functions that ask the controller, not fixed numbers, and the last function
    // tells the grid whether a staff list exists yet.
    col->addWidget(appStatIzgarasi(
        {{QStringLiteral("Yönetici"), Lucide::shield, [](const AppThemeContext &t) { return t.colors().primary.shade500; },
          QStringLiteral("kadroYonetici"), appSayi([c] { return qint64(c->yoneticiSayisi()); })},
         {QStringLiteral("Öğretmen"), Lucide::graduationCap, [](const AppThemeContext &t) { return t.colors().info.shade500; },
          QStringLiteral("kadroOgretmen"), appSayi([c] { return qint64(c->ogretmenSayisi()); })},
         {QStringLiteral("Veli'ye Görünür"), Lucide::eye, [](const AppThemeContext &t) { return t.colors().success.shade500; },
          QStringLiteral("kadroGorunen"), appSayi([c] { return qint64(c->gorunenSayisi()); })},
         {QStringLiteral("Gizli"), Lucide::eyeOff, [](const AppThemeContext &t) { return t.colors().warning.shade500; },
          QStringLiteral("kadroGizli"), appSayi([c] { return qint64(c->gizliSayisi()); })}},
        [c] { return c->kadro.hasValue(); }, content));
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Kadro yüklenemedi");
    views.empty = [] { return new AppEmptyState(Lucide::users, QStringLiteral("Henüz personel eklenmemiş"), QString()); };
    col->addWidget(LoadRegion::of<QList<KadroUyesi>>(
        content, c->kadro,
        [c, page](const QList<KadroUyesi> &kadro) -> QWidget * {
            // Built anew from the list handed in, so the indexes in the grips agree with the order
            // on screen.
            return new FinansSectionCard(std::nullopt, std::nullopt, new KadroListesi(c, kadro, page));
        },
        std::move(views)));
    auto *ipucu = appMetin(QStringLiteral("Bu liste, velilerin uygulama içinden gördüğü \"Kadromuz\" sayfasını besler. Personel "
                                      "ekleme/düzenleme işlemleri \"Personel\" modülünden, sıralama ve görünürlük buradan yönetilir."), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().info.shade700); }, false, content);
    ipucu->setWrap(true);
    col->addWidget(new KresCard(ipucu, {AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()}));
    return appListeSonu(body);
}

} // namespace

// The body is built for the base class before m_c exists, so it fetches the controller on its own.
// The refresh below acts on m_c and therefore needs both lookups to give the same controller.
KresKadromuzView::KresKadromuzView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Kadromuz"),
                        .subtitle = QStringLiteral("Kreş ekibi vitrini"),
                        .body = govde(Di::findShared<KresKadromuzController>())},
                       parent),
      m_c(Di::findShared<KresKadromuzController>())
{
    setObjectName(QStringLiteral("kresKadromuzView"));
    // The refresh key stands in for pull-to-refresh.
    PageRefresh::katil(this, m_c);
}
