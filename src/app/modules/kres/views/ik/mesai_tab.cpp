#include "app/modules/kres/views/ik/mesai_tab.h"

#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_time_field.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/ik/kurum_personel_mesai_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "app/services/api_services/api_keys.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace KayitKit;

namespace {

const QString kLog = QStringLiteral("kres.ik.mesai");

// A small chip: an icon and one line of text.
QWidget *cip(char32_t icon, const QString &text, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, AppGap::xs(), 0);
    h->setSpacing(AppGap::xxs());
    h->addWidget(new GlyphIcon(icon, 13, [](const AppThemeContext &t) { return t.colors().textSecondary; }, w));
    h->addWidget(soluk(text, w));
    w->setAccessibleName(text);
    return w;
}

void vardiyaSilSor(QWidget *ctx, std::shared_ptr<KurumPersonelMesaiController> c, qint64 id, QString metin)
{
    spawnDetached([](QPointer<QWidget> ctx, std::shared_ptr<KurumPersonelMesaiController> c, qint64 id,
                     QString metin) -> QCoro::Task<> {
        if (!ctx) co_return;
        const bool evet = co_await showConfirmDialog(ctx, QStringLiteral("Vardiya silinsin mi?"),
                                                     metin + QStringLiteral(" vardiyası silinecek."),
                                                     QStringLiteral("Sil"), true);
        if (evet && !c->isClosed()) co_await c->vardiyaSil(id);
    }(QPointer<QWidget>(ctx), std::move(c), id, std::move(metin)), kLog);
}

QWidget *personelKarti(std::shared_ptr<PersonelModuleController> mod, std::shared_ptr<KurumPersonelMesaiController> c,
                       const IkKayit &p)
{
    const qint64 id = Ik::id(p).value_or(0);
    const QString ad = Ik::adSoyad(p);
    const bool mesaide = c->mesaide(id);
    const bool izinli = mod->personelBugunIzinli(id);

    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xs());
    auto *top = new QHBoxLayout;
    top->addWidget(IkParca::avatar(ad, inner));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppGap::hair());
    texts->addWidget(yazi(ad.isEmpty() ? QStringLiteral("-") : ad,
                          [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, inner));
    const QString poz = Ik::metin(p, "pozisyon");
    texts->addWidget(soluk(poz.isEmpty() ? QStringLiteral("-") : poz, inner));
    top->addLayout(texts, 1);
    if (mesaide)
        top->addWidget(IkParca::rozet(QStringLiteral("MESAİDE"), IkParca::primary(), inner));
    else if (izinli)
        top->addWidget(IkParca::rozet(QStringLiteral("İZİNLİ"), IkParca::warning(), inner));
    else
        top->addWidget(IkParca::rozet(QStringLiteral("DIŞARDA"), IkParca::neutral(), inner));
    col->addLayout(top);

    const IkListe vardiyalar = c->personelVardiyalari(id);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(AppGap::xsSm());
    chips->addWidget(cip(Lucide::clock, QStringLiteral("Bugün ") + IkParca::birOndalik(c->bugunDakika(id) / 60.0) + QStringLiteral(" sa"), inner));
    chips->addWidget(cip(Lucide::calendar, QStringLiteral("Bu ay ") + IkParca::birOndalik(c->aylikSaat(id)) + QStringLiteral(" sa"), inner));
    chips->addWidget(cip(Lucide::calendarDays, QString::number(vardiyalar.size()) + QStringLiteral(" vardiya"), inner));
    chips->addStretch();
    col->addLayout(chips);

    auto *buttons = new QHBoxLayout;
    // At work: the work time can always be ended, also on a day of leave.
    auto *mesaiBtn = new AppActionButton(mesaide ? QStringLiteral("Mesaiyi Bitir") : QStringLiteral("Mesai Başlat"),
                                         AppActionButton::Variant::filled, inner);
    mesaiBtn->setAccessibleName(mesaiBtn->label() + QStringLiteral(": ") + ad);
    mesaiBtn->setExpanding(true);
    if (mesaide)
        mesaiBtn->setAccentFn(IkParca::danger());
    else if (izinli)
        mesaiBtn->setAccentFn(IkParca::neutral());
    const bool etkin = mesaide || mod->mesaiBaslatabilir(id);
    if (etkin) {
        bindBusy(mesaiBtn, c->islem);
        QObject::connect(mesaiBtn, &QAbstractButton::clicked, mesaiBtn, [c, id, mesaide] {
            if (mesaide)
                spawnDetached([](std::shared_ptr<KurumPersonelMesaiController> c, qint64 id) -> QCoro::Task<> { co_await c->mesaiBitir(id); }(c, id), kLog);
            else
                spawnDetached([](std::shared_ptr<KurumPersonelMesaiController> c, qint64 id) -> QCoro::Task<> { co_await c->mesaiBaslat(id); }(c, id), kLog);
        });
    } else {
        mesaiBtn->setEnabled(false);
    }
    buttons->addWidget(mesaiBtn, 1);
    auto *vardiyaBtn = new AppActionButton(QStringLiteral("Vardiya"), AppActionButton::Variant::outlined, inner);
    vardiyaBtn->setAccessibleName(QStringLiteral("Vardiya: ") + ad);
    QPointer<QWidget> ctx(inner);
    QObject::connect(vardiyaBtn, &QAbstractButton::clicked, inner, [ctx, c, id] {
        if (ctx) MesaiTab::vardiyaDialog(ctx, c, id);
    });
    buttons->addWidget(vardiyaBtn);
    col->addLayout(buttons);

    if (!vardiyalar.isEmpty()) {
        auto *row = new SarmaSatir(6, inner);
        for (const IkKayit &v : vardiyalar) {
            const QString metin = gunTr(Ik::metin(v, "gun")) + QLatin1Char(' ') + Ik::metin(v, "baslangic") + QLatin1Char('-')
                                  + Ik::metin(v, "bitis");
            auto *chip = new QWidget(row);
            auto *h = new QHBoxLayout(chip);
            h->setContentsMargins(AppGap::xs(), AppGap::hair(), AppGap::hair(), AppGap::hair());
            h->setSpacing(AppGap::hair());
            h->addWidget(yazi(metin, [](const AppThemeContext &t) { return t.text().bodySmall; }, chip));
            auto *sil = new AppActionButton(QStringLiteral("×"), AppActionButton::Variant::text, chip);
            sil->setAccessibleName(QStringLiteral("Vardiyayı sil: ") + metin);
            sil->setHeight(24);
            const qint64 vid = Ik::id(v).value_or(0);
            QObject::connect(sil, &QAbstractButton::clicked, chip, [ctx, c, vid, metin] {
                if (ctx) vardiyaSilSor(ctx, c, vid, metin);
            });
            h->addWidget(sil);
            row->add(chip);
        }
        col->addWidget(row);
    }
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd()});
    card->setAccessibleName(ad);
    card->setObjectName(QStringLiteral("mesaiKart"));
    return tamYukseklik(card);
}

QWidget *icerik(std::shared_ptr<PersonelModuleController> mod, std::shared_ptr<KurumPersonelMesaiController> c)
{
    return satirlar([mod, c] {
        QList<QWidget *> rows;
        const IkListe aktif = mod->aktifPersonel();
        int mesaide = 0;
        for (const IkKayit &p : aktif) mesaide += c->mesaide(Ik::id(p).value_or(0)) ? 1 : 0;
        const int toplam = int(aktif.size());
        rows << IkParca::rakamlar({{QStringLiteral("Mesaide"), Lucide::circleCheck, IkParca::primary(), QStringLiteral("mesaiMesaide"), [mesaide] { return QString::number(mesaide); }},
                                   {QStringLiteral("Aktif"), Lucide::users, IkParca::info(), QStringLiteral("mesaiAktif"), [toplam] { return QString::number(toplam); }},
                                   {QStringLiteral("Dışarda"), Lucide::logOut, IkParca::neutral(), QStringLiteral("mesaiDisarda"), [toplam, mesaide] { return QString::number(toplam - mesaide); }}});
        for (const IkKayit &p : aktif) {
            // The shifts and month totals are read here too, so the cards follow them.
            (void)c->vardiyalar.hasValue();
            (void)c->aylikSaatler.hasValue();
            rows << personelKarti(mod, c, p);
        }
        if (aktif.isEmpty())
            rows << new KresEmptyState(Lucide::users, QStringLiteral("Aktif personel yok"), QStringLiteral("Personel ekleyince burada görünür."));
        return rows;
    });
}

} // namespace

MesaiTab::MesaiTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mesaiTab"));
    auto mod = Di::findShared<PersonelModuleController>();
    auto c = Di::findShared<KurumPersonelMesaiController>();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    const auto yenile = [mod, c] {
        mod->personelYenile();
        c->retry();
    };
    // The cards count from today's summaries, the month's hours and the shifts: each shows its
    // own load or failure until it holds an answer, so no figure reads 0 for want of one. An
    // empty answer is an answer (nobody at work yet today, no shifts).
    const auto katman = [yenile](LoadState<IkListe> &state, QString hata, std::function<QWidget *()> ic) {
        return IkParca::okumaBekle(nullptr, state, yenile, std::move(hata), std::move(ic));
    };
    // Who is on leave today decides the status and whether work time can start.
    body.column->addWidget(LoadRegion::of<IkListe>(body.content, mod->personel(), [mod, c, katman](const IkListe &) -> QWidget * {
        return katman(mod->izinler(), QStringLiteral("İzinler yüklenemedi"), [mod, c, katman] {
            return katman(c->bugunMesai, QStringLiteral("Mesai bilgisi yüklenemedi"), [mod, c, katman] {
                return katman(c->aylikSaatler, QStringLiteral("Aylık mesai saatleri yüklenemedi"), [mod, c, katman] {
                    return katman(c->vardiyalar, QStringLiteral("Vardiyalar yüklenemedi"), [mod, c] { return icerik(mod, c); });
                });
            });
        });
    }, {.retry = yenile, .emptyTitle = QStringLiteral("Henüz personel yok"), .errorTitle = QStringLiteral("Personel yüklenemedi")}));
    v->addWidget(sayfaBitir(body));
    if (const auto z = PersonelModuleController::izinCtrl()) z->ac();
    IkParca::okumalariAc(this, true, {c});
}

void MesaiTab::vardiyaDialog(QWidget *context, std::shared_ptr<KurumPersonelMesaiController> c, qint64 personelId)
{
    AdaptiveModal::open(context, QStringLiteral("Vardiya Tanımla"), [c, personelId](QWidget *) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("vardiyaFormu"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(AppGap::xsSm());
        auto gun = std::make_shared<QString>(QStringLiteral("pazartesi"));
        auto tip = std::make_shared<QString>(QStringLiteral("sabah"));
        v->addWidget(secimAlani(QStringLiteral("Gün"), KurumPersonelMesaiController::gunler(), *gun,
                                [gun](const QString &k) { *gun = k; }, body));
        auto *basAlan = new AppTimeField(QStringLiteral("Başlangıç (HH:MM)"), QTime(9, 0), {.optional = false}, body);
        auto *bitAlan = new AppTimeField(QStringLiteral("Bitiş (HH:MM)"), QTime(18, 0), {.optional = false}, body);
        auto *saatler = new QHBoxLayout;
        saatler->setSpacing(AppGap::xs());
        saatler->addWidget(basAlan, 1);
        saatler->addWidget(bitAlan, 1);
        v->addLayout(saatler);
        auto *hata = yazi(QString(), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().danger.shade600); }, body);
        hata->setObjectName(QStringLiteral("vardiyaFormHatasi"));
        hata->setWrap(true);
        hata->hide();
        v->addWidget(hata);
        // A night shift may end on the next day; other kinds end after they start.
        const auto saatHatasi = [basAlan, bitAlan, tip]() -> std::optional<QString> {
            if (basAlan->incomplete() || bitAlan->incomplete()) return QStringLiteral("Saati SS:DD biçiminde girin (ör. 09:00)");
            if (!KurumPersonelMesaiController::sure(*basAlan->time(), *bitAlan->time(), *tip))
                return KurumPersonelMesaiController::ertesiGuneTasar(*tip) ? QStringLiteral("Bitiş başlangıçla aynı olamaz")
                                                                          : QStringLiteral("Bitiş başlangıçtan sonra olmalı");
            return std::nullopt;
        };
        const auto goster = [hata](const std::optional<QString> &h) {
            hata->setText(h.value_or(QString()));
            hata->setVisible(h.has_value());
        };
        // The check depends on the times and the kind: a refusal shown is judged again on a change.
        const auto yenidenBak = [hata, saatHatasi, goster] {
            if (hata->isVisibleTo(hata->parentWidget())) goster(saatHatasi());
        };
        QObject::connect(basAlan, &AppTimeField::timeChanged, body, yenidenBak);
        QObject::connect(bitAlan, &AppTimeField::timeChanged, body, yenidenBak);
        v->addWidget(secimAlani(QStringLiteral("Tip"), KurumPersonelMesaiController::tipler(), *tip,
                                [tip, yenidenBak](const QString &k) {
                                    *tip = k;
                                    yenidenBak();
                                }, body));
        const SheetButonlari b = sheetButonlari(body);
        v->addLayout(b.row);
        bindBusy(b.kaydet, c->vardiyaKaydetme);
        QObject::connect(b.iptal, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body); });
        QObject::connect(b.kaydet, &QAbstractButton::clicked, body, [=] {
            const std::optional<QString> h = saatHatasi();
            goster(h);
            if (h) return;
            IkKayit fields{{"personel_id", personelId}, {"gun", ApiKeys::str(*gun)}, {"baslangic", ApiKeys::str(basAlan->text())},
                           {"bitis", ApiKeys::str(bitAlan->text())}, {"tip", ApiKeys::str(*tip)}};
            formuKaydet(body, b, c->vardiyaEkle(std::move(fields)), kLog);
        });
        return body;
    }, finansDialogWidth(context, 350));
}
