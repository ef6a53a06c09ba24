/*
 * Turns a fixed table of sections into a scrolling menu. The constructor walks bolumler in order,
 * makes one tile per entry whose tap opens that entry's route, and passes each section's tiles to
 * veliMenuBolumu, which frames them as a labelled card. The table is the single source of the
 * menu: its order is the order on screen, and a new entry there needs no other change in this
 * code.
 */
#include "app/modules/veli/views/veli_islemler_view.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/modules/veli/widgets/veli_kit.h"

#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"

namespace {
// A line one pixel high, drawn by hand so that its left end can be indented while the widget
// itself spans the full row.
class Divider : public QWidget {
public:
    explicit Divider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Leaves the first 16 pixels bare and runs to the right edge: at a width of 320 it fills
        // 304 pixels, from x 16 to 319. The colour is read on each paint, so a repaint picks up
        // the current theme.
        p.fillRect(QRect(16, 0, width() - 16, 1), AppThemeContext(this).colors().border);
    }
};
} // namespace

// Takes over the row widgets: adding them to the inner layout reparents them, so the caller must
// not delete them or use them in a second section. The entries must not be null. An empty list
// still gives a label over a card without rows.
QWidget *veliMenuBolumu(const QString &title, const QList<QWidget *> &rows, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AppSectionLabel(title, std::nullopt, w));
    auto *inner = new QWidget;
    auto *ic = new QVBoxLayout(inner);
    ic->setContentsMargins(0, 0, 0, 0);
    ic->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        // A divider goes before each row but the first, so three rows get two dividers and a
        // single row gets none.
        if (i > 0) ic->addWidget(new Divider(inner));
        ic->addWidget(rows[i]);
    }
    // The zero insets let the rows and dividers reach the card's edges; the dividers bring their
    // own indent.
    col->addWidget(new AppCard(inner, AppCardOptions{.insets = {0, 0, 0, 0}}, w));
    return w;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. C++ guarantees that this initialisation runs once, even with several threads.
const QList<VeliIslemBolumu> &VeliIslemlerView::bolumler()
{
    // Each entry holds icon, title, subtitle and route, in the field order of VeliIslem. The
    // initialisers are positional and three of these fields are strings, so swapping two of them
    // would still compile and show or open the wrong text.
    static const QList<VeliIslemBolumu> list{
        {QStringLiteral("GÜNLÜK"), {
            {VeliIcons::gunlukAkis, QStringLiteral("Günlük Akış"), QStringLiteral("Bugün okulda neler yapıldı"), AppRoutes::veliGunlukAkis},
            {VeliIcons::fotoVideo, QStringLiteral("Foto & Video"), QStringLiteral("Gün içi görseller"), AppRoutes::veliFotoVideo},
            {VeliIcons::gunSonu, QStringLiteral("Gün Sonu"), QStringLiteral("Beslenme, uyku ve günlük rapor"), AppRoutes::veliGunSonu},
        }},
        {QStringLiteral("PROGRAM"), {
            {VeliIcons::dersProgrami, QStringLiteral("Ders Programı"), QStringLiteral("Haftalık ders planı"), AppRoutes::veliDersProgrami},
            {VeliIcons::yemek, QStringLiteral("Yemek Programı"), QStringLiteral("Günlük menü"), AppRoutes::veliYemekProgrami},
            {VeliIcons::etkinlik, QStringLiteral("Etkinlik Takvimi"), QStringLiteral("Yaklaşan ve geçmiş etkinlikler"), AppRoutes::veliEtkinlikTakvimi},
            {VeliIcons::akademikTakvim, QStringLiteral("Akademik Takvim"), QStringLiteral("Dönem olayları ve tatiller"), AppRoutes::veliAkademikTakvim},
            {VeliIcons::egitimPlani, QStringLiteral("Eğitim Planı"), QStringLiteral("Haftalık tema, kazanım ve etkinlikler"), AppRoutes::veliEgitimPlani},
            {VeliIcons::aktiviteIzin, QStringLiteral("Aktivite İzinleri"), QStringLiteral("Etkinlik onayları"), AppRoutes::veliAktiviteIzinleri},
        }},
        {QStringLiteral("ÇOCUK"), {
            {VeliIcons::devam, QStringLiteral("Devam Durumu"), QStringLiteral("Katılım geçmişi ve izin bildirimi"), AppRoutes::veliDevamDurumu},
            {VeliIcons::saglik, QStringLiteral("Sağlık İşlemleri"), QStringLiteral("İlaç, boy/kilo, ateş ölçümü"), AppRoutes::veliSaglikIslemleri},
            {VeliIcons::gelisim, QStringLiteral("Gelişim Raporu"), QStringLiteral("Çocuğunuzun gelişim grafiği"), AppRoutes::veliGelisimRaporu},
            {VeliIcons::servis, QStringLiteral("Servis"), QStringLiteral("Servis bilgileri ve durumu"), AppRoutes::veliServis},
            {VeliIcons::teslim, QStringLiteral("Teslim Yetkilileri"), QStringLiteral("Çocuğu kimler alabilir"), AppRoutes::veliTeslimYetkilileri},
            {VeliIcons::olay, QStringLiteral("Olay / Kaza"), QStringLiteral("Kaza, yaralanma ve hastalık bildirimleri"), AppRoutes::veliOlayKayitlari},
        }},
        {QStringLiteral("İLETİŞİM"), {
            {VeliIcons::gorusme, QStringLiteral("Görüşmelerim"), QStringLiteral("Öğretmen ile randevu ve geçmiş"), AppRoutes::veliGorusmelerim},
            {VeliIcons::toplanti, QStringLiteral("Toplantılar"), QStringLiteral("Toplantı duyuruları ve katılım yanıtı"), AppRoutes::veliToplantilar},
            {VeliIcons::duyuru, QStringLiteral("Duyurular"), QStringLiteral("Kreş duyuruları"), AppRoutes::veliDuyurularBulten},
            {VeliIcons::bulten, QStringLiteral("Bültenler"), QStringLiteral("Aylık bültenler (PDF)"), AppRoutes::veliBultenler},
            {VeliIcons::anket, QStringLiteral("Anketler"), QStringLiteral("Görüş ve oylamalar"), AppRoutes::veliAnketler},
            {VeliIcons::kurumZili, QStringLiteral("Kurum Zili"), QStringLiteral("Acil ve dikkat çağrıları"), AppRoutes::veliKurumZili},
            {VeliIcons::kadro, QStringLiteral("Kadromuz"), QStringLiteral("Öğretmenler ve personel"), AppRoutes::veliKadromuz},
            {VeliIcons::iletisim, QStringLiteral("İletişim"), QStringLiteral("Kreş iletişim bilgileri"), AppRoutes::veliIletisim},
        }},
        {QStringLiteral("FİNANSAL"), {
            {VeliIcons::odeme, QStringLiteral("Ödemeler"), QStringLiteral("Geçmiş ödemeler ve faturalar"), AppRoutes::veliOdemeler},
        }},
        {QStringLiteral("YAPAY ZEKA"), {
            {VeliIcons::ai, QStringLiteral("Zivezov Idar AI"), QStringLiteral("Asistan ile sohbet"), AppRoutes::zandrelAi},
        }},
    };
    return list;
}

VeliIslemlerView::VeliIslemlerView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("veliIslemlerView"));
    setTitle(QStringLiteral("İşlemler"));
    ScrollColumn sc = makeScrollColumn(AppGap::md());
    // The tap handlers use this guarded pointer as the starting point for navigation; it turns
    // null once the page is destroyed.
    QPointer<QWidget> self(this);
    for (const VeliIslemBolumu &b : bolumler()) {
        QList<QWidget *> rows;
        for (const VeliIslem &e : b.entries) {
            // The handler gets its own copy of the route, so it doesn't refer to the loop variable
            // after the constructor returns.
            const QString route = e.route;
            rows << new AppListTile(e.icon, e.title, e.subtitle, [self, route] { if (self) VeliNav::open(self, route); }, VeliKit::satirOlculeri());
        }
        // The tiles are made without a parent and find their owner here, when the section's layout
        // adopts them.
        sc.column->addWidget(veliMenuBolumu(b.title, rows, sc.content));
    }
    // Must come after the last section: the stretch takes the leftover height below them, so a
    // tall window doesn't spread the cards apart.
    sc.column->addStretch();
    setBody(sc.finishCapped(720, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg())));
}
