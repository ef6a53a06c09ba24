#pragma once
// "Akademik Takvim": the term's calendar in the shared calendar body; the teacher adds entries
// for the own classes and edits or deletes them. Open calendar pages share one controller.
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"

class OgretmenAkademikTakvimView : public OgretmenDetailPage {
    Q_OBJECT
public:
    explicit OgretmenAkademikTakvimView(QWidget *parent = nullptr);
};
