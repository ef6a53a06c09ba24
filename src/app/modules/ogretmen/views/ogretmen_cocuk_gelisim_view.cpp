/*
 * Lists a child's development reports and lets the teacher add, edit, delete, open and download
 * them. govde shares one controller for the child and binds the list to its reports; a tap on a
 * row and the new-report button both go through formAc, which opens the same form with or without
 * a report. The form keeps scores and the PDF address in reactive cells, and a save collects them
 * into one request for the controller. Upload and save are separate steps, and a save pressed
 * during an upload is put off until the upload ends. The second view only picks a child and leads
 * to the detail route.
 */
#include "app/modules/ogretmen/views/ogretmen_cocuk_gelisim_view.h"

#include "app/core/network/download_service.h"
#include "app/core/page/controller_scope.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/ogretmen/controllers/ogretmen_cocuk_gelisim_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_cocuk_secim_listesi.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "app/records/ortak/model_okuma.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/pickers/file_picker.h"
#include "platform/reactive/async.h"
#include "platform/system/link_opener.h"
#include "platform/system/safe_file_name.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using C = OgretmenCocukGelisimController;
using Rapor = OgretmenGelisimRaporu;

// The report's PDF, resolved against the backend when it is a path, opened only through the
// guarded opener.
void pdfAc(const QString &adres)
{
    const QString tam = ModelOkuma::absoluteFotoUrl(adres);
    const QUrl url(tam);
    // The checks run left to right, so the opener is tried only with a non-empty, valid address.
    // Whichever step fails, the teacher sees the same message.
    if (tam.isEmpty() || !url.isValid() || !LinkOpener::open(url).ok)
        AppToast::error(QStringLiteral("PDF açılamadı"), {.title = QStringLiteral("Hata")});
}

// One form for both adding and editing; whether m_rapor holds a report decides which. Edits stay
// in the inputs and cells until the save, so closing the form leaves the listed report as it was.
class GelisimRaporFormu : public QWidget {
public:
    GelisimRaporFormu(std::shared_ptr<C> c, std::optional<Rapor> rapor) : m_c(std::move(c)), m_rapor(std::move(rapor))
    {
        setObjectName(QStringLiteral("gelisimRaporFormu"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        // A new report starts from a default one, so the inputs below are filled the same way in
        // both cases.
        const Rapor r = m_rapor.value_or(Rapor{});
        // The cells must exist before the star rows are made, since each row captures its own. The
        // index 0 to 4 is shared by the labels from alanlar(), by puan(i) and by the save, so the
        // order must agree in all of them.
        for (int i = 0; i < 5; ++i) m_puan[std::size_t(i)] = std::make_shared<Rx<int>>(r.puan(i));
        if (!r.pdfUrl.isEmpty()) *m_pdf = r.pdfUrl;
        // Each helper adds its input to the layout at once, so the order of these calls is the
        // order on screen.
        m_baslik = appSatirGirdisi(this, v, QStringLiteral("Başlık *"), QStringLiteral("Örn. Kasım Ayı Gelişim Değerlendirmesi"), r.baslik);
        m_donem = appSatirGirdisi(this, v, QStringLiteral("Dönem (opsiyonel)"), QStringLiteral("Örn. 2026-Bahar"), r.donem);
        v->addWidget(appMetin(QStringLiteral("Puanlar (1-5, dokunarak seç)"), AppStil::kayitBasligi(), false, this));
        for (int i = 0; i < 5; ++i) v->addWidget(puanSatiri(QString::fromUtf8(Rapor::alanlar()[std::size_t(i)].second), m_puan[std::size_t(i)]));
        m_yorum = appCokSatirGirdisi(this, v, QStringLiteral("Genel yorum (opsiyonel)"), QString(), r.genelYorum, 3);
        m_oneri = appCokSatirGirdisi(this, v, QStringLiteral("Öneriler (opsiyonel)"), QString(), r.oneriler, 3);
        v->addWidget(pdfSatiri());
        auto *butonlar = new QHBoxLayout;
        butonlar->addStretch();
        auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::text, this);
        connect(iptal, &QAbstractButton::clicked, this, [this] { AdaptiveModal::close(this); });
        auto *kaydet = new AppActionButton(QStringLiteral("Kaydet"), AppActionButton::Variant::filled, this);
        kaydet->setGlyph(Lucide::check);
        connect(kaydet, &QAbstractButton::clicked, this, [this] { kaydetBas(); });
        // A save pressed while the PDF uploads waits for it and goes out with the new PDF.
        effect(kaydet, [this, kaydet, iptal] {
            // Both flags are read inside the effect, so a change in either updates the buttons.
            const bool mesgul = m_c->kaydetme.busy() || (*m_bekliyor)();
            kaydet->setBusy(mesgul);
            kaydet->setEnabled(!mesgul);
            // Cancel is locked only during the save itself. While a save waits for the upload the
            // teacher can still leave, and the waiting save is then dropped, because pdfSec stops
            // once the form is gone.
            iptal->setEnabled(!m_c->kaydetme.busy());
        });
        butonlar->addWidget(iptal);
        butonlar->addWidget(kaydet);
        v->addLayout(butonlar);
    }

private:
    // A label and five stars for one score. The row shares the cell with the form, so a tap writes
    // the score straight to where the save reads it.
    QWidget *puanSatiri(const QString &etiket, std::shared_ptr<Rx<int>> puan)
    {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto *e = appMetin(etiket, [](const AppThemeContext &t) { return t.text().bodyMedium; }, false, w);
        e->setFixedWidth(90);
        h->addWidget(e);
        h->addWidget(new Reactive(w, [etiket, puan](Reactive &r) {
            // This read subscribes, so the five stars are built anew whenever the score changes.
            const int p = (*puan)();
            auto *yildizlar = new QWidget;
            auto *yl = new QHBoxLayout(yildizlar);
            yl->setContentsMargins(0, 0, 0, 0);
            yl->setSpacing(0);
            for (int i = 1; i <= 5; ++i) {
                auto *b = new AppActionButton(QString(), AppActionButton::Variant::text, yildizlar);
                b->setGlyph(Lucide::star, 22);
                // A score of 3 fills stars 1 to 3; a score of 0 fills none.
                const bool dolu = p >= i;
                b->setAccentFn(dolu ? OgretmenKayit::ColorOf([](const AppThemeContext &t) { return t.colors().warning.shade500; })
                                    : OgretmenKayit::ColorOf([](const AppThemeContext &t) { return t.colors().textTertiary; }));
                b->setAccessibleName(etiket + QStringLiteral(": ") + QString::number(i) + QStringLiteral(" yıldız"));
                b->setCheckable(true);
                b->setChecked(dolu);
                // A tap on the star that equals the score clears it: at 3, a tap on 3 gives 0,
                // while a tap on 2 gives 2 and on 5 gives 5. That is the way back to "no score".
                // The score is peeked, since a click handler has nothing to subscribe.
                QObject::connect(b, &QAbstractButton::clicked, b, [puan, i] { *puan = puan->peek() == i ? 0 : i; });
                yl->addWidget(b);
            }
            yl->addStretch();
            r.set(yildizlar);
        }), 1);
        return w;
    }

    // Shows the attached PDF, or a note that there is none, beside the pick button. The left part
    // follows the address cell, so an upload or a removal shows without further calls.
    QWidget *pdfSatiri()
    {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new Reactive(w, [pdf = m_pdf](Reactive &r) {
            const QString adres = (*pdf)();
            if (adres.isEmpty()) return r.set(appMetin(QStringLiteral("PDF eklenmemiş"), AppStil::ikincil(), false, nullptr));
            auto *satir = new QWidget;
            auto *sl = new QHBoxLayout(satir);
            sl->setContentsMargins(0, 0, 0, 0);
            sl->addWidget(new GlyphIcon(Lucide::fileText, 18, [](const AppThemeContext &t) { return t.colors().danger.shade500; }, satir));
            // Only the last part of the path is shown and a query is left out:
            // "/a/b/kasim.pdf?x=1" reads "kasim.pdf". Direction marks are removed so they cannot
            // change the order in which the letters appear.
            auto *ad = appMetin(withoutDirectionMarks(QUrl(adres).path().section(QLatin1Char('/'), -1)), [](const AppThemeContext &t) { return t.text().bodyMedium; }, false, satir);
            ad->setObjectName(QStringLiteral("pdfAdi"));
            sl->addWidget(ad, 1);
            auto *kaldir = new AppActionButton(QString(), AppActionButton::Variant::text, satir);
            kaldir->setGlyph(Lucide::x);
            kaldir->setAccessibleName(QStringLiteral("PDF kaldır"));
            kaldir->setToolTip(QStringLiteral("PDF kaldır"));
            // Clears the address in the form only; the stored report changes when the form is
            // saved.
            QObject::connect(kaldir, &QAbstractButton::clicked, kaldir, [pdf] { *pdf = QString(); });
            sl->addWidget(kaldir);
            r.set(satir);
        }), 1);
        auto *sec = new AppActionButton(QStringLiteral("PDF Seç"), AppActionButton::Variant::text, w);
        sec->setGlyph(Lucide::upload);
        connect(sec, &QAbstractButton::clicked, this, [this] { pdfSec(); });
        // Ties the button to the upload's busy state, the same state pdfSec and kaydetBas check.
        bindBusy(sec, m_c->pdfYukleme);
        h->addWidget(sec);
        return w;
    }

    // Picks a file, uploads it and, if a save is waiting, carries on with it.
    void pdfSec()
    {
        if (m_c->pdfYukleme.peekBusy()) return;
        QPointer<QWidget> self(this);
        // The coroutine takes its state as parameters and captures nothing: the lambda is a
        // temporary that is gone before the first wait ends, while parameters live in the
        // coroutine's own frame. The raw form pointer may be used only after self has been found
        // alive.
        spawnDetached([](QPointer<QWidget> self, GelisimRaporFormu *form, std::shared_ptr<C> c) -> QCoro::Task<> {
            QList<FileFilter> filtre{FileFilter{QStringLiteral("PDF belgeleri"), {QStringLiteral("pdf")}}};
            const auto yol = co_await FilePicker::instance().pickFile(QStringLiteral("PDF seç"), std::move(filtre));
            // The form can be closed while the file dialog is open, and a cancelled dialog gives
            // no path. Both end here without an upload.
            if (!self || !yol || yol->isEmpty()) co_return;
            const std::optional<QString> url = co_await c->pdfYukle(*yol);
            // The upload is another wait, so the form has to be checked again before it is
            // touched.
            if (!self) co_return;
            // The new address must be in place before the waiting save runs, because that save
            // reads it from the cell. A failed upload leaves the previous PDF as it was.
            if (url) *form->m_pdf = *url;
            // The flag is cleared before kaydetBas is called, since that method returns at once
            // while it is set.
            if (form->m_bekliyor->peek()) {
                *form->m_bekliyor = false;
                // The upload failed: nothing is saved without the PDF the teacher picked.
                if (url) form->kaydetBas();
            }
        }(self, this, m_c), QStringLiteral("gelisim_formu"));
    }

    // Checks the form and either sends it or postpones it. It is called by the save button and
    // again by pdfSec when an upload that a save was waiting for has succeeded.
    void kaydetBas()
    {
        // Ignores a press while a save is running or already waiting, so one form cannot send two
        // requests at once.
        if (m_c->kaydetme.peekBusy() || m_bekliyor->peek()) return;
        const QString baslikMetni = m_baslik->text().trimmed();
        // The title is checked before the upload, so a missing one is reported at once and not
        // after the wait. Blanks alone do not count as a title.
        if (baslikMetni.isEmpty()) return AppToast::warning(QStringLiteral("Başlık zorunlu"), {.title = QStringLiteral("Eksik bilgi")});
        if (!m_c->cocukId) return AppToast::error(QStringLiteral("Çocuk bilgisi eksik"), {.title = QStringLiteral("Hata")});
        // Nothing is collected yet. The fields are read when pdfSec calls back, so text typed
        // during the wait is saved too.
        if (m_c->pdfYukleme.peekBusy()) {
            *m_bekliyor = true;
            return;
        }
        const bool duzenleme = m_rapor.has_value();
        // Turns the cell's 0 into "no value", so an unset score is not sent as a zero; 1 to 5 pass
        // unchanged.
        const auto puan = [this](int i) -> std::optional<int> {
            const int p = m_puan[std::size_t(i)]->peek();
            return p >= 1 ? std::optional<int>(p) : std::nullopt;
        };
        // An edited report keeps its own day if it has one; any other gets today's. The PDF has
        // three cases: an address in the cell is sent; an empty cell on a report that had a PDF
        // sends an empty text, which marks the removal; an empty cell otherwise sends no value.
        // The last flag is set only for an edit, where a field the teacher emptied has to be told
        // apart from one never filled in.
        GelisimApiService::KaydetArgs a{
            .id = duzenleme && m_rapor->id ? std::optional<int>(int(*m_rapor->id)) : std::nullopt,
            .tarih = duzenleme && !m_rapor->tarihGunu().isEmpty() ? m_rapor->tarihGunu() : QDate::currentDate().toString(Qt::ISODate),
            .baslik = baslikMetni,
            .donem = appIstege(m_donem->text(), duzenleme),
            .dil = puan(0), .sosyal = puan(1), .motor = puan(2), .bilissel = puan(3), .ozbakim = puan(4),
            .genelYorum = appIstege(m_yorum->toPlainText(), duzenleme),
            .oneriler = appIstege(m_oneri->toPlainText(), duzenleme),
            .pdfUrl = m_pdf->peek().isEmpty() ? (duzenleme && !m_rapor->pdfUrl.isEmpty() ? std::optional<QString>(QString()) : std::nullopt)
                                              : std::optional<QString>(m_pdf->peek()),
            .bosOlanlariTemizle = duzenleme,
        };
        QPointer<QWidget> self(this);
        // The controller share and the request move into the coroutine, so the save can finish
        // even if the form is closed meanwhile.
        spawnDetached([](QPointer<QWidget> self, std::shared_ptr<C> c, GelisimApiService::KaydetArgs a) -> QCoro::Task<> {
            const bool ok = co_await c->kaydet(std::move(a));
            // The form closes only after success. On failure it stays open with what was typed,
            // ready for another try.
            if (ok && self) AdaptiveModal::close(self);
        }(self, m_c, std::move(a)), QStringLiteral("gelisim_formu"));
    }

    std::shared_ptr<C> m_c;
    // The report being edited, or empty for a new one. It stays as it was at opening, which is how
    // the save can tell that a PDF was removed.
    std::optional<Rapor> m_rapor;
    // One score for each field, 0 when unset. Shared pointers, because the star rows' callbacks
    // hold the cells as well.
    std::array<std::shared_ptr<Rx<int>>, 5> m_puan;
    // Address of the attached PDF; empty means none.
    std::shared_ptr<Rx<QString>> m_pdf = std::make_shared<Rx<QString>>();
    // True from a save pressed during an upload until that upload ends, whether it succeeds or
    // fails.
    std::shared_ptr<Rx<bool>> m_bekliyor = std::make_shared<Rx<bool>>(false);
    QLineEdit *m_baslik = nullptr, *m_donem = nullptr;
    QPlainTextEdit *m_yorum = nullptr, *m_oneri = nullptr;
};

// The title says edit or add according to whether a report is given. Controller and report are
// captured by value for the builder, so it does not depend on the caller's variables.
void formAc(QWidget *ctx, std::shared_ptr<C> c, const QString &ad, std::optional<Rapor> rapor)
{
    const QString baslik = QStringLiteral("Gelişim Raporu ") + (rapor ? QStringLiteral("Düzenle") : QStringLiteral("Ekle")) + QStringLiteral(" — ") + ad;
    AdaptiveModal::open(ctx, baslik, [c, rapor](QWidget *) -> QWidget * { return new GelisimRaporFormu(c, rapor); });
}

// One report as a row: date and term, the scores, and PDF buttons when there is a PDF. A tap edits
// the report and the delete action asks first.
QWidget *satir(QWidget *ctx, std::shared_ptr<C> c, const QString &ad, const Rapor &r)
{
    QStringList puanlar;
    // Scores without a text are skipped. The others read as label and value, so a text of "4" ends
    // in "4/5".
    for (std::size_t i = 0; i < 5; ++i)
        if (!r.puanMetni[i].isEmpty()) puanlar << QString::fromUtf8(Rapor::alanlar()[i].second) + QStringLiteral(": ") + r.puanMetni[i] + QStringLiteral("/5");
    QWidget *sag = nullptr;
    if (!r.pdfUrl.isEmpty()) {
        sag = new QWidget;
        auto *h = new QHBoxLayout(sag);
        h->setContentsMargins(0, 0, 0, 0);
        auto *indir = new AppActionButton(QString(), AppActionButton::Variant::text, sag);
        indir->setGlyph(Lucide::download);
        indir->setAccessibleName(QStringLiteral("İndir"));
        indir->setToolTip(QStringLiteral("İndir"));
        // The download needs the full address, so it is resolved here. The open button below
        // passes the raw one, because pdfAc resolves it itself.
        const QString tam = ModelOkuma::absoluteFotoUrl(r.pdfUrl);
        QObject::connect(indir, &QAbstractButton::clicked, indir, [tam] {
            spawnDetached(DownloadService::indir(QStringLiteral("gelisim_raporu.pdf"), QStringLiteral("pdf"), tam), QStringLiteral("gelisim"));
        });
        auto *ac = new AppActionButton(QString(), AppActionButton::Variant::text, sag);
        ac->setGlyph(Lucide::fileText);
        ac->setAccessibleName(QStringLiteral("PDF aç"));
        ac->setToolTip(QStringLiteral("PDF aç"));
        QObject::connect(ac, &QAbstractButton::clicked, ac, [u = r.pdfUrl] { pdfAc(u); });
        h->addWidget(indir);
        h->addWidget(ac);
    }
    // The row's callbacks run later, when the page may be gone; this pointer turns null then and
    // the tap handler checks it.
    QPointer<QWidget> pc(ctx);
    return OgretmenKayit::kayitSatiri({.icon = Lucide::chartBar,
                        .renk = [](const AppThemeContext &t) { return t.colors().info.shade500; },
                        .baslik = r.baslik,
                        .satirlar = {r.tarihGunu() + (r.donem.isEmpty() ? QString() : QStringLiteral(" • ") + r.donem),
                                     puanlar.join(QStringLiteral("   "))},
                        .sag = sag,
                        .onTap = [pc, c, ad, r] { if (pc) formAc(pc, c, ad, r); },
                        .onSil =
                            [pc, c, id = r.id] {
                                // A report without an id cannot be named in a delete request, so
                                // the action stops before asking.
                                if (!id) return;
                                appSilSor(pc, c, qint64(*id), QStringLiteral("Raporu Sil"), QStringLiteral("Bu raporu silmek istediğinize emin misiniz?"),
                                       QStringLiteral("gelisim"));
                            }});
}

// Builds the page body. The widget made here is the controller's scope, the list's parent and the
// context for the dialogs.
QWidget *govde(const QVariant &arguments)
{
    const OgretmenKayit::Cocuk cocuk = OgretmenKayit::Cocuk::of(arguments);
    auto *w = new QWidget;
    auto c = ControllerScope::share<C>(w, C::tagOf(cocuk.id), cocuk.id);
    PageRefresh::katil(w, c);
    QPointer<QWidget> ctx(w);
    const QString ad = cocuk.ad;
    // One callback for both ways to add a report: the button of the empty state and the one of the
    // list. No report is passed, so the form opens blank.
    const auto yeni = [ctx, c, ad] { if (ctx) formAc(ctx, c, ad, std::nullopt); };
    return OgretmenKayit::kayitListesi<Rapor>(
        w, c->raporlar, [ctx, c, ad](const Rapor &r) { return satir(ctx, c, ad, r); },
        {.skeleton = [] { return new CardSkeleton; },
         .empty = [yeni] {
             return new EmptyState(Lucide::chartBar, QStringLiteral("Henüz rapor yok"), QStringLiteral("Yeni rapor eklemek için butona basın."),
                                   EmptyStateAction{QStringLiteral("Yeni Rapor"), Lucide::plus, yeni});
         },
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Liste yüklenemedi")},
        QStringLiteral("Yeni Rapor"), yeni);
}

} // namespace

// The arguments are read twice, once for the title and once in govde for the body. Without a
// child's name the title falls back to the general one.
OgretmenCocukGelisimView::OgretmenCocukGelisimView(const QVariant &arguments, QWidget *parent)
    : AppDetailPage({.title = OgretmenKayit::Cocuk::of(arguments).adVeya(QStringLiteral("Gelişim Raporları")),
                     .subtitle = QStringLiteral("Dönemlik gelişim raporları"),
                     .body = govde(arguments)},
                    parent)
{
    setObjectName(QStringLiteral("ogretmenCocukGelisimView"));
}

// The entry without a chosen child. It shares no controller of its own; the selection list is
// given the detail route and the texts for its rows and its empty state.
OgretmenGelisimRaporuView::OgretmenGelisimRaporuView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Gelişim Raporu"),
                     .subtitle = QStringLiteral("Çocuk seçin: dönemlik gelişim raporlarını düzenleyin"),
                     .body = new OgretmenCocukSecimListesi({.route = AppRoutes::ogretmenGelisimDetay,
                                                            .subtitle = QStringLiteral("Geçmiş raporları görün ve yeni ekleyin"),
                                                            .emptyIcon = Lucide::chartBar,
                                                            .emptyMessage = QStringLiteral("Sınıfınıza çocuk atandıktan sonra gelişim raporu girebilirsiniz.")})},
                    parent)
{
    setObjectName(QStringLiteral("ogretmenGelisimRaporuView"));
}
