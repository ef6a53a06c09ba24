#pragma once
// The parent's announcements, bulletins and polls: three lists loaded side by side (a failed
// list is an error with a retry, never "nothing yet"), read marks sent once per item, and votes.
// A vote the backend accepted is remembered here, so the ballot never opens again for it even
// when the reload after it failed.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/duyuru_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>

#include <optional>

class VeliDuyuruController : public PageController {
public:
    // Each page shows one kind and asks only for its list.
    enum class Tur { duyuru, bulten, anket };

    LoadState<QList<Duyuru>> duyurular;
    LoadState<QList<Bulten>> bultenler;
    LoadState<QList<Anket>> anketler;
    SaveActions<qint64> duyuruIsaretleme;
    SaveActions<qint64> bultenIsaretleme;
    SaveAction oylama;

    QCoro::Task<> yukle(Tur tur);
    // The kinds the pages asked for so far.
    QCoro::Task<> reload() override;

    QCoro::Task<> duyuruOkunduIsaretle(qint64 id);
    QCoro::Task<> bultenOkunduIsaretle(qint64 id);
    QCoro::Task<bool> oyVer(qint64 anketId, QList<qint64> secenekIds, QString yorum);

    // The options this parent voted for: the backend's record, or the vote accepted here.
    QList<qint64> oylar(const Anket &a) const;
    static bool kapandi(const Anket &a, const QDateTime &simdi = QDateTime::currentDateTime());

    static QList<Duyuru> duyuruOku(const boost::json::value &data);
    static QList<Bulten> bultenOku(const boost::json::value &data);
    static QList<Anket> anketOku(const boost::json::value &data);

protected:
    void onInit() override;

private:
    QHash<qint64, QList<qint64>> m_kabulEdilenOylar;
    // Marks the backend refused since the last load (bulletins as -id-1): the rebuilt card
    // showing the item unread again must not send the mark again in a loop.
    QSet<qint64> m_reddedilenler;
    QList<Tur> m_istenen;
};
