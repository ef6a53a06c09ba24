/*
 * Shows the announcements as a list of cards and lets an administrator publish and delete them.
 * The constructor ties the controller's duyurular state to a LoadRegion, which gets one kart() per
 * entry or an empty state that offers the form. Deleting and publishing run as detached coroutines
 * that can outlast the page or the dialog, so they hold the controller by shared_ptr and widgets
 * by QPointer. Nothing here edits the list after such an operation: the cards follow the
 * controller's state, and the coroutines just report the result.
 */
#include "app/modules/admin/views/admin_duyurular_view.h"

#include "app/core/page/load_combo.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/admin/controllers/admin_duyurular_controller.h"
#include "app/modules/admin/navigation/admin_page.h"
#include "app/modules/admin/widgets/admin_kit.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_date_box.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Asks, deletes and reports, in that order. All parameters are taken by value because the
// coroutine goes on after its caller has returned; a reference to the announcement could dangle
// after the first co_await.
QCoro::Task<> silAkisi(QPointer<QWidget> ctx, std::shared_ptr<AdminDuyurularController> c, Duyuru d)
{
    const bool onay = co_await showConfirmDialog(ctx, QStringLiteral("Duyuruyu Sil"),
                                                 QStringLiteral("\"") + d.baslik() + QStringLiteral("\" duyurusu silinsin mi?"),
                                                 QStringLiteral("Sil"), true);
    // The page can be destroyed while the question is open. In that case nothing is deleted, even
    // if the answer was yes.
    if (!onay || !ctx) co_return;
    const AdminIslemSonucu r = co_await c->sil(int(d.id()));
    // Checked again because the page may have gone during the request. The deletion has been
    // requested by then, and just the message is dropped; a result marked yoksayildi() is passed
    // over silently as well.
    if (!ctx || r.yoksayildi()) co_return;
    if (r.ok)
        AppToast::success(QStringLiteral("Duyuru silindi"));
    else
        AppToast::error(r.mesaj, {.title = QStringLiteral("Hata")});
}

// Builds the card of one announcement. page supplies the theme, as inner has no parent yet, and is
// also the widget on which the confirmation opens.
QWidget *kart(const Duyuru &d, const std::shared_ptr<AdminDuyurularController> &c, QWidget *page)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xs());
    auto *ust = new QHBoxLayout;
    ust->setSpacing(AppGap::sm());
    // An announcement without a valid creation time passes nullopt, so the box is told that there
    // is no date instead of receiving an invalid one.
    ust->addWidget(AppDateBox::of(d.createdAt().isValid() ? std::optional<QDate>(d.createdAt().date()) : std::nullopt, inner));
    auto *adlar = new QVBoxLayout;
    adlar->addWidget(appMetin(d.baslik(), AppStil::kalin(15), false, inner));
    // Trimmed before the test, so a name made up of spaces adds no blank line.
    const QString yazan = d.yazanFullName().trimmed();
    if (!yazan.isEmpty()) adlar->addWidget(appMetin(yazan, AppStil::soluk(12), false, inner));
    ust->addLayout(adlar, 1);
    auto *sil = new AppButton(QStringLiteral("Sil"), AppButton::Variant::text, inner);
    sil->setFillColor(AppThemeContext(page).colors().danger.shade500);
    sil->setToolTip(QStringLiteral("Sil"));
    // The cards share the controller's one silme state, so a running deletion concerns the delete
    // buttons of all cards, not just the one pressed.
    bindBusy(sil, c->silme);
    QPointer<QWidget> ctx(page);
    // d refers to an element of the list the region was given, which may be replaced before the
    // click. The lambda therefore keeps its own copy.
    const Duyuru duyuru = d;
    // The button is the context object, so the connection ends with the button. A deletion already
    // started carries on, since it has copies of what it needs.
    QObject::connect(sil, &QAbstractButton::clicked, sil, [ctx, c, duyuru] {
        spawnDetached(silAkisi(ctx, c, duyuru), QStringLiteral("admin.duyuru"));
    });
    ust->addWidget(sil, 0, Qt::AlignTop);
    col->addLayout(ust);
    auto *icerik = appMetin(d.icerik(), [](const AppThemeContext &t) {
        return t.text().bodyMedium.withColor(t.colors().textPrimary);
    }, false, inner);
    icerik->setWrap(true);
    col->addWidget(icerik);
    auto *alt = new QHBoxLayout;
    // The presence of the class name is tested before it is dereferenced. Both a missing and an
    // empty name count as addressed to the whole nursery.
    alt->addWidget(appMetin(d.sinifAd() && !d.sinifAd()->isEmpty() ? *d.sinifAd() : QStringLiteral("Tüm kreş"), AppStil::soluk(12), false, inner), 1);
    alt->addWidget(appMetin(appTarihSaatMetni(d.createdAt()), AppStil::soluk(12), false, inner));
    col->addLayout(alt);
    auto *card = new AppCard(inner, QMargins(AppGap::md(), AppGap::smMd(), AppGap::md(), AppGap::smMd()));
    card->setAccessibleName(d.baslik());
    return card;
}

} // namespace

void AdminDuyurularView::yeniDuyuru()
{
    auto c = m_c;
    // Started before the dialog opens, so the nursery list is already on its way when the form
    // binds to it.
    c->kresleriYukle();
    // The builder captures the controller but not the view, so the form does not depend on the
    // page's members.
    ModalBodyBuilder builder = [c](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("adminDuyuruEkleForm"));
        auto *col = new QVBoxLayout(body);
        col->setSpacing(AppGap::xs());
        // The chosen nursery lives with the form.
        auto secilen = std::make_shared<std::optional<qint64>>();
        col->addWidget(appMetin(QStringLiteral("Hedef Kreş"), AppStil::kalin(13), false, body));
        // The lambda turns the stored id back into a position whenever the combo has a list. With
        // id 7 chosen and a list of ids 3, 7, 9 it returns 1; with nothing chosen it returns -1,
        // so no nursery is preselected.
        auto *kres = LoadCombo::of<KresSecenek>(body, c->kresler, [](const KresSecenek &k) { return k.ad(); },
                                                [secilen](const QList<KresSecenek> &list) {
                                                    // The first star reaches the optional inside the
                                                    // shared_ptr, the second its value, so the test must
                                                    // stay in front of the comparison.
                                                    for (int i = 0; i < list.size(); ++i)
                                                        if (*secilen && list[i].id() == **secilen) return i;
                                                    return -1;
                                                },
                                                {.name = QStringLiteral("Hedef Kreş"),
                                                 .retry = [c] { c->spawn(c->kresleriYenile()); },
                                                 .emptyText = QStringLiteral("Kreş listesi yüklenemedi, tekrar deneyin")});
        // Stores the id and not the index, because a reloaded list may have another order. The
        // index is checked against the list as it is now, which also rejects -1 and a list that
        // has no value at the moment.
        QObject::connect(kres, &LoadCombo::activated, body, [c, secilen](int index) {
            if (c->kresler.hasValue() && index >= 0 && index < c->kresler.value().size())
                *secilen = c->kresler.value().at(index).id();
        });
        col->addWidget(kres);
        col->addWidget(appMetin(QStringLiteral("Başlık"), AppStil::kalin(13), false, body));
        auto *baslik = new QLineEdit(body);
        baslik->setAccessibleName(QStringLiteral("Başlık"));
        col->addWidget(baslik);
        col->addWidget(appMetin(QStringLiteral("İçerik"), AppStil::kalin(13), false, body));
        auto *icerik = new QPlainTextEdit(body);
        icerik->setAccessibleName(QStringLiteral("İçerik"));
        // Room for five lines of text plus 16 px: a line spacing of 18 gives 106.
        icerik->setFixedHeight(5 * icerik->fontMetrics().lineSpacing() + 16);
        col->addWidget(icerik);
        // The dialog can be closed while the request is running, so the coroutine needs a pointer
        // that turns null by itself.
        QPointer<QWidget> pm(modal);
        auto *yayinla = new AppPrimaryButton(QStringLiteral("Yayınla"), Lucide::megaphone, {}, {.radius = 26, .softShadow = true}, body);
        bindBusy(yayinla, c->yayinlama);
        // Checks the nursery first, then the texts, and returns before anything is sent. Title and
        // content are trimmed, so spaces alone count as empty.
        yayinla->setOnPressed([c, secilen, baslik, icerik, pm] {
            const QString b = baslik->text().trimmed();
            const QString i = icerik->toPlainText().trimmed();
            if (!*secilen) {
                AppToast::warning(QStringLiteral("Lütfen bir kreş seçin"), {.title = QStringLiteral("Eksik")});
                return;
            }
            if (b.isEmpty() || i.isEmpty()) {
                AppToast::warning(QStringLiteral("Başlık ve içerik zorunlu"), {.title = QStringLiteral("Eksik")});
                return;
            }
            const int kresId = int(**secilen);
            // The lambda captures nothing and receives everything as parameters. Parameters are
            // moved into the coroutine's frame, whereas captures would live in the temporary
            // lambda object, which is gone once this statement ends.
            spawnDetached([](std::shared_ptr<AdminDuyurularController> c, QString b, QString i, int kresId,
                             QPointer<QWidget> pm) -> QCoro::Task<> {
                const AdminIslemSonucu r = co_await c->olustur(b, i, kresId);
                // An ignored result shows no message and leaves the form open.
                if (r.yoksayildi()) co_return;
                if (!r.ok) {
                    // The form stays open with what was typed.
                    AppToast::error(r.mesaj, {.title = QStringLiteral("Hata")});
                    co_return;
                }
                AppToast::success(QStringLiteral("Duyuru oluşturuldu"), {.title = QStringLiteral("Yayınlandı")});
                // The success message does not depend on the dialog; pm is tested because closing
                // needs a dialog that still exists.
                if (pm) AdaptiveModal::close(pm, true);
            }(c, b, i, kresId, pm), QStringLiteral("admin.duyuru"));
        });
        col->addWidget(yayinla);
        return body;
    };
    auto dialog = showAdaptiveModal(this, QStringLiteral("Yeni Duyuru"), std::move(builder));
    // The dialog's task is moved into a coroutine that waits for it and drops its result, as
    // publishing is handled completely inside the form.
    spawnDetached([](QCoro::Task<QVariant> d) -> QCoro::Task<> { co_await std::move(d); }(std::move(dialog)),
                  QStringLiteral("admin.duyuru"));
}

AdminDuyurularView::AdminDuyurularView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("adminDuyurularView"));
    m_c = Di::findShared<AdminDuyurularController>();
    PageRefresh::katil(this, m_c);
    auto c = m_c;
    // The buttons that open the form go through this pointer and test it, because they need the
    // view itself as the dialog's parent and not just the controller.
    QPointer<AdminDuyurularView> self(this);
    ScrollColumn sc = makeScrollColumn(AppGap::sm());
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Duyurular yüklenemedi");
    views.skeleton = [] {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        for (int i = 0; i < 5; ++i) l->addWidget(new CardSkeleton(w));
        return w;
    };
    views.empty = [self]() -> QWidget * {
        return new EmptyState(Lucide::megaphone, QStringLiteral("Henüz duyuru yok"),
                              QStringLiteral("Yeni duyuru yayınlamak için butona basın."),
                              EmptyStateAction{QStringLiteral("Yeni Duyuru"), Lucide::plus, [self] {
                                  if (self) self->yeniDuyuru();
                              }});
    };
    // Needed by kart() while it builds; for the later deletion kart() turns it into a QPointer.
    QWidget *page = this;
    sc.column->addWidget(LoadRegion::of<QList<Duyuru>>(sc.content, c->duyurular, [c, page](const QList<Duyuru> &list) {
        auto *w = new QWidget;
        auto *lay = new QVBoxLayout(w);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(AppGap::sm());
        for (const Duyuru &d : list) lay->addWidget(kart(d, c, page));
        return w;
    }, views));
    sc.column->addStretch();
    // The button is created once the header supplies its parent. It opens the same form as the
    // empty state, so publishing is also possible when the list has entries.
    const HeaderAction yeni([self](QWidget *parent) -> QWidget * {
        auto *b = new AppButton(QStringLiteral("Yeni Duyuru"), AppButton::Variant::filled, parent);
        QObject::connect(b, &QAbstractButton::clicked, b, [self] { if (self) self->yeniDuyuru(); });
        return b;
    });
    // Finishes the scroll column and hands it to the page, so this stays after the last addition
    // to sc.column.
    adminSayfa(this, QStringLiteral("Duyurular"), QStringLiteral("Sistem duyurularını yayınla ve yönet"),
               AdminPage::duyurular, {yeni}, sc.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg())));
}

AdminDuyurularView::~AdminDuyurularView() = default;
