// The signed-in user's own account: a password changed with the current one, and a new e-mail
// address or telephone number taken once the code sent to it comes back.
#include "engine.h"
#include "engine_options.h"

namespace standin {

namespace {

constexpr std::size_t kShortestPassword = 6;
constexpr int kCodeDigits = 6;
constexpr auto kCodeLife = std::chrono::minutes(10);
constexpr int kCodeTries = 5;

std::size_t characters(const std::string &text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// The user's field a channel changes: "email" or "phone"; empty for anything else.
std::string contactField(const json::value &channel)
{
    const std::string text = textOf(channel);
    return text == "email" || text == "phone" ? text : std::string();
}

} // namespace

HttpAnswer Engine::passwordChange(Context &context)
{
    const json::object &params = context.request.params;
    json::object &user = *context.user;
    const std::string current = textOf(member(params, "mevcut"));
    const std::string next = textOf(member(params, "yeni"));
    if (current.empty() || current != textOf(member(user, "_password")))
        return failAnswer(400, "Mevcut şifre hatalı");
    if (characters(next) < kShortestPassword)
        return failAnswer(400, "Şifre en az " + std::to_string(kShortestPassword) + " karakter olmalı");
    user["_password"] = next;
    return okAnswer(nullptr, optText(context.route.declaration, "message", "Şifre değiştirildi"));
}

HttpAnswer Engine::contactCodeSend(Context &context)
{
    const json::object &params = context.request.params;
    const std::string field = contactField(member(params, "kanal"));
    if (field.empty())
        return failAnswer(400, "Geçersiz alan: kanal");
    const std::string value = textOf(member(params, "yeni_deger"));
    if (value.find_first_not_of(" \t") == std::string::npos)
        return failAnswer(400, "Eksik alan: yeni_deger");
    // An address another account holds would make two users sign in as one.
    for (const json::object &other : m_store.records(context.route.collection)) {
        if (&other != context.user && sameValue(member(other, field), json::value(value))
            && sameValue(member(other, "role"), member(*context.user, "role")))
            return failAnswer(409, "Bu iletişim bilgisi başka bir hesapta kayıtlı");
    }
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code;
    for (int i = 0; i < kCodeDigits; ++i)
        code += char('0' + digit(m_random));
    const std::string key = context.route.collection + "|" + textOf(member(*context.user, "id")) + "|" + field;
    m_contactChanges[key] = ContactChange{value, code, Clock::now() + kCodeLife, 0};
    m_deliver("doğrulama kodu iletisim_" + field + "|" + value + ": " + code);
    return okAnswer(nullptr, optText(context.route.declaration, "message", "Doğrulama kodu gönderildi"));
}

HttpAnswer Engine::contactVerify(Context &context)
{
    const json::object &params = context.request.params;
    const std::string field = contactField(member(params, "kanal"));
    if (field.empty())
        return failAnswer(400, "Geçersiz alan: kanal");
    const std::string key = context.route.collection + "|" + textOf(member(*context.user, "id")) + "|" + field;
    const auto it = m_contactChanges.find(key);
    if (it == m_contactChanges.end() || it->second.expires < Clock::now()) {
        if (it != m_contactChanges.end())
            m_contactChanges.erase(it);
        return failAnswer(400, "Kodun süresi doldu veya kod geçersiz. Lütfen yeni kod isteyin.");
    }
    if (textOf(member(params, "kod")) != it->second.code) {
        if (++it->second.attempts >= kCodeTries)
            m_contactChanges.erase(it);
        return failAnswer(400, "Kod hatalı");
    }
    (*context.user)[field] = it->second.value;
    m_contactChanges.erase(it);
    return okAnswer(nullptr, optText(context.route.declaration, "message", "İletişim bilgisi doğrulandı"));
}

// The management sends one of its teachers or parents the sign-in details it has just set. The
// account must hold the channel's address, and the password sent must be the account's own:
// details that do not sign in are not sent. What went where is kept, never the password.
HttpAnswer Engine::loginDetailsSend(Context &context)
{
    const json::object &params = context.request.params;
    const std::string channel = textOf(member(params, "kanal"));
    const std::string field = channel == "email" ? "email" : channel == "sms" ? "phone" : "";
    if (field.empty())
        return failAnswer(400, "Geçersiz alan: kanal");
    const std::string password = textOf(member(params, "sifre"));
    if (password.empty())
        return failAnswer(400, "Eksik alan: sifre");
    HttpAnswer failure;
    const json::object *account = findScoped(context, "Kullanıcı bulunamadı", failure);
    if (!account)
        return failure;
    // Only the accounts a nursery's management makes: not its own, not a driver's.
    const std::string role = textOf(member(*account, "role"));
    if (role != "ogretmen" && role != "veli")
        return failAnswer(404, "Kullanıcı bulunamadı");
    const std::string address = trimmed(textOf(member(*account, field)));
    if (address.empty())
        return failAnswer(400, channel == "sms" ? "Telefon girilmedi" : "E-posta girilmedi");
    if (password != textOf(member(*account, "_password")))
        return failAnswer(400, "Şifre hesabın şifresiyle eşleşmiyor");
    const std::string identifier = trimmed(textOf(member(*account, "email")));
    json::object sent{
        {"id", m_store.nextId("giris_bilgisi_gonderimleri")},
        {"kres_id", member(*account, "kres_id")},
        {"kullanici_id", member(*account, "id")},
        {"kanal", channel},
        {"adres", address},
        {"gonderen_id", member(*context.user, "id")},
        {"created_at", nowText()},
    };
    m_store.collection("giris_bilgisi_gonderimleri").push_back(std::move(sent));
    m_deliver("giriş bilgileri " + channel + "|" + address + ": " + (identifier.empty() ? address : identifier)
              + " hesabının giriş bilgileri");
    return okAnswer(nullptr, optText(context.route.declaration, "message", "Giriş bilgileri gönderildi"));
}

} // namespace standin
