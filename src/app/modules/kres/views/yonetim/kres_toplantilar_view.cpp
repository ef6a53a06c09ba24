/*
 * Builds the management's meetings page: counters, filter chips and one card per meeting, all fed
 * by the controller's `toplantilar` and `filtre`. A card's menu leads to the participants sheet,
 * the edit form, a status change or a deletion, and the page's add action opens the same form
 * without a meeting. Work that has to wait runs in coroutines started through the controller's
 * `spawn`, which receive copied ids or records. Menus, modals and coroutines can outlast the card
 * that started them, so the controller travels as a shared_ptr and the opening widget as a
 * QPointer that is tested or passed on.
 */
#include "app/modules/kres/views/yonetim/kres_toplantilar_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_mnemonic.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_time_field.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_pick_field.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/records/json_parse.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/kres_toplanti_controller.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/system/link_opener.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QDate>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTime>
#include <QVBoxLayout>

namespace {

using C = KresToplantiController;
using RenkFn = std::function<QColor(const AppThemeContext &)>;

// Returned as a function of the theme, so the muted colour comes from the context the label hands
// in and is not fixed when the card is built.
AppText::StyleFn soluk()
{
    return [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().neutral.shade500); };
}

// An unknown or empty type reads as "Genel" on the card. The form treats it differently: there the
// raw code is offered as its own choice.
QString tipEtiket(const QString &tip)
{
    if (tip == QLatin1String("veli")) return QStringLiteral("Veli Toplantısı");
    if (tip == QLatin1String("online")) return QStringLiteral("Online");
    if (tip == QLatin1String("ozel")) return QStringLiteral("Özel");
    return QStringLiteral("Genel");
}

// The order of the tests decides the badge. A stored final status beats the date, so a meeting
// cancelled last week shows "İptal" and not "Geçmiş". Any other stored status ends as "Geçmiş" or
// "Planlandı" depending on gecmis() alone. The colour is a function so that several labels can
// resolve it against their own theme context.
std::pair<QString, RenkFn> durumu(const Toplanti &t)
{
    if (t.durum() == QLatin1String("tamamlandi")) return {QStringLiteral("Tamamlandı"), [](const AppThemeContext &th) { return th.colors().success.shade600; }};
    if (t.durum() == QLatin1String("iptal")) return {QStringLiteral("İptal"), [](const AppThemeContext &th) { return th.colors().danger.shade600; }};
    if (t.gecmis()) return {QStringLiteral("Geçmiş"), [](const AppThemeContext &th) { return th.colors().neutral.shade500; }};
    return {QStringLiteral("Planlandı"), [](const AppThemeContext &th) { return th.colors().info.shade600; }};
}

// The four codes tested here are the ones the participant menu sends to rsvpVer. An empty or
// unknown answer becomes "Belirsiz", so a code added to that menu needs a line here as well.
std::pair<QString, RenkFn> yanitEtiketi(const QString &rsvp)
{
    if (rsvp == QLatin1String("geliyor")) return {QStringLiteral("Geliyor"), [](const AppThemeContext &t) { return t.colors().success.shade600; }};
    if (rsvp == QLatin1String("gelmiyor")) return {QStringLiteral("Gelmiyor"), [](const AppThemeContext &t) { return t.colors().danger.shade600; }};
    if (rsvp == QLatin1String("katildi")) return {QStringLiteral("Katıldı"), [](const AppThemeContext &t) { return t.colors().success.shade600; }};
    if (rsvp == QLatin1String("katilmadi")) return {QStringLiteral("Katılmadı"), [](const AppThemeContext &t) { return t.colors().danger.shade600; }};
    return {QStringLiteral("Belirsiz"), [](const AppThemeContext &t) { return t.colors().neutral.shade500; }};
}

// Drops the seconds of a stored time: "14:30:00" becomes "14:30", while "14:30" or anything
// shorter comes back as it is.
QString bes(const QString &s) { return s.size() > 5 ? s.left(5) : s; }

// Only a web address is handed to the guarded opener.
void toplantiyaKatil(const Toplanti &t)
{
    // A missing link and one made of blanks are treated alike: the function ends here without a
    // message.
    const QString link = t.onlineLink().value_or(QString()).trimmed();
    if (link.isEmpty()) return;
    // StrictMode makes QUrl reject malformed text where the default mode would try to repair it. A
    // text such as "toplanti/12" still parses, but as a relative path with no scheme and no host,
    // so the test below turns it down.
    const QUrl url(link, QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    // The host is tested apart from the scheme because "https:abc" is a valid URL with an accepted
    // scheme and an empty host.
    if (!url.isValid() || url.host().isEmpty() || (sema != QLatin1String("http") && sema != QLatin1String("https"))) {
        AppToast::error(QStringLiteral("Geçersiz toplantı bağlantısı"), {.title = QStringLiteral("Hata")});
        return;
    }
    // The opener reports its own outcome, so a link that passed the tests above can still end in
    // an error toast.
    if (!LinkOpener::open(url).ok)
        AppToast::error(QStringLiteral("Bağlantı açılamadı"), {.title = QStringLiteral("Hata")});
}

// ---- The meeting form ----

class ToplantiFormu : public QWidget {
public:
    // An empty `mevcut` makes this the form for a new meeting, a filled one the form for editing
    // it. The constructor copies the stored values into the controls, and from then on the form
    // works on its own state until kaydetBas gathers it.
    ToplantiFormu(std::shared_ptr<C> c, std::optional<Toplanti> mevcut) : m_c(std::move(c)), m_mevcut(std::move(mevcut))
    {
        setObjectName(QStringLiteral("kresToplantiFormu"));
        auto *v = new QVBoxLayout(this);
        // Turns a missing value into empty text. The text controllers get the form as their
        // parent, so they are freed together with it.
        const auto alan = [this](const std::optional<QString> &deger) {
            return new TextEditingController(deger.value_or(QString()), this);
        };
        // Points into the member, because the constructor's parameter has already been moved from.
        // The pointer is used only while the constructor runs.
        const Toplanti *m = m_mevcut ? &*m_mevcut : nullptr;
        m_baslik = alan(m ? std::optional<QString>(m->baslik()) : std::nullopt);
        m_aciklama = alan(m ? m->aciklama() : std::nullopt);
        m_lokasyon = alan(m ? m->lokasyon() : std::nullopt);
        m_link = alan(m ? m->onlineLink() : std::nullopt);
        m_gundem = alan(m ? m->gundem() : std::nullopt);
        m_kararlar = alan(m ? m->kararlar() : std::nullopt);
        // Without a stored meeting the member defaults stand: type "genel", status "planlandi" and
        // an invalid date, which kaydetBas refuses until one is picked.
        if (m) {
            m_tip = m->tip();
            m_durum = m->durum();
            // Only the first ten characters are read, so "2025-03-14T10:00" gives 14 March 2025.
            // Text that does not parse leaves the date invalid, and saving then waits for a new
            // choice.
            m_tarih = QDate::fromString(m->tarih().left(10), QStringLiteral("yyyy-MM-dd"));
        }
        v->addWidget(appMetinAlani(m_baslik, QStringLiteral("Başlık"), this));
        v->addWidget(appCokSatirliAlan(m_aciklama, QStringLiteral("Açıklama"), 2, this));
        // The callback copies each choice into m_tarih, and that member is what kaydetBas checks
        // and sends. The field is given 1 January 2024 and 1 January 2030 as its limits.
        m_tarihAlani = new AppDateField(QStringLiteral("Tarih"), m_tarih, QDate(2024, 1, 1), QDate(2030, 1, 1),
                                      [this](QDate d) { m_tarih = d; }, this);
        m_tarihAlani->setAccessibleName(QStringLiteral("Tarih (yyyy-MM-dd)"));
        v->addWidget(m_tarihAlani);
        auto *saatler = new QHBoxLayout;
        // The two times have no member copy like the date has. They stay in their fields, where
        // appSaatAraligiHatasi and appSaatDegeri read them at save time.
        m_basla = appSaatAlani(QStringLiteral("Başlangıç (HH:MM)"), m ? m->baslangic() : std::nullopt, this);
        m_bitis = appSaatAlani(QStringLiteral("Bitiş (HH:MM)"), m ? m->bitis() : std::nullopt, this);
        saatler->addWidget(m_basla);
        saatler->addWidget(m_bitis);
        v->addLayout(saatler);
        v->addWidget(appMetinAlani(m_lokasyon, QStringLiteral("Lokasyon"), this));
        // The input hint only suggests a fitting on-screen keyboard and does not validate. The
        // link's form is checked when someone joins, in toplantiyaKatil.
        v->addWidget(appMetinAlani(m_link, QStringLiteral("Online Link (Jitsi/Meet/Zoom)"), this, Qt::ImhUrlCharactersOnly));
        QList<AppSecenek> tipler{{QStringLiteral("veli"), QStringLiteral("Veli")}, {QStringLiteral("genel"), QStringLiteral("Genel")},
                              {QStringLiteral("ozel"), QStringLiteral("Özel")}, {QStringLiteral("online"), QStringLiteral("Online")}};
        // An unexpected stored type is kept unless another is chosen.
        bool bilinen = false;
        for (const AppSecenek &s : tipler) bilinen = bilinen || s.first == m_tip;
        // With a stored type "kurul" none of the four options matches, so a fifth is added with
        // "kurul" as both code and label. Without it the selector would have no entry for the
        // current value.
        if (!bilinen) tipler.append({m_tip, m_tip});
        // The selectors hand back the code, the first half of each pair, and the code is what is
        // saved. The Turkish labels can change without touching stored data.
        v->addWidget(appSecimAlani(QStringLiteral("Tip"), tipler, m_tip, [this](const QString &k) { m_tip = k; }, this));
        v->addWidget(appSecimAlani(QStringLiteral("Durum"),
                                {{QStringLiteral("planlandi"), QStringLiteral("Planlandı")},
                                 {QStringLiteral("tamamlandi"), QStringLiteral("Tamamlandı")},
                                 {QStringLiteral("iptal"), QStringLiteral("İptal")}},
                                m_durum, [this](const QString &k) { m_durum = k; }, this));
        v->addWidget(appCokSatirliAlan(m_gundem, QStringLiteral("Gündem"), 4, this));
        v->addWidget(appCokSatirliAlan(m_kararlar, QStringLiteral("Kararlar / Notlar"), 4, this));
        // Starts empty and hidden, and is shown through hata(). It carries the time range message,
        // while a missing title or date is reported by a toast.
        m_hata = appMetin(QString(), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().danger.shade600); }, true, this);
        m_hata->setObjectName(QStringLiteral("toplantiFormHatasi"));
        m_hata->hide();
        v->addWidget(m_hata);
        auto *dugmeler = new QHBoxLayout;
        dugmeler->addStretch();
        auto *iptal = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::outlined, this);
        // Closing is enough to discard the edits, since nothing typed here reaches the controller
        // before kaydetBas.
        connect(iptal, &QAbstractButton::clicked, this, [this] { AdaptiveModal::close(this); });
        auto *kaydet = new AppActionButton(QStringLiteral("Kaydet"), AppActionButton::Variant::filled, this);
        kaydet->setAccessibleName(QStringLiteral("Kaydet"));
        connect(kaydet, &QAbstractButton::clicked, this, [this] { kaydetBas(); });
        // Ties the button to the controller's `kaydetme` state. The form keeps no busy flag of its
        // own, so this binding is its only link to a save in progress.
        bindBusy(kaydet, m_c->kaydetme);
        dugmeler->addWidget(iptal);
        dugmeler->addWidget(kaydet);
        v->addLayout(dugmeler);
    }

private:
    // Shows and clears with one call: an empty text hides the label again, so no blank line stays
    // above the buttons.
    void hata(const QString &text)
    {
        m_hata->setText(text);
        m_hata->setVisible(!text.isEmpty());
    }

    // Validates first, then gathers the whole form into one record and saves it in a coroutine.
    // Each failed check returns before anything is sent, so the form stays open with its contents.
    void kaydetBas()
    {
        // Trimmed before the test, so a title of three spaces counts as missing, and the trimmed
        // text is also what gets saved.
        const QString baslik = m_baslik->text().trimmed();
        if (baslik.isEmpty() || !m_tarih.isValid()) {
            AppToast::warning(QStringLiteral("Başlık ve tarih zorunlu"), {.title = QStringLiteral("Uyarı")});
            return;
        }
        // Both functions return void, so this shows the message and leaves in a single statement.
        if (const auto h = appSaatAraligiHatasi(m_basla, m_bitis)) return hata(*h);
        // Removes the message of an earlier attempt. Otherwise a corrected time range would still
        // show its old error while the save runs.
        hata(QString());
        // Decides three things below: whether an id is sent, whether the stored class is carried
        // over, and how emptied fields are expressed.
        const bool duzenleme = m_mevcut.has_value();
        // A new meeting leaves empty texts out; an edit sends a cleared text or time as cleared.
        const auto metin = [duzenleme](TextEditingController *tc) -> std::optional<QString> {
            // A blank description gives no value for a new meeting but an empty string for an
            // edit, so the controller can tell "not given" from "cleared".
            const QString t = tc->text().trimmed();
            if (t.isEmpty() && !duzenleme) return std::nullopt;
            return t;
        };
        // Designated initialisers must follow the order in which Kayit declares its fields. The
        // class id has no control in this form and is taken from the stored meeting; leaving it
        // out would send an edit without its class.
        C::Kayit k{.id = duzenleme ? std::optional<qint64>(m_mevcut->id()) : std::nullopt,
                   .baslik = baslik,
                   .tarih = m_tarih.toString(QStringLiteral("yyyy-MM-dd")),
                   .tip = m_tip,
                   .durum = m_durum,
                   .aciklama = metin(m_aciklama),
                   .baslangic = appSaatDegeri(m_basla, duzenleme),
                   .bitis = appSaatDegeri(m_bitis, duzenleme),
                   .lokasyon = metin(m_lokasyon),
                   .onlineLink = metin(m_link),
                   .sinifId = duzenleme ? m_mevcut->sinifId() : std::nullopt,
                   .gundem = metin(m_gundem),
                   .kararlar = metin(m_kararlar)};
        // The form can be closed while the save is still running. The QPointer then turns null,
        // and the coroutine skips closing a form that is gone.
        QPointer<ToplantiFormu> self(this);
        // The lambda captures nothing and takes all it needs as parameters. Parameters are copied
        // or moved into the coroutine's frame, whereas captures would belong to the temporary
        // lambda, which is destroyed at the end of this statement while the coroutine may still be
        // suspended.
        m_c->spawn([](std::shared_ptr<C> c, QPointer<ToplantiFormu> self, C::Kayit k) -> QCoro::Task<> {
            const bool ok = co_await c->kaydet(std::move(k));
            // A refused save keeps the form and what was typed.
            if (ok && self) AdaptiveModal::close(self);
        }(m_c, self, std::move(k)));
    }

    std::shared_ptr<C> m_c;
    // The meeting as it was when the form opened. Its presence marks an edit, and its id and class
    // id go back out with the save.
    std::optional<Toplanti> m_mevcut;
    // These two hold codes, not labels, and their defaults are what a new meeting is saved with if
    // the selectors are left alone.
    QString m_tip = QStringLiteral("genel");
    QString m_durum = QStringLiteral("planlandi");
    // Starts invalid on purpose of the date check: a default constructed QDate fails isValid(), so
    // a new meeting cannot be saved without a date.
    QDate m_tarih;
    TextEditingController *m_baslik, *m_aciklama, *m_lokasyon, *m_link, *m_gundem, *m_kararlar;
    AppTimeField *m_basla, *m_bitis;
    AppDateField *m_tarihAlani;
    AppText *m_hata;
};

// ---- The participants sheet ----

QWidget *katilimciKart(std::shared_ptr<C> c, qint64 toplantiId, const ToplantiKatilimci &k)
{
    // Created without a parent. The list layout in detaySheet takes the card over when it is
    // added.
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("katilimciKart"));
    auto *h = new QHBoxLayout(w);
    const QString ad = k.tamAd();
    // The initial stands in for a picture. A participant without a name gets "?" instead of an
    // empty label.
    h->addWidget(new AppText(ad.isEmpty() ? QStringLiteral("?") : AppFormat::upper(ad.left(1)),
                             [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); }, w));
    auto *metin = new QVBoxLayout;
    metin->addWidget(new AppText(ad, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, w));
    QString alt = AppFormat::upper(k.role());
    // The separator is added together with the phone number, so a participant without one shows
    // the role alone with no trailing dot.
    if (!k.telefon().value_or(QString()).isEmpty()) alt += QStringLiteral(" • ") + *k.telefon();
    metin->addWidget(new AppText(alt, soluk(), w));
    h->addLayout(metin, 1);
    const auto [etiket, renk] = yanitEtiketi(k.rsvp());
    // The init capture copies the colour function into the style, because `renk` itself ends with
    // this function while the label goes on using it.
    h->addWidget(new AppText(etiket, [renk = renk](const AppThemeContext &t) { return t.text().labelMedium.withWeight(800).withColor(renk(t)); }, w));
    auto *menu = new AppActionButton(QString(), AppActionButton::Variant::text, w);
    menu->setGlyph(Lucide::menu);
    menu->setAccessibleName(QStringLiteral("İşlemler: ") + ad);
    // Only the id is copied out for the menu. `k` refers to an entry of the loaded list, which may
    // have been replaced by the time the menu is used.
    const qint64 userId = k.userId();
    // The cards all read the same `isaretleme` state, so while it is busy the menu of every
    // participant is disabled, not just the one that was used.
    effect(menu, [menu, c] { menu->setEnabled(!c->isaretleme.busy()); });
    QObject::connect(menu, &QAbstractButton::clicked, menu, [c, toplantiId, userId, menu] {
        auto *m = new QMenu(menu);
        m->setObjectName(QStringLiteral("katilimciMenusu"));
        // Each click builds a new menu. Without this attribute the closed ones would pile up as
        // children of the button until the card is destroyed.
        m->setAttribute(Qt::WA_DeleteOnClose);
        const QList<std::pair<QString, QString>> isaretler{{QStringLiteral("Geliyor olarak işaretle"), QStringLiteral("geliyor")},
                                                          {QStringLiteral("Gelmiyor olarak işaretle"), QStringLiteral("gelmiyor")},
                                                          {QStringLiteral("Katıldı olarak işaretle"), QStringLiteral("katildi")},
                                                          {QStringLiteral("Katılmadı olarak işaretle"), QStringLiteral("katilmadi")}};
        for (const auto &[etiket, deger] : isaretler) {
            // A named copy for the action's lambda, which runs long after the loop variable is
            // gone.
            const QString d = deger;
            // The meeting id and the user id are both qint64, so a swap would compile unnoticed.
            // rsvpVer takes meeting, answer, user, and katilimciCikar below takes meeting, user.
            m->addAction(etiket, m, [c, toplantiId, userId, d] { c->spawn([](std::shared_ptr<C> c, qint64 t, QString d, qint64 u) -> QCoro::Task<> {
                co_await c->rsvpVer(t, d, u);
            }(c, toplantiId, d, userId)); });
        }
        m->addSeparator();
        // Removal is sent as soon as the entry is chosen. Unlike deleting a meeting, it asks for
        // no confirmation.
        m->addAction(QStringLiteral("Listeden Çıkar"), m, [c, toplantiId, userId] {
            c->spawn([](std::shared_ptr<C> c, qint64 t, qint64 u) -> QCoro::Task<> { co_await c->katilimciCikar(t, u); }(c, toplantiId, userId));
        });
        // popup() returns at once instead of waiting for a choice, which is why the menu lives on
        // the heap. The point (0, button height) places it just under the button's lower left
        // corner.
        m->popup(menu->mapToGlobal(QPoint(0, menu->height())));
    });
    h->addWidget(menu);
    return w;
}

void detaySheet(QWidget *context, std::shared_ptr<C> c, const Toplanti &t)
{
    // The controller holds one participant list, not one per meeting. The load for this meeting is
    // therefore requested before the sheet that shows `katilimcilar` is built.
    c->katilimcilariYukle(t.id());
    QString alt = t.tarih();
    // Gives a line such as "2025-03-14 • 14:30", or the date alone when no start time is stored.
    if (!t.baslangic().value_or(QString()).isEmpty()) alt += QStringLiteral(" • ") + bes(*t.baslangic());
    const qint64 id = t.id();
    // The coroutine may go on after the page is gone, so it gets a guarded pointer and not the raw
    // one.
    QPointer<QWidget> ctx(context);
    c->spawn([](std::shared_ptr<C> c, QPointer<QWidget> ctx, QString baslik, QString alt, qint64 id) -> QCoro::Task<> {
        // Captures by value, because the modal calls this builder itself and the region inside the
        // sheet keeps using the controller and the id afterwards.
        const auto govde = [c, alt, id](QWidget *) -> QWidget * {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("katilimciSheet"));
            auto *v = new QVBoxLayout(w);
            v->addWidget(new AppText(alt, soluk(), w));
            LoadViews views;
            // Asks again for the meeting this sheet was opened for, so a retry cannot bring in
            // another meeting's participants.
            views.retry = [c, id] { c->katilimcilariYukle(id); };
            views.errorTitle = QStringLiteral("Katılımcılar yüklenemedi");
            v->addWidget(LoadRegion::of<QList<ToplantiKatilimci>>(w, c->katilimcilar, [c, id](const QList<ToplantiKatilimci> &l) -> QWidget * {
                auto *lw = new QWidget;
                auto *lv = new QVBoxLayout(lw);
                lv->setContentsMargins(0, 0, 0, 0);
                lv->setSpacing(AppGap::xxsXs());
                if (l.isEmpty()) lv->addWidget(appMetin(QStringLiteral("Henüz katılımcı yok"), soluk(), true));
                for (const ToplantiKatilimci &k : l) lv->addWidget(katilimciKart(c, id, k));
                return lw;
            }, std::move(views)));
            v->addStretch();
            return w;
        };
        co_await showAdaptiveModal(ctx, baslik, govde);
        // Has to come after the await: told earlier, the controller would take the sheet for
        // closed while it is still being shown.
        c->sayfaKapandi();
    }(c, ctx, t.baslik(), alt, id));
}

// ---- The list ----

QWidget *toplantiKart(std::shared_ptr<C> c, const Toplanti &t, QPointer<QWidget> ctx)
{
    // One status colour serves the month, the day number and the badge, so the three agree on
    // every card.
    const auto [durumEtiket, renk] = durumu(t);
    auto *icerik = new QWidget;
    auto *v = new QVBoxLayout(icerik);
    v->setContentsMargins(0, 0, 0, 0);
    auto *bas = new QHBoxLayout;
    // A date that cannot be parsed only drops the date column. The title, the details and the menu
    // are still built.
    if (const auto an = JsonParse::parseDateTime(QStringView(t.tarih()))) {
        // The locale is named explicitly so the month name does not follow the system language. A
        // meeting on 14 March shows "MAR" above "14".
        const QString ay = AppFormat::upper(QLocale(QLocale::Turkish, QLocale::Turkey).toString(an->date(), QStringLiteral("MMM")));
        auto *tarih = new QWidget(icerik);
        auto *tv = new QVBoxLayout(tarih);
        tv->addWidget(new AppText(ay, [renk = renk](const AppThemeContext &th) { return th.text().labelSmall.withWeight(800).withColor(renk(th)); }, tarih));
        tv->addWidget(new AppText(QString::number(an->date().day()), [renk = renk](const AppThemeContext &th) {
            return th.text().titleLarge.withWeight(800).withColor(renk(th));
        }, tarih));
        bas->addWidget(tarih);
    }
    auto *orta = new QVBoxLayout;
    auto *baslikSatiri = new QHBoxLayout;
    baslikSatiri->addWidget(new AppText(t.baslik(), [](const AppThemeContext &th) { return th.text().titleSmall.withWeight(800); }, icerik), 1);
    auto *rozet = new AppText(durumEtiket, [renk = renk](const AppThemeContext &th) { return th.text().labelSmall.withWeight(800).withColor(renk(th)); }, icerik);
    rozet->setObjectName(QStringLiteral("toplantiDurum"));
    baslikSatiri->addWidget(rozet);
    orta->addLayout(baslikSatiri);
    // Gathers only the parts that exist and joins them with dots, for example "Online · 14:30 →
    // 15:30 · 8/12 olumlu" for a meeting without place or class.
    QStringList bilgi{tipEtiket(t.tip())};
    const QString b = t.baslangic().value_or(QString());
    // The end time is looked at only when there is a start, so an end on its own is left off the
    // card.
    if (!b.isEmpty()) {
        QString saat = bes(b);
        if (!t.bitis().value_or(QString()).isEmpty()) saat += QStringLiteral(" → ") + bes(*t.bitis());
        bilgi << saat;
    }
    if (!t.lokasyon().value_or(QString()).isEmpty()) bilgi << *t.lokasyon();
    if (!t.sinifAd().value_or(QString()).isEmpty()) bilgi << *t.sinifAd();
    // Added without a test, so a meeting nobody has been invited to still shows "0/0 olumlu".
    bilgi << QString::number(t.olumluSayisi()) + QLatin1Char('/') + QString::number(t.katilimciSayisi()) + QStringLiteral(" olumlu");
    orta->addWidget(appMetin(bilgi.join(QStringLiteral(" · ")), soluk(), true, icerik));
    bas->addLayout(orta, 1);
    auto *menu = new AppActionButton(QString(), AppActionButton::Variant::text, icerik);
    menu->setGlyph(Lucide::menu);
    menu->setAccessibleName(QStringLiteral("İşlemler: ") + t.baslik());
    // `t` is captured as a copy. The parameter refers to an element of a list local to the caller,
    // which no longer exists when the button is clicked.
    QObject::connect(menu, &QAbstractButton::clicked, menu, [c, t, ctx, menu] {
        auto *m = new QMenu(menu);
        m->setObjectName(QStringLiteral("toplantiMenusu"));
        m->setAttribute(Qt::WA_DeleteOnClose);
        // Qt menus read "&" as the mark of a shortcut letter, so the one label that contains it
        // goes through AppMnemonic::literal. The context is tested because the page may have been
        // closed before the action runs.
        m->addAction(AppMnemonic::literal(QStringLiteral("Detay & Katılımcılar")), m, [c, t, ctx] { if (ctx) detaySheet(ctx, c, t); });
        m->addAction(QStringLiteral("Düzenle"), m, [c, t, ctx] { if (ctx) KresToplantilarYonetimView::toplantiFormu(ctx, c, t); });
        // Saves a full record built by durumKaydi from the copied meeting and the new status,
        // through the same kaydet as the form. The result is not used, since there is no form to
        // keep open or close.
        m->addAction(QStringLiteral("Tamamlandı işaretle"), m, [c, t] { c->spawn([](std::shared_ptr<C> c, C::Kayit k) -> QCoro::Task<> {
            co_await c->kaydet(std::move(k));
        }(c, C::durumKaydi(t, QStringLiteral("tamamlandi")))); });
        m->addAction(QStringLiteral("İptal et"), m, [c, t] { c->spawn([](std::shared_ptr<C> c, C::Kayit k) -> QCoro::Task<> {
            co_await c->kaydet(std::move(k));
        }(c, C::durumKaydi(t, QStringLiteral("iptal")))); });
        // Waits for the dialog before touching the meeting, and declining ends the coroutine with
        // nothing sent. Only the id and the title go along, the title for the question and the id
        // for the deletion.
        m->addAction(QStringLiteral("Sil"), m, [c, t, ctx] {
            c->spawn([](std::shared_ptr<C> c, QPointer<QWidget> ctx, qint64 id, QString baslik) -> QCoro::Task<> {
                const bool evet = co_await showConfirmDialog(ctx, QStringLiteral("Toplantı Sil"),
                                                             QLatin1Char('"') + baslik + QStringLiteral("\" toplantısı ve katılımcı kayıtları silinecek."),
                                                             QStringLiteral("Sil"), true, QStringLiteral("İptal"));
                if (evet) co_await c->sil(id);
            }(c, ctx, t.id(), t.baslik()));
        });
        m->popup(menu->mapToGlobal(QPoint(0, menu->height())));
    });
    bas->addWidget(menu, 0, Qt::AlignTop);
    v->addLayout(bas);
    if (!t.aciklama().value_or(QString()).isEmpty()) {
        auto *a = appMetin(*t.aciklama(), [](const AppThemeContext &th) { return th.text().bodyMedium; }, true, icerik);
        // Keeps a long description from stretching the card. The edit form shows the full text.
        a->setMaxLines(3);
        v->addWidget(a);
    }
    // The button depends on isOnline(), not on whether the stored link is usable. That is tested
    // by toplantiyaKatil when the button is pressed.
    if (t.isOnline()) {
        auto *katil = new AppActionButton(QStringLiteral("Toplantıya Katıl"), AppActionButton::Variant::filled, icerik);
        katil->setAccentFn([](const AppThemeContext &th) { return th.colors().info.shade600; });
        katil->setExpanding(true);
        QObject::connect(katil, &QAbstractButton::clicked, katil, [t] { toplantiyaKatil(t); });
        v->addWidget(katil);
    }
    auto *kart = new AppCard(icerik);
    kart->setObjectName(QStringLiteral("toplantiKart"));
    kart->setAccessibleName(t.baslik());
    return kart;
}

// Counts over the whole loaded list and not the filtered one, so pressing a filter chip leaves the
// figures as they are.
QWidget *sayaclar(std::shared_ptr<C> c, QWidget *parent)
{
    return new Reactive(parent, [c](Reactive &r) {
        int yaklasan = 0, tamam = 0, iptal = 0, toplam = 0;
        if (c->toplantilar.hasValue()) {
            for (const Toplanti &t : c->toplantilar.value()) {
                ++toplam;
                // A planned meeting whose time has passed counts only towards the total. With two
                // planned ahead, one planned but past, three completed and one cancelled, the
                // cards read 2, 3, 1 and 7, so the first three need not add up to the last.
                if (t.durum() == QLatin1String("planlandi") && !t.gecmis()) ++yaklasan;
                if (t.durum() == QLatin1String("tamamlandi")) ++tamam;
                if (t.durum() == QLatin1String("iptal")) ++iptal;
            }
        }
        // Before a list has arrived the cards show a dash, which keeps "not known yet" apart from
        // a real zero.
        const bool var = c->toplantilar.hasValue();
        const auto sayi = [var](int n) { return var ? QString::number(n) : QStringLiteral("—"); };
        const auto kart = [](const QString &etiket, const QString &deger, char32_t ikon, AppStatCard::ColorFn renk) {
            auto *k = new AppStatCard(etiket, deger, ikon, std::move(renk));
            k->setAccessibleName(etiket + QStringLiteral(": ") + deger);
            return k;
        };
        r.set(new AppStatGrid({kart(QStringLiteral("Yaklaşan"), sayi(yaklasan), Lucide::calendar, [](const AppThemeContext &t) { return t.colors().primary.shade600; }),
                                   kart(QStringLiteral("Tamamlanan"), sayi(tamam), Lucide::circleCheck, [](const AppThemeContext &t) { return t.colors().success.shade600; }),
                                   kart(QStringLiteral("İptal"), sayi(iptal), Lucide::circleX, [](const AppThemeContext &t) { return t.colors().danger.shade600; }),
                                   kart(QStringLiteral("Toplam"), sayi(toplam), Lucide::usersRound, [](const AppThemeContext &t) { return t.colors().info.shade600; })}));
    });
}

// Pressing a chip writes only the controller's `filtre`. This row and the meeting list both read
// that value and rebuild from it, so neither has to tell the other.
QWidget *filtreBar(std::shared_ptr<C> c, QWidget *parent)
{
    return new Reactive(parent, [c](Reactive &r) {
        const QString f = c->filtre();
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        const QList<std::pair<QString, QString>> secenek{{QStringLiteral("tum"), QStringLiteral("Tümü")},
                                                         {QStringLiteral("yaklasan"), QStringLiteral("Yaklaşan")},
                                                         {QStringLiteral("gecmis"), QStringLiteral("Geçmiş")},
                                                         {QStringLiteral("iptal"), QStringLiteral("İptal")}};
        for (const auto &[kod, etiket] : secenek) {
            // Copied into a plain string so that the chip's callback owns its code after the loop
            // has ended.
            const QString k = kod;
            auto *chip = new AppFilterChip(etiket, f == kod, [c, k] { c->filtre = k; }, w);
            chip->setAccessibleName(QStringLiteral("Filtre: ") + etiket);
            h->addWidget(chip);
        }
        h->addStretch();
        r.set(w);
    });
}

// Puts the counters and chips outside the load region, so they stay in place while the list is
// loading or has failed.
QWidget *govde(std::shared_ptr<C> c)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    // The cards get the scroll content as their context, not themselves. Cards are replaced on
    // each reload or filter change, while the content stays, so a modal opened from a card keeps a
    // living widget behind it.
    QPointer<QWidget> ctx(content);
    body.column->addWidget(sayaclar(c, content));
    body.column->addWidget(filtreBar(c, content));
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Toplantılar yüklenemedi");
    // Two layers share the work: the load region deals with loading and errors, the Reactive
    // inside it with the filter. The list handed in is left unnamed because filtreliListe()
    // supplies the rows.
    body.column->addWidget(LoadRegion::of<QList<Toplanti>>(content, c->toplantilar, [c, ctx](const QList<Toplanti> &) -> QWidget * {
        // The filter is applied when it changes, over the loaded list.
        return new Reactive(nullptr, [c, ctx](Reactive &r) {
            const QList<Toplanti> liste = c->filtreliListe();
            auto *w = new QWidget;
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(AppGap::sm());
            // Also reached when there are no meetings at all, which is why the hint offers
            // creating one as well as changing the filter.
            if (liste.isEmpty()) {
                auto *e = new KresEmptyState(KresIcons::dersProgrami, QStringLiteral("Bu filtrede toplantı yok"),
                                             QStringLiteral("Yeni toplantı oluştur veya filtre değiştir"));
                v->addWidget(e);
            }
            for (const Toplanti &t : liste) v->addWidget(toplantiKart(c, t, ctx));
            r.set(w);
        });
    }, std::move(views)));
    return appListeSonu(body);
}

} // namespace

// Serves both the add action and a card's edit entry. Whether `mevcut` is filled picks the title
// here and the mode inside the form, so the two cannot disagree.
void KresToplantilarYonetimView::toplantiFormu(QWidget *context, std::shared_ptr<C> c, std::optional<Toplanti> mevcut)
{
    AdaptiveModal::open(context, mevcut ? QStringLiteral("Toplantıyı Düzenle") : QStringLiteral("Yeni Toplantı"),
                        [c, mevcut](QWidget *) -> QWidget * { return new ToplantiFormu(c, mevcut); }, 620);
}

// The controller is looked up twice because the base class needs the finished body before m_c is
// initialised. m_c then holds a share of it for as long as the view lives.
KresToplantilarYonetimView::KresToplantilarYonetimView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Toplantılar"),
                        .subtitle = QStringLiteral("Veli toplantıları, gündem, RSVP ve kararlar"),
                        .body = govde(Di::findShared<C>()),
                        .fab = new AppFab(Lucide::plus, QStringLiteral("Yeni Toplantı"), {})},
                       parent),
      m_c(Di::findShared<C>())
{
    setObjectName(QStringLiteral("kresToplantilarView"));
    auto ctl = m_c;
    // The add button was created with an empty action. It is handed over here along with the two
    // things the page can do: open the form for a new meeting, with this view as context, and load
    // the list again.
    appSayfaKisayollari(this, fab(), [this, ctl] { toplantiFormu(this, ctl, std::nullopt); }, [ctl] { ctl->retry(); });
}
