#pragma once
// The staff module's dialogs: the staff form (add or edit a member), the new-position dialog,
// the leave form, the answer to a teacher's request and a staff note.
#include "app/modules/kres/controllers/personel_satir.h"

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
                   std::optional<PersonelSatir::Row> mevcut = std::nullopt);

// Asks for a position name: the text as typed after "Ekle", none after "Vazgeç".
QCoro::Task<std::optional<QString>> yeniPozisyon(QWidget *context, QString title);

// Asks for a new position of `departman` and records it; true when it was added.
QCoro::Task<bool> pozisyonEkle(QWidget *context, std::shared_ptr<KresPersonelController> c, QString departman);

// Adds (`mevcut` none) or edits a leave.
void izinFormu(QWidget *context, std::shared_ptr<KresPersonelIzinController> izin,
               std::shared_ptr<KresPersonelController> personel, std::optional<PersonelSatir::Row> mevcut = std::nullopt);

// The optional answer to a teacher's request; `action` gets the trimmed text, none when empty.
void yanitDialog(QWidget *context, const QString &title, std::function<void(std::optional<QString>)> action);

// A note on one staff member: title, content, category and the important mark; sent once per
// press and closed when the note was taken.
void notEkle(QWidget *context, qint64 personelId);

} // namespace PersonelFormlari
