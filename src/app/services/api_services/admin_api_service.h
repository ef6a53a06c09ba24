#pragma once
// The platform administrators' dashboard figures, user list and nursery picker. Every
// method gives named values; a failure carries the server's message or "Veriler alınamadı".
#include "app/records/admin/dashboard_ozet.h"
#include "app/records/admin/kres_secenek.h"
#include "app/records/ortak/user_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

struct AdminOzetSonucu {
    QString hata;
    bool ok = false;
    std::optional<DashboardOzet> ozet;
};

struct AdminKullanicilarSonucu {
    QString hata;
    QList<UserModel> liste;
    bool ok = false;
    qint64 toplam = 0;
};

struct AdminKreslerSonucu {
    QString hata;
    QList<KresSecenek> liste;
    bool ok = false;
};

struct AdminAktifPasifSonucu {
    QString mesaj;   // the server's message as it came, possibly empty
    bool ok = false;
};

class AdminApiService {
public:
    AdminApiService() = delete;

    static QCoro::Task<AdminOzetSonucu> ozet();
    // Up to 500 accounts; `aktif` travels as 1 or 0, `arama` only when not empty. A "total"
    // that is present but not a number throws ModelHatasi.
    static QCoro::Task<AdminKullanicilarSonucu> usersList(std::optional<bool> aktif = {}, QString arama = {},
                                                          std::optional<QString> rol = {});
    static QCoro::Task<AdminKreslerSonucu> kreslerList();
    static QCoro::Task<AdminAktifPasifSonucu> userAktifPasif(bool aktif, int id);
};
