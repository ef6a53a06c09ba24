/*
 * Turns backend answers into pickable people and loads three kinds of list: staff at the start,
 * children on request, and parents per child. Staff and parent answers share one reader and differ
 * only in the list key and the extra text of each person. The loads run as spawned coroutines that
 * hold the controller alive until they end. The children wait first for class ids from the shared
 * class chooser, then for their own answer.
 */
#include "app/modules/ogretmen/controllers/ogretmen_toplanti_katilimci_secim_controller.h"

#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/api_services/gorusmeler_api_service.h"

namespace {
// An absent or non-array list gives an empty result, and a bad entry is dropped on its own without
// losing the rest. Order and duplicates stay as received.
QList<SecilebilirKisi> kisiler(const boost::json::value &data, const char *anahtar,
                               const std::function<QString(const boost::json::object &)> &altBilgi)
{
    QList<SecilebilirKisi> out;
    const auto *o = &ModelOkuma::dataObject(data);
    const auto *liste = o ? o->if_contains(anahtar) : nullptr;
    if (!liste || !liste->is_array())
        return out;
    for (const auto &v : liste->get_array()) {
        const auto *k = v.if_object();
        if (!k)
            continue;
        const qint64 id = ModelOkuma::tolerantInt(*k, "id");
        if (id <= 0)
            continue;
        const QString ad = ModelOkuma::optionalText(*k, "ad").value_or(QString());
        const QString soyad = ModelOkuma::optionalText(*k, "soyad").value_or(QString());
        // Trimming covers a missing half of the name: ad "A" without soyad joins to "A " and
        // becomes "A". With both missing the name is empty, but the person stays in the list.
        out.append({id, QString(ad + QLatin1Char(' ') + soyad).trimmed(), altBilgi(*k)});
    }
    return out;
}
} // namespace

void OgretmenToplantiKatilimciSecimController::onInit()
{
    personelYukle();
}

QCoro::Task<> OgretmenToplantiKatilimciSecimController::reload()
{
    personelYukle();
    co_return;
}

QList<SecilebilirKisi> OgretmenToplantiKatilimciSecimController::personelOku(const boost::json::value &data)
{
    return kisiler(data, "personel", [](const boost::json::object &k) {
        return ModelOkuma::optionalText(k, "role").value_or(QString()) == QLatin1String("kres") ? QStringLiteral("Kurum")
                                                                                                 : QStringLiteral("Öğretmen");
    });
}

QList<SecilebilirKisi> OgretmenToplantiKatilimciSecimController::veliOku(const boost::json::value &data)
{
    return kisiler(data, "veliler", [](const boost::json::object &k) {
        const QString tel = ModelOkuma::optionalText(k, "telefon").value_or(QString()).trimmed();
        return tel.isEmpty() ? QStringLiteral("Veli") : tel;
    });
}

void OgretmenToplantiKatilimciSecimController::personelYukle()
{
    LoadSource<QList<SecilebilirKisi>> kaynak{
        .fetch = [] { return GorusmelerApiService::personel(); },
        .decode = &OgretmenToplantiKatilimciSecimController::personelOku,
        .failMessage = QStringLiteral("Liste yüklenemedi."),
    };
    // The lambda captures nothing and takes its data as parameters, because parameters are copied
    // into the coroutine frame, while captures would vanish with the temporary lambda once this
    // statement ends.
    spawn([](OgretmenToplantiKatilimciSecimController *self, LoadSource<QList<SecilebilirKisi>> k) -> QCoro::Task<> {
        auto keep = self->keepAlive();
        co_await self->load(self->personel, std::move(k), true);
    }(this, std::move(kaynak)));
}

void OgretmenToplantiKatilimciSecimController::cocuklariYukle(bool zorla)
{
    // After the first request a plain call goes on only when the last load failed; zorla skips the
    // test.
    if (!zorla && m_cocukIstendi && cocuklar.peekPhase() != LoadPhase::error)
        return;
    m_cocukIstendi = true;
    spawn([](OgretmenToplantiKatilimciSecimController *self) -> QCoro::Task<> {
        auto keep = self->keepAlive();
        // The children of the teacher's own classes only, never the whole nursery.
        self->cocuklar.setLoading();
        auto &secim = OgretmenSinifSecimController::shared();
        const std::optional<QList<qint64>> hazir = co_await secim.sinifIdleriniHazirla();
        if (self->isClosed())
            co_return;
        // No value means the class ids could not be had, which is an error. An empty list is a
        // value and goes on to the fetch.
        if (!hazir) {
            self->cocuklar.setError(QStringLiteral("Liste yüklenemedi."));
            co_return;
        }
        const QList<qint64> siniflar = *hazir;
        LoadSource<QList<OgretmenCocukSatiri>> kaynak{
            .fetch = [siniflar] { return OgretmenSinifSecimController::siniflarinCocuklari(siniflar); },
            .decode = &OgretmenCocukSatiri::listFromData,
            .failMessage = QStringLiteral("Liste yüklenemedi."),
        };
        co_await self->load(self->cocuklar, std::move(kaynak), true);
    }(this));
}

LoadState<QList<SecilebilirKisi>> &OgretmenToplantiKatilimciSecimController::veliler(qint64 cocukId)
{
    // operator[] adds an empty slot for an unknown child, filled below. Slots are not erased, so
    // the returned reference lasts as long as the controller.
    auto &slot = m_veliler[cocukId];
    if (!slot)
        slot = std::make_unique<LoadState<QList<SecilebilirKisi>>>([](const QList<SecilebilirKisi> &l) { return l.isEmpty(); });
    return *slot;
}

void OgretmenToplantiKatilimciSecimController::veliYukle(qint64 cocukId)
{
    auto &state = veliler(cocukId);
    if (state.hasValue() || m_veliYukleniyor.contains(cocukId))
        return;
    // Marked before the coroutine starts, so a second call for the same child stops at the test
    // above. The mark goes when the load ends, which lets a failed one be asked again.
    m_veliYukleniyor.insert(cocukId);
    state.setLoading();
    LoadSource<QList<SecilebilirKisi>> kaynak{
        .fetch = [cocukId] { return CocuklarApiService::veliler(int(cocukId)); },
        .decode = &OgretmenToplantiKatilimciSecimController::veliOku,
        .failMessage = QStringLiteral("Veliler yüklenemedi"),
    };
    spawn([](OgretmenToplantiKatilimciSecimController *self, qint64 cocukId,
             LoadSource<QList<SecilebilirKisi>> k) -> QCoro::Task<> {
        auto keep = self->keepAlive();
        co_await self->load(self->veliler(cocukId), std::move(k), true);
        self->m_veliYukleniyor.remove(cocukId);
    }(this, cocukId, std::move(kaynak)));
}
