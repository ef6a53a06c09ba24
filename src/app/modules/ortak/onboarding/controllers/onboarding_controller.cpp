/*
 * Holds the slides' content and decides what a button press or a settled page means. A button asks
 * the pager to move, the pager passes this to the attached view, and `currentPage` changes only
 * when the settled page is reported back through onPageChanged. Moving on from the last slide and
 * skipping both end in completeOnboarding, which stores the flag and then leaves the page.
 */
#include "app/modules/ortak/onboarding/controllers/onboarding_controller.h"

#include "app/core/theme/color_scale.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/modules/ortak/onboarding/onboarding_prefs.h"
#include "platform/router/router.h"
#include "app/routes/core/app_routes.h"

namespace {
// Glyphs of the outline icon font.
namespace G {
constexpr char32_t school = 0xE3E6, presentation = 0xE4B2, family = 0xE472, users = 0xE1A3,
                   clipboardCheck = 0xE218, wallet = 0xE203, utensils = 0xE2F5, bus = 0xE1D3,
                   megaphone = 0xE234, history = 0xE1F4, shield = 0xE15B, bookOpen = 0xE063,
                   listChecks = 0xE1CF, rss = 0xE14D, moonStar = 0xE414, chartLine = 0xE2A4,
                   heartPulse = 0xE371, calendarCheck = 0xE2B6, messageCircle = 0xE119,
                   notebookPen = 0xE59A, images = 0xE5C8, stethoscope = 0xE2F0, bellRing = 0xE223,
                   calendarDays = 0xE2B8;
}
} // namespace

// With a view attached this is only a request: `_page` stays as it is until the view reports the
// page where it came to rest.
void OnboardingPager::animateToPage(int page, int durationMs)
{
    if (_animator) {
        _animator(page, durationMs);
        return;
    }
    // Without a view the move is immediate and settles at once.
    _page = page;
    // Unset before onInit and after onClose, hence the check.
    if (_onSettled)
        _onSettled(page);
}

// The entries are filled by position, so they must follow the field order of OnboardingPageData.
// Each gradient needs two colours, because the slide reads entries 0 and 1. The third slide starts
// with the colour the second one ends with.
QList<OnboardingPageData> OnboardingController::slides()
{
    const QColor accent = RoleColorScheme::kres().secondary;
    return {
        {G::school, QStringLiteral("Kreş Yönetimi"),
         QStringLiteral("Çocuklar, sınıflar, personel ve operasyon\ntek panelden, sade ve hızlı"),
         {RoleColorScheme::kres().primary, RoleColorScheme::ogretmen().secondary}, accent,
         {{G::users, QStringLiteral("Çocuk & Sınıf")}, {G::clipboardCheck, QStringLiteral("Yoklama")},
          {G::wallet, QStringLiteral("Ödemeler")}, {G::utensils, QStringLiteral("Yemek Programı")},
          {G::bus, QStringLiteral("Servis Takibi")}, {G::megaphone, QStringLiteral("Duyuru & Bülten")},
          {G::history, QStringLiteral("Audit Log")}, {G::shield, QStringLiteral("KVKK")}}},
        {G::presentation, QStringLiteral("Öğretmen"),
         QStringLiteral("Sınıfının gününü kaydet ve paylaş;\nyoklama, gün sonu ve gelişim raporu kolay"),
         {RoleColorScheme::ogretmen().primary, ColorScales::sky().shade500}, accent,
         {{G::bookOpen, QStringLiteral("Sınıfım")}, {G::listChecks, QStringLiteral("Yoklama")},
          {G::rss, QStringLiteral("Günlük Akış")}, {G::moonStar, QStringLiteral("Gün Sonu")},
          {G::chartLine, QStringLiteral("Gelişim Raporu")}, {G::heartPulse, QStringLiteral("Sağlık Girişi")},
          {G::calendarCheck, QStringLiteral("Etkinlikler")}, {G::messageCircle, QStringLiteral("Mesajlaşma")}}},
        {G::family, QStringLiteral("Veli"),
         QStringLiteral("Çocuğunun gününü canlı takip et;\nfoto, mesaj, sağlık ve ödeme tek yerde"),
         {ColorScales::sky().shade500, ColorScales::teal().shade500}, accent,
         {{G::notebookPen, QStringLiteral("Günlük Akış")}, {G::images, QStringLiteral("Foto & Video")},
          {G::messageCircle, QStringLiteral("Mesajlaşma")}, {G::wallet, QStringLiteral("Ödemeler")},
          {G::stethoscope, QStringLiteral("Sağlık Takibi")}, {G::bellRing, QStringLiteral("Bildirimler")},
          {G::calendarDays, QStringLiteral("Etkinlik Takvimi")}, {G::bus, QStringLiteral("Servis")}}},
    };
}

void OnboardingController::onInit()
{
    pages = slides();
    // The callback holds a plain `this`; onClose clears it, so a late move no longer reaches a
    // closed controller.
    pageController._onSettled = [this](int page) { onPageChanged(page); };
}

void OnboardingController::onClose()
{
    pageController.detach();
    pageController._onSettled = nullptr;
}

void OnboardingController::onPageChanged(int index)
{
    // The pager is brought up to date first, because setting `currentPage` notifies its watchers,
    // and they should find both values equal.
    pageController.settled(index);
    currentPage = index;
}

void OnboardingController::nextPage()
{
    // With three slides, 0 and 1 move on and 2 finishes. `currentPage` still holds the old index
    // during an animation, so a second press asks for the same page again and does not jump two
    // ahead.
    if (currentPage.peek() < totalPages() - 1)
        pageController.animateToPage(currentPage.peek() + 1, 400);
    else
        spawn(completeOnboarding());
}

void OnboardingController::previousPage()
{
    if (currentPage.peek() > 0)
        pageController.animateToPage(currentPage.peek() - 1, 300);
}

void OnboardingController::skipOnboarding()
{
    spawn(completeOnboarding());
}

QCoro::Task<> OnboardingController::completeOnboarding()
{
    auto self = keepAlive();
    // Awaited so that the flag is written before the page goes away. The result is not looked at:
    // a refused write does not hold the user here.
    co_await OnboardingPrefs::setOnboardingCompleted();
    // If the page was closed during the write, navigating now would pull the user away from
    // wherever they went.
    if (isClosed())
        co_return;
    auto navigation = Router::offAllNamed(AppRoutes::roleSelection);
    Q_UNUSED(navigation)
}
