#pragma once
// "Kurum Zili": the parents' notices that they are on the way to bring or collect a child, each
// marked seen or done by the teacher.
#include "app/core/ui/kit/app_detail_page.h"

#include <memory>

class OgretmenKurumZiliController;

class OgretmenKurumZiliView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenKurumZiliView(QWidget *parent = nullptr);
    ~OgretmenKurumZiliView() override;

private:
    std::shared_ptr<OgretmenKurumZiliController> m_c;
};
