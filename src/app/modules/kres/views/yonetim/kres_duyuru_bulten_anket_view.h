#pragma once
// The management's publishing pages: announcements, monthly PDF bulletins and polls, with
// their forms. The three share one controller.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresDuyuruBultenAnketController;

class KresDuyurularView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresDuyurularView(QWidget *parent = nullptr);
    KresDuyuruBultenAnketController &controller() const { return *m_c; }

private:
    std::shared_ptr<KresDuyuruBultenAnketController> m_c;
};

class KresBultenlerView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresBultenlerView(QWidget *parent = nullptr);
    KresDuyuruBultenAnketController &controller() const { return *m_c; }

private:
    std::shared_ptr<KresDuyuruBultenAnketController> m_c;
};

class KresAnketlerView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresAnketlerView(QWidget *parent = nullptr);
    KresDuyuruBultenAnketController &controller() const { return *m_c; }

private:
    std::shared_ptr<KresDuyuruBultenAnketController> m_c;
};

namespace KresYayin {
// The name a bulletin's PDF address shows: its last "/" segment without ".pdf", or
// "PDF seçilmedi" for none.
QString pdfAdi(const QString &url);
} // namespace KresYayin
