#include "app/modules/ogretmen/views/ogretmen_islemler_view.h"

#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

QList<OgretmenIslemlerView::Girdi> OgretmenIslemlerView::girdiler()
{
    using P = OgretmenPage;
    const auto g = [](const char *section, const char *label, const char *subtitle, const QString &route,
                      std::optional<P> page, char32_t icon) {
        return Girdi{QString::fromUtf8(section), QString::fromUtf8(label), QString::fromUtf8(subtitle),
                     route, page, icon};
    };
    return {
        g("GÜNLÜK", "Yoklama", "Sınıf yoklama girişi", AppRoutes::ogretmenYoklama, P::yoklama, Lucide::clipboardCheck),
        g("GÜNLÜK", "Akış", "Bugünün paylaşımları", AppRoutes::ogretmenAkis, P::akis, Lucide::rss),
        g("GÜNLÜK", "Gün Sonu", "Beslenme, uyku ve mood raporu", AppRoutes::ogretmenGunSonu, P::gunSonu, Lucide::fileText),
        g("GÜNLÜK", "Fotoğraflar", "Galeri ve gönderim", AppRoutes::ogretmenFotograflar, P::fotograflar, Lucide::camera),
        g("PROGRAM", "Ders Programı", "", AppRoutes::ogretmenDersProgrami, P::ders, Lucide::bookOpen),
        g("PROGRAM", "Yemek Programı", "", AppRoutes::ogretmenYemekProgrami, P::yemek, Lucide::utensils),
        g("PROGRAM", "Etkinlik Takvimi", "", AppRoutes::ogretmenEtkinlikTakvimi, P::etkinlik, Lucide::calendarDays),
        g("PROGRAM", "Eğitim Planı", "Haftalık plan, tema ve aktiviteler", AppRoutes::ogretmenEgitimPlan, P::egitimPlan, Lucide::bookOpenCheck),
        g("PROGRAM", "Akademik Takvim", "Dönem olayları ve tatiller", AppRoutes::ogretmenAkademikTakvim, P::akademikTakvim, Lucide::graduationCap),
        g("PROGRAM", "Aktiviteler", "", AppRoutes::ogretmenAktivite, P::aktivite, Lucide::partyPopper),
        g("ÇOCUK", "Sağlık Girişi", "İlaç, ateş, boy/kilo", AppRoutes::ogretmenSaglikGiris, P::saglikGiris, Lucide::heart),
        g("ÇOCUK", "Gelişim Raporu", "", AppRoutes::ogretmenGelisimRaporu, P::gelisimRaporu, Lucide::chartBar),
        g("ÇOCUK", "Olay / Kaza", "Kaza, yaralanma, hastalık bildirimi", AppRoutes::ogretmenOlayGiris, P::olayGiris, Lucide::triangleAlert),
        g("ÇOCUK", "Gözlem Notları", "Gün içi pedagojik gözlemler", AppRoutes::ogretmenGozlemGiris, std::nullopt, Lucide::eye),
        g("İLETİŞİM", "Görüşmelerim", "", AppRoutes::ogretmenGorusmelerim, P::gorusmelerim, Lucide::messageCircle),
        g("İLETİŞİM", "Toplantılar", "Veli toplantısı oluştur ve RSVP yanıtlarını gör", AppRoutes::ogretmenToplanti, std::nullopt, Lucide::usersRound),
        g("İLETİŞİM", "Taleplerim / İzin Talebi", "Kuruma izin, avans veya genel talep gönder", AppRoutes::ogretmenTalepler, std::nullopt, Lucide::inbox),
        g("İLETİŞİM", "Duyurular", "", AppRoutes::ogretmenDuyurularBulten, P::duyurularBulten, Lucide::megaphone),
        g("İLETİŞİM", "Bültenler", "Aylık bültenler (PDF)", AppRoutes::ogretmenBultenler, std::nullopt, Lucide::bookOpen),
        g("İLETİŞİM", "Anketler", "Sınıf anketleri ve katılım", AppRoutes::ogretmenAnketler, std::nullopt, Lucide::clipboardList),
        g("İLETİŞİM", "Kurum Zili", "", AppRoutes::ogretmenKurumZili, P::kurumZili, Lucide::bellRing),
        g("İLETİŞİM", "Kadromuz", "", AppRoutes::ogretmenKadromuz, P::kadromuz, Lucide::usersRound),
        g("İLETİŞİM", "İletişim", "", AppRoutes::ogretmenIletisim, P::iletisim, Lucide::phone),
    };
}

namespace {
QWidget *islemlerBody(std::shared_ptr<QPointer<OgretmenIslemlerView>> self)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ogretmenIslemler"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    auto *v = new QVBoxLayout(inner);
    v->setContentsMargins(AppGap::md(), AppGap::md(), AppGap::md(), AppGap::lg());
    v->setSpacing(AppGap::md());
    QString current;
    QList<QWidget *> rows;
    const auto flush = [&] {
        if (rows.isEmpty()) return;
        auto *section = new AppGroupSection(current, inner);
        section->setAccessibleName(current);
        for (QWidget *row : std::as_const(rows)) section->card()->addRow(row);
        v->addWidget(section);
        rows.clear();
    };
    for (const auto &g : OgretmenIslemlerView::girdiler()) {
        if (g.section != current) {
            flush();
            current = g.section;
        }
        rows.append(new AppListTile(g.icon, g.label, g.subtitle, [self, g] {
            if (*self) (*self)->ac(g);
        }));
    }
    flush();
    v->addStretch(1);
    scroll->setWidget(inner);
    return scroll;
}
} // namespace

OgretmenIslemlerView::OgretmenIslemlerView(QWidget *parent)
    : OgretmenIslemlerView(std::make_shared<QPointer<OgretmenIslemlerView>>(), parent)
{
}

OgretmenIslemlerView::OgretmenIslemlerView(Holder holder, QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("İşlemler"), .body = islemlerBody(holder)}, parent)
{
    setObjectName(QStringLiteral("ogretmenIslemlerView"));
    *holder = this;
}

void OgretmenIslemlerView::ac(const Girdi &g)
{
    if (g.page && !ResponsiveContext::isMobile(this)) {
        if (auto nav = Di::findShared<OgretmenNavController>()) nav->goTo(*g.page);
        return;
    }
    auto navigation = OgretmenContentNav::push(this, g.route);
    Q_UNUSED(navigation)
}
