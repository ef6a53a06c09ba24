#pragma once
// The requests teachers send the management (leave, advance, complaint, suggestion, general):
// the list, its status filter, and approving, rejecting or completing one with an optional
// answer. Not cached: every load asks.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_actions.h"
#include "app/modules/kres/controllers/personel_satir.h"
#include "platform/reactive/rx.h"

#include <optional>

class KresOgretmenTalepController : public PageController {
public:
    using Row = PersonelSatir::Row;
    using Rows = PersonelSatir::Rows;

    LoadState<Rows> talepler;
    Rx<std::optional<QString>> durumFiltresi;
    // A status change per request: changes on different cards run side by side, a second one
    // on the same card while it runs does nothing.
    SaveActions<qint64> islem;

    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }
    // A tab showing the requests opened (or their count): their load, once; nothing is read before.
    void ac();
    bool acik() const { return m_acik; }
    // True when the backend took the change; a failure says why in a toast.
    QCoro::Task<bool> durumGuncelle(qint64 id, QString durum, std::optional<QString> yanit);

    Rows rows() const;
    // The filter's rows: pending first, then the newest.
    Rows filtrelenmis() const;
    int bekleyenSayisi() const;
    int onaylananSayisi() const;
    int reddedilenSayisi() const;
    int tamamlananSayisi() const;
    static QString tipText(const QString &tip);
    static QString ogretmenAd(const Row &row);
    // An id as a whole number (7, "7" and 7.0 are 7); 0 when it does not read as one.
    static qint64 _intId(const boost::json::value *value);

protected:
    void onInit() override;

private:
    int say(const char *durum) const;
    qint64 m_sonKullanici = 0;
    bool m_acik = false;
};
