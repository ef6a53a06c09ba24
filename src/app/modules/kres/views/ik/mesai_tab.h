#pragma once
// "Mesai Takibi": who of the active staff is at work, on leave today or out, today's and this
// month's hours and the weekly shifts; starting and ending a person's work time and defining
// and deleting shifts.
#include <QWidget>

#include <memory>

class KurumPersonelMesaiController;

class MesaiTab : public QWidget {
    Q_OBJECT
public:
    explicit MesaiTab(QWidget *parent = nullptr);

    // The shift dialog for one staff member.
    static void vardiyaDialog(QWidget *context, std::shared_ptr<KurumPersonelMesaiController> c, qint64 personelId);
};
