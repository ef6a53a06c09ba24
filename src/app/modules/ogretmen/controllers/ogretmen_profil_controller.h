#pragma once
// The teacher's own account: the new names, the profile picture and the password go to the
// backend from here; a successful write is put into the signed-in user at once, so every view
// bound to it follows. The pages keep the form and say how it went.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/user_model.h"

#include <QCoroTask>
#include <QString>

class OgretmenProfilController : public PageController {
public:
    // The profile's writes (names, picture): one at a time.
    SaveAction kaydetme;
    SaveAction sifreKaydetme;

    // The pages hold `kaydetme` / `sifreKaydetme` across their steps (the names, then the
    // confirmation of a new telephone or e-mail); these do not take them themselves.
    QCoro::Task<ApiResponse> adlariKaydet(QString ad, QString soyad);
    QCoro::Task<ApiResponse> fotoYukle(QString yol);
    QCoro::Task<ApiResponse> sifreDegistir(QString mevcut, QString yeni);

    // Puts the new values into the signed-in user.
    static void kullaniciyaIsle(const UserModel::Changes &changes);
    // The picture's address in an upload answer: "foto_url", "url" or the user's "foto_url".
    static QString fotoAdresi(const boost::json::object &data);
};
