#pragma once
// The parent's daily feed: the active child's posts by day, older pages below, and a post panel
// (opened by a click or Enter on a post) with the like, the comments, the media downloads and the
// page the post belongs to.
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/core/ui/components/component_kit.h"

#include <QCoroTask>

#include <memory>

class AkisFeed;
class AkisModel;
class AkisYorumPaneli;
class VeliAkisController;

class VeliGunlukAkisView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliGunlukAkisView(QWidget *parent = nullptr);
    ~VeliGunlukAkisView() override;

    AkisFeed *feed() const;
    static void gonderiAc(QWidget *context, VeliAkisController &c, const AkisModel &post);

private:
    std::shared_ptr<VeliAkisController> m_c;
};

// The panel of one post: like, page link, downloads and comments.
class VeliAkisGonderiPaneli : public ThemedWidget {
    Q_OBJECT
public:
    VeliAkisGonderiPaneli(std::shared_ptr<VeliAkisController> c, qint64 akisId, QWidget *parent = nullptr);
    ~VeliAkisGonderiPaneli() override;

    AkisYorumPaneli *yorumlar() const { return m_yorumlar; }

private:
    std::shared_ptr<VeliAkisController> m_c;
    qint64 m_akisId;
    AkisYorumPaneli *m_yorumlar = nullptr;
};
