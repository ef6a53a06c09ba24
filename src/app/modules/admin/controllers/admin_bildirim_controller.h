#pragma once
// The administrator's notification preferences: three channels per category, each switch saved
// at once and shown before the answer. A failed read is an error, never every category's
// defaults, and nothing is saved until the preferences were read. A category's changes reach
// the backend in order: while one is on its way a newer one waits and goes after it, a refusal
// puts back what the backend last accepted, and a read landing meanwhile keeps them on screen.
#include "app/core/page/page_controller.h"
#include "app/modules/admin/controllers/admin_islem_sonucu.h"
#include "app/records/ortak/bildirim_model.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <optional>

class AdminBildirimController : public PageController {
public:
    LoadState<QMap<QString, BildirimTercih>> tercihler{[](const QMap<QString, BildirimTercih> &) { return false; }};

    // The shown preference of a category; the default when it has none stored.
    BildirimTercih tercih(BildirimKategori kategori) const;
    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    QCoro::Task<AdminIslemSonucu> ayarla(BildirimKategori kategori, std::optional<bool> push = {},
                                         std::optional<bool> inApp = {}, std::optional<bool> email = {});

protected:
    void onInit() override;

private:
    void goster(const QString &kod, const BildirimTercih &t);

    // What the backend last accepted (or sent when read), per category code.
    QMap<QString, BildirimTercih> m_onaylanan;
    // Categories with a save on its way, and those changed again meanwhile.
    QSet<QString> m_gonderiliyor;
    QSet<QString> m_bekleyen;
    // When each category's last save was confirmed, counted by `m_onaySayaci`: a read sent
    // before that holds an older value.
    QHash<QString, quint64> m_onayNo;
    quint64 m_onaySayaci = 0;
};
