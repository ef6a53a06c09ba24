/*
 * Holds the induction processes in one load state and derives the active, completed and
 * soon-ending ones from it by status code at each call, so nothing derived can go stale. Before
 * the list answers, the derived lists are empty and the count is 0. Starting a process and
 * completing a task go to the backend through separate save actions.
 */
#include "app/modules/kres/controllers/ik/kurum_personel_onboarding_controller.h"

#include "app/services/api_services/kres_personel_api_service.h"

#include <QSet>

void KurumPersonelOnboardingController::sifirla() { surecler.reset(); }

QCoro::Task<> KurumPersonelOnboardingController::load(bool force)
{
    co_await listeYukle(surecler, &KresPersonelApiService::onboardingListesi, QStringLiteral("personel_onboarding"), force,
                        QStringLiteral("Onboarding süreçleri yüklenemedi"));
}

QList<OnboardingSureci> KurumPersonelOnboardingController::aktifler() const
{
    QList<OnboardingSureci> out;
    if (!surecler.hasValue()) return out;
    for (const OnboardingSureci &s : surecler.value())
        if (s.durum() == QStringLiteral("devam_ediyor")) out.append(s);
    return out;
}

int KurumPersonelOnboardingController::tamamlananSayisi() const
{
    int n = 0;
    if (surecler.hasValue())
        for (const OnboardingSureci &s : surecler.value()) n += s.durum() == QStringLiteral("tamamlandi") ? 1 : 0;
    return n;
}

QList<OnboardingSureci> KurumPersonelOnboardingController::denemeYaklasanlar(const QDateTime &simdi) const
{
    QList<OnboardingSureci> out;
    // The window is seven times 24 hours from the given moment. From 1 March 10:00, an end at 8
    // March 10:00 still counts and one at 10:01 does not; an end at the given moment itself is
    // already over.
    const QDateTime sinir = simdi.addSecs(7 * 24 * 3600);
    for (const OnboardingSureci &s : aktifler()) {
        const auto bitis = s.denemeBitis();
        if (bitis && *bitis > simdi && *bitis <= sinir) out.append(s);
    }
    return out;
}

QString KurumPersonelOnboardingController::kalanMetni(const QDateTime &bitis, const QDateTime &simdi, int *gun)
{
    // Cut toward zero, not rounded: 47 hours left give 1 day, 23 hours give 0 and read as "doldu".
    // Past ends give 0 or a negative count.
    const int g = int(simdi.msecsTo(bitis) / (24LL * 3600 * 1000));
    if (gun) *gun = g;
    if (g < 1) return QStringLiteral("doldu");
    return QString::number(g) + QStringLiteral(" gün kaldı");
}

QSet<qint64> KurumPersonelOnboardingController::surecliPersonel() const
{
    QSet<qint64> out;
    if (!surecler.hasValue()) return out;
    for (const OnboardingSureci &s : surecler.value()) {
        // A cancelled process does not bar a new one, while a completed one does.
        if (s.durum() == QStringLiteral("iptal")) continue;
        if (const auto id = s.personelId()) out.insert(*id);
    }
    return out;
}

QCoro::Task<bool> KurumPersonelOnboardingController::baslat(qint64 personelId, std::optional<qint64> mentorId)
{
    IkKayit fields{{"personel_id", personelId}};
    // Without a mentor the key is left out altogether, not sent as null or 0.
    if (mentorId) fields["mentor_personel_id"] = *mentorId;
    return eylem(baslatma, [fields](int kurum) { return KresPersonelApiService::onboardingBaslat(kurum, fields); },
                 QStringLiteral("Onboarding başlatıldı"));
}

QCoro::Task<bool> KurumPersonelOnboardingController::gorevTamamla(qint64 surecId, int gorevIndex)
{
    return eylem(gorevIslemi,
                 [surecId, gorevIndex](int kurum) {
                     return KresPersonelApiService::onboardingGorevTamamla(kurum, int(surecId), gorevIndex);
                 },
                 QStringLiteral("Görev tamamlandı"));
}
