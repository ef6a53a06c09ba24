/*
 * Serves one register, picked by m_tip: lists, creates, updates and deletes its records. A write
 * takes its token, waits for the backend, ends the token and then awaits reload(), so the caller
 * gets a success only after the list was asked for again. kaydet() returns its error text to the
 * caller, while sil() shows its own toast.
 */
#include "app/modules/kres/controllers/kres_genel_controller.h"
#include "app/records/ortak/model_okuma.h"

#include "app/core/ui/app_toast.h"
#include "app/services/api_services/kres_genel_api_service.h"

namespace json = boost::json;

QCoro::Task<> KresGenelController::reload()
{
    auto self = keepAlive();
    const QString tip = m_tip;
    LoadSource<QList<KresGenelKayit>> src{
        .fetch = [tip] { return KresGenelApiService::list(tip); },
        .decode = [](const json::value &d) {
            // A missing or non-array "kayitlar" gives an empty list, and elements that are not
            // objects are skipped.
            QList<KresGenelKayit> out;
            const json::value *v = ModelOkuma::dataObject(d).if_contains("kayitlar");
            if (v && v->is_array())
                for (const json::value &e : v->get_array())
                    if (const json::object *row = e.if_object()) out.append(KresGenelKayit::fromJson(*row));
            return out;
        },
        .failMessage = QStringLiteral("Kayıtlar yüklenemedi"),
    };
    co_await load(kayitlar, std::move(src), true);
}

QCoro::Task<std::optional<QString>> KresGenelController::kaydet(std::optional<qint64> id, bool yeni, QList<QPair<QString, QString>> alanlar)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    // The empty text means there is no message to show, yet it is not the nullopt of a success; a
    // page closed during the wait returns the same.
    if (!running) co_return QString();
    // An edited record whose id cannot be read is never saved as a second, new record.
    if (!yeni && !id) co_return QStringLiteral("Kayıt kimliği okunamadı; sayfayı yenileyin");
    json::object veri;
    // Should a key come twice in alanlar, the later value replaces the earlier.
    for (const auto &[anahtar, deger] : alanlar) veri[anahtar.toStdString()] = deger.toStdString();
    ApiResponse r;
    if (yeni)
        r = co_await KresGenelApiService::create(m_tip, std::move(veri));
    else
        r = co_await KresGenelApiService::update(int(*id), std::move(veri));
    if (isClosed()) co_return QString();
    if (!r.success) co_return r.messageOr(QStringLiteral("Kaydedilemedi"));
    // Ended before the reload, so the saving state covers the write alone.
    running.finish();
    co_await reload();
    co_return std::nullopt;
}

QCoro::Task<bool> KresGenelController::sil(qint64 id)
{
    auto self = keepAlive();
    // Tokens go by id: a second delete of the same record returns false, another record's delete
    // can run beside it.
    auto running = silmeler.begin(id);
    if (!running) co_return false;
    const ApiResponse r = co_await KresGenelApiService::sil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    running.finish();
    co_await reload();
    co_return true;
}
