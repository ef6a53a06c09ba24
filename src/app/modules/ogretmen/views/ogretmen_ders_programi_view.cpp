/*
 * Builds the teacher's lesson page for one day: a class selector, a date strip, the day's lesson
 * cards and a button that adds a lesson. The page, its cards and its form share one
 * OgretmenDersController, which holds the chosen day, the lesson list and the busy state of
 * saving. Changing the day goes to the controller, and the strip and the list follow its reactive
 * values. Cards and the add button both lead to formAc, which opens one form for new, stored and
 * template lessons. Dialogs and saves run as detached coroutines, so they recheck through a
 * QPointer that their widget still exists before touching it.
 */
#include "app/modules/ogretmen/views/ogretmen_ders_programi_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_saat_sec.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/ogretmen/controllers/ogretmen_ders_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/core/ui/kit/app_sil_onay.h"
#include "platform/reactive/async.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using C = OgretmenDersController;

// Returns a function instead of a colour, so the shade is looked up in whatever theme context the
// caller passes when it paints.
OgretmenKayit::ColorOf kartRengi(int sira)
{
    // Six colours repeat by position: 0 and 6 fall to the default primary, 1 and 7 give info, 5
    // gives danger. A new case needs the divisor raised with it.
    switch (sira % 6) {
    case 1: return [](const AppThemeContext &t) { return t.colors().info.shade500; };
    case 2: return [](const AppThemeContext &t) { return t.colors().warning.shade500; };
    case 3: return [](const AppThemeContext &t) { return t.colors().success.shade500; };
    case 4: return [](const AppThemeContext &t) { return t.colors().secondary.shade500; };
    case 5: return [](const AppThemeContext &t) { return t.colors().danger.shade400; };
    default: return [](const AppThemeContext &t) { return t.colors().primary.shade500; };
    }
}

// No time becomes an empty string, which is also how the form's time boxes represent "not chosen".
QString saatYaz(const std::optional<QTime> &t) { return t ? t->toString(QStringLiteral("HH:mm")) : QString(); }

// Form for adding and editing. Without a lesson it adds; with one it edits, and a lesson whose id
// is 0 comes from the weekly template, so it is prefilled but cannot be deleted.
class DersFormu : public QWidget {
public:
    DersFormu(std::shared_ptr<C> c, std::optional<DersModel> ders) : m_c(std::move(c)), m_ders(std::move(ders))
    {
        setObjectName(QStringLiteral("dersFormu"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto &secim = OgretmenSinifSecimController::shared();
        const QList<OgretmenSinifOzet> siniflar = secim.siniflarListesi();
        // The lesson's own class wins over the one selected on the page. peek is enough here,
        // since the form takes a starting value and should not follow later changes of the page's
        // selection.
        std::optional<qint64> sinif = m_ders && m_ders->sinifId() ? m_ders->sinifId() : secim.secili.peek();
        // The preselected class may be absent from the teacher's list, for example on a lesson of
        // another class. The first class then stands in, and an empty list leaves no class at all.
        const bool bilinen = sinif && std::any_of(siniflar.begin(), siniflar.end(), [&](const OgretmenSinifOzet &s) { return s.id == *sinif; });
        if (!bilinen) sinif = siniflar.isEmpty() ? std::nullopt : std::optional<qint64>(siniflar.first().id);
        m_sinif = new QComboBox(this);
        m_sinif->setAccessibleName(QStringLiteral("Sınıf *"));
        // The id travels as item data; kaydetBas reads it back from the current item, so the shown
        // name plays no part in saving.
        for (const OgretmenSinifOzet &s : siniflar) m_sinif->addItem(s.ad, QVariant::fromValue(s.id));
        // Index -1 leaves the box without a choice, which kaydetBas refuses.
        m_sinif->setCurrentIndex(sinif ? m_sinif->findData(QVariant::fromValue(*sinif)) : -1);
        v->addWidget(appEtiketliAlan(QStringLiteral("Sınıf *"), m_sinif));
        // A new lesson starts on the day open on the page, and so does a lesson whose own date is
        // invalid.
        m_tarih = m_ders ? m_ders->tarih().date() : m_c->tarih.peek();
        if (!m_tarih.isValid()) m_tarih = m_c->tarih.peek();
        *m_gunMetni = QLocale(QLocale::Turkish).toString(m_tarih, QStringLiteral("d MMMM yyyy, dddd"));
        QPointer<QWidget> self(this);
        v->addWidget(appEtiketliAlan(QStringLiteral("Gün"), OgretmenKayit::secimKutusu(Lucide::calendar, QStringLiteral("Gün"), m_gunMetni, [self, this] {
            // The coroutine receives its values as parameters, not captures: parameters are kept
            // in the coroutine frame, while the lambda object itself is gone once the call
            // returns.
            spawnDetached([](QPointer<QWidget> self, DersFormu *f) -> QCoro::Task<> {
                // The range runs from 1 January of the previous year to 1 January of the next,
                // counted from the date now in the form: for 15 May 2025 that is 1 January 2024 to
                // 1 January 2026.
                const auto d = co_await appTarihSor(self, f->m_tarih, QDate(f->m_tarih.year() - 1, 1, 1), QDate(f->m_tarih.year() + 1, 1, 1));
                // f is the same object as self but a raw pointer, so it may be used only after
                // this check. No returned date leaves the old one in place.
                if (!self || !d) co_return;
                f->m_tarih = *d;
                *f->m_gunMetni = QLocale(QLocale::Turkish).toString(*d, QStringLiteral("d MMMM yyyy, dddd"));
            }(self, this), QStringLiteral("ders_formu"));
        })));
        m_baslik = new QLineEdit(this);
        m_baslik->setPlaceholderText(QStringLiteral("Örn. Sabah etkinliği"));
        m_baslik->setText(m_ders ? m_ders->baslik() : QString());
        m_baslik->setAccessibleName(QStringLiteral("Başlık *"));
        v->addWidget(appEtiketliAlan(QStringLiteral("Başlık *"), m_baslik));
        *m_bas = saatYaz(m_ders && m_ders->baslangic() ? OgretmenKayit::saatOku(*m_ders->baslangic()) : std::nullopt);
        *m_bit = saatYaz(m_ders && m_ders->bitis() ? OgretmenKayit::saatOku(*m_ders->bitis()) : std::nullopt);
        auto *saatler = new QHBoxLayout;
        // Builds one time box around a shared text value. The coroutine holds its own reference to
        // that value, so it outlives the wait for the picker.
        const auto saatKutusu = [self](const QString &ad, std::shared_ptr<Rx<QString>> deger) {
            return appEtiketliAlan(ad, OgretmenKayit::secimKutusu(Lucide::clock, ad, deger, [self, deger, ad] {
                spawnDetached([](QPointer<QWidget> self, std::shared_ptr<Rx<QString>> deger, QString ad) -> QCoro::Task<> {
                    // An empty or unreadable box opens the picker at the current time.
                    const auto t = co_await appSaatSor(self, OgretmenKayit::saatOku(deger->peek()).value_or(QTime::currentTime()), ad);
                    if (self && t) *deger = t->toString(QStringLiteral("HH:mm"));
                }(self, deger, ad), QStringLiteral("ders_formu"));
            }));
        };
        saatler->addWidget(saatKutusu(QStringLiteral("Başlangıç"), m_bas));
        saatler->addWidget(saatKutusu(QStringLiteral("Bitiş"), m_bit));
        v->addLayout(saatler);
        // An end before its start is refused under the times.
        v->addWidget(new Reactive(this, [bas = m_bas, bit = m_bit](Reactive &r) {
            // Both values are read before any test, so a change to either one runs this check
            // again even when the other is still empty.
            const auto b = OgretmenKayit::saatOku((*bas)()), e = OgretmenKayit::saatOku((*bit)());
            // Equal times pass, and so does a missing one: 09:00 to 09:00 shows nothing, 09:00 to
            // 08:30 shows the warning.
            if (!b || !e || *e >= *b) return r.set(nullptr);
            auto *l = new QLabel(QStringLiteral("Bitiş saati başlangıçtan önce olamaz"));
            l->setTextFormat(Qt::PlainText);
            l->setObjectName(QStringLiteral("saatUyarisi"));
            l->setStyleSheet(QStringLiteral("color: #c62828;"));
            r.set(l);
        }));
        m_aciklama = appCokSatirGirdisi(this, v, QStringLiteral("Açıklama"), QStringLiteral("İsteğe bağlı"), m_ders ? m_ders->aciklama().value_or(QString()) : QString(), 3);
        // A lesson of the weekly template has no record to delete.
        std::function<void()> onSil;
        // onSil stays an empty function for a new or template lesson; silBas relies on this, as it
        // reads m_ders without checking it.
        if (m_ders && m_ders->id() != 0) onSil = [this] { silBas(); };
        v->addLayout(appKaydetSatiri(this, m_c->kaydetme, [this] { kaydetBas(); }, onSil));
    }

private:
    // Checks the input in order and stops at the first problem with a toast, so nothing is sent
    // until title, class and times all pass.
    void kaydetBas()
    {
        // A second press while a save is running is dropped, which keeps one lesson from being
        // sent twice.
        if (m_c->kaydetme.peekBusy()) return;
        // Trimming comes before the empty check, so a title of spaces alone is refused.
        const QString baslik = m_baslik->text().trimmed();
        const ToastOptions eksik{.title = QStringLiteral("Eksik bilgi")};
        if (baslik.isEmpty()) return AppToast::warning(QStringLiteral("Başlık zorunlu"), eksik);
        if (m_sinif->currentIndex() < 0) return AppToast::warning(QStringLiteral("Sınıf seçin"), eksik);
        const auto b = OgretmenKayit::saatOku(m_bas->peek()), e = OgretmenKayit::saatOku(m_bit->peek());
        // Repeats the rule of the warning under the times, because that label only informs and
        // does not stop a save.
        if (b && e && *e < *b) return AppToast::warning(QStringLiteral("Bitiş saati başlangıçtan önce olamaz"), eksik);
        const bool duzenleme = m_ders.has_value();
        // A new lesson carries no id and order 0. An edited one keeps its order and its id, so a
        // template lesson goes out with id 0 instead of none. Times left empty are sent as absent,
        // not as empty strings.
        C::Ders d{.id = duzenleme ? std::optional<int>(int(m_ders->id())) : std::nullopt,
                  .baslik = baslik,
                  .aciklama = appIstege(m_aciklama->toPlainText(), duzenleme && m_ders->id() != 0),
                  .baslangic = b ? std::optional<QString>(saatYaz(b)) : std::nullopt,
                  .bitis = e ? std::optional<QString>(saatYaz(e)) : std::nullopt,
                  .sinifId = int(m_sinif->currentData().toLongLong()),
                  .sira = duzenleme ? int(m_ders->sira()) : 0,
                  .tarih = m_tarih};
        QPointer<QWidget> self(this);
        // The controller is passed as a shared pointer so that the save can finish even if the
        // form is closed meanwhile.
        spawnDetached([](QPointer<QWidget> self, std::shared_ptr<C> c, C::Ders d) -> QCoro::Task<> {
            const bool ok = co_await c->kaydet(std::move(d));
            // The form closes only after success; on failure it stays open with the teacher's
            // input intact.
            if (ok && self) AdaptiveModal::close(self);
        }(self, m_c, std::move(d)), QStringLiteral("ders_formu"));
    }

    // Asks first, then deletes. Must be reached only with a stored lesson, which the constructor
    // ensures by wiring it for ids other than 0.
    void silBas()
    {
        QPointer<QWidget> self(this);
        // Takes the lesson by value, since the form that owns m_ders can disappear while the
        // dialog is open.
        spawnDetached([](QPointer<QWidget> self, std::shared_ptr<C> c, DersModel d) -> QCoro::Task<> {
            const bool evet = co_await showConfirmDialog(self, QStringLiteral("Dersi sil"),
                                                         QStringLiteral("“") + d.baslik() + QStringLiteral("” silinsin mi?"), QStringLiteral("Sil"), true);
            // If the form has gone by the time the answer arrives, nothing is deleted, even after
            // a yes.
            if (!evet || !self) co_return;
            const bool ok = co_await c->sil(d.id());
            if (ok && self) AdaptiveModal::close(self);
        }(self, m_c, *m_ders), QStringLiteral("ders_formu"));
    }

    std::shared_ptr<C> m_c;
    std::optional<DersModel> m_ders;
    // The date that is saved; m_gunMetni is merely its display text, so both must change together.
    QDate m_tarih;
    std::shared_ptr<Rx<QString>> m_gunMetni = std::make_shared<Rx<QString>>();
    // Holds "HH:mm" or an empty string, as does m_bit. They are shared pointers because the boxes,
    // the warning and running pickers each keep a reference.
    std::shared_ptr<Rx<QString>> m_bas = std::make_shared<Rx<QString>>();
    std::shared_ptr<Rx<QString>> m_bit = std::make_shared<Rx<QString>>();
    QComboBox *m_sinif = nullptr;
    QLineEdit *m_baslik = nullptr;
    QPlainTextEdit *m_aciklama = nullptr;
};

// Single way into the form; no lesson means add. It gives up before opening when there is no class
// to put a lesson in.
void formAc(QWidget *ctx, std::shared_ptr<C> c, std::optional<DersModel> ders)
{
    if (!OgretmenSinifSecici::formIcinSinifVar(QStringLiteral("Atandığınız bir sınıf bulunamadı.")))
        return;
    AdaptiveModal::open(ctx, ders ? QStringLiteral("Dersi Düzenle") : QStringLiteral("Ders Ekle"),
                        [c, ders](QWidget *) -> QWidget * { return new DersFormu(c, ders); });
}

// Makes one card of the list. sira is the position in the day's list and only picks the colour, so
// a lesson's colour can change when the list does.
QWidget *dersKarti(QWidget *ctx, std::shared_ptr<C> c, const DersModel &d, int sira)
{
    // Id 0 marks a lesson of the weekly template: it gets the "Şablon" label and no delete button,
    // but can still be opened for editing.
    const bool sablon = d.id() == 0;
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::sm());
    auto *saat = new QWidget(w);
    auto *sv = new QVBoxLayout(saat);
    sv->addWidget(new GlyphIcon(Lucide::clock, 18, kartRengi(sira), saat), 0, Qt::AlignHCenter);
    auto *aralik = new AppText(d.saatAraligi().value_or(QStringLiteral("—")),
                               [renk = kartRengi(sira)](const AppThemeContext &t) { return t.text().labelMedium.withColor(renk(t)).withWeight(700); }, saat);
    aralik->setAlignment(Qt::AlignHCenter);
    aralik->setWrap(true);
    sv->addWidget(aralik);
    // The fixed width lines up the titles of all cards, whatever the length of their time range.
    saat->setFixedWidth(96);
    h->addWidget(saat);
    auto *orta = new QVBoxLayout;
    auto *ust = new QHBoxLayout;
    ust->addWidget(appMetin(d.baslik(), AppStil::kayitBasligi(), false, w));
    if (sablon)
        ust->addWidget(new AppText(QStringLiteral("Şablon"), [](const AppThemeContext &t) { return t.text().labelSmall.withColor(t.colors().info.shade600).withWeight(700); }, w));
    ust->addStretch();
    orta->addLayout(ust);
    if (!d.aciklama().value_or(QString()).isEmpty()) orta->addWidget(appMetin(*d.aciklama(), AppStil::ikincil(), true, w));
    h->addLayout(orta, 1);
    // Guards the page widget that dialogs open on; the handlers below do nothing once it is gone.
    QPointer<QWidget> pc(ctx);
    auto *duzenle = new AppActionButton(QString(), AppActionButton::Variant::text, w);
    duzenle->setGlyph(Lucide::pencil);
    duzenle->setAccessibleName(QStringLiteral("Düzenle"));
    duzenle->setToolTip(QStringLiteral("Düzenle"));
    // The lesson is captured by value, because d refers to an element of a list that the handler
    // may outlive.
    QObject::connect(duzenle, &QAbstractButton::clicked, duzenle, [pc, c, d] { if (pc) formAc(pc, c, d); });
    h->addWidget(duzenle);
    if (!sablon) {
        auto *sil = new AppActionButton(QString(), AppActionButton::Variant::text, w);
        sil->setGlyph(Lucide::trash2);
        sil->setAccessibleName(QStringLiteral("Sil"));
        sil->setToolTip(QStringLiteral("Sil"));
        sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade600; });
        QObject::connect(sil, &QAbstractButton::clicked, sil, [pc, c, d] {
            appSilSor(pc, c, d.id(), QStringLiteral("Dersi sil"), QStringLiteral("“") + d.baslik() + QStringLiteral("” silinsin mi?"),
                   QStringLiteral("ders"));
        });
        h->addWidget(sil);
    }
    // Tapping the card opens the same form as the pencil button.
    auto *kart = new AppCard(w, AppCardOptions{.insets = {AppGap::xsSm(), AppGap::xsSm(), AppGap::xsSm(), AppGap::xsSm()}, .onTap = [pc, c, d] { if (pc) formAc(pc, c, d); }});
    kart->setAccessibleName(d.baslik());
    return kart;
}

// Lays out the page content. ctxHolder is the page's outer widget, used as the anchor for forms
// and dialogs in place of the cards, which are rebuilt with the list.
QWidget *govde(std::shared_ptr<C> c, QWidget *ctxHolder)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::md());
    v->addWidget(new OgretmenSinifSecici(w));
    QPointer<QWidget> ctx(ctxHolder);
    // Built once and moved to the chosen day: a strip built again would take the focus off its
    // buttons at every step.
    auto *serit = new AppDateStrip([c] { c->onceki(); }, [c] { c->sonraki(); },
                                   [c](QDate d) { if (!c->isClosed()) c->gunSec(d); },
                                   {.pickName = QStringLiteral("Tarih seç"), .ahead = true}, w);
    // The day flows one way: the strip's buttons change the controller, and this effect writes the
    // controller's day back to the strip. A change made elsewhere therefore shows up as well.
    effect(serit, [c, serit] { serit->setDate(c->tarih()); });
    v->addWidget(serit);
    v->addWidget(OgretmenKayit::listeBolgesi<QList<DersModel>>(
                     c->dersler,
                     [ctx, c](const QList<DersModel> &list) -> QWidget * {
                         auto *col = new QWidget;
                         auto *cl = new QVBoxLayout(col);
                         cl->setContentsMargins(0, 0, 0, 0);
                         cl->setSpacing(AppGap::xs());
                         // The index passed here sets the colour, so neighbouring cards differ.
                         for (int i = 0; i < list.size(); ++i) cl->addWidget(dersKarti(ctx, c, list[i], i));
                         // Takes up the spare height, so a short list stays at the top instead of
                         // spreading out.
                         cl->addStretch();
                         return verticalScrollOf(col);
                     },
                     {.skeleton = [] { return new CardSkeleton; },
                      .empty = OgretmenSinifSecici::bosDurum(QStringLiteral("Henüz ders yok"),
                                                             QStringLiteral("Bu tarih için henüz ders programı eklenmemiş.")),
                      .retry = [c] { c->spawn(c->yukle(true)); },
                      .errorTitle = QStringLiteral("Yüklenemedi")}),
                 1);
    // Sits outside the list region, so adding remains possible while the list is loading, empty or
    // failed.
    v->addLayout(appFabSatiri(w, QStringLiteral("Ders Ekle"), [ctx, c] { if (ctx) formAc(ctx, c, std::nullopt); }));
    return w;
}

// Creates the holder first, because the shared controller, the refresh and the class selection are
// all tied to that widget.
QWidget *sayfaGovdesi()
{
    auto *holder = new QWidget;
    // Open lesson pages share the controller; the last to close removes it.
    auto c = ControllerScope::share<C>(holder, C::tag);
    PageRefresh::katil(holder, c);
    OgretmenSinifSecimController::sayfayaKatil(holder);
    return appGenislikliGovde(holder, 720, 1000, [c, holder] { return govde(c, holder); });
}

} // namespace

// The body is built while the base class arguments are evaluated, before any part of this object
// exists; that is why sayfaGovdesi takes no page pointer and creates its holder without a parent.
OgretmenDersProgramiView::OgretmenDersProgramiView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Ders Programı"),
                     .subtitle = QStringLiteral("Sınıfınızın günlük ders ve etkinlik akışı"),
                     .body = sayfaGovdesi()},
                    parent)
{
    setObjectName(QStringLiteral("ogretmenDersProgramiView"));
}
