#pragma once
// The parent's account writes: name, photo and password. Each is a SaveAction (a second click
// while one runs does nothing); a success updates the signed-in user at once. Contact changes
// (telephone, e-mail) go through the verification sheet, which stores them itself.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"

#include <QString>

#include <optional>

class VeliProfilController : public PageController {
public:
    // The profile form's save: the name, then the verification of a changed contact. The form
    // holds it for the whole of that (the sheet in between is the form's).
    SaveAction kaydetme;
    SaveAction fotoYukleme;
    SaveAction sifreKaydetme;

    // Stores the name (part of `kaydetme`); on a refusal shows the server's message and returns
    // false.
    QCoro::Task<bool> adSoyadKaydet(QString ad, QString soyad);
    // Uploads the picked picture as the profile photo.
    QCoro::Task<bool> fotoYukle(QString path);
    QCoro::Task<bool> sifreDegistir(QString mevcut, QString yeni);

    // Writes the given fields into the signed-in user (the others stay).
    static void kullaniciyiGuncelle(std::optional<QString> ad, std::optional<QString> soyad, std::optional<QString> phone,
                                    std::optional<QString> email, std::optional<QString> foto = std::nullopt);
};
