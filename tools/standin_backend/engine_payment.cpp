// A card payment on loopback: "card_payment" starts one for an instalment the parent may see,
// and the stand-in's own small page at /odeme/<islem_id> plays the provider's, where a press
// of "Öde" marks the instalment paid.
#include "engine.h"
#include "engine_options.h"

#include <cmath>

namespace standin {

namespace {

constexpr auto kSessions = "online_odemeler";
constexpr auto kPagePrefix = "/odeme/";

double amountOf(const json::object &record, std::string_view field)
{
    return numberOf(member(record, field)).value_or(0.0);
}

std::string money(double amount)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

HttpAnswer page(int status, const std::string &title, const std::string &body)
{
    HttpAnswer answer;
    answer.status = status;
    answer.contentType = "text/html; charset=utf-8";
    answer.rawBody = "<!doctype html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>" + title
        + "</title></head><body style=\"font-family:sans-serif;max-width:28em;margin:3em auto\"><h1>" + title
        + "</h1>" + body + "</body></html>";
    return answer;
}

} // namespace

void Engine::setOrigin(std::string origin)
{
    m_origin = std::move(origin);
}

HttpAnswer Engine::cardPaymentStart(Context &context)
{
    const json::value &id = member(context.request.params, "odeme_id");
    if (isParamEmpty(&id))
        return failAnswer(400, "Eksik alan: odeme_id");
    json::object *instalment = nullptr;
    for (json::object &record : m_store.collection(context.route.collection)) {
        if (sameValue(member(record, "id"), id) && visible(record, context)) {
            instalment = &record;
            break;
        }
    }
    if (!instalment)
        return failAnswer(404, "Kayıt bulunamadı");
    const double due = amountOf(*instalment, "tutar") - amountOf(*instalment, "odenen");
    if (due < 0.005)
        return failAnswer(409, "Bu taksit zaten ödenmiş");
    // The address is the only key to the page, which asks no token: it cannot be guessed.
    const std::string islem = randomHex(16);
    json::object session{
        {"id", m_store.nextId(kSessions)},
        {"islem_id", islem},
        {"odeme_id", member(*instalment, "id")},
        {"veli_id", member(*context.user, "id")},
        {"kres_id", member(*instalment, "kres_id")},
        {"tutar", due},
        {"odendi", false},
        {"created_at", nowText()},
    };
    m_store.collection(kSessions).push_back(std::move(session));
    return okAnswer(json::object{{"redirect_url", m_origin + kPagePrefix + islem}, {"islem_id", islem}},
                    optText(context.route.declaration, "message", ""));
}

bool Engine::isCardPaymentPage(const std::string &path)
{
    return path.rfind(kPagePrefix, 0) == 0;
}

HttpAnswer Engine::cardPaymentPage(const HttpRequest &request)
{
    const std::string islem = request.path.substr(std::string_view(kPagePrefix).size());
    json::object *session = nullptr;
    for (json::object &record : m_store.collection(kSessions)) {
        if (!islem.empty() && textOf(member(record, "islem_id")) == islem) {
            session = &record;
            break;
        }
    }
    if (!session)
        return page(404, "Ödeme bulunamadı", "<p>Bu ödeme bağlantısı geçersiz.</p>");
    const bool paid = member(*session, "odendi").is_bool() && member(*session, "odendi").get_bool();
    const std::string amount = money(amountOf(*session, "tutar"));
    if (paid)
        return page(200, "Ödeme tamamlandı", "<p>" + amount + " TL alındı. Uygulamaya dönebilirsiniz.</p>");
    if (request.method == "GET" || request.method == "HEAD") {
        return page(200, "Kartla ödeme",
                    "<p>Deneme ödemesi: " + amount + " TL. Kart bilgisi istenmez.</p>"
                    "<form method=\"post\"><button type=\"submit\">Öde</button></form>");
    }
    if (request.method != "POST")
        return page(405, "Ödeme", "<p>Bu istek desteklenmiyor.</p>");
    json::object *instalment = m_store.find("odemeler", member(*session, "odeme_id"));
    if (!instalment)
        return page(410, "Ödeme yapılamadı", "<p>Taksit artık yok.</p>");
    // What was paid meanwhile at the desk is not taken twice: only what is still due.
    const double due = amountOf(*instalment, "tutar") - amountOf(*instalment, "odenen");
    const double taken = std::max(0.0, std::min(due, amountOf(*session, "tutar")));
    const double paidNow = amountOf(*instalment, "odenen") + taken;
    (*instalment)["odenen"] = paidNow;
    (*instalment)["durum"] = paidNow + 0.005 >= amountOf(*instalment, "tutar") ? "odendi" : (paidNow > 0 ? "kismi" : "odenmedi");
    (*instalment)["odeme_tarihi"] = todayText();
    (*session)["odendi"] = true;
    (*session)["tutar"] = taken;
    (*session)["odendigi_an"] = nowText();
    return page(200, "Ödeme tamamlandı", "<p>" + money(taken) + " TL alındı. Uygulamaya dönebilirsiniz.</p>");
}

} // namespace standin
