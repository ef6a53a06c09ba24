#pragma once
// Enrolment candidates: the list (stage filter and search on the backend, the search debounced),
// the funnel figures, saving and deleting a candidate and moving one to its next stage. One
// write runs at a time.
//
// A stage code or a source the client does not know is kept as it came: it is shown by its
// code, the form keeps it selected, and no advance is offered for a stage whose next one is
// unknown.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/services/api_services/kres_aday_api_service.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class KresAdayController : public PageController {
public:
    LoadState<QList<Aday>> liste;
    // The funnel figures, loaded after the list: an error with a retry when they failed.
    LoadState<AdayHuni> huni{[](const AdayHuni &) { return false; }};
    Rx<std::optional<AdayDurum>> filtre;
    Rx<QString> arama;
    // Saving, deleting and advancing a candidate: one at a time.
    SaveAction islem;

    // "Tavsiye", "Instagram", "Web", "Tabela", "Telefon", "Diğer".
    static const QStringList &kaynaklar();
    // The member whose code this is exactly, none for a code no member carries.
    static std::optional<AdayDurum> bilinenDurum(const QString &kod);
    // The stage the advance button sets; none at the end or for an unknown stage.
    static std::optional<AdayDurum> sonraki(const Aday &aday);
    // The badge label: the member's label, or the code itself when no member carries it.
    static QString durumEtiketi(const Aday &aday);

    QList<Aday> adaylar() const;
    bool yukleniyor() const { return liste.isLoading(); }
    bool islemde() const { return islem.peekBusy(); }

    QCoro::Task<> yukle();
    QCoro::Task<> huniYukle();
    // The funnel's retry.
    void huniYenile() { spawn(huniYukle()); }
    QCoro::Task<> reload() override { return yukle(); }
    void aramaSet(const QString &text) { arama = text; }
    void filtrele(std::optional<AdayDurum> durum);
    QCoro::Task<bool> kaydet(boost::json::object fields);
    // A candidate as the form gives it; a new one without `id`.
    struct Bilgi {
        std::optional<qint64> id;
        QString veliAd, telefon, email, cocukAd, kaynak, durum;
        bool oncelik = false;
        std::optional<QDate> izlemTarihi;
        QString redNedeni, notMetni;
    };
    QCoro::Task<bool> kaydet(Bilgi bilgi);
    QCoro::Task<> sil(qint64 id);
    QCoro::Task<> durumIlerlet(Aday aday, AdayDurum durum);

protected:
    void onInit() override;
};
