/*
 * Builds the lesson programme page, which shows either one day's lessons as a list or the monthly
 * editor, and the form that adds, edits or deletes a lesson. The shared controller holds the
 * chosen date, class, mode and loaded lists; widgets read them reactively and answer taps by
 * calling the controller, so a change comes back to the screen through it. While the monthly
 * editor is shown, changes of class or mode and a refresh first pass through its confirmation. The
 * form works on its own copy of the lesson and needs the day's lessons to be loaded before it
 * opens.
 */
#include "app/modules/kres/views/yonetim/kres_ders_programi_view.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/views/yonetim/kres_aylik_kit.h"

#include "app/core/page/load_combo.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_time_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_ders_controller.h"
#include "app/modules/kres/views/yonetim/kres_ders_aylik.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "platform/reactive/rx.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QDate>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QTime>
#include <QVBoxLayout>

namespace {

const QString kLog = QStringLiteral("kres.ders");
using C = KresDersController;

QWidget *tarihNavigator(std::shared_ptr<C> c, QWidget *ctx)
{
    // Built once and moved to the chosen day: a strip built again would take the focus off its
    // buttons at every step.
    auto *serit = new AppDateStrip([c] { c->onceki(); }, [c] { c->sonraki(); }, [c](QDate d) { c->tarihSec(d); },
                                   {.outlined = true, .ahead = true, .daysBack = 365, .daysAhead = 365}, ctx);
    serit->setObjectName(QStringLiteral("dersTarihi"));
    // The strip's callbacks only change the controller. This effect brings the new date back to
    // the strip, so a date chosen elsewhere moves it in the same way.
    effect(serit, [c, serit] { serit->setDate(c->seciliTarih()); });
    return serit;
}

// `gecis` runs a class change (at once, or after the monthly editor asked about its edits).
QWidget *sinifFiltresi(std::shared_ptr<C> c, QWidget *parent, DersAylikBody::Gecis gecis = {})
{
    // Without a guard the change runs at once; the daily list uses this because it holds no
    // unsaved edits.
    if (!gecis) gecis = [](std::function<void()> devam) { devam(); };
    LoadViews views;
    views.retry = [c] { c->spawn(c->siniflariYukle()); };
    views.errorTitle = QStringLiteral("Sınıflar yüklenemedi");
    views.empty = [] { return new QWidget; };
    return LoadRegion::of<QList<SinifModel>>(parent, c->siniflar, [c, gecis](const QList<SinifModel> &) -> QWidget * {
        // The list passed in is ignored and the store is read again here, so the chips follow both
        // the loaded classes and the selected class.
        return new Reactive(nullptr, [c, gecis](Reactive &r) {
            // The empty code stands for all classes and turns into no class id on a tap. Other
            // chips carry the id as text: a class with id 7 gets the code "7", which is parsed
            // back to 7.
            QList<AppSecenek> secenekler{{QString(), QStringLiteral("Tüm Sınıflar")}};
            for (const SinifModel &s : c->siniflar.value()) secenekler.append({QString::number(s.id()), s.ad()});
            const std::optional<qint64> secili = c->seciliSinifId();
            r.set(appFiltreCipleri(secenekler, secili ? QString::number(*secili) : QString(), [c, gecis](const QString &kod) {
                const std::optional<qint64> sinif = kod.isEmpty() ? std::nullopt : std::optional<qint64>(kod.toLongLong());
                // A tap on the class already selected stops here, before the guard, so the user is
                // not asked to drop edits for a change that changes nothing. The peek reads the
                // value without subscribing to it.
                if (sinif == c->seciliSinifId.peek()) return;
                gecis([c, sinif] { c->sinifSec(sinif); });
            }));
        });
    }, std::move(views));
}

QWidget *dersSatiri(std::shared_ptr<C> c, const DersModel &d, QWidget *ctx)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::sm());
    // A lesson without hours shows a dash. The fixed width below keeps the titles of all rows on
    // one vertical line, and wrapping lets a long time range continue on a second line instead of
    // being cut.
    auto *saat = appMetin(d.saatAraligi().value_or(QStringLiteral("—")), [](const AppThemeContext &t) { return t.text().labelSmall.withColor(t.colors().primary.shade600).withWeight(700); }, false, w);
    saat->setObjectName(QStringLiteral("dersSaati"));
    saat->setFixedWidth(56);
    saat->setWrap(true);
    h->addWidget(saat);
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    v->addWidget(appMetin(d.baslik(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, w));
    auto *sinif = appIkincilMetin(KresDersProgramiYonetimView::sinifAdi(*c, d), w);
    sinif->setObjectName(QStringLiteral("dersSinifi"));
    v->addWidget(sinif);
    const QString aciklama = d.aciklama().value_or(QString());
    if (!aciklama.isEmpty()) {
        auto *a = appIkincilMetin(aciklama, w);
        a->setWrap(true);
        a->setMaxLines(2);
        v->addWidget(a);
    }
    h->addLayout(v, 1);
    h->addWidget(new GlyphIcon(Lucide::chevronRight, 16, [](const AppThemeContext &t) { return t.colors().textSecondary; }, w));
    // The tap handler holds its own copy of the lesson and a guarded pointer to the page, so it
    // depends neither on the list the row was built from nor on the page still existing.
    QPointer<QWidget> pc(ctx);
    auto *kart = new KresCard(w, AppCardOptions{.insets = {AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()}, .onTap = [pc, c, d] {
                                                    if (pc) KresDersProgramiYonetimView::dersFormu(pc, c, d);
                                                }});
    kart->setObjectName(QStringLiteral("dersSatiri"));
    kart->setAccessibleName(d.baslik());
    return kart;
}

// Stacks the date strip, the class strip and the lesson list in one scrolling column. The list
// region follows the controller's lessons, so a new date or class does not need this body to be
// built again.
QWidget *gunlukBody(std::shared_ptr<C> c)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QWidget *page = content;
    body.column->addWidget(tarihNavigator(c, content));
    body.column->addWidget(appSabitYukseklik(sinifFiltresi(c, content)));
    LoadViews views;
    views.retry = [c] { c->spawn(c->yukle(true)); };
    views.errorTitle = QStringLiteral("Ders programı yüklenemedi");
    views.empty = [] {
        auto *e = new KresEmptyState(KresIcons::dersProgrami, QStringLiteral("Bu tarih için ders yok"),
                                     QStringLiteral("Sağ alttaki \"Ders Ekle\" ile başlayın; bütün ayı bir kerede girmek için \"Aylık\" sekmesi"));
        e->setObjectName(QStringLiteral("dersBos"));
        return e;
    };
    // Rows get the page content as context and not the list widget. The list is replaced when
    // lessons reload, while the form keeps this context for the delete question it asks after
    // closing.
    QPointer<QWidget> ctx(page);
    auto *liste = LoadRegion::of<QList<DersModel>>(content, c->dersler, [c, ctx](const QList<DersModel> &list) -> QWidget * {
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xs());
        for (const DersModel &d : list) v->addWidget(dersSatiri(c, d, ctx));
        return w;
    }, std::move(views));
    body.column->addWidget(new FinansSectionCard(std::nullopt, std::nullopt, liste, content));
    return appListeSonu(body);
}

// One form for three cases, told apart by m_mevcut: empty means a new lesson, an ordinary lesson
// is saved under its id, and a template lesson goes through gunuOzellestir with the original
// beside the new values. Delete follows the same split.
class DersFormu : public QWidget {
public:
    DersFormu(QWidget *ctx, std::shared_ptr<C> c, std::optional<DersModel> mevcut)
        : m_ctx(ctx), m_c(std::move(c)), m_mevcut(std::move(mevcut))
    {
        setObjectName(QStringLiteral("dersFormu"));
        const bool sablon = m_mevcut && m_mevcut->sablon();
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        m_ad = new TextEditingController(m_mevcut ? m_mevcut->baslik() : QString(), this);
        m_aciklama = new TextEditingController(m_mevcut ? m_mevcut->aciklama().value_or(QString()) : QString(), this);
        m_sira = new TextEditingController(m_mevcut ? QString::number(m_mevcut->sira()) : QStringLiteral("0"), this);
        v->addWidget(appMetinAlani(m_ad, QStringLiteral("Başlık *"), this));
        auto *saatler = new QHBoxLayout;
        m_basla = appSaatAlani(QStringLiteral("Başlangıç"), m_mevcut ? m_mevcut->baslangic() : std::nullopt, this);
        m_bitis = appSaatAlani(QStringLiteral("Bitiş"), m_mevcut ? m_mevcut->bitis() : std::nullopt, this);
        saatler->addWidget(m_basla);
        saatler->addWidget(m_bitis);
        v->addLayout(saatler);
        m_sinifId = m_mevcut && m_mevcut->sinifId() ? m_mevcut->sinifId() : m_c->seciliSinifId.peek();
        const QString sinifEtiketi = QStringLiteral("Sınıf (boş bırakılırsa tüm kreş)");
        if (sablon) {
            // A template lesson keeps its class: the choice only shows it.
            m_sinifId = m_mevcut->sinifId();
            // The single entry takes its text from sinifAdi, so the field has something to show
            // even when the classes are not loaded. Its change handler is empty, and the save of a
            // template lesson does not read m_sinifId.
            auto *sinif = appSecimAlani(sinifEtiketi, {{QString(), KresDersProgramiYonetimView::sinifAdi(*m_c, *m_mevcut)}}, QString(), {}, this);
            appSecimKutusu(sinif)->setEnabled(false);
            v->addWidget(sinif);
        } else {
            // The classes as loaded: while they load or after they failed, no choice is offered.
            auto c = m_c;
            auto *secici = LoadCombo::of<SinifModel>(
                nullptr, m_c->siniflar, [](const SinifModel &s) { return s.ad(); },
                [this](const QList<SinifModel> &list) {
                    // Finds the position of the chosen class in the loaded list. With ids 4, 9 and
                    // 12 and m_sinifId 9 the result is 1; with no class the loop does not start
                    // and -1 selects no class.
                    for (int i = 0; m_sinifId && i < list.size(); ++i)
                        if (list.at(i).id() == *m_sinifId) return i;
                    return -1;
                },
                {.name = sinifEtiketi, .retry = [c] { c->spawn(c->siniflariYukle()); }, .leading = QStringLiteral("— Tüm Sınıflar —")});
            connect(secici, &LoadCombo::activated, this, [this](int i) {
                const QList<SinifModel> list = m_c->siniflar.valueOr().value_or(QList<SinifModel>());
                // The list is read again at the moment of the choice. An index outside it, such as
                // the negative one of the leading entry, or a list that is not loaded, gives no
                // class, which stands for the whole nursery.
                m_sinifId = i >= 0 && i < list.size() ? std::optional<qint64>(list.at(i).id()) : std::nullopt;
            });
            v->addWidget(appSecimAlani(sinifEtiketi, secici, this));
        }
        v->addWidget(appCokSatirliAlan(m_aciklama, QStringLiteral("Açıklama"), 3, this));
        v->addWidget(appMetinAlani(m_sira, QStringLiteral("Sıra (küçük olan üstte)"), this, Qt::ImhDigitsOnly));
        m_hata = appMetin(QString(), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().danger.shade600); }, false, this);
        m_hata->setObjectName(QStringLiteral("dersFormHatasi"));
        m_hata->hide();
        v->addWidget(m_hata);
        m_butonlar = appSheetButonlari(this, QStringLiteral("Kaydet"), QStringLiteral("Vazgeç"));
        // Only an existing lesson can be deleted, and silBas relies on this when it dereferences
        // m_mevcut. Index 0 puts the button in front of the ones the helper already placed in the
        // row.
        if (m_mevcut) {
            auto *sil = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::text, this);
            sil->setGlyph(Lucide::trash2);
            sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade600; });
            connect(sil, &QAbstractButton::clicked, this, [this] { silBas(); });
            m_butonlar.row->insertWidget(0, sil);
        }
        connect(m_butonlar.kaydet, &QAbstractButton::clicked, this, [this] { kaydetBas(); });
        v->addLayout(m_butonlar.row);
    }

private:
    // Shows the text under the fields; an empty text hides the line, which is how a save clears an
    // earlier message.
    void hata(const QString &text)
    {
        m_hata->setText(text);
        m_hata->setVisible(!text.isEmpty());
    }

    // Checks the title, then the time range, then the order number, and stops at the first
    // failure, so nothing is sent until all three pass. From there a template lesson and an
    // ordinary one take separate paths.
    void kaydetBas()
    {
        const QString baslik = m_ad->text().trimmed();
        if (baslik.isEmpty()) return AppToast::error(QStringLiteral("Başlık zorunludur"));
        if (const auto h = appSaatAraligiHatasi(m_basla, m_bitis)) return hata(*h);
        bool okSira = false;
        // The conversion fails on empty text, on "1.5" and on a number too large for an int such
        // as 3000000000, so these are reported instead of being saved as 0. Text like " 12 " is
        // trimmed and gives 12.
        const int sira = m_sira->text().trimmed().toInt(&okSira);
        if (!okSira) return hata(QStringLiteral("Sıra bir tam sayı olmalı"));
        hata(QString());
        const QString aciklama = m_aciklama->text().trimmed();
        QPointer<QWidget> self(this);
        if (m_mevcut && m_mevcut->sablon()) {
            // Here the times go as the text of the fields, and the order is written back from the
            // parsed number, so "007" is sent as "7". The class is not part of these values; it
            // stays with the original lesson passed beside them.
            C::DersGirdisi yeni{.baslangic = m_basla->text(), .bitis = m_bitis->text(), .baslik = baslik, .aciklama = aciklama,
                                .sira = QString::number(sira)};
            return appFormuKaydet(this, m_butonlar, m_c->gunuOzellestir(*m_mevcut, yeni), kLog);
        }
        // An edit sends what the user cleared as cleared: the description empty, the times and
        // the class (the whole nursery) as none.
        const bool duzenleme = m_mevcut.has_value();
        // A new lesson with no description and no class sends both as absent, has no id and leaves
        // tumKres false. An edit in the same state sends an empty description, the lesson's id and
        // tumKres true, so a cleared class can be told from one that was not given.
        C::Ders d{.baslik = baslik,
                  .aciklama = aciklama.isEmpty() && !duzenleme ? std::nullopt : std::optional<QString>(aciklama),
                  .baslangic = appSaatDegeri(m_basla, duzenleme),
                  .bitis = appSaatDegeri(m_bitis, duzenleme),
                  .id = duzenleme ? std::optional<qint64>(m_mevcut->id()) : std::nullopt,
                  .sinifId = m_sinifId,
                  .sira = sira,
                  .tumKres = duzenleme && !m_sinifId};
        appFormuKaydet(this, m_butonlar, m_c->kaydet(std::move(d)), kLog);
    }

    // The form closes first; the page then asks before anything is removed.
    void silBas()
    {
        AdaptiveModal::close(this);
        // The lambda captures nothing and takes its values as parameters. Parameters are copied
        // into the coroutine's frame, while captures would live in the temporary lambda and be
        // gone once the coroutine resumes after the question. It also keeps the task independent
        // of the closing form.
        spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<C> c, DersModel d) -> QCoro::Task<> {
            if (!ctx) co_return;
            const bool evet = co_await appSilOnay(ctx, QStringLiteral("ders"));
            // The question can stay open for a long time, so the controller is checked again after
            // the wait, before anything is removed.
            if (!evet || c->isClosed()) co_return;
            // A template lesson is handed to gunuOzellestir with no new values in place of an
            // edited lesson; an ordinary one is deleted by its id.
            if (d.sablon()) co_await c->gunuOzellestir(d, std::nullopt);
            else co_await c->sil(d.id());
        }(m_ctx, m_c, *m_mevcut), kLog);
    }

    // The widget the form was opened from, not the form itself, because it must still be usable
    // for the delete question once the form has closed. It turns null if the page goes away first.
    QPointer<QWidget> m_ctx;
    std::shared_ptr<C> m_c;
    std::optional<DersModel> m_mevcut;
    // The class to save the lesson under; empty means the whole nursery.
    std::optional<qint64> m_sinifId;
    TextEditingController *m_ad, *m_aciklama, *m_sira;
    AppTimeField *m_basla, *m_bitis;
    AppText *m_hata = nullptr;
    AppSheetButonlari m_butonlar{};
};

// The mode selector over the body of the shown mode; leaving the month asks about its edits.
class DersSayfaGovdesi : public QWidget {
public:
    explicit DersSayfaGovdesi(std::shared_ptr<C> c) : m_c(std::move(c))
    {
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto c2 = m_c;
        QPointer<DersSayfaGovdesi> self(this);
        // Rebuilt when the mode changes, so the highlighted chip is taken from the controller. The
        // taps go through modSec, where the monthly editor can hold the change back.
        v->addWidget(new Reactive(this, [c2, self](Reactive &r) {
            const bool aylik = c2->aylikMod();
            auto *row = new QWidget;
            row->setObjectName(QStringLiteral("dersModSecici"));
            auto *h = new QHBoxLayout(row);
            h->setContentsMargins(AppGap::md(), AppGap::xsSm(), AppGap::md(), 0);
            h->addWidget(new AppFilterChip(QStringLiteral("Günlük"), !aylik, [self] { if (self) self->modSec(false); }, row));
            h->addWidget(new AppFilterChip(QStringLiteral("Aylık"), aylik, [self] { if (self) self->modSec(true); }, row));
            h->addStretch();
            r.set(row);
        }));
        v->addWidget(new Reactive(this, [c2, self](Reactive &r) {
            if (!self) return;
            if (!c2->aylikMod()) {
                // Forgetting the editor here makes modSec and yenile act at once in daily mode,
                // even if the old widget has not been destroyed yet.
                self->m_aylik = nullptr;
                return r.set(untracked([&] { return gunlukBody(c2); }));
            }
            // Built untracked: the editor follows the stores itself and must not be rebuilt by them.
            auto *body = untracked([&] {
                // The editor calls this with its own guard, which is how a class change made in
                // the strip reaches its confirmation before it reaches the controller.
                return new DersAylikBody(c2, [c2](DersAylikBody::Gecis gecis) { return sinifFiltresi(c2, nullptr, std::move(gecis)); });
            });
            self->m_aylik = body;
            r.set(body);
        }), 1);
    }

    void modSec(bool aylik)
    {
        if (aylik == m_c->aylikMod.peek()) return;
        if (!m_aylik) return m_c->modSec(aylik);
        auto c = m_c;
        // Leaving the mode destroys the editor with its day drafts and its template drafts, so
        // both are asked about. The callback holds the controller and not this widget, since the
        // answer may come much later.
        m_aylik->onayla(true, [c, aylik] { c->modSec(aylik); });
    }

    // The refresh key: the month's edits are asked about first.
    void yenile()
    {
        auto c = m_c;
        if (!m_aylik) return c->retry();
        // With false, only changed days lead to a question and template edits alone let the reload
        // run at once. The editor itself stays in place during a refresh.
        m_aylik->onayla(false, [c] { c->retry(); });
    }

private:
    std::shared_ptr<C> m_c;
    QPointer<DersAylikBody> m_aylik;
};

} // namespace

// Makes the class label for rows and for the form. The id serves until a name is found: for class
// 12 with the classes not loaded the label is "#12", and a template lesson gets the suffix after
// it, as in "#12 · Haftalık şablondan".
QString KresDersProgramiYonetimView::sinifAdi(const KresDersController &c, const DersModel &d)
{
    QString ad;
    if (!d.sinifId()) {
        ad = QStringLiteral("Tüm Sınıflar");
    } else {
        ad = QLatin1Char('#') + QString::number(*d.sinifId());
        for (const SinifModel &s : c.siniflar.valueOr().value_or(QList<SinifModel>()))
            if (s.id() == *d.sinifId()) ad = s.ad();
    }
    if (d.sablon()) ad += QStringLiteral(" · Haftalık şablondan");
    return ad;
}

void KresDersProgramiYonetimView::dersFormu(QWidget *context, std::shared_ptr<KresDersController> c, std::optional<DersModel> mevcut)
{
    // Only a day whose lessons were read takes a lesson.
    if (!c->dersler.hasValue()) return AppToast::warning(QStringLiteral("Günün dersleri henüz yüklenmedi"));
    const QString baslik = !mevcut ? QStringLiteral("Ders Ekle")
                           : mevcut->sablon() ? QStringLiteral("Şablon Dersi — Güne Özel")
                                              : QStringLiteral("Dersi Düzenle");
    QPointer<QWidget> ctx(context);
    // The form is given the opening widget, not the modal's own argument, because that argument
    // belongs to a sheet that closes before the delete question. The lesson is copied into the
    // builder, so a reload of the list cannot change it.
    AdaptiveModal::open(context, baslik, [ctx, c, mevcut](QWidget *) -> QWidget * { return new DersFormu(ctx, c, mevcut); });
}

KresDersProgramiYonetimView::KresDersProgramiYonetimView(QWidget *parent)
    : KresDersProgramiYonetimView(Di::findShared<KresDersController>(), parent)
{
}

// The controller must not be null, as the body reads its mode while being built. The base class is
// initialised before m_c, so the body takes its copy of the pointer before the move empties it.
KresDersProgramiYonetimView::KresDersProgramiYonetimView(std::shared_ptr<KresDersController> c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Ders Programı"),
                        .subtitle = QStringLiteral("Günlük ya da aylık ders girişi"),
                        .body = new DersSayfaGovdesi(c),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Ders Ekle"), {})},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresDersProgramiView"));
    auto ctl = m_c;
    // The cast relies on the body being the DersSayfaGovdesi created in the initialiser above;
    // passing another widget there means changing this line too.
    QPointer<DersSayfaGovdesi> govde(static_cast<DersSayfaGovdesi *>(body()));
    // The button is created with an empty handler and gets its action here, together with the
    // page's keys. The mode is checked inside the action because hiding the button would not by
    // itself stop a key from opening the form in the monthly view.
    appSayfaKisayollari(this, fab(), [this, ctl] {
        if (!ctl->aylikMod.peek()) dersFormu(this, ctl, std::nullopt);
    }, [govde] { if (govde) govde->yenile(); });
    // The monthly editor has no floating button.
    QPointer<QWidget> f(fab());
    effect(this, [ctl, f] {
        const bool aylik = ctl->aylikMod();
        if (f) f->setVisible(!aylik);
    });
}
