#pragma once
// The active child's daily feed: the first page (cached for two minutes per child), older pages
// after the last post shown, the parent's likes and the comment count. A change of child starts
// from nothing, so a failed load then is an error and never the previous child's posts.
#include "app/core/page/page_controller.h"
#include "app/core/page/paged_state.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/akis_model.h"

#include <QCoroTask>
#include <QHash>

#include <memory>
#include <optional>

class VeliAkisController : public PageController {
public:
    // The posts, page after page; a first page that failed with nothing cached is its error.
    PagedState<AkisModel> akis;

    static QString cacheKey(std::optional<qint64> cocukId);

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> dahaFazlaYukle();
    QCoro::Task<> reload() override;
    // Likes or unlikes at once; the server's answer sets the final state, a refusal restores it.
    // While one toggle of a post runs, another of the same post does nothing.
    QCoro::Task<> begeniToggle(qint64 akisId);
    // The like of one post as a write (busy while its toggle runs).
    SaveAction &begenme(qint64 akisId);
    void yorumSayisiArttir(qint64 akisId);
    std::optional<AkisModel> gonderi(qint64 akisId) const;

protected:
    void onInit() override;

private:
    qsizetype indexOf(qint64 akisId) const;

    std::optional<qint64> _cocuk;
    bool _cocukBelli = false;
    QHash<qint64, std::shared_ptr<SaveAction>> _begenmeler;
};
