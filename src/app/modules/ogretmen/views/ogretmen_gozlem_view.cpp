/*
 * Shows a teacher's observation notes in two pages: one picks a child, the other lists, adds,
 * edits and deletes that child's notes. The list body reads the child from the route arguments,
 * shares a controller keyed by the child and hangs its notes on a reloadable list. A tap on a row
 * and the "Yeni" button both lead to the same modal form, which saves through the controller and
 * closes itself on success. Callbacks and coroutines hold the controller by shared pointer but
 * widgets by QPointer, since a page or dialog can be gone by the time they run.
 */
#include "app/modules/ogretmen/views/ogretmen_gozlem_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/modules/ogretmen/controllers/ogretmen_gozlem_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_cocuk_secim_listesi.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/async.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using C = OgretmenGozlemController;

// Each pair is the key a note carries and the label on its chip. The key "genel" must stay in the
// list, because a new note starts with it.
const QList<std::pair<QString, QString>> &kategoriler()
{
    static const QList<std::pair<QString, QString>> k{
        {QStringLiteral("dil"), QStringLiteral("Dil")},         {QStringLiteral("sosyal"), QStringLiteral("Sosyal-Duygusal")},
        {QStringLiteral("motor"), QStringLiteral("Motor")},     {QStringLiteral("bilissel"), QStringLiteral("Bilişsel")},
        {QStringLiteral("ozbakim"), QStringLiteral("Öz Bakım")}, {QStringLiteral("genel"), QStringLiteral("Genel")}};
    return k;
}

// The form keeps its date as this text and reads it back with Qt::ISODate, so the two formats have
// to agree: 5 March becomes "2024-03-05".
QString gun(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// One form for both cases: with a note it edits that note, without one it creates a new record.
// The choices live in reactive values, the text in the field itself until saving.
class GozlemFormu : public QWidget {
public:
    GozlemFormu(std::shared_ptr<C> c, std::optional<GozlemNotu> not_) : m_c(std::move(c)), m_not(std::move(not_))
    {
        setObjectName(QStringLiteral("gozlemFormu"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        *m_kategori = m_not ? m_not->kategori() : QStringLiteral("genel");
        // The stored date may carry a time after a space: "2024-03-05 14:30" is cut to
        // "2024-03-05" before parsing. A new note, or a date that does not parse, starts at today.
        QDate t = m_not ? QDate::fromString(m_not->tarih().section(QLatin1Char(' '), 0, 0), Qt::ISODate) : QDate();
        *m_tarih = gun(t.isValid() ? t : QDate::currentDate());
        v->addWidget(new AppSectionLabel(QStringLiteral("Gelişim alanı")));
        v->addWidget(OgretmenKayit::secimCipleri(kategoriler(), m_kategori, QStringLiteral("Gelişim alanı")));
        QPointer<QWidget> self(this);
        v->addWidget(OgretmenKayit::secimKutusu(Lucide::calendar, QStringLiteral("Tarih"), m_tarih, [self, tarih = m_tarih] {
            // The coroutine gets its widget and value as parameters, which are copied into its
            // frame. Captures would sit in the temporary lambda and be gone once the picker
            // suspends it.
            spawnDetached([](QPointer<QWidget> self, std::shared_ptr<Rx<QString>> tarih) -> QCoro::Task<> {
                // The limits run from 1 January of last year to today, so on 5 March 2024 they are
                // 2023-01-01 and 2024-03-05.
                const QDate bugun = QDate::currentDate();
                const auto d = co_await appTarihSor(self, QDate::fromString(tarih->peek(), Qt::ISODate),
                                                              QDate(bugun.year() - 1, 1, 1), bugun);
                // A picker closed without a choice returns no date, and the earlier one stays.
                if (self && d) *tarih = gun(*d);
            }(self, tarih), QStringLiteral("gozlem_formu"));
        }));
        m_metin = new QPlainTextEdit(this);
        m_metin->setPlaceholderText(QStringLiteral("Örn. Bugün ilk kez tek başına makas kullandı."));
        m_metin->setPlainText(m_not ? m_not->not_() : QString());
        // Room for four lines, measured from the font so that it follows the text size: a line
        // spacing of 20 gives 98 pixels.
        m_metin->setFixedHeight(m_metin->fontMetrics().lineSpacing() * 4 + 18);
        m_metin->setAccessibleName(QStringLiteral("Gözlem *"));
        v->addWidget(appEtiketliAlan(QStringLiteral("Gözlem *"), m_metin));
        // The button row watches the same kaydetme state that kaydetBas() tests before it starts.
        v->addLayout(appKaydetSatiri(this, m_c->kaydetme, [this] { kaydetBas(); }));
    }

private:
    // Checks first, then sends: a running save, a missing child or a blank text each end the call
    // before the controller is asked for anything.
    void kaydetBas()
    {
        if (m_c->kaydetme.peekBusy()) return;
        if (!m_c->cocukId) return AppToast::error(QStringLiteral("Çocuk bilgisi eksik"), {.title = QStringLiteral("Hata")});
        const QString metin = m_metin->toPlainText().trimmed();
        if (metin.isEmpty()) return AppToast::warning(QStringLiteral("Gözlem metni boş olamaz"), {.title = QStringLiteral("Eksik bilgi")});
        // No id tells the controller to create a record; an id names the note being edited.
        const std::optional<int> id = m_not ? std::optional<int>(int(m_not->id())) : std::nullopt;
        QPointer<QWidget> self(this);
        // Category, text and date are read now and passed as copies, so changes made in the form
        // during the save do not alter what is sent.
        spawnDetached([](QPointer<QWidget> self, std::shared_ptr<C> c, std::optional<int> id, QString kategori, QString metin,
                         QString tarih) -> QCoro::Task<> {
            const bool ok = co_await c->kaydet(id, kategori, metin, tarih);
            // A failed save leaves the dialog open with the typed text still in it.
            if (ok && self) AdaptiveModal::close(self);
        }(self, m_c, id, m_kategori->peek(), metin, m_tarih->peek()), QStringLiteral("gozlem_formu"));
    }

    std::shared_ptr<C> m_c;
    std::optional<GozlemNotu> m_not;
    std::shared_ptr<Rx<QString>> m_kategori = std::make_shared<Rx<QString>>();
    // Shared rather than a plain member because the date picker's coroutine holds it too and may
    // outlast the form.
    std::shared_ptr<Rx<QString>> m_tarih = std::make_shared<Rx<QString>>();
    QPlainTextEdit *m_metin = nullptr;
};

void formAc(QWidget *ctx, std::shared_ptr<C> c, const QString &ad, std::optional<GozlemNotu> not_)
{
    const QString baslik = (not_ ? QStringLiteral("Gözlem Düzenle") : QStringLiteral("Yeni Gözlem")) + QStringLiteral(" — ") + ad;
    // The builder captures copies of the controller pointer and the note, so it does not depend on
    // this function's arguments still being there.
    AdaptiveModal::open(ctx, baslik, [c, not_](QWidget *) -> QWidget * { return new GozlemFormu(c, not_); });
}

QWidget *satir(QWidget *ctx, std::shared_ptr<C> c, const QString &ad, const GozlemNotu &n)
{
    QPointer<QWidget> pc(ctx);
    // The heading joins the category label and the day alone, as in "Motor • 2024-03-05"; the time
    // part of the stored date is cut off.
    return OgretmenKayit::kayitSatiri({.icon = Lucide::eye,
                        .baslik = n.kategoriEtiket() + QStringLiteral(" • ") + n.tarih().section(QLatin1Char(' '), 0, 0),
                        .satirlar = {n.not_(), n.yazan()},
                        .onTap = [pc, c, ad, n] { if (pc) formAc(pc, c, ad, n); },
                        .onSil =
                            [pc, c, id = n.id()] {
                                appSilSor(pc, c, id, QStringLiteral("Kaydı Sil"), QStringLiteral("Bu gözlem notunu silmek istediğinize emin misiniz?"),
                                       QStringLiteral("gozlem"));
                            },
                        .ad = n.not_()});
}

QWidget *govde(const QVariant &arguments)
{
    // The body is built from the route arguments alone. It runs while the page's base class is
    // still being constructed, so the page itself cannot be used here; the callbacks take the body
    // widget as their context instead.
    const OgretmenKayit::Cocuk cocuk = OgretmenKayit::Cocuk::of(arguments);
    auto *w = new QWidget;
    // Pages of the same child share the controller; it goes with the last of them.
    auto c = ControllerScope::share<C>(w, C::tagOf(cocuk.id), cocuk.id);
    PageRefresh::katil(w, c);
    QPointer<QWidget> ctx(w);
    const QString ad = cocuk.ad;
    return OgretmenKayit::kayitListesi<GozlemNotu>(
        w, c->notlar, [ctx, c, ad](const GozlemNotu &n) { return satir(ctx, c, ad, n); },
        {.skeleton = [] { return new ListItemSkeleton(true); },
         .empty = [] {
             return new AppEmptyState(Lucide::eye, QStringLiteral("Gözlem notu yok"),
                                           QStringLiteral("Çocuğun gün içi gelişimine dair gözlemlerinizi \"Yeni\" ile ekleyin."));
         },
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Liste yüklenemedi")},
        QStringLiteral("Yeni"), [ctx, c, ad] { if (ctx) formAc(ctx, c, ad, std::nullopt); });
}

} // namespace

OgretmenCocukGozlemView::OgretmenCocukGozlemView(const QVariant &arguments, QWidget *parent)
    : AppDetailPage({.title = OgretmenKayit::Cocuk::of(arguments).adVeya(QStringLiteral("Gözlem Notları")),
                     .subtitle = QStringLiteral("Gözlem notları (öğretmen-içi)"),
                     .body = govde(arguments)},
                    parent)
{
    setObjectName(QStringLiteral("ogretmenCocukGozlemView"));
}

// This page holds no notes and no controller of its own: the list gets the route of the detail
// page, where the notes are shown.
OgretmenGozlemGirisView::OgretmenGozlemGirisView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Gözlem Notları"),
                     .subtitle = QStringLiteral("Çocuk seçin: gün içi gözlemleri kaydedin"),
                     .body = new OgretmenCocukSecimListesi({.route = AppRoutes::ogretmenGozlemDetay,
                                                            .subtitle = QStringLiteral("Gün içi gözlem ve gelişim notları"),
                                                            .emptyIcon = Lucide::eye,
                                                            .emptyMessage = QStringLiteral("Sınıfınıza çocuk atandıktan sonra gözlem notu girebilirsiniz.")})},
                    parent)
{
    setObjectName(QStringLiteral("ogretmenGozlemGirisView"));
}
