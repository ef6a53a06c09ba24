#pragma once
// The teacher's home page: greeting, today's figures and the work still open, birthdays, quick
// actions, the attendance ring and the menu of the teacher's pages.
#include "app/core/ui/kit/app_detail_page.h"

#include <QDateTime>

#include <memory>

class OgretmenDashboardController;

class OgretmenDashboardView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenDashboardView(QWidget *parent = nullptr);
    ~OgretmenDashboardView() override;

    // Pull-to-refresh and "Tekrar dene": reload and say so when it failed.
    void yenile();

    // "Günaydın" (0–11), "İyi günler" (12–16), "İyi akşamlar" (17–23).
    static QString selamlama(int hour);
    // The "Yoklama" figure: none while the count is unknown; "y/t" with both; "y" alone.
    static std::optional<QString> yoklamaDegeri(std::optional<int> y, std::optional<int> t);
    // The ring's whole percentage of y (limited to 0..t) of t; 0 without children.
    static int halkaYuzdesi(std::optional<int> y, std::optional<int> t);

private:
    OgretmenDashboardView(std::shared_ptr<OgretmenDashboardController> c, QWidget *parent);
    std::shared_ptr<OgretmenDashboardController> m_c;
};
