/*
 * Loads the salary settings and one month's payslips, computes payslips, marks them paid and sums
 * them up. `yil` and `ay` choose the month; `donemSec` is where they change, and it replaces the
 * payslips with the new month's. Settings do not depend on the month and are the only list the
 * warnings load. Whatever spans an await takes the month into local copies first, so a change of
 * month meanwhile cannot mix two periods in one request.
 */
#include "app/modules/kres/controllers/ik/kurum_personel_maas_controller.h"

#include "app/records/json_parse.h"
#include "app/core/ui/app_toast.h"
#include "app/services/api_services/kres_personel_api_service.h"

QString KurumPersonelMaasController::bordroAdi(int yil, int ay)
{
    // The month is padded to two digits: 2025 and 3 give "personel_bordro_2025_03". Each month
    // thus has its own cache entry.
    return QStringLiteral("personel_bordro_") + QString::number(yil) + QLatin1Char('_')
           + QStringLiteral("%1").arg(ay, 2, 10, QLatin1Char('0'));
}

// The chosen month survives, so the next load asks the same period again.
void KurumPersonelMaasController::sifirla()
{
    maasAyarlari.reset();
    bordrolar.reset();
}

QCoro::Task<> KurumPersonelMaasController::uyariYukle(bool force)
{
    co_await listeYukle(maasAyarlari, &KresPersonelApiService::maasAyarListesi, QStringLiteral("personel_maas_ayar"), force,
                        QStringLiteral("Maaş ayarları yüklenemedi"));
}

QCoro::Task<> KurumPersonelMaasController::load(bool force)
{
    auto self = keepAlive();
    co_await uyariYukle(force);
    // The settings come first; a page closed meanwhile asks for no payslips.
    if (isClosed()) co_return;
    co_await bordroYukle(force);
}

QCoro::Task<> KurumPersonelMaasController::bordroYukle(bool force)
{
    auto self = keepAlive();
    // Read once, so the request and the cache name always speak of the same month.
    const int y = yil.peek(), a = ay.peek();
    const auto istek = [y, a](int kurum) { return KresPersonelApiService::bordroListesi(kurum, y, a); };
    co_await listeYukle(bordrolar, istek,
                        bordroAdi(y, a), force, QStringLiteral("Bordrolar yüklenemedi"));
}

void KurumPersonelMaasController::donemSec(int y, int a)
{
    // Choosing the month already shown keeps its payslips and sends nothing.
    if (y == yil.peek() && a == ay.peek()) return;
    // Both values must be set before `bordroYukle` starts, since it reads them for its request.
    yil = y;
    ay = a;
    // Another month's payslips never stand under this month: answers under way are dropped.
    bordrolar.reset();
    spawn(bordroYukle(true));
}

QCoro::Task<bool> KurumPersonelMaasController::bordroOlustur(qint64 personelId)
{
    // The month is fixed at the press and captured by value, as the request runs inside the
    // returned task.
    const int y = yil.peek(), a = ay.peek();
    return eylem(
        islem,
        [personelId, y, a](int kurum) {
            return KresPersonelApiService::personelBordroOlustur(
                kurum, IkKayit{{"personel_id", personelId}, {"yil", y}, {"ay", a}});
        },
        QStringLiteral("Bordro hesaplandı"), [](const ApiResponse &r) -> QString {
            const auto d = r.dataMap();
            const auto *net = d.if_contains("net");
            // An answer without a net amount still counts as success and gets the plain message.
            // This function makes the toast whenever the action succeeds, so the text passed
            // before it serves only as the required argument.
            if (!net || net->is_null()) return QStringLiteral("Bordro hesaplandı");
            return QStringLiteral("Bordro hesaplandı (Net: ") + JsonParse::textForm(*net) + QStringLiteral(" ₺)");
        });
}

QCoro::Task<bool> KurumPersonelMaasController::bordroOdendi(qint64 bordroId)
{
    return eylem(islem, [bordroId](int kurum) { return KresPersonelApiService::bordroOdendi(kurum, int(bordroId)); },
                 QStringLiteral("Ödendi"));
}

QCoro::Task<bool> KurumPersonelMaasController::ayarKaydet(Ayar ayar)
{
    // Written out instead of using `eylem`, because a second request has to run between the save
    // and the reload.
    auto self = keepAlive();
    const IkKayit fields{{"personel_id", ayar.personelId}, {"brut_maas", ayar.brutMaas},   {"net_maas", ayar.netMaas},
                         {"ek_odeme", ayar.ekOdeme},       {"yemek_yardimi", ayar.yemekYardimi}, {"yol_yardimi", ayar.yolYardimi}};
    // Covers both requests and the reload, so no other action can slip in between the saved
    // setting and its payslip.
    auto running = islem.begin();
    if (!running) {
        mesgul();
        co_return false;
    }
    const int kurum = Ik::kurumId();
    if (kurum <= 0) co_return false;
    // The period shown when the user pressed save.
    const int y = yil.peek(), a = ay.peek();
    const ApiResponse r = co_await KresPersonelApiService::maasAyarKaydet(kurum, fields);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Maaş ayarı kaydedilemedi")));
        co_return false;
    }
    AppToast::success(QStringLiteral("Maaş ayarı kaydedildi"));
    const qint64 personelId = ayar.personelId;
    // The payslip is computed only after the setting is stored, and only for a real staff id. It
    // uses the month captured above, even if another one has been chosen since.
    if (personelId > 0) {
        // Built before the co_await: GCC cannot keep a braced list alive across it.
        IkKayit bordro;
        bordro["personel_id"] = personelId;
        bordro["yil"] = y;
        bordro["ay"] = a;
        const ApiResponse b = co_await KresPersonelApiService::personelBordroOlustur(kurum, std::move(bordro));
        if (isClosed()) co_return false;
        // A failed payslip is reported but does not end the action: the setting is already saved,
        // so the reload still runs and the result can be true.
        if (!b.success)
            AppToast::error(QStringLiteral("Bordro hesaplanamadı: ") + b.messageOr(QStringLiteral("bilinmeyen hata")));
    }
    // Comes last so that the lists show both the new setting and the new payslip.
    co_await load(true);
    co_return !isClosed();
}

std::optional<MaasAyari> KurumPersonelMaasController::ayarGetir(qint64 personelId) const
{
    if (!maasAyarlari.hasValue()) return std::nullopt;
    // The first match wins, and a copy is returned, so a reload cannot change it under the caller.
    // No value means either no setting or a list not loaded yet.
    for (const MaasAyari &a : maasAyarlari.value())
        if (a.personelId == personelId) return a;
    return std::nullopt;
}

std::optional<Bordro> KurumPersonelMaasController::bordroGetir(qint64 personelId) const
{
    // Ids below 1 find nothing, even if a payslip in the list carries one.
    if (!bordrolar.hasValue() || personelId < 1) return std::nullopt;
    for (const Bordro &b : bordrolar.value())
        if (b.personelId == personelId) return b;
    return std::nullopt;
}

// The member pointer selects which amount to add, so the three totals share one loop. An absent
// amount counts as 0: 100, absent and 50 give 150. Without loaded payslips the total is 0 too, so
// 0 alone does not prove an empty month.
double KurumPersonelMaasController::toplam(std::optional<double> Bordro::*tutar) const
{
    double sum = 0;
    if (bordrolar.hasValue())
        for (const Bordro &b : bordrolar.value()) sum += (b.*tutar).value_or(0);
    return sum;
}

double KurumPersonelMaasController::toplamBrut() const { return toplam(&Bordro::brut); }
double KurumPersonelMaasController::toplamNet() const { return toplam(&Bordro::net); }
double KurumPersonelMaasController::toplamMaliyet() const { return toplam(&Bordro::isverenMaliyet); }
// Counts every payslip, including those whose amounts are absent and add nothing to the totals.
int KurumPersonelMaasController::bordroSayisi() const { return bordrolar.hasValue() ? int(bordrolar.value().size()) : 0; }
