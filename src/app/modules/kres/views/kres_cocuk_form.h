#pragma once
// The add and edit form of a child, opened over the children page: names, birth date, gender,
// blood group, allergies, emergency contact, notes and the photo; it also deletes the child.
#include "app/records/ortak/cocuk_model.h"

#include <QString>

#include <memory>
#include <optional>

class CocuklarController;
class QWidget;

class KresCocukFormu {
public:
    KresCocukFormu() = delete;

    // The eight blood groups, written with the digit zero, in the order offered.
    static const QStringList &kanGruplari();

    // Opens the form: a new child without `mevcut`.
    static void ac(QWidget *context, std::shared_ptr<CocuklarController> c, std::optional<CocukModel> mevcut);
};
