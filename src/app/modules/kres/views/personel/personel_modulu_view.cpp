/*
 * Builds the staff page: a selector of tabs beside or above the content of the active one. The
 * controller's `aktifSekme` is the shared state: a chip writes it, the selectors and content are
 * built from it, and the PDF export and page refresh peek at it when triggered. Six tabs are built
 * here; the others come from builders that `Sekme` objects put in a table, with an empty state
 * where none is registered. A tab's index is its position in `sekmeler()`, and the switch, the
 * report list and the registered builders all rely on that numbering.
 */
#include "app/modules/kres/views/personel/personel_modulu_view.h"

#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/modules/kres/controllers/kres_ogretmen_talep_controller.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/views/personel/personel_tablari.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/hover_button.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QHBoxLayout>
#include <QHash>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Both are positions in `sekmeler()`, so they must move with it when tabs are reordered.
constexpr int kDashboard = 0;
constexpr int kTalepSekmesi = 5;

std::shared_ptr<KresPersonelController> personel() { return Di::findShared<KresPersonelController>(); }
std::shared_ptr<KresPersonelIzinController> izin() { return Di::findShared<KresPersonelIzinController>(); }
std::shared_ptr<KresOgretmenTalepController> talep() { return Di::findShared<KresOgretmenTalepController>(); }

// The table is a local static, created on first call, so a `Sekme` constructed during static
// initialisation of another source file can register regardless of initialisation order.
QHash<int, std::function<QWidget *()>> &saglananlar()
{
    static QHash<int, std::function<QWidget *()>> s;
    return s;
}

// Indexes 0 to 5 return from the switch, so a builder registered for one of them is never used
// here. Later ones go through the table.
QWidget *sekmeIcerigi(int index)
{
    switch (index) {
    case 0: return PersonelTablari::dashboard(personel(), izin(), Di::findShared<PersonelModuleController>());
    case 1: return PersonelTablari::liste(personel());
    case 2: return PersonelTablari::departmanlar(personel());
    case 3: return PersonelTablari::pozisyonlar(personel());
    case 4: return PersonelTablari::izinler(izin(), personel());
    case 5: return PersonelTablari::ogretmenTalepleri(talep());
    default: break;
    }
    // Keeps `at(index)` below within the list; an index outside it gives a blank widget.
    if (index < 0 || index >= PersonelModuluView::sekmeler().size()) return new QWidget;
    if (const auto build = PersonelModuluView::saglanan(index)) return build();
    // The HR tabs come with the HR modules.
    return new KresEmptyState(Lucide::clipboardList, PersonelModuluView::sekmeler().at(index),
                              QStringLiteral("Bu bölüm henüz kullanıma açılmadı."));
}

// One entry of a selector: the tab's chip and, on the requests tab, the pending count.
QWidget *giris(int index, bool selected, int bekleyen, KresPersonelController *c)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xxs());
    const QString title = PersonelModuluView::sekmeler().at(index);
    // The click only stores the index; selection and content follow from the builders that read
    // `aktifSekme`.
    auto *chip = new AppFilterChip(title, selected, [c, index] { c->aktifSekme = index; });
    chip->setAccessibleName(title);
    chip->setObjectName(QStringLiteral("personelSekme"));
    h->addWidget(chip);
    // A count of 0 leaves the requests tab with its chip alone.
    if (index == kTalepSekmesi && bekleyen > 0) {
        auto *badge = new AppStatusBadge(QString::number(bekleyen), ColorScales::red().shade600);
        badge->setObjectName(QStringLiteral("bekleyenRozet"));
        badge->setAccessibleName(QStringLiteral("Bekleyen talep: ") + QString::number(bekleyen));
        h->addWidget(badge);
    }
    h->addStretch();
    return w;
}

// Holds both forms of the selector at once, the rail and the strip, and shows one of them
// according to the window's width. Both are built from the same index and count, so switching form
// loses nothing.
class ModulGovde : public QWidget {
public:
    explicit ModulGovde(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("personelModulGovde"));
        auto c = personel();
        auto t = talep();
        // The builders below capture these raw pointers, while the shared pointers end with this
        // constructor. The controllers must therefore be kept alive elsewhere for as long as this
        // widget can rebuild.
        KresPersonelController *cp = c.get();
        KresOgretmenTalepController *tp = t.get();
        auto *outer = new QHBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(AppGap::sm());
        m_rail = new Reactive(this, [cp, tp](Reactive &r) {
            const int secili = cp->aktifSekme();
            // Without a requests controller the count is 0, which also hides the badge.
            const int bekleyen = tp ? tp->bekleyenSayisi() : 0;
            auto *w = new QWidget;
            auto *v = new QVBoxLayout(w);
            v->setContentsMargins(AppGap::xs(), AppGap::xs(), AppGap::xs(), AppGap::xs());
            v->setSpacing(AppGap::xxs());
            for (int i = 0; i < PersonelModuluView::sekmeler().size(); ++i) v->addWidget(giris(i, i == secili, bekleyen, cp));
            v->addStretch();
            r.set(new KresCard(w, {AppGap::xxs(), AppGap::xxs(), AppGap::xxs(), AppGap::xxs()}));
        });
        m_rail->setObjectName(QStringLiteral("personelSekmeRayi"));
        m_rail->setFixedWidth(240);
        m_bar = new Reactive(this, [cp, tp](Reactive &r) {
            const int secili = cp->aktifSekme();
            const int bekleyen = tp ? tp->bekleyenSayisi() : 0;
            auto *area = new QScrollArea;
            area->setFrameShape(QFrame::NoFrame);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setWidgetResizable(true);
            // The strip of chips is 52 high; the scroll bar goes under it.
            area->setFixedHeight(52 + area->horizontalScrollBar()->sizeHint().height());
            auto *row = new QWidget;
            auto *h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(AppGap::xxsXs());
            for (int i = 0; i < PersonelModuluView::sekmeler().size(); ++i) h->addWidget(giris(i, i == secili, bekleyen, cp));
            area->setWidget(row);
            r.set(area);
        });
        m_bar->setObjectName(QStringLiteral("personelSekmeSeridi"));
        // The same sum as the scroll area's height inside, so change both together. A temporary
        // scroll bar supplies the style's height: with a hint of 14, the strip is 66 high.
        m_bar->setFixedHeight(52 + QScrollBar(Qt::Horizontal).sizeHint().height());
        auto *content = new Reactive(this, [cp](Reactive &r) {
            QWidget *w = sekmeIcerigi(cp->aktifSekme());
            // The name carries the index, `personelSekme3` for tab 3, and the page refresh finds
            // the shown tab by it. The chips' plain `personelSekme` doesn't match that lookup.
            w->setObjectName(QStringLiteral("personelSekme%1").arg(cp->aktifSekme.peek()));
            r.set(w);
        });
        content->setObjectName(QStringLiteral("personelSekmeIcerigi"));
        auto *right = new QVBoxLayout;
        right->setSpacing(AppGap::xs());
        right->addWidget(m_bar);
        right->addWidget(content, 1);
        outer->addWidget(m_rail, 0);
        outer->addLayout(right, 1);
        // Comes last because `apply()` uses both `m_rail` and `m_bar`.
        apply();
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        apply();
    }
    // During construction there may be no parent yet, and `window()` is then this widget itself.
    // Once shown it gives the real window, so the choice is made again.
    void showEvent(QShowEvent *e) override
    {
        QWidget::showEvent(e);
        apply();
    }

private:
    // Measures the whole window, not this widget. A width exactly equal to `kRailWidth` already
    // gets the rail.
    void apply()
    {
        const bool wide = window()->width() >= PersonelModuluView::kRailWidth;
        m_rail->setVisible(wide);
        m_bar->setVisible(!wide);
    }
    Reactive *m_rail;
    Reactive *m_bar;
};

const QString kPdfEylemi = QStringLiteral("Aktif sekmeyi PDF olarak indir");

// Reads the tab at the moment of the click. Nothing is started without a controller or when the
// index has no report; the export's bool result is dropped.
void aktifSekmeyiDisaAktar()
{
    const auto c = personel();
    if (!c) return;
    const auto r = PersonelModuluView::sekmeRaporu(c->aktifSekme.peek());
    if (r) spawnDetached(KresPersonelExportService::pdf(*r).then([](bool) {}), QStringLiteral("kres.personel"));
}

QWidget *pdfButonu(QWidget *parent)
{
    auto *b = new AppIconButton(Lucide::download, kPdfEylemi, 20, 36, parent);
    b->setAccessibleName(kPdfEylemi);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setObjectName(QStringLiteral("personelSekmePdf"));
    QObject::connect(b, &QAbstractButton::clicked, b, [] { aktifSekmeyiDisaAktar(); });
    return b;
}

} // namespace

// The list runs parallel to `sekmeler()`, 16 entries each: index 4 gives `izin`. Tabs 0, 5, 13 and
// 15 share `genelOzet`. A new tab needs an entry at the same position, or the reports after it
// shift.
std::optional<KresPersonelExportService::Rapor> PersonelModuluView::sekmeRaporu(int index)
{
    using R = KresPersonelExportService::Rapor;
    static const QList<R> raporlar{R::genelOzet, R::personelListe, R::departman,  R::pozisyon,   R::izin,
                                   R::genelOzet, R::mesai,         R::maas,       R::sigorta,    R::cikarma,
                                   R::performans, R::egitim,       R::onboarding, R::genelOzet,  R::bildirimTalep,
                                   R::genelOzet};
    if (index < 0 || index >= raporlar.size()) return std::nullopt;
    return raporlar.at(index);
}

QList<HeaderAction> PersonelModuluView::headerActions()
{
    return {HeaderAction([](QWidget *parent) { return pdfButonu(parent); })};
}

// Constructing the object is the registration; a second one for the same index replaces the first.
PersonelModuluView::Sekme::Sekme(int index, std::function<QWidget *()> build)
{
    saglananlar().insert(index, std::move(build));
}

// An index with no builder yields an empty function, so test the result before calling it.
std::function<QWidget *()> PersonelModuluView::saglanan(int index)
{
    return saglananlar().value(index);
}

// The order is the numbering. Inserting a title in the middle shifts each later tab away from its
// switch case, report and registered builder; appending leaves the existing numbers intact.
const QStringList &PersonelModuluView::sekmeler()
{
    static const QStringList s{QStringLiteral("Dashboard"),      QStringLiteral("Personel Listesi"),
                               QStringLiteral("Departmanlar"),   QStringLiteral("Pozisyonlar"),
                               QStringLiteral("İzinler"),        QStringLiteral("Öğretmen Talepleri"),
                               QStringLiteral("Mesai Takibi"),   QStringLiteral("Maaş & Giderler"),
                               QStringLiteral("Sigorta"),        QStringLiteral("İşten Çıkarma"),
                               QStringLiteral("Performans"),     QStringLiteral("Eğitim & Belgeler"),
                               QStringLiteral("Onboarding"),     QStringLiteral("İK Analitik"),
                               QStringLiteral("Bildirim & Self-Servis"), QStringLiteral("Raporlama")};
    return s;
}

PersonelModuluView::PersonelModuluView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Personel Yönetimi"),
                        .subtitle = QStringLiteral("Personel kayıtları, izinler, mesai, maaş"),
                        .actions = {pdfButonu(nullptr)},
                        .body = new ModulGovde,
                        // Opened as a page of its own on a wide window, its bar carries the PDF button.
                        .frame = {.barWithoutShellHeader = true}},
                       parent)
{
    setObjectName(QStringLiteral("personelModuluView"));
    auto c = personel();
    auto t = talep();
    // The page's one refresh key, wherever the focus is inside it: the reads of the tab shown
    // (its own refresh), and the requests whose count the tab selector shows once read.
    PageRefresh::katil(this, [this, c, t] {
        // With no controller the index is -1, no child carries that name, and only the requests
        // can be reloaded.
        const int sekme = c ? c->aktifSekme.peek() : -1;
        if (auto *tab = findChild<QWidget *>(QStringLiteral("personelSekme%1").arg(sekme)))
            if (const auto yenile = IkParca::yenilemesi(tab)) yenile();
        // On tab 4 both the tab's refresh and `retry()` can run; on the dashboard and the requests
        // tab only the tab's own refresh does.
        if (t && t->acik() && sekme != kTalepSekmesi && sekme != kDashboard) t->retry();
    });
}
