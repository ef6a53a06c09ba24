#pragma once
// The first-run introduction: three slides, paged by buttons or by swiping; finishing or
// skipping records that it is done and opens the landing page.
#include "app/core/page/page_controller.h"
#include "platform/reactive/rx.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

struct OnboardingFeature {
    char32_t icon;
    QString label;
};

struct OnboardingPageData {
    char32_t icon;
    QString title;
    QString description;        // holds one line break
    QList<QColor> gradient;     // top-left to bottom-right
    QColor accent;
    QList<OnboardingFeature> features;
};

// The pager's state, kept by the controller so that it survives rebuilds of the page; the view
// attaches the animation that moves its pager.
class OnboardingPager {
public:
    int page() const { return _page; }
    // The view moves its pager (and reports the settled page back).
    void attach(std::function<void(int page, int durationMs)> animator) { _animator = std::move(animator); }
    void detach() { _animator = nullptr; }
    void animateToPage(int page, int durationMs);
    void settled(int page) { _page = page; }

private:
    int _page = 0;
    std::function<void(int, int)> _animator;
    std::function<void(int)> _onSettled;
    friend class OnboardingController;
};

class OnboardingController : public PageController {
public:
    QList<OnboardingPageData> pages;
    OnboardingPager pageController;
    Rx<int> currentPage{0};

    int totalPages() const { return int(pages.size()); }
    bool isLastPage() const { return currentPage.peek() == totalPages() - 1; }

    // The pager settled on `index` (after a button's animation or a swipe).
    void onPageChanged(int index);
    void nextPage();
    void previousPage();
    void skipOnboarding();
    QCoro::Task<> completeOnboarding();

    static QList<OnboardingPageData> slides();

protected:
    void onInit() override;
    void onClose() override;
};
