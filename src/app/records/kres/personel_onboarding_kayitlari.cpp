/*
 * Reads an induction process and its checklist from a backend row, and derives the progress and
 * the probation's end from what was read. Both are worked out at each call from the stored fields,
 * so they need no refreshing.
 */
#include "app/records/kres/personel_onboarding_kayitlari.h"

#include "app/records/json_parse.h"
#include "app/records/ortak/model_okuma.h"

#include <boost/json/array.hpp>

using namespace ModelOkuma;

namespace {

OnboardingSureci::Gorev gorevOf(const boost::json::value &e)
{
    OnboardingSureci::Gorev g;
    const auto *o = e.if_object();
    if (!o) return g;
    g.ad = text(field(*o, "ad"));
    const Field t = field(*o, "tamamlandi");
    // A JSON boolean counts as it stands; any other value goes through lenientInt and is done only
    // at exactly 1, so 2 is open.
    g.tamamlandi = t.present() && t.value->is_bool() ? t.value->get_bool() : lenientInt(t) == 1;
    return g;
}

} // namespace

std::optional<QDateTime> OnboardingSureci::denemeBitis() const
{
    return JsonParse::parseDateTime(QStringView(m_denemeBitis.value_or(QString()).trimmed()));
}

double OnboardingSureci::ilerleme() const
{
    // Without this the division below would be 0 by 0.
    if (m_gorevler.isEmpty()) return 0;
    int done = 0;
    for (const Gorev &g : m_gorevler) done += g.tamamlandi ? 1 : 0;
    return double(done) / double(m_gorevler.size());
}

OnboardingSureci OnboardingSureci::fromJson(const boost::json::object &o)
{
    OnboardingSureci s(o);
    s.m_id = requiredId(field(o, "id"));
    s.m_personelId = optionalId(field(o, "personel_id"));
    s.m_mentorPersonelId = optionalId(field(o, "mentor_personel_id"));
    s.m_adSoyad = ModelOkuma::rowName(o);
    s.m_mentorAdi = text(field(o, "mentor_adi"));
    s.m_baslangicTarihi = text(field(o, "baslangic_tarihi"));
    s.m_durum = optionalText(field(o, "durum"));
    s.m_denemeBitis = optionalText(field(o, "deneme_bitis"));
    // Every element is appended, whatever its kind, so an index in m_gorevler equals the index in
    // the backend's array.
    if (const Field g = field(o, "gorevler"); g.present() && g.value->is_array())
        for (const boost::json::value &e : g.value->get_array()) s.m_gorevler.append(gorevOf(e));
    return s;
}
