/*
 * Takes the user from a child's record to an open chat with one of the child's parents. The parent
 * list is fetched and filtered, a dialog asks which parent when there is more than one, the user's
 * messaging controller starts the chat, and the chat page is pushed with that same controller. The
 * steps are awaited one after another and the calling screen can be destroyed during a wait, so
 * the guarded `context` is tested after the waits and before any toast, dialog or page that
 * follows them.
 */
#include "app/modules/mesajlasma/mesajlasma_girisleri.h"

#include "app/core/format/app_format.h"
#include "app/modules/mesajlasma/bindings/mesajlasma_binding.h"

#include "app/records/json_parse.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/modules/mesajlasma/services/mesajlasma_api_service.h"
#include "app/modules/mesajlasma/views/sohbet_detay_view.h"
#include "app/modules/mesajlasma/views/sohbetler_view.h"
#include "app/modules/mesajlasma/widgets/mesaj_dugmesi.h"
#include "app/modules/mesajlasma/widgets/mesaj_icons.h"
#include "app/modules/mesajlasma/widgets/rol_renk.h"
#include "app/records/ortak/model_okuma.h"
#include "app/records/ortak/user_model.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/router/router.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Returns the position of the chosen parent in `veliler`, not the parent's id, so the caller has
// to index the same list it passed in. An empty result means the dialog ended without a choice.
QCoro::Task<std::optional<int>> veliSec(QWidget *context, QList<VeliOzet> veliler)
{
    const QColor renk = MesajlasmaRol::renkOf(QStringLiteral("veli"));
    // The builder and the title are made before the await (temporaries in an awaited call are
    // destroyed twice by this compiler).
    ModalBodyBuilder govde = [veliler, renk](QWidget *modal) -> QWidget * {
        auto *w = new QWidget(modal);
        w->setFixedWidth(360);
        auto *v = new QVBoxLayout(w);
        v->setSpacing(0);
        for (int i = 0; i < veliler.size(); ++i) {
            const VeliOzet &veli = veliler[i];
            // adSoyad trims the joined name, so it is empty only when both parts are blank; the
            // row then reads "Veli" and still has an accessible name.
            const QString ad = veli.adSoyad().isEmpty() ? QStringLiteral("Veli") : veli.adSoyad();
            auto *b = new MesajDugmesi(w);
            b->setFlat(true);
            b->setMinimumHeight(60);
            b->setAccessibleName(ad);
            auto *row = new QHBoxLayout(b);
            // The letter comes from the first name alone: a parent with only a surname gets "?" in
            // the circle while the row shows the surname.
            const QString harf = veli.ad.isEmpty() ? QStringLiteral("?") : AppFormat::upper(veli.ad.left(1));
            auto *avatar = new QLabel(harf, b);
            // QLabel guesses the format by default; plain text makes a name or phone number
            // containing something like "<b>" appear as typed instead of being rendered.
            avatar->setTextFormat(Qt::PlainText);
            avatar->setFixedSize(40, 40);
            avatar->setAlignment(Qt::AlignCenter);
            QColor zemin = renk;
            zemin.setAlphaF(0.14);
            // The background needs HexArgb because the default colour name leaves out the alpha,
            // which would turn the 14% tint into the full role colour behind text of that same
            // colour.
            avatar->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 20px; font-weight: 800;")
                                      .arg(zemin.name(QColor::HexArgb), renk.name()));
            row->addWidget(avatar);
            auto *col = new QVBoxLayout;
            auto *adL = new QLabel(ad, b);
            adL->setTextFormat(Qt::PlainText);
            adL->setStyleSheet(QStringLiteral("font-weight: 700;"));
            col->addWidget(adL);
            const QString tel = veli.telefon.value_or(QString()).trimmed();
            if (!tel.isEmpty()) {
                auto *telL = new QLabel(tel, b);
                telL->setTextFormat(Qt::PlainText);
                telL->setStyleSheet(QStringLiteral("color: gray;"));
                col->addWidget(telL);
            }
            row->addLayout(col, 1);
            auto *ikon = new QLabel(AppIcons::text(MesajIcons::sohbet), b);
            ikon->setFont(AppIcons::font(18));
            ikon->setStyleSheet(QStringLiteral("color: %1;").arg(renk.name()));
            row->addWidget(ikon);
            // Each row closes the dialog with its own index, captured by value because `i` changes
            // with the loop. The button is also the connection's context, so the captured pointer
            // is never used after the button is gone.
            QObject::connect(b, &QPushButton::clicked, b, [b, i] { AdaptiveModal::close(b, i); });
            v->addWidget(b);
            // Lines go between rows only: three parents give two lines, a single one gives none.
            if (i + 1 < veliler.size()) {
                auto *cizgi = new QWidget(w);
                cizgi->setFixedHeight(1);
                cizgi->setStyleSheet(QStringLiteral("background: rgba(128,128,128,0.25);"));
                v->addWidget(cizgi);
            }
        }
        auto *vazgec = new MesajDugmesi(QStringLiteral("Vazgeç"), w);
        vazgec->setAccessibleName(QStringLiteral("Vazgeç"));
        // Closes without passing an index, which the caller of the dialog reads as no choice.
        QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { AdaptiveModal::close(vazgec); });
        v->addWidget(vazgec, 0, Qt::AlignRight);
        return w;
    };
    QString baslik = QStringLiteral("Veli seç");
    const QVariant secim = co_await showAdaptiveModal(context, std::move(baslik), std::move(govde), 400);
    // Anything that is not an int counts as cancelled. Without this test toInt would return 0 for
    // an invalid value and pick the first parent.
    if (!secim.isValid() || !secim.canConvert<int>())
        co_return std::nullopt;
    co_return secim.toInt();
}

} // namespace

// Entries that are not objects are skipped one by one, so a single malformed entry does not cost
// the rest of the list. Data that is no object, or has no "veliler" array, gives an empty list.
QList<VeliOzet> MesajlasmaGirisleri::velilerOf(const boost::json::value &data)
{
    QList<VeliOzet> out;
    const auto *o = data.if_object();
    const auto *list = o ? o->if_contains("veliler") : nullptr;
    if (!list || !list->is_array())
        return out;
    for (const auto &item : list->get_array()) {
        const auto *v = item.if_object();
        if (!v) continue;
        VeliOzet veli;
        // A missing, null or unreadable id becomes 0, which the id test at the end of the loop
        // drops.
        veli.id = MesajlasmaApiService::_whole(v->if_contains("id")).value_or(0);
        // Treats a missing key and a null alike as no value; other values are taken in their text
        // form, so a field need not arrive as a JSON string.
        const auto text = [v](const char *k) -> std::optional<QString> {
            const auto *x = v->if_contains(k);
            return x && !x->is_null() ? std::optional<QString>(JsonParse::textForm(*x)) : std::nullopt;
        };
        veli.ad = text("ad").value_or(QString());
        veli.soyad = text("soyad").value_or(QString());
        veli.telefon = text("telefon");
        veli.foto_url = text("foto_url");
        if (veli.foto_url) veli.foto_url = ModelOkuma::absoluteFotoUrl(*veli.foto_url);
        // A parent without an account cannot be written to.
        if (veli.id > 0) out.append(veli);
    }
    return out;
}

QCoro::Task<> veliyeMesajBaslat(QPointer<QWidget> context, qint64 cocukId, qint64 kullaniciId, std::optional<qint64> kresId, QString rol)
{
    if (kullaniciId <= 0) {
        AppToast::warning(QStringLiteral("Önce giriş yapmalısınız"), {.title = QStringLiteral("Oturum")});
        co_return;
    }
    const ApiResponse res = co_await CocuklarApiService::veliler(int(cocukId));
    if (!context)
        co_return;
    // An answer without its list is a failed read, not "no parent".
    if (!res.success || !res.data.is_object()) {
        // The server's message is shown only for a failed request. When the request succeeded but
        // the data has the wrong shape, its message would not describe the problem, so the general
        // text is used.
        AppToast::error(res.message.isEmpty() || res.success ? QStringLiteral("Veliler yüklenemedi") : res.message, {.title = QStringLiteral("Hata")});
        co_return;
    }
    const QList<VeliOzet> veliler = MesajlasmaGirisleri::velilerOf(res.data);
    if (veliler.isEmpty()) {
        AppToast::info(QStringLiteral("Bu çocuğa bağlı (uygulamaya kayıtlı) veli bulunamadı."), {.title = QStringLiteral("Veli yok")});
        co_return;
    }
    // With exactly one parent this is already the answer and no dialog appears.
    VeliOzet secilen = veliler.first();
    if (veliler.size() > 1) {
        const auto index = co_await veliSec(context, veliler);
        // Cancelling ends silently. The range test protects the indexing below.
        if (!context || !index || *index < 0 || *index >= veliler.size())
            co_return;
        secilen = veliler[*index];
    }
    auto c = MesajlasmaBinding::sohbetler(rol, kullaniciId);
    // init has to come before the chat is started: sohbetBaslatVeAc receives only the target
    // person, while who is writing comes from the controller.
    c->init(kullaniciId, kresId, rol);
    const auto sohbetId = co_await c->sohbetBaslatVeAc(secilen.id, QStringLiteral("veli"));
    // Tested before the result, so a user who has left sees neither the error toast nor a page
    // opening over another screen.
    if (!context)
        co_return;
    if (!sohbetId) {
        AppToast::error(QStringLiteral("Sohbet başlatılamadı"), {.title = QStringLiteral("Hata")});
        co_return;
    }
    // The controller and the id are copied into the builder, so it does not refer to this
    // coroutine's locals.
    PageBuilder sayfa = [c, id = *sohbetId] { return new SohbetDetayView(c, id, true); };
    QString ad = QStringLiteral("/mesajlar/sohbet");
    PushOptions secenek;   // named: a defaulted aggregate inside the co_await is destroyed twice by GCC 12
    co_await Router::to(std::move(sayfa), std::move(ad), std::move(secenek));
}
