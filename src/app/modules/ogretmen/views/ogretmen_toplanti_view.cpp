/*
 * Builds the teacher's meeting page: a list of cards, a detail with RSVP answers, a form for new
 * and edited meetings, and a picker for adding participants. Widgets follow the shared controller
 * through LoadRegion and effect(), and changes go back through its coroutines. A tapped card runs
 * detayAc(), which asks for the participants, shows detay() and opens the form if the detail
 * closes with "duzenle". The picker adds a controller of its own for the people to choose from.
 * Coroutines test their QPointers after a wait, since a modal may have closed meanwhile.
 */
#include "app/modules/ogretmen/views/ogretmen_toplanti_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_saat_sec.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/modules/ogretmen/controllers/ogretmen_toplanti_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_toplanti_katilimci_secim_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_wrap_layout.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using C = OgretmenToplantiController;
using Secim = OgretmenToplantiKatilimciSecimController;

// All three builders hand back the one child, either bare or in a new MaxWidthBox, so a change of
// window class does not build the meeting cards again.
QWidget *capped(QWidget *child, double w1, double w2)
{
    return new ResponsiveBuilder([child](QWidget *) -> QWidget * { return child; },
                                 [child, w1](QWidget *) -> QWidget * { return new MaxWidthBox(w1, child); },
                                 [child, w2](QWidget *) -> QWidget * { return new MaxWidthBox(w2, child); });
}

// The parent may be left null, because a layout that takes the label gives it to the widget the
// layout belongs to.
AppText *yazi(const QString &s, AppText::StyleFn stil, QWidget *parent = nullptr)
{
    auto *t = new AppText(s, std::move(stil), parent);
    t->setWrap(true);
    return t;
}

// Returns a function, not a finished style, so the muted grey is taken from the theme at the time
// the text is styled.
AppText::StyleFn soluk()
{
    return [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().neutral.shade500); };
}

// An unknown or empty code reads as "Genel", so cards and details have a type label in every case.
QString tipEtiket(const QString &tip)
{
    if (tip == QLatin1String("veli")) return QStringLiteral("Veli Toplantısı");
    if (tip == QLatin1String("online")) return QStringLiteral("Online");
    if (tip == QLatin1String("ozel")) return QStringLiteral("Özel");
    return QStringLiteral("Genel");
}

// How one kind of answer is drawn. The colour is a function of the theme, so that it can be handed
// on to icons and texts and worked out there.
struct Grup {
    QString etiket;
    char32_t ikon;
    AppActionButton::ColorFn renk;
};

// Folds the codes into three groups: "geliyor" and "katildi" look the same, as do "gelmiyor" and
// "katilmadi". Anything else, "belirsiz" and empty text included, gives "Yanıt yok".
Grup grubu(const QString &rsvp)
{
    if (rsvp == QLatin1String("geliyor") || rsvp == QLatin1String("katildi"))
        return {QStringLiteral("Geliyor"), Lucide::circleCheck, [](const AppThemeContext &t) { return t.colors().success.shade600; }};
    if (rsvp == QLatin1String("gelmiyor") || rsvp == QLatin1String("katilmadi"))
        return {QStringLiteral("Gelmiyor"), Lucide::circleX, [](const AppThemeContext &t) { return t.colors().danger.shade600; }};
    return {QStringLiteral("Yanıt yok"), Lucide::circleHelp, [](const AppThemeContext &t) { return t.colors().neutral.shade500; }};
}

// Keeps what stands before the first space: "2025-03-07 00:00:00" gives "2025-03-07". A date
// without a time comes back unchanged.
QString tarihKismi(const Toplanti &t) { return t.tarih().section(QLatin1Char(' '), 0, 0); }

// Drops the seconds: "14:30:00" splits into three parts, and the first two are joined to "14:30".
// A missing start time gives an empty string, on which the callers leave out the entry.
QString saatKismi(const Toplanti &t)
{
    const QString b = t.baslangic().value_or(QString());
    if (b.isEmpty()) return {};
    return b.split(QLatin1Char(':')).mid(0, 2).join(QLatin1Char(':'));
}

// ---- The participant picker ----

class KatilimciEkleSecici : public QWidget {
public:
    KatilimciEkleSecici(std::shared_ptr<C> c, qint64 toplantiId) : m_c(std::move(c)), m_toplantiId(toplantiId)
    {
        setObjectName(QStringLiteral("katilimciEkleSecici"));
        // The lists to choose from live in a controller made for this picker, while the
        // participants and the adding itself belong to the shared m_c.
        m_s = ControllerScope::make<Secim>(this);
        auto *l = new QVBoxLayout(this);
        auto *sekmeler = new QHBoxLayout;
        m_sekmeKutusu = sekmeler;
        l->addLayout(sekmeler);
        m_govde = new QVBoxLayout;
        l->addLayout(m_govde, 1);
        auto *dugmeler = new QHBoxLayout;
        dugmeler->addStretch();
        auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::text, this);
        connect(iptal, &QAbstractButton::clicked, this, [this] { AdaptiveModal::close(this); });
        m_ekle = new AppActionButton(QString(), AppActionButton::Variant::filled, this);
        m_ekle->setGlyph(Lucide::plus);
        connect(m_ekle, &QAbstractButton::clicked, this, [this] { ekle(); });
        // Cancelling is switched off while people are being added, so this button cannot close the
        // picker in the middle of it.
        effect(iptal, [iptal, c = m_c] { iptal->setEnabled(!c->ekleme.busy()); });
        // The effect runs again when ekleme changes, but m_secili is a plain list it cannot watch.
        // A tap on a row therefore calls dugmeYaz() itself.
        effect(m_ekle, [this] { dugmeYaz(); });
        dugmeler->addWidget(iptal);
        dugmeler->addWidget(m_ekle);
        l->addLayout(dugmeler);
        // Who takes part already follows the controller's participants.
        effect(this, [this] {
            // Filled from scratch, so that somebody removed from the meeting becomes selectable
            // again. Until the participants have loaded the set is empty and no row is marked as
            // added.
            m_mevcut.clear();
            if (m_c->katilimcilar.hasValue())
                for (const ToplantiKatilimci &k : m_c->katilimcilar.value()) m_mevcut.insert(k.userId());
            satirlariYaz();
        });
        // The first tab is opened last, since it fills m_sekmeKutusu and m_govde and its rows read
        // the sets prepared above.
        sekmeSec(QStringLiteral("personel"));
    }

private:
    // Weak handles to one drawn row. A list can be rebuilt and its widgets deleted while an entry
    // is still in m_satirlar. The pointers then turn null, and satirYaz() skips the entry.
    struct Satir {
        QPointer<GlyphIcon> ikon;
        QPointer<QWidget> ekli;
        QPointer<AppCard> kart;
        qint64 id;
    };

    // The count covers both tabs: two people from the staff and one parent give "Ekle (3)". The
    // button is off with nothing selected and while an add is running, so the same selection is
    // not sent twice.
    void dugmeYaz()
    {
        const bool busy = m_c->ekleme.busy();
        m_ekle->setLabel(busy ? QStringLiteral("Ekleniyor…") : QStringLiteral("Ekle (") + QString::number(m_secili.size()) + QLatin1Char(')'));
        m_ekle->setAccessibleName(m_ekle->label());
        m_ekle->setBusy(busy);
        m_ekle->setEnabled(!busy && !m_secili.isEmpty());
    }

    // Rebuilds the chips and the list for the chosen tab. m_secili is left as it is, so a
    // selection made in one tab survives the move to the other, and the new rows show it again.
    void sekmeSec(const QString &sekme)
    {
        m_sekme = sekme;
        // takeAt() gives up the layout item but leaves its widget alive, so both have to be freed.
        // The item can go at once. The chip needs deleteLater(), because this method may be
        // running inside the click of that very chip.
        while (auto *it = m_sekmeKutusu->takeAt(0)) {
            if (it->widget()) it->widget()->deleteLater();
            delete it;
        }
        m_sekmeKutusu->addWidget(new AppFilterChip(QStringLiteral("Personel"), sekme == QLatin1String("personel"),
                                                   [this] { sekmeSec(QStringLiteral("personel")); }, this));
        m_sekmeKutusu->addWidget(new AppFilterChip(QStringLiteral("Sınıf Velileri"), sekme == QLatin1String("veli"),
                                                   [this] { sekmeSec(QStringLiteral("veli")); }, this));
        m_sekmeKutusu->addStretch();
        if (m_govdeWidget) m_govdeWidget->deleteLater();
        // Emptied before the new list is made, because building it adds its own rows through
        // kisiSatiri(). Clearing later would lose them.
        m_satirlar.clear();
        if (sekme == QLatin1String("veli")) {
            // The picker asks for the children when this tab is opened, so adding only staff does
            // not ask for them.
            m_s->cocuklariYukle();
            m_govdeWidget = veliListesi();
        } else {
            m_govdeWidget = personelListesi();
        }
        m_govde->addWidget(m_govdeWidget);
    }

    // The loading, empty and error views shared by the picker's three lists. They differ only in
    // how they retry and in the text for an empty result.
    LoadViews gorunum(std::function<void()> retry, const QString &bos)
    {
        return {.skeleton = [] { return static_cast<QWidget *>(new CardSkeleton); },
                .retry = std::move(retry),
                .emptyTitle = bos,
                .errorTitle = QStringLiteral("Liste yüklenemedi.")};
    }

    QWidget *personelListesi()
    {
        return LoadRegion::of<QList<SecilebilirKisi>>(
            nullptr, m_s->personel,
            [this](const QList<SecilebilirKisi> &l) {
                auto *w = new QWidget;
                auto *v = new QVBoxLayout(w);
                v->setContentsMargins(0, 0, 0, 0);
                // kisiSatiri() draws the person and also registers the row in m_satirlar. That is
                // how the row follows later taps and changes in the participants.
                for (const SecilebilirKisi &k : l) v->addWidget(kisiSatiri(k, false));
                v->addStretch();
                return w;
            },
            gorunum([s = m_s] { s->personelYukle(); }, QStringLiteral("Kayıtlı personel yok.")));
    }

    QWidget *veliListesi()
    {
        return LoadRegion::of<QList<OgretmenCocukSatiri>>(
            nullptr, m_s->cocuklar,
            [this](const QList<OgretmenCocukSatiri> &l) {
                auto *w = new QWidget;
                auto *v = new QVBoxLayout(w);
                v->setContentsMargins(0, 0, 0, 0);
                v->addWidget(yazi(QStringLiteral("Çocuğa dokunun; velileri listelenir."), soluk()));
                for (const OgretmenCocukSatiri &cocuk : l) v->addWidget(cocukSatirlari(cocuk));
                v->addStretch();
                return w;
            },
            gorunum([s = m_s] { s->cocuklariYukle(true); }, QStringLiteral("Sınıfınızda kayıtlı çocuk yok.")));
    }

    // Shows one child with a folded area below it for the parents. That area stays empty until the
    // first tap, so a long class does not load the parents of each child up front.
    QWidget *cocukSatirlari(const OgretmenCocukSatiri &cocuk)
    {
        const qint64 id = cocuk.raw.value(QStringLiteral("id")).toLongLong();
        const QString ad = cocuk.adSoyad.isEmpty() ? QStringLiteral("Çocuk") : cocuk.adSoyad;
        auto *w = new QWidget;
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        auto *ic = new QWidget;
        auto *h = new QHBoxLayout(ic);
        h->setContentsMargins(0, 0, 0, 0);
        auto *ok = new GlyphIcon(Lucide::chevronRight, 16, [](const AppThemeContext &t) { return t.colors().neutral.shade500; }, ic);
        h->addWidget(ok);
        h->addWidget(new AppText(ad, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, ic), 1);
        auto *alt = new QWidget(w);
        auto *altL = new QVBoxLayout(alt);
        altL->setContentsMargins(0, 0, 0, 0);
        alt->hide();
        // A child without a positive id gets an empty tap function, since its parents cannot be
        // asked for. The card still shows the name.
        auto *kart = new AppCard(ic, QMargins(AppGap::xs(), AppGap::xs(), AppGap::xs(), AppGap::xs()), id > 0 ? std::function<void()>([this, id, alt, altL, ok] {
            // The visibility of alt is itself the open state, so there is no separate flag to keep
            // in step. The arrow is switched along with it.
            if (alt->isVisible()) {
                alt->hide();
                ok->setGlyph(Lucide::chevronRight);
                return;
            }
            ok->setGlyph(Lucide::chevronDown);
            // The list is made at the first opening and kept after that. Without this test each
            // reopening would add another copy below the last.
            if (altL->count() == 0)
                altL->addWidget(LoadRegion::of<QList<SecilebilirKisi>>(
                    nullptr, m_s->veliler(id),
                    [this](const QList<SecilebilirKisi> &l) {
                        auto *vw = new QWidget;
                        auto *vl = new QVBoxLayout(vw);
                        vl->setContentsMargins(AppGap::lg(), 0, 0, 0);
                        for (const SecilebilirKisi &k : l) vl->addWidget(kisiSatiri(k, true));
                        return vw;
                    },
                    gorunum([s = m_s, id] { s->veliYukle(id); }, QStringLiteral("Kayıtlı veli yok."))));
            // Asked at each opening, not just the first, and after the region that shows
            // veliler(id) is in place.
            m_s->veliYukle(id);
            alt->show();
        }) : std::function<void()>());
        kart->setAccessibleName(ad);
        v->addWidget(kart);
        v->addWidget(alt);
        return w;
    }

    // A new row starts with the empty square whatever its state. It is then registered, and
    // satirYaz() puts in the real state, so a person selected earlier shows up as selected after a
    // change of tab.
    QWidget *kisiSatiri(const SecilebilirKisi &k, bool girinti)
    {
        auto *ic = new QWidget;
        auto *h = new QHBoxLayout(ic);
        h->setContentsMargins(girinti ? AppGap::md() : 0, 0, 0, 0);
        auto *ikon = new GlyphIcon(Lucide::square, 18, [](const AppThemeContext &t) { return t.colors().neutral.shade500; }, ic);
        h->addWidget(ikon);
        auto *metin = new QVBoxLayout;
        metin->addWidget(new AppText(k.adSoyad.isEmpty() ? QStringLiteral("—") : k.adSoyad,
                                     [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(600); }, ic));
        if (!k.altBilgi.isEmpty()) metin->addWidget(new AppText(k.altBilgi, soluk(), ic));
        h->addLayout(metin, 1);
        auto *ekli = new AppText(QStringLiteral("Ekli"), [](const AppThemeContext &t) {
            return t.text().labelMedium.withWeight(800).withColor(t.colors().success.shade600);
        }, ic);
        h->addWidget(ekli);
        const qint64 id = k.id;
        auto *kart = new AppCard(ic, QMargins(AppGap::xs(), AppGap::xxsXs(), AppGap::xs(), AppGap::xxsXs()), [this, id] {
            // Somebody who already takes part cannot be selected. Otherwise the tap switches the
            // id on or off. All rows are repainted and not just this one, because a parent listed
            // under two children has two rows with one id.
            if (m_mevcut.contains(id)) return;
            if (m_secili.contains(id)) m_secili.removeAll(id);
            else m_secili.append(id);
            satirlariYaz();
            dugmeYaz();
        });
        kart->setObjectName(QStringLiteral("kisiSatiri"));
        kart->setAccessibleName(k.adSoyad.isEmpty() ? QStringLiteral("—") : k.adSoyad);
        m_satirlar.append({ikon, ekli, kart, id});
        satirYaz(m_satirlar.last());
        return kart;
    }

    void satirYaz(const Satir &s)
    {
        // The icon stands for the whole row: it and the "Ekli" text sit inside the card, so the
        // three are deleted together.
        if (!s.ikon) return;
        const bool mevcut = m_mevcut.contains(s.id);
        const bool secili = m_secili.contains(s.id);
        // Taking part wins over being selected. Once somebody has been added, the row shows the
        // circled check even if the id is still in m_secili.
        s.ikon->setGlyph(mevcut ? Lucide::circleCheck : secili ? Lucide::check : Lucide::square);
        s.ikon->setColorFn([mevcut, secili](const AppThemeContext &t) {
            return mevcut ? t.colors().success.shade600 : secili ? t.colors().primary.shade600 : t.colors().neutral.shade500;
        });
        s.ekli->setVisible(mevcut);
        s.kart->setProperty("secili", secili);
    }

    void satirlariYaz()
    {
        for (const Satir &s : m_satirlar) satirYaz(s);
    }

    void ekle()
    {
        if (m_secili.isEmpty()) return;
        QPointer<KatilimciEkleSecici> self(this);
        // The coroutine gets its own copy of the selected ids, so later taps do not change what is
        // being sent. The picker closes only on success; after a failure it stays open with the
        // selection, ready for another try.
        m_c->spawn([](std::shared_ptr<C> c, QPointer<KatilimciEkleSecici> self, qint64 id, QList<qint64> ids) -> QCoro::Task<> {
            const bool ok = co_await c->katilimciEkle(id, std::move(ids));
            if (ok && self) AdaptiveModal::close(self);
        }(m_c, self, m_toplantiId, m_secili));
    }

    std::shared_ptr<C> m_c;
    std::shared_ptr<Secim> m_s;
    qint64 m_toplantiId;
    QString m_sekme;
    QHBoxLayout *m_sekmeKutusu;
    QVBoxLayout *m_govde;
    QPointer<QWidget> m_govdeWidget;
    AppActionButton *m_ekle;
    // Ids in the order they were tapped, from both tabs. The tap handler checks contains() before
    // it appends, so an id is in here once at most.
    QList<qint64> m_secili;
    // Ids of the people already in the meeting. Only the effect in the constructor writes this
    // set, so it mirrors the controller and not the taps.
    QSet<qint64> m_mevcut;
    QList<Satir> m_satirlar;
};

// ---- The meeting form ----

class ToplantiFormu : public QWidget {
public:
    // mevcut sets the mode: without it the form makes a new meeting, with it the fields start from
    // that meeting and kaydet() sends its id back.
    ToplantiFormu(std::shared_ptr<C> c, std::optional<Toplanti> mevcut) : m_c(std::move(c)), m_mevcut(std::move(mevcut))
    {
        setObjectName(QStringLiteral("toplantiFormu"));
        if (m_mevcut) {
            // An edited meeting keeps its type, "ozel" included.
            m_tip = m_mevcut->tip();
            // The stored date may carry a time after a space, so only the first part is parsed. A
            // date that cannot be read becomes today, which keeps m_tarih valid for the label and
            // the picker.
            const QDate d = QDate::fromString(m_mevcut->tarih().section(QLatin1Char(' '), 0, 0), QStringLiteral("yyyy-MM-dd"));
            m_tarih = d.isValid() ? d : QDate::currentDate();
            // Pads hour and minute to two digits and drops the seconds: "9:5:00" becomes "09:05".
            // Without a start time split() gives one empty part, the size test fails and m_saat
            // stays empty.
            const QStringList parca = m_mevcut->baslangic().value_or(QString()).split(QLatin1Char(':'));
            if (parca.size() >= 2)
                m_saat = parca[0].rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + parca[1].rightJustified(2, QLatin1Char('0'));
        }
        auto *l = new QVBoxLayout(this);
        l->addWidget(new AppSectionLabel(QStringLiteral("Toplantı türü")));
        m_tipler = new QHBoxLayout;
        l->addLayout(m_tipler);
        m_not = yazi(QStringLiteral("Sınıfınızın velileri otomatik davet edilir ve RSVP verebilir."), soluk(), this);
        l->addWidget(m_not);
        // Adds the field to the layout straight away, so the order of the calls is the order on
        // the form. It returns the text controller, through which kaydet() later reads the input.
        const auto alan = [&](const QString &etiket, const QString &ipucu, const std::optional<QString> &deger) {
            auto *tc = new TextEditingController(deger.value_or(QString()), this);
            l->addWidget(new AppFormTextField(tc, etiket, ipucu, this));
            return tc;
        };
        m_baslik = alan(QStringLiteral("Başlık *"), QStringLiteral("Örn. Dönem sonu veli toplantısı"),
                        m_mevcut ? std::optional<QString>(m_mevcut->baslik()) : std::nullopt);
        auto *secim = new QHBoxLayout;
        m_tarihDugme = new AppActionButton(QString(), AppActionButton::Variant::outlined, this);
        m_tarihDugme->setGlyph(Lucide::calendar);
        connect(m_tarihDugme, &QAbstractButton::clicked, this, [this] { tarihSec(); });
        m_saatDugme = new AppActionButton(QString(), AppActionButton::Variant::outlined, this);
        m_saatDugme->setGlyph(Lucide::clock);
        connect(m_saatDugme, &QAbstractButton::clicked, this, [this] { saatSec(); });
        secim->addWidget(m_tarihDugme, 1);
        secim->addWidget(m_saatDugme, 1);
        l->addLayout(secim);
        m_lokasyon = alan(QStringLiteral("Yer (opsiyonel)"), QStringLiteral("Örn. A Sınıfı, toplantı salonu"),
                          m_mevcut ? m_mevcut->lokasyon() : std::nullopt);
        m_link = alan(QStringLiteral("Online bağlantı (opsiyonel)"), QStringLiteral("Zoom / Meet / Jitsi linki"),
                      m_mevcut ? m_mevcut->onlineLink() : std::nullopt);
        // Agenda and description take lines: Enter starts a new one, Ctrl+Enter saves.
        m_gundem = appCokSatirGirdisi(this, l, QStringLiteral("Gündem (opsiyonel)"), QString(),
                                                m_mevcut ? m_mevcut->gundem().value_or(QString()) : QString(), 2);
        m_aciklama = appCokSatirGirdisi(this, l, QStringLiteral("Açıklama (opsiyonel)"), QString(),
                                                  m_mevcut ? m_mevcut->aciklama().value_or(QString()) : QString(), 2);
        auto *dugmeler = new QHBoxLayout;
        dugmeler->addStretch();
        auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::text, this);
        connect(iptal, &QAbstractButton::clicked, this, [this] { AdaptiveModal::close(this); });
        m_kaydet = new AppActionButton(QStringLiteral("Kaydet"), AppActionButton::Variant::filled, this);
        m_kaydet->setGlyph(Lucide::check);
        m_kaydet->setAccessibleName(QStringLiteral("Kaydet"));
        connect(m_kaydet, &QAbstractButton::clicked, this, [this] { kaydet(); });
        bindBusy(m_kaydet, m_c->kaydetme);
        effect(iptal, [iptal, c = m_c] { iptal->setEnabled(!c->kaydetme.busy()); });
        // The visible label changes while a save is running, but the accessible name is set back
        // to "Kaydet" each time, so the button can still be found under one name.
        effect(m_kaydet, [this] {
            m_kaydet->setLabel(m_c->kaydetme.busy() ? QStringLiteral("Kaydediliyor…") : QStringLiteral("Kaydet"));
            m_kaydet->setAccessibleName(QStringLiteral("Kaydet"));
        });
        dugmeler->addWidget(iptal);
        dugmeler->addWidget(m_kaydet);
        l->addLayout(dugmeler);
        // Comes last because yaz() writes to the chip row, the note and both picker buttons, which
        // must exist by then.
        yaz();
    }

private:
    // Brings the form in line with m_tip, m_tarih and m_saat. Whoever changes one of these members
    // has to call it afterwards, as the chips and both pickers do.
    void yaz()
    {
        // The chips are made anew on each call. A tap on a chip leads here, so the old ones are
        // removed with deleteLater() and not deleted while their own click is being handled.
        while (auto *it = m_tipler->takeAt(0)) {
            if (it->widget()) it->widget()->deleteLater();
            delete it;
        }
        QList<std::pair<QString, QString>> secenek{{QStringLiteral("Veli Toplantısı"), QStringLiteral("veli")},
                                                   {QStringLiteral("Genel"), QStringLiteral("genel")},
                                                   {QStringLiteral("Online"), QStringLiteral("online")}};
        // A private meeting is offered only to keep it so.
        if (m_mevcut && m_mevcut->tip() == QLatin1String("ozel"))
            secenek.append({QStringLiteral("Özel"), QStringLiteral("ozel")});
        for (const auto &[etiket, kod] : secenek) {
            // A copy for the lambda: kod refers into secenek, which ends with this call, while the
            // chip lives on and may be tapped much later.
            const QString k = kod;
            m_tipler->addWidget(new AppFilterChip(etiket, m_tip == kod, [this, k] { m_tip = k; yaz(); }, this));
        }
        m_tipler->addStretch();
        // The note speaks of automatic invitations, so it is shown only for a new meeting of type
        // "veli" and stays hidden when one is edited.
        m_not->setVisible(!m_mevcut && m_tip == QLatin1String("veli"));
        m_tarihDugme->setLabel(m_tarih.toString(QStringLiteral("yyyy-MM-dd")));
        m_tarihDugme->setAccessibleName(QStringLiteral("Tarih"));
        m_saatDugme->setLabel(m_saat.value_or(QStringLiteral("Saat seç")));
        m_saatDugme->setAccessibleName(QStringLiteral("Saat"));
    }
    void tarihSec()
    {
        QPointer<ToplantiFormu> self(this);
        spawnDetached([](QPointer<ToplantiFormu> self) -> QCoro::Task<> {
            const QDate bugun = QDate::currentDate();
            // The range runs from 1 January of last year to 1 January two years ahead: in 2025
            // that is 2024-01-01 to 2027-01-01. Leaving the picker without a choice gives an empty
            // d, and the old date stays.
            const auto d = co_await appTarihSor(self, self->m_tarih, QDate(bugun.year() - 1, 1, 1), QDate(bugun.year() + 2, 1, 1));
            if (self && d) { self->m_tarih = *d; self->yaz(); }
        }(self), QStringLiteral("toplanti.tarih"));
    }
    void saatSec()
    {
        QPointer<ToplantiFormu> self(this);
        spawnDetached([](QPointer<ToplantiFormu> self) -> QCoro::Task<> {
            const auto t = co_await appSaatSor(self, QTime::currentTime());
            // Stored as "HH:mm", the same form the constructor gives to a loaded time, so the
            // label and kaydet() treat both alike.
            if (self && t) { self->m_saat = t->toString(QStringLiteral("HH:mm")); self->yaz(); }
        }(self), QStringLiteral("toplanti.saat"));
    }
    // The title is the only field that must be filled in, and a title of spaces alone counts as
    // empty. Nothing is sent until it passes.
    void kaydet()
    {
        if (m_baslik->text().trimmed().isEmpty()) {
            AppToast::warning(QStringLiteral("Başlık zorunlu"), {.title = QStringLiteral("Eksik bilgi")});
            return;
        }
        // An empty id marks a new meeting. The form has no field for the status, so an edited
        // meeting hands back the one it was loaded with, and a new one sends none.
        C::Kayit k{.id = m_mevcut ? std::optional<qint64>(m_mevcut->id()) : std::nullopt,
                   .baslik = m_baslik->text(),
                   .aciklama = m_aciklama->toPlainText(),
                   .tarih = m_tarih,
                   .baslangic = m_saat,
                   .lokasyon = m_lokasyon->text(),
                   .onlineLink = m_link->text(),
                   .gundem = m_gundem->toPlainText(),
                   .tip = m_tip,
                   .durum = m_mevcut ? std::optional<QString>(m_mevcut->durum()) : std::nullopt};
        QPointer<ToplantiFormu> self(this);
        // The form closes only if the save succeeded, so after a failure the typed text is still
        // there. The arguments live in the coroutine's frame, which keeps the controller alive for
        // the length of the save.
        m_c->spawn([](std::shared_ptr<C> c, QPointer<ToplantiFormu> self, C::Kayit k) -> QCoro::Task<> {
            const bool ok = co_await c->kaydet(std::move(k));
            if (ok && self) AdaptiveModal::close(self);
        }(m_c, self, std::move(k)));
    }

    std::shared_ptr<C> m_c;
    std::optional<Toplanti> m_mevcut;
    // The code of the type, not its label. New meetings start as "veli", and an edited one
    // overwrites this in the constructor.
    QString m_tip = QStringLiteral("veli");
    QDate m_tarih = QDate::currentDate();
    // Start time as "HH:mm", empty while none is chosen. A meeting may be saved without it.
    std::optional<QString> m_saat;
    QHBoxLayout *m_tipler;
    AppText *m_not;
    TextEditingController *m_baslik;
    TextEditingController *m_lokasyon;
    TextEditingController *m_link;
    QPlainTextEdit *m_gundem;
    QPlainTextEdit *m_aciklama;
    AppActionButton *m_tarihDugme;
    AppActionButton *m_saatDugme;
    AppActionButton *m_kaydet;
};

// One form serves both cases, and mevcut picks the title as well as the mode. The lambda holds
// copies of the controller and the meeting, not references to the arguments of this call.
void formAc(QWidget *context, std::shared_ptr<C> c, std::optional<Toplanti> mevcut)
{
    const QString baslik = mevcut ? QStringLiteral("Toplantıyı Düzenle") : QStringLiteral("Yeni Toplantı");
    AdaptiveModal::open(context, baslik, [c, mevcut](QWidget *) { return new ToplantiFormu(c, mevcut); });
}

// ---- The detail ----

QWidget *katilimciAlani(std::shared_ptr<C> c, qint64 toplantiId)
{
    // The participants are sorted into their groups before anything is drawn, because the counts
    // at the top need the size of each. The rows below keep the same order: coming, not coming, no
    // answer.
    return LoadRegion::of<QList<ToplantiKatilimci>>(
        nullptr, c->katilimcilar,
        [c, toplantiId](const QList<ToplantiKatilimci> &l) -> QWidget * {
            auto *w = new QWidget;
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            QList<ToplantiKatilimci> gelen, gelmeyen, yanitsiz;
            for (const ToplantiKatilimci &k : l) {
                const QString r = k.rsvp();
                if (r == QLatin1String("geliyor") || r == QLatin1String("katildi")) gelen << k;
                else if (r == QLatin1String("gelmiyor") || r == QLatin1String("katilmadi")) gelmeyen << k;
                else if (r == QLatin1String("belirsiz")) yanitsiz << k;
            }
            // With nobody invited the text takes the place of both counts and rows, so three zeros
            // are not shown.
            if (l.isEmpty()) {
                v->addWidget(yazi(QStringLiteral("Henüz davetli yok."), soluk()));
                return w;
            }
            auto *rozetler = new QHBoxLayout;
            // The tile shows the number and its label as two texts. The accessible name joins
            // them, as in "Geliyor: 4".
            const auto rozet = [&](const QString &etiket, int n, AppActionButton::ColorFn renk) {
                auto *r = new QWidget;
                auto *rv = new QVBoxLayout(r);
                rv->addWidget(new AppText(QString::number(n), [renk](const AppThemeContext &t) {
                    return t.text().titleLarge.withWeight(800).withColor(renk(t));
                }, r));
                rv->addWidget(new AppText(etiket, soluk(), r));
                r->setAccessibleName(etiket + QStringLiteral(": ") + QString::number(n));
                rozetler->addWidget(r, 1);
            };
            // grubu() is called with a sample code just for its colour, so a count and the rows
            // that belong to it cannot drift apart in colour.
            rozet(QStringLiteral("Geliyor"), int(gelen.size()), grubu(QStringLiteral("geliyor")).renk);
            rozet(QStringLiteral("Gelmiyor"), int(gelmeyen.size()), grubu(QStringLiteral("gelmiyor")).renk);
            rozet(QStringLiteral("Yanıt yok"), int(yanitsiz.size()), grubu(QString()).renk);
            v->addLayout(rozetler);
            // Pointers to the three lists let one loop draw them in order without copying them.
            for (const auto *grup : {&gelen, &gelmeyen, &yanitsiz}) {
                for (const ToplantiKatilimci &k : *grup) {
                    const Grup g = grubu(k.rsvp());
                    auto *s = new QWidget;
                    s->setObjectName(QStringLiteral("katilimciSatiri"));
                    auto *h = new QHBoxLayout(s);
                    h->addWidget(new GlyphIcon(g.ikon, 18, g.renk, s));
                    const QString ad = k.tamAd().isEmpty() ? QStringLiteral("Veli") : k.tamAd();
                    h->addWidget(new AppText(ad, [](const AppThemeContext &t) { return t.text().bodyMedium; }, s), 1);
                    h->addWidget(new AppText(g.etiket, [renk = g.renk](const AppThemeContext &t) {
                        return t.text().labelMedium.withWeight(800).withColor(renk(t));
                    }, s));
                    auto *cikar = new AppActionButton(QString(), AppActionButton::Variant::text, s);
                    cikar->setGlyph(Lucide::x);
                    cikar->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade600; });
                    cikar->setAccessibleName(QStringLiteral("Çıkar: ") + ad);
                    // Copied out of k, since the lambdas of the button outlive the loop and the
                    // list it runs over.
                    const qint64 userId = k.userId();
                    // Only the row being removed shows the busy mark, but the remove buttons of
                    // all rows are off meanwhile, so one removal runs at a time.
                    effect(cikar, [cikar, c, userId] {
                        cikar->setBusy(c->cikarilanKullaniciId() == std::optional<qint64>(userId));
                        cikar->setEnabled(!c->cikarma.busy());
                    });
                    QObject::connect(cikar, &QAbstractButton::clicked, cikar, [c, toplantiId, userId] {
                        c->spawn(c->katilimciCikar(toplantiId, userId));
                    });
                    h->addWidget(cikar);
                    v->addWidget(s);
                }
            }
            return w;
        },
        {.skeleton = [] { return static_cast<QWidget *>(new CardSkeleton); },
         .retry = [c, toplantiId] { c->katilimcilariYukle(toplantiId); },
         .errorTitle = QStringLiteral("Katılımcılar yüklenemedi")});
}

// Draws the detail from t as it was when the card was tapped. The title facts and the description
// stay fixed while the modal is open; the teacher's own answer and the participants follow the
// controller.
QWidget *detay(std::shared_ptr<C> c, const Toplanti &t, QWidget *sayfa)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("toplantiDetay"));
    auto *l = new QVBoxLayout(w);
    auto *bilgiler = new QWidget(w);
    auto *wrap = new AppWrapLayout(bilgiler);
    // Puts one icon and its text into the wrapping layout as a unit, so a narrow window breaks the
    // line between facts and not inside one. The callers skip facts that are blank.
    const auto bilgi = [&](char32_t ikon, const QString &s) {
        auto *b = new QWidget(bilgiler);
        auto *h = new QHBoxLayout(b);
        h->setContentsMargins(0, 0, AppGap::xs(), 0);
        h->addWidget(new GlyphIcon(ikon, 14, [](const AppThemeContext &th) { return th.colors().neutral.shade500; }, b));
        h->addWidget(new AppText(s, [](const AppThemeContext &th) { return th.text().bodySmall.withWeight(700); }, b));
        wrap->addWidget(b);
    };
    bilgi(Lucide::calendar, tarihKismi(t));
    if (!saatKismi(t).isEmpty()) bilgi(Lucide::clock, saatKismi(t));
    bilgi(Lucide::usersRound, tipEtiket(t.tip()));
    if (!t.sinifAd().value_or(QString()).isEmpty()) bilgi(Lucide::users, *t.sinifAd());
    if (!t.lokasyon().value_or(QString()).isEmpty()) bilgi(Lucide::mapPin, *t.lokasyon());
    l->addWidget(bilgiler);
    if (!t.aciklama().value_or(QString()).isEmpty())
        l->addWidget(yazi(*t.aciklama(), [](const AppThemeContext &th) { return th.text().bodyMedium; }, w));

    l->addWidget(new AppSectionLabel(QStringLiteral("Katılım yanıtınız")));
    auto *cipler = new QWidget(w);
    auto *cl = new QHBoxLayout(cipler);
    cl->setContentsMargins(0, 0, 0, 0);
    const qint64 id = t.id();
    // The effect can run again long after this call, when the reference t may no longer be valid,
    // so it works on a copy.
    const Toplanti acilan = t;
    // The current answer follows the list (and so the answer shown before the backend confirms).
    effect(cipler, [c, id, acilan, cl, cipler] {
        // Begins with the answer known at opening and replaces it with the one from the loaded
        // list. If the list has no value, or no longer holds this meeting, the opening answer
        // stays.
        QString yanit = acilan.benimRsvp().value_or(QString());
        if (c->toplantilar.hasValue())
            for (const Toplanti &x : c->toplantilar.value())
                if (x.id() == id) yanit = x.benimRsvp().value_or(QString());
        // The chips are off while any answer is being sent, so a second choice cannot overtake the
        // first.
        const bool busy = c->rsvpIslemdeId() == std::optional<qint64>(id) || c->rsvpGonderme.busy();
        // A tap on a chip can itself make the effect run again, so the old chips are left to
        // deleteLater() instead of being deleted during their click.
        while (auto *it = cl->takeAt(0)) {
            if (it->widget()) it->widget()->deleteLater();
            delete it;
        }
        const QList<std::pair<QString, QString>> secenek{{QStringLiteral("Katılacağım"), QStringLiteral("geliyor")},
                                                         {QStringLiteral("Katılmayacağım"), QStringLiteral("gelmiyor")},
                                                         {QStringLiteral("Belirsiz"), QStringLiteral("belirsiz")}};
        for (const auto &[etiket, kod] : secenek) {
            const QString k = kod;
            // Tapping the current answer sends nothing. The captured yanit stays right because a
            // new answer rebuilds the chips, each with the new value.
            auto *chip = new AppFilterChip(etiket, yanit == kod, [c, id, k, yanit] {
                if (k != yanit) c->spawn(c->rsvpVer(id, k));
            }, cipler);
            chip->setEnabled(!busy);
            cl->addWidget(chip);
        }
        cl->addStretch();
    });
    l->addWidget(cipler);

    auto *baslikSatiri = new QHBoxLayout;
    baslikSatiri->addWidget(new AppSectionLabel(QStringLiteral("Katılımcı yanıtları (RSVP)")), 1);
    auto *ekle = new AppActionButton(QStringLiteral("Ekle"), AppActionButton::Variant::text, w);
    ekle->setGlyph(Lucide::plus);
    // With w as the context of the connection, the handler ends together with the detail and
    // cannot run on a deleted w.
    QObject::connect(ekle, &QAbstractButton::clicked, w, [c, id, w] {
        AdaptiveModal::open(w, QStringLiteral("Katılımcı Ekle"), [c, id](QWidget *) { return new KatilimciEkleSecici(c, id); });
    });
    baslikSatiri->addWidget(ekle);
    l->addLayout(baslikSatiri);
    l->addWidget(katilimciAlani(c, id));

    auto *alt = new QHBoxLayout;
    auto *duzenle = new AppActionButton(QStringLiteral("Düzenle"), AppActionButton::Variant::outlined, w);
    duzenle->setExpanding(true);
    QPointer<QWidget> p(sayfa);
    // The form is not opened from here. Closing with "duzenle" ends the wait in detayAc(), which
    // then opens the form from the page, so the two modals do not lie on top of each other.
    QObject::connect(duzenle, &QAbstractButton::clicked, w, [w] { AdaptiveModal::close(w, QStringLiteral("duzenle")); });
    auto *sil = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::outlined, w);
    sil->setExpanding(true);
    sil->setAccentFn([](const AppThemeContext &th) { return th.colors().danger.shade600; });
    QObject::connect(sil, &QAbstractButton::clicked, w, [c, id, w] {
        QPointer<QWidget> dw(w);
        // The controller runs this coroutine, and the frame holds c. The deletion can therefore
        // carry on after the detail, and the button that began it, are gone.
        c->spawn([](std::shared_ptr<C> c, qint64 id, QPointer<QWidget> dw) -> QCoro::Task<> {
            const bool evet = co_await showConfirmDialog(dw, QStringLiteral("Toplantıyı Sil"),
                                                         QStringLiteral("Bu toplantıyı silmek istediğinize emin misiniz?"),
                                                         QStringLiteral("Sil"), true);
            if (!evet) co_return;
            // Closed before the deletion starts, so the detail does not stay open on a meeting
            // that is being removed. The pointer is tested because the detail may have closed
            // while the question was shown.
            if (dw) AdaptiveModal::close(dw);
            co_await c->sil(id);
        }(c, id, dw));
    });
    alt->addWidget(duzenle, 1);
    alt->addWidget(sil, 1);
    l->addLayout(alt);
    return w;
}

void detayAc(QWidget *sayfa, std::shared_ptr<C> c, const Toplanti &t)
{
    // The controller has a single katilimcilar for all meetings, so it is pointed at this one
    // before the detail that shows it is built.
    c->katilimcilariYukle(t.id());
    QPointer<QWidget> p(sayfa);
    c->spawn([](std::shared_ptr<C> c, QPointer<QWidget> p, Toplanti t) -> QCoro::Task<> {
        const auto govde = [c, t, p](QWidget *) { return detay(c, t, p); };
        // The coroutine waits here until the modal closes. The result is the value handed to
        // close(): "duzenle" from the edit button, while the other ways of closing lead to no
        // form.
        const QVariant sonuc = co_await showAdaptiveModal(p, t.baslik(), govde);
        // Runs however the modal was closed, and before the edit form may open.
        c->detayKapandi();
        if (p && sonuc.toString() == QLatin1String("duzenle"))
            formAc(p, c, t);
    }(c, p, t));
}

// ---- The list ----

QWidget *kart(std::shared_ptr<C> c, const Toplanti &t, QWidget *sayfa)
{
    // Read once and captured by value, so the style function needs no access to the meeting. A
    // past meeting gets a grey icon, any other the primary colour.
    const bool gecmis = t.gecmis();
    const auto vurgu = [gecmis](const AppThemeContext &th) { return gecmis ? th.colors().neutral.shade500 : th.colors().primary.shade600; };
    auto *icerik = new QWidget;
    auto *h = new QHBoxLayout(icerik);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new GlyphIcon(t.isOnline() ? Lucide::video : Lucide::usersRound, 22, vurgu, icerik), 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->addWidget(yazi(t.baslik(), [](const AppThemeContext &th) { return th.text().titleSmall.withWeight(800); }, icerik));
    // The type has a label in every case, and blank parts are skipped, so no separator stands next
    // to nothing: "Veli Toplantısı • 2025-03-07 • 14:30".
    QStringList parca{tipEtiket(t.tip())};
    if (!tarihKismi(t).isEmpty()) parca << tarihKismi(t);
    if (!saatKismi(t).isEmpty()) parca << saatKismi(t);
    if (!t.sinifAd().value_or(QString()).isEmpty()) parca << *t.sinifAd();
    v->addWidget(yazi(parca.join(QStringLiteral(" • ")), soluk(), icerik));
    auto *alt = new QHBoxLayout;
    alt->addWidget(new AppText(QString::number(t.olumluSayisi()) + QStringLiteral(" geliyor"), [](const AppThemeContext &th) {
        return th.text().bodySmall.withWeight(700).withColor(th.colors().success.shade600);
    }, icerik));
    alt->addWidget(new AppText(QString::number(t.katilimciSayisi()) + QStringLiteral(" davetli"), soluk(), icerik));
    alt->addStretch();
    // The teacher's own answer is shown as an icon alone, so its meaning goes into the accessible
    // name. Without an answer there is no icon.
    if (!t.benimRsvp().value_or(QString()).isEmpty()) {
        const Grup g = grubu(*t.benimRsvp());
        auto *ikon = new GlyphIcon(g.ikon, 16, g.renk, icerik);
        ikon->setAccessibleName(QStringLiteral("Yanıtınız: ") + g.etiket);
        alt->addWidget(ikon);
    }
    alt->addWidget(new AppText(QStringLiteral("Detay"), [](const AppThemeContext &th) {
        return th.text().labelMedium.withWeight(700).withColor(th.colors().primary.shade600);
    }, icerik));
    v->addLayout(alt);
    h->addLayout(v, 1);
    QPointer<QWidget> p(sayfa);
    // The card keeps its own copy of the meeting, so a tap does not depend on the list it was
    // built from. If the page is already gone the tap does nothing.
    auto *k = new AppCard(icerik, QMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()), [c, t, p] { if (p) detayAc(p, c, t); });
    k->setObjectName(QStringLiteral("toplantiKarti"));
    k->setAccessibleName(t.baslik());
    return k;
}

// Each state of toplantilar has its own view. A loaded list becomes one card per meeting, in the
// order the controller gives, and the empty and error views both offer retry().
QWidget *govde(std::shared_ptr<C> c, QWidget *sayfa)
{
    return LoadRegion::of<QList<Toplanti>>(
        nullptr, c->toplantilar,
        [c, sayfa](const QList<Toplanti> &liste) -> QWidget * {
            auto *icerik = new QWidget;
            auto *l = new QVBoxLayout(icerik);
            l->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::xxl() * 2 + AppGap::xxs());
            l->setSpacing(AppGap::xsSm());
            for (const Toplanti &t : liste) l->addWidget(kart(c, t, sayfa));
            l->addStretch();
            auto *alan = new QScrollArea;
            makePlainScrollArea(alan);
            alan->setWidgetResizable(true);
            alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The scroll area takes ownership of the content here, so the cards are deleted along
            // with it.
            alan->setWidget(icerik);
            return capped(alan, 760, 1000);
        },
        {.skeleton = [] {
             auto *w = new QWidget;
             auto *l = new QVBoxLayout(w);
             for (int i = 0; i < 5; ++i) l->addWidget(new CardSkeleton);
             l->addStretch();
             return w;
         },
         .empty = [c]() -> QWidget * {
             return new EmptyState(Lucide::usersRound, QStringLiteral("Toplantı yok"),
                                   QStringLiteral("Veli toplantısı oluşturmak için \"Yeni\" butonuna basın."),
                                   EmptyStateAction{.label = QStringLiteral("Yenile"), .icon = Lucide::refreshCw,
                                                    .onPressed = [c] { c->retry(); }});
         },
         .retry = [c] { c->retry(); },
         .errorTitle = QStringLiteral("Liste yüklenemedi")});
}

} // namespace

// makeBody looks the controller up by itself, because m_c is set only after the base class has
// been built. The lambda of the button reads m_c on a click, when that is long done.
OgretmenToplantiView::OgretmenToplantiView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Toplantılar"),
                     .subtitle = QStringLiteral("Toplantı oluşturun ve veli RSVP yanıtlarını görün"),
                     .makeBody = [](QWidget *page) { return govde(Di::findShared<C>(), page); },
                     .fab = new AppFab(Lucide::plus, QStringLiteral("Yeni"), [this] { formAc(this, m_c, std::nullopt); }),
                     .responsive = false},
                    parent),
      m_c(Di::findShared<C>())
{
    setObjectName(QStringLiteral("ogretmenToplantiView"));
    PageRefresh::katil(this, m_c);
    // A controller kept by the shell shows its last list at once and asks again.
    if (m_c->toplantilar.hasValue())
        m_c->retry();
}

OgretmenToplantiView::~OgretmenToplantiView() = default;
