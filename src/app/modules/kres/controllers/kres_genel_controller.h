#pragma once
// One institution register (its code `tip`): the records, the search, saving and deleting.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/kres/kres_genel_kayit_model.h"
#include "platform/reactive/rx.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class KresGenelController : public PageController {
public:
    explicit KresGenelController(QString tip) : m_tip(std::move(tip)) {}

    // A failed first load is an error with a retry, also when the backend gives no message.
    LoadState<QList<KresGenelKayit>> kayitlar;
    Rx<QString> arama;
    SaveAction kaydetme;
    SaveActions<qint64> silmeler;

    const QString &tip() const { return m_tip; }
    QCoro::Task<> reload() override;
    // A record with an id is updated under that id, a new one created, from its fields (key,
    // value); none on success, else the message to show.
    QCoro::Task<std::optional<QString>> kaydet(std::optional<qint64> id, bool yeni, QList<QPair<QString, QString>> alanlar);
    QCoro::Task<bool> sil(qint64 id);

protected:
    void onInit() override { spawn(reload()); }

private:
    QString m_tip;
};
