#pragma once
// "Gün Sonu": the day-end report of one child of the class for one day. Pages opened with the
// same child argument (or without one) share one controller; it goes when the last of them
// closes.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QString>

#include <memory>
#include <optional>

class OgretmenGunSonuController;

class OgretmenGunSonuView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit OgretmenGunSonuView(std::optional<int> id = {}, std::optional<int> sinifId = {}, QWidget *parent = nullptr);
    ~OgretmenGunSonuView() override;

    OgretmenGunSonuController &controller() const { return *m_c; }
    QString tag() const { return m_tag; }
    // The tag of the controller of a page opened for `id`: "gun_sonu_" and the child, or "kok".
    static QString tagOf(std::optional<int> id);
    // The page of the route's arguments ("id" and "sinif_id", numbers made integers).
    static OgretmenGunSonuView *fromArguments(const QVariant &arguments);

private:
    QString m_tag;
    std::shared_ptr<OgretmenGunSonuController> m_c;
};
