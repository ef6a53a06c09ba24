#pragma once
// The teacher's notification preferences: whether each category's push notifications are on.
// A switch turned on the page shows its new value at once and goes back when the backend
// refuses it.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>

class OgretmenBildirimAyarlariController : public PageController {
public:
    explicit OgretmenBildirimAyarlariController(QStringList kategoriler) : m_kategoriler(std::move(kategoriler)) {}

    // Category code -> push on; a category without a stored preference is on.
    LoadState<QMap<QString, bool>> tercihler{[](const QMap<QString, bool> &) { return false; }};
    SaveAction kaydetme;

    QCoro::Task<> reload() override;
    // Stores one category's switch; false (and the switch back) when the backend refused it.
    QCoro::Task<bool> degistir(QString kod, bool deger);

protected:
    void onInit() override { spawn(reload()); }

private:
    QStringList m_kategoriler;
};
