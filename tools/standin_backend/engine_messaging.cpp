// The messaging endpoint of the stand-in: chats, their members and messages kept in the store
// ("sohbetler", "sohbet_uyeler", "mesajlar"), chosen by the request's `action`. The caller is
// always the signed-in user: a request naming another role or user id is refused.
#include "engine.h"
#include "engine_options.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <tuple>

namespace standin {

namespace {

using Clock = std::chrono::steady_clock;

// A person is known by role and id together, so two values are the same member only when both
// agree. The ordering exists because Kisi is part of the key of the typing map, and equality
// decides chat membership.
struct Kisi {
    std::string rol;
    std::int64_t id = 0;
    bool operator<(const Kisi &o) const { return std::tie(rol, id) < std::tie(o.rol, o.id); }
    bool operator==(const Kisi &o) const = default;
};

// Who types where, and since when (a notice counts for four seconds).
std::map<std::pair<std::int64_t, Kisi>, Clock::time_point> &typing()
{
    // One map serves the whole process and lives only in memory. The steady clock keeps a change
    // of the system time from stretching or cutting a notice. Sending a message removes the
    // sender's entry; others stay and are filtered by age when read.
    static std::map<std::pair<std::int64_t, Kisi>, Clock::time_point> map;
    return map;
}

// Missing or non-numeric values read as 0 and fractions are cut, so callers can compare ids
// without testing each one. Code that must tell a missing value from 0 has to look at the JSON
// itself.
std::int64_t intOf(const json::value &v)
{
    const auto n = numberOf(v);
    return n ? std::int64_t(*n) : 0;
}

// Membership rows name a person by rol and kullanici_id, while records in users use role and id.
// This reads the first kind only.
Kisi kisiOf(const json::object &uye) { return {textOf(member(uye, "rol")), intOf(member(uye, "kullanici_id"))}; }

// Both sides are folded, so the match ignores letter case. An empty needle is found in every text,
// which is why the searches test the query before calling this.
bool contains(const std::string &haystack, const std::string &needle)
{
    return foldTurkish(haystack).find(foldTurkish(needle)) != std::string::npos;
}

// The lookup goes by id alone, so the role is checked afterwards: a reference with the right id
// but another role yields null. The result points into the store.
json::object *userOf(Store &store, const Kisi &k)
{
    json::object *u = store.find("users", json::value(k.id));
    if (!u || textOf(member(*u, "role")) != k.rol)
        return nullptr;
    return u;
}

// The space is added only between two non-empty parts: a record with just a soyad gives that word
// without a leading space.
std::string adSoyad(const json::object &u)
{
    std::string ad = textOf(member(u, "ad"));
    const std::string soyad = textOf(member(u, "soyad"));
    if (!soyad.empty())
        ad += (ad.empty() ? "" : " ") + soyad;
    return ad;
}

} // namespace

// The signed-in user must be present, as context.user is dereferenced at once. The order is
// identity check, actions that need no chat of their own, delete_message, the membership guard,
// then actions on one chat. An action placed below the guard may use uye freely; one placed above
// it must check membership itself.
HttpAnswer Engine::messaging(Context &context)
{
    const json::object &params = context.request.params;
    const json::object &me = *context.user;
    const Kisi ben{textOf(member(me, "role")), intOf(member(me, "id"))};
    // The sender is the session's user, never what the request claims.
    if (params.contains("rol") && textOf(member(params, "rol")) != ben.rol)
        return failAnswer(403, "Bu işlem için yetkiniz yok");
    // Naming oneself is allowed and leaving the field out is too; only a differing id is refused.
    if (params.contains("kullanici_id") && intOf(member(params, "kullanici_id")) != ben.id)
        return failAnswer(403, "Bu işlem için yetkiniz yok");

    const std::string action = textOf(member(params, "action"));
    // The lambdas below capture these references, so a record appended during the request is seen
    // by the next lookup.
    auto &sohbetler = m_store.collection("sohbetler");
    auto &uyeler = m_store.collection("sohbet_uyeler");
    auto &mesajlar = m_store.collection("mesajlar");

    // Null means the person is not in the chat. The result points into uyeler, so it should not be
    // held across yeniSohbet, which appends there.
    const auto uyelik = [&](std::int64_t sohbetId, const Kisi &k) -> json::object * {
        for (auto &u : uyeler)
            if (intOf(member(u, "sohbet_id")) == sohbetId && kisiOf(u) == k)
                return &u;
        return nullptr;
    };
    const auto uyeleri = [&](std::int64_t sohbetId) {
        std::vector<json::object *> out;
        for (auto &u : uyeler)
            if (intOf(member(u, "sohbet_id")) == sohbetId)
                out.push_back(&u);
        return out;
    };
    // The conversations action filters on updated_at when given since, so a change that polling
    // clients must notice has to come through here. An unknown chat is left alone.
    const auto dokun = [&](std::int64_t sohbetId) {
        if (json::object *s = m_store.find("sohbetler", json::value(sohbetId)))
            (*s)["updated_at"] = nowText();
    };
    // Counts messages above the member's read position, leaving out the caller's own and deleted
    // ones. With position 10 and messages 9, 11 by the caller, 12 by someone else and 13 deleted,
    // the result is 1.
    const auto okunmamis = [&](std::int64_t sohbetId, const json::object &uye) {
        const std::int64_t son = intOf(member(uye, "son_okuma_mesaj_id"));
        std::int64_t n = 0;
        for (const auto &m : mesajlar)
            if (intOf(member(m, "sohbet_id")) == sohbetId && intOf(member(m, "id")) > son
                && !(textOf(member(m, "gonderen_rol")) == ben.rol && intOf(member(m, "gonderen_id")) == ben.id)
                && !member(m, "silindi").is_bool())
                ++n;
        return n;
    };
    // Builds one line of the chat list as the caller sees it: the last message still standing, the
    // caller's unread count and the other members.
    const auto satir = [&](const json::object &s) {
        const std::int64_t id = intOf(member(s, "id"));
        json::object row;
        row["sohbet_id"] = id;
        row["id"] = id;
        row["tip"] = member(s, "tip");
        row["baslik"] = member(s, "baslik");
        row["kurum_id"] = member(s, "kurum_id");
        const json::object *son = nullptr;
        // The newest message is the one with the highest id, whatever the order in the collection.
        // A chat with no such message gets none of the son_ fields.
        for (const auto &m : mesajlar)
            if (intOf(member(m, "sohbet_id")) == id && !member(m, "silindi").is_bool())
                if (!son || intOf(member(m, "id")) > intOf(member(*son, "id")))
                    son = &m;
        if (son) {
            row["son_mesaj_id"] = member(*son, "id");
            row["son_mesaj_tarihi"] = member(*son, "created_at");
            row["son_mesaj_icerik"] = member(*son, "icerik");
            row["son_mesaj_tipi"] = member(*son, "mesaj_tipi");
            row["son_gonderen_rol"] = member(*son, "gonderen_rol");
            row["son_gonderen_id"] = member(*son, "gonderen_id");
        }
        json::array karsi;
        for (json::object *u : uyeleri(id)) {
            const Kisi k = kisiOf(*u);
            // The caller's own membership row supplies the unread count and is kept out of
            // karsi_taraf.
            if (k == ben) {
                row["okunmamis"] = okunmamis(id, *u);
                continue;
            }
            // A member whose user record is gone, or now has another role, stays in the list with
            // an empty name and a null photo.
            const json::object *user = userOf(m_store, k);
            karsi.push_back(json::object{{"rol", k.rol}, {"id", k.id}, {"ad_soyad", user ? adSoyad(*user) : ""},
                                         {"foto_url", user ? member(*user, "foto_url") : json::value()},
                                         {"son_okuma_mesaj_id", member(*u, "son_okuma_mesaj_id")}});
        }
        row["karsi_taraf"] = std::move(karsi);
        row["created_at"] = member(s, "created_at");
        row["updated_at"] = member(s, "updated_at");
        return row;
    };
    // The null check on the caller's kres_id keeps two people without an institution from being
    // reported as belonging to the same one.
    const auto kisiSatiri = [&](const json::object &u) {
        const std::string rol = textOf(member(u, "role"));
        return json::object{{"rol", rol}, {"id", member(u, "id")}, {"ad_soyad", adSoyad(u)},
                            {"foto_url", member(u, "foto_url")}, {"email", member(u, "email")},
                            {"telefon", member(u, "phone")}, {"kurum_id", member(u, "kres_id")},
                            {"ayni_kurum", sameValue(member(u, "kres_id"), member(me, "kres_id")) && !member(me, "kres_id").is_null()}};
    };
    // Works on a copy, so the stored message keeps its content. A deleted message is still
    // returned, but stripped of text and file fields and with silindi turned from a boolean into
    // 1, so the client can show that something stood there.
    const auto mesajSatiri = [](const json::object &m) {
        json::object row = m;
        if (member(m, "silindi").is_bool()) {
            for (const char *k : {"icerik", "dosya_url", "dosya_adi", "dosya_boyut", "ses_sure_sn"})
                row.erase(k);
            row["silindi"] = 1;
        }
        return row;
    };
    // The chat takes the creator's institution, and each member starts with read position 0.
    // Callers check the people first, since nothing is verified here.
    const auto yeniSohbet = [&](const std::string &tip, const json::value &baslik, const std::vector<Kisi> &kisiler) {
        const std::int64_t id = m_store.nextId("sohbetler");
        sohbetler.push_back(json::object{{"id", id}, {"tip", tip}, {"baslik", baslik}, {"kurum_id", member(me, "kres_id")},
                                         {"created_at", nowText()}, {"updated_at", nowText()}});
        for (const Kisi &k : kisiler)
            uyeler.push_back(json::object{{"id", m_store.nextId("sohbet_uyeler")}, {"sohbet_id", id}, {"rol", k.rol},
                                          {"kullanici_id", k.id}, {"son_okuma_mesaj_id", 0}});
        return id;
    };
    // Who may reach whom: the same institution; administrators everyone.
    const auto ulasilir = [&](const json::object &u) {
        if (ben.rol == "admin")
            return true;
        // A user who is not an administrator cannot reach one, even within the same institution.
        // Administrators therefore have to open such a chat themselves.
        if (textOf(member(u, "role")) == "admin")
            return false;
        // Without an institution of their own, such callers reach nobody.
        return !member(me, "kres_id").is_null() && sameValue(member(u, "kres_id"), member(me, "kres_id"));
    };
    // A missing sohbet_id becomes 0 here and is only acted on after the membership guard further
    // down.
    const std::int64_t sohbetId = intOf(member(params, "sohbet_id"));

    if (action == "conversations") {
        const std::string since = textOf(member(params, "since"));
        json::array rows;
        for (const auto &s : sohbetler) {
            const std::int64_t id = intOf(member(s, "id"));
            const json::object *u = uyelik(id, ben);
            // Hiding is marked by gizli being a boolean at all, so a chat is shown again by
            // erasing the field; storing false would still hide it.
            if (!u || member(*u, "gizli").is_bool())
                continue;
            // The times are compared as text, which needs a format whose text order is time order.
            // A chat changed exactly at since is included, so a client may receive it twice but
            // does not miss it.
            if (!since.empty() && textOf(member(s, "updated_at")) < since)
                continue;
            rows.push_back(satir(s));
        }
        return okAnswer(std::move(rows));
    }
    if (action == "unread_count") {
        std::int64_t toplam = 0;
        for (const auto &s : sohbetler) {
            const std::int64_t id = intOf(member(s, "id"));
            // Hidden chats are left out, so the total matches the sum over the full conversations
            // list.
            if (const json::object *u = uyelik(id, ben); u && !member(*u, "gizli").is_bool())
                toplam += okunmamis(id, *u);
        }
        return okAnswer(json::object{{"toplam", toplam}});
    }
    if (action == "search_users") {
        const std::string q = textOf(member(params, "q"));
        std::set<std::string> roller;
        std::string r = textOf(member(params, "roller"));
        // Splits the comma-separated roles: "a,b" gives the set a and b. An empty text leaves the
        // set empty, which means no filter by role.
        for (std::size_t start = 0; !r.empty() && start <= r.size();) {
            const std::size_t comma = r.find(',', start);
            roller.insert(r.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        json::array rows;
        for (const auto &u : m_store.collection("users")) {
            const Kisi k{textOf(member(u, "role")), intOf(member(u, "id"))};
            if (k == ben || !ulasilir(u) || (!roller.empty() && !roller.count(k.rol)))
                continue;
            // The query may match name, e-mail or phone; an empty query lists everyone the caller
            // can reach.
            if (!q.empty() && !contains(adSoyad(u), q) && !contains(textOf(member(u, "email")), q) && !contains(textOf(member(u, "phone")), q))
                continue;
            rows.push_back(kisiSatiri(u));
        }
        return okAnswer(std::move(rows));
    }
    if (action == "start_chat") {
        const Kisi hedef{textOf(member(params, "hedef_rol")), intOf(member(params, "hedef_id"))};
        const json::object *u = userOf(m_store, hedef);
        // An unknown person, the caller and someone out of reach all get the same answer, so it
        // does not tell whether an account exists.
        if (!u || hedef == ben || !ulasilir(*u))
            return failAnswer(404, "Kişi bulunamadı");
        // Starting a chat twice returns the existing one. It must be of the bireysel type with
        // exactly two members, the caller and the target, so a group that holds both is not taken
        // for it.
        for (const auto &s : sohbetler) {
            const std::int64_t id = intOf(member(s, "id"));
            if (textOf(member(s, "tip")) != "bireysel")
                continue;
            const auto list = uyeleri(id);
            if (list.size() == 2 && uyelik(id, ben) && uyelik(id, hedef)) {
                // The chat comes back for the caller only; if the other person hid it, it stays
                // hidden for them until a message is sent.
                uyelik(id, ben)->erase("gizli");
                return okAnswer(json::object{{"sohbet_id", id}});
            }
        }
        return okAnswer(json::object{{"sohbet_id", yeniSohbet("bireysel", nullptr, {ben, hedef})}});
    }
    if (action == "create_group") {
        const std::string baslik = textOf(member(params, "baslik"));
        const json::value &list = member(params, "uyeler");
        if (baslik.empty() || !list.is_array())
            return failAnswer(400, "Grup adı ve üyeler gerekli");
        // The creator comes first and is counted as a member, so naming oneself in the list adds
        // nobody.
        std::vector<Kisi> kisiler{ben};
        for (const auto &item : list.get_array()) {
            if (!item.is_object())
                continue;
            const Kisi k{textOf(member(item.get_object(), "rol")), intOf(member(item.get_object(), "id"))};
            const json::object *u = userOf(m_store, k);
            // One person who cannot be reached refuses the whole group. Nothing has been stored at
            // this point, so no half-made chat remains.
            if (!u || !ulasilir(*u))
                return failAnswer(404, "Kişi bulunamadı");
            if (std::find(kisiler.begin(), kisiler.end(), k) == kisiler.end())
                kisiler.push_back(k);
        }
        // Three means the creator and two different others. A list naming the same person twice
        // leaves two people and is refused.
        if (kisiler.size() < 3)
            return failAnswer(400, "En az 2 üye gerekli");
        return okAnswer(json::object{{"sohbet_id", yeniSohbet("grup", json::value(baslik), kisiler)}});
    }

    // Everything below works on one chat the user belongs to.
    json::object *uye = uyelik(sohbetId, ben);
    // The chat is taken from the message itself, so this action needs no sohbet_id and has to
    // stand before the guard on uye.
    if (action == "delete_message") {
        json::object *m = m_store.find("mesajlar", member(params, "mesaj_id"));
        // A message in a chat the caller does not belong to is answered like one that does not
        // exist.
        if (!m || !uyelik(intOf(member(*m, "sohbet_id")), ben))
            return failAnswer(404, "Mesaj bulunamadı");
        if (textOf(member(*m, "gonderen_rol")) != ben.rol || intOf(member(*m, "gonderen_id")) != ben.id)
            return failAnswer(403, "Yalnızca kendi mesajınızı silebilirsiniz");
        (*m)["silindi"] = true;
        // The record is only flagged, so the chat must be touched for polling clients to pick up
        // its changed last message.
        dokun(intOf(member(*m, "sohbet_id")));
        return okAnswer(nullptr, "Silindi");
    }
    // From here on uye is not null. An unknown action without a valid chat also ends here, not at
    // the final answer.
    if (!uye)
        return failAnswer(404, "Sohbet bulunamadı");
    if (action == "messages") {
        // A missing limit reads as 0 and becomes 1; 900 becomes 500.
        const std::int64_t limit = std::clamp<std::int64_t>(intOf(member(params, "limit")), 1, 500);
        const std::int64_t sinceId = intOf(member(params, "since_id"));
        std::vector<const json::object *> list;
        for (const auto &m : mesajlar)
            if (intOf(member(m, "sohbet_id")) == sohbetId && intOf(member(m, "id")) > sinceId)
                list.push_back(&m);
        // The cut below drops entries from one end and so depends on ascending ids.
        std::sort(list.begin(), list.end(), [](auto *a, auto *b) { return intOf(member(*a, "id")) < intOf(member(*b, "id")); });
        // The newest page without since_id, the next ones above it with it.
        if (std::int64_t(list.size()) > limit) {
            // With ids 1 to 10 and limit 3, no since_id gives 8, 9, 10, while since_id 4 gives 5,
            // 6, 7. Passing the last id received as the next since_id continues without a gap.
            if (sinceId > 0)
                list.resize(std::size_t(limit));
            else
                list.erase(list.begin(), list.end() - limit);
        }
        json::array rows;
        for (const auto *m : list)
            rows.push_back(mesajSatiri(*m));
        return okAnswer(std::move(rows));
    }
    if (action == "typing_status") {
        json::array rows;
        const auto now = Clock::now();
        // Old notices are skipped, not removed, and callers do not see their own.
        for (const auto &[key, when] : typing())
            if (key.first == sohbetId && !(key.second == ben) && now - when < std::chrono::seconds(4))
                rows.push_back(json::object{{"rol", key.second.rol}, {"kullanici_id", key.second.id}});
        return okAnswer(std::move(rows));
    }
    if (action == "typing_set") {
        // Repeating the call replaces the time, so a client keeps its notice alive by sending it
        // again within the four seconds.
        typing()[{sohbetId, ben}] = Clock::now();
        return okAnswer(nullptr);
    }
    if (action == "search_messages") {
        const std::string q = textOf(member(params, "q"));
        json::array rows;
        for (const auto &m : mesajlar) {
            // A query shorter than two bytes gives an empty list, not an error. Deleted messages
            // are skipped because their text is still stored.
            if (intOf(member(m, "sohbet_id")) != sohbetId || member(m, "silindi").is_bool() || q.size() < 2
                || !contains(textOf(member(m, "icerik")), q))
                continue;
            const json::object *u = userOf(m_store, {textOf(member(m, "gonderen_rol")), intOf(member(m, "gonderen_id"))});
            rows.push_back(json::object{{"gonderen_ad", u ? adSoyad(*u) : ""}, {"icerik", member(m, "icerik")},
                                        {"created_at", member(m, "created_at")}});
        }
        return okAnswer(std::move(rows));
    }
    if (action == "send_message") {
        static const std::set<std::string> tipler{"metin", "resim", "video", "pdf", "dosya", "ses"};
        const std::string tip = textOf(member(params, "mesaj_tipi"));
        if (!tipler.count(tip))
            return failAnswer(400, "Geçersiz mesaj tipi");
        // Only a metin message must carry text; for the other types icerik may be absent.
        if (tip == "metin" && textOf(member(params, "icerik")).empty())
            return failAnswer(400, "Mesaj boş olamaz");
        const std::int64_t id = m_store.nextId("mesajlar");
        json::object m{{"id", id}, {"sohbet_id", sohbetId}, {"gonderen_rol", ben.rol}, {"gonderen_id", ben.id},
                       {"mesaj_tipi", tip}, {"created_at", nowText()}};
        // Only these fields are copied from the request, so it cannot set the id, sender, time or
        // deletion mark. A null counts as absent.
        for (const char *k : {"icerik", "dosya_url", "dosya_adi", "dosya_boyut", "ses_sure_sn"})
            if (const json::value *v = params.if_contains(k); v && !v->is_null())
                m[k] = *v;
        // The store gets a copy, and m is used again for the answer. Only mesajlar grows here, so
        // uye still points at its row in uyeler.
        mesajlar.push_back(m);
        (*uye)["son_okuma_mesaj_id"] = id;
        // A new message brings the chat back for every member who had hidden it, the sender
        // included.
        for (json::object *u : uyeleri(sohbetId))
            u->erase("gizli");
        // Ends the notice at once; otherwise the sender would seem to be typing for up to four
        // seconds after the message arrived.
        typing().erase({sohbetId, ben});
        dokun(sohbetId);
        return okAnswer(mesajSatiri(m));
    }
    if (action == "mark_read") {
        std::int64_t son = intOf(member(params, "son_mesaj_id"));
        // Without son_mesaj_id everything in the chat counts as read, up to its highest message
        // id.
        if (!params.contains("son_mesaj_id"))
            for (const auto &m : mesajlar)
                if (intOf(member(m, "sohbet_id")) == sohbetId)
                    son = std::max(son, intOf(member(m, "id")));
        // The read position only moves forward. With 12 stored, a late request for 8 changes
        // nothing and does not touch the chat.
        if (son > intOf(member(*uye, "son_okuma_mesaj_id"))) {
            (*uye)["son_okuma_mesaj_id"] = son;
            dokun(sohbetId);
        }
        return okAnswer(nullptr);
    }
    // Hides the chat for the caller alone; messages and memberships stay. A later message or
    // start_chat shows it again.
    if (action == "delete_chat") {
        (*uye)["gizli"] = true;
        return okAnswer(nullptr, "Silindi");
    }
    return failAnswer(400, "Bilinmeyen işlem");
}

} // namespace standin

namespace standin {

// Shared by the chunked upload and messagingUpload. An empty id is refused first, because it would
// otherwise be read as chat 0.
bool Engine::isChatMember(const json::object &user, const json::value &chatId)
{
    if (isParamEmpty(&chatId))
        return false;
    const Kisi ben{textOf(member(user, "role")), intOf(member(user, "id"))};
    const std::int64_t sohbetId = intOf(chatId);
    const auto &uyeler = m_store.collection("sohbet_uyeler");
    return std::any_of(uyeler.begin(), uyeler.end(), [&](const json::object &u) {
        return intOf(member(u, "sohbet_id")) == sohbetId && kisiOf(u) == ben;
    });
}

// The attachment of a message: the same rule as the messaging actions on one chat. The caller
// is the session's user (a request naming another role or id is refused) and must belong to
// the chat; then the route's data describes the kept file. A refused request keeps no file.
HttpAnswer Engine::messagingUpload(Context &context)
{
    const json::object &params = context.request.params;
    const json::object &me = *context.user;
    if (params.contains("rol") && textOf(member(params, "rol")) != textOf(member(me, "role")))
        return failAnswer(403, "Bu işlem için yetkiniz yok");
    if (params.contains("kullanici_id") && intOf(member(params, "kullanici_id")) != intOf(member(me, "id")))
        return failAnswer(403, "Bu işlem için yetkiniz yok");
    // Tested before membership so that a missing field is answered with 400 and its name, and not
    // as an unknown chat.
    if (isParamEmpty(params.if_contains("sohbet_id")))
        return failAnswer(400, "Eksik alan: sohbet_id");
    if (!isChatMember(me, member(params, "sohbet_id")))
        return failAnswer(404, "Sohbet bulunamadı");
    return staticData(context);
}

} // namespace standin
