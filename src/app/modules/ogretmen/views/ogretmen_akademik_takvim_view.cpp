/*
 * Builds the academic calendar page and the form that adds, edits or deletes an event. The page
 * gets a shared controller, gives the calendar body a set of callbacks onto it, and opens the form
 * in a modal, empty for a new event or filled from an existing one. The form holds its choices in
 * reactive cells shared with the chips and picker boxes, checks them on save and closes once the
 * controller reports success. Pickers, the confirmation and the requests run as detached
 * coroutines, which test a guarded pointer after a wait before they touch the form.
 */
#include "app/modules/ogretmen/views/ogretmen_akademik_takvim_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_saat_sec.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/ogretmen/controllers/ogretmen_akademik_takvim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_sheet_butonlari.h"
#include "app/modules/ortak/widgets/akademik_takvim_govde.h"
#include "platform/reactive/async.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using C = OgretmenAkademikTakvimController;
using Olay = ortak::AkademikOlay;

// The first text of a pair is the key that is saved as the event's type, the second is the label
// on the chip.
const QList<std::pair<QString, QString>> &tipler()
{
    static const QList<std::pair<QString, QString>> t{
        {QStringLiteral("etkinlik"), QStringLiteral("Etkinlik")}, {QStringLiteral("gezi"), QStringLiteral("Gezi")},
        {QStringLiteral("sinav"), QStringLiteral("Sınav")},       {QStringLiteral("toplanti"), QStringLiteral("Toplantı")},
        {QStringLiteral("tatil"), QStringLiteral("Tatil")},       {QStringLiteral("donem"), QStringLiteral("Dönem")},
        {QStringLiteral("sinif_yok"), QStringLiteral("Sınıf Yok")}, {QStringLiteral("baska"), QStringLiteral("Diğer")}};
    return t;
}

// The month name is Turkish whatever the system's language. No date gives an empty text.
QString tarihMetni(const std::optional<QDate> &d) { return d ? QLocale(QLocale::Turkish).toString(*d, QStringLiteral("dd MMM yyyy")) : QString(); }

// The form works in two modes told apart by `m_mevcut`: without a value it creates an event, with
// one it edits that event and also offers deletion.
class TakvimFormu : public QWidget {
public:
    TakvimFormu(std::shared_ptr<C> c, std::optional<Olay> mevcut) : m_c(std::move(c)), m_mevcut(std::move(mevcut))
    {
        setObjectName(QStringLiteral("takvimFormu"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto &secim = m_c->secim();
        QList<std::pair<QString, QString>> siniflar;
        for (const OgretmenSinifOzet &s : secim.siniflarListesi()) siniflar.append({QString::number(s.id), s.ad});
        // An edited event keeps its own class; a new one, or one without a class, takes the active
        // class. If there is none either, the cell stays empty and `kaydetBas` refuses to save.
        const std::optional<qint64> sinif = m_mevcut && m_mevcut->sinifId() ? m_mevcut->sinifId() : m_c->aktifSinifId();
        *m_sinif = sinif ? QString::number(*sinif) : QString();
        // The chips appear only when there are at least two classes to choose from. Otherwise the
        // class set above stands.
        if (siniflar.size() > 1) {
            v->addWidget(new AppSectionLabel(QStringLiteral("Sınıf")));
            v->addWidget(OgretmenKayit::secimCipleri(siniflar, m_sinif, QStringLiteral("Sınıf")));
        }
        m_baslik = new QLineEdit(this);
        m_baslik->setPlaceholderText(QStringLiteral("Örn. Müze gezisi"));
        m_baslik->setText(m_mevcut ? m_mevcut->baslik() : QString());
        m_baslik->setAccessibleName(QStringLiteral("Başlık *"));
        v->addWidget(appEtiketliAlan(QStringLiteral("Başlık *"), m_baslik));
        *m_tip = m_mevcut ? m_mevcut->tip() : QStringLiteral("etkinlik");
        v->addWidget(new AppSectionLabel(QStringLiteral("Tür")));
        v->addWidget(OgretmenKayit::secimCipleri(tipler(), m_tip, QStringLiteral("Tür")));
        // A new event starts today and has no end date.
        m_bas = m_mevcut ? m_mevcut->baslangic().date() : QDate::currentDate();
        if (m_mevcut && m_mevcut->bitis()) m_bit = m_mevcut->bitis()->date();
        *m_basMetni = tarihMetni(m_bas);
        *m_bitMetni = tarihMetni(m_bit);
        QPointer<QWidget> self(this);
        auto *tarihler = new QHBoxLayout;
        tarihler->addWidget(appEtiketliAlan(QStringLiteral("Başlangıç"), OgretmenKayit::secimKutusu(Lucide::calendar, QStringLiteral("Başlangıç"), m_basMetni, [self, this] { tarihSec(self, true); })));
        tarihler->addWidget(appEtiketliAlan(QStringLiteral("Bitiş (ops.)"), OgretmenKayit::secimKutusu(Lucide::calendar, QStringLiteral("Bitiş (ops.)"), m_bitMetni, [self, this] { tarihSec(self, false); })));
        auto *temizle = new AppActionButton(QString(), AppActionButton::Variant::text, this);
        temizle->setGlyph(Lucide::x);
        temizle->setAccessibleName(QStringLiteral("Bitişi temizle"));
        temizle->setToolTip(QStringLiteral("Bitişi temizle"));
        // The date picker can only set a date, so removing the optional end needs its own button.
        // The value and its displayed text are separate and have to be cleared together.
        connect(temizle, &QAbstractButton::clicked, this, [this] {
            m_bit.reset();
            *m_bitMetni = QString();
        });
        tarihler->addWidget(temizle, 0, Qt::AlignBottom);
        v->addLayout(tarihler);
        m_tumGun = new QCheckBox(QStringLiteral("Tüm gün"), this);
        m_tumGun->setAccessibleName(QStringLiteral("Tüm gün"));
        m_tumGun->setChecked(m_mevcut ? m_mevcut->tumGun() : true);
        v->addWidget(m_tumGun);
        if (m_mevcut) {
            // The stored time is parsed and written again so that the cell holds "HH:mm". A text
            // that cannot be parsed gives an invalid time, whose text is empty, and the box then
            // counts as not filled.
            if (const auto s = m_mevcut->baslangicSaati()) *m_basSaat = OgretmenKayit::saatOku(*s).value_or(QTime()).toString(QStringLiteral("HH:mm"));
            if (const auto s = m_mevcut->bitisSaati()) *m_bitSaat = OgretmenKayit::saatOku(*s).value_or(QTime()).toString(QStringLiteral("HH:mm"));
        }
        auto *saatler = new QWidget(this);
        auto *sl = new QHBoxLayout(saatler);
        sl->setContentsMargins(0, 0, 0, 0);
        // Both time boxes are made here. Each shares ownership of its cell with its click handler,
        // and the picked time is written into that cell for `kaydetBas` to read.
        const auto saatKutusu = [self](const QString &ad, std::shared_ptr<Rx<QString>> deger) {
            return appEtiketliAlan(ad, OgretmenKayit::secimKutusu(Lucide::clock, ad, deger, [self, deger, ad] {
                // The values are passed as parameters because a coroutine keeps its parameters in
                // its own frame. Captures would belong to the temporary lambda and be gone after
                // the first wait.
                spawnDetached([](QPointer<QWidget> self, std::shared_ptr<Rx<QString>> deger, QString ad) -> QCoro::Task<> {
                    // The picker starts at the time already chosen, or at the present time if the
                    // cell is empty.
                    const auto t = co_await appSaatSor(self, OgretmenKayit::saatOku(deger->peek()).value_or(QTime::currentTime()), ad);
                    if (self && t) *deger = t->toString(QStringLiteral("HH:mm"));
                }(self, deger, ad), QStringLiteral("takvim_formu"));
            }));
        };
        sl->addWidget(saatKutusu(QStringLiteral("Başlangıç saati"), m_basSaat));
        sl->addWidget(saatKutusu(QStringLiteral("Bitiş saati"), m_bitSaat));
        // Hiding the times does not erase them: unticking "Tüm gün" brings them back, and
        // `kaydetBas` ignores them while it is ticked.
        saatler->setVisible(!m_tumGun->isChecked());
        connect(m_tumGun, &QCheckBox::toggled, saatler, [saatler](bool on) { saatler->setVisible(!on); });
        v->addWidget(saatler);
        m_aciklama = appCokSatirGirdisi(this, v, QStringLiteral("Açıklama"), QStringLiteral("İsteğe bağlı"), m_mevcut ? m_mevcut->aciklama().value_or(QString()) : QString(), 3);
        // For a new event this function stays empty, since there is nothing to delete.
        std::function<void()> onSil;
        if (m_mevcut) onSil = [this] { silBas(); };
        v->addLayout(appKaydetSatiri(this, m_c->kaydetme, [this] { kaydetBas(); }, onSil));
    }

private:
    // Asks for the start date (`basMi`) or the end date and stores the answer with its displayed
    // text. `self` is passed beside the raw form pointer because only it can tell, after the wait,
    // whether the form still exists.
    void tarihSec(QPointer<QWidget> self, bool basMi)
    {
        spawnDetached([](QPointer<QWidget> self, TakvimFormu *f, bool basMi) -> QCoro::Task<> {
            // An end date not yet chosen opens at the start date. The range hangs on the opening
            // date: 10 May 2025 allows 1 January 2023 to 1 January 2027.
            const QDate bas = basMi ? f->m_bas : f->m_bit.value_or(f->m_bas);
            const auto d = co_await appTarihSor(self, bas, QDate(bas.year() - 2, 1, 1), QDate(bas.year() + 2, 1, 1));
            // This test has to come before the first use of `f` after the wait. A cancelled picker
            // also ends here and changes nothing.
            if (!self || !d) co_return;
            if (basMi) {
                f->m_bas = *d;
                *f->m_basMetni = tarihMetni(*d);
                // A start moved past the end drops the end. With 10 to 12 May, a new start of 15
                // May leaves no end date, while 12 May keeps it as a one-day event.
                if (f->m_bit && *f->m_bit < *d) {
                    f->m_bit.reset();
                    *f->m_bitMetni = QString();
                }
            } else {
                f->m_bit = *d;
                *f->m_bitMetni = tarihMetni(*d);
            }
        }(self, this, basMi), QStringLiteral("takvim_formu"));
    }

    // Checks the input from top to bottom; the first failure shows its warning and nothing is
    // sent. Only then are the arguments built and the save started.
    void kaydetBas()
    {
        // A further click while a save is running is ignored, so the event is not sent twice.
        if (m_c->kaydetme.peekBusy()) return;
        const ToastOptions eksik{.title = QStringLiteral("Eksik bilgi")};
        const QString baslik = m_baslik->text().trimmed();
        if (baslik.isEmpty()) return AppToast::warning(QStringLiteral("Başlık zorunlu"), eksik);
        if (m_sinif->peek().isEmpty()) return AppToast::warning(QStringLiteral("Sınıf seçin"), eksik);
        // The end picker accepts a day before the start, so the order of the dates is checked
        // here.
        if (m_bit && *m_bit < m_bas) return AppToast::warning(QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz"), eksik);
        const bool tumGun = m_tumGun->isChecked();
        // An all-day event is sent without times, even if some were picked before the box was
        // ticked.
        const auto bs = tumGun ? std::nullopt : OgretmenKayit::saatOku(m_basSaat->peek());
        const auto bt = tumGun ? std::nullopt : OgretmenKayit::saatOku(m_bitSaat->peek());
        // The times are compared only when the event begins and ends on the same day. 14:00 to
        // 09:00 is refused for one day but accepted from 10 to 11 May; equal times pass.
        if (bs && bt && (!m_bit || *m_bit == m_bas) && *bt < *bs)
            return AppToast::warning(QStringLiteral("Bitiş saati başlangıçtan önce olamaz"), eksik);
        const bool d = m_mevcut.has_value();
        const auto yaz = [](const std::optional<QTime> &t) { return t ? std::optional<QString>(t->toString(QStringLiteral("HH:mm"))) : std::nullopt; };
        // The id is what marks the request as an edit; a new event is sent without one.
        AkademikTakvimApiService::KaydetArgs a{
            .id = d ? std::optional<int>(int(m_mevcut->id())) : std::nullopt,
            .baslik = baslik,
            .aciklama = appIstege(m_aciklama->toPlainText(), d),
            .baslangic = m_bas.toString(QStringLiteral("yyyy-MM-dd")),
            // An end date removed on an edit is sent empty, so the stored one goes.
            .bitis = m_bit ? std::optional<QString>(m_bit->toString(QStringLiteral("yyyy-MM-dd")))
                           : (d && m_mevcut->bitis() ? std::optional<QString>(QString()) : std::nullopt),
            .tip = m_tip->peek(),
            .tumGun = tumGun,
            .baslangicSaati = yaz(bs),
            .bitisSaati = yaz(bt),
            .sinifId = m_sinif->peek().toInt()};
        QPointer<QWidget> self(this);
        // The coroutine shares ownership of the controller, so the save can finish after the form
        // is gone. A failed save leaves the form open with its input.
        spawnDetached([](QPointer<QWidget> self, std::shared_ptr<C> c, AkademikTakvimApiService::KaydetArgs a) -> QCoro::Task<> {
            const bool ok = co_await c->kaydet(std::move(a));
            if (ok && self) AdaptiveModal::close(self);
        }(self, m_c, std::move(a)), QStringLiteral("takvim_formu"));
    }

    // May run only while `m_mevcut` has a value, because it is dereferenced below. The constructor
    // ensures this by handing out the delete action for existing events only.
    void silBas()
    {
        QPointer<QWidget> self(this);
        // The event is copied into the coroutine, so its title and id do not depend on the form
        // during the waits.
        spawnDetached([](QPointer<QWidget> self, std::shared_ptr<C> c, Olay o) -> QCoro::Task<> {
            const bool evet = co_await showConfirmDialog(self, QStringLiteral("Olayı sil"), QStringLiteral("“") + o.baslik() + QStringLiteral("” silinsin mi?"),
                                                         QStringLiteral("Sil"), true);
            // Without a yes, or with the form closed in the meantime, nothing is deleted.
            if (!evet || !self) co_return;
            const bool ok = co_await c->sil(o.id());
            if (ok && self) AdaptiveModal::close(self);
        }(self, m_c, *m_mevcut), QStringLiteral("takvim_formu"));
    }

    std::shared_ptr<C> m_c;
    std::optional<Olay> m_mevcut;
    // The two dates are the values that are checked and saved; `m_basMetni` and `m_bitMetni` only
    // display them. Whoever changes a date must set its text too.
    QDate m_bas;
    std::optional<QDate> m_bit;
    // The class id as decimal text, since the chips work with text keys; it is turned back into a
    // number on save. Empty means no class.
    std::shared_ptr<Rx<QString>> m_sinif = std::make_shared<Rx<QString>>();
    std::shared_ptr<Rx<QString>> m_tip = std::make_shared<Rx<QString>>();
    std::shared_ptr<Rx<QString>> m_basMetni = std::make_shared<Rx<QString>>();
    std::shared_ptr<Rx<QString>> m_bitMetni = std::make_shared<Rx<QString>>();
    // The times are kept as "HH:mm" text, empty while none is chosen.
    std::shared_ptr<Rx<QString>> m_basSaat = std::make_shared<Rx<QString>>();
    std::shared_ptr<Rx<QString>> m_bitSaat = std::make_shared<Rx<QString>>();
    QLineEdit *m_baslik = nullptr;
    QCheckBox *m_tumGun = nullptr;
    QPlainTextEdit *m_aciklama = nullptr;
};

// Opens the form for a new event (`mevcut` empty) or an existing one. Without a class for the form
// nothing opens. The modal's builder holds its own copies of the controller and the event.
void formAc(QWidget *ctx, std::shared_ptr<C> c, std::optional<Olay> mevcut)
{
    if (!OgretmenSinifSecici::formIcinSinifVar(QStringLiteral("Henüz bir sınıfa atanmadınız.")))
        return;
    AdaptiveModal::open(ctx, mevcut ? QStringLiteral("Olayı Düzenle") : QStringLiteral("Takvim Olayı Ekle"),
                        [c, mevcut](QWidget *) -> QWidget * { return new TakvimFormu(c, mevcut); });
}

// Joins the shared calendar body to this controller and puts the add button below it. `ctxHolder`
// is the widget from which the form's modal is opened.
QWidget *govde(std::shared_ptr<C> c, QWidget *ctxHolder)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    C *cp = c.get();
    // The callbacks read the controller at each call, so they give its current state. They hold a
    // bare pointer; the shared one captured by the region's builder below keeps the controller
    // alive.
    AkademikTakvimGovde::Kaynak kaynak{
        .olaylar = [cp] { return cp->olaylar(); },
        .yukleniyor = [cp] { return cp->durum.phase() == LoadPhase::loading; },
        .hata = [cp] { return cp->durum.phase() == LoadPhase::error ? cp->durum.error() : QString(); },
        .ay = [cp] { return QDate(cp->ay()); },
        .filtre = [cp] { return QString(cp->filtre()); },
        .filtreSec = [cp](const QString &key) { cp->filtre = key; },
        .filtreliListe = [cp] { return cp->filtreliListe(); },
        .oncekiAy = [cp] { cp->oncekiAy(); },
        .sonrakiAy = [cp] { cp->sonrakiAy(); },
        .yenile = [cp](bool force) { cp->spawn(cp->yenile(force)); },
    };
    // Guarded, because the callbacks could be called after the holder is gone; editing and adding
    // then do nothing.
    QPointer<QWidget> ctx(ctxHolder);
    // What the teacher may change follows from the classes: the events show once they are known.
    v->addWidget(ogretmenSinifBolgesi([kaynak, ctx, c, cp] {
                     return new AkademikTakvimGovde(kaynak, [ctx, c](const Olay &o) { if (ctx) formAc(ctx, c, o); },
                                                    [cp](const Olay &o) { return cp->duzenlenebilir(o); });
                 }),
                 1);
    auto *fab = appFabSatiri(w, QStringLiteral("Takvim Ekle"), [ctx, c] { if (ctx) formAc(ctx, c, std::nullopt); });
    fab->setContentsMargins(AppGap::md(), 0, AppGap::md(), AppGap::md());
    v->addLayout(fab);
    return w;
}

// The holder comes first, since the controller share and both page registrations are tied to it.
// The body itself is built later from the callback, which keeps the controller.
QWidget *sayfaGovdesi()
{
    auto *holder = new QWidget;
    auto c = ControllerScope::share<C>(holder, C::tag);
    PageRefresh::katil(holder, c);
    OgretmenSinifSecimController::sayfayaKatil(holder);
    return appGenislikliGovde(holder, 760, 1100, [c, holder] { return govde(c, holder); });
}

} // namespace

// The body is built while the base class is being constructed, so `sayfaGovdesi` cannot use this
// view. The term in the subtitle is worked out once, from the day the page is opened.
OgretmenAkademikTakvimView::OgretmenAkademikTakvimView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Akademik Takvim"),
                     .subtitle = QStringLiteral("Dönem ") + OgretmenAkademikTakvimController::donemOf(QDate::currentDate())
                                 + QStringLiteral(" • olaylar, tatiller, geziler"),
                     .body = sayfaGovdesi()},
                    parent)
{
    setObjectName(QStringLiteral("ogretmenAkademikTakvimView"));
}
