/*
 * Turns what the registered controllers hold in memory into report tables of columns, rows and
 * summary lines, and turns generic record lists into a table, CSV text or JSON text. rapor() needs
 * the staff controller for any report, then hands over to one builder in the unnamed namespace,
 * which finds further controllers through bul(). The overtime, dismissal, training, onboarding and
 * notification builders warn and give no report when their controller is absent; leave, salary,
 * insurance, performance and department still give one with less in it. pdf() awaits
 * raporIcinYukle() before it calls rapor(), while the two staff and leave CSV exports call rapor()
 * straight away.
 */
#include "app/modules/kres/services/kres_personel_export_service.h"

#include "app/core/export/csv_dosya.h"
#include "app/records/json_parse.h"
#include "app/records/ortak/model_okuma.h"
#include "app/core/pdf/kres_makbuz_service.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/ik/kurum_personel_bildirim_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_cikarma_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_egitim_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_maas_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_mesai_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_onboarding_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_performans_controller.h"
#include "app/modules/kres/controllers/ik/kurum_personel_sigorta_controller.h"
#include "app/modules/kres/controllers/ik/personel_module_controller.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"
#include "platform/reactive/di.h"

#include <QHash>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <cmath>

namespace {

using R = KresPersonelExportService::Rapor;
// Joins several figures within one summary line; separate lines are separate entries of `ozet`.
const QString kAyrac = QStringLiteral("  •  ");
// Stands in a cell for a value that is not there, so that a gap can be told from a zero or an
// empty text.
const QString kTire = QStringLiteral("—");

// The registered controller, or null when there is none. The null is left to the caller: some
// builders go on without the data, others warn and give no report.
template<class T>
std::shared_ptr<T> bul()
{
    // isRegistered is asked first, so findShared is called only for a type that is registered.
    return Di::isRegistered<T>() ? Di::findShared<T>() : nullptr;
}

// The staff rows as sent: the reports print members the staff records do not name.
IkListe satirlar(const KresPersonelController &p) { return IkTablosu::of(p.kayitlar()).satirlar(); }

// The list a load state holds. A state without a value gives an empty list, so in a report it
// looks the same as a list that has no entries.
template<class T>
QList<T> liste(const LoadState<QList<T>> &s)
{
    return s.hasValue() ? s.value() : QList<T>{};
}

// A member as plain text; "—" when missing or null.
QString alan(const IkKayit &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    // Only a missing or null member becomes the dash; an empty string in the record goes on to
    // textForm like other values.
    return (!v || v->is_null()) ? kTire : JsonParse::textForm(*v);
}

// A member, or `yoksa` when missing or null.
QString alanYoksa(const IkKayit &o, std::string_view key, const QString &yoksa)
{
    const auto *v = o.if_contains(key);
    return (!v || v->is_null()) ? yoksa : JsonParse::textForm(*v);
}

// True when the member is there and not null. An empty string counts as present, which matters
// where one key is preferred over another.
bool var(const IkKayit &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    return v && !v->is_null();
}

bool bir(const IkKayit &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    return v && ((v->is_bool() && v->get_bool()) || (v->is_number() && JsonParse::asDouble(*v) == 1));
}

QString tarihSatiri(const QDateTime &now)
{
    // In Qt's format MM is the month and mm the minutes, so the case of these letters must be
    // kept.
    return QStringLiteral("Rapor Tarihi: ") + now.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// The name as rowName reads it from the record, with the dash for an empty one so that the first
// column is not left blank.
QString adi(const IkKayit &p)
{
    const QString ad = ModelOkuma::rowName(p);
    return ad.isEmpty() ? kTire : ad;
}

// The department goes through the staff controller's depText instead of being printed raw;
// departman() does the same, so both word a department alike.
QString dep(const KresPersonelController &p, const IkKayit &row) { return p.depText(Ik::metin(row, "departman")); }

// A plain decimal with at least one decimal: 12500 reads 12500.0.
QString ondalik(double v)
{
    // Two decimals are written first and at most one closing zero is cut: 99.5 becomes "99.50" and
    // then "99.5", while 99.25 stays as it is. Cutting more than one would lose the decimal that
    // must remain.
    QString s = QString::number(v, 'f', 2);
    if (s.endsWith(QLatin1Char('0'))) s.chop(1);
    return s;
}

// A section heading as a table row: the text in the first cell and empty cells up to `sutun`. With
// 4 columns that is the heading and three empty cells, so the row is as wide as the data rows
// around it.
QStringList baslik(const QString &metin, int sutun)
{
    QStringList out{metin};
    while (out.size() < sutun) out << QString();
    return out;
}

// All staff, active and passive, with totals. The cells of a row are matched to the columns by
// position alone, so a column added or moved here needs the same change in the row below.
RaporBelgesi personelListe(const KresPersonelController &p, const QDateTime &now)
{
    RaporBelgesi b{QStringLiteral("Personel Listesi"),
                   {QStringLiteral("Ad Soyad"), QStringLiteral("Pozisyon"), QStringLiteral("Departman"), QStringLiteral("Telefon"),
                    QStringLiteral("E-posta"), QStringLiteral("Maaş"), QStringLiteral("Durum")},
                   {},
                   {}};
    for (const IkKayit &r : satirlar(p)) {
        // "eposta" wins whenever it is present and not null, even if it is an empty string;
        // "email" is read only otherwise, and gives the dash when it is missing too.
        const QString eposta = var(r, "eposta") ? alan(r, "eposta") : alan(r, "email");
        b.satirlar << QStringList{adi(r), alan(r, "pozisyon"), dep(p, r), alan(r, "telefon"), eposta,
                                  KresPersonelExportService::_money(r.if_contains("maas")),
                                  KresPersonelController::_isAktif(r) ? QStringLiteral("Aktif") : QStringLiteral("Pasif")};
    }
    // Taken once, so that the summary figures below come from the same result.
    const auto oz = p.dashboardOzet();
    // Format 'f' with no decimals prints counts as whole numbers. The default format of
    // QString::number for a double keeps six significant digits and would turn 1234567 into
    // 1.23457e+06.
    const auto sayi = [&oz](const char *k) { return QString::number(JsonParse::asDouble(oz.if_contains(k)), 'f', 0); };
    // `+` binds tighter than `<<`, so the pieces joined with `+` form one summary line and each
    // `<<` begins the next one.
    b.ozet << QStringLiteral("Toplam Personel: ") + sayi("toplam") + kAyrac + QStringLiteral("Aktif: ") + sayi("aktif") + kAyrac
                  + QStringLiteral("Pasif: ") + sayi("pasif")
           << QStringLiteral("Departman Sayısı: ") + sayi("departmanSayisi") + kAyrac + QStringLiteral("Pozisyonsuz: ")
                  + sayi("pozisyonsuz")
           << QStringLiteral("Toplam Aylık Maaş Tahmini: ") + KresMakbuzService::para(JsonParse::asDouble(oz.if_contains("toplamMaas")))
           << tarihSatiri(now);
    return b;
}

// Leave records in the order the leave controller holds them. The time is not used, and there are
// no summary lines. Without the leave controller the table has its columns but no rows.
RaporBelgesi izin(const QDateTime &)
{
    RaporBelgesi b{QStringLiteral("İzin Raporu"),
                   {QStringLiteral("Personel"), QStringLiteral("Tür"), QStringLiteral("Başlangıç"), QStringLiteral("Bitiş"),
                    QStringLiteral("Gün"), QStringLiteral("Durum")},
                   {},
                   {}};
    if (const auto z = bul<KresPersonelIzinController>())
        for (const PersonelIzni &izin : z->kayitlar()) {
            // The cells come from the record as sent, the staff name included; it is not looked up
            // in the staff list. A missing day count reads 0, whereas the other missing members
            // read as the dash.
            const IkKayit &r = izin.kaynak();
            b.satirlar << QStringList{alan(r, "personel_adi"), alan(r, "izin_turu"), alan(r, "baslangic_tarihi"),
                                      alan(r, "bitis_tarihi"), alanYoksa(r, "gun_sayisi", QStringLiteral("0")), alan(r, "durum")};
        }
    return b;
}

// Active staff only. Each row combines the staff record with the salary setting kept for that
// person, and the salary controller is optional.
RaporBelgesi maas(const KresPersonelController &p, const QDateTime &now)
{
    RaporBelgesi b{QStringLiteral("Maaş & Bordro Raporu"),
                   {QStringLiteral("Personel"), QStringLiteral("Pozisyon"), QStringLiteral("Departman"), QStringLiteral("Brüt"),
                    QStringLiteral("Net"), QStringLiteral("İşveren Maliyet")},
                   {},
                   {}};
    const auto m = bul<KurumPersonelMaasController>();
    for (const IkKayit &r : satirlar(p)) {
        if (!KresPersonelController::_isAktif(r)) continue;
        const auto id = Ik::id(r);
        // A setting is asked for only when the controller is there and the row has an id;
        // otherwise the row goes on without one.
        const std::optional<MaasAyari> ayar = (m && id) ? m->ayarGetir(*id) : std::nullopt;
        const auto para = [](const std::optional<double> &v) { return v ? KresMakbuzService::para(*v) : kTire; };
        // Gross pay comes from the setting when it has one, else from "maas" in the staff record.
        // Net pay and employer cost have no such fallback: without a setting a person with a
        // "maas" of 12500 shows that as gross and a dash in the other two columns.
        b.satirlar << QStringList{adi(r), alan(r, "pozisyon"), dep(p, r),
                                  ayar && ayar->brut ? para(ayar->brut) : KresPersonelExportService::_money(r.if_contains("maas")),
                                  para(ayar ? ayar->net : std::nullopt), para(ayar ? ayar->isverenMaliyet : std::nullopt)};
    }
    // The totals are the salary controller's own figures, not sums of the rows above, so a gross
    // amount taken from the staff record is not added here. Without the controller only the date
    // line is left.
    if (m)
        b.ozet << QStringLiteral("Toplam Brüt Bordro: ") + KresMakbuzService::para(m->toplamBrut())
               << QStringLiteral("Toplam Net Bordro: ") + KresMakbuzService::para(m->toplamNet())
               << QStringLiteral("Toplam İşveren Maliyet: ") + KresMakbuzService::para(m->toplamMaliyet());
    b.ozet << tarihSatiri(now);
    return b;
}

// Active staff matched with their insurance records. The staff list leads: a person without a
// record still gets a row, marked "Eksik", and a record that belongs to no active person is not
// shown.
RaporBelgesi sigorta(const KresPersonelController &p)
{
    RaporBelgesi b{QStringLiteral("Sigorta Raporu"),
                   {QStringLiteral("Personel"), QStringLiteral("SGK No"), QStringLiteral("İşe Giriş"), QStringLiteral("Sigorta Türü"),
                    QStringLiteral("Prim Gün"), QStringLiteral("Durum")},
                   {},
                   {}};
    // Indexed by staff id, so each row needs one lookup instead of a walk through the records.
    // insert() replaces an earlier entry, so with two records for one id the later one in the list
    // is printed.
    QHash<qint64, PersonelSigortasi> dizin;
    if (const auto s = bul<KurumPersonelSigortaController>())
        for (const PersonelSigortasi &k : liste(s->kayitlar)) dizin.insert(k.personelId().value_or(0), k);
    for (const IkKayit &r : satirlar(p)) {
        if (!KresPersonelController::_isAktif(r)) continue;
        const auto it = dizin.constFind(Ik::id(r).value_or(0));
        // Nothing was found for this person, so the row is written here and the loop moves on; the
        // iterator may not be dereferenced below in this case.
        if (it == dizin.constEnd()) {
            b.satirlar << QStringList{adi(r), kTire, kTire, kTire, kTire, QStringLiteral("Eksik")};
            continue;
        }
        const PersonelSigortasi &k = *it;
        b.satirlar << QStringList{adi(r), k.sgkNo().value_or(kTire), k.iseGirisTarihi().value_or(kTire), k.tur().value_or(kTire),
                                  k.primGun().value_or(QStringLiteral("0")), QStringLiteral("Kayıtlı")};
    }
    return b;
}

// Active staff with their average score and number of reviews. The two figures come from different
// members of the performance controller and are joined here by staff id.
RaporBelgesi performans(const KresPersonelController &p)
{
    RaporBelgesi b{QStringLiteral("Performans Raporu"),
                   {QStringLiteral("Personel"), QStringLiteral("Departman"), QStringLiteral("Genel Puan"), QStringLiteral("Değ. Sayısı")},
                   {},
                   {}};
    QHash<qint64, double> ortalama;
    QHash<qint64, int> sayi;
    if (const auto f = bul<KurumPersonelPerformansController>()) {
        for (const auto &[id, o] : f->personelOrtalamalari()) ortalama.insert(id, o);
        // operator[] creates a missing entry with the value 0 before the increment, so the first
        // review of a person gives 1.
        for (const PerformansDegerlendirmesi &d : liste(f->degerlendirmeler)) ++sayi[d.personelId()];
    }
    for (const IkKayit &r : satirlar(p)) {
        if (!KresPersonelController::_isAktif(r)) continue;
        const qint64 id = Ik::id(r).value_or(0);
        // No average shows as the dash and not as 0.00, which would read as a real score. The
        // count is a true zero when there are no reviews, so it is printed as 0.
        b.satirlar << QStringList{adi(r), dep(p, r),
                                  ortalama.contains(id) ? QString::number(ortalama.value(id), 'f', 2) : kTire,
                                  QString::number(sayi.value(id, 0))};
    }
    return b;
}

// Overtime for all staff rows, passive ones included, as no check for active staff is made. The
// table depends on the overtime controller, so without it a warning is shown and there is no
// report.
std::optional<RaporBelgesi> mesai(const KresPersonelController &p, const QDateTime &now)
{
    const auto m = bul<KurumPersonelMesaiController>();
    if (!m) {
        AppToast::warning(QStringLiteral("Mesai modülü yok"));
        return std::nullopt;
    }
    RaporBelgesi b{QStringLiteral("Mesai Raporu"),
                   {QStringLiteral("Personel"), QStringLiteral("Pozisyon"), QStringLiteral("Bugün (dk)"), QStringLiteral("Aylık (saat)"),
                    QStringLiteral("Mesaide")},
                   {},
                   {}};
    int mesaide = 0;
    for (const IkKayit &r : satirlar(p)) {
        const qint64 id = Ik::id(r).value_or(0);
        // Asked once per person and used for both the cell and the running count, so that the
        // summary agrees with the "EVET" cells.
        const bool simdi = m->mesaide(id);
        mesaide += simdi ? 1 : 0;
        // Monthly hours are rounded to one decimal before they are formatted, with halves going
        // away from zero: 7.25 becomes 72.5, then 73, then 7.3.
        b.satirlar << QStringList{adi(r), alan(r, "pozisyon"), QString::number(m->bugunDakika(id)),
                                  QString::number(std::round(m->aylikSaat(id) * 10) / 10, 'f', 1),
                                  simdi ? QStringLiteral("EVET") : kTire};
    }
    // The first figure is counted from the rows above. The other two are the sizes of the
    // controller's record and shift lists and need not match the number of rows.
    b.ozet << QStringLiteral("Şu an mesaide: ") + QString::number(mesaide)
           << QStringLiteral("Toplam mesai kaydı: ") + QString::number(liste(m->mesaiKayitlari).size()) + kAyrac
                  + QStringLiteral("Vardiya tanımı: ") + QString::number(liste(m->vardiyalar).size())
           << tarihSatiri(now);
    return b;
}

// Dismissal records in the controller's order. A row belongs to a record and not to a person, so
// somebody with two records appears twice.
std::optional<RaporBelgesi> cikarma(const QDateTime &now)
{
    const auto c = bul<KurumPersonelCikarmaController>();
    if (!c) {
        AppToast::warning(QStringLiteral("Çıkarma modülü yok"));
        return std::nullopt;
    }
    RaporBelgesi b{QStringLiteral("İşten Çıkarma Raporu"),
                   {QStringLiteral("Personel"), QStringLiteral("Çıkış Tipi"), QStringLiteral("Çıkış"), QStringLiteral("Bekleme Bitişi"),
                    QStringLiteral("Tazminat"), QStringLiteral("Durum")},
                   {},
                   {}};
    const QList<PersonelCikarmasi> hepsi = liste(c->cikarmalar);
    // Names are looked up by id, so a person who is no longer in the staff list still gets a row,
    // shown as "#" and the id.
    for (const PersonelCikarmasi &r : hepsi)
        b.satirlar << QStringList{KresPersonelExportService::_adById(r.personelId()), r.cikisTipi().value_or(kTire),
                                  r.cikisTarihi().value_or(kTire), r.beklemeBitisMetni().value_or(kTire),
                                  r.tazminat() ? KresMakbuzService::para(*r.tazminat()) : kTire, r.durum().value_or(kTire)};
    // The pending and deadline counts come from the controller's own filters. The two deadline
    // filters are given `now`, the same moment that is printed in the date line.
    b.ozet << QStringLiteral("Toplam: ") + QString::number(hepsi.size()) + kAyrac + QStringLiteral("Bekleyen: ")
                  + QString::number(c->bekleyenler().size())
           << QStringLiteral("Süresi dolan: ") + QString::number(c->suresiDolanlar(now).size()) + kAyrac
                  + QStringLiteral("30 gün içinde dolacak: ") + QString::number(c->suresiYaklasanlar(now).size())
           << tarihSatiri(now);
    return b;
}

// Four lists of different shape share one table, which is why the columns have general names and
// each list begins with a heading row. A row of any list must keep to four cells, the width also
// passed to baslik().
std::optional<RaporBelgesi> egitim(const QDateTime &now)
{
    const auto e = bul<KurumPersonelEgitimController>();
    if (!e) {
        AppToast::warning(QStringLiteral("Eğitim modülü yok"));
        return std::nullopt;
    }
    RaporBelgesi b{QStringLiteral("Eğitim & Belgeler Raporu"),
                   {QStringLiteral("Ad / Personel"), QStringLiteral("Detay 1"), QStringLiteral("Detay 2"), QStringLiteral("Durum")},
                   {},
                   {}};
    const QList<PersonelEgitim> egitimler = liste(e->egitimler);
    const QList<EgitimAtamasi> atamalar = liste(e->atamalar);
    const QList<PersonelSertifika> sertifikalar = liste(e->sertifikalar);
    const QList<PersonelSozlesme> sozlesmeler = liste(e->sozlesmeler);
    // For optional members: only an absent value becomes the dash, and an empty string stays
    // empty. `tire` further down serves plain strings, where empty is what means missing.
    const auto tireli = [](const std::optional<QString> &v) { return v.value_or(kTire); };
    b.satirlar << baslik(QStringLiteral("── EĞİTİM KATALOG ──"), 4);
    // The unit is added after the dash is chosen, so a course without a duration reads "— saat".
    for (const PersonelEgitim &r : egitimler)
        b.satirlar << QStringList{tireli(r.ad), tireli(r.tur), tireli(r.sureSaat) + QStringLiteral(" saat"),
                                  r.raporZorunlu ? QStringLiteral("Zorunlu") : QStringLiteral("Opsiyonel")};
    b.satirlar << baslik(QStringLiteral("── ATAMALAR ──"), 4);
    // The course name is preferred, and its id stands in when the name is absent, so that the
    // assignment can still be traced.
    for (const EgitimAtamasi &r : atamalar)
        b.satirlar << QStringList{KresPersonelExportService::_adById(r.personelId), tireli(r.egitimAd ? r.egitimAd : r.egitimId),
                                  tireli(r.sonTarih), tireli(r.durum)};
    b.satirlar << baslik(QStringLiteral("── SERTİFİKALAR ──"), 4);
    const auto tire = [](const QString &v) { return v.isEmpty() ? kTire : v; };
    for (const PersonelSertifika &r : sertifikalar)
        b.satirlar << QStringList{KresPersonelExportService::_adById(r.personelId), tire(r.ad), tire(r.verenKurum),
                                  tire(r.gecerlilikTarihi)};
    b.satirlar << baslik(QStringLiteral("── SÖZLEŞMELER ──"), 4);
    // The start and end share one cell. Each is replaced by the dash on its own, so a contract
    // without an end date reads as its start, the arrow and a dash.
    for (const PersonelSozlesme &r : sozlesmeler)
        b.satirlar << QStringList{KresPersonelExportService::_adById(r.personelId), tire(r.tur),
                                  tire(r.baslangicTarihi) + QStringLiteral(" → ") + tire(r.bitisTarihi), tire(r.durum)};
    // The totals are the sizes of the lists printed above; the two expiry counts come from the
    // controller for the given `now`. Unlike several other reports, this one adds no date line, so
    // `now` serves these counts alone.
    b.ozet << QStringLiteral("Eğitim: ") + QString::number(egitimler.size()) + kAyrac + QStringLiteral("Atama: ")
                  + QString::number(atamalar.size())
           << QStringLiteral("Sertifika: ") + QString::number(sertifikalar.size()) + kAyrac
                  + QStringLiteral("30g içinde dolacak: ") + QString::number(e->suresiDolanSertifikalar(now).size())
           << QStringLiteral("Sözleşme: ") + QString::number(sozlesmeler.size()) + kAyrac
                  + QStringLiteral("60g içinde dolacak: ") + QString::number(e->suresiYaklasanSozlesmeler(now).size());
    return b;
}

std::optional<RaporBelgesi> onboarding(const QDateTime &now)
{
    const auto o = bul<KurumPersonelOnboardingController>();
    if (!o) {
        AppToast::warning(QStringLiteral("Onboarding modülü yok"));
        return std::nullopt;
    }
    RaporBelgesi b{QStringLiteral("Onboarding Raporu"),
                   {QStringLiteral("Personel"), QStringLiteral("Durum"), QStringLiteral("İlerleme"), QStringLiteral("Deneme Bitiş"),
                    QStringLiteral("Mentor")},
                   {},
                   {}};
    // Progress is held as a fraction and printed as a whole percentage with the sign in front:
    // 0.756 times 100 is 75.6, which rounds to "%76". Staff and mentor names are both looked up by
    // id.
    for (const OnboardingSureci &r : liste(o->surecler))
        b.satirlar << QStringList{KresPersonelExportService::_adById(r.personelId()), r.durum().value_or(kTire),
                                  QStringLiteral("%") + QString::number(std::llround(r.ilerleme() * 100)), r.denemeBitisMetni().value_or(kTire),
                                  r.mentorPersonelId() ? KresPersonelExportService::_adById(r.mentorPersonelId()) : kTire};
    // Both counts come from the controller's filters and not from the rows, which list the
    // processes whatever their state.
    b.ozet << QStringLiteral("Aktif: ") + QString::number(o->aktifler().size()) + kAyrac
                  + QStringLiteral("7 gün içinde deneme bitecek: ") + QString::number(o->denemeYaklasanlar(now).size());
    return b;
}

// Notifications and requests in one table of four columns, each list under its own heading row. It
// takes no time, as nothing in it depends on the current moment.
std::optional<RaporBelgesi> bildirimTalep()
{
    const auto c = bul<KurumPersonelBildirimController>();
    if (!c) {
        AppToast::warning(QStringLiteral("Bildirim modülü yok"));
        return std::nullopt;
    }
    RaporBelgesi b{QStringLiteral("Bildirim & Talep Raporu"),
                   {QStringLiteral("Başlık / Personel"), QStringLiteral("Tip"), QStringLiteral("Tarih"), QStringLiteral("Durum")},
                   {},
                   {}};
    const QList<PersonelBildirimi> bildirimler = liste(c->bildirimler);
    const QList<PersonelTalebi> talepler = liste(c->talepler);
    // The rows' members as sent: a missing one reads "—" here, where the tab shows "-".
    b.satirlar << baslik(QStringLiteral("── BİLDİRİMLER ──"), 4);
    for (const PersonelBildirimi &n : bildirimler) {
        const IkKayit &r = n.kaynak();
        // The read mark comes from the parsed notification, while the other cells come from the
        // record as sent. Unread ones are in capitals so that they stand out.
        b.satirlar << QStringList{alan(r, "baslik"), alan(r, "tip"), alan(r, "tarih"),
                                  n.okundu ? QStringLiteral("Okundu") : QStringLiteral("OKUNMADI")};
    }
    b.satirlar << baslik(QStringLiteral("── TALEPLER ──"), 4);
    for (const PersonelTalebi &t : talepler) {
        const IkKayit &r = t.kaynak();
        // A request is listed under the staff member's name, found through "personel_id"; without
        // that id the cell is the dash.
        b.satirlar << QStringList{KresPersonelExportService::_adById(Ik::id(r, "personel_id")), alan(r, "tip"), alan(r, "tarih"),
                                  alan(r, "durum")};
    }
    b.ozet << QStringLiteral("Bildirim: ") + QString::number(bildirimler.size()) + kAyrac + QStringLiteral("Okunmamış: ")
                  + QString::number(c->okunmamisSayisi())
           << QStringLiteral("Talep: ") + QString::number(talepler.size()) + kAyrac + QStringLiteral("Bekleyen: ")
                  + QString::number(c->bekleyenTalepSayisi());
    return b;
}

RaporBelgesi departman(const KresPersonelController &p, const QDateTime &now)
{
    RaporBelgesi b{QStringLiteral("Departman Raporu"),
                   {QStringLiteral("Departman"), QStringLiteral("Aktif Personel"), QStringLiteral("Toplam Maaş")},
                   {},
                   {}};
    // Stays empty when the module controller is not registered; the report then has no rows and
    // counts 0 departments.
    QList<DepartmanOzeti> ozetler;
    if (const auto mod = bul<PersonelModuleController>()) ozetler = mod->departmanOzetleri();
    for (const DepartmanOzeti &d : ozetler) {
        // _money takes a pointer to a JSON value, so the sum is wrapped in one. It is a named
        // variable because the pointer must stay valid during the call.
        const boost::json::value tutar(d.toplamMaas);
        b.satirlar << QStringList{d.departman.isEmpty() ? kTire : p.depText(d.departman), QString::number(d.toplamPersonel),
                                  KresPersonelExportService::_money(&tutar)};
    }
    b.ozet << QStringLiteral("Aktif Departman: ") + QString::number(ozetler.size()) << tarihSatiri(now);
    return b;
}

RaporBelgesi pozisyon(const KresPersonelController &p)
{
    RaporBelgesi b{QStringLiteral("Pozisyon Raporu"), {QStringLiteral("Pozisyon"), QStringLiteral("Aktif Personel")}, {}, {}};
    auto sayilar = p.pozisyonBazliSayilar();
    // Largest group first. The sort is stable, so positions with the same number of staff keep the
    // order in which the controller gave them.
    std::stable_sort(sayilar.begin(), sayilar.end(), [](const auto &a, const auto &c) { return a.second > c.second; });
    for (const auto &[poz, n] : sayilar) b.satirlar << QStringList{poz, QString::number(n)};
    b.ozet << QStringLiteral("Farklı Pozisyon: ") + QString::number(sayilar.size());
    return b;
}

// Seniority and yearly leave for all staff rows, passive ones included. Both figures are worked
// out for `bugun`, so the report can be made for another day by giving rapor() another time.
RaporBelgesi kidem(const KresPersonelController &p, const QDate &bugun)
{
    RaporBelgesi b{QStringLiteral("Kıdem & Yıllık İzin Hakkı (4857)"),
                   {QStringLiteral("Personel"), QStringLiteral("İşe Giriş"), QStringLiteral("Kıdem"), QStringLiteral("Yıllık İzin Hakkı")},
                   {},
                   {}};
    // satirlar() returns the list by value, so the sort below reorders this copy and leaves the
    // controller's records as they are.
    IkListe rows = satirlar(p);
    // Longest service first; people with the same number of full years stay in the order of the
    // staff list.
    std::stable_sort(rows.begin(), rows.end(), [&bugun](const IkKayit &a, const IkKayit &c) {
        return KresPersonelController::kidemYili(a, bugun) > KresPersonelController::kidemYili(c, bugun);
    });
    for (const IkKayit &r : rows)
        b.satirlar << QStringList{adi(r), alan(r, "ise_giris_tarihi"),
                                  QString::number(KresPersonelController::kidemYili(r, bugun)) + QStringLiteral(" yıl"),
                                  QString::number(KresPersonelController::yillikIzinHakki(r, bugun)) + QStringLiteral(" gün")};
    return b;
}

RaporBelgesi dogumGunu(const KresPersonelController &p, const QDate &bugun)
{
    RaporBelgesi b{QStringLiteral("Doğum Günü Listesi"), {QStringLiteral("Personel"), QStringLiteral("Doğum Tarihi")}, {}, {}};
    // Only rows whose birth date can be read as a date are listed, but the cell shows the member
    // as it was sent and not a reformatted date.
    for (const IkKayit &r : satirlar(p))
        if (JsonParse::asDate(r.if_contains("dogum_tarihi"))) b.satirlar << QStringList{adi(r), alan(r, "dogum_tarihi")};
    // Counted by the staff controller for `bugun`; the rows above are not limited to that day.
    b.ozet << QStringLiteral("Bugün doğum günü: ") + QString::number(p.bugunDogumGunuOlanlar(bugun).size());
    return b;
}

RaporBelgesi yilDonumu(const KresPersonelController &p, const QDate &bugun)
{
    RaporBelgesi b{QStringLiteral("İş Yıl Dönümü Listesi"),
                   {QStringLiteral("Personel"), QStringLiteral("İşe Giriş"), QStringLiteral("Hizmet Yılı")},
                   {},
                   {}};
    for (const IkKayit &r : satirlar(p)) {
        // Without a readable hiring date there is no anniversary to show, so the row is left out.
        // kidem() keeps such rows.
        if (!JsonParse::asDate(r.if_contains("ise_giris_tarihi"))) continue;
        // Completed years: hired on 31 December, a year of service is counted on the next 31 December.
        b.satirlar << QStringList{adi(r), alan(r, "ise_giris_tarihi"),
                                  QString::number(KresPersonelController::kidemYili(r, bugun)) + QStringLiteral(" yıl")};
    }
    b.ozet << QStringLiteral("Bu ay yıl dönümü: ") + QString::number(p.buAyYilDonumuOlanlar(bugun).size());
    return b;
}

RaporBelgesi genelOzet(const KresPersonelController &p, const QDateTime &now)
{
    RaporBelgesi b{QStringLiteral("İK Genel Özet Raporu"), {QStringLiteral("Metrik"), QStringLiteral("Değer")}, {}, {}};
    // One row for each member of the dashboard summary, in the order the object holds them, so a
    // figure added there appears here without a change. The key's bytes are read as UTF-8 with an
    // explicit length, since a string view need not end in a null character.
    for (const auto &kv : p.dashboardOzet()) {
        const QString key = QString::fromUtf8(kv.key().data(), int(kv.key().size()));
        const double v = JsonParse::asDouble(kv.value());
        // The salary total keeps its decimals, and the other figures are rounded to whole numbers.
        // The comparison needs the raw key, not the label shown in the first cell.
        b.satirlar << QStringList{KresPersonelExportService::_metrikLabel(key),
                                  key == QStringLiteral("toplamMaas") ? ondalik(v) : QString::number(std::llround(v))};
    }
    b.ozet << tarihSatiri(now);
    return b;
}

} // namespace

std::optional<RaporBelgesi> KresPersonelExportService::rapor(Rapor r, const QDateTime &now)
{
    // Needed for every report, even one whose builder does not take it, such as leave. The shared
    // pointer is held until the function returns, so the references given to the builders stay
    // valid.
    const auto p = bul<KresPersonelController>();
    if (!p) {
        AppToast::error(QStringLiteral("Personel modülü açık değil"));
        return std::nullopt;
    }
    // Taken from `now`, so that the day-based reports and the printed time rest on one clock
    // reading and cannot fall on two sides of midnight.
    const QDate bugun = now.date();
    // There is no default case, so compilers that check enum switches can point out a new report
    // that is not handled here.
    switch (r) {
    case R::personelListe: return personelListe(*p, now);
    case R::izin: return izin(now);
    case R::maas: return maas(*p, now);
    case R::sigorta: return sigorta(*p);
    case R::performans: return performans(*p);
    case R::mesai: return mesai(*p, now);
    case R::cikarma: return cikarma(now);
    case R::egitim: return egitim(now);
    case R::onboarding: return onboarding(now);
    case R::bildirimTalep: return bildirimTalep();
    case R::departman: return departman(*p, now);
    case R::pozisyon: return pozisyon(*p);
    case R::kidem: return kidem(*p, bugun);
    case R::dogumGunu: return dogumGunu(*p, bugun);
    case R::yilDonumu: return yilDonumu(*p, bugun);
    case R::genelOzet: return genelOzet(*p, now);
    }
    // Reached only with a value that is not one of the enumerators; callers treat it like a
    // missing controller.
    return std::nullopt;
}

QCoro::Task<bool> KresPersonelExportService::pdf(Rapor r)
{
    // No declaration in a condition around the co_await (GCC 12).
    const std::shared_ptr<PersonelModuleController> mod = Di::findShared<PersonelModuleController>();
    // Awaited before rapor() reads the controllers, so that the report is built from what they
    // hold afterwards. Building it first would miss whatever changes during the wait.
    if (mod) co_await mod->raporIcinYukle();
    // The default time is evaluated here, after the wait, so the printed date belongs to the data
    // in the report.
    std::optional<RaporBelgesi> b = rapor(r);
    // No message is shown here, since rapor() has already told the user which module is missing.
    if (!b) co_return false;
    co_return co_await RaporPdf::disariAktar(std::move(*b));
}

QCoro::Task<bool> KresPersonelExportService::exportPersonelListeCsv()
{
    std::optional<RaporBelgesi> b = rapor(Rapor::personelListe);
    if (!b) co_return false;
    // Only the columns and rows go into the file; the title and the summary lines of the report
    // are left out.
    co_return co_await CsvDosya::kaydet(b->sutunlar, b->satirlar, QStringLiteral("personel_listesi"));
}

QCoro::Task<bool> KresPersonelExportService::exportIzinCsv()
{
    // Goes through rapor(), so the staff controller must be registered although the leave rows do
    // not use it. With that one there but no leave controller, the header is passed on without
    // rows.
    std::optional<RaporBelgesi> b = rapor(Rapor::izin);
    if (!b) co_return false;
    co_return co_await CsvDosya::kaydet(b->sutunlar, b->satirlar, QStringLiteral("izin_raporu"));
}

// The first record decides the columns and their order. With {a:1, b:2} and {a:3, c:4} the columns
// are a and b, the second row is 3 and an empty cell, and c does not appear.
RaporBelgesi KresPersonelExportService::genel(const IkTablosu &tablo, const QString &title, const QDateTime &now)
{
    RaporBelgesi b{title, {}, {}, {}};
    const IkListe &rows = tablo.satirlar();
    // There is no first record to take columns from, so the document has its title alone.
    if (rows.isEmpty()) return b;
    // The keys are kept as std::string next to the QString headings, because the lookup in each
    // record below takes the key in that form.
    QList<std::string> keys;
    for (const auto &kv : rows.first()) {
        keys << std::string(kv.key());
        b.sutunlar << QString::fromUtf8(kv.key().data(), int(kv.key().size()));
    }
    for (const IkKayit &r : rows) {
        QStringList cells;
        // A missing or null member is an empty cell here and not the dash that the fixed reports
        // use.
        for (const std::string &k : keys) cells << alanYoksa(r, k, QString());
        b.satirlar << cells;
    }
    b.ozet << QStringLiteral("Toplam Kayıt: ") + QString::number(rows.size()) << tarihSatiri(now);
    return b;
}

// The rows and title are taken by value, so the coroutine owns them for as long as it runs,
// whatever the caller does with its own.
QCoro::Task<bool> KresPersonelExportService::exportGenericPdf(IkTablosu rows, QString title)
{
    // Checked before genel(), which would otherwise give a document without columns or rows to
    // export.
    if (rows.isEmpty()) {
        AppToast::warning(title + QStringLiteral(" için veri yok"), {.title = QStringLiteral("Boş")});
        co_return false;
    }
    RaporBelgesi b = genel(rows, title, QDateTime::currentDateTime());
    co_return co_await RaporPdf::disariAktar(std::move(b));
}

namespace {

// Writes a value with one level of indentation per nesting level, calling itself for members.
// `indent` is the level of the line where the value begins: the opening bracket follows directly
// on that line, the contents go one level deeper, and the closing bracket returns to it. So
// {"a":[1]} puts "a" behind two spaces and 1 behind four.
void pretty(const boost::json::value &v, int indent, QString &out)
{
    const QString pad(indent * 2, QLatin1Char(' '));
    const QString inner((indent + 1) * 2, QLatin1Char(' '));
    if (const auto *a = v.if_array()) {
        // Empty arrays, like empty objects below, stay on one line instead of being opened and
        // closed over two.
        if (a->empty()) {
            out += QStringLiteral("[]");
            return;
        }
        out += QStringLiteral("[\n");
        for (std::size_t i = 0; i < a->size(); ++i) {
            out += inner;
            pretty((*a)[i], indent + 1, out);
            // The last element gets no comma, as JSON does not allow one there.
            out += i + 1 < a->size() ? QStringLiteral(",\n") : QStringLiteral("\n");
        }
        out += pad + QLatin1Char(']');
        return;
    }
    if (const auto *o = v.if_object()) {
        if (o->empty()) {
            out += QStringLiteral("{}");
            return;
        }
        out += QStringLiteral("{\n");
        std::size_t i = 0;
        for (const auto &kv : *o) {
            // The key is wrapped in a JSON value and serialised, which adds the quotes and escapes
            // characters such as a quote or a line feed inside it.
            out += inner + QString::fromStdString(boost::json::serialize(boost::json::value(kv.key()))) + QStringLiteral(": ");
            pretty(kv.value(), indent + 1, out);
            // The counter is raised before the comparison, so it equals the size exactly at the
            // last member, which then gets no comma.
            out += ++i < o->size() ? QStringLiteral(",\n") : QStringLiteral("\n");
        }
        out += pad + QLatin1Char('}');
        return;
    }
    // Numbers, strings, booleans and null are left to Boost.JSON, so their escaping and number
    // format are the library's.
    out += QString::fromStdString(boost::json::serialize(v));
}

// A clipboard CSV value: neutralised, quoted only when it holds a comma, a quote or a line feed.
QString csvDeger(const QString &text)
{
    // Neutralising comes before the test for quoting, so the test and the quotes apply to the text
    // that is really written.
    QString s = CsvDosya::formulSavar(text);
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n'))) return s;
    // Inner quotes are doubled before the outer pair is added; the other way round the outer pair
    // would be doubled too. The text a"b becomes "a""b".
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

QString KresPersonelExportService::csvMetni(const IkTablosu &tablo)
{
    const IkListe &rows = tablo.satirlar();
    // Without rows there are no keys for a header, so the result is an empty string and not a
    // blank line.
    if (rows.isEmpty()) return {};
    QList<std::string> keys;
    QStringList head;
    for (const auto &kv : rows.first()) {
        keys << std::string(kv.key());
        head << csvDeger(QString::fromUtf8(kv.key().data(), int(kv.key().size())));
    }
    // Each line ends in a line feed, the header and the last row included.
    QString out = head.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const IkKayit &r : rows) {
        QStringList cells;
        // Walks the header's keys and not the record's own, so values stay under their column when
        // a record has its members in another order. A member the first row lacks is left out.
        for (const std::string &k : keys) {
            const auto *v = r.if_contains(k);
            cells << csvDeger((!v || v->is_null()) ? QString() : JsonParse::textForm(*v));
        }
        out += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return out;
}

QString KresPersonelExportService::jsonMetni(const IkTablosu &tablo)
{
    boost::json::array a;
    // Each record goes in whole, so members that differ from row to row and null values are kept,
    // unlike in csvMetni(). No rows at all gives "[]".
    for (const IkKayit &r : tablo.satirlar()) a.push_back(r);
    QString out;
    pretty(a, 0, out);
    return out;
}

QString KresPersonelExportService::_money(const boost::json::value *v)
{
    if (!v || v->is_null()) return kTire;
    double tutar = 0;
    // A number is used directly. Other values go through their text form, trimmed first, so the
    // text " 12500 " counts as 12500. A text that cannot be read becomes a zero amount, while the
    // dash is kept for a value that is missing or null.
    if (v->is_number()) tutar = JsonParse::asDouble(*v);
    else tutar = JsonParse::parseDouble(JsonParse::textForm(*v).trimmed().toStdString()).value_or(0);
    return KresMakbuzService::para(tutar);
}

// Walks the staff list from the start on each call, so a table of n rows costs up to n passes
// through the list. Without the staff controller an id still gives "#" and the number.
QString KresPersonelExportService::_adById(std::optional<qint64> id)
{
    if (!id) return kTire;
    if (const auto p = bul<KresPersonelController>())
        for (const Personel &kayit : p->kayitlar())
            if (kayit.id > 0 && kayit.id == *id) {
                // The first record with the id settles the matter: if its name is empty the search
                // stops and the "#" form is used. Records whose id is not above zero are never
                // matched.
                const QString ad = ModelOkuma::rowName(kayit.kaynak());
                if (!ad.isEmpty()) return ad;
                break;
            }
    return QStringLiteral("#") + QString::number(*id);
}

QString KresPersonelExportService::_metrikLabel(const QString &key)
{
    // Built on the first call and shared afterwards. The keys must be spelled as in the staff
    // controller's dashboardOzet(), whose members genelOzet() passes in.
    static const QHash<QString, QString> etiketler{{QStringLiteral("toplam"), QStringLiteral("Toplam Personel")},
                                                   {QStringLiteral("aktif"), QStringLiteral("Aktif Personel")},
                                                   {QStringLiteral("pasif"), QStringLiteral("Pasif Personel")},
                                                   {QStringLiteral("departmanSayisi"), QStringLiteral("Departman Sayısı")},
                                                   {QStringLiteral("pozisyonsuz"), QStringLiteral("Pozisyonsuz")},
                                                   {QStringLiteral("departmansiz"), QStringLiteral("Departmansız")},
                                                   {QStringLiteral("bugunDogumGunu"), QStringLiteral("Bugün Doğum Günü")},
                                                   {QStringLiteral("buAyYilDonumu"), QStringLiteral("Bu Ay Yıl Dönümü")},
                                                   {QStringLiteral("toplamMaas"), QStringLiteral("Toplam Aylık Maaş")}};
    // A key without a label is returned unchanged, so a new figure still gets a row, headed by its
    // raw key.
    return etiketler.value(key, key);
}
