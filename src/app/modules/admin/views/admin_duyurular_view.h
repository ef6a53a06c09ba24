#pragma once
// Platform announcements: the list, publishing one to a chosen nursery, deleting one.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class AdminDuyurularController;

class AdminDuyurularView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit AdminDuyurularView(QWidget *parent = nullptr);
    ~AdminDuyurularView() override;

    // The new-announcement form; it closes only once the announcement was published, so a
    // refusal keeps the title, the content and the chosen nursery.
    void yeniDuyuru();

private:
    std::shared_ptr<AdminDuyurularController> m_c;
};
