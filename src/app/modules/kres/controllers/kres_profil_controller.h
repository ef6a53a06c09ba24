#pragma once
// KresDetayController: everything the management edits about its own institution (the
// presentation texts, the feature switches, the photo gallery with the logo), four headline
// counts and a profile-completeness percentage. The profile page and its gallery tab share one
// instance; it loads once, when it is made.
//
// Saves never send what was not loaded: until a profile load succeeded both saves are refused,
// so a failed load can never wipe the institution's texts and features on the server.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/records/kres/kres_profil_model.h"
#include "app/services/api_services/kres_istatistik_api_service.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

class KresDetayController : public PageController {
public:
    KresDetayController();
    ~KresDetayController() override;

    // Both saves; a second click while one runs does nothing.
    SaveAction kaydetme;
    // One photo upload at a time, with the fraction the running upload reported.
    SaveAction fotoYukleme;
    Rx<double> yuklemeIlerleme{0.0};

    // The profile answer: an error until one arrived, so the form is never offered empty.
    LoadState<KresProfilBilgi> profil;
    // The gallery as last loaded, the logo entry included.
    LoadState<QList<KresFotografModel>> galeri;
    Rx<QList<KresOzellikModel>> ozellikler;

    // The four headline counts, from their own request: an error with a retry when it failed,
    // never four zeros.
    LoadState<KresIstatistikOzet> istatistik;
    Rx<QString> ad, telefon, email, adres, il, ilce, hakkinda, kapasite, acilisYili;
    Rx<int> profilTamamlanma{0};

    // The text of one of the seventeen detail keys (see KresProfilBilgi::detayKeys).
    TextEditingController *alan(const QString &key) const;

    QCoro::Task<> yukle();
    QCoro::Task<> istatistikYukle();
    // The retries of the institution tab: the profile and the counts again.
    void bilgiYenile();
    QCoro::Task<> detayBilgileriKaydet();
    QCoro::Task<> ozelliklerTopluKaydet();
    // True when the gallery arrived; a failure after an earlier gallery is shown as a toast.
    QCoro::Task<bool> galeriYukle();
    // The gallery again, detached (a retry).
    void galeriYenile()
    {
        spawn([](KresDetayController *c) -> QCoro::Task<> { co_await c->galeriYukle(); }(this));
    }
    QCoro::Task<> fotografYukle(QString path, QString fotoTipi);
    QCoro::Task<> fotografSil(qint64 id);
    QCoro::Task<> kapakFotoAyarla(qint64 id);
    QCoro::Task<> reload() override;

    // The features grouped by category, categories in the order of their first feature.
    QList<QPair<QString, QList<KresOzellikModel>>> kategoriler() const;
    void ozellikGuncelle(const QString &key, bool aktif);

    // Why a founding year or a capacity cannot be saved; none when it can (empty is allowed).
    static std::optional<QString> kurulusYiliHatasi(const QString &text);
    static std::optional<QString> kapasiteHatasi(const QString &text);
    // The same for one of the two checked fields, except that the value the load brought is
    // not judged again (an institution stored with capacity 0 can still save its texts).
    std::optional<QString> alanHatasi(const QString &key, const QString &text) const;
    // Address resolution against the backend's origin.
    static QString _absUrl(const QString &address);

    void _recomputeProfilTamamlanma();

protected:
    void onInit() override;
    void onClose() override;

private:
    bool profilYuklendi() const;
    QString kullaniciFotosu() const;

    QHash<QString, TextEditingController *> _alanlar;
};
