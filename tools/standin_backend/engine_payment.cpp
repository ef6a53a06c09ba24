// A card payment on loopback: "card_payment" starts one for an instalment the parent may see,
// and the stand-in's own small page at /odeme/<islem_id> plays the provider's, where a press
// of "Öde" marks the instalment paid. "payment_plan" makes a plan's instalments.
#include "engine.h"
#include "engine_options.h"

#include <chrono>
#include <cmath>

namespace standin {

namespace {

constexpr auto kSessions = "online_odemeler";
// Used to build the link, recognise the path and cut the key out of it, so the three stay in step.
constexpr auto kPagePrefix = "/odeme/";

// A missing amount counts as 0, so an instalment without odenen is treated as unpaid.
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

// Title and body go into the markup as they are, so callers must pass fixed text or formatted
// numbers.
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

// The months between instalments of a plan's period code; 0 for a single instalment.
std::optional<int> periodMonths(const std::string &code)
{
    // No code at all means monthly, while an unknown one gives no value and is refused by
    // paymentPlan.
    if (code.empty() || code == "aylik")
        return 1;
    if (code == "uc_aylik")
        return 3;
    if (code == "alti_aylik")
        return 6;
    if (code == "yillik")
        return 12;
    if (code == "tek_seferlik")
        return 0;
    return std::nullopt;
}

// Only the leading date is read, so a time after it is ignored. The ok() check turns away days
// that do not exist, such as 2023-02-30.
std::optional<std::chrono::year_month_day> dateOf(const std::string &text)
{
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    if (text.size() < 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u", &y, &m, &d) != 3)
        return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    return day.ok() ? std::optional(day) : std::nullopt;
}

// `months` after `start`, on the same day of the month or the month's last day (31 January
// and a month: 28 February).
std::chrono::year_month_day addMonths(std::chrono::year_month_day start, int months)
{
    // Adding to a year_month carries into the next year: November 2024 and 3 months is February
    // 2025.
    const std::chrono::year_month ym = std::chrono::year_month(start.year(), start.month()) + std::chrono::months(months);
    const std::chrono::day last = std::chrono::year_month_day_last(ym.year(), std::chrono::month_day_last(ym.month())).day();
    return {ym.year(), ym.month(), std::min(start.day(), last)};
}

// Zero padding makes text order equal date order, which the scholarship check in paymentPlan
// relies on.
std::string dateText(std::chrono::year_month_day day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(day.year()), unsigned(day.month()), unsigned(day.day()));
    return text;
}

// Bounds both a requested count and the one worked out from an end date.
constexpr int kMostInstalments = 120;

} // namespace

// The origin is put directly before the page prefix, which starts with a slash, so it should not
// end in one. It has to be set before a payment starts for the link to be complete.
void Engine::setOrigin(std::string origin)
{
    m_origin = std::move(origin);
}

// Finds the instalment, works out what is still owed and records a session for it. The instalment
// itself stays unchanged until cardPaymentPage receives the POST.
HttpAnswer Engine::cardPaymentStart(Context &context)
{
    const json::value &id = member(context.request.params, "odeme_id");
    if (isParamEmpty(&id))
        return failAnswer(400, "Eksik alan: odeme_id");
    json::object *instalment = nullptr;
    for (json::object &record : m_store.collection(context.route.collection)) {
        // Visibility is part of the search, so an instalment the user may not see is answered like
        // a missing one.
        if (sameValue(member(record, "id"), id) && visible(record, context)) {
            instalment = &record;
            break;
        }
    }
    if (!instalment)
        return failAnswer(404, "Kayıt bulunamadı");
    const double due = amountOf(*instalment, "tutar") - amountOf(*instalment, "odenen");
    // Less than half a hundredth counts as paid, because subtracting floating-point amounts can
    // leave a tiny rest: 1500 less 1499.998 is refused here.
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

// The path must start with the page prefix, as isCardPaymentPage checks; substr throws on a
// shorter one. No user is involved: the rest of the path selects the session.
HttpAnswer Engine::cardPaymentPage(const HttpRequest &request)
{
    const std::string islem = request.path.substr(std::string_view(kPagePrefix).size());
    json::object *session = nullptr;
    for (json::object &record : m_store.collection(kSessions)) {
        // An empty key matches nothing, not even a record without an islem_id.
        if (!islem.empty() && textOf(member(record, "islem_id")) == islem) {
            session = &record;
            break;
        }
    }
    if (!session)
        return page(404, "Ödeme bulunamadı", "<p>Bu ödeme bağlantısı geçersiz.</p>");
    const bool paid = member(*session, "odendi").is_bool() && member(*session, "odendi").get_bool();
    const std::string amount = money(amountOf(*session, "tutar"));
    // This comes before the method is looked at, so sending the form again shows the receipt and
    // takes nothing more.
    if (paid)
        return page(200, "Ödeme tamamlandı", "<p>" + amount + " TL alındı. Uygulamaya dönebilirsiniz.</p>");
    // Opening the page changes nothing. The form has no action and so posts back to the same
    // address.
    if (request.method == "GET" || request.method == "HEAD") {
        return page(200, "Kartla ödeme",
                    "<p>Deneme ödemesi: " + amount + " TL. Kart bilgisi istenmez.</p>"
                    "<form method=\"post\"><button type=\"submit\">Öde</button></form>");
    }
    if (request.method != "POST")
        return page(405, "Ödeme", "<p>Bu istek desteklenmiyor.</p>");
    // The instalment is looked up again because it may have changed or gone since the session
    // began. The search is in odemeler, so the route that starts payments must use that
    // collection.
    json::object *instalment = m_store.find("odemeler", member(*session, "odeme_id"));
    if (!instalment)
        return page(410, "Ödeme yapılamadı", "<p>Taksit artık yok.</p>");
    // What was paid meanwhile at the desk is not taken twice: only what is still due.
    const double due = amountOf(*instalment, "tutar") - amountOf(*instalment, "odenen");
    // With 500 asked and 300 of it paid at the desk meanwhile, 200 is taken. An overpaid
    // instalment gives a negative due, which becomes 0.
    const double taken = std::max(0.0, std::min(due, amountOf(*session, "tutar")));
    // The status follows from this sum with the same half-hundredth tolerance: 500 of 500 is
    // odendi, 200 of 500 is kismi.
    const double paidNow = amountOf(*instalment, "odenen") + taken;
    (*instalment)["odenen"] = paidNow;
    (*instalment)["durum"] = paidNow + 0.005 >= amountOf(*instalment, "tutar") ? "odendi" : (paidNow > 0 ? "kismi" : "odenmedi");
    (*instalment)["odeme_tarihi"] = todayText();
    (*session)["odendi"] = true;
    (*session)["tutar"] = taken;
    (*session)["odendigi_an"] = nowText();
    return page(200, "Ödeme tamamlandı", "<p>" + money(taken) + " TL alındı. Uygulamaya dönebilirsiniz.</p>");
}

// A payment plan: instalments of the amount for one child of the nursery, or for every active
// child when none is named, one per period from the start day. The count is `sure`, else as many
// as fall on or before `bitis`, else 12. With `burs_uygula` (the default) a child's active
// scholarships covering an instalment's due day lower its amount by their percentages; one
// they cover in full is paid.
HttpAnswer Engine::paymentPlan(Context &context)
{
    // Every refusal comes before the first record is written, so a refused plan leaves no
    // instalments behind.
    const json::object &params = context.request.params;
    const json::value &kresId = member(*context.user, "kres_id");
    // tutar wins when both are sent; aylik_ucret is read only if it is missing or null.
    const json::value &given = member(params, "tutar").is_null() ? member(params, "aylik_ucret") : member(params, "tutar");
    const double gross = numberOf(given).value_or(0.0);
    // Written as a negation so that a value that is not a number is refused along with zero and
    // negatives.
    if (!(gross > 0))
        return failAnswer(400, member(params, "tutar").is_null() ? "Eksik alan: aylik_ucret" : "Geçersiz alan: tutar");
    const std::optional<int> step = periodMonths(textOf(member(params, "periyot")));
    if (!step)
        return failAnswer(400, "Geçersiz alan: periyot");
    // The chosen key is kept so that an error names the field the client really sent. An empty
    // start means today.
    const char *startKey = member(params, "baslangic_tarihi").is_null() ? "baslangic" : "baslangic_tarihi";
    const std::string startText = isParamEmpty(params.if_contains(startKey)) ? todayText() : textOf(member(params, startKey));
    const auto start = dateOf(startText);
    if (!start)
        return failAnswer(400, std::string("Geçersiz alan: ") + startKey);
    const std::string endText = textOf(member(params, "bitis"));
    const auto end = dateOf(endText);
    // An empty bitis means no end date. One that is given must be readable and may equal the
    // start, but not precede it.
    if (!endText.empty() && (!end || *end < *start))
        return failAnswer(400, "Geçersiz alan: bitis");

    int count = 12;
    // A single payment ignores both sure and bitis.
    if (*step == 0) {
        count = 1;
    } else if (!isParamEmpty(params.if_contains("sure"))) {
        const std::optional<double> sure = numberOf(member(params, "sure"));
        // Accepts whole numbers from 1 to 120; 2.5 is refused, not rounded.
        if (!sure || *sure < 1 || *sure > kMostInstalments || *sure != std::floor(*sure))
            return failAnswer(400, "Geçersiz alan: sure");
        count = int(*sure);
    } else if (end) {
        count = 0;
        // From 2024-01-31 monthly until 2024-03-31 this counts 31 January, 29 February and 31
        // March, so 3. The end is not before the start, so at least one falls inside. A step of 0
        // would never move the date and is handled above.
        while (count < kMostInstalments && addMonths(*start, count * *step) <= *end)
            ++count;
    }

    std::vector<const json::object *> children;
    const json::value *childId = params.if_contains("cocuk_id");
    for (const json::object &child : m_store.records("cocuklar")) {
        // Children of another nursery are dropped first, so naming one of them ends in the 404
        // below.
        if (!sameValue(member(child, "kres_id"), kresId))
            continue;
        // An id that is empty, not numeric, zero or negative selects all active children. A child
        // named by id need not be active.
        if (!isParamEmpty(childId) && !(numberOf(*childId).value_or(0) <= 0)) {
            if (sameValue(member(child, "id"), *childId))
                children.push_back(&child);
        } else if (sameValue(member(child, "aktif"), json::value(1))) {
            children.push_back(&child);
        }
    }
    const bool oneChild = !isParamEmpty(childId) && numberOf(*childId).value_or(0) > 0;
    // Only a named child can be missing; a nursery without active children gets a successful
    // answer with 0 instalments.
    if (oneChild && children.empty())
        return failAnswer(404, kRecordNotFound);

    const json::value &apply = member(params, "burs_uygula");
    const bool withScholarships = apply.is_null() || sameValue(apply, json::value(true));
    std::string kresName;
    if (const json::object *kres = m_store.find("kresler", kresId))
        kresName = textOf(member(*kres, "ad"));
    std::string name = textOf(member(params, "plan_adi"));
    // A blank name ends up empty: with nothing but spaces both searches find no position, the
    // first erase clears the text and the second then starts at 0. It is stored as null.
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    std::int64_t made = 0;
    for (const json::object *child : children) {
        for (int i = 0; i < count; ++i) {
            // Each date is counted from the start, not from the previous one, so after 28 February
            // a plan begun on the 31st returns to 31 March.
            const std::string due = dateText(addMonths(*start, i * *step));
            double share = 0;
            if (withScholarships) {
                // Percentages of all scholarships valid on the due day are added up. Both end days
                // are included, and an empty one leaves that side open.
                for (const json::object &burs : m_store.records("burslar")) {
                    const std::string from = textOf(member(burs, "baslangic"));
                    const std::string to = textOf(member(burs, "bitis"));
                    if (sameValue(member(burs, "cocuk_id"), member(*child, "id")) && sameValue(member(burs, "kres_id"), kresId)
                        && textOf(member(burs, "durum")) == "aktif" && (from.empty() || from <= due) && (to.empty() || due <= to))
                        share += numberOf(member(burs, "oran_yuzde")).value_or(0.0);
                }
            }
            // 1000 with 25 percent gives 750. Shares of 60 and 50 add up to 110, and the lower
            // bound keeps the amount at 0. The result is rounded to two decimals.
            const double amount = std::round(gross * std::max(0.0, 1.0 - share / 100.0) * 100.0) / 100.0;
            // brut_tutar keeps the amount before scholarships, and donem is the year and month of
            // the due date, such as 2024-03.
            json::object instalment{
                {"id", m_store.nextId(context.route.collection)},
                {"kres_id", kresId},
                {"cocuk_id", member(*child, "id")},
                {"donem", due.substr(0, 7)},
                {"tur", "Aidat"},
                {"vade_tarihi", due},
                {"tutar", amount},
                {"brut_tutar", gross},
                {"odenen", 0.0},
                {"odeme_tarihi", nullptr},
                {"aciklama", name.empty() ? json::value() : json::value(name)},
                // One the scholarships cover in full owes nothing.
                {"durum", amount < 0.005 ? "odendi" : "odenmedi"},
                {"kres_adi", kresName},
                {"dekont_url", nullptr},
                {"dekont_durum", nullptr},
                {"dekont_not", nullptr},
                {"online_aktif", 0},
                {"sozlesme_id", member(params, "sozlesme_id")},
                {"created_at", nowText()},
            };
            m_store.collection(context.route.collection).push_back(std::move(instalment));
            ++made;
        }
    }
    // adet counts instalments over all children: 3 children with 12 each give 36, with cocuk_adet
    // 3.
    return okAnswer(json::object{{"adet", made}, {"cocuk_adet", std::int64_t(children.size())}},
                    optText(context.route.declaration, "message", "Kaydedildi"));
}

} // namespace standin
