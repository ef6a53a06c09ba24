#include "app/modules/kres/views/ik/onboarding_tab.h"

#include "app/core/format/app_format.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/ik/kurum_personel_onboarding_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/modules/kres/models/personel_label.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace KayitKit;

namespace {

const QString kLog = QStringLiteral("kres.ik.onboarding");

// A thin bar filled to a share.
class Bar : public ThemedWidget {
public:
    Bar(double share, QWidget *parent) : ThemedWidget(parent), m_share(std::clamp(share, 0.0, 1.0))
    {
        setFixedHeight(8);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor bg = t.colors().primary.shade500;
        bg.setAlphaF(0.15);
        p.setBrush(bg);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
        p.setBrush(t.colors().primary.shade500);
        p.drawRoundedRect(QRectF(0, 0, width() * m_share, height()), 4, 4);
    }

private:
    double m_share;
};

QWidget *kart(std::shared_ptr<KurumPersonelOnboardingController> c, const IkKayit &s)
{
    const QString ad = Ik::adSoyad(s);
    const QString durum = Ik::metin(s, "durum");
    const qint64 surecId = Ik::id(s).value_or(0);
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xs());
    auto *top = new QHBoxLayout;
    top->setSpacing(AppGap::sm());
    top->addWidget(IkParca::avatar(ad, inner));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppGap::hair());
    texts->addWidget(yazi(ad.isEmpty() ? QStringLiteral("-") : ad,
                          [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, inner));
    const QString mentor = Ik::metin(s, "mentor_adi");
    texts->addWidget(soluk(QStringLiteral("Mentor: ") + (mentor.isEmpty() ? QStringLiteral("-") : mentor)
                               + QStringLiteral(" • Başlangıç: ") + Ik::metin(s, "baslangic_tarihi"),
                           inner));
    top->addLayout(texts, 1);
    top->addWidget(IkParca::rozet(AppFormat::upper(PersonelLabel::onboarding(durum)),
                                  durum == QStringLiteral("tamamlandi") ? IkParca::success() : IkParca::primary(), inner));
    col->addLayout(top);

    const double oran = KurumPersonelOnboardingController::ilerleme(s);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new Bar(oran, inner), 1);
    bar->addWidget(soluk(QString::number(int(std::floor(oran * 100.0 + 0.5))) + QStringLiteral("%"), inner));
    col->addLayout(bar);

    if (durum == QStringLiteral("devam_ediyor")) {
        if (const auto bitis = KurumPersonelOnboardingController::denemeBitis(s)) {
            int gun = 0;
            const QString kalan = KurumPersonelOnboardingController::kalanMetni(*bitis, QDateTime::currentDateTime(), &gun);
            const bool yakin = gun < 7;
            col->addWidget(yazi(QStringLiteral("Deneme bitiş: ") + Ik::metin(s, "deneme_bitis") + QStringLiteral(" (") + kalan
                                    + QLatin1Char(')'),
                                [yakin](const AppThemeContext &t) {
                                    return yakin ? t.text().bodySmall.withColor(t.colors().warning.shade700) : t.text().bodySmall;
                                },
                                inner));
        }
    }

    const auto *g = s.if_contains("gorevler");
    if (g && g->is_array() && !g->get_array().empty()) {
        auto *row = new SarmaSatir(6, inner);
        int index = 0;
        for (const auto &t : g->get_array()) {
            const bool tamam = KurumPersonelOnboardingController::gorevTamam(t);
            const auto *to = t.if_object();
            QString gorev = to ? Ik::metin(*to, "ad") : QString();
            if (gorev.isEmpty()) gorev = QStringLiteral("-");
            auto *chip = new AppActionButton((tamam ? QStringLiteral("✓ ") : QStringLiteral("○ ")) + gorev,
                                             AppActionButton::Variant::outlined, row);
            chip->setHeight(30);
            chip->setAccessibleName(gorev);
            if (tamam) {
                chip->setAccentFn(IkParca::success());
                chip->setEnabled(false);
                chip->setAccessibleDescription(QStringLiteral("Tamamlandı"));
            } else {
                bindBusy(chip, c->gorevIslemi);
                QObject::connect(chip, &QAbstractButton::clicked, chip, [c, surecId, index] {
                    spawnDetached([](std::shared_ptr<KurumPersonelOnboardingController> c, qint64 id, int i) -> QCoro::Task<> {
                        co_await c->gorevTamamla(id, i);
                    }(c, surecId, index), kLog);
                });
            }
            row->add(chip);
            ++index;
        }
        col->addWidget(row);
    }
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd()});
    card->setAccessibleName(ad);
    card->setObjectName(QStringLiteral("onboardingKart"));
    return tamYukseklik(card);
}

QWidget *icerik(std::shared_ptr<KurumPersonelOnboardingController> c)
{
    return satirlar([c] {
        QList<QWidget *> rows;
        const int aktif = int(c->aktifler().size());
        const int tamam = c->tamamlananSayisi();
        const int yakin = int(c->denemeYaklasanlar().size());
        rows << IkParca::rakamlar({{QStringLiteral("Aktif"), Lucide::flag, IkParca::primary(), QStringLiteral("onbAktif"), [aktif] { return QString::number(aktif); }},
                                   {QStringLiteral("Tamamlanan"), Lucide::circleCheck, IkParca::success(), QStringLiteral("onbTamamlanan"), [tamam] { return QString::number(tamam); }},
                                   {QStringLiteral("Deneme Yaklaşan"), Lucide::clock, IkParca::warning(), QStringLiteral("onbDeneme"), [yakin] { return QString::number(yakin); }}});
        if (c->surecler.hasValue())
            for (const IkKayit &s : c->surecler.value()) rows << kart(c, s);
        return rows;
    });
}

} // namespace

OnboardingTab::OnboardingTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("onboardingTab"));
    auto mod = Di::findShared<PersonelModuleController>();
    auto c = Di::findShared<KurumPersonelOnboardingController>();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Onboarding süreçleri yüklenemedi");
    views.empty = [c] { return icerik(c); };
    body.column->addWidget(LoadRegion::of<IkListe>(body.content, c->surecler, [c](const IkListe &) { return icerik(c); }, views));
    auto *fabBtn = fab(QStringLiteral("Yeni Onboarding"), {});
    auto *page = IkParca::fabli(sayfaBitir(body), fabBtn);
    v->addWidget(page);
    QPointer<QWidget> self(this);
    QObject::connect(fabBtn, &QAbstractButton::clicked, this, [self, c, mod] { if (self) baslatDialog(self, c, mod); });
    IkParca::okumalariAc(this, false, {c});
}

void OnboardingTab::baslatDialog(QWidget *context, std::shared_ptr<KurumPersonelOnboardingController> c,
                                 std::shared_ptr<PersonelModuleController> mod)
{
    AdaptiveModal::open(context, QStringLiteral("Onboarding Başlat"), [c, mod](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("onboardingFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto secilen = std::make_shared<QString>();
        auto mentor = std::make_shared<QString>();
        // Staff who already have a process get no second one: the choices wait for both the
        // staff and the processes (while either loads or after it failed the form says so), so
        // nobody is offered for want of the process list.
        const std::function<QWidget *()> secimler = [c, mod, secilen, mentor]() -> QWidget * {
            auto *w = new QWidget;
            auto *col = new QVBoxLayout(w);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(AppGap::xsSm());
            const QSet<qint64> surecli = c->surecliPersonel();
            QList<Secenek> yeniler{{QString(), QStringLiteral("Seçiniz")}};
            QList<Secenek> herkes;
            for (const IkKayit &p : mod->personelListesi()) {
                const auto id = Ik::id(p);
                if (!id) continue;
                QString ad = Ik::adSoyad(p);
                if (ad.isEmpty()) ad = QStringLiteral("-");
                herkes.append({QString::number(*id), ad});
                if (!surecli.contains(*id)) yeniler.append({QString::number(*id), ad});
            }
            if (!std::any_of(yeniler.begin(), yeniler.end(), [secilen](const Secenek &s) { return s.first == *secilen; })) secilen->clear();
            auto *mentorHolder = new QWidget(w);
            auto *mentorLayout = new QVBoxLayout(mentorHolder);
            mentorLayout->setContentsMargins(0, 0, 0, 0);
            // The mentor is never the new staff member.
            const auto mentorlar = [herkes, secilen, mentor, mentorHolder, mentorLayout] {
                while (auto *item = mentorLayout->takeAt(0)) {
                    if (auto *old = item->widget()) old->deleteLater();
                    delete item;
                }
                QList<Secenek> list{{QString(), QStringLiteral("Yok")}};
                for (const auto &h : herkes)
                    if (h.first != *secilen) list.append(h);
                if (*mentor == *secilen) mentor->clear();
                mentorLayout->addWidget(secimAlani(QStringLiteral("Mentor (opsiyonel)"), list, *mentor,
                                                   [mentor](const QString &k) { *mentor = k; }, mentorHolder));
            };
            col->addWidget(secimAlani(QStringLiteral("Yeni Personel"), yeniler, *secilen, [secilen, mentorlar](const QString &k) {
                *secilen = k;
                mentorlar();
            }, w));
            mentorlar();
            col->addWidget(mentorHolder);
            return w;
        };
        mod->personelAc();
        v->addWidget(IkParca::okumaBekle(body, mod->personel(), [mod] { mod->personelYenile(); }, QStringLiteral("Personel yüklenemedi"),
                                         [c, secimler] {
                                             return IkParca::okumaBekle(nullptr, c->surecler, [c] { c->retry(); },
                                                                        QStringLiteral("Onboarding süreçleri yüklenemedi"), secimler);
                                         }));
        const SheetButonlari b = sheetButonlari(body, QStringLiteral("Başlat"));
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->baslatma);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            if (secilen->isEmpty()) return;
            std::optional<qint64> m;
            if (!mentor->isEmpty()) m = mentor->toLongLong();
            formuKaydet(body, b, c->baslat(secilen->toLongLong(), m), kLog);
        });
        return body;
    }, finansDialogWidth(context, 360));
}
