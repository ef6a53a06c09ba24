#pragma once
// The parent's meetings: every meeting the backend returns for the signed-in parent (cached ten
// minutes), split into upcoming and past, and the parent's attendance reply to an upcoming
// planned meeting, shown at once and put back when the backend refuses it. Replies run one per
// meeting, so a reply pressed on another card while one is on its way goes out as well.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/toplanti_model.h"

#include <QDateTime>
#include <QList>

struct VeliToplantiBolumleri {
    QList<Toplanti> yaklasan;   // by date text, ascending
    QList<Toplanti> gecmis;     // by date text, descending
    static VeliToplantiBolumleri ayir(const QList<Toplanti> &toplantilar, const QDateTime &simdi);
};

class VeliToplantiController : public PageController {
public:
    static constexpr const char *kCacheKey = "toplanti:veli";

    LoadState<QList<Toplanti>> toplantilar;
    // The meetings whose reply is on its way.
    SaveActions<qint64> rsvp;

    QCoro::Task<> yenile(bool forceRefresh = false);
    QCoro::Task<> reload() override;
    // "geliyor" or "gelmiyor"; true when the backend took it.
    QCoro::Task<bool> rsvpVer(qint64 id, QString yanit);

    // "list" of meeting objects under "toplantilar"; anything else is skipped.
    static QList<Toplanti> oku(const boost::json::value &data);

protected:
    void onInit() override;

private:
    // Puts `kayit` in place of the meeting with its id, wherever it stands now.
    void yerineKoy(const Toplanti &kayit);
};
