#pragma once
// "Akademik Takvim": the term's calendar in the shared calendar body; the teacher adds entries
// for the own classes and edits or deletes them. Open calendar pages share one controller.
#include "app/core/ui/kit/app_detail_page.h"

class OgretmenAkademikTakvimView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenAkademikTakvimView(QWidget *parent = nullptr);
};
