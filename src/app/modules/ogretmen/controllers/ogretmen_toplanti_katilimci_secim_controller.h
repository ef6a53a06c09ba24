#pragma once
// The reads of the meeting's participant picker: the staff, the children of the teacher's own
// classes, and each child's parents once the child is opened. Lives as long as the picker.
#include "app/core/page/page_controller.h"
#include "app/records/ogretmen/ogretmen_cocuk_satiri.h"
#include "platform/reactive/rx.h"

#include <QList>
#include <QSet>
#include <QString>

#include <map>
#include <memory>

struct SecilebilirKisi {
    qint64 id = 0;
    QString adSoyad;
    QString altBilgi;
    bool operator==(const SecilebilirKisi &) const = default;
};

class OgretmenToplantiKatilimciSecimController : public PageController {
public:
    LoadState<QList<SecilebilirKisi>> personel;
    LoadState<QList<OgretmenCocukSatiri>> cocuklar;

    QCoro::Task<> reload() override;
    void personelYukle();
    // Loads the children unless they are held or loading; `zorla` loads them again (retry).
    void cocuklariYukle(bool zorla = false);
    // One child's parents: asked once, again only after a failure.
    void veliYukle(qint64 cocukId);
    LoadState<QList<SecilebilirKisi>> &veliler(qint64 cocukId);

    // Staff: "Kurum" for the management's account, "Öğretmen" for any other role.
    static QList<SecilebilirKisi> personelOku(const boost::json::value &data);
    // Parents: the telephone number, or "Veli" without one.
    static QList<SecilebilirKisi> veliOku(const boost::json::value &data);

protected:
    void onInit() override;

private:
    bool m_cocukIstendi = false;
    std::map<qint64, std::unique_ptr<LoadState<QList<SecilebilirKisi>>>> m_veliler;
    QSet<qint64> m_veliYukleniyor;
};
