#pragma once
// The requests teachers send the management (leave, advance, complaint, suggestion, general):
// the list, its status filter, and approving, rejecting or completing one with an optional
// answer. Not cached: every load asks.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_actions.h"
#include "app/records/kres/ogretmen_talebi.h"
#include "platform/reactive/rx.h"

#include <optional>

class KresOgretmenTalepController : public PageController {
public:
    LoadState<QList<OgretmenTalebi>> talepler;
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

    QList<OgretmenTalebi> rows() const;
    // The filter's rows: pending first, then the newest.
    QList<OgretmenTalebi> filtrelenmis() const;
    int bekleyenSayisi() const;
    int onaylananSayisi() const;
    int reddedilenSayisi() const;
    int tamamlananSayisi() const;
    static QString tipText(const QString &tip);

protected:
    void onInit() override;

private:
    int say(const char *durum) const;
    qint64 m_sonKullanici = 0;
    bool m_acik = false;
};
