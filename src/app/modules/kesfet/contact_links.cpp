/*
 * Supplies the web site and the support number and opens either as a link. The getters go through
 * settings(), which hands out the test values while they are switched on and otherwise the
 * deployment values, read from disk once. The two open methods build their URL from the getters
 * and turn a failed open into a toast.
 */
#include "app/modules/kesfet/contact_links.h"

#include "app/core/theme/app_assets.h"
#include "app/core/ui/app_toast.h"
#include "platform/json/json_reader.h"
#include "platform/log/dev_log.h"
#include "platform/system/link_opener.h"

#include <QFile>

namespace {

struct Settings {
    QString website = QStringLiteral("zivezovidar.com");
    QString phone = QStringLiteral("+90 850 555 12 34");
};

Settings g_test;
bool g_useTest = false;

// Falls back key by key: a file without support_phone can still set the website. A file that
// cannot be opened gives the built-in values silently; one that is not a JSON object is logged as
// well.
Settings load()
{
    Settings s;
    QFile file(AppAssets::path(QStringLiteral("assets/config/deployment.json")));
    if (!file.open(QIODevice::ReadOnly))
        return s;
    const QByteArray bytes = file.readAll();
    const auto parsed = JsonReader::parse(bytes);
    if (!parsed || !parsed->is_object()) {
        DevLog::log(QStringLiteral("deployment.json is not a JSON object"), QStringLiteral("kesfet"), 900);
        return s;
    }
    const boost::json::object &doc = parsed->as_object();
    const auto text = [&doc](const char *key) -> QString {
        const auto *v = doc.if_contains(key);
        return v && v->is_string() ? QString::fromUtf8(v->as_string().data(), qsizetype(v->as_string().size())) : QString();
    };
    if (!text("website").isEmpty())
        s.website = text("website");
    if (!text("support_phone").isEmpty())
        s.phone = text("support_phone");
    return s;
}

const Settings &settings()
{
    if (g_useTest)
        return g_test;
    // Loaded on the first call and kept for the process, so later edits of the file are not seen.
    static const Settings s = load();
    return s;
}

} // namespace

void ContactLinks::setForTests(const QString &website, const QString &phone)
{
    // One non-empty text is enough to switch; the other then stays empty instead of taking its
    // default.
    g_useTest = !website.isEmpty() || !phone.isEmpty();
    g_test = Settings{website, phone};
}

QString ContactLinks::websiteHost()
{
    return settings().website;
}

QUrl ContactLinks::websiteUrl()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(websiteHost());
    return url;
}

QString ContactLinks::supportPhone()
{
    return settings().phone;
}

QUrl ContactLinks::whatsAppUrl()
{
    // The chat address takes digits alone: "+90 850" becomes "90850".
    QString digits;
    for (const QChar c : supportPhone()) {
        if (c.isDigit())
            digits.append(c);
    }
    return QUrl(QStringLiteral("https://wa.me/") + digits);
}

QCoro::Task<> ContactLinks::openWebsite()
{
    if (!LinkOpener::open(websiteUrl()).ok)
        AppToast::error(QStringLiteral("Bağlantı kurulamadı, lütfen tekrar deneyin."),
                        {.title = QStringLiteral("Web sitesi açılamadı")});
    // Nothing is awaited here; co_return is what makes the function a coroutine.
    co_return;
}

QCoro::Task<> ContactLinks::openWhatsApp()
{
    if (!LinkOpener::open(whatsAppUrl()).ok)
        AppToast::error(QStringLiteral("Bağlantı kurulamadı, lütfen tekrar deneyin."),
                        {.title = QStringLiteral("WhatsApp açılamadı")});
    co_return;
}
