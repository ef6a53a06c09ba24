#pragma once
// The add and edit form of a child, opened over the children page: names, birth date, gender,
// blood group, allergies, emergency contact, notes and the photo; it also deletes the child.
#include "app/records/ortak/cocuk_model.h"

#include <QString>
#include <boost/json/object.hpp>

#include <memory>
#include <optional>

class CocuklarController;
class QWidget;

class KresCocukFormu {
public:
    KresCocukFormu() = delete;

    // The eight blood groups, written with the digit zero, in the order offered.
    static const QStringList &kanGruplari();

    // What the form holds when "Kaydet" is pressed.
    struct Degerler {
        QString ad, soyad;
        std::optional<QDate> dogumTarihi;
        QString cinsiyet;    // "erkek", "kiz" or empty
        QString kanGrubu;    // one of kanGruplari() or empty
        QString alerjiler, acilKisi, acilTelefon, notlar;
    };
    // The body sent: names always; a date, gender and blood group when chosen. For a new child
    // the other texts only when not empty; for an edited child they are always sent, so a field
    // the user emptied is emptied on the server too, and a birth date removed is sent as null.
    static boost::json::object govde(const Degerler &d, const std::optional<CocukModel> &mevcut);

    // Opens the form: a new child without `mevcut`.
    static void ac(QWidget *context, std::shared_ptr<CocuklarController> c, std::optional<CocukModel> mevcut);
};
