#pragma once
// "Kurum Zili": the parents' notices that they are on the way to bring or collect a child, each
// marked seen or done by the teacher.
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"

#include <memory>

class OgretmenKurumZiliController;

class OgretmenKurumZiliView : public OgretmenDetailPage {
    Q_OBJECT
public:
    explicit OgretmenKurumZiliView(QWidget *parent = nullptr);
    ~OgretmenKurumZiliView() override;

private:
    std::shared_ptr<OgretmenKurumZiliController> m_c;
};
