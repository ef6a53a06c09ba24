#pragma once
// The nursery's academic calendar: every entry of the academic year of the month the grid shows
// (today's on opening), that month and the list's type filter, and saving and deleting entries
// for the whole nursery. Stepping into another academic year loads that year.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/akademik_takvim_model.h"
#include "app/services/api_services/akademik_takvim_api_service.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>
#include <QList>

class KresAkademikTakvimController : public PageController {
public:
    using Olay = ortak::AkademikOlay;

    LoadState<QList<Olay>> olaylarDurumu;
    Rx<QDate> seciliAy{QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)};
    Rx<QString> tipFiltre{QStringLiteral("tum")};
    SaveAction kaydetme;

    // The academic year of `gun`: from August on the year and the next, before it the previous and this.
    static QString donemOf(const QDate &gun);
    // The academic year shown and listed: that of the grid's month.
    QString donemYili() const { return donemOf(seciliAy.peek()); }

    bool yukleniyor() const { return olaylarDurumu.isLoading(); }
    QList<Olay> olaylar() const;
    QList<Olay> filtreliListe() const;
    QList<Olay> olaylarGun(const QDate &gun) const;
    void aySec(const QDate &gun);
    void aydanArtir() { aySec(seciliAy.peek().addMonths(1)); }
    void aydanAzalt() { aySec(seciliAy.peek().addMonths(-1)); }

    QCoro::Task<> yenile(bool forceRefresh = true);
    QCoro::Task<> reload() override { return yenile(true); }
    // Filed under the academic year of the entry's own start date; never for a class. An entry
    // of another year than the shown one opens its month, so that it is seen at once.
    QCoro::Task<bool> kaydet(AkademikTakvimApiService::KaydetArgs args);
    QCoro::Task<bool> sil(qint64 id);

protected:
    void onInit() override { spawn(yenile()); }

private:
    // Shows the month of `gun`; true when it lies in another academic year, whose entries
    // are then still to be loaded (the previous year's are dropped).
    bool ayiGoster(const QDate &gun);
};
