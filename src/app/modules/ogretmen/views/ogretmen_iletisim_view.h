#pragma once
// "İletişim" (the nursery's contact card and the support contact) and "Kadromuz" (the managers
// and teachers). Read only: the teacher can call, write or open a link, all through the
// guarded link opener.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QUrl>

#include <memory>
#include <optional>

class OgretmenIletisimController;
class OgretmenKadroController;

class OgretmenIletisimView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit OgretmenIletisimView(QWidget *parent = nullptr);

    // The public web-maps service the address row opens.
    static inline const QString kHaritaServisi = QStringLiteral("https://www.google.com");
    // The map search of a position: "…/maps/search/?api=1&query=lat,lon", coordinates written
    // as the shortest text that reads back.
    static QUrl haritaAdresi(double latitude, double longitude);
    // The link the support card opens for a value: tel, mailto or the web address as given.
    static std::optional<QUrl> destekLinki(const QString &deger, bool mail, bool tel);

private:
    std::shared_ptr<OgretmenIletisimController> m_c;
};

class OgretmenKadromuzView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit OgretmenKadromuzView(QWidget *parent = nullptr);

private:
    std::shared_ptr<OgretmenKadroController> m_c;
};
