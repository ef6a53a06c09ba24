#pragma once
// "Akış": what the chosen class shared with its parents, page by page, with a comments panel
// per post and "Paylaş", which opens the post composer.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class AkisFeed;
class AkisModel;
class OgretmenAkisController;

class OgretmenAkisView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit OgretmenAkisView(QWidget *parent = nullptr);
    OgretmenAkisController &controller() const { return *m_c; }
    static void yorumlariAc(QWidget *context, const AkisModel &post);
    void paylas();

private:
    std::shared_ptr<OgretmenAkisController> m_c;
};
