#pragma once
// The user hub: counts of children, parents, teachers and classes, shortcuts to the pages
// that manage them, and today's operational summary. Opened from the operations menu.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresKullaniciHubController;

class KresKullaniciHubView : public KresPageScaffold {
    Q_OBJECT
public:
    static constexpr const char *kTitle = "Kullanıcı Yönetimi";

    explicit KresKullaniciHubView(QWidget *parent = nullptr);
    KresKullaniciHubController &controller() const { return *m_controller; }

    // "%85" for the capacity row; plain digits for the others.
    static QString degerMetni(const QString &key, qint64 value);

private:
    KresKullaniciHubView(std::shared_ptr<KresKullaniciHubController> controller, QWidget *parent);
    std::shared_ptr<KresKullaniciHubController> m_controller;
};
