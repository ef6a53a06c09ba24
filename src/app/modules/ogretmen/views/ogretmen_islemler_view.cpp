#include "app/modules/ogretmen/views/ogretmen_islemler_view.h"

#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"
#include "platform/reactive/di.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

QList<OgretmenIslemlerView::Girdi> OgretmenIslemlerView::girdiler()
{
    using P = OgretmenPage;
    const auto g = [](const char *section, const char *label, const char *subtitle, const char *route,
                      std::optional<P> page, char32_t icon) {
        return Girdi{QString::fromUtf8(section), QString::fromUtf8(label), QString::fromUtf8(subtitle),
                     QString::fromUtf8(route), page, icon};
    };
    return {
        g("GÜNLÜK", "Yoklama", "Sınıf yoklama girişi", "/ogretmen/yoklama", P::yoklama, Lucide::clipboardCheck),
        g("GÜNLÜK", "Akış", "Bugünün paylaşımları", "/ogretmen/akis", P::akis, Lucide::rss),
        g("GÜNLÜK", "Gün Sonu", "Beslenme, uyku ve mood raporu", "/ogretmen/gun-sonu", P::gunSonu, Lucide::fileText),
        g("GÜNLÜK", "Fotoğraflar", "Galeri ve gönderim", "/ogretmen/fotograflar", P::fotograflar, Lucide::camera),
        g("PROGRAM", "Ders Programı", "", "/ogretmen/ders-programi", P::ders, Lucide::bookOpen),
        g("PROGRAM", "Yemek Programı", "", "/ogretmen/yemek-programi", P::yemek, Lucide::utensils),
        g("PROGRAM", "Etkinlik Takvimi", "", "/ogretmen/etkinlik-takvimi", P::etkinlik, Lucide::calendarDays),
        g("PROGRAM", "Eğitim Planı", "Haftalık plan, tema ve aktiviteler", "/ogretmen/egitim-plan", P::egitimPlan, Lucide::bookOpenCheck),
        g("PROGRAM", "Akademik Takvim", "Dönem olayları ve tatiller", "/ogretmen/akademik-takvim", P::akademikTakvim, Lucide::graduationCap),
        g("PROGRAM", "Aktiviteler", "", "/ogretmen/aktivite", P::aktivite, Lucide::partyPopper),
        g("ÇOCUK", "Sağlık Girişi", "İlaç, ateş, boy/kilo", "/ogretmen/saglik-giris", P::saglikGiris, Lucide::heart),
        g("ÇOCUK", "Gelişim Raporu", "", "/ogretmen/gelisim-raporu", P::gelisimRaporu, Lucide::chartBar),
        g("ÇOCUK", "Olay / Kaza", "Kaza, yaralanma, hastalık bildirimi", "/ogretmen/olay-giris", P::olayGiris, Lucide::triangleAlert),
        g("ÇOCUK", "Gözlem Notları", "Gün içi pedagojik gözlemler", "/ogretmen/gozlem-giris", std::nullopt, Lucide::eye),
        g("İLETİŞİM", "Görüşmelerim", "", "/ogretmen/gorusmelerim", P::gorusmelerim, Lucide::messageCircle),
        g("İLETİŞİM", "Toplantılar", "Veli toplantısı oluştur ve RSVP yanıtlarını gör", "/ogretmen/toplanti", std::nullopt, Lucide::usersRound),
        g("İLETİŞİM", "Taleplerim / İzin Talebi", "Kuruma izin, avans veya genel talep gönder", "/ogretmen/talepler", std::nullopt, Lucide::inbox),
        g("İLETİŞİM", "Duyurular", "", "/ogretmen/duyurular-bulten", P::duyurularBulten, Lucide::megaphone),
        g("İLETİŞİM", "Bültenler", "Aylık bültenler (PDF)", "/ogretmen/bultenler", std::nullopt, Lucide::bookOpen),
        g("İLETİŞİM", "Anketler", "Sınıf anketleri ve katılım", "/ogretmen/anketler", std::nullopt, Lucide::clipboardList),
        g("İLETİŞİM", "Kurum Zili", "", "/ogretmen/kurum-zili", P::kurumZili, Lucide::bellRing),
        g("İLETİŞİM", "Kadromuz", "", "/ogretmen/kadromuz", P::kadromuz, Lucide::usersRound),
        g("İLETİŞİM", "İletişim", "", "/ogretmen/iletisim", P::iletisim, Lucide::phone),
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
    v->setContentsMargins(16, 16, 16, 24);
    v->setSpacing(16);
    QString current;
    QList<QWidget *> rows;
    const auto flush = [&] {
        if (rows.isEmpty()) return;
        v->addWidget(new OgretmenKategoriSection(current, rows, inner));
        rows.clear();
    };
    for (const auto &g : OgretmenIslemlerView::girdiler()) {
        if (g.section != current) {
            flush();
            current = g.section;
        }
        rows.append(new OgretmenListTile(g.icon, g.label, g.subtitle, [self, g] {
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
    : OgretmenDetailPage({.title = QStringLiteral("İşlemler"), .body = islemlerBody(holder)}, parent)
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
