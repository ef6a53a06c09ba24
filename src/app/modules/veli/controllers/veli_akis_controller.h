#pragma once
// The active child's daily feed: the first page (cached for two minutes per child), older pages
// after the last post shown, the parent's likes and the comment count. A change of child starts
// from nothing, so a failed load then is an error and never the previous child's posts.
#include "app/core/page/page_controller.h"
#include "app/modules/ortak/models/akis_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class VeliAkisController : public PageController {
public:
    RxList<AkisModel> akislar;
    Rx<bool> yukleniyor{false};
    Rx<bool> hasMore{false};
    Rx<bool> dahaYukleniyor{false};
    // The first page's load: its error (with nothing cached) is the page's error.
    LoadState<AkisSayfasi> ilkSayfa;

    static QString cacheKey(std::optional<qint64> cocukId);

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> dahaFazlaYukle();
    QCoro::Task<> reload() override;
    // Likes or unlikes at once; the server's answer sets the final state, a refusal restores it.
    QCoro::Task<> begeniToggle(qint64 akisId);
    void yorumSayisiArttir(qint64 akisId);

protected:
    void onInit() override;

private:
    void uygula();
    qsizetype indexOf(qint64 akisId) const;

    std::optional<qint64> _cocuk;
    bool _cocukBelli = false;
    int _yukleNo = 0;
    int _listeNo = 0;            // grows whenever a first page replaces the list
    quint64 _uygulanan = 0;      // the first page's value version last applied
};
