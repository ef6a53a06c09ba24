#pragma once
// "Görüşmelerim": the parents' meeting requests and the teacher's own proposals, answered from
// their cards; a new proposal to a child's parents through "Yeni Öner".
#include "app/core/ui/kit/app_detail_page.h"

#include <memory>

class OgretmenGorusmeController;

class OgretmenGorusmelerimView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenGorusmelerimView(QWidget *parent = nullptr);
    ~OgretmenGorusmelerimView() override;

    // Opens the proposal form over `context`.
    static void oneriAc(QWidget *context, std::shared_ptr<OgretmenGorusmeController> c);

private:
    std::shared_ptr<OgretmenGorusmeController> m_c;
};
