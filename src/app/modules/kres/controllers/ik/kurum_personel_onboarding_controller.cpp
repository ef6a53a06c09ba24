#include "app/modules/kres/controllers/ik/kurum_personel_onboarding_controller.h"

#include "app/records/json_parse.h"
#include "app/services/api_services/kres_personel_api_service.h"

#include <QSet>

void KurumPersonelOnboardingController::sifirla() { surecler.reset(); }

QCoro::Task<> KurumPersonelOnboardingController::load(bool force)
{
    co_await listeYukle(surecler, &KresPersonelApiService::onboardingListesi, QStringLiteral("personel_onboarding"), force,
                        QStringLiteral("Onboarding süreçleri yüklenemedi"));
}

IkListe KurumPersonelOnboardingController::aktifler() const
{
    IkListe out;
    if (!surecler.hasValue()) return out;
    for (const IkKayit &s : surecler.value())
        if (Ik::metin(s, "durum") == QStringLiteral("devam_ediyor")) out.append(s);
    return out;
}

int KurumPersonelOnboardingController::tamamlananSayisi() const
{
    int n = 0;
    if (surecler.hasValue())
        for (const IkKayit &s : surecler.value()) n += Ik::metin(s, "durum") == QStringLiteral("tamamlandi") ? 1 : 0;
    return n;
}

std::optional<QDateTime> KurumPersonelOnboardingController::denemeBitis(const IkKayit &surec)
{
    return JsonParse::parseDateTime(QStringView(Ik::metin(surec, "deneme_bitis").trimmed()));
}

IkListe KurumPersonelOnboardingController::denemeYaklasanlar(const QDateTime &simdi) const
{
    IkListe out;
    const QDateTime sinir = simdi.addSecs(7 * 24 * 3600);
    for (const IkKayit &s : aktifler()) {
        const auto bitis = denemeBitis(s);
        if (bitis && *bitis > simdi && *bitis <= sinir) out.append(s);
    }
    return out;
}

QString KurumPersonelOnboardingController::kalanMetni(const QDateTime &bitis, const QDateTime &simdi, int *gun)
{
    const int g = int(simdi.msecsTo(bitis) / (24LL * 3600 * 1000));
    if (gun) *gun = g;
    if (g < 1) return QStringLiteral("doldu");
    return QString::number(g) + QStringLiteral(" gün kaldı");
}

bool KurumPersonelOnboardingController::gorevTamam(const boost::json::value &gorev)
{
    const auto *o = gorev.if_object();
    if (!o) return false;
    const auto *v = o->if_contains("tamamlandi");
    if (!v) return false;
    if (v->is_bool()) return v->get_bool();
    return JsonParse::asIntOrNull(*v) == 1;
}

double KurumPersonelOnboardingController::ilerleme(const IkKayit &surec)
{
    const auto *g = surec.if_contains("gorevler");
    if (!g || !g->is_array() || g->get_array().empty()) return 0;
    int done = 0;
    for (const auto &t : g->get_array()) done += gorevTamam(t) ? 1 : 0;
    return double(done) / double(g->get_array().size());
}

QSet<qint64> KurumPersonelOnboardingController::surecliPersonel() const
{
    QSet<qint64> out;
    if (!surecler.hasValue()) return out;
    for (const IkKayit &s : surecler.value()) {
        if (Ik::metin(s, "durum") == QStringLiteral("iptal")) continue;
        if (const auto id = Ik::id(s, "personel_id")) out.insert(*id);
    }
    return out;
}

QCoro::Task<bool> KurumPersonelOnboardingController::baslat(qint64 personelId, std::optional<qint64> mentorId)
{
    IkKayit fields{{"personel_id", personelId}};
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
