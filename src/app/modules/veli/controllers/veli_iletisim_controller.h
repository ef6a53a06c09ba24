#pragma once
// The parent's contact page: the nursery's contact card and the software support's, one cached
// read (six hours) shared with the teacher's page; and "Kuruma Mesaj Gönder", which finds the
// nursery's management in the messaging directory and opens (or reuses) a chat with it.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/kadro_model.h"

#include <QCoroTask>
#include <QUrl>

#include <memory>
#include <optional>

class MesajlasmaController;

struct VeliIletisimVerisi {
    std::optional<KresIletisim> kres;
    std::optional<DestekBilgisi> destek;
    bool isEmpty() const { return !kres && !destek; }
    // "kres" and "destek" when they are objects; anything else leaves them out.
    static VeliIletisimVerisi oku(const boost::json::value &data);
};

// Where a press of "Kuruma Mesaj Gönder" leads.
struct KurumaMesaj {
    enum class Yon { hicbiri, sohbet, mesajlar };
    Yon yon = Yon::hicbiri;
    // With `sohbet`: the chat, the messaging controller that shows it and the breadcrumb title.
    qint64 sohbetId = 0;
    QString baslik;
    std::shared_ptr<MesajlasmaController> mesajlasma;
};

class VeliIletisimController : public PageController {
public:
    static constexpr const char *kCacheKey = "iletisim:get";

    LoadState<VeliIletisimVerisi> veri;
    // A chat with the nursery being looked up and started; a second press meanwhile does nothing.
    SaveAction mesajBaslatma;

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override;

    // Searches the directory for the nursery's management (the first person it answers) and
    // starts or reuses the chat. Signed out: a warning and nothing. No person or no chat: the
    // information toast and the messages page.
    QCoro::Task<KurumaMesaj> kurumaMesaj();

    // The web map's search for a position; the service's address is the setting
    // ZANDREL_HARITA_URL, else the public one.
    static QUrl haritaAdresi(double latitude, double longitude);
    // "adres, ilçe, il" of those present and not empty.
    static QString adresSatiri(const KresIletisim &k);

protected:
    void onInit() override;
};
