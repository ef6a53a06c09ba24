#pragma once
// The first-run introduction: one slide at a time over the whole window, with page dots and
// the "Geri", "Devam Et" / "Başlayalım! 🚀" and "Atla" controls over its bottom edge.
#include <QWidget>

class OnboardingController;
class QAbstractButton;

class OnboardingView : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingView(QWidget *parent = nullptr);
    ~OnboardingView() override;

    // The controls, for the tests that drive the page.
    QAbstractButton *backButton() const;
    QAbstractButton *primaryButton() const;
    QAbstractButton *skipButton() const;
    QWidget *currentSlide() const;
    bool isWideLayout() const;
    // Moves the pager as a swipe would (towards the next page when `forward`).
    void swipe(bool forward);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    OnboardingController *_controller;
    class SlidePager *_pager;
    class BottomControls *_controls;
};
