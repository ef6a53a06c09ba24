#pragma once
// The staff module's dialogs: the staff form (add or edit a member), the new-position dialog,
// the leave form, the answer to a teacher's request and a staff note.
#include "app/records/kres/personel_kayitlari.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class KresPersonelController;
class KresPersonelIzinController;

namespace PersonelFormlari {

// The eight blood groups the form offers.
const QStringList &kanGruplari();

// Adds (`mevcut` none) or edits a staff member.
void personelFormu(QWidget *context, std::shared_ptr<KresPersonelController> c,
                   std::optional<Personel> mevcut = std::nullopt);

// Asks for a new position of `departman` and records it: the dialog stays open with the name
// until the backend took it. The trimmed name when it was added; none after "Vazgeç" or a blank
// name.
QCoro::Task<std::optional<QString>> pozisyonEkle(QWidget *context, std::shared_ptr<KresPersonelController> c, QString departman);

// Adds (`mevcut` none) or edits a leave.
void izinFormu(QWidget *context, std::shared_ptr<KresPersonelIzinController> izin,
               std::shared_ptr<KresPersonelController> personel, std::optional<PersonelIzni> mevcut = std::nullopt);

// The optional answer to a teacher's request; `action` gets the trimmed text, none when empty.
// The dialog stays open with the answer until `action` reports success.
void yanitDialog(QWidget *context, const QString &title, std::function<QCoro::Task<bool>(std::optional<QString>)> action);

// A note on one staff member: title, content, category and the important mark; sent once per
// press and closed when the note was taken.
void notEkle(QWidget *context, qint64 personelId);

} // namespace PersonelFormlari
