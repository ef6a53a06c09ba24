#pragma once
// The academic calendar as the teacher keeps it: the term's entries (as the parents read
// them), the shown month and the type filter, and saving and deleting the entries of the
// teacher's own classes. Open calendar pages share one controller.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/akademik_takvim_model.h"
#include "app/services/api_services/akademik_takvim_api_service.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>

#include <optional>

class OgretmenSinifSecimController;

class OgretmenAkademikTakvimController : public PageController {
public:
    OgretmenAkademikTakvimController();

    Rx<QDate> ay{QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)};
    Rx<QString> filtre{QStringLiteral("tum")};
    LoadState<QList<ortak::AkademikOlay>> durum;
    SaveAction kaydetme;

    // The term of `gun`: from August on the year and the next, before it the previous and this.
    static QString donemOf(const QDate &gun);
    QString donemYili() const { return donemOf(QDate::currentDate()); }
    QList<ortak::AkademikOlay> olaylar() const;
    QList<ortak::AkademikOlay> filtreliListe() const;
    void oncekiAy() { ay = ay.peek().addMonths(-1); }
    void sonrakiAy() { ay = ay.peek().addMonths(1); }

    OgretmenSinifSecimController &secim() const { return m_secim; }
    std::optional<qint64> aktifSinifId() const;
    bool duzenlenebilir(const ortak::AkademikOlay &olay) const;

    QCoro::Task<> yenile(bool forceRefresh = false);
    // `args.donemYili` is this term.
    QCoro::Task<bool> kaydet(AkademikTakvimApiService::KaydetArgs args);
    QCoro::Task<bool> sil(qint64 id);
    QCoro::Task<> reload() override { return yenile(true); }

    static inline const QString tag = QStringLiteral("akademik_takvim");

protected:
    void onInit() override { spawn(yenile()); }

private:
    OgretmenSinifSecimController &m_secim;
};
