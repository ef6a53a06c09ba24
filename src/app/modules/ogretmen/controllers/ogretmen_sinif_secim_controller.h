#pragma once
// The teacher's shared choice of class: the list of the teacher's classes (fetched once) and
// the class chosen now. The attendance, day-end, feed, dashboard and activity pages read it,
// follow `secili` and set it with `sec`; none keeps a copy.
#include "app/core/page/page_controller.h"
#include "app/records/api_response.h"
#include "app/records/ogretmen/ogretmen_sinif_ozet.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

class OgretmenSinifSecimController : public PageController {
public:
    // The teacher's classes in the backend's order (an empty list: the teacher has none).
    LoadState<QList<OgretmenSinifOzet>> siniflar{[](const QList<OgretmenSinifOzet> &) { return false; }};
    // The chosen class: the first class after the first successful load; a class that left the
    // teacher's list is dropped then.
    Rx<std::optional<qint64>> secili;

    // The classes known now; empty until the first successful load.
    QList<OgretmenSinifOzet> siniflarListesi() const
    {
        return siniflar.hasValue() ? siniflar.value() : QList<OgretmenSinifOzet>();
    }
    // A load attempt has finished (successful or not) and none runs now.
    bool yuklendi() const { return siniflar.phase() != LoadPhase::loading; }
    // Why the last load failed; empty after a successful one. A page that needs a class tells
    // "no class yet" from "the list could not be read" by it.
    QString hata() const { return siniflar.error(); }

    QCoro::Task<> reload() override { return yukle(); }
    // One request for every caller while a load runs; a call after it finished starts anew.
    QCoro::Task<> yukle();
    // Chooses a class. Once the list is known, an id outside it is refused (false); before
    // that it is kept and checked when the list arrives.
    bool sec(qint64 id);
    // The list is in and holds no class: a page scoped to the teacher's class asks nothing
    // (without a class its request would be the whole nursery's) and says so.
    bool sinifsiz() const { return siniflar.phase() != LoadPhase::loading && siniflar.hasValue() && siniflar.value().isEmpty(); }
    // More than one class: the pages offer a choice.
    bool coklu() const { return siniflarListesi().size() > 1; }
    // The chosen class's name, or empty.
    QString seciliAd() const;
    // The ids of the teacher's classes, in the backend's order.
    QList<qint64> sinifIdleri() const;
    // The same, after loading the class list when it is not in yet or its last load failed;
    // none when no list could be read (hata() says why), so a page never widens to the nursery.
    QCoro::Task<std::optional<QList<qint64>>> sinifIdleriniHazirla();
    // The same for `liste`, a list of the teacher's children on the page of `sayfa`: none when
    // `sayfa` closed meanwhile, or when no class list could be read (then `liste` says why).
    static QCoro::Task<std::optional<QList<qint64>>> cocukSiniflari(const Controller &sayfa, LoadStateBase &liste);
    // For `liste`, a list of the chosen class's records: true once the class list is in (then
    // `secili` is the class; none only for a teacher without classes); false when `sayfa`
    // closed meanwhile, or when no class list could be read (then `liste` says why).
    static QCoro::Task<bool> sinifHazir(const Controller &sayfa, LoadStateBase &liste);

    // The pages that show the teacher's children keep to the teacher's classes: the children
    // of `siniflar`, one "cocuklar/list" per class (never one without a class, which would be
    // the whole nursery), joined as one answer {"cocuklar": [...]} in which each child of those
    // classes stands once. No class: an empty list, nothing asked. A failed request fails it.
    static QCoro::Task<ApiResponse> siniflarinCocuklari(QList<qint64> siniflar);
    // The cache key of that list.
    static QString cocukAnahtari(const QList<qint64> &siniflar);

    // The registered controller; the teacher's binding registers it (lazily, re-created after
    // disposal) when none is.
    static OgretmenSinifSecimController &shared();
    // The same, held: for a page region or a refresh that outlives a single call.
    static std::shared_ptr<OgretmenSinifSecimController> sharedPtr();
    // A refresh of the page holding `part` asks the class list again too: the page's reads
    // follow from it.
    static void sayfayaKatil(QWidget *part);

protected:
    void onInit() override;

private:
    QCoro::Task<> yukleImpl();
    QFuture<void> m_pending;
};
